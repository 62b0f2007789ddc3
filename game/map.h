// map: the mission's tactical map, CMissionMap: coloured outline areas of the mission's ground
// drawn over the HUD view, centred on the followed vehicle and turned with its view, with
// markers for the vehicles; it opens and closes with a short zoom and is zoomed in steps, and
// the areas of objectives blink and dim as the objectives module asks.
//
// Owns: the areas (heap), the map file's path and the map's state; the part of the mission
// object that holds it. The map file ".\maps\m<N>.qmap" is read through the platform's file
// layer relative to the working directory: version 5, a reserved word, six extent floats, then
// area records (colour red, blue, green; point count; points; objective index) to the end.
// Limits: a point count is held to what the file still holds. Threads: main thread only.
#pragma once

#include <cstddef>

#include "qMath/qmath_types.h"
#include "qtypes.h"

struct CVehicle;
struct vwNode;
struct qSndSound;

// One outline polygon of the map.
struct CMapArea {
  CMapArea* next = nullptr;
  u8 colour[3] = {255, 255, 255};  // in the file's order: red, blue, green
  int32 count = 0;
  Vec3* points = nullptr;  // count points (heap)
  int32 objective = -1;    // the objective it belongs to, -1 none
  int32 selectedPoint = -1;
  int32 blinking = 0;
  float blinkTimer = 0.0f;
  u32 colours = 0;  // low half drawn; from the colour: low bright, high dim
  float bounds[6] = {};  // min x, 0, min z, max x, (unused), max z

  // Builds the colour pair from colour.
  void BuildColours();
};

class CMissionMap {
 public:
  CMissionMap();
  ~CMissionMap();
  CMissionMap(const CMissionMap&) = delete;
  CMissionMap& operator=(const CMissionMap&) = delete;

  // Reads ".\maps\m<mission>.qmap" and finds the map's sounds. FALSE when the file cannot be
  // read or has another version (the map stays empty, loaded 0).
  BOOL Load(int32 mission);
  // The reader of Load over bytes already in memory (path names them in reports).
  BOOL LoadBytes(const u8* data, size_t size, const char* path);
  // Hides the map, frees the areas and the path and resets the map; the rectangles stay.
  void Free();
  // Back to the state of a new map (areas must have been freed).
  void Reset();
  void SetWorld(vwNode* node) { world = node; }
  // Stores the view rectangle, the hole (grown by one pixel; null or all zero for none) and
  // the view's centre.
  void SetViewRect(const RECT* view, const RECT* hole);
  // The map follows the vehicle's position and view direction (null: the middle of the
  // extents, looking down -z); zoom 1.
  void Follow(CVehicle* vehicle);
  // The show counter, shared by all requests: on adds one and opens the map once it is
  // positive; off takes one and closes it at 0 or below (held at 0).
  void Show(int32 on);
  // While shown: zoom x 1.1 or x 0.9 with a click.
  void ZoomIn();
  void ZoomOut();
  // The frame's step: animation, areas (not in network games), markers. FALSE when the map is
  // neither shown nor animating.
  BOOL Draw();
  // The areas of the objective: colour (red, blue, green) when given, then blinking; a change
  // of blinking rebuilds the pair and clears the selected point.
  void SetObjectiveState(int32 objective, int32 blinking, const u8* colour);
  // The areas of the objective take the colour and draw its dim half.
  void MarkObjectiveDone(int32 objective, const u8* colour);

  // The screen point of a world point (x and y of out).
  void Transform(const Vec3& p, float out[2]) const;
  int32 AreaCount() const;
  // The show counter is the program's, shared by every map; tests start it again.
  static void ResetShowCounter();

  RECT viewRect = {};
  RECT holeRect = {};
  int32 version = 5;
  int32 reserved = 0;
  float extents[6] = {};
  CMapArea* areas = nullptr;
  int32 loaded = 0;
  CVehicle* vehicle = nullptr;
  vwNode* world = nullptr;
  int32 centreX = 0, centreY = 0;
  char* path = nullptr;
  qSndSound* onSound = nullptr;
  qSndSound* offSound = nullptr;
  qSndSound* clickSound = nullptr;
  int32 shown = 0;
  int32 animating = 0;
  const Vec3* focus = nullptr;
  const Vec3* direction = nullptr;
  Vec3 extentCentre = {};
  Vec3 scale = {};
  float animT = 0.0f;
  float zoom = 0.7f;
  Vec3 scaleFrom = {}, scaleTo = {};
  float animStep = 0.15f;
  float radiusSquared = 450.0f * 450.0f;

 private:
  static const Vec3 kFixedDirection;  // the view direction without a followed vehicle
  void Open();
  void Close();
  void DrawArea(CMapArea* area);
  void DrawMarkers();
  void FreeAreas();
};
