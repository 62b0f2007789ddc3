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

// ---- Construction, setters and getters (cls_window_node.cpp, cls_display.cpp) ----
//
// Each returns 0, 5 for a null node or class data and 3 for a node of another class (reported).

enum : uint32 {
  vwWINDOW_COUNT_MASK = 0x7FFFFFFFu,  // closed clear polygons / vertices of one polygon
  vwWINDOW_CLEAR_ON = 1u << 31,       // polygonCount: the clear-polygons switch
  vwWINDOW_VERTEX_ADDED = 1u << 31,   // vertexCount: a vertex was added
};
constexpr float vwWINDOW_CLEAR_Z = 100.0f;  // depth of every clear-polygon vertex

// A new window at (0, 0) of size 1 x 1, buffer index -1, recording the rasterizer's render
// target of this moment; on the window list. Null with a report when the node array is full.
vwNode* vwWindowNew();
vwNodeStatus vwWindowSetResolution(vwNode* window, int32 width, int32 height);
vwNodeStatus vwWindowGetResolution(vwNode* window, int32* width, int32* height);
vwNodeStatus vwWindowSetOrigin(vwNode* window, int32 x, int32 y);
vwNodeStatus vwWindowGetOrigin(vwNode* window, int32* x, int32* y);
vwNodeStatus vwWindowSetBuffer(vwNode* window, int32 index);
// 1 switches the clear polygons on, any other value off.
vwNodeStatus vwWindowSetClearPolygon(vwNode* window, int32 on);
// Adds a vertex (z replaced by 100) to the open clear polygon: 0, or 1 with a report when four
// polygons are closed or the open one has four vertices already.
vwNodeStatus vwWindowAddClearPolygonVertex(vwNode* window, const Vec3* point);
// Hands the open polygon to the rasterizer's screen masks and switches the clear polygons on:
// the closed polygon's index, or 1 with a report when four are closed already.
int32 vwWindowCloseClearPolygon(vwNode* window);

// A new display at (0, 0) of size 1 x 1, clear colour (0.392, 0.392, 1.0); on the display list.
vwNode* vwDisplayNew();
vwNodeStatus vwDisplaySetResolution(vwNode* display, int32 width, int32 height);
vwNodeStatus vwDisplaySetOrigin(vwNode* display, int32 x, int32 y);
// Stores the colour and makes it the video layer's clear pixel.
vwNodeStatus vwDisplaySetClearColor(vwNode* display, float r, float g, float b);
