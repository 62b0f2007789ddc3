// The main menu, the quit confirmation and the new-game screen as states over the demo scene
// played as a mission: which variant and which buttons each case gets, START, quitting from the
// menu, a resolution the options chose, and the stored name in the new-game screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cheat_codes.h"
#include "game/hud.h"
#include "game/korvel_aids.h"
#include "game/menu_states.h"
#include "game/vehicle.h"
#include "gui/gui_input.h"
#include "platform/clock/clock.h"
#include "qSound/qsound.h"
#include "qVideo/qvideo.h"
#include "tests/game/app/app_fixture.h"

namespace {


std::vector<uint32_t> g_sleeps;
void NoteSleep(uint32_t ms) { g_sleeps.push_back(ms); }

MenuPlayerState g_player{1, 0, 0};
MenuPlayerState Player() { return g_player; }

class MenuStates : public ktest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    g_player = {1, 0, 0};
    MenuSetPlayerProbe(Player);
    g_sleeps.clear();
  }
  void TearDown() override {
    plat::SleepSetObserver(nullptr);
    MenuSetPlayerProbe(nullptr);
    VehicleSetPlayer(nullptr);
    AppTest::TearDown();
  }
  static CMenuPanel* Panel() {
    auto* menu = dynamic_cast<CQMenuState*>(KorvelApp()->GetCurrentState());
    return menu != nullptr ? menu->panel.get() : nullptr;
  }
  // Clicks a member of the panel on top, as the pointer would.
  static void Click(const char* name) {
    CMenuPanel* p = Panel();
    ASSERT_NE(p, nullptr) << name;
    CGuiWidget* w = p->Find(name);
    ASSERT_NE(w, nullptr) << name;
    w->OnClick();
  }
};

TEST_F(MenuStates, EachCaseGetsItsVariantAndItsButtons) {
  struct Row {
    const char* name;
    int32 variant, network;
    MenuPlayerState player;
    const char* buttons;  // the members bound, in this order of names
    int32 save, load;     // enabled; -1 where the variant has no such button
  };
  const Row rows[] = {
      {"title", 0, 0, {0, 0, 0}, "NEWGAME LOADGAME OPTIONS CONTROLS CREDITS QUIT", -1, 1},
      {"title, sinking", 0, 0, {1, 1, 0}, "NEWGAME LOADGAME OPTIONS CONTROLS CREDITS QUIT", -1, 0},
      {"in game", 1, 0, {1, 0, 0}, "NEWGAME SAVEGAME LOADGAME OPTIONS CONTROLS CREDITS BACK QUIT", 1, 1},
      {"in game, sinking", 1, 0, {1, 1, 0}, "NEWGAME SAVEGAME LOADGAME OPTIONS CONTROLS CREDITS BACK QUIT", 0, 0},
      {"in game, no vehicle", 1, 0, {0, 0, 0}, "NEWGAME SAVEGAME LOADGAME OPTIONS CONTROLS CREDITS BACK QUIT", 0, 1},
      {"destroyed", 1, 0, {1, 0, 1}, "NEWGAME LOADGAME QUIT", -1, 1},
      {"network", 1, 1, {1, 0, 0}, "OPTIONS CONTROLS CREDITS BACK QUIT", -1, -1},
  };
  const char* const all[] = {"NEWGAME", "SAVEGAME", "LOADGAME", "OPTIONS", "CONTROLS", "CREDITS", "BACK", "QUIT"};
  struct Seen {
    std::string top, buttons;
    int32 save = -1, load = -1;
  };
  std::vector<Seen> seen(std::size(rows));
  CQKorvelApp& app = Playing();
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    events_->Do([&app, &r] {
      g_player = r.player;
      CfgSetNetwork(r.network);
      PushMainMenuState(r.variant);
    });
    Passes(1, 10, [&app, &seen, &all, i] {
      Seen& s = seen[i];
      s.top = Top();
      if (CMenuPanel* p = Panel()) {
        for (const char* name : all) {
          if (p->Find(name) == nullptr) continue;
          s.buttons += s.buttons.empty() ? name : std::string(" ") + name;
        }
        if (auto* b = dynamic_cast<CGuiButton*>(p->Find("SAVEGAME"))) s.save = b->enabled;
        if (auto* b = dynamic_cast<CGuiButton*>(p->Find("LOADGAME"))) s.load = b->enabled;
      }
      CfgSetNetwork(0);
      app.PopState(0);
    });
    Passes(1, 10);
  }
  events_->Quit();
  EXPECT_EQ(RunLoop(app), 0);
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(seen[i].top, "mainmenu") << rows[i].name;
    EXPECT_EQ(seen[i].buttons, rows[i].buttons) << rows[i].name;
    EXPECT_EQ(seen[i].save, rows[i].save) << rows[i].name;
    EXPECT_EQ(seen[i].load, rows[i].load) << rows[i].name;
  }
}

TEST_F(MenuStates, StartStoresTheNameAndIntensityAndGoesToMissionOne) {
  CQKorvelApp& app = Playing();
  // The unlimited canisters of a cheat code end with the game they were typed in.
  CVehicle player;
  player.state->canisters = CHEAT_UNLIMITED_CANISTERS;
  VehicleSetPlayer(&player);
  std::string opened;
  std::string top;
  int32 mission = -1;
  events_->Do([] {
    CfgSetGameIntensity(1);
    PushMainMenuState(0);
  });
  Passes(1, 10, [] { Click("NEWGAME"); });
  Passes(1, 10, [&] {
    opened = Top();
    auto* name = dynamic_cast<CGuiEditField*>(Panel()->Find("NAME"));
    auto* intensity = dynamic_cast<CGuiRadioGroup*>(Panel()->Find("INTENSITY"));
    ASSERT_TRUE(name != nullptr && intensity != nullptr);
    EXPECT_EQ(intensity->selectedOption, 1);  // by GameIntensity
    name->SetText("Ada Quill");
    intensity->Select(2);
    app.missionMovie.skip = 1;  // no movie: the change is the last thing seen
    Click("START");
  });
  // Two pops and the change: the new-game screen and the menu are gone, the movie is on top.
  std::string name;
  int32 intensity = -1, depth = -1;
  Until("movie", [&] {
    top = Top();
    mission = app.missionMovie.mission;
    name = CfgGetPlayerName();
    intensity = CfgGetGameIntensity();
    depth = app.stackIndex;
  });
  RunLoop(app);
  EXPECT_EQ(opened, "newgame");
  EXPECT_EQ(top, "movie");
  EXPECT_EQ(depth, 0);  // the movie alone, in the slot play held
  EXPECT_EQ(mission, 1);
  EXPECT_EQ(name, "Ada Quill");
  EXPECT_EQ(intensity, 2);
  EXPECT_EQ(player.state->canisters, 0);
}

// The menu over play pauses the playing sounds: BACK gives them back after a second; quitting
// skips the wait and leaves them stopped.
TEST_F(MenuStates, QuittingSkipsTheWaitAndResumesNothing) {
  for (const bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "quit" : "back");
    CQKorvelApp& app = Playing();
    qSndVoice* hum = nullptr;
    int32 pausedPlaying = -1, after = -1;
    bool captured = false;
    std::string confirm, end;
    events_->Do([&] {
      hum = qSndPlay(qSndFind("hum"), 1.0f);
      PushMainMenuState(1);
    });
    Passes(1, 10, [&] {
      pausedPlaying = qSndVoiceIsPlaying(hum);
      captured = MainMenuPausedVoices() != nullptr;
      g_sleeps.clear();
      plat::SleepSetObserver(NoteSleep);
      Click(quit ? "QUIT" : "BACK");
    });
    if (quit) Passes(1, 10, [&] {
      confirm = Top();
      Click("OK_TO_QUIT");
    });
    // Both menus gone (and for quitting, the change to the quit state not yet made).
    Until("play", [&] {
      end = Top();
      after = qSndVoiceIsPlaying(hum);
      plat::SleepSetObserver(nullptr);
    });
    RunLoop(app);
    EXPECT_NE(hum, nullptr);
    EXPECT_EQ(pausedPlaying, 0);
    EXPECT_TRUE(captured);
    if (quit) {
      EXPECT_EQ(confirm, "quitconfirm");
      EXPECT_EQ(g_sleeps, std::vector<uint32_t>{1000});  // the confirmation's own wait only
      EXPECT_EQ(after, 0);
      EXPECT_EQ(menuQuitting, 1);
      EXPECT_EQ(app.quitting, 1);
    } else {
      EXPECT_EQ(end, "play");
      EXPECT_EQ(g_sleeps, std::vector<uint32_t>{1000});
      EXPECT_EQ(after, 1);
    }
    events_ = std::make_unique<plat::EventScript>();
  }
}

TEST_F(MenuStates, A320x240ModeChosenInTheMenuIsAppliedAtExitWithoutAsyncPresent) {
  CQKorvelApp& app = Playing();
  int32 asyncInMenu = -1, asyncAfter = -1, vmode = -1, pending = 0, width = 0, dirty = 0, hudType = 0;
  events_->Do([] {
    HudSetType(HUD_TYPEII);
    PushMainMenuState(1);
  });
  Passes(1, 10, [&] {
    asyncInMenu = qVidState.asyncPresent;
    SetPendingVideoMode(QVID_320x240x16);
    Click("BACK");
  });
  Until("play", [&] {
    vmode = CfgGetVMode();
    asyncAfter = qVidState.asyncPresent;
    dirty = qGuiDirtyMask.load();
    pending = MainMenuPendingMode();
    width = qVidGetRenderWidth();
    hudType = HudSetType(0);
  });
  RunLoop(app);
  EXPECT_EQ(asyncInMenu, 0);
  EXPECT_EQ(vmode, QVID_320x240x16);
  EXPECT_EQ(asyncAfter, 0);
  EXPECT_EQ(dirty, QGUI_DIRTY_A);
  EXPECT_EQ(width, 320);  // the half-size render surface of the doubled mode
  EXPECT_EQ(pending, -1);
  EXPECT_EQ(hudType, HUD_TYPEII);  // the player's layout after the change
}

TEST_F(MenuStates, TheNewGameScreenShowsAndKeepsTwentyOneCharacters) {
  const std::string stored = "Twenty-one characters";  // 21
  ASSERT_EQ(stored.size(), 21u);
  CQKorvelApp& app = Playing();
  std::string shown, typed;
  events_->Do([&] {
    CfgSetPlayerName(stored.c_str());
    PushMainMenuState(0);
  });
  Passes(1, 10, [] { PushNewGamePanelState(); });
  Passes(1, 10, [&] {
    auto* name = dynamic_cast<CGuiEditField*>(Panel()->Find("NAME"));
    ASSERT_NE(name, nullptr);
    shown = name->GetText();
    EXPECT_EQ(CGuiEditField::Focused(), name);
    name->OnChar('x');
    typed = name->GetText();
    plat::EvPostQuit(0);
  });
  RunLoop(app);
  EXPECT_EQ(shown, stored);
  EXPECT_EQ(typed, stored);
}

}  // namespace
