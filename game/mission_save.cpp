// mission_save: the mission's saved-game chunks. "MissionData" (handler "Mission", order 0)
// holds 23 little-endian words: the mission and its packed flag, the objectives' progress,
// the statistics, the done flag of each objective and the difficulty; read while no mission is
// chosen it only chooses one (the play state reads the file again once it is loaded), read
// into another mission it loads that mission first. "LateMissionData" (handler "MissionLate",
// order 2000) holds the word 1 and restarts the loaded game's start animations.
// A chunk out of shape or out of range is refused whole, with a message, and stops the read.
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "game/cfg.h"
#include "game/map.h"
#include "game/menu_states.h"
#include "game/mission.h"
#include "game/mission_internal.h"
#include "platform/bytes/bytes.h"
#include "qClass/qclass.h"
#include "qError/qerror.h"
#include "qReader/qreader.h"
#include "save/qsave.h"

namespace {

enum : int32 {
  kWordMission = 0,
  kWordPacked = 1,
  kWordCompleted = 2,
  kWordLastCompleted = 3,
  kWordCurrent = 4,
  kWordReviewState = 5,
  kWordReviewTime = 6,
  kWordStats = 7,    // 5 words
  kWordDone = 12,    // 10 words
  kWordIntensity = 22,
  kWords = 23,
};
static_assert(kWords * 4 == MISSION_DATA_SIZE);

// The colour a done objective's map areas take.
constexpr u8 kDoneColour[3] = {128, 0, 0};

void Refuse(const char* chunk, const char* why) {
  qERR(QERR_ERROR, "saved game: %s refused: %s", chunk, why);
  std::fprintf(stderr, "korvel: saved game: %s refused: %s\n", chunk, why);
  qSaveAbortRead();
}

// The checks of the words before any of them is used; null when they are sound.
const char* CheckMissionData(const int32* w) {
  if (w[kWordMission] < 1 || w[kWordMission] > 99) return "mission outside 1..99";
  if (w[kWordCurrent] < 0 || w[kWordCurrent] > MISSION_MAX_OBJECTIVES) return "current objective outside 0..10";
  if (w[kWordLastCompleted] < -1 || w[kWordLastCompleted] > MISSION_MAX_OBJECTIVES - 1) {
    return "last completed objective outside -1..9";
  }
  if (w[kWordCompleted] < 0 || w[kWordCompleted] > MISSION_MAX_OBJECTIVES) return "completed count outside 0..10";
  if (!std::isfinite(std::bit_cast<float>(w[kWordReviewTime]))) return "review time is no number";
  return nullptr;
}

}  // namespace

void CMission::RegisterSaveHandlers() {
  qSaveRegisterHandler("Mission", SaveMission, LoadMission, MISSION_SAVE_ORDER, nullptr);
  qSaveRegisterHandler("MissionLate", SaveLate, LoadLate, MISSION_LATE_SAVE_ORDER, nullptr);
}

int CMission::SaveMission(CQSaveContext* context, void*) {
  const CMissionState& s = State();
  const CMissionObjectives& o = s.objectives;
  int32 w[kWords] = {};
  w[kWordMission] = s.missionNumber;
  w[kWordPacked] = s.packedData;
  w[kWordCompleted] = o.completedCount;
  w[kWordLastCompleted] = o.lastCompleted;
  w[kWordCurrent] = o.current;
  w[kWordReviewState] = o.reviewState;
  w[kWordReviewTime] = std::bit_cast<int32>(o.reviewTime);
  for (int32 i = 0; i < MISSION_STAT_COUNT; ++i) w[kWordStats + i] = s.stats[i];
  for (int32 i = 0; i < MISSION_MAX_OBJECTIVES; ++i) w[kWordDone + i] = o.done[i];
  w[kWordIntensity] = CfgGetGameIntensity();
  u8 bytes[MISSION_DATA_SIZE];
  for (int32 i = 0; i < kWords; ++i) plat::StoreS32LE(bytes + 4 * i, w[i]);
  return qSaveWriteChunk(context, "MissionData", bytes, MISSION_DATA_SIZE);
}

int CMission::LoadMission(CQSaveContext*, const char* chunk, void* data, int size, void*) {
  if (chunk == nullptr || std::strcmp(chunk, "MissionData") != 0) {
    qERR(QERR_WARNING, "saved game: Mission/%s is not the game's: skipped", chunk != nullptr ? chunk : "");
    return 0;
  }
  if (data == nullptr || size != MISSION_DATA_SIZE) {
    Refuse("MissionData", "not 92 bytes");
    return 0;
  }
  int32 w[kWords];
  for (int32 i = 0; i < kWords; ++i) w[i] = plat::LoadS32LE(static_cast<const u8*>(data) + 4 * i);
  if (const char* why = CheckMissionData(w)) {
    Refuse("MissionData", why);
    return 0;
  }
  CMissionState& s = State();
  CMissionObjectives& o = s.objectives;
  const int32 packed = w[kWordPacked] != 0 ? 1 : 0;
  s.loadedFromSave = 1;
  o.completedCount = w[kWordCompleted];
  CfgSetGameIntensity(w[kWordIntensity]);
  if (s.missionNumber == 0) {
    // Opened from the menus: this chooses the mission; the play state reads the whole file
    // again once that mission is loaded.
    SetMission(w[kWordMission], packed);
    qSaveAbortRead();
    return 1;
  }
  if (s.missionNumber != w[kWordMission]) {
    Unload();
    MainMenuDropPausedSounds();
    SetMission(w[kWordMission], packed);
    qRdrCloseArchives(0);
    SetMissionDataPaths(w[kWordMission]);
    LoadObjectives("objectives.qrd");
    if (LoadScene() == 0 || LoadContents() == 0) {
      Unload();
      Refuse("MissionData", "its mission cannot be loaded");
      return 0;
    }
    if (CfgGetHWCardFlag() != 0) vwCameraSetObjectHSETest(0);
  }
  o.completedCount = w[kWordCompleted];
  o.lastCompleted = w[kWordLastCompleted];
  o.current = w[kWordCurrent];
  o.reviewState = w[kWordReviewState];
  o.reviewTime = std::bit_cast<float>(w[kWordReviewTime]);
  for (int32 i = 0; i < MISSION_STAT_COUNT; ++i) s.stats[i] = w[kWordStats + i];
  for (int32 i = 0; i < MISSION_MAX_OBJECTIVES; ++i) {
    o.done[i] = w[kWordDone + i];
    if (o.done[i] != 0) Map().MarkObjectiveDone(i, kDoneColour);
  }
  return 1;
}

int CMission::SaveLate(CQSaveContext* context, void*) {
  u8 bytes[MISSION_LATE_DATA_SIZE];
  plat::StoreS32LE(bytes, 1);
  return qSaveWriteChunk(context, "LateMissionData", bytes, MISSION_LATE_DATA_SIZE);
}

int CMission::LoadLate(CQSaveContext*, const char* chunk, void* data, int size, void*) {
  if (chunk == nullptr || std::strcmp(chunk, "LateMissionData") != 0) return 0;
  if (data == nullptr || size != MISSION_LATE_DATA_SIZE) {
    Refuse("LateMissionData", "not 4 bytes");
    return 0;
  }
  // The play state restarts this section again after the read: a loaded game starts them twice.
  PlayStartAnims("StartAnims.qrd", "LOAD_GAME_START");
  return 1;
}
