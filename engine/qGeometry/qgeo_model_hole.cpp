// Hole triangulation of patch clipping: a terrain polygon with the whole outline inside it is
// rebuilt as the ring of triangles between its boundary and the outline's.
//
// Edges are recorded with a number of uses: one for each boundary edge (a single triangle lies
// against it inside the ring), two for each diagonal joining a polygon vertex to a hole vertex.
// Triangles are then read off around each vertex from pairs of its edges whose far ends are
// joined, each use spent once.
#include <cstdlib>

#include "qGeometry/qgeo_model.h"

namespace {

struct HoleEdge {
  int32 a, b;
  int32 uses;
};

struct EdgeTable {
  HoleEdge* edges;
  int32 count;
};

// The first recorded edge joining the two vertices, or null.
HoleEdge* FindEdge(const EdgeTable* t, int32 a, int32 b) {
  for (int32 k = 0; k < t->count; ++k) {
    HoleEdge* e = &t->edges[k];
    if ((e->a == a && e->b == b) || (e->a == b && e->b == a)) return e;
  }
  return nullptr;
}

void Record(EdgeTable* t, int32 a, int32 b, int32 uses) { t->edges[t->count++] = HoleEdge{a, b, uses}; }

// Both segments' parameters strictly inside (0, 1); parallel segments never cross.
bool Crosses(const qGeoVertex& p1, const qGeoVertex& p2, const qGeoVertex& q1, const qGeoVertex& q2) {
  const float rx = p2.x - p1.x, ry = p2.y - p1.y;
  const float sx = q2.x - q1.x, sy = q2.y - q1.y;
  const float d = rx * sy - ry * sx;
  if (d == 0.0f) return false;
  const float wx = q1.x - p1.x, wy = q1.y - p1.y;
  const float t = (wx * sy - wy * sx) / d;
  const float u = (wx * ry - wy * rx) / d;
  return t > 0.0f && t < 1.0f && u > 0.0f && u < 1.0f;
}

// Gives every hole vertex the height of the polygon's plane (Newell normal through the centroid).
void ProjectHoleHeights(const qGeoVertex* p, int32 n, qGeoVertex* hole, int32 m) {
  float a = 0.0f, b = 0.0f, c = 0.0f, cx = 0.0f, cy = 0.0f, cz = 0.0f;
  for (int32 i = 0; i < n; ++i) {
    const qGeoVertex& v = p[i];
    const qGeoVertex& w = p[(i + 1) % n];
    a += (v.z + w.z) * (v.y - w.y);
    b += (v.x + w.x) * (v.z - w.z);
    c += (v.x - w.x) * (v.y + w.y);
    cx += v.x;
    cy += v.y;
    cz += v.z;
  }
  // A polygon standing on edge has no height over x/y; its hole keeps what it has.
  if (c == 0.0f) return;
  cx /= static_cast<float>(n);
  cy /= static_cast<float>(n);
  cz /= static_cast<float>(n);
  for (int32 j = 0; j < m; ++j) hole[j].z = cz - (a * (hole[j].x - cx) + b * (hole[j].y - cy)) / c;
}

}  // namespace

int32 qGeoTriangulateHole(const qGeoVertex* polygon, int32 n, qGeoVertex* hole, int32 m, int32* triangles,
                          int32 maxTriangles) {
  if (polygon == nullptr || hole == nullptr || triangles == nullptr || n < 3 || m < 3 ||
      n + m > kGeoHoleMaxTriangles) {
    return -1;
  }
  if (maxTriangles > kGeoHoleMaxTriangles) maxTriangles = kGeoHoleMaxTriangles;
  ProjectHoleHeights(polygon, n, hole, m);

  const int32 total = n + m;
  auto at = [&](int32 i) -> const qGeoVertex& { return i < n ? polygon[i] : hole[i - n]; };

  // Boundary edges, then at most one diagonal per polygon-hole vertex pair.
  EdgeTable t{static_cast<HoleEdge*>(std::malloc(sizeof(HoleEdge) * static_cast<size_t>(total + n * m))), 0};
  int32* around = static_cast<int32*>(std::malloc(sizeof(int32) * static_cast<size_t>(total + n * m)));
  if (t.edges == nullptr || around == nullptr) {
    std::free(t.edges);
    std::free(around);
    return -1;
  }
  Record(&t, 0, n - 1, 1);
  for (int32 i = 0; i + 1 < n; ++i) Record(&t, i, i + 1, 1);
  Record(&t, n, n + m - 1, 1);
  for (int32 j = 0; j + 1 < m; ++j) Record(&t, n + j, n + j + 1, 1);

  for (int32 i = 0; i < n; ++i) {
    for (int32 j = 0; j < m; ++j) {
      const int32 h = n + j;
      const HoleEdge* known = FindEdge(&t, i, h);
      if (known != nullptr && known->uses > 0) continue;
      bool blocked = false;
      for (int32 k = 0; k < t.count && !blocked; ++k) {
        const HoleEdge& e = t.edges[k];
        if (e.a == i || e.b == i || e.a == h || e.b == h) continue;
        blocked = Crosses(at(i), at(h), at(e.a), at(e.b));
      }
      if (!blocked) Record(&t, i, h, 2);
    }
  }

  int32 made = 0;
  for (int32 v = 0; v < total && made >= 0; ++v) {
    int32 k = 0;
    for (int32 e = 0; e < t.count; ++e) {
      if ((t.edges[e].a == v || t.edges[e].b == v) && t.edges[e].uses > 0) around[k++] = e;
    }
    for (int32 p = 0; p < k && made >= 0; ++p) {
      for (int32 q = 0; q < k && made >= 0; ++q) {
        HoleEdge* e1 = &t.edges[around[p]];
        HoleEdge* e2 = &t.edges[around[q]];
        if (p == q || e1->uses <= 0 || e2->uses <= 0) continue;
        const int32 b = e1->a == v ? e1->b : e1->a;
        const int32 c = e2->a == v ? e2->b : e2->a;
        // Never the triangle of vertices 0, 1 and 2: for a triangular polygon that is the polygon
        // itself, lying over the hole.
        if (b + c + v == 3) continue;
        HoleEdge* closing = FindEdge(&t, b, c);
        if (closing == nullptr || closing->uses <= 0) continue;
        if (made >= maxTriangles) {
          made = -1;
          break;
        }
        e1->uses--;
        e2->uses--;
        closing->uses--;
        int32* tri = &triangles[3 * made++];
        tri[0] = b;
        tri[1] = c;
        tri[2] = v;
      }
    }
  }
  std::free(t.edges);
  std::free(around);
  if (made < 0) return -1;

  for (int32 k = 0; k < made; ++k) {
    int32* tri = &triangles[3 * k];
    const qGeoVertex& r0 = at(tri[0]);
    const qGeoVertex& r1 = at(tri[1]);
    const qGeoVertex& r2 = at(tri[2]);
    const float d = (r1.x - r0.x) * (r2.y - r1.y) - (r1.y - r0.y) * (r2.x - r1.x);
    if (d <= 0.0f) {
      const int32 s = tri[1];
      tri[1] = tri[2];
      tri[2] = s;
    }
  }
  return made;
}
