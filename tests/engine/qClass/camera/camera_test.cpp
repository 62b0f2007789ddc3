// Camera nodes: construction, the field-of-view and zoom rules, zones, when a move marks the
// camera dirty, class checks, and the refusal to render a camera without a usable view.

#include <cmath>

#include "qModel/vmod_project.h"
#include "tests/engine/qClass/scene_fixture.h"

namespace {

using scene::Reported;
using scene::Reports;

// Drives camera nodes through the vwCamera functions and checks the outcome in the camera record
// behind the node, in the return codes and in the collected reports. Setters store values and
// raise dirty marks, vwListUpdateDirty turns those marks into a rebuilt local matrix, and the
// render calls accept or refuse the result. Marks and reports pile up as a test goes on, so the
// tests clear them just before a step whose own effect they want to see.
class CameraTest : public scene::SceneTest {
 protected:
  // The cast is unchecked, so pass only camera nodes that have their class data.
  vwCameraData* Cam(vwNode* n) { return static_cast<vwCameraData*>(n->classData); }
  bool OnDirtyList(vwNode* n) { return (n->flags & vwNF_ON_DIRTY_LIST) != 0; }
};

// The record starts with its dirty and changed marks set, though nothing has been computed yet.
// The field of view starts at 0, which the render tests below treat as never set.
TEST_F(CameraTest, NewCameraStartsActiveOnTheCameraListWithUnitZoom) {
  vwNode* cam = vwCameraNew();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->classType, vwCLASS_CAMERA);
  EXPECT_TRUE(cam->flags & vwNF_ACTIVE);
  EXPECT_EQ(vwListCount(vwLIST_CAMERAS), 1);
  const vwCameraData* c = Cam(cam);
  EXPECT_EQ(c->zoom[0], 1.0f);
  EXPECT_EQ(c->zoom[1], 1.0f);
  EXPECT_EQ(c->fov[0], 0.0f);
  EXPECT_EQ(c->nearClip, 0.0f);
  EXPECT_EQ(c->frustumDirty, 1);
  EXPECT_EQ(c->planesDirty, 1);
  EXPECT_EQ(c->changed, 1);
  EXPECT_EQ(c->zonesOn, 0);
  EXPECT_EQ(c->zones.count, 0);
}

// The model renderer's current camera goes with the camera node.
TEST_F(CameraTest, DeletingTheRenderersCameraClearsIt) {
  vwNode* kept = vwCameraNew();
  vwNode* cam = vwCameraNew();
  vModSetCamera(Cam(kept));
  ASSERT_EQ(vwNodeDelete(cam), vwSTATUS_OK);
  EXPECT_EQ(vModGetCurrentCamera(), Cam(kept));  // another camera's deletion leaves it alone
  vModSetCamera(Cam(kept));
  ASSERT_EQ(vwNodeDelete(kept), vwSTATUS_OK);
  EXPECT_EQ(vModGetCurrentCamera(), nullptr);
}

// The node array is rebuilt with a single slot: the first camera takes it and the second finds
// none left.
TEST_F(CameraTest, FullArrayGivesNullWithReport) {
  vwNodeArrayFree();
  ASSERT_EQ(vwNodeArraySetSize(1), 0);
  ASSERT_EQ(vwNodeArrayInit(), 0);
  ASSERT_NE(vwCameraNew(), nullptr);
  Reports().clear();
  EXPECT_EQ(vwCameraNew(), nullptr);
  EXPECT_TRUE(Reported("Null node pointer."));
}

// SetFOV stores angles without a limit, and the limit of 1.396 applies once SetZoom works out the
// effective angles. At zoom 1, 1.6 is cut to 1.396 while 1.2 passes unchanged.
TEST_F(CameraTest, FieldOfViewIsClampedOnlyByZoom) {
  vwNode* cam = vwCameraNew();
  const vwCameraData* c = Cam(cam);
  ASSERT_EQ(vwCameraSetFOV(cam, 1.6f, 1.2f), 0);
  EXPECT_FLOAT_EQ(c->effectiveFov[0], 1.6f);  // taken as it comes
  EXPECT_FLOAT_EQ(c->halfFov[0], 0.8f);
  ASSERT_EQ(vwCameraSetZoom(cam, 1.0f, 1.0f), 0);
  EXPECT_FLOAT_EQ(c->effectiveFov[0], 1.396f);
  EXPECT_FLOAT_EQ(c->effectiveFov[1], 1.2f);
  // The projection uses half the effective angle: 1.396 / 2 = 0.698.
  EXPECT_FLOAT_EQ(c->projection[0], 1.0f / std::tan(0.698f));

  ASSERT_EQ(vwCameraSetFOV(cam, 1.0f, 0.75f), 0);
  // Cleared by hand so that the checks below prove SetZoom raises both marks again.
  Cam(cam)->planesDirty = Cam(cam)->frustumDirty = 0;
  ASSERT_EQ(vwCameraSetZoom(cam, 2.0f, 2.0f), 0);
  // The angle is divided by the zoom: 1.0 / 2 = 0.5 and 0.75 / 2 = 0.375, whose halves 0.25 and
  // 0.1875 go into the projection.
  EXPECT_FLOAT_EQ(c->effectiveFov[0], 0.5f);
  EXPECT_FLOAT_EQ(c->effectiveFov[1], 0.375f);
  EXPECT_FLOAT_EQ(c->projection[0], 1.0f / std::tan(0.25f));
  EXPECT_FLOAT_EQ(c->projection[1], 1.0f / std::tan(0.1875f));
  EXPECT_EQ(c->planesDirty, 1);
  EXPECT_EQ(c->frustumDirty, 1);
  float zx, zy, fx, fy;
  vwCameraGetZoom(cam, &zx, &zy);
  vwCameraGetFOV(cam, &fx, &fy);
  EXPECT_EQ(zx, 2.0f);
  // The getter returns the angle as it was set, not the zoomed 0.5.
  EXPECT_EQ(fx, 1.0f);
  EXPECT_EQ(fy, 0.75f);
}

// The stored factor is 1 / (2 x 2) = 0.25, while the getter gives back the multiplier itself.
TEST_F(CameraTest, LodMultiplierStoresInverseSquare) {
  vwNode* cam = vwCameraNew();
  ASSERT_EQ(vwCameraSetLODMultiplier(cam, 2.0f), 0);
  EXPECT_FLOAT_EQ(Cam(cam)->lodFactor, 0.25f);
  float m;
  vwCameraGetLODMultiplier(cam, &m);
  EXPECT_EQ(m, 2.0f);
}

TEST_F(CameraTest, ZoneSetsNamingNoZoneAreIgnored) {
  vwNode* cam = vwCameraNew();
  const vwCameraData* c = Cam(cam);
  const vModZoneSet valid{2, {3, 4, 255}};
  ASSERT_EQ(vwCameraSetZones(cam, &valid), 0);
  EXPECT_EQ(c->zonesOn, 1);
  EXPECT_EQ(c->zones.ids[1], 4);
  // The three sets have a 255 among the counted ids, a count of 0, and a count of 4 for three
  // slots. The call still returns 0 for each, so the only sign of the refusal is that the earlier
  // set 3, 4 stays.
  struct Case {
    vModZoneSet set;
  } ignored[] = {{{2, {3, 255, 255}}}, {{0, {7, 7, 7}}}, {{4, {1, 2, 3}}}};
  for (const Case& k : ignored) {
    ASSERT_EQ(vwCameraSetZones(cam, &k.set), 0);
    EXPECT_EQ(c->zones.count, 2);
    EXPECT_EQ(c->zones.ids[0], 3);
    EXPECT_EQ(c->zones.ids[1], 4);
  }
}

TEST_F(CameraTest, MovingMarksDirtyOnlyWithAParent) {
  vwNode* cam = vwCameraNew();
  // Takes the camera off the dirty list, so that finding it there later can only come from a move.
  vwListUpdateDirty();
  ASSERT_FALSE(OnDirtyList(cam));
  ASSERT_EQ(vwCameraSetTranslate(cam, 1.0f, 2.0f, 3.0f), 0);
  ASSERT_EQ(vwCameraSetRotate(cam, 0.1f, 0.2f, 0.3f), 0);
  // Without a parent the new position is stored but no update is asked for.
  EXPECT_FALSE(OnDirtyList(cam));
  EXPECT_FALSE(Cam(cam)->flags & vwCAM_MATRIX_DIRTY);
  EXPECT_EQ(Cam(cam)->translate.y, 2.0f);

  vwNode* parent = vwObject3DNew();
  ASSERT_EQ(vwObject3DAddChild(parent, cam), 0);
  // Clears whatever joining the parent has marked, leaving AddTranslate as the one cause of the
  // marks below.
  vwListUpdateDirty();
  ASSERT_FALSE(OnDirtyList(cam));
  ASSERT_EQ(vwCameraAddTranslate(cam, 1.0f, 0.0f, 0.0f), 0);
  EXPECT_TRUE(OnDirtyList(cam));
  EXPECT_TRUE(cam->flags & vwNF_NEEDS_UPDATE);
  EXPECT_TRUE(Cam(cam)->flags & vwCAM_MATRIX_DIRTY);
  vwListUpdateDirty();
  // The update rebuilt the local matrix from rotate and translate.
  EXPECT_FALSE(Cam(cam)->flags & vwCAM_MATRIX_DIRTY);
  // The translation sits in m[9] to m[11]: x is 1 + 1 = 2 and y is still 2 from the first move.
  EXPECT_FLOAT_EQ(Cam(cam)->localMatrix.m[9], 2.0f);
  EXPECT_FLOAT_EQ(Cam(cam)->localMatrix.m[10], 2.0f);
}

TEST_F(CameraTest, TranslationGoesToTheGivenMatrixAndRotateTakesItBack) {
  vwNode* cam = vwCameraNew();
  vwCameraData* c = Cam(cam);
  // With this flag the matrix holds the position: the setters write m[9] to m[11], here 5 + 1 = 6
  // and 7 + 1 = 8, the getter reads them, and the translate field stays 0.
  c->flags |= vwCAM_MATRIX_GIVEN;
  ASSERT_EQ(vwCameraSetTranslate(cam, 5.0f, 6.0f, 7.0f), 0);
  ASSERT_EQ(vwCameraAddTranslate(cam, 1.0f, 1.0f, 1.0f), 0);
  EXPECT_EQ(c->localMatrix.m[9], 6.0f);
  EXPECT_EQ(c->localMatrix.m[11], 8.0f);
  EXPECT_EQ(c->translate.x, 0.0f);
  float x, y, z;
  vwCameraGetTranslate(cam, &x, &y, &z);
  EXPECT_EQ(y, 7.0f);
  c->changed = 0;
  // Setting a rotation drops the flag, so the getter goes back to the translate field and reports
  // 0 instead of 7.
  ASSERT_EQ(vwCameraSetRotate(cam, 0.0f, 1.0f, 0.0f), 0);
  EXPECT_FALSE(c->flags & vwCAM_MATRIX_GIVEN);
  EXPECT_EQ(c->changed, 1);
  vwCameraGetTranslate(cam, &x, &y, &z);
  EXPECT_EQ(y, 0.0f);
}

TEST_F(CameraTest, WorldMustBeAWorldNode) {
  vwNode* cam = vwCameraNew();
  vwNode* world = scene::TypedNode(vwCLASS_WORLD, sizeof(vwWorldData));
  vwNode* object = vwObject3DNew();
  ASSERT_EQ(vwCameraSetWorld(cam, world), 0);
  EXPECT_EQ(vwCameraGetWorld(cam), world);
  EXPECT_EQ(vwCameraSetWorld(cam, object), vwSTATUS_BAD_CLASS);
  // A refused world leaves the earlier one in place.
  EXPECT_EQ(vwCameraGetWorld(cam), world);
  EXPECT_EQ(vwCameraSetWorld(object, world), vwSTATUS_BAD_CLASS);
  EXPECT_EQ(vwCameraSetWorld(cam, nullptr), vwSTATUS_NULL);
  // Has the right class but no class data, so it passes the class check and fails on the data
  // pointer.
  vwNode* bare = vwNodeNew();
  bare->classType = vwCLASS_WORLD;
  EXPECT_EQ(vwCameraSetWorld(cam, bare), vwSTATUS_NULL);
  EXPECT_TRUE(Reported("Null class data pointer"));
}

TEST_F(CameraTest, SettersRefuseOtherClassesAndNull) {
  vwNode* object = vwObject3DNew();
  float a, b, c;
  const vModZoneSet zones{1, {2, 255, 255}};
  // Runs the same calls on a node of another class and on null; only the expected status differs.
  for (vwNode* n : {object, static_cast<vwNode*>(nullptr)}) {
    const int32 want = n ? vwSTATUS_BAD_CLASS : vwSTATUS_NULL;
    EXPECT_EQ(vwCameraSetRotate(n, 1, 2, 3), want);
    EXPECT_EQ(vwCameraSetTranslate(n, 1, 2, 3), want);
    EXPECT_EQ(vwCameraGetTranslate(n, &a, &b, &c), want);
    EXPECT_EQ(vwCameraSetNearFarClip(n, 1, 2), want);
    EXPECT_EQ(vwCameraSetFOV(n, 1, 1), want);
    EXPECT_EQ(vwCameraSetZoom(n, 1, 1), want);
    EXPECT_EQ(vwCameraSetZones(n, &zones), want);
    EXPECT_EQ(vwCameraSetActive(n, 0), want);
    EXPECT_EQ(vwCameraSetListener(n, 1), want);
    EXPECT_EQ(vwCameraSetWindow(n, object), want);  // never writes into another record
    EXPECT_EQ(vwCameraGetWorld(n), nullptr);
  }
  // Class 1 is the camera and 5 the 3D object used here.
  EXPECT_TRUE(Reported("Bad Class Found.\n Wanted (1)\n Found (5)"));
  EXPECT_TRUE(Reported("Null node pointer."));
  // The refused SetActive(n, 0) must not have switched the object off.
  EXPECT_TRUE(object->flags & vwNF_ACTIVE);
}

TEST_F(CameraTest, OnlyCamerasWithAUsableViewAreRendered) {
  // Near is compared with far after being raised to at least 1: 0.2 against 1000 passes, but 0.5
  // against 0.8 becomes 1 against 0.8 and fails. NAN compares false with everything, so a check
  // that only looks for near >= far would let it through.
  struct Case {
    float fov, zoom, nearClip, farClip;
    int32 renderable;
    const char* report;
  } cases[] = {
      {1.0f, 1.0f, 1.0f, 1000.0f, 1, nullptr},
      {1.0f, 1.0f, 0.2f, 1000.0f, 1, nullptr},
      {0.0f, 1.0f, 1.0f, 1000.0f, 0, "field of view"},  // never set
      {-1.0f, 1.0f, 1.0f, 1000.0f, 0, "field of view"},
      {1.0f, 1.0f, 10.0f, 10.0f, 0, "near plane"},
      {1.0f, 1.0f, 500.0f, 20.0f, 0, "near plane"},
      {1.0f, 1.0f, 0.5f, 0.8f, 0, "near plane"},  // the set-up raises near to 1
      {1.0f, 1.0f, 1.0f, NAN, 0, "near plane"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.fov << " " << k.nearClip << " " << k.farClip);
    vwNode* cam = vwCameraNew();
    // Skipped for 0, so that this row tests a camera whose field of view was never set.
    if (k.fov != 0.0f) vwCameraSetFOV(cam, k.fov, k.fov);
    vwCameraSetZoom(cam, k.zoom, k.zoom);
    vwCameraSetNearFarClip(cam, k.nearClip, k.farClip);
    // Cleared after the setters, so the report can only come from the check itself.
    Reports().clear();
    EXPECT_EQ(vwCameraIsRenderable(cam), k.renderable);
    if (k.report) {
      EXPECT_TRUE(Reported(k.report));
    }
    vwNodeDelete(cam);
  }
}

TEST_F(CameraTest, RenderAllSkipsACameraWithoutFieldOfView) {
  vwNode* cam = vwCameraNew();
  vwCameraSetNearFarClip(cam, 1.0f, 100.0f);
  Reports().clear();
  EXPECT_EQ(vwCameraRenderAll(), 0);
  EXPECT_TRUE(Reported("not rendered: field of view"));
  // The field of view is checked first, so a skipped camera never gets as far as the complaint
  // about the traversal.
  EXPECT_FALSE(Reported("no render traversal"));
  vwCameraSetFOV(cam, 1.0f, 1.0f);
  vwCameraSetTranslate(cam, 0.0f, 0.0f, 5.0f);
  Reports().clear();
  vwCameraRenderAll();
  EXPECT_FLOAT_EQ(Cam(cam)->worldPosition.z, 5.0f);  // reaches the render pass
}

TEST_F(CameraTest, SwitchesReturnToStartOnShutdown) {
  // Only its address is used, as a pointer that is not null.
  int32 token = 0;
  vwCameraSetObjectHSETest(0);
  vwCameraSetHSETestObject(&token);
  vwCameraSetMapExemptNode(vwCameraNew());
  vClsShutdown();
  EXPECT_EQ(vwCameraGetObjectHSETest(), 1);
  EXPECT_EQ(vwCameraGetHSETestObject(), nullptr);
  EXPECT_EQ(vwCameraGetMapExemptNode(), nullptr);
  // The node array is made again after the shutdown, before the fixture's own closing steps run.
  ASSERT_EQ(vwNodeArrayInit(), 0);
}

}  // namespace
