// 3D placement in both modes, and fades.
#include "tests/engine/qSound/sound_fixture.h"

namespace sndtest {
namespace {

// Adds one shared scene to the module fixture. Start must run before a test plays anything, except
// where a test loads its own definitions, as the range and rolloff test does.
class SpatialTest : public SoundTest {
 protected:
  // Writes the two WAV files, publishes a set of three sounds, then opens and loads it. hum loops
  // and is positional, ping is a positional one-shot, and flat has no 3D flag. ping and flat share
  // beep.wav, so the flag is what sets them apart.
  void Start(int32 mode) {
    WriteFile("hum.wav", Tone(110));
    WriteFile("beep.wav", Tone(440));
    Definitions(R"({ SYNTAX 2 SOUND_PATH %DIR% SETS { COMMON {
        { hum hum.wav LOOPED RANGE { 50 400 } A3DDIST 0.5 } { ping beep.wav "3D" } { flat beep.wav } } } })");
    ASSERT_EQ(Open(mode), 1);
    // Opening can succeed and still fall back to the mixer when there is no 3D device, so the mode
    // is checked apart from the result of Open.
    ASSERT_EQ(qSndGetApi(), mode);
    ASSERT_EQ(qSndLoadSet("COMMON"), 1);
  }
  // Elements 0, 4 and 8 are the diagonal of the rotation; elements 9 to 11 hold the position and
  // stay zero here, which puts the listener at the origin.
  static Matrix3x4 Identity() {
    Matrix3x4 m{};
    m.m[0] = m.m[4] = m.m[8] = 1.0f;
    return m;
  }
};

// One voice is moved through the cases in turn, so each row also shows that the state left by the
// row before is replaced. A result of 1 means the position is within range; 0 means the voice was
// silenced by distance.
TEST_F(SpatialTest, MixerPansAndAttenuatesByTheListener) {
  Start(0);
  const Matrix3x4 listener = Identity();
  ASSERT_EQ(qSnd3DSetListener(&listener, nullptr), 1);
  const struct {
    Vec3 at;
    int32 result, pan, volume;
  } cases[] = {
      {{10, 0, 0}, 1, 1560, 0},       // distance 10.25, inside the range
      {{-10, 0, 0}, 1, -1560, 0},
      {{0, 0, 100}, 1, 0, -636},      // distance 103.0625
      {{0, 0, 0}, 1, 0, 0},           // at the listener
      {{0, 0, 400}, 0, 0, QSND_SILENT},  // 412.25 is past 400: silent, pan kept
  };
  // ping names no range of its own and gets the default of 50 to 400: full volume up to 50,
  // silence past 400.
  qSndSound* ping = qSndFind("ping");
  qSndVoice* v = qSndPlay3D(ping, &cases[0].at, 1.0f, nullptr);
  ASSERT_NE(v, nullptr);
  for (const auto& c : cases) {
    EXPECT_EQ(qSndVoiceUpdate3D(v, &c.at, nullptr, 0), c.result) << c.at.x << "," << c.at.z;
    EXPECT_EQ(PanOf(v), c.pan) << c.at.x << "," << c.at.z;
    EXPECT_EQ(VolumeOf(v), c.volume) << c.at.x << "," << c.at.z;
  }
  // Out of range, a one-shot does not start; a looping sound starts silent.
  const Vec3 far{0, 0, 1000};
  qSndStop(ping);
  EXPECT_EQ(qSndPlay3D(ping, &far, 1.0f, nullptr), nullptr);
  // hum has no "3D" word in its definition; its RANGE is what makes it positional.
  qSndVoice* loop = qSndPlay3D(qSndFind("hum"), &far, 1.0f, nullptr);
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(VolumeOf(loop), QSND_SILENT);
  // A sound without the 3D flag plays at its level wherever it is asked to play.
  qSndVoice* flat = qSndPlay3D(qSndFind("flat"), &far, 0.5f, nullptr);
  ASSERT_NE(flat, nullptr);
  // Level 1 maps to volume 0 and level 0.5 to -1000; the distance of 1000 takes nothing off.
  EXPECT_EQ(VolumeOf(flat), -1000);
  EXPECT_EQ(qSndVoiceUpdate3D(flat, &far, nullptr, 0), 1);
  // A range from 0 falls to silence at once, and a voice at the listener sits in its middle.
  ping->minDistance = 0.0f;
  qSndVoice* edge = qSndPlay3D(ping, &cases[0].at, 1.0f, nullptr);
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(VolumeOf(edge), QSND_SILENT);
  // The pan is still worked out for a voice that the range silences: the same 1560 as in the first
  // case.
  EXPECT_EQ(PanOf(edge), 1560);
  EXPECT_EQ(qSndVoiceUpdate3D(edge, &cases[3].at, nullptr, 0), 1);
  EXPECT_EQ(PanOf(edge), 0);
}

TEST_F(SpatialTest, BeforeAnyListenerPositionalVoicesPlayCentred) {
  // No listener is set after this, so the offset of 10 to the side must change neither pan nor
  // volume: 0.5 gives -1000, just as for a sound that is not positional.
  Start(0);
  const Vec3 side{10, 0, 0};
  qSndVoice* v = qSndPlay3D(qSndFind("ping"), &side, 0.5f, nullptr);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(PanOf(v), 0);
  EXPECT_EQ(VolumeOf(v), -1000);
}

TEST_F(SpatialTest, FadesStepAt2500PerSecondAndEndOnTheirTarget) {
  Start(0);
  qSndVoice* v = qSndPlay(qSndFind("hum"), 1.0f);
  qSndVoiceSetVolume(v, 0.0f);
  ASSERT_EQ(VolumeOf(v), QSND_SILENT);
  // The target is a mixer volume, not a 0 to 1 level, and the last argument says whether the voice
  // stops when the fade ends. It is 0 here because the next fade needs the voice still playing.
  ASSERT_EQ(qSndFadeStart(v, 0.0f, 0), 1);
  int frames = 0;
  // Each step is 2500 * 0.1 = 250, so the way from -10000 to 0 takes 40 steps. The limit of 100
  // keeps a fade that never ends from hanging the test.
  while (!qsnd::g.fades.empty() && frames < 100) {
    qSndUpdateFades(0.1f);
    ++frames;
  }
  EXPECT_EQ(frames, 40);
  EXPECT_EQ(VolumeOf(v), 0);
  // A target between the limits that no step lands on exactly still ends there.
  ASSERT_EQ(qSndFadeStart(v, -333.0f, 1), 1);
  qSndUpdateFades(0.1f);
  EXPECT_EQ(VolumeOf(v), -250);
  // The second step would reach -500, past the target, so it is cut to -333; the fade is then
  // removed and the voice stopped.
  qSndUpdateFades(0.1f);
  EXPECT_TRUE(qsnd::g.fades.empty());
  EXPECT_EQ(VolumeOf(v), -333);
  EXPECT_EQ(qSndVoiceIsPlaying(v), 0);  // stopped at its end
}

TEST_F(SpatialTest, ThreeDApiPlaysGiveTheExpectedCalls) {
  Start(1);
  plat::Snd3DRecorder* rec = plat::snd3dCurrentRecorder();
  ASSERT_NE(rec, nullptr);
  // Calls hands over the recorded calls and empties the list. Calling it here drops those made by
  // opening and loading, so each later comparison sees just what happened since the one before.
  rec->Calls();
  qSndSound* hum = qSndFind("hum");
  const Vec3 at{1, 2, 3};
  qSndVoice* v = qSndPlay3D(hum, &at, 0.5f, nullptr);
  ASSERT_NE(v, nullptr);
  const uint32_t src = qsnd::Voice(v)->source;
  const std::string s = " " + std::to_string(src);
  // Render mode 0 is the positional one; the flat sound below gets 1 and no position. The gain is
  // passed as the plain 0.5, not as a mixer volume, and the closing Flush commits the changes.
  EXPECT_EQ(rec->Calls(), (std::vector<std::string>{"SetRenderMode" + s + " 0", "SetPosition" + s + " 1 2 3",
                                                    "SetGain" + s + " 0.5", "SetDopplerScale" + s + " 0",
                                                    "SetWavePosition" + s + " 0", "Play" + s + " loop", "Flush"}));
  // A second play at once duplicates the source.
  qSndVoice* flat = qSndPlay(qSndFind("flat"), 1.0f);
  ASSERT_NE(flat, nullptr);
  const std::string f = " " + std::to_string(qsnd::Voice(flat)->source);
  EXPECT_EQ(rec->Calls(), (std::vector<std::string>{"SetRenderMode" + f + " 1", "SetGain" + f + " 1",
                                                    "SetWavePosition" + f + " 0", "Play" + f, "Flush"}));
  // hum is still playing on its own source, so this play needs another one. The check compares the
  // start of the first call, because the rest of its text is not fixed here.
  qSndVoice* again = qSndPlay(hum, 1.0f);
  const std::vector<std::string> calls = rec->Calls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].rfind("DuplicateSource" + s, 0), 0u) << calls[0];
  EXPECT_NE(again, v);
  Matrix3x4 m = Identity();
  m.m[9] = 5;
  EXPECT_EQ(qSnd3DSetListener(&m, nullptr), 1);
  // The front vector is the negated z axis, which is why its zeros print as -0, and the up vector
  // is the y axis. No Flush follows: the new listener waits for the commit in qSndUpdate(0).
  EXPECT_EQ(rec->Calls(), (std::vector<std::string>{"ListenerPosition 5 0 0", "ListenerOrientation -0 -0 -1 0 1 0"}));
  qSndUpdate(1);
  EXPECT_TRUE(rec->Calls().empty());  // no commit from the briefing's thread
  qSndUpdate(0);
  EXPECT_EQ(rec->Calls(), std::vector<std::string>{"Flush"});
  // Pitch 1 selects the top of the sound's frequency range, by default 90000, and the device gets
  // it as a ratio to the file's own rate.
  EXPECT_EQ(qSndVoiceSetPitch(v, 1.0f), 1);
  EXPECT_EQ(rec->Calls(), std::vector<std::string>{"SetPitch" + s + " 4.08163"});  // 90000 / 22050
  qSndStopVoice(v);
  EXPECT_EQ(rec->Calls(), std::vector<std::string>{"Stop" + s});
}

TEST_F(SpatialTest, ThreeDApiBuffersCarryTheRangeAndRolloff) {
  WriteFile("hum.wav", Tone(110));
  Definitions(R"({ SYNTAX 2 SOUND_PATH %DIR% SETS { COMMON { { hum hum.wav RANGE { 5 60 } A3DDIST 0.5 } } } })");
  ASSERT_EQ(Open(1), 1);
  plat::snd3dCurrentRecorder()->Calls();
  ASSERT_EQ(qSndLoadSet("COMMON"), 1);
  // The data is one channel of 16 bits: 22050 frames of 2 bytes make 44100. Range and rolloff are
  // set while the set loads, so they hold before the first play.
  EXPECT_EQ(plat::snd3dCurrentRecorder()->Calls(),
            (std::vector<std::string>{"NewSource 1", "SetWaveData 1 1x16@22050 44100", "Rewind 1",
                                      "SetMinMaxDistance 1 5 60", "SetRolloff 1 0.5"}));
  EXPECT_FLOAT_EQ(qSndFind("hum")->baseFrequency, 22050.0f);
}

TEST_F(SpatialTest, RawSoundsStreamThroughTheLock) {
  Start(0);
  const qSndWaveFormat format{1, 1, 22050, 44100, 2, 16};
  std::vector<u8> silence(4000, 0);
  qSndSound* raw = qSndNewRawSound(&format, silence.data(), u32(silence.size()));
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(raw->flags, u32(QSND_LOOPED | QSND_STREAMING | QSND_LOADED));
  void *a, *b;
  u32 na, nb;
  // The lock wraps round the end of the 4000-byte buffer: 1000 bytes from 3000 to the end, then
  // 1000 from the start. Both parts go back to the unlock.
  ASSERT_EQ(qSndLockBuffer(raw, 3000, 2000, &a, &na, &b, &nb), 1);
  EXPECT_EQ(na, 1000u);
  EXPECT_EQ(nb, 1000u);
  EXPECT_EQ(qSndUnlockBuffer(raw, a, na, b, nb), 1);
  ASSERT_NE(qSndPlay(raw, 1.0f), nullptr);
  plat::ClockAdvance(10);
  EXPECT_EQ(qSndGetPlayPosition(raw), 440u);  // 220.5 frames of 2 bytes, at the frame begun
  qSndFreeRawSound(raw);
}

}  // namespace
}  // namespace sndtest

namespace sndtest {
namespace {

// The 3D mode on OpenAL Soft itself, through its null output driver.
TEST_F(SpatialTest, ThreeDApiPlaysThroughOpenAL) {
  // OpenAL Soft reads this variable when it starts, so it is set before the module opens the
  // device. The next line replaces the recorder chosen by SetUp.
  setenv("ALSOFT_DRIVERS", "null", 1);
  plat::snd3dSelectBackEnd(plat::Snd3DBackEnd::kOpenAL);
  Start(1);
  qSndSound* hum = qSndFind("hum");
  const Vec3 at{10, 0, 0};
  qSndVoice* v = qSndPlay3D(hum, &at, 1.0f, nullptr);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(qSndVoiceIsPlaying(v), 1);
  EXPECT_EQ(qSndVoiceUpdate3D(v, &at, nullptr, 0), 1);
  EXPECT_EQ(qSndVoiceSetPitch(v, 0.3f), 1);
  qSndVoice* again = qSndPlay(hum, 1.0f);  // a duplicate source sharing the buffer
  EXPECT_NE(again, v);
  EXPECT_EQ(qSndVoiceIsPlaying(again), 1);
  qSndUpdate(0);
  EXPECT_EQ(qSndStopVoice(v), 0);
  EXPECT_EQ(qSndVoiceIsPlaying(v), 0);
  // A streaming raw sound queues its halves and is refilled through the lock.
  const qSndWaveFormat format{1, 1, 22050, 44100, 2, 16};
  // 8820 bytes are 4410 frames, a fifth of a second; the lock below covers the first half, 4410
  // bytes.
  std::vector<u8> silence(8820, 0);
  qSndSound* raw = qSndNewRawSound(&format, silence.data(), u32(silence.size()));
  ASSERT_NE(raw, nullptr);
  ASSERT_NE(qSndPlay(raw, 1.0f), nullptr);
  void *a, *b;
  u32 na, nb;
  ASSERT_EQ(qSndLockBuffer(raw, 0, 4410, &a, &na, &b, &nb), 1);
  EXPECT_EQ(qSndUnlockBuffer(raw, a, na, b, nb), 1);
  qSndUpdate(0);
  qSndFreeRawSound(raw);
}

}  // namespace
}  // namespace sndtest
