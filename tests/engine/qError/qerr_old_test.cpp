#include "qError/qerr_old.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qError/qerror.h"

namespace {

std::vector<std::pair<int32, std::string>> g_seen;
void Keep(int32 severity, const char*, int32, const std::string& text) {
  g_seen.emplace_back(severity, text);
}

TEST(qErrReport, ReportsTheSharedTextAsTextAndKeepsItBounded) {
  g_seen.clear();
  qErrSetSink(Keep);
  // A '%' in the text is reported as it is, never read as a conversion.
  qErrFormat("node %s: 100%% done, %%s %%n", "cam1");
  qErrReport(QERR_WARNING);
  // A text longer than the buffer is cut to fit; the full length is returned.
  const std::string longText(3000, 'x');
  EXPECT_EQ(qErrFormat("%s", longText.c_str()), 3000);
  qErrReport(QERR_ERROR);
  qErrSetSink(nullptr);

  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_EQ(g_seen[0].first, QERR_WARNING);
  EXPECT_EQ(g_seen[0].second, "node cam1: 100% done, %s %n");
  EXPECT_EQ(g_seen[1].second, std::string(QERR_TEXT_SIZE - 1, 'x'));
  EXPECT_EQ(qErrInit(nullptr, 0xE00, "korvel.err"), 0);
}

}  // namespace
