// qMath: vectors, matrices, the matrix stack, the view and projection state, quaternions.
//
// Owns three pieces of module state: the matrix stack (32 levels of caller-owned matrices with
// an identity flag each; level 0 is an empty base, so at most 31 matrices are pushed), the view
// state (the current camera matrix C and its inverse W) and the projection state of the current
// viewport, plus the lazily built table of qMthExpNeg. Nothing here allocates: matrices pushed
// on the stack are the callers' storage (usually locals). Every operation that changes the top
// puts the new transform before it (top = M x top), so it acts in the child's local space.
//
// An identity flag on the top promises the matrix is exactly the identity: multiplies, scales,
// translates and rotates then become stores, and the point transforms return at once.
//
// View space: x right, y down, z forward. Euler angles are a Vec3 (x pitch, y heading, z roll);
// the rotation applies roll, then pitch, then heading; heading 0 looks along -z.
//
// Main thread only: all state is unguarded module globals.
#pragma once

#include "qMath/cvector3.h"
#include "qMath/qmath_types.h"
#include "qtypes.h"

enum : int32 {
  QMTH_STACK_LEVELS = 32,     // level 0 is the empty base; 31 pushes at most
  QMTH_EXP_TABLE_SIZE = 256,  // entry i = e^(-i / QMTH_EXP_SCALE)
  QMTH_EXP_SCALE = 51,
  QMTH_MULTIPLY_ROTATION = 2,  // qMthMultiply mode: 3x3 parts only; any other mode is the full product
};

// ---- Vector functions (results written to caller storage; "normalise" is CVector3::Normalize) ----

float qMthDistanceSq(const Vec3* a, const Vec3* b);    // squared distance
float qMthDistance(const Vec3* a, const Vec3* b);      // distance
float qMthDistanceSqXZ(const Vec3* a, const Vec3* b);  // (a.x - b.x)^2 + (a.z - b.z)^2
// dst = src + t * dir. dst may be src.
void qMthVecAddScaled(const Vec3* src, const Vec3* dir, float t, Vec3* dst);
// out = v * (1 / s); when s is 0, out = v.
void qMthVecDivide(const Vec3* v, Vec3* out, float s);
// out.x, out.z = unit direction of (v.x, v.z); out.y not written; a zero (v.x, v.z) gives 0, 0.
void qMthVecNormalizeXZ(const Vec3* v, Vec3* out);
// out = v - 2 (n.v) n; when n.v is exactly 0, out = -v (not v).
void qMthVecReflect(const Vec3* n, const Vec3* v, Vec3* out);
// a = t * a + (1 - t) * b in place: t weights a.
void qMthVecLerp(Vec3* a, const Vec3* b, float t);
// out = normalise(b - a); returns the distance from a to b.
float qMthVecDirection(const Vec3* a, const Vec3* b, Vec3* out);
// qMthVecLerp, then normalise a.
void qMthVecLerpNormalize(Vec3* a, const Vec3* b, float t);
// Spherical interpolation of unit vectors: t exactly 0 gives a, exactly 1 gives b (bit for bit);
// a.b > 0.95 gives the plain blend (not renormalised); a.b < -0.95 turns a half turn about
// qMthVecPerpendicularXY(a). Uses the approximate square root. out may be a or b.
void qMthVecSlerp(const Vec3* a, const Vec3* b, float t, Vec3* out);
// out = (v.y, -v.x, 0) / approximate length of (v.x, v.y); out = (1, 0, 0) when v.x is 0
// (only v.x is tested).
void qMthVecPerpendicularXY(const Vec3* v, Vec3* out);
// out[i] = a[i] + w * b[i] for count vectors (morph targets); nothing for count <= 0.
void qMthVecArrayAddScaled(Vec3* out, const Vec3* a, const Vec3* b, int32 count, float w);
// out = (-sin h, 0, -cos h), the unit direction of heading h.
void qMthHeadingToDirection(Vec3* out, float h);
// out = (-v.z, 0, v.x).
void qMthVecPerpendicularXZ(const Vec3* v, Vec3* out);
// out = v rotated about X by a: (v.x, v.y c - v.z s, v.y s + v.z c). out may be v.
void qMthVecRotateX(Vec3* out, const Vec3* v, float a);
// out = v rotated about Y by a: (v.x c + v.z s, v.y, v.z c - v.x s). out may be v.
void qMthVecRotateY(Vec3* out, const Vec3* v, float a);
// out = (pitch from a to b, heading from a to b, 0): pitch = atan2(b.y - a.y, horizontal
// distance), heading = atan2(a.x - b.x, a.z - b.z).
void qMthAnglesBetween(const Vec3* a, const Vec3* b, Vec3* out);
// The pitch from a to b as in qMthAnglesBetween.
float qMthPitchBetween(const Vec3* a, const Vec3* b);
// out = normalise((p1 - p0) x (p2 - p0)).
void qMthPlaneNormal(const Vec3* p0, const Vec3* p1, const Vec3* p2, Vec3* out);
// Unit aiming direction for a projectile of the given speed fired from `from` to meet a target
// moving with `targetVelocity`, taking the earlier meeting. Returns 1, or 0 without writing out
// for coincident positions, no real solution or no positive meeting time.
int32 qMthInterceptDirection(const Vec3* from, const Vec3* target, float speed, const Vec3* targetVelocity,
                             Vec3* out);
// e^(-x) from a 256-entry table, truncated index trunc(x * 51), no interpolation: 0 when x > 5,
// 1 when x < 0 or x is not a number. Builds the table on its first call.
float qMthExpNeg(float x);

// The approximate square root of a non-negative float: its bit pattern shifted right by one plus
// 0x1FC00000 (exact for powers of four, within about 6 percent otherwise).
float qMthApproxSqrt(float x);

// ---- Matrices ----

// m = RotZ(roll) x RotX(pitch) x RotY(heading), translation 0.
void qMthMatrixFromEuler(Matrix3x4* m, float pitch, float heading, float roll);
// out = (pitch, heading, roll) of m's 3x3 part. Round trip of qMthMatrixFromEuler for pitch in
// (-pi/2, pi/2) and heading in (-pi, pi]; the roll comes back in [-pi/2, 3pi/2].
void qMthMatrixToEuler(const Matrix3x4* m, Vec3* out);
// atan2(m6, m8), or 0 when both are 0.
float qMthMatrixHeading(const Matrix3x4* m);
// The eight corners of box transformed by m: (a.x, a.y, b.z), (b.x, a.y, b.z), (b.x, a.y, a.z),
// (a.x, a.y, a.z), then the same four with y = b.y.
void qMthBoxCorners(const Matrix3x4* m, const qMthBox* box, Vec3 out[8]);

// ---- Matrix stack ----
//
// Usage: qMthPushCopy(&local); qMthMultiply(&nodeMatrix, 1); ...use qMthGetTop()...; qMthPop().
// A push beyond the last level is refused with a report: the stack stays as it is and until the
// matching pop the top is a spare matrix of the module (a copy of the old top), so the caller's
// work lands nowhere harmful and the pairing of later pops stays right. A pop at level 0 is
// refused with a report. Both return FALSE when refused.

// One level up; the new top is `storage`, flag 0; the caller loads a matrix next.
BOOL qMthPush(Matrix3x4* storage);
// One level up; copies the previous top (all twelve floats) and its identity flag into storage.
BOOL qMthPushCopy(Matrix3x4* storage);
// One level down.
BOOL qMthPop();
// The current level: 0 with nothing pushed.
int32 qMthStackDepth();
// top = identity, flag 1.
void qMthLoadIdentity();
// top = m (all twelve floats), flag 0.
void qMthLoadMatrix(const Matrix3x4* m);
// Replaces the top's 3x3 part with the rows (r00, r01, r02), (r10, ...), (r20, ...);
// translation unchanged; flag 0.
void qMthLoadRotation(float r00, float r01, float r02, float r10, float r11, float r12, float r20, float r21,
                      float r22);
// The top matrix (never null).
Matrix3x4* qMthGetTop();
void qMthGetTopCopy(Matrix3x4* dst);
// The top's identity flag.
int32 qMthIsTopIdentity();
// top = m x top (m applied first). On an identity top, top = m (all twelve floats, any mode).
// Mode QMTH_MULTIPLY_ROTATION multiplies only the 3x3 parts and keeps the top's translation.
void qMthMultiply(const Matrix3x4* m, int32 mode);
// top = Scale x top: rows r0, r1, r2 times sx, sy, sz (on an identity top m0, m4, m8 are set).
void qMthScale(float sx, float sy, float sz);
// top = Translation x top: t += tx r0 + ty r1 + tz r2 (on an identity top t = (tx, ty, tz)).
void qMthTranslate(float tx, float ty, float tz);
// top = Rot(a) x top (on an identity top only the four entries of the rotation are written).
void qMthRotateX(float a);
void qMthRotateY(float a);
void qMthRotateZ(float a);
// top = M x top with M = Scale(scale) x EulerRotation(angles), translation `translation`: a point
// goes through scale, rotation, translation, then the old top.
void qMthMultiplyTRS(const Vec3* angles, const Vec3* translation, const Vec3* scale);
// p = p * top(3x3) in place; nothing when the top is identity.
void qMthRotatePoints(Vec3* points, int32 count);
// p = p * transpose(top(3x3)) in place (the inverse of an orthonormal top); nothing on identity.
void qMthInverseRotatePoints(Vec3* points, int32 count);
// dst[i] = src[i] * top(3x3); a plain copy when the top is identity.
void qMthRotatePointsTo(const Vec3* src, Vec3* dst, int32 count);
// p = p * top in place (rotation and translation); nothing when the top is identity.
void qMthTransformPoints(Vec3* points, int32 count);

// ---- View state ----

// Stores C = the camera's world matrix with rows r1 and r2 negated (view space to world) and
// W = inverse of C (world to view).
void qMthSetCamera(const Matrix3x4* cameraWorld);
// top = C, flag 0.
void qMthLoadCameraMatrix();
// top = W, flag 0.
void qMthLoadWorldToView();
// top = below x W: the model-to-view matrix of the model-to-world matrix one level below.
void qMthLoadModelView();
// Called on a freshly pushed top whose level below holds the object's model-to-world matrix M:
// top = model-to-view matrix of M turned about Y to `heading` (position, pitch and roll kept).
void qMthBillboardY(float heading);
// As qMthBillboardY, but the object takes the camera's full orientation (parallel to the screen).
void qMthBillboard();
// out[i] = world height (y) of view-space point i.
void qMthViewToWorldHeight(const Vec3* points, float* out, int32 count);
// The copies of C and W that the module holds (for the camera render and tests).
const Matrix3x4* qMthGetCameraMatrix();
const Matrix3x4* qMthGetWorldToView();

// ---- Projection ----

// Centre (x0 + halfWidth, y0 + halfHeight); scales sx = fx * halfWidth, sy = fy * halfHeight and
// their reciprocals; depthScale is the hardware path's near distance. farDistance is not used.
void qMthSetProjection(float x0, float y0, float halfWidth, float halfHeight, float fx, float fy,
                       float depthScale, float farDistance);
qMthProjScale qMthGetProjectionScale();
// View space to screen: w = 1 / z; dst = (x * sx * w + cx, y * sy * w + cy, w). Points must lie
// in front of the eye (z > 0); callers clip first. dst may be src; nothing for count <= 0.
void qMthProject(const Vec3* src, Vec3* dst, int32 count);
// As qMthProject but dst.z = depthScale * w (1 at the near plane).
void qMthProjectHW(const Vec3* src, Vec3* dst, int32 count);
// Inverse of qMthProject: z = 1 / src.z, x = (src.x - cx) * (1 / sx) * z, y likewise.
void qMthUnproject(const Vec3* src, Vec3* dst, int32 count);
// qMthUnproject, then C: screen points (with 1/z) to world points. The stack is left unchanged.
void qMthUnprojectToWorld(const Vec3* src, Vec3* dst, int32 count);

// ---- Screen gradients ----

// Constant screen gradients of an attribute given at three screen points; 0, 0 when the points
// are collinear.
void qMthAttribGradients(float* dAdx, float* dAdy, float x0, float y0, float x1, float y1, float x2, float y2,
                         float a0, float a1, float a2);
// Screen gradients of w = 1/z, u/z and v/z over a textured triangle given in view space with
// texture coordinates uv = {U0, V0, U1, V1, U2, V2}. A quantity q is evaluated at screen (X, Y) as
// qc + (X - cx) dq/dx + (Y - cy) dq/dy. A plane through the eye gives w gradients 0 and wc = 1000;
// a degenerate triangle gives u and v outputs 0.
void qMthTextureGradients(const Vec3 points[3], const float uv[6], float wGrad[2], float* wc, float uGrad[2],
                          float* uc, float vGrad[2], float* vc);

// ---- Quaternions ----

// q = qY(heading) (x) qX(pitch) (x) qZ(roll); its matrix equals qMthMatrixFromEuler(pitch,
// heading, roll). Note the order: heading first.
void qMthQuatFromEuler(qMthQuat* out, float heading, float pitch, float roll);
// out = a (x) b: b's rotation first, then a's. out may be a or b.
void qMthQuatMultiply(const qMthQuat* a, const qMthQuat* b, qMthQuat* out);
// out = a (x) conjugate(b). out may be a or b.
void qMthQuatMultiplyConjugate(const qMthQuat* a, const qMthQuat* b, qMthQuat* out);
// Writes m's 3x3 part from a unit quaternion; m's translation is not touched.
void qMthQuatToMatrix(const qMthQuat* q, Matrix3x4* m);
// L = |v|: w = cos L, (x, y, z) = v sin L / L; (1, 0, 0, 0) for L = 0. L is the half angle.
void qMthQuatFromRotationVector(const Vec3* v, qMthQuat* out);

// ---- Math errors ----
//
// The runtime's math-error record and the module's handler for it. The C library here has no
// user hook, so qMthAsin and qMthAcos check their domain and call the handler themselves.

enum : int32 {
  QMTH_ERR_DOMAIN = 1,
  QMTH_ERR_SING = 2,
  QMTH_ERR_OVERFLOW = 3,
  QMTH_ERR_UNDERFLOW = 4,
  QMTH_ERR_TLOSS = 5,
  QMTH_ERR_PLOSS = 6,
};

struct qMthException {
  int32 type;        // QMTH_ERR_*
  const char* name;  // failing function, e.g. "asin"
  double arg1;
  double arg2;
  double retval;
};

// Reports "Math Exception: type=%d, [%s(%.8f, %.8f)]" (severity QERR_ERROR) and writes the same
// line to the standard error stream. "asin": retval = asin(arg1 clamped to [-1, 1]), returns 1;
// "ceil" or "floor": retval = 0.0, returns 1; any other name (case-sensitive): returns 0.
int32 qMthMathErr(qMthException* e);
// asin and acos of an argument clamped to [-1, 1]; an argument outside it is first reported
// through qMthMathErr as a domain error. Not a number is reported and gives not a number.
double qMthAsin(double x);
double qMthAcos(double x);

// ---- Module state ----

// Returns the stack, the view and projection state and the exponential table to their initial
// state (all zero, nothing pushed).
void qMthShutdown();
