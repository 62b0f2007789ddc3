// The view and projection state, billboards, screen gradients and quaternions.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "case_table.h"
#include "qMath/qmath.h"

namespace {

using qmthtest::Case;
using qmthtest::V;

// Checks the path of a point from model to world to view to screen and back, together with the
// texture gradients, quaternions and billboards built on the same conventions. World space has y
// up and looks along -z, while view space has y down and z ahead, which explains many of the
// signs. Camera and projection are global state that stays set from one case to the next, so a
// case sets what it reads. Matrix stack levels live in the caller's local matrices and have to be
// popped before those go out of scope.
constexpr float kPi = 3.1415927f;
constexpr Matrix3x4 kIdentity = {{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}};

std::vector<float> M(const Matrix3x4& m, int n = 12) { return std::vector<float>(m.m, m.m + n); }

// Sets up the viewport of the cases below: centre (160, 120), scales 100.
void Viewport() { qMthSetProjection(60, 20, 100, 100, 1, 1, 1, 1000); }

// Rows run in order and share the camera and projection, so a row that relies on either one sets
// it again first.
TEST(qMthView, EdgeCases) {
  const std::vector<Case> cases = {
      {"camera at the identity: rows 1 and 2 negated",
       [] {
         qMthSetCamera(&kIdentity);
         return M(*qMthGetCameraMatrix());
       },
       {1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0},
       0},
      {"a world point ahead of the identity camera lies at view z 5",
       [] {
         qMthSetCamera(&kIdentity);
         Matrix3x4 top;
         qMthPush(&top);
         qMthLoadWorldToView();
         Vec3 p = {0, 0, -5};
         qMthTransformPoints(&p, 1);
         qMthPop();
         return V(p);
       },
       {0, 0, 5},
       0},
      {"world to view inverts a moved camera",
       [] {
         Matrix3x4 cam;
         qMthMatrixFromEuler(&cam, 0.3f, -1.1f, 0.4f);
         cam.m[9] = 3, cam.m[10] = -2, cam.m[11] = 7;
         qMthSetCamera(&cam);
         Vec3 p = {1, 2, 3};
         // The camera matrix leads from view to world. Applying world-to-view and then this matrix
         // must return the starting point, whatever the camera's angles and position.
         const Matrix3x4 c = *qMthGetCameraMatrix();
         Matrix3x4 top;
         qMthPush(&top);
         qMthLoadWorldToView();
         qMthTransformPoints(&p, 1);
         qMthLoadMatrix(&c);
         qMthTransformPoints(&p, 1);
         qMthPop();
         return V(p);
       },
       {1, 2, 3},
       1e-5f},
      {"model view of a model 5 ahead",
       [] {
         qMthSetCamera(&kIdentity);
         Matrix3x4 model = kIdentity, top;
         model.m[11] = -5;
         qMthPush(&model);
         qMthPush(&top);
         // Combines the level below, which is the model, with world-to-view and stores the result
         // in the top level. The point (1, 0, 0) goes to (1, 0, -5) in the world and to (1, 0, 5)
         // in view space.
         qMthLoadModelView();
         Vec3 p = {1, 0, 0};
         qMthTransformPoints(&p, 1);
         qMthPop();
         qMthPop();
         return V(p);
       },
       {1, 0, 5},
       0},
      {"project (1, 1, 2)",
       [] {
         // With z = 2 the point lands at 160 + 100 * 1 / 2 = 210 and 120 + 100 * 1 / 2 = 170. The
         // third value is 1 / z, not z.
         Viewport();
         const Vec3 p = {1, 1, 2};
         Vec3 s;
         qMthProject(&p, &s, 1);
         return V(s);
       },
       {210, 170, 0.5f},
       0},
      {"unproject gives the view point back",
       [] {
         Viewport();
         // Depth 0.5 gives z = 2, then x = (210 - 160) / 100 * 2 = 1.
         const Vec3 s = {210, 170, 0.5f};
         Vec3 p;
         qMthUnproject(&s, &p, 1);
         return V(p);
       },
       {1, 1, 2},
       0},
      {"hardware depth is depth scale / z",
       [] {
         Viewport();
         const Vec3 p = {0, 0, 4};
         Vec3 s;
         qMthProjectHW(&p, &s, 1);
         return V(s);
       },
       {160, 120, 0.25f},
       0},
      {"unproject to world through the identity camera",
       [] {
         Viewport();
         qMthSetCamera(&kIdentity);
         const Vec3 s = {210, 170, 0.5f};
         Vec3 w;
         qMthUnprojectToWorld(&s, &w, 1);
         // The view point (1, 1, 2) becomes (1, -1, -2) in the world. The last value demands that
         // the function leaves the matrix stack as deep as it found it.
         return std::vector<float>{w.x, w.y, w.z, static_cast<float>(qMthStackDepth())};
       },
       {1, -1, -2, 0},
       0},
      {"world height of view points",
       [] {
         Matrix3x4 cam = kIdentity;
         // View y points down from a camera at height 10, so a y of 2 means height 8. The camera
         // is level, so the x and z of the second point change nothing.
         cam.m[10] = 10;
         qMthSetCamera(&cam);
         const Vec3 pts[2] = {{0, 2, 0}, {5, 0, 3}};
         float h[2];
         qMthViewToWorldHeight(pts, h, 2);
         return std::vector<float>{h[0], h[1]};
       },
       {8, 10},
       0},
      {"projection scale",
       [] {
         // A scale is half the viewport size times the zoom: 160 * 2 = 320 and 120 * 0.5 = 60.
         qMthSetProjection(0, 0, 160, 120, 2, 0.5f, 1, 100);
         const qMthProjScale s = qMthGetProjectionScale();
         return std::vector<float>{s.sx, s.sy};
       },
       {320, 60},
       0},
      {"attribute gradients of a = x + 2y",
       [] {
         float dx, dy;
         qMthAttribGradients(&dx, &dy, 0, 0, 1, 0, 0, 1, 0, 1, 2);
         return std::vector<float>{dx, dy};
       },
       {1, 2},
       0},
      {"attribute gradients of collinear points are 0",
       [] {
         // The three points enclose no area, so a plane through the values cannot be solved. The
         // 9s show that both outputs are written anyway.
         float dx = 9, dy = 9;
         qMthAttribGradients(&dx, &dy, 0, 0, 1, 1, 2, 2, 0, 1, 5);
         return std::vector<float>{dx, dy};
       },
       {0, 0},
       0},
      {"texture gradients of a screen-parallel triangle with u = x, v = y",
       [] {
         Viewport();
         const Vec3 p[3] = {{0, 0, 2}, {1, 0, 2}, {0, 1, 2}};
         const float uv[6] = {0, 0, 1, 0, 0, 1};
         float w[2], wc, u[2], uc, v[2], vc;
         qMthTextureGradients(p, uv, w, &wc, u, &uc, v, &vc);
         // The outputs describe 1/z, u/z and v/z as planes over the screen. At constant z = 2 the
         // first is flat at 0.5; u/z is x/z, which grows by 1/100 per pixel.
         return std::vector<float>{w[0], w[1], wc, u[0], u[1], uc, v[0], v[1], vc};
       },
       {0, 0, 0.5f, 0.01f, 0, 0, 0, 0.01f, 0},
       1e-9f},
      {"texture gradients of a plane through the eye",
       [] {
         Viewport();
         // The determinant of these three points is 0, so their plane contains the eye and 1/z has
         // no finite plane. The fallback is a constant of 1000 with zero gradients.
         const Vec3 p[3] = {{1, 0, 1}, {0, 1, 0}, {1, 1, 1}};
         const float uv[6] = {0, 0, 1, 0, 0, 1};
         float w[2] = {9, 9}, wc = 9, u[2], uc, v[2], vc;
         qMthTextureGradients(p, uv, w, &wc, u, &uc, v, &vc);
         return std::vector<float>{w[0], w[1], wc};
       },
       {0, 0, 1000},
       0},
      {"texture gradients of a degenerate triangle",
       [] {
         Viewport();
         // The three points lie on one line, so there is no normal. The texture outputs must be
         // zeroed, not left at 9.
         const Vec3 p[3] = {{0, 0, 2}, {1, 0, 2}, {2, 0, 2}};
         const float uv[6] = {0, 0, 1, 0, 0, 1};
         float w[2], wc, u[2] = {9, 9}, uc = 9, v[2] = {9, 9}, vc = 9;
         qMthTextureGradients(p, uv, w, &wc, u, &uc, v, &vc);
         return std::vector<float>{wc, u[0], u[1], uc, v[0], v[1], vc};
       },
       {1000, 0, 0, 0, 0, 0, 0},
       0},
      {"rotation vector (0, pi/2, 0) is a half turn about Y",
       [] {
         // The vector's length is half the turning angle: length pi/2 gives w = cos(pi/2) = 0 and
         // y = sin(pi/2) = 1.
         const Vec3 r = {0, kPi / 2, 0};
         qMthQuat q;
         qMthQuatFromRotationVector(&r, &q);
         return std::vector<float>{q.w, q.x, q.y, q.z};
       },
       {0, 0, 1, 0},
       1e-6f},
      {"zero rotation vector",
       [] {
         // A zero vector has no axis to divide out, so the identity must come back exactly.
         const Vec3 r = {0, 0, 0};
         qMthQuat q;
         qMthQuatFromRotationVector(&r, &q);
         return std::vector<float>{q.w, q.x, q.y, q.z};
       },
       {1, 0, 0, 0},
       0},
  };
  qmthtest::RunCases(cases);
  qMthShutdown();
}

TEST(qMthView, ProjectUnprojectRoundTripAndGradientsMatchProjectedVertices) {
  // The centre is (320, 240) and both scales are 384, from 320 * 1.2 and 240 * 1.6.
  qMthSetProjection(0, 0, 320, 240, 1.2f, 1.6f, 0.5f, 1000);
  const Vec3 pts[3] = {{-3, 1.5f, 4}, {2, -1, 9}, {0.5f, 2, 6}};
  Vec3 screen[3], back[3];
  qMthProject(pts, screen, 3);
  qMthUnproject(screen, back, 3);
  for (int i = 0; i < 3; i++) {
    EXPECT_NEAR(back[i].x, pts[i].x, 1e-5f);
    EXPECT_NEAR(back[i].y, pts[i].y, 1e-5f);
    EXPECT_NEAR(back[i].z, pts[i].z, 1e-5f);
  }

  // The gradients reproduce 1/z, u/z and v/z at each projected vertex.
  const float uv[6] = {0.1f, 0.9f, 0.7f, 0.2f, 0.4f, 0.5f};
  float w[2], wc, u[2], uc, v[2], vc;
  qMthTextureGradients(pts, uv, w, &wc, u, &uc, v, &vc);
  for (int i = 0; i < 3; i++) {
    // Offsets are taken from the viewport centre, because wc, uc and vc are the values there.
    // Vertex 0 projects to (32, 384), which gives offsets of -288 and 144.
    const float dx = screen[i].x - 320, dy = screen[i].y - 240;
    EXPECT_NEAR(wc + dx * w[0] + dy * w[1], 1 / pts[i].z, 1e-5f);
    EXPECT_NEAR(uc + dx * u[0] + dy * u[1], uv[2 * i] / pts[i].z, 1e-5f);
    EXPECT_NEAR(vc + dx * v[0] + dy * v[1], uv[2 * i + 1] / pts[i].z, 1e-5f);
  }
  qMthShutdown();
}

// Compares the nine rotation entries and ignores the translation, which callers check separately
// where it matters.
void ExpectRotationNear(const Matrix3x4& a, const Matrix3x4& b, float tol) {
  for (int i = 0; i < 9; i++) EXPECT_NEAR(a.m[i], b.m[i], tol) << "entry " << i;
}

TEST(qMthView, QuaternionsMatchTheEulerMatrices) {
  const float angles[][3] = {{0.3f, -1.2f, 0.7f}, {-1.0f, 2.5f, -0.4f}, {0, 0, 0}, {1.4f, 3.0f, 2.0f}};
  for (const auto& a : angles) {
    Matrix3x4 fromEuler, fromQuat = kIdentity;
    qMthMatrixFromEuler(&fromEuler, a[0], a[1], a[2]);
    qMthQuat q;
    // The quaternion function takes heading before pitch, while the matrix function takes pitch
    // first, hence the swapped indices.
    qMthQuatFromEuler(&q, a[1], a[0], a[2]);
    qMthQuatToMatrix(&q, &fromQuat);
    ExpectRotationNear(fromQuat, fromEuler, 1e-6f);
  }
  // a (x) b rotates by b first: its matrix is mat(b) x mat(a).
  qMthQuat a, b, ab, back;
  qMthQuatFromEuler(&a, 0.5f, 0.2f, -0.3f);
  qMthQuatFromEuler(&b, -1.5f, 0.9f, 0.1f);
  qMthQuatMultiply(&a, &b, &ab);
  Matrix3x4 ma = kIdentity, mb = kIdentity, mab = kIdentity;
  qMthQuatToMatrix(&a, &ma);
  qMthQuatToMatrix(&b, &mb);
  qMthQuatToMatrix(&ab, &mab);
  Matrix3x4 top;
  qMthPush(&top);
  qMthLoadMatrix(&ma);
  // Mode 1 makes mb act before the top, which matches the order inside ab. The product lands in
  // the local matrix top, since that is the level's own storage.
  qMthMultiply(&mb, 1);
  ExpectRotationNear(mab, top, 1e-6f);
  qMthPop();
  // Multiplying by the conjugate of the unit quaternion b cancels it and leaves a.
  qMthQuatMultiplyConjugate(&ab, &b, &back);
  EXPECT_NEAR(back.w, a.w, 1e-6f);
  EXPECT_NEAR(back.x, a.x, 1e-6f);
  EXPECT_NEAR(back.y, a.y, 1e-6f);
  EXPECT_NEAR(back.z, a.z, 1e-6f);
}

// The model-to-world matrix a billboard ends with: its model-to-view top times C.
Matrix3x4 BillboardWorld(const Matrix3x4* model, const std::function<void()>& billboard) {
  // The model is copied because stack operations write into the matrix that was pushed.
  Matrix3x4 below = model ? *model : kIdentity, top, world;
  qMthPush(&below);
  // Loading the identity through the stack also marks the level as an identity, which a pushed
  // matrix with the same numbers need not do.
  if (model == nullptr) qMthLoadIdentity();
  qMthPush(&top);
  billboard();
  qMthPush(&world);
  // The camera matrix takes view to world, and the billboard's matrix is then applied before it,
  // giving model to world.
  qMthLoadCameraMatrix();
  qMthMultiply(&top, 1);
  const Matrix3x4 result = world;
  qMthPop();
  qMthPop();
  qMthPop();
  return result;
}

TEST(qMthView, BillboardsFaceTheirHeadingOrTheCamera) {
  Matrix3x4 cam;
  // The camera is pitched and rolled as well as turned, so a billboard that takes over too much or
  // too little of its orientation fails the comparison.
  qMthMatrixFromEuler(&cam, -0.4f, 0.8f, 0.1f);
  cam.m[9] = 10, cam.m[10] = 3, cam.m[11] = -2;
  qMthSetCamera(&cam);

  // Below an identity level: the heading alone.
  Matrix3x4 want;
  qMthMatrixFromEuler(&want, 0, 0.7f, 0);
  Matrix3x4 got = BillboardWorld(nullptr, [] { qMthBillboardY(0.7f); });
  ExpectRotationNear(got, want, 1e-5f);
  EXPECT_NEAR(got.m[9], 0, 1e-5f);

  // A placed object keeps position, pitch and roll and takes the given heading.
  Matrix3x4 model;
  qMthMatrixFromEuler(&model, 0.3f, 1.0f, 0.2f);
  model.m[9] = 5, model.m[10] = 6, model.m[11] = 7;
  // Only the heading differs from the model's: 1.0 is replaced by -0.5.
  qMthMatrixFromEuler(&want, 0.3f, -0.5f, 0.2f);
  got = BillboardWorld(&model, [] { qMthBillboardY(-0.5f); });
  ExpectRotationNear(got, want, 1e-5f);
  EXPECT_NEAR(got.m[9], 5, 1e-4f);
  EXPECT_NEAR(got.m[10], 6, 1e-4f);
  EXPECT_NEAR(got.m[11], 7, 1e-4f);

  // The full billboard takes the camera's orientation.
  got = BillboardWorld(&model, [] { qMthBillboard(); });
  ExpectRotationNear(got, cam, 1e-5f);
  EXPECT_NEAR(got.m[11], 7, 1e-4f);
  got = BillboardWorld(nullptr, [] { qMthBillboard(); });
  ExpectRotationNear(got, cam, 1e-5f);
  qMthShutdown();
}

}  // namespace
