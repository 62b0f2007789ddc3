// LOD nodes: a subtree shown only within a range of camera distances.

#include <cstdlib>

#include "qClass/cls_internal.h"
#include "qClass/cls_seq.h"

namespace {

// Creates and tunes nodes whose class data holds a distance range, and tells whether a squared
// distance lies within it. The setters and child functions share one check that yields the class
// data, or null with the status to return. Distances are compared squared, so no square root is
// needed.
vwLODData* Data(vwNode* node, vwNodeStatus* st) {
  *st = vwNodeCheckClass(node, vwCLASS_LOD);
  return *st == vwSTATUS_OK ? static_cast<vwLODData*>(node->classData) : nullptr;
}

}  // namespace

vwNode* vwLODNew() {
  vwNode* node = vwNodeNew();
  if (!node) return nullptr;
  auto* l = static_cast<vwLODData*>(std::calloc(1, sizeof(vwLODData)));
  if (!l) {
    qERR(QERR_ERROR, "Out of memory creating a LOD node.");
    // The node is already on the list of all nodes, so it has to leave through vwNodeDestroy.
    vwNodeDestroy(node);
    return nullptr;
  }
  l->mode = 1;
  l->far = 1000.0f;
  l->farSquared = 1000000.0f;
  l->uniformScale = 1;
  node->classType = vwCLASS_LOD;
  node->classData = l;
  return node;
}

vwNodeStatus vwLODAddChild(vwNode* node, vwNode* child) {
  vwNodeStatus st;
  if (!Data(node, &st)) return st;
  return vwNodeAttachChild(node, child);
}

vwNodeStatus vwLODDeleteChild(vwNode* node, vwNode* child) {
  vwNodeStatus st;
  if (!Data(node, &st)) return st;
  vwNodeDetachChild(node, child);
  return vwSTATUS_OK;
}

vwNodeStatus vwLODSetMode(vwNode* node, int32 mode) {
  vwNodeStatus st;
  vwLODData* l = Data(node, &st);
  if (!l) return st;
  l->mode = mode;
  return vwSTATUS_OK;
}

vwNodeStatus vwLODSetFade(vwNode* node, int32 on, float distance) {
  vwNodeStatus st;
  vwLODData* l = Data(node, &st);
  if (!l) return st;
  l->fadeOn = on;
  // Switching the fade off keeps the stored distance.
  if (on) l->fadeDistanceSquared = distance * distance;
  return vwSTATUS_OK;
}

vwNodeStatus vwLODSetRange(vwNode* node, float nearDistance, float farDistance) {
  vwNodeStatus st;
  vwLODData* l = Data(node, &st);
  if (!l) return st;
  l->nearSquared = nearDistance * nearDistance;
  l->farSquared = farDistance * farDistance;
  return vwSTATUS_OK;
}

int32 vwLODIsInRange(const vwNode* node, float distanceSquared) {
  if (!node || node->classType != vwCLASS_LOD || !node->classData) return 0;
  const auto* l = static_cast<const vwLODData*>(node->classData);
  // Near is inside and far outside: at distance 100, squared 10000, a range of 0 to 100 fails and
  // one of 100 to 200 matches.
  return distanceSquared >= l->nearSquared && distanceSquared < l->farSquared;
}
