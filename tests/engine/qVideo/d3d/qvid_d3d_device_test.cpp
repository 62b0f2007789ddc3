// The 3D device through the video layer: set-up, the state cache, fog, scenes, clears, the
// render surface shared between the device and the CPU, and the flip present.
#include <gmock/gmock.h>

#include <thread>

#include "tests/engine/qVideo/d3d/d3d_fixture.h"

using ::testing::ElementsAre;

namespace {

TEST_F(D3DTest, ModeSetCreatesTheDeviceWithItsStatesAndDefaultTexture) {
  ASSERT_EQ(open3D(), 0);
  ASSERT_NE(rec(), nullptr);
  EXPECT_EQ(qVidHardware, 1);
  EXPECT_EQ(qVidState.clearScreen, 1);
  EXPECT_EQ(qVidState.wireFrame, -1);
  const std::vector<plat::Vid3DCall>& c = rec()->calls;
  // One viewport call and twelve states make 13, so at least one more call must follow them, for
  // the default texture.
  ASSERT_GE(c.size(), 14u);
  EXPECT_EQ(c[0].what, "viewport");
  EXPECT_EQ(c[0].rect.right, 640);
  EXPECT_EQ(c[0].rect.bottom, 480);
  std::vector<std::string> names;
  std::vector<uint32_t> values;
  for (size_t i = 1; i <= 12; ++i) {
    names.push_back(c[i].what);
    values.push_back(c[i].value);
  }
  EXPECT_THAT(names, ElementsAre("state CULLMODE", "state ZENABLE", "state ZFUNC", "state SPECULARENABLE",
                                 "state SHADEMODE", "state TEXTUREPERSPECTIVE", "state TEXTUREMAG",
                                 "state TEXTUREMIN", "state SRCBLEND", "state DESTBLEND", "state FOGENABLE",
                                 "light FOGMODE"));
  // Depth passes on greater or equal, so larger z values are nearer, which is why depth clears
  // write 0. The last value is 0 because the fog mode travels in the call's number field, checked
  // below.
  EXPECT_THAT(values, ElementsAre(plat::kVidCullNone, 1u, plat::kVidCmpGreaterEqual, 0u, plat::kVidShadeFlat,
                                  1u, plat::kVidFilterLinear, plat::kVidFilterLinear,
                                  plat::kVidFactorSrcAlpha, plat::kVidFactorInvSrcAlpha, 1u, 0u));
  EXPECT_FLOAT_EQ(c[12].number, static_cast<float>(plat::kVidFogLinear));
  // The default texture: the 8 x 8 pattern in the display format.
  ASSERT_NE(qVidState.defaultTexture, nullptr);
  const std::vector<uint16_t>* pixels = rec()->loadedPixels(qVidState.defaultTexture->handle);
  ASSERT_NE(pixels, nullptr);
  EXPECT_TRUE(std::equal(pixels->begin(), pixels->end(), qVidDefaultImagePixels()));
  EXPECT_EQ(qVidState.defaultTexture->blend, QVID_BLEND_DECAL);
}

TEST_F(D3DTest, NoDeviceMeansTheModeSetFails) {
  // Only the next device creation fails. The mode set must then leave the video closed and hold no
  // device pointer.
  plat::vid3DFailDeviceCreates(1);
  EXPECT_EQ(open3D(), 1);
  EXPECT_TRUE(reported("D3DERR_INVALID_DEVICE"));
  EXPECT_EQ(qVidState.open, 0);
  EXPECT_EQ(qVidState.d3d, nullptr);
}

TEST_F(D3DTest, AStateSentTwiceReachesTheDeviceOnce) {
  ASSERT_EQ(open3D(), 0);
  Quad q(10, 10, 20, 20, 0.5f);
  // The first draw sends whatever states a textured polygon needs, so that the second, with the
  // same settings, has only its fan to send.
  qVidOps.prim.drawTexturedPoly(q.v, q.uv, 4, qVidState.defaultTexture, 0, 1.0f, 0);
  size_t m = mark();
  qVidOps.prim.drawTexturedPoly(q.v, q.uv, 4, qVidState.defaultTexture, 0, 1.0f, 0);
  EXPECT_THAT(since(m), ElementsAre("fan"));
  // A flat polygon turns only the texture off (shading is flat for both).
  m = mark();
  qVidOps.prim.drawFlatPoly(q.v, 0xFFFF, 255, 4, 0, 0);
  EXPECT_THAT(since(m), ElementsAre("state TEXTUREHANDLE", "fan"));
  m = mark();
  qVidOps.draw.setFogEnd(100.0f);
  qVidOps.draw.setFogEnd(100.0f);
  qVidOps.draw.setFogStart(5.0f);
  qVidOps.draw.setFogStart(5.0f);
  EXPECT_THAT(since(m), ElementsAre("light FOGEND", "light FOGSTART"));
}

TEST_F(D3DTest, FogSlots) {
  ASSERT_EQ(open3D(), 0);
  size_t m = mark();
  qVidOps.draw.setFogEnable(1);  // already on since set-up
  EXPECT_TRUE(since(m).empty());
  qVidOps.draw.setFogEnable(0);
  EXPECT_THAT(since(m), ElementsAre("state FOGENABLE"));
  EXPECT_EQ(rec()->state(plat::Vid3DState::kFogEnable), 0u);

  const float fog[3] = {0.5f, 0.25f, 1.0f};  // 127.5, 63.75, 255: rounded 0x80, 0x40, 0xFF
  qVidSetFogColor(fog);
  m = mark();
  // Unlike the single slots, setFog switches fog on and sends colour, mode, start and end
  // together.
  qVidOps.draw.setFog(10.0f, 90.0f);
  const std::vector<plat::Vid3DCall> c = callsSince(m);
  ASSERT_EQ(c.size(), 5u);
  EXPECT_EQ(c[0].what, "state FOGENABLE");
  EXPECT_EQ(c[0].value, 1u);
  EXPECT_EQ(c[1].what, "state FOGCOLOR");
  // The colour is packed with red in bits 16 to 23, green in 8 to 15 and blue in the lowest byte.
  EXPECT_EQ(c[1].value, 0x008040FFu);
  EXPECT_EQ(c[2].what, "light FOGMODE");
  EXPECT_EQ(c[3].what, "light FOGSTART");
  EXPECT_FLOAT_EQ(c[3].number, 10.0f);
  EXPECT_EQ(c[4].what, "light FOGEND");
  EXPECT_FLOAT_EQ(c[4].number, 90.0f);
  // What setFog sent is remembered: turning fog off again reaches the device.
  m = mark();
  qVidOps.draw.setFogEnable(0);
  // An end of 90 is what setFog already sent, so this call adds nothing and only the switch-off is
  // recorded.
  qVidOps.draw.setFogEnd(90.0f);
  EXPECT_THAT(since(m), ElementsAre("state FOGENABLE"));

  // The colour slot sends the device fog colour once per change.
  const float blue[3] = {0, 0, 1};
  qVidSetFogColor(blue);
  m = mark();
  // The first call sends blue, and the second finds it unchanged and sends nothing.
  qVidApplyFogColor();
  qVidApplyFogColor();
  ASSERT_EQ(callsSince(m).size(), 1u);
  EXPECT_EQ(callsSince(m)[0].value, 0x000000FFu);
}

TEST_F(D3DTest, BeginSceneSendsPendingFillModeAndDither) {
  ASSERT_EQ(open3D(), 0);
  qVidSetWireFrame(1);
  qVidSetDither(1);
  size_t m = mark();
  // The setters only store their values; the scene start sends them, after the begin call itself.
  // Both fields then go back to -1, which means nothing is waiting, so the next scene does not
  // send them again.
  qVidBeginScene();
  std::vector<plat::Vid3DCall> c = callsSince(m);
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[0].what, "begin");
  EXPECT_EQ(c[1].what, "state FILLMODE");
  EXPECT_EQ(c[1].value, plat::kVidFillWireframe);
  EXPECT_EQ(c[2].what, "state DITHERENABLE");
  EXPECT_EQ(qVidState.wireFrame, -1);
  EXPECT_EQ(qVidState.dither, -1);
  qVidEndScene();
  // Another pending value than 0 or 1 stays pending and sends nothing.
  qVidSetWireFrame(5);
  m = mark();
  qVidBeginScene();
  EXPECT_THAT(since(m), ElementsAre("begin"));
  EXPECT_EQ(qVidState.wireFrame, 5);
  qVidEndScene();
  rec()->faults.failScenes = 1;
  // The scene start is called directly here because the test needs its return code.
  EXPECT_EQ(qVidD3DBeginScene(), QVID_ERR_DISPLAY);
  EXPECT_TRUE(reported("D3DERR_SCENE_BEGIN_FAILED"));
}

TEST_F(D3DTest, ClearsFillColourOnTheDeviceAndDepthWithZero) {
  ASSERT_EQ(open3D(), 0);
  qVidSetClearColor(0x1234);
  size_t m = mark();
  const RECT colour{0, 0, 100, 50}, depth{10, 10, 20, 20};
  ASSERT_EQ(qVidClearRender(&colour, &depth), 0);
  std::vector<plat::Vid3DCall> c = callsSince(m);
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].what, "fill");
  EXPECT_EQ(c[0].value, 0x1234u);
  EXPECT_EQ(c[0].rect.right, 100);
  EXPECT_EQ(c[1].what, "clearDepth");
  EXPECT_EQ(c[1].rect.left, 10);
  EXPECT_EQ(c[1].number, 0.0f);
  m = mark();
  // A null rectangle clears the depth of the whole 640 x 480 surface.
  ASSERT_EQ(qVidClearDepthRect(nullptr), 0);
  c = callsSince(m);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].rect.right, 640);
  EXPECT_EQ(c[0].rect.bottom, 480);
}

TEST_F(D3DTest, TheCpuSeesTheDeviceFrameAndTheDeviceSeesCpuWrites) {
  ASSERT_EQ(open3D(), 0);
  qVidSetClearColor(0x07E0);
  ASSERT_EQ(qVidClearRender(nullptr, nullptr), 0);
  size_t m = mark();
  // The clear was done by the device, so its frame is newer than the CPU's copy. The lock has to
  // read it back first, or the CPU would draw over old pixels.
  ASSERT_EQ(qVidLockRender(), 0);
  EXPECT_THAT(since(m, true), ElementsAre("readFrame"));
  EXPECT_EQ(qVidGetRenderPixels()[5], 0x07E0);
  qVidGetRenderPixels()[0] = 0xF800;  // the HUD draws
  ASSERT_EQ(qVidUnlockRender(), 0);
  // The next 3D drawing first takes the CPU's pixels; a present shows both.
  Quad q(10, 10, 20, 20, 0.5f);
  m = mark();
  qVidOps.prim.drawFlatPoly(q.v, 0xFFFF, 255, 4, 0, 0);
  // The CPU's frame is written to the device before the fan is drawn. In the other order the write
  // would cover the new polygon with the older picture.
  EXPECT_THAT(since(m, true), ElementsAre("state TEXTUREHANDLE", "writeFrame", "fan"));
  ASSERT_EQ(qVidPresent(nullptr, nullptr, 0, 0), 0);
  const plat::VidFrame& shown = display()->lastFrame();
  ASSERT_EQ(shown.width, 640);
  // Pixel 0 comes from the CPU and pixel 1 from the device's clear, and both lie outside the
  // polygon, which starts at 10, 10.
  EXPECT_EQ(shown.pixels[0], 0xF800);
  EXPECT_EQ(shown.pixels[1], 0x07E0);
}

TEST_F(D3DTest, PresentWithKeepShowsTheBackBufferAndRestoresALostPrimary) {
  ASSERT_EQ(open3D(), 0);
  ASSERT_EQ(qVidLock(), 0);
  qVidGetBackPixels()[3] = 0x001F;
  ASSERT_EQ(qVidUnlock(), 0);
  // The first loss is repaired by the present itself, which still shows the back buffer. The
  // second time the restore is made to fail, so the present returns an error.
  display()->loseSurface(qVidState.primary);
  ASSERT_EQ(qVidPresent(nullptr, nullptr, 1, 1), 0);
  EXPECT_EQ(display()->lastFrame().pixels[3], 0x001F);
  display()->loseSurface(qVidState.primary);
  display()->faults.failRestores = 1;
  EXPECT_EQ(qVidPresent(nullptr, nullptr, 0, 0), QVID_ERR_DISPLAY);
  EXPECT_TRUE(reported("DDERR_SURFACELOST"));
}

TEST_F(D3DTest, EveryDeviceCallHoldsTheDisplayLock) {
  ASSERT_EQ(open3D(), 0);
  int calls = 0, free = 0;
  rec()->onCall = [&](const plat::Vid3DCall&) {
    ++calls;
    // Another thread (the briefing screen's) cannot get in while the call runs.
    std::thread other([&] {
      if (qVidState.dd->mutex().try_lock()) {
        ++free;
        qVidState.dd->mutex().unlock();
      }
    });
    // Joining here keeps the device call open until the attempt is over, and makes it safe to read
    // the counter afterwards.
    other.join();
  };
  Quad q(10, 10, 20, 20, 0.5f);
  qVidBeginScene();
  qVidOps.prim.drawTexturedPoly(q.v, q.uv, 4, nullptr, 0, 1.0f, 0);
  qVidEndScene();
  qVidClearRender(nullptr, nullptr);
  qVidLockRender();
  qVidUnlockRender();
  qVidOps.draw.createTexture(nullptr, qVidDefaultImage(), 0, 0, 0);
  // This shows that the hook really ran. Without it, a count of 0 free locks would also pass if no
  // device call had been made.
  EXPECT_GT(calls, 8);
  EXPECT_EQ(free, 0);
  // The hook refers to local variables of this test, so it must be gone before TearDown closes the
  // video.
  rec()->onCall = nullptr;
}

TEST_F(D3DTest, CloseReleasesTheDeviceAndItsDefaultTexture) {
  ASSERT_EQ(open3D(), 0);
  ASSERT_EQ(qVidClose(), 0);
  EXPECT_EQ(qVidState.d3d, nullptr);
  EXPECT_EQ(qVidState.defaultTexture, nullptr);
  EXPECT_EQ(plat::vid3DCurrentDevice(), nullptr);
  // The slots stay safe without a device.
  Quad q(10, 10, 20, 20, 0.5f);
  // After the close the function table can still be called: drawing does nothing, creating a
  // texture returns null, and starting a scene reports a display error.
  qVidOps.prim.drawFlatPoly(q.v, 0xFFFF, 255, 4, 0, 0);
  qVidOps.prim.flushTransparent();
  EXPECT_EQ(qVidOps.draw.createTexture("t", qVidDefaultImage(), 0, 0, 0), nullptr);
  EXPECT_EQ(qVidD3DBeginScene(), QVID_ERR_DISPLAY);
}

}  // namespace
