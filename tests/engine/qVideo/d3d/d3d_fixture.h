// Video opened on the 3D driver type over the memory display and the recording 3D device, with
// one scripted graphics device whose driver the tests can reshape.
#pragma once

#include <string>
#include <vector>

#include "tests/engine/qVideo/video_fixture.h"
#include "tests/support/scripted_card.h"

class D3DTest : public VideoTest {
 protected:
  void SetUp() override {
    plat::vid3DSelectBackEnd(plat::Vid3DBackEnd::kRecording);
    devices.list.push_back(ktest::ScriptedCard());
    VideoTest::SetUp();
  }

  void TearDown() override {
    VideoTest::TearDown();
    plat::vid3DSelectBackEnd(plat::Vid3DBackEnd::kOpenGl);
    plat::vidOverrideMasks(nullptr);
  }

  int32 open3D(int32 mode = QVID_640x480x16) {
    qVidSelectDevice(0);
    return qVidOpen(reinterpret_cast<HWND>(&window), 1, 1, mode);
  }

  plat::Vid3DRecorder* rec() const { return static_cast<plat::Vid3DRecorder*>(qVidState.d3d); }

  // The frame hand-over between CPU and device (readFrame, writeFrame) shows only when asked.
  static bool shown(const plat::Vid3DCall& c, bool frames) {
    return frames || (c.what != "readFrame" && c.what != "writeFrame");
  }
  // Names of the calls made since mark (a size of rec()->calls taken before).
  std::vector<std::string> since(size_t mark, bool frames = false) const {
    std::vector<std::string> out;
    for (size_t i = mark; i < rec()->calls.size(); ++i) {
      if (shown(rec()->calls[i], frames)) out.push_back(rec()->calls[i].what);
    }
    return out;
  }
  std::vector<plat::Vid3DCall> callsSince(size_t mark) const {
    std::vector<plat::Vid3DCall> out;
    for (size_t i = mark; i < rec()->calls.size(); ++i) {
      if (shown(rec()->calls[i], false)) out.push_back(rec()->calls[i]);
    }
    return out;
  }
  size_t mark() const { return rec()->calls.size(); }

  int reportCount(const std::string& part) const {
    int n = 0;
    for (const Report& r : reports()) n += r.text.find(part) != std::string::npos;
    return n;
  }
};

// A square of four screen vertices at depth z (clockwise from the top left).
struct Quad {
  qVidScreenVertex v[4];
  qVidTexCoord uv[4];
  Quad(float x0, float y0, float x1, float y1, float z)
      : v{{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}}, uv{{0, 0}, {1, 0}, {1, 1}, {0, 1}} {}
};
