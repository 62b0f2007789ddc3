// World database files: the remembered file name and node-index conversions.

#include "qClass/cls_qbd.h"

#include <cstring>

#include "qClass/cls_internal.h"

namespace {

char g_fileName[vCLS_QBD_NAME_MAX + 1] = "";

}  // namespace

int32 vClsForgetFileName() {
  g_fileName[0] = '\0';
  return 0;
}

const char* vClsGetFileName() { return g_fileName; }

int32 vClsNodeToIndex(const vwNode* node) { return node ? vwNodeIndex(node) : -1; }

int32 vClsNodeToFileIndex(const vwNode* node) {
  return (node && (node->slotWord & vwSLOT_FROM_FILE)) ? vwNodeIndex(node) : -1;
}

vwNode* vClsIndexToNode(int32 index) {
  if (index < 0 || index >= vwNodeArrayCapacity()) return nullptr;
  return &vwNodeArrayGet()[index];
}
