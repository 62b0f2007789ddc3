// The 3D device slots. This build has no 3D device: every slot refuses or does nothing, the
// device set-up fails (so a mode set with the 3D driver type fails and video closes again),
// and nothing here touches an absent device.
#include "qError/qerror.h"
#include "qVideo/qvid_internal.h"

namespace {

qVidTexture* createTexture(const char*, qImgImage*, int32, int32, int32) { return nullptr; }
int32 lockTexture(qVidTexture*, u16** pixels, int32* pitch) {
  if (pixels) *pixels = nullptr;
  if (pitch) *pitch = 0;
  return 0;
}
int32 unlockTexture(qVidTexture*) { return 0; }
void releaseTextureSource(qVidTexture*) {}
void reloadTexture(qVidTexture*, const RECT*, qImgImage*) {}
void freeTexture(qVidTexture*) {}
void setFogEnable(int32) {}
void setFogStart(float) {}
void setFogEnd(float) {}
void setFog(float, float) {}
void drawFlatPoly(const qVidScreenVertex*, u16, int32, int32, int32, int32) {}
void drawVertexColourPoly(const qVidScreenVertex*, const u16*, int32, int32, int32, int32) {}
void drawLitPoly(const qVidScreenVertex*, u16, const float*, const float*, const float*, const float*, int32,
                 int32, int32, int32) {}
void drawTexturedPoly(const qVidScreenVertex*, const qVidTexCoord*, int32, qVidTexture*, int32, float,
                      int32) {}
void drawTexturedPolyLit(const qVidScreenVertex*, const qVidTexCoord*, const float*, const float*,
                         const float*, int32, qVidTexture*, int32, float, int32) {}
void drawPoint(const qVidScreenVertex*, u16, int32) {}
void flush() {}

}  // namespace

void qVidD3DFillSlots(qVidOpsBlock* ops) {
  qVidDrawOps& d = ops->draw;
  d.createTexture = createTexture;
  d.lockTexture = lockTexture;
  d.unlockTexture = unlockTexture;
  d.releaseTextureSource = releaseTextureSource;
  d.reloadTexture = reloadTexture;
  d.freeTexture = freeTexture;
  d.setFogEnable = setFogEnable;
  d.setFogStart = setFogStart;
  d.setFogEnd = setFogEnd;
  d.setFog = setFog;
  qVidPrimOps& p = ops->prim;
  p.drawFlatPoly = drawFlatPoly;
  p.drawVertexColourPoly = drawVertexColourPoly;
  p.drawLitPoly = drawLitPoly;
  p.drawTexturedPoly = drawTexturedPoly;
  p.drawTexturedPolyLit = drawTexturedPolyLit;
  p.drawTexturedPolyVertexLit = drawTexturedPolyLit;
  p.drawPoint = drawPoint;
  p.flushTransparent = flush;
  p.flushOverwrite = flush;
  p.flushClearRects = flush;
}

int32 qVidD3DPresent(const RECT*, const RECT*, int32, int32) {
  return qVidReportError(plat::vidErrorCode("D3DERR_INVALID_DEVICE"), "qvid_ddd3d", __LINE__)
             ? QVID_ERR_DISPLAY
             : 0;
}

int32 qVidD3DSetFogColor() { return 0; }

int32 qVidD3DCreateDevice() {
  qErrPrintf(QERR_ERROR, "qvid_ddd3d", __LINE__, "No 3D device is available");
  return -1;
}

int32 qVidD3DBeginScene() { return QVID_ERR_DISPLAY; }
int32 qVidD3DEndScene() { return QVID_ERR_DISPLAY; }
void qVidAddClearRect(u16, const RECT*, double) {}
void qVidSetClearRectDepth(float) {}
