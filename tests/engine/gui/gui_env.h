// The menu toolkit tests' set-up: a 640 x 480 memory display, a folder with the image archive
// and the screen-definition archive, the data reader and image search path pointed at it, and
// the scripted pointer with the recording sound double.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/gui.h"
#include "qImage/qimg_texture.h"
#include "qReader/qreader.h"
#include "qVideo/qvideo.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/support.h"

namespace guitest {

// 5-6-5 colours of the fixture pictures.
constexpr u16 kButton = 0x001F, kOver = 0x07E0, kDown = 0xF800, kOff = 0x8410, kPanel = 0x4208;

class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(5, true); }
  void TearDown() override { Stop(); }

  void Start(int32 mode, bool is565) {
    ASSERT_TRUE(display.Open(mode, is565));
    qRdrInit(nullptr);
    qImgInit(nullptr);
    qImgSetTextureDirectory(dir.str().c_str());
    ktest::GuiHostInstall();
    ASSERT_TRUE(ktest::WriteImageArchive(dir.str() + "/image.qbd", Pictures()));
    qGuiSetRedrawBothBuffers(1);
  }
  void Stop() {
    ktest::GuiHostUninstall();
    qImgShutdown();
    qRdrShutdown();
    display.Close();
  }

  static std::vector<ktest::GuiPicture> Pictures() {
    return {{"btn", 40, 20, kButton, {}, false}, {"btn_over", 40, 20, kOver, {}, false},
            {"btn_down", 40, 20, kDown, {}, false}, {"btn_off", 40, 20, kOff, {}, false},
            {"panel", 100, 80, kPanel, {}, false},  {"ptr", 6, 6, 0xFFFF, {}, false}};
  }

  // Packs the definition as dialog.qrd and opens its archive.
  void Definition(const std::string& text) {
    const std::string path = dir.str() + "/dialog" + std::to_string(++archives_) + ".qbd";
    ASSERT_TRUE(ktest::WriteScreenArchive(path, text));
    qRdrCloseArchives(1);
    ASSERT_EQ(qRdrOpenArchive(path.c_str(), 0), 1);
  }

  // One frame of the pump at the pointer position.
  static void Frame(CGuiScreen* screen, int32 x, int32 y, int32 left = QGUI_BUTTON_UP, float dt = 0.02f) {
    ktest::GuiHostMouse(x, y, left);
    screen->Update(dt);
  }

  // Every pixel of the back buffer's rectangle holds the value.
  bool Filled(int32 left, int32 top, int32 right, int32 bottom, u16 value) const {
    for (int32 y = top; y < bottom; ++y) {
      for (int32 x = left; x < right; ++x) {
        if (display.BackPixel(x, y) != value) return false;
      }
    }
    return true;
  }

  ktest::TempDir dir;
  ktest::GuiDisplay display;

 private:
  int archives_ = 0;
};

}  // namespace guitest
