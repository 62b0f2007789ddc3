// Texture scrolling: once per presented frame, wrapped by whole repeats at the software range.

#include <gtest/gtest.h>

#include <cmath>

#include "qImage/qimage.h"
#include "qImage/qimg_texture.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_project.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"

namespace {

// One textured triangle on a 256 x 64 texture and one untextured triangle.
struct ScrollModel {
  qImgImage image{};
  qImgTexture texture{};
  vModMaterial textured{};
  vModMaterial plain{};
  float uv[6] = {0, 0, 1, 0, 0, 1};
  float plainUV[6] = {0, 0, 1, 0, 0, 1};
  vModPolygon polys[2]{};
  Model3D model{};
  ScrollModel() {
    image.log2Width = 8;
    image.log2Height = 6;
    texture.image = &image;
    textured.flags = VMOD_MATL_TEXTURED;
    textured.texture = &texture;
    plain.texture = &texture;  // not marked textured: left alone
    polys[0] = vModPolygon{3, 0, nullptr, nullptr, uv, &textured, {}};
    polys[1] = vModPolygon{3, 0, nullptr, nullptr, plainUV, &plain, {}};
    model.polyCount = 2;
    model.polys = polys;
    model.scrollU = 0.5f;
    model.scrollFrame = -1;
  }
};

class ScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedFrame_ = qVidFrameCount;
    qFrameClock.frameTime = 1.0f;
  }
  void TearDown() override {
    qVidFrameCount = savedFrame_;
    qFrameClock.frameTime = 0.0f;
    qVidHardware = 0;
  }
  int32 savedFrame_ = 0;
};

TEST_F(ScrollTest, ShiftsOncePerFrameAndWrapsAtEightRepeats) {
  ScrollModel m;
  int32 firstWrap = -1;
  for (int32 frame = 1; frame <= 40; frame++) {
    qVidFrameCount = frame;
    ASSERT_EQ(vModScrollModelTextures(&m.model), 0);
    ASSERT_EQ(vModScrollModelTextures(&m.model), 0);  // drawn twice, shifted once
    const float unwrapped = 1.0f + 0.5f * static_cast<float>(frame);
    const float shift = m.uv[2] - unwrapped;
    EXPECT_EQ(shift, std::round(shift)) << frame;  // whole repeats only
    EXPECT_EQ(m.uv[0] + 1.0f, m.uv[2]);
    EXPECT_LE(std::fabs(m.uv[2]), 8.0f);
    if (shift != 0.0f && firstWrap < 0) firstWrap = frame;
    EXPECT_EQ(m.uv[1], 0.0f);  // v speed 0
  }
  EXPECT_EQ(firstWrap, 13);  // when the largest coordinate rounds up to 8
  EXPECT_EQ(m.plainUV[2], 1.0f);
  EXPECT_EQ(m.model.scrollFrame, 40);
}

TEST_F(ScrollTest, HardwareRangeAndNullModel) {
  ScrollModel m;
  m.model.scrollU = 0.0f;
  m.model.scrollV = -3.0f;  // 64 texels: 128 >> 6 = 2 repeats
  qVidHardware = 1;
  for (int32 frame = 1; frame <= 10; frame++) {
    qVidFrameCount = frame;
    vModScrollModelTextures(&m.model);
    EXPECT_GE(m.uv[5], -2.0f) << frame;
    EXPECT_LE(m.uv[5], 2.0f) << frame;
  }
  EXPECT_EQ(m.uv[2], 1.0f);
  EXPECT_EQ(vModScrollModelTextures(nullptr), -1);
}

}  // namespace
