// Text widgets: rendering only on change, cut texts, erasing, the gradient, flashing labels,
// the scrolling column and the message lines.
#include <cstring>
#include <string>

#include "qImage/qimage.h"
#include "qRender/qrender.h"
#include "qVideo/qvideo.h"
#include "tests/engine/gui/gui_env.h"

namespace {

using guitest::GuiTest;
using Text = GuiTest;

// Counts the calls to Render and still does the real rendering, so a test can tell a redraw of the
// finished image from a new rendering.
struct CountingText : CGuiText {
  int renders = 0;
  void Render() override {
    ++renders;
    CGuiText::Render();
  }
};

// Needs a text that has been rendered, since it reads the image's 16-bit pixels without checking
// for one.
const u16* Pixels(const CGuiText& t) { return static_cast<const u16*>(t.textImage->pixels); }

TEST_F(Text, RendersOnlyWhenTheTextChanges) {
  CountingText t;
  t.SetFont("Arial", 16, 400, 0, 0, 0, 2);
  t.Printf("%d:%02d", 3, 7);
  t.Draw();
  EXPECT_EQ(t.renders, 1);
  EXPECT_STREQ(t.GetRenderedText(), "3:07");
  // Clears both dirty bits by hand, so the next check shows whether Printf set them again.
  // Formatting the same text must leave the widget untouched.
  t.flags &= ~(QGUI_DIRTY_A | QGUI_DIRTY_B);
  t.Printf("%d:%02d", 3, 7);
  EXPECT_FALSE(t.flags & QGUI_DIRTY_A);
  EXPECT_EQ(t.needsRender, 0);
  t.Draw();
  EXPECT_EQ(t.renders, 1);
  t.Printf("%d:%02d", 3, 8);
  t.Draw();
  EXPECT_EQ(t.renders, 2);
  EXPECT_TRUE(t.flags & QGUI_DIRTY_A);

  // A cleared text renders again when the old text comes back.
  t.SetText(nullptr);
  // This is the string rendered last, so comparing it with that alone would skip the rendering and
  // leave the widget blank.
  t.SetText("3:08");
  t.Draw();
  EXPECT_EQ(t.renders, 3);
  EXPECT_GT(t.textWidth, 0);

  const std::string longText(300, 'x');
  t.SetText(longText.c_str());
  // Both SetText and Printf cut the 300 characters to 255 instead of writing past the buffer.
  EXPECT_EQ(std::strlen(t.text), 255u);
  t.Printf("%s", longText.c_str());
  EXPECT_EQ(std::strlen(t.GetRenderedText()), 255u);
  t.SetText("100% sure");  // never taken as a format
  EXPECT_STREQ(t.GetRenderedText(), "100% sure");
}

TEST_F(Text, AlignedTextIsHitWhereItIsDrawnAndCentresByItsOwnWidth) {
  CGuiText t("Centre", 200, 50);
  t.SetFont("Arial", 16, 400, 0, 0, 0, 2);
  t.align = QGUI_ALIGN_CENTRE;
  const int32 w = t.GetTextWidth();
  // With centre alignment x is the middle, and the hit area is w pixels wide from x - w / 2, its
  // right edge excluded. With w = 41 the half rounds down to 20, so 180 to 220 are hit while 179
  // and 221 are not.
  EXPECT_TRUE(t.HitTest(200 - w / 2, 50));
  EXPECT_FALSE(t.HitTest(200 - w / 2 - 1, 50));
  EXPECT_FALSE(t.HitTest(200 - w / 2 + w, 50));
  t.align = QGUI_ALIGN_LEFT;
  // The span is set before the text, and SetText works out x again from the new width. A text 150
  // wide in the span from 100 to 300 would start at 100 + (200 - 150) / 2 = 125.
  t.SetCentreSpan(100, 300);
  t.SetText("Centred by its own width");
  const int32 cw = t.GetTextWidth();
  EXPECT_EQ(t.x, 100 + (200 - cw) / 2);
}

TEST_F(Text, MeasurePrefix) {
  CGuiText t("Wide load", 0, 0);
  t.SetFont("Verdana", 13, 400, 0, 0, 0, 2);
  // Left and top are inputs that say where the text starts; right and bottom are filled in by the
  // call.
  RECT r = {5, 7, 0, 0};
  ASSERT_TRUE(t.MeasurePrefix(0, &r));
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.right, 5);  // no width
  EXPECT_EQ(r.bottom - r.top, 13);
  RECT four = {0, 0, 0, 0}, all = {0, 0, 0, 0};
  ASSERT_TRUE(t.MeasurePrefix(4, &four));
  // The text has nine characters, so 9 is the longest prefix accepted and 10 fails.
  ASSERT_TRUE(t.MeasurePrefix(9, &all));
  EXPECT_GT(four.right, 0);
  EXPECT_LT(four.right, all.right);
  EXPECT_FALSE(t.MeasurePrefix(10, &all));
}

TEST_F(Text, AnEmptyTextOnlyErases) {
  qImgImage* backdrop = qVidGrabSurface(QVID_BACK);  // all 0
  ASSERT_NE(backdrop, nullptr);
  // This colour differs from the black back buffer and from the white text, so erased, untouched
  // and inked pixels can be told apart.
  std::fill_n(static_cast<u16*>(backdrop->pixels), backdrop->pixelCount, static_cast<u16>(0x0841));
  CGuiText t("Hello", 50, 40);
  t.SetFont("Arial", 16, 400, 0, 0, 0, 2);
  const RECT area = {50, 40, 120, 60};
  t.SetBackground(backdrop, &area);
  t.Draw();
  // The back buffer's own 0 is still there, which shows that the erase keeps to the area given.
  EXPECT_EQ(display.BackPixel(49, 45), 0);  // left of the erased area
  int inked = 0;
  // Scans one row through the text for pure white. Which pixels a font sets isn't fixed, so any
  // hit will do.
  for (int32 x = 50; x < 120; ++x) inked += display.BackPixel(x, 50) == 0xFFFF;
  EXPECT_GT(inked, 0);
  t.SetText("");
  t.Draw();
  // Every pixel of the area must match the backdrop, so no trace of the old text may remain.
  for (int32 y = 40; y < 60; ++y) {
    for (int32 x = 50; x < 120; ++x) ASSERT_EQ(display.BackPixel(x, y), 0x0841) << x << "," << y;
  }
  qImgRelease(backdrop);
}

TEST_F(Text, TheGradientRecoloursExactlyTheWhitePixels) {
  // Renders the same text with the same font and shadow each time, so only the colours differ and
  // the images can be compared pixel by pixel.
  auto render = [](u32 top, u32 bottom) {
    // The accent reaches into the internal leading, where the top colour is pure.
    auto t = std::make_unique<CGuiText>("\xC9tage\nlines", 0, 0);
    t->SetFont("Arial", 18, 700, 0, 0, 0, 2);
    t->shadow = 1;
    t->shadowDx = t->shadowDy = 1;
    t->SetColours(top, bottom);
    t->Render();
    return t;
  };
  // The all-white rendering serves as the mask: its white pixels are the ones the other two must
  // recolour.
  const auto white = render(qGuiRGB(255, 255, 255), qGuiRGB(255, 255, 255));
  const auto graded = render(qGuiRGB(255, 0, 0), qGuiRGB(0, 0, 255));
  const auto green = render(qGuiRGB(0, 255, 0), qGuiRGB(0, 255, 0));
  ASSERT_EQ(white->textImage->pixelCount, graded->textImage->pixelCount);
  // The images hold packed 16-bit pixels, so the expected colours go through the same packing
  // before they are compared.
  const u16 w = qVidPackRGB(255, 255, 255), shadow = qVidPackRGB(20, 20, 20);
  const u16 top = qVidPackRGB(255, 0, 0), bottom = qVidPackRGB(0, 0, 255);
  bool sawTop = false, sawBottom = false, sawBlend = false;
  for (int32 i = 0; i < white->textImage->pixelCount; ++i) {
    const u16 before = Pixels(*white)[i], after = Pixels(*graded)[i];
    if (before != w) {
      EXPECT_EQ(after, before) << i;  // shadow and transparent pixels stay
      EXPECT_TRUE(before == 0 || before == shadow);
      EXPECT_EQ(Pixels(*green)[i], before);
      continue;
    }
    // No step between red and blue is white, so a pixel still white here was missed by the
    // gradient.
    EXPECT_NE(after, w) << i;
    EXPECT_EQ(Pixels(*green)[i], qVidPackRGB(0, 255, 0));  // equal colours: drawn in that colour
    sawTop |= after == top;
    sawBottom |= after == bottom;
    sawBlend |= after != top && after != bottom;
  }
  // All three must turn up. A fill in one colour, or a hard switch from red to blue without steps
  // between, would pass the checks in the loop but fail here.
  EXPECT_TRUE(sawTop);
  EXPECT_TRUE(sawBottom);
  EXPECT_TRUE(sawBlend);
}

TEST_F(Text, FlashSwapsColoursEveryHalfPeriod) {
  CGuiLabel label;
  label.SetText("ALERT");
  label.SetColours(qGuiRGB(255, 255, 255), qGuiRGB(255, 255, 255));
  label.SetFlash(qGuiRGB(255, 0, 0), 1.0f);
  // Had this call taken effect, the half period would be 2 s and the second colour blue.
  label.SetFlash(qGuiRGB(0, 0, 255), 4.0f);  // already flashing: nothing changes
  EXPECT_FLOAT_EQ(label.halfPeriod, 0.5f);
  const u32 red = qGuiRGB(255, 0, 0), white = qGuiRGB(255, 255, 255);
  // The colours swap at 0.5, 1.0, 1.5 and 2.0 s, that is on every second update of 0.25 s.
  // Reaching the half period exactly is enough to swap.
  const u32 expected[] = {white, red, red, white, white, red, red, white};
  for (int i = 0; i < 8; ++i) {
    label.Update(0.25f);
    EXPECT_EQ(label.colourTop, expected[i]) << "after " << (i + 1) * 0.25f << " s";
    EXPECT_EQ(label.colourBottom, expected[i]);
  }
  CGuiLabel blink;
  blink.SetText("x");
  // Zero isn't taken as a period, so one update of 0.35 s flips the sign of phase and a second one
  // flips it back.
  blink.SetBlink(0.0f);  // keeps the half period of 0.35 s
  blink.Update(0.35f);
  EXPECT_EQ(blink.phase, -1);
  blink.Update(0.35f);
  EXPECT_EQ(blink.phase, 1);
}

TEST_F(Text, TheLineColumnScrollsOnTheNextLine) {
  CGuiTextLines log(3);
  log.SetFont("Arial", 12, 400, 0, 0, 0, 2);
  log.SetPosition(20, 100);
  // Five lines go into three slots, so the two oldest scroll out and the newest ends up at the
  // bottom.
  for (int i = 1; i <= 5; ++i) log.Printf("line %d", i);
  const char* shown[] = {"line 3", "line 4", "line 5"};
  for (int32 i = 0; i < 3; ++i) {
    EXPECT_STREQ(log.Line(i)->GetRenderedText(), shown[i]);
    EXPECT_TRUE(log.Line(i)->IsShown());
    // Lines are stacked downwards from the position set, one text height apart: the third sits at
    // 100 plus two heights.
    EXPECT_EQ(log.Line(i)->GetY(), 100 + i * log.GetTextHeight());
  }
  log.Printf("line %d", 6);
  EXPECT_STREQ(log.Line(0)->GetRenderedText(), "line 4");
  EXPECT_STREQ(log.Line(2)->GetRenderedText(), "line 6");
  log.SetLineCount(4);
  // The added line stays hidden until something is written to it.
  EXPECT_FALSE(log.Line(3)->IsShown());
  log.SetLineCount(4);  // the same count clears
  // Writing starts at the top again after the clear, and the old lines are hidden.
  EXPECT_EQ(log.currentLine, 0);
  EXPECT_FALSE(log.Line(0)->IsShown());
}

TEST_F(Text, MessageLinesPushOlderLinesDown) {
  CGuiMessageLinesTop top;
  qGuiSetMessageGroup(&top);
  qGuiShowMessage("Checkpoint", 3.0f);
  // Uses up part of the lifetime, so the 3.0 found later proves that the repeated message
  // restarted it.
  top.lines[0].Update(1.0f);
  qGuiShowMessage("Checkpoint", 3.0f);  // the same text: one line, lifetime restarted
  EXPECT_TRUE(top.active);
  EXPECT_TRUE(top.lines[0].IsShown());
  EXPECT_FALSE(top.lines[1].IsShown());
  EXPECT_FLOAT_EQ(top.lines[0].lifetime, 3.0f);
  top.AddLine("Low fuel", 2.0f);
  EXPECT_STREQ(top.lines[0].GetRenderedText(), "Low fuel");
  EXPECT_STREQ(top.lines[1].GetRenderedText(), "Checkpoint");
  EXPECT_TRUE(top.lines[1].IsShown());
  // The lifetime moves down with its text; the new line's 2 s don't replace it.
  EXPECT_FLOAT_EQ(top.lines[1].lifetime, 3.0f);
  EXPECT_EQ(top.lines[1].GetY(), 48);
  // The group is registered by address and top is a local, so it must be unregistered before the
  // test ends. A message shown with no group set is dropped and leaves the old lines as they were.
  qGuiSetMessageGroup(nullptr);
  qGuiShowMessage("nobody hears this", 1.0f);
  EXPECT_STREQ(top.lines[0].GetRenderedText(), "Low fuel");
}

}  // namespace
