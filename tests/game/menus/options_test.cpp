// The options screen over the demo scene in play: each member shows its setting when the screen
// opens and writes it at the click (the resolution by video mode and render path, the effects
// levels of the software path, the HUD type stored by BACK, the sound and the music on a
// recording CD, the renderer's flags), and a section without some members.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/menu_states.h"
#include "game/options_state.h"
#include "gui/gui_input.h"
#include "platform/cdaudio/cdaudio.h"
#include "qReader/qreader.h"
#include "qRender/qrender.h"
#include "qSound/qsound.h"
#include "qVideo/qvideo.h"
#include "tests/game/app/app_fixture.h"
#include "tests/support/gui_fixture.h"

namespace {

class Options : public ktest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    plat::cdUseDevice(&cd_);
  }
  void TearDown() override {
    AppTest::TearDown();
    plat::cdUseDevice(nullptr);
  }
  // Opens the screen, runs look () on it, closes it.
  void Open(std::function<void()> look) {
    events_->Do([] { PushOptionsState(); });
    Passes(1, 10, [look] {
      ASSERT_EQ(Top(), "options");
      look();
      KorvelApp()->PopState(0);
    });
    Passes(1, 10);
  }
  template <typename T>
  static T* Member(const char* name) {
    auto* state = dynamic_cast<CQMenuState*>(KorvelApp()->GetCurrentState());
    return state != nullptr && state->panel ? dynamic_cast<T*>(state->panel->Find(name)) : nullptr;
  }
  static void Click(const char* name) {
    CGuiWidget* w = Member<CGuiWidget>(name);
    ASSERT_NE(w, nullptr) << name;
    w->OnClick();
  }
  plat::CdFake cd_;
};

TEST_F(Options, TheResolutionCycleByVideoModeAndRenderPath) {
  struct Row {
    int32 card, mode;
    int32 shown;
    std::vector<int32> clicks;  // the item after each click; the mode handed is that item's
  } rows[] = {
      {0, 5, 0, {1, 0}},
      {0, 3, 1, {0, 1}},
      {0, 2, 3, {2, 3}},
      {0, 4, 2, {3}},
      {1, 3, 1, {1}},  // the 3D path keeps its mode
      {1, 5, 0, {0}},
      {0, 6, 4, {4}},  // the large modes stay fixed
      {0, 7, 5, {5}},
  };
  CQKorvelApp& app = Playing();
  struct Seen {
    int32 shown = -1;
    std::vector<int32> items, modes;
  };
  std::vector<Seen> seen(std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    events_->Do([r] {
      CfgSetHWCardFlag(r.card);
      CfgSetVMode(r.mode);
      SetPendingVideoMode(-1);
    });
    Open([&seen, &r, i] {
      auto* cycle = Member<CGuiCycleButton>("RESOLUTION_CYCLE");
      ASSERT_NE(cycle, nullptr);
      seen[i].shown = cycle->index;
      for (size_t c = 0; c < r.clicks.size(); ++c) {
        cycle->OnClick();
        seen[i].items.push_back(cycle->index);
        seen[i].modes.push_back(MainMenuPendingMode());
      }
    });
  }
  events_->Do([] {
    CfgSetHWCardFlag(0);
    CfgSetVMode(5);
    SetPendingVideoMode(-1);
  });
  events_->Quit();
  EXPECT_EQ(RunLoop(app), 0);
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE("card " + std::to_string(r.card) + " mode " + std::to_string(r.mode));
    EXPECT_EQ(seen[i].shown, r.shown);
    EXPECT_EQ(seen[i].items, r.clicks);
    std::vector<int32> modes;
    for (int32 item : r.clicks) modes.push_back(OptionsResolutionMode(item));
    EXPECT_EQ(seen[i].modes, modes);
  }
  EXPECT_EQ(OptionsResolutionMode(1), QVID_320x240x16);
  EXPECT_EQ(OptionsResolutionMode(6), -1);
  EXPECT_EQ(OptionsResolutionMode(-1), -1);
}

TEST_F(Options, ClicksWriteTheSettingsAtOnceAndBackStoresTheHudType) {
  CQKorvelApp& app = Playing();
  int32 effectsShown = -1, effectsFirst = -1, effectsItemAfterWrap = -1, effectsAfterWrap = -1;
  int32 hudChecked = -1, hudAtClick = -1, hudAfterBack = -1;
  int32 mutedSetting = -1, muted = -1;
  int32 flagsBefore = 0, flagsAfter = 0, fineMin = 0, coarseMin = 0;
  u16 left = 0, right = 0;
  int32 cdPlays = -1;
  std::string top;
  events_->Do([] {
    CfgSetHWCardFlag(0);
    CfgSetEffectsLevel(0);
    CfgSetHUDType(2);
    CfgSetMuteSound(0);
    CfgSetCDAudio(0);
    CfgSetGfxFlags(CfgGetGfxFlags() & ~QRNDR_FLAG_FINE_PERSPECTIVE);
    PushOptionsState();
  });
  Passes(1, 10, [&] {
    auto* effects = Member<CGuiCycleButton>("EFFECTS");
    ASSERT_NE(effects, nullptr);
    effectsShown = effects->index;  // the software path shows a stored 0 as 1
    effects->OnClick();
    effectsFirst = CfgGetEffectsLevel();
    effects->OnClick();
    effectsItemAfterWrap = effects->index;
    effectsAfterWrap = CfgGetEffectsLevel();

    hudChecked = Member<CGuiCheckBox>("FULLHUD")->checked;
    Click("FULLHUD");
    hudAtClick = CfgGetHUDType();

    Click("SOUND_ACTIVE");
    mutedSetting = CfgGetMuteSound();
    muted = qSndIsMuted();

    flagsBefore = CfgGetGfxFlags();
    Click("LIGHTING");
    flagsAfter = CfgGetGfxFlags();
    Click("PERSPECTIVE");
    fineMin = qRndrPerspective.adaptiveMin;
    Click("PERSPECTIVE");
    coarseMin = qRndrPerspective.adaptiveMin;

    // Half way along the music bar.
    auto* music = Member<CGuiFillBar>("MUSIC_VOLUME");
    ASSERT_NE(music, nullptr);
    CGuiScreen* screen = music->screen;
    screen->mouse.x = music->GetX() + music->ImageWidth() / 2;
    music->OnClick();
    qSndCdGetVolume(&left, &right);

    const size_t logged = cd_.log.size();
    Click("MUSIC_ENABLE");
    cdPlays = 0;
    for (size_t i = logged; i < cd_.log.size(); ++i) cdPlays += cd_.log[i].rfind("play 2-3", 0) == 0 ? 1 : 0;
    Click("MUSIC_ENABLE");
    Click("BACK");
  });
  Until("play", [&] {
    hudAfterBack = CfgGetHUDType();
    top = Top();
  });
  RunLoop(app);
  EXPECT_EQ(effectsShown, 1);
  EXPECT_EQ(effectsFirst, 2);
  EXPECT_EQ(effectsItemAfterWrap, 1);
  EXPECT_EQ(effectsAfterWrap, 1);
  EXPECT_EQ(hudChecked, 1);
  EXPECT_EQ(hudAtClick, 2);  // stored by BACK only
  EXPECT_EQ(hudAfterBack, 1);
  EXPECT_EQ(mutedSetting, 1);
  EXPECT_EQ(muted, 1);
  EXPECT_EQ(flagsBefore ^ flagsAfter, 0x10);
  EXPECT_EQ(fineMin, 16);
  EXPECT_EQ(coarseMin, 32);
  EXPECT_EQ(left, 32767);
  EXPECT_EQ(right, 32767);
  EXPECT_EQ(cdPlays, 1);
  EXPECT_EQ(cd_.log.back(), "stop");
  EXPECT_EQ(top, "play");
}

// A section without most members: they stay unbound and their settings as they were; bars
// without pictures keep the fraction they hold, and only a fraction of 0..1 is handed on.
TEST_F(Options, MembersMissingFromTheSectionStayUnbound) {
  const std::string archive = (dir_.path() / "options.qbd").string();
  ASSERT_TRUE(ktest::WriteScreenArchive(archive,
                                        "{ OPTIONSPANEL { BUTTONS { BACK { POSITION { 10 10 } } "
                                        "SOUND_VOLUME { POSITION { 10 40 } } MUSIC_VOLUME { POSITION { 10 60 } } } } }"));
  CQKorvelApp& app = Playing();
  std::vector<std::string> bound;
  float volume = -1;
  u16 left = 1, right = 1;
  int32 hud = 0;
  events_->Do([&] {
    // Only this screen reads the archives while it is open: the fixture's file alone.
    qRdrCloseArchives(1);
    ASSERT_EQ(qRdrOpenArchive(archive.c_str(), 1), 1);
    CfgSetHUDType(2);
    PushOptionsState();
  });
  Passes(1, 10, [&] {
    for (const char* name : {"BACK", "LIGHTING", "PERSPECTIVE", "FULLHUD", "OBJECT_DETAIL", "TEXTURE_MEMORY", "EFFECTS",
                             "SOUND_ACTIVE", "SOUND_QUALITY", "SOUND_VOLUME", "MUSIC_ENABLE", "MUSIC_VOLUME",
                             "RESOLUTION_CYCLE"}) {
      if (Member<CGuiWidget>(name) != nullptr) bound.push_back(name);
    }
    Member<CGuiFillBar>("SOUND_VOLUME")->fraction = -3.0f;
    Click("SOUND_VOLUME");
    volume = CfgGetSoundVolume();
    Member<CGuiFillBar>("MUSIC_VOLUME")->fraction = std::nanf("");
    Click("MUSIC_VOLUME");
    qSndCdGetVolume(&left, &right);
    Click("BACK");
  });
  Until("play", [&] {
    hud = CfgGetHUDType();
    qRdrCloseArchives(1);
    qRdrOpenArchive("qbd/qrdr.qbd", 1);
  });
  RunLoop(app);
  EXPECT_EQ(bound, (std::vector<std::string>{"BACK", "SOUND_VOLUME", "MUSIC_VOLUME"}));
  EXPECT_FLOAT_EQ(volume, 0.0f);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 0);
  EXPECT_EQ(hud, 2);  // no FULLHUD to read: the type stays
}

}  // namespace
