// The demo weapons in demo mission 1, as the build lays it out, drawn headless on the memory
// display: every weapon is fired from one fixed launcher by the wall east of the lake, and the
// pictures of a crater, a quicksand pool, a bouncing mine and a beam reflected off the wall are
// written to <build>/captures/weapons/ (crater.png, quicksand.png, mine.png, beam.png).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "game/mission.h"
#include "game/player_camera.h"
#include "platform/pngio/pngio.h"
#include "platform/video/video.h"
#include "qClass/qclass.h"
#include "qDEClient/qdeclient.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"
#include "qRender/qrender.h"
#include "qSound/qsound.h"
#include "qReader/qreader.h"
#include "qVideo/qvideo.h"
#include "qWeapon/qweapon.h"
#include "tests/game/mission/mission_fixture.h"
#include "tests/support/frame_clock.h"
#include "tests/support/rendered_frames.h"
#include "tests/support/support.h"

namespace {

// The launcher stands between the lake's bowl and the wall (x 400..408, z -320..-200).
constexpr float kLauncherX = 370.0f, kLauncherZ = -260.0f;

std::vector<vwNode*> g_hit;  // nodes the targets' callback was called for
int32 TargetHit(void* user, WeaponDef*, vClsDIHit*, float) {
  g_hit.push_back(static_cast<vwNode*>(user));
  return 0;
}

class WeaponsScene : public ktest::MissionEnvironment {
 protected:
  void SetUp() override {
    g_hit.clear();
    ktest::UseMemoryDisplay();
    Start(ktest::BuildDir() / "bin", ktest::BuildDir() / "data");
    ASSERT_TRUE(ktest::OpenRenderedDisplay());
    ASSERT_EQ(qRdrOpenArchive("qbd\\qrdr.qbd", 1), 1);
    ASSERT_EQ(qSndOpen(nullptr, "sounds.qrd"), 1);
    qSndLoadSet("COMMON");  // as the play state loads it before the mission
    CMission::SetMission(1, 1);
    qRdrCloseArchives(0);
    SetMissionDataPaths(1);
    ASSERT_EQ(CMission::LoadScene(), 1);
    ASSERT_EQ(CMission::LoadContents(), 1);
    PlayerCamRelease();  // the camera is the test's, not the player's
    world_ = CMission::World();
    camera_ = CMission::Camera();
    captures_ = ktest::BuildDir() / "captures" / "weapons";
    std::filesystem::create_directories(captures_);
    ground_ = Ground(kLauncherX, kLauncherZ);
    launcher_ = vwObject3DNew();
    vwNodeSetDescription(launcher_, "launcher");
    vwObject3DSetTranslate(launcher_, kLauncherX, ground_ + 2.0f, kLauncherZ);
    vwWorldAddChild(world_, launcher_);
    muzzle_ = Vec3{kLauncherX, ground_ + 2.0f, kLauncherZ};
  }
  void TearDown() override {
    MissionEnvironment::TearDown();
    qVidClose();
  }

  float Ground(float x, float z) const {
    vClsDIResult r{};
    const Vec3 at{x, 100.0f, z};
    vClsDIAltitudeBelow(world_, &at, &r);
    return r.count > 0 ? r.hits[0].point.y : 0.0f;
  }
  // A one-unit block the weapons may hit, standing on the ground.
  vwNode* Target(const char* name, float x, float z) {
    vwNode* n = vwObject3DNew();
    Model3D* m = vModNewModel();
    vwNodeSetDescription(n, name);
    const vModZoneSet zones{0, {255, 255, 255}};
    vModMaterial* matl = vModIndexToMaterial(VMOD_MATERIAL_DEFAULT_INDEX);
    const float h = 1.0f;
    const Vec3 faces[6][4] = {
        {{-h, 0, h}, {h, 0, h}, {h, 2 * h, h}, {-h, 2 * h, h}}, {{h, 0, -h}, {-h, 0, -h}, {-h, 2 * h, -h}, {h, 2 * h, -h}},
        {{h, 0, h}, {h, 0, -h}, {h, 2 * h, -h}, {h, 2 * h, h}}, {{-h, 0, -h}, {-h, 0, h}, {-h, 2 * h, h}, {-h, 2 * h, -h}},
        {{-h, 2 * h, h}, {h, 2 * h, h}, {h, 2 * h, -h}, {-h, 2 * h, -h}}};
    for (const auto& f : faces) vModAddPolygon(m, 4, f, nullptr, matl, 1, 0, zones);
    vwNodeSetGraphicsData(n, m);
    vwObject3DSetTranslate(n, x, Ground(x, z), z);
    vwNodeComputeBBox(n);
    vwWorldAddChild(world_, n);
    qWepSetHitCallback(n, n, TargetHit);
    return n;
  }

  void Frame() { ktest::RenderFrame(clock_, 1.0f / 30.0f); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // The camera at a point, looking along a heading and a pitch (radians).
  void Look(float x, float y, float z, float pitch, float heading) {
    vwCameraSetTranslate(camera_, x, y, z);
    vwCameraSetRotate(camera_, pitch, heading, 0.0f);
  }
  // The last presented frame as a PNG in the captures folder; its RGBA pixels.
  std::vector<uint8_t> Capture(const std::string& name) {
    Frame();
    const std::string path = (captures_ / name).string();
    if (!ktest::WriteLastFrame(path)) {
      ADD_FAILURE() << "no frame written to " << path;
      return {};
    }
    int32_t w = 0, h = 0;
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(plat::PngReadRgba(path, &w, &h, &rgba));
    return rgba;
  }
  static size_t Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t n = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
      n += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 48;
    }
    return n;
  }
  Projectile* Fire(const char* weapon, Vec3 dir, Vec3 from) {
    WeaponDef* w = qWepFindByName(weapon);
    EXPECT_NE(w, nullptr) << weapon;
    const float l = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
    dir = Vec3{dir.x / l, dir.y / l, dir.z / l};
    const Vec3 still{0, 0, 0};
    return qWepFire(w, launcher_, nullptr, &from, &dir, &still, nullptr, nullptr);
  }
  Projectile* Fire(const char* weapon, Vec3 dir) { return Fire(weapon, dir, muzzle_); }
  static std::vector<qDecCraterParams> Craters() {
    static std::vector<qDecCraterParams> seen;
    seen.clear();
    qDecForEachFeature([](const qDecCraterParams* b) { seen.push_back(*b); }, nullptr);
    return seen;
  }
  static std::vector<qDecQuickSandParams> Pools() {
    static std::vector<qDecQuickSandParams> seen;
    seen.clear();
    qDecForEachFeature(nullptr, [](const qDecQuickSandParams* b) { seen.push_back(*b); });
    return seen;
  }

  ktest::FrameClockDriver clock_;
  vwNode* world_ = nullptr;
  vwNode* camera_ = nullptr;
  vwNode* launcher_ = nullptr;
  Vec3 muzzle_{};
  float ground_ = 0.0f;
  std::filesystem::path captures_;
};

TEST_F(WeaponsScene, EveryWeaponFiresAndTheCapturesShowWhatTheyLeave) {
  ASSERT_EQ(qWepIsLoaded(), 1);
  ASSERT_EQ(qWepCount(), 21);
  for (int32 i = 0; i < qWepCount(); ++i) {
    const WeaponDef* w = qWepAt(i);
    ASSERT_NE(w->blockName, nullptr) << i;
    if ((w->flags & QWEP_FLAG_INSTANT) == 0 && (w->flags & QWEP_FLAG_BEAM) == 0) {
      EXPECT_NE(w->flyout.model, nullptr) << w->blockName << ": its flyout model is in the scene";
    }
    EXPECT_NE(w->fire.sounds[0], nullptr) << w->blockName << ": its fire sound is in the sound set";
  }
  EXPECT_NE(qWepFindByName("wep_2.0")->killAnim, nullptr) << "the weapons' animations are loaded";

  // A crater north of the launcher: the mortar's shell lobbed 40 units or so.
  Look(kLauncherX, ground_ + 30.0f, kLauncherZ - 20.0f, -0.7f, 0.0f);
  const std::vector<uint8_t> before = Capture("before.png");
  ASSERT_NE(Fire("wep_2.0", {0.0f, 0.12f, -1.0f}), nullptr);
  for (int i = 0; i < 120 && Craters().empty(); ++i) Frame();
  ASSERT_EQ(Craters().size(), 1u) << "the shell cut a crater";
  const qDecCraterParams crater = Craters()[0];
  EXPECT_LT(crater.z, kLauncherZ - 20.0f);
  Look(crater.x, crater.y + 22.0f, crater.z + 24.0f, -0.75f, 0.0f);
  Frames(45);  // the blast's smoke clears
  const std::vector<uint8_t> craterPicture = Capture("crater.png");

  // A quicksand pool to the south-west, on the plain ground.
  ASSERT_NE(Fire("wep_2.1", {-0.6f, 0.12f, 0.8f}), nullptr);
  for (int i = 0; i < 120 && Pools().empty(); ++i) Frame();
  ASSERT_EQ(Pools().size(), 1u) << "the shell sank the ground";
  const qDecQuickSandParams pool = Pools()[0];
  EXPECT_GT(pool.z, kLauncherZ + 20.0f);
  EXPECT_LT(pool.x, kLauncherX - 20.0f);
  Look(pool.x, pool.y + 20.0f, pool.z + 22.0f, -0.75f, 0.0f);
  Frames(45);
  Capture("quicksand.png");

  // A mine thrown west: it bounces and settles. The picture is taken in the air after its
  // second bounce.
  Projectile* mine = Fire("wep_4.0", {-1.0f, 0.6f, 0.0f});
  ASSERT_NE(mine, nullptr);
  float lastSpeed = mine->speed;
  int32 bounces = 0, frames = 0;
  while (mine->speed > 0.0f && frames < 300) {
    Frame();
    ++frames;
    if (mine->speed < lastSpeed * 0.5f && ++bounces == 2) {
      const Vec3 p = mine->position;
      Frames(2);
      EXPECT_GT(mine->position.y, Ground(mine->position.x, mine->position.z) + 0.05f) << "off the ground again";
      Look(p.x + 2.0f, p.y + 4.0f, p.z + 10.0f, -0.3f, 0.15f);
      Capture("mine.png");
    }
    lastSpeed = mine->speed;
  }
  EXPECT_GE(bounces, 2) << "it bounced before it came to rest";
  ASSERT_EQ(mine->speed, 0.0f);
  ASSERT_EQ(mine->state, QWEP_PROJ_LIVE) << "it lies there";
  EXPECT_LT(std::fabs(mine->position.y - Ground(mine->position.x, mine->position.z)), 0.5f);

  // A beam reflected off the wall's west face back towards the lake.
  const Vec3 aim{0.78f, 0.0f, -0.62f};
  const Vec3 source = muzzle_;
  BeamInstance* beam = qWepNewBeam(qWepFindByName("wep_6.1"), launcher_, nullptr, &source, &aim, 8);
  ASSERT_NE(beam, nullptr);
  qWepBeamStart(beam);
  Frames(20);
  ASSERT_GE(beam->segmentsUsed, 2) << "the beam went on from the wall";
  EXPECT_NEAR(beam->segments[0].start.x + beam->segments[0].direction.x * beam->segments[0].length, 400.0f, 0.05f);
  EXPECT_LT(beam->segments[1].direction.x, 0.0f) << "back west";
  Look(kLauncherX + 4.0f, ground_ + 14.0f, kLauncherZ + 6.0f, -0.42f, -0.55f);
  const std::vector<uint8_t> beamPicture = Capture("beam.png");
  qWepBeamStop(beam);
  EXPECT_GT(Differing(before, craterPicture), 1000u);
  EXPECT_GT(Differing(before, beamPicture), 1000u);

  // And the rest, each at a target of its own; every one hits something or lies in wait.
  vwNode* targets[4] = {Target("t_north", kLauncherX, kLauncherZ - 30.0f), Target("t_south", kLauncherX, kLauncherZ + 30.0f),
                        Target("t_west", kLauncherX - 30.0f, kLauncherZ), Target("t_far", kLauncherX - 60.0f, kLauncherZ - 40.0f)};
  Vec3 at[4];
  for (int32 i = 0; i < 4; ++i) vwNodeGetWorldTranslate(targets[i], &at[i]);
  for (Vec3& p : at) p.y += 1.0f;
  const Vec3 still{0, 0, 0};
  qWepLockTarget locks[4] = {{&at[0], &still}, {&at[1], &still}, {&at[2], &still}, {&at[3], &still}};
  const struct {
    const char* weapon;
    int32 target;
  } shots[] = {{"wep_0.0", 0}, {"wep_0.1", 1}, {"wep_1.0", 2}, {"wep_1.1", 0}, {"wep_3.0", 1}, {"wep_3.1", 2},
               {"wep_7.1", 3}, {"wep_8.0", 3}, {"wep_8.1", 0}, {"wep_9.0", 1}, {"wep_9.1", 2}, {"wep_turret", 0}};
  for (const auto& s : shots) {
    const Vec3 d{at[s.target].x - muzzle_.x, at[s.target].y - muzzle_.y, at[s.target].z - muzzle_.z};
    int32 one = 1;
    qWepSetLockTargets(&one, &locks[s.target]);
    const WeaponDef* w = qWepFindByName(s.weapon);
    Vec3 dir = d;
    if (w->gravity != 0.0f) {
      // Lobbed shells: the elevation that carries them the distance (from level ground).
      const float flat = std::sqrt(d.x * d.x + d.z * d.z);
      const float s2 = std::fmin(1.0f, flat * w->gravity / (w->velocity * w->velocity));
      const float up = 0.5f * std::asin(s2);
      dir = Vec3{d.x / flat * std::cos(up), std::sin(up), d.z / flat * std::cos(up)};
    }
    g_hit.clear();
    EXPECT_NE(Fire(s.weapon, dir), nullptr) << s.weapon;
    qWepSetLockTargets(nullptr, nullptr);
    for (int i = 0; i < 150 && qWepFirstLive(qWepFindByName(s.weapon)) != nullptr; ++i) Frame();
    Frames(2);  // the blast's share arrives a tick later
    EXPECT_EQ(qWepFirstLive(qWepFindByName(s.weapon)), nullptr) << s.weapon << " is still flying";
    // A missile that goes off near its target makes no blast (only what lies under it is hit).
    if (std::string(s.weapon) != "wep_8.0") {
      EXPECT_FALSE(g_hit.empty()) << s.weapon << " hit nothing";
    }
  }
  // The remaining mines lie still; the remote ones go off when their layer says so.
  for (const char* m : {"wep_4.1", "wep_5.0", "wep_5.1"}) ASSERT_NE(Fire(m, {-1.0f, 0.4f, 0.5f}), nullptr) << m;
  Frames(150);
  EXPECT_GE(qWepDetonate(qWepFindByName("wep_5.0"), nullptr, launcher_), 1);
  // The beams that need targets: the designator on the north target, the chain over three.
  const Vec3 north{at[0].x - muzzle_.x, at[0].y - muzzle_.y, at[0].z - muzzle_.z};
  const float nl = std::sqrt(north.x * north.x + north.y * north.y + north.z * north.z);
  const Vec3 toNorth{north.x / nl, north.y / nl, north.z / nl};
  BeamInstance* designator = qWepNewBeam(qWepFindByName("wep_6.0"), launcher_, nullptr, &source, &toNorth, 1);
  g_hit.clear();
  qWepBeamStart(designator);
  Frames(60);
  EXPECT_FALSE(g_hit.empty());
  qWepBeamStop(designator);
  int32 three = 3;
  BeamInstance* chorus = qWepNewBeam(qWepFindByName("wep_7.0"), launcher_, nullptr, &source, &toNorth, 8);
  qWepSetLockTargets(&three, locks);
  g_hit.clear();
  qWepBeamStart(chorus);
  Frames(10);
  EXPECT_GE(chorus->segmentsUsed, 2);
  qWepBeamStop(chorus);
}

}  // namespace
