// Scene set-up of the terrain-cutting tests: node array and model store started, a world of
// 2 x 2 cells of 50 x 50 from (0, 0), reports recorded, and builders for tilted terrain grids,
// outlines and keep-out nodes, with measures over the models they produce.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "qClass/qclass.h"
#include "qError/qerror.h"
#include "qGeometry/qgeo_model.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"
#include "qUtil/qutil.h"

namespace patchtest {

std::vector<std::string>& Reports();
bool Reported(const std::string& fragment);

// The terrain's ground: a tilted plane, so that every height the cut takes can be checked.
inline float Ground(float x, float z) { return 3.0f + 0.1f * x + 0.05f * z; }

// A regular n-gon around (cx, cz) at height y, laid out like a crater rim: vertex i at
// (cx + r sin a, cz + r cos a) with a = phase + 2 pi i / n.
std::vector<Vec3> Ngon(int32 n, float cx, float cz, float r, float phase = 0.79f, float y = 50.0f);

// Area in x-z of a closed outline, and of every polygon of a model; the signed area seen from
// above (positive counter-clockwise).
double SignedAreaFromAbove(const std::vector<Vec3>& p);
double OutlineArea(const std::vector<Vec3>& o);
double ModelArea(const Model3D* m);
// The positions of one polygon.
std::vector<Vec3> PolyVerts(const Model3D* m, int32 k);
// 1 inside, 0 on, -1 outside (x-z).
int32 InsideOutline(const std::vector<Vec3>& o, Vec3 p);

vModMaterial* FlatMaterial(float r = 120.0f);
vModMaterial* TexturedMaterial();

class PatchTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A grid of cells x cells quads of `size` from (x0, z0) towards +x and -z, heights on Ground,
  // counter-clockwise seen from above unless clockwise; textured grids carry u = x / 8, v = z / 8.
  static Model3D* Grid(float x0, float z0, int32 cells, float size, bool textured, bool clockwise = false);
  // An active object3d showing the model, filed in the world (its cell when it fits one).
  vwNode* Place(Model3D* model, bool canModify, bool clipTo);
  vwAreaPartition* Cell(int32 column = 0, int32 row = 0) { return vwWorldGetCell(world_, column, row); }
  // The cut with a fresh result (kept in result_ for the test's checks).
  int32 Cut(const std::vector<Vec3>& outline, vwAreaPartition* cell = nullptr);
  // Frees the result (and its outline) and starts a new one.
  void ResetResult();

  int32 modelCapacity_ = 0;  // 0: the default model array
  vwNode* world_ = nullptr;
  qGeoPatchClipResult* result_ = nullptr;
};

}  // namespace patchtest
