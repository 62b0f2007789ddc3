// Menu toolkit capture bitmap and mouse pointer: a bitmap that saves the screen pixels under
// itself before it is drawn, so that erasing it restores them (the pointer of every screen).
// Owns: its capture image. Threads: as the widgets (gui_widget.h).
#pragma once

#include "gui/gui_widget.h"

class CGuiCaptureBitmap : public CGuiBitmap {
 public:
  explicit CGuiCaptureBitmap(const char* name = nullptr, int32 capture = 1);
  ~CGuiCaptureBitmap() override;  // releases the capture image

  void EraseBackground() override;              // the captured pixels back where they were
  void SetPosition(int32 x, int32 y) override;  // the bitmap's, then captures there
  virtual void SetImageAndCapture(qImgImage* image);        // 30
  virtual void SetImageByNameAndCapture(const char* name);  // 31

  // Off releases the capture and clears the background; on prepares a capture.
  void SetCapture(int32 on);
  // With capture on and an image: a new capture image of the bitmap's size, filled in place.
  void PrepareCapture();
  // Copies the screen under the drawn image (clipped to the surface) into the capture image;
  // the background becomes that capture, or nothing when the grab fails.
  void CaptureAt(int32 left, int32 top);

  qImgImage* captureImage = nullptr;
  int32 capture = 1;
  int32 sourceSurface = 1;  // the back buffer
  int32 reserved0 = 0, reserved1 = 0;
};

class CGuiCursor : public CGuiCaptureBitmap {
 public:
  CGuiCursor() : CGuiCaptureBitmap(nullptr, 1) {}
};
