// The "qDEClient" saved-game chunk loader on arbitrary chunks, over a flat world of four terrain
// cells made afresh for each input: the input is a run of chunks, each one size byte followed by
// that many bytes (the last one cut short by the input's end). After the replay every feature is
// removed again, which must succeed and put back the very terrain models that were there before.
// Seeds: the chunks of saved games the saver writes (the client's tests write them on request).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/support/kfuzz.h"
#include "fuzz/support/kfuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kfuzz::Scene scene;
  if (!kfuzz::SceneStart(&scene, {}, true)) kfuzz::Fail("the scene cannot be started");
  std::vector<uint8_t> chunk;
  for (size_t at = 0; data != nullptr && at < size;) {
    const size_t n = data[at++];
    const size_t take = n < size - at ? n : size - at;
    // A copy of exactly the chunk's bytes, so any read past them is caught.
    chunk.assign(data + at, data + at + take);
    qDecLoad(nullptr, "chunk", chunk.empty() ? nullptr : chunk.data(), int(take), nullptr);
    at += take;
  }
  KFUZZ_CHECK(qDecRemoveAllFeatures() == 0);
  for (size_t i = 0; i < scene.terrain.size(); ++i) KFUZZ_CHECK(scene.terrain[i]->graphics == scene.terrainModels[i]);
  kfuzz::SceneStop(&scene);
  return 0;
}
