// Building models polygon by polygon: colinear vertices, non-planar and large polygons, welding,
// the vertex limit and texture coordinates.
#include <cmath>

#include "model_fixture.h"
#include "qMath/qmath.h"

namespace modeltest {
namespace {

using Poly = std::vector<int32>;

std::vector<Poly> Polys(const Model3D* m) {
  std::vector<Poly> out;
  for (int32 i = 0; i < m->polyCount; i++) {
    const vModPolygon& p = m->polys[i];
    out.emplace_back(p.vertIdx, p.vertIdx + vModPolyVertCount(&p));
  }
  return out;
}

// The fan of quads (0, h, h + 1, h + 2) for h = 1, 3, ..., and the closing triangle when given.
std::vector<Poly> Quads(int32 quads, Poly last = {}) {
  std::vector<Poly> out;
  for (int32 h = 1; h < 2 * quads; h += 2) out.push_back({0, h, h + 1, h + 2});
  if (!last.empty()) out.push_back(last);
  return out;
}

Poly Iota(int32 n) {
  Poly p;
  for (int32 i = 0; i < n; i++) p.push_back(i);
  return p;
}

struct AddCase {
  const char* name;
  std::vector<Vec3> points;
  int32 result;
  std::vector<Poly> polys;  // as indexes of the points kept, in order of first use
  int32 verts;
  const char* report;  // a fragment of the expected diagnostic, or null
};

class AddPolygonTest : public ModelTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddPolygonTest, BuildsTheExpectedPolygons) {
  const AddCase& c = GetParam();
  Model3D* m = vModNewModel();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Add(m, c.points), c.result);
  EXPECT_EQ(Polys(m), c.polys);
  EXPECT_EQ(m->vertCount, c.verts);
  if (c.report) {
    EXPECT_TRUE(Reported(c.report)) << c.report;
  }
}

std::vector<Vec3> Lifted(std::vector<Vec3> p, int32 i, float dy) {
  p[size_t(i)].y += dy;
  return p;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AddPolygonTest,
    ::testing::Values(
        AddCase{"PointOnEdgeDropped",
                {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}},
                0,
                {{0, 1, 2, 3}},
                4,
                nullptr},
        AddCase{"ThreeOnALine", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 1, {}, 0, "(1 of 3) verts after"},
        AddCase{"TooFew", {{0, 0, 0}, {1, 0, 0}}, 1, {}, 0, "only (2) verts"},
        AddCase{"TooMany", Ngon(58), 1, {}, 0, "approaching limit (58 / 64)"},
        AddCase{"NonPlanarQuadFans",
                Lifted({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, 3, 0.021f),
                2,
                {{0, 1, 2}, {0, 2, 3}},
                4,
                "non-planar polygon (4 verts)"},
        // Every corner of a unit quad with one corner lifted by h lies h / 4 from the plane through
        // the centroid: 0.02 is just within the tolerance of 0.005, 0.021 is not.
        AddCase{"LiftOf002StaysOne",
                Lifted({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, 3, 0.02f),
                0,
                {{0, 1, 2, 3}},
                4,
                nullptr},
        AddCase{"Split50", Ngon(50), 2, Quads(24), 50, nullptr},
        AddCase{"Split49", Ngon(49), 2, Quads(23, {0, 47, 48}), 49, nullptr},
        AddCase{"Keeps48", Ngon(48), 0, {Iota(48)}, 48, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

struct WeldCase {
  float tolerance;
  float offset;
  int32 verts;  // two triangles sharing a corner
};

class WeldTest : public ModelTest, public ::testing::WithParamInterface<WeldCase> {};

TEST_P(WeldTest, SharesCornersWithinTheTolerance) {
  const WeldCase& c = GetParam();
  vModSetWeldTolerance(c.tolerance);
  Model3D* m = vModNewModel();
  ASSERT_EQ(Add(m, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}), 0);
  ASSERT_EQ(Add(m, {{1 + c.offset, 0, 1 - c.offset}, {2, 0, 1}, {2, 0, 2}}), 0);
  EXPECT_EQ(m->vertCount, c.verts);
  EXPECT_EQ(m->polys[1].vertIdx[0], c.verts == 5 ? 2 : 3);
}

INSTANTIATE_TEST_SUITE_P(Tolerances, WeldTest,
                         ::testing::Values(WeldCase{0.001f, 0.0005f, 5}, WeldCase{0.001f, 0.002f, 6},
                                           WeldCase{0.005f, 0.004f, 5}, WeldCase{0.005f, 0.006f, 6}));

TEST_F(ModelTest, The923rdVertexIsRefusedWithTheWarning) {
  Model3D* m = vModNewModel();
  // 307 separate triangles give 921 vertices, one more triangle sharing two corners gives 922.
  for (int32 i = 0; i < 307; i++) {
    const float x = float(i) * 10.0f;
    ASSERT_EQ(Add(m, {{x, 0, 0}, {x + 1, 0, 0}, {x, 0, 1}}), 0);
  }
  ASSERT_EQ(Add(m, {{0, 0, 0}, {1, 0, 0}, {0.5f, 0, -1}}), 0);
  ASSERT_EQ(m->vertCount, VMOD_MODEL_MAX_VERTS);
  const int32 polys = m->polyCount;
  Reports().clear();
  EXPECT_EQ(Add(m, {{0, 0, 0}, {1, 0, 0}, {0.5f, 0, 5}}), 1);
  EXPECT_EQ(m->vertCount, VMOD_MODEL_MAX_VERTS);
  EXPECT_EQ(m->polyCount, polys);
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_NE(
      Reports()[0].text.find("WARNING: Model vertex count = 922\n         Approaching max allowable: 1024\n"),
      std::string::npos)
      << Reports()[0].text;
  EXPECT_EQ(Reports()[0].severity, QERR_WARNING);
}

struct UvCase {
  const char* name;
  std::vector<Vec3> points;
  std::vector<float> uv;
  std::vector<float> expected;  // in 1/256 units
};

class UvTest : public ModelTest, public ::testing::WithParamInterface<UvCase> {};

TEST_P(UvTest, StoresShiftedQuantisedCoordinates) {
  const UvCase& c = GetParam();
  Model3D* m = vModNewModel();
  ASSERT_EQ(Add(m, c.points, Material(true), c.uv), 0);
  ASSERT_EQ(m->polyCount, 1);
  ASSERT_NE(m->polys[0].uv, nullptr);
  std::vector<float> got(m->polys[0].uv, m->polys[0].uv + 2 * vModPolyVertCount(&m->polys[0]));
  for (float& v : got) v *= 256.0f;
  EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, UvTest,
                         ::testing::Values(
                             // u - 2 and v + 1, then to 1/256 steps: 0.3 -> 77, 1.2 -> 307.
                             UvCase{"ShiftAndQuantise",
                                    {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}},
                                    {2.3f, -0.7f, 3.0f, 0.2f, 2.5f, 0.5f},
                                    {77, 77, 256, 307, 128, 384}},
                             // The fourth corner follows the plane of the first three (u = x, v = z).
                             UvCase{"AffineFourthCorner",
                                    {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}},
                                    {0, 0, 1, 0, 1, 1, 0.3f, 0.9f},
                                    {0, 0, 256, 0, 256, 256, 0, 256}},
                             // The affine corner lands at u = -0.5, which the 1/256 step cuts towards 0
                             // (-127/256); the second shift then moves the whole polygon up by one unit.
                             UvCase{"ShiftAgainAfterMapping",
                                    {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {-0.5f, 0, 1}},
                                    {0, 0, 1, 0, 1, 1, 0, 1},
                                    {256, 0, 512, 0, 512, 256, 129, 256}},
                             // Walls facing +x and -x map the fourth corner in y and z (u = z, v = y).
                             UvCase{"WallFacingPlusX",
                                    {{5, 0, 0}, {5, 0, 1}, {5, 1, 1}, {5, 1, 0}},
                                    {0, 0, 1, 0, 1, 1, 0.3f, 0.9f},
                                    {0, 0, 256, 0, 256, 256, 0, 256}},
                             UvCase{"WallFacingMinusX",
                                    {{-5, 0, 0}, {-5, 1, 0}, {-5, 1, 1}, {-5, 0, 1}},
                                    {0, 0, 0, 1, 1, 1, 0.3f, 0.9f},
                                    {0, 0, 0, 256, 256, 256, 256, 0}},
                             // Colinear removal takes the dropped point's coordinates with it.
                             UvCase{"DroppedPointTakesItsUv",
                                    {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}},
                                    {0, 0, 0.7f, 0.7f, 1, 0, 1, 1, 0, 1},
                                    {0, 0, 256, 0, 256, 256, 0, 256}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelTest, FlatPolygonsHaveNoTextureCoordinates) {
  Model3D* m = vModNewModel();
  ASSERT_EQ(Add(m, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, Material(false), {0, 0, 1, 0, 0, 1}), 0);
  EXPECT_EQ(m->polys[0].uv, nullptr);
  vModZoneSet zones{2, {4, 7, 255}};
  ASSERT_EQ(vModAddPolygon(m, 3, m->verts, nullptr, Material(false), 9, 1, zones), 0);
  const vModPolygon& p = m->polys[1];
  EXPECT_EQ(p.word, 3u | VMOD_POLY_TWO_SIDED);
  EXPECT_EQ(p.priority, 9);
  EXPECT_EQ(p.zones.count, 2);
  EXPECT_EQ(p.zones.ids[1], 7);
}

TEST_F(ModelTest, CubeAndGridHaveWeldedVerticesAndUnitTextureCoordinates) {
  Model3D* cube = Cube(Material(true));
  EXPECT_EQ(cube->polyCount, 6);
  EXPECT_EQ(cube->vertCount, 8);
  // Welding keeps each face's winding: every face normal points away from the centre.
  for (int32 i = 0; i < cube->polyCount; i++) {
    const int32* v = cube->polys[i].vertIdx;
    Vec3 n;
    qMthPlaneNormal(&cube->verts[v[0]], &cube->verts[v[1]], &cube->verts[v[2]], &n);
    const Vec3& p = cube->verts[v[0]];
    EXPECT_GT(n.x * p.x + n.y * p.y + n.z * p.z, 0.0f) << i;
  }
  Model3D* grid = Grid(8, Material(true));
  EXPECT_EQ(grid->polyCount, 64);
  EXPECT_EQ(grid->vertCount, 81);
  for (int32 i = 0; i < grid->polyCount; i++) {
    const float* uv = grid->polys[i].uv;
    EXPECT_EQ((std::vector<float>(uv, uv + 8)), (std::vector<float>{0, 0, 1, 0, 1, 1, 0, 1})) << i;
  }
}

}  // namespace
}  // namespace modeltest
