// soundgen: descriptions rendered at the three qualities, bad descriptions refused, and the
// data step's banks and definitions loaded by the sound module.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/clock/clock.h"
#include "qReader/qreader.h"
#include "platform/bytes/bytes.h"
#include "qSound/qsnd_internal.h"
#include "qSound/qsnd_wave.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"
#include "tools/soundgen/soundgen.h"

namespace {

// Renders sound descriptions to WAV bytes in memory and reads them back with the engine's own
// CQWave, so the generator is checked against the reader that will use its output. The last test
// instead loads the built archive and the shipped definitions through the sound module, without a
// real audio device. It switches the process-wide clock and audio back end, and so has to put both
// back when it ends.
TEST(Soundgen, RendersEachQualityWithItsCuePoints) {
  std::vector<SoundDesc> sounds;
  std::string error;
  ASSERT_TRUE(SoundParse("{ SOUNDS { { c FILE c.wav SECONDS 0.5 TONE { 440 0.5 } SWEEP { 100 200 } NOISE 0.1 "
                         "CUES { 0.1 0.25 } ENVELOPE { 0.01 0.1 0.5 0.1 } } } }",
                         "t", &sounds, &error))
      << error;
  ASSERT_EQ(sounds.size(), 1u);
  const struct {
    uint32_t rate;
    uint16_t bits, channels;
  } expected[] = {{44100, 16, 2}, {22050, 16, 1}, {11025, 8, 1}};
  // The expected rows stand in the order of SoundQualities, matched by index.
  for (size_t q = 0; q < 3; ++q) {
    const std::string wav = SoundRender(sounds[0], SoundQualities()[q].format);
    CQWave w("c.wav");
    ASSERT_EQ(w.ReadFromMemory(wav.data(), wav.size()), 1);
    ASSERT_TRUE(w.hasFormat);
    EXPECT_EQ(w.format.samplesPerSec, expected[q].rate);
    EXPECT_EQ(w.format.bitsPerSample, expected[q].bits);
    EXPECT_EQ(w.format.channels, expected[q].channels);
    // Half a second is rate / 2 frames: 22050 frames of 4 bytes make 88200 at the best quality,
    // and at 11025 Hz the odd half frame is dropped, leaving 5512 bytes.
    EXPECT_EQ(w.dataLength, expected[q].rate / 2 * w.format.blockAlign);
    // Cue positions count frames, not bytes: 0.1 and 0.25 seconds become 4410 and 11025 at 44100
    // Hz, but 1102 and 2756 at 11025 Hz.
    EXPECT_EQ(w.cuePositions, (std::vector<uint32_t>{expected[q].rate / 10, expected[q].rate / 4}));
  }
}

TEST(Soundgen, AMelodyPlaysItsNotesInTurnAndRestsInSilence) {
  std::vector<SoundDesc> sounds;
  std::string error;
  // Three steps of 0.1 seconds, the 0 being a rest, fill 0.3 of the 0.6 seconds, so the melody is
  // heard twice.
  ASSERT_TRUE(SoundParse("{ SOUNDS { { t FILE track01.wav SECONDS 0.6 MELODY { 0.1 0.5 440 0 880 } } } }", "t", &sounds,
                         &error))
      << error;
  const std::string wav = SoundRender(sounds[0], CdTrackQuality());
  CQWave w("track01.wav");
  ASSERT_EQ(w.ReadFromMemory(wav.data(), wav.size()), 1);
  ASSERT_EQ(w.format.samplesPerSec, 44100u);
  ASSERT_EQ(w.format.channels, 2);
  // Rising zero crossings of the left channel in each tenth of a second: 44 for 440 Hz, none
  // for the rest, 88 for 880 Hz; then the tune again.
  std::vector<int> crossings;
  for (uint32_t tenth = 0; tenth < 6; ++tenth) {
    int n = 0;
    // Starts one frame into the tenth because each step also reads the frame before it. A frame is
    // 4 bytes, two 16-bit channels with the left one first.
    for (uint32_t i = tenth * 4410 + 1; i < (tenth + 1) * 4410; ++i) {
      const int16_t a = plat::LoadS16LE(w.data + 4 * (i - 1)), b = plat::LoadS16LE(w.data + 4 * i);
      // Strictly negative before and zero or more after counts a crossing once even when a sample
      // is exactly 0, and counts none in silence.
      n += a < 0 && b >= 0 ? 1 : 0;
    }
    crossings.push_back(n);
  }
  const std::vector<int> expected = {44, 0, 88, 44, 0, 88};
  // The margin of 2 leaves room for crossings lost where one tenth meets the next.
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(crossings[i], expected[i], 2) << "tenth " << i;
}

TEST(Soundgen, RefusesBadDescriptions) {
  // The entries without a remark cover an unknown key, a number in place of the name, a missing
  // SOUNDS list and text that breaks off.
  const char* const cases[] = {
      "{ SOUNDS { { a SECONDS 1 TONE { 440 } } } }",           // no file
      "{ SOUNDS { { a FILE a.wav SECONDS 1 } } }",              // nothing to hear
      "{ SOUNDS { { a FILE a.wav SECONDS 0 TONE { 1 } } } }",   // no length
      "{ SOUNDS { { a FILE a.wav TONE { } } } }",               // tone without frequency
      "{ SOUNDS { { a FILE a.wav SECONDS 1 TONE { 440 } CUES { 2 } } } }",  // cue past the end
      "{ SOUNDS { { a FILE a.wav BOGUS 1 } } }",
      "{ SOUNDS { { a FILE a.wav MELODY { 0.1 0.5 } } } }",        // a melody without notes
      "{ SOUNDS { { a FILE a.wav MELODY { 0.001 0.5 440 } } } }",  // notes too short to shape
      "{ SOUNDS { { 1 FILE a.wav } } }",
      "{ NOTHING }",
      "{ SOUNDS { { a FILE",
  };
  for (const char* text : cases) {
    std::vector<SoundDesc> sounds;
    std::string error;
    EXPECT_FALSE(SoundParse(text, "t", &sounds, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

// The shipped definitions, banks and loose files, as the demo loads them.
TEST(SoundData, EverySetOfTheShippedDefinitionsLoads) {
  plat::ClockUseManual(0);
  // Chosen before qSndInit, so that the module starts on the null back end.
  plat::sndSelectBackEnd(plat::SndBackEnd::kNull);
  qRdrInit(nullptr);
  ASSERT_EQ(qRdrOpenArchive(KORVEL_TEST_BIN_DIR "/qbd/qrdr.qbd", 1), 1);
  qUtlPathListAdd(nullptr, KORVEL_TEST_DATA_DIR "/common/sounds");
  qSndInit(nullptr);
  ASSERT_EQ(qSndOpen(nullptr, "sounds.qrd"), 1);
  for (const char* set : {"COMMON", "DIALOG", "FMV"}) EXPECT_EQ(qSndLoadSet(set), 1) << set;
  for (const char* name : {"hum", "blast", "pickup", "chimes", "click", "select", "briefing", "fanfare"}) {
    EXPECT_NE(qSndFind(name), nullptr) << name;
  }
  qSndSound* hum = qSndFind("hum");
  // Comparing the masked value with both flags requires both to be set; a plain non-zero test
  // would pass with one.
  EXPECT_EQ(hum->flags & (QSND_LOOPED | QSND_3D), u32(QSND_LOOPED | QSND_3D));
  EXPECT_EQ(qSndFind("chimes")->cueCount, 4);
  EXPECT_FLOAT_EQ(qSndGetSpeedOfSound(), 345.0f);
  // The groups, and the CD with its five tracks, named.
  const qSndGroup* ambience = qSndFindGroup("ambience");
  ASSERT_NE(ambience, nullptr);
  EXPECT_EQ(ambience->repeat, -1);
  EXPECT_EQ(ambience->dynamicWeights, 1);
  EXPECT_EQ(ambience->memberCount, 4);
  // This member is the literal text NULL, not a sound, so the lookup loop below stops after the
  // first three.
  EXPECT_STREQ(ambience->members[3].soundName, "NULL");
  EXPECT_NE(ambience->members[2].next, nullptr);  // the creak's chain
  for (int32 i = 0; i < 3; ++i) EXPECT_NE(qSndFind(ambience->members[i].soundName), nullptr);
  EXPECT_EQ(qSndFindGroup("jingle")->playSolo, 1);
  EXPECT_EQ(qSndCdGetTrackCount(), 5);
  EXPECT_EQ(qsnd::CdTrackNames().size(), 5u);
  // Shut down in the reverse order of the start: sound, then the reader, then the path list's
  // module.
  qSndShutdown();
  qRdrShutdown();
  qUtlShutdown();
  plat::sndSelectBackEnd(plat::SndBackEnd::kSdl);
  plat::ClockUseReal();
}

}  // namespace
