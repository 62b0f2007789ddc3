// The menus of korvel as a person uses them, compared with golden pictures: the title menu with
// New Game under the pointer, the new-game screen with a typed name, the quit confirmation, the
// options after one click on the resolution and the credits half way; then, over the demo scene
// in play, the cheat panel with a code typed, the in-game menu on the blurred picture, the save
// screen with twelve saved games and the fifth chosen, and the box that asks before one is
// replaced (Cancel keeps it).
//
// Regenerate the golden pictures only on purpose:
//   KORVEL_UPDATE_GOLDEN=1 build-x/tests/test_game_korvel --gtest_filter='KorvelMenus*'
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/game/korvel/korvel_fixture.h"

namespace {

namespace fs = std::filesystem;

class KorvelMenus : public ktest::Korvel {
 protected:
  // Settings with an empty player name, so that the picture does not show the login name.
  static void NoPlayerName(const std::string& home) {
    const std::string folder = home + "/XDG_CONFIG_HOME/korvel";
    fs::create_directories(folder);
    const std::string key = "# korvel settings registry\n[SOFTWARE\\Hollin\\Korvel\\1.0]\n";
    std::ofstream(folder + "/registry-machine.txt") << key;
    std::ofstream(folder + "/registry-user.txt") << key << "=PlayerName\tbinary\t22\t" << std::string(44, '0') << "\n";
  }
  // The picture at index i of the state's pictures (negative: from the end).
  static std::string Picture(const std::string& out, const std::string& state, int i) {
    const std::vector<std::string> all = Frames(out, state);
    const int n = static_cast<int>(all.size());
    const int at = i < 0 ? n + i : i;
    return at >= 0 && at < n ? all[static_cast<size_t>(at)] : std::string();
  }
  void ExpectPictures(const std::string& out, const std::vector<std::tuple<const char*, int, const char*>>& wanted) {
    for (const auto& [state, index, golden] : wanted) {
      const std::string picture = Picture(out, state, index);
      ASSERT_FALSE(picture.empty()) << state << " " << index << "\n" << Read(out + "/frames.txt");
      ExpectGolden(picture, golden);
    }
  }
};

TEST_F(KorvelMenus, TitleMenuNewGameQuitConfirmationOptionsAndCredits) {
  const std::string home = Home("title"), out = home + "/frames";
  NoPlayerName(home);
  const std::string script = Input("title.input",
                                   "3 menu 104\n"
                                   "4 wait state mainmenu 60\n6 mouse move 320 154\n30 mouse down left\n31 mouse up left\n"
                                   "32 wait state newgame 30\n33 mouse move 560 420\n34 text \"Ada Quill\"\n"
                                   "60 mouse move 215 342\n70 mouse down left\n71 mouse up left\n"
                                   "72 wait state mainmenu 30\n74 mouse move 320 374\n90 mouse down left\n91 mouse up left\n"
                                   "92 wait state quitconfirm 30\n110 mouse move 395 292\n120 mouse down left\n"
                                   "121 mouse up left\n"
                                   // Options: one click on the resolution; then the credits half way.
                                   "122 wait state mainmenu 30\n124 mouse move 320 242\n134 mouse down left\n"
                                   "135 mouse up left\n136 wait state options 30\n138 mouse move 410 256\n"
                                   "150 mouse down left\n151 mouse up left\n152 mouse move 600 470\n"
                                   "170 mouse move 320 434\n180 mouse down left\n181 mouse up left\n"
                                   "182 wait state mainmenu 30\n184 mouse move 320 330\n194 mouse down left\n"
                                   "195 mouse up left\n196 wait state credits 30\n198 mouse move 600 470\n520 close\n");
  ASSERT_EQ(Run(home, {"--driver", "0", "--step", "33", "--input", script, "--capture", out, "--frames", "2000"}), 0)
      << Read(home + "/terminal.txt");
  ExpectPictures(out, {{"mainmenu", 20, "menu_title_newgame.png"},
                       {"newgame", 20, "menu_newgame_name.png"},
                       {"quitconfirm", 15, "menu_quit_confirm.png"},
                       {"options", 30, "menu_options_resolution.png"},
                       {"credits", 300, "menu_credits_half.png"}});
}

TEST_F(KorvelMenus, CheatPanelInGameMenuSaveScreenAndOverwriteBox) {
  const std::string home = Home("ingame"), out = home + "/frames";
  const fs::path saves = fs::path(home) / "XDG_DATA_HOME" / "korvel" / "SavedGames";
  fs::create_directories(saves);
  const char* names[] = {"Ash Ridge", "Bellmoor", "Cinder Pass", "Dunwell",  "Eastgate",    "Fallow Mill",
                         "Greywater", "Hollow Keep", "Iron Ford", "Juniper", "Kestrel Bay", "Lantern Hill"};
  const auto now = fs::file_time_type::clock::now();
  for (int i = 0; i < 12; ++i) {
    std::ofstream(saves / names[i]) << "kept";
    fs::last_write_time(saves / names[i], now - std::chrono::minutes(10 * (i + 1)));  // newest first
  }
  std::string text =
      // After the start hold, the cheat panel with a code typed, closed by Enter.
      "1 wait state play 30\n40 key down Left Ctrl\n41 key down X\n42 key up X\n43 key up Left Ctrl\n"
      "44 wait state cheatcode 30\n45 text \"my arsenal\"\n65 key down Return\n66 key up Return\n"
      "67 wait state play 30\n75 key down Escape\n76 key up Escape\n"
      "77 wait state mainmenu 30\n79 mouse move 610 250\n99 mouse move 320 165\n115 mouse down left\n"
      "116 mouse up left\n117 wait state saveload 30\n119 mouse move 516 330\n";
  for (int click = 0; click < 5; ++click) {  // Next five times: the fifth newest
    text += std::to_string(129 + 3 * click) + " mouse down left\n" + std::to_string(130 + 3 * click) + " mouse up left\n";
  }
  text += "145 mouse move 610 250\n165 mouse move 465 388\n175 mouse down left\n176 mouse up left\n"
          "180 mouse move 395 302\n205 mouse down left\n206 mouse up left\n215 close\n";
  const std::string script = Input("ingame.input", text);
  ASSERT_EQ(Run(home, {"--driver", "0", "--step", "33", "--input", script, "--capture", out, "--frames", "2000",
                       "--script", "..\\data\\scenes\\demo.vs"}),
            0)
      << Read(home + "/terminal.txt");
  ExpectPictures(out, {{"cheatcode", 20, "menu_cheat_typed.png"},
                       {"mainmenu", 18, "menu_ingame_blurred.png"},
                       {"saveload", 45, "menu_save_twelve.png"},
                       {"saveload", 75, "menu_save_overwrite.png"}});
  EXPECT_EQ(Read((saves / "Eastgate").string()), "kept");  // Cancel replaced nothing
  // The screen stayed open to the end.
  std::ifstream index(out + "/frames.txt");
  std::string name, state, last;
  while (index >> name >> state) last = state;
  EXPECT_EQ(last, "saveload");
}

}  // namespace
