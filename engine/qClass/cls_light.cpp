// Light and sound nodes: deletion, child removal and the sound node's active switch.

#include "qClass/cls_light.h"

#include <cstdlib>

#include "qClass/cls_internal.h"

vwNodeStatus vwLightDelete(vwNode* light) {
  const vwNodeStatus st = vwNodeCheckClass(light, vwCLASS_LIGHT);
  if (st != vwSTATUS_OK) return st;
  auto* l = static_cast<vwLightData*>(light->classData);
  if (l->worldCount > 0) {
    qERR(QERR_ERROR, "%s: Line %d: ERROR deleting light; Light attached to %d world nodes.\n", __FILE__,
         __LINE__, l->worldCount);
    return vwSTATUS_FAILED;
  }
  std::free(l->worlds);
  l->worlds = nullptr;
  return vwNodeDestroy(light);
}

vwNodeStatus vwLightDeleteChild(vwNode* light, vwNode* child) {
  if (!light || !child) return vwClsNullNode();
  return vwNodeDetachChild(light, child);
}

vwNodeStatus vwSoundDelete(vwNode* sound) {
  const vwNodeStatus st = vwNodeCheckClass(sound, vwCLASS_SOUND);
  if (st != vwSTATUS_OK) return st;
  auto* s = static_cast<vwSoundData*>(sound->classData);
  // Voices start only through the sound module, which stops and unreserves them with the sound
  // node's own update; a node here has none to stop.
  s->voice = nullptr;
  if (s->worldCount > 0) {
    qERR(QERR_ERROR, "%s: Line %d: ERROR deleting sound; Sound attached to %d world nodes.\n", __FILE__,
         __LINE__, s->worldCount);
    return vwSTATUS_FAILED;
  }
  std::free(s->worlds);
  s->worlds = nullptr;
  return vwNodeDestroy(sound);
}

vwNodeStatus vwSoundDeleteChild(vwNode* sound, vwNode* child) {
  if (!sound || !child) return vwClsNullNode();
  return vwNodeDetachChild(sound, child);
}

vwNodeStatus vwSoundSetActive(vwNode* sound, int32 on) {
  const vwNodeStatus st = vwNodeCheckClass(sound, vwCLASS_SOUND);
  if (st != vwSTATUS_OK) return st;
  if (on == 1) sound->flags |= vwNF_ACTIVE;
  if (on == 0) sound->flags &= ~vwNF_ACTIVE;
  return vwSTATUS_OK;
}
