// The engine's consumers of data trees on untrusted trees, served from the data archive as the
// program serves them: the terrain-feature client's "declient.qrd" (qDecInit: shapes, crater
// textures and animations, quicksand frames), then a crater and a quicksand pool made with the
// defaults it read over the flat world of a fresh scene and removed again (the terrain must come
// back); and a surface-type list read by LoadSoils, whose names must then be found.
// Input, in parts (kfuzz::SplitParts): declient.qrd, soils.qrd (both .qrd files).
// Seeds: the demo's own declient.qrd and small trees (fuzz_datatrees --write-seeds).
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/kfuzz.h"
#include "fuzz/support/kfuzz_engine.h"
#include "platform/fs/fs.h"
#include "qModel/vmod_matl.h"
#include "tools/qrdc/qrd_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> parts = kfuzz::SplitParts(data, size, 2);
  kfuzz::Scene scene;
  kfuzz::SceneSizes sizes;
  sizes.terrainQuads = 2;
  if (!kfuzz::SceneStart(&scene, sizes)) kfuzz::Fail("the scene cannot be started");
  std::vector<kfuzz::Member> members{{"declient.qrd", parts[0]}};
  if (parts.size() > 1) members.push_back({"soils.qrd", parts[1]});
  if (kfuzz::OpenDataArchive("bin/qbd/qrdr.qbd", members) && qDecInit(scene.world) == 0) {
    qDecCraterParams crater{};
    qDecGetCraterDefaults(&crater);
    crater.x = 25.0f;
    crater.z = -25.0f;
    qDecMakeCrater(&crater, 0);
    if (qDecQuickSandAvailable()) {
      qDecQuickSandParams pool{};
      qDecGetQuickSandDefaults(&pool);
      pool.x = 75.0f;
      pool.z = -75.0f;
      qDecMakeQuickSand(&pool);
    }
    KFUZZ_CHECK(qDecRemoveAllFeatures() == 0);
    for (size_t i = 0; i < scene.terrain.size(); ++i) KFUZZ_CHECK(scene.terrain[i]->graphics == scene.terrainModels[i]);
  }
  const int32 before = vModSurfaceTypeTable.count;
  LoadSoils("soils.qrd");
  KFUZZ_CHECK(vModSurfaceTypeTable.count >= before && vModSurfaceTypeTable.count <= VMOD_SURFACE_TYPES_MAX);
  for (int32 i = 0; i < vModSurfaceTypeTable.count; ++i) {
    // A name that is a prefix of an earlier one's words is found as that one.
    KFUZZ_CHECK(vModFindSurfaceType(vModSurfaceTypeTable.names[i]) <= i);
  }
  kfuzz::SceneStop(&scene);
  return 0;
}

// The demo's declient.qrd with a soils list; a client tree with textures, animations and
// quicksand frames; shapes at and past their limits.
extern "C" int KFuzzWriteSeeds(const char* folder) {
  std::string demo;
  if (!plat::ReadWholeFile(std::string(KFUZZ_SOURCE_DIR) + "/data/common/qrdr/declient.qrd.txt", &demo)) return 1;
  const struct {
    const char* name;
    std::string declient, soils;
  } seeds[] = {
      {"demo", demo, "{ { mud sand \"wet rock\" gravel mud } }"},
      {"textured",
       "{ CRATER { POINTS 12 DEPTH 2.5 RADIUS 8.0 DEFAULT_TEXTURE scorch DEFAULT_ANIM smoke\n"
       "  TEXTURE_ANIM { grass { burnt fire } sand { glass } } }\n"
       "  QUICK_SAND { POINTS 5 RADIUS 6 DEFAULT_TEXTURE { 2.5 qs_a qs_b qs_c } } }",
       "{ { Default Water lava } }"},
      {"limits", "{ CRATER { POINTS 256 DEPTH 1000.0 RADIUS 24.9 } QUICK_SAND { POINTS 2 RADIUS -1.0 DEPTH 1e30 } }",
       "{ 7 { } }"},
  };
  for (const auto& s : seeds) {
    std::vector<std::string> files;
    for (const std::string* text : {&s.declient, &s.soils}) {
      std::string error;
      qRdrNode* const tree = QrdParseText(*text, s.name, &error);
      if (tree == nullptr) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
      }
      files.push_back(QrdEncode(tree));
      qRdrFree(tree);
    }
    const std::string bytes = kfuzz::JoinParts(files);
    if (!plat::WriteFileAtomic(std::string(folder) + "/" + s.name, bytes.data(), bytes.size())) return 1;
  }
  return 0;
}
