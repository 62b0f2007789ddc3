#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "qError/qerror.h"
#include "qImage/qimg_fonts.h"
#include "qImage/qimg_texture.h"
#include "qReader/qreader.h"
#include "qRender/qrender.h"
#include "qVideo/qvid_text.h"
#include "tests/support/qbd_fixtures.h"
#include "tests/support/support.h"

namespace {

std::vector<std::string> g_reports;
void Record(int32, const char*, int32, const std::string& text) { g_reports.push_back(text); }

// A font row: glyph i is widths[i] columns of colour 0x0100 + i (rows 0 and height - 1 only when
// hollow, to show that a glyph is drawn whole and keyed), each followed by `gap` key columns, then
// key columns up to padTo.
struct Row {
  int height = 3;
  std::vector<int> widths;
  int gap = 1;
  int padTo = 0;
  bool hollow = false;

  qImgImage* Build(std::vector<u16>* storage) const {
    int width = 0;
    for (int w : widths) width += w + gap;
    width = std::max(width, padTo);
    storage->assign(static_cast<size_t>(width) * height, 0);
    int x = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
      for (int c = 0; c < widths[i]; ++c) {
        for (int r = 0; r < height; ++r) {
          if (hollow && r != 0 && r != height - 1) continue;
          (*storage)[static_cast<size_t>(r) * width + x + c] = static_cast<u16>(0x0100 + i);
        }
      }
      x += widths[i] + gap;
    }
    qImgImage* image = qImgNew();
    qImgSetSize(image, width, height);
    image->flags = QIMG_FLAG_16BIT | QIMG_FLAG_KEYED;
    image->pixels = storage->data();
    return image;
  }
};

// 94 glyphs of widths 1, 2, 3, 1, 2, 3 ...
std::vector<int> FullWidths() {
  std::vector<int> widths;
  for (int i = 0; i < 94; ++i) widths.push_back(1 + i % 3);
  return widths;
}

TEST(FontSplit, FindsGlyphsAndSpace) {
  const struct {
    const char* what;
    Row row;
    int32 found;
    int32 space;
    qImgGlyph last;  // the last glyph found
  } cases[] = {
      // 94 glyphs take 187 inked and 94 key columns = 281: space 281 / 95 - 1 = 1.
      {"complete", {3, FullWidths(), 1, 0}, 95, 1, {279, 0, 281, 2}},
      {"padded to 950", {3, FullWidths(), 1, 950}, 95, 9, {279, 0, 281, 2}},
      // Two key columns between glyphs: only the first one is advance.
      {"wide gaps", {2, {2, 2, 2}, 2, 0}, 4, 0, {8, 0, 11, 1}},
      // No key column after the last glyph: it ends at the image edge.
      {"open end", {2, {2, 3}, 0, 0}, 2, 0, {0, 0, 5, 1}},
      {"only key columns", {2, {}, 1, 20}, 1, 0, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    std::vector<u16> pixels;
    qImgImage* const image = c.row.Build(&pixels);
    qImgFont font{};
    EXPECT_EQ(qImgSplitGlyphs(&font, image), c.found) << c.what;
    EXPECT_EQ(font.spaceAdvance, c.space) << c.what;
    const qImgGlyph& last = font.glyphs[c.found > 1 ? c.found - 2 : 0];
    EXPECT_EQ(last.left, c.last.left) << c.what;
    EXPECT_EQ(last.right, c.last.right) << c.what;
    EXPECT_EQ(last.top, c.last.top) << c.what;
    EXPECT_EQ(last.bottom, c.last.bottom) << c.what;
    EXPECT_EQ(font.glyphs[94].right, 0) << c.what;  // slot of 0x7F never filled
    image->pixels = nullptr;
    qImgDestroy(image);
  }
}

TEST(FontSplit, SecondGlyphStartsAfterTheRun) {
  std::vector<u16> pixels;
  qImgImage* const image = Row{2, {2, 1, 3}, 2, 0}.Build(&pixels);
  qImgFont font{};
  ASSERT_EQ(qImgSplitGlyphs(&font, image), 4);
  EXPECT_EQ(font.glyphs[0].left, 0);
  EXPECT_EQ(font.glyphs[0].right, 3);
  EXPECT_EQ(font.glyphs[1].left, 4);
  EXPECT_EQ(font.glyphs[1].right, 6);
  EXPECT_EQ(font.glyphs[2].left, 7);
  EXPECT_EQ(font.glyphs[2].right, 11);
  image->pixels = nullptr;
  qImgDestroy(image);
}

// Fonts loaded for real: a data archive with the font list and a font archive on the texture path.
class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_reports.clear();
    qErrSetSink(Record);
    qRdrInit(nullptr);
    qImgInit(nullptr);
    qImgSetTextureDirectory(dir_.str().c_str());
  }
  void TearDown() override {
    qImgShutdown();
    qRdrShutdown();
    qErrSetSink(nullptr);
  }

  // Writes the font archive with the members' rows and a data archive holding fonts.qrd.
  void Install(const std::string& listText, const std::vector<std::pair<std::string, Row>>& fonts,
               const std::vector<qImgArchiveMember>& extra = {}) {
    std::vector<qImgArchiveMember> members = extra;
    for (const auto& [name, row] : fonts) {
      std::vector<u16> pixels;
      qImgImage* const image = row.Build(&pixels);
      image->flags = QIMG_FLAG_16BIT;
      members.push_back({name, qImgStoreImage(image), -1});
      image->pixels = nullptr;
      qImgDestroy(image);
    }
    const std::vector<u8> bytes = qImgArchiveBuild(members, {});
    ASSERT_FALSE(bytes.empty());
    ASSERT_TRUE(plat::WriteFileAtomic(dir_.str() + "/fonts.qbd", bytes.data(), bytes.size()));
    const std::string data = dir_.str() + "/qrdr.qbd";
    ASSERT_TRUE(ktest::WriteArchive(data, {{"fonts.qrd", ktest::QrdFromText(listText)}}));
    ASSERT_EQ(qRdrOpenArchive(data.c_str(), 1), 1);
  }

  bool Reported(const std::string& part) const {
    for (const std::string& r : g_reports) {
      if (r.find(part) != std::string::npos) return true;
    }
    return false;
  }

  ktest::TempDir dir_;
};

TEST_F(FontTest, LoadsListInSlotsAndSkipsMissingImages) {
  Install("{ FONTS { a gone b } }", {{"a", Row{3, FullWidths(), 1, 0}}, {"b", Row{5, {1, 2}, 1, 0}}});
  ASSERT_EQ(qImgLoadFonts("fonts.qrd"), 0);
  qImgFont* const a = qImgGetFont(0);
  qImgFont* const b = qImgGetFont(2);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->image->height, 3);
  EXPECT_EQ(b->image->height, 5);
  EXPECT_TRUE(a->image->flags & QIMG_FLAG_KEYED);
  // The missing font's slot stays empty, so it falls back to slot 0; b keeps its place.
  EXPECT_EQ(qImgGetFont(1), a);
  EXPECT_EQ(qImgGetFont(-1), a);
  EXPECT_EQ(qImgGetFont(QIMG_MAX_FONTS), a);
  EXPECT_TRUE(Reported("Font image gone not found"));
  EXPECT_TRUE(Reported("Only found 3 characters in font b"));
  EXPECT_FALSE(Reported("font a"));
}

TEST_F(FontTest, RefusesBadListsAndEntries) {
  const struct {
    const char* list;
    int result;
    const char* report;
    int loaded;  // fonts in the table afterwards
  } cases[] = {
      {"{ OTHER { a } }", -1, "has no FONTS list", 0},
      {"{ FONTS a }", -1, "has no FONTS list", 0},
      {"{ FONTS { 7 a } }", 0, "Font 0 of fonts.qrd is not a name", 1},
      {"{ FONTS { pal a } }", 0, "Font image pal is not a 16-bit image", 1},
      {"{ FONTS { a a a a a a a a a a a a a a a a a a a a a } }", 0, "names 21 fonts; only the first 20", 20},
  };
  for (const auto& c : cases) {
    g_reports.clear();
    std::vector<u8> pixels(4, 1);
    qImgImage palImage{};
    qImgSetSize(&palImage, 2, 2);
    std::vector<u16> palette(2, 0xFFFF);
    palImage.paletteSize = 2;
    palImage.pixels = pixels.data();
    palImage.palette = palette.data();
    Install(c.list, {{"a", Row{3, FullWidths(), 1, 0}}}, {{"pal", qImgStoreImage(&palImage), -1}});
    EXPECT_EQ(qImgLoadFonts("fonts.qrd"), c.result) << c.list;
    EXPECT_TRUE(Reported(c.report)) << c.list;
    std::set<const qImgFont*> loaded;
    for (int32 slot = 0; slot < QIMG_MAX_FONTS; ++slot) {
      if (qImgGetFont(slot) != nullptr) loaded.insert(qImgGetFont(slot));
    }
    EXPECT_EQ(static_cast<int>(loaded.size()), c.loaded) << c.list;
    if (c.loaded == 1) {
      // An empty slot 0 has nothing to fall back to, even with a font behind it.
      EXPECT_EQ(qImgGetFont(0), nullptr) << c.list;
    }
    qImgFreeFonts();
    qRdrCloseArchives(1);
  }
  EXPECT_EQ(qImgLoadFonts("nolist.qrd"), -1);
  EXPECT_TRUE(Reported("Font list nolist.qrd not found"));
}

TEST_F(FontTest, InitLoadsAndShutdownEmptiesTheTable) {
  Install("{ FONTS { a } }", {{"a", Row{3, FullWidths(), 1, 0}}});
  qImgInit("fonts.qrd");
  ASSERT_NE(qImgGetFont(0), nullptr);
  // A second list replaces the first.
  ASSERT_EQ(qImgLoadFonts("fonts.qrd"), 0);
  ASSERT_NE(qImgGetFont(0), nullptr);
  qImgShutdown();
  EXPECT_EQ(qImgGetFont(0), nullptr);
}

// Measuring and drawing with one font set straight into the table through a one-font list.
class TextTest : public FontTest {
 protected:
  void SetUp() override {
    FontTest::SetUp();
    qRndrInit();
    // '!' (glyph 0) 1 column, '"' 2, '#' 3, ... + 1 key column each; rows 0 and 3 inked.
    Row row{4, FullWidths(), 1, 950};
    row.hollow = true;
    Install("{ FONTS { f } }", {{"f", row}});
    ASSERT_EQ(qImgLoadFonts("fonts.qrd"), 0);
    ASSERT_NE(qImgGetFont(0), nullptr);
    target_.assign(kPitch * kRows, kBackground);
    RECT rect{0, 0, kWidth, kHeight};
    qRndrSetTarget(target_.data() + kPitch * kGuard + kGuard, &rect, 16, kPitch * 2);
  }
  void TearDown() override {
    qRndrShutdown();
    FontTest::TearDown();
  }
  u16 At(int x, int y) const { return target_[static_cast<size_t>(y + kGuard) * kPitch + x + kGuard]; }
  int Changed() const {
    int n = 0;
    for (u16 p : target_) n += p != kBackground;
    return n;
  }
  // Pixels outside the target rectangle but inside the buffer.
  int ChangedOutside() const {
    int n = 0;
    for (int y = -kGuard; y < kHeight + kGuard; ++y) {
      for (int x = -kGuard; x < kWidth + kGuard; ++x) {
        if ((x < 0 || y < 0 || x >= kWidth || y >= kHeight) && At(x, y) != kBackground) ++n;
      }
    }
    return n;
  }

  static constexpr int kWidth = 20, kHeight = 9, kGuard = 4;
  static constexpr int kPitch = kWidth + 2 * kGuard, kRows = kHeight + 2 * kGuard;
  static constexpr u16 kBackground = 0x7777;
  std::vector<u16> target_;
};

TEST_F(TextTest, MeasuresLinesSpacesAndOutOfRangeCharacters) {
  const struct {
    const char* text;
    int32 width;
    int32 height;
  } cases[] = {
      {"", 0, 4},
      {"\"", 3, 4},            // glyph 1: 2 columns + its key column
      {"\" #", 3 + 9 + 4, 4},  // glyph, space (950 / 95 - 1), glyph
      {"\"#\n!", 7, 8},        // wider of two lines, two line heights
      {"!\n\"#\r", 7, 8},      // carriage return ignored
      {"\"#\n", 7, 8},
      {"\t\x7f\x80\xff\x01", 10, 4},  // each measures as glyph 0 (2 columns)
      {"~", 2, 4},                    // 0x7E is glyph 93: width 1 + 93 % 3 = 1, + 1
  };
  for (const auto& c : cases) {
    int32 width = -1, height = -1;
    qImgGetTextExtent(c.text, 0, &width, &height);
    EXPECT_EQ(width, c.width) << c.text;
    EXPECT_EQ(height, c.height) << c.text;
  }
  int32 width = -1;
  qImgGetTextExtent("!", 0, &width, nullptr);
  EXPECT_EQ(width, 2);
}

TEST_F(TextTest, DrawsKeyedGlyphsAndLines) {
  // '"' is glyph 1 (colour 0x0101, 2 columns), '#' glyph 2 (0x0102, 3 columns).
  // CR LF line ends: the CR shows no glyph.
  qVidDrawText("\" #\r\n\x7f", 1, 0, 0);
  for (int x = 0; x < 2; ++x) {
    EXPECT_EQ(At(1 + x, 0), 0x0101);
    EXPECT_EQ(At(1 + x, 3), 0x0101);
    EXPECT_EQ(At(1 + x, 1), kBackground);  // key pixels inside the glyph stay transparent
  }
  EXPECT_EQ(At(3, 0), kBackground);  // the glyph's own key column
  for (int x = 0; x < 3; ++x) EXPECT_EQ(At(1 + 3 + 9 + x, 0), 0x0102);
  EXPECT_EQ(At(1, 4), 0x0100);  // second line at x with glyph 0 for 0x7F
  EXPECT_EQ(At(1, 7), 0x0100);
  EXPECT_EQ(Changed(), 2 * 2 + 3 * 2 + 1 * 2);
}

TEST_F(TextTest, ClipsToTheTargetAndRefusesTheBottomLine) {
  qVidDrawText("$$$$$$$$", -2, 0, 0);              // glyph 3: 1 column; starts off the left edge
  qVidDrawText("\"\"\"\"\"\"\"\"\"\"", 10, 0, 0);  // runs past the right edge
  qVidDrawText("!\n!\n!", 0, 1, 0);                // later lines run past the bottom
  EXPECT_EQ(ChangedOutside(), 0);
  EXPECT_EQ(At(0, 0), 0x0103);
  EXPECT_EQ(At(kWidth - 1, 3), 0x0101);
  EXPECT_EQ(At(0, 1), 0x0100);

  // The first line must end above the target's last row.
  target_.assign(target_.size(), kBackground);
  qVidDrawText("!", 0, kHeight - 4, 0);
  EXPECT_EQ(Changed(), 0);
  qVidDrawText("!", 0, kHeight - 5, 0);
  EXPECT_EQ(Changed(), 2);
}

TEST_F(TextTest, EmptyTableMeasuresAndDrawsNothing) {
  qImgFreeFonts();
  int32 width = 123, height = 456;
  qImgGetTextExtent("\"#", 0, &width, &height);
  EXPECT_EQ(width, 123);
  EXPECT_EQ(height, 456);
  qVidDrawText("\"#", 0, 0, 0);
  qVidDrawText("\"#", 0, 0, 5);
  EXPECT_EQ(Changed(), 0);
}

}  // namespace
