// Shared set-up of the interpreter tests: a game-like tree in a temporary folder
// (<tmp>/bin is the working folder of the scripts, <tmp>/data the data folder), the messages
// of the print callback and the diagnostics, recorded in order.
#pragma once

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "qError/qerror.h"
#include "qInterp/qinterp.h"
#include "tests/support/support.h"

namespace itest {

inline std::vector<std::string>& Printed() {
  static std::vector<std::string> lines;
  return lines;
}
inline std::vector<std::string>& Reports() {
  static std::vector<std::string> lines;
  return lines;
}

inline void RecordPrint(const char* format, va_list args) {
  char text[2048];
  std::vsnprintf(text, sizeof text, format, args);
  Printed().push_back(text);
}
inline void RecordReport(int32, const char*, int32, const std::string& text) { Reports().push_back(text); }

// A host whose first hook runs a test's code on the line (and handles it).
class HookHost : public CQInterpreter {
 public:
  HookHost() : CQInterpreter("", "") {}
  int32 PreKeyword(const char* keyword) override {
    if (hook) {
      hook(*this);
      return 0;
    }
    return CQInterpreter::PreKeyword(keyword);
  }
  std::function<void(CQInterpreter&)> hook;
};

class InterpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Printed().clear();
    Reports().clear();
    std::filesystem::create_directories(bin());
    std::filesystem::create_directories(data());
    qIntPathSetBase(bin().c_str());
    qIntPathSetRoots(QINT_PATH_READ, data().c_str());
    qIntPathSetRoots(QINT_PATH_WRITE, data().c_str());
    qErrSetSink(RecordReport);
    interp.SetPrintCallback(RecordPrint);
  }
  void TearDown() override {
    qErrSetSink(nullptr);
    qIntPathReset();
  }

  std::string bin() const { return tmp.str() + "/bin"; }
  std::string data() const { return tmp.str() + "/data"; }
  // Writes text to <tmp>/data/<name> and returns the path as a script names it from bin.
  std::string Script(const std::string& name, const std::string& text) {
    const std::filesystem::path p = std::filesystem::path(data()) / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return "../data/" + name;
  }
  std::string Abs(const std::string& scriptName) const { return bin() + "/" + scriptName; }
  void Run(const std::string& lines) {
    size_t start = 0;
    while (start < lines.size()) {
      size_t end = lines.find('\n', start);
      if (end == std::string::npos) end = lines.size();
      interp.ProcessLine(lines.substr(start, end - start).c_str());
      start = end + 1;
    }
  }
  std::string Macro(const char* name) const { return Macro(interp, name); }
  static std::string Macro(const CQInterpreter& in, const char* name) {
    const char* v = in.FindMacro(name);
    return v != nullptr ? v : "<undefined>";
  }

  ktest::TempDir tmp;
  CQInterpreter interp{"", ""};  // no cache: scripts are read as text
};

}  // namespace itest
