// Images: reading stored images in both display formats, refusing bad ones whole, resampling
// and the ownership rules of release.
#include "qImage/qimage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "qError/qerror.h"
#include "qVideo/qvideo.h"
#include "tests/engine/qVideo/video_fixture.h"
#include "tests/support/image_fixture.h"

namespace {

// Checks how images are read from stored bytes, converted to the display format, resampled and
// released. Test images are described as a StoredImage, serialized with Bytes and read back from a
// memory file, so that a test can bend a single field or cut the data short. The display format,
// the report sink and the video operations are global state, which the fixture or the test sets
// and puts back. Ownership bits in an image's flags, together with its surface, decide which
// buffers may be freed. The fuzz seed files are compared with the output of the same builders.
std::vector<std::string> g_reports;
void RecordReport(int32, const char*, int32, const std::string& text) { g_reports.push_back(text); }

// Takes the bits per channel, then the channel masks. The setting is global and lasts until the
// next call, so tests that switch to 555 rely on SetUp to restore 565 for the next one.
void Use565() { qVidSetDisplayFormat(5, 6, 5, 0xF800, 0x07E0, 0x001F); }
void Use555() { qVidSetDisplayFormat(5, 5, 5, 0x7C00, 0x03E0, 0x001F); }

// Gives each test an empty report list and the 565 format, and removes the sink afterwards so that
// later reports do not land in g_reports.
class ImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_reports.clear();
    qErrSetSink(RecordReport);
    Use565();
  }
  void TearDown() override { qErrSetSink(nullptr); }

  // Returns null when the image is refused; otherwise the caller must release it. The file is
  // closed here and the callers' byte vectors are often temporaries, so the image must have its
  // own copy of the data by the time it is inspected.
  static qImgImage* Read(const std::vector<uint8_t>& bytes) {
    plat::File* const file = plat::FileOpenMemory(bytes.data(), bytes.size(), true);
    qImgImage* const image = qImgReadFromFile(file);
    plat::FileClose(file);
    return image;
  }
};

// Builds a 4 x 2 image with direct colours. An empty list gives a header with no pixel data behind
// it, which the cases with bad sizes use.
ktest::StoredImage Direct4x2(std::vector<uint16_t> pixels) {
  ktest::StoredImage s;
  s.width = 4;
  s.height = 2;
  // Only the low byte of this word reaches the image: headerByte is expected to be 0x78.
  s.headerWord = 0x12345678;
  s.texOptions = QIMG_TEX_CLAMP_V;
  s.pixels16 = std::move(pixels);
  return s;
}

ktest::StoredImage Palette2x2(uint32_t flags) {
  ktest::StoredImage s;
  s.flags = flags;
  s.width = 2;
  s.height = 2;
  s.paletteEntries = 3;
  // Index 255 deliberately points past the three stored colours, to check that lookups stay within
  // the palette buffer.
  s.indexes = {0, 1, 2, 255};
  s.palette = {0xFFFF, 0xF800, 0x0020};
  return s;
}

// Dropping to 555 moves red down one bit, discards the lowest green bit and keeps blue. For
// example 0x8421 has red 16, green 33 and blue 1; green becomes 16 and the result is 0x4201. The
// colour 0x0020 is that lowest green bit alone, so it turns black.
TEST_F(ImageTest, DirectPixelsKeep565OrDropToFiveGreenBits) {
  const std::vector<uint16_t> stored = {0xFFFF, 0xF800, 0x07E0, 0x001F, 0x0020, 0x1234, 0x0000, 0x8421};
  struct Case {
    bool fiveGreen;
    std::vector<uint16_t> expected;
  };
  const Case cases[] = {
      {false, stored},
      {true, {0x7FFF, 0x7C00, 0x03E0, 0x001F, 0x0000, 0x0914, 0x0000, 0x4201}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fiveGreen ? "555" : "565");
    c.fiveGreen ? Use555() : Use565();
    qImgImage* const image = Read(Direct4x2(stored).Bytes());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->pitch, 4);
    EXPECT_EQ(image->pixelCount, 8);
    EXPECT_EQ(image->headerByte, 0x78);
    EXPECT_EQ(image->texOptions, QIMG_TEX_CLAMP_V);
    // Compares the whole flag word, so an extra bit set by the reader would fail here. The reader
    // adds ownership of the pixels because it allocated them.
    EXPECT_EQ(image->flags, QIMG_FLAG_16BIT | QIMG_FLAG_OWNS_PIXELS);
    const u16* const px = static_cast<const u16*>(image->pixels);
    EXPECT_EQ(std::vector<uint16_t>(px, px + 8), c.expected);
    qImgRelease(image);
  }
}

TEST_F(ImageTest, OwnPaletteIsConvertedAndAlwaysHas256Entries) {
  struct Case {
    bool fiveGreen;
    std::vector<uint16_t> colours;
  };
  const Case cases[] = {{false, {0xFFFF, 0xF800, 0x0020}}, {true, {0x7FFF, 0x7C00, 0x0000}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fiveGreen ? "555" : "565");
    c.fiveGreen ? Use555() : Use565();
    qImgImage* const image = Read(Palette2x2(QIMG_FLAG_16BIT).Bytes());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->paletteSize, 3);
    // A palette makes each pixel a one-byte index, so 2 x 2 pixels take 4 bytes even with the
    // 16-bit flag set.
    EXPECT_EQ(qImgDataSize(image), 4);
    EXPECT_EQ(image->flags & QIMG_FLAG_OWNS_PALETTE, QIMG_FLAG_OWNS_PALETTE);
    const u8* const idx = static_cast<const u8*>(image->pixels);
    EXPECT_EQ(std::vector<uint8_t>(idx, idx + 4), (std::vector<uint8_t>{0, 1, 2, 255}));
    EXPECT_EQ(std::vector<uint16_t>(image->palette, image->palette + 3), c.colours);
    // Index 255 is a valid lookup even though only three colours were stored.
    EXPECT_EQ(image->palette[255], 0);
    qImgRelease(image);
  }
}

TEST_F(ImageTest, SharedPaletteIsNeitherReadNorConverted) {
  Use555();
  ktest::StoredImage s = Palette2x2(QIMG_FLAG_16BIT | QIMG_FLAG_SHARED_PALETTE);
  // The header still announces three entries, but no colours follow. A reader that tried to load
  // them would run out of data and refuse the image, as the "palette short" case does.
  s.palette.clear();
  qImgImage* const image = Read(s.Bytes());
  ASSERT_NE(image, nullptr);
  // The pointer stays null until someone supplies the shared palette, so the indexes cannot be
  // looked up yet.
  EXPECT_EQ(image->palette, nullptr);
  EXPECT_EQ(image->flags & QIMG_FLAG_OWNS_PALETTE, 0);
  EXPECT_EQ(static_cast<const u8*>(image->pixels)[3], 255);
  qImgRelease(image);
}

TEST_F(ImageTest, AlphaMapFollowsThePixels) {
  ktest::StoredImage s;
  s.flags = QIMG_FLAG_16BIT | QIMG_FLAG_ALPHA_IN_FILE;
  s.width = 2;
  s.pixels16 = {0x1111, 0x2222};
  s.alpha = {0, 200};
  qImgImage* const image = Read(s.Bytes());
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->alphaMap, nullptr);
  // Alpha is one byte per pixel, stored after all the pixels and not converted. Read from the
  // wrong place, the first value would be 0x11 from the pixel data instead of 0.
  EXPECT_EQ(image->alphaMap[0], 0);
  EXPECT_EQ(image->alphaMap[1], 200);
  EXPECT_EQ(image->flags & QIMG_FLAG_OWNS_ALPHA, QIMG_FLAG_OWNS_ALPHA);
  qImgRelease(image);
}

TEST_F(ImageTest, OwnershipBitsOfTheFileAreNotTaken) {
  ktest::StoredImage s;
  s.flags = 0xF1;  // claims to own an alpha map and a palette it does not have
  s.pixels16 = {0x1234};
  qImgImage* const image = Read(s.Bytes());
  ASSERT_NE(image, nullptr);
  // Ownership must describe what the reader allocated, not what the file says; otherwise release
  // would try to free buffers that never existed. The pixel bit is set because the pixels were
  // allocated here.
  EXPECT_EQ(image->flags, QIMG_FLAG_16BIT | QIMG_FLAG_SHARED_PALETTE | QIMG_FLAG_OWNS_PIXELS);
  qImgRelease(image);
}

TEST_F(ImageTest, BadOrShortImagesAreRefusedWhole) {
  // Cuts bytes off the end. The drop must not exceed the size, since the subtraction is unsigned
  // and would wrap.
  auto truncated = [](std::vector<uint8_t> bytes, size_t drop) {
    bytes.resize(bytes.size() - drop);
    return bytes;
  };
  ktest::StoredImage wide = Direct4x2({});
  wide.width = 4097;
  ktest::StoredImage narrow = Direct4x2({});
  narrow.width = 0;
  ktest::StoredImage tall = Direct4x2({});
  tall.height = 4097;
  ktest::StoredImage flat = Direct4x2({});
  flat.height = 0;
  ktest::StoredImage bigPalette = Palette2x2(QIMG_FLAG_16BIT);
  bigPalette.paletteEntries = 257;
  ktest::StoredImage withAlpha = Direct4x2(std::vector<uint16_t>(8, 1));
  withAlpha.flags |= QIMG_FLAG_ALPHA_IN_FILE;
  withAlpha.alpha = std::vector<uint8_t>(8, 255);
  // Also the basis of the "short header" case, where dropping size - 10 bytes leaves just the
  // first 10.
  const std::vector<uint8_t> good = Direct4x2(std::vector<uint16_t>(8, 1)).Bytes();

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"short header", truncated(good, good.size() - 10)},
      {"width 4097", wide.Bytes()},
      {"width 0", narrow.Bytes()},
      {"height 4097", tall.Bytes()},
      {"height 0", flat.Bytes()},
      {"palette of 257", bigPalette.Bytes()},
      {"pixels short", truncated(good, 1)},
      {"alpha map short", truncated(withAlpha.Bytes(), 1)},
      {"palette short", truncated(Palette2x2(QIMG_FLAG_16BIT).Bytes(), 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so the report found below belongs to this image and not to an earlier
    // one.
    g_reports.clear();
    EXPECT_EQ(Read(c.bytes), nullptr);
    EXPECT_FALSE(g_reports.empty());
  }
}

TEST_F(ImageTest, DataMustFitTheEntryNotJustTheFile) {
  std::vector<uint8_t> bytes = Direct4x2(std::vector<uint16_t>(8, 7)).Bytes();
  // Must be taken before the padding is added, as it marks where this entry ends inside the larger
  // file.
  const int64_t entrySize = static_cast<int64_t>(bytes.size());
  bytes.resize(bytes.size() + 64, 0xAB);  // the next entry's bytes
  plat::File* const base = plat::FileOpenMemory(bytes.data(), bytes.size());
  // One byte short: the second half of the last pixel is still in the file but outside the entry.
  // A check against the file size would accept this image.
  plat::File* const shortEntry = plat::FileOpenMember(base, 0, entrySize - 1);
  plat::File* const wholeEntry = plat::FileOpenMember(base, 0, entrySize);
  EXPECT_EQ(qImgReadFromFile(shortEntry), nullptr);
  qImgImage* const image = qImgReadFromFile(wholeEntry);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(static_cast<const u16*>(image->pixels)[7], 7);
  qImgRelease(image);
  plat::FileClose(shortEntry);
  plat::FileClose(wholeEntry);
  plat::FileClose(base);
}

TEST_F(ImageTest, LargestSizesAreAccepted) {
  // 4096 is the largest width and height accepted; 4097 is refused in the test of bad images. The
  // other side is 1, which keeps the data to 4096 bytes at one byte per pixel.
  for (const auto& [w, h] : {std::pair<uint16_t, uint16_t>{4096, 1}, {1, 4096}}) {
    ktest::StoredImage s;
    s.flags = 0;  // 8-bit direct
    s.width = w;
    s.height = h;
    s.indexes = std::vector<uint8_t>(4096, 9);
    qImgImage* const image = Read(s.Bytes());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixelCount, 4096);
    qImgRelease(image);
  }
}

TEST_F(ImageTest, ReadDataWithAnotherDepth) {
  const std::vector<uint8_t> bytes = Direct4x2(std::vector<uint16_t>(8, 1)).Bytes();
  plat::File* const file = plat::FileOpenMemory(bytes.data(), bytes.size());
  qImgImage* const image = qImgNew();
  ASSERT_EQ(qImgReadHeader(file, image), 0);
  u16 pixels[8] = {};
  image->pixels = pixels;
  // Eight 16-bit pixels take 16 bytes, while depth 1 accounts for only 8, so the call fails.
  EXPECT_EQ(qImgReadData(file, image, 1), -1);  // fewer bytes than the image has
  // Now the image counts as 8 bytes and depth 2 asks for 16. That is not an error, but the file
  // position must not move.
  image->flags &= ~QIMG_FLAG_16BIT;
  const int64_t before = plat::FileTell(file);
  EXPECT_EQ(qImgReadData(file, image, 2), 0);  // more: nothing read
  EXPECT_EQ(plat::FileTell(file), before);
  // The pixels are on the stack, so they are detached before the image is destroyed.
  image->pixels = nullptr;
  qImgDestroy(image);
  plat::FileClose(file);
  EXPECT_EQ(qImgReadFromFile(nullptr), nullptr);
  EXPECT_EQ(qImgReadHeader(nullptr, nullptr), -1);
}

TEST_F(ImageTest, SizesAndBuffers) {
  qImgImage* const image = qImgNew();
  qImgSetSize(image, 3, 5);
  EXPECT_EQ(image->pixelCount, 15);
  EXPECT_EQ(image->pitch, 3);
  qImgSetFlags(image, QIMG_FLAG_16BIT);
  EXPECT_EQ(qImgBytesPerPixel(image), 2);
  EXPECT_EQ(qImgDataSize(image), 30);
  // Setting a palette size switches the image to one-byte indexes, so the data size falls from 15
  // * 2 = 30 to 15 despite the 16-bit flag.
  image->paletteSize = 16;
  EXPECT_EQ(qImgDataSize(image), 15);
  u8 map[15] = {};
  // Attaching an alpha map also turns on the keyed flag, without the caller asking for it.
  qImgSetBuffers(image, nullptr, map);
  EXPECT_EQ(image->flags & QIMG_FLAG_KEYED, QIMG_FLAG_KEYED);
  qImgDestroy(image);  // owns nothing: the stack map is left alone
}

// Resampling takes source row trunc(i x height / size) and column trunc(j x width / size).
TEST_F(ImageTest, ResampleSquarePicksNearestRowsAndColumns) {
  u16 pixels[8];
  u8 alpha[8];
  for (int i = 0; i < 8; ++i) {
    // Each pixel names its own source position, so the output shows which one was picked: 0x102 is
    // row 1, column 2. The alpha value is ten times the source index.
    pixels[i] = static_cast<u16>(0x100 * (i / 4) + i % 4);  // row in the high byte
    alpha[i] = static_cast<u8>(10 * i);
  }
  struct Case {
    int size;
    std::vector<uint16_t> expected;
  };
  // For size 3, rows come from trunc(i * 2 / 3) = 0, 0, 1 and columns from trunc(j * 4 / 3) = 0,
  // 1, 2, so source column 3 is never used.
  const Case cases[] = {
      {4,
       {0x000, 0x001, 0x002, 0x003, 0x000, 0x001, 0x002, 0x003,  //
        0x100, 0x101, 0x102, 0x103, 0x100, 0x101, 0x102, 0x103}},
      {3, {0x000, 0x001, 0x002, 0x000, 0x001, 0x002, 0x100, 0x101, 0x102}},
      {1, {0x000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    qImgImage* const image = qImgNew();
    qImgSetSize(image, 4, 2);
    qImgSetFlags(image, QIMG_FLAG_16BIT);
    // Every case starts from these same stack arrays, so resampling may neither free nor overwrite
    // them. It has to allocate new buffers and set both ownership bits.
    qImgSetBuffers(image, pixels, alpha);  // not owned: must not be freed
    ASSERT_EQ(qImgResampleSquare(image, c.size), 0);
    EXPECT_EQ(image->width, c.size);
    EXPECT_EQ(image->height, c.size);
    EXPECT_EQ(image->pitch, c.size);
    EXPECT_EQ(image->flags & (QIMG_FLAG_OWNS_PIXELS | QIMG_FLAG_OWNS_ALPHA),
              QIMG_FLAG_OWNS_PIXELS | QIMG_FLAG_OWNS_ALPHA);
    const u16* const out = static_cast<const u16*>(image->pixels);
    const std::vector<uint16_t> got(out, out + c.size * c.size);
    EXPECT_EQ(got, c.expected);
    for (int k = 0; k < c.size * c.size; ++k) {
      // Turns the expected pixel back into its source position to prove that alpha was sampled at
      // the same place: 0x102 gives index 1 * 4 + 2 = 6, so alpha 60.
      const int row = c.expected[k] >> 8;
      const int col = c.expected[k] & 0xFF;
      EXPECT_EQ(image->alphaMap[k], 10 * (row * 4 + col));
    }
    qImgRelease(image);
  }
}

TEST_F(ImageTest, ResampleRefusesPaletteImagesAndBadSizes) {
  u8 indexes[4] = {};
  qImgImage* const image = qImgNew();
  qImgSetSize(image, 2, 2);
  qImgSetBuffers(image, indexes, nullptr);
  image->paletteSize = 4;
  EXPECT_EQ(qImgResampleSquare(image, 4), -1);
  // With the palette gone, the size is the only remaining reason for the refusals below.
  image->paletteSize = 0;
  qImgSetFlags(image, QIMG_FLAG_16BIT);
  EXPECT_EQ(qImgResampleSquare(image, 0), -1);
  EXPECT_EQ(qImgResampleSquare(image, 4097), -1);
  // A refusal must leave the image untouched: same buffer, same dimensions.
  EXPECT_EQ(image->pixels, indexes);
  EXPECT_EQ(image->width, 2);
  qImgDestroy(image);
}

TEST_F(ImageTest, DefaultImageIsNeverReleased) {
  // Release returns null for this image as well, but the checks after it show that its size, flags
  // and pixels survive.
  EXPECT_EQ(qImgRelease(&qImgDefaultImage), nullptr);
  EXPECT_EQ(qImgDefaultImage.width, 8);
  EXPECT_EQ(qImgDefaultImage.flags, QIMG_FLAG_16BIT | QIMG_FLAG_DEFAULT);
  const u16* const px = static_cast<const u16*>(qImgDefaultImage.pixels);
  const u16 r = 0xF800;
  const u16 g = 0x03E0;
  EXPECT_EQ(std::vector<u16>(px, px + 16),
            (std::vector<u16>{r, r, g, g, r, r, g, g, g, g, r, r, g, g, r, r}));
  // The last pixel, row 7 and column 7. Odd rows start with green, in runs of two, so column 7 is
  // red.
  EXPECT_EQ(px[63], r);
}

TEST_F(ImageTest, FreeBuffersFreesOnlyWhatTheImageOwns) {
  u16 sharedPalette[256] = {};
  qImgImage* const image = qImgNew();
  qImgSetSize(image, 2, 2);
  image->pixels = std::malloc(4);
  image->alphaMap = static_cast<u8*>(std::malloc(4));
  // This array is on the stack, so passing it to free would be an error that the shared bit has to
  // prevent.
  image->palette = sharedPalette;
  image->paletteSize = 256;
  // A shared palette is never freed, even with its ownership bit set.
  qImgSetFlags(image, QIMG_FLAG_OWNS_PIXELS | QIMG_FLAG_OWNS_ALPHA | QIMG_FLAG_OWNS_PALETTE |
                          QIMG_FLAG_SHARED_PALETTE);
  qImgFreeBuffers(image);
  EXPECT_EQ(image->pixels, nullptr);
  EXPECT_EQ(image->alphaMap, nullptr);
  EXPECT_EQ(image->palette, sharedPalette);
  // The bits of the freed buffers are cleared along with their pointers, so the destroy that
  // follows cannot free them a second time. The palette's pointer and both of its bits stay as
  // they were.
  EXPECT_EQ(image->flags, QIMG_FLAG_OWNS_PALETTE | QIMG_FLAG_SHARED_PALETTE);
  qImgDestroy(image);
  qImgDestroy(nullptr);
}

// The video layer owns an image's surface; destroying the image hands it back first.
std::vector<qImgImage*> g_released;
// Replaces the video layer's release operation. It clears the surface and the pixels because the
// pixel memory belongs to the surface, so nothing is left for the image to free.
void RecordRelease(qImgImage* image) {
  g_released.push_back(image);
  image->surface = nullptr;
  image->pixels = nullptr;
}

TEST_F(ImageTest, DestroyReleasesTheSurfaceThroughTheVideoLayer) {
  // The operation table is global, so the real entry is kept and put back at the end for later
  // tests.
  const auto saved = qVidOps.draw.releaseImageSurface;
  qVidOps.draw.releaseImageSurface = RecordRelease;
  g_released.clear();
  static u16 surfaceMemory[4];
  int surfaceToken = 0;
  qImgImage* const image = qImgNew();
  qImgSetSize(image, 2, 2);
  qImgSetFlags(image, QIMG_FLAG_16BIT);  // the surface took the pixels: no ownership bit
  image->pixels = surfaceMemory;
  image->surface = &surfaceToken;
  qImgDestroy(image);
  // Exactly one release is expected. The image is already destroyed, so its pointer is only
  // compared here and must not be followed.
  EXPECT_EQ(g_released, std::vector<qImgImage*>{image});
  qVidOps.draw.releaseImageSurface = saved;
}

}  // namespace

// The fuzz seeds are stored images from the same builder; regenerate them with
// KORVEL_WRITE_IMAGE_SEEDS=1 after a format change. The first byte selects the display format
// (bit 0) and the resample size (high nibble) for the fuzz target.
namespace seeds {

std::vector<std::pair<std::string, std::vector<uint8_t>>> Build() {
  // Puts the selector byte in front of the image. For example 0x31 has bit 0 set for 555 and a
  // high nibble of 3, while 0x40 selects 565 with a high nibble of 4.
  auto withSelector = [](uint8_t selector, std::vector<uint8_t> bytes) {
    bytes.insert(bytes.begin(), selector);
    return bytes;
  };
  ktest::StoredImage alpha = Direct4x2({0xFFFF, 0xF800, 0x07E0, 0x001F, 0x0020, 0x1234, 0x0000, 0x8421});
  alpha.flags |= QIMG_FLAG_ALPHA_IN_FILE | QIMG_FLAG_KEYED;
  alpha.alpha = {0, 8, 16, 128, 200, 248, 252, 255};
  ktest::StoredImage shared = Palette2x2(QIMG_FLAG_16BIT | QIMG_FLAG_SHARED_PALETTE);
  ktest::StoredImage bytesImage;
  bytesImage.flags = 0;
  bytesImage.width = 3;
  bytesImage.height = 3;
  bytesImage.indexes = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  ktest::StoredImage wide = Direct4x2({});
  wide.width = 4097;
  std::vector<uint8_t> shortPixels = Direct4x2(std::vector<uint16_t>(8, 0x5555)).Bytes();
  // Eight pixels take 16 bytes; removing 3 leaves 13, so the data ends in the middle of a pixel.
  shortPixels.resize(shortPixels.size() - 3);
  return {
      {"direct565.bin", withSelector(0x40, Direct4x2({1, 2, 3, 4, 5, 6, 7, 8}).Bytes())},
      {"alpha555.bin", withSelector(0x31, alpha.Bytes())},
      {"palette555.bin", withSelector(0x21, Palette2x2(QIMG_FLAG_16BIT).Bytes())},
      {"shared565.bin", withSelector(0x10, shared.Bytes())},
      {"bytes565.bin", withSelector(0x00, bytesImage.Bytes())},
      {"short555.bin", withSelector(0x01, shortPixels)},
      {"wide565.bin", withSelector(0x00, wide.Bytes())},
  };
}

}  // namespace seeds

TEST(ImageSeeds, FuzzCorpusMatchesTheBuilder) {
  const std::filesystem::path dir = KORVEL_IMAGE_SEED_DIR;
  // Only the presence of the variable counts, so setting it to 0 also rewrites the files.
  const bool write = std::getenv("KORVEL_WRITE_IMAGE_SEEDS") != nullptr;
  for (const auto& [name, bytes] : seeds::Build()) {
    SCOPED_TRACE(name);
    if (write) {
      // The stream is a temporary, closed at the end of this statement, so the data is on file
      // before it is read back below.
      std::ofstream(dir / name, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::ifstream in(dir / name, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. A missing file
    // gives an empty vector, which then fails the comparison.
    const std::vector<uint8_t> stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(stored, bytes);
  }
}

// With a real video layer: a surface that took the pixels keeps them until it is released.
class ImageOnSurfaceTest : public VideoTest {};

TEST_F(ImageOnSurfaceTest, SurfacePixelsAreReleasedWithTheSurfaceOnly) {
  ASSERT_EQ(open(QVID_320x200x16), 0);  // pixel-doubled: image surfaces in video memory
  qImgImage* const image = qImgNew();
  qImgSetSize(image, 4, 2);
  qImgSetFlags(image, QIMG_FLAG_16BIT | QIMG_FLAG_OWNS_PIXELS);
  // Four by two pixels of two bytes each: 16 bytes.
  image->pixels = std::malloc(16);
  std::memset(image->pixels, 0x11, 16);
  ASSERT_NE(qVidOps.draw.createImageSurface(image), nullptr);
  ASSERT_NE(image->surface, nullptr);
  // The ownership bit stays set although the pixels now belong to the surface, so the bit alone
  // does not permit freeing them; the surface pointer has to be checked as well.
  EXPECT_NE(image->flags & QIMG_FLAG_OWNS_PIXELS, 0);
  qImgFreeBuffers(image);  // must not hand surface memory to free
  EXPECT_NE(image->pixels, nullptr);
  // Resampling would replace the pixel buffer, which is not possible while a surface holds it, so
  // the call is refused and the contents stay at 0x1111.
  EXPECT_EQ(qImgResampleSquare(image, 8), -1);
  EXPECT_EQ(static_cast<const u16*>(image->pixels)[0], 0x1111);
  qImgDestroy(image);
}
