// mission_weather: a mission's weather ("Weather.qrd": snow or rain as a particle widget over the
// 3D view) and the scene animations that start with play ("StartAnims.qrd": one list for a new
// game, one for a loaded game).
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/cfg.h"
#include "game/mission.h"
#include "game/qrd_values.h"
#include "gui/gui_overlay.h"
#include "gui/gui_weather.h"
#include "qEffect/qeffect.h"
#include "qError/qerror.h"
#include "qReader/qreader.h"
#include "qVideo/qvideo.h"

namespace {

// The widget of a TYPE, compared exactly ("snow" builds nothing); null for any other.
CGuiWeatherFX* NewWeather(const char* type, int32 particles) {
  if (type == nullptr) return nullptr;
  if (std::strcmp(type, "SNOW") == 0) return new CGuiSnowFX(particles);
  if (std::strcmp(type, "RAIN") == 0) return new CGuiRainFX(particles);
  return nullptr;
}

// The look the file gives; an absent key keeps the widget's own. A colour channel outside
// 0..255 is held to it.
void ApplyLook(CGuiWeatherFX* weather, qRdrNode* section, const char* file) {
  int32 rgb[3] = {255, 255, 255};
  if (QrdGetStoredInts(section, "COLOR", rgb, 3, file) > 0) {
    for (int32& c : rgb) c = std::clamp(c, 0, 255);
    weather->colour = qVidPackRGB(u8(rgb[0]), u8(rgb[1]), u8(rgb[2]));
  }
  QrdGetStoredFloats(section, "WIND_DIR", &weather->windDirection, 1, file);
  QrdGetStoredFloats(section, "WIND_VEL", &weather->windSpeed, 1, file);
  QrdGetStoredFloats(section, "GRAVITY", &weather->gravity, 1, file);
  float gradient[2] = {weather->alphaStart, weather->alphaEnd};
  if (QrdGetStoredFloats(section, "ALPHA_GRADIENT", gradient, 2, file) > 0) {
    weather->alphaStart = gradient[0];
    weather->alphaEnd = gradient[1];
  }
}

}  // namespace

void CMission::LoadWeather(const char* file) {
  // A scene a script name chose (the engine demo) is no numbered mission: it has no weather.
  if (State().scriptScene != 0) return;
  qRdrNode* tree = qRdrOpen(file);
  if (tree == nullptr) {
    qERR(QERR_WARNING, "Failed to read %s", file != nullptr ? file : "");
    return;
  }
  char key[32];
  std::snprintf(key, sizeof key, "MISSION%d", int(GetMissionNumber()));
  qRdrNode* section = qRdrFindKey(tree, key);
  if (section != nullptr && section->type == QRDR_LIST) {
    int32 particles = 100;
    QrdGetStoredInts(section, "PARTICLES", &particles, 1, file);
    CGuiWeatherFX* weather = NewWeather(qRdrGetString(section, "TYPE"), particles);
    if (weather != nullptr) {
      ApplyLook(weather, section, file);
      // A mission loads its weather once; one left from before goes first.
      FreeWeather();
      State().weather = weather;
      if (CGuiOverlayList* list = qGuiOverlayGetList()) list->Add(weather);
    }
  }
  qRdrFree(tree);
}

void CMission::FreeWeather() {
  CMissionState& state = State();
  if (state.weather == nullptr) return;
  state.weather->Show(false);
  if (CGuiOverlayList* list = qGuiOverlayGetList()) list->Remove(state.weather);
  delete state.weather;
  state.weather = nullptr;
}

void PlayStartAnims(const char* file, const char* section) {
  if (CfgGetNetwork() != 0) return;
  qRdrNode* tree = qRdrOpen(file);
  if (tree == nullptr) {
    qERR(QERR_WARNING, "Failed to read %s", file != nullptr ? file : "");
    return;
  }
  const qRdrNode* names = section != nullptr ? qRdrFindKey(tree, section) : nullptr;
  for (int32 i = 0; i < QrdValueCount(names); ++i) {
    const qRdrNode* name = QrdValueAt(names, i);
    if (name->type != QRDR_STRING) continue;
    qEffAnim* anim = qEffAnimFind(name->value.s);
    if (anim == nullptr) continue;
    qEffAnimClearPrerequisites(anim);
    qEffAnimActivate(anim, nullptr, 0.0f, 0.0f, 0.0f);
  }
  qRdrFree(tree);
}
