// Span fillers: the innermost loops of the rasterizer. Each writes one run of 16-bit pixels from
// qRndrSpanParams.dest, stepping 12.20 texel coordinates (texel index = ((v & vMask) >> vShift) +
// ((u >> 20) & (width - 1)), wrapping both ways). Backward fillers (copy, palette, keyed, lit)
// store from the last pixel toward the first, with the width a constant of each unrolled case;
// forward fillers (everything translucent, fog) store from the first pixel on. Fillers trust
// their inputs: count >= 1 and coordinates inside the texture's wrap.
#include <cmath>
#include <cstring>

#include "qRender/qrender.h"

qRndrSpanParamsRec qRndrSpanParams;

namespace {

// Coordinates step in unsigned arithmetic: they wrap like the texture does. kRepeatable: storing
// a pixel twice from the same texel leaves what storing it once does (no state in op).
template <u32 kMask, int kShift, bool kRepeatable, class Op>
inline void Backward(u32 u, u32 v, int32 count, Op op) {
  const qRndrSpanParamsRec& p = qRndrSpanParams;
  u16* const first = p.dest;
  u16* d = first + count;
  const u32 du = static_cast<u32>(p.du), dv = static_cast<u32>(p.dv), vm = p.vMask;
  // Two pixels per turn (the same pixels in the same order): short spans are most of a frame.
  // The odd pixel is taken without a branch where op allows it: the last pixel is stored, and
  // for an even count the first pair stores it again with the same texel.
  if constexpr (kRepeatable) {
    if (count <= 0) return;
    const u32 odd = static_cast<u32>(count) & 1u;
    op(d - 1, ((v & vm) >> kShift) + ((u >> 20) & kMask));
    d -= odd;
    u += du & (0u - odd);
    v += dv & (0u - odd);
  } else if (count & 1) {
    op(--d, ((v & vm) >> kShift) + ((u >> 20) & kMask));
    u += du;
    v += dv;
  }
  while (d != first) {
    const u32 i0 = ((v & vm) >> kShift) + ((u >> 20) & kMask);
    const u32 u1 = u + du, v1 = v + dv;
    const u32 i1 = ((v1 & vm) >> kShift) + ((u1 >> 20) & kMask);
    d -= 2;
    op(d + 1, i0);
    op(d, i1);
    u = u1 + du;
    v = v1 + dv;
  }
}

// One case per texture width, 1024 down to 8 texels; any other shift draws nothing.
template <bool kRepeatable, class Op>
inline void BackwardByWidth(int32 u, int32 v, int32 count, int32 vShift, Op op) {
  const u32 uu = static_cast<u32>(u), vv = static_cast<u32>(v);
  switch (vShift) {
    case 10:
      Backward<0x3FF, 10, kRepeatable>(uu, vv, count, op);
      break;
    case 11:
      Backward<0x1FF, 11, kRepeatable>(uu, vv, count, op);
      break;
    case 12:
      Backward<0xFF, 12, kRepeatable>(uu, vv, count, op);
      break;
    case 13:
      Backward<0x7F, 13, kRepeatable>(uu, vv, count, op);
      break;
    case 14:
      Backward<0x3F, 14, kRepeatable>(uu, vv, count, op);
      break;
    case 15:
      Backward<0x1F, 15, kRepeatable>(uu, vv, count, op);
      break;
    case 16:
      Backward<0xF, 16, kRepeatable>(uu, vv, count, op);
      break;
    case 17:
      Backward<0x7, 17, kRepeatable>(uu, vv, count, op);
      break;
    default:
      break;
  }
}

template <bool k565>
struct Fmt {
  static constexpr u32 R = k565 ? 0xF800u : 0x7C00u;
  static constexpr u32 G = k565 ? 0x07E0u : 0x03E0u;
  static constexpr u32 B = 0x001Fu;
  static constexpr int32 RLow = k565 ? 0x7FF : 0x3FF;  // bits below the red field
  static constexpr int32 GLow = 0x1F;
  // Two pixels as one word, fields spread so that products do not overlap.
  static constexpr u32 PairA = k565 ? 0x07E0F81Fu : 0x03E07C1Fu;
  static constexpr u32 PairB = k565 ? 0xF81F07E0u : 0x7C1F03E0u;
  static constexpr int32 Skip = k565 ? 3 : 7;  // global alpha at or below this draws nothing
};

// c + floor((t - c) x a / 256) per channel, on the fields in place.
template <bool k565>
inline u16 Blend(u32 c, u32 t, int32 a) {
  using F = Fmt<k565>;
  const int32 dr = ((static_cast<int32>(t & F::R) - static_cast<int32>(c & F::R)) * a >> 8) & ~F::RLow;
  const int32 dg = ((static_cast<int32>(t & F::G) - static_cast<int32>(c & F::G)) * a >> 8) & ~F::GLow;
  const int32 db = (static_cast<int32>(t & F::B) - static_cast<int32>(c & F::B)) * a >> 8;
  return static_cast<u16>(static_cast<int32>(c) + dr + dg + db);
}

// floor((t x w + c x (31 - w)) / 32) per channel of both pixels of a pair.
template <bool k565>
inline u32 PairMix(u32 c2, u32 t2, u32 w) {
  using F = Fmt<k565>;
  const u32 a = (((t2 & F::PairA) * w + (c2 & F::PairA) * (31 - w)) >> 5) & F::PairA;
  const u32 b = ((((t2 & F::PairB) >> 5) * w + ((c2 & F::PairB) >> 5) * (31 - w))) & F::PairB;
  return a | b;
}

inline u32 Load2(const u16* d) {
  u32 x;
  std::memcpy(&x, d, 4);
  return x;
}
inline void Store2(u16* d, u32 x) { std::memcpy(d, &x, 4); }

struct Forward {
  u32 u, v, du, dv, vm, um;
  int32 shift;
  explicit Forward(int32 u0, int32 v0, int32 vShift)
      : u(static_cast<u32>(u0)),
        v(static_cast<u32>(v0)),
        du(static_cast<u32>(qRndrSpanParams.du)),
        dv(static_cast<u32>(qRndrSpanParams.dv)),
        vm(qRndrSpanParams.vMask),
        um(qRndrSpanParams.uMask),
        shift(vShift) {}
  u32 Next() {
    const u32 i = ((v & vm) >> shift) + ((u >> 20) & um);
    u += du;
    v += dv;
    return i;
  }
};

template <bool k565, bool k8>
void TexSpanAlpha(int32 u, int32 v, int32 count, int32 vShift) {
  const qRndrSpanParamsRec& p = qRndrSpanParams;
  const int32 a = p.alpha;
  if (a <= Fmt<k565>::Skip) return;
  Forward f(u, v, vShift);
  u16* d = p.dest;
  u16* const end = d + count;
  const u16* const tex16 = static_cast<const u16*>(p.texels);
  const u8* const tex8 = static_cast<const u8*>(p.texels);
  const u16* const pal = p.palette;
  if (a >= 252) {
    for (; d != end; ++d) {
      const u32 i = f.Next();
      *d = k8 ? pal[tex8[i]] : tex16[i];
    }
    return;
  }
  for (; d != end; ++d) {
    const u32 i = f.Next();
    *d = Blend<k565>(*d, k8 ? pal[tex8[i]] : tex16[i], a);
  }
}

// map byte x global alpha, rounded halves to even, for the global alpha of the last call: one
// polygon keeps its alpha for all of its spans.
float g_alphaTableF = -1.0f;
int32 g_alphaTable[256];

template <bool k565, bool k8>
void AlphaMapSpanAlpha(int32 u, int32 v, int32 count, int32 vShift) {
  const qRndrSpanParamsRec& p = qRndrSpanParams;
  const float g = p.alphaF;
  if (!(g == g_alphaTableF)) {
    for (int i = 0; i < 256; ++i)
      g_alphaTable[i] = static_cast<int32>(std::lrintf(static_cast<float>(i) * g));
    g_alphaTableF = g;
  }
  Forward f(u, v, vShift);
  u16* d = p.dest;
  u16* const end = d + count;
  const u16* const tex16 = static_cast<const u16*>(p.texels);
  const u8* const tex8 = static_cast<const u8*>(p.texels);
  const u16* const pal = p.palette;
  const u8* const map = p.alphaMap;
  for (; d != end; ++d) {
    const u32 i = f.Next();
    const int32 a = g_alphaTable[map[i]];
    if (a <= Fmt<k565>::Skip) continue;
    const u32 t = k8 ? pal[tex8[i]] : tex16[i];
    *d = a >= 252 ? static_cast<u16>(t) : Blend<k565>(*d, t, a);
  }
}

template <bool k565, bool k8>
void KeyedSpanAlpha(int32 u, int32 v, int32 count, int32 vShift) {
  const qRndrSpanParamsRec& p = qRndrSpanParams;
  const int32 a = p.alpha;
  if (a <= 3) return;
  Forward f(u, v, vShift);
  u16* d = p.dest;
  u16* const end = d + count;
  const u16* const tex16 = static_cast<const u16*>(p.texels);
  const u8* const tex8 = static_cast<const u8*>(p.texels);
  const u16* const pal = p.palette;
  if (a >= 252) {
    for (; d != end; ++d) {
      const u32 i = f.Next();
      if (k8) {
        if (tex8[i] != 0) *d = pal[tex8[i]];
      } else if (tex16[i] != 0) {
        *d = tex16[i];
      }
    }
    return;
  }
  for (; d != end; ++d) {
    const u32 i = f.Next();
    if (k8) {
      if (tex8[i] != 0) *d = Blend<k565>(*d, pal[tex8[i]], a);
    } else if (tex16[i] != 0) {
      *d = Blend<k565>(*d, tex16[i], a);
    }
  }
}

// Per-texel alpha: an odd first pixel alone and exact, then pairs sharing one sample.
template <bool k565, bool k8>
void AlphaMapSpan(int32 u, int32 v, int32 count, int32 vShift) {
  const qRndrSpanParamsRec& p = qRndrSpanParams;
  Forward f(u, v, vShift);
  u16* d = p.dest;
  const u16* const tex16 = static_cast<const u16*>(p.texels);
  const u8* const tex8 = static_cast<const u8*>(p.texels);
  const u16* const pal = p.palette;
  const u8* const map = p.alphaMap;
  if (count & 1) {
    const u32 i = f.Next();
    const int32 a = map[i];
    if (a >= 8) {
      const u32 t = k8 ? pal[tex8[i]] : tex16[i];
      *d = a >= 248 ? static_cast<u16>(t) : Blend<k565>(*d, t, a);
    }
    ++d;
  }
  f.du <<= 1;
  f.dv <<= 1;
  for (u16* const end = p.dest + count; d != end; d += 2) {
    const u32 i = f.Next();
    const u32 a = map[i];
    if (a < 8) continue;
    const u32 t = k8 ? pal[tex8[i]] : tex16[i];
    const u32 t2 = t | (t << 16);
    Store2(d, a >= 248 ? t2 : PairMix<k565>(Load2(d), t2, a >> 3));
  }
}

// Fog toward the current ramp: k = (1 - f) x 32 steps of the pixel against 31 - k of the fog
// colour, whose products the ramp holds ready (low field green, rotated right by 11 red and blue).
template <bool k565>
void FogSpan(u16* dest, int32 count, int32 fog, int32 fogStep) {
  using F = Fmt<k565>;
  const qRndrFogRamp& ramp = qRndrCurrentFog;
  u16* d = dest;
  u32 f = static_cast<u32>(fog);
  if (count & 1) {
    const int32 fi = static_cast<int32>(f);
    if (fi >= 0x1000000) {
      *d = ramp.pixel;
    } else if (fi >= 0x80000) {
      const u32 k = static_cast<u32>(0x1000000 - fi) >> 19;
      const u32 s = ramp.steps[k];
      const u32 frb = ((s >> 11) | (s << 21)) & 0x1FFFFFu;
      const u32 fg = (s & 0x7FFu) << 5;
      const u32 c = *d;
      const u32 rb = (((c & (F::R | F::B)) * k + frb) >> 5) & (F::R | F::B);
      const u32 g = (((c & F::G) * k + fg) >> 5) & F::G;
      *d = static_cast<u16>(rb | g);
    }
    ++d;
    f += static_cast<u32>(fogStep);
  }
  const u32 step2 = static_cast<u32>(fogStep) << 1;
  for (u16* const end = dest + count; d != end; d += 2, f += step2) {
    const int32 fi = static_cast<int32>(f);
    if (fi < 0x80000) continue;
    if (fi >= 0x1000000) {
      Store2(d, ramp.pixel2);
      continue;
    }
    const u32 k = static_cast<u32>(0x1000000 - fi) >> 19;
    const u32 s = ramp.steps[k];
    const u32 frb = ((s >> 11) | (s << 21)) & 0x1FFFFFu;
    const u32 fgv = s & 0x7FFu;
    const u32 c2 = Load2(d);
    // Group A: red and blue of the first pixel, green of the second; group B (shifted right by
    // 5): green of the first, red and blue of the second.
    const u32 a = (((c2 & F::PairA) * k + (frb | (fgv << 21))) >> 5) & F::PairA;
    const u32 b = (((c2 & F::PairB) >> 5) * k + (fgv | (frb << 11))) & F::PairB;
    Store2(d, a | b);
  }
}

}  // namespace

// ---- Backward fillers ----

void qRndrTexSpan16(int32 u, int32 v, int32 count, int32 vShift) {
  const u16* const tex = static_cast<const u16*>(qRndrSpanParams.texels);
  BackwardByWidth<true>(u, v, count, vShift, [tex](u16* d, u32 i) { *d = tex[i]; });
}

void qRndrTexSpan8(int32 u, int32 v, int32 count, int32 vShift) {
  const u8* const tex = static_cast<const u8*>(qRndrSpanParams.texels);
  const u16* const pal = qRndrSpanParams.palette;
  BackwardByWidth<true>(u, v, count, vShift, [tex, pal](u16* d, u32 i) { *d = pal[tex[i]]; });
}

void qRndrKeyedSpan16(int32 u, int32 v, int32 count, int32 vShift) {
  const u16* const tex = static_cast<const u16*>(qRndrSpanParams.texels);
  BackwardByWidth<true>(u, v, count, vShift, [tex](u16* d, u32 i) {
    const u16 t = tex[i];
    if (t != 0) *d = t;
  });
}

void qRndrKeyedSpan8(int32 u, int32 v, int32 count, int32 vShift) {
  const u8* const tex = static_cast<const u8*>(qRndrSpanParams.texels);
  const u16* const pal = qRndrSpanParams.palette;
  BackwardByWidth<true>(u, v, count, vShift, [tex, pal](u16* d, u32 i) {
    const u8 k = tex[i];
    if (k != 0) *d = pal[k];
  });
}

void qRndrLitSpan8(int32 u, int32 v, int32 count, int32 vShift) {
  const u8* const tex = static_cast<const u8*>(qRndrSpanParams.texels);
  const u16* const pal = qRndrSpanParams.palette;
  u32 shade = static_cast<u32>(qRndrSpanParams.shade);
  const u32 step = static_cast<u32>(qRndrSpanParams.shadeStep);
  BackwardByWidth<false>(u, v, count, vShift, [tex, pal, &shade, step](u16* d, u32 i) {
    *d = pal[((shade >> 19) & 31u) * 256u + tex[i]];
    shade += step;
  });
}

// ---- Forward fillers ----

void qRndrAlphaMapSpan16_565(int32 u, int32 v, int32 c, int32 s) { AlphaMapSpan<true, false>(u, v, c, s); }
void qRndrAlphaMapSpan16_555(int32 u, int32 v, int32 c, int32 s) { AlphaMapSpan<false, false>(u, v, c, s); }
void qRndrAlphaMapSpan8_565(int32 u, int32 v, int32 c, int32 s) { AlphaMapSpan<true, true>(u, v, c, s); }
void qRndrAlphaMapSpan8_555(int32 u, int32 v, int32 c, int32 s) { AlphaMapSpan<false, true>(u, v, c, s); }
void qRndrTexSpanAlpha16_565(int32 u, int32 v, int32 c, int32 s) { TexSpanAlpha<true, false>(u, v, c, s); }
void qRndrTexSpanAlpha16_555(int32 u, int32 v, int32 c, int32 s) { TexSpanAlpha<false, false>(u, v, c, s); }
void qRndrTexSpanAlpha8_565(int32 u, int32 v, int32 c, int32 s) { TexSpanAlpha<true, true>(u, v, c, s); }
void qRndrTexSpanAlpha8_555(int32 u, int32 v, int32 c, int32 s) { TexSpanAlpha<false, true>(u, v, c, s); }
void qRndrAlphaMapSpanAlpha16_565(int32 u, int32 v, int32 c, int32 s) {
  AlphaMapSpanAlpha<true, false>(u, v, c, s);
}
void qRndrAlphaMapSpanAlpha16_555(int32 u, int32 v, int32 c, int32 s) {
  AlphaMapSpanAlpha<false, false>(u, v, c, s);
}
void qRndrAlphaMapSpanAlpha8_565(int32 u, int32 v, int32 c, int32 s) {
  AlphaMapSpanAlpha<true, true>(u, v, c, s);
}
void qRndrAlphaMapSpanAlpha8_555(int32 u, int32 v, int32 c, int32 s) {
  AlphaMapSpanAlpha<false, true>(u, v, c, s);
}
// One entry for both formats: the channel fields follow the display.
void qRndrKeyedSpanAlpha16(int32 u, int32 v, int32 c, int32 s) {
  if (qRndrDisplay.greenBits == 5) {
    KeyedSpanAlpha<false, false>(u, v, c, s);
  } else {
    KeyedSpanAlpha<true, false>(u, v, c, s);
  }
}
void qRndrKeyedSpanAlpha8_565(int32 u, int32 v, int32 c, int32 s) { KeyedSpanAlpha<true, true>(u, v, c, s); }
void qRndrKeyedSpanAlpha8_555(int32 u, int32 v, int32 c, int32 s) { KeyedSpanAlpha<false, true>(u, v, c, s); }

void qRndrFogSpan565(u16* dest, int32 count, int32 fog, int32 fogStep) {
  FogSpan<true>(dest, count, fog, fogStep);
}
void qRndrFogSpan555(u16* dest, int32 count, int32 fog, int32 fogStep) {
  FogSpan<false>(dest, count, fog, fogStep);
}

// ---- Flat spans ----

void qRndrFlatSpan16(u32 colour, int32 length) {
  u16* const d = qRndrSpanParams.dest;
  const u16 c = static_cast<u16>(colour);
  for (int32 i = length - 1; i >= 0; --i) d[i] = c;
}

namespace {
template <bool k565>
void FlatSpanAlpha(u32 colour, int32 alpha, int32 length) {
  if (alpha <= Fmt<k565>::Skip) return;
  u16* d = qRndrSpanParams.dest;
  if (alpha >= 252) {
    qRndrFlatSpan16(colour, length);
    return;
  }
  for (u16* const end = d + length; d != end; ++d) *d = Blend<k565>(*d, colour, alpha);
}
}  // namespace

void qRndrFlatSpanAlpha565(u32 colour, int32 alpha, int32 length) {
  FlatSpanAlpha<true>(colour, alpha, length);
}
void qRndrFlatSpanAlpha555(u32 colour, int32 alpha, int32 length) {
  FlatSpanAlpha<false>(colour, alpha, length);
}
