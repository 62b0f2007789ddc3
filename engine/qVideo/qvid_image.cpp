// Image surfaces, image blits, grabs and the default image.
#include "qVideo/qvid_internal.h"

// Until images exist in this build there is nothing to give a surface to or grab into.
int32 qVidDDBlitImageToBack(qImgImage*, int32, const RECT*, const RECT*) { return 0; }
plat::VidSurface* qVidDDCreateImageSurface(qImgImage*) { return nullptr; }
void qVidDDReleaseImageSurface(qImgImage*) {}
int32 qVidDDGetImageDC(qImgImage*, qVidImageDC*) { return 0; }
int32 qVidDDReleaseImageDC(qImgImage*, qVidImageDC*) { return 0; }
plat::VidSurface* qVidDDMakeImageSurface(qImgImage*, u32) { return nullptr; }
qImgImage* qVidGrabSurface(int32) { return nullptr; }
qImgImage* qVidGrabRect(int32, const RECT*, qImgImage*) { return nullptr; }
void qVidBlitImageSurface(qImgImage*, int32, int32, const RECT*) {}
qImgImage* qVidDefaultImage() { return nullptr; }

const u16* qVidDefaultImagePixels() {
  static u16 pixels[64];
  static const u16 kPattern[4] = {0xF800, 0x03E0, 0x001F, 0x38E3};
  for (int32 r = 0; r < 8; ++r) {
    for (int32 c = 0; c < 8; ++c) pixels[r * 8 + c] = kPattern[(r + c) % 4];
  }
  return pixels;
}
