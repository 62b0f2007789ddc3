/*
 * Builds textures whose images point into vectors held by the same object. A common shell sets
 * size and entry, the makers fill texels from a callback row by row, and alpha maps and mip links
 * are added afterwards. The vectors must not be resized later, or the image's pointers would
 * dangle.
 */
#include "tests/support/rndr_textures.h"

namespace ktest {

namespace {
// Made on the heap because the entry points at the image beside it, an address that must stay
// fixed when ownership moves.
std::unique_ptr<RndrTexture> Shell(int w, int h) {
  auto t = std::make_unique<RndrTexture>();
  t->image.width = static_cast<int16>(w);
  t->image.height = static_cast<int16>(h);
  t->image.pitch = w;
  t->image.pixelCount = w * h;
  t->image.scale = 1.0f;
  t->entry.image = &t->image;
  t->entry.state = QIMG_TEX_LOADED;
  return t;
}
}  // namespace

std::unique_ptr<RndrTexture> MakeTexture16(int w, int h, const std::function<u16(int, int)>& texel) {
  auto t = Shell(w, h);
  t->pixels16.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) t->pixels16[static_cast<size_t>(y) * w + x] = texel(x, y);
  }
  t->image.flags = QIMG_FLAG_16BIT;
  t->image.pixels = t->pixels16.data();
  return t;
}

std::unique_ptr<RndrTexture> MakeTexture8(int w, int h, const std::function<u8(int, int)>& index,
                                          const std::vector<u16>& palette) {
  auto t = Shell(w, h);
  t->indexes.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) t->indexes[static_cast<size_t>(y) * w + x] = index(x, y);
  }
  t->palette = palette;
  // Only short palettes are padded, with 0; longer ones keep their extra shade levels.
  if (t->palette.size() < 256) t->palette.resize(256, 0);
  t->image.paletteSize = 256;
  t->image.pixels = t->indexes.data();
  t->image.palette = t->palette.data();
  return t;
}

void AddAlphaMap(RndrTexture* t, const std::function<u8(int, int)>& alpha) {
  const int w = t->image.width, h = t->image.height;
  t->alpha.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) t->alpha[static_cast<size_t>(y) * w + x] = alpha(x, y);
  }
  t->image.alphaMap = t->alpha.data();
  t->image.flags |= QIMG_FLAG_KEYED;
}

void ChainMip(RndrTexture* parent, RndrTexture* child, int baseWidth) {
  parent->entry.next = &child->entry;
  child->entry.next = nullptr;
  // Measured from the base level, not the parent: with a base of 64, children of 32 and 16 get 2
  // and 4.
  child->image.scale = static_cast<float>(baseWidth / child->image.width);
}

}  // namespace ktest
