// Buttons: four states with an image, a sound and labels each, read from a BUTTONS entry.
#include <algorithm>

#include "gui/gui_screen.h"
#include "gui/gui_text.h"
#include "qImage/qimage.h"
#include "qImage/qimg_texture.h"
#include "qReader/qreader.h"

// Turns a bitmap into a button by swapping the shown image and the visible label set when the
// pointer enters, leaves or clicks, or when the button is enabled or disabled. ReadDefinition
// loads the images, sounds and labels that the event methods then switch between. The state images
// sit in the button's own pointers with ownsImage at 0, so SetImage can swap them without
// releasing any. Two pointers may hold the same image, which is why releasing goes through
// ReleaseImages or ReleaseIfUnused.
void qGuiShowLabels(const std::vector<CGuiLabel*>& labels, bool on) {
  for (CGuiLabel* label : labels) label->Show(on);
}

CGuiButton::CGuiButton() : CGuiBitmap(0) {
  // Of the flags set by the base class, only the hidden bit is kept.
  flags = (flags & QGUI_HIDDEN) | QGUI_REDRAW_ON_DEMAND;
  Invalidate();
}

CGuiButton::~CGuiButton() {
  for (auto* labels : {&normalLabels, &rolloverLabels, &activateLabels, &disableLabels}) {
    for (CGuiLabel* label : *labels) delete label;  // each leaves the screen's list
    labels->clear();
  }
  // Leaves image null and ownsImage 0, so the base destructor's FreeImage finds nothing to release
  // a second time.
  ReleaseImages({});
}

void CGuiButton::ReleaseImages(std::initializer_list<qImgImage**> own) {
  // A state image may also be the one shown (or remembered as normal): release each once.
  std::vector<qImgImage**> slots = {&rolloverImage, &activateImage, &disabledImage, &normalImage, &image};
  // Slots passed in own join the same pass, so an image they share with a standard slot is still
  // released just once.
  slots.insert(slots.end(), own.begin(), own.end());
  std::vector<qImgImage*> released;
  for (qImgImage** slot : slots) {
    qImgImage* const held = *slot;
    *slot = nullptr;
    if (held == nullptr || std::find(released.begin(), released.end(), held) != released.end()) continue;
    released.push_back(held);
    qImgRelease(held);
  }
  ownsImage = 0;
}

void CGuiButton::Invalidate() {
  CGuiBitmap::Invalidate();
  for (CGuiLabel* label : normalLabels) label->Invalidate();
}

// The result points at the hitRect member, so the next call overwrites it. Null means that there
// is nothing to hit: the button is disabled, or has neither an image nor normal labels.
const RECT* CGuiButton::GetHitRect() {
  if (!enabled) return nullptr;
  if (image != nullptr) {
    hitRect = RECT{x, y, x + ImageWidth(), y + ImageHeight()};
    return &hitRect;
  }
  if (normalLabels.empty()) return nullptr;
  const int32 top = normalLabels.front()->GetY();
  int32 bottom = top, left = 0, right = 0;
  for (size_t i = 0; i < normalLabels.size(); ++i) {
    CGuiLabel* const label = normalLabels[i];
    // Labels count as lines stacked from the first one's top: a first label at y 100 with heights
    // 20 and 24 gives a bottom of 144, whatever the second label's own y is.
    bottom += label->GetTextHeight();
    const int32 lx = label->GetX(), w = label->GetTextWidth();
    int32 l = lx, r = lx + w;
    // For a label at x 320 with a text width of 101, centred text spans 270 to 370 and
    // right-aligned text 219 to 320.
    if (label->align == QGUI_ALIGN_CENTRE) {
      l = lx - w / 2;
      r = lx + w / 2;
    } else if (label->align == QGUI_ALIGN_RIGHT) {
      l = lx - w;
      r = lx;
    }
    // The first label sets both edges; starting from the initial zeros would stretch the rectangle
    // to x 0.
    left = i == 0 ? l : std::min(left, l);
    right = i == 0 ? r : std::max(right, r);
  }
  hitRect = RECT{left, top, right, bottom};
  return &hitRect;
}

void CGuiButton::OnClick() {
  const qGuiHost& host = qGuiGetHost();
  host.flushInput();
  if (activateImage != nullptr) SetImage(activateImage);
  // A click cuts the rollover sound off, whereas leaving the button lets it finish.
  if (rolloverVoice != nullptr) {
    host.stopVoice(rolloverVoice);
    rolloverVoice = nullptr;
  }
  if (activateSound != nullptr) activateVoice = host.playSound(activateSound, activateVolume);
  qGuiShowLabels(rolloverLabels, false);
  if (!activateLabels.empty()) {
    qGuiShowLabels(activateLabels, true);
    qGuiShowLabels(normalLabels, false);
  } else {
    // Without activate labels the normal ones come back, so a clicked button keeps its text.
    qGuiShowLabels(normalLabels, true);
  }
}

void CGuiButton::OnRolloverEnter() {
  if (rolloverImage != nullptr) {
    // Happens when the image was not set through ReadDefinition. The shown image is remembered so
    // that OnRolloverLeave can restore it, and ownsImage must be 0 before SetImage, which would
    // otherwise release it.
    if (normalImage == nullptr) {
      normalImage = image;
      ownsImage = 0;  // kept, and released, as the normal image from now on
    }
    SetImage(rolloverImage);
  }
  if (rolloverSound != nullptr) rolloverVoice = qGuiGetHost().playSound(rolloverSound, rolloverVolume);
  if (!rolloverLabels.empty()) {
    qGuiShowLabels(normalLabels, false);
    qGuiShowLabels(activateLabels, false);
    qGuiShowLabels(rolloverLabels, true);
  } else {
    qGuiShowLabels(normalLabels, true);
    qGuiShowLabels(activateLabels, false);
  }
}

void CGuiButton::OnRolloverLeave() {
  if (normalImage != nullptr) SetImage(normalImage);
  rolloverVoice = nullptr;  // the sound plays out
  qGuiShowLabels(rolloverLabels, false);
  qGuiShowLabels(activateLabels, false);
  qGuiShowLabels(normalLabels, true);
}

void CGuiButton::ApplyEnabled() {
  // Hidden in both cases, since the button may be switched while the pointer is on it or after a
  // click.
  qGuiShowLabels(rolloverLabels, false);
  qGuiShowLabels(activateLabels, false);
  if (enabled) {
    qGuiShowLabels(normalLabels, true);
    qGuiShowLabels(disableLabels, false);
    SetImage(normalImage);
  } else {
    qGuiShowLabels(normalLabels, false);
    qGuiShowLabels(disableLabels, true);
    SetImage(disabledImage);
  }
  Invalidate();
}

void CGuiButton::AfterDefinition() {}

// Call this after the slot has received its new image; before that, the scan would find the old
// image in its own slot and keep it.
void CGuiButton::ReleaseIfUnused(qImgImage* old) {
  if (old == nullptr) return;
  for (const qImgImage* held : {image, normalImage, rolloverImage, activateImage, disabledImage}) {
    if (held == old) return;
  }
  qImgRelease(old);
}

void CGuiButton::ReadState(qRdrNode* state, qImgImage** stateImage, qSndSound** sound, float* volume,
                           std::vector<CGuiLabel*>* labels) {
  // A missing entry leaves the state's image, sound, volume and labels as they were; inside an
  // entry, BITMAP and SOUND are each optional.
  if (state == nullptr || state->type != QRDR_LIST) return;
  if (const char* name = qGuiReadString(qRdrFindKey(state, "BITMAP"))) {
    qImgImage* const old = *stateImage;
    *stateImage = qImgLoad(name);
    ReleaseIfUnused(old);
  }
  if (qRdrNode* snd = qRdrFindKey(state, "SOUND")) {
    *sound = qGuiGetHost().findSound(qGuiReadString(snd));
    *volume = qGuiReadFloat(snd, 1, 1.0f);
  }
  if (screen != nullptr) {
    screen->ReadLabels(qRdrFindKey(state, "LABEL"), originX, originY, labels);
    CGuiScreen::ReadFlash(qRdrFindKey(state, "FLASH"), *labels);
  }
}

int32 CGuiButton::ReadDefinition(qRdrNode* node, CGuiScreen* owner) {
  // Set first, because ReadState reads labels only when there is a screen.
  screen = owner;
  Show(true);
  if (owner != nullptr) {
    owner->Add(this);
    originX = owner->originX;
    originY = owner->originY;
  }
  // By now the button is shown and in the owner's list, even though 0 is returned.
  if (node == nullptr) return 0;
  int32 v[2];
  if (qGuiReadInts(qRdrFindKey(node, "POSITION"), 0, v, 2) == 2) {
    originX += v[0];
    originY += v[1];
  }
  // POSITION moves the origin that the labels share, while the BITMAP offset moves the image
  // alone. With the owner's origin at (10, 20), POSITION 100 50 and a BITMAP offset of 5 5, the
  // image goes to (115, 75) and the labels are read with (110, 70).
  int32 px = originX, py = originY;
  if (qRdrNode* bitmap = qRdrFindKey(node, "BITMAP")) {
    if (const char* name = qGuiReadString(bitmap)) {
      // The button keeps its state images itself (ownsImage stays 0) and releases them once each.
      qImgImage* const old = normalImage;
      normalImage = qImgLoad(name);
      // Has to come before ReleaseIfUnused, because until then image may still point at the old
      // picture.
      SetImage(normalImage);
      ReleaseIfUnused(old);
    }
    if (qGuiReadInts(bitmap, 1, v, 2) == 2) {
      px += v[0];
      py += v[1];
    }
  }
  SetPosition(px, py);
  // GetHitRect depends on the image and position set above. When it returns null, no background is
  // set.
  if (owner != nullptr && owner->grabComposed != nullptr) {
    if (const RECT* r = GetHitRect()) SetBackground(owner->grabComposed, r);
  }
  ReadState(qRdrFindKey(node, "ROLLOVER"), &rolloverImage, &rolloverSound, &rolloverVolume, &rolloverLabels);
  ReadState(qRdrFindKey(node, "DISABLE"), &disabledImage, &disableSound, &disableVolume, &disableLabels);
  ReadState(qRdrFindKey(node, "ACTIVATE"), &activateImage, &activateSound, &activateVolume, &activateLabels);
  // The normal state's LABEL and FLASH stand directly in the button's entry, not in a sub-entry
  // like those of the other states.
  if (owner != nullptr) {
    owner->ReadLabels(qRdrFindKey(node, "LABEL"), originX, originY, &normalLabels);
    CGuiScreen::ReadFlash(qRdrFindKey(node, "FLASH"), normalLabels);
  }
  return 1;
}
