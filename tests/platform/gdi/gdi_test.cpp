// The text service: metrics of the mapped faces, measuring with line and word breaks, and
// glyphs drawn in the exact pixel value asked for.
#include "platform/gdi/gdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace {

// Lets unique_ptr release fonts through the service's own delete call. unique_ptr skips the
// deleter for a null pointer, so a Font whose creation failed needs no special handling.
struct FontDeleter {
  void operator()(plat::GdiFont* f) const { plat::GdiDeleteFont(f); }
};
using Font = std::unique_ptr<plat::GdiFont, FontDeleter>;

// Creates a font the caller owns through the returned Font. A positive height asks for the whole
// cell, while a negative one, as with -13 in the last test, has to give a cell taller than its
// magnitude. The width is the average character width wanted; the first test makes no claim about
// the width that 0 produces.
Font Make(const char* face, int32_t height, int32_t weight = 400, int32_t width = 0) {
  plat::GdiFontDesc d;
  d.face = face;
  d.height = height;
  d.weight = weight;
  d.width = width;
  return Font(plat::GdiCreateFont(d));
}

// A 16-bit drawing surface that starts out all 0, so any other value shows where a call wrote.
// Image() hands out a pointer into px, so the canvas must outlive that image and px must not be
// resized meanwhile. The pitch is in bytes, hence w * 2.
struct Canvas {
  int32_t w, h;
  std::vector<uint16_t> px;
  Canvas(int32_t width, int32_t height) : w(width), h(height), px(static_cast<size_t>(width) * height, 0) {}
  plat::GdiImage Image() { return plat::GdiImage{px.data(), w, h, w * 2}; }
  std::set<uint16_t> Values() const { return std::set<uint16_t>(px.begin(), px.end()); }
  // Columns that hold any pixel other than 0.
  std::pair<int32_t, int32_t> InkColumns() const {
    // The bounds start inverted, so a canvas without ink returns {w, -1}, and a first value above
    // the second means that nothing was drawn.
    int32_t lo = w, hi = -1;
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) {
        if (px[static_cast<size_t>(y) * w + x] != 0) {
          lo = std::min(lo, x);
          hi = std::max(hi, x);
        }
      }
    }
    return {lo, hi};
  }
};

TEST(GdiText, MappedFacesHaveTheCellHeightAndAverageWidthAskedFor) {
  struct Case {
    const char* face;
    const char* file;  // part of the file's name
  } faces[] = {{"Arial", "LiberationSans-Regular"}, {"Verdana", "DejaVuSans.ttf"}, {"Courier New", "LiberationMono"}};
  for (const Case& c : faces) {
    for (int32_t height : {10, 13, 16, 24}) {
      for (int32_t width : {0, 6, 9}) {
        SCOPED_TRACE(testing::Message() << c.face << " " << height << " x " << width);
        Font f = Make(c.face, height, 400, width);
        ASSERT_NE(f, nullptr);
        EXPECT_NE(plat::GdiFontFileOf(f.get()).find(c.file), std::string::npos) << plat::GdiFontFileOf(f.get());
        const plat::GdiTextMetrics tm = plat::GdiGetTextMetrics(f.get());
        EXPECT_EQ(tm.tmHeight, height);
        // Ascent and descent must share out the cell with no row left over: for a height of 13
        // they add up to 13, however each one is rounded.
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, height);
        EXPECT_GT(tm.tmInternalLeading, 0);
        EXPECT_GE(tm.tmExternalLeading, 0);
        if (width > 0) {
          EXPECT_EQ(tm.tmAveCharWidth, width);
          // The lowercase letters and the space, which the face's average weighs, come out
          // near that width each.
          const char* sample = "the quick brown fox jumps over a lazy dog";
          // The sample has 33 letters and 8 spaces, which makes the 41. The tolerance is a quarter
          // of the width, so for 6 the mean advance must lie between 4.5 and 7.5.
          const double each = plat::GdiGetTextExtent(f.get(), sample, -1).cx / 41.0;
          EXPECT_NEAR(each, width, width * 0.25);
        }
      }
    }
  }
  Font bold = Make("Arial", 13, 600);
  EXPECT_NE(plat::GdiFontFileOf(bold.get()).find("LiberationSans-Bold"), std::string::npos);
  // Held as a raw pointer and not as a Font, because the stock font is shared and no test owns it.
  // The explicit delete below must leave it usable.
  plat::GdiFont* oem = plat::GdiStockOemFont();
  ASSERT_NE(oem, nullptr);
  EXPECT_NE(plat::GdiFontFileOf(oem).find("DejaVuSansMono"), std::string::npos);
  EXPECT_EQ(plat::GdiGetTextMetrics(oem).tmHeight, 12);
  EXPECT_EQ(plat::GdiGetTextExtent(oem, "abcd", 4).cx, 32);  // fixed pitch, 8 wide
  plat::GdiDeleteFont(oem);                                   // the stock font stays
  EXPECT_EQ(plat::GdiGetTextMetrics(plat::GdiStockOemFont()).tmHeight, 12);
}

TEST(GdiText, CalcRectMeasuresLinesAndWordBreaks) {
  Font f = Make("Arial", 16);
  const int32_t lh = plat::GdiGetTextMetrics(f.get()).tmHeight;
  const int32_t hello = plat::GdiGetTextExtent(f.get(), "Hello", -1).cx;
  const int32_t world = plat::GdiGetTextExtent(f.get(), "world", -1).cx;
  const int32_t both = plat::GdiGetTextExtent(f.get(), "Hello world", -1).cx;
  ASSERT_GT(hello, 0);
  // Expected sizes are built from extents measured with the same font, so no glyph width is
  // written into the table. In the single-line row the newline neither breaks the line nor takes
  // up width, so the result is "Hello world" less one space.
  struct Case {
    const char* text;
    uint32_t format;
    int32_t width;  // of the rectangle given
    int32_t right, bottom;
  } cases[] = {
      {"Hello world", 0, 0, both, lh},
      {"Hello\r\nworld", 0, 0, std::max(hello, world), 2 * lh},
      {"Hello\nworld\n", 0, 0, std::max(hello, world), 2 * lh},  // a final break adds no line
      {"Hello\nworld", plat::kGdiDtSingleLine, 0, both - plat::GdiGetTextExtent(f.get(), " ", 1).cx, lh},
      {"Hello world", plat::kGdiDtWordBreak, both, both, lh},
      {"Hello world", plat::kGdiDtWordBreak, both - 1, std::max(hello, world), 2 * lh},
      {"Hello   world", plat::kGdiDtWordBreak, hello + 2, std::max(hello, world), 2 * lh},  // blanks at the break go
      {"Hello world", plat::kGdiDtWordBreak, 3, std::max(hello, world), 2 * lh},  // words wider than the box stay whole
      {"", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" format " << c.format << " width " << c.width);
    // The origin is away from zero and the rectangle starts with no height, so the call has to
    // work out right and bottom from left and top. With a width of 3 the right edge goes in as 13
    // and must come back as 10 plus the wider word.
    plat::GdiRect r = {10, 20, 10 + c.width, 20};
    const int32_t height = plat::GdiDrawText(f.get(), c.text, -1, &r, c.format | plat::kGdiDtCalcRect, nullptr, nullptr);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 10 + c.right);
    EXPECT_EQ(r.bottom, 20 + c.bottom);
    EXPECT_EQ(height, c.bottom);
  }
}

TEST(GdiText, GlyphsTakeTheExactPixelValueAndOpaqueCellsTheBackground) {
  Font f = Make("Verdana", 16);
  const plat::GdiSize size = plat::GdiGetTextExtent(f.get(), "Wg", -1);
  // Leaves a margin to catch stray pixels: 4 columns on either side, and 2 rows above and below
  // the 16-row cell, which gives the 20 rows.
  Canvas clear(size.cx + 8, 20);
  plat::GdiImage image = clear.Image();
  plat::GdiRect r = {4, 2, 4 + size.cx, 2 + 16};
  const plat::GdiPaint ink = {0x1234, plat::kGdiTransparent, 0};
  plat::GdiDrawText(f.get(), "Wg", -1, &r, 0, &image, &ink);
  // Equality of the sets demands that some ink was drawn and also that no blended shade appears at
  // the glyph edges.
  EXPECT_EQ(clear.Values(), (std::set<uint16_t>{0, 0x1234}));
  const auto [lo, hi] = clear.InkColumns();
  EXPECT_GE(lo, 4);
  EXPECT_LT(hi, 4 + size.cx);

  Canvas opaque(size.cx + 8, 20);
  image = opaque.Image();
  const plat::GdiPaint boxed = {0x1234, plat::kGdiOpaque, 0x0F0F};
  plat::GdiDrawText(f.get(), "Wg", -1, &r, 0, &image, &boxed);
  EXPECT_EQ(opaque.Values(), (std::set<uint16_t>{0, 0x0F0F, 0x1234}));
  for (int32_t y = 0; y < 20; ++y) {
    for (int32_t x = 0; x < opaque.w; ++x) {
      // The cell covers rows 2 to 17 and size.cx columns from 4. Ink and background are both
      // non-zero, so a pixel must be non-zero exactly when it lies inside the cell, whichever of
      // the two it shows.
      const bool inCell = x >= 4 && x < 4 + size.cx && y >= 2 && y < 18;
      EXPECT_EQ(opaque.px[static_cast<size_t>(y) * opaque.w + x] != 0, inCell) << x << "," << y;
    }
  }

  // Clipped to the rectangle: nothing outside it is written.
  Canvas narrow(size.cx + 8, 20);
  image = narrow.Image();
  // The rectangle is half as wide as the text. Drawn opaque, the full text would fill columns up
  // to 4 + size.cx - 1, so any missing clip shows up in the last ink column.
  plat::GdiRect left = {4, 2, 4 + size.cx / 2, 18};
  plat::GdiDrawText(f.get(), "Wg", -1, &left, 0, &image, &boxed);
  EXPECT_LT(narrow.InkColumns().second, 4 + size.cx / 2);
}

TEST(GdiText, TextBytesAreWindows1252) {
  Font f = Make("Arial", 16);
  // Draws one string at a fixed place on a fresh canvas and returns the pixels, so equal results
  // mean equal drawings.
  auto ink = [&](const char* text) {
    Canvas c(40, 20);
    plat::GdiImage image = c.Image();
    plat::GdiRect r = {0, 0, 40, 20};
    const plat::GdiPaint paint = {1, plat::kGdiTransparent, 0};
    plat::GdiDrawText(f.get(), text, -1, &r, 0, &image, &paint);
    return c.px;
  };
  const auto euro = ink("\x80"), eAcute = ink("\xE9"), question = ink("?"), e = ink("e");
  EXPECT_NE(euro, question);
  // 800 is 40 x 20, a blank canvas: the euro must draw something as well as differ from the
  // question mark.
  EXPECT_NE(euro, std::vector<uint16_t>(800, 0));
  EXPECT_NE(eAcute, e);
  EXPECT_EQ(ink("\x81"), question);  // undefined in the code page: the replacement glyph
  // A tab adds no width of its own here, so the two letters measure the same with or without it.
  EXPECT_EQ(plat::GdiGetTextExtent(f.get(), "a\tb", 3).cx, plat::GdiGetTextExtent(f.get(), "ab", 2).cx);
}

TEST(GdiText, MissingFontsAndBadSizesAreHandled) {
  EXPECT_EQ(plat::GdiGetTextMetrics(nullptr).tmHeight, 0);
  EXPECT_EQ(plat::GdiGetTextExtent(nullptr, "x", 1).cx, 0);
  plat::GdiRect r = {0, 0, 0, 0};
  EXPECT_EQ(plat::GdiDrawText(nullptr, "x", 1, &r, plat::kGdiDtCalcRect, nullptr, nullptr), 0);
  // An unknown face falls back to an installed one; absurd sizes are clamped.
  Font odd = Make("No Such Face At All", 100000, 400, -5);
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(plat::GdiGetTextMetrics(odd.get()).tmHeight, 256);
  // As in a Win32 LOGFONT, a negative height gives the character height without internal leading,
  // so the full cell has to come out above 13.
  Font em = Make("Arial", -13);
  ASSERT_NE(em, nullptr);
  EXPECT_GT(plat::GdiGetTextMetrics(em.get()).tmHeight, 13);
}

}  // namespace
