// The cheat codes: matching a typed text, what each code does to a player vehicle whose modules
// (pickups, mode changes, status effects, the look) are recorded, the revival by the mode the
// vehicle died in, the canisters of a new game, and the panel over play typed into and closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cheat_codes.h"
#include "game/player_commands.h"
#include "game/vehicle.h"
#include "game/vehicle_types.h"
#include "gui/gui_input.h"
#include "qInput/qinput.h"
#include "qSound/qsound.h"
#include "tests/game/app/app_fixture.h"

namespace {

TEST(MatchCheatCode, LetterCaseAsideAnywhereInTheFirst128Characters) {
  struct Case {
    const char* typed;
    const char* code;
    int32 match;
  } cases[] = {
      {"xx arsenal!!", "ARSENAL", 1},
      {"ArSeNaL", "arsenal", 1},
      {"arsena", "ARSENAL", 0},
      {"ars enal", "ARSENAL", 0},
      {"\xe9phoenix", "PHOENIX", 1},  // other characters stay as they are
      {"PHOENIX", "phoen\xc9x", 0},   // only a..z change
      {"", "ARSENAL", 0},
      {"ARSENAL", "", 0},   // an empty code matches nothing
      {"ARSENAL", nullptr, 0},  // no such text
      {nullptr, "ARSENAL", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchCheatCode(c.typed, c.code), c.match) << (c.typed ? c.typed : "null");
  const std::string late = std::string(125, '.') + "arsenal";  // the code starts inside, ends past 128
  EXPECT_EQ(MatchCheatCode(late.c_str(), "ARSENAL"), 0);
  EXPECT_EQ(MatchCheatCode((std::string(121, '.') + "arsenal").c_str(), "ARSENAL"), 1);
}

// What the codes asked of the vehicle's modules, in order.
std::vector<std::string> g_calls;
int32 Pickup(int32 type, int32, CVehicle* v) {
  g_calls.push_back("pickup " + std::to_string(type));
  if (type == 903) v->state->canisters = CHEAT_UNLIMITED_CANISTERS;
  return 1;
}
int32 Track(CVehicle*, int32 forced) {
  g_calls.push_back("track " + std::to_string(forced));
  return 1;
}
int32 Amphib(CVehicle*, int32 stay, int32 noAnims) {
  g_calls.push_back("amphib " + std::to_string(stay) + " " + std::to_string(noAnims));
  return 1;
}
int32 Sub(CVehicle*, int32 forced) {
  g_calls.push_back("sub " + std::to_string(forced));
  return 1;
}
int32 Hover(CVehicle*, int32 forced) {
  g_calls.push_back("hover " + std::to_string(forced));
  return 1;
}
void Clear(CVehicle*) { g_calls.push_back("clear"); }
void Look(CVehicle*) { g_calls.push_back("look"); }
const CheatVehicleOps kRecorded = {Pickup, Track, Amphib, Sub, Hover, Clear, Look};

class CheatCodes : public ktest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    CheatSetVehicleOps(&kRecorded);
    g_calls.clear();
  }
  void TearDown() override {
    CheatSetVehicleOps(nullptr);
    VehicleSetPlayer(nullptr);
    vehicle_.reset();
    AppTest::TearDown();
  }
  // The settings, the catalogue and the command map of a started application.
  void Settings() {
    CQKorvelApp& app = NewApp();
    ASSERT_EQ(Init(app), 101);
  }
  // A player vehicle in the mode given, alive or dead.
  CVehicle& Player(int32 mode, int32 driveState) {
    vehicle_ = std::make_unique<CVehicle>();
    modal_.modeId = mode;
    vehicle_->AddMode()->modal = &modal_;
    CVehicleState& s = *vehicle_->state;
    s.index = 1;
    s.driveState = driveState;
    s.weaponState = 1;
    s.burning = 1;
    s.submerged = s.overWater = s.inLava = s.overLava = 1;
    VehicleSetPlayer(vehicle_.get());
    return *vehicle_;
  }
  std::unique_ptr<CVehicle> vehicle_;
  CVehicleModalData modal_{};
};

TEST_F(CheatCodes, TheFirstCodeInTheTextActs) {
  Settings();
  CVehicle& v = Player(VMODE_TRACK, DRIVE_DEAD);
  struct Row {
    const char* text;
    std::vector<std::string> calls;
    int32 result;
  } rows[] = {
      {"", {}, 0},
      {"nothing here", {}, 0},
      {"give me ARSENAL please", {"pickup 901"}, 1},
      {"phoenix arsenal", {"pickup 901"}, 1},  // 4096 is tested first: no revival
      {"bottomless", {"pickup 903"}, 1},
  };
  for (const Row& r : rows) {
    g_calls.clear();
    EXPECT_EQ(ApplyCheatCode(r.text), r.result) << r.text;
    EXPECT_EQ(g_calls, r.calls) << r.text;
  }
  EXPECT_EQ(v.state->driveState, DRIVE_DEAD);
  EXPECT_EQ(v.state->weaponState, 1u);
  // The canisters the code gave last only until a new game.
  EXPECT_EQ(v.state->canisters, CHEAT_UNLIMITED_CANISTERS);
  ResetCanisterCheat();
  EXPECT_EQ(v.state->canisters, 0);
  v.state->canisters = 3;
  ResetCanisterCheat();
  EXPECT_EQ(v.state->canisters, 3);
  // Without a player vehicle no code acts.
  VehicleSetPlayer(nullptr);
  g_calls.clear();
  EXPECT_EQ(ApplyCheatCode("arsenal"), 0);
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(CheatCodes, BothKeyCodesGiveTheirCommandsTheHandler) {
  Settings();
  Player(VMODE_TRACK, DRIVE_PLAYER);
  CQCommandMap* map = qInCmdMapGetCurrent();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->handlers[31], nullptr);  // no handler until a code gives one
  EXPECT_EQ(map->handlers[36], nullptr);
  EXPECT_EQ(ApplyCheatCode("wiretap+skywatch"), 0);
  EXPECT_EQ(map->handlers[31], &OnPlayerCommand);
  EXPECT_EQ(map->handlers[36], &OnPlayerCommand);
  const int32 shown = PlayerDebugReadoutShown();
  OnPlayerCommand(36);
  EXPECT_EQ(PlayerDebugReadoutShown(), shown != 0 ? 0 : 1);
  EXPECT_TRUE(g_calls.empty());
}

// The revival: a fire put out and the weapon brought back always; a dead vehicle alive again,
// through track mode into the mode it died in.
TEST_F(CheatCodes, TheRevivalComesBackThroughTrackModeIntoTheModeOfTheDeath) {
  Settings();
  struct Row {
    const char* name;
    int32 mode, driveState;
    std::vector<std::string> calls;
  } rows[] = {
      {"alive", VMODE_SUB, DRIVE_PLAYER, {"pickup 902"}},
      {"sub", VMODE_SUB, DRIVE_DEAD, {"look", "clear", "track 1", "amphib 0 1", "sub 0", "pickup 902"}},
      {"hover", VMODE_HOVER, DRIVE_DEAD, {"look", "clear", "track 1", "hover 0", "pickup 902"}},
      {"amphibious", VMODE_AMPHIB, DRIVE_DEAD, {"look", "clear", "track 1", "amphib 0 0", "pickup 902"}},
      {"track", VMODE_TRACK, DRIVE_DEAD, {"look", "clear", "track 1", "pickup 902"}},
  };
  for (const Row& r : rows) {
    CVehicle& v = Player(r.mode, r.driveState);
    g_calls.clear();
    EXPECT_EQ(ApplyCheatCode("PHOENIX"), 1) << r.name;
    EXPECT_EQ(g_calls, r.calls) << r.name;
    const CVehicleState& s = *v.state;
    EXPECT_EQ(s.burning, 0) << r.name;
    EXPECT_EQ(s.weaponState, 16u) << r.name;
    EXPECT_EQ(s.driveState, DRIVE_PLAYER) << r.name;
    const int32 wet = r.driveState == DRIVE_DEAD ? 0 : 1;  // a living vehicle keeps its surroundings
    EXPECT_EQ(s.submerged + s.overWater + s.inLava + s.overLava, 4 * wet) << r.name;
  }
}

TEST_F(CheatCodes, ThePanelOverPlayAppliesWhatWasTypedWhenItCloses) {
  CQKorvelApp& app = Playing();
  std::string top, focusedText;
  int32 dialogLoaded = -1;
  events_->Do([&] {
    Player(VMODE_TRACK, DRIVE_PLAYER);
    CfgSetNetwork(0);
    OnPlayerCommand(35);  // Ctrl-X
  });
  Passes(1, 10, [&] {
    top = Top();
    CGuiEditField* field = CGuiEditField::Focused();
    ASSERT_NE(field, nullptr);
    for (char c : std::string("my arsenal")) field->OnChar(c);
    focusedText = field->GetText();
    dialogLoaded = qSndFind("click") != nullptr ? 1 : 0;
    field->OnChar('\r');  // Enter closes the panel
  });
  std::vector<std::string> calls;
  Until("play", [&] { calls = g_calls; });
  RunLoop(app);
  EXPECT_EQ(top, "cheatcode");
  EXPECT_EQ(focusedText, "my arsenal");
  EXPECT_EQ(dialogLoaded, 1);
  EXPECT_EQ(calls, std::vector<std::string>{"pickup 901"});
}

}  // namespace
