// Fuzz target for the polygon clipper and the convexifier: two outlines decoded from the input
// are clipped with the mask it names, and every produced list is convexified.
//
// Input: [mask] [coding] [nRegion] [nSubject] then the coordinates. Coding 0 reads one signed
// byte per coordinate on a quarter-unit grid (shared lines and corners), 1 reads a little-endian
// 16-bit value in 1/256 units, 2 reads raw float bits (infinities and NaNs included). Missing
// bytes read as 0.
#include <cstdint>
#include <cstring>
#include <vector>

#include "qGeometry/qgeometry.h"

namespace {

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t pos = 0;
  uint8_t Byte() { return pos < size ? data[pos++] : 0; }
  float Coord(int coding) {
    if (coding == 0) return static_cast<float>(static_cast<int8_t>(Byte())) * 0.25f;
    if (coding == 1) {
      const uint16_t lo = Byte(), hi = Byte();
      return static_cast<float>(static_cast<int16_t>(lo | (hi << 8))) / 256.0f;
    }
    uint32_t bits = 0;
    for (int k = 0; k < 4; ++k) bits |= static_cast<uint32_t>(Byte()) << (8 * k);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
};

void ConvexifyList(const qGeoWeilerPolyList& list, const qGeoWeilerResult& r) {
  if (list.num_polys == 0) return;
  qGeoConvexResult* c = convexify(&list, r.num_verts, r.verts);
  qGeoConvexFree(c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (data == nullptr || size < 4) return 0;
  Reader in{data, size};
  const uint32_t mask = in.Byte() & 7;
  const int coding = in.Byte() % 3;
  const int nA = 1 + in.Byte() % 48;
  const int nB = 1 + in.Byte() % 48;
  std::vector<qGeoVertex> region(nA), subject(nB);
  for (auto& v : region) v = {in.Coord(coding), in.Coord(coding), 0.0f};
  for (auto& v : subject) v = {in.Coord(coding), in.Coord(coding), in.Coord(coding)};

  int32 welded = 0;
  qGeoWeiler* w = weiler_init(region.data(), nA, 0, &welded);
  if (w == nullptr) return 0;
  qGeoWeilerResult r{};
  const int32 rc = weiler_clip(w, mask, subject.data(), nB, &r);
  if (rc != 0) {
    ConvexifyList(r.inside, r);
    ConvexifyList(r.outside, r);
    ConvexifyList(r.regionOnly, r);
  }
  weiler_free_result(&r);
  weilerPointInPolygon(&subject[0], region.data(), welded);
  weiler_free(w);
  if (nB >= 3) qGeoTriangleFree(TRIANGULATE(nB, subject.data(), nullptr));
  return 0;
}
