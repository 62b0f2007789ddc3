// The animations' callback codes on mission 1, alone and in a network game; the score credit;
// the start animations and the weather files.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "game/mission.h"
#include "game/player_load.h"
#include "game/vehicle_events.h"
#include "gui/gui_weather.h"
#include "qEffect/qeffect.h"
#include "qVideo/qvideo.h"
#include "qWeapon/qweapon.h"
#include "tests/game/camera/player_fixture.h"
#include "tests/support/qbd_fixtures.h"

namespace {

// The tests fire animation callback codes, score credits, start animations and weather files at a
// loaded mission 1 and read the outcome back from the vehicle state, the camera, the score and the
// mission state. Most of that state is global, so a case sets what it depends on before it acts.
// The network setting decides whether some codes and the start lists act at all, which is why
// TearDown switches it off before the mission is unloaded, even after a failed assertion.
class Events : public ktest::PlayerOnMission1 {
 protected:
  void TearDown() override {
    CfgSetNetwork(0);
    PlayerOnMission1::TearDown();
  }
  // Moves only the scene node and leaves the vehicle state where it was, so codes 10 and 17 have a
  // differing pose to copy into the state. The height stays that of the tank.
  void MoveModel(float x, float z, float yaw) {
    vwObject3DSetTranslate(s_->modelNode, x, s_->position.y, z);
    vwObject3DSetRotate(s_->modelNode, 0.0f, yaw, 0.0f);
  }
};

struct EventCase {
  int32 code;
  std::function<void(const CVehicleState&, bool network)> expect;
};

TEST_F(Events, CodesActOnThePlayerAloneAndOnlyOnTheTurretsInANetworkGame) {
  qEffAnim* intro = qEffAnimFind("m1_intro");
  ASSERT_NE(intro, nullptr);
  // An expectation that ignores the flag holds in both passes. Codes 2, 14 and 15 branch on it:
  // alone the event acts, while in a network game the values set before the event must still
  // stand.
  const EventCase cases[] = {
      {1,
       [&](const CVehicleState& s, bool) {
         EXPECT_EQ(VehicleCamera(), player_);
         EXPECT_EQ(s.hasCamera, 1);
       }},
      {2,
       [&](const CVehicleState& s, bool network) {
         EXPECT_EQ(VehicleCamera() == nullptr, !network);
         EXPECT_EQ(s.hasCamera, network ? 1 : 0);
       }},
      {10,
       [&](const CVehicleState& s, bool) {
         EXPECT_EQ(s.driveState, DRIVE_PLAYER);
         EXPECT_FLOAT_EQ(s.position.x, 60.0f);
         EXPECT_FLOAT_EQ(s.angles[1], 0.5f);
         EXPECT_FLOAT_EQ(s.prevMatrix.m[9], 60.0f);
       }},
      {11, [&](const CVehicleState& s, bool network) { EXPECT_EQ(s.driveState, network ? DRIVE_DEAD : DRIVE_HELD); }},
      {14, [&](const CVehicleState&, bool network) { EXPECT_EQ(VehicleControlsEnabled(), network ? 1 : 0); }},
      {15, [&](const CVehicleState&, bool network) { EXPECT_EQ(VehicleControlsEnabled(), network ? 0 : 1); }},
      {16,
       [&](const CVehicleState& s, bool) {
         EXPECT_EQ(s.velocity.z, 0.0f);
         EXPECT_EQ(s.throttle, 0.0f);
         EXPECT_EQ(s.yawRate, 0.0f);
       }},
      {17,
       [&](const CVehicleState& s, bool) {
         EXPECT_FLOAT_EQ(s.position.z, -30.0f);
         EXPECT_EQ(s.driveState, DRIVE_DEAD);
       }},
      {20, [&](const CVehicleState&, bool) { EXPECT_EQ(ScriptedKeyWaitAnim(), intro); }},
      {99, [&](const CVehicleState&, bool) { EXPECT_EQ(CMission::State().carryRecord, 1); }},
      {12,
       [&](const CVehicleState& s, bool) {
         // Throttle 0.5 and the player's camera are what the loop set up, so this case shows that
         // code 12 leaves them alone.
         EXPECT_EQ(s.driveState, DRIVE_DEAD);
         EXPECT_EQ(s.throttle, 0.5f);
         EXPECT_EQ(VehicleCamera(), player_);
       }},
  };
  // Events write into *s_ in place, so each case starts again from this copy.
  const CVehicleState initial = *s_;
  for (const bool network : {false, true}) {
    for (const EventCase& c : cases) {
      SCOPED_TRACE(std::string(network ? "network, code " : "alone, code ") + std::to_string(c.code));
      *s_ = initial;
      // Throttle, velocity and yaw rate start away from zero, so the zeros expected after code 16
      // can only come from the event.
      s_->throttle = 0.5f;
      s_->velocity = Vec3{0.0f, 0.0f, -4.0f};
      s_->yawRate = 1.0f;
      MoveModel(60.0f, -30.0f, 0.5f);
      VehicleSetCamera(player_);
      // In the network pass the case before left the setting on; the setup runs with it off, and
      // it goes on just before the event.
      CfgSetNetwork(0);
      VehicleSetControlsEnabled(network ? 1 : 0);
      // The camera was just given to the player, so without this release code 1 would pass without
      // doing anything.
      if (c.code == 1) PlayerCamRelease();
      CMission::State().carryRecord = 0;
      ScriptedClearKeyWait();
      CfgSetNetwork(network ? 1 : 0);
      // Code 15 starts with the controls off in both passes: alone the 1 must come from the event,
      // and in a network game the 0 shows it was ignored.
      if (c.code == 15) VehicleSetControlsEnabled(0);
      VehicleScriptEvent(intro, nullptr, c.code);
      c.expect(*s_, network);
    }
  }
  CfgSetNetwork(0);
  *s_ = initial;
  VehicleSetCamera(player_);

  // The key wait ends when its own animation ends, not another.
  VehicleScriptEvent(intro, nullptr, 20);
  VehicleScriptEvent(qEffAnimFind("m1_resume"), nullptr, 0);
  EXPECT_EQ(ScriptedKeyWaitAnim(), intro);
  VehicleScriptEvent(intro, nullptr, 0);
  EXPECT_EQ(ScriptedKeyWaitAnim(), nullptr);
}

// A credit adds value x 1000 x hits / shots to the running score: 100 with 5 hits in 10 shots adds
// 50000, and 1 with 1 hit in 3 adds 333, giving 150333.
TEST_F(Events, CreditScalesByTheAccuracy) {
  PlayerSetScore(0);
  ScoreCredit(100.0f);  // no shot fired: full value
  EXPECT_EQ(PlayerScore(), 100000);
  CMission::State().stats[MISSION_STAT_SHOTS_FIRED] = 10;
  qWepSetHitCount(5);
  ScoreCredit(100.0f);
  EXPECT_EQ(PlayerScore(), 100000 + 50000);
  qWepSetHitCount(1);
  CMission::State().stats[MISSION_STAT_SHOTS_FIRED] = 3;
  ScoreCredit(1.0f);  // 333.33 cut toward zero
  EXPECT_EQ(PlayerScore(), 150333);
  qWepSetHitCount(0);
}

// The fly-in hands the tank over; the lists run only alone.
TEST_F(Events, StartAnimationsHandTheTankOverAndNoneRunInANetworkGame) {
  qEffAnim* intro = qEffAnimFind("m1_intro");
  qEffAnim* resume = qEffAnimFind("m1_resume");
  ASSERT_NE(intro, nullptr);
  ASSERT_NE(resume, nullptr);
  EXPECT_EQ(intro->callback, &VehicleScriptEvent);  // attached at the load
  CfgSetNetwork(1);
  // The network call has to come first: once the second call has started the intro, its state
  // could no longer show that this one did nothing.
  PlayStartAnims("StartAnims.qrd", "NEW_GAME_START");
  EXPECT_NE(intro->state, ANIM_STATE_RUNNING);
  CfgSetNetwork(0);
  PlayStartAnims("StartAnims.qrd", "NEW_GAME_START");
  EXPECT_EQ(intro->state, ANIM_STATE_RUNNING);
  EXPECT_EQ(VehicleCamera(), player_);
  // At most 240 frames, four seconds of game time, ending early at the hand-over. If that never
  // comes, the checks after the loop fail instead of the test hanging.
  for (int32 frame = 0; frame < 60 * 4 && s_->driveState != DRIVE_PLAYER; ++frame) {
    qFrameClock.frameTime = 1.0f / 60.0f;
    qFrameClock.gameTime += 1.0f / 60.0f;
    vwListProcessActions();
    if (frame == 30) {
      EXPECT_EQ(VehicleCamera(), nullptr);  // the fly-in has the camera
    }
  }
  // These three results are the ones codes 10, 15 and 1 give in the first test.
  EXPECT_EQ(s_->driveState, DRIVE_PLAYER);
  EXPECT_EQ(VehicleControlsEnabled(), 1);
  EXPECT_EQ(VehicleCamera(), player_);

  // After a load the resume list runs twice: at the last chunk and at the play state's start.
  int32 handOvers = 0;
  // A lambda without captures cannot reach the local count, but it can use a static pointer to it.
  static int32* counter = nullptr;
  counter = &handOvers;
  // This replaces the animation's callback, so the resume run only counts code 15 and no longer
  // acts on the tank.
  qEffAnimSetCallback(resume, [](qEffAnim*, void*, int32 code) { *counter += code == 15; }, nullptr);
  for (int32 round = 0; round < 2; ++round) {
    PlayStartAnims("StartAnims.qrd", "LOAD_GAME_START");
    for (int32 frame = 0; frame < 10; ++frame) {
      qFrameClock.gameTime += 1.0f / 60.0f;
      vwListProcessActions();
    }
  }
  // One code 15 per round: an animation that has already played must fire its codes again when
  // restarted.
  EXPECT_EQ(handOvers, 2);
}

class Weather : public ktest::PlayerOnMission1 {
 protected:
  // A weather file of the test's own, in an archive of its own.
  void Load(const std::string& text) {
    CMission::Reset();
    // Set after the reset and before the load, which picks the section by this number; with 1, a
    // file holding only MISSION2 builds nothing.
    CMission::State().missionNumber = 1;
    const std::string archive = (dir_.path() / "weather.qbd").string();
    // A failed ASSERT here leaves only Load, and the calling test goes on.
    ASSERT_TRUE(ktest::WriteArchive(archive, {{"wx_test.qrd", ktest::QrdFromText(text)}}));
    ASSERT_EQ(qRdrOpenArchive(archive.c_str(), 0), 1);
    CMission::LoadWeather("wx_test.qrd");
  }
  ktest::TempDir dir_;
};

TEST_F(Weather, TheSectionBuildsItsWidgetAndOnlyExactTypesBuildOne) {
  EXPECT_NE(CMission::State().weather, nullptr);  // mission 1's own snow
  Load("{ MISSION1 { TYPE SNOW PARTICLES 50 COLOR { 255 0 0 } WIND_DIR 0.5 WIND_VEL 2.0 GRAVITY 3.0 "
       "ALPHA_GRADIENT { 0.8 0.1 } } MISSION2 { TYPE RAIN } }");
  CGuiWeatherFX* w = CMission::State().weather;
  ASSERT_NE(dynamic_cast<CGuiSnowFX*>(w), nullptr);
  EXPECT_EQ(w->particleCount, 50);
  EXPECT_EQ(w->colour, qVidPackRGB(255, 0, 0));
  EXPECT_FLOAT_EQ(w->windDirection, 0.5f);
  EXPECT_FLOAT_EQ(w->windSpeed, 2.0f);
  EXPECT_FLOAT_EQ(w->gravity, 3.0f);
  EXPECT_FLOAT_EQ(w->alphaStart, 0.8f);
  EXPECT_FLOAT_EQ(w->alphaEnd, 0.1f);
  // In turn: the type in lower case, a section for another mission, and an unknown type.
  for (const char* text : {"{ MISSION1 { TYPE snow } }", "{ MISSION2 { TYPE SNOW } }", "{ MISSION1 { TYPE HAIL } }"}) {
    Load(text);
    EXPECT_EQ(CMission::State().weather, nullptr) << text;
  }
  Load("{ MISSION1 { TYPE RAIN } }");
  ASSERT_NE(dynamic_cast<CGuiRainFX*>(CMission::State().weather), nullptr);
  // The text gives no PARTICLES, so 100 is the count rain gets by default.
  EXPECT_EQ(CMission::State().weather->particleCount, 100);
}

}  // namespace
