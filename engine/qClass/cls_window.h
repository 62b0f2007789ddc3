// Window (class 3) and display (class 4) nodes: the frame-buffer rectangle a camera renders
// into, with up to four clear polygons, and the screen with its size and clear colour. Stored
// in world files as 248- and 28-byte records.
//
// So far this holds the records and the child removal; the constructors and setters are built
// with the windows and displays themselves. Main thread only.
#pragma once

#include "qClass/cls_node.h"

enum : int32 {
  vwWINDOW_CLEAR_POLYGONS = 4,
  vwWINDOW_CLEAR_VERTICES = 4,
};

struct vwClearPolygon {
  Vec3 vertices[vwWINDOW_CLEAR_VERTICES];  // z always 100
  uint32 vertexCount;                      // bit 31 set once a vertex was added
};

struct vwWindowData {
  int32 originX, originY;
  int32 width, height;
  vwClearPolygon clearPolygons[vwWINDOW_CLEAR_POLYGONS];
  uint32 polygonCount;  // bits 0-30 closed polygons; bit 31 the clear-polygons switch
  int32 bufferIndex;
  uint16* frameBuffer;
  int32 bufferWidth, bufferHeight, bufferDepth;
};

struct vwDisplayData {
  int32 originX, originY;
  int32 width, height;
  float clearColor[3];
};

vwNodeStatus vwWindowDeleteChild(vwNode* window, vwNode* child);
vwNodeStatus vwDisplayDeleteChild(vwNode* display, vwNode* child);
