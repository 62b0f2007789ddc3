// Shared set-up of the model record tests: the model module started with its material table and
// model array, reports recorded, and small builders of materials and outlines.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qError/qerror.h"
#include "qModel/qmodel.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"

namespace modeltest {

struct Report {
  int32 severity;
  std::string text;
};
std::vector<Report>& Reports();
bool Reported(const std::string& fragment);

// A table material: flat, or textured (no texture entry needed for construction).
vModMaterial* Material(bool textured, float r = 200.0f, u32 word20 = 0);

inline vModZoneSet NoZones() { return vModZoneSet{0, {255, 255, 255}}; }

// A regular n-gon of radius 4 in the x-z plane (y = 0).
std::vector<Vec3> Ngon(int32 n);

// Adds a quad or triangle list of positions with the given material.
int32 Add(Model3D* model, const std::vector<Vec3>& p, vModMaterial* material = nullptr,
          const std::vector<float>& uv = {});

// A cube of half-size 1 as six quads, with texture coordinates when the material is textured.
Model3D* Cube(vModMaterial* material);
// A terrain grid of cells x cells quads of size 1 in x-z, heights from a formula; two triangles
// per quad when triangles is set.
Model3D* Grid(int32 cells, vModMaterial* material, bool triangles = false);

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  int32 capacity_ = 0;  // model array size; 0 for the default
};

}  // namespace modeltest
