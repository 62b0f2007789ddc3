// The "qDEClient" saved-game chunk loader on arbitrary chunks, over a flat world of four terrain
// cells: the input is a run of chunks, each one size byte followed by that many bytes (the last
// one cut short by the input's end). After the replay every feature is removed again, which must
// succeed and put back the very terrain models that were there before. Seeds: the chunks of
// saved games the saver writes (the client's tests write them on request).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "qClass/qclass.h"
#include "qDEClient/qdeclient.h"
#include "qImage/qimg_texture.h"
#include "qModel/vmod_init.h"
#include "qReader/qreader.h"
#include "save/qsave.h"
#include "tests/support/dec_world.h"

namespace {

std::vector<vwNode*> g_terrain;
std::vector<Model3D*> g_originals;

bool Start() {
  if (qSaveInit() != 0 || vModInit() != 0 || vModAllocateBuffers() != 0 || vwNodeArrayInit() != 0)
    return false;
  qRdrInit(nullptr);
  qImgInit(nullptr);
  vwNode* world = ktest::DecFlatWorld(&g_terrain);
  if (world == nullptr || qDecInit(world) != 0) return false;
  for (vwNode* n : g_terrain) g_originals.push_back(n->graphics);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = Start();
  if (!started) std::abort();
  std::vector<uint8_t> chunk;
  for (size_t at = 0; data != nullptr && at < size;) {
    const size_t n = data[at++];
    const size_t take = n < size - at ? n : size - at;
    // A copy of exactly the chunk's bytes, so any read past them is caught.
    chunk.assign(data + at, data + at + take);
    qDecLoad(nullptr, "chunk", chunk.empty() ? nullptr : chunk.data(), int(take), nullptr);
    at += take;
  }
  if (qDecRemoveAllFeatures() != 0) std::abort();
  for (size_t i = 0; i < g_terrain.size(); ++i) {
    if (g_terrain[i]->graphics != g_originals[i]) std::abort();
  }
  qDecClearHistory();
  return 0;
}
