/*
 * These tests turn a pattern with stars into a run of numbered names, written into the caller's
 * own buffer. The first call puts zeros over the stars, and each further call counts up in the
 * same buffer, so it must outlive them all.
 */
#include <gtest/gtest.h>

#include <string>

#include "qUtil/qutil.h"

namespace {

TEST(NumberedNames, TwoStarsCountFrom00To99ThenStop) {
  char pattern[] = "a**.b";
  ASSERT_EQ(qUtlNumberedNameFirst(pattern), pattern);
  EXPECT_STREQ(pattern, "a00.b");
  std::string last;
  int count = 1;
  while (char* name = qUtlNumberedNameNext()) {
    last = name;
    ++count;
    if (count == 2) {
      EXPECT_STREQ(name, "a01.b");
    }
    if (count == 11) {
      EXPECT_STREQ(name, "a10.b");  // the carry into the left digit
    }
  }
  EXPECT_EQ(count, 100);
  EXPECT_EQ(last, "a99.b");
  EXPECT_STREQ(pattern, "a99.b");                 // the call that ran out wrote nothing
  EXPECT_STREQ(qUtlNumberedNameNext(), "a01.b");  // the counter wrapped to 00
}

TEST(NumberedNames, OnlyTheRightmostFiveStarsCount) {
  char six[] = "s******";
  ASSERT_NE(qUtlNumberedNameFirst(six), nullptr);
  EXPECT_STREQ(six, "s*00000");
  EXPECT_STREQ(qUtlNumberedNameNext(), "s*00001");

  char spread[] = "*x*y*";
  ASSERT_NE(qUtlNumberedNameFirst(spread), nullptr);
  for (int i = 0; i < 12; ++i) qUtlNumberedNameNext();
  // Twelve steps from 000 give 012, one digit to each star.
  EXPECT_STREQ(spread, "0x1y2");

  char none[] = "plain.sav";
  EXPECT_EQ(qUtlNumberedNameFirst(none), nullptr);
  // A failed start also drops the earlier pattern, so there is nothing left to count.
  EXPECT_EQ(qUtlNumberedNameNext(), nullptr);
  EXPECT_EQ(qUtlNumberedNameFirst(nullptr), nullptr);
  qUtlShutdown();
}

}  // namespace
