// The HUD mirror window: the screen rectangle around the aim point whose polygons the draw
// routines copy, scaled into the HUD inset rectangle.

#include "qModel/vmod_init.h"
#include "qModel/vmod_project.h"

namespace {

// scaleX, scaleY, offsetX, offsetY.
float g_mapping[4] = {0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

void vModProjectResetMirror() {
  vModMirrorClip = vModClipRect{};
  for (float& m : g_mapping) m = 0.0f;
}

void vModSetMapWorldWindow(const float rect[4], int32 /*flag*/) {
  const float x0 = rect[0], y0 = rect[1], x1 = rect[2], y1 = rect[3];
  vModClipRect& w = vModMirrorClip;
  w.flags = VMOD_CLIP_EDGES;
  w.left = x0;
  w.top = y0;
  w.right = w.clipRight = x1;
  w.bottom = w.clipBottom = y1;
  // The inset is {x0, y0, x1, y1, width, height}; without one nothing is scaled.
  const float* inset = vModGetMapScreenRect();
  const float insetX = inset ? inset[0] : 0.0f, insetY = inset ? inset[1] : 0.0f;
  const float insetW = inset ? inset[4] : 0.0f, insetH = inset ? inset[5] : 0.0f;
  // A window of no width or height contains no point; its scale stays 0 instead of dividing by 0.
  g_mapping[0] = x1 != x0 ? insetW / (x1 - x0) : 0.0f;
  g_mapping[1] = y1 != y0 ? insetH / (y1 - y0) : 0.0f;
  g_mapping[2] = insetX - x0 * g_mapping[0];
  g_mapping[3] = insetY - y0 * g_mapping[1];
}

int32 vModMapWorldPoint(float point[2]) {
  const vModClipRect& w = vModMirrorClip;
  if (!(point[0] >= w.left && point[0] < w.right && point[1] >= w.top && point[1] < w.bottom)) return 0;
  point[0] = point[0] * g_mapping[0] + g_mapping[2];
  point[1] = point[1] * g_mapping[1] + g_mapping[3];
  return 1;
}

const float* vModGetMapWorldMapping() { return g_mapping; }
