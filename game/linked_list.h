// linked_list: the game's singly linked record lists, each a {head, tail, count} (some with a
// cursor besides) over records that link through their own `next`. Header only, no state.
#pragma once

#include "qtypes.h"

template <typename T>
struct RecordList {
  T* head = nullptr;
  T* tail = nullptr;
  int32 count = 0;
};

// Appends the record at the tail.
template <typename List, typename T>
inline void ListAppend(List* list, T* item) {
  item->next = nullptr;
  if (list->tail) {
    list->tail->next = item;
  } else {
    list->head = item;
  }
  list->tail = item;
  list->count++;
}

// Unlinks the record (not freed): true when it was in the list.
template <typename List, typename T>
inline bool ListUnlink(List* list, T* item) {
  T* before = nullptr;
  for (T* t = list->head; t; before = t, t = t->next) {
    if (t != item) continue;
    (before ? before->next : list->head) = t->next;
    if (list->tail == t) list->tail = before;
    list->count--;
    t->next = nullptr;
    return true;
  }
  return false;
}

// Deletes every record; the list is empty again.
template <typename List>
inline void ListDeleteAll(List* list) {
  for (auto* t = list->head; t;) {
    auto* following = t->next;
    delete t;
    t = following;
  }
  *list = List{};
}
