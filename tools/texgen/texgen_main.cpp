// texgen: draws the demo textures as PNG files: checkers, noise terrain, metal panels, a keyed
// grate, a lava pool, four frames of rippling water, four of a track's tread, the frames of the
// effects (blast, smoke, spark) and the marks weapons stamp where they hit (scorch, frost, pock).
// Deterministic: the same files every run.
//
//   texgen <out-dir>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "platform/pngio/pngio.h"

namespace {

struct Rgba {
  double r, g, b, a = 255;
};

using Shader = std::function<Rgba(int x, int y)>;

uint8_t Byte(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0) + 0.5); }

bool Draw(const std::string& dir, const char* name, int size, const Shader& shade) {
  std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Rgba c = shade(x, y);
      uint8_t* const p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = Byte(c.r);
      p[1] = Byte(c.g);
      p[2] = Byte(c.b);
      p[3] = Byte(c.a);
    }
  }
  const std::string path = dir + "/" + name;
  if (!plat::PngWriteRgba(path, size, size, rgba)) {
    std::fprintf(stderr, "texgen: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

// Lattice value noise that tiles with the given period.
double Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<double>((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

double Smooth(double t) { return t * t * (3 - 2 * t); }

double Noise(double x, double y, int period, int seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const double fx = Smooth(x - x0), fy = Smooth(y - y0);
  auto at = [&](int i, int j) { return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed); };
  const double a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
  const double b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
  return a + (b - a) * fy;
}

// Octaves over a tile of size pixels, starting with cells of size / base.
double Fractal(int x, int y, int size, int base, int seed) {
  double sum = 0, weight = 0, amplitude = 1;
  for (int octave = 0, cells = base; octave < 5 && cells <= size; ++octave, cells *= 2, amplitude *= 0.5) {
    sum += amplitude * Noise(x * static_cast<double>(cells) / size, y * static_cast<double>(cells) / size, cells, seed + octave);
    weight += amplitude;
  }
  return sum / weight;
}

Rgba Mix(const Rgba& a, const Rgba& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: texgen <out-dir>\n");
    return 2;
  }
  const std::string dir = argv[1];
  if (!plat::MakeDirectories(dir)) {
    std::fprintf(stderr, "texgen: cannot make %s\n", dir.c_str());
    return 1;
  }
  bool ok = true;
  ok &= Draw(dir, "checker.png", 128, [](int x, int y) {
    const bool dark = ((x / 16) + (y / 16)) % 2 != 0;
    return dark ? Rgba{40, 44, 52} : Rgba{200, 196, 180};
  });
  ok &= Draw(dir, "terrain.png", 256, [](int x, int y) {
    const double h = Fractal(x, y, 256, 4, 11);
    const double detail = Fractal(x, y, 256, 32, 23);
    const Rgba grass{62, 112, 40}, dirt{120, 92, 60}, rock{128, 126, 120};
    Rgba c = h < 0.5 ? Mix(grass, dirt, Smooth(std::clamp((h - 0.35) / 0.15, 0.0, 1.0)))
                     : Mix(dirt, rock, Smooth(std::clamp((h - 0.55) / 0.15, 0.0, 1.0)));
    const double light = 0.8 + 0.4 * detail;
    return Rgba{c.r * light, c.g * light, c.b * light};
  });
  ok &= Draw(dir, "metal.png", 128, [](int x, int y) {
    const int px = x % 64, py = y % 64;
    const double grain = 0.9 + 0.2 * Fractal(x, y * 8 % 128, 128, 16, 5);
    Rgba c{120 * grain, 126 * grain, 134 * grain};
    if (px < 2 || py < 2) c = {50, 52, 56};                // seams
    if (px == 2 || py == 2) c = {170, 176, 184};           // bevel light
    const int rx = px < 32 ? 8 : 56, ry = py < 32 ? 8 : 56;  // a rivet near each corner
    const int d = (px - rx) * (px - rx) + (py - ry) * (py - ry);
    if (d <= 5) c = d <= 1 ? Rgba{210, 212, 216} : Rgba{150, 152, 158};
    return c;
  });
  ok &= Draw(dir, "grate.png", 64, [](int x, int y) {
    const bool bar = x % 16 < 4 || y % 16 < 4;
    return bar ? Rgba{96, 90, 84} : Rgba{0, 0, 0, 0};
  });
  ok &= Draw(dir, "lava.png", 128, [](int x, int y) {
    const double t = Fractal(x, y, 128, 4, 41);
    return Mix(Rgba{90, 10, 0}, Rgba{255, 200, 40}, Smooth(std::clamp((t - 0.3) * 2.0, 0.0, 1.0)));
  });
  for (int frame = 0; frame < 4; ++frame) {
    const std::string name = "water" + std::to_string(frame) + ".png";
    ok &= Draw(dir, name.c_str(), 64, [frame](int x, int y) {
      const double phase = frame * 1.5707963267948966;
      const double w = 0.5 + 0.25 * std::sin(x * 0.19634954084936207 + phase) +
                       0.25 * std::sin(y * 0.19634954084936207 * 2 - phase);
      return Mix(Rgba{16, 48, 96}, Rgba{60, 120, 170}, w);
    });
  }
  // Four frames of a vehicle's track tread: cleats across it that move a quarter of their
  // spacing from frame to frame, so the frames cycle as the track runs.
  for (int frame = 0; frame < 4; ++frame) {
    const std::string name = "tread" + std::to_string(frame) + ".png";
    ok &= Draw(dir, name.c_str(), 32, [frame](int x, int y) {
      const int phase = (y + 2 * frame) % 8;
      const double grain = 0.9 + 0.2 * Fractal(x, y, 32, 8, 81);
      if (x < 2 || x > 29) return Rgba{40 * grain, 40 * grain, 42 * grain};  // the track's edges
      return phase < 3 ? Rgba{92 * grain, 90 * grain, 86 * grain} : Rgba{34 * grain, 33 * grain, 32 * grain};
    });
  }
  // Effect frames, keyed round their edge: a fireball that swells and cools, a smoke puff that
  // spreads and thins, and a star-shaped spark.
  for (int frame = 0; frame < 4; ++frame) {
    const std::string name = "blast" + std::to_string(frame) + ".png";
    ok &= Draw(dir, name.c_str(), 64, [frame](int x, int y) {
      const double d = std::hypot(x - 31.5, y - 31.5);
      const double edge = 14.0 + 5.0 * frame + 4.0 * (Fractal(x, y, 64, 4, 61 + frame) - 0.5);
      if (d > edge) return Rgba{0, 0, 0, 0};
      const double heat = std::clamp(1.0 - d / edge - 0.15 * frame, 0.0, 1.0);
      return Mix(Rgba{150, 30, 10}, Rgba{255, 230, 120}, heat);
    });
  }
  for (int frame = 0; frame < 3; ++frame) {
    const std::string name = "smoke" + std::to_string(frame) + ".png";
    ok &= Draw(dir, name.c_str(), 64, [frame](int x, int y) {
      const double d = std::hypot(x - 31.5, y - 31.5) / (18.0 + 5.0 * frame);
      const double n = Fractal(x, y, 64, 4, 71 + frame);
      if (d + 0.35 * (n - 0.5) > 1.0) return Rgba{0, 0, 0, 0};
      const double grey = 90 + 60 * n - 15 * frame;
      return Rgba{grey, grey, grey * 1.05};
    });
  }
  for (int frame = 0; frame < 2; ++frame) {
    const std::string name = "spark" + std::to_string(frame) + ".png";
    ok &= Draw(dir, name.c_str(), 32, [frame](int x, int y) {
      const double dx = std::fabs(x - 15.5), dy = std::fabs(y - 15.5);
      const double arm = frame == 0 ? std::min(dx, dy) : std::fabs(dx - dy);
      const double d = std::hypot(dx, dy);
      if (arm > 1.5 && d > 4.0) return Rgba{0, 0, 0, 0};
      if (d > 14.0) return Rgba{0, 0, 0, 0};
      return Mix(Rgba{255, 255, 200}, Rgba{255, 170, 40}, d / 14.0);
    });
  }
  // Hit marks, blended in by their alpha: a burn, a frost bloom and a small pock with a dark core.
  const struct {
    const char* name;
    Rgba core, rim;
    double reach;
    int seed;
  } marks[] = {{"scorch.png", {24, 18, 14}, {70, 52, 36}, 1.0, 81},
               {"frostmark.png", {210, 236, 255}, {120, 170, 230}, 0.9, 83},
               {"pockmark.png", {10, 10, 10}, {90, 86, 80}, 0.55, 85}};
  for (const auto& m : marks) {
    ok &= Draw(dir, m.name, 32, [&m](int x, int y) {
      const double d = std::hypot(x - 15.5, y - 15.5) / (15.5 * m.reach);
      const double n = Fractal(x, y, 32, 4, m.seed);
      const double a = std::clamp(1.0 - d - 0.3 * (n - 0.5), 0.0, 1.0);
      Rgba c = Mix(m.core, m.rim, std::clamp(d * 1.2, 0.0, 1.0));
      c.a = 255.0 * std::min(1.0, a * 1.6);
      return c;
    });
  }
  return ok ? 0 : 1;
}
