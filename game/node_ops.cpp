// node_ops: node fades, node-tree operations and the resolution toggle.
#include "game/node_ops.h"

#include <vector>

#include "game/KorvelApp.h"
#include "game/cfg.h"
#include "qClass/qclass.h"
#include "qError/qerror.h"
#include "qModel/vmod_model.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"

namespace {

constexpr float kInstantRate = 1e11f;  // a fade of no duration ends at its first step

struct NodeFade {
  vwNode* node;
  void* user;
  NodeFadeCallback callback;
  int32 inverted;  // a decreasing fade, kept as an increasing one of 1 - opacity
  float target;
  float current;
  float rate;  // per second of game time, never negative
  NodeFade* next;
};

struct FadeList {
  NodeFade* head = nullptr;
  NodeFade* tail = nullptr;
  int32 count = 0;
  uint32 generation = 0;  // changes when the list is freed, so a tick can tell
};
FadeList g_fades;

int32 g_togglePermitted = 0;

float Clamp01(float v) {
  if (!(v >= 0.0f)) return 0.0f;  // NaN too
  return v > 1.0f ? 1.0f : v;
}

void Unlink(NodeFade* fade, NodeFade* previous) {
  (previous != nullptr ? previous->next : g_fades.head) = fade->next;
  if (g_fades.tail == fade) g_fades.tail = previous;
  --g_fades.count;
}

}  // namespace

void NodeFadeStart(vwNode* node, void* user, NodeFadeCallback callback, float from, float to, float duration) {
  from = Clamp01(from);
  to = Clamp01(to);
  auto* fade = new NodeFade{node, user, callback, 0, to, from, 0.0f, nullptr};
  // A duration of 0 or below (or none at all) ends the fade at its first step: a negative one
  // would turn the rate round and the fade would never end.
  fade->rate = duration > 0.0f ? (to - from) / duration : kInstantRate;
  if (to < from) {
    fade->inverted = 1;
    fade->target = 1.0f - to;
    fade->current = 1.0f - from;
    if (duration > 0.0f) fade->rate = -fade->rate;
  }
  if (g_fades.tail != nullptr) {
    g_fades.tail->next = fade;
  } else {
    g_fades.head = fade;
  }
  g_fades.tail = fade;
  ++g_fades.count;
  vwObject3DSetOpacityIsSet(node, 1);
}

void NodeFadeTick(vwNode*) {
  const float dt = qFrameClock.frameTime;
  const uint32 generation = g_fades.generation;
  NodeFade* previous = nullptr;
  NodeFade* fade = g_fades.head;
  while (fade != nullptr) {
    // Held at the target, so the last step (and a fade of no duration) writes the end opacity.
    fade->current = Clamp01(fade->current + fade->rate * dt);
    if (fade->current > fade->target) fade->current = fade->target;
    const float opacity = fade->inverted != 0 ? 1.0f - fade->current : fade->current;
    vwObject3DSetOpacity(fade->node, opacity);
    if (fade->current < fade->target) {
      previous = fade;
      fade = fade->next;
      continue;
    }
    // Ended: out of the list first, the opacity use off at full opacity, then the callback, so
    // that a callback may start a fade of its own (on this node too) or free every fade.
    NodeFade* const next = fade->next;
    Unlink(fade, previous);
    if (opacity == 1.0f) vwObject3DSetOpacityIsSet(fade->node, 0);
    if (fade->callback != nullptr) fade->callback(fade->user);
    delete fade;
    if (g_fades.generation != generation) return;
    fade = next;
  }
}

void NodeFadeFreeAll() {
  while (g_fades.head != nullptr) {
    NodeFade* const next = g_fades.head->next;
    delete g_fades.head;
    g_fades.head = next;
  }
  g_fades.tail = nullptr;
  g_fades.count = 0;
  ++g_fades.generation;
}

int32 NodeFadeCount() { return g_fades.count; }

namespace {

// Depth first in child order, the node first; a node shared by several parents is visited
// each time it is reached. The walk is bounded like the scene graph's own.
template <typename Visit>
void WalkTree(vwNode* root, Visit visit) {
  if (root == nullptr) return;
  struct Frame {
    vwNode* node;
    int32 depth;
  };
  std::vector<Frame> stack{{root, 0}};
  while (!stack.empty()) {
    const Frame f = stack.back();
    stack.pop_back();
    visit(f.node);
    if (f.depth + 1 >= vwNODE_MAX_DEPTH) {
      if (f.node->childCount > 0) qERR(QERR_WARNING, "node tree deeper than %d levels: cut", int(vwNODE_MAX_DEPTH));
      continue;
    }
    for (int32 i = f.node->childCount - 1; i >= 0; --i) {
      if (f.node->children[i] != nullptr) stack.push_back({f.node->children[i], f.depth + 1});
    }
  }
}

}  // namespace

void NodeTreeSetUserData(vwNode* node, void* userData, uint32 flags) {
  WalkTree(node, [&](vwNode* n) {
    n->environmentData = userData;
    n->flags |= flags;
  });
}

void NodeTreeSetLighting(vwNode* node, int32 on) {
  WalkTree(node, [&](vwNode* n) {
    if (n->graphics != nullptr) vModSetLighting(n->graphics, on);
  });
}

void ResolutionTogglePermit(int32 on) { g_togglePermitted = on != 0 ? 1 : 0; }
int32 ResolutionToggleAllowed() { return g_togglePermitted; }

void ToggleResolution(int32) {
  if (g_togglePermitted == 0) return;
  const int32 previousType = CfgGetHUDType();
  CfgSetHUDType(1);
  int32 mode = 0, async = 0;
  switch (CfgGetVMode()) {
    case 2: mode = 4, async = 1; break;
    case 3: mode = 5, async = 1; break;
    case 4: mode = 2, async = 0; break;
    case 5: mode = 3, async = 0; break;
    default:
      CfgSetHUDType(previousType);
      return;
  }
  if (qVidSwitchMode(mode) == 0) {
    CfgSetVMode(mode);
    if (CfgGetHWCardFlag() == 0) qVidSetAsyncPresent(async);
    // The surfaces are made again at the new size: the renderer must be pointed at them.
    GameAfterModeSet();
  }
  CfgSetHUDType(previousType);
}
