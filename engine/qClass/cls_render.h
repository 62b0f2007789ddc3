// The camera update and the render traversal: once per frame every active camera is brought up to
// date (world matrix, view state, frustum, the 3-D sound listener) and its world is walked front
// to back (the visible partition cells ring by ring, then the world's own children), each visible
// node with a model handed to the installed model draw routine vModDrawModel.
//
// Owns the traversal state of one camera pass: the current camera, the plane-mask stack (16
// entries), the opacity stack (50), the tint stack (32), the LOD distance records (8 nesting
// levels), the overwrite and morph flags, the ring index, plus what persists between passes: the
// dynamic-LOD multiplier (1.0 down to 0.6 in steps of 0.05) and the listener's last position.
// A subtree nested deeper than a stack holds is not descended into (reported once per pass).
//
// Main thread only.
#pragma once

#include "qClass/cls_camera.h"

enum : int32 {
  vwRENDER_PLANE_MASKS = 16,
  vwRENDER_OPACITIES = 50,
  vwRENDER_TINTS = 32,
  vwRENDER_LOD_LEVELS = 8,
  vwRENDER_RING_DONE = 50,  // ring index after the last ring
};
constexpr float vwDYNAMIC_LOD_STEP = 0.05f;
constexpr float vwDYNAMIC_LOD_MIN = 0.6f;
constexpr float vwDYNAMIC_LOD_MAX = 1.0f;

// vwCameraUpdateView without an offset: 0; 5 ("Null node pointer." / "Null class data pointer")
// or 3 for a node that is not a camera.
vwNodeStatus vwCameraUpdate(vwNode* camera);
// Recomputes the camera's world position, angles and matrix (offset added to the translation
// when given), the view state, the listener, the world-space planes, the far corners and the
// near and far points. Expects a matrix level of the caller's own on top of the stack.
vwNodeStatus vwCameraUpdateView(vwNode* camera, const Vec3* offset);
// Moves the current camera's horizon nodes to its position.
void vwCameraPlaceHorizons();

// The world's visible cells, then its own children.
void vwCameraRenderScene(vwNode* world, vwNode* camera, vwCameraData* data);
// Tiles and draws the visible cells: 0, or the tiler's status (nothing drawn then).
int32 vwCameraRenderCells(vwNode* world, vwNode* camera, vwCameraData* data);
// The world's children filed in no cell, each tested against all six planes.
void vwCameraRenderWorldChildren(vwNode* world);
// The per-node step of the traversal; siblings is the child count of the node's parent (or cell).
void vwRenderNode(vwNode* node, int32 siblings);

// The dynamic-LOD multiplier that the passes step.
float vwCameraGetDynamicLODMultiplier();
// The listener's last position (where the velocity is measured from).
Vec3 vwCameraGetListenerLastPosition();
// Depth of the plane-mask stack (0 outside a pass) and its top entry.
int32 vwRenderPlaneMaskDepth();
int32 vwRenderPlaneMaskTop();
// The state that persists between passes back to its start (scene-graph shutdown).
void vwCameraResetRenderState();
