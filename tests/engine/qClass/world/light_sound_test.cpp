/*
 * Checks how light and sound nodes behave, both when updated on their own and through the worlds
 * that hold them. The light tests read vwLightData directly after a setter or an update pass, the
 * latter needing the camera to be set beforehand. The sound tests compare the voice kept in
 * vwSoundData with the log of the recording sound functions, which the fixture empties before a
 * test starts. Updating is what starts or moves a voice, while deactivating, renaming and deleting
 * act on it at once.
 */
#include <array>
#include <cmath>

#include "world_fixture.h"

namespace {

using scene::Reported;
using world::WorldTest;

// The cast does not look at classType, so the caller must pass a light node; the same goes for
// SoundOf and sound nodes.
vwLightData* LightOf(vwNode* n) { return static_cast<vwLightData*>(n->classData); }
vwSoundData* SoundOf(vwNode* n) { return static_cast<vwSoundData*>(n->classData); }

// The tolerance absorbs float rounding, such as that left by a quarter turn given as 1.5707964.
void ExpectVec(const Vec3& v, float x, float y, float z) {
  EXPECT_NEAR(v.x, x, 1e-5f);
  EXPECT_NEAR(v.y, y, 1e-5f);
  EXPECT_NEAR(v.z, z, 1e-5f);
}

// Ranges are stored in ascending order, so 64, 32 becomes 32, 64. Equal ranges are reported and
// the second is moved up by ten: 10, 10 becomes 10, 20 and -3, -3 becomes -3, 7.
TEST_F(WorldTest, LightRangesAreOrderedAndNeverEqual) {
  vwNode* light = vwLightNew();
  struct Case {
    float r1, r2;
    float range1, range2;
    bool reported;
  } cases[] = {
      {64, 32, 32, 64, false},
      {10, 10, 10, 20, true},
      {5, 100, 5, 100, false},
      {-3, -3, -3, 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r1 << ", " << c.r2);
    // Reports pile up across calls, so without this the report from the 10, 10 case would still be
    // found in the 5, 100 case, which expects none.
    scene::Reports().clear();
    // Cleared by hand so that the last check shows this very call marked the light as changed.
    LightOf(light)->changed = 0;
    ASSERT_EQ(vwLightSetRanges(light, c.r1, c.r2), 0);
    float r1 = 0, r2 = 0;
    vwLightGetRanges(light, &r1, &r2);
    EXPECT_EQ(r1, c.range1);
    EXPECT_EQ(r2, c.range2);
    EXPECT_FLOAT_EQ(LightOf(light)->range2Squared, c.range2 * c.range2);
    // Keeping the ranges apart keeps this divisor from being zero: 10, 10 gives 1 / (20 - 10) =
    // 0.1.
    EXPECT_FLOAT_EQ(LightOf(light)->inverseRangeSpan, 1.0f / (c.range2 - c.range1));
    EXPECT_EQ(Reported("Range2 can't be equal to Range1"), c.reported);
    EXPECT_EQ(LightOf(light)->changed, 1);
  }
}

TEST_F(WorldTest, NewLightDefaultsAndItsColourClamped) {
  vwNode* light = vwLightNew();
  ASSERT_NE(light, nullptr);
  const vwLightData* l = LightOf(light);
  EXPECT_EQ(light->classType, vwCLASS_LIGHT);
  EXPECT_TRUE(light->flags & vwNF_ACTIVE);
  EXPECT_TRUE(light->flags & vwNF_BBOX_VALID);
  // A new light already has a valid box, a unit cube with a as the lower corner and b as the upper
  // one.
  ExpectVec(light->bbox.a, 1, 1, -2);
  ExpectVec(light->bbox.b, 2, 2, -1);
  EXPECT_EQ(l->range1, 32.0f);
  EXPECT_EQ(l->range2, 64.0f);
  // 64 * 64 and 1 / 32 have exact float values, so these compare with EXPECT_EQ and need no
  // tolerance.
  EXPECT_EQ(l->range2Squared, 4096.0f);
  EXPECT_EQ(l->inverseRangeSpan, 1.0f / 32.0f);
  EXPECT_EQ(l->pointSource, 1);
  EXPECT_EQ(l->ambient, 1.0f);
  ExpectVec(l->worldDirection, 0, 1, 0);
  EXPECT_EQ(vwListFindNode(vwLIST_LIGHTS, light->description), light);

  // Channels are clamped to 0..1 and the call still succeeds: 2.0 becomes 1.0, -1.0 becomes 0.0,
  // and 0.5 stays.
  ASSERT_EQ(vwLightSetColor(light, 2.0f, 0.5f, -1.0f), 0);
  float r, g, b;
  vwLightGetColor(light, &r, &g, &b);
  EXPECT_EQ((std::array<float, 3>{r, g, b}), (std::array<float, 3>{1.0f, 0.5f, 0.0f}));

  // Point and directed source exclude each other, so setting one must clear the other.
  vwLightSetDirectedSource(light);
  EXPECT_EQ(l->directedSource, 1);
  EXPECT_EQ(l->pointSource, 0);
  // A node of another class gives 3 and a null node gives 5, so callers can tell the two mistakes
  // apart.
  EXPECT_EQ(vwLightSetAmbient(vwWorldNew(), 1.0f), 3);
  EXPECT_EQ(vwLightSetAmbient(nullptr, 1.0f), 5);
}

TEST_F(WorldTest, LightUpdateFollowsTheNodeIntoWorldAndViewSpace) {
  vwNode* w = vwWorldNew();
  vwNode* carrier = vwObject3DNew();
  vwObject3DSetTranslate(carrier, 10.0f, 0.0f, 0.0f);
  vwObject3DSetRotate(carrier, 0.0f, 1.5707964f, 0.0f);  // heading a quarter turn
  vwNode* spot = vwLightNew();
  vwLightSetTranslate(spot, 0.0f, 5.0f, 0.0f);
  vwLightSetDirectional(spot, 1);
  vwNodeAddChild(carrier, spot);
  vwNode* lamp = vwLightNew();
  vwLightSetTranslate(lamp, 1.0f, 2.0f, 3.0f);
  vwWorldAddLight(w, spot);
  vwWorldAddLight(w, lamp);

  // A camera at the origin looking down -z: view space has y and z of world space negated.
  const Matrix3x4 camera{{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}};
  // Must come before the update, which works out the view-space fields from this camera.
  qMthSetCamera(&camera);
  ASSERT_EQ(vwWorldUpdateLights(w), 0);

  const vwLightData* s = LightOf(spot);
  // The offset (0, 5, 0) lies along the axis of the carrier's turn, so the turn leaves it alone
  // and only the translation of 10 is added.
  ExpectVec(s->worldPosition, 10, 5, 0);
  // The carrier's quarter turn carries the light's -z axis to -x or +x; the direction is that axis.
  EXPECT_NEAR(std::fabs(s->worldDirection.x), 1.0f, 1e-5f);
  EXPECT_NEAR(s->worldDirection.z, 0.0f, 1e-5f);
  // Taking the direction to view space gives (x, -y, -z); the stored vector is the reverse of
  // that, (-x, y, z).
  ExpectVec(s->viewDirection, -s->worldDirection.x, s->worldDirection.y, s->worldDirection.z);
  EXPECT_NEAR(s->worldOrientation.z, 0.0f, 1e-6f);
  EXPECT_EQ(s->changed, 0);

  const vwLightData* l = LightOf(lamp);
  ExpectVec(l->worldPosition, 1, 2, 3);
  ExpectVec(l->worldPositionCopy, 1, 2, 3);
  ExpectVec(l->viewPosition, 1, -2, -3);

  // An inactive light is left as it was.
  vwNodeSetActive(lamp, 0);
  // The setter still marks the light as changed, but the update skips it, so the new position (4,
  // 4, 4) does not reach worldPosition and the mark stays at 1.
  vwLightSetTranslate(lamp, 4.0f, 4.0f, 4.0f);
  vwLightUpdate(lamp);
  ExpectVec(l->worldPosition, 1, 2, 3);
  EXPECT_EQ(l->changed, 1);
  vwWorldDeleteLight(w, spot);
  vwWorldDeleteLight(w, lamp);
}

TEST_F(WorldTest, SoundOfItsOwnPlaysFlatUnlessGivenAnOffset) {
  vwNode* w = vwWorldNew();
  vwNode* flat = vwSoundNew();
  vwSoundSetName(flat, "engine");
  vwNode* placed = vwSoundNew();
  vwSoundSetName(placed, "siren");
  vwSoundSetTranslate(placed, 1.0f, 2.0f, 3.0f);
  vwNode* silent = vwSoundNew();
  vwSoundSetName(silent, "no such sound");
  for (vwNode* n : {flat, placed, silent}) vwWorldAddSound(w, n);

  ASSERT_EQ(vwWorldUpdateSounds(w), 0);
  ASSERT_EQ(snd::CallsOf("play").size(), 1u);
  EXPECT_EQ(snd::CallsOf("play")[0].sound, snd::Sound("engine"));
  ASSERT_EQ(snd::CallsOf("play3d").size(), 1u);
  EXPECT_EQ(snd::CallsOf("play3d")[0].sound, snd::Sound("siren"));
  ExpectVec(snd::CallsOf("play3d")[0].position, 1, 2, 3);
  EXPECT_TRUE(snd::Reserved(SoundOf(flat)->voice));
  // Masking three flags and expecting one checks that the voice is reserved, the sound is not
  // positional and the update has cleared the change mark.
  EXPECT_EQ(SoundOf(flat)->flags & (vwSND_POSITIONAL | vwSND_RESERVED | vwSND_CHANGED), vwSND_RESERVED);
  EXPECT_TRUE(SoundOf(placed)->flags & vwSND_POSITIONAL);
  EXPECT_EQ(SoundOf(silent)->voice, nullptr);

  // Later passes start nothing new; the placed voice is moved to where the node is.
  vwWorldUpdateSounds(w);
  EXPECT_EQ(snd::CallsOf("play").size() + snd::CallsOf("play3d").size(), 2u);
  // Only the positional sound is moved; the flat one has no place to update.
  EXPECT_EQ(snd::CallsOf("update3d").size(), 1u);
  for (vwNode* n : {flat, placed, silent}) vwWorldDeleteSound(w, n);
}

TEST_F(WorldTest, SoundBelowANodePlaysInThreeDimensionsAndFollowsIt) {
  vwNode* carrier = vwObject3DNew();
  vwObject3DSetTranslate(carrier, 10.0f, 0.0f, -5.0f);
  vwNode* sound = vwSoundNew();
  vwSoundSetName(sound, "engine");
  ASSERT_EQ(vwNodeAddChild(carrier, sound), 0);

  vwSoundUpdate(sound);
  ASSERT_EQ(snd::CallsOf("play3d").size(), 1u);
  // The sound has no offset of its own, yet having a parent is enough to make it play in 3D at the
  // carrier's position.
  ExpectVec(snd::CallsOf("play3d")[0].position, 10, 0, -5);
  EXPECT_TRUE(snd::CallsOf("play").empty());

  vwObject3DSetTranslate(carrier, 20.0f, 1.0f, -5.0f);
  vwSoundUpdate(sound);
  ASSERT_EQ(snd::CallsOf("update3d").size(), 1u);
  EXPECT_EQ(snd::CallsOf("update3d")[0].voice, SoundOf(sound)->voice);
  ExpectVec(snd::CallsOf("update3d")[0].position, 20, 1, -5);
}

TEST_F(WorldTest, StoppedSoundWaitsForTheNextPassAndRenamingLetsTheVoiceGo) {
  vwNode* sound = vwSoundNew();
  vwSoundSetName(sound, "engine");
  vwSoundUpdate(sound);
  qSndVoice* first = SoundOf(sound)->voice;
  ASSERT_NE(first, nullptr);

  // Deactivating stops the voice straight away, frees its reservation and clears the pointer,
  // without waiting for an update.
  ASSERT_EQ(vwNodeSetActive(sound, 0), 0);
  EXPECT_EQ(snd::CallsOf("stop").size(), 1u);
  EXPECT_FALSE(snd::Reserved(first));
  EXPECT_EQ(SoundOf(sound)->voice, nullptr);
  vwSoundUpdate(sound);  // inactive: nothing
  EXPECT_EQ(snd::CallsOf("play").size(), 1u);

  vwNodeSetActive(sound, 1);
  EXPECT_EQ(snd::CallsOf("play").size(), 1u);  // not before the next pass
  vwSoundUpdate(sound);
  ASSERT_EQ(snd::CallsOf("play").size(), 2u);
  qSndVoice* second = SoundOf(sound)->voice;

  // A new name lets the old voice play out, no longer reserved, and starts the new sound.
  vwSoundSetName(sound, "siren");
  // Still the one stop from the deactivation above, so renaming added none.
  EXPECT_EQ(snd::CallsOf("stop").size(), 1u);
  EXPECT_FALSE(snd::Reserved(second));
  EXPECT_EQ(SoundOf(sound)->voice, nullptr);
  vwSoundUpdate(sound);
  EXPECT_EQ(snd::CallsOf("play").back().sound, snd::Sound("siren"));

  // Deleting stops the voice.
  qSndVoice* third = SoundOf(sound)->voice;
  ASSERT_EQ(vwSoundDelete(sound), 0);
  EXPECT_EQ(snd::CallsOf("stop").back().voice, third);
  EXPECT_FALSE(snd::Reserved(third));
}

}  // namespace

namespace {

TEST_F(WorldTest, DeletingAWorldDropsItFromItsLightsAndSounds) {
  vwNode* kept = vwWorldNew();
  vwNode* gone = vwWorldNew();
  vwNode* lamp = vwLightNew();
  vwNode* hum = vwSoundNew();
  // Both nodes belong to two worlds, so deleting one world has to take out just its own entry.
  for (vwNode* w : {kept, gone}) {
    ASSERT_EQ(vwWorldAddLight(w, lamp), vwSTATUS_OK);
    ASSERT_EQ(vwWorldAddSound(w, hum), vwSTATUS_OK);
  }
  ASSERT_EQ(vwWorldDelete(gone), vwSTATUS_OK);

  const auto* light = static_cast<const vwLightData*>(lamp->classData);
  const auto* sound = static_cast<const vwSoundData*>(hum->classData);
  // A leftover entry would point to a deleted node; the count must drop to 1 with the surviving
  // world at index 0.
  ASSERT_EQ(light->worldCount, 1);
  EXPECT_EQ(light->worlds[0], kept);
  ASSERT_EQ(sound->worldCount, 1);
  EXPECT_EQ(sound->worlds[0], kept);
  // The light can now leave the remaining world and be deleted as usual.
  EXPECT_EQ(vwWorldDeleteLight(kept, lamp), vwSTATUS_OK);
}

}  // namespace
