// 2D primitives of the HUD, map screen and menus: lines, dashed lines, clipped polylines,
// pixels and circles. Their callers place them from definition files, so every pixel is kept
// inside the render target.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "qRender/qrender.h"

namespace {

struct Bounds {
  int32 left, top, right, bottom;  // inclusive
};

Bounds TargetBounds() { return {0, 0, qRndrTarget.width - 1, qRndrTarget.height - 1}; }

int32 OutCode(int64_t x, int64_t y, const Bounds& b) {
  int32 code = 0;
  if (x < b.left) code |= 1;
  if (x > b.right) code |= 2;
  if (y < b.top) code |= 4;
  if (y > b.bottom) code |= 8;
  return code;
}

// trunc of a move along an edge, kept within what a coordinate can hold.
int32 TruncMove(float move) {
  if (!(move > -1073741824.0f)) return -1073741824;
  if (!(move < 1073741824.0f)) return 1073741824;
  return static_cast<int32>(std::trunc(move));
}

// Moves the ends of a segment onto the rectangle (left and right first, then top and bottom).
// False when nothing of it is inside.
bool ClipSegment(int32* x0, int32* y0, int32* x1, int32* y1, const Bounds& b) {
  const int32 c0 = OutCode(*x0, *y0, b), c1 = OutCode(*x1, *y1, b);
  if (c0 & c1) return false;
  if ((c0 | c1) == 0) return true;
  const float dx = static_cast<float>(*x1) - static_cast<float>(*x0);
  const float dy = static_cast<float>(*y1) - static_cast<float>(*y0);
  const float slope = dx != 0.0f ? dy / dx : 0.0f;
  const float inverse = dy != 0.0f ? dx / dy : 0.0f;
  auto moveX = [&](int32* x, int32* y) {
    int32 edge;
    if (*x < b.left) {
      edge = b.left;
    } else if (*x > b.right) {
      edge = b.right;
    } else {
      return;
    }
    *y = static_cast<int32>(static_cast<int64_t>(*y) +
                            TruncMove(slope * (static_cast<float>(edge) - static_cast<float>(*x))));
    *x = edge;
  };
  auto moveY = [&](int32* x, int32* y) {
    int32 edge;
    if (*y < b.top) {
      edge = b.top;
    } else if (*y > b.bottom) {
      edge = b.bottom;
    } else {
      return;
    }
    *x = static_cast<int32>(static_cast<int64_t>(*x) +
                            TruncMove(inverse * (static_cast<float>(edge) - static_cast<float>(*y))));
    *y = edge;
  };
  moveX(x0, y0);
  moveX(x1, y1);
  if ((*y0 < b.top && *y1 < b.top) || (*y0 > b.bottom && *y1 > b.bottom)) return false;
  moveY(x0, y0);
  moveY(x1, y1);
  return true;
}

// Bresenham walk from (x0, y0): major + 1 pixels, the error starting at major / 2. Pixels outside
// the bounds are skipped; dashes > 0 alternates runs of (major + 1) / dashes + 1 pixels.
void Walk(u16* pixels, int32 x0, int32 y0, int32 x1, int32 y1, u32 colour, const Bounds& b, int32 dashes) {
  if (pixels == nullptr || b.right < b.left || b.bottom < b.top) return;
  if (OutCode(x0, y0, b) & OutCode(x1, y1, b)) return;
  // A line far longer than any target is clipped first so that the walk stays short.
  const int64_t spanX = std::llabs(static_cast<int64_t>(x1) - x0),
                spanY = std::llabs(static_cast<int64_t>(y1) - y0);
  if ((spanX > 0x10000 || spanY > 0x10000) && !ClipSegment(&x0, &y0, &x1, &y1, b)) return;
  const int64_t dx = static_cast<int64_t>(x1) - x0, dy = static_cast<int64_t>(y1) - y0;
  const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const bool xMajor = adx >= ady;
  const int64_t major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
  const int32 sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  const intptr_t stride = qRndrTarget.pitch / 2;
  const u16 c = static_cast<u16>(colour);
  if (dashes <= 0 && OutCode(x0, y0, b) == 0 && OutCode(x1, y1, b) == 0) {
    // Both ends inside: so is every pixel between them (the map draws thousands of such
    // edges a frame), and the walk needs no test per pixel.
    const int32 steps = static_cast<int32>(major), across = static_cast<int32>(minor);
    const intptr_t along = xMajor ? sx : sy * stride, aside = xMajor ? sy * stride : sx;
    u16* p = pixels + static_cast<intptr_t>(y0) * stride + x0;
    int32 error = steps >> 1;
    for (int32 i = 0; i < steps; ++i) {
      *p = c;
      p += along;
      error += across;
      if (error > steps) {
        error -= steps;
        p += aside;
      }
    }
    *p = c;  // the far end
    return;
  }
  const int64_t run = dashes > 0 ? (major + 1) / dashes : 0;
  int64_t inRun = 0;
  bool on = true;
  int64_t err = major >> 1;
  int64_t x = x0, y = y0;
  for (int64_t i = 0; i <= major; ++i) {
    if (on && x >= b.left && x <= b.right && y >= b.top && y <= b.bottom) {
      pixels[static_cast<intptr_t>(y) * stride + static_cast<intptr_t>(x)] = c;
    }
    if (dashes > 0 && ++inRun == run + 1) {
      on = !on;
      inRun = 0;
    }
    err += minor;
    if (xMajor) {
      x += sx;
      if (err > major) {
        err -= major;
        y += sy;
      }
    } else {
      y += sy;
      if (err > major) {
        err -= major;
        x += sx;
      }
    }
  }
}

}  // namespace

void qRndrLine16(u16* pixels, int32 x0, int32 y0, int32 x1, int32 y1, u32 colour) {
  Walk(pixels, x0, y0, x1, y1, colour, TargetBounds(), 0);
}

void qRndrDashedLine16(u16* pixels, int32 x0, int32 y0, int32 x1, int32 y1, u32 colour, int32 dashes) {
  Walk(pixels, x0, y0, x1, y1, colour, TargetBounds(), dashes);
}

void qRndrClippedLine16(u16* pixels, const RECT* clip, int32 x0, int32 y0, int32 x1, int32 y1, u32 colour) {
  Bounds b = TargetBounds();
  if (clip != nullptr) {
    const Bounds r{clip->left, clip->top, clip->right, clip->bottom};
    if (!ClipSegment(&x0, &y0, &x1, &y1, r)) return;
    if (r.left > b.left) b.left = r.left;
    if (r.top > b.top) b.top = r.top;
    if (r.right < b.right) b.right = r.right;
    if (r.bottom < b.bottom) b.bottom = r.bottom;
  }
  Walk(pixels, x0, y0, x1, y1, colour, b, 0);
}

void qRndrPutPixel16(u16* pixels, int32 row, int32 column, u32 colour) {
  if (pixels == nullptr || row < 0 || row >= qRndrTarget.height || column < 0 ||
      column >= qRndrTarget.width) {
    return;
  }
  pixels[static_cast<intptr_t>(row) * (qRndrTarget.pitch / 2) + column] = static_cast<u16>(colour);
}

void qRndrDrawLine(int32 x0, int32 y0, int32 x1, int32 y1, u32 colour) {
  if (qRndrRoutines.drawLine != nullptr) qRndrRoutines.drawLine(qRndrTarget.pixels, x0, y0, x1, y1, colour);
}

void qRndrDrawPolyline(const qRndrLinePoint* points, int32 count, const RECT* clip, u32 colour) {
  if (points == nullptr || qRndrRoutines.drawPolyline == nullptr) return;
  for (int32 i = 0; i < count; ++i) {
    qRndrRoutines.drawPolyline(qRndrTarget.pixels, clip, points[i].x, points[i].y, points[i + 1].x,
                               points[i + 1].y, colour);
  }
}

void qRndrPutPixel(int32 x, int32 y, u32 colour) {
  if (qRndrRoutines.putPixel != nullptr) qRndrRoutines.putPixel(qRndrTarget.pixels, y, x, colour);
}

void qRndrDrawCircle(int32 cx, int32 cy, int32 radius, u32 colour, int32 unused) {
  (void)unused;
  const qRndrPutPixelRoutine put = qRndrRoutines.putPixel;
  // Beyond these sizes no outline pixel can be meant for a screen; they would only cost time.
  if (radius <= 0 || put == nullptr || radius > (1 << 20) || cx > (1 << 28) || cx < -(1 << 28) ||
      cy > (1 << 28) || cy < -(1 << 28)) {
    return;
  }
  u16* const p = qRndrTarget.pixels;
  auto plot8 = [&](int32 x, int32 y) {
    put(p, cy + x, cx + y, colour);
    put(p, cy + x, cx - y, colour);
    put(p, cy - x, cx + y, colour);
    put(p, cy - x, cx - y, colour);
    put(p, cy + y, cx + x, colour);
    put(p, cy + y, cx - x, colour);
    put(p, cy - y, cx + x, colour);
    put(p, cy - y, cx - x, colour);
  };
  int32 x = 0, y = radius, d = 1 - radius;
  plot8(x, y);
  while (y > x) {
    if (d < 0) {
      d += 2 * x + 3;
    } else {
      d += 2 * (x - y) + 5;
      y -= 1;
    }
    x += 1;
    plot8(x, y);
  }
}
