// Drives the engine's frame clock by hand, so a test decides every frame's time: each Step is
// one tick of the given real delta, with the game delta scaled and clamped as the engine's own
// tick does (scale put back to 1, clamp at clampLimit while clamping is on). Header only.
#pragma once

#include "qUtil/qutil.h"

namespace ktest {

class FrameClockDriver {
 public:
  // Resets the clock: totals 0, clamping on at 0.125 s, scale 1.
  FrameClockDriver() {
    qFrameClock = qUtlFrameClock{};
    qFrameClock.timeScale = 1.0f;
    qFrameClock.clampEnabled = 1;
    qFrameClock.clampLimit = 0.125f;
  }
  // One frame of `real` seconds.
  void Step(float real) {
    float game = real * qFrameClock.timeScale;
    if (qFrameClock.clampEnabled != 0 && game > qFrameClock.clampLimit) game = qFrameClock.clampLimit;
    qFrameClock.lastTime = qFrameClock.currentTime;
    qFrameClock.currentTime += real;
    qFrameClock.realDelta = real;
    qFrameClock.realTime += real;
    qFrameClock.frameTime = game;
    qFrameClock.gameTime += game;
    qFrameClock.timeScale = 1.0f;
  }
  // n frames of `real` seconds each.
  void Run(int n, float real) {
    for (int i = 0; i < n; ++i) Step(real);
  }
};

}  // namespace ktest
