// qModel drawing of one model node: the software draw routine for the span renderer and the
// steps the 3D-device routine shares with it (model shading set-up, view-space vertices, light
// points).
//
// Owns: the view-space vertices of the model being drawn (vModViewVerts, 1024 entries) and the
// small-polygon threshold. Nothing is allocated while drawing; per-polygon work uses the working
// arrays of qModel/vmod_project.h.
// Limits: models with more than 1024 vertices and polygons outside 3..64 vertices or with a
// vertex index outside the model are not drawn; light points without positions are skipped.
// Threads: main thread only, inside the camera render; not reentrant.
#pragma once

#include "qMath/qmath_types.h"
#include "qModel/qmodel.h"
#include "qModel/vmod_model.h"
#include "qtypes.h"

struct vwNode;

extern Vec3 vModViewVerts[VMOD_SCRATCH_VERTS];
// View-space vertex normals of the model the 3D-device routine is drawing (vertex shading on).
extern Vec3 vModViewNormals[VMOD_SCRATCH_VERTS];

// Back to the start state (threshold 4.0). The model module's start and shutdown call it.
void vModDrawReset();
// Keyword operation: polygons whose doubled screen area is below 2 x area are dropped.
void SetSmallPolygonRejectArea(float area);
float vModGetSmallPolygonThreshold();

// Puts the model's matrix on top of the stack: the model view, or a facade turned to the camera.
void vModLoadModelMatrix(const Model3D* model);
// Gathers the polygon's view-space vertices into vModPolyView and tests its facing: the vertex
// count with the face normal (flipped for the back of a two-sided polygon) and the winding (1
// front, 0 back), or 0 when it faces away or is malformed (count outside 3..64, no indexes, an
// index outside the model).
int32 vModGatherPolygon(const Model3D* model, const vModPolygon& poly, Vec3* normal, int32* winding);
// Model-level shading with the model's matrix on top of the stack: *fogged when fog is on, the
// model is fogged and fog reaches its sphere; *lit when lighting is enabled and lights (or the
// tint) reach it. With two or more, the blend fog colour of the reaching lights is set.
void vModPrepareModelShading(const Model3D* model, int32* fogged, int32* lit);
// vModViewVerts from the model's vertices (morphed when it morphs) by the top matrix. 0 when the
// model has no vertices or more than the array holds.
int32 vModTransformViewVerts(const Model3D* model);
// Animates the model's light points by the frame time and queues their visible positions.
void vModDrawModelLightPoints(Model3D* model);
// Queues one light-point position (model space) in the given 16-bit colour when it is in view.
void vModDrawLightPoint(const Vec3* position, u16 colour, const vModLightPoint* lightPoint);
