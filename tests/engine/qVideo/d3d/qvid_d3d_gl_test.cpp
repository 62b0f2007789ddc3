// The OpenGL 3D device under the video layer (Mesa through SDL's offscreen driver): a textured
// fan with depth-tested and blended polygons around it, read back into the render surface and
// presented; a pixel the CPU draws in between survives the next 3D drawing, and the key colour
// of a keyed texture lets the polygon behind show. Runs in a child process
// that ends with _Exit, as the GL driver keeps allocations to the end of the process.
#include <cstdlib>

#include "qImage/qimage.h"
#include "tests/engine/qVideo/d3d/d3d_fixture.h"

namespace {

int32 at(int32 x, int32 y) {
  const plat::VidFrame& f = static_cast<plat::VidMemoryDisplay*>(qVidState.dd)->lastFrame();
  return f.pixels[static_cast<size_t>(y) * f.width + x];
}

// 0 when all went well, else the number of the check that failed.
int texturedFanIsDrawn() {
  plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
  plat::vid3DSelectBackEnd(plat::Vid3DBackEnd::kOpenGl);
  plat::vidSetDeviceProvider(nullptr);  // this machine's display and its OpenGL driver
  plat::vidSetWindowHost(nullptr);
  qVidInitState();
  if (qVidSelectDevice(0) != 1) return 1;
  if (qVidOpen(nullptr, 1, 1, QVID_640x480x16) != 0) return 2;
  if (!qVidState.d3d) return 3;

  u16 texels[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};  // red, green / blue, white
  qImgImage* image = qImgNew();
  qImgSetSize(image, 2, 2);
  qImgSetBuffers(image, texels, nullptr);
  qImgSetFlags(image, QIMG_FLAG_16BIT);
  qVidTexture* texture = qVidOps.draw.createTexture("quads", image, 0, 1, 1);
  if (texture == qVidState.defaultTexture) return 4;

  qVidSetClearColor(0);
  qVidClearRender(nullptr, nullptr);
  qVidBeginScene();
  Quad textured(100, 100, 300, 300, 0.5f);
  qVidOps.prim.drawTexturedPoly(textured.v, textured.uv, 4, texture, 0, 1.0f, 0);
  Quad nearer(260, 260, 350, 350, 0.8f);
  qVidOps.prim.drawFlatPoly(nearer.v, 0x001F, 255, 4, 0, 0);
  Quad farther(50, 50, 150, 150, 0.2f);
  qVidOps.prim.drawFlatPoly(farther.v, 0x07E0, 255, 4, 0, 0);
  Quad glass(400, 100, 500, 200, 0.5f);
  qVidOps.prim.drawFlatPoly(glass.v, 0xF800, 128, 4, 0, 0);
  qVidOps.prim.flushTransparent();
  qVidEndScene();
  if (qVidPresent(nullptr, nullptr, 0, 0) != 0) return 5;
  if (at(150, 150) != 0xF800 || at(250, 150) != 0x07E0 || at(150, 250) != 0x001F) return 6;
  if (at(250, 250) != 0xFFFF) return 7;
  if (at(280, 280) != 0x001F) return 8;                          // the nearer polygon covers the texture
  if (at(120, 120) != 0xF800 || at(60, 60) != 0x07E0) return 9;  // the farther one only outside
  if (at(450, 150) >> 11 < 14 || at(450, 150) >> 11 > 17 || (at(450, 150) & 0x7FF) != 0)
    return 10;  // half red
  if (at(10, 10) != 0) return 11;

  // The HUD draws into the frame; the next 3D drawing keeps it.
  if (qVidLockRender() != 0) return 12;
  qVidGetRenderPixels()[5 * qVidGetRenderPitch() / 2 + 5] = 0xFFFF;
  qVidUnlockRender();
  // A keyed texture over a polygon behind it: the key texel shows what is behind.
  u16 keyedTexels[4] = {0xFFE0, 0xFFE0, 0xFFE0, 0};
  qImgImage* keyedImage = qImgNew();
  qImgSetSize(keyedImage, 2, 2);
  qImgSetBuffers(keyedImage, keyedTexels, nullptr);
  qImgSetFlags(keyedImage, QIMG_FLAG_16BIT);
  qVidTexture* keyed = qVidOps.draw.createTexture("keyed", keyedImage, 1, 1, 1);
  qVidBeginScene();
  Quad behind(400, 300, 500, 400, 0.4f);
  qVidOps.prim.drawFlatPoly(behind.v, 0xF800, 255, 4, 0, 0);
  Quad front(400, 300, 500, 400, 0.6f);
  qVidOps.prim.drawTexturedPoly(front.v, front.uv, 4, keyed, 0, 1.0f, 0);
  qVidEndScene();
  if (qVidPresent(nullptr, nullptr, 0, 0) != 0) return 13;
  if (at(5, 5) != 0xFFFF || at(150, 150) != 0xF800) return 14;
  if (at(425, 325) != 0xFFE0 || at(475, 375) != 0xF800) return 16;
  qVidOps.draw.freeTexture(keyed);
  qImgDestroy(keyedImage);

  qVidOps.draw.freeTexture(texture);
  qImgDestroy(image);
  if (qVidClose() != 0) return 15;
  return 0;
}

TEST(D3DOnOpenGl, ATexturedFanIsDrawnAndReadBack) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(texturedFanIsDrawn()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
