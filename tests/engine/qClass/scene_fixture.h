// A started node array with recorded reports, and builders for nodes of the classes whose own
// constructors live elsewhere.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "qClass/qclass.h"
#include "qError/qerror.h"
#include "qUtil/qutil.h"

namespace scene {

inline std::vector<std::string>& Reports() {
  static std::vector<std::string> reports;
  return reports;
}

inline void Record(int32, const char*, int32, const std::string& text) { Reports().push_back(text); }

inline bool Reported(const std::string& part) {
  for (const std::string& r : Reports()) {
    if (r.find(part) != std::string::npos) return true;
  }
  return false;
}

// A node of any class with zeroed class data of `size` bytes, on its class list like its
// constructor would put it.
inline vwNode* TypedNode(int32 classType, size_t size) {
  vwNode* node = vwNodeNew();
  if (!node) return nullptr;
  node->classType = classType;
  node->classData = size ? std::calloc(1, size) : nullptr;
  static const int32 kClassList[vwCLASS_COUNT] = {-1, 8, 13, 14, 15, -1, -1, 11, 12, 9, 10, -1};
  if (kClassList[classType] >= 0) vwListAdd(kClassList[classType], node);
  return node;
}

// An 8-vertex model of a box from `a` to `b`.
struct BoxModel {
  Vec3 verts[2];
  Model3D model{};
  BoxModel(Vec3 a, Vec3 b) {
    verts[0] = a;
    verts[1] = b;
    model.vertCount = 2;
    model.verts = verts;
  }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reports().clear();
    qErrSetSink(Record);
    qFrameClock.frameTime = 0.0f;
    if (capacity_ > 0) {
      ASSERT_EQ(vwNodeArraySetSize(capacity_), 0);
    }
    ASSERT_EQ(vwNodeArrayInit(), 0);
  }
  void TearDown() override {
    vClsShutdown();
    EXPECT_EQ(qMthStackDepth(), 0);
    qMthShutdown();
    qErrSetSink(nullptr);
  }
  int32 capacity_ = 0;
};

}  // namespace scene
