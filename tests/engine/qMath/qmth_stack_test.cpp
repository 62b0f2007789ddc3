// The matrix stack: identity shortcuts, the order of products, and refused pushes and pops.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "qError/qerror.h"
#include "qMath/qmath.h"

namespace {

constexpr float kPi = 3.1415927f;

class qMthStackTest : public testing::Test {
 protected:
  void SetUp() override { qMthShutdown(); }
  void TearDown() override {
    qErrSetSink(nullptr);
    qMthShutdown();
  }
};

void ExpectPoint(const Vec3& p, float x, float y, float z, float tol = 1e-6f) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
  EXPECT_NEAR(p.z, z, tol);
}

TEST_F(qMthStackTest, IdentityTopTurnsOperationsIntoStores) {
  Matrix3x4 base;
  ASSERT_TRUE(qMthPush(&base));
  qMthLoadIdentity();
  EXPECT_EQ(qMthIsTopIdentity(), 1);

  // A copy of an identity top keeps the flag, so the point transforms leave points alone.
  Matrix3x4 child;
  ASSERT_TRUE(qMthPushCopy(&child));
  EXPECT_EQ(qMthIsTopIdentity(), 1);
  EXPECT_EQ(qMthGetTop(), &child);
  Vec3 pts[2] = {{1, 2, 3}, {-4, 5, -6}};
  qMthTransformPoints(pts, 2);
  qMthRotatePoints(pts, 2);
  qMthInverseRotatePoints(pts, 2);
  Vec3 copy[2];
  qMthRotatePointsTo(pts, copy, 2);
  EXPECT_EQ(std::memcmp(copy, pts, sizeof pts), 0);
  ExpectPoint(pts[1], -4, 5, -6, 0);

  // Multiply on an identity top copies the matrix, translation included.
  const Matrix3x4 m = {{0, 0, -1, 0, 1, 0, 1, 0, 0, 7, 8, 9}};
  qMthMultiply(&m, 3);
  EXPECT_EQ(std::memcmp(qMthGetTop(), &m, sizeof m), 0);
  EXPECT_EQ(qMthIsTopIdentity(), 0);

  // Rotations, translations and scales on an identity top write only their own entries.
  qMthLoadIdentity();
  qMthRotateY(kPi / 2);
  const float* e = qMthGetTop()->m;
  EXPECT_EQ(e[0], e[8]);
  EXPECT_EQ(e[2], -e[6]);
  EXPECT_EQ(e[6], 1.0f);
  qMthLoadIdentity();
  qMthTranslate(1, 2, 3);
  EXPECT_EQ(std::vector<float>(e, e + 12), (std::vector<float>{1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 3}));
  qMthLoadIdentity();
  qMthScale(2, 3, 4);
  EXPECT_EQ(std::vector<float>(e, e + 12), (std::vector<float>{2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}));
  EXPECT_TRUE(qMthPop());
  EXPECT_TRUE(qMthPop());
  EXPECT_EQ(qMthStackDepth(), 0);
}

TEST_F(qMthStackTest, NewTransformsActBeforeTheTop) {
  Matrix3x4 top;
  qMthPush(&top);
  qMthLoadIdentity();
  qMthTranslate(1, 0, 0);
  Matrix3x4 turn;
  qMthMatrixFromEuler(&turn, 0, kPi / 2, 0);  // heading a quarter turn: x goes to -z
  qMthMultiply(&turn, 1);
  Vec3 p = {1, 0, 0};
  qMthTransformPoints(&p, 1);
  ExpectPoint(p, 1, 0, -1);

  // A translation in the child's local space is turned by the top.
  qMthLoadIdentity();
  qMthRotateY(kPi / 2);
  qMthTranslate(0, 0, 1);
  const float* e = qMthGetTop()->m;
  EXPECT_NEAR(e[9], 1.0f, 1e-6f);
  EXPECT_NEAR(e[11], 0.0f, 1e-6f);

  // Translate, then scale: a point is scaled first.
  qMthLoadIdentity();
  qMthTranslate(1, 2, 3);
  qMthScale(2, 2, 2);
  p = {1, 0, 0};
  qMthTransformPoints(&p, 1);
  ExpectPoint(p, 3, 2, 3, 0);

  // TRS: scale, rotate, translate, then the top.
  qMthLoadIdentity();
  qMthTranslate(0, 0, 10);
  const Vec3 angles = {0, kPi / 2, 0}, move = {0, 5, 0}, scale = {2, 1, 1};
  qMthMultiplyTRS(&angles, &move, &scale);
  p = {1, 0, 0};
  qMthTransformPoints(&p, 1);
  ExpectPoint(p, 0, 5, 8, 1e-5f);

  // The inverse rotation undoes the rotation of an orthonormal top.
  qMthLoadIdentity();
  qMthRotateX(0.3f);
  qMthRotateZ(-1.2f);
  Vec3 q[1] = {{0.5f, -2, 3}};
  qMthRotatePoints(q, 1);
  qMthInverseRotatePoints(q, 1);
  ExpectPoint(q[0], 0.5f, -2, 3, 1e-5f);

  // Mode 2 multiplies the orientations and keeps the top's translation.
  qMthLoadIdentity();
  qMthTranslate(4, 5, 6);
  const Matrix3x4 shifted = {{0, 1, 0, -1, 0, 0, 0, 0, 1, 100, 100, 100}};
  qMthMultiply(&shifted, QMTH_MULTIPLY_ROTATION);
  EXPECT_EQ(std::vector<float>(e, e + 12), (std::vector<float>{0, 1, 0, -1, 0, 0, 0, 0, 1, 4, 5, 6}));
  qMthPop();
}

std::vector<std::string> g_reports;
void Record(int32, const char*, int32, const std::string& text) { g_reports.push_back(text); }

TEST_F(qMthStackTest, PushBeyondTheLastLevelAndPopBelowTheBaseAreRefused) {
  g_reports.clear();
  qErrSetSink(Record);
  Matrix3x4 levels[QMTH_STACK_LEVELS];
  for (int i = 1; i < QMTH_STACK_LEVELS; i++) {
    ASSERT_TRUE(qMthPush(&levels[i]));
    qMthLoadIdentity();
    qMthTranslate(static_cast<float>(i), 0, 0);
  }
  EXPECT_EQ(qMthStackDepth(), QMTH_STACK_LEVELS - 1);
  EXPECT_TRUE(g_reports.empty());

  // The refused caller works on a spare copy; the matrix of level 31 is left as it was.
  Matrix3x4 extra;
  EXPECT_FALSE(qMthPushCopy(&extra));
  EXPECT_EQ(g_reports.size(), 1u);
  EXPECT_NE(qMthGetTop(), &levels[QMTH_STACK_LEVELS - 1]);
  EXPECT_EQ(qMthGetTop()->m[9], 31.0f);
  qMthLoadIdentity();
  qMthTranslate(-1, 0, 0);
  EXPECT_FALSE(qMthPush(&extra));
  EXPECT_EQ(g_reports.size(), 2u);
  EXPECT_TRUE(qMthPop());
  EXPECT_TRUE(qMthPop());
  EXPECT_EQ(qMthGetTop(), &levels[QMTH_STACK_LEVELS - 1]);
  EXPECT_EQ(levels[QMTH_STACK_LEVELS - 1].m[9], 31.0f);

  // Pops stay paired: each level comes back with its own matrix.
  for (int i = QMTH_STACK_LEVELS - 1; i >= 1; i--) {
    ASSERT_EQ(qMthGetTop()->m[9], static_cast<float>(i));
    ASSERT_TRUE(qMthPop());
  }
  EXPECT_EQ(qMthStackDepth(), 0);
  EXPECT_FALSE(qMthPop());
  EXPECT_EQ(qMthStackDepth(), 0);
  ASSERT_EQ(g_reports.size(), 3u);
  EXPECT_NE(g_reports[0].find("overflow"), std::string::npos);
  EXPECT_NE(g_reports[2].find("underflow"), std::string::npos);
}

}  // namespace
