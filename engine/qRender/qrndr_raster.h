// qRender rasterizers: the span buffer's rows and screen masks, the span parameter block the
// fillers read, polygon scan conversion (flat, colour-keyed, textured, lit), the 2D primitives,
// the fog colour setters and the palette shade selection. Included by qrender.h.
//
// Owns: the span pool and row heads (one allocation each per video mode; records never move, so
// pieces handed out stay valid until the next span is set up), 7 screen masks of 8 points, the
// span parameter block, the lit-fan gradient set, the current and lit shade numbers.
// Limits: polygons of 3 to 64 vertices (others are refused and reported); the pool holds
// (rows + 128) x 256 spans per pass: when it runs out the rest of the pass draws nothing and the
// shortage is reported once; rows and x are clamped to the render target at every rasterizer.
// Threads: main thread only.
#pragma once

#include "qtypes.h"

struct qImgImage;
struct qImgTexture;
struct qImgShade;

enum : int32 {
  QRNDR_MAX_VERTICES = 64,
  QRNDR_MAX_SCREEN_MASKS = 7,
  QRNDR_MASK_POINTS = 8,
  QRNDR_SPANS_PER_ROW = 256,  // pool records per row of the buffer
  QRNDR_EXTRA_ROWS = 128,
  // Pieces of one row span are separated by hidden pixels, so a row of up to 4096 pixels never
  // yields more than this many pieces; wider targets are drawn only up to 4096 pixels.
  QRNDR_MAX_WIDTH = 4096,
  QRNDR_MAX_PIECES = QRNDR_MAX_WIDTH / 2 + 1,
};

// ---- Span buffer ----------------------------------------------------------------------------

struct qRndrScreenMask {
  qRndrVertex points[QRNDR_MASK_POINTS];
  int32 count;
};

struct qRndrSpanBufferRec {
  qRndrSpan* cursor;  // next free pool record: the current span callers fill before each call
  qRndrSpan** rowHeads;
  qRndrSpan* pool;
  qRndrSpan *last, *walk, *prev;  // working pointers of the last insertion
  int32 rows;
  int32 capacityRows;
  qRndrSpan* poolEnd;  // the last record: scratch for the current span once the pool is spent
  int32 exhausted;     // the pool ran out during this pass: nothing more is drawn
  int32 reported;      // the shortage of this pass was reported
  qRndrScreenMask masks[QRNDR_MAX_SCREEN_MASKS];
  int32 maskCount;
};
extern qRndrSpanBufferRec qRndrSpanBuffer;

// Start of each software camera pass: rows emptied, cursor rewound, screen masks inserted.
void qRndrResetSpanBuffer();
void qRndrClearScreenMasks();
// Points of {x, y, invZ}; the first 8 are kept; ignored when 7 masks exist.
void qRndrAddScreenMask(const qRndrVertex* points, int32 count);
void qRndrAddScreenMaskRect(const RECT* rect, int32 half, float invZ);
// Insertion in which the current span wins everywhere (overwrite flush).
void qRndrSpanInsertOverwrite(qRndrSpan** pieces, int32 row, int32* count);
// The whole current span as one piece; the row is not changed.
void qRndrSpanEmitWhole(qRndrSpan** pieces, int32 row, int32* count);
// *out = 1 when some pixel of the current span is visible on the row (the span may change).
void qRndrSpanVisible(int32 row, int32* out);
// 1 when the new span a is in front of the existing span b over their common x range.
int32 qRndrSpanInFront(const qRndrSpan* a, const qRndrSpan* b);
// Scan-converts a screen mask into the rows with the current spanInsert routine (not drawn).
void qRndrRasterScreenMask(const qRndrVertex* points, int32 count);

// ---- Span parameters ------------------------------------------------------------------------

// Written by the rasterizers before each filler call, read by the fillers.
struct qRndrSpanParamsRec {
  u16* dest;               // first (leftmost) pixel of the span
  const void* texels;      // u16 display pixels or u8 palette indexes, row-major
  const u16* palette;      // 256 colours (a shade level's block), or the 32-level table (lit filler)
  const u8* alphaMap;      // one byte per texel
  int32 du, dv;            // 12.20 per-pixel steps
  int32 alpha;             // 0..255: global-alpha and keyed translucent fillers
  float alphaF;            // 0..1: the fillers that combine the alpha map with a global alpha
  u32 vMask;               // (height - 1) << 20
  u32 uMask;               // width - 1
  int32 vShift;            // 20 - log2(width)
  int32 shade, shadeStep;  // lit filler: level = bits 19..23 of shade
};
extern qRndrSpanParamsRec qRndrSpanParams;

// Shaded-palette filler (backward): palette[level x 256 + index] with the level per pixel.
void qRndrLitSpan8(int32 u, int32 v, int32 count, int32 vShift);
// Fills a ramp's fields from the fog colour's packed channel fields.
void qRndrBuildFogRamp(qRndrFogRamp* ramp, u32 red, u32 green, u32 blue);

// ---- Flat polygons and 2D primitives --------------------------------------------------------

struct qRndrLinePoint {
  int32 x, y;
};

void qRndrRasterFlat(const qRndrVertex* vertices, const qRndrDepthPlane* plane, int32 count, u32 colour);
void qRndrRasterFlatAlpha(const qRndrVertex* vertices, const qRndrDepthPlane* plane, int32 count, int32 alpha,
                          u32 colour);
// Screen-space fill, no depth: the last pixel of each row is left out. Clipped to the target.
void qRndrFillPolygon2D(const qRndrVertex* points, int32 count, u32 colour);
// Both ends drawn; clipped to the render target.
void qRndrDrawLine(int32 x0, int32 y0, int32 x1, int32 y1, u32 colour);
// count segments from count + 1 points {x, y}, each clipped to the inclusive rectangle (and to
// the target).
void qRndrDrawPolyline(const qRndrLinePoint* points, int32 count, const RECT* clip, u32 colour);
void qRndrPutPixel(int32 x, int32 y, u32 colour);
// Midpoint circle outline; nothing for radius <= 0; the fifth argument is ignored.
void qRndrDrawCircle(int32 cx, int32 cy, int32 radius, u32 colour, int32 unused);

// ---- Textured polygons ----------------------------------------------------------------------

// shade: -1 for none, else record x 32 + level.
void qRndrRasterKeyed(qImgTexture* texture, const qRndrVertex* vertices, const qRndrDepthPlane* plane,
                      const qRndrTexMap* map, int32 count, int32 shade);
void qRndrRasterKeyedAlpha(qImgTexture* texture, const qRndrVertex* vertices, const qRndrDepthPlane* plane,
                           const qRndrTexMap* map, int32 count, float alpha, int32 shade);
void qRndrRasterTextured(qImgTexture* texture, const qRndrVertex* vertices, const qRndrViewPoints* view,
                         const qRndrDepthPlane* plane, const qRndrTexMap* map, int32 count, int32 shade);
void qRndrRasterTexturedAlpha(qImgTexture* texture, const qRndrVertex* vertices, const qRndrViewPoints* view,
                              const qRndrDepthPlane* plane, const qRndrTexMap* map, int32 count, int32 alpha,
                              int32 shade);
// One triangle of a lit fan: fan index 0 computes the gradient set, later ones reuse it.
void qRndrRasterLitTriangle(qImgTexture* texture, const qRndrVertex* vertices, const qRndrViewPoints* view,
                            const qRndrDepthPlane* plane, const qRndrTexMap* map, const float* intensities,
                            int32 count, int32 fanIndex, int32 shade);
// The image to sample: su, sv at the three plane points, gradients as {d/dx, d/dy}.
qImgImage* qRndrChooseMipLevel(qImgTexture* texture, const qRndrDepthPlane* plane, int32 count,
                               const float* su, const float* sv, const float* wGrad, const float* suGrad,
                               const float* svGrad);
// Sub-span length of a perspective polygon with smallest 1/z wMin and 1/z step dwdx.
int32 qRndrSubSpanLength(float wMin, float dwdx);

// ---- Palette shades -------------------------------------------------------------------------

extern int32 qRndrCurrentShade;  // -1 for none
extern int32 qRndrLitShade;      // -1 for none
void qRndrSetShade(const qImgShade* shade, float intensity);
void qRndrSetShadeColor(const float* rgb, float intensity);
void qRndrSetShadeRecord(const qImgShade* shade);

// ---- Fog colours ----------------------------------------------------------------------------

void qRndrSetBlendFogColor(float* rgb);
void qRndrSetLightFogColor(float* rgb);
void qRndrUseFogColor();
void qRndrUseBlendFogColor();
void qRndrUseLightFogColor();
// Moves a pixel toward the current fog colour by amount / 256 (0..256).
void qRndrBlendToFog(u32* pixel, int32 amount);
// Packs the four ramps again from their colours for the current display format.
void qRndrRebuildFogRamps();
// Shades, the lit-fan gradient set and the span parameters back to their initial values.
void qRndrResetRasterState();
