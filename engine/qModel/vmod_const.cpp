// Model construction: polygons added one by one, with welded vertices, colinear vertices
// removed, non-planar polygons triangulated, large ones split, and texture coordinates brought
// to whole-unit offsets and 1/256 steps.

#include <cmath>
#include <cstring>

#include "qError/qerr_old.h"
#include "qError/qerror.h"
#include "qMath/cvector3.h"
#include "qMath/qmath.h"
#include "qModel/qmodel.h"
#include "qModel/vmod_model_int.h"

namespace {

constexpr float kDefaultWeldTolerance = 0.001f;
constexpr double kDefaultCoplanarTolerance = 0.005;
constexpr double kDefaultColinearTolerance = 0.001;

float g_weldTolerance = kDefaultWeldTolerance;
double g_coplanarTolerance = kDefaultCoplanarTolerance;
double g_colinearTolerance = kDefaultColinearTolerance;

// A polygon being built: positions and, when textured, u, v pairs.
struct Outline {
  int32 n;
  Vec3 p[VMOD_POLY_ARRAY_VERTS];
  float uv[2 * VMOD_POLY_ARRAY_VERTS];
};

struct Build {
  Model3D* model;
  vModMaterial* material;
  bool textured;
  int32 priority;
  int32 twoSided;
  vModZoneSet zones;
};

bool IsColinear(const Vec3& prev, const Vec3& at, const Vec3& next) {
  const double ux = double(prev.x) - at.x, uy = double(prev.y) - at.y, uz = double(prev.z) - at.z;
  const double vx = double(next.x) - at.x, vy = double(next.y) - at.y, vz = double(next.z) - at.z;
  // v x u
  const double cx = vy * uz - vz * uy, cy = vz * ux - vx * uz, cz = vx * uy - vy * ux;
  const double tol = g_colinearTolerance;
  if (std::fabs(cx) <= tol && std::fabs(cy) <= tol && std::fabs(cz) <= tol) return true;
  // Only a tolerance above 1/sqrt(3) can hold every component of a unit vector.
  if (tol > 0.57735026918962576) {
    const double len = std::sqrt(cx * cx + cy * cy + cz * cz);
    if (len > 0.0 && std::fabs(cx / len) < tol && std::fabs(cy / len) < tol && std::fabs(cz / len) < tol)
      return true;
  }
  return false;
}

// Removes colinear vertices one at a time, rescanning after each; vertex 0 always stays.
void RemoveColinear(Outline* o, bool textured) {
  bool removed = true;
  while (removed && o->n >= 2) {
    removed = false;
    for (int32 i = 1; i < o->n; i++) {
      if (!IsColinear(o->p[i - 1], o->p[i], o->p[(i + 1) % o->n])) continue;
      std::memmove(&o->p[i], &o->p[i + 1], sizeof(Vec3) * size_t(o->n - i - 1));
      if (textured)
        std::memmove(&o->uv[2 * i], &o->uv[2 * i + 2], sizeof(float) * size_t(2 * (o->n - i - 1)));
      o->n--;
      removed = true;
      break;
    }
  }
}

// Newell's plane through the centroid; planar when no vertex is farther than the tolerance.
bool IsPlanar(const Outline& o) {
  double nx = 0, ny = 0, nz = 0, cx = 0, cy = 0, cz = 0;
  for (int32 i = 0; i < o.n; i++) {
    const Vec3& a = o.p[i];
    const Vec3& b = o.p[(i + 1) % o.n];
    nx += (double(a.y) - b.y) * (double(a.z) + b.z);
    ny += (double(a.z) - b.z) * (double(a.x) + b.x);
    nz += (double(a.x) - b.x) * (double(a.y) + b.y);
    cx += a.x;
    cy += a.y;
    cz += a.z;
  }
  const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (len > 0.0) {
    nx /= len;
    ny /= len;
    nz /= len;
  }
  const double offset = -(cx * nx + cy * ny + cz * nz) / o.n;
  for (int32 i = 0; i < o.n; i++) {
    const double dist = o.p[i].x * nx + o.p[i].y * ny + o.p[i].z * nz + offset;
    if (std::fabs(dist) > g_coplanarTolerance) return false;
  }
  return true;
}

// Subtracts the whole part of the smallest u and of the smallest v.
void ShiftToUnit(float* uv, int32 n) {
  float minU = uv[0], minV = uv[1];
  for (int32 i = 1; i < n; i++) {
    if (uv[2 * i] < minU) minU = uv[2 * i];
    if (uv[2 * i + 1] < minV) minV = uv[2 * i + 1];
  }
  const float du = std::floor(minU), dv = std::floor(minV);
  for (int32 i = 0; i < n; i++) {
    uv[2 * i] -= du;
    uv[2 * i + 1] -= dv;
  }
}

// Vertices 3 and up take the affine mapping through vertices 0, 1 and 2, so the mapping of the
// whole polygon is planar. The dominant axis of the first triangle's normal picks the projection.
void MapAffine(const Vec3* p, float* uv, int32 n) {
  Vec3 normal;
  qMthPlaneNormal(&p[0], &p[1], &p[2], &normal);
  CVector3::Normalize(&normal);
  const float ax = std::fabs(normal.x), ay = std::fabs(normal.y), az = std::fabs(normal.z);
  auto project = [&](const Vec3& v, float* s, float* t) {
    if (ax >= ay && ax >= az) {
      *s = v.y;
      *t = v.z;
    } else if (ay >= ax && ay >= az) {
      *s = v.z;
      *t = v.x;
    } else {
      *s = v.x;
      *t = v.y;
    }
  };
  float s0, t0, s1, t1, s2, t2;
  project(p[0], &s0, &t0);
  project(p[1], &s1, &t1);
  project(p[2], &s2, &t2);
  const float ds1 = s1 - s0, dt1 = t1 - t0, ds2 = s2 - s0, dt2 = t2 - t0;
  const float det = ds1 * dt2 - ds2 * dt1;
  float gu[2] = {0, 0}, gv[2] = {0, 0};
  if (det != 0.0f) {
    const float du1 = uv[2] - uv[0], du2 = uv[4] - uv[0];
    const float dv1 = uv[3] - uv[1], dv2 = uv[5] - uv[1];
    gu[0] = (du1 * dt2 - du2 * dt1) / det;
    gu[1] = (ds1 * du2 - ds2 * du1) / det;
    gv[0] = (dv1 * dt2 - dv2 * dt1) / det;
    gv[1] = (ds1 * dv2 - ds2 * dv1) / det;
  }
  for (int32 i = 3; i < n; i++) {
    float s, t;
    project(p[i], &s, &t);
    uv[2 * i] = uv[0] + gu[0] * (s - s0) + gu[1] * (t - t0);
    uv[2 * i + 1] = uv[1] + gv[0] * (s - s0) + gv[1] * (t - t0);
  }
}

void PrepareTextureCoords(const Vec3* p, float* uv, int32 n) {
  ShiftToUnit(uv, n);
  if (n > 3) MapAffine(p, uv, n);
  for (int32 i = 0; i < 2 * n; i++) uv[i] = std::trunc((uv[i] + 1.0f / 512.0f) * 256.0f) / 256.0f;
  ShiftToUnit(uv, n);
}

// The index of a welded or new vertex; -1 when the model is full.
int32 WeldVertex(Model3D* model, const Vec3& p) {
  const float tol = g_weldTolerance;
  for (int32 i = 0; i < model->vertCount; i++) {
    const Vec3& v = model->verts[i];
    if (std::fabs(v.x - p.x) <= tol && std::fabs(v.y - p.y) <= tol && std::fabs(v.z - p.z) <= tol) return i;
  }
  if (model->vertCount >= VMOD_MODEL_MAX_VERTS) {
    qErrFormat(
        "%s: Line %d: WARNING: Model vertex count = %d\n"
        "         Approaching max allowable: %d\n",
        __FILE__, __LINE__, model->vertCount, VMOD_SCRATCH_VERTS);
    qErrReport(QERR_WARNING);
    return -1;
  }
  if (!vModArrayGrow(&model->verts, model->vertCount)) return -1;
  model->verts[model->vertCount] = p;
  return model->vertCount++;
}

int32 Append(const Build& b, const Outline& o) {
  Model3D* model = b.model;
  int32 idx[VMOD_POLY_ARRAY_VERTS];
  for (int32 i = 0; i < o.n; i++) {
    idx[i] = WeldVertex(model, o.p[i]);
    if (idx[i] < 0) return 1;
  }
  int32* vertIdx = static_cast<int32*>(std::malloc(sizeof(int32) * size_t(o.n)));
  float* uv = b.textured ? static_cast<float*>(std::malloc(sizeof(float) * size_t(2 * o.n))) : nullptr;
  if (!vertIdx || (b.textured && !uv) || !vModArrayGrow(&model->polys, model->polyCount)) {
    std::free(vertIdx);
    std::free(uv);
    qERR(QERR_ERROR, "ERROR: Adding Polygon; out of memory.");
    return 1;
  }
  std::memcpy(vertIdx, idx, sizeof(int32) * size_t(o.n));
  if (uv) {
    std::memcpy(uv, o.uv, sizeof(float) * size_t(2 * o.n));
    PrepareTextureCoords(o.p, uv, o.n);
  }
  vModPolygon& poly = model->polys[model->polyCount];
  poly = vModPolygon{};
  poly.word = uint32(o.n) | ((b.twoSided & 1) ? VMOD_POLY_TWO_SIDED : 0u);
  poly.priority = b.priority;
  poly.vertIdx = vertIdx;
  poly.uv = uv;
  poly.material = b.material;
  poly.zones = b.zones;
  model->polyCount++;
  return 0;
}

int32 AddOutline(const Build& b, Outline* o);

// Adds the piece made of vertex 0 and vertices first..last of o.
void AddPiece(const Build& b, const Outline& o, int32 first, int32 last) {
  Outline piece;
  piece.n = 1 + last - first + 1;
  piece.p[0] = o.p[0];
  if (b.textured) {
    piece.uv[0] = o.uv[0];
    piece.uv[1] = o.uv[1];
  }
  for (int32 k = first; k <= last; k++) {
    const int32 j = 1 + k - first;
    piece.p[j] = o.p[k];
    if (b.textured) {
      piece.uv[2 * j] = o.uv[2 * k];
      piece.uv[2 * j + 1] = o.uv[2 * k + 1];
    }
  }
  AddOutline(b, &piece);
}

int32 AddOutline(const Build& b, Outline* o) {
  const int32 given = o->n;
  if (given < 3) {
    qERR(QERR_WARNING, "ERROR: You're trying to add a Polygon with only (%d) verts", given);
    return 1;
  }
  if (given > VMOD_POLY_MAX_VERTS) {
    qERR(QERR_WARNING, "Poly vertex count approaching limit (%d / %d)", given, VMOD_POLY_ARRAY_VERTS);
    return 1;
  }
  RemoveColinear(o, b.textured);
  if (o->n < 3) {
    qERR(QERR_WARNING, "Discarding Polygon: (%d of %d) verts after 'check_colinearity()'", o->n, given);
    return 1;
  }
  if (o->n > 3 && !IsPlanar(*o)) {
    qERR(QERR_WARNING, "Attempting to add non-planar polygon (%d verts), triangulating...", o->n);
    for (int32 k = 1; k + 1 < o->n; k++) AddPiece(b, *o, k, k + 1);
    return 2;
  }
  if (o->n > VMOD_POLY_SPLIT_SIZE) {
    for (int32 h = 1; h + 1 < o->n; h += 2) AddPiece(b, *o, h, h + 2 < o->n ? h + 2 : o->n - 1);
    return 2;
  }
  return Append(b, *o);
}

}  // namespace

float vModGetWeldTolerance() { return g_weldTolerance; }
void vModSetWeldTolerance(float tolerance) { g_weldTolerance = tolerance; }
void SetCoplanarTolerance(float tolerance) { g_coplanarTolerance = tolerance; }
void SetColinearTolerance(float tolerance) { g_colinearTolerance = tolerance; }

void vModResetConstructionSettings() {
  g_weldTolerance = kDefaultWeldTolerance;
  g_coplanarTolerance = kDefaultCoplanarTolerance;
  g_colinearTolerance = kDefaultColinearTolerance;
}

int32 vModAddPolygon(Model3D* model, int32 count, const Vec3* positions, const float* uv,
                     vModMaterial* material, int32 priority, int32 twoSided, vModZoneSet zones) {
  if (!model || (!positions && count > 0)) {
    qERR(QERR_ERROR, "ERROR: Adding Polygon; no model or no positions.");
    return 1;
  }
  const Build b{model, material, vModMatlTextured(material) != 0, priority, twoSided, zones};
  Outline o;
  o.n = count;
  // Counts outside 3..57 are refused (and reported) by AddOutline before anything is read.
  if (count >= 3 && count <= VMOD_POLY_MAX_VERTS) {
    std::memcpy(o.p, positions, sizeof(Vec3) * size_t(count));
    if (b.textured && uv) {
      std::memcpy(o.uv, uv, sizeof(float) * size_t(2 * count));
    } else if (b.textured) {
      // A textured polygon always carries coordinates; the draw code reads them.
      std::memset(o.uv, 0, sizeof(float) * size_t(2 * count));
    }
  }
  return AddOutline(b, &o);
}
