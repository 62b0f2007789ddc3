// Activation records: what each start of an animation leaves behind, the activation log with the
// hash that finds a record by its start node and name, the broadcast hook, the checked reader
// of records from outside, and the replay of records.
//
// The log is an array of records that starts with room for 1000 and doubles when full, up to
// QEFF_LOG_LIMIT records; positions never move, so a record's id keeps naming its slot.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "qClass/qclass.h"
#include "qEffect/qeff_internal.h"
#include "qError/qerror.h"

namespace {

enum : int32 {
  kSizeAt = 80,       // form 1: position, orientation, vector
  kSizeVector = 56,   // form 2: vector
  kSizeAtNode = 72,   // form 3: node A, offset A, vector
  kSizeBetween = 76,  // form 4: node A, offset A, node B, offset B
  kIdPositionMask = 0x00FFFFFF,
};

// The pair a record is found by: its start node and its name.
struct Key {
  int32 node;
  char name[QEFF_NAME_SIZE];
  bool operator==(const Key& o) const { return node == o.node && std::strncmp(name, o.name, QEFF_NAME_SIZE) == 0; }
};

struct KeyHash {
  size_t operator()(const Key& k) const {
    uint64_t h = 1469598103934665603ull ^ uint32(k.node);
    for (int32 i = 0; i < QEFF_NAME_SIZE && k.name[i] != '\0'; ++i) {
      h ^= u8(k.name[i]);
      h *= 1099511628211ull;
    }
    return size_t(h);
  }
};

Key KeyOf(const qEffActivationRecord& r) {
  Key k{};
  k.node = r.node;
  std::memcpy(k.name, r.anim, strnlen(r.anim, QEFF_NAME_SIZE - 1));
  return k;
}

struct Log {
  qEffActivationRecord* records = nullptr;
  int32 count = 0;
  int32 capacity = 0;
  int32 limit = QEFF_LOG_LIMIT;
  bool limitReported = false;
  std::unordered_map<Key, int32, KeyHash> held;  // records per key
  qEffBroadcastHook hook = nullptr;
  int32 owner = 0;
};
Log g_log;

// Room for one more record; false when the log is at its limit or memory ran out.
bool MakeRoom() {
  if (g_log.count >= g_log.limit) {
    if (!g_log.limitReported) {
      qERR(QERR_WARNING, "Activation log full (%d records): later activations are not logged\n", int(g_log.limit));
      g_log.limitReported = true;
    }
    return false;
  }
  if (g_log.count < g_log.capacity) return true;
  int32 room = g_log.capacity == 0 ? QEFF_LOG_FIRST_ROOM : g_log.capacity * 2;
  if (room > g_log.limit) room = g_log.limit;
  auto* grown = static_cast<qEffActivationRecord*>(std::malloc(sizeof(qEffActivationRecord) * size_t(room)));
  if (grown == nullptr) {
    qERR(QERR_ERROR, "Out of memory growing the activation log to %d records\n", int(room));
    return false;
  }
  if (g_log.count > 0) std::memcpy(grown, g_log.records, sizeof(qEffActivationRecord) * size_t(g_log.count));
  std::free(g_log.records);
  g_log.records = grown;
  g_log.capacity = room;
  return true;
}

bool IsFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The node of a stored index (-1: none); false for an index that names no node of the world file.
bool NodeOfIndex(int32 index, vwNode** node) {
  *node = nullptr;
  if (index == -1) return true;
  if (!qeff::IsFileNodeIndex(index)) return false;
  *node = vClsIndexToNode(index);
  return true;
}

// The first animation of that name, the placeholder slot 0 left out: it is never bound.
qEffAnim* FindBound(const char* name) {
  for (int32 i = 1; i < qEffAnimCount(); ++i) {
    qEffAnim* a = qEffAnimAt(i);
    if (std::strncmp(a->name, name, QEFF_NAME_SIZE) == 0) return a;
  }
  return nullptr;
}

int32 SizeOfType(int32 type) {
  switch (type) {
    case 1:
      return kSizeAt;
    case 2:
      return kSizeVector;
    case 3:
      return kSizeAtNode;
    case 4:
      return kSizeBetween;
    default:
      return QEFF_RECORD_SLOT_SIZE;
  }
}

// A node given to the start keeps its record out of the log unless it came from the world file
// (index 1 or more); a node not given does not count.
bool GivenFromFile(const vwNode* node) { return node == nullptr || vClsNodeToFileIndex(node) >= 1; }

Vec3 LoadVec3(const u8* p) { return Vec3{plat::LoadF32LE(p), plat::LoadF32LE(p + 4), plat::LoadF32LE(p + 8)}; }
void StoreVec3(u8* p, const Vec3& v) {
  plat::StoreF32LE(p, v.x);
  plat::StoreF32LE(p + 4, v.y);
  plat::StoreF32LE(p + 8, v.z);
}

}  // namespace

// ---- Shared with the save chunks ----

bool qeff::IsFileNodeIndex(int32 index) {
  if (index < 0 || index >= vwNodeArrayCapacity()) return false;
  const vwNode* node = vClsIndexToNode(index);
  return vwNodeIsInUse(node) && vClsNodeToFileIndex(node) == index;
}

bool qeff::RootFits(const qEffAnim* anim, vwNode* root) {
  if (anim == nullptr || root == nullptr) return false;
  return anim->target == anim->root || qEffFindInSubtree(root, anim->targetName) != nullptr;
}

bool qeff::AppendActivationRecord(const qEffActivationRecord& record) {
  if (!MakeRoom()) return false;
  g_log.records[g_log.count++] = record;
  ++g_log.held[KeyOf(record)];
  return true;
}

void qeff::ResetActivationState() {
  qEffFreeActivationLog();
  g_log = Log{};
}

// ---- Logging ----

void qEffLogActivation(qEffAnim* anim, int32 type, vwNode* node, const qEffActivationValues* values) {
  if (anim == nullptr || values == nullptr || type < 1 || type > 4) return;
  const uint32 f = anim->flags;
  const bool nodesFromFile =
      GivenFromFile(node) && (type < 3 || (GivenFromFile(values->nodeA) && (type < 4 || GivenFromFile(values->nodeB))));
  const bool byDefault = (f & QEFF_ANIM_PLACED) == 0 && anim->name[0] != '\0' && nodesFromFile;
  const bool log = (f & QEFF_ANIM_DECIDES_LOG) ? (f & QEFF_ANIM_LOG) != 0 : byDefault;
  const bool send = (f & QEFF_ANIM_DECIDES_SEND) ? (f & QEFF_ANIM_SEND) != 0 : byDefault;
  if (!log && !send) return;

  qEffActivationRecord r{};
  r.type = type;
  r.id = (uint32(g_log.owner) << 24) | (uint32(g_log.count) & kIdPositionMask);
  std::memcpy(r.anim, anim->name, strnlen(anim->name, QEFF_NAME_SIZE - 1));
  r.node = vClsNodeToFileIndex(node);
  r.nodeA = r.nodeB = -1;
  switch (type) {
    case 1:
      r.position = values->position;
      r.orientation = values->orientation;
      r.vector = values->vector;
      break;
    case 2:
      r.vector = values->vector;
      break;
    case 3:
      r.nodeA = vClsNodeToFileIndex(values->nodeA);
      r.offsetA = values->offsetA;
      r.vector = values->vector;
      break;
    default:
      r.nodeA = vClsNodeToFileIndex(values->nodeA);
      r.offsetA = values->offsetA;
      r.nodeB = vClsNodeToFileIndex(values->nodeB);
      r.offsetB = values->offsetB;
      break;
  }
  if (log) qeff::AppendActivationRecord(r);
  if (send && g_log.hook != nullptr) g_log.hook(&r);
}

int32 qEffGetActivationRecordCount() { return g_log.count; }

const qEffActivationRecord* qEffGetActivationRecord(int32 index) {
  return index >= 0 && index < g_log.count ? &g_log.records[index] : nullptr;
}

int32 qEffFindActivationRecord(const qEffActivationRecord* record) {
  if (record == nullptr) return 0;
  const auto it = g_log.held.find(KeyOf(*record));
  return it != g_log.held.end() && it->second > 0 ? 1 : 0;
}

int32 qEffActivationRecordSize(const qEffActivationRecord* record) {
  return record != nullptr ? SizeOfType(record->type) : QEFF_RECORD_SLOT_SIZE;
}

void qEffSetBroadcastCallback(qEffBroadcastHook hook, int32 ownerCode) {
  g_log.hook = hook;
  g_log.owner = ownerCode;
}

void qEffFreeActivationLog() {
  std::free(g_log.records);
  g_log.records = nullptr;
  g_log.count = 0;
  g_log.capacity = 0;
  g_log.limitReported = false;
  g_log.held.clear();
}

int32 qEffActivationLogCapacity() { return g_log.capacity; }
void qEffSetActivationLogLimit(int32 limit) { g_log.limit = limit > 0 && limit < QEFF_LOG_LIMIT ? limit : QEFF_LOG_LIMIT; }

// ---- Replay ----

qEffAnim* qEffProcessActivationRecord(const qEffActivationRecord* r) {
  if (r == nullptr) return nullptr;
  qERR(QERR_INFO, "qEffProcessActivationRecord");
  qEffAnim* anim = FindBound(r->anim);
  if (anim == nullptr) return nullptr;
  vwNode *node = nullptr, *nodeA = nullptr, *nodeB = nullptr;
  if (!NodeOfIndex(r->node, &node) || (r->type >= 3 && !NodeOfIndex(r->nodeA, &nodeA)) ||
      (r->type == 4 && !NodeOfIndex(r->nodeB, &nodeB))) {
    qERR(QERR_WARNING, "Activation record of %s names a node outside the world file\n", anim->name);
    return nullptr;
  }
  if (node != nullptr && !qeff::RootFits(anim, node)) {
    qERR(QERR_WARNING, "Activation record of %s names a node it cannot run at: %s\n", anim->name, node->description);
    return nullptr;
  }
  switch (r->type) {
    case 1:
      return qEffAnimActivateAt(anim, node, r->position.x, r->position.y, r->position.z, r->orientation.x,
                                r->orientation.y, r->orientation.z, r->vector.x, r->vector.y, r->vector.z);
    case 2:
      return qEffAnimActivate(anim, node, r->vector.x, r->vector.y, r->vector.z);
    case 3:
      return qEffAnimActivateAtNode(anim, node, nodeA, &r->offsetA, &r->vector);
    case 4:
      return qEffAnimActivateBetween(anim, node, nodeA, &r->offsetA, nodeB, &r->offsetB);
    default:
      return nullptr;
  }
}

int32 qEffResetActivationRecord(const qEffActivationRecord* r) {
  if (r == nullptr) return -1;
  qERR(QERR_INFO, "qEffResetActivationRecord: %s", r->anim);
  qEffAnim* anim = FindBound(r->anim);
  vwNode* node = nullptr;
  if (anim == nullptr || !NodeOfIndex(r->node, &node) || (node != nullptr && !qeff::RootFits(anim, node))) return -1;
  // The instance running there, when one does: a reset of the animation itself at that node
  // would leave it running and take another instance there.
  qEffAnim* at = anim;
  while (node != nullptr && at->root != node && at->next != nullptr) at = at->next;
  return qEffAnimReset(at->root == node ? at : anim, node);
}

int32 qEffReceiveActivationRecord(const u8* bytes, int32 size) {
  qEffActivationRecord r{};
  const char* why = nullptr;
  if (qEffDecodeActivationRecord(bytes, size, &r, &why) != 0) {
    qERR(QERR_WARNING, "Received activation record refused: %s\n", why);
    return -1;
  }
  if (qEffFindActivationRecord(&r)) return 0;
  return qEffProcessActivationRecord(&r) != nullptr ? 1 : 0;
}

// ---- Stored form ----

int32 qEffEncodeActivationRecord(const qEffActivationRecord* r, u8 out[QEFF_RECORD_SLOT_SIZE]) {
  if (r == nullptr || out == nullptr || r->type < 1 || r->type > 4) return 0;
  std::memset(out, 0, QEFF_RECORD_SLOT_SIZE);
  plat::StoreS32LE(out + 0, r->type);
  plat::StoreU32LE(out + 4, r->id);
  std::memcpy(out + 8, r->anim, strnlen(r->anim, QEFF_NAME_SIZE));
  plat::StoreS32LE(out + 40, r->node);
  switch (r->type) {
    case 1:
      StoreVec3(out + 44, r->position);
      StoreVec3(out + 56, r->orientation);
      StoreVec3(out + 68, r->vector);
      break;
    case 2:
      StoreVec3(out + 44, r->vector);
      break;
    case 3:
      plat::StoreS32LE(out + 44, r->nodeA);
      StoreVec3(out + 48, r->offsetA);
      StoreVec3(out + 60, r->vector);
      break;
    default:
      plat::StoreS32LE(out + 44, r->nodeA);
      StoreVec3(out + 48, r->offsetA);
      plat::StoreS32LE(out + 60, r->nodeB);
      StoreVec3(out + 64, r->offsetB);
      break;
  }
  return SizeOfType(r->type);
}

int32 qEffDecodeActivationRecord(const u8* bytes, int32 size, qEffActivationRecord* record, const char** why) {
  const char* reason = nullptr;
  qEffActivationRecord r{};
  r.nodeA = r.nodeB = -1;
  if (bytes == nullptr || record == nullptr || size < 8) {
    reason = "shorter than a record's type and id";
  } else {
    r.type = plat::LoadS32LE(bytes);
    if (r.type < 1 || r.type > 4) {
      reason = "type outside 1..4";
    } else if (size < SizeOfType(r.type)) {
      reason = "shorter than its type's size";
    }
  }
  if (reason == nullptr) {
    r.id = plat::LoadU32LE(bytes + 4);
    // What follows the name in its field is not kept: equal names are equal records.
    std::memcpy(r.anim, bytes + 8, strnlen(reinterpret_cast<const char*>(bytes + 8), QEFF_NAME_SIZE - 1));
    r.node = plat::LoadS32LE(bytes + 40);
    switch (r.type) {
      case 1:
        r.position = LoadVec3(bytes + 44);
        r.orientation = LoadVec3(bytes + 56);
        r.vector = LoadVec3(bytes + 68);
        break;
      case 2:
        r.vector = LoadVec3(bytes + 44);
        break;
      case 3:
        r.nodeA = plat::LoadS32LE(bytes + 44);
        r.offsetA = LoadVec3(bytes + 48);
        r.vector = LoadVec3(bytes + 60);
        break;
      default:
        r.nodeA = plat::LoadS32LE(bytes + 44);
        r.offsetA = LoadVec3(bytes + 48);
        r.nodeB = plat::LoadS32LE(bytes + 60);
        r.offsetB = LoadVec3(bytes + 64);
        break;
    }
    vwNode* unused = nullptr;
    if (!NodeOfIndex(r.node, &unused) || !NodeOfIndex(r.nodeA, &unused) || !NodeOfIndex(r.nodeB, &unused)) {
      reason = "a node index names no node of the world file";
    } else if (!IsFinite(r.position) || !IsFinite(r.orientation) || !IsFinite(r.vector) || !IsFinite(r.offsetA) ||
               !IsFinite(r.offsetB)) {
      reason = "a value is not a finite number";
    }
  }
  if (why != nullptr) *why = reason;
  if (reason != nullptr) return -1;
  *record = r;
  return 0;
}
