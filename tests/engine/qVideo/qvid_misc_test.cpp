// Error names, the palette file and edge clipping.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "tests/engine/qVideo/video_fixture.h"

namespace {

using Misc = VideoTest;

// A zero code is success: it returns 0 and logs nothing. The nonzero codes return -1 and log one
// line built from the code's name, the given file and the line number.
TEST_F(Misc, ReportErrorNamesCodes) {
  EXPECT_EQ(qVidReportError(0, "f", 1), 0);
  EXPECT_TRUE(reports().empty());
  EXPECT_EQ(qVidReportError(plat::kVidErrSurfaceLost, "qvid_dd", 12), -1);
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0].severity, QERR_ERROR);
  EXPECT_EQ(reports()[0].text, "DirectDraw Error [DDERR_SURFACELOST] qvid_dd:12\n");
  // Neither a positive nor a negative code without a table entry is refused; both are logged as
  // Unknown Error.
  qVidReportError(5, "f", 2);
  qVidReportError(-7, "f", 3);
  EXPECT_EQ(reports()[1].text, "DirectDraw Error [Unknown Error] f:2\n");
  EXPECT_EQ(reports()[2].text, "DirectDraw Error [Unknown Error] f:3\n");
  EXPECT_EQ(plat::vidErrorCount(), 143);
  EXPECT_STREQ(plat::vidErrorName(plat::vidErrorCode("D3DERR_VIEWPORTDATANOTSET")),
               "D3DERR_VIEWPORTDATANOTSET");
}

const qVidPaletteEntry* g_sent = nullptr;
qVidPaletteEntry g_copy[256];
// Takes the place of the device's palette call. It copies the entries so the values can be checked
// later, and keeps the pointer so a test that first sets g_sent to null can tell whether a load
// reached the device.
int32 recordPalette(int32 first, int32 count, const qVidPaletteEntry* entries) {
  EXPECT_EQ(first, 0);
  EXPECT_EQ(count, 256);
  std::copy(entries, entries + 256, g_copy);
  g_sent = entries;
  return 0;
}

TEST_F(Misc, PaletteFile) {
  const std::string path = (std::filesystem::temp_directory_path() / "qvid_test_palette.pal").string();
  {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < 256; ++i) {
      // Red equals the entry's index, which identifies the entry. Green 250 and blue 3 lie close
      // enough to the ends of the range for one brightness step to clamp them.
      const unsigned char rgb[3] = {static_cast<unsigned char>(i), 250, 3};
      std::fwrite(rgb, 1, 3, f);
    }
    std::fclose(f);
  }
  ASSERT_EQ(open(QVID_640x480x16), 0);
  qVidState.displayOps.setPaletteEntries = recordPalette;
  g_sent = nullptr;
  EXPECT_EQ(qVidLoadPalette(path.c_str()), 0);
  ASSERT_NE(g_sent, nullptr);
  EXPECT_EQ(qVidState.palette[9].red, 9);
  std::string windows = path;  // script names are Windows paths
  std::replace(windows.begin(), windows.end(), '/', '\\');
  // The last four characters are the extension, so this name differs from the real file in its
  // separators and in the case of .PAL, and must still load.
  windows.replace(windows.size() - 4, 4, ".PAL");
  EXPECT_EQ(qVidLoadPalette(windows.c_str()), 0);
  // Loading by the plain path again makes it the remembered name, which the null loads and the
  // name checks below rely on.
  EXPECT_EQ(qVidLoadPalette(path.c_str()), 0);
  EXPECT_EQ(g_copy[9].green, 250);  // brightness 4 moves nothing
  qVidState.brightness = 5;
  g_sent = nullptr;
  EXPECT_EQ(qVidLoadPalette(nullptr), 0);  // the last name again
  ASSERT_NE(g_sent, nullptr);
  // One step above the neutral 4 adds 8: red 9 becomes 17, and green 250 would be 258, so it stops
  // at 255. One step below takes blue 3 under zero, so it stops at 0.
  EXPECT_EQ(g_copy[9].red, 17);
  EXPECT_EQ(g_copy[9].green, 255);  // clamped
  qVidState.brightness = 3;
  EXPECT_EQ(qVidApplyPalette(nullptr), 0);
  EXPECT_EQ(g_copy[9].blue, 0);

  // A full file is 256 entries of 3 bytes, 768 in all, so 700 bytes end inside the table.
  std::filesystem::resize_file(path, 700);
  testing::internal::CaptureStderr();
  EXPECT_EQ(qVidLoadPalette(nullptr), QVID_ERR_PALETTE_FILE);  // short file refused
  std::filesystem::remove(path);
  EXPECT_EQ(qVidLoadPalette(nullptr), QVID_ERR_PALETTE_FILE);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("QVID: could not open palette " + path + "\n"), std::string::npos);
  EXPECT_EQ(qVidLoadPalette(std::string(300, 'p').c_str()), QVID_ERR_PALETTE_FILE);
  EXPECT_STREQ(qVidState.paletteName, path.c_str());  // a too-long name changes nothing
}

TEST_F(Misc, ClipEdge) {
  struct Case {
    int32 value, low, high, moved, result;
  } cases[] = {{-5, 0, 10, -5, 0}, {3, 0, 10, 0, 3}, {14, 0, 10, 4, 10}, {0, 0, 0, 0, 0}};
  // The result is the signed distance from the nearest limit to the old value, and the value
  // itself is moved onto that limit: 14 in 0..10 returns 4 and becomes 10, -5 returns -5 and
  // becomes 0. A value inside returns 0.
  for (const Case& c : cases) {
    int32 v = c.value;
    EXPECT_EQ(qVidClipEdge(&v, c.low, c.high), c.moved);
    EXPECT_EQ(v, c.result);
  }
}

TEST_F(Misc, DefaultImagePattern) {
  const u16* p = qVidDefaultImagePixels();
  EXPECT_EQ(p[0], 0xF800);
  EXPECT_EQ(p[1], 0x03E0);
  // The pattern is 8 pixels wide, so this is row 1, column 2.
  EXPECT_EQ(p[8 + 2], 0x38E3);
  EXPECT_EQ(p[7 * 8 + 7], 0x001F);
}

}  // namespace
