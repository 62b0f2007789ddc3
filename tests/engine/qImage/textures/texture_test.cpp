// The texture directory: archive choice by texture memory, loading with mip chains, shared
// palettes and shades, the checks on archive tables, and the world file's texture section.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "qError/qerror.h"
#include "qImage/qimg_texture.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"
#include "settings/qcfg.h"
#include "tests/engine/qImage/textures/texture_fixture.h"
#include "tests/support/support.h"

namespace {

// Filled by Record while it is the error sink; tests clear it just before a step whose reports
// they count.
std::vector<std::string> g_reports;
void Record(int32, const char*, int32, const std::string& text) { g_reports.push_back(text); }

using textest::Indexed;
using textest::Solid16;
using textest::WriteArchive;

// Each test starts with the largest texture memory setting, dir_ as the texture directory and a
// texture list already begun. Archives are written into dir_ afterwards, before the load that
// needs them.
class TextureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_reports.clear();
    qErrSetSink(Record);
    // With 5-6-5 pixels, the raw values in the tests read as pure red 0xF800, green 0x07E0 and
    // blue 0x001F.
    qVidSetDisplayFormat(5, 6, 5, 0xF800, 0x07E0, 0x001F);
    qVidState.driverType = 0;
    UseTextureMemory(TEXMEM_MAX);
    qImgSetTextureDirectory(dir_.str().c_str());
    qImgBeginTextures();
  }
  void TearDown() override {
    qImgShutdown();
    qUtlPathListFreeDefault();
    qCfgShutdown();
    // The sink goes last, so a report made during the shutdown calls still lands in Record.
    qErrSetSink(nullptr);
  }
  // The setting is stored before qImgInit runs, so a test can call this again to switch to another
  // memory size.
  void UseTextureMemory(int32 value) {
    qCfgDeclare("TextureMemory_SW", QCFG_INT, 4, QCFG_SCOPE_SESSION)->value.i = value;
    qImgInit(nullptr);
  }
  std::filesystem::path Path(const char* name) const { return dir_.path() / name; }
  // Reads the first pixel as a direct 16-bit colour, so the entry must be loaded and its image
  // must not be a palette one.
  static u16 Pixel(const qImgTexture* entry) { return static_cast<const u16*>(entry->image->pixels)[0]; }

  ktest::TempDir dir_;
};

std::vector<std::string> Names(std::initializer_list<const char*> names) { return {names.begin(), names.end()}; }

TEST_F(TextureTest, ArchiveChoiceFollowsTextureMemoryAndFallsBack) {
  // Every list ends with these two names, whatever the setting. The setting's own archive comes
  // first and the countdown then starts at the same number, which is why texture8.qbd stands twice
  // for 8 MB.
  const std::vector<std::string> tail = Names({"texturemax.qbd", "texture.qbd"});
  struct Case {
    int32 setting;
    std::vector<std::string> order;  // before the common tail
    // Archives to create for the case, with nullptr for an unused slot.
    const char* present[2];
    const char* opened;
  };
  const Case cases[] = {
      {TEXMEM_MAX,
       Names({"texturemax.qbd", "texture8.qbd", "texture7.qbd", "texture6.qbd", "texture5.qbd", "texture4.qbd",
              "texture3.qbd", "texture2.qbd", "texture1.qbd"}),
       {"texture.qbd", nullptr},
       "texture.qbd"},
      {TEXMEM_8MB,
       Names({"texture8.qbd", "texture8.qbd", "texture7.qbd", "texture6.qbd", "texture5.qbd", "texture4.qbd",
              "texture3.qbd", "texture2.qbd", "texture1.qbd"}),
       {"texture8.qbd", "texture2.qbd"},
       "texture8.qbd"},
      {TEXMEM_6MB,
       Names({"texture6.qbd", "texture6.qbd", "texture5.qbd", "texture4.qbd", "texture3.qbd", "texture2.qbd",
              "texture1.qbd"}),
       {"texture8.qbd", "texture5.qbd"},
       "texture5.qbd"},
      {TEXMEM_4MB, Names({"texture4.qbd", "texture4.qbd", "texture3.qbd", "texture2.qbd", "texture1.qbd"}),
       {"texture2.qbd", nullptr},
       "texture2.qbd"},
      {TEXMEM_2MB, Names({"texture2.qbd", "texture2.qbd", "texture1.qbd"}), {"texturemax.qbd", nullptr},
       "texturemax.qbd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    UseTextureMemory(c.setting);
    std::vector<std::string> expected = c.order;
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(qImgTextureArchiveCandidates(), expected);

    // A new directory for each case keeps the archives of the case before from being found.
    ktest::TempDir dir;
    u16 colour = 0x1000;
    for (const char* name : c.present) {
      if (name == nullptr) continue;
      WriteArchive(dir.path() / name, {{"grass", Solid16(4, 4, ++colour), -1}});
    }
    qImgEndTextures();
    qImgSetTextureDirectory(dir.str().c_str());
    qImgBeginTextures();
    qImgTexture* const grass = qImgAddTexture("grass.bmp");
    qImgLoadTextures();
    EXPECT_EQ(qImgTextureArchiveNames(), Names({c.opened}));
    // The colour goes up before each write, so the pixel proves which file was read. In the 6 MB
    // case texture8.qbd holds 0x1001 and texture5.qbd 0x1002; texture8.qbd is no candidate there,
    // so 0x1002 is expected.
    const u16 want = std::string(c.present[0]) == c.opened ? 0x1001 : 0x1002;
    EXPECT_EQ(Pixel(grass), want);
  }
}

u32 g_textureBytes = 0;
// Stands in for the device's memory query, with a total the test chooses and nothing free, so a
// choice made from the free amount would fail.
int32 FakeTextureMemory(int32, u32* total, u32* free) {
  *total = g_textureBytes;
  *free = 0;
  return 1;
}

// A nonzero driverType makes the device's memory decide instead of the setting, which SetUp left
// at its maximum. 4 << 20 bytes is 4 MB, so the list starts at rtexture4.qbd, while the two
// closing names keep their plain form.
TEST_F(TextureTest, TheDeviceNamesItsArchiveByTextureMemory) {
  const auto saved = qVidOps.draw.getTextureMemory;
  qVidOps.draw.getTextureMemory = FakeTextureMemory;
  qVidState.driverType = 1;
  g_textureBytes = 4u << 20;
  EXPECT_EQ(qImgTextureArchiveCandidates(), Names({"rtexture4.qbd", "rtexture4.qbd", "rtexture3.qbd", "rtexture2.qbd",
                                                   "rtexture1.qbd", "texturemax.qbd", "texture.qbd"}));
  // These globals outlive the test. The check above is an EXPECT, so a mismatch still reaches the
  // restoring lines.
  qVidState.driverType = 0;
  qVidOps.draw.getTextureMemory = saved;
}

TEST_F(TextureTest, MipFramesChainWithTheirScalesAndMissingTexturesGetTheDefault) {
  WriteArchive(Path("texturemax.qbd"), {{"rock_1", Solid16(64, 64, 1), -1},
                                        {"rock_2", Solid16(32, 32, 2), -1},
                                        {"rock_3", Solid16(16, 16, 3), -1}});
  qImgTexture* const rock = qImgAddTexture("rock_1.bmp");
  qImgTexture* const missing = qImgAddTexture("nothere");
  qImgLoadTextures();
  // Two names were added, but loading rock_1 also brought in rock_2 and rock_3, which makes three
  // frames and the missing texture.
  ASSERT_EQ(qImgTextureCount(), 4);
  ASSERT_NE(rock->next, nullptr);
  ASSERT_NE(rock->next->next, nullptr);
  EXPECT_EQ(rock->next->next->next, nullptr);
  EXPECT_STREQ(rock->next->name, "rock_2");
  // The scale is the first frame's width divided by this frame's: 64/64 = 1, 64/32 = 2 and 64/16 =
  // 4.
  EXPECT_EQ(rock->image->scale, 1.0f);
  EXPECT_EQ(rock->next->image->scale, 2.0f);
  EXPECT_EQ(rock->next->next->image->scale, 4.0f);
  EXPECT_EQ(qImgGetChainFrame(rock, 1), rock->next->image);
  // A frame number past the end gives the last, smallest frame, and a null chain gives the default
  // image.
  EXPECT_EQ(qImgGetChainFrame(rock, 9), rock->next->next->image);
  EXPECT_EQ(qImgGetChainFrame(nullptr, 0), &qImgDefaultImage);
  EXPECT_EQ(missing->image, &qImgDefaultImage);
  // A missing texture counts as loaded, with the default image in place of its own.
  EXPECT_EQ(missing->state, QIMG_TEX_LOADED);

  // Unloading drops the images of the whole chain but keeps the entries and their links, so the
  // next load can refill the same pointers.
  qImgUnloadTextureChain(rock);
  EXPECT_EQ(rock->state, QIMG_TEX_RELOAD);
  EXPECT_EQ(rock->next->next->image, nullptr);
  qImgLoadTextures();
  EXPECT_EQ(Pixel(rock), 1);
  EXPECT_EQ(rock->next->next->image->scale, 4.0f);
}

TEST_F(TextureTest, NamesAreStoredWithoutFolderOrExtensionAndLimitedInLength) {
  qImgTexture* const grass = qImgAddTexture("grass.bmp");
  EXPECT_EQ(qImgAddTexture("grass.bmp"), grass);
  EXPECT_EQ(qImgAddTexture("grass"), grass);
  // Folder and extension are stripped before the lookup, so all these spellings give one entry.
  EXPECT_EQ(qImgAddTexture("data\\tex\\grass.bmp"), grass);
  EXPECT_EQ(qImgFindTexture("grass"), grass);
  EXPECT_EQ(qImgFindTexture("gras"), nullptr);
  EXPECT_NE(qImgAddTexture("abcdefghijklmnopqrs"), qImgGetDefaultTexture());  // 19 characters
  g_reports.clear();
  // The limit applies to the stripped name: 19 characters fit, 20 are refused with one report and
  // the default texture.
  EXPECT_EQ(qImgAddTexture("abcdefghijklmnopqrst.bmp"), qImgGetDefaultTexture());
  EXPECT_EQ(g_reports.size(), 1u);
  // Nothing is left of this name once folder and extension are gone.
  EXPECT_EQ(qImgAddTexture("maps\\.bmp"), qImgGetDefaultTexture());
  // Just grass and the 19-character name are in the list; refused names take no entry.
  EXPECT_EQ(qImgTextureCount(), 2);

  // Starting at the current count gives distinct names t2, t3 and so on, and fills the list
  // exactly to its limit.
  for (int i = qImgTextureCount(); i < QIMG_MAX_TEXTURES; ++i)
    qImgAddTexture(std::string("t").append(std::to_string(i)).c_str());
  g_reports.clear();
  EXPECT_EQ(qImgAddTexture("onetoomany"), qImgGetDefaultTexture());
  EXPECT_EQ(g_reports.size(), 1u);
  EXPECT_EQ(qImgTextureCount(), QIMG_MAX_TEXTURES);
}

TEST_F(TextureTest, ShadesFillEveryPaletteAndSharedPalettesNeverMove) {
  const std::vector<u16> shared(256, 0x0841);
  // The -1 says that own brings its palette along; the 0 points shr at the first palette stored in
  // the archive.
  WriteArchive(Path("texturemax.qbd"),
               {{"own", Indexed(2, 2, 1, {0xF800, 0x001F}, false), -1}, {"shr", Indexed(2, 2, 3, {}, true), 0}},
               shared);
  qImgTexture* const own = qImgAddTexture("own");
  qImgTexture* const shr = qImgAddTexture("shr");
  qImgLoadTextures();
  ASSERT_NE(shr->image->palette, nullptr);
  EXPECT_TRUE(shr->image->flags & QIMG_FLAG_SHARED_PALETTE);
  EXPECT_FALSE(shr->image->flags & QIMG_FLAG_OWNS_PALETTE);
  EXPECT_EQ(shr->image->paletteSize, 256);
  // Images keep raw pointers into the shared palette, so adding shades has to extend it in place.
  // This pointer is compared again after two shades and after the last one.
  const u16* const sharedBefore = shr->image->palette;

  // The fourth to sixth values are the colour that qImgFindShadeForColor compares: 1, 0, 0 for
  // toRed.
  const qImgShade toWhite = {0, 0, 0, 1, 1, 1, 0, 1};
  const qImgShade toRed = {0, 0, 0, 1, 0, 0, 0, 1};
  EXPECT_EQ(qImgAddShade(&toWhite), 0);
  EXPECT_EQ(qImgAddShade(&toRed), 1);
  // An equal shade returns the existing index and uses no new slot.
  EXPECT_EQ(qImgAddShade(&toWhite), 0);
  EXPECT_EQ(qImgShadeCount(), 2);
  EXPECT_EQ(qImgFindShadeForColor(1, 0, 0), 1);
  EXPECT_EQ(qImgFindShadeForColor(0, 1, 0), -1);
  EXPECT_EQ(shr->image->palette, sharedBefore);

  // Two shades: 256 + 2 x 8192 entries; the last level of the last shade is the pure colour,
  // level 0 the colour itself.
  const float red[3] = {255, 0, 0};
  // A shade takes 32 levels of 256 entries, which is 8192. Shade 1 therefore starts at 8448 and
  // its level 31 at 16384; adding 255 gives 16639, the last of 16640 entries.
  const size_t last = 256 + 8192 + 256 * 31;
  // own has just two colours, yet its levels also lie 256 entries apart, so the same offsets serve
  // both palettes.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(own->image->palette[last + i], qVidPackVec3(red));
    EXPECT_EQ(own->image->palette[256 + 8192 + i], own->image->palette[i]);
  }
  EXPECT_EQ(shr->image->palette[last + 255], qVidPackVec3(red));
  EXPECT_EQ(shr->image->palette[256 + 8192 + 255], 0x0841);

  // Two slots are taken, so s equals the index expected next. Its blue part differs each time,
  // which keeps the shades from being merged as duplicates.
  for (int s = 2; s < QIMG_MAX_SHADES; ++s) {
    const qImgShade more = {0, 0, 0, 0, 0, static_cast<float>(s) / 16, 0, 1};
    EXPECT_EQ(qImgAddShade(&more), s);
  }
  const qImgShade extra = {1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(qImgAddShade(&extra), -1);
  EXPECT_EQ(shr->image->palette, sharedBefore);
  // The 15 is the s of the last shade when QIMG_MAX_SHADES is 16, so this value has to follow a
  // change of that limit.
  EXPECT_EQ(shr->image->palette[256 + 8192 * (QIMG_MAX_SHADES - 1) + 256 * 31 + 255],
            qVidPackVec3(std::array<float, 3>{0, 0, 255.0f * 15 / 16}.data()));
}

TEST_F(TextureTest, ImageArchivePicturesKeepTheirSharedPaletteAcrossMissions) {
  WriteArchive(Path("image.qbd"), {{"logo", Indexed(2, 1, 7, {}, true), 0}}, std::vector<u16>(256, 0x07E0));
  // The lookup ignores case: the member is stored as logo.
  qImgImage* const logo = qImgLoad("LOGO");
  ASSERT_NE(logo, nullptr);
  EXPECT_TRUE(logo->flags & QIMG_FLAG_SHARED_PALETTE);
  EXPECT_FALSE(logo->flags & QIMG_FLAG_OWNS_PALETTE);
  const u16* const palette = logo->palette;
  // Ending and beginning the textures stands for a change of mission. The picture is still held,
  // so its palette must stay where it is and still take new shades.
  qImgEndTextures();
  qImgBeginTextures();
  const qImgShade shade = {0, 0, 0, 0, 0, 1, 0, 1};
  EXPECT_EQ(qImgAddShade(&shade), 0);
  EXPECT_EQ(logo->palette, palette);
  EXPECT_EQ(logo->palette[7], 0x07E0);
  // Level 31 of shade 0 starts at 256 + 7936 = 8192, so colour 7 is entry 8199 and has become the
  // shade's pure blue.
  EXPECT_EQ(logo->palette[256 + 256 * 31 + 7], 0x001F);
  qImgImage* const again = qImgLoad("logo");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->palette, palette);
  qImgRelease(again);
  qImgRelease(logo);
}

TEST_F(TextureTest, KeyedDirectImagesClearFullyTransparentPixels) {
  WriteArchive(Path("image.qbd"), {{"key", Solid16(3, 1, 0x1234, {0, 255, 0}), -1}});
  qImgImage* const key = qImgLoad("key");
  ASSERT_NE(key, nullptr);
  const u16* const pixels = static_cast<const u16*>(key->pixels);
  // Alpha 0 turns the stored 0x1234 into 0, while alpha 255 leaves the middle pixel as it was.
  EXPECT_EQ(pixels[0], 0);
  EXPECT_EQ(pixels[1], 0x1234);
  EXPECT_EQ(pixels[2], 0);
  qImgRelease(key);
}

// Writes the low byte first: 1000, or 0x3E8, becomes E8 03 00 00. There is no bounds check, so
// four bytes must exist from at onwards.
void PutU32(std::vector<u8>* bytes, size_t at, u32 value) {
  for (int i = 0; i < 4; ++i) (*bytes)[at + i] = static_cast<u8>(value >> (8 * i));
}

TEST_F(TextureTest, ArchiveTablesAreCheckedAgainstTheFile) {
  const std::vector<u8> good = qImgArchiveBuild(
      {{"a", Solid16(2, 2, 5), -1}, {"b", Indexed(2, 2, 0, {}, true), 0}}, std::vector<u16>(256, 1));
  ASSERT_FALSE(good.empty());
  // The header takes 24 bytes and an entry 40, so the second entry starts at 64. Within an entry
  // the name fills 32 bytes, the image offset is at 32 and the palette index at 36.
  const size_t entry0 = 24, entry1 = 64;
  struct Case {
    const char* what;
    size_t at;
    u32 value;
  };
  // Each case damages one field. The table covers bytes 24 to 103, so offset 30 lies inside it.
  // With one palette stored, 0 and -1 are the valid indexes, which makes 1 and -2 the nearest
  // wrong ones.
  const Case cases[] = {
      {"version 2", 4, 2},
      {"more palettes than the file holds", 8, 3},
      {"more entries than the file holds", 12, 1000},
      {"entry count beyond any file", 12, 0xFFFFFFFFu},
      {"image past the end", entry0 + 32, static_cast<u32>(good.size())},
      {"image inside the table", entry1 + 32, 30},
      {"palette index P", entry1 + 36, 1},
      {"palette index below -1", entry1 + 36, static_cast<u32>(-2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so that a refusal comes from this one change.
    std::vector<u8> bad = good;
    PutU32(&bad, c.at, c.value);
    plat::File* const file = plat::FileOpenMemory(bad.data(), bad.size());
    qImgArchiveTable table;
    EXPECT_EQ(qImgArchiveReadTable(file, &table), -1);
    plat::FileClose(file);
  }
  // A name without a terminator is not refused but cut to 31 characters; the second entry's
  // palette shows that its neighbour was still read correctly.
  std::vector<u8> unterminated = good;
  std::memset(&unterminated[entry0], 'x', 32);
  plat::File* const file = plat::FileOpenMemory(unterminated.data(), unterminated.size());
  qImgArchiveTable table;
  ASSERT_EQ(qImgArchiveReadTable(file, &table), 0);
  EXPECT_EQ(std::strlen(table.entries[0].name), 31u);
  EXPECT_EQ(table.entries[1].palette, 0);
  plat::FileClose(file);
}

TEST_F(TextureTest, AnImageWithoutItsPaletteIsRefusedAndTheSwitchStopsEveryLoad) {
  // orphan is marked as using a shared palette, but its index of -1 names none.
  WriteArchive(Path("image.qbd"), {{"orphan", Indexed(2, 2, 0, {}, true), -1}, {"fine", Solid16(2, 2, 4), -1}});
  EXPECT_EQ(qImgLoad("orphan"), nullptr);
  qImgImage* const fine = qImgLoad("fine");
  ASSERT_NE(fine, nullptr);
  qImgRelease(fine);
  // fine has just loaded, so the null below can come from nothing but the switch.
  qImgSetUseQbdTextures(0);
  EXPECT_EQ(qImgGetUseQbdTextures(), 0);
  EXPECT_EQ(qImgLoad("fine"), nullptr);
}

// Builds world file records of 36 bytes, with the name at 8 and the index of the next frame at 32,
// where -1 ends a chain. A name of 20 bytes or more fills its field and leaves no terminator. The
// literal 36 must agree with QIMG_TEXTURE_RECORD_BYTES.
std::vector<u8> Section(const std::vector<std::pair<const char*, int32>>& records) {
  std::vector<u8> bytes(records.size() * QIMG_TEXTURE_RECORD_BYTES, 0);
  for (size_t i = 0; i < records.size(); ++i) {
    std::memcpy(&bytes[i * 36 + 8], records[i].first, std::min<size_t>(20, std::strlen(records[i].first)));
    PutU32(&bytes, i * 36 + 28, 1);
    PutU32(&bytes, i * 36 + 32, static_cast<u32>(records[i].second));
  }
  return bytes;
}

// The count is separate from the bytes, so a test can claim more records than there are.
int32 ReadSection(const std::vector<u8>& bytes, int32 count) {
  plat::File* const file = plat::FileOpenMemory(bytes.data(), bytes.size());
  const int32 result = qImgReadTextureDirectory(count, file);
  plat::FileClose(file);
  return result;
}

TEST_F(TextureTest, WorldTextureSectionRoundTripsAndReloads) {
  WriteArchive(Path("texturemax.qbd"), {{"grass", Solid16(8, 8, 9), -1},
                                        {"rock_1", Solid16(32, 32, 1), -1},
                                        {"rock_2", Solid16(16, 16, 2), -1}});
  qImgAddTexture("grass");
  qImgAddTexture("rock_1");
  qImgLoadTextures();
  std::string path;
  plat::File* out = plat::FileCreateTemp(&path);
  // Three records, because loading rock_1 also added rock_2.
  EXPECT_EQ(qImgWriteTextureDirectory(out), 3);
  plat::FileClose(out);

  qImgEndTextures();
  qImgSetTextureDirectory(dir_.str().c_str());
  qImgBeginTextures();
  plat::File* in = plat::FileOpen(path, plat::FileMode::kRead);
  EXPECT_EQ(qImgReadTextureDirectory(3, in), 3);
  plat::FileClose(in);
  plat::RemoveFile(path);
  // Reading the section only requests the textures; their images arrive with qImgLoadTextures.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(qImgTextureFromIndex(i)->state, QIMG_TEX_REQUESTED);
    EXPECT_EQ(qImgTextureFromIndex(i)->image, nullptr);
  }
  qImgTexture* const rock = qImgFindTexture("rock_1");
  ASSERT_NE(rock, nullptr);
  EXPECT_EQ(rock->next, qImgFindTexture("rock_2"));
  qImgLoadTextures();
  EXPECT_EQ(Pixel(qImgFindTexture("grass")), 9);
  EXPECT_EQ(rock->next->image->scale, 2.0f);
  // rock_2 came from the section already, so loading the chain must not add it again.
  EXPECT_EQ(qImgTextureCount(), 3);

  // Names of the full 20 bytes come back terminated.
  EXPECT_EQ(ReadSection(Section({{"abcdefghijklmnopqrstuvwxyz", -1}}), 1), 1);
  // The 26 letters were cut to 20 bytes in the record, and the last of those gives way to the
  // terminator. Finding the name at index 0 shows that a read replaces the list instead of adding
  // to it.
  EXPECT_EQ(std::strlen(qImgTextureFromIndex(0)->name), 19u);
}

TEST_F(TextureTest, DamagedWorldTextureSectionsAreRefused) {
  struct Case {
    const char* what;
    std::vector<u8> bytes;
    int32 count;
  };
  // With one record, 0 is the sole index in range, and there it would point to itself. In the
  // circle a leads to b, b to c and c back to b; the walk never returns to a, so looking for the
  // starting record alone would not end it.
  const Case cases[] = {
      {"more than 4096", Section({{"a", -1}}), 4097},
      {"short", Section({{"a", -1}}), 2},
      {"next past the end", Section({{"a", 1}}), 1},
      {"next below -1", Section({{"a", -2}}), 1},
      {"next to itself", Section({{"a", 0}}), 1},
      {"a circle", Section({{"a", 1}, {"b", 2}, {"c", 1}}), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_reports.clear();
    EXPECT_EQ(ReadSection(c.bytes, c.count), -1);
    EXPECT_FALSE(g_reports.empty());
  }
  // An empty section is valid and gives 0 textures, not an error.
  EXPECT_EQ(ReadSection({}, 0), 0);
}

}  // namespace
