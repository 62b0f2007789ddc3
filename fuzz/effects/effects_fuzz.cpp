// The effects table on arbitrary data trees, served from the data archive as the program reads
// "effects.qrd": loaded over a scene with two templates and a node without a model, every index
// (and a few outside the table) spawned near, midway and far from the camera, then a little over
// a second of frames, after which every instance must be back in the pool; freeing must leave
// none.
// Input: the .qrd bytes. Seeds: the demo's effects.qrd and small trees (fuzz_effects --write-seeds).
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/support/kfuzz.h"
#include "fuzz/support/kfuzz_engine.h"
#include "platform/fs/fs.h"
#include "qEffect/qeffect.h"
#include "qUtil/qutil.h"
#include "tools/qrdc/qrd_text.h"

namespace {

void Template(const char* name, float red) {
  vwNode* n = vwObject3DNew();
  if (n == nullptr) return;
  vwNodeSetDescription(n, name);
  if (red < 0) return;  // a template without a model
  vModMaterial scratch;
  vModMaterialSetDefaults(&scratch);
  scratch.r = red;
  Model3D* m = vModNewModel();
  if (m == nullptr) return;
  const Vec3 quad[4] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  vModAddPolygon(m, 4, quad, nullptr, vModFindOrAddMaterial(&scratch), 1, 1, vModZoneSet{0, {255, 255, 255}});
  vwNodeSetGraphicsData(n, m);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kfuzz::Scene scene;
  if (!kfuzz::SceneStart(&scene)) kfuzz::Fail("the scene cannot be started");
  qEffInit();
  Template("fx_blast", 1);
  Template("fx_smoke", 2);
  Template("fx_bare", -1);
  vwNode* camera = vwCameraNew();
  const std::string_view tree(reinterpret_cast<const char*>(data), size);
  if (kfuzz::OpenDataArchive("bin/qbd/qrdr.qbd", {{"effects.qrd", tree}}) &&
      qEffLoadEffects(scene.world, camera, "effects.qrd") == 0) {
    const int32 count = qEffEffectCount();
    for (int32 i = 0; i < count; ++i) {
      const qEffEffect* fx = qEffGetEffect(i);
      KFUZZ_CHECK(fx != nullptr && (fx->index == -1 || fx->index == i));
      KFUZZ_CHECK(qEffFindEffect(fx->effectName) <= i);
    }
    for (int32 i = -2; i <= count + 1; ++i) {
      for (float d : {3.0f, 20.0f, 60.0f}) {
        const Vec3 p{d, 0, 0};
        qEffSpawnEffect(i, &p);
      }
    }
    for (int32 frame = 0; frame < 70; ++frame) {
      qFrameClock.frameTime = 1.0f / 60.0f;
      vwListProcessActions();
    }
    KFUZZ_CHECK(qEffPooledCount() == qEffInstanceCount());
    qEffFreeEffects();
    KFUZZ_CHECK(qEffInstanceCount() == 0 && qEffEffectCount() == 0);
  }
  qEffShutdown();
  kfuzz::SceneStop(&scene);
  return 0;
}

// The demo's table, and trees with missing, odd and repeated entries.
extern "C" int KFuzzWriteSeeds(const char* folder) {
  std::string demo;
  if (!plat::ReadWholeFile(std::string(KFUZZ_SOURCE_DIR) + "/data/common/qrdr/effects.qrd.txt", &demo)) return 1;
  const struct {
    const char* name;
    std::string text;
  } seeds[] = {
      {"demo", demo},
      {"odd", R"({ EFFECTS { { fx_blast NAME a MAPS { x 3 { y } } SPEED 2.5 LOOPING 1 } { 7 NAME b } { }
        { fx_bare NAME c } { fx_gone NAME d SPEED x } { fx_smoke MAPS { } LOOPING on } { fx_blast NAME a } } })"},
      {"flat", "{ EFFECTS fx_blast }"},
  };
  for (const auto& s : seeds) {
    std::string error;
    qRdrNode* tree = QrdParseText(s.text, s.name, &error);
    if (tree == nullptr) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    const std::string bytes = QrdEncode(tree);
    qRdrFree(tree);
    if (!plat::WriteFileAtomic(std::string(folder) + "/" + s.name, bytes.data(), bytes.size())) return 1;
  }
  return 0;
}
