// Input widgets: a one-line text entry fed by the keyboard's character callback, a check box, a
// scrolling list box, a cycle button of up to 20 items, a fill bar set from the mouse and a group
// of up to 10 radio buttons with their own mouse rectangles. Each is bound from a BUTTONS entry
// by its ReadDefinition (keys below); game panels subclass them and override OnClick (and
// OnEnter of an edit field) to act on the value.
//   check box   CHECKED, DISABLE_UNSEL, DISABLE_SEL { BITMAP {name} TEXT {text x y font} }
//   list box    the check box's, SELECTED_FONT n, LIST_FONT n, SPACING n,
//               LIST_OFFSET {x1 y1} {x2 y2}, LISTSIZE {lines [above]}
//   cycle       FONT n, TEXTOFFSET {dx dy}, CYCLE {{TEXT {text x y font} BITMAP {name [dx dy]}} ...}
//   fill bar    FILLBITMAP {name [dx dy]}
//   radio group RADIO {{option definition} ...}, each option a button with MOUSERECT {dy dx h w}
// Owns: a field its buffer and caret; a check box its check, disabled and mark images and its
// mark; a list box its lines and items; a cycle its item texts and bitmaps; a fill bar its fill
// image; a radio group its options.
// Limits: 20 cycle items, 10 radio options, 100 list lines. One edit field holds the keyboard's
// character callback at a time. Threads: as the widgets (gui_widget.h); the character callback
// runs inside qInPoll on the polling thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/gui_prims.h"
#include "gui/gui_text.h"
#include "gui/gui_widget.h"

class CGuiEditField;
class CGuiListBox;
class CGuiRadioGroup;

// A character buffer with an insertion point. Characters are routed by their class.
class CGuiTextBuffer {
 public:
  enum : u8 {
    CLASS_INSERT = 0,  // printable: 32..126
    CLASS_OTHER = 1,
    CLASS_ESCAPE = 2,     // 27
    CLASS_ENTER = 3,      // 13
    CLASS_BACKSPACE = 4,  // 8
    CLASS_DELETE = 5,     // 127
    CLASS_LEFT = 6,       // Ctrl-B, 2
    CLASS_RIGHT = 7,      // Ctrl-F, 6
  };

  explicit CGuiTextBuffer(int32 capacity);
  CGuiTextBuffer(const CGuiTextBuffer&) = delete;
  CGuiTextBuffer& operator=(const CGuiTextBuffer&) = delete;
  virtual ~CGuiTextBuffer() = default;

  virtual void Insert(char ch);       // 0: at the cursor; a full buffer calls OnFull instead
  virtual void OnOtherChar(char ch);  // 1: nothing
  virtual void OnEnter();             // 2: nothing
  virtual void OnEscape();            // 3: nothing
  virtual void Backspace();           // 4: the character before the cursor
  virtual void Delete();              // 5: the character at the cursor
  virtual void CursorLeft();          // 6
  virtual void CursorRight();         // 7
  virtual void OnFull();              // 8: nothing

  // A new buffer of size bytes (at least 1) keeping as much of the text as fits.
  void SetCapacity(int32 size);
  // At most capacity - 1 characters; the cursor stays within the new text.
  void SetText(const char* value);
  // pos, or the end when pos is past it (and 0 below 0).
  void SetCursor(int32 pos);
  const char* GetText() const { return text.get(); }
  int32 Length() const;
  // Routes the character (its unsigned byte) by its class.
  void HandleChar(int32 ch);

  std::unique_ptr<char[]> text;
  int32 capacity = 1;  // bytes, terminator included
  int32 cursor = 0;
  u8 charClass[256] = {};
};

// Enter reaches the owning edit field.
class CGuiEditBuffer : public CGuiTextBuffer {
 public:
  CGuiEditBuffer(int32 capacity, CGuiEditField* field) : CGuiTextBuffer(capacity), owner(field) {}
  void OnEnter() override;

  CGuiEditField* owner;
};

// An I-beam of 13 points.
class CGuiCaret : public CGuiPolyline {
 public:
  // The I-beam with its top at (x, y), half width c and height h.
  void Shape(int32 x, int32 y, int32 c, int32 h);

  int32 caretX = 0, caretY = 0;
  int32 halfWidth = 1;
  int32 height = 10;
};

class CGuiEditField : public CGuiButton {
 public:
  enum : int32 { DEFAULT_CAPACITY = 256 };

  CGuiEditField();
  ~CGuiEditField() override;  // gives up the character callback when it holds it

  void Update(float dt) override;  // the text and caret; a focused field redraws every frame
  void OnClick() override;         // visible again, then the default click action
  virtual int32 OnChar(int32 ch);  // 33: to the buffer (digits-only fields filter); 0
  virtual void OnEnter();          // 34: nothing

  void SetMaxLength(int32 size);
  void SetText(const char* value);  // cursor at the end, shown in the first label
  const char* GetText() const { return buffer.GetText(); }
  // On takes the keyboard's character callback (from any other field, which loses its focus);
  // off gives it up when this field holds it.
  void SetFocus(int32 on);
  // Shows or hides the field, its caret and its first label together; the previous value.
  int32 SetVisible(int32 on);
  // The field that holds the character callback, or null.
  static CGuiEditField* Focused();

  CGuiEditBuffer buffer;
  CGuiCaret caret;
  int32 caretHalfWidth = 0;
  int32 visible = 1;
  u8 focused = 0;
  u8 digitsOnly = 0;  // only "0123456789.-" and the editing characters

 private:
  CGuiLabel* FirstLabel() const { return normalLabels.empty() ? nullptr : normalLabels.front(); }
};

class CGuiCheckBox : public CGuiButton {
 public:
  ~CGuiCheckBox() override;

  const RECT* GetHitRect() override;  // the box found by ReadDefinition, enabled or not
  void OnClick() override;            // enabled: toggles, then the default click action
  void OnRolloverEnter() override;    // enabled and unchecked only
  void OnRolloverLeave() override;
  void ApplyEnabled() override;
  int32 ReadDefinition(qRdrNode* node, CGuiScreen* owner) override;

  // Shows the checked or unchecked picture and the mark; the previous state.
  int32 SetChecked(int32 on);

  int32 checked = 0;
  qImgImage* disableSelImage = nullptr;
  qImgImage* disableUnselImage = nullptr;
  qImgImage* uncheckedImage = nullptr;  // the BITMAP image
  qImgImage* checkedImage = nullptr;
  CGuiLabel* mark = nullptr;  // shown while checked; the last TEXT of the states

 private:
  void ReadMark(qRdrNode* state);
  RECT boxRect_ = {};
  int32 hasBox_ = 0;
};

// One line of a list box.
class CGuiListLine : public CGuiText {
 public:
  void Draw() override;                     // the text, then its box becomes the erase rectangle
  const RECT* GetHitRect() override;        // the wrap box at the line, when it has one
  bool HitTest(int32 x, int32 y) override;  // the wrap box, else the text's box
  void OnClick() override;                  // selects its item

  int32 itemIndex = -1;
  CGuiListBox* listBox = nullptr;

 private:
  RECT hitBox_ = {};
};

class CGuiListBox : public CGuiCheckBox {
 public:
  enum : int32 { MAX_LINES = 100 };

  struct ListItem {
    std::string itemText;
    int32 itemValue;
  };

  int32 ReadDefinition(qRdrNode* node, CGuiScreen* owner) override;
  // 33: the lines around the item index show their items; the selected line shows it.
  virtual void Select(int32 index);

  int32 AddItem(const char* itemText, int32 value);  // the new item's index
  void ClearItems();
  // n lines (0..100), m of them (0..n) above the selected line.
  void BuildLines(int32 n, int32 m);
  CGuiListLine* Line(int32 j) { return j >= 0 && j < visibleLines ? lines[static_cast<size_t>(j)].get() : nullptr; }

  int32 visibleLines = 0;
  int32 linesAbove = 0;
  CGuiListLine selectedLine;
  std::vector<std::unique_ptr<CGuiListLine>> lines;
  std::vector<ListItem> items;
  int32 spacing = 15;
  int32 selected = -1;
  float listOffset[4] = {};  // x1, y1 of the lines above, x2, y2 of those below
  int32 selectedFont = 0;
  int32 listFont = 0;
};

class CGuiCycleButton : public CGuiButton {
 public:
  enum : int32 { MAX_ITEMS = 20 };

  ~CGuiCycleButton() override;  // its item texts and bitmaps

  void Update(float dt) override;  // shows the current item's text and bitmap; drawn every frame
  void OnClick() override;         // the next item, wrapping to the first of the range
  int32 ReadDefinition(qRdrNode* node, CGuiScreen* owner) override;

  int32 SetIndex(int32 value);  // within the range and the items; the previous index
  void SetRange(int32 a, int32 b);
  // Items 0..19; others are not stored.
  void SetItemText(int32 i, const char* itemText, int32 tx, int32 ty);
  void SetItemFont(int32 i, int32 slot);
  void SetItemBitmap(int32 i, const char* name, int32 bx, int32 by);

  int32 index = 0;
  int32 count = 0;
  int32 first = 0;
  int32 last = MAX_ITEMS;  // exclusive
  int32 font = 0;
  int32 textOffsetX = 0, textOffsetY = 0;
  CGuiLabel* itemTexts[MAX_ITEMS] = {};
  CGuiBitmap* itemBitmaps[MAX_ITEMS] = {};
};

class CGuiFillBar : public CGuiButton {
 public:
  ~CGuiFillBar() override;

  void Draw() override;  // the fill image left of the fraction, the bar image right of it
  int32 ReadDefinition(qRdrNode* node, CGuiScreen* owner) override;
  // 33: 0..1 (others are clamped; NaN changes nothing); nothing without a fill image.
  virtual void SetFraction(float f);
  // The fraction under the screen's pointer, then the default click action.
  void SetFractionFromMouse();

  float fraction = 0.0f;
  qImgImage* fillImage = nullptr;
  RECT fillRect = {};
  int32 fillOffsetX = 0, fillOffsetY = 0;
  qImgImage* barImage = nullptr;  // the BITMAP image
  RECT barRect = {};
  int32 barOffsetX = 0, barOffsetY = 0;
};

class CGuiRadioButton : public CGuiButton {
 public:
  ~CGuiRadioButton() override;

  const RECT* GetHitRect() override;  // the mouse rectangle once set
  void OnClick() override;            // selects this option in its group
  void OnRolloverEnter() override;    // while not selected only
  void OnRolloverLeave() override;
  int32 ReadDefinition(qRdrNode* node, CGuiScreen* owner) override;

  void SetSelected(int32 on);

  int32 selected = 0;
  CGuiRadioGroup* group = nullptr;
  int32 optionIndex = 0;
  int32 mouseRectSet = 0;
  RECT mouseRect = {};
  qImgImage* selectedImage = nullptr;  // the ACTIVATE image
  qImgImage* unselectedImage = nullptr;  // the BITMAP image
  qImgImage* selectedRolloverImage = nullptr;
  qImgImage* unselectedRolloverImage = nullptr;  // the ROLLOVER image
};

// A group of options; itself neither shown nor listed.
class CGuiRadioGroup : public CGuiButton {
 public:
  enum : int32 { MAX_OPTIONS = 10 };

  ~CGuiRadioGroup() override;  // its options

  void Show(bool on) override;  // nothing: the group has no visibility of its own
  int32 ReadDefinition(qRdrNode* node, CGuiScreen* owner) override;

  int32 Select(int32 index);  // every option's selection follows; 1
  // Enables an option below the count and applies it.
  void EnableOption(int32 option);
  CGuiRadioButton* Option(int32 i) { return i >= 0 && i < optionCount ? options[i] : nullptr; }

  int32 optionCount = 0;
  CGuiRadioButton* options[MAX_OPTIONS] = {};
  int32 selectedOption = 0;
};
