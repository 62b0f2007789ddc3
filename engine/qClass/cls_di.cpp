// Spatial queries: altitude probes, line queries and proximity over a world's partition cells and
// its own children, with the model tests of qModel/vmod_hit.h.

#include "qClass/cls_di.h"

#include <cmath>
#include <cstring>

#include "qClass/cls_camera.h"
#include "qClass/cls_internal.h"
#include "qClass/cls_light.h"
#include "qClass/cls_list.h"
#include "qClass/cls_object3d.h"
#include "qClass/cls_seq.h"
#include "qClass/cls_world.h"
#include "qModel/vmod_hit.h"
#include "qModel/vmod_init.h"

namespace {

// The kind decides which fields of Query count: result and probe for kAltitude; result, a, b and
// the segment box for kLine; points, count and results for the two multi-point kinds.
enum Kind { kAltitude, kAltitudePoints, kLine, kLines };

const Vec3 kUnitScale{1.0f, 1.0f, 1.0f};

// Switches that outlive a query.
int32 g_firstHitOnly = 0;
// Both line functions set this to 0 before they return, so a mask holds for one line query.
// g_firstHitOnly stays until it is changed.
uint32 g_exclude = 0;

// The query running now.
struct Query {
  Kind kind;
  uint32 surface;  // node flag a node must carry
  vClsDIResult* result;
  Vec3 probe;
  Vec3 a, b, segMin, segMax;
  // Multi-point queries.
  const Vec3* points;  // the points (or segment ends) as tested now
  // For kLines the points array holds 2 * count entries, the two ends of segment i at 2 * i and 2
  // * i + 1.
  int32 count;         // points, or segments
  float limit;
  vClsDIResult* results;
  Vec3 segMins[vwDI_MAX_POINTS / 2], segMaxs[vwDI_MAX_POINTS / 2];
};
// One record serves all queries, so a query must not start while another is walking the graph.
// vClsDIProximity keeps its data in a Proximity instead, which lets InSight run a line query from
// inside it.
Query g_q;

void ReportFull() { qERR(QERR_WARNING, "Database intersections array is full"); }

bool FirstHitDone() {
  // Altitude queries give false below whatever the switch says: they collect the surfaces they
  // find, and vClsDIAltitudeBelow chooses among them afterwards.
  if (!g_firstHitOnly) return false;
  if (g_q.kind == kLine) return g_q.result->count > 0;
  if (g_q.kind == kLines) return g_q.results[0].count > 0;
  return false;
}

// Cell index of a coordinate without undefined conversions.
int32 FloorToInt(float v) {
  const float f = std::floor(v);
  // Written as a negated comparison so that NaN lands here too and gives -1000000000. The bounds
  // keep the cast within the range of int32.
  if (!(f > -1.0e9f)) return -1000000000;
  if (!(f < 1.0e9f)) return 1000000000;
  return static_cast<int32>(f);
}

bool HasGrid(const vwWorldData* w) { return w->cells && w->columns > 0 && w->rows > 0; }

int32 Clamp(int32 v, int32 lo, int32 hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Rows are the outer index. There is no range check, so callers clamp or test first.
vwAreaPartition* CellAt(const vwWorldData* w, int32 column, int32 row) { return &w->cells[row][column]; }

// The axis box of a node's 8 transformed corners.
void CornerBox(const Vec3 c[8], Vec3* lo, Vec3* hi) {
  *lo = c[0], *hi = c[0];
  for (int32 i = 1; i < 8; i++) {
    lo->x = std::fmin(lo->x, c[i].x), lo->y = std::fmin(lo->y, c[i].y), lo->z = std::fmin(lo->z, c[i].z);
    hi->x = std::fmax(hi->x, c[i].x), hi->y = std::fmax(hi->y, c[i].y), hi->z = std::fmax(hi->z, c[i].z);
  }
}

bool BoxesOverlapStrict(const Vec3& lo, const Vec3& hi, const Vec3& mn, const Vec3& mx) {
  // Boxes that merely touch do not overlap. A level segment at height 0 misses a flat box at
  // height 0, since 0 < 0 is false, while a segment from height -1 to 1 passes.
  return lo.x < mx.x && mn.x < hi.x && lo.y < mx.y && mn.y < hi.y && lo.z < mx.z && mn.z < hi.z;
}

void XZBounds(const Vec3 c[8], float* minX, float* maxX, float* minZ, float* maxZ) {
  *minX = *maxX = c[0].x;
  *minZ = *maxZ = c[0].z;
  for (int32 i = 1; i < 8; i++) {
    *minX = std::fmin(*minX, c[i].x), *maxX = std::fmax(*maxX, c[i].x);
    *minZ = std::fmin(*minZ, c[i].z), *maxZ = std::fmax(*maxZ, c[i].z);
  }
}

// Box corners under the current top; false when the node has no valid box.
bool Corners(vwNode* node, Vec3 out[8]) {
  const vwNodeStatus st = vwNodeGetTransformedCorners(node, out);
  // For a switch node the bad-class status counts as success as well; other failures reject the
  // node.
  return st == vwSTATUS_OK || (st == vwSTATUS_BAD_CLASS && node->classType == vwCLASS_SWITCH);
}

void SegmentBox(const Vec3& a, const Vec3& b, Vec3* mn, Vec3* mx) {
  *mn = Vec3{std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
  *mx = Vec3{std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
}

// Pushes the node's transform as a new level: true when a level was pushed.
bool PushTransform(vwNode* node, Matrix3x4* storage) {
  // The pushed level lives in the node's own record for camera, object3d and light, and in the
  // caller's storage for animate, so storage must outlive the level. After true the caller owes
  // one qMthPop; after false it must not pop.
  void* data = node->classData;
  switch (node->classType) {
    case vwCLASS_CAMERA: {
      auto* c = static_cast<vwCameraData*>(data);
      qMthPushCopy(&c->worldMatrix);
      if (c->flags & vwCAM_MATRIX_GIVEN) {
        qMthMultiply(&c->localMatrix, 1);
      } else {
        qMthMultiplyTRS(&c->rotate, &c->translate, &kUnitScale);
      }
      return true;
    }
    case vwCLASS_OBJECT3D: {
      auto* o = static_cast<vwObject3DData*>(data);
      if (o->flags & vwO3D_IDENTITY) return false;
      // The stored world matrix serves when there is a single chain of parents and it is not
      // stale. A node reached through two parents has two places in the world, so its matrix is
      // built again under the current top.
      if (!(node->flags & vwNF_SINGLE_PARENT_CHAIN) || (o->flags & vwO3D_WORLD_STALE)) {
        qMthPushCopy(&o->worldMatrix);
        qMthMultiply(&o->localMatrix, 1);
        // The rebuilt matrix also refreshes the stored one. The stale mark stays while the local
        // matrix is itself marked dirty, or when the result belongs to one of several parent
        // chains.
        if ((node->flags & vwNF_SINGLE_PARENT_CHAIN) && !(o->flags & vwO3D_MATRIX_DIRTY))
          o->flags &= ~vwO3D_WORLD_STALE;
      } else {
        // Loading the stored matrix in place of a product is right because QueryLevel starts at
        // identity: the stack holds node-to-root matrices.
        qMthPush(&o->worldMatrix);
        qMthLoadMatrix(&o->worldMatrix);
      }
      return true;
    }
    case vwCLASS_LIGHT: {
      auto* l = static_cast<vwLightData*>(data);
      qMthPushCopy(&l->matrix);
      qMthTranslate(l->translate.x, l->translate.y, l->translate.z);
      qMthRotateY(l->orientation.y);
      qMthRotateX(l->orientation.x);
      qMthRotateZ(l->orientation.z);
      return true;
    }
    case vwCLASS_ANIMATE: {
      auto* a = static_cast<vwAnimateData*>(data);
      // The record's matrix is the local one and must not be overwritten, so the product goes into
      // the caller's storage.
      qMthPushCopy(storage);
      qMthMultiply(&a->matrix, 1);
      return true;
    }
    default:
      return false;
  }
}

// The box test of the query; for multi-point queries it narrows the node's flags.
bool BoxTest(vwNode* node, int32* flags) {
  Vec3 c[8];
  if (!Corners(node, c)) return false;
  switch (g_q.kind) {
    case kAltitude: {
      float minX, maxX, minZ, maxZ;
      XZBounds(c, &minX, &maxX, &minZ, &maxZ);
      // Height is left out, and the edges count as inside, so a point on the seam between two
      // nodes reaches both of them.
      return g_q.probe.x >= minX && g_q.probe.x <= maxX && g_q.probe.z >= minZ && g_q.probe.z <= maxZ;
    }
    case kAltitudePoints: {
      float minX, maxX, minZ, maxZ;
      XZBounds(c, &minX, &maxX, &minZ, &maxZ);
      int32 left = 0;
      for (int32 i = 0; i < g_q.count; i++) {
        // A point closed at a higher level stays closed. The flags belong to this visit, so
        // closing one here does not affect the node's siblings.
        if (!flags[i]) continue;
        const Vec3& p = g_q.points[i];
        if (p.x >= minX && p.x <= maxX && p.z >= minZ && p.z <= maxZ) {
          left++;
        } else {
          flags[i] = 0;
        }
      }
      return left > 0;
    }
    case kLine: {
      Vec3 lo, hi;
      CornerBox(c, &lo, &hi);
      return BoxesOverlapStrict(lo, hi, g_q.segMin, g_q.segMax);
    }
    case kLines: {
      // The node's box once, against every open segment.
      Vec3 lo, hi;
      CornerBox(c, &lo, &hi);
      int32 left = 0;
      for (int32 i = 0; i < g_q.count; i++) {
        if (!flags[i]) continue;
        if (BoxesOverlapStrict(lo, hi, g_q.segMins[i], g_q.segMaxs[i])) {
          left++;
        } else {
          flags[i] = 0;
        }
      }
      return left > 0;
    }
  }
  return false;
}

// Line queries on a node tested by its box: the faces decide and are recorded for the node.
void BoxFaces(vwNode* node, const int32* flags) {
  Vec3 c[8];
  if (!Corners(node, c)) return;
  if (g_q.kind == kLine) {
    vClsDIResult* r = g_q.result;
    // The test fills the next free slot, and the count rises on a hit alone. Visit has turned back
    // at vwDI_MAX_HITS, so the slot index stays below that limit.
    if (vModDISegmentBox(c, &r->hits[r->count], &g_q.a, &g_q.b)) {
      r->hits[r->count].node = node;
      r->count++;
    }
    return;
  }
  int32 before[vwDI_MAX_POINTS / 2];
  // The box test is not told the node, so the old counts mark where the new hits begin. With 2
  // hits before and 4 after, entries 2 and 3 are stamped.
  for (int32 i = 0; i < g_q.count; i++) before[i] = g_q.results[i].count;
  if (vModDISegmentsBox(c, g_q.results, g_q.points, flags, g_q.count)) {
    for (int32 i = 0; i < g_q.count; i++)
      for (int32 h = before[i]; h < g_q.results[i].count; h++) g_q.results[i].hits[h].node = node;
  }
}

void ModelTest(vwNode* node, const int32* flags) {
  Model3D* model = node->graphics;
  switch (g_q.kind) {
    case kAltitude: {
      vClsDIResult* r = g_q.result;
      // Same slot rule as in BoxFaces: a miss leaves the count alone, and the next test writes
      // over the slot.
      if (vModDIProbeModelBelow(model, &r->hits[r->count], &g_q.probe)) {
        r->hits[r->count].node = node;
        r->hits[r->count].uvValid = 0;
        r->count++;
      }
      break;
    }
    case kAltitudePoints:
      vModDIProbeModelPoints(node, model, g_q.points, flags, g_q.count, g_q.limit, g_q.results);
      break;
    case kLine: {
      vClsDIResult* r = g_q.result;
      if (vModDISegmentModel(model, &r->hits[r->count], &g_q.a, &g_q.b)) {
        r->hits[r->count].node = node;
        r->count++;
      }
      break;
    }
    case kLines:
      vModDISegmentsModel(node, model, g_q.points, flags, g_q.count, g_q.results);
      break;
  }
}

bool Takes(const vwNode* node) {
  // A node refused here hides its whole subtree, because Visit turns back before the children. A
  // group must carry the surface flag itself for a floor beneath it to be found.
  if (!node || !(node->flags & vwNF_ACTIVE) || !(node->flags & g_q.surface)) return false;
  const bool line = g_q.kind == kLine || g_q.kind == kLines;
  if (line && (node->flags & g_exclude)) return false;
  // Line queries put each node through the zone filter; altitude queries do so for nodes that
  // carry vwNF_DI_ZONE_CHECK.
  if ((line || (node->flags & vwNF_DI_ZONE_CHECK)) && !vModZoneFilterAccepts(node->zoneID)) return false;
  return true;
}

// One node and its subtree; flags (multi-point queries) are the caller's and copied here.
void Visit(vwNode* node, int32 siblings, const int32* parentFlags, int32 depth) {
  // The cheap refusals come first, then the box, the transform, the node's own model and the
  // children. siblings is the number of nodes at this level, not an index, and decides whether the
  // box test is made.
  if (!Takes(node)) return;
  if (depth >= vwNODE_MAX_DEPTH) {
    vwClsReportDepth(node);
    return;
  }
  // A query therefore changes the graph: the mark is gone from the nodes it reached.
  node->flags &= ~vwNF_TRANSFORM_CHANGED;
  const bool single = g_q.kind == kAltitude || g_q.kind == kLine;
  // Checked for the queries with one result. The multi-point kinds have a count per point or
  // segment, and those are not looked at here.
  if (single && g_q.result->count >= vwDI_MAX_HITS) {
    ReportFull();
    return;
  }
  switch (node->classType) {
    case vwCLASS_SOUND:
      return;
    case vwCLASS_LOD:
      // The bound is on the squared distance: a near range of 2 (4) is searched, one of 3 (9) is
      // passed over. Levels meant for a distant view thus add no hits of their own.
      if (node->classData && static_cast<const vwLODData*>(node->classData)->nearSquared > 5.0f) return;
      break;
    case vwCLASS_SEQUENCE:
      if (node->classData && !static_cast<const vwSequenceData*>(node->classData)->active) return;
      break;
    case vwCLASS_CAMERA:
    case vwCLASS_OBJECT3D:
    case vwCLASS_ANIMATE:
    case vwCLASS_LIGHT:
    case vwCLASS_SWITCH:
      break;
    default:
      qERR(QERR_WARNING, "Unrecognized node class type:  node = %s class_type = %d", node->description,
           node->classType);
      return;
  }
  // PushTransform reads the record without a null test, so this has to come before it.
  if (!node->classData) return;

  // A fresh copy at each level: BoxTest narrows it for this subtree, and the next sibling starts
  // again from the parent's flags.
  int32 flags[vwDI_MAX_POINTS];
  const bool multi = !single;
  // Single-hit queries pass no flags; the null test also keeps gcc 12 at -O3 from warning that
  // it cannot prove so.
  if (multi && parentFlags != nullptr) std::memcpy(flags, parentFlags, sizeof(int32) * g_q.count);

  const bool byBox = (g_q.kind == kLine || g_q.kind == kLines) && (node->flags & vwNF_INTERSECT_BBOX);
  // An only child goes on without the box test, unless its box is to stand for it. A camera is not
  // box-tested in either case.
  if ((siblings > 1 || byBox) && node->classType != vwCLASS_CAMERA) {
    if (!BoxTest(node, flags)) return;
    if (byBox) {
      // The box stands for the whole subtree, so neither the node's model nor its children are
      // tested.
      BoxFaces(node, flags);
      return;
    }
  }

  Matrix3x4 storage;
  // Pushed after the box test, whose corners are worked out under the parent's level. The returns
  // all lie above this point, so the stack stays balanced.
  const bool pushed = PushTransform(node, &storage);
  if (node->graphics) ModelTest(node, flags);
  if (node->classType == vwCLASS_SEQUENCE) {
    // A sequence is searched through its current child alone.
    vwNode* child = vwSequenceGetCurrentChild(node);
    if (child && !FirstHitDone()) Visit(child, node->childCount, flags, depth + 1);
  } else {
    for (int32 i = 0; i < node->childCount; i++) {
      if (FirstHitDone()) break;
      if (node->classType == vwCLASS_SWITCH && !vwSwitchIsChildSelected(node, i)) continue;
      Visit(node->children[i], node->childCount, flags, depth + 1);
    }
  }
  if (pushed) qMthPop();
}

void VisitCell(const vwAreaPartition* cell, const int32* flags) {
  for (int32 i = 0; i < cell->nodeCount; i++) {
    if (FirstHitDone()) return;
    // The extra 1 makes siblings at least 2, so a node that is alone in its cell still gets the
    // box test. VisitWorldChildren does the same.
    Visit(cell->nodes[i], cell->nodeCount + 1, flags, 0);
  }
}

void VisitWorldChildren(vwNode* world, const int32* flags) {
  for (int32 i = 0; i < world->childCount; i++) {
    if (FirstHitDone()) return;
    Visit(world->children[i], world->childCount + 1, flags, 0);
  }
}

// Checks the world and gets its data; reports like the class operations.
vwWorldData* WorldOf(vwNode* world, vwNodeStatus* st) {
  if (!world) {
    *st = vwClsNullNode();
    return nullptr;
  }
  if (!world->classData) {
    qERR(QERR_ERROR, "Null class data pointer");
    *st = vwSTATUS_NULL;
    return nullptr;
  }
  if (world->classType != vwCLASS_WORLD) {
    qERR(QERR_ERROR, "Bad Class Found.");
    *st = vwSTATUS_BAD_CLASS;
    return nullptr;
  }
  *st = vwSTATUS_OK;
  return static_cast<vwWorldData*>(world->classData);
}

// Every query starts from an up-to-date graph on a level of its own.
struct QueryLevel {
  Matrix3x4 m;
  QueryLevel() {
    // Comes before the walk because Visit relies on up-to-date boxes and stored world matrices.
    vwListUpdateDirty();
    qMthPush(&m);
    qMthLoadIdentity();
  }
  // Popping in the destructor covers the early returns as well. The stack was given the address of
  // m, so a QueryLevel must stay where it was made.
  ~QueryLevel() { qMthPop(); }
};

// The cell a point uses: false for none; offset is how far the point moves into a border cell.
bool CellForPoint(const vwWorldData* w, float x, float z, int32* column, int32* row, Vec3* offset) {
  *offset = Vec3{0, 0, 0};
  if (!HasGrid(w)) return false;
  const int32 c = FloorToInt((x - w->originX) * w->invCellX);
  // invCellZ carries the sign: rows run from originZ down to limitZ, so a smaller z gives a higher
  // row.
  const int32 r = FloorToInt((z - w->originZ) * w->invCellZ);
  if (c >= 0 && c < w->columns && r >= 0 && r < w->rows) {
    *column = c;
    *row = r;
    return true;
  }
  // On false, column and row are left unset, so callers must look at the result first.
  if (!w->virtualPartition) return false;
  *column = Clamp(c, 0, w->columns - 1);
  *row = Clamp(r, 0, w->rows - 1);
  *offset =
      Vec3{static_cast<float>(*column - c) * w->cellSizeX, 0.0f, static_cast<float>(*row - r) * w->cellSizeZ};
  // With originX 0, cells 100 wide and x = -150 the column is -2 and clamps to 0. The offset of 2
  // * 100 moves the point to 50, the same spot within the border cell.
  return true;
}

bool Finite(const Vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// A segment box that misses the world's area (no cell can matter).
bool MissesArea(const vwWorldData* w, const Vec3& mn, const Vec3& mx) {
  // The area takes in its originX and originZ edges and leaves out limitX and limitZ, as the cell
  // index does: a point right on limitX already has index columns.
  return mn.x >= w->limitX || mx.x < w->originX || mn.z > w->originZ || mx.z <= w->limitZ;
}

void Move(Vec3* p, const Vec3& d, float s) {
  // Cells tile X and Z, so the height is left alone.
  p->x += s * d.x;
  p->z += s * d.z;
}

// One cell of a line walk (virtual border cells move the segment there and the hits back).
void LineCell(const vwWorldData* w, int32 column, int32 row) {
  Vec3 off;
  const bool inside = column >= 0 && column < w->columns && row >= 0 && row < w->rows;
  if (inside) {
    VisitCell(CellAt(w, column, row), nullptr);
    return;
  }
  if (!w->virtualPartition) return;
  const int32 cc = Clamp(column, 0, w->columns - 1), cr = Clamp(row, 0, w->rows - 1);
  off =
      Vec3{static_cast<float>(cc - column) * w->cellSizeX, 0.0f, static_cast<float>(cr - row) * w->cellSizeZ};
  const int32 first = g_q.result->count;
  // The segment moves and the nodes stay, so their stored world matrices remain valid. The box has
  // to move along with the ends, or BoxTest would turn the border cell's nodes down.
  Move(&g_q.a, off, 1), Move(&g_q.b, off, 1), Move(&g_q.segMin, off, 1), Move(&g_q.segMax, off, 1);
  VisitCell(CellAt(w, cc, cr), nullptr);
  Move(&g_q.a, off, -1), Move(&g_q.b, off, -1), Move(&g_q.segMin, off, -1), Move(&g_q.segMax, off, -1);
  // Starts at the count from before the cell, so hits from earlier cells are not shifted.
  for (int32 h = first; h < g_q.result->count; h++) Move(&g_q.result->hits[h].point, off, -1);
}

// The 2-D walk of the cells under the segment. Without a virtual partition it runs only over the
// part of the segment inside the grid, so far-away ends cost nothing.
void LineWalk(const vwWorldData* w) {
  const Vec3 a = g_q.a, b = g_q.b;
  const float dx = b.x - a.x, dz = b.z - a.z;
  float t0 = 0.0f, t1 = 1.0f;
  if (!w->virtualPartition) {
    // Clip the parameter range to the area [originX, limitX] x [limitZ, originZ].
    auto clip = [&](float p0, float d, float lo, float hi) {
      // Without movement along this axis the segment is inside for its whole length or not at all.
      if (d == 0.0f) return p0 >= lo && p0 <= hi;
      // From x = -50 with d = 200 and an area from 0 to 100, the segment enters at t = 0.25 and
      // leaves at 0.75. A negative d gives the two in reverse order, hence the swap.
      float ta = (lo - p0) / d, tb = (hi - p0) / d;
      if (ta > tb) std::swap(ta, tb);
      t0 = std::fmax(t0, ta);
      t1 = std::fmin(t1, tb);
      return t0 <= t1;
    };
    if (!clip(a.x, dx, w->originX, w->limitX) || !clip(a.z, dz, w->limitZ, w->originZ)) return;
  }
  const float sx = a.x + t0 * dx, sz = a.z + t0 * dz;
  int32 column = FloorToInt((sx - w->originX) * w->invCellX);
  int32 row = FloorToInt((sz - w->originZ) * w->invCellZ);
  if (!w->virtualPartition) {
    // A start exactly on limitX gives index columns, one past the last, and rounding may do the
    // same at the other edges.
    column = Clamp(column, 0, w->columns - 1);
    row = Clamp(row, 0, w->rows - 1);
  }
  // Whether the index rises with the coordinate depends on the sign of the inverse cell size. With
  // a negative invCellZ a positive dz lowers the row, so stepR is -1.
  const int32 stepC = dx == 0.0f ? 0 : ((dx > 0.0f) == (w->invCellX > 0.0f) ? 1 : -1);
  const int32 stepR = dz == 0.0f ? 0 : ((dz > 0.0f) == (w->invCellZ > 0.0f) ? 1 : -1);
  for (int32 visited = 0;; visited++) {
    if (visited == vwDI_MAX_LINE_CELLS) {
      qERR(QERR_WARNING, "Line query stopped after %d cells.", vwDI_MAX_LINE_CELLS);
      return;
    }
    LineCell(w, column, row);
    if (FirstHitDone()) return;
    // t1 is at most 1, so 2 means no border is ahead on this axis. A vertical segment has 2 for
    // both and ends after its first cell.
    float tX = 2.0f, tZ = 2.0f;
    if (stepC)
      tX = (static_cast<float>(stepC > 0 ? column + 1 : column) * w->cellSizeX + w->originX - a.x) / dx;
    // The parameter at which the segment leaves the cell along this axis. With originZ 0,
    // cellSizeZ -100, z = -50, dz = -200 and row 0 it is (-100 + 50) / -200 = 0.25.
    if (stepR) tZ = (static_cast<float>(stepR > 0 ? row + 1 : row) * w->cellSizeZ + w->originZ - a.z) / dz;
    if (tX > t1 && tZ > t1) return;
    // Equal values mean the segment goes through a cell corner. Both indices then step at once,
    // and the two cells beside the corner are not visited.
    const bool stepCol = tX <= tZ, stepRow = tZ <= tX;
    if (stepCol) column += stepC;
    if (stepRow) row += stepR;
    // The walk began inside the grid, and a straight line that has left a rectangle does not come
    // back.
    if (!w->virtualPartition && (column < 0 || column >= w->columns || row < 0 || row >= w->rows)) return;
  }
}

}  // namespace

void vClsDISetFirstHitOnly(int32 flag) { g_firstHitOnly = flag; }
int32 vClsDIGetFirstHitOnly() { return g_firstHitOnly; }
// Has to be set again before each line query that needs it, since the query clears it.
void vClsDISetExcludeFlags(uint32 mask) { g_exclude = mask; }
uint32 vClsDIGetExcludeFlags() { return g_exclude; }

void vClsDIReset() {
  g_firstHitOnly = 0;
  g_exclude = 0;
  // Also drops the pointers to callers' results and points left over from the last query.
  g_q = Query{};
}

// ---- Altitude ----

int32 vClsDIAltitude(vwNode* world, vClsDIResult* result, float x, float y, float z) {
  // The return value is 0 when something was hit and 1 otherwise, whether the arguments were
  // unusable or no surface was found.
  if (!result) return 1;
  result->count = 0;
  vwNodeStatus st;
  vwWorldData* w = WorldOf(world, &st);
  if (!w) return 1;
  QueryLevel level;
  g_q.kind = kAltitude;
  g_q.surface = vwNF_ALTITUDE_SURFACE;
  g_q.result = result;
  g_q.probe = Vec3{x, y, z};
  int32 column, row;
  Vec3 off;
  if (CellForPoint(w, x, z, &column, &row, &off)) {
    g_q.probe.x += off.x;
    g_q.probe.z += off.z;
    VisitCell(CellAt(w, column, row), nullptr);
    // The world's own children are not filed in cells, so they are tested at the point that was
    // asked for, not at the one moved into a border cell.
    g_q.probe = Vec3{x, y, z};
  }
  VisitWorldChildren(world, nullptr);
  return result->count == 0 ? 1 : 0;
}

int32 vClsDIAltitudeBelow(vwNode* world, const Vec3* position, vClsDIResult* result) {
  if (!result || !position) return 0;
  if (vClsDIAltitude(world, result, position->x, position->y, position->z) != 0) {
    result->count = 0;
    // The return value is 0 here as well, so a caller must look at count. Clearing the zones keeps
    // hits[0] from showing those of an earlier query.
    vModZoneSetClear(&result->hits[0].zones);
    return 0;
  }
  const float y = position->y;
  int32 best = 0;
  for (int32 i = 1; i < result->count; i++) {
    const float h = result->hits[i].point.y, bh = result->hits[best].point.y;
    if (h > y) continue;
    // Picks the highest hit that is not above y. With y = 10 and hits at 12, 3 and 8, the 3
    // replaces the 12 for being below, then the 8 replaces the 3. At equal height a hit without
    // zones gives way to the later one.
    if (bh > y || h > bh || (h == bh && result->hits[best].zones.count == 0)) best = i;
  }
  result->hits[0] = result->hits[best];
  result->count = 1;
  return 0;
}

int32 vClsDIAltitudePoints(vwNode* world, const Vec3* points, int32 count, float heightLimit,
                           vClsDIResult* results) {
  if (!points || !results || count <= 0) return 0;
  // Results past the limit are not touched, so their counts stay as the caller had them.
  if (count > vwDI_MAX_POINTS) {
    qERR(QERR_WARNING, "More test pnts than space for: %d", count);
    count = vwDI_MAX_POINTS;
  }
  for (int32 i = 0; i < count; i++) results[i].count = 0;
  vwNodeStatus st;
  vwWorldData* w = WorldOf(world, &st);
  if (!w) return 0;
  QueryLevel level;
  g_q.kind = kAltitudePoints;
  g_q.surface = vwNF_ALTITUDE_SURFACE;
  g_q.count = count;
  g_q.limit = heightLimit;
  g_q.results = results;

  Vec3 moved[vwDI_MAX_POINTS];
  int32 columns[vwDI_MAX_POINTS], rows[vwDI_MAX_POINTS], usable[vwDI_MAX_POINTS], done[vwDI_MAX_POINTS];
  for (int32 i = 0; i < count; i++) {
    Vec3 off;
    usable[i] = CellForPoint(w, points[i].x, points[i].z, &columns[i], &rows[i], &off) ? 1 : 0;
    // The moved copy serves the cells, and the caller's points stay as they are for the world's
    // own children.
    moved[i] = Vec3{points[i].x + off.x, points[i].y, points[i].z + off.z};
    done[i] = 0;
  }
  g_q.points = moved;
  for (int32 i = 0; i < count; i++) {
    if (!usable[i] || done[i]) continue;
    int32 flags[vwDI_MAX_POINTS];
    for (int32 j = 0; j < count; j++) {
      // Gathers the points that share a cell, so a cell is walked once for all of them. With
      // points 0 and 2 in one cell and 1 in another, the flags are 1 0 1 and then 0 1 0. usable
      // comes first in the test because columns and rows are unset without it.
      flags[j] = usable[j] && !done[j] && columns[j] == columns[i] && rows[j] == rows[i];
      if (flags[j]) done[j] = 1;
    }
    VisitCell(CellAt(w, columns[i], rows[i]), flags);
  }
  g_q.points = points;
  VisitWorldChildren(world, usable);
  return 0;
}

// ---- Lines ----

int32 vClsDILine(vwNode* world, vClsDIResult* result, float ax, float ay, float az, float bx, float by,
                 float bz) {
  if (result) result->count = 0;
  vwNodeStatus st;
  vwWorldData* w = WorldOf(world, &st);
  if (!w || !result) {
    // Cleared on this path too, so a mask meant for a failed query does not act on the next one.
    g_exclude = 0;
    return w ? 1 : st;
  }
  QueryLevel level;
  g_q.kind = kLine;
  g_q.surface = vwNF_INTERSECT_SURFACE;
  g_q.result = result;
  g_q.a = Vec3{ax, ay, az};
  g_q.b = Vec3{bx, by, bz};
  SegmentBox(g_q.a, g_q.b, &g_q.segMin, &g_q.segMax);
  const bool finite = Finite(g_q.a) && Finite(g_q.b);
  bool walked = false;
  // A virtual partition has no outer edge, so a segment outside the area can still meet repeated
  // border cells and is walked.
  if (finite && HasGrid(w) && (w->virtualPartition || !MissesArea(w, g_q.segMin, g_q.segMax))) {
    LineWalk(w);
    walked = true;
  }
  // Ends that are not finite reach neither the cells nor the children, so such a query reports no
  // hit.
  if (!(walked && FirstHitDone()) && finite) VisitWorldChildren(world, nullptr);
  g_exclude = 0;
  return result->count == 0 ? 1 : 0;
}

int32 vClsDILineNearest(vwNode* world, const Vec3* from, const Vec3* to, vClsDIResult* result) {
  if (!from || !to || !result) return 1;
  vClsDILine(world, result, from->x, from->y, from->z, to->x, to->y, to->z);
  if (result->count == 0) return 1;
  int32 best = 0;
  float bestD = qMthDistanceSq(from, &result->hits[0].point);
  for (int32 i = 1; i < result->count; i++) {
    const float d = qMthDistanceSq(from, &result->hits[i].point);
    // On equal distance the earlier hit stays. Squared distances are enough for comparing.
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  // From here count is the index of the nearest hit, not a number of hits: the caller reads
  // hits[count]. With a single hit it is 0, so success shows in the return value and not in count.
  result->count = best;
  return 0;
}

int32 vClsDILines(vwNode* world, const Vec3* points, int32 count, vClsDIResult* results) {
  if (!points || !results || count <= 0) {
    g_exclude = 0;
    return 0;
  }
  if (count > vwDI_MAX_POINTS) {
    qERR(QERR_WARNING, "More test pnts than space for: %d", count);
    count = vwDI_MAX_POINTS;
  }
  // count is in points, two to a segment. An odd last point is ignored: 7 points make 3 segments.
  const int32 n = count / 2;
  for (int32 i = 0; i < n; i++) results[i].count = 0;
  vwNodeStatus st;
  vwWorldData* w = WorldOf(world, &st);
  if (!w || n == 0) {
    g_exclude = 0;
    return 0;
  }
  QueryLevel level;
  g_q.kind = kLines;
  g_q.surface = vwNF_INTERSECT_SURFACE;
  g_q.count = n;
  g_q.results = results;
  Vec3 segs[vwDI_MAX_POINTS];
  int32 active[vwDI_MAX_POINTS / 2];
  int32 left = 0;
  for (int32 i = 0; i < n; i++) {
    segs[2 * i] = points[2 * i];
    segs[2 * i + 1] = points[2 * i + 1];
    SegmentBox(segs[2 * i], segs[2 * i + 1], &g_q.segMins[i], &g_q.segMaxs[i]);
    // These flags start the narrowing in BoxTest; a segment closed here stays closed for the whole
    // query.
    active[i] = Finite(segs[2 * i]) && Finite(segs[2 * i + 1]);
    if (active[i] && !w->virtualPartition && HasGrid(w) && MissesArea(w, g_q.segMins[i], g_q.segMaxs[i]))
      active[i] = 0;
    left += active[i];
  }
  if (left == 0) {
    g_exclude = 0;
    return 0;
  }
  g_q.points = segs;
  if (HasGrid(w)) {
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    bool first = true;
    for (int32 i = 0; i < n; i++) {
      if (!active[i]) continue;
      if (first || g_q.segMins[i].x < minX) minX = g_q.segMins[i].x;
      if (first || g_q.segMaxs[i].x > maxX) maxX = g_q.segMaxs[i].x;
      if (first || g_q.segMins[i].z < minZ) minZ = g_q.segMins[i].z;
      if (first || g_q.segMaxs[i].z > maxZ) maxZ = g_q.segMaxs[i].z;
      first = false;
    }
    // One rectangle of cells covers all the open segments, so a cell is visited once for the whole
    // group. For x from 50 to 250 with originX 0 and cells 100 wide the columns are 0 to 2.
    int32 c0 = FloorToInt((minX - w->originX) * w->invCellX),
          c1 = FloorToInt((maxX - w->originX) * w->invCellX);
    // The first row comes from the largest z, because rows grow as z falls.
    int32 r0 = FloorToInt((maxZ - w->originZ) * w->invCellZ),
          r1 = FloorToInt((minZ - w->originZ) * w->invCellZ);
    if (!w->virtualPartition) {
      c0 = Clamp(c0, 0, w->columns - 1), c1 = Clamp(c1, 0, w->columns - 1);
      r0 = Clamp(r0, 0, w->rows - 1), r1 = Clamp(r1, 0, w->rows - 1);
    }
    int32 visited = 0;
    for (int32 r = r0; r <= r1 && !FirstHitDone(); r++) {
      for (int32 c = c0; c <= c1 && !FirstHitDone(); c++) {
        if (++visited > vwDI_MAX_LINE_CELLS) {
          qERR(QERR_WARNING, "Line query stopped after %d cells.", vwDI_MAX_LINE_CELLS);
          // Setting r to its last value makes the break end the outer loop too. The world's own
          // children are still tested after it.
          r = r1;
          break;
        }
        const bool inside = c >= 0 && c < w->columns && r >= 0 && r < w->rows;
        if (inside) {
          VisitCell(CellAt(w, c, r), active);
          continue;
        }
        if (!w->virtualPartition) continue;
        const int32 cc = Clamp(c, 0, w->columns - 1), cr = Clamp(r, 0, w->rows - 1);
        const Vec3 off{static_cast<float>(cc - c) * w->cellSizeX, 0.0f,
                       static_cast<float>(cr - r) * w->cellSizeZ};
        int32 before[vwDI_MAX_POINTS / 2];
        // Shifts the local segs, never the caller's points. The old count per segment tells which
        // hits must be shifted back afterwards.
        for (int32 i = 0; i < n; i++) {
          before[i] = results[i].count;
          Move(&segs[2 * i], off, 1), Move(&segs[2 * i + 1], off, 1);
          Move(&g_q.segMins[i], off, 1), Move(&g_q.segMaxs[i], off, 1);
        }
        VisitCell(CellAt(w, cc, cr), active);
        for (int32 i = 0; i < n; i++) {
          Move(&segs[2 * i], off, -1), Move(&segs[2 * i + 1], off, -1);
          Move(&g_q.segMins[i], off, -1), Move(&g_q.segMaxs[i], off, -1);
          for (int32 h = before[i]; h < results[i].count; h++) Move(&results[i].hits[h].point, off, -1);
        }
      }
    }
  }
  VisitWorldChildren(world, active);
  g_exclude = 0;
  return 0;
}

// ---- Proximity ----

namespace {

// What stays the same over one proximity walk. The centre is a copy, while prefix, losWorld and
// result are borrowed for the length of the call.
struct Proximity {
  Vec3 centre;
  const char* prefix;
  size_t prefixLength;
  float radiusSq;
  int32 useDistance;
  vwNode* losWorld;
  vClsDIResult* result;
};

// A line of sight from the centre to the candidate, with the candidate itself out of the way;
// every switch the query touches is put back as it was.
bool InSight(const Proximity& p, vwNode* node, const Vec3& target) {
  const int32 savedFirst = g_firstHitOnly;
  // Must be saved because vClsDILine sets the mask to 0 on its way out, and a caller may have set
  // one for a later query.
  const uint32 savedExclude = g_exclude;
  const uint32 savedFlag = node->flags & vwNF_INTERSECT_SURFACE;
  g_firstHitOnly = 1;
  g_exclude = vwDI_EXCLUDE_GAME;
  // Without its surface flag the candidate is refused by Takes, and its subtree with it, so it
  // cannot block the view to its own centre.
  node->flags &= ~vwNF_INTERSECT_SURFACE;
  vClsDIResult los;
  const int32 blocked =
      vClsDILine(p.losWorld, &los, p.centre.x, p.centre.y, p.centre.z, target.x, target.y, target.z) == 0;
  // Puts back this one bit, since the query itself may have changed other flags of the node, such
  // as vwNF_TRANSFORM_CHANGED.
  node->flags = (node->flags & ~vwNF_INTERSECT_SURFACE) | savedFlag;
  g_firstHitOnly = savedFirst;
  g_exclude = savedExclude;
  return !blocked;
}

void ProximityNode(const Proximity& p, vwNode* node, int32 depth) {
  // A node without the proximity flag shuts out its subtree as well, so groups must carry it for
  // their members to be found.
  if (!node || !(node->flags & vwNF_ACTIVE) || !(node->flags & vwNF_PROXIMITY)) return;
  if (!vModZoneFilterAccepts(node->zoneID)) return;
  if (depth >= vwNODE_MAX_DEPTH) {
    vwClsReportDepth(node);
    return;
  }
  // A name that does not match rules out this node alone; its children are still searched.
  bool candidate = !p.prefix || std::strncmp(node->description, p.prefix, p.prefixLength) == 0;
  if (candidate && p.result->count >= vwDI_MAX_HITS) {
    ReportFull();
    candidate = false;
  }
  if (candidate && (node->flags & vwNF_BBOX_VALID) && node->classData) {
    Vec3 corners[8];
    Matrix3x4 m;
    // The matrix is built on a level of its own and popped at once, before InSight starts a query
    // with levels of its own.
    qMthPush(&m);
    qMthLoadIdentity();
    // The node-to-root matrix includes the node's own transform, so the own-space box goes through it.
    const bool built = vwNodeBuildNodeToAncestorMatrix(node, 1) == vwSTATUS_OK;
    if (built) qMthBoxCorners(qMthGetTop(), &node->bbox, corners);
    qMthPop();
    if (built) {
      Vec3 centre;
      float radius;
      vwCornersToSphere(corners, &centre, &radius);
      float d2 = 0.0f;
      bool keep = true;
      if (p.useDistance) {
        // Distance to the node's sphere, not to its centre. With the centre 12 away and a sphere
        // of 4 the gap is 8 and its square 64, within a radius of 10 (100). Inside the sphere the
        // gap is negative and counts as 0.
        const float g = qMthDistance(&p.centre, &centre) - radius;
        d2 = g >= 0.0f ? g * g : 0.0f;
        keep = d2 <= p.radiusSq;
      }
      // Asked last, because it costs a whole line query.
      if (keep && p.losWorld && (node->flags & vwNF_PROXIMITY_LOS)) keep = InSight(p, node, centre);
      if (keep) {
        vClsDIHit* hit = &p.result->hits[p.result->count++];
        hit->node = node;
        hit->point = centre;
        hit->distSq = d2;
        hit->material = nullptr;
        hit->uvValid = 0;
      }
    }
  }
  for (int32 i = 0; i < node->childCount; i++) ProximityNode(p, node->children[i], depth + 1);
}

}  // namespace

int32 vClsDIProximity(vwNode* world, const Vec3* centre, const char* prefix, float radius, int32 useDistance,
                      vwNode* losWorld, vClsDIResult* result) {
  vwNodeStatus st;
  vwWorldData* w = WorldOf(world, &st);
  // A null or wrong world gives its own status. Otherwise the result is 0 when nodes were found
  // and 1 when not.
  if (!w) return st;
  if (!centre || !result) return 1;
  result->count = 0;
  vwListUpdateDirty();
  const Proximity p{*centre,  prefix, prefix ? std::strlen(prefix) : 0, radius * radius, useDistance,
                    losWorld, result};
  // The radius chooses the cells even when useDistance is 0. A centre or radius that is not finite
  // leaves the cells out, but the world's own children are still searched.
  if (HasGrid(w) && std::isfinite(radius) && Finite(*centre)) {
    int32 c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    // The lowest column lies at x - radius and the lowest row at z + radius, as rows grow while z
    // falls. The clamping below keeps border cells in the search for a centre outside the grid.
    vwWorldGetCellIndex(world, &c0, centre->x - radius, centre->z + radius, &r0);
    vwWorldGetCellIndex(world, &c1, centre->x + radius, centre->z - radius, &r1);
    c0 = Clamp(c0, 0, w->columns - 1), c1 = Clamp(c1, 0, w->columns - 1);
    r0 = Clamp(r0, 0, w->rows - 1), r1 = Clamp(r1, 0, w->rows - 1);
    for (int32 r = r0; r <= r1; r++)
      for (int32 c = c0; c <= c1; c++) {
        const vwAreaPartition* cell = CellAt(w, c, r);
        for (int32 i = 0; i < cell->nodeCount; i++) ProximityNode(p, cell->nodes[i], 0);
      }
  }
  for (int32 i = 0; i < world->childCount; i++) ProximityNode(p, world->children[i], 0);
  return result->count == 0 ? 1 : 0;
}
