// Sequence events that control animations and sequences: starting other animations (alone or
// between two nodes), stopping, resetting and disabling them, starting and ending sequences,
// loops, conditional blocks and the user callback.
#include <cmath>

#include "qClass/cls_di.h"
#include "qClass/qclass.h"
#include "qEffect/qeff_events_int.h"

using qeff::g_anim;

namespace {

constexpr float kElapsedCap = 86400.0f;  // a day: an endless loop keeps the clock's precision

// Starts, stops and resets run reset sequences at once, and their events may start, stop and
// reset animations again: an animation whose reset resets itself would never return. Nested
// this deep, such an event does nothing.
constexpr int32 kMaxNesting = 8;
int32 g_nesting = 0;

class Nested {
 public:
  Nested() : allowed_(g_nesting < kMaxNesting) { ++g_nesting; }
  ~Nested() { --g_nesting; }
  Nested(const Nested&) = delete;
  Nested& operator=(const Nested&) = delete;
  bool allowed() const { return allowed_; }

 private:
  bool allowed_;
};

bool Running(const qEffAnim* a) { return a->state == ANIM_STATE_RUNNING || a->state == ANIM_STATE_INVALID_RUNNING; }

// A line from the point straight up by `height` hits something (first hit only, nodes with the
// game's bit 18 skipped); `hide` is left out of the query.
bool CoveredAbove(const Vec3& from, float height, vwNode* hide) {
  vwNode* world = g_anim.block.world;
  if (world == nullptr) return false;
  const uint32 had = hide != nullptr ? hide->flags & vwNF_INTERSECT_SURFACE : 0;
  if (hide != nullptr) hide->flags &= ~vwNF_INTERSECT_SURFACE;
  const int32 firstOnly = vClsDIGetFirstHitOnly();
  vClsDISetFirstHitOnly(1);
  vClsDISetExcludeFlags(vwDI_EXCLUDE_GAME);
  vClsDIResult result;
  const bool hit = vClsDILine(world, &result, from.x, from.y, from.z, from.x, from.y + height, from.z) == 0;
  vClsDISetFirstHitOnly(firstOnly);
  if (hide != nullptr) hide->flags |= had;
  return hit;
}

// The condition of SEQ_IF and SEQ_ELSE_IF, by the first of its flags in the order 1, 2, 8, 0x10,
// 4; false without one.
bool Condition(qEffAnim* anim, const u8* ev) {
  const uint32 flags = qEffEvU32(ev, 12);
  const float value = qEffEvF32(ev, 20);
  const qEffModuleBlock& b = g_anim.block;
  if (flags & 0x1) return qEffNextRandom() <= value;
  if (flags & 0x2) return b.refValid && qEffDistanceSqToReference(anim->target) <= value;
  if (flags & 0x8) return b.refValid && CoveredAbove(b.refPos, value, nullptr);
  if (flags & 0x10) {
    vwNode* node = qEffAnimNodeAt(anim, qEffEvI32(ev, 16));
    return node != nullptr && CoveredAbove(qeff::WorldPosition(node), value, node);
  }
  if (flags & 0x4) return qEffGetEffectsReduction() >= qEffEvI32(ev, 20);
  return false;
}

// The offset of the event after the one at `at` (eventsSize past the last).
int32 After(const qEffSequence* seq, int32 at) {
  if (at < 0 || at > seq->eventsSize - QEFF_EVENT_HEAD_SIZE) return seq->eventsSize;
  return at + qEffEvSize(seq->events + at);
}

int32 Offset(const qEffSequence* seq, const u8* ev) { return int32(ev - seq->events); }

// The chained slot's instance, forgotten once it no longer runs.
void ForgetEnded(qEffChainSlot* slot) {
  if (slot != nullptr && slot->instance != nullptr && !Running(slot->instance)) slot->instance = nullptr;
}

}  // namespace

namespace qeff {

int32 EvActivateBetween(qEffAnim* anim, qEffSequence*, u8* ev) {
  const Nested nested;
  qEffAnim* target = CachedAnimI16(ev, 16, 48);
  if (target == nullptr || !nested.allowed()) return QEFF_SEQ_DONE;
  const uint32 flags = qEffEvU32(ev, 12);
  // One end: its offset (the payload's, the running animation's, or zero) relative to a node of
  // the table or the running animation's activation node, or turned into world space through it.
  auto end = [&](uint32 shift, uint32 payload, uint32 own, const Vec3& ownOffset, int32 tableAt, int32 offsetAt,
                 vwNode* activationNode, Vec3* offset) -> vwNode* {
    *offset = (flags & payload) ? qEffEvVec3(ev, offsetAt) : (flags & own) ? ownOffset : Vec3{0.0f, 0.0f, 0.0f};
    vwNode* table = qEffAnimNodeAt(anim, qEffEvI16(ev, tableAt));
    if (flags & (0x1u << shift)) return table;
    if (flags & (0x2u << shift)) {
      if (table != nullptr) vwNodeLocalToWorld(table, offset);
      return nullptr;
    }
    if (flags & (0x4u << shift)) return activationNode;
    if ((flags & (0x8u << shift)) && activationNode != nullptr) vwNodeLocalToWorld(activationNode, offset);
    return nullptr;
  };
  Vec3 offsetA, offsetB;
  vwNode* nodeA = end(0, 0x10, 0x20, anim->offsetA, 52, 56, anim->nodeA, &offsetA);
  vwNode* nodeB = end(6, 0x400, 0x800, anim->offsetB, 54, 68, anim->nodeB, &offsetB);
  qEffAnim* started = qEffAnimActivateBetween(target, nullptr, nodeA, &offsetA, nodeB, &offsetB);
  if (qEffChainSlot* slot = ChainSlot(anim, qEffEvI16(ev, 50))) slot->instance = started;
  return QEFF_SEQ_DONE;
}

int32 EvStartSequence(qEffAnim* anim, qEffSequence*, u8* ev) {
  qEffSequence* s = CachedSequence(anim, ev, 12, 44);
  if (s != nullptr && s->state == QEFF_SEQ_WAITING) s->state = QEFF_SEQ_DUE;
  return QEFF_SEQ_DONE;
}

int32 EvEndSequence(qEffAnim* anim, qEffSequence* seq, u8* ev) {
  qEffSequence* s = CachedSequence(anim, ev, 12, 44);
  if (s == seq) {
    // Its own sequence: past the last event, so the run time ends it after this one.
    seq->current = seq->eventsSize;
  } else if (s != nullptr) {
    s->state = QEFF_SEQ_DONE;
  }
  return QEFF_SEQ_DONE;
}

int32 EvActivate(qEffAnim* anim, qEffSequence* seq, u8* ev) {
  qEffChainSlot* slot = ChainSlot(anim, qEffEvI16(ev, 50));
  const int32 flags = qEffEvI16(ev, 46);
  if (FirstFrame(seq)) {
    if (slot != nullptr) slot->instance = nullptr;
    const Nested nested;
    qEffAnim* target = CachedAnimI16(ev, 12, 48);
    if (target == nullptr || !nested.allowed()) return QEFF_SEQ_DONE;
    const int32 rootIndex = qEffEvI16(ev, 44);
    vwNode* root = rootIndex >= 1 ? qEffAnimNodeAt(anim, rootIndex) : nullptr;
    const int32 refIndex = qEffEvI16(ev, 52);
    const bool hasRef = refIndex >= 1 || refIndex == -200;
    const Vec3 vector = qEffEvVec3(ev, 56);
    const Vec3& v = anim->vector;
    qEffAnim* started = nullptr;
    if (flags & 1) {
      Vec3 at;
      vwNode* ref = hasRef ? ReferencePoint(anim, refIndex, vector, &at) : nullptr;
      if (ref != nullptr) {
        Vec3 turn{0.0f, 0.0f, 0.0f};
        if (flags & 4) {
          Vec3 point = at, angles{};
          vwNodeGetWorldOrientation(ref, &point, &angles);
          const Vec3 extra = qEffEvVec3(ev, 68);
          turn = Vec3{angles.x + extra.x, angles.y + extra.y, angles.z + extra.z};
        }
        started = qEffAnimActivateAt(target, root, at.x, at.y, at.z, turn.x, turn.y, turn.z, v.x, v.y, v.z);
      }
    } else if (flags & 8) {
      vwNode* nodeA = hasRef ? qEffAnimNodeAt(anim, refIndex) : nullptr;
      started = qEffAnimActivateAtNode(target, root, nodeA, &vector, &v);
    } else {
      started = qEffAnimActivate(target, root, v.x, v.y, v.z);
    }
    if (slot != nullptr) slot->instance = started;
  }
  if ((flags & 0x10) && slot != nullptr && slot->instance != nullptr && Running(slot->instance)) {
    return QEFF_SEQ_IN_PROGRESS;
  }
  ForgetEnded(slot);
  return QEFF_SEQ_DONE;
}

int32 EvStopAnim(qEffAnim*, qEffSequence*, u8* ev) {
  const Nested nested;
  qEffAnim* a = CachedAnimI32(ev, 12, 44);
  if (a != nullptr && nested.allowed()) qEffAnimStop(a);
  return QEFF_SEQ_DONE;
}

int32 EvResetAnim(qEffAnim*, qEffSequence*, u8* ev) {
  const Nested nested;
  qEffAnim* a = CachedAnimI32(ev, 12, 44);
  if (a != nullptr && nested.allowed()) qEffAnimReset(a, nullptr);
  return QEFF_SEQ_DONE;
}

int32 EvDisableAnim(qEffAnim*, qEffSequence*, u8* ev) {
  qEffAnim* a = CachedAnimI32(ev, 12, 44);
  if (a == nullptr || a->state == ANIM_STATE_CORRUPT) return QEFF_SEQ_DONE;
  // A running animation finishes its run and is disabled when it ends.
  a->state = a->state == ANIM_STATE_RUNNING ? ANIM_STATE_INVALID_RUNNING : ANIM_STATE_INVALID;
  return QEFF_SEQ_DONE;
}

int32 EvLoop(qEffAnim* anim, qEffSequence* seq, u8* ev) {
  seq->loopTime += seq->time;
  seq->loopCount = int16(seq->loopCount + 1);
  const uint32 flags = qEffEvU32(ev, 12);
  if (flags & 1) {
    const int16 count = qEffEvI16(ev, 16);
    if (count != -1 && seq->loopCount == count) return QEFF_SEQ_DONE;
  } else if (flags & 2) {
    const float seconds = qEffEvF32(ev, 16);
    if (seconds >= 0.0f && seconds <= seq->loopTime) return QEFF_SEQ_DONE;
  }
  if (anim->elapsed > kElapsedCap) anim->elapsed = kElapsedCap;
  qEffSequenceRewind(seq);
  return QEFF_SEQ_DUE;
}

int32 EvIf(qEffAnim* anim, qEffSequence* seq, u8* ev) {
  if (Condition(anim, ev)) return QEFF_SEQ_DONE;
  // Skip to the first alternative that holds, an ELSE or the END_IF; the run time then goes on
  // after it. Sizes are at least a head, so the walk ends.
  for (int32 at = After(seq, Offset(seq, ev)); at < seq->eventsSize; at = After(seq, at)) {
    const u8* e = seq->events + at;
    const u8 type = qEffEvType(e);
    if (type == SEQ_ELSE || type == SEQ_END_IF || (type == SEQ_ELSE_IF && Condition(anim, e))) {
      seq->current = at;
      return QEFF_SEQ_DONE;
    }
  }
  seq->current = seq->eventsSize;
  return QEFF_SEQ_DONE;
}

int32 EvSkipToEndIf(qEffAnim*, qEffSequence* seq, u8* ev) {
  for (int32 at = After(seq, Offset(seq, ev)); at < seq->eventsSize; at = After(seq, at)) {
    if (qEffEvType(seq->events + at) == SEQ_END_IF) {
      seq->current = at;
      return QEFF_SEQ_DONE;
    }
  }
  seq->current = seq->eventsSize;
  return QEFF_SEQ_DONE;
}

int32 EvCallback(qEffAnim* anim, qEffSequence*, u8* ev) {
  if (anim->callback != nullptr) anim->callback(anim, anim->userData, qEffEvI32(ev, 12));
  return QEFF_SEQ_DONE;
}

int32 EvNop(qEffAnim*, qEffSequence*, u8*) { return QEFF_SEQ_DONE; }

}  // namespace qeff
