// The matrix stack, the view and projection state, screen gradients and the math-error handler.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "qError/qerror.h"
#include "qMath/qmath.h"
#include "qMath/qmth_internal.h"

namespace {

constexpr Matrix3x4 kIdentity = {{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}};

// The matrix pointer is borrowed and its storage must outlive the level. The flag describes what
// that storage holds, so code that changes the matrix has to update the flag too.
struct Level {
  Matrix3x4* matrix;
  int32 identity;
};

// Level 0 is the empty base. It points at a module matrix holding the identity so that a caller
// that reads "the level below" of the first push, or misuses level 0, touches valid storage.
Matrix3x4 g_base = kIdentity;
Level g_levels[QMTH_STACK_LEVELS] = {{&g_base, 0}};
int32 g_level = 0;
// Pushes refused since the stack filled up, and the spare top their callers work on meanwhile.
int32 g_overflow = 0;
Matrix3x4 g_spare;
int32 g_spareIdentity = 0;

Matrix3x4 g_camera;       // C: view space to world
Matrix3x4 g_worldToView;  // W = inverse of C

float g_centerX, g_centerY;
float g_scaleX, g_scaleY;
float g_invScaleX, g_invScaleY;
float g_depthScale;

// Operations on the top reach it through this pair, so they need no overflow test of their own.
Matrix3x4* Top() { return g_overflow > 0 ? &g_spare : g_levels[g_level].matrix; }
int32& TopFlag() { return g_overflow > 0 ? g_spareIdentity : g_levels[g_level].identity; }

// The matrix one level below the caller's top, as the caller sees it.
const Level& Below() {
  static const Level kNone = {&g_base, 1};
  if (g_overflow > 0) return g_levels[g_level];
  if (g_level >= 1) return g_levels[g_level - 1];
  return kNone;
}

// Goes one level up, or refuses when the stack is full (or storage is missing); a refused push
// gives the caller the spare top, a copy of the old one, until its pop.
bool Enter(Matrix3x4* storage) {
  // Level 30 may still rise to 31, the last index. While refused pushes are outstanding a new one
  // is refused too, because pops cancel refused pushes before they lower the level.
  if (g_overflow == 0 && storage != nullptr && g_level < QMTH_STACK_LEVELS - 1) {
    g_level++;
    return true;
  }
  // The copy has to come before the counter rises, because from then on Top() is the spare itself.
  // Nested refusals keep the spare's current contents.
  if (g_overflow == 0) {
    g_spare = *Top();
    g_spareIdentity = TopFlag();
  }
  g_overflow++;
  if (storage == nullptr) {
    qERR(QERR_ERROR, "Matrix stack push without storage refused");
  } else {
    qERR(QERR_ERROR, "Matrix stack overflow: push beyond %d levels refused", QMTH_STACK_LEVELS);
  }
  return false;
}

void CopyTranslation(const Matrix3x4* from, Matrix3x4* to) {
  to->m[9] = from->m[9];
  to->m[10] = from->m[10];
  to->m[11] = from->m[11];
}

// top = top x W, the last step of both billboards.
void TopTimesWorldToView() {
  qMthMatrixProduct(Top(), &g_worldToView, Top(), false);
  TopFlag() = 0;
}

}  // namespace

// ---- Matrix stack ----

BOOL qMthPush(Matrix3x4* storage) {
  if (!Enter(storage)) return FALSE;
  g_levels[g_level] = {storage, 0};
  return TRUE;
}

BOOL qMthPushCopy(Matrix3x4* storage) {
  // The old top is looked up before Enter raises the level; afterwards Top() would read the new
  // entry, which is not filled in yet.
  const Matrix3x4* previous = Top();
  const int32 flag = TopFlag();
  if (!Enter(storage)) return FALSE;
  *storage = *previous;
  g_levels[g_level] = {storage, flag};
  return TRUE;
}

BOOL qMthPop() {
  // Refused pushes are undone first, which keeps pushes and pops paired. After 31 accepted and 2
  // refused pushes, two pops bring the counter from 2 to 0 with the level still 31, and the third
  // goes down to 30.
  if (g_overflow > 0) {
    g_overflow--;
    return TRUE;
  }
  if (g_level == 0) {
    qERR(QERR_ERROR, "Matrix stack underflow: pop at level 0 refused");
    return FALSE;
  }
  g_level--;
  return TRUE;
}

int32 qMthStackDepth() { return g_level; }

void qMthLoadIdentity() {
  *Top() = kIdentity;
  TopFlag() = 1;
}

void qMthLoadMatrix(const Matrix3x4* m) {
  *Top() = *m;
  TopFlag() = 0;
}

void qMthLoadRotation(float r00, float r01, float r02, float r10, float r11, float r12, float r20, float r21,
                      float r22) {
  float* e = Top()->m;
  e[0] = r00, e[1] = r01, e[2] = r02;
  e[3] = r10, e[4] = r11, e[5] = r12;
  e[6] = r20, e[7] = r21, e[8] = r22;
  TopFlag() = 0;
}

// Writing through this pointer leaves the identity flag as it was, and a later push or pop can
// make another matrix the top.
Matrix3x4* qMthGetTop() { return Top(); }

void qMthGetTopCopy(Matrix3x4* dst) { *dst = *Top(); }

int32 qMthIsTopIdentity() { return TopFlag(); }

void qMthMultiply(const Matrix3x4* m, int32 mode) {
  if (TopFlag()) {
    *Top() = *m;
  } else {
    qMthMatrixProduct(m, Top(), Top(), mode == QMTH_MULTIPLY_ROTATION);
  }
  // The flag drops even when m happens to be the identity. A needless 0 costs only time, while a
  // wrong 1 would make later operations skip real work.
  TopFlag() = 0;
}

void qMthScale(float sx, float sy, float sz) {
  float* e = Top()->m;
  if (TopFlag()) {
    e[0] = sx;
    e[4] = sy;
    e[8] = sz;
  } else {
    for (int32 i = 0; i < 3; i++) {
      e[i] *= sx;
      e[3 + i] *= sy;
      e[6 + i] *= sz;
    }
  }
  TopFlag() = 0;
}

void qMthTranslate(float tx, float ty, float tz) {
  Matrix3x4* top = Top();
  const Vec3 t = {tx, ty, tz};
  if (TopFlag()) {
    top->m[9] = tx;
    top->m[10] = ty;
    top->m[11] = tz;
  } else {
    Vec3 moved;
    // The offset is in local space, so it goes through the whole top as a point. If the top scales
    // x by 2 and has translation (1, 0, 0), an offset of (3, 0, 0) gives 3 * 2 + 1 = 7.
    qMthTransformPoint(top, &t, &moved);
    top->m[9] = moved.x;
    top->m[10] = moved.y;
    top->m[11] = moved.z;
  }
  TopFlag() = 0;
}

namespace {

// top = Rot x top for a rotation whose rows i and j are (c, s) and (-s, c) in the plane of the
// axes i and j: row i' = c ri + s rj, row j' = -s ri + c rj.
void RotateRows(int32 i, int32 j, float a) {
  const float c = static_cast<float>(std::cos(static_cast<double>(a)));
  const float s = static_cast<float>(std::sin(static_cast<double>(a)));
  float* e = Top()->m;
  if (TopFlag()) {
    e[i * 3 + i] = c;
    e[i * 3 + j] = s;
    e[j * 3 + i] = -s;
    e[j * 3 + j] = c;
  } else {
    for (int32 k = 0; k < 3; k++) {
      // Both old values are read first because the new row j needs the old row i.
      const float ri = e[i * 3 + k];
      const float rj = e[j * 3 + k];
      e[i * 3 + k] = c * ri + s * rj;
      e[j * 3 + k] = -s * ri + c * rj;
    }
  }
  TopFlag() = 0;
}

}  // namespace

void qMthRotateX(float a) { RotateRows(1, 2, a); }
// Passing the axes as z, x puts +sin in row 2, column 0, so a positive quarter turn carries local
// z onto x, matching qMthMatrixFromEuler and qMthVecRotateY.
void qMthRotateY(float a) { RotateRows(2, 0, a); }
void qMthRotateZ(float a) { RotateRows(0, 1, a); }

void qMthMultiplyTRS(const Vec3* angles, const Vec3* translation, const Vec3* scale) {
  Matrix3x4 m;
  qMthMatrixFromEuler(&m, angles->x, angles->y, angles->z);
  for (int32 i = 0; i < 3; i++) {
    m.m[i] *= scale->x;
    m.m[3 + i] *= scale->y;
    m.m[6 + i] *= scale->z;
  }
  m.m[9] = translation->x;
  m.m[10] = translation->y;
  m.m[11] = translation->z;
  qMthMultiply(&m, 1);
}

void qMthRotatePoints(Vec3* points, int32 count) {
  if (TopFlag()) return;
  const Matrix3x4 top = *Top();  // a local copy: the points cannot alias it, so it stays in registers
  for (int32 i = 0; i < count; i++) qMthRotatePoint(&top, &points[i], &points[i]);
}

void qMthInverseRotatePoints(Vec3* points, int32 count) {
  if (TopFlag()) return;
  const Matrix3x4 top = *Top();
  const float* e = top.m;
  for (int32 i = 0; i < count; i++) {
    const float x = points[i].x, y = points[i].y, z = points[i].z;
    // Dot products with the rows apply the transpose. With a top scaled by 2, rotating and then
    // inverse rotating returns points 4 times as large, so the top must be orthonormal for a true
    // inverse.
    points[i].x = x * e[0] + y * e[1] + z * e[2];
    points[i].y = x * e[3] + y * e[4] + z * e[5];
    points[i].z = x * e[6] + y * e[7] + z * e[8];
  }
}

void qMthRotatePointsTo(const Vec3* src, Vec3* dst, int32 count) {
  // This test comes before the identity copy because a negative count cast to size_t would become
  // a huge length.
  if (count <= 0) return;
  if (TopFlag()) {
    if (dst != src) std::memmove(dst, src, sizeof(Vec3) * static_cast<size_t>(count));
    return;
  }
  const Matrix3x4 top = *Top();
  for (int32 i = 0; i < count; i++) qMthRotatePoint(&top, &src[i], &dst[i]);
}

void qMthTransformPoints(Vec3* points, int32 count) {
  if (TopFlag()) return;
  const Matrix3x4 top = *Top();
  for (int32 i = 0; i < count; i++) qMthTransformPoint(&top, &points[i], &points[i]);
}

// ---- View state ----

void qMthSetCamera(const Matrix3x4* cameraWorld) {
  g_camera = *cameraWorld;
  // Flipping two axes turns a camera with y up that looks along -z into view axes with y down and
  // z forward, without mirroring.
  for (int32 i = 3; i < 9; i++) g_camera.m[i] = -g_camera.m[i];
  float* w = g_worldToView.m;
  const float* c = g_camera.m;
  for (int32 row = 0; row < 3; row++) {
    // The transpose equals the inverse only when the camera's axes are perpendicular and of unit
    // length, so the camera matrix must carry no scale.
    for (int32 col = 0; col < 3; col++) w[row * 3 + col] = c[col * 3 + row];
  }
  w[9] = w[10] = w[11] = 0.0f;
  // The inverse translation is the negated camera position turned by W. An unrotated camera at (0,
  // 0, 5) gives z = -5 * -1 = 5, so the world origin lies 5 in front of the eye.
  const Vec3 negT = {-c[9], -c[10], -c[11]};
  Vec3 t;
  qMthRotatePoint(&g_worldToView, &negT, &t);
  w[9] = t.x;
  w[10] = t.y;
  w[11] = t.z;
}

const Matrix3x4* qMthGetCameraMatrix() { return &g_camera; }
const Matrix3x4* qMthGetWorldToView() { return &g_worldToView; }

void qMthLoadCameraMatrix() { qMthLoadMatrix(&g_camera); }

void qMthLoadWorldToView() { qMthLoadMatrix(&g_worldToView); }

void qMthLoadModelView() {
  const Level& below = Below();
  qMthLoadMatrix(&g_worldToView);
  if (!below.identity) qMthMatrixProduct(below.matrix, Top(), Top(), false);
}

void qMthBillboardY(float heading) {
  const Level& below = Below();
  const float h = below.identity ? 0.0f : qMthMatrixHeading(below.matrix);
  qMthLoadIdentity();
  // The turn is applied before the object's own matrix, so the heading already in that matrix is
  // taken off. For an object without pitch or roll, heading 0.5 and a wanted 2.0 give a turn of
  // 1.5.
  qMthRotateY(heading - h);
  if (!below.identity) {
    qMthMultiply(below.matrix, 1);
    CopyTranslation(below.matrix, Top());
  }
  TopTimesWorldToView();
}

void qMthBillboard() {
  const Level& below = Below();
  Vec3 eb = {0.0f, 0.0f, 0.0f};
  if (!below.identity) qMthMatrixToEuler(below.matrix, &eb);
  // The camera's own world matrix: C with rows r1 and r2 turned back.
  Matrix3x4 cam = g_camera;
  for (int32 i = 3; i < 9; i++) cam.m[i] = -cam.m[i];
  Vec3 ec;
  qMthMatrixToEuler(&cam, &ec);
  qMthQuat qb, qc, q;
  qMthQuatFromEuler(&qb, eb.y, eb.x, eb.z);
  qMthQuatFromEuler(&qc, ec.y, ec.x, ec.z);
  qMthQuatMultiplyConjugate(&qc, &qb, &q);
  // qMthQuatToMatrix writes just the 3x3 part, so starting from the identity supplies the zero
  // translation.
  Matrix3x4 r = kIdentity;
  qMthQuatToMatrix(&q, &r);
  qMthLoadMatrix(&r);
  if (!below.identity) {
    qMthMultiply(below.matrix, 1);
    CopyTranslation(below.matrix, Top());
  }
  TopTimesWorldToView();
}

void qMthViewToWorldHeight(const Vec3* points, float* out, int32 count) {
  const float* c = g_camera.m;
  for (int32 i = 0; i < count; i++) {
    out[i] = points[i].x * c[1] + points[i].y * c[4] + points[i].z * c[7] + c[10];
  }
}

// ---- Projection ----

void qMthSetProjection(float x0, float y0, float halfWidth, float halfHeight, float fx, float fy,
                       float depthScale, float /*farDistance*/) {
  g_centerX = x0 + halfWidth;
  g_centerY = y0 + halfHeight;
  g_scaleX = fx * halfWidth;
  g_scaleY = fy * halfHeight;
  // Unprojection and the texture gradients multiply by these reciprocals, so both scales must be
  // nonzero for their results to be finite.
  g_invScaleX = 1.0f / g_scaleX;
  g_invScaleY = 1.0f / g_scaleY;
  g_depthScale = depthScale;
}

qMthProjScale qMthGetProjectionScale() { return {g_scaleX, g_scaleY}; }

void qMthProject(const Vec3* src, Vec3* dst, int32 count) {
  const float sx = g_scaleX, sy = g_scaleY, cx = g_centerX, cy = g_centerY;
  for (int32 i = 0; i < count; i++) {
    // With scale 480 and centre 320, a point at x = 1, z = 4 gets w = 0.25 and lands at 480 * 0.25
    // + 320 = 440. qMthUnproject takes it back: 120 / 480 * 4 = 1.
    const float w = 1.0f / src[i].z;
    const float x = src[i].x * sx * w + cx;
    const float y = src[i].y * sy * w + cy;
    dst[i] = {x, y, w};
  }
}

void qMthProjectHW(const Vec3* src, Vec3* dst, int32 count) {
  const float sx = g_scaleX, sy = g_scaleY, cx = g_centerX, cy = g_centerY, depth = g_depthScale;
  for (int32 i = 0; i < count; i++) {
    const float w = 1.0f / src[i].z;
    const float x = src[i].x * sx * w + cx;
    const float y = src[i].y * sy * w + cy;
    dst[i] = {x, y, depth * w};
  }
}

void qMthUnproject(const Vec3* src, Vec3* dst, int32 count) {
  for (int32 i = 0; i < count; i++) {
    const float z = 1.0f / src[i].z;
    const float x = (src[i].x - g_centerX) * g_invScaleX * z;
    const float y = (src[i].y - g_centerY) * g_invScaleY * z;
    dst[i] = {x, y, z};
  }
}

void qMthUnprojectToWorld(const Vec3* src, Vec3* dst, int32 count) {
  qMthUnproject(src, dst, count);
  for (int32 i = 0; i < count; i++) qMthTransformPoint(&g_camera, &dst[i], &dst[i]);
}

// ---- Screen gradients ----

void qMthAttribGradients(float* dAdx, float* dAdy, float x0, float y0, float x1, float y1, float x2, float y2,
                         float a0, float a1, float a2) {
  // The two edges from point 1 give two linear equations, and d, twice the signed area, is their
  // determinant. Points (2, 0), (0, 0), (0, 4) with values 5, 1, 9 give d = 8, dAdx = 4 * 4 / 8 =
  // 2 and dAdy = 2 * 8 / 8 = 2.
  const float d = (x0 - x1) * (y2 - y1) - (x2 - x1) * (y0 - y1);
  if (d == 0.0f) {
    *dAdx = 0.0f;
    *dAdy = 0.0f;
    return;
  }
  *dAdx = ((a0 - a1) * (y2 - y1) - (a2 - a1) * (y0 - y1)) / d;
  *dAdy = ((x0 - x1) * (a2 - a1) - (x2 - x1) * (a0 - a1)) / d;
}

namespace {

float Dot3(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Gradients of q/z for an attribute q given at the three vertices (d0 = q0 - q1, d2 = q2 - q1).
void AttributeOverZ(const Vec3& p0, const Vec3& e0, const Vec3& e2, float e00, float e22, float e02, float g,
                    float q0, float d0, float d2, const float wGrad[2], float wc, float out[2], float* outC) {
  // The attribute's gradient lies in the triangle's plane as alpha * e0 + beta * e2, chosen so
  // that its dot products with e0 and e2 are d0 and d2. g is the determinant of that system and
  // must not be 0.
  const float alpha = (d0 * e22 - d2 * e02) / g;
  const float beta = (d2 * e00 - d0 * e02) / g;
  const Vec3 grad = {alpha * e0.x + beta * e2.x, alpha * e0.y + beta * e2.y, alpha * e0.z + beta * e2.z};
  // k is the attribute's linear function continued to the eye, so q = k + grad . P. Dividing by z
  // gives k * w + grad.x * x/z + grad.y * y/z + grad.z, where x/z is (X - cx) times the reciprocal
  // scale.
  const float k = q0 - Dot3(grad, p0);
  out[0] = k * wGrad[0] + grad.x * g_invScaleX;
  out[1] = k * wGrad[1] + grad.y * g_invScaleY;
  *outC = grad.z + k * wc;
}

}  // namespace

void qMthTextureGradients(const Vec3 points[3], const float uv[6], float wGrad[2], float* wc, float uGrad[2],
                          float* uc, float vGrad[2], float* vc) {
  const Vec3& p0 = points[0];
  const Vec3& p1 = points[1];
  const Vec3& p2 = points[2];
  const Vec3 e0 = {p0.x - p1.x, p0.y - p1.y, p0.z - p1.z};
  const Vec3 e2 = {p2.x - p1.x, p2.y - p1.y, p2.z - p1.z};
  const Vec3 n = {e2.y * e0.z - e2.z * e0.y, e2.z * e0.x - e2.x * e0.z, e2.x * e0.y - e2.y * e0.x};
  // Points of the plane satisfy n . P = d, and dividing by z and d makes w linear in the screen
  // position. For a plane at constant z = 4, d = 4 * n.z, so both gradients are 0 and wc = 0.25.
  const float d = Dot3(n, p0);
  if (d != 0.0f) {
    wGrad[0] = n.x / d * g_invScaleX;
    wGrad[1] = n.y / d * g_invScaleY;
    *wc = n.z / d;
  } else {
    wGrad[0] = 0.0f;
    wGrad[1] = 0.0f;
    *wc = 1000.0f;
  }
  const float e00 = Dot3(e0, e0);
  const float e22 = Dot3(e2, e2);
  const float e02 = Dot3(e0, e2);
  const float g = e00 * e22 - e02 * e02;
  if (g == 0.0f) {
    uGrad[0] = uGrad[1] = *uc = 0.0f;
    vGrad[0] = vGrad[1] = *vc = 0.0f;
    return;
  }
  AttributeOverZ(p0, e0, e2, e00, e22, e02, g, uv[0], uv[0] - uv[2], uv[4] - uv[2], wGrad, *wc, uGrad, uc);
  AttributeOverZ(p0, e0, e2, e00, e22, e02, g, uv[1], uv[1] - uv[3], uv[5] - uv[3], wGrad, *wc, vGrad, vc);
}

// ---- Math errors ----

int32 qMthMathErr(qMthException* e) {
  if (e == nullptr) return 0;
  const char* name = e->name != nullptr ? e->name : "";
  qERR(QERR_ERROR, "Math Exception: type=%d, [%s(%.8f, %.8f)]", e->type, name, e->arg1, e->arg2);
  std::fprintf(stderr, "Math Exception: type=%d, [%s(%.8f, %.8f)]\n", e->type, name, e->arg1, e->arg2);
  if (std::strcmp(name, "asin") == 0) {
    const double x = e->arg1 < -1.0 ? -1.0 : (e->arg1 > 1.0 ? 1.0 : e->arg1);
    e->retval = std::asin(x);
    return 1;
  }
  if (std::strcmp(name, "ceil") == 0 || std::strcmp(name, "floor") == 0) {
    e->retval = 0.0;
    return 1;
  }
  return 0;
}

namespace {

double Clamp1(double x) { return x < -1.0 ? -1.0 : (x > 1.0 ? 1.0 : x); }

// Reports a domain error the way the C library's hook would be called, and returns the handled
// result, or the clamped one when the handler leaves it to the default.
double DomainChecked(const char* name, double (*fn)(double), double x) {
  // Written as an inside test so that not a number, which fails both comparisons, takes the
  // reporting path.
  if (x >= -1.0 && x <= 1.0) return fn(x);
  qMthException e = {QMTH_ERR_DOMAIN, name, x, 0.0, fn(Clamp1(x))};
  // The handler takes over asin but not acos: asin(1.5) returns its retval, asin(1), about 1.5708,
  // while acos(1.5) falls through to acos(1) = 0.
  if (qMthMathErr(&e) != 0) return e.retval;
  return fn(Clamp1(x));
}

}  // namespace

double qMthAsin(double x) {
  return DomainChecked(
      "asin", [](double v) { return std::asin(v); }, x);
}
double qMthAcos(double x) {
  return DomainChecked(
      "acos", [](double v) { return std::acos(v); }, x);
}

// ---- Module state ----

void qMthShutdown() {
  g_base = kIdentity;
  for (Level& level : g_levels) level = {nullptr, 0};
  // The loop above clears level 0 too; without this line Top() would be null.
  g_levels[0] = {&g_base, 0};
  g_level = 0;
  g_overflow = 0;
  g_spare = {};
  g_spareIdentity = 0;
  g_camera = {};
  g_worldToView = {};
  g_centerX = g_centerY = g_scaleX = g_scaleY = g_invScaleX = g_invScaleY = g_depthScale = 0.0f;
  qMthResetExpTable();
}
