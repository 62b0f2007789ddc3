// CVector3: the program's one vector normalise.
//
// The game's vector class lives here, in the math module, because engine modules (math, model
// construction and lighting, hardware drawing, intersection tests) call its Normalize and the
// engine may not include game headers. It is a Vec3 with member operations; engine records keep
// plain Vec3 and use the static form. Pure functions on caller storage; any thread.
#pragma once

#include "qMath/qmath_types.h"

struct CVector3 : Vec3 {
  // Returns the length sqrt(x*x + y*y + z*z) (float32) and, when it is not 0, divides each
  // component by it. A zero vector is left unchanged and 0 is returned.
  float Normalize();
  // The same operation on a plain Vec3 in place.
  static float Normalize(Vec3* v);
};
