// Data trees: reading the file form, freeing, and the key lookup with its accessors.
#include <cstdlib>
#include <cstring>

#include "platform/fs/fs.h"
#include "qError/qerror.h"
#include "qReader/qreader.h"
#include "qUtil/qutil.h"

namespace {

// The smallest node on file: a type and a 4-byte value (or string length, or list count).
constexpr int64_t kMinNodeBytes = 8;

// Reads the type, then the value it calls for, and calls itself for each child of a list. The
// result is the number of bytes used, so 0 can stand for failure. A failed call frees nothing:
// whatever was attached to node stays there for the caller to release.
int ReadNode(HANDLE file, qRdrNode* node, int depth) {
  int32_t type = 0;
  if (!plat::FileReadS32(file, &type)) {
    qERR(QERR_ERROR, "qRdrRead: the data ends inside a node");
    return 0;
  }
  node->type = type;
  // Cleared before anything can fail, so freeing a half-read string or list node finds null rather
  // than a stale pointer.
  node->value.list = nullptr;
  switch (type) {
    case QRDR_INT:
    case QRDR_FLOAT: {
      uint32_t bits = 0;
      if (!plat::FileReadU32(file, &bits)) {
        qERR(QERR_ERROR, "qRdrRead: the data ends inside a number");
        return 0;
      }
      // Integer and float share this path because the four bytes are copied as they stand, without
      // conversion.
      std::memcpy(&node->value, &bits, 4);
      return 8;
    }
    case QRDR_STRING: {
      char* text = nullptr;
      const int32 n = qUtlReadString(file, &text);
      if (text == nullptr) return 0;  // a bad length, reported by the string reader
      node->value.s = text;
      return 4 + n;
    }
    case QRDR_LIST: {
      int32_t count = 0;
      if (!plat::FileReadS32(file, &count)) {
        qERR(QERR_ERROR, "qRdrRead: the data ends inside a list");
        return 0;
      }
      // The header is counted but not stored as a child, hence count - 1. With 40 bytes left, at
      // most 5 children fit, so a count of 6 passes and 7 is refused before any array is
      // allocated.
      if (count < 1 || (count - 1) > plat::FileRemaining(file) / kMinNodeBytes) {
        qERR(QERR_ERROR, "qRdrRead: list count %d does not fit the data", count);
        return 0;
      }
      // The outermost list has depth 1, so 64 nested lists pass and the 65th is refused, which
      // bounds the recursion.
      if (depth > QRDR_MAX_DEPTH) {
        qERR(QERR_ERROR, "qRdrRead: lists nested deeper than %d", QRDR_MAX_DEPTH);
        return 0;
      }
      qRdrNode* elements = qRdrNewNodes(QRDR_INT, count);
      elements[0].value.i = count;
      // Attached before the children are read, so a failure further down still leaves the array
      // reachable from the root. Children not yet read are zeroed, and type 0 owns nothing when
      // freed.
      node->value.list = elements;
      // Type and count take 8 bytes; a list of two integers has count 3 and returns 8 + 8 + 8 =
      // 24.
      int total = 8;
      for (int32_t i = 1; i < count; ++i) {
        const int n = ReadNode(file, &elements[i], depth + 1);
        if (n == 0) return 0;
        total += n;
      }
      return total;
    }
    default:
      qERR(QERR_ERROR, "Invalid reader node type in qRdrRead()");
      return 0;
  }
}

}  // namespace

int qRdrRead(HANDLE file, qRdrNode* node) {
  if (node == nullptr) return 0;
  return ReadNode(file, node, 1);
}

qRdrNode* qRdrNewNodes(int type, int count) {
  if (count < 1) return nullptr;
  qRdrNode* nodes = static_cast<qRdrNode*>(std::calloc(static_cast<size_t>(count), sizeof(qRdrNode)));
  nodes[0].type = type;
  return nodes;
}

void qRdrFreeNode(qRdrNode* node) {
  if (node == nullptr) return;
  if (node->type == QRDR_STRING) {
    std::free(node->value.s);
  } else if (node->type == QRDR_LIST && node->value.list != nullptr) {
    const int32 n = node->value.list[0].value.i;
    // Starts at 1 because element 0 is the header. The children go first, since their strings and
    // arrays are reachable only through this array.
    for (int32 i = 1; i < n; ++i) qRdrFreeNode(&node->value.list[i]);
    std::free(node->value.list);
  }
  // The type stays, but with a null value a second call on the same node frees nothing more.
  node->value.list = nullptr;
}

qRdrNode* qRdrFree(qRdrNode* tree) {
  if (tree != nullptr) {
    qRdrFreeNode(tree);
    std::free(tree);
  }
  return nullptr;
}

qRdrNode* qRdrFindKeyFrom(qRdrNode* list, const char* key, int index) {
  if (list == nullptr || list->type != QRDR_LIST || list->value.list == nullptr || key == nullptr)
    return nullptr;
  qRdrNode* elements = list->value.list;
  const int32 n = elements[0].value.i;
  // An index below 1 is raised to 1 to skip the header; one at or past the count finds nothing.
  for (int32 i = index < 1 ? 1 : index; i < n; ++i) {
    qRdrNode* e = &elements[i];
    if (e->type == QRDR_LIST) {
      // A nested list is searched completely before the next sibling, so a deep match early in the
      // file wins over a shallow one later.
      if (qRdrNode* found = qRdrFindKeyFrom(e, key, 1)) return found;
    } else if (e->type == QRDR_STRING && i + 1 < n && std::strcmp(e->value.s, key) == 0) {
      return &elements[i + 1];
    }
  }
  return nullptr;
}

qRdrNode* qRdrFindKey(qRdrNode* tree, const char* key) { return qRdrFindKeyFrom(tree, key, 1); }

namespace {

// The node after key, or the first child of the list after key.
const qRdrNode* ValueOrFirstChild(qRdrNode* tree, const char* key, bool* fromList) {
  const qRdrNode* n = qRdrFindKey(tree, key);
  *fromList = false;
  if (n != nullptr && n->type == QRDR_LIST) {
    *fromList = true;
    // The count includes the header, so more than 1 means at least one child; an empty list gives
    // null, the same as a missing key.
    return qRdrListCount(n) > 1 ? &n->value.list[1] : nullptr;
  }
  return n;
}

}  // namespace

const char* qRdrGetString(qRdrNode* tree, const char* key) {
  bool fromList = false;
  const qRdrNode* n = ValueOrFirstChild(tree, key, &fromList);
  // The text still belongs to the tree and is valid only until the tree is freed.
  return n != nullptr && n->type == QRDR_STRING ? n->value.s : nullptr;
}

int qRdrGetFloat(qRdrNode* tree, const char* key, float* out) {
  bool fromList = false;
  const qRdrNode* n = ValueOrFirstChild(tree, key, &fromList);
  // On failure out is left untouched, so a caller can put a default there first.
  if (n == nullptr || out == nullptr) return 0;
  if (n->type == QRDR_FLOAT) {
    *out = n->value.f;
    return 1;
  }
  if (n->type == QRDR_INT) {
    *out = static_cast<float>(n->value.i);
    return 1;
  }
  return 0;
}

int qRdrGetInt(qRdrNode* tree, const char* key, int* out) {
  bool fromList = false;
  const qRdrNode* n = ValueOrFirstChild(tree, key, &fromList);
  if (n == nullptr || out == nullptr || n->type != QRDR_INT) return 0;
  *out = n->value.i;
  return 1;
}
