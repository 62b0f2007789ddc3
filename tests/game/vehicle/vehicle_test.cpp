// The vehicle records and registry, the lock-on target list, the sound channels and the engine
// sound on the recording sound double.
#include <gtest/gtest.h>

#include "game/game_math.h"
#include "qUtil/qutil.h"
#include "tests/game/vehicle/vehicle_fixture.h"
#include "tests/support/frame_clock.h"

namespace vehtest {
namespace {

// Builds vehicles directly or through the fixture, drives one behaviour at a time, and checks
// either the fields it leaves or the calls the sound double recorded in g_sound. That list keeps
// growing, so a test clears it after set-up to count only what the next call does. The engine
// sound tests share one vehicle whose first UpdateEngineSound(1) just starts the voices, so levels
// are read from the second call on.
TEST_F(VehicleTest, IndexesStartAtZeroAgainAfterTheVehiclesAreFreed) {
  for (int round = 0; round < 2; ++round) {
    auto* stealth = new CVehicle();
    auto* player = new CVehicle();
    VehicleListAppend(stealth);
    VehicleListAppend(player);
    EXPECT_EQ(VehicleTakeIndex(stealth), 0);
    EXPECT_EQ(VehicleTakeIndex(player), 1);
    EXPECT_EQ(VehiclePlayer(), player) << "index 1 is the player's";
    EXPECT_EQ(VehicleListHead(), stealth);
    EXPECT_EQ(stealth->next, player);
    EXPECT_EQ(VehicleListCount(), 2);
    // The index counter has to go back along with the list: if it ran on, the second round would
    // give stealth 2 instead of 0.
    VehicleFreeAll();
    EXPECT_EQ(VehicleListHead(), nullptr);
    EXPECT_EQ(VehiclePlayer(), nullptr);
  }
}

TEST_F(VehicleTest, AFreshVehicleIsAllZeroAndInactiveUntilStarted) {
  CVehicle v;
  ASSERT_NE(v.state, nullptr);
  const auto* bytes = reinterpret_cast<const unsigned char*>(v.state);
  size_t nonZero = 0;
  for (size_t i = 0; i < sizeof(CVehicleState); ++i) nonZero += bytes[i] != 0;
  EXPECT_EQ(nonZero, 0u);
  EXPECT_EQ(v.currentMode, nullptr);
  EXPECT_EQ(v.modes.count, 0);
  EXPECT_EQ(v.engineLevel, 0.0f);
}

TEST_F(VehicleTest, ModesAppendTheFirstIsCurrentAndSelectingStopsTheEngineSounds) {
  CVehicleModalData track = BoxModal(VMODE_TRACK), hover = BoxModal(VMODE_HOVER);
  CVehicle v;
  v.state->common = &common_;
  CVehicleMode* first = v.AddMode();
  CVehicleMode* second = v.AddMode();
  first->modal = &track;
  second->modal = &hover;
  EXPECT_EQ(v.currentMode, first);
  EXPECT_EQ(v.modes.head, first);
  EXPECT_EQ(v.modes.tail, second);
  EXPECT_EQ(v.modes.count, 2);
  // Channels start in ascending order, so handles 1, 2 and 3 are engine, external and idle. The
  // stop order expected below, 3 then 1 then 2, is not the start order.
  for (int32 c = 0; c < MODE_SND_COUNT; ++c) v.PlayModeSound(c, 0.5f);
  g_sound.clear();

  EXPECT_EQ(v.SelectMode(VMODE_SUB), 0);
  EXPECT_EQ(v.currentMode, first);
  EXPECT_TRUE(g_sound.empty()) << "a missing mode leaves the sounds alone";

  EXPECT_EQ(v.SelectMode(VMODE_HOVER), 1);
  EXPECT_EQ(v.currentMode, second);
  ASSERT_EQ(g_sound.size(), 3u);
  const qSndVoice* stopped[3] = {g_sound[0].voice, g_sound[1].voice, g_sound[2].voice};
  EXPECT_EQ(stopped[0], VoiceHandle(3)) << "idle first";
  EXPECT_EQ(stopped[1], VoiceHandle(1)) << "then engine";
  EXPECT_EQ(stopped[2], VoiceHandle(2)) << "then external";
  EXPECT_NE(first->modeVoices[MODE_SND_SKID], nullptr) << "the other channels play on";
}

TEST_F(VehicleTest, VehicleSoundsPlayOncePerChannelAndPingingHasNoPosition) {
  CVehicle* v = Vehicle({10, 0, -10});
  common_.sounds[VEHICLE_SND_WEAPON_UP] = FakeSound(10);
  common_.sounds[VEHICLE_SND_PINGING] = FakeSound(13);
  EXPECT_EQ(v->PlayVehicleSound(VEHICLE_SND_WEAPON_SELECT, 1.0f), nullptr) << "undefined";
  EXPECT_EQ(v->PlayVehicleSound(7, 1.0f), nullptr);
  // The voice is kept in the vehicle's slot for that sound. While the slot is filled, a second
  // start returns null and plays nothing, so only two calls are on record below.
  qSndVoice* up = v->StartVehicleSound(VEHICLE_SND_WEAPON_UP, 0.4f);
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(v->StartVehicleSound(VEHICLE_SND_WEAPON_UP, 0.4f), nullptr) << "already held";
  EXPECT_NE(v->StartVehicleSound(VEHICLE_SND_PINGING, 1.0f), nullptr);
  ASSERT_EQ(g_sound.size(), 2u);
  EXPECT_EQ(g_sound[0].op, "play3D");
  EXPECT_EQ(g_sound[0].value, 0.4f);
  EXPECT_EQ(g_sound[1].op, "play");
  v->StopVehicleSound(VEHICLE_SND_WEAPON_UP);
  v->StopVehicleSound(VEHICLE_SND_WEAPON_UP);
  EXPECT_EQ(CountOf("stop"), 1);
  EXPECT_EQ(v->state->vehicleVoices[VEHICLE_SND_WEAPON_UP], nullptr);
}

// ---- Engine sound ----

class EngineSound : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    v_ = Vehicle({10, 0, -10});
    qFrameClock = qUtlFrameClock{};
  }
  // Reads the slot at the time of the call. Switching the engine off empties it, so a test that
  // needs the handle afterwards must take it first.
  qSndVoice* Voice(int32 channel) { return v_->currentMode->modeVoices[channel]; }
  CVehicle* v_ = nullptr;
};

TEST_F(EngineSound, StartsOnASilentFrameAndSetsLevelsFromTheNext) {
  v_->UpdateEngineSound(1);
  ASSERT_EQ(CountOf("play3D"), 3);
  EXPECT_EQ(g_sound[0].sound, FakeSound(MODE_SND_ENGINE));
  EXPECT_EQ(g_sound[1].sound, FakeSound(MODE_SND_EXTERNAL));
  EXPECT_EQ(g_sound[2].sound, FakeSound(MODE_SND_IDLE));
  for (const SoundCall& c : g_sound) EXPECT_EQ(c.value, 0.0f);
  EXPECT_EQ(CountOf("pitch") + CountOf("volume"), 0) << "no level yet";

  // At rest on the ground: level 0.
  v_->UpdateEngineSound(1);
  // At level 0 the volume is 0.3 x 0 + 0.7 = 0.7, the pitch 0.8 x 0 = 0, idle 1 - 0 = 1 and
  // external 0.
  EXPECT_EQ(LastValue("volume", Voice(MODE_SND_ENGINE)), 0.7f);
  EXPECT_EQ(LastValue("pitch", Voice(MODE_SND_ENGINE)), 0.0f);
  EXPECT_EQ(LastValue("volume", Voice(MODE_SND_IDLE)), 1.0f);
  EXPECT_EQ(LastValue("volume", Voice(MODE_SND_EXTERNAL)), 0.0f);
  EXPECT_EQ(CountOf("update3D"), 3);
}

TEST_F(EngineSound, LevelIsTheSpeedRatioHeldToOne) {
  v_->UpdateEngineSound(1);
  struct Row {
    float bodyZ, level;
  };
  // The level is the z speed without its sign over the mode's top speed of 30: 15 / 30 = 0.5, 6 /
  // 30 = 0.2, and 90 / 30 = 3 is held to 1. On the ground nothing carries over from the row
  // before.
  for (const Row& r : {Row{-15.0f, 0.5f}, Row{6.0f, 0.2f}, Row{-90.0f, 1.0f}}) {
    v_->state->localVelocity.z = r.bodyZ;
    v_->UpdateEngineSound(1);
    EXPECT_FLOAT_EQ(v_->engineLevel, r.level);
    EXPECT_FLOAT_EQ(LastValue("pitch", Voice(MODE_SND_ENGINE)), 0.8f * r.level);
    EXPECT_FLOAT_EQ(LastValue("volume", Voice(MODE_SND_ENGINE)), std::min(0.3f * r.level + 0.7f, 1.0f));
    EXPECT_FLOAT_EQ(LastValue("volume", Voice(MODE_SND_IDLE)), 1.0f - r.level);
    EXPECT_FLOAT_EQ(LastValue("volume", Voice(MODE_SND_EXTERNAL)), r.level);
  }
}

TEST_F(EngineSound, InTheAirTheLevelRelaxesTowardTheThrottle) {
  v_->UpdateEngineSound(1);
  v_->state->airborne = 1;
  // Full throttle of -1 pulls the level toward 1. On the ground the speed of -30 would give 1 at
  // once, so the gradual rise below shows that speed does not count in the air.
  v_->state->throttleApplied = -1.0f;
  v_->state->localVelocity.z = -30.0f;
  ktest::FrameClockDriver clock;
  clock.Step(0.1f);
  float expected = 0.0f;
  for (int i = 0; i < 4; ++i) {
    v_->UpdateEngineSound(1);
    // A 0.1 s step at a rate of 2.5 a second gives k = exp(-0.25), about 0.78, so the level climbs
    // through roughly 0.22, 0.39, 0.53 and 0.63.
    const float k = FastExp(-0.25f);
    expected = k * expected + (1.0f - k);
    EXPECT_FLOAT_EQ(v_->engineLevel, expected) << i;
  }
  EXPECT_GT(v_->engineLevel, 0.5f);
  v_->state->airborne = 0;
  v_->state->localVelocity.z = -3.0f;
  v_->UpdateEngineSound(1);
  EXPECT_FLOAT_EQ(v_->engineLevel, 0.1f) << "landing takes the speed ratio at once";
}

TEST_F(EngineSound, OffStopsIdleEngineExternalThenPinging) {
  v_->UpdateEngineSound(1);
  common_.sounds[VEHICLE_SND_PINGING] = FakeSound(13);
  v_->PlayVehicleSound(VEHICLE_SND_PINGING, 1.0f);
  const qSndVoice* expected[4] = {Voice(MODE_SND_IDLE), Voice(MODE_SND_ENGINE), Voice(MODE_SND_EXTERNAL),
                                  v_->state->vehicleVoices[VEHICLE_SND_PINGING]};
  g_sound.clear();
  v_->UpdateEngineSound(0);
  ASSERT_EQ(g_sound.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(g_sound[i].op, "stop");
    EXPECT_EQ(g_sound[i].voice, expected[i]) << i;
  }
}

TEST_F(EngineSound, ARestartAfterTheEngineEndedStopsTheVoicesStillHeld) {
  v_->UpdateEngineSound(1);
  // The double now reports voices as ended while the mode still holds their handles. The update
  // starts all three again, and without the stops the old handles would be overwritten and lost.
  g_voicesPlay = false;
  g_sound.clear();
  v_->UpdateEngineSound(1);
  EXPECT_EQ(CountOf("stop"), 3);
  EXPECT_EQ(CountOf("play3D"), 3);
}

TEST_F(EngineSound, AModeWithoutSpeedOrSoundsStaysQuiet) {
  CVehicleModalData still = BoxModal();
  // The top speed divides the speed ratio, so with 0 here the level must stay 0 at speed 5 instead
  // of becoming 5 / 0. The missing external sound leaves two voices to start.
  still.rates[1] = 0.0f;
  still.sounds[MODE_SND_EXTERNAL] = nullptr;
  v_->currentMode->modal = &still;
  v_->UpdateEngineSound(1);
  EXPECT_EQ(CountOf("play3D"), 2);
  v_->state->localVelocity.z = -5.0f;
  v_->UpdateEngineSound(1);
  EXPECT_EQ(v_->engineLevel, 0.0f);
}

// ---- Lock-on target list and the simulation step ----

TEST_F(VehicleTest, TargetEntriesNameTheirVehicleThroughItsModel) {
  CVehicle* v = Vehicle({10, 0, -10});
  EXPECT_EQ(VehicleOfNode(v->state->modelNode), v);
  vwNode* plain = Box("plain", {0, 0, 0}, {1, 1, 1});
  EXPECT_EQ(VehicleOfNode(plain), nullptr);
  int turret = 0;
  TargetEntry* t = TargetListAdd(TARGET_TURRET, &turret);
  EXPECT_EQ(TargetListCount(), 2);
  // Gives the plain node the flag and an entry, as a vehicle's model has. Only the entry's kind
  // tells them apart, so a lookup that skipped it would return the int as a CVehicle.
  plain->flags |= NODE_FLAG_VEHICLE;
  plain->environmentData = t;
  EXPECT_EQ(VehicleOfNode(plain), nullptr) << "another kind";
  EXPECT_EQ(TargetListRemove(t), 1);
  EXPECT_EQ(TargetListRemove(t), 0);
  EXPECT_EQ(TargetListHead()->object, v);
  plain->environmentData = nullptr;
}

TEST(VehicleSimStep, TheStepIsAtLeastFiveMilliseconds) {
  // The floor applies to the step alone: 0.001 becomes 0.005, with the inverse 1 / 0.005 = 200,
  // while the time is taken as given.
  VehicleSimSetStep(0.001f, 3.0f);
  EXPECT_EQ(simDt, 0.005f);
  EXPECT_EQ(simInvDt, 200.0f);
  EXPECT_EQ(simNow, 3.0f);
  VehicleSimSetStep(0.005f, 3.5f);
  EXPECT_EQ(simDt, 0.005f);
  VehicleSimSetStep(0.02f, 4.0f);
  EXPECT_EQ(simDt, 0.02f);
  EXPECT_FLOAT_EQ(simCreepSpeed, 0.0002f);
}

TEST(GameVersion, IsOnePointZero) { EXPECT_STREQ(GetGameVersion(), "1.0"); }

}  // namespace
}  // namespace vehtest
