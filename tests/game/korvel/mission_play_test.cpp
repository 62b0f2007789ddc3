// Mission 1 played headless as its player plays it, from an input script on the manual clock:
// the fly-in hands the tank over, the views change on their keys, the tank drives by the
// keyboard under the shelter north of the start and turns by the keyboard and the mouse, and the
// snow falls in the open and stops under the roof. The pictures are judged by what they hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/game/korvel/korvel_fixture.h"

namespace {

class MissionPlay : public ktest::Korvel {
 protected:
  // Fixed settings, so that the machine's detail rules choose nothing: 640 x 480 in software,
  // the HUD on, chase view by default, spring throttle, the mouse aiming without the cursor.
  static void Settings(const std::string& home) {
    const std::string folder = home + "/XDG_CONFIG_HOME/korvel";
    std::filesystem::create_directories(folder);
    const std::string key = "# korvel settings registry\n[SOFTWARE\\Hollin\\Korvel\\1.0]\n";
    std::ofstream(folder + "/registry-machine.txt") << key;
    std::ofstream user(folder + "/registry-user.txt");
    user << key;
    for (const char* line : {"CDAudio\tdword\t4\t00000000", "EffectsLevel_SW\tdword\t4\t01000000",
                             "GameCtlOptions\tdword\t4\t08000000", "GameIntensity\tdword\t4\t01000000",
                             "GfxFlags_SW\tdword\t4\t0b000000", "HUDFlag_SW\tdword\t4\t01000000",
                             "HUDType_SW\tdword\t4\t01000000", "HWCardFlag\tdword\t4\t00000000",
                             "Joystick\tdword\t4\t00000000", "ObjectLOD_SW\tdword\t4\t00000000",
                             "TextureMemory_SW\tdword\t4\t00000000", "VMode\tdword\t4\t05000000"}) {
      user << "=" << line << "\n";
    }
  }
  struct Picture {
    int32_t w = 0, h = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
  };
  static Picture Load(const std::string& path) {
    Picture p;
    EXPECT_TRUE(plat::PngReadRgba(path, &p.w, &p.h, &p.rgba)) << path;
    return p;
  }
  // The nanite gauge's yellow at the lower right: the HUD is up.
  static int Gauge(const Picture& p) {
    int n = 0;
    for (int y = 390; y < 480; ++y) {
      for (int x = 600; x < 640; ++x) n += p.At(x, y)[0] > 200 && p.At(x, y)[1] > 200 && p.At(x, y)[2] < 80;
    }
    return n;
  }
  // Snow flakes: brighter than the sky (0.66, 0.70, 0.76) and the ground in every channel.
  static int Snow(const Picture& p) {
    int n = 0;
    for (size_t i = 0; i < p.rgba.size(); i += 4) n += p.rgba[i] >= 200 && p.rgba[i + 1] >= 200 && p.rgba[i + 2] >= 200;
    return n;
  }
  // The share of pixels that differ by more than 40 in some channel.
  static double Differ(const Picture& a, const Picture& b) {
    int n = 0;
    for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); i += 4) {
      int d = 0;
      for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
      n += d > 40;
    }
    return double(n) / double(a.rgba.size() / 4);
  }
};

TEST_F(MissionPlay, TheFlyInHandsOverAndTheTankDrivesTurnsAndSeesTheSnowStopUnderTheRoof) {
  const std::string home = Home("play"), out = home + "/frames";
  Settings(home);
  // Frame numbers count from the start of play. The fly-in lasts 3 s (90 frames of 33 ms).
  const std::string input = Input("drive.input",
                                  "1 wait state play 60\n"
                                  // The cheat panel (Ctrl-X) lets G reach the overhead view.
                                  "100 key down Left Ctrl\n101 key down X\n102 key up X\n102 key up Left Ctrl\n"
                                  "110 text \"skywatch\"\n130 key down Return\n131 key up Return\n"
                                  "150 key down V\n151 key up V\n"      // first person
                                  "160 key down V\n161 key up V\n"      // the chase view again
                                  "170 key down G\n171 key up G\n"      // overhead
                                  "180 key down V\n181 key up V\n"      // back to the chase view
                                  "200 key down Up\n260 key up Up\n"    // north, under the shelter
                                  "330 key down Down\n390 key up Down\n"  // back into the open
                                  "440 key down Right\n470 key up Right\n"
                                  "500 mouse move 639 240\n530 mouse move 320 240\n"
                                  "560 close\n");
  ASSERT_EQ(Run(home, {"--driver", "0", "--step", "33", "--input", input, "--capture", out, "--frames", "3000",
                       "--mission", "1"}),
            0)
      << Read(home + "/terminal.txt");
  // Every picture in order, whatever state showed it (the cheat panel is a state of its own).
  std::vector<std::string> all;
  size_t start = 0;
  {
    std::ifstream index(out + "/frames.txt");
    for (std::string name, state; index >> name >> state;) {
      if (state == "play" && start == 0) start = all.size();
      all.push_back(out + "/" + name);
    }
  }
  ASSERT_GE(all.size(), start + 550) << Read(out + "/frames.txt") << Read(home + "/terminal.txt");
  auto at = [&](size_t frame) { return Load(all[start + frame]); };
  const Picture flyIn = at(10), chase = at(145), first = at(157), overhead = at(177);
  ASSERT_EQ(chase.w, 640);
  // The fly-in has the camera and no HUD; the hand-over brings the HUD up.
  EXPECT_EQ(Gauge(flyIn), 0);
  EXPECT_GT(Gauge(chase), 300);
  // Each view shows another picture of the tank standing still.
  EXPECT_GT(Differ(chase, first), 0.35);
  EXPECT_GT(Differ(chase, overhead), 0.35);
  // Snow in the open; none under the shelter's roof; snow again outside.
  EXPECT_GT(Snow(chase), 1000);
  for (size_t f : {300u, 310u, 320u}) EXPECT_LT(Snow(at(f)), 100) << f;
  EXPECT_GT(Snow(at(500)), 1000);
  // The keys and the mouse at the right edge turn the tank, and the chase view turns with it.
  EXPECT_GT(Differ(at(435), at(475)), 0.3);
  EXPECT_GT(Differ(at(495), at(535)), 0.3);
}

}  // namespace
