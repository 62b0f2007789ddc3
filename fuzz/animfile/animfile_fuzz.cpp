// The compiled animation file on arbitrary bytes: read and bound to a small scene as a mission
// loads it (after an effects table), then 100 frames of the run time, with handlers in the
// dispatch table that step, wait, loop and start, stop, reset and disable animations by the
// event's bytes; finally torn down, which must leave no animation action on any node.
// Input: the file's bytes. Seeds: the demo's animations and small files by animc
// (fuzz_animfile --write-seeds).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/support/kfuzz.h"
#include "fuzz/support/kfuzz_engine.h"
#include "platform/fs/fs.h"
#include "qEffect/qeffect.h"
#include "qInterp/qinterp.h"
#include "qUtil/qutil.h"
#include "tools/animc/animc.h"
#include "tools/qrdc/qrd_text.h"

namespace {

constexpr const char* kEffects = "{ EFFECTS { { fx_blast NAME blast } { fx_blast NAME smoke } { fx_blast NAME spark } } }";

// Nodes named as the seeds name them: the demo's and a few of the tests'.
void Populate(vwNode* world) {
  auto add = [](const char* name, vwNode* parent) {
    vwNode* n = vwObject3DNew();
    if (n == nullptr) return n;
    vwNodeSetDescription(n, name);
    if (parent != nullptr) vwNodeAddChild(parent, n);
    return n;
  };
  for (const char* name : {"block1", "block2", "block4", "spinner", "post", "post", "door"}) add(name, world);
  add("lid", vwListFindNode(vwLIST_ALL, "door"));
  add("fx_anchor", nullptr);
  vwNode* fx = add("fx_blast", nullptr);
  if (Model3D* m = vModNewModel(); m != nullptr && fx != nullptr) {
    const Vec3 quad[4] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    vModAddPolygon(m, 4, quad, nullptr, vModIndexToMaterial(VMOD_MATERIAL_DEFAULT_INDEX), 1, 1,
                   vModZoneSet{0, {255, 255, 255}});
    vwNodeSetGraphicsData(fx, m);
  }
}

int32 g_depth = 0;

// Decides by the event's first payload byte; control events reach the run time's operations.
int32 Chaos(qEffAnim* anim, qEffSequence* seq, u8* ev) {
  const int32 size = qEffEvSize(ev);
  const u8 b = size > QEFF_EVENT_HEAD_SIZE ? ev[QEFF_EVENT_HEAD_SIZE] : 0;
  if (g_depth < 3) {
    ++g_depth;
    qEffAnim* other = qEffAnimAt(1 + b % 8);
    switch (qEffEvType(ev)) {
      case SEQ_ACTIVATE:
        qEffAnimActivate(other, (b & 8) ? qEffAnimNodeAt(anim, b % 4) : nullptr, 0, 0, 0);
        break;
      case SEQ_ACTIVATE_BETWEEN:
        qEffAnimActivateBetween(other, nullptr, anim->root, nullptr, anim->target, nullptr);
        break;
      case SEQ_STOP_ANIM:
        qEffAnimStop(other);
        break;
      case SEQ_RESET_ANIM:
        qEffAnimReset(other, (b & 8) ? anim->root : nullptr);
        break;
      case SEQ_DISABLE_ANIM:
        if (other != nullptr && other->state != ANIM_STATE_CORRUPT)
          other->state = other->state == ANIM_STATE_RUNNING ? ANIM_STATE_INVALID_RUNNING : ANIM_STATE_INVALID;
        break;
      case SEQ_SPAWN_EFFECT: {
        const Vec3 p{float(b), 1.0f, -float(b)};
        qEffSpawnEffect(qEffAnimEffectAt(anim, qEffEvI16(ev, 12)), &p);
        break;
      }
      case SEQ_LIGHT:
        qEffGetLight(anim, qEffEvName(ev, 12));
        break;
      case SEQ_SOUND_NODE:
        qEffGetSoundNode(anim, qEffEvName(ev, 12));
        break;
      default:
        break;
    }
    --g_depth;
  }
  switch (b % 4) {
    case 0:
      return QEFF_SEQ_DONE;
    case 1:
      return QEFF_SEQ_IN_PROGRESS;
    case 2:
      qEffSequenceRewind(seq);
      return QEFF_SEQ_DUE;
    default:
      return (b & 0x80) ? -1 : QEFF_SEQ_DONE;
  }
}

bool IsAnimAction(vwActionCallback a) {
  return a == qEffAnimTick || a == qEffAnimDelayTick || a == qEffAnimResetTick;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string effects = [] {
    std::string error;
    qRdrNode* tree = QrdParseText(kEffects, "effects", &error);
    std::string bytes = QrdEncode(tree);
    qRdrFree(tree);
    return bytes;
  }();
  kfuzz::Scene scene;
  if (!kfuzz::SceneStart(&scene)) kfuzz::Fail("the scene cannot be started");
  Populate(scene.world);
  qEffInit();
  for (int32 t = 1; t <= QEFF_EVENT_TYPES; ++t) qEffSetEventHandler(t, Chaos);
  if (kfuzz::OpenDataArchive("bin/qbd/qrdr.qbd", {{"effects.qrd", effects}})) {
    qEffLoadEffects(scene.world, nullptr, "effects.qrd");
  }
  const std::string path = kfuzz::WriteFile("data/a.anim", data, size);
  qIntPathSetBase(kfuzz::Scratch().c_str());
  qIntPathSetRoots(QINT_PATH_READ, (kfuzz::Scratch() + "/data").c_str());
  AnimSetQBDFile("data/a.anim");
  qEffSetWorld(scene.world);
  qEffLoadAnims(nullptr);
  const Vec3 here{10, 0, -10};
  qEffSetReferencePosition(&here);
  const vModZoneSet zones{1, {0, 255, 255}};
  qEffSetCameraZones(&zones);
  for (int32 frame = 0; frame < 100; ++frame) {
    qFrameClock.frameTime = 0.05f;
    vwListProcessActions();
    vwListSweepAll();
  }
  qEffFreeAnims();
  for (vwListEntry* e = vwListGetHead(vwLIST_ALL); e != nullptr; e = e->next) {
    if (!e->removed) KFUZZ_CHECK(!IsAnimAction(e->node->action));
  }
  qEffShutdown();
  qIntPathReset();
  kfuzz::SceneStop(&scene);
  return 0;
}

// The demo's animations and small files that bind to the scene above: instances of a
// free-standing root, same-named roots, prerequisites, a reset sequence, key frames, loops.
extern "C" int KFuzzWriteSeeds(const char* folder) {
  std::string demo;
  if (!plat::ReadWholeFile(std::string(KFUZZ_SOURCE_DIR) + "/data/anims/demo.anim.txt", &demo)) return 1;
  const struct {
    const char* name;
    std::string text;
  } seeds[] = {
      {"demo", demo},
      {"instances", R"({ ANIMATIONS {
        { NAME a ROOT fx_anchor NODES { fx_anchor } SEQUENCES { { EVENTS { { ACTIVATE ANIM a } { CALLBACK VALUE 1 } } } } }
        { NAME b ROOT post ACTIVATION on_load RESET_DELAY 0.1 SEQUENCES { { EVENTS { { ACTIVATE ANIM a } { NOP } } } } }
        { NAME c ROOT post ACTIVATION on_load FLAGS { RESET_ON_LOAD } RESET_DELAY -99
          RESET_SEQUENCE { EVENTS { { NOP } { CALLBACK AT 0.2 VALUE 2 } } } SEQUENCES { { EVENTS { { RESET_ANIM ANIM b } } } } } } })"},
      {"gates", R"({ ANIMATIONS {
        { NAME g ROOT door TARGET lid ACTIVATION on_load FLAGS { DISTANCE_GATE ZONE_GATE } DIST_MAX 900.0 PRIORITY 4
          RESTORE { lid } NODES { lid door } LIGHTS { glow } SOUND_NODES { hum }
          PREREQ_NEEDED 1 PREREQS { { ANIM g COUNTED 1 } { PATH_NODE door } { NODE lid WANT_ACTIVE 1 } }
          CHAIN { 1 0 } SEQUENCES {
            { EVENTS { { LIGHT LIGHT glow ON 1 } { SOUND_NODE SOUND_NODE hum ON 1 } { LOOP FLAGS 1 COUNT 3 } } }
            { WAITING 1 EVENTS { { STOP_ANIM ANIM g } { DISABLE_ANIM ANIM g } } } } } } })"},
      {"keys", R"({ MESSAGES { m } ANIMATIONS {
        { NAME k ROOT block4 ACTIVATION on_load NODES { block4 } EFFECTS { blast }
          SEQUENCES { { EVENTS {
            { KEYFRAMES NODE block4 KEYS { { START 0 END 0.5 TRANSLATE { 0 0 0 0 1 0 } } { START 0.5 END 1 ROTATE { 0 0 0 1 0 1 0 } } } }
            { SPAWN_EFFECT EFFECT blast NODE block4 } { MESSAGE MESSAGE m } { LOOP } } } } } } })"},
  };
  for (const auto& s : seeds) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!AnimcCompile(s.text, s.name, {}, &bytes, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    if (!plat::WriteFileAtomic(std::string(folder) + "/" + s.name, bytes.data(), bytes.size())) return 1;
  }
  return 0;
}
