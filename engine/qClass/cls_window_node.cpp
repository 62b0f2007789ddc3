// Window nodes: the frame-buffer rectangle a camera draws into and its clear polygons, the
// screen areas that every later frame masks out of rendering.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "qClass/cls_internal.h"
#include "qClass/cls_window.h"
#include "qRender/qrender.h"

namespace {

// Creates window nodes, reads and writes their rectangle and buffer index, and collects clear
// polygons for the rasterizer. The setters and getters reach the record through Data, which yields
// either the class data or null plus the status to return. The low 31 bits of polygonCount double
// as the index of the open polygon: vertices go into that slot, and closing it submits the slot as
// a screen mask and moves on to the next.
vwWindowData* Data(vwNode* window, vwNodeStatus* st) {
  *st = vwNodeCheckClass(window, vwCLASS_WINDOW);
  return *st == vwSTATUS_OK ? static_cast<vwWindowData*>(window->classData) : nullptr;
}

// The low 32 bits of an address, as the creation trace prints them.
unsigned int Word(const void* p) { return static_cast<unsigned int>(reinterpret_cast<uintptr_t>(p)); }

}  // namespace

vwNode* vwWindowNew() {
  vwNode* node = vwNodeNew();
  if (!node) {
    vwClsNullNode();
    return nullptr;
  }
  // Zeroed memory gives the origin (0, 0), no vertices, no closed polygons and the clear switch
  // off, so only the fields that start non-zero are set below.
  auto* w = static_cast<vwWindowData*>(std::calloc(1, sizeof(vwWindowData)));
  if (!w) {
    qERR(QERR_ERROR, "Out of memory creating a window node.");
    vwNodeDestroy(node);
    return nullptr;
  }
  w->width = 1;
  w->height = 1;
  w->bufferIndex = -1;
  // A window made before the video mode is set keeps whatever target the rasterizer holds now.
  w->frameBuffer = qRndrGetTarget(&w->bufferWidth, &w->bufferHeight, &w->bufferDepth, nullptr);
  std::printf("Window (new %x) buffer: %x (%d x %d x %d)\n", Word(w), Word(w->frameBuffer), w->bufferWidth,
              w->bufferHeight, w->bufferDepth);
  node->classType = vwCLASS_WINDOW;
  node->classData = w;
  // The node joins the list only once its class and data are set, so a window found there already
  // has its record.
  vwListAdd(vwLIST_WINDOWS, node);
  return node;
}

vwNodeStatus vwWindowSetResolution(vwNode* window, int32 width, int32 height) {
  vwNodeStatus st;
  vwWindowData* w = Data(window, &st);
  if (!w) return st;
  w->width = width;
  w->height = height;
  return vwSTATUS_OK;
}

vwNodeStatus vwWindowGetResolution(vwNode* window, int32* width, int32* height) {
  vwNodeStatus st;
  vwWindowData* w = Data(window, &st);
  if (!w) return st;
  *width = w->width;
  *height = w->height;
  return vwSTATUS_OK;
}

vwNodeStatus vwWindowSetOrigin(vwNode* window, int32 x, int32 y) {
  vwNodeStatus st;
  vwWindowData* w = Data(window, &st);
  if (!w) return st;
  w->originX = x;
  w->originY = y;
  return vwSTATUS_OK;
}

vwNodeStatus vwWindowGetOrigin(vwNode* window, int32* x, int32* y) {
  vwNodeStatus st;
  vwWindowData* w = Data(window, &st);
  if (!w) return st;
  *x = w->originX;
  *y = w->originY;
  return vwSTATUS_OK;
}

vwNodeStatus vwWindowSetBuffer(vwNode* window, int32 index) {
  vwNodeStatus st;
  vwWindowData* w = Data(window, &st);
  if (!w) return st;
  w->bufferIndex = index;
  return vwSTATUS_OK;
}

vwNodeStatus vwWindowSetClearPolygon(vwNode* window, int32 on) {
  vwNodeStatus st;
  vwWindowData* w = Data(window, &st);
  if (!w) return st;
  // Only bit 31 changes, so the number of closed polygons survives: 0x80000002 switched off
  // becomes 2, and switching on again restores it.
  w->polygonCount = on == 1 ? (w->polygonCount | vwWINDOW_CLEAR_ON) : (w->polygonCount & ~vwWINDOW_CLEAR_ON);
  return vwSTATUS_OK;
}

vwNodeStatus vwWindowAddClearPolygonVertex(vwNode* window, const Vec3* point) {
  vwNodeStatus st;
  vwWindowData* w = Data(window, &st);
  if (!w) return st;
  const uint32 closed = w->polygonCount & vwWINDOW_COUNT_MASK;
  if (closed >= vwWINDOW_CLEAR_POLYGONS) {
    qERR(QERR_ERROR, "ERROR adding window clear polygon vertex.  Clear polygon buffer is full.");
    return vwSTATUS_FAILED;
  }
  // The closed count is also the open slot's index: with two polygons closed, vertices go into
  // slot 2.
  vwClearPolygon& poly = w->clearPolygons[closed];
  const uint32 count = poly.vertexCount & vwWINDOW_COUNT_MASK;
  if (count >= vwWINDOW_CLEAR_VERTICES) {
    qERR(QERR_ERROR, "ERROR adding window clear polygon vertex.  Clear polygon vertex buffer is full.");
    return vwSTATUS_FAILED;
  }
  poly.vertices[count] = Vec3{point->x, point->y, vwWINDOW_CLEAR_Z};
  // The count was masked before the addition, so the flag is set afresh each time: a third vertex
  // turns 0x80000002 into 0x80000003.
  poly.vertexCount = vwWINDOW_VERTEX_ADDED | (count + 1);
  return vwSTATUS_OK;
}

int32 vwWindowCloseClearPolygon(vwNode* window) {
  vwNodeStatus st;
  vwWindowData* w = Data(window, &st);
  if (!w) return st;
  const uint32 closed = w->polygonCount & vwWINDOW_COUNT_MASK;
  if (closed >= vwWINDOW_CLEAR_POLYGONS) {
    qERR(QERR_ERROR, "ERROR closing window clear polygon.  Clear polygon buffer is full.");
    return vwSTATUS_FAILED;
  }
  const vwClearPolygon& poly = w->clearPolygons[closed];
  const int32 count = static_cast<int32>(poly.vertexCount & vwWINDOW_COUNT_MASK);
  qRndrVertex points[vwWINDOW_CLEAR_VERTICES];
  // The add call refuses a fifth vertex, which keeps count within the four entries of points.
  for (int32 i = 0; i < count; i++)
    points[i] = qRndrVertex{poly.vertices[i].x, poly.vertices[i].y, poly.vertices[i].z};
  qRndrAddScreenMask(points, count);
  // This advances the open slot and forces the switch on, even if it was turned off before.
  // Closing the first polygon stores 0x80000001 and returns index 0.
  w->polygonCount = vwWINDOW_CLEAR_ON | (closed + 1);
  return static_cast<int32>(closed);
}
