/*
 * Builds a small world before each terrain-cutting test, takes it down afterwards, and measures
 * the models a cut leaves. A test makes terrain with Grid, files it in the world with Place and
 * calls Cut, then checks areas and vertices. Cut writes into result_ as it stands, so a test that
 * wants an empty result for another cut calls ResetResult first. Error texts pass through the sink
 * installed by SetUp into one list shared by all tests, which Reported searches.
 */
#include "patch_fixture.h"

#include <cstdlib>
#include <utility>

namespace patchtest {

// The list is created on first use and outlives each test, which is why SetUp clears it.
std::vector<std::string>& Reports() {
  static std::vector<std::string> reports;
  return reports;
}

bool Reported(const std::string& fragment) {
  for (const std::string& r : Reports()) {
    if (r.find(fragment) != std::string::npos) return true;
  }
  return false;
}

static void Record(int32, const char*, int32, const std::string& text) { Reports().push_back(text); }

// The angle starts at +z and turns towards +x, which is counter-clockwise seen from above, so
// SignedAreaFromAbove is positive for these outlines.
std::vector<Vec3> Ngon(int32 n, float cx, float cz, float r, float phase, float y) {
  std::vector<Vec3> o;
  for (int32 i = 0; i < n; ++i) {
    const double a = phase + 2.0 * M_PI * i / n;
    o.push_back(Vec3{cx + float(r * std::sin(a)), y, cz + float(r * std::cos(a))});
  }
  return o;
}

double SignedAreaFromAbove(const std::vector<Vec3>& p) {
  // Seen from above, x runs right and -z up.
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec3& u = p[i];
    const Vec3& v = p[(i + 1) % p.size()];
    // Uses -z as the upward axis: the square (0, 0), (1, 0), (1, -1), (0, -1) in x-z gives +1
    // after halving.
    a += double(u.x) * -v.z - double(v.x) * -u.z;
  }
  return a / 2;
}

static double Shoelace(const std::vector<Vec3>& p) { return std::fabs(SignedAreaFromAbove(p)); }

double OutlineArea(const std::vector<Vec3>& o) { return Shoelace(o); }

std::vector<Vec3> PolyVerts(const Model3D* m, int32 k) {
  std::vector<Vec3> p;
  const vModPolygon& poly = m->polys[k];
  for (int32 i = 0; i < vModPolyVertCount(&poly); ++i) p.push_back(m->verts[poly.vertIdx[i]]);
  return p;
}

// Sums absolute areas, so polygons of either winding add up and overlapping ones count twice.
double ModelArea(const Model3D* m) {
  double a = 0;
  for (int32 k = 0; k < m->polyCount; ++k) a += Shoelace(PolyVerts(m, k));
  return a;
}

// Maps x, y, z to x, -z, y, so the flat test works in the ground plane and an outline
// counter-clockwise from above stays so.
int32 InsideOutline(const std::vector<Vec3>& o, Vec3 p) {
  std::vector<qGeoVertex> c;
  for (const Vec3& v : o) c.push_back(qGeoVertex{v.x, -v.z, v.y});
  const qGeoVertex q{p.x, -p.z, p.y};
  return weilerPointInPolygon(&q, c.data(), int32(c.size()));
}

vModMaterial* FlatMaterial(float r) {
  vModMaterial m;
  vModMaterialSetDefaults(&m);
  m.r = r;
  return vModFindOrAddMaterial(&m);
}

vModMaterial* TexturedMaterial() {
  vModMaterial m;
  vModMaterialSetDefaults(&m);
  m.flags |= VMOD_MATL_TEXTURED;
  return vModFindOrAddMaterial(&m);
}

// The sink goes in first so that errors during start-up are recorded. modelCapacity_ is read here,
// between vModInit and the buffer allocation, so a derived fixture must set it before SetUp runs.
// A failed assertion skips the test body, but TearDown still runs.
void PatchTest::SetUp() {
  Reports().clear();
  qErrSetSink(Record);
  qFrameClock.frameTime = 0.0f;
  ASSERT_EQ(vModInit(), 0);
  if (modelCapacity_ > 0) {
    ASSERT_EQ(SetModel3DArraySize(modelCapacity_), 0);
  }
  ASSERT_EQ(vModAllocateBuffers(), 0);
  ASSERT_EQ(vwNodeArrayInit(), 0);
  world_ = vwWorldNew();
  ASSERT_NE(world_, nullptr);
  vwWorldSetOrigin(world_, 0.0f, 0.0f);
  vwWorldSetExtents(world_, 100.0f, -100.0f);
  ASSERT_EQ(vwWorldSetPartition(world_, 50.0f, -50.0f), 0);
  result_ = qGeoNewPatchClipResult();
  ASSERT_NE(result_, nullptr);
}

void PatchTest::TearDown() {
  // result_ is null if SetUp stopped early. The outline is released separately, and first, because
  // its pointer is held in the result.
  if (result_) std::free(result_->outline);
  qGeoFreePatchClipResult(result_);
  vClsShutdown();
  vModFreeBuffers();
  vModShutdown();
  vModResetConstructionSettings();
  qMthShutdown();
  // The sink is removed last, so errors during shutdown still reach the list.
  qErrSetSink(nullptr);
}

Model3D* PatchTest::Grid(float x0, float z0, int32 cells, float size, bool textured, bool clockwise) {
  Model3D* m = vModNewModel();
  EXPECT_NE(m, nullptr);
  vModMaterial* material = textured ? TexturedMaterial() : FlatMaterial();
  vModZoneSet zones{0, {255, 255, 255}};
  for (int32 j = 0; j < cells; ++j) {
    for (int32 i = 0; i < cells; ++i) {
      const float xa = x0 + size * float(i), xb = xa + size;
      // Rows step towards -z: with z0 = 0 and size 10, row 1 spans -10 to -20.
      const float za = z0 - size * float(j), zb = za - size;
      Vec3 q[4] = {{xa, Ground(xa, za), za},
                   {xb, Ground(xb, za), za},
                   {xb, Ground(xb, zb), zb},
                   {xa, Ground(xa, zb), zb}};
      // Swapping corners 1 and 3 reverses the winding and keeps corner 0. It comes before the
      // texture coordinates are computed, so these follow the swapped corners.
      if (clockwise) std::swap(q[1], q[3]);
      float uv[8];
      for (int32 k = 0; k < 4; ++k) {
        uv[2 * k] = q[k].x / 8.0f;
        uv[2 * k + 1] = q[k].z / 8.0f;
      }
      // A return of 1 is the failure value here.
      EXPECT_NE(vModAddPolygon(m, 4, q, textured ? uv : nullptr, material, 2, 0, zones), 1);
    }
  }
  return m;
}

vwNode* PatchTest::Place(Model3D* model, bool canModify, bool clipTo) {
  vwNode* n = vwObject3DNew();
  EXPECT_NE(n, nullptr);
  vwNodeSetGraphicsData(n, model);
  vwNodeSetCanModify(n, canModify ? 1 : 0);
  vwNodeSetClipTo(n, clipTo ? 1 : 0);
  // The box is computed once the model is attached and before the node joins the world; keep this
  // order.
  vwNodeComputeBBox(n);
  EXPECT_EQ(vwNodeAddChild(world_, n), 0);
  vwListUpdateDirty();
  return n;
}

// Unlike TearDown this reads result_ without a check, so it needs a fixture that was set up fully.
void PatchTest::ResetResult() {
  std::free(result_->outline);
  qGeoFreePatchClipResult(result_);
  result_ = qGeoNewPatchClipResult();
  ASSERT_NE(result_, nullptr);
}

// Without a cell the cut is made in column 0, row 0.
int32 PatchTest::Cut(const std::vector<Vec3>& outline, vwAreaPartition* cell) {
  return ClipPatch(int32(outline.size()), outline.data(), cell ? cell : Cell(), result_);
}

}  // namespace patchtest
