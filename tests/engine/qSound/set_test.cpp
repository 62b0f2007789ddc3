// Sound sets, banks, loose files and the WAV walk.
#include <filesystem>

#include "platform/bytes/bytes.h"
#include "qError/qerror.h"
#include "qSound/qsnd_wave.h"
#include "settings/qcfg.h"
#include "tests/engine/qSound/sound_fixture.h"

namespace sndtest {
namespace {

// Checks where a sound's data comes from and what a load, unload or close does to its record, then
// how the WAV parser copes with damaged images. The fixture writes three loose files and
// definitions for two sets; a test may add a bank before opening the module and loading a set.
// Loose and banked versions of beep differ in length, so the buffer size tells which one was used.
// The parser cases need no sound module: small builders assemble chunks in memory, with sizes and
// counts that can be made to lie.
const char* const kTwoSets = R"({ SYNTAX 2 SOUND_PATH %DIR% SETS {
    COMMON { { beep beep.wav } { hum hum.wav LOOPED } { gone gone.wav } }
    DIALOG { { click click.wav } } } })";

class SetTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    WriteFile("beep.wav", Tone(440));
    WriteFile("hum.wav", Tone(110));
    WriteFile("click.wav", Tone(880, 100));
    Definitions(kTwoSets);
  }
  // A bank holding beep.wav with a 2-frame tone, which a load from it shows by its length.
  void Bank(const std::string& name) {
    ASSERT_TRUE(ktest::WriteArchive(Dir() + "/" + name, {{"beep.wav", Tone(440, 2)}}));
  }
  // Needs a loaded sound, as it reads the primary voice's buffer. At 2 bytes a frame the loose
  // tone of 22050 frames gives 44100, the banked one of 2 frames gives 4.
  static u32 Bytes(qSndSound* s) { return qsnd::g.device->BufferBytes(Buffer(s->primaryVoice)); }
};

TEST_F(SetTest, LoadsLooseFilesFindsOnlyLoadedSoundsAndRefusesASecondLoad) {
  ASSERT_EQ(Open(), 1);
  EXPECT_EQ(qSndFind("beep"), nullptr);  // its set is not loaded
  EXPECT_EQ(qSndLoadSet("NONE"), 0);
  // The load succeeds although gone.wav does not exist: a missing file costs only its own sound.
  ASSERT_EQ(qSndLoadSet("COMMON"), 1);
  qSndSound* beep = qSndFind("beep");
  ASSERT_NE(beep, nullptr);
  EXPECT_EQ(Bytes(beep), 44100u);
  EXPECT_TRUE(beep->flags & QSND_LOADED);
  EXPECT_EQ(qSndFind("gone"), nullptr);  // found nowhere: stays unloaded
  // Index 2 is the record of gone, fetched directly because qSndFind hides sounds that are not
  // loaded.
  EXPECT_EQ(qSndPlay(Record("COMMON", 2), 1.0f), nullptr);
  EXPECT_EQ(qSndFind("click"), nullptr);
  qSndVoice* first = beep->primaryVoice;
  EXPECT_EQ(qSndLoadSet("COMMON"), 0);
  EXPECT_EQ(beep->primaryVoice, first);  // nothing reloaded
  EXPECT_EQ(qSndUnloadSet("COMMON"), 1);
  EXPECT_EQ(qSndUnloadSet("COMMON"), 0);
  EXPECT_EQ(qSndFind("beep"), nullptr);
  // The record outlives the unload and can still be read; only its loaded state is gone.
  EXPECT_FALSE(beep->flags & QSND_LOADED);
  EXPECT_EQ(qSndPlay(beep, 1.0f), nullptr);
}

TEST_F(SetTest, BanksAreTriedFromTheOneOfSoundLOD) {
  qCfgInit("test", "test", "1");
  qCfgDeclare("SoundLOD", QCFG_INT, 4, QCFG_SCOPE_SESSION)->value.i = 2;
  Bank("soundsH.qbd");  // only the high bank: L and M fail to open first
  ASSERT_EQ(Open(), 1);
  ASSERT_EQ(qSndLoadSet("COMMON"), 1);
  // beep.wav also exists as a loose file, so 4 bytes show that the bank is preferred. The fallback
  // is made per sound, as hum shows next.
  EXPECT_EQ(Bytes(qSndFind("beep")), 4u);
  EXPECT_EQ(Bytes(qSndFind("hum")), 44100u);  // not in the bank: a loose file
  qSndShutdown();
  qCfgShutdown();
}

TEST_F(SetTest, WithoutBanksEverySoundIsALooseFile) {
  Bank("soundsH.qbd");
  ASSERT_EQ(Open(), 1);
  // The switch takes effect at the load, so it may follow the open but must come before
  // qSndLoadSet.
  qSndSetUseBanks(0);
  ASSERT_EQ(qSndLoadSet("COMMON"), 1);
  EXPECT_EQ(Bytes(qSndFind("beep")), 44100u);
}

std::vector<std::string> g_reports;
void KeepReport(int32, const char*, int32, const std::string& text) { g_reports.push_back(text); }

TEST_F(SetTest, UnusableFilesAreRefusedWithAReport) {
  ASSERT_EQ(Open(), 1);
  // A sparse file: nothing of it is read before its size is checked.
  std::filesystem::resize_file(Dir() + "/hum.wav", uint64_t(QSND_MAX_WAVE_BYTES) + 1);
  WriteFile("gone.wav", "not a wave at all");
  g_reports.clear();
  qErrSetSink(KeepReport);
  ASSERT_EQ(qSndLoadSet("COMMON"), 1);
  qErrSetSink(nullptr);
  EXPECT_EQ(qSndFind("hum"), nullptr);
  EXPECT_EQ(qSndFind("gone"), nullptr);
  EXPECT_NE(qSndFind("beep"), nullptr);
  // One report for each refused file, in the order of the set: hum, then gone. The load still
  // returns 1 and beep is unaffected.
  ASSERT_EQ(g_reports.size(), 2u);
  EXPECT_NE(g_reports[0].find("more than a sound may hold"), std::string::npos) << g_reports[0];
  EXPECT_NE(g_reports[1].find("gone.wav"), std::string::npos) << g_reports[1];
}

TEST_F(SetTest, ClosingRetiresRecordsThatCallersStillHold) {
  ASSERT_EQ(Open(), 1);
  qSndLoadSet("COMMON");
  qSndSound* beep = qSndFind("beep");
  qSndVoice* v = qSndPlay(beep, 1.0f);
  ASSERT_NE(v, nullptr);
  qSndCloseDevice();
  // The caller's pointer must stay readable after the close, so the record is emptied rather than
  // freed. Reopening builds new records and does not revive this one.
  EXPECT_EQ(beep->name, nullptr);
  EXPECT_EQ(beep->primaryVoice, nullptr);
  ASSERT_EQ(qSndOpen(nullptr, nullptr), 1);
  EXPECT_EQ(qSndPlay(beep, 1.0f), nullptr);  // inert
  EXPECT_EQ(qSndStopVoice(v), -1);            // stale
  qSndLoadSet("COMMON");
  EXPECT_NE(qSndFind("beep"), beep);  // fresh records
}

// The id must have four characters, hence the blank in "fmt " and "cue ". No pad byte is added
// after an odd body; the caller supplies it.
std::string Chunk(const char* id, const std::string& body) {
  std::string c(id, 4);
  plat::AppendU32LE(&c, uint32_t(body.size()));
  return c + body;
}
std::string Fmt(uint32_t size = 16, uint32_t rate = 22050) {
  std::string b;
  plat::AppendU16LE(&b, 1);
  plat::AppendU16LE(&b, 1);
  plat::AppendU32LE(&b, rate);
  plat::AppendU32LE(&b, rate * 2);
  plat::AppendU16LE(&b, 2);
  plat::AppendU16LE(&b, 16);
  // Cuts the 16-byte body short while the chunk size stays true to it: 14 bytes lose the bits per
  // sample, 12 also the block size.
  b.resize(size);
  return Chunk("fmt ", b);
}
std::string Riff(const std::string& chunks, int32_t sizeDelta = 0) {
  std::string r = "RIFF";
  // The RIFF size counts "WAVE" and the chunks. With a 24-byte fmt chunk and a 10-byte data chunk
  // it is 38; a delta of -10 leaves 28, which ends just before the data chunk.
  plat::AppendU32LE(&r, uint32_t(int32_t(chunks.size()) + 4 + sizeDelta));
  return r + "WAVE" + chunks;
}
std::string Cue(uint32_t declared, int records) {
  std::string b;
  plat::AppendU32LE(&b, declared);
  for (int i = 0; i < records; ++i) {
    // A cue record is six 32-bit words, of which the second is the position: 100, 200 and so on.
    // The declared count is independent of the records written.
    for (uint32_t w : {uint32_t(i), uint32_t(100 * (i + 1)), 0u, 0u, 0u, 0u}) plat::AppendU32LE(&b, w);
  }
  return Chunk("cue ", b);
}

TEST(WaveWalk, FindsTheFirstChunksWithinTheImage) {
  // A short fmt chunk ends the walk, keeping what came before it: with 12 bytes the earlier data
  // chunk of 2 stays and the later one is not reached. A rate of 0 only denies the format, and the
  // walk goes on to the data.
  const struct {
    const char* what;
    std::string image;
    bool format;
    uint32_t dataLength;
    size_t cues;
  } cases[] = {
      {"plain", Riff(Fmt() + Chunk("data", "abcd")), true, 4, 0},
      {"fmt of 12 bytes stops the walk", Riff(Chunk("data", "ab") + Fmt(12) + Chunk("data", "abcd")), false, 2, 0},
      {"fmt of 14 bytes is too short", Riff(Fmt(14) + Chunk("data", "ab")), false, 0, 0},
      {"the first of two data chunks", Riff(Fmt() + Chunk("data", "ab") + Chunk("data", "abcdef")), true, 2, 0},
      {"odd chunk padded", Riff(Chunk("junk", "x") + std::string(1, '\0') + Fmt() + Chunk("data", "ab")), true, 2, 0},
      {"a data chunk clipped to the image", Riff(Fmt() + "data\xff\xff\xff\x7f" + "abcd"), true, 4, 0},
      {"RIFF size past the image", Riff(Fmt() + Chunk("data", "ab"), 1000000), true, 2, 0},
      {"RIFF size before the data", Riff(Fmt() + Chunk("data", "ab"), -10), true, 0, 0},
      {"rate 0 is no format", Riff(Fmt(16, 0) + Chunk("data", "ab")), false, 2, 0},
      {"cue count past its records", Riff(Fmt() + Cue(1000000, 2) + Chunk("data", "ab")), true, 2, 2},
      {"not RIFF", "RIFX" + std::string(20, 'a'), false, 0, 0},
      {"too short", "RIFF", false, 0, 0},
  };
  for (const auto& c : cases) {
    CQWave w("x.wav");
    // Returns 1 even for an image that is not RIFF, so callers must look at hasFormat and
    // dataLength to know whether there is anything to play.
    EXPECT_EQ(w.ReadFromMemory(c.image.data(), c.image.size()), 1) << c.what;
    EXPECT_EQ(w.hasFormat, c.format) << c.what;
    EXPECT_EQ(w.dataLength, c.dataLength) << c.what;
    EXPECT_EQ(w.cuePositions.size(), c.cues) << c.what;
    if (w.data != nullptr) {
      // data points into the wave's own image, so a clipped length must end within it.
      EXPECT_LE(w.data + w.dataLength, w.image.data() + w.image.size()) << c.what;
    }
  }
  CQWave empty("none.wav");
  EXPECT_EQ(empty.Parse(), 0);
  EXPECT_EQ(empty.ReadFile(), 0);
}

}  // namespace
}  // namespace sndtest
