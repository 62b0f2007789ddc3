// Camera footprint on the ground and the diamond tilers that file the visible cells into rings.

#include "qClass/cls_footprint.h"

#include <cmath>
#include <cstring>

#include "qClass/cls_internal.h"
#include "qError/qerr_old.h"
#include "qModel/vmod_hit.h"
#include "qModel/vmod_project.h"

namespace {

// Finds the cells of a world's partition grid that lie under the camera's frustum and sorts them
// into rings by how many columns plus rows separate them from the camera's cell. Both tilers clear
// the rings, look up the camera's cell, let BuildFootprint lay the frustum outline on the ground,
// then walk the rectangle of cells around that outline. Cells that pass the visibility mask, the
// footprint and, inside the grid, the frustum test go to File. Outline and rings are shared
// globals, so a new tiling overwrites what the previous one left.
vwCameraFootprint g_footprint;
vwTilerRing g_rings[vwTILER_RINGS];

constexpr float kTwoPi = 6.2831855f;

float HalfPi() {
  // Three float steps below pi/2 (0x3FC90FDB), so even four of these stay under kTwoPi and the
  // hull walk's full turn sorts after every pseudo-angle.
  const uint32 bits = 0x3FC90FD8u;
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// Truncation toward zero that stays defined for any float.
int32 TruncInt(float v) {
  // NaN fails this comparison and is not below zero either, so it becomes 0. Values out of range
  // saturate at 2,000,000,000 either way, because casting a float that does not fit an int32 is
  // undefined.
  if (!(v > -2.0e9f)) return v < 0.0f ? -2000000000 : 0;
  if (!(v < 2.0e9f)) return 2000000000;
  return static_cast<int32>(v);
}

int32 Clamp(int32 v, int32 lo, int32 hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Steps 1 to 5 shared by both tilers: the rings cleared and the footprint outline stored on a
// level of the matrix stack that the caller pops.
void BuildFootprint(const vwCameraData* cam, Matrix3x4* level) {
  qMthPush(level);
  qMthLoadIdentity();
  qMthTranslate(cam->worldPosition.x, cam->worldPosition.y, cam->worldPosition.z);
  qMthRotateY(cam->worldAngles.y);
  // Within the level angle, pitch and roll are left out of the matrix and the eye with two far
  // corners gives a triangle. Beyond it, all four far corners can shape the outline, and the five
  // points need the hull walk to put them in order.
  const bool level3 = std::fabs(cam->worldAngles.x) <= vwFOOTPRINT_LEVEL_ANGLE &&
                      std::fabs(cam->worldAngles.z) <= vwFOOTPRINT_LEVEL_ANGLE;
  g_footprint.points[0] = cam->eye;
  if (level3) {
    g_footprint.points[1] = cam->farCorners[0];
    g_footprint.points[2] = cam->farCorners[1];
    g_footprint.count = 3;
  } else {
    qMthRotateX(cam->worldAngles.x);
    qMthRotateZ(cam->worldAngles.z);
    for (int32 i = 0; i < 4; i++) g_footprint.points[1 + i] = cam->farCorners[i];
    g_footprint.count = 5;
  }
  qMthTransformPoints(g_footprint.points, g_footprint.count);
  // A walk that does not close leaves a count of 0, and the tilers still go on with it; Bounds has
  // its own guard for that case.
  if (g_footprint.count == 5) g_footprint.count = find_convex_hull_xz(g_footprint.points, 5);
  if (!vModDIPointInPolygonInit(g_footprint.points, g_footprint.count)) {
    qErrFormat("%s: Line %d: ERROR from vModDIPointInPolygonInit() for camera frustrum footprint.\n",
               __FILE__, __LINE__);
    qErrReport(QERR_ERROR);
  }
}

void File(int32 ring, const vwTilerCell& cell) {
  if (ring >= vwTILER_RINGS) {
    qERR(QERR_WARNING, "Error: Need more diamond tiler rings.");
    return;
  }
  vwTilerRing& r = g_rings[ring];
  // The limit counts the cells that passed the tests, not the whole diamond: a complete ring 8
  // would have 4 * 8 = 32 cells, two more than fit. Cells over the limit are dropped with a
  // warning and the tiling continues.
  if (r.count >= vwTILER_RING_CELLS) {
    qERR(QERR_WARNING, "Error: Need more diamond tiler cells per ring.");
    return;
  }
  r.cells[r.count++] = cell;
}

void Bounds(float* minX, float* maxX, float* minZ, float* maxZ) {
  // An empty footprint still reads points[0], so the rectangle shrinks to that one point instead
  // of being undefined.
  const int32 n = g_footprint.count > 0 ? g_footprint.count : 1;
  *minX = *maxX = g_footprint.points[0].x;
  *minZ = *maxZ = g_footprint.points[0].z;
  for (int32 i = 1; i < n; i++) {
    *minX = std::fmin(*minX, g_footprint.points[i].x), *maxX = std::fmax(*maxX, g_footprint.points[i].x);
    *minZ = std::fmin(*minZ, g_footprint.points[i].z), *maxZ = std::fmax(*maxZ, g_footprint.points[i].z);
  }
}

bool HasGrid(const vwWorldData* w) { return w && w->cells && w->columns > 0 && w->rows > 0; }

}  // namespace

// The share of dz in |dx| + |dz| stands in for the angle inside a quadrant, and the quadrant adds
// its offset. Going from (0, 0) to x 10, z -10 gives dz = 10, t = 0.5 and about 0.785; to x -10, z
// 0 gives 2 * HalfPi, about pi. Differences below one unit truncate to 0.
float vwPseudoAngleXZ(const Vec3* a, const Vec3* b) {
  const int32 dx = TruncInt(b->x - a->x);
  const int32 dz = TruncInt(a->z - b->z);
  // Summed in 64 bits, since two differences of 2,000,000,000 would overflow an int32.
  const float s = static_cast<float>(std::abs(static_cast<int64_t>(dx)) + std::abs(static_cast<int64_t>(dz)));
  const float t = s == 0.0f ? 0.0f : static_cast<float>(dz) / s;
  const float c = HalfPi();
  if (dx >= 0 && dz >= 0) return t * c;
  if (dx >= 0) return (t + 4.0f) * c;
  return (2.0f - t) * c;
}

// Gift wrapping from the point of greatest z: every step takes the smallest angle above the last
// edge's until the copy of the start wins. For (0, 10), (10, 0), (-10, 0) the edges leave at about
// 0.79, 3.14 and 5.50, the last one reaches the copy, and the result is 3.
int32 find_convex_hull_xz(Vec3* points, int32 count) {
  if (!points || count <= 0) return 0;
  int32 chosen = 0;
  for (int32 i = 1; i < count; i++) {
    if (points[i].z > points[chosen].z + 0.1f) chosen = i;
  }
  // This copy stays in the extra slot while the swaps below move the original to the front, so
  // picking index count means the outline has closed.
  points[count] = points[chosen];
  float previous = 0.0f;
  for (int32 j = 1; j <= count; j++) {
    const Vec3 t = points[j - 1];
    points[j - 1] = points[chosen];
    points[chosen] = t;
    int32 best = -1;
    float bestAngle = 2.0f * kTwoPi;
    for (int32 k = j; k <= count; k++) {
      float angle = vwPseudoAngleXZ(&points[j - 1], &points[k]);
      // After the first edge, a point straight along +x is a full turn, not none: it closes the
      // walk along a level top edge (two points share the greatest z, as the lower far corners
      // of a camera pitched past the vertical do), which would otherwise never close.
      if (j > 1 && angle == 0.0f && TruncInt(points[k].x - points[j - 1].x) > 0) angle = kTwoPi;
      // The first edge may leave at angle 0 (a point level with the start, to its right):
      // otherwise that point, a corner of the hull, would be skipped.
      const bool turns = j == 1 ? (angle >= 0.0f && k != count) : angle > previous;
      if (turns && angle < bestAngle) {
        best = k;
        bestAngle = angle;
      }
    }
    if (best == count) return j;
    if (best < 0) break;
    previous = bestAngle;
    chosen = best;
  }
  qERR(QERR_WARNING, "Returning from find_convex_hull_xz in unexpected line.");
  return 0;
}

int32 vwCameraTileCells(vwNode* world, vwWorldData* w, vwCameraData* cam) {
  // Cleared ahead of the argument checks, so an early return cannot leave the last pass's cells in
  // the rings.
  std::memset(g_rings, 0, sizeof g_rings);
  if (!world || !w || !cam) return vwSTATUS_NULL;
  int32 camColumn = 0, camRow = 0;
  const int32 st =
      vwWorldGetCellIndex(world, &camColumn, cam->worldPosition.x, cam->worldPosition.z, &camRow);
  if (st != vwSTATUS_OK) return st;
  if (!HasGrid(w)) return vwSTATUS_OK;
  // A camera outside the grid counts as standing in the nearest border cell, for both its mask and
  // the ring distances.
  camColumn = Clamp(camColumn, 0, w->columns - 1);
  camRow = Clamp(camRow, 0, w->rows - 1);
  Matrix3x4 level;
  BuildFootprint(cam, &level);

  float minX, maxX, minZ, maxZ;
  Bounds(&minX, &maxX, &minZ, &maxZ);
  int32 c0 = 0, r0 = 0, c1 = 0, r1 = 0;
  vwWorldGetCellIndex(world, &c0, minX, minZ, &r0);
  vwWorldGetCellIndex(world, &c1, maxX, maxZ, &r1);
  // The row found for the smaller z can be the larger index, so the pair is put in order before
  // the loops.
  if (r0 > r1) std::swap(r0, r1);
  c0 = Clamp(c0, 0, w->columns - 1), c1 = Clamp(c1, 0, w->columns - 1);
  r0 = Clamp(r0, 0, w->rows - 1), r1 = Clamp(r1, 0, w->rows - 1);
  const int32 mask = w->cells[camRow][camColumn].visibilityMask;
  for (int32 c = c0; c <= c1; c++) {
    for (int32 r = r0; r <= r1; r++) {
      const vwAreaPartition& cell = w->cells[r][c];
      if (!(cell.visibilityMask & mask)) continue;
      const Vec3 centre{cell.cellX + w->halfCellX, 0.0f, cell.cellZ + w->halfCellZ};
      if (!vModDIPointInPolygon(&centre, w->halfDiagonal)) continue;
      int32 planes = vwPLANE_MASK_ALL;
      const bool box = cell.flags & vwCELL_BOX_VALID;
      if (vModFrustumTestSphere(box ? &cell.sphereCentre : &centre, &planes,
                                box ? cell.sphereRadius : -w->halfDiagonal) != 0)
        continue;
      // With the camera in column 4, row 4, the cell in column 6, row 3 goes to ring 2 + 1 = 3.
      File(std::abs(c - camColumn) + std::abs(r - camRow), vwTilerCell{c, r, 0, 0.0f, 0.0f, planes});
    }
  }
  // Matches the push in BuildFootprint. The early returns come before that call, so a new return
  // between the two has to pop as well.
  qMthPop();
  return vwSTATUS_OK;
}

int32 vwCameraTileCellsVirtual(vwNode* world, vwWorldData* w, vwCameraData* cam) {
  std::memset(g_rings, 0, sizeof g_rings);
  if (!world || !w || !cam) return vwSTATUS_NULL;
  int32 camColumn = 0, camRow = 0, camClampedColumn = 0, camClampedRow = 0, inside = 0;
  const int32 st = vwWorldGetCellOfPoint(world, &camColumn, cam->worldPosition.x, cam->worldPosition.z,
                                         &camRow, &camClampedColumn, &camClampedRow, &inside);
  if (st != vwSTATUS_OK) return st;
  if (!HasGrid(w)) return vwSTATUS_OK;
  Matrix3x4 level;
  BuildFootprint(cam, &level);

  float minX, maxX, minZ, maxZ;
  Bounds(&minX, &maxX, &minZ, &maxZ);
  int32 c0 = 0, r0 = 0, c1 = 0, r1 = 0, ignore = 0;
  vwWorldGetCellOfPoint(world, &c0, minX, minZ, &r0, &ignore, &ignore, &ignore);
  vwWorldGetCellOfPoint(world, &c1, maxX, maxZ, &r1, &ignore, &ignore, &ignore);
  if (r0 > r1) std::swap(r0, r1);
  if (c0 > c1) std::swap(c0, c1);
  // Cells beyond the last ring are never filed: the walk stops there, so a far footprint over
  // the unbounded virtual area stays a bounded walk.
  bool cut = false;
  // Worked out in 64 bits so that centre plus or minus 49 cannot overflow. With the camera in
  // column 10, a range of -100 to 200 becomes -39 to 59. A range wholly past the limit ends up
  // with lo above hi, and its loop does not run.
  auto limit = [&cut](int32* lo, int32* hi, int32 centre) {
    const int64_t l = static_cast<int64_t>(centre) - (vwTILER_RINGS - 1);
    const int64_t h = static_cast<int64_t>(centre) + (vwTILER_RINGS - 1);
    if (*lo < l) *lo = static_cast<int32>(l), cut = true;
    if (*hi > h) *hi = static_cast<int32>(h), cut = true;
  };
  limit(&c0, &c1, camColumn);
  limit(&r0, &r1, camRow);
  if (cut) qERR(QERR_WARNING, "Error: Need more diamond tiler rings.");
  const int32 mask =
      w->cells[Clamp(camClampedRow, 0, w->rows - 1)][Clamp(camClampedColumn, 0, w->columns - 1)]
          .visibilityMask;
  for (int32 c = c0; c <= c1; c++) {
    for (int32 r = r0; r <= r1; r++) {
      // In a grid of 16 columns, column 18 borrows column 15 and ox is three cell widths, which
      // moves the tested centre to the place the cell stands in for.
      const int32 cc = Clamp(c, 0, w->columns - 1), cr = Clamp(r, 0, w->rows - 1);
      const vwAreaPartition& cell = w->cells[cr][cc];
      if (!(cell.visibilityMask & mask)) continue;
      const bool isVirtual = cc != c || cr != r;
      const float ox = static_cast<float>(c - cc) * w->cellSizeX,
                  oz = static_cast<float>(r - cr) * w->cellSizeZ;
      const Vec3 centre{cell.cellX + w->halfCellX + ox, 0.0f, cell.cellZ + w->halfCellZ + oz};
      if (!vModDIPointInPolygon(&centre, w->halfDiagonal)) continue;
      int32 planes = vwPLANE_MASK_ALL;
      // The stored sphere lies at the border cell's own position, not at the shifted one, so
      // virtual cells skip this test and keep the full plane mask.
      if (!isVirtual) {
        const bool box = cell.flags & vwCELL_BOX_VALID;
        if (vModFrustumTestSphere(box ? &cell.sphereCentre : &centre, &planes,
                                  box ? cell.sphereRadius : -w->halfDiagonal) != 0)
          continue;
      }
      // Measured from the unclamped camera cell. The limit above works on each axis alone, so a
      // cell 30 columns and 30 rows away still gets here as ring 60 and is dropped by File.
      const int32 ring = std::abs(c - camColumn) + std::abs(r - camRow);
      File(ring,
           vwTilerCell{cc, cr, isVirtual ? 1 : 0, isVirtual ? ox : 0.0f, isVirtual ? oz : 0.0f, planes});
    }
  }
  qMthPop();
  return vwSTATUS_OK;
}

const vwTilerRing* vwCameraGetTilerRings() { return g_rings; }
const vwCameraFootprint* vwCameraGetFootprint() { return &g_footprint; }

void vwCameraResetTiler() {
  std::memset(g_rings, 0, sizeof g_rings);
  std::memset(&g_footprint, 0, sizeof g_footprint);
}
