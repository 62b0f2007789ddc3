// Node fades, the node-tree operations and the resolution toggle.
#include <gtest/gtest.h>

#include <vector>

#include "game/cfg.h"
#include "game/node_ops.h"
#include "platform/video/video.h"
#include "tests/support/video_host.h"
#include "qClass/qclass.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_model.h"
#include "qVideo/qvideo.h"
#include "tests/game/settings/settings_fixture.h"
#include "tests/support/frame_clock.h"

namespace {

// The cast isn't checked, so both helpers are for nodes made by vwObject3DNew only.
float Opacity(vwNode* n) { return static_cast<vwObject3DData*>(n->classData)->opacity; }
bool OpacityUsed(vwNode* n) { return (static_cast<vwObject3DData*>(n->classData)->flags & vwO3D_OPACITY_SET) != 0; }

class NodeFades : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(vwNodeArrayInit(), 0);
    node_ = vwObject3DNew();
    ASSERT_NE(node_, nullptr);
    // The counter is static and outlives the fixture object, so it has to start from 0 for each
    // test.
    calls_ = 0;
  }
  void TearDown() override {
    // Fades refer to their nodes, so they are dropped before the node array is freed.
    NodeFadeFreeAll();
    vwNodeArrayFree();
  }
  static void Count(void* user) { ++*static_cast<int*>(user); }
  vwNode* node_ = nullptr;
  ktest::FrameClockDriver clock_;
  static int calls_;
};
int NodeFades::calls_ = 0;

struct FadeCase {
  const char* name;
  float from, to, duration;
  std::vector<float> opacities;  // written by the steps of 0.125 s, the last one ends the fade
  bool usedAtEnd;
};

class NodeFadeCases : public NodeFades, public ::testing::WithParamInterface<FadeCase> {};

// Each case lists the opacity after each step, and the fade must end on the last of them. For
// "in", from 0 to 1 in 0.25 s, two steps of 0.125 s give 0.5 and 1.
TEST_P(NodeFadeCases, OpacityStepsEndAndCallbackOnce) {
  const FadeCase& c = GetParam();
  NodeFadeStart(node_, &calls_, Count, c.from, c.to, c.duration);
  EXPECT_TRUE(OpacityUsed(node_));
  for (size_t i = 0; i < c.opacities.size(); ++i) {
    ASSERT_EQ(NodeFadeCount(), 1) << "ended before step " << i;
    clock_.Step(0.125f);
    NodeFadeTick();
    EXPECT_FLOAT_EQ(Opacity(node_), c.opacities[i]) << "step " << i;
  }
  EXPECT_EQ(NodeFadeCount(), 0);
  EXPECT_EQ(calls_, 1);
  // A fade that ends at full opacity drops the opacity flag again, while one that ends below it
  // must keep the flag or the node would be drawn opaque.
  EXPECT_EQ(OpacityUsed(node_), c.usedAtEnd);
  // One more tick after the end shows that a finished fade doesn't call back again.
  clock_.Step(0.125f);
  NodeFadeTick();
  EXPECT_EQ(calls_, 1);
}

// Equal ends finish on the first step whatever the duration, as do durations of zero or less. In
// "clamped" the ends are limited to 0 and 1 before the fade runs: eight even steps from 0.125 to
// 1. Limiting only the results would give 0 on the first step, since -1 + 3 * 0.125 is below zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeFadeCases,
    ::testing::Values(FadeCase{"same_half", 0.5f, 0.5f, 1.0f, {0.5f}, true},
                      FadeCase{"same_full", 1.0f, 1.0f, 1.0f, {1.0f}, false},
                      FadeCase{"one_to_zero", 1.0f, 0.0f, 0.5f, {0.75f, 0.5f, 0.25f, 0.0f}, true},
                      FadeCase{"in", 0.0f, 1.0f, 0.25f, {0.5f, 1.0f}, false},
                      FadeCase{"no_duration", 0.0f, 1.0f, 0.0f, {1.0f}, false},
                      FadeCase{"no_duration_out", 1.0f, 0.25f, 0.0f, {0.25f}, true},
                      FadeCase{"clamped", -1.0f, 2.0f, 1.0f, {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f},
                               false},
                      FadeCase{"negative_duration_ends", 0.0f, 1.0f, -3.0f, {1.0f}, false}),
    [](const ::testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

TEST_F(NodeFades, ACallbackMayStartAFadeOfTheSameNodeOrFreeThemAll) {
  // The callback is a lambda without captures, so it reaches the node through a static.
  static vwNode* again = nullptr;
  again = node_;
  NodeFadeStart(node_, nullptr, [](void*) { NodeFadeStart(again, nullptr, nullptr, 0.0f, 1.0f, 0.5f); }, 0.0f, 1.0f,
                0.0f);
  clock_.Step(0.125f);
  NodeFadeTick();
  // The first fade ended at full opacity, but the second one fades the node from now on.
  EXPECT_EQ(NodeFadeCount(), 1);
  EXPECT_TRUE(OpacityUsed(node_));
  clock_.Step(0.125f);
  NodeFadeTick();
  // A quarter of the 0.5 s fade. Had the tick that started it also advanced it, the value would be
  // 0.5 by now.
  EXPECT_FLOAT_EQ(Opacity(node_), 0.25f);

  NodeFadeFreeAll();
  vwNode* other = vwObject3DNew();
  // The first callback frees the list while the tick is still walking it, so the tick must not
  // touch the second fade afterwards. That fade is due in the same tick, and its count staying 0
  // proves it was dropped.
  NodeFadeStart(node_, nullptr, [](void*) { NodeFadeFreeAll(); }, 0.0f, 1.0f, 0.0f);
  NodeFadeStart(other, &calls_, Count, 0.0f, 1.0f, 0.0f);
  NodeFadeTick();
  EXPECT_EQ(NodeFadeCount(), 0);
  EXPECT_EQ(calls_, 0);  // freed without a call back
}

TEST(NodeTree, UserDataFlagsAndLightingOverTheSubtree) {
  ASSERT_EQ(vwNodeArrayInit(), 0);
  ASSERT_EQ(vModAllocateBuffers(), 0);
  vwNode* root = vwObject3DNew();
  vwNode* a = vwObject3DNew();
  vwNode* b = vwObject3DNew();
  vwNode* outside = vwObject3DNew();
  vwNodeAddChild(root, a);
  vwNodeAddChild(a, b);
  Model3D* lit = vModNewModel();
  // The model hangs on the deepest node, so a walk that stops at the direct children would miss
  // it.
  vwNodeSetGraphicsData(b, lit);
  vModSetLighting(lit, 1);
  int user = 0;
  NodeTreeSetUserData(root, &user, 0x200000u);
  for (vwNode* n : {root, a, b}) {
    EXPECT_EQ(n->environmentData, &user);
    EXPECT_TRUE(n->flags & 0x200000u);
    EXPECT_TRUE(n->flags & vwNF_ACTIVE);  // ORed in: the other flags stay
  }
  EXPECT_EQ(outside->environmentData, nullptr);
  NodeTreeSetLighting(root, 0);
  EXPECT_EQ(lit->flags & VMOD_FLAG_LIT, 0u);
  // Starting in the middle of the tree must still reach the model below.
  NodeTreeSetLighting(a, 1);
  EXPECT_NE(lit->flags & VMOD_FLAG_LIT, 0u);
  NodeTreeSetUserData(nullptr, &user, 1);  // nothing
  // Node b still points at the model here, so the nodes are freed before the model buffers.
  vwNodeArrayFree();
  vModFreeBuffers();
}

// Runs the toggle on the in-memory video back end with a window host that opens no window.
class Toggle : public ktest::SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    ASSERT_TRUE(Start("{ }"));
    CfgSetHWCardFlag(0);  // the toggle is the software path's
    plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
    plat::vidSetWindowHost(&window_);
    qVidInitState();
  }
  void TearDown() override {
    qVidClose();
    qVidInitState();
    // The host is a member of this fixture, so the video layer must let go of it before the object
    // is destroyed. The permission below is global and is withdrawn for the next test.
    plat::vidSetWindowHost(nullptr);
    ResolutionTogglePermit(0);
    SettingsTest::TearDown();
  }
  ktest::NoWindowHost window_;
};

struct ToggleCase {
  const char* name;
  int32 vmode;
  bool permitted, failSwitch;
  // The Render block's width; async -1: left as it was (a pixel-doubled mode keeps its present).
  int32 vmodeAfter, width, async;
};

class ToggleCases : public Toggle, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleCases, SwitchesWithinTheAspect) {
  const ToggleCase& c = GetParam();
  CfgSetVMode(c.vmode);
  // A recognisable HUD type, so the check after the toggle can tell that the previous type is
  // back.
  CfgSetHUDType(2);
  // The address of the window host merely serves as a handle value; there is no real window behind
  // it.
  ASSERT_EQ(qVidOpen(reinterpret_cast<HWND>(&window_), 0, 0, c.vmode), 0);
  qVidSetAsyncPresent(c.async == 1 ? 0 : 1);  // the opposite of what the toggle sets, where it can be set
  // Read back instead of assumed, because a mode may keep its own present setting. Cases with
  // async -1 compare against this value.
  const int32 asyncBefore = qVidState.asyncPresent;
  ResolutionTogglePermit(c.permitted ? 1 : 0);
  // The cast relies on the memory back end chosen in SetUp. One failing mode set is enough for the
  // toggle to leave mode and width as they were.
  if (c.failSwitch) static_cast<plat::VidMemoryDisplay*>(qVidState.dd)->faults.failModeSets = 1;
  ToggleResolution(34);
  EXPECT_EQ(CfgGetVMode(), c.vmodeAfter);
  EXPECT_EQ(CfgGetRender()->width, c.width);
  EXPECT_EQ(CfgGetHUDType(), 2);  // the previous type again
  EXPECT_EQ(qVidState.asyncPresent, c.async >= 0 ? c.async : asyncBefore);
}

// The modes swap in pairs that keep the aspect, 3 with 5 and 2 with 4, between widths 320 and 640.
// Mode 6 has no partner and stays at 800.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToggleCases,
    ::testing::Values(ToggleCase{"low_to_high", 3, true, false, 5, 640, 1},
                      ToggleCase{"high_to_low", 5, true, false, 3, 320, -1},
                      ToggleCase{"wide_low_to_high", 2, true, false, 4, 640, 1},
                      ToggleCase{"wide_high_to_low", 4, true, false, 2, 320, -1},
                      ToggleCase{"other_mode", 6, true, false, 6, 800, -1},
                      ToggleCase{"not_permitted", 3, false, false, 3, 320, -1},
                      ToggleCase{"switch_fails", 3, true, true, 3, 320, -1}),
    [](const ::testing::TestParamInfo<ToggleCase>& info) { return std::string(info.param.name); });

}  // namespace
