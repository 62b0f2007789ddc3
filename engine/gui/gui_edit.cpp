// The text buffer, the caret and the edit field.
#include <algorithm>
#include <cstring>

#include "gui/gui_input.h"
#include "qInput/qinput.h"
#include "qVideo/qvideo.h"

// ---- Text buffer --------------------------------------------------------------------------

CGuiTextBuffer::CGuiTextBuffer(int32 size) {
  // Every code gets a default class first; the lines below then replace the entries of the editing
  // codes.
  for (int32 c = 0; c < 256; ++c) charClass[c] = c >= 32 && c <= 126 ? CLASS_INSERT : CLASS_OTHER;
  charClass[27] = CLASS_ESCAPE;
  charClass[13] = CLASS_ENTER;
  charClass[8] = CLASS_BACKSPACE;
  charClass[127] = CLASS_DELETE;
  charClass[2] = CLASS_LEFT;
  charClass[6] = CLASS_RIGHT;
  capacity = std::max(size, 1);
  // make_unique zeroes the array, so the buffer starts as a valid empty string.
  text = std::make_unique<char[]>(static_cast<size_t>(capacity));
}

int32 CGuiTextBuffer::Length() const { return static_cast<int32>(std::strlen(text.get())); }

void CGuiTextBuffer::Insert(char ch) {
  const int32 length = Length();
  // One byte is kept for the terminator: a capacity of 4 holds three characters, and the fourth
  // goes to OnFull.
  if (length >= capacity - 1) {
    OnFull();
    return;
  }
  char* const at = text.get() + cursor;
  // The extra 1 moves the terminator too. In "abcd" with the cursor at 1, the four bytes of "bcd"
  // and its terminator move up.
  std::memmove(at + 1, at, static_cast<size_t>(length - cursor + 1));
  *at = ch;
  ++cursor;
}

void CGuiTextBuffer::OnOtherChar(char) {}
void CGuiTextBuffer::OnEnter() {}
void CGuiTextBuffer::OnEscape() {}
void CGuiTextBuffer::OnFull() {}

void CGuiTextBuffer::Backspace() {
  // Without this test, Delete would remove the character after the cursor when nothing stands
  // before it.
  if (cursor <= 0) return;
  --cursor;
  Delete();
}

void CGuiTextBuffer::Delete() {
  const int32 length = Length();
  if (cursor >= length) return;
  char* const at = text.get() + cursor;
  // Counts the terminator but not the removed character: "abcd" with the cursor at 1 moves three
  // bytes and leaves "acd".
  std::memmove(at, at + 1, static_cast<size_t>(length - cursor));
}

void CGuiTextBuffer::CursorLeft() {
  if (cursor > 0) --cursor;
}

void CGuiTextBuffer::CursorRight() {
  if (cursor < Length()) ++cursor;
}

void CGuiTextBuffer::SetCapacity(int32 size) {
  size = std::max(size, 1);
  auto fresh = std::make_unique<char[]>(static_cast<size_t>(size));
  // The new array is zeroed, so the kept part is terminated without further work. Shrinking
  // "abcdef" to 4 bytes leaves "abc", and the cursor is pulled back to 3 at most.
  const size_t kept = std::min(std::strlen(text.get()), static_cast<size_t>(size - 1));
  std::memcpy(fresh.get(), text.get(), kept);
  text = std::move(fresh);
  capacity = size;
  cursor = std::min(cursor, static_cast<int32>(kept));
}

void CGuiTextBuffer::SetText(const char* value) {
  // A null value empties the text.
  const size_t n = value != nullptr ? strnlen(value, static_cast<size_t>(capacity - 1)) : 0;
  if (n > 0) std::memcpy(text.get(), value, n);
  text[n] = '\0';
  // The cursor is only pulled back, not moved to the end; CGuiEditField::SetText does that itself.
  cursor = std::min(cursor, static_cast<int32>(n));
}

void CGuiTextBuffer::SetCursor(int32 pos) { cursor = std::clamp(pos, 0, Length()); }

void CGuiTextBuffer::HandleChar(int32 ch) {
  const char c = static_cast<char>(ch);
  // The cast keeps the index within the 256 entries: 321 is looked up as 65.
  switch (charClass[static_cast<u8>(ch)]) {
    case CLASS_INSERT: Insert(c); break;
    case CLASS_ESCAPE: OnEscape(); break;
    case CLASS_ENTER: OnEnter(); break;
    case CLASS_BACKSPACE: Backspace(); break;
    case CLASS_DELETE: Delete(); break;
    case CLASS_LEFT: CursorLeft(); break;
    case CLASS_RIGHT: CursorRight(); break;
    default: OnOtherChar(c); break;
  }
}

void CGuiEditBuffer::OnEnter() {
  if (owner != nullptr) owner->OnEnter();
}

// ---- Caret ----------------------------------------------------------------------------------

void CGuiCaret::Shape(int32 cx, int32 cy, int32 c, int32 h) {
  caretX = cx;
  caretY = cy;
  halfWidth = c;
  height = h;
  // One closed outline, starting and ending at the top left. At (50, 20) with c = 2 and h = 10,
  // the top serif spans x 48 to 52 at y 20 to 21, the stem runs down x 50 to y 29, and the bottom
  // serif ends at y 30. With c = 0 it collapses into a vertical line.
  const qRndrLinePoint beam[13] = {{cx - c, cy},         {cx + c, cy},         {cx + c, cy + 1},
                                   {cx, cy + 1},         {cx, cy + h - 1},     {cx + c, cy + h - 1},
                                   {cx + c, cy + h},     {cx - c, cy + h},     {cx - c, cy + h - 1},
                                   {cx, cy + h - 1},     {cx, cy + 1},         {cx - c, cy + 1},
                                   {cx - c, cy}};
  for (int32 i = 0; i < 13; ++i) SetPoint(i, beam[i].x, beam[i].y);
}

// ---- Edit field -----------------------------------------------------------------------------

namespace {

// Changed only in SetFocus, together with the keyboard callback, so the two name the same field.
CGuiEditField* g_focused = nullptr;  // the field the character callback feeds

void TypedChar(int32 ch, void* user) { static_cast<CGuiEditField*>(user)->OnChar(ch); }

bool DigitsOnlyAccepts(int32 ch) {
  const u8 c = static_cast<u8>(ch);
  // Zero is excluded first because strchr would find it as the string's terminator. The codes
  // after the list are the editing codes of CGuiTextBuffer's class table.
  return (c != 0 && std::strchr("0123456789.-", c) != nullptr) || c == 27 || c == 13 || c == 8 || c == 127 ||
         c == 2 || c == 6;
}

}  // namespace

CGuiEditField::CGuiEditField() : buffer(DEFAULT_CAPACITY, this) { caret.Show(true); }

// The callback holds a plain pointer to this field, so it must be given up before the field is
// gone.
CGuiEditField::~CGuiEditField() { SetFocus(0); }

CGuiEditField* CGuiEditField::Focused() { return g_focused; }

void CGuiEditField::SetMaxLength(int32 size) { buffer.SetCapacity(size); }

void CGuiEditField::SetText(const char* value) {
  buffer.SetText(value);
  buffer.SetCursor(buffer.Length());
  if (CGuiLabel* label = FirstLabel()) label->SetText(buffer.GetText());
  Invalidate();
}

void CGuiEditField::SetFocus(int32 on) {
  // Asking for the state the field already has does nothing, so the callback is not installed
  // twice.
  if ((on != 0) == (focused != 0)) return;
  if (on) {
    // One callback, so one field with focus: the field that had it loses it.
    if (g_focused != nullptr && g_focused != this) g_focused->focused = 0;
    g_focused = this;
    focused = 1;
    qInKbdSetCharCallback(TypedChar, this);
    return;
  }
  focused = 0;
  if (g_focused == this) {
    g_focused = nullptr;
    qInKbdSetCharCallback(nullptr, nullptr);
  }
}

int32 CGuiEditField::SetVisible(int32 on) {
  const int32 previous = visible;
  visible = on;
  Show(on != 0);
  caret.Show(on != 0);
  if (CGuiLabel* label = FirstLabel()) label->Show(on != 0);
  return previous;
}

int32 CGuiEditField::OnChar(int32 ch) {
  // Rejected characters never reach the buffer. Accepted ones show in the label at the next
  // Update.
  if (!digitsOnly || DigitsOnlyAccepts(ch)) buffer.HandleChar(ch);
  return 0;
}

void CGuiEditField::OnEnter() {}

void CGuiEditField::OnClick() {
  // Sets only the flag; the next Update of a focused field shows the label and caret again.
  visible = 1;
  CGuiButton::OnClick();
}

void CGuiEditField::Update(float dt) {
  CGuiLabel* const label = FirstLabel();
  // Runs every frame while hidden, so a label or caret shown by other code disappears again; the
  // inherited Update is skipped.
  if (!visible) {
    if (label != nullptr) {
      label->Show(false);
      label->Invalidate();
    }
    caret.Show(false);
    caret.Invalidate();
    return;
  }
  if (focused) {
    if (label != nullptr) {
      label->Show(true);
      label->SetText(buffer.GetText());
      // Starts as an empty box at the label. MeasurePrefix extends it over the characters before
      // the cursor, so its right edge is the caret's x and its height the caret's height.
      RECT prefix = {label->GetX(), label->GetY(), label->GetX(), label->GetY()};
      // When the measuring fails, the caret keeps its last shape and place.
      if (label->MeasurePrefix(buffer.cursor, &prefix)) {
        caret.colour = qVidPackColorRef(label->colourTop);
        caret.Shape(prefix.right, prefix.top, caretHalfWidth, prefix.bottom - prefix.top);
        caret.Show(true);
      }
    }
    Invalidate();
  } else {
    caret.Show(false);
  }
  CGuiWidget::Update(dt);
  caret.Update(dt);
}
