/*
 * Checks that qErrPrintf hands its formatted text to the installed sink and drops it when there is
 * none; Record copies each report into the shared g_reports, which the test clears first.
 */
#include "qError/qerror.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Report {
  int32 severity;
  int32 line;
  std::string text;
};
std::vector<Report> g_reports;

void Record(int32 severity, const char*, int32 line, const std::string& text) {
  g_reports.push_back({severity, line, text});
}

TEST(qErrPrintf, WithoutSinkDoesNothingAndWithSinkFormats) {
  g_reports.clear();
  qErrPrintf(QERR_WARNING, "a.cpp", 1, "dropped %d", 3);
  EXPECT_TRUE(g_reports.empty());

  qErrSetSink(Record);
  qErrPrintf(QERR_ERROR, "a.cpp", 7, "node %s at %d", "n1", 12);
  qErrPrintf(QERR_INFO, "a.cpp", 8, "%s", "");
  qErrSetSink(nullptr);
  qErrPrintf(QERR_ERROR, "a.cpp", 9, "after");

  // Only two of the four calls had a sink, and an empty text still counts as a report.
  ASSERT_EQ(g_reports.size(), 2u);
  EXPECT_EQ(g_reports[0].severity, QERR_ERROR);
  EXPECT_EQ(g_reports[0].line, 7);
  EXPECT_EQ(g_reports[0].text, "node n1 at 12");
  EXPECT_EQ(g_reports[1].text, "");
}

}  // namespace
