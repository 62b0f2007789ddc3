// qGeometry internals shared by the clipper's files (qgeo_weiler.cpp: object, calls, contours
// and output; qgeo_weiler_xing.cpp: sign classes, weeding, intersections, validation and
// relinking). Not part of the module's interface; tests include it to inspect the graph.
//
// Edge, contour and crossing records point at each other, so their buffers hand out records
// from chained fixed blocks: a record never moves once handed out.
#pragma once

#include "qGeometry/qgeometry.h"

struct qGeoWeilerXing;
struct qGeoWeilerContour;

// Labels of edges and contours.
enum : int32 {
  WEILER_LABEL_REGION = 1,   // inside the clip region A
  WEILER_LABEL_SUBJECT = 2,  // inside the subject B
  WEILER_LABEL_OUTER = 4,    // outer side
};

struct qGeoWeilerEdge {
  qGeoWeilerEdge* prev;
  qGeoWeilerEdge* next;
  int32 label;
  qGeoVertex* start;
  qGeoVertex* end;
  u32 boxStale;
  float minX, minY, maxX, maxY;
  qGeoWeilerXing* startXing;
  qGeoWeilerXing* endXing;
  qGeoWeilerContour* contour;  // the contour record this edge heads, or null
  // A touch relabels the edges at the touched vertex; a later split puts the label back.
  u32 touchLabelled;
  int32 labelBeforeTouch;
};

struct qGeoWeilerContour {
  int32 label;
  qGeoWeilerEdge* first;  // null once cancelled
  int32 edgeCount;
};

// Slot order of a crossing's edges.
enum : int32 {
  XS_A_IN = 0,
  XS_A_OUTER_IN,
  XS_A_OUT,
  XS_A_OUTER_OUT,
  XS_B_IN,
  XS_B_OUTER_IN,
  XS_B_OUT,
  XS_B_OUTER_OUT,
  XS_COUNT
};

struct qGeoWeilerXing {
  qGeoVertex point;  // also serves as a vertex of the edges that meet here
  qGeoWeilerEdge* slot[XS_COUNT];
  int32 type;
};

// Growable record buffer with stable addresses: chained blocks, each handed out front to back.
struct qGeoWeilerBlock {
  u8* mem;
  u32 capacity;
  u32 used;
};
constexpr int32 kGeoWeilerMaxBlocks = 40;
struct qGeoWeilerBuffer {
  int32 elemSize;
  u32 capacity;  // total of all blocks
  u32 count;     // records handed out
  int32 numBlocks;
  int32 curBlock;
  qGeoWeilerBlock blocks[kGeoWeilerMaxBlocks];
};

// Contiguous growable output array (handed over to the result as it is).
struct qGeoWeilerOutBuf {
  int32 elemSize;
  u32 capacity;
  u32 count;
  u8* base;
};

struct qGeoWeiler {
  u32 opMask;
  int32 axisMode;
  qGeoWeilerResult* result;
  int32 regionCount;
  qGeoVertex* region;  // own copy of A, offset applied
  int32 subjectCount;
  qGeoVertex* subject;  // own copy of B for the current call, offset applied
  int32 subjectCapacity;
  const qGeoVertex* callerSubject;
  qGeoWeilerBuffer edges, contours, xings;
  qGeoWeilerOutBuf insideOut, outsideOut, regionOnlyOut, vertOut;
  float sideAB[kGeoWeilerSideTableSize];  // region vertices against subject edges
  float sideBA[kGeoWeilerSideTableSize];  // subject vertices against region edges
  float offsetX, offsetY;
  u8 offsetInUse;
  u8 noOverlap;
  // The four loops' records (each loop's n records are consecutive) and the subject loops'
  // current first edges (weeding may unlink the original first edge).
  qGeoWeilerEdge* aInner;
  qGeoWeilerEdge* aOuter;
  qGeoWeilerEdge* bInner;
  qGeoWeilerEdge* bOuter;
  qGeoWeilerEdge* bFirst;
  qGeoWeilerEdge* bOuterFirst;
};

// Two points count as one when they lie within tol of each other in x and in y.
inline bool weilerNear(const qGeoVertex& a, const qGeoVertex& b, float tol) {
  return (a.x - b.x <= tol && b.x - a.x <= tol) && (a.y - b.y <= tol && b.y - a.y <= tol);
}

// ---- Buffers (qgeo_weiler.cpp) ----
bool weilerBufCreate(qGeoWeilerBuffer* buf, int32 elemSize, u32 capacity);
void weilerBufFree(qGeoWeilerBuffer* buf);
void weilerBufReset(qGeoWeilerBuffer* buf, u32 keep);
// n consecutive zeroed records, or null when memory runs out.
void* bufEntry(qGeoWeilerBuffer* buf, u32 n);
// The record at index i (0 <= i < count), in hand-out order.
void* weilerBufAt(qGeoWeilerBuffer* buf, u32 i);

void weilerEdgeBox(qGeoWeilerEdge* e);
// Copies the subject into the clipper (offset applied); false when memory runs out.
bool weilerLoadSubject(qGeoWeiler* w, const qGeoVertex* subject, int32 subjectCount);
// Rebuilds the four loops for the loaded subject and fills the side tables; false on failure.
// The caller has checked that the side tables are large enough.
bool weilerBuildGraph(qGeoWeiler* w);
// Registers the edge as head of a new contour unless it already heads one; 0 on failure.
int32 _new_contour(qGeoWeiler* w, qGeoWeilerEdge* e);

// ---- Crossing rules (qgeo_weiler_xing.cpp) ----
// side(S0..S1; Q) = (Q.x - S0.x)(S1.y - S0.y) - (Q.y - S0.y)(S1.x - S0.x).
float weilerSide(const qGeoVertex* s0, const qGeoVertex* s1, const qGeoVertex* q);
// Sign code of region segment P against subject segment Q (0, 2, 3 or a crossing code 4-23).
int32 weilerSideClass(const qGeoWeiler* w, const qGeoVertex* p0, const qGeoVertex* p1, const qGeoVertex* q0,
                      const qGeoVertex* q1);
int32 weilerVertexTouch(const qGeoWeilerEdge* e1, const qGeoWeilerEdge* e2, const qGeoWeilerEdge* f);
int32 weilerCornerTest(const qGeoWeilerEdge* b1, const qGeoWeilerEdge* b2, const qGeoWeilerEdge* a1,
                       const qGeoWeilerEdge* a2);
void weilerFillSideTables(qGeoWeiler* w);
// 1 on success, 0 on failure.
int32 _weed_out_coincident(qGeoWeiler* w);
// 0 no crossing, 1 failure, otherwise the OR of the codes met.
int32 weiler_intersect(qGeoWeiler* w);
// 1 on success, 0 on failure (validation or relinking).
int32 contourMerge(qGeoWeiler* w);
// Walk guard: the longest loop any walk may take before the graph counts as broken.
u32 weilerWalkLimit(const qGeoWeiler* w);
