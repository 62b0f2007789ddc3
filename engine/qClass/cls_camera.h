// Camera nodes (class 1): which world a camera looks at, which window it draws into, where it
// stands, how wide and how far it sees. Stored in world files as a 488-byte record with the
// four node pointers as node indexes.
//
// So far this holds the record and what the shared node operations need of a camera (children,
// the dynamic-LOD settings, the render-pass entry points); the camera's constructor, setters and
// passes are built with the camera itself. Main thread only.
#pragma once

#include "qClass/cls_node.h"

enum : uint32 {
  vwCAM_LISTENER = 1u << 0,      // feeds the 3-D sound listener
  vwCAM_MATRIX_GIVEN = 1u << 1,  // the local matrix was given whole
  vwCAM_MATRIX_DIRTY = 1u << 2,  // the local matrix needs rebuilding
};

struct vwCameraData {
  vwNode* world;
  vwNode* window;
  vwNode* horizon;
  vwNode* horizonXZ;
  uint32 flags;  // vwCAM_*
  Vec3 translate;
  Vec3 rotate;
  Vec3 worldPosition;
  Vec3 worldAngles;
  Matrix3x4 worldMatrix;
  Vec3 viewDirection;
  Matrix3x4 localMatrix;
  float nearClip;
  float farClip;
  Vec3 nearPoint;
  Vec3 farPoint;
  float lodMultiplier;
  float lodFactor;
  float zoom[2];
  float fov[2];
  float effectiveFov[2];
  float halfFov[2];
  int32 frustumDirty;
  Vec3 eye;
  Vec3 farCorners[4];
  int32 planesDirty;
  Vec3 viewPlanes[6];
  int32 changed;
  Vec3 worldPlanes[6];
  u8 reserved1[4];
  float projection[2];
  u8 reserved2[4];
  int32 zonesOn;
  vModZoneSet zones;
};

vwNodeStatus vwCameraAddChild(vwNode* camera, vwNode* child);
vwNodeStatus vwCameraDeleteChild(vwNode* camera, vwNode* child);

// The dynamic-LOD switch and target frame time (1 / rate, 0.04 s for rate 0) that the camera
// passes read.
void vwCameraSetDynamicLOD(int32 on, float targetRate);
void vwCameraGetDynamicLOD(int32* on, float* targetFrameTime);

// The two render passes; `word` is always 0. 0 when the camera was rendered.
int32 vwCameraRenderSoftware(vwNode* camera, int32 word);
int32 vwCameraRenderHardware(vwNode* camera, int32 word);
// 1 while the video layer renders through the 3D device.
int32 vwCameraRenderUsesHardware();
