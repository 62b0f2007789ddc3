// The animation save chunks: "AnimActivation" (one per activation record, with the state of its
// animation and the node states under its node), "RunningAnim" (one per running instance: its
// clocks, sequences with their event buffers, owned lights and sound nodes, then how each owned
// light looks: ranges, colour, ambient, diffuse, orientation and kind, 52 bytes, which its
// events change as it runs) and "Anim" (the state and node states of every logged animation).
//
// Loading trusts nothing of a chunk: each is read whole and checked (its size against its
// layout, every index against the tables and the world file, every event buffer through the
// event validator) before any of it is applied; a chunk that fails is skipped with a report and
// the rest of the saved game loads.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "qClass/qclass.h"
#include "qEffect/qeff_internal.h"
#include "qError/qerror.h"
#include "qModel/vmod_model.h"
#include "save/qsave.h"

using qeff::g_anim;

namespace {

// Every size here is the sum of what the Put functions write, so a changed field must change its
// constant and the reader's offsets too. A node state is three 4-byte words, 48 bytes of
// transform, a flag and a weight: 12 + 48 + 8 = 68. A light is a 36-byte name, 4, 12 and 4, which
// gives 56; a sound node adds one flag word for 60.
enum : int32 {
  kNodeStateSize = 68,
  kStatesHead = 88,  // "AnimActivation" and "Anim" before their node states
  kRunningHeadSize = 104,
  kLightSize = 56,
  kSoundNodeSize = 60,
  kLightLookSize = 52,
  kNameStateAt = 84,  // the state byte, then the entry count
};

// Must match the name that SaveActivations prints for record 0, since LoadActivation replaces the
// current log when it meets this name.
constexpr char kFirstActivation[] = "Activation0000";

using Bytes = std::vector<u8>;

// False for NaN as well as for both infinities. The loaders run every float they read through it
// before a node or clock gets the value.
bool IsFinite(float f) { return std::isfinite(f); }
bool IsFinite(const Vec3& v) { return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z); }

bool IsRunning(const qEffAnim* a) {
  return a->state == ANIM_STATE_RUNNING || a->state == ANIM_STATE_INVALID_RUNNING;
}

// Saved animations are those whose activations are logged: not flag 0x1000 without 0x2000.
bool IsLogged(const qEffAnim* a) {
  return (a->flags & QEFF_ANIM_DECIDES_LOG) == 0 || (a->flags & QEFF_ANIM_LOG) != 0;
}

// -1 stands for "no node" and passes, so a caller must still test for a negative index before it
// looks the node up.
bool IndexOk(int32 index) { return index == -1 || qeff::IsFileNodeIndex(index); }

void Report(const char* handler, const char* chunk, const char* why) {
  qERR(QERR_WARNING, "%s chunk %s skipped: %s\n", handler, chunk, why);
}

// ---- Writing ----

void PutVec3(Bytes* out, const Vec3& v) {
  plat::AppendF32LE(out, v.x);
  plat::AppendF32LE(out, v.y);
  plat::AppendF32LE(out, v.z);
}

// Copies at most field - 1 bytes and fills the rest with zeros, so the field has a fixed width and
// ends in a zero: a 5-letter name in a 32-byte field is 5 bytes and 27 zeros. field must be at
// least 1.
void PutName(Bytes* out, const char* name, size_t field) {
  const size_t n = strnlen(name, field - 1);
  plat::AppendBytes(out, name, n);
  out->insert(out->end(), field - n, u8(0));
}

void PutZeros(Bytes* out, size_t n) { out->insert(out->end(), n, u8(0)); }

// One node-state entry for each restore-list entry: object3d nodes of the world file with their
// active flag and local transform (and, with fade, their model's morph flag and weight); the
// others as index -1.
void PutNodeStates(Bytes* out, const qEffAnim* a, bool withFade) {
  // Each restore-list entry gives exactly 68 bytes, even when there is nothing to save, because
  // the head holds restoreCount and the reader rejects a chunk whose size doesn't fit that count.
  for (int32 i = 0; i < a->restoreCount; ++i) {
    vwNode* n = a->restoreList[i].node;
    const int32 index = n != nullptr && n->classType == vwCLASS_OBJECT3D ? vClsNodeToFileIndex(n) : -1;
    if (index < 0 || n->classData == nullptr) {
      plat::AppendS32LE(out, -1);
      PutZeros(out, kNodeStateSize - 4);
      continue;
    }
    const auto* o = static_cast<const vwObject3DData*>(n->classData);
    // A node that was given a matrix is saved as that matrix, since it may not split into
    // translation, rotation and scale; the flag tells the reader which form follows.
    const bool whole = (o->flags & vwO3D_MATRIX_GIVEN) != 0;
    plat::AppendS32LE(out, index);
    plat::AppendS32LE(out, (n->flags & vwNF_ACTIVE) != 0 ? 1 : 0);
    plat::AppendS32LE(out, whole ? 1 : 0);
    if (whole) {
      for (float f : o->localMatrix.m) plat::AppendF32LE(out, f);
    } else {
      Vec3 t{}, r{}, s{};
      vwObject3DGetTranslate(n, &t.x, &t.y, &t.z);
      vwObject3DGetRotate(n, &r.x, &r.y, &r.z);
      vwObject3DGetScale(n, &s.x, &s.y, &s.z);
      PutVec3(out, t);
      PutVec3(out, r);
      PutVec3(out, s);
      // Three vectors take 36 bytes and the matrix 48; the 12 zeros make both forms equally long,
      // so the fade flag stays at offset 60 of the entry.
      PutZeros(out, 12);
    }
    const bool fade = withFade && n->graphics != nullptr && (n->graphics->flags & VMOD_FLAG_MORPH) != 0;
    plat::AppendU32LE(out, fade ? 1u : 0u);
    plat::AppendF32LE(out, withFade && n->graphics != nullptr ? n->graphics->morphWeight : 0.0f);
  }
}

// The instance running at the record's node: its lists already resolve under that node. The
// animation itself for a record without a node, or when none runs there (never rebound, so that
// saving changes nothing of the game).
const qEffAnim* InstanceAt(const qEffAnim* anim, int32 nodeIndex) {
  if (nodeIndex < 0) return anim;
  const vwNode* node = vClsIndexToNode(nodeIndex);
  // The walk begins with the animation itself, which is the head of its own instance list.
  for (const qEffAnim* i = anim; i != nullptr; i = i->next) {
    if (i->root == node) return i;
  }
  return anim;
}

// ---- Reading ----

Vec3 GetVec3(const u8* p) { return Vec3{plat::LoadF32LE(p), plat::LoadF32LE(p + 4), plat::LoadF32LE(p + 8)}; }

// whole picks the form that counts: matrix when 1, the three vectors when 0. The other form stays
// zero.
struct NodeState {
  int32 index;
  int32 active;
  int32 whole;
  Vec3 translate, rotate, scale;
  Matrix3x4 matrix;
  uint32 fade;
  float fadeValue;
};

// count entries from p; null when sound, else the reason.
const char* ReadNodeStates(const u8* p, int32 count, std::vector<NodeState>* out) {
  // count comes from a single byte, so at most 255 entries. The function does no bounds check of
  // its own: the caller must have matched the chunk's size to count first.
  out->resize(size_t(count));
  for (int32 i = 0; i < count; ++i, p += kNodeStateSize) {
    NodeState& e = (*out)[size_t(i)];
    e = NodeState{};
    e.index = plat::LoadS32LE(p);
    e.active = plat::LoadS32LE(p + 4);
    e.whole = plat::LoadS32LE(p + 8);
    if (!IndexOk(e.index)) return "a node-state index names no node of the world file";
    if (e.whole != 0 && e.whole != 1) return "a node state's whole-matrix flag is neither 0 nor 1";
    bool finite = true;
    if (e.whole) {
      // Once one element fails, the && skips the remaining loads and leaves them zero; that
      // doesn't matter, as the whole chunk is then refused below.
      for (int32 k = 0; k < 12; ++k) finite = finite && IsFinite(e.matrix.m[k] = plat::LoadF32LE(p + 12 + 4 * k));
    } else {
      e.translate = GetVec3(p + 12);
      e.rotate = GetVec3(p + 24);
      e.scale = GetVec3(p + 36);
      finite = IsFinite(e.translate) && IsFinite(e.rotate) && IsFinite(e.scale);
    }
    e.fade = plat::LoadU32LE(p + 60);
    e.fadeValue = plat::LoadF32LE(p + 64);
    if (!finite || !IsFinite(e.fadeValue)) return "a node state holds a value that is not a finite number";
  }
  return nullptr;
}

// The size, state and entries of "AnimActivation" and "Anim", which share their tail.
const char* ReadStatesChunk(const u8* data, int32 size, u8* state, std::vector<NodeState>* states) {
  // The size test comes before any byte is read, because the state and the count sit at offsets 84
  // and 85 of the head.
  if (data == nullptr || size < kStatesHead) return "shorter than its head";
  const int32 n = data[kNameStateAt + 1];
  // The size must match exactly, not just be large enough: with 3 entries the chunk is 88 + 3 * 68
  // = 292 bytes.
  if (size != kStatesHead + kNodeStateSize * n) return "its size does not match its node-state count";
  *state = data[kNameStateAt];
  if (*state > ANIM_STATE_INVALID_RUNNING) return "animation state out of range";
  return ReadNodeStates(data + kStatesHead, n, states);
}

// Sets each object3d node's active flag and, when active, its transform; with fade its model's
// morph flag and weight as saved (a weight above 1 cut to 1, one below 0.00001 is off).
void ApplyNodeStates(const std::vector<NodeState>& states, bool withFade) {
  for (const NodeState& e : states) {
    // An entry saved as -1 is passed over. The class is tested again because a valid file index
    // may name a node that is not an object3d.
    vwNode* n = e.index >= 0 ? vClsIndexToNode(e.index) : nullptr;
    if (n == nullptr || n->classType != vwCLASS_OBJECT3D) continue;
    qERR(QERR_INFO, "Restore node: %s %d", n->description, int(e.index));
    vwNodeSetActive(n, e.active ? 1 : 0);
    if (e.active) qeff::SetLocalTransform(n, e.whole != 0, e.matrix, e.translate, e.rotate, e.scale);
    if (!withFade || n->graphics == nullptr) continue;
    // For example, a saved weight of 1.7 becomes 1, while 0.000005 or a negative one clears the
    // morph flag and sets the weight to 0, just as if the fade bit had been off.
    const float value = e.fadeValue > 1.0f ? 1.0f : e.fadeValue;
    if ((e.fade & 1u) != 0 && value >= 0.00001f) {
      n->graphics->flags |= VMOD_FLAG_MORPH;
      n->graphics->morphWeight = value;
    } else {
      n->graphics->flags &= ~VMOD_FLAG_MORPH;
      n->graphics->morphWeight = 0.0f;
    }
  }
}

// A record without a node has index -1 and passes null as the root to reset at.
void ResetAt(qEffAnim* a, int32 nodeIndex) {
  qERR(QERR_INFO, "qEffAnimReset: %s", a->name);
  qEffAnimReset(a, nodeIndex >= 0 ? vClsIndexToNode(nodeIndex) : nullptr);
}

// Starts at 1 because table entry 0 is not treated as an animation here: the save loops skip it
// and LoadAnim refuses it. The inner loop reaches the extra instances, which carry their own flag.
void ClearRestored() {
  for (int32 i = 1; i < qEffAnimCount(); ++i) {
    for (qEffAnim* a = qEffAnimAt(i); a != nullptr; a = a->next) a->flags &= ~QEFF_ANIM_RESTORED;
  }
}

// ---- "AnimActivation" ----

int SaveActivations(CQSaveContext* context, void*) {
  Bytes chunk;
  for (int32 i = 0; i < qEffGetActivationRecordCount(); ++i) {
    const qEffActivationRecord& r = *qEffGetActivationRecord(i);
    // assign drops the bytes of the previous record and leaves a zeroed slot. The slot and the 4
    // zeros after it must end at offset 84, where the reader looks for the state.
    chunk.assign(QEFF_RECORD_SLOT_SIZE, 0);
    qEffEncodeActivationRecord(&r, chunk.data());
    PutZeros(&chunk, 4);
    const qEffAnim* anim = qEffAnimFind(r.anim);
    const qEffAnim* at = anim != nullptr ? InstanceAt(anim, r.node) : nullptr;
    // When no animation has the record's name, the state and the count are both 0 and no entries
    // follow, which still makes a well-formed 88-byte chunk.
    plat::AppendU8(&chunk, at != nullptr ? u8(at->state) : 0);
    plat::AppendU8(&chunk, at != nullptr ? at->restoreCount : 0);
    PutZeros(&chunk, 2);
    if (at != nullptr) PutNodeStates(&chunk, at, true);
    char name[24];
    std::snprintf(name, sizeof name, "Activation%04d", int(i));
    if (qSaveWriteChunk(context, name, chunk.data(), int(chunk.size())) != 1) return 0;
  }
  return 1;
}

// Works in three stages: read and check everything into locals, clear the old log if this is the
// first record, then bring the animation to its saved state and put its nodes back. A refused
// chunk returns 1 like a loaded one, after a report.
int LoadActivation(CQSaveContext*, const char* chunk, void* data, int size, void*) {
  const auto* bytes = static_cast<const u8*>(data);
  qEffActivationRecord r{};
  u8 saved = 0;
  std::vector<NodeState> states;
  const char* why = ReadStatesChunk(bytes, size, &saved, &states);
  // Runs only after the size check has passed, since it reads the record slot at the start of the
  // chunk; it sets why itself when the record is bad.
  if (why == nullptr) qEffDecodeActivationRecord(bytes, QEFF_RECORD_SLOT_SIZE, &r, &why);
  qEffAnim* anim = nullptr;
  // Takes the first animation with the record's name. Finding none is not an error: the first
  // record must still clear the log below, and only then does the function leave.
  for (int32 i = 1; why == nullptr && i < qEffAnimCount() && anim == nullptr; ++i) {
    if (std::strcmp(qEffAnimAt(i)->name, r.anim) == 0) anim = qEffAnimAt(i);
  }
  if (anim != nullptr && r.node >= 0 && !qeff::RootFits(anim, vClsIndexToNode(r.node)))
    why = "the animation cannot run at the record's node";
  if (why != nullptr) {
    Report("AnimActivation", chunk, why);
    return 1;
  }
  if (std::strcmp(chunk, kFirstActivation) == 0) {
    // The first record of a saved log: what the log holds now is undone and replaced.
    for (int32 i = 0; i < qEffGetActivationRecordCount(); ++i) {
      // Held by value, so the record passed to the reset stays the same whatever the reset does to
      // the log.
      const qEffActivationRecord held = *qEffGetActivationRecord(i);
      qEffResetActivationRecord(&held);
    }
    qEffFreeActivationLog();
    // Marks left by an earlier load would make LoadAnim skip animations that this saved game has
    // not restored yet.
    ClearRestored();
  }
  if (anim == nullptr) return 1;
  qEffAnim* a = anim;
  bool replayed = false;
  auto replay = [&](qEffAnim* at) {
    // Reset comes first so that the record starts the animation afresh. Processing may start
    // another instance than the one passed in, so callers must go on with the returned one.
    ResetAt(at, r.node);
    qEffAnim* started = qEffProcessActivationRecord(&r);
    replayed = true;
    return started != nullptr ? started : at;
  };
  if (r.node >= 0) {
    // Without an instance at that node the walk stops at the last one in the list. The record is
    // replayed whatever the saved state, and the switch below then corrects the outcome.
    const vwNode* node = vClsIndexToNode(r.node);
    while (a->root != node && a->next != nullptr) a = a->next;
    a = replay(a);
  }
  a->flags |= QEFF_ANIM_RESTORED;
  switch (saved) {
    case ANIM_STATE_RUNNING:
      if (!IsRunning(a)) {
        // Here a is not running, either because the record has no node and nothing was replayed
        // yet, or because the replay above did not leave it running.
        a = replay(a);
      } else if (r.node < 0) {
        // Already running and without a node, so nothing was replayed; the record is put in the
        // log directly.
        qeff::AppendActivationRecord(r);
      }
      break;
    case ANIM_STATE_EXECUTED:
      if (a->state != ANIM_STATE_EXECUTED) {
        qERR(QERR_INFO, "Set anim_state = ANIM_STATE_EXECUTED");
        // The state is assigned after the stop so that the saved value stands, whatever state the
        // stop leaves behind.
        qEffAnimStop(a);
        a->state = ANIM_STATE_EXECUTED;
      }
      break;
    case ANIM_STATE_READY:
      if (a->state != ANIM_STATE_READY) {
        // Moved out of INVALID first, so the reset acts on an animation that has ended and not on
        // a disabled one.
        if (a->state == ANIM_STATE_INVALID) a->state = ANIM_STATE_EXECUTED;
        ResetAt(a, r.node);
      }
      break;
    case ANIM_STATE_INVALID_RUNNING:
      if (a->state == ANIM_STATE_INVALID) {
        // As in the READY case, the state leaves INVALID before the replay. In any other state the
        // animation is left as it is.
        a->state = ANIM_STATE_EXECUTED;
        a = replay(a);
      }
      break;
    case ANIM_STATE_INVALID:
      if (a->state != ANIM_STATE_INVALID) {
        qERR(QERR_INFO, "Set anim_state = ANIM_STATE_INVALID");
        qEffAnimStop(a);
        a->state = ANIM_STATE_INVALID;
      }
      break;
    default:
      break;
  }
  // Set a second time because a replay inside the switch may have moved a to a different instance
  // than the one marked above.
  a->flags |= QEFF_ANIM_RESTORED;
  // Only records without a node are added here, as those with one were already processed by the
  // replay. Example: saved EXECUTED with node -1 only sets the state, so its record is appended;
  // saved INVALID_RUNNING that was replayed is not appended again. RUNNING deals with its record
  // inside the switch.
  const bool keepsRecord = saved == ANIM_STATE_EXECUTED || saved == ANIM_STATE_READY || saved == ANIM_STATE_INVALID ||
                           (saved == ANIM_STATE_INVALID_RUNNING && !replayed);
  if (keepsRecord && r.node < 0) qeff::AppendActivationRecord(r);
  // Comes last, so the saved node states win over whatever the reset, replay or stop did to the
  // nodes.
  ApplyNodeStates(states, true);
  return 1;
}

// ---- "RunningAnim" ----

// How a light looks, which its events change as it runs (a fade moves its ranges and colour).
struct LightLook {
  // Both PutLightLook and ReadRunning fill this struct by position, so the order of the fields
  // matters: swapping two of the same type would still compile and mix up their values.
  float range1, range2;
  Vec3 color;
  float ambient, diffuse;
  Vec3 orientation;  // radians
  int32 pointSource, directional, saturated;
};

// Serves both kinds of owned node: lights leave offsetSet at 0 and sound nodes leave look zeroed.
struct SavedOwned {
  char name[QEFF_NODE_NAME_SIZE];
  int32 inWorld;
  int32 offsetSet;  // sound nodes: the position offset was set
  Vec3 position;    // a light's translation, a sound node's offset
  int32 parent;
  LightLook look;   // lights
};

// Holds its own copy of the event bytes while the chunk is checked. LoadRunning later copies them
// into a malloc block, which the instance then owns.
struct SavedSequence {
  qEffSequence record;  // events null, current the offset
  Bytes events;
};

// The whole chunk in parsed form. ReadRunning fills it without touching the animation, so a fault
// at the very end of the chunk leaves the running game as it was.
struct RunningChunk {
  int32 index;
  int32 base;
  int32 root, nodeA, nodeB;
  Vec3 offsetA, offsetB, vector;
  u8 state;
  float elapsed, hitPoints;
  std::vector<SavedSequence> sequences;
  std::vector<SavedOwned> lights, soundNodes;
};

void PutOwned(Bytes* out, const qEffOwnedNode& e, bool light) {
  vwNode* n = e.node;
  // The node's own description is preferred, and the entry's name serves when there is no node.
  // The name is what RestoreOwned uses to find the entry again, since list positions may differ
  // after a load.
  PutName(out, n != nullptr ? n->description : e.name, QEFF_NODE_NAME_SIZE);
  plat::AppendS32LE(out, e.inWorld);
  Vec3 p{};
  if (light) {
    if (n != nullptr && n->classType == vwCLASS_LIGHT && n->classData != nullptr)
      p = static_cast<const vwLightData*>(n->classData)->translate;
  } else {
    const auto* s = n != nullptr && n->classType == vwCLASS_SOUND ? static_cast<const vwSoundData*>(n->classData)
                                                                   : nullptr;
    // Only sound nodes have this word, which moves their position from offset 40 to 44 and their
    // parent from 52 to 56.
    plat::AppendS32LE(out, s != nullptr && (s->flags & vwSND_OFFSET_SET) != 0 ? 1 : 0);
    if (s != nullptr) p = s->offset;
  }
  PutVec3(out, p);
  plat::AppendS32LE(out, n != nullptr && n->parentCount > 0 ? vClsNodeToFileIndex(n->parents[0]) : -1);
}

void PutLightLook(Bytes* out, const vwNode* n) {
  // Stays all zero when there is no usable light, so the block keeps its 52 bytes and the looks
  // stay in step with the light entries.
  LightLook k{};
  if (n != nullptr && n->classType == vwCLASS_LIGHT && n->classData != nullptr) {
    const auto* l = static_cast<const vwLightData*>(n->classData);
    k = LightLook{l->range1,      l->range2,    Vec3{l->color[0], l->color[1], l->color[2]},
                  l->ambient,     l->diffuse,   l->orientation,
                  l->pointSource, l->directional, l->saturated};
  }
  plat::AppendF32LE(out, k.range1);
  plat::AppendF32LE(out, k.range2);
  PutVec3(out, k.color);
  plat::AppendF32LE(out, k.ambient);
  plat::AppendF32LE(out, k.diffuse);
  PutVec3(out, k.orientation);
  plat::AppendS32LE(out, k.pointSource);
  plat::AppendS32LE(out, k.directional);
  plat::AppendS32LE(out, k.saturated);
}

// The order of these calls fixes the offsets that ReadRunning uses: the name at 8, the root at 40,
// the state at 76, the clocks from 80, the vector at 88 and the counts from 100.
Bytes RunningBytes(const qEffAnim* a, int32 index, int32 base) {
  Bytes out;
  plat::AppendS32LE(&out, index);
  plat::AppendS32LE(&out, base);
  PutName(&out, a->name, QEFF_NAME_SIZE);
  plat::AppendS32LE(&out, vClsNodeToFileIndex(a->root));
  plat::AppendS32LE(&out, vClsNodeToFileIndex(a->nodeA));
  PutVec3(&out, a->offsetA);
  plat::AppendS32LE(&out, vClsNodeToFileIndex(a->nodeB));
  PutVec3(&out, a->offsetB);
  plat::AppendU8(&out, u8(a->state));
  PutZeros(&out, 3);
  plat::AppendF32LE(&out, a->elapsed);
  plat::AppendF32LE(&out, a->hitPoints);
  PutVec3(&out, a->vector);
  // Entry 0 of each list is not saved, so a count of 4 writes entries 1 to 3, and a count of 0 or
  // 1 writes none.
  const int32 lights = a->lightCount > 1 ? a->lightCount - 1 : 0;
  const int32 soundNodes = a->soundNodeCount > 1 ? a->soundNodeCount - 1 : 0;
  plat::AppendU8(&out, a->sequenceCount);
  plat::AppendU8(&out, u8(lights));
  plat::AppendU8(&out, u8(soundNodes));
  plat::AppendU8(&out, 0);
  for (int32 i = 0; i < a->sequenceCount; ++i) {
    const qEffSequence& s = a->sequences[i];
    const size_t at = out.size();
    qeff::FileOut fields(&out);
    qeff::SequenceFields(fields, s);
    // Overwrites bytes 52 to 55 of the sequence record just written with the current event's
    // offset; ReadRunning takes it from the same place.
    plat::StoreS32LE(out.data() + at + 52, s.current);
    if (s.eventsSize > 0 && s.events != nullptr) plat::AppendBytes(&out, s.events, size_t(s.eventsSize));
  }
  for (int32 i = 1; i <= lights; ++i) PutOwned(&out, a->lights[i], true);
  for (int32 i = 1; i <= soundNodes; ++i) PutOwned(&out, a->soundNodes[i], false);
  // The looks follow after all the owned nodes, in the same order as the lights, which is how the
  // reader pairs them up.
  for (int32 i = 1; i <= lights; ++i) PutLightLook(&out, a->lights[i].node);
  return out;
}

int SaveRunning(CQSaveContext* context, void*) {
  for (int32 i = 1; i < qEffAnimCount(); ++i) {
    const qEffAnim* anim = qEffAnimAt(i);
    if (anim->state == ANIM_STATE_CORRUPT || !IsLogged(anim)) continue;
    char name[24];
    // All instances of one animation are written under the same name; it is the root inside the
    // chunk that tells them apart on loading.
    std::snprintf(name, sizeof name, "Running%03d", int(i));
    // Every running instance, the extra ones too when the animation itself is idle, so that a
    // loaded game shows all of them.
    for (const qEffAnim* a = anim; a != nullptr; a = a->next) {
      // The animation itself is saved in either running state, but an extra instance only in
      // ANIM_STATE_RUNNING.
      const bool saved = a == anim ? IsRunning(a) : a->state == ANIM_STATE_RUNNING;
      if (!saved) continue;
      const Bytes bytes = RunningBytes(a, i, a == anim ? 1 : 0);
      if (qSaveWriteChunk(context, name, bytes.data(), int(bytes.size())) != 1) return 0;
    }
  }
  return 1;
}

// The offset is the head of an event of the (validated) buffer, or its end.
bool OnEventBoundary(const Bytes& events, int32 offset) {
  // Steps from event to event by their stored sizes. With events of 24 and 40 bytes, the offsets
  // 0, 24 and 64 are accepted, while 30 is stepped over and refused. The buffer must have passed
  // qEffValidateEvents first, because an event of size 0 would keep the loop from ending.
  const int32 size = int32(events.size());
  int32 at = 0;
  while (at < offset && at <= size - QEFF_EVENT_HEAD_SIZE) at += qEffEvSize(events.data() + at);
  return at == offset;
}

const char* ReadOwned(qeff::Cursor* in, int32 count, bool light, std::vector<SavedOwned>* out) {
  out->resize(size_t(count));
  for (int32 i = 0; i < count; ++i) {
    const u8* p = in->Take(light ? kLightSize : kSoundNodeSize);
    if (p == nullptr) return light ? "lights cut short" : "sound nodes cut short";
    SavedOwned& e = (*out)[size_t(i)];
    std::memcpy(e.name, p, QEFF_NODE_NAME_SIZE);
    // Ends the name by force, in case the saved field has no zero; an empty name is refused below
    // because the entry could not be found by name.
    e.name[QEFF_NODE_NAME_SIZE - 1] = '\0';
    e.inWorld = plat::LoadS32LE(p + 36);
    int32 at = 40;
    e.offsetSet = 0;
    if (!light) {
      e.offsetSet = plat::LoadS32LE(p + at);
      at += 4;
    }
    e.position = GetVec3(p + at);
    e.parent = plat::LoadS32LE(p + at + 12);
    if (e.name[0] == '\0') return "an owned node without a name";
    if (!IndexOk(e.parent)) return "an owned node's parent names no node of the world file";
    if (!IsFinite(e.position)) return "an owned node's position is not a finite number";
  }
  return nullptr;
}

const char* ReadRunning(const u8* data, int32 size, RunningChunk* c) {
  // Null data or a size of 0 or less becomes an empty cursor, so the first Take fails and the
  // chunk is refused.
  qeff::Cursor in(data, data != nullptr && size > 0 ? size_t(size) : 0);
  const u8* h = in.Take(kRunningHeadSize);
  if (h == nullptr) return "shorter than its header";
  c->index = plat::LoadS32LE(h);
  c->base = plat::LoadS32LE(h + 4);
  c->root = plat::LoadS32LE(h + 40);
  c->nodeA = plat::LoadS32LE(h + 44);
  c->offsetA = GetVec3(h + 48);
  c->nodeB = plat::LoadS32LE(h + 60);
  c->offsetB = GetVec3(h + 64);
  c->state = h[76];
  c->elapsed = plat::LoadF32LE(h + 80);
  c->hitPoints = plat::LoadF32LE(h + 84);
  c->vector = GetVec3(h + 88);
  const int32 sequences = h[100], lights = h[101], soundNodes = h[102];
  const qEffAnim* anim = c->index >= 1 ? qEffAnimAt(c->index) : nullptr;
  if (anim == nullptr) return "animation index outside the table";
  // The first test makes sure the name ends inside its field; only then can strcmp read it without
  // running on into the bytes after it.
  if (strnlen(reinterpret_cast<const char*>(h + 8), QEFF_NAME_SIZE) == QEFF_NAME_SIZE ||
      std::strcmp(reinterpret_cast<const char*>(h + 8), anim->name) != 0)
    return "the name is not the animation's at that index";
  if (anim->state == ANIM_STATE_CORRUPT) return "the animation is corrupt";
  // The index test is repeated here because the general check of the root comes a few lines later,
  // and the node must not be looked up by an unchecked index.
  if (c->root >= 0 && qeff::IsFileNodeIndex(c->root) && !qeff::RootFits(anim, vClsIndexToNode(c->root)))
    return "the animation cannot run at the saved root";
  if (c->base != 0 && c->base != 1) return "base flag neither 0 nor 1";
  if (!IndexOk(c->root) || !IndexOk(c->nodeA) || !IndexOk(c->nodeB)) return "a node index names no node of the world file";
  if (c->state != ANIM_STATE_RUNNING && c->state != ANIM_STATE_INVALID_RUNNING) return "the state is not a running one";
  if (!IsFinite(c->offsetA) || !IsFinite(c->offsetB) || !IsFinite(c->vector) || !IsFinite(c->elapsed) ||
      !IsFinite(c->hitPoints))
    return "a value is not a finite number";
  // The counts must be equal since LoadRunning copies the sequences by position into the
  // instance's array.
  if (sequences != anim->sequenceCount) return "sequence count differs from the animation's";
  // Cached light and sound-node indexes are mapped to the instance's lists after loading, so
  // here they only need to lie within a list's reach.
  qEffIndexLimits limits = qEffLimitsOf(anim, qEffAnimCount(), qEffGetBlock()->messageCount);
  // One more than the number saved, as entry 0 is not in the chunk: with 3 saved lights, positions
  // 1 to 3 refer to them. The maps built by RestoreOwned have the same size.
  limits.lights = lights + 1;
  limits.soundNodes = soundNodes + 1;
  c->sequences.resize(size_t(sequences));
  for (int32 i = 0; i < sequences; ++i) {
    SavedSequence& s = c->sequences[size_t(i)];
    const u8* rec = in.Take(QEFF_FILE_SEQUENCE_SIZE);
    if (rec == nullptr) return "sequences cut short";
    s.record = qEffSequence{};
    qeff::FileIn fields(rec);
    qeff::SequenceFields(fields, s.record);
    s.record.current = plat::LoadS32LE(rec + 52);
    const qEffSequence& r = s.record;
    if (r.state > QEFF_SEQ_WAITING || (r.initialState != QEFF_SEQ_DUE && r.initialState != QEFF_SEQ_WAITING))
      return "sequence state out of range";
    if (!IsFinite(r.time) || !IsFinite(r.sincePrev) || !IsFinite(r.loopTime))
      return "a sequence clock is not a finite number";
    // Tests the size against the bytes left before the buffer is taken, so a large or negative
    // size can't lead to a read past the chunk.
    if (r.eventsSize < 0 || size_t(r.eventsSize) > in.left()) return "an event buffer runs past the chunk";
    const u8* events = in.Take(size_t(r.eventsSize));
    s.events.assign(events, events + r.eventsSize);
    int32 at = 0;
    if (const char* bad = qEffValidateEvents(s.events.data(), r.eventsSize, &limits, &at)) return bad;
    // An offset equal to the size is accepted: it is a sequence that has no event left. The order
    // matters, since OnEventBoundary relies on the validation just above.
    if (r.current < 0 || r.current > r.eventsSize || !OnEventBoundary(s.events, r.current))
      return "a sequence's current event is not an event of its buffer";
  }
  if (const char* bad = ReadOwned(&in, lights, true, &c->lights)) return bad;
  if (const char* bad = ReadOwned(&in, soundNodes, false, &c->soundNodes)) return bad;
  for (SavedOwned& e : c->lights) {
    const u8* p = in.Take(kLightLookSize);
    if (p == nullptr) return "light looks cut short";
    LightLook& k = e.look;
    k = LightLook{plat::LoadF32LE(p),      plat::LoadF32LE(p + 4),  GetVec3(p + 8),
                  plat::LoadF32LE(p + 20), plat::LoadF32LE(p + 24), GetVec3(p + 28),
                  plat::LoadS32LE(p + 40), plat::LoadS32LE(p + 44), plat::LoadS32LE(p + 48)};
    if (!IsFinite(k.range1) || !IsFinite(k.range2) || !IsFinite(k.color) || !IsFinite(k.ambient) ||
        !IsFinite(k.diffuse) || !IsFinite(k.orientation))
      return "a light's look is not finite numbers";
  }
  // Leftover bytes mean that the counts and the contents disagree, so the chunk is refused even
  // though everything before them was readable.
  if (in.left() != 0) return "bytes after the light looks";
  return nullptr;
}

// The instance at the saved root: the one already there, else the first one not running
// (rebound to it), else a new one.
qEffAnim* InstanceForRoot(qEffAnim* anim, vwNode* root) {
  // Any instance at this root is taken, running or not. Reusing it avoids a second instance of the
  // same animation at one node.
  for (qEffAnim* i = anim; i != nullptr; i = i->next) {
    if (i->root == root) return i;
  }
  for (qEffAnim* i = anim; i != nullptr; i = i->next) {
    // Only the first idle instance is tried; if it can't be rebound the result is null and no new
    // one is made.
    if (!IsRunning(i)) return qEffAnimRebind(i, root) == 0 ? i : nullptr;
  }
  qEffAnim* inst = qEffAnimNewInstance(anim, root);
  if (inst == nullptr) return nullptr;
  qEffAnim* last = anim;
  while (last->next != nullptr) last = last->next;
  // Linked at the tail, so the animation itself stays the head of the list, which the other
  // functions start from.
  last->next = inst;
  return inst;
}

void ApplyLook(vwNode* n, const LightLook& k) {
  if (k.pointSource) {
    vwLightSetPointSource(n);
  } else {
    vwLightSetDirectedSource(n);
  }
  // Follows the choice of source kind so that the saved flags stand, whatever those setters
  // change.
  vwLightSetDirectional(n, k.directional);
  vwLightSetSaturated(n, k.saturated);
  vwLightSetRanges(n, k.range1, k.range2);
  vwLightSetColor(n, k.color.x, k.color.y, k.color.z);
  vwLightSetAmbient(n, k.ambient);
  vwLightSetDiffuse(n, k.diffuse);
  vwLightSetOrientation(n, k.orientation.x, k.orientation.y, k.orientation.z);
}

// Puts the owned nodes in the world as saved (and takes out those saved out of it); map[k] is
// the instance's index of the saved entry k.
void RestoreOwned(qEffAnim* inst, const std::vector<SavedOwned>& saved, bool light, std::vector<int32>* map) {
  vwNode* const world = qEffGetBlock()->world;
  // One slot more than the saved entries, all 0. Saved entry k was list position k + 1, so if the
  // first saved light is now light 4 of the instance, map[1] is 4. Slot 0 stays 0.
  map->assign(saved.size() + 1, 0);
  for (size_t k = 0; k < saved.size(); ++k) {
    const SavedOwned& s = saved[k];
    const int32 index = light ? qEffGetLight(inst, s.name) : qEffGetSoundNode(inst, s.name);
    // The instance has no node of that name: the slot stays 0 and the entry is dropped.
    if (index <= 0) continue;
    (*map)[k + 1] = index;
    qEffOwnedNode& e = light ? inst->lights[index] : inst->soundNodes[index];
    vwNode* n = e.node;
    if (n == nullptr || world == nullptr) continue;
    if (!s.inWorld) {
      if (e.inWorld) {
        vwNodeSetActive(n, 0);
        light ? vwWorldDeleteLight(world, n) : vwWorldDeleteSound(world, n);
        e.inWorld = 0;
      }
      continue;
    }
    // A light's look is restored even when it is already in the world, whereas its parent and
    // position are set only when it is being put there.
    if (light) ApplyLook(n, s.look);
    if (e.inWorld) continue;
    vwNodeSetActive(n, 1);
    // Attached only when it has no parent yet, so a node that already hangs somewhere keeps its
    // place and doesn't gain a second parent.
    if (s.parent >= 0 && n->parentCount == 0) vwNodeAddChild(vClsIndexToNode(s.parent), n);
    if (light) {
      vwLightSetTranslate(n, s.position.x, s.position.y, s.position.z);
      vwWorldAddLight(world, n);
    } else {
      if (s.offsetSet) vwSoundSetTranslate(n, s.position.x, s.position.y, s.position.z);
      vwWorldAddSound(world, n);
    }
    e.inWorld = 1;
  }
}

// Cached light and sound-node indexes of a loaded buffer, turned from the saved lists' positions
// into the instance's; an index the instance lacks becomes 0, which the event resolves again.
void MapCaches(u8* events, int32 size, const std::vector<int32>& lights, const std::vector<int32>& soundNodes) {
  // Walks by the events' stored sizes and needs a validated buffer. An unknown event type has no
  // fields to change but is still stepped over.
  for (int32 at = 0; at <= size - QEFF_EVENT_HEAD_SIZE;) {
    u8* ev = events + at;
    const qEffEventType* type = qEffGetEventType(qEffEvType(ev));
    for (int32 f = 0; type != nullptr && f < type->fieldCount; ++f) {
      const qEffField& field = type->fields[f];
      const bool light = field.role == QEFF_ROLE_LIGHT_CACHE, sound = field.role == QEFF_ROLE_SOUND_NODE_CACHE;
      if ((!light && !sound) || field.kind != QEFF_FIELD_I32 || !qEffFieldApplies(&field, ev)) continue;
      const std::vector<int32>& map = light ? lights : soundNodes;
      const int32 cached = qEffEvI32(ev, field.offset);
      // With a light map of {0, 4, 2}, a cached 1 becomes 4 and a cached 2 stays 2, while 0, a
      // negative value or 3 gives 0.
      qEffEvSetI32(ev, field.offset, cached >= 1 && size_t(cached) < map.size() ? map[size_t(cached)] : 0);
    }
    at += qEffEvSize(ev);
  }
}

int LoadRunning(CQSaveContext*, const char* chunk, void* data, int size, void*) {
  RunningChunk c{};
  if (const char* why = ReadRunning(static_cast<const u8*>(data), size, &c)) {
    Report("RunningAnim", chunk, why);
    return 1;
  }
  // A free-standing copy has no place a saved game could name.
  if (c.root < 0) return 1;
  qEffAnim* anim = qEffAnimAt(c.index);
  qEffAnim* inst = InstanceForRoot(anim, vClsIndexToNode(c.root));
  // An idle instance must be prepared before the saved values go in; one that is already running
  // is overwritten as it stands.
  if (inst == nullptr || (!IsRunning(inst) && qEffAnimPrepare(inst) != 0)) {
    Report("RunningAnim", chunk, "no instance of the animation can run at its root");
    return 1;
  }
  // Tells LoadAnim that this instance comes from the saved game, so it must not be reset as one
  // left over.
  inst->flags |= QEFF_ANIM_RESTORED;
  inst->nodeA = c.nodeA >= 0 ? vClsIndexToNode(c.nodeA) : nullptr;
  inst->offsetA = c.offsetA;
  inst->nodeB = c.nodeB >= 0 ? vClsIndexToNode(c.nodeB) : nullptr;
  inst->offsetB = c.offsetB;
  inst->state = s8(c.state);
  inst->elapsed = c.elapsed;
  inst->hitPoints = c.hitPoints;
  inst->vector = c.vector;
  const Vec3& v = c.vector;
  // The flag is not in the chunk but is worked out from the vector: (0, 0.005, 0) clears it and
  // (0, 0, -0.5) sets it.
  if (std::fabs(v.x) > 0.01f || std::fabs(v.y) > 0.01f || std::fabs(v.z) > 0.01f) {
    inst->flags |= QEFF_ANIM_HAS_VECTOR;
  } else {
    inst->flags &= ~QEFF_ANIM_HAS_VECTOR;
  }
  std::vector<int32> lightMap, soundMap;
  // Must run before the sequences are copied, because MapCaches needs both maps to translate the
  // cached indexes.
  RestoreOwned(inst, c.lights, true, &lightMap);
  RestoreOwned(inst, c.soundNodes, false, &soundMap);
  for (int32 i = 0; i < inst->sequenceCount; ++i) {
    SavedSequence& saved = c.sequences[size_t(i)];
    qEffSequence& s = inst->sequences[i];
    u8* events = nullptr;
    if (!saved.events.empty()) {
      events = static_cast<u8*>(std::malloc(saved.events.size()));
      if (events == nullptr) {
        qERR(QERR_ERROR, "Out of memory loading %s\n", chunk);
        // This sequence then keeps its old events and clocks, since nothing of it has been
        // replaced yet; the others are still loaded.
        continue;
      }
      std::memcpy(events, saved.events.data(), saved.events.size());
      MapCaches(events, saved.record.eventsSize, lightMap, soundMap);
    }
    // The old buffer is freed only once its replacement is ready. The struct copy then sets events
    // to null, so the new pointer must be stored after it.
    std::free(s.events);
    s = saved.record;
    s.events = events;
  }
  vwNode* cb = qEffAnimEnsureCallbackNode(inst);
  if (cb != nullptr) {
    // The tick callback is given the node, so the instance has to be stored on the node for the
    // callback to reach it.
    cb->environmentData = inst;
    vwNodeAppendActionCallback(cb, qEffAnimTick);
  }
  return 1;
}

// ---- "Anim" ----

int SaveAnims(CQSaveContext* context, void*) {
  Bytes chunk;
  for (int32 i = 1; i < qEffAnimCount(); ++i) {
    const qEffAnim* a = qEffAnimAt(i);
    if (a->state == ANIM_STATE_CORRUPT || !IsLogged(a)) continue;
    chunk.clear();
    // Pads the head to the layout of an activation chunk: the name at 8, the table index at 80,
    // the state at 84 and the count at 85. Both can then be read by ReadStatesChunk.
    plat::AppendS32LE(&chunk, 0);
    PutZeros(&chunk, 4);
    PutName(&chunk, a->name, QEFF_NAME_SIZE);
    PutZeros(&chunk, 40);
    plat::AppendS32LE(&chunk, i);
    plat::AppendU8(&chunk, u8(a->state));
    plat::AppendU8(&chunk, a->restoreCount);
    PutZeros(&chunk, 2);
    PutNodeStates(&chunk, a, false);
    char name[24];
    // Numbering carries on after the activation records: with 5 records, animation 2 is saved as
    // "Anim0007". LoadAnim goes by the index inside the chunk, not by this number.
    std::snprintf(name, sizeof name, "Anim%04d", int(i + qEffGetActivationRecordCount()));
    if (qSaveWriteChunk(context, name, chunk.data(), int(chunk.size())) != 1) return 0;
  }
  return 1;
}

int LoadAnim(CQSaveContext*, const char* chunk, void* data, int size, void*) {
  const auto* bytes = static_cast<const u8*>(data);
  u8 saved = 0;
  std::vector<NodeState> states;
  const char* why = ReadStatesChunk(bytes, size, &saved, &states);
  qEffAnim* a = nullptr;
  if (why == nullptr) {
    a = qEffAnimAt(plat::LoadS32LE(bytes + 80));
    // Entry 0 is refused along with indexes outside the table, because SaveAnims never writes it.
    if (a == nullptr || a == qEffAnimAt(0)) {
      why = "animation index outside the table";
    } else if (strnlen(reinterpret_cast<const char*>(bytes + 8), QEFF_NAME_SIZE) == QEFF_NAME_SIZE ||
               std::strcmp(reinterpret_cast<const char*>(bytes + 8), a->name) != 0) {
      why = "the name is not the animation's at that index";
    }
  }
  if (why != nullptr) {
    Report("Anim", chunk, why);
    return 1;
  }
  // Restored through its activation records already.
  if (a->flags & QEFF_ANIM_RESTORED) return 1;
  // Saved as ready but since started, ended or disabled: it is reset at its own root, after
  // leaving INVALID as in LoadActivation.
  if (saved == ANIM_STATE_READY && a->state != ANIM_STATE_READY) {
    if (a->state == ANIM_STATE_INVALID) a->state = ANIM_STATE_EXECUTED;
    qERR(QERR_INFO, "qEffAnimReset: %s", a->name);
    qEffAnimReset(a, a->root);
  }
  for (qEffAnim* i = a; i != nullptr; i = i->next) {
    // Running without the mark means that neither an activation record nor a running chunk of the
    // saved game accounts for it, so it is reset. This counts on those chunks having been loaded
    // first.
    if (IsRunning(i) && (i->flags & QEFF_ANIM_RESTORED) == 0) {
      qERR(QERR_INFO, "qEffAnimReset");
      qEffAnimReset(i, i->root);
    }
  }
  // An animation that ended or was disabled without an activation record of its own keeps that.
  const s8 settled = saved == ANIM_STATE_INVALID_RUNNING ? s8(ANIM_STATE_INVALID) : s8(saved);
  // INVALID_RUNNING counts as INVALID here: no restored record or running chunk has claimed the
  // animation, so only its disabled state is left to keep.
  if ((settled == ANIM_STATE_EXECUTED || settled == ANIM_STATE_INVALID) && a->state != settled &&
      a->state != ANIM_STATE_CORRUPT) {
    if (IsRunning(a)) qEffAnimFinish(a);
    a->state = settled;
  }
  // Without fade, so the models' morph flags and weights are left alone; SaveAnims wrote zeros for
  // them.
  ApplyNodeStates(states, false);
  return 1;
}

}  // namespace

// The three handlers work together through QEFF_ANIM_RESTORED: the first activation record clears
// the marks, activations and running instances set them, and LoadAnim reads them. Loading
// therefore has to go in the order activation, running, anim; an activation loaded after a running
// chunk could reset the instance just restored.
void qEffRegisterSaveHandlers() {
  qSaveRegisterHandler("AnimActivation", SaveActivations, LoadActivation, QEFF_SAVE_ORDER_ACTIVATION, nullptr);
  qSaveRegisterHandler("RunningAnim", SaveRunning, LoadRunning, QEFF_SAVE_ORDER_RUNNING, nullptr);
  qSaveRegisterHandler("Anim", SaveAnims, LoadAnim, QEFF_SAVE_ORDER_ANIM, nullptr);
}
