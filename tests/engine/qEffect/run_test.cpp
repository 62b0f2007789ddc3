// The animation run time over recording event handlers: stepping and clocks, gates and the skip
// rotor, starting (instances, busy nodes, one-shots, prerequisites), stopping and resetting,
// node states and the damage triggers.
#include <cmath>

#include "qWeapon/qweapon.h"
#include "tests/engine/qEffect/effect_fixture.h"

namespace efftest {
namespace {

// Steps loaded animations frame by frame and checks the states, callbacks and handler calls they
// leave. Each test first makes its nodes, loads an animation text that names them, then starts it
// (some start themselves on load) and drives it with Frame. The recording handlers append each
// event call to g_calls, while g_values takes the value an animation hands to its own callback.
// Both lists are globals that outlive a test, so they have to be emptied before their sizes mean
// anything.
std::vector<int32> g_values;
void Callback(qEffAnim*, void*, int32 value) { g_values.push_back(value); }

class RunTest : public EffectTest {
 protected:
  // The base fixture is set up first and the recording handlers go in last, so a test that wants
  // an event without a handler has to take it out again itself.
  void SetUp() override {
    EffectTest::SetUp();
    g_values.clear();
    RecordAll();
  }
  // A helper that returns a value cannot use ASSERT, so an unknown name records a failure and
  // still returns null; the caller's next access through it would then crash.
  qEffAnim* Anim(const char* name) {
    qEffAnim* a = qEffAnimFind(name);
    EXPECT_NE(a, nullptr) << name;
    return a;
  }
};

TEST_F(RunTest, AnimationWithoutSequencesEndsOnItsFirstTick) {
  Node("door");
  Load(R"({ ANIMATIONS { { NAME a ROOT door ACTIVATION on_load } } })");
  qEffAnim* a = Anim("a");
  // ACTIVATION on_load has already started the animation inside Load, but it can only end in a
  // Frame, so a callback set here is still in time.
  qEffAnimSetCallback(a, Callback, nullptr);
  ASSERT_EQ(a->state, ANIM_STATE_RUNNING);
  Frame();
  EXPECT_EQ(g_values, std::vector<int32>{0});
  EXPECT_EQ(a->state, ANIM_STATE_EXECUTED);
  // A cleared action means that the callback node no longer ticks this animation.
  EXPECT_EQ(a->callbackNode->action, nullptr);
}

TEST_F(RunTest, SequenceWithoutEventsMakesItCorruptAndItSaysSoOnce) {
  Node("door");
  Load(R"({ ANIMATIONS { { NAME a ROOT door ACTIVATION on_load SEQUENCES { { NAME hollow } } } } })");
  qEffAnim* a = Anim("a");
  qEffAnimSetCallback(a, Callback, nullptr);
  Frame();
  // The second frame is what shows that the report and the callback do not repeat.
  Frame();
  EXPECT_EQ(a->state, ANIM_STATE_CORRUPT);
  EXPECT_EQ(a->sequences[0].state, QEFF_SEQ_DONE);
  EXPECT_TRUE(Reported("Corrupt animation:\n  Animation: a; Sequence: hollow"));
  EXPECT_EQ(g_values, std::vector<int32>{0}) << "called back once, then no more ticks";
  // Corrupt is a final state here: a start gives null and a reset gives -1, and neither brings the
  // animation back to ready.
  EXPECT_EQ(qEffAnimStart(a, nullptr), nullptr);
  EXPECT_EQ(qEffAnimReset(a, nullptr), -1);
}

TEST_F(RunTest, EventWithoutHandlerIsReportedEveryFrameAndNeverEnds) {
  Node("door");
  Load(R"({ ANIMATIONS { { NAME a ROOT door ACTIVATION on_load SEQUENCES { { EVENTS { { NOP } } } } } } })");
  // The handler goes after the load and before the first frame, so the animation is already
  // running when its event turns out to have none.
  qEffSetEventHandler(SEQ_NOP, nullptr);
  qEffAnim* a = Anim("a");
  qEffAnimSetCallback(a, Callback, nullptr);
  Frame();
  Frame();
  EXPECT_EQ(a->state, ANIM_STATE_CORRUPT);
  EXPECT_EQ(a->sequences[0].state, QEFF_SEQ_DUE) << "it stays on the event";
  int32 reports = 0;
  // The comparison adds 1 for each report that contains the text, so two frames must give exactly
  // two.
  for (const std::string& r : g_reports) reports += r.find("Invalid Sequence Event") != std::string::npos;
  EXPECT_EQ(reports, 2);
  // Unlike a sequence without events, this animation never reaches its end, so its callback is not
  // called although the state is corrupt too.
  EXPECT_TRUE(g_values.empty());
}

// The first event's clock: the animation's runs from the start; the sequence's clocks stand still
// until their first event has started.
TEST_F(RunTest, FirstEventStartsOnlyOnTheAnimationClock) {
  Node("door");
  const char* modes[] = {"anim", "sequence", "previous"};
  for (int32 i = 0; i < 3; ++i) {
    // Each round loads another animation named a, so the one before is freed and its calls
    // dropped; otherwise the lookup and the count could mix rounds.
    qEffFreeAnims();
    g_calls.clear();
    Load(std::string(R"({ ANIMATIONS { { NAME a ROOT door ACTIVATION on_load SEQUENCES { { EVENTS {
      { NOP AT 0.25 START )") + modes[i] + " } } } } } } }");
    // These frames take the animation's clock past 0.25 s, as the one call in the first mode
    // proves, so zero calls in the other modes means blocked and not merely early.
    for (int32 f = 0; f < 10; ++f) Frame();
    EXPECT_EQ(CallsOf(SEQ_NOP), i == 0 ? 1 : 0) << modes[i];
  }
}

TEST_F(RunTest, DueEventsRunInTheSameFrameAndLaterOnesWaitOnTheirClock) {
  Node("door");
  Load(R"({ ANIMATIONS { { NAME a ROOT door ACTIVATION on_load SEQUENCES { { EVENTS {
    { NOP } { CALLBACK VALUE 2 } { CALLBACK AT 0.25 VALUE 2 } { CALLBACK AT 0.35 START sequence VALUE 2 } } } } } } })");
  // The NOP and the first callback are both due and both end at once, so one frame calls two
  // handlers. The third event then counts its 0.25 s from here: 0.1 and 0.2 are too early, 0.3 is
  // enough.
  Frame(0.1f);
  EXPECT_EQ(g_calls.size(), 2u);
  Frame(0.1f);
  Frame(0.1f);
  EXPECT_EQ(g_calls.size(), 2u) << "0.2 s since the previous event ended";
  Frame(0.1f);
  ASSERT_EQ(g_calls.size(), 4u) << "0.3 s since the previous; 0.4 s since the first event started";
  // The handler is given the whole 0.1 s of the frame, not just the 0.05 s by which the event is
  // overdue.
  EXPECT_FLOAT_EQ(g_calls[2].timeLeft, 0.1f);
  Frame(0.1f);
  EXPECT_EQ(Anim("a")->state, ANIM_STATE_EXECUTED);
}

TEST_F(RunTest, EventInProgressIsCalledAgainUntilDone) {
  Node("door");
  // With the recording handler, VALUE 1 leaves the event in progress and VALUE 2 ends it; other
  // tests use VALUE 1 to keep an animation running.
  Load(R"({ ANIMATIONS { { NAME a ROOT door ACTIVATION on_load SEQUENCES { { EVENTS { { CALLBACK VALUE 1 } } } } } } })");
  Frame();
  Frame();
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[0].seqState, QEFF_SEQ_DUE) << "the first frame of an event";
  EXPECT_EQ(g_calls[1].seqState, QEFF_SEQ_IN_PROGRESS);
  EXPECT_EQ(Anim("a")->state, ANIM_STATE_RUNNING);
}

TEST_F(RunTest, DistanceGateWithoutReferenceNeitherRunsNorCountsSkips) {
  Node("door");
  Load(R"({ ANIMATIONS { { NAME a ROOT door ACTIVATION on_load FLAGS { DISTANCE_GATE } DIST_MAX 100.0
    SEQUENCES { { EVENTS { { NOP } } } } } } })");
  // With no reference position there is nothing to measure from. Skip must stay 0, because a
  // counted skip would delay the check after the position is set.
  for (int32 f = 0; f < 5; ++f) Frame();
  EXPECT_EQ(g_calls.size(), 0u);
  EXPECT_EQ(Anim("a")->skip, 0);
  // This point is 5 units from the origin (3-4-5), well inside DIST_MAX, and the very next frame
  // already runs the event.
  const Vec3 near{3, 0, 4};
  qEffSetReferencePosition(&near);
  Frame();
  EXPECT_EQ(g_calls.size(), 1u);
}

// Failing animations re-test after rotor frames: a limit of (priority x 10) / 4.
TEST_F(RunTest, SkipRotorSpreadsRetestsByPriority) {
  Node("door");
  // At 1000 units against a DIST_MAX of 1 every gate check fails, so the recorded values come from
  // failures alone and no event is called.
  const Vec3 far{1000, 0, 0};
  for (int32 priority : {0, 4}) {
    qEffInit();  // the rotor starts at 0 again
    qEffSetWorld(world_);
    Load(std::string(R"({ ANIMATIONS { { NAME a ROOT door ACTIVATION on_load FLAGS { DISTANCE_GATE } DIST_MAX 1.0
      PRIORITY )") + std::to_string(priority) + R"( SEQUENCES { { EVENTS { { NOP } } } } } } })");
    qEffSetReferencePosition(&far);  // after the load, which takes the file's block
    qEffAnim* a = Anim("a");
    std::vector<int32> skips;
    // The longer list needs 56 skipped frames (0 to 10, then 1) and 13 that test the gate, 69 in
    // all at one frame per skip. The bound of 80 leaves room and still ends the loop if skip never
    // gets back to 0.
    for (int32 f = 0; f < 80 && skips.size() < 13; ++f) {
      // Skip is read before the frame: only a frame that begins at 0 tests the gate and draws a
      // new value, the others just count down.
      const bool tests = a->skip == 0;
      Frame();
      if (tests) skips.push_back(a->skip);
    }
    // Priority 4 gives a limit of 40 / 4 = 10, so the rotor climbs to 10 and goes on from 1.
    // Priority 0 gives a limit of 0, which the next step already passes, so it falls back to 1
    // each time. The 0 comes up only once, from the fresh rotor.
    const std::vector<int32> expected = priority == 0 ? std::vector<int32>{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}
                                                      : std::vector<int32>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2};
    EXPECT_EQ(skips, expected) << "priority " << priority;
    EXPECT_EQ(g_calls.size(), 0u);
  }
}

TEST_F(RunTest, ZoneGateRunsOnlyInTheCameraZones) {
  vwNode* door = Node("door");
  vwNodeSetZoneID(door, 4);
  // Zone checking is a setting of the model library and not of the animation, so the test has to
  // switch it off again at its end.
  vModSetZoneChecking(1);
  Load(R"({ ANIMATIONS { { NAME a ROOT door ACTIVATION on_load FLAGS { ZONE_GATE } SEQUENCES { { EVENTS { { NOP } } } } } } })");
  Frame();
  EXPECT_EQ(g_calls.size(), 0u) << "no zones yet";
  // The first number is the count and the 255s behind it are filler. In the ignored set the 255
  // lies within the count, and that is what gets it refused.
  const vModZoneSet other{1, {3, 255, 255}}, ignored{1, {255, 255, 255}}, mine{2, {3, 4, 255}};
  qEffSetCameraZones(&other);
  Frame();
  EXPECT_EQ(g_calls.size(), 0u);
  qEffSetCameraZones(&ignored);
  EXPECT_EQ(qEffGetBlock()->zones.ids[0], 3) << "a set naming zone 255 is ignored";
  // The failed check may have left frames to skip; clearing them makes the next frame test the
  // gate at once.
  Anim("a")->skip = 0;
  qEffSetCameraZones(&mine);
  Frame();
  EXPECT_EQ(g_calls.size(), 1u);
  vModSetZoneChecking(0);
}

TEST_F(RunTest, VisibilityGateWaitsForTheDrawnBitAndClearsIt) {
  vwNode* door = Node("door");
  Load(R"({ ANIMATIONS { { NAME a ROOT door ACTIVATION on_load FLAGS { VISIBILITY_GATE } SEQUENCES { { EVENTS { { CALLBACK VALUE 1 } } } } } } })");
  Frame();
  EXPECT_EQ(g_calls.size(), 0u);
  Anim("a")->skip = 0;
  // The test sets the drawn bit by hand in place of a renderer.
  door->flags |= vwNF_DRAWN;
  Frame();
  EXPECT_EQ(g_calls.size(), 1u);
  // The frame that passes the gate also takes the bit away, so a later check has to find it set
  // anew.
  EXPECT_EQ(door->flags & vwNF_DRAWN, 0u);
}

TEST_F(RunTest, FreeStandingAnimationStartsAgainOnCopies) {
  Loose("spark");
  Load(R"({ ANIMATIONS { { NAME a ROOT spark SEQUENCES { { EVENTS { { CALLBACK VALUE 1 } } } } } } })");
  qEffAnim* a = Anim("a");
  // The first start uses the loaded animation itself and returns it, placed at (1, 2, 3); copies
  // are made only once it is busy.
  qEffAnim* first = qEffAnimActivateAt(a, nullptr, 1, 2, 3, 0, 0.5f, 0, 0, 0, 0);
  ASSERT_EQ(first, a);
  EXPECT_NE(a->flags & QEFF_ANIM_PLACED, 0u);
  float x, y, z;
  vwObject3DGetTranslate(a->root, &x, &y, &z);
  EXPECT_EQ(y, 2.0f);
  // A null node is accepted while the animation runs because its root is free-standing and can be
  // copied. With a root in the world the same call is refused, as the next test shows.
  qEffAnim* second = qEffAnimActivate(a, nullptr, 0, 0, 0);
  qEffAnim* third = qEffAnimActivate(a, nullptr, 0, 0, 0);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(third, nullptr);
  // Instances hang on the next chain of the loaded animation in the order they were started.
  EXPECT_EQ(a->next, second);
  EXPECT_EQ(second->next, third);
  EXPECT_NE(second->root, a->root);
  EXPECT_STREQ(second->root->description, "spark");
  EXPECT_NE(second->callbackNode, a->callbackNode);
  EXPECT_NE(second->sequences[0].events, a->sequences[0].events) << "each instance steps its own buffer";
  Frame();
  // One frame steps all three instances, and each calls its single event once.
  EXPECT_EQ(g_calls.size(), 3u);
}

TEST_F(RunTest, StartAtANodeWhereItRunsIsRefused) {
  vwNode* x = Node("x");
  vwNode* y = Node("y");
  Node("door");
  Load(R"({ ANIMATIONS { { NAME a ROOT door SEQUENCES { { EVENTS { { CALLBACK VALUE 1 } } } } } } })");
  qEffAnim* a = Anim("a");
  // Starting an idle animation at a node makes that node its root, so door is no longer the root
  // after this call.
  EXPECT_EQ(qEffAnimActivate(a, x, 0, 0, 0), a);
  EXPECT_EQ(a->root, x);
  EXPECT_EQ(qEffAnimActivate(a, x, 0, 0, 0), nullptr);
  EXPECT_EQ(qEffAnimActivate(a, nullptr, 0, 0, 0), nullptr) << "a running animation needs a node";
  // The animation is busy at x, so y gets an instance of its own, and the non-zero vector (0, 0,
  // 1) is what sets the vector flag on it.
  qEffAnim* atY = qEffAnimActivate(a, y, 0, 0, 1);
  ASSERT_NE(atY, nullptr);
  EXPECT_EQ(atY->root, y);
  EXPECT_EQ(a->next, atY);
  EXPECT_NE(atY->flags & QEFF_ANIM_HAS_VECTOR, 0u);
}

TEST_F(RunTest, OneShotAnimationStartsAgainOnlyAfterAReset) {
  Node("door");
  // The reset delay of -99 makes this a one-shot: once it has run it stays executed and refuses a
  // start until it is reset explicitly.
  Load(R"({ ANIMATIONS { { NAME a ROOT door RESET_DELAY -99 SEQUENCES { { EVENTS { { NOP } } } } } } })");
  qEffAnim* a = Anim("a");
  ASSERT_NE(qEffAnimActivate(a, nullptr, 0, 0, 0), nullptr);
  EXPECT_EQ(qEffAnimActivate(a, a->root, 0, 0, 0), nullptr);
  Frame();
  EXPECT_EQ(a->state, ANIM_STATE_EXECUTED);
  EXPECT_EQ(qEffAnimActivate(a, nullptr, 0, 0, 0), nullptr);
  EXPECT_EQ(qEffAnimReset(a, nullptr), 0);
  EXPECT_EQ(a->state, ANIM_STATE_READY);
  EXPECT_NE(qEffAnimActivate(a, nullptr, 0, 0, 0), nullptr);
}

TEST_F(RunTest, ResetDelaysDecideHowAnAnimationEnds) {
  Node("door");
  Load(R"({ ANIMATIONS { { NAME now ROOT door RESET_DELAY 0 } { NAME later ROOT door RESET_DELAY 0.25 } } })");
  qEffAnim* now = Anim("now");
  qEffAnim* later = Anim("later");
  qEffAnimActivate(now, nullptr, 0, 0, 0);
  qEffAnimActivate(later, nullptr, 0, 0, 0);
  // Neither animation has sequences, so both end in this frame. The one with a delay stays in the
  // running state and only swaps its node's action for the delay tick.
  Frame(0.1f);
  EXPECT_EQ(now->state, ANIM_STATE_READY) << "reset in the frame it ended";
  EXPECT_EQ(later->state, ANIM_STATE_RUNNING);
  EXPECT_EQ(later->callbackNode->action, qEffAnimDelayTick);
  // The delay counts from the frame after the end: 0.1 and 0.2 s are short of 0.25, and the third
  // frame reaches 0.3.
  Frame(0.1f);
  Frame(0.1f);
  EXPECT_EQ(later->state, ANIM_STATE_RUNNING);
  Frame(0.1f);
  EXPECT_EQ(later->state, ANIM_STATE_READY) << "0.3 s after its end";
  EXPECT_EQ(later->callbackNode->action, nullptr);
}

TEST_F(RunTest, PrerequisitesCountWhatHoldsAndMandatoryOnesMustHold) {
  Node("door");
  vwNode* lever = Node("lever");
  // An entry with COUNTED adds to the number that PREREQ_NEEDED asks for; the lever has none, so
  // it is mandatory and adds nothing to that number.
  Load(R"({ ANIMATIONS { { NAME one ROOT door } { NAME two ROOT door }
    { NAME gated ROOT door PREREQ_NEEDED 2 PREREQS {
      { ANIM one COUNTED 1 } { ANIM two COUNTED 1 } { NODE lever WANT_ACTIVE 1 } } } } })");
  qEffAnim* gated = Anim("gated");
  EXPECT_EQ(qEffAnimCheckPrerequisites(gated), 0);
  // No frame runs in this test, so both helper animations remain running after their start, and
  // that already satisfies their entries.
  qEffAnimActivate(Anim("one"), nullptr, 0, 0, 0);
  EXPECT_EQ(qEffAnimActivate(gated, nullptr, 0, 0, 0), nullptr) << "one of two counted";
  qEffAnimActivate(Anim("two"), nullptr, 0, 0, 0);
  vwNodeSetActive(lever, 0);
  EXPECT_EQ(qEffAnimCheckPrerequisites(gated), 0) << "the mandatory lever is off";
  vwNodeSetActive(lever, 1);
  EXPECT_EQ(qEffAnimActivate(gated, nullptr, 0, 0, 0), gated);
  qEffAnimClearPrerequisites(gated);
  EXPECT_EQ(gated->prereqCount, 0);
}

TEST_F(RunTest, DamageTriggersStartAtZeroHitPointsAndIgnoreFreezing) {
  Node("crate");
  Load(R"({ ANIMATIONS { { NAME a ROOT crate ACTIVATION both HIT_POINTS 10 SEQUENCES { { EVENTS { { CALLBACK VALUE 1 } } } } } } })");
  qEffAnim* a = Anim("a");
  // Value initialization zeroes the flags, so the gun is an ordinary weapon and only the freezer
  // carries the freeze flag.
  WeaponDef freezer{}, gun{};
  freezer.flags = QWEP_FLAG_FREEZE;
  // A freezing hit of 50 leaves all 10 hit points; it is dropped before any damage is taken off.
  EXPECT_EQ(qEffAnimWeaponHit(a, &freezer, nullptr, 50.0f), 0);
  EXPECT_EQ(a->hitPoints, 10.0f);
  EXPECT_EQ(qEffAnimWeaponHit(a, &gun, nullptr, 4.0f), 0);
  EXPECT_EQ(a->hitPoints, 6.0f);
  EXPECT_EQ(a->state, ANIM_STATE_READY);
  // The gun took 4 of 10, so these 6 bring the count to exactly 0, which is enough to start the
  // animation.
  EXPECT_EQ(qEffAnimHitTrigger(a, 6.0f), 0.0f);
  EXPECT_EQ(a->state, ANIM_STATE_RUNNING);
  qEffAnimStop(a);
  EXPECT_EQ(a->hitPoints, 10.0f) << "restored when it ends";
}

// A reset whose reset sequence takes time finishes the animation from the reset tick, and the
// restore list puts the nodes back as they were when it started.
TEST_F(RunTest, ResetTickRunsTheResetSequenceAndNodeStatesComeBack) {
  vwNode* door = Node("door");
  vwObject3DSetTranslate(door, 1, 2, 3);
  // The door needs a model so that the test can also cover the morph flag and weight.
  Model3D* model = vModNewModel();
  vwNodeSetGraphicsData(door, model);
  Load(R"({ ANIMATIONS { { NAME a ROOT door RESTORE { door }
    RESET_SEQUENCE { EVENTS { { NOP } { CALLBACK AT 0.25 VALUE 2 } } }
    SEQUENCES { { EVENTS { { CALLBACK VALUE 1 } } } } } } })");
  qEffAnim* a = Anim("a");
  ASSERT_EQ(qEffAnimActivate(a, nullptr, 0, 0, 0), a);
  // Everything the restore list should bring back is changed after the start, which is when the
  // states were taken.
  vwObject3DSetTranslate(door, 9, 9, 9);
  vwNodeSetActive(door, 0);
  model->flags |= VMOD_FLAG_MORPH;
  model->morphWeight = 0.5f;
  Frame();
  // Drops the calls of the main sequence, so the count at the end covers the reset alone.
  g_calls.clear();
  // A return of 0 means the reset was accepted, not finished: the nodes are back at once while the
  // reset sequence still has to run.
  ASSERT_EQ(qEffAnimReset(a, nullptr), 0);
  float x, y, z;
  vwObject3DGetTranslate(door, &x, &y, &z);
  EXPECT_EQ(x, 1.0f);
  EXPECT_NE(door->flags & vwNF_ACTIVE, 0u);
  EXPECT_EQ(model->flags & VMOD_FLAG_MORPH, 0u);
  EXPECT_EQ(model->morphWeight, 0.0f);
  EXPECT_EQ(a->callbackNode->action, qEffAnimResetTick);
  // The NOP has to run inside qEffAnimReset for this count to work: the frames then make 0.1, 0.2
  // and 0.3 s since it, and only the last passes 0.25.
  Frame(0.1f);
  Frame(0.1f);
  EXPECT_EQ(a->state, ANIM_STATE_RUNNING) << "the reset sequence waits 0.25 s";
  Frame(0.1f);
  EXPECT_EQ(a->state, ANIM_STATE_READY);
  EXPECT_EQ(a->callbackNode->action, nullptr);
  EXPECT_EQ(CallsOf(SEQ_CALLBACK), 1);
}

TEST_F(RunTest, ResetAtAnotherNodeTakesAnIdleInstanceThere) {
  Node("door");
  vwNode* other = Node("other");
  Load(R"({ ANIMATIONS { { NAME a ROOT door SEQUENCES { { EVENTS { { CALLBACK VALUE 1 } } } } } } })");
  qEffAnim* a = Anim("a");
  qEffAnimActivate(a, nullptr, 0, 0, 0);
  // The reset leaves the running instance at door alone. With no reset sequence to play, the new
  // instance at the other node is ready straight away.
  ASSERT_EQ(qEffAnimReset(a, other), 0);
  ASSERT_NE(a->next, nullptr) << "the animation runs: a new instance takes the reset";
  EXPECT_EQ(a->next->root, other);
  EXPECT_EQ(a->next->state, ANIM_STATE_READY);
  EXPECT_EQ(a->state, ANIM_STATE_RUNNING);
}

TEST_F(RunTest, UsedTimeOfADurationEndsAtItsDuration) {
  qEffSequence s{};
  qEffGetBlock()->timeLeft = 0.1f;
  s.sincePrev = 0.05f;
  // It starts at 1 so that the 0 expected below proves the function writes it.
  int32 done = 1;
  EXPECT_FLOAT_EQ(qEffDurationUsedTime(&s, 0.2f, 0, &done), 0.1f);
  EXPECT_EQ(done, 0);
  s.sincePrev = 0.25f;
  // The clock is 0.05 s past the duration, so of the 0.1 s frame only 0.1 - (0.25 - 0.2) = 0.05 s
  // still belongs to the event.
  EXPECT_FLOAT_EQ(qEffDurationUsedTime(&s, 0.2f, 0, &done), 0.05f);
  EXPECT_EQ(done, 1);
  // Exactly at the duration the last-but-one argument decides: with 0 the event needs one more
  // frame, with 1 it is done.
  s.sincePrev = 0.2f;
  qEffDurationUsedTime(&s, 0.2f, 0, &done);
  EXPECT_EQ(done, 0);
  qEffDurationUsedTime(&s, 0.2f, 1, &done);
  EXPECT_EQ(done, 1) << "events that end at their duration";
}

}  // namespace
}  // namespace efftest
