// qUtil frame clock: the times of each frame, from the platform clock.
#include "platform/clock/clock.h"
#include "qUtil/qutil.h"
#include "qUtil/qutl_internal.h"

namespace {
constexpr float kMillisToSeconds = 0.001f;
constexpr qUtlFrameClock kInitialClock = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1, 0.125f};

float NowSeconds() { return static_cast<float>(plat::ClockMilliseconds()) * kMillisToSeconds; }
}  // namespace

qUtlFrameClock qFrameClock = kInitialClock;

void qUtlTimerReset() {
  qFrameClock.currentTime = 0.0f;
  qFrameClock.realTime = 0.0f;
  qFrameClock.realDelta = 0.0f;
  qFrameClock.gameTime = 0.0f;
  qFrameClock.frameTime = 0.0f;
  qFrameClock.lastTime = NowSeconds();
}

void qUtlTimerTick() {
  // Worked out in locals, each field then stored once, so a reader never sees a half-made value
  // (the unclamped delta, say).
  const float now = NowSeconds();
  const float realDelta = now - qFrameClock.lastTime;
  float frameTime = realDelta * qFrameClock.timeScale;
  const float limit = qFrameClock.clampLimit;
  if (qFrameClock.clampEnabled != 0 && frameTime > limit) frameTime = limit;
  qFrameClock.currentTime = now;
  qFrameClock.realDelta = realDelta;
  qFrameClock.realTime += realDelta;
  qFrameClock.frameTime = frameTime;
  qFrameClock.timeScale = 1.0f;
  qFrameClock.gameTime += frameTime;
  qFrameClock.lastTime = now;
}

// Part of qUtlShutdown's return to the first state.
void qUtlClockRestore() { qFrameClock = kInitialClock; }
