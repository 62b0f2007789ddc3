// qRender scene passes and frame effects: the deferred draw lists (translucent and colour-keyed
// polygons sorted back to front, and polygons drawn over the scene), light points with their
// fades and lens flares, and the 2D screen effects and image blits applied to the finished
// frame. Included by qrender.h.
//
// Owns: the transparent and overwrite lists (350 entries each), the light-point queue (650), the
// flare list (64), the four lens-flare textures, the effect surface description, the noise table
// (back width x 25 bytes), the effect copy (one 16-bit pixel per surface pixel; it grows when a
// larger surface is given) and the pending screen tint.
// Limits: submitted polygons of 3 to 64 vertices; blits of at most 2048 x 2048 pixels. Every
// effect and blit is clipped to its surface.
// Threads: main thread only.
#pragma once

#include "qMath/qmath_types.h"
#include "qRender/qrender.h"
#include "qtypes.h"

struct qImgImage;
struct qImgTexture;

enum : int32 {
  MAX_OVERWRITE_POLYS = 350,
  MAX_TRANSPARENT_POLYS = 350,
  QRNDR_MAX_POINTS = 650,
  QRNDR_MAX_FLARES = 64,
  QRNDR_FLARE_TEXTURES = 4,
  QRNDR_MAX_BLIT_SIZE = 2048,
  QRNDR_NOISE_ROWS = 25,  // the noise table holds back width x this many bytes
};

// ---- Draw lists ----------------------------------------------------------------------------

enum : int32 {
  QRNDR_OVERWRITE_FLAT = 0,
  QRNDR_OVERWRITE_TEXTURED = 1,
  QRNDR_OVERWRITE_LIT = 2,
};

struct qRndrOverwritePoly {
  int32 kind;  // QRNDR_OVERWRITE_*
  qRndrVertex vertices[QRNDR_MAX_VERTICES];
  qRndrViewPoints viewPoints;  // valid when hasViewPoints
  qRndrDepthPlane depthPlane;
  float alpha;  // flat: 0..255; textured: 0..1; lit: the integer alpha
  u32 colour;   // flat: the 16-bit pixel
  int32 count;
  qRndrTexMap texMap;
  qImgTexture* texture;  // null for flat
  float intensities[QRNDR_MAX_VERTICES];
  int32 winding;
  int32 hasViewPoints;
  float biasOffset, biasScale;
  int32 shade;
};

struct qRndrTransparentPoly {
  qImgTexture* texture;  // null for flat polygons
  int32 count;
  qRndrVertex vertices[QRNDR_MAX_VERTICES];
  qRndrViewPoints viewPoints;
  qRndrDepthPlane depthPlane;  // points[0].invZ is the sort key
  qRndrTexMap texMap;
  int32 winding;
  int32 hasViewPoints;
  float biasOffset, biasScale;
  union {
    int32 alphaInt;  // flat and textures that are not colour-keyed: 0..255
    float alphaF;    // colour-keyed textures: 0..1
  };
  u32 colour;
  int32 shade;
};

// Flat polygon: alpha 255 draws at once, less is queued; overwrite queues whatever the alpha.
void qRndrDrawFlatPoly(const qRndrVertex* vertices, const qRndrDepthPlane* plane, u32 colour, int32 alpha,
                       int32 count, int32 overwrite);
void qRndrDrawTexturedPoly(const qRndrVertex* vertices, const qRndrViewPoints* view,
                           const qRndrDepthPlane* plane, const qRndrTexMap* map, int32 count,
                           qImgTexture* texture, float alpha, int32 overwrite);
// intensities: one per vertex, 0..255.
void qRndrDrawLitTexturedPoly(const qRndrVertex* vertices, const qRndrViewPoints* view,
                              const qRndrDepthPlane* plane, const qRndrTexMap* map, const float* intensities,
                              int32 alpha, int32 count, qImgTexture* texture, int32 noShade, int32 overwrite);
// Draws the transparent list back to front (equal depths: last queued first) and empties it.
void qRndrFlushTransparent();
// Draws the overwrite list in submission order with the overwriting span routines, empties it
// and puts the span routines that were in the slots back.
void qRndrFlushOverwrite();
int32 qRndrGetTransparentCount();
int32 qRndrGetOverwriteCount();
const qRndrTransparentPoly* qRndrGetTransparentPoly(int32 index);  // null outside the list
const qRndrOverwritePoly* qRndrGetOverwritePoly(int32 index);

// ---- Light points and lens flares ----------------------------------------------------------

// The fade settings of a light point (the tail of the model's light-point record).
struct qRndrPointFade {
  float nearDistance;  // full strength up to here
  float farDistance;   // not drawn from here on; 0 switches fading off
  float fadeScale;     // weight = (far - d) x fadeScale
  int32 flare;         // non-zero: the point has a lens flare
  int32 reserved;
  float flareNear;
  float flareFar;
};

struct qRndrPoint {
  float x, y;                    // screen position
  float z;                       // 1/z after the depth bias
  u32 colour;                    // 16-bit display pixel in the low half
  const qRndrPointFade* source;  // null for a plain point
};

// Queues a point; position->z becomes z x bias scale + bias offset. Dropped when 650 are queued
// (position unchanged).
void qRndrAddPoint(Vec3* position, u32 colour, const qRndrPointFade* source);
int32 qRndrGetPointCount();
const qRndrPoint* qRndrGetPoint(int32 index);  // null outside the queue
int32 qRndrPointVisible(const qRndrPoint* entry);
// Removes the hidden points from first on (the last point moves into a freed slot and is tested
// there) and lists the visible ones that carry a flare.
void qRndrCullPoints(int32 first);
// Draws every queued point into the render target, empties the queue and ends the screen tint.
void qRndrDrawPoints(int32 yOffset, float scale);
void qRndrDrawPoint(const qRndrPoint* entry, int32 yOffset, float scale);

// index 0..3; the flares are drawn only while all four are set.
void qRndrSetLensFlareTexture(int32 index, qImgTexture* texture);
int32 qRndrLensFlaresEnabled();
int32 qRndrCollectFlarePoints(int32 first);
int32 qRndrGetFlareCount();
const qRndrPoint* qRndrGetFlarePoint(int32 index);
// 0 and out untouched for an index outside the list, else 1.
int32 qRndrUnprojectFlarePoint(int32 index, Vec3* out);
void qRndrDrawLensFlare(int32 index);
void qRndrDrawLensFlares();
void qRndrDrawFlareSprites(const qRndrPoint* entry, float fade);
// A square sprite of half size b around (x, y), clipped to the rectangle (null: the target).
void qRndrDrawSprite(float x, float y, qImgTexture* texture, float b, const RECT* clip);

// ---- Screen effects and blits --------------------------------------------------------------

// One rain streak: from (x + dx, y + dy) at startIntensity to (x, y) at endIntensity (0..1).
struct qRndrStreak {
  int32 x, y, dx, dy;
  u32 colour;  // 16-bit pixel in the low half
  float endIntensity;
  float startIntensity;
  int32 thickness;  // pixels
};

// Rectangles are {left, top, right, bottom}; null means the whole effect surface.
void qRndrSetScreenTint(u16 colour, const RECT* rect, double amount);
void qRndrApplyScreenTint();
// 1 while a tint is pending (its colour and amount through the pointers, each may be null).
int32 qRndrGetScreenTint(u16* colour, double* amount);
void qRndrDrawStatic(const RECT* rect, double amount);
void qRndrRippleScreen(int32 cx, int32 cy, int32 inner, int32 outer, int32 amplitude, float wavelength,
                       float phase, const RECT* clip);
// type 1 horizontal, 2 vertical, anything else both.
void qRndrBlurScreen(const RECT* rect, int32 type);
void qRndrTintRectBlue(const RECT* rect);
void qRndrTintRectGreen(const RECT* rect);
void qRndrDrawStreak(const qRndrStreak* streak, const RECT* clip);
void qRndrDrawStreaks(const qRndrStreak* streaks, int32 count, const RECT* clip);
// Through the image's device surface when it has one and the target is the back buffer, else
// the blitImage slot.
void qRndrBlitImage(qImgImage* image, int32 x, int32 y, int32 key, const RECT* source);
