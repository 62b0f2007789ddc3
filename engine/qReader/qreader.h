// qReader: data trees (.qrd) and the reader's search paths and open archives.
//
// A data tree is nested lists of integers, floats and strings, read out of the .qbd archives
// that are open (never from loose files) and looked up by key: a string element names the
// element that follows it, searched depth-first in file order with letter case counting.
// Owns: the search-directory list, the list of open archives (in opening order) and the primary
// archive, which survives qRdrCloseArchives(0). A tree belongs to whoever opened it (qRdrFree).
// Limits: lists nest at most QRDR_MAX_DEPTH deep; a damaged tree is refused whole.
// Threads: main thread only.
#pragma once

#include <string>

#include "qtypes.h"

enum : int32 {
  QRDR_INT = 1,
  QRDR_FLOAT = 2,
  QRDR_STRING = 3,
  QRDR_LIST = 4,
  QRDR_MAX_DEPTH = 64,
};

// One node. A list's value is an array of N nodes: element 0 is the header {QRDR_INT, N} and
// elements 1..N-1 are the children in file order.
struct qRdrNode {
  int32 type;
  union {
    int32 i;
    float f;
    char* s;  // zero-terminated heap copy
    qRdrNode* list;
  } value;
};

// Number of elements of a list node (header included), 0 for anything else.
inline int32 qRdrListCount(const qRdrNode* n) {
  return n != nullptr && n->type == QRDR_LIST && n->value.list != nullptr ? n->value.list[0].value.i : 0;
}

// ---- Start, paths and archives ----

// Once only (later calls return 0 and do nothing until qRdrShutdown): the empty archive list and
// the search path dirs (';'-separated, may be null). Returns 0.
int qRdrInit(const char* dirs);
// Replaces the search path; 0.
int qRdrSetPath(const char* dirs);
// Adds to the search path; 0.
int qRdrAddPath(const char* dirs);
// Frees the search path and closes every archive, the primary one too.
void qRdrShutdown();
// name itself when it exists; else along dirs (when not empty), then along the search path.
// Empty when not found.
std::string qRdrFindFile(const char* name, const char* dirs);
// Opens an archive and appends it to the list (making it the primary one when asked); 1, or 0
// when it cannot be opened.
int qRdrOpenArchive(const char* path, int primary);
// Closes every archive; with all == 0 the primary one stays open as the only entry.
void qRdrCloseArchives(int all);
// The first open archive's reader positioned at the member (names without letter case), bounded
// to the member and owned by the archive; INVALID_HANDLE_VALUE when none holds it.
HANDLE qRdrSeekArchive(const char* member);

// ---- Trees ----

// Reads the member named by path's file name and extension from the open archives; null when
// no archive holds it or it is damaged (reported).
qRdrNode* qRdrOpen(const char* path);
// Reads one node into node; the bytes read, or 0 for a damaged node, after which node holds
// only what was read so far and must be freed with qRdrFreeNode.
int qRdrRead(HANDLE file, qRdrNode* node);
// count zeroed nodes with the first one's type set; null for count < 1.
qRdrNode* qRdrNewNodes(int type, int count);
// Frees a tree from qRdrOpen (null allowed); returns null.
qRdrNode* qRdrFree(qRdrNode* tree);
// Frees what a node owns (a string, or a list's elements and array) and clears its value.
void qRdrFreeNode(qRdrNode* node);

// The element after the first string element equal to key, depth-first from element 1; null.
qRdrNode* qRdrFindKey(qRdrNode* tree, const char* key);
// The same search starting at element index of list.
qRdrNode* qRdrFindKeyFrom(qRdrNode* list, const char* key, int index);
// The text after key (or of the first child of the list after key); null otherwise.
const char* qRdrGetString(qRdrNode* tree, const char* key);
// A float or an integer (converted) after key, or first in the list after key; 1 when stored.
int qRdrGetFloat(qRdrNode* tree, const char* key, float* out);
// An integer after key, or first in the list after key; floats are not converted. 1 when stored.
int qRdrGetInt(qRdrNode* tree, const char* key, int* out);
