#include <string>
#include <vector>

#include "qClass/cls_copy.h"
#include "scene_fixture.h"

namespace {

using scene::Reported;
using scene::SceneTest;

std::vector<std::string> g_calls;
std::vector<vwNode*> g_victims;  // nodes the destroying callback removes

void Note(vwNode* node) { g_calls.push_back(node->description); }

void DestroySelfAndVictims(vwNode* node) {
  g_calls.push_back(node->description);
  for (vwNode* v : g_victims) vwObject3DDelete(v);
  g_victims.clear();
  vwObject3DDelete(node);
}

void ClearOwnCallback(vwNode* node) {
  g_calls.push_back(node->description);
  vwNodeSetActionCallback(node, nullptr);
}

vwNode* Named(const char* name) {
  vwNode* n = vwObject3DNew();
  vwNodeSetDescription(n, name);
  return n;
}

class ListTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    g_calls.clear();
    g_victims.clear();
  }
};

TEST_F(ListTest, CallbacksRunByPriorityHeadFirstAndAppendedLast) {
  vwNode* late = Named("p3");
  vwNode* first = Named("p0");
  vwNode* b = Named("p1-b");
  vwNode* a = Named("p1-a");
  vwNode* tail = Named("p1-tail");
  vwNode* inactive = Named("inactive");
  vwNodeSetActionCallbackPriority(late, 3);
  vwNodeSetActionCallbackPriority(first, 0);
  vwNodeSetActionCallback(late, Note);
  vwNodeSetActionCallback(first, Note);
  vwNodeSetActionCallback(b, Note);
  vwNodeSetActionCallback(a, Note);  // at the head of priority 1
  vwNodeAppendActionCallback(tail, Note);
  vwNodeSetActionCallback(inactive, Note);
  vwNodeSetActive(inactive, 0);

  vwListProcessActions();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p0", "p1-a", "p1-b", "p1-tail", "p3"}));

  // Moving a node to another priority moves its callback there.
  vwNodeSetActionCallbackPriority(late, 0);
  g_calls.clear();
  vwListProcessActions();
  EXPECT_EQ(g_calls.front(), "p3");

  vwNodeSetActionCallbackPriority(a, 9);  // stored, on no list
  EXPECT_EQ(vwNodeSetActionCallback(a, nullptr), 1);
  EXPECT_TRUE(Reported("ERROR setting action callback; priority = 9"));
}

TEST_F(ListTest, CallbacksMayDestroyThemselvesAndOthersDuringTheWalk) {
  vwNode* killer = Named("killer");
  vwNode* victim = Named("victim");  // later on the same list
  vwNode* after = Named("after");
  vwNodeAppendActionCallback(killer, DestroySelfAndVictims);
  vwNodeAppendActionCallback(victim, Note);
  vwNodeAppendActionCallback(after, Note);
  g_victims = {victim};
  const int32 used = vwNodeArrayUsedCount();

  vwListProcessActions();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"killer", "after"}));
  EXPECT_EQ(vwNodeArrayUsedCount(), used - 2);  // both released by the sweep after the walk
  EXPECT_FALSE(vwNodeIsInUse(killer));
  EXPECT_EQ(vwListCount(vwLIST_ACTION0 + 1), 1);
  EXPECT_EQ(vwListFindNode(vwLIST_ALL, "killer"), nullptr);

  g_calls.clear();
  vwListProcessActions();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"after"}));
  vwNode* reused = vwObject3DNew();
  EXPECT_TRUE(reused == killer || reused == victim);
}

TEST_F(ListTest, ACallbackThatClearsItselfIsSkippedAndRemovedAtTheNextFlaggedSweep) {
  vwNode* n = Named("once");
  vwNodeSetActionCallback(n, ClearOwnCallback);
  vwListProcessActions();
  vwListProcessActions();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"once"}));
  EXPECT_EQ(vwListCount(1), 0);
  // Given a callback again, it runs again.
  vwNodeSetActionCallback(n, Note);
  vwListProcessActions();
  EXPECT_EQ(g_calls.size(), 2u);
}

// Each run of "ping" ends its own callback and gives "pong" one, and the other way round: every
// callback still runs once a frame, so the walk ends (the count only bounds a failing run).
vwNode* g_partner[2];
void HandOver(vwNode* node) {
  g_calls.push_back(node->description);
  vwNodeSetActionCallback(node, nullptr);
  if (g_calls.size() < 20) vwNodeAppendActionCallback(g_partner[node == g_partner[0] ? 1 : 0], HandOver);
}

TEST_F(ListTest, ANodeThatLeavesAndRejoinsInOneWalkRunsOnceAFrame) {
  g_partner[0] = Named("ping");
  g_partner[1] = Named("pong");
  vwNodeAppendActionCallback(g_partner[0], HandOver);
  vwNodeAppendActionCallback(g_partner[1], HandOver);
  vwListProcessActions();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"ping", "pong"}));
  EXPECT_EQ(vwListCount(1), 1) << "ping kept its place; pong's callback is gone";
  g_calls.clear();
  vwListProcessActions();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"ping", "pong"}));
  vwNodeSetActionCallback(g_partner[0], nullptr);
  vwNodeSetActionCallback(g_partner[1], nullptr);
}

TEST_F(ListTest, ANodeMarkedDirtyAgainBeforeTheSweepStaysOnTheDirtyList) {
  vwNode* n = Named("n");
  vwListUpdateDirty();
  ASSERT_FALSE(n->flags & vwNF_ON_DIRTY_LIST);
  vwObject3DSetTranslate(n, 1, 0, 0);
  {
    // Inside a walk the update only marks the entry; a new move marks the node again.
    vwListRemove(vwLIST_DIRTY, n);
    vwObject3DSetTranslate(n, 2, 0, 0);
  }
  EXPECT_EQ(vwListSweepAll(), 0);
  EXPECT_TRUE(n->flags & vwNF_ON_DIRTY_LIST);
  EXPECT_EQ(vwListCount(vwLIST_DIRTY), 1);
  vwListUpdateDirty();
  EXPECT_EQ(vwListCount(vwLIST_DIRTY), 0);
  EXPECT_FALSE(n->flags & (vwNF_ON_DIRTY_LIST | vwNF_NEEDS_UPDATE));
}

vwNode* g_mover = nullptr;
qMthBox g_boxes[2];

// Moves a node twice in one callback, bringing the dirty nodes up to date after each move as a
// spatial query would.
void MoveTwiceAndQuery(vwNode*) {
  for (int32 i = 0; i < 2; i++) {
    vwObject3DSetTranslate(g_mover, 10.0f * static_cast<float>(i + 1), 0, 0);
    vwListUpdateDirty();
    vwNodeGetBBox(g_mover->parents[0], &g_boxes[i]);
  }
}

TEST_F(ListTest, DirtyUpdatesInsideAWalkSeeANodeMovedTwice) {
  scene::BoxModel box({-1, -1, -1}, {1, 1, 1});
  vwNode* group = Named("group");
  g_mover = Named("mover");
  vwNodeAddChild(group, g_mover);
  vwNodeSetGraphicsData(g_mover, &box.model);
  vwNodeSetActionCallback(Named("driver"), MoveTwiceAndQuery);
  vwListProcessActions();
  EXPECT_FLOAT_EQ(g_boxes[0].b.x, 11.0f);
  EXPECT_FLOAT_EQ(g_boxes[1].b.x, 21.0f);
  EXPECT_EQ(vwListCount(vwLIST_DIRTY), 0);
  EXPECT_FALSE(g_mover->flags & vwNF_ON_DIRTY_LIST);
  vwNodeSetGraphicsData(g_mover, nullptr);  // the model lives on this stack
}

TEST_F(ListTest, SequencesStepAfterEachNonEmptyPriority) {
  vwNode* seq = vwSequenceNew();
  for (int32 i = 0; i < 3; i++) vwSequenceAddChild(seq, vwObject3DNew(), i, 1.0f);
  vwSequenceSetActive(seq, 1);
  vwSequenceSetRepeat(seq, 1);
  vwSequenceSetLoop(seq, 1);
  vwNode* one = Named("one");
  vwNode* two = Named("two");
  vwNodeSetActionCallback(one, Note);
  vwNodeSetActionCallbackPriority(two, 2);
  vwNodeSetActionCallback(two, Note);
  qFrameClock.frameTime = 0.75f;
  vwListProcessActions();
  auto* s = static_cast<vwSequenceData*>(seq->classData);
  EXPECT_EQ(s->current, 1);  // 1.5 s in one frame
  EXPECT_FLOAT_EQ(s->timer, 0.5f);
}

vwAnimateKey g_keys[2] = {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}}, {{0, 0, 0}, {10, 0, 0}, {1, 1, 1}}};

// A playing animate node over g_keys, on the animates list.
vwNode* PlayingAnimate(const char* name) {
  vwNode* n = scene::TypedNode(vwCLASS_ANIMATE, sizeof(vwAnimateData));
  vwNodeSetDescription(n, name);
  n->flags |= vwNF_ACTIVE;
  auto* a = static_cast<vwAnimateData*>(n->classData);
  a->keys = g_keys;
  a->keyCount = 2;
  a->duration = 10.0f;
  a->loopEnd = 10.0f;
  a->rotateFactor = a->translateFactor = a->scaleFactor = Vec3{1, 1, 1};
  a->flags = vwANIM_PLAYING;
  return n;
}

TEST_F(ListTest, AnInactiveAnimateDoesNotStep) {
  vwNode* on = PlayingAnimate("on");
  vwNode* off = PlayingAnimate("off");
  off->flags &= ~vwNF_ACTIVE;
  qFrameClock.frameTime = 1.0f;
  vwListUpdateNodes();
  EXPECT_FLOAT_EQ(static_cast<vwAnimateData*>(on->classData)->time, 1.0f);
  EXPECT_FLOAT_EQ(static_cast<vwAnimateData*>(off->classData)->time, 0.0f);
  EXPECT_FALSE(off->flags & vwNF_ON_DIRTY_LIST);
}

vwNode* g_doomed[2];

// Deletes a sequence and an animate, then brings the scene up to date as a script keyword or the
// mission load would, all inside the action walk.
void DeleteSteppedNodesAndUpdate(vwNode* node) {
  g_calls.push_back(node->description);
  for (vwNode* n : g_doomed) vwNodeDeleteTree(n);
  vwListUpdateNodes();
}

TEST_F(ListTest, StepsSkipNodesACallbackDeletedInTheSameWalk) {
  vwNode* seq = vwSequenceNew();
  vwSequenceAddChild(seq, Named("slot"), 0, 1.0f);
  vwSequenceSetActive(seq, 1);
  g_doomed[0] = seq;
  g_doomed[1] = PlayingAnimate("anim");
  vwNode* survivor = PlayingAnimate("survivor");
  vwNodeSetActionCallback(Named("killer"), DeleteSteppedNodesAndUpdate);
  const int32 used = vwNodeArrayUsedCount();
  qFrameClock.frameTime = 0.5f;
  vwListProcessActions();
  EXPECT_EQ(vwNodeArrayUsedCount(), used - 3);  // the sequence's slot child went with it
  EXPECT_FALSE(vwNodeIsInUse(g_doomed[0]));
  EXPECT_FALSE(vwNodeIsInUse(g_doomed[1]));
  // Nothing of the deleted nodes is left on a list for the next frame to reach.
  for (int32 list : {vwLIST_DIRTY, vwLIST_SEQUENCES, vwLIST_ANIMATES, vwLIST_ALL}) {
    for (vwListEntry* e = vwListGetHead(list); e != nullptr; e = e->next) {
      EXPECT_TRUE(e->node != g_doomed[0] && e->node != g_doomed[1]) << "list " << list;
    }
  }
  EXPECT_FLOAT_EQ(static_cast<vwAnimateData*>(survivor->classData)->time, 1.0f);  // stepped twice
  vwListProcessActions();
}

TEST_F(ListTest, RenderAllNeedsACamera) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(vwCameraRenderAll(), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: No camera on camera list.\n");
  vwNode* camera = scene::TypedNode(vwCLASS_CAMERA, sizeof(vwCameraData));
  vwNodeSetActive(camera, 0);
  EXPECT_EQ(vwCameraRenderAll(), 0);
  EXPECT_FALSE(Reported("not rendered"));  // inactive cameras are skipped
}

TEST_F(ListTest, NameAndPrefixIterations) {
  vwNode* a1 = Named("tank_a");
  Named("jeep");
  vwNode* a2 = Named("tank_b");
  vwNode* exact = Named("tank");
  // List 6 holds the newest node first.
  EXPECT_EQ(vwListFindNodeByPrefix("tank", vwLIST_ALL), nullptr);
  EXPECT_EQ(vwListFindNodeByPrefix(nullptr, vwLIST_ALL), exact);
  EXPECT_EQ(vwListFindNodeByPrefix(nullptr, vwLIST_ALL), a2);
  vwObject3DDelete(a1);  // the iteration survives the removal of entries
  EXPECT_EQ(vwListFindNodeByPrefix(nullptr, vwLIST_ALL), nullptr);
  EXPECT_EQ(vwListFindNodeByPrefix(nullptr, vwLIST_ALL), nullptr);

  EXPECT_EQ(vwListFindNodeByName("tank", vwLIST_ALL), nullptr);
  EXPECT_EQ(vwListFindNodeByName(nullptr, vwLIST_ALL), exact);
  EXPECT_EQ(vwListFindNodeByName(nullptr, vwLIST_ALL), nullptr);
  EXPECT_EQ(vwListFindNodeByName(std::string(40, 'x').c_str(), vwLIST_ALL), nullptr);
  EXPECT_EQ(vwListFindNodeByName(nullptr, vwLIST_ALL), nullptr);
}

TEST_F(ListTest, FreeingTheArrayDeletesAWholeSceneOfTypedNodes) {
  scene::BoxModel box({0, 0, 0}, {1, 1, 1});
  vwNode* world = scene::TypedNode(vwCLASS_WORLD, sizeof(vwWorldData));
  vwNode* light = scene::TypedNode(vwCLASS_LIGHT, sizeof(vwLightData));
  vwNode* seq = vwSequenceNew();
  vwNode* lod = vwLODNew();
  vwNode* obj = vwObject3DNew();
  vwNode* plain = vwNodeNew();
  vwNodeAddChild(world, lod);
  vwNodeAddChild(lod, seq);
  vwSequenceAddChild(seq, obj, 0, 1.0f);
  vwNodeAttachChild(plain, vwObject3DNew());
  vwNodeAddChild(obj, light);
  vwNodeSetGraphicsData(obj, &box.model);
  vwNodeSetActionCallback(obj, Note);
  vwListProcessActions();
  EXPECT_EQ(vwListDeleteAll(vwLIST_ALL), 0);
  EXPECT_EQ(vwNodeArrayUsedCount(), 0);
  EXPECT_EQ(box.model.refCount, 0);
  for (int32 list = 0; list < vwLIST_COUNT; list++) EXPECT_EQ(vwListCount(list), 0) << list;
}

}  // namespace
