// Target markers: 32 a frame, the edge arrows of each projection code, picking in both modes
// through the game's target reader, and the sensor's gauge of the lock until its target goes.
#include <cmath>
#include <vector>

#include "game/vehicle.h"
#include "game/vehicle_types.h"
#include "game/vehicle_weapons.h"
#include "qModel/vmod_project.h"
#include "tests/game/hud/hud_fixture.h"

namespace hudtest {
namespace {

struct FakeTarget {
  Vec3 point;
  Vec3 velocity;
  float health, maxHealth;
};

const TargetEntry* Entry(const FakeTarget& t) { return reinterpret_cast<const TargetEntry*>(&t); }

int32 ReadFake(const TargetEntry* entry, HudTargetInfo* out) {
  auto* t = const_cast<FakeTarget*>(reinterpret_cast<const FakeTarget*>(entry));
  *out = HudTargetInfo{t, &t->point, &t->velocity, t->health, t->maxHealth};
  return 1;
}

// A world point on the screen at (x, y) pixels, ten units in front of the camera.
Vec3 OnScreen(float x, float y) { return Vec3{(x - 320.0f) / 32.0f, (240.0f - y) / 24.0f, -10.0f}; }

class Markers : public HudTest {
 protected:
  void SetUp() override {
    Start();
    HudShow();
    const HudGameReaders readers = {ReadFake, nullptr, nullptr, nullptr};
    HudSetGameReaders(&readers);
    HudAimCursor(2, nullptr, 0.0f, 0.0f);  // the cursor at the screen's centre
  }
};

TEST_F(Markers, ThirtyTwoAFrame) {
  const Vec3 p = OnScreen(320, 240);
  for (int i = 0; i < HUD_MAX_MARKERS; ++i) EXPECT_EQ(HudAddTargetMarker(nullptr, &p), 1) << i;
  EXPECT_EQ(HudAddTargetMarker(nullptr, &p), 0);
  EXPECT_EQ(S().placed, HUD_MAX_MARKERS);
  Frame();
  EXPECT_EQ(S().placed, 0);  // placed again by the target sensor next frame
  for (const auto& m : S().markers) EXPECT_FALSE(m.IsShown());
}

TEST_F(Markers, OffViewPointsShowTheirArrow) {
  const struct {
    const char* what;
    Vec3 world;
    int32 code;
    u16 image;
    int32 x, y;
  } cases[] = {
      {"left", {-1000, 0, -10}, 1, 0x3201, 0, 236},
      {"left, low: kept above the sensor", {-1000, -9, -10}, 1, 0x3201, 0, 362},
      {"right", {1000, 0, -10}, 2, 0x3202, 630, 236},
      {"above", {0, 1000, -10}, 4, 0x3203, 316, 1},
      {"below", {0, -1000, -10}, 8, 0x3204, 316, 468},
      {"below, over the sensor: on its frame", {-8, -1000, -10}, 8, 0x3204, 60, 360},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HudAddTargetMarker(nullptr, &c.world), 0);
    const hud::CHudMarker& m = S().markers[S().placed - 1];
    EXPECT_EQ(m.code, c.code);
    ASSERT_TRUE(m.arrow.IsShown());
    EXPECT_EQ(static_cast<const u16*>(m.arrow.image->pixels)[0], c.image);
    EXPECT_EQ(m.arrow.x, c.x);
    EXPECT_EQ(m.arrow.y, c.y);
  }
  // Behind the camera counts as below: the bottom arrow.
  const Vec3 behind{0, 0, 10};
  EXPECT_EQ(HudAddTargetMarker(nullptr, &behind), 0);
  const hud::CHudMarker& m = S().markers[S().placed - 1];
  EXPECT_EQ(m.code, 8);
  EXPECT_EQ(static_cast<const u16*>(m.arrow.image->pixels)[0], 0x3204);
  EXPECT_EQ(m.arrow.y, int32(m.sy) - 10);
}

TEST_F(Markers, PickingListsOrLocksTheTargetsInView) {
  FakeTarget near{{1, 2, 3}, {4, 5, 6}, 50, 100}, far{{7, 8, 9}, {0, 0, 0}, 10, 10}, gone{};
  const Vec3 a = OnScreen(330, 240), b = OnScreen(500, 240), off{-1000, 0, -10};
  HudAddTargetMarker(Entry(far), &b);
  HudAddTargetMarker(Entry(gone), &off);
  HudAddTargetMarker(Entry(near), &a);
  VehicleLockTarget out[HUD_MAX_MARKERS] = {};
  ASSERT_EQ(HudPickTarget(2, out), 2);  // the one off the view is left out
  EXPECT_EQ(out[0].position, &far.point);
  EXPECT_EQ(out[1].position, &near.point);
  EXPECT_EQ(out[1].velocity, &near.velocity);
  EXPECT_FALSE(S().markers[2].lock.IsShown());
  // Mode 1: the nearest, 10 pixels from the cursor, within the radius of 64.
  VehicleLockTarget lock{};
  ASSERT_EQ(HudPickTarget(1, &lock), 1);
  EXPECT_EQ(lock.position, &near.point);
  EXPECT_TRUE(S().markers[2].lock.IsShown());
  EXPECT_EQ(S().markers[2].lock.GetX(), 330);  // the lock image centred on the marker
  EXPECT_EQ(S().markers[2].lock.GetY(), 240);
  // The cursor moved away: nothing within the radius, no lock.
  HudAimCursor(2, nullptr, -0.8f, -0.8f);
  EXPECT_EQ(HudPickTarget(1, &lock), 0);
  EXPECT_EQ(S().locked, nullptr);
  EXPECT_EQ(HudPickTarget(3, out), 0);
}

TEST_F(Markers, TheSensorGaugeShowsTheLockUntilItsTargetGoes) {
  FakeTarget t{{0, 0, 0}, {0, 0, 0}, 25, 100};
  const Vec3 p = OnScreen(330, 240);
  HudAddTargetMarker(Entry(t), &p);
  VehicleLockTarget lock{};
  ASSERT_EQ(HudPickTarget(1, &lock), 1);
  HudUpdateTargetGauge(nullptr);
  ASSERT_TRUE(S().gaugeBar.IsShown());
  const RECT& r = S().gaugeRect;
  EXPECT_EQ(S().gaugeBar.polygonPoints[0].y, float(r.bottom + 1 - int32(std::ceil(0.25f * float(r.bottom - r.top + 1)))));
  HudReleaseTarget(&lock);  // another object: nothing
  EXPECT_TRUE(S().gaugeBar.IsShown());
  HudReleaseTarget(&t);
  EXPECT_FALSE(S().gaugeBar.IsShown());
  EXPECT_EQ(S().locked, nullptr);
  // A target without health hides the bar; a banner keeps the gauge as it was.
  Frame();
  t.health = 0;
  HudAddTargetMarker(Entry(t), &p);
  ASSERT_EQ(HudPickTarget(1, &lock), 1);
  S().gaugeBar.Show(true);
  HudUpdateTargetGauge(nullptr);
  EXPECT_FALSE(S().gaugeBar.IsShown());
  HudUpdateTargetGauge(&t);  // drops the lock
  EXPECT_EQ(S().locked, nullptr);
}

TEST_F(Markers, WithoutAReaderVehiclesAreRead) {
  HudSetGameReaders(nullptr);
  CVehicle vehicle;
  ASSERT_NE(vehicle.state, nullptr);
  CVehicleCommonData common{};
  common.health = 200.0f;
  vehicle.state->common = &common;
  vehicle.state->health = 50.0f;
  const TargetEntry entry{TARGET_VEHICLE, &vehicle, nullptr};
  const TargetEntry turret{TARGET_TURRET, &vehicle, nullptr};
  const Vec3 p = OnScreen(324, 240), q = OnScreen(360, 240);
  HudAddTargetMarker(&turret, &q);  // turrets are not known yet: no point
  HudAddTargetMarker(&entry, &p);
  VehicleLockTarget out[HUD_MAX_MARKERS] = {};
  ASSERT_EQ(HudPickTarget(2, out), 2);
  EXPECT_EQ(out[0].position, nullptr);
  EXPECT_EQ(out[1].position, &vehicle.state->targetPoint);
  EXPECT_EQ(out[1].velocity, &vehicle.state->velocity);
  VehicleLockTarget lock{};
  ASSERT_EQ(HudPickTarget(1, &lock), 1);
  EXPECT_EQ(lock.position, &vehicle.state->targetPoint);
  HudUpdateTargetGauge(nullptr);
  ASSERT_TRUE(S().gaugeBar.IsShown());
  const RECT& r = S().gaugeRect;
  EXPECT_EQ(S().gaugeBar.polygonPoints[0].y, float(r.bottom + 1 - int32(std::ceil(0.25f * float(r.bottom - r.top + 1)))));
  HudReleaseTarget(&vehicle);
  EXPECT_FALSE(S().gaugeBar.IsShown());
}

}  // namespace
}  // namespace hudtest
