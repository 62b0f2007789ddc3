// Display nodes: the screen's size and the colour the frame is cleared to.

#include <cstdlib>

#include "qClass/cls_internal.h"
#include "qClass/cls_window.h"
#include "qVideo/qvideo.h"

namespace {

// The setters go through this check: on a node that vwNodeCheckClass does not accept as a display
// it gives null, and the caller hands *st back without touching a record.
vwDisplayData* Data(vwNode* display, vwNodeStatus* st) {
  *st = vwNodeCheckClass(display, vwCLASS_DISPLAY);
  return *st == vwSTATUS_OK ? static_cast<vwDisplayData*>(display->classData) : nullptr;
}

}  // namespace

vwNode* vwDisplayNew() {
  vwNode* node = vwNodeNew();
  if (!node) {
    vwClsNullNode();
    return nullptr;
  }
  // Zeroed memory, so the origin starts at 0, 0; the lines below set the fields with another start
  // value.
  auto* d = static_cast<vwDisplayData*>(std::calloc(1, sizeof(vwDisplayData)));
  if (!d) {
    qERR(QERR_ERROR, "Out of memory creating a display node.");
    vwNodeDestroy(node);
    return nullptr;
  }
  d->width = 1;
  d->height = 1;
  d->clearColor[0] = 0.392f;
  d->clearColor[1] = 0.392f;
  d->clearColor[2] = 1.0f;
  node->classType = vwCLASS_DISPLAY;
  node->classData = d;
  // The node joins the list last, with class and data in place, so a walk of the list finds no
  // half-built display.
  vwListAdd(vwLIST_DISPLAYS, node);
  return node;
}

vwNodeStatus vwDisplaySetResolution(vwNode* display, int32 width, int32 height) {
  vwNodeStatus st;
  vwDisplayData* d = Data(display, &st);
  if (!d) return st;
  d->width = width;
  d->height = height;
  return vwSTATUS_OK;
}

vwNodeStatus vwDisplaySetOrigin(vwNode* display, int32 x, int32 y) {
  vwNodeStatus st;
  vwDisplayData* d = Data(display, &st);
  if (!d) return st;
  d->originX = x;
  d->originY = y;
  return vwSTATUS_OK;
}

vwNodeStatus vwDisplaySetClearColor(vwNode* display, float r, float g, float b) {
  vwNodeStatus st;
  vwDisplayData* d = Data(display, &st);
  if (!d) return st;
  d->clearColor[0] = r;
  d->clearColor[1] = g;
  d->clearColor[2] = b;
  // The record holds 0..1 channels, as its default (0.392, 0.392, 1) and the scripts' colours
  // do; the pixel packing takes 0..255.
  float bytes[3];
  for (int32 i = 0; i < 3; ++i) {
    const float c = d->clearColor[i];
    // The negated test also sends NaN to 0. 0.392 becomes 99.96, 1.5 is cut to 255 and -0.2 to 0,
    // while the record keeps the values as passed.
    bytes[i] = !(c > 0.0f) ? 0.0f : (c >= 1.0f ? 255.0f : c * 255.0f);
  }
  qVidSetClearColor(qVidPackVec3(bytes));
  return vwSTATUS_OK;
}
