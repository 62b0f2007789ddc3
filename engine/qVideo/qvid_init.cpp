// Video layer front: the state record, start, open and close, modes, the dispatch table fill,
// device selection and the window's rectangle.
#include <cstdlib>
#include <cstring>

#include "qError/qerror.h"
#include "qVideo/qvid_internal.h"

// Holds the one video state record and the dispatch blocks, and drives the display through
// function slots instead of direct calls. qVidInitState resets the record and fills the software
// table. qVidOpen refills the table for the wanted driver type, opens the display and sets the
// mode, in that order, because each step relies on the one before. Mode changes write the surface
// sizes first and then call the setMode slot. qVidClose undoes the open through the same table.
qVidStateRec qVidState = {};
qVidOpsBlock qVidOps = {};
int32 qVidFrameCount = 0;
int32 qVidHardware = 0;

namespace {

struct ModeSize {
  int32 mode;
  int32 renderWidth, renderHeight;
  int32 displayWidth, displayHeight;
  int32 pixelDoubled;
};
// Render size is what gets drawn, display size what the back and front surfaces have. The two
// 320-wide modes are shown at twice their size, so 320 x 200 appears as 640 x 400 with
// pixelDoubled set.
constexpr ModeSize kModes[] = {
    {QVID_320x200x16, 320, 200, 640, 400, 1}, {QVID_320x240x16, 320, 240, 640, 480, 1},
    {QVID_640x400x16, 640, 400, 640, 400, 0}, {QVID_640x480x16, 640, 480, 640, 480, 0},
    {QVID_800x600x16, 800, 600, 800, 600, 0}, {QVID_1024x768x16, 1024, 768, 1024, 768, 0},
};

// Survives the reset in qVidInitState because it lies outside qVidState; a second start would
// otherwise register the exit handler again.
bool g_exitHandlerSet = false;

void qVidExitHandler() { qVidDDReleaseSurfaces(); }

}  // namespace

int32 qVidInitState() {
  // A display left over from an earlier start is released, never dropped.
  if (qVidState.dd) qVidDDRelease();
  // Clears the dispatch slots in displayOps too, so nothing may be called through them until
  // qVidFillTable has run below.
  qVidState = {};
  qVidState.fullScreen = 1;
  // -1 means no dither change is pending; the zero left by the reset would count as a pending
  // state.
  qVidState.dither = -1;
  // 4 is the neutral level: qVidApplyPalette shifts each channel by brightness * 8 - 32, which
  // gives 0 here.
  qVidState.brightness = 4;
  qVidState.clearColor = 0;
  qVidFrameCount = 0;
  qVidSetDisplayFormat(0, 0, 0, 0, 0, 0);
  qVidFillTable(0, 1);
  qVidInitDevices();
  if (!g_exitHandlerSet) {
    g_exitHandlerSet = true;
    std::atexit(qVidExitHandler);
  }
  return 0;
}

// Keeps qVidHardware equal to driverType. It changes no slots, so a real switch of driver goes
// through qVidFillTable.
int32 qVidSetDriverType(int32 type) {
  const int32 previous = qVidState.driverType;
  qVidState.driverType = type;
  qVidHardware = type;
  return previous;
}

void qVidFillTable(int32 driverType, int32 fullScreen) {
  if (driverType != 0 && driverType != 1) {
    // The add-on 3D card path has no meaning here: it draws like the software path anyway.
    qERR(QERR_WARNING, "Video driver type %d is not available; using software", driverType);
    driverType = 0;
  }
  // Records the type after the fallback, so a request for type 2 is stored as 0 and agrees with
  // the slots chosen below.
  qVidSetDriverType(driverType);
  qVidState.fullScreen = fullScreen;

  qVidDisplayOps& d = qVidState.displayOps;
  d.open = qVidDDOpen;
  d.close = qVidDDClose;
  // The one display slot that depends on the driver type; the others are the same for both.
  d.present = driverType == 1 ? qVidD3DPresent : qVidDDPresent;
  d.setPaletteEntries = qVidDDSetPaletteEntries;
  d.setMode = qVidDDSetMode;
  d.unlockSurface = qVidDDUnlockSurface;
  d.lockSurface = qVidDDLockSurface;
  d.clearSurface = qVidDDClearSurface;
  d.clearRender = qVidDDClearRender;
  d.clearDepth = qVidDDClearDepth;
  d.setFogColor = qVidD3DSetFogColor;

  qVidDrawOps& o = qVidOps.draw;
  o.copyRenderToBack = qVidDDCopyRenderToBack;
  o.copyBackToRender = qVidDDCopyBackToRender;
  o.blitImageToBack = qVidDDBlitImageToBack;
  o.flushTextures = qVidDDFlushTextures;
  o.createImageSurface = qVidDDCreateImageSurface;
  o.releaseImageSurface = qVidDDReleaseImageSurface;
  o.getVideoMemory = qVidDDGetVideoMemory;
  o.getTextureMemory = qVidDDGetTextureMemory;
  o.isDeviceAgp = qVidDDIsDeviceAgp;
  o.getImageDC = qVidDDGetImageDC;
  o.releaseImageDC = qVidDDReleaseImageDC;
  qVidD3DFillSlots(&qVidOps);  // texture, fog and primitive slots

  // Surface and image placement falls back to system memory from here on.
  if (qVidState.device && qVidState.device->agp) qVidState.device->agp = 0;
}

int32 qVidOpen(HWND window, int32 driverType, int32 fullScreen, int32 mode) {
  if (qVidState.open) return QVID_ERR_ALREADY_OPEN;
  qVidState.window = window;
  qVidFrameCount = 0;
  // Must come before the open slot is called, since this chooses the functions behind it.
  qVidFillTable(driverType, fullScreen);
  int32 result = qVidState.displayOps.open(mode);
  if (result != 0) {
    qErrPrintf(QERR_FATAL, "qvid_init", __LINE__, "Failed to open video mode");
    return result;
  }
  plat::vidWindowHost().showCursor(false);
  // Set before qVidSetMode, which refuses to work while the layer is not open.
  qVidState.open = 1;
  result = qVidSetMode(mode);
  if (result != 0) {
    qErrPrintf(QERR_FATAL, "qvid_init", __LINE__, "Failed to set video mode");
    // Works because open is already 1: it runs the close slot and brings the cursor back. The
    // caller still gets the mode error, not the result of the close.
    qVidClose();
    return result;
  }
  // Left until the mode is set, because the 3D device exists only from then on. The software
  // driver needs no default texture.
  if (qVidState.driverType != 0) {
    qVidState.defaultTexture = qVidOps.draw.createTexture(nullptr, qVidDefaultImage(), 0, 0, 0);
  }
  qVidUpdateWindowRect();
  return 0;
}

int32 qVidClose() {
  if (!qVidState.open) return QVID_ERR_NOT_OPEN;
  // Cleared first, so a repeated close returns QVID_ERR_NOT_OPEN without reaching the slot again.
  qVidState.open = 0;
  qVidState.displayOps.close();
  plat::vidWindowHost().showCursor(true);
  return 0;
}

int32 qVidSetMode(int32 mode) {
  if (!qVidState.open) return QVID_ERR_NOT_OPEN;
  return qVidSwitchMode(mode);
}

int32 qVidSwitchMode(int32 mode) {
  // A number outside the mode table leaves the sizes as they were, yet is still passed to the
  // slot, whose result decides.
  qVidApplyMode(mode);
  return qVidState.displayOps.setMode(mode);
}

void qVidApplyMode(int32 mode) {
  for (const ModeSize& m : kModes) {
    if (m.mode != mode) continue;
    qVidSurface* s = qVidState.surfaces;
    s[QVID_RENDER].width = m.renderWidth;
    s[QVID_RENDER].height = m.renderHeight;
    // Back and front share the display size. Mode 3 gives a 320 x 240 render surface with 640 x
    // 480 for these two.
    s[QVID_BACK].width = s[QVID_FRONT].width = m.displayWidth;
    s[QVID_BACK].height = s[QVID_FRONT].height = m.displayHeight;
    qVidState.pixelDoubled = m.pixelDoubled;
    qVidState.bitsPerPixel = 16;
    return;
  }
}

int32 qVidSelectDevice(int32 index) {
  if (index == -1) {
    qVidFillTable(0, 1);
    qVidState.device = qVidDeviceRecord(0);
    // With no driver selected, qVidGetDriverName returns its fallback text.
    qVidState.driver = nullptr;
    return 0;
  }
  // Tested before anything is changed, so a bad index leaves the current device, driver and table
  // in place.
  if (!qVidDeviceRecord(index)) {
    qERR(QERR_WARNING, "No graphics device %d", index);
    return -1;
  }
  return qVidSelectDriver(index);
}

int32 qVidRestoreWindow() {
  plat::VidWindowHost& host = plat::vidWindowHost();
  if (qVidState.open && qVidState.fullScreen && host.isMinimised(qVidState.window)) {
    host.restore(qVidState.window);
  }
  return 0;
}

int32 qVidUpdateWindowRect() {
  plat::VidRect r;
  // When the query fails the last known rectangle stays, and the result is still 0.
  if (plat::vidWindowHost().clientRectOnScreen(qVidState.window, &r)) {
    qVidState.windowRect = RECT{r.left, r.top, r.right, r.bottom};
  }
  return 0;
}

// The pointer is into the record's own string, so it holds only while that record and its name
// stay unchanged.
const char* qVidGetDeviceName() { return qVidState.device ? qVidState.device->name.c_str() : "Default"; }

const char* qVidGetDeviceDescription(int32 index) {
  const qVidDevice* d = qVidDeviceRecord(index);
  return d ? d->description.c_str() : "";
}

const char* qVidGetDeviceDriverName(int32 index) {
  const qVidDevice* d = qVidDeviceRecord(index);
  return d ? d->name.c_str() : "";
}

const qVidDevice* qVidGetDevice(int32 index) { return qVidDeviceRecord(index); }

const char* qVidGetDriverName() { return qVidState.driver ? qVidState.driver->name.c_str() : "Vexal"; }
