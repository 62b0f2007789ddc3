// Materials: sharing with the surface-type merge, the full table, indexes from outside, cycling
// textures, surface names and the world file's material section.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "qError/qerror.h"
#include "qImage/qimg_texture.h"
#include "qModel/vmod_matl.h"
#include "qReader/qreader.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"
#include "tests/support/qbd_fixtures.h"
#include "tests/support/support.h"

namespace {

// Texts passed to the error sink since the last clear, in order of arrival. The sink's other
// arguments are dropped, so the tests compare wording and order.
std::vector<std::string> g_reports;
void Record(int32, const char*, int32, const std::string& text) { g_reports.push_back(text); }

// Gives each test a 5-6-5 display, a known frame count and four named textures. The material table
// is left to the test, which calls Allocate with the capacity it needs.
class MaterialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_reports.clear();
    qErrSetSink(Record);
    qVidSetDisplayFormat(5, 6, 5, 0xF800, 0x07E0, 0x001F);
    qVidFrameCount = 100;
    qImgBeginTextures();
    for (int i = 0; i < 4; ++i) frames_[i] = qImgAddTexture(("frame" + std::to_string(i)).c_str());
  }
  void TearDown() override {
    // The table goes first, because its materials still point at textures that the image shutdown
    // takes down.
    vModFreeMaterialTable();
    qImgShutdown();
    qErrSetSink(nullptr);
  }
  // An untextured material with default settings. Two results with the same r differ at most in
  // surface type, which is what the sharing tests rely on; a different r makes a different
  // material.
  static vModMaterial Flat(float r, int32 surface = 0) {
    vModMaterial m{};
    vModMaterialSetDefaults(&m);
    m.r = r;
    m.surfaceType = surface;
    return m;
  }
  // Replaces the table with an empty one; 0 keeps the default capacity. The old table is freed
  // first because a size that is already set cannot be changed. A failed ASSERT in here leaves
  // this helper but does not stop the calling test.
  void Allocate(int32 capacity = 0) {
    vModFreeMaterialTable();
    if (capacity != 0) {
      ASSERT_EQ(SetMaterialArraySize(capacity), 0);
    }
    ASSERT_EQ(vModAllocateMaterialTable(), 0);
  }
  qImgTexture* frames_[4];
};

TEST_F(MaterialTest, EqualMaterialsAreSharedAndTakeTheKnownSurfaceType) {
  Allocate();
  const vModMaterial plain = Flat(10), water = Flat(10, 1), lava = Flat(10, 4);
  // Type 0 counts as unknown: the water copy is merged into this record and raises its type to 1,
  // and a later request with type 0 does not lower it again. Lava is type 4, which conflicts with
  // the known 1, so it needs a record of its own.
  vModMaterial* const a = vModFindOrAddMaterial(&plain);
  EXPECT_EQ(vModFindOrAddMaterial(&water), a);
  EXPECT_EQ(a->surfaceType, 1);
  EXPECT_EQ(vModFindOrAddMaterial(&plain), a);
  EXPECT_EQ(a->surfaceType, 1);
  vModMaterial* const b = vModFindOrAddMaterial(&lava);
  EXPECT_NE(b, a);
  const vModMaterial other = Flat(11);
  vModMaterial* const c = vModFindOrAddMaterial(&other);
  // Found by walking the list, past the last one added and the newer lava.
  EXPECT_EQ(vModFindOrAddMaterial(&water), a);
  EXPECT_EQ(vModFindOrAddMaterial(&other), c);
  EXPECT_EQ(vModMaterialUsedCount(), 3);

  // There is no count of users: c was returned twice, yet one call gives the record back and the
  // used count drops from 3 to 2.
  vModFreeMaterial(c);
  EXPECT_EQ(vModMaterialUsedCount(), 2);
  // The freed record is not handed out as the last one added.
  vModMaterial* const again = vModFindOrAddMaterial(&other);
  EXPECT_EQ(again->r, 11.0f);
  EXPECT_EQ(vModMaterialUsedCount(), 3);
}

TEST_F(MaterialTest, AFullTableGivesTheDefaultMaterialAndCapacityRulesHold) {
  Allocate(1);
  const vModMaterial first = Flat(1), second = Flat(2);
  vModMaterial* const m = vModFindOrAddMaterial(&first);
  ASSERT_NE(m, &vModDefaultMaterial);
  // Clears earlier output so that the size check below proves that a full table reports exactly
  // once per failed add.
  g_reports.clear();
  EXPECT_EQ(vModFindOrAddMaterial(&second), &vModDefaultMaterial);
  ASSERT_EQ(g_reports.size(), 1u);
  EXPECT_EQ(g_reports[0], "ERROR: Copying material; material buffer full; using default.");
  // The search for an equal material comes before the need for a free record, so a full table
  // still serves what it already holds.
  EXPECT_EQ(vModFindOrAddMaterial(&first), m);

  g_reports.clear();
  EXPECT_EQ(SetMaterialArraySize(10), -1);
  EXPECT_EQ(g_reports.at(0), "Error setting material array size; size already set to 1.");
  vModFreeMaterialTable();
  // Freeing the table also forgets its size, so this call fails on the limit and not on the size
  // already set. The refused value is not stored either, which is why 32767 is accepted right
  // after it.
  EXPECT_EQ(SetMaterialArraySize(32768), -1);
  EXPECT_EQ(g_reports.at(1), "Error setting material array size to 32768; limit is 32767.");
  EXPECT_EQ(SetMaterialArraySize(32767), 0);
}

TEST_F(MaterialTest, IndexesFromOutsideAreCheckedAgainstTheTable) {
  Allocate(8);
  const vModMaterial a = Flat(1), b = Flat(2);
  vModMaterial* const ma = vModFindOrAddMaterial(&a);
  vModMaterial* const mb = vModFindOrAddMaterial(&b);
  const int32 ia = vModMaterialToIndex(ma);
  EXPECT_EQ(vModIndexToMaterial(ia), ma);
  // The default material lies outside the table and has a reserved index, which must convert both
  // ways.
  EXPECT_EQ(vModMaterialToIndex(&vModDefaultMaterial), VMOD_MATERIAL_DEFAULT_INDEX);
  EXPECT_EQ(vModIndexToMaterial(VMOD_MATERIAL_DEFAULT_INDEX), &vModDefaultMaterial);
  EXPECT_EQ(vModMaterialToIndex(nullptr), -1);
  const int32 ib = vModMaterialToIndex(mb);
  vModFreeMaterial(mb);
  // With 8 records the slots are 0 to 7. Index ib is in range but was just freed, 7 is in range
  // but was not handed out, 8 is the first one past the end, and -1 is what a null material
  // converts to. Each must give null, not a pointer to an unused record.
  for (int32 index : {-1, -300, ib, 7, 8, 32766, 40000}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(vModIndexToMaterial(index), nullptr);
  }
}

TEST_F(MaterialTest, FourFrameCycleStepsOncePerPresentedFrame) {
  Allocate();
  qFrameClock.frameTime = 1.0f / 15.0f;  // one frame slot per step at the default speed
  for (int32 loop : {0, 1}) {
    SCOPED_TRACE(loop);
    vModMaterial scratch = Flat(0);
    ASSERT_EQ(vModMaterialSetCycleFrames(&scratch, 4), 1);
    for (qImgTexture* t : frames_) EXPECT_EQ(vModMaterialAddCycleFrame(&scratch, t), 1);
    // All four slots are taken, so a fifth frame is refused and not written past the array.
    EXPECT_EQ(vModMaterialAddCycleFrame(&scratch, frames_[0]), 0);
    vModMaterial* const m = vModAddMaterialCopy(&scratch);
    // The record in the table has its own copy of the cycle and its frame array, so the scratch
    // one is freed here, before the copy is used. A shallow copy would leave m->cycle dangling for
    // the rest of the loop.
    std::free(scratch.cycle->frames);
    std::free(scratch.cycle);
    ASSERT_NE(m->cycle, nullptr);
    EXPECT_EQ(SetCycleTextureLoop(m, loop), 1);
    std::vector<int> shown;
    for (int frame = 0; frame < 7; ++frame) {
      // The advance is tied to this counter: the first call in a frame steps the cycle and the
      // second finds the frame already handled. Without that check two polygons would play the
      // texture at double speed.
      ++qVidFrameCount;
      vModAdvanceCycleTexture(m);
      vModAdvanceCycleTexture(m);  // a second polygon with the same material
      // Notes which frame is showing. A texture that is none of the four adds nothing, so the list
      // would come out too short and the comparison would fail.
      for (int i = 0; i < 4; ++i) {
        if (m->texture == frames_[i]) shown.push_back(i);
      }
    }
    // Seven steps over four frames: looping wraps from 3 to 0, while a cycle that does not loop
    // stays on 3 with its position held at exactly 3.0.
    EXPECT_EQ(shown, loop ? std::vector<int>({0, 1, 2, 3, 0, 1, 2}) : std::vector<int>({0, 1, 2, 3, 3, 3, 3}));
    if (!loop) {
      EXPECT_EQ(m->cycle->position, 3.0f);
    }
  }
}

TEST_F(MaterialTest, BackwardCyclesAndBadFrameCountsStayInsideTheFrames) {
  Allocate();
  vModMaterial scratch = Flat(0);
  EXPECT_EQ(vModMaterialSetCycleFrames(&scratch, 0), 0);
  EXPECT_EQ(vModMaterialSetCycleFrames(&scratch, -3), 0);
  EXPECT_EQ(scratch.cycle, nullptr);
  // The default material is handed out whenever the table is full, so it must not be given a
  // cycle.
  EXPECT_EQ(vModMaterialSetCycleFrames(&vModDefaultMaterial, 4), 0);
  ASSERT_EQ(vModMaterialSetCycleFrames(&scratch, 4), 1);
  // A material that already has a cycle keeps it. The refused call must leave the four slots
  // alone, neither resizing nor leaking them.
  EXPECT_EQ(vModMaterialSetCycleFrames(&scratch, 2), 0);
  EXPECT_EQ(scratch.cycle->frameCount, 4);
  for (qImgTexture* t : frames_) vModMaterialAddCycleFrame(&scratch, t);
  vModMaterial* const m = vModAddMaterialCopy(&scratch);
  std::free(scratch.cycle->frames);
  std::free(scratch.cycle);
  // Less than one frame per second backwards: the position goes below 0 and is not wrapped.
  EXPECT_EQ(SetCycleTextureSpeed(m, -0.5f), 1);
  // One step is speed times frame time: -0.5 * 3.0 = -1.5.
  qFrameClock.frameTime = 3.0f;
  ++qVidFrameCount;
  vModAdvanceCycleTexture(m);
  EXPECT_EQ(m->cycle->position, -1.5f);
  ++qVidFrameCount;
  vModAdvanceCycleTexture(m);
  // A position below 0 still has to pick a slot inside the array; here it is the last one.
  EXPECT_EQ(m->texture, frames_[3]);

  // Four calls on materials without a cycle give three reports: the null material is refused
  // silently, the flat one with a message from each function.
  vModMaterial flat = Flat(1);
  g_reports.clear();
  EXPECT_EQ(SetCycleTextureLoop(&flat, 1), 0);
  EXPECT_EQ(SetCycleTextureSpeed(&flat, 1), 0);
  EXPECT_EQ(SetCycleTextureLoop(nullptr, 1), 0);
  vModAdvanceCycleTexture(&flat);
  EXPECT_EQ(g_reports, std::vector<std::string>({"SetCycleTextureLoop:  Texture not cycled",
                                                 "SetCycleTextureSpeed:  Texture not cycled",
                                                 "Material Cycle Pointer is NULL: flag is (FALSE)"}));
}

TEST_F(MaterialTest, SurfaceNamesMatchAsWholeLeadingWords) {
  // Case is ignored, and the table's name must be followed by a space, a tab or the end of the
  // text. So "fire 12" is fire, but "fireball" and "fir" are not. Empty and null names give -1.
  const struct {
    const char* name;
    int32 type;
  } cases[] = {{"fire", 5}, {"FiRe", 5}, {"fire 12", 5}, {"fire\t3", 5}, {"fireball", -1}, {"fir", -1},
               {"water", 1}, {"default", 0}, {"quicksand x", 3}, {"", -1}, {nullptr, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name ? c.name : "(null)");
    EXPECT_EQ(vModFindSurfaceType(c.name), c.type);
  }
}

TEST_F(MaterialTest, LoadSoilsAddsNewNamesUpToTheTableLimit) {
  ktest::TempDir dir;
  // Six types are built in, so mud becomes 6 and ice 7. FIRE matches the built-in type 5, the
  // number 12 is skipped and the second mud adds nothing. Then soil0 is 8 and soil91 is 99, which
  // fills the table; soil92 and later names are dropped.
  std::string names = "{ { \"mud\" \"FIRE\" 12 \"ice\" \"mud\"";
  for (int i = 0; i < 120; ++i) names += " \"soil" + std::to_string(i) + "\"";
  names += " } }";
  ASSERT_TRUE(ktest::WriteArchive(dir.str() + "/soils.qbd", {{"soils.qrd", ktest::QrdFromText(names)}}));
  qRdrInit(nullptr);
  ASSERT_EQ(qRdrOpenArchive((dir.str() + "/soils.qbd").c_str(), 1), 1);
  LoadSoils("soils.qrd");
  // A missing file and a null name must leave the table as the first load made it.
  LoadSoils("missing.qrd");
  LoadSoils(nullptr);
  qRdrShutdown();
  EXPECT_EQ(vModSurfaceTypeTable.count, VMOD_SURFACE_TYPES_MAX);
  EXPECT_EQ(vModFindSurfaceType("mud"), 6);
  EXPECT_EQ(vModFindSurfaceType("ice 3"), 7);
  EXPECT_EQ(vModFindSurfaceType("fire"), 5);
  EXPECT_EQ(vModFindSurfaceType("soil91"), 99);
  EXPECT_EQ(vModFindSurfaceType("soil92"), -1);
  // The surface types are global and the fixture does not reset them, so without this call the
  // added names would reach later tests.
  vModResetSurfaceTypes();
  EXPECT_EQ(vModSurfaceTypeTable.count, VMOD_SURFACE_TYPES_BUILT_IN);
  EXPECT_EQ(vModFindSurfaceType("mud"), -1);
}

std::vector<qVidTexture*> g_released;
void RecordRelease(qVidTexture* texture) { g_released.push_back(texture); }

TEST_F(MaterialTest, WritableTexturesAreUnloadedAndOnlyFixedOnesGiveUpTheirSource) {
  Allocate();
  qImgTexture* const fixed = frames_[0];
  qImgTexture* const stamped = frames_[1];
  for (qImgTexture* t : {fixed, stamped, frames_[2]}) {
    t->state = QIMG_TEX_LOADED;
    t->image = qImgNew();
    t->device = reinterpret_cast<qVidTexture*>(t);
  }
  vModMaterial a = Flat(1), b = Flat(2);
  a.flags |= VMOD_MATL_TEXTURED;
  a.texture = fixed;
  b.flags |= VMOD_MATL_TEXTURED;
  b.texture = stamped;
  vModMaterialSetCycleFrames(&b, 1);
  vModMaterialAddCycleFrame(&b, frames_[2]);
  vModMaterial* const ma = vModFindOrAddMaterial(&a);
  vModMaterial* const mb = vModFindOrAddMaterial(&b);
  std::free(b.cycle->frames);
  std::free(b.cycle);
  // Set on the record in the table, after the copy. It covers the material's own texture and its
  // cycle frames, so both stamped and frames_[2] keep their source below.
  vModMaterialSetWritable(mb, 1);

  const auto saved = qVidOps.draw.releaseTextureSource;
  // The driver table is global, so the saved entry goes back as soon as the call under test is
  // done.
  qVidOps.draw.releaseTextureSource = RecordRelease;
  g_released.clear();
  vModReleaseTextureSources();
  EXPECT_EQ(g_released, std::vector<qVidTexture*>({fixed->device}));
  qVidOps.draw.releaseTextureSource = saved;

  // The material is not writable, so nothing is unloaded. For mb the pixels are dropped and the
  // state asks for a reload, for the cycle frame as well as for the main texture.
  vModMaterialFreeWritablePixels(ma);
  EXPECT_EQ(fixed->state, QIMG_TEX_LOADED);
  vModMaterialFreeWritablePixels(mb);
  EXPECT_EQ(stamped->state, QIMG_TEX_RELOAD);
  EXPECT_EQ(stamped->image, nullptr);
  EXPECT_EQ(frames_[2]->state, QIMG_TEX_RELOAD);
  for (qImgTexture* t : {fixed, stamped, frames_[2]}) t->device = nullptr;
}

// Writes the section to a temporary file and returns its bytes.
std::vector<u8> WriteSection() {
  std::string path;
  plat::File* const file = plat::FileCreateTemp(&path);
  vModWriteMaterials(file);
  plat::FileClose(file);
  std::string bytes;
  plat::ReadWholeFile(path, &bytes);
  plat::RemoveFile(path);
  return {bytes.begin(), bytes.end()};
}

// Returns what the reader returns: the number of records in the section, free ones included, or -1
// when it is refused.
int32 ReadSection(const std::vector<u8>& bytes) {
  plat::File* const file = plat::FileOpenMemory(bytes.data(), bytes.size());
  const int32 result = vModReadMaterials(file);
  plat::FileClose(file);
  return result;
}

TEST_F(MaterialTest, SectionRoundTripsMaterialsTexturesAndCycles) {
  Allocate(6);
  vModMaterial textured = Flat(0, 3);
  textured.flags |= VMOD_MATL_TEXTURED;
  textured.texture = frames_[2];
  const vModMaterial red = [] {
    vModMaterial m = Flat(255);
    m.g = m.b = 0;
    m.color16 = 0xF800;
    return m;
  }();
  const vModMaterial gone = Flat(7);
  vModMaterial cycling = Flat(0);
  // Three slots but two frames added, so that the unfilled slot is saved and read back too.
  vModMaterialSetCycleFrames(&cycling, 3);
  vModMaterialAddCycleFrame(&cycling, frames_[1]);
  vModMaterialAddCycleFrame(&cycling, frames_[3]);
  vModFindOrAddMaterial(&textured);
  // Adding and freeing a material in between makes the saved lists differ from a plain run of
  // adds.
  vModFreeMaterial(vModFindOrAddMaterial(&gone));
  vModFindOrAddMaterial(&red);
  vModMaterial* const cyc = vModFindOrAddMaterial(&cycling);
  // Half the default rate of 15 frames per second, so a speed that was not saved would show.
  SetCycleTextureSpeed(cyc, 7.5f);
  const int32 cycIndex = vModMaterialToIndex(cyc);
  std::free(cycling.cycle->frames);
  std::free(cycling.cycle);
  const std::vector<u8> bytes = WriteSection();
  // A 16 byte header, 44 bytes for each of the 6 records whether used or not, then one cycle of 28
  // bytes with 4 for each of its 3 slots: 320 in all.
  ASSERT_EQ(bytes.size(), 16u + 6 * 44 + 28 + 3 * 4);

  // Read back on a 5-5-5 display: the flat colour is packed again for it.
  qVidSetDisplayFormat(5, 5, 5, 0x7C00, 0x03E0, 0x001F);
  Allocate();
  ASSERT_EQ(ReadSection(bytes), 6);
  EXPECT_EQ(vModMaterialUsedCount(), 3);
  EXPECT_EQ(vModMaterialCapacity(), 6);
  textured.surfaceType = 3;
  vModMaterial* const t = vModFindMaterialByTexture(frames_[2]);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->surfaceType, 3);
  // Full red is 31 in five bits: 31 << 11 = 0xF800 on the first display, 31 << 10 = 0x7C00 on this
  // one. Had the reader kept the old value, this lookup would add a fourth material and the count
  // below would fail.
  const vModMaterial red555 = [&] {
    vModMaterial m = red;
    m.color16 = 0x7C00;
    return m;
  }();
  EXPECT_EQ(vModFindOrAddMaterial(&red555)->r, 255.0f);
  EXPECT_EQ(vModMaterialUsedCount(), 3);
  // Materials keep their index through the file, so indexes stored elsewhere before saving stay
  // valid.
  vModMaterial* const c = vModIndexToMaterial(cycIndex);
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c->cycle, nullptr);
  EXPECT_EQ(c->cycle->frameCount, 3);
  EXPECT_EQ(c->cycle->framesAdded, 2);
  EXPECT_EQ(c->cycle->speed, 7.5f);
  EXPECT_EQ(c->cycle->frames[0], frames_[1]);
  EXPECT_EQ(c->cycle->frames[1], frames_[3]);
  // The slot that had no frame reads back as the default texture, not as null.
  EXPECT_EQ(c->cycle->frames[2], qImgGetDefaultTexture());
}

// Overwrites four bytes in place, lowest byte first, as the section stores them. The vector is not
// grown, so at + 3 must lie inside it.
void PutU32(std::vector<u8>* b, size_t at, u32 v) {
  for (int i = 0; i < 4; ++i) (*b)[at + i] = static_cast<u8>(v >> (8 * i));
}
void PutU16(std::vector<u8>* b, size_t at, u16 v) {
  (*b)[at] = static_cast<u8>(v);
  (*b)[at + 1] = static_cast<u8>(v >> 8);
}

TEST_F(MaterialTest, DamagedSectionsAreRefusedAndLeaveTheTableAsItWas) {
  Allocate(3);
  vModMaterial cycling = Flat(0);
  vModMaterialSetCycleFrames(&cycling, 2);
  const vModMaterial flat = Flat(9);
  vModFindOrAddMaterial(&flat);
  vModFindOrAddMaterial(&cycling);
  std::free(cycling.cycle->frames);
  std::free(cycling.cycle);
  const std::vector<u8> good = WriteSection();
  // Index 0: flat (used, tail), index 1: cycling (used head), index 2: free.
  const size_t rec = 16, cycleAt = 16 + 3 * 44;
  // One field to overwrite: its byte offset in the section, the new value, and its size, 4 bytes
  // or 2.
  struct Case {
    const char* what;
    size_t at;
    u32 value;
    int width;
  };
  // Offsets 0, 4, 8 and 12 are the header's count, used count, free head and used head; offset 42
  // of a record is its 2 byte link. Valid indexes are 0 to 2. In the circle, record 1 already
  // links to 0, and 0 is made to link back to 1. In the case after it, free record 2 links to used
  // record 0.
  const Case cases[] = {
      {"count above 32767", 0, 32768, 4},
      {"used count above the count", 4, 4, 4},
      {"free head past the end", 8, 3, 4},
      {"used head below -1", 12, static_cast<u32>(-2), 4},
      {"link past the end", rec + 1 * 44 + 42, 5, 2},
      {"link into a circle", rec + 0 * 44 + 42, 1, 2},
      {"record on both lists", rec + 2 * 44 + 42, 0, 2},
      {"used count not the list", 4, 1, 4},
      {"cycle of no frames", cycleAt + 16, 0, 4},
      {"cycle of more frames than the file", cycleAt + 16, 1000000, 4},
      {"more frames added than slots", cycleAt + 20, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts from the good bytes each time, so exactly one field is wrong and that field alone
    // causes the refusal.
    std::vector<u8> bad = good;
    if (c.width == 4) {
      PutU32(&bad, c.at, c.value);
    } else {
      PutU16(&bad, c.at, static_cast<u16>(c.value));
    }
    g_reports.clear();
    EXPECT_EQ(ReadSection(bad), -1);
    EXPECT_FALSE(g_reports.empty());
    // The table is as it was: both materials still found, nothing added.
    EXPECT_EQ(vModMaterialUsedCount(), 2);
    // This lookup would add a new record if the flat material had been lost, which the count after
    // it would show.
    EXPECT_EQ(vModFindOrAddMaterial(&flat)->r, 9.0f);
    EXPECT_EQ(vModMaterialUsedCount(), 2);
  }
  // 100 bytes end inside the second record, which spans bytes 60 to 103.
  std::vector<u8> shortRead(good.begin(), good.begin() + 100);
  EXPECT_EQ(ReadSection(shortRead), -1);
  // The unchanged bytes still load after all the refusals, which shows that the base section was
  // good and that the failed reads left nothing behind.
  EXPECT_EQ(ReadSection(good), 3);
  EXPECT_EQ(vModMaterialUsedCount(), 2);
}

}  // namespace
