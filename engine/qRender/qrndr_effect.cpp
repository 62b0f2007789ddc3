// Screen effects on the finished 16-bit frame (tint, television static, ripple, blurs, colour
// casts, rain streaks) and the software image blit into the render target. Every operation
// clips its rectangle to the surface it works on, so nothing outside the surface, or right of
// the rectangle, is ever read or written.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/random/random.h"
#include "qImage/qimage.h"
#include "qRender/qrender.h"
#include "qRender/qrndr_pixel.h"
#include "qVideo/qvideo.h"

namespace {

using qrndr::Masks;

struct EffectSurface {
  u16* pixels;
  int32 width;
  int32 height;
  int32 pitch;        // bytes
  int32 pitchPixels;  // pitch / 2
};
EffectSurface g_surface = {};

struct ScratchBuffers {
  u8* noise;
  int32 noiseSize;
  u16* copy;
  int32 copyWidth;  // rows of the copy lie this many pixels apart
  int32 copyHeight;
};
ScratchBuffers g_scratch = {};

struct PendingTint {
  int32 pending;
  int32 top, right, bottom, left;
  u16 colour;
  double amount;
};
PendingTint g_tint = {};

// Rows [top, bottom) and columns [left, right) of the effect surface.
struct Area {
  int32 left, top, right, bottom;
  bool Empty() const { return right <= left || bottom <= top; }
};

inline u16* Row(int32 y) { return g_surface.pixels + static_cast<intptr_t>(y) * g_surface.pitchPixels; }

bool SurfaceReady() { return g_surface.pixels != nullptr && g_surface.width > 0 && g_surface.height > 0; }

Area ClampArea(int32 left, int32 top, int32 right, int32 bottom) {
  Area a = {left < 0 ? 0 : left, top < 0 ? 0 : top, right > g_surface.width ? g_surface.width : right,
            bottom > g_surface.height ? g_surface.height : bottom};
  return a;
}

// The effect copy must hold the whole surface: the movie player and the game may hand over
// surfaces larger than the back buffer the copy was made for.
bool EnsureCopy() {
  if (g_scratch.copy != nullptr && g_surface.width <= g_scratch.copyWidth &&
      g_surface.height <= g_scratch.copyHeight) {
    return true;
  }
  const int32 w = g_surface.width > g_scratch.copyWidth ? g_surface.width : g_scratch.copyWidth;
  const int32 h = g_surface.height > g_scratch.copyHeight ? g_surface.height : g_scratch.copyHeight;
  u16* copy = static_cast<u16*>(std::malloc(static_cast<size_t>(w) * h * sizeof(u16)));
  if (copy == nullptr) return false;
  std::free(g_scratch.copy);
  g_scratch.copy = copy;
  g_scratch.copyWidth = w;
  g_scratch.copyHeight = h;
  return true;
}

inline u16* CopyRow(int32 y) { return g_scratch.copy + static_cast<intptr_t>(y) * g_scratch.copyWidth; }

void CopyBack(const Area& a) {
  const size_t bytes = static_cast<size_t>(a.right - a.left) * sizeof(u16);
  for (int32 y = a.top; y < a.bottom; ++y) std::memcpy(Row(y) + a.left, CopyRow(y) + a.left, bytes);
}

// Per pixel of columns [left, right) of rows [top, bottom): p = op(p).
template <class Op>
void ForEachPixel(const Area& a, Op op) {
  for (int32 y = a.top; y < a.bottom; ++y) {
    u16* p = Row(y) + a.left;
    u16* const end = Row(y) + a.right;
    for (; p < end; ++p) *p = static_cast<u16>(op(*p));
  }
}

// Tint and casts take {left, top, right inclusive, bottom}; the rows' pixels are meant to go in
// pairs, but an odd last pixel is done alone so that the pixel right of the rectangle keeps its
// value.
Area InclusiveRightArea(const RECT* rect) {
  if (rect == nullptr) return ClampArea(0, 0, g_surface.width, g_surface.height - 1);
  return ClampArea(rect->left, rect->top, rect->right + 1, rect->bottom);
}

inline u32 BlurMix(u32 a, u32 b, u32 c, const Masks& m) {
  auto field = [&](u32 mask) { return (((a & mask) + 2 * (b & mask) + (c & mask)) >> 2) & mask; };
  return field(m.red) | field(m.green) | field(m.blue);
}

void BlurHorizontal(const RECT& r, bool fromCopy, const Masks& m) {
  const int32 x0 = r.left > 1 ? r.left : 1;
  const int32 x1 = (r.right < g_surface.width - 1 ? r.right : g_surface.width - 1) - 1;
  const int32 y0 = r.top > 0 ? r.top : 0;
  const int32 y1 = r.bottom < g_surface.height - 1 ? r.bottom : g_surface.height - 1;
  if (x1 < x0 || y1 < y0) return;
  for (int32 y = y0; y <= y1; ++y) {
    const u16* src = fromCopy ? CopyRow(y) : Row(y);
    u16* dst = fromCopy ? Row(y) : CopyRow(y);
    for (int32 x = x0; x <= x1; ++x) dst[x] = static_cast<u16>(BlurMix(src[x - 1], src[x], src[x + 1], m));
  }
  if (!fromCopy) CopyBack({x0, y0, x1 + 1, y1 + 1});
}

// Into the copy; copyBack puts the result on the surface (not for the combined blur).
void BlurVertical(const RECT& r, bool copyBack, const Masks& m) {
  const int32 x0 = r.left > 0 ? r.left : 0;
  const int32 x1 = r.right < g_surface.width - 1 ? r.right : g_surface.width - 1;
  const int32 y0 = r.top > 1 ? r.top : 1;
  const int32 y1 = (r.bottom < g_surface.height - 1 ? r.bottom : g_surface.height - 1) - 1;
  if (x1 < x0 || y1 < y0) return;
  for (int32 y = y0; y <= y1; ++y) {
    const u16* up = Row(y - 1);
    const u16* mid = Row(y);
    const u16* down = Row(y + 1);
    u16* dst = CopyRow(y);
    for (int32 x = x0; x <= x1; ++x) dst[x] = static_cast<u16>(BlurMix(up[x], mid[x], down[x], m));
  }
  if (copyBack) CopyBack({x0, y0, x1 + 1, y1 + 1});
}

// Outcodes of the streak clipper.
int32 OutCode(int32 x, int32 y, const Area& c) {
  int32 code = 0;
  if (x < c.left) code |= 1;
  if (x > c.right) code |= 2;
  if (y < c.top) code |= 4;
  if (y > c.bottom) code |= 8;
  return code;
}

// Moves (x, y) onto the clip edges along the segment to (ox, oy); inclusive clip.
void MoveOnto(int32* x, int32* y, int32 ox, int32 oy, const Area& c) {
  int32 code = OutCode(*x, *y, c);
  if (code & 3) {
    const int32 edge = (code & 1) ? c.left : c.right;
    if (ox != *x) {
      const float slope = static_cast<float>(oy - *y) / static_cast<float>(ox - *x);
      *y = static_cast<int32>(static_cast<float>(*y) + static_cast<float>(edge - *x) * slope);
    }
    *x = edge;
    code = OutCode(*x, *y, c);
  }
  if (code & 12) {
    const int32 edge = (code & 4) ? c.top : c.bottom;
    if (oy != *y) {
      const float slope = static_cast<float>(ox - *x) / static_cast<float>(oy - *y);
      *x = static_cast<int32>(static_cast<float>(*x) + static_cast<float>(edge - *y) * slope);
    }
    *y = edge;
  }
}

// 16-bit source pixel or palette colour at (x, y) of the image, and whether it is drawn.
struct BlitSource {
  const u16* pixels16;
  const u8* indexes;
  const u16* palette;
  const u8* alpha;
  int32 pitch;       // pixels per row of the pixel buffer
  int32 alphaPitch;  // bytes per row of the alpha map
};

}  // namespace

// ---- Scratch buffers and the effect surface -----------------------------------------------

void* qRndrAllocEffectBuffers() {
  qRndrFreeEffectBuffers();
  g_surface = {};
  const int32 w = qVidGetBackWidth();
  const int32 h = qVidGetBackHeight();
  if (w <= 0 || h <= 0) return nullptr;
  const size_t noiseSize = static_cast<size_t>(w) * QRNDR_NOISE_ROWS;
  g_scratch.noise = static_cast<u8*>(std::malloc(noiseSize));
  g_scratch.copy = static_cast<u16*>(std::malloc(static_cast<size_t>(w) * h * sizeof(u16)));
  if (g_scratch.noise == nullptr || g_scratch.copy == nullptr) {
    qRndrFreeEffectBuffers();
    return nullptr;
  }
  for (size_t i = 0; i < noiseSize; ++i) g_scratch.noise[i] = static_cast<u8>(plat::RandomNext() & 0xFF);
  g_scratch.noiseSize = static_cast<int32>(noiseSize);
  g_scratch.copyWidth = w;
  g_scratch.copyHeight = h;
  return g_scratch.copy;
}

void qRndrFreeEffectBuffers() {
  std::free(g_scratch.noise);
  std::free(g_scratch.copy);
  g_scratch = {};
}

void qRndrSetEffectSurface(u16* pixels, int32 width, int32 height, int32 pitch) {
  g_surface = EffectSurface{pixels, width, height, pitch, pitch / 2};
  // A pitch shorter than a row would make rows overlap; such a surface is not worked on.
  if (pixels != nullptr && g_surface.pitchPixels < width) g_surface.pixels = nullptr;
}

u16* qRndrGetEffectSurface(int32* width, int32* height, int32* pitch) {
  if (width) *width = g_surface.width;
  if (height) *height = g_surface.height;
  if (pitch) *pitch = g_surface.pitch;
  return g_surface.pixels;
}

// ---- Screen tint --------------------------------------------------------------------------

void qRndrClearScreenTint() { g_tint.pending = 0; }

int32 qRndrGetScreenTint(u16* colour, double* amount) {
  if (colour) *colour = g_tint.colour;
  if (amount) *amount = g_tint.amount;
  return g_tint.pending;
}

void qRndrSetScreenTint(u16 colour, const RECT* rect, double amount) {
  if (qVidHardware != 0) {
    RECT r = {0, 0, g_surface.width, g_surface.height};
    if (rect != nullptr) r = {rect->left, rect->top, rect->right + 1, rect->bottom};
    qVidAddClearRect(colour, &r, amount);
    return;
  }
  if (rect != nullptr) {
    g_tint.left = rect->left;
    g_tint.top = rect->top;
    g_tint.right = rect->right;
    g_tint.bottom = rect->bottom;
  } else {
    g_tint.left = 0;
    g_tint.top = 0;
    g_tint.right = g_surface.width - 1;
    g_tint.bottom = g_surface.height;
  }
  g_tint.colour = colour;
  g_tint.amount = amount;
  g_tint.pending = 1;
}

void qRndrApplyScreenTint() {
  if (!g_tint.pending || !SurfaceReady()) return;
  // Outside 0..1 the two weights would no longer add up to one and channels would overflow.
  double amount = g_tint.amount;
  if (!(amount >= 0.0)) amount = 0.0;
  if (amount > 1.0) amount = 1.0;
  const u32 k = static_cast<u32>(amount * 32.0);
  const u32 c = static_cast<u32>((1.0 - amount) * 32.0);
  const Masks m = qrndr::DisplayMasks();
  const u32 t = g_tint.colour;
  const u32 tPart = ((((t & m.red) * k) >> 5) & m.red) | ((((t & m.green) * k) >> 5) & m.green) |
                    ((((t & m.blue) * k) >> 5) & m.blue);
  const Area a = ClampArea(g_tint.left, g_tint.top, g_tint.right + 1, g_tint.bottom);
  if (a.Empty()) return;
  ForEachPixel(a, [&](u32 p) {
    return (((((p & m.red) * c) >> 5) & m.red) | ((((p & m.green) * c) >> 5) & m.green) |
            ((((p & m.blue) * c) >> 5) & m.blue)) +
           tPart;
  });
}

// ---- Static -------------------------------------------------------------------------------

void qRndrDrawStatic(const RECT* rect, double amount) {
  if (!(amount >= 0.00390625) || !SurfaceReady() || g_scratch.noise == nullptr) return;
  const int32 threshold = amount >= 1.0 ? 256 : static_cast<int32>(amount * 256.0);
  const Area a = rect != nullptr ? ClampArea(rect->left, rect->top, rect->right, rect->bottom)
                                 : ClampArea(0, 0, g_surface.width - 1, g_surface.height - 1);
  if (a.Empty()) return;
  const bool is565 = qrndr::DisplayMasks().is565;
  const int32 length = a.right - a.left;
  const int32 size = g_scratch.noiseSize;
  const u8* const noise = g_scratch.noise;
  for (int32 y = a.top; y < a.bottom; ++y) {
    u16* p = Row(y) + a.left;
    const int32 r = plat::RandomNext();
    if (length <= size) {
      const int32 room = size - length;
      const int32 offset = static_cast<int32>(static_cast<int64_t>(r) * room / plat::kRandomMax) % (room + 1);
      const u8* v = noise + offset;
      for (int32 i = 0; i < length; ++i) {
        const int32 n = v[i];
        if (n < threshold) {
          const u16 g = static_cast<u16>(n & 31);
          p[i] = static_cast<u16>(is565 ? (g << 11) | (g << 6) | g : (g << 10) | (g << 5) | g);
        }
      }
    } else {
      // A row longer than the table (a surface wider than the back buffer x 25) wraps round it.
      for (int32 i = 0; i < length; ++i) {
        const int32 n = noise[(r + i) % size];
        if (n < threshold) {
          const u16 g = static_cast<u16>(n & 31);
          p[i] = static_cast<u16>(is565 ? (g << 11) | (g << 6) | g : (g << 10) | (g << 5) | g);
        }
      }
    }
  }
}

// ---- Ripple -------------------------------------------------------------------------------

void qRndrRippleScreen(int32 cx, int32 cy, int32 inner, int32 outer, int32 amplitude, float wavelength,
                       float phase, const RECT* clip) {
  if (!SurfaceReady()) return;
  if (outer < 0) outer = 0;
  if (inner < 0) inner = 0;
  if (inner > outer) inner = outer;
  if (inner == outer) return;
  const Area c = clip != nullptr ? ClampArea(clip->left, clip->top, clip->right, clip->bottom)
                                 : ClampArea(0, 0, g_surface.width - 1, g_surface.height - 1);
  if (c.Empty()) return;
  // The sources lie within |amplitude| of their pixels, whichever the sign of the amplitude.
  const int64_t reach = static_cast<int64_t>(outer) + std::llabs(static_cast<int64_t>(amplitude));
  const int64_t sx0 = cx - reach, sx1 = cx + reach, sy0 = cy - reach, sy1 = cy + reach;
  if (sx1 < c.left || sx0 >= c.right || sy1 < c.top || sy0 >= c.bottom) return;
  if (!EnsureCopy()) return;

  // The pixels the loop may change: the ring's square within the clip rectangle.
  const int64_t o = outer;
  const int32 x0 = static_cast<int32>(cx - o > c.left ? cx - o : c.left);
  const int32 x1 = static_cast<int32>(cx + o < c.right - 1 ? cx + o : c.right - 1);
  const int32 y0 = static_cast<int32>(cy - o > c.top ? cy - o : c.top);
  const int32 y1 = static_cast<int32>(cy + o < c.bottom - 1 ? cy + o : c.bottom - 1);
  if (x1 < x0 || y1 < y0) return;

  // Tables up to the farthest radius the square reaches (the fast square root may overshoot a
  // little), for every radius from 0 so that no estimate ever finds an empty entry.
  const double fx =
      std::fmax(std::fabs(static_cast<double>(x0) - cx), std::fabs(static_cast<double>(x1) - cx));
  const double fy =
      std::fmax(std::fabs(static_cast<double>(y0) - cy), std::fabs(static_cast<double>(y1) - cy));
  const int64_t farthest = static_cast<int64_t>(std::sqrt(fx * fx + fy * fy) * 1.1) + 2;
  const int32 rMax = static_cast<int32>(farthest < outer ? farthest : outer);
  std::vector<float> f(static_cast<size_t>(rMax) + 1);
  f[0] = static_cast<float>(amplitude) * std::sin(phase);
  for (int32 r = 1; r <= rMax; ++r) {
    f[static_cast<size_t>(r)] = static_cast<float>(amplitude) *
                                std::sin(phase + static_cast<float>(r) / wavelength) / static_cast<float>(r);
  }

  const int64_t outer2 = static_cast<int64_t>(outer) * outer;
  const int64_t inner2 = static_cast<int64_t>(inner) * inner;
  for (int32 y = y0; y <= y1; ++y) {
    const int64_t dy = static_cast<int64_t>(y) - cy;
    const u16* src = Row(y);
    u16* dst = CopyRow(y);
    for (int32 x = x0; x <= x1; ++x) {
      const int64_t dx = static_cast<int64_t>(x) - cx;
      const int64_t d2 = dx * dx + dy * dy;
      dst[x] = src[x];
      if (d2 >= outer2 || d2 <= inner2) continue;
      const float d2f = static_cast<float>(d2);
      u32 bits;
      std::memcpy(&bits, &d2f, sizeof bits);
      bits = (bits >> 1) + 0x1FC00000u;
      float root;
      std::memcpy(&root, &bits, sizeof root);
      int32 r = static_cast<int32>(root);
      if (r > rMax) r = rMax;
      const float k = f[static_cast<size_t>(r)];
      const float ox = static_cast<float>(dx) * k, oy = static_cast<float>(dy) * k;
      // A zero wavelength gives no usable offset: the pixel keeps its value.
      if (!(std::fabs(ox) < 1.0e9f) || !(std::fabs(oy) < 1.0e9f)) continue;
      const int64_t qx = x + static_cast<int64_t>(ox);
      const int64_t qy = y + static_cast<int64_t>(oy);
      if (qx < c.left || qx >= c.right || qy < c.top || qy >= c.bottom) continue;
      dst[x] = Row(static_cast<int32>(qy))[qx];
    }
  }
  CopyBack({x0, y0, x1 + 1, y1 + 1});
}

// ---- Blurs --------------------------------------------------------------------------------

void qRndrBlurScreen(const RECT* rect, int32 type) {
  if (!SurfaceReady() || !EnsureCopy()) return;
  const RECT r = rect != nullptr ? *rect : RECT{0, 0, g_surface.width - 1, g_surface.height - 1};
  const Masks m = qrndr::DisplayMasks();
  if (type == 1) {
    BlurHorizontal(r, false, m);
  } else if (type == 2) {
    BlurVertical(r, true, m);
  } else {
    // The horizontal pass reads the copy wherever it reaches, including pixels the vertical pass
    // does not write: those start as the surface's own values.
    const Area whole = ClampArea(r.left - 1, r.top, r.right + 2, r.bottom + 1);
    for (int32 y = whole.top; y < whole.bottom; ++y) {
      std::memcpy(
          CopyRow(y) + whole.left, Row(y) + whole.left,
          static_cast<size_t>(whole.right - whole.left > 0 ? whole.right - whole.left : 0) * sizeof(u16));
    }
    BlurVertical(r, false, m);
    BlurHorizontal(r, true, m);
  }
}

// ---- Colour casts -------------------------------------------------------------------------

void qRndrTintRectBlue(const RECT* rect) {
  const Masks m = qrndr::DisplayMasks();
  if (qVidHardware != 0) {
    qVidAddClearRect(static_cast<u16>(m.blue), rect, 0.3);
    return;
  }
  if (!SurfaceReady()) return;
  const Area a = InclusiveRightArea(rect);
  if (a.Empty()) return;
  ForEachPixel(a, [&](u32 p) {
    return (((p & m.red) >> 1) & m.red) | (((p & m.green) >> 1) & m.green) | (p & m.blue);
  });
}

void qRndrTintRectGreen(const RECT* rect) {
  const Masks m = qrndr::DisplayMasks();
  if (qVidHardware != 0) {
    qVidAddClearRect(static_cast<u16>(m.green), rect, 0.3);
    return;
  }
  if (!SurfaceReady()) return;
  const Area a = InclusiveRightArea(rect);
  if (a.Empty()) return;
  ForEachPixel(a, [&](u32 p) { return p & m.green; });
}

// ---- Streaks ------------------------------------------------------------------------------

void qRndrDrawStreak(const qRndrStreak* s, const RECT* clip) {
  if (s == nullptr || !SurfaceReady()) return;
  // Inclusive clip rectangle within the surface, shrunk by the thickness.
  Area c = {0, 0, g_surface.width - 1, g_surface.height - 1};
  if (clip != nullptr) {
    c.left = clip->left > 0 ? clip->left : 0;
    c.top = clip->top > 0 ? clip->top : 0;
    c.right = clip->right < c.right ? clip->right : c.right;
    c.bottom = clip->bottom < c.bottom ? clip->bottom : c.bottom;
  }
  const int32 thick = s->thickness;
  if (thick < 1 || thick > 4096) return;
  c.left += thick;
  c.top += thick;
  c.right -= thick;
  c.bottom -= thick;
  if (c.right < c.left || c.bottom < c.top) return;

  int64_t sx = static_cast<int64_t>(s->x) + s->dx, sy = static_cast<int64_t>(s->y) + s->dy;
  int64_t ex = s->x, ey = s->y;
  // Ends far outside any surface are rejected before the 32-bit clipper sees them.
  const int64_t lim = 1 << 28;
  if (sx < -lim || sx > lim || sy < -lim || sy > lim || ex < -lim || ex > lim || ey < -lim || ey > lim)
    return;
  int32 x0 = static_cast<int32>(sx), y0 = static_cast<int32>(sy), x1 = static_cast<int32>(ex),
        y1 = static_cast<int32>(ey);
  const int32 c0 = OutCode(x0, y0, c), c1 = OutCode(x1, y1, c);
  if (c0 & c1) return;
  if (c0) MoveOnto(&x0, &y0, x1, y1, c);
  if (c1) MoveOnto(&x1, &y1, x0, y0, c);
  if (OutCode(x0, y0, c) || OutCode(x1, y1, c)) return;

  const int32 adx = std::abs(x1 - x0), ady = std::abs(y1 - y0);
  const bool horizontal = adx >= ady;
  const int32 major = horizontal ? adx : ady;
  const int32 minor = horizontal ? ady : adx;
  const int32 stepX = x1 >= x0 ? 1 : -1, stepY = y1 >= y0 ? 1 : -1;
  const Masks m = qrndr::DisplayMasks();
  const int32 low = m.is565 ? 0x3FFFF : 0x7FFFF;
  const u32 colour = s->colour & 0xFFFF;
  double k = static_cast<double>(s->startIntensity) * 255.0 * 65536.0;
  const double dk = static_cast<double>(s->endIntensity - s->startIntensity) / (major + 1) * 16777215.0;
  int32 err = major / 2;
  int32 x = x0, y = y0;
  for (int32 i = 0; i <= major; ++i) {
    const int32 K =
        k >= 2147483647.0 ? 2147483647 : (k <= -2147483647.0 ? -2147483647 : static_cast<int32>(k));
    if (K > low) {
      const int32 w = K >> 16;
      for (int32 t = 0; t < thick; ++t) {
        u16* p = horizontal ? Row(y + t) + x : Row(y) + x + t;
        *p = static_cast<u16>(K >= 0xFC0000 ? colour : qrndr::BlendToward(*p, colour, w, m));
      }
    }
    k += dk;
    if (horizontal) {
      x += stepX;
      err -= minor;
      if (err < 0) {
        err += major;
        y += stepY;
      }
    } else {
      y += stepY;
      err -= minor;
      if (err < 0) {
        err += major;
        x += stepX;
      }
    }
  }
}

void qRndrDrawStreaks(const qRndrStreak* streaks, int32 count, const RECT* clip) {
  if (streaks == nullptr) return;
  for (int32 i = 0; i < count; ++i) qRndrDrawStreak(&streaks[i], clip);
}

// ---- Image blits --------------------------------------------------------------------------

void qRndrBlitImage(qImgImage* image, int32 x, int32 y, int32 key, const RECT* source) {
  if (image == nullptr) return;
  const u16* back = qVidGetBackPixels();
  if (image->surface != nullptr && back != nullptr && qRndrTarget.pixels == back) {
    qVidBlitImageSurface(image, x, y, source);
    return;
  }
  if (qRndrRoutines.blitImage != nullptr) qRndrRoutines.blitImage(image, x, y, key, source);
}

void qRndrBlitImageSoftware(qImgImage* image, int32 x, int32 y, int32 key, const RECT* source) {
  if (image == nullptr || image->pixels == nullptr || qRndrTarget.pixels == nullptr ||
      qRndrTarget.bytesPerPixel != 2) {
    return;
  }
  int32 sl = 0, st = 0, sr = image->width, sb = image->height;
  if (source != nullptr) {
    sl = source->left;
    st = source->top;
    sr = source->right;
    sb = source->bottom;
  }
  const int64_t w = static_cast<int64_t>(sr) - sl, h = static_cast<int64_t>(sb) - st;
  if (w < 0 || w > QRNDR_MAX_BLIT_SIZE || h < 0 || h > QRNDR_MAX_BLIT_SIZE) return;
  // Only the part of the source rectangle that lies on the image is read.
  int64_t dx = x, dy = y;
  if (sl < 0) {
    dx -= sl;
    sl = 0;
  }
  if (st < 0) {
    dy -= st;
    st = 0;
  }
  if (sr > image->width) sr = image->width;
  if (sb > image->height) sb = image->height;
  // Then the part that lands on the target; a blit wholly outside it draws nothing.
  if (sr <= sl || sb <= st || dx >= qRndrTarget.width || dy >= qRndrTarget.height || dx + (sr - sl) <= 0 ||
      dy + (sb - st) <= 0) {
    return;
  }
  if (dx < 0) {
    sl = static_cast<int32>(sl - dx);
    dx = 0;
  }
  if (dy < 0) {
    st = static_cast<int32>(st - dy);
    dy = 0;
  }
  if (dx + (sr - sl) > qRndrTarget.width) sr = static_cast<int32>(sl + (qRndrTarget.width - dx));
  if (dy + (sb - st) > qRndrTarget.height) sb = static_cast<int32>(st + (qRndrTarget.height - dy));
  if (sr <= sl || sb <= st) return;

  const bool palette = image->paletteSize > 0;
  if (palette && image->palette == nullptr) return;
  if (!palette && !(image->flags & QIMG_FLAG_16BIT)) return;
  BlitSource src = {};
  // Rows may lie further apart than the width: a surface's, or a decoder's rows of 4-byte
  // alignment (an odd-width movie frame). The alpha map is always packed.
  src.pitch = image->pitch > image->width ? image->pitch : image->width;
  src.alphaPitch = image->width;
  if (palette) {
    src.indexes = static_cast<const u8*>(image->pixels);
    src.palette = image->palette;
  } else {
    src.pixels16 = static_cast<const u16*>(image->pixels);
  }
  src.alpha = image->alphaMap;
  const bool keyed = (image->flags & QIMG_FLAG_KEYED) != 0;
  const Masks m = qrndr::DisplayMasks();
  const int32 floorAlpha = qrndr::BlendThreshold(m);
  const int32 cols = sr - sl;
  const u16 key16 = static_cast<u16>(key);
  for (int32 row = st; row < sb; ++row) {
    u16* d = reinterpret_cast<u16*>(reinterpret_cast<u8*>(qRndrTarget.pixels) +
                                    static_cast<intptr_t>(dy + (row - st)) * qRndrTarget.pitch) +
             dx;
    const intptr_t base = static_cast<intptr_t>(row) * src.pitch + sl;
    if (src.alpha != nullptr) {
      const u8* a = src.alpha + static_cast<intptr_t>(row) * src.alphaPitch + sl;
      for (int32 i = 0; i < cols; ++i) {
        const int32 av = a[i];
        if (av <= floorAlpha) continue;
        const u16 s = palette ? src.palette[src.indexes[base + i]] : src.pixels16[base + i];
        d[i] = av >= 252 ? s : static_cast<u16>(qrndr::BlendToward(d[i], s, av, m));
      }
    } else if (keyed) {
      for (int32 i = 0; i < cols; ++i) {
        if (palette) {
          const u8 idx = src.indexes[base + i];
          if (idx != key) d[i] = src.palette[idx];
        } else {
          const u16 s = src.pixels16[base + i];
          if (s != key16) d[i] = s;
        }
      }
    } else if (palette) {
      for (int32 i = 0; i < cols; ++i) d[i] = src.palette[src.indexes[base + i]];
    } else {
      std::memcpy(d, src.pixels16 + base, static_cast<size_t>(cols) * sizeof(u16));
    }
  }
}
