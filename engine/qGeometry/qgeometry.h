// qGeometry: planar polygon clipping and triangulation for cutting terrain.
//
// The clipper (qgeo_weiler*) compares a fixed clip region A with one subject polygon B per call
// and returns the parts of B inside A, the parts of B outside A and the parts of A outside B.
// It compares x and y only; every produced vertex takes its z from the plane of the subject's
// first three vertices. The convexifier (qgeo_convexify) splits the clipper's polygon lists into
// triangles and convex quadrilaterals.
//
// Owns: every buffer of a clipper (from weiler_init to weiler_free) and, once handed over, the
// arrays of a result (until weiler_free_result) or of a convex result (until qGeoConvexFree).
// Limits: the side tables hold 1280 floats each, so a clip needs nB * (nA + 1) <= 1280 and
// nA * (nB + 1) <= 1280 (a larger clip is refused with result 0).
// Hard failures are written to the standard error stream and end the call with 0 or null,
// leaving no partial output. Main thread only (a clipper is not shared between threads).
#pragma once

#include "qtypes.h"

// One polygon vertex: x and y are compared, z is carried (and re-projected by the clipper).
struct qGeoVertex {
  float x, y, z;
};

// ---- Polygon clipper ----

// Operation mask bits of weiler_clip.
enum : u32 {
  WEILER_OP_INSIDE = 0x1,       // parts of the subject inside the region
  WEILER_OP_OUTSIDE = 0x2,      // parts of the subject outside the region
  WEILER_OP_REGION_ONLY = 0x4,  // parts of the region outside the subject
};

// Results of weiler_clip.
enum : int32 {
  WEILER_CLIP_FAILED = 0,      // failure; the result arrays are already freed
  WEILER_CLIP_NO_OVERLAP = 1,  // nothing produced
  WEILER_CLIP_CROSSED = 2,     // the outlines cross; the selected lists are filled
  WEILER_CLIP_IN_REGION = 3,   // the subject lies inside the region (inside = the subject)
  WEILER_CLIP_IN_SUBJ = 4,     // the region lies inside the subject (outside = keyhole, inside = region)
};

// Side-table capacity in floats (each of the two tables).
constexpr int32 kGeoWeilerSideTableSize = 1280;

// One output polygon: its vertex count and the offset of its first vertex, counted in floats
// (3 per vertex) into the result's vertex array.
struct qGeoWeilerPolyEntry {
  int32 count;
  int32 offset;
};

struct qGeoWeilerPolyList {
  int32 num_polys;
  qGeoWeilerPolyEntry* entries;
};

// Filled by weiler_clip into a record the caller provides. The three lists share one vertex
// array. After every call that returned 1 to 4 the caller frees it with weiler_free_result.
struct qGeoWeilerResult {
  qGeoWeilerPolyList inside;
  qGeoWeilerPolyList outside;
  qGeoWeilerPolyList regionOnly;
  int32 num_verts;
  qGeoVertex* verts;
};

struct qGeoWeiler;

// Makes a clipper for the region. The caller's region array is welded in place first (a vertex
// within 0.01 in x and y of its successor is removed); *weldedCount, when given, receives the
// count that is left. Null for a null or empty region or when memory runs out.
qGeoWeiler* weiler_init(qGeoVertex* region, int32 count, int32 axisMode, int32* weldedCount = nullptr);
// Replaces *holder with a clipper for the new region (same axis mode). Null vertices or a zero
// count: returns 0 and keeps the old clipper. Otherwise frees the old one, stores the new one
// (null when creation failed) and returns 1.
int32 weiler_reinit(qGeoWeiler** holder, qGeoVertex* vertices, int32 count);
// Clips one subject against the region (see the WEILER_CLIP_* results). The caller's subject
// array is only read.
int32 weiler_clip(qGeoWeiler* clipper, u32 opMask, const qGeoVertex* subject, int32 subjectCount,
                  qGeoWeilerResult* result);
// Frees the result's arrays (null-safe) and clears its pointers and counts.
void weiler_free_result(qGeoWeilerResult* result);
// Frees the clipper and all its buffers (null-safe).
void weiler_free(qGeoWeiler* clipper);
// The clip region's vertex count (0 for a null clipper) and its vertices: the clipper's own copy,
// shifted by the internal offset when one is in use (see weiler_get_offset). Callers may write
// the copy's heights (z); x and y must stay as they are.
int32 weiler_get_region(qGeoWeiler* clipper, qGeoVertex** vertices);
// The internal offset subtracted from every x and y when the region lies far from the origin;
// returns 1 when an offset is in use.
int32 weiler_get_offset(const qGeoWeiler* clipper, float* offsetX, float* offsetY);

// Crossing-count point test in x and y: 1 inside, 0 on the boundary, -1 outside.
int32 weilerPointInPolygon(const qGeoVertex* point, const qGeoVertex* polygon, int32 count);

// ---- Convexify and triangulation ----

// Pieces of convexify: triangles and convex quadrilaterals sharing one vertex array.
struct qGeoConvexResult {
  int32 num_polys;
  qGeoWeilerPolyEntry* entries;
  int32 num_verts;
  qGeoVertex* verts;
};

// Splits every polygon of a list (entries index into verts, totalVerts vertices in all) into
// triangles and convex quadrilaterals, in list order; polygons of fewer than 3 vertices give
// nothing. Null for a bad input or a failed triangulation.
qGeoConvexResult* convexify(const qGeoWeilerPolyList* polys, int32 totalVerts, const qGeoVertex* verts);
// Frees a convex result and its arrays (null-safe).
void qGeoConvexFree(qGeoConvexResult* result);

// Triangulates one simple polygon of n vertices by recursive diagonal splits from the leftmost
// vertex. The index list (n vertex indices) may be null for vertices 0 to n - 1. Returns a new
// array: [0] = triangle count (n - 2), then 9 integers per triangle, the offsets (in floats) of
// x, y and z of each of its three vertices. Null when n is below 3. Free with qGeoTriangleFree.
int32* TRIANGULATE(int32 n, const qGeoVertex* vertices, const int32* indexList);
void qGeoTriangleFree(int32* triangles);
