// Images on the display: image surfaces and their blits into the back buffer, drawing contexts,
// screen grabs into images and the default image of the 3D device.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "qError/qerror.h"
#include "qImage/qimage.h"
#include "qVideo/qvid_internal.h"

namespace {

// Images holding a surface of the current display object.
std::vector<qImgImage*> g_surfaceImages;

void forget(qImgImage* image) { std::erase(g_surfaceImages, image); }

plat::VidSurface* surfaceOf(const qImgImage* image) { return static_cast<plat::VidSurface*>(image->surface); }

// AGP rule, else system memory: where image surfaces for blits and text go.
u32 imagePlacement() {
  if (qVidState.device && qVidState.device->agp) return plat::kVidVideoMemory | plat::kVidNonLocalMemory;
  return plat::kVidSystemMemory;
}

u16* rowAt(u16* pixels, int32 pitchBytes, int32 y) {
  return reinterpret_cast<u16*>(reinterpret_cast<u8*>(pixels) + static_cast<ptrdiff_t>(y) * pitchBytes);
}

// Destination (x, y, x + source width, y + source height) clipped to the back buffer; the source
// shrinks by what is cut. False when nothing is left to draw.
bool clipToBack(int32 x, int32 y, RECT* source, RECT* dest) {
  const int32 w = qVidGetBackWidth(), h = qVidGetBackHeight();
  *dest = RECT{x, y, x + source->right - source->left, y + source->bottom - source->top};
  if (dest->left > w - 1 || dest->top > h - 1 || dest->right < 0 || dest->bottom < 0) return false;
  source->left -= qVidClipEdge(&dest->left, 0, w - 1);
  source->top -= qVidClipEdge(&dest->top, 0, h - 1);
  source->right -= qVidClipEdge(&dest->right, 0, w);
  source->bottom -= qVidClipEdge(&dest->bottom, 0, h);
  return dest->right > dest->left && dest->bottom > dest->top;
}

// The keyed blit of an image surface into the back buffer, unlocking a locked back buffer around
// it. Failures are reported; the result is the report's value.
int32 blitToBack(qImgImage* image, bool keyed, const RECT* sourceRect, int32 x, int32 y) {
  qVidSurface* back = &qVidState.surfaces[QVID_BACK];
  plat::VidSurface* from = surfaceOf(image);
  if (!qVidState.dd || !back->surface || !from) return 0;
  RECT source = sourceRect ? *sourceRect : RECT{0, 0, image->width, image->height};
  RECT dest;
  if (!clipToBack(x, y, &source, &dest)) return 0;
  const bool relock = back->locked != 0;
  if (relock) qVidState.displayOps.unlockSurface(back);
  const plat::VidRect s{source.left, source.top, source.right, source.bottom};
  const plat::VidRect d{dest.left, dest.top, dest.right, dest.bottom};
  const int32 r = qVidState.dd->blit(back->surface, &d, from, &s, keyed);
  if (relock) qVidState.displayOps.lockSurface(back);
  return r == plat::kVidOk ? 0 : QVID_DD_REPORT(r);
}

qImgImage* newImage16(int32 width, int32 height) {
  qImgImage* image = qImgNew();
  if (!image) return nullptr;
  qImgSetSize(image, width, height);
  image->pixels = std::malloc(static_cast<size_t>(width) * height * sizeof(u16));
  if (!image->pixels) {
    std::free(image);
    return nullptr;
  }
  // The copy is a 16-bit image that owns its buffer, so releasing the image frees it.
  qImgSetFlags(image, QIMG_FLAG_16BIT | QIMG_FLAG_OWNS_PIXELS);
  return image;
}

// The surface record to grab from with its pixels reachable; locks the front (fullScreen) first.
const qVidSurface* grabSource(int32 which, bool* lockedFront) {
  *lockedFront = false;
  if (which < 0 || which > 2) return nullptr;
  const qVidSurface* s = &qVidState.surfaces[which];
  if (which == QVID_FRONT && !qVidState.fullScreen) {
    // A window's front cannot be locked; what it shows is the frame last presented, which the
    // primary holds (a movie's last picture is grabbed this way).
    static qVidSurface shown;
    if (!qVidState.dd || !qVidState.primary) return nullptr;
    const plat::VidSurfaceDesc d = qVidState.dd->describe(qVidState.primary);
    shown = qVidSurface{d.width, d.height, d.pitch, d.pixels, 0, 0, qVidState.primary};
    s = &shown;
  } else if (which == QVID_FRONT) {
    if (qVidLockFront() != 0) return nullptr;
    *lockedFront = true;
  }
  if (!s->pixels || s->width <= 0 || s->height <= 0) {
    if (*lockedFront) qVidUnlockFront();
    *lockedFront = false;
    return nullptr;
  }
  return s;
}

}  // namespace

plat::VidSurface* qVidDDMakeImageSurface(qImgImage* image, u32 placement) {
  if (!qVidState.dd || !image || !image->pixels || image->width <= 0 || image->height <= 0 ||
      image->alphaMap) {
    return nullptr;
  }
  if (!(image->flags & QIMG_FLAG_16BIT) || image->paletteSize != 0) return nullptr;  // 16-bit images only
  plat::VidSurface* surface = qVidState.dd->createSurface(image->width, image->height, placement);
  if (!surface) {
    QVID_DD_REPORT(plat::kVidErrOutOfMemory);
    return nullptr;
  }
  plat::VidSurfaceDesc desc;
  const int32 r = qVidWithRestore(surface, [&] { return qVidState.dd->lock(surface, &desc); });
  if (r != plat::kVidOk) {
    QVID_DD_REPORT(r);
    qVidState.dd->releaseSurface(surface);
    return nullptr;
  }
  const int32 srcPitch = (image->pitch > 0 ? image->pitch : image->width) * 2;
  for (int32 y = 0; y < image->height; ++y) {
    std::memcpy(rowAt(desc.pixels, desc.pitch, y), rowAt(static_cast<u16*>(image->pixels), srcPitch, y),
                static_cast<size_t>(image->width) * 2);
  }
  qVidState.dd->unlock(surface);
  // The surface holds the pixels from now on; the image keeps its ownership bits, since the
  // surface is released with the image.
  if (image->flags & QIMG_FLAG_OWNS_PIXELS) std::free(image->pixels);
  image->pixels = desc.pixels;
  image->pitch = desc.pitch / 2;
  image->surface = surface;
  g_surfaceImages.push_back(image);
  return surface;
}

int32 qVidDDBlitImageToBack(qImgImage* image, int32 keyed, const RECT* source, const RECT* dest) {
  if (!image) return 0;
  if (!image->surface && !qVidDDMakeImageSurface(image, imagePlacement())) return 0;
  return blitToBack(image, keyed != 0, source, dest ? dest->left : 0, dest ? dest->top : 0);
}

void qVidBlitImageSurface(qImgImage* image, int32 x, int32 y, const RECT* source) {
  if (!image || !image->surface) return;
  blitToBack(image, (image->flags & QIMG_FLAG_KEYED) != 0, source, x, y);
}

plat::VidSurface* qVidDDCreateImageSurface(qImgImage* image) {
  const bool agp = qVidState.device && qVidState.device->agp;
  if (!qVidState.pixelDoubled && !agp) return nullptr;
  return qVidDDMakeImageSurface(image, plat::kVidVideoMemory | (agp ? plat::kVidNonLocalMemory : 0u));
}

void qVidDDReleaseImageSurface(qImgImage* image) {
  if (!image) return;
  if (qVidState.open && qVidState.dd) qVidState.dd->releaseSurface(surfaceOf(image));
  forget(image);
  image->surface = nullptr;
  image->pixels = nullptr;
}

void qVidDDDetachImages() {
  // Closing video frees the display's memory; images that outlive it must not point into it.
  for (qImgImage* image : g_surfaceImages) {
    const size_t rowBytes = static_cast<size_t>(image->width) * 2;
    u16* copy = static_cast<u16*>(std::malloc(rowBytes * image->height));
    if (copy) {
      for (int32 y = 0; y < image->height; ++y) {
        std::memcpy(copy + static_cast<size_t>(y) * image->width,
                    rowAt(static_cast<u16*>(image->pixels), image->pitch * 2, y), rowBytes);
      }
      image->flags |= QIMG_FLAG_OWNS_PIXELS;
    }
    image->pixels = copy;
    image->pitch = image->width;
    image->surface = nullptr;
  }
  g_surfaceImages.clear();
}

int32 qVidDDGetImageDC(qImgImage* image, qVidImageDC* dc) {
  if (!image || !dc) return 0;
  if (!image->surface && !qVidDDMakeImageSurface(image, imagePlacement())) return 0;
  plat::VidSurfaceDesc desc;
  const int32 r =
      qVidWithRestore(surfaceOf(image), [&] { return qVidState.dd->lock(surfaceOf(image), &desc); });
  if (r != plat::kVidOk) {
    QVID_DD_REPORT(plat::kVidErrCantCreateDC);
    return 0;
  }
  *dc = qVidImageDC{desc.pixels, desc.width, desc.height, desc.pitch};
  return 1;
}

int32 qVidDDReleaseImageDC(qImgImage* image, qVidImageDC*) {
  if (!image || !image->surface || !qVidState.dd) return 0;
  const int32 r = qVidState.dd->unlock(surfaceOf(image));
  if (r != plat::kVidOk) {
    QVID_DD_REPORT(r);
    return 0;
  }
  return 1;
}

qImgImage* qVidGrabSurface(int32 which) {
  bool lockedFront = false;
  const qVidSurface* s = grabSource(which, &lockedFront);
  if (!s) return nullptr;
  qImgImage* image = newImage16(s->width, s->height);
  if (image) {
    u16* out = static_cast<u16*>(image->pixels);
    for (int32 y = 0; y < s->height; ++y) {
      std::memcpy(out + static_cast<size_t>(y) * s->width, rowAt(s->pixels, s->pitch, y),
                  static_cast<size_t>(s->width) * 2);
    }
  }
  if (lockedFront) qVidUnlockFront();
  return image;
}

qImgImage* qVidGrabRect(int32 which, const RECT* rect, qImgImage* image) {
  if (!rect) return nullptr;
  bool lockedFront = false;
  const qVidSurface* s = grabSource(which, &lockedFront);
  if (!s) return nullptr;
  auto clamp = [](int32 v, int32 hi) { return v < 0 ? 0 : v > hi ? hi : v; };
  const int32 left = clamp(rect->left, s->width), right = clamp(rect->right, s->width);
  const int32 top = clamp(rect->top, s->height), bottom = clamp(rect->bottom, s->height);
  qImgImage* result = nullptr;
  if (right > left && bottom > top) {
    const int32 w = right - left, h = bottom - top;
    if (image) {
      // Written at the clipped offset, rows the rectangle's full width apart: the image must hold it.
      const int64_t fullWidth = static_cast<int64_t>(rect->right) - rect->left;
      const int64_t col = left - rect->left, row = top - rect->top;
      const int64_t last = (row + h - 1) * fullWidth + col + w;
      if ((image->flags & QIMG_FLAG_16BIT) && image->pixels && last <= image->pixelCount) {
        u16* out = static_cast<u16*>(image->pixels);
        for (int32 y = 0; y < h; ++y) {
          std::memcpy(out + (row + y) * fullWidth + col, rowAt(s->pixels, s->pitch, top + y) + left,
                      static_cast<size_t>(w) * 2);
        }
        result = image;
      } else {
        qERR(QERR_ERROR, "Grab of %d x %d pixels does not fit the image", w, h);
      }
    } else if ((result = newImage16(w, h)) != nullptr) {
      u16* out = static_cast<u16*>(result->pixels);
      for (int32 y = 0; y < h; ++y) {
        std::memcpy(out + static_cast<size_t>(y) * w, rowAt(s->pixels, s->pitch, top + y) + left,
                    static_cast<size_t>(w) * 2);
      }
    }
  }
  if (lockedFront) qVidUnlockFront();
  return result;
}

const u16* qVidDefaultImagePixels() {
  static u16 pixels[64];
  static const u16 kPattern[4] = {0xF800, 0x03E0, 0x001F, 0x38E3};
  for (int32 r = 0; r < 8; ++r) {
    for (int32 c = 0; c < 8; ++c) pixels[r * 8 + c] = kPattern[(r + c) % 4];
  }
  return pixels;
}

qImgImage* qVidDefaultImage() {
  static qImgImage image = [] {
    qImgImage i = {};
    i.width = i.height = i.pitch = 8;
    i.pixelCount = 64;
    i.flags = QIMG_FLAG_16BIT;
    i.pixels = const_cast<u16*>(qVidDefaultImagePixels());
    i.scale = 1.0f;
    return i;
  }();
  return &image;
}
