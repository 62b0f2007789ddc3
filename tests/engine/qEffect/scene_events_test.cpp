// The scene events: sounds and sound nodes, effects, lights and their fades, node activity,
// opacity, the hierarchy, cycling textures, camera parameters and fog.
#include "qModel/vmod_matl.h"
#include "qSound/qsnd_internal.h"
#include "tests/engine/qEffect/event_fixture.h"

namespace efftest {
namespace {

// Plays single scene events from short animation texts and checks the voices, lights, nodes,
// camera and fog they change. A test makes its nodes, loads the text with LoadOne, steps it with
// Frame and then reads the engine's own data, often straight from a node's class data. Tests that
// run a table free the animations and put back what the last row touched, so that no row passes on
// leftovers. The expected numbers follow from the frame lengths, since rates are per second.
class SceneEventTest : public EventTest {};

TEST_F(SceneEventTest, PlaySoundWithoutANodeIsUnpositionedAndWithOneIn3D) {
  OpenSound();
  Matrix3x4 listener{};
  // Ones on the diagonal and zeros elsewhere give an unturned listener at the origin.
  listener.m[0] = listener.m[4] = listener.m[8] = 1.0f;
  ASSERT_EQ(qSnd3DSetListener(&listener, nullptr), 1);
  vwObject3DSetTranslate(Node("speaker"), 10, 0, 0);
  // Node "0" stands for no node, and the sound then plays without a position although the event
  // has an offset.
  const struct {
    const char* sound;
    const char* node;
    bool plays, positioned;
  } cases[] = {
      {"beep", "0", true, false},
      {"beep", "speaker", true, true},
      {"missing", "speaker", false, false},  // a reference the sound set lacks does nothing
  };
  qSndSound* beep = qSndFind("beep");
  ASSERT_NE(beep, nullptr);
  for (const auto& c : cases) {
    qEffFreeAnims();
    // A beep still playing from the row before would look like one started by this row.
    qSndStop(beep);
    LoadOne(std::string("{ ANIMATIONS { { NAME a ROOT speaker ACTIVATION on_load NODES { speaker } SOUNDS { ") +
            c.sound + " } SEQUENCES { { EVENTS { { PLAY_SOUND SOUND " + c.sound + " NODE " + c.node +
            " OFFSET { 0 2 0 } } } } } } } }");
    Frame();
    // Nothing may be playing, so the record can be null and is tested before its fields are read.
    qsnd::VoiceRec* v = qsnd::Voice(beep->primaryVoice);
    const bool plays = v != nullptr && qSndVoiceIsPlaying(beep->primaryVoice) == 1;
    EXPECT_EQ(plays, c.plays) << c.sound << " " << c.node;
    if (!plays) continue;
    EXPECT_EQ(v->positioned != 0, c.positioned) << c.node;
    if (c.positioned) {
      // The speaker at (10, 0, 0) plus the offset (0, 2, 0) gives this point.
      EXPECT_VEC3_NEAR(v->position, (Vec3{10, 2, 0}), 1e-4);
    }
  }
}

TEST_F(SceneEventTest, OwnedLightAndSoundNodeJoinTheWorldWhenOnAndLeaveWhenOff) {
  vwNode* post = Node("post");
  vwObject3DSetTranslate(post, 5, 1, -5);
  qEffAnim* a = LoadOne(R"({ ANIMATIONS { { NAME a ROOT post ACTIVATION on_load NODES { post }
    SEQUENCES { { EVENTS {
      { LIGHT LIGHT lamp ON 1 POINT_SOURCE 1 DIRECTIONAL 1 SATURATED 1 FLAGS 0x1FE NODE post POSITION { 0 2 0 }
        ORIENTATION { 0 1 0 } RANGE1 3.0 RANGE2 9.0 COLOR { 0.5 0.25 1.0 } AMBIENT 0.2 DIFFUSE 0.7 }
      { SOUND_NODE SOUND_NODE hum ON 1 FLAGS 2 NODE post VECTOR { 0 1 0 } }
      { LIGHT AT 1.0 LIGHT lamp ON 0 }
      { SOUND_NODE SOUND_NODE hum ON 0 } } } } } } })");
  Frame(0.1f);
  // One lamp makes a count of 2, because the animation's own lights begin at index 1; the sound
  // nodes are laid out the same way.
  ASSERT_EQ(a->lightCount, 2);
  ASSERT_EQ(a->soundNodeCount, 2);
  qEffOwnedNode& lamp = a->lights[1];
  qEffOwnedNode& hum = a->soundNodes[1];
  EXPECT_STREQ(lamp.node->description, "lamp");
  EXPECT_EQ(lamp.inWorld, 1);
  EXPECT_EQ(hum.inWorld, 1);
  EXPECT_NE(lamp.node->flags & vwNF_ACTIVE, 0u);
  const auto* w = static_cast<const vwWorldData*>(world_->classData);
  // The world keeps its own counts of lights and sounds, so joining and leaving show here as well
  // as in inWorld.
  EXPECT_EQ(w->lightCount, 1);
  EXPECT_EQ(w->soundCount, 1);
  const auto* l = static_cast<const vwLightData*>(lamp.node->classData);
  EXPECT_VEC3_NEAR(l->translate, (Vec3{5, 3, -5}), 1e-5);  // relative to the post
  EXPECT_VEC3_NEAR(l->orientation, (Vec3{0, 1, 0}), 1e-6);
  EXPECT_FLOAT_EQ(l->range1, 3.0f);
  EXPECT_FLOAT_EQ(l->range2, 9.0f);
  EXPECT_FLOAT_EQ(l->color[1], 0.25f);
  EXPECT_FLOAT_EQ(l->ambient, 0.2f);
  EXPECT_FLOAT_EQ(l->diffuse, 0.7f);
  EXPECT_EQ(l->directional, 1);
  EXPECT_EQ(l->saturated, 1);
  EXPECT_EQ(l->pointSource, 1);
  const auto* s = static_cast<const vwSoundData*>(hum.node->classData);
  // The post at (5, 1, -5) plus the event's vector (0, 1, 0).
  EXPECT_VEC3_NEAR(s->offset, (Vec3{5, 2, -5}), 1e-5);
  // The off events are due 1.0 s after the sound node went on, and twelve frames make 1.2 s, which
  // passes that with some room for rounding.
  for (int32 f = 0; f < 12; ++f) Frame(0.1f);
  EXPECT_EQ(lamp.inWorld, 0);
  EXPECT_EQ(hum.inWorld, 0);
  EXPECT_EQ(w->lightCount, 0);
  EXPECT_EQ(w->soundCount, 0);
  // Leaving the world does not free the lamp: the animation still holds the node, now inactive, so
  // it can be read here.
  EXPECT_EQ(lamp.node->flags & vwNF_ACTIVE, 0u);
  EXPECT_EQ(a->state, ANIM_STATE_EXECUTED);
}

// One frame of half a second of a light fade from ranges (r1, r2) at rates (a, b).
TEST_F(SceneEventTest, FadeLightKeepsItsRangesApartAndAboveZero) {
  Node("post");
  // Each rate acts for 0.5 s. In the last row 3 - 5 = -2 becomes 1, and 4 - 5 = -1 is then raised
  // to 1 + 1 = 2, so range 1 has to be settled before range 2.
  const struct {
    float r1, r2, rate1, rate2, want1, want2;
  } cases[] = {
      {10, 30, -4, 2, 8, 31},    // plain rates
      {1, 30, -4, 0, 1, 30},     // range 1 below 0 becomes 1
      {10, 12, 0, -20, 10, 11},  // range 2 never falls below range 1 + 1
      {3, 4, -10, -10, 1, 2},    // both
  };
  for (const auto& c : cases) {
    qEffFreeAnims();
    char text[600];
    // A duration of 10 s is far beyond the single frame, so the whole half second counts and the
    // fade is still going when it is read.
    std::snprintf(text, sizeof text, R"({ ANIMATIONS { { NAME a ROOT post ACTIVATION on_load SEQUENCES { { EVENTS {
      { LIGHT LIGHT lamp ON 1 FLAGS 8 RANGE1 %g RANGE2 %g }
      { FADE_LIGHT LIGHT lamp RANGE_RATES { %g %g } COLOR_RATES { -1 0.5 0 } DURATION 10.0 } } } } } } })",
                  c.r1, c.r2, c.rate1, c.rate2);
    qEffAnim* a = LoadOne(text);
    Frame(0.5f);
    float r1 = 0, r2 = 0, rgb[3] = {};
    vwLightGetRanges(a->lights[1].node, &r1, &r2);
    vwLightGetColor(a->lights[1].node, &rgb[0], &rgb[1], &rgb[2]);
    EXPECT_FLOAT_EQ(r1, c.want1) << c.r1 << " " << c.r2;
    EXPECT_FLOAT_EQ(r2, c.want2) << c.r1 << " " << c.r2;
    // Red goes 1 - 1 x 0.5 = 0.5, while green would reach 1.25 and stops at 1.
    EXPECT_FLOAT_EQ(rgb[0], 0.5f);  // from white, clamped at 1
    EXPECT_FLOAT_EQ(rgb[1], 1.0f);
  }
}

TEST_F(SceneEventTest, FadeLightRatesChangeAndTheFadeEndsAtItsDuration) {
  Node("post");
  qEffAnim* a = LoadOne(R"({ ANIMATIONS { { NAME a ROOT post ACTIVATION on_load SEQUENCES { { EVENTS {
    { LIGHT LIGHT lamp ON 1 FLAGS 8 RANGE1 10.0 RANGE2 40.0 }
    { FADE_LIGHT LIGHT lamp RANGE_RATES { 1 0 } RANGE_RATE_CHANGES { 2 0 } DURATION 1.0 } } } } } } })");
  Frame(0.5f);  // rate 1 over 0.5 s, then 2
  Frame(0.5f);  // rate 2 over 0.5 s
  float r1 = 0, r2 = 0;
  vwLightGetRanges(a->lights[1].node, &r1, &r2);
  // The old rate is applied first and changed afterwards: 10 + 1 x 0.5 = 10.5, the rate becomes 1
  // + 2 x 0.5 = 2, then 10.5 + 2 x 0.5 = 11.5.
  EXPECT_FLOAT_EQ(r1, 11.5f);
  EXPECT_EQ(a->sequences[0].state, QEFF_SEQ_IN_PROGRESS) << "the duration is not passed yet";
  // The clock is now 1.5 s, 0.5 s past the duration, so 0.5 - 0.5 = 0 s of this frame is used and
  // the range stays put while the event ends.
  Frame(0.5f);  // the used time stops at the duration
  vwLightGetRanges(a->lights[1].node, &r1, &r2);
  EXPECT_FLOAT_EQ(r1, 11.5f);
  EXPECT_EQ(a->state, ANIM_STATE_EXECUTED);
}

TEST_F(SceneEventTest, SpawnEffectGoesOffAtItsReferencePoint) {
  const std::string archive = dir_.str() + "/fx.qbd";
  ASSERT_TRUE(ktest::WriteArchive(archive, {{"effects.qrd", ktest::QrdFromText("{ EFFECTS { { fx NAME puff } } }")}}));
  // The archive has to be open before the effects are loaded, since effects.qrd lies inside it.
  ASSERT_EQ(qRdrOpenArchive(archive.c_str(), 0), 1);
  // The effect definition names the node fx, so the node and its model are made before the
  // definitions are read.
  vwNode* fx = Loose("fx");
  Model3D* m = vModNewModel();
  const Vec3 quad[4] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  ASSERT_EQ(vModAddPolygon(m, 4, quad, nullptr, nullptr, 1, 1, vModZoneSet{0, {255, 255, 255}}), 0);
  vwNodeSetGraphicsData(fx, m);
  vwCameraSetTranslate(camera_, 0, 50, 300);  // effects closer to the camera than their near limit hide
  ASSERT_EQ(qEffLoadEffects(world_, camera_, "effects.qrd"), 0);
  vwNode* post = Node("post");
  vwObject3DSetTranslate(post, 10, 0, 0);
  // The quarter turn makes the rotated offset of node A differ from the plain one; without it both
  // readings would give the same point.
  vwObject3DSetRotate(post, 0, 3.14159265f / 2, 0);
  // The three events differ only in their reference: the named post, node A of the start call
  // (-200), and none at all (0), which leaves the offset as a world position.
  qEffAnim* a = LoadOne(R"({ ANIMATIONS { { NAME a ROOT post NODES { post } EFFECTS { puff } SEQUENCES { { EVENTS {
    { SPAWN_EFFECT EFFECT puff NODE post OFFSET { 0 1 0 } }
    { SPAWN_EFFECT EFFECT puff NODE -200 OFFSET { 0 1 0 } }
    { SPAWN_EFFECT EFFECT puff NODE 0 OFFSET { 0 1 0 } } } } } } } })");
  const Vec3 offsetA{0, 0, -2};
  ASSERT_NE(qEffAnimActivateAtNode(a, nullptr, post, &offsetA, nullptr), nullptr);
  Frame();
  std::vector<Vec3> at;
  for (vwListEntry* e = vwListGetHead(vwLIST_ALL); e != nullptr; e = e->next) {
    // Counts only live copies: entries already removed from the list and fx nodes without an
    // action are left out.
    if (!e->removed && e->node->action != nullptr && std::string(e->node->description) == "fx") {
      at.push_back(World(e->node));
    }
  }
  // Node A's point is the post (10, 0, 0), plus the turned offset (-2, 0, 0), plus the event's (0,
  // 1, 0), which makes (8, 1, 0).
  ASSERT_EQ(at.size(), 3u);
  // Node A's offset turns with the post: (0, 0, -2) a quarter turn about y is (-2, 0, 0) there.
  const Vec3 want[] = {{10, 1, 0}, {8, 1, 0}, {0, 1, 0}};
  // The order of the node list is not part of the check, so each wanted point is searched for
  // among all those found.
  for (const Vec3& w : want) {
    bool found = false;
    for (const Vec3& p : at) found = found || (std::fabs(p.x - w.x) < 1e-3f && std::fabs(p.y - w.y) < 1e-3f &&
                                               std::fabs(p.z - w.z) < 1e-3f);
    EXPECT_TRUE(found) << w.x << " " << w.y << " " << w.z;
  }
}

TEST_F(SceneEventTest, NodeActiveAndOpacitySwitches) {
  vwNode* box = Node("box");
  const auto* o = static_cast<const vwObject3DData*>(box->classData);
  // NODE -100 reaches the box as the animation's root without naming it. The opacity switch and
  // its value are independent, as the last two rows show: either one can change without the other.
  const struct {
    const char* event;
    bool active, opacityOn;
    float opacity;
  } cases[] = {
      {"{ NODE_ACTIVE VALUE 0 NODE -100 }", false, false, 1.0f},
      {"{ OPACITY ON 1 SET_VALUE 1 OPACITY 0.25 NODE box }", true, true, 0.25f},
      {"{ OPACITY ON 1 SET_VALUE 0 OPACITY 0.25 NODE box }", true, true, 1.0f},  // switched on, value kept
      {"{ OPACITY ON 2 SET_VALUE 1 OPACITY 0.5 NODE -100 }", true, false, 0.5f},  // only 1 switches on
  };
  for (const auto& c : cases) {
    qEffFreeAnims();
    // The first row turns the box off and later rows change its opacity, so all three settings go
    // back to known values before each load.
    vwNodeSetActive(box, 1);
    vwObject3DSetOpacityIsSet(box, 0);
    vwObject3DSetOpacity(box, 1.0f);
    LoadOne(std::string("{ ANIMATIONS { { NAME a ROOT box ACTIVATION on_load NODES { box } SEQUENCES { { EVENTS { ") +
            c.event + " } } } } } }");
    Frame();
    EXPECT_EQ((box->flags & vwNF_ACTIVE) != 0, c.active) << c.event;
    EXPECT_EQ((o->flags & vwO3D_OPACITY_SET) != 0, c.opacityOn) << c.event;
    EXPECT_FLOAT_EQ(o->opacity, c.opacity) << c.event;
  }
}

TEST_F(SceneEventTest, FadeOpacityRunsFromItsStartSwitchToItsEndSwitch) {
  vwNode* box = Node("box");
  const auto* o = static_cast<const vwObject3DData*>(box->classData);
  qEffAnim* a = LoadOne(R"({ ANIMATIONS { { NAME a ROOT box ACTIVATION on_load NODES { box } SEQUENCES { { EVENTS {
    { FADE_OPACITY NODE box ON_START 1 ON_END 0 FROM 1.0 TO 0.0 RATE -0.5 DURATION 2.0 } } } } } } })");
  Frame(0.5f);
  // The start switch acts on the first frame, together with the first step of the fade: 1 - 0.5 x
  // 0.5 = 0.75.
  EXPECT_NE(o->flags & vwO3D_OPACITY_SET, 0u);
  EXPECT_FLOAT_EQ(o->opacity, 0.75f);
  Frame(1.0f);
  EXPECT_FLOAT_EQ(o->opacity, 0.25f);
  // This frame takes the clock to 2.5 s, past the duration of 2, so the value lands on TO and the
  // end switch turns the opacity off.
  Frame(1.0f);
  EXPECT_EQ(o->flags & vwO3D_OPACITY_SET, 0u);
  EXPECT_FLOAT_EQ(o->opacity, 0.0f);
  EXPECT_EQ(a->state, ANIM_STATE_EXECUTED);
}

TEST_F(SceneEventTest, ChildrenAreAddedOnceAndRemoved) {
  vwNode* parent = Node("parent");
  vwNode* child = Loose("child");
  // Both additions are due in the first frame. The second must change nothing, or a single removal
  // would leave the child attached.
  LoadOne(R"({ ANIMATIONS { { NAME a ROOT parent ACTIVATION on_load NODES { parent child } SEQUENCES { { EVENTS {
    { ADD_CHILD PARENT parent CHILD child } { ADD_CHILD PARENT parent CHILD child }
    { REMOVE_CHILD AT 1.0 PARENT parent CHILD child } } } } } } })");
  Frame(0.5f);
  EXPECT_EQ(parent->childCount, 1);
  EXPECT_EQ(child->parentCount, 1);
  // A step of 1.1 s passes the 1.0 s that the removal waits after the second addition.
  Frame(1.1f);
  EXPECT_EQ(parent->childCount, 0);
  EXPECT_EQ(child->parentCount, 0);
}

TEST_F(SceneEventTest, CycleTextureShowsItsFrameOnlyWithFlagOne) {
  vwNode* sign = Node("sign");
  vModMaterial scratch;
  vModMaterialSetDefaults(&scratch);
  // An unusual red value keeps the find-or-add call from returning a material that something else
  // uses, since the cycle hangs on the material and not on the model.
  scratch.r = 42.0f;
  Model3D* m = vModNewModel();
  const Vec3 quad[4] = {{-1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {-1, 1, 0}};
  ASSERT_EQ(vModAddPolygon(m, 4, quad, nullptr, vModFindOrAddMaterial(&scratch), 1, 1, vModZoneSet{0, {255, 255, 255}}), 0);
  vwNodeSetGraphicsData(sign, m);
  ASSERT_EQ(CycleTextureSetOn(m, 4), 0);
  // The cycle exists only after CycleTextureSetOn, so the pointer is taken here. It has four
  // frames, which is why frame 6 shows as 6 - 4 = 2.
  const vModCycleTexture* cycle = m->polys[0].material->cycle;
  ASSERT_NE(cycle, nullptr);
  const struct {
    int32 flags, frame;
    float position;
  } cases[] = {{1, 2, 2.0f}, {1, 6, 2.0f}, {0, 3, 1.5f}};  // a frame past the end wraps; flag 0 does nothing
  for (const auto& c : cases) {
    qEffFreeAnims();
    // No whole frame number can give 1.5, so a position that was left alone is easy to tell from
    // one that was set.
    m->polys[0].material->cycle->position = 1.5f;
    LoadOne("{ ANIMATIONS { { NAME a ROOT sign ACTIVATION on_load NODES { sign } SEQUENCES { { EVENTS { { CYCLE_TEXTURE FLAGS " +
            std::to_string(c.flags) + " NODE sign FRAME " + std::to_string(c.frame) + " } } } } } } }");
    Frame();
    EXPECT_FLOAT_EQ(cycle->position, c.position) << c.frame;
  }
}

TEST_F(SceneEventTest, CameraEventsSetTheFlaggedValuesAndInterpolateThem) {
  Node("rig");
  // Known starting values are needed because the test also checks which of them the event leaves
  // alone.
  vwCameraSetNearFarClip(camera_, 1, 100);
  vwCameraSetFOV(camera_, 1.0f, 0.75f);
  vwCameraSetZoom(camera_, 1, 1);
  vwCameraSetLODMultiplier(camera_, 1);
  // The text gives five values, but 0x26 has three bits set and only three values change: the far
  // clip, the LOD and the horizontal zoom. In the field-of-view triples the numbers are start, end
  // and rate.
  qEffAnim* a = LoadOne(R"({ ANIMATIONS { { NAME a ROOT rig ACTIVATION on_load NODES { cam } SEQUENCES { { EVENTS {
    { CAMERA FLAGS 0x26 NODE cam NEAR 9.0 FAR 200.0 LOD 2.0 HZOOM 3.0 VZOOM 9.0 }
    { INTERPOLATE_CAMERA FLAGS 0x18 NODE cam HFOV { 1.0 2.0 0.5 } VFOV { 0.5 0.1 -0.2 } DURATION 2.0 } } } } } } })");
  float nearClip = 0, farClip = 0, lod = 0, zx = 0, zy = 0, fx = 0, fy = 0;
  // The first camera event ends at once, so the interpolation begins in the same frame and already
  // has its full second.
  Frame(1.0f);
  vwCameraGetNearFarClip(camera_, &nearClip, &farClip);
  vwCameraGetLODMultiplier(camera_, &lod);
  vwCameraGetZoom(camera_, &zx, &zy);
  EXPECT_FLOAT_EQ(nearClip, 1.0f) << "near not flagged: kept";
  EXPECT_FLOAT_EQ(farClip, 200.0f);
  EXPECT_FLOAT_EQ(lod, 2.0f);
  EXPECT_FLOAT_EQ(zx, 3.0f);
  EXPECT_FLOAT_EQ(zy, 1.0f);
  vwCameraGetFOV(camera_, &fx, &fy);
  // Start plus rate times one second: 1 + 0.5 = 1.5, and for the vertical angle 0.5 - 0.2 = 0.3.
  EXPECT_FLOAT_EQ(fx, 1.5f);
  EXPECT_FLOAT_EQ(fy, 0.3f);
  // The clock is now 2.5 s against a duration of 2, so the event finishes and must not run on to
  // 2.25.
  Frame(1.5f);
  vwCameraGetFOV(camera_, &fx, &fy);
  EXPECT_FLOAT_EQ(fx, 2.0f) << "the end values";
  EXPECT_FLOAT_EQ(fy, 0.1f);
  EXPECT_EQ(a->state, ANIM_STATE_EXECUTED);
}

TEST_F(SceneEventTest, FogSetsTheFlaggedPartsOfTheWorldsFog) {
  Node("post");
  // Sets a range that differs from the event's 70 and 90, so that an unwanted change would show.
  vwWorldSetFogRange(world_, 10, 20);
  // The flags 0x7 cover the state, the color and the altitude; the range is in the text as well
  // but must not be applied.
  LoadOne(R"({ ANIMATIONS { { NAME a ROOT post ACTIVATION on_load SEQUENCES { { EVENTS {
    { FOG FLAGS 0x7 STATE 2 COLOR { 0.1 0.2 0.3 } ALTITUDE { 5 50 } RANGE { 70 90 } } } } } } } })");
  Frame();
  const auto* w = static_cast<const vwWorldData*>(world_->classData);
  EXPECT_EQ(w->fogState, 2);
  EXPECT_FLOAT_EQ(w->fogColor[2], 0.3f);
  EXPECT_FLOAT_EQ(w->fogAltitudeLow, 5.0f);
  EXPECT_FLOAT_EQ(w->fogAltitudeHigh, 50.0f);
  EXPECT_FLOAT_EQ(w->fogNear, 10.0f) << "range not flagged";
  EXPECT_FLOAT_EQ(w->fogFar, 20.0f);
}

}  // namespace
}  // namespace efftest
