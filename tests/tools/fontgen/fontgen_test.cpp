/*
 * Checks the font maker from its entry text to drawn pixels. The entry and render tests call the
 * fontgen functions directly, while the FontgenOutput tests run the built program or take the
 * fonts of the runtime tree and load them as the engine does. Their fixture starts the engine
 * modules before each test and sends error reports to g_reports, which ExpectComplete turns into
 * failures. The archive with fonts.qrd is opened and the texture folder set before the fonts are
 * loaded.
 */
#include "tools/fontgen/fontgen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "qError/qerror.h"
#include "qImage/qimg_fonts.h"
#include "qImage/qimg_texture.h"
#include "qReader/qreader.h"
#include "qRender/qrender.h"
#include "qVideo/qvid_text.h"
#include "tests/support/qbd_fixtures.h"
#include "tests/support/support.h"

namespace {

// The sink is a plain function without a context argument, so its texts are kept in a global;
// SetUp empties it to keep one test's reports out of the next.
std::vector<std::string> g_reports;
void Record(int32, const char*, int32, const std::string& text) { g_reports.push_back(text); }

TEST(FontgenEntry, ParsesAndRefuses) {
  const struct {
    const char* text;
    bool ok;
    int size;
    // An entry that leaves them out gets colour 0xFFFF and shadow 0x0841. Numbers may be decimal
    // or hexadecimal, so 63488 is 0xF800. Zero is accepted as a shadow but refused as a colour.
    u16 colour, shadow;
    const char* error;  // part of the reason
  } cases[] = {
      {"small:DejaVu Sans:11", true, 11, 0xFFFF, 0x0841, ""},
      {"big:/x/y.ttf:16:0xFFE0:0", true, 16, 0xFFE0, 0, ""},
      {"a:f:12:63488:0x0001", true, 12, 0xF800, 0x0001, ""},
      {"a:f", false, 0, 0, 0, "is not member:font:size"},
      {":f:12", false, 0, 0, 0, "is not member:font:size"},
      {"a:f:3", false, 0, 0, 0, "size '3'"},
      {"a:f:12x", false, 0, 0, 0, "size '12x'"},
      {"a:f:12:0x10000", false, 0, 0, 0, "colour '0x10000'"},
      {"a:f:12:0", false, 0, 0, 0, "colour '0'"},
      // The lowest green bit alone is the key colour once converted for a 5-5-5 display.
      {"a:f:12:0x0020", false, 0, 0, 0, "colour '0x0020'"},
      {"a:f:12:0xFFFF:0x0020", false, 0, 0, 0, "shadow '0x0020'"},
      {"a234567890123456789012345678901:f:12", true, 12, 0xFFFF, 0x0841, ""},
      {"a2345678901234567890123456789012:f:12", false, 0, 0, 0, "longer than 31"},
  };
  for (const auto& c : cases) {
    fontgen::FontEntry entry;
    std::string error;
    ASSERT_EQ(fontgen::ParseFontEntry(c.text, &entry, &error), c.ok) << c.text << ": " << error;
    if (c.ok) {
      EXPECT_EQ(entry.style.pixelSize, c.size) << c.text;
      EXPECT_EQ(entry.style.colour, c.colour) << c.text;
      EXPECT_EQ(entry.style.shadow, c.shadow) << c.text;
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
    }
  }
}

// A face whose descender lies above the baseline has a cell shorter than its ascent; its one
// character without ink (the fuzz seed's '|') still gets its column inside the cell.
TEST(FontgenRender, CellShorterThanTheAscent) {
  std::string seed;
  ASSERT_TRUE(plat::ReadWholeFile((ktest::SourceDir() / "fuzz/corpus/truetype/raised-descender").string(), &seed));
  ktest::TempDir dir;
  const std::string path = dir.str() + "/raised.ttf";
  ASSERT_TRUE(plat::WriteFileAtomic(path, seed.data() + 1, seed.size() - 1));  // past the size byte
  fontgen::Style style;
  style.pixelSize = 14;
  style.shadow = 0;
  std::string error;
  plat::FontFace* face = plat::FontFaceOpen(path, style.pixelSize, &error);
  ASSERT_NE(face, nullptr) << error;
  const plat::FontCellMetrics metrics = plat::FontFaceMetrics(face);
  fontgen::FontImage image;
  ASSERT_TRUE(fontgen::Render(face, style, &image, &error)) << error;
  plat::FontFaceClose(face);
  // Shows that the face really is the case at hand; otherwise the count below would prove nothing
  // about it.
  EXPECT_LT(image.height, metrics.ascent);
  // The characters 0x21 to 0x7E, without the space: 126 - 33 + 1 = 94.
  EXPECT_EQ(fontgen::CountGlyphs(image), 94);
}

// A damaged outline thousands of ems across (the fuzz finding's 'T') is refused before it is
// rendered, and with it the face: it could not make a complete font.
TEST(FontgenRender, RefusesAGlyphFarLargerThanItsEm) {
  std::string seed;
  ASSERT_TRUE(plat::ReadWholeFile((ktest::SourceDir() / "fuzz/corpus/truetype/huge-glyph").string(), &seed));
  ktest::TempDir dir;
  const std::string path = dir.str() + "/huge.ttf";
  ASSERT_TRUE(plat::WriteFileAtomic(path, seed.data() + 1, seed.size() - 1));
  std::string error;
  plat::FontFace* face = plat::FontFaceOpen(path, 25, &error);
  ASSERT_NE(face, nullptr) << error;
  plat::FontGlyph glyph;
  // The face opens and 'A' still renders, so this refusal concerns one glyph; Render must then
  // fail as a whole and name that glyph.
  EXPECT_FALSE(plat::FontRenderGlyph(face, 'T', &glyph));
  ASSERT_TRUE(plat::FontRenderGlyph(face, 'A', &glyph));
  // At 25 pixels to the em, the limit of 8 ems is 200 pixels.
  EXPECT_LE(glyph.width, 8 * 25);
  fontgen::FontImage image;
  EXPECT_FALSE(fontgen::Render(face, fontgen::Style{}, &image, &error));
  EXPECT_EQ(error, "the face has no glyph for 'T'");
  plat::FontFaceClose(face);
}

// Loads the font list "fonts.qrd" (naming `names`) over the font archive at archive.
class FontgenOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    g_reports.clear();
    // Set before the modules start, so that reports from their start are caught as well.
    qErrSetSink(Record);
    qRdrInit(nullptr);
    qImgInit(nullptr);
    qRndrInit();
  }
  void TearDown() override {
    qRndrShutdown();
    qImgShutdown();
    qRdrShutdown();
    qErrSetSink(nullptr);
  }
  // Returns the exit status, or -1 when the command could not be started; the program's error
  // output is left in err_ for the checks on its wording.
  int Run(const std::string& args) {
    const std::string command = std::string("'") + KORVEL_TEST_TOOLS_DIR + "/fontgen' " + args + " >'" +
                                dir_.str() + "/out' 2>'" + dir_.str() + "/err'";
    const int raw = std::system(command.c_str());
    plat::ReadWholeFile(dir_.str() + "/err", &err_);
    return raw == -1 ? -1 : WEXITSTATUS(raw);
  }
  // Every font of the list loads complete: one glyph per character, nothing reported.
  void ExpectComplete(int count) {
    for (int32 slot = 0; slot < count; ++slot) {
      const qImgFont* const font = qImgGetFont(slot);
      ASSERT_NE(font, nullptr) << slot;
      for (int32 g = 0; g < 94; ++g) {
        EXPECT_GT(font->glyphs[g].right - font->glyphs[g].left, 1) << slot << " glyph " << g;
        if (g > 0) {
          // Left edges must rise, because the glyphs stand in the image in character order.
          EXPECT_GT(font->glyphs[g].left, font->glyphs[g - 1].left);
        }
      }
      EXPECT_GT(font->spaceAdvance, 1) << slot;
      int32 width = 0, height = 0;
      qImgGetTextExtent("Hello, world!\nTwo", slot, &width, &height);
      EXPECT_GT(width, 40) << slot;
      // The newline makes two lines, each as high as the font's image.
      EXPECT_EQ(height, 2 * font->image->height) << slot;
    }
    for (const std::string& r : g_reports) ADD_FAILURE() << r;
  }
  ktest::TempDir dir_;
  std::string err_;
};

TEST_F(FontgenOutput, ToolMakesFontsTheEngineSplitsWhole) {
  ASSERT_EQ(Run(std::string("'") + dir_.str() +
                "/fonts.qbd' 'plain:DejaVu Sans:10:0xFFFF:0' 'bold:DejaVu Sans Bold:18' "
                "'mono:DejaVu Sans Mono:13:0x07E0' --preview '" +
                dir_.str() + "/png'"),
            0)
      << err_;
  EXPECT_TRUE(plat::Exists(dir_.str() + "/png/bold.png"));
  // The order in this list gives the slots used below: plain 0, bold 1, mono 2.
  const std::string data = dir_.str() + "/qrdr.qbd";
  ASSERT_TRUE(
      ktest::WriteArchive(data, {{"fonts.qrd", ktest::QrdFromText("{ FONTS { plain bold mono } }")}}));
  ASSERT_EQ(qRdrOpenArchive(data.c_str(), 1), 1);
  qImgSetTextureDirectory(dir_.str().c_str());
  ASSERT_EQ(qImgLoadFonts("fonts.qrd"), 0);
  ExpectComplete(3);
  // Drawn text inks only the box it measures, in the font's colours.
  std::vector<u16> target(200 * 40, 0x1111);
  const RECT rect{0, 0, 200, 40};
  // The last argument is the row length in bytes: 200 pixels of 2 bytes each.
  qRndrSetTarget(target.data(), &rect, 16, 200 * 2);
  qVidDrawText("Hello, #1!", 3, 2, 2);
  int32 width = 0, height = 0;
  qImgGetTextExtent("Hello, #1!", 2, &width, &height);
  int inked = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 200; ++x) {
      const u16 p = target[static_cast<size_t>(y) * 200 + x];
      if (p == 0x1111) continue;
      ++inked;
      EXPECT_TRUE(x >= 3 && x < 3 + width && y >= 2 && y < 2 + height) << x << "," << y;
      EXPECT_TRUE(p == 0x07E0 || p == 0x0841) << p;  // ink or shadow
    }
  }
  // Without this check, drawing nothing at all would pass the loop above.
  EXPECT_GT(inked, 40);
  // A taller face makes taller, wider glyphs.
  EXPECT_GT(qImgGetFont(1)->image->height, qImgGetFont(0)->image->height);
  // Glyph 0 is '!' (0x21), so 'W' (0x57) is glyph 54.
  EXPECT_GT(qImgGetFont(1)->glyphs['W' - 0x21].right - qImgGetFont(1)->glyphs['W' - 0x21].left,
            qImgGetFont(0)->glyphs['W' - 0x21].right - qImgGetFont(0)->glyphs['W' - 0x21].left);
}

TEST_F(FontgenOutput, ToolRefusesWhatItCannotMake) {
  const std::string out = std::string("'") + dir_.str() + "/x.qbd' ";
  EXPECT_EQ(Run(out + "'a:No Such Family:12'"), 1);
  EXPECT_NE(err_.find("no font file or installed family 'No Such Family'"), std::string::npos) << err_;
  EXPECT_EQ(Run(out + "'a:DejaVu Sans:2'"), 1);
  EXPECT_NE(err_.find("size '2'"), std::string::npos) << err_;
  // A call with no entry is wrong usage and gives 2, unlike the entries refused above with 1.
  EXPECT_EQ(Run(out), 2);
  // Checked once at the end, as the three runs share this output path.
  EXPECT_FALSE(plat::Exists(dir_.str() + "/x.qbd"));
}

// The list and the fonts come from data that is already built, so the program is not run here. The
// paths are joined at compile time, which needs both macros to be string literals.
TEST_F(FontgenOutput, DataStepFontsLoadFromTheRuntimeTree) {
  ASSERT_EQ(qRdrOpenArchive(KORVEL_TEST_BIN_DIR "/qbd/qrdr.qbd", 1), 1);
  qImgSetTextureDirectory(KORVEL_TEST_DATA_DIR "/common/fonts");
  ASSERT_EQ(qImgLoadFonts("fonts.qrd"), 0);
  ExpectComplete(3);
}

}  // namespace
