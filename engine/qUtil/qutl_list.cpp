// qList and its pool of free nodes.
#include <cstdlib>
#include <cstring>

#include "qError/qerror.h"
#include "qUtil/qlist.h"

namespace {

// Keeps circular, doubly linked lists whose nodes carry a caller's pointer, and recycles the nodes
// through one shared pool that is itself such a list. Adding to a list takes a node from the pool,
// or from the heap when the pool is empty; removing one gives it back. The lists never free the
// data pointers, which stay the caller's concern.
qList* g_pool = nullptr;

// Zeroed memory is already a valid empty list: null head, count 0.
qList* NewHead() { return static_cast<qList*>(std::calloc(1, sizeof(qList))); }

// Made on first use, so lists work without a call to qListPoolInit.
qList* Pool() {
  if (g_pool == nullptr) g_pool = NewHead();
  return g_pool;
}

// Links q between the tail and the head; an empty list gets q as its only node.
void LinkAtTail(qList* list, qListNode* q) {
  if (list->head == nullptr) {
    q->next = q;
    q->prev = q;
    list->head = q;
  } else {
    // With the ring A, B and head A, adding C finds B through A's prev and gives A, B, C; the head
    // stays A.
    qListNode* r = list->head;
    qListNode* p = r->prev;
    p->next = q;
    r->prev = q;
    q->next = r;
    q->prev = p;
  }
  list->count++;
}

void Unlink(qList* list, qListNode* node) {
  // A node that is its own next is the last one. The node must belong to this list, as only the
  // head and count given here are corrected.
  if (node->next == node) {
    list->head = nullptr;
  } else {
    node->prev->next = node->next;
    node->next->prev = node->prev;
    if (list->head == node) list->head = node->next;
  }
  node->next = node->prev = nullptr;
  list->count--;
}

qListNode* AllocNode() {
  qListNode* node = static_cast<qListNode*>(std::calloc(1, sizeof(qListNode)));
  if (node == nullptr) qERR(QERR_ERROR, "Out of memory for list nodes");
  return node;
}

}  // namespace

qList* qListPoolInit(int32 count) {
  // A pool that exists already, even one made by an earlier list call, is returned without adding
  // count nodes.
  if (g_pool != nullptr) return g_pool;
  if (Pool() == nullptr) return nullptr;
  for (int32 i = 0; i < count; i++) qListPoolGrow();
  return g_pool;
}

void qListPoolGrow() { qListPoolRelease(AllocNode()); }

// The node must be unlinked from its list first, since its links are overwritten here. It is freed
// when there is no pool to hold it.
void qListPoolRelease(qListNode* node) {
  qList* pool = Pool();
  if (node == nullptr || pool == nullptr) {
    std::free(node);
    return;
  }
  node->data = nullptr;
  LinkAtTail(pool, node);
  // In a ring the tail sits just before the head, so moving the head pointer alone makes the new
  // node first; the node released last is reused first.
  pool->head = node;
}

qListNode* qListPoolTake(int32 grow) {
  qList* pool = Pool();
  if (pool == nullptr) return nullptr;
  if (pool->head == nullptr) {
    if (grow == 0) return nullptr;
    return AllocNode();
  }
  qListNode* node = pool->head;
  Unlink(pool, node);
  return node;
}

// Frees the resting nodes only. Nodes still in lists stay valid, and releasing one later starts a
// new pool.
void qListPoolFree() {
  if (g_pool == nullptr) return;
  while (g_pool->head != nullptr) {
    qListNode* node = g_pool->head;
    Unlink(g_pool, node);
    std::free(node);
  }
  std::free(g_pool);
  g_pool = nullptr;
}

qList* qListNew() { return NewHead(); }

// The nodes return to the pool and their data pointers are dropped, so a caller that owns the data
// must free it beforehand, as qUtlPathListFree does.
qList* qListFree(qList* list) {
  if (list == nullptr) return nullptr;
  while (list->head != nullptr) qListPopHead(list);
  std::free(list);
  return nullptr;
}

qListNode* qListNewNode(void* data) {
  qListNode* node = qListPoolTake(1);
  if (node != nullptr) node->data = data;
  return node;
}

int32 qListPrepend(qList* list, void* data) {
  if (list == nullptr) return -1;
  qListNode* node = qListNewNode(data);
  if (node == nullptr) return -1;
  LinkAtTail(list, node);
  list->head = node;
  return list->count;
}

int32 qListAppend(qList* list, void* data) {
  if (list == nullptr) return -1;
  qListNode* node = qListNewNode(data);
  if (node == nullptr) return -1;
  LinkAtTail(list, node);
  return list->count;
}

int32 qListRemove(qList* list, const void* data) {
  // Matches by address, not content, and removes only the first node holding it. A null list finds
  // nothing and gives -1.
  qListNode* node = qListFindNode(list, data);
  if (node == nullptr) return -1;
  Unlink(list, node);
  qListReleaseNode(node);
  return list->count;
}

void* qListReleaseNode(qListNode* node) {
  if (node == nullptr) return nullptr;
  void* data = node->data;
  qListPoolRelease(node);
  return data;
}

void* qListPopHead(qList* list) {
  // Null can also be the stored data of a real node, so a loop that must empty a list should test
  // its count or head.
  if (list == nullptr || list->head == nullptr) return nullptr;
  qListNode* node = list->head;
  Unlink(list, node);
  return qListReleaseNode(node);
}

qListNode* qListFindNode(const qList* list, const void* data) {
  if (list == nullptr || list->head == nullptr) return nullptr;
  qListNode* node = list->head;
  do {
    if (node->data == data) return node;
    node = node->next;
  } while (node != list->head);
  return nullptr;
}

void* qListGetNth(const qList* list, int32 i) {
  if (list == nullptr || i < 0 || i >= list->count) return nullptr;
  qListNode* node = list->head;
  while (i-- > 0) node = node->next;
  return node->data;
}

void* qListFindIf(const qList* list, qListCompare compare, const void* key) {
  if (list == nullptr || list->head == nullptr || compare == nullptr) return nullptr;
  qListNode* node = list->head;
  do {
    // The comparison follows strcmp: 0 means a match, and the search ends at the first one from
    // the head.
    if (compare(node->data, key) == 0) return node->data;
    node = node->next;
  } while (node != list->head);
  return nullptr;
}

void* qListFind(const qList* list, qListCompare compare, const void* key) {
  return qListFindIf(list, compare, key);
}

void* qListFindByKey(const qList* list, int32 key) {
  if (list == nullptr || list->head == nullptr) return nullptr;
  qListNode* node = list->head;
  do {
    if (node->data != nullptr) {
      int32 first;
      // The key is the first four bytes of the data, which must be at least that long; memcpy
      // reads them whatever the alignment.
      std::memcpy(&first, node->data, sizeof first);
      if (first == key) return node->data;
    }
    node = node->next;
  } while (node != list->head);
  return nullptr;
}

int32 qListCount(const qList* list) { return list == nullptr ? 0 : list->count; }
