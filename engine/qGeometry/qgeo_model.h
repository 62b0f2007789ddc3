// qGeometry patch clipping: cuts a closed ground outline (a crater or quicksand rim) out of the
// terrain of one world partition cell.
//
// ClipPatch builds, for every terrain node of the cell whose model the outline touches, a
// replacement model with the outline's interior removed and the polygons around it re-cut and
// re-triangulated; it refines the outline so that it shares the terrain's vertices and heights.
// Nothing in the scene changes until qGeoApplyPatchClipResult puts the new models on.
//
// Terrain nodes are active nodes with vwNF_CAN_MODIFY; nodes with vwNF_CLIP_TO (earlier
// features, buildings) keep the outline off them: touching one refuses the whole cut. Models are
// taken as lying in world coordinates (terrain sits directly under its world).
//
// Clip space: the clipper compares x and y, so world (x, y, z) becomes (x, -z, y) there.
//
// Owns: a result's entries and pair arrays, and the new models of entries not yet applied
// (freed with the result). The refined outline is handed to the caller (malloc'd; free()).
// Limits: an outline of at most kGeoPatchOutlineMax vertices; a hole triangulation of at most
// kGeoHoleMaxTriangles triangles. Main thread only.
#pragma once

#include "qClass/cls_world.h"
#include "qGeometry/qgeometry.h"
#include "qMath/qmath_types.h"
#include "qModel/qmodel.h"
#include "qtypes.h"

struct vwNode;
struct vModMaterial;

enum : int32 {
  // No clip against even a triangle fits the clipper's side tables beyond this.
  kGeoPatchOutlineMax = kGeoWeilerSideTableSize / 4,
  kGeoHoleMaxTriangles = 1024,
};

// A closed ground polygon in world coordinates (x and z used, y the height).
struct qGeoOutline {
  int32 count;
  Vec3* verts;
};

// One terrain node and the model that replaces its own when the result is applied.
struct qGeoPatchPair {
  vwNode* node;
  Model3D* model;
};

// The nodes of one cell cut by one ClipPatch call.
struct qGeoPatchEntry {
  int32 pairCount;
  qGeoPatchPair* pairs;
  vwAreaPartition* cell;
};

struct qGeoPatchClipResult {
  int32 outlineCount;
  Vec3* outline;  // the refined outline of the last successful cut, world coordinates
  int32 entryCount;
  qGeoPatchEntry* entries;
};

// A zeroed result; null when memory runs out.
qGeoPatchClipResult* qGeoNewPatchClipResult();
// Frees the entries (with the new models of pairs not yet applied) and the record; not the
// outline, which the caller adopts. Null-safe.
void qGeoFreePatchClipResult(qGeoPatchClipResult* result);

// Cuts the outline (count world vertices) out of the cell's terrain. Returns the number of nodes
// that received a new model, with one more entry and the refined outline in the result (the
// previous outline pointer is overwritten, not freed); 0 when nothing was cut or the cut is
// refused (result and scene unchanged, every model made freed); -1 for a null cell, outline or
// result.
int32 ClipPatch(int32 count, const Vec3* outline, vwAreaPartition* cell, qGeoPatchClipResult* result);

// Puts every pair's new model on its node (the old model is freed unless other nodes show it),
// counts one more feature in each entry's cell and empties the entries' pairs. 0.
int32 qGeoApplyPatchClipResult(qGeoPatchClipResult* result);

// A new object3d feature node under the world, with clip_to set, the zone of the entry's first
// terrain node that has one, and a new empty model, which is returned. Null (and *outNode null)
// when the node or the model cannot be made.
Model3D* qGeoMakeFeatureNode(const qGeoPatchEntry* entry, vwNode* world, vwNode** outNode);

// Adds one feature polygon (priority 0, one-sided, no zones) through vModAddPolygon and returns
// its result; -1 (reported) for fewer than 3 vertices. Without material and coordinates the
// polygon gets a random debug colour.
int32 qGeoAddFeaturePolygon(Model3D* model, int32 count, const Vec3* verts, vModMaterial* material,
                            const float* uv);

// Triangulates a polygon (n clip-space vertices) around one hole lying inside it (m vertices),
// first giving every hole vertex the height of the polygon's plane (written into hole). Writes
// up to maxTriangles triangles as index triples (0..n-1 the polygon, n..n+m-1 the hole), each
// counter-clockwise in x/y, and returns their count (n + m for a good input); -1 when n or m is
// below 3, n + m exceeds kGeoHoleMaxTriangles, or memory runs out.
int32 qGeoTriangulateHole(const qGeoVertex* polygon, int32 n, qGeoVertex* hole, int32 m, int32* triangles,
                          int32 maxTriangles);
