// The vehicles of a mission as the build lays mission 1 out: the set-up (instances, the player,
// the placeholder, abilities, support and collide points), the player tuning, the tick's time
// step, both saved records, and the track dynamics driving the tank over the terrain (the ramp,
// a fall and its landing, quicksand, the lake).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "game/cfg.h"
#include "game/detail_rules.h"
#include "game/mission.h"
#include "game/node_marks.h"
#include "game/player_camera.h"
#include "game/player_load.h"
#include "game/vehicle.h"
#include "game/vehicle_collision.h"
#include "game/vehicle_sound.h"
#include "game/vehicle_types.h"
#include "game/vehicle_update.h"
#include "platform/bytes/bytes.h"
#include "platform/registry/registry.h"
#include "qClass/qclass.h"
#include "qMath/qmath.h"
#include "qModel/vmod_init.h"
#include "qReader/qreader.h"
#include "qSound/qsound.h"
#include "qUtil/qarchive.h"
#include "qUtil/qutil.h"
#include "save/qsave.h"
#include "settings/qcfg.h"
#include "tests/game/mission/mission_fixture.h"
#include "tests/support/support.h"
#include "tests/support/vehicle_scene.h"
#include "tools/qrdc/qrd_text.h"

namespace {

// The vehicles' 3D sounds as played: the sound and its level.
std::vector<std::pair<qSndSound*, float>>& Plays() {
  static std::vector<std::pair<qSndSound*, float>> plays;
  return plays;
}
const VehicleSoundOps* RecordingVehicleSounds() {
  static VehicleSoundOps ops = [] {
    VehicleSoundOps o = *ktest::SilentVehicleSounds();
    o.play3D = [](qSndSound* sound, const Vec3*, float level, const Vec3*) -> qSndVoice* {
      Plays().emplace_back(sound, level);
      return nullptr;
    };
    return o;
  }();
  return &ops;
}

class PlayerM1 : public ktest::MissionEnvironment {
 protected:
  void SetUp() override {
    Start(ktest::BuildDir() / "bin", ktest::BuildDir() / "data");
    ASSERT_EQ(qRdrOpenArchive("qbd\\qrdr.qbd", 1), 1);
    CMission::SetMission(1, 1);
    qRdrCloseArchives(0);
    SetMissionDataPaths(1);
    VehicleSetSoundOps(ktest::SilentVehicleSounds());
    ASSERT_EQ(CMission::LoadScene(), 1);
    ASSERT_EQ(CMission::LoadContents(), 1);
    ASSERT_EQ(CMission::State().hasPlayer, 1);
    player_ = VehiclePlayer();
    ASSERT_NE(player_, nullptr);
  }
  void TearDown() override {
    CMission::Unload();
    VehicleSetSoundOps(nullptr);
    MissionEnvironment::TearDown();
  }
  // The player drives: state 1, the throttle held, n ticks of 1/60 s.
  void Drive(float throttle, int32 n, float steer = 0.0f) {
    CVehicleState* s = player_->state;
    s->driveState = DRIVE_PLAYER;
    for (int32 i = 0; i < n; ++i) {
      s->throttle = s->throttleApplied = throttle;
      s->steer = s->steerApplied = steer;
      qFrameClock.frameTime = 1.0f / 60.0f;
      qFrameClock.gameTime += 1.0f / 60.0f;
      VehicleUpdateTick(nullptr);
    }
  }
  // n frames of the whole scene (the animations and the vehicle tick), the player driving.
  void SceneFrames(int32 n, float throttle = 0.0f) {
    CVehicleState* s = player_->state;
    s->driveState = DRIVE_PLAYER;
    for (int32 i = 0; i < n; ++i) {
      s->throttle = s->throttleApplied = throttle;
      qFrameClock.frameTime = 1.0f / 60.0f;
      qFrameClock.gameTime += 1.0f / 60.0f;
      vwListProcessActions();
    }
  }
  void PlaceAt(float x, float y, float z) {
    CVehicleState* s = player_->state;
    const Vec3 p{x, y, z};
    VehicleSetPosition(player_, &p, 0.0f);
    s->velocity = s->localVelocity = Vec3{0.0f, 0.0f, 0.0f};
    s->angles[0] = s->angles[2] = s->pitchRate = s->rollRate = 0.0f;  // level
    s->airborne = s->wasAirborne = 0;
    player_->RebuildOrientation();
    s->prevMatrix = s->orientation;
  }
  CVehicle* player_ = nullptr;
};

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (CVehicle* v = VehicleListHead(); v; v = v->next) names.push_back(v->state->modelNode->description);
  return names;
}

TEST_F(PlayerM1, TheMissionLoadsThePlaceholderThePlayerAndThePlacedVehicles) {
  // The buggy has no model in the scene: its instance is skipped.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Stealth", "tank_00", "scout_01", "scout_02", "scout_03",
                                               "scout_04", "scout_05"}));
  CVehicle* stealth = VehicleStealth();
  EXPECT_EQ(stealth->state->index, 0);
  EXPECT_EQ(stealth->state->driveState, DRIVE_DEAD);
  CVehicleState* s = player_->state;
  EXPECT_EQ(s->index, 1);
  EXPECT_EQ(VehicleCamera(), player_);
  EXPECT_EQ(s->hasCamera, 1);
  // Single player: held until the start animation hands the tank over.
  EXPECT_EQ(s->driveState, DRIVE_DEAD);
  EXPECT_NEAR(s->position.x, 48.0f, 1e-4f);
  EXPECT_NEAR(s->position.z, -16.0f, 1e-4f);
  EXPECT_NEAR(stealth->state->position.x, 48.0f, 1e-4f);
  EXPECT_EQ(s->hasAmphib + s->hasHover + s->hasSub, 0);
  EXPECT_FLOAT_EQ(s->gravity, 28.0f);
  // The model's collide points 3-5 are stored at 6-8.
  const CVehicleModalData* m = player_->currentMode->modal;
  EXPECT_EQ(m->collisionCount, 12);
  Vec3 c3{};
  vwNode* node = vwNodeFindDescendant(s->modelNode, "collide03");
  ASSERT_NE(node, nullptr);
  vwObject3DGetTranslate(node, &c3.x, &c3.y, &c3.z);
  EXPECT_FLOAT_EQ(m->collisionPoints[6].x, c3.x);
  EXPECT_FLOAT_EQ(m->collisionPoints[6].z, c3.z);
  EXPECT_TRUE(NodeHasFlags(s->modelNode, NODE_FLAG_VEHICLE));
  EXPECT_EQ(VehicleOfNode(s->modelNode), player_);
  // The unload empties the list and the counter.
  PlayerUnload();
  EXPECT_EQ(VehicleListCount(), 0);
  EXPECT_EQ(VehiclePlayer(), nullptr);
  EXPECT_EQ(VehicleTypeCount(), 0);
}

TEST(PlayerNames, InstanceNamesGiveTheirTypes) {
  const struct {
    const char* instance;
    const char* type;
  } cases[] = {{"tank_00", "tank"}, {"scout_big", "scout_big"}, {"scout_big_02", "scout_big"},
               {"buggy", "buggy"},  {"net_7", "net"},           {"a_b_c", "a_b_c"}};
  for (const auto& c : cases) {
    char out[80];
    VehicleTypeFromInstance(c.instance, out, sizeof out);
    EXPECT_STREQ(out, c.type) << c.instance;
  }
  for (int32 m : {9, 11, 12, 13}) EXPECT_EQ(MissionStartsWithAmphib(m), 1) << m;
  for (int32 m : {1, 3, 10, 14}) EXPECT_EQ(MissionStartsWithAmphib(m), 0) << m;
}

TEST_F(PlayerM1, AbilitiesGrowWithTheMissionNumber) {
  const struct {
    int32 mission, amphib, hover, sub;
  } cases[] = {{2, 0, 0, 0}, {3, 1, 0, 0}, {5, 1, 1, 0}, {6, 1, 1, 1}, {7, 1, 1, 0}};
  for (const auto& c : cases) {
    PlayerUnload();
    CMission::State().missionNumber = c.mission;
    ASSERT_EQ(PlayerLoad(CMission::World(), CMission::Camera()), 1);
    const CVehicleState* s = VehiclePlayer()->state;
    EXPECT_EQ(s->hasAmphib, c.amphib) << c.mission;
    EXPECT_EQ(s->hasHover, c.hover) << c.mission;
    EXPECT_EQ(s->hasSub, c.sub) << c.mission;
  }
  CMission::State().missionNumber = 1;
}

TEST(PlayerTuning, CameraZoneAndGravities) {
  const struct {
    const char* text;
    float zone, factor, water, quicksand;
  } cases[] = {
      {"{ camera_zone { 1.0 } nom_gravity { 30.0 } }", 0.9f, 10.0f, 10.0f, 5.0f},
      {"{ camera_zone { 0.0 } wat_gravity { 7.0 } }", 0.9f, 10.0f, 7.0f, 28.0f / 6.0f},
      {"{ camera_zone { 0.75 } }", 0.75f, 4.0f, 28.0f / 3.0f, 28.0f / 6.0f},
      // Stored bits that are no number (NaN, infinity) keep the defaults.
      {"{ nom_gravity { 0x7FC00000 } qsd_gravity { 0x7F800000 } }", 0.9f, 10.0f, 28.0f / 3.0f, 28.0f / 6.0f},
  };
  for (const auto& c : cases) {
    std::string error;
    qRdrNode* tree = QrdParseText(c.text, "player.qrd", &error);
    ASSERT_NE(tree, nullptr) << error;
    PlayerTuningRead(tree);
    qRdrFree(tree);
    const PlayerTuning* t = PlayerTuningValues();
    EXPECT_FLOAT_EQ(t->cameraZone, c.zone) << c.text;
    EXPECT_FLOAT_EQ(t->zoneFactor, c.factor) << c.text;
    EXPECT_FLOAT_EQ(t->watGravity, c.water) << c.text;
    EXPECT_FLOAT_EQ(t->qsdGravity, c.quicksand) << c.text;
  }
  PlayerTuningRead(nullptr);
}

TEST_F(PlayerM1, TheTickFloorsTheTimeStepAndFreezesSleepingAiVehicles) {
  qFrameClock.frameTime = 0.001f;
  VehicleUpdateTick(nullptr);
  EXPECT_FLOAT_EQ(simDt, 0.005f);
  EXPECT_FLOAT_EQ(simInvDt, 200.0f);
  qFrameClock.frameTime = 0.005f;
  VehicleUpdateTick(nullptr);
  EXPECT_FLOAT_EQ(simDt, 0.005f);
  // Every vehicle is marked as seen; a dead player keeps its pose (no dynamics in state 4).
  for (CVehicle* v = VehicleListHead(); v; v = v->next) EXPECT_NE(v->state->nodeFlags & 2u, 0u);
  // An AI vehicle that is disabled stays put even when alerted (the others of the mission sleep).
  CVehicle* scout = player_->next;
  for (CVehicle* v = scout->next; v; v = v->next) {
    if (v->state->driveState == DRIVE_AI) v->state->driveState = DRIVE_DEAD;
  }
  scout->state->driveState = DRIVE_AI;
  scout->state->aiAlerted = 1;
  scout->state->aiDisabled = 1;
  scout->state->throttle = scout->state->throttleApplied = 1.0f;
  const Vec3 before = scout->state->position;
  Drive(0.0f, 10);
  EXPECT_EQ(scout->state->aiActive, 0);
  EXPECT_FLOAT_EQ(scout->state->position.z, before.z);
  EXPECT_EQ(VehicleAiCount(), 1);
  EXPECT_EQ(VehicleAiRunCount(), 0);
  scout->state->aiDisabled = 0;
  Drive(0.0f, 1);
  EXPECT_EQ(scout->state->aiActive, 1);
  EXPECT_EQ(VehicleAiRunCount(), 1);
}

TEST_F(PlayerM1, TheTickMovesWhatIsAwakeOrDrivenInTheCamerasZones) {
  CVehicle* scout = player_->next;
  CVehicleState* s = scout->state;
  player_->state->hasCamera = 0;  // the camera's zones stay as set here
  const vModZoneSet here{1, {3, 255, 255}}, there{1, {4, 255, 255}};
  const struct {
    const char* name;
    int32 drive;
    bool sameZones, disabled, moves;
  } cases[] = {
      {"alerted AI", DRIVE_AI, true, false, true},         {"AI in other zones", DRIVE_AI, false, false, false},
      {"disabled AI", DRIVE_AI, true, true, false},        {"falling in the zones", DRIVE_FALLING, true, false, true},
      {"falling elsewhere", DRIVE_FALLING, false, false, false}, {"driven elsewhere", DRIVE_PLAYER, false, false, true},
  };
  for (const auto& c : cases) {
    const Vec3 air{300.0f, 10.0f, -80.0f};
    VehicleSetPosition(scout, &air, 0.0f);
    s->velocity = s->localVelocity = Vec3{0.0f, 0.0f, 0.0f};
    s->driveState = c.drive;
    s->aiAlerted = 1;
    s->aiDisabled = c.disabled ? 1 : 0;
    *PlayerCameraZones() = here;
    s->zones = c.sameZones ? here : there;
    Drive(0.0f, 1);
    EXPECT_EQ(s->position.y != air.y, c.moves) << c.name;
  }
  // The player's tank dead: no dynamics, but its camera still follows it.
  CVehicleState* p = player_->state;
  p->hasCamera = 1;
  p->driveState = DRIVE_DEAD;
  p->camPosition = Vec3{0.0f, 0.0f, 0.0f};
  const Vec3 at = p->position;
  qFrameClock.frameTime = 1.0f / 60.0f;
  for (int32 i = 0; i < 10; ++i) VehicleUpdateTick(nullptr);
  EXPECT_EQ(p->position.y, at.y);
  EXPECT_LT(qMthDistanceSqXZ(&p->camPosition, &at), 30.0f * 30.0f);
}

TEST_F(PlayerM1, TheTankClimbsTheRampAndCrossesThePlateau) {
  CVehicleState* s = player_->state;
  Drive(0.0f, 30);  // settles on the ground, standing still
  EXPECT_EQ(s->localVelocity.z, 0.0f);
  EXPECT_EQ(s->airborne, 0);
  // North up the ramp (12 high from z -40 to -120), over the plateau and down again.
  const float maxSpeed = player_->currentMode->modal->rates[1];
  float highest = s->position.y;
  for (int32 i = 0; i < 900 && s->position.z > -300.0f; ++i) {
    Drive(1.0f, 1);
    highest = std::max(highest, s->position.y);
    if (s->position.z > -40.0f) {  // flat ground
      ASSERT_LE(-s->localVelocity.z, maxSpeed + 1e-3f);
    }
  }
  EXPECT_LT(s->position.z, -300.0f);
  EXPECT_LT(s->position.y, 1.0f);
  EXPECT_GT(highest, 10.0f) << s->position.x << " " << s->position.y << " " << s->position.z << " " << s->localVelocity.z;
}

TEST_F(PlayerM1, AFallIsAirborneWithTheNoseDownAndLandsOnAllPoints) {
  CVehicleState* s = player_->state;
  PlaceAt(240.0f, 20.0f, -40.0f);
  Drive(0.0f, 5);
  EXPECT_EQ(s->airborne, 1);
  EXPECT_LT(s->pitchRate, 0.0f);  // towards -0.5236
  ASSERT_NE(s->shadowNode, nullptr);
  EXPECT_EQ(s->shadowNode->flags & vwNF_ACTIVE, 0u);
  for (int32 i = 0; i < 300 && s->airborne; ++i) Drive(0.0f, 1);
  EXPECT_EQ(s->airborne, 0);
  Drive(0.0f, 60);
  EXPECT_NEAR(s->angles[0], 0.0f, 0.05f);
  EXPECT_NE(s->shadowNode->flags & vwNF_ACTIVE, 0u);
}

TEST_F(PlayerM1, QuicksandCutsTheSpeedLimit) {
  CVehicleState* s = player_->state;
  const CVehicleModalData* m = player_->currentMode->modal;
  PlaceAt(352.0f, 0.0f, -150.0f);
  Drive(1.0f, 30);
  EXPECT_FLOAT_EQ(s->maxSpeed, m->rates[1] * m->quicksandSlowdown);
  EXPECT_FLOAT_EQ(s->gravity, PlayerTuningValues()->qsdGravity);
  PlaceAt(48.0f, 0.0f, -16.0f);
  Drive(1.0f, 5);
  EXPECT_FLOAT_EQ(s->maxSpeed, m->rates[1]);
}

TEST_F(PlayerM1, WithoutTheAmphibiousAbilityTheTankSinksInTheLake) {
  CVehicleState* s = player_->state;
  PlaceAt(256.0f, 0.0f, -300.0f);
  s->camMode = 0;  // the camera holds where the test puts it
  s->camPosition = Vec3{256.0f, 20.0f, -290.0f};  // the camera above the water
  Drive(0.0f, 240);
  EXPECT_LT(s->position.y, -2.0f);  // below the surface at -1
  EXPECT_EQ(s->submerged, 1);
  EXPECT_FLOAT_EQ(s->gravity, PlayerTuningValues()->watGravity);
  EXPECT_EQ(PlayerBlueTintShown(), 0);
  s->camPosition.y = -5.0f;
  Drive(0.0f, 1);
  EXPECT_EQ(PlayerBlueTintShown(), 1);
}

TEST_F(PlayerM1, BothRecordsRoundTripAndWrongOnesAreRefused) {
  CVehicleState* s = player_->state;
  CVehicle* scout = player_->next;
  u8 vehicle[VEHICLE_RECORD_SIZE] = {};
  plat::StoreS32LE(vehicle, VEHICLE_RECORD_SIZE);
  plat::StoreF32LE(vehicle + 16, 100.0f);
  plat::StoreF32LE(vehicle + 24, -100.0f);
  plat::StoreS32LE(vehicle + 108, DRIVE_HELD);
  plat::StoreF32LE(vehicle + 116, 42.0f);
  plat::StoreS32LE(vehicle + 120, 3);
  EXPECT_EQ(LoadVehicleList(nullptr, "scout_01", vehicle, VEHICLE_RECORD_SIZE, nullptr), 1);
  EXPECT_FLOAT_EQ(scout->state->position.x, 100.0f);
  EXPECT_FLOAT_EQ(scout->state->health, 42.0f);
  EXPECT_EQ(scout->state->canisters, 3);
  EXPECT_EQ(scout->state->driveState, DRIVE_HELD);
  // A remote state, a size of 127 and an unknown vehicle change nothing.
  plat::StoreS32LE(vehicle + 108, DRIVE_REMOTE);
  plat::StoreF32LE(vehicle + 116, 1.0f);
  EXPECT_EQ(LoadVehicleList(nullptr, "scout_01", vehicle, VEHICLE_RECORD_SIZE, nullptr), 0);
  EXPECT_EQ(LoadVehicleList(nullptr, "scout_01", vehicle, 127, nullptr), 0);
  EXPECT_EQ(LoadVehicleList(nullptr, "nobody", vehicle, VEHICLE_RECORD_SIZE, nullptr), 1);
  EXPECT_FLOAT_EQ(scout->state->health, 42.0f);
  // A place that is no number is a damaged record.
  plat::StoreS32LE(vehicle + 108, DRIVE_HELD);
  plat::StoreU32LE(vehicle + 16, 0x7FC00000u);
  EXPECT_EQ(LoadVehicleList(nullptr, "scout_01", vehicle, VEHICLE_RECORD_SIZE, nullptr), 0);
  EXPECT_FLOAT_EQ(scout->state->position.x, 100.0f);
  plat::StoreF32LE(vehicle + 16, 100.0f);
  // An AI state without its network waits in state 4.
  scout->state->aiNet = nullptr;
  plat::StoreS32LE(vehicle + 108, DRIVE_AI);
  EXPECT_EQ(LoadVehicleList(nullptr, "scout_01", vehicle, VEHICLE_RECORD_SIZE, nullptr), 1);
  EXPECT_EQ(scout->state->driveState, DRIVE_DEAD);

  // The player's record: abilities, score, health fraction and weapon rows come back.
  s->hasAmphib = 1;
  s->weaponRows[4].left.flags &= ~WEAPON_SLOT_AVAILABLE;
  s->weaponRows[4].right.flags |= WEAPON_SLOT_AVAILABLE;
  s->weaponRows[4].right.ammo = 17.0f;
  s->weaponRows[4].selectedSide = 1;
  PlayerSetScore(77);
  PlayerSetHealthFraction(0.5f);
  u8 record[PLAYER_RECORD_SIZE];
  ASSERT_EQ(PlayerRecordBuild(record), 1);
  s->hasAmphib = 0;
  s->weaponRows[4] = WeaponRow{};
  PlayerSetScore(0);
  PlayerSetHealthFraction(1.0f);
  EXPECT_EQ(LoadPlayer(nullptr, "tank_00", record, PLAYER_RECORD_OLD_SIZE, nullptr), 1);
  EXPECT_EQ(s->hasAmphib, 1);
  EXPECT_EQ(PlayerScore(), 77);
  EXPECT_FLOAT_EQ(PlayerHealthFraction(), 0.5f);
  EXPECT_FLOAT_EQ(s->weaponRows[4].right.ammo, 17.0f);
  EXPECT_EQ(s->weaponRows[4].selectedSide, 1);
  // Wrong sizes, a row of 10 and a side of 2 are refused whole.
  for (int size : {0, 291, 319, 321}) EXPECT_EQ(LoadPlayer(nullptr, "tank_00", record, size, nullptr), 0) << size;
  u8 bad[PLAYER_RECORD_SIZE];
  std::memcpy(bad, record, sizeof bad);
  plat::StoreS32LE(bad + 4, 10);
  PlayerSetScore(1);
  EXPECT_EQ(LoadPlayer(nullptr, "tank_00", bad, PLAYER_RECORD_SIZE, nullptr), 0);
  std::memcpy(bad, record, sizeof bad);
  plat::StoreS32LE(bad + 16, 2);
  EXPECT_EQ(LoadPlayer(nullptr, "tank_00", bad, PLAYER_RECORD_SIZE, nullptr), 0);
  std::memcpy(bad, record, sizeof bad);
  plat::StoreU32LE(bad + 268, 0x7F800000u);  // the camera's height: infinite
  EXPECT_EQ(LoadPlayer(nullptr, "tank_00", bad, PLAYER_RECORD_SIZE, nullptr), 0);
  EXPECT_EQ(PlayerScore(), 1);
  // The carried record ORs the abilities in and never takes the mode or the zone words.
  s->hasAmphib = 0;
  s->hasHover = 1;
  EXPECT_EQ(PlayerRecordApply(record, PLAYER_RECORD_SIZE), 1);
  EXPECT_EQ(s->hasAmphib, 1);
  EXPECT_EQ(s->hasHover, 1);
  u8 empty[PLAYER_RECORD_SIZE] = {};
  EXPECT_EQ(PlayerRecordApply(empty, PLAYER_RECORD_SIZE), 0);
}

TEST_F(PlayerM1, AWonMissionCarriesThePlayersRecordIntoTheNextLoad) {
  CVehicleState* s = player_->state;
  s->hasHover = 1;  // earned: mission 1 grants none
  s->canisters = 2;
  s->weaponRows[3].right.flags |= WEAPON_SLOT_AVAILABLE;
  s->weaponRows[3].right.ammo = 5.0f;
  PlayerSetScore(120);
  ASSERT_EQ(CMission::CompleteMission(), 1);  // no application: the next mission's movie is not shown
  // The next mission (mission 1's scene again here) is loaded with the record carried.
  CMission::Unload();
  CMission::SetMission(1, 1);
  qRdrCloseArchives(0);
  SetMissionDataPaths(1);
  ASSERT_EQ(CMission::LoadScene(), 1);
  ASSERT_EQ(CMission::LoadContents(), 1);
  s = VehiclePlayer()->state;
  EXPECT_EQ(CMission::State().carryRecord, 0);
  EXPECT_EQ(s->hasHover, 1);
  EXPECT_EQ(s->hasAmphib, 0);
  EXPECT_EQ(s->canisters, 2);
  EXPECT_FLOAT_EQ(s->weaponRows[3].right.ammo, 5.0f);
  EXPECT_EQ(PlayerScore(), 120);
}

TEST_F(PlayerM1, AnObstacleKnockedOverIsSolidAgainAfterALoad) {
  vwNode* crate = vwListFindNode(vwLIST_ALL, "crate01");
  ASSERT_NE(crate, nullptr);
  ObstacleFlagsRemember(crate);
  vwNodeSetIntersectSurface(crate, 0);
  vwNodeSetAltitudeSurface(crate, 0);
  u8 record[PLAYER_RECORD_SIZE];
  ASSERT_EQ(PlayerRecordBuild(record), 1);
  EXPECT_EQ(LoadPlayer(nullptr, "tank_00", record, PLAYER_RECORD_SIZE, nullptr), 1);
  int32 on = 0;
  vwNodeGetIntersectSurface(crate, &on);
  EXPECT_EQ(on, 1);
  vwNodeGetAltitudeSurface(crate, &on);
  EXPECT_EQ(on, 1);
}

// Mission 1 again with the settings of a network game (the set-up reads the network word).
class PlayerM1Network : public PlayerM1 {
 protected:
  void SetUp() override {
    PlayerM1::SetUp();
    plat::RegSetFolder((dir_.path() / "settings").string());
    static const DetailMachine kMachine{7, 3000, 0, 16 * 1024 * 1024, 0, 1};
    DetailSetMachine(&kMachine);
    qCfgInit("Testers", "Korvel", "1.0");
    ASSERT_TRUE(CfgTable());
  }
  void TearDown() override {
    PlayerM1::TearDown();
    CfgForget();
    qCfgShutdown();
    DetailSetMachine(nullptr);
    plat::RegSetFolder("");
  }
  ktest::TempDir dir_;
};

TEST_F(PlayerM1Network, TheFirstPlacedVehicleAloneWithTheRemoteTemplate) {
  const struct {
    int32 mission, amphib;
  } cases[] = {{1, 0}, {10, 0}, {11, 1}};
  for (const auto& c : cases) {
    PlayerUnload();
    CMission::State().missionNumber = c.mission;
    CfgSetNetwork(1);
    ASSERT_EQ(PlayerLoad(CMission::World(), CMission::Camera()), 1);
    // Only the first placed vehicle; the remote players' template is a copy of it, put away.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Stealth", "tank_00"})) << c.mission;
    const CVehicleState* s = VehiclePlayer()->state;
    vwNode* remote = vwListFindNode(vwLIST_ALL, "tank_99");
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->flags & vwNF_ACTIVE, 0u);
    EXPECT_EQ(remote->flags & NODE_FLAG_LOCAL_PLAYER, 0u);
    EXPECT_NE(s->modelNode->flags & NODE_FLAG_LOCAL_PLAYER, 0u);
    // No start animations in a network game: the tank drives at once.
    EXPECT_EQ(s->driveState, DRIVE_PLAYER);
    EXPECT_EQ(VehicleControlsEnabled(), 1);
    EXPECT_EQ(s->hasAmphib, c.amphib) << c.mission;
    EXPECT_EQ(s->hasHover + s->hasSub, 0) << c.mission;
  }
  PlayerUnload();
  CfgSetNetwork(0);
  CMission::State().missionNumber = 1;
}

TEST_F(PlayerM1, TheLiftCarriesATankStandingOnAllFourPoints) {
  vwNode* lift = vwListFindNode(vwLIST_ALL, "lift");
  ASSERT_NE(lift, nullptr);
  EXPECT_TRUE(NodeIsMover(lift));
  CVehicleState* s = player_->state;
  PlaceAt(152.0f, 0.25f, -100.0f);
  // Its animation takes the lift up six units in three seconds, the tank with it.
  SceneFrames(30);
  EXPECT_EQ(s->onPlatform, 1);
  EXPECT_EQ(s->platformNode, lift);
  SceneFrames(160);
  Vec3 at{};
  vwObject3DGetTranslate(lift, &at.x, &at.y, &at.z);
  EXPECT_NEAR(at.y, 6.0f, 0.1f);
  EXPECT_NEAR(s->position.y, at.y + 0.25f, 0.2f);
  EXPECT_NEAR(s->position.x, 152.0f, 0.1f);
  EXPECT_NEAR(s->position.z, -100.0f, 0.1f);
  EXPECT_EQ(s->onPlatform, 1);
  // Moved and turned by hand, the lift takes the tank along: same place on it, same heading.
  const Vec3 before = s->position;
  const float yaw = s->angles[1];
  for (int32 i = 1; i <= 60; ++i) {
    vwObject3DSetTranslate(lift, 152.0f + 0.05f * float(i), at.y, -100.0f);
    vwObject3DSetRotate(lift, 0.0f, 0.01f * float(i), 0.0f);
    Drive(0.0f, 1);
  }
  EXPECT_EQ(s->onPlatform, 1);
  EXPECT_NEAR(s->position.x, before.x + 3.0f, 0.1f);
  EXPECT_NEAR(s->position.z, before.z, 0.1f);
  EXPECT_NEAR(s->angles[1], yaw + 0.6f, 0.02f);
  // Driven over the edge, it leaves.
  Drive(1.0f, 90);
  EXPECT_EQ(s->onPlatform, 0);
  EXPECT_EQ(s->platformNode, nullptr);
}

TEST_F(PlayerM1, OffThePlateauTheTankFliesNoseDownAndLandsWithASoundByItsFall) {
  ASSERT_EQ(qSndOpen(nullptr, "sounds.qrd"), 1);
  ASSERT_EQ(qSndLoadSet("COMMON"), 1);
  PlayerUnload();  // the types again, with their sounds
  ASSERT_EQ(PlayerLoad(CMission::World(), CMission::Camera()), 1);
  player_ = VehiclePlayer();
  qSndSound* land = player_->currentMode->modal->sounds[MODE_SND_LAND];
  ASSERT_NE(land, nullptr);
  VehicleSetSoundOps(RecordingVehicleSounds());
  CVehicleState* s = player_->state;
  const float east = -1.5707963f;
  // Two drops: off the plateau's east side (12 units) at full throttle, and one unit onto flat
  // ground. Each landing is heard once, as loud as the fall was fast.
  const struct {
    Vec3 from;
    float throttle;
    int32 runUp, minFlight;
  } drops[] = {{{60.0f, 12.0f, -160.0f}, 1.0f, 20, 20}, {{100.0f, 1.0f, -40.0f}, 0.0f, 0, 5}};
  for (const auto& d : drops) {
    PlaceAt(d.from.x, d.from.y, d.from.z);
    s->angles[1] = s->prevAngles[1] = east;
    player_->RebuildOrientation();
    s->prevMatrix = s->orientation;
    Drive(d.throttle, d.runUp);  // at speed on the plateau
    Plays().clear();
    bool shadowHidden = false, noseDown = false;
    float fall = 0.0f;
    int32 flight = 0;
    for (int32 i = 0; i < 300 && fall == 0.0f; ++i) {
      const float vy = s->velocity.y;
      const int32 wasAirborne = s->airborne;
      Drive(d.throttle, 1);
      if (s->airborne != 0) {
        ++flight;
        shadowHidden |= (s->shadowNode->flags & vwNF_ACTIVE) == 0;
        noseDown |= s->pitchRate < 0.0f;
      } else if (wasAirborne != 0) {
        fall = vy;
      }
    }
    EXPECT_GE(flight, d.minFlight) << d.from.y;
    EXPECT_TRUE(shadowHidden) << d.from.y;
    EXPECT_TRUE(noseDown) << d.from.y;
    Drive(0.0f, 1);
    EXPECT_NE(s->shadowNode->flags & vwNF_ACTIVE, 0u) << d.from.y;  // on the ground again
    std::vector<float> landings;
    for (const auto& [sound, level] : Plays()) {
      if (sound == land) landings.push_back(level);
    }
    ASSERT_EQ(landings.size(), 1u) << d.from.y;
    EXPECT_NEAR(landings[0], std::fmin(1.0f, std::fabs(fall * 0.1f)), 0.1f) << d.from.y << " " << fall;
  }
  VehicleSetSoundOps(ktest::SilentVehicleSounds());
}

TEST_F(PlayerM1, ASavedGamePutsTheVehiclesBackAndARefusedChunkLosesNothing) {
  RegisterVehicleSaveHandlers();
  CVehicleState* s = player_->state;
  CVehicle* scout = player_->next;
  Drive(1.0f, 60, 0.3f);
  scout->state->health = 12.0f;
  PlayerSetScore(55);
  s->weaponRows[2].left.flags |= WEAPON_SLOT_AVAILABLE;
  s->weaponRows[2].left.ammo = 9.0f;
  const Vec3 at = s->position;
  const float yaw = s->angles[1];
  ktest::TempDir dir;
  const std::string path = (dir.path() / "game.sav").string();
  ASSERT_NE(qSaveWrite(path.c_str()), 0);

  auto scramble = [&] {
    Drive(1.0f, 60, -0.5f);
    scout->state->health = 99.0f;
    PlayerSetScore(3);
    s->weaponRows[2].left.ammo = 1.0f;
  };
  scramble();
  ASSERT_EQ(qSaveRead(path.c_str()), 1);
  EXPECT_NEAR(s->position.x, at.x, 1e-4f);
  EXPECT_NEAR(s->position.z, at.z, 1e-4f);
  EXPECT_NEAR(s->angles[1], yaw, 1e-5f);
  EXPECT_EQ(s->driveState, DRIVE_PLAYER);
  EXPECT_FLOAT_EQ(scout->state->health, 12.0f);
  EXPECT_EQ(PlayerScore(), 55);
  EXPECT_FLOAT_EQ(s->weaponRows[2].left.ammo, 9.0f);

  // The same game with a Player chunk of a size no version wrote: that chunk is refused whole,
  // the vehicles' chunks still load.
  CQArchive saved;
  ASSERT_EQ(saved.OpenRead(path.c_str()), 1);
  ktest::ArchiveMembers members;
  for (int32 i = 0; i < saved.Count(); ++i) {
    char name[QAR_NAME_SIZE + 1];
    qArcEntryName(saved.Entry(i), name);
    std::string bytes(512, '\0');
    unsigned size = unsigned(bytes.size());
    ASSERT_EQ(saved.ReadEntryAt(i, bytes.data(), &size), 0);
    bytes.resize(size);
    if (std::string(name).rfind("Player/", 0) == 0) bytes.resize(300);
    members.emplace_back(name, bytes);
  }
  saved.Close();
  const std::string damaged = (dir.path() / "damaged.sav").string();
  ASSERT_TRUE(ktest::WriteArchive(damaged, members));
  scramble();
  ASSERT_EQ(qSaveRead(damaged.c_str()), 1);
  EXPECT_NEAR(s->position.x, at.x, 1e-4f);
  EXPECT_FLOAT_EQ(scout->state->health, 12.0f);
  EXPECT_EQ(PlayerScore(), 3);
  EXPECT_FLOAT_EQ(s->weaponRows[2].left.ammo, 1.0f);
}

// A private mission whose mover list names the player's tank beside a plain node.
class PlayerMovers : public ktest::MissionTest {};

TEST_F(PlayerMovers, AMoverListNamingAVehicleLeavesItsTargetEntry) {
  Mission(1, ktest::MissionSceneScript("m1_marker"));
  ASSERT_FALSE(ktest::WriteMissionArchive(bin(), 1, {{"movers.qrd", "{ { tank_00 m1_marker } }"}}).empty());
  VehicleSetSoundOps(ktest::SilentVehicleSounds());
  CMission::SetMission(1, 1);
  SetMissionDataPaths(1);
  ASSERT_EQ(CMission::LoadScene(), 1);
  ASSERT_EQ(CMission::LoadContents(), 1);
  vwNode* tank = vwListFindNode(vwLIST_ALL, "tank_00");
  vwNode* marker = vwListFindNode(vwLIST_ALL, "m1_marker");
  ASSERT_NE(tank, nullptr);
  EXPECT_FALSE(NodeIsMover(tank));
  EXPECT_EQ(VehicleOfNode(tank), VehiclePlayer());
  EXPECT_TRUE(NodeIsMover(marker));
  EXPECT_EQ(NodeUserNode(marker), marker);
  CMission::Unload();
  VehicleSetSoundOps(nullptr);
}

}  // namespace
