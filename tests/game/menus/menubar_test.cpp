// The main frame's menu bar: the popups with and without "/campaigns", the update pass, the
// renderer and resolution items on a machine with two scripted cards, the manual's results and
// the multiplayer start's refusals.
#include <gtest/gtest.h>

#include <cerrno>

#include "game/KorvelFrame.h"
#include "game/mp_sessions.h"
#include "platform/afx/dialog.h"
#include "platform/shell/shell.h"
#include "qSound/qsound.h"
#include "qVideo/qvideo.h"
#include "tests/game/app/app_fixture.h"
#include "tests/support/scripted_card.h"

namespace {

using plat::afx::Menu;

class MenuBar : public ktest::AppTest {
 protected:
  // These hooks are set through static or free functions and outlast a test, and the device
  // provider points into this fixture, so they are cleared before the base class tears the app
  // down.
  void TearDown() override {
    plat::vidSetDeviceProvider(nullptr);
    CQKorvelFrame::SetCommandLine({});
    plat::ShellSetSpawner({});
    plat::afx::DlgUseBackend(nullptr);
    AppTest::TearDown();
  }
  // The command line is replaced before the app is created, so a call without arguments also
  // clears the tokens of an earlier one.
  CQKorvelFrame& Frame(std::vector<std::string> args = {}) {
    CQKorvelFrame::SetCommandLine(args);
    CQKorvelApp& app = NewApp();
    EXPECT_EQ(Init(app), 101);
    return *dynamic_cast<CQKorvelFrame*>(app.GetMainFrame());
  }
  // n scripted cards, before the frame enumerates the devices.
  void Cards(int n) {
    for (int i = 0; i < n; ++i) devices_.list.push_back(ktest::ScriptedCard());
    plat::vidSetDeviceProvider(&devices_);
  }
  plat::VidScriptedDevices devices_;
  static std::vector<std::string> Popups(const Menu& m) {
    std::vector<std::string> out;
    for (int32 i = 0; i < m.PopupCount(); ++i) out.push_back(m.Popup(i)->text);
    return out;
  }
};

TEST_F(MenuBar, ThreePopupsWithoutCampaignsAndFullscreenGoesWhenOptionsOpens) {
  CQKorvelFrame& f = Frame();
  Menu& m = f.MenuModel();
  EXPECT_EQ(Popups(m), (std::vector<std::string>{"&Game", "&Options", "&Help"}));
  ASSERT_NE(m.FindItem(ID_FULLSCREEN), nullptr);
  // The argument is the popup's position in the bar, from 0: 1 is Options here, but Campaigns when
  // that popup is present.
  f.UpdateMenuPopup(1);
  EXPECT_EQ(m.FindItem(ID_FULLSCREEN), nullptr);
  EXPECT_FALSE(m.FindItem(ID_FULL_HUD)->grayed);
}

TEST_F(MenuBar, AnyTokenStartingWithCamShowsCampaignsWithoutTheQbdItems) {
  CQKorvelFrame& f = Frame({"/camXYZ"});
  Menu& m = f.MenuModel();
  ASSERT_EQ(m.PopupCount(), 4);
  EXPECT_EQ(m.Popup(1)->text, "Campaigns");
  EXPECT_EQ(m.Popup(1)->items.size(), 6u);
  EXPECT_EQ(m.FindItem(ID_USE_QBD_FILES), nullptr);
  EXPECT_EQ(m.FindItem(ID_USE_QBD_TEXTURES), nullptr);
  // No popup was updated in this test, so the item is already missing from the menu as first
  // built.
  EXPECT_EQ(m.FindItem(ID_FULLSCREEN), nullptr);  // the third popup is Options here
}

TEST_F(MenuBar, TwoCardsChooseCardTwoAndRemoveCardThree) {
  Cards(2);
  CQKorvelFrame& f = Frame();
  ASSERT_EQ(f.driverCount, 2);
  CfgSetHWAPI(1);
  // Cleared first, so that the mark checked below can only come from InitDriverItems. API 1 marks
  // slot 2, which is the second card's item; 8 means checked.
  for (int32& c : f.driverCheck) c = 0;
  f.InitDriverItems();
  EXPECT_EQ(f.driverCheck[2], 8);
  Menu& m = f.MenuModel();
  f.UpdateMenuPopup(1);
  EXPECT_EQ(m.FindItem(ID_CARD_3), nullptr);
  ASSERT_NE(m.FindItem(ID_CARD_2), nullptr);
  EXPECT_TRUE(m.FindItem(ID_CARD_2)->checked);
  EXPECT_FALSE(m.FindItem(ID_CARD_2)->grayed);
  // rfind at position 0 is a prefix test; the rest of the text is left open.
  EXPECT_EQ(m.FindItem(ID_CARD_1)->text.rfind("Accelerator - ", 0), 0u);
}

TEST_F(MenuBar, ACardForces640x480FullScreenAndSoftwareGivesBothBack) {
  Cards(1);
  CQKorvelFrame& f = Frame();
  // Starting from software makes the later switch a real change: the mode goes 3, 5, 3 and full
  // screen 0, 1, 0.
  f.ChooseRenderer(0);
  CfgSetVMode(3);
  CfgSetFullScreen(0);
  f.savedVMode = 3;
  f.savedFullScreen = 0;
  f.ChooseRenderer(1);
  EXPECT_EQ(CfgGetVMode(), 5);
  EXPECT_EQ(CfgGetFullScreen(), 1);
  EXPECT_EQ(CfgGetHWCardFlag(), 1);
  f.ChooseRenderer(0);
  EXPECT_EQ(CfgGetVMode(), 3);
  EXPECT_EQ(CfgGetFullScreen(), 0);
  EXPECT_EQ(CfgGetHWCardFlag(), 0);
}

// The resolution items: the software path checks the mode; the card path disables the small
// modes and the large ones by the card's memory.
TEST_F(MenuBar, ResolutionStatesOnBothPaths) {
  CQKorvelFrame& f = Frame();
  struct Row {
    int32 card;
    u32 memory;
    int32 mode;
    // Item i stands for video mode i + 2, so mode 3 marks item 1. 8 is checked, 1 is disabled and
    // 0 is plain.
    int32 states[6];
  } rows[] = {
      {0, 0, 3, {0, 8, 0, 0, 0, 0}},
      {0, 0, 7, {0, 0, 0, 0, 0, 8}},
      {1, 2880000, 5, {1, 1, 0, 8, 1, 1}},
      {1, 2880001, 6, {1, 1, 0, 0, 8, 1}},
      {1, 4718592, 4, {1, 1, 8, 0, 0, 1}},
      {1, 4718593, 7, {1, 1, 0, 0, 0, 8}},
  };
  for (const Row& r : rows) {
    CfgSetHWCardFlag(r.card);
    // The memory limits are exclusive: at 2880000 bytes item 4 is still disabled and one byte more
    // enables it; item 5 does the same at 4718592.
    f.cardMemory[1] = r.memory;
    CfgSetVMode(r.mode);
    f.RefreshResolutionItems();
    for (int32 i = 0; i < 6; ++i) EXPECT_EQ(f.resolutionState[i], r.states[i]) << r.memory << " item " << i;
  }
  CfgSetHWCardFlag(0);
  CfgSetVMode(5);
  f.RefreshResolutionItems();
  // The computed states reach the menu items only when the popup is updated.
  f.UpdateMenuPopup(1);
  EXPECT_TRUE(f.MenuModel().FindItem(ID_VMODE_640x480)->checked);
  EXPECT_FALSE(f.MenuModel().FindItem(ID_VMODE_320x200)->checked);
}

TEST_F(MenuBar, A3DIsCheckedOnlyWhileTheSoundModuleRunsIt) {
  CQKorvelFrame& f = Frame();
  CfgSetSoundAPI(1);
  f.UpdateMenuPopup(1);
  EXPECT_FALSE(f.MenuModel().FindItem(ID_SOUND_A3D)->checked);  // asked for, not running
  // The fallback is not marked in its place, so neither sound item is checked.
  EXPECT_FALSE(f.MenuModel().FindItem(ID_SOUND_DIRECTSOUND)->checked);
}

TEST_F(MenuBar, TheManualsResultsShowTheirTexts) {
  CQKorvelFrame& f = Frame();
  struct Row {
    int error;
    bool boxed;
    std::string text;
  } rows[] = {{0, false, ""}, {ENOENT, true, qLocGetText(33)}, {ENOMEM, true, qLocGetText(32)}};
  for (const Row& r : rows) {
    std::vector<std::string> started;
    // Nothing is started: the spawner records the arguments and returns the row's error number,
    // where 0 is success.
    plat::ShellSetSpawner([&](const std::vector<std::string>& argv) {
      started = argv;
      return r.error;
    });
    boxes.clear();
    EXPECT_TRUE(f.ChooseMenuItem(ID_HELP_MANUAL));
    int code = 0;
    while (plat::EvPeek()) plat::EvPump(&code);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0], "xdg-open");
    EXPECT_EQ(started[1].front(), '/');
    // Fatal on a mismatch, since boxes[0] is read next.
    ASSERT_EQ(boxes.size(), r.boxed ? 1u : 0u);
    if (r.boxed) {
      EXPECT_EQ(boxes[0].text, r.text);
      EXPECT_EQ(boxes[0].caption, qLocGetText(25));
    }
  }
}

TEST_F(MenuBar, AboutBoxAndOpenFileRunAsDialogs) {
  CQKorvelFrame& f = Frame();
  plat::afx::DialogScript script;
  plat::afx::DlgUseBackend(&script);
  // The script answers dialogs in the order pushed, so the About box must open first; the cast in
  // the second answer relies on it.
  script.Push([](plat::afx::Dialog& d) {
    EXPECT_EQ(d.GetItemText(120), "KORVEL");
    d.PressByName("OK");
  });
  script.Push([](plat::afx::Dialog& d) {
    auto& files = static_cast<plat::afx::FileDialog&>(d);
    ASSERT_FALSE(files.Files().empty());
    EXPECT_EQ(files.Files().front().substr(files.Files().front().size() - 3), ".vs");  // *.vs first
    d.Press(plat::afx::kIdDlgCancel);
  });
  f.ChooseMenuItem(ID_APP_ABOUT);
  int code = 0;
  while (plat::EvPeek()) plat::EvPump(&code);
  // Posted as a command message, so the dialog opens only while the queue is pumped.
  plat::EvPost(f.GetSafeHwnd(), plat::kMsgCommand, ID_FILE_OPEN, 0);
  while (plat::EvPeek()) plat::EvPump(&code);
  EXPECT_EQ(script.Shown(), (std::vector<int32_t>{103, 1536}));
  EXPECT_EQ(f.scriptPath, "");
}

TEST_F(MenuBar, MultiplayerStartCancelledOrOutsideTheArenasLeavesNetworkOff) {
  CQKorvelFrame& f = Frame();
  plat::afx::DialogScript script;
  plat::afx::DlgUseBackend(&script);
  script.Push([](plat::afx::Dialog& d) {
    auto& s = static_cast<CMultiPlayerSessionsDlg&>(d);
    s.playerName = "Joiner";
    s.session.user1 = 5;  // a world the install does not ship
    d.EndDialog(plat::afx::kIdDlgOk);
  });
  for (int i = 0; i < 2; ++i) {  // refused, then cancelled (no answer left)
    // Switched on before each pass, so the 0 read afterwards shows that the command itself turned
    // it off.
    CfgSetNetwork(1);
    f.ChooseMenuItem(ID_MULTIPLAYER);
    int code = 0;
    while (plat::EvPeek()) plat::EvPump(&code);
    EXPECT_EQ(CfgGetNetwork(), 0);
    EXPECT_EQ(KorvelApp()->EngineStarted(), 0);
  }
  // Both passes opened the dialog, including the one with no answer left.
  EXPECT_EQ(script.Shown().size(), 2u);
  struct Row {
    int32 world, mission;
  } rows[] = {{1, 7}, {3, 9}, {0, 0}, {2, 0}, {4, 0}, {-1, 0}, {255, 0}};
  // 0 means the world has no arena; negative and large numbers give it too.
  for (const Row& r : rows) EXPECT_EQ(KorvelArenaMission(r.world), r.mission) << r.world;
}

TEST_F(MenuBar, ALostSessionEndsWithStatusThree) {
  Frame();
  // ExitOf yields -1 when the call returns without ending the program.
  EXPECT_EQ(ExitOf([] { KorvelSessionLost(0); }), -1);  // other values are ignored
  EXPECT_EQ(ExitOf([] { KorvelSessionLost(-1); }), 3);
  // One box after two calls: the ignored value showed none.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, qLocGetText(48));
}

}  // namespace
