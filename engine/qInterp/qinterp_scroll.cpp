// qInterp scrolling: the action callbacks that scroll model textures every frame.
//
// The scroll node lives in the scene graph, which frees it with the node array at mission
// unload; the interpreter outlives missions, so it checks that its node is still the one it
// made before using it, and a new mission gets a new node and an empty list.
#include "qClass/cls_node.h"
#include "qClass/cls_object3d.h"
#include "qInterp/qinterp.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_project.h"

void CQInterpreter::ScrollNodeTick(vwNode* node) {
  if (node != nullptr && node->graphics != nullptr) vModScrollModelTextures(node->graphics);
}

void CQInterpreter::ScrollAlwaysTick(vwNode* node) {
  if (node == nullptr || node->environmentData == nullptr) return;
  const auto* in = static_cast<const CQInterpreter*>(node->environmentData);
  for (vwNode* n : in->scrollList_) {
    if (vwNodeIsInUse(n) && n->graphics != nullptr) vModScrollModelTextures(n->graphics);
  }
}

bool CQInterpreter::ScrollNodeAlive() const {
  return scrollNode_ != nullptr && vwNodeIsInUse(scrollNode_) && scrollNode_->action == ScrollAlwaysTick &&
         scrollNode_->environmentData == this;
}

// Leaves no callback pointing at an interpreter that is going away.
void CQInterpreter::ReleaseScrollNode() {
  if (ScrollNodeAlive()) {
    vwNodeSetActionCallback(scrollNode_, nullptr);
    scrollNode_->environmentData = nullptr;
  }
  scrollNode_ = nullptr;
  scrollList_.clear();
}

BOOL CQInterpreter::SetScroll(vwNode* node, float uSpeed, float vSpeed, BOOL always) {
  if (node == nullptr || node->graphics == nullptr) return FALSE;
  vModSetTextureScroll(node->graphics, 1, uSpeed, vSpeed);
  if (!always) {
    vwNodeSetActionCallback(node, ScrollNodeTick);
    return TRUE;
  }
  if (!ScrollNodeAlive()) {
    scrollList_.clear();
    scrollNode_ = vwObject3DNew();
    if (scrollNode_ == nullptr) return FALSE;
    vwNodeSetDescription(scrollNode_, "ScrollAlways");
    scrollNode_->environmentData = this;
    vwNodeSetActionCallback(scrollNode_, ScrollAlwaysTick);
  }
  scrollList_.push_back(node);
  return TRUE;
}
