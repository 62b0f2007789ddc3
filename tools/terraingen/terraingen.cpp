// terraingen: the ground script from its description.
#include "tools/terraingen/terraingen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <vector>

#include "tools/common/word_lines.h"

namespace tools {
namespace {

// Turns a ground description into the text of a scene script in two stages. TerrainScript first
// parses the lines into lists of shapes, surface rectangles, looks, sheets and boxes, then writes
// nodes through Writer: ground cells, then sheets, then boxes. Heights and surface types are not
// kept in a grid; they are worked out point by point by replaying the lists in description order,
// so a later line builds on or overrides an earlier one. The caller's script string is set only
// once everything has succeeded.
constexpr float kPi = 3.14159265f;

// Contains needs x0 <= x1 and z0 <= z1, which MakeRect ensures. Edges count as inside, so two
// rectangles that share an edge both contain its points.
struct Rect {
  float x0, z0, x1, z1;
  bool Contains(float x, float z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
};

// Sorts the corners on each axis: (10, -5) and (0, -20) become x 0..10, z -20..-5.
Rect MakeRect(float a, float b, float c, float d) {
  return Rect{std::min(a, c), std::min(b, d), std::max(a, c), std::max(b, d)};
}

// A default Look, mid grey, also serves surface types that have no LOOK line.
struct Look {
  std::string texture;  // empty: the colour
  int r = 128, g = 128, b = 128;
};

struct Shape {
  enum Kind { kHill, kFlat, kRamp, kBasin } kind;
  // Slots by kind: hill and basin hold x, z, radius, height; flat holds two corners and a height;
  // ramp holds two corners, h0 and h1. The corners stay as given here and are sorted when a height
  // is asked for.
  float v[7];
  bool alongZ = false;
};

struct Sheet {
  std::string name;
  Rect rect;
  float height;
  std::string type;
};

struct Box {
  std::string name;
  // Sorted on parsing so that x0 <= x1, y0 <= y1 and z0 <= z1; the corner order of the six faces
  // depends on it.
  float x0, y0, z0, x1, y1, z1;
  std::string type;
  bool ownLook = false;
  Look look;
};

const char* const kTypes[] = {"default", "water", "seafloor", "quicksand", "lava", "fire"};

bool KnownType(const std::string& t) {
  return std::find(std::begin(kTypes), std::end(kTypes), t) != std::end(kTypes);
}

// The whole word must be one finite number: "12abc", "nan" and values too large for a float are
// refused, and *out is then left alone.
bool Number(const std::string& word, float* out) {
  char* end = nullptr;
  const float v = std::strtof(word.c_str(), &end);
  if (end == word.c_str() || *end != '\0' || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

std::string Fmt(float v) {
  if (v == 0.0f) return "0";  // no "-0"
  char text[32];
  // Six significant digits: 1234.567 is written as 1234.57.
  std::snprintf(text, sizeof text, "%g", double(v));
  return text;
}

// Appends commands in the order it is called and checks nothing: a node is written as Node, then
// Material followed by its Polygons for each type, then EndNode. It holds a reference to the
// looks, so that map must outlive it.
class Writer {
 public:
  explicit Writer(const std::map<std::string, Look>& looks) : looks_(looks) {}

  void Node(const std::string& name) { out_ << "ModelNew " << name << "\nNodeSetCanModify on\n"; }
  // Filed in its world once its polygons give it its size.
  void EndNode(const std::string& name, const std::string& parent) {
    out_ << "FindNode " << parent << "\nAddChild " << name << "\n";
  }
  void Material(const std::string& type, const Look* own = nullptr) {
    const auto it = looks_.find(type);
    // The caller's look wins, then the type's LOOK entry, then plain grey. The surface type is
    // written either way, so a box with its own look still carries its type.
    const Look look = own != nullptr ? *own : it != looks_.end() ? it->second : Look();
    out_ << "MatlNew\n";
    if (!look.texture.empty()) {
      out_ << "MatlTexture " << look.texture << "\n";
    } else {
      out_ << "MatlFaceColor " << look.r << " " << look.g << " " << look.b << "\n";
    }
    out_ << "MatlSurfaceType " << type << "\n";
  }
  // A polygon of corners in order, with texture coordinates when the look is textured.
  void Polygon(const std::vector<std::array<float, 3>>& corners, bool textured) {
    // Four corners take the four corners of the texture, so one polygon shows the whole picture
    // once, whatever its size.
    static const float kUV[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    out_ << "ModelPolygonBegin\n";
    for (size_t i = 0; i < corners.size(); ++i) {
      out_ << "ModelPolygonVertex " << Fmt(corners[i][0]) << " " << Fmt(corners[i][1]) << " " << Fmt(corners[i][2])
           << "\n";
      if (textured) out_ << "ModelPolygonUV " << Fmt(kUV[i % 4][0]) << " " << Fmt(kUV[i % 4][1]) << "\n";
    }
    out_ << "ModelPolygonEnd\n";
  }
  bool Textured(const std::string& type) const {
    const auto it = looks_.find(type);
    return it != looks_.end() && !it->second.texture.empty();
  }
  std::string Finish() { return out_.str(); }
  std::ostringstream& Out() { return out_; }

 private:
  const std::map<std::string, Look>& looks_;
  std::ostringstream out_;
};

}  // namespace

bool TerrainScript(const std::string& description, const std::string& file, std::string* script,
                   std::string* error) {
  std::string name, parent;
  float size = 0, cell = 0;
  int quads = 0;
  std::vector<Shape> shapes;
  std::vector<std::pair<Rect, std::string>> surfaces;
  std::map<std::string, Look> looks;
  std::vector<Sheet> sheets;
  std::vector<Box> boxes;
  // Returns false so that a parse branch can record the reason and give up in one statement.
  auto fail = [&](int line, const std::string& why) {
    *error = file + ":" + std::to_string(line) + ": " + why;
    return false;
  };
  const bool read = ForEachWordLine(description, [&](int line, const std::vector<std::string>& w) {
    const std::string& key = w[0];
    std::vector<float> n;
    // Replaces n with `count` numbers, so n[0] is word `from`, not word 0. Extra words on the line
    // are not noticed here, which is why the branches also test w.size().
    auto numbers = [&](size_t from, size_t count) {
      if (w.size() < from + count) return false;
      n.assign(count, 0.0f);
      for (size_t i = 0; i < count; ++i) {
        if (!Number(w[from + i], &n[i])) return false;
      }
      return true;
    };
    auto type = [&](const std::string& t) { return KnownType(t) ? true : fail(line, "no surface type " + t); };
    // TEXTURE name or COLOR r g b, ending the line at word `from`.
    auto lookAt = [&](size_t from, Look* look) {
      if (w.size() == from + 2 && w[from] == "TEXTURE") {
        look->texture = w[from + 1];
        return true;
      }
      if (w.size() != from + 4 || w[from] != "COLOR" || !numbers(from + 1, 3)) return false;
      // Clamped before the cast, which drops the fraction: 300 becomes 255 and 127.9 becomes 127.
      look->r = static_cast<int>(std::clamp(n[0], 0.0f, 255.0f));
      look->g = static_cast<int>(std::clamp(n[1], 0.0f, 255.0f));
      look->b = static_cast<int>(std::clamp(n[2], 0.0f, 255.0f));
      return true;
    };
    // An empty name doubles as the sign that no GROUND line has been read yet.
    if (key != "GROUND" && name.empty()) return fail(line, "GROUND must come first");
    if (key == "GROUND") {
      if (!name.empty()) return fail(line, "a second GROUND");
      if (w.size() != 6 || !numbers(3, 3)) return fail(line, "GROUND name parent size cell quads");
      name = w[1];
      parent = w[2];
      size = n[0];
      cell = n[1];
      quads = static_cast<int>(n[2]);
      // For example, size 1024, cell 64 and quads 8 give 16 x 16 nodes with squares of 8 units.
      // Size 100 with cell 30 is refused for its remainder of 10, and quads of 2.5 because it
      // differs from its truncated value.
      if (!(size > 0 && size <= 4096) || !(cell > 0) || std::fmod(size, cell) != 0 || size / cell > 64 ||
          quads < 1 || quads > 16 || float(quads) != n[2]) {
        return fail(line, "GROUND wants a size up to 4096 in at most 64 x 64 whole cells of 1..16 squares");
      }
    } else if (key == "HILL" || key == "BASIN") {
      // A radius of zero or less is refused; such a shape would cover no point.
      if (w.size() != 5 || !numbers(1, 4) || !(n[2] > 0)) return fail(line, key + " x z radius height");
      shapes.push_back({key == "HILL" ? Shape::kHill : Shape::kBasin, {n[0], n[1], n[2], n[3]}});
    } else if (key == "FLAT") {
      if (w.size() != 6 || !numbers(1, 5)) return fail(line, "FLAT x0 z0 x1 z1 height");
      shapes.push_back({Shape::kFlat, {n[0], n[1], n[2], n[3], n[4]}});
    } else if (key == "RAMP") {
      if (w.size() != 8 || !numbers(1, 6) || (w[7] != "x" && w[7] != "z")) {
        return fail(line, "RAMP x0 z0 x1 z1 h0 h1 x|z");
      }
      Shape s{Shape::kRamp, {n[0], n[1], n[2], n[3], n[4], n[5]}};
      s.alongZ = w[7] == "z";
      shapes.push_back(s);
    } else if (key == "SURFACE") {
      if (w.size() != 6 || !numbers(1, 4)) return fail(line, "SURFACE x0 z0 x1 z1 type");
      if (!type(w[5])) return false;
      surfaces.push_back({MakeRect(n[0], n[1], n[2], n[3]), w[5]});
    } else if (key == "LOOK") {
      if (w.size() < 3) return fail(line, "LOOK type TEXTURE name | COLOR r g b");
      if (!type(w[1])) return false;
      Look look;
      if (!lookAt(2, &look)) return fail(line, "LOOK type TEXTURE name | COLOR r g b");
      // A second LOOK for a type replaces the first. Nothing is written until parsing ends, so a
      // LOOK line also applies to sheets and boxes described above it.
      looks[w[1]] = look;
    } else if (key == "SHEET") {
      if (w.size() != 8 || !numbers(2, 5)) return fail(line, "SHEET name x0 z0 x1 z1 height type");
      if (!type(w[7])) return false;
      sheets.push_back({w[1], MakeRect(n[0], n[1], n[2], n[3]), n[4], w[7]});
    } else if (key == "BOX") {
      const char* usage = "BOX name x0 y0 z0 x1 y1 z1 type [TEXTURE name | COLOR r g b]";
      if (w.size() < 9 || !numbers(2, 6)) return fail(line, usage);
      if (!type(w[8])) return false;
      // Built before lookAt runs, because a COLOR look reloads n with the three colour values.
      Box b{w[1], std::min(n[0], n[3]), std::min(n[1], n[4]), std::min(n[2], n[5]), std::max(n[0], n[3]),
            std::max(n[1], n[4]), std::max(n[2], n[5]), w[8], false, Look()};
      if (w.size() > 9) {
        if (!lookAt(9, &b.look)) return fail(line, usage);
        b.ownLook = true;
      }
      boxes.push_back(b);
    } else {
      return fail(line, "unknown line " + key);
    }
    return true;
  });
  if (!read) return false;
  if (name.empty()) return fail(1, "no GROUND line");

  // Starts at 0 and applies the shapes in order. A HILL of height 10 followed by a FLAT of 2 gives
  // 2 at the hill's centre; the other way round gives 12.
  auto height = [&](float x, float z) {
    float h = 0.0f;
    for (const Shape& s : shapes) {
      const float* v = s.v;
      switch (s.kind) {
        case Shape::kHill:
        case Shape::kBasin: {
          const float d = std::hypot(x - v[0], z - v[1]);
          // Leaves the switch, not the loop, so later shapes still apply.
          if (d >= v[2]) break;
          // Falls from 1 at the centre through 0.5 at half the radius to 0 at the rim, so a hill
          // joins its surroundings without a step. Radius 40 and height 10 add 5 at distance 20.
          const float bump = 0.5f + 0.5f * std::cos(kPi * d / v[2]);
          if (s.kind == Shape::kHill) {
            h += v[3] * bump;
          } else {
            // Takes the lower of ground and bowl instead of adding them. With depth 8, the bowl
            // lies at -4 half way out: ground at 3 drops to -4, while ground at -6 stays.
            h = std::min(h, -v[3] * bump);
          }
          break;
        }
        case Shape::kFlat:
          if (MakeRect(v[0], v[1], v[2], v[3]).Contains(x, z)) h = v[4];
          break;
        case Shape::kRamp: {
          const Rect r = MakeRect(v[0], v[1], v[2], v[3]);
          if (!r.Contains(x, z)) break;
          // The sorted rectangle puts h0 at the low edge whichever corner came first. With x
          // 0..20, h0 2 and h1 6, a point at x = 5 has t = 0.25 and height 3.
          const float t = s.alongZ ? (z - r.z0) / (r.z1 - r.z0) : (x - r.x0) / (r.x1 - r.x0);
          // A ramp with no length divides 0 by 0; the test then falls back to h0.
          h = v[4] + (v[5] - v[4]) * (std::isfinite(t) ? t : 0.0f);
          break;
        }
      }
    }
    return h;
  };
  // The last rectangle that contains the point wins.
  auto surface = [&](float x, float z) {
    std::string t = "default";
    for (const auto& [rect, type] : surfaces) {
      if (rect.Contains(x, z)) t = type;
    }
    return t;
  };

  Writer out(looks);
  out.Out() << "# Written by terraingen from " << file << ": edit that file, not this one.\n";
  // The cast loses nothing, since GROUND accepted only a size that is a whole multiple of cell.
  const int cells = static_cast<int>(size / cell);
  const float square = cell / float(quads);
  for (int row = 0; row < cells; ++row) {
    for (int column = 0; column < cells; ++column) {
      const std::string node = name + "_" + std::to_string(column) + "_" + std::to_string(row);
      out.Node(node);
      // Squares grouped by surface type, so each material is named once.
      std::map<std::string, std::vector<std::vector<std::array<float, 3>>>> groups;
      for (int j = 0; j < quads; ++j) {
        for (int i = 0; i < quads; ++i) {
          // With cell 32 and quads 4, column 1 and i = 2 give x from 48 to 56; row 1 and j = 0
          // give z from -32 to -40, as rows run towards -z.
          const float xa = cell * float(column) + square * float(i), xb = xa + square;
          const float za = -cell * float(row) - square * float(j), zb = za - square;
          // One type for the whole square, taken at its centre. The corners wind like a box's top
          // face, so the ground faces up.
          groups[surface(0.5f * (xa + xb), 0.5f * (za + zb))].push_back(
              {{xa, height(xa, za), za}, {xb, height(xb, za), za}, {xb, height(xb, zb), zb}, {xa, height(xa, zb), zb}});
        }
      }
      // The map is sorted, so the materials of a node come out in order of type name.
      for (const auto& [type, polygons] : groups) {
        out.Material(type);
        for (const auto& p : polygons) out.Polygon(p, out.Textured(type));
      }
      out.EndNode(node, parent);
    }
  }
  for (const Sheet& s : sheets) {
    out.Node(s.name);
    out.Material(s.type);
    // Squares start at the sheet's own corner, not on the ground's grid. A sheet with no width or
    // depth gives a node without polygons.
    for (float x = s.rect.x0; x < s.rect.x1; x += square) {
      for (float z = s.rect.z1; z > s.rect.z0; z -= square) {
        // Clips the last strip to the rectangle: a width of 20 with squares of 8 is cut into 8, 8
        // and 4.
        const float xb = std::min(x + square, s.rect.x1), zb = std::max(z - square, s.rect.z0);
        out.Polygon({{x, s.height, z}, {xb, s.height, z}, {xb, s.height, zb}, {x, s.height, zb}}, out.Textured(s.type));
      }
    }
    out.EndNode(s.name, parent);
  }
  for (const Box& b : boxes) {
    out.Node(b.name);
    out.Material(b.type, b.ownLook ? &b.look : nullptr);
    // Must follow the same choice as Material, so that texture coordinates are written exactly
    // when a texture was named; an own COLOR turns them off even if the type is textured.
    const bool tex = b.ownLook ? !b.look.texture.empty() : out.Textured(b.type);
    // Each face counter-clockwise seen from outside.
    out.Polygon({{b.x0, b.y0, b.z1}, {b.x1, b.y0, b.z1}, {b.x1, b.y1, b.z1}, {b.x0, b.y1, b.z1}}, tex);  // +z
    // Seen from behind, +x runs to the left, so this face starts at x1 where the one before starts
    // at x0.
    out.Polygon({{b.x1, b.y0, b.z0}, {b.x0, b.y0, b.z0}, {b.x0, b.y1, b.z0}, {b.x1, b.y1, b.z0}}, tex);  // -z
    out.Polygon({{b.x1, b.y0, b.z1}, {b.x1, b.y0, b.z0}, {b.x1, b.y1, b.z0}, {b.x1, b.y1, b.z1}}, tex);  // +x
    out.Polygon({{b.x0, b.y0, b.z0}, {b.x0, b.y0, b.z1}, {b.x0, b.y1, b.z1}, {b.x0, b.y1, b.z0}}, tex);  // -x
    out.Polygon({{b.x0, b.y1, b.z1}, {b.x1, b.y1, b.z1}, {b.x1, b.y1, b.z0}, {b.x0, b.y1, b.z0}}, tex);  // top
    out.Polygon({{b.x0, b.y0, b.z0}, {b.x1, b.y0, b.z0}, {b.x1, b.y0, b.z1}, {b.x0, b.y0, b.z1}}, tex);  // bottom
    out.EndNode(b.name, parent);
  }
  *script = out.Finish();
  return true;
}

}  // namespace tools
