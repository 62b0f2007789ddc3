// A scrolling column of labels, and the HUD's four message lines.
#include <cstdio>
#include <cstring>

#include "gui/gui_text.h"
#include "platform/gdi/gdi.h"

// ---- CGuiTextLines ----------------------------------------------------------------------------

CGuiTextLines::CGuiTextLines(int32 lineCount) : CGuiText("W", 0, 0) {
  SetLineCount(lineCount);
  Show(true);
}

// A font the column owns is described and set anew on the line through SetFont; only a font it
// does not own is passed on by handle. The line starts hidden and appears when AddLine fills it.
std::unique_ptr<CGuiLabel> CGuiTextLines::NewLine() const {
  auto line = std::make_unique<CGuiLabel>();
  // Lines take the column's look.
  if (ownsFont_) {
    const plat::GdiFontDesc d = plat::GdiFontDescOf(fontHandle);
    line->SetFont(d.face.c_str(), d.height, d.weight, d.width, d.italic, d.charSet, d.pitchAndFamily);
  } else {
    line->SetFontHandle(fontHandle);
  }
  line->SetColours(colourTop, colourBottom);
  line->shadow = shadow;
  line->shadowDx = shadowDx;
  line->shadowDy = shadowDy;
  line->align = align;
  line->flags |= QGUI_HIDDEN;
  return line;
}

// Row i sits i text heights below the column: at y 100 with a height of 16, the rows start at 100,
// 116 and 132.
void CGuiTextLines::Reposition() {
  const int32 h = GetTextHeight();
  for (int32 i = 0; i < LineCount(); ++i) Line(i)->SetPosition(GetX(), GetY() + i * h);
}

void CGuiTextLines::SetPosition(int32 nx, int32 ny) {
  CGuiWidget::SetPosition(nx, ny);
  Reposition();
}

void CGuiTextLines::Update(float dt) {
  // While the column is hidden its lines get no Update, so their flash timers and lifetimes stand
  // still too.
  if (!IsShown()) return;
  for (auto& line : lineLabels) line->Update(dt);
}

void CGuiTextLines::SetFont(const char* face, int32 height, int32 weight, int32 width, int32 italic,
                            int32 charSet, int32 pitchAndFamily) {
  for (auto& line : lineLabels) line->SetFont(face, height, weight, width, italic, charSet, pitchAndFamily);
  CGuiText::SetFont(face, height, weight, width, italic, charSet, pitchAndFamily);
  // Comes last because the row spacing is measured with the column's own font, which has just
  // changed.
  Reposition();
}

void CGuiTextLines::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  VPrintf(format, args);
  va_end(args);
}

void CGuiTextLines::VPrintf(const char* format, va_list args) {
  char line[QGUI_TEXT_SIZE] = {};
  // A text too long for the buffer is cut to fit, and a null format adds an empty line.
  if (format != nullptr) std::vsnprintf(line, sizeof line, format, args);
  AddLine(line);
}

void CGuiTextLines::ScrollIfFull() {
  const int32 count = LineCount();
  // currentLine runs from 0 to count, and count means full. With A, B, C and currentLine 3, the
  // copies give B, C, C and currentLine 2, and AddLine then overwrites the last row with its new
  // text. Only text and visibility move up; colours stay with the row.
  if (count == 0 || currentLine < count) return;
  for (int32 i = 0; i + 1 < count; ++i) {
    CGuiLabel* const below = Line(i + 1);
    Line(i)->SetText(below->GetRenderedText());
    Line(i)->Show(below->IsShown());
  }
  currentLine = count - 1;
}

void CGuiTextLines::AddLine(const char* value) {
  if (LineCount() == 0) return;
  // Scrolling waits for the next line, so a full column never shows its last line twice.
  ScrollIfFull();
  CGuiLabel* const line = Line(currentLine);
  line->SetText(value != nullptr ? value : "");
  line->Show(true);
  NextLine();
}

void CGuiTextLines::NextLine() {
  if (currentLine < LineCount()) ++currentLine;
  Invalidate();
}

// Asking for the present count clears the column, while another count keeps the lines that remain.
void CGuiTextLines::SetLineCount(int32 count) {
  if (count < 0) count = 0;
  if (count == LineCount()) {
    ClearLines();
    return;
  }
  const int32 old = LineCount();
  lineLabels.resize(static_cast<size_t>(count));
  // resize leaves null pointers in the new slots, which must be filled before Reposition walks
  // them.
  for (int32 i = old; i < count; ++i) lineLabels[static_cast<size_t>(i)] = NewLine();
  // Cut from 5 lines to 3 with currentLine at 5, the column counts as full, so the next AddLine
  // scrolls.
  if (currentLine > count) currentLine = count;
  Reposition();
}

void CGuiTextLines::ClearLines() {
  for (auto& line : lineLabels) {
    line->SetText("");
    line->Show(false);
  }
  currentLine = 0;
}

// ---- CGuiMessageLines -------------------------------------------------------------------------

namespace {
CGuiMessageLines* g_messageGroup = nullptr;
}

void qGuiSetMessageGroup(CGuiMessageLines* group) { g_messageGroup = group; }
CGuiMessageLines* qGuiGetMessageGroup() { return g_messageGroup; }

void qGuiShowMessage(const char* text, float seconds) {
  if (g_messageGroup != nullptr) g_messageGroup->AddLine(text, seconds);
}

CGuiMessageLines::CGuiMessageLines() {
  for (CGuiText& line : lines) Add(&line);
}

CGuiMessageLines::~CGuiMessageLines() {
  // Otherwise qGuiShowMessage would go on using a group that no longer exists.
  if (g_messageGroup == this) g_messageGroup = nullptr;
}

void CGuiMessageLines::AddLine(const char* value, float seconds) {
  if (value == nullptr) value = "";
  SetActive(1);
  CGuiText& first = lines[0];
  // Repeating the newest message while it is shown moves nothing; it only gets its lifetime set
  // again.
  if (first.IsShown() && std::strcmp(first.GetRenderedText(), value) != 0) {
    // Runs from the oldest row down so that each message is copied before its row is overwritten.
    // With A in row 0 and B in row 1, adding C puts B in row 2, A in row 1 and C in row 0. Each
    // takes its lifetime along instead of starting over.
    for (int32 i = LINE_COUNT - 1; i >= 1; --i) {
      CGuiText& older = lines[i - 1];
      if (!older.IsShown()) continue;
      older.Show(false);
      lines[i].SetLifetime(older.lifetime);
      lines[i].SetText(older.GetRenderedText());
      lines[i].SetColours(older.colourTop, older.colourBottom);
      lines[i].Show(true);
    }
  }
  first.SetLifetime(seconds);
  first.SetText(value);
  first.Show(true);
}

void CGuiMessageLines::Clear() {
  for (CGuiText& line : lines) {
    line.SetText("");
    line.Show(false);
  }
}

void CGuiMessageLines::SetFontAll(const char* face, int32 height, int32 weight, int32 width) {
  for (int32 i = LINE_COUNT - 1; i >= 0; --i) lines[i].SetFont(face, height, weight, width, 0, 0, 2);
}

void CGuiMessageLines::SetColours(u32 top, u32 bottom) {
  for (CGuiText& line : lines) line.SetColours(top, bottom);
}

void CGuiMessageLines::SetX(int32 x) {
  for (CGuiText& line : lines) line.SetX(x);
}

void CGuiMessageLines::SetY(int32 y) {
  // Older messages stack upward in steps of 18: y 345 gives 345, 327, 309 and 291.
  for (int32 i = 0; i < LINE_COUNT; ++i) lines[i].SetY(y - 18 * i);
}

namespace {

void SetUpGroup(CGuiMessageLines* group, const int32 ys[CGuiMessageLines::LINE_COUNT], u32 top, u32 bottom,
                int32 height, int32 weight, int32 width) {
  for (int32 i = 0; i < CGuiMessageLines::LINE_COUNT; ++i) {
    CGuiText& line = group->lines[i];
    line.SetPosition(320, ys[i]);
    line.SetFont("Arial", height, weight, width, 0, 0, 2);
    line.shadow = 1;
    line.shadowDx = line.shadowDy = -1;
    line.align = QGUI_ALIGN_CENTRE;
    line.SetColours(top, bottom);
    line.Show(false);
  }
}

}  // namespace

CGuiMessageLinesTop::CGuiMessageLinesTop() {
  // Row 0 holds the newest message, so here older ones move down the screen, while in the bottom
  // group they move up.
  const int32 ys[LINE_COUNT] = {30, 48, 66, 84};
  SetUpGroup(this, ys, qGuiRGB(255, 255, 255), qGuiRGB(255, 255, 255), 13, 600, 7);
}

CGuiMessageLinesBottom::CGuiMessageLinesBottom() {
  const int32 ys[LINE_COUNT] = {345, 327, 309, 291};
  SetUpGroup(this, ys, qGuiRGB(0, 106, 153), qGuiRGB(255, 199, 149), 10, 500, 6);
}
