// qList: the engine's general container, a circular doubly linked list of untyped data pointers.
//
// Nodes are never freed one by one: removing or freeing a list gives its nodes back to one global
// pool of free nodes (itself a qList, last in first out), and new nodes come from that pool, so
// steady-state use allocates nothing. The pool is created on first use or by qListPoolInit and
// freed by qListPoolFree (nodes still in lists are not freed then). The list never owns or frees
// what its data pointers point to. No fixed limits.
//
// Main thread only: nothing is locked.
#pragma once

#include "qtypes.h"

struct qListNode {
  void* data;
  qListNode* next;
  qListNode* prev;
};

// A list head (heap, zeroed). head is null when empty; head->prev is the tail, the tail's next is
// the head.
struct qList {
  int32 count;
  int32 reserved[3];  // always 0
  qListNode* head;
};

// Returns 0 when data matches key (a search stops there).
using qListCompare = int32 (*)(const void* data, const void* key);

// ---- Pool ----

// Returns the pool unchanged when it exists; otherwise creates it with count new nodes.
qList* qListPoolInit(int32 count);
// Allocates one node and gives it to the pool.
void qListPoolGrow();
// Puts node at the pool's head (creating the pool when it does not exist). Null is ignored.
void qListPoolRelease(qListNode* node);
// Takes the pool's head node; when the pool is empty, allocates one first when grow is non-zero,
// else returns null. A missing pool is created (empty) first.
qListNode* qListPoolTake(int32 grow);
// Frees every free node and the pool itself.
void qListPoolFree();

// ---- Lists ----

// A new, empty list (null only when memory runs out).
qList* qListNew();
// Gives all nodes to the pool, frees the head, returns null. Null is allowed.
qList* qListFree(qList* list);
// A node from the pool (grown when empty) holding data; null only when memory runs out.
qListNode* qListNewNode(void* data);
// Inserts data as the new head; returns the new count, -1 for a null list.
int32 qListPrepend(qList* list, void* data);
// Inserts data at the tail (just before the head); returns the new count, -1 for a null list.
int32 qListAppend(qList* list, void* data);
// Unlinks the first node from the head whose data equals data and gives it to the pool; the next
// node becomes the head when it was the head. Returns the new count; -1 for a null or empty list
// or when data is not in it.
int32 qListRemove(qList* list, const void* data);
// Gives an (unlinked) node to the pool and returns its data; null for a null node.
void* qListReleaseNode(qListNode* node);
// Unlinks the head and returns its data; null for a null or empty list.
void* qListPopHead(qList* list);
// The first node whose data equals data, or null.
qListNode* qListFindNode(const qList* list, const void* data);
// The data of the i-th node from the head (0 is the head); null for a null list or when i is
// negative or not below the count.
void* qListGetNth(const qList* list, int32 i);
// Walks from the head and returns the first data for which compare(data, key) returns 0; null
// when none does or the list is null or empty.
void* qListFindIf(const qList* list, qListCompare compare, const void* key);
// The same operation as qListFindIf.
void* qListFind(const qList* list, qListCompare compare, const void* key);
// The first data whose first int32 equals key (null data are skipped); null when none.
void* qListFindByKey(const qList* list, int32 key);
// The count, 0 for a null list.
int32 qListCount(const qList* list);
