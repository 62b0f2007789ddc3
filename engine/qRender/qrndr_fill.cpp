// Span fillers and the 2D slot routines of the routine table. Until the fillers are written
// each of them stores no pixel: a span drawn through the table leaves the target unchanged.
#include "qRender/qrender.h"

#define QRNDR_TEX_FILLER(name) \
  void name(int32 u, int32 v, int32 count, int32 vShift) { (void)u, (void)v, (void)count, (void)vShift; }

void qRndrFlatSpan16(u32 colour, int32 length) { (void)colour, (void)length; }
void qRndrFlatSpanAlpha565(u32 colour, int32 alpha, int32 length) { (void)colour, (void)alpha, (void)length; }
void qRndrFlatSpanAlpha555(u32 colour, int32 alpha, int32 length) { (void)colour, (void)alpha, (void)length; }

QRNDR_TEX_FILLER(qRndrTexSpan16)
QRNDR_TEX_FILLER(qRndrTexSpan8)
QRNDR_TEX_FILLER(qRndrKeyedSpan16)
QRNDR_TEX_FILLER(qRndrKeyedSpan8)
QRNDR_TEX_FILLER(qRndrAlphaMapSpan16_565)
QRNDR_TEX_FILLER(qRndrAlphaMapSpan16_555)
QRNDR_TEX_FILLER(qRndrAlphaMapSpan8_565)
QRNDR_TEX_FILLER(qRndrAlphaMapSpan8_555)
QRNDR_TEX_FILLER(qRndrTexSpanAlpha16_565)
QRNDR_TEX_FILLER(qRndrTexSpanAlpha16_555)
QRNDR_TEX_FILLER(qRndrTexSpanAlpha8_565)
QRNDR_TEX_FILLER(qRndrTexSpanAlpha8_555)
QRNDR_TEX_FILLER(qRndrAlphaMapSpanAlpha16_565)
QRNDR_TEX_FILLER(qRndrAlphaMapSpanAlpha16_555)
QRNDR_TEX_FILLER(qRndrAlphaMapSpanAlpha8_565)
QRNDR_TEX_FILLER(qRndrAlphaMapSpanAlpha8_555)
QRNDR_TEX_FILLER(qRndrKeyedSpanAlpha16)
QRNDR_TEX_FILLER(qRndrKeyedSpanAlpha8_565)
QRNDR_TEX_FILLER(qRndrKeyedSpanAlpha8_555)

void qRndrFogSpan565(u16* dest, int32 count, int32 fog, int32 fogStep) {
  (void)dest, (void)count, (void)fog, (void)fogStep;
}
void qRndrFogSpan555(u16* dest, int32 count, int32 fog, int32 fogStep) {
  (void)dest, (void)count, (void)fog, (void)fogStep;
}

void qRndrLine16(u16* pixels, int32 x0, int32 y0, int32 x1, int32 y1, u32 colour) {
  (void)pixels, (void)x0, (void)y0, (void)x1, (void)y1, (void)colour;
}
void qRndrDashedLine16(u16* pixels, int32 x0, int32 y0, int32 x1, int32 y1, u32 colour, int32 dashes) {
  (void)pixels, (void)x0, (void)y0, (void)x1, (void)y1, (void)colour, (void)dashes;
}
void qRndrClippedLine16(u16* pixels, const RECT* clip, int32 x0, int32 y0, int32 x1, int32 y1, u32 colour) {
  (void)pixels, (void)clip, (void)x0, (void)y0, (void)x1, (void)y1, (void)colour;
}
void qRndrPutPixel16(u16* pixels, int32 row, int32 column, u32 colour) {
  (void)pixels, (void)row, (void)column, (void)colour;
}
