// options_state: the options screen.
#include "game/options_state.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "game/KorvelApp.h"
#include "game/cfg.h"
#include "game/korvel_aids.h"
#include "game/menu_states.h"
#include "gui/gui_input.h"
#include "qRender/qrender.h"
#include "qSound/qsound.h"
#include "qVideo/qvideo.h"

namespace {

// A toolkit widget tied to a setting: init shows the setting once the widget is bound, act
// writes it after the toolkit's own click (toggle, next item).
template <typename Base>
class CSetting : public Base {
 public:
  void AfterDefinition() override {
    Base::AfterDefinition();
    if (init) init(*this);
  }
  void OnClick() override {
    Base::OnClick();
    if (act) act(*this);
  }
  std::function<void(Base&)> init, act;
};

// A fill bar's click takes the fraction under the pointer.
class CSettingBar final : public CSetting<CGuiFillBar> {
 public:
  void OnClick() override {
    SetFractionFromMouse();
    if (act) act(*this);
  }
};

using CSettingCheck = CSetting<CGuiCheckBox>;
using CSettingCycle = CSetting<CGuiCycleButton>;

// What a fill bar hands on is a fraction 0..1, whatever the bar holds.
float Fraction(float f) { return std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f; }

bool Hardware() { return CfgGetHWCardFlag() != 0; }

void SetFlag(int32 bit, bool on) { CfgSetGfxFlags(on ? (CfgGetGfxFlags() | bit) : (CfgGetGfxFlags() & ~bit)); }

constexpr int32 kResolutionModes[] = {QVID_640x480x16, QVID_320x240x16, QVID_640x400x16,
                                      QVID_320x200x16, QVID_800x600x16, QVID_1024x768x16};

// The item a video mode shows and, on the software path, the items [first, last) a click
// steps through: a full-size mode and the doubled mode of its shape; the large modes alone.
struct ResolutionItems {
  int32 mode, index, first, last;
};
constexpr ResolutionItems kResolutionItems[] = {
    {QVID_320x200x16, 3, 2, 4}, {QVID_320x240x16, 1, 0, 2}, {QVID_640x400x16, 2, 2, 4},
    {QVID_640x480x16, 0, 0, 2}, {QVID_800x600x16, 4, 4, 5}, {QVID_1024x768x16, 5, 5, 6},
};

void ShowResolution(CGuiCycleButton& cycle) {
  const int32 mode = CfgGetVMode();
  for (const ResolutionItems& r : kResolutionItems) {
    if (r.mode != mode) continue;
    cycle.SetIndex(r.index);
    // The 3D path keeps its resolution here: the menu bar chooses it.
    if (Hardware()) {
      cycle.SetRange(r.index, r.index + 1);
    } else {
      cycle.SetRange(r.first, r.last);
    }
    return;
  }
}

class CQOptionsState final : public CQMenuState {
 public:
  BOOL Enter() override;
  void Exit() override {
    DeletePanel();
    fullHud = nullptr;
  }
  void Pause(int32) override {}
  void Resume(int32) override {}
  void BuildPanel();

  CGuiCheckBox* fullHud = nullptr;
};

CQOptionsState g_options;

void CQOptionsState::BuildPanel() {
  panel = std::make_unique<CMenuPanel>();
  CMenuPanel* p = panel.get();
  p->Build("OPTIONSPANEL", [&](qRdrNode* root) {
    const auto check = [&](const char* name, std::function<int32()> shown, std::function<void(int32)> store) {
      return p->Bind<CSettingCheck>(root, name, [=](CSettingCheck* w) {
        w->init = [=](CGuiCheckBox& c) { c.SetChecked(shown()); };
        w->act = [=](CGuiCheckBox& c) {
          if (store) store(c.checked);
        };
      });
    };
    const auto cycle = [&](const char* name, std::function<void(CGuiCycleButton&)> show,
                           std::function<void(int32)> store) {
      p->Bind<CSettingCycle>(root, name, [=](CSettingCycle* w) {
        w->init = show;
        w->act = [=](CGuiCycleButton& c) { store(c.index); };
      });
    };
    const auto bar = [&](const char* name, std::function<float()> shown, std::function<void(CGuiFillBar&)> store) {
      p->Bind<CSettingBar>(root, name, [=](CSettingBar* w) {
        w->init = [=](CGuiFillBar& b) { b.SetFraction(shown()); };
        w->act = store;
      });
    };
    const auto index = [](std::function<int32()> get) {
      return [=](CGuiCycleButton& c) { c.SetIndex(get()); };
    };

    p->Button(root, "BACK", [this] {
      // Without its check box the HUD type stays as it was.
      if (fullHud != nullptr) CfgSetHUDType(fullHud->checked != 0 ? 2 : 1);
      KorvelApp()->PopState(0);
    });
    check("LIGHTING", [] { return (CfgGetGfxFlags() & 0x10) != 0 ? 1 : 0; }, [](int32 on) { SetFlag(0x10, on); });
    check("PERSPECTIVE", [] { return (CfgGetGfxFlags() & QRNDR_FLAG_FINE_PERSPECTIVE) != 0 ? 1 : 0; },
          [](int32 on) {
            SetFlag(QRNDR_FLAG_FINE_PERSPECTIVE, on);
            qRndrSelectRoutines();
          });
    fullHud = check("FULLHUD", [] { return CfgGetHUDType() == 2 ? 1 : 0; }, {});
    cycle("OBJECT_DETAIL", index(CfgGetObjectLOD), CfgSetObjectLOD);
    cycle("TEXTURE_MEMORY", index(CfgGetTextureMemory), CfgSetTextureMemory);
    cycle(
        "EFFECTS",
        [](CGuiCycleButton& c) {
          // The software path has no highest level: a stored 0 shows as 1 until a click.
          if (!Hardware()) c.SetRange(1, 3);
          c.SetIndex(CfgGetEffectsLevel());
        },
        CfgSetEffectsLevel);
    check("SOUND_ACTIVE", [] { return CfgGetMuteSound() == 0 ? 1 : 0; },
          [](int32 on) { CfgSetMuteSound(on != 0 ? 0 : 1); });
    cycle("SOUND_QUALITY", index(CfgGetSoundLOD), CfgSetSoundLOD);
    bar("SOUND_VOLUME", CfgGetSoundVolume, [](CGuiFillBar& b) {
      CfgSetSoundVolume(Fraction(b.fraction));
      b.SetFraction(CfgGetSoundVolume());
    });
    check("MUSIC_ENABLE", CfgGetCDAudio, [](int32 on) {
      CfgSetCDAudio(on != 0 ? 1 : 0);
      if (on != 0) {
        qSndCdPlayTrack(2, QSND_CD_LOOP_TRACK);
      } else {
        qSndCdStop();
      }
    });
    bar(
        "MUSIC_VOLUME",
        [] {
          // Without a CD to ask, the bar starts empty.
          u16 left = 0, right = 0;
          return qSndCdGetVolume(&left, &right) != 0 ? static_cast<float>(left) / 65535.0f : 0.0f;
        },
        [](CGuiFillBar& b) {
          const u16 v = static_cast<u16>(Fraction(b.fraction) * 65535.0f);
          qSndCdSetVolume(v, v);
        });
    cycle("RESOLUTION_CYCLE", ShowResolution, [](int32 item) {
      const int32 mode = OptionsResolutionMode(item);
      if (mode >= 0) SetPendingVideoMode(mode);
    });
  });
}

BOOL CQOptionsState::Enter() {
  BuildPanel();
  panel->SetActive(1);
  return TRUE;
}

struct Names {
  Names() { KorvelNameState(&g_options, "options"); }
} g_names;

}  // namespace

CQGameState* PushOptionsState() { return KorvelApp()->PushState(&g_options, 0); }

int32 OptionsResolutionMode(int32 index) {
  return index >= 0 && index < static_cast<int32>(std::size(kResolutionModes)) ? kResolutionModes[index] : -1;
}
