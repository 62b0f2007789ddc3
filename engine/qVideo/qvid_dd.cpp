// Display back end: takes the window, creates the surface set of a mode, reads the pixel format,
// locks, fills, blits and presents, and names display failures in the diagnostics report.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "qError/qerror.h"
#include "qVideo/qvid_internal.h"

namespace {

// Owns the display object in qVidState.dd and runs the front, back and render records on it.
// qVidDDOpen creates the object; qVidDDSetMode then sets the mode, builds the surfaces and reads
// the pixel format, taking the sizes from records filled in beforehand. After that, frames pass
// through lock, fill, copy and qVidDDPresent, which share the surface records and their locked and
// pageLocked flags. qVidDDReleaseSurfaces undoes a mode, and qVidDDRelease the whole display.
plat::VidRect toPlat(const RECT& r) { return plat::VidRect{r.left, r.top, r.right, r.bottom}; }

// A setting other than 565 or 555 warns and ends up with the 565 masks, since the choice below
// tests for 555 alone.
plat::VidDisplayConfig displayConfig() {
  plat::VidDisplayConfig config;
  const int32 format = qVidSettingInt(QVID_PIXEL_FORMAT_SETTING, 565);
  if (format != 565 && format != 555) {
    qERR(QERR_WARNING, "Pixel format %d is not 565 or 555; using 565", format);
  }
  config.masks = format == 555 ? plat::vidMasks555() : plat::vidMasks565();
  return config;
}

bool isFront(const qVidSurface* s) { return s == &qVidState.surfaces[QVID_FRONT]; }

void restoreAll() {
  if (!qVidState.dd) return;
  qVidState.dd->restore(qVidState.primary);
  qVidState.dd->restore(qVidState.surfaces[QVID_BACK].surface);
  qVidState.dd->restore(qVidState.surfaces[QVID_RENDER].surface);
}

plat::VidSurface* makeOffscreen(int32 width, int32 height, u32 placement) {
  plat::VidSurface* s = qVidState.dd->createSurface(width, height, placement);
  if (!s) QVID_DD_REPORT(plat::kVidErrOutOfMemory);
  return s;
}

// Creates primary, back buffer and render surface for the mode (surface sizes already set).
bool createSurfaceSet() {
  plat::VidDisplay* dd = qVidState.dd;
  qVidSurface* s = qVidState.surfaces;
  const int32 w = s[QVID_FRONT].width, h = s[QVID_FRONT].height;
  // In this layout the attached surface becomes the back buffer when pixels are doubled, else the
  // render surface. The remaining record gets an off-screen surface placed by qVidDDPlacement.
  if (qVidState.pixelDoubled || qVidState.driverType == 1) {
    // A primary with one attached back buffer.
    qVidState.primary = dd->createSurface(w, h, plat::kVidPrimary | plat::kVidVideoMemory);
    plat::VidSurface* attached = qVidState.primary ? dd->createSurface(w, h, plat::kVidVideoMemory) : nullptr;
    if (!attached) {
      QVID_DD_REPORT(plat::kVidErrOutOfMemory);
      return false;
    }
    qVidState.flipChain = 1;
    if (qVidState.pixelDoubled) {
      s[QVID_BACK].surface = attached;
      s[QVID_RENDER].surface = makeOffscreen(s[QVID_RENDER].width, s[QVID_RENDER].height, qVidDDPlacement());
    } else {
      s[QVID_RENDER].surface = attached;  // the 3D device's target
      s[QVID_BACK].surface = makeOffscreen(w, h, qVidDDPlacement());
    }
  } else {
    qVidState.primary = dd->createSurface(w, h, plat::kVidPrimary | plat::kVidSystemMemory);
    if (qVidState.primary) {
      plat::VidSurfaceDesc desc;
      // Trial lock: a system-memory primary that cannot be locked is given back and created again
      // with no memory placement requested.
      if (dd->lock(qVidState.primary, &desc) == plat::kVidOk) {
        dd->unlock(qVidState.primary);
      } else {
        dd->releaseSurface(qVidState.primary);
        qVidState.primary = dd->createSurface(w, h, plat::kVidPrimary);
      }
    }
    if (!qVidState.primary) {
      QVID_DD_REPORT(plat::kVidErrOutOfMemory);
      return false;
    }
    qVidState.flipChain = 0;
    s[QVID_BACK].surface = makeOffscreen(w, h, qVidDDPlacement());
    s[QVID_RENDER].surface = makeOffscreen(w, h, qVidDDPlacement());
  }
  s[QVID_FRONT].surface = qVidState.primary;
  // Surfaces made before a failure stay recorded in qVidState, so the next qVidDDReleaseSurfaces
  // can free them.
  return s[QVID_BACK].surface && s[QVID_RENDER].surface;
}

// Pixel format of the primary; 0, or QVID_ERR_DISPLAY when it is neither 5-6-5 nor 5-5-5.
int32 readPixelFormat() {
  const plat::VidPixelMasks m = qVidState.dd->masks();
  // The green mask alone tells the formats apart: 0x07E0 is six bits (5 to 10), 0x03E0 five bits
  // (5 to 9).
  if (m.green == 0x07E0) {
    qVidSetDisplayFormat(5, 6, 5, m.red, m.green, m.blue);
  } else if (m.green == 0x03E0) {
    qVidSetDisplayFormat(5, 5, 5, m.red, m.green, m.blue);
  } else {
    // Deletes the display object, so a caller holding a copy of qVidState.dd must not use it after
    // an error; qVidDDSetMode returns at once.
    qVidDDRelease();
    qErrPrintf(QERR_FATAL, "qvid_dd", __LINE__, "Unrecognized pixel format");
    return QVID_ERR_DISPLAY;
  }
  return 0;
}

// One software present attempt (steps 3 and 4); returns the blit's code or 0.
int32 presentOnce(const RECT* source, const RECT* dest, int32 keep, bool* reported) {
  plat::VidDisplay* dd = qVidState.dd;
  qVidSurface* s = qVidState.surfaces;
  // The primary is the window's client area: rectangles in screen coordinates move by its origin.
  const int32 ox = qVidState.windowRect.left, oy = qVidState.windowRect.top;
  plat::VidRect src, dst;
  const plat::VidRect* srcp = nullptr;
  const plat::VidRect* dstp = nullptr;
  if (source) {
    // With the window's left edge at 100, a screen x of 130 becomes 30. A null rectangle skips
    // this and reaches the blit as null.
    src = toPlat(RECT{source->left - ox, source->top - oy, source->right - ox, source->bottom - oy});
    srcp = &src;
  }
  if (dest) {
    dst = toPlat(RECT{dest->left - ox, dest->top - oy, dest->right - ox, dest->bottom - oy});
    dstp = &dst;
  }
  // Plain copy: the records are not swapped and keep has no effect. The code goes back unreported
  // so that qVidDDPresent can recognise a lost surface and retry.
  if (qVidState.pixelDoubled || !qVidState.asyncPresent) {
    return dd->blit(qVidState.primary, dstp, s[QVID_BACK].surface, srcp, false);
  }
  int32 r = plat::kVidOk;
  // The page lock outlives the call: with keep set the buffer stays locked, and a retry after a
  // lost surface also finds the flag set, so it is not locked twice.
  if (!s[QVID_BACK].pageLocked) {
    r = dd->pageLock(s[QVID_BACK].surface);
    if (r != plat::kVidOk) {
      // Reported here, so the flag makes qVidDDPresent return 0 without a retry or a second
      // report.
      QVID_DD_REPORT(r);
      *reported = true;
      return 0;
    }
    s[QVID_BACK].pageLocked = 1;
  }
  r = dd->blit(qVidState.primary, dstp, s[QVID_BACK].surface, srcp, false);
  if (r != plat::kVidOk) return r;
  if (!keep) {
    // The presented buffer becomes the render record; the other one is drawn next.
    std::swap(s[QVID_RENDER], s[QVID_BACK]);
    // Say A is back and B is render. The first present locks A and swaps, so B is drawn next; the
    // second locks B and swaps, and A, still locked from the first, is unlocked here before it is
    // drawn again.
    if (s[QVID_BACK].pageLocked) {
      const int32 u = dd->pageUnlock(s[QVID_BACK].surface);
      if (u != plat::kVidOk) {
        QVID_DD_REPORT(u);
        *reported = true;
        return 0;
      }
      s[QVID_BACK].pageLocked = 0;
    }
  }
  return 0;
}

}  // namespace

// Order matters: the video-memory flag wins over AGP, and system memory is the fallback.
// driverType picks the setting, so it must be set before surfaces are created.
u32 qVidDDPlacement() {
  const int32 flags = qVidSettingInt(qVidState.driverType ? "GfxFlags_HW" : "GfxFlags_SW", 0);
  if (flags & QVID_ALL_VIDEO_BUFFER) return plat::kVidVideoMemory;
  if (qVidState.device && qVidState.device->agp) return plat::kVidVideoMemory | plat::kVidNonLocalMemory;
  return plat::kVidSystemMemory;
}

int32 qVidDDOpen(int32) {
  // Full-screen window style: no menu, borderless, focused.
  plat::vidWindowHost().setFullScreenStyle(qVidState.window);
  if (qVidState.dd) qVidDDRelease();
  const qVidDevice* device = qVidState.device;
  std::unique_ptr<plat::VidDisplay> dd =
      plat::vidCreateDisplay(device && device->hasGuid ? device->guid : nullptr, displayConfig());
  if (!dd) {
    QVID_DD_REPORT(plat::kVidErrNoDisplay);
    return 1;
  }
  qVidState.dd = dd.release();
  return 0;
}

// The default texture is freed while the display still exists, because qVidDDRelease deletes the
// display.
int32 qVidDDClose() {
  if (qVidState.defaultTexture) {
    qVidOps.draw.freeTexture(qVidState.defaultTexture);
    qVidState.defaultTexture = nullptr;
  }
  qVidDDRelease();
  return 0;
}

int32 qVidDDSetMode(int32) {
  plat::VidDisplay* dd = qVidState.dd;
  if (!dd) {
    QVID_DD_REPORT(plat::kVidErrNoDisplay);
    return 1;
  }
  const qVidSurface* s = qVidState.surfaces;
  int32 r =
      dd->setDisplayMode(qVidState.window, s[QVID_FRONT].width, s[QVID_FRONT].height, qVidState.bitsPerPixel);
  if (r != plat::kVidOk) {
    QVID_DD_REPORT(r);
    return 1;
  }
  restoreAll();
  // Clears the old surfaces and the clipper flag before the new set is stored in the same fields,
  // so clipper has to be set afterwards.
  qVidDDReleaseSurfaces();
  if (!createSurfaceSet()) return 1;
  r = readPixelFormat();
  if (r != 0) return r;
  qVidState.clipper = 1;
  if (qVidState.driverType == 1 && qVidD3DCreateDevice() != 0) return 1;
  restoreAll();
  // Trial lock and unlock of the three records, so a surface that cannot be locked fails the mode
  // change rather than the first draw.
  for (int32 i = 0; i < 3; ++i) {
    qVidSurface* surface = &qVidState.surfaces[i];
    if (qVidState.displayOps.lockSurface(surface) != 0) return 1;
    if (qVidState.displayOps.unlockSurface(surface) != 0) return 1;
  }
  return 0;
}

// Locks do not nest: a second lock returns 0 and a single unlock ends it. A windowed front also
// returns 0 without being locked or having its pixels set, so 0 alone does not prove that pixels
// can be used.
int32 qVidDDLockSurface(qVidSurface* record) {
  if ((isFront(record) && !qVidState.fullScreen) || record->locked) return 0;
  if (!qVidState.dd || !record->surface) {
    QVID_DD_REPORT(plat::vidErrorCode("DDERR_INVALIDOBJECT"));
    return QVID_ERR_DISPLAY;
  }
  plat::VidSurfaceDesc desc;
  const int32 r =
      qVidWithRestore(record->surface, [&] { return qVidState.dd->lock(record->surface, &desc); });
  if (r != plat::kVidOk) {
    QVID_DD_REPORT(r);
    return QVID_ERR_DISPLAY;
  }
  // The record takes the surface's real size and pitch. pixels keeps its value after an unlock, so
  // check locked before using it.
  record->width = desc.width;
  record->height = desc.height;
  record->pitch = desc.pitch;
  record->pixels = desc.pixels;
  record->locked = 1;
  return 0;
}

int32 qVidDDUnlockSurface(qVidSurface* record) {
  if ((isFront(record) && !qVidState.fullScreen) || !record->locked) return 0;
  // Cleared before the call, so a failed unlock still leaves the record unlocked and a repeat
  // returns 0.
  record->locked = 0;
  if (!qVidState.dd || !record->surface) return 0;
  const int32 r = qVidWithRestore(record->surface, [&] { return qVidState.dd->unlock(record->surface); });
  if (r != plat::kVidOk) {
    QVID_DD_REPORT(r);
    return QVID_ERR_DISPLAY;
  }
  return 0;
}

namespace {
// With clearScreen off the fill is skipped and counts as success, so callers go on to the depth
// fill; a real failure stops them. Only the low 16 bits of clearColor are used: 0x12345678 fills
// with 0x5678.
int32 colourFill(plat::VidSurface* surface, const RECT* rect) {
  if (!qVidState.clearScreen || !qVidState.dd || !surface) return 0;
  plat::VidRect r;
  if (rect) r = toPlat(*rect);
  const int32 result = qVidWithRestore(surface, [&] {
    return qVidState.dd->fill(surface, rect ? &r : nullptr, static_cast<uint16_t>(qVidState.clearColor));
  });
  if (result != plat::kVidOk) QVID_DD_REPORT(result);
  return result;
}
}  // namespace

// The depth buffer is the 3D device's; without one the depth fills have nothing to do.
int32 qVidDDClearSurface(const RECT* rect, qVidSurface* record) {
  const int32 r = colourFill(record->surface, rect);
  return r != 0 ? r : qVidD3DFillDepth(rect);
}
int32 qVidDDClearRender(const RECT* colourRect, const RECT* depthRect) {
  const int32 r = colourFill(qVidState.surfaces[QVID_RENDER].surface, colourRect);
  return r != 0 ? r : qVidD3DFillDepth(depthRect);
}
int32 qVidDDClearDepth(const RECT* rect) { return qVidD3DFillDepth(rect); }

int32 qVidDDPresent(const RECT* source, const RECT* dest, int32, int32 keep) {
  if (!qVidState.dd || !qVidState.primary || !qVidState.surfaces[QVID_BACK].surface) return 0x400;
  bool reported = false;
  int32 r = presentOnce(source, dest, keep, &reported);
  if (reported) return 0;
  // One retry, and only when both primary and back were restored. presentOnce swaps buffers after
  // a successful blit, so the retry still presents the same back buffer. If restoring fails, the
  // lost-surface code is reported below.
  if (r == plat::kVidErrSurfaceLost) {
    const bool restored = qVidState.dd->restore(qVidState.primary) == plat::kVidOk &&
                          qVidState.dd->restore(qVidState.surfaces[QVID_BACK].surface) == plat::kVidOk;
    if (restored) r = presentOnce(source, dest, keep, &reported);
    if (reported) return 0;
  }
  if (r != plat::kVidOk) {
    QVID_DD_REPORT(r);
    return QVID_ERR_DISPLAY;
  }
  return 0;
}

int32 qVidDDSetPaletteEntries(int32, int32, const qVidPaletteEntry*) { return 0; }

namespace {
// Missing surfaces count as success. Rectangles are passed as given, without the window offset
// that presentOnce applies.
int32 copySurface(qVidSurface* to, qVidSurface* from, const RECT* source, const RECT* dest) {
  if (!qVidState.dd || !to->surface || !from->surface) return 0;
  plat::VidRect s, d;
  if (source) s = toPlat(*source);
  if (dest) d = toPlat(*dest);
  // Rectangle blits only report a failure; the next lock, fill or present restores lost surfaces.
  const int32 r =
      qVidState.dd->blit(to->surface, dest ? &d : nullptr, from->surface, source ? &s : nullptr, false);
  return r == plat::kVidOk ? 0 : QVID_DD_REPORT(r);
}
}  // namespace

int32 qVidDDCopyRenderToBack(const RECT* source, const RECT* dest) {
  return copySurface(&qVidState.surfaces[QVID_BACK], &qVidState.surfaces[QVID_RENDER], source, dest);
}

int32 qVidDDCopyBackToRender(const RECT* source, const RECT* dest) {
  return copySurface(&qVidState.surfaces[QVID_RENDER], &qVidState.surfaces[QVID_BACK], source, dest);
}

void qVidDDFlushTextures() {}

// Index -1 asks the current display and returns 1 even if the query fails, leaving both values 0;
// other indexes read the enumerated record.
int32 qVidDDGetVideoMemory(int32 index, u32* total, u32* free) {
  *total = *free = 0;
  if (qVidState.driverType == 0) return 0;
  if (index == -1) {
    u32 t = 0, f = 0;
    if (qVidState.dd && qVidState.dd->availableMemory(plat::kVidVideoMemory, &t, &f) == plat::kVidOk) {
      const u32 textures = qVidState.device ? qVidState.device->textureTotal : 0;
      *total = t;
      *free = f > textures ? f - textures : 0;
    }
    return 1;
  }
  const qVidDevice* d = qVidDeviceRecord(index);
  if (!d) return 0;
  // If the texture total equals the whole video total, holding it back would leave nothing, so
  // 2048000 is used instead. With both totals 8000000 and 7000000 free, the result is 4952000.
  const u32 reserved = d->videoTotal == d->textureTotal ? 2048000u : d->textureTotal;
  *total = d->videoTotal;
  *free = d->videoFree > reserved ? d->videoFree - reserved : 0;
  return 1;
}

int32 qVidDDGetTextureMemory(int32 index, u32* total, u32* free) {
  *total = *free = 0;
  if (!qVidState.dd) return 0;
  if (index == -1) {
    u32 t = 0, f = 0;
    if (qVidState.dd->availableMemory(0, &t, &f) == plat::kVidOk) {
      *total = t;
      *free = f;
    }
    return 1;
  }
  const qVidDevice* d = qVidDeviceRecord(index);
  if (!d) return 0;
  *total = d->textureTotal;
  *free = d->textureFree;
  return 1;
}

int32 qVidDDIsDeviceAgp(int32 index) {
  const qVidDevice* d = qVidDeviceRecord(index);
  return d ? d->agp : 0;
}

void qVidFlipToGDI() {
  // The primary is always what the window shows; there is no hidden flip page to get out of.
}

void qVidDDReleaseSurfaces() {
  // The 3D device goes first, since the render surface released below can be its target.
  qVidD3DRelease();
  plat::VidDisplay* dd = qVidState.dd;
  qVidState.clipper = 0;
  if (!dd) return;
  dd->releaseSurface(qVidState.depth);
  qVidState.depth = nullptr;
  for (int32 i : {QVID_RENDER, QVID_BACK}) {
    qVidSurface& s = qVidState.surfaces[i];
    // A page lock must end before its surface is released. If that fails, the rest is left in
    // place and qVidDDRelease frees it with the display.
    if (s.pageLocked && s.surface) {
      const int32 r = dd->pageUnlock(s.surface);
      if (r != plat::kVidOk) {
        QVID_DD_REPORT(r);
        return;
      }
    }
    s.pageLocked = 0;
    dd->releaseSurface(s.surface);
    s.surface = nullptr;
    s.pixels = nullptr;
    s.locked = 0;
  }
  dd->releaseSurface(qVidState.primary);
  qVidState.primary = nullptr;
  // The front shares the primary's surface, already released above, so its record is only cleared.
  qVidSurface& front = qVidState.surfaces[QVID_FRONT];
  front.surface = nullptr;
  front.pixels = nullptr;
  front.locked = 0;
}

// Order matters: qVidDDDetachImages copies image pixels out of surface memory, so it must run
// before the display is deleted. A second call finds dd null and stops early.
void qVidDDRelease() {
  qVidDDReleaseSurfaces();
  if (!qVidState.dd) return;
  qVidDDDetachImages();
  qVidState.dd->releaseWindow();
  delete qVidState.dd;  // frees any surface a failed release left behind
  qVidState.dd = nullptr;
  qVidState.primary = nullptr;
  qVidState.depth = nullptr;
  for (qVidSurface& s : qVidState.surfaces) {
    s.surface = nullptr;
    s.pixels = nullptr;
    s.locked = s.pageLocked = 0;
  }
}

// Code 0 prints nothing and returns 0; any other returns -1, so a caller can pass the result
// straight on.
int32 qVidReportError(int32 code, const char* file, int32 line) {
  if (code == 0) return 0;
  const char* name = plat::vidErrorName(code);
  qErrPrintf(QERR_ERROR, file, line, "DirectDraw Error [%s] %s:%d\n", name ? name : "Unknown Error", file,
             line);
  return -1;
}
