// Patch clipping: cuts a ground outline out of the terrain models of one partition cell and
// builds their replacements, refining the outline onto the terrain's vertices and heights.
// The hole triangulation lives in qgeo_model_hole.cpp.
#include "qGeometry/qgeo_model.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/random/random.h"
#include "qClass/cls_list.h"
#include "qClass/cls_object3d.h"
#include "qError/qerror.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"

namespace {

constexpr float kSnapTolerance = 0.1f;
constexpr float kRefineTolerance = 0.01f;
constexpr float kBoxMargin = 1.0f;
constexpr u32 kClipInsideOutside = WEILER_OP_INSIDE | WEILER_OP_OUTSIDE;

// X/Y bounds in clip space.
struct ClipBounds {
  float minX, minY, maxX, maxY;
};

// One ClipPatch call's working state.
struct qGeoClipPatchContext {
  qGeoWeiler* clipper;
  qGeoVertex* outline;  // clip space; grows as refinement inserts points
  int32 count;
  int32 capacity;
  ClipBounds bounds;
  bool reversed;  // the caller's outline was clockwise in clip space
};

inline qGeoVertex ToClip(const Vec3& v) { return qGeoVertex{v.x, -v.z, v.y}; }
inline Vec3 ToWorld(const qGeoVertex& v) { return Vec3{v.x, v.z, -v.y}; }

ClipBounds BoundsOf(const qGeoVertex* v, int32 n) {
  ClipBounds b{v[0].x, v[0].y, v[0].x, v[0].y};
  for (int32 i = 1; i < n; ++i) {
    b.minX = std::min(b.minX, v[i].x);
    b.maxX = std::max(b.maxX, v[i].x);
    b.minY = std::min(b.minY, v[i].y);
    b.maxY = std::max(b.maxY, v[i].y);
  }
  return b;
}

// A node whose valid graphics box lies more than the margin away from the outline.
bool NodeClear(const vwNode* node, const ClipBounds& o) {
  if (!(node->flags & vwNF_GRAPHICS_BBOX_VALID)) return false;
  const qMthBox& g = node->graphicsBBox;
  return g.a.x > o.maxX + kBoxMargin || g.b.x < o.minX - kBoxMargin || o.minY - kBoxMargin > -g.a.z ||
         o.maxY + kBoxMargin < -g.b.z;
}

bool Overlaps(const ClipBounds& p, const ClipBounds& o) {
  return p.maxX + kBoxMargin >= o.minX && p.minX <= o.maxX + kBoxMargin && p.minY <= o.maxY + kBoxMargin &&
         p.maxY >= o.minY - kBoxMargin;
}

// The polygon's vertices in clip space (out holds VMOD_POLY_ARRAY_VERTS); its count, or -1
// (reported) when an index or the count does not fit the model.
int32 PolygonClipVerts(const Model3D* model, const vModPolygon* poly, qGeoVertex* out) {
  const int32 n = vModPolyVertCount(poly);
  bool ok = n <= VMOD_POLY_ARRAY_VERTS && poly->vertIdx != nullptr && model->verts != nullptr;
  for (int32 k = 0; ok && k < n; ++k) {
    const int32 i = poly->vertIdx[k];
    ok = i >= 0 && i < model->vertCount;
    if (ok) out[k] = ToClip(model->verts[i]);
  }
  if (!ok) {
    qERR(QERR_ERROR, "Error getting linear buffer of polygon vertices");
    return -1;
  }
  return n;
}

// Twice the signed area in x/y (positive counter-clockwise).
double TwiceSignedArea(const qGeoVertex* v, int32 n) {
  double twice = 0.0;
  for (int32 i = 0; i < n; ++i) {
    const qGeoVertex& a = v[i];
    const qGeoVertex& b = v[(i + 1) % n];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return twice;
}

// The clipper's inside/outside labelling holds for counter-clockwise outlines, so both sides are
// handed to it that way: a clockwise polygon is reversed in place, keeping its first vertex (and
// with it the plane the clipper takes heights from). True when it was reversed.
bool MakeCounterClockwise(qGeoVertex* v, int32 n) {
  if (TwiceSignedArea(v, n) >= 0.0) return false;
  std::reverse(v + 1, v + n);
  return true;
}

double AreaOf(const qGeoVertex* v, int32 n) { return std::fabs(TwiceSignedArea(v, n)) / 2.0; }

double ListArea(const qGeoWeilerPolyList& l, const qGeoWeilerResult& r) {
  double a = 0.0;
  for (int32 k = 0; k < l.num_polys; ++k) {
    const qGeoWeilerPolyEntry& e = l.entries[k];
    if (e.offset < 0 || e.count < 0 || e.offset / 3 + e.count > r.num_verts) return -1.0;
    a += AreaOf(r.verts + e.offset / 3, e.count);
  }
  return a;
}

// A crossing clip whose pieces do not add up to the subject (the clipper can lose its way where
// a crossing falls within its point tolerance of a corner) would leave a gap in the ground: the
// cut is refused instead.
bool PiecesCoverSubject(const qGeoWeilerResult& r, const qGeoVertex* p, int32 n) {
  const double subject = AreaOf(p, n);
  const double in = ListArea(r.inside, r), out = ListArea(r.outside, r);
  if (in < 0.0 || out < 0.0) return false;
  return std::fabs(in + out - subject) <= 1e-3 * subject + 1e-3;
}

// A polygon of fewer than 3 vertices is reported and passed over.
bool SkipSmall(const vModPolygon* poly) {
  const int32 n = vModPolyVertCount(poly);
  if (n > 2) return false;
  qERR(QERR_WARNING, "Skipping clip of polygon with (%d) verts", n);
  return true;
}

// ---- Outline snapping and refinement ----

// Moves outline vertices onto the model's vertices and edges; 1 when any was copied or snapped.
bool SnapToModel(qGeoClipPatchContext* ctx, const vwNode* node) {
  const Model3D* model = node->graphics;
  if (model == nullptr || NodeClear(node, ctx->bounds)) return false;
  const float tol = kSnapTolerance;
  bool changed = false;
  qGeoVertex p[VMOD_POLY_ARRAY_VERTS];
  for (int32 k = 0; k < model->polyCount; ++k) {
    const vModPolygon* poly = &model->polys[k];
    if (SkipSmall(poly)) continue;
    const int32 n = PolygonClipVerts(model, poly, p);
    if (n < 0 || !Overlaps(BoundsOf(p, n), ctx->bounds)) continue;
    for (int32 i = 0; i < n; ++i) {
      const qGeoVertex& P = p[i];
      const qGeoVertex& N = p[(i + 1) % n];
      for (int32 j = 0; j < ctx->count; ++j) {
        qGeoVertex& V = ctx->outline[j];
        if (std::fabs(V.x - P.x) <= tol && std::fabs(V.y - P.y) <= tol) {
          V = P;
          changed = true;
          continue;
        }
        const float dx = N.x - P.x, dy = N.y - P.y;
        if (std::fabs(dx) < tol) {
          // A vertical edge: only x moves.
          if (dy != 0.0f && std::fabs(V.x - P.x) <= tol) {
            const float s = (V.y - P.y) / dy;
            if (s > 0.0f && s < 1.0f) {
              V.x = P.x;
              changed = true;
            }
          }
          continue;
        }
        const float r = (V.x - P.x) / dx;
        if (std::fabs(dy) < tol) {
          if (std::fabs(V.y - P.y) <= tol && r > 0.0f && r < 1.0f) {
            V.y = P.y;
            changed = true;
          }
          continue;
        }
        const float t = (V.y - P.y) / dy;
        if (std::fabs(r - t) < tol && r > 0.0f && r < 1.0f && t > 0.0f && t < 1.0f &&
            std::fabs(P.x + dx * r - V.x) <= tol && std::fabs(P.y + dy * t - V.y) <= tol) {
          changed = true;  // already on the slanted edge: it stays where it is
        }
      }
    }
  }
  return changed;
}

bool OnOutlineEdge(const qGeoVertex& vi, const qGeoVertex& vn, const qGeoVertex& p) {
  const float tol = kRefineTolerance;
  const float dx = vn.x - vi.x, dy = vn.y - vi.y;
  if (std::fabs(dx) >= tol && std::fabs(dy) >= tol) {
    const float f = (p.x - vi.x) / dx, g = (p.y - vi.y) / dy;
    return std::fabs(f - g) < tol && g > 0.0f && g < 1.0f && f > 0.0f && f < 1.0f &&
           std::fabs(vi.x + dx * f - p.x) <= tol && std::fabs(vi.y + dy * g - p.y) <= tol;
  }
  if (std::fabs(dx) >= tol) {
    const float f = (p.x - vi.x) / dx;
    return std::fabs(p.y - vi.y) <= tol && f > 0.0f && f < 1.0f;
  }
  if (dy == 0.0f) return false;  // a point-sized edge has nothing to lie on
  const float g = (p.y - vi.y) / dy;
  return std::fabs(vi.x - p.x) <= tol && g > 0.0f && g < 1.0f;
}

bool InsertOutlinePoint(qGeoClipPatchContext* ctx, int32 at, const qGeoVertex& p) {
  if (ctx->count == ctx->capacity) {
    const int32 grown = ctx->capacity * 2;
    auto* o =
        static_cast<qGeoVertex*>(std::realloc(ctx->outline, sizeof(qGeoVertex) * static_cast<size_t>(grown)));
    if (o == nullptr) return false;
    ctx->outline = o;
    ctx->capacity = grown;
  }
  std::memmove(&ctx->outline[at + 1], &ctx->outline[at],
               sizeof(qGeoVertex) * static_cast<size_t>(ctx->count - at));
  ctx->outline[at] = p;
  ctx->count++;
  return true;
}

// Each point either overwrites the outline vertex it sits on or is inserted into the edge it
// lies on. 1 when anything was written, 0 when not, -1 when memory runs out.
int32 RefineOutline(qGeoClipPatchContext* ctx, const qGeoVertex* pts, int32 count) {
  const float tol = kRefineTolerance;
  int32 changed = 0;
  for (int32 k = 0; k < count; ++k) {
    const qGeoVertex& p = pts[k];
    bool done = false;
    for (int32 j = 0; j < ctx->count && !done; ++j) {
      qGeoVertex& v = ctx->outline[j];
      if (std::fabs(v.x - p.x) <= tol && std::fabs(v.y - p.y) <= tol) {
        v = p;
        changed = 1;
        done = true;
      }
    }
    for (int32 i = 0; i < ctx->count && !done; ++i) {
      if (!OnOutlineEdge(ctx->outline[i], ctx->outline[(i + 1) % ctx->count], p)) continue;
      if (!InsertOutlinePoint(ctx, i + 1, p)) return -1;
      changed = 1;
      done = true;
    }
  }
  return changed;
}

// ---- Materials and new polygons ----

vModMaterial* DebugMaterial() {
  vModMaterial m;
  vModMaterialSetDefaults(&m);
  m.r = static_cast<float>(plat::RandomNext()) * 255.0f / 32767.0f;
  m.g = static_cast<float>(plat::RandomNext()) * 255.0f / 32767.0f;
  m.b = static_cast<float>(plat::RandomNext()) * 255.0f / 32767.0f;
  const u32 r = static_cast<u32>(m.r), g = static_cast<u32>(m.g), b = static_cast<u32>(m.b);
  m.color16 = static_cast<u16>(((r & 0x1F) << 11) | ((g & 0x3F) << 5) | (b & 0x1F));
  return vModFindOrAddMaterial(&m);
}

// A piece of a terrain polygon (world positions) with the parent's look: its material, with its
// texture mapping carried over the ground plane, or a debug colour when it has no material. vModAddPolygon's result,
// or -1 for fewer than 3 vertices.
int32 AddChildPolygon(Model3D* target, const Model3D* parent, const vModPolygon* poly, int32 count,
                      const Vec3* pos) {
  if (count < 3) {
    qERR(QERR_WARNING, "Attempting to add child polygon with (%d) vertices", count);
    return -1;
  }
  float uv[2 * VMOD_POLY_ARRAY_VERTS];
  const float* childUV = nullptr;
  vModMaterial* material = nullptr;
  if (poly->uv != nullptr && count <= VMOD_POLY_ARRAY_VERTS) {
    // The parent's vertex indexes were checked when its vertices were taken.
    const Vec3& t0 = parent->verts[poly->vertIdx[0]];
    const Vec3& t1 = parent->verts[poly->vertIdx[1]];
    const Vec3& t2 = parent->verts[poly->vertIdx[2]];
    const float* c = poly->uv;
    const float det = (t2.z - t1.z) * (t0.x - t1.x) - (t2.x - t1.x) * (t0.z - t1.z);
    float dudx = 0.0f, dudz = 0.0f, dwdx = 0.0f, dwdz = 0.0f;
    if (det != 0.0f) {
      dudx = -((t0.z - t1.z) * (c[4] - c[2]) - (t2.z - t1.z) * (c[0] - c[2])) / det;
      dudz = -((t2.x - t1.x) * (c[0] - c[2]) - (t0.x - t1.x) * (c[4] - c[2])) / det;
      dwdx = -((t0.z - t1.z) * (c[5] - c[3]) - (t2.z - t1.z) * (c[1] - c[3])) / det;
      dwdz = -((t2.x - t1.x) * (c[1] - c[3]) - (t0.x - t1.x) * (c[5] - c[3])) / det;
    }
    for (int32 k = 0; k < count; ++k) {
      uv[2 * k] = c[2] + (pos[k].x - t1.x) * dudx + (pos[k].z - t1.z) * dudz;
      uv[2 * k + 1] = c[3] + (pos[k].x - t1.x) * dwdx + (pos[k].z - t1.z) * dwdz;
    }
    childUV = uv;
    material = poly->material;
  } else {
    // Flat-coloured ground keeps its colour and surface type; only a piece without any look
    // gets the debug colour.
    material = poly->material != nullptr ? poly->material : DebugMaterial();
  }
  return vModAddPolygon(target, count, pos, childUV, material, poly->priority,
                        (poly->word & VMOD_POLY_TWO_SIDED) != 0 ? 1 : 0, poly->zones);
}

// A refused piece is a sliver the model store drops, unless the model has run out of vertex room:
// then the terrain would lose ground, so the cut fails.
bool ChildAdded(const Model3D* target, int32 count, int32 rc) {
  return !(rc == 1 && target->vertCount + count > VMOD_MODEL_MAX_VERTS);
}

// The polygon as it was (positions, coordinates, material, priority, sides, zones).
bool CopyPolygon(Model3D* target, const Model3D* source, const vModPolygon* poly) {
  const int32 n = vModPolyVertCount(poly);
  Vec3 pos[VMOD_POLY_ARRAY_VERTS];
  for (int32 k = 0; k < n; ++k) pos[k] = source->verts[poly->vertIdx[k]];
  const int32 rc = vModAddPolygon(target, n, pos, poly->uv, poly->material, poly->priority,
                                  (poly->word & VMOD_POLY_TWO_SIDED) != 0 ? 1 : 0, poly->zones);
  return rc != 1;
}

// Adds the clip-space pieces of a convex result as children, wound like the parent (flipped:
// the parent was reversed for the clip).
bool AddConvexPieces(Model3D* target, const Model3D* parent, const vModPolygon* poly,
                     const qGeoConvexResult* pieces, bool flipped) {
  Vec3 pos[VMOD_POLY_ARRAY_VERTS];
  for (int32 k = 0; k < pieces->num_polys; ++k) {
    const qGeoWeilerPolyEntry& e = pieces->entries[k];
    if (e.count <= 2 || e.count > VMOD_POLY_ARRAY_VERTS) continue;
    const qGeoVertex* v = pieces->verts + e.offset / 3;
    for (int32 i = 0; i < e.count; ++i) pos[i] = ToWorld(v[i]);
    if (flipped) std::reverse(pos + 1, pos + e.count);
    if (!ChildAdded(target, e.count, AddChildPolygon(target, parent, poly, e.count, pos))) return false;
  }
  return true;
}

// Result 4: the outline lies inside the polygon, which becomes the ring of triangles around it
// (counter-clockwise, or clockwise when the parent was: flipped). The outline takes the
// polygon's heights.
bool CutHole(qGeoClipPatchContext* ctx, Model3D* target, const Model3D* parent, const vModPolygon* poly,
             const qGeoVertex* p, int32 n, bool flipped) {
  qGeoVertex* region = nullptr;
  const int32 m = weiler_get_region(ctx->clipper, &region);
  // The ring has n + m triangles; more than the triangle table holds is refused up front.
  if (m < 3 || n + m > kGeoHoleMaxTriangles) {
    qERR(QERR_ERROR, "Hole of (%d) and (%d) vertices is too large to triangulate", n, m);
    return false;
  }
  float ox = 0.0f, oy = 0.0f;
  const bool shifted = weiler_get_offset(ctx->clipper, &ox, &oy) != 0;
  auto* hole = static_cast<qGeoVertex*>(std::malloc(sizeof(qGeoVertex) * static_cast<size_t>(m)));
  auto* tris = static_cast<int32*>(std::malloc(sizeof(int32) * 3 * kGeoHoleMaxTriangles));
  bool ok = hole != nullptr && tris != nullptr;
  int32 made = -1;
  if (ok) {
    for (int32 j = 0; j < m; ++j) {
      hole[j] = region[j];
      if (shifted) {
        hole[j].x += ox;
        hole[j].y += oy;
      }
    }
    made = qGeoTriangulateHole(p, n, hole, m, tris, kGeoHoleMaxTriangles);
    for (int32 j = 0; j < m; ++j) region[j].z = hole[j].z;
    ok = RefineOutline(ctx, hole, m) >= 0 && made >= n + m;
  }
  for (int32 k = 0; ok && k < made; ++k) {
    Vec3 pos[3];
    for (int32 i = 0; i < 3; ++i) {
      const int32 idx = tris[3 * k + i];
      pos[i] = ToWorld(idx < n ? p[idx] : hole[idx - n]);
    }
    if (flipped) std::swap(pos[1], pos[2]);
    ok = ChildAdded(target, 3, AddChildPolygon(target, parent, poly, 3, pos));
  }
  std::free(hole);
  std::free(tris);
  return ok;
}

// The keep-out test of one clip_to node: 1 when the outline stays off its polygons, 0 when not.
int32 KeepOutPasses(qGeoClipPatchContext* ctx, const vwNode* node) {
  const Model3D* model = node->graphics;
  if (model == nullptr || NodeClear(node, ctx->bounds)) return 1;
  qGeoVertex p[VMOD_POLY_ARRAY_VERTS];
  for (int32 k = 0; k < model->polyCount; ++k) {
    const vModPolygon* poly = &model->polys[k];
    if (SkipSmall(poly)) continue;
    const int32 n = PolygonClipVerts(model, poly, p);
    if (n < 0 || !Overlaps(BoundsOf(p, n), ctx->bounds)) continue;
    MakeCounterClockwise(p, n);
    qGeoWeilerResult r{};
    const int32 rc = weiler_clip(ctx->clipper, WEILER_OP_REGION_ONLY, p, n, &r);
    if (rc == WEILER_CLIP_FAILED) qERR(QERR_ERROR, "Weiler algorithm clip error occurred.");
    if (rc == WEILER_CLIP_CROSSED && r.regionOnly.num_polys == 0) {
      qERR(QERR_WARNING, "Intersection found, no polygons...");
    }
    weiler_free_result(&r);
    if (rc != WEILER_CLIP_NO_OVERLAP) return 0;
  }
  return 1;
}

// Keeps the context's count in step with the clipper's weld of the outline array.
bool RebuildClipper(qGeoClipPatchContext* ctx) {
  weiler_reinit(&ctx->clipper, ctx->outline, ctx->count);
  if (ctx->clipper == nullptr) return false;
  qGeoVertex* unused = nullptr;
  ctx->count = weiler_get_region(ctx->clipper, &unused);
  return ctx->count >= 3;
}

// Re-cuts one terrain model against the outline. 1 with *out the new model, or null when the
// outline does not change the model; 0 when the cut failed (nothing made is kept).
int32 qGeoClipModel(qGeoClipPatchContext* ctx, const Model3D* model, Model3D** out) {
  *out = nullptr;
  Model3D* target = vModNewModel();
  if (target == nullptr) return 0;
  vModSetDrawType(target, VMOD_DRAW_POLYGONS);
  bool modelChanged = false;
  bool outlineChanged = false;
  bool ok = true;
  qGeoVertex p[VMOD_POLY_ARRAY_VERTS];
  for (int32 k = 0; ok && k < model->polyCount; ++k) {
    const vModPolygon* poly = &model->polys[k];
    if (SkipSmall(poly)) continue;
    const int32 n = PolygonClipVerts(model, poly, p);
    if (n < 0) continue;
    // Only this model's own earlier changes bring the clipper up to date.
    if (outlineChanged) {
      if (!RebuildClipper(ctx)) {
        ok = false;
        break;
      }
      outlineChanged = false;
    }
    const bool flipped = MakeCounterClockwise(p, n);
    qGeoWeilerResult r{};
    const int32 rc = Overlaps(BoundsOf(p, n), ctx->bounds)
                         ? weiler_clip(ctx->clipper, kClipInsideOutside, p, n, &r)
                         : WEILER_CLIP_NO_OVERLAP;
    switch (rc) {
      case WEILER_CLIP_NO_OVERLAP:
        ok = CopyPolygon(target, model, poly);
        break;
      case WEILER_CLIP_CROSSED: {
        modelChanged = true;
        ok = PiecesCoverSubject(r, p, n);
        if (!ok) qERR(QERR_ERROR, "Weiler algorithm clip error occurred.");
        if (ok && r.inside.num_polys > 0) {
          const int32 c =
              RefineOutline(ctx, r.verts + r.inside.entries[0].offset / 3, r.inside.entries[0].count);
          ok = c >= 0;
          if (c > 0) outlineChanged = true;
        }
        if (!ok || r.outside.num_polys == 0) break;
        // Without its pieces the polygon would leave a gap: a failed split fails the cut.
        qGeoConvexResult* pieces = convexify(&r.outside, r.num_verts, r.verts);
        ok = pieces != nullptr && AddConvexPieces(target, model, poly, pieces, flipped);
        qGeoConvexFree(pieces);
        break;
      }
      case WEILER_CLIP_IN_REGION:
        modelChanged = true;
        break;
      case WEILER_CLIP_IN_SUBJ:
        if (r.outside.num_polys == 0) {
          qERR(QERR_ERROR, "\nWEILER_CLIP_IN_SUBJ\n\tclip.outside.num_polys = 0\n");
          ok = false;
          break;
        }
        modelChanged = true;
        ok = CutHole(ctx, target, model, poly, p, n, flipped);
        outlineChanged = true;
        break;
      default:
        ok = false;
        break;
    }
    weiler_free_result(&r);
  }
  if (!ok || !modelChanged) {
    vModFreeModel(target);
    return ok ? 1 : 0;
  }
  *out = target;
  return 1;
}

// ---- Candidate nodes ----

// The world whose grid holds the cell, or null.
vwNode* WorldOfCell(const vwAreaPartition* cell) {
  for (const vwListEntry* e = vwListGetHead(vwLIST_WORLDS); e != nullptr; e = e->next) {
    vwNode* w = e->node;
    if (e->removed || w == nullptr || w->classType != vwCLASS_WORLD || w->classData == nullptr) continue;
    const auto* d = static_cast<const vwWorldData*>(w->classData);
    if (d->cells == nullptr) continue;
    for (int32 row = 0; row < d->rows; ++row) {
      const vwAreaPartition* first = d->cells[row];
      if (first != nullptr && cell >= first && cell < first + d->columns) return w;
    }
  }
  return nullptr;
}

struct Candidates {
  vwNode** keepOut;
  int32 keepOutCount;
  vwNode** terrain;
  int32 terrainCount;
};

void FreeCandidates(Candidates* c) {
  std::free(c->keepOut);
  std::free(c->terrain);
  *c = Candidates{};
}

// The active keep-out and terrain nodes among the world's children and the cell's nodes, in that
// order, each node once.
bool GatherCandidates(vwAreaPartition* cell, Candidates* out) {
  *out = Candidates{};
  const vwNode* world = WorldOfCell(cell);
  const int32 fromWorld = world != nullptr ? std::max(world->childCount, 0) : 0;
  const int32 fromCell = cell->nodes != nullptr ? std::max<int32>(cell->nodeCount, 0) : 0;
  const int32 total = fromWorld + fromCell;
  if (total == 0) return true;
  auto* all = static_cast<vwNode**>(std::malloc(sizeof(vwNode*) * static_cast<size_t>(total)));
  out->keepOut = static_cast<vwNode**>(std::malloc(sizeof(vwNode*) * static_cast<size_t>(total)));
  out->terrain = static_cast<vwNode**>(std::malloc(sizeof(vwNode*) * static_cast<size_t>(total)));
  auto* order = static_cast<std::pair<uintptr_t, int32>*>(
      std::malloc(sizeof(std::pair<uintptr_t, int32>) * static_cast<size_t>(total)));
  if (all == nullptr || out->keepOut == nullptr || out->terrain == nullptr || order == nullptr) {
    std::free(all);
    std::free(order);
    FreeCandidates(out);
    return false;
  }
  int32 n = 0;
  auto take = [&](vwNode* node) {
    if (node != nullptr && (node->flags & vwNF_ACTIVE) && (node->flags & (vwNF_CAN_MODIFY | vwNF_CLIP_TO))) {
      all[n++] = node;
    }
  };
  for (int32 i = 0; i < fromWorld; ++i) take(world->children[i]);
  for (int32 i = 0; i < fromCell; ++i) take(cell->nodes[i]);
  // A node filed twice (a world child that is also in the cell) is cut once: keep its first place.
  for (int32 i = 0; i < n; ++i) order[i] = {reinterpret_cast<uintptr_t>(all[i]), i};
  std::sort(order, order + n);
  for (int32 i = 1; i < n; ++i) {
    if (order[i].first == order[i - 1].first) all[order[i].second] = nullptr;
  }
  for (int32 i = 0; i < n; ++i) {
    vwNode* node = all[i];
    if (node == nullptr) continue;
    if (node->flags & vwNF_CLIP_TO) out->keepOut[out->keepOutCount++] = node;
    if (node->flags & vwNF_CAN_MODIFY) out->terrain[out->terrainCount++] = node;
  }
  std::free(all);
  std::free(order);
  return true;
}

void FreePairs(qGeoPatchPair* pairs, int32 count) {
  for (int32 i = 0; i < count; ++i) {
    // Models not yet given to their node belong to nobody else.
    if (pairs[i].model != nullptr && vModGetRefCount(pairs[i].model) == 0) vModFreeModel(pairs[i].model);
  }
  std::free(pairs);
}

}  // namespace

qGeoPatchClipResult* qGeoNewPatchClipResult() {
  return static_cast<qGeoPatchClipResult*>(std::calloc(1, sizeof(qGeoPatchClipResult)));
}

void qGeoFreePatchClipResult(qGeoPatchClipResult* result) {
  if (result == nullptr) return;
  for (int32 i = 0; i < result->entryCount; ++i)
    FreePairs(result->entries[i].pairs, result->entries[i].pairCount);
  std::free(result->entries);
  std::free(result);
}

int32 ClipPatch(int32 count, const Vec3* outline, vwAreaPartition* cell, qGeoPatchClipResult* result) {
  if (cell == nullptr || outline == nullptr) {
    qERR(QERR_ERROR, "Null Area Partition (0x%08x) or null Outline (0x%08x) passed to ClipPatch",
         static_cast<unsigned>(reinterpret_cast<uintptr_t>(cell)),
         static_cast<unsigned>(reinterpret_cast<uintptr_t>(outline)));
    return -1;
  }
  if (result == nullptr) {
    qERR(QERR_ERROR, "Null result passed to ClipPatch");
    return -1;
  }
  if (count < 3 || count > kGeoPatchOutlineMax) {
    qERR(QERR_ERROR, "ClipPatch refused an outline of (%d) vertices", count);
    return 0;
  }

  qGeoClipPatchContext ctx{};
  ctx.capacity = 2 * count;
  ctx.outline = static_cast<qGeoVertex*>(std::malloc(sizeof(qGeoVertex) * static_cast<size_t>(ctx.capacity)));
  Candidates cand{};
  qGeoPatchPair* pairs = nullptr;
  int32 used = 0;
  bool ok = ctx.outline != nullptr && GatherCandidates(cell, &cand);
  if (ok) {
    ctx.count = count;
    for (int32 i = 0; i < count; ++i) ctx.outline[i] = ToClip(outline[i]);
    ctx.reversed = MakeCounterClockwise(ctx.outline, ctx.count);
    ctx.bounds = BoundsOf(ctx.outline, ctx.count);
    // One pair per terrain node at most.
    pairs = static_cast<qGeoPatchPair*>(
        std::calloc(static_cast<size_t>(std::max(cand.terrainCount, 1)), sizeof(qGeoPatchPair)));
    ok = pairs != nullptr;
  }
  for (int32 i = 0; ok && i < cand.terrainCount; ++i) {
    if (SnapToModel(&ctx, cand.terrain[i])) ctx.bounds = BoundsOf(ctx.outline, ctx.count);
  }
  if (ok) {
    int32 welded = ctx.count;
    ctx.clipper = weiler_init(ctx.outline, ctx.count, 0, &welded);
    ctx.count = welded;
    ok = ctx.clipper != nullptr && ctx.count >= 3;
  }
  for (int32 i = 0; ok && i < cand.keepOutCount; ++i) ok = KeepOutPasses(&ctx, cand.keepOut[i]) != 0;
  for (int32 i = 0; ok && i < cand.terrainCount; ++i) {
    vwNode* node = cand.terrain[i];
    if (node->graphics == nullptr || NodeClear(node, ctx.bounds)) continue;
    if (node->flags & vwNF_CLIP_TO) {
      ok = KeepOutPasses(&ctx, node) != 0;
      continue;
    }
    Model3D* made = nullptr;
    ok = qGeoClipModel(&ctx, node->graphics, &made) != 0;
    if (ok && made != nullptr) pairs[used++] = qGeoPatchPair{node, made};
  }

  Vec3* refined = nullptr;
  qGeoPatchEntry* entries = nullptr;
  if (ok && used > 0) {
    refined = static_cast<Vec3*>(std::malloc(sizeof(Vec3) * static_cast<size_t>(ctx.count)));
    entries = static_cast<qGeoPatchEntry*>(
        std::realloc(result->entries, sizeof(qGeoPatchEntry) * static_cast<size_t>(result->entryCount + 1)));
    if (entries != nullptr) result->entries = entries;
    auto* shrunk =
        static_cast<qGeoPatchPair*>(std::realloc(pairs, sizeof(qGeoPatchPair) * static_cast<size_t>(used)));
    if (shrunk != nullptr) pairs = shrunk;
  }
  int32 answer = 0;
  if (refined != nullptr && entries != nullptr) {
    for (int32 i = 0; i < ctx.count; ++i) refined[i] = ToWorld(ctx.outline[i]);
    // Handed back in the caller's own order.
    if (ctx.reversed) std::reverse(refined + 1, refined + ctx.count);
    result->entries[result->entryCount++] = qGeoPatchEntry{used, pairs, cell};
    result->outline = refined;
    result->outlineCount = ctx.count;
    answer = used;
  } else {
    std::free(refined);
    FreePairs(pairs, used);
  }
  FreeCandidates(&cand);
  weiler_free(ctx.clipper);
  std::free(ctx.outline);
  return answer;
}

int32 qGeoApplyPatchClipResult(qGeoPatchClipResult* result) {
  if (result == nullptr) return 0;
  for (int32 i = 0; i < result->entryCount; ++i) {
    qGeoPatchEntry* e = &result->entries[i];
    for (int32 k = 0; k < e->pairCount; ++k) {
      vwNode* node = e->pairs[k].node;
      Model3D* old = node->graphics;
      vwNodeSetGraphicsData(node, e->pairs[k].model);
      // Still shown by other nodes: it stays.
      if (old != nullptr && old != e->pairs[k].model) vModFreeModel(old);
    }
    // The count is a byte: it stops at 255 rather than wrapping back to an empty cell.
    if (e->cell != nullptr && e->cell->decFeatureCount < 255) e->cell->decFeatureCount++;
    std::free(e->pairs);
    e->pairs = nullptr;
    e->pairCount = 0;
  }
  return 0;
}

Model3D* qGeoMakeFeatureNode(const qGeoPatchEntry* entry, vwNode* world, vwNode** outNode) {
  if (outNode != nullptr) *outNode = nullptr;
  if (world == nullptr) {
    qERR(QERR_ERROR, "Null world node passed to qGeoMakeFeatureNode");
    return nullptr;
  }
  vwNode* node = vwObject3DNew();
  if (node == nullptr) return nullptr;
  vwNodeSetZoneID(node, vwNODE_NO_ZONE);
  for (int32 k = 0; entry != nullptr && k < entry->pairCount; ++k) {
    const vwNode* n = entry->pairs[k].node;
    if (n != nullptr && (n->flags & vwNF_CAN_MODIFY) && n->zoneID != vwNODE_NO_ZONE) {
      vwNodeSetZoneID(node, n->zoneID);
      break;
    }
  }
  vwNodeSetClipTo(node, 1);
  Model3D* model = vModNewModel();
  if (model == nullptr) {
    vwNodeDelete(node);
    return nullptr;
  }
  if (vwNodeAddChild(world, node) != vwSTATUS_OK) {
    vModFreeModel(model);
    vwNodeDelete(node);
    return nullptr;
  }
  vwNodeSetGraphicsData(node, model);
  if (outNode != nullptr) *outNode = node;
  return model;
}

int32 qGeoAddFeaturePolygon(Model3D* model, int32 count, const Vec3* verts, vModMaterial* material,
                            const float* uv) {
  if (count < 3) {
    qERR(QERR_WARNING, "Attempting to generate polygon with (%d) vertices", count);
    return -1;
  }
  if (material == nullptr && uv == nullptr) material = DebugMaterial();
  vModZoneSet zones;
  vModZoneSetClear(&zones);
  return vModAddPolygon(model, count, verts, uv, material, 0, 0, zones);
}
