// kfuzz engine helpers, for targets that link the engine modules they name (header only, so a
// target that uses none of them needs none of those modules):
// - DataArchive: data trees served to qRdrOpen from a data archive in the scratch folder, as
//   the program reads them from bin/qbd/qrdr.qbd;
// - Scene: a small started scene (save registry, model, material and node arrays, the flat
//   world of four modifiable terrain cells of tests/support/dec_world.h, in a few large quads), made before an input
//   and torn down after it, so that no input sees what an earlier one left.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/support/kfuzz.h"
#include "qClass/qclass.h"
#include "qDEClient/qdeclient.h"
#include "qImage/qimg_texture.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"
#include "qReader/qreader.h"
#include "qUtil/qarchive.h"
#include "save/qsave.h"
#include "tests/support/dec_world.h"

namespace kfuzz {

using Member = std::pair<std::string, std::string_view>;

// Writes the members as the archive file (a name inside the scratch folder) and opens it as the
// reader's primary archive; the reader is started first when it is not. False when the archive
// cannot be made or opened. Close with qRdrShutdown (or qRdrCloseArchives(1)).
inline bool OpenDataArchive(std::string_view file, const std::vector<Member>& members) {
  // The folders first: an empty file made the plain way, then the archive over it.
  const std::string path = WriteFile(file, "", 0);
  CQArchive archive;
  if (!archive.Create(path.c_str())) return false;
  for (const Member& m : members) {
    if (!archive.AddFile(m.first.c_str(), m.second.data(), static_cast<int>(m.second.size()))) {
      archive.Discard();
      return false;
    }
  }
  if (!archive.Close()) return false;
  qRdrInit(nullptr);
  return qRdrOpenArchive(path.c_str(), 1) != 0;
}

struct SceneSizes {
  int32 nodes = 256;
  int32 models = 64;
  int32 materials = 64;
  int32 terrainQuads = 4;  // per side of each 50 x 50 cell: small, so a run stays cheap
};

// The scene of one input. world is null when it could not be made (the target then has nothing
// to read into and should return).
struct Scene {
  vwNode* world = nullptr;
  std::vector<vwNode*> terrain;           // the four cells, in row order
  std::vector<Model3D*> terrainModels;    // their models as made
};

// Starts the modules and builds the flat world. With features, the terrain-feature client is
// started on it too (it reads declient.qrd from the open data archives, defaults without one).
inline bool SceneStart(Scene* scene, const SceneSizes& sizes = {}, bool features = false) {
  *scene = Scene{};
  if (qSaveInit() != 0 || vModInit() != 0) return false;
  SetModel3DArraySize(sizes.models);
  SetMaterialArraySize(sizes.materials);
  vwNodeArraySetSize(sizes.nodes);
  if (vModAllocateBuffers() != 0 || vwNodeArrayInit() != 0) return false;
  qRdrInit(nullptr);
  qImgInit(nullptr);
  scene->world = ktest::DecFlatWorld(&scene->terrain, sizes.terrainQuads);
  if (scene->world == nullptr) return false;
  for (vwNode* n : scene->terrain) scene->terrainModels.push_back(n->graphics);
  return !features || qDecInit(scene->world) == 0;
}

// Everything SceneStart made goes again, whatever the input did to it.
inline void SceneStop(Scene* scene) {
  qDecShutdown();
  vwNodeArrayFree();
  // Models no node shows any more; a stored reference count would keep their records.
  for (int32 i = 0; i < vModModels.capacity && vModModels.models; i++) vModModels.models[i].refCount = 0;
  vModShutdown();
  vModResetSurfaceTypes();
  qImgShutdown();
  qSaveShutdown();
  qRdrShutdown();
  *scene = Scene{};
}

}  // namespace kfuzz
