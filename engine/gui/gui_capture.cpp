// Capture bitmaps: the screen under the image is kept and put back on erase.
#include <algorithm>

#include "gui/gui_capture.h"
#include "gui/gui_internal.h"
#include "qImage/qimage.h"
#include "qRender/qrender.h"
#include "qVideo/qvideo.h"

CGuiCaptureBitmap::CGuiCaptureBitmap(const char* name, int32 on) : CGuiBitmap(0), capture(on) {
  if (name != nullptr) SetImageByNameAndCapture(name);
}

CGuiCaptureBitmap::~CGuiCaptureBitmap() { qImgRelease(captureImage); }

void CGuiCaptureBitmap::EraseBackground() {
  // The background rectangle is the grab clipped to the surface, relative to the corner: the
  // pixels go back where they were taken from even when the image hung over the left or top.
  if (background != nullptr) {
    qRndrBlitImage(background, x + backgroundRect.left, y + backgroundRect.top, 0, &backgroundRect);
  }
}

void CGuiCaptureBitmap::SetPosition(int32 nx, int32 ny) {
  CGuiBitmap::SetPosition(nx, ny);
  // The drawn corner, which for a centred image is not the position given.
  CaptureAt(x, y);
}

void CGuiCaptureBitmap::SetImageAndCapture(qImgImage* shown) {
  SetImage(shown);
  if (image != nullptr) PrepareCapture();
}

void CGuiCaptureBitmap::SetImageByNameAndCapture(const char* name) {
  if (SetImageByName(name) != nullptr) PrepareCapture();
}

void CGuiCaptureBitmap::SetCapture(int32 on) {
  capture = on;
  if (!on) {
    captureImage = qImgRelease(captureImage);
    SetBackground(nullptr, nullptr);
    return;
  }
  PrepareCapture();
}

void CGuiCaptureBitmap::PrepareCapture() {
  if (!capture || image == nullptr) return;
  captureImage = qImgRelease(captureImage);
  captureImage = qGuiNewImage16(ImageWidth(), ImageHeight(), 0);
  CaptureAt(x, y);
}

void CGuiCaptureBitmap::CaptureAt(int32 left, int32 top) {
  if (captureImage == nullptr) return;
  const RECT want = {left, top, left + ImageWidth(), top + ImageHeight()};
  int32 sw = 0, sh = 0;
  if (sourceSurface >= 0 && sourceSurface <= QVID_FRONT) {
    sw = qVidState.surfaces[sourceSurface].width;
    sh = qVidState.surfaces[sourceSurface].height;
  }
  const RECT got = {std::max(want.left, 0), std::max(want.top, 0), std::min(want.right, sw),
                    std::min(want.bottom, sh)};
  if (got.right > got.left && got.bottom > got.top && qVidGrabRect(sourceSurface, &want, captureImage) != nullptr) {
    const RECT relative = {got.left - left, got.top - top, got.right - left, got.bottom - top};
    SetBackground(captureImage, &relative);
  } else {
    SetBackground(nullptr, nullptr);
  }
}
