/*
 * Drives sequences, levels of detail, switches and animation tracks by hand, without a renderer. A
 * test builds a node, sets qFrameClock.frameTime where time matters, calls the step function and
 * reads the result straight from the node's classData. The step functions take their time from
 * that global clock, so it must be set before the call and keeps its value until something changes
 * it. Animated translations are read from a matrix or a child after vwListUpdateDirty has run.
 */
#include <cstdlib>
#include <vector>

#include "scene_fixture.h"

namespace {

using scene::SceneTest;

class SequenceTest : public SceneTest {
 protected:
  // Child i goes in at index i, so the slots keep the order of the durations. An empty list gives
  // an active sequence without children.
  vwNode* MakeSequence(std::vector<float> durations, int32 loop, int32 repeat) {
    vwNode* seq = vwSequenceNew();
    for (size_t i = 0; i < durations.size(); i++) {
      EXPECT_EQ(vwSequenceAddChild(seq, vwObject3DNew(), static_cast<int32>(i), durations[i]), 0);
    }
    vwSequenceSetLoop(seq, loop);
    vwSequenceSetRepeat(seq, repeat);
    vwSequenceSetActive(seq, 1);
    return seq;
  }
  static vwSequenceData* Data(vwNode* seq) { return static_cast<vwSequenceData*>(seq->classData); }
  // The current slot after each of `steps` steps of `dt`.
  static std::vector<int32> Trace(vwNode* seq, float dt, int32 steps) {
    qFrameClock.frameTime = dt;
    std::vector<int32> out;
    for (int32 i = 0; i < steps; i++) {
      vwSequenceStep(seq);
      out.push_back(Data(seq)->current);
    }
    return out;
  }
};

// With loop 1 the last slot is followed by the first, while loop 0 runs back and forth and holds
// the slot at either end for two steps: 1, 2, 2, 1, 0, 0, 1. With repeat 0 the sequence returns to
// slot 0 after one pass and turns inactive, so later steps leave it there. The carried 0.01 s adds
// up to 0.07 s over seven steps, too little to pass another slot.
TEST_F(SequenceTest, CycleTables) {
  struct Case {
    int32 loop, repeat;
    std::vector<int32> trace;
    int32 activeAfter;
  } cases[] = {
      {1, 1, {1, 2, 0, 1, 2, 0, 1}, 1},
      {0, 1, {1, 2, 2, 1, 0, 0, 1}, 1},
      {1, 0, {1, 2, 0, 0, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    vwNode* seq = MakeSequence({1, 1, 1}, c.loop, c.repeat);
    // Each step passes one slot (1.01 s per step, 1 s per slot, the remainder carried).
    EXPECT_EQ(Trace(seq, 1.01f, 7), c.trace) << "loop " << c.loop << " repeat " << c.repeat;
    EXPECT_EQ(Data(seq)->active, c.activeAfter);
  }
}

TEST_F(SequenceTest, ALongFrameAdvancesOverSeveralSlots) {
  // The 0.35 s use up three slots of 0.1 s and leave 0.05 s on the timer of slot 3, whose 5 s end
  // the advance.
  vwNode* seq = MakeSequence({0.1f, 0.1f, 0.1f, 5.0f}, 1, 1);
  EXPECT_EQ(Trace(seq, 0.35f, 1), std::vector<int32>{3});
  EXPECT_NEAR(Data(seq)->timer, 0.05f, 1e-5);
}

TEST_F(SequenceTest, InsertionIndexIsClampedAndDeletingTheCurrentLastChildResets) {
  vwNode* seq = MakeSequence({1, 1}, 1, 1);
  vwNode* front = vwObject3DNew();
  vwNode* back = vwObject3DNew();
  // Index -4 is clamped to the front, and 99 to the end, which is index 3 because three children
  // are present by then.
  EXPECT_EQ(vwSequenceAddChild(seq, front, -4, 2.0f), 0);
  EXPECT_EQ(vwSequenceAddChild(seq, back, 99, 3.0f), 0);
  vwSequenceData* s = Data(seq);
  ASSERT_EQ(s->count, 4);
  EXPECT_EQ(s->slots[0].child, front);
  EXPECT_EQ(s->slots[3].child, back);
  EXPECT_FLOAT_EQ(s->slots[3].duration, 3.0f);

  // Deleting the child of slot 3 leaves slots 0 to 2, so an unchanged current would point past
  // them; it goes back to 0.
  s->current = 3;
  EXPECT_EQ(vwSequenceGetCurrentChild(seq), back);
  EXPECT_EQ(vwSequenceDeleteChild(seq, back), 0);
  EXPECT_EQ(Data(seq)->current, 0);
  EXPECT_EQ(Data(seq)->count, 3);
  EXPECT_EQ(back->parentCount, 0);
}

TEST_F(SequenceTest, EmptyOrTimelessSequencesNeverLoopForever) {
  vwNode* empty = MakeSequence({}, 1, 1);
  EXPECT_EQ(Trace(empty, 1.0f, 2), (std::vector<int32>{0, 0}));

  // Slots without a positive duration use up no time, so a step moves on by one slot and ends,
  // instead of circling within the frame.
  vwNode* timeless = MakeSequence({0, -1, 0}, 1, 1);
  EXPECT_EQ(Trace(timeless, 0.1f, 4), (std::vector<int32>{1, 2, 0, 1}));

  vwNode* paused = MakeSequence({1, 1}, 1, 1);
  vwSequenceSetPause(paused, 1);
  EXPECT_EQ(Trace(paused, 5.0f, 2), (std::vector<int32>{0, 0}));
  EXPECT_FLOAT_EQ(Data(paused)->timer, 0.0f);
}

TEST_F(SceneTest, LODRangeAndSelection) {
  vwNode* lod = vwLODNew();
  auto* l = static_cast<vwLODData*>(lod->classData);
  EXPECT_EQ(l->mode, 1);
  EXPECT_FLOAT_EQ(l->farSquared, 1000000.0f);
  // Limits are kept squared and vwLODIsInRange takes a squared distance: 10 and 500 become 100 and
  // 250000. The near limit belongs to the range, the far limit does not.
  ASSERT_EQ(vwLODSetRange(lod, 10, 500), 0);
  EXPECT_FLOAT_EQ(l->nearSquared, 100.0f);
  EXPECT_FLOAT_EQ(l->farSquared, 250000.0f);
  EXPECT_FLOAT_EQ(l->far, 1000.0f);
  EXPECT_TRUE(vwLODIsInRange(lod, 100.0f));
  EXPECT_TRUE(vwLODIsInRange(lod, 249999.0f));
  EXPECT_FALSE(vwLODIsInRange(lod, 250000.0f));
  EXPECT_FALSE(vwLODIsInRange(lod, 99.0f));
  vwLODSetFade(lod, 1, 20);
  EXPECT_FLOAT_EQ(l->fadeDistanceSquared, 400.0f);
}

TEST_F(SceneTest, SwitchSelectsChildrenByTheCurrentMask) {
  vwNode* sw = scene::TypedNode(vwCLASS_SWITCH, sizeof(vwSwitchData) + 2 * sizeof(uint32));
  auto* s = static_cast<vwSwitchData*>(sw->classData);
  s->stateCount = 2;
  s->masks[0] = 0x5;  // children 0 and 2 (and 32, 34 ...)
  s->masks[1] = 0x2;
  EXPECT_EQ(vwSwitchIsChildSelected(sw, 0), 1);
  EXPECT_EQ(vwSwitchIsChildSelected(sw, 1), 0);
  // A mask has 32 bits and the child index wraps round it: child 34 tests bit 34 - 32 = 2, which
  // is set in 0x5.
  EXPECT_EQ(vwSwitchIsChildSelected(sw, 34), 1);
  s->current = 1;
  EXPECT_EQ(vwSwitchIsChildSelected(sw, 1), 1);
  s->current = 2;  // no such state
  EXPECT_EQ(vwSwitchIsChildSelected(sw, 1), 0);
  EXPECT_EQ(vwSwitchAddChild(sw, vwObject3DNew()), 0);
}

class AnimateTest : public SceneTest {
 protected:
  vwNode* MakeAnimate(float duration, int16 loopMode) {
    vwNode* n = scene::TypedNode(vwCLASS_ANIMATE, sizeof(vwAnimateData));
    auto* a = static_cast<vwAnimateData*>(n->classData);
    // Three keys span the duration evenly: with 2 s, key k lies at k seconds and x runs through 0,
    // 10 and 20. The node points at the fixture's array and does not get its own copy here.
    keys_[0] = {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}};
    keys_[1] = {{0, 0, 0}, {10, 0, 0}, {1, 1, 1}};
    keys_[2] = {{0, 0, 0}, {20, 0, 0}, {1, 1, 1}};
    a->keys = keys_;
    a->keyCount = 3;
    a->duration = duration;
    a->loopMode = loopMode;
    // The class data starts zeroed, so the factors need setting to 1 for the key values to come
    // through unchanged.
    a->rotateFactor = a->translateFactor = a->scaleFactor = Vec3{1, 1, 1};
    a->flags = vwANIM_PLAYING;
    return n;
  }
  vwAnimateKey keys_[3];
};

TEST_F(AnimateTest, TrackInterpolatesGuardsItsEndAndStops) {
  vwNode* n = MakeAnimate(2.0f, vwANIM_NO_LOOP);
  auto* a = static_cast<vwAnimateData*>(n->classData);
  qFrameClock.frameTime = 0.5f;
  vwAnimateStep(n);
  EXPECT_FLOAT_EQ(a->translate.x, 5.0f);
  EXPECT_TRUE(n->flags & vwNF_ON_DIRTY_LIST);
  vwListUpdateDirty();
  EXPECT_FLOAT_EQ(a->matrix.m[9], 5.0f);

  qFrameClock.frameTime = 1.5f;  // exactly at the end: the last key, not one past it
  vwAnimateStep(n);
  EXPECT_FLOAT_EQ(a->translate.x, 20.0f);
  // The time would be 2.1 s of 2 s. This step marks the track finished but leaves the playing flag
  // set; the step after it clears the flag.
  qFrameClock.frameTime = 0.1f;
  vwAnimateStep(n);  // passes the end: finished, values of the step before
  EXPECT_EQ(a->state, vwANIM_STATE_FINISHED);
  EXPECT_FLOAT_EQ(a->translate.x, 20.0f);
  EXPECT_TRUE(a->flags & vwANIM_PLAYING);
  vwAnimateStep(n);
  EXPECT_FALSE(a->flags & vwANIM_PLAYING);

  // A zero duration must give the first key; a division by it could yield NaN, which would fail
  // the comparison.
  vwNode* timeless = MakeAnimate(0.0f, 0);
  auto* t = static_cast<vwAnimateData*>(timeless->classData);
  vwAnimateStep(timeless);
  EXPECT_FLOAT_EQ(t->translate.x, 0.0f);
}

TEST_F(AnimateTest, PlayingAnimateCarriesItsChildren) {
  vwNode* n = MakeAnimate(2.0f, 0);
  auto* a = static_cast<vwAnimateData*>(n->classData);
  a->loopEnd = 2.0f;
  vwNode* child = vwObject3DNew();
  ASSERT_EQ(vwNodeAddChild(n, child), 0);
  qFrameClock.frameTime = 1.0f;
  // After 1 s the track is at key 1, x = 10. The child has no translation of its own, so its world
  // position shows the parent's matrix, once the dirty list has been run.
  vwListStepAnimates();
  vwListUpdateDirty();
  Vec3 p;
  ASSERT_EQ(vwNodeGetWorldTranslate(child, &p), 0);
  EXPECT_FLOAT_EQ(p.x, 10.0f);
}

}  // namespace
