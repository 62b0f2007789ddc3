// Span buffer: per screen row, the spans already drawn, sorted by x and never overlapping, with
// 1/z at both ends. New opaque spans are clipped against the row and linked in where they are in
// front; translucent spans are only clipped. Screen masks are inserted as invisible occluders at
// every reset.
#include <cstdlib>
#include <cstring>

#include "qError/qerror.h"
#include "qRender/qrender.h"

qRndrSpanBufferRec qRndrSpanBuffer;

namespace {

qRndrSpanBufferRec& B = qRndrSpanBuffer;

// Walk shortcuts: per row and per 32-pixel bucket, a span that was linked when it was noted.
// A shortcut is used only while it ends left of the new span, so every span before it does too
// and the walk's result never changes. A span dropped from its row is never reused during the
// pass (only records of the current insertion are given back), so dropping it sets its end past
// any x and its shortcuts stop matching.
//
// The table is kept bucket by bucket, rows adjacent within a bucket, as pool indexes + 1: a
// polygon's rows meet the same buckets one row after another, so they share cache lines.
constexpr int32 kBucketShift = 5;
constexpr int32 kBuckets = QRNDR_MAX_WIDTH >> kBucketShift;
constexpr int32 kDroppedEnd = 0x7FFFFFFF;
u32* g_jumps = nullptr;  // kBuckets x rows
constexpr size_t kLine = 64;

inline void Dropped(qRndrSpan* s) { s->x1 = kDroppedEnd; }

inline qRndrSpan* Shortcut(int32 row, int32 x0) {
  if (x0 <= 0) return nullptr;
  int32 b = x0 >> kBucketShift;
  if (b >= kBuckets) b = kBuckets - 1;
  const size_t rows = static_cast<size_t>(B.rows);
  for (const u32* j = g_jumps + static_cast<size_t>(b) * rows + static_cast<size_t>(row); b >= 0; --b, j -= rows) {
    if (*j != 0) {
      qRndrSpan* r = B.pool + (*j - 1);
      if (r->x1 < x0) return r;
    }
  }
  return nullptr;
}
inline void NoteShortcut(int32 row, int32 x0, qRndrSpan* prev) {
  if (prev == nullptr || x0 < 0) return;
  const int32 b = x0 >> kBucketShift;
  g_jumps[static_cast<size_t>(b < kBuckets ? b : kBuckets - 1) * static_cast<size_t>(B.rows) +
          static_cast<size_t>(row)] = static_cast<u32>(prev - B.pool) + 1u;
}

// The pass ran out of span records: from now on every span of the pass counts as hidden. The
// cursor stays on the pool's last record, which callers may keep filling.
void Exhaust() {
  B.exhausted = 1;
  B.cursor = B.poolEnd;
  if (!B.reported) {
    B.reported = 1;
    qERR(QERR_WARNING, "Span buffer full: %d spans; the rest of the pass is hidden.",
         static_cast<int>(B.poolEnd - B.pool));
  }
}

// Moving an end recomputes its 1/z from the other end's value along the span's line.
inline void SetX0(qRndrSpan* s, int32 x0) {
  s->x0 = x0;
  s->invZ0 = s->invZ1 - static_cast<float>(s->x1 - x0) * s->invZStep;
}
inline void SetX1(qRndrSpan* s, int32 x1) {
  s->x1 = x1;
  s->invZ1 = s->invZ0 + static_cast<float>(x1 - s->x0) * s->invZStep;
}

// Bit patterns of non-negative floats order like the floats; the plain comparison is the same.
inline float Max2(float a, float b) { return a > b ? a : b; }
inline float Min2(float a, float b) { return a < b ? a : b; }

// The quick range tests first; qRndrSpanInFront only when the ranges overlap.
inline bool Behind(const qRndrSpan* s, const qRndrSpan* w) {
  const float tp = qRndrTolerance.tolerancePlus;
  if (Max2(s->invZ0, s->invZ1) <= Min2(w->invZ0, w->invZ1) * tp) return true;
  if (Min2(s->invZ0, s->invZ1) * tp >= Max2(w->invZ0, w->invZ1)) return false;
  return qRndrSpanInFront(s, w) == 0;
}

// The output list of one call, with the merging of adjacent pieces.
struct Output {
  qRndrSpan** pieces;
  int32 count;
  // Returns the record that now holds the piece (the previous piece when p merged into it).
  qRndrSpan* Emit(qRndrSpan* p, bool linked) {
    if (count > 0) {
      qRndrSpan* q = pieces[count - 1];
      if (p->x0 == q->x1 + 1) {
        q->x1 = p->x1;
        q->invZ1 = p->invZ1;
        if (linked) {
          q->next = p->next;
          if (p == B.cursor - 1) B.cursor = p;  // give the record back
        }
        return q;
      }
    }
    if (count < QRNDR_MAX_PIECES) pieces[count++] = p;
    return p;
  }
};

// One routine for the four ways a span meets a row: kLink links the visible parts into the row
// (insertion) or leaves the row alone (emission); kOverwrite makes the new span win everywhere.
template <bool kLink, bool kOverwrite>
void Clip(qRndrSpan** pieces, int32 row, int32* count) {
  *count = 0;
  if (B.exhausted || B.rowHeads == nullptr || row < 0 || row >= B.rows) return;
  qRndrSpan* s = B.cursor;
  if (s->x1 < s->x0) return;
  Output out{pieces, 0};
  qRndrSpan** head = &B.rowHeads[row];
  // Emission builds its pieces in the records after the cursor without taking them.
  qRndrSpan* scratch = s + 1;
  auto take = [&]() -> qRndrSpan* {
    if (kLink) {
      if (B.cursor >= B.poolEnd) return nullptr;
      return B.cursor++;
    }
    if (scratch >= B.poolEnd) return nullptr;
    return scratch++;
  };
  auto link = [&](qRndrSpan* prev, qRndrSpan* rec, qRndrSpan* next) {
    rec->next = next;
    if (prev == nullptr) {
      *head = rec;
    } else {
      prev->next = rec;
    }
  };
  if (kLink) {
    if (B.cursor >= B.poolEnd) {
      Exhaust();
      return;
    }
    ++B.cursor;  // s is taken; given back when it turns out hidden
  }
  auto giveBack = [&](qRndrSpan* rec) {
    if (kLink && rec == B.cursor - 1) B.cursor = rec;
  };

  qRndrSpan* walk = *head;
  qRndrSpan* prev = nullptr;
  if (walk == nullptr || s->x1 < walk->x0) {
    if (kLink) link(nullptr, s, walk);
    s->next = kLink ? walk : nullptr;
    out.Emit(s, kLink);
    *count = out.count;
    return;
  }
  if (qRndrSpan* j = Shortcut(row, s->x0)) {
    prev = j;
    walk = j->next;
  }
  bool first = true;
  for (;;) {
    while (walk != nullptr && walk->x1 < s->x0) {
      prev = walk;
      walk = walk->next;
    }
    if (first) {
      NoteShortcut(row, s->x0, prev);
      first = false;
    }
    if (walk == nullptr) {
      if (kLink) link(prev, s, nullptr);
      out.Emit(s, kLink);
      break;
    }
    if (s->x1 < walk->x0) {
      if (kLink) link(prev, s, walk);
      out.Emit(s, kLink);
      break;
    }
    if (!kOverwrite && Behind(s, walk)) {
      if (s->x0 < walk->x0) {
        if (s->x1 > walk->x1) {
          // Cut in two around walk: the left part is drawn, the right part goes on.
          const int32 rightX0 = walk->x1 + 1;
          const int32 rightX1 = s->x1;
          const float rightZ1 = s->invZ1;
          const float step = s->invZStep;
          SetX1(s, walk->x0 - 1);
          if (kLink) link(prev, s, walk);
          qRndrSpan* placed = out.Emit(s, kLink);
          if (kLink) prev = placed;
          qRndrSpan* r = take();
          if (r == nullptr) {
            Exhaust();
            break;
          }
          r->x1 = rightX1;
          r->invZ1 = rightZ1;
          r->invZStep = step;
          SetX0(r, rightX0);
          if (kLink) {
            prev = walk;
            walk = walk->next;
          }
          s = r;
          continue;
        }
        SetX1(s, walk->x0 - 1);
        if (kLink) link(prev, s, walk);
        out.Emit(s, kLink);
        break;
      }
      if (s->x1 <= walk->x1) {
        giveBack(s);  // hidden
        break;
      }
      SetX0(s, walk->x1 + 1);
      prev = walk;
      walk = walk->next;
      continue;
    }
    // s is in front of walk.
    if (s->x1 < walk->x1) {
      if (walk->x0 < s->x0) {
        if (kLink) {
          // walk is cut in three: its right part needs a record of its own.
          qRndrSpan* r = take();
          if (r == nullptr) {
            giveBack(s);
            Exhaust();
            break;
          }
          r->x1 = walk->x1;
          r->invZ1 = walk->invZ1;
          r->invZStep = walk->invZStep;
          SetX0(r, s->x1 + 1);
          r->next = walk->next;
          SetX1(walk, s->x0 - 1);
          s->next = r;
          walk->next = s;
        }
        out.Emit(s, kLink);
        break;
      }
      if (kLink) {
        SetX0(walk, s->x1 + 1);
        link(prev, s, walk);
      }
      out.Emit(s, kLink);
      break;
    }
    if (s->x0 <= walk->x0) {
      qRndrSpan* const after = walk->next;
      if (s->x1 > walk->x1) {
        // s replaces walk; its part beyond walk goes on against the following spans.
        const int32 rightX0 = walk->x1 + 1;
        const int32 rightX1 = s->x1;
        const float rightZ1 = s->invZ1;
        const float step = s->invZStep;
        SetX1(s, walk->x1);
        if (kLink) {
          link(prev, s, after);
          Dropped(walk);
        }
        qRndrSpan* placed = out.Emit(s, kLink);
        if (kLink) prev = placed;
        walk = after;
        qRndrSpan* r = take();
        if (r == nullptr) {
          Exhaust();
          break;
        }
        r->x1 = rightX1;
        r->invZ1 = rightZ1;
        r->invZStep = step;
        SetX0(r, rightX0);
        s = r;
        continue;
      }
      if (kLink) {
        link(prev, s, after);
        Dropped(walk);
      }
      out.Emit(s, kLink);
      break;
    }
    if (kLink) SetX1(walk, s->x0 - 1);
    prev = walk;
    walk = walk->next;
  }
  *count = out.count;
  if (kLink) {
    B.last = s;
    B.walk = walk;
    B.prev = prev;
  }
}

}  // namespace

int32 qRndrAllocSpanBuffer(int32 rows) {
  qRndrFreeSpanBuffer();
  if (rows < 0) rows = 0;
  B.rows = rows;
  B.capacityRows = rows + QRNDR_EXTRA_ROWS;
  const size_t records = static_cast<size_t>(B.capacityRows) * QRNDR_SPANS_PER_ROW;
  B.rowHeads = static_cast<qRndrSpan**>(std::calloc(static_cast<size_t>(B.capacityRows), sizeof(qRndrSpan*)));
  // One record more than the pool: the scratch record of an exhausted pass.
  // Aligned to cache lines so that no record straddles two of them (a walk reads x1 and then
  // the 1/z ends of the same record).
  const size_t poolBytes = ((records + 1) * sizeof(qRndrSpan) + kLine - 1) / kLine * kLine;
  B.pool = static_cast<qRndrSpan*>(std::aligned_alloc(kLine, poolBytes));
  if (B.pool != nullptr) std::memset(static_cast<void*>(B.pool), 0, poolBytes);
  g_jumps = static_cast<u32*>(std::calloc(static_cast<size_t>(rows) * kBuckets + 1, sizeof(u32)));
  if (B.rowHeads == nullptr || B.pool == nullptr || g_jumps == nullptr) {
    qERR(QERR_ERROR, "Span buffer: no memory for %d rows.", static_cast<int>(rows));
    qRndrFreeSpanBuffer();
  } else {
    B.poolEnd = B.pool + records;
  }
  qRndrResetSpanBuffer();
  B.maskCount = 0;
  qRndrRoutines.spanInsert = qRndrSpanInsert;
  qRndrRoutines.spanEmit = qRndrSpanEmit;
  return 0;
}

int32 qRndrFreeSpanBuffer() {
  std::free(B.rowHeads);
  std::free(B.pool);
  std::free(g_jumps);
  g_jumps = nullptr;
  B = {};
  return 0;
}

void qRndrResetSpanBuffer() {
  if (B.rowHeads != nullptr) {
    std::memset(B.rowHeads, 0, static_cast<size_t>(B.rows) * sizeof(qRndrSpan*));
    std::memset(g_jumps, 0, static_cast<size_t>(B.rows) * kBuckets * sizeof(u32));
  }
  B.cursor = B.pool;
  B.last = nullptr;
  B.walk = nullptr;
  B.prev = nullptr;
  B.exhausted = 0;
  B.reported = 0;
  if (B.pool == nullptr) return;
  for (int32 i = 0; i < B.maskCount; ++i) {
    qRndrRasterScreenMask(B.masks[i].points, B.masks[i].count);
  }
}

void qRndrClearScreenMasks() { B.maskCount = 0; }

void qRndrAddScreenMask(const qRndrVertex* points, int32 count) {
  if (B.maskCount >= QRNDR_MAX_SCREEN_MASKS || points == nullptr || count < 0) return;
  const int32 n = count < QRNDR_MASK_POINTS ? count : QRNDR_MASK_POINTS;
  qRndrScreenMask& m = B.masks[B.maskCount++];
  for (int32 i = 0; i < n; ++i) m.points[i] = points[i];
  m.count = n;
}

void qRndrAddScreenMaskRect(const RECT* rect, int32 half, float invZ) {
  if (rect == nullptr) return;
  float l = static_cast<float>(rect->left), t = static_cast<float>(rect->top);
  float r = static_cast<float>(rect->right), b = static_cast<float>(rect->bottom);
  if (half) {
    l *= 0.5f;
    t *= 0.5f;
    r *= 0.5f;
    b *= 0.5f;
  }
  const qRndrVertex pts[4] = {{l, t, invZ}, {l, b, invZ}, {r, b, invZ}, {r, t, invZ}};
  qRndrAddScreenMask(pts, 4);
}

void qRndrSpanInsert(qRndrSpan** pieces, int32 row, int32* count) { Clip<true, false>(pieces, row, count); }

void qRndrSpanInsertOverwrite(qRndrSpan** pieces, int32 row, int32* count) {
  Clip<true, true>(pieces, row, count);
}

void qRndrSpanEmit(qRndrSpan** pieces, int32 row, int32* count) { Clip<false, false>(pieces, row, count); }

void qRndrSpanEmitWhole(qRndrSpan** pieces, int32 row, int32* count) {
  *count = 0;
  if (B.exhausted || B.pool == nullptr || row < 0 || row >= B.rows) return;
  if (B.cursor >= B.poolEnd) {
    Exhaust();
    return;
  }
  qRndrSpan* s = B.cursor++;
  s->next = nullptr;
  pieces[0] = s;
  *count = 1;
}

void qRndrSpanVisible(int32 row, int32* out) {
  *out = 0;
  if (B.rowHeads == nullptr || row < 0 || row >= B.rows) return;
  qRndrSpan* s = B.cursor;
  if (s->x1 < s->x0) return;
  const qRndrSpan* walk = B.rowHeads[row];
  if (walk != nullptr && s->x1 >= walk->x0) {
    if (const qRndrSpan* j = Shortcut(row, s->x0)) walk = j->next;
  }
  for (;;) {
    while (walk != nullptr && walk->x1 < s->x0) walk = walk->next;
    if (walk == nullptr || s->x1 < walk->x0 || !Behind(s, walk) || s->x0 < walk->x0) {
      *out = 1;
      return;
    }
    if (s->x1 <= walk->x1) return;
    SetX0(s, walk->x1 + 1);
    walk = walk->next;
  }
}

int32 qRndrSpanInFront(const qRndrSpan* a, const qRndrSpan* b) {
  const float t = qRndrTolerance.tolerance;
  if (b->x0 == b->x1) {
    const float za = a->x0 == a->x1 ? a->invZ0 : a->invZ0 + static_cast<float>(b->x1 - a->x0) * a->invZStep;
    return za * qRndrTolerance.tolerancePlus >= b->invZ0 ? 1 : 0;
  }
  if (a->x0 == a->x1) {
    const float zb = b->invZ0 + static_cast<float>(a->x1 - b->x0) * b->invZStep;
    return a->invZ0 >= zb * qRndrTolerance.toleranceInverse ? 1 : 0;
  }
  // Phase 1: b's ends against a's line (each value is a's length times the height above it).
  const float la = static_cast<float>(a->x1 - a->x0);
  const float da = a->invZ0 - a->invZ1;
  const float p0 = (b->invZ0 - a->invZ0) * la + da * static_cast<float>(b->x0 - a->x0);
  const float p1 = (b->invZ1 - a->invZ0) * la + da * static_cast<float>(b->x1 - a->x0);
  if (p0 >= -t && p1 >= -t) return 0;
  if (!(p0 > t) && !(p1 > t)) return 1;
  // Phase 2: the spans cross; a's ends against b's line.
  const float lb = static_cast<float>(b->x1 - b->x0);
  const float db = b->invZ0 - b->invZ1;
  const float q0 = (a->invZ0 - b->invZ0) * lb + db * static_cast<float>(a->x0 - b->x0);
  const float q1 = (a->invZ1 - b->invZ0) * lb + db * static_cast<float>(a->x1 - b->x0);
  if (q0 >= -t && q1 >= -t) return 1;
  if (!(q0 > t) && !(q1 > t)) return 0;
  // Phase 3: the sums of both ends over the common range.
  const int32 c0 = a->x0 > b->x0 ? a->x0 : b->x0;
  const int32 c1 = a->x1 < b->x1 ? a->x1 : b->x1;
  auto at = [](const qRndrSpan* s, int32 x) {
    if (x == s->x0) return s->invZ0;
    if (x == s->x1) return s->invZ1;
    return s->invZ0 + static_cast<float>(x - s->x0) * s->invZStep;
  };
  return at(a, c0) + at(a, c1) >= at(b, c0) + at(b, c1) ? 1 : 0;
}
