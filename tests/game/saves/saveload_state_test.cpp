// The save and load screens as a state over the demo scene played as a mission: the list and
// its nine lines, the name field, saving (an empty name, overwriting, a failing write), deleting,
// and loading for each of the screen's three openers.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/menu_states.h"
#include "game/saveload_state.h"
#include "gui/gui_input.h"
#include "platform/fs/fs.h"
#include "qSound/qsound.h"
#include "tests/game/app/app_fixture.h"

namespace {

namespace fs = std::filesystem;


// The questions asked (their text numbers) and the answers given, in order (1 OK, 2 Cancel;
// none left: Cancel).
std::vector<int32> g_asked;
std::vector<int32> g_answers;
// The question is recorded before an answer is looked up, so one beyond the scripted answers still
// lands in g_asked and fails the comparison there.
int32 Answer(int32, int32 text) {
  g_asked.push_back(text);
  if (g_answers.empty()) return 2;
  const int32 a = g_answers.front();
  g_answers.erase(g_answers.begin());
  return a;
}

// Writes that fail while failures are left; then the save registry's own.
int g_failures = 0, g_writes = 0;
// Stands in for the screen's writer. A scripted failure returns 0 without touching the file, so
// whatever was there must still be there afterwards, and g_writes counts failed attempts too.
int Write(const char* path) {
  ++g_writes;
  if (g_failures > 0) {
    --g_failures;
    return 0;
  }
  return qSaveWrite(path);
}

std::string Content(const std::string& name) {
  std::string text;
  plat::ReadWholeFile(SavedGamePath(name), &text);
  return text;
}

class SaveLoad : public ktest::AppTest {
 protected:
  // The script variables are file-level and outlive a test, so they are reset here along with the
  // folder. The asker and writer are hooked in last, once questions and failures start from
  // nothing.
  void SetUp() override {
    AppTest::SetUp();
    fs::remove_all(SavedGamesFolder());
    ASSERT_FALSE(SavedGamesEnsureFolder().empty());
    g_asked.clear();
    g_answers.clear();
    g_failures = g_writes = 0;
    SaveLoadSetAsker(Answer);
    SaveLoadSetWriter(Write);
  }
  void TearDown() override {
    SaveLoadSetAsker(nullptr);
    SaveLoadSetWriter(nullptr);
    AppTest::TearDown();
    fs::remove_all(SavedGamesFolder());
  }
  // A file `age` seconds old in SavedGames.
  static void Put(const std::string& name, int age, const std::string& text = "old") {
    const fs::path p = fs::path(SavedGamesFolder()) / name;
    std::ofstream(p) << text;
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::seconds(age));
  }
  // Copies the names out, so that they can be compared after the loop has ended.
  static std::vector<std::string> Listed() {
    std::vector<std::string> out;
    for (const SavedGameEntry& e : SaveLoadList()) out.push_back(e.name);
    return out;
  }
  // Finds a widget on the panel of the current state. It gives null if that state is no menu state
  // or has no panel, so call it only in a pass where the screen is up.
  static CGuiWidget* Member(const char* name) {
    auto* state = dynamic_cast<CQMenuState*>(KorvelApp()->GetCurrentState());
    return state != nullptr && state->panel ? state->panel->Find(name) : nullptr;
  }
};

using Lines = std::array<int32, SAVED_GAME_LINES>;

TEST_F(SaveLoad, TwelveGamesNewestFirstWithTheFifthSelected) {
  // The sum 100 + i gives two digits once its first is cut: 7 becomes "107", then "07". The age
  // grows with the number, so Game 01 is the newest.
  for (int i = 12; i >= 1; --i) Put("Game " + std::to_string(100 + i).substr(1), i * 60);
  CQKorvelApp& app = Playing();
  std::vector<std::string> listed;
  Lines before{}, after{}, end{};
  std::string name, nameAfter;
  // Neither the expected 4 nor the -1 that stands for no selection, so a callback that never ran
  // shows up.
  int32 selected = -2;
  events_->Do([] { OpenLoadGameScreen(0); });
  Passes(1, 10, [&] {
    listed = Listed();
    before = SaveLoadLines();
    name = SaveLoadName();
    CGuiWidget* next = Member("NEXT_GAME_BTN");
    ASSERT_NE(next, nullptr);
    // Nothing is selected at first, so the first click selects index 0 and the fifth index 4,
    // which is Game 05.
    for (int i = 0; i < 5; ++i) next->OnClick();
    selected = SaveLoadSelected();
    after = SaveLoadLines();
    nameAfter = SaveLoadName();
    // Twenty more clicks would pass the end of twelve games. The selection stays at index 11, with
    // 8, 9 and 10 above it and six blank lines below.
    for (int i = 0; i < 20; ++i) next->OnClick();  // stops at the last
    end = SaveLoadLines();
    plat::EvPostQuit(0);
  });
  RunLoop(app);
  ASSERT_EQ(listed.size(), 12u);
  EXPECT_EQ(listed.front(), "Game 01");
  EXPECT_EQ(listed.back(), "Game 12");
  EXPECT_EQ(before, (Lines{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(name, "");
  EXPECT_EQ(selected, 4);
  EXPECT_EQ(after, (Lines{1, 2, 3, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(nameAfter, "Game 05");
  EXPECT_EQ(end, (Lines{8, 9, 10, -1, -1, -1, -1, -1, -1}));
}

TEST_F(SaveLoad, TheNameFieldTakesASavedGamesCharactersUpToTwenty) {
  CQKorvelApp& app = Playing();
  std::string typed, full;
  bool focused = false;
  events_->Do([] { OpenSaveGameScreen(0); });
  Passes(1, 10, [&] {
    auto* field = dynamic_cast<CGuiEditField*>(Member("GAMENAME"));
    ASSERT_NE(field, nullptr);
    field->OnClick();
    focused = CGuiEditField::Focused() == field;
    // The "!" and "." are dropped without ending the input, which leaves seven characters.
    for (char c : std::string("ab!c.d_ 9")) SaveLoadTypeChar(c);
    typed = SaveLoadName();
    // Thirteen of the 25 fit after the seven already typed, which makes twenty; the rest are
    // ignored.
    for (int i = 0; i < 25; ++i) SaveLoadTypeChar('x');
    full = SaveLoadName();
    plat::EvPostQuit(0);
  });
  RunLoop(app);
  EXPECT_TRUE(focused);  // a click gives the field the keyboard
  EXPECT_EQ(typed, "abcd_ 9");
  EXPECT_EQ(full, "abcd_ 9" + std::string(13, 'x'));
}

TEST_F(SaveLoad, SavingAsksBeforeOverwritingAndAFailedWriteKeepsTheOldGame) {
  // One press of SAVE: the state before it, the scripted answers and failures, then the questions,
  // write attempts and outcome expected. The field written means that new content reached the
  // file, closed that the screen has gone.
  struct Row {
    const char* name;
    bool existing;
    std::vector<int32> answers;
    int failures;
    std::vector<int32> asked;
    int writes;
    bool written, closed;
  };
  // Text 137 asks about overwriting, 140 follows a failed write. In the fourth row OK to 137 leads
  // to a failed write, OK to 140 to a second one, and Cancel gives up: two writes, the old file
  // kept, the screen closed. Cancel at 137 instead leaves the screen open.
  const Row rows[] = {
      {"", false, {}, 0, {}, 0, false, true},
      {"Alpha", true, {2}, 0, {137}, 0, false, false},
      {"Alpha", true, {1}, 0, {137}, 1, true, true},
      {"Alpha", true, {1, 1, 2}, 5, {137, 140, 140}, 2, false, true},
      {"Beta", false, {1}, 1, {140}, 2, true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.name) + " answers " + std::to_string(r.answers.size()));
    // Several rows use the same name, so a file left by one would change whether the next is asked
    // about overwriting.
    fs::remove_all(SavedGamesFolder());
    SavedGamesEnsureFolder();
    if (r.existing) Put(r.name, 100);
    CQKorvelApp& app = Playing();
    std::string top;
    events_->Do([] { OpenSaveGameScreen(0); });
    Passes(1, 10, [&] {
      // Cleared right before the click, so that only questions and writes caused by SAVE are
      // counted.
      g_asked.clear();
      g_answers = r.answers;
      g_failures = r.failures;
      g_writes = 0;
      SaveLoadSetName(r.name);
      Member("SAVE")->OnClick();
    });
    Passes(2, 10, [&] {
      // Read in a later callback than the click, so that the screen has had time to close.
      top = Top();
      plat::EvPostQuit(0);
    });
    RunLoop(app);
    EXPECT_EQ(g_asked, r.asked);
    EXPECT_EQ(g_writes, r.writes);
    EXPECT_EQ(top, r.closed ? "play" : "saveload");
    if (r.name[0] != '\0') {
      EXPECT_EQ(SavedGameExists(r.name), r.existing || r.written);
      if (r.existing) {
        // Put wrote "old", so other content proves a write, and the same content proves that a
        // declined or failed save left the game alone.
        EXPECT_EQ(Content(r.name) != "old", r.written);
      }
    }
    // The next row needs a script of its own, without the steps of the loop that has just ended.
    events_ = std::make_unique<plat::EventScript>();
  }
}

TEST_F(SaveLoad, DeletingTheNewestOfThreeSelectsTheNewNewest) {
  Put("Newest", 10);
  Put("Middle", 20);
  Put("Oldest", 30);
  CQKorvelApp& app = Playing();
  std::vector<std::string> kept, after;
  int32 selected = -2;
  std::string name;
  events_->Do([] { OpenLoadGameScreen(0); });
  Passes(1, 10, [&] {
    SaveLoadSelect(0);
    // The first press is cancelled and the second confirmed. Both ask question 139, so g_asked
    // holds it twice.
    g_answers = {2};
    Member("DELETE_BTN")->OnClick();  // not confirmed: nothing goes
    kept = Listed();
    g_answers = {1};
    Member("DELETE_BTN")->OnClick();
    after = Listed();
    selected = SaveLoadSelected();
    name = SaveLoadName();
    plat::EvPostQuit(0);
  });
  RunLoop(app);
  EXPECT_EQ(g_asked, (std::vector<int32>{139, 139}));
  EXPECT_EQ(kept, (std::vector<std::string>{"Newest", "Middle", "Oldest"}));
  EXPECT_EQ(after, (std::vector<std::string>{"Middle", "Oldest"}));
  EXPECT_FALSE(SavedGameExists("Newest"));
  // The index stays 0 but now means another game, so the name field must change with it.
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(name, "Middle");
}

// Loading by the screen's opener: the title menu plays the file from the mission movie on, the
// in-game menu and the quick-load key go back to play after a hold. Only the quick load opens
// the screen over running play (muted), also after an earlier quick load.
TEST_F(SaveLoad, LoadingGoesOnByWhoOpenedTheScreen) {
  struct Row {
    int32 origin;
    const char* name;
    const char* top;
    int32 muted;
  };
  const Row rows[] = {{2, "Alpha", "play", 1}, {1, "Alpha", "play", 0}, {0, "Alpha", "movie", 0},
                      {2, "Missing", "saveload", 1}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.origin);
    CQKorvelApp& app = Playing();
    int32 muted = -1, depth = -1;
    float hold = 0;
    std::string loadFile;
    int32 skip = 0;
    events_->Do([&] {
      // Saves the running mission through the real writer, so that LOAD has a genuine file to
      // read. The skip flag is cleared so that a 1 seen later comes from this row's load.
      ASSERT_EQ(qSaveWrite(SavedGamePath("Alpha").c_str()), 1);
      app.missionMovie.skip = 0;
      // Only this opener has a menu beneath the load screen. It is pushed in an earlier step than
      // the screen, so it is already there when the screen opens.
      if (r.origin == 1) PushMainMenuState(1);
    });
    Passes(1, 10, [&] { OpenLoadGameScreen(r.origin); });
    Passes(1, 10, [&] {
      muted = qSndIsMuted();
      SaveLoadSetName(r.name);
      Member("LOAD")->OnClick();
    });
    // Waits for the state the row expects. For the missing file that is the load screen itself,
    // which must stay up.
    Until(r.top, [&] {
      hold = app.startHoldTime;
      depth = app.stackIndex;
      loadFile = app.play.loadFile != nullptr ? app.play.loadFile : "";
      skip = app.missionMovie.skip;
    });
    RunLoop(app);
    EXPECT_EQ(muted, r.muted);
    // Index 0 after a load means that the screen, and the menu under it, have left the stack. A
    // refused load keeps the screen at 1, above play.
    EXPECT_EQ(depth, r.top == std::string("saveload") ? 1 : 0);
    if (r.origin == 0) {
      // From the title menu the path is still set when the movie comes up, while the other openers
      // must be back in play with no file left to load.
      EXPECT_EQ(loadFile, SavedGamePath("Alpha"));
      EXPECT_EQ(skip, 1);
    } else if (r.top == std::string("play")) {
      EXPECT_GT(hold, 4.0f);
      EXPECT_EQ(loadFile, "");
    }
    events_ = std::make_unique<plat::EventScript>();
  }
}

}  // namespace
