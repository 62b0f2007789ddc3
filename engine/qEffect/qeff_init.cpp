// qEffect's start and shutdown, the random table, and the effects table read from its data tree.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/clock/clock.h"
#include "platform/random/random.h"
#include "qClass/qclass.h"
#include "qEffect/qeff_internal.h"
#include "qError/qerror.h"
#include "qImage/qimg_texture.h"
#include "qModel/vmod_model.h"
#include "qReader/qreader.h"
#include "qUtil/qlist.h"

namespace qeff {

// Holds the module's two global states and brings them up and down. A start frees what an earlier
// run left, then rebuilds the animation block and the random table. Loading effects turns the
// entries of a parsed data tree into table records bound to a scene node and its model. The
// records borrow their names from that tree, so table and tree must live and go together. Lookups
// by name or index find nothing while the table is empty.
AnimModule g_anim;
EffectModule g_fx;

}  // namespace qeff

using qeff::g_anim;
using qeff::g_fx;

namespace {

// The element after the first string element equal to key in the entry's own elements (not in
// nested lists: a texture named like a key must not be taken for it).
const qRdrNode* EntryKey(const qRdrNode* entry, const char* key) {
  const int32 n = qRdrListCount(entry);
  // Slot 0 carries the list's count, so elements start at 1. Stopping at i + 1 < n guarantees a
  // value after the key: with n = 4, slots 1 and 2 are tested, and a key in slot 3 has nothing to
  // return.
  for (int32 i = 1; i + 1 < n; ++i) {
    const qRdrNode& e = entry->value.list[i];
    if (e.type == QRDR_STRING && std::strcmp(e.value.s, key) == 0) return &entry->value.list[i + 1];
  }
  return nullptr;
}

// Gives the template its camera-facing cycling texture of the entry's frames.
void SetUpTemplate(qEffEffect* fx, const qRdrNode* entry, int32 position) {
  vwNode* node = fx->templateNode;
  vwNodeSetAltitudeSurface(node, 0);
  vwNodeSetIntersectSurface(node, 0);
  vwNodeSetActive(node, 0);
  fx->index = position;
  vModSetDrawType(fx->model, VMOD_DRAW_FACADE);
  const qRdrNode* maps = EntryKey(entry, "MAPS");
  // The count includes slot 0, so a MAPS list counted as 4 gives 3 frames, at slots 1 to 3. A
  // missing or non-list MAPS gives 0, which also keeps the loop below from touching a null maps.
  const int32 frames = maps != nullptr && maps->type == QRDR_LIST ? qRdrListCount(maps) - 1 : 0;
  CycleTextureSetOn(fx->model, frames > 0 ? frames : 1);
  float speed = 0.0f;
  if (const qRdrNode* s = EntryKey(entry, "SPEED")) {
    if (s->type == QRDR_INT) speed = static_cast<float>(s->value.i);
    if (s->type == QRDR_FLOAT) speed = s->value.f;
  }
  CycleTextureSetSpeed(fx->model, speed);
  if (const qRdrNode* looping = EntryKey(entry, "LOOPING")) {
    CycleTextureSetLooping(fx->model, looping->type == QRDR_STRING && std::strcmp(looping->value.s, "ON") == 0);
  }
  for (int32 i = 1; i <= frames; ++i) {
    const qRdrNode& map = maps->value.list[i];
    if (map.type != QRDR_STRING) {
      qERR(QERR_WARNING, "Effect (%s): frame %d is not a texture name\n", fx->effectName, int(i));
      continue;
    }
    CycleTextureSetMap(fx->model, qImgAddTexture(map.value.s));
  }
}

}  // namespace

// ---- Start and shutdown ----

void qEffSetSavingEnabled(BOOL enabled) { g_anim.savingEnabled = enabled != FALSE; }
int32 qEffIsStarted() { return g_anim.started; }
qEffModuleBlock* qEffGetBlock() { return &g_anim.block; }

void qEffAnimInit() {
  // Must come before the block is cleared: the null pointers and zero counts set below would hide
  // loaded animations from the code that frees them.
  qEffFreeAnims();
  g_anim.fileName[0] = '\0';
  qEffModuleBlock& b = g_anim.block;
  b.loaded = 0;
  b.reserved = nullptr;
  b.reservedCount = 0;
  b.animCount = 0;
  b.anims = nullptr;
  b.messageCount = 0;
  b.messages = nullptr;
  b.world = nullptr;
  b.refValid = 0;
  b.zonesValid = 0;
  b.gravity = -9.8f;
  plat::RandomSeed(plat::ClockMilliseconds());
  for (float& f : g_anim.random) f = static_cast<float>(plat::RandomNext()) * (1.0f / 32767.0f);
  g_anim.randomIndex = 0;
  g_anim.rotor = 0;
  if (g_anim.savingEnabled) qEffRegisterSaveHandlers();
}

int32 qEffInit() {
  qeff::FreeEffectState();
  g_anim.started = 1;
  qEffAnimInit();
  return 0;
}

int32 qEffShutdown() {
  qeff::FreeEffectState();
  qeff::ResetAnimState();
  qeff::ResetActivationState();
  qEffResetEventHandlers();
  // Comes last because it overwrites the pointers and counts in the block. It also brings back the
  // defaults, so a savingEnabled of 0 does not survive a shutdown.
  g_anim = qeff::AnimModule{};
  return 0;
}

const float* qEffRandomTable() { return g_anim.random; }
int32* qEffRandomIndex() { return &g_anim.randomIndex; }

float qEffNextRandom() {
  int32& i = g_anim.randomIndex;
  // Callers can write the index through qEffRandomIndex, so it is checked before use. After entry
  // 199 the step below gives 200 % 200 = 0.
  if (i < 0 || i >= QEFF_RANDOM_COUNT) i = 0;
  const float r = g_anim.random[i];
  i = (i + 1) % QEFF_RANDOM_COUNT;
  return r;
}

// ---- The effects table ----

Model3D* qEffFindModel(vwNode* node) {
  if (node == nullptr) return nullptr;
  // Depth first with an explicit stack, so a deep tree cannot exhaust the call stack.
  vwNode* stack[vwNODE_MAX_DEPTH];
  int32 depth = 0;
  stack[depth++] = node;
  while (depth > 0) {
    vwNode* n = stack[--depth];
    if (n->graphics != nullptr) return n->graphics;
    // Pushed last to first, so the first child is popped next and its whole subtree is searched
    // before its siblings.
    for (int32 i = n->childCount - 1; i >= 0; --i) {
      if (n->children[i] == nullptr) continue;
      if (depth == vwNODE_MAX_DEPTH) return nullptr;
      stack[depth++] = n->children[i];
    }
  }
  return nullptr;
}

int32 qEffLoadEffects(vwNode* world, vwNode* camera, const char* path) {
  if (g_fx.loaded) return 0;
  qRdrNode* tree = qRdrOpen(path);
  if (tree == nullptr) {
    std::fprintf(stderr, "%s(%d): Failed to read %s\n", __FILE__, __LINE__, path != nullptr ? path : "(null)");
    return -1;
  }
  const qRdrNode* list = qRdrFindKey(tree, "EFFECTS");
  const int32 count = list != nullptr && list->type == QRDR_LIST ? qRdrListCount(list) - 1 : 0;
  g_fx.tree = tree;
  g_fx.table = count > 0 ? static_cast<qEffEffect*>(std::calloc(size_t(count), sizeof(qEffEffect))) : nullptr;
  // A failed allocation leaves the count at 0, so the loop and the lookups treat it as an empty
  // table.
  g_fx.count = g_fx.table != nullptr ? count : 0;
  g_fx.world = world;
  g_fx.camera = camera;
  const int32 texturesBefore = qImgTextureCount();
  for (int32 i = 0; i < g_fx.count; ++i) {
    qEffEffect* fx = &g_fx.table[i];
    // Stays -1 unless SetUpTemplate runs, which marks skipped entries as unusable. The empty names
    // let qEffFindEffect compare every record without meeting a null.
    fx->index = -1;
    fx->nodeName = "";
    fx->effectName = "";
    const qRdrNode* entry = &list->value.list[i + 1];
    if (qRdrListCount(entry) < 2 || entry->value.list[1].type != QRDR_STRING) {
      qERR(QERR_WARNING, "Effect entry %d does not begin with a node description\n", int(i));
      continue;
    }
    fx->nodeName = entry->value.list[1].value.s;
    const qRdrNode* name = EntryKey(entry, "NAME");
    if (name != nullptr && name->type == QRDR_STRING) fx->effectName = name->value.s;
    fx->templateNode = vwNodeArrayIsInitialized() ? qeff::FindSceneNode(fx->nodeName) : nullptr;
    if (fx->templateNode == nullptr) {
      std::fprintf(stderr, "%s(%d): Failed to find node (%s) for (%s)\n", __FILE__, __LINE__, fx->nodeName,
                   fx->effectName);
      continue;
    }
    fx->model = qEffFindModel(fx->templateNode);
    if (fx->model == nullptr) {
      qERR(QERR_WARNING, "Failed to find gfx data for effect (%s)\n", fx->effectName);
      fx->templateNode = nullptr;
      continue;
    }
    SetUpTemplate(fx, entry, i);
  }
  // Loads textures only when the templates added new ones.
  if (qImgTextureCount() != texturesBefore) qImgLoadTextures();
  g_fx.pool = qListNew();
  g_fx.instances = qListNew();
  g_fx.loaded = 1;
  return 0;
}

// With duplicate names the first entry wins. The result may be an entry whose setup was skipped,
// so its own index field can still be -1.
int32 qEffFindEffect(const char* name) {
  if (name == nullptr) return -1;
  for (int32 i = 0; i < g_fx.count; ++i) {
    if (std::strcmp(g_fx.table[i].effectName, name) == 0) return i;
  }
  return -1;
}

int32 qEffEffectCount() { return g_fx.count; }
const qEffEffect* qEffGetEffect(int32 index) {
  return index >= 0 && index < g_fx.count ? &g_fx.table[index] : nullptr;
}
