// Helpers shared by the math module's own files; not part of its interface.
#pragma once

#include "qMath/qmath_types.h"

// out = p * m (rotation and translation). out may be p.
void qMthTransformPoint(const Matrix3x4* m, const Vec3* p, Vec3* out);
// out = p * m(3x3). out may be p.
void qMthRotatePoint(const Matrix3x4* m, const Vec3* p, Vec3* out);
// out = a x b (apply a, then b). rotationOnly multiplies the 3x3 parts and keeps out's
// translation. out may be a or b.
void qMthMatrixProduct(const Matrix3x4* a, const Matrix3x4* b, Matrix3x4* out, bool rotationOnly);
// The exponential table is built again on the next qMthExpNeg.
void qMthResetExpTable();
