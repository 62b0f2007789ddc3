// hud_gauges: the health gauge, the nano-canister icons, the score, the nine weapon slots and
// the four mode icons: placed from "hud.qrd" and changed only through the setters.
#include <algorithm>
#include <cmath>

#include "game/hud_internal.h"
#include "gui/gui_screen.h"
#include "qImage/qimage.h"
#include "qReader/qreader.h"

namespace hud {

namespace {

constexpr u32 kYellow = qGuiRGB(255, 255, 0), kRed = qGuiRGB(255, 0, 0);

// Null without a HUD or for a row outside 0 to 9, so the setters need only this one check.
HudWeaponSlot* Slot(int32 row) { return g != nullptr && row >= 0 && row < kSlots ? &g->slots[row] : nullptr; }

// The pictures follow the side: the left weapon's picture is A', the corner shows the other.
void ApplySide(HudWeaponSlot& slot, int32 side) {
  // stateImages[5] and [6] are filled only when a side or picture is set, not by the loader. Until
  // B has been stored once, the corner on side 0 therefore gets a null image.
  if (side == 0) {
    slot.stateImages[5] = slot.pictureA;
    slot.corner.SetImage(slot.stateImages[6]);
    slot.side = 0;
  } else {
    slot.stateImages[6] = slot.pictureB;
    slot.corner.SetImage(slot.stateImages[5]);
    slot.side = 1;
  }
}

// The index is not checked here; callers must keep it within 0 to 6.
void SetFrame(HudWeaponSlot& slot, int32 state) { slot.frame.SetImage(slot.stateImages[state]); }

void ShowAmmo(HudWeaponSlot& slot, float ammunition) {
  // NaN fails this comparison and shows the unlimited mark, so it never reaches the conversion to
  // int.
  if (ammunition < float(HUD_UNLIMITED_AMMO)) {
    // Rounded up, so 0.2 still shows 1 and 0 appears only when nothing is left. The lower bound
    // keeps large negative values within an int.
    slot.ammo.Printf("%d", int32(std::ceil(std::max(ammunition, -1e9f))));
    slot.frame.Invalidate();
  } else {
    slot.ammo.SetText("\xA5");  // the unlimited mark (the AMMO font's yen sign)
  }
}

int32 PartCX() { return g->typeII.partC.x; }
int32 PartCY() { return g->typeII.partC.y; }

}  // namespace

void CHudCanisters::Draw() {
  EraseBackground();
  // The count may be 4 while there are three icons, so the loop must be capped.
  for (int32 i = 0; i < std::min(count, 3); ++i) icons[i].Draw();
}

// The frame moves by the full offsetX and offsetY and so keeps its distance from the right and
// bottom edges. The text and the bar are then measured from the frame.
void LoadShield(qRdrNode* shield) {
  Bitmap b;
  if (ReadBitmap(Element(shield, 0), &b)) {
    CGuiBitmap& frame = g->gaugeFrame;
    frame.centred = b.centred ? 1 : 0;
    frame.SetImage(LoadImage(b.name));
    frame.SetPosition(b.x + g->offsetX, b.y + g->offsetY);
    g->shieldRect = RECT{frame.x, frame.y, frame.x + frame.ImageWidth(), frame.y + frame.ImageHeight()};
  }
  const int32 fx = g->gaugeFrame.x, fy = g->gaugeFrame.y;
  qImgImage* const frameImage = g->gaugeFrame.image;
  const qRdrNode* text = Element(shield, 1);
  int32 at[2] = {};
  if (qGuiReadInts(text, 1, at, 2) == 2) {
    g->gaugeText.SetPosition(fx + at[0], fy + at[1]);
    const RECT corner{fx + at[0], fy + at[1], fx + at[0], fy + at[1]};
    g->gaugeText.SetBackgroundRect(&corner);
    // The file's string is set only to measure the box that will be erased; "000" replaces it
    // below. UpdateBounds has to run before backgroundRect is read.
    g->gaugeText.SetText(qGuiReadString(text));
    g->gaugeText.UpdateBounds();
    const RECT& r = g->gaugeText.backgroundRect;
    // The erase rectangle is in the frame image's own coordinates, so the frame's screen position
    // is taken off again.
    const RECT erase{r.left - fx, r.top - fy, r.right - fx, r.bottom - fy};
    if (frameImage != nullptr) g->gaugeText.SetBackground(frameImage, &erase);
  }
  g->gaugeText.SetText("000");
  RECT bar{};
  if (ReadRect(Element(shield, 2), &bar)) {
    g->shieldBarRect = RECT{fx + bar.left, fy + bar.top, fx + bar.right, fy + bar.bottom};
    SetBarFraction(&g->shieldBar, g->shieldBarRect, 1.0f);
    // Two pixels wider and one lower than the file's rectangle, to cover the bar as SetBar draws
    // it.
    const RECT erase{bar.left, bar.top, bar.right + 2, bar.bottom + 1};
    if (frameImage != nullptr) g->shieldBar.SetBackground(frameImage, &erase);
  }
  g->shieldBar.colour = Pack(kYellow);
  g->list.Add(&g->gaugeFrame);
  g->list.Add(&g->gaugeText);
  g->list.Add(&g->shieldBar);
}

// Positions are relative to part C and shifted by half the extra width, which keeps the icons
// centred with it on wider displays.
void LoadNanite(qRdrNode* nanite) {
  const int32 half = g->offsetX / 2;
  RECT r{};
  if (ReadRect(Element(nanite, 0), &r)) {
    g->canisterRect = RECT{r.left + half, r.top, r.right + half, r.bottom};
  }
  CHudCanisters& c = g->canisters;
  c.x = PartCX() + g->canisterRect.left;
  c.y = PartCY() + g->canisterRect.top;
  qImgImage* first = nullptr;
  for (int32 i = 0; i < 3; ++i) {
    Bitmap b;
    if (!ReadBitmap(Element(nanite, 1 + i), &b)) continue;
    // Icons 2 and 3 take the first one's picture.
    if (i == 0) first = LoadImage(b.name);
    // If the first element is missing, first is still null and the other icons get no picture
    // either.
    c.icons[i].SetImage(first);
    c.icons[i].SetPosition(PartCX() + b.x + half, PartCY() + b.y);
  }
  c.Show(true);
  g->list.Add(&c);
}

// Entry 0 of the file is row 1, as row 0 is never shown. An entry holds five frame images,
// pictures A and B, then x and y.
void LoadWeapons(qRdrNode* weapons) {
  const int32 cx = PartCX(), cy = PartCY(), half = g->offsetX / 2;
  for (int32 row = 1; row < kSlots; ++row) {
    const qRdrNode* entry = Element(weapons, row - 1);
    HudWeaponSlot& slot = g->slots[row];
    int32 at[2] = {};
    // Without both coordinates the row is skipped whole: no images are loaded and its widgets do
    // not join the list.
    if (entry == nullptr || qGuiReadInts(entry, 7, at, 2) != 2) continue;
    for (int32 i = 0; i < 5; ++i) {
      const qRdrNode* name = qGuiChild(entry, i);
      if (name != nullptr && name->type == QRDR_STRING) slot.stateImages[i] = LoadImage(name->value.s);
    }
    const qRdrNode* a = qGuiChild(entry, 5);
    const qRdrNode* b = qGuiChild(entry, 6);
    if (a != nullptr && a->type == QRDR_STRING) slot.pictureA = LoadImage(a->value.s);
    if (b != nullptr && b->type == QRDR_STRING) slot.pictureB = LoadImage(b->value.s);
    slot.x = at[0];
    slot.y = at[1];
    const int32 x = at[0] + half, y = at[1];
    // Sizes count as 0 for an image that did not load, so the positions below can still be worked
    // out.
    const int32 w0 = slot.stateImages[0] != nullptr ? slot.stateImages[0]->width : 0;
    const int32 h0 = slot.stateImages[0] != nullptr ? slot.stateImages[0]->height : 0;
    const int32 wa = slot.pictureA != nullptr ? slot.pictureA->width : 0;
    const int32 ha = slot.pictureA != nullptr ? slot.pictureA->height : 0;
    slot.frame.SetPosition(cx + x, cy + y);
    // The erase rectangles lie in part C's image, so they leave out cx and cy, which the screen
    // positions add.
    slot.frameErase = RECT{x, y, x + w0, y + h0};
    // The text is centred on this point, the middle of ammoErase. With w0 45 it is x + 23, halfway
    // between x + 3 and x + 43.
    slot.ammo.SetPosition(cx + x + (w0 - 5) / 2 + 3, cy + y + h0);
    slot.ammoErase = RECT{x + 3, y + h0, x + w0 - 2, y + h0 + 12};
    slot.ammo.SetText("   ");
    // The picture sits in the frame's lower right corner, one pixel in. Picture A's size sets the
    // place for B too.
    slot.corner.SetPosition(cx + x + w0 - wa - 1, cy + y + h0 - ha - 1);
    g->list.Add(&slot.frame);
    g->list.Add(&slot.ammo);
    g->list.Add(&slot.corner);
  }
}

// An entry holds three images, then x and y; an incomplete one leaves its icon out of the list.
// Icons move by the full offsets and start with image 0.
void LoadModes(qRdrNode* modes) {
  for (int32 i = 0; i < 4; ++i) {
    const qRdrNode* entry = Element(modes, i);
    ModeIcon& icon = g->modes[i];
    int32 at[2] = {};
    if (entry == nullptr || qGuiReadInts(entry, 3, at, 2) != 2) continue;
    for (int32 k = 0; k < 3; ++k) {
      const qRdrNode* name = qGuiChild(entry, k);
      if (name != nullptr && name->type == QRDR_STRING) icon.images[k] = LoadImage(name->value.s);
    }
    icon.bitmap.SetImage(icon.images[0]);
    icon.bitmap.SetPosition(g->offsetX + at[0], g->offsetY + at[1]);
    icon.rect = RECT{icon.bitmap.x, icon.bitmap.y, icon.bitmap.x + icon.bitmap.ImageWidth(),
                     icon.bitmap.y + icon.bitmap.ImageHeight()};
    g->list.Add(&icon.bitmap);
  }
}

}  // namespace hud

using namespace hud;

void HudSetNaniteGauge(float fraction) {
  if (g == nullptr) return;
  // NaN and both infinities count as empty, so plus infinity gives 0 and not a full gauge.
  const float f = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 1.0f) : 0.0f;
  // Exactly a quarter is still yellow; red starts below it.
  g->shieldBar.colour = Pack(f >= 0.25f ? kYellow : kRed);
  SetBarFraction(&g->shieldBar, g->shieldBarRect, f);
  // Rounded up, so a fraction of 0.001 shows 1 and only an empty gauge shows 0.
  g->gaugeText.Printf("%d", int32(std::ceil(f * 100.0f)));
  g->shieldBar.Invalidate();
  g->gaugeText.Invalidate();
}

void HudSetCanisterCount(int32 count) {
  if (g == nullptr || count == g->canisters.count) return;
  // Up to 4 is stored although Draw stops at three icons.
  g->canisters.count = std::clamp(count, 0, 4);
  g->canisters.Invalidate();
}

void HudSetScore(int32 score) {
  if (g != nullptr) g->score.Printf("%d", score);
}

void HudSetWeaponAmmo(int32 row, int32 side, float ammunition) {
  HudWeaponSlot* slot = Slot(row);
  // A value for the side that the slot is not showing is dropped, not kept for later.
  if (slot == nullptr || slot->side != side) return;
  ShowAmmo(*slot, ammunition);
}

void HudSetWeaponSlotState(int32 row, int32 state) {
  HudWeaponSlot* slot = Slot(row);
  if (slot == nullptr || state < 0 || state >= kStateImages) return;
  SetFrame(*slot, state);
  // States 0 and 3 are side 0 and states 1 and 4 side 1, with the corner picture changed to match.
  // State 5 and the default, which takes 2 and 6, change only the side and leave the corner alone.
  switch (state) {
    case 0:
    case 3:
      ApplySide(*slot, 0);
      break;
    case 1:
    case 4:
      ApplySide(*slot, 1);
      break;
    case 5:
      slot->side = 0;
      break;
    default:
      slot->side = 1;
      break;
  }
}

// The corner shows the picture named by index itself, where ApplySide shows the opposite one. The
// slot's side does not change.
void HudSetWeaponSlotImage(int32 row, int32 index) {
  HudWeaponSlot* slot = Slot(row);
  if (slot == nullptr || (index != 0 && index != 1)) return;
  if (index == 0) {
    slot->stateImages[5] = slot->pictureA;
  } else {
    slot->stateImages[6] = slot->pictureB;
  }
  slot->corner.SetImage(slot->stateImages[5 + index]);
}

// Only the widgets are emptied. The loaded images and the side stay in the slot, so
// HudSetWeaponSlotState can fill it again.
void HudClearWeaponSlot(int32 row) {
  HudWeaponSlot* slot = Slot(row);
  if (slot == nullptr) return;
  slot->frame.SetImage(nullptr);
  slot->corner.SetImage(nullptr);
  slot->ammo.SetText("");
  slot->ammo.Invalidate();
}

void HudSelectWeapon(int32 row, int32 side, float ammunition) {
  if (g == nullptr || row < 0 || row >= kSlots || (side != 0 && side != 1)) return;
  // Row 0 only forgets the highlight; the frame of the slot highlighted before is not redrawn
  // here.
  if (row == 0) {
    g->highlightRow = 0;
    g->highlightSide = 0;
    return;
  }
  HudWeaponSlot& slot = g->slots[row];
  if (row == 1) {
    // The secondary weapon is never highlighted.
    SetFrame(slot, side);
    ApplySide(slot, side);
    if (slot.side == side) ShowAmmo(slot, ammunition);
    return;
  }
  // The old slot goes back to the plain frame of its side before the new one is drawn, so
  // selecting the same row again still ends highlighted.
  if (g->highlightRow >= 2) {
    HudWeaponSlot& previous = g->slots[g->highlightRow];
    SetFrame(previous, previous.side);
    ApplySide(previous, previous.side);
  }
  g->highlightRow = row;
  g->highlightSide = side;
  // Without ammunition the row is recorded as selected, but its frame and side stay as they were.
  if (ammunition > 0.0f) {
    SetFrame(slot, 3 + side);
    ApplySide(slot, side);
  }
  // Tested after ApplySide, which may just have changed the slot's side to the selected one.
  if (side == slot.side) ShowAmmo(slot, ammunition);
}

void HudSetModeIcon(int32 icon, int32 state) {
  if (g == nullptr || icon < 0 || icon > 3 || state < 0 || state > 2) return;
  // State 2 belongs to one icon at a time: the one that had it falls back to image 1. If that is
  // the same icon, the last line gives it image 2 again, so this step must come first.
  if (state == 2) {
    ModeIcon& previous = g->modes[g->currentMode];
    previous.bitmap.SetImage(previous.images[1]);
    g->currentMode = icon;
  }
  g->modes[icon].bitmap.SetImage(g->modes[icon].images[state]);
}
