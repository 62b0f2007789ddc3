// The ground under vehicles: one point's ground choice, the support-point and track probes over
// the test terrain, and the placement operations.
#include <gtest/gtest.h>

#include "tests/game/vehicle/vehicle_fixture.h"

namespace vehtest {
namespace {

// Checks how a vehicle finds the ground beneath it, first as a pure choice and then in the test
// world. ProbeGroundHeight gets hit lists made by hand and must reduce each to one height, a
// surface and a water or lava level. ProbeSupport and TrackProbe then run on vehicles over a lake,
// a lift and bare terrain, where the choice shows in the ground heights, the surface counts and
// the state. The two probes share the altitude flag of the vehicle models: the track probe clears
// it and the next support probe sets it again. The last tests cover placing a vehicle and picking
// the nearest hit.
struct ProbeHit {
  float height;
  int32 surface;
};

struct GroundCase {
  const char* name;
  std::vector<ProbeHit> hits;
  // The point's own height, and how far above it a hit may lie and still be taken as ground.
  float y, step;
  int32 waterNotGround;
  float ground;
  int32 chosen, surface;
  // Height of the highest hit whose surface is not the default one, or -300 if there is none. It
  // is given even when that surface is too far below to be reported.
  float level;
};

class GroundChoice : public VehicleTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(GroundChoice, OneHeightOutOfAPointsHits) {
  const GroundCase& c = GetParam();
  vClsDIResult r{};
  for (const ProbeHit& h : c.hits) {
    r.hits[r.count].point.y = h.height;
    r.hits[r.count].material = materials_[h.surface];
    // The count grows only in this last line, so all three lines fill the same entry.
    r.hits[r.count++].node = scene_.terrain[0];
  }
  // No row expects -1, so an output that is left unwritten fails the test, also for an empty list.
  int32 chosen = -1, surface = -1;
  float level = 0;
  EXPECT_FLOAT_EQ(ProbeGroundHeight(&r, c.y, c.step, c.waterNotGround, &chosen, &surface, &level), c.ground);
  EXPECT_EQ(chosen, c.chosen);
  EXPECT_EQ(surface, c.surface);
  EXPECT_FLOAT_EQ(level, c.level);
}

constexpr int32 W = SURFACE_WATER, D = SURFACE_DEFAULT, L = SURFACE_LAVA, S = SURFACE_SEAFLOOR;

// From height 0 with step 4, the hit at 5 is out of reach and 3.5 beats 1. If all hits are too
// high, the nearest one gives the height, but the chosen index stays 0. From -900 even -400 is too
// high, and as the nearest must lie above -300, the result is -250. Water that is not ground still
// gives the surface and the level. Lava at -10 is more than a step below 0 and reported only as a
// level, while exactly one step below still counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroundChoice,
    ::testing::Values(GroundCase{"EmptyKeepsTheHeight", {}, 7.0f, 4.0f, 0, 7.0f, 0, 0, -300.0f},
                      GroundCase{"HighestWithinTheStep", {{5.0f, D}, {1.0f, D}, {3.5f, D}}, 0.0f, 4.0f, 0, 3.5f, 2, 0, -300.0f},
                      GroundCase{"AllAboveTheStepTakesTheNearest", {{10.0f, D}, {8.0f, D}}, 0.0f, 4.0f, 0, 8.0f, 0, 0, -300.0f},
                      GroundCase{"NearestNotAboveMinus300", {{-300.0f, D}}, 0.0f, 4.0f, 0, -300.0f, 0, 0, -300.0f},
                      GroundCase{"ChosenEvenThatLow", {{-400.0f, D}}, 0.0f, 4.0f, 0, -400.0f, 0, 0, -300.0f},
                      GroundCase{"NearestThatLowGivesMinus250", {{-400.0f, D}}, -900.0f, 4.0f, 0, -250.0f, 0, 0, -300.0f},
                      GroundCase{"WaterIsGround", {{2.0f, W}, {-5.0f, S}}, 0.0f, 4.0f, 0, 2.0f, 0, W, 2.0f},
                      GroundCase{"WaterIsNotGround", {{2.0f, W}, {-5.0f, S}}, 0.0f, 4.0f, 1, -5.0f, 1, W, 2.0f},
                      GroundCase{"OnlyWaterAndNotGround", {{2.0f, W}}, 0.0f, 4.0f, 1, -250.0f, 0, W, 2.0f},
                      GroundCase{"SurfaceFarBelowIsNotReported", {{-10.0f, L}}, 0.0f, 4.0f, 0, -10.0f, 0, 0, -10.0f},
                      GroundCase{"SurfaceExactlyAStepBelow", {{0.0f, L}}, 4.0f, 4.0f, 0, 0.0f, 0, L, 0.0f},
                      GroundCase{"TheHighestSurfaceCounts", {{-5.0f, S}, {2.0f, W}, {1.0f, L}}, 0.0f, 4.0f, 0, 2.0f, 1, W,
                                 2.0f}),
    [](const ::testing::TestParamInfo<GroundCase>& info) { return std::string(info.param.name); });

// A lake: water at height 4 over a sea floor at 1 (above the terrain), from x 20 to 40 and z -20
// to -40.
class LakeTest : public VehicleTest {
 protected:
  // The two sheets cover the same area, so a point over the lake meets water, sea floor and
  // terrain in one list of hits.
  void SetUp() override {
    VehicleTest::SetUp();
    Quad("water", {{20, 4, -20}, {40, 4, -20}, {40, 4, -40}, {20, 4, -40}}, {0, 1, 0}, SURFACE_WATER);
    Quad("seafloor", {{20, 1, -20}, {40, 1, -20}, {40, 1, -40}, {20, 1, -40}}, {0, 1, 0}, SURFACE_SEAFLOOR);
  }
};

// The vehicle stands on the sea floor at 1. With argument 0 the water surface 3 above it is the
// ground, with 1 the floor is. After this probe overWater is a plain 1 although four points are
// over water; the track probe stores the count itself.
TEST_F(LakeTest, SupportProbeOverWaterCountsItAndSkipsItWhenAsked) {
  CVehicle* v = Vehicle({30, 1, -30});
  SupportProbeResult out{};
  ASSERT_EQ(v->ProbeSupport(0, &out), 4);
  for (int32 i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(out.ground[i], 4.0f) << i;
  EXPECT_EQ(out.typeCounts[SURFACE_WATER], 4);
  EXPECT_FLOAT_EQ(out.surfaceLevel, 4.0f);
  EXPECT_EQ(v->state->overWater, 1);
  EXPECT_EQ(v->state->overLava, 0);
  ASSERT_EQ(v->ProbeSupport(1, &out), 4);
  for (int32 i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(out.ground[i], 1.0f) << i;
  EXPECT_EQ(v->state->groundHit.point.y, 1.0f) << "point 0's chosen hit";
  EXPECT_EQ(v->state->groundHit.point.x, v->currentMode->supportWorld[0].x);
}

TEST_F(LakeTest, TrackProbeLeavesBothModelsOutOfTheGroundAndKeepsTheWaterLevel) {
  CVehicle* player = Vehicle({100, 0, -100});
  CVehicle* v = Vehicle({30, 1, -30});
  VehicleSetPlayer(player);
  TrackProbeRecord probe{};
  probe.count = 7;
  // The points run from x = 28 to 34, all of them inside the lake.
  for (int32 i = 0; i < 7; ++i) probe.points[i] = Vec3{28.0f + float(i), 1.0f, -30.0f};
  v->TrackProbe(&probe);
  EXPECT_EQ(probe.waterNotGround, 1) << "without the amphibious ability";
  EXPECT_FLOAT_EQ(probe.waterLevel, 4.0f);
  EXPECT_FLOAT_EQ(probe.ground[0], 1.0f);
  // Point 6 is the last of the seven: floor height 1 less 0.2.
  EXPECT_FLOAT_EQ(probe.ground[6], 0.8f) << "the centre point sits 0.2 lower";
  EXPECT_EQ(probe.typeCounts[SURFACE_WATER], 7);
  EXPECT_EQ(v->state->overWater, 7) << "the track probe keeps the count";
  EXPECT_EQ(v->state->modelNode->flags & vwNF_ALTITUDE_SURFACE, 0u);
  EXPECT_EQ(player->state->modelNode->flags & vwNF_ALTITUDE_SURFACE, 0u);

  // A fall of 200 a second over a frame of 0.05 s is 10, more than the usual step of 4. With the
  // step kept at 4, a fast fall could carry the vehicle past the ground in one frame.
  v->state->velocity.y = -200.0f;
  v->TrackProbe(&probe);
  EXPECT_FLOAT_EQ(probe.stepHeight, 10.0f) << "this frame's fall when above 4";
  SupportProbeResult out{};
  // This probe is run for its side effect: it makes both models count as ground again after the
  // track probe took them out.
  v->ProbeSupport(0, &out);
  EXPECT_NE(v->state->modelNode->flags & vwNF_ALTITUDE_SURFACE, 0u);
  EXPECT_NE(player->state->modelNode->flags & vwNF_ALTITUDE_SURFACE, 0u);
}

TEST_F(VehicleTest, SupportProbeFindsAMoverAndTakesThePointsZone) {
  // Inside one partition cell: a node overhanging its cell is not met from the next one.
  vwNode* lift = Box("lift", {36, 0, -44}, {44, 0.5f, -36});
  // The game word marks the node as a mover, and the user data says which node moves, here the
  // lift itself.
  lift->appMask = NODE_WORD_MOVER;
  lift->environmentData = lift;
  lift->zoneID = 7;
  CVehicle* v = Vehicle({40, 0.5f, -40});
  SupportProbeResult out{};
  v->ProbeSupport(0, &out);
  EXPECT_EQ(out.moverCount, 4);
  EXPECT_EQ(out.mover, lift);
  EXPECT_FLOAT_EQ(out.ground[0], 0.5f);
  u8 zone = 0;
  vwNodeGetZoneID(v->state->modelNode, &zone);
  EXPECT_EQ(zone, 7) << "the zone of the hit node's top node";

  const Vec3 away{300, 0.5f, -300};
  VehicleSetPosition(v, &away, 0.0f);
  // Comes between the move and the probe, so that the probe starts from the new place.
  v->RebuildOrientation();
  v->ProbeSupport(0, &out);
  vwNodeGetZoneID(v->state->modelNode, &zone);
  EXPECT_EQ(zone, vwNODE_NO_ZONE) << "nothing under point 0";
  EXPECT_EQ(out.ground[0], 0.5f) << "no ground: the point's own height";
}

// The search only looks down. From 6 above the block the result is its top at 5; from 2, inside
// the block, the top is overhead and the result is 0. The last row lies off the terrain and keeps
// its 3.
TEST_F(VehicleTest, GroundHeightAtReplacesTheHeightOnlyOverGround) {
  Box("block", {10, 0, -20}, {20, 5, -10});
  struct Row {
    Vec3 at;
    float y;
  };
  for (const Row& r : {Row{{15, 6, -15}, 5.0f}, Row{{15, 2, -15}, 0.0f}, Row{{50, 20, -50}, 0.0f},
                       Row{{-40, 3, 40}, 3.0f}}) {
    Vec3 p = r.at;
    GroundHeightAt(&p);
    EXPECT_FLOAT_EQ(p.y, r.y) << r.at.x << " " << r.at.y;
    EXPECT_EQ(p.x, r.at.x);
  }
}

TEST_F(VehicleTest, SetPositionClearsTheZonesAndTheLastFramesPlace) {
  CVehicle* v = Vehicle({10, 0, -10});
  // A zone is set in the vehicle and in the filter, so that the zero counts below prove that both
  // were cleared. Zones found at the old place say nothing about the new one.
  v->state->zones = vModZoneSet{1, {4, 255, 255}};
  *vModGetZoneFilter() = vModZoneSet{1, {4, 255, 255}};
  const Vec3 p{20, 3, -30};
  VehicleSetPosition(v, &p, 1.25f);
  EXPECT_EQ(v->state->position.z, -30.0f);
  EXPECT_EQ(v->state->angles[1], 1.25f);
  EXPECT_EQ(v->state->prevMatrix.m[11], -30.0f);
  EXPECT_EQ(v->state->zones.count, 0);
  EXPECT_EQ(vModGetZoneFilter()->count, 0);

  // The other direction: the model is moved by hand and the vehicle's state has to follow it.
  vwObject3DSetTranslate(v->state->modelNode, 5, 6, -7);
  vwObject3DSetRotate(v->state->modelNode, 0.1f, -0.5f, 0.2f);
  VehicleSyncToModel(v);
  EXPECT_EQ(v->state->position.y, 6.0f);
  EXPECT_EQ(v->state->angles[1], -0.5f);
}

TEST_F(VehicleTest, NearestRemainingHitSkipsDiscardedHits) {
  vClsDIResult r[2]{};
  const Vec3 ref{0, 0, 0};
  Vec3 out{};
  // Both lists are still empty, which gives 0, no hit found.
  EXPECT_EQ(NearestRemainingHit(r, 2, &ref, &out), 0);
  r[0].count = 2;
  r[0].hits[0] = vClsDIHit{};
  // At distance 1 this would be the nearest, but its node is null, so it is passed over. The hit
  // at 3 then loses to the two at 2 in the second list, and wins when only the first list is
  // searched.
  r[0].hits[0].point = Vec3{1, 0, 0};  // discarded: no node
  r[0].hits[1].point = Vec3{3, 0, 0};
  r[0].hits[1].node = scene_.terrain[0];
  r[1].count = 2;
  r[1].hits[0].point = Vec3{0, 2, 0};
  r[1].hits[0].node = scene_.terrain[1];
  r[1].hits[1].point = Vec3{0, 0, -2};
  r[1].hits[1].node = scene_.terrain[2];
  EXPECT_EQ(NearestRemainingHit(r, 2, &ref, &out), 1);
  EXPECT_EQ(out.y, 2.0f) << "of equal distances the first found";
  EXPECT_EQ(NearestRemainingHit(r, 1, &ref, &out), 1);
  EXPECT_EQ(out.x, 3.0f);
}

}  // namespace
}  // namespace vehtest
