// The engine's geometric records: points, affine matrices, boxes and quaternions.
//
// Plain float32 records shared by every module that transforms, draws or queries the scene.
// Conventions: y is up and the ground is the x-z plane; angles are radians; points are row
// vectors, p' = p.x * r0 + p.y * r1 + p.z * r2 + t.
#pragma once

#include "qtypes.h"

struct Vec3 {
  float x;
  float y;
  float z;
};

// m[0..2] row r0, m[3..5] row r1, m[6..8] row r2 (the 3x3 part), m[9..11] the translation t.
// Row r0 is the image of the local x axis, r1 of y, r2 of z. A x B means "apply A, then B".
struct Matrix3x4 {
  float m[12];
};

// An axis-aligned box: corner a (minimum x, y, z), then corner b (maximum x, y, z).
struct qMthBox {
  Vec3 a;
  Vec3 b;
};

// A rotation quaternion, Hamilton convention: a (x) b applies b's rotation first.
struct qMthQuat {
  float w;
  float x;
  float y;
  float z;
};

// The two projection scales of the current viewport (horizontal, vertical).
struct qMthProjScale {
  float sx;
  float sy;
};

static_assert(sizeof(Vec3) == 12 && sizeof(Matrix3x4) == 48 && sizeof(qMthBox) == 24);
