// Model intersection tests: vertical probes and segments against the polygons of one node's
// model, segments against a node's box, and the point-in-outline test of the camera's ground
// footprint.
//
// The model tests work on the model's positions (morphed when the model morphs) with the node's
// model-to-world matrix on top of the matrix stack, and fill the hit records of the spatial
// queries (qClass/cls_di.h). Owns two transform scratch arrays of VMOD_SCRATCH_VERTS positions
// and the stored outline (at most 64 points). Nothing here reports: a full result drops hits.
// Main thread only.
#pragma once

#include "qClass/cls_di.h"
#include "qModel/qmodel.h"
#include "qtypes.h"

enum : int32 {
  VMOD_OUTLINE_MAX = 64,
};
constexpr float VMOD_DI_EDGE_TOLERANCE = 0.0001f;

// The surface of the model under probe (x, z) at or below probe.y: the first polygon in model
// order whose x-z outline holds the point (up-facing polygons only) and whose height is at most
// the limit. hit gets normal and point.y of every polygon met on the way, and zones and material of
// the one that counts. 1 on a hit, 0 otherwise (also for a null model or one without polygons).
int32 vModDIProbeModelBelow(Model3D* model, vClsDIHit* hit, const Vec3* probe);
// Probes the open points (open[i] != 0) against every up-facing polygon: each hit at or below
// heightLimit is appended to results[i] with node, normal, height, zones and material.
void vModDIProbeModelPoints(vwNode* node, Model3D* model, const Vec3* points, const int32* open, int32 count,
                            float heightLimit, vClsDIResult* results);
// The first polygon in model order that segment A-B (world space) crosses through its front (or
// either side when two-sided): hit gets the world point and normal, zones, material and, for a
// writable material, the texture coordinates. 1 on a hit, else 0.
int32 vModDISegmentModel(Model3D* model, vClsDIHit* hit, const Vec3* a, const Vec3* b);
// The first of the box's six faces (outward, one-sided) that A-B enters; material null. 0/1.
int32 vModDISegmentBox(const Vec3 corners[8], vClsDIHit* hit, const Vec3* a, const Vec3* b);
// Every open segment i (points segments[2i], segments[2i + 1]) against every polygon: each
// crossing is appended to results[i] with node, normal, point, zones, material and, for a
// textured material, the texture coordinates. Hits are in polygon order, not sorted.
void vModDISegmentsModel(vwNode* node, Model3D* model, const Vec3* segments, const int32* open, int32 count,
                         vClsDIResult* results);
// The box faces with the multi-segment rule; the hits' node is left null for the caller. 1 when
// any segment hit a face.
int32 vModDISegmentsBox(const Vec3 corners[8], vClsDIResult* results, const Vec3* segments, const int32* open,
                        int32 count);

// Stores the x-z outline of count points (wound like an up-facing polygon) with its inward edge
// normals: 1; more than VMOD_OUTLINE_MAX points (or fewer than 0) store none: 0.
int32 vModDIPointInPolygonInit(const Vec3* points, int32 count);
// 1 when q lies inside the stored outline widened by -tolerance (or no outline is stored).
int32 vModDIPointInPolygon(const Vec3* q, float tolerance);
// Forgets the outline (the model module's start and shutdown).
void vModDIReset();
