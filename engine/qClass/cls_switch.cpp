// Switch nodes: children drawn by the current state's mask.

#include "qClass/cls_internal.h"
#include "qClass/cls_seq.h"

// Adding and deleting only change the node's child links. The masks select by child index and are
// not adjusted here.
vwNodeStatus vwSwitchAddChild(vwNode* node, vwNode* child) {
  const vwNodeStatus st = vwNodeCheckClass(node, vwCLASS_SWITCH);
  if (st != vwSTATUS_OK) return st;
  return vwNodeAttachChild(node, child);
}

vwNodeStatus vwSwitchDeleteChild(vwNode* node, vwNode* child) {
  const vwNodeStatus st = vwNodeCheckClass(node, vwCLASS_SWITCH);
  if (st != vwSTATUS_OK) return st;
  return vwNodeDetachChild(node, child);
}

// With a mask of 5 (binary 101), children 0 and 2 are selected and child 1 is not; child 34 shares
// bit 2 and is selected too.
int32 vwSwitchIsChildSelected(const vwNode* node, int32 childIndex) {
  if (!node || node->classType != vwCLASS_SWITCH || !node->classData || childIndex < 0) return 0;
  const auto* s = static_cast<const vwSwitchData*>(node->classData);
  if (s->current < 0 || s->current >= s->stateCount) return 0;
  return (s->masks[s->current] >> (childIndex % 32)) & 1u;
}
