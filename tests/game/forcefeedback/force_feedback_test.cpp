// Force feedback on the recording joystick of the scripted input devices, through the real
// input module and the real settings: the set as made, the gains and directions of every force,
// the continuous forces' sends, a second mission's set and the Joystick setting.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/KorvelApp.h"
#include "game/force_feedback.h"
#include "game/vehicle.h"
#include "platform/input/script.h"
#include "tests/game/settings/settings_fixture.h"

namespace {

// What the log says of one effect: its last gain and direction, and how often it was sent
// parameters, started and stopped.
struct Seen {
  int32 gain = -1, direction = -1;
  int32 sends = 0, starts = 0, stops = 0;
  bool released = false;
};

ForceFeedbackPlayer g_player;
int32 Probe(ForceFeedbackPlayer* out) {
  *out = g_player;
  return 1;
}

class ForceFeedback : public ktest::SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    ASSERT_TRUE(Start("{ }"));
    g_player = ForceFeedbackPlayer{{0.0f, 0.0f, -1.0f}, 0.0f, 1.0f, 0.0f, 0.02f};
    ForceFeedbackSetPlayerProbe(Probe);
  }
  void TearDown() override {
    ForceFeedbackShutdown();
    ForceFeedbackSetPlayerProbe(nullptr);
    qInShutdown();
    SettingsTest::TearDown();
  }
  // The input module over a joystick with (or without) force feedback, the setting on.
  void Devices(bool forceFeedback = true) {
    script.AttachJoystick(plat::InputScript::Joystick{.forceFeedback = forceFeedback});
    ASSERT_EQ(qInInit(nullptr, nullptr), 0);
    CfgSetJoystick(1);
  }
  // The log read by effect number (1 the first effect made).
  std::map<int32, Seen> Log(size_t from = 0) const {
    std::map<int32, Seen> seen;
    const std::vector<std::string>& log = script.effectLog();
    for (size_t i = from; i < log.size(); ++i) {
      char op[16] = "";
      int32 id = 0, a = 0, b = 0;
      if (std::sscanf(log[i].c_str(), "create %d dur=%*s gain=%d dir=%d", &id, &a, &b) == 3) {
        seen[id].gain = a;
        seen[id].direction = b;
      } else if (std::sscanf(log[i].c_str(), "%15s %d %d", op, &id, &a) >= 2) {
        Seen& s = seen[id];
        const std::string o = op;
        if (o == "gain") s.gain = a, ++s.sends;
        if (o == "dir") s.direction = a;
        if (o == "start") ++s.starts;
        if (o == "stop") ++s.stops;
        if (o == "release") s.released = true;
      }
    }
    return seen;
  }

  plat::InputScript script;
};

TEST_F(ForceFeedback, TheSetAsMade) {
  Devices();
  EXPECT_EQ(IsForceFeedbackOn(), 1);
  CQForceFeedback* set = ForceFeedbackCreateSet();
  ASSERT_EQ(ForceFeedbackEffects(), set);
  for (int32 i = 0; i < CQForceFeedback::EFFECTS; ++i) EXPECT_NE(set->Effect(i), nullptr) << i;
  const std::vector<std::string> expected = {
      "create 1 dur=100000 gain=2500 dir=0 mag=10000", "create 2 dur=100000 gain=5000 dir=0 mag=10000",
      "create 3 dur=100000 gain=5000 dir=0 mag=10000", "create 4 dur=100000 gain=5000 dir=0 mag=10000",
      "create 5 dur=inf gain=0 dir=27000 mag=10000",   "create 6 dur=inf gain=0 dir=18000 mag=10000",
      "start 5 x1",                                    "start 6 x1",
  };
  EXPECT_EQ(script.effectLog(), expected);
}

// Joystick off: the set is made all the same, its continuous forces run at gain 0, and the
// question every caller asks first answers 0.
TEST_F(ForceFeedback, WithTheSettingOffTheSetIsMadeButNothingIsOn) {
  Devices();
  CfgSetJoystick(0);
  EXPECT_EQ(IsForceFeedbackOn(), 0);
  ASSERT_NE(ForceFeedbackCreateSet(), nullptr);
  std::map<int32, Seen> seen = Log();
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_EQ(seen[5].gain, 0);
  EXPECT_EQ(seen[5].starts, 1);
  EXPECT_EQ(seen[6].gain, 0);
  EXPECT_EQ(seen[6].starts, 1);
  for (int32 brief = 1; brief <= 4; ++brief) EXPECT_EQ(seen[brief].starts, 0);
}

// A joystick without force feedback: the set holds no effects and every force does nothing.
TEST_F(ForceFeedback, WithoutForceFeedbackEveryForceDoesNothing) {
  Devices(false);
  EXPECT_EQ(IsForceFeedbackOn(), 0);
  CQForceFeedback* set = ForceFeedbackCreateSet();
  for (int32 i = 0; i < CQForceFeedback::EFFECTS; ++i) EXPECT_EQ(set->Effect(i), nullptr);
  set->PlayJolt();
  set->PlayFireKick(1.0f);
  set->PlayCollision(Vec3{1, 0, 0}, 1.0f);
  set->PlayHit(Vec3{1, 0, 0}, 1.0f);
  set->UpdateDriveForces();
  set->StopAll();
  EXPECT_TRUE(script.effectLog().empty());
}

struct ForceCase {
  const char* what;
  std::function<void(CQForceFeedback*)> play;
  int32 effect;  // 1 the jolt ... 6 the pitch force
  int32 gain, direction;
};

void Player(Vec3 cam, float yawRate, float maxTurnRate) {
  g_player.camDirection = cam;
  g_player.yawRate = yawRate;
  g_player.maxTurnRate = maxTurnRate;
}

TEST_F(ForceFeedback, GainsAndDirections) {
  const Vec3 back{0, 0, -1};
  auto drive = [](Vec3 cam, float yawRate, float maxTurnRate) {
    return [=](CQForceFeedback* f) {
      Player(cam, yawRate, maxTurnRate);
      f->UpdateDriveForces();
    };
  };
  auto collide = [](Vec3 cam, Vec3 d, float s) {
    return [=](CQForceFeedback* f) {
      Player(cam, 0, 1);
      f->PlayCollision(d, s);
    };
  };
  auto hit = [](Vec3 cam, Vec3 d, float s) {
    return [=](CQForceFeedback* f) {
      Player(cam, 0, 1);
      f->PlayHit(d, s);
    };
  };
  const std::vector<ForceCase> cases = {
      {"a fire kick of 0 plays at the least", [](CQForceFeedback* f) { f->PlayFireKick(0.0f); }, 2, 2500, 0},
      {"a fire kick of 3 at the most", [](CQForceFeedback* f) { f->PlayFireKick(3.0f); }, 2, 10000, 0},
      {"a collision along the camera's direction", collide(back, back, 0.5f), 3, 5000, 18000},
      {"a hit along the same vector comes from the other side", hit(back, back, 0.5f), 4, 5000, 0},
      {"a collision's least strength", collide(back, back, 0.0f), 3, 2000, 18000},
      {"a hit's least strength", hit(back, back, 0.1f), 4, 2500, 0},
      {"a wall on the left (its normal points right)", collide(back, Vec3{1, 0, 0}, 1.0f), 3, 10000, 27000},
      // The angle is -89.9 degrees after the fold: whole degrees, within 0..35999.
      {"a collision whose angle folds below 0", collide(Vec3{1, 0, 0}, Vec3{-0.001f, 0, 1}, 1.0f), 3, 10000, 27100},
      {"no turn", drive(back, 0.0f, 2.0f), 5, 0, 27000},
      {"a turn to the left", drive(back, -1.0f, 2.0f), 5, 5000, 9000},
      {"a turn faster than the type's rate", drive(back, 5.0f, 2.0f), 5, 7500, 27000},
      {"a type that cannot turn", drive(back, 1.0f, 0.0f), 5, 0, 27000},
      {"a type with a negative rate", drive(back, 1.0f, -1.0f), 5, 0, 27000},
  };
  Devices();
  int32 made = 0;  // effects made by the sets before this case's
  for (const ForceCase& c : cases) {
    ForceFeedbackCreateSet();
    c.play(ForceFeedbackEffects());
    std::map<int32, Seen> seen = Log();
    EXPECT_EQ(seen[made + c.effect].gain, c.gain) << c.what;
    EXPECT_EQ(seen[made + c.effect].direction, c.direction) << c.what;
    made += CQForceFeedback::EFFECTS;
  }
}

// The pitch force pushes back while the nose rises faster than its smoothed value follows, and
// forward while it falls; at most 75 %.
TEST_F(ForceFeedback, ThePitchForce) {
  Devices();
  CQForceFeedback* set = ForceFeedbackCreateSet();
  g_player.pitch = 0.05f;
  set->UpdateDriveForces();
  Seen s = Log()[6];
  EXPECT_EQ(s.direction, 18000);
  EXPECT_GT(s.gain, 0);
  EXPECT_LT(s.gain, 7500);
  g_player.pitch = -1.0f;
  set->UpdateDriveForces();
  s = Log()[6];
  EXPECT_EQ(s.direction, 0);
  EXPECT_EQ(s.gain, 7500);
  // Level again: the smoothed pitch catches up and the force fades.
  g_player.pitch = 0.0f;
  for (int i = 0; i < 2000; ++i) set->UpdateDriveForces();
  EXPECT_EQ(Log()[6].gain, 0);
}

TEST_F(ForceFeedback, DirectionsLieInTheCircle) {
  Devices();
  CQForceFeedback* set = ForceFeedbackCreateSet();
  for (int32 c = 0; c < 24; ++c) {
    for (int32 d = 0; d < 24; ++d) {
      const float ca = 0.2618f * static_cast<float>(c), da = 0.2618f * static_cast<float>(d) + 0.01f;
      Player(Vec3{std::sin(ca), 0, std::cos(ca)}, 0, 1);
      set->PlayCollision(Vec3{std::sin(da), 0, std::cos(da)}, 1.0f);
      set->PlayHit(Vec3{std::sin(da), 0, std::cos(da)}, 1.0f);
    }
  }
  int32 directions = 0;
  for (const std::string& line : script.effectLog()) {
    int32 id = 0, direction = -1;
    if (std::sscanf(line.c_str(), "dir %d %d", &id, &direction) != 2) continue;
    ++directions;
    EXPECT_GE(direction, 0) << line;
    EXPECT_LT(direction, 36000) << line;
  }
  EXPECT_EQ(directions, 2 * 24 * 24);
  // A vector of no length or of NaN gives a direction all the same.
  Player(Vec3{0, 0, 0}, 0, 1);
  set->PlayCollision(Vec3{NAN, 0, 0}, NAN);
  EXPECT_EQ(Log()[3].gain, 2000);
  EXPECT_GE(Log()[3].direction, 0);
}

// A continuous force is sent only when its gain or direction changed; after a stop the next
// update sends and starts it again.
TEST_F(ForceFeedback, UnchangedUpdatesAreNotSent) {
  Devices();
  CQForceFeedback* set = ForceFeedbackCreateSet();
  Player(Vec3{0, 0, -1}, 1.0f, 2.0f);
  set->UpdateDriveForces();
  set->UpdateDriveForces();
  set->UpdateDriveForces();
  EXPECT_EQ(Log()[5].sends, 1);
  EXPECT_EQ(Log()[5].starts, 2);  // at creation and with the first send
  EXPECT_EQ(Log()[6].sends, 0);   // level: as made
  ForceFeedbackStopAll();
  for (int32 id = 1; id <= 6; ++id) EXPECT_EQ(Log()[id].stops, 1) << id;
  set->UpdateDriveForces();
  EXPECT_EQ(Log()[5].sends, 2);
  EXPECT_EQ(Log()[5].starts, 3);
  EXPECT_EQ(Log()[6].starts, 2);
  Player(Vec3{0, 0, -1}, 1.5f, 2.0f);
  set->UpdateDriveForces();
  EXPECT_EQ(Log()[5].sends, 3);
  EXPECT_EQ(Log()[5].gain, 7500);
}

// The next mission's set takes the place of the last one, which stops and lets its effects go:
// its infinite forces would push on for good.
TEST_F(ForceFeedback, ASecondMissionReleasesTheFirstSet) {
  Devices();
  ForceFeedbackCreateSet();
  Player(Vec3{0, 0, -1}, 1.0f, 2.0f);
  ForceFeedbackEffects()->UpdateDriveForces();
  const size_t first = script.effectLog().size();
  CQForceFeedback* second = ForceFeedbackCreateSet();
  EXPECT_EQ(ForceFeedbackEffects(), second);
  std::map<int32, Seen> seen = Log(first);
  for (int32 id = 1; id <= 6; ++id) {
    EXPECT_EQ(seen[id].stops, 1) << id;
    EXPECT_TRUE(seen[id].released) << id;
  }
  for (int32 id = 7; id <= 12; ++id) EXPECT_FALSE(seen[id].released) << id;
  EXPECT_EQ(script.effectLog()[first + 12], "create 7 dur=100000 gain=2500 dir=0 mag=10000");
  ForceFeedbackShutdown();
  EXPECT_EQ(ForceFeedbackEffects(), nullptr);
  EXPECT_TRUE(Log()[12].released);
}

// A menu over play and the loss of the window's activation stop every force; the next update
// of play sends the continuous ones again.
TEST_F(ForceFeedback, PlayPausedOrInactiveStopsTheForces) {
  Devices();
  CQForceFeedback* set = ForceFeedbackCreateSet();
  CQPlayState play;
  play.Pause(0);
  play.Activate(0);
  for (int32 id = 1; id <= 6; ++id) EXPECT_EQ(Log()[id].stops, 2) << id;
  set->UpdateDriveForces();
  EXPECT_EQ(Log()[5].starts, 2);
  EXPECT_EQ(Log()[6].starts, 2);
}

// The brief forces restart at each play; a jolt keeps its gain.
TEST_F(ForceFeedback, BriefForcesStopAndStartAgain) {
  Devices();
  CQForceFeedback* set = ForceFeedbackCreateSet();
  const size_t made = script.effectLog().size();
  set->PlayJolt();
  set->PlayJolt();
  set->PlayFireKick(0.5f);
  const std::vector<std::string> tail(script.effectLog().begin() + static_cast<std::ptrdiff_t>(made),
                                      script.effectLog().end());
  const std::vector<std::string> expected = {"stop 1", "start 1 x1", "stop 1", "start 1 x1",
                                             "stop 2", "gain 2 5000", "start 2 x1"};
  EXPECT_EQ(tail, expected);
}

// The forces follow the player's vehicle record: its camera direction, turn rate and the
// type's limit.
TEST_F(ForceFeedback, TheForcesReadThePlayersVehicle) {
  Devices();
  ForceFeedbackSetPlayerProbe(nullptr);
  CVehicle player;
  ASSERT_NE(player.state, nullptr);
  player.state->camDirection = Vec3{0, 0, -1};
  player.state->yawRate = -1.0f;
  player.state->maxTurnRate = 4.0f;
  VehicleSetPlayer(&player);
  CQForceFeedback* set = ForceFeedbackCreateSet();
  set->PlayCollision(Vec3{0, 0, -1}, 0.5f);
  set->UpdateDriveForces();
  VehicleSetPlayer(nullptr);
  EXPECT_EQ(Log()[3].direction, 18000);
  EXPECT_EQ(Log()[5].direction, 9000);
  EXPECT_EQ(Log()[5].gain, 2500);
}

// Without a player vehicle the directional and drive forces have nothing to follow.
TEST_F(ForceFeedback, WithoutAPlayerOnlyTheJoltAndKickPlay) {
  Devices();
  ForceFeedbackSetPlayerProbe(nullptr);
  CQForceFeedback* set = ForceFeedbackCreateSet();
  const size_t made = script.effectLog().size();
  set->PlayCollision(Vec3{1, 0, 0}, 1.0f);
  set->PlayHit(Vec3{1, 0, 0}, 1.0f);
  set->UpdateDriveForces();
  EXPECT_EQ(script.effectLog().size(), made);
  set->PlayJolt();
  EXPECT_EQ(script.effectLog().size(), made + 2);
}

}  // namespace
