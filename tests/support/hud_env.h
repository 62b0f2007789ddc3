// The HUD's environment for tests and benchmarks: the game settings over a private registry
// folder, a memory display in a video mode on the software path, the message catalogue, a data
// archive with a hud.qrd (the text given) and an image archive (small pictures of the caller's,
// or the shipped archive of the build), the save registry, and a hand-made camera over the whole
// back buffer looking down -z from the origin. Open ends with HudCreate and HudLoad.
// A program using it links game and qrd_text. Main thread only; one environment at a time.
#pragma once

#include <string>
#include <vector>

#include "tests/support/gui_fixture.h"
#include "tests/support/hud_modules.h"
#include "tests/support/support.h"

namespace ktest {

struct HudEnvOptions {
  int32_t mode = 5;
  std::string hud;                  // the text form of hud.qrd; empty: no file
  std::vector<GuiPicture> pictures;  // the image archive's pictures, unless shippedTextures is set
  std::string shippedTextures;       // a folder holding the build's image.qbd
};

class HudEnv {
 public:
  HudEnv() = default;
  ~HudEnv() { Close(); }
  HudEnv(const HudEnv&) = delete;
  HudEnv& operator=(const HudEnv&) = delete;

  // False with the step that failed.
  bool Open(const HudEnvOptions& options, std::string* error);
  void Close();
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  bool open_ = false;
  HudModules modules_;
};

// The shipped hud.qrd in its text form (empty when the source tree cannot be read).
std::string ShippedHudText();

}  // namespace ktest
