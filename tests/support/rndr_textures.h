// Small textures built in code for the renderer's tests and benchmarks: 16-bit or palette
// images with optional alpha maps, wrapped in texture-directory entries that can be chained as
// mip levels. The caller prepares each image's addressing (qRndrPrepareTexture) itself.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "qImage/qimage.h"
#include "qImage/qimg_texture.h"

namespace ktest {

struct RndrTexture {
  qImgImage image{};
  qImgTexture entry{};
  std::vector<u16> pixels16;
  std::vector<u8> indexes;
  std::vector<u8> alpha;
  std::vector<u16> palette;  // 256 colours plus any shade levels
};

// A w x h 16-bit texture with texel (x, y) = texel(x, y).
std::unique_ptr<RndrTexture> MakeTexture16(int w, int h, const std::function<u16(int, int)>& texel);
// A w x h palette texture: indexes from index(x, y), the palette as given (padded to 256).
std::unique_ptr<RndrTexture> MakeTexture8(int w, int h, const std::function<u8(int, int)>& index,
                                          const std::vector<u16>& palette);
// Adds an alpha map (keyed flag set).
void AddAlphaMap(RndrTexture* t, const std::function<u8(int, int)>& alpha);
// Links child as the next smaller frame of parent; the child's scale becomes base width / its width.
void ChainMip(RndrTexture* parent, RndrTexture* child, int baseWidth);

}  // namespace ktest
