// The HUD's tests: the HUD's environment (tests/support/hud_env.h) with a fixture hud.qrd of
// small solid pictures, or the shipped file and pictures. HudCreate and HudLoad run in Start.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cfg.h"
#include "game/hud.h"
#include "game/hud_internal.h"
#include "qClass/qclass.h"
#include "qImage/qimage.h"
#include "qInput/qinput.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_project.h"
#include "qRender/qrender.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/hud_env.h"
#include "tests/support/support.h"

namespace hudtest {

// The fixture's file: small pictures, round numbers.
inline std::string FixtureHud() {
  std::string weapons;
  // Rows count from 1, and each stands 40 pixels right of the last at y 4: row 1 at x 100, row 5
  // at 260, row 9 at 420.
  for (int r = 1; r <= 9; ++r) {
    weapons += "{ s0 s1 s2 s3 s4 wa wb " + std::to_string(100 + 40 * (r - 1)) + " 4 }\n";
  }
  // The coordinates expected by the tests follow from these numbers: the sensor at 10, 370 with
  // the inset 8, 8 and the size 100 x 80 gives the rectangle 18, 378, 118, 458. The layout tests
  // also search this text for exact pieces such as "4.0 { 8 8 }" to replace them, so even a change
  // of spacing breaks them.
  return R"({
  TYPEI { { 0 0 640 480 } }
  TYPEII { { 0 20 640 400 } { partA 0 0 } { partB 0 380 } { partC 0 400 } { partA800 partA1024 partC800 partC1024 } }
  FONTS { OBJ_SUMMARY { Arial 14 0 700 } OBJ_DESCRIPTION { Arial 12 0 500 } STRINGS { Arial 12 0 400 }
          MESSAGES { Arial 13 7 600 } AMMO { Arial 11 5 600 } }
  NANITE { { 500 4 560 20 } { can 502 4 } { can 520 4 } { can 538 4 } }
  SENSOR { { sensor 10 370 } 4.0 { 8 8 } { 100 80 } 0 { cover 8 8 } { 110 8 112 88 } }
  OBJECTIVE { 1.0 { end 120 -60 } { 0 0 200 20 } { 10 20 30 } { 6 2 } { 6 24 } { 0 -50 150 -4 } { 140 270 } }
  RETICULE { aim aimnone aimtarget }
  STATS { { 320 4 } { 560 4 } { 100 30 12 } { 301 100 20 } { 35 70 } { 70 140 } { 8 16 } { 6 10 } }
  SHIELD { { shield 600 390 } { "000" 2 2 } { 8 12 15 80 } }
  TARGET { lock arl arr art arb }
  WEAPON {
)" + weapons + R"(}
  MODES { { m0 m1 m2 20 440 } { m0 m1 m2 44 440 } { m0 m1 m2 68 440 } { m0 m1 m2 92 440 } }
})";
}

// Colours of the fixture pictures.
constexpr u16 kPartA = 0x1111, kPartA1024 = 0x1113, kPartC = 0x2222, kPartC1024 = 0x2224, kS0 = 0x4000,
              kS1 = 0x4001, kS3 = 0x4003, kS4 = 0x4004, kWa = 0x5001, kWb = 0x5002, kM0 = 0x6000, kM1 = 0x6001,
              kM2 = 0x6002;

// Every picture has a colour of its own and none is 0, so an image's first pixel tells which
// picture an element shows. The names must match those in FixtureHud.
inline std::vector<ktest::GuiPicture> FixturePictures() {
  struct P {
    const char* name;
    int32 w, h;
    u16 colour;
    bool keyed;
  };
  static const P kPictures[] = {
      {"partA", 640, 20, kPartA, false},  {"partA800", 800, 20, 0x1112, false},   {"partA1024", 1024, 20, kPartA1024, false},
      {"partB", 120, 100, 0x1114, false}, {"partC", 640, 80, kPartC, false},      {"partC800", 800, 80, 0x2223, false},
      {"partC1024", 1024, 80, kPartC1024, false}, {"sensor", 120, 96, 0x3000, false}, {"cover", 100, 80, 0x3001, true},
      {"end", 8, 60, 0x3002, false},      {"can", 12, 12, 0x3003, false},       {"aim", 16, 16, 0x3100, false},
      {"aimnone", 16, 16, 0x3101, false}, {"aimtarget", 16, 16, 0x3102, false}, {"lock", 20, 20, 0x3200, false},
      {"arl", 10, 8, 0x3201, false},      {"arr", 10, 8, 0x3202, false},        {"art", 8, 10, 0x3203, false},
      {"arb", 8, 10, 0x3204, false},      {"shield", 24, 90, 0x3300, false},    {"s0", 30, 30, kS0, false},
      {"s1", 30, 30, kS1, false},         {"s2", 30, 30, 0x4002, false},        {"s3", 30, 30, kS3, false},
      {"s4", 30, 30, kS4, false},         {"wa", 12, 12, kWa, false},           {"wb", 12, 12, kWb, false},
      {"m0", 20, 20, kM0, false},         {"m1", 20, 20, kM1, false},           {"m2", 20, 20, kM2, false}};
  std::vector<ktest::GuiPicture> out;
  for (const P& p : kPictures) {
    ktest::GuiPicture g;
    g.name = p.name;
    g.width = p.w;
    g.height = p.h;
    g.colour = p.colour;
    g.keyed = p.keyed;
    out.push_back(g);
  }
  return out;
}

// Start is left to the derived fixture or the test body, because the mode and the file's text
// differ between cases; one test may run several Start and Stop pairs.
class HudTest : public ::testing::Test {
 protected:
  // Runs after a test's own Stop as well, so closing the environment twice has to stay harmless.
  void TearDown() override { Stop(); }

  // The whole set-up for a video mode (2..7); hud is the text of hud.qrd ("" for none); shipped
  // takes the build's image archive instead of the fixture's pictures.
  void Start(int32 mode = 5, const std::string& hud = FixtureHud(), bool shipped = false) {
    ktest::HudEnvOptions options;
    options.mode = mode;
    options.hud = hud;
    if (shipped) {
      options.shippedTextures = std::string(KORVEL_TEST_DATA_DIR) + "/common/textures";
    } else {
      options.pictures = FixturePictures();
    }
    std::string error;
    // A failure here leaves Start but not its caller. When SetUp is the caller, gtest then skips
    // the test body.
    ASSERT_TRUE(env_.Open(options, &error)) << error;
  }
  void Stop() { env_.Close(); }

  // One HUD frame of dt seconds (real and game time alike).
  static void Frame(float dt = 0.02f) {
    // HudDraw takes no time argument, so both deltas have to be in the clock before the call.
    qFrameClock.realDelta = dt;
    qFrameClock.frameTime = dt;
    HudDraw();
  }
  static void Frames(float seconds, float dt = 0.125f) {
    // The count is rounded to the nearest whole frame: 1.1 s at 0.125 gives 9 frames, 1.125 s in
    // all. The default step is exact in binary, so eight frames add up to exactly one second.
    for (int i = 0; i < int(seconds / dt + 0.5f); ++i) Frame(dt);
  }

  // Needs a live HUD. The pointer is read anew at each call, so it follows a restart within one
  // test.
  static hud::State& S() { return *hud::g; }
  std::vector<u16> Back() const { return display_.Back(); }

  const ktest::TempDir& Dir() const { return env_.dir(); }

 private:
  ktest::HudEnv env_;
  ktest::GuiDisplay display_;  // only its readers: never opened
};

}  // namespace hudtest
