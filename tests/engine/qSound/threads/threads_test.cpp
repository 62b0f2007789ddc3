// The briefing's two threads: one loads and unloads a set while the other plays, stops and
// updates sounds of another set (and of the set being loaded, which it finds or not).
#include <atomic>
#include <thread>

#include "tests/engine/qSound/sound_fixture.h"

namespace sndtest {
namespace {

TEST_F(SoundTest, OneThreadLoadsWhileAnotherPlays) {
  WriteFile("a.wav", Tone(220, 2000));
  WriteFile("b.wav", Tone(330, 2000));
  Definitions(R"({ SYNTAX 2 SOUND_PATH %DIR% SETS {
      MISSION { { m1 a.wav } { m2 b.wav LOOPED } { m3 a.wav "3D" } }
      BRIEFING { { talk b.wav } { loop a.wav LOOPED } } } })");
  ASSERT_EQ(Open(), 1);
  ASSERT_EQ(qSndLoadSet("BRIEFING"), 1);
  std::atomic<bool> done{false};
  std::thread briefing([&done] {
    qSndSound* talk = qSndFind("talk");
    const Vec3 at{5, 0, 5};
    for (int i = 0; i < 2000 && !done.load(); ++i) {
      qSndVoice* v = qSndPlay(talk, 0.5f);
      qSndVoiceSetVolume(v, 0.25f);
      if (qSndSound* m = qSndFind("m3")) qSndStopVoice(qSndPlay3D(m, &at, 1.0f, nullptr));
      qSndUpdate(1);
      qSndStopVoice(v);
    }
  });
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(qSndLoadSet("MISSION"), 1);
    qSndPlay(qSndFind("m2"), 1.0f);
    EXPECT_EQ(qSndUnloadSet("MISSION"), 1);
  }
  done = true;
  briefing.join();
  EXPECT_NE(qSndFind("talk"), nullptr);
}

}  // namespace
}  // namespace sndtest
