// The compiled animation file: reading it whole, binding its names to the scene, building each
// animation's callback node and damage triggers, extra instances and rebinding, and teardown.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/fs/fs.h"
#include "qClass/cls_copy.h"
#include "qClass/qclass.h"
#include "qEffect/qeff_internal.h"
#include "qError/qerror.h"
#include "qInterp/qinterp.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"
#include "qWeapon/qweapon.h"

using qeff::g_anim;

namespace {

// A compiled file is a few megabytes at most; anything far beyond is not one.
constexpr size_t kMaxFileBytes = 256u << 20;

// ---- Reading ----

using qeff::Cursor;

// Turns a compiled animation file into live animations and takes them down again. The bytes are
// parsed into a temporary qEffAnimFile, checked, moved into g_anim.block and bound by name to
// scene nodes, sounds and effects; qEffLoadAnims then adds callback nodes and hit triggers and
// starts what is due. A record that fails a check stays in the table marked corrupt, and later
// steps test for that state. Extra instances copy an animation's lists and resolve the names again
// under their own root. Freeing works from the list pointers, so partly built animations can be
// freed too.
template <class R, class F>
bool ReadRecord(Cursor* c, size_t size, R* record, F fields) {
  const u8* at = c->Take(size);
  if (at == nullptr) return false;
  qeff::FileIn in(at);
  fields(in, *record);
  return true;
}

// count entries of size bytes into a new zeroed array; false when the file holds fewer.
template <class R, class F>
bool ReadList(Cursor* c, int32 count, size_t size, R** out, F fields) {
  *out = nullptr;
  if (count == 0) return true;
  // Limits the allocation to what the file can hold: 200 entries of 40 bytes need 8000 bytes, and
  // with 7999 left nothing is allocated.
  if (size_t(count) * size > c->left()) return false;
  *out = static_cast<R*>(std::calloc(size_t(count), sizeof(R)));
  if (*out == nullptr) return false;
  // The array is already in *out, so when an entry cannot be read the partly filled list belongs
  // to its owner and is freed along with it.
  for (int32 i = 0; i < count; ++i) {
    if (!ReadRecord(c, size, &(*out)[i], fields)) return false;
  }
  return true;
}

// A sequence record and its event buffer.
bool ReadSequence(Cursor* c, qEffSequence* s) {
  if (!ReadRecord(c, QEFF_FILE_SEQUENCE_SIZE, s, [](auto& io, auto& r) { qeff::SequenceFields(io, r); }))
    return false;
  // Set before the size test, so that a sequence refused below leaves no buffer pointer for
  // qEffAnimFree to release.
  s->current = 0;
  s->events = nullptr;
  if (s->eventsSize < 0 || size_t(s->eventsSize) > c->left()) return false;
  if (s->eventsSize == 0) return true;
  // Cannot come up short, as the size was just compared with the bytes left.
  const u8* bytes = c->Take(size_t(s->eventsSize));
  s->events = static_cast<u8*>(std::malloc(size_t(s->eventsSize)));
  if (s->events == nullptr) return false;
  std::memcpy(s->events, bytes, size_t(s->eventsSize));
  return true;
}

// The record's own values that the run time relies on; anything else marks it corrupt.
const char* CheckRecord(const qEffAnim& a) {
  if (a.state < ANIM_STATE_RESETTING || a.state > ANIM_STATE_INVALID_RUNNING) return "state out of range";
  if (a.priority >= vwNODE_ACTION_PRIORITIES) return "priority out of range";
  if (a.activationMode > QEFF_ACTIVATE_ON_LOAD) return "activation mode out of range";
  // The current state may be anything up to QEFF_SEQ_WAITING, while the initial state has just two
  // legal values.
  auto badSequence = [](const qEffSequence& s) {
    return s.state > QEFF_SEQ_WAITING || (s.initialState != QEFF_SEQ_DUE && s.initialState != QEFF_SEQ_WAITING);
  };
  if (badSequence(a.resetSequence)) return "reset sequence state out of range";
  for (int32 i = 0; i < a.sequenceCount; ++i) {
    if (badSequence(a.sequences[i])) return "sequence state out of range";
  }
  for (int32 i = 0; i < a.prereqCount; ++i) {
    const u8 k = a.prereqs[i].kind;
    if (k != QEFF_PREREQ_ANIM && k != QEFF_PREREQ_NODE && k != QEFF_PREREQ_PATH_NODE) return "prerequisite kind";
  }
  return nullptr;
}

// The entry keeps its place in the table, so the indexes of the others do not shift. Binding,
// loading, rebinding and instancing all test for this state and pass the animation by.
void MarkCorrupt(qEffAnim* a, const char* why) {
  a->state = ANIM_STATE_CORRUPT;
  qERR(QERR_ERROR, "Corrupt animation data: %s\n  Animation: %s\n", why, a->name);
}

// Every event buffer of the record against its lists and the module's tables.
void ValidateBuffers(qEffAnim* a, int32 animCount, int32 messageCount) {
  const qEffIndexLimits limits = qEffLimitsOf(a, animCount, messageCount);
  auto check = [&](qEffSequence& s) {
    int32 at = 0;
    const char* why = qEffValidateEvents(s.events, s.eventsSize, &limits, &at);
    if (why == nullptr) return true;
    qERR(QERR_ERROR, "Corrupt event data: %s (byte %d)\n  Animation: %s; Sequence: %s\n", why, int(at), a->name,
         s.name);
    a->state = ANIM_STATE_CORRUPT;
    return false;
  };
  // One bad buffer settles the matter; the remaining sequences are not examined.
  if (!check(a->resetSequence)) return;
  for (int32 i = 0; i < a->sequenceCount; ++i) {
    if (!check(a->sequences[i])) return;
  }
}

// Slot by slot as the file stores them; false on the first short or impossible read.
bool ReadAnimation(Cursor* c, qEffAnim* a) {
  if (!ReadRecord(c, QEFF_FILE_ANIM_SIZE, a, [](auto& io, auto& r) { qeff::AnimFields(io, r); })) return false;
  // Not one stored pointer survives (the record was zeroed and the slots were skipped).
  a->resetSequence.events = nullptr;
  a->resetSequence.current = 0;
  using namespace qeff;
  // The list lengths come from the record just read, and the calls follow the order in which the
  // file stores the lists. Moving one would make it read another list's bytes.
  if (!ReadList(c, a->restoreCount, QEFF_FILE_RESTORE_SIZE, &a->restoreList,
                [](auto& io, auto& r) { RestoreFields(io, r); }) ||
      !ReadList(c, a->nodeCount, QEFF_FILE_NODE_REF_SIZE, &a->nodeTable,
                [](auto& io, auto& r) { NodeRefFields(io, r); }) ||
      !ReadList(c, a->lightCount, QEFF_FILE_OWNED_SIZE, &a->lights, [](auto& io, auto& r) { OwnedFields(io, r); }) ||
      !ReadList(c, a->soundNodeCount, QEFF_FILE_OWNED_SIZE, &a->soundNodes,
                [](auto& io, auto& r) { OwnedFields(io, r); }) ||
      !ReadList(c, a->soundCount, QEFF_FILE_SOUND_REF_SIZE, &a->sounds,
                [](auto& io, auto& r) { SoundRefFields(io, r); }) ||
      !ReadList(c, a->effectCount, QEFF_FILE_EFFECT_REF_SIZE, &a->effects,
                [](auto& io, auto& r) { EffectRefFields(io, r); }) ||
      !ReadList(c, a->prereqCount, QEFF_FILE_PREREQ_SIZE, &a->prereqs,
                [](auto& io, auto& r) { PrereqFields(io, r); }) ||
      !ReadList(c, a->chainCount, QEFF_FILE_CHAIN_SIZE, &a->chain, [](auto& io, auto& r) { ChainFields(io, r); })) {
    return false;
  }
  // The arrays were allocated to fit exactly. These capacities tell GetOwned that the next added
  // entry needs a larger array.
  a->lightCapacity = a->lightCount;
  a->soundNodeCapacity = a->soundNodeCount;
  for (int32 i = 0; i < a->lightCount; ++i) a->lights[i].inWorld = 0;
  for (int32 i = 0; i < a->soundNodeCount; ++i) a->soundNodes[i].inWorld = 0;
  if (a->sequenceCount > 0) {
    // Zeroed, so that when a later sequence is cut short qEffAnimFree finds null event pointers in
    // those not yet read.
    a->sequences = static_cast<qEffSequence*>(std::calloc(a->sequenceCount, sizeof(qEffSequence)));
    if (a->sequences == nullptr) return false;
  }
  // The reset sequence comes first in the file, ahead of the numbered ones.
  if (!ReadSequence(c, &a->resetSequence)) return false;
  for (int32 i = 0; i < a->sequenceCount; ++i) {
    if (!ReadSequence(c, &a->sequences[i])) return false;
  }
  return true;
}

// The modification time as the stored field keeps it (seconds since 1970 cut to 32 bits); false
// when the path cannot be found.
bool SourceTime(const char* path, uint32* out) {
  std::error_code ec;
  const auto stamp = std::filesystem::last_write_time(plat::ResolvePath(path), ec);
  // Parse treats a source it cannot find as unchanged, so the compiled file still loads on a
  // machine that lacks its sources.
  if (ec) return false;
  // The file clock may count from an epoch of its own, so the stamp is converted to system time
  // before its seconds are taken.
  const auto sys = std::chrono::file_clock::to_sys(stamp);
  *out = uint32(uint64_t(std::chrono::duration_cast<std::chrono::seconds>(sys.time_since_epoch()).count()));
  return true;
}

// Covers entry 0 as well, although most loops over the table start at 1. qEffAnimFree empties an
// entry without freeing the entry itself, so the array is released here as one block.
void FreeTable(qEffAnim* anims, int32 count) {
  if (anims == nullptr) return;
  for (int32 i = 0; i < count; ++i) qEffAnimFree(&anims[i]);
  std::free(anims);
}

// Steps 1 to 5 and the message table: all of it, or nothing (the reason in *why).
bool Parse(const u8* data, size_t size, bool checkSources, qEffAnimFile* p, const char** why) {
  // Everything allocated goes straight into *p. On a false return it is left there, and
  // qEffParseAnimFile releases it.
  Cursor c(data, size);
  const u8* head = c.Take(QEFF_FILE_HEADER_SIZE);
  if (head == nullptr) return *why = "no header", false;
  if (plat::LoadU32LE(head) != QEFF_FILE_MAGIC) return *why = "not a compiled animation file", false;
  if (plat::LoadU32LE(head + 4) != QEFF_FILE_VERSION) return *why = "wrong version", false;
  const uint32 sourceCount = plat::LoadU32LE(head + 8);
  // The 64-bit product cannot wrap, so a huge count is refused before calloc sees it. This test
  // also guarantees the bytes for the loop below, which is why the result of ReadRecord is not
  // looked at there.
  if (uint64_t(sourceCount) * QEFF_FILE_SOURCE_SIZE > c.left()) return *why = "source list cut short", false;
  if (sourceCount > 0) {
    p->sources = static_cast<qEffSourceEntry*>(std::calloc(sourceCount, sizeof(qEffSourceEntry)));
    if (p->sources == nullptr) return *why = "out of memory", false;
    p->sourceCount = int32(sourceCount);
  }
  for (uint32 i = 0; i < sourceCount; ++i) {
    qEffSourceEntry& src = p->sources[i];
    ReadRecord(&c, QEFF_FILE_SOURCE_SIZE, &src, [](auto& io, auto& r) { qeff::SourceFields(io, r); });
    uint32 now = 0;
    if (checkSources && src.path[0] != '\0' && SourceTime(src.path, &now) && now != src.mtime) {
      qERR(QERR_WARNING, "Animation source changed since compiling: %s\n", src.path);
      return *why = "stale: a source file changed", false;
    }
  }
  if (!ReadRecord(&c, QEFF_FILE_BLOCK_SIZE, &p->block, [](auto& io, auto& r) { qeff::BlockFields(io, r); }))
    return *why = "module block cut short", false;
  const int32 animCount = p->block.animCount, messageCount = p->block.messageCount;
  // Each animation takes at least its fixed record, so this caps the table before it is allocated.
  // The variable part is tested as it is read.
  if (animCount < 0 || size_t(animCount) * QEFF_FILE_ANIM_SIZE > c.left())
    return *why = "animation count beyond the file", false;
  if (messageCount < 0 || uint64_t(messageCount) * QEFF_FILE_MESSAGE_SIZE > c.left())
    return *why = "message count beyond the file", false;
  if (animCount > 0) {
    // Zeroed, because after a short read FreeTable walks all animCount entries, including those
    // never reached.
    p->anims = static_cast<qEffAnim*>(std::calloc(size_t(animCount), sizeof(qEffAnim)));
    if (p->anims == nullptr) return *why = "out of memory", false;
  }
  for (int32 i = 0; i < animCount; ++i) {
    if (!ReadAnimation(&c, &p->anims[i])) return *why = "animation cut short", false;
  }
  if (!ReadList(&c, messageCount, QEFF_FILE_MESSAGE_SIZE, &p->messages,
                [](auto& io, auto& r) { qeff::MessageFields(io, r); }))
    return *why = "message table cut short", false;
  // Ids are looked up again from the keys by qEffAnimReadFile, once the binding has worked.
  for (int32 i = 0; i < messageCount; ++i) p->messages[i].id = 0;
  if (c.left() > 0) qERR(QERR_WARNING, "%d bytes after the message table ignored\n", int(c.left()));
  return true;
}

// ---- Binding ----

// Copies at most size - 1 characters and terminates.
void CopyName(char* dst, size_t size, const char* src) {
  // A name that is too long is cut: of 40 characters a 32-byte field keeps 31 and the terminator.
  const size_t n = strnlen(src, size - 1);
  std::memcpy(dst, src, n);
  dst[n] = '\0';
}

void NotFound(qEffAnim* a, const char* name) {
  qERR(QERR_ERROR, "Animation node not found.\n  Animation: %s; Node: %s\n", a->name, name);
}

// While a file is bound, the scene's nodes by description, so that each name costs a lookup
// instead of a walk of every node. It answers exactly as a walk of the list of all nodes would:
// the list keeps its newest nodes first, so nodes made since the index was built (the owned
// lights and sound nodes) come first, then the indexed ones in list order. Nothing is deleted
// and no indexed node is renamed while binding.
struct BindIndex {
  // The keys are views of the nodes' own description text, not copies. That is why renaming or
  // deleting an indexed node before DropIndex would break the map.
  std::unordered_map<std::string_view, std::vector<vwNode*>> byName;
  vwListEntry* head = nullptr;  // the list's head when the index was built
  bool active = false;
};
BindIndex g_index;

void BuildIndex() {
  g_index.byName.clear();
  // Remembering the head lets later lookups walk just the entries in front of it, which are the
  // nodes made since. If the list was empty, the head is null and they walk all of it.
  g_index.head = vwListGetHead(vwLIST_ALL);
  for (vwListEntry* e = g_index.head; e != nullptr; e = e->next) {
    if (!e->removed && e->node != nullptr) g_index.byName[e->node->description].push_back(e->node);
  }
  g_index.active = true;
}

void DropIndex() {
  g_index.byName.clear();
  g_index.head = nullptr;
  g_index.active = false;
}

// Every live node described so, in the list's order.
std::vector<vwNode*> NodesNamed(const char* name) {
  std::vector<vwNode*> nodes;
  for (vwListEntry* e = vwListGetHead(vwLIST_ALL); e != nullptr && e != g_index.head; e = e->next) {
    if (!e->removed && e->node != nullptr && std::strcmp(e->node->description, name) == 0) nodes.push_back(e->node);
  }
  const auto it = g_index.byName.find(name);
  if (it != g_index.byName.end()) nodes.insert(nodes.end(), it->second.begin(), it->second.end());
  return nodes;
}

// The search over same-named roots that consecutive animations share: successive nodes of the
// name, from the first again once they are all taken.
struct RootSearch {
  char name[QEFF_NAME_SIZE] = "";
  std::vector<vwNode*> nodes;
  size_t next = 0;
};

vwNode* NextRoot(RootSearch* search, const char* name) {
  // For two nodes named "door", three animations in a row get the first, the second and then the
  // first again. Another name in between also starts the search over. A name no node has leaves
  // the list empty and gives null.
  if (std::strcmp(search->name, name) != 0 || search->next >= search->nodes.size()) {
    CopyName(search->name, sizeof search->name, name);
    search->nodes = NodesNamed(name);
    search->next = 0;
  }
  return search->next < search->nodes.size() ? search->nodes[search->next++] : nullptr;
}

vwNode* NewOwnedLight(const char* name) {
  vwNode* n = vwLightNew();
  if (n != nullptr) vwNodeSetDescription(n, name);
  return n;
}

vwNode* NewOwnedSoundNode(const char* name) {
  vwNode* n = vwSoundNew();
  if (n == nullptr) return nullptr;
  vwNodeSetDescription(n, name);
  // The name is set twice: as the node's description, which the lookups here compare, and as the
  // name of the sound.
  vwSoundSetName(n, name);
  return n;
}

// The prerequisites' node paths; an element that cannot be found leaves the animation without
// prerequisites. first: how the first element of a path is found.
template <class First>
bool BindPaths(qEffAnim* a, First first) {
  vwNode* previous = nullptr;
  for (int32 i = 0; i < a->prereqCount; ++i) {
    qEffPrerequisite& p = a->prereqs[i];
    if (p.kind != QEFF_PREREQ_NODE && p.kind != QEFF_PREREQ_PATH_NODE) continue;
    // A null previous means a new path starts here, and first decides where to look. Later
    // elements are searched under the node found before them.
    p.node = previous == nullptr ? first(p.nodeName) : vwNodeFindSubNode(previous, p.nodeName);
    if (p.node == nullptr) {
      qERR(QERR_ERROR, "ACTIVATION_PREREQUISITE error; couldn't find node.\n  Animation: %s; node: %s\n", a->name,
           p.nodeName);
      // With the count at 0 no half-bound prerequisite is used, and the array is still freed
      // through its pointer. BindAnimation goes on after this, while qEffAnimRebind marks the
      // animation corrupt.
      a->prereqCount = 0;
      return false;
    }
    // QEFF_PREREQ_PATH_NODE leads on and QEFF_PREREQ_NODE ends a path. For path elements A and B
    // followed by node C, B is found under A and C under B, and the next element starts afresh.
    previous = p.kind == QEFF_PREREQ_NODE ? nullptr : p.node;
  }
  return true;
}

bool BindAnimation(qEffAnim* a, qEffAnim* table, int32 count, RootSearch* search) {
  // The owned nodes do not exist yet, so their counts are held at 0 while the target is resolved.
  // Each count is restored just before its nodes are made.
  const u8 lights = a->lightCount, soundNodes = a->soundNodeCount;
  a->lightCount = 0;
  a->soundNodeCount = 0;
  a->root = NextRoot(search, a->rootName);
  if (a->root == nullptr) return NotFound(a, a->rootName), false;
  a->target = qEffResolveNodeName(a, a->targetName);
  if (a->target == nullptr) return NotFound(a, a->targetName), false;
  a->lightCount = lights;
  // Slot 0 of these lists is not used, hence the start at 1. Owned lights and sound nodes have to
  // exist before the restore list and node table are resolved, since a name there may be one of
  // theirs.
  for (int32 i = 1; i < a->lightCount; ++i) {
    a->lights[i].node = NewOwnedLight(a->lights[i].name);
    if (a->lights[i].node == nullptr) return NotFound(a, a->lights[i].name), false;
  }
  a->soundNodeCount = soundNodes;
  for (int32 i = 1; i < a->soundNodeCount; ++i) {
    a->soundNodes[i].node = NewOwnedSoundNode(a->soundNodes[i].name);
    if (a->soundNodes[i].node == nullptr) return NotFound(a, a->soundNodes[i].name), false;
  }
  for (int32 i = 1; i < a->restoreCount; ++i) {
    a->restoreList[i].node = qEffResolveNodeName(a, a->restoreList[i].name);
    if (a->restoreList[i].node == nullptr) return NotFound(a, a->restoreList[i].name), false;
  }
  for (int32 i = 1; i < a->nodeCount; ++i) {
    a->nodeTable[i].node = qEffResolveNodeName(a, a->nodeTable[i].name);
    if (a->nodeTable[i].node == nullptr) return NotFound(a, a->nodeTable[i].name), false;
  }
  // The result of a sound lookup is not tested and does not stop the binding. An unknown effect,
  // -1, does.
  for (int32 i = 1; i < a->soundCount; ++i) a->sounds[i].sound = qSndFind(a->sounds[i].name);
  for (int32 i = 1; i < a->effectCount; ++i) {
    a->effects[i].effect = qEffFindEffect(a->effects[i].name);
    if (a->effects[i].effect == -1) {
      qERR(QERR_ERROR, "Animation effect not found.\n  Animation: %s; Effect: %s\n", a->name, a->effects[i].name);
      return false;
    }
  }
  for (int32 i = 0; i < a->prereqCount; ++i) {
    qEffPrerequisite& p = a->prereqs[i];
    if (p.kind != QEFF_PREREQ_ANIM) continue;
    // The first table entry of that name wins, and entry 0 is not considered. An unknown name
    // leaves p.anim null without a report.
    for (int32 k = 1; k < count && p.anim == nullptr; ++k) {
      if (std::strcmp(table[k].name, p.animName) == 0) p.anim = &table[k];
    }
  }
  // At load time the first element of a path is looked for in the whole scene. qEffAnimRebind
  // searches the animation's own nodes first.
  BindPaths(a, [](const char* name) { return qeff::FindSceneNode(name); });
  return true;
}

// ---- Lists of instances ----

template <class T>
T* CopyList(const T* list, int32 count) {
  // Null stands both for nothing to copy and for no memory, so callers test the count first. The
  // copy is bytewise: pointers inside the entries still refer to the source's data until the
  // caller replaces them.
  if (list == nullptr || count <= 0) return nullptr;
  auto* copy = static_cast<T*>(std::malloc(sizeof(T) * size_t(count)));
  if (copy != nullptr) std::memcpy(copy, list, sizeof(T) * size_t(count));
  return copy;
}

// The copy's own event buffer of the source's.
bool CopyEvents(qEffSequence* copy, const qEffSequence& source) {
  // Cleared at once, because a sequence copied bytewise still carries the source's pointer and two
  // owners would free one buffer.
  copy->events = nullptr;
  if (source.events == nullptr || source.eventsSize <= 0) return true;
  copy->events = CopyList(source.events, source.eventsSize);
  return copy->events != nullptr;
}

// An instance's own lights or sound nodes, named as the source's, none in the world yet.
bool CopyOwned(const qEffOwnedNode* source, int32 count, bool light, qEffOwnedNode** out, int32* capacity) {
  *out = nullptr;
  *capacity = 0;
  if (count <= 0) return true;
  qEffOwnedNode* list = CopyList(source, count);
  if (list == nullptr) return false;
  *out = list;
  *capacity = count;
  // The list has already been handed to the caller, so after a failure midway qEffAnimFree
  // releases it. Entries without a node stay without one.
  for (int32 i = 0; i < count; ++i) {
    list[i].inWorld = 0;
    if (list[i].node == nullptr) continue;
    list[i].node = light ? NewOwnedLight(list[i].node->description) : NewOwnedSoundNode(list[i].node->description);
    if (list[i].node == nullptr) return false;
  }
  return true;
}

bool HasCameraFacingModel(vwNode* node) {
  // One facade model lacking VMOD_FLAG_FACADE_ALL_AXES is enough. qEffLoadAnims turns the answer
  // into QEFF_ANIM_FACES_CAMERA.
  return vwNodeTestSubtree(node, [](vwNode* n) -> int32 {
           const Model3D* m = n->graphics;
           return m != nullptr && m->drawType == VMOD_DRAW_FACADE && (m->flags & VMOD_FLAG_FACADE_ALL_AXES) == 0;
         }) != 0;
}

void AttachTriggers(qEffAnim* a) {
  if (a->target == nullptr) return;
  // QEFF_ACTIVATE_BOTH satisfies both tests, so such a target gets the hit animation and the hit
  // callback.
  if (a->activationMode == QEFF_ACTIVATE_HIT_ANIM || a->activationMode == QEFF_ACTIVATE_BOTH)
    qWepSetHitAnim(a, a->target, qEffAnimHitTrigger);
  if (a->activationMode == QEFF_ACTIVATE_WEAPON_HIT || a->activationMode == QEFF_ACTIVATE_BOTH)
    qWepSetHitCallback(a, a->target, qEffAnimWeaponHit);
}

// Resolves the names of the restore list and node table again under the animation's roots.
bool ResolveEntries(qEffAnim* a) {
  for (int32 i = 0; i < a->restoreCount; ++i) {
    qEffRestoreEntry& e = a->restoreList[i];
    // An entry with no node stays as it is. For the others the old pointer may lie in the previous
    // root's tree or in the source animation's, so the node is found again by name.
    if (e.node == nullptr) continue;
    e.node = qEffResolveNodeName(a, e.name);
    if (e.node == nullptr) return NotFound(a, e.name), false;
  }
  for (int32 i = 0; i < a->nodeCount; ++i) {
    qEffNodeRef& e = a->nodeTable[i];
    if (e.node == nullptr) continue;
    e.node = qEffResolveNodeName(a, e.name);
    if (e.node == nullptr) return NotFound(a, e.name), false;
  }
  return true;
}

void SetRootName(qEffAnim* a, vwNode* root, bool alsoTarget) {
  CopyName(a->rootName, sizeof a->rootName, root->description);
  if (alsoTarget) std::memcpy(a->targetName, a->rootName, QEFF_NAME_SIZE);
}

}  // namespace

// ---- Shared helpers ----

vwNode* qeff::FindSceneNode(const char* name) {
  // With the index active, nodes newer than it are compared first and then the front of the
  // indexed list is taken. That is the first match in list order, the same node the plain walk
  // below would return.
  if (g_index.active) {
    for (vwListEntry* e = vwListGetHead(vwLIST_ALL); e != nullptr && e != g_index.head; e = e->next) {
      if (!e->removed && e->node != nullptr && std::strcmp(e->node->description, name) == 0) return e->node;
    }
    const auto it = g_index.byName.find(name);
    return it != g_index.byName.end() ? it->second.front() : nullptr;
  }
  for (vwListEntry* e = vwListGetHead(vwLIST_ALL); e != nullptr; e = e->next) {
    if (!e->removed && e->node != nullptr && std::strcmp(e->node->description, name) == 0) return e->node;
  }
  return nullptr;
}

void qeff::DeleteOwnedNode(vwNode* node) {
  // The node may already have been deleted together with the scene. One that still has a parent is
  // not deleted, but it loses its callback and its pointer to the animation, so neither can
  // outlive the animation's memory.
  if (node == nullptr || !vwNodeIsInUse(node)) return;
  vwNodeSetActionCallback(node, nullptr);
  node->environmentData = nullptr;
  if (node->parentCount == 0) vwNodeDelete(node);
}

vwNode* qeff::NewCallbackNode(qEffAnim* a) {
  vwNode* node = vwObject3DNew();
  if (node == nullptr) return nullptr;
  char description[vwNODE_DESCRIPTION_SIZE];
  // A long animation name is cut to the description size, so two such names may end up with the
  // same description.
  std::snprintf(description, sizeof description, "_%s", a->name);
  vwNodeSetDescription(node, description);
  vwNodeSetActionCallbackPriority(node, a->priority);
  // The node now points at the animation, which is why qEffAnimFree gives it to DeleteOwnedNode
  // before anything else.
  node->environmentData = a;
  return node;
}

// ---- File name and the script keywords ----

void AnimSetQBDFile(const char* name) {
  if (name == nullptr) return;
  // A name that is too long is refused and the earlier one stays set. The strcpy below has no
  // limit of its own and relies on this test.
  if (std::strlen(name) > size_t(QEFF_ANIM_FILE_NAME_MAX)) {
    qERR(QERR_WARNING, "Animation QBD filename too long: %s\n", name);
    return;
  }
  std::strcpy(g_anim.fileName, name);
}

const char* qEffAnimFileName() { return g_anim.fileName; }
void AnimSetDebugFrame() { g_anim.debugFrame = qVidFrameCount + 1; }
int32 qEffAnimDebugFrame() { return g_anim.debugFrame; }
void qEffSetAnimFileEnabled(int32 flag) { g_anim.fileEnabled = flag; }

// ---- Reading and binding ----

int32 qEffAnimReadFile() {
  if (!g_anim.fileEnabled || g_anim.fileName[0] == '\0') return -1;
  std::string path;
  if (!qIntPathConfine(g_anim.fileName, QINT_PATH_READ, &path)) return -1;
  std::string bytes;
  const int64_t fileSize = plat::FileSizeOf(path);
  // The size is tested before reading, so an oversized file is never brought into memory.
  if (fileSize < 0 || uint64_t(fileSize) > kMaxFileBytes || !plat::ReadWholeFile(path, &bytes)) {
    qERR(QERR_WARNING, "Animation file cannot be read: %s\n", path.c_str());
    return -1;
  }
  qEffAnimFile p{};
  const char* why = nullptr;
  if (qEffParseAnimFile(reinterpret_cast<const u8*>(bytes.data()), bytes.size(), 1, &p, &why) != 0) {
    qERR(QERR_ERROR, "Animation file refused (%s): %s\n", why, path.c_str());
    return -1;
  }
  qEffCheckAnimFile(&p);
  // The source list served only the test for changed sources during parsing and is not taken into
  // the block.
  std::free(p.sources);
  // The block takes over the arrays of p, so p must not be freed after this. World and loaded are
  // saved around the assignment, which replaces the whole block. Tables already in the block are
  // not freed here; they have to be gone, as they are after qEffFreeAnims.
  qEffModuleBlock& b = g_anim.block;
  vwNode* const world = b.world;
  const int32 loaded = b.loaded;
  b = p.block;
  b.loaded = loaded;
  b.world = world;
  b.reserved = nullptr;
  b.anims = p.anims;
  b.messages = p.messages;

  // One search serves the whole loop, so that animations in a row with the same root name are
  // spread over the nodes of that name.
  RootSearch search;
  bool bound = true;
  BuildIndex();
  for (int32 i = 1; i < b.animCount; ++i) {
    qEffAnim* a = &b.anims[i];
    if (!bound) {
      // The binding ended early: never run on values it did not set.
      MarkCorrupt(a, "not bound (an earlier animation's name was not found)");
      continue;
    }
    if (a->state == ANIM_STATE_CORRUPT) continue;
    if (!BindAnimation(a, b.anims, b.animCount, &search)) {
      MarkCorrupt(a, "binding failed");
      bound = false;
    }
  }
  DropIndex();
  // The tables stay in the block after a failed binding, and the animations bound before it can
  // still be used. The message ids then remain 0.
  if (!bound) return -1;
  for (int32 i = 0; i < b.messageCount; ++i) b.messages[i].id = qLocLookupID(b.messages[i].key);
  return 0;
}

int32 qEffLoadAnims(const char* /*path*/) {
  qEffModuleBlock& b = g_anim.block;
  if (b.loaded) return 0;
  // The result is not used. If nothing was read the table is as it was, and if the binding stopped
  // early the loops below pass over the corrupt entries.
  qEffAnimReadFile();
  // Flags every animation in a pass of its own, before the second pass copies any tree or starts
  // any animation.
  for (int32 i = 1; i < b.animCount; ++i) {
    qEffAnim* a = &b.anims[i];
    if (a->state == ANIM_STATE_CORRUPT || a->state == ANIM_STATE_INVALID || a->root == nullptr) continue;
    if (HasCameraFacingModel(a->root)) a->flags |= QEFF_ANIM_FACES_CAMERA;
  }
  for (int32 i = 1; i < b.animCount; ++i) {
    qEffAnim* a = &b.anims[i];
    if (a->state == ANIM_STATE_CORRUPT) {
      qERR(QERR_ERROR, "Corrupt animation loaded:\n  Animation: %s\n", a->name);
      continue;
    }
    // An animation without a root gets an empty object that serves as both root and target, so the
    // steps below have a node to work on.
    if (a->root == nullptr) {
      a->root = vwObject3DNew();
      a->target = a->root;
    }
    // The copy comes first, so that the callback node, the saved states and the triggers belong to
    // the copied tree. Rebinding to it can mark the animation corrupt, hence the second test of
    // the state.
    if (a->flags & QEFF_ANIM_COPY_ROOT) qEffCopyRootTree(a, a->root);
    if (a->state == ANIM_STATE_CORRUPT) continue;
    a->callbackNode = qeff::NewCallbackNode(a);
    qEffAnimSaveNodeStates(a);
    AttachTriggers(a);
    // An animation stored as running is neither reset nor activated again.
    if (a->state != ANIM_STATE_RUNNING) {
      if (a->flags & QEFF_ANIM_RESET_ON_LOAD) qEffAnimResetAt(a, nullptr, 0);
      if (a->activationMode == QEFF_ACTIVATE_ON_LOAD) qEffAnimActivate(a, nullptr, 0.0f, 0.0f, 0.0f);
    }
  }
  // Set even when no file could be read, so further calls do nothing until qEffFreeAnims clears
  // it.
  b.loaded = 1;
  return 0;
}

// ---- Parsing and checking ----

int32 qEffParseAnimFile(const u8* data, size_t size, int32 checkSources, qEffAnimFile* file, const char** why) {
  const char* reason = nullptr;
  *file = qEffAnimFile{};
  // Null data is treated as an empty file, which Parse refuses for lack of a header.
  if (data == nullptr && size > 0) size = 0;
  if (Parse(data, size, checkSources != 0, file, &reason)) {
    if (why != nullptr) *why = nullptr;
    return 0;
  }
  if (why != nullptr) *why = reason;
  // On failure the caller gets an empty file and has nothing to free. On success the arrays are
  // the caller's to keep or to release with qEffFreeAnimFile. The reason is a string literal and
  // stays valid.
  qEffFreeAnimFile(file);
  return -1;
}

void qEffCheckAnimFile(qEffAnimFile* file) {
  const int32 animCount = file->block.animCount, messageCount = file->block.messageCount;
  for (int32 i = 1; i < animCount; ++i) {
    qEffAnim* a = &file->anims[i];
    if (a->state == ANIM_STATE_CORRUPT) continue;
    // The record's own values are tested before its event buffers. A bad animation is marked and
    // the others are still checked, so one bad entry does not refuse the file.
    if (const char* bad = CheckRecord(*a)) {
      MarkCorrupt(a, bad);
      continue;
    }
    ValidateBuffers(a, animCount, messageCount);
  }
}

void qEffFreeAnimFile(qEffAnimFile* file) {
  if (file == nullptr) return;
  // Parsing may have stopped on a negative count or before the table was allocated; both cases are
  // passed on as 0 entries.
  FreeTable(file->anims, file->anims != nullptr && file->block.animCount > 0 ? file->block.animCount : 0);
  std::free(file->messages);
  std::free(file->sources);
  *file = qEffAnimFile{};
}

// ---- Lookups ----

qEffAnim* qEffAnimFind(const char* name) {
  // Callers may pass on a name that was never set: null finds nothing. The search is linear,
  // includes entry 0, returns the first match and does not leave out corrupt animations.
  if (name == nullptr) return nullptr;
  qEffModuleBlock& b = g_anim.block;
  for (int32 i = 0; i < b.animCount; ++i) {
    if (std::strcmp(b.anims[i].name, name) == 0) return &b.anims[i];
  }
  return nullptr;
}

qEffAnim* qEffAnimNextFlagged(qEffAnim* anim) {
  qEffModuleBlock& b = g_anim.block;
  int32 i = 1;
  if (anim != nullptr) {
    // Only entries of the table can be continued from. An extra instance is allocated on its own
    // and gives null here. Passing &b.anims[3] resumes at index 4.
    if (anim < b.anims || anim >= b.anims + b.animCount) return nullptr;
    i = int32(anim - b.anims) + 1;
  }
  for (; i < b.animCount; ++i) {
    if (b.anims[i].flags & QEFF_ANIM_GAME_CALLBACK) return &b.anims[i];
  }
  return nullptr;
}

vwNode* qEffAnimGetRootNode(qEffAnim* anim) { return anim != nullptr ? anim->root : nullptr; }
int32 qEffAnimCount() { return g_anim.block.animCount; }
qEffAnim* qEffAnimAt(int32 index) {
  qEffModuleBlock& b = g_anim.block;
  return index >= 0 && index < b.animCount ? &b.anims[index] : nullptr;
}

vwNode* qEffAnimNodeAt(const qEffAnim* a, int32 index) {
  if (a == nullptr) return nullptr;
  // Two negative indexes select nodes kept outside the table. Every other index below 1 gives
  // null, so table entries run from 1 to nodeCount - 1.
  if (index == -100) return a->root;
  if (index == -200) return a->nodeA;
  if (index <= 0 || index >= a->nodeCount || a->nodeTable == nullptr) return nullptr;
  return a->nodeTable[index].node;
}

qSndSound* qEffAnimSoundAt(const qEffAnim* a, int32 index) {
  // Index 0 is accepted here, unlike in qEffAnimNodeAt, and returns whatever slot 0 holds.
  if (a == nullptr || index < 0 || index >= a->soundCount || a->sounds == nullptr) return nullptr;
  return a->sounds[index].sound;
}

int32 qEffAnimEffectAt(const qEffAnim* a, int32 index) {
  if (a == nullptr || index < 0 || index >= a->effectCount || a->effects == nullptr) return -1;
  return a->effects[index].effect;
}

// ---- Name resolution and owned nodes ----

vwNode* qEffFindInSubtree(vwNode* node, const char* name) {
  if (node == nullptr || name == nullptr) return nullptr;
  return vwNodeFindDescendant(node, name);
}

vwNode* qEffResolveNodeName(qEffAnim* a, const char* name) {
  if (a == nullptr || name == nullptr) return nullptr;
  // Nearest first: under the target, under the root, among the owned lights and sound nodes, then
  // anywhere in the scene. This order lets an instance find the nodes of its own tree although the
  // source's tree has the same names.
  if (vwNode* n = qEffFindInSubtree(a->target, name)) return n;
  if (vwNode* n = qEffFindInSubtree(a->root, name)) return n;
  for (int32 i = 1; i < a->lightCount; ++i) {
    vwNode* n = a->lights[i].node;
    if (n != nullptr && std::strcmp(n->description, name) == 0) return n;
  }
  for (int32 i = 1; i < a->soundNodeCount; ++i) {
    vwNode* n = a->soundNodes[i].node;
    if (n != nullptr && std::strcmp(n->description, name) == 0) return n;
  }
  return qeff::FindSceneNode(name);
}

namespace {

// An owned light or sound node of that description, made when missing.
int32 GetOwned(qEffAnim* a, const char* name, bool light) {
  if (a == nullptr || name == nullptr) return -1;
  // References into the animation, so one body serves both lists and the changes below are stored
  // in it directly.
  qEffOwnedNode*& list = light ? a->lights : a->soundNodes;
  u8& count = light ? a->lightCount : a->soundNodeCount;
  int32& capacity = light ? a->lightCapacity : a->soundNodeCapacity;
  for (int32 i = 1; i < count; ++i) {
    if (list[i].node != nullptr && std::strcmp(list[i].node->description, name) == 0) return i;
  }
  if (count >= QEFF_LIST_MAX) {
    qERR(QERR_ERROR, light ? "Light list overflow.\n  Animation: %s\n" : "Sound list overflow.\n  Animation: %s\n",
         a->name);
    return -1;
  }
  // The first entry needs two slots because slot 0 stays empty, so the first index returned is 1.
  const int32 needed = count == 0 ? 2 : count + 1;
  if (needed > capacity) {
    // Room for at least 8, then double what is needed, up to QEFF_LIST_MAX: a full list of 8 needs
    // 9 and grows to 18 if the maximum allows. Growing may move the array, so pointers to entries
    // must not be kept across calls.
    const int32 room = needed < 8 ? 8 : (needed * 2 > QEFF_LIST_MAX ? QEFF_LIST_MAX : needed * 2);
    auto* grown = static_cast<qEffOwnedNode*>(std::realloc(list, sizeof(qEffOwnedNode) * size_t(room)));
    if (grown == nullptr) return -1;
    list = grown;
    capacity = room;
  }
  vwNode* node = light ? NewOwnedLight(name) : NewOwnedSoundNode(name);
  // The count has not changed yet, so a node that cannot be made leaves the list as it was apart
  // from spare room.
  if (node == nullptr) return -1;
  if (count == 0) list[count++] = qEffOwnedNode{};
  qEffOwnedNode& e = list[count];
  e = qEffOwnedNode{};
  CopyName(e.name, sizeof e.name, name);
  e.node = node;
  return count++;
}

}  // namespace

int32 qEffGetLight(qEffAnim* anim, const char* name) { return GetOwned(anim, name, true); }
int32 qEffGetSoundNode(qEffAnim* anim, const char* name) { return GetOwned(anim, name, false); }

// ---- Copies, instances and rebinding ----

int32 qEffCopyRootTree(qEffAnim* a, vwNode* root) {
  if (a == nullptr || root == nullptr) return 0;
  vwNode* copy = vwNodeCopyWithGraphicsEx(root, 1, 1, 1);
  if (copy == nullptr) return 0;
  // The result is not passed on: 1 means that the tree was copied. A failed rebinding shows in the
  // animation's state, which qEffLoadAnims tests afterwards.
  qEffAnimRebind(a, copy);
  a->flags &= ~QEFF_ANIM_COPY_ROOT;
  return 1;
}

int32 qEffAnimRebind(qEffAnim* a, vwNode* root) {
  if (a == nullptr || root == nullptr || a->state == ANIM_STATE_CORRUPT) return -1;
  // Has to be read before the root is replaced, since afterwards the two pointers no longer tell
  // whether the target followed the root.
  const bool targetWasRoot = a->target == a->root;
  a->root = root;
  SetRootName(a, root, false);
  if (targetWasRoot) {
    a->target = root;
    std::memcpy(a->targetName, a->rootName, QEFF_NAME_SIZE);
  } else {
    a->target = qEffFindInSubtree(root, a->targetName);
    if (a->target == nullptr) {
      NotFound(a, a->targetName);
      a->state = ANIM_STATE_CORRUPT;
      return -1;
    }
  }
  // Runs after root and target are set, because both resolvers begin their search there. A name
  // that cannot be found leaves the animation corrupt and partly rebound.
  if (!ResolveEntries(a) ||
      !BindPaths(a, [a](const char* name) { return qEffResolveNodeName(a, name); })) {
    a->state = ANIM_STATE_CORRUPT;
    return -1;
  }
  return 0;
}

qEffAnim* qEffAnimNewInstance(qEffAnim* anim, vwNode* root) {
  // Makes an independent copy under a given root, or under a copy of the source's tree when root
  // is null. The result is not linked into anim->next here. To release it, call qEffAnimFree and
  // then std::free, as the failure path below does.
  if (anim == nullptr || anim->state == ANIM_STATE_CORRUPT) return nullptr;
  auto* inst = static_cast<qEffAnim*>(std::calloc(1, sizeof(qEffAnim)));
  if (inst == nullptr) return nullptr;
  *inst = *anim;
  // Nothing of the source's lists is shared: each is copied below or left empty.
  inst->restoreList = nullptr;
  inst->nodeTable = nullptr;
  inst->lights = nullptr;
  inst->soundNodes = nullptr;
  inst->sounds = nullptr;
  inst->effects = nullptr;
  inst->prereqs = nullptr;
  inst->chain = nullptr;
  inst->sequences = nullptr;
  inst->resetSequence.events = nullptr;
  inst->next = nullptr;
  // Cleared along with next, so that a failed copy passed to qEffAnimFree cannot delete the
  // source's callback node or free its chain of instances.
  inst->callbackNode = nullptr;
  inst->flags &= ~QEFF_ANIM_PLACED;
  inst->lightCapacity = 0;
  inst->soundNodeCapacity = 0;
  bool ok = true;
  vwNode* copiedRoot = nullptr;
  if (root == nullptr) {
    copiedRoot = anim->root != nullptr ? vwNodeCopyWithGraphicsEx(anim->root, 1, 1, 1) : nullptr;
    if (copiedRoot == nullptr) {
      qERR(QERR_ERROR, "ERROR:\n  Copying Animation Node Tree: %s\n", anim->name);
      // Plain free is enough here, since the instance owns nothing yet.
      std::free(inst);
      return nullptr;
    }
    root = copiedRoot;
  }
  inst->root = root;
  SetRootName(inst, root, false);
  if (anim->target == anim->root) {
    inst->target = root;
    std::memcpy(inst->targetName, inst->rootName, QEFF_NAME_SIZE);
  } else {
    // Searched under the new root alone, so a target that lies outside the root's tree cannot be
    // instanced.
    inst->target = qEffFindInSubtree(root, anim->targetName);
    if (inst->target == nullptr) {
      NotFound(anim, anim->targetName);
      ok = false;
    }
  }
  if (ok) {
    inst->callbackNode = qeff::NewCallbackNode(inst);
    ok = inst->callbackNode != nullptr;
  }
  // The owned nodes are made before ResolveEntries runs, so that a restore or node entry naming
  // one of them finds the instance's own and not the source's.
  if (ok) ok = CopyOwned(anim->lights, anim->lightCount, true, &inst->lights, &inst->lightCapacity);
  if (ok) ok = CopyOwned(anim->soundNodes, anim->soundNodeCount, false, &inst->soundNodes, &inst->soundNodeCapacity);
  if (ok && anim->restoreCount > 0) ok = (inst->restoreList = CopyList(anim->restoreList, anim->restoreCount));
  if (ok && anim->nodeCount > 0) ok = (inst->nodeTable = CopyList(anim->nodeTable, anim->nodeCount));
  // Until this call the copied entries still point into the source's tree.
  if (ok) ok = ResolveEntries(inst);
  if (ok && anim->sequenceCount > 0) {
    inst->sequences = CopyList(anim->sequences, anim->sequenceCount);
    ok = inst->sequences != nullptr;
    // Each sequence gets its own buffer; none may point at the source's, even on failure.
    for (int32 i = 0; ok && i < inst->sequenceCount; ++i) inst->sequences[i].events = nullptr;
    for (int32 i = 0; ok && i < inst->sequenceCount; ++i) ok = CopyEvents(&inst->sequences[i], anim->sequences[i]);
  }
  if (ok) ok = CopyEvents(&inst->resetSequence, anim->resetSequence);
  if (ok && anim->soundCount > 0) ok = (inst->sounds = CopyList(anim->sounds, anim->soundCount));
  if (ok && anim->effectCount > 0) ok = (inst->effects = CopyList(anim->effects, anim->effectCount));
  // Prerequisites are copied with the nodes and animations the source was bound to; they are not
  // looked up again here.
  if (ok && anim->prereqCount > 0) ok = (inst->prereqs = CopyList(anim->prereqs, anim->prereqCount));
  if (ok && anim->chainCount > 0) {
    inst->chain = CopyList(anim->chain, anim->chainCount);
    ok = inst->chain != nullptr;
    for (int32 i = 0; ok && i < inst->chainCount; ++i) inst->chain[i].instance = nullptr;
  }
  if (!ok) {
    // The copied tree is deleted last, because qEffAnimFree still uses the instance's target. A
    // root passed in by the caller is left alone.
    qEffAnimFree(inst);
    std::free(inst);
    if (copiedRoot != nullptr) vwNodeDeleteTree(copiedRoot);
    return nullptr;
  }
  return inst;
}

// ---- Teardown ----

void qEffAnimFree(qEffAnim* a) {
  // Empties an animation but does not free the struct, which may be an element of the table.
  // Pointers and counts are reset, so a second call finds nothing left to free.
  if (a == nullptr) return;
  qeff::DeleteOwnedNode(a->callbackNode);
  a->callbackNode = nullptr;
  // The target must still exist at this point, so trees are to be deleted after their animations
  // are freed.
  if (a->target != nullptr && a->activationMode <= QEFF_ACTIVATE_BOTH) qWepClearHitCallback(a->target);
  std::free(a->resetSequence.events);
  a->resetSequence.events = nullptr;
  // The buffers go before the array that holds their pointers. The array may be null with a count
  // above 0 when reading stopped before it was allocated.
  for (int32 i = 0; a->sequences != nullptr && i < a->sequenceCount; ++i) std::free(a->sequences[i].events);
  std::free(a->sequences);
  std::free(a->restoreList);
  std::free(a->nodeTable);
  std::free(a->lights);
  std::free(a->soundNodes);
  std::free(a->sounds);
  std::free(a->effects);
  std::free(a->prereqs);
  std::free(a->chain);
  a->sequences = nullptr;
  a->restoreList = nullptr;
  a->nodeTable = nullptr;
  a->lights = nullptr;
  a->soundNodes = nullptr;
  a->sounds = nullptr;
  a->effects = nullptr;
  a->prereqs = nullptr;
  a->chain = nullptr;
  a->sequenceCount = a->restoreCount = a->nodeCount = a->lightCount = a->soundNodeCount = 0;
  a->soundCount = a->effectCount = a->prereqCount = a->chainCount = 0;
  for (qEffAnim* inst = a->next; inst != nullptr;) {
    qEffAnim* const after = inst->next;
    // Unlinked first, so that the nested call frees this instance alone. Otherwise it would free
    // the rest of the chain, which this loop goes on to visit.
    inst->next = nullptr;
    qEffAnimFree(inst);
    std::free(inst);
    inst = after;
  }
  a->next = nullptr;
}

int32 qEffFreeAnims() {
  qEffModuleBlock& b = g_anim.block;
  // Needs the count, which is therefore cleared further down. The world pointer stays in the
  // block, and with loaded back at 0 qEffLoadAnims reads the file again.
  FreeTable(b.anims, b.animCount);
  b.anims = nullptr;
  std::free(b.messages);
  b.messages = nullptr;
  qEffFreeActivationLog();
  b.animCount = 0;
  b.messageCount = 0;
  b.loaded = 0;
  return 0;
}

void qeff::ResetAnimState() { qEffFreeAnims(); }
