// Fixtures for the menu toolkit: screen definitions from their text form packed as a .qbd member
// (through qrdc's library), image archives of small pictures (through the engine's archive
// writer), a headless display in either pixel format and the toolkit's host table with a
// scripted pointer and a recording sound double. The lint of definitions is gui_lint.h.
// A test using them links gui, qrd_text and the engine modules under them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/gui_host.h"

namespace ktest {

// ---- Definitions and pictures --------------------------------------------------------------

// Writes a general archive at path whose one member (dialog.qrd by default) is the tree of the
// text form; fails the test (and returns false) on a parse error.
bool WriteScreenArchive(const std::string& path, const std::string& text, const std::string& member = "dialog.qrd");

// A 16-bit picture of the image archive: filled with colour, or with pixels when given (0 is
// transparent where keyed).
struct GuiPicture {
  std::string name;
  int32_t width = 1, height = 1;
  uint16_t colour = 0;
  std::vector<uint16_t> pixels;
  bool keyed = false;
};
bool WriteImageArchive(const std::string& path, const std::vector<GuiPicture>& pictures);

// A still screen of 40 widgets (section STILL): ten background pictures and thirty image
// buttons named B0..B29 with their rollover and activate pictures, and no pointer or labels.
std::string StillScreenDefinition();
std::vector<GuiPicture> StillScreenPictures();
constexpr int32_t kStillButtons = 30;

// ---- Headless display ----------------------------------------------------------------------

// The memory display opened on the software path in a video mode and pixel format, with the
// renderer's target and routines ready and the settings store started (VMode set to the mode).
class GuiDisplay {
 public:
  GuiDisplay() = default;
  ~GuiDisplay();
  GuiDisplay(const GuiDisplay&) = delete;
  GuiDisplay& operator=(const GuiDisplay&) = delete;

  bool Open(int32_t mode = 5, bool is565 = true);
  void Close();
  // The back buffer, row by row without padding.
  std::vector<uint16_t> Back() const;
  uint16_t BackPixel(int32_t x, int32_t y) const;
  void FillBack(uint16_t colour);
  int32_t Width() const;
  int32_t Height() const;

 private:
  bool open_ = false;
};

// ---- Scripted host -------------------------------------------------------------------------

struct SoundCall {
  std::string op;  // "play" or "stop"
  std::string sound;
  float volume;
};

// Installs the scripted pointer (at rest at (0, 0)) and the sound double, whose sounds are the
// names in sounds; Uninstall restores the toolkit's defaults.
void GuiHostInstall(const std::vector<std::string>& sounds = {"click", "hover", "theme"});
void GuiHostUninstall();
// The pointer state the next pump reads, and its button states after that pump: a pressed
// button reads held, a released one up.
void GuiHostMouse(int32_t x, int32_t y, int32_t left = QGUI_BUTTON_UP, int32_t right = QGUI_BUTTON_UP);
const std::vector<SoundCall>& GuiHostSounds();
void GuiHostClearSounds();
int32_t GuiHostFlushes();

}  // namespace ktest
