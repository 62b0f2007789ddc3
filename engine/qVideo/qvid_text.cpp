// Bitmap-font text into the render target, glyph by glyph through the image blit.
#include "qVideo/qvid_text.h"

#include "qImage/qimg_fonts.h"
#include "qRender/qrender.h"

void qVidDrawText(const char* text, int32 x, int32 y, int32 index) {
  const qImgFont* const font = qImgGetFont(index);
  if (font == nullptr || text == nullptr) return;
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
      // The glyph's bottom is its last row; the blit's source rectangle ends past it.
      const RECT source{glyph->left, glyph->top, glyph->right, glyph->bottom + 1};
      qRndrBlitImage(font->image, penX, penY, QIMG_FONT_KEY_COLOUR, &source);
      penX += glyph->right - glyph->left;
    }
  }
}
