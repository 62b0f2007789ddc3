// The model section of world files: a write -> read round trip that compares every field, one
// model read by index, and malformed sections refused as a whole.
#include <cstdlib>
#include <cstring>
#include <functional>

#include "model_fixture.h"
#include "platform/fs/fs.h"
#include "qVideo/qvideo.h"

namespace modeltest {
namespace {

// A model with its arrays held by value, so two models compare field by field.
struct Snapshot {
  // A plain copy of the record: its pointers still lead to the live model and dangle once that is
  // freed. Only its scalar fields may be compared later; array contents come from the vectors
  // below.
  Model3D rec;
  std::vector<Vec3> verts, normals, morph;
  std::vector<vModLightPoint> lights;
  // One entry per element of lights, in the same order, because the copied light points hold only
  // pointers to their positions. The index and uv lists pair with polys in the same way.
  std::vector<std::vector<Vec3>> lightPositions;
  std::vector<vModPolygon> polys;
  std::vector<std::vector<int32>> vertIdx, normalIdx;
  std::vector<std::vector<float>> uv;
};

// A null pointer or a count of zero or less gives an empty vector, so a polygon without normals or
// texture coordinates compares equal to another one without them.
template <class T>
std::vector<T> Vec(const T* p, int32 n) {
  return p && n > 0 ? std::vector<T>(p, p + n) : std::vector<T>{};
}

// Must run while the model is alive, since the inner arrays are reached through pointers in the
// outer elements just copied.
Snapshot Snap(const Model3D& m) {
  Snapshot s;
  s.rec = m;
  s.verts = Vec(m.verts, m.vertCount);
  s.normals = Vec(m.normals, m.normalCount);
  s.morph = Vec(m.morphVerts, m.morphCount);
  s.lights = Vec(m.lightPoints, m.lightPointCount);
  for (const vModLightPoint& lp : s.lights) s.lightPositions.push_back(Vec(lp.positions, lp.posCount));
  s.polys = Vec(m.polys, m.polyCount);
  for (const vModPolygon& p : s.polys) {
    const int32 n = vModPolyVertCount(&p);
    s.vertIdx.push_back(Vec(p.vertIdx, n));
    s.normalIdx.push_back(Vec(p.normalIdx, n));
    s.uv.push_back(Vec(p.uv, 2 * n));
  }
  return s;
}

// Compares bits, so 0 and -0 count as different. The empty test keeps memcmp away from the data
// pointer of an empty vector, which may be null.
bool SameVec3(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(Vec3)) == 0);
}

// compareLink is for free records, whose link is part of the free list; in a used record it is not
// kept by a round trip. The packed color16 is left out here and checked by the round-trip test
// itself.
void ExpectSame(const Snapshot& a, const Snapshot& b, bool compareLink) {
  EXPECT_EQ(a.rec.drawType, b.rec.drawType);
  EXPECT_EQ(a.rec.flags, b.rec.flags);
  EXPECT_EQ(a.rec.refCount, b.rec.refCount);
  EXPECT_EQ(a.rec.polyCount, b.rec.polyCount);
  EXPECT_EQ(a.rec.vertCount, b.rec.vertCount);
  EXPECT_EQ(a.rec.normalCount, b.rec.normalCount);
  EXPECT_EQ(a.rec.morphCount, b.rec.morphCount);
  EXPECT_EQ(a.rec.lightPointCount, b.rec.lightPointCount);
  EXPECT_EQ(a.rec.morphWeight, b.rec.morphWeight);
  EXPECT_EQ(a.rec.scrollU, b.rec.scrollU);
  EXPECT_EQ(a.rec.scrollV, b.rec.scrollV);
  EXPECT_EQ(a.rec.scrollFrame, b.rec.scrollFrame);
  EXPECT_EQ(std::memcmp(&a.rec.sphereCentre, &b.rec.sphereCentre, sizeof(Vec3)), 0);
  EXPECT_EQ(a.rec.sphereRadius, b.rec.sphereRadius);
  if (compareLink) {
    EXPECT_EQ(a.rec.link, b.rec.link);
  }
  EXPECT_TRUE(SameVec3(a.verts, b.verts));
  EXPECT_TRUE(SameVec3(a.normals, b.normals));
  EXPECT_TRUE(SameVec3(a.morph, b.morph));
  // Stops here on a mismatch because the loop indexes both lists by the size of the first. An
  // ASSERT leaves only this function, and the calling test goes on.
  ASSERT_EQ(a.lights.size(), b.lights.size());
  for (size_t i = 0; i < a.lights.size(); i++) {
    const vModLightPoint &x = a.lights[i], &y = b.lights[i];
    EXPECT_EQ(x.mode, y.mode);
    EXPECT_EQ(x.blink, y.blink);
    EXPECT_EQ(x.period, y.period);
    EXPECT_EQ(x.posCount, y.posCount);
    EXPECT_EQ(x.timer, y.timer);
    EXPECT_EQ(x.index, y.index);
    EXPECT_EQ(x.color2, y.color2);
    EXPECT_EQ(x.depthBias, y.depthBias);
    EXPECT_EQ(x.r, y.r);
    EXPECT_EQ(x.g, y.g);
    EXPECT_EQ(x.b, y.b);
    EXPECT_EQ(std::memcmp(x.appearance, y.appearance, sizeof x.appearance), 0);
    EXPECT_TRUE(SameVec3(a.lightPositions[i], b.lightPositions[i]));
  }
  ASSERT_EQ(a.polys.size(), b.polys.size());
  for (size_t i = 0; i < a.polys.size(); i++) {
    EXPECT_EQ(a.polys[i].word, b.polys[i].word);
    EXPECT_EQ(a.polys[i].priority, b.polys[i].priority);
    // Compares table addresses, which works because the tests keep the material table in place
    // between writing and reading.
    EXPECT_EQ(a.polys[i].material, b.polys[i].material);
    EXPECT_EQ(std::memcmp(&a.polys[i].zones, &b.polys[i].zones, 4), 0);
    EXPECT_EQ(a.vertIdx[i], b.vertIdx[i]);
    EXPECT_EQ(a.normalIdx[i], b.normalIdx[i]);
    EXPECT_EQ(a.uv[i], b.uv[i]);
  }
}

// A scene of every kind of array: a textured cube with normals, a flat terrain grid with a
// morph lift, a point model with light points, an empty model and a freed record between them.
void BuildScene() {
  Model3D* cube = Cube(Material(true));
  cube->normals = static_cast<Vec3*>(std::malloc(2 * sizeof(Vec3)));
  cube->normals[0] = Vec3{0, 1, 0};
  cube->normals[1] = Vec3{0, -1, 0};
  cube->normalCount = 2;
  // Zeroed indexes give corners 0, 1 and 3 normal 0, and the next line gives corner 2 normal 1.
  // The flag in the polygon word has to be set along with the array.
  cube->polys[0].normalIdx = static_cast<int32*>(std::calloc(4, sizeof(int32)));
  cube->polys[0].normalIdx[2] = 1;
  cube->polys[0].word |= VMOD_POLY_HAS_NORMALS;
  cube->polys[3].zones = vModZoneSet{2, {4, 7, 255}};
  cube->refCount = 2;
  qMthBox box;
  vModComputeBounds(cube, &box);

  // Takes record 1 now and is freed only at the end, so the grid, points and empty model land in
  // 2, 3 and 4. Freeing it earlier would let a later model reuse the slot and shift the fixed
  // indexes used by the tests.
  Model3D* gone = vModNewModel();
  Add(gone, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});

  Model3D* grid = Grid(4, Material(false, 90.0f), true);
  // Four cells a side make 25 vertices; a minimum use of 6 raises just the 3 x 3 = 9 inside, so
  // the morph array holds both zero and non-zero offsets.
  vModSetMorphLift(grid, nullptr, 3.0f, 0, 6);
  grid->morphWeight = 0.25f;
  grid->scrollU = 0.5f;
  grid->scrollV = -0.125f;
  grid->scrollFrame = 77;
  grid->flags |= VMOD_FLAG_TEXTURE_SCROLL;

  Model3D* points = vModNewModel();
  points->drawType = VMOD_DRAW_POINTS;
  points->lightPointCount = 2;
  points->lightPoints = static_cast<vModLightPoint*>(std::calloc(2, sizeof(vModLightPoint)));
  for (int32 i = 0; i < 2; i++) {
    vModLightPoint& lp = points->lightPoints[i];
    lp.mode = i;
    lp.blink = 1 - i;
    lp.period = 0.5f + i;
    lp.timer = 0.125f;
    lp.index = u16(3 + i);
    lp.color2 = 0xBEEF;
    lp.depthBias = int16(-5 * (i + 1));
    lp.r = 255.0f;
    // Fractional on purpose: 127.6 and 0.4 round to 128 and 0, the values the round-trip test
    // expects to be packed again after reading.
    lp.g = 127.6f;
    lp.b = 0.4f;
    lp.posCount = i + 1;
    lp.positions = static_cast<Vec3*>(std::malloc(size_t(lp.posCount) * sizeof(Vec3)));
    for (int32 k = 0; k < lp.posCount; k++) lp.positions[k] = Vec3{float(k), float(i), 1.5f};
    for (int32 k = 0; k < 28; k++) lp.appearance[k] = u8(k * 7 + i);
    lp.color16 = qVidPackRGB(255, 128, 0);
  }

  vModNewModel();  // an empty model: no data block
  vModFreeModel(gone);
}

// Writes the whole array to a temporary file and returns its bytes. The file starts empty, so the
// position after writing is the section's size, and it must be read before the rewind.
std::vector<u8> WriteSection() {
  std::string path;
  plat::File* f = plat::FileCreateTemp(&path);
  EXPECT_NE(f, nullptr);
  EXPECT_EQ(vModWriteModels(f), vModModels.capacity);
  const int64_t size = plat::FileTell(f);
  std::vector<u8> bytes(static_cast<size_t>(size));
  plat::FileSeek(f, 0);
  EXPECT_TRUE(plat::FileReadExact(f, bytes.data(), bytes.size()));
  plat::FileClose(f);
  std::remove(path.c_str());
  return bytes;
}

// Frees every record that is not on the free list, whatever its reference count.
void FreeAllModels() {
  std::vector<bool> isFree(size_t(vModModels.capacity), false);
  // Marks the free records before anything is freed, as each free changes the list. The walk ends
  // at a negative link or at a record already marked, so a looping chain cannot hang it.
  for (int32 i = vModModels.freeHead; i >= 0 && !isFree[size_t(i)]; i = vModModels.models[i].link)
    isFree[size_t(i)] = true;
  for (int32 i = 0; i < vModModels.capacity; i++) {
    if (isFree[size_t(i)]) continue;
    // vModFreeModel refuses a model that is still shown, and the cube has a count of 2.
    vModModels.models[i].refCount = 0;
    vModFreeModel(&vModModels.models[i]);
  }
}

// The result is the number of records read, 0 for an empty section, or -1 when the section is
// refused.
int32 ReadSection(const std::vector<u8>& bytes) {
  plat::File* f = plat::FileOpenMemory(bytes.data(), bytes.size());
  const int32 result = vModReadModels(f);
  plat::FileClose(f);
  return result;
}

class SectionTest : public ModelTest {
 protected:
  // The capacity is set before the base set-up, which makes the array, and the scene is built
  // after it. The scene uses records 0 to 4, so eight records leave 5, 6 and 7 never used.
  void SetUp() override {
    capacity_ = 8;
    ModelTest::SetUp();
    BuildScene();
  }
};

// Offsets into a written section of the scene.
constexpr size_t kHeader = 12;
// Records are 88 bytes each in array order, so record 3 starts at 12 + 3 * 88 = 276. The last
// word, at +84, is a file offset to the data block in a used record and the next free index in a
// free one.
size_t Record(int32 i) { return kHeader + 88 * size_t(i); }
// The section stores its words with the low byte first; Put is the inverse. Each byte is widened
// before the shift so the top one cannot reach a sign bit.
uint32 Get(const std::vector<u8>& b, size_t at) {
  return uint32(b[at]) | uint32(b[at + 1]) << 8 | uint32(b[at + 2]) << 16 | uint32(b[at + 3]) << 24;
}
void Put(std::vector<u8>& b, size_t at, uint32 v) {
  for (int32 k = 0; k < 4; k++) b[at + size_t(k)] = u8(v >> (8 * k));
}
// Start of the polygon records of model 0 (the cube: 8 verts, 2 normals, no morph or lights).
size_t CubePolys(const std::vector<u8>& b) { return Get(b, Record(0) + 84) + 12 * 8 + 12 * 2; }
// The first polygon's vertex indexes follow the six polygon records.
size_t CubeIndexes(const std::vector<u8>& b) { return CubePolys(b) + 28 * 6; }

TEST_F(SectionTest, RoundTripReproducesEveryModel) {
  std::vector<Snapshot> before;
  for (int32 i = 0; i < vModModels.capacity; i++) before.push_back(Snap(vModModels.models[i]));
  const int32 used = vModModels.used, freeHead = vModModels.freeHead;
  const std::vector<u8> bytes = WriteSection();
  // Header and records alone take 12 + 704 = 716 bytes; anything beyond that is the data blocks.
  ASSERT_GT(bytes.size(), size_t(12 + 88 * 8));

  // Empty the array the way a mission unload does, but keep the material table.
  FreeAllModels();
  ASSERT_EQ(vModModels.used, 0);

  ASSERT_EQ(ReadSection(bytes), 8);
  EXPECT_EQ(vModModels.used, used);
  EXPECT_EQ(vModModels.freeHead, freeHead);
  for (int32 i = 0; i < vModModels.capacity; i++) {
    SCOPED_TRACE(i);
    // Free records keep their chain; a used record's link held its block offset in the file.
    const bool isFree = i == 1 || i >= 5;
    ExpectSame(before[size_t(i)], Snap(vModModels.models[i]), isFree);
  }
  // Light point colours are packed again for the display that reads the file.
  EXPECT_EQ(vModModels.models[3].lightPoints[1].color16, qVidPackRGB(255, 128, 0));
  // The free list still hands out the freed record first.
  EXPECT_EQ(vModNewModel(), &vModModels.models[1]);
}

TEST_F(SectionTest, ReadsOneModelByIndex) {
  const Snapshot cube = Snap(vModModels.models[0]);
  const std::vector<u8> bytes = WriteSection();
  plat::File* f = plat::FileOpenMemory(bytes.data(), bytes.size());
  Model3D* copy = vModReadModelByIndex(f, 0);
  ASSERT_NE(copy, nullptr);
  // The model is loaded into the first free record of the live array and not into the index it had
  // in the file.
  EXPECT_EQ(vModModelToIndex(copy), 1);  // the freed record
  ExpectSame(cube, Snap(*copy), false);
  // The earlier read moved the file position, and the section has to be read from its start again.
  plat::FileSeek(f, 0);
  EXPECT_EQ(vModReadModelByIndex(f, 8), nullptr);
  plat::FileSeek(f, 0);
  EXPECT_EQ(vModReadModelByIndex(f, -1), nullptr);
  plat::FileClose(f);

  // A block offset outside the file, or a block cut short, gives null and keeps the array as it was.
  const int32 used = vModModels.used;
  // The first round points the cube's block 4 bytes past the end. The second points record 3 at
  // the last 4 bytes of the file, so its block begins inside but cannot be complete.
  for (const size_t cut : {size_t(0), bytes.size() - 4}) {
    std::vector<u8> bad = bytes;
    if (cut == 0) {
      Put(bad, Record(0) + 84, uint32(bad.size() + 4));
    } else {
      Put(bad, Record(3) + 84, uint32(cut));
    }
    plat::File* g = plat::FileOpenMemory(bad.data(), bad.size());
    EXPECT_EQ(vModReadModelByIndex(g, cut == 0 ? 0 : 3), nullptr);
    plat::FileClose(g);
    EXPECT_EQ(vModModels.used, used);
  }
}

struct BadCase {
  const char* name;
  std::function<void(std::vector<u8>&)> damage;
};

class BadSectionTest : public SectionTest, public ::testing::WithParamInterface<BadCase> {};

// The section is written and damaged while the scene still exists, then the array is emptied.
// Without that step the read would be refused for holding models, and the damage would never be
// tested.
TEST_P(BadSectionTest, IsRefusedAndLeavesTheArrayEmpty) {
  std::vector<u8> bytes = WriteSection();
  GetParam().damage(bytes);
  FreeAllModels();
  ASSERT_EQ(vModModels.used, 0);
  Reports().clear();
  EXPECT_EQ(ReadSection(bytes), -1);
  EXPECT_FALSE(Reports().empty());
  EXPECT_EQ(vModModels.used, 0);
  // Damage may surface only after earlier models were loaded, so every record is checked for
  // arrays left behind by a half-finished read.
  for (int32 i = 0; i < vModModels.capacity; i++) {
    EXPECT_EQ(vModModels.models[i].polys, nullptr);
    EXPECT_EQ(vModModels.models[i].verts, nullptr);
  }
  // The array is usable again.
  EXPECT_NE(vModNewModel(), nullptr);
}

void Truncate(std::vector<u8>& b, size_t n) { b.resize(n); }

// Within a record +0 is the draw type, +12 the polygon count, +16 the vertex count and +24 the
// morph count. Several values sit just past a limit: index 8 with 8 vertices, normal 2 with 2
// normals, 923 vertices, free head 8. Record 7 ends the free list, so linking it to 1 closes a
// loop. NormalIndexPastCount skips four vertex indexes (16 bytes) and two normal indexes (8
// bytes). The light count of 1 << 28 needs 3221225472 bytes at 12 each, more than a signed 32-bit
// size can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSectionTest,
    ::testing::Values(BadCase{"TruncatedHeader", [](auto& b) { Truncate(b, 8); }},
                      BadCase{"TruncatedRecords", [](auto& b) { Truncate(b, Record(5)); }},
                      BadCase{"TruncatedBlock", [](auto& b) { Truncate(b, b.size() - 5); }},
                      BadCase{"TruncatedInsideCube", [](auto& b) { Truncate(b, CubePolys(b) + 10); }},
                      BadCase{"HugeCapacity", [](auto& b) { Put(b, 0, 0x7FFFFFF0u); }},
                      BadCase{"UsedCountOff", [](auto& b) { Put(b, 4, Get(b, 4) + 1); }},
                      BadCase{"FreeHeadOutside", [](auto& b) { Put(b, 8, 8); }},
                      BadCase{"FreeListLoops", [](auto& b) { Put(b, Record(7) + 84, 1); }},
                      BadCase{"FreeRecordWithData", [](auto& b) { Put(b, Record(5) + 16, 3); }},
                      BadCase{"TooManyVertices", [](auto& b) { Put(b, Record(0) + 16, 923); }},
                      BadCase{"NegativePolyCount", [](auto& b) { Put(b, Record(0) + 12, uint32(-1)); }},
                      BadCase{"PolyCountBeyondTheFile", [](auto& b) { Put(b, Record(0) + 12, 1u << 24); }},
                      BadCase{"MorphBelowVertices", [](auto& b) { Put(b, Record(2) + 24, 3); }},
                      BadCase{"BadDrawType", [](auto& b) { Put(b, Record(3) + 0, 7); }},
                      BadCase{"BlockOffsetOutside",
                              [](auto& b) { Put(b, Record(2) + 84, uint32(b.size() + 100)); }},
                      BadCase{"PolygonOf65", [](auto& b) { Put(b, CubePolys(b), 65); }},
                      BadCase{"PolygonOf2", [](auto& b) { Put(b, CubePolys(b), 2); }},
                      BadCase{"VertexIndexPastCount", [](auto& b) { Put(b, CubeIndexes(b) + 4, 8); }},
                      BadCase{"NegativeVertexIndex", [](auto& b) { Put(b, CubeIndexes(b), uint32(-1)); }},
                      BadCase{"NormalIndexPastCount", [](auto& b) { Put(b, CubeIndexes(b) + 16 + 8, 2); }},
                      BadCase{"MaterialIndexUnknown", [](auto& b) { Put(b, CubePolys(b) + 20, 2400); }},
                      BadCase{"LightPositionsBeyondTheFile",
                              [](auto& b) { Put(b, Get(b, Record(3) + 84) + 12, 1u << 28); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The section itself is valid; the scene still in the array is the only reason for the refusal,
// which must come before any record is changed.
TEST_F(SectionTest, ReadingIntoAnArrayThatHoldsModelsIsRefused) {
  const std::vector<u8> bytes = WriteSection();
  EXPECT_EQ(ReadSection(bytes), -1);
  EXPECT_TRUE(Reported("still holds models"));
  EXPECT_NE(vModModels.models[0].verts, nullptr);  // nothing was touched
}

TEST_F(SectionTest, EmptySectionReadsAsNothing) {
  // Capacity 0, used count 0 and free head -1. The result is 0 and not -1 although the scene is
  // still in the array.
  const std::vector<u8> bytes = {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(ReadSection(bytes), 0);
}

// Seeds of the section reader's fuzz target come from this writer:
// KORVEL_WRITE_SEEDS=<folder> test_qModel_model --gtest_filter=*WritesFuzzSeeds*
TEST_F(SectionTest, WritesFuzzSeeds) {
  const char* folder = std::getenv("KORVEL_WRITE_SEEDS");
  if (!folder) GTEST_SKIP() << "KORVEL_WRITE_SEEDS not set";
  const std::vector<u8> bytes = WriteSection();
  // The ASSERT leaves only the lambda, so a file that cannot be written fails the test but the
  // remaining ones are still tried.
  auto save = [&](const char* name, const std::vector<u8>& b) {
    ASSERT_TRUE(plat::WriteFileAtomic(std::string(folder) + "/" + name, b.data(), b.size()));
  };
  save("scene.bin", bytes);
  // Ends where record 8 would begin, at byte 716, so the used records point at blocks that are not
  // there.
  save("records-only.bin", std::vector<u8>(bytes.begin(), bytes.begin() + long(Record(8))));
  std::vector<u8> cube = bytes;
  // Sets the cube's second vertex index to 8, one past its last vertex, while the rest of the
  // section stays intact.
  Put(cube, CubeIndexes(cube) + 4, 8);
  save("bad-index.bin", cube);
  save("empty.bin", {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
}

}  // namespace
}  // namespace modeltest
