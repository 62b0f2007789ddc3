// qRender: the 16-bit span renderer (RGB565 or RGB555 frame buffer).
//
// This header is the renderer's whole interface: its module state (render target, perspective
// sub-span settings, depth bias, winding, the display format copy) and the routine table
// qRndrRoutines through which every rasterizer reaches its span fillers; the records the model
// renderer hands to the draw submissions; and the entries of the span buffer, span fillers, fog
// ramps, draw lists, light points and screen effects that the state code calls. Only the
// renderer itself calls through the table.
// Owns: the module state below (plain records; no classes). The table slots point at routines
// of this module, never at allocations.
// Limits: polygons of 3 to 64 vertices; perspective step a power of two, at least 8.
// Threads: the main thread; the briefing thread may set the render target (qRndrSetTarget)
// while the main thread does not draw.
#pragma once

#include "qtypes.h"

struct qImgImage;

// ---- Records handed to the rasterizers (passed by pointer, never kept) --------------------

// A screen vertex: pixels, y down, and 1/z from the projection.
struct qRndrVertex {
  float x, y;
  float invZ;
};

// Three screen points with their 1/z; they define the 1/z plane of a polygon.
struct qRndrDepthPlane {
  qRndrVertex points[3];
};

// Texture coordinates of the three depth-plane points, 1.0 = the whole base image.
struct qRndrTexCoord {
  float u, v;
};
struct qRndrTexMap {
  qRndrTexCoord points[3];
};

// The three depth-plane points in view space.
struct qRndrViewPoint {
  float x, y, z;
};
struct qRndrViewPoints {
  qRndrViewPoint points[3];
};

// One row span of the span buffer: pixels x0..x1 inclusive, 1/z at both ends and its step.
struct qRndrSpan {
  qRndrSpan* next;
  int32 x0;
  int32 x1;
  float invZ0;
  float invZ1;
  float invZStep;
};

// A fog colour with its 32-step ramp in the display's pixel format.
struct qRndrFogRamp {
  float rgb[3];          // 0..1 per channel
  u32 red, green, blue;  // channel fields in display position
  u16 pixel;             // red | green | blue
  u32 pixel2;            // pixel in both 16-bit halves
  u32 steps[32];         // steps[k] = (31 - k) x (((red | blue) << 11) | (green >> 5))
};

// ---- Module state --------------------------------------------------------------------------

struct qRndrTargetRec {
  u16* pixels;  // first pixel of the target surface
  int32 width;  // pixels per row the renderer uses
  int32 height;
  int32 pitch;  // bytes from one row to the next
  int32 bytesPerPixel;
  int32 vStride[2];  // the VStride setting, stored twice
  int32 clip[4];     // left, top, right, bottom of the last rectangle given to qRndrSetTarget
};

struct qRndrPerspectiveRec {
  int32 requestedStep;  // the last length asked for
  int32 step;           // power of two, at least 8
  float stepF;
  int32 stepBytes;    // step x bytesPerPixel
  int32 adaptiveMin;  // 0: adaptive sub-spans off, every textured span uses step
  int32 adaptiveMax;
  float adaptiveFactor;
  float invFarZ;
};

// Applied to both ends of every row span: 1/z x scale + offset (the per-pixel step unscaled).
struct qRndrDepthBiasRec {
  float offset;
  float scale;
};

// The span buffer's depth-test tolerances: t, 1 + t and 1 / (1 + t) (0 when 1 + t is 0).
struct qRndrToleranceRec {
  float tolerance;
  float tolerancePlus;
  float toleranceInverse;
};

// The module's copy of the display format; the green bit count tells 565 (6) from 555 (5).
struct qRndrPixelFormatRec {
  int32 redBits, greenBits, blueBits;
  u32 redMask, greenMask, blueMask;
  int32 redShift, greenShift, blueShift;
};

using qRndrSpanRoutine = void (*)(qRndrSpan** pieces, int32 row, int32* count);
using qRndrBlitRoutine = void (*)(qImgImage* image, int32 x, int32 y, int32 key, const RECT* source);
using qRndrFlatSpanRoutine = void (*)(u32 colour, int32 length);
using qRndrFlatSpanAlphaRoutine = void (*)(u32 colour, int32 alpha, int32 length);
// (u, v) 12.20 texel coordinates of the first pixel stored, count >= 1, 20 - log2(width).
using qRndrTexSpanRoutine = void (*)(int32 u, int32 v, int32 count, int32 vShift);
using qRndrLineRoutine = void (*)(u16* pixels, int32 x0, int32 y0, int32 x1, int32 y1, u32 colour);
using qRndrDashedLineRoutine = void (*)(u16* pixels, int32 x0, int32 y0, int32 x1, int32 y1, u32 colour,
                                        int32 dashes);
// The clip rectangle is inclusive on all four sides.
using qRndrClippedLineRoutine = void (*)(u16* pixels, const RECT* clip, int32 x0, int32 y0, int32 x1,
                                         int32 y1, u32 colour);
using qRndrPutPixelRoutine = void (*)(u16* pixels, int32 row, int32 column, u32 colour);
// fog: 8.24 fog factor of dest[0] (0x1000000 = full fog), fogStep its per-pixel step.
using qRndrFogSpanRoutine = void (*)(u16* dest, int32 count, int32 fog, int32 fogStep);
using qRndrMmxEndRoutine = void (*)();

// The routine table: 26 slots in this order, then the flags.
struct qRndrRoutineTable {
  qRndrSpanRoutine spanInsert;              // 0
  qRndrSpanRoutine spanEmit;                // 1
  qRndrBlitRoutine blitImage;               // 2
  qRndrFlatSpanRoutine flatSpan;            // 3
  qRndrFlatSpanAlphaRoutine flatSpanAlpha;  // 4
  qRndrTexSpanRoutine texSpan16;            // 5
  qRndrTexSpanRoutine texSpan8;             // 6
  qRndrTexSpanRoutine curKeyedSpan16;       // 7: scratch, set per polygon
  qRndrTexSpanRoutine curKeyedSpan8;        // 8: scratch, set per polygon
  qRndrTexSpanRoutine alphaMapSpan16;       // 9
  qRndrTexSpanRoutine keyedSpan16;          // 10
  qRndrTexSpanRoutine alphaMapSpan8;        // 11
  qRndrTexSpanRoutine keyedSpan8;           // 12
  qRndrTexSpanRoutine texSpanAlpha16;       // 13
  qRndrTexSpanRoutine texSpanAlpha8;        // 14
  qRndrTexSpanRoutine alphaMapSpanAlpha16;  // 15
  qRndrTexSpanRoutine alphaMapSpanAlpha8;   // 16
  qRndrTexSpanRoutine keyedSpanAlpha16;     // 17
  qRndrTexSpanRoutine keyedSpanAlpha8;      // 18
  qRndrLineRoutine drawLine;                // 19
  qRndrDashedLineRoutine drawDashedLine;    // 20
  qRndrClippedLineRoutine drawPolyline;     // 21
  qRndrPutPixelRoutine putPixelSpare;       // 22
  qRndrPutPixelRoutine putPixel;            // 23
  qRndrFogSpanRoutine fogSpan;              // 24
  qRndrMmxEndRoutine mmxEnd;                // 25
  int32 defaultFlags;                       // -1: every bit set
  int32* flags;                             // the graphics-flags setting's value, or defaultFlags
};

enum : int32 {
  QRNDR_FLAG_TRANSLUCENCY = 0x2,  // blended translucency and per-texel alpha
  QRNDR_FLAG_MMX = 0x4,           // never used: cleared by qRndrSelectRoutines
  QRNDR_FLAG_FINE_PERSPECTIVE = 0x8,
};

extern qRndrTargetRec qRndrTarget;
extern qRndrPerspectiveRec qRndrPerspective;
extern qRndrDepthBiasRec qRndrDepthBias;
extern int32 qRndrWinding;  // which vertex chain fills which edge table; 1 after qRndrInit
extern qRndrToleranceRec qRndrTolerance;
extern qRndrPixelFormatRec qRndrDisplay;
extern qRndrRoutineTable qRndrRoutines;

// ---- Rasterizer state ----------------------------------------------------------------------

// Engine start: every piece of renderer state to its initial value (see qRndrTarget and
// qRndrPerspective), the graphics-flags lookup, the blitImage slot. Returns 0. Slots 0 and 1
// stay null until qRndrAllocSpanBuffer, slots 3 to 25 until qRndrSelectRoutines.
int32 qRndrInit();
// Engine shutdown: frees the screen-effect buffers and forgets the graphics-flags setting.
int32 qRndrShutdown();
// After a video mode change: new screen-effect buffers, then qRndrSelectRoutines. Returns 0.
int32 qRndrReset();
// Takes the display format from the video layer, clears the MMX bit in the flags, sets the
// adaptive limits, and (for a 2-byte target only) fills slots 3 to 25 by format and flags.
void qRndrSelectRoutines();
// Fills the image's 12.20 texel addressing (log2 sizes, scale 1, vShift, uMask, vMask);
// sizes that are not powers of two count as the power of two below. Returns the image.
qImgImage* qRndrPrepareTexture(qImgImage* image);
// 255.0: the full light intensity of the span renderer.
void qRndrGetMaxIntensity(float* out);
// Pixels and pitch always; a rect sets width, height and clip; bitsPerPixel 0 keeps the depth.
void qRndrSetTarget(u16* pixels, const RECT* rect, int32 bitsPerPixel, int32 pitch);
// A rect sets width and height; null changes nothing.
void qRndrSetViewport(const RECT* rect);
void qRndrSetVStride(int32 value);
// Returns the target's pixels; each out pointer may be null.
u16* qRndrGetTarget(int32* width, int32* height, int32* bitsPerPixel, int32* pitch);
// step = the largest power of two not above max(length, 8); requestedStep keeps length.
void qRndrSetPerspectiveTextureDeltaX(int32 length);
// A min of 0 switches adaptive sub-spans off.
void qRndrSetPerspectiveAdaptiveCorrection(int32 min, int32 max, float factor);
// invFarZ = 1 / farZ; 0 is ignored.
void qRndrSetPerspectiveTextureFarZ(float farZ);
void qRndrSetPerspectiveInverseZTolerance(float t);

// ---- Span buffer ---------------------------------------------------------------------------

// Buffer for rows + 128 rows; installs qRndrSpanInsert and qRndrSpanEmit. Returns 0.
int32 qRndrAllocSpanBuffer(int32 rows);
// Frees the buffer (when there is one): no rows, no pool. Returns 0.
int32 qRndrFreeSpanBuffer();
void qRndrSpanInsert(qRndrSpan** pieces, int32 row, int32* count);
void qRndrSpanEmit(qRndrSpan** pieces, int32 row, int32* count);

// ---- Span fillers and 2D slot routines -----------------------------------------------------

void qRndrFlatSpan16(u32 colour, int32 length);
void qRndrFlatSpanAlpha565(u32 colour, int32 alpha, int32 length);
void qRndrFlatSpanAlpha555(u32 colour, int32 alpha, int32 length);
// Backward fillers: the first sample goes to the span's last pixel.
void qRndrTexSpan16(int32 u, int32 v, int32 count, int32 vShift);
void qRndrTexSpan8(int32 u, int32 v, int32 count, int32 vShift);
void qRndrKeyedSpan16(int32 u, int32 v, int32 count, int32 vShift);
void qRndrKeyedSpan8(int32 u, int32 v, int32 count, int32 vShift);
// Forward fillers (everything translucent), by display format.
void qRndrAlphaMapSpan16_565(int32 u, int32 v, int32 count, int32 vShift);
void qRndrAlphaMapSpan16_555(int32 u, int32 v, int32 count, int32 vShift);
void qRndrAlphaMapSpan8_565(int32 u, int32 v, int32 count, int32 vShift);
void qRndrAlphaMapSpan8_555(int32 u, int32 v, int32 count, int32 vShift);
void qRndrTexSpanAlpha16_565(int32 u, int32 v, int32 count, int32 vShift);
void qRndrTexSpanAlpha16_555(int32 u, int32 v, int32 count, int32 vShift);
void qRndrTexSpanAlpha8_565(int32 u, int32 v, int32 count, int32 vShift);
void qRndrTexSpanAlpha8_555(int32 u, int32 v, int32 count, int32 vShift);
void qRndrAlphaMapSpanAlpha16_565(int32 u, int32 v, int32 count, int32 vShift);
void qRndrAlphaMapSpanAlpha16_555(int32 u, int32 v, int32 count, int32 vShift);
void qRndrAlphaMapSpanAlpha8_565(int32 u, int32 v, int32 count, int32 vShift);
void qRndrAlphaMapSpanAlpha8_555(int32 u, int32 v, int32 count, int32 vShift);
// One filler for both formats: it picks the channel fields of the current format.
void qRndrKeyedSpanAlpha16(int32 u, int32 v, int32 count, int32 vShift);
void qRndrKeyedSpanAlpha8_565(int32 u, int32 v, int32 count, int32 vShift);
void qRndrKeyedSpanAlpha8_555(int32 u, int32 v, int32 count, int32 vShift);
void qRndrFogSpan565(u16* dest, int32 count, int32 fog, int32 fogStep);
void qRndrFogSpan555(u16* dest, int32 count, int32 fog, int32 fogStep);
void qRndrLine16(u16* pixels, int32 x0, int32 y0, int32 x1, int32 y1, u32 colour);
void qRndrDashedLine16(u16* pixels, int32 x0, int32 y0, int32 x1, int32 y1, u32 colour, int32 dashes);
void qRndrClippedLine16(u16* pixels, const RECT* clip, int32 x0, int32 y0, int32 x1, int32 y1, u32 colour);
void qRndrPutPixel16(u16* pixels, int32 row, int32 column, u32 colour);

// ---- Fog colours ---------------------------------------------------------------------------

extern qRndrFogRamp qRndrWorldFog;
extern qRndrFogRamp qRndrBlendFog;
extern qRndrFogRamp qRndrLightFog;
extern qRndrFogRamp qRndrCurrentFog;  // a copy of one of the three; what the fog span blends toward
// Clamps rgb into 0..1 in place and sets the world fog ramp from it.
void qRndrSetFogColor(float* rgb);

// ---- Draw lists, light points, screen effects ----------------------------------------------

void qRndrClearDrawLists();   // empties the transparent and overwrite lists
void qRndrClearPoints();      // empties the light-point queue
void qRndrClearFlares();      // empties the lens-flare list
void qRndrClearScreenTint();  // no tint pending
// Noise table and effect copy for the back buffer's size; returns the copy.
void* qRndrAllocEffectBuffers();
void qRndrFreeEffectBuffers();
// The surface the screen effects work on (the video layer's lock sets it); pitch in bytes.
void qRndrSetEffectSurface(u16* pixels, int32 width, int32 height, int32 pitch);
u16* qRndrGetEffectSurface(int32* width, int32* height, int32* pitch);
// The software image blit into the render target (the blitImage slot).
void qRndrBlitImageSoftware(qImgImage* image, int32 x, int32 y, int32 key, const RECT* source);

#include "qRender/qrndr_raster.h"
#include "qRender/qrndr_scene.h"
