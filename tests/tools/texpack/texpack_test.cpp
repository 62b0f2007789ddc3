// texpack: manifests, the stored kinds of image, shared palettes, mip frames, fitting, the tool
// itself, and the demo archives loaded at every texture-memory setting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "platform/pngio/pngio.h"
#include "qError/qerror.h"
#include "qImage/qimg_texture.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"
#include "settings/qcfg.h"
#include "tests/support/support.h"
#include "tools/texpack/texpack.h"

namespace {

using texpack::Item;
using texpack::Picture;

// Packs pictures into texture archives and reads them back through the engine's own image code,
// from memory, through the command line tool and from the demo data. Filled repeats one RGBA
// colour over a picture, and Open turns packed bytes into named images which the caller releases.
// Tests that compare stored colours or load the demo textures first set a 5-6-5 display format.
// The demo test depends on the order of the texture calls: directory, begin, add, load, and
// shutdown before the next setting.
Picture Filled(int w, int h, std::vector<u8> rgba) {
  Picture p{w, h, {}};
  for (int i = 0; i < w * h; ++i) p.rgba.insert(p.rgba.end(), rgba.begin(), rgba.end());
  return p;
}

// Reads every member of an archive in memory: name -> image (released by the caller).
struct Loaded {
  std::string name;
  // Index of a shared palette in the archive's table, 0 being the first.
  int32 palette;
  // Can be null when the member could not be read, so the tests check it before use.
  qImgImage* image;
};
std::vector<Loaded> Open(const std::vector<u8>& bytes, qImgArchiveTable* table) {
  plat::File* const file = plat::FileOpenMemory(bytes.data(), bytes.size());
  std::vector<Loaded> out;
  // A table that cannot be read leaves the list empty, and the callers' size checks then fail.
  if (qImgArchiveReadTable(file, table) == 0) {
    for (const qImgArchiveEntry& e : table->entries) {
      // The window runs to the end of the archive, not of the member, so the image reader has to
      // tell from the data where to stop.
      plat::File* const member = plat::FileOpenMember(file, e.offset, static_cast<int64_t>(bytes.size()) - e.offset);
      out.push_back({e.name, e.palette, qImgReadFromFile(member)});
      plat::FileClose(member);
    }
  }
  plat::FileClose(file);
  return out;
}

TEST(TexpackManifest, ErrorsNameTheLine) {
  // Comment and blank lines count in the line numbers. In the last case 18 letters and a
  // two-character frame suffix such as _1 make 20, one more than the limit.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"a a.png 12", "line 1: unknown format '12'"},
      {"# fine\n\na a.png", "line 3: expected: name picture.png format [mips=K]"},
      {"a a.png 16@g", "line 1: 16-bit images have no palette group"},
      {"a a.png 8@", "line 1: empty palette group"},
      {"a a.png 8 mips=0", "line 1: mips must be 1..9"},
      {"a a.png 8 size=3", "line 1: unknown option 'size=3'"},
      {"abcdefghijklmnopqr a.png 16 mips=2", "line 1: name 'abcdefghijklmnopqr' is longer than 19 characters with its frame suffix"},
  };
  for (const auto& c : cases) {
    std::vector<Item> items;
    std::string error;
    EXPECT_FALSE(texpack::ParseManifest(c.text, "", &items, &error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
  std::vector<Item> items;
  std::string error;
  // The format reads as 8 for indexed, a for alpha and @ground for the palette group; the
  // picture's path is joined to the directory passed in.
  ASSERT_TRUE(texpack::ParseManifest("rock r.png 8a@ground mips=3  # comment", "dir", &items, &error)) << error;
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].png, "dir/r.png");
  EXPECT_TRUE(items[0].indexed && items[0].alpha);
  EXPECT_EQ(items[0].group, "ground");
  EXPECT_EQ(items[0].mips, 3);
}

TEST(TexpackPack, EveryKindReadsBackThroughTheEngine) {
  qVidSetDisplayFormat(5, 6, 5, 0xF800, 0x07E0, 0x001F);
  // The png names stay empty because the pictures are handed over separately, matched to the items
  // by position.
  std::vector<Item> items(5);
  items[0] = {"rock", "", false, false, "", 3};
  items[1] = {"key", "", false, true, "", 1};
  items[2] = {"own", "", true, false, "", 1};
  items[3] = {"s1", "", true, false, "g", 1};
  items[4] = {"s2", "", true, true, "g", 1};
  Picture twoTone = Filled(4, 2, {255, 0, 0, 255});
  // Pixels 4 to 7 are the second row of a picture 4 wide, and 4 * i + 2 is the blue byte: red with
  // full blue gives magenta.
  for (int i = 4; i < 8; ++i) twoTone.rgba[4 * i + 2] = 255;  // second row magenta
  const std::vector<Picture> pictures = {Filled(16, 16, {0, 255, 0, 255}), Filled(2, 2, {0, 0, 255, 0}), twoTone,
                                         Filled(2, 2, {255, 255, 255, 255}), Filled(2, 2, {0, 0, 0, 255})};
  std::string error;
  // The limit of 8 halves the 16 x 16 rock before its mips are made, so its three frames are 8, 4
  // and 2 wide, while the smaller pictures keep their size.
  const std::vector<u8> bytes = texpack::PackPictures(items, pictures, 8, &error);
  ASSERT_FALSE(bytes.empty()) << error;
  qImgArchiveTable table;
  std::vector<Loaded> loaded = Open(bytes, &table);
  // Three frames of rock and one member for each of the other four items.
  ASSERT_EQ(loaded.size(), 7u);
  // Only the palette of group g is in the table; the one for own is stored with its image.
  EXPECT_EQ(table.paletteCount, 1);
  const char* names[] = {"rock_1", "rock_2", "rock_3", "key", "own", "s1", "s2"};
  const int widths[] = {8, 4, 2, 2, 4, 2, 2};
  for (size_t i = 0; i < loaded.size(); ++i) {
    ASSERT_NE(loaded[i].image, nullptr) << names[i];
    EXPECT_EQ(loaded[i].name, names[i]);
    EXPECT_EQ(loaded[i].image->width, widths[i]);
  }
  EXPECT_EQ(static_cast<const u16*>(loaded[0].image->pixels)[0], 0x07E0);
  EXPECT_TRUE(loaded[3].image->flags & QIMG_FLAG_KEYED);
  ASSERT_NE(loaded[3].image->alphaMap, nullptr);
  // The source pixel had alpha 0, and the map must keep that.
  EXPECT_EQ(loaded[3].image->alphaMap[0], 0);
  // Own palette: exact colours through the indexes.
  const qImgImage* own = loaded[4].image;
  ASSERT_NE(own->palette, nullptr);
  EXPECT_EQ(own->paletteSize, 2);
  const u8* idx = static_cast<const u8*>(own->pixels);
  EXPECT_EQ(own->palette[idx[0]], 0xF800);
  // Index 4 is the first pixel of the second row, the magenta one, which is 0xF81F in 5-6-5.
  EXPECT_EQ(own->palette[idx[4]], 0xF81F);
  // Shared palette: both members name palette 0 and their colours are in it.
  EXPECT_EQ(loaded[5].palette, 0);
  EXPECT_EQ(loaded[6].palette, 0);
  // Palette 0 starts at the beginning of the table, so a pixel's index can be used directly: white
  // from s1 here, black from s2 below.
  EXPECT_EQ(table.palettes[static_cast<const u8*>(loaded[5].image->pixels)[0]], 0xFFFF);
  EXPECT_EQ(table.palettes[static_cast<const u8*>(loaded[6].image->pixels)[0]], 0x0000);
  EXPECT_NE(loaded[6].image->alphaMap, nullptr);
  for (Loaded& l : loaded) qImgRelease(l.image);
}

TEST(TexpackPack, ManyColoursAreReducedToTheNearestOf256) {
  // 64 steps of red by 64 of green give 4096 different colours, far more than a palette can hold.
  Picture ramp{64, 64, {}};
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      ramp.rgba.insert(ramp.rgba.end(), {static_cast<u8>(x * 4), static_cast<u8>(y * 4), static_cast<u8>(128), 255});
    }
  }
  int32 used = 0;
  const std::vector<u16> palette = texpack::BuildPalette({&ramp}, &used);
  // The palette has its full 256 entries however many are in use; used reports that number.
  EXPECT_EQ(palette.size(), 256u);
  EXPECT_GT(used, 200);
  EXPECT_LE(used, 256);
  std::string error;
  // With a limit of 0 the picture stays 64 x 64, as the pixel loop below requires.
  const std::vector<u8> bytes = texpack::PackPictures({{"ramp", "", true, false, "", 1}}, {ramp}, 0, &error);
  qImgArchiveTable table;
  std::vector<Loaded> loaded = Open(bytes, &table);
  ASSERT_EQ(loaded.size(), 1u);
  const qImgImage* image = loaded[0].image;
  ASSERT_NE(image, nullptr);
  // Every pixel within a small distance of its own colour.
  int worst = 0;
  for (int i = 0; i < 64 * 64; ++i) {
    const u16 c = image->palette[static_cast<const u8*>(image->pixels)[i]];
    // Stretches 5 and 6 bits back to 0..255, so that a stored red of 31 becomes 255. Blue is the
    // same in every pixel and is not compared.
    const int r = ((c >> 11) & 31) * 255 / 31, g = ((c >> 5) & 63) * 255 / 63;
    worst = std::max({worst, std::abs(r - ramp.rgba[4 * i]), std::abs(g - ramp.rgba[4 * i + 1])});
  }
  EXPECT_LE(worst, 24);
  qImgRelease(loaded[0].image);
}

TEST(TexpackTool, BuildsAndListsAnArchiveFromPngFiles) {
  ktest::TempDir dir;
  // 64 bytes are 4 x 4 pixels of 4 bytes each.
  ASSERT_TRUE(plat::PngWriteRgba(dir.str() + "/red.png", 4, 4, std::vector<u8>(64, 255)));
  // 21 is the length of the text with its newline and has to change along with it. The picture is
  // named relative to the manifest, not to the working directory.
  ASSERT_TRUE(plat::WriteFileAtomic(dir.str() + "/list.txt", "red red.png 8 mips=2\n", 21));
  const std::string tool = std::string(KORVEL_TEST_TOOLS_DIR) + "/texpack";
  const std::string out = dir.str() + "/out.txt";
  ASSERT_EQ(std::system(("'" + tool + "' build '" + dir.str() + "/a.qbd' '" + dir.str() + "/list.txt'").c_str()), 0);
  ASSERT_EQ(std::system(("'" + tool + "' list '" + dir.str() + "/a.qbd' > '" + out + "'").c_str()), 0);
  std::string listing;
  plat::ReadWholeFile(out, &listing);
  EXPECT_EQ(listing, "red_1 4x4 8 palette -1\nred_2 2x2 8 palette -1\n");
  // A missing manifest must give a failing status and leave no archive behind.
  EXPECT_NE(std::system(("'" + tool + "' build '" + dir.str() + "/b.qbd' '" + dir.str() + "/none.txt' 2>/dev/null").c_str()), 0);
  EXPECT_FALSE(plat::Exists(dir.str() + "/b.qbd"));
}

TEST(TexpackData, DemoTexturesLoadAtEveryTextureMemorySetting) {
  qVidSetDisplayFormat(5, 6, 5, 0xF800, 0x07E0, 0x001F);
  qVidState.driverType = 0;
  const std::string textures = std::string(KORVEL_TEST_DATA_DIR) + "/common/textures";
  // The two largest settings keep the terrain 256 wide, the middle two use 128 and the smallest
  // 64.
  const struct {
    int32 setting;
    const char* archive;
    int width;
  } cases[] = {{TEXMEM_MAX, "texturemax.qbd", 256}, {TEXMEM_8MB, "texture8.qbd", 256}, {TEXMEM_6MB, "texture6.qbd", 128},
               {TEXMEM_4MB, "texture4.qbd", 128}, {TEXMEM_2MB, "texture2.qbd", 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.archive);
    // The setting decides which archive is used, so it is stored before the textures are loaded.
    qCfgDeclare("TextureMemory_SW", QCFG_INT, 4, QCFG_SCOPE_SESSION)->value.i = c.setting;
    qImgInit(nullptr);
    qImgSetTextureDirectory(textures.c_str());
    qImgBeginTextures();
    qImgTexture* const terrain = qImgAddTexture("terrain_1.bmp");
    qImgTexture* const water = qImgAddTexture("water2");
    qImgTexture* const grate = qImgAddTexture("grate");
    qImgLoadTextures();
    EXPECT_EQ(qImgTextureArchiveNames(), std::vector<std::string>{c.archive});
    for (qImgTexture* t : {terrain, water, grate}) {
      ASSERT_NE(t->image, nullptr);
      // A pointer that is not null is not enough, since the default image would pass that test as
      // well.
      EXPECT_NE(t->image, &qImgDefaultImage) << t->name;
    }
    EXPECT_EQ(terrain->image->width, c.width);
    // Frames count from 0, so frame 2 has been halved twice: 256 becomes 64.
    EXPECT_EQ(qImgGetChainFrame(terrain, 2)->width, c.width / 4);
    EXPECT_TRUE(water->image->flags & QIMG_FLAG_SHARED_PALETTE);
    EXPECT_TRUE(grate->image->flags & QIMG_FLAG_KEYED);
    // Everything is released in each round, so that the next setting starts without the images and
    // search paths of this one.
    qImgShutdown();
    qUtlPathListFreeDefault();
  }
  qImgSetTextureDirectory(textures.c_str());
  // Loaded directly by name, outside the begin, add and load sequence, so the test releases it
  // itself.
  qImgImage* const panel = qImgLoad("panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->paletteSize, 256);
  qImgRelease(panel);
  qImgShutdown();
  qUtlPathListFreeDefault();
  qCfgShutdown();
}

}  // namespace
