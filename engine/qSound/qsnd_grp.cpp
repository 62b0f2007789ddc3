// Sound groups: the SOUND_GROUPS reader, the choice of a member by weight, the instances and the
// scene node whose action callback advances them once a frame.
//
// Instance records live in a table of QSND_MAX_GROUP_INSTANCES slots reserved at the first start,
// so that a play inside the walk (a member that is itself a group starts an instance) never moves
// the record being advanced. A handle names a slot and the generation it was handed out in; a
// retirement bumps the generation. Group records are never freed while the program runs (a sound
// node may hold one): the definitions going away retire them, inert.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

#include "platform/random/random.h"
#include "qClass/qclass.h"
#include "qError/qerror.h"
#include "qReader/qreader.h"
#include "qSound/qsnd_internal.h"
#include "qUtil/qutil.h"

using namespace qsnd;

namespace {

enum InstanceState : int32 { kStart = 0, kPlaying = 1, kWaitRepeat = 2, kWaitEnd = 3, kFinished = 4 };

struct Instance {
  u32 generation = 1;
  bool live = false;
  int32 positional = 0;
  Vec3 position{}, velocity{};
  float level = 0;
  float timer = 0;
  int32 repeatsDone = 0;
  qSndGroupEntry* current = nullptr;
  int32 state = kStart;
  qSndGroup* group = nullptr;
};

struct GroupState {
  std::vector<qSndGroup*> groups;  // newest first
  std::vector<Instance> slots;     // kept across shutdowns, for their generations
  std::vector<u32> active;         // slots, newest first
  std::vector<u32> pool;           // retired slots
  std::vector<u32> walk;           // the frame's copy of active
  vwNode* node = nullptr;
  u32 nodeGeneration = 0;  // of the node array the node lives in
  std::thread::id sceneThread;
};

GroupState st;

// Retired group records, kept for the program's life.
struct RetiredGroups {
  std::vector<qSndGroup*> records;
  void FreeAll() {
    for (qSndGroup* r : records) {
      r->~qSndGroup();
      ::operator delete(r);
    }
    records.clear();
  }
  ~RetiredGroups() { FreeAll(); }
};
RetiredGroups& Retired() {
  static RetiredGroups r;
  return r;
}

// Zeroed storage the size of a sound record, since a group travels where a sound is expected.
qSndGroup* NewGroupRecord() {
  static_assert(sizeof(qSndGroup) <= sizeof(qSndSound));
  void* memory = ::operator new(sizeof(qSndSound));
  std::memset(memory, 0, sizeof(qSndSound));
  return new (memory) qSndGroup{};
}

void FreeChain(qSndGroupEntry* link) {
  while (link != nullptr) {
    qSndGroupEntry* next = link->next;
    delete link;
    link = next;
  }
}

void RetireGroup(qSndGroup* grp) {
  for (int32 i = 0; i < grp->memberCount; ++i) FreeChain(grp->members[i].next);
  delete[] grp->members;
  grp->members = nullptr;
  grp->memberCount = 0;
  grp->name = nullptr;
  grp->kind = QSND_KIND_RETIRED_GROUP;
  Retired().records.push_back(grp);
}

// ---- Reading -------------------------------------------------------------------------------

bool IsKey(const qRdrNode* n) { return n->type == QRDR_STRING && n->value.s != nullptr; }

// A count as an int16: an int as it is, a float rounded by `round` (0.5: to nearest) and
// truncated; both clamped into the field's range (NaN gives 0).
bool Int16Of(const qRdrNode* n, double round, int16* out) {
  if (n == nullptr) return false;
  double v;
  if (n->type == QRDR_INT) v = double(n->value.i);
  else if (n->type == QRDR_FLOAT) v = std::trunc(double(n->value.f) + round);
  else return false;
  *out = !(v == v) ? int16(0) : v < -32768.0 ? int16(-32768) : v > 32767.0 ? int16(32767) : int16(v);
  return true;
}

void Complain(const char* key, const qSndGroup* grp) {
  qERR(QERR_WARNING, "Error loading %s for sound group (%s)", key, grp->name != nullptr ? grp->name : "");
}

void InitEntry(qSndGroupEntry* e) {
  *e = qSndGroupEntry{};
  e->remaining = e->playCount = -1;
}

// Keys and links of one member list into *current (the tail of the member's chain, which a list
// after the first element extends).
void ReadEntry(qRdrNode* list, qSndGroupEntry** current, const qSndGroup* grp, int32 depth) {
  const int32 n = qRdrListCount(list);
  for (int32 i = 1; i < n; ++i) {
    qRdrNode* e = &list->value.list[i];
    if (e->type == QRDR_LIST) {
      if (depth >= QRDR_MAX_DEPTH) continue;  // the reader never nests deeper
      if (i > 1) {
        auto* link = new qSndGroupEntry;
        InitEntry(link);
        (*current)->next = link;
        *current = link;
      }
      ReadEntry(e, current, grp, depth + 1);
      continue;
    }
    if (!IsKey(e)) continue;  // a number standing alone
    const char* key = e->value.s;
    const bool delay = std::strcmp(key, "DELAY_PLAY") == 0, count = std::strcmp(key, "PLAY_COUNT") == 0,
               weight = std::strcmp(key, "WEIGHT") == 0;
    if (!delay && !count && !weight) {
      (*current)->soundName = key;
      continue;
    }
    const qRdrNode* value = i + 1 < n ? &list->value.list[++i] : nullptr;
    qSndGroupEntry* to = *current;
    bool read;
    if (count) {
      int16 c = 0;
      read = Int16Of(value, 0.5, &c);
      if (read) to->remaining = to->playCount = c == 0 ? int16(-1) : c;
    } else {
      read = NumberOf(value, delay ? &to->delayPlay : &to->weight);
    }
    if (!read) Complain(key, grp);
  }
}

qSndGroup* ReadGroup(qRdrNode* list) {
  qSndGroup* grp = NewGroupRecord();
  grp->kind = QSND_KIND_GROUP;
  std::vector<qSndGroupEntry> heads;
  const int32 n = qRdrListCount(list);
  for (int32 i = 1; i < n; ++i) {
    qRdrNode* e = &list->value.list[i];
    if (e->type == QRDR_LIST) {
      heads.emplace_back();
      qSndGroupEntry* current = &heads.back();
      InitEntry(current);
      ReadEntry(e, &current, grp, 2);
      continue;
    }
    if (!IsKey(e)) continue;
    const char* key = e->value.s;
    if (std::strcmp(key, "PLAY_SOLO") == 0) {
      grp->playSolo = 1;
      continue;
    }
    float* number = std::strcmp(key, "DELAY_REPEAT") == 0        ? &grp->delayRepeat
                    : std::strcmp(key, "DELAY_TERMINATION") == 0 ? &grp->delayTermination
                                                                 : nullptr;
    const bool dynamic = std::strcmp(key, "DYNAMIC_WEIGHTS") == 0, repeat = std::strcmp(key, "REPEAT") == 0;
    if (number == nullptr && !dynamic && !repeat) {
      grp->name = key;  // the last such string wins
      continue;
    }
    const qRdrNode* value = i + 1 < n ? &list->value.list[++i] : nullptr;
    float v = 0;
    bool read = false;
    if (repeat) {
      read = Int16Of(value, 0.0, &grp->repeat);
    } else if ((read = NumberOf(value, &v))) {
      if (number != nullptr) {
        *number = v;
      } else {
        grp->dynamicWeights = 1;
        grp->dynamicWeight = v > 0.0f ? (v > 1.0f ? 1.0f : v) : 0.0f;  // NaN gives 0
      }
    }
    if (!read) Complain(key, grp);
  }
  grp->memberCount = int32(heads.size());
  grp->members = new qSndGroupEntry[heads.empty() ? 1 : heads.size()];
  std::copy(heads.begin(), heads.end(), grp->members);
  bool unweighted = false;
  for (int32 i = 0; i < grp->memberCount; ++i) unweighted |= !(grp->members[i].weight > 0.0001f);
  if (unweighted) {
    for (int32 i = 0; i < grp->memberCount; ++i) grp->members[i].weight = 100.0f / float(grp->memberCount);
  }
  return grp;
}

// ---- Choosing and playing -------------------------------------------------------------------

// A member just played becomes rarer, members with plays left never vanish, and the weights of
// those with plays left sum to 100 again (unless they are all 0, which stays a uniform choice).
void Reweigh(qSndGroup* grp, qSndGroupEntry* chosen) {
  chosen->weight *= grp->dynamicWeight;
  float sum = 0;
  for (int32 i = 0; i < grp->memberCount; ++i) {
    qSndGroupEntry* m = &grp->members[i];
    if (m->remaining == 0) continue;
    if (m != chosen && m->weight < 0.001f) m->weight = 0.001f;
    sum += m->weight;
  }
  if (!(sum > 0.0f)) return;
  for (int32 i = 0; i < grp->memberCount; ++i) {
    if (grp->members[i].remaining != 0) grp->members[i].weight *= 100.0f / sum;
  }
}

qSndGroupEntry* Choose(qSndGroup* grp) {
  qSndGroupEntry* chosen = nullptr;
  if (grp->memberCount == 1) {
    if (grp->members[0].remaining != 0) chosen = &grp->members[0];
  } else {
    float sum = 0;
    for (int32 i = 0; i < grp->memberCount; ++i) {
      if (grp->members[i].remaining != 0) sum += grp->members[i].weight;
    }
    const float r = float(plat::RandomNext()) * (1.0f / float(plat::kRandomMax)) * sum;
    float total = 0;
    for (int32 i = 0; i < grp->memberCount && chosen == nullptr; ++i) {
      qSndGroupEntry* m = &grp->members[i];
      if (m->remaining == 0) continue;
      total += m->weight;
      if (total + 0.001f * sum >= r) chosen = m;
    }
  }
  if (chosen != nullptr && grp->dynamicWeights) Reweigh(grp, chosen);
  return chosen;
}

void PlayEntry(const Instance& in, qSndGroupEntry* e) {
  if (e->soundName == nullptr || std::strcmp(e->soundName, "NULL") == 0) return;
  if (e->sound == nullptr) e->sound = qSndFind(e->soundName);  // retried until it is loaded
  if (e->sound == nullptr) return;
  if (in.positional) {
    qSndPlay3D(e->sound, &in.position, in.level, &in.velocity);
  } else {
    qSndPlay(e->sound, in.level);
  }
}

// A new pass: the chosen member's chain, or the end.
void BeginPass(Instance& in) {
  in.timer = 0;
  in.current = Choose(in.group);
  in.state = in.current != nullptr ? kPlaying : kFinished;
}

void Advance(Instance& in, float dt) {
  const qSndGroup* grp = in.group;
  switch (in.state) {
    case kStart:
      in.repeatsDone = 0;
      BeginPass(in);
      break;
    case kPlaying:
      in.timer += dt;
      while (in.current != nullptr && in.timer >= in.current->delayPlay) {
        qSndGroupEntry* e = in.current;
        if (e->remaining != 0) {
          PlayEntry(in, e);
          if (e->remaining > 0) --e->remaining;
        }
        in.timer = 0;
        in.current = e->next;
      }
      if (in.current != nullptr) break;
      if (in.repeatsDone != grp->repeat) {
        if (grp->repeat >= 0) ++in.repeatsDone;  // a negative count repeats for ever
        in.state = kWaitRepeat;
      } else if (grp->delayTermination > 0.0f) {
        in.timer = 0;
        in.state = kWaitEnd;
      } else {
        in.state = kFinished;
      }
      break;
    case kWaitRepeat:
      in.timer += dt;
      if (in.timer >= grp->delayRepeat) BeginPass(in);
      break;
    case kWaitEnd:
      in.timer += dt;
      if (in.timer >= grp->delayTermination) {
        in.timer = 0;
        in.state = kFinished;
      }
      break;
    default:
      break;
  }
}

void RetireInstance(u32 slot) {
  Instance& in = st.slots[slot];
  in.live = false;
  in.group = nullptr;
  in.current = nullptr;
  ++in.generation;
  std::erase(st.active, slot);
  st.pool.push_back(slot);
}

// The update node's callback: every instance once, in the order of the active list; instances
// started meanwhile wait for the next frame. The first finished one met is retired.
void UpdateInstances(vwNode* node) {
  Guard lock(Lock());
  if (node != st.node) return;  // a node of a shut-down module
  const float dt = qFrameClock.frameTime;
  st.walk = st.active;
  int64_t retire = -1;
  for (const u32 slot : st.walk) {
    Instance& in = st.slots[slot];
    if (!in.live) continue;
    if (in.state == kFinished) {
      if (retire < 0) retire = slot;
      continue;
    }
    Advance(in, dt);
  }
  if (retire >= 0) RetireInstance(u32(retire));
}

// The update node is still ours: a mission unload frees the array, and with it the node (the
// generation tells), and a world file read into the array replaces every slot.
bool NodeIsOurs() {
  return st.node != nullptr && vwNodeArrayIsInitialized() && st.nodeGeneration == vwNodeArrayGeneration() &&
         vwNodeIsInUse(st.node) && st.node->action == UpdateInstances;
}

// The update node in the node array that exists now, made again when it went with an older one.
bool HaveNode() {
  if (std::this_thread::get_id() != st.sceneThread) return false;
  if (!vwNodeArrayIsInitialized()) return false;
  if (NodeIsOurs()) return true;
  st.node = vwObject3DNew();
  if (st.node == nullptr) return false;
  vwNodeSetDescription(st.node, "sound groups");
  vwNodeAppendActionCallback(st.node, UpdateInstances);
  st.nodeGeneration = vwNodeArrayGeneration();
  if (st.slots.capacity() < size_t(QSND_MAX_GROUP_INSTANCES)) st.slots.reserve(QSND_MAX_GROUP_INSTANCES);
  return true;
}

Instance* Live(qSndVoice* handle) {
  if (handle == nullptr || !IsGroupHandle(handle)) return nullptr;
  const u32 slot = HandleSlot(handle);
  if (slot >= st.slots.size()) return nullptr;
  Instance& in = st.slots[slot];
  return in.live && in.generation == HandleGeneration(handle) ? &in : nullptr;
}

}  // namespace

namespace qsnd {

int32 GroupInstanceState(qSndVoice* instance) {
  Guard lock(Lock());
  const Instance* in = Live(instance);
  return in != nullptr ? in->state : -1;
}

void FreeRetiredGroups() {
  Guard lock(Lock());
  Retired().FreeAll();
}

}  // namespace qsnd

int32 qSndReadGroups(qRdrNode* soundGroups) {
  Guard lock(Lock());
  if (soundGroups == nullptr || soundGroups->type != QRDR_LIST) return 0;
  st.sceneThread = std::this_thread::get_id();
  const int32 n = qRdrListCount(soundGroups);
  for (int32 i = 1; i < n; ++i) {
    qRdrNode* e = &soundGroups->value.list[i];
    if (e->type == QRDR_LIST) st.groups.insert(st.groups.begin(), ReadGroup(e));
  }
  return 1;
}

qSndGroup* qSndFindGroup(const char* name) {
  Guard lock(Lock());
  if (name == nullptr) return nullptr;
  for (qSndGroup* grp : st.groups) {
    if (grp->name != nullptr && std::strcmp(grp->name, name) == 0) return grp;
  }
  return nullptr;
}

qSndVoice* qSndStartGroup(qSndGroup* group, int32 positional, float level, const Vec3* position,
                          const Vec3* velocity) {
  Guard lock(Lock());
  if (group == nullptr || group->kind != QSND_KIND_GROUP || !HaveNode()) return nullptr;
  if (group->playSolo) {
    for (const u32 slot : st.active) {
      if (st.slots[slot].group == group) return nullptr;
    }
  }
  if (st.active.size() >= size_t(QSND_MAX_GROUP_INSTANCES)) {
    qERR(QERR_WARNING, "Sound group (%s) not started: %d instances are playing", group->name ? group->name : "",
         int32(st.active.size()));
    return nullptr;
  }
  u32 slot;
  if (!st.pool.empty()) {
    slot = st.pool.back();
    st.pool.pop_back();
  } else {
    slot = u32(st.slots.size());
    st.slots.emplace_back();
  }
  Instance& in = st.slots[slot];
  const u32 generation = in.generation;
  in = Instance{};
  in.generation = generation;
  in.live = true;
  in.level = level;
  in.group = group;
  in.positional = positional ? 1 : 0;
  if (positional) {
    if (position != nullptr) in.position = *position;
    if (velocity != nullptr) in.velocity = *velocity;
  }
  st.active.insert(st.active.begin(), slot);
  Advance(in, 0.0f);
  return MakeHandle(slot, generation, true);
}

int32 qSndStopGroupInstance(qSndVoice* instance) {
  Guard lock(Lock());
  Instance* in = Live(instance);
  if (in == nullptr) return 0;
  in->state = kFinished;
  return 1;
}

int32 qSndShutdownGroups() {
  Guard lock(Lock());
  if (std::this_thread::get_id() == st.sceneThread && NodeIsOurs()) {
    vwNodeSetActionCallback(st.node, nullptr);
    vwObject3DDelete(st.node);
  }
  st.node = nullptr;
  while (!st.active.empty()) RetireInstance(st.active.front());
  for (qSndGroup* grp : st.groups) RetireGroup(grp);
  st.groups.clear();
  return 1;
}
