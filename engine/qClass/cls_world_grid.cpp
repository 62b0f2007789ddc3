// The world's partition grid: its area, its construction, the cell of a box or a point, the
// refresh of a cell's height range, and the virtual partition of the border cells.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "qClass/cls_internal.h"
#include "qClass/cls_object3d.h"
#include "qClass/cls_world.h"
#include "qClass/cls_world_int.h"

namespace {

// Splits a world's ground area into a grid of cells and finds the cell of a point or a box. x
// grows from originX to limitX, but z falls from originZ to limitZ, so z extents and cell sizes
// are negative and row 0 has the highest z. Origin and extents must be set before
// vwWorldSetPartition, which lays out the cells and derives the tolerances and inverse sizes the
// lookups use. Point lookups can clamp to the area, while the box lookup may find no cell.
// Refreshing a cell changes only the height of its box, then its sphere.
vwWorldData* Data(vwNode* world, vwNodeStatus* st) {
  *st = vwNodeCheckClass(world, vwCLASS_WORLD);
  return *st == vwSTATUS_OK ? static_cast<vwWorldData*>(world->classData) : nullptr;
}

// Truncation toward zero clamped to 0..count - 1; NaN gives 0. Converting an out-of-range float
// to an integer is undefined, so the clamp happens first.
int32 ClampedIndex(float v, int32 count) {
  // The negated test also catches NaN. With count 4, 2.7 gives 2 and 4.0 gives 3.
  if (!(v >= 1.0f)) return 0;
  if (v >= static_cast<float>(count)) return count - 1;
  return static_cast<int32>(v);
}

// Truncation toward zero of a value that may lie anywhere; NaN gives 0.
int32 Truncate(float v) {
  // 2147483520 is the largest float below 2 to the 31st, so values between these bounds convert
  // without overflow; the rest saturate by sign.
  if (!(v > -2147483520.0f && v < 2147483520.0f)) return v > 0.0f ? INT32_MAX : (v < 0.0f ? INT32_MIN : 0);
  return static_cast<int32>(v);
}

// Rounding down first makes -0.5 give -1; truncation alone would give 0, the first cell.
int32 Floor(float v) { return Truncate(std::floor(v)); }

// Takes every node out of the grid's cells, for filing again after the grid changes.
std::vector<vwNode*> TakeFiledNodes(vwNode* world, vwWorldData* w) {
  std::vector<vwNode*> nodes;
  if (!w->cells) return nodes;
  for (int32 r = 0; r < w->rows; r++) {
    for (int32 c = 0; c < w->columns; c++) {
      const vwAreaPartition& cell = w->cells[r][c];
      nodes.insert(nodes.end(), cell.nodes, cell.nodes + cell.nodeCount);
    }
  }
  // Runs after all cells are copied, because vwWorldDeleteChild changes the node arrays read
  // above.
  for (vwNode* n : nodes) vwWorldDeleteChild(world, n);
  return nodes;
}

// Allocates and lays out the cells; 0, or 1 when out of memory (nothing allocated then).
int32 BuildCells(vwWorldData* w, int32 columns, int32 rows) {
  auto** cells =
      static_cast<vwAreaPartition**>(std::calloc(static_cast<size_t>(rows), sizeof(vwAreaPartition*)));
  if (!cells) return 1;
  for (int32 i = 0; i < rows; i++) {
    cells[i] =
        static_cast<vwAreaPartition*>(std::calloc(static_cast<size_t>(columns), sizeof(vwAreaPartition)));
    if (!cells[i]) {
      for (int32 k = 0; k < i; k++) std::free(cells[k]);
      std::free(cells);
      return 1;
    }
    for (int32 j = 0; j < columns; j++) {
      vwAreaPartition& cell = cells[i][j];
      // cellZ is the cell's highest z: with origin 0 and size -50, row 2 runs from -100 down to
      // -150.
      cell.cellX = w->originX + static_cast<float>(j) * w->cellSizeX;
      cell.cellZ = w->originZ + static_cast<float>(i) * w->cellSizeZ;
      cell.flags = vwCELL_BOX_VALID;
      // a is the low corner and b the high one, hence the negative cell size added to z in a. The
      // height stays 0 until vwWorldRefreshCell finds a node with corners.
      cell.box.a = Vec3{cell.cellX, 0.0f, cell.cellZ + w->cellSizeZ};
      cell.box.b = Vec3{cell.cellX + w->cellSizeX, 0.0f, cell.cellZ};
      vwBBoxToSphere(&cell.box, &cell.sphereCentre, &cell.sphereRadius);
      cell.visibilityMask = -1;
    }
  }
  w->cells = cells;
  w->columns = columns;
  w->rows = rows;
  w->cellsShared = 0;
  return 0;
}

}  // namespace

// Only the limits follow the new origin; cells already built stay where they are until
// vwWorldSetPartition runs again.
vwNodeStatus vwWorldSetOrigin(vwNode* world, float x, float z) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  w->originX = x;
  w->originZ = z;
  w->limitX = x + w->extentX;
  w->limitZ = z + w->extentZ;
  return vwSTATUS_OK;
}

vwNodeStatus vwWorldSetExtents(vwNode* world, float x, float z) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  w->extentX = x;
  w->extentZ = z;
  w->limitX = w->originX + x;
  w->limitZ = w->originZ + z;
  return vwSTATUS_OK;
}

vwNodeStatus vwWorldSetPartition(vwNode* world, float sizeX, float sizeZ) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  // Sizes and extents come from scripts; the grid divides by the sizes and allocates by the
  // quotients, so anything but a finite area split into a bounded number of cells is refused.
  const bool finite = std::isfinite(sizeX) && std::isfinite(sizeZ) && std::isfinite(w->extentX) &&
                      std::isfinite(w->extentZ) && std::isfinite(w->originX) && std::isfinite(w->originZ);
  // The refusals all come before the old grid is touched, so a rejected call leaves the existing
  // partition as it was.
  if (!finite || !(sizeX > 0.0f) || !(sizeZ < 0.0f) || !(w->extentX > 0.0f) || !(w->extentZ < 0.0f)) {
    qERR(QERR_ERROR,
         "ERROR setting area partition of world %s; cell size %g x %g over extents %g x %g.\n"
         "  Sizes and extents must be positive in x and negative in z.\n",
         world->description, sizeX, sizeZ, w->extentX, w->extentZ);
    return vwSTATUS_FAILED;
  }
  const float qx = w->extentX / sizeX;
  const float qz = w->extentZ / sizeZ;
  // Tested as floats before the casts, since converting a quotient too large for int32 is
  // undefined.
  if (!(qx < static_cast<float>(vwWORLD_MAX_CELLS)) || !(qz < static_cast<float>(vwWORLD_MAX_CELLS))) {
    qERR(QERR_ERROR, "ERROR setting area partition of world %s; more than %d cells.\n", world->description,
         vwWORLD_MAX_CELLS);
    return vwSTATUS_FAILED;
  }
  int32 columns = static_cast<int32>(qx);
  // Rounds up so that the cells cover the whole extent: 1000 over cells of 300 is cut to 3, and as
  // 900 < 1000 a fourth column is added. The test for rows is reversed because both sides are
  // negative.
  if (static_cast<float>(columns) * sizeX < w->extentX) columns++;
  int32 rows = static_cast<int32>(qz);
  if (static_cast<float>(rows) * sizeZ > w->extentZ) rows++;
  if (static_cast<s64>(columns) * rows > vwWORLD_MAX_CELLS) {
    qERR(QERR_ERROR, "ERROR setting area partition of world %s; %d x %d cells, more than %d.\n",
         world->description, columns, rows, vwWORLD_MAX_CELLS);
    return vwSTATUS_FAILED;
  }

  // Nodes filed in the old cells would keep positions in freed arrays: take them out first and
  // file them again in the new grid.
  const std::vector<vwNode*> filed = TakeFiledNodes(world, w);
  vwWorldFreePartition(world);
  w->cellSizeX = sizeX;
  w->cellSizeZ = sizeZ;
  // A box may overhang its cell by an eighth of the cell's size; the minus sign for z makes that
  // tolerance positive, so 80 by -80 cells give 10 and 10. This overwrites what
  // vwWorldSetInclusionTolerance stored, so call that afterwards.
  w->toleranceX = sizeX * 0.125f;
  w->toleranceZ = sizeZ * -0.125f;
  w->halfCellX = sizeX * 0.5f;
  w->halfCellZ = sizeZ * 0.5f;
  w->invCellX = 1.0f / sizeX;
  // Negative like sizeZ, so that z below the origin gives a positive row.
  w->invCellZ = 1.0f / sizeZ;
  w->halfDiagonal = -0.5f * qMthApproxSqrt(sizeX * sizeX + sizeZ * sizeZ);
  st = vwSTATUS_OK;
  if (BuildCells(w, columns, rows) != 0) {
    qERR(QERR_ERROR, "Out of memory allocating %d x %d partition cells of world %s.", columns, rows,
         world->description);
    st = vwSTATUS_FAILED;
  }
  // Also runs after a failed build, so the nodes taken out are handed back to the world either
  // way.
  for (vwNode* n : filed) vwWorldAddChild(world, n);
  return st;
}

vwNodeStatus vwWorldSetInclusionTolerance(vwNode* world, float x, float z) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  w->toleranceX = x;
  w->toleranceZ = z;
  return vwSTATUS_OK;
}

vwNodeStatus vwWorldSetMaxDECFeatures(vwNode* world, int32 count) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  // A count over the limit is reported and cut down, yet the call returns vwSTATUS_OK.
  if (count > vwWORLD_MAX_DEC_FEATURES) {
    qERR(QERR_ERROR, "ERROR setting Partition Max DEC Feature count to %d:\noverflow limit at 255.\n", count);
    count = vwWORLD_MAX_DEC_FEATURES;
  }
  w->maxDECFeatures = count;
  return vwSTATUS_OK;
}

vwAreaPartition* vwWorldGetCell(vwNode* world, int32 column, int32 row) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  // A world without a grid gives null without a warning. The result points into the grid itself,
  // so do not keep it across vwWorldSetPartition.
  if (!w || !w->cells) return nullptr;
  if (column < 0 || row < 0 || column >= w->columns || row >= w->rows) {
    qERR(QERR_WARNING, "Partition cell %d, %d lies outside the %d x %d grid of world %s.", column, row,
         w->columns, w->rows, world->description);
    return nullptr;
  }
  return &w->cells[row][column];
}

vwNodeStatus vwWorldGetCellIndex(vwNode* world, int32* column, float x, float z, int32* row) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  // Keeps points 0.1 inside the area so that the far edge does not index one past the last cell:
  // over 0 to 1000 with cells of 250, x 1000 becomes 999.9 and gives column 3 instead of 4.
  if (x < w->originX + 0.1f) x = w->originX + 0.1f;
  if (x > w->limitX - 0.1f) x = w->limitX - 0.1f;
  if (z < w->limitZ + 0.1f) z = w->limitZ + 0.1f;
  if (z > w->originZ - 0.1f) z = w->originZ - 0.1f;
  if (column) *column = Truncate((x - w->originX) * w->invCellX);
  if (row) *row = Truncate((z - w->originZ) * w->invCellZ);
  return vwSTATUS_OK;
}

vwNodeStatus vwWorldGetCellOfPoint(vwNode* world, int32* column, float x, float z, int32* row,
                                   int32* clampedColumn, int32* clampedRow, int32* inside) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  const float rawX = x, rawZ = z;
  bool in = true;
  if (x < w->originX) {
    x = w->originX + 0.1f;
    in = false;
  } else if (x >= w->limitX) {
    x = w->limitX - 0.1f;
    in = false;
  }
  if (z > w->originZ) {
    z = w->originZ - 0.1f;
    in = false;
  } else if (z <= w->limitZ) {
    z = w->limitZ + 0.1f;
    in = false;
  }
  const int32 cc = Truncate((x - w->originX) * w->invCellX);
  const int32 cr = Truncate((z - w->originZ) * w->invCellZ);
  if (clampedColumn) *clampedColumn = cc;
  if (clampedRow) *clampedRow = cr;
  if (inside) *inside = in ? 1 : 0;
  // Outside the area the raw position is used, so the index may lie off the grid: with origin 0
  // and cells of 100, x -250 gives column -3 but clamped column 0.
  if (column) *column = in ? cc : Floor((rawX - w->originX) * w->invCellX);
  if (row) *row = in ? cr : Floor((rawZ - w->originZ) * w->invCellZ);
  return vwSTATUS_OK;
}

vwNodeStatus vwWorldFindCellForBox(vwNode* world, int32* column, float minX, float maxX, float minZ,
                                   float maxZ, int32* row) {
  vwNodeStatus st;
  // Set before any check, so each early return reports no cell; vwSTATUS_OK alone does not mean
  // one was found.
  if (column) *column = -1;
  if (row) *row = -1;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  if (!w->cells || w->columns <= 0 || w->rows <= 0) return vwSTATUS_OK;
  const float tx = w->toleranceX, tz = w->toleranceZ;
  if (w->originX - tx > minX || maxX >= w->limitX + tx || maxZ > w->originZ + tz || minZ <= w->limitZ - tz)
    return vwSTATUS_OK;
  // The box's centre picks the only candidate cell. The clamp is needed because the tolerance lets
  // the centre lie slightly outside the grid.
  const int32 c = ClampedIndex(((minX + maxX) * 0.5f - w->originX) * w->invCellX, w->columns);
  const int32 r = ClampedIndex(((minZ + maxZ) * 0.5f - w->originZ) * w->invCellZ, w->rows);
  const vwAreaPartition& cell = w->cells[r][c];
  const float highX = cell.cellX + w->cellSizeX;
  const float lowZ = cell.cellZ + w->cellSizeZ;
  // With columns of 100 and tolerance 12.5, a box from 90 to 110 has its centre at 100 and fits
  // column 1 with 10 over; one from 70 to 130 overhangs by 30 and gets no cell.
  const bool fits = (minX >= cell.cellX || cell.cellX - minX <= tx) &&
                    (maxX <= highX || maxX - highX <= tx) && (minZ >= lowZ || lowZ - minZ <= tz) &&
                    (maxZ <= cell.cellZ || maxZ - cell.cellZ <= tz);
  if (!fits) return vwSTATUS_OK;
  if (column) *column = c;
  if (row) *row = r;
  return vwSTATUS_OK;
}

void vwWorldRefreshCell(vwAreaPartition* cell) {
  // The cleared flag marks that no height is known yet: the first node with corners sets the range
  // and later ones widen it. If none has corners, the flag stays cleared and box and sphere keep
  // their old values.
  cell->flags &= ~vwCELL_BOX_VALID;
  for (int32 i = 0; i < cell->nodeCount; i++) {
    Vec3 corners[8];
    if (vwNodeGetParentSpaceCorners(cell->nodes[i], corners) != vwSTATUS_OK) continue;
    float low = corners[0].y, high = corners[0].y;
    for (const Vec3& p : corners) {
      if (p.y < low) low = p.y;
      if (p.y > high) high = p.y;
    }
    if (!(cell->flags & vwCELL_BOX_VALID)) {
      cell->flags |= vwCELL_BOX_VALID;
      cell->box.a.y = low;
      cell->box.b.y = high;
      continue;
    }
    if (low < cell->box.a.y) cell->box.a.y = low;
    if (high > cell->box.b.y) cell->box.b.y = high;
  }
  if (cell->flags & vwCELL_BOX_VALID) vwBBoxToSphere(&cell->box, &cell->sphereCentre, &cell->sphereRadius);
}

vwNodeStatus vwWorldSetVirtualPartition(vwNode* world, int32 on) {
  vwNodeStatus st;
  vwWorldData* w = Data(world, &st);
  if (!w) return st;
  w->virtualPartition = on;
  if (!on) return vwSTATUS_OK;
  if (!w->cells) {
    qERR(QERR_ERROR,
         "%s: Line %d: ERROR initializing virtual area partition; NULL area partitions encountered.\n",
         __FILE__, __LINE__);
    return vwSTATUS_NULL;
  }
  vwListUpdateDirty();
  // The border cells: first row, last row, then the first and the last column of the rows in
  // between. A grid one row or one column wide names each of its cells once.
  std::vector<vwAreaPartition*> border;
  // The first and last rows include the corners, so the column loops skip both: 4 columns by 3
  // rows give 4 + 4 + 1 + 1 = 10 cells.
  for (int32 c = 0; c < w->columns; c++) border.push_back(&w->cells[0][c]);
  if (w->rows > 1) {
    for (int32 c = 0; c < w->columns; c++) border.push_back(&w->cells[w->rows - 1][c]);
  }
  for (int32 r = 1; r < w->rows - 1; r++) border.push_back(&w->cells[r][0]);
  if (w->columns > 1) {
    for (int32 r = 1; r < w->rows - 1; r++) border.push_back(&w->cells[r][w->columns - 1]);
  }

  for (vwAreaPartition* cell : border) {
    if (cell->nodeCount == 0) continue;
    vwNode* group = vwObject3DNew();
    if (!group) return vwSTATUS_FAILED;
    vwNodeSetDescription(group, "VAP_statics");
    const std::vector<vwNode*> nodes(cell->nodes, cell->nodes + cell->nodeCount);
    for (vwNode* n : nodes) {
      // The node joins the group before it leaves the world, so it keeps a parent throughout; one
      // the group refuses stays in its cell.
      if (vwObject3DAddChild(group, n) == vwSTATUS_OK) vwWorldDeleteChild(world, n);
    }
    vwListUpdateDirty();
    vwWorldAddChild(world, group);
  }
  return vwSTATUS_OK;
}
