// Light and sound nodes: light deletion and child removal. The light's constructor, setters and
// update are in cls_light_node.cpp; the sound node's own operations in cls_sound.cpp.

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

vwNodeStatus vwSoundDeleteChild(vwNode* sound, vwNode* child) {
  if (!sound || !child) return vwClsNullNode();
  return vwNodeDetachChild(sound, child);
}
