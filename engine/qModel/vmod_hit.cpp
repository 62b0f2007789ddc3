// Model intersection tests: probes and segments against one model's polygons or a node's box,
// and the stored point-in-outline test of the camera footprint.

#include "qModel/vmod_hit.h"

#include <cmath>

#include "qMath/cvector3.h"
#include "qMath/qmath.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"

namespace {

constexpr float kTol = VMOD_DI_EDGE_TOLERANCE;

// Morphed positions and their world-space copy; shared by every test of one call.
Vec3 g_morph[VMOD_SCRATCH_VERTS];
Vec3 g_world[VMOD_SCRATCH_VERTS];

// The stored footprint outline: points and inward unit edge normals in x-z.
struct Outline {
  int32 count;
  Vec3 points[VMOD_OUTLINE_MAX];
  Vec3 normals[VMOD_OUTLINE_MAX];
};
Outline g_outline;

inline float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Sub(const Vec3& a, const Vec3& b) { return Vec3{a.x - b.x, a.y - b.y, a.z - b.z}; }
inline float Coord(const Vec3& p, int32 axis) { return axis == 0 ? p.x : (axis == 1 ? p.y : p.z); }

bool HasPolygons(const Model3D* model) {
  return model && model->polyCount > 0 && model->polys && model->verts && model->vertCount > 0 &&
         model->vertCount <= VMOD_SCRATCH_VERTS;
}

// The model's positions after morphing; with toWorld also carried by the top matrix. Never null
// for a model that HasPolygons.
const Vec3* PreparePositions(const Model3D* model, bool toWorld) {
  const Vec3* src = model->verts;
  const int32 n = model->vertCount;
  if ((model->flags & VMOD_FLAG_MORPH) && model->morphWeight != 0.0f && model->morphCount != 0 &&
      model->morphVerts && model->morphCount >= n) {
    qMthVecArrayAddScaled(g_morph, src, model->morphVerts, n, model->morphWeight);
    src = g_morph;
  }
  if (!toWorld || qMthIsTopIdentity()) return src;
  if (src != g_world) {
    for (int32 i = 0; i < n; i++) g_world[i] = src[i];
  }
  qMthTransformPoints(g_world, n);
  return g_world;
}

// Gathers a polygon's corners; false for a polygon that cannot be tested (fewer than 3 or more
// than 64 corners, or a corner index outside the model).
inline bool Gather(const Model3D* model, const vModPolygon* poly, const Vec3* pos, Vec3* out, int32* count) {
  const int32 n = vModPolyVertCount(poly);
  if (n < 3 || n > VMOD_POLY_ARRAY_VERTS || !poly->vertIdx) return false;
  for (int32 i = 0; i < n; i++) {
    const int32 idx = poly->vertIdx[i];
    if (idx < 0 || idx >= model->vertCount) return false;
    out[i] = pos[idx];
  }
  *count = n;
  return true;
}

// The x-z edge test of a vertical probe: inside for up-facing outlines.
bool InsideXZ(const Vec3* p, int32 n, float x, float z) {
  for (int32 k = 0; k < n; k++) {
    const Vec3& a = p[k];
    const Vec3& b = p[k + 1 < n ? k + 1 : 0];
    if (!((x - a.x) * (b.z - a.z) + (z - a.z) * (a.x - b.x) > -kTol)) return false;
  }
  return true;
}

float HeightOn(const Vec3* p, const Vec3& n, float x, float z) {
  if (n.y == 0.0f) return p[0].y;
  return p[0].y - (n.x / n.y) * (x - p[0].x) - (n.z / n.y) * (z - p[0].z);
}

// The projection of a plane: the two kept axes (cyclic after the dropped one) and the sign of
// the dropped normal component, so the polygon's front winding tests positive.
struct Projection {
  int32 i, j;
  float sign;
};

inline Projection ProjectionOf(const Vec3& n) {
  const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  int32 k = 0;
  if (ay > ax) k = 1;
  if (az > ax && az > ay) k = 2;
  const float c = Coord(n, k);
  return Projection{(k + 1) % 3, (k + 2) % 3, c < 0.0f ? -1.0f : 1.0f};
}

template <int32 A>
inline float C(const Vec3& v) {
  if constexpr (A == 0) return v.x;
  if constexpr (A == 1) return v.y;
  return v.z;
}

template <int32 I, int32 J>
bool InsideProjectedAxes(const Vec3* p, int32 n, float sign, const Vec3& q) {
  const float qi = C<I>(q), qj = C<J>(q);
  for (int32 k = 0; k < n; k++) {
    const Vec3& a = p[k];
    const Vec3& b = p[k + 1 < n ? k + 1 : 0];
    const float cross = (C<I>(b) - C<I>(a)) * (qj - C<J>(a)) - (C<J>(b) - C<J>(a)) * (qi - C<I>(a));
    if (!(cross * sign > -kTol)) return false;
  }
  return true;
}

// The projected edge test, one loop per pair of kept axes.
inline bool InsideProjected(const Vec3* p, int32 n, const Projection& pr, const Vec3& q) {
  switch (pr.i) {
    case 1:
      return InsideProjectedAxes<1, 2>(p, n, pr.sign, q);
    case 2:
      return InsideProjectedAxes<2, 0>(p, n, pr.sign, q);
    default:
      return InsideProjectedAxes<0, 1>(p, n, pr.sign, q);
  }
}

// The plane crossing of a segment: false when it misses (one-sided polygons need the end behind
// the plane; the same sign bit at both ends never crosses).
inline bool CrossPlane(const Vec3* p, const Vec3& n, bool twoSided, const Vec3& a, const Vec3& b,
                       Vec3* point) {
  const float dB = Dot(Sub(b, p[0]), n);
  if (!twoSided && !(dB < 0.0f)) return false;
  const float dA = Dot(Sub(a, p[0]), n);
  if (std::signbit(dA) == std::signbit(dB)) return false;
  const float t = dA / (dA - dB);
  *point = Vec3{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
  return true;
}

// Texture coordinates of a point inside the polygon, from the gradients over corners 0, 1, 2.
void HitUV(const Vec3* p, const float* uv, const Projection& pr, const Vec3& q, vClsDIHit* hit) {
  float x[3], y[3];
  for (int32 k = 0; k < 3; k++) {
    x[k] = Coord(p[k], pr.i);
    y[k] = Coord(p[k], pr.j);
  }
  float dudx, dudy, dvdx, dvdy;
  qMthAttribGradients(&dudx, &dudy, x[0], y[0], x[1], y[1], x[2], y[2], uv[0], uv[2], uv[4]);
  qMthAttribGradients(&dvdx, &dvdy, x[0], y[0], x[1], y[1], x[2], y[2], uv[1], uv[3], uv[5]);
  const float di = Coord(q, pr.i) - x[0], dj = Coord(q, pr.j) - y[0];
  hit->u = uv[0] + dudx * di + dudy * dj;
  hit->v = uv[1] + dvdx * di + dvdy * dj;
  hit->uvValid = 1;
}

bool MaterialHas(const vModMaterial* m, u16 flag) { return m && (m->flags & flag); }

// The plane normal before normalising: the same direction as qMthPlaneNormal's, so the side
// tests can reject a polygon without the square root.
inline Vec3 RawNormal(const Vec3* p) {
  const Vec3 e1 = Sub(p[1], p[0]), e2 = Sub(p[2], p[0]);
  return Vec3{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
}

// The quick test of a segment with the raw normal: side tests, crossing point and projected edge
// test, none of which depend on the normal's length. False when it cannot hit.
inline bool MayHit(const Vec3* p, int32 n, const Vec3& raw, bool twoSided, const Vec3& a, const Vec3& b) {
  const float dB = Dot(Sub(b, p[0]), raw);
  if (!twoSided && !(dB < 0.0f)) return false;
  const float dA = Dot(Sub(a, p[0]), raw);
  if (std::signbit(dA) == std::signbit(dB)) return false;
  const float t = dA / (dA - dB);
  const Vec3 q{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
  return InsideProjected(p, n, ProjectionOf(raw), q);
}

// The exact test with the unit normal, for segments that passed MayHit.
inline bool Hits(const Vec3* p, int32 n, const Vec3& normal, const Projection& pr, bool twoSided,
                 const Vec3& a, const Vec3& b, Vec3* point) {
  return CrossPlane(p, normal, twoSided, a, b, point) && InsideProjected(p, n, pr, *point);
}

// One segment against one polygon of corners p: on a hit the point and normal are in *hit.
bool SegmentPolygon(const Vec3* p, int32 n, bool twoSided, const Vec3& a, const Vec3& b, vClsDIHit* hit) {
  if (!MayHit(p, n, RawNormal(p), twoSided, a, b)) return false;
  Vec3 normal;
  qMthPlaneNormal(&p[0], &p[1], &p[2], &normal);
  hit->normal = normal;
  Vec3 point;
  if (!Hits(p, n, normal, ProjectionOf(normal), twoSided, a, b, &point)) return false;
  hit->point = point;
  return true;
}

// The box faces, as outward one-sided quads of the node box corner numbering.
constexpr int32 kFaces[6][4] = {{0, 4, 7, 3}, {0, 1, 5, 4}, {5, 1, 2, 6},
                                {7, 6, 2, 3}, {0, 3, 2, 1}, {4, 5, 6, 7}};

}  // namespace

// ---- Vertical probes ----

int32 vModDIProbeModelBelow(Model3D* model, vClsDIHit* hit, const Vec3* probe) {
  if (!HasPolygons(model) || !hit || !probe) return 0;
  const Vec3* pos = PreparePositions(model, true);
  Vec3 p[VMOD_POLY_ARRAY_VERTS];
  for (int32 k = 0; k < model->polyCount; k++) {
    const vModPolygon* poly = &model->polys[k];
    int32 n;
    if (!Gather(model, poly, pos, p, &n)) continue;
    if (!InsideXZ(p, n, probe->x, probe->z)) continue;
    Vec3 normal;
    qMthPlaneNormal(&p[0], &p[1], &p[2], &normal);
    const float h = HeightOn(p, normal, probe->x, probe->z);
    hit->normal = normal;
    hit->point.y = h;
    if (h <= probe->y) {
      hit->zones = poly->zones;
      hit->material = poly->material;
      return 1;
    }
  }
  return 0;
}

void vModDIProbeModelPoints(vwNode* node, Model3D* model, const Vec3* points, const int32* open, int32 count,
                            float heightLimit, vClsDIResult* results) {
  if (!HasPolygons(model) || !points || !open || !results || count <= 0) return;
  if (count > vwDI_MAX_POINTS) count = vwDI_MAX_POINTS;
  const Vec3* pos = PreparePositions(model, true);
  Vec3 p[VMOD_POLY_ARRAY_VERTS];
  int32 in[vwDI_MAX_POINTS];
  for (int32 k = 0; k < model->polyCount; k++) {
    const vModPolygon* poly = &model->polys[k];
    int32 n;
    if (!Gather(model, poly, pos, p, &n)) continue;
    if (!(RawNormal(p).y > 0.0f)) continue;
    int32 left = 0;
    for (int32 i = 0; i < count; i++) {
      in[i] = open[i] != 0;
      left += in[i];
    }
    // Edge by edge over all points, so a polygon is dropped once no point is left inside.
    for (int32 e = 0; e < n && left > 0; e++) {
      const Vec3& a = p[e];
      const Vec3& b = p[e + 1 < n ? e + 1 : 0];
      for (int32 i = 0; i < count; i++) {
        if (!in[i]) continue;
        if (!((points[i].x - a.x) * (b.z - a.z) + (points[i].z - a.z) * (a.x - b.x) > -kTol)) {
          in[i] = 0;
          left--;
        }
      }
    }
    if (left == 0) continue;
    Vec3 normal;
    qMthPlaneNormal(&p[0], &p[1], &p[2], &normal);
    for (int32 i = 0; i < count; i++) {
      if (!in[i]) continue;
      vClsDIResult* r = &results[i];
      if (r->count < 0 || r->count >= vwDI_MAX_HITS) continue;
      vClsDIHit* hit = &r->hits[r->count];
      const float h = HeightOn(p, normal, points[i].x, points[i].z);
      hit->normal = normal;
      hit->point.y = h;
      if (h <= heightLimit) {
        hit->node = node;
        hit->zones = poly->zones;
        hit->material = poly->material;
        hit->uvValid = 0;
        r->count++;
      }
    }
  }
}

// ---- Segments ----

int32 vModDISegmentModel(Model3D* model, vClsDIHit* hit, const Vec3* a, const Vec3* b) {
  if (!HasPolygons(model) || !hit || !a || !b) return 0;
  const Vec3* pos = PreparePositions(model, false);
  // The segment goes into model space instead of the model into world space (the rotation is
  // taken as orthonormal).
  const bool identity = qMthIsTopIdentity();
  Vec3 ends[2] = {*a, *b};
  if (!identity) {
    const Matrix3x4* top = qMthGetTop();
    for (Vec3& e : ends) e = Vec3{e.x - top->m[9], e.y - top->m[10], e.z - top->m[11]};
    qMthInverseRotatePoints(ends, 2);
  }
  Vec3 p[VMOD_POLY_ARRAY_VERTS];
  for (int32 k = 0; k < model->polyCount; k++) {
    const vModPolygon* poly = &model->polys[k];
    int32 n;
    if (!Gather(model, poly, pos, p, &n)) continue;
    if (!SegmentPolygon(p, n, (poly->word & VMOD_POLY_TWO_SIDED) != 0, ends[0], ends[1], hit)) continue;
    hit->uvValid = 0;
    if (MaterialHas(poly->material, VMOD_MATL_WRITABLE) && poly->uv) {
      HitUV(p, poly->uv, ProjectionOf(hit->normal), hit->point, hit);
    }
    hit->material = poly->material;
    hit->zones = poly->zones;
    if (!identity) {
      qMthTransformPoints(&hit->point, 1);
      qMthRotatePoints(&hit->normal, 1);
    }
    return 1;
  }
  return 0;
}

int32 vModDISegmentBox(const Vec3 corners[8], vClsDIHit* hit, const Vec3* a, const Vec3* b) {
  if (!corners || !hit || !a || !b) return 0;
  hit->material = nullptr;
  hit->uvValid = 0;
  for (const auto& f : kFaces) {
    const Vec3 p[4] = {corners[f[0]], corners[f[1]], corners[f[2]], corners[f[3]]};
    if (SegmentPolygon(p, 4, false, *a, *b, hit)) return 1;
  }
  return 0;
}

namespace {

// The multi-segment rule for one polygon: every open segment that crosses it gets a hit. Returns
// the number of hits added.
int32 SegmentsPolygon(vwNode* node, const Vec3* p, int32 n, bool twoSided, const vModPolygon* poly,
                      const Vec3* segments, const int32* open, int32 count, vClsDIResult* results) {
  const Vec3 raw = RawNormal(p);
  Vec3 normal{0, 0, 0};
  Projection pr{};
  bool normalised = false;
  int32 added = 0;
  for (int32 i = 0; i < count; i++) {
    if (!open[i]) continue;
    vClsDIResult* r = &results[i];
    if (r->count < 0 || r->count >= vwDI_MAX_HITS) continue;
    if (!MayHit(p, n, raw, twoSided, segments[2 * i], segments[2 * i + 1])) continue;
    if (!normalised) {
      qMthPlaneNormal(&p[0], &p[1], &p[2], &normal);
      pr = ProjectionOf(normal);
      normalised = true;
    }
    Vec3 point;
    if (!Hits(p, n, normal, pr, twoSided, segments[2 * i], segments[2 * i + 1], &point)) continue;
    vClsDIHit* hit = &r->hits[r->count++];
    hit->normal = normal;
    hit->point = point;
    hit->node = node;
    hit->uvValid = 0;
    if (poly) {
      hit->material = poly->material;
      hit->zones = poly->zones;
      if (MaterialHas(poly->material, VMOD_MATL_TEXTURED) && poly->uv) HitUV(p, poly->uv, pr, point, hit);
    } else {
      hit->material = nullptr;
      hit->zones = vModZoneSet{0, {255, 255, 255}};
    }
    added++;
  }
  return added;
}

}  // namespace

void vModDISegmentsModel(vwNode* node, Model3D* model, const Vec3* segments, const int32* open, int32 count,
                         vClsDIResult* results) {
  if (!HasPolygons(model) || !segments || !open || !results || count <= 0) return;
  if (count > vwDI_MAX_POINTS / 2) count = vwDI_MAX_POINTS / 2;
  const Vec3* pos = PreparePositions(model, true);
  Vec3 p[VMOD_POLY_ARRAY_VERTS];
  for (int32 k = 0; k < model->polyCount; k++) {
    const vModPolygon* poly = &model->polys[k];
    int32 n;
    if (!Gather(model, poly, pos, p, &n)) continue;
    SegmentsPolygon(node, p, n, (poly->word & VMOD_POLY_TWO_SIDED) != 0, poly, segments, open, count,
                    results);
  }
}

int32 vModDISegmentsBox(const Vec3 corners[8], vClsDIResult* results, const Vec3* segments, const int32* open,
                        int32 count) {
  if (!corners || !results || !segments || !open || count <= 0) return 0;
  if (count > vwDI_MAX_POINTS / 2) count = vwDI_MAX_POINTS / 2;
  int32 added = 0;
  for (const auto& f : kFaces) {
    const Vec3 p[4] = {corners[f[0]], corners[f[1]], corners[f[2]], corners[f[3]]};
    added += SegmentsPolygon(nullptr, p, 4, false, nullptr, segments, open, count, results);
  }
  return added > 0 ? 1 : 0;
}

// ---- Footprint outline ----

int32 vModDIPointInPolygonInit(const Vec3* points, int32 count) {
  g_outline.count = 0;
  if (!points || count < 0 || count > VMOD_OUTLINE_MAX) return 0;
  for (int32 i = 0; i < count; i++) {
    const Vec3& p = points[i];
    const Vec3& q = points[i + 1 < count ? i + 1 : 0];
    g_outline.points[i] = p;
    Vec3 n{q.z - p.z, 0.0f, p.x - q.x};
    CVector3::Normalize(&n);
    g_outline.normals[i] = n;
  }
  g_outline.count = count;
  return 1;
}

int32 vModDIPointInPolygon(const Vec3* q, float tolerance) {
  if (g_outline.count == 0 || !q) return 1;
  for (int32 i = 0; i < g_outline.count; i++) {
    const Vec3& p = g_outline.points[i];
    const Vec3& n = g_outline.normals[i];
    if (!((q->x - p.x) * n.x + (q->z - p.z) * n.z >= tolerance)) return 0;
  }
  return 1;
}

void vModDIReset() { g_outline.count = 0; }
