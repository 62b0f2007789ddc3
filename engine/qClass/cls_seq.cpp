// Sequence nodes: children shown one at a time, each for its own duration.

#include "qClass/cls_seq.h"

#include <cstdlib>
#include <cstring>

#include "qClass/cls_internal.h"
#include "qClass/cls_list.h"
#include "qUtil/qutil.h"

namespace {

// A frame time that would take more slot changes than this in one step (slots so short that
// subtracting them no longer moves the timer) restarts the current slot instead.
constexpr int32 kMaxAdvancesPerStep = 65536;

// Returns null unless the node passes the sequence class check; the caller then returns the status
// left in st.
vwSequenceData* Data(vwNode* node, vwNodeStatus* st) {
  *st = vwNodeCheckClass(node, vwCLASS_SEQUENCE);
  return *st == vwSTATUS_OK ? static_cast<vwSequenceData*>(node->classData) : nullptr;
}

// Moves to the next slot in the current direction, turning or wrapping at the ends.
void Advance(vwSequenceData* s) {
  // Without loop, the end slot gets a second turn when the direction flips: with three slots and
  // step +1, current 2 becomes 3, is pulled back to 2 and step turns to -1, so the order runs 0,
  // 1, 2, 2, 1, 0, 0.
  s->current += s->step;
  if (s->current >= s->count) {
    if (s->loop) {
      s->current = 0;
    } else {
      s->current = s->count - 1;
      s->step = -s->step;
    }
    if (!s->repeat) s->active = 0;
  } else if (s->current < 0) {
    if (s->loop) {
      s->current = s->count - 1;
    } else {
      s->current = 0;
      s->step = -s->step;
    }
    if (!s->repeat) s->active = 0;
  }
}

}  // namespace

float vwClsFrameTime() { return qFrameClock.frameTime; }

vwNode* vwSequenceNew() {
  vwNode* node = vwNodeNew();
  if (!node) return nullptr;
  auto* s = static_cast<vwSequenceData*>(std::calloc(1, sizeof(vwSequenceData)));
  if (!s) {
    qERR(QERR_ERROR, "Out of memory creating a sequence node.");
    vwNodeDestroy(node);
    return nullptr;
  }
  // calloc leaves the sequence inactive, without loop or repeat, and with no slots. Only step
  // needs a non-zero start, since with 0 Advance would never leave the current slot.
  s->step = 1;
  node->classType = vwCLASS_SEQUENCE;
  node->classData = s;
  vwListAdd(vwLIST_SEQUENCES, node);
  return node;
}

vwNodeStatus vwSequenceAddChild(vwNode* node, vwNode* child, int32 index, float duration) {
  vwNodeStatus st;
  vwSequenceData* s = Data(node, &st);
  if (!s) return st;
  if (!child) return vwClsNullNode();
  if (index < 0 || index > s->count) {
    qERR(QERR_WARNING, "vwSequenceAddChild(): index %d outside 0..%d for node %s; clamped.", index, s->count,
         node->description);
    index = index < 0 ? 0 : s->count;
  }
  // Attaching comes first, so a refusal leaves the slots untouched; if the growth below fails, the
  // child is detached again and both sides still agree.
  st = vwNodeAttachChild(node, child);
  if (st != vwSTATUS_OK) return st;
  const size_t size = sizeof(vwSequenceData) + sizeof(vwSequenceSlot) * static_cast<size_t>(s->count + 1);
  // A failed realloc keeps the old block alive, and classData still points to it. A successful one
  // may move the block, so classData must be set again before anything else reads it.
  auto* grown = static_cast<vwSequenceData*>(std::realloc(s, size));
  if (!grown) {
    qERR(QERR_ERROR, "Out of memory adding a slot to sequence %s.", node->description);
    vwNodeDetachChild(node, child);
    return vwSTATUS_FAILED;
  }
  s = grown;
  node->classData = s;
  // The ranges overlap, hence memmove. With count 3 and index 1, slots 1 and 2 move to 2 and 3; at
  // index == count nothing moves.
  std::memmove(&s->slots[index + 1], &s->slots[index],
               sizeof(vwSequenceSlot) * static_cast<size_t>(s->count - index));
  s->slots[index] = vwSequenceSlot{child, duration};
  s->count++;
  return vwSTATUS_OK;
}

vwNodeStatus vwSequenceDeleteChild(vwNode* node, vwNode* child) {
  vwNodeStatus st;
  vwSequenceData* s = Data(node, &st);
  if (!s) return st;
  if (!child) return vwClsNullNode();
  vwNodeDetachChild(node, child);
  for (int32 i = 0; i < s->count; i++) {
    if (s->slots[i].child == child) {
      std::memmove(&s->slots[i], &s->slots[i + 1],
                   sizeof(vwSequenceSlot) * static_cast<size_t>(s->count - i - 1));
      s->count--;
      break;
    }
  }
  // Deleting the last of three slots while it is current leaves current 2 with count 2, so the
  // sequence goes back to slot 0.
  if (s->current >= s->count) s->current = 0;
  return vwSTATUS_OK;
}

// Each setter stores the value as given and leaves current and timer alone, so a sequence that is
// switched off and on again goes on from where it stood.
#define SEQ_SETTER(name, field)                  \
  vwNodeStatus name(vwNode* node, int32 value) { \
    vwNodeStatus st;                             \
    vwSequenceData* s = Data(node, &st);         \
    if (!s) return st;                           \
    s->field = value;                            \
    return vwSTATUS_OK;                          \
  }
SEQ_SETTER(vwSequenceSetActive, active)
SEQ_SETTER(vwSequenceSetRepeat, repeat)
SEQ_SETTER(vwSequenceSetLoop, loop)
SEQ_SETTER(vwSequenceSetPause, pause)
#undef SEQ_SETTER

vwNodeStatus vwSequenceStep(vwNode* node) {
  vwNodeStatus st;
  vwSequenceData* s = Data(node, &st);
  if (!s) return st;
  // Leaving before the timer is advanced means that time spent paused or inactive is not caught up
  // later.
  if (s->pause || !s->active || s->count <= 0) return vwSTATUS_OK;
  if (s->current < 0 || s->current >= s->count) s->current = 0;
  s->timer += vwClsFrameTime();

  bool anyPositive = false;
  for (int32 i = 0; i < s->count && !anyPositive; i++) anyPositive = s->slots[i].duration > 0.0f;
  if (!anyPositive) {
    // Slots that take no time would be passed forever: one slot per step.
    if (s->timer > s->slots[s->current].duration) {
      s->timer = 0.0f;
      Advance(s);
    }
    return vwSTATUS_OK;
  }
  int32 advances = 0;
  // The time left over carries into the next slot. With loop and repeat set and durations 0.5 and
  // 0.25, a timer of 0.8 leaves slot 0 with 0.3, then slot 1 with 0.05, and stops on slot 0. A
  // timer exactly equal to the duration stays on the slot.
  while (s->timer > s->slots[s->current].duration) {
    if (++advances > kMaxAdvancesPerStep) {
      s->timer = 0.0f;
      break;
    }
    s->timer -= s->slots[s->current].duration;
    Advance(s);
  }
  return vwSTATUS_OK;
}

// Pause is not tested here: a paused sequence goes on showing its child, while an inactive one
// shows none.
vwNode* vwSequenceGetCurrentChild(const vwNode* node) {
  if (!node || node->classType != vwCLASS_SEQUENCE || !node->classData) return nullptr;
  const auto* s = static_cast<const vwSequenceData*>(node->classData);
  if (!s->active || s->current < 0 || s->current >= s->count) return nullptr;
  return s->slots[s->current].child;
}
