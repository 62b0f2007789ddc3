// kfuzz settings helpers (header only, for targets that link the game library): the game's
// settings table started afresh for one input, and the promise every start keeps, that each
// setting with a range holds a value inside it.
#pragma once

#include <cmath>
#include <cstring>

#include "fuzz/support/kfuzz.h"
#include "game/cfg.h"
#include "game/detail_rules.h"
#include "platform/sysinfo/sysinfo.h"
#include "qInput/qinput.h"
#include "qReader/qreader.h"
#include "settings/qcfg.h"

namespace kfuzz {

// The settings store with the game's command map, as the start-up makes them (the machine the
// store measures is a fixed one without a clock, so a start costs nothing).
inline void SettingsStart() {
  static const plat::Machine quick{};
  plat::SysSetMachine(&quick);
  qCfgInit("Fuzzers", "Korvel", "1.0");
  qInCmdMapCreate(47);
}

inline void SettingsStop() {
  CfgForget();
  qInCmdMapDestroy();
  qCfgShutdown();
}

inline bool Within(int32 v, int32 low, int32 high) { return v >= low && v <= high; }

// Every ranged setting on both render paths, the name's terminator, and the blocks of the mode.
inline void CheckSettingsInRange() {
  const int32 card = CfgGetHWCardFlag();
  for (int32 path : {0, 1}) {
    CfgSetHWCardFlag(path);
    KFUZZ_CHECK(Within(CfgGetEffectsLevel(), 0, 2));
    KFUZZ_CHECK(Within(CfgGetObjectLOD(), 0, 2));
    KFUZZ_CHECK(Within(CfgGetTextureMemory(), 0, 4));
    KFUZZ_CHECK(Within(CfgGetHUDType(), 1, 2));
  }
  CfgSetHWCardFlag(card);
  KFUZZ_CHECK(Within(CfgGetGameIntensity(), 0, 2));
  KFUZZ_CHECK(Within(CfgGetSoundLOD(), 0, 2));
  KFUZZ_CHECK(Within(CfgGetSoundAPI(), 0, 1));
  KFUZZ_CHECK(Within(CfgGetHWAPI(), 0, 1));
  KFUZZ_CHECK(Within(CfgGetVMode(), 2, 7));
  const float volume = CfgGetSoundVolume();
  KFUZZ_CHECK(std::isfinite(volume) && volume >= 0.0f && volume <= 1.0f);
  KFUZZ_CHECK(std::strlen(CfgGetPlayerName()) < CFG_PLAYER_NAME_SIZE);
  const CfgRect* render = CfgGetRender();
  const CfgRect* display = CfgGetDisplay();
  KFUZZ_CHECK(render != nullptr && display != nullptr && render->width > 0 && display->width >= render->width);
  KFUZZ_CHECK(render->lastX == render->x + render->width - 1 && display->depth == 16);
  KFUZZ_CHECK(CfgGetNetwork() == 0 && CfgGetCameraNode() == nullptr && render->node == nullptr);
}

}  // namespace kfuzz
