// A small software render target for the rasterizer tests: renderer started, a W x H 16-bit
// frame in the chosen pixel format, the span buffer and the routine table ready.
#pragma once

#include <vector>

#include "qRender/qrender.h"
#include "qVideo/qvideo.h"
#include "settings/qcfg.h"

namespace rtest {

inline void UseFormat(bool is565) {
  if (is565) {
    qVidSetDisplayFormat(5, 6, 5, 0xF800, 0x07E0, 0x001F);
  } else {
    qVidSetDisplayFormat(5, 5, 5, 0x7C00, 0x03E0, 0x001F);
  }
}

struct RasterEnv {
  int w = 0, h = 0;
  std::vector<u16> frame;
  void Start(bool is565, int width = 64, int height = 48, u16 fill = 0) {
    qVidSetDriverType(0);
    qCfgInit("Tests", "Raster", "1");
    UseFormat(is565);
    qRndrInit();
    w = width;
    h = height;
    frame.assign(static_cast<size_t>(w) * h, fill);
    const RECT rect = {0, 0, w, h};
    qRndrSetTarget(frame.data(), &rect, 16, w * 2);
    qRndrAllocSpanBuffer(h);
    qRndrSelectRoutines();
  }
  void Stop() {
    qRndrShutdown();
    qCfgShutdown();
  }
  u16& At(int x, int y) { return frame[static_cast<size_t>(y) * w + x]; }
  // The inclusive x range of pixels equal to value on a row, or {-1, -1}.
  std::pair<int, int> RowRange(int y, u16 value) {
    int a = -1, b = -1;
    for (int x = 0; x < w; ++x) {
      if (At(x, y) == value) {
        if (a < 0) a = x;
        b = x;
      }
    }
    return {a, b};
  }
};

struct XY {
  float x, y;
};

inline std::vector<qRndrVertex> Verts(const std::vector<XY>& pts, float invZ = 0.5f) {
  std::vector<qRndrVertex> v;
  for (const XY& p : pts) v.push_back({p.x, p.y, invZ});
  return v;
}

// A flat polygon at constant 1/z.
inline void Flat(const std::vector<XY>& pts, float invZ, u16 colour) {
  std::vector<qRndrVertex> v = Verts(pts, invZ);
  qRndrDepthPlane plane = {{v[0], v[1], v[2]}};
  qRndrRasterFlat(v.data(), &plane, static_cast<int32>(v.size()), colour);
}

}  // namespace rtest
