// Screen effects and the software image blit: no effect buffers are made and no tint is ever
// pending yet; the blit draws nothing.
#include "qRender/qrender.h"

void qRndrClearScreenTint() {}

void* qRndrAllocEffectBuffers() { return nullptr; }

void qRndrFreeEffectBuffers() {}

void qRndrBlitImageSoftware(qImgImage* image, int32 x, int32 y, int32 key, const RECT* source) {
  (void)image, (void)x, (void)y, (void)key, (void)source;
}
