/*
 * Exercises copying, searching and deleting of node trees together with the models they draw. The
 * fixture starts the scene and then the model store, and its two helpers build a small model and a
 * named node that may carry a model and a parent. The tests build trees from these and check which
 * nodes and models a copy shares or duplicates. Node, model and reference counts taken around a
 * call show whether anything was leaked or lost.
 */
#include <cmath>

#include "qClass/cls_copy.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"
#include "tests/engine/qClass/scene_fixture.h"

namespace {

class CopyTest : public scene::SceneTest {
 protected:
  void SetUp() override {
    // Assigned before the base SetUp runs, because a later assignment could not affect what that
    // call sets up.
    capacity_ = 64;
    scene::SceneTest::SetUp();
    ASSERT_EQ(vModInit(), 0);
    ASSERT_EQ(SetModel3DArraySize(16), 0);
    ASSERT_EQ(vModAllocateBuffers(), 0);
  }
  // The scene goes first, while the models its nodes refer to still exist; only then are the model
  // buffers freed.
  void TearDown() override {
    scene::SceneTest::TearDown();
    vModFreeBuffers();
    vModShutdown();
  }
  // Builds a model of one four-cornered polygon that rises from y 0 at z -1 to y 1 at z 1. The
  // flags are or-ed in, so those the new model already has stay set. The check is an EXPECT
  // because gtest's ASSERT macros cannot be used in a function that returns a value.
  static Model3D* Quad(uint32 flags = 0) {
    vModMaterial scratch;
    vModMaterialSetDefaults(&scratch);
    Model3D* m = vModNewModel();
    const Vec3 p[4] = {{-1, 0, -1}, {1, 0, -1}, {1, 1, 1}, {-1, 1, 1}};
    EXPECT_EQ(vModAddPolygon(m, 4, p, nullptr, vModFindOrAddMaterial(&scratch), 3, 0, vModZoneSet{}), 0);
    m->flags |= flags;
    return m;
  }
  static vwNode* Object(const char* name, Model3D* model = nullptr, vwNode* parent = nullptr) {
    vwNode* n = vwObject3DNew();
    vwNodeSetDescription(n, name);
    if (model) vwNodeSetGraphicsData(n, model);
    if (parent) {
      EXPECT_EQ(vwNodeAddChild(parent, n), 0);
    }
    return n;
  }
};

TEST_F(CopyTest, SharedNodesAreTheirOwnCopyAndUncopiableClassesGiveNull) {
  vwNode* shared = Object("shared");
  shared->flags |= vwNF_COPY_SHARES_NODE;
  EXPECT_EQ(vwNodeCopyWithGraphics(shared, 0, 0), shared);

  // Taken before the table below creates its four nodes, which is why the count afterwards is used
  // + 4.
  const int32 used = vwNodeArrayUsedCount();
  struct Case {
    vwNode* node;
    const char* report;
  };
  for (const Case& c :
       {Case{vwLightNew(), "Can't copy light node"}, Case{vwWorldNew(), "cannot copy world"},
        Case{vwNodeNew(), "Unrecognized node in copying"}, Case{vwSequenceNew(), "copying sequence node"}}) {
    // Cleared for each case, so that a report left by an earlier one cannot satisfy this check.
    scene::Reports().clear();
    EXPECT_EQ(vwNodeCopyWithGraphics(c.node, 0, 0), nullptr);
    EXPECT_TRUE(scene::Reported(c.report)) << c.report;
  }
  EXPECT_EQ(vwNodeArrayUsedCount(), used + 4);  // nothing left behind
  EXPECT_EQ(vwNodeCopyWithGraphics(nullptr, 0, 0), nullptr);
}

TEST_F(CopyTest, ObjectCopyKeepsPlacementAndSharesOrDuplicatesModels) {
  Model3D* still = Quad();
  // The dynamic flag is what sets this model apart from the still one when models are copied only
  // if needed.
  Model3D* moving = Quad(VMOD_FLAG_DYNAMIC);
  vwNode* tank = Object("tank", still);
  vwObject3DSetTranslate(tank, 1, 2, 3);
  vwObject3DSetRotate(tank, 0, 0.5f, 0);
  vwObject3DSetScale(tank, 2, 2, 2);
  const float red[3] = {1, 0, 0};
  vwObject3DSetTint(tank, red, 0.5f);
  vwNodeSetZoneID(tank, 9);
  tank->flags |= 1u << 29;
  vwNode* gun = Object("gun", moving, tank);
  vwNode* shared = Object("hatch", nullptr, tank);
  shared->flags |= vwNF_COPY_SHARES_NODE;

  // Shared models: one more reference each.
  vwNode* a = vwNodeCopyWithGraphics(tank, 0, 0);
  ASSERT_NE(a, nullptr);
  EXPECT_STREQ(a->description, "tank");
  EXPECT_EQ(a->graphics, still);
  // One reference is held by tank and one by its copy.
  EXPECT_EQ(vModGetRefCount(still), 2);
  EXPECT_EQ(a->zoneID, 9);
  EXPECT_TRUE(a->flags & (1u << 29));
  float x, y, z;
  vwObject3DGetTranslate(a, &x, &y, &z);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(y, 2.0f);
  EXPECT_EQ(z, 3.0f);
  vwObject3DGetScale(a, &x, &y, &z);
  EXPECT_EQ(x, 2.0f);
  EXPECT_EQ(static_cast<vwObject3DData*>(a->classData)->tintFactor, 0.0f);  // tint is not copied
  ASSERT_EQ(a->childCount, 2);
  EXPECT_STREQ(a->children[0]->description, "gun");
  EXPECT_NE(a->children[0], gun);
  // The hatch carries the share flag, so the copy gets the same node as its child, and the hatch
  // now has both tank and a as parents.
  EXPECT_EQ(a->children[1], shared);
  EXPECT_EQ(shared->parentCount, 2);

  // Only when needed: the still model is shared, the moving one duplicated.
  vwNode* b = vwNodeCopyWithGraphicsEx(tank, 1, 0, 1);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->graphics, still);
  EXPECT_EQ(vModGetRefCount(still), 3);
  EXPECT_NE(b->children[0]->graphics, moving);
  // A duplicated model starts its own count and is held by the copied gun alone.
  EXPECT_EQ(vModGetRefCount(b->children[0]->graphics), 1);

  // Copy models on: both duplicated.
  vwNode* c = vwNodeCopyWithGraphics(tank, 1, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c->graphics, still);
  EXPECT_EQ(c->graphics->polyCount, still->polyCount);
  // Still held by tank, a and b; c has its own duplicate and adds nothing.
  EXPECT_EQ(vModGetRefCount(still), 3);

  // Deleting a copy's tree gives back its own models and keeps the shared child.
  const int32 models = vModModels.used;
  EXPECT_EQ(vwNodeDeleteTree(c), 0);
  EXPECT_EQ(vModModels.used, models - 2);
  EXPECT_TRUE(vwNodeIsInUse(shared));
  EXPECT_EQ(shared->parentCount, 3);
}

TEST_F(CopyTest, AFailedCopyDeletesWhatItBuilt) {
  Model3D* moving = Quad(VMOD_FLAG_DYNAMIC);
  vwNode* lod = vwLODNew();
  vwNodeSetGraphicsData(lod, moving);
  // This child can be copied, unlike the light added next, so the counts below also cover a copy
  // of it that was built before the failure. The model has two references, from lod and from
  // child, and must end with two.
  Object("child", moving, lod);
  vwLODAddChild(lod, vwLightNew());  // cannot be copied: the LOD copy fails as a whole
  const int32 nodes = vwNodeArrayUsedCount(), models = vModModels.used;
  EXPECT_EQ(vwNodeCopyWithGraphics(lod, 1, 0), nullptr);
  EXPECT_EQ(vwNodeArrayUsedCount(), nodes);
  EXPECT_EQ(vModModels.used, models);
  EXPECT_EQ(vModGetRefCount(moving), 2);
  EXPECT_EQ(vwListUpdateDirty(), 0);  // nothing of the copy is left on the dirty list either
}

TEST_F(CopyTest, LodAndCameraCopies) {
  vwNode* lod = vwLODNew();
  vwLODSetMode(lod, 1);
  vwLODSetRange(lod, 2, 40);
  vwLODSetFade(lod, 1, 3);
  vwNode* copy = vwNodeCopyWithGraphics(lod, 0, 0);
  ASSERT_NE(copy, nullptr);
  const auto* s = static_cast<vwLODData*>(lod->classData);
  const auto* d = static_cast<vwLODData*>(copy->classData);
  EXPECT_EQ(d->mode, 1);
  EXPECT_EQ(d->farSquared, s->farSquared);
  // The copy's fade distance has been through an approximate square root and squared again. The
  // test repeats that arithmetic to compare exactly, since the result may differ slightly from the
  // source's own square.
  const float root = qMthApproxSqrt(s->fadeDistanceSquared);
  EXPECT_EQ(d->fadeDistanceSquared, root * root);
  EXPECT_EQ(d->fadeOn, 1);

  vwNode* world = vwWorldNew();
  vwNode* camera = vwCameraNew();
  vwCameraSetWorld(camera, world);
  vwCameraSetNearFarClip(camera, 2, 300);
  vwCameraSetFOV(camera, 1.2f, 1.0f);
  // The copy does not carry this zoom as such: it takes the source's effective field of view as
  // its own and has a zoom of 1.
  vwCameraSetZoom(camera, 2, 2);
  vwCameraSetTranslate(camera, 4, 5, 6);
  vwCameraAddChild(camera, vwObject3DNew());
  vwNode* cc = vwNodeCopyWithGraphics(camera, 0, 0);
  ASSERT_NE(cc, nullptr);
  const auto* src = static_cast<vwCameraData*>(camera->classData);
  float fx, fy, zx, zy, n, f, x, y, z;
  vwCameraGetFOV(cc, &fx, &fy);
  vwCameraGetZoom(cc, &zx, &zy);
  EXPECT_EQ(fx, src->effectiveFov[0]);
  EXPECT_EQ(zx, 1.0f);
  vwCameraGetNearFarClip(cc, &n, &f);
  EXPECT_EQ(f, 300.0f);
  vwCameraGetTranslate(cc, &x, &y, &z);
  EXPECT_EQ(z, 6.0f);
  EXPECT_EQ(vwCameraGetWorld(cc), world);
  EXPECT_EQ(cc->childCount, 1);

  // A sound child makes the whole camera copy fail, and the unchanged node count shows that no
  // part of it stays behind.
  vwCameraAddChild(camera, vwSoundNew());
  const int32 nodes = vwNodeArrayUsedCount();
  EXPECT_EQ(vwNodeCopyWithGraphics(camera, 0, 0), nullptr);
  EXPECT_EQ(vwNodeArrayUsedCount(), nodes);
}

TEST_F(CopyTest, FindSubNodeSearchesTheLastChildFirst) {
  vwNode* root = Object("root");
  vwNode* first = Object("first", nullptr, root);
  vwNode* second = Object("second", nullptr, root);
  // Both wheels have the same name and depth, so only the order in which children are visited
  // decides which one is found.
  vwNode* early = Object("wheel", nullptr, first);
  vwNode* late = Object("wheel", nullptr, second);
  EXPECT_EQ(vwNodeFindDescendant(root, "wheel"), early);
  EXPECT_EQ(vwNodeFindSubNode(root, "wheel"), late);
  EXPECT_EQ(vwNodeFindSubNode(root, "root"), root);
  EXPECT_EQ(vwNodeFindSubNode(root, "Wheel"), nullptr);
  EXPECT_EQ(vwNodeFindSubNode(nullptr, "wheel"), nullptr);
}

TEST_F(CopyTest, DeleteTreeKeepsANodeWithAnotherParent) {
  Model3D* model = Quad();
  vwNode* root = Object("root", model);
  vwNode* a = Object("a", model, root);
  vwNode* b = Object("b", nullptr, root);
  vwNode* plain = vwNodeNew();
  vwNodeAttachChild(b, plain);
  vwNode* leaf = vwNodeNew();
  vwNodeAttachChild(plain, leaf);
  // Gets a second parent below, so deleting root's tree may only unlink it from a.
  vwNode* keep = Object("keep", nullptr, a);
  vwNode* other = Object("other");
  vwNodeAddChild(other, keep);
  const int32 models = vModModels.used;

  // The refusal leaves the tree whole, and the later call on root still has all of it to delete.
  EXPECT_EQ(vwNodeDeleteTree(a), 1);  // it has a parent
  EXPECT_EQ(vwNodeDeleteTree(nullptr), 1);
  EXPECT_EQ(vwNodeDeleteTree(root), 0);
  vwListSweepAll();
  for (vwNode* gone : {root, a, b, plain, leaf}) EXPECT_FALSE(vwNodeIsInUse(gone));
  EXPECT_TRUE(vwNodeIsInUse(keep));
  ASSERT_EQ(keep->parentCount, 1);
  EXPECT_EQ(keep->parents[0], other);
  // Root and a share one model, so deleting both nodes lowers the model count by one, not two.
  EXPECT_EQ(vModModels.used, models - 1);  // freed with its last node
}

TEST_F(CopyTest, SubtreeTestsAndModelSettings) {
  Model3D* facade = Quad();
  facade->drawType = VMOD_DRAW_FACADE;
  // Has the facade draw type too, but the all-axes flag keeps it from passing vwNodeIsFacade. The
  // hit from root therefore comes from tree, two levels down, and the lone node gives 0.
  Model3D* allAxes = Quad(VMOD_FLAG_FACADE_ALL_AXES);
  allAxes->drawType = VMOD_DRAW_FACADE;
  Model3D* outside = Quad();
  vwNode* root = Object("root");
  vwNode* mid = Object("mid", allAxes, root);
  Object("tree", facade, mid);
  Object("other", outside);
  EXPECT_EQ(vwNodeTestSubtree(root, vwNodeIsFacade), 1);
  EXPECT_EQ(vwNodeTestSubtree(mid->children[0], vwNodeIsFacade), 1);
  EXPECT_EQ(vwNodeTestSubtree(Object("lone", allAxes), vwNodeIsFacade), 0);
  EXPECT_EQ(vwNodeTestSubtree(nullptr, vwNodeIsFacade), 0);

  // Changes the models of the whole subtree. The node holding outside is not below root, so that
  // model stays lit.
  vwNodeSetLighting(root, 0);
  EXPECT_FALSE(facade->flags & VMOD_FLAG_LIT);
  EXPECT_FALSE(allAxes->flags & VMOD_FLAG_LIT);
  EXPECT_TRUE(outside->flags & VMOD_FLAG_LIT);
  vwNodeSetLighting(root, 1);
  EXPECT_TRUE(facade->flags & VMOD_FLAG_LIT);
}

}  // namespace
