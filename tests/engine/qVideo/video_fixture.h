// Shared set-up of the video tests: the memory display, a scripted device list, a fake window
// and a report sink, all reset around every test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qError/qerror.h"
#include "qVideo/qvideo.h"

struct FakeWindow final : plat::VidWindowHost {
  plat::VidRect rect{100, 50, 740, 530};
  bool minimised = false;
  int restores = 0;
  int styled = 0;
  int cursorShown = 1;
  bool clientRectOnScreen(HWND, plat::VidRect* out) override {
    *out = rect;
    return true;
  }
  bool isMinimised(HWND) override { return minimised; }
  void restore(HWND) override {
    ++restores;
    minimised = false;
  }
  void setFullScreenStyle(HWND) override { ++styled; }
  void showCursor(bool show) override { cursorShown = show ? 1 : 0; }
  void* sdlWindow(HWND) override { return nullptr; }
};

struct Report {
  int32 severity;
  std::string file;
  std::string text;
};

class VideoTest : public ::testing::Test {
 protected:
  static std::vector<Report>& reports() {
    static std::vector<Report> r;
    return r;
  }
  static void sink(int32 severity, const char* file, int32, const std::string& text) {
    reports().push_back(Report{severity, file ? file : "", text});
  }

  void SetUp() override {
    reports().clear();
    qErrSetSink(sink);
    plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
    plat::vidSetRowPadding(24);  // pitch differs from width x 2 everywhere
    plat::vidSetDeviceProvider(&devices);
    plat::vidSetWindowHost(&window);
    qVidInitState();
  }

  void TearDown() override {
    qVidClose();
    qVidInitState();
    plat::vidSetWindowHost(nullptr);
    plat::vidSetDeviceProvider(nullptr);
    plat::vidSetRowPadding(0);
    qErrSetSink(nullptr);
  }

  bool reported(const std::string& part) const {
    for (const Report& r : reports()) {
      if (r.text.find(part) != std::string::npos) return true;
    }
    return false;
  }

  plat::VidMemoryDisplay* display() const { return static_cast<plat::VidMemoryDisplay*>(qVidState.dd); }

  // Opens the software path in a mode on the fake window.
  int32 open(int32 mode, int32 fullScreen = 1) {
    return qVidOpen(reinterpret_cast<HWND>(&window), 0, fullScreen, mode);
  }

  plat::VidScriptedDevices devices;
  FakeWindow window;
};
