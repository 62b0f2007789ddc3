// Scene tests that look at what the software renderer draws: the memory display opened with the
// renderer aimed at its back buffer, one frame of the whole scene update drawn and presented,
// and the last presented frame written as a PNG. Header only; the test starts the video state
// (UseMemoryDisplay, before the engine) and closes the display (qVidClose).
#pragma once

#include <string>

#include "platform/video/video.h"
#include "qClass/qclass.h"
#include "qRender/qrender.h"
#include "qVideo/qvideo.h"
#include "tests/support/frame_clock.h"

namespace ktest {

// The memory display chosen, before the engine starts.
inline void UseMemoryDisplay() {
  plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
  qVidInitState();
}
// The display opened at 640 x 480 x 16 with the span buffer and the routines set for it; false
// when it does not open.
inline bool OpenRenderedDisplay() {
  if (qVidOpen(nullptr, 0, 1, QVID_640x480x16) != 0) return false;
  qRndrAllocSpanBuffer(qVidGetBackHeight());
  qRndrSetTarget(qVidGetBackPixels(), qVidGetBackRect(), 16, qVidGetBackPitch());
  qRndrSelectRoutines();
  qRndrReset();
  return true;
}

// One frame: the clock steps by dt, the scene updates, every camera draws and the frame shows.
inline void RenderFrame(FrameClockDriver& clock, float dt) {
  clock.Step(dt);
  vwListProcessActions();
  qVidLock();
  qVidClearBack(nullptr);
  qRndrSetTarget(qVidGetBackPixels(), qVidGetBackRect(), 16, qVidGetBackPitch());
  vwCameraRenderAll();
  qVidUnlock();
  qVidPresent(nullptr, nullptr, 0, 1);
}

// The last presented frame as a PNG at path; false without the memory display or the file.
inline bool WriteLastFrame(const std::string& path) {
  auto* display = dynamic_cast<plat::VidMemoryDisplay*>(qVidState.dd);
  return display != nullptr && display->writeLastFramePng(path);
}

}  // namespace ktest
