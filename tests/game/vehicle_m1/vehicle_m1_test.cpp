// The vehicles on the demo missions as the build lays them out: mission 1's tank and scout carry
// every node the vehicle code looks up, and a vehicle of the test type meets its ground (water
// over a seafloor, lava, quicksand, the plateau), its wall, its tunnel's roof and its crates;
// on mission 9 it drives a lap through the race's three gates.
#include <gtest/gtest.h>

#include <string>

#include "game/mission.h"
#include "game/vehicle_collision.h"
#include "game/vehicle_sound.h"
#include "qClass/qclass.h"
#include "qModel/vmod_matl.h"
#include "qReader/qreader.h"
#include "qSound/qsound.h"
#include "tests/game/mission/mission_fixture.h"
#include "tests/support/support.h"
#include "tests/game/vehicle_m1/vehicle_mission.h"
#include "tests/support/vehicle_scene.h"

namespace {


class VehicleM1 : public ktest::VehicleOnMission {
 protected:
  void SetUp() override { Load(1); }
};

TEST_F(VehicleM1, TheTankAndTheScoutCarryEveryNodeTheVehicleCodeLooksUp) {
  for (const char* name : {"tank", "scout"}) {
    vwNode* root = vwListFindNode(vwLIST_ALL, name);
    ASSERT_NE(root, nullptr) << name;
    for (const char* child : {"healthy", "chassis", "body", "turret", "gun", "fpnt_c", "fpnt_l", "fpnt_r", "doorleft",
                              "doorright", "rtracks", "ltracks", "shadow", "target", "dust_l", "dust_r"}) {
      EXPECT_NE(vwNodeFindDescendant(root, child), nullptr) << name << " " << child;
    }
    for (int32 i = 0; i < 12; ++i) {
      const std::string c = "collide" + std::string(i < 10 ? "0" : "") + std::to_string(i);
      EXPECT_NE(vwNodeFindDescendant(root, c.c_str()), nullptr) << name << " " << c;
    }
    for (int32 i = 0; i < 4; ++i) {
      const std::string s = "support0" + std::to_string(i);
      EXPECT_NE(vwNodeFindDescendant(root, s.c_str()), nullptr) << name << " " << s;
    }
    // The tracks cycle four tread frames; the firing points sit in the gun's frame, ahead of it.
    for (const char* tracks : {"rtracks", "ltracks"}) {
      const Model3D* m = vwNodeFindDescendant(root, tracks)->graphics;
      ASSERT_NE(m, nullptr);
      ASSERT_NE(m->polys[0].material->cycle, nullptr) << name << " " << tracks;
      EXPECT_EQ(m->polys[0].material->cycle->frameCount, 4);
    }
    float x, y, z;
    vwObject3DGetTranslate(vwNodeFindDescendant(root, "fpnt_c"), &x, &y, &z);
    EXPECT_LT(z, 0.0f);
    vwObject3DGetTranslate(vwNodeFindDescendant(root, "collide01"), &x, &y, &z);
    EXPECT_LT(z, 0.0f) << "the front";
    vwObject3DGetTranslate(vwNodeFindDescendant(root, "collide04"), &x, &y, &z);
    EXPECT_GT(x, 0.0f) << "then the right side";
  }
}

TEST_F(VehicleM1, SupportPointsFindTheGroundAndItsSurfaces) {
  struct Row {
    const char* where;
    Vec3 at;
    int32 waterNotGround;
    float ground;
    int32 surface;
  };
  const Row rows[] = {
      {"on the lake", {256, -1, -300}, 0, -1.0f, SURFACE_WATER},
      {"lava", {150, 0, -160}, 0, -9999.0f, SURFACE_LAVA},
      {"quicksand", {350, 0, -150}, 0, -9999.0f, SURFACE_QUICKSAND},
      {"plain ground", {100, 0, -60}, 0, -9999.0f, SURFACE_DEFAULT},
      {"the plateau", {48, 12, -160}, 0, 12.0f, SURFACE_DEFAULT},
  };
  for (const Row& r : rows) {
    CVehicle* v = At(r.at);
    SupportProbeResult out{};
    ASSERT_EQ(v->ProbeSupport(r.waterNotGround, &out), 4) << r.where;
    EXPECT_EQ(out.typeCounts[r.surface], 4) << r.where;
    if (r.ground > -9999.0f) {
      for (int32 i = 0; i < 4; ++i) EXPECT_NEAR(out.ground[i], r.ground, 0.05f) << r.where;
    }
    EXPECT_EQ(v->state->overWater, r.surface == SURFACE_WATER ? 1 : 0) << r.where;
    EXPECT_EQ(v->state->overLava, r.surface == SURFACE_LAVA ? 1 : 0) << r.where;
  }
}

TEST_F(VehicleM1, WaterIsNoGroundForATrackWithoutTheAmphibiousAbility) {
  CVehicle* v = At({256, -1, -300});
  TrackProbeRecord probe{};
  probe.count = 4;
  for (int32 i = 0; i < 4; ++i) probe.points[i] = Vec3{254.0f + float(i), -1.0f, -300.0f};
  v->TrackProbe(&probe);
  EXPECT_NEAR(probe.waterLevel, -1.0f, 1e-4f);
  for (int32 i = 0; i < 4; ++i) EXPECT_LT(probe.ground[i], -1.5f) << "the seafloor below";
  v->state->hasAmphib = 1;
  v->TrackProbe(&probe);
  for (int32 i = 0; i < 4; ++i) EXPECT_NEAR(probe.ground[i], -1.0f, 1e-4f) << "afloat";
}

TEST_F(VehicleM1, TheWallStopsAVehicleAndTheTunnelRoofIsACeiling) {
  // East into the wall (its west face at x 400), heading +x.
  CVehicle* v = At({397, 0, -260}, -1.5707964f);
  ktest::MoveVehicle(v, {398.5f, 0, -260}, {0, 0, -12});
  v->CollisionPass();
  EXPECT_EQ(v->state->wallsHandled, 1);
  EXPECT_LT(v->state->position.x, 398.0f) << "pushed back out";
  EXPECT_LT(v->state->velocity.x, 0.0f) << "bounced";
  // Rising under the tunnel's roof (its underside at 8).
  CVehicle* w = At({456, 7.2f, -400});
  ktest::MoveVehicle(w, {456, 7.8f, -400}, {0, 0, -1});
  w->CollisionPass();
  EXPECT_EQ(w->state->ceilingsHandled, 1);
  EXPECT_NEAR(w->state->position.y, 7.2f, 1e-4f) << "back where it was";
}

TEST_F(VehicleM1, ACrateHoldsAgainstAKnockAndGivesWayWhenRammedHard) {
  vwNode* crate = vwListFindNode(vwLIST_ALL, "crate01");
  ASSERT_NE(crate, nullptr);
  // North into the crate (its south face at z -68.8), the front points crossing it.
  struct Row {
    float speed;
    bool holds;
  };
  for (const Row& r : {Row{5.0f, true}, Row{30.0f, false}}) {
    CVehicle* v = At({232, 0, -65.5f});
    ktest::MoveVehicle(v, {232, 0, -67.5f}, {0, 0, -r.speed});
    v->CollisionPass();
    EXPECT_EQ(v->state->wallsHandled, r.holds ? 1 : 0) << r.speed;
    EXPECT_EQ((crate->flags & vwNF_INTERSECT_SURFACE) != 0, r.holds) << r.speed;
    EXPECT_EQ(ObstacleFlagsCount(), r.holds ? 0 : 1);
    ktest::RemoveVehicle(CMission::World(), v);
  }
  ObstacleFlagsRestore();
  EXPECT_NE(crate->flags & vwNF_INTERSECT_SURFACE, 0u) << "solid again after a saved game is loaded";
}

// The engine sound on the sound module itself (the null device): the demo tank's track sounds
// start on the first frame, play on while the level moves them, and stop when switched off.
TEST_F(VehicleM1, TheTanksEngineSoundsPlayOnTheSoundModule) {
  VehicleSetSoundOps(nullptr);
  ASSERT_EQ(qSndOpen(nullptr, "sounds.qrd"), 1);
  ASSERT_EQ(qSndLoadSet("COMMON"), 1);
  CVehicleModalData track = ktest::BoxModal();
  const char* names[MODE_SND_COUNT] = {"tank_engine", "tank_tracks", "tank_idle", "veh_skid", "veh_crash", "veh_thud"};
  for (int32 c = 0; c < MODE_SND_COUNT; ++c) {
    track.sounds[c] = qSndFind(names[c]);
    ASSERT_NE(track.sounds[c], nullptr) << names[c];
  }
  track.pitchScale = 0.6f;
  track.volumeScale = 0.3f;
  CVehicle* v = ktest::BoxVehicle(CMission::World(), {256, 0, -40}, 0.0f, &track, &common_);
  ASSERT_NE(v, nullptr);
  qSnd3DSetListener(&v->state->orientation, nullptr);
  v->UpdateEngineSound(1);
  qSndVoice** voices = v->currentMode->modeVoices;
  for (int32 c : {MODE_SND_ENGINE, MODE_SND_EXTERNAL, MODE_SND_IDLE}) EXPECT_EQ(qSndVoiceIsPlaying(voices[c]), 1) << c;
  v->state->localVelocity.z = -15.0f;  // half the mode's top speed
  v->UpdateEngineSound(1);
  EXPECT_FLOAT_EQ(v->engineLevel, 0.5f);
  EXPECT_EQ(qSndVoiceIsPlaying(voices[MODE_SND_ENGINE]), 1);
  qSndVoice* engine = voices[MODE_SND_ENGINE];
  v->UpdateEngineSound(0);
  EXPECT_EQ(qSndVoiceIsPlaying(engine), 0);
  EXPECT_EQ(voices[MODE_SND_ENGINE], nullptr);
  VehicleFreeAll();
  qSndCloseDevice();
}

class VehicleM9 : public ktest::VehicleOnMission {
 protected:
  void SetUp() override { Load(9); }
};

TEST_F(VehicleM9, ALapThroughTheThreeGatesInTurn) {
  ASSERT_EQ(CMission::State().checkpointCount, 3);
  // Each gate marked as the race's set-up marks it: a checkpoint tree holding its own node.
  for (const char* name : {"checkpoint1", "checkpoint2", "checkpoint3"}) {
    vwNode* gate = vwListFindNode(vwLIST_ALL, name);
    ASSERT_NE(gate, nullptr) << name;
    gate->appMask |= NODE_WORD_CHECKPOINT;
    gate->flags |= NODE_FLAG_PICKUP | NODE_FLAG_MOVER;
    gate->environmentData = gate;
  }
  struct Pass {
    Vec3 from, to;
    float yaw;
  };
  // East through gate 1 (x 128), south through gate 2 (z -128), west through gate 3 (x 129).
  const Pass passes[] = {{{126, 0, -40}, {127.5f, 0, -40}, -1.5707964f},
                         {{200, 0, -124}, {200, 0, -126.5f}, 0.0f},
                         {{131, 0, -200}, {129.5f, 0, -200}, 1.5707964f}};
  CVehicle* v = At(passes[0].from, passes[0].yaw);
  v->state->lapStartTime = 1.0f;
  for (const Pass& p : passes) {
    CVehicleState* s = v->state;
    s->position = p.from;
    s->angles[1] = s->prevAngles[1] = p.yaw;
    v->RebuildOrientation();
    s->prevMatrix = s->orientation;
    ktest::MoveVehicle(v, p.to, {0, 0, -10});
    v->CollisionPass();
    EXPECT_EQ(s->checkpointsHandled, 1) << p.from.x;
    EXPECT_EQ(s->wallsHandled, 0) << "a gate is no wall";
  }
  EXPECT_EQ(v->state->laps, 1);
  EXPECT_EQ(v->state->lastLapTime, simNow - 1.0f);
  EXPECT_EQ(VehicleLastCheckpoint(), 3);
}

}  // namespace
