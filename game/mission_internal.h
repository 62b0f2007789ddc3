// mission_internal: what the mission manager's files share (mission*.cpp only).
#pragma once

#include <string>

#include "qtypes.h"

// One step of the contents load or the unload. A step with a name runs its function, or is
// an empty entry while its module holds nothing; a step without a name is a load-progress
// checkpoint with a literal text or a message text by number.
struct MissionStep {
  const char* name;
  void (*run)();
  const char* text = nullptr;
  int32 textId = 0;

  static constexpr MissionStep Checkpoint(const char* literal) { return {nullptr, nullptr, literal, 0}; }
  static constexpr MissionStep Checkpoint(int32 id) { return {nullptr, nullptr, nullptr, id}; }
  void Run() const;
};

// The two tables, in their order (the tests walk them).
const MissionStep* MissionContentSteps(int32* count);
const MissionStep* MissionUnloadSteps(int32* count);

// The trace's event and the load-progress checkpoints (message text by number, or literal).
void MissionTraceEvent(const char* kind, const char* what);
void MissionCheckpoint(int32 textId);
void MissionCheckpointText(const char* text);
// Runs a script through the game's interpreter; confined: only inside the data folders (a
// script the player named). 1 when it was found.
int32 MissionRunScript(const std::string& path, bool confined);
struct WeaponDef;
// The weapon of the player's primary slot, or null (no player, no weapon).
const WeaponDef* MissionPlayerPrimaryWeapon();
// The handler of the mission's commands 24-29.
void MissionCommand(int32 command);
// The player was destroyed a read time ago: the in-game menu when the vehicle stays destroyed.
void MissionPlayerDeathReview();
// The single-player start of play of the objectives: the first review waits its start delay.
void MissionBeginReview();
