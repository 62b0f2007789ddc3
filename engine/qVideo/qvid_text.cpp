// Bitmap-font text into the render target, glyph by glyph.
#include "qVideo/qvid_text.h"

#include "qImage/qimg_fonts.h"
#include "qRender/qrender.h"

namespace {

// Copies the glyph's columns of the font image to (x, y) in the render target, skipping the key
// colour, clipped to the target. Fonts are direct 16-bit images, so this is all a glyph needs of
// an image blit.
void BlitGlyph(const qImgImage* image, const qImgGlyph& glyph, int32 x, int32 y) {
  int32 srcLeft = glyph.left, srcTop = glyph.top;
  int32 w = glyph.right - glyph.left;
  int32 h = glyph.bottom + 1 - glyph.top;
  if (x < 0) {
    srcLeft -= x;
    w += x;
    x = 0;
  }
  if (y < 0) {
    srcTop -= y;
    h += y;
    y = 0;
  }
  if (x + w > qRndrTarget.width) w = qRndrTarget.width - x;
  if (y + h > qRndrTarget.height) h = qRndrTarget.height - y;
  // The glyph record may reach past an image edge: never read outside it.
  if (srcLeft + w > image->width) w = image->width - srcLeft;
  if (srcTop + h > image->height) h = image->height - srcTop;
  if (w <= 0 || h <= 0) return;
  const u16* const src = static_cast<const u16*>(image->pixels);
  u8* const dst = reinterpret_cast<u8*>(qRndrTarget.pixels);
  for (int32 row = 0; row < h; ++row) {
    const u16* s = src + static_cast<size_t>(srcTop + row) * image->pitch + srcLeft;
    u16* d = reinterpret_cast<u16*>(dst + static_cast<size_t>(y + row) * qRndrTarget.pitch) + x;
    for (int32 i = 0; i < w; ++i) {
      if (s[i] != QIMG_FONT_KEY_COLOUR) d[i] = s[i];
    }
  }
}

}  // namespace

void qVidDrawText(const char* text, int32 x, int32 y, int32 index) {
  const qImgFont* const font = qImgGetFont(index);
  if (font == nullptr || text == nullptr || qRndrTarget.pixels == nullptr || qRndrTarget.bytesPerPixel != 2)
    return;
  const int32 lineHeight = font->image->height;
  if (y + lineHeight >= qRndrTarget.height) return;
  int32 penX = x, penY = y;
  for (const char* p = text; *p != '\0'; ++p) {
    const int32 c = static_cast<unsigned char>(*p);
    if (c == ' ') {
      penX += font->spaceAdvance;
    } else if (c == '\n') {
      penY += lineHeight;
      penX = x;
    } else if (c != '\r') {
      const qImgGlyph* const glyph = qImgFontGlyph(font, c);
      BlitGlyph(font->image, *glyph, penX, penY);
      penX += glyph->right - glyph->left;
    }
  }
}
