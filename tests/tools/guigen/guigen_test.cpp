// guigen: the description's errors, the pictures of each kind, and the shipped image archive,
// which holds every menu picture beside the demo's own.
#include "tools/guigen/guigen.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/fs/fs.h"
#include "qImage/qimage.h"
#include "qImage/qimg_texture.h"
#include "qVideo/qvideo.h"
#include "tests/support/support.h"

namespace {

std::vector<guigen::Item> Parse(const std::string& text) {
  std::vector<guigen::Item> items;
  std::string error;
  EXPECT_TRUE(guigen::ParseDescription(text, &items, &error)) << error;
  return items;
}

uint32_t Pixel(const guigen::Picture& p, int32_t x, int32_t y) {
  const uint8_t* c = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
  return uint32_t(c[0]) | uint32_t(c[1]) << 8 | uint32_t(c[2]) << 16 | uint32_t(c[3]) << 24;
}

TEST(GuigenDescription, ErrorsNameTheLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"a panel 10", "line 1: expected: name kind width height [key=r,g,b ...]"},
      {"# fine\na blob 10 10", "line 2: unknown kind 'blob'"},
      {"a panel 1 10", "line 1: sizes must be 2..1024"},
      {"a frame 10 10 border=x", "line 1: 'border=x' needs a number of 0..999"},
      {"a panel x 10", "line 1: width and height must be numbers"},
      {"a panel 10 10 fill=1,2", "line 1: colour 'fill=1,2' is not r,g,b of 0..255"},
      {"a panel 10 10 fill=1,2,300", "line 1: colour 'fill=1,2,300' is not r,g,b of 0..255"},
      {"a panel 10 10 glow=1,2,3", "line 1: unknown key 'glow'"},
      {"a panel 10 10 fill", "line 1: expected key=r,g,b, got 'fill'"},
      {"fifteen_letters button 10 10", "line 1: name 'fifteen_letters' is longer than 19 characters with its suffix"},
  };
  for (const auto& c : cases) {
    std::vector<guigen::Item> items;
    std::string error;
    EXPECT_FALSE(guigen::ParseDescription(c.text, &items, &error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

TEST(GuigenPictures, EachKindDrawsItsSet) {
  const auto items = Parse(
      "p panel 20 10 fill=10,20,30\nb button 30 12\nc check 16 16\nbar bar 40 6 from=0,0,255 to=255,0,0\n"
      "ptr pointer 12 18\nr radio 12 12\ncy cycle 40 16 mark=1,2,3\nf field 30 10");
  const std::vector<guigen::Picture> all = guigen::DrawAll(items);
  std::vector<std::string> names;
  for (const auto& p : all) names.push_back(p.name);
  EXPECT_EQ(names, (std::vector<std::string>{"p", "b", "b_over", "b_down", "b_off", "c_box", "c_mark", "c_box_off",
                                             "c_mark_off", "bar", "ptr", "r", "r_over", "r_on", "cy", "cy_over", "f"}));
  EXPECT_EQ(all[0].width, 20);
  EXPECT_EQ(all[0].height, 10);
  EXPECT_FALSE(all[0].keyed);
  EXPECT_EQ(guigen::ManifestLine(all[0]), "p p.png 16");

  // The four button states differ from each other; corners are transparent and black.
  std::set<std::vector<uint8_t>> states;
  for (int i = 1; i <= 4; ++i) {
    states.insert(all[i].rgba);
    EXPECT_TRUE(all[i].keyed);
    EXPECT_EQ(Pixel(all[i], 0, 0), 0u);
    EXPECT_EQ(Pixel(all[i], 15, 6) >> 24, 255u);
  }
  EXPECT_EQ(states.size(), 4u);
  EXPECT_EQ(guigen::ManifestLine(all[1]), "b b.png 16a");
  EXPECT_NE(all[5].rgba, all[6].rgba);  // the mark is drawn on the box
  EXPECT_NE(Pixel(all[5], 8, 8), Pixel(all[7], 8, 8));  // the disabled box is another picture
  EXPECT_NE(Pixel(all[9], 1, 4), Pixel(all[9], 38, 4));  // the bar runs from one colour to the other
  EXPECT_EQ(Pixel(all[10], 0, 0) >> 24, 255u);  // the pointer's tip
  EXPECT_EQ(Pixel(all[10], 11, 0), 0u);
  EXPECT_EQ(guigen::DrawAll(items)[10].rgba, all[10].rgba);  // the same pictures every run
  // Round radio buttons, transparent in the corners; only the chosen one has the dot.
  EXPECT_EQ(Pixel(all[11], 0, 0), 0u);
  EXPECT_NE(Pixel(all[11], 6, 6), Pixel(all[13], 6, 6));
  EXPECT_EQ(Pixel(all[11], 2, 6), Pixel(all[13], 2, 6));
  EXPECT_EQ(Pixel(all[14], 6, 8), 0xFF030201u);  // the left arrow in the mark colour
  EXPECT_NE(Pixel(all[14], 20, 8), 0xFF030201u);
}

TEST(GuigenPictures, TheHudKinds) {
  const auto items = Parse(
      "fr frame 20 12 border=3\ngr grid 16 8 mark=9,9,9\nre reticule 15 15 mark=0,255,0\nlk lock 12 12\n"
      "ar arrow 8 6\nic icon 10 10 shape=7 fill=200,0,0");
  const std::vector<guigen::Picture> all = guigen::DrawAll(items);
  std::vector<std::string> names;
  for (const auto& p : all) names.push_back(p.name);
  EXPECT_EQ(names, (std::vector<std::string>{"fr", "gr", "re", "lk", "ar_l", "ar_r", "ar_t", "ar_b", "ic"}));
  // The frame's window is see-through, its rim is not.
  EXPECT_EQ(Pixel(all[0], 10, 6), 0u);
  EXPECT_EQ(Pixel(all[0], 1, 6) >> 24, 255u);
  EXPECT_EQ(Pixel(all[1], 8, 1), 0xFF090909u);  // the grid's cross
  EXPECT_EQ(Pixel(all[2], 7, 7), 0xFF00FF00u);  // the reticule's dot
  EXPECT_EQ(Pixel(all[2], 0, 0), 0u);
  EXPECT_EQ(Pixel(all[3], 0, 0) >> 24, 255u);  // a bracket's corner
  EXPECT_EQ(Pixel(all[3], 6, 6), 0u);
  // Each arrow's tip is on its own side.
  EXPECT_EQ(Pixel(all[4], 0, 0), 0u);
  EXPECT_EQ(Pixel(all[4], 7, 3) >> 24, 255u);
  EXPECT_EQ(Pixel(all[5], 0, 3) >> 24, 255u);
  EXPECT_EQ(Pixel(all[6], 4, 5) >> 24, 255u);
  EXPECT_EQ(Pixel(all[7], 4, 0) >> 24, 255u);
  EXPECT_EQ(Pixel(all[8], 5, 5), 0xFF0000C8u);  // the square's inside
  EXPECT_EQ(Pixel(all[8], 0, 0), 0u);
}

TEST(GuigenData, TheImageArchiveHoldsEveryMenuPicture) {
  std::string text;
  ASSERT_TRUE(plat::ReadWholeFile((ktest::SourceDir() / "data/gui/images.txt").string(), &text));
  qVidSetDisplayFormat(5, 6, 5, 0xF800, 0x07E0, 0x001F);
  qImgInit(nullptr);
  qImgSetTextureDirectory((std::string(KORVEL_TEST_DATA_DIR) + "/common/textures").c_str());
  std::vector<std::string> names = {"panel"};  // one of the demo's own pictures
  for (const auto& p : guigen::DrawAll(Parse(text))) names.push_back(p.name);
  for (const std::string& name : names) {
    qImgImage* image = qImgLoad(name.c_str());
    EXPECT_NE(image, nullptr) << name;
    qImgRelease(image);
  }
  qImgShutdown();
}

}  // namespace
