// Bitmaps: one image drawn whole, or in up to four part redraws.
#include <algorithm>
#include <cstdlib>

#include "gui/gui_internal.h"
#include "gui/gui_widget.h"
#include "qImage/qimage.h"
#include "qImage/qimg_texture.h"
#include "qRender/qrender.h"

// Allocates zero-filled 16-bit images and draws a widget's image, either whole or through a few
// part slots. AddDirtyRect fills a slot, and each Draw repaints the filled slots and counts them
// down; once dirtyCount is back at 0, Draw paints the whole image again. The x and y fields hold
// the drawn corner even for a centred bitmap, and SetPosition, GetX and GetY convert to and from
// the centre. The ownsImage flag tells whether the bitmap releases its image or merely shows it.
qImgImage* qGuiNewImage16(int32 w, int32 h, u8 extraFlags) {
  if (w <= 0 || h <= 0) return nullptr;
  void* const pixels = std::calloc(static_cast<size_t>(w) * h, 2);
  qImgImage* const image = pixels != nullptr ? qImgNew() : nullptr;
  // If qImgNew failed, no image holds the pixels yet, so they are freed here.
  if (image == nullptr) {
    std::free(pixels);
    return nullptr;
  }
  qImgSetSize(image, w, h);
  qImgSetBuffers(image, pixels, nullptr);
  qImgSetFlags(image, QIMG_FLAG_16BIT | QIMG_FLAG_OWNS_PIXELS | extraFlags);
  return image;
}

CGuiBitmap::CGuiBitmap(int32 centred) : CGuiWidget(0, 0), centred(centred) {}

CGuiBitmap::~CGuiBitmap() { FreeImage(); }

int32 CGuiBitmap::ImageWidth() const { return image != nullptr ? image->width : 0; }
int32 CGuiBitmap::ImageHeight() const { return image != nullptr ? image->height : 0; }

void CGuiBitmap::Draw() {
  if (image == nullptr) return;
  if (dirtyCount == 0) {
    EraseBackground();
    qRndrBlitImage(image, x, y, 0, sourceRect);
    return;
  }
  // Part redraws do not erase the background first; only the whole draw does.
  for (qGuiPartSlot& part : parts) {
    if (part.count <= 0) continue;
    qRndrBlitImage(image, part.x, part.y, 0, &part.rect);
    if (--part.count == 0) --dirtyCount;
  }
}

void CGuiBitmap::SetPosition(int32 nx, int32 ny) {
  // The offset uses the image present now, so a centred bitmap needs its image before its
  // position; setting an image later does not move the corner.
  if (centred && image != nullptr) {
    // Halves truncate toward zero, as the centre read back by GetX does.
    CGuiWidget::SetPosition(nx - ImageWidth() / 2, ny - ImageHeight() / 2);
  } else {
    CGuiWidget::SetPosition(nx, ny);
  }
}

// Adds back the half that SetPosition took off: an image 101 wide placed at 200 is drawn from 150
// and reads back as 200.
int32 CGuiBitmap::GetX() const { return centred && image != nullptr ? x + ImageWidth() / 2 : x; }
int32 CGuiBitmap::GetY() const { return centred && image != nullptr ? y + ImageHeight() / 2 : y; }

void CGuiBitmap::FitBackgroundRect() {
  const RECT r = {x, y, x + ImageWidth(), y + ImageHeight()};
  SetBackgroundRect(&r);
}

qImgImage* CGuiBitmap::SetImageByName(const char* name) {
  if (name == nullptr) return nullptr;
  FreeImage();
  image = qImgLoad(name);
  if (image != nullptr) ownsImage = 1;
  Invalidate();
  return image;
}

qImgImage* CGuiBitmap::SetImage(qImgImage* shown) {
  // An image this bitmap loaded is released when another takes its place, not lost.
  if (ownsImage && image != shown) qImgRelease(image);
  // From here on the caller answers for the image, even if it is the one this bitmap had loaded.
  ownsImage = 0;
  image = shown;
  Invalidate();
  return shown;
}

void CGuiBitmap::FreeImage() {
  // An image that is not owned stays set and is not released.
  if (ownsImage && image != nullptr) {
    qImgRelease(image);
    image = nullptr;
  }
  ownsImage = 0;
}

void CGuiBitmap::SetSourceRect(const RECT* rect) {
  if (rect == nullptr) {
    sourceRect = nullptr;
    return;
  }
  // Copied, so the caller's rectangle need not outlive the call.
  sourceRectStore_ = *rect;
  sourceRect = &sourceRectStore_;
}

void CGuiBitmap::AddDirtyRect(const RECT* rect) {
  if (image == nullptr || rect == nullptr || dirtyCount >= MAX_PARTS) return;
  qGuiPartSlot* slot = nullptr;
  for (qGuiPartSlot& part : parts) {
    if (part.count <= 0) {
      slot = &part;
      break;
    }
  }
  if (slot == nullptr) return;
  RECT r = *rect;
  // For a 100 x 50 image at (10, 20), the rectangle {0, 30, 60, 200} is clipped to {10, 30, 60,
  // 70} and stored relative to the corner as {0, 10, 50, 50}.
  r.left = std::max(r.left, x);
  r.right = std::min(r.right, x + ImageWidth());
  r.top = std::max(r.top, y);
  r.bottom = std::min(r.bottom, y + ImageHeight());
  // Tested before dirtyCount goes up, so a rectangle outside the image takes no slot.
  if (r.right <= r.left || r.bottom <= r.top) return;
  ++dirtyCount;
  // With both dirty bits set, the part is repainted by two successive Draw calls.
  slot->count = qGuiDirtyMask == (QGUI_DIRTY_A | QGUI_DIRTY_B) ? 2 : 1;
  slot->x = r.left;
  slot->y = r.top;
  // Relative to the drawn corner (a centred bitmap's GetX is its centre).
  slot->rect = RECT{r.left - x, r.top - y, r.right - x, r.bottom - y};
  Invalidate();
}
