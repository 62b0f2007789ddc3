/*
 * Checks the grid a world lays over its area and how child nodes are filed in it. Columns count
 * along positive x and rows along negative z, so z extents and cell depths are negative. A child
 * goes into the cell that contains its centre if its box fits there within a tolerance, and
 * otherwise into the world's child list; in both cases the world is its parent. Moves take effect
 * in the grid when vwListUpdateDirty runs, which also refreshes the height range of the cells. A
 * virtual partition puts group nodes between border cells and their contents.
 */
#include <cmath>
#include <limits>
#include <tuple>

#include "world_fixture.h"

namespace {

using scene::Reported;
using world::WorldTest;

TEST_F(WorldTest, PartitionCoversTheAreaWithWholeCells) {
  // 110 / 25 and -50 / -20 leave a part cell in each direction.
  vwNode* w = GridWorld(110.0f, -50.0f, 25.0f, -20.0f);
  const vwWorldData* d = Data(w);
  // 110 / 25 = 4.4 and -50 / -20 = 2.5 are rounded up, so the last column and row reach beyond the
  // area.
  EXPECT_EQ(d->columns, 5);
  EXPECT_EQ(d->rows, 3);
  // The tolerance is an eighth of a cell: 25 / 8 and 20 / 8.
  EXPECT_FLOAT_EQ(d->toleranceX, 3.125f);
  EXPECT_FLOAT_EQ(d->toleranceZ, 2.5f);
  // Stored as a negative number: half the diagonal of a 25 x 20 cell is about 16.01, so about
  // -16.01 is expected.
  EXPECT_NEAR(d->halfDiagonal, -0.5f * std::sqrt(25.0f * 25.0f + 20.0f * 20.0f), 0.5f);
  const vwAreaPartition* cell = vwWorldGetCell(w, 2, 1);
  ASSERT_NE(cell, nullptr);
  // Column 2 starts at 2 * 25 = 50 and row 1 at 1 * -20. As z falls with the row, cellZ is the
  // upper z edge of the box and box.a.z the lower one.
  EXPECT_FLOAT_EQ(cell->cellX, 50.0f);
  EXPECT_FLOAT_EQ(cell->cellZ, -20.0f);
  EXPECT_FLOAT_EQ(cell->box.a.x, 50.0f);
  EXPECT_FLOAT_EQ(cell->box.b.x, 75.0f);
  EXPECT_FLOAT_EQ(cell->box.a.z, -40.0f);
  EXPECT_FLOAT_EQ(cell->box.b.z, -20.0f);
  EXPECT_EQ(cell->visibilityMask, -1);
  EXPECT_EQ(cell->flags, static_cast<uint32>(vwCELL_BOX_VALID));

  // Out of the grid there is no cell, rather than a read past the rows.
  EXPECT_EQ(vwWorldGetCell(w, 5, 0), nullptr);
  EXPECT_EQ(vwWorldGetCell(w, 0, -1), nullptr);
}

// A size must be finite, nonzero and of the sign its direction needs: positive in x, negative in
// z. The cell count is limited too: 1e6 columns by 1e3 rows would make 1e9 cells.
TEST_F(WorldTest, PartitionRefusesSizesAndExtentsThatCannotMakeAGrid) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float extentX, extentZ, sizeX, sizeZ;
  } cases[] = {
      {100, -100, 0, -10},  {100, -100, 10, 0},    {100, -100, -10, -10}, {100, -100, 10, 10},
      {100, 100, 10, -10},  {0, -100, 10, -10},    {-100, -100, 10, -10}, {100, -100, nan, -10},
      {inf, -100, 10, -10}, {100, -100, 10, -inf}, {1e9f, -1e9f, 1, -1},  // far too many cells
      {1e6f, -1e3f, 1, -1},  // each count fits, their product does not
  };
  vwNode* w = GridWorld(100.0f, -100.0f, 10.0f, -10.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.extentX << " " << c.extentZ << " " << c.sizeX << " " << c.sizeZ);
    scene::Reports().clear();
    // The extents are changed before the partition is refused, so the checks below show that the
    // old 10 x 10 grid does not follow them.
    vwWorldSetExtents(w, c.extentX, c.extentZ);
    EXPECT_EQ(vwWorldSetPartition(w, c.sizeX, c.sizeZ), 1);
    EXPECT_TRUE(Reported("ERROR setting area partition"));
    // The grid in place stays.
    EXPECT_EQ(Data(w)->columns, 10);
    EXPECT_EQ(Data(w)->rows, 10);
    EXPECT_NE(vwWorldGetCell(w, 9, 9), nullptr);
  }
}

// Cell 2, 3 spans x 20 to 30 and z -40 to -30. With the tolerance, a box may reach from 18.75 to
// 31.25 in x and from -41.25 to -28.75 in z, so 31.2 fits and 31.3 does not. A centre slightly
// outside the grid is taken to the nearest cell: -0.6 in x counts as column 0. The last case ends
// exactly at 100 + 1.25 and is refused, so that limit is exclusive.
TEST_F(WorldTest, ChildFitsItsCellUpToAnEighthOfACell) {
  // Cells of 10 x 10 from (0, 0) to (100, -100): the tolerance is 1.25 each way.
  vwNode* w = GridWorld(100.0f, -100.0f, 10.0f, -10.0f);
  struct Case {
    const char* what;
    float minX, maxX, minZ, maxZ;
    int32 column, row;  // -1: the child list
  } cases[] = {
      {"inside", 21, 29, -38, -32, 2, 3},
      {"over the right edge by 1.2", 21, 31.2f, -38, -32, 2, 3},
      {"over the right edge by 1.3", 21, 31.3f, -38, -32, -1, -1},
      {"over the left edge by 1.2", 18.8f, 25, -38, -32, 2, 3},
      {"over the upper edge by 1.2", 21, 29, -38, -28.8f, 2, 3},
      {"over the lower edge by 1.3", 21, 29, -41.3f, -32, -1, -1},
      {"bigger than a cell", 21, 39, -38, -32, -1, -1},
      {"centre left of the grid, within tolerance", -1.0f, -0.2f, -8, -2, 0, 0},
      {"centre below the grid, within tolerance", 91, 99, -101.2f, -99.5f, 9, 9},
      {"beyond the tolerance of the grid", -1.3f, -0.2f, -8, -2, -1, -1},
      {"at the far x limit plus the tolerance", 95, 101.25f, -8, -2, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vwNode* n = BoxNode(Vec3{c.minX, 0.0f, c.minZ}, Vec3{c.maxX, 4.0f, c.maxZ});
    ASSERT_EQ(vwNodeAddChild(w, n), 0);
    if (c.column < 0) {
      EXPECT_TRUE(InChildList(w, n));
    } else {
      EXPECT_TRUE(InCell(w, n, c.column, c.row));
    }
    // A cell is not a node, so it does not show up among the parents.
    ASSERT_EQ(n->parentCount, 1);
    EXPECT_EQ(n->parents[0], w);
    EXPECT_EQ(vwNodeDeleteChild(w, n), 0);
    EXPECT_EQ(n->parentCount, 0);
  }
}

TEST_F(WorldTest, LandmarksAndNodesWithoutABoxGoToTheChildList) {
  vwNode* w = GridWorld(100.0f, -100.0f, 10.0f, -10.0f);
  // This box would fit cell 2, 3 easily; the landmark flag alone keeps it out, and it is set
  // before the node is added.
  vwNode* small = BoxNode(Vec3{21, 0, -38}, Vec3{22, 1, -37});
  vwNodeSetLandmark(small, 1);
  ASSERT_EQ(vwNodeAddChild(w, small), 0);
  EXPECT_TRUE(InChildList(w, small));

  // Without a box the node counts as big as the whole area.
  vwNode* boxless = vwObject3DNew();
  ASSERT_EQ(vwNodeAddChild(w, boxless), 0);
  EXPECT_TRUE(InChildList(w, boxless));
}

TEST_F(WorldTest, MovingNodeIsRefiledAndItsCellsRefreshed) {
  vwNode* w = GridWorld(100.0f, -100.0f, 10.0f, -10.0f);
  vwNode* n = BoxNode(Vec3{2, 1, -8}, Vec3{4, 5, -6});
  ASSERT_EQ(vwNodeAddChild(w, n), 0);
  vwListUpdateDirty();
  ASSERT_TRUE(InCell(w, n, 0, 0));
  const vwAreaPartition* first = vwWorldGetCell(w, 0, 0);
  EXPECT_FLOAT_EQ(first->box.a.y, 1.0f);
  EXPECT_FLOAT_EQ(first->box.b.y, 5.0f);
  // The update has dealt with the cell, so it no longer waits in the queue.
  EXPECT_EQ(first->flags & vwCELL_QUEUED, 0u);

  // The translation is added to the box: x 32 to 34 and z -58 to -56 give cell 3, 5, and y 1 to 5
  // becomes 11 to 15.
  vwObject3DSetTranslate(n, 30.0f, 10.0f, -50.0f);
  vwListUpdateDirty();
  EXPECT_TRUE(InCell(w, n, 3, 5));
  EXPECT_EQ(first->nodeCount, 0);
  EXPECT_EQ(first->flags & vwCELL_BOX_VALID, 0u);  // refreshed empty
  const vwAreaPartition* second = vwWorldGetCell(w, 3, 5);
  EXPECT_FLOAT_EQ(second->box.a.y, 11.0f);
  EXPECT_FLOAT_EQ(second->box.b.y, 15.0f);
  ASSERT_EQ(n->parentCount, 1);

  // A move inside the cell keeps the node there and refreshes the height range.
  vwObject3DSetTranslate(n, 31.0f, 20.0f, -50.0f);
  vwListUpdateDirty();
  EXPECT_TRUE(InCell(w, n, 3, 5));
  EXPECT_EQ(second->nodeCount, 1);
  EXPECT_FLOAT_EQ(second->box.b.y, 25.0f);

  // Out of the area: the child list.
  vwObject3DSetTranslate(n, 300.0f, 0.0f, 0.0f);
  vwListUpdateDirty();
  EXPECT_TRUE(InChildList(w, n));
  EXPECT_EQ(second->nodeCount, 0);
  // Each refiling has to take the node out of the place it was really in; a wrong place would have
  // left this report.
  EXPECT_FALSE(Reported("ERROR deleting child node"));
}

TEST_F(WorldTest, NewPartitionFilesTheNodesOfTheOldCellsAgain) {
  vwNode* w = GridWorld(100.0f, -100.0f, 10.0f, -10.0f);
  vwNode* n = BoxNode(Vec3{52, 0, -58}, Vec3{54, 1, -56});
  ASSERT_EQ(vwNodeAddChild(w, n), 0);
  ASSERT_TRUE(InCell(w, n, 5, 5));
  // The centre at 53, -57 lies in cell 5, 5 of the old grid and in cell 1, 1 of the new one.
  // Deleting the child afterwards shows that it can be found in its new cell.
  ASSERT_EQ(vwWorldSetPartition(w, 50.0f, -50.0f), 0);
  EXPECT_TRUE(InCell(w, n, 1, 1));
  EXPECT_EQ(n->parentCount, 1);
  EXPECT_EQ(vwNodeDeleteChild(w, n), 0);
  EXPECT_FALSE(Reported("ERROR deleting child node"));
}

// Cell numbers are rounded down, not towards zero: x = -5 gives -0.5 and so column -1, and z = 15
// gives -1.5 and so row -2. The far edge is already outside: z = -100 is row 10, clamped to 9. The
// start value 99 exposes an output that was not written.
TEST_F(WorldTest, CellOfAPointClampsIntoTheArea) {
  vwNode* w = GridWorld(100.0f, -100.0f, 10.0f, -10.0f);
  struct Case {
    float x, z;
    int32 column, row;                // vwWorldGetCellOfPoint, unclamped
    int32 clampedColumn, clampedRow;  // both operations
    int32 inside;
  } cases[] = {
      {25, -37, 2, 3, 2, 3, 1},   {0, 0, 0, 0, 0, 0, 1},    {-5, -37, -1, 3, 0, 3, 0},
      {125, -37, 12, 3, 9, 3, 0}, {25, 15, 2, -2, 2, 0, 0}, {25, -100, 2, 10, 2, 9, 0},
      {-25, 25, -3, -3, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
    int32 column = 99, row = 99, cc = 99, cr = 99, inside = 99;
    ASSERT_EQ(vwWorldGetCellOfPoint(w, &column, c.x, c.z, &row, &cc, &cr, &inside), 0);
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(cc, c.clampedColumn);
    EXPECT_EQ(cr, c.clampedRow);
    EXPECT_EQ(inside, c.inside);
    ASSERT_EQ(vwWorldGetCellIndex(w, &column, c.x, c.z, &row), 0);
    EXPECT_EQ(column, c.clampedColumn);
    EXPECT_EQ(row, c.clampedRow);
  }
  int32 column = 0, row = 0;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Converting NaN to an integer is undefined in C++, so the call has to deal with it beforehand;
  // which cell comes out is left open.
  ASSERT_EQ(vwWorldGetCellIndex(w, &column, nan, nan, &row), 0);  // defined, whatever the cell
}

TEST_F(WorldTest, VirtualPartitionGroupsTheNodesOfBorderCells) {
  vwNode* bare = vwWorldNew();
  // There is no grid to work on yet, so the call fails with 5.
  EXPECT_EQ(vwWorldSetVirtualPartition(bare, 1), 5);
  EXPECT_TRUE(Reported("ERROR initializing virtual area partition"));

  // In a 3 x 3 grid, cell 1, 1 is the one cell not on the border, so its node stays filed
  // directly.
  vwNode* w = GridWorld(30.0f, -30.0f, 10.0f, -10.0f);
  vwNode* corner = BoxNode(Vec3{2, 0, -8}, Vec3{4, 1, -6});      // cell 0, 0
  vwNode* corner2 = BoxNode(Vec3{5, 0, -8}, Vec3{7, 1, -6});     // cell 0, 0
  vwNode* centre = BoxNode(Vec3{12, 0, -18}, Vec3{14, 1, -16});  // cell 1, 1
  vwNode* side = BoxNode(Vec3{22, 0, -18}, Vec3{24, 1, -16});    // cell 2, 1
  for (vwNode* n : {corner, corner2, centre, side}) ASSERT_EQ(vwNodeAddChild(w, n), 0);
  ASSERT_EQ(vwWorldSetVirtualPartition(w, 1), 0);

  EXPECT_TRUE(InCell(w, centre, 1, 1));
  // The cell now lists one group in place of its nodes, and the group holds them: two for the
  // corner cell, one for the side cell.
  for (auto [col, row, count] : {std::tuple{0, 0, 2}, std::tuple{2, 1, 1}}) {
    const vwAreaPartition* cell = vwWorldGetCell(w, col, row);
    ASSERT_EQ(cell->nodeCount, 1);
    vwNode* group = cell->nodes[0];
    EXPECT_STREQ(group->description, "VAP_statics");
    EXPECT_EQ(group->classType, vwCLASS_OBJECT3D);
    EXPECT_EQ(group->childCount, count);
  }
  EXPECT_EQ(corner->parentCount, 1);
  EXPECT_EQ(corner->parents[0]->parents[0], w);
}

// With a single row, the cell at column 1 belongs to the first and the last row at once. Handling
// it for both would put a group inside a group, and the group's parent would then not be the
// world.
TEST_F(WorldTest, OneRowGridWrapsEachCellOnce) {
  vwNode* w = GridWorld(30.0f, -10.0f, 10.0f, -10.0f);
  vwNode* n = BoxNode(Vec3{12, 0, -8}, Vec3{14, 1, -6});
  ASSERT_EQ(vwNodeAddChild(w, n), 0);
  ASSERT_EQ(vwWorldSetVirtualPartition(w, 1), 0);
  vwNode* group = n->parents[0];
  EXPECT_STREQ(group->description, "VAP_statics");
  EXPECT_EQ(group->parents[0], w);
}

TEST_F(WorldTest, MaxTerrainFeaturesPerCellStopsAt255) {
  vwNode* w = vwWorldNew();
  EXPECT_EQ(Data(w)->maxDECFeatures, 16);
  // Too large a value is cut to 255 and reported, yet the call still returns 0.
  EXPECT_EQ(vwWorldSetMaxDECFeatures(w, 300), 0);
  EXPECT_EQ(Data(w)->maxDECFeatures, 255);
  EXPECT_TRUE(Reported("overflow limit at 255"));
  EXPECT_EQ(vwWorldSetMaxDECFeatures(vwObject3DNew(), 3), 3);
}

}  // namespace
