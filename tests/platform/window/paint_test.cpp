/*
 * Checks what painting leaves on a window's canvas. Each test invalidates an area, begins a paint,
 * draws, ends the paint and then reads single pixels back. Begin takes over the invalidated area,
 * and drawing is confined to it, so the order of these calls matters.
 */
#include <gtest/gtest.h>

#include "platform/events/script.h"
#include "platform/window/window.h"

namespace {

// Answers 0 to each message, so the handler itself paints nothing.
struct Quiet : plat::WindowHandler {
  intptr_t OnMessage(HWND, uint32_t, WPARAM, LPARAM) override { return 0; }
};

TEST(Paint, ClipsToTheUpdateRectangleAndTheBitmap) {
  plat::EventScript script;
  Quiet quiet;
  HWND w = plat::WinCreate({"p", 8, 8}, &quiet);
  plat::Bitmap b;
  b.width = 4;
  b.height = 4;
  b.pixels.assign(16, 0xABCDEF);

  // Right and bottom are exclusive: this covers pixels 2 to 5 each way.
  const RECT part{2, 2, 6, 6};
  plat::WinInvalidate(w, &part);
  plat::PaintContext p = plat::WinBeginPaint(w);
  EXPECT_EQ(p.update.left, 2);
  EXPECT_EQ(p.update.bottom, 6);
  plat::PaintBlit(p, 0, 0, 8, 8, b, 0, 0);  // bitmap covers 0..3, update 2..5: only 2..3 drawn
  plat::WinEndPaint(p);
  // (1, 1) is inside the bitmap but outside the update area, and (4, 4) is the other way round;
  // both keep the canvas's 0.
  EXPECT_EQ(plat::WinCanvasPixel(w, 1, 1), 0u);
  EXPECT_EQ(plat::WinCanvasPixel(w, 2, 2), 0xABCDEFu);
  EXPECT_EQ(plat::WinCanvasPixel(w, 3, 3), 0xABCDEFu);
  EXPECT_EQ(plat::WinCanvasPixel(w, 4, 4), 0u);

  // Nothing left to paint: a second begin has an empty update rectangle and draws nothing.
  plat::PaintContext again = plat::WinBeginPaint(w);
  plat::PaintFill(again, RECT{0, 0, 8, 8}, 1);
  EXPECT_FALSE(again.drew);
  plat::WinEndPaint(again);
  plat::WinDestroy(w);
}

TEST(Paint, StretchScalesByNearestPixel) {
  plat::EventScript script;
  Quiet quiet;
  HWND w = plat::WinCreate({"p", 4, 4}, &quiet);
  plat::Bitmap b;
  b.width = 2;
  b.height = 2;
  b.pixels = {1, 2, 3, 4};
  plat::WinInvalidate(w, nullptr);
  plat::PaintContext p = plat::WinBeginPaint(w);
  plat::PaintStretch(p, RECT{0, 0, 4, 4}, b, RECT{0, 0, 2, 2});
  plat::WinEndPaint(p);
  // Scaling by two halves the coordinates: (2, 1) reads source (1, 0), which is 2, and (1, 2)
  // reads source (0, 1), which is 3.
  EXPECT_EQ(plat::WinCanvasPixel(w, 1, 1), 1u);
  EXPECT_EQ(plat::WinCanvasPixel(w, 2, 1), 2u);
  EXPECT_EQ(plat::WinCanvasPixel(w, 1, 2), 3u);
  EXPECT_EQ(plat::WinCanvasPixel(w, 3, 3), 4u);
  plat::WinDestroy(w);
}

}  // namespace
