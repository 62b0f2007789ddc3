// mission: the mission manager CMission, the one owner of the mission being played: its
// number, where its data comes from, the ordered load of its scene and contents, the ordered
// unload, the per-frame step, the move to the next mission and the mission's own chunks of a
// saved game ("Mission" order 0, "MissionLate" order 2000). It also owns the game's script
// interpreter, through which the mission's scene scripts run.
//
// The contents load and the unload run their steps from one ordered table each (mission.cpp);
// a step whose module holds nothing yet is an explicit empty entry there. The objectives, the
// weather and the tactical map are the mission's own parts (mission_objectives.cpp,
// mission_weather.cpp, map.h); until they are filled in, a mission has none.
//
// Owns: the mission state below; between LoadScene and Unload, the node array, the model and
// material tables, the textures and the sound set of the mission, and the four bound nodes.
// Limits: 10 objectives; "cp_count" at most 31 (the vehicles keep 32 flags numbered from 1).
// Threads: main thread only (the briefing thread reads only the load progress).
#pragma once

#include <string>

#include "qtypes.h"

class CGuiWeatherFX;
class CMissionMap;
class CQInterpreter;
struct CQSaveContext;
struct WeaponDef;
struct qImgImage;
struct qSndSound;
struct vwNode;

enum : int32 {
  MISSION_MAX_OBJECTIVES = 10,
  MISSION_MAX_CHECKPOINTS = 31,
  MISSION_PLAYER_RECORD_SIZE = 320,
  MISSION_DATA_SIZE = 92,       // the "MissionData" chunk: 23 words
  MISSION_LATE_DATA_SIZE = 4,   // "LateMissionData": the word 1
  MISSION_SAVE_ORDER = 0,
  MISSION_LATE_SAVE_ORDER = 2000,
};

// bannerMode: what the HUD banner shows.
enum : int32 {
  MISSION_BANNER_NONE = 0,
  MISSION_BANNER_OBJECTIVE = 1,
  MISSION_BANNER_STATISTICS = 2,
  MISSION_BANNER_WEAPON = 3,
  MISSION_BANNER_WEAPON_TIMED = 4,  // weapon information that closes itself at reviewTime
};

// The mission statistics counters (stats[]), kept by the vehicle, weapon and pickup modules.
enum : int32 {
  MISSION_STAT_ENEMIES_DESTROYED = 0,
  MISSION_STAT_ENEMIES_CREATED = 1,
  MISSION_STAT_SHOTS_FIRED = 2,
  MISSION_STAT_PICKUPS_TAKEN = 3,
  MISSION_STAT_PICKUPS_PLACED = 4,
  MISSION_STAT_COUNT = 5,
};

// What a saved game carries of the objectives; the objectives' own records are theirs.
struct CMissionObjectives {
  int32 count = 0;           // objective records, 0..10
  int32 completedCount = 0;
  int32 lastCompleted = -1;  // index of the objective completed last, -1 none
  int32 current = 0;         // the first objective not done (count when all are done)
  int32 reviewState = 0;
  float reviewTime = 0.0f;   // real-time clock seconds when the waiting state ends
  float elapsed = 0.0f;      // the HUD game timer's value
  float readTime = 4.0f;     // READ_TIME
  int32 done[MISSION_MAX_OBJECTIVES] = {};
  int32 frozen = 0;          // the final mission's end has begun: the banner commands rest
};

// Review states of the objectives (reviewState).
enum : int32 {
  MISSION_REVIEW_START = 100,      // waiting for the first review
  MISSION_REVIEW_IDLE = 101,
  MISSION_REVIEW_COMPLETED = 103,  // an objective was just completed
  MISSION_REVIEW_STATISTICS = 104, // statistics shown for a while
  MISSION_REVIEW_VOICE = 105,      // the objective's voice plays
  MISSION_REVIEW_DUE = 107,
};

// One objective of objectives.qrd; its done flag is CMissionObjectives::done.
struct CObjective {
  enum : int32 { TEXT_SIZE = 256 };
  int32 autoplay = 0;               // the review starts by itself when due
  vwNode* activeNode = nullptr;     // done when it becomes active
  vwNode* inactiveNode = nullptr;   // done when it becomes inactive (only without activeNode)
  qImgImage* image = nullptr;       // owned
  char imageName[32] = {};          // the picture's name, as the banner shows it
  char title[TEXT_SIZE] = {};
  char text[TEXT_SIZE] = {};
  char summary[TEXT_SIZE] = {};
  qSndSound* readSound = nullptr;   // the objective's voice
};

// The mission's fields that other modules read and change (the statistics, the death time, the
// banner, the limits of a network game). Everything else goes through CMission's operations.
struct CMissionState {
  int32 bannerMode = MISSION_BANNER_NONE;
  float savedMasterVolume = 1.0f;
  int32 loaded = 0;         // 1 between a successful LoadScene and Unload
  int32 missionNumber = 0;  // 1-based; 0 none chosen
  int32 packedData = 1;     // the packed scene script and the mission's archive
  std::string scriptName;   // when not empty, the scene script run instead of the numbered one
  int32 scriptScene = 0;    // the loaded scene came from a script name, not a mission number
  vwNode* world = nullptr;
  vwNode* camera = nullptr;
  vwNode* window = nullptr;
  vwNode* display = nullptr;
  CMissionObjectives objectives;
  int32 stats[MISSION_STAT_COUNT] = {};
  int32 isRace = 0;
  int32 checkpointCount = 0;
  int32 killLimit = 0;
  float timeLimit = 0.0f;
  CGuiWeatherFX* weather = nullptr;  // owned; in the overlay list while it exists
  int32 finalMission = 0;
  float deathTime = -1.0f;  // game time the player was destroyed, -1 none
  int32 carryRecord = 0;
  u8 carriedPlayer[MISSION_PLAYER_RECORD_SIZE] = {};
  int32 carriedWord = 0;
  int32 loadedFromSave = 0;
  int32 hasPlayer = 0;  // the contents load made a player vehicle
};

// Receives, in order, what a load and an unload do: "script <path>" for each script run,
// "checkpoint <text>" for each load-progress checkpoint, "step <name>" for each table step run
// and "empty <name>" for each step whose module holds nothing yet.
using MissionTrace = void (*)(const char* event);

class CMission {
 public:
  // Stores both; a non-zero mission also empties the script name. 1.
  static int32 SetMission(int32 mission, int32 packed);
  static int32 SetMissionNumber(int32 mission);
  // Sets or (null) empties the script name. 1.
  static int32 SetScriptName(const char* name);
  static int32 GetMissionNumber();
  static const std::string& GetScriptName();
  static int32 GetPackedData();
  static void SetPackedData(int32 packed);
  // The network game's limits (time in seconds, kills or laps).
  static void SetNetLimits(float timeLimit, int32 killLimit);
  // Registers "Mission" (order 0) and "MissionLate" (order 2000); once per program run.
  static void RegisterSaveHandlers();

  // "race.qrd" of the mission's data: with "cp_count", checkpointCount (at most 31) and a time
  // limit of 20 s, and 1; else 0. The result is isRace.
  static int32 ReadRaceSettings();
  // The scene: textures cleared, race settings, support\initm<N>.vw, the node array and model
  // tables, the scene script (the script name, else m<N>_qbd.vs packed or m<N>.vs), the sound
  // set M<N>, the textures, world1, camera1, window1 and display bound, every node updated once,
  // the nodes bound to the Render, Display and Camera blocks. 1; 0 (reported, everything made
  // so far unloaded) when the node array cannot be made, or for a numbered mission without
  // world1 or camera1.
  static int32 LoadScene();
  // The mission's contents, step by step (mission.cpp's table). 1; 0 (reported) when the
  // scene is not loaded, or when a numbered mission made no player vehicle (the steps after
  // the player's do not run; the caller unloads). hasPlayer tells whether one was made.
  static int32 LoadContents();
  // Everything the loads made, freed in order, then Reset; nothing when nothing is loaded. 1.
  static int32 Unload();
  // No mission, no script, packed data on, no objectives, nothing loaded, the weather deleted. 1.
  static int32 Reset();
  // Start of play: the saved game's mark is cleared.
  static void BeginPlay();
  // The per-frame mission step (the frame step calls it). 1.
  static int32 Update();
  // The mission is won: 0 with campaignComplete set after the final mission, else the player's
  // record is carried and the next mission's movie follows (GoToMission); its result.
  static int32 CompleteMission();
  // Changes to the movie of that mission. 1.
  static int32 GoToMission(int32 mission);

  // ---- The objectives (mission_objectives.cpp) ----
  // Reads the objectives file; 1 when it cannot be read, else 0.
  static int32 LoadObjectives(const char* file = "objectives.qrd");
  // Binds the objectives' nodes and sounds once the scene exists. 0.
  static int32 FindObjectiveNodes(const char* file = "objectives.qrd");
  static int32 FreeObjectives();
  // The index of the first objective not done.
  static int32 FindCurrentObjective();
  // The objective command (24) and the automatic review.
  static void ReviewObjective();
  static void ShowStatistics(int32 show);
  // The weapon information of a weapon; timed closes itself at reviewTime.
  static void ShowWeaponInfo(int32 show, int32 timed, const WeaponDef* weapon);
  // The review sound of the statistics and weapon banners.
  static void PlayReviewSound();
  // The per-frame completion test and review state step.
  static void UpdateObjectives();
  // Completed objectives, where the briefing starts.
  static int32 GetCompletedCount();
  // The title, text and picture of objective index (0-based) for the briefing; 1, or 0 (outs
  // null) for an index outside 0..count-1. Any out may be null.
  static int32 GetObjective(int32 index, const char** title, const char** text, qImgImage** picture);
  // The record of objective index, or null outside 0..count-1.
  static const CObjective* Objective(int32 index);
  // Opens (1) or closes (0) the objective banner; closing undoes the voice's duck.
  static int32 ShowObjectiveBanner(int32 show);
  // Gives the master volume back to what it was before a review's voice ducked it, and lets
  // VOICE sounds play again; nothing when nothing is ducked (the program's shut-down calls it
  // before the settings are written).
  static void RestoreDuckedVolume();
  // The cue callback of the objectives' voices: cue 0 opens the objective banner, 1 closes it,
  // 2 gives the volume back and leaves the banner as it is.
  static void ObjectiveCue(int32 cue);
  // The text of the statistics or weapon banner last built.
  static const char* BannerText();
  // ---- The weather (mission_weather.cpp) ----
  static void LoadWeather(const char* file);
  // The weather hidden, off the overlay list and deleted (the reset, and the engine's stop when
  // play ends without an unload).
  static void FreeWeather();

  // The mission's fields and parts.
  static CMissionState& State();
  static CMissionMap& Map();
  static int32 IsLoaded();
  // 1 while the loaded scene is one a script name chose (an opened script, the engine demo).
  static int32 IsScriptScene();
  static vwNode* World();
  static vwNode* Camera();
  static vwNode* Window();
  static vwNode* Display();
  // The game's interpreter (the compiled-script cache "interp.qbd" along ".;qbd").
  static CQInterpreter& Interpreter();
  // Null removes the trace.
  static void SetTrace(MissionTrace trace);
  // The save handlers (registered by RegisterSaveHandlers), for tests and the fuzz target.
  static int SaveMission(CQSaveContext* context, void* user);
  static int LoadMission(CQSaveContext* context, const char* chunk, void* data, int size, void* user);
  static int SaveLate(CQSaveContext* context, void* user);
  static int LoadLate(CQSaveContext* context, const char* chunk, void* data, int size, void* user);
};

// Restarts the start animations of a section ("NEW_GAME_START", "LOAD_GAME_START") of the file
// (mission_weather.cpp).
void PlayStartAnims(const char* file, const char* section);

// The search paths of one mission's data: the default directories, the image path, the reader's
// path and, with packed data, the mission's archive qbd\m<N>\qrdr.qbd.
void SetMissionDataPaths(int32 mission);
