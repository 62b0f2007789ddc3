// Window and display nodes: child removal.

#include "qClass/cls_window.h"

#include "qClass/cls_internal.h"

// Both calls reject a null argument and detach through the shared node routine; the window returns
// its status, the display returns success regardless.
vwNodeStatus vwWindowDeleteChild(vwNode* window, vwNode* child) {
  if (!window || !child) return vwClsNullNode();
  return vwNodeDetachChild(window, child);
}

vwNodeStatus vwDisplayDeleteChild(vwNode* display, vwNode* child) {
  if (!display || !child) return vwClsNullNode();
  vwNodeDetachChild(display, child);
  return vwSTATUS_OK;
}
