/*
 * Sends message boxes down both routes: to a sink, which receives text, caption and flags and
 * chooses the answer, and with no sink set, where a headless run prints the box to stderr and
 * returns the answer of the default button.
 */
#include "platform/msgbox/msgbox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MsgBox, SinkSeesTheBoxAndAnswers) {
  std::string seen;
  plat::MsgBoxSetSink([&](HWND, const std::string& text, const std::string& caption, uint32_t flags) {
    seen = caption + "|" + text + "|" + std::to_string(flags);
    return plat::kIdNo;
  });
  EXPECT_EQ(plat::MsgBoxShow(nullptr, "Save?", "Game", plat::kMbYesNo | plat::kMbIconQuestion), plat::kIdNo);
  // The flags arrive unchanged: in the Win32 values, 4 for yes/no plus 32 for the question icon
  // makes 36.
  EXPECT_EQ(seen, "Game|Save?|36");
  // The sink captures the local string by reference, so it has to go before that string does.
  plat::MsgBoxSetSink(nullptr);
}

TEST(MsgBox, HeadlessBoxesGoToStderrWithTheDefaultAnswer) {
  const struct {
    uint32_t flags;
    int answer;
  } cases[] = {
      {plat::kMbOk | plat::kMbIconError, plat::kIdOk},
      {plat::kMbOkCancel, plat::kIdOk},
      {plat::kMbYesNo | plat::kMbDefButton2, plat::kIdNo},
      {plat::kMbYesNoCancel | plat::kMbDefButton3, plat::kIdCancel},
      {plat::kMbRetryCancel, plat::kIdRetry},
      {plat::kMbOk | plat::kMbDefButton3, plat::kIdOk},  // no third button: the first
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plat::MsgBoxDefaultAnswer(c.flags), c.answer) << c.flags;
  }
  // The tests run with SDL's headless driver, so this one goes to the error stream.
  testing::internal::CaptureStderr();
  EXPECT_EQ(plat::MsgBoxShow(nullptr, "Disk full", "File Error", plat::kMbYesNo | plat::kMbDefButton2),
            plat::kIdNo);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "File Error: Disk full\n");
}

}  // namespace
