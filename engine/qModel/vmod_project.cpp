// Per-camera projection set-up of the model renderer, the camera's frustum planes and the
// sphere test against them, and the clamped point projection of HUD markers.

#include "qModel/vmod_project.h"

#include "qClass/cls_camera.h"
#include "qClass/cls_window.h"
#include "qMath/qmath.h"
#include "qVideo/qvideo.h"

namespace {

// Values follow the field order of vModClipRect, so the flags and both depth limits start at 0 and
// mean nothing until vModSetCamera fills them.
constexpr vModClipRect kStartView{0, 0.0f, 0.0f, 0.0f, 320.0f, 200.0f, 0.0f, 319.0f, 199.0f};
constexpr vModClampRect kStartClamp{0.0f, 0.0f, 320.0f - 0.001f, 200.0f - 0.001f};

// Borrowed, not owned. Camera data must go through vModForgetCamera before it is freed, or
// vModFrustumTestSphere would read freed memory.
vwCameraData* g_camera = nullptr;

// The camera's window rectangle, or origin (0, 0) and the back buffer's size when the camera
// has no usable window.
void WindowRect(vwCameraData* camera, int32* x0, int32* y0, int32* w, int32* h) {
  vwNode* window = camera->window;
  const bool usable = window && window->classType == vwCLASS_WINDOW && window->classData;
  // Origin and size fall back separately, so a window that gives only one of them still has that
  // one used.
  if (!usable || vwWindowGetOrigin(window, x0, y0) != vwSTATUS_OK) *x0 = *y0 = 0;
  if (!usable || vwWindowGetResolution(window, w, h) != vwSTATUS_OK) {
    *w = qVidGetBackWidth();
    *h = qVidGetBackHeight();
  }
}

float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

vModClipRect vModViewClip = kStartView;
vModClipRect vModMirrorClip{};
vModClampRect vModClamp = kStartClamp;

void vModProjectResetMirror();  // vmod_mirror.cpp

void vModProjectReset() {
  g_camera = nullptr;
  vModViewClip = kStartView;
  vModClamp = kStartClamp;
  vModProjectResetMirror();
}

vwCameraData* vModGetCurrentCamera() { return g_camera; }

void vModForgetCamera(const vwCameraData* camera) {
  if (camera != nullptr && g_camera == camera) g_camera = nullptr;
}

void vModSetCamera(vwCameraData* camera) {
  if (!camera) return;
  g_camera = camera;
  // This must precede the doubling below: a camera near of 0.25 becomes 1 and the view record gets
  // 2, while the projection gets the camera's own 1.
  if (camera->nearClip < 1.0f) camera->nearClip = 1.0f;
  vModViewClip.nearClip = 2.0f * camera->nearClip;
  vModViewClip.farClip = camera->farClip;

  int32 x0, y0, w, h;
  WindowRect(camera, &x0, &y0, &w, &h);
  const float X0 = static_cast<float>(x0), Y0 = static_cast<float>(y0);
  const float X1 = static_cast<float>(x0 + w), Y1 = static_cast<float>(y0 + h);
  vModClipRect& v = vModViewClip;
  if (qVidHardware) {
    v.left = X0;
    v.top = Y0;
    // The extra 0.001 keeps a vertex lying exactly on the far edge, since the clippers demand x <
    // clipRight.
    v.right = v.clipRight = X1 + 0.001f;
    v.bottom = v.clipBottom = Y1 + 0.001f;
  } else {
    // Pixel centres: an edge pixel is kept when its centre lies inside.
    v.left = X0 + 0.5f - 0.999f;
    v.top = Y0 + 0.5f - 0.999f;
    // The reject edge lies one pixel beyond the clip edge: for X1 = 320, right is 321.499 and
    // clipRight is 320.499.
    v.right = X1 + 1.499f;
    v.bottom = Y1 + 1.499f;
    v.clipRight = X1 + 0.5f - 0.001f;
    v.clipBottom = Y1 + 0.5f - 0.001f;
  }
  vModClamp = vModClampRect{X0, Y0, X1 - 0.001f, Y1 - 0.001f};
  qMthSetProjection(X0, Y0, static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f, camera->projection[0],
                    camera->projection[1], camera->nearClip, camera->farClip);
}

int32 vModProjectPointClamped(const Vec3* world, Vec3* screen) {
  Vec3 v = *world;
  Matrix3x4 storage;
  // The matrix is saved and restored around the transform, so the caller's current matrix
  // survives.
  qMthPush(&storage);
  qMthLoadWorldToView();
  qMthTransformPoints(&v, 1);
  qMthPop();

  const vModClampRect& c = vModClamp;
  const float viewNear = vModViewClip.nearClip;
  if (v.z > viewNear) {
    qMthProject(&v, screen, 1);
    int32 code = VMOD_POINT_INSIDE;
    if (screen->x < c.left) {
      screen->x = c.left;
      code = VMOD_POINT_LEFT;
    } else if (screen->x > c.right) {
      screen->x = c.right;
      code = VMOD_POINT_RIGHT;
    }
    // The vertical test runs even after a horizontal clamp, so a point off a corner has both
    // coordinates clamped although only the vertical code is returned.
    if (screen->y < c.top) {
      screen->y = c.top;
      return VMOD_POINT_ABOVE;
    }
    if (screen->y >= c.bottom) {
      screen->y = c.bottom - 1.0f;
      return VMOD_POINT_BELOW;
    }
    return code;
  }
  // Behind or too near: mirror it in front and spread it along the bottom edge by its x.
  v.z = v.z < -viewNear ? -v.z : viewNear;
  // Depth is now positive, so the projection can divide by it. With a view near of 2, z = -50
  // became 50, while z = 1 and z = -1 both became 2.
  qMthProject(&v, screen, 1);
  screen->y = c.bottom;
  float x = screen->x;
  if (x < -5000.0f) x = -5000.0f;
  if (x > 5000.0f) x = 5000.0f;
  // Maps -5000..5000 onto the view's width. With left 0 and clipRight 640 the divisor is 15.625,
  // so x = 0 lands at 320 and x = 5000 at 640.
  screen->x = (x + c.left + 5000.0f) / (10000.0f / (vModViewClip.clipRight - c.left));
  return VMOD_POINT_BELOW;
}

void vModBuildFrustumPlanes(vwCameraData* camera) {
  Vec3* p = camera->viewPlanes;
  Matrix3x4 storage;
  qMthPush(&storage);
  qMthLoadIdentity();
  qMthRotateY(camera->halfFov[0]);
  p[VMOD_PLANE_LEFT] = Vec3{1.0f, 0.0f, 0.0f};
  qMthRotatePoints(&p[VMOD_PLANE_LEFT], 1);
  qMthLoadIdentity();
  qMthRotateX(camera->halfFov[1]);
  p[VMOD_PLANE_TOP] = Vec3{0.0f, -1.0f, 0.0f};
  qMthRotatePoints(&p[VMOD_PLANE_TOP], 1);
  qMthPop();
  // Right and bottom are mirror images of the rotated left and top normals, so those two have to
  // be finished first.
  p[VMOD_PLANE_RIGHT] = Vec3{-p[VMOD_PLANE_LEFT].x, p[VMOD_PLANE_LEFT].y, p[VMOD_PLANE_LEFT].z};
  p[VMOD_PLANE_BOTTOM] = Vec3{p[VMOD_PLANE_TOP].x, -p[VMOD_PLANE_TOP].y, p[VMOD_PLANE_TOP].z};
  p[VMOD_PLANE_NEAR] = Vec3{0.0f, 0.0f, -1.0f};
  p[VMOD_PLANE_FAR] = Vec3{0.0f, 0.0f, 1.0f};
}

void vModTransformFrustumPlanes(vwCameraData* camera) {
  Matrix3x4 storage;
  qMthPush(&storage);
  qMthLoadMatrix(&camera->worldMatrix);
  // Only directions are rotated; the points the planes pass through are read from the camera by
  // the sphere test. Run this after vModBuildFrustumPlanes and again whenever worldMatrix changes,
  // because the test uses the stored worldPlanes.
  qMthRotatePointsTo(camera->viewPlanes, camera->worldPlanes, 6);
  qMthPop();
}

int32 vModFrustumTestSphere(const Vec3* centre, int32* mask, float radius) {
  const int32 tested = *mask;
  *mask = 0;
  const vwCameraData* cam = g_camera;
  // With no current camera the mask is already cleared, so the sphere counts as wholly inside.
  if (!cam) return 0;
  struct PlaneRef {
    int32 bit;
    int32 plane;
    const Vec3* point;
  };
  // The four side planes meet at the eye and share worldPosition; near and far each need a point
  // of their own.
  const PlaneRef order[6] = {
      {VMOD_CLIP_NEAR, VMOD_PLANE_NEAR, &cam->nearPoint},
      {VMOD_CLIP_LEFT, VMOD_PLANE_LEFT, &cam->worldPosition},
      {VMOD_CLIP_RIGHT, VMOD_PLANE_RIGHT, &cam->worldPosition},
      {VMOD_CLIP_TOP, VMOD_PLANE_TOP, &cam->worldPosition},
      {VMOD_CLIP_BOTTOM, VMOD_PLANE_BOTTOM, &cam->worldPosition},
      {VMOD_CLIP_FAR, VMOD_PLANE_FAR, &cam->farPoint},
  };
  for (const PlaneRef& r : order) {
    if (!(tested & r.bit)) continue;
    const Vec3 rel{centre->x - r.point->x, centre->y - r.point->y, centre->z - r.point->z};
    const float d = Dot(rel, cam->worldPlanes[r.plane]);
    // Normals must point into the view volume for this sign to work. With radius 10, d = -10 is
    // outside, d = 4 straddles and sets the bit, and d = 10 is wholly inside and leaves it clear.
    if (d <= -radius) return r.bit;
    if (d < radius) *mask |= r.bit;
  }
  return 0;
}
