// korvel as a process, headless: a second copy brings the first to the front, Game > Start on the
// menu bar starts the engine, the engine demo fades in through the play state (golden frames), the same command
// line gives the same pictures, an --input wait lets the run go on and a close ends it, and a
// bad script line or a wait that times out ends the program with status 2.
//
// Regenerate the golden pictures only on purpose:
//   KORVEL_UPDATE_GOLDEN=1 build-x/tests/test_game_korvel --gtest_filter='*Golden*'
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/game/korvel/korvel_fixture.h"

namespace {

namespace fs = std::filesystem;
using ktest::Korvel;

TEST_F(Korvel, ASecondCopyBringsTheFirstToTheFront) {
  const std::string home = Home("shared");
  const int first = Start(home, {"--frames", "100000"});
  ASSERT_GT(first, 0);
  const std::string socket = home + "/XDG_RUNTIME_DIR/korvel.sock";
  for (int i = 0; i < 400 && !fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  ASSERT_TRUE(fs::exists(socket));
  EXPECT_EQ(Run(home, {"--frames", "100000"}), 0);  // ends at once, without a box
  const std::string log = home + "/XDG_STATE_HOME/korvel/korvel.out";
  for (int i = 0; i < 400 && Read(log).find("another copy") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  EXPECT_NE(Read(log).find("another copy was started"), std::string::npos) << Read(log);
  plat::ChildStop(first, 5000);
}

TEST_F(Korvel, GameStartOnTheMenuBarStartsTheEngine) {
  const std::string home = Home("key");
  const std::string script = Input("key.input", "3 menu 104\n");
  ASSERT_EQ(Run(home, {"--step", "33", "--input", script, "--frames", "30"}), 0) << Read(home + "/terminal.txt");
  const std::string log = Read(home + "/XDG_STATE_HOME/korvel/korvel.out");
  for (const char* line : {"vModInit:  PASSED", "qSndInit:  PASSED", "qInInit:  PASSED", "turret:    PASSED"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  }
  // The settings went to the user's folder at exit.
  EXPECT_NE(Read(home + "/XDG_CONFIG_HOME/korvel/registry-user.txt").find("PlayerName"), std::string::npos);
}

TEST_F(Korvel, TheDemoFadesInToTheGoldenPictures) {
  const std::string home = Home("golden"), out = home + "/frames";
  const std::string script = Input("empty.input", "");
  ASSERT_EQ(Run(home, {"--driver", "0", "--step", "33", "--input", script, "--capture", out, "--frames", "60",
                       "--script", "..\\data\\scenes\\demo.vs"}),
            0)
      << Read(home + "/terminal.txt");
  const std::vector<std::string> play = Frames(out, "play");
  ASSERT_GE(play.size(), 45u) << Read(out + "/frames.txt") << Read(home + "/terminal.txt");
  for (int n : {15, 45}) ExpectGolden(play[n - 1], "play_demo_frame" + std::to_string(n) + ".png");
}

// Pixels of the picture within `near` of the colour in every channel, in the rectangle.
int CountNear(const std::vector<uint8_t>& rgba, int32_t w, const uint8_t (&c)[3], int x0, int y0, int x1, int y1,
              int near = 6) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
      n += std::abs(p[0] - c[0]) <= near && std::abs(p[1] - c[1]) <= near && std::abs(p[2] - c[2]) <= near;
    }
  }
  return n;
}

// Mission 1 from its scripts: the briefing's voice brings up objective 1 while the mission loads
// (a golden picture); in play, the HUD switched on, the first review's voice opens the objective
// banner at its cue 0 and closes it at cue 1; then the tactical map opens in the sensor's window
// with the lake and the lava field.
TEST_F(Korvel, MissionOnePlaysFromItsScriptsWithItsBannerAndMap) {
  const std::string home = Home("mission1"), out = home + "/frames";
  const std::string script =
      Input("m1.input", "1 wait state play 60\n40 key down F5\n41 key up F5\n200 key down M\n201 key up M\n");
  ASSERT_EQ(Run(home, {"--driver", "0", "--step", "33", "--input", script, "--capture", out, "--frames", "360",
                       "--mission", "1"}),
            0)
      << Read(home + "/terminal.txt");
  // The briefing while the mission loads: objective 1 up, its picture out of the static.
  const std::vector<std::string> briefing = Frames(out, "briefing");
  ASSERT_GE(briefing.size(), 40u) << Read(out + "/frames.txt");
  ExpectGolden(briefing[12], "briefing_m1_objective1.png");
  const std::vector<std::string> play = Frames(out, "play");
  ASSERT_GE(play.size(), 200u) << Read(out + "/frames.txt") << Read(home + "/terminal.txt");
  int32_t w = 0, h = 0;
  std::vector<uint8_t> rgba;
  ASSERT_TRUE(plat::PngReadRgba(play.back(), &w, &h, &rgba));
  ASSERT_EQ(w, 640);
  // The sky is the fog's colour (0.66, 0.70, 0.76) wherever no snow flake crosses it, and the
  // chase camera shows the player's dark tank in the middle of the lower half.
  int sky = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 540; ++x) {
      const uint8_t* p = &rgba[(y * 640 + x) * 4];
      sky += std::abs(p[0] - 168) <= 8 && std::abs(p[1] - 178) <= 8 && std::abs(p[2] - 193) <= 8;
    }
  }
  EXPECT_GT(sky, 40 * 540 / 2);
  int tank = 0;
  for (int y = 280; y < 480; ++y) {
    for (int x = 200; x < 440; ++x) {
      const uint8_t* p = &rgba[(y * 640 + x) * 4];
      tank += p[0] < 40 && p[1] < 40 && p[2] < 40;
    }
  }
  EXPECT_GT(tank, 5000);
  // The map in the sensor's window at the bottom left: the lake's and the lava field's outlines.
  constexpr uint8_t kLake[3] = {57, 121, 255}, kLava[3] = {255, 89, 0}, kPlate[3] = {24, 40, 57};
  EXPECT_GT(CountNear(rgba, w, kLake, 0, 360, 200, 480), 20);
  EXPECT_GT(CountNear(rgba, w, kLava, 0, 360, 200, 480), 10);
  EXPECT_LT(CountNear(rgba, w, kPlate, 0, 0, 640, 360), 200) << "the banner has closed";
  // Some frame before shows the banner's plate open across the view.
  bool banner = false;
  for (size_t i = 0; i + 1 < play.size() && !banner; i += 5) {
    ASSERT_TRUE(plat::PngReadRgba(play[i], &w, &h, &rgba));
    banner = CountNear(rgba, w, kPlate, 0, 0, 640, 360) > 2000;
  }
  EXPECT_TRUE(banner);
}

TEST_F(Korvel, TheSameCommandLineGivesTheSamePictures) {
  const std::string script = Input("fly.input",
                                   "# the free camera, a blast and a crater\n"
                                   "1 wait state play 30\n"
                                   "10 key down Tab\n11 key up Tab\n11 key down Up\n"
                                   "20 mouse move 400 300\n25 key up Up\n26 text \"xc\"\n");
  std::vector<std::string> runs;
  for (const char* name : {"one", "two"}) {
    const std::string home = Home(name), out = home + "/frames";
    ASSERT_EQ(Run(home, {"--driver", "0", "--step", "33", "--input", script, "--capture", out, "--frames", "45",
                         "--script", "..\\data\\scenes\\demo.vs"}),
              0)
        << Read(home + "/terminal.txt");
    runs.push_back(out);
  }
  const std::vector<std::string> one = Frames(runs[0], "play"), two = Frames(runs[1], "play");
  ASSERT_EQ(one.size(), two.size());
  ASSERT_GT(one.size(), 40u);
  for (size_t i = 0; i < one.size(); ++i) EXPECT_EQ(Read(one[i]), Read(two[i])) << one[i];
  // The flight moved the picture: the last frame is not the first one after the fade.
  EXPECT_NE(Read(one[32]), Read(one.back()));
}

TEST_F(Korvel, AWaitLetsTheRunGoOnAndACloseEndsIt) {
  const std::string home = Home("close"), out = home + "/frames";
  const std::string script = Input("close.input", "1 wait state play 30\n4 close\n");
  ASSERT_EQ(Run(home, {"--driver", "0", "--step", "33", "--input", script, "--capture", out, "--frames", "1000",
                       "--script", "..\\data\\scenes\\demo.vs"}),
            0)
      << Read(home + "/terminal.txt");
  const size_t frames = Frames(out, "play").size();
  EXPECT_GE(frames, 3u);
  EXPECT_LT(frames, 10u);
}

// From the title menu: Controls, an option changed, Key Bindings, a key captured for Forward.
// The next run shows both as the first left them (golden pictures of the two screens and of a
// capture under way).
TEST_F(Korvel, TheControlsScreensChangeWhatTheNextRunFinds) {
  const std::string toControls =
      "3 menu 104\n4 wait state mainmenu 30\n5 mouse move 320 286\n10 mouse down left\n12 mouse up left\n"
      "13 wait state controls 10\n";
  const std::string toCommands = "30 mouse move 226 350\n35 mouse down left\n37 mouse up left\n38 wait state commands 10\n";
  const std::string first = Input("rebind.input", toControls +
                                                      "14 mouse move 410 185\n19 mouse down left\n21 mouse up left\n" +
                                                      toCommands +
                                                      "45 mouse move 270 103\n50 mouse down left\n52 mouse up left\n"
                                                      "60 key down Q\n61 key up Q\n"
                                                      "65 mouse move 570 416\n70 mouse down left\n72 mouse up left\n"
                                                      "73 wait state controls 10\n75 mouse move 459 350\n"
                                                      "80 mouse down left\n82 mouse up left\n83 wait state mainmenu 10\n"
                                                      "85 close\n");
  const std::string second = Input("look.input", toControls + toCommands + "60 close\n");
  const std::string home = Home("controls");
  std::vector<std::string> controls, commands, capture;
  for (const std::string& script : {first, second}) {
    const std::string out = home + "/frames" + std::to_string(controls.size());
    ASSERT_EQ(Run(home, {"--driver", "0", "--step", "33", "--input", script, "--capture", out, "--frames", "1000"}), 0)
        << Read(home + "/terminal.txt");
    const std::vector<std::string> c = Frames(out, "controls"), k = Frames(out, "commands");
    ASSERT_GT(c.size(), 16u) << Read(out + "/frames.txt");
    ASSERT_GT(k.size(), 16u) << Read(out + "/frames.txt");
    controls.push_back(c[15]);
    commands.push_back(k[5]);
    capture.push_back(k[16]);
  }
  struct Golden {
    std::string got;
    const char* name;
  };
  const char* update = std::getenv("KORVEL_UPDATE_GOLDEN");
  for (const Golden& g : {Golden{capture[0], "commands_capture.png"}, Golden{controls[1], "controls_changed.png"},
                          Golden{commands[1], "commands_rebound.png"}}) {
    const std::string golden = (ktest::SourceDir() / "tests" / "fixtures" / "game" / g.name).string();
    if (update != nullptr && std::string(update) == "1") {
      fs::copy_file(g.got, golden, fs::copy_options::overwrite_existing);
      continue;
    }
    int32_t w = 0, h = 0, gw = 0, gh = 0;
    std::vector<uint8_t> got, want;
    ASSERT_TRUE(plat::PngReadRgba(g.got, &w, &h, &got));
    ASSERT_TRUE(plat::PngReadRgba(golden, &gw, &gh, &want)) << golden;
    EXPECT_TRUE(w == gw && h == gh && got == want) << g.got << " differs from " << golden;
  }
}

TEST_F(Korvel, ABadLineOrAWaitThatTimesOutEndsWithStatusTwo) {
  struct Row {
    const char* name;
    const char* text;
    const char* said;
  };
  const Row rows[] = {
      {"bad", "# fine\n2 key down Space\n3 key sideways Space\n", "bad.input:3: down or up"},
      {"late", "1 wait state quit 0.5\n", "late.input:1: wait state timed out"},
  };
  for (const Row& row : rows) {
    const std::string home = Home(row.name);
    const std::string script = Input(std::string(row.name) + ".input", row.text);
    EXPECT_EQ(Run(home, {"--input", script, "--frames", "100000"}), 2) << row.name;
    EXPECT_NE(Read(home + "/terminal.txt").find(row.said), std::string::npos) << Read(home + "/terminal.txt");
  }
}

}  // namespace
