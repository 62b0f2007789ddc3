// Check boxes and list boxes (a list box is a check box with lines).
#include <algorithm>

#include "gui/gui_input.h"
#include "gui/gui_internal.h"
#include "gui/gui_screen.h"
#include "qImage/qimage.h"
#include "qImage/qimg_texture.h"
#include "qReader/qreader.h"
#include "qUtil/qutil.h"

namespace {

// A state's BITMAP, loaded; the old image of the slot is released.
void LoadStateImage(qRdrNode* state, qImgImage** slot) {
  const char* name = qGuiReadString(qRdrFindKey(state, "BITMAP"));
  // A state without a BITMAP name leaves the slot as it was.
  if (name == nullptr) return;
  qImgRelease(*slot);
  *slot = qImgLoad(name);
}

}  // namespace

// ---- Check box ------------------------------------------------------------------------------

CGuiCheckBox::~CGuiCheckBox() {
  delete mark;
  mark = nullptr;
  ReleaseImages({&checkedImage, &disableSelImage, &disableUnselImage, &uncheckedImage});
}

// Runs once per state block of ReadDefinition. The position in the entry is relative to the origin
// of the box.
void CGuiCheckBox::ReadMark(qRdrNode* state) {
  qRdrNode* const entry = qRdrFindKey(state, "TEXT");
  const char* key = qGuiReadString(entry);
  if (key == nullptr || screen == nullptr) return;
  // These are the values used for numbers the entry leaves out: no offset, and font slot -1.
  int32 v[3] = {0, 0, -1};
  qGuiReadInts(entry, 1, v, 3);
  // Of several marks the last one made is kept.
  delete mark;
  mark = new CGuiLabel();
  mark->SetText(qLocGetTextByKey(key));
  mark->SetPosition(originX + v[0], originY + v[1]);
  screen->ApplyFontSlot(mark, v[2], false);
  // Hidden until SetChecked(1) shows it, so a box starts without its mark.
  mark->Show(false);
  screen->Add(mark);
}

int32 CGuiCheckBox::ReadDefinition(qRdrNode* node, CGuiScreen* owner) {
  const int32 result = CGuiButton::ReadDefinition(node, owner);
  // The picture the button definition left in place is kept as the unchecked one, because
  // SetChecked overwrites what is shown and needs a way back.
  uncheckedImage = image;
  if (node == nullptr) return result;
  if (qRdrNode* state = qRdrFindKey(node, "CHECKED")) {
    LoadStateImage(state, &checkedImage);
    ReadMark(state);
  }
  if (qRdrNode* state = qRdrFindKey(node, "DISABLE_UNSEL")) {
    LoadStateImage(state, &disableUnselImage);
    ReadMark(state);
    // The disabled labels come from the LABEL of the whole box, not from the state block, and are
    // read only when a DISABLE_UNSEL block exists.
    if (screen != nullptr) screen->ReadLabels(qRdrFindKey(node, "LABEL"), originX, originY, &disableLabels);
  }
  if (qRdrNode* state = qRdrFindKey(node, "DISABLE_SEL")) {
    LoadStateImage(state, &disableSelImage);
    ReadMark(state);
  }
  // The hit box is fixed now: the unchecked picture's, else the labels' column.
  hasBox_ = 0;
  // A 16 by 16 picture at (10, 20) gives the box {10, 20, 26, 36}. It is computed once, so a later
  // change of picture or position does not move it.
  if (uncheckedImage != nullptr) {
    boxRect_ = RECT{x, y, x + uncheckedImage->width, y + uncheckedImage->height};
    hasBox_ = 1;
  } else if (!normalLabels.empty()) {
    CGuiLabel* const first = normalLabels.front();
    // Starts as an empty box at the first label. Each label adds its height and the widest one
    // sets the right edge, which treats the labels as a column without gaps: two labels at x 100,
    // the first at y 50, 40 and 60 wide and 12 high, give {100, 50, 160, 74}.
    boxRect_ = RECT{first->GetX(), first->GetY(), first->GetX(), first->GetY()};
    for (CGuiLabel* label : normalLabels) {
      boxRect_.bottom += label->GetTextHeight();
      boxRect_.right = std::max(boxRect_.right, label->GetX() + label->GetTextWidth());
    }
    hasBox_ = 1;
  }
  return result;
}

const RECT* CGuiCheckBox::GetHitRect() { return hasBox_ ? &boxRect_ : nullptr; }

// Does not look at enabled, so code can set a disabled box too. A missing picture leaves the one
// on show in place.
int32 CGuiCheckBox::SetChecked(int32 on) {
  const int32 previous = checked;
  checked = on;
  if (on) {
    if (checkedImage != nullptr) SetImage(checkedImage);
    if (mark != nullptr) mark->Show(true);
  } else {
    if (uncheckedImage != nullptr) SetImage(uncheckedImage);
    if (mark != nullptr) mark->Show(false);
  }
  Invalidate();
  return previous;
}

void CGuiCheckBox::OnClick() {
  // A disabled box is still hit, but it does not change.
  if (!enabled) return;
  // Toggled before the click action, so whatever that action runs already reads the new state.
  SetChecked(!checked);
  CGuiButton::OnClick();
}

void CGuiCheckBox::OnRolloverEnter() {
  // A checked box ignores the rollover, which keeps the checked picture from being replaced while
  // the pointer is over it.
  if (enabled && !checked) CGuiButton::OnRolloverEnter();
}

void CGuiCheckBox::OnRolloverLeave() {
  if (enabled && !checked) CGuiButton::OnRolloverLeave();
}

// Reads enabled but does not set it, so the flag must be changed before this call.
void CGuiCheckBox::ApplyEnabled() {
  qGuiShowLabels(rolloverLabels, false);
  qGuiShowLabels(activateLabels, false);
  qGuiShowLabels(normalLabels, enabled != 0);
  qGuiShowLabels(disableLabels, enabled == 0);
  // Unchecked, the box keeps the picture it shows.
  if (checked) {
    if (enabled) {
      SetImage(checkedImage != nullptr ? checkedImage : uncheckedImage);
    } else {
      // A box with no picture of its own for disabled and checked falls back on the disabled
      // unchecked one.
      SetImage(disableSelImage != nullptr ? disableSelImage : disableUnselImage);
    }
  }
  Invalidate();
}

// ---- List lines -----------------------------------------------------------------------------

void CGuiListLine::Draw() {
  CGuiText::Draw();
  // The next erase restores exactly the text drawn now.
  RECT box;
  GetRect(&box);
  SetBackgroundRect(&box);
}

const RECT* CGuiListLine::GetHitRect() {
  if (!wrap) return nullptr;
  // wrapRect holds an offset in left and top but a width and height in right and bottom. A line at
  // (100, 40) with {2, 3, 200, 15} gives {102, 43, 302, 58}. The result lives in a member because
  // the caller receives a pointer to it.
  hitBox_ = RECT{x + wrapRect.left, y + wrapRect.top, x + wrapRect.left + wrapRect.right,
                 y + wrapRect.top + wrapRect.bottom};
  return &hitBox_;
}

bool CGuiListLine::HitTest(int32 px, int32 py) {
  return wrap ? CGuiWidget::HitTest(px, py) : CGuiText::HitTest(px, py);
}

void CGuiListLine::OnClick() {
  // itemIndex is what the last Select gave this line, so a click on a neighbour makes that item
  // the selected one and shifts the lines around it.
  if (listBox != nullptr) listBox->Select(itemIndex);
}

// ---- List box -------------------------------------------------------------------------------

int32 CGuiListBox::ReadDefinition(qRdrNode* node, CGuiScreen* owner) {
  const int32 result = CGuiCheckBox::ReadDefinition(node, owner);
  if (node == nullptr) return result;
  int32 v[2] = {0, 0};
  if (qGuiReadInts(qRdrFindKey(node, "SELECTED_FONT"), 0, v, 1) == 1) {
    selectedFont = v[0];
    if (screen != nullptr) screen->ApplyFontSlot(&selectedLine, selectedFont, false);
  }
  if (qGuiReadInts(qRdrFindKey(node, "LIST_FONT"), 0, v, 1) == 1) listFont = v[0];
  if (qGuiReadInts(qRdrFindKey(node, "SPACING"), 0, v, 1) == 1) spacing = v[0];
  if (qRdrNode* offsets = qRdrFindKey(node, "LIST_OFFSET")) {
    for (int32 k = 0; k < 2; ++k) {
      const qRdrNode* pair = qGuiChild(offsets, k);
      // A missing number keeps the offset already stored, which is passed as the default.
      listOffset[2 * k] = qGuiReadFloat(pair, 0, listOffset[2 * k]);
      listOffset[2 * k + 1] = qGuiReadFloat(pair, 1, listOffset[2 * k + 1]);
    }
  }
  const int32 sizes = qGuiReadInts(qRdrFindKey(node, "LISTSIZE"), 0, v, 2);
  // Fonts, spacing and offsets are read before this point because BuildLines and the loop below
  // use them.
  if (sizes == 0 || screen == nullptr) return result;
  BuildLines(v[0], sizes == 2 ? v[1] : 0);
  qImgImage* const composed = screen->grabComposed;
  auto attach = [&](CGuiListLine* line) {
    screen->Add(line);
    line->Show(true);
    line->listBox = this;
    if (composed != nullptr) {
      // The erase rectangle starts empty because nothing has been drawn yet; CGuiListLine::Draw
      // then sets it to the real text box.
      const RECT empty = {line->x, line->y, line->x, line->y};
      line->SetBackground(composed, &empty);
    }
  };
  for (auto& line : lines) {
    attach(line.get());
    screen->ApplyFontSlot(line.get(), listFont, false);
  }
  attach(&selectedLine);
  return result;
}

// The new lines are not yet on a screen and have no listBox; ReadDefinition attaches them
// afterwards.
void CGuiListBox::BuildLines(int32 n, int32 m) {
  n = std::clamp(n, 0, static_cast<int32>(MAX_LINES));
  m = std::clamp(m, 0, n);
  // Destroys the old lines, so pointers obtained from Line() before this call are no longer valid.
  lines.clear();
  visibleLines = n;
  linesAbove = m;
  auto at = [](int32 origin, float offset, int32 steps, int32 step) {
    return qGuiTruncate(static_cast<float>(origin) + offset + static_cast<float>(steps) * static_cast<float>(step));
  };
  for (int32 j = 0; j < n; ++j) {
    auto line = std::make_unique<CGuiListLine>();
    if (j < m) {
      line->SetPosition(at(originX, listOffset[0], 0, 0), at(originY, listOffset[1], j - m, spacing));
    } else {
      line->SetPosition(at(originX, listOffset[2], 0, 0), at(originY, listOffset[3], j - m + 1, spacing));
    }
    lines.push_back(std::move(line));
  }
  selectedLine.SetPosition(originX, originY);
}

void CGuiListBox::Select(int32 index) {
  const int32 itemCount = static_cast<int32>(items.size());
  for (int32 j = 0; j < visibleLines; ++j) {
    CGuiListLine* const line = lines[static_cast<size_t>(j)].get();
    const int32 item = j < linesAbove ? index + j - linesAbove : index + j - linesAbove + 1;
    if (item >= 0 && item < itemCount) {
      line->itemIndex = item;
      line->SetText(items[static_cast<size_t>(item)].itemText.c_str());
      line->Show(true);
    } else {
      line->Show(false);
      // Past either end of the items there is nothing to show, so the old text is wiped from the
      // screen as well.
      line->EraseBackground();
    }
    line->Invalidate();
  }
  // An index outside the items leaves the selected line's text alone, while selected still takes
  // the index.
  if (index >= 0 && index < itemCount) {
    selectedLine.itemIndex = index;
    selectedLine.SetText(items[static_cast<size_t>(index)].itemText.c_str());
  }
  selected = index;
}

int32 CGuiListBox::AddItem(const char* itemText, int32 value) {
  // The lines do not change until the next Select.
  items.push_back(ListItem{itemText != nullptr ? itemText : "", value});
  return static_cast<int32>(items.size()) - 1;
}

// Lines and selected keep their values; a Select afterwards finds no items and hides the lines.
void CGuiListBox::ClearItems() { items.clear(); }
