// Video layer front: the surfaces, locking them for the 2D users, present and the clears.
#include <atomic>

#include "gui/gui_overlay.h"
#include "qRender/qrender.h"
#include "qVideo/qvid_internal.h"

namespace {
// Hands out the surface records' fields and passes locks, presents and clears to the displayOps
// slots. A successful back or render lock also points the 2D users at that surface's pixels, and
// unlocking does not point them elsewhere. Each present advances the frame count and then calls
// the observer, if one is set.
RECT g_backRect = {};
}  // namespace

// These getters read the record as it stands and lock nothing. Pixels and pitch come from the last
// lock, while a mode change can already have altered width and height.
u16* qVidGetRenderPixels() { return qVidState.surfaces[QVID_RENDER].pixels; }
int32 qVidGetRenderWidth() { return qVidState.surfaces[QVID_RENDER].width; }
int32 qVidGetRenderHeight() { return qVidState.surfaces[QVID_RENDER].height; }
int32 qVidGetRenderPitch() { return qVidState.surfaces[QVID_RENDER].pitch; }
int32 qVidIsRenderLocked() { return qVidState.surfaces[QVID_RENDER].locked; }
u16* qVidGetBackPixels() { return qVidState.surfaces[QVID_BACK].pixels; }
int32 qVidGetBackWidth() { return qVidState.surfaces[QVID_BACK].width; }
int32 qVidGetBackHeight() { return qVidState.surfaces[QVID_BACK].height; }
int32 qVidGetBackPitch() { return qVidState.surfaces[QVID_BACK].pitch; }
int32 qVidGetBitsPerPixel() { return qVidState.bitsPerPixel; }

// The result points at one shared rectangle that the next call overwrites; copy it to keep it.
const RECT* qVidGetBackRect() {
  g_backRect = RECT{0, 0, qVidGetBackWidth(), qVidGetBackHeight()};
  return &g_backRect;
}

int32 qVidLock() {
  qVidSurface* back = &qVidState.surfaces[QVID_BACK];
  // The software driver without pixel doubling skips the lock slot and draws through the pixels
  // already in the record.
  if (qVidState.driverType != 0 || qVidState.pixelDoubled) {
    const int32 result = qVidState.displayOps.lockSurface(back);
    if (result != 0) return result;  // the 2D users keep their old targets
  } else if (!back->pixels) {
    return QVID_ERR_NOT_OPEN;  // no mode set: nothing to draw into
  }
  qVidPointUsersAt(back);
  return 0;
}

int32 qVidUnlock() { return qVidState.displayOps.unlockSurface(&qVidState.surfaces[QVID_BACK]); }

int32 qVidLockRender() {
  qVidSurface* render = &qVidState.surfaces[QVID_RENDER];
  const int32 result = qVidState.displayOps.lockSurface(render);
  if (result != 0) return result;
  // A lock can succeed and still leave no pixels; the 2D users then keep their old targets.
  if (!render->pixels) return QVID_ERR_NOT_OPEN;
  qVidPointUsersAt(render);
  return 0;
}

int32 qVidUnlockRender() { return qVidState.displayOps.unlockSurface(&qVidState.surfaces[QVID_RENDER]); }

int32 qVidLockFront() {
  // In a window 0 means nothing was locked, so it does not promise usable front pixels.
  if (!qVidState.fullScreen) return 0;
  return qVidState.displayOps.lockSurface(&qVidState.surfaces[QVID_FRONT]);
}

int32 qVidUnlockFront() {
  if (!qVidState.fullScreen) return 0;
  return qVidState.displayOps.unlockSurface(&qVidState.surfaces[QVID_FRONT]);
}

namespace {
std::atomic<qVidPresentObserver> g_presentObserver{nullptr};
std::atomic<void*> g_presentObserverUser{nullptr};
}  // namespace

void qVidSetPresentObserver(qVidPresentObserver observer, void* user) {
  // Stored before the observer, so a present that sees a newly set function does not pair it with
  // the user value from before.
  g_presentObserverUser = user;
  g_presentObserver = observer;
}

int32 qVidPresent(const RECT* source, const RECT* dest, int32 wait, int32 keep) {
  const int32 result = qVidState.displayOps.present(source, dest, wait, keep);
  // Counts failed presents as well, and before the observer runs, so the observer of the first
  // frame reads 1.
  qVidFrameCount += 1;
  // Loaded once into a local, so clearing the observer from another thread cannot turn it null
  // between test and call.
  if (const qVidPresentObserver observer = g_presentObserver) observer(g_presentObserverUser);
  return result;
}

int32 qVidClearRender(const RECT* colourRect, const RECT* depthRect) {
  return qVidState.displayOps.clearRender(colourRect, depthRect);
}

int32 qVidClearBack(const RECT* rect) {
  return qVidState.displayOps.clearSurface(rect, &qVidState.surfaces[QVID_BACK]);
}

int32 qVidClearDepthRect(const RECT* rect) { return qVidState.displayOps.clearDepth(rect); }

int32 qVidSetClearScreen(int32 on) {
  const int32 previous = qVidState.clearScreen;
  qVidState.clearScreen = on;
  return previous;
}

int32 qVidGetClearScreen() { return qVidState.clearScreen; }

void qVidSetClearColor(u32 pixel) { qVidState.clearColor = pixel; }

int32 qVidSetAsyncPresent(int32 on) {
  if (on == qVidState.asyncPresent) return qVidState.asyncPresent;
  // Pixel-doubled modes refuse the change and leave the flag alone, so a result of 0 does not
  // prove that it was set.
  if (qVidState.pixelDoubled) return 0;
  const int32 previous = qVidState.asyncPresent;
  qVidState.asyncPresent = on;
  // The render record may hold the older frame after swaps: bring it level with the screen.
  if (!on && qVidState.driverType == 0) qVidOps.draw.copyBackToRender(nullptr, nullptr);
  return previous;
}

// The sign of the result tells which edge was crossed. With limits 0 and 639, a value of -5
// becomes 0 and returns -5, while 700 becomes 639 and returns 61.
int32 qVidClipEdge(int32* value, int32 low, int32 high) {
  const int32 old = *value;
  if (*value < low) *value = low;
  if (*value > high) *value = high;
  return old - *value;
}

// Passes on the record's present values, so it has to run after the lock that may change pixels
// and pitch.
void qVidPointUsersAt(const qVidSurface* s) {
  qRndrSetTarget(s->pixels, nullptr, 0, s->pitch);
  qRndrSetEffectSurface(s->pixels, s->width, s->height, s->pitch);
  qGuiOverlaySetSurface(s->pixels, s->width, s->height, s->pitch);
}
