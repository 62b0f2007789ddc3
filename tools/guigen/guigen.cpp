/*
 * Turns a text description into small RGBA pictures for a menu and a HUD. ParseDescription makes
 * one Item per line and rejects bad kinds, names, sizes and colours; Draw picks the function for
 * the item's kind, and DrawAll joins the results in item order. Each drawing function supplies a
 * rule for the colour of a single pixel, and Paint runs that rule over the picture and makes
 * transparency all or nothing. ManifestLine reads the keyed flag that Paint sets, so it needs a
 * painted Picture. Draw does not check sizes again and expects them to have passed the parser.
 */
#include "tools/guigen/guigen.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <sstream>

#include "tools/common/word_lines.h"

namespace guigen {

namespace {

constexpr int32_t kMinSize = 2, kMaxSize = 1024;
// Limit for the finished picture name, suffix included. A check item can therefore have a name of
// at most 10 characters, because "_mark_off" takes the other 9.
constexpr size_t kMaxName = 19;

// Channels are plain ints, so that arithmetic on them cannot wrap; Paint narrows them to bytes at
// the end.
struct Rgba {
  int32_t r, g, b, a;
};

Rgba Solid(const Rgb& c) { return Rgba{c.r, c.g, c.b, 255}; }
constexpr Rgba kClear = {0, 0, 0, 0};

// Lightens or darkens all three channels by the same amount. The clamp stops a dark channel from
// wrapping: 30 with a delta of -60 gives 0.
Rgb Shade(const Rgb& c, int32_t delta) {
  auto ch = [delta](int32_t v) { return std::clamp(v + delta, 0, 255); };
  return Rgb{ch(c.r), ch(c.g), ch(c.b)};
}

// t = 0 gives a and t = 1 gives b. The result is not clamped, so t has to stay within 0..1.
Rgb Mix(const Rgb& a, const Rgb& b, double t) {
  auto ch = [t](int32_t x, int32_t y) { return static_cast<int32_t>(std::lround(x + (y - x) * t)); };
  return Rgb{ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b)};
}

// Weighted brightness. The weights add up to 100, so white stays 255; the default mark colour 250,
// 220, 60 gives 21140 / 100 = 211.
Rgb Grey(const Rgb& c) {
  const int32_t v = (c.r * 30 + c.g * 59 + c.b * 11) / 100;
  return Rgb{v, v, v};
}

// Calls the rule once per pixel, row by row from the top left, and is done with it on return.
// Rules may therefore hold references to the caller's locals.
Picture Paint(const std::string& name, int32_t w, int32_t h, const std::function<Rgba(int32_t, int32_t)>& at) {
  Picture p;
  p.name = name;
  p.width = w;
  p.height = h;
  p.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      Rgba c = at(x, y);
      // Transparent pixels are black, so that the colour key and the alpha agree.
      if (c.a == 0) c = kClear;
      uint8_t* d = &p.rgba[(static_cast<size_t>(y) * w + x) * 4];
      d[0] = static_cast<uint8_t>(std::clamp(c.r, 0, 255));
      d[1] = static_cast<uint8_t>(std::clamp(c.g, 0, 255));
      d[2] = static_cast<uint8_t>(std::clamp(c.b, 0, 255));
      // Any alpha above 0 becomes fully opaque, so there are no soft edges. One transparent pixel
      // is enough to mark the whole picture as keyed.
      d[3] = static_cast<uint8_t>(c.a > 0 ? 255 : 0);
      p.keyed |= c.a == 0;
    }
  }
  return p;
}

// A raised (or sunken) bevel of the given width over a vertical gradient of the fill.
Rgba Bevel(int32_t x, int32_t y, int32_t w, int32_t h, const Rgb& fill, const Rgb& edge, int32_t border, bool sunken) {
  // The lit sides are the top and left, the dark sides the bottom and right. In the top right and
  // bottom left corners both tests hold, and there the dark side wins.
  const bool lit = x < border || y < border;
  const bool dark = x >= w - border || y >= h - border;
  if (lit && !dark) return Solid(sunken ? Shade(fill, -60) : edge);
  if (dark) return Solid(sunken ? edge : Shade(fill, -60));
  // Runs from 0 in the top row to 1 in the bottom row, which takes the fill from 24 lighter to 24
  // darker. A single row would divide by zero, so it uses 0.
  const double t = h > 1 ? static_cast<double>(y) / (h - 1) : 0.0;
  return Solid(Mix(Shade(fill, 24), Shade(fill, -24), t));
}

// Corners of radius r left transparent.
bool OutsideCorner(int32_t x, int32_t y, int32_t w, int32_t h, int32_t r) {
  // Distance in pixels from the inner edge of the corner square, or -1 in the middle stretch,
  // where nothing is cut. With r = 4, pixel (0, 0) gives 9 + 9 = 18 against a limit of 9 + 2 = 11
  // and is outside; (1, 0) gives 13 and is outside too; (2, 0) gives 10 and stays. Each corner
  // thus loses three pixels.
  const int32_t cx = x < r ? r - 1 - x : x >= w - r ? x - (w - r) : -1;
  const int32_t cy = y < r ? r - 1 - y : y >= h - r ? y - (h - r) : -1;
  return cx >= 0 && cy >= 0 && cx * cx + cy * cy > (r - 1) * (r - 1) + r / 2;
}

// Paints the four states with one rule and different colours. Only the pressed state swaps the lit
// and dark sides. A longer suffix here also needs a change in LongestSuffix.
std::vector<Picture> Button(const Item& it) {
  struct State {
    const char* suffix;
    Rgb fill, edge;
    bool sunken;
  };
  const State states[] = {{"", it.fill, it.edge, false},
                          {"_over", Shade(it.fill, 40), Shade(it.edge, 20), false},
                          {"_down", Shade(it.fill, -30), it.edge, true},
                          {"_off", Grey(Shade(it.fill, -20)), Grey(Shade(it.edge, -60)), false}};
  std::vector<Picture> out;
  for (const State& s : states) {
    out.push_back(Paint(it.name + s.suffix, it.width, it.height, [&](int32_t x, int32_t y) {
      if (OutsideCorner(x, y, it.width, it.height, 4)) return kClear;
      return Bevel(x, y, it.width, it.height, s.fill, s.edge, 2, s.sunken);
    }));
  }
  return out;
}

std::vector<Picture> Check(const Item& it) {
  const int32_t w = it.width, h = it.height;
  auto box = [&](int32_t x, int32_t y) { return Bevel(x, y, w, h, Shade(it.fill, -40), it.edge, 1, true); };
  // The mark: two strokes of a tick, about an eighth of the box thick.
  const double thick = std::max(1.5, w / 8.0);
  // Tests whether a point lies within half the thickness of the segment from a to b. The point is
  // projected onto the line, and clamping t to 0..1 makes the ends round. Squared lengths are
  // compared, which saves a square root.
  auto onStroke = [&](double ax, double ay, double bx, double by, double px, double py) {
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    const double ex = ax + t * dx - px, ey = ay + t * dy - py;
    return ex * ex + ey * ey <= thick * thick / 4;
  };
  auto marked = [&](int32_t x, int32_t y) {
    const double px = x + 0.5, py = y + 0.5;
    // The strokes share the point at 42% of the width and 74% of the height, so the tick has no
    // break at its bend. y grows downwards.
    if (onStroke(w * 0.22, h * 0.52, w * 0.42, h * 0.74, px, py) || onStroke(w * 0.42, h * 0.74, w * 0.80, h * 0.26, px, py)) {
      return Solid(it.mark);
    }
    return box(x, y);
  };
  // The disabled pair: the same pictures in grey.
  auto grey = [](const std::function<Rgba(int32_t, int32_t)>& at) {
    // Wraps a rule and holds its own copy of it, since the wrapper is still used after this lambda
    // has returned. Alpha passes through unchanged, so the grey picture keeps the same outline.
    return [at](int32_t x, int32_t y) {
      Rgba c = at(x, y);
      const Rgb g = Grey(Shade(Rgb{c.r, c.g, c.b}, -30));
      return Rgba{g.r, g.g, g.b, c.a};
    };
  };
  return {Paint(it.name + "_box", w, h, box), Paint(it.name + "_mark", w, h, marked),
          Paint(it.name + "_box_off", w, h, grey(box)), Paint(it.name + "_mark_off", w, h, grey(marked))};
}

std::vector<Picture> Radio(const Item& it) {
  const int32_t w = it.width, h = it.height;
  // The centre lies between pixels when a side is even. Distances are therefore taken from pixel
  // centres, which is why 0.5 is added to x and y below.
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
  // A round button: a rim, a sunken face, and for the selected one a dot.
  auto round = [&](const Rgb& face, bool dot) {
    // Copies face and dot, because they are parameters of round and are gone once it returns. The
    // item outlives the painting and can stay a reference.
    return [=, &it](int32_t x, int32_t y) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::sqrt(dx * dx + dy * dy);
      if (d > r) return kClear;
      // A rim 1.5 pixels wide, light in the upper half and dark in the lower, which makes the
      // button look raised.
      if (d > r - 1.5) return Solid(dy < 0 ? it.edge : Shade(it.fill, -60));
      if (dot && d < r * 0.45) return Solid(it.mark);
      return Solid(face);
    };
  };
  return {Paint(it.name, w, h, round(Shade(it.fill, -30), false)),
          Paint(it.name + "_over", w, h, round(Shade(it.fill, 20), false)),
          Paint(it.name + "_on", w, h, round(Shade(it.fill, -30), true))};
}

std::vector<Picture> Cycle(const Item& it) {
  const int32_t w = it.width, h = it.height;
  // A button with an arrow at each end: left points left, right points right.
  auto arrows = [&](const Rgb& fill, const Rgb& edge) {
    return [=, &it](int32_t x, int32_t y) {
      if (OutsideCorner(x, y, w, h, 4)) return kClear;
      // The arrows scale with the height only, so a wide button keeps their shape. With h = 20 the
      // tip is 6 pixels from the side, the arrow is 7 long and its base reaches 5 above and below
      // the middle.
      const double half = h * 0.25, mid = h / 2.0, py = y + 0.5;
      const double across = std::abs(py - mid);
      const double tip = h * 0.3, length = h * 0.35;
      // Distances inwards from the left and the right tip. The allowed half height grows evenly
      // with them: at half the length it is half of the full value, 2.5 for h = 20.
      const double lx = x + 0.5 - tip, rx = (w - tip) - (x + 0.5);
      if (across <= half && ((lx >= 0 && lx <= length && across <= lx * half / length) ||
                             (rx >= 0 && rx <= length && across <= rx * half / length))) {
        return Solid(it.mark);
      }
      return Bevel(x, y, w, h, fill, edge, 2, false);
    };
  };
  return {Paint(it.name, w, h, arrows(it.fill, it.edge)),
          Paint(it.name + "_over", w, h, arrows(Shade(it.fill, 40), Shade(it.edge, 20)))};
}

std::vector<Picture> Bar(const Item& it) {
  return {Paint(it.name, it.width, it.height, [&](int32_t x, int32_t y) {
    if (x == 0 || y == 0 || x == it.width - 1 || y == it.height - 1) return Solid(Shade(it.from, -50));
    // The gradient spans the columns inside the rim. With a width of 103, column 1 gives 0 and
    // column 101 gives 100 / 100 = 1. A bar of 3 pixels has a single inner column, and the guard
    // avoids dividing by zero there.
    const double t = it.width > 3 ? static_cast<double>(x - 1) / (it.width - 3) : 0.0;
    const Rgb c = Mix(it.from, it.to, t);
    return Solid(y < it.height / 2 ? Shade(c, 16) : c);  // a highlight along the top half
  })};
}

std::vector<Picture> Pointer(const Item& it) {
  const int32_t w = it.width, h = it.height;
  // An arrow with its tip at (0, 0): the head down to 70% of the height, a tail below it.
  auto inside = [&](double px, double py) {
    const double head = h * 0.7;
    // The right side slopes out to three quarters of the width at the bottom of the head. The
    // extra 0.5 lets the centre of pixel (0, 0) pass, so the tip itself is drawn.
    if (py < head) return px <= py * (w / head) * 0.75 + 0.5;
    const double tail = w * 0.18;
    const double across = py - head;
    // The tail starts at 20% of the width and moves half a pixel to the right per row, which gives
    // it its slant.
    return px >= w * 0.20 + across * 0.5 && px <= w * 0.20 + across * 0.5 + tail;
  };
  return {Paint(it.name, w, h, [&](int32_t x, int32_t y) {
    const double px = x + 0.5, py = y + 0.5;
    if (!inside(px, py)) return kClear;
    // A pixel belongs to the outline when one of its four neighbours is outside the shape. The
    // neighbours are tested by formula and not read from the picture, so no bounds check is needed
    // at the sides.
    const bool rim = !inside(px - 1, py) || !inside(px + 1, py) || !inside(px, py - 1) || !inside(px, py + 1);
    return Solid(rim ? it.edge : it.fill);
  })};
}

// ---- The HUD's pictures ----------------------------------------------------------------------

std::vector<Picture> Frame(const Item& it) {
  const int32_t w = it.width, h = it.height, b = it.border;
  return {Paint(it.name, w, h, [&](int32_t x, int32_t y) {
    // The window vanishes when twice the border reaches the width or the height; the picture is
    // then all rim.
    const bool window = x >= b && y >= b && x < w - b && y < h - b;
    if (window) return kClear;
    // The rim is raised outside and sunken toward the window.
    const bool outer = x < b / 2 + 1 || y < b / 2 + 1 || x >= w - b / 2 - 1 || y >= h - b / 2 - 1;
    // With a border of 3 the outer part is 3 / 2 + 1 = 2 pixels wide and the flat, darker part
    // takes the remaining one.
    if (outer) return Bevel(x, y, w, h, it.fill, it.edge, 1, false);
    return Solid(Shade(it.fill, -20));
  })};
}

std::vector<Picture> Grid(const Item& it) {
  const int32_t w = it.width, h = it.height;
  return {Paint(it.name, w, h, [&](int32_t x, int32_t y) {
    const bool cross = x == w / 2 || y == h / 2;
    // The parity test draws every other pixel, so the quarter lines look dotted and weaker than
    // the cross.
    const bool quarter = (x == w / 4 || x == 3 * w / 4 || y == h / 4 || y == 3 * h / 4) && (x + y) % 2 == 0;
    const bool corner = (x < 6 || x >= w - 6) && (y == 0 || y == h - 1);
    const bool side = (y < 6 || y >= h - 6) && (x == 0 || x == w - 1);
    // Tested before the quarter lines, so the cross and the corner brackets keep their full colour
    // where lines meet.
    if (cross || corner || side) return Solid(it.mark);
    if (quarter) return Solid(Shade(it.mark, -70));
    return kClear;
  })};
}

std::vector<Picture> Reticule(const Item& it) {
  const int32_t w = it.width, h = it.height;
  // One pixel less than half the shorter side keeps the ticks off the border. A 32 pixel picture
  // has r = 15, a ring at radius 9 and ticks from 9 to 15.
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 1.0;
  return {Paint(it.name, w, h, [&](int32_t x, int32_t y) {
    const double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::sqrt(dx * dx + dy * dy);
    const bool ring = std::abs(d - r * 0.6) < 0.8;
    const bool tick = (std::abs(dx) < 0.6 && std::abs(dy) > r * 0.6 && std::abs(dy) <= r) ||
                      (std::abs(dy) < 0.6 && std::abs(dx) > r * 0.6 && std::abs(dx) <= r);
    const bool dot = d < 1.2;
    if (ring || tick || dot) return Solid(it.mark);
    if (std::abs(d - r * 0.6) < 1.6) return Solid(it.edge);  // a dark rim keeps the ring readable
    return kClear;
  })};
}

std::vector<Picture> Lock(const Item& it) {
  // Each bracket arm is a quarter of the shorter side, 8 pixels for a size of 32, but at least 3.
  const int32_t w = it.width, h = it.height, arm = std::max(3, std::min(w, h) / 4);
  return {Paint(it.name, w, h, [&](int32_t x, int32_t y) {
    const bool nearX = x < arm || x >= w - arm, nearY = y < arm || y >= h - arm;
    const bool edge = x <= 1 || x >= w - 2 || y <= 1 || y >= h - 2;
    // A pixel must be near a corner in both directions and also within two pixels of a side. That
    // leaves an L shape in each corner.
    return nearX && nearY && edge ? Solid(it.mark) : kClear;
  })};
}

std::vector<Picture> Arrows(const Item& it) {
  const int32_t w = it.width, h = it.height;
  // Each arrow is a triangle with its tip at the side it points to.
  auto arrow = [&](int32_t dir) {
    return [=, &it](int32_t x, int32_t y) {
      // The switch reduces the four directions to one case: the distance from the tip, the offset
      // from the axis, the full length and half the base. The test after it then serves all of
      // them.
      double along = 0, across = 0, length = 0, span = 0;  // along from the tip
      switch (dir) {
        case 0: along = x + 0.5; across = y + 0.5 - h / 2.0; length = w; span = h / 2.0; break;
        case 1: along = w - x - 0.5; across = y + 0.5 - h / 2.0; length = w; span = h / 2.0; break;
        case 2: along = y + 0.5; across = x + 0.5 - w / 2.0; length = h; span = w / 2.0; break;
        default: along = h - y - 0.5; across = x + 0.5 - w / 2.0; length = h; span = w / 2.0; break;
      }
      // The half width grows from 0 at the tip to span at the base. For a left arrow of 16 by 16,
      // x = 7 gives 7.5 / 16 * 8 = 3.75. Only the two slanted sides get the edge colour.
      const double limit = along / length * span;
      if (std::abs(across) > limit) return kClear;
      return Solid(std::abs(across) > limit - 1.5 ? it.edge : it.fill);
    };
  };
  return {Paint(it.name + "_l", w, h, arrow(0)), Paint(it.name + "_r", w, h, arrow(1)),
          Paint(it.name + "_t", w, h, arrow(2)), Paint(it.name + "_b", w, h, arrow(3))};
}

// Positive v is the lower half, so the triangle has its apex at the top and the chevron points up.
bool InShape(int32_t shape, double u, double v) {
  // u, v in -1..1 about the centre.
  const double d = std::sqrt(u * u + v * v);
  switch (shape) {
    case 0: return d < 0.55;
    case 1: return std::abs(v) < 0.25 && std::abs(u) < 0.85;
    case 2: return (std::abs(u) < 0.22 || std::abs(v) < 0.22) && std::abs(u) < 0.85 && std::abs(v) < 0.85;
    case 3: return v > -0.75 && v < 0.75 && std::abs(u) < (v + 0.75) * 0.6;
    case 4: return std::abs(u) + std::abs(v) < 0.8;
    case 5: return d > 0.45 && d < 0.8;
    case 6: return std::abs(v - std::abs(u) * 0.9 + 0.2) < 0.25 && std::abs(u) < 0.85;
    case 7: return std::abs(u) < 0.65 && std::abs(v) < 0.65;
    case 8: {
      // The squared cosine peaks five times around the circle, which makes five arms. The radius
      // swings between 0.35 in the notches and 0.8 at the tips.
      const double a = std::atan2(v, u);
      return d < 0.35 + 0.45 * std::pow(std::abs(std::cos(2.5 * a)), 2.0);
    }
    // Every number without its own case ends here. The parser accepts 0..999, so 9 and all higher
    // values draw this shape.
    default: return std::abs(v - 0.35 * std::sin(u * 4.0)) < 0.2 && std::abs(u) < 0.9;
  }
}

std::vector<Picture> Icon(const Item& it) {
  const int32_t w = it.width, h = it.height;
  return {Paint(it.name, w, h, [&](int32_t x, int32_t y) {
    auto at = [&](double px, double py) { return InShape(it.shape, px / (w / 2.0) - 1.0, py / (h / 2.0) - 1.0); };
    const double px = x + 0.5, py = y + 0.5;
    if (!at(px, py)) return kClear;
    const bool rim = !at(px - 1, py) || !at(px + 1, py) || !at(px, py - 1) || !at(px, py + 1);
    return Solid(rim ? it.edge : it.fill);
  })};
}

// Reads exactly three numbers with commas between them. Trailing text fails, so "1,2,3,4" is
// refused, and *out is written only when everything has passed.
bool ParseColour(const std::string& text, Rgb* out) {
  std::istringstream in(text);
  int32_t v[3];
  char comma1 = 0, comma2 = 0;
  if (!(in >> v[0] >> comma1 >> v[1] >> comma2 >> v[2]) || comma1 != ',' || comma2 != ',') return false;
  std::string rest;
  if (in >> rest) return false;
  for (int32_t c : v) {
    if (c < 0 || c > 255) return false;
  }
  *out = Rgb{v[0], v[1], v[2]};
  return true;
}

// The longest suffix the kind's drawing function appends. The two must be kept in step, or a
// finished name could exceed kMaxName.
size_t LongestSuffix(const std::string& kind) {
  if (kind == "button") return 5;  // "_over", "_down"
  if (kind == "check") return 9;   // "_mark_off"
  if (kind == "radio" || kind == "cycle") return 5;  // "_over"
  if (kind == "arrow") return 2;  // "_l"
  return 0;
}

}  // namespace

// Items are appended line by line, so those from before a bad line are still in *items when this
// returns false.
bool ParseDescription(const std::string& text, std::vector<Item>* items, std::string* error) {
  return tools::ForEachWordLine(text, [&](int number, const std::vector<std::string>& w) {
    auto fail = [&](const std::string& why) {
      *error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    if (w.size() < 4) return fail("expected: name kind width height [key=r,g,b ...]");
    Item item;
    item.name = w[0];
    item.kind = w[1];
    static const char* const kinds[] = {"panel", "field", "button", "check",    "radio", "cycle", "bar",
                                        "pointer", "frame", "grid",   "reticule", "lock",  "arrow", "icon"};
    // A kind added here also needs a branch in Draw; without one it is drawn as a panel.
    if (std::find(std::begin(kinds), std::end(kinds), item.kind) == std::end(kinds)) {
      return fail("unknown kind '" + item.kind + "'");
    }
    if (item.name.empty() || item.name.size() + LongestSuffix(item.kind) > kMaxName) {
      return fail("name '" + item.name + "' is longer than " + std::to_string(kMaxName) + " characters with its suffix");
    }
    // stoi throws both when there is no number and when it does not fit an int; either way the
    // line is reported.
    try {
      item.width = std::stoi(w[2]);
      item.height = std::stoi(w[3]);
    } catch (...) {
      return fail("width and height must be numbers");
    }
    if (item.width < kMinSize || item.width > kMaxSize || item.height < kMinSize || item.height > kMaxSize) {
      return fail("sizes must be " + std::to_string(kMinSize) + ".." + std::to_string(kMaxSize));
    }
    for (size_t i = 4; i < w.size(); ++i) {
      const size_t eq = w[i].find('=');
      if (eq == std::string::npos) return fail("expected key=r,g,b, got '" + w[i] + "'");
      const std::string key = w[i].substr(0, eq);
      if (key == "border" || key == "shape") {
        // Hides the line number of the same name. The fail lambda is not affected, since it refers
        // to the outer one.
        int32_t* number = key == "border" ? &item.border : &item.shape;
        const std::string digits = w[i].substr(eq + 1);
        // At most three digits and nothing else, so the stoi below can neither throw nor give a
        // negative value.
        if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos) {
          return fail("'" + w[i] + "' needs a number of 0..999");
        }
        *number = std::stoi(digits);
        continue;
      }
      // Keys are not matched against the kind: a colour that the kind does not use is accepted and
      // has no effect. If a key is repeated, the last value counts.
      Rgb* slot = key == "fill" ? &item.fill : key == "edge" ? &item.edge : key == "mark" ? &item.mark
                  : key == "from" ? &item.from : key == "to" ? &item.to : nullptr;
      if (slot == nullptr) return fail("unknown key '" + key + "'");
      if (!ParseColour(w[i].substr(eq + 1), slot)) return fail("colour '" + w[i] + "' is not r,g,b of 0..255");
    }
    items->push_back(item);
    return true;
  });
}

std::vector<Picture> Draw(const Item& item) {
  if (item.kind == "button") return Button(item);
  if (item.kind == "check") return Check(item);
  if (item.kind == "radio") return Radio(item);
  if (item.kind == "cycle") return Cycle(item);
  if (item.kind == "bar") return Bar(item);
  if (item.kind == "pointer") return Pointer(item);
  if (item.kind == "frame") return Frame(item);
  if (item.kind == "grid") return Grid(item);
  if (item.kind == "reticule") return Reticule(item);
  if (item.kind == "lock") return Lock(item);
  if (item.kind == "arrow") return Arrows(item);
  if (item.kind == "icon") return Icon(item);
  // A panel is raised; an entry field is sunken, with a thinner rim.
  const bool field = item.kind == "field";
  return {Paint(item.name, item.width, item.height, [&](int32_t x, int32_t y) {
    return Bevel(x, y, item.width, item.height, item.fill, item.edge, field ? 2 : 3, field);
  })};
}

std::vector<Picture> DrawAll(const std::vector<Item>& items) {
  std::vector<Picture> out;
  for (const Item& item : items) {
    std::vector<Picture> some = Draw(item);
    out.insert(out.end(), some.begin(), some.end());
  }
  return out;
}

std::string ManifestLine(const Picture& picture) {
  return picture.name + " " + picture.name + ".png " + (picture.keyed ? "16a" : "16");
}

}  // namespace guigen
