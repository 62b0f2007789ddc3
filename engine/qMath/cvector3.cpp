/*
 * Divides a nonzero vector by its length in place and returns that original length.
 */
#include "qMath/cvector3.h"

#include <cmath>

float CVector3::Normalize(Vec3* v) {
  const float len = std::sqrt(v->x * v->x + v->y * v->y + v->z * v->z);
  if (len != 0.0f) {
    v->x /= len;
    v->y /= len;
    v->z /= len;
  }
  return len;
}

float CVector3::Normalize() { return Normalize(this); }
