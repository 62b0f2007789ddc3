// Object3d nodes (class 5): the ordinary transform node. Places its model and children with a
// rotation, a scale and a translation, or with a matrix given whole; carries an opacity and a
// tint for the render. An object3d whose whole ancestor chain has single parents caches its
// world matrix. Stored in world files as a 144-byte record.
//
// Every operation returns 5 for a null node or class data and 3 ("Bad Class Found.") for a
// node of another class. Main thread only.
#pragma once

#include "qClass/cls_node.h"

enum : uint32 {
  vwO3D_MATRIX_DIRTY = 1u << 0,  // the local matrix is rebuilt at the next update
  vwO3D_OPACITY_SET = 1u << 1,   // the render pushes the node's opacity
  vwO3D_TINT_ON = 1u << 2,       // the render applies the tint
  vwO3D_IDENTITY = 1u << 3,      // no own transform
  vwO3D_MATRIX_GIVEN = 1u << 4,  // the local matrix is not rebuilt from rotation and scale
  vwO3D_WORLD_STALE = 1u << 5,   // the cached world matrix is stale
};

struct vwObject3DData {
  uint32 flags;  // vwO3D_*
  float opacity;
  float tintColor[3];  // 0..1
  float tintFactor;    // 0..1
  Vec3 rotate;         // Euler angles, radians
  Vec3 scale;
  Matrix3x4 localMatrix;  // its translation row is the node's translation
  Matrix3x4 worldMatrix;  // node-to-root cache
};

vwNode* vwObject3DNew();  // null when the array is full
vwNodeStatus vwObject3DReset(vwNode* node);
vwNodeStatus vwObject3DDelete(vwNode* node);  // vwNodeDestroy
vwNodeStatus vwObject3DAddChild(vwNode* node, vwNode* child);
vwNodeStatus vwObject3DDeleteChild(vwNode* node, vwNode* child);
vwNodeStatus vwObject3DSetTintOn(vwNode* node, int32 on);
// Factor and each given colour component clamped to 0..1; a null colour keeps the colour.
vwNodeStatus vwObject3DSetTint(vwNode* node, const float* color, float factor);
vwNodeStatus vwObject3DSetOpacity(vwNode* node, float opacity);
vwNodeStatus vwObject3DGetOpacity(vwNode* node, float* out);
vwNodeStatus vwObject3DSetOpacityIsSet(vwNode* node, int32 on);
vwNodeStatus vwObject3DSetScale(vwNode* node, float sx, float sy, float sz);
vwNodeStatus vwObject3DGetScale(vwNode* node, float* sx, float* sy, float* sz);
vwNodeStatus vwObject3DSetRotate(vwNode* node, float x, float y, float z);
vwNodeStatus vwObject3DAddRotate(vwNode* node, float dx, float dy, float dz);
vwNodeStatus vwObject3DGetRotate(vwNode* node, float* x, float* y, float* z);
// Moves a matrix given whole without rebuilding it.
vwNodeStatus vwObject3DSetTranslate(vwNode* node, float x, float y, float z);
vwNodeStatus vwObject3DAddTranslate(vwNode* node, float dx, float dy, float dz);
vwNodeStatus vwObject3DGetTranslate(vwNode* node, float* x, float* y, float* z);
vwNodeStatus vwObject3DSetMatrix(vwNode* node, const Matrix3x4* matrix);
// The local matrix, or null (reported) for another class.
Matrix3x4* vwObject3DGetMatrix(vwNode* node);
