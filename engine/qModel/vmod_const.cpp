// Model construction: polygons added one by one, with welded vertices, colinear vertices
// removed, non-planar polygons triangulated, large ones split, and texture coordinates brought
// to whole-unit offsets and 1/256 steps. Module state: the construction tolerances and a weld
// index over the vertices of the last few models being built (below). Main thread only.

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// The weld test: every axis within the tolerance, in float arithmetic.
inline bool Welds(const Vec3& v, const Vec3& p, float tol) {
  return std::fabs(v.x - p.x) <= tol && std::fabs(v.y - p.y) <= tol && std::fabs(v.z - p.z) <= tol;
}

// ---- Weld index ----
//
// A spatial hash over the vertices of the models being built, so that welding a position looks
// at the few vertices near it instead of every vertex (building a model would otherwise cost the
// square of its vertex count). It only narrows the search: each candidate takes the same float
// test and the lowest matching index wins, which is the vertex the full search finds first.
//
// Cells are kWeldCellScale tolerances on a side (at least kWeldMinCell). Cell coordinates are
// floor(x / cell) in double arithmetic; a position searches its own cell and, when it lies within
// the tolerance of a cell face, the neighbour behind that face. The reach used for that test is a
// little wider than the tolerance, more than every rounding of the float test and of the cell
// arithmetic, so every vertex the float test accepts lies in a cell searched. A position with an
// infinite or NaN coordinate welds to nothing and is not indexed. Tolerances that are negative,
// infinite or NaN, models with more than kWeldIndexVerts vertices and coordinates so large that
// the reach nears half a cell use the full search.
//
// A slot follows one model while it is built. It is trusted while the model, its vertex array
// and the tolerance are the ones it indexed and its first and last indexed positions are
// unchanged; vertices appended since are taken in, anything else rebuilds it from the model.
// Vertices that another module moves in place between two polygons are not seen: none does
// (models are built here, copied or read whole).

constexpr int32 kWeldSlots = 4;
constexpr int32 kWeldIndexVerts = VMOD_SCRATCH_VERTS;
constexpr int32 kWeldCells = 2 * kWeldIndexVerts;  // a power of two; at most half full
constexpr double kWeldCellScale = 32.0;
constexpr double kWeldMinCell = 1.0 / 64.0;
constexpr double kWeldKeyLimit = 1073741824.0;  // cell coordinates are clamped to +-2^30

struct WeldSlot {
  const Model3D* model;  // null while unused
  const Vec3* verts;
  int32 count;  // vertices 0..count - 1 are indexed
  float tol;
  double inv;    // 1 / cell size
  double reach;  // the tolerance in cells, widened
  Vec3 first, last;
  u32 used;                                           // stamp of the last use, for replacement
  int16 cellFirst[kWeldCells], cellLast[kWeldCells];  // vertex chains in index order; -1 empty
  int32 key[kWeldIndexVerts][3];
  int16 next[kWeldIndexVerts];
};

WeldSlot g_weld[kWeldSlots];
u32 g_weldClock = 0;

// A position's cell: q = its coordinates in cells (clamped, which keeps the conversion defined and
// the order of cells), k = floor(q).
struct WeldCell {
  double q[3];
  int32 k[3];
};

inline void CellOf(const Vec3& p, double inv, WeldCell* c) {
  const float x[3] = {p.x, p.y, p.z};
  for (int32 a = 0; a < 3; a++) {
    double q = double(x[a]) * inv;
    if (q < -kWeldKeyLimit) q = -kWeldKeyLimit;
    if (q > kWeldKeyLimit) q = kWeldKeyLimit;
    const int32 t = int32(q);
    c->q[a] = q;
    c->k[a] = t - int32(double(t) > q);
  }
}

bool Finite(const Vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

inline u32 CellHash(const int32* k) {
  u32 h = u32(k[0]) * 0x9E3779B1u ^ u32(k[1]) * 0x85EBCA77u ^ u32(k[2]) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h & u32(kWeldCells - 1);
}

// The table position of a cell, or ~position of the empty entry where it would go.
inline int32 FindCell(const WeldSlot& s, const int32* k) {
  for (u32 h = CellHash(k);; h = (h + 1) & u32(kWeldCells - 1)) {
    const int32 f = s.cellFirst[h];
    if (f < 0) return ~int32(h);
    if (s.key[f][0] == k[0] && s.key[f][1] == k[1] && s.key[f][2] == k[2]) return int32(h);
  }
}

// Appends vertex i at position p; cell and at (its FindCell result) when already known.
void WeldInsert(WeldSlot* s, int32 i, const Vec3& p, const WeldCell* cell = nullptr, int32 at = 0) {
  s->last = p;
  if (i == 0) s->first = p;
  s->count = i + 1;
  s->next[i] = -1;
  if (!Finite(p)) {
    s->key[i][0] = s->key[i][1] = s->key[i][2] = 0;
    return;
  }
  WeldCell own;
  if (!cell) {
    CellOf(p, s->inv, &own);
    cell = &own;
    at = FindCell(*s, own.k);
  }
  s->key[i][0] = cell->k[0];
  s->key[i][1] = cell->k[1];
  s->key[i][2] = cell->k[2];
  if (at < 0) {
    s->cellFirst[~at] = s->cellLast[~at] = int16(i);
  } else {
    s->next[s->cellLast[at]] = int16(i);
    s->cellLast[at] = int16(i);
  }
}

bool SameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

// The slot indexing model, brought up to date; null when the full search must be used.
WeldSlot* WeldSlotFor(const Model3D* model, float tol) {
  if (!(tol >= 0.0f) || !std::isfinite(tol) || model->vertCount < 0 || model->vertCount > kWeldIndexVerts ||
      (model->vertCount > 0 && !model->verts))
    return nullptr;
  WeldSlot* s = nullptr;
  for (WeldSlot& slot : g_weld) {
    if (slot.model == model) s = &slot;
  }
  if (!s) {
    s = &g_weld[0];
    for (WeldSlot& slot : g_weld) {
      if (!slot.model || slot.used < s->used) s = &slot;
      if (!slot.model) break;
    }
    s->model = nullptr;
  }
  const bool valid = s->model == model && s->verts == model->verts && s->count <= model->vertCount &&
                     std::memcmp(&s->tol, &tol, sizeof tol) == 0 &&
                     (s->count == 0 ||
                      (SameBits(s->first, model->verts[0]) && SameBits(s->last, model->verts[s->count - 1])));
  if (!valid) {
    s->model = model;
    s->verts = model->verts;
    s->count = 0;
    s->tol = tol;
    s->inv = 1.0 / std::max(kWeldCellScale * double(tol), kWeldMinCell);
    // Beyond the float test's own rounding (a relative 2^-23 of the tolerance) and that of the
    // cell arithmetic (a relative 2^-52 of the coordinates).
    s->reach = double(tol) * s->inv * (1.0 + 1.0 / 256.0);
    std::memset(s->cellFirst, 0xFF, sizeof s->cellFirst);
  }
  for (int32 i = s->count; i < model->vertCount; i++) WeldInsert(s, i, model->verts[i]);
  s->used = ++g_weldClock;
  return s;
}

enum : int32 { kWeldNone = -1, kWeldUnindexed = -2 };

// The first vertex p welds to, kWeldNone, or kWeldUnindexed when the index cannot tell. Fills
// cell and at (p's own cell and its FindCell result) for the insertion that may follow.
int32 WeldLookup(const WeldSlot& s, const Vec3* verts, const Vec3& p, float tol, WeldCell* cell, int32* at) {
  if (!Finite(p)) return kWeldUnindexed;
  CellOf(p, s.inv, cell);
  int32 lo[3], hi[3];
  bool single = true;
  for (int32 a = 0; a < 3; a++) {
    const double q = cell->q[a], r = s.reach + std::fabs(q) * (1.0 / 268435456.0);
    if (r > 0.5) return kWeldUnindexed;
    lo[a] = q - r < double(cell->k[a]) ? cell->k[a] - 1 : cell->k[a];
    hi[a] = q + r >= double(cell->k[a]) + 1.0 ? cell->k[a] + 1 : cell->k[a];
    single = single && lo[a] == hi[a];
  }
  *at = FindCell(s, cell->k);
  auto first = [&](int32 from, int32 best) {
    for (int32 i = from; i >= 0 && (best < 0 || i < best); i = s.next[i]) {
      if (Welds(verts[i], p, tol)) return i;
    }
    return best;
  };
  int32 best = *at < 0 ? kWeldNone : first(s.cellFirst[*at], kWeldNone);
  if (single) return best;
  for (int32 x = lo[0]; x <= hi[0]; x++) {
    for (int32 y = lo[1]; y <= hi[1]; y++) {
      for (int32 z = lo[2]; z <= hi[2]; z++) {
        const int32 k[3] = {x, y, z};
        if (x == cell->k[0] && y == cell->k[1] && z == cell->k[2]) continue;
        const int32 h = FindCell(s, k);
        if (h >= 0) best = first(s.cellFirst[h], best);
      }
    }
  }
  return best;
}

void WeldIndexReset() {
  for (WeldSlot& slot : g_weld) slot.model = nullptr;
  g_weldClock = 0;
}

// The index of a welded or new vertex; -1 when the model is full. slot: the model's weld index,
// or null for the full search.
int32 WeldVertex(Model3D* model, WeldSlot* slot, const Vec3& p) {
  const float tol = g_weldTolerance;
  WeldCell cell;
  int32 at = 0;
  int32 found = slot ? WeldLookup(*slot, model->verts, p, tol, &cell, &at) : kWeldUnindexed;
  const bool located = found != kWeldUnindexed;
  if (!located) {
    found = kWeldNone;
    for (int32 i = 0; i < model->vertCount; i++) {
      if (Welds(model->verts[i], p, tol)) {
        found = i;
        break;
      }
    }
  }
  if (found >= 0) return found;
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
  if (slot) {
    slot->verts = model->verts;
    WeldInsert(slot, model->vertCount, p, located ? &cell : nullptr, at);
  }
  return model->vertCount++;
}

int32 Append(const Build& b, const Outline& o) {
  Model3D* model = b.model;
  int32 idx[VMOD_POLY_ARRAY_VERTS];
  WeldSlot* slot = WeldSlotFor(model, g_weldTolerance);
  for (int32 i = 0; i < o.n; i++) {
    idx[i] = WeldVertex(model, slot, o.p[i]);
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
  WeldIndexReset();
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
