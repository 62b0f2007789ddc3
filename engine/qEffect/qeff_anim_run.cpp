// The animation run time: the activation forms, starting, the per-frame tick with its gates and
// the skip rotor, stepping sequences, stopping, finishing and resetting, node states and the
// damage triggers.
#include <cmath>
#include <cstring>

#include "qClass/qclass.h"
#include "qEffect/qeff_internal.h"
#include "qError/qerror.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_model.h"
#include "qUtil/qutil.h"
#include "qWeapon/qweapon.h"

using qeff::g_anim;

namespace {

constexpr uint32 kGateFlags = QEFF_ANIM_DISTANCE_GATE | QEFF_ANIM_VISIBILITY_GATE | QEFF_ANIM_ZONE_GATE;
constexpr float kVectorEpsilon = 0.01f;
constexpr u8 kZoneRotorLimit = 10;

// INVALID_RUNNING counts as running so that Stop still works on it; Finish then turns it back into
// INVALID, not READY.
bool IsRunning(const qEffAnim* a) {
  return a->state == ANIM_STATE_RUNNING || a->state == ANIM_STATE_INVALID_RUNNING;
}

// resetDelay -99: once started, the animation cannot be started again until it is reset.
bool IsOneShot(const qEffAnim* a) { return std::fabs(a->resetDelay + 99.0f) <= 0.1f; }

// Waiting and finished sequences are both inactive, so neither keeps an animation alive in the
// tick.
bool SequenceActive(const qEffSequence& s) { return s.state == QEFF_SEQ_DUE || s.state == QEFF_SEQ_IN_PROGRESS; }

// CORRUPT is a final state here: Start, Finish and ResetAt all refuse it, so a caller that ticks
// has to drop its callback itself.
void ReportCorrupt(qEffAnim* a, const qEffSequence& s) {
  a->state = ANIM_STATE_CORRUPT;
  qERR(QERR_ERROR, "Corrupt animation:\n  Animation: %s; Sequence: %s\n", a->name, s.name);
}

// Copies hang on the next chain of the animation they were made from. Start and ResetAt walk that
// chain from its head to find an idle copy before they make another.
void AppendInstance(qEffAnim* anim, qEffAnim* inst) {
  qEffAnim* last = anim;
  while (last->next != nullptr) last = last->next;
  last->next = inst;
}

// Successive animations that fail a gate re-test on different later frames.
void SpreadRetest(qEffAnim* a) {
  u8& rotor = g_anim.rotor;
  // The rotor is shared by all gated animations. With priority 8 the limit is 80 / 4 = 20: an
  // animation that takes skip 20 pushes the rotor to 21, which wraps to 1 for the next one.
  a->skip = rotor;
  ++rotor;
  if (rotor > (a->priority * 10) / 4) rotor = 1;
}

// False when a gate holds the animation back this frame.
bool PassGates(qEffAnim* a) {
  if ((a->flags & kGateFlags) == 0) return true;
  // A skip of 3 holds the animation back for three ticks without testing anything; the fourth tick
  // tests the gates again.
  if (a->skip > 0) {
    --a->skip;
    return false;
  }
  const qEffModuleBlock& b = g_anim.block;
  if (a->flags & QEFF_ANIM_DISTANCE_GATE) {
    // Without a reference position the gate stays shut, and no skip is set, so the next tick tests
    // again.
    if (!b.refValid) return false;
    // The distance is squared, so distMin and distMax are compared as squared values too. The
    // range includes distMin and excludes distMax. A null target gives 0 and passes only if
    // distMin is 0 or less.
    const float d = qEffDistanceSqToReference(a->target);
    if (d < a->distMin || d >= a->distMax) {
      SpreadRetest(a);
      return false;
    }
  }
  if (a->flags & QEFF_ANIM_ZONE_GATE) {
    if (!b.zonesValid) return false;
    *vModGetZoneFilter() = b.zones;
    // An animation without a target is tested as a node that has no zone.
    const u8 zone = a->target != nullptr ? a->target->zoneID : u8(vwNODE_NO_ZONE);
    if (!vModZoneFilterAccepts(zone)) {
      u8& rotor = g_anim.rotor;
      a->skip = rotor;
      ++rotor;
      if (rotor > kZoneRotorLimit) rotor = 1;
      return false;
    }
  }
  if (a->flags & QEFF_ANIM_VISIBILITY_GATE) {
    if (a->target == nullptr || (a->target->flags & vwNF_DRAWN) == 0) {
      SpreadRetest(a);
      return false;
    }
    // Passing uses the flag up, so the gate opens again only after the target has been marked as
    // drawn once more. This test comes last so that a failed distance or zone gate leaves the flag
    // alone.
    a->target->flags &= ~vwNF_DRAWN;
  }
  return true;
}

// One component beyond the epsilon is enough: (0.005, 0, 0.02) sets the flag, (0.005, 0, 0.005)
// clears it.
void SetVectorFlag(qEffAnim* a) {
  const Vec3& v = a->vector;
  if (std::fabs(v.x) > kVectorEpsilon || std::fabs(v.y) > kVectorEpsilon || std::fabs(v.z) > kVectorEpsilon) {
    a->flags |= QEFF_ANIM_HAS_VECTOR;
  } else {
    a->flags &= ~QEFF_ANIM_HAS_VECTOR;
  }
}

// A root the start put into the world goes to the position (and, unless it faces the camera, the
// orientation); only camera and object3d roots move.
void PlaceRoot(qEffAnim* a, const Vec3& p, const Vec3& r) {
  // A root that was already in a world or under a camera keeps its own transform; Prepare sets the
  // flag only for roots it added itself.
  if ((a->flags & QEFF_ANIM_PLACED) == 0 || a->root == nullptr) return;
  const bool orient = (a->flags & QEFF_ANIM_FACES_CAMERA) == 0;
  if (a->root->classType == vwCLASS_CAMERA) {
    vwCameraSetTranslate(a->root, p.x, p.y, p.z);
    if (orient) vwCameraSetRotate(a->root, r.x, r.y, r.z);
  } else if (a->root->classType == vwCLASS_OBJECT3D) {
    vwObject3DSetTranslate(a->root, p.x, p.y, p.z);
    if (orient) vwObject3DSetRotate(a->root, r.x, r.y, r.z);
  }
}

constexpr Vec3 kZero{0.0f, 0.0f, 0.0f};

// Forms 1 and 2.
qEffAnim* ActivateAt(qEffAnim* anim, vwNode* node, const Vec3& p, const Vec3& r, const Vec3& v, int32 form) {
  // The start has to come first: it decides which instance runs, possibly a copy and not anim, and
  // sets the placed flag that PlaceRoot reads.
  qEffAnim* inst = qEffAnimStart(anim, node);
  if (inst == nullptr) return nullptr;
  PlaceRoot(inst, p, r);
  inst->vector = v;
  SetVectorFlag(inst);
  // The instance may have run before, so nodes and offsets from an earlier activation with nodes
  // are cleared.
  inst->nodeA = inst->nodeB = nullptr;
  inst->offsetA = inst->offsetB = kZero;
  qEffActivationValues values{p, r, v, nullptr, kZero, nullptr, kZero};
  qEffLogActivation(inst, form, node, &values);
  return inst;
}

// Forms 3 and 4: placed as form 2, with activation nodes; a null vector leaves the vector.
qEffAnim* ActivateWithNodes(qEffAnim* anim, vwNode* node, int32 form, vwNode* nodeA, const Vec3* offsetA,
                            vwNode* nodeB, const Vec3* offsetB, const Vec3* vector) {
  qEffAnim* inst = qEffAnimStart(anim, node);
  if (inst == nullptr) return nullptr;
  PlaceRoot(inst, kZero, kZero);
  inst->nodeA = nodeA;
  inst->offsetA = offsetA != nullptr ? *offsetA : kZero;
  inst->nodeB = nodeB;
  inst->offsetB = offsetB != nullptr ? *offsetB : kZero;
  if (vector != nullptr) {
    inst->vector = *vector;
    SetVectorFlag(inst);
  }
  // The log takes the vector from the instance, so with a null argument it records the vector that
  // was kept.
  qEffActivationValues values{kZero, kZero, inst->vector, nodeA, inst->offsetA, nodeB, inst->offsetB};
  qEffLogActivation(inst, form, node, &values);
  return inst;
}

// Counted conditions add to a tally that the caller compares with the number needed; one uncounted
// condition that does not hold fails the whole check. An unknown kind does neither.
bool CountsAsHeld(const qEffPrerequisite& p, int32* counted, bool* failed) {
  bool held = false;
  switch (p.kind) {
    case QEFF_PREREQ_ANIM:
      // Any state but READY holds, so an animation that has been executed counts as well as one
      // that is running.
      held = p.anim->state != ANIM_STATE_READY;
      break;
    case QEFF_PREREQ_NODE:
      held = ((p.node->flags & vwNF_ACTIVE) != 0) == (p.wantActive != 0);
      break;
    default:
      return false;
  }
  if (held && p.counted) ++*counted;
  if (!held && !p.counted) *failed = true;
  return held;
}

}  // namespace

// ---- Settings of the module ----

void qEffSetWorld(vwNode* world) { g_anim.block.world = world; }

// A null position is ignored and the last one stays in force. The distance gate stays shut until
// the first valid call.
void qEffSetReferencePosition(const Vec3* position) {
  if (position == nullptr) return;
  g_anim.block.refPos = *position;
  g_anim.block.refValid = 1;
}

void qEffSetCameraZones(const vModZoneSet* zones) {
  if (zones == nullptr || zones->count == 0) return;
  for (int32 i = 0; i < zones->count && i < 3; ++i) {
    // One entry without a zone rejects the whole set, and the previous set stays in use.
    if (zones->ids[i] == vwNODE_NO_ZONE) return;
  }
  g_anim.block.zones = *zones;
  g_anim.block.zonesValid = 1;
}

void qEffSetEffectsReduction(int32 level) { g_anim.reduction = level; }
int32 qEffGetEffectsReduction() { return g_anim.reduction; }

void qEffAnimSetCallback(qEffAnim* anim, qEffAnimCallback callback, void* userData) {
  if (anim == nullptr) return;
  anim->callback = callback;
  anim->userData = userData;
}

void qEffAnimClearPrerequisites(qEffAnim* anim) {
  // The entries stay in the array; with a count of zero the check passes at once.
  if (anim != nullptr) anim->prereqCount = 0;
}

// Returns 0 for a null node or one whose world position cannot be read, which looks the same as a
// node exactly at the reference. Whether the reference is valid is for the caller to check.
float qEffDistanceSqToReference(vwNode* node) {
  Vec3 p{};
  if (node == nullptr || vwNodeGetWorldTranslate(node, &p) != vwSTATUS_OK) return 0.0f;
  const Vec3& r = g_anim.block.refPos;
  const float dx = p.x - r.x, dy = p.y - r.y, dz = p.z - r.z;
  return dx * dx + dy * dy + dz * dz;
}

// ---- Activation forms ----

qEffAnim* qEffAnimActivateAt(qEffAnim* anim, vwNode* node, float px, float py, float pz, float rx, float ry,
                             float rz, float vx, float vy, float vz) {
  return ActivateAt(anim, node, Vec3{px, py, pz}, Vec3{rx, ry, rz}, Vec3{vx, vy, vz}, 1);
}

qEffAnim* qEffAnimActivate(qEffAnim* anim, vwNode* node, float vx, float vy, float vz) {
  return ActivateAt(anim, node, kZero, kZero, Vec3{vx, vy, vz}, 2);
}

qEffAnim* qEffAnimActivateAtNode(qEffAnim* anim, vwNode* node, vwNode* nodeA, const Vec3* offsetA,
                                 const Vec3* vector) {
  // A null vector becomes zero here, so form 3 always overwrites the instance's vector, while form
  // 4 passes null and leaves it.
  return ActivateWithNodes(anim, node, 3, nodeA, offsetA, nullptr, nullptr, vector != nullptr ? vector : &kZero);
}

qEffAnim* qEffAnimActivateBetween(qEffAnim* anim, vwNode* node, vwNode* nodeA, const Vec3* offsetA, vwNode* nodeB,
                                  const Vec3* offsetB) {
  return ActivateWithNodes(anim, node, 4, nodeA, offsetA, nodeB, offsetB, nullptr);
}

// ---- Starting ----

vwNode* qEffAnimEnsureCallbackNode(qEffAnim* a) {
  if (a == nullptr) return nullptr;
  // The node is kept from run to run and replaced only when the engine no longer has it in use.
  if (a->callbackNode == nullptr || !vwNodeIsInUse(a->callbackNode)) a->callbackNode = qeff::NewCallbackNode(a);
  return a->callbackNode;
}

int32 qEffAnimCheckPrerequisites(qEffAnim* a) {
  if (a == nullptr) return 0;
  if (a->prereqCount == 0) return 1;
  int32 counted = 0;
  bool failed = false;
  for (int32 i = 0; i < a->prereqCount && !failed; ++i) {
    qEffPrerequisite& p = a->prereqs[i];
    // Animations are looked up by name on first use and the pointer is kept. A name that is not
    // found fails the check, even for a counted condition.
    if (p.kind == QEFF_PREREQ_ANIM && p.anim == nullptr) {
      p.anim = qEffAnimFind(p.animName);
      if (p.anim == nullptr) return 0;
    }
    // A condition whose node is null is passed over: it neither fails the check nor adds to the
    // tally.
    if (p.kind == QEFF_PREREQ_NODE && p.node == nullptr) continue;
    CountsAsHeld(p, &counted, &failed);
  }
  // With prereqNeeded 2, two held counted conditions out of three are enough, provided that no
  // uncounted one failed.
  return !failed && counted >= a->prereqNeeded;
}

// Brings an instance to the start of a run; returns 0, or -1 if it has no root or the root cannot
// be added to the world.
int32 qEffAnimPrepare(qEffAnim* a) {
  if (a == nullptr || a->root == nullptr) return -1;
  // A root below a node with several parents has no single top: it counts as placed already.
  vwNode* top = vwNodeGetRoot(a->root);
  if (top != nullptr && top->classType != vwCLASS_WORLD && top->classType != vwCLASS_CAMERA) {
    if (g_anim.block.world == nullptr || vwWorldAddChild(g_anim.block.world, a->root) != vwSTATUS_OK) return -1;
    a->flags |= QEFF_ANIM_PLACED;
  } else {
    a->flags &= ~QEFF_ANIM_PLACED;
  }
  a->elapsed = 0.0f;
  // The states must be saved before any sequence runs, because this is what a later reset puts
  // back.
  qEffAnimSaveNodeStates(a);
  for (int32 i = 0; i < a->sequenceCount; ++i) {
    qEffSequence& s = a->sequences[i];
    s.loopCount = 0;
    s.loopTime = 0.0f;
    qEffSequenceRewind(&s);
  }
  return 0;
}

qEffAnim* qEffAnimStart(qEffAnim* anim, vwNode* node) {
  if (anim == nullptr) return nullptr;
  const s8 state = anim->state;
  if (state == ANIM_STATE_INVALID || state == ANIM_STATE_CORRUPT || state == ANIM_STATE_INVALID_RUNNING)
    return nullptr;
  // A one-shot is refused both while it runs and after it has been executed; a reset to READY
  // allows it again.
  if ((state == ANIM_STATE_RUNNING || state == ANIM_STATE_EXECUTED) && IsOneShot(anim)) return nullptr;
  qEffAnim* inst = anim;
  bool freeStandingCopy = false;
  // An idle animation runs itself; only a second start during a run needs another instance from
  // the chain.
  if (state == ANIM_STATE_RUNNING) {
    inst = nullptr;
    if (anim->flags & QEFF_ANIM_PLACED) {
      // Each start of a free-standing animation runs on a copy of its own.
      for (qEffAnim* i = anim; i != nullptr && inst == nullptr; i = i->next) {
        if (!IsRunning(i)) inst = i;
      }
      if (inst == nullptr) {
        inst = qEffAnimNewInstance(anim, node);
        if (inst == nullptr) return nullptr;
        AppendInstance(anim, inst);
        freeStandingCopy = true;
      }
    } else {
      // An animation on a root that belongs to the scene can run again only on a different node,
      // so the caller has to name one.
      if (node == nullptr) return nullptr;
      for (qEffAnim* i = anim; i != nullptr; i = i->next) {
        if (IsRunning(i) && i->root == node) return nullptr;  // it runs there already
        if (!IsRunning(i)) inst = i;
      }
      if (inst == nullptr) {
        inst = qEffAnimNewInstance(anim, node);
        if (inst == nullptr) return nullptr;
        AppendInstance(anim, inst);
      }
    }
  }
  if (node != nullptr && qEffAnimRebind(inst, node) != 0) return nullptr;
  if (!qEffAnimCheckPrerequisites(inst)) return nullptr;
  // A reset can end in Finish, which removes the root from the world and clears the callback, so
  // it must precede Prepare and the callback setup below. A fresh free-standing copy skips the
  // node restore, since its states are saved only in Prepare.
  if (inst->flags & QEFF_ANIM_RESET_ON_LOAD) qEffAnimResetAt(inst, nullptr, freeStandingCopy ? 1 : 0);
  if (qEffAnimPrepare(inst) != 0) return nullptr;
  vwNode* cb = qEffAnimEnsureCallbackNode(inst);
  if (cb == nullptr) return nullptr;
  // The tick finds its instance only through environmentData, so this is set before the callback
  // is added.
  cb->environmentData = inst;
  vwNodeAppendActionCallback(cb, qEffAnimTick);
  inst->state = ANIM_STATE_RUNNING;
  return inst;
}

// ---- Per frame ----

void qEffAnimTick(vwNode* node) {
  auto* a = static_cast<qEffAnim*>(node->environmentData);
  if (a == nullptr) return;
  // While a gate holds, the tick returns before any clock moves, so the animation pauses and later
  // resumes where it was.
  if (!PassGates(a)) return;
  const float dt = qFrameClock.frameTime;
  a->elapsed += dt;
  bool ended = true;
  for (int32 i = 0; i < a->sequenceCount; ++i) {
    qEffSequence& s = a->sequences[i];
    if (!SequenceActive(s)) continue;
    // The time left lives in the shared block, so it is set again for each sequence and every one
    // gets the full frame.
    g_anim.block.timeLeft = dt;
    if (qEffRunSequence(a, &s) < 0) ReportCorrupt(a, s);
    if (SequenceActive(s)) ended = false;
  }
  if (!ended) return;
  // The callback runs before Stop, so it still sees the animation in its running state.
  if (a->callback != nullptr) a->callback(a, a->userData, 0);
  if (a->state == ANIM_STATE_CORRUPT) {
    // A corrupt animation cannot be stopped or reset: it has said it ended, and stops ticking.
    if (a->callbackNode == node) vwNodeSetActionCallback(node, nullptr);
    return;
  }
  qEffAnimStop(a);
}

void qEffAnimDelayTick(vwNode* node) {
  auto* a = static_cast<qEffAnim*>(node->environmentData);
  if (a == nullptr) return;
  a->elapsed += qFrameClock.frameTime;
  if (a->elapsed > a->resetDelay) qEffAnimReset(a, nullptr);
}

void qEffAnimResetTick(vwNode* node) {
  auto* a = static_cast<qEffAnim*>(node->environmentData);
  if (a == nullptr) return;
  const float dt = qFrameClock.frameTime;
  a->elapsed += dt;
  g_anim.block.timeLeft = dt;
  if (qEffRunSequence(a, &a->resetSequence) < 0) ReportCorrupt(a, a->resetSequence);
  if (a->state == ANIM_STATE_CORRUPT) {
    // Finish refuses a corrupt animation and would leave this callback in place, so it is removed
    // here.
    vwNodeSetActionCallback(node, nullptr);
    return;
  }
  if (!SequenceActive(a->resetSequence)) qEffAnimFinish(a);
}

// The loop count and loop time are left alone. Prepare clears them at the start of a run, so a
// rewind in the middle of one keeps the loop's progress.
void qEffSequenceRewind(qEffSequence* s) {
  if (s == nullptr) return;
  s->time = 0.0f;
  s->sincePrev = 0.0f;
  s->current = 0;
  s->state = s->initialState;
}

// Runs the packed events from the byte offset in current until one has to wait, one stays in
// progress or the list ends. Returns 0, or -1 on bad data, which the callers here turn into a
// corrupt animation.
int32 qEffRunSequence(qEffAnim* a, qEffSequence* s) {
  if (a == nullptr || s == nullptr) return -1;
  if (s->state == QEFF_SEQ_DONE || s->state == QEFF_SEQ_WAITING) return 0;
  if (s->events == nullptr || s->eventsSize <= 0) {
    s->state = QEFF_SEQ_DONE;
    return -1;
  }
  qEffModuleBlock& b = g_anim.block;
  // Before the first event has started both clocks stand still.
  if (s->state == QEFF_SEQ_IN_PROGRESS || s->current > 0) {
    s->time += b.timeLeft;
    s->sincePrev += b.timeLeft;
  }
  // Each pass moves past one event (sizes are at least a head), so this ends.
  for (int32 guard = s->eventsSize / QEFF_EVENT_HEAD_SIZE + 1; guard >= 0; --guard) {
    // The offset must leave room for a whole event head, or the reads below would run past the
    // buffer.
    if (s->current < 0 || s->current > s->eventsSize - QEFF_EVENT_HEAD_SIZE) break;
    u8* const ev = s->events + s->current;
    // Only an event that is due checks its start time; one in progress goes straight back to its
    // handler.
    if (s->state == QEFF_SEQ_DUE) {
      float clock = 0.0f;
      switch (qEffEvStartMode(ev)) {
        case QEFF_START_ANIM:
          clock = a->elapsed;
          break;
        case QEFF_START_SEQUENCE:
          clock = s->time;
          break;
        case QEFF_START_PREVIOUS:
          clock = s->sincePrev;
          break;
        default:
          qERR(QERR_ERROR, "Invalid Start Time\n  Animation: %s\n", a->name);
          return -1;
      }
      // Too early: the event stays due and is tested again next frame. A start time of 0.5 on the
      // previous-event clock waits until 0.5 seconds have gathered since that event ended.
      if (clock < qEffEvStartTime(ev)) return 0;
      // From here on sincePrev measures the event's own running time, and the current frame
      // already counts. With 0.02 left, the first event starts with both clocks at 0.02.
      s->sincePrev = b.timeLeft;
      if (s->current == 0) s->time = b.timeLeft;
    }
    const qEffEventHandler handler = qEffGetEventHandler(qEffEvType(ev));
    if (handler == nullptr) {
      qERR(QERR_ERROR, "Invalid Sequence Event\n  Animation: %s\n", a->name);
      return -1;
    }
    const int32 result = handler(a, s, ev);
    if (result < 0) return -1;
    if (result == QEFF_SEQ_IN_PROGRESS) {
      s->state = QEFF_SEQ_IN_PROGRESS;
      return 0;
    }
    if (result != QEFF_SEQ_DONE) return 0;  // the loop event rewound the sequence
    // Back to zero at the event's end, so that the next event's start time can count from that
    // moment.
    s->sincePrev = 0.0f;
    // The handler received the sequence and may have moved current, so the offset is checked again
    // before the size is read.
    if (s->current >= 0 && s->current <= s->eventsSize - QEFF_EVENT_HEAD_SIZE) {
      s->current += qEffEvSize(s->events + s->current);
    }
    if (s->current < s->eventsSize) {
      s->state = QEFF_SEQ_DUE;
      // Events that finish at once are followed by the next in the same frame, so a chain of them
      // needs no extra ticks.
      continue;
    }
    break;
  }
  // Past the last event: a sequence that waits to be started goes back to waiting.
  s->current = s->eventsSize;
  if (s->initialState == QEFF_SEQ_WAITING) {
    qEffSequenceRewind(s);
  } else {
    s->state = QEFF_SEQ_DONE;
  }
  return 0;
}

// Tells how much of this frame belongs to an event of the given duration, so that its last step
// does not overshoot. With 0.1 left, sincePrev 1.03 and duration 1.0, the event is over and used
// 0.1 - 0.03 = 0.07.
float qEffDurationUsedTime(const qEffSequence* s, float duration, int32 atOrPast, int32* done) {
  const float left = g_anim.block.timeLeft;
  // The two forms differ only when sincePrev equals the duration exactly: atOrPast then ends the
  // event, otherwise it gets one more frame.
  const bool over = atOrPast ? s->sincePrev >= duration : s->sincePrev > duration;
  if (done != nullptr) *done = over;
  if (!over) return left;
  float used = left - (s->sincePrev - duration);
  // An event that ended before this frame began would come out negative: with 0.1 left, sincePrev
  // 1.3 and duration 1.0 the sum is -0.2, so none of the frame is used.
  if (used < 0.0f) used = 0.0f;
  if (used > left) used = left;
  return used;
}

// ---- Stopping, finishing, resetting ----

int32 qEffAnimStop(qEffAnim* a) {
  if (a == nullptr) return -1;
  if (!IsRunning(a) || a->callbackNode == nullptr) return 0;
  // A delay of zero or more leads to a reset; a negative one finishes the animation and leaves the
  // nodes as the run left them.
  if (a->resetDelay >= 0.0f) {
    a->elapsed = 0.0f;
    if (a->resetDelay <= 0.0f) {
      qEffAnimReset(a, nullptr);
    } else {
      vwNodeAppendActionCallback(a->callbackNode, qEffAnimDelayTick);
    }
    return 0;
  }
  qEffAnimFinish(a);
  // Finish leaves READY on success. Only that becomes EXECUTED, so an invalid animation, or one
  // whose Finish failed, keeps its state.
  if (a->state == ANIM_STATE_READY) a->state = ANIM_STATE_EXECUTED;
  return 0;
}

int32 qEffAnimFinish(qEffAnim* a) {
  if (a == nullptr || a->state == ANIM_STATE_CORRUPT) return -1;
  vwNode* const world = g_anim.block.world;
  // Only a root that Prepare added is taken out again. If that fails, the function returns with
  // the flag, callback and state unchanged.
  if (a->flags & QEFF_ANIM_PLACED) {
    if (world == nullptr || vwWorldDeleteChild(world, a->root) != vwSTATUS_OK) return -1;
    a->flags &= ~QEFF_ANIM_PLACED;
  }
  auto release = [world](qEffOwnedNode* list, int32 count, bool light) {
    for (int32 i = 0; i < count; ++i) {
      qEffOwnedNode& e = list[i];
      if (e.node == nullptr) continue;
      // Nodes are switched off before they leave the world. The list keeps its pointers; only
      // inWorld is cleared, so a second Finish does not delete them twice.
      if (e.node->flags & vwNF_ACTIVE) vwNodeSetActive(e.node, 0);
      if (e.inWorld) {
        if (light) {
          vwWorldDeleteLight(world, e.node);
        } else {
          vwWorldDeleteSound(world, e.node);
        }
        e.inWorld = 0;
      }
    }
  };
  release(a->lights, a->lightCount, true);
  release(a->soundNodes, a->soundNodeCount, false);
  for (int32 i = 0; i < a->chainCount; ++i) {
    qEffChainSlot& slot = a->chain[i];
    // Chained animations not marked to stop with the parent run on; the slot forgets them either
    // way.
    if (slot.instance != nullptr && slot.stopWithParent) qEffAnimStop(slot.instance);
    slot.instance = nullptr;
  }
  if (a->callbackNode != nullptr) vwNodeSetActionCallback(a->callbackNode, nullptr);
  if (a->state == ANIM_STATE_INVALID_RUNNING) {
    a->state = ANIM_STATE_INVALID;
  } else if (a->state != ANIM_STATE_INVALID) {
    a->state = ANIM_STATE_READY;
  }
  // Refilled so that the damage trigger needs the full amount again after each run.
  a->hitPoints = a->hitPointsMax;
  return 0;
}

int32 qEffAnimReset(qEffAnim* anim, vwNode* node) { return qEffAnimResetAt(anim, node, 1); }

// A null node resets anim itself, its root stops anim first, and any other node gets an idle or
// new instance bound to it.
int32 qEffAnimResetAt(qEffAnim* anim, vwNode* node, int32 restoreNodes) {
  if (anim == nullptr || anim->state == ANIM_STATE_CORRUPT) return -1;
  qEffAnim* a = anim;
  if (node != nullptr) {
    if (node == anim->root) {
      // With a delay of zero, Stop calls back into this function with a null node. That skips this
      // branch, so the recursion ends there.
      if (IsRunning(anim)) qEffAnimStop(anim);
    } else {
      a = nullptr;
      for (qEffAnim* i = anim; i != nullptr && a == nullptr; i = i->next) {
        if (!IsRunning(i)) a = i;
      }
      if (a == nullptr) {
        a = qEffAnimNewInstance(anim, node);
        if (a == nullptr) return -1;
        AppendInstance(anim, a);
      }
      if (qEffAnimRebind(a, node) != 0) return -1;
      // An idle instance may be READY, and the early return below would then skip the reset; this
      // state prevents that.
      a->state = ANIM_STATE_RESETTING;
    }
  }
  if (restoreNodes) {
    a->flags |= QEFF_ANIM_RESTORE_NODES;
  } else {
    a->flags &= ~QEFF_ANIM_RESTORE_NODES;
  }
  // Nothing to undo, but the restore flag above has already been updated.
  if (a->state == ANIM_STATE_READY) return 0;
  if (a->flags & QEFF_ANIM_RESTORE_NODES) qEffAnimRestoreNodeStates(a);
  qEffSequence& reset = a->resetSequence;
  if (reset.events != nullptr && reset.eventsSize > 0) {
    qEffSequenceRewind(&reset);
    if (qEffRunSequence(a, &reset) < 0) {
      ReportCorrupt(a, reset);
      return -1;
    }
    // A reset sequence that needs more frames is handed to the reset tick, which calls Finish when
    // it ends.
    if (SequenceActive(reset)) {
      vwNode* cb = qEffAnimEnsureCallbackNode(a);
      if (cb != nullptr) {
        cb->environmentData = a;
        vwNodeAppendActionCallback(cb, qEffAnimResetTick);
      }
      return 0;
    }
  }
  qEffAnimFinish(a);
  return 0;
}

// ---- Node states ----

void qEffAnimSaveNodeStates(qEffAnim* a) {
  if (a == nullptr) return;
  for (int32 i = 0; i < a->restoreCount; ++i) {
    qEffRestoreEntry& e = a->restoreList[i];
    vwNode* n = e.node;
    if (n == nullptr) continue;
    e.active = (n->flags & vwNF_ACTIVE) != 0;
    if (n->classType != vwCLASS_OBJECT3D || n->classData == nullptr) continue;
    const auto* o = static_cast<const vwObject3DData*>(n->classData);
    // A matrix that was given whole is saved as it is; otherwise the separate parts are saved.
    // Restoring follows the same choice through SetLocalTransform.
    e.wholeMatrix = (o->flags & vwO3D_MATRIX_GIVEN) != 0;
    if (e.wholeMatrix) {
      e.matrix = o->localMatrix;
    } else {
      vwObject3DGetTranslate(n, &e.translate.x, &e.translate.y, &e.translate.z);
      vwObject3DGetRotate(n, &e.rotate.x, &e.rotate.y, &e.rotate.z);
      vwObject3DGetScale(n, &e.scale.x, &e.scale.y, &e.scale.z);
    }
  }
}

void qeff::SetLocalTransform(vwNode* n, bool whole, const Matrix3x4& matrix, const Vec3& translate, const Vec3& rotate,
                             const Vec3& scale) {
  if (whole) {
    vwObject3DSetMatrix(n, &matrix);
    return;
  }
  vwObject3DSetTranslate(n, translate.x, translate.y, translate.z);
  vwObject3DSetRotate(n, rotate.x, rotate.y, rotate.z);
  vwObject3DSetScale(n, scale.x, scale.y, scale.z);
}

void qEffAnimRestoreNodeStates(qEffAnim* a) {
  if (a == nullptr) return;
  for (int32 i = 0; i < a->restoreCount; ++i) {
    const qEffRestoreEntry& e = a->restoreList[i];
    vwNode* n = e.node;
    if (n == nullptr) continue;
    vwNodeSetActive(n, e.active ? 1 : 0);
    if (n->classType == vwCLASS_OBJECT3D) {
      qeff::SetLocalTransform(n, e.wholeMatrix != 0, e.matrix, e.translate, e.rotate, e.scale);
    }
    // The model fade the animation may have switched on is the engine's morph weight.
    if (n->graphics != nullptr) {
      n->graphics->flags &= ~VMOD_FLAG_MORPH;
      n->graphics->morphWeight = 0.0f;
    }
  }
}

// ---- Damage triggers ----

float qEffAnimHitTrigger(qEffAnim* anim, float damage) {
  if (anim == nullptr) return 0.0f;
  anim->hitPoints -= damage;
  if (anim->hitPoints <= 0.0f) {
    qEffAnimActivateAt(anim, anim->root, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  }
  return anim->hitPoints;
}

// The void pointer must be a qEffAnim. Freezing weapons do no damage here, while a null weapon
// counts as an ordinary one.
int32 qEffAnimWeaponHit(void* anim, WeaponDef* weapon, vClsDIHit* /*hit*/, float damage) {
  if (weapon != nullptr && (weapon->flags & QWEP_FLAG_FREEZE) != 0) return 0;
  qEffAnimHitTrigger(static_cast<qEffAnim*>(anim), damage);
  return 0;
}
