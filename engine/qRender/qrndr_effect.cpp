// Screen effects and the software image blit: no effect buffers are made and no tint is ever
// pending yet; the blit draws nothing.
#include "qRender/qrender.h"

void qRndrClearScreenTint() {}

void* qRndrAllocEffectBuffers() { return nullptr; }

void qRndrFreeEffectBuffers() {}

namespace {
struct EffectSurface {
  u16* pixels;
  int32 width;
  int32 height;
  int32 pitch;        // bytes
  int32 pitchPixels;  // pitch / 2
};
EffectSurface g_effectSurface = {};
}  // namespace

void qRndrSetEffectSurface(u16* pixels, int32 width, int32 height, int32 pitch) {
  g_effectSurface = EffectSurface{pixels, width, height, pitch, pitch / 2};
}

u16* qRndrGetEffectSurface(int32* width, int32* height, int32* pitch) {
  if (width) *width = g_effectSurface.width;
  if (height) *height = g_effectSurface.height;
  if (pitch) *pitch = g_effectSurface.pitch;
  return g_effectSurface.pixels;
}

void qRndrBlitImageSoftware(qImgImage* image, int32 x, int32 y, int32 key, const RECT* source) {
  (void)image, (void)x, (void)y, (void)key, (void)source;
}
