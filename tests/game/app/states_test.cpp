// The top-level states through the engine's main loop: a scene script played as a mission
// (intro and movie passed on, the play state's start hold, black then fading in, with the
// sound muted), a saved game read after the scene loads, the holds of a loaded game and a
// network client, escape ignored during the hold, the intro's movie skipped by a key, the
// campaign end once, the quit that plays the mission-over movie without unloading, the frame on
// the three render paths, the music track, and the span buffer after every mode set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "game/KorvelFrame.h"
#include "game/korvel_aids.h"
#include "platform/input/script.h"
#include "qRender/qrender.h"
#include "qRender/qrndr_raster.h"
#include "qSound/qsound.h"
#include "qVideo/qvideo.h"
#include "tests/game/app/app_fixture.h"
#include "tests/support/net_peer.h"

namespace {

constexpr char kDemo[] = "..\\data\\scenes\\demo.vs";

int32 g_presents = 0;
void CountPresent(void*) { ++g_presents; }

class States : public ktest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    qVidSetPresentObserver(CountPresent, nullptr);
    g_presents = 0;
  }
  void TearDown() override {
    qVidSetPresentObserver(nullptr, nullptr);
    campaignComplete = 0;
    AppTest::TearDown();
  }
  // Distinct colours of the last picture shown (of a quarter of it: 0 all, 4 the bottom right).
  static size_t Colours(int quarter = 0) {
    const auto* display = dynamic_cast<plat::VidMemoryDisplay*>(qVidState.dd);
    if (display == nullptr) return 0;
    const plat::VidFrame& f = display->lastFrame();
    std::set<uint16_t> seen;
    const int32 x0 = quarter == 4 ? f.width / 2 : 0, y0 = quarter == 4 ? f.height / 2 : 0;
    for (int32 y = y0; y < f.height; ++y) {
      for (int32 x = x0; x < f.width; ++x) seen.insert(f.pixels[size_t(y) * f.width + x]);
    }
    return seen.size();
  }
  static bool Black() { return Colours() == 1 && dynamic_cast<plat::VidMemoryDisplay*>(qVidState.dd)->lastFrame().pixels[0] == 0; }
};

TEST_F(States, AScriptPlaysThroughThePlayStateAndFadesIn) {
  CQKorvelApp& app = Started();
  StartMission(&app, 0, kDemo, 1, 1);
  // Intro (skipped), mission movie (no movie "m0"), play: five passes, then the hold's frames.
  bool black = false;
  float hold = 0;
  int32 muted = 0;
  size_t fading = 0;
  Passes(5, 0, [&] {
    EXPECT_EQ(app.GetCurrentState(), &app.play);
    EXPECT_EQ(app.intro.movie.head, nullptr);
    hold = app.startHoldTime;
    muted = CfgGetMuteSound();
  });
  Passes(1, 0, [&] { black = Black(); });
  Passes(5, 100, [&] { fading = Colours(); });
  Passes(8, 100);
  size_t played = 0;
  float after = 1;
  Passes(2, 20, [&] {
    played = Colours();
    after = app.startHoldTime;
    muted += CfgGetMuteSound() * 10;
  });
  events_->Quit();
  EXPECT_EQ(RunLoop(app), 0);
  EXPECT_FLOAT_EQ(hold, 1.0f);
  EXPECT_EQ(muted, 1);  // during the hold only
  EXPECT_TRUE(black);   // a whole second of hold: the first picture is all black
  EXPECT_GT(fading, 20u);
  EXPECT_LE(after, 0.0f);
  EXPECT_GT(played, fading);
  EXPECT_TRUE(CMission::IsLoaded());
}

int32 g_loadedWhenRead = -1;
int SaveNothing(CQSaveContext* c, void*) { return qSaveWriteChunk(c, "Word", "1234", 4); }
int ReadWhenLoaded(CQSaveContext*, const char*, void*, int, void*) {
  g_loadedWhenRead = CMission::IsLoaded();
  return 1;
}

TEST_F(States, AGameIsReadAfterTheSceneAndHoldsLonger) {
  struct Row {
    const char* name;
    bool loadGame, network;
    float hold;
  };
  const Row rows[] = {{"new", false, false, 1.0f}, {"loaded", true, false, 6.0f}, {"client", false, true, 6.0f}};
  for (const Row& row : rows) {
    CQKorvelApp& app = Started();
    ASSERT_EQ(qSaveRegisterHandler("Probe", SaveNothing, ReadWhenLoaded, 5, nullptr), 1);
    const std::string file = (dir_.path() / "probe.sav").string();
    g_loadedWhenRead = -1;
    if (row.loadGame) {
      ASSERT_EQ(qSaveWrite(file.c_str()), 1);
      app.play.loadFile = strdup(file.c_str());
    }
    // A client of a session a scripted peer hosts, its slot given before the mission starts.
    plat::LoopbackHub hub;
    NetPeer host(hub);
    if (row.network) {
      ASSERT_TRUE(host.Host("host", 4));
      ASSERT_NE(NetGameJoin(hub, "client"), 0);
      host.SendSlots({{host.Id(), 1}, {qNetGetPlayerId(), 2}});
      CfgSetNetwork(1);
    }
    StartMission(&app, 0, kDemo, 1, 1);
    float hold = 0;
    Passes(5, 0, [&] { hold = app.startHoldTime; });
    events_->Quit();
    EXPECT_EQ(RunLoop(app), 0) << row.name;
    EXPECT_FLOAT_EQ(hold, row.hold) << row.name;
    EXPECT_EQ(g_loadedWhenRead, row.loadGame ? 1 : -1) << row.name;
    EXPECT_EQ(app.play.loadFile, nullptr);
    if (row.network) NetGameStop();
    events_ = std::make_unique<plat::EventScript>();
    // Every run quit inside its hold: the next start finds the sound as the player left it.
    Started();
    EXPECT_EQ(CfgGetMuteSound(), 0) << row.name;
  }
}

TEST_F(States, AKeySkipsTheIntroToTheLauncher) {
  plat::InputScript keys;
  CQKorvelApp& app = Started();
  StartGame(&app);
  bool playing = false;
  Passes(2, 10, [&] { playing = app.intro.movie.head != nullptr && app.GetCurrentState() == &app.intro; });
  // The poll under way takes it at once, as a key pressed between two polls.
  events_->Do([&] { keys.Key(keys.polls(), 0x39, true); });
  Passes(6, 10);
  CQGameState* after = nullptr;
  events_->Do([&] { after = app.GetCurrentState(); });
  events_->Quit();
  EXPECT_EQ(RunLoop(app), 0);
  EXPECT_TRUE(playing);
  EXPECT_STREQ(KorvelStateName(after), "mainmenu");  // the launcher's title menu
}

// Escape is not looked at while the start holds the picture; after the hold it opens the in-game
// menu over play at once.
TEST_F(States, EscapeWaitsForTheHoldToEnd) {
  plat::InputScript keys;
  CQKorvelApp& app = Started();
  StartMission(&app, 0, kDemo, 1, 1);
  Passes(5, 0);
  CQGameState* inHold = nullptr;
  const auto escape = [&](CQGameState** top) {
    events_->Do([&] { keys.Key(keys.polls(), 0x01, true); });
    Passes(2, 10);
    events_->Do([&] { keys.Key(keys.polls(), 0x01, false); });
    Passes(3, 10, [&app, top] { *top = app.GetCurrentState(); });
  };
  float hold = 0;
  escape(&inHold);
  events_->Do([&] { hold = app.startHoldTime; });
  Passes(12, 100);
  CQGameState* after = nullptr;
  escape(&after);
  events_->Quit();
  EXPECT_EQ(RunLoop(app), 0);
  EXPECT_GT(hold, 0.0f);
  EXPECT_EQ(inHold, &app.play);
  EXPECT_NE(after, &app.play);
  EXPECT_NE(after, nullptr);
}

TEST_F(States, TheCampaignEndRunsOnce) {
  CQKorvelApp& app = Started();
  StartMission(&app, 0, kDemo, 1, 1);
  Passes(5, 0);
  Passes(12, 100);
  int32 first = 0, second = 0;
  BOOL stepped = FALSE;
  events_->Do([&] {
    campaignComplete = 1;
    g_presents = 0;
  });
  // The prize movie pumps the events as it plays: these polls are its own.
  events_->Idle(20000).Do([&] {
    first = g_presents;
    g_presents = 0;
  });
  std::string top;
  Passes(3, 10, [&] {
    second = g_presents;
    top = KorvelStateName(app.GetCurrentState());
    stepped = app.play.FrameStep(TRUE);
  });
  events_->Quit();
  EXPECT_EQ(RunLoop(app), 0);
  EXPECT_GT(first, 10);  // the prize movie and the blur
  EXPECT_LE(second, 3);   // then the credits over the title menu, a picture a pass, and no second prize movie
  EXPECT_EQ(top, "credits");
  EXPECT_TRUE(stepped);  // the frame step stops after the scene's update
}

TEST_F(States, QuittingPlaysTheMissionOverMovieAndKeepsTheMission) {
  CQKorvelApp& app = Started();
  StartMission(&app, 0, kDemo, 1, 1);
  Passes(6, 10, [&] {
    app.quitting = 1;
    g_presents = 0;
    app.ChangeState(&app.quit, 0);
  });
  // The quit state's first update ends the loop: what ran since the change is the play state's
  // exit and the quit state's start.
  EXPECT_EQ(RunLoop(app), 0);
  EXPECT_GT(g_presents, 5);                // the mission-over movie's pictures
  EXPECT_EQ(CMission::IsLoaded(), 1);      // no unload on the way out
  EXPECT_EQ(app.EngineStarted(), 0);
}

struct PathCase {
  const char* name;
  int32 renderer, mode;
};

class FramePaths : public States, public ::testing::WithParamInterface<PathCase> {};

TEST_P(FramePaths, TheSceneIsDrawnOverTheWholeScreen) {
  const PathCase& c = GetParam();
  const auto play = [&] {
    CQKorvelApp& app = Started(c.renderer, c.mode);
    StartMission(&app, 0, kDemo, 1, 1);
    Passes(5, 0);
    Passes(14, 100);
    size_t all = 0, corner = 0;
    int32 replicate = -1;
    Passes(1, 20, [&] {
      all = Colours();
      corner = Colours(4);
      replicate = CfgGetReplicate();
    });
    events_->Quit();
    EXPECT_EQ(RunLoop(app), 0);
    EXPECT_EQ(replicate, c.mode == 3 ? 1 : 0);
    EXPECT_GT(all, 100u) << c.name;
    EXPECT_GT(corner, 50u) << c.name;
  };
  if (c.renderer == 0) {
    play();
    return;
  }
  // The GL driver keeps allocations to the end of the process: the 3D device plays in a child
  // that ends with _Exit, its status telling whether every check held.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        play();
        std::_Exit(HasFailure() ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Paths, FramePaths,
                         ::testing::Values(PathCase{"Software", 0, 5}, PathCase{"PixelDoubled", 0, 3},
                                           PathCase{"Device", 1, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MusicTrack, ByMissionAmongTheTracksAfterTheSecond) {
  struct Row {
    int32 mission, tracks, track;
  };
  for (const Row& r : {Row{0, 5, 2}, Row{1, 5, 3}, Row{3, 5, 2}, Row{4, 5, 3}, Row{1, 3, 2}, Row{6, 2, 0}, Row{1, 0, 0}}) {
    EXPECT_EQ(KorvelMissionTrack(r.mission, r.tracks), r.track) << r.mission << " of " << r.tracks;
  }
}

TEST_F(States, EveryModeSetSizesTheSpanBufferAndTheTarget) {
  CQKorvelApp& app = Started();
  StartMission(&app, 0, kDemo, 1, 1);
  struct Mode {
    int32 mode, height, width;
  };
  std::vector<Mode> seen;
  events_->Idle(2).Do([&] {
    for (int32 m = QVID_320x200x16; m <= QVID_1024x768x16; ++m) {
      CfgSetVMode(m);
      ASSERT_EQ(qVidSwitchMode(m), 0) << m;
      ASSERT_EQ(GameAfterModeSet(), 0);
      seen.push_back({m, qRndrSpanBuffer.rows, qRndrTarget.width});
    }
  });
  events_->Quit();
  EXPECT_EQ(RunLoop(app), 0);
  const Mode want[] = {{2, 400, 640}, {3, 480, 640}, {4, 400, 640}, {5, 480, 640}, {6, 600, 800}, {7, 768, 1024}};
  ASSERT_EQ(seen.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(seen[i].height, want[i].height) << want[i].mode;
    EXPECT_EQ(seen[i].width, want[i].width) << want[i].mode;
  }
}

}  // namespace
