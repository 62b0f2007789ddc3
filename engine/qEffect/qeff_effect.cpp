// Effect instances: a copy of an effect's template placed at a point, growing for a moment and
// shrinking until its lifetime is over, then back in the pool for the next spawn of that effect.
#include <cstdlib>
#include <cstring>

#include "qClass/cls_copy.h"
#include "qClass/qclass.h"
#include "qEffect/qeff_internal.h"
#include "qModel/vmod_model.h"
#include "qReader/qreader.h"
#include "qUtil/qlist.h"
#include "qUtil/qutil.h"

using qeff::g_fx;

namespace {

constexpr float kStartScale = 5.0f;
constexpr float kGrowTime = 0.3f;
constexpr float kGrowRate = 6.0f;
constexpr float kShrinkRate = 3.75f;
constexpr float kLifetime = 1.0f;
constexpr float kNearLimit = 56.25f;  // 7.5 squared
constexpr float kFullSize = 1600.0f;  // 40 squared
constexpr float kSmallestScale = 0.01f;

// A pooled instance of the effect, or a new copy of its template.
qEffEffect* TakeInstance(const qEffEffect* def) {
  if (auto* idle = static_cast<qEffEffect*>(qListFindByKey(g_fx.pool, def->index))) {
    qListRemove(g_fx.pool, idle);
    return idle;
  }
  if (def->templateNode == nullptr) return nullptr;
  vwNode* copy = vwNodeCopyWithGraphics(def->templateNode, 1, 1);
  if (copy == nullptr) return nullptr;
  Model3D* model = qEffFindModel(copy);
  if (model == nullptr) {
    vwNodeDeleteTree(copy);
    return nullptr;
  }
  auto* inst = static_cast<qEffEffect*>(std::malloc(sizeof(qEffEffect)));
  if (inst == nullptr) {
    vwNodeDeleteTree(copy);
    return nullptr;
  }
  *inst = *def;
  inst->templateNode = copy;
  inst->model = model;
  qListAppend(g_fx.instances, inst);
  return inst;
}

void Retire(qEffEffect* inst) {
  vwNode* node = inst->templateNode;
  node->environmentData = nullptr;
  qListAppend(g_fx.pool, inst);
  vwNodeSetActionCallback(node, nullptr);
  vwNodeSetActive(node, 0);
  if (node->parentCount > 0) vwWorldDeleteChild(node->parents[0], node);
}

void EffectTick(vwNode* node) {
  auto* inst = static_cast<qEffEffect*>(node->environmentData);
  if (inst == nullptr || (node->flags & vwNF_ACTIVE) == 0) return;
  const float dt = qFrameClock.frameTime;
  inst->elapsed += dt;
  if (inst->elapsed >= inst->lifetime) {
    Retire(inst);
    return;
  }
  // The grow phase includes its last instant, so an effect is at its largest at growTime.
  if (inst->elapsed <= inst->growTime) {
    inst->scale += dt * inst->growRate;
  } else {
    inst->scale -= dt * inst->shrinkRate;
    if (inst->scale < kSmallestScale) inst->scale = kSmallestScale;
  }
  vwObject3DSetScale(node, inst->scale, inst->scale, inst->scale);
}

}  // namespace

void qEffSpawnEffect(int32 index, const Vec3* position) {
  // Indexes come from weapons data and scripts as well as from checked animation files.
  if (!g_fx.loaded || position == nullptr || index < 0 || index >= g_fx.count) return;
  const qEffEffect* def = &g_fx.table[index];
  if (def->index < 0) return;
  qEffEffect* inst = TakeInstance(def);
  if (inst == nullptr) return;
  vwNode* node = inst->templateNode;
  inst->elapsed = 0.0f;
  inst->scale = kStartScale;
  inst->growTime = kGrowTime;
  inst->growRate = kGrowRate;
  inst->shrinkRate = kShrinkRate;
  inst->lifetime = kLifetime;
  inst->nearLimit = kNearLimit;
  inst->fullSize = kFullSize;
  Vec3 eye{0.0f, 0.0f, 0.0f};
  if (g_fx.camera != nullptr) vwNodeGetWorldTranslate(g_fx.camera, &eye);
  const float dx = position->x - eye.x, dy = position->y - eye.y, dz = position->z - eye.z;
  const float d2 = dx * dx + dy * dy + dz * dz;
  if (d2 < inst->nearLimit) {
    // Too near to be seen: it ends on its first tick without being placed.
    inst->scale = 0.0f;
    inst->growTime = 0.0f;
    inst->lifetime = 0.0f;
  } else {
    if (d2 < inst->fullSize) {
      inst->scale *= d2 / inst->fullSize;
      inst->growRate *= d2 / inst->fullSize;
    }
    vwObject3DSetScale(node, inst->scale, inst->scale, inst->scale);
    vwObject3DSetTranslate(node, position->x, position->y, position->z);
    vModResetCycleTexture(inst->model);
    if (g_fx.world != nullptr) vwWorldAddChild(g_fx.world, node);
  }
  vwNodeSetActive(node, 1);
  node->environmentData = inst;
  vwNodeSetActionCallback(node, EffectTick);
}

int32 qEffInstanceCount() { return qListCount(g_fx.instances); }
int32 qEffPooledCount() { return qListCount(g_fx.pool); }

void qeff::FreeEffectState() {
  // Every instance, showing or pooled: a mission may end while an explosion is still on screen.
  while (auto* inst = static_cast<qEffEffect*>(qListPopHead(g_fx.instances))) {
    vwNode* node = inst->templateNode;
    if (node != nullptr && vwNodeIsInUse(node)) {
      vwNodeSetActionCallback(node, nullptr);
      node->environmentData = nullptr;
      while (node->parentCount > 0) {
        vwNode* parent = node->parents[0];
        if (parent->classType == vwCLASS_WORLD) {
          vwWorldDeleteChild(parent, node);
        } else {
          vwNodeDeleteChild(parent, node);
        }
        if (node->parentCount > 0 && node->parents[0] == parent) break;  // refused: leave it
      }
      if (node->parentCount == 0) vwNodeDeleteTree(node);
    }
    std::free(inst);
  }
  g_fx.instances = qListFree(g_fx.instances);
  g_fx.pool = qListFree(g_fx.pool);
  std::free(g_fx.table);
  g_fx.table = nullptr;
  g_fx.count = 0;
  g_fx.tree = qRdrFree(g_fx.tree);
  g_fx.world = nullptr;
  g_fx.camera = nullptr;
  g_fx.loaded = 0;
}

void qEffFreeEffects() {
  qeff::FreeEffectState();
  qEffInit();
}
