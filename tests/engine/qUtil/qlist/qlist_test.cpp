// The pooled circular list: order, ring links, removal and the pool's counts.
#include "qUtil/qlist.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// NewList records each list so that TearDown can free it, and the pool goes last because freeing a
// list hands its nodes back to the pool. The pool is shared by the whole program, so freeing it
// here lets the next test start without one.
class qListTest : public testing::Test {
 protected:
  void TearDown() override {
    for (qList* list : lists_) qListFree(list);
    qListPoolFree();
  }
  qList* NewList() {
    lists_.push_back(qListNew());
    return lists_.back();
  }
  // Asking for 0 nodes returns the pool that already exists with its count unchanged, so looking
  // does not disturb what is measured.
  int32 PoolCount() { return qListCount(qListPoolInit(0)); }

  int a_ = 1, b_ = 2, c_ = 3;

 private:
  std::vector<qList*> lists_;
};

// The data from the head, checked both ways round the ring.
std::vector<void*> Walk(const qList* list) {
  std::vector<void*> forward;
  if (list->head == nullptr) return forward;
  const qListNode* n = list->head;
  // The size limit ends the walk when a broken ring never returns to the head. With a count of 3
  // the loop stops after a fourth entry, and the size check below then fails instead of the test
  // hanging.
  do {
    forward.push_back(n->data);
    EXPECT_EQ(n->next->prev, n);
    n = n->next;
  } while (n != list->head && forward.size() <= static_cast<size_t>(list->count));
  EXPECT_EQ(static_cast<int32>(forward.size()), list->count);
  return forward;
}

TEST_F(qListTest, PrependAndAppendOrder) {
  qList* pre = NewList();
  qList* app = NewList();
  EXPECT_EQ(qListPrepend(pre, &a_), 1);
  EXPECT_EQ(qListPrepend(pre, &b_), 2);
  EXPECT_EQ(qListPrepend(pre, &c_), 3);
  EXPECT_EQ(Walk(pre), (std::vector<void*>{&c_, &b_, &a_}));
  qListAppend(app, &a_);
  qListAppend(app, &b_);
  EXPECT_EQ(qListAppend(app, &c_), 3);
  EXPECT_EQ(Walk(app), (std::vector<void*>{&a_, &b_, &c_}));
  EXPECT_EQ(app->head->prev->data, &c_);

  EXPECT_EQ(qListGetNth(app, 0), &a_);
  EXPECT_EQ(qListGetNth(app, 2), &c_);
  EXPECT_EQ(qListGetNth(app, 3), nullptr);
  EXPECT_EQ(qListGetNth(app, -1), nullptr);
  EXPECT_EQ(qListGetNth(nullptr, 0), nullptr);
  EXPECT_EQ(qListPrepend(nullptr, &a_), -1);
  EXPECT_EQ(qListAppend(nullptr, &a_), -1);
  EXPECT_EQ(qListCount(nullptr), 0);
}

TEST_F(qListTest, RemoveKeepsTheRingClosed) {
  qList* list = NewList();
  qListAppend(list, &a_);
  qListAppend(list, &b_);
  qListAppend(list, &c_);
  EXPECT_EQ(qListRemove(list, &a_), 2);
  EXPECT_EQ(list->head->data, &b_);
  EXPECT_EQ(Walk(list), (std::vector<void*>{&b_, &c_}));
  EXPECT_EQ(list->head->prev->data, &c_);
  // A missing item gives -1, which keeps it apart from the 0 returned below when the last item
  // goes and none are left.
  EXPECT_EQ(qListRemove(list, &a_), -1);
  EXPECT_EQ(qListPopHead(list), &b_);
  EXPECT_EQ(qListRemove(list, &c_), 0);
  EXPECT_EQ(list->count, 0);
  EXPECT_EQ(list->head, nullptr);
  EXPECT_EQ(qListRemove(list, &c_), -1);
  EXPECT_EQ(qListPopHead(list), nullptr);
  EXPECT_EQ(qListRemove(nullptr, &c_), -1);
}

// The key stands first because qListFindByKey is given no type or offset, only the stored data
// pointers.
struct Keyed {
  int32 key;
  const char* name;
};

TEST_F(qListTest, Searches) {
  Keyed k1 = {10, "one"}, k2 = {20, "two"}, k3 = {20, "three"};
  qList* list = NewList();
  qListAppend(list, &k1);
  qListAppend(list, &k2);
  qListAppend(list, &k3);
  // Both k2 and k3 have key 20, and the one nearer the head is returned.
  EXPECT_EQ(qListFindByKey(list, 20), &k2);
  EXPECT_EQ(qListFindByKey(list, 30), nullptr);
  EXPECT_EQ(qListFindNode(list, &k3)->data, &k3);
  EXPECT_EQ(qListFindNode(list, &a_), nullptr);
  // The comparer returns 0 for a match and compares the pointers, not the characters, so a search
  // must pass the very pointer stored in the entry.
  const auto byName = [](const void* data, const void* key) -> int32 {
    return static_cast<const Keyed*>(data)->name == static_cast<const char*>(key) ? 0 : 1;
  };
  EXPECT_EQ(qListFindIf(list, byName, k3.name), &k3);
  EXPECT_EQ(qListFind(list, byName, "none"), nullptr);
  EXPECT_EQ(qListFindIf(nullptr, byName, k3.name), nullptr);
}

TEST_F(qListTest, NodesComeFromAndGoBackToThePool) {
  // The pool is made once; a second init leaves it as it is.
  qList* pool = qListPoolInit(4);
  EXPECT_EQ(qListCount(pool), 4);
  EXPECT_EQ(qListPoolInit(100), pool);
  EXPECT_EQ(PoolCount(), 4);

  // This list is made without NewList because the test frees it itself, and TearDown would
  // otherwise free it a second time.
  qList* list = qListNew();
  for (int i = 0; i < 6; i++) qListAppend(list, &a_);  // four from the pool, two new
  EXPECT_EQ(PoolCount(), 0);
  // With the pool empty, 0 means take only what is there, while 1 lets a new node be made.
  EXPECT_EQ(qListPoolTake(0), nullptr);
  qListNode* grown = qListPoolTake(1);
  ASSERT_NE(grown, nullptr);
  qListReleaseNode(grown);
  EXPECT_EQ(PoolCount(), 1);

  // All six entries hold the same pointer but only one is removed. Its node joins the released
  // one, making 2 in the pool, and freeing the list adds the other 5 to reach 7.
  EXPECT_EQ(qListRemove(list, &a_), 5);
  EXPECT_EQ(PoolCount(), 2);
  EXPECT_EQ(qListFree(list), nullptr);
  EXPECT_EQ(PoolCount(), 7);
  EXPECT_EQ(qListFree(nullptr), nullptr);

  // Last in, first out.
  qListNode* last = qListNewNode(&b_);
  qListReleaseNode(last);
  EXPECT_EQ(qListPoolTake(0), last);
  EXPECT_EQ(qListReleaseNode(last), nullptr);  // released nodes keep no data
  EXPECT_EQ(qListReleaseNode(nullptr), nullptr);

  qListPoolFree();
  EXPECT_EQ(qListPoolTake(0), nullptr);  // a missing pool is made again, empty
  qListPoolGrow();
  EXPECT_EQ(PoolCount(), 1);
}

}  // namespace
