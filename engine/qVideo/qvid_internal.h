// Shared between the video layer's own files: the back-end slot functions that fill the
// dispatch table, the restore rule and the device records. Not for other modules.
#pragma once

#include "qVideo/qvideo.h"

// Display back end slots (qvid_dd.cpp).
int32 qVidDDOpen(int32 mode);
int32 qVidDDClose();
int32 qVidDDPresent(const RECT* source, const RECT* dest, int32 wait, int32 keep);
int32 qVidDDSetPaletteEntries(int32 first, int32 count, const qVidPaletteEntry* entries);
int32 qVidDDSetMode(int32 mode);
int32 qVidDDUnlockSurface(qVidSurface* surface);
int32 qVidDDLockSurface(qVidSurface* surface);
int32 qVidDDClearSurface(const RECT* rect, qVidSurface* surface);
int32 qVidDDClearRender(const RECT* colourRect, const RECT* depthRect);
int32 qVidDDClearDepth(const RECT* rect);
int32 qVidDDCopyRenderToBack(const RECT* source, const RECT* dest);
int32 qVidDDCopyBackToRender(const RECT* source, const RECT* dest);
int32 qVidDDBlitImageToBack(qImgImage* image, int32 keyed, const RECT* source, const RECT* dest);
void qVidDDFlushTextures();
plat::VidSurface* qVidDDCreateImageSurface(qImgImage* image);
void qVidDDReleaseImageSurface(qImgImage* image);
int32 qVidDDGetVideoMemory(int32 device, u32* total, u32* free);
int32 qVidDDGetTextureMemory(int32 device, u32* total, u32* free);
int32 qVidDDIsDeviceAgp(int32 device);
int32 qVidDDGetImageDC(qImgImage* image, qVidImageDC* dc);
int32 qVidDDReleaseImageDC(qImgImage* image, qVidImageDC* dc);
// Gives every image that holds a surface of the display object its pixels back in a buffer of
// its own, before the display object and its surfaces go away.
void qVidDDDetachImages();
// Placement of offscreen surfaces by the graphics flags and the selected device.
u32 qVidDDPlacement();

// 3D device slots (qvid_d3d.cpp).
int32 qVidD3DPresent(const RECT* source, const RECT* dest, int32 wait, int32 keep);
int32 qVidD3DSetFogColor();
void qVidD3DFillSlots(qVidOpsBlock* ops);
// Depth fill with 0 of a rectangle (nullptr = whole); 0 when there is no 3D device.
int32 qVidD3DFillDepth(const RECT* rect);
// Releases the 3D device and everything made on it (before the surfaces go).
void qVidD3DRelease();

// Device records (qvid_ddenum.cpp).
qVidDevice* qVidDeviceRecord(int32 index);  // nullptr outside the kept records
void qVidResetDevices();

// Runs a display call under the restore rule: a lost surface is restored and the call made once
// more; any other failure, or a failed restore, is returned as it is.
template <typename Call>
int32 qVidWithRestore(plat::VidSurface* surface, Call call) {
  int32 result = call();
  if (result == plat::kVidErrSurfaceLost && qVidState.dd) {
    if (qVidState.dd->restore(surface) == plat::kVidOk) result = call();
  }
  return result;
}

// Settings lookup: the value of an integer setting, or the fallback when it does not exist.
int32 qVidSettingInt(const char* name, int32 fallback);

// The three 2D users' targets, pointed at one surface record.
void qVidPointUsersAt(const qVidSurface* surface);

#define QVID_DD_REPORT(code) qVidReportError((code), "qvid_dd", __LINE__)
