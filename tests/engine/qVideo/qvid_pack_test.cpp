// Colour packing in both display formats, fog colours and the scene bracket.
#include "tests/engine/qVideo/video_fixture.h"

namespace {

using Packing = VideoTest;

// The packing tests set the format directly, bit counts first and then masks, so they need no open
// display.
void use565() { qVidSetDisplayFormat(5, 6, 5, 0xF800, 0x07E0, 0x001F); }
void use555() { qVidSetDisplayFormat(5, 5, 5, 0x7C00, 0x03E0, 0x001F); }

TEST_F(Packing, FormatFields) {
  use565();
  // The shifts move a channel's kept top bits into place. In 565, red goes from bits 3..7 up by 8
  // to bits 11..15, green from bits 2..7 up by 3, and blue down by 3. In 555, red and green each
  // move one bit less.
  EXPECT_EQ(qVidState.display.redShift, 8);
  EXPECT_EQ(qVidState.display.greenShift, 3);
  EXPECT_EQ(qVidState.display.blueShift, 3);
  EXPECT_EQ(qVidState.display.green8Mask, 0xFCu);
  use555();
  EXPECT_EQ(qVidState.display.redShift, 7);
  EXPECT_EQ(qVidState.display.greenShift, 2);
  EXPECT_EQ(qVidState.display.green8Mask, 0xF8u);
  int32 r, g, b;
  qVidGetPixelShifts(&r, &g, &b);
  EXPECT_EQ(r, 7);
  EXPECT_EQ(g, 2);
  EXPECT_EQ(b, 3);
}

TEST_F(Packing, PackRgbInBothFormats) {
  // Low bits are cut, not rounded. For 8, 8, 8 in 565 the parts are 0x0800, 0x0040 and 0x0001,
  // together 0x0841. Green 7 keeps only its bit of value 4, which becomes 0x0020, and 555 drops
  // that too.
  struct Case {
    u8 r, g, b;
    u16 p565, p555;
  } cases[] = {
      {255, 255, 255, 0xFFFF, 0x7FFF}, {255, 0, 0, 0xF800, 0x7C00},
      {0, 255, 0, 0x07E0, 0x03E0},     {0, 0, 255, 0x001F, 0x001F},
      {7, 0, 7, 0x0000, 0x0000},       {0, 7, 0, 0x0020, 0x0000},  // green's 6th bit
      {8, 8, 8, 0x0841, 0x0421},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.r) << "," << int(c.g) << "," << int(c.b));
    use565();
    EXPECT_EQ(qVidPackRGB(c.r, c.g, c.b), c.p565);
    // A colour reference holds red in the low byte, then green, then blue.
    EXPECT_EQ(qVidPackColorRef(u32(c.r) | u32(c.g) << 8 | u32(c.b) << 16), c.p565);
    use555();
    EXPECT_EQ(qVidPackRGB(c.r, c.g, c.b), c.p555);
    EXPECT_EQ(qVidPackColorRef(u32(c.r) | u32(c.g) << 8 | u32(c.b) << 16), c.p555);
  }
}

TEST_F(Packing, PackVec3RoundsEachChannel) {
  // 127.6 rounds to 128, which packs to 0x8000 in 565; cutting it to 127 would give 0x7800.
  const float red[3] = {127.6f, 0, 0};
  const float green[3] = {0, 3.5f, 0};  // rounds to 4: only a 6-bit green keeps it
  use565();
  EXPECT_EQ(qVidPackVec3(red), 0x8000);
  EXPECT_EQ(qVidPackVec3(green), 0x0020);
  use555();
  EXPECT_EQ(qVidPackVec3(red), 0x4000);
  EXPECT_EQ(qVidPackVec3(green), 0x0000);
}

TEST_F(Packing, NoFormatYetPacksNothing) {
  EXPECT_EQ(qVidPackRGB(255, 255, 255), 0);  // state after start: zero bit counts
}

TEST_F(Packing, LightFogChannelOnlyWithHardware) {
  const float a[3] = {0.5f, 0.5f, 0.2f}, b[3] = {0.2f, 0.5f, 0.5f}, c[3] = {0.1f, 0.2f, 0.3f};
  // Starts at 2 because b would select 1, so a change made in software would show. With hardware
  // the largest component decides and the first wins a tie: a gives 0, b gives 1, c gives 2.
  qVidState.lightFogChannel = 2;
  qVidSetLightFogColor(b);  // software: stores the colour only
  EXPECT_EQ(qVidState.lightFogChannel, 2);
  EXPECT_FLOAT_EQ(qVidState.lightFogColor[1], 127.5f);
  qVidSetDriverType(1);
  qVidSetLightFogColor(a);
  EXPECT_EQ(qVidState.lightFogChannel, 0);
  qVidSetLightFogColor(b);
  EXPECT_EQ(qVidState.lightFogChannel, 1);
  qVidSetLightFogColor(c);
  EXPECT_EQ(qVidState.lightFogChannel, 2);
}

int g_fogSends = 0;
int32 countFog() {
  ++g_fogSends;
  return 0;
}

TEST_F(Packing, FogColourGoesToTheDeviceOnlyWhenItChanges) {
  g_fogSends = 0;
  qVidState.displayOps.setFogColor = countFog;
  const float grey[3] = {0.2f, 0.2f, 0.2f};
  qVidSetFogColor(grey);
  qVidApplyFogColor();
  qVidApplyFogColor();
  EXPECT_EQ(g_fogSends, 1);
  EXPECT_FLOAT_EQ(qVidState.deviceFogColor[0], 0.2f * 255.0f);
  const float blend[3] = {0.2f, 0.2f, 0.3f};
  qVidSetBlendFogColor(blend);
  qVidApplyBlendFogColor();
  // The fog and blend colours share one record of what the device holds. Sending the blend colour
  // replaces grey there, so grey must be sent again, the third send.
  qVidApplyFogColor();
  EXPECT_EQ(g_fogSends, 3);
}

TEST_F(Packing, SceneBracket) {
  EXPECT_EQ(qVidBeginScene(), 0);
  EXPECT_EQ(qVidState.sceneOpen, 1);
  // The bracket is a flag, not a counter: two begins are closed by one end, and an extra end does
  // no harm.
  EXPECT_EQ(qVidBeginScene(), 0);
  EXPECT_EQ(qVidState.sceneOpen, 1);
  EXPECT_EQ(qVidEndScene(), 0);
  EXPECT_EQ(qVidState.sceneOpen, 0);
  EXPECT_EQ(qVidEndScene(), 0);
  qVidSetWireFrame(1);
  qVidSetDither(0);
  EXPECT_EQ(qVidState.wireFrame, 1);
  EXPECT_EQ(qVidState.dither, 0);
}

}  // namespace
