// Free vector, matrix and quaternion functions: pure arithmetic on caller storage.
//
// Results are float32 throughout; sines, cosines and arc tangents are taken in double and
// rounded once, so every build gives the same bits.
#include <cmath>
#include <cstring>

#include "qMath/qmath.h"
#include "qMath/qmth_internal.h"

namespace {

constexpr float kPi = 3.1415927f;

float Sin(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }
float Cos(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }
float Atan2(float y, float x) {
  return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
float Sqrt(float x) { return std::sqrt(x); }

float Dot(const Vec3* a, const Vec3* b) { return a->x * b->x + a->y * b->y + a->z * b->z; }

bool g_expPending = true;
float g_expTable[QMTH_EXP_TABLE_SIZE];

}  // namespace

// Halving the bit pattern halves the exponent, and the constant, half the pattern of 1.0, puts the
// exponent bias back. 4.0 is 0x40800000 and becomes 0x40000000, which is 2.0; 2.0 gives 1.5. An
// input of 0 gives a tiny positive number, not 0.
float qMthApproxSqrt(float x) {
  int32 bits;
  std::memcpy(&bits, &x, sizeof bits);
  bits = (bits >> 1) + 0x1FC00000;
  float r;
  std::memcpy(&r, &bits, sizeof r);
  return r;
}

float qMthDistanceSq(const Vec3* a, const Vec3* b) {
  const float dx = a->x - b->x;
  const float dy = a->y - b->y;
  const float dz = a->z - b->z;
  return dx * dx + dy * dy + dz * dz;
}

float qMthDistance(const Vec3* a, const Vec3* b) { return Sqrt(qMthDistanceSq(a, b)); }

float qMthDistanceSqXZ(const Vec3* a, const Vec3* b) {
  const float dx = a->x - b->x;
  const float dz = a->z - b->z;
  return dx * dx + dz * dz;
}

void qMthVecAddScaled(const Vec3* src, const Vec3* dir, float t, Vec3* dst) {
  dst->x = src->x + t * dir->x;
  dst->y = src->y + t * dir->y;
  dst->z = src->z + t * dir->z;
}

void qMthVecDivide(const Vec3* v, Vec3* out, float s) {
  if (s == 0.0f) {
    *out = *v;
    return;
  }
  const float r = 1.0f / s;
  out->x = v->x * r;
  out->y = v->y * r;
  out->z = v->z * r;
}

void qMthVecNormalizeXZ(const Vec3* v, Vec3* out) {
  const float len = Sqrt(v->x * v->x + v->z * v->z);
  if (len == 0.0f) {
    out->x = 0.0f;
    out->z = 0.0f;
    return;
  }
  const float x = v->x / len;
  const float z = v->z / len;
  out->x = x;
  out->z = z;
}

void qMthVecReflect(const Vec3* n, const Vec3* v, Vec3* out) {
  const float d = Dot(n, v);
  if (d == 0.0f) {
    out->x = -v->x;
    out->y = -v->y;
    out->z = -v->z;
    return;
  }
  // The factor 2 gives a true mirror image only for a unit n. With n = (0, 1, 0) and v = (1, -1,
  // 0), d is -1 and the result is (1, 1, 0).
  const float k = 2.0f * d;
  const Vec3 r = {v->x - k * n->x, v->y - k * n->y, v->z - k * n->z};
  *out = r;
}

// Here t weights a, whereas in qMthVecSlerp it weights b: t = 0.25 leaves a quarter of a and three
// quarters of b.
void qMthVecLerp(Vec3* a, const Vec3* b, float t) {
  const float u = 1.0f - t;
  a->x = t * a->x + u * b->x;
  a->y = t * a->y + u * b->y;
  a->z = t * a->z + u * b->z;
}

float qMthVecDirection(const Vec3* a, const Vec3* b, Vec3* out) {
  Vec3 d = {b->x - a->x, b->y - a->y, b->z - a->z};
  const float len = CVector3::Normalize(&d);
  *out = d;
  return len;
}

void qMthVecLerpNormalize(Vec3* a, const Vec3* b, float t) {
  qMthVecLerp(a, b, t);
  CVector3::Normalize(a);
}

void qMthVecPerpendicularXY(const Vec3* v, Vec3* out) {
  if (v->x == 0.0f) {
    *out = {1.0f, 0.0f, 0.0f};
    return;
  }
  // The approximate root can be about 6 percent high, which leaves the result that much short of
  // unit length: (1, 1, 0) gives the root 1.5 and the result (0.667, -0.667, 0).
  const float len = qMthApproxSqrt(v->x * v->x + v->y * v->y);
  const Vec3 r = {v->y / len, -v->x / len, 0.0f};
  *out = r;
}

void qMthVecSlerp(const Vec3* a, const Vec3* b, float t, Vec3* out) {
  if (t == 0.0f) {
    *out = *a;
    return;
  }
  if (t == 1.0f) {
    *out = *b;
    return;
  }
  const float d = Dot(a, b);
  Vec3 r;
  // Below about 18 degrees the sine that the general case divides by is small, and the straight
  // blend stays close to the arc.
  if (d > 0.95f) {
    const float u = 1.0f - t;
    r = {u * a->x + t * b->x, u * a->y + t * b->y, u * a->z + t * b->z};
  } else if (d >= -0.95f) {
    // This is the squared sine of the angle, at least about 0.0975 in this branch, so the division
    // by s holds. For perpendicular vectors s = 1 and the angle is pi/2, so t = 0.5 weights both
    // by 0.7071.
    const float q = 1.0f - d * d;
    const float s = q <= 0.0f ? 0.0f : qMthApproxSqrt(q);
    const float angle = Atan2(s, d);
    const float ka = Sin((1.0f - t) * angle);
    const float kb = Sin(t * angle);
    r = {(ka * a->x + kb * b->x) / s, (ka * a->y + kb * b->y) / s, (ka * a->z + kb * b->z) / s};
  } else {
    Vec3 p;
    // Nearly opposite vectors hardly define a plane to turn in, so the perpendicular p fixes one.
    // The path leaves a, passes p at t = 0.5 and heads for -a; b does not enter the result.
    qMthVecPerpendicularXY(a, &p);
    const float c = Cos(t * kPi);
    const float s = Sin(t * kPi);
    r = {c * a->x + s * p.x, c * a->y + s * p.y, c * a->z + s * p.z};
  }
  *out = r;
}

void qMthVecArrayAddScaled(Vec3* out, const Vec3* a, const Vec3* b, int32 count, float w) {
  for (int32 i = 0; i < count; i++) qMthVecAddScaled(&a[i], &b[i], w, &out[i]);
}

void qMthHeadingToDirection(Vec3* out, float h) { *out = {-Sin(h), 0.0f, -Cos(h)}; }

void qMthVecPerpendicularXZ(const Vec3* v, Vec3* out) {
  const Vec3 r = {-v->z, 0.0f, v->x};
  *out = r;
}

void qMthVecRotateX(Vec3* out, const Vec3* v, float a) {
  const float c = Cos(a);
  const float s = Sin(a);
  const Vec3 r = {v->x, v->y * c - v->z * s, v->y * s + v->z * c};
  *out = r;
}

void qMthVecRotateY(Vec3* out, const Vec3* v, float a) {
  const float c = Cos(a);
  const float s = Sin(a);
  const Vec3 r = {v->x * c + v->z * s, v->y, v->z * c - v->x * s};
  *out = r;
}

float qMthPitchBetween(const Vec3* a, const Vec3* b) {
  return Atan2(b->y - a->y, Sqrt(qMthDistanceSqXZ(a, b)));
}

void qMthAnglesBetween(const Vec3* a, const Vec3* b, Vec3* out) {
  const float pitch = qMthPitchBetween(a, b);
  // Taking a minus b makes heading 0 point along -z: a target at a + (0, 0, -1) gives atan2(0, 1)
  // = 0.
  const float heading = Atan2(a->x - b->x, a->z - b->z);
  *out = {pitch, heading, 0.0f};
}

void qMthPlaneNormal(const Vec3* p0, const Vec3* p1, const Vec3* p2, Vec3* out) {
  const Vec3 e1 = {p1->x - p0->x, p1->y - p0->y, p1->z - p0->z};
  const Vec3 e2 = {p2->x - p0->x, p2->y - p0->y, p2->z - p0->z};
  Vec3 n = {e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
  CVector3::Normalize(&n);
  *out = n;
}

int32 qMthInterceptDirection(const Vec3* from, const Vec3* target, float speed, const Vec3* targetVelocity,
                             Vec3* out) {
  const Vec3 d = {from->x - target->x, from->y - target->y, from->z - target->z};
  const float b = Dot(&d, &d);
  if (b == 0.0f) return 0;
  // The aim velocity is targetVelocity - h * d, where h is one over the meeting time. Requiring
  // its length to equal speed gives b * h * h - 2 * g * h + f = 0, and a larger h means an earlier
  // meeting.
  const float f = Dot(targetVelocity, targetVelocity) - speed * speed;
  const float g = Dot(&d, targetVelocity);
  float h;
  if (f != 0.0f) {
    const float disc = g * g - b * f;
    if (disc < 0.0f) return 0;
    const float r = qMthApproxSqrt(disc);
    const float o = f >= 0.0f ? f : -f;
    const float l = f >= 0.0f ? g : -g;
    float denominator;
    if (r < l) {
      denominator = l - r;
    } else {
      denominator = r + l;
      if (!(denominator > 0.0f)) return 0;
    }
    // A resting target with d = (2, 0, 0) and speed 1 has b = 4, f = -1 and g = 0, so r = 2, h = 1
    // / 2 and the aim is (-1, 0, 0), meeting after time 2.
    h = o / denominator;
  } else {
    // Equal speeds leave h = 2 * g / b as the nonzero root. It is positive only when g is, that is
    // when the target's velocity has a part towards the firing point.
    if (!(g > 0.0f)) return 0;
    h = 2.0f * g / b;
  }
  Vec3 v = {targetVelocity->x - h * d.x, targetVelocity->y - h * d.y, targetVelocity->z - h * d.z};
  CVector3::Normalize(&v);
  *out = v;
  return 1;
}

float qMthExpNeg(float x) {
  if (g_expPending) {
    for (int32 i = 0; i < QMTH_EXP_TABLE_SIZE; i++) {
      g_expTable[i] =
          static_cast<float>(std::exp(-static_cast<double>(i) / static_cast<double>(QMTH_EXP_SCALE)));
    }
    g_expPending = false;
  }
  if (x > 5.0f) return 0.0f;
  // The negated test also catches not a number before the cast to an integer. With x now between 0
  // and 5 the index ends at 255, the last entry; x = 1.01 gives trunc(51.51) = 51, the same entry
  // as x = 1.
  if (!(x >= 0.0f)) return 1.0f;
  return g_expTable[static_cast<int32>(x * static_cast<float>(QMTH_EXP_SCALE))];
}

void qMthResetExpTable() { g_expPending = true; }

// ---- Matrices ----

void qMthMatrixFromEuler(Matrix3x4* m, float pitch, float heading, float roll) {
  const float sx = Sin(pitch), cx = Cos(pitch);
  const float sy = Sin(heading), cy = Cos(heading);
  const float sz = Sin(roll), cz = Cos(roll);
  float* e = m->m;
  e[0] = cz * cy + sz * sx * sy;
  e[1] = sz * cx;
  e[2] = sz * sx * cy - cz * sy;
  e[3] = cz * sx * sy - sz * cy;
  e[4] = cz * cx;
  e[5] = sz * sy + cz * sx * cy;
  // Row 2 depends on pitch and heading alone, and qMthMatrixToEuler relies on that to read both
  // from it before it looks for the roll.
  e[6] = cx * sy;
  e[7] = -sx;
  e[8] = cx * cy;
  e[9] = e[10] = e[11] = 0.0f;
}

float qMthMatrixHeading(const Matrix3x4* m) {
  // Looking straight up or down leaves both entries 0. atan2 would then answer 0 or pi in size,
  // depending on the signs of the zeros, so the result is fixed at 0.
  if (m->m[6] == 0.0f && m->m[8] == 0.0f) return 0.0f;
  return Atan2(m->m[6], m->m[8]);
}

void qMthMatrixToEuler(const Matrix3x4* m, Vec3* out) {
  const float* e = m->m;
  const float heading = qMthMatrixHeading(m);
  const float pitch = Atan2(-e[7], Sqrt(e[6] * e[6] + e[8] * e[8]));
  // Undoing heading and then pitch turns row 0 into (cos roll, sin roll, 0). The square root loses
  // the cosine's sign and e[4] brings it back: roll 2.0 first gives 1.1416, and pi - 1.1416 = 2.0.
  Vec3 v = {e[0], e[1], e[2]};
  qMthVecRotateY(&v, &v, -heading);
  qMthVecRotateX(&v, &v, -pitch);
  float roll = Atan2(v.y, Sqrt(v.x * v.x + v.z * v.z));
  if (e[4] < 0.0f) roll = kPi - roll;
  *out = {pitch, heading, roll};
}

void qMthBoxCorners(const Matrix3x4* m, const qMthBox* box, Vec3 out[8]) {
  const Vec3& a = box->a;
  const Vec3& b = box->b;
  const Vec3 corners[8] = {{a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, a.y, a.z}, {a.x, a.y, a.z},
                           {a.x, b.y, b.z}, {b.x, b.y, b.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z}};
  for (int32 i = 0; i < 8; i++) qMthTransformPoint(m, &corners[i], &out[i]);
}

// ---- Products shared by the stack and the view state ----

void qMthTransformPoint(const Matrix3x4* m, const Vec3* p, Vec3* out) {
  const float* e = m->m;
  const float x = p->x, y = p->y, z = p->z;
  out->x = x * e[0] + y * e[3] + z * e[6] + e[9];
  out->y = x * e[1] + y * e[4] + z * e[7] + e[10];
  out->z = x * e[2] + y * e[5] + z * e[8] + e[11];
}

void qMthRotatePoint(const Matrix3x4* m, const Vec3* p, Vec3* out) {
  const float* e = m->m;
  const float x = p->x, y = p->y, z = p->z;
  out->x = x * e[0] + y * e[3] + z * e[6];
  out->y = x * e[1] + y * e[4] + z * e[7];
  out->z = x * e[2] + y * e[5] + z * e[8];
}

void qMthMatrixProduct(const Matrix3x4* a, const Matrix3x4* b, Matrix3x4* out, bool rotationOnly) {
  Matrix3x4 r;
  for (int32 row = 0; row < 3; row++) {
    // A row of a goes through b as a direction, while its translation goes through as a point
    // further down. Collecting the result in r keeps both inputs intact when out is one of them.
    const Vec3 ar = {a->m[row * 3], a->m[row * 3 + 1], a->m[row * 3 + 2]};
    Vec3 o;
    qMthRotatePoint(b, &ar, &o);
    r.m[row * 3] = o.x;
    r.m[row * 3 + 1] = o.y;
    r.m[row * 3 + 2] = o.z;
  }
  if (rotationOnly) {
    r.m[9] = out->m[9];
    r.m[10] = out->m[10];
    r.m[11] = out->m[11];
  } else {
    const Vec3 at = {a->m[9], a->m[10], a->m[11]};
    Vec3 o;
    qMthTransformPoint(b, &at, &o);
    r.m[9] = o.x;
    r.m[10] = o.y;
    r.m[11] = o.z;
  }
  *out = r;
}

// ---- Quaternions ----

void qMthQuatFromEuler(qMthQuat* out, float heading, float pitch, float roll) {
  const float s1 = Sin(heading * 0.5f), c1 = Cos(heading * 0.5f);
  const float s2 = Sin(pitch * 0.5f), c2 = Cos(pitch * 0.5f);
  const float sr = Sin(roll * 0.5f), cr = Cos(roll * 0.5f);
  out->w = cr * c2 * c1 + sr * s2 * s1;
  out->x = cr * s2 * c1 + sr * s1 * c2;
  out->y = cr * s1 * c2 - sr * s2 * c1;
  out->z = sr * c2 * c1 - cr * s2 * s1;
}

void qMthQuatMultiply(const qMthQuat* a, const qMthQuat* b, qMthQuat* out) {
  const qMthQuat r = {
      a->w * b->w - a->x * b->x - a->y * b->y - a->z * b->z,
      a->w * b->x + b->w * a->x + a->y * b->z - a->z * b->y,
      a->w * b->y + b->w * a->y + a->z * b->x - a->x * b->z,
      a->w * b->z + b->w * a->z + a->x * b->y - a->y * b->x,
  };
  *out = r;
}

void qMthQuatMultiplyConjugate(const qMthQuat* a, const qMthQuat* b, qMthQuat* out) {
  // The conjugate is the inverse only for a unit quaternion; equal unit inputs a and b then give
  // (1, 0, 0, 0).
  const qMthQuat conj = {b->w, -b->x, -b->y, -b->z};
  qMthQuatMultiply(a, &conj, out);
}

void qMthQuatToMatrix(const qMthQuat* q, Matrix3x4* m) {
  const float w = q->w, x = q->x, y = q->y, z = q->z;
  float* e = m->m;
  // The formulas assume unit length and do not renormalise. For a pure heading h, w = cos(h/2) and
  // y = sin(h/2), so e[6] = 2 * w * y = sin h, as in qMthMatrixFromEuler.
  e[0] = 1.0f - 2.0f * y * y - 2.0f * z * z;
  e[1] = 2.0f * x * y + 2.0f * w * z;
  e[2] = 2.0f * x * z - 2.0f * w * y;
  e[3] = 2.0f * x * y - 2.0f * w * z;
  e[4] = 1.0f - 2.0f * x * x - 2.0f * z * z;
  e[5] = 2.0f * y * z + 2.0f * w * x;
  e[6] = 2.0f * x * z + 2.0f * w * y;
  e[7] = 2.0f * y * z - 2.0f * w * x;
  e[8] = 1.0f - 2.0f * x * x - 2.0f * y * y;
}

void qMthQuatFromRotationVector(const Vec3* v, qMthQuat* out) {
  const float len = Sqrt(Dot(v, v));
  if (len == 0.0f) {
    *out = {1.0f, 0.0f, 0.0f, 0.0f};
    return;
  }
  // Because the length is the half angle, v = (0, pi/4, 0) gives w = y = 0.7071, a quarter turn
  // about y.
  const float s = Sin(len);
  *out = {Cos(len), v->x * s / len, v->y * s / len, v->z * s / len};
}
