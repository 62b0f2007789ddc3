// qModel projection front end: the view clip record and clamp rectangle of the current camera,
// the camera's frustum planes and the sphere tests against them, the point projection with
// screen clamp, the HUD mirror window, and the polygon clippers (view-space near/far, then
// screen edges) that both model draw routines run on every polygon.
//
// Owns: the view and mirror clip records, the clamp rectangle, the mirror mapping, the current
// camera pointer, and the working arrays of the polygon being drawn (vModPolyView ... vModShadeC,
// VMOD_POLY_MAX entries each). Nothing here allocates; clippers keep their scratch on the stack.
// Limits: model polygons reach the clippers with at most 57 vertices, so the six planes of a
// convex polygon fit the arrays; a count outside 0..VMOD_POLY_MAX, or a (non-convex) result that
// would not fit, drops the polygon (0).
// Threads: main thread only; nothing is reentrant (the records and arrays are module state).
#pragma once

#include "qMath/qmath_types.h"
#include "qModel/qmodel.h"
#include "qtypes.h"

struct vwCameraData;

enum : int32 {
  VMOD_POLY_MAX = 64,  // entries of each working array

  // Clip mask and clip record flags: the planes a sphere straddles, the edges a polygon is cut at.
  VMOD_CLIP_LEFT = 0x1,
  VMOD_CLIP_RIGHT = 0x2,
  VMOD_CLIP_TOP = 0x4,
  VMOD_CLIP_BOTTOM = 0x8,
  VMOD_CLIP_NEAR = 0x10,
  VMOD_CLIP_FAR = 0x20,
  VMOD_CLIP_EDGES = 0xF,
  VMOD_CLIP_ALL = 0x3F,

  // vModProjectPointClamped results.
  VMOD_POINT_INSIDE = 0,
  VMOD_POINT_LEFT = 1,
  VMOD_POINT_RIGHT = 2,
  VMOD_POINT_ABOVE = 4,
  VMOD_POINT_BELOW = 8,  // also every point behind the viewer
};

// Frustum plane order of the camera's plane arrays (matching the clip bits 0x1 ... 0x20).
enum : int32 {
  VMOD_PLANE_LEFT = 0,
  VMOD_PLANE_RIGHT = 1,
  VMOD_PLANE_TOP = 2,
  VMOD_PLANE_BOTTOM = 3,
  VMOD_PLANE_NEAR = 4,
  VMOD_PLANE_FAR = 5,
};

struct vModClipRect {
  int32 flags;       // VMOD_CLIP_* to cut against
  float left;        // inside: x >= left
  float top;         // inside: y >= top
  float nearClip;    // inside: z >= near (view space)
  float right;       // trivial reject: outside when x >= right
  float bottom;      // trivial reject: outside when y >= bottom
  float farClip;     // a polygon with every z >= far is dropped
  float clipRight;   // screen clippers: inside when x < clipRight
  float clipBottom;  // screen clippers: inside when y < clipBottom
};

// The viewport's origin and its far edges less 0.001: where single projected points are clamped.
struct vModClampRect {
  float left, top, right, bottom;
};

// The view record (flags rewritten by the draw routines per model) and the mirror window record.
extern vModClipRect vModViewClip;
extern vModClipRect vModMirrorClip;
extern vModClampRect vModClamp;

// The working arrays of the polygon being drawn.
extern Vec3 vModPolyView[VMOD_POLY_MAX];    // view-space positions
extern Vec3 vModPolyScreen[VMOD_POLY_MAX];  // projected x, y and reciprocal (or hardware) depth
extern float vModPolyUV[VMOD_POLY_MAX][2];  // texture u, v
extern float vModShadeA[VMOD_POLY_MAX];
extern float vModShadeB[VMOD_POLY_MAX];
extern float vModShadeC[VMOD_POLY_MAX];

// Back to the start state: no current camera, view record 0, 0 to 320, 200 (last pixel 319,
// 199), mirror mapping cleared. The model module's start and shutdown call it.
void vModProjectReset();

// Per camera before its traversal: near raised to at least 1 in the camera itself, the view
// record (near twice the camera's), the clamp rectangle and the projection from the camera's
// window (origin 0, 0 and the back-buffer size when the window cannot say). Remembers the camera.
void vModSetCamera(vwCameraData* camera);
// The camera of the last vModSetCamera, or null.
vwCameraData* vModGetCurrentCamera();
// A camera's data is being freed: the current camera becomes null when it is that one.
void vModForgetCamera(const vwCameraData* camera);

// A world point projected and clamped into the view: VMOD_POINT_* (4 and 8 win over an x code).
// Points behind or at the near plane are spread along the bottom edge by their x and give 8.
int32 vModProjectPointClamped(const Vec3* world, Vec3* screen);

// The HUD mirror: the screen rectangle {x0, y0, x1, y1} around the aim point mapped onto the
// inset rectangle of vModSetMapScreenRect. The flag has no effect.
void vModSetMapWorldWindow(const float rect[4], int32 flag);
// Maps point {x, y} into the inset: 1, or 0 (unchanged) when it lies outside the window.
int32 vModMapWorldPoint(float point[2]);
// scaleX, scaleY, offsetX, offsetY of the mirror mapping.
const float* vModGetMapWorldMapping();

// View-space plane normals from the camera's half angles; world-space ones from its world matrix.
void vModBuildFrustumPlanes(vwCameraData* camera);
void vModTransformFrustumPlanes(vwCameraData* camera);
// Tests a sphere against the planes named in *mask (in the order near, left, right, top, bottom,
// far) of the current camera: the bit of the first plane that has it wholly outside (d <= -r), or
// 0. *mask is rewritten with the planes it straddles (-r < d < r), as far as the test got.
int32 vModFrustumTestSphere(const Vec3* centre, int32* mask, float radius);
// Span-buffer occlusion test of a world sphere: 1 possibly visible, 0 hidden or off-screen.
int32 vModOcclusionTestSphere(const Vec3* centre, float radius);

// Near/far clippers on vModPolyView (and the attributes each carries): 1 kept, 0 dropped (with
// *count the vertices that remained). A polygon wholly beyond far is dropped whole, never cut.
int32 vModClipDepth(const vModClipRect* rect, int32* count);
int32 vModClipDepthShade(const vModClipRect* rect, int32* count);        // + shades A, B, C
int32 vModClipDepthUV(const vModClipRect* rect, int32* count);           // + u, v
int32 vModClipDepthUVIntensity(const vModClipRect* rect, int32* count);  // + u, v, A
int32 vModClipDepthUVShade(const vModClipRect* rect, int32* count);      // + u, v, A, B, C

// Screen-edge clippers on vModPolyScreen: left, right, top, bottom as the flags say.
int32 vModClipScreenXY(const vModClipRect* rect, int32* count);           // x, y (output depth left 0)
int32 vModClipScreenXYIntensity(const vModClipRect* rect, int32* count);  // + A
int32 vModClipScreenXYZ(const vModClipRect* rect, int32* count);
int32 vModClipScreenXYZShade(const vModClipRect* rect, int32* count);  // + A, B, C
int32 vModClipScreenXYZUV(const vModClipRect* rect, int32* count);
int32 vModClipScreenXYZUVShade(const vModClipRect* rect, int32* count);  // + u, v, A, B, C

// 0 when the first count screen points all lie beyond one of the record's edges, else 1.
int32 vModClipRectMayContain(const vModClipRect* rect, int32 count);

// Shifts the texture coordinates of the model's textured polygons by its scroll speeds times the
// frame time, once per presented frame however often the model is drawn. -1 for null, else 0.
int32 vModScrollModelTextures(Model3D* model);
// One polygon's shift (speeds of the model), kept within about +-2048 texels in software and
// +-128 with 3D hardware by whole texture repeats.
void vModScrollPolygonUVs(const Model3D* model, vModPolygon* polygon);
