// The compiled animation file on arbitrary bytes: read and bound to a small scene as a mission
// loads it (after an effects table), then up to 40 frames of the run time with the built-in
// handlers of every event type (screen events recorded, no sound device); finally torn down,
// which must leave no animation action on any node.
// Input: the file's bytes. Seeds: the demo's animations and small files by animc, one of them
// with every event type (fuzz_animfile --write-seeds).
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
// Six seconds in frames of 0.15 s: long enough for the seeds' loops and durations, few
// enough frames for a thousand runs a second.
constexpr int32 kFrames = 40;
constexpr float kFrameSeconds = 0.15f;

Model3D* Quad() {
  Model3D* m = vModNewModel();
  if (m == nullptr) return nullptr;
  const Vec3 quad[4] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  vModAddPolygon(m, 4, quad, nullptr, vModIndexToMaterial(VMOD_MATERIAL_DEFAULT_INDEX), 1, 1,
                 vModZoneSet{0, {255, 255, 255}});
  return m;
}

// Nodes named as the seeds name them: the demo's and a few of the tests', a camera and a light.
// The nodes with a model share one.
void Populate(vwNode* world) {
  Model3D* quad = Quad();
  auto add = [quad](const char* name, vwNode* parent, bool model = false) {
    vwNode* n = vwObject3DNew();
    if (n == nullptr) return n;
    vwNodeSetDescription(n, name);
    if (parent != nullptr) vwNodeAddChild(parent, n);
    if (model) vwNodeSetGraphicsData(n, quad);
    return n;
  };
  for (const char* name : {"block1", "block2", "block3", "block4", "spinner", "post", "post", "door", "lamp_post", "beam_a",
                           "beam_b"}) {
    add(name, world, true);
  }
  add("beam", world, true);
  add("lid", vwListFindNode(vwLIST_ALL, "door"));
  add("fx_anchor", nullptr);
  add("fx_blast", nullptr, true);
  add("lamp_glow", nullptr, true);
  vwNode* debris = add("debris", nullptr);
  for (const char* name : {"debris_1", "debris_2", "debris_3", "debris_4", "debris_5"}) add(name, debris, true);
  if (vwNode* eye = vwCameraNew()) {
    vwNodeSetDescription(eye, "eye");
    vwCameraSetWorld(eye, world);
  }
  if (vwNode* sun = vwLightNew()) {
    vwNodeSetDescription(sun, "sun");
    vwWorldAddLight(world, sun);
  }
}

void Flash(u16, double) {}
void Ring(int32, int32, int32, int32, int32, int32, int32) {}
void Message(const char*, float) {}

bool IsAnimAction(vwActionCallback a) {
  return a == qEffAnimTick || a == qEffAnimDelayTick || a == qEffAnimResetTick;
}

// Whether any animation still acts: once none does, no later frame can change one.
bool AnimationsAct() {
  for (vwListEntry* e = vwListGetHead(vwLIST_ALL); e != nullptr; e = e->next) {
    if (!e->removed && IsAnimAction(e->node->action)) return true;
  }
  return false;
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
  kfuzz::SceneSizes sizes;
  sizes.terrainQuads = 1;  // a flat ground of one quad a cell is ground enough
  if (!kfuzz::SceneStart(&scene, sizes)) kfuzz::Fail("the scene cannot be started");
  Populate(scene.world);
  qEffInit();
  qEffResetEventHandlers();
  const qEffScreenOps screen{Flash, Ring, Message};
  qEffSetScreenOps(&screen);
  // The effects' archive is the same for every input: written once, opened for each.
  static const bool archived = kfuzz::OpenDataArchive("bin/qbd/qrdr.qbd", {{"effects.qrd", effects}});
  qRdrInit(nullptr);
  if (archived && qRdrOpenArchive(kfuzz::ScratchPath("bin/qbd/qrdr.qbd").c_str(), 1)) {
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
  for (int32 frame = 0; frame < kFrames && AnimationsAct(); ++frame) {
    qFrameClock.frameTime = kFrameSeconds;
    vwListProcessActions();
    vwListSweepAll();
  }
  qEffFreeAnims();
  for (vwListEntry* e = vwListGetHead(vwLIST_ALL); e != nullptr; e = e->next) {
    if (!e->removed) KFUZZ_CHECK(!IsAnimAction(e->node->action));
  }
  qEffShutdown();
  qEffSetScreenOps(nullptr);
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
      {"every", R"({ MESSAGES { m } ANIMATIONS {
        { NAME all ROOT door ACTIVATION on_load NODES { door lid beam beam_a beam_b eye lamp_post } SOUNDS { s }
          EFFECTS { blast } CHAIN { 1 } RESTORE { door } SEQUENCES {
          { EVENTS { { PLAY_SOUND SOUND s NODE lid } { SOUND_NODE SOUND_NODE hum ON 1 FLAGS 3 NODE lid }
            { SPAWN_EFFECT EFFECT blast NODE -200 } { LIGHT LIGHT glow ON 1 FLAGS 0x1FF NODE lid RANGE1 2.0 RANGE2 8.0 }
            { FADE_LIGHT LIGHT glow RANGE_RATES { -9 -9 } COLOR_RATES { -1 0 1 } DURATION 0.3 } { NODE_ACTIVE VALUE 1 NODE lid }
            { POSITION FLAGS 1 VECTOR { 1 0 0 } NODE lid REFERENCE -200 } { SCALE VECTOR { 2 2 2 } NODE lid }
            { ORIENTATION FLAGS 4 ANGLES { 0 1 0 } NODE lid SOURCE door }
            { BALLISTIC FLAGS 0x3FEF NODE lid GRAVITY -9.8 FADE_RATE 0.5 HEADING { 0 360 } ELEVATION { 10 80 }
              SPEED { 5 9 } VELOCITY { 1 5 0 } SEQUENCE two SOUND s FULL_VOLUME_SPEED -1.0 DURATION 1.0 }
            { INTERPOLATE FLAGS 15 NODE lid FADE { 0 1 2 } TRANSLATE_RATE { 0 1 0 } SCALE_START { 1 1 1 } DURATION 0.2 }
            { KEYFRAMES NODE lid KEYS { { START 0 END 0.1 TRANSLATE { 0 0 0 1 0 0 } SCALE { 1 1 1 0 0 0 } }
              { START 0.1 END 0.2 TRANSLATE { 0 0 0 0 1 0 } } { START 0.3 END 0.4 ROTATE { 0 0 0 1 1 0 0 } } } }
            { OPACITY ON 1 SET_VALUE 1 OPACITY 0.5 NODE -100 } { FADE_OPACITY NODE lid ON_START 1 ON_END 0 RATE -1.0 DURATION 0.2 }
            { ADD_CHILD PARENT door CHILD beam } { REMOVE_CHILD PARENT door CHILD beam } { CYCLE_TEXTURE FLAGS 1 NODE lid FRAME 3 }
            { BEAM FLAGS 0xB7FF NODE beam FROM beam_a TO beam_b START_FRACTION { 0 0.5 1 } END_FRACTION { 1 0.5 -1 }
              DURATION 0.3 MIN_LENGTH 0.5 }
            { ACTIVATE_BETWEEN FLAGS 0xFFF ANIM other CHAIN 0 NODE_A beam_a NODE_B beam_b }
            { CAMERA FLAGS 0x7F NODE eye NEAR 1.0 FAR 100.0 LOD 1.0 HFOV 1.0 VFOV 0.8 HZOOM 1.0 VZOOM 1.0 }
            { INTERPOLATE_CAMERA FLAGS 0x7F NODE eye NEAR { 1 2 1 } HFOV { 1 0.5 -1 } DURATION 0.2 }
            { START_SEQUENCE SEQUENCE two } { END_SEQUENCE SEQUENCE two }
            { ACTIVATE ANIM other NODE beam_a FLAGS 0x15 CHAIN 0 REFERENCE lid }
            { STOP_ANIM ANIM other } { RESET_ANIM ANIM other } { DISABLE_ANIM ANIM other }
            { FOG FLAGS 15 STATE 1 COLOR { 0.5 0.5 0.5 } ALTITUDE { 0 10 } RANGE { 5 50 } }
            { IF FLAGS 1 VALUE 0.5 } { CALLBACK VALUE 1 } { ELSE_IF FLAGS 2 VALUE 100.0 } { CALLBACK VALUE 2 }
            { ELSE_IF FLAGS 8 VALUE 50.0 } { ELSE_IF FLAGS 16 NODE lid VALUE 50.0 } { ELSE } { NOP2 } { END_IF }
            { IF FLAGS 4 LEVEL 0 } { SCREEN_TINT RED { 0 1 2 } AMOUNT { 0 1 4 } DURATION 0.2 } { END_IF }
            { SCREEN_RING FLAGS 11 NODE lid X { 0 100 50 } SIZES { 10 40 } RING2 { 1 5 2 } DURATION 0.2 }
            { MESSAGE MESSAGE m } { LOOP FLAGS 1 COUNT 2 } } }
          { NAME two WAITING 1 EVENTS { { NOP } { LOOP FLAGS 2 SECONDS 0.3 } } } } }
        { NAME other ROOT fx_anchor NODES { fx_anchor } SEQUENCES { { EVENTS { { NOP AT 0.2 } } } } } } })"},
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
