// Window and display nodes: defaults, the render target captured at creation, the clear-polygon
// limits and switch, and the display's clear colour handed to the video layer.

#include <vector>

#include "qRender/qrender.h"
#include "qVideo/qvideo.h"
#include "tests/engine/qClass/scene_fixture.h"

namespace {

using scene::Reported;
using scene::Reports;

// Checks window and display nodes together with the global renderer and video state they work
// with. A new window copies the renderer's current target, a closed clear polygon becomes a mask
// in the renderer's span buffer, and a display's clear colour is packed into the video state.
// Because that state outlives a node, the fixture starts the renderer before each test and resets
// it afterwards.
class WindowTest : public scene::SceneTest {
 protected:
  void SetUp() override {
    scene::SceneTest::SetUp();
    qRndrInit();
  }
  void TearDown() override {
    // Closed polygons leave masks behind, and the mask count checked below has to start from none.
    qRndrClearScreenMasks();
    qRndrShutdown();
    qRndrInit();  // the target back to none for the next test
    scene::SceneTest::TearDown();
  }
  vwWindowData* Win(vwNode* n) { return static_cast<vwWindowData*>(n->classData); }
};

TEST_F(WindowTest, NewWindowRecordsTheTargetOfItsMoment) {
  vwNode* before = vwWindowNew();  // no video mode yet
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(Win(before)->frameBuffer, nullptr);

  std::vector<u16> pixels(64 * 32);
  const RECT rect{0, 0, 64, 32};
  // The last argument is the bytes in a row: 64 pixels of 2 bytes make 128.
  qRndrSetTarget(pixels.data(), &rect, 16, 128);
  vwNode* after = vwWindowNew();
  const vwWindowData* w = Win(after);
  EXPECT_EQ(w->frameBuffer, pixels.data());
  EXPECT_EQ(w->bufferWidth, 64);
  EXPECT_EQ(w->bufferHeight, 32);
  EXPECT_EQ(w->bufferDepth, 16);
  // The window's own size starts at 1 by 1 and does not follow the 64 by 32 target.
  EXPECT_EQ(w->width, 1);
  EXPECT_EQ(w->height, 1);
  EXPECT_EQ(w->bufferIndex, -1);
  EXPECT_EQ(Win(before)->frameBuffer, nullptr);  // the earlier window keeps what it saw
  EXPECT_EQ(vwListCount(vwLIST_WINDOWS), 2);

  int32 x, y;
  ASSERT_EQ(vwWindowSetOrigin(after, 10, 20), 0);
  ASSERT_EQ(vwWindowSetResolution(after, 300, 200), 0);
  vwWindowGetOrigin(after, &x, &y);
  EXPECT_EQ(y, 20);
  vwWindowGetResolution(after, &x, &y);
  EXPECT_EQ(x, 300);
}

TEST_F(WindowTest, ClearPolygonsHoldFourOfFourVertices) {
  vwNode* win = vwWindowNew();
  // The z of -7 is there to be replaced: the window stores 100 whatever depth is passed in.
  const Vec3 p{3.0f, 4.0f, -7.0f};
  for (int32 poly = 0; poly < 4; poly++) {
    for (int32 v = 0; v < 4; v++) ASSERT_EQ(vwWindowAddClearPolygonVertex(win, &p), 0);
    Reports().clear();
    // The refused fifth vertex does not spoil the polygon, which still closes and returns its
    // index, 0 to 3.
    EXPECT_EQ(vwWindowAddClearPolygonVertex(win, &p), vwSTATUS_FAILED);
    EXPECT_TRUE(Reported("Clear polygon vertex buffer is full."));
    EXPECT_EQ(vwWindowCloseClearPolygon(win), poly);
  }
  const vwWindowData* w = Win(win);
  // Count and switch share one field, so it is compared with the flag and the 4 combined;
  // vertexCount is packed in the same way.
  EXPECT_EQ(w->polygonCount, vwWINDOW_CLEAR_ON | 4u);
  EXPECT_EQ(w->clearPolygons[2].vertexCount, vwWINDOW_VERTEX_ADDED | 4u);
  EXPECT_EQ(w->clearPolygons[2].vertices[1].z, 100.0f);
  EXPECT_EQ(w->clearPolygons[2].vertices[1].x, 3.0f);
  EXPECT_EQ(qRndrSpanBuffer.maskCount, 4);
  EXPECT_EQ(qRndrSpanBuffer.masks[3].points[0].invZ, 100.0f);

  Reports().clear();
  // All four polygons are closed, so a further vertex has nowhere to go and the extra close adds
  // no fifth mask.
  EXPECT_EQ(vwWindowAddClearPolygonVertex(win, &p), vwSTATUS_FAILED);
  EXPECT_TRUE(Reported("ERROR adding window clear polygon vertex.  Clear polygon buffer is full."));
  EXPECT_EQ(vwWindowCloseClearPolygon(win), 1);
  EXPECT_TRUE(Reported("ERROR closing window clear polygon.  Clear polygon buffer is full."));
  EXPECT_EQ(qRndrSpanBuffer.maskCount, 4);
}

TEST_F(WindowTest, ClosingAPolygonSwitchesClearPolygonsOn) {
  vwNode* win = vwWindowNew();
  ASSERT_EQ(vwWindowSetClearPolygon(win, 1), 0);
  EXPECT_EQ(Win(win)->polygonCount, vwWINDOW_CLEAR_ON);
  ASSERT_EQ(vwWindowSetClearPolygon(win, 2), 0);  // only 1 means on
  EXPECT_EQ(Win(win)->polygonCount, 0u);
  const Vec3 p{1.0f, 1.0f, 0.0f};
  // One vertex is enough for the close to succeed, and it turns the switch back on after the 2
  // above turned it off.
  vwWindowAddClearPolygonVertex(win, &p);
  EXPECT_EQ(vwWindowCloseClearPolygon(win), 0);
  EXPECT_EQ(Win(win)->polygonCount, vwWINDOW_CLEAR_ON | 1u);
}

TEST_F(WindowTest, SettersCheckTheClass) {
  vwNode* display = vwDisplayNew();
  vwNode* win = vwWindowNew();
  const Vec3 p{};
  EXPECT_EQ(vwWindowSetOrigin(display, 1, 1), vwSTATUS_BAD_CLASS);
  // Class 3 is the window and 4 the display.
  EXPECT_TRUE(Reported("Bad Class Found.\n Wanted (3)\n Found (4)"));
  EXPECT_EQ(vwWindowAddClearPolygonVertex(nullptr, &p), vwSTATUS_NULL);
  EXPECT_EQ(vwWindowCloseClearPolygon(display), vwSTATUS_BAD_CLASS);
  EXPECT_EQ(vwDisplaySetOrigin(win, 1, 1), vwSTATUS_BAD_CLASS);
  EXPECT_EQ(vwDisplaySetClearColor(nullptr, 1, 1, 1), vwSTATUS_NULL);
}

TEST_F(WindowTest, DisplayDefaultsAndClearColour) {
  vwNode* display = vwDisplayNew();
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(vwListCount(vwLIST_DISPLAYS), 1);
  auto* d = static_cast<vwDisplayData*>(display->classData);
  EXPECT_EQ(d->width, 1);
  EXPECT_FLOAT_EQ(d->clearColor[0], 0.392f);
  EXPECT_FLOAT_EQ(d->clearColor[2], 1.0f);
  // The setter takes the record's own range, 0..1 (the default's), clamped for the pixel.
  const struct {
    float r, g, b;
    u16 pixel;
  } cases[] = {
      {0.392f, 0.392f, 1.0f, qVidPackRGB(100, 100, 255)},
      {1.0f, 0.0f, 0.0f, qVidPackRGB(255, 0, 0)},
      {255.0f, -3.0f, 0.5f, qVidPackRGB(255, 0, 128)},
  };
  // The record keeps the numbers as given, even 255 and -3; only the pixel is clamped and scaled.
  // So 0.392 x 255 = 99.96 gives 100, 0.5 x 255 = 127.5 gives 128, 255 counts as 1 and -3 as 0.
  for (const auto& c : cases) {
    ASSERT_EQ(vwDisplaySetClearColor(display, c.r, c.g, c.b), 0);
    EXPECT_EQ(d->clearColor[0], c.r);
    EXPECT_EQ(qVidState.clearColor, c.pixel) << c.r << " " << c.g << " " << c.b;
  }
}

}  // namespace
