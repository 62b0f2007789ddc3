// Hit marks stamped into writable textures: placement at the edges and for stamps wider than the
// texture, coordinate wrapping, alpha thresholds and blending on 565 and 555 displays, refusals,
// slots, the locked device copy, and a stamp at a real segment hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "qError/qerror.h"
#include "qMath/qmath.h"
#include "qModel/vmod_hit.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_stamp.h"
#include "qRender/qrender.h"
#include "qVideo/qvideo.h"
#include "tests/support/mesh_fixture.h"
#include "tests/support/rndr_textures.h"

namespace {

constexpr u16 kFill = 0x1234;

// A stamp texel that tells its position; (0, 0) gives 0, which is transparent.
u16 Pattern(int x, int y) { return static_cast<u16>(y * 256 + x); }

std::vector<std::string> g_reports;
void Record(int32, const char*, int32, const std::string& text) { g_reports.push_back(text); }

class StampTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_reports.clear();
    qErrSetSink(Record);
    savedDisplay_ = qRndrDisplay;
    savedOps_ = qVidOps.draw;
    qRndrDisplay.greenBits = 6;
    vModStampReset();
    dest_ = ktest::MakeTexture16(128, 128, [](int, int) { return kFill; });
    material_.flags = VMOD_MATL_TEXTURED | VMOD_MATL_WRITABLE;
    material_.texture = &dest_->entry;
    UseStamp(32, 32);
  }
  void TearDown() override {
    vModStampReset();
    qRndrDisplay = savedDisplay_;
    qVidOps.draw = savedOps_;
    qErrSetSink(nullptr);
  }
  void UseStamp(int w, int h) {
    stamp_ = ktest::MakeTexture16(w, h, Pattern);
    WriteTextureSetType(0);
    WriteTextureSetMap(&stamp_->entry);
  }
  vClsDIHit Hit(float u, float v) {
    vClsDIHit hit{};
    hit.material = &material_;
    hit.u = u;
    hit.v = v;
    hit.uvValid = 1;
    return hit;
  }
  u16 At(int x, int y) const { return dest_->pixels16[static_cast<size_t>(y) * 128 + x]; }
  bool Untouched() const {
    for (u16 p : dest_->pixels16) {
      if (p != kFill) return false;
    }
    return true;
  }
  // Every destination pixel: the stamp texel placed there (stamp column sx + x - dx, row likewise)
  // inside the w x h rectangle at (dx, dy), the fill elsewhere and under transparent texels.
  void ExpectStampAt(int dx, int dy, int w, int h, int sx = 0, int sy = 0) const {
    int wrong = 0;
    for (int y = 0; y < 128; ++y) {
      for (int x = 0; x < 128; ++x) {
        u16 want = kFill;
        if (x >= dx && x < dx + w && y >= dy && y < dy + h) {
          const u16 s = Pattern(sx + x - dx, sy + y - dy);
          if (s != 0) want = s;
        }
        if (At(x, y) != want && wrong++ < 3) ADD_FAILURE() << "pixel " << x << "," << y;
      }
    }
    EXPECT_EQ(wrong, 0);
  }

  std::unique_ptr<ktest::RndrTexture> dest_, stamp_;
  vModMaterial material_{};
  qRndrPixelFormatRec savedDisplay_{};
  qVidDrawOps savedOps_{};
};

TEST_F(StampTest, StampsAreShiftedInsideTheTextureAndCoordinatesWrapByWholeUnits) {
  struct Case {
    float u, v;
    int x, y;        // expected top-left corner of the 32 x 32 mark
    float wrappedU;  // the hit's u afterwards
  } const cases[] = {
      {0.5f, 0.25f, 48, 16, 0.5f},      // centred on the hit
      {0.0f, 0.5f, 0, 48, 0.0f},        // at the left edge: whole, not cut in half
      {1.0f, 1.0f, 96, 96, 1.0f},       // 1.0 is not wrapped: the right edge
      {1.2f, 0.5f, 9, 48, 0.2f},        // 128 x 0.2 = 25.6 -> 25, less half the stamp
      {-0.005f, 0.5f, 0, 48, -0.005f},  // just past the edge stays
      {0.995f, 0.5f, 96, 48, 0.995f},   // near the right edge
      {-1.5f, 0.5f, 48, 48, 0.5f},      // from below by whole units
      {2.005f, 0.5f, 96, 48, 1.005f},   // by whole units into the kept margin, not to 0.005
      {1e30f, 0.5f, 0, 48, 0.0f},       // no longer a loop that never ends
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "u " << c.u << " v " << c.v);
    std::fill(dest_->pixels16.begin(), dest_->pixels16.end(), kFill);
    vClsDIHit hit = Hit(c.u, c.v);
    vModStampWriteTexture(&hit);
    ExpectStampAt(c.x, c.y, 32, 32);
    EXPECT_NEAR(hit.u, c.wrappedU, 1e-6f);
  }
}

TEST_F(StampTest, AStampWiderThanTheTextureGivesItsMiddle) {
  UseStamp(256, 64);
  vClsDIHit hit = Hit(0.9f, 0.0f);
  vModStampWriteTexture(&hit);
  // Columns 64..191 of the stamp across the whole width; rows placed as usual.
  ExpectStampAt(0, 0, 128, 64, 64, 0);
  EXPECT_EQ(At(0, 10), Pattern(64, 10));
  EXPECT_EQ(At(127, 10), Pattern(191, 10));
}

TEST_F(StampTest, AlphaLeavesBlendsOrCopiesByTheDisplaysGreenBits) {
  struct Case {
    int32 greenBits;
    u16 dest, stamp;
    u8 alpha;
    u16 want;
  } const cases[] = {
      // 565, white toward black: every blended channel drops at least one step.
      {6, 0xFFFF, 0x0000, 0, 0xFFFF},
      {6, 0xFFFF, 0x0000, 3, 0xFFFF},
      {6, 0xFFFF, 0x0000, 4, 0xF7DE},
      {6, 0xFFFF, 0x0000, 5, 0xF7BE},
      {6, 0xFFFF, 0x0000, 128, 0x7BEF},
      {6, 0xFFFF, 0x0000, 251, 0x0020},
      {6, 0xFFFF, 0x0000, 252, 0x0000},
      {6, 0x0000, 0xFFFF, 128, 0x7BEF},  // and black toward white
      // 555: faint alpha up to 7 is left out.
      {5, 0x7FFF, 0x0000, 5, 0x7FFF},
      {5, 0x7FFF, 0x0000, 7, 0x7FFF},
      {5, 0x7FFF, 0x0000, 8, 0x7BDE},
      {5, 0x7FFF, 0x0000, 128, 0x3DEF},
      {5, 0x7FFF, 0x0000, 252, 0x0000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "green bits " << c.greenBits << " alpha " << int(c.alpha));
    qRndrDisplay.greenBits = c.greenBits;
    std::fill(dest_->pixels16.begin(), dest_->pixels16.end(), c.dest);
    stamp_ = ktest::MakeTexture16(2, 1, [&](int, int) { return c.stamp; });
    // An alpha map draws black texels too (0 is transparent only without one).
    ktest::AddAlphaMap(stamp_.get(), [&](int x, int) { return x == 0 ? c.alpha : u8(0); });
    WriteTextureSetMap(&stamp_->entry);
    vClsDIHit hit = Hit(0.0f, 0.0f);
    vModStampWriteTexture(&hit);
    EXPECT_EQ(At(0, 0), c.want);
    EXPECT_EQ(At(1, 0), c.dest);
  }
}

TEST_F(StampTest, RefusedStampsChangeNothing) {
  auto palette = ktest::MakeTexture8(32, 32, [](int, int) { return u8(1); }, {0, 0xFFFF});
  auto palDest = ktest::MakeTexture8(128, 128, [](int, int) { return u8(1); }, {0, 0xFFFF});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    std::function<void(vClsDIHit&)> spoil;
  } const cases[] = {
      {"stamping off", [](vClsDIHit&) { vModSetWriteTextureOn(0); }},
      {"no material", [](vClsDIHit& h) { h.material = nullptr; }},
      {"untextured", [this](vClsDIHit&) { material_.flags = VMOD_MATL_WRITABLE; }},
      {"not writable", [this](vClsDIHit&) { material_.flags = VMOD_MATL_TEXTURED; }},
      {"cycling", [this](vClsDIHit&) { material_.flags |= VMOD_MATL_CYCLING; }},
      {"no coordinates", [](vClsDIHit& h) { h.uvValid = 0; }},
      {"u not a number", [nan](vClsDIHit& h) { h.u = nan; }},
      {"v infinite", [inf](vClsDIHit& h) { h.v = -inf; }},
      {"empty slot", [](vClsDIHit&) { WriteTextureSetType(2); }},
      {"palette stamp", [&](vClsDIHit&) { WriteTextureSetMap(&palette->entry); }},
      {"palette texture", [&, this](vClsDIHit&) { material_.texture = &palDest->entry; }},
      {"no texture", [this](vClsDIHit&) { material_.texture = nullptr; }},
      {"texture not loaded", [this](vClsDIHit&) { dest_->entry.image = nullptr; }},
      {"stamp without pixels", [this](vClsDIHit&) { stamp_->image.pixels = nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    material_ = vModMaterial{};
    material_.flags = VMOD_MATL_TEXTURED | VMOD_MATL_WRITABLE;
    material_.texture = &dest_->entry;
    dest_->entry.image = &dest_->image;
    stamp_->image.pixels = stamp_->pixels16.data();
    WriteTextureSetType(0);
    WriteTextureSetMap(&stamp_->entry);
    vClsDIHit hit = Hit(0.5f, 0.5f);
    c.spoil(hit);
    vModStampWriteTexture(&hit);
    EXPECT_TRUE(Untouched());
    for (u16 p : palDest->indexes) ASSERT_EQ(p, 1);
  }
  EXPECT_TRUE(g_reports.empty());
}

TEST_F(StampTest, TheSharedDefaultImageIsNeverMarked) {
  const std::vector<u16> before(static_cast<const u16*>(qImgDefaultImage.pixels),
                                static_cast<const u16*>(qImgDefaultImage.pixels) + 64);
  UseStamp(4, 4);
  dest_->entry.image = &qImgDefaultImage;
  vClsDIHit hit = Hit(0.5f, 0.5f);
  vModStampWriteTexture(&hit);
  const std::vector<u16> after(static_cast<const u16*>(qImgDefaultImage.pixels),
                               static_cast<const u16*>(qImgDefaultImage.pixels) + 64);
  EXPECT_EQ(after, before);
}

TEST_F(StampTest, SlotsAreChosenByTypeAndBadIndexesAreRefused) {
  auto red = ktest::MakeTexture16(8, 8, [](int, int) { return u16(0xF800); });
  auto blue = ktest::MakeTexture16(8, 8, [](int, int) { return u16(0x001F); });
  vModStampReset();
  EXPECT_EQ(vModWriteTextureIsOn(), 0);
  EXPECT_EQ(vModIsWriteTexture(nullptr), 0);  // empty slots hold nothing, not null

  WriteTextureSetType(2);
  WriteTextureSetMap(&red->entry);
  EXPECT_EQ(vModWriteTextureIsOn(), 1);
  WriteTextureSetType(1);
  WriteTextureSetMap(&blue->entry);
  EXPECT_EQ(vModWriteTextureSlot(2), &red->entry);
  EXPECT_EQ(vModWriteTextureSlot(1), &blue->entry);
  EXPECT_EQ(vModWriteTextureSlot(0), nullptr);
  EXPECT_EQ(vModWriteTextureSlot(3), nullptr);
  EXPECT_EQ(vModIsWriteTexture(&red->entry), 1);
  EXPECT_EQ(vModIsWriteTexture(&dest_->entry), 0);

  for (int32 bad : {3, -1, 1000}) WriteTextureSetType(bad);
  EXPECT_EQ(g_reports.size(), 3u);
  WriteTextureSetMap(&blue->entry);  // still slot 1
  EXPECT_EQ(vModWriteTextureSlot(2), &red->entry);

  WriteTextureSetType(2);
  vClsDIHit hit = Hit(0.5f, 0.5f);
  vModStampWriteTexture(&hit);
  EXPECT_EQ(At(64, 64), 0xF800);

  vModSetWriteTextureOn(0);
  EXPECT_EQ(vModWriteTextureIsOn(), 0);
  vModSetWriteTextureOn(1);

  // The model module's shutdown forgets the slots and switches stamping off.
  vModShutdown();
  EXPECT_EQ(vModWriteTextureIsOn(), 0);
  EXPECT_EQ(vModIsWriteTexture(&red->entry), 0);
}

// A device copy whose lock hands out rows with a gap after each, as video memory may.
struct FakeDevice {
  static constexpr int kPitch = 136;  // pixels per row of the locked copy
  plat::Vid3DSource source;
  qVidTexture texture{};
  std::vector<u16> locked = std::vector<u16>(static_cast<size_t>(kPitch) * 128, kFill);
  int32 lockResult = 1;
  int locks = 0, unlocks = 0, reloads = 0;
  RECT region{};
  const qImgImage* reloadImage = reinterpret_cast<const qImgImage*>(1);
};
FakeDevice* g_device = nullptr;

TEST_F(StampTest, DeviceTexturesAreStampedThroughTheirLock) {
  FakeDevice dev;
  dev.source.width = dev.source.height = 128;
  dev.texture.source = &dev.source;
  g_device = &dev;
  qVidOps.draw.lockTexture = [](qVidTexture*, u16** pixels, int32* pitch) -> int32 {
    g_device->locks++;
    if (!g_device->lockResult) return 0;
    *pixels = g_device->locked.data();
    *pitch = FakeDevice::kPitch * 2;
    return 1;
  };
  qVidOps.draw.unlockTexture = [](qVidTexture*) -> int32 {
    g_device->unlocks++;
    return 1;
  };
  qVidOps.draw.reloadTexture = [](qVidTexture*, const RECT* r, qImgImage* image) {
    g_device->reloads++;
    g_device->region = *r;
    g_device->reloadImage = image;
  };
  dest_->entry.device = &dev.texture;

  vClsDIHit hit = Hit(0.5f, 0.25f);
  vModStampWriteTexture(&hit);
  EXPECT_TRUE(Untouched());  // the image's own copy is not the one drawn
  EXPECT_EQ(dev.locked[static_cast<size_t>(16) * FakeDevice::kPitch + 48], kFill);  // transparent texel
  EXPECT_EQ(dev.locked[static_cast<size_t>(17) * FakeDevice::kPitch + 49], Pattern(1, 1));
  EXPECT_EQ(dev.locked[static_cast<size_t>(47) * FakeDevice::kPitch + 79], Pattern(31, 31));
  EXPECT_EQ(dev.locked[static_cast<size_t>(47) * FakeDevice::kPitch + 80], kFill);
  EXPECT_EQ(dev.unlocks, 1);
  ASSERT_EQ(dev.reloads, 1);
  EXPECT_EQ(dev.region.left, 48);
  EXPECT_EQ(dev.region.top, 16);
  EXPECT_EQ(dev.region.right, 80);
  EXPECT_EQ(dev.region.bottom, 48);
  EXPECT_EQ(dev.reloadImage, nullptr);

  // A failed lock stops; a device copy of another size (the refused texture's 8 x 8) is not locked.
  dev.lockResult = 0;
  vModStampWriteTexture(&hit);
  EXPECT_EQ(dev.locks, 2);
  EXPECT_EQ(dev.unlocks, 1);
  dev.lockResult = 1;
  dev.source.width = dev.source.height = 8;
  vModStampWriteTexture(&hit);
  EXPECT_EQ(dev.locks, 2);
  EXPECT_EQ(dev.reloads, 1);
  g_device = nullptr;
}

TEST_F(StampTest, AMarkLandsWhereTheSegmentHitTheWall) {
  Matrix3x4 level;
  qMthPush(&level);
  qMthLoadIdentity();
  mesh::Mesh m;
  m.Add({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, false, &material_, vModZoneSet{0, {255, 255, 255}},
        {0, 0, 1, 0, 1, 1, 0, 1});
  const Vec3 a{2.5f, 7.5f, 5}, b{2.5f, 7.5f, -5};
  vClsDIHit hit{};
  ASSERT_EQ(vModDISegmentModel(m.Model(), &hit, &a, &b), 1);
  qMthPop();
  vModStampWriteTexture(&hit);
  // u 0.25, v 0.75 on 128 texels, less half of the 32-texel stamp.
  ExpectStampAt(16, 80, 32, 32);
}

}  // namespace
