// The camera render passes. The traversal that draws a camera's world comes with the camera
// update; until it exists a pass renders nothing and says so.

#include "qClass/cls_camera.h"
#include "qClass/cls_internal.h"

int32 vwCameraRenderSoftware(vwNode* camera, int32) {
  qERR(QERR_WARNING, "vwCameraRenderSoftware(): no render traversal; camera %s not rendered.",
       camera ? camera->description : "(null)");
  return 1;
}

int32 vwCameraRenderHardware(vwNode* camera, int32) {
  qERR(QERR_WARNING, "vwCameraRenderHardware(): no render traversal; camera %s not rendered.",
       camera ? camera->description : "(null)");
  return 1;
}

// The software path until the video layer tells the render path.
int32 vwCameraRenderUsesHardware() { return 0; }
