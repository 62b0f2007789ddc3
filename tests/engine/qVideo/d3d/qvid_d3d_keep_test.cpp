// The flip present with keep on the OpenGL device: a kept present shows the back buffer, where the
// 2D screens are drawn, so the menus and the briefing stay visible over a 3D mode. A 3D frame is
// shown by a present without keep, or by a kept present after the render surface was copied to
// the back buffer (the game's way into its screen effects). The kept pixels stay in the render
// surface and survive the next 3D drawing. Runs in a child process that ends with _Exit, as the
// GL driver keeps allocations to the end of the process.
#include <cstdlib>

#include "tests/engine/qVideo/d3d/d3d_fixture.h"

namespace {

int32 shown(int32 x, int32 y) {
  const plat::VidFrame& f = static_cast<plat::VidMemoryDisplay*>(qVidState.dd)->lastFrame();
  return f.pixels[static_cast<size_t>(y) * f.width + x];
}

void drawRedQuad() {
  qVidBeginScene();
  Quad quad(100, 100, 300, 300, 0.5f);
  qVidOps.prim.drawFlatPoly(quad.v, 0xF800, 255, 4, 0, 0);
  qVidEndScene();
}

void putHudPixel(u16 colour) {
  qVidLockRender();
  qVidGetRenderPixels()[5 * qVidGetRenderPitch() / 2 + 5] = colour;
  qVidUnlockRender();
}

// 0 when all went well, else the number of the check that failed.
int keptPresents() {
  plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
  plat::vid3DSelectBackEnd(plat::Vid3DBackEnd::kOpenGl);
  plat::vidSetDeviceProvider(nullptr);
  plat::vidSetWindowHost(nullptr);
  qVidInitState();
  if (qVidSelectDevice(0) != 1) return 1;
  if (qVidOpen(nullptr, 1, 1, QVID_640x480x16) != 0) return 2;
  qVidSetClearColor(0x001F);
  qVidSetClearScreen(1);

  // A 3D frame with its HUD, presented without keep: both are shown.
  qVidClearRender(nullptr, nullptr);
  drawRedQuad();
  putHudPixel(0xFFFF);
  if (qVidPresent(nullptr, nullptr, 0, 0) != 0) return 3;
  if (shown(200, 200) != 0xF800 || shown(5, 5) != 0xFFFF || shown(400, 400) != 0x001F) return 4;

  // A 2D screen in the back buffer, presented with wait and keep over the 3D mode: the screen is
  // shown, not the 3D frame under it.
  qVidClearRender(nullptr, nullptr);
  drawRedQuad();
  if (qVidLock() != 0) return 5;
  u16* back = qVidGetBackPixels();
  const int32 stride = qVidGetBackPitch() / 2;
  for (int32 y = 0; y < qVidGetBackHeight(); ++y)
    for (int32 x = 0; x < qVidGetBackWidth(); ++x) back[y * stride + x] = 0x07E0;
  back[10 * stride + 10] = 0xFFE0;
  qVidUnlock();
  if (qVidPresent(nullptr, nullptr, 1, 1) != 0) return 6;
  if (shown(200, 200) != 0x07E0 || shown(10, 10) != 0xFFE0) return 7;

  // The kept screen is now the render surface's picture: 3D drawn next without a clear goes over
  // it, and the screen survives around the new polygon.
  drawRedQuad();
  if (qVidPresent(nullptr, nullptr, 0, 0) != 0) return 8;
  if (shown(200, 200) != 0xF800 || shown(10, 10) != 0xFFE0 || shown(400, 400) != 0x07E0) return 9;

  // A 3D frame copied to the back buffer first is what a kept present shows, HUD included.
  qVidClearRender(nullptr, nullptr);
  drawRedQuad();
  putHudPixel(0xFFFF);
  qVidOps.draw.copyRenderToBack(nullptr, nullptr);
  if (qVidPresent(nullptr, nullptr, 1, 1) != 0) return 10;
  if (shown(200, 200) != 0xF800 || shown(5, 5) != 0xFFFF || shown(400, 400) != 0x001F) return 11;
  if (shown(10, 10) != 0x001F) return 12;  // nothing of the earlier 2D screen is left

  if (qVidClose() != 0) return 13;
  return 0;
}

TEST(D3DOnOpenGl, AKeptPresentShowsTheBackBufferAndKeepsItForThe3DFrameAfter) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(keptPresents()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
