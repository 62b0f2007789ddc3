// The engine's module start-up: the printed report, in order and spacing, its PASSED/FAILED rule
// (the sound module passes on non-zero), the 3Dfx mouse level, and a shutdown that lets every
// module start again.

#include "app/engine_modules.h"

#include <gtest/gtest.h>

#include <string>

#include "qEffect/qeffect.h"
#include "qInput/qinput.h"
#include "qSound/qsound.h"
#include "qVideo/qvideo.h"

namespace {

std::string Start(HWND window = nullptr) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(qEngineStartModules(window), TRUE);
  return testing::internal::GetCapturedStdout();
}

// The report with the image module's line taken out: whether it passes depends on the texture
// archives the environment offers, which this test does not control.
std::string WithoutImageLine(const std::string& out) {
  const size_t at = out.find("qImgInit:  ");
  if (at == std::string::npos) return out;
  return out.substr(0, at) + out.substr(out.find('\n', at) + 1);
}

class EngineModulesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    qEngineStopModules();
    qVidState.driverType = 0;
  }
};

TEST_F(EngineModulesTest, StartPrintsEachModuleInOrderAndShutdownLetsThemStartAgain) {
  const std::string out = Start();
  EXPECT_NE(out.find("qImgInit:  "), std::string::npos) << out;
  EXPECT_EQ(WithoutImageLine(out),
            "vModInit:  PASSED\n"
            "vClsInit:  PASSED\n"
            "qEffInit:  PASSED\n"
            "qRndrInit: PASSED\n"
            "qSndInit:  PASSED\n"
            "qUtlInit:  PASSED\n"
            "qWepInit:  PASSED\n"
            "qInInit:  PASSED\n");
  EXPECT_TRUE(qSndIsStarted());
  EXPECT_TRUE(qInIsStarted());
  EXPECT_TRUE(qEffIsStarted());

  qEngineStopModules();
  EXPECT_FALSE(qSndIsStarted());
  EXPECT_FALSE(qInIsStarted());
  EXPECT_FALSE(qEffIsStarted());
  EXPECT_EQ(WithoutImageLine(Start()), WithoutImageLine(out));
}

TEST_F(EngineModulesTest, ModulesAlreadyStartedAreReportedFailedAndTheStartStillSucceeds) {
  Start();
  const std::string again = Start();  // sound gives 0 and input 1 when already started
  EXPECT_NE(again.find("qSndInit:  FAILED\n"), std::string::npos) << again;
  EXPECT_NE(again.find("qInInit:  FAILED\n"), std::string::npos) << again;
  EXPECT_NE(again.find("vModInit:  PASSED\n"), std::string::npos) << again;
}

TEST_F(EngineModulesTest, Only3dfxDriverMakesTheMouseExclusiveBeforeInputStarts) {
  const struct {
    int32 driverType;
    int32 level;
  } cases[] = {{0, QIN_MOUSE_LEVEL_NONEXCLUSIVE}, {1, QIN_MOUSE_LEVEL_NONEXCLUSIVE}, {2, QIN_MOUSE_LEVEL_EXCLUSIVE}};
  for (const auto& c : cases) {
    qInMouseSetCooperativeLevel(QIN_MOUSE_LEVEL_NONEXCLUSIVE);
    qVidState.driverType = c.driverType;
    Start();
    EXPECT_EQ(qInMouseGetCooperativeLevel(), c.level) << c.driverType;
    qEngineStopModules();
  }
}

TEST_F(EngineModulesTest, SoundStartRemembersTheWindow) {
  int token = 0;
  HWND window = reinterpret_cast<HWND>(&token);
  Start(window);
  EXPECT_EQ(qSndGetWindow(), window);
}

}  // namespace
