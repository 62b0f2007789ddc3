// Cycle buttons, fill bars and radio groups.
#include <algorithm>
#include <cmath>

#include "gui/gui_input.h"
#include "gui/gui_internal.h"
#include "gui/gui_screen.h"
#include "qImage/qimage.h"
#include "qImage/qimg_texture.h"
#include "qReader/qreader.h"
#include "qRender/qrender.h"
#include "qUtil/qutil.h"

// ---- Cycle button ---------------------------------------------------------------------------

CGuiCycleButton::~CGuiCycleButton() {
  // Runs over all slots rather than count, because SetItemBitmap can fill a slot without raising
  // count.
  for (int32 i = 0; i < MAX_ITEMS; ++i) {
    delete itemTexts[i];
    delete itemBitmaps[i];
    itemTexts[i] = nullptr;
    itemBitmaps[i] = nullptr;
  }
}

int32 CGuiCycleButton::ReadDefinition(qRdrNode* node, CGuiScreen* owner) {
  const int32 result = CGuiButton::ReadDefinition(node, owner);
  if (node == nullptr) return result;
  int32 v[3];
  if (qGuiReadInts(qRdrFindKey(node, "FONT"), 0, v, 1) == 1) font = v[0];
  // Read before CYCLE, since SetItemText adds this offset to each position it is given. Both
  // numbers must be present for either to count.
  if (qGuiReadInts(qRdrFindKey(node, "TEXTOFFSET"), 0, v, 2) == 2) {
    textOffsetX = v[0];
    textOffsetY = v[1];
  }
  qRdrNode* const cycle = qRdrFindKey(node, "CYCLE");
  const int32 n = std::min(qGuiChildCount(cycle), static_cast<int32>(MAX_ITEMS));
  // Without items in CYCLE the count, range and existing items stay as they are.
  if (n == 0) return result;
  count = n;
  last = std::max(last, count);
  for (int32 i = 0; i < n; ++i) {
    qRdrNode* const item = qGuiChild(cycle, i);
    // An entry that is not a list is skipped but still uses up its index, so the items after it
    // keep their numbers.
    if (item == nullptr || item->type != QRDR_LIST) continue;
    qRdrNode* const itemText = qRdrFindKey(item, "TEXT");
    if (const char* key = qGuiReadString(itemText)) {
      int32 t[3] = {0, 0, -1};
      qGuiReadInts(itemText, 1, t, 3);
      SetItemText(i, qLocGetTextByKey(key), originX + t[0], originY + t[1]);
      // Must follow SetItemText, because SetItemFont does nothing for an item without a label.
      SetItemFont(i, t[2]);
    }
    qRdrNode* const bitmap = qRdrFindKey(item, "BITMAP");
    if (const char* name = qGuiReadString(bitmap)) {
      int32 d[2] = {0, 0};
      qGuiReadInts(bitmap, 1, d, 2);
      SetItemBitmap(i, name, originX + d[0], originY + d[1]);
    }
  }
  return result;
}

void CGuiCycleButton::SetItemText(int32 i, const char* itemText, int32 tx, int32 ty) {
  // Twenty items: an index beyond them is never stored.
  if (i < 0 || i >= MAX_ITEMS) return;
  // Setting a text beyond the end extends the list: with count 3, item 5 makes count 6, and last
  // is raised to at least 6.
  if (i >= count) {
    count = i + 1;
    last = std::max(last, count);
  }
  // Can only hold when SetRange has narrowed last below count; such an item is not stored.
  if (i > last) return;
  delete itemTexts[i];
  auto* label = new CGuiLabel();
  label->SetText(itemText);
  label->SetPosition(tx + textOffsetX, ty + textOffsetY);
  // Update decides which item is visible, so a new one starts hidden.
  label->Show(false);
  if (screen != nullptr) screen->Add(label);
  itemTexts[i] = label;
}

void CGuiCycleButton::SetItemFont(int32 i, int32 slot) {
  if (i < 0 || i >= MAX_ITEMS || itemTexts[i] == nullptr || screen == nullptr) return;
  screen->ApplyFontSlot(itemTexts[i], slot, true);
}

void CGuiCycleButton::SetItemBitmap(int32 i, const char* name, int32 bx, int32 by) {
  if (i < 0 || i >= MAX_ITEMS) return;
  // Unlike SetItemText this does not raise count, and Update shows only items below count.
  delete itemBitmaps[i];
  auto* bitmap = new CGuiBitmap(0);
  bitmap->SetImageByName(name);
  bitmap->SetPosition(bx, by);
  bitmap->Show(false);
  if (screen != nullptr) screen->Add(bitmap);
  itemBitmaps[i] = bitmap;
}

void CGuiCycleButton::Update(float dt) {
  // Visibility is derived from index every frame, which is why OnClick and SetIndex only need to
  // change the number.
  for (int32 i = 0; i < count; ++i) {
    Invalidate();
    if (itemTexts[i] != nullptr) itemTexts[i]->Show(i == index);
    if (itemBitmaps[i] != nullptr) itemBitmaps[i]->Show(i == index);
  }
  CGuiWidget::Update(dt);
}

void CGuiCycleButton::OnClick() {
  ++index;
  // last starts at 20 and may lie beyond the items, so the smaller of the two is the end. With
  // first 1, last 20 and count 3, item 2 is followed by item 1.
  if (index >= std::min(last, count)) index = first;
  CGuiButton::OnClick();
}

int32 CGuiCycleButton::SetIndex(int32 value) {
  const int32 previous = index;
  if (value < first) {
    index = first;
  } else if (value >= count) {
    index = count - 1;
  } else if (value >= last) {
    // last is exclusive: with count 5 and last 3, a value of 4 gives index 2.
    index = last - 1;
  } else {
    index = value;
  }
  return previous;
}

void CGuiCycleButton::SetRange(int32 a, int32 b) {
  if (a >= 0 && a < count) first = a;
  if (a <= b && b < count) last = b;
  if (index < a) index = a;
  if (index >= b) index = b - 1;
}

// ---- Fill bar -------------------------------------------------------------------------------

CGuiFillBar::~CGuiFillBar() { ReleaseImages({&fillImage, &barImage}); }

int32 CGuiFillBar::ReadDefinition(qRdrNode* node, CGuiScreen* owner) {
  const int32 result = CGuiButton::ReadDefinition(node, owner);
  if (node == nullptr) return result;
  qRdrNode* const fill = qRdrFindKey(node, "FILLBITMAP");
  if (const char* name = qGuiReadString(fill)) {
    qImgRelease(fillImage);
    fillImage = qImgLoad(name);
    int32 d[2] = {0, 0};
    qGuiReadInts(fill, 1, d, 2);
    // The bar moves to the fill picture's offset from the origin, so both pictures share one top
    // left corner.
    SetPosition(originX + d[0], originY + d[1]);
    // The erase background follows the bar to its place.
    const RECT* box = GetHitRect();
    if (screen != nullptr && screen->grabComposed != nullptr && box != nullptr) SetBackground(screen->grabComposed, box);
  }
  // Set before SetFraction, which takes the right edge of barRect from this image.
  barImage = normalImage;
  SetFraction(0.0f);
  return result;
}

void CGuiFillBar::SetFraction(float f) {
  // NaN has to be caught here because std::clamp would pass it through.
  if (fillImage == nullptr || std::isnan(f)) return;
  fraction = std::clamp(f, 0.0f, 1.0f);
  Invalidate();
  // Both rectangles are cut at the same column and drawn at matching offsets, so the pictures meet
  // without shifting. With both 200 wide and a fraction of 0.25, the fill shows columns 0 to 50
  // and the bar columns 50 to 200, drawn 50 to the right.
  const int32 cut = qGuiTruncate(static_cast<float>(fillImage->width) * fraction);
  fillRect = RECT{0, 0, cut, fillImage->height};
  fillOffsetX = fillOffsetY = 0;
  barRect = RECT{cut, 0, barImage != nullptr ? barImage->width : 0, fillImage->height};
  barOffsetX = cut;
  barOffsetY = 0;
}

void CGuiFillBar::SetFractionFromMouse() {
  if (screen == nullptr) return;
  // A bar without a picture has no width to measure against: the fraction stays.
  const int32 width = ImageWidth();
  // A pointer 30 pixels into a bar 120 wide gives 0.25; a pointer beside the bar is clamped by
  // SetFraction.
  if (width > 0) SetFraction(static_cast<float>(screen->mouse.x - GetX()) / static_cast<float>(width));
  CGuiButton::OnClick();
}

void CGuiFillBar::Draw() {
  if (fillImage == nullptr || barImage == nullptr) return;
  EraseBackground();
  // At fraction 0 the fill part is empty and is not drawn.
  if (fillRect.right > fillRect.left && fillRect.bottom > fillRect.top) {
    qRndrBlitImage(fillImage, x + fillOffsetX, y + fillOffsetY, 0, &fillRect);
  }
  // Empty at fraction 1 when both pictures are equally wide, and also when the bar picture is
  // narrower than the cut.
  if (barRect.right > barRect.left && barRect.bottom > barRect.top) {
    qRndrBlitImage(barImage, x + barOffsetX, y + barOffsetY, 0, &barRect);
  }
}

// ---- Radio buttons --------------------------------------------------------------------------

CGuiRadioButton::~CGuiRadioButton() {
  ReleaseImages({&selectedImage, &unselectedImage, &selectedRolloverImage, &unselectedRolloverImage});
}

int32 CGuiRadioButton::ReadDefinition(qRdrNode* node, CGuiScreen* owner) {
  const int32 result = CGuiButton::ReadDefinition(node, owner);
  // A selected option uses one picture for both normal and rollover.
  selectedImage = selectedRolloverImage = activateImage;
  unselectedImage = normalImage;
  unselectedRolloverImage = rolloverImage;
  // Calls the button's version on purpose: on a second read the override would return the old
  // mouse rectangle, and the offsets would add up.
  const RECT* box = CGuiButton::GetHitRect();
  mouseRect = box != nullptr ? *box : RECT{x, y, x, y};
  mouseRectSet = 1;
  int32 v[4];
  // The first two numbers shift the corner and the last two replace the size. A box at x 100, y 50
  // with {5 10 20 80} becomes left 110, top 55, right 190, bottom 75.
  if (node != nullptr && qGuiReadInts(qRdrFindKey(node, "MOUSERECT"), 0, v, 4) == 4) {
    // In the order y, x, height, width.
    mouseRect.top += v[0];
    mouseRect.left += v[1];
    mouseRect.bottom = mouseRect.top + v[2];
    mouseRect.right = mouseRect.left + v[3];
  }
  return result;
}

const RECT* CGuiRadioButton::GetHitRect() { return mouseRectSet ? &mouseRect : CGuiButton::GetHitRect(); }

void CGuiRadioButton::SetSelected(int32 on) {
  selected = on;
  // A disabled option records the selection but keeps its pictures.
  if (!enabled) return;
  // The button's own image fields are swapped, so the inherited rollover code works with the
  // pictures of the current state.
  normalImage = on ? selectedImage : unselectedImage;
  rolloverImage = on ? selectedRolloverImage : unselectedRolloverImage;
  SetImage(normalImage);
}

void CGuiRadioButton::OnClick() {
  if (group == nullptr) {
    CGuiButton::OnClick();
    return;
  }
  // Comes first, so selectedOption and the options' flags are up to date when the click actions
  // run.
  group->Select(optionIndex);
  group->OnClick();  // a game's group reads selectedOption here
  CGuiButton::OnClick();
  // Takes the rollover off the other options; the selected one ignores the call.
  for (int32 i = 0; i < group->optionCount; ++i) group->options[i]->OnRolloverLeave();
}

void CGuiRadioButton::OnRolloverEnter() {
  if (!selected) CGuiButton::OnRolloverEnter();
}

void CGuiRadioButton::OnRolloverLeave() {
  if (!selected) CGuiButton::OnRolloverLeave();
}

CGuiRadioGroup::~CGuiRadioGroup() {
  for (int32 i = 0; i < optionCount; ++i) {
    delete options[i];
    options[i] = nullptr;
  }
  optionCount = 0;
}

void CGuiRadioGroup::Show(bool) {}

int32 CGuiRadioGroup::ReadDefinition(qRdrNode* node, CGuiScreen* owner) {
  screen = owner;
  if (node == nullptr) return 0;
  // Needs the old optionCount, so it runs before the new count is stored.
  for (int32 i = 0; i < optionCount; ++i) delete options[i];
  qRdrNode* const radio = qRdrFindKey(node, "RADIO");
  optionCount = std::min(qGuiChildCount(radio), static_cast<int32>(MAX_OPTIONS));
  for (int32 i = 0; i < optionCount; ++i) {
    auto* option = new CGuiRadioButton();
    option->ReadDefinition(qGuiChild(radio, i), owner);
    option->group = this;
    option->optionIndex = i;
    options[i] = option;
  }
  // After a shorter second definition these slots would still point to deleted options.
  for (int32 i = optionCount; i < MAX_OPTIONS; ++i) options[i] = nullptr;
  // The first option starts selected, without running any click action.
  Select(0);
  return 1;
}

// The index is not clamped: one outside the options, such as -1, deselects them all.
int32 CGuiRadioGroup::Select(int32 index) {
  selectedOption = index;
  for (int32 i = 0; i < optionCount; ++i) options[i]->SetSelected(i == index);
  return 1;
}

void CGuiRadioGroup::EnableOption(int32 option) {
  if (option < 0 || option >= optionCount) return;
  options[option]->enabled = 1;
  options[option]->ApplyEnabled();
}
