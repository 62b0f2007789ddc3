// Clipper crossing rules: sign classes of two segments, weeding of coincident edges, the
// intersection pass that makes typed crossings and splits edges, crossing validation and the
// relinking of the four loops at every crossing. The tables below are the rules themselves;
// their zero tests and ties are exact float comparisons on purpose.
#include <cmath>
#include <cstdio>

#include "qError/qerror.h"
#include "qGeometry/qgeo_weiler_int.h"

namespace {

constexpr const char* kFile = "qgeo_weiler_xing.cpp";

// ---- Sign classification ----

// Class index of a side value: 0 negative, 1 exactly zero, 2 positive.
int32 signClass(float v) { return v < 0.0f ? 0 : (v == 0.0f ? 1 : 2); }

// Row: classes of (hS, oS); column: classes of (tS, uS); each pair in the order - 0 +.
constexpr u8 kSignCode[9][9] = {
    /* - - */ {0, 0, 0, 0, 2, 0, 0, 0, 0},
    /* - 0 */ {0, 2, 2, 14, 2, 2, 8, 23, 2},
    /* - + */ {0, 2, 2, 13, 2, 2, 5, 22, 0},
    /* 0 - */ {0, 18, 6, 2, 2, 15, 2, 2, 0},
    /* 0 0 */ {0, 2, 2, 2, 3, 2, 2, 2, 0},
    /* 0 + */ {0, 2, 2, 12, 2, 2, 7, 21, 0},
    /* + - */ {0, 19, 4, 2, 2, 16, 2, 2, 0},
    /* + 0 */ {2, 20, 9, 2, 2, 17, 2, 2, 0},
    /* + + */ {0, 0, 0, 0, 2, 0, 0, 0, 0},
};

// Nearness at 0.001 decides when two points count as one place. _divide_edge and the weeding both
// rely on it, so that no piece of almost no length is made.
bool apart(const qGeoVertex* a, const qGeoVertex* b) { return !weilerNear(*a, *b, 0.001f); }

// P within segment S along x, or along y when S is vertical.
bool between(const qGeoVertex* p, const qGeoVertex* s0, const qGeoVertex* s1) {
  // The callers reach this with points already on one line, so one axis is enough. Along a
  // near-vertical segment the x range shrinks to almost nothing and would reject points that do
  // lie on it, hence y is compared there. Both bounds are inclusive, so a shared end point counts
  // as within.
  if (std::fabs(s0->x - s1->x) < 0.00001f) {
    const float lo = s0->y < s1->y ? s0->y : s1->y;
    const float hi = s0->y < s1->y ? s1->y : s0->y;
    return p->y >= lo && p->y <= hi;
  }
  const float lo = s0->x < s1->x ? s0->x : s1->x;
  const float hi = s0->x < s1->x ? s1->x : s0->x;
  return p->x >= lo && p->x <= hi;
}

// D and E are the ends of one segment, F and H those of the other. The bits say which end lies
// within the other segment: 8 for D, 4 for E, 2 for F, 1 for H. With D to E running 0 to 4 and F
// to H running 2 to 6 along x, E and F are within, so the code is 4 + 2 = 6. Collinear segments
// that don't meet give 0.
int32 overlapCode(const qGeoVertex* d, const qGeoVertex* e, const qGeoVertex* f, const qGeoVertex* h) {
  return 8 * between(d, f, h) + 4 * between(e, f, h) + 2 * between(f, d, e) + between(h, d, e);
}

float edgeSide(const qGeoWeilerEdge* f, const qGeoVertex* q) { return weilerSide(f->start, f->end, q); }

// ---- Edge surgery ----

void linkAfter(qGeoWeilerEdge* e, qGeoWeilerEdge* n) {
  // N copies E's old successor before E's own link is overwritten; setting e->next first would
  // lose the rest of the loop.
  n->prev = e;
  n->next = e->next;
  e->next->prev = n;
  e->next = n;
}

// Splits E at the crossing; returns the piece after the crossing (or E's successor when E
// already ends there), null when no record could be had.
qGeoWeilerEdge* _divide_edge(qGeoWeiler* w, qGeoWeilerXing* x, qGeoWeilerEdge* e, bool keep) {
  qGeoWeilerEdge* n;
  // When the crossing sits at E's end nothing is cut and the end vertex stays as it is. The
  // successor then plays the part of the piece after the crossing, so the field writes below land
  // on an edge that was already in the loop.
  if (!apart(e->end, &x->point)) {
    n = e->next;
  } else {
    // E, X and the edges held by the callers are still used after this call, so the buffer must
    // not move the records it has already handed out.
    n = static_cast<qGeoWeilerEdge*>(bufEntry(&w->edges, 1));
    if (n == nullptr) {
      std::fprintf(stderr, "%s %d: _divide_edge call to bufEntry failed.\n", kFile, __LINE__);
      return nullptr;
    }
    // A touch's label describes the whole edge near the touched vertex only; once another
    // crossing splits the edge its pieces lie on both sides and the faces decide.
    if (e->touchLabelled) {
      // This comes before the label is copied to N, so that both pieces start again from the label
      // held before the touch.
      e->label = e->labelBeforeTouch;
      e->touchLabelled = 0;
    }
    // Both pieces point at the vertex stored inside the crossing record, which therefore has to
    // outlive them. Sharing one address is also what lets weilerVertexTouch and weilerCornerTest
    // accept the two as consecutive, since they compare vertices by pointer.
    n->start = &x->point;
    n->end = e->end;
    n->label = e->label;
    // N now owns the far end point, so the crossing already recorded there goes with it.
    n->endXing = e->endXing;
    n->contour = nullptr;
    linkAfter(e, n);
    e->end = &x->point;
    // The boxes are only flagged here. weiler_intersect rebuilds them through refreshBox when the
    // edge next comes up for its overlap test.
    e->boxStale = 1;
    n->boxStale = 1;
  }
  // A kept split records the crossing on both sides of the cut. A plain split only clears the
  // start of the following piece and leaves it to the outcome row to say which fields name the
  // crossing.
  if (keep) {
    e->endXing = x;
    n->startXing = x;
  } else {
    n->startXing = nullptr;
  }
  return n;
}

// E keeps its old end here, because N reads that end first. The caller moves E's end afterwards
// with setEnds, and until then the two edges overlap.
qGeoWeilerEdge* forwardOne(qGeoWeiler* w, qGeoWeilerEdge* e, qGeoVertex* v, int32 label) {
  qGeoWeilerEdge* n = static_cast<qGeoWeilerEdge*>(bufEntry(&w->edges, 1));
  if (n == nullptr) return nullptr;
  n->start = v;
  n->end = e->end;
  n->label = label | e->label;
  n->endXing = e->endXing;
  n->startXing = nullptr;
  n->contour = nullptr;
  weilerEdgeBox(n);
  linkAfter(e, n);
  return n;
}

// Inserts an edge from V to E's end after E, and the same after E'.
bool segForward(qGeoWeiler* w, qGeoWeilerEdge* e, qGeoWeilerEdge* e2, qGeoVertex* v, int32 l1, int32 l2) {
  // If the second record can't be had, the first is already linked into its loop and the twins no
  // longer match, so a false return means the whole clip has to be given up.
  if (forwardOne(w, e, v, l1) == nullptr || forwardOne(w, e2, v, l2) == nullptr) {
    qERR(QERR_ERROR, "bufEntry failed");
    return false;
  }
  return true;
}

// Only pointers change hands: the twins share the vertex, and no coordinates are copied or
// altered.
void setEnds(qGeoWeilerEdge* e, qGeoWeilerEdge* e2, qGeoVertex* v) { e->end = e2->end = v; }
void setStarts(qGeoWeilerEdge* e, qGeoWeilerEdge* e2, qGeoVertex* v) { e->start = e2->start = v; }

// E's own links are left alone on purpose: the weeding reads b->next after unlinking to find the
// new head of the loop.
void unlink(qGeoWeilerEdge* e) {
  e->prev->next = e->next;
  e->next->prev = e->prev;
}

// ---- Intersection outcomes ----

// Edges named by the outcome rows: A, A-, A+, A', A'-, A'+, B, B-, B+, B', B'-, B'+.
enum Sel : u8 { kA, kAm, kAp, kA2, kA2m, kA2p, kB, kBm, kBp, kB2, kB2m, kB2p, kNone };
struct Field {
  u8 sel;
  u8 atEnd;  // 0 start crossing, 1 end crossing
};
constexpr Field S(Sel s) { return {s, 0}; }
constexpr Field E(Sel s) { return {s, 1}; }

// One row per pair of crossing code and test result. For example {6, 2, 10, {kA, kAm}, 3, ...}
// reads: for code 6 with test result 2, change the crossing's type to 10, write label 3 to A and
// A-, then set the four listed crossing fields.
struct Outcome {
  u8 code;
  u8 test;
  u8 type;  // 0 keeps the raw code
  u8 labelSel[2];
  u8 label;  // label written to labelSel edges (0 = none)
  u8 numFields;
  Field fields[8];
};

// clang-format off
#define F2(a, b) 2, {a, b}
// The count sits next to its list in the macro, so numFields can't drift from the entries. A row
// with a different number of fields must use the matching macro.
#define F4(a, b, c, d) 4, {a, b, c, d}
#define F6(a, b, c, d, e, f) 6, {a, b, c, d, e, f}
#define F8(a, b, c, d, e, f, g, h) 8, {a, b, c, d, e, f, g, h}
// Label 0 makes applyCode skip the label loop. That matters because pick returns null for kNone
// and the loop would follow it.
#define NOLAB {kNone, kNone}, 0
const Outcome kOutcomes[] = {
  {6, 0, 0, NOLAB, F2(S(kA2), S(kA))},
  {6, 1, 10, {kA, kAm}, 3, F4(S(kBp), E(kB), E(kAm), S(kA))},
  {6, 2, 10, {kA, kAm}, 3, F4(S(kBp), E(kB), E(kA2m), S(kA2))},
  {6, 7, 4, NOLAB, F6(S(kB2p), E(kB2), E(kA2m), S(kA2), E(kAm), S(kA))},
  {7, 0, 0, NOLAB, F2(S(kA2), S(kA))},
  {7, 1, 11, NOLAB, F4(S(kB2p), E(kB2), E(kAm), S(kA))},
  {7, 2, 11, NOLAB, F4(S(kB2p), E(kB2), E(kA2m), S(kA2))},
  {7, 7, 5, NOLAB, F6(S(kBp), E(kB), E(kA2m), S(kA2), E(kAm), S(kA))},
  {8, 0, 0, NOLAB, F2(E(kA2), E(kA))},
  {8, 1, 10, {kA, kAp}, 3, F4(S(kBp), E(kB), S(kAp), E(kA))},
  {8, 2, 10, {kA, kAp}, 3, F4(S(kBp), E(kB), S(kA2p), E(kA2))},
  {8, 7, 5, NOLAB, F6(S(kB2p), E(kB2), S(kA2p), E(kA2), S(kAp), E(kA))},
  {9, 0, 0, NOLAB, F2(E(kA2), E(kA))},
  {9, 1, 11, NOLAB, F4(S(kB2p), E(kB2), S(kAp), E(kA))},
  {9, 2, 11, NOLAB, F4(S(kB2p), E(kB2), S(kA2p), E(kA2))},
  {9, 7, 4, NOLAB, F6(S(kBp), E(kB), S(kA2p), E(kA2), S(kAp), E(kA))},
  {12, 0, 0, NOLAB, F2(S(kB2), S(kA))},
  {12, 3, 24, NOLAB, F4(E(kB2m), S(kB2), E(kAm), S(kA))},
  {12, 4, 24, NOLAB, F4(E(kBm), S(kB), E(kAm), S(kA))},
  {12, 8, 5, NOLAB, F8(E(kA2m), S(kA2), E(kAm), S(kA), E(kB2m), S(kB2), E(kBm), S(kB))},
  {12, 9, 4, NOLAB, F8(E(kA2m), S(kA2), E(kAm), S(kA), E(kB2m), S(kB2), E(kBm), S(kB))},
  {13, 0, 0, NOLAB, F2(S(kB2), S(kB))},
  {13, 1, 24, NOLAB, F4(S(kAp), E(kA), E(kBm), S(kB))},
  {13, 2, 24, NOLAB, F4(S(kAp), E(kA), E(kB2m), S(kB2))},
  {13, 7, 5, NOLAB, F6(S(kA2p), E(kA2), E(kB2m), S(kB2), E(kBm), S(kB))},
  {14, 0, 0, NOLAB, F2(S(kB), E(kA))},
  {14, 3, 24, NOLAB, F4(E(kB2m), S(kB2), S(kAp), E(kA))},
  {14, 4, 24, NOLAB, F4(E(kBm), S(kB), S(kAp), E(kA))},
  {14, 8, 5, NOLAB, F8(S(kA2p), E(kA2), S(kAp), E(kA), E(kB2m), S(kB2), E(kBm), S(kB))},
  {14, 9, 4, NOLAB, F8(S(kA2p), E(kA2), S(kAp), E(kA), E(kB2m), S(kB2), E(kBm), S(kB))},
  {15, 0, 0, NOLAB, F2(S(kB), S(kA2))},
  {15, 5, 25, NOLAB, F4(E(kB2m), S(kB2), E(kA2m), S(kA2))},
  {15, 6, 10, {kA, kAm}, 2, F4(E(kBm), S(kB), E(kA2m), S(kA2))},
  {15, 8, 5, NOLAB, F8(E(kA2m), S(kA2), E(kAm), S(kA), E(kB2m), S(kB2), E(kBm), S(kB))},
  {15, 9, 4, NOLAB, F8(E(kA2m), S(kA2), E(kAm), S(kA), E(kB2m), S(kB2), E(kBm), S(kB))},
  {16, 0, 0, NOLAB, F2(S(kB2), S(kB))},
  {16, 1, 25, NOLAB, F4(S(kA2p), E(kA2), E(kBm), S(kB))},
  {16, 2, 25, NOLAB, F4(S(kA2p), E(kA2), E(kB2m), S(kB2))},
  {16, 7, 4, NOLAB, F6(S(kAp), E(kA), E(kB2m), S(kB2), E(kBm), S(kB))},
  {17, 0, 0, NOLAB, F2(S(kB2), E(kA2))},
  {17, 5, 25, NOLAB, F4(S(kA2p), E(kA2), E(kB2m), S(kB2))},
  {17, 6, 25, NOLAB, F4(S(kA2p), E(kA2), E(kB2m), S(kB2))},
  {17, 8, 5, NOLAB, F8(S(kA2p), E(kA2), S(kAp), E(kA), E(kB2m), S(kB2), E(kBm), S(kB))},
  {17, 9, 4, NOLAB, F8(S(kA2p), E(kA2), S(kAp), E(kA), E(kB2m), S(kB2), E(kBm), S(kB))},
  {18, 0, 0, NOLAB, F2(E(kB), S(kA))},
  {18, 3, 24, NOLAB, F4(S(kB2p), E(kB2), E(kAm), S(kA))},
  {18, 4, 24, NOLAB, F4(S(kBp), E(kB), E(kAm), S(kA))},
  {18, 8, 5, NOLAB, F8(E(kA2m), S(kA2), E(kAm), S(kA), S(kB2p), E(kB2), S(kBp), E(kB))},
  {18, 9, 4, NOLAB, F8(E(kA2m), S(kA2), E(kAm), S(kA), S(kB2p), E(kB2), S(kBp), E(kB))},
  {19, 0, 0, NOLAB, F2(E(kB2), E(kB))},
  {19, 1, 24, NOLAB, F4(S(kAp), E(kA), S(kBp), E(kB))},
  {19, 2, 24, NOLAB, F4(S(kAp), E(kA), S(kB2p), E(kB2))},
  {19, 7, 4, NOLAB, F6(S(kA2p), E(kA2), S(kB2p), E(kB2), S(kBp), E(kB))},
  {20, 0, 0, NOLAB, F2(E(kB2), E(kA))},
  {20, 3, 24, NOLAB, F4(S(kB2p), E(kB2), S(kAp), E(kA))},
  {20, 4, 24, NOLAB, F4(S(kBp), E(kB), S(kAp), E(kA))},
  {20, 8, 5, NOLAB, F8(S(kA2p), E(kA2), S(kAp), E(kA), S(kB2p), E(kB2), S(kBp), E(kB))},
  {20, 9, 4, NOLAB, F8(S(kA2p), E(kA2), S(kAp), E(kA), S(kB2p), E(kB2), S(kBp), E(kB))},
  {21, 0, 0, NOLAB, F2(E(kB2), S(kA2))},
  {21, 3, 24, NOLAB, F4(S(kB2p), E(kB2), E(kAm), S(kA))},
  {21, 4, 24, NOLAB, F4(S(kBp), E(kB), E(kAm), S(kA))},
  {21, 8, 5, NOLAB, F8(E(kA2m), S(kA2), E(kAm), S(kA), S(kB2p), E(kB2), S(kBp), E(kB))},
  {21, 9, 4, NOLAB, F8(E(kA2m), S(kA2), E(kAm), S(kA), S(kB2p), E(kB2), S(kBp), E(kB))},
  {22, 0, 0, NOLAB, F2(E(kB2), E(kB))},
  {22, 1, 25, NOLAB, F4(S(kA2p), E(kA2), S(kBp), E(kB))},
  {22, 2, 25, NOLAB, F4(S(kA2p), E(kA2), S(kB2p), E(kB2))},
  {22, 7, 5, NOLAB, F6(S(kAp), E(kA), S(kB2p), E(kB2), S(kBp), E(kB))},
  {23, 0, 0, NOLAB, F2(E(kB), E(kA2))},
  {23, 5, 25, NOLAB, F4(S(kA2p), E(kA2), S(kB2p), E(kB2))},
  {23, 6, 10, {kA, kAp}, 2, F4(S(kA2p), E(kA2), S(kBp), E(kB))},
  {23, 8, 5, NOLAB, F8(S(kA2p), E(kA2), S(kAp), E(kA), S(kB2p), E(kB2), S(kBp), E(kB))},
  {23, 9, 4, NOLAB, F8(S(kA2p), E(kA2), S(kAp), E(kA), S(kB2p), E(kB2), S(kBp), E(kB))},
};
// clang-format on
#undef F2
#undef F4
#undef F6
#undef F8
#undef NOLAB

// Splits made before the test, per code: A, A', B, B' (0 none, 1 kept, 2 plain).
struct Split {
  u8 code;
  u8 a, a2, b, b2;
};
// Codes 4 and 5 cut all four edges. Codes 6 to 9 have an end of A inside B, so B and its twin are
// cut; 13, 16, 19 and 22 have an end of B inside A, so A and its twin are cut. The codes from 12
// to 23 that are missing here join two end points, and there is nothing to cut.
const Split kSplits[] = {
    {4, 1, 1, 1, 1}, {5, 1, 1, 1, 1},  {6, 0, 0, 1, 2},  {7, 0, 0, 2, 1},  {8, 0, 0, 1, 2},
    {9, 0, 0, 2, 1}, {13, 1, 2, 0, 0}, {16, 2, 1, 0, 0}, {19, 1, 2, 0, 0}, {22, 2, 1, 0, 0},
};

// The refining test of a code: touch(e1, e2, f) or corner(e1, e2, f, g).
struct Test {
  u8 code;
  u8 corner;
  u8 e1, e2, f, g;
};
// Where one edge's end lies inside the other edge, the touch test looks at the two edges around
// that end against the edge being touched. Where two ends meet, the corner test takes both
// corners. Codes 4 and 5 have no row, which leaves the result in applyCode at -1.
const Test kTests[] = {
    {6, 0, kAm, kA, kB, kNone},  {7, 0, kAm, kA, kB2, kNone}, {8, 0, kA, kAp, kB, kNone},
    {9, 0, kA, kAp, kB2, kNone}, {12, 1, kBm, kB, kAm, kA},   {13, 0, kBm, kB, kA2, kNone},
    {14, 1, kBm, kB, kA2, kA2p}, {15, 1, kBm, kB, kA2m, kA2}, {16, 0, kBm, kB, kA2, kNone},
    {17, 1, kBm, kB, kA2, kA2p}, {18, 1, kB, kBp, kA2m, kA2}, {19, 0, kB, kBp, kA, kNone},
    {20, 1, kB, kBp, kA2, kA2p}, {21, 1, kB, kBp, kA2m, kA2}, {22, 0, kB, kBp, kA2, kNone},
    {23, 1, kB, kBp, kA2, kA2p},
};

struct Quad {
  qGeoWeilerEdge* a;
  qGeoWeilerEdge* a2;
  qGeoWeilerEdge* b;
  qGeoWeilerEdge* b2;
};

// The neighbours are read from the links at the moment of the call. After a split, A+ is the new
// piece beyond the crossing, so the splits have to be done before the tests and the field writes,
// as applyCode does.
qGeoWeilerEdge* pick(const Quad& q, u8 sel) {
  switch (sel) {
    case kA:
      return q.a;
    case kAm:
      return q.a->prev;
    case kAp:
      return q.a->next;
    case kA2:
      return q.a2;
    case kA2m:
      return q.a2->prev;
    case kA2p:
      return q.a2->next;
    case kB:
      return q.b;
    case kBm:
      return q.b->prev;
    case kBp:
      return q.b->next;
    case kB2:
      return q.b2;
    case kB2m:
      return q.b2->prev;
    case kB2p:
      return q.b2->next;
    default:
      return nullptr;
  }
}

void setField(const Quad& q, Field f, qGeoWeilerXing* x) {
  qGeoWeilerEdge* e = pick(q, f.sel);
  if (f.atEnd) {
    e->endXing = x;
  } else {
    e->startXing = x;
  }
}

// Makes the crossing record of a code (codes 4 to 23); *made is null when none is made.
bool _intersect2d(qGeoWeiler* w, int32* code, const qGeoVertex* p0, const qGeoVertex* p1,
                  const qGeoVertex* q0, const qGeoVertex* q1, qGeoWeilerXing** made) {
  *made = nullptr;
  // T is the position along P, from 0 at p0 to 1 at p1. For P from (0,0) to (4,0) and Q from
  // (1,-1) to (1,1), den is (-2)*4 - 0 = -8 and t is (1*(-2) - 0) / -8 = 0.25, which puts the
  // crossing at x = 1.
  float t = 0.0f;
  if (*code == 4 || *code == 5) {
    const float den = (q0->y - q1->y) * (p1->x - p0->x) - (q0->x - q1->x) * (p1->y - p0->y);
    // Parallel lines have no single crossing point. Leaving before bufEntry is called means no
    // empty record is added to the crossings.
    if (den == 0.0f) {
      *code = 0;
      return true;
    }
    t = ((q0->x - p0->x) * (q0->y - q1->y) - (q0->x - q1->x) * (q0->y - p0->y)) / den;
  }
  qGeoWeilerXing* x = static_cast<qGeoWeilerXing*>(bufEntry(&w->xings, 1));
  if (x == nullptr) {
    std::fprintf(stderr, "%s %d: _intersect2d call to buf_entry failed\n", kFile, __LINE__);
    return false;
  }
  x->type = *code;
  if (*code == 4 || *code == 5) {
    const float px = p0->x + t * (p1->x - p0->x);
    const float py = p0->y + t * (p1->y - p0->y);
    float pz;
    // The height is interpolated along Q, the subject's edge, and not along the region's. Either
    // axis gives the same fraction, so y serves when Q is vertical; q0 and q1 differ in y there,
    // since den would otherwise have been zero.
    if (q0->x != q1->x) {
      pz = q0->z + (q1->z - q0->z) * (q0->x - px) / (q0->x - q1->x);
    } else {
      pz = q0->z + (q1->z - q0->z) * (q0->y - py) / (q0->y - q1->y);
    }
    x->point = {px, py, pz};
  } else if (*code == 6 || *code == 7) {
    x->point = *p0;
  } else if (*code == 8 || *code == 9) {
    x->point = *p1;
  } else if (*code >= 12 && *code <= 17) {
    x->point = *q0;
  } else {
    x->point = *q1;
  }
  *made = x;
  return true;
}

// Colinear segments meeting at an end of A.
bool colinearCrossing(qGeoWeiler* w, qGeoWeilerEdge* a, qGeoWeilerEdge* a2, qGeoWeilerEdge* b,
                      qGeoWeilerEdge* b2) {
  // Only 5, 6, 9 and 10 have exactly one end of each segment within the other. Containment and
  // disjoint segments make no crossing here. With A running 0 to 4 and B running 4 to 8, A's end
  // and B's start are within, giving 4 + 2 = 6, which becomes type 17.
  const int32 c = overlapCode(a->start, a->end, b->start, b->end);
  if (c != 5 && c != 6 && c != 9 && c != 10) return true;
  qGeoWeilerXing* x = static_cast<qGeoWeilerXing*>(bufEntry(&w->xings, 1));
  if (x == nullptr) {
    std::fprintf(stderr, "%s %d: weiler_intersect call to bufEntry failed.\n", kFile, __LINE__);
    qERR(QERR_ERROR, "weilerIntersect Error: %s", "colinear crossing");
    return false;
  }
  // Codes 5 and 6 carry bit 4, A's end within B; codes 9 and 10 carry bit 8, A's start within B.
  // That end is the meeting point.
  x->point = (c == 5 || c == 6) ? *a->end : *a->start;
  switch (c) {
    case 5:
      // The weeding can shorten an edge without adding a piece, so the next edge need not begin
      // where B ends. With such a gap, or when B is alone in its loop, the crossing is put on B
      // and A's twin; otherwise it goes on B's twin and A.
      if (b->next == b || apart(b->next->start, b->end)) {
        x->type = 23;
        b->endXing = x;
        a2->endXing = x;
      } else {
        x->type = 20;
        b2->endXing = x;
        a->endXing = x;
      }
      break;
    case 6:
      x->type = 17;
      b2->startXing = x;
      a2->endXing = x;
      break;
    case 9:
      x->type = 21;
      b2->endXing = x;
      a2->startXing = x;
      break;
    default:  // 10
      if (b->prev == b || apart(b->prev->end, b->start)) {
        x->type = 15;
        b->startXing = x;
        a2->startXing = x;
      } else {
        x->type = 12;
        b2->startXing = x;
        a->startXing = x;
      }
      break;
  }
  return true;
}

// Applies one crossing code to the pair; *cont becomes the B edge (and *cont2 its twin) from
// which the walk over B goes on. False on failure.
bool applyCode(qGeoWeiler* w, int32 code, Quad q, qGeoWeilerEdge** cont, qGeoWeilerEdge** cont2) {
  *cont = q.b;
  *cont2 = q.b2;
  // Collinear pairs set their fields directly and cut nothing, so the walk simply goes on from B.
  if (code == 3) return colinearCrossing(w, q.a, q.a2, q.b, q.b2);
  if (code < 4) return true;
  qGeoWeilerXing* x;
  if (!_intersect2d(w, &code, q.a->start, q.a->end, q.b->start, q.b->end, &x)) return false;
  // Code 4 or 5 turned out to be parallel and no record was made; the edges are still untouched at
  // this point.
  if (x == nullptr) return true;

  // Each code has at most one row, and all cuts go to the same crossing X, so the loops of a pair
  // are cut at one shared vertex.
  for (const Split& s : kSplits) {
    if (s.code != code) continue;
    qGeoWeilerEdge* nb = nullptr;
    qGeoWeilerEdge* nb2 = nullptr;
    bool ok = true;
    if (s.a) ok = ok && _divide_edge(w, x, q.a, s.a == 1) != nullptr;
    if (s.a2) ok = ok && _divide_edge(w, x, q.a2, s.a2 == 1) != nullptr;
    if (s.b && ok) ok = (nb = _divide_edge(w, x, q.b, s.b == 1)) != nullptr;
    if (s.b2 && ok) ok = (nb2 = _divide_edge(w, x, q.b2, s.b2 == 1)) != nullptr;
    if (!ok) {
      std::fprintf(stderr, "%s %d: _weiler_intersect call to _divide_edge failed.\n", kFile, __LINE__);
      return false;
    }
    // Rows that cut B also cut its twin, so both pieces are there when one is. Handing them on
    // keeps the two subject loops in step, and the walk continues after the piece beyond the
    // crossing instead of testing that piece against the same A edge.
    if (nb != nullptr) {
      *cont = nb;
      *cont2 = nb2;
    }
    break;
  }

  int32 result = -1;
  // The tests run on the edges as they stand after the cuts, so the neighbours they are given may
  // be pieces made just above.
  for (const Test& t : kTests) {
    if (t.code != code) continue;
    if (t.corner) {
      result = weilerCornerTest(pick(q, t.e1), pick(q, t.e2), pick(q, t.f), pick(q, t.g));
    } else {
      result = weilerVertexTouch(pick(q, t.e1), pick(q, t.e2), pick(q, t.f));
    }
    break;
  }
  if (result < 0) return true;  // codes 4 and 5: the splits set every field
  // If no row matches the result, X keeps its raw code and this step names it on no edge. A
  // crossing that stays unnamed is later passed over by contourMerge.
  for (const Outcome& o : kOutcomes) {
    if (o.code != code || o.test != result) continue;
    if (o.label != 0) {
      for (u8 sel : o.labelSel) {
        qGeoWeilerEdge* e = pick(q, sel);
        // The label is saved only at the first touch. A second touch on the same edge would
        // otherwise save the first touch's label, and a later split would restore the wrong one.
        if (!e->touchLabelled) {
          e->labelBeforeTouch = e->label;
          e->touchLabelled = 1;
        }
        e->label = o.label;
      }
    }
    for (int32 k = 0; k < o.numFields; ++k) setField(q, o.fields[k], x);
    if (o.type != 0) x->type = o.type;
    break;
  }
  return true;
}

void refreshBox(qGeoWeilerEdge* e) {
  if (e->boxStale) weilerEdgeBox(e);
}

bool sharesXing(const qGeoWeilerEdge* a, const qGeoWeilerEdge* a2, const qGeoWeilerEdge* b,
                const qGeoWeilerEdge* b2) {
  // Pairs that already share a crossing meet at that point by construction. Without this check
  // weiler_intersect would find the same point again as a touch or corner and add a second
  // crossing there.
  const qGeoWeilerXing* xa[4] = {a->startXing, a->endXing, a2->startXing, a2->endXing};
  const qGeoWeilerXing* xb[4] = {b->startXing, b->endXing, b2->startXing, b2->endXing};
  for (const qGeoWeilerXing* p : xb) {
    // Unset fields must not count as shared, or any two edges with a free end would match on null.
    if (p == nullptr) continue;
    for (const qGeoWeilerXing* r : xa) {
      if (p == r) return true;
    }
  }
  return false;
}

// Records each loop edge in the slots of the crossings at its ends.
bool fillSlots(qGeoWeiler* w, qGeoWeilerEdge* first, int32 outSlot, int32 inSlot) {
  // The step count guards against a loop whose links never lead back to the first edge; the walk
  // then fails instead of running forever.
  const u32 limit = weilerWalkLimit(w);
  qGeoWeilerEdge* e = first;
  u32 steps = 0;
  do {
    if (++steps > limit) return false;
    // An edge that starts at a crossing leaves it and fills the out slot; one that ends there
    // fills the in slot. If two edges of a loop claim the same slot, the one met later in the walk
    // stays.
    if (e->startXing != nullptr) e->startXing->slot[outSlot] = e;
    if (e->endXing != nullptr) e->endXing->slot[inSlot] = e;
    e = e->next;
  } while (e != first);
  return true;
}

// ---- Validation and relinking ----

constexpr u32 bit(int32 s) { return 1u << s; }
// One bit for each slot, so that the slots a type needs can be held and tested as a single mask.
constexpr u32 kAI = bit(XS_A_IN), kAOI = bit(XS_A_OUTER_IN), kAO = bit(XS_A_OUT), kAOO = bit(XS_A_OUTER_OUT);
constexpr u32 kBI = bit(XS_B_IN), kBOI = bit(XS_B_OUTER_IN), kBO = bit(XS_B_OUT), kBOO = bit(XS_B_OUTER_OUT);

u32 neededSlots(const qGeoWeilerXing* x) {
  const bool aOuterIn = x->slot[XS_A_OUTER_IN] != nullptr;
  const bool bOuterIn = x->slot[XS_B_OUTER_IN] != nullptr;
  switch (x->type) {
    case 4:
    case 5:
      return 0xFF;
    case 6:
      return kAOO | kBI | kBO;
    case 7:
      return kAO | kAOO | kBOI | kBOO;
    case 8:
      return kAI | kAOI | kBI | kBO;
    case 9:
      return kAI | kAOI | kBOI | kBOO;
    case 10:
      // Types 10 and 11 exist in two shapes. Code 6 with touch result 1 names the region's inner
      // edges and with result 2 its outer ones, yet both become type 10, so the filled slot is
      // what tells them apart. Types 24 and 25 do the same with the subject's loops.
      return aOuterIn ? (kAOO | kBI | kBO) : (kAI | kAO | kBI | kBO);
    case 11:
      return aOuterIn ? (kAOO | kBOI | kBOO) : (kAI | kAO | kBOI | kBOO);
    case 12:
      return kAO | kBOO;
    case 13:
      return kAI | kAO | kBO | kBOO;
    case 14:
      return kAI | kBO;
    case 15:
      return kAOO | kBO;
    case 16:
      return kAOI | kAOO | kBO | kBOO;
    case 17:
      return kAOI | kBOO;
    case 18:
      return kAO | kBI;
    case 19:
      return kAI | kAO | kBI | kBOI;
    case 20:
      return kAI | kBOI;
    case 21:
      return kAOO | kBOI;
    case 22:
      return kAOI | kAOO | kBI | kBOI;
    case 23:
      return kAOI | kBI;
    case 24:
      // The outer shape asks only for the region's slots here. The subject's slots used by its
      // links are checked separately in contourMerge before anything is relinked.
      return bOuterIn ? (kAI | kAO) : (kAI | kAO | kBI | kBO);
    case 25:
      return bOuterIn ? (kAOI | kAOO) : (kAOI | kAOO | kBI | kBO);
    default:
      // This bit lies above the eight slot bits, so it can't be mistaken for a real requirement;
      // validateXing tests for it first.
      return 0x100;  // no such type: never valid
  }
}

bool validateXing(const qGeoWeilerXing* x) {
  const u32 need = neededSlots(x);
  if (need & 0x100) return false;
  for (int32 s = 0; s < XS_COUNT; ++s) {
    if ((need & bit(s)) && x->slot[s] == nullptr) return false;
  }
  return true;
}

// One link: slot `from` gets its next (or prev) link set to slot `to`.
struct Link {
  u8 from;
  u8 prev;
  u8 to;
};
// Marks an unused second contour entry. Zero wouldn't do, because slot numbers are used directly
// as array indexes and bit positions.
constexpr u8 kNoSlot = 0xFF;
struct Relink {
  u8 type;
  u8 variant;  // 0 any, 1 with the outer-in slot (aOuterIn for 10/11, bOuterIn for 24/25), 2 without
  u8 numLinks;
  Link links[8];
  u8 contours[2];
};

// Each entry sets one link in one direction, so joining two edges takes two entries. N(A_IN,
// B_OUTER_IN) with N(B_OUTER_IN, A_IN) joins two edges that both end at the crossing. After the
// merge, following next can therefore lead to an edge that is run backwards, and next and prev
// need not be inverse.
#define N(a, b) \
  { XS_##a, 0, XS_##b }
#define P(a, b) \
  { XS_##a, 1, XS_##b }
#define C2(a, b) \
  { XS_##a, XS_##b }
#define C1(a) \
  { XS_##a, kNoSlot }
// clang-format off
const Relink kRelinks[] = {
  {4, 0, 8, {N(A_IN, B_OUTER_IN), N(A_OUTER_IN, B_OUTER_OUT), P(A_OUT, B_IN), P(A_OUTER_OUT, B_OUT),
             N(B_IN, A_OUT), N(B_OUTER_IN, A_IN), P(B_OUT, A_OUTER_OUT), P(B_OUTER_OUT, A_OUTER_IN)}, C2(B_IN, B_OUT)},
  {5, 0, 8, {N(A_IN, B_OUT), N(A_OUTER_IN, B_IN), P(A_OUT, B_OUTER_OUT), P(A_OUTER_OUT, B_OUTER_IN),
             N(B_IN, A_OUTER_IN), N(B_OUTER_IN, A_OUTER_OUT), P(B_OUT, A_IN), P(B_OUTER_OUT, A_OUT)}, C2(B_IN, B_OUT)},
  {6, 0, 4, {P(A_OUT, B_IN), P(A_OUTER_OUT, B_OUT), N(B_IN, A_OUT), P(B_OUT, A_OUTER_OUT)}, C2(B_IN, B_OUT)},
  {7, 0, 4, {P(A_OUT, B_OUTER_OUT), P(A_OUTER_OUT, B_OUTER_IN), N(B_OUTER_IN, A_OUTER_OUT), P(B_OUTER_OUT, A_OUT)},
   C2(B_OUTER_IN, B_OUT)},
  {8, 0, 4, {N(A_IN, B_OUT), N(A_OUTER_IN, B_IN), N(B_IN, A_OUTER_IN), P(B_OUT, A_IN)}, C2(B_IN, B_OUT)},
  {9, 0, 4, {N(A_IN, B_OUTER_IN), N(A_OUTER_IN, B_OUTER_OUT), N(B_OUTER_IN, A_IN), P(B_OUTER_OUT, A_OUTER_IN)},
   C2(A_IN, B_OUTER_OUT)},
  {10, 1, 4, {N(A_OUTER_IN, B_IN), P(A_OUTER_OUT, B_OUT), N(B_IN, A_OUTER_IN), P(B_OUT, A_OUTER_OUT)},
   C2(A_OUTER_IN, A_OUTER_OUT)},
  {10, 2, 4, {N(A_IN, B_OUT), P(A_OUT, B_IN), N(B_IN, A_OUT), P(B_OUT, A_IN)}, C2(A_IN, A_OUT)},
  {11, 1, 4, {N(A_OUTER_IN, B_OUTER_OUT), P(B_OUTER_OUT, A_OUTER_IN), P(A_OUTER_OUT, B_OUTER_IN),
              N(B_OUTER_IN, A_OUTER_OUT)}, C2(A_OUTER_IN, A_OUTER_OUT)},
  {11, 2, 4, {N(A_IN, B_OUTER_OUT), P(B_OUTER_OUT, A_IN), P(A_OUT, B_OUTER_IN), N(B_OUTER_IN, A_OUT)},
   C2(A_IN, A_OUT)},
  {12, 0, 2, {P(A_OUT, B_OUTER_OUT), P(B_OUTER_OUT, A_OUT)}, C1(A_OUT)},
  {13, 0, 4, {N(A_IN, B_OUT), P(A_OUT, B_OUTER_OUT), P(B_OUT, A_IN), P(B_OUTER_OUT, A_OUT)}, C2(A_IN, A_OUT)},
  {14, 0, 2, {N(A_IN, B_OUT), P(B_OUT, A_IN)}, C1(A_IN)},
  {15, 0, 2, {P(A_OUTER_OUT, B_OUT), P(B_OUT, A_OUTER_OUT)}, C1(B_OUT)},
  {16, 0, 4, {N(A_OUTER_IN, B_OUTER_OUT), P(A_OUTER_OUT, B_OUT), P(B_OUT, A_OUTER_OUT), P(B_OUTER_OUT, A_OUTER_IN)},
   C2(A_OUTER_IN, B_OUT)},
  {17, 0, 2, {N(A_OUTER_IN, B_OUTER_OUT), P(B_OUTER_OUT, A_OUTER_IN)}, C1(A_OUTER_IN)},
  {18, 0, 2, {P(A_OUT, B_IN), N(B_IN, A_OUT)}, C1(A_OUT)},
  {19, 0, 4, {N(A_IN, B_OUTER_IN), P(A_OUT, B_IN), N(B_IN, A_OUT), N(B_OUTER_IN, A_IN)}, C2(A_IN, A_OUT)},
  {20, 0, 2, {N(A_IN, B_OUTER_IN), N(B_OUTER_IN, A_IN)}, C1(A_IN)},
  {21, 0, 2, {P(A_OUTER_OUT, B_OUTER_IN), N(B_OUTER_IN, A_OUTER_OUT)}, C1(A_OUTER_OUT)},
  {22, 0, 4, {N(A_OUTER_IN, B_IN), P(A_OUTER_OUT, B_OUTER_IN), N(B_IN, A_OUTER_IN), N(B_OUTER_IN, A_OUTER_OUT)},
   C2(B_IN, B_OUTER_OUT)},
  {23, 0, 2, {N(A_OUTER_IN, B_IN), N(B_IN, A_OUTER_IN)}, C1(B_IN)},
  {24, 1, 4, {N(A_IN, B_OUTER_IN), P(A_OUT, B_OUTER_OUT), N(B_OUTER_IN, A_IN), P(B_OUTER_OUT, A_OUT)},
   C2(B_OUTER_IN, B_OUTER_OUT)},
  {24, 2, 4, {N(A_IN, B_OUT), P(A_OUT, B_IN), N(B_IN, A_OUT), P(B_OUT, A_IN)}, C2(B_IN, B_OUT)},
  {25, 1, 4, {N(B_OUTER_IN, A_OUTER_OUT), P(A_OUTER_OUT, B_OUTER_IN), P(B_OUTER_OUT, A_OUTER_IN),
              N(A_OUTER_IN, B_OUTER_OUT)}, C2(B_OUTER_IN, B_OUTER_OUT)},
  {25, 2, 4, {N(B_IN, A_OUTER_OUT), P(A_OUTER_OUT, B_IN), P(B_OUT, A_OUTER_IN), N(A_OUTER_IN, B_OUT)},
   C2(B_IN, B_OUT)},
};
// clang-format on
#undef N
#undef P
#undef C2
#undef C1

// A crossing that no edge names any more: a later crossing at the same point took over every
// field it had set (a colinear touch followed by the corner rule there, for one). It joins
// nothing, so it is passed over rather than failing the clip.
bool isOrphan(const qGeoWeilerXing* x) {
  for (const qGeoWeilerEdge* e : x->slot) {
    if (e != nullptr) return false;
  }
  return true;
}

// The slot that picks the variant is the same one neededSlots looks at, so validation and
// relinking agree on the shape. Null means the type has no row, and contourMerge treats that as a
// failure.
const Relink* relinkOf(const qGeoWeilerXing* x) {
  const int32 t = x->type;
  int32 variant = 0;
  if (t == 10 || t == 11) variant = x->slot[XS_A_OUTER_IN] != nullptr ? 1 : 2;
  if (t == 24 || t == 25) variant = x->slot[XS_B_OUTER_IN] != nullptr ? 1 : 2;
  for (const Relink& r : kRelinks) {
    if (r.type == t && r.variant == variant) return &r;
  }
  return nullptr;
}

}  // namespace

// A cross product: zero on the line, and opposite signs on its two sides. For the segment (0,0) to
// (4,0) and Q = (1,1) it gives 1*0 - 1*4 = -4, so with y pointing up the left side is negative.
// The size grows with the segment's length and is not a plain distance.
float weilerSide(const qGeoVertex* s0, const qGeoVertex* s1, const qGeoVertex* q) {
  return (q->x - s0->x) * (s1->y - s0->y) - (q->y - s0->y) * (s1->x - s0->x);
}

int32 weilerSideClass(const qGeoWeiler* w, const qGeoVertex* p0, const qGeoVertex* p1, const qGeoVertex* q0,
                      const qGeoVertex* q1) {
  float hS = weilerSide(q0, q1, p0);
  float oS = weilerSide(q0, q1, p1);
  float tS = weilerSide(p0, p1, q0);
  float uS = weilerSide(p0, p1, q1);
  // Both ends of one segment lying strictly on the same side of the other rules out any contact,
  // so most of the table's work is skipped here. A zero passes on, because it may be a touch.
  if ((hS < 0.0f && oS < 0.0f) || (hS > 0.0f && oS > 0.0f)) return 0;
  if ((tS < 0.0f && uS < 0.0f) || (tS > 0.0f && uS > 0.0f)) return 0;
  // Two zeros normally mean that one end of each segment coincides. The signs then tell only how
  // the lines lie, so the region polygon is asked about a point on Q close to the shared end.
  const int32 zeros = (hS == 0.0f) + (oS == 0.0f) + (tS == 0.0f) + (uS == 0.0f);
  if (zeros == 2) {
    // A touch: probe just inside Q's far (or near) end to see which side it leaves on.
    if (tS != 0.0f) {
      const qGeoVertex probe = {q0->x + 0.99999f * (q1->x - q0->x), q0->y + 0.99999f * (q1->y - q0->y), 0.0f};
      const int32 in = weilerPointInPolygon(&probe, w->region, w->regionCount);
      if ((tS > 0.0f && in == 1) || (tS < 0.0f && in == -1)) {
        // Negating the signs moves to the mirrored code, while zeros stay in class 1 because -0.0
        // equals 0.0. For instance signs (-, 0) with (0, -) give code 14; negated they are (+, 0)
        // with (0, +), which is row 7, column 5, code 17.
        hS = -hS;
        tS = -tS;
        oS = -oS;
      }
    } else {
      const qGeoVertex probe = {q0->x + 0.00001f * (q1->x - q0->x), q0->y + 0.00001f * (q1->y - q0->y), 0.0f};
      const int32 in = weilerPointInPolygon(&probe, w->region, w->regionCount);
      if ((uS > 0.0f && in == 1) || (uS < 0.0f && in == -1)) {
        hS = -hS;
        uS = -uS;
        oS = -oS;
      }
    }
  }
  // The classes are read as base 3 digits. P from (0,0) to (4,0) with Q from (1,-1) to (1,1) gives
  // sides -2 and 6, then 4 and -4. That is row 0*3 + 2 = 2 and column 2*3 + 0 = 6, so code 5.
  return kSignCode[signClass(hS) * 3 + signClass(oS)][signClass(tS) * 3 + signClass(uS)];
}

int32 weilerVertexTouch(const qGeoWeilerEdge* e1, const qGeoWeilerEdge* e2, const qGeoWeilerEdge* f) {
  // The edges must share the vertex object itself, not just its coordinates. A gap left by the
  // weeding makes this return 0, which selects the outcome rows that set only two fields.
  if (e1 == nullptr || e2 == nullptr || f == nullptr || e1->end != e2->start) return 0;
  const qGeoVertex* p = e1->start;
  const qGeoVertex* v = e1->end;
  const qGeoVertex* n = e2->end;
  const float sp = edgeSide(f, p);
  const float sn = edgeSide(f, n);
  // Both neighbours on one side of F, or on its line, means the path touches and turns back;
  // strictly opposite sides mean it goes through, which is 7. Turning back is split by the
  // direction of the turn: (0,0), (4,0), (4,4) gives 0 - 16 = -16, so 2. A straight path gives 2
  // as well.
  if ((sp >= 0.0f && sn >= 0.0f) || (sp <= 0.0f && sn <= 0.0f)) {
    return ((n->x - p->x) * (v->y - p->y) - (v->x - p->x) * (n->y - p->y) > 0.0f) ? 1 : 2;
  }
  return 7;
}

int32 weilerCornerTest(const qGeoWeilerEdge* b1, const qGeoWeilerEdge* b2, const qGeoWeilerEdge* a1,
                       const qGeoWeilerEdge* a2) {
  if (b1 == nullptr || b2 == nullptr || a1 == nullptr || a2 == nullptr) return 0;
  // Each pair has to be consecutive in its own loop, but the two corners need not share a vertex
  // object. The sides below are measured at A's corner V, so B's corner is taken to be at the same
  // place.
  if (b1->end != b2->start || a1->end != a2->start) return 0;
  const qGeoVertex& V = *a1->end;
  const qGeoVertex& a0 = *a1->start;
  const qGeoVertex& ae = *a2->end;
  const qGeoVertex& b0 = *b1->start;
  const qGeoVertex& be = *b2->end;
  auto s1 = [&](const qGeoVertex& q) { return (q.x - a0.x) * (V.y - a0.y) - (q.y - a0.y) * (V.x - a0.x); };
  auto s2 = [&](const qGeoVertex& q) { return (ae.y - V.y) * (q.x - V.x) - (ae.x - V.x) * (q.y - V.y); };
  // This is the opposite sign of weilerSide for the same three points: positive when the path a0,
  // V, ae turns left with y pointing up.
  const float turn = (V.x - a0.x) * (ae.y - a0.y) - (V.y - a0.y) * (ae.x - a0.x);
  const float s1b0 = s1(b0), s2b0 = s2(b0), s1b2 = s1(be), s2b2 = s2(be);
  // O and wv ask the same question of B's start and B's end: is the point in the sector on the
  // negative side of A's corner? When turn is zero or more the point must be negative to both of
  // A's lines; when turn is below zero, negative to either is enough. The answer is 1 inside and
  // -1 outside.
  const int32 o =
      ((s1b0 >= 0.0f && s2b0 < 0.0f && turn < 0.0f) || (s1b0 < 0.0f && (s2b0 < 0.0f || turn < 0.0f))) ? 1
                                                                                                      : -1;
  const int32 wv =
      ((s1b2 >= 0.0f && (s2b2 >= 0.0f || turn >= 0.0f)) || (s2b2 >= 0.0f && turn >= 0.0f)) ? -1 : 1;
  // Different sectors mean B really passes through A's corner. With A as (0,0), (4,0), (4,4), turn
  // is 16. B coming from (2,2) has sides -8 and -8, so o = 1; leaving to (6,-2) has a first side
  // of 8, so wv = -1, and the result is 9.
  if (o == 1 && wv == -1) return 9;
  if (o == -1 && wv == 1) return 8;
  // From here B stays in one sector. T1, c1, c2 and c3 place A's two outer points against B's two
  // lines: if all four are negative, A's corner lies on the negative side of both and the result
  // is 4 or 6, otherwise 3 or 5.
  const float t1 = (a0.x - b0.x) * (V.y - b0.y) - (a0.y - b0.y) * (V.x - b0.x);
  if (t1 >= 0.0f) return o == 1 ? 3 : 5;
  const float c1 = (a0.x - V.x) * (be.y - V.y) - (a0.y - V.y) * (be.x - V.x);
  const float c2 = (V.y - b0.y) * (ae.x - b0.x) - (V.x - b0.x) * (ae.y - b0.y);
  const float c3 = (be.y - V.y) * (ae.x - V.x) - (be.x - V.x) * (ae.y - V.y);
  if (c1 < 0.0f && c2 < 0.0f && c3 < 0.0f) return o == 1 ? 4 : 6;
  return o == 1 ? 3 : 5;
}

void weilerFillSideTables(qGeoWeiler* w) {
  const int32 nA = w->regionCount;
  const int32 nB = w->subjectCount;
  const qGeoVertex* a = w->region;
  const qGeoVertex* b = w->subject;
  for (int32 j = 0; j < nB; ++j) {
    float* row = &w->sideAB[j * (nA + 1)];
    const qGeoVertex* s0 = &b[j];
    const qGeoVertex* s1 = &b[(j + 1) % nB];
    for (int32 i = 0; i < nA; ++i) row[i] = weilerSide(s0, s1, &a[i]);
    // The first value is repeated in an extra last column, so that the weeding can read entry i +
    // 1 for the last edge without wrapping. This is why rows are nA + 1 and nB + 1 wide.
    row[nA] = row[0];
  }
  for (int32 i = 0; i < nA; ++i) {
    float* row = &w->sideBA[i * (nB + 1)];
    const qGeoVertex* s0 = &a[i];
    const qGeoVertex* s1 = &a[(i + 1) % nA];
    for (int32 j = 0; j < nB; ++j) row[j] = weilerSide(s0, s1, &b[j]);
    row[nB] = row[0];
  }
}

int32 _weed_out_coincident(qGeoWeiler* w) {
  const int32 nA = w->regionCount;
  const int32 nB = w->subjectCount;
  constexpr float kEps = 0.00001f;
  // The side tables describe the outlines as they were at the start, while the edges are shortened
  // as the pass goes on. A pair can therefore pass the table test and still no longer overlap;
  // overlapCode works on the current ends and decides.
  for (int32 i = 0; i < nA; ++i) {
    qGeoWeilerEdge* a = &w->aInner[i];
    qGeoWeilerEdge* a2 = &w->aOuter[i];
    for (int32 j = 0; j < nB; ++j) {
      const float* rowB = &w->sideAB[j * (nA + 1)];
      const float* rowA = &w->sideBA[i * (nB + 1)];
      // All four ends must lie on the other edge's line. The limit applies to raw side values,
      // which grow with edge length, so long edges have to match more closely than short ones.
      if (!(std::fabs(rowB[i]) < kEps && std::fabs(rowB[i + 1]) < kEps && std::fabs(rowA[j]) < kEps &&
            std::fabs(rowA[j + 1]) < kEps)) {
        continue;
      }
      qGeoWeilerEdge* b = &w->bInner[j];
      qGeoWeilerEdge* b2 = &w->bOuter[j];
      qGeoVertex* d = a->start;
      qGeoVertex* e = a->end;
      qGeoVertex* f = b->start;
      qGeoVertex* h = b->end;
      const int32 code = overlapCode(d, e, f, h);
      const float ax = e->x - d->x, ay = e->y - d->y, bx = h->x - f->x, by = h->y - f->y;
      // An axis with no extent agrees with either direction, so horizontal and vertical edges are
      // judged by the other axis alone. When the edges run opposite ways, the inner label is
      // combined with the outer twin's label.
      const bool same = ((ax >= 0.0f && bx >= 0.0f) || (ax <= 0.0f && bx <= 0.0f)) &&
                        ((ay >= 0.0f && by >= 0.0f) || (ay <= 0.0f && by <= 0.0f));
      bool ok = true;
      switch (code) {
        case 3:  // B_COMPLETELY_INSIDE_A
          // A is opened around B. With A from 0 to 10 and B from 3 to 6, the new edge runs 6 to 10
          // and A is cut to 0 to 3, while B alone stands for the stretch between and takes over
          // A's label. If B runs from 6 to 3, its start and end swap roles.
          ok = segForward(w, a, a2, same ? h : f, 0, 0);
          if (!ok) {
            qERR(QERR_ERROR, "WeedOut Error: %s", "B_COMPLETELY_INSIDE_A");
            return 0;
          }
          setEnds(a, a2, same ? f : h);
          b->label |= same ? a->label : a2->label;
          b2->label |= same ? a2->label : a->label;
          break;
        case 5:
          // The edges run against each other and overlap at their ends. A from 0 to 6 and B from
          // 10 to 4 become A 0 to 4, a new region edge 4 to 6 carrying both labels, and B 10 to 6.
          // If E and H are one point, there is no shared stretch to remove.
          if (apart(e, h)) {
            ok = segForward(w, a, a2, h, b2->label, b->label);
            setEnds(a, a2, h);
            setEnds(b, b2, e);
          }
          break;
        case 6:
          // Same direction, with A leading into B: A from 0 to 6 and B from 4 to 10 become A 0 to
          // 4, B 4 to 6 with A's label added, and a new subject edge 6 to 10.
          if (apart(e, f)) {
            ok = segForward(w, b, b2, e, 0, 0);
            setEnds(b, b2, e);
            setEnds(a, a2, f);
            b->label |= a->label;
            b2->label |= a2->label;
          }
          break;
        case 7:
          // A and B end at the same place with B inside A, so A just stops where B begins and no
          // new edge is needed.
          setEnds(a, a2, same ? f : h);
          b->label |= same ? a->label : a2->label;
          b2->label |= same ? a2->label : a->label;
          break;
        case 9:
          // B leads into A here, and the shared stretch stays with A: A from 4 to 10 and B from 0
          // to 6 become B 0 to 4, A 4 to 6 and a new region edge 6 to 10.
          if (apart(d, h)) {
            ok = segForward(w, a, a2, h, 0, 0);
            setEnds(a, a2, h);
            setEnds(b, b2, d);
            a->label |= b->label;
            a2->label |= b2->label;
          }
          break;
        case 10:
          // Both start inside the other and run apart: A from 4 to 10 and B from 6 to 0 become A 4
          // to 6, a new region edge 6 to 10 and B 4 to 0. Since the directions are opposed, A
          // takes the label of B's twin.
          if (apart(d, f)) {
            ok = segForward(w, a, a2, f, 0, 0);
            setEnds(a, a2, f);
            setStarts(b, b2, d);
            a->label |= b2->label;
            a2->label |= b->label;
          }
          break;
        case 11:
          setStarts(a, a2, same ? h : f);
          b->label |= same ? a->label : a2->label;
          b2->label |= same ? a2->label : a->label;
          break;
        case 12:
          // The mirror of case 3: A lies inside B, so B is opened around it and A carries the
          // shared stretch with the labels of both.
          if (!segForward(w, b, b2, same ? e : d, 0, 0)) {
            qERR(QERR_ERROR, "WeedOut Error: %s", "Forward Segment Failed");
            return 0;
          }
          setEnds(b, b2, same ? d : e);
          a->label |= same ? b->label : b2->label;
          a2->label |= same ? b2->label : b->label;
          break;
        case 13:
          setEnds(b, b2, same ? d : e);
          a->label |= same ? b->label : b2->label;
          a2->label |= same ? b2->label : b->label;
          break;
        case 14:
          setStarts(b, b2, same ? e : d);
          a->label |= same ? b->label : b2->label;
          a2->label |= same ? b2->label : b->label;
          break;
        case 15: {
          const int32 lb = b->label, lb2 = b2->label;
          a->label |= same ? lb : lb2;
          a2->label |= same ? lb2 : lb;
          // The edges cover the same stretch, so A keeps it with both labels and B leaves its
          // loops.
          unlink(b);
          unlink(b2);
          // The head must move with the removal. weiler_intersect walks from bFirst until it comes
          // back to it, and an unlinked edge would never be reached again. The contour records
          // move along too, so that they name an edge still in the loop.
          if (b == w->bFirst) {
            qGeoWeilerContour* c3 = b->contour;
            qGeoWeilerContour* c4 = b2->contour;
            w->bFirst = b->next;
            w->bOuterFirst = b2->next;
            b->contour = b2->contour = nullptr;
            if (c3 != nullptr) {
              c3->first = w->bFirst;
              w->bFirst->contour = c3;
            }
            if (c4 != nullptr) {
              c4->first = w->bOuterFirst;
              w->bOuterFirst->contour = c4;
            }
          }
          break;
        }
        default:
          break;
      }
      if (!ok) {
        std::fprintf(stderr, "%s %d: _weed_out_coincident call to segForward failed.\n", kFile, __LINE__);
        return 0;
      }
      // Any of the four may have had an end moved, so all boxes are rebuilt before later pairs or
      // passes read them.
      weilerEdgeBox(a);
      weilerEdgeBox(a2);
      weilerEdgeBox(b);
      weilerEdgeBox(b2);
    }
  }
  return 1;
}

// The result is the bitwise OR of every code met. No entry in the sign table is 1, and every odd
// code has other bits set as well, so a return of exactly 1 can only mean failure.
int32 weiler_intersect(qGeoWeiler* w) {
  int32 codes = 0;
  // Two simple outlines meet in a few crossings per edge pair at most; more means degenerate
  // input feeding the pass with its own splits, so the pass stops there. The walks' bounds are
  // fixed here because every split lengthens the loops being walked.
  const u32 maxXings = 4u * static_cast<u32>(w->regionCount) * static_cast<u32>(w->subjectCount) + 16u;
  // A crossing cuts at most four edges and so adds at most four records. For two outlines of four
  // vertices maxXings is 4*4*4 + 16 = 80, and the limit is the starting edge count plus 322.
  const u32 limit = w->edges.count + 4u * maxXings + 2u;
  qGeoWeilerEdge* const aFirst = &w->aInner[0];
  qGeoWeilerEdge* a = aFirst;
  qGeoWeilerEdge* a2 = &w->aOuter[0];
  u32 aSteps = 0;
  do {
    if (++aSteps > limit) {
      std::fprintf(stderr, "%s %d: region loop does not close.\n", kFile, __LINE__);
      return 1;
    }
    // The subject walk starts over for each region edge, so it also meets the pieces cut by
    // earlier ones. The head stays valid, because a split keeps the old record as the first piece.
    qGeoWeilerEdge* b = w->bFirst;
    qGeoWeilerEdge* b2 = w->bOuterFirst;
    u32 bSteps = 0;
    for (;;) {
      if (++bSteps > limit || w->xings.count > maxXings) {
        std::fprintf(stderr, "%s %d: subject loop does not close or crossings run away.\n", kFile, __LINE__);
        return 1;
      }
      // Only the boxes of A and B are compared below, so the twins' flags may stay raised.
      refreshBox(a);
      refreshBox(b);
      qGeoWeilerEdge* cont = b;
      qGeoWeilerEdge* cont2 = b2;
      // The comparisons include equality, because edges that only touch still need a crossing.
      if (a->minX <= b->maxX && a->maxX >= b->minX && a->minY <= b->maxY && a->maxY >= b->minY &&
          !sharesXing(a, a2, b, b2)) {
        int32 code = weilerSideClass(w, a->start, a->end, b->start, b->end);
        codes |= code;
        if (!applyCode(w, code, Quad{a, a2, b, b2}, &cont, &cont2)) return 1;
      }
      // When the last B edge is cut at its very end, _divide_edge hands back its successor, which
      // is the head. Stepping on from there would pass the test at the bottom and begin a second
      // round.
      if (cont != b && cont == w->bFirst) break;
      b = cont->next;
      b2 = cont2->next;
      if (b == w->bFirst) break;
    }
    // If A was cut, its next edge is the piece beyond the crossing, which gets its own full walk
    // over the subject.
    a = a->next;
    a2 = a2->next;
  } while (a != aFirst);

  // The slots are filled once all splits are done. A later split can hand an end crossing over to
  // a new piece, so slots filled during the pass could name the wrong edge.
  if (w->xings.count > 0) {
    const bool ok = fillSlots(w, aFirst, XS_A_OUT, XS_A_IN) &&
                    fillSlots(w, &w->aOuter[0], XS_A_OUTER_OUT, XS_A_OUTER_IN) &&
                    fillSlots(w, w->bFirst, XS_B_OUT, XS_B_IN) &&
                    fillSlots(w, w->bOuterFirst, XS_B_OUTER_OUT, XS_B_OUTER_IN);
    if (!ok) {
      std::fprintf(stderr, "%s %d: loop does not close while filling crossings.\n", kFile, __LINE__);
      return 1;
    }
  }
  return codes;
}

// Every crossing is checked before any link changes, so a validation failure leaves all four loops
// as weiler_intersect built them. Returns 1 on success and 0 on failure.
int32 contourMerge(qGeoWeiler* w) {
  const u32 n = w->xings.count;
  for (u32 i = 0; i < n; ++i) {
    const qGeoWeilerXing* x = static_cast<qGeoWeilerXing*>(weilerBufAt(&w->xings, i));
    if (isOrphan(x)) continue;
    bool ok = validateXing(x);
    // A relink that names an empty slot would follow a null edge: refuse it here as well.
    const Relink* r = ok ? relinkOf(x) : nullptr;
    for (int32 k = 0; ok && r != nullptr && k < r->numLinks; ++k) {
      ok = x->slot[r->links[k].from] != nullptr && x->slot[r->links[k].to] != nullptr;
    }
    if (!ok || r == nullptr) {
      qERR(QERR_ERROR, "validateXing failed (xing %d) (type = %d)", static_cast<int32>(i), x->type);
      qERR(QERR_ERROR, "contourMerge:  Failed validation\n");
      return 0;
    }
  }
  for (u32 i = 0; i < n; ++i) {
    qGeoWeilerXing* x = static_cast<qGeoWeilerXing*>(weilerBufAt(&w->xings, i));
    if (isOrphan(x)) continue;
    // The first pass has shown that this row exists and that its link slots are filled, and
    // nothing has changed the slots since, so neither is tested again.
    const Relink* r = relinkOf(x);
    for (int32 k = 0; k < r->numLinks; ++k) {
      const Link& l = r->links[k];
      // The entries read slots and write links, so the order of links within a row makes no
      // difference.
      if (l.prev) {
        x->slot[l.from]->prev = x->slot[l.to];
      } else {
        x->slot[l.from]->next = x->slot[l.to];
      }
    }
    // The region's piece after the crossing is registered too: without it a second piece of
    // the region outside the subject would head no contour and be lost. A loop that already has
    // a record keeps only the first one met (classification cancels the others).
    const u8 extra[3] = {r->contours[0], r->contours[1], XS_A_OUT};
    for (u8 s : extra) {
      // Validation covers the slots used by links, not those listed as contours. Type 7 names
      // B_OUT here without requiring it, so an empty slot is skipped.
      if (s == kNoSlot || x->slot[s] == nullptr) continue;
      if (!_new_contour(w, x->slot[s])) {
        std::fprintf(stderr, "%s %d: _merge_contours failed to receive new contour.\n", kFile, __LINE__);
        // Crossings handled before this one are already relinked, so after this return the loops
        // are only partly merged and can't be used.
        return 0;
      }
    }
  }
  return 1;
}
