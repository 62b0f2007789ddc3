// Texture scrolling set up by scripts: per-node callbacks, and the interpreter's one
// "ScrollAlways" node, which must not outlive the interpreter or the mission that held it.
#include <gtest/gtest.h>

#include "qClass/cls_node.h"
#include "qClass/cls_object3d.h"
#include "qInterp/qinterp.h"
#include "qModel/qmodel.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_model.h"

namespace {

// Checks that SetScroll starts texture scrolling on a node with a model, either through that
// node's own action or through one shared node that the interpreter makes when first needed. SetUp
// brings up the model code, its buffers and then the node array, and TearDown releases them in the
// opposite order. The interpreter is a local of the test body, so its destructor runs while the
// node array still exists.
class ScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(vModInit(), 0);
    ASSERT_EQ(vModAllocateBuffers(), 0);
    ASSERT_EQ(vwNodeArrayInit(), 0);
  }
  void TearDown() override {
    vClsShutdown();
    vModFreeBuffers();
    vModShutdown();
  }
  vwNode* ObjectWithModel() {
    vwNode* n = vwObject3DNew();
    vwNodeSetGraphicsData(n, vModNewModel());
    return n;
  }
};

TEST_F(ScrollTest, NodesScrollByTheirOwnCallbackOrTheSharedNode) {
  CQInterpreter interp("", "");
  EXPECT_FALSE(interp.SetScroll(nullptr, 1, 1, FALSE));
  EXPECT_FALSE(interp.SetScroll(vwObject3DNew(), 1, 1, TRUE));  // no model
  // A refused call leaves no shared node behind, even when its last argument was TRUE.
  EXPECT_EQ(interp.ScrollNode(), nullptr);

  vwNode* own = ObjectWithModel();
  ASSERT_TRUE(interp.SetScroll(own, 0.5f, 0.25f, FALSE));
  EXPECT_NE(own->graphics->flags & VMOD_FLAG_TEXTURE_SCROLL, 0u);
  EXPECT_EQ(own->graphics->scrollU, 0.5f);
  EXPECT_EQ(own->graphics->scrollV, 0.25f);
  EXPECT_NE(own->action, nullptr);
  own->action(own);

  vwNode* a = ObjectWithModel();
  vwNode* b = ObjectWithModel();
  ASSERT_TRUE(interp.SetScroll(a, 1, 0, TRUE));
  vwNode* shared = interp.ScrollNode();
  ASSERT_NE(shared, nullptr);
  ASSERT_TRUE(interp.SetScroll(b, 0, 1, TRUE));
  EXPECT_EQ(interp.ScrollNode(), shared);  // one per interpreter
  EXPECT_STREQ(shared->description, "ScrollAlways");
  EXPECT_EQ(shared->classType, vwCLASS_OBJECT3D);
  EXPECT_EQ(a->action, nullptr);
  ASSERT_NE(shared->action, nullptr);
  shared->action(shared);
  vwObject3DDelete(b);
  shared->action(shared);  // a freed node on the list is passed over
}

TEST_F(ScrollTest, ANewMissionGetsANewScrollNode) {
  CQInterpreter interp("", "");
  ASSERT_TRUE(interp.SetScroll(ObjectWithModel(), 1, 0, TRUE));
  // The array goes away while the interpreter still holds its old shared node, so the next
  // SetScroll has to notice the stale pointer and make a new node.
  vwNodeArrayFree();
  ASSERT_EQ(vwNodeArrayInit(), 0);
  vwNode* n = ObjectWithModel();
  ASSERT_TRUE(interp.SetScroll(n, 1, 0, TRUE));
  vwNode* shared = interp.ScrollNode();
  ASSERT_NE(shared, nullptr);
  // If the new array hands out the old slot again, the stale pointer would name n itself.
  EXPECT_NE(shared, n);
  EXPECT_TRUE(vwNodeIsInUse(shared));
  EXPECT_STREQ(shared->description, "ScrollAlways");
}

TEST_F(ScrollTest, TheScrollNodeLetsGoOfAnInterpreterThatIsGone) {
  vwNode* shared = nullptr;
  {
    CQInterpreter interp("", "");
    ASSERT_TRUE(interp.SetScroll(ObjectWithModel(), 1, 0, TRUE));
    shared = interp.ScrollNode();
    interp.Clear();  // forgets the node, which keeps no pointer back
    EXPECT_EQ(interp.ScrollNode(), nullptr);
    EXPECT_EQ(shared->environmentData, nullptr);
    // A second shared node is made after Clear, so that the destructor also has a node to let go
    // of.
    ASSERT_TRUE(interp.SetScroll(ObjectWithModel(), 1, 0, TRUE));
    shared = interp.ScrollNode();
  }
  EXPECT_EQ(shared->action, nullptr);
  EXPECT_EQ(shared->environmentData, nullptr);
}

}  // namespace
