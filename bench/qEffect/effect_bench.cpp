// The effects module's hot paths: one frame of many animations (most idle, some held by their
// gates, some interpolating, playing key frames and stretching beams), 200 pieces of debris in
// ballistic flight over a world of 64 x 64 cells, reading and binding a large animation file into
// a full scene, effects spawned and ticked at a steady hundred a second, the activation log's
// lookup among 10,000 records, and a burst of 2,000 activation records received in one poll.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "qClass/cls_file.h"
#include "qClass/qclass.h"
#include "qEffect/qeffect.h"
#include "qImage/qimg_texture.h"
#include "qInterp/qinterp.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"
#include "qReader/qreader.h"
#include "qUtil/qutil.h"
#include "tests/support/qbd_fixtures.h"
#include "tests/support/support.h"
#include "tools/animc/animc.h"

namespace {

// An event that stays in progress: what a running motion looks like to the stepping.
int32 InProgress(qEffAnim*, qEffSequence*, u8*) { return QEFF_SEQ_IN_PROGRESS; }

class Scene {
 public:
  explicit Scene(int32 nodes) {
    vwNodeArraySetSize(nodes + 1000);
    vModInit();
    vModAllocateBuffers();
    vwNodeArrayInit();
    qRdrInit(nullptr);
    qImgInit(nullptr);
    qEffInit();
    qIntPathSetBase(dir_.str().c_str());
    qIntPathSetRoots(QINT_PATH_READ, dir_.str().c_str());
    world_ = vwWorldNew();
    qEffSetWorld(world_);
  }
  ~Scene() {
    qEffShutdown();
    qImgShutdown();
    qRdrShutdown();
    vClsShutdown();
    vModFreeBuffers();
    vModShutdown();
    qIntPathReset();
  }
  vwNode* Node(const std::string& name, vwNode* parent) {
    vwNode* n = vwObject3DNew();
    vwNodeSetDescription(n, name.c_str());
    if (parent == world_) {
      vwWorldAddChild(world_, n);
    } else if (parent != nullptr) {
      vwNodeAddChild(parent, n);
    }
    return n;
  }
  // Compiles the text into the file the module reads.
  bool WriteAnims(const std::string& text) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!AnimcCompile(text, "bench", {}, &bytes, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return false;
    }
    AnimSetQBDFile("bench.anim");
    return plat::WriteFileAtomic(dir_.str() + "/bench.anim", bytes.data(), bytes.size());
  }
  // Stores the scene as a world file and reads it back, so that its nodes have the file indexes
  // activation records name them by.
  void ReloadFromWorldFile() {
    const std::string path = dir_.str() + "/world.qbd";
    vwNodeSetDescription(world_, "world");
    vwListUpdateNodes();
    vwListSweepAll();
    vClsWriteFile(path.c_str());
    vwNodeArrayFree();
    vModFreeBuffers();
    vModAllocateBuffers();
    vwNodeArrayInit();
    vClsReadFile(path.c_str());
    world_ = vwListFindNode(vwLIST_WORLDS, "world");
    qEffSetWorld(world_);
  }
  vwNode* world() const { return world_; }
  const ktest::TempDir& dir() const { return dir_; }

 private:
  ktest::TempDir dir_;
  vwNode* world_ = nullptr;
};

// 1000 animations: 650 idle, 300 held back by a distance gate (the reference is far off), and 50
// running four sequences each: an interpolation of the root, key frames and a scale
// interpolation of its first child, and a beam stretching its second child from the root to the
// first, all far from their ends.
void BM_AnimFrame1000(benchmark::State& state) {
  Scene scene(2000);
  std::string text = "{ ANIMATIONS {\n";
  for (int32 i = 0; i < 1000; ++i) {
    const std::string root = "r" + std::to_string(i);
    vwNode* r = scene.Node(root, scene.world());
    text += "{ NAME a" + std::to_string(i) + " ROOT " + root + " PRIORITY " + std::to_string(i % 6);
    if (i < 300) {
      text += " ACTIVATION on_load FLAGS { DISTANCE_GATE } DIST_MAX 100.0 SEQUENCES { { EVENTS { { CALLBACK } } } }";
    } else if (i < 350) {
      scene.Node(root + "_a", r);
      scene.Node(root + "_b", r);
      text += " ACTIVATION on_load NODES { " + root + " " + root + "_a " + root + "_b } SEQUENCES {"
              " { EVENTS { { INTERPOLATE FLAGS 3 NODE " + root + " TRANSLATE_RATE { 1 0 0 } ROTATE_RATE { 0 0.5 0 }"
              " DURATION 1e6 } } }"
              " { EVENTS { { KEYFRAMES NODE " + root + "_a KEYS { { START 0 END 1e6 TRANSLATE { 0 1 0 0 0.1 0 }"
              " ROTATE { 0 0 0 1 0 1 0 } } } } } }"
              " { EVENTS { { INTERPOLATE FLAGS 4 NODE " + root + "_a SCALE_START { 1 1 1 } SCALE_RATE { 0.01 0 0 }"
              " DURATION 1e6 } } }"
              " { EVENTS { { BEAM FLAGS 0x21 NODE " + root + "_b FROM " + root + " TO " + root + "_a DURATION 1e6 } } } }";
    }
    text += " }\n";
  }
  text += "} }";
  if (!scene.WriteAnims(text)) return state.SkipWithError("no animation file");
  qEffResetEventHandlers();
  qEffLoadAnims(nullptr);
  int32 running = 0;
  for (int32 i = 1; i < qEffAnimCount(); ++i) running += qEffAnimAt(i)->state == ANIM_STATE_RUNNING;
  if (running != 350) return state.SkipWithError("not 350 animations running");
  const Vec3 far{1.0e5f, 0, 0};
  qEffSetReferencePosition(&far);
  qFrameClock.frameTime = 1.0f / 60.0f;
  for (auto _ : state) {
    vwListProcessActions();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 1000);  // animations per frame
}
BENCHMARK(BM_AnimFrame1000)->Unit(benchmark::kMicrosecond);

// 200 pieces of debris falling slowly over a world of 64 x 64 cells of flat ground (32 units a
// side, a terrain node each) while they drift across it, spread over 200 cells: one animation, a
// ballistic event with ground contact for each piece, each probing the ground every frame.
void BM_Ballistic200(benchmark::State& state) {
  constexpr int32 kCells = 64, kPieces = 200;
  constexpr float kCell = 32.0f;
  Scene scene(kCells * kCells + kPieces + 100);
  vwNode* world = scene.world();
  vwWorldSetOrigin(world, 0.0f, 0.0f);
  vwWorldSetExtents(world, kCells * kCell, -kCells * kCell);
  if (vwWorldSetPartition(world, kCell, -kCell) != 0) return state.SkipWithError("no partition");
  Model3D* ground = vModNewModel();
  const Vec3 quad[4] = {{0, 0, 0}, {kCell, 0, 0}, {kCell, 0, -kCell}, {0, 0, -kCell}};
  vModAddPolygon(ground, 4, quad, nullptr, nullptr, 1, 0, vModZoneSet{0, {255, 255, 255}});
  for (int32 row = 0; row < kCells; ++row) {
    for (int32 column = 0; column < kCells; ++column) {
      vwNode* cell = vwObject3DNew();
      vwNodeSetGraphicsData(cell, ground);
      vwObject3DSetTranslate(cell, column * kCell, 0.0f, -row * kCell);
      vwNodeComputeBBox(cell);
      vwWorldAddChild(world, cell);
    }
  }
  vwNode* root = scene.Node("debris", nullptr);
  std::string nodes, sequences;
  for (int32 p = 0; p < kPieces; ++p) {
    const std::string piece = "piece" + std::to_string(p);
    vwNode* n = scene.Node(piece, root);
    vwObject3DSetTranslate(n, 40.0f + float(p % 20) * 96.0f, 50.0f, -40.0f - float(p / 20) * 190.0f);
    nodes += " " + piece;
    sequences += " { EVENTS { { BALLISTIC FLAGS 0x5 NODE " + piece + " VELOCITY { 0." + std::to_string(2 + p % 5) +
                 " -0.01 -0." + std::to_string(1 + p % 3) + " } } } }";
  }
  if (!scene.WriteAnims("{ ANIMATIONS { { NAME debris ROOT debris ACTIVATION on_load NODES {" + nodes +
                        " } SEQUENCES {" + sequences + " } } } }")) {
    return state.SkipWithError("no animation file");
  }
  qEffResetEventHandlers();
  qEffLoadAnims(nullptr);
  vwListUpdateDirty();
  if (qEffAnimAt(1) == nullptr || qEffAnimAt(1)->state != ANIM_STATE_RUNNING) return state.SkipWithError("not running");
  qFrameClock.frameTime = 1.0f / 60.0f;
  for (auto _ : state) {
    vwListProcessActions();
    benchmark::ClobberMemory();
  }
  int32 flying = 0;
  for (int32 s = 0; s < qEffAnimAt(1)->sequenceCount; ++s) flying += qEffAnimAt(1)->sequences[s].state == QEFF_SEQ_IN_PROGRESS;
  if (flying != kPieces) state.SkipWithError("pieces landed");
  state.SetItemsProcessed(state.iterations() * kPieces);  // ballistic events per frame
}
BENCHMARK(BM_Ballistic200)->Unit(benchmark::kMicrosecond);

// 500 animations with 100 events each into a scene of 8000 nodes (6500 and each animation's root
// with two children): each names its own root (a search of the whole scene), two nodes below it
// and two anywhere in the scene.
void BM_ReadAndBind500(benchmark::State& state) {
  Scene scene(8000);
  for (int32 i = 0; i < 6500; ++i) scene.Node("n" + std::to_string(i), scene.world());
  std::string text = "{ ANIMATIONS {\n";
  for (int32 i = 0; i < 500; ++i) {
    const std::string root = "root" + std::to_string(i);
    vwNode* r = scene.Node(root, scene.world());
    scene.Node(root + "_a", r);
    scene.Node(root + "_b", r);
    text += "{ NAME a" + std::to_string(i) + " ROOT " + root + " NODES { " + root + "_a " + root + "_b n" +
            std::to_string(i * 13 % 6500) + " n" + std::to_string(i * 7 % 6500) + " } SEQUENCES {";
    for (int32 s = 0; s < 4; ++s) {
      text += " { EVENTS {";
      for (int32 e = 0; e < 25; ++e) text += " { NODE_ACTIVE NODE " + std::to_string(1 + e % 4) + " VALUE 1 }";
      text += " } }";
    }
    text += " } }\n";
  }
  text += "} }";
  if (!scene.WriteAnims(text)) return state.SkipWithError("no animation file");
  for (auto _ : state) {
    if (qEffAnimReadFile() != 0) return state.SkipWithError("refused");
    state.PauseTiming();
    qEffFreeAnims();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 50000);  // events read and checked
}
BENCHMARK(BM_ReadAndBind500)->Unit(benchmark::kMillisecond);

// Effects at 100 spawns a second, 60 frames a second, at 50 units from the camera: after two
// seconds of warm-up the pool holds what the steady state needs. Timed: the spawns (per spawn) or
// the frames (per live effect).
constexpr int32 kWarmUpFrames = 120;

class EffectRate {
 public:
  EffectRate() : scene_(600) {
    camera_ = vwCameraNew();
    vModMaterial scratch;
    vModMaterialSetDefaults(&scratch);
    Model3D* m = vModNewModel();
    const Vec3 quad[4] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    vModAddPolygon(m, 4, quad, nullptr, vModFindOrAddMaterial(&scratch), 1, 1, vModZoneSet{0, {255, 255, 255}});
    vwNodeSetGraphicsData(scene_.Node("fx_blast", nullptr), m);
    const std::string archive = scene_.dir().str() + "/fx.qbd";
    ktest::WriteArchive(archive, {{"effects.qrd", ktest::QrdFromText("{ EFFECTS { { fx_blast NAME blast } } }")}});
    qRdrOpenArchive(archive.c_str(), 0);
    qEffLoadEffects(scene_.world(), camera_, "effects.qrd");
    qFrameClock.frameTime = 1.0f / 60.0f;
    for (int32 f = 0; f < kWarmUpFrames; ++f) Frame(f);
    warm_ = qEffInstanceCount();
  }
  // Frame f: its spawns (5 every 3 frames), then the scene update.
  double Frame(int32 f, double* spawnSeconds = nullptr) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int32 k = 0; k < (f % 3 == 2 ? 1 : 2); ++k) {
      const Vec3 p{50.0f + float(f % 7), 0.0f, float(k)};
      qEffSpawnEffect(0, &p);
    }
    const auto t1 = std::chrono::steady_clock::now();
    vwListProcessActions();
    const auto t2 = std::chrono::steady_clock::now();
    if (spawnSeconds != nullptr) *spawnSeconds = std::chrono::duration<double>(t1 - t0).count();
    return std::chrono::duration<double>(t2 - t1).count();
  }
  int32 copiesAfterWarmUp() const { return qEffInstanceCount() - warm_; }
  int32 live() const { return qEffInstanceCount() - qEffPooledCount(); }

 private:
  Scene scene_;
  vwNode* camera_ = nullptr;
  int32 warm_ = 0;
};

void BM_EffectSpawn(benchmark::State& state) {
  EffectRate rate;
  int32 frame = kWarmUpFrames, spawns = 0;
  for (auto _ : state) {
    double spawnSeconds = 0;
    rate.Frame(frame, &spawnSeconds);
    spawns += frame % 3 == 2 ? 1 : 2;
    ++frame;
    state.SetIterationTime(spawnSeconds);
  }
  state.SetItemsProcessed(spawns);
  state.counters["copies_after_warm_up"] = rate.copiesAfterWarmUp();
}
BENCHMARK(BM_EffectSpawn)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_EffectTick(benchmark::State& state) {
  EffectRate rate;
  int32 frame = kWarmUpFrames;
  int64_t ticks = 0;
  for (auto _ : state) {
    ticks += rate.live();
    state.SetIterationTime(rate.Frame(frame++));
  }
  state.SetItemsProcessed(ticks);
  state.counters["live"] = rate.live();
  state.counters["copies_after_warm_up"] = rate.copiesAfterWarmUp();
}
BENCHMARK(BM_EffectTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---- Activation records ----

constexpr int32 kRecordAnims = 20, kRecordPosts = 100;

// kRecordAnims animations, each with kRecordPosts posts of its root's name in a scene read from a
// world file and a sequence that stays running; one stored record of form 2 for each animation
// at each of its posts.
class RecordScene {
 public:
  RecordScene() : scene_(kRecordAnims * kRecordPosts * 3) {
    std::string text = "{ ANIMATIONS {\n";
    for (int32 a = 0; a < kRecordAnims; ++a) {
      const std::string post = "post" + std::to_string(a);
      for (int32 p = 0; p < kRecordPosts; ++p) scene_.Node(post, scene_.world());
      text += "{ NAME anim" + std::to_string(a) + " ROOT " + post + " NODES { " + post +
              " } SEQUENCES { { EVENTS { { CALLBACK } } } } }\n";
    }
    scene_.ReloadFromWorldFile();
    ok_ = scene_.WriteAnims(text + "} }");
    qEffSetEventHandler(SEQ_CALLBACK, InProgress);
    for (int32 i = 0; i < vwNodeArrayCapacity(); ++i) {
      const vwNode* n = vClsIndexToNode(i);
      if (!vwNodeIsInUse(n) || vClsNodeToFileIndex(n) != i || std::strncmp(n->description, "post", 4) != 0) continue;
      qEffActivationRecord r{};
      r.type = 2;
      std::snprintf(r.anim, sizeof r.anim, "anim%s", n->description + 4);
      r.node = i;
      r.nodeA = r.nodeB = -1;
      std::vector<u8> stored(QEFF_RECORD_SLOT_SIZE);
      stored.resize(size_t(qEffEncodeActivationRecord(&r, stored.data())));
      records_.push_back(r);
      stored_.push_back(stored);
    }
  }
  // The animations loaded afresh: nothing runs, the log is empty.
  void Reload() {
    qEffFreeAnims();
    vwListSweepAll();
    qEffLoadAnims(nullptr);
  }
  bool ok() const { return ok_ && records_.size() == size_t(kRecordAnims * kRecordPosts); }
  const std::vector<qEffActivationRecord>& records() const { return records_; }
  const std::vector<std::vector<u8>>& stored() const { return stored_; }

 private:
  Scene scene_;
  bool ok_ = false;
  std::vector<qEffActivationRecord> records_;
  std::vector<std::vector<u8>> stored_;
};

// 10,000 records in the log (the 2,000 start nodes five times over), looked up in turn, half of
// them held and half with a name the log lacks.
void BM_FindAmong10000(benchmark::State& state) {
  RecordScene scene;
  if (!scene.ok()) return state.SkipWithError("no scene");
  scene.Reload();
  qEffActivationValues values{};
  for (int32 k = 0; k < 5; ++k) {
    for (const qEffActivationRecord& r : scene.records()) {
      qEffLogActivation(qEffAnimFind(r.anim), 2, vClsIndexToNode(r.node), &values);
    }
  }
  if (qEffGetActivationRecordCount() != 10000) return state.SkipWithError("not 10,000 records logged");
  std::vector<qEffActivationRecord> probes = scene.records();
  for (size_t i = 0; i < probes.size(); i += 2) probes[i].anim[0] = 'x';
  size_t i = 0;
  int64_t found = 0;
  for (auto _ : state) {
    found += qEffFindActivationRecord(&probes[i]);
    if (++i == probes.size()) i = 0;
  }
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindAmong10000)->Unit(benchmark::kNanosecond);

// 2,000 received records replayed in one poll into a scene where none runs yet: each start at a
// post of its own makes an instance.
void BM_ReplayBurst2000(benchmark::State& state) {
  RecordScene scene;
  if (!scene.ok()) return state.SkipWithError("no scene");
  int64_t started = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.Reload();
    state.ResumeTiming();
    for (const std::vector<u8>& r : scene.stored()) started += qEffReceiveActivationRecord(r.data(), int32(r.size()));
  }
  state.counters["started"] = benchmark::Counter(double(started), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * int64_t(scene.stored().size()));
}
BENCHMARK(BM_ReplayBurst2000)->Unit(benchmark::kMillisecond);

}  // namespace
