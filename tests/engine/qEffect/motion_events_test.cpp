// The transform and motion events: position, scale and orientation, ballistic flight with
// ground contact, interpolation with the model fade, key frames and beams.
#include "qSound/qsnd_internal.h"
#include "tests/engine/qEffect/event_fixture.h"

namespace efftest {
namespace {

constexpr float kQuarter = 3.14159265f / 2;

class MotionEventTest : public EventTest {
 protected:
  // The first event of the first sequence (its run-time fields).
  const u8* Event(qEffAnim* a) { return a->sequences[0].events; }
};

TEST_F(MotionEventTest, PositionSetsOrAddsTheVectorPlusItsReferencePoint) {
  vwNode* box = Node("box");
  vwNode* post = Node("post");
  vwObject3DSetTranslate(post, 10, 0, 0);
  vwObject3DSetRotate(post, 0, kQuarter, 0);
  const struct {
    const char* fields;
    Vec3 want;
  } cases[] = {
      {"VECTOR { 1 2 3 } NODE box", {1, 2, 3}},
      {"FLAGS 1 VECTOR { 1 2 3 } NODE box", {2, 3, 4}},
      {"VECTOR { 1 2 3 } NODE box REFERENCE post", {11, 2, 3}},
      {"VECTOR { 1 2 3 } NODE box REFERENCE -200", {9, 2, 3}},  // node A's offset turns with it
      {"VECTOR { 1 2 3 } NODE cam", {0, 0, 0}},                 // the camera moves instead
  };
  for (const auto& c : cases) {
    qEffFreeAnims();
    vwObject3DSetTranslate(box, 1, 1, 1);
    vwCameraSetTranslate(camera_, 0, 0, 0);
    qEffAnim* a = LoadOne(std::string("{ ANIMATIONS { { NAME a ROOT box NODES { box post cam } SEQUENCES { { EVENTS {"
                                      " { POSITION ") + c.fields + " } } } } } } }");
    const Vec3 offsetA{0, 0, -2};
    ASSERT_NE(qEffAnimActivateAtNode(a, nullptr, post, &offsetA, nullptr), nullptr);
    Frame();
    if (std::string(c.fields).find("cam") != std::string::npos) {
      Vec3 p{};
      vwCameraGetTranslate(camera_, &p.x, &p.y, &p.z);
      EXPECT_VEC3_NEAR(p, (Vec3{1, 2, 3}), 1e-5);
      EXPECT_VEC3_NEAR(Translate(box), (Vec3{1, 1, 1}), 1e-5);
    } else {
      EXPECT_VEC3_NEAR(Translate(box), c.want, 1e-4) << c.fields;
    }
  }
}

TEST_F(MotionEventTest, OrientationSetsAddsOrTakesItsSourcesRotation) {
  vwNode* box = Node("box");
  vwNode* arm = Node("arm");
  vwObject3DSetRotate(arm, 0, 0.5f, 0);
  vwNode* hand = Node("hand", arm);
  vwObject3DSetRotate(hand, 0, 0.25f, 0);
  const struct {
    const char* fields;
    Vec3 want;
  } cases[] = {
      {"ANGLES { 0.5 0 0 } NODE box", {0.5f, 0, 0}},
      {"FLAGS 1 ANGLES { 0.5 0 0 } NODE box", {0.5f, 1, 0}},
      {"FLAGS 2 ANGLES { 0.5 0 0 } NODE box SOURCE hand", {0.5f, 0.25f, 0}},  // the source's own rotation
      {"FLAGS 2 ANGLES { 0.5 0 0 } NODE box", {0.5f, 0, 0}},
      {"FLAGS 4 ANGLES { 0.5 0 0 } NODE box SOURCE hand", {0.5f, 0.75f, 0}},  // its world orientation
  };
  for (const auto& c : cases) {
    qEffFreeAnims();
    vwObject3DSetRotate(box, 0, 1, 0);
    LoadOne(std::string("{ ANIMATIONS { { NAME a ROOT box ACTIVATION on_load NODES { box hand } SEQUENCES { { EVENTS {"
                        " { ORIENTATION ") + c.fields + " } } } } } } }");
    Frame();
    EXPECT_VEC3_NEAR(Rotate(box), c.want, 1e-5) << c.fields;
  }
}

TEST_F(MotionEventTest, BallisticWithNoGroundEndsAfterFifteenSecondsOfFalling) {
  vwNode* rock = Node("rock");
  vwObject3DSetTranslate(rock, 1000, 5, 1000);  // beyond the ground
  qEffAnim* a = LoadOne(R"({ ANIMATIONS { { NAME a ROOT rock ACTIVATION on_load NODES { rock } SEQUENCES { { EVENTS {
    { BALLISTIC FLAGS 0x5 NODE rock GRAVITY -1.0 } } } } } } })");
  // The first second only gains speed; each later one falls with no ground below.
  for (int32 f = 0; f < 16; ++f) Frame(1.0f);
  EXPECT_EQ(a->sequences[0].state, QEFF_SEQ_IN_PROGRESS);
  EXPECT_FLOAT_EQ(qEffEvF32(Event(a), 248), 15.0f);
  Frame(1.0f);
  EXPECT_EQ(a->state, ANIM_STATE_EXECUTED);
}

// Landing hops by half the step while the horizontal speed is 0.1 or more, and each contact keeps
// a fifth of the velocity until the speed is below the acceleration: then the event ends.
TEST_F(MotionEventTest, BallisticLandsWithHopsAndDampingUntilItStops) {
  OpenSound();
  Matrix3x4 listener{};
  listener.m[0] = listener.m[4] = listener.m[8] = 1.0f;
  qSnd3DSetListener(&listener, nullptr);
  vwNode* rock = Node("rock");
  vwObject3DSetTranslate(rock, 0, 1, 0);
  qEffAnim* a = LoadOne(R"({ ANIMATIONS { { NAME a ROOT rock ACTIVATION on_load NODES { rock } SOUNDS { beep }
    SEQUENCES {
      { EVENTS { { BALLISTIC FLAGS 0x1805 NODE rock VELOCITY { 2 -10 0 } ACCELERATION { 0 -5 0 }
                   SEQUENCE landed SOUND beep FULL_VOLUME_SPEED 20.0 } } }
      { NAME landed WAITING 1 EVENTS { { CALLBACK VALUE 5 } } } } } } })");
  const struct {
    float x, y;
    bool running;
  } frames[] = {{1, 2.5f, true}, {1.2f, 0.25f, true}, {1.4f, 1.75f, true}, {1.44f, 0, false}};
  for (const auto& f : frames) {
    Frame(0.5f);
    EXPECT_VEC3_NEAR(Translate(rock), (Vec3{f.x, f.y, 0}), 1e-4);
    EXPECT_EQ(a->state == ANIM_STATE_RUNNING, f.running) << f.y;
  }
  EXPECT_EQ(g_callbackValues, (std::vector<int32>{5, 5, 5, 0})) << "the landing sequence at each contact";
  qsnd::VoiceRec* v = qsnd::Voice(qSndFind("beep")->primaryVoice);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->positioned, 1u);
}

// A rock meets the ground at speed 10 under a gravity of -10: the contact sound's level is the
// speed over the full-volume speed, at most 1; a speed below 0 stands for ten times the gravity's
// strength (not a negative level), 0 for full volume.
TEST_F(MotionEventTest, ContactSoundLevelFollowsTheImpactSpeed) {
  OpenSound();
  Matrix3x4 listener{};
  listener.m[0] = listener.m[4] = listener.m[8] = 1.0f;
  qSnd3DSetListener(&listener, nullptr);
  vwNode* rock = Node("rock");
  const std::pair<float, float> cases[] = {{-1.0f, 0.1f}, {0.0f, 1.0f}, {20.0f, 0.5f}, {5.0f, 1.0f}};
  for (const auto& [full, level] : cases) {
    qEffFreeAnims();
    qSndStop(qSndFind("beep"));
    vwObject3DSetTranslate(rock, 0, 1, 0);
    char text[400];
    std::snprintf(text, sizeof text, R"({ ANIMATIONS { { NAME a ROOT rock ACTIVATION on_load NODES { rock } SOUNDS { beep }
      SEQUENCES { { EVENTS { { BALLISTIC FLAGS 0x1005 NODE rock GRAVITY -10.0 VELOCITY { 0 -10 0 } SOUND beep
        FULL_VOLUME_SPEED %g } } } } } } })",
                  full);
    LoadOne(text);
    Frame(0.5f);
    qsnd::VoiceRec* v = qsnd::Voice(qSndFind("beep")->primaryVoice);
    ASSERT_NE(v, nullptr) << full;
    EXPECT_EQ(v->levelMb, qSndVolumeToDb(level)) << full;
  }
}

// The ground probe hides the animation's root from itself and gives it back its flag as it was.
TEST_F(MotionEventTest, GroundProbeLeavesTheRootsAltitudeFlagAsItWas) {
  vwNode* rock = Node("rock");
  for (int32 surface : {0, 1}) {
    qEffFreeAnims();
    vwObject3DSetTranslate(rock, 0, 5, 0);
    vwNodeSetAltitudeSurface(rock, surface);
    LoadOne(R"({ ANIMATIONS { { NAME a ROOT rock ACTIVATION on_load NODES { rock } SEQUENCES {
      { EVENTS { { BALLISTIC FLAGS 0x5 NODE rock VELOCITY { 0 -1 0 } } } } } } } })");
    Frame(0.5f);
    EXPECT_EQ((rock->flags & vwNF_ALTITUDE_SURFACE) != 0, surface == 1);
  }
}

TEST_F(MotionEventTest, RandomLaunchMapsTheElevationLinearly) {
  vwNode* rock = Node("rock");
  const struct {
    float heading, elevation;
    Vec3 dir;
  } cases[] = {
      {0, 90, {0, 1, 0}},       // straight up
      {0, 45, {0, 0.5f, -0.5f}},  // half up, half along the heading: not a unit vector
      {90, 45, {-0.5f, 0.5f, 0}},
      {0, -90, {0, -1, 0}},
  };
  for (const auto& c : cases) {
    qEffFreeAnims();
    vwObject3DSetTranslate(rock, 0, 0, 0);
    const int32 index = *qEffRandomIndex();
    char text[400];
    std::snprintf(text, sizeof text, R"({ ANIMATIONS { { NAME a ROOT rock ACTIVATION on_load NODES { rock }
      SEQUENCES { { EVENTS { { BALLISTIC FLAGS 0x8 NODE rock HEADING { %g %g } ELEVATION { %g %g } SPEED { 4 4 } } } } } } } })",
                  c.heading, c.heading, c.elevation, c.elevation);
    qEffAnim* a = LoadOne(text);
    Frame(0.5f);
    EXPECT_VEC3_NEAR(qEffEvVec3(Event(a), 112), c.dir, 1e-6);
    EXPECT_VEC3_NEAR(Translate(rock), (Vec3{2 * c.dir.x, 2 * c.dir.y, 2 * c.dir.z}), 1e-5);
    EXPECT_EQ(*qEffRandomIndex(), (index + 4) % QEFF_RANDOM_COUNT);
  }
}

TEST_F(MotionEventTest, InterpolationEndingInsideAFrameLeavesTheRestToTheNextEvent) {
  vwNode* box = Node("box");
  qEffSetEventHandler(SEQ_NOP, Recorder);
  LoadOne(R"({ ANIMATIONS { { NAME a ROOT box ACTIVATION on_load NODES { box } SEQUENCES { { EVENTS {
    { INTERPOLATE FLAGS 1 NODE box TRANSLATE_START { 0 0 0 } TRANSLATE_END { 3 0 0 } TRANSLATE_RATE { 1 0 0 }
      DURATION 3.0 }
    { NOP } } } } } } })");
  for (float x : {0.8f, 1.6f, 2.4f}) {
    Frame(0.8f);
    EXPECT_NEAR(Translate(box).x, x, 1e-5);
  }
  EXPECT_EQ(CallsOf(SEQ_NOP), 0);
  Frame(0.8f);  // ends 0.6 s into the frame: the end value, and 0.2 s for the next event
  EXPECT_FLOAT_EQ(Translate(box).x, 3.0f);
  ASSERT_EQ(CallsOf(SEQ_NOP), 1);
  EXPECT_NEAR(g_calls.back().timeLeft, 0.2f, 1e-5);
}

// The model fade is the model's morph flag and weight: above 1 cut to 1, below 0.00001 off.
TEST_F(MotionEventTest, ModelFadeSetsTheMorphFlagAndWeight) {
  vwNode* box = Node("box");
  Model3D* m = vModNewModel();
  vwNodeSetGraphicsData(box, m);
  const struct {
    float start, rate;
    bool on;
    float weight;
  } cases[] = {{0.5f, 0.25f, true, 0.75f}, {0.9f, 1.0f, true, 1.0f}, {2.0f, 0.0f, true, 1.0f}, {0.5f, -0.5f, false, 0.0f}};
  for (const auto& c : cases) {
    qEffFreeAnims();
    m->flags &= ~VMOD_FLAG_MORPH;
    m->morphWeight = 0;
    char text[400];
    std::snprintf(text, sizeof text, R"({ ANIMATIONS { { NAME a ROOT box ACTIVATION on_load NODES { box } SEQUENCES {
      { EVENTS { { INTERPOLATE FLAGS 8 NODE box FADE { %g 0.0 %g } DURATION 5.0 } } } } } } })",
                  c.start, c.rate);
    LoadOne(text);
    Frame(1.0f);
    EXPECT_EQ((m->flags & VMOD_FLAG_MORPH) != 0, c.on) << c.start << " " << c.rate;
    EXPECT_NEAR(m->morphWeight, c.weight, 1e-6) << c.start << " " << c.rate;
  }
}

TEST_F(MotionEventTest, InterpolatedScaleStaysAboveAThousandth) {
  vwNode* box = Node("box");
  LoadOne(R"({ ANIMATIONS { { NAME a ROOT box ACTIVATION on_load NODES { box } SEQUENCES { { EVENTS {
    { INTERPOLATE FLAGS 6 NODE box ROTATE_START { 0 1 0 } ROTATE_RATE { 0 0.5 0 } SCALE_START { 1 1 1 }
      SCALE_RATE { -5 0 1 } DURATION 5.0 } } } } } } })");
  Frame(1.0f);
  EXPECT_VEC3_NEAR(ScaleOf(box), (Vec3{0.001f, 1, 2}), 1e-6);
  EXPECT_VEC3_NEAR(Rotate(box), (Vec3{0, 1.5f, 0}), 1e-6);
}

// A frame from 0.5 s to 1.5 s passes the first key's end at 1 s; the second key starts at 1.8 s.
TEST_F(MotionEventTest, KeyFramesWhoseNextKeyHasTheSameChannelsDoNotSnap) {
  vwNode* box = Node("box");
  const struct {
    const char* second;
    float x;
  } cases[] = {
      {"TRANSLATE { 20 0 0 0 0 0 }", 5.0f},        // left where it was: the next key takes over
      {"ROTATE { 0 0 0 1 0 1 0 }", 10.0f},        // another channel: the first key runs to its end
  };
  for (const auto& c : cases) {
    qEffFreeAnims();
    qEffAnim* a = LoadOne(std::string(R"({ ANIMATIONS { { NAME a ROOT box ACTIVATION on_load NODES { box } SEQUENCES {
      { EVENTS { { KEYFRAMES NODE box KEYS { { START 0 END 1 TRANSLATE { 0 0 0 10 0 0 } } { START 1.8 END 3 )") +
                          c.second + " } } } } } } } } }");
    Frame(0.5f);
    EXPECT_FLOAT_EQ(Translate(box).x, 5.0f);
    Frame(1.0f);
    EXPECT_FLOAT_EQ(Translate(box).x, c.x) << c.second;
    EXPECT_EQ(qEffEvI32(Event(a), 28), 1) << "on the second key";
    Frame(2.0f);
    EXPECT_EQ(a->state, ANIM_STATE_EXECUTED);
  }
}

// The start orientation, then the turn by |rate x t| about the rate's axis: a quarter turn about
// y followed by a quarter turn about x.
TEST_F(MotionEventTest, KeyFrameRotationTurnsFromItsStartOrientation) {
  vwNode* box = Node("box");
  qMthQuat start;
  qMthQuatFromEuler(&start, kQuarter, 0, 0);
  char text[500];
  std::snprintf(text, sizeof text, R"({ ANIMATIONS { { NAME a ROOT box ACTIVATION on_load NODES { box } SEQUENCES {
    { EVENTS { { KEYFRAMES NODE box KEYS { { START 0 END 2 ROTATE { %.9g %.9g %.9g %.9g %.9g 0 0 } } } } } } } } } })",
                start.x, start.y, start.z, start.w, kQuarter);
  LoadOne(text);
  Frame(1.0f);
  Matrix3x4 turnY, turnX, want{}, got;
  qMthMatrixFromEuler(&turnY, 0, kQuarter, 0);
  qMthMatrixFromEuler(&turnX, kQuarter, 0, 0);
  for (int32 i = 0; i < 3; ++i) {
    for (int32 j = 0; j < 3; ++j) {
      for (int32 k = 0; k < 3; ++k) want.m[3 * i + j] += turnY.m[3 * i + k] * turnX.m[3 * k + j];
    }
  }
  const Vec3 r = Rotate(box);
  qMthMatrixFromEuler(&got, r.x, r.y, r.z);
  for (int32 i = 0; i < 9; ++i) EXPECT_NEAR(got.m[i], want.m[i], 1e-5) << i;
}

TEST_F(MotionEventTest, BeamStretchesBetweenItsNodesAndFollowsThem) {
  vwNode* beam = Node("beam");
  vwNode* from = Node("from");
  vwNode* to = Node("to");
  vwObject3DSetTranslate(from, 1, 2, 3);
  vwObject3DSetTranslate(to, 1, 6, 0);
  vwObject3DSetScale(beam, 0.5f, 0.25f, 1);
  qEffAnim* a = LoadOne(R"({ ANIMATIONS { { NAME a ROOT beam ACTIVATION on_load NODES { beam from to } SEQUENCES {
    { EVENTS { { BEAM FLAGS 0x21 NODE beam FROM from TO to DURATION 1.0 } } } } } } })");
  for (const Vec3& target : {Vec3{1, 6, 0}, Vec3{-4, 2, 3}}) {
    vwObject3DSetTranslate(to, target.x, target.y, target.z);
    Frame(0.25f);
    EXPECT_VEC3_NEAR(Translate(beam), (Vec3{1, 2, 3}), 1e-6);
    const Vec3 s = ScaleOf(beam);
    EXPECT_FLOAT_EQ(s.x, 0.5f);
    EXPECT_FLOAT_EQ(s.y, 0.25f);
    EXPECT_FLOAT_EQ(s.z, qMthApproxSqrt(25.0f)) << "the approximate length";
    // Its length axis (-z) turned to the target, 5 units away.
    const Vec3 tip = World(beam, Vec3{0, 0, -5 / s.z});
    EXPECT_VEC3_NEAR(tip, target, 1e-4);
  }
  EXPECT_EQ(a->state, ANIM_STATE_RUNNING);
  Frame(0.5f);
  EXPECT_EQ(a->state, ANIM_STATE_EXECUTED) << "done at its duration";
}

TEST_F(MotionEventTest, BeamWithAMinimumLengthRunsPastItsDurationWhileShort) {
  Node("beam");
  Node("from");
  vwNode* to = Node("to");
  vwObject3DSetTranslate(to, 0, 0, -4);
  qEffAnim* a = LoadOne(R"({ ANIMATIONS { { NAME a ROOT beam ACTIVATION on_load NODES { beam from to } SEQUENCES {
    { EVENTS { { BEAM FLAGS 0x8021 NODE beam FROM from TO to DURATION 0.5 MIN_LENGTH 10.0 } } } } } } })");
  for (int32 f = 0; f < 4; ++f) Frame(0.5f);
  EXPECT_EQ(a->state, ANIM_STATE_RUNNING);
  vwObject3DSetTranslate(to, 0, 0, -16);
  Frame(0.5f);
  EXPECT_EQ(a->state, ANIM_STATE_EXECUTED);
}

TEST_F(MotionEventTest, BeamFractionsAndAFrozenEnd) {
  vwNode* beam = Node("beam");
  vwNode* anchor = Node("anchor");
  vwNode* to = Node("to");
  vwObject3DSetTranslate(anchor, 0, 0, 0);
  vwObject3DSetTranslate(to, 0, 0, -16);
  // F frozen relative to node A with the animation's offset; start fraction fixed at 0.25, end
  // fraction growing from 0.5 by 0.25 a second to its final 1 at the duration.
  qEffAnim* a = LoadOne(R"({ ANIMATIONS { { NAME a ROOT beam NODES { beam to } SEQUENCES {
    { EVENTS { { BEAM FLAGS 0x2434 NODE beam TO to START_FRACTION { 0.25 0.25 0 } END_FRACTION { 0.5 1 0.25 }
                 DURATION 2.0 } } } } } } })");
  const Vec3 offsetA{0, 0, 4};
  ASSERT_NE(qEffAnimActivateAtNode(a, nullptr, anchor, &offsetA, nullptr), nullptr);
  Frame(1.0f);
  EXPECT_EQ(qEffEvU32(Event(a), 12), 0x2428u) << "F frozen: the payload's offset, no node";
  EXPECT_VEC3_NEAR(qEffEvVec3(Event(a), 24), (Vec3{0, 0, 4}), 1e-6);
  EXPECT_VEC3_NEAR(Translate(beam), (Vec3{0, 0, -1}), 1e-5);  // a quarter of the way from z 4 to -16
  EXPECT_FLOAT_EQ(qEffEvF32(Event(a), 76), 0.75f);
  vwObject3DSetTranslate(anchor, 50, 0, 0);
  Frame(1.5f);
  EXPECT_VEC3_NEAR(Translate(beam), (Vec3{0, 0, -1}), 1e-5) << "the frozen end stays";
  EXPECT_FLOAT_EQ(qEffEvF32(Event(a), 76), 1.0f) << "the final value past the duration";
  EXPECT_EQ(a->state, ANIM_STATE_EXECUTED);
}

}  // namespace
}  // namespace efftest
