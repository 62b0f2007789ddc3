// Spatial queries of the scene graph ("database intersections"): what surface lies under a point
// (altitude probes, one point or many), what a line segment hits (one segment or many), and which
// nodes marked for proximity lie near a point.
//
// A query selects the world's partition cells that matter, walks their nodes and the world's own
// children by class with each node's transform on the matrix stack, prunes subtrees by their
// transformed boxes and hands the tests against a node's model to the model intersection tests
// (qModel/vmod_hit.h). Results go into caller-owned records of at most vwDI_MAX_HITS hits.
//
// Owns only the query state: the first-hit-only switch, the one-shot exclusion mask and the state
// of the query running now. Limits: 32 hits per result, 24 points (12 segments) per multi-point
// query; a line walk visits at most vwDI_MAX_LINE_CELLS cells. Main thread only; queries do not
// nest, except that proximity runs line queries of its own.
#pragma once

#include "qClass/cls_node.h"
#include "qModel/qmodel.h"
#include "qtypes.h"

struct vModMaterial;

enum : int32 {
  vwDI_MAX_HITS = 32,
  vwDI_MAX_POINTS = 24,
  vwDI_MAX_LINE_CELLS = 4096,  // cells one line walk may visit (long lines beyond a virtual grid)
};

// The node flag that callers usually exclude from a line query (the game's bit 18).
constexpr uint32 vwDI_EXCLUDE_GAME = 0x40000u;

// One hit.
struct vClsDIHit {
  Vec3 normal;             // plane normal of the polygon hit; proximity leaves it
  Vec3 point;              // line: the hit point; altitude: only y (surface height); proximity: sphere centre
  vModZoneSet zones;       // zone set of the polygon hit; proximity leaves it
  float distSq;            // proximity: squared distance to the node's sphere surface
  vModMaterial* material;  // material of the polygon hit; null for boxes and proximity
  vwNode* node;            // the node whose model or box was hit
  float u, v;              // texture coordinates of the hit point, when uvValid
  int32 uvValid;           // 1 for segment hits on writable (single) or textured (multi) polygons
};

// A caller-owned result: hits[0..count). After vClsDILineNearest count is an index instead.
struct vClsDIResult {
  int32 count;
  vClsDIHit hits[vwDI_MAX_HITS];
};

// While set, line queries stop as soon as their result holds a hit. Stays as set.
void vClsDISetFirstHitOnly(int32 flag);
int32 vClsDIGetFirstHitOnly();
// Nodes having any of these flags are skipped by the next line query only (single or multi).
void vClsDISetExcludeFlags(uint32 mask);
uint32 vClsDIGetExcludeFlags();

// All altitude surfaces at x, z at or below y, in visiting order: 0 with hits, 1 without.
int32 vClsDIAltitude(vwNode* world, vClsDIResult* result, float x, float y, float z);
// The one surface that counts at the position: the highest at or below it (of two at one height
// the one with a zone set). Result count 0 or 1; 0.
int32 vClsDIAltitudeBelow(vwNode* world, const Vec3* position, vClsDIResult* result);
// Altitude probes of up to 24 points at once (more are reported and cut), one result each. 0.
int32 vClsDIAltitudePoints(vwNode* world, const Vec3* points, int32 count, float heightLimit,
                           vClsDIResult* results);
// The surfaces hit by the segment A-B: 0 with hits, 1 without, 5 for a null world or class data.
int32 vClsDILine(vwNode* world, vClsDIResult* result, float ax, float ay, float az, float bx, float by,
                 float bz);
// vClsDILine, then count = index of the hit nearest to `from`: 1 when nothing is hit, else 0.
int32 vClsDILineNearest(vwNode* world, const Vec3* from, const Vec3* to, vClsDIResult* result);
// Segment queries for the point pairs (0-1, 2-3, ...), up to 24 points; results[count / 2]. 0.
int32 vClsDILines(vwNode* world, const Vec3* points, int32 count, vClsDIResult* results);
// Nodes marked for proximity (active, flag bit 6, accepted by the zone filter, description
// starting with prefix when given) whose world sphere lies within radius of the centre (every
// candidate when useDistance is 0); with losWorld given, nodes with flag bit 22 must also be in
// sight of the centre in that world. 0 with hits, 1 without, 5 for a null world or class data.
int32 vClsDIProximity(vwNode* world, const Vec3* centre, const char* prefix, float radius, int32 useDistance,
                      vwNode* losWorld, vClsDIResult* result);

// Query state back to its start (switch off, mask clear); the scene graph's shutdown calls it.
void vClsDIReset();
