// The weapons module over a small scene: the flat world of 2 x 2 cells of 50 x 50 (terrain that
// craters may cut, at height 0), boxes that take hits through recording damage callbacks,
// weapons.qrd and declient.qrd in a data archive, optional animations compiled by animc, and the
// diagnostics the module reports. The weapon tick runs with a real frame time the test gives.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "platform/random/random.h"
#include "qClass/cls_copy.h"
#include "qClass/qclass.h"
#include "qDEClient/qdeclient.h"
#include "qEffect/qeffect.h"
#include "qError/qerror.h"
#include "qImage/qimg_texture.h"
#include "qInterp/qinterp.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"
#include "qReader/qreader.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"
#include "qWeapon/qweapon.h"
#include "tests/support/dec_world.h"
#include "tests/support/qbd_fixtures.h"
#include "tests/support/support.h"
#include "tools/animc/animc.h"

namespace weptest {

inline std::vector<std::string> g_reports;
inline void Record(int32, const char*, int32, const std::string& text) { g_reports.push_back(text); }

// One call of a recording damage callback.
struct Damage {
  void* user;
  WeaponDef* weapon;
  vwNode* node;
  Vec3 point;
  float damage;
};
inline std::vector<Damage> g_damage;
// What the recording callback does besides recording: report a kill with this ground hit, a
// health fraction, a result.
inline bool g_kill = false;
inline vClsDIHit g_killHit{};
inline float g_health = 1.0f;
inline int32 g_result = 0;

inline int32 RecordDamage(void* user, WeaponDef* weapon, vClsDIHit* hit, float damage) {
  g_damage.push_back(Damage{user, weapon, hit != nullptr ? hit->node : nullptr,
                            hit != nullptr ? hit->point : Vec3{}, damage});
  if (g_kill) qWepSetKill(1, &g_killHit);
  qWepSetHitHealth(g_health);
  return g_result;
}

inline constexpr const char* kDeclient = R"({ CRATER { POINTS 7 DEPTH 2.0 RADIUS 10.0 }
  QUICK_SAND { POINTS 7 DEPTH 2.0 RADIUS 10.0 } })";

class WeaponTest : public ::testing::Test {
 public:
  void SetUp() override {
    g_reports.clear();
    g_damage.clear();
    g_kill = false;
    g_killHit = vClsDIHit{};
    g_health = 1.0f;
    g_result = 0;
    qErrSetSink(Record);
    qFrameClock = qUtlFrameClock{};
    plat::RandomSeed(7);
    ASSERT_EQ(vModInit(), 0);
    ASSERT_EQ(vModAllocateBuffers(), 0);
    ASSERT_EQ(vwNodeArrayInit(), 0);
    qRdrInit(nullptr);
    qImgInit(nullptr);
    ASSERT_EQ(qEffInit(), 0);
    qIntPathSetBase(dir_.str().c_str());
    qIntPathSetRoots(QINT_PATH_READ, dir_.str().c_str());
    ASSERT_EQ(qWepInit(), 0);
    world_ = ktest::DecFlatWorld(&terrain_);
    ASSERT_NE(world_, nullptr);
    vwNodeSetDescription(world_, "world");
    qEffSetWorld(world_);
  }
  void TearDown() override {
    qWepShutdown();
    qDecShutdown();
    qEffShutdown();
    qImgShutdown();
    qRdrShutdown();
    vClsShutdown();
    vModFreeBuffers();
    vModShutdown();
    qIntPathReset();
    qVidHardware = 0;
    qErrSetSink(nullptr);
  }

  // weapons.qrd (and declient.qrd, which starts the terrain features) in a data archive, and the
  // weapons read from it: qWepLoad's result.
  int32 Load(const std::string& weapons, int32 network = 0, qWepWeaponHook hook = nullptr) {
    const std::string path = dir_.str() + "/qrdr" + std::to_string(archives_++) + ".qbd";
    ktest::ArchiveMembers members{{"declient.qrd", ktest::QrdFromText(kDeclient)}};
    if (!weapons.empty()) members.push_back({"weapons.qrd", ktest::QrdFromText(weapons)});
    EXPECT_TRUE(ktest::WriteArchive(path, members));
    qRdrCloseArchives(1);
    EXPECT_EQ(qRdrOpenArchive(path.c_str(), 1), 1);
    if (!qDecIsStarted()) {
      EXPECT_EQ(qDecInit(world_), 0);
    }
    return qWepLoad(world_, "weapons.qrd", network, hook);
  }
  // A weapons.qrd of version 2 with these BALLISTICS entries.
  static std::string Ballistics(const std::string& entries, const std::string& top = "") {
    return "{ VERSION 2 " + top + " BALLISTICS { " + entries + " } }";
  }
  WeaponDef* Weapon(const char* name) {
    WeaponDef* w = qWepFindByName(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  // Animations compiled from their text form and loaded (before the weapons that name them).
  void LoadAnims(const std::string& text) {
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(AnimcCompile(text, "w.anim.txt", {}, &bytes, &error)) << error;
    ASSERT_TRUE(plat::WriteFileAtomic(dir_.str() + "/w.anim", bytes.data(), bytes.size()));
    AnimSetQBDFile("w.anim");
    ASSERT_EQ(qEffLoadAnims(nullptr), 0);
  }

  // A box of half size h around c, in the world (or below parent): one-sided faces, outward, so a
  // segment meets only the faces it enters.
  vwNode* Box(const char* name, Vec3 c, float h, vwNode* parent = nullptr) {
    Model3D* m = vModNewModel();
    vwNode* n = vwObject3DNew();
    EXPECT_NE(n, nullptr);
    vwNodeSetDescription(n, name);
    const vModZoneSet zones{0, {255, 255, 255}};
    vModMaterial* matl = vModIndexToMaterial(VMOD_MATERIAL_DEFAULT_INDEX);
    const float x0 = -h, x1 = h;
    const Vec3 faces[6][4] = {
        {{x0, x0, x1}, {x1, x0, x1}, {x1, x1, x1}, {x0, x1, x1}}, {{x0, x0, x0}, {x0, x1, x0}, {x1, x1, x0}, {x1, x0, x0}},
        {{x0, x0, x0}, {x0, x0, x1}, {x0, x1, x1}, {x0, x1, x0}}, {{x1, x0, x0}, {x1, x1, x0}, {x1, x1, x1}, {x1, x0, x1}},
        {{x0, x1, x0}, {x0, x1, x1}, {x1, x1, x1}, {x1, x1, x0}}, {{x0, x0, x0}, {x1, x0, x0}, {x1, x0, x1}, {x0, x0, x1}}};
    for (const auto& f : faces) vModAddPolygon(m, 4, f, nullptr, matl, 1, 0, zones);
    vwNodeSetGraphicsData(n, m);
    vwObject3DSetTranslate(n, c.x, c.y, c.z);
    vwNodeComputeBBox(n);
    if (parent != nullptr) {
      vwNodeAddChild(parent, n);
    } else {
      vwWorldAddChild(world_, n);
    }
    vwListUpdateDirty();
    return n;
  }
  // A box that takes hits through the recording callback (user value: the node).
  vwNode* Target(const char* name, Vec3 c, float h = 1.0f) {
    vwNode* n = Box(name, c, h);
    EXPECT_EQ(qWepSetHitCallback(n, n, RecordDamage), 1);
    return n;
  }
  // A loose node (in no world) described so: flyout models, animation roots.
  static vwNode* Loose(const char* name) {
    vwNode* n = vwObject3DNew();
    vwNodeSetDescription(n, name);
    return n;
  }

  // One frame of the scene update with the real frame time dt (the weapon tick among them).
  void Frame(float dt = 0.05f) {
    qFrameClock.realDelta = dt;
    qFrameClock.realTime += dt;
    qFrameClock.frameTime = dt;
    qFrameClock.gameTime += dt;
    vwListProcessActions();
  }

  Projectile* Fire(WeaponDef* w, Vec3 from, Vec3 dir, vwNode* owner = nullptr, Vec3 launch = {0, 0, 0}) {
    return qWepFire(w, owner, nullptr, &from, &dir, &launch, nullptr, nullptr);
  }
  static int32 LiveCount(WeaponDef* w) {
    int32 n = 0;
    for (Projectile* p = qWepFirstLive(w); p != nullptr; p = qWepNextLive(p)) ++n;
    return n;
  }
  static int32 DamageTo(vwNode* node) {
    int32 n = 0;
    for (const Damage& d : g_damage) n += d.node == node;
    return n;
  }
  static std::vector<vwNode*> Features() {
    std::vector<vwNode*> out;
    vwNode* nodes = vwNodeArrayGet();
    for (int32 i = 0; i < vwNodeArrayCapacity(); ++i) {
      if (vwNodeIsInUse(&nodes[i]) && std::strcmp(nodes[i].description, "QDEC_FEATURE") == 0) out.push_back(&nodes[i]);
    }
    return out;
  }
  static bool Reported(const std::string& part) {
    for (const std::string& r : g_reports) {
      if (r.find(part) != std::string::npos) return true;
    }
    return false;
  }

  ktest::TempDir dir_;
  int32 archives_ = 0;
  vwNode* world_ = nullptr;
  std::vector<vwNode*> terrain_;
};

}  // namespace weptest
