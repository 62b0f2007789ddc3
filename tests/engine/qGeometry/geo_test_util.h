// Small helpers for the geometry tests: polygons from coordinate lists, areas, and the
// polygons of a clip result.
#pragma once

#include <cmath>
#include <initializer_list>
#include <vector>

#include "qGeometry/qgeometry.h"

namespace geotest {

using Poly = std::vector<qGeoVertex>;

// Each inner list needs at least x and y, which are read without a check; a missing z becomes 0.
inline Poly P(std::initializer_list<std::initializer_list<float>> pts) {
  Poly p;
  for (auto& q : pts) {
    auto it = q.begin();
    const float x = *it++;
    const float y = *it++;
    const float z = it != q.end() ? *it : 0.0f;
    p.push_back({x, y, z});
  }
  return p;
}

// Signed shoelace area (positive counter-clockwise).
inline double SignedArea(const qGeoVertex* v, int32 n) {
  // The index wraps at n, so the closing edge counts without repeating the first vertex. Products
  // are taken in double to keep float rounding out of the sum.
  double a = 0;
  for (int32 i = 0; i < n; ++i) {
    const qGeoVertex& p = v[i];
    const qGeoVertex& q = v[(i + 1) % n];
    a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return a / 2;
}
inline double Area(const Poly& p) { return std::fabs(SignedArea(p.data(), static_cast<int32>(p.size()))); }

// Copies the vertices out, so the polygons stay valid after the clip result is freed. Offsets
// count floats, hence the division by 3.
inline std::vector<Poly> Polys(const qGeoWeilerPolyList& l, const qGeoVertex* verts) {
  std::vector<Poly> out;
  for (int32 i = 0; i < l.num_polys; ++i) {
    const qGeoVertex* v = verts + l.entries[i].offset / 3;
    out.emplace_back(v, v + l.entries[i].count);
  }
  return out;
}

// Adds absolute areas, so overlapping polygons count twice and opposite windings do not cancel.
inline double TotalArea(const std::vector<Poly>& ps) {
  double a = 0;
  for (auto& p : ps) a += Area(p);
  return a;
}

// Owns a clipper and a result for one test.
struct Clip {
  qGeoWeiler* w = nullptr;
  qGeoWeilerResult r{};
  int32 rc = -1;
  // region_ is filled in the initializer list, before the body passes its data to weiler_init, and
  // it lives as long as the clipper.
  explicit Clip(Poly region) : region_(std::move(region)) {
    w = weiler_init(region_.data(), static_cast<int32>(region_.size()), 0);
  }
  ~Clip() {
    weiler_free_result(&r);
    weiler_free(w);
  }
  // Frees the previous result first, so one clipper can be run several times. Polygons already
  // copied by Inside, Outside or RegionOnly are unaffected.
  int32 Run(const Poly& subject, u32 mask) {
    weiler_free_result(&r);
    rc = weiler_clip(w, mask, subject.data(), static_cast<int32>(subject.size()), &r);
    return rc;
  }
  std::vector<Poly> Inside() const { return Polys(r.inside, r.verts); }
  std::vector<Poly> Outside() const { return Polys(r.outside, r.verts); }
  std::vector<Poly> RegionOnly() const { return Polys(r.regionOnly, r.verts); }
  Poly region_;
};

}  // namespace geotest
