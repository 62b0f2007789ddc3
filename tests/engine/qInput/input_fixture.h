// Input on the scripted devices: a fixture that starts the module over a script (configured in
// the test before Start) with a 640 x 480 mouse area, and stops everything again.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/script.h"
#include "qError/qerror.h"
#include "qInput/qinput.h"
#include "settings/qcfg.h"

namespace qintest {

// Classic scan codes used by the tests.
constexpr int32 kEsc = 0x01;
constexpr int32 kTwo = 0x03;
constexpr int32 kTab = 0x0F;
constexpr int32 kQ = 0x10;
constexpr int32 kW = 0x11;
constexpr int32 kLCtrl = 0x1D;
constexpr int32 kA = 0x1E;
constexpr int32 kS = 0x1F;
constexpr int32 kD = 0x20;
constexpr int32 kLShift = 0x2A;
constexpr int32 kB = 0x30;
constexpr int32 kLAlt = 0x38;
constexpr int32 kRShift = 0x36;

// Every report, formatted, for the tests that look for one.
inline std::vector<std::string>& Reports() {
  static std::vector<std::string> reports;
  return reports;
}
inline void Collect(int32, const char*, int32, const std::string& text) { Reports().push_back(text); }

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reports().clear();
    qErrSetSink(Collect);
  }
  void TearDown() override {
    qInCmdMapDestroy();
    qInShutdown();
    qCfgShutdown();
    qErrSetSink(nullptr);
  }
  void Start() {
    ASSERT_EQ(qInInit(nullptr, nullptr), 0);
    qInMouseSetArea(640, 480);
    qInMouseCenter();
  }
  // A key pressed or released before the next poll.
  void Press(int32 scan) { script.Key(0, static_cast<uint32_t>(scan), true); }
  void Release(int32 scan) { script.Key(0, static_cast<uint32_t>(scan), false); }
  bool Reported(const std::string& part) const {
    for (const std::string& r : Reports()) {
      if (r.find(part) != std::string::npos) return true;
    }
    return false;
  }

  plat::InputScript script;
};

}  // namespace qintest
