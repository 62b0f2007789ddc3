// splashgen: draws the program's splash picture, a dusk sky over a grid plain with the title.
//
//   splashgen <out.bmp> [width height]   (default 640 x 480; other sizes scale the picture)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/window/bitmap.h"

namespace {

uint32_t Rgb(double r, double g, double b) {
  auto c = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 255.0) + 0.5); };
  return (c(r) << 16) | (c(g) << 8) | c(b);
}

uint32_t Mix(uint32_t a, uint32_t b, double t) {
  auto ch = [&](int s) { return ((a >> s) & 0xFF) * (1.0 - t) + ((b >> s) & 0xFF) * t; };
  return Rgb(ch(16), ch(8), ch(0));
}

// 5 x 7 glyphs of the title's letters, one row per byte, bit 4 on the left.
struct Glyph {
  char c;
  unsigned char rows[7];
};
constexpr Glyph kGlyphs[] = {
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
};

bool GlyphBit(char c, int x, int y) {
  for (const Glyph& g : kGlyphs) {
    if (g.c == c) {
      return (g.rows[y] >> (4 - x)) & 1;
    }
  }
  return false;
}

// The picture at a point of the 640 x 480 design, u in [0, 640), v in [0, 480).
uint32_t Shade(double u, double v) {
  constexpr double kHorizon = 300.0;
  const uint32_t zenith = Rgb(12, 10, 40), dusk = Rgb(200, 70, 90), glow = Rgb(255, 170, 60);
  uint32_t colour;
  if (v < kHorizon) {
    const double t = v / kHorizon;
    colour = t < 0.6 ? Mix(zenith, dusk, t / 0.6) : Mix(dusk, glow, (t - 0.6) / 0.4);
    // Stars in the upper sky, from a fixed hash so the picture is the same every build.
    const unsigned h =
        static_cast<unsigned>(static_cast<int>(u) * 73856093u ^ static_cast<int>(v) * 19349663u);
    if (v < 150 && (h % 997u) == 0) {
      colour = Mix(colour, Rgb(255, 255, 230), 0.8);
    }
    // A striped sun sinking behind the hills.
    const double dx = u - 440.0, dy = v - 235.0;
    if (dx * dx + dy * dy < 70.0 * 70.0 && !(dy > 0 && std::fmod(dy, 14.0) < 2.0 + dy / 12.0)) {
      colour = Mix(Rgb(255, 230, 90), Rgb(255, 90, 120), std::clamp((dy + 70.0) / 140.0, 0.0, 1.0));
    }
    // Two ridges of hills.
    const double far = kHorizon - 38 - 22 * std::sin(u / 57.0) - 14 * std::sin(u / 23.0 + 1.3);
    const double nearRidge = kHorizon - 18 - 16 * std::sin(u / 91.0 + 2.0) - 7 * std::sin(u / 17.0);
    if (v > nearRidge) {
      colour = Rgb(30, 14, 44);
    } else if (v > far) {
      colour = Rgb(62, 28, 70);
    }
  } else {
    // The plain: a perspective grid running to the vanishing point on the horizon.
    const double depth = (v - kHorizon + 1.0);
    const double z = 4000.0 / depth;  // distance along the ground
    const double x = (u - 320.0) * z / 400.0;
    const double fade = std::clamp(depth / 180.0, 0.0, 1.0);
    colour = Mix(Rgb(40, 10, 50), Rgb(16, 6, 24), fade);
    const double lineZ = std::fmod(z, 40.0), lineX = std::fmod(std::fabs(x) + 20.0, 40.0);
    const double width = 0.6 + 2.5 * fade;
    if (lineZ < width * z / 120.0 || lineX < width * z / 160.0) {
      colour = Mix(Rgb(255, 60, 200), Rgb(60, 220, 255), fade);
    }
  }
  // The title, with a drop shadow.
  constexpr const char* kTitle = "KORVEL";
  constexpr double kCell = 12.0, kLeft = 320.0 - 6 * 6 * kCell / 2.0 + kCell / 2.0, kTop = 70.0;
  for (int pass = 0; pass < 2; ++pass) {
    const double ox = pass == 0 ? 6.0 : 0.0, oy = pass == 0 ? 6.0 : 0.0;
    const int gx = static_cast<int>(std::floor((u - kLeft - ox) / kCell));
    const int gy = static_cast<int>(std::floor((v - kTop - oy) / kCell));
    if (gy >= 0 && gy < 7 && gx >= 0 && gx < 36 && gx % 6 < 5 && GlyphBit(kTitle[gx / 6], gx % 6, gy)) {
      colour = pass == 0 ? Mix(colour, Rgb(0, 0, 0), 0.6)
                         : Mix(Rgb(250, 250, 255), Rgb(120, 200, 255), (v - kTop) / (7 * kCell));
    }
  }
  return colour;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: splashgen <out.bmp> [width height]\n");
    return 2;
  }
  plat::Bitmap picture;
  picture.width = argc == 4 ? std::atoi(argv[2]) : 640;
  picture.height = argc == 4 ? std::atoi(argv[3]) : 480;
  if (picture.width < 1 || picture.height < 1 || picture.width > plat::kBitmapMaxSide ||
      picture.height > plat::kBitmapMaxSide) {
    std::fprintf(stderr, "splashgen: size out of range\n");
    return 2;
  }
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const double u = (x + 0.5) * 640.0 / picture.width, v = (y + 0.5) * 480.0 / picture.height;
      picture.pixels[static_cast<size_t>(y) * picture.width + x] = Shade(u, v);
    }
  }
  if (!plat::BitmapSaveFile(argv[1], picture)) {
    std::fprintf(stderr, "splashgen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
