// Image records: creation, setters, release and square resampling.
#include <cstdlib>
#include <cstring>

#include "qImage/qimage.h"
#include "qVideo/qvideo.h"

namespace {

// Rows alternate between the two patterns, starting with the first.
constexpr u16 kR = 0xF800;
constexpr u16 kG = 0x03E0;
u16 g_defaultPixels[64] = {
    kR, kR, kG, kG, kR, kR, kG, kG, kG, kG, kR, kR, kG, kG, kR, kR,  //
    kR, kR, kG, kG, kR, kR, kG, kG, kG, kG, kR, kR, kG, kG, kR, kR,  //
    kR, kR, kG, kG, kR, kR, kG, kG, kG, kG, kR, kR, kG, kG, kR, kR,  //
    kR, kR, kG, kG, kR, kR, kG, kG, kG, kG, kR, kR, kG, kG, kR, kR,  //
};

}  // namespace

qImgImage qImgDefaultImage = {
    /*pixelCount=*/64,
    /*width=*/8,
    /*height=*/8,
    /*headerByte=*/0,
    /*flags=*/QIMG_FLAG_16BIT | QIMG_FLAG_DEFAULT,
    /*log2Width=*/0,
    /*log2Height=*/0,
    /*texOptions=*/0,
    /*paletteSize=*/0,
    /*pixels=*/g_defaultPixels,
    /*alphaMap=*/nullptr,
    /*palette=*/nullptr,
    /*scale=*/1.0f,
    /*word=*/0,
    /*vShift=*/0,
    /*uMask=*/0,
    /*vMask=*/0,
    /*surface=*/nullptr,
    /*pitch=*/8,
};

qImgImage* qImgNew() { return static_cast<qImgImage*>(std::calloc(1, sizeof(qImgImage))); }

int qImgSetSize(qImgImage* image, int width, int height) {
  const int16 w = static_cast<int16>(width);
  const int16 h = static_cast<int16>(height);
  image->width = w;
  image->height = h;
  image->pitch = w;
  image->pixelCount = static_cast<int32>(w) * static_cast<int32>(h);
  return 0;
}

int qImgSetFlags(qImgImage* image, int flags) {
  image->flags = static_cast<u8>(flags);
  return 0;
}

int qImgSetHeaderByte(qImgImage* image, int value) {
  image->headerByte = static_cast<u8>(value);
  return 0;
}

int qImgSetBuffers(qImgImage* image, void* pixels, u8* alphaMap) {
  image->pixels = pixels;
  image->alphaMap = alphaMap;
  if (alphaMap != nullptr) {
    image->flags |= QIMG_FLAG_KEYED;
  }
  return 0;
}

int qImgBytesPerPixel(const qImgImage* image) { return (image->flags & QIMG_FLAG_16BIT) ? 2 : 1; }

int32 qImgDataSize(const qImgImage* image) {
  if (image->paletteSize > 0) {
    return image->pixelCount;
  }
  return qImgBytesPerPixel(image) * image->pixelCount;
}

void qImgFreeBuffers(qImgImage* image) {
  if (image == nullptr) {
    return;
  }
  // Once a video surface holds the pixels they are surface memory, handed back only by the
  // surface's release (qImgDestroy does that first).
  if ((image->flags & QIMG_FLAG_OWNS_PIXELS) && image->surface == nullptr) {
    std::free(image->pixels);
    image->pixels = nullptr;
    image->flags &= ~QIMG_FLAG_OWNS_PIXELS;
  }
  if (image->flags & QIMG_FLAG_OWNS_ALPHA) {
    std::free(image->alphaMap);
    image->alphaMap = nullptr;
    image->flags &= ~QIMG_FLAG_OWNS_ALPHA;
  }
  if ((image->flags & QIMG_FLAG_OWNS_PALETTE) && !(image->flags & QIMG_FLAG_SHARED_PALETTE)) {
    std::free(image->palette);
    image->palette = nullptr;
    image->flags &= ~QIMG_FLAG_OWNS_PALETTE;
  }
}

int qImgDestroy(qImgImage* image) {
  if (image == nullptr) {
    return 0;
  }
  if (image->surface != nullptr) {
    // The video layer frees the surface and clears the image's surface and pixel pointers.
    if (qVidOps.draw.releaseImageSurface != nullptr) {
      qVidOps.draw.releaseImageSurface(image);
    }
  }
  qImgFreeBuffers(image);
  std::free(image);
  return 0;
}

qImgImage* qImgRelease(qImgImage* image) {
  if (image != &qImgDefaultImage) {
    qImgDestroy(image);
  }
  return nullptr;
}

int qImgResampleSquare(qImgImage* image, int size) {
  // An image whose pixels live in a video surface cannot trade them for a heap buffer.
  if (image == nullptr || image->surface != nullptr || !(image->flags & QIMG_FLAG_16BIT) ||
      image->paletteSize > 0 || image->pixels == nullptr || image->width < 1 || image->height < 1 ||
      size < 1 || size > QIMG_MAX_SIZE) {
    return -1;
  }
  const size_t count = static_cast<size_t>(size) * static_cast<size_t>(size);
  u16* const pixels = static_cast<u16*>(std::malloc(count * sizeof(u16)));
  u8* const alpha = image->alphaMap != nullptr ? static_cast<u8*>(std::malloc(count)) : nullptr;
  if (pixels == nullptr || (image->alphaMap != nullptr && alpha == nullptr)) {
    std::free(pixels);
    std::free(alpha);
    return -1;
  }
  const u16* const src = static_cast<const u16*>(image->pixels);
  // Source rows are image->pitch pixels apart; the alpha map is always width bytes per row.
  const float rowFactor = static_cast<float>(image->height) / static_cast<float>(size);
  const float colFactor = static_cast<float>(image->width) / static_cast<float>(size);
  for (int i = 0; i < size; ++i) {
    // Clamped: float rounding must never pick the row past the last.
    int sy = static_cast<int>(static_cast<float>(i) * rowFactor);
    sy = sy < image->height ? sy : image->height - 1;
    for (int j = 0; j < size; ++j) {
      int sx = static_cast<int>(static_cast<float>(j) * colFactor);
      sx = sx < image->width ? sx : image->width - 1;
      pixels[static_cast<size_t>(i) * size + j] = src[static_cast<size_t>(sy) * image->pitch + sx];
      if (alpha != nullptr) {
        alpha[static_cast<size_t>(i) * size + j] =
            image->alphaMap[static_cast<size_t>(sy) * image->width + sx];
      }
    }
  }
  if (image->flags & QIMG_FLAG_OWNS_PIXELS) {
    std::free(image->pixels);
  }
  if (image->flags & QIMG_FLAG_OWNS_ALPHA) {
    std::free(image->alphaMap);
  }
  image->pixels = pixels;
  image->flags |= QIMG_FLAG_OWNS_PIXELS;
  if (alpha != nullptr) {
    image->alphaMap = alpha;
    image->flags |= QIMG_FLAG_OWNS_ALPHA;
  }
  qImgSetSize(image, size, size);
  return 0;
}
