/*
 * Checks the environment a world node holds: its fog, the saved form of that fog, and its lists of
 * lights and sounds. Fog setters write to the world's record and mark bits in envChanged;
 * vwNodeUpdate passes the marked parts to the renderer, whose state is read back through the
 * vModGetFog functions. Loading a saved game fills the same record and marks the same bits, so it
 * too takes effect at the next update. Lights and sounds know which worlds list them, and deleting
 * one is refused until the worlds have let it go.
 */
#include <array>
#include <cstring>
#include <string>

#include "qModel/vmod_init.h"
#include "tests/support/support.h"
#include "world_fixture.h"

namespace {

using scene::Reported;
using world::WorldTest;

void ExpectModelFog(int32 on, int32 linear, float fogNear, float fogFar, float density) {
  EXPECT_EQ(vModGetFogOn(), on);
  EXPECT_EQ(vModGetFogLinear(), linear);
  EXPECT_FLOAT_EQ(vModGetFogNear(), fogNear);
  EXPECT_FLOAT_EQ(vModGetFogFar(), fogFar);
  EXPECT_FLOAT_EQ(vModGetFogDensity(), density);
}

TEST_F(WorldTest, FogReachesTheRendererAtTheWorldsUpdateOnly) {
  vwNode* w = vwWorldNew();
  // The renderer's fog is global state, so it gets known values that differ from those the world
  // is about to receive.
  vModSetFogOn(0);
  vModSetFogLinear(0);
  vModSetFogNear(0.0f);
  vModSetFogFar(1.0f);
  vModSetFogDensity(0.0f);
  ASSERT_EQ(vwWorldSetFogState(w, 1), 0);
  vwWorldSetFogColor(w, 2.0f, 0.5f, -1.0f);
  vwWorldSetFogRange(w, 10.0f, 100.0f);
  vwWorldSetFogDensity(w, 0.25f);
  vwWorldSetFogAltitude(w, 5.0f, 50.0f);
  ExpectModelFog(0, 0, 0.0f, 1.0f, 0.0f);  // only recorded so far
  // The five setters leave five bits pending; the update below brings them back to 0.
  EXPECT_EQ(Data(w)->envChanged, 0x2Fu);

  // Fog state 1 arrives as on and linear, state 2 further down as on and not linear.
  ASSERT_EQ(vwNodeUpdate(w), 0);
  ExpectModelFog(1, 1, 10.0f, 100.0f, 0.25f);
  EXPECT_FLOAT_EQ(vModGetFogAltitudeLow(), 5.0f);
  EXPECT_FLOAT_EQ(vModGetFogAltitudeHigh(), 50.0f);
  // The renderer clamps the colour, and the world keeps the clamped one.
  float r, g, b;
  vwWorldGetFogColor(w, &r, &g, &b);
  EXPECT_EQ((std::array<float, 3>{r, g, b}), (std::array<float, 3>{1.0f, 0.5f, 0.0f}));
  EXPECT_EQ((std::array<float, 3>{vModGetFogColor()[0], vModGetFogColor()[1], vModGetFogColor()[2]}),
            (std::array<float, 3>{1.0f, 0.5f, 0.0f}));
  EXPECT_EQ(Data(w)->envChanged, 0u);

  // Nothing changed: nothing is sent again.
  vModSetFogNear(7.0f);
  vwNodeUpdate(w);
  EXPECT_FLOAT_EQ(vModGetFogNear(), 7.0f);

  // Exponential, then off.
  vwWorldSetFogState(w, 2);
  vwNodeUpdate(w);
  ExpectModelFog(1, 0, 7.0f, 100.0f, 0.25f);
  // Switching off also sets the renderer's density to 0, while the world keeps its 0.25.
  vwWorldSetFogState(w, 0);
  vwNodeUpdate(w);
  ExpectModelFog(0, 0, 7.0f, 100.0f, 0.0f);

  // With a second world every update sends all of the updated world's fog (the density after
  // the state that switched it off).
  vwNode* other = vwWorldNew();
  vwWorldSetFogRange(other, 1.0f, 2.0f);
  vwNodeUpdate(other);
  EXPECT_FLOAT_EQ(vModGetFogNear(), 1.0f);
  // The world's own near value of 10 replaces the 1 left by the other world, although no setter
  // was called on this one since its last update.
  vwNodeUpdate(w);
  ExpectModelFog(0, 0, 10.0f, 100.0f, 0.25f);
}

TEST_F(WorldTest, FogGettersAndClassChecks) {
  vwNode* w = vwWorldNew();
  vwWorldSetFogState(w, 2);
  vwWorldSetFogRange(w, 3.0f, 4.0f);
  vwWorldSetFogDensity(w, 0.5f);
  vwWorldSetFogAltitude(w, 1.0f, 2.0f);
  int32 state = 0;
  float a = 0, b = 0, d = 0, low = 0, high = 0;
  // No update has run, so the getters are answering from the world's record and not from the
  // renderer.
  vwWorldGetFogState(w, &state);
  vwWorldGetFogRange(w, &a, &b);
  vwWorldGetFogDensity(w, &d);
  vwWorldGetFogAltitude(w, &low, &high);
  EXPECT_EQ(state, 2);
  EXPECT_EQ((std::array<float, 5>{a, b, d, low, high}), (std::array<float, 5>{3, 4, 0.5f, 1, 2}));

  // A null node gives 5, a node of another class gives 3 together with a report.
  EXPECT_EQ(vwWorldSetFogState(nullptr, 1), 5);
  EXPECT_EQ(vwWorldSetFogState(vwObject3DNew(), 1), 3);
  EXPECT_TRUE(Reported("Bad Class Found."));
}

TEST_F(WorldTest, SavedGameRestoresTheFogOfWorldsThatStillExist) {
  ktest::TempDir dir;
  const std::string path = (dir.path() / "game.sav").string();
  vwNode* alpha = vwWorldNew();
  // The description is what ties a saved chunk to its world at load time, so the two worlds need
  // different ones.
  vwNodeSetDescription(alpha, "Alpha");
  vwNode* beta = vwWorldNew();
  vwNodeSetDescription(beta, "Beta");
  vwWorldSetFogState(alpha, 1);
  vwWorldSetFogColor(alpha, 0.25f, 0.5f, 0.75f);
  vwWorldSetFogRange(alpha, 10.0f, 200.0f);
  vwWorldSetFogAltitude(alpha, 3.0f, 30.0f);
  vwWorldSetFogDensity(alpha, 0.125f);
  vwWorldSetFogState(beta, 2);
  ASSERT_EQ(qSaveWrite(path.c_str()), 1);

  vwWorldSetFogState(alpha, 0);
  vwWorldSetFogColor(alpha, 0, 0, 0);
  vwWorldSetFogRange(alpha, 0, 0);
  vwWorldSetFogAltitude(alpha, 0, 0);
  vwWorldSetFogDensity(alpha, 0);
  // Sends the zeroed fog before the load, so that the pending bits checked at the end come from
  // the load and not from the setters above.
  vwNodeUpdate(alpha);
  ASSERT_EQ(vwWorldDelete(beta), 0);  // its chunk finds no world and is skipped
  ASSERT_EQ(qSaveRead(path.c_str()), 1);

  const vwWorldData* d = Data(alpha);
  EXPECT_EQ(d->fogState, 1);
  EXPECT_EQ((std::array<float, 8>{d->fogColor[0], d->fogColor[1], d->fogColor[2], d->fogNear, d->fogFar,
                                  d->fogAltitudeLow, d->fogAltitudeHigh, d->fogDensity}),
            (std::array<float, 8>{0.25f, 0.5f, 0.75f, 10, 200, 3, 30, 0.125f}));
  EXPECT_EQ(d->envChanged, 0x2Fu);  // applied at the next update
}

// Size of the chunk SaveOddChunk writes; it has to be set before qSaveWrite runs the handler.
int g_chunkSize = 0;
int SaveOddChunk(CQSaveContext* context, void*) {
  std::string data(static_cast<size_t>(g_chunkSize), '\x01');
  return qSaveWriteChunk(context, "Alpha", data.data(), g_chunkSize);
}

// A record is 36 bytes: the fog state and eight floats, four bytes apiece. The sizes include one
// byte less, one byte more and exactly two records. All bytes are 0x01, so even a partly applied
// chunk that reached the state would make it nonzero.
TEST_F(WorldTest, LoadingAppliesOnlyAWholeRecord) {
  ktest::TempDir dir;
  vwNode* alpha = vwWorldNew();
  vwNodeSetDescription(alpha, "Alpha");
  vwNodeUpdate(alpha);
  for (int size : {0, 4, 35, 37, 72}) {
    SCOPED_TRACE(size);
    const std::string path = (dir.path() / ("odd" + std::to_string(size) + ".sav")).string();
    // A save whose "VWWorld" handler writes a chunk of another size.
    qSaveShutdown();
    qSaveInit();
    g_chunkSize = size;
    qSaveRegisterHandler("VWWorld", SaveOddChunk, nullptr, 1000, nullptr);
    ASSERT_EQ(qSaveWrite(path.c_str()), 1);
    qSaveShutdown();
    qSaveInit();
    vwWorldRegisterSaveHandler();
    // Reports pile up within a test; without this, the message from an earlier size would satisfy
    // the check for a later one.
    scene::Reports().clear();
    ASSERT_EQ(qSaveRead(path.c_str()), 1);
    EXPECT_EQ(Data(alpha)->envChanged, 0u);
    EXPECT_EQ(Data(alpha)->fogState, 0);
    EXPECT_TRUE(Reported("instead of 36; ignored"));
  }
}

TEST_F(WorldTest, ListedLightCannotBeDeletedUntilTheWorldLetsItGo) {
  vwNode* w = vwWorldNew();
  vwNode* other = vwWorldNew();
  vwNode* light = vwLightNew();
  ASSERT_EQ(vwWorldAddLight(w, light), 0);
  ASSERT_EQ(vwWorldAddLight(other, light), 0);
  const vwWorldData* d = Data(w);
  ASSERT_EQ(d->lightCount, 1);
  EXPECT_EQ(d->lights[0], light);
  EXPECT_EQ(d->lightData[0], light->classData);

  // Deletion is refused with 1 while a world lists the light. Leaving the first world is not
  // enough, as the second still holds it.
  EXPECT_EQ(vwLightDelete(light), 1);
  EXPECT_TRUE(Reported("Light attached to 2 world nodes"));
  EXPECT_EQ(vwWorldDeleteLight(w, light), 0);
  // A second removal finds nothing to take out and returns 5 with a report.
  EXPECT_EQ(vwWorldDeleteLight(w, light), 5);
  EXPECT_TRUE(Reported("ERROR deleting light; not found in world list."));
  EXPECT_EQ(vwLightDelete(light), 1);
  EXPECT_EQ(vwWorldDeleteLight(other, light), 0);
  EXPECT_EQ(vwLightDelete(light), 0);

  // The same both-ways lists for sound nodes; a sound the world does not list is refused.
  vwNode* sound = vwSoundNew();
  ASSERT_EQ(vwWorldAddSound(w, sound), 0);
  EXPECT_EQ(vwSoundDelete(sound), 1);
  EXPECT_EQ(vwWorldDeleteSound(w, sound), 0);
  EXPECT_EQ(vwWorldDeleteSound(w, sound), 5);
  EXPECT_EQ(vwSoundDelete(sound), 0);
  EXPECT_EQ(vwWorldAddLight(w, vwObject3DNew()), 3);
}

// The arrays lights and lightData run in parallel, so entry i of one must belong to entry i of the
// other. Adding again may change the order, which is why the arrays are compared with each other
// and not with the local vector.
TEST_F(WorldTest, ManyLightsKeepNodesAndDataInStep) {
  vwNode* w = vwWorldNew();
  std::vector<vwNode*> lights;
  for (int i = 0; i < 9; i++) {
    lights.push_back(vwLightNew());
    ASSERT_EQ(vwWorldAddLight(w, lights.back()), 0);
  }
  // Taking some out and adding again crosses the growth steps in both directions.
  for (int i : {0, 4, 8}) ASSERT_EQ(vwWorldDeleteLight(w, lights[i]), 0);
  for (int i : {0, 4, 8}) ASSERT_EQ(vwWorldAddLight(w, lights[i]), 0);
  const vwWorldData* d = Data(w);
  ASSERT_EQ(d->lightCount, 9);
  for (int i = 0; i < d->lightCount; i++) EXPECT_EQ(d->lightData[i], d->lights[i]->classData);
}

}  // namespace
