// The camera passes with a recording draw routine: which nodes are drawn, in which order and with
// which plane mask, opacity, tint, overwrite and morph state; the camera update, the listener and
// the dynamic LOD.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "qClass/cls_render.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_model.h"
#include "qRender/qrender.h"
#include "qSound/qsound.h"
#include "qVideo/qvideo.h"
#include "tests/engine/qClass/scene_fixture.h"

namespace {

// One record per draw call. Opacity, tint and overwrite are copied out during the call because the
// pass puts them back after each subtree, so reading them after the render would show only the
// defaults.
struct Drawn {
  std::string name;
  u32 mask;
  float opacity;
  float tint;
  int32 overwrite;
  Vec3 translation;  // of the model-to-world matrix on top of the stack
};

// A function-local static, because the draw routine is a plain function pointer and has no
// argument through which a test could hand it a log.
std::vector<Drawn>& Log() {
  static std::vector<Drawn> log;
  return log;
}

// Takes the place of vModDrawModel and draws nothing, so most tests need no frame buffer. Elements
// 9 to 11 of the matrix hold the translation, and returning 0 reports success to the caller.
int32 RecordDraw(vwNode* node, u32 mask) {
  const Matrix3x4* top = qMthGetTop();
  Log().push_back({node->description,
                   mask,
                   vModGetOpacity(),
                   vModGetTintAmount(),
                   vModGetOverwrite(),
                   {top->m[9], top->m[10], top->m[11]}});
  return 0;
}

// The camera is left at the origin looking along -z, with a horizontal angle of 1 radian and clip
// distances 1 and 100. Something 10 units ahead is therefore in view up to about 5.5 units to
// either side (10 * tan 0.5).
class RenderTest : public scene::SceneTest {
 protected:
  void SetUp() override {
    scene::SceneTest::SetUp();
    qRndrInit();
    vModInit();
    Log().clear();
    // The routine pointer is global and outlives the fixture, so the old one is kept here for
    // TearDown to put back.
    saved_ = vModDrawModel;
    vModDrawModel = RecordDraw;
    world_ = vwWorldNew();
    camera_ = vwCameraNew();
    vwCameraSetFOV(camera_, 1.0f, 0.75f);
    vwCameraSetNearFarClip(camera_, 1.0f, 100.0f);
    vwCameraSetLODMultiplier(camera_, 1.0f);
    vwCameraSetWorld(camera_, world_);
    window_ = vwWindowNew();
    vwWindowSetResolution(window_, 320, 200);
    vwCameraSetWindow(camera_, window_);
  }
  void TearDown() override {
    vModDrawModel = saved_;
    // The dynamic LOD setting takes no camera argument, so it would carry over into the next test
    // if it stayed on.
    vwCameraSetDynamicLOD(0, 0.0f);
    vModShutdown();
    qRndrShutdown();
    scene::SceneTest::TearDown();
  }

  // An object3d at p showing a unit box model, added to parent (the world when null).
  vwNode* Box(const char* name, Vec3 p, vwNode* parent = nullptr) {
    vwNode* n = vwObject3DNew();
    vwNodeSetDescription(n, name);
    // Every Box shows the same model. It is a fixture member, so it still exists while TearDown
    // takes the scene apart.
    vwNodeSetGraphicsData(n, &box_.model);
    vwObject3DSetTranslate(n, p.x, p.y, p.z);
    vwNodeAddChild(parent ? parent : world_, n);
    return n;
  }
  // Runs one frame and returns the drawn names in drawing order. It also checks on each call that
  // the plane mask stack is balanced: depth 0 again, with 63 (all six plane bits) on top.
  std::vector<std::string> Render() {
    vwListUpdateNodes();
    Log().clear();
    EXPECT_EQ(vwCameraRenderAll(), 0);
    EXPECT_EQ(vwRenderPlaneMaskDepth(), 0);
    EXPECT_EQ(vwRenderPlaneMaskTop(), 63);
    std::vector<std::string> names;
    for (const Drawn& d : Log()) names.push_back(d.name);
    return names;
  }
  // Gives the first record with that name, or null when the node was not drawn. The pointer goes
  // into the log's vector, so it must not be used after the next Render().
  const Drawn* Find(const std::string& name) {
    for (const Drawn& d : Log()) {
      if (d.name == name) return &d;
    }
    return nullptr;
  }
  vwCameraData* Cam() { return static_cast<vwCameraData*>(camera_->classData); }

  scene::BoxModel box_{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
  vModDrawRoutine saved_ = nullptr;
  vwNode* world_ = nullptr;
  vwNode* camera_ = nullptr;
  vwNode* window_ = nullptr;
};

using Names = std::vector<std::string>;

// With a far distance of 100, "beyond" at 200 is culled while the landmark at the same place
// stays, and so do its children at -205 and -195. Under the ordinary parent, childNear ends at -25
// and is kept, childFar at -170 is not.
TEST_F(RenderTest, FrustumCullsWorldChildrenAndLandmarksIgnoreTheFarPlane) {
  Box("ahead", {0, 0, -10});
  Box("behind", {0, 0, 10});
  Box("left", {-50, 0, -10});
  Box("beyond", {0, 0, -200});
  vwNode* mark = Box("landmark", {0, 0, -200});
  vwNodeSetLandmark(mark, 1);
  Box("markA", {0, 0, -5}, mark);  // -205: beyond the far plane too
  Box("markB", {0, 0, 5}, mark);
  vwNode* near = Box("parent", {0, 0, -20});
  Box("childNear", {0, 0, -5}, near);
  Box("childFar", {0, 0, -150}, near);  // two siblings: each is tested
  EXPECT_EQ(Render(), (Names{"ahead", "landmark", "markA", "markB", "parent", "childNear"}));
  // Children carry the parent's transform; the landmark's mask has lost its far plane.
  EXPECT_FLOAT_EQ(Find("childNear")->translation.z, -25.0f);
  // Bit 0x20 is the far plane's; the children are handed the mask their landmark parent was left
  // with, so the bit is missing here too.
  EXPECT_EQ(Find("markA")->mask & 0x20u, 0u);
  EXPECT_TRUE(mark->flags & vwNF_DRAWN);
}

TEST_F(RenderTest, ObjectWithInvalidBoxIsNotDrawnNorVisited) {
  vwNode* parent = Box("parent", {0, 0, -10});
  Box("child", {0, 0, 0}, parent);
  Box("other", {0, 0, -12});
  vwListUpdateNodes();
  // The flag is cleared after the node update, and the pass is called directly, because Render()
  // would run another update between this change and the drawing.
  parent->flags &= ~vwNF_BBOX_VALID;
  parent->changedMask |= vwCM_SPHERE;
  Log().clear();
  vwCameraRenderAll();
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0].name, "other");
}

TEST_F(RenderTest, InactiveNodesAndAnInactiveSequenceDrawNothing) {
  vwNode* off = Box("off", {0, 0, -10});
  vwNodeSetActive(off, 0);
  vwNode* seq = vwSequenceNew();
  vwNodeSetDescription(seq, "seq");
  vwNodeAddChild(world_, seq);
  for (const char* name : {"s0", "s1", "s2"}) {
    vwNode* n = vwObject3DNew();
    vwNodeSetDescription(n, name);
    vwNodeSetGraphicsData(n, &box_.model);
    vwObject3DSetTranslate(n, 0, 0, -10);
    // Index 99 lies past the end of the list at each call, yet the three children get ordinary
    // places: current = 1 below selects s1.
    vwSequenceAddChild(seq, n, 99, 1.0f);
  }
  // Nothing is drawn although the sequence's children are in view, since the sequence has not been
  // made active yet.
  EXPECT_EQ(Render(), Names{});
  vwSequenceSetActive(seq, 1);
  // Written straight into the class data, so the test picks the child itself instead of waiting
  // for playback to reach it.
  static_cast<vwSequenceData*>(seq->classData)->current = 1;
  EXPECT_EQ(Render(), Names{"s1"});
}

TEST_F(RenderTest, SwitchDrawsTheChildrenOfItsStateMask) {
  // The masks follow the struct in the same block, hence the room for two extra uint32 values.
  // stateCount must not exceed the number allocated here.
  vwNode* sw = scene::TypedNode(vwCLASS_SWITCH, sizeof(vwSwitchData) + 2 * sizeof(uint32));
  auto* data = static_cast<vwSwitchData*>(sw->classData);
  data->stateCount = 2;
  data->masks[0] = 0x5;  // children 0 and 2
  // Bit i stands for child i in adding order, so 0x2 selects c1 alone.
  data->masks[1] = 0x2;
  vwNodeAddChild(world_, sw);
  Box("c0", {0, 0, -10}, sw);
  Box("c1", {0, 0, -11}, sw);
  Box("c2", {0, 0, -12}, sw);
  EXPECT_EQ(Render(), (Names{"c0", "c2"}));
  data->current = 1;
  EXPECT_EQ(Render(), Names{"c1"});
}

// The range is half open and compared in squared distances: near² <= d² < far². The camera stands
// at the origin, so d² is exactly 100 and each case sits on a limit or just beside it.
TEST_F(RenderTest, LodRangeIncludesNearAndExcludesFar) {
  struct Case {
    float nearDistance, farDistance;
    bool drawn;
  } cases[] = {
      {0.0f, 10.0f, false},   // squared distance 100 == farSquared
      {0.0f, 10.001f, true},  // just below
      {10.0f, 20.0f, true},   // == nearSquared
      {10.001f, 20.0f, false},
  };
  vwNode* lod = vwLODNew();
  vwNodeAddChild(world_, lod);
  Box("inside", {0, 0, -10}, lod);  // LOD sphere centre exactly 10 away
  for (const Case& c : cases) {
    vwLODSetMode(lod, 1);
    vwLODSetRange(lod, c.nearDistance, c.farDistance);
    EXPECT_EQ(Render().size(), c.drawn ? 1u : 0u) << c.nearDistance << " " << c.farDistance;
  }
  // The camera's LOD factor scales the distance: multiplier 2 quarters it.
  vwLODSetRange(lod, 0.0f, 6.0f);
  EXPECT_EQ(Render().size(), 0u);
  // At multiplier 1 the squared distance 100 is past far² = 36 and nothing is drawn. Multiplier 2
  // turns it into 100 / 4 = 25, which is inside the range.
  vwCameraSetLODMultiplier(camera_, 2.0f);
  EXPECT_EQ(Render().size(), 1u);
}

// Two independent fades on one LOD: opacity works on plain distance, the morph weight on squared
// distance. The node after the LOD shows that the faded opacity does not leak to what is drawn
// next.
TEST_F(RenderTest, LodFadesSetOpacityAndMorphWeight) {
  vwNode* lod = vwLODNew();
  vwNodeAddChild(world_, lod);
  vwNode* inside = Box("inside", {0, 0, -10}, lod);
  vwNode* after = Box("after", {0, 0, -12});
  auto* data = static_cast<vwLODData*>(lod->classData);
  vwLODSetMode(lod, 1);
  vwLODSetRange(lod, 0.0f, 20.0f);
  data->far = 20.0f;
  data->opacityFade[2] = 20.0f;  // far fade over the whole range
  data->opacityFade[3] = 1.0f;
  // The square root makes the squared fade width exactly 350. With far² = 400 the fade starts at
  // 50, and d² = 100 lies 50 into it, which gives the weight 50 / 350 expected below.
  vwLODSetFade(lod, 1, std::sqrt(350.0f));
  Render();
  ASSERT_NE(Find("inside"), nullptr);
  EXPECT_NEAR(Find("inside")->opacity, 0.5f, 0.02f);  // (far - d) / K, d about 10
  EXPECT_FLOAT_EQ(Find("after")->opacity, 1.0f);
  EXPECT_NEAR(inside->graphics->morphWeight, 50.0f / 350.0f, 1e-4f);
  EXPECT_TRUE(inside->graphics->flags & VMOD_FLAG_MORPH);
  EXPECT_FLOAT_EQ(vModGetOpacity(), 1.0f);
  (void)after;
}

// A nested value replaces the outer one and is not multiplied with it: the child is drawn at 0.25,
// not 0.5 * 0.25. The grandchild sets nothing and takes over the child's values, while the sibling
// must see the defaults again.
TEST_F(RenderTest, OpacityTintAndOverwriteAreRestoredAfterEachSubtree) {
  vwNode* parent = Box("parent", {0, 0, -10});
  vwObject3DSetOpacity(parent, 0.5f);
  vwObject3DSetOpacityIsSet(parent, 1);
  const float red[3] = {1, 0, 0};
  vwObject3DSetTint(parent, red, 0.5f);
  vwObject3DSetTintOn(parent, 1);
  vwNodeSetOverwrite(parent, 1);
  vwNode* child = Box("child", {0, 0, 0}, parent);
  vwObject3DSetOpacity(child, 0.25f);
  vwObject3DSetOpacityIsSet(child, 1);
  vwObject3DSetTint(child, red, 0.3f);
  vwObject3DSetTintOn(child, 1);
  vwNodeSetOverwrite(child, 1);
  Box("grandchild", {0, 0, 0}, child);
  Box("sibling", {0, 0, -12});
  Render();
  struct Want {
    const char* name;
    float opacity, tint;
    int32 overwrite;
  } wants[] = {{"parent", 0.5f, 0.5f, 1},
               {"child", 0.25f, 0.3f, 1},
               {"grandchild", 0.25f, 0.3f, 1},
               {"sibling", 1.0f, 0.0f, 0}};
  for (const Want& w : wants) {
    const Drawn* d = Find(w.name);
    ASSERT_NE(d, nullptr) << w.name;
    EXPECT_FLOAT_EQ(d->opacity, w.opacity) << w.name;
    EXPECT_FLOAT_EQ(d->tint, w.tint) << w.name;
    EXPECT_EQ(d->overwrite, w.overwrite) << w.name;
  }
  EXPECT_FLOAT_EQ(vModGetOpacity(), 1.0f);
  EXPECT_FLOAT_EQ(vModGetTintAmount(), 0.0f);
  EXPECT_EQ(vModGetOverwrite(), 0);
}

// The camera's zone set holds one id, 3, so the node in zone 7 is filtered out. A node without a
// zone passes any filter.
TEST_F(RenderTest, ZoneFilterComesFromTheCameraZones) {
  vwNodeSetZoneID(Box("zone3", {0, 0, -10}), 3);
  vwNodeSetZoneID(Box("zone7", {0, 0, -11}), 7);
  Box("nozone", {0, 0, -12});
  vModSetZoneChecking(1);
  vModZoneSet zones = {1, {3, 255, 255}};
  vwCameraSetZones(camera_, &zones);
  EXPECT_EQ(Render(), (Names{"zone3", "nozone"}));
  // Zones off and no surface below the camera: the filter becomes the empty set, accepting all.
  Cam()->zonesOn = 0;
  EXPECT_EQ(Render(), (Names{"zone3", "zone7", "nozone"}));
  EXPECT_EQ(Cam()->zones.count, 0);
  // Zone checking is switched for the whole model module, not for this camera, so the test turns
  // it off itself.
  vModSetZoneChecking(0);
}

TEST_F(RenderTest, CameraUpdateBuildsPositionDirectionAndFarPoints) {
  vwCameraSetTranslate(camera_, 1, 2, 3);
  // The quarter turn swings the view from -z onto the x axis. The check below uses fabs and so
  // leaves open which way a positive heading turns.
  vwCameraSetRotate(camera_, 0, 3.14159265f / 2, 0);  // heading: a quarter turn
  Render();
  const vwCameraData* c = Cam();
  EXPECT_FLOAT_EQ(c->worldPosition.x, 1.0f);
  EXPECT_FLOAT_EQ(c->worldPosition.z, 3.0f);
  EXPECT_NEAR(std::fabs(c->viewDirection.x), 1.0f, 1e-5f);
  EXPECT_NEAR(c->viewDirection.z, 0.0f, 1e-5f);
  EXPECT_NEAR(c->farPoint.x - c->worldPosition.x, 100.0f * c->viewDirection.x, 1e-3f);
  EXPECT_NEAR(c->nearPoint.x - c->worldPosition.x, c->viewDirection.x, 1e-5f);
  // Half the horizontal angle of 1 radian at the far distance gives about 54.6. The corners are in
  // camera space, so they keep this x and z = -100 in spite of the heading and the translation.
  const float tx = std::tan(0.5f) * 100.0f;
  EXPECT_FLOAT_EQ(c->farCorners[0].x, tx);
  EXPECT_FLOAT_EQ(c->farCorners[1].x, -tx);
  EXPECT_FLOAT_EQ(c->farCorners[0].z, -100.0f);
  // The update has to clear both flags once the frustum and its planes are rebuilt.
  EXPECT_EQ(c->frustumDirty, 0);
  EXPECT_EQ(c->planesDirty, 0);
  EXPECT_EQ(vwCameraUpdate(nullptr), vwSTATUS_NULL);
  EXPECT_EQ(vwCameraUpdate(world_), vwSTATUS_BAD_CLASS);
}

// Velocity is the move since the last pass divided by the frame time: -10 / 0.5 = -20. The first
// Render() is needed to set the position that the next one measures from.
TEST_F(RenderTest, ListenerVelocityIsZeroAtOrAboveTheSpeedOfSound) {
  vwCameraSetListener(camera_, 1);
  qFrameClock.frameTime = 0.5f;
  Render();  // from the origin
  vwCameraSetTranslate(camera_, 0, 0, -10);
  Render();
  // The pointer is fetched once and read again after later passes, so it must refer to the live
  // listener and not to a snapshot.
  const qSndListener* l = qSndGetListener();
  EXPECT_FLOAT_EQ(l->velocity.z, -20.0f);
  EXPECT_FLOAT_EQ(l->position.z, -10.0f);
  const float speed = qSndGetSpeedOfSound();
  vwCameraSetTranslate(camera_, 0, 0, -10 - speed * 0.5f);  // exactly the speed of sound
  Render();
  EXPECT_FLOAT_EQ(l->velocity.z, 0.0f);
  // A zero frame time must give zero velocity and not a division by zero. The last position still
  // moves along, as the final check shows.
  qFrameClock.frameTime = 0.0f;
  vwCameraSetTranslate(camera_, 0, 0, 0);
  Render();
  EXPECT_FLOAT_EQ(l->velocity.z, 0.0f);
  EXPECT_FLOAT_EQ(vwCameraGetListenerLastPosition().z, 0.0f);
}

TEST_F(RenderTest, DynamicLodStepsDownToItsFloorAndBackUp) {
  vwCameraSetDynamicLOD(1, 25.0f);  // target 0.04 s
  qFrameClock.frameTime = 0.1f;
  std::vector<float> seen;
  for (int i = 0; i < 10; ++i) {
    Render();
    float m = 0.0f;
    vwCameraGetLODMultiplier(camera_, &m);
    seen.push_back(m);
  }
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(seen[i], 0.95f - 0.05f * i, 1e-5f) << i;
  EXPECT_FLOAT_EQ(seen[8], 0.6f);
  EXPECT_FLOAT_EQ(seen[9], 0.6f);
  qFrameClock.frameTime = 0.01f;
  for (int i = 0; i < 12; ++i) Render();
  EXPECT_FLOAT_EQ(vwCameraGetDynamicLODMultiplier(), 1.0f);
}

// The camera is in column 5, row 0, and the boxes are in rows 1, 2 and 4 of the same column. "big"
// comes last although it is nearer than "far", because the world's own children are drawn after
// all cells.
TEST_F(RenderTest, CellsAreDrawnNearestRingFirstThenWorldChildren) {
  vwWorldSetOrigin(world_, 0.0f, 0.0f);
  vwWorldSetExtents(world_, 100.0f, -100.0f);
  ASSERT_EQ(vwWorldSetPartition(world_, 10.0f, -10.0f), 0);
  vwCameraSetTranslate(camera_, 55, 2, -5);  // in the first row, looking into the grid (-z)
  // Added far to near so the order of drawing cannot come from the order of adding.
  Box("far", {55, 0, -45});
  Box("mid", {55, 0, -25});
  Box("near", {55, 0, -15});
  vwNode* big = vwObject3DNew();  // spans many cells: filed with the world's own children
  vwNodeSetDescription(big, "big");
  scene::BoxModel wide({-30, -1, -1}, {30, 1, 1});
  vwNodeSetGraphicsData(big, &wide.model);
  vwObject3DSetTranslate(big, 55, 0, -30);
  vwNodeAddChild(world_, big);
  EXPECT_EQ(Render(), (Names{"near", "mid", "far", "big"}));
  // The model "wide" is a local that ends with this test, while the node lives on until TearDown,
  // so the node must let go of it here.
  vwNodeSetGraphicsData(big, nullptr);
}

TEST_F(RenderTest, OtherClassesAreReportedAndSkipped) {
  vwNode* plain = vwNodeNew();
  vwNodeSetDescription(plain, "plainnode");
  plain->classData = nullptr;
  testing::internal::CaptureStderr();
  // The world node itself is passed in, a class this function does not draw. It was never given a
  // description, hence the default name in the message.
  vwRenderNode(world_, 2);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Unrecognized node rendering type: Default_node_name"), std::string::npos) << err;
}

// The hooks below are lambdas converted to plain function pointers and cannot capture anything, so
// their log has to be reachable without a context.
std::vector<std::string>& DeviceCalls() {
  static std::vector<std::string> calls;
  return calls;
}

TEST_F(RenderTest, ClearPolygonsBecomeScreenMasksOnlyWithSeveralCameras) {
  const Vec3 corners[] = {{0, 0, 0}, {50, 0, 0}, {50, 40, 0}, {0, 40, 0}};
  for (const Vec3& c : corners) vwWindowAddClearPolygonVertex(window_, &c);
  vwWindowCloseClearPolygon(window_);
  qRndrAllocSpanBuffer(200);
  qRndrClearScreenMasks();
  Render();
  EXPECT_EQ(qRndrSpanBuffer.maskCount, 0);  // one camera: the pass leaves the masks alone
  vwNode* second = vwCameraNew();
  // The second camera only has to exist: being inactive it draws nothing, but it raises the camera
  // count to two, and the one closed polygon then yields one mask.
  vwCameraSetActive(second, 0);
  Render();
  EXPECT_EQ(qRndrSpanBuffer.maskCount, 1);
}

TEST_F(RenderTest, HardwarePassFlushesTheDeviceListsInOrder) {
  Box("ahead", {0, 0, -10});
  // The device tables are global, so both are copied before hooks go in and put back before the
  // order is checked.
  const qVidPrimOps savedPrim = qVidOps.prim;
  const qVidDisplayOps savedDisplay = qVidState.displayOps;
  DeviceCalls().clear();
  qVidOps.prim.flushTransparent = [] { DeviceCalls().push_back("transparent"); };
  qVidOps.prim.flushOverwrite = [] { DeviceCalls().push_back("overwrite"); };
  qVidOps.prim.flushClearRects = [] { DeviceCalls().push_back("clearRects"); };
  qVidState.displayOps.clearDepth = [](const RECT* r) {
    DeviceCalls().push_back("depth " + std::to_string(r->left) + "," + std::to_string(r->top) + "," +
                            std::to_string(r->right) + "," + std::to_string(r->bottom));
    return 0;
  };
  // The triangle's corners are cut to whole pixels and only its bounding rectangle is cleared:
  // 1.7, 2.2, 30.9 and 20.5 become 1, 2, 30 and 20 in the expected depth entry.
  const Vec3 corners[] = {{1.7f, 2.2f, 0}, {30.9f, 2.2f, 0}, {30.9f, 20.5f, 0}};
  for (const Vec3& c : corners) vwWindowAddClearPolygonVertex(window_, &c);
  vwWindowCloseClearPolygon(window_);
  vwNode* second = vwCameraNew();
  vwCameraSetActive(second, 0);
  // Set only once the hooks are in place, and reset right after the frame, because the pass calls
  // through these tables while it is on.
  qVidHardware = 1;
  EXPECT_EQ(Render(), Names{"ahead"});
  qVidHardware = 0;
  qVidOps.prim = savedPrim;
  qVidState.displayOps = savedDisplay;
  EXPECT_EQ(DeviceCalls(), (Names{"transparent", "transparent", "overwrite", "transparent", "overwrite",
                                  "clearRects", "depth 1,2,30,20"}));
}

}  // namespace

namespace {

// Each of the 60 levels sets its own opacity, so opacity nests as deeply as the nodes do. All of
// them stand at z = -10 and none is culled; fewer than 61 draws therefore means that the depth
// limit cut the chain.
TEST_F(RenderTest, NestingDeeperThanTheStacksIsCutAndTheStacksStayBalanced) {
  vwNode* parent = nullptr;
  for (int i = 0; i < 60; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "n%d", i);
    vwNode* n = Box(name, {0, 0, i == 0 ? -10.0f : 0.0f}, parent);
    vwObject3DSetOpacity(n, 0.5f);
    vwObject3DSetOpacityIsSet(n, 1);
    parent = n;
  }
  // A sibling outside the chain, drawn after it. It shows that cutting the chain ends neither the
  // pass nor leaves an opacity of 0.5 behind.
  Box("after", {0, 0, -12});
  const Names drawn = Render();
  EXPECT_TRUE(scene::Reported("Render nesting too deep"));
  ASSERT_GE(drawn.size(), 2u);
  EXPECT_LT(drawn.size(), 61u);
  EXPECT_EQ(drawn.back(), "after");
  EXPECT_FLOAT_EQ(Find("after")->opacity, 1.0f);
  EXPECT_FLOAT_EQ(vModGetOpacity(), 1.0f);
}

}  // namespace

namespace {

// The light that RecordLight reads, global because the draw routine has no context argument. It
// must be set before a render with that routine, and it points into a node that lasts only as long
// as the test.
vwLightData* g_watched = nullptr;
std::vector<int32>& Affects() {
  static std::vector<int32> seen;
  return seen;
}
// Samples the light's flag at the moment of drawing, since the pass sets it back to 1 for every
// light when it ends.
int32 RecordLight(vwNode* node, u32 mask) {
  Affects().push_back(g_watched->affectsModels);
  return RecordDraw(node, mask);
}

// With an outer range of 10 the lamp at z = -15 reaches from -5 to -25. That takes in the cell of
// "near" but not the one of "far" at -75, so the flag reads 1 and then 0 in drawing order.
TEST_F(RenderTest, PointLightReachesOnlyTheCellsWithinItsRange) {
  vwWorldSetOrigin(world_, 0.0f, 0.0f);
  vwWorldSetExtents(world_, 100.0f, -100.0f);
  ASSERT_EQ(vwWorldSetPartition(world_, 10.0f, -10.0f), 0);
  vwCameraSetTranslate(camera_, 55, 2, -5);
  Box("near", {55, 0, -15});
  Box("far", {55, 0, -75});
  vwNode* lamp = vwLightNew();
  vwLightSetTranslate(lamp, 55, 2, -15);
  vwLightSetRanges(lamp, 5.0f, 10.0f);
  vwWorldAddLight(world_, lamp);
  g_watched = static_cast<vwLightData*>(lamp->classData);
  // Render() empties the draw log but not this one.
  Affects().clear();
  vModDrawModel = RecordLight;
  EXPECT_EQ(Render(), (Names{"near", "far"}));
  EXPECT_EQ(Affects(), (std::vector<int32>{1, 0}));
  EXPECT_EQ(g_watched->affectsModels, 1);  // every light reaches all models again after the pass
}

}  // namespace

namespace {

// Records first and then really draws: later nodes can only be found hidden if the wall's pixels
// have gone through the software renderer.
int32 DrawAndRecord(vwNode* node, u32 mask) {
  RecordDraw(node, mask);
  return vModDrawModelSoftware(node, mask);
}

TEST_F(RenderTest, NodesHiddenBehindANearerCellAreNotDrawn) {
  std::vector<u16> frame(320 * 200, 0);
  const RECT rect = {0, 0, 320, 200};
  qVidSetDisplayFormat(5, 6, 5, 0xF800, 0x07E0, 0x001F);
  // The target has the window's size, 320 x 200, at 16 bits per pixel, so one line takes 320 * 2
  // bytes.
  qRndrSetTarget(frame.data(), &rect, 16, 320 * 2);
  qRndrAllocSpanBuffer(200);
  qRndrSelectRoutines();
  ASSERT_EQ(vModAllocateBuffers(), 0);
  vwWorldSetOrigin(world_, 0.0f, 0.0f);
  vwWorldSetExtents(world_, 120.0f, -120.0f);
  ASSERT_EQ(vwWorldSetPartition(world_, 40.0f, -40.0f), 0);
  vwCameraSetTranslate(camera_, 60, 2, -5);

  Model3D* wall = vModNewModel();
  ASSERT_NE(wall, nullptr);
  vModSetLighting(wall, 0);
  vModSetFogged(wall, 0);
  // The wall is 25 units ahead, where the view reaches about 13.7 to each side, so 18 covers it.
  // It also spans x 42 to 78 and stays inside the 40-unit cell from 40 to 80; a wider one would be
  // filed with the world's children and drawn too late to hide anything.
  const Vec3 quad[4] = {{-18, -15, 0}, {18, -15, 0}, {18, 20, 0}, {-18, 20, 0}};
  ASSERT_EQ(vModAddPolygon(wall, 4, quad, nullptr, nullptr, 0, 1, vModZoneSet{0, {255, 255, 255}}), 0);
  vwNode* w = vwObject3DNew();
  vwNodeSetDescription(w, "wall");
  vwNodeSetGraphicsData(w, wall);
  vwObject3DSetTranslate(w, 60, 0, -30);
  vwNodeAddChild(world_, w);
  // Both boxes share the cell in column 1, row 2, behind the wall's cell in row 0, so the wall is
  // drawn before they are tested.
  Box("hiddenA", {58, 0, -100});
  Box("hiddenB", {62, 0, -100});
  vModDrawModel = DrawAndRecord;
  EXPECT_EQ(Render(), Names{"wall"});
  vwCameraSetObjectHSETest(0);
  Names all = Render();
  // Sorted because only the set of names matters here, not the order within a cell.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (Names{"hiddenA", "hiddenB", "wall"}));  // without the test they are drawn behind it
  // The switch is not tied to a camera, so it is turned on again for the tests that follow.
  vwCameraSetObjectHSETest(1);
  vwNodeSetGraphicsData(w, nullptr);
  vModFreeBuffers();
}

}  // namespace
