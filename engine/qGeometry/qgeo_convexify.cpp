// Convexifier: splits the clipper's polygon lists into triangles and convex quadrilaterals.
// Triangulation cuts recursively along a diagonal from the leftmost vertex.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qGeometry/qgeometry.h"

namespace {

// A triangle list under construction: [0] = count, then 9 offsets per triangle.
struct TriList {
  int32* data;
  // Kept apart from data[0] while triangles are added; TRIANGULATE stores it there once all have
  // succeeded.
  int32 count;
};

// Writes the x, y and z float offsets of three vertices: vertex 5 becomes 15, 16, 17. There is no
// capacity check here; the room comes from TRIANGULATE, which allocates for n - 2 triangles.
void putTriangle(TriList* t, int32 i0, int32 i1, int32 i2) {
  int32* p = &t->data[1 + 9 * t->count];
  const int32 idx[3] = {i0, i1, i2};
  for (int32 k = 0; k < 3; ++k) {
    p[3 * k] = 3 * idx[k];
    p[3 * k + 1] = 3 * idx[k] + 1;
    p[3 * k + 2] = 3 * idx[k] + 2;
  }
  ++t->count;
}

// Finds the splitting diagonal of the polygon given by index list l (n >= 4 entries) and
// returns its ends' list positions i < k.
void qGeoSplitDiagonal(const qGeoVertex* v, const int32* l, int32 n, int32* pi, int32* pk) {
  // The leftmost vertex, the lower one on a tie, is a convex corner of a simple polygon. That
  // makes the triangle with its two neighbours a sound place to look for a diagonal.
  int32 ip = 0;
  for (int32 j = 1; j < n; ++j) {
    const qGeoVertex& c = v[l[j]];
    const qGeoVertex& b = v[l[ip]];
    if (c.x < b.x || (c.x == b.x && c.y < b.y)) ip = j;
  }
  const int32 ir = (ip + n - 1) % n;
  const int32 iq = (ip + 1) % n;
  const qGeoVertex& p = v[l[ip]];
  const qGeoVertex& r = v[l[ir]];
  const qGeoVertex& q = v[l[iq]];
  float yMin = p.y, yMax = p.y;
  if (r.y < yMin) yMin = r.y;
  if (q.y < yMin) yMin = q.y;
  if (r.y > yMax) yMax = r.y;
  if (q.y > yMax) yMax = q.y;
  const qGeoVertex& s = (r.x > q.x) ? r : q;
  float best = 10000000.0f;
  int32 iv = -1;
  for (int32 j = 0; j < n; ++j) {
    if (j == ip || j == ir || j == iq) continue;
    const qGeoVertex& c = v[l[j]];
    // A cheap range test before the products. No left bound is needed, since p is already the
    // leftmost vertex.
    if (c.y < yMin || c.y > yMax || !(c.x < s.x)) continue;
    // Tests whether c lies inside the triangle p, q, r, with signs that fit counter-clockwise
    // order. For p (0,0), q (2,-2), r (2,2) and c (1,0) the three tests read 0 < 2, -2 <= 2 and -2
    // < 0, so c is inside.
    const bool in = (q.x - c.x) * (p.y - c.y) < (q.y - c.y) * (p.x - c.x) &&
                    (q.y - c.y) * (r.x - c.x) <= (q.x - c.x) * (r.y - c.y) &&
                    (p.x - c.x) * (r.y - c.y) < (p.y - c.y) * (r.x - c.x);
    if (!in) continue;
    const float d = (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y);
    // Of several vertices inside, the nearest to p is taken, the first in list order on a tie.
    // Squared distances compare the same way as distances.
    if (d < best) {
      best = d;
      iv = j;
    }
  }
  int32 e0 = ip, e1 = iv;
  // With no vertex inside the triangle, the diagonal joins both neighbours and cuts p off as a
  // triangle. Otherwise it runs from p to the vertex found.
  if (iv < 0) {
    e0 = ir;
    e1 = iq;
  }
  *pi = e0 < e1 ? e0 : e1;
  *pk = e0 < e1 ? e1 : e0;
}

// Splits until pieces are triangles, giving n - 2 of them in all. A failure may leave some
// triangles in out, and TRIANGULATE then discards the whole list.
bool triangulate(const qGeoVertex* v, const int32* l, int32 n, TriList* out) {
  if (n < 3) {
    std::fprintf(stderr, "Error in TRIANGULATE: only %d verts received\n", n);
    return false;
  }
  if (n == 3) {
    putTriangle(out, l[0], l[1], l[2]);
    return true;
  }
  int32 i, k;
  qGeoSplitDiagonal(v, l, n, &i, &k);
  // Both pieces keep the ends of the diagonal, so n1 + n2 = n + 2. For n = 6, i = 1, k = 4 the
  // pieces are positions 1 2 3 4 and 4 5 0 1. The ends are never neighbours, so each piece has at
  // least 3 entries and fewer than n, and the recursion ends.
  const int32 n1 = k - i + 1;
  const int32 n2 = n - (k - i) + 1;
  int32* piece = static_cast<int32*>(std::malloc(sizeof(int32) * static_cast<size_t>(n1 + n2)));
  if (piece == nullptr) {
    std::fprintf(stderr, "Error in TRIANGULATE: out of memory\n");
    return false;
  }
  int32* l1 = piece;
  int32* l2 = piece + n1;
  for (int32 j = 0; j < n1; ++j) l1[j] = l[i + j];
  int32 m = 0;
  for (int32 j = k; j < n; ++j) l2[m++] = l[j];
  for (int32 j = 0; j <= i; ++j) l2[m++] = l[j];
  bool ok = true;
  if (n1 == 3 && n2 == 3) {
    putTriangle(out, l1[0], l1[1], l1[2]);
    putTriangle(out, l2[0], l2[1], l2[2]);
  } else if (n1 == 3) {
    putTriangle(out, l1[0], l1[1], l1[2]);
    if (!triangulate(v, l2, n2, out)) {
      std::fprintf(stderr, "Error in recursive triangulate 1\n");
      ok = false;
    }
  } else if (n2 == 3) {
    putTriangle(out, l2[0], l2[1], l2[2]);
    if (!triangulate(v, l1, n1, out)) {
      std::fprintf(stderr, "Error in recursive triangulate 2\n");
      ok = false;
    }
  } else if (!triangulate(v, l1, n1, out)) {
    std::fprintf(stderr, "Error in recursive triangulate 3\n");
    ok = false;
  } else if (!triangulate(v, l2, n2, out)) {
    std::fprintf(stderr, "Error in recursive triangulate 4\n");
    ok = false;
  }
  std::free(piece);
  return ok;
}

struct Pieces {
  qGeoConvexResult* r;
  int32 maxPolys;
  int32 maxVerts;
};

// Appends one piece from the polygon's vertices (by index); false when it would not fit.
bool addPiece(Pieces* pc, const qGeoVertex* v, const int32* idx, int32 n) {
  qGeoConvexResult* r = pc->r;
  // Both limits are checked before anything is written, so a refused piece leaves the result
  // unchanged.
  if (r->num_polys >= pc->maxPolys || r->num_verts + n > pc->maxVerts) return false;
  // The offset counts floats and must be taken before the vertices are copied: a piece that
  // follows a single quadrilateral starts at 12.
  r->entries[r->num_polys++] = {n, r->num_verts * 3};
  for (int32 k = 0; k < n; ++k) r->verts[r->num_verts++] = v[idx[k]];
  return true;
}

bool convexQuad(Pieces* pc, const qGeoVertex* q) {
  int32 bad = -1;
  for (int32 j = 0; j < 4 && bad < 0; ++j) {
    const qGeoVertex& p = q[j];
    const qGeoVertex& m = q[(j + 1) % 4];
    const qGeoVertex& r = q[(j + 2) % 4];
    // Positive means a right turn at m, a reflex corner in counter-clockwise order. Collinear
    // points give 0 and count as convex.
    if ((r.x - p.x) * (m.y - p.y) - (m.x - p.x) * (r.y - p.y) > 0.0f) bad = (j + 1) % 4;
  }
  if (bad < 0) {
    const int32 all[4] = {0, 1, 2, 3};
    return addPiece(pc, q, all, 4);
  }
  // The cut must start at the reflex corner. For (0,0), (2,1), (4,0), (2,4) the first test gives
  // 4, so corner 1 is reflex and the diagonal runs from 1 to 3. Corners 0 and 2 use the other
  // diagonal.
  if (bad == 1 || bad == 3) {
    const int32 t0[3] = {0, 1, 3}, t1[3] = {1, 2, 3};
    return addPiece(pc, q, t0, 3) && addPiece(pc, q, t1, 3);
  }
  const int32 t0[3] = {0, 1, 2}, t1[3] = {0, 2, 3};
  return addPiece(pc, q, t0, 3) && addPiece(pc, q, t1, 3);
}

}  // namespace

// Returns an allocated list that the caller releases with qGeoTriangleFree, or null on failure. A
// null indexList means the vertices in their stored order; otherwise it must hold n valid indexes,
// which are not checked.
int32* TRIANGULATE(int32 n, const qGeoVertex* vertices, const int32* indexList) {
  if (n < 3 || vertices == nullptr) {
    std::fprintf(stderr, "Error in TRIANGULATE: only %d verts received\n", n);
    return nullptr;
  }
  TriList out;
  out.count = 0;
  // Five vertices make 3 triangles, so 1 + 27 = 28 integers.
  out.data = static_cast<int32*>(std::malloc(sizeof(int32) * (1 + 9 * static_cast<size_t>(n - 2))));
  int32* own = nullptr;
  const int32* l = indexList;
  if (indexList == nullptr) {
    own = static_cast<int32*>(std::malloc(sizeof(int32) * static_cast<size_t>(n)));
    if (own != nullptr) {
      for (int32 k = 0; k < n; ++k) own[k] = k;
    }
    l = own;
  }
  if (out.data == nullptr || l == nullptr) {
    std::fprintf(stderr, "Error in TRIANGULATE: out of memory\n");
    std::free(out.data);
    std::free(own);
    return nullptr;
  }
  const bool ok = triangulate(vertices, l, n, &out);
  std::free(own);
  if (!ok) {
    std::free(out.data);
    return nullptr;
  }
  out.data[0] = out.count;
  return out.data;
}

void qGeoTriangleFree(int32* triangles) { std::free(triangles); }

qGeoConvexResult* convexify(const qGeoWeilerPolyList* polys, int32 totalVerts, const qGeoVertex* verts) {
  if (polys == nullptr || totalVerts <= 0 || verts == nullptr ||
      (polys->num_polys > 0 && polys->entries == nullptr)) {
    std::fprintf(stderr, "convexify(): One or more inputs are null\n");
    return nullptr;
  }
  // Every polygon must lie inside the vertex array it indexes.
  for (int32 p = 0; p < polys->num_polys; ++p) {
    const qGeoWeilerPolyEntry& e = polys->entries[p];
    // Offsets count floats, three to a vertex. The sum is taken in 64 bits so that a huge count
    // cannot wrap past the check.
    if (e.count < 0 || e.offset < 0 || e.offset % 3 != 0 ||
        static_cast<s64>(e.offset) / 3 + e.count > static_cast<s64>(totalVerts)) {
      std::fprintf(stderr, "convexify(): polygon %d lies outside the vertex array\n", p);
      return nullptr;
    }
  }
  qGeoConvexResult* r = static_cast<qGeoConvexResult*>(std::calloc(1, sizeof(qGeoConvexResult)));
  // An n-sided polygon yields at most n - 2 pieces of 3 vertices, so polygons that share no
  // vertices fit these limits. Entries that reuse the same vertices can exceed them, and addPiece
  // then refuses.
  Pieces pc{r, totalVerts > 2 ? totalVerts - 2 : 0, totalVerts > 2 ? (totalVerts - 2) * 3 : 0};
  if (r == nullptr) return nullptr;
  // With one or two vertices in total no polygon reaches 3, so nothing is appended and the arrays
  // stay null.
  if (pc.maxPolys > 0) {
    r->entries = static_cast<qGeoWeilerPolyEntry*>(std::malloc(sizeof(qGeoWeilerPolyEntry) * pc.maxPolys));
    r->verts = static_cast<qGeoVertex*>(std::malloc(sizeof(qGeoVertex) * static_cast<size_t>(pc.maxVerts)));
    if (r->entries == nullptr || r->verts == nullptr) {
      std::fprintf(stderr, "convexify(): out of memory\n");
      qGeoConvexFree(r);
      return nullptr;
    }
  }
  for (int32 p = 0; p < polys->num_polys; ++p) {
    const int32 n = polys->entries[p].count;
    const qGeoVertex* v = &verts[polys->entries[p].offset / 3];
    bool ok = true;
    if (n < 3) continue;
    if (n == 3) {
      const int32 all[3] = {0, 1, 2};
      ok = addPiece(&pc, v, all, 3);
    } else if (n == 4) {
      ok = convexQuad(&pc, v);
    } else {
      int32* tris = TRIANGULATE(n, v, nullptr);
      if (tris == nullptr) {
        qGeoConvexFree(r);
        return nullptr;
      }
      for (int32 t = 0; t < tris[0] && ok; ++t) {
        // Slots 0, 3 and 6 of each nine hold the x offsets; dividing by 3 turns them back into
        // indexes relative to v.
        const int32 idx[3] = {tris[1 + 9 * t] / 3, tris[1 + 9 * t + 3] / 3, tris[1 + 9 * t + 6] / 3};
        ok = addPiece(&pc, v, idx, 3);
      }
      qGeoTriangleFree(tris);
    }
    // One refused piece discards the whole result, so the caller never gets a partly split list.
    if (!ok) {
      std::fprintf(stderr, "convexify(): pieces exceed the vertex total\n");
      qGeoConvexFree(r);
      return nullptr;
    }
  }
  return r;
}

// Also accepts a half-built result, because convexify zeroes the structure and freeing a null
// array does nothing.
void qGeoConvexFree(qGeoConvexResult* result) {
  if (result == nullptr) return;
  std::free(result->entries);
  std::free(result->verts);
  std::free(result);
}
