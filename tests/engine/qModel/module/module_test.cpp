// The model module: capacities, the draw routine by driver type, render settings and zones.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "qError/qerror.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_matl.h"
#include "qVideo/qvideo.h"
#include "settings/qcfg.h"

namespace {

// Runs the model module through its public calls and checks the globals it changes. The fixture
// starts each test with the driver type at 0 and a fresh vModInit; a test then alters
// qVidState.driverType by hand and allocates the buffers, the step that selects the draw routine.
// Error texts reach g_reports through the sink and are read by position, so one unexpected earlier
// report would shift the expected text.
std::vector<std::string> g_reports;
void Record(int32, const char*, int32, const std::string& text) { g_reports.push_back(text); }

class ModelModuleTest : public ::testing::Test {
 protected:
  // The driver type has to be set before vModInit, because the start takes its inverse Z tolerance
  // from it.
  void SetUp() override {
    g_reports.clear();
    qErrSetSink(Record);
    qVidState.driverType = 0;
    vModInit();
  }
  void TearDown() override {
    vModShutdown();
    qVidState.driverType = 0;
    qErrSetSink(nullptr);
  }
};

TEST_F(ModelModuleTest, ModelArrayCapacityIsSetOnlyBetweenMissions) {
  ASSERT_EQ(vModAllocateBuffers(), 0);
  EXPECT_EQ(vModModels.capacity, VMOD_MODELS_DEFAULT);
  EXPECT_EQ(vModModels.freeHead, 0);
  // Free entries form a chain through link: entry 0 points to 1, and the last entry ends the chain
  // with -1.
  EXPECT_EQ(vModModels.models[0].link, 1);
  EXPECT_EQ(vModModels.models[VMOD_MODELS_DEFAULT - 1].link, -1);
  EXPECT_EQ(SetModel3DArraySize(3000), -1);
  EXPECT_EQ(g_reports.at(0), "Error setting model3d array size; size already set to 1750.");
  vModFreeBuffers();
  EXPECT_EQ(vModModels.capacity, 0);
  EXPECT_EQ(vModModels.freeHead, -1);

  EXPECT_EQ(SetModel3DArraySize(VMOD_MODELS_MAX + 1), -1);
  EXPECT_EQ(SetModel3DArraySize(-1), -1);
  // An accepted size is held until the next allocation. The two refused sizes before it leave no
  // trace, and the material capacity keeps its own default.
  EXPECT_EQ(SetModel3DArraySize(3000), 0);
  ASSERT_EQ(vModAllocateBuffers(), 0);
  EXPECT_EQ(vModModels.capacity, 3000);
  EXPECT_EQ(vModMaterialCapacity(), VMOD_MATERIALS_DEFAULT);
  vModFreeBuffers();
  EXPECT_EQ(vModMaterialCapacity(), 0);
}

TEST_F(ModelModuleTest, DriverTypeChoosesTheDrawRoutineAndPaletteShading) {
  EXPECT_EQ(vModDrawModel, &vModDrawModelSoftware);
  EXPECT_EQ(GetInverseZTolerance(), 0.01f);
  ASSERT_EQ(vModAllocateBuffers(), 0);
  EXPECT_EQ(vModDrawModel, &vModDrawModelSoftware);
  EXPECT_EQ(GetPaletteShading(), 1);
  SetPaletteShading(0);
  EXPECT_EQ(GetPaletteShading(), 0);
  vModFreeBuffers();

  qVidState.driverType = 1;
  ASSERT_EQ(vModAllocateBuffers(), 0);
  EXPECT_EQ(vModDrawModel, &vModDrawModelHardware);
  EXPECT_EQ(GetPaletteShading(), 0);
  // With driver type 1, palette shading stays at 0 even when a caller asks for 1.
  SetPaletteShading(1);
  EXPECT_EQ(GetPaletteShading(), 0);
  EXPECT_EQ(vModDrawModel(nullptr, 0), 0);
  vModFreeBuffers();
  // The driver type is still 1 here: a new start puts back the software routine, yet takes the
  // tolerance of 0.02 that belongs to type 1.
  vModInit();
  EXPECT_EQ(vModDrawModel, &vModDrawModelSoftware);
  EXPECT_EQ(GetInverseZTolerance(), 0.02f);
}

// The module starts before video is opened, so the path's own defaults are taken again when a
// mission's buffers are allocated on another path; a tolerance a script chose stays.
TEST_F(ModelModuleTest, PathDefaultsFollowThePathAtAllocation) {
  qCfgInit("Tests", "Models", "1");
  qCfgDeclare("GfxFlags_SW", QCFG_INT, 4, QCFG_SCOPE_SESSION)->value.i = 0x10;
  qCfgDeclare("GfxFlags_HW", QCFG_INT, 4, QCFG_SCOPE_SESSION)->value.i = 0x21;
  // The fixture's start ran before these settings were declared, so the module is started again
  // now that they exist.
  vModInit();
  EXPECT_EQ(GetInverseZTolerance(), 0.01f);
  EXPECT_EQ(vModGetGraphicsFlags(), 0x10);

  qVidState.driverType = 1;  // video opened on the 3D device after the module started
  ASSERT_EQ(vModAllocateBuffers(), 0);
  EXPECT_EQ(GetInverseZTolerance(), 0.02f);
  EXPECT_EQ(vModGetGraphicsFlags(), 0x21);
  qCfgFind("GfxFlags_HW")->value.i = 0x1;  // read through the setting, so later changes count
  EXPECT_EQ(vModGetGraphicsFlags(), 0x1);
  vModFreeBuffers();

  qVidState.driverType = 0;
  ASSERT_EQ(vModAllocateBuffers(), 0);
  EXPECT_EQ(GetInverseZTolerance(), 0.01f);
  EXPECT_EQ(vModGetGraphicsFlags(), 0x10);
  vModFreeBuffers();

  // A mission's initialisation script runs before the allocation: its tolerance is kept.
  SetInverseZTolerance(0.05f);
  qVidState.driverType = 1;
  ASSERT_EQ(vModAllocateBuffers(), 0);
  EXPECT_EQ(GetInverseZTolerance(), 0.05f);
  EXPECT_EQ(vModGetGraphicsFlags(), 0x1);
  vModFreeBuffers();
  vModInit();  // a new start takes the defaults again
  EXPECT_EQ(GetInverseZTolerance(), 0.02f);

  // TearDown shuts the module down once more, so a second vModShutdown must do no harm.
  vModShutdown();
  qCfgShutdown();
}

TEST_F(ModelModuleTest, FogScalesFollowTheirSettersUnlessTheRangeIsEmpty) {
  EXPECT_EQ(vModGetFogDistanceScale(), 0.005f);
  EXPECT_EQ(vModGetFogAltitudeScale(), 0.01f);
  // Each scale is one over the upper bound minus the lower: 900 - 700 gives 1/200, 340 - 300 gives
  // 1/40 and 340 - 330 gives 1/10.
  vModSetFogNear(700);
  EXPECT_EQ(vModGetFogDistanceScale(), 0.005f);
  vModSetFogFar(900);
  EXPECT_EQ(vModGetFogDistanceScale(), 1.0f / 200.0f);
  vModSetFogAltitudeLow(300);
  EXPECT_EQ(vModGetFogAltitudeScale(), 0.01f);
  vModSetFogAltitudeHigh(340);
  EXPECT_EQ(vModGetFogAltitudeScale(), 1.0f / 40.0f);
  vModSetFogAltitudeLow(330);
  EXPECT_EQ(vModGetFogAltitudeScale(), 1.0f / 10.0f);

  // The 3D device gets the fog colour too; the software path only stores it.
  vModSetFogColor(0.5f, 0.25f, 1.0f);
  EXPECT_EQ(qVidState.fogColor[0], 0.0f);
  qVidState.driverType = 1;
  vModSetFogColor(0.5f, 0.25f, 1.0f);
  // The device gets the colour on a 0 to 255 scale, 0.5 x 255 = 127.5, while the getter returns
  // the value as it was set.
  EXPECT_EQ(qVidState.fogColor[0], 127.5f);
  EXPECT_EQ(vModGetFogColor()[1], 0.25f);

  const float tint[3] = {1, 2, 3};
  vModSetTint(tint, 0.5f);
  // A null colour keeps the earlier tint and still changes the amount.
  vModSetTint(nullptr, 0.25f);
  EXPECT_EQ(vModGetTintColor()[2], 3.0f);
  EXPECT_EQ(vModGetTintAmount(), 0.25f);
}

// The set is cleared before filling, so unused places keep the cleared value. The list must fit
// the ids array, and each id must fit a byte.
vModZoneSet Zones(std::initializer_list<int> ids) {
  vModZoneSet set;
  vModZoneSetClear(&set);
  set.count = static_cast<u8>(ids.size());
  int i = 0;
  for (int id : ids) set.ids[i++] = static_cast<u8>(id);
  return set;
}

TEST_F(ModelModuleTest, ZoneSetsMatchOnASharedOrOpenZone) {
  const struct {
    vModZoneSet a, b;
    int32 match;
  } cases[] = {
      {Zones({4, 7}), Zones({7}), 1}, {Zones({4}), Zones({255}), 1}, {Zones({4}), Zones({5}), 0},
      {Zones({}), Zones({5}), 1},     {Zones({4, 6}), Zones({5, 3}), 0}, {Zones({255}), Zones({5}), 1},
  };
  // Sets match when they share an id, when either is empty or when either holds 255. Zones 4 and 6
  // against 5 and 3 meet none of these.
  for (const auto& c : cases) EXPECT_EQ(vModZoneSetsMatch(&c.a, &c.b), c.match);
  vModSetZoneChecking(0);
  // With checking off, the pair 4 and 5 that failed above now matches.
  EXPECT_EQ(vModZoneSetsMatch(&cases[2].a, &cases[2].b), 1);
  vModSetZoneChecking(1);

  *vModGetZoneFilter() = Zones({3, 255});
  EXPECT_EQ(vModZoneFilterAccepts(9), 1);
  *vModGetZoneFilter() = Zones({3, 4});
  // A filter of 3 and 4 turns 9 away but accepts 4 and the open zone 255; once cleared, it accepts
  // 9 too.
  EXPECT_EQ(vModZoneFilterAccepts(9), 0);
  EXPECT_EQ(vModZoneFilterAccepts(4), 1);
  EXPECT_EQ(vModZoneFilterAccepts(255), 1);
  vModZoneSetClear(vModGetZoneFilter());
  EXPECT_EQ(vModZoneFilterAccepts(9), 1);
}

TEST_F(ModelModuleTest, TextureScrollRefusesANullModel) {
  Model3D model{};
  EXPECT_EQ(vModSetTextureScroll(&model, 3, 0.5f, -1.0f), 0);
  EXPECT_TRUE(model.flags & VMOD_FLAG_TEXTURE_SCROLL);
  EXPECT_EQ(model.scrollV, -1.0f);
  EXPECT_EQ(vModSetTextureScroll(&model, 2, 0, 0), 0);
  EXPECT_FALSE(model.flags & VMOD_FLAG_TEXTURE_SCROLL);
  EXPECT_EQ(vModSetTextureScroll(nullptr, 1, 0, 0), 1);
  // Reading the first report also shows that the two good calls before it reported nothing.
  EXPECT_EQ(g_reports.at(0), "ERROR setting model texture scroll data; Null ptr.");
}

}  // namespace
