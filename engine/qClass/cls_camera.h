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

// ---- Construction, setters and getters (cls_camera_node.cpp) ----
//
// Every camera operation takes the camera first and returns 0, 5 for a null node or class data
// and 3 for a node of another class (reported). Moving a camera marks it dirty only when it has
// a parent: an unparented camera's world matrix is rebuilt from rotate and translate at every
// update anyway.

enum : int32 {
  vwCAMERA_RECORD_SIZE = 488,  // bytes of the stored record
};
constexpr float vwCAMERA_MAX_ZOOMED_FOV = 1.396f;  // radians: what a zoom change lets through

// A new active camera on the camera list: zoom (1, 1), everything else 0 until set, frustum and
// planes dirty, zones off. Null with "Null node pointer." when the node array is full.
vwNode* vwCameraNew();
vwNodeStatus vwCameraSetActive(vwNode* camera, int32 on);
vwNodeStatus vwCameraSetListener(vwNode* camera, int32 on);  // flag bit 0
// 3 unless the second node is a world; the old world stays then.
vwNodeStatus vwCameraSetWorld(vwNode* camera, vwNode* world);
vwNode* vwCameraGetWorld(vwNode* camera);  // null for anything but a camera, unreported
// The window is not checked (the render reads it through the window getters).
vwNodeStatus vwCameraSetWindow(vwNode* camera, vwNode* window);
vwNodeStatus vwCameraSetRotate(vwNode* camera, float x, float y, float z);
vwNodeStatus vwCameraAddRotate(vwNode* camera, float dx, float dy, float dz);
vwNodeStatus vwCameraGetRotate(vwNode* camera, float* x, float* y, float* z);
// The translation lives in the local matrix while the matrix was given whole, else in translate.
vwNodeStatus vwCameraSetTranslate(vwNode* camera, float x, float y, float z);
vwNodeStatus vwCameraAddTranslate(vwNode* camera, float dx, float dy, float dz);
vwNodeStatus vwCameraGetTranslate(vwNode* camera, float* x, float* y, float* z);
vwNodeStatus vwCameraSetNearFarClip(vwNode* camera, float nearClip, float farClip);
vwNodeStatus vwCameraGetNearFarClip(vwNode* camera, float* nearClip, float* farClip);
// Full fields of view in radians; taken as they come (no clamp).
vwNodeStatus vwCameraSetFOV(vwNode* camera, float fx, float fy);
vwNodeStatus vwCameraGetFOV(vwNode* camera, float* fx, float* fy);
// FOV divisors; each effective FOV is held at vwCAMERA_MAX_ZOOMED_FOV at most.
vwNodeStatus vwCameraSetZoom(vwNode* camera, float zx, float zy);
vwNodeStatus vwCameraGetZoom(vwNode* camera, float* zx, float* zy);
vwNodeStatus vwCameraSetLODMultiplier(vwNode* camera, float m);  // factor 1 / m^2
vwNodeStatus vwCameraGetLODMultiplier(vwNode* camera, float* m);
vwNodeStatus vwCameraSetHorizon(vwNode* camera, vwNode* node);
vwNodeStatus vwCameraSetHorizonXZ(vwNode* camera, vwNode* node);
// An empty set, or one naming zone 255, leaves the camera's zones as they were.
vwNodeStatus vwCameraSetZones(vwNode* camera, const vModZoneSet* zones);
// Sets the dirty bit and puts a parented camera on the dirty list with its subtree marked moved.
void vwCameraMarkDirty(vwNode* camera);

// 1 when the camera can be drawn: both effective fields of view and projection factors finite
// and positive, and the near plane (at least 1, as the projection set-up makes it) below the far
// plane. Otherwise reports why and gives 0; the render skips such a camera instead of dividing
// by its zero or infinite extents.
int32 vwCameraIsRenderable(const vwNode* camera);

// Module switches of the camera render.
void vwCameraSetMapExemptNode(vwNode* node);
vwNode* vwCameraGetMapExemptNode();
void vwCameraSetObjectHSETest(int32 on);  // the span-buffer occlusion test, on at start
int32 vwCameraGetObjectHSETest();
void vwCameraSetHSETestObject(void* object);  // stored only
void* vwCameraGetHSETestObject();
// The switches back to their start values (module shutdown).
void vwCameraResetSwitches();
