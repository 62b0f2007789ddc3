// Hand-built models for geometry tests: polygons given corner by corner (no welding or
// triangulation), owned by the builder, so a test controls winding, order and sides exactly.
#pragma once

#include <deque>
#include <vector>

#include "qModel/qmodel.h"
#include "qModel/vmod_model.h"

namespace mesh {

class Mesh {
 public:
  // Adds a polygon with its own corners; returns its index.
  int32 Add(const std::vector<Vec3>& corners, bool twoSided = false, vModMaterial* material = nullptr,
            vModZoneSet zones = vModZoneSet{0, {255, 255, 255}}, const std::vector<float>& uv = {}) {
    Poly p;
    for (const Vec3& c : corners) {
      p.idx.push_back(static_cast<int32>(verts_.size()));
      verts_.push_back(c);
    }
    p.uv = uv;
    p.rec.word = static_cast<u32>(corners.size()) | (twoSided ? VMOD_POLY_TWO_SIDED : 0u);
    p.rec.material = material;
    p.rec.zones = zones;
    polys_.push_back(std::move(p));
    return static_cast<int32>(polys_.size()) - 1;
  }
  // An up-facing axis-aligned quad at height y over [x0, x1] x [z0, z1].
  int32 Floor(float x0, float z0, float x1, float z1, float y,
              vModZoneSet zones = vModZoneSet{0, {255, 255, 255}}) {
    return Add({{x0, y, z0}, {x0, y, z1}, {x1, y, z1}, {x1, y, z0}}, false, nullptr, zones);
  }
  // The model record over the current polygons; valid until the next Add.
  Model3D* Model() {
    polyRecs_.clear();
    for (Poly& p : polys_) {
      p.rec.vertIdx = p.idx.data();
      p.rec.uv = p.uv.empty() ? nullptr : p.uv.data();
      polyRecs_.push_back(p.rec);
    }
    model_.drawType = VMOD_DRAW_POLYGONS;
    model_.polyCount = static_cast<int32>(polyRecs_.size());
    model_.polys = polyRecs_.data();
    model_.vertCount = static_cast<int32>(verts_.size());
    model_.verts = verts_.data();
    return &model_;
  }
  std::vector<Vec3>& Verts() { return verts_; }

 private:
  struct Poly {
    std::vector<int32> idx;
    std::vector<float> uv;
    vModPolygon rec{};
  };
  std::vector<Vec3> verts_;
  std::deque<Poly> polys_;
  std::vector<vModPolygon> polyRecs_;
  Model3D model_{};
};

}  // namespace mesh
