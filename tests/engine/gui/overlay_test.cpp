// The overlay list (viewports, the one-frame flash and rings), the 2D draw items and the line
// clipper, on the memory display.
#include <cmath>
#include <vector>

#include "qMath/qmath_types.h"
#include "qRender/qrender.h"
#include "qUtil/qutil.h"
#include "tests/engine/gui/gui_env.h"

namespace {

using guitest::GuiTest;

// Records the clip rectangle of every DrawEffect.
struct CountingEffect : CGuiOverlayEffect {
  // One entry per DrawEffect call, copied by value, so a later change to clipRect can't alter what
  // was recorded.
  std::vector<RECT> clips;
  // All edges at -1 stand for a call made with a null clipRect, which keeps that case apart from
  // any real rectangle.
  void DrawEffect() override { clips.push_back(clipRect ? *clipRect : RECT{-1, -1, -1, -1}); }
};

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class Overlay : public GuiTest {
 protected:
  // The base display comes up before the overlay. A failed ASSERT here ends SetUp, and googletest
  // then skips the test body, so the tests use list without checking it.
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_EQ(qGuiOverlayInit(), 0);
    list = qGuiOverlayGetList();
    ASSERT_NE(list, nullptr);
  }
  // Undoes SetUp in reverse order, so the overlay is shut down while the base fixture is still up.
  void TearDown() override {
    qGuiOverlayShutdown();
    GuiTest::TearDown();
  }
  // Adds IsShown() as 0 or 1, so the result is the number of rings waiting to be drawn this frame.
  int32 ShownRings() const {
    int32 n = 0;
    for (const CGuiRing& r : list->rings) n += r.IsShown();
    return n;
  }
  CGuiOverlayList* list = nullptr;
};

TEST_F(Overlay, SevenRingsInAFrameUseFiveAndTheNextFrameStartsAgain) {
  qGuiOverlaySetViewport(0, qVidGetBackRect());
  // Rings 0 to 3 take slots 0 to 3 and the rest all land in slot 4, each overwriting the one
  // before. The last call, i = 6, passes x 106, radii 6 and 16 and phase 12, which are the values
  // checked in slot 4 below.
  for (int32 i = 0; i < 7; ++i) qGuiOverlayAddRing(100 + i, 200, i, 10 + i, 3, 8, i * 2);
  EXPECT_EQ(ShownRings(), 5);
  EXPECT_EQ(list->ringIndex, 4);
  const CGuiRing& last = list->rings[4];
  EXPECT_EQ(last.x, 106);
  EXPECT_EQ(last.innerRadius, 6);
  EXPECT_EQ(last.outerRadius, 16);
  EXPECT_EQ(last.phase, 12);
  EXPECT_EQ(list->rings[3].x, 103);
  // The update hides the rings and sets ringIndex back to 0, so the next ring added goes into slot
  // 0 again.
  qGuiOverlayUpdate(0.02f);
  EXPECT_EQ(ShownRings(), 0);  // one frame only
  EXPECT_EQ(list->ringIndex, 0);
  qGuiOverlayAddRing(1, 2, 3, 4, 5, 6, 7);
  EXPECT_TRUE(list->rings[0].IsShown());
  EXPECT_EQ(list->rings[0].x, 1);

  qGuiOverlayFlash(0xF800, 0.5);
  EXPECT_TRUE(list->flash.IsShown());
  // Drops any tint left pending, so the one read back below can only come from this update passing
  // on the flash.
  qRndrClearScreenTint();
  qGuiOverlayUpdate(0.02f);
  u16 colour = 0;
  double amount = 0.0;
  EXPECT_EQ(qRndrGetScreenTint(&colour, &amount), 1);
  EXPECT_EQ(colour, 0xF800);
  EXPECT_DOUBLE_EQ(amount, 0.5);
  EXPECT_FALSE(list->flash.IsShown());
}

TEST_F(Overlay, EffectsDrawOncePerSetViewport) {
  CountingEffect effect;
  list->Add(&effect);
  const RECT first = {0, 0, 320, 240}, second = {320, 240, 640, 480};
  qGuiOverlaySetViewport(0, &first);
  qGuiOverlayUpdate(0.02f);
  ASSERT_EQ(effect.clips.size(), 1u);
  EXPECT_TRUE(Same(effect.clips[0], first));

  qGuiOverlaySetViewport(1, &second);
  // Index 2 is ignored, so the next update must record two rectangles, not three.
  qGuiOverlaySetViewport(2, &first);  // no third viewport
  // The first update left an entry here. Without the clear the counts below would be off by one.
  effect.clips.clear();
  qGuiOverlayUpdate(0.02f);
  ASSERT_EQ(effect.clips.size(), 2u);
  EXPECT_TRUE(Same(effect.clips[0], first));
  EXPECT_TRUE(Same(effect.clips[1], second));
  ASSERT_NE(effect.clipRect, nullptr);
  // Viewport 1 is drawn last, yet the effect ends up pointing at viewport 0's rectangle. Code that
  // reads clipRect between updates sees the first viewport.
  EXPECT_TRUE(Same(*effect.clipRect, first));  // left on viewport 0

  // Outside an overlay list it draws once, with whatever clip rectangle it has.
  CGuiWidgetList plain;
  plain.Add(&effect);
  // With no rectangle set beforehand, the -1 recorded below shows that Draw supplied none of its
  // own.
  effect.clipRect = nullptr;
  effect.clips.clear();
  effect.Draw();
  ASSERT_EQ(effect.clips.size(), 1u);
  EXPECT_EQ(effect.clips[0].left, -1);
}

// In software the flash blends into each viewport at once: a second viewport's tint no longer
// replaces the first's before anything is drawn.
TEST_F(Overlay, FlashTintsBothViewportsAndNothingOutside) {
  constexpr int32 kW = 64, kH = 48;
  std::vector<u16> pixels(size_t(kW) * kH, 0xFFFF);
  // The last argument is the row pitch in bytes: 64 pixels of two bytes each make 128.
  qGuiOverlaySetSurface(pixels.data(), kW, kH, kW * 2);
  // The rectangles cover the top-left and bottom-right quarters. The other two quarters stay
  // outside both and must keep their white.
  const RECT first = {0, 0, 31, 23}, second = {32, 24, 63, 47};
  qGuiOverlaySetViewport(0, &first);
  qGuiOverlaySetViewport(1, &second);
  // Colour 0 at amount 1.0 replaces a pixel completely, so a tinted white pixel reads exactly 0
  // and no blend has to be calculated.
  qGuiOverlayFlash(0, 1.0);
  qGuiOverlayUpdate(0.02f);
  const auto at = [&](int32 x, int32 y) { return pixels[size_t(y) * kW + x]; };
  EXPECT_EQ(at(5, 5), 0);
  EXPECT_EQ(at(40, 30), 0);
  EXPECT_EQ(at(40, 5), 0xFFFF);
  EXPECT_EQ(at(5, 30), 0xFFFF);
  // Null outputs are accepted when only the pending state is wanted.
  EXPECT_EQ(qRndrGetScreenTint(nullptr, nullptr), 1);  // still pending for the light points
}

// One item of each drawn type, each checked at a pixel it must set.
TEST_F(Overlay, ItemsDrawByTypeAndTimedOnesExpire) {
  display.FillBack(0);
  // The clipped line runs from x 25 to 40 and must stop at the right edge, so x 30 is set and x 31
  // is not. The polygon and the polyline lie beyond x 30 and are still drawn.
  const RECT clip = {0, 0, 30, 479};
  qGuiSetClipRect(&clip);
  std::vector<qGuiOverlayItem> items(7);
  for (auto& item : items) item = qGuiOverlayItem{};
  items[0].type = QGUI_ITEM_PIXEL;
  items[0].x = items[0].y = 5;
  items[0].pixel.colour = 0x1111;
  items[1].type = QGUI_ITEM_LINE;
  items[1].x = 10, items[1].y = 10, items[1].line = {20, 10, 0x2222};
  items[2].type = QGUI_ITEM_CLIPPED_LINE;
  items[2].x = 25, items[2].y = 20, items[2].line = {40, 20, 0x3333};
  items[3].type = QGUI_ITEM_POLYGON;
  // The item's own x and y are the first corner and more[] holds the rest, so count is one more
  // than the entries filled in: 4 here for three in more[], and 3 for the polyline with two.
  items[3].x = 50, items[3].y = 50;
  items[3].polygon.more[0] = {60, 50};
  items[3].polygon.more[1] = {60, 60};
  items[3].polygon.more[2] = {50, 60};
  items[3].polygon.count = 4;
  items[3].polygon.colour = 0x4444;
  items[4].type = QGUI_ITEM_POLYLINE;
  items[4].x = 70, items[4].y = 70;
  items[4].polyline.more[0] = {80, 70};
  items[4].polyline.more[1] = {80, 80};
  items[4].polyline.count = 3;
  items[4].polyline.colour = 0x5555;
  items[5].type = QGUI_ITEM_POLYLINE;  // a count beyond the record draws nothing
  items[5].x = 90, items[5].y = 90;
  items[5].polyline.count = 22;
  items[5].polyline.colour = 0x6666;
  items[6].type = QGUI_ITEM_PIXEL;  // timed: drawn three frames of 0.02 s
  items[6].x = items[6].y = 3;
  items[6].pixel.colour = 0x7777;
  items[6].flags = QGUI_TIMED;
  items[6].lifetime = 0.05f;
  // Items are linked through their own next pointers and not copied, so the vector must not grow
  // while they are in the list.
  for (auto& item : items) qGuiAddItem(&item);
  ASSERT_EQ(qGuiItemCount(), 7);

  // Timed items age by this global frame time at each qGuiDrawItems call.
  qFrameClock.frameTime = 0.02f;
  qGuiDrawItems();
  const struct {
    int32 x, y;
    u16 colour;
  } set[] = {{5, 5, 0x1111}, {15, 10, 0x2222}, {30, 20, 0x3333}, {31, 20, 0}, {55, 55, 0x4444},
             {80, 75, 0x5555}, {90, 90, 0}, {3, 3, 0x7777}};
  for (const auto& p : set) EXPECT_EQ(display.BackPixel(p.x, p.y), p.colour) << p.x << "," << p.y;

  qGuiDrawItems();
  EXPECT_EQ(qGuiItemCount(), 7);
  // Wiping the pixel proves that the third draw itself sets it. By then 0.06 s have passed against
  // a lifetime of 0.05 s, so the item is drawn once more in the frame that expires it.
  display.FillBack(0);
  qGuiDrawItems();
  EXPECT_EQ(display.BackPixel(3, 3), 0x7777);
  EXPECT_EQ(qGuiItemCount(), 6);
  EXPECT_EQ(items[6].type, QGUI_ITEM_EXPIRED);
  // Expiry has already unlinked the item, so there is nothing left to remove and the result is 0.
  EXPECT_EQ(qGuiRemoveItem(&items[6]), 0);
  EXPECT_EQ(qGuiRemoveItem(&items[0]), 1);  // the head
  EXPECT_EQ(qGuiRemoveItem(&items[5]), 1);  // the tail
  qGuiOverlayItem last = {};
  last.type = QGUI_ITEM_PIXEL;
  qGuiAddItem(&last);
  // Removing the tail must move the end of the list back to items[4]; otherwise the new item would
  // be linked behind a removed one. The count goes from 6 to 4 and then to 5.
  EXPECT_EQ(items[4].next, &last);
  EXPECT_EQ(qGuiItemCount(), 5);
  qGuiOverlayShutdown();  // forgets the items before they go
  EXPECT_EQ(qGuiItemCount(), 0);
}

TEST_F(Overlay, RedrawOnDemandItemsDrawOncePerDirtyBit) {
  qGuiOverlayItem dot = {};
  dot.type = QGUI_ITEM_PIXEL;
  dot.x = dot.y = 7;
  dot.pixel.colour = 0xFFFF;
  // Each draw uses up one dirty bit, so two bits give two draws over the four frames.
  dot.flags = QGUI_REDRAW_ON_DEMAND | QGUI_DIRTY_A | QGUI_DIRTY_B;
  qGuiAddItem(&dot);
  int draws = 0;
  for (int frame = 0; frame < 4; ++frame) {
    // Clearing before each draw means a white pixel afterwards was drawn in this frame and not
    // left from an earlier one.
    display.FillBack(0);
    qGuiDrawItems();
    draws += display.BackPixel(7, 7) == 0xFFFF;
  }
  EXPECT_EQ(draws, 2);
  // The dirty bits are gone but the item stays listed, ready to be drawn again once a bit is set.
  EXPECT_EQ(dot.flags, static_cast<u32>(QGUI_REDRAW_ON_DEMAND));
  // The item lives on the stack, so it must leave the list before the test returns.
  EXPECT_EQ(qGuiRemoveItem(&dot), 1);
}

TEST(LineClip, SegmentsAgainstTheRectangle) {
  const RECT screen = {0, 0, 639, 479};
  qGuiSetClipRect(&screen);
  struct Case {
    const char* what;
    float a[2], b[2];
    int32 result;
    float wantA[2], wantB[2];
    // An end that needs no change leaves its flag alone, so 5 survives; the clipper doesn't write
    // 0. Callers have to set the flags themselves beforehand. In the rejected cases here both
    // flags become 1.
    int32 aMoved, bMoved;  // both start at 5
  } cases[] = {
      {"left end moved", {-10, 10}, {10, 10}, 1, {0, 10}, {10, 10}, 1, 5},
      {"wholly right", {700, 10}, {800, 20}, 0, {700, 10}, {800, 20}, 1, 1},
      {"wholly above", {10, -5}, {20, -1}, 0, {10, -5}, {20, -1}, 1, 1},
      {"both x edges", {-10, 0}, {650, 66}, 1, {0, 1}, {639, 64.9f}, 1, 1},
      {"top edge", {10, -10}, {10, 10}, 1, {10, 0}, {10, 10}, 1, 5},
      {"inside", {1, 2}, {3, 4}, 1, {1, 2}, {3, 4}, 5, 5},
  };
  // Taken by reference because the clipper moves the ends in place. For "both x edges" the slope
  // is 66 / 660 = 0.1, so the ends become y = 1 at x = 0 and y = 64.9 at x = 639.
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    int32 aMoved = 5, bMoved = 5;
    EXPECT_EQ(qGuiClipLine2D(c.a, c.b, &aMoved, &bMoved), c.result);
    // After a rejection the end points are not checked, so callers shouldn't rely on them.
    if (c.result == 1) {
      EXPECT_NEAR(c.a[0], c.wantA[0], 1e-3);
      EXPECT_NEAR(c.a[1], c.wantA[1], 1e-3);
      EXPECT_NEAR(c.b[0], c.wantB[0], 1e-3);
      EXPECT_NEAR(c.b[1], c.wantB[1], 1e-3);
    }
    EXPECT_EQ(aMoved, c.aMoved);
    EXPECT_EQ(bMoved, c.bMoved);
  }
}

// A segment that crosses depth 1 shrinks to the crossing point, and both ends receive it. From (0,
// 0, 0.5) to (2, 4, 1.5) the crossing is halfway, at (1, 2, 1), whichever end comes first.
// Segments wholly on one side are rejected.
TEST(LineClip, TheDepthRangeIsTheSingleDepthOne) {
  struct Case {
    Vec3 a, b;
    int32 result;
    Vec3 want;  // both ends, when kept
  } cases[] = {
      {{0, 0, 0.5f}, {2, 4, 1.5f}, 1, {1, 2, 1}},
      {{2, 4, 1.5f}, {0, 0, 0.5f}, 1, {1, 2, 1}},
      {{0, 0, 0.2f}, {1, 1, 0.9f}, 0, {}},
      {{0, 0, 1.2f}, {1, 1, 3.0f}, 0, {}},
      {{3, 5, 1.0f}, {3, 5, 1.0f}, 1, {3, 5, 1}},
  };
  for (Case& c : cases) {
    EXPECT_EQ(qGuiClipDepth(&c.a, &c.b), c.result);
    if (c.result == 0) continue;
    for (const Vec3& end : {c.a, c.b}) {
      EXPECT_FLOAT_EQ(end.x, c.want.x);
      EXPECT_FLOAT_EQ(end.y, c.want.y);
      EXPECT_FLOAT_EQ(end.z, c.want.z);
    }
  }
}

}  // namespace
