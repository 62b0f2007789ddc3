// Polygon clipper: the clipper object, one clip call, whole-polygon cases, contour
// classification and output. The graph-building rules live in qgeo_weiler_xing.cpp.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qError/qerror.h"
#include "qGeometry/qgeo_weiler_int.h"

namespace {

// Clips a subject polygon against a region kept in a reusable clipper object, and returns the
// inside, outside and region-only polygons over one shared vertex array. weiler_init welds and
// copies the region; each weiler_clip then copies the subject, sorts out the simple cases by
// bounding box, and otherwise builds linked edge loops, has them crossed and relinked, labels the
// resulting contours and writes them out. The loops live in record buffers that are rewound on
// each clip, so edge and contour pointers do not outlive the next one. Output arrays pass to the
// caller, who releases them with weiler_free_result.
constexpr const char* kFile = "qgeo_weiler.cpp";
constexpr u32 kStartCapacity = 128;
// Beyond this distance from the origin the region is shifted to keep float precision.
constexpr float kOffsetLimit = 65536.0f;

// ---- Output buffers ----

bool outCreate(qGeoWeilerOutBuf* b, int32 elemSize) {
  b->elemSize = elemSize;
  b->count = 0;
  b->capacity = kStartCapacity;
  b->base = static_cast<u8*>(std::calloc(kStartCapacity, static_cast<size_t>(elemSize)));
  return b->base != nullptr;
}

// Reserves n elements at the end and returns the first. Growth may move the array, so the pointer
// holds only until the next call. The buffer grows as soon as a request would fill it: with 127 of
// 128 used, asking for one more raises the capacity to 128 + 1 + 16 = 145. On failure null is
// returned and the existing contents stay valid.
void* outEntry(qGeoWeilerOutBuf* b, u32 n) {
  if (b->base == nullptr) return nullptr;
  if (b->count + n >= b->capacity) {
    const u32 grown = b->capacity + n + 16;
    u8* p = static_cast<u8*>(std::realloc(b->base, static_cast<size_t>(grown) * b->elemSize));
    if (p == nullptr) return nullptr;
    b->base = p;
    b->capacity = grown;
  }
  u8* p = b->base + static_cast<size_t>(b->count) * b->elemSize;
  b->count += n;
  return p;
}

void outRelease(qGeoWeilerOutBuf* b) {
  std::free(b->base);
  b->base = nullptr;
  b->count = b->capacity = 0;
}

// Points the result at the output buffers and gives up ownership of them.
void handOver(qGeoWeiler* w) {
  qGeoWeilerResult* r = w->result;
  r->inside.entries = reinterpret_cast<qGeoWeilerPolyEntry*>(w->insideOut.base);
  r->outside.entries = reinterpret_cast<qGeoWeilerPolyEntry*>(w->outsideOut.base);
  r->regionOnly.entries = reinterpret_cast<qGeoWeilerPolyEntry*>(w->regionOnlyOut.base);
  r->verts = reinterpret_cast<qGeoVertex*>(w->vertOut.base);
  r->num_verts = static_cast<int32>(w->vertOut.count);
  r->inside.num_polys = static_cast<int32>(w->insideOut.count);
  r->outside.num_polys = static_cast<int32>(w->outsideOut.count);
  r->regionOnly.num_polys = static_cast<int32>(w->regionOnlyOut.count);
  // Clearing the bases here keeps a later releaseOutputs or weiler_free from freeing memory the
  // caller now owns.
  w->insideOut.base = w->outsideOut.base = w->regionOnlyOut.base = w->vertOut.base = nullptr;
  w->insideOut.count = w->outsideOut.count = w->regionOnlyOut.count = w->vertOut.count = 0;
}

void releaseOutputs(qGeoWeiler* w) {
  outRelease(&w->insideOut);
  outRelease(&w->outsideOut);
  outRelease(&w->regionOnlyOut);
  outRelease(&w->vertOut);
}

// ---- Loops ----

void buildLoop(qGeoWeilerEdge* e, int32 n, qGeoVertex* v, int32 label) {
  // The modulo closes the ring: with n = 4, edge 0 has edge 3 as its predecessor and edge 3 ends
  // at vertex 0. The inner and outer loops of a polygon are both built over the same vertex array,
  // so they share vertices but not edges.
  for (int32 k = 0; k < n; ++k) {
    qGeoWeilerEdge* ed = &e[k];
    ed->prev = &e[(k + n - 1) % n];
    ed->next = &e[(k + 1) % n];
    ed->label = label;
    ed->start = &v[k];
    ed->end = &v[(k + 1) % n];
    ed->startXing = ed->endXing = nullptr;
    ed->contour = nullptr;
    ed->touchLabelled = 0;
    weilerEdgeBox(ed);
  }
}

// Turns round only this edge's own links and ends; the neighbours are not touched, so the caller
// has to be in the middle of a walk that makes them agree. The bounding box does not depend on
// direction and stays valid.
void reverseEdge(qGeoWeilerEdge* e) {
  qGeoWeilerEdge* t = e->prev;
  e->prev = e->next;
  e->next = t;
  qGeoVertex* v = e->start;
  e->start = e->end;
  e->end = v;
}

void boxOf(const qGeoVertex* v, int32 n, float* minX, float* maxX, float* minY, float* maxY) {
  *minX = *maxX = v[0].x;
  *minY = *maxY = v[0].y;
  for (int32 i = 1; i < n; ++i) {
    if (v[i].x < *minX) *minX = v[i].x;
    if (v[i].x > *maxX) *maxX = v[i].x;
    if (v[i].y < *minY) *minY = v[i].y;
    if (v[i].y > *maxY) *maxY = v[i].y;
  }
}

// 1 disjoint, 4 identical, 2 region inside subject, 3 subject inside region, 0 otherwise.
int32 boxTest(const qGeoWeiler* w) {
  const qGeoVertex* a = w->region;
  const qGeoVertex* b = w->subject;
  const int32 nA = w->regionCount;
  const int32 nB = w->subjectCount;
  float minXA, maxXA, minYA, maxYA, minXB, maxXB, minYB, maxYB;
  boxOf(a, nA, &minXA, &maxXA, &minYA, &maxYA);
  boxOf(b, nB, &minXB, &maxXB, &minYB, &maxYB);
  // Boxes that merely share a border count as disjoint: a subject starting at x = 10 beside a
  // region ending at x = 10 gives 1.
  if (minXB >= maxXA || minXA >= maxXB || minYB >= maxYA || maxYB <= minYA) return 1;
  if (minXB <= minXA && maxXB >= maxXA && minYB <= minYA && maxYB >= maxYA) {
    // Vertex order and starting point are ignored here: with equal counts, it is enough that each
    // subject vertex lies within 0.001 of some region vertex.
    if (nA == nB) {
      bool same = true;
      for (int32 j = 0; j < nB && same; ++j) {
        bool found = false;
        for (int32 i = 0; i < nA && !found; ++i) found = weilerNear(b[j], a[i], 0.001f);
        same = found;
      }
      if (same) return 4;
    }
    for (int32 i = 0; i < nA; ++i) {
      // Only a vertex strictly outside rejects containment; one on the boundary (0) is accepted.
      // Edges may still cross when all vertices are inside a concave outline, which is why
      // clipGraph runs the intersection step for answers 2 and 3 as well.
      if (weilerPointInPolygon(&a[i], b, nB) < 0) return 0;
    }
    return 2;
  }
  if (minXA <= minXB && maxXA >= maxXB && minYA <= minYB && maxYA >= maxYB) {
    for (int32 j = 0; j < nB; ++j) {
      if (weilerPointInPolygon(&b[j], a, nA) < 0) return 0;
    }
    return 3;
  }
  return 0;
}

}  // namespace

// Rewinds the buffers to the region's records, which weiler_init placed first, and relinks those
// from scratch because an earlier clip may have rewired them. The subject's loops are then
// appended. The side tables come last, once all four loops exist.
bool weilerBuildGraph(qGeoWeiler* w) {
  const int32 nA = w->regionCount;
  const int32 nB = w->subjectCount;
  // For a region of 5 vertices this keeps 10 edge records, 5 inner and 5 outer, so aInner and
  // aOuter remain valid from clip to clip.
  weilerBufReset(&w->edges, static_cast<u32>(2 * nA));
  weilerBufReset(&w->contours, 2);
  weilerBufReset(&w->xings, 0);
  buildLoop(w->aInner, nA, w->region, WEILER_LABEL_REGION);
  buildLoop(w->aOuter, nA, w->region, WEILER_LABEL_OUTER);
  qGeoWeilerContour* c1 = static_cast<qGeoWeilerContour*>(weilerBufAt(&w->contours, 0));
  qGeoWeilerContour* c2 = static_cast<qGeoWeilerContour*>(weilerBufAt(&w->contours, 1));
  *c1 = {WEILER_LABEL_REGION, &w->aInner[0], nA};
  *c2 = {WEILER_LABEL_OUTER, &w->aOuter[0], nA};
  w->aInner[0].contour = c1;
  w->aOuter[0].contour = c2;

  // One request for both loops makes their records consecutive, which buildLoop and the bOuter = e
  // + nB split rely on.
  qGeoWeilerEdge* e = static_cast<qGeoWeilerEdge*>(bufEntry(&w->edges, static_cast<u32>(2 * nB)));
  if (e == nullptr) {
    std::fprintf(stderr, "%s %d: weilerInit call to bufEntry failed.\n", kFile, __LINE__);
    return false;
  }
  w->bInner = e;
  w->bOuter = e + nB;
  buildLoop(w->bInner, nB, w->subject, WEILER_LABEL_SUBJECT);
  buildLoop(w->bOuter, nB, w->subject, WEILER_LABEL_OUTER);
  if (!_new_contour(w, &w->bInner[0]) || !_new_contour(w, &w->bOuter[0])) {
    std::fprintf(stderr, "%s %d: weilerInit call to _new_contour failed.\n", kFile, __LINE__);
    return false;
  }
  w->bFirst = &w->bInner[0];
  w->bOuterFirst = &w->bOuter[0];
  weilerFillSideTables(w);
  return true;
}

// The copy's storage only grows and is reused between clips. The caller's pointer is kept too,
// because reprojectHeights reads the unshifted vertices from it, so that array must stay alive and
// unchanged until the clip returns.
bool weilerLoadSubject(qGeoWeiler* w, const qGeoVertex* subject, int32 subjectCount) {
  if (subjectCount > w->subjectCapacity) {
    qGeoVertex* p = static_cast<qGeoVertex*>(
        std::realloc(w->subject, sizeof(qGeoVertex) * static_cast<size_t>(subjectCount)));
    if (p == nullptr) return false;
    w->subject = p;
    w->subjectCapacity = subjectCount;
  }
  std::memcpy(w->subject, subject, sizeof(qGeoVertex) * static_cast<size_t>(subjectCount));
  w->subjectCount = subjectCount;
  w->callerSubject = subject;
  if (w->offsetInUse) {
    for (int32 k = 0; k < subjectCount; ++k) {
      w->subject[k].x -= w->offsetX;
      w->subject[k].y -= w->offsetY;
    }
  }
  return true;
}

namespace {

// Walks every live contour, orients its loop and collects its labels.
bool classifyContours(qGeoWeiler* w) {
  w->noOverlap = 1;
  // The step limit turns a damaged ring into a failure instead of an endless loop.
  const u32 limit = weilerWalkLimit(w);
  for (u32 i = 0; i < w->contours.count; ++i) {
    qGeoWeilerContour* c = static_cast<qGeoWeilerContour*>(weilerBufAt(&w->contours, i));
    qGeoWeilerEdge* f = c->first;
    if (f == nullptr) continue;
    int32 label = f->label;
    // For a head labelled 6 (subject and outer) only the links are swapped, so the walk leaves it
    // the other way; its start and end stay as they are.
    if (label == 6) {
      qGeoWeilerEdge* t = f->prev;
      f->prev = f->next;
      f->next = t;
    }
    int32 count = 1;
    bool inner = (label & 3) != 0;
    qGeoWeilerEdge* e = f;
    u32 steps = 0;
    for (;;) {
      if (++steps > limit) {
        std::fprintf(stderr, "%s %d: contour walk does not close.\n", kFile, __LINE__);
        return false;
      }
      qGeoWeilerEdge* g = e->next;
      if (g == f) break;
      // Head-to-head links: turn the next edge round so the walk stays consistent.
      if (g->next == e) reverseEdge(g);
      // The walk began on a purely outer edge and has now met one belonging to the region or the
      // subject. It starts again from the head in the opposite direction, with the count reset but
      // the labels kept. Since inner stays true from here on, this happens at most once per
      // contour.
      if (!inner && (g->label & 3) != 0) {
        label |= g->label;
        count = 1;
        reverseEdge(f);
        inner = true;
        e = f;
        continue;
      }
      ++count;
      label |= g->label;
      // Another record heads an edge of this same ring. Cancelling it makes later passes skip it,
      // so the ring is output once.
      if (g->contour != nullptr && g->contour != c) {
        g->contour->first = nullptr;
        g->contour = nullptr;
      }
      e = g;
    }
    c->label = label;
    c->edgeCount = count;
    // Bits 1 and 2 together mean the ring bounds both region and subject, so the two really
    // overlap.
    if ((label & 3) == 3) w->noOverlap = 0;
  }
  return true;
}

bool pushVertex(qGeoWeiler* w, const qGeoVertex& v) {
  qGeoVertex* p = static_cast<qGeoVertex*>(outEntry(&w->vertOut, 1));
  if (p == nullptr) return false;
  *p = v;
  return true;
}

bool pushEntry(qGeoWeilerOutBuf* list, int32 count, int32 offset) {
  qGeoWeilerPolyEntry* p = static_cast<qGeoWeilerPolyEntry*>(outEntry(list, 1));
  if (p == nullptr) return false;
  *p = {count, offset};
  return true;
}

// Writes the head's start and then the ends of all edges but the last, whose end is the start
// again: a ring of 4 edges gives 4 vertices. The entry's offset is the vertex index times three,
// so a contour that follows 4 vertices gets offset 12. It needs the edgeCount set by
// classifyContours.
bool outputContour(qGeoWeiler* w, qGeoWeilerOutBuf* list, const qGeoWeilerContour* c) {
  bool ok = pushEntry(list, c->edgeCount, static_cast<int32>(w->vertOut.count * 3));
  const qGeoWeilerEdge* e = c->first;
  ok = ok && pushVertex(w, *e->start);
  for (int32 k = 1; k < c->edgeCount && ok; ++k) {
    ok = pushVertex(w, *e->end);
    e = e->next;
  }
  if (!ok) std::fprintf(stderr, "%s %d: outputContour call to bufEntry failed.\n", kFile, __LINE__);
  return ok;
}

// Sorts contours by their collected label: 3 is inside, 2 or 6 outside, 1 or 5 region only. Any
// other label, such as a ring made of outer edges alone (4), is dropped, as is a kind the
// operation mask did not ask for.
bool gatherContours(qGeoWeiler* w) {
  const u32 mask = w->opMask;
  for (u32 i = 0; i < w->contours.count; ++i) {
    const qGeoWeilerContour* c = static_cast<qGeoWeilerContour*>(weilerBufAt(&w->contours, i));
    if (c->first == nullptr) continue;
    const int32 l = c->label;
    if ((mask & WEILER_OP_INSIDE) && l == 3) {
      if (!outputContour(w, &w->insideOut, c)) {
        qERR(QERR_ERROR, "Failed to output contours");
        return false;
      }
    } else if ((mask & WEILER_OP_OUTSIDE) && (l == 2 || l == 6)) {
      if (!outputContour(w, &w->outsideOut, c)) {
        qERR(QERR_ERROR, "Failed to output contours");
        return false;
      }
    } else if ((mask & WEILER_OP_REGION_ONLY) && (l == 1 || l == 5)) {
      if (!outputContour(w, &w->regionOnlyOut, c)) {
        qERR(QERR_ERROR, "Found to output contours");
        return false;
      }
    }
  }
  return true;
}

// The vertex with the greatest x; a near tie in x goes to the greater y.
int32 rightmost(const qGeoVertex* v, int32 n) {
  int32 best = 0;
  for (int32 i = 1; i < n; ++i) {
    if (v[i].x > v[best].x || (std::fabs(v[i].x - v[best].x) <= 0.00001f && v[i].y > v[best].y)) best = i;
  }
  return best;
}

// True when segment p-q strictly crosses segment a-b.
bool properCross(const qGeoVertex& p, const qGeoVertex& q, const qGeoVertex& a, const qGeoVertex& b) {
  const float s1 = weilerSide(&p, &q, &a);
  const float s2 = weilerSide(&p, &q, &b);
  const float s3 = weilerSide(&a, &b, &p);
  const float s4 = weilerSide(&a, &b, &q);
  return ((s1 < 0 && s2 > 0) || (s1 > 0 && s2 < 0)) && ((s3 < 0 && s4 > 0) || (s3 > 0 && s4 < 0));
}

// The bridge from subject vertex c to region vertex v must cross neither outline.
bool bridgeClear(const qGeoWeiler* w, int32 c, int32 v) {
  const qGeoVertex& pc = w->subject[c];
  const qGeoVertex& pv = w->region[v];
  for (int32 pass = 0; pass < 2; ++pass) {
    const qGeoVertex* poly = pass == 0 ? w->subject : w->region;
    const int32 n = pass == 0 ? w->subjectCount : w->regionCount;
    const int32 skip = pass == 0 ? c : v;
    for (int32 i = 0; i < n; ++i) {
      const int32 k = (i + 1) % n;
      // Edges that meet the bridge at its own end point are left out, since they touch it by
      // construction.
      if (i == skip || k == skip) continue;
      if (properCross(pc, pv, poly[i], poly[k])) return false;
    }
  }
  return true;
}

// The subject with the region as a hole, joined by a bridge between their rightmost vertices.
bool keyholePolygon(qGeoWeiler* w) {
  if (!(w->opMask & WEILER_OP_OUTSIDE)) return true;
  const int32 nA = w->regionCount;
  const int32 nB = w->subjectCount;
  const int32 c = rightmost(w->subject, nB);
  int32 v = rightmost(w->region, nA);
  if (!bridgeClear(w, c, v)) {
    int32 found = -1;
    for (int32 i = 0; i < nA && found < 0; ++i) {
      if (i != v && bridgeClear(w, c, i)) found = i;
    }
    if (found < 0) {
      std::fprintf(stderr, "%s %d: no clear bridge for the keyhole polygon\n", kFile, __LINE__);
      return false;
    }
    v = found;
  }
  bool ok = pushEntry(&w->outsideOut, nB + nA + 2, static_cast<int32>(w->vertOut.count * 3));
  for (int32 k = 0; k <= nB && ok; ++k) ok = pushVertex(w, w->subject[(c + k) % nB]);
  // The second modulo brings negative indices back into range: with v = 1, k = 3 and nA = 4, -2
  // becomes 2.
  for (int32 k = 0; k <= nA && ok; ++k) ok = pushVertex(w, w->region[((v - k) % nA + nA) % nA]);
  if (!ok) {
    std::fprintf(stderr, "%s %d: _gen._outside_rslts call to buf_entry failed\n", kFile, __LINE__);
    return false;
  }
  return true;
}

// Succeeds without writing anything when inside polygons were not requested, so the clip's return
// code still reports the containment.
bool copyWhole(qGeoWeiler* w, const qGeoVertex* v, int32 n) {
  if (!(w->opMask & WEILER_OP_INSIDE)) return true;
  bool ok = pushEntry(&w->insideOut, n, static_cast<int32>(w->vertOut.count * 3));
  for (int32 k = 0; k < n && ok; ++k) ok = pushVertex(w, v[k]);
  if (!ok) {
    std::fprintf(stderr, "%s %d: whole polygon copy call to bufEntry failed.\n", kFile, __LINE__);
    return false;
  }
  return true;
}

void restoreOffset(qGeoWeiler* w) {
  if (!w->offsetInUse) return;
  qGeoVertex* v = reinterpret_cast<qGeoVertex*>(w->vertOut.base);
  for (u32 i = 0; i < w->vertOut.count; ++i) {
    v[i].x += w->offsetX;
    v[i].y += w->offsetY;
  }
}

// Puts every output vertex on the plane of the subject's first three vertices.
void reprojectHeights(qGeoWeiler* w) {
  if (w->subjectCount < 3) return;
  const qGeoVertex& p0 = w->callerSubject[0];
  const qGeoVertex& p1 = w->callerSubject[1];
  const qGeoVertex& p2 = w->callerSubject[2];
  const float d = (p0.x - p1.x) * (p2.y - p1.y) - (p0.y - p1.y) * (p2.x - p1.x);
  if (d == 0.0f) return;
  const float g = ((p0.y - p1.y) * (p2.z - p1.z) - (p2.y - p1.y) * (p0.z - p1.z)) / d;
  const float h = ((p2.x - p1.x) * (p0.z - p1.z) - (p0.x - p1.x) * (p2.z - p1.z)) / d;
  const float l = -(p0.z + g * p0.x + h * p0.y);
  qGeoVertex* v = reinterpret_cast<qGeoVertex*>(w->vertOut.base);
  for (u32 i = 0; i < w->vertOut.count; ++i) v[i].z = -(g * v[i].x + h * v[i].y + l);
}

// Steps 5 to 9 of a clip after the box test; returns the result or 0 on failure.
int32 clipGraph(qGeoWeiler* w, int32 r) {
  if (!weilerBuildGraph(w)) return 0;
  if (!_weed_out_coincident(w)) return 0;
  const int32 ix = weiler_intersect(w);
  if (ix == 1) return 0;
  if (ix != 0) {
    if (!contourMerge(w)) return 0;
    if (!classifyContours(w)) return 0;
    // When the region lies inside the subject but the outlines meet, the contours are used even if
    // none carries both labels; the keyhole form is kept for outlines with no crossing at all.
    if (!w->noOverlap || r == 2) {
      if (!gatherContours(w)) {
        std::fprintf(stderr, "%s %d: weiler_clip call to gatherContours failed.\n", kFile, __LINE__);
        return 0;
      }
      return 2;
    }
  }
  if (r == 2) {
    if (!keyholePolygon(w) || !copyWhole(w, w->region, w->regionCount)) return 0;
    return 4;
  }
  if (r == 3) return copyWhole(w, w->subject, w->subjectCount) ? 3 : 0;
  return 1;
}

}  // namespace

// ---- Buffers ----

bool weilerBufCreate(qGeoWeilerBuffer* buf, int32 elemSize, u32 capacity) {
  std::memset(buf, 0, sizeof(*buf));
  buf->elemSize = elemSize;
  u8* mem = static_cast<u8*>(std::calloc(capacity, static_cast<size_t>(elemSize)));
  if (mem == nullptr) return false;
  buf->blocks[0] = {mem, capacity, 0};
  buf->numBlocks = 1;
  buf->capacity = capacity;
  return true;
}

// Zeroing the buffer makes a second call do nothing, and a buffer that was never created can be
// passed as long as it is zeroed.
void weilerBufFree(qGeoWeilerBuffer* buf) {
  for (int32 b = 0; b < buf->numBlocks; ++b) std::free(buf->blocks[b].mem);
  std::memset(buf, 0, sizeof(*buf));
}

// Keeps the first records and rewinds the rest without freeing any block. With blocks holding 100
// and 50 records and keep = 120, the second drops to 20 and becomes the current one. Pointers to
// dropped records must not be used afterwards, as bufEntry hands the space out again.
void weilerBufReset(qGeoWeilerBuffer* buf, u32 keep) {
  if (keep > buf->count) keep = buf->count;
  u32 remaining = keep;
  buf->curBlock = 0;
  for (int32 b = 0; b < buf->numBlocks; ++b) {
    qGeoWeilerBlock* blk = &buf->blocks[b];
    if (remaining >= blk->used) {
      remaining -= blk->used;
    } else {
      blk->used = remaining;
      remaining = 0;
    }
    if (blk->used > 0) buf->curBlock = b;
  }
  buf->count = keep;
}

// Looks for room from the current block onwards and never goes back, so records keep their
// hand-out order for weilerBufAt. If a request does not fit the rest of a block, that tail stays
// unused until a reset.
void* bufEntry(qGeoWeilerBuffer* buf, u32 n) {
  if (n == 0 || buf->numBlocks == 0) return nullptr;
  const size_t es = static_cast<size_t>(buf->elemSize);
  for (int32 b = buf->curBlock; b < buf->numBlocks; ++b) {
    qGeoWeilerBlock* blk = &buf->blocks[b];
    if (blk->used == 0 && blk->capacity < n) {
      // An unused block that is too small: nothing points into it, so replace it.
      const u32 cap = n + 16;
      u8* mem = static_cast<u8*>(std::calloc(cap, es));
      if (mem == nullptr) return nullptr;
      std::free(blk->mem);
      buf->capacity += cap - blk->capacity;
      *blk = {mem, cap, 0};
    }
    if (blk->capacity - blk->used >= n) {
      u8* p = blk->mem + blk->used * es;
      // Space given back by a reset still holds old records, so it is cleared before being handed
      // out again.
      std::memset(p, 0, n * es);
      blk->used += n;
      buf->count += n;
      buf->curBlock = b;
      return p;
    }
  }
  if (buf->numBlocks >= kGeoWeilerMaxBlocks) return nullptr;
  // A new block is at least as large as all earlier ones together, so small requests double the
  // total: 128, 256, 512.
  const u32 cap = (n + 16 > buf->capacity) ? n + 16 : buf->capacity;
  u8* mem = static_cast<u8*>(std::calloc(cap, es));
  if (mem == nullptr) return nullptr;
  buf->blocks[buf->numBlocks] = {mem, cap, n};
  buf->curBlock = buf->numBlocks++;
  buf->capacity += cap;
  buf->count += n;
  return mem;
}

// Steps through the blocks, subtracting each one's used count, so a skipped tail takes up no
// index. An index past the end gives null.
void* weilerBufAt(qGeoWeilerBuffer* buf, u32 i) {
  for (int32 b = 0; b < buf->numBlocks; ++b) {
    const qGeoWeilerBlock* blk = &buf->blocks[b];
    if (i < blk->used) return blk->mem + static_cast<size_t>(i) * buf->elemSize;
    i -= blk->used;
  }
  return nullptr;
}

void weilerEdgeBox(qGeoWeilerEdge* e) {
  const qGeoVertex* s = e->start;
  const qGeoVertex* t = e->end;
  e->minX = s->x < t->x ? s->x : t->x;
  e->maxX = s->x < t->x ? t->x : s->x;
  e->minY = s->y < t->y ? s->y : t->y;
  e->maxY = s->y < t->y ? t->y : s->y;
  e->boxStale = 0;
}

// An edge that already heads a contour is a success and gets no second record. The edge count
// starts at 0 and is filled in by classifyContours.
int32 _new_contour(qGeoWeiler* w, qGeoWeilerEdge* e) {
  if (e->contour != nullptr) return 1;
  qGeoWeilerContour* c = static_cast<qGeoWeilerContour*>(bufEntry(&w->contours, 1));
  if (c == nullptr) {
    qERR(QERR_ERROR, "New_contour could not obtain buffer entry");
    return 0;
  }
  *c = {e->label, e, 0};
  e->contour = c;
  return 1;
}

// A ring without repeats cannot hold more edges than have been handed out.
u32 weilerWalkLimit(const qGeoWeiler* w) { return w->edges.count + 2; }

// ---- Interface ----

int32 weilerPointInPolygon(const qGeoVertex* point, const qGeoVertex* polygon, int32 count) {
  if (point == nullptr || polygon == nullptr || count <= 0) return -1;
  auto sign = [](float v) { return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0); };
  const qGeoVertex& p = *point;
  const qGeoVertex* prev = &polygon[count - 1];
  int32 psx = sign(prev->x - p.x);
  int32 psy = sign(prev->y - p.y);
  int32 crossings = 0;
  for (int32 i = 0; i < count; ++i) {
    const qGeoVertex* cur = &polygon[i];
    const int32 sx = sign(cur->x - p.x);
    const int32 sy = sign(cur->y - p.y);
    if (sx == 0 && sy == 0) return 0;
    // A vertex level with the point counts as above it, so a ray passing through a vertex is not
    // counted twice where the outline goes on across it.
    const bool upChanged = (sy >= 0) != (psy >= 0);
    if (sx != psx && upChanged) {
      // The ends lie on different sides of the ray, so their y values differ and the divisor is
      // not zero.
      const float x0 = cur->x + (prev->x - cur->x) * (p.y - cur->y) / (prev->y - cur->y);
      const int32 s = sign(x0 - p.x);
      if (s == 0) return 0;
      if (s > 0) ++crossings;
    } else if (sx != psx && sy == 0 && psy == 0) {
      return 0;
    } else if (sx == psx && upChanged) {
      if (sx > 0) ++crossings;
      if (sx == 0) return 0;
    }
    prev = cur;
    psx = sx;
    psy = sy;
  }
  return (crossings & 1) ? 1 : -1;
}

// Welding edits the caller's array in place, and weldedCount reports how many vertices remain. The
// clipper then works on its own copy, so the array is not needed afterwards. The result must be
// released with weiler_free.
qGeoWeiler* weiler_init(qGeoVertex* region, int32 count, int32 axisMode, int32* weldedCount) {
  if (weldedCount != nullptr) *weldedCount = 0;
  if (region == nullptr || count <= 0) {
    qERR(QERR_ERROR, "Bad clip region passed to Weiler Clip.");
    return nullptr;
  }
  // Weld near-duplicate neighbours in the caller's array.
  int32 i = 0;
  while (i < count) {
    const int32 succ = (i + 1 < count) ? i + 1 : 0;
    // The earlier vertex of a close pair is removed and i stays put, so the one that moved up is
    // tested in turn. The last vertex is compared with the first, and succ != i stops a single
    // remaining vertex from welding to itself.
    if (succ != i && weilerNear(region[i], region[succ], 0.01f)) {
      std::memmove(&region[i], &region[i + 1], sizeof(qGeoVertex) * static_cast<size_t>(count - i - 1));
      --count;
    } else {
      ++i;
    }
  }
  if (weldedCount != nullptr) *weldedCount = count;

  // Zeroed memory lets weiler_free clean up a clipper whose later allocations failed.
  qGeoWeiler* w = static_cast<qGeoWeiler*>(std::calloc(1, sizeof(qGeoWeiler)));
  if (w == nullptr) return nullptr;
  w->axisMode = axisMode;
  w->region = static_cast<qGeoVertex*>(std::malloc(sizeof(qGeoVertex) * static_cast<size_t>(count)));
  const bool made = w->region != nullptr &&
                    weilerBufCreate(&w->edges, sizeof(qGeoWeilerEdge), kStartCapacity) &&
                    weilerBufCreate(&w->contours, sizeof(qGeoWeilerContour), kStartCapacity) &&
                    weilerBufCreate(&w->xings, sizeof(qGeoWeilerXing), kStartCapacity);
  if (!made) {
    qERR(QERR_ERROR, "weiler_init call to weilerInit failed.");
    weiler_free(w);
    return nullptr;
  }
  std::memcpy(w->region, region, sizeof(qGeoVertex) * static_cast<size_t>(count));
  w->regionCount = count;
  const float x0 = w->region[0].x;
  const float y0 = w->region[0].y;
  // Only the first vertex is tested, and both axes shift together: a region starting at (70000,
  // 10) is moved by both values, so its first vertex becomes (0, 0).
  if (!(x0 > -kOffsetLimit && x0 < kOffsetLimit) || !(y0 > -kOffsetLimit && y0 < kOffsetLimit)) {
    w->offsetX = x0;
    w->offsetY = y0;
    w->offsetInUse = 1;
    for (int32 k = 0; k < count; ++k) {
      w->region[k].x -= x0;
      w->region[k].y -= y0;
    }
  }
  // The region's two loops take the first records of the edge and contour buffers for good.
  qGeoWeilerEdge* e = static_cast<qGeoWeilerEdge*>(bufEntry(&w->edges, static_cast<u32>(2 * count)));
  if (e == nullptr) {
    qERR(QERR_ERROR, "weiler_init call to weilerInit failed.");
    weiler_free(w);
    return nullptr;
  }
  w->aInner = e;
  w->aOuter = e + count;
  buildLoop(w->aInner, count, w->region, WEILER_LABEL_REGION);
  buildLoop(w->aOuter, count, w->region, WEILER_LABEL_OUTER);
  if (!_new_contour(w, &w->aInner[0]) || !_new_contour(w, &w->aOuter[0])) {
    qERR(QERR_ERROR, "weiler_init call to weilerInit failed.");
    weiler_free(w);
    return nullptr;
  }
  return w;
}

// Keeps the old clipper's axis mode. The new one is built before the old one is freed, so the
// vertices may be the old clipper's own region array.
int32 weiler_reinit(qGeoWeiler** holder, qGeoVertex* vertices, int32 count) {
  if (holder == nullptr || vertices == nullptr || count == 0) return 0;
  const int32 axis = *holder != nullptr ? (*holder)->axisMode : 0;
  qGeoWeiler* made = weiler_init(vertices, count, axis);
  weiler_free(*holder);
  *holder = made;
  return 1;
}

// Returns 0 on failure, 1 for no overlap, 2 for clipped contours, 3 when the whole subject is
// inside or identical, and 4 when the whole region is inside. The result is overwritten without
// being freed, so an earlier one must be released first. Even a return of 1 hands over allocated,
// empty arrays that need weiler_free_result.
int32 weiler_clip(qGeoWeiler* w, u32 opMask, const qGeoVertex* subject, int32 subjectCount,
                  qGeoWeilerResult* result) {
  if (w == nullptr || w->regionCount <= 0 || subjectCount <= 0 || subject == nullptr || result == nullptr) {
    std::fprintf(stderr, "%s %d: Bad parameter(s) passed to Weiler Clip.\n", kFile, __LINE__);
    return 0;
  }
  std::memset(result, 0, sizeof(*result));
  // Work on a copy so that the offset's round-off never reaches the caller's array.
  if (!weilerLoadSubject(w, subject, subjectCount)) {
    std::fprintf(stderr, "%s %d: subject copy allocation failed.\n", kFile, __LINE__);
    return 0;
  }
  w->opMask = opMask;
  w->result = result;
  if (!outCreate(&w->insideOut, sizeof(qGeoWeilerPolyEntry)) ||
      !outCreate(&w->outsideOut, sizeof(qGeoWeilerPolyEntry)) ||
      !outCreate(&w->regionOnlyOut, sizeof(qGeoWeilerPolyEntry)) ||
      !outCreate(&w->vertOut, sizeof(qGeoVertex))) {
    std::fprintf(stderr, "%s %d: output buffer allocation failed.\n", kFile, __LINE__);
    releaseOutputs(w);
    return 0;
  }

  const int32 r = boxTest(w);
  int32 rc;
  if (r == 1) {
    rc = 1;
  } else if (r == 4) {
    // Identical outlines: the caller's own vertices, untouched by the offset.
    rc = copyWhole(w, subject, subjectCount) ? 3 : 0;
    if (rc != 0) {
      handOver(w);
      return 3;
    }
  } else {
    const int32 nA = w->regionCount;
    const int32 nB = subjectCount;
    // weilerBuildGraph relies on this check, as both tables have a fixed size. The products are
    // taken in 64 bits so that large counts cannot wrap past it. Disjoint and identical outlines
    // never reach it and may be of any size.
    if (static_cast<s64>(nB) * (nA + 1) > kGeoWeilerSideTableSize ||
        static_cast<s64>(nA) * (nB + 1) > kGeoWeilerSideTableSize) {
      std::fprintf(stderr, "%s %d: Weiler Clip refused: %d and %d vertices exceed the side tables.\n", kFile,
                   __LINE__, nA, nB);
      rc = 0;
    } else {
      rc = clipGraph(w, r);
    }
  }
  if (rc == 0) {
    releaseOutputs(w);
    std::memset(result, 0, sizeof(*result));
    return 0;
  }
  // Heights are computed from the caller's coordinates, so the offset goes back on first; both
  // steps need the vertex buffer, so they come before handOver.
  restoreOffset(w);
  if (rc != 1) reprojectHeights(w);
  handOver(w);
  return rc;
}

// Zeroing the result afterwards makes a repeated call harmless.
void weiler_free_result(qGeoWeilerResult* result) {
  if (result == nullptr) return;
  std::free(result->inside.entries);
  std::free(result->outside.entries);
  std::free(result->regionOnly.entries);
  std::free(result->verts);
  std::memset(result, 0, sizeof(*result));
}

// Also accepts a partly built clipper. Results already handed over are not affected and stay with
// the caller.
void weiler_free(qGeoWeiler* w) {
  if (w == nullptr) return;
  weilerBufFree(&w->edges);
  weilerBufFree(&w->contours);
  weilerBufFree(&w->xings);
  releaseOutputs(w);
  std::free(w->region);
  std::free(w->subject);
  std::free(w);
}

// Hands out the clipper's own array, not a copy: it is valid until weiler_free and must not be
// freed. Its coordinates are welded and shifted; adding the values from weiler_get_offset gives
// the caller's coordinates.
int32 weiler_get_region(qGeoWeiler* w, qGeoVertex** vertices) {
  if (w == nullptr) {
    if (vertices != nullptr) *vertices = nullptr;
    return 0;
  }
  if (vertices != nullptr) *vertices = w->region;
  return w->regionCount;
}

int32 weiler_get_offset(const qGeoWeiler* w, float* offsetX, float* offsetY) {
  const bool used = w != nullptr && w->offsetInUse;
  if (offsetX != nullptr) *offsetX = used ? w->offsetX : 0.0f;
  if (offsetY != nullptr) *offsetY = used ? w->offsetY : 0.0f;
  return used ? 1 : 0;
}
