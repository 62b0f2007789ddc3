// Camera footprint and visible cells: before a camera pass draws a world with a partition grid,
// the camera's frustum is laid on the ground as a polygon in x-z and the cells under it that the
// camera can see are filed into rings by their diamond (Manhattan) distance from the camera's
// cell, so the render traversal can draw them front to back.
//
// Owns the footprint and the rings, rebuilt by every tiling. Limits: 50 rings of 30 cells each;
// a footprint has 3 or 5 points (room for the hull's end marker). Main thread only; one camera
// pass at a time.
#pragma once

#include "qClass/cls_camera.h"
#include "qClass/cls_world.h"
#include "qtypes.h"

enum : int32 {
  vwTILER_RINGS = 50,
  vwTILER_RING_CELLS = 30,
  vwFOOTPRINT_POINTS = 6,  // five points and the hull's end marker
  vwPLANE_MASK_ALL = 63,
};
constexpr float vwFOOTPRINT_LEVEL_ANGLE =
    0.174533f;  // radians: up to this pitch and roll the footprint has 3 points

struct vwCameraFootprint {
  Vec3 points[vwFOOTPRINT_POINTS];
  int32 count;  // 3 or 5, then the hull size
};

struct vwTilerCell {
  int32 column, row;       // the grid cell used
  int32 isVirtual;         // 1 when the cell stands in for a position beyond the grid
  float offsetX, offsetZ;  // virtual cells: how far the position lies from the cell used
  int32 planeMask;         // the planes the cell's sphere straddles; 63 for virtual cells
};

struct vwTilerRing {
  int32 count;
  vwTilerCell cells[vwTILER_RING_CELLS];
};

// Fills the rings for a world without virtual partition: 0, or the status of the camera's cell
// lookup (the rings then stay empty).
int32 vwCameraTileCells(vwNode* world, vwWorldData* worldData, vwCameraData* camera);
// The same for a world whose virtual partition is on: cells beyond the grid stand in as their
// nearest border cell.
int32 vwCameraTileCellsVirtual(vwNode* world, vwWorldData* worldData, vwCameraData* camera);
// Reorders points[0..count) so that the x-z hull comes first, in walking order; points has room
// for count + 1. The hull size, or 0 (reported) when the walk does not close.
int32 find_convex_hull_xz(Vec3* points, int32 count);
// Pseudo-angle of the direction from a to b in x-z, from 0 up to 2 pi, without trigonometry.
float vwPseudoAngleXZ(const Vec3* a, const Vec3* b);

// What the last tiling left, for the render traversal.
const vwTilerRing* vwCameraGetTilerRings();
const vwCameraFootprint* vwCameraGetFootprint();
// Rings and footprint back to empty.
void vwCameraResetTiler();
