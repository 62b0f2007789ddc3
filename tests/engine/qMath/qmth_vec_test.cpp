// Vector functions, Euler angles, the exponential table and the math-error handler.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "case_table.h"
#include "qError/qerror.h"
#include "qMath/qmath.h"

namespace {

using qmthtest::Case;
using qmthtest::V;

// Feeds the math functions edge inputs and compares the results with values worked out by hand.
// Most checks are rows of one table that RunCases walks, where a tolerance of 0 demands equal
// floats and so pins down shortcuts and exact branches. Separate tests cover what a row cannot
// express: bit patterns with aliased arguments, a moving target, sweeps over Euler angles, and the
// error handler. The error test collects reports through a global sink, which has to be removed
// again before the test can end.
constexpr float kPi = 3.1415927f;

TEST(qMthVectors, EdgeCases) {
  const Vec3 ua = {0.6f, 0.8f, 0.0f};
  const Vec3 ub = {0.0f, 0.6f, 0.8f};
  const Vec3 ex = {1.0f, 0.0f, 0.0f};
  const Vec3 ey = {0.0f, 1.0f, 0.0f};
  // The dot product with ex is 0.96, near enough to 1 that the slerp is expected to blend linearly
  // instead of using sines.
  const Vec3 near96 = {0.96f, 0.28f, 0.0f};
  // Value of exponential table entry i, in steps of 1/51. It is computed in double and then
  // rounded to float, because the row that uses it compares with tolerance 0.
  const auto e = [](int i) { return static_cast<float>(std::exp(-i / 51.0)); };
  const std::vector<Case> cases = {
      {"reflect off a plane",
       [] {
         // Here n.v is -1, so v - 2(n.v)n = (1, -1, 0) + (0, 2, 0) = (1, 1, 0).
         Vec3 n = {0, 1, 0}, v = {1, -1, 0}, out;
         qMthVecReflect(&n, &v, &out);
         return V(out);
       },
       {1, 1, 0},
       0},
      {"reflect with n.v exactly 0 gives -v",
       [] {
         // The usual formula would return v unchanged when n.v is 0; this function gives the
         // negated vector, and callers see that difference for grazing directions.
         Vec3 n = {0, 1, 0}, v = {1, 0, 2}, out;
         qMthVecReflect(&n, &v, &out);
         return V(out);
       },
       {-1, 0, -2},
       0},
      {"perpendicular XY of (0, 5, 0) is (1, 0, 0)",
       [] {
         Vec3 v = {0, 5, 0}, out;
         qMthVecPerpendicularXY(&v, &out);
         return V(out);
       },
       {1, 0, 0},
       0},
      {"perpendicular XY uses the approximate length (exact for 16)",
       [] {
         // The z of 9 takes no part: the squared length is 16, its approximate root is 4, and (y,
         // -x) / 4 gives (0, -1).
         Vec3 v = {4, 0, 9}, out;
         qMthVecPerpendicularXY(&v, &out);
         return V(out);
       },
       {0, -1, 0},
       0},
      {"slerp at 0 is a",
       [&] {
         Vec3 out;
         qMthVecSlerp(&ua, &ub, 0.0f, &out);
         return V(out);
       },
       V(ua), 0},
      {"slerp at 1 is b",
       [&] {
         Vec3 out;
         qMthVecSlerp(&ua, &ub, 1.0f, &out);
         return V(out);
       },
       V(ub), 0},
      {"slerp of close vectors is the plain blend",
       [&] {
         // The blend is (0.98, 0.14, 0), whose length is about 0.99. The fourth value is 1 when
         // that length is below 1, which proves that the result is not normalised again.
         Vec3 out;
         qMthVecSlerp(&ex, &near96, 0.5f, &out);
         return std::vector<float>{out.x, out.y, out.z,
                                   std::sqrt(out.x * out.x + out.y * out.y) < 1.0f ? 1.0f : 0.0f};
       },
       {0.5f * 1.0f + 0.5f * 0.96f, 0.5f * 0.28f, 0, 1},
       0},
      {"slerp half way between perpendicular axes",
       [&] {
         Vec3 out;
         qMthVecSlerp(&ex, &ey, 0.5f, &out);
         return V(out);
       },
       {0.70710678f, 0.70710678f, 0},
       1e-6f},
      {"slerp of opposite vectors turns about the XY perpendicular",
       [&] {
         // Opposite vectors span no unique plane, so the turn needs a chosen direction: (y, -x) of
         // (1, 0) is (0, -1), and half way through the half turn lies exactly there.
         const Vec3 back = {-1, 0, 0};
         Vec3 out;
         qMthVecSlerp(&ex, &back, 0.5f, &out);
         return V(out);
       },
       {0, -1, 0},
       1e-6f},
      {"lerp weights a by t",
       [] {
         // The weight t belongs to a, the reverse of the slerp, where t = 0 returns a. The result
         // also overwrites a: 0.25 * 4 = 1, 0.25 * 8 = 2 and 0.75 * 4 = 3.
         Vec3 a = {4, 8, 0}, b = {0, 0, 4};
         qMthVecLerp(&a, &b, 0.25f);
         return V(a);
       },
       {1, 2, 3},
       0},
      {"divide by 0 copies",
       [] {
         Vec3 v = {1, 2, 3}, out;
         qMthVecDivide(&v, &out, 0.0f);
         return V(out);
       },
       {1, 2, 3},
       0},
      {"normalise XZ of a vertical vector gives 0, 0 and leaves y",
       [] {
         // The 7 in out.y marks a component that the function must not write, while both 9s have
         // to be replaced by 0.
         Vec3 v = {0, 5, 0}, out = {9, 7, 9};
         qMthVecNormalizeXZ(&v, &out);
         return V(out);
       },
       {0, 7, 0},
       0},
      {"direction returns the distance",
       [] {
         // The difference is (0, 3, 4), so the distance is 5 and the direction (0, 0.6, 0.8).
         Vec3 a = {1, 1, 1}, b = {1, 4, 5}, out;
         const float d = qMthVecDirection(&a, &b, &out);
         return std::vector<float>{d, out.x, out.y, out.z};
       },
       {5, 0, 0.6f, 0.8f},
       0},
      {"normalise leaves a zero vector and returns 0",
       [] {
         Vec3 v = {0, 0, 0};
         const float len = CVector3::Normalize(&v);
         return std::vector<float>{len, v.x, v.y, v.z};
       },
       {0, 0, 0, 0},
       0},
      {"heading 0 looks along -z",
       [] {
         Vec3 out;
         qMthHeadingToDirection(&out, 0.0f);
         return V(out);
       },
       {0, 0, -1},
       0},
      {"angles from a point up and ahead",
       [] {
         Vec3 a = {0, 0, 0}, b = {0, 1, -1}, out;
         qMthAnglesBetween(&a, &b, &out);
         return V(out);
       },
       {kPi / 4, 0, 0},
       1e-6f},
      {"rotate Y by a quarter turn in place",
       [] {
         // Input and output are the same vector, so the new x must not be used when z is computed.
         Vec3 v = {1, 0, 0};
         qMthVecRotateY(&v, &v, kPi / 2);
         return V(v);
       },
       {0, 0, -1},
       1e-6f},
      {"plane normal of a ground triangle points up",
       [] {
         // The order of the points decides the sign: (2, 0, 0) x (0, 0, -3) = (0, 6, 0), which
         // normalises to straight up.
         Vec3 p0 = {0, 0, 0}, p1 = {2, 0, 0}, p2 = {0, 0, -3}, out;
         qMthPlaneNormal(&p0, &p1, &p2, &out);
         return V(out);
       },
       {0, 1, 0},
       0},
      {"intercept of a standing target aims straight at it",
       [] {
         Vec3 from = {1, 0, 1}, target = {4, 0, 5}, still = {0, 0, 0}, out = {};
         const int32 ok = qMthInterceptDirection(&from, &target, 10.0f, &still, &out);
         return std::vector<float>{static_cast<float>(ok), out.x, out.y, out.z};
       },
       {1, 0.6f, 0, 0.8f},
       1e-6f},
      {"intercept refused: coincident, no real root, target outruns",
       [] {
         // The shot has speed 1 and the target starts 10 away. Moving sideways at 20 gives 399t^2
         // + 100 = 0, which has no real root; moving away at 20 gives two roots, -10/19 and
         // -10/21, both in the past. The 7 shows that a refusal leaves out untouched.
         Vec3 o = {0, 0, 0}, t = {10, 0, 0}, up = {0, 20, 0}, away = {20, 0, 0}, out = {7, 7, 7};
         const Vec3 still = {0, 0, 0};
         return std::vector<float>{static_cast<float>(qMthInterceptDirection(&o, &o, 1.0f, &still, &out)),
                                   static_cast<float>(qMthInterceptDirection(&o, &t, 1.0f, &up, &out)),
                                   static_cast<float>(qMthInterceptDirection(&o, &t, 1.0f, &away, &out)),
                                   out.x};
       },
       {0, 0, 0, 7},
       0},
      {"expneg truncates its index",
       [] {
         // The index is x * 51 cut to an integer: 5.0 gives 255, the last entry, and 0.0199 gives
         // 1.01, so entry 1. Above 5 the result is 0; negative input and NaN give 1.
         return std::vector<float>{qMthExpNeg(5.0f),    qMthExpNeg(5.0001f), qMthExpNeg(-0.1f),
                                   qMthExpNeg(0.0199f), qMthExpNeg(0.0f),    qMthExpNeg(std::nanf(""))};
       },
       {e(255), 0, 1, e(1), 1, 1},
       0},
      {"approximate square root",
       [] {
         // Powers of four come out exact, but 2 gives 1.5 instead of 1.414, so callers must
         // tolerate an error of several percent.
         return std::vector<float>{qMthApproxSqrt(16.0f), qMthApproxSqrt(0.25f), qMthApproxSqrt(2.0f)};
       },
       {4, 0.5f, 1.5f},
       0},
      {"heading of a matrix without a horizontal third row is 0",
       [] {
         // The third row is (0, -1, 0). With x and z both 0 there is no horizontal direction to
         // measure.
         Matrix3x4 m = {{1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 0, 0}};
         return std::vector<float>{qMthMatrixHeading(&m)};
       },
       {0},
       0},
  };
  qmthtest::RunCases(cases);
}

TEST(qMthVectors, SlerpEndsAreBitExactEvenForAliasedOutput) {
  Vec3 a = {0.36f, 0.48f, 0.8f};
  const Vec3 b = {0.8f, 0.0f, 0.6f};
  const Vec3 a0 = a;
  qMthVecSlerp(&a, &b, 0.0f, &a);
  // Comparing bytes is stricter than comparing floats, since it also tells 0 from -0.
  EXPECT_EQ(std::memcmp(&a, &a0, sizeof a), 0);
  qMthVecSlerp(&a, &b, 1.0f, &a);
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
}

TEST(qMthVectors, InterceptMeetsAMovingTarget) {
  // The approximate root makes the aim inexact; it still closes most of the miss.
  const Vec3 from = {0, 0, 0}, target = {100, 0, 0}, vel = {0, 0, 10};
  Vec3 dir;
  ASSERT_EQ(qMthInterceptDirection(&from, &target, 50.0f, &vel, &dir), 1);
  // The approximate root may bend the aim, but the direction itself must still have unit length.
  EXPECT_NEAR(std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z), 1.0f, 1e-6f);
  // Exact answer: the shot leads the target by asin(10 / 50).
  EXPECT_NEAR(std::atan2(dir.z, dir.x), std::asin(0.2), 0.02);
}

TEST(qMthMatrices, EulerRoundTripAndBoxCorners) {
  // Pitch stays within a quarter turn, heading within a half turn, and roll between -pi/2 and
  // 3pi/2. Inside these ranges the same numbers come back without wrapping: a roll of 4.6 returns
  // as 4.6, not as 4.6 - 2pi.
  const float pitches[] = {-1.5f, -0.7f, 0.0f, 0.4f, 1.5f};
  const float headings[] = {-3.1f, -1.0f, 0.0f, 0.5f, 2.0f, 3.1f};
  const float rolls[] = {-1.5f, -0.2f, 0.0f, 1.0f, 2.5f, 4.6f};
  for (float p : pitches) {
    for (float h : headings) {
      for (float r : rolls) {
        Matrix3x4 m;
        qMthMatrixFromEuler(&m, p, h, r);
        Vec3 back;
        qMthMatrixToEuler(&m, &back);
        SCOPED_TRACE(testing::Message() << "pitch " << p << " heading " << h << " roll " << r);
        EXPECT_NEAR(back.x, p, 2e-5f);
        EXPECT_NEAR(back.y, h, 2e-5f);
        EXPECT_NEAR(back.z, r, 2e-5f);
        // The matrix starts uninitialised, so a 0 here means that the function wrote the
        // translation too.
        EXPECT_EQ(m.m[9], 0.0f);
      }
    }
  }

  Matrix3x4 id = {{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}};
  const qMthBox box = {{0, 1, 2}, {10, 11, 12}};
  Vec3 c[8];
  qMthBoxCorners(&id, &box, c);
  // The face at the lower y comes first, starting at minimum x and maximum z; the upper face
  // follows in the same order, so corner i + 4 lies above corner i.
  const float want[8][3] = {{0, 1, 12},  {10, 1, 12},  {10, 1, 2},  {0, 1, 2},
                            {0, 11, 12}, {10, 11, 12}, {10, 11, 2}, {0, 11, 2}};
  for (int i = 0; i < 8; i++) {
    EXPECT_EQ(V(c[i]), std::vector<float>(want[i], want[i] + 3)) << "corner " << i;
  }
}

std::vector<std::string> g_reports;
// Keeps reports of error severity and drops the rest, so that the count at the end covers errors
// alone.
void Record(int32 severity, const char*, int32, const std::string& text) {
  if (severity == QERR_ERROR) g_reports.push_back(text);
}

TEST(qMthMathErr, HandlesAsinCeilFloorAndReportsEveryError) {
  g_reports.clear();
  qErrSetSink(Record);
  testing::internal::CaptureStderr();

  // An argument outside the domain is clamped to its nearest end, so 1.5 is treated as 1 and -2 as
  // -1.
  EXPECT_NEAR(qMthAsin(1.5), std::asin(1.0), 1e-12);
  EXPECT_NEAR(qMthAcos(-2.0), std::acos(-1.0), 1e-12);
  EXPECT_EQ(qMthAsin(0.5), std::asin(0.5));  // inside the domain: no report
  EXPECT_TRUE(std::isnan(qMthAsin(std::nan(""))));

  // A handled error returns 1 and replaces retval, here 5 by 0. The unhandled ones below return 0
  // and leave retval as the caller set it.
  qMthException floorErr = {QMTH_ERR_OVERFLOW, "floor", 1e300, 0.0, 5.0};
  EXPECT_EQ(qMthMathErr(&floorErr), 1);
  EXPECT_EQ(floorErr.retval, 0.0);
  qMthException logErr = {QMTH_ERR_SING, "log", 0.0, 0.0, -1.0};
  EXPECT_EQ(qMthMathErr(&logErr), 0);
  EXPECT_EQ(logErr.retval, -1.0);
  qMthException upper = {QMTH_ERR_DOMAIN, "ASIN", 2.0, 0.0, 0.0};
  EXPECT_EQ(qMthMathErr(&upper), 0);  // names are case-sensitive

  const std::string err = testing::internal::GetCapturedStderr();
  // The sink is removed before the next ASSERT, which could leave the test early and let later
  // tests report into Record.
  qErrSetSink(nullptr);
  // Six reports: asin of 1.5, acos of -2, asin of NaN, and the three direct calls. Handled and
  // unhandled errors are both reported.
  ASSERT_EQ(g_reports.size(), 6u);
  EXPECT_EQ(g_reports[0], "Math Exception: type=1, [asin(1.50000000, 0.00000000)]");
  EXPECT_EQ(g_reports[1], "Math Exception: type=1, [acos(-2.00000000, 0.00000000)]");
  EXPECT_EQ(err.substr(0, err.find('\n') + 1), "Math Exception: type=1, [asin(1.50000000, 0.00000000)]\n");
}

}  // namespace
