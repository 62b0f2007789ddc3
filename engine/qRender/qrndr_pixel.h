// Channel arithmetic on 16-bit display pixels shared by the effects, blits and light points
// (internal header).
#pragma once

#include "qRender/qrender.h"
#include "qVideo/qvideo.h"

namespace qrndr {

struct Masks {
  u32 red, green, blue;
  bool is565;
};

// The display's channel masks as the video layer reports them now.
inline Masks DisplayMasks() {
  Masks m;
  qVidGetPixelMasks(&m.red, &m.green, &m.blue);
  int32 r = 0, g = 0, b = 0;
  qVidGetPixelBits(&r, &g, &b);
  m.is565 = g == 6;
  if (m.red == 0 && m.green == 0 && m.blue == 0) {
    m = m.is565 ? Masks{0xF800, 0x07E0, 0x001F, true} : Masks{0x7C00, 0x03E0, 0x001F, false};
  }
  return m;
}

// Each channel field moves from p toward c by a / 256: p + ((c - p) x a >> 8). Working on the
// fields in place is exact: the bits a field's product leaves below itself are masked off.
inline u32 BlendToward(u32 p, u32 c, int32 a, const Masks& m) {
  auto field = [&](u32 mask) {
    const int32 pc = static_cast<int32>(p & mask);
    const int32 cc = static_cast<int32>(c & mask);
    return static_cast<u32>(pc + ((cc - pc) * a >> 8)) & mask;
  };
  return field(m.red) | field(m.green) | field(m.blue);
}

// The smallest weight that changes a pixel: below it every field would move by less than one.
inline int32 BlendThreshold(const Masks& m) { return m.is565 ? 3 : 7; }

}  // namespace qrndr
