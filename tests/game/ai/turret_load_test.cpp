// The turret loader over small fixture files and a flat scene built in code: the name patterns,
// the refused PARTS lists, the TARGETS limit and the table's limit, and the unload.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/turret.h"
#include "qReader/qreader.h"
#include "tests/game/vehicle/vehicle_fixture.h"
#include "tests/support/mission_fixture.h"
#include "tests/support/support.h"

namespace vehtest {
namespace {

class TurretLoadTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    qRdrInit(nullptr);
  }
  void TearDown() override {
    TurretFreeAll();
    qRdrShutdown();
    VehicleTest::TearDown();
  }
  void Serve(const std::string& text) {
    const std::string path = (dir_.path() / "qrdr.qbd").string();
    ASSERT_TRUE(ktest::WriteTextArchive(path, {{"ai.qrd", text}}));
    ASSERT_EQ(qRdrOpenArchive(path.c_str(), 1), 1);
  }
  // A turret root with a healthy part holding a pitch part and a barrel marker.
  vwNode* Turret(const char* name) {
    vwNode* root = vwObject3DNew();
    vwNodeSetDescription(root, name);
    vwNodeAddChild(scene_.world, root);
    vwNode* healthy = ktest::ModelNode(scene_.world, "healthy", ktest::BoxModel({-1, 0, -1}, {1, 1, 1}), root);
    vwNode* pitch = vwObject3DNew();
    vwNodeSetDescription(pitch, "pitch");
    vwObject3DSetTranslate(pitch, 0, 1.5f, 0);
    vwNodeAddChild(healthy, pitch);
    vwNode* barrel = vwObject3DNew();
    vwNodeSetDescription(barrel, "barrel");
    vwObject3DSetTranslate(barrel, 0, 0.25f, -2);
    vwNodeAddChild(pitch, barrel);
    return root;
  }
  ktest::TempDir dir_;
};

TEST_F(TurretLoadTest, PatternsPartsAndTheirLimits) {
  for (int32 i = 0; i < 131; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "gun_%03d", int(i));
    Turret(name);
  }
  Turret("odd");
  for (int32 i = 0; i < 9; ++i) Box(("mark" + std::to_string(i)).c_str(), {float(i), 0, -10}, {float(i) + 1, 1, -9});
  Serve(
      "{ TURRET {"
      "  odd { PARTS { pitch barrel pitch barrel pitch } }"
      "  \"gun_***\" { PARTS { pitch barrel } TARGETS { mark0 mark1 mark2 mark3 mark4 mark5 mark6 mark7 mark8 nobody } }"
      "  nothing_here { PARTS { pitch barrel } } } }");
  EXPECT_EQ(TurretLoad("ai.qrd"), TURRET_MAX);
  EXPECT_TRUE(Reported("more than 129 turrets"));
  EXPECT_TRUE(Reported("PARTS needs 2 to 4 names"));
  EXPECT_TRUE(Reported("more than 8 names"));
  const CTurret* odd = TurretAt(0);
  EXPECT_STREQ(odd->root->description, "odd");
  EXPECT_EQ(odd->alive, 0);
  const CTurret* first = TurretAt(1);
  EXPECT_STREQ(first->root->description, "gun_000");
  EXPECT_EQ(first->alive, 1);
  EXPECT_EQ(first->targetCount, TURRET_MAX_TARGETS);
  EXPECT_EQ(first->barrelCount, 1);
  EXPECT_FLOAT_EQ(first->aimPoint.y, 1.75f);  // the pitch part's height and the barrel's
  EXPECT_EQ(first->yawPart, nullptr);
  EXPECT_STREQ(TurretAt(TURRET_MAX - 1)->root->description, "gun_127");
  // The unload takes every hit record away and empties the table.
  vwNode* healthy = first->healthy;
  EXPECT_NE(NodeHitRecord(healthy), nullptr);
  TurretFreeAll();
  EXPECT_EQ(TurretCount(), 0);
  EXPECT_EQ(NodeHitRecord(healthy), nullptr);
}

TEST_F(TurretLoadTest, AMissingFileLoadsNothing) {
  Serve("{ }");
  EXPECT_EQ(TurretLoad("missing.qrd"), -1);
  EXPECT_EQ(TurretCount(), 0);
}

}  // namespace
}  // namespace vehtest
