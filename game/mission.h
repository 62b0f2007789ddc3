// mission: the mission manager CMission, the one owner of the mission being played: its
// number, where its data comes from, the ordered load of its scene and contents, the ordered
// unload, the per-frame step and its saved-game chunks.
//
// This is the front end's bridge until the mission manager is complete: the data paths and a
// scene given by a script name (the `--script` scenes and the open-file command) load and unload
// for real; a numbered mission's scene cannot be loaded yet (LoadScene reports it and fails),
// the contents hold nothing, and the objectives, the per-frame step and the save handlers do
// nothing.
// Owns: between LoadScene and Unload, the node array, the model and material tables and the
// textures of the scene, and the four bound nodes. Main thread only.
#pragma once

#include <string>

#include "qtypes.h"

struct vwNode;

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
  // The two save handlers (none yet).
  static void RegisterSaveHandlers();
  // The mission's objectives ("objectives.qrd"); none yet.
  static int32 LoadObjectives();
  // Completed objectives, where the briefing starts (0: none yet).
  static int32 GetCompletedCount();
  // The scene: the texture directory cleared, the node array and the model tables made, the
  // scene script run, the textures loaded, world1, camera1, window1 and display bound, every
  // node updated once and the nodes bound to the Render, Display and Camera blocks. 1; 0 (with a
  // report) when there is no script to run.
  static int32 LoadScene();
  // The mission's contents (tactical map, pickups, effects, animations, features, weapons, AI,
  // vehicles): 1.
  static int32 LoadContents();
  // Everything the loads made, freed in order; nothing when nothing is loaded. 1.
  static int32 Unload();
  // No mission, no script, packed data on, nothing loaded. 1.
  static int32 Reset();
  static void BeginPlay();
  static int32 Update();
  static int32 IsLoaded();
  static vwNode* World();
  static vwNode* Camera();
  static vwNode* Window();
  static vwNode* Display();
};

// The search paths of one mission's data: the default directories, the image path, the reader's
// path and, with packed data, the mission's archive.
void SetMissionDataPaths(int32 mission);
