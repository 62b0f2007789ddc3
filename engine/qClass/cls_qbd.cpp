// World database files: the remembered file name and node-index conversions.

#include "qClass/cls_qbd.h"

#include <cstring>
#include <string>

#include "qClass/cls_internal.h"

namespace {

// Kept whole, so a reload of node graphics always opens the file last read or written.
std::string g_fileName;

}  // namespace

int32 vClsForgetFileName() {
  g_fileName.clear();
  return 0;
}

const char* vClsGetFileName() { return g_fileName.c_str(); }

void vClsSetFileName(const char* path) { g_fileName = path ? path : ""; }

int32 vClsNodeToIndex(const vwNode* node) { return node ? vwNodeIndex(node) : -1; }

int32 vClsNodeToFileIndex(const vwNode* node) {
  return (node && (node->slotWord & vwSLOT_FROM_FILE)) ? vwNodeIndex(node) : -1;
}

vwNode* vClsIndexToNode(int32 index) {
  if (index < 0 || index >= vwNodeArrayCapacity()) return nullptr;
  return &vwNodeArrayGet()[index];
}
