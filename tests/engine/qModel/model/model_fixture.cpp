/*
 * Brings the model module up and down around each test and builds the shapes the tests use.
 * Diagnostics go through the error sink into one shared list, which SetUp empties and Reported
 * searches. The shape builders pass each face through Add to the engine's own polygon code, so
 * welding and texture mapping apply to them too. They need the buffers that SetUp allocates.
 */
#include "model_fixture.h"

#include <cmath>

namespace modeltest {

std::vector<Report>& Reports() {
  static std::vector<Report> reports;
  return reports;
}

bool Reported(const std::string& fragment) {
  for (const Report& r : Reports()) {
    if (r.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

static void Record(int32 severity, const char*, int32, const std::string& text) {
  Reports().push_back(Report{severity, text});
}

// The scratch is copied into the material table, so the returned pointer outlives it. Equal
// arguments give the same record.
vModMaterial* Material(bool textured, float r, u32 word20) {
  vModMaterial scratch;
  vModMaterialSetDefaults(&scratch);
  scratch.r = r;
  scratch.word20 = word20;
  if (textured) scratch.flags |= VMOD_MATL_TEXTURED;
  return vModFindOrAddMaterial(&scratch);
}

// Corners lie on a circle of radius 4 in the plane y = 0, at angles 2 * pi * i / n. No three are
// in line, so none is dropped as colinear.
std::vector<Vec3> Ngon(int32 n) {
  std::vector<Vec3> p;
  for (int32 i = 0; i < n; i++) {
    const double a = 2.0 * M_PI * i / n;
    p.push_back(Vec3{float(4.0 * std::cos(a)), 0.0f, float(4.0 * std::sin(a))});
  }
  return p;
}

// Uses priority 3, one-sided, in no zone. A null material means a flat one; uv holds two floats
// per point, or is empty for none.
int32 Add(Model3D* model, const std::vector<Vec3>& p, vModMaterial* material, const std::vector<float>& uv) {
  return vModAddPolygon(model, int32(p.size()), p.data(), uv.empty() ? nullptr : uv.data(),
                        material ? material : Material(false), 3, 0, NoZones());
}

Model3D* Cube(vModMaterial* material) {
  Model3D* m = vModNewModel();
  const float s = 1.0f;
  const std::vector<std::vector<Vec3>> faces = {
      {{-s, -s, s}, {s, -s, s}, {s, s, s}, {-s, s, s}}, {{s, -s, -s}, {-s, -s, -s}, {-s, s, -s}, {s, s, -s}},
      {{s, -s, s}, {s, -s, -s}, {s, s, -s}, {s, s, s}}, {{-s, -s, -s}, {-s, -s, s}, {-s, s, s}, {-s, s, -s}},
      {{-s, s, s}, {s, s, s}, {s, s, -s}, {-s, s, -s}}, {{-s, -s, -s}, {s, -s, -s}, {s, -s, s}, {-s, -s, s}},
  };
  const std::vector<float> uv = {0, 0, 1, 0, 1, 1, 0, 1};
  // EXPECT, because ASSERT cannot be used in a function that returns a value.
  for (const auto& f : faces) EXPECT_EQ(Add(m, f, material, uv), 0);
  return m;
}

Model3D* Grid(int32 cells, vModMaterial* material, bool triangles) {
  Model3D* m = vModNewModel();
  auto at = [](int32 i, int32 j) { return Vec3{float(i), 0.0f, float(j)}; };
  for (int32 j = 0; j < cells; j++) {
    for (int32 i = 0; i < cells; i++) {
      const Vec3 a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      const std::vector<float> uv = {float(i),     float(j),     float(i + 1), float(j),
                                     float(i + 1), float(j + 1), float(i),     float(j + 1)};
      // Both triangles share the diagonal from a to c, and each takes the coordinates of its own
      // corners.
      if (triangles) {
        Add(m, {a, b, c}, material, {uv[0], uv[1], uv[2], uv[3], uv[4], uv[5]});
        Add(m, {a, c, d}, material, {uv[0], uv[1], uv[4], uv[5], uv[6], uv[7]});
      } else {
        Add(m, {a, b, c, d}, material, uv);
      }
    }
  }
  return m;
}

void ModelTest::SetUp() {
  Reports().clear();
  qErrSetSink(Record);
  ASSERT_EQ(vModInit(), 0);
  if (capacity_ > 0) {
    // The size must be set before the buffers are allocated with it.
    ASSERT_EQ(SetModel3DArraySize(capacity_), 0);
  }
  ASSERT_EQ(vModAllocateBuffers(), 0);
}

void ModelTest::TearDown() {
  // Models read from files keep their stored reference counts; no node holds them here.
  for (int32 i = 0; i < vModModels.capacity && vModModels.models; i++) vModModels.models[i].refCount = 0;
  vModFreeBuffers();
  vModShutdown();
  // Tests change the weld tolerance, which would otherwise carry over into the next one.
  vModResetConstructionSettings();
  qErrSetSink(nullptr);
}

}  // namespace modeltest
