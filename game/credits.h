// credits: the credits screen, a menu state (section CREDITSPANEL of "dialog.qrd") pushed by the
// main menu and, after a won campaign, by the play state over the title menu. Pages of text
// lines, stacked one under the other, scroll up through a rectangle in 1 / rate seconds
// (SCROLL_RATE, 0.05 by default) whatever their length; a click on the text starts it again.
// BACK leaves, and the screen closes by itself at the end. After a won campaign it offers QUIT
// instead, and QUIT or the end of the text ends the program.
// Owns: the panel from Enter to Exit; the scroller owns its lines (not listed in the screen: it
// places, shows and updates them itself). Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "game/menu_states.h"
#include "gui/gui_text.h"
#include "qtypes.h"

class CCreditsPanel;

// One line of the text: x from the rectangle's left, y from the top of the stacked pages.
struct CreditLine {
  std::unique_ptr<CGuiText> text;
  int32 x = 0, y = 0;
};

class CCreditsScroller final : public CGuiButton {
 public:
  explicit CCreditsScroller(CCreditsPanel* panel) : panel_(panel) {}
  void Update(float dt) override;  // its picture, then every line
  void OnClick() override;         // the text starts again from the bottom, silently
  // The button's entries, then RECT {{x1 y1} {x2 y2}} from the position, SCROLL_RATE (a real
  // number) and SCROLLING_TEXT {page ...}, a page being {{text x y font} ...}. Entries of another
  // shape are skipped. 1.
  int32 ReadDefinition(qRdrNode* node, CGuiScreen* screen) override;
  // Places every line for the fraction t (0: the text's top at the bottom edge, 1: its bottom at
  // the top edge); a line shows only while it lies wholly inside the rectangle.
  void Scroll(float t);

  std::vector<std::vector<CreditLine>> pages;
  int32 textLeft = 0, textTop = 0, textRight = 0, textBottom = 0;
  int32 totalHeight = 0;

 private:
  CCreditsPanel* panel_;
};

class CCreditsPanel final : public CMenuPanel {
 public:
  CCreditsPanel();
  // Reads CREDITSPANEL: QUIT after a won campaign, else BACK; the scroller.
  void Build();
  // Scrolls, runs the screen, and at the end of the text closes the screen (or quits).
  void Update(float dt) override;

  float scrollRate = 0.05f;
  float scrollPosition = 0.0f;
  CMenuButton back, quit;
  CCreditsScroller scroller;

 private:
  bool closing_ = false;  // the end was reached: the close is asked for once
};

// Pushes the credits screen; what the push returns.
CQGameState* PushCreditsState();
