// Voices, plays, the mute count, cue plays, pitch and stale handles.
#include <cmath>
#include <utility>
#include <vector>

#include "tests/engine/qSound/sound_fixture.h"

namespace sndtest {
namespace {

// Checks how the sound module hands out voices, computes levels and pitch, mutes, fires cues and
// treats handles that no longer mean anything. The fixture writes the WAV files and the
// definitions, opens the module and loads the set, in that order, since a sound can be found only
// once its set is loaded. Tests then play through the public calls and read the result back from
// the module's device buffers. Cue tests drive time by hand through the frame clock, and a
// file-level vector carries what the callback saw back to the test.
class PlayTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    WriteFile("beep.wav", Tone(440));
    WriteFile("hum.wav", Tone(110));
    WriteFile("cued.wav", Tone(440, 22050, {2205, 11025, 13230, 17640}));  // 0.1, 0.5, 0.6, 0.8 s
    // The flags decide which tests a sound can serve: hum is LOOPED, so its play has no end of its
    // own, and FREQUENCY lets its pitch change; beep has neither. talk shares beep's file but is
    // marked VOICE, so the voice switch affects it alone.
    Definitions(R"({ SYNTAX 2 SOUND_PATH %DIR% SETS { COMMON {
        { beep beep.wav VOLUME 0.5 } { hum hum.wav LOOPED FREQUENCY } { talk beep.wav VOICE }
        { cued cued.wav } } } })");
    ASSERT_EQ(Open(), 1);
    ASSERT_EQ(qSndLoadSet("COMMON"), 1);
    beep_ = qSndFind("beep");
    hum_ = qSndFind("hum");
    ASSERT_NE(beep_, nullptr);
    ASSERT_NE(hum_, nullptr);
  }
  qSndSound* beep_ = nullptr;
  qSndSound* hum_ = nullptr;
};

TEST_F(PlayTest, SixVoicesPlayAndTheSeventhRestartsThePrimary) {
  std::vector<qSndVoice*> voices;
  // One primary and five duplicates make six voices. The seventh play finds them all busy and gets
  // the primary back, so voices[0] and voices[6] are the same handle.
  for (int i = 0; i < 7; ++i) voices.push_back(qSndPlay(beep_, 1.0f));
  EXPECT_EQ(beep_->duplicateCount, 5);
  EXPECT_EQ(voices[0], beep_->primaryVoice);
  for (int i = 1; i < 6; ++i) EXPECT_EQ(voices[i], beep_->duplicates[i - 1]);
  EXPECT_EQ(voices[6], beep_->primaryVoice);
  for (qSndVoice* v : voices) EXPECT_EQ(qSndVoiceIsPlaying(v), 1);
  EXPECT_EQ(qSndStop(beep_), 1);
  for (qSndVoice* v : voices) EXPECT_EQ(qSndVoiceIsPlaying(v), 0);
  EXPECT_EQ(qSndPlay(beep_, 1.0f), beep_->primaryVoice);  // free again
}

TEST_F(PlayTest, AReservedPrimaryIsSkipped) {
  qSndVoice* loop = qSndPlay(hum_, 1.0f);
  ASSERT_EQ(qSndVoiceReserve(loop), 1);
  EXPECT_EQ(qSndVoiceReserve(loop), 0);
  // The loop is stopped but still reserved: a silent reserved voice must not be handed out, so the
  // next play makes a duplicate.
  qSndStopVoice(loop);
  qSndVoice* other = qSndPlay(hum_, 1.0f);
  EXPECT_EQ(other, hum_->duplicates[0]);
  EXPECT_EQ(qSndVoiceUnreserve(loop), 1);
  EXPECT_EQ(qSndVoiceUnreserve(loop), 0);
}

TEST_F(PlayTest, LevelIsVolumeTimesMasterTimesFactor) {
  qSndSetMasterVolume(0.5f);
  qSndVoice* v = qSndPlay(beep_, 1.0f);  // 0.5 x 0.5 x 1
  EXPECT_EQ(VolumeOf(v), -2000);
  // Scaling multiplies the current master, 0.5 x 0.5 = 0.25. The next call therefore reaches -2000
  // again, this time without beep's VOLUME of 0.5.
  EXPECT_EQ(qSndScaleMasterVolume(0.5f), 0.5f);
  EXPECT_EQ(qSndVoiceSetVolume(v, 1.0f), 1);  // 1 x 0.25; VOLUME is not applied; no pan control
  EXPECT_EQ(VolumeOf(v), -2000);
  qSndEnableVoices(0);
  EXPECT_EQ(qSndPlay(qSndFind("talk"), 1.0f), nullptr);
  qSndEnableVoices(1);
  EXPECT_NE(qSndPlay(qSndFind("talk"), 1.0f), nullptr);
}

TEST(SoundLevels, VolumeToHundredthsOfADecibel) {
  // The scale is 1000 x log2(x), so each halving costs 1000. For 0.001 that is -9965.8, rounded to
  // -9966; 2^-10 lands exactly on the floor of -10000, and 0.0005 would be -10966 but is clamped
  // to it. Values above 1 clamp to 0, and NaN counts as silence.
  const std::pair<float, int32> cases[] = {{1.0f, 0},         {0.5f, -1000},          {0.25f, -2000},
                                           {0.001f, -9966},   {0.0009765625f, -10000}, {0.0005f, -10000},
                                           {2.0f, 0},         {0.0f, -10000},          {std::nanf(""), -10000}};
  for (const auto& [x, mb] : cases) EXPECT_EQ(qSndVolumeToDb(x), mb) << x;
}

TEST_F(PlayTest, MuteCountsAndNeverGoesBelowZero) {
  qSndVoice* v = qSndPlay(hum_, 1.0f);
  // The result is whether sound was muted before the call, not the count: the first unmute below
  // runs at a count of 2 and still gives 1.
  EXPECT_EQ(qSndMute(1), 0);
  EXPECT_EQ(qSndMute(1), 1);
  EXPECT_EQ(qSndMute(0), 1);
  EXPECT_EQ(qSndIsMuted(), 1);
  EXPECT_EQ(*qsnd::g.muteSetting, 1);
  EXPECT_EQ(VolumeOf(v), QSND_SILENT);
  EXPECT_EQ(qSndMute(0), 1);
  EXPECT_EQ(qSndIsMuted(), 0);
  EXPECT_EQ(VolumeOf(v), 0);  // its own level again
  EXPECT_EQ(qSndMute(0), 0);  // an unmatched unmute...
  EXPECT_EQ(qSndMute(1), 0);  // ...does not swallow the next mute
  EXPECT_EQ(qSndIsMuted(), 1);
  // A play while muted still starts and returns its voice; only the level is held at silence.
  EXPECT_EQ(qSndPlay(beep_, 1.0f) != nullptr, true);
  EXPECT_EQ(VolumeOf(beep_->primaryVoice), QSND_SILENT);
}

std::vector<int32> g_cues;
void OnCue(int32 cue, qSndSound*) { g_cues.push_back(cue); }

// Frames of 0.05 s; the cues that fired in each.
std::vector<std::pair<int, int32>> RunFrames(int frames) {
  std::vector<std::pair<int, int32>> fired;
  for (int f = 1; f <= frames; ++f) {
    // Cleared every frame, so that each cue is booked under the frame whose update fired it.
    g_cues.clear();
    qFrameClock.frameTime = 0.05f;
    // Cues come due by game time, so the clock has to move before the update. Frame f is checked
    // at 0.05 x f seconds after the start.
    qFrameClock.gameTime += 0.05f;
    qSndUpdate(0);
    for (int32 c : g_cues) fired.push_back({f, c});
  }
  return fired;
}

TEST_F(PlayTest, CuesFireAtTheirTimesThenTheEndOfTheData) {
  qSndSound* cued = qSndFind("cued");
  // The file holds four cue points; the fifth entry is the end of the data, at 22050 frames or 1.0
  // s, which is why cue 4 is expected in frame 20.
  ASSERT_EQ(cued->cueCount, 5);
  qSndSetCueCallback(cued, OnCue);
  // Set before the play, whose start time the cues are measured from: cue 1 at 0.5 s is due at
  // 10.5, in frame 10.
  qFrameClock.gameTime = 10.0f;
  ASSERT_NE(qSndPlay(cued, 1.0f), nullptr);
  const std::vector<std::pair<int, int32>> expected = {{2, 0}, {10, 1}, {12, 2}, {16, 3}, {20, 4}};
  EXPECT_EQ(RunFrames(24), expected);
  EXPECT_EQ(qsnd::g.cueSound, nullptr);
}

TEST_F(PlayTest, ACuePlayFromALaterCueCatchesUpAndStopsAtTheLastCue) {
  qSndSound* cued = qSndFind("cued");
  qSndSetCueCallback(cued, OnCue);
  // Starts at cue 2 and ends at cue 3.
  qSndVoice* v = qSndPlayFromCue(cued, 2, 1.0f, 3);
  ASSERT_NE(v, nullptr);
  u32 play = 0;
  qsnd::g.device->GetPosition(Buffer(v), &play, nullptr);
  // Cue 2 lies at frame 13230, and a 16-bit mono frame takes 2 bytes.
  EXPECT_EQ(play, 13230u * 2);
  // 0, 1 and 2 are due at once and fire one a frame; 3 is 0.2 s after the start.
  const std::vector<std::pair<int, int32>> expected = {{1, 0}, {2, 1}, {3, 2}, {4, 3}};
  // The end of the data would be due 0.4 s after the start, in frame 8. Its absence from ten
  // frames shows that the play ended at cue 3.
  EXPECT_EQ(RunFrames(10), expected);
  EXPECT_EQ(qSndVoiceIsPlaying(v), 0);
}

TEST_F(PlayTest, PitchIsClampedToTheFrequencyRange) {
  qSndVoice* v = qSndPlay(hum_, 1.0f);
  u32 hz = 0;
  EXPECT_EQ(qSndVoiceSetPitch(v, 1.5f), 1);
  qsnd::g.device->GetFrequency(Buffer(v), &hz);
  // The pitch is not a factor on the file's own 22050 Hz: 0.5 gives 55000 below, not 11025.
  EXPECT_EQ(hz, 90000u);
  EXPECT_EQ(qSndVoiceSetPitch(v, 0.5f), 1);
  qsnd::g.device->GetFrequency(Buffer(v), &hz);
  EXPECT_EQ(hz, 55000u);
  EXPECT_EQ(qSndVoiceSetPitch(qSndPlay(beep_, 1.0f), 0.5f), 0);  // no FREQUENCY flag
}

TEST_F(PlayTest, StaleAndForeignHandlesAreNoOps) {
  qSndVoice* dup = nullptr;
  qSndPlay(beep_, 1.0f);
  dup = qSndPlay(beep_, 1.0f);
  ASSERT_EQ(dup, beep_->duplicates[0]);
  // Unloading and reloading makes dup stale, while the record beep_ points to stays usable.
  qSndUnloadSet("COMMON");
  qSndLoadSet("COMMON");
  int token = 0;
  qSndVoice* foreign = reinterpret_cast<qSndVoice*>(&token);
  for (qSndVoice* h : {dup, foreign, qsnd::MakeHandle(999, 1, false)}) {
    // Failure values differ by call. Stop, 3D update and pitch give -1 for a bad handle, which
    // keeps it apart from the 0 that pitch gives for a sound without FREQUENCY; the others give 0
    // or null.
    EXPECT_EQ(qSndStopVoice(h), -1);
    EXPECT_EQ(qSndVoiceUpdate3D(h, nullptr, nullptr, 0), -1);
    EXPECT_EQ(qSndVoiceSetPitch(h, 0.5f), -1);
    EXPECT_EQ(qSndVoiceSetVolume(h, 0.5f), 0);
    EXPECT_EQ(qSndVoiceReserve(h), 0);
    EXPECT_EQ(qSndVoiceUnreserve(h), 0);
    EXPECT_EQ(qSndFadeStart(h, 0.0f, 1), 0);
    EXPECT_EQ(qSndVoiceIsPlaying(h), 0);
    EXPECT_EQ(qSndVoiceGetSound(h), nullptr);
    qSndVoiceResume(beep_, h, 1, 0.0f);
  }
  EXPECT_EQ(qSndStopVoice(nullptr), -1);
  // The slot handed out again answers only to its new handle.
  qSndVoice* now = qSndPlay(qSndFind("beep"), 1.0f);
  EXPECT_NE(now, dup);
  EXPECT_EQ(qSndVoiceIsPlaying(now), 1);
}

TEST_F(PlayTest, ACapturedListPausesAndResumesWithTheMasterVolumeChange) {
  qSndVoice* a = qSndPlay(hum_, 1.0f);
  qSndPlay(beep_, 1.0f);
  // Stopped before the capture, so beep is not in the list and the resume must leave it silent.
  qSndStopVoice(beep_->primaryVoice);
  qSndVoiceList* list = qSndCapturePlaying();
  qSndVoiceListStop(list);
  EXPECT_EQ(qSndVoiceIsPlaying(a), 0);
  qSndSetMasterVolume(0.9f);
  qSndVoiceListResume(list);
  qSndVoiceListFree(list);
  EXPECT_EQ(qSndVoiceIsPlaying(a), 1);
  EXPECT_EQ(qSndVoiceIsPlaying(beep_->primaryVoice), 0);
  // A resume shifts the level linearly by the change in master volume made during the pause. The
  // usual logarithmic scale would give about -152 for 0.9.
  EXPECT_EQ(VolumeOf(a), -1000);  // -0.1 x 10000
}

}  // namespace
}  // namespace sndtest
