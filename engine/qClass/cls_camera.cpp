// Camera nodes: children and the dynamic-LOD settings of the camera passes.

#include "qClass/cls_camera.h"

#include "qClass/cls_internal.h"

namespace {

int32 g_dynamicLOD = 0;
float g_targetFrameTime = 0.04f;

}  // namespace

vwNodeStatus vwCameraAddChild(vwNode* camera, vwNode* child) { return vwNodeAttachChild(camera, child); }

vwNodeStatus vwCameraDeleteChild(vwNode* camera, vwNode* child) { return vwNodeDetachChild(camera, child); }

void vwCameraSetDynamicLOD(int32 on, float targetRate) {
  g_dynamicLOD = on;
  // A rate of 25 gives 0.04 seconds, the same as the fallback that keeps rate 0 from dividing by
  // zero. The time is stored even when the switch is off.
  g_targetFrameTime = targetRate != 0.0f ? 1.0f / targetRate : 0.04f;
}

// Either pointer may be null when the caller wants only one value.
void vwCameraGetDynamicLOD(int32* on, float* targetFrameTime) {
  if (on) *on = g_dynamicLOD;
  if (targetFrameTime) *targetFrameTime = g_targetFrameTime;
}
