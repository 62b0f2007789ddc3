// A table of edge cases for the math tests: each row computes some floats and names the values
// they must have.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "qMath/qmath_types.h"

namespace qmthtest {

struct Case {
  const char* name;
  std::function<std::vector<float>()> actual;
  std::vector<float> expected;
  float tolerance;  // 0: the same value (signed zeros compare equal)
};

inline std::vector<float> V(const Vec3& v) { return {v.x, v.y, v.z}; }

inline void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<float> got = c.actual();
    ASSERT_EQ(got.size(), c.expected.size());
    for (size_t i = 0; i < got.size(); i++) {
      if (c.tolerance == 0) {
        EXPECT_EQ(got[i], c.expected[i]) << "component " << i;
      } else {
        EXPECT_NEAR(got[i], c.expected[i], c.tolerance) << "component " << i;
      }
    }
  }
}

}  // namespace qmthtest
