// TrueType text: formatted once, rendered into a keyed 16-bit image, blitted like a bitmap.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cmath>

#include "gui/gui_internal.h"
#include "gui/gui_text.h"
#include "platform/gdi/gdi.h"
#include "qImage/qimage.h"
#include "qRender/qrender.h"
#include "qVideo/qvideo.h"

namespace {

// Turns text into a picture once and blits that picture until something changes. Printf, VPrintf
// and SetText fill the buffer and, for a non-null value, end in Store, which raises needsRender
// only when the text differs from lastText. The setters for font, colours and wrapping raise it
// too; plain fields such as shadow do not, so whoever writes them has to call Invalidate. Render
// measures, draws and records the size, and Draw, HitTest and the size getters run it first when
// the flag is up.
constexpr u32 kWhite = qGuiRGB(255, 255, 255);

plat::GdiFont* NewFont(const char* face, int32 height, int32 weight, int32 width, int32 italic, int32 charSet,
                       int32 pitchAndFamily) {
  plat::GdiFontDesc d;
  d.face = face != nullptr ? face : "";
  d.height = height;
  d.weight = weight;
  d.width = width;
  d.italic = italic != 0;
  d.charSet = charSet;
  d.pitchAndFamily = pitchAndFamily;
  return plat::GdiCreateFont(d);
}

u32 Channel(u32 colour, int shift) { return (colour >> shift) & 0xFF; }

// (1 - t) top + t bottom per channel, as a GDI colour.
u32 Blend(u32 top, u32 bottom, float t) {
  u32 out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const float v = (1.0f - t) * static_cast<float>(Channel(top, shift)) + t * static_cast<float>(Channel(bottom, shift));
    // Fractions are cut: 255 over 0 at t = 0.25 gives 191.25, stored as 191.
    out |= static_cast<u32>(std::clamp(static_cast<int>(v), 0, 255)) << shift;
  }
  return out;
}

}  // namespace

CGuiText::CGuiText(const char* initial, int32 x, int32 y) : CGuiString(initial, x, y, 0) {
  fontHandle = plat::GdiStockOemFont();
  std::memcpy(lastText, text, sizeof lastText);
}

// The copy's textImage stays null, because each text releases its own image in its destructor;
// needsRender starts at 1 so that the copy builds one. A borrowed font is shared, but an owned one
// is made again, or both destructors would delete the same handle.
CGuiText::CGuiText(const CGuiText& other)
    : CGuiString(other),
      colourTop(other.colourTop),
      colourBottom(other.colourBottom),
      fontHandle(other.fontHandle),
      textWidth(other.textWidth),
      textHeight(other.textHeight),
      shadow(other.shadow),
      bkMode(other.bkMode),
      bkColour(other.bkColour),
      needsRender(1),
      leading(other.leading),
      wrap(other.wrap),
      wrapRect(other.wrapRect),
      textRect(other.textRect),
      shadowDx(other.shadowDx),
      shadowDy(other.shadowDy) {
  std::memcpy(lastText, other.lastText, sizeof lastText);
  if (other.ownsFont_) {
    const plat::GdiFontDesc d = plat::GdiFontDescOf(other.fontHandle);
    fontHandle = NewFont(d.face.c_str(), d.height, d.weight, d.width, d.italic, d.charSet, d.pitchAndFamily);
    ownsFont_ = fontHandle != nullptr;
  }
}

CGuiText::~CGuiText() {
  qImgRelease(textImage);
  if (ownsFont_) plat::GdiDeleteFont(fontHandle);
}

void CGuiText::Invalidate() {
  CGuiWidget::Invalidate();
  needsRender = 1;
}

void CGuiText::Draw() {
  if (needsRender) Render();
  if (textImage == nullptr) return;
  if (text[0] == '\0') {
    EraseBackground();
    return;
  }
  if (align == QGUI_ALIGN_LEFT) {
    EraseBackground();
    qRndrBlitImage(textImage, x, y, 0, &textRect);
    return;
  }
  // Off the left alignment, the background and the text are placed separately, each by its own
  // width: when centred, a background 200 wide starts at x - 100 and a text 80 wide at x - 40.
  int32 e = backgroundRect.right - backgroundRect.left, w = textWidth;
  if (align == QGUI_ALIGN_CENTRE) {
    e /= 2;
    w /= 2;
  }
  if (background != nullptr) qRndrBlitImage(background, x - e, y, 0, &backgroundRect);
  qRndrBlitImage(textImage, x - w, y, 0, &textRect);
}

bool CGuiText::HitTest(int32 px, int32 py) {
  if (!IsShown()) return false;
  if (needsRender) Render();
  RECT r;
  GetRect(&r);
  return r.left <= px && px < r.right && r.top <= py && py < r.bottom;
}

void CGuiText::SetWrapRect(const RECT* rect) {
  wrap = rect != nullptr;
  if (rect != nullptr) wrapRect = *rect;
  needsRender = 1;
}

void CGuiText::GetRect(RECT* out) const {
  if (out == nullptr) return;
  // The box the image is drawn in: centred and right-aligned text sits left of x.
  const int32 left = AlignedX(textWidth);
  *out = RECT{left, y, left + textWidth, y + textHeight - leading};
}

void CGuiText::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  VPrintf(format, args);
  va_end(args);
}

void CGuiText::VPrintf(const char* format, va_list args) {
  if (format == nullptr) {
    SetText(nullptr);
    return;
  }
  std::vsnprintf(text, sizeof text, format, args);
  Store();
}

void CGuiText::SetText(const char* value) {
  if (value == nullptr) {
    // lastText goes too, so that writing the old text again renders it again.
    std::memset(text, 0, sizeof text);
    std::memset(lastText, 0, sizeof lastText);
    needsRender = 1;
    return;
  }
  std::snprintf(text, sizeof text, "%s", value);
  Store();
}

void CGuiText::Store() {
  if (std::strncmp(text, lastText, sizeof text) == 0) return;
  if (centreOn) {
    // textWidth still belongs to the text rendered before, so the new extent is measured here.
    const plat::GdiSize size = plat::GdiGetTextExtent(fontHandle, text, -1);
    Recentre(size.cx, size.cy);
  }
  Invalidate();
  needsRender = 1;
  std::memcpy(lastText, text, sizeof lastText);
}

void CGuiText::UpdateBounds() {
  if (wrap) {
    const RECT r = {x, y, x + wrapRect.right, y + wrapRect.bottom};
    SetBackgroundRect(&r);
    return;
  }
  const plat::GdiSize size = plat::GdiGetTextExtent(fontHandle, text, -1);
  // The top of the old rectangle stays, and align decides which side the new width is measured
  // from. Right-aligned, a right edge of 300 and an extent of 80 move left to 220; the shadow is
  // added afterwards.
  RECT r = backgroundRect;
  if (align == QGUI_ALIGN_CENTRE) {
    r.left = (r.left + r.right) / 2 - textWidth / 2;
  } else if (align == QGUI_ALIGN_RIGHT) {
    r.left = r.right - size.cx;
  }
  r.right = r.left + size.cx;
  r.bottom = r.top + size.cy;
  if (shadow) {
    r.right += std::abs(shadowDx);
    r.bottom += std::abs(shadowDy);
  }
  SetBackgroundRect(&r);
}

qGuiFont CGuiText::GetFont() { return fontHandle; }

void CGuiText::SetFont(const char* face, int32 height, int32 weight, int32 width, int32 italic, int32 charSet,
                       int32 pitchAndFamily) {
  plat::GdiFont* const font = NewFont(face, height, weight, width, italic, charSet, pitchAndFamily);
  if (font == nullptr) return;  // no face at all: the old font stays
  // Only a font made by SetFont is deleted; the stock font of the constructor and handles from
  // SetFontHandle are borrowed.
  if (ownsFont_) plat::GdiDeleteFont(fontHandle);
  fontHandle = font;
  ownsFont_ = 1;
  needsRender = 1;
}

void CGuiText::SetFontHandle(qGuiFont font) {
  // Passing the handle already in use keeps the font alive but gives up its ownership: the
  // destructor no longer deletes it.
  if (ownsFont_ && font != fontHandle) plat::GdiDeleteFont(fontHandle);
  fontHandle = font;
  ownsFont_ = 0;
  needsRender = 1;
}

void CGuiText::SetColours(u32 top, u32 bottom) {
  colourTop = top;
  colourBottom = bottom;
  needsRender = 1;
}

bool CGuiText::MeasurePrefix(int32 n, RECT* rect) {
  if (rect == nullptr) return false;
  plat::GdiRect r = {rect->left, rect->top, rect->left, rect->top};
  // An empty prefix has no height of its own, so "W" lends one, while the right edge is put back
  // on the left.
  if (n < 1) {
    plat::GdiDrawText(fontHandle, "W", 1, &r, plat::kGdiDtCalcRect, nullptr, nullptr);
    *rect = RECT{r.left, r.top, r.left, r.bottom};
    return true;
  }
  if (static_cast<int32>(std::strlen(text)) < n) return false;
  plat::GdiDrawText(fontHandle, text, n, &r, plat::kGdiDtCalcRect, nullptr, nullptr);
  *rect = RECT{r.left, r.top, r.right, r.bottom};
  return true;
}

const char* CGuiText::GetRenderedText() {
  if (needsRender) Render();
  return lastText;
}

int32 CGuiText::GetTextHeight() {
  if (needsRender) Render();
  return textHeight - leading;
}

int32 CGuiText::GetTextWidth() {
  if (needsRender) Render();
  return textWidth;
}

void CGuiText::Render() {
  // Nothing to draw counts as rendered with size 0. The old textImage is kept for reuse, so Draw
  // has to test the text as well as the image.
  if (text[0] == '\0' || fontHandle == nullptr) {
    textRect = RECT{};
    textWidth = textHeight = 0;
    needsRender = 0;
    return;
  }
  uint32_t format = 0;
  plat::GdiRect rect = {0, 0, 0, 0};
  // A wrapped text takes its box from wrapRect, whatever height the lines need; an unwrapped one
  // is measured first.
  if (wrap) {
    rect = plat::GdiRect{0, 0, wrapRect.right, wrapRect.bottom};
    format = plat::kGdiDtWordBreak;
  } else {
    plat::GdiDrawText(fontHandle, text, -1, &rect, plat::kGdiDtCalcRect, nullptr, nullptr);
  }
  // Makes room for both copies: 80 x 20 with offsets 2 and -1 becomes 82 x 21.
  if (shadow) {
    rect.right += std::abs(shadowDx);
    rect.bottom += std::abs(shadowDy);
  }
  const int32 w = std::clamp(rect.right - rect.left, 0, static_cast<int32>(QIMG_MAX_SIZE));
  const int32 h = std::clamp(rect.bottom - rect.top, 0, static_cast<int32>(QIMG_MAX_SIZE));
  textRect = RECT{rect.left, rect.top, rect.left + w, rect.top + h};
  textWidth = w;
  textHeight = h;
  // Cleared before the image is made, so a failed allocation is not tried again every frame; the
  // next change of text or look tries once more.
  needsRender = 0;
  if (w == 0 || h == 0) return;

  // An image large enough both ways is reused for a smaller text, and textRect limits the blit to
  // the part in use.
  if (textImage == nullptr || textImage->width < w || textImage->height < h) {
    qImgRelease(textImage);
    textImage = qGuiNewImage16(w, h, QIMG_FLAG_KEYED);
    if (textImage == nullptr) return;
  }
  // 0 is the colour key: everything but the glyphs is transparent.
  u16* const pixels = static_cast<u16*>(textImage->pixels);
  std::fill(pixels, pixels + textImage->pixelCount, static_cast<u16>(0));
  // Rows lie textImage->width pixels apart, which can be more than w in a reused image; the last
  // value is that distance in bytes.
  const plat::GdiImage target = {pixels, textImage->width, textImage->height, textImage->width * 2};

  plat::GdiRect textArea = rect;
  // A positive offset moves the shadow and a negative one moves the text the other way, so neither
  // copy starts outside the image. With shadowDx = -2 the shadow starts at column 0 and the text
  // at column 2.
  if (shadow) {
    plat::GdiRect shadowArea = rect;
    if (shadowDx > 0) {
      shadowArea.left += shadowDx;
      shadowArea.right += shadowDx;
    } else {
      textArea.left -= shadowDx;
      textArea.right -= shadowDx;
    }
    if (shadowDy > 0) {
      shadowArea.top += shadowDy;
      shadowArea.bottom += shadowDy;
    } else {
      textArea.top -= shadowDy;
      textArea.bottom -= shadowDy;
    }
    const plat::GdiPaint shade = {qVidPackRGB(20, 20, 20), bkMode, qVidPackRGB(32, 0, 0)};
    // The shadow goes first, so that the glyphs cover it where they overlap.
    plat::GdiDrawText(fontHandle, text, -1, &shadowArea, format, &target, &shade);
  }
  // With two colours the glyphs are drawn white as a marker, and the gradient pass below replaces
  // exactly that pixel value.
  const u32 ink = colourTop == colourBottom ? colourTop : kWhite;
  const plat::GdiPaint paint = {qVidPackColorRef(ink), bkMode, qVidPackColorRef(bkColour)};
  plat::GdiDrawText(fontHandle, text, -1, &textArea, format, &target, &paint);

  const plat::GdiTextMetrics tm = plat::GdiGetTextMetrics(fontHandle);
  leading = tm.tmExternalLeading;
  if (colourTop != colourBottom) {
    // A vertical gradient over each line: white glyph pixels take the row's blend.
    const u16 white = qVidPackRGB(255, 255, 255);
    const int32 period = tm.tmHeight + tm.tmExternalLeading;
    const float span = static_cast<float>(tm.tmAscent - tm.tmInternalLeading);
    for (int32 r = 0; r < h; ++r) {
      const int32 row = shadow ? r + shadowDy : r;
      float t = 0.0f;
      // t is 0 at the internal leading and 1 at the ascent. Without a shadow, a height of 20, an
      // ascent of 16, an internal leading of 4 and no external leading give a span of 12: row 10
      // has t = 0.5, and so has row 30, in the second line. Rows above or below that range take
      // the plain top or bottom colour.
      if (period > 0 && span > 0.0f) t = static_cast<float>(row % period - tm.tmInternalLeading) / span;
      const u32 colour = t < 0.001f ? colourTop : t > 0.999f ? colourBottom : Blend(colourTop, colourBottom, t);
      const u16 pixel = qVidPackColorRef(colour);
      u16* const line = pixels + static_cast<size_t>(r) * textImage->width;
      for (int32 c = 0; c < w; ++c) {
        if (line[c] == white) line[c] = pixel;
      }
    }
  }
}
