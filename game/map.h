// map: the mission's tactical map, CMissionMap: outline areas of the mission's ground drawn
// over the HUD view around the player, with markers for the vehicles, opened and closed with a
// short zoom and zoomed in steps; areas of objectives blink and dim as they are done.
//
// Until the map files are read there is no map: Load finds none, the map never opens and
// there is nothing to draw or recolour. Owns: the map's state (a part of the mission).
// Threads: main thread only.
#pragma once

#include "qtypes.h"

struct CVehicle;
struct vwNode;

class CMissionMap {
 public:
  // Reads the map of the mission; FALSE when it has none.
  BOOL Load(int32 mission);
  // Hides the map and frees its areas.
  void Free();
  void SetWorld(vwNode* node) { world = node; }
  // The shared show counter: on adds one and opens the map when positive, off takes one and
  // closes it at 0.
  void Show(int32 on);
  void ZoomIn();
  void ZoomOut();
  // The areas of an objective take the done colour.
  void MarkObjectiveDone(int32 objective, const u8* colour);

  int32 loaded = 0;
  int32 shown = 0;
  vwNode* world = nullptr;
};
