// kfuzz animation scene, for the targets of saved animations and activation records (header
// only): the scene of tests/support/anim_world.h stored once as a world file and read back for
// each input, so that its nodes have the file indexes that records and chunks name, with its
// animation file bound to it, run by the built-in event handlers.
#pragma once

#include <string>
#include <vector>

#include "fuzz/support/kfuzz.h"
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
#include "save/qsave.h"
#include "tests/support/anim_world.h"
#include "tools/animc/animc.h"

namespace kfuzz {

// Small model, material and node arrays (a run stays cheap): room for the scene, its callback
// nodes, owned lights and sound nodes, and some hundred instances.
inline bool AnimSceneArrays() {
  if (vModInit() != 0) return false;
  SetModel3DArraySize(16);
  SetMaterialArraySize(16);
  vwNodeArraySetSize(256);
  return vModAllocateBuffers() == 0 && vwNodeArrayInit() == 0;
}

// The world file and the animation file, made once per process; false when they cannot be.
inline bool AnimSceneFiles(std::string* world, std::string* anims) {
  static std::string worldPath, animPath;
  static bool made = false, ok = false;
  if (!made) {
    made = true;
    std::vector<uint8_t> bytes;
    std::string error;
    ok = AnimcCompile(ktest::kAnimWorldText, "scene.anim.txt", {}, &bytes, &error);
    if (ok) animPath = WriteFile("data/scene.anim", bytes.data(), bytes.size());
    ok = ok && !animPath.empty() && qSaveInit() == 0 && AnimSceneArrays();
    if (ok) {
      ok = ktest::BuildAnimWorld() != nullptr;
      worldPath = WriteFile("data/world.qbd", "", 0);
      vwListUpdateNodes();
      vwListSweepAll();
      ok = ok && vClsWriteFile(worldPath.c_str()) == 0;
    }
    vwNodeArrayFree();
    vModFreeBuffers();
    vModShutdown();
    qSaveShutdown();
  }
  *world = worldPath;
  *anims = animPath;
  return ok;
}

// The scene of one input: the registry, the world read from its file, the effects module with
// the animations bound to it. False when it cannot be made.
inline bool AnimSceneStart() {
  std::string world, anims;
  if (!AnimSceneFiles(&world, &anims)) return false;
  if (qSaveInit() != 0 || !AnimSceneArrays()) return false;
  qRdrInit(nullptr);
  qImgInit(nullptr);
  if (vClsReadFile(world.c_str()) != 0) return false;
  qEffSetSavingEnabled(TRUE);
  qEffInit();
  qEffSetWorld(vwListFindNode(vwLIST_WORLDS, "world"));
  qIntPathSetBase(Scratch().c_str());
  qIntPathSetRoots(QINT_PATH_READ, (Scratch() + "/data").c_str());
  AnimSetQBDFile("data/scene.anim");
  qEffLoadAnims(nullptr);
  return qEffAnimCount() > 1;
}

// Frames of the scene update at 0.1 s of game time each.
inline void AnimSceneFrames(int32 n) {
  for (int32 i = 0; i < n; ++i) {
    qFrameClock.frameTime = 0.1f;
    vwListProcessActions();
    vwListSweepAll();
  }
}

// True when no node is left with an animation's action (after qEffFreeAnims).
inline bool AnimSceneNoTicks() {
  for (vwListEntry* e = vwListGetHead(vwLIST_ALL); e != nullptr; e = e->next) {
    const vwActionCallback a = e->node->action;
    if (!e->removed && (a == qEffAnimTick || a == qEffAnimDelayTick || a == qEffAnimResetTick)) return false;
  }
  return true;
}

inline void AnimSceneStop() {
  qEffFreeAnims();
  qEffShutdown();
  qIntPathReset();
  vwNodeArrayFree();
  for (int32 i = 0; i < vModModels.capacity && vModModels.models; i++) vModModels.models[i].refCount = 0;
  vModShutdown();
  qImgShutdown();
  qRdrShutdown();
  qSaveShutdown();
}

// The end of an input: the animations freed must leave no animation action on any node, then
// the scene goes.
inline void AnimSceneEnd() {
  qEffFreeAnims();
  KFUZZ_CHECK(AnimSceneNoTicks());
  AnimSceneStop();
}

// The node of the loaded scene described so, n-th of that name (in slot order).
inline vwNode* AnimSceneNode(const char* name, int32 n = 0) {
  for (int32 i = 0; i < vwNodeArrayCapacity(); ++i) {
    vwNode* node = vClsIndexToNode(i);
    if (vwNodeIsInUse(node) && vClsNodeToFileIndex(node) == i && std::string(node->description) == name && n-- == 0)
      return node;
  }
  return nullptr;
}

}  // namespace kfuzz
