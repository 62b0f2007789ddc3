// Camera set-up of the model renderer, the frustum planes and sphere tests, the clamped point
// projection, the occlusion test and the HUD mirror mapping.

#include <cmath>
#include <vector>

#include "qModel/vmod_init.h"
#include "qModel/vmod_project.h"
#include "qRender/qrender.h"
#include "qVideo/qvideo.h"
#include "tests/engine/qClass/scene_fixture.h"

namespace {

const Matrix3x4 kIdentity{{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}};

// A camera at the origin looking along -z through a 640 x 480 window at the origin.
class ProjectTest : public scene::SceneTest {
 protected:
  void SetUp() override {
    scene::SceneTest::SetUp();
    vModProjectReset();
    camNode_ = vwCameraNew();
    window_ = vwWindowNew();
    vwWindowSetResolution(window_, 640, 480);
    cam_ = static_cast<vwCameraData*>(camNode_->classData);
    vwCameraSetWindow(camNode_, window_);
    vwCameraSetFOV(camNode_, 1.2f, 0.9f);
    vwCameraSetNearFarClip(camNode_, 1.0f, 1000.0f);
    cam_->worldMatrix = kIdentity;
    cam_->nearPoint = Vec3{0, 0, -1};
    cam_->farPoint = Vec3{0, 0, -1000};
    qMthSetCamera(&cam_->worldMatrix);
    vModSetCamera(cam_);
    vModBuildFrustumPlanes(cam_);
    vModTransformFrustumPlanes(cam_);
  }
  void TearDown() override {
    qVidHardware = 0;
    vModProjectReset();
    scene::SceneTest::TearDown();
  }
  vwNode* camNode_ = nullptr;
  vwNode* window_ = nullptr;
  vwCameraData* cam_ = nullptr;
};

TEST_F(ProjectTest, ModuleStartGivesA320By200View) {
  ASSERT_EQ(vModGetCurrentCamera(), cam_);
  vModInit();
  EXPECT_EQ(vModGetCurrentCamera(), nullptr);
  EXPECT_EQ(vModViewClip.right, 320.0f);
  EXPECT_EQ(vModViewClip.bottom, 200.0f);
  EXPECT_EQ(vModViewClip.clipRight, 319.0f);
  EXPECT_EQ(vModViewClip.clipBottom, 199.0f);
  vModShutdown();
}

TEST_F(ProjectTest, SetCameraRaisesNearAndFillsTheClipRecord) {
  vwWindowSetOrigin(window_, 10, 20);
  cam_->nearClip = 0.5f;
  vModSetCamera(cam_);
  EXPECT_EQ(vModGetCurrentCamera(), cam_);
  EXPECT_EQ(cam_->nearClip, 1.0f);
  EXPECT_EQ(vModViewClip.nearClip, 2.0f);
  EXPECT_EQ(vModViewClip.farClip, 1000.0f);
  EXPECT_FLOAT_EQ(vModViewClip.left, 10.0f + 0.5f - 0.999f);
  EXPECT_FLOAT_EQ(vModViewClip.top, 20.0f + 0.5f - 0.999f);
  EXPECT_FLOAT_EQ(vModViewClip.right, 650.0f + 1.499f);
  EXPECT_FLOAT_EQ(vModViewClip.bottom, 500.0f + 1.499f);
  EXPECT_FLOAT_EQ(vModViewClip.clipRight, 650.499f);
  EXPECT_FLOAT_EQ(vModViewClip.clipBottom, 500.499f);
  EXPECT_FLOAT_EQ(vModClamp.left, 10.0f);
  EXPECT_FLOAT_EQ(vModClamp.right, 649.999f);
  EXPECT_FLOAT_EQ(vModClamp.bottom, 499.999f);
  EXPECT_FLOAT_EQ(qMthGetProjectionScale().sx, cam_->projection[0] * 320.0f);
  EXPECT_FLOAT_EQ(qMthGetProjectionScale().sy, cam_->projection[1] * 240.0f);

  qVidHardware = 1;
  vModSetCamera(cam_);
  EXPECT_EQ(vModViewClip.left, 10.0f);
  EXPECT_FLOAT_EQ(vModViewClip.right, 650.001f);
  EXPECT_EQ(vModViewClip.right, vModViewClip.clipRight);
  EXPECT_FLOAT_EQ(vModViewClip.clipBottom, 500.001f);
}

TEST_F(ProjectTest, WithoutAWindowTheBackBufferSizeIsUsed) {
  qVidState.surfaces[QVID_BACK].width = 320;
  qVidState.surfaces[QVID_BACK].height = 240;
  vwCameraSetWindow(camNode_, vwObject3DNew());  // not a window
  scene::Reports().clear();
  vModSetCamera(cam_);
  qVidState.surfaces[QVID_BACK].width = 0;
  qVidState.surfaces[QVID_BACK].height = 0;
  EXPECT_FLOAT_EQ(vModClamp.left, 0.0f);
  EXPECT_FLOAT_EQ(vModClamp.right, 319.999f);
  EXPECT_FLOAT_EQ(vModViewClip.clipBottom, 240.499f);
  EXPECT_TRUE(scene::Reports().empty());  // nothing here reports
}

TEST_F(ProjectTest, PointsAreClampedWithTheirCodes) {
  struct Case {
    Vec3 world;
    int32 code;
    float x, y;  // NAN: not checked
  } cases[] = {
      {{0, 0, -10}, 0, 320.0f, 240.0f},
      {{-100, 0, -10}, 1, 0.0f, 240.0f},
      {{100, 0, -10}, 2, 639.999f, 240.0f},
      {{-100, 100, -10}, 4, 0.0f, 0.0f},          // above and left: 4, not 5
      {{100, -100, -10}, 8, 639.999f, 478.999f},  // bottom right
      {{0, -100, -10}, 8, 320.0f, 478.999f},
      {{0, 0, 10}, 8, 5320.0f / (10000.0f / 640.499f), 479.999f},  // straight behind
      {{0, 0, -1.5f}, 8, NAN, 479.999f},                           // nearer than the view's clip depth
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.world.x << " " << c.world.y << " " << c.world.z);
    Vec3 s{};
    EXPECT_EQ(vModProjectPointClamped(&c.world, &s), c.code);
    if (!std::isnan(c.x)) {
      EXPECT_NEAR(s.x, c.x, 1e-3f);
    }
    EXPECT_NEAR(s.y, c.y, 1e-3f);
  }
  EXPECT_NEAR(5320.0f / (10000.0f / 640.499f), 340.7f, 0.05f);
  EXPECT_EQ(qMthStackDepth(), 0);
}

TEST_F(ProjectTest, FrustumPlanesPointInward) {
  const Vec3* p = cam_->viewPlanes;
  const float h = 0.6f, v = 0.45f;
  EXPECT_NEAR(p[VMOD_PLANE_LEFT].x, std::cos(h), 1e-6f);
  EXPECT_NEAR(p[VMOD_PLANE_LEFT].z, -std::sin(h), 1e-6f);
  EXPECT_NEAR(p[VMOD_PLANE_RIGHT].x, -std::cos(h), 1e-6f);
  EXPECT_NEAR(p[VMOD_PLANE_TOP].y, -std::cos(v), 1e-6f);
  EXPECT_NEAR(p[VMOD_PLANE_BOTTOM].y, std::cos(v), 1e-6f);
  EXPECT_NEAR(p[VMOD_PLANE_TOP].z, -std::sin(v), 1e-6f);
  EXPECT_EQ(p[VMOD_PLANE_NEAR].z, -1.0f);
  EXPECT_EQ(p[VMOD_PLANE_FAR].z, 1.0f);

  // A camera turned half round (heading pi) looks along +z: its world planes turn with it.
  qMthMatrixFromEuler(&cam_->worldMatrix, 0.0f, 3.14159265f, 0.0f);
  vModTransformFrustumPlanes(cam_);
  EXPECT_NEAR(cam_->worldPlanes[VMOD_PLANE_NEAR].z, 1.0f, 1e-6f);
  EXPECT_NEAR(cam_->worldPlanes[VMOD_PLANE_LEFT].x, -std::cos(h), 1e-6f);
  EXPECT_EQ(qMthStackDepth(), 0);
}

TEST_F(ProjectTest, SphereTestsAtTheBoundaries) {
  // Near plane: point (0, 0, -1), normal (0, 0, -1): d = -(z + 1).
  struct Case {
    Vec3 centre;
    int32 maskIn;
    int32 result;
    int32 maskOut;
  } cases[] = {
      {{0, 0, 0}, 0x10, 0x10, 0},        // d = -1 = -radius: rejected
      {{0, 0, -2}, 0x10, 0, 0},          // d = +radius: not straddling
      {{0, 0, -1}, 0x10, 0, 0x10},       // d = 0: straddles
      {{0, 0, -1.5f}, 0x10, 0, 0x10},    // d = radius / 2
      {{0, 0, -500}, 0x3F, 0, 0},        // well inside
      {{0, 0, -999.5f}, 0x3F, 0, 0x20},  // across the far plane
      {{-10000, 0, 0}, 0x3F, 0x10, 0},   // outside near and left: near is tested first
      {{-10000, 0, -5}, 0x3F, 0x1, 0},   // outside left only
      {{-10000, 0, -5}, 0x2E, 0, 0},     // left not asked for
      {{0, 0, -2}, 0x3F, 0, 0xC},        // near untouched; top and bottom reach over it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.centre.x << " " << c.centre.z << " mask " << c.maskIn);
    int32 mask = c.maskIn;
    EXPECT_EQ(vModFrustumTestSphere(&c.centre, &mask, 1.0f), c.result);
    EXPECT_EQ(mask, c.maskOut);
  }
}

TEST_F(ProjectTest, OcclusionTestAgainstTheSpanBuffer) {
  qRndrInit();
  std::vector<u16> pixels(640 * 480);
  const RECT full{0, 0, 640, 480};
  qRndrSetTarget(pixels.data(), &full, 16, 1280);
  ASSERT_EQ(qRndrAllocSpanBuffer(480), 0);
  qRndrResetSpanBuffer();
  const Vec3 ahead{0, 0, -50};
  EXPECT_EQ(vModOcclusionTestSphere(&ahead, 5.0f), 1);  // empty buffer
  const Vec3 huge{0, 0, -(1.0e7f + 1.0f)};
  EXPECT_EQ(vModOcclusionTestSphere(&huge, 1.0e7f), 1);  // a screen radius beyond any int

  const Vec3 tiny{0, 0, -900};
  EXPECT_EQ(vModOcclusionTestSphere(&tiny, 0.1f), 0);  // under a pixel
  const Vec3 leftOff{-5000, 0, -50};
  EXPECT_EQ(vModOcclusionTestSphere(&leftOff, 5.0f), 0);  // off-screen

  // A near screen mask over the whole view hides it.
  qRndrAddScreenMaskRect(&full, 0, 100.0f);
  qRndrResetSpanBuffer();
  EXPECT_EQ(vModOcclusionTestSphere(&ahead, 5.0f), 0);

  // Reaching the eye plane answers at once, without the span record.
  qRndrSpan* before = qRndrSpanBuffer.cursor;
  const qRndrSpan saved = *before;
  const Vec3 close{0, 0, -1.00005f};
  EXPECT_EQ(vModOcclusionTestSphere(&close, 1.0f), 1);
  EXPECT_EQ(qRndrSpanBuffer.cursor, before);
  EXPECT_EQ(before->x0, saved.x0);
  EXPECT_EQ(before->x1, saved.x1);
  qRndrClearScreenMasks();
  qRndrFreeSpanBuffer();
  qRndrShutdown();
}

TEST_F(ProjectTest, MirrorWindowMapsIntoTheInset) {
  vModSetMapScreenRect(500.0f, 10.0f, 600.0f, 60.0f);  // 100 x 50 inset
  const float window[4] = {200.0f, 100.0f, 400.0f, 200.0f};
  vModSetMapWorldWindow(window, 1);
  EXPECT_EQ(vModMirrorClip.flags, 15);
  EXPECT_EQ(vModMirrorClip.clipRight, 400.0f);
  float inside[2] = {300.0f, 150.0f};
  EXPECT_EQ(vModMapWorldPoint(inside), 1);
  EXPECT_FLOAT_EQ(inside[0], 550.0f);
  EXPECT_FLOAT_EQ(inside[1], 35.0f);
  float corner[2] = {200.0f, 100.0f};
  EXPECT_EQ(vModMapWorldPoint(corner), 1);
  EXPECT_FLOAT_EQ(corner[0], 500.0f);
  float edge[2] = {400.0f, 150.0f};  // x1 is outside
  EXPECT_EQ(vModMapWorldPoint(edge), 0);
  EXPECT_EQ(edge[0], 400.0f);
  const float flat[4] = {200.0f, 100.0f, 200.0f, 200.0f};
  vModSetMapWorldWindow(flat, 0);
  float any[2] = {200.0f, 150.0f};
  EXPECT_EQ(vModMapWorldPoint(any), 0);
}

}  // namespace
