// Per-frame scrolling of model texture coordinates, wrapped by whole texture repeats so that
// the coordinates stay inside the range the rasterizers address.

#include <cmath>

#include "qImage/qimage.h"
#include "qImage/qimg_texture.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model_int.h"
#include "qModel/vmod_project.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"

namespace {

// Coordinates beyond this are left alone: their floor would not fit an int32.
constexpr float kLargestCoordinate = 1.0e9f;

// Scrolls axis (0 u, 1 v) of count pairs by delta and wraps it at W repeats.
void ScrollAxis(float* uv, int32 count, int32 axis, float delta, int32 log2Size) {
  float lo = INFINITY, hi = -INFINITY;
  for (int32 i = 0; i < count; i++) {
    float& c = uv[2 * i + axis];
    c += delta;
    if (c < lo) lo = c;
    if (c > hi) hi = c;
  }
  if (!(lo >= -kLargestCoordinate && hi <= kLargestCoordinate) || log2Size > 30) return;
  const int32 range = (qVidHardware ? 128 : 2048) >> log2Size;
  const int32 low = static_cast<int32>(std::floor(lo));
  const int32 high = static_cast<int32>(std::ceil(hi));
  int32 shift = 0;
  if (low <= -range) {
    shift = range - high;
  } else if (high >= range) {
    shift = -(low + range);
  }
  if (shift == 0) return;
  const float s = static_cast<float>(shift);
  for (int32 i = 0; i < count; i++) uv[2 * i + axis] += s;
}

}  // namespace

void vModScrollPolygonUVs(const Model3D* model, vModPolygon* polygon) {
  const qImgTexture* texture = polygon->material ? polygon->material->texture : nullptr;
  const qImgImage* image = texture ? texture->image : nullptr;
  if (!image || !polygon->uv) return;
  const int32 count = static_cast<int32>(polygon->word & 0xFF);
  const float frameTime = qFrameClock.frameTime;
  if (model->scrollU != 0.0f) ScrollAxis(polygon->uv, count, 0, model->scrollU * frameTime, image->log2Width);
  if (model->scrollV != 0.0f)
    ScrollAxis(polygon->uv, count, 1, model->scrollV * frameTime, image->log2Height);
}

int32 vModScrollModelTextures(Model3D* model) {
  if (!model) return -1;
  if (model->scrollFrame == qVidFrameCount) return 0;
  model->scrollFrame = qVidFrameCount;
  for (int32 i = 0; i < model->polyCount; i++) {
    vModPolygon* polygon = &model->polys[i];
    if (vModMatlTextured(polygon->material)) vModScrollPolygonUVs(model, polygon);
  }
  return 0;
}
