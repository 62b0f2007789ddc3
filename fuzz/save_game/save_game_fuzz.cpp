// The saved-game loader on arbitrary files, through every save handler the engine registers:
// the worlds' environment ("VWWorld"), the terrain features ("qDEClient"), the animations
// ("AnimActivation", "RunningAnim", "Anim") and the weapons ("Weapons"), over a flat world made
// afresh for each input. The saved game is read by path, as the program reads it. Whatever was
// loaded must save again, and removing every feature must give the terrain back.
// Seeds: saved games written by the registry itself (fuzz_save_game --write-seeds).
#include <cstdint>
#include <string>

#include "fuzz/support/kfuzz.h"
#include "fuzz/support/kfuzz_engine.h"
#include "qEffect/qeffect.h"
#include "qWeapon/qweapon.h"

namespace {

constexpr const char* kWorldName = "World1";

bool Start(kfuzz::Scene* scene) {
  kfuzz::SceneSizes sizes;
  sizes.terrainQuads = 2;
  if (!kfuzz::SceneStart(scene, sizes, true)) return false;
  vwNodeSetDescription(scene->world, kWorldName);
  qEffSetSavingEnabled(TRUE);
  qWepSetSavingEnabled(TRUE);
  return qEffInit() == 0 && qWepInit() == 0;
}

void Stop(kfuzz::Scene* scene) {
  qWepShutdown();
  qEffShutdown();
  kfuzz::SceneStop(scene);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = kfuzz::WriteFile("game.sav", data, size);
  if (path.empty()) return 0;
  kfuzz::Scene scene;
  if (!Start(&scene)) kfuzz::Fail("the scene cannot be started");
  if (qSaveRead(path.c_str())) {
    KFUZZ_CHECK(qSaveWrite(kfuzz::ScratchPath("again.sav").c_str()) == 1);
  }
  KFUZZ_CHECK(qDecRemoveAllFeatures() == 0);
  for (size_t i = 0; i < scene.terrain.size(); ++i) KFUZZ_CHECK(scene.terrain[i]->graphics == scene.terrainModels[i]);
  Stop(&scene);
  return 0;
}

// Saved games of the scene: empty, with fog and features, and one whose chunks have the wrong
// sizes or no handler.
extern "C" int KFuzzWriteSeeds(const char* folder) {
  const std::string dir(folder);
  kfuzz::Scene scene;
  if (!Start(&scene)) return 1;
  int failed = qSaveWrite((dir + "/empty.sav").c_str()) != 1;
  vwWorldSetFogState(scene.world, 1);
  vwWorldSetFogColor(scene.world, 0.5f, 0.25f, 1.0f);
  vwWorldSetFogRange(scene.world, 10.0f, 90.0f);
  qDecCraterParams crater{};
  qDecGetCraterDefaults(&crater);
  crater.x = 25.0f;
  crater.z = -25.0f;
  qDecQuickSandParams pool{};
  qDecGetQuickSandDefaults(&pool);
  pool.x = 75.0f;
  pool.z = -75.0f;
  failed |= qDecMakeCrater(&crater, 0) != 0 || qDecMakeQuickSand(&pool) != 0;
  failed |= qSaveWrite((dir + "/features.sav").c_str()) != 1;
  Stop(&scene);

  CQArchive odd;
  const char small[3] = {1, 2, 3};
  failed |= !odd.Create((dir + "/odd_chunks.sav").c_str()) || !odd.AddFile("VWWorld/World1", small, 3) ||
            !odd.AddFile("qDEClient/Crater0", small, 3) || !odd.AddFile("NoHandler/chunk", small, 3) ||
            !odd.AddFile("noslash", small, 3) || !odd.AddFile("Weapons/WeaponData blank", small, 3) ||
            !odd.Close();
  return failed;
}
