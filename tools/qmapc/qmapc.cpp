// qmapc: compiling a map source to .qmap and dumping one back.
#include "tools/qmapc/qmapc.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace tools {
namespace {

// Writes byte by byte with shifts, so the file is little-endian whatever machine compiles the map:
// 5 becomes 05 00 00 00.
void PutU32(std::vector<uint8_t>* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// The bit pattern goes through memcpy, since reading a float through an integer pointer would
// break the aliasing rules.
void PutF32(std::vector<uint8_t>* out, float f) {
  uint32_t v = 0;
  std::memcpy(&v, &f, 4);
  PutU32(out, v);
}

// One outline while it is being compiled; the points stay flat, so the corner count is
// points.size() / 3.
struct Area {
  int red, green, blue, objective;
  std::vector<float> points;  // x, y, z each
};

// The whole word must be a finite number: "1.5x" fails because end stops at the x, and "nan" or an
// overflowing "1e999" fails isfinite. The output is written on success only.
bool ParseFloat(const std::string& word, float* out) {
  char* end = nullptr;
  const float v = std::strtof(word.c_str(), &end);
  if (end == word.c_str() || *end != '\0' || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

// Both bounds are inclusive. Base 0 lets strtol pick the base from the prefix, so "0x1F" is 31 and
// "010" is 8.
bool ParseInt(const std::string& word, long lo, long hi, int* out) {
  char* end = nullptr;
  const long v = std::strtol(word.c_str(), &end, 0);
  if (end == word.c_str() || *end != '\0' || v < lo || v > hi) return false;
  *out = static_cast<int>(v);
  return true;
}

// Each byte is widened to uint32_t before its shift; a plain int could overflow when the top byte
// is shifted by 24.
uint32_t GetU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
float GetF32(const uint8_t* p) {
  const uint32_t v = GetU32(p);
  float f = 0.0f;
  std::memcpy(&f, &v, 4);
  return f;
}

}  // namespace

// Parses every line into extents and areas first and builds the bytes afterwards, so any refused
// statement returns before the output is assigned.
bool QmapCompile(const std::string& text, const std::string& name, std::vector<uint8_t>* out, std::string* error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  bool haveExtents = false;
  float extents[6] = {};
  int reserved = 0;
  std::vector<Area> areas;
  // Captures the line counter by reference, so the message carries the line being read at the time
  // of the call.
  auto fail = [&](const std::string& why) {
    *error = name + ":" + std::to_string(number) + ": " + why;
    return false;
  };
  while (std::getline(lines, line)) {
    ++number;
    const size_t hash = line.find('#');
    // The comment is cut before splitting, so it may follow a statement on the same line.
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    if (w[0] == "extents") {
      if (haveExtents || !areas.empty()) return fail("extents come once, before the areas");
      if (w.size() != 7) return fail("extents needs six numbers");
      for (int i = 0; i < 6; ++i) {
        if (!ParseFloat(w[i + 1], &extents[i])) return fail("bad number '" + w[i + 1] + "'");
      }
      haveExtents = true;
    } else if (w[0] == "reserved") {
      // May appear anywhere and more than once; the last value wins.
      if (w.size() != 2 || !ParseInt(w[1], INT32_MIN, INT32_MAX, &reserved)) return fail("reserved needs an integer");
    } else if (w[0] == "area") {
      Area a{0, 0, 0, -1, {}};
      const bool withObjective = w.size() == 6 && w[4] == "objective";
      if (w.size() != 4 && !withObjective) return fail("area needs RED GREEN BLUE [objective N]");
      if (!ParseInt(w[1], 0, 255, &a.red) || !ParseInt(w[2], 0, 255, &a.green) || !ParseInt(w[3], 0, 255, &a.blue)) {
        return fail("colours are 0..255");
      }
      if (withObjective && !ParseInt(w[5], -1, 9, &a.objective)) return fail("objective is -1..9");
      // Later point lines append to areas.back(), so the order of statements alone ties a corner
      // to its outline.
      areas.push_back(a);
    } else if (w[0] == "point") {
      if (areas.empty()) return fail("point before any area");
      if (w.size() != 4) return fail("point needs X Y Z");
      for (int i = 1; i <= 3; ++i) {
        float v = 0.0f;
        if (!ParseFloat(w[i], &v)) return fail("bad number '" + w[i] + "'");
        areas.back().points.push_back(v);
      }
    } else {
      return fail("unknown statement '" + w[0] + "'");
    }
  }
  if (!haveExtents) {
    number = 0;
    return fail("no extents");
  }
  std::vector<uint8_t> bytes;
  PutU32(&bytes, 5);
  PutU32(&bytes, static_cast<uint32_t>(reserved));
  for (float e : extents) PutF32(&bytes, e);
  // An area takes 3 colour bytes, a 4-byte count, 12 bytes a point and a 4-byte objective: three
  // points make 3 + 4 + 36 + 4 = 47 bytes.
  for (const Area& a : areas) {
    bytes.push_back(static_cast<uint8_t>(a.red));
    bytes.push_back(static_cast<uint8_t>(a.blue));
    bytes.push_back(static_cast<uint8_t>(a.green));
    PutU32(&bytes, static_cast<uint32_t>(a.points.size() / 3));
    for (float v : a.points) PutF32(&bytes, v);
    PutU32(&bytes, static_cast<uint32_t>(a.objective));
  }
  *out = std::move(bytes);
  return true;
}

// Walks the records with one offset and checks each size before reading; the text reaches the
// output only when the whole file fits.
bool QmapDump(const uint8_t* data, size_t size, std::string* out, std::string* error) {
  // This lets the header fields below be read at fixed offsets: version, reserved and six floats
  // are 4 + 4 + 24 bytes.
  if (size < 32) {
    *error = "shorter than the 32-byte header";
    return false;
  }
  const int32_t version = static_cast<int32_t>(GetU32(data));
  if (version != 5) {
    *error = "version " + std::to_string(version) + ", wanted 5";
    return false;
  }
  std::string text;
  char buffer[160];
  // Nine significant digits are enough for any finite float to read back unchanged.
  std::snprintf(buffer, sizeof buffer, "reserved %d\nextents %.9g %.9g %.9g %.9g %.9g %.9g\n",
                int(static_cast<int32_t>(GetU32(data + 4))), GetF32(data + 8), GetF32(data + 12), GetF32(data + 16),
                GetF32(data + 20), GetF32(data + 24), GetF32(data + 28));
  text += buffer;
  size_t at = 32;
  while (at < size) {
    // Seven bytes are the three colours and the count, the part needed before the record's length
    // is known.
    if (size - at < 7) {
      *error = "area at byte " + std::to_string(at) + " is cut short";
      return false;
    }
    const uint8_t red = data[at], blue = data[at + 1], green = data[at + 2];
    const int32_t count = static_cast<int32_t>(GetU32(data + at + 3));
    at += 7;
    // The product is taken in 64 bits so that a huge count cannot wrap past the check. The 4 is
    // the objective after the points: two points need 28 bytes.
    if (count < 0 || static_cast<uint64_t>(count) * 12 + 4 > size - at) {
      *error = "area with " + std::to_string(count) + " points does not fit the file";
      return false;
    }
    // The file keeps the objective after the points but the text wants it on the area line, so it
    // is read ahead without moving the offset.
    const int32_t objective = static_cast<int32_t>(GetU32(data + at + size_t(count) * 12));
    std::snprintf(buffer, sizeof buffer, "area %d %d %d objective %d\n", red, green, blue, int(objective));
    text += buffer;
    for (int32_t i = 0; i < count; ++i, at += 12) {
      std::snprintf(buffer, sizeof buffer, "point %.9g %.9g %.9g\n", GetF32(data + at), GetF32(data + at + 4),
                    GetF32(data + at + 8));
      text += buffer;
    }
    // Steps over the objective already read above.
    at += 4;
  }
  *out = std::move(text);
  return true;
}

}  // namespace tools
