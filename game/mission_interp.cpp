// mission_interp: the game's script interpreter, CQMissionInterpreter. It adds one keyword of
// the game's own to the engine's and keeps quiet about lines nothing understands.
#include <cstring>
#include <string>

#include "game/mission.h"
#include "game/mission_internal.h"
#include "qInterp/qinterp.h"
#include "qWeapon/qweapon.h"

namespace {

class CQMissionInterpreter final : public CQInterpreter {
 public:
  CQMissionInterpreter() : CQInterpreter("interp.qbd", ".;qbd") {}

  // WeaponSetMaxTetherAltitude is handled here and hidden from the engine's dispatcher; every
  // other line goes on to it without being counted, so a keyword nothing knows is no error.
  int32 PreKeyword(const char* keyword) override {
    if (keyword != nullptr && keyword[0] == 'W' && KeywordEquals("WeaponSetMaxTetherAltitude")) {
      qWepSetMaxTetherAltitude(GetFloatArg());
      return 0;
    }
    return 1;
  }
  int32 OnError(const char*) override { return 0; }
};

}  // namespace

CQInterpreter& CMission::Interpreter() {
  static CQMissionInterpreter interpreter;
  return interpreter;
}

int32 MissionRunScript(const std::string& path, bool confined) {
  MissionTraceEvent("script", path.c_str());
  CQInterpreter& interpreter = CMission::Interpreter();
  if (!confined) return interpreter.RunFile(path.c_str());
  // As scripts run each other: the path is confined to the data folders and the compiled
  // cache names the script as they do.
  interpreter.ProcessLine(("source " + path + "\n").c_str());
  return interpreter.ErrorFlag() == 0 ? 1 : 0;
}
