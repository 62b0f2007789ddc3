// Menu toolkit text widgets: bitmap-font strings, TrueType text rendered once into a keyed
// 16-bit image (with a drop shadow and a vertical gradient) and then blitted, labels that blink
// or flash their colours, a scrolling column of lines and the HUD's four message lines.
//
// CGuiText renders through the text service (platform/gdi) only when its text or look changes;
// an unchanged Printf costs nothing. Texts from data or the message catalogue go in with SetText
// (or Printf("%s", ...)), never as a format.
// Owns: a text widget owns its rendered image and the fonts it made with SetFont (fonts given
// with SetFontHandle stay the caller's); a line column owns its labels.
// Limits: texts of 255 characters (longer ones are cut); four message lines.
// Threads: as the widgets (gui_widget.h); the text service has its own lock.
#pragma once

#include <cstdarg>
#include <memory>
#include <vector>

#include "gui/gui_list.h"
#include "gui/gui_widget.h"

namespace plat {
struct GdiFont;
}
using qGuiFont = plat::GdiFont*;

enum : int32 {
  QGUI_TEXT_SIZE = 256,  // 255 characters and the terminator
  QGUI_ALIGN_LEFT = 0,
  QGUI_ALIGN_CENTRE = 1,  // x is the centre
  QGUI_ALIGN_RIGHT = 2,   // x is the right edge
  QGUI_BK_TRANSPARENT = 1,
  QGUI_BK_OPAQUE = 2,
};

// A GDI colour value 0x00BBGGRR.
constexpr u32 qGuiRGB(u32 r, u32 g, u32 b) { return r | (g << 8) | (b << 16); }

class CGuiString : public CGuiWidget {
 public:
  // The text is taken as it is (not as a format).
  CGuiString(const char* text = nullptr, int32 x = 0, int32 y = 0, int32 bitmapFont = 0);
  CGuiString(const CGuiString& other) = default;

  void Draw() override;  // bitmap-font text
  void SetBackground(qImgImage* image, const RECT* rect) override;  // also Invalidate
  bool HitTest(int32 x, int32 y) override;  // inclusive box of the measured text
  virtual void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));  // 29

  // Sets centreOn with the span the text is centred in.
  void SetCentreSpan(int32 left, int32 right);

  char text[QGUI_TEXT_SIZE] = {};
  int32 bitmapFont = 0;
  int32 centreOn = 0;
  int32 centreLeft = 0, centreRight = 0;
  int32 align = QGUI_ALIGN_LEFT;

 protected:
  // x centred in the span for a text of that size; a background rectangle follows the text.
  void Recentre(int32 width, int32 height);
  // The drawing position by align for a text of that width.
  int32 AlignedX(int32 width) const;
};

class CGuiText : public CGuiString {
 public:
  explicit CGuiText(const char* text = nullptr, int32 x = 0, int32 y = 0);
  // Copies the look (with a new font of the same attributes) and marks the copy for rendering.
  CGuiText(const CGuiText& other);
  ~CGuiText() override;

  void Draw() override;
  void Invalidate() override;  // also needsRender
  bool HitTest(int32 x, int32 y) override;  // exclusive box of the rendered image
  void SetWrapRect(const RECT* rect) override;  // {left, top, width, height}; null: no wrap
  void GetRect(RECT* out) const override;
  void Printf(const char* format, ...) override __attribute__((format(printf, 2, 3)));
  virtual void UpdateBounds();  // 30: background rectangle = the text's screen box
  virtual qGuiFont GetFont();   // 31
  virtual void SetFont(const char* face, int32 height, int32 weight, int32 width, int32 italic, int32 charSet,
                       int32 pitchAndFamily);  // 32
  virtual void SetFontHandle(qGuiFont font);  // 33: borrowed
  virtual void VPrintf(const char* format, va_list args) __attribute__((format(printf, 2, 0)));  // 34
  virtual void SetText(const char* text);  // 35: null clears the text
  virtual void Render();                   // 36

  // Measures the first n characters (n < 1: "W" with no width); false when the text is shorter.
  bool MeasurePrefix(int32 n, RECT* rect);
  // Renders when needed; the text last rendered.
  const char* GetRenderedText();
  // textHeight - leading, rendering first when needed.
  int32 GetTextHeight();
  int32 GetTextWidth();
  void SetColours(u32 top, u32 bottom);

  qImgImage* textImage = nullptr;
  u32 colourTop = qGuiRGB(255, 255, 255), colourBottom = qGuiRGB(255, 255, 255);
  qGuiFont fontHandle = nullptr;
  char lastText[QGUI_TEXT_SIZE] = {};
  int32 textWidth = 0, textHeight = 0;
  int32 shadow = 0;
  int32 bkMode = QGUI_BK_TRANSPARENT;
  u32 bkColour = 0;
  int32 needsRender = 1;
  int32 leading = 0;
  int32 wrap = 0;
  RECT wrapRect = {};  // left, top, width, height
  RECT textRect = {};  // the blit source inside textImage
  int32 shadowDx = 0, shadowDy = 0;

 protected:
  int32 ownsFont_ = 0;  // fontHandle was made by SetFont

 private:
  // Stores formatted or plain text; changes invalidate.
  void Store();
};

class CGuiLabel : public CGuiText {
 public:
  enum : int32 { FLASH_NONE = 0, FLASH_BLINK = 1, FLASH_COLOUR = 2 };

  CGuiLabel();
  CGuiLabel(const CGuiLabel& other) = default;

  void Update(float dt) override;  // blinks and flashes; drawn every frame it is shown

  // Blinks with the period (0 or less keeps the last half period); nothing while blinking.
  void SetBlink(float period);
  // Swaps its colours with colour every half period; nothing while flashing.
  void SetFlash(u32 colour, float period);

  float countdown = 0.0f;
  float halfPeriod = 0.35f;
  u32 flashColourA = 0, flashColourB = 0;
  int32 flashing = 0;
  int32 flashMode = FLASH_NONE;
  int32 phase = 1;

 private:
  void StartTimer(float period);
};

// A column of labels that fills top-down and then scrolls up (the briefing's message log).
class CGuiTextLines : public CGuiText {
 public:
  explicit CGuiTextLines(int32 lineCount = 0);

  void SetPosition(int32 x, int32 y) override;  // line i at y + i x the height of "W"
  void Update(float dt) override;               // updates every line; never drawn itself
  void Printf(const char* format, ...) override __attribute__((format(printf, 2, 3)));
  void SetFont(const char* face, int32 height, int32 weight, int32 width, int32 italic, int32 charSet,
               int32 pitchAndFamily) override;
  void VPrintf(const char* format, va_list args) override __attribute__((format(printf, 2, 0)));
  virtual void NextLine();  // 37

  // Writes the next line, scrolling first when the column is full.
  void AddLine(const char* text);
  // The same count clears every line; otherwise grows or shrinks, clearing the lines from the
  // old count on, and repositions.
  void SetLineCount(int32 count);
  void ClearLines();
  int32 LineCount() const { return static_cast<int32>(lineLabels.size()); }
  CGuiLabel* Line(int32 i) { return i >= 0 && i < LineCount() ? lineLabels[static_cast<size_t>(i)].get() : nullptr; }

  int32 currentLine = 0;  // equal to the count when full: the next line scrolls first
  std::vector<std::unique_ptr<CGuiLabel>> lineLabels;

 private:
  std::unique_ptr<CGuiLabel> NewLine() const;
  void Reposition();
  void ScrollIfFull();
};

// Four centred lines; a new line pushes the older ones down (the HUD's message and chat lines).
class CGuiMessageLines : public CGuiWidgetList {
 public:
  enum : int32 { LINE_COUNT = 4 };

  CGuiMessageLines();
  ~CGuiMessageLines() override;

  // Activates the group; a text equal to the first line only restarts its lifetime.
  void AddLine(const char* text, float seconds);
  void Clear();
  void SetFontAll(const char* face, int32 height, int32 weight, int32 width);
  void SetColours(u32 top, u32 bottom);
  void SetX(int32 x);
  void SetY(int32 y);  // line i at y - 18 i

  CGuiText lines[LINE_COUNT];
};

class CGuiMessageLinesTop : public CGuiMessageLines {
 public:
  CGuiMessageLinesTop();
};

class CGuiMessageLinesBottom : public CGuiMessageLines {
 public:
  CGuiMessageLinesBottom();
};

// The program-wide upper message group (the HUD makes it); null forgets it.
void qGuiSetMessageGroup(CGuiMessageLines* group);
CGuiMessageLines* qGuiGetMessageGroup();
// AddLine on that group; nothing while there is none.
void qGuiShowMessage(const char* text, float seconds);
