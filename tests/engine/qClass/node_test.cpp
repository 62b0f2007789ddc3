/*
 * Checks the node array, the links between nodes, and the matrices and boxes derived from those
 * links. Slots are handed out from a free list and go back to it once a node has no links left.
 * Linking and unlinking also maintain a flag for nodes with a single path to the root and mark
 * cached world matrices stale. Setters put nodes on the dirty list, and vwListUpdateDirty carries
 * the changes up to the ancestors' boxes, so several tests call it between a change and the check.
 */
#include <cmath>
#include <cstring>
#include <functional>

#include "scene_fixture.h"

namespace {

using scene::Reported;
using scene::SceneTest;
using scene::TypedNode;

TEST_F(SceneTest, ArrayHandsOutSlotsInOrderRefusesTheExtraNodeAndReusesTheLastReleased) {
  EXPECT_EQ(vwNodeArrayCapacity(), vwNODE_DEFAULT_ARRAY_SIZE);
  std::vector<vwNode*> nodes;
  for (int32 i = 0; i < vwNODE_DEFAULT_ARRAY_SIZE; i++) {
    vwNode* n = vwNodeNew();
    ASSERT_NE(n, nullptr);
    // In a fresh array the slot index equals the order of creation. The ASSERT ends the test at
    // the first mismatch, as the later steps pick nodes by index.
    ASSERT_EQ(vwNodeIndex(n), i);
    nodes.push_back(n);
  }
  EXPECT_EQ(vwNodeNew(), nullptr);  // node 8251
  EXPECT_TRUE(Reported("Vexal node buffer is full"));
  // -1 means that no slot is free.
  EXPECT_EQ(vwNodeArrayFreeHead(), -1);

  // Slot 100 is released first and 7 second, and they come back as 7, then 100: a released slot
  // goes to the head of the free list.
  EXPECT_EQ(vwNodeDestroy(nodes[100]), 0);
  EXPECT_EQ(vwNodeDestroy(nodes[7]), 0);
  EXPECT_EQ(vwNodeNew(), nodes[7]);
  EXPECT_EQ(vwNodeNew(), nodes[100]);
  EXPECT_EQ(vwNodeArrayUsedCount(), vwNODE_DEFAULT_ARRAY_SIZE);
  EXPECT_EQ(vwListCount(vwLIST_ALL), vwNODE_DEFAULT_ARRAY_SIZE);
}

TEST_F(SceneTest, ArrayGrowsForAFileOnlyWhileEmpty) {
  vwNode* n = vwNodeNew();
  // Refused while even one node is in use; the same call succeeds once that node is destroyed.
  EXPECT_EQ(vwNodeArrayGrow(9000), 1);
  vwNodeDestroy(n);
  ASSERT_EQ(vwNodeArrayGrow(9000), 0);
  EXPECT_EQ(vwNodeArrayCapacity(), 9000);
  // The last index of an array of 9000, so this slot exists only if the growth took effect.
  vwNode* slot = vClsIndexToNode(8999);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->slotWord, 0u);
  vwNodeArraySetSlotInUse(slot, 1);
  EXPECT_EQ(vwNodeArrayUsedCount(), 1);
  // One past the last valid index. The head stays at 0.
  vwNodeArraySetFreeHead(9000);  // refused
  EXPECT_EQ(vwNodeArrayFreeHead(), 0);
  // Takes back the mark set by hand, since no node was ever created in this slot and it must not
  // count as used at teardown.
  vwNodeArraySetSlotInUse(slot, 0);
}

TEST_F(SceneTest, NewNodeDefaultsAndDescriptions) {
  vwNode* n = vwNodeNew();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->flags, 0x0108001Cu);
  EXPECT_EQ(n->actionPriority, 1);
  EXPECT_EQ(n->cellColumn, -1);
  EXPECT_EQ(n->cellRow, -1);
  EXPECT_EQ(n->zoneID, 255);
  EXPECT_EQ(n->hitRecord, nullptr);
  EXPECT_STREQ(n->description, "Default_node_name");
  EXPECT_EQ(vwListFindNode(vwLIST_ALL, "Default_node_name"), n);

  // A description keeps at most 35 characters; the rest of a longer one is cut off without an
  // error.
  const std::string longName(50, 'x');
  EXPECT_EQ(vwNodeSetDescription(n, longName.c_str()), 0);
  EXPECT_EQ(std::string(n->description), std::string(35, 'x'));
  EXPECT_EQ(vwNodeSetDescription(nullptr, "a"), 5);
  EXPECT_TRUE(Reported("Null node pointer."));
}

TEST_F(SceneTest, ArraySizeCanBeSetOnlyWhileNoArrayExists) {
  EXPECT_EQ(vwNodeArraySetSize(100), 1);
  EXPECT_TRUE(Reported("size already set to 8250"));
  // With the array gone, the next two refusals come from the sizes themselves: 0 and 0x1000000
  // both lie outside the accepted range.
  vwNodeArrayFree();
  EXPECT_EQ(vwNodeArraySetSize(0), 1);
  EXPECT_EQ(vwNodeArraySetSize(0x1000000), 1);
  // A size of 3 allows exactly three nodes, and the fourth request gives null.
  EXPECT_EQ(vwNodeArraySetSize(3), 0);
  ASSERT_EQ(vwNodeArrayInit(), 0);
  EXPECT_NE(vwNodeNew(), nullptr);
  EXPECT_NE(vwNodeNew(), nullptr);
  EXPECT_NE(vwNodeNew(), nullptr);
  EXPECT_EQ(vwNodeNew(), nullptr);
}

// Status codes of the class-specific operations, one row per case.
TEST_F(SceneTest, ClassSpecificOperationsCheckTheClass) {
  vwNode* o3d = vwObject3DNew();
  vwNode* seq = vwSequenceNew();
  vwNode* lod = vwLODNew();
  vwNode* window = TypedNode(vwCLASS_WINDOW, sizeof(vwWindowData));
  // Made with a data size of 0 for the row that needs a switch without class data.
  vwNode* bareSwitch = TypedNode(vwCLASS_SWITCH, 0);
  vwNode* plain = vwNodeNew();
  vwNode* child = vwObject3DNew();
  float color[3] = {1, 1, 1};
  // In these rows 3 answers a node of the wrong class, while 5 answers, among others, a null node,
  // a null child or missing class data. The lambdas capture by reference and run in table order in
  // the loop below, so a row that changed a node would affect the rows after it.
  struct Case {
    const char* what;
    std::function<vwNodeStatus()> op;
    vwNodeStatus expected;
  } cases[] = {
      {"set active 2 on object3d", [&] { return vwNodeSetActive(o3d, 2); }, 0},
      {"set active on window", [&] { return vwNodeSetActive(window, 1); }, 3},
      {"set active on plain", [&] { return vwNodeSetActive(plain, 0); }, 3},
      {"sequence setter on object3d", [&] { return vwSequenceSetActive(o3d, 1); }, 3},
      {"sequence add on LOD", [&] { return vwSequenceAddChild(lod, child, 0, 1.0f); }, 3},
      {"sequence step on null", [&] { return vwSequenceStep(nullptr); }, 5},
      {"LOD range on sequence", [&] { return vwLODSetRange(seq, 1, 2); }, 3},
      {"LOD fade on object3d", [&] { return vwLODSetFade(o3d, 1, 2); }, 3},
      {"switch add on object3d", [&] { return vwSwitchAddChild(o3d, child); }, 3},
      {"switch add without data", [&] { return vwSwitchAddChild(bareSwitch, child); }, 5},
      {"object3d tint on LOD", [&] { return vwObject3DSetTint(lod, color, 1); }, 3},
      {"object3d translate on sequence", [&] { return vwObject3DSetTranslate(seq, 1, 2, 3); }, 3},
      {"object3d scale on null", [&] { return vwObject3DSetScale(nullptr, 1, 1, 1); }, 5},
      {"generic add to a sequence", [&] { return vwNodeAddChild(seq, child); }, 1},
      {"generic add to a plain node", [&] { return vwNodeAddChild(plain, child); }, 1},
      {"generic add with null child", [&] { return vwNodeAddChild(o3d, nullptr); }, 5},
      {"bbox of a plain node", [&] { return vwNodeGetBBox(plain, nullptr); }, 5},
      {"bbox not valid", [&] { return vwNodeGetBBox(o3d, nullptr); }, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.op(), c.expected) << c.what;
  // The value 2 was accepted by the first row and counts as active.
  EXPECT_TRUE(o3d->flags & vwNF_ACTIVE);
  EXPECT_TRUE(Reported("Bad Class Found.\n Wanted (7)\n Found (5)"));
  EXPECT_EQ(vwObject3DGetMatrix(lod), nullptr);
  // Several rows offered this child to a parent and all were refused, so none may have left a link
  // behind.
  EXPECT_EQ(child->parentCount, 0);
}

TEST_F(SceneTest, SecondParentClearsTheChainFlagAndRemovingItRestoresIt) {
  vwNode* a = vwObject3DNew();
  vwNode* b = vwObject3DNew();
  vwNode* node = vwObject3DNew();
  vwNode* child = vwObject3DNew();
  vwNode* grandchild = vwObject3DNew();
  vwNode* other = vwObject3DNew();
  ASSERT_EQ(vwNodeAddChild(a, node), 0);
  ASSERT_EQ(vwNodeAddChild(node, child), 0);
  ASSERT_EQ(vwNodeAddChild(child, grandchild), 0);
  ASSERT_EQ(vwNodeAddChild(other, grandchild), 0);  // grandchild has two parents
  EXPECT_FALSE(grandchild->flags & vwNF_SINGLE_PARENT_CHAIN);
  EXPECT_TRUE(child->flags & vwNF_SINGLE_PARENT_CHAIN);

  // The second parent gives node two paths upward, and therefore everything below it as well; the
  // flag has to be cleared through the whole subtree.
  ASSERT_EQ(vwNodeAddChild(b, node), 0);
  for (vwNode* n : {node, child, grandchild}) EXPECT_FALSE(n->flags & vwNF_SINGLE_PARENT_CHAIN);

  // With one parent left, node and child regain the flag. Grandchild does not, because it still
  // hangs below both child and other.
  ASSERT_EQ(vwNodeDeleteChild(b, node), 0);
  EXPECT_TRUE(node->flags & vwNF_SINGLE_PARENT_CHAIN);
  EXPECT_TRUE(child->flags & vwNF_SINGLE_PARENT_CHAIN);
  EXPECT_FALSE(grandchild->flags & vwNF_SINGLE_PARENT_CHAIN);

  // A child attached below a node without the flag cannot have it either.
  vwNode* late = vwObject3DNew();
  ASSERT_EQ(vwNodeAddChild(grandchild, late), 0);
  EXPECT_FALSE(late->flags & vwNF_SINGLE_PARENT_CHAIN);
}

TEST_F(SceneTest, AttachingANodeBelowItselfIsRefused) {
  vwNode* a = vwObject3DNew();
  vwNode* b = vwObject3DNew();
  vwNode* c = vwObject3DNew();
  ASSERT_EQ(vwNodeAddChild(a, b), 0);
  ASSERT_EQ(vwNodeAddChild(b, c), 0);
  EXPECT_EQ(vwNodeAddChild(a, a), 1);
  // Would close the loop a, b, c, a, and a walk down the tree would then never reach an end.
  EXPECT_EQ(vwNodeAddChild(c, a), 1);
  EXPECT_EQ(vwNodeAttachChild(b, a), 1);
  EXPECT_TRUE(Reported("lies in the child's subtree"));
  // A refused attach must leave neither side of the link in place.
  EXPECT_EQ(a->parentCount, 0);
  EXPECT_EQ(c->childCount, 0);
  EXPECT_EQ(vwNodeAddChild(a, c), 0);  // a second path is no cycle
}

TEST_F(SceneTest, DeletionIsRefusedWhileLinksRemain) {
  vwNode* parent = vwObject3DNew();
  vwNode* child = vwObject3DNew();
  ASSERT_EQ(vwNodeAddChild(parent, child), 0);
  // The child is refused because it still has a parent, and the parent's slot because it still has
  // a child. Once the link is removed, the child can go.
  EXPECT_EQ(vwNodeDelete(child), 1);
  EXPECT_EQ(vwNodeReleaseSlot(parent), 1);
  EXPECT_EQ(vwNodeDeleteChild(parent, child), 0);
  EXPECT_EQ(vwNodeDelete(child), 0);
  EXPECT_FALSE(vwNodeIsInUse(child));
  EXPECT_EQ(vwNodeDestroy(child), 1);  // a released slot is not released twice
  EXPECT_EQ(vwNodeArrayUsedCount(), 1);
}

TEST_F(SceneTest, NodeToRootMatrixRefusesMultipleParentsAndLongPaths) {
  vwNode* a = vwObject3DNew();
  vwNode* b = vwObject3DNew();
  vwNode* shared = vwObject3DNew();
  vwNode* below = vwObject3DNew();
  vwNodeAddChild(a, shared);
  vwNodeAddChild(b, shared);
  vwNodeAddChild(shared, below);
  // The node asked about has a single parent; the ambiguity lies one level up, at shared, and must
  // still be found.
  vwObject3DSetTranslate(below, 1, 2, 3);
  Matrix3x4 m;
  qMthPush(&m);
  qMthLoadIdentity();
  EXPECT_EQ(vwNodeBuildNodeToAncestorMatrix(below, 1), 1);
  EXPECT_TRUE(Reported("node has multiple parents; count = 2."));
  // The refusal leaves the top of the matrix stack as it was, with no partial product in it.
  EXPECT_TRUE(qMthIsTopIdentity());

  // A chain of 15 nodes builds; one more node is refused with its report.
  std::vector<vwNode*> chain{vwObject3DNew()};
  for (int32 i = 1; i < 16; i++) {
    chain.push_back(vwObject3DNew());
    vwNodeAddChild(chain[i - 1], chain[i]);
    vwObject3DSetTranslate(chain[i], 1, 0, 0);
  }
  qMthLoadIdentity();
  EXPECT_EQ(vwNodeBuildNodeToAncestorMatrix(chain[14], 1), 0);
  // Nodes 1 to 14 each add 1 along x and node 0 adds nothing, so the x translation in m[9] is 14.
  EXPECT_FLOAT_EQ(qMthGetTop()->m[9], 14.0f);
  qMthLoadIdentity();
  // The path from chain[15] has 16 nodes, one over the limit.
  EXPECT_EQ(vwNodeBuildNodeToAncestorMatrix(chain[15], 1), 1);
  EXPECT_TRUE(Reported("node path deeper than 15 nodes"));
  EXPECT_TRUE(qMthIsTopIdentity());
  qMthPop();
}

TEST_F(SceneTest, CachedWorldMatrixFollowsAMovedOrNewParent) {
  vwNode* parent = vwObject3DNew();
  vwNode* child = vwObject3DNew();
  vwNodeAddChild(parent, child);
  vwObject3DSetTranslate(parent, 10, 0, 0);
  vwObject3DSetTranslate(child, 0, 1, 0);
  vwListUpdateDirty();
  Vec3 p;
  ASSERT_EQ(vwNodeGetWorldTranslate(child, &p), 0);
  EXPECT_FLOAT_EQ(p.x, 10.0f);
  EXPECT_FLOAT_EQ(p.y, 1.0f);
  auto* data = static_cast<vwObject3DData*>(child->classData);
  // The read above computed the world matrix and stored it, which cleared the stale bit.
  EXPECT_FALSE(data->flags & vwO3D_WORLD_STALE);  // cached now

  // No vwListUpdateDirty follows here: moving the parent must make the child's cached matrix stale
  // at once, or the next read would still give 10.
  vwObject3DSetTranslate(parent, 20, 0, 0);
  ASSERT_EQ(vwNodeGetWorldTranslate(child, &p), 0);
  EXPECT_FLOAT_EQ(p.x, 20.0f);

  // Moving the child under another parent makes its cache stale too.
  vwNode* other = vwObject3DNew();
  vwObject3DSetTranslate(other, 0, 0, -5);
  // Unlinked first, so that the child never has two parents, which would leave its path to the
  // root ambiguous.
  vwNodeDeleteChild(parent, child);
  vwNodeAddChild(other, child);
  ASSERT_EQ(vwNodeGetWorldTranslate(child, &p), 0);
  EXPECT_FLOAT_EQ(p.x, 0.0f);
  EXPECT_FLOAT_EQ(p.y, 1.0f);
  EXPECT_FLOAT_EQ(p.z, -5.0f);

  // The point (1, 0, 0) is converted in place; the child's world position (0, 1, -5) is added to
  // it and gives (1, 1, -5).
  Vec3 local{1, 0, 0};
  ASSERT_EQ(vwNodeLocalToWorld(child, &local), 0);
  EXPECT_FLOAT_EQ(local.x, 1.0f);
  EXPECT_FLOAT_EQ(local.z, -5.0f);
  EXPECT_EQ(vwNodeGetWorldTranslate(nullptr, &p), 1);
}

TEST_F(SceneTest, WorldOrientationOfATurnedNode) {
  vwNode* n = vwObject3DNew();
  vwObject3DSetRotate(n, 0, 1.0f, 0);  // heading 1 rad
  vwObject3DSetTranslate(n, 3, 0, 0);
  vwListUpdateDirty();
  // The local origin goes in and the node's world position comes out in the same variable.
  Vec3 point{0, 0, 0}, angles;
  ASSERT_EQ(vwNodeGetWorldOrientation(n, &point, &angles), 0);
  EXPECT_FLOAT_EQ(point.x, 3.0f);
  EXPECT_NEAR(angles.x, 0.0f, 1e-6);
  EXPECT_NEAR(angles.y, 1.0f, 1e-5);
}

TEST_F(SceneTest, Object3DIdentityBitGivenMatrixAndTintClamps) {
  vwNode* n = vwObject3DNew();
  auto* o = static_cast<vwObject3DData*>(n->classData);
  vwObject3DSetScale(n, 1, 1, 1);
  EXPECT_TRUE(o->flags & vwO3D_IDENTITY);
  vwObject3DSetScale(n, 2, 1, 1);
  EXPECT_FALSE(o->flags & vwO3D_IDENTITY);
  // Going back to unit scale does not bring the identity bit back: once a setter has cleared it,
  // an equal value is not enough to restore it.
  vwObject3DSetScale(n, 1, 1, 1);
  EXPECT_FALSE(o->flags & vwO3D_IDENTITY);

  // A quarter turn about z. Rebuilding from the unit scale would give a plain identity instead, so
  // the comparison of the first nine floats notices if translating replaces the given matrix. Only
  // elements 9 to 11 take the translation.
  Matrix3x4 given{{0, 1, 0, -1, 0, 0, 0, 0, 1, 0, 0, 0}};
  vwObject3DSetMatrix(n, &given);
  vwObject3DSetTranslate(n, 4, 5, 6);
  vwListUpdateDirty();
  const Matrix3x4* m = vwObject3DGetMatrix(n);
  EXPECT_EQ(std::memcmp(m->m, given.m, 9 * sizeof(float)), 0);  // not rebuilt from the scale
  EXPECT_FLOAT_EQ(m->m[9], 4.0f);
  EXPECT_FLOAT_EQ(m->m[11], 6.0f);

  // A null colour is accepted, and the factor is clamped from 1.5 to 1.
  vwObject3DSetTint(n, nullptr, 1.5f);
  EXPECT_FLOAT_EQ(o->tintFactor, 1.0f);
  // Each channel is clamped to the range 0 to 1, so -1 becomes 0 and 2 becomes 1; the factor of
  // -0.25 becomes 0.
  const float color[3] = {-1.0f, 0.5f, 2.0f};
  vwObject3DSetTint(n, color, -0.25f);
  EXPECT_FLOAT_EQ(o->tintColor[0], 0.0f);
  EXPECT_FLOAT_EQ(o->tintColor[1], 0.5f);
  EXPECT_FLOAT_EQ(o->tintColor[2], 1.0f);
  EXPECT_FLOAT_EQ(o->tintFactor, 0.0f);
}

TEST_F(SceneTest, DirtyUpdatesReachAncestorsBoxes) {
  scene::BoxModel box({-1, -1, -1}, {1, 1, 1});
  vwNode* root = vwObject3DNew();
  vwNode* mid = vwObject3DNew();
  vwNode* leaf = vwObject3DNew();
  vwNodeAddChild(root, mid);
  vwNodeAddChild(mid, leaf);
  vwNodeSetGraphicsData(leaf, &box.model);
  EXPECT_EQ(box.model.refCount, 1);
  vwObject3DSetTranslate(leaf, 10, 0, 0);
  vwListUpdateDirty();
  EXPECT_EQ(vwListCount(vwLIST_DIRTY), 0);
  qMthBox b;
  ASSERT_EQ(vwNodeGetBBox(root, &b), 0);
  EXPECT_FLOAT_EQ(b.a.x, 9.0f);
  EXPECT_FLOAT_EQ(b.b.x, 11.0f);

  // Both moves must show in the root's box: x starts at 10 - 2 = 8 with the doubled leaf, and y
  // ends at 5 + 2 = 7 with the raised mid.
  vwObject3DSetTranslate(mid, 0, 5, 0);
  vwObject3DSetScale(leaf, 2, 2, 2);
  vwListUpdateDirty();
  ASSERT_EQ(vwNodeGetBBox(root, &b), 0);
  EXPECT_FLOAT_EQ(b.a.x, 8.0f);
  EXPECT_FLOAT_EQ(b.b.y, 7.0f);

  Vec3 corners[8];
  Matrix3x4 m;
  qMthPush(&m);
  qMthLoadIdentity();
  // The corners are transformed by the matrix on top of the stack, so this shift shows in the
  // result: the leaf's largest z of 2 becomes 102.
  qMthTranslate(0, 0, 100);
  EXPECT_EQ(vwNodeGetTransformedCorners(mid, corners), 0);
  qMthPop();
  EXPECT_FLOAT_EQ(corners[0].z, 102.0f);  // (min x, min y, max z) of the leaf's box in mid

  // Besides checking the released reference, this detaches the model before it goes out of scope
  // with this function, while the leaf lives on until teardown.
  vwNodeSetGraphicsData(leaf, nullptr);
  EXPECT_EQ(box.model.refCount, 0);
  EXPECT_FALSE(leaf->flags & vwNF_GRAPHICS_BBOX_VALID);
}

TEST_F(SceneTest, RootTopNodeAndDescendantSearch) {
  vwNode* world = TypedNode(vwCLASS_WORLD, sizeof(vwWorldData));
  vwNode* top = vwObject3DNew();
  vwNode* leaf = vwObject3DNew();
  vwNodeSetDescription(leaf, "leaf");
  ASSERT_EQ(vwNodeAddChild(world, top), 0);
  ASSERT_EQ(vwNodeAddChild(top, leaf), 0);
  EXPECT_EQ(vwNodeGetRoot(leaf), world);
  // The top node is the one directly below the world, whereas the root is the world itself. The
  // world has nothing above it and so gives null.
  EXPECT_EQ(vwNodeGetTopNode(leaf), top);
  EXPECT_EQ(vwNodeGetTopNode(world), nullptr);
  EXPECT_EQ(vwNodeFindDescendant(world, "leaf"), leaf);
  EXPECT_EQ(vwNodeFindDescendant(top, "nothing"), nullptr);
  EXPECT_EQ(vwNodeDeleteChild(world, top), 0);
  EXPECT_EQ(world->childCount, 0);
}

TEST_F(SceneTest, WalksStopAtTheDepthLimitInsteadOfRunningOffTheStack) {
  std::vector<vwNode*> chain{vwObject3DNew()};
  // Builds 1074 nodes. The last lies 1073 links below the front, past the limit of 1024, but only
  // 973 links below chain[100], so the second search still finds it.
  for (int32 i = 1; i < vwNODE_MAX_DEPTH + 50; i++) {
    chain.push_back(vwObject3DNew());
    ASSERT_EQ(vwNodeAddChild(chain[i - 1], chain[i]), 0);
  }
  vwNodeSetDescription(chain.back(), "deepest");
  EXPECT_EQ(vwNodeFindDescendant(chain.front(), "deepest"), nullptr);
  EXPECT_EQ(vwNodeFindDescendant(chain[100], "deepest"), chain.back());
  EXPECT_TRUE(Reported("deeper than 1024 levels"));
  // Moving the front node makes the update face the whole overlong chain; it must still finish and
  // leave the dirty list empty.
  vwObject3DSetTranslate(chain.front(), 1, 0, 0);
  vwListUpdateDirty();
  EXPECT_EQ(vwListCount(vwLIST_DIRTY), 0);
}

TEST_F(SceneTest, ANodeDestroyedWithItsChildrenStillAttachedIsFreedWithTheArray) {
  vwNode* parent = vwSequenceNew();
  vwNode* child = vwObject3DNew();
  ASSERT_EQ(vwSequenceAddChild(parent, child, 0, 1.0f), 0);
  // The call succeeds, but the slot stays in use because the child is still linked to it. The one
  // entry left on the list of all nodes is the child's.
  EXPECT_EQ(vwNodeDestroy(parent), 0);  // off its lists; its release waits for the links
  EXPECT_TRUE(vwNodeIsInUse(parent));
  EXPECT_EQ(vwListCount(vwLIST_ALL), 1);
  // The teardown in TearDown frees both (the sanitizers' leak check watches it).
}

}  // namespace
