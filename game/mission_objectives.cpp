// mission_objectives: the mission's objectives and banners. No objectives file is read yet, so
// a mission has no objectives: nothing is reviewed, shown or completed.
#include "game/mission.h"

int32 CMission::LoadObjectives(const char*) {
  State().objectives.count = 0;
  return 1;
}

int32 CMission::FindObjectiveNodes(const char*) { return 0; }

int32 CMission::FreeObjectives() {
  State().objectives.count = 0;
  return 1;
}

int32 CMission::FindCurrentObjective() {
  CMissionObjectives& o = State().objectives;
  int32 i = 0;
  while (i < o.count && i < MISSION_MAX_OBJECTIVES && o.done[i] != 0) ++i;
  o.current = i;
  return i;
}

void CMission::ReviewObjective() {}
void CMission::ShowStatistics(int32) {}
void CMission::ShowWeaponInfo(int32, int32, const WeaponDef*) {}
void CMission::PlayReviewSound() {}
void CMission::UpdateObjectives() {}
int32 CMission::GetCompletedCount() { return State().objectives.completedCount; }
