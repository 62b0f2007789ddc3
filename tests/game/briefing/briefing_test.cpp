// The briefing: its action script driven by cues, the skip, the progress bar and the thread's
// hand-over, on the memory display with a recording sound double. The manual clock puts the
// two threads in lockstep, so each Frame() is exactly one frame of the briefing thread.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "game/briefing.h"
#include "game/cfg.h"
#include "platform/clock/clock.h"
#include "platform/input/input.h"
#include "platform/input/script.h"
#include "platform/fs/fs.h"
#include "qImage/qimage.h"
#include "qReader/qreader.h"
#include "qInput/qinput.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"
#include "tests/support/hud_env.h"
#include "tests/support/qbd_fixtures.h"

namespace {

constexpr uint32_t kScanSpace = 0x39;

// The sound double: the voice exists when `voice` is set; every call is recorded.
struct FakeSound {
  std::mutex lock;
  std::vector<std::string> calls;
  bool voice = true;
  int32 sound = 0, handle = 0;
};
FakeSound g_snd;

void Record(const std::string& call) {
  std::lock_guard<std::mutex> hold(g_snd.lock);
  g_snd.calls.push_back(call);
}

const BriefingSoundOps kFakeOps = {
    [](const char* set) { Record(std::string("load ") + set); return int32(1); },
    [](const char* set) { Record(std::string("unload ") + set); return int32(1); },
    [](const char* name) -> qSndSound* {
      if (!g_snd.voice || std::strncmp(name, "snd_briefing_c", 14) != 0) return nullptr;
      return reinterpret_cast<qSndSound*>(&g_snd.sound);
    },
    [](qSndSound*, void (*)(int32, qSndSound*)) { Record("cue callback"); },
    [](qSndSound*, int32 cue, float, int32 last) -> qSndVoice* {
      Record("play from " + std::to_string(cue) + " to " + std::to_string(last));
      return reinterpret_cast<qSndVoice*>(&g_snd.handle);
    },
    [](qSndSound*, float) -> qSndVoice* { return nullptr; },
    [](qSndVoice*) { Record("stop"); return int32(0); },
    [](int32) {},
};

int32 g_objectiveCount = 3;
qImgImage* g_picture = nullptr;  // every objective's picture
const BriefingObjectiveReader kReader = {
    [] { return g_objectiveCount; },
    [](int32 i, const char** title, const char** text, qImgImage** picture) {
      static const char* const kTitles[] = {"Take the bridge", "Hold the mill", "Burn the depot", "T4", "T5",
                                            "T6", "T7", "T8", "T9", "T10"};
      *title = kTitles[i];
      *text = "Objective text";
      *picture = g_picture;
      return int32(1);
    },
};

class Briefing : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ClockUseManual(0);
    std::string error;
    ASSERT_TRUE(env_.Open(ktest::HudEnvOptions{}, &error)) << error;
    qVidUnlock();  // the briefing locks for each frame
    ASSERT_EQ(qInInit(nullptr, nullptr), 0);
    BriefingSetSoundOps(&kFakeOps);
    BriefingSetObjectiveReader(&kReader);
    BriefingSetPump(plat::InPollBegin);  // the scripted keys' polls
    CfgSetNetwork(0);
    g_objectiveCount = 3;
    g_snd.voice = true;
    Calls().clear();
  }
  void TearDown() override {
    BriefingEnd(0);
    BriefingSetSoundOps(nullptr);
    BriefingSetObjectiveReader(nullptr);
    BriefingSetThreadStarter(nullptr);
    BriefingSetPump(nullptr);
    CfgSetNetwork(0);
    qInShutdown();
    qVidLock();
    env_.Close();
    plat::ClockUseReal();
  }

  static std::vector<std::string>& Calls() { return g_snd.calls; }
  static CBriefingScreen& S() { return *BriefingSync.screen; }
  // One frame of the briefing thread.
  static void Frame(int32 n = 1) {
    for (int32 i = 0; i < n; ++i) BriefingSetProgress(NAN);
  }
  void Key() {
    script_.Key(0, kScanSpace, true);
    script_.Key(0, kScanSpace, false);
  }
  static bool Shown(const CGuiWidget& w) { return w.IsShown(); }

  ktest::HudEnv env_;
  plat::InputScript script_;
};

TEST_F(Briefing, CuesOpenAndCloseEachObjectiveInTurn) {
  BriefingStart(1);
  BriefingSetupScript(0);
  ASSERT_EQ(S().actions.size(), 37u);
  Frame();  // the voice starts from cue 0
  EXPECT_EQ(Calls(), (std::vector<std::string>{"load BRIEFING1", "cue callback", "play from 0 to 999"}));
  Frame(5);
  EXPECT_FALSE(Shown(S().missionName)) << "waits for cue 0";
  for (int32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    BriefingCueCallback(2 * i, nullptr);
    Frame(10);  // wait, heading, title, picture (3 frames), locator, text, and the next wait
    EXPECT_TRUE(Shown(S().missionName));
    EXPECT_STREQ(S().missionName.text, ("Objective " + std::to_string(i + 1)).c_str());
    EXPECT_TRUE(Shown(S().objectiveSummary));
    EXPECT_TRUE(Shown(S().objectiveDesc));
    EXPECT_EQ(S().objectivePicture.staticAmount, 0.0f);
    EXPECT_TRUE(Shown(S().locators[i]));
    BriefingCueCallback(2 * i + 1, nullptr);
    Frame(7);  // wait, locator, heading, title, static (2 frames), text
    EXPECT_FALSE(Shown(S().locators[i]));
    EXPECT_FALSE(Shown(S().missionName));
    EXPECT_FALSE(Shown(S().objectiveDesc));
    EXPECT_EQ(S().objectivePicture.staticAmount, 1.0f);
  }
  EXPECT_EQ(BriefingSync.scriptRunning.load(), 1);
  Frame();
  EXPECT_EQ(BriefingSync.scriptRunning.load(), 0) << "the list is exhausted";
  BriefingEnd(1);  // returns at once: the script has ended
  EXPECT_EQ(BriefingSync.screen, nullptr);
  EXPECT_EQ(Calls().back(), "unload BRIEFING1");
}

TEST_F(Briefing, ALaterStartCatchesUpAndLocatorsStopAtTheSixth) {
  g_objectiveCount = 8;
  BriefingStart(2);
  BriefingSetupScript(2);
  // Objectives 3 to 6 with locators, 7 and 8 without.
  EXPECT_EQ(S().actions.size(), 1u + 4 * 12 + 2 * 10);
  Frame();
  EXPECT_EQ(Calls().back(), "play from 4 to 999");
  BriefingCueCallback(4, nullptr);  // the sound reports every earlier cue; the last counts
  Frame(10);
  EXPECT_STREQ(S().missionName.text, "Objective 3");
  EXPECT_TRUE(Shown(S().locators[2]));
  BriefingCueCallback(13, nullptr);
  Frame(200);
  EXPECT_EQ(BriefingSync.scriptRunning.load(), 1) << "waits for cue 14";
  for (const CBriefingLocator& l : S().locators) EXPECT_FALSE(Shown(l));
  BriefingCueCallback(15, nullptr);
  Frame(20);
  EXPECT_EQ(BriefingSync.scriptRunning.load(), 0);
}

TEST_F(Briefing, AKeyHaltsTheVoiceAndKeepsTheLocator) {
  BriefingStart(1);
  BriefingSetupScript(0);
  Frame();
  BriefingCueCallback(0, nullptr);
  Frame(10);
  ASSERT_TRUE(Shown(S().locators[0]));
  Key();
  Frame();
  EXPECT_EQ(Calls().back(), "stop");
  EXPECT_FALSE(Shown(S().missionName));
  EXPECT_FALSE(Shown(S().objectiveSummary));
  EXPECT_FALSE(Shown(S().objectiveDesc));
  EXPECT_EQ(S().objectivePicture.staticAmount, 1.0f);
  EXPECT_TRUE(Shown(S().haltedText));
  EXPECT_STREQ(S().haltedText.text, "TRANSMISSION HALTED");
  EXPECT_TRUE(Shown(S().locators[0]));
  EXPECT_EQ(BriefingSync.scriptSet.load(), 0);
  BriefingEnd(1);  // no script left to wait for
}

TEST_F(Briefing, AKeyBeforeTheScriptHaltsButTheScriptStillRuns) {
  g_snd.voice = false;  // a missing voice: every cue passes
  BriefingStart(1);
  Key();
  Frame();
  EXPECT_STREQ(S().haltedText.text, "TRANSMISSION HALTED");
  BriefingSetupScript(0);
  Frame(46);  // 37 actions, two more frames for each picture and one for each static
  EXPECT_EQ(BriefingSync.cueCounter.load(), BRIEFING_NO_CUE);
  EXPECT_EQ(S().currentAction, S().actions.size()) << "ran through";
  Frame();
  EXPECT_EQ(BriefingSync.scriptRunning.load(), 0);
}

TEST_F(Briefing, EndWaitsForAKeyWhenACueNeverComes) {
  BriefingStart(1);
  BriefingSetupScript(0);
  Frame(3);
  const uint32_t before = plat::ClockMilliseconds();
  script_.Key(30, kScanSpace, true);  // pressed at the 30th poll of the input layer
  BriefingEnd(1);
  EXPECT_EQ(BriefingSync.screen, nullptr);
  // Each poll of the wait let the thread draw a frame, whose key poll moved the clock 100 ms.
  EXPECT_GE(plat::ClockMilliseconds() - before, 2500u);
}

// A mission that fails to load frees its objectives' pictures while the briefing still shows
// one: the briefing lets go of them first and draws on without a picture.
TEST_F(Briefing, PicturesFreedDuringTheBriefingAreNoLongerDrawn) {
  g_picture = qImgNew();
  g_picture->width = g_picture->height = 8;
  g_picture->pixelCount = 64;
  g_picture->pitch = 8;
  g_picture->flags = QIMG_FLAG_16BIT | QIMG_FLAG_OWNS_PIXELS;
  g_picture->pixels = std::calloc(64, sizeof(u16));
  BriefingStart(1);
  BriefingSetupScript(0);
  Frame();
  BriefingCueCallback(0, nullptr);
  Frame(5);  // the picture is up
  ASSERT_EQ(S().objectivePicture.image, g_picture);
  BriefingForgetPictures();
  g_picture = qImgRelease(g_picture);
  EXPECT_EQ(S().objectivePicture.image, nullptr);
  BriefingCueCallback(3, nullptr);
  Frame(20);  // objective 2 shows its picture action, now without one
  EXPECT_STREQ(S().missionName.text, "Objective 2");
  EXPECT_EQ(S().objectivePicture.image, nullptr);
  BriefingEnd(0);
  BriefingForgetPictures();  // no briefing: nothing to forget
}

TEST_F(Briefing, EndWithoutWaitStopsTheThreadAtOnce) {
  BriefingStart(1);
  BriefingSetupScript(0);
  Frame();
  BriefingEnd(0);
  EXPECT_EQ(BriefingSync.screen, nullptr);
  EXPECT_EQ(BriefingSync.threadDone.load(), 1);
  EXPECT_EQ(Calls().back(), "unload BRIEFING1");
}

TEST_F(Briefing, ANetworkGameShowsOnlyTheBar) {
  CfgSetNetwork(1);
  BriefingStart(1);
  BriefingSetupScript(0);
  EXPECT_TRUE(S().actions.empty());
  Key();
  Frame(3);
  EXPECT_STREQ(S().haltedText.text, "") << "no key skips";
  BriefingEnd(1);  // no script: no wait
  EXPECT_EQ(Calls(), (std::vector<std::string>{"load BRIEFING1", "unload BRIEFING1"}));
}

TEST_F(Briefing, TheProgressGoesToTheBarThroughTheThread) {
  BriefingStart(1);
  qImgImage* fill = qImgNew();  // SetFraction needs a fill image
  fill->width = 100;
  S().progressBar.fillImage = fill;
  for (float f : {0.25f, 0.5f, 2.0f}) {
    BriefingSetProgress(f);
    EXPECT_EQ(S().progressBar.fraction, std::min(f, 1.0f));
  }
  Frame();
  EXPECT_EQ(S().progressBar.fraction, 1.0f) << "a frame without a checkpoint keeps it";
  S().progressBar.fillImage = nullptr;
  qImgRelease(fill);
}

TEST_F(Briefing, WithoutTheDefinitionTheDefaultsStay) {
  BriefingStart(3);
  EXPECT_EQ(S().missionName.x, 0);
  EXPECT_EQ(S().locators[0].x, 100);
  EXPECT_EQ(S().locators[0].y, 110);
  EXPECT_EQ(S().locators[0].radius, 30);
  EXPECT_FALSE(Shown(S().locators[0]));
}

TEST_F(Briefing, TheShippedPanelBindsEveryWidget) {
  std::string text;
  ASSERT_TRUE(plat::ReadWholeFile((ktest::SourceDir() / "data" / "common" / "qrdr" / "briefing.qrd.txt").string(), &text));
  const std::string archive = (env_.dir().path() / "briefing.qbd").string();
  ASSERT_TRUE(ktest::WriteArchive(archive, {{"briefing.qrd", ktest::QrdFromText(text)}}));
  ASSERT_EQ(qRdrOpenArchive(archive.c_str(), 0), 1);
  for (int32 mission : {1, 2}) {
    SCOPED_TRACE(mission);
    BriefingStart(mission);
    EXPECT_EQ(S().missionName.x, 100);
    EXPECT_EQ(S().objectiveDesc.y, 300);
    EXPECT_EQ(S().haltedText.x, 320);
    EXPECT_GT(S().locators[5].x, 500);
    EXPECT_FALSE(Shown(S().locators[5]));
    BriefingEnd(0);
  }
}

TEST_F(Briefing, AThreadThatCannotStartDoesNotHangTheLoad) {
  BriefingSetThreadStarter([](void (*)()) -> std::thread {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  });
  testing::internal::CaptureStderr();
  BriefingStart(1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Failed to create Briefing thread ("), std::string::npos) << err;
  BriefingSetupScript(0);
  BriefingSetProgress(0.5f);
  BriefingEnd(1);  // a script nobody runs: no wait for it
  EXPECT_EQ(BriefingSync.screen, nullptr);
  EXPECT_EQ(Calls().back(), "unload BRIEFING1") << "unloaded in the thread's place";
}

TEST(BriefingLocator, ClosesFrom30To3AndStays) {
  CBriefingLocator l;
  l.Update(0.1f);
  EXPECT_EQ(l.radius, 30) << "hidden: nothing";
  l.Show(true);
  const struct {
    float dt;
    int32 radius;
  } steps[] = {{0.01f, 29}, {0.1f, 27}, {0.5f, 17}, {NAN, 16}, {5.0f, 3}, {0.1f, 3}};
  for (const auto& s : steps) {
    l.Update(s.dt);
    EXPECT_EQ(l.radius, s.radius) << s.dt;
    EXPECT_EQ(l.radiusSquared, s.radius * s.radius);
  }
  EXPECT_EQ(l.backgroundRect.left, l.x - 3);
  EXPECT_EQ(l.backgroundRect.bottom, l.y + 4);
}

TEST(BriefingActions, PictureAndStaticStepInHalves) {
  CBriefingPicture picture;
  CBriefingShowPicture show(nullptr, &picture);
  EXPECT_FALSE(picture.IsShown());
  std::vector<float> seen;
  int32 done = 0;
  while (!done) {
    done = show.Run(0.1f);
    seen.push_back(picture.staticAmount);
  }
  EXPECT_EQ(seen, (std::vector<float>{1.0f, 0.5f, 0.0f}));
  CBriefingStaticIn in(&picture);
  EXPECT_EQ(in.Run(0.1f), 0);
  EXPECT_EQ(in.Run(0.1f), 1);
  EXPECT_EQ(picture.staticAmount, 1.0f);
  EXPECT_TRUE(picture.IsShown());
}

TEST(BriefingActions, ALongTextIsCutAndTerminated) {
  CGuiText widget;
  const std::string longText(300, 'x');
  CBriefingShowText show(longText.c_str(), &widget);
  EXPECT_EQ(std::strlen(show.text), 255u);
  EXPECT_FALSE(widget.IsShown());
  const std::string format = "%s%n%d";
  CBriefingShowText plain(format.c_str(), &widget);
  EXPECT_EQ(plain.Run(0.0f), 1);
  EXPECT_STREQ(widget.text, "%s%n%d") << "plain text, not a format";
  EXPECT_TRUE(widget.IsShown());
}

}  // namespace
