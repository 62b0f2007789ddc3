// The control and condition events: loops, conditional blocks, starting, stopping, resetting
// and disabling animations, starting and ending sequences, and the user callback.
#include "tests/engine/qEffect/event_fixture.h"

namespace efftest {
namespace {

class ControlEventTest : public EventTest {
 protected:
  // Needed because EXPECT_EQ cannot take a braced list: the macro splits it at the commas and the
  // template cannot deduce its type.
  static std::vector<int32> Values(std::initializer_list<int32> v) { return v; }
};

// One round is played per frame, as 40 frames give 40 ones in the endless cases. A loop that ends
// lets the events after it run in the same sequence, so 2 follows the third 1, and then comes the
// 0 that is sent once all sequences have ended.
TEST_F(ControlEventTest, LoopsByCountOrTimeThenGoOnAfterTheLoop) {
  Node("box");
  const struct {
    const char* loop;
    int32 frames, ones;
    bool over;
  } cases[] = {
      {"FLAGS 1 COUNT 3", 5, 3, true},
      {"FLAGS 2 SECONDS 1.0", 5, 3, true},  // 0.4 s a round: over once 1.2 s are looped
      {"FLAGS 1 COUNT -1", 40, 40, false},
      {"", 40, 40, false},
  };
  for (const auto& c : cases) {
    // Frees the animation of the previous case, whose endless loop would otherwise go on adding
    // ones to the list.
    qEffFreeAnims();
    g_callbackValues.clear();
    qEffAnim* a = LoadOne(std::string(R"({ ANIMATIONS { { NAME a ROOT box ACTIVATION on_load SEQUENCES { { EVENTS {
      { CALLBACK VALUE 1 } { LOOP )") + c.loop + " } { CALLBACK VALUE 2 } } } } } } }");
    for (int32 f = 0; f < c.frames; ++f) Frame(0.4f);
    std::vector<int32> want(size_t(c.ones), 1);
    if (c.over) want.insert(want.end(), {2, 0});
    EXPECT_EQ(g_callbackValues, want) << c.loop;
    // The endless cases stop here: their count never settles at 3.
    if (!c.over) continue;
    EXPECT_EQ(a->sequences[0].loopCount, 3) << "kept until the animation starts again";
    ASSERT_NE(qEffAnimActivate(a, nullptr, 0, 0, 0), nullptr);
    EXPECT_EQ(a->sequences[0].loopCount, 0);
  }
}

TEST_F(ControlEventTest, EndlessLoopKeepsTheElapsedTimeAtMostADay) {
  Node("box");
  qEffAnim* a = LoadOne(R"({ ANIMATIONS { { NAME a ROOT box ACTIVATION on_load SEQUENCES { { EVENTS {
    { NOP } { LOOP } } } } } } })");
  // Set past the limit by hand, so a single frame is enough to show the elapsed time brought back
  // to 86400 seconds.
  a->elapsed = 90000.0f;
  Frame(0.5f);
  EXPECT_FLOAT_EQ(a->elapsed, 86400.0f);
  EXPECT_EQ(a->sequences[0].current, 0) << "rewound to its first event";
  EXPECT_EQ(a->state, ANIM_STATE_RUNNING);
}

// IF, ELSE_IF, ELSE, END_IF on the effects reduction level: only the branch that holds runs.
TEST_F(ControlEventTest, ConditionalBlocksRunOnlyTheBranchThatHolds) {
  Node("box");
  const std::pair<int32, std::vector<int32>> cases[] = {
      {2, {1, 4, 0}},  // IF true: its branch ends at the ELSE_IF, which skips to the END_IF
      {1, {2, 4, 0}},  // IF false, ELSE_IF true: the ELSE skips to the END_IF
      {0, {3, 4, 0}},
  };
  // The level is set before the frame that runs the events, since the conditions are asked when
  // the sequence reaches them. Each list ends in 4, from after the END_IF, and the closing 0.
  for (const auto& [level, want] : cases) {
    qEffFreeAnims();
    g_callbackValues.clear();
    qEffSetEffectsReduction(level);
    LoadOne(R"({ ANIMATIONS { { NAME a ROOT box ACTIVATION on_load SEQUENCES { { EVENTS {
      { IF FLAGS 4 LEVEL 2 } { CALLBACK VALUE 1 }
      { ELSE_IF FLAGS 4 LEVEL 1 } { CALLBACK VALUE 2 }
      { ELSE } { CALLBACK VALUE 3 }
      { END_IF } { CALLBACK VALUE 4 } } } } } } })");
    Frame();
    EXPECT_EQ(g_callbackValues, want) << level;
  }
  // The level is a global setting, so it goes back to 0 for the tests that follow.
  qEffSetEffectsReduction(0);
}

// An IF without flags does not hold and looks for the next branch; an ELSE reached by running into
// it looks for the END_IF. Neither finds one, so both sequences end without their callback, and
// only the closing 0 arrives.
TEST_F(ControlEventTest, SkipsThatReachTheEndOfTheBufferEndTheSequence) {
  Node("box");
  qEffAnim* a = LoadOne(R"({ ANIMATIONS { { NAME a ROOT box ACTIVATION on_load SEQUENCES {
    { EVENTS { { IF } { CALLBACK VALUE 1 } } }
    { EVENTS { { ELSE } { CALLBACK VALUE 2 } } } } } } })");
  Frame();
  EXPECT_EQ(g_callbackValues, Values({0}));
  EXPECT_EQ(a->sequences[0].state, QEFF_SEQ_DONE);
  EXPECT_EQ(a->sequences[1].state, QEFF_SEQ_DONE);
}

// Each condition by its first flag; a roof 10 above the ground over the origin.
TEST_F(ControlEventTest, ConditionsOfIf) {
  vwNode* box = Node("box");
  // At height 1 the box is 9 below the roof. A VALUE of 20 reaches the roof and a VALUE of 5 does
  // not; the reference positions at height 1 give the same 9.
  vwObject3DSetTranslate(box, 0, 1, 0);
  vwNode* roof = Node("roof");
  Model3D* m = vModNewModel();
  const Vec3 quad[4] = {{-20, 10, 20}, {20, 10, 20}, {20, 10, -20}, {-20, 10, -20}};
  ASSERT_EQ(vModAddPolygon(m, 4, quad, nullptr, nullptr, 1, 1, vModZoneSet{0, {255, 255, 255}}), 0);
  vwNodeSetGraphicsData(roof, m);
  const struct {
    const char* condition;
    bool reference;
    Vec3 at;
    bool holds;
  } cases[] = {
      {"FLAGS 1 VALUE 1.0", false, {}, true},  // the next random value is at most 1
      {"FLAGS 1 VALUE -1.0", false, {}, false},
      {"FLAGS 2 VALUE 100.0", false, {}, false},  // no reference position: false
      {"FLAGS 2 VALUE 100.0", true, {3, 1, 4}, true},
      {"FLAGS 2 VALUE 100.0", true, {30, 1, 0}, false},
      {"FLAGS 8 VALUE 20.0", true, {0, 1, 0}, true},  // the roof is above the reference
      {"FLAGS 8 VALUE 5.0", true, {0, 1, 0}, false},
      {"FLAGS 8 VALUE 20.0", false, {}, false},
      {"FLAGS 16 NODE box VALUE 20.0", false, {}, true},  // and above the node
      {"FLAGS 24 NODE box VALUE 20.0", true, {0, 1, 300}, false},  // 8 is asked before 0x10
      {"FLAGS 0", false, {}, false},
  };
  // Exactly one of the two callbacks runs: 1 from the IF branch or 2 from the ELSE. Flags 24
  // combine 8 and 0x10; the reference at z = 300 has no roof above it, and that decides the result
  // although the box alone would hold.
  for (const auto& c : cases) {
    qEffFreeAnims();
    g_callbackValues.clear();
    LoadOne(std::string("{ ANIMATIONS { { NAME a ROOT box ACTIVATION on_load NODES { box } SEQUENCES { { EVENTS { { IF ") +
            c.condition + " } { CALLBACK VALUE 1 } { ELSE } { CALLBACK VALUE 2 } { END_IF } } } } } } }");
    // Set after loading and before the frame that asks the condition. A position from an earlier
    // case must not last into a case without one: with (0, 1, 0) still in force, flag 8 with VALUE
    // 20 would hold.
    if (c.reference) qEffSetReferencePosition(&c.at);
    Frame();
    EXPECT_EQ(g_callbackValues, Values({c.holds ? 1 : 2, 0})) << c.condition << " at " << c.at.x << "," << c.at.z;
  }
}

// The parent starts "child", which runs for a second; with flag 0x10 (and a chain slot) it waits.
TEST_F(ControlEventTest, ActivateWithWaitHoldsItsSequenceUntilTheStartedAnimationEnds) {
  Node("box");
  Node("kid");
  const struct {
    const char* fields;
    int32 framesBeforeGoingOn;
  } cases[] = {{"FLAGS 16 CHAIN 0", 6}, {"CHAIN 0", 1}, {"FLAGS 16", 1}};  // an empty slot ends the wait
  for (const auto& c : cases) {
    qEffFreeAnims();
    g_callbackValues.clear();
    qEffAnim* parent = LoadOne(std::string(R"({ ANIMATIONS {
      { NAME parent ROOT box ACTIVATION on_load CHAIN { 0 } SEQUENCES { { EVENTS {
        { ACTIVATE ANIM child )") + c.fields + R"( } { CALLBACK VALUE 1 } } } } }
      { NAME child ROOT kid SEQUENCES { { EVENTS { { NOP } { NOP AT 1.0 } } } } } } })");
    qEffAnim* child = qEffAnimFind("child");
    int32 frames = 0;
    // The child's last event is due at 1.0, four frames of 0.25 s, and the waiting parent sends
    // its callback on the sixth frame. The cap of 20 turns a wait that never ends into a wrong
    // count instead of a hang.
    while (g_callbackValues.empty() && frames < 20) {
      Frame(0.25f);
      ++frames;
      // Checked in every case: the child starts in the first frame whether or not the parent waits
      // for it.
      if (frames == 1) {
        EXPECT_EQ(child->state, ANIM_STATE_RUNNING) << c.fields;
      }
    }
    EXPECT_EQ(frames, c.framesBeforeGoingOn) << c.fields;
    EXPECT_EQ(parent->chain[0].instance, nullptr) << "cleared once the child ended, or never set";
  }
}

TEST_F(ControlEventTest, StopResetAndDisableAnotherAnimation) {
  vwNode* box = Node("box");
  Node("post");
  const struct {
    const char* event;
    bool targetStarted;
    s8 state;
  } cases[] = {
      {"STOP_ANIM ANIM target", true, ANIM_STATE_EXECUTED},
      {"RESET_ANIM ANIM target", true, ANIM_STATE_READY},
      {"DISABLE_ANIM ANIM target", false, ANIM_STATE_INVALID},
      {"STOP_ANIM ANIM nobody", true, ANIM_STATE_RUNNING},  // a name not found does nothing
  };
  for (const auto& c : cases) {
    qEffFreeAnims();
    // Only the reset case puts the box back by itself, so the 5 left by the others is cleared
    // here. Otherwise the check for 5 below could pass without the POSITION event having run.
    vwObject3DSetTranslate(box, 0, 0, 0);
    LoadOne(std::string(R"({ ANIMATIONS {
      { NAME target ROOT box RESTORE { box } NODES { box } SEQUENCES { { EVENTS {
        { POSITION VECTOR { 5 0 0 } NODE box } { NOP AT 10.0 } } } } }
      { NAME boss ROOT post SEQUENCES { { EVENTS { { )") + c.event + " } } } } } } }");
    qEffAnim* target = qEffAnimFind("target");
    // The disable case leaves its target unstarted, so it goes straight to the invalid state.
    // Disabling a running animation takes another path, tested further down.
    if (c.targetStarted) {
      ASSERT_NE(qEffAnimActivate(target, nullptr, 0, 0, 0), nullptr);
      Frame();
      EXPECT_FLOAT_EQ(Translate(box).x, 5.0f);
    }
    ASSERT_NE(qEffAnimActivate(qEffAnimFind("boss"), nullptr, 0, 0, 0), nullptr);
    Frame();
    EXPECT_EQ(target->state, c.state) << c.event;
    if (c.state == ANIM_STATE_READY) {
      // The target's RESTORE list names the box, so a reset returns it from 5 to the 0 it had
      // before.
      EXPECT_FLOAT_EQ(Translate(box).x, 0.0f) << "node states restored";
    }
  }
}

// Its reset sequence resets it again while the reset is under way: the nesting stops.
TEST_F(ControlEventTest, AnAnimationWhoseResetResetsItselfReturns) {
  Node("box");
  qEffAnim* a = LoadOne(R"({ ANIMATIONS { { NAME a ROOT box ACTIVATION on_load
    RESET_SEQUENCE { EVENTS { { RESET_ANIM ANIM a } { ACTIVATE ANIM a } } }
    SEQUENCES { { EVENTS { { RESET_ANIM ANIM a } { NOP AT 1.0 } } } } } } })");
  Frame();
  // The reset sequence also activates the animation, yet the outcome is ready and not running. The
  // main check is that Frame() comes back at all.
  EXPECT_EQ(a->state, ANIM_STATE_READY);
}

TEST_F(ControlEventTest, DisableOnARunningAnimationLetsItFinishIntoDisabled) {
  Node("box");
  Node("post");
  LoadOne(R"({ ANIMATIONS {
    { NAME a ROOT box ACTIVATION on_load SEQUENCES { { EVENTS { { NOP } { CALLBACK AT 0.5 VALUE 1 } } } } }
    { NAME b ROOT post ACTIVATION on_load SEQUENCES { { EVENTS { { DISABLE_ANIM ANIM a } } } } } } })");
  // Three frames of 0.25 s carry it past the callback at 0.5. Until then it is disabled but still
  // running; once finished it is plainly invalid, and activating it gives null.
  qEffAnim* a = qEffAnimFind("a");
  Frame(0.25f);
  EXPECT_EQ(a->state, ANIM_STATE_INVALID_RUNNING);
  Frame(0.25f);
  Frame(0.25f);
  EXPECT_EQ(g_callbackValues, Values({1, 0})) << "it ran to its end";
  EXPECT_EQ(a->state, ANIM_STATE_INVALID);
  EXPECT_EQ(qEffAnimActivate(a, nullptr, 0, 0, 0), nullptr);
}

// A sequence marked WAITING runs only when it is started by name, and a name that is not found is
// passed over. In the first frame main starts waiter, which sends its 2 at once, and then holds at
// the event due at 0.5.
TEST_F(ControlEventTest, StartAndEndSequences) {
  Node("box");
  qEffAnim* a = LoadOne(R"({ ANIMATIONS { { NAME a ROOT box ACTIVATION on_load SEQUENCES {
    { NAME main EVENTS { { START_SEQUENCE SEQUENCE waiter } { START_SEQUENCE SEQUENCE nosuch }
                         { END_SEQUENCE AT 0.5 SEQUENCE long } { END_SEQUENCE SEQUENCE main } { CALLBACK VALUE 9 } } }
    { NAME waiter WAITING 1 EVENTS { { CALLBACK VALUE 2 } } }
    { NAME long EVENTS { { NOP } { CALLBACK AT 5.0 VALUE 3 } } } } } } })");
  Frame(0.25f);
  EXPECT_EQ(g_callbackValues, Values({2})) << "the waiting sequence ran once and waits again";
  EXPECT_EQ(a->sequences[1].state, QEFF_SEQ_WAITING);
  // Brings the time to 0.75, past the 0.5 at which main ends the long sequence. That one's
  // callback at 5.0 is therefore never sent.
  Frame(0.5f);
  EXPECT_EQ(a->sequences[2].state, QEFF_SEQ_DONE);
  EXPECT_EQ(g_callbackValues, Values({2, 0})) << "main ended itself before its callback";
  // The animation counts as finished although waiter is back in its waiting state: a waiting
  // sequence does not keep it running.
  EXPECT_EQ(a->state, ANIM_STATE_EXECUTED);
}

// The running animation was started between node "left" (offset A) and node "right" (offset B);
// its event starts "link" with form 4 from what the flags pick.
TEST_F(ControlEventTest, ActivateBetweenTakesItsNodesAndOffsetsByItsFlags) {
  vwNode* left = Node("left");
  vwNode* right = Node("right");
  vwNode* pa = Node("pa");
  vwNode* pb = Node("pb");
  vwObject3DSetTranslate(left, 10, 0, 0);
  vwObject3DSetTranslate(right, -10, 0, 0);
  vwObject3DSetTranslate(pa, 0, 5, 0);
  vwObject3DSetTranslate(pb, 0, -5, 0);
  Node("post");
  Loose("anchor");
  // All four offsets differ, so taking one from the wrong place or for the wrong end changes the
  // result.
  const Vec3 ownA{1, 0, 0}, ownB{0, 0, 1}, payA{0, 1, 0}, payB{0, 0, -1};
  // For end A, 1 and 2 pick the event's node and 4 and 8 the runner's; 0x10 takes the event's
  // offset and 0x20 the runner's. End B uses 0x40 to 0x200 and 0x400 or 0x800 in the same way. The
  // second flag of each pair passes no node but a fixed point: flag 2 adds pa at (0, 5, 0) and the
  // offset (0, 1, 0) to give (0, 6, 0), and flag 8 adds (10, 0, 0) and (1, 0, 0) to give (11, 0,
  // 0).
  const struct {
    uint32 flags;
    vwNode* nodeA;
    Vec3 offsetA;
    vwNode* nodeB;
    Vec3 offsetB;
  } cases[] = {
      {0x1 | 0x10 | 0x40 | 0x400, pa, payA, pb, payB},
      {0x2 | 0x10 | 0x80 | 0x400, nullptr, {0, 6, 0}, nullptr, {0, -5, -1}},
      {0x4 | 0x20 | 0x100 | 0x800, left, ownA, right, ownB},
      {0x8 | 0x20 | 0x200 | 0x800, nullptr, {11, 0, 0}, nullptr, {-10, 0, 1}},
      {0, nullptr, {0, 0, 0}, nullptr, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    qEffFreeAnims();
    qEffAnim* runner = LoadOne("{ ANIMATIONS { { NAME runner ROOT post NODES { pa pb } CHAIN { 0 } SEQUENCES { { EVENTS {"
                               " { ACTIVATE_BETWEEN FLAGS " + std::to_string(c.flags) +
                               " ANIM link CHAIN 0 NODE_A pa NODE_B pb OFFSET_A { 0 1 0 } OFFSET_B { 0 0 -1 } }"
                               " { NOP AT 5.0 } } } } }"
                               " { NAME link ROOT anchor SEQUENCES { { EVENTS { { NOP AT 5.0 } } } } } } }");
    // Started with nodes and offsets of its own, so that the flags 4, 8, 0x20 and their partners
    // for end B have something to pick up.
    ASSERT_NE(qEffAnimActivateBetween(runner, nullptr, left, &ownA, right, &ownB), nullptr);
    Frame();
    qEffAnim* link = qEffAnimFind("link");
    ASSERT_EQ(link->state, ANIM_STATE_RUNNING) << c.flags;
    EXPECT_EQ(runner->chain[0].instance, link);
    EXPECT_EQ(link->nodeA, c.nodeA) << c.flags;
    EXPECT_EQ(link->nodeB, c.nodeB) << c.flags;
    EXPECT_VEC3_NEAR(link->offsetA, c.offsetA, 1e-5) << c.flags;
    EXPECT_VEC3_NEAR(link->offsetB, c.offsetB, 1e-5) << c.flags;
  }
}

TEST_F(ControlEventTest, CallbackValuesReachTheUserCallbackWithItsData) {
  Node("box");
  Load(R"({ ANIMATIONS { { NAME a ROOT box ACTIVATION on_load SEQUENCES { { EVENTS {
    { CALLBACK VALUE 7 } { CALLBACK VALUE -3 } } } } } } })");
  // Static because the callback is a plain function pointer: a lambda converts to one only when it
  // captures nothing, and a static can be used without capture. It is cleared since it keeps its
  // contents when the test is repeated in one process.
  static std::vector<std::pair<void*, int32>> seen;
  seen.clear();
  int marker = 0;
  qEffAnimSetCallback(qEffAnimAt(1), [](qEffAnim*, void* data, int32 value) { seen.push_back({data, value}); },
                      &marker);
  Frame();
  ASSERT_EQ(seen.size(), 3u);
  // The data pointer is handed back as it was given, so the address of marker identifies it.
  EXPECT_EQ(seen[0], std::make_pair(static_cast<void*>(&marker), 7));
  EXPECT_EQ(seen[1].second, -3);
  EXPECT_EQ(seen[2].second, 0) << "all sequences ended";
}

}  // namespace
}  // namespace efftest
