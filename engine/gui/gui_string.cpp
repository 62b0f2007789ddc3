// Bitmap-font strings.
#include <cstdio>
#include <cstring>

#include "gui/gui_text.h"
#include "qImage/qimg_fonts.h"
#include "qVideo/qvid_text.h"

// Measures the text again at every draw and hit test, so AlignedX works from the current width and
// no size is stored. Printf rewrites the buffer, moves x when a centre span is set, and only then
// invalidates.
CGuiString::CGuiString(const char* initial, int32 x, int32 y, int32 font) : CGuiWidget(x, y), bitmapFont(font) {
  if (initial != nullptr) std::snprintf(text, sizeof text, "%s", initial);
}

int32 CGuiString::AlignedX(int32 width) const {
  if (align == QGUI_ALIGN_CENTRE) return x - width / 2;
  if (align == QGUI_ALIGN_RIGHT) return x - width;
  return x;
}

void CGuiString::Draw() {
  EraseBackground();
  if (text[0] == '\0') return;
  int32 w = 0, h = 0;
  qImgGetTextExtent(text, bitmapFont, &w, &h);
  qVidDrawText(text, AlignedX(w), y, bitmapFont);
}

void CGuiString::SetBackground(qImgImage* image, const RECT* rect) {
  CGuiWidget::SetBackground(image, rect);
  Invalidate();
}

bool CGuiString::HitTest(int32 px, int32 py) {
  if (!IsShown()) return false;
  int32 w = 0, h = 0;
  qImgGetTextExtent(text, bitmapFont, &w, &h);
  const int32 left = AlignedX(w);
  return left <= px && px <= left + w && y <= py && py <= y + h;
}

void CGuiString::Printf(const char* format, ...) {
  if (format == nullptr) {
    text[0] = '\0';
  } else {
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
  }
  if (centreOn) {
    int32 w = 0, h = 0;
    qImgGetTextExtent(text, bitmapFont, &w, &h);
    Recentre(w, h);
  }
  Invalidate();
}

void CGuiString::SetCentreSpan(int32 left, int32 right) {
  centreOn = 1;
  centreLeft = left;
  centreRight = right;
}

void CGuiString::Recentre(int32 width, int32 height) {
  // Half of the free space goes to the left: a span of 100 to 300 and a width of 60 give 100 + 140
  // / 2 = 170. The result is a left edge, which AlignedX leaves alone only with left alignment.
  x = centreLeft + (centreRight - width - centreLeft) / 2;
  if (background != nullptr) backgroundRect = RECT{x, y, x + width, y + height};
}
