// The briefing during a real load of the demo's first mission, in-process through the play
// state: the briefing thread draws the screen and updates the sound while the main thread loads
// the scene, its sounds and textures. The voice's own cue points (the sound module's callback)
// open objective 1 with the mission's title and picture and close it; a key then halts the
// briefing, and play begins. Under ThreadSanitizer the two threads must not race.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "game/briefing.h"
#include "platform/input/input.h"
#include "platform/input/script.h"
#include "qVideo/qvideo.h"
#include "tests/game/app/app_fixture.h"

namespace {

constexpr uint32_t kScanSpace = 0x39;

// What the briefing thread showed, taken at each of its presents under the briefing lock.
struct Seen {
  std::mutex lock;
  std::vector<std::string> headings;  // each heading as it first shows
  std::string title;                  // objective 1's title
  bool picture = false;
  int32 presents = 0;
};
Seen g_seen;

void OnPresent(void*) {
  CBriefingScreen* screen = BriefingSync.screen;
  if (screen == nullptr) return;
  std::lock_guard<std::mutex> script(BriefingLock());
  std::lock_guard<std::mutex> hold(g_seen.lock);
  ++g_seen.presents;
  if (screen->missionName.IsShown()) {
    const std::string heading = screen->missionName.text;
    if (g_seen.headings.empty() || g_seen.headings.back() != heading) g_seen.headings.push_back(heading);
    if (g_seen.headings.size() == 1 && screen->objectiveSummary.IsShown()) g_seen.title = screen->objectiveSummary.text;
  }
  g_seen.picture = g_seen.picture || screen->objectivePicture.image != nullptr;
}

// The main thread's pump at the load's checkpoints and in the end's polls: the scripted keys'
// polls, and a key once objective 1 has closed (the voice's cue 1), or after a minute of
// briefing when no cue comes.
plat::InputScript* g_keys = nullptr;
int32 g_polls = 0;
bool g_pressed = false;
int32 g_cueAtKey = -1;
void Pump() {
  if (!g_pressed && (BriefingSync.cueCounter.load() >= 1 || ++g_polls > 600)) {
    g_pressed = true;
    g_cueAtKey = BriefingSync.cueCounter.load();
    g_keys->Key(0, kScanSpace, true);
    g_keys->Key(0, kScanSpace, false);
  }
  plat::InPollBegin();
}

class BriefingLoad : public ktest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    g_keys = &keys_;
    g_polls = 0;
    g_pressed = false;
    g_cueAtKey = -1;
    qVidSetPresentObserver(OnPresent, nullptr);
    BriefingSetPump(Pump);
  }
  void TearDown() override {
    BriefingSetPump(nullptr);
    qVidSetPresentObserver(nullptr, nullptr);
    g_keys = nullptr;
    AppTest::TearDown();
  }
  plat::InputScript keys_;
};

TEST_F(BriefingLoad, TheVoiceLeadsThroughObjectiveOneUntilAKeyHaltsIt) {
  CQKorvelApp& app = Started();
  StartMission(&app, 1, nullptr, 1, 1);
  bool loaded = false;
  Until("play", [&] { loaded = CMission::IsLoaded() != 0; });
  EXPECT_EQ(RunLoop(app), 0);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(g_cueAtKey, 1) << "the voice's own cue 1 came (999: no voice; -1: none)";
  std::lock_guard<std::mutex> hold(g_seen.lock);
  EXPECT_GT(g_seen.presents, 10);
  ASSERT_FALSE(g_seen.headings.empty());
  EXPECT_EQ(g_seen.headings.front(), "Objective 1");
  EXPECT_EQ(g_seen.title, "Stop the scout");
  EXPECT_TRUE(g_seen.picture);
  EXPECT_EQ(g_seen.headings.size(), 1u) << "halted before objective 2";
}

}  // namespace
