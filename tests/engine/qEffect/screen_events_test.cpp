// The screen events: the overlay's tint and ring over time, and message lines.
#include "gui/gui_effects.h"
#include "gui/gui_overlay.h"
#include "gui/gui_text.h"
#include "qVideo/qvideo.h"
#include "tests/engine/qEffect/event_fixture.h"

namespace efftest {
namespace {

class ScreenEventTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    Node("box");
    saved_ = qVidState.surfaces[QVID_RENDER];
  }
  void TearDown() override {
    qVidState.surfaces[QVID_RENDER] = saved_;
    qMthShutdown();
    EventTest::TearDown();
  }
  // The render surface's size, which caps the ring.
  void RenderSize(int32 w, int32 h) {
    qVidState.surfaces[QVID_RENDER].width = w;
    qVidState.surfaces[QVID_RENDER].height = h;
  }
  std::vector<ScreenCall> Calls(char kind) {
    std::vector<ScreenCall> out;
    for (const ScreenCall& c : g_screen) {
      if (c.kind == kind) out.push_back(c);
    }
    return out;
  }
  qVidSurface saved_{};
};

TEST_F(ScreenEventTest, ScreenTintRunsFromItsStartToItsEndValuesClamped) {
  qEffAnim* a = LoadOne(R"({ ANIMATIONS { { NAME a ROOT box ACTIVATION on_load SEQUENCES { { EVENTS {
    { SCREEN_TINT RED { 0 1 0.5 } GREEN { 1 0 -0.5 } BLUE { 0.2 0.2 0.5 } AMOUNT { 0 1 0.8 } DURATION 2.0 } } } } } } })");
  const struct {
    float dt;
    u8 r, g, b;
    double amount;
    bool done;
  } frames[] = {
      {1.0f, 128, 128, 179, 0.8, false},  // 0.5 0.5 0.7, 0.8
      {1.0f, 255, 0, 255, 1.0, false},    // 1 0 1.2 1.6: clamped
      {0.5f, 255, 0, 51, 1.0, true},      // past the duration: the end values
  };
  for (const auto& f : frames) {
    Frame(f.dt);
    const std::vector<ScreenCall> flashes = Calls('f');
    ASSERT_FALSE(flashes.empty());
    EXPECT_EQ(flashes.back().v[0], qVidPackRGB(f.r, f.g, f.b));
    EXPECT_NEAR(flashes.back().amount, f.amount, 1e-6);
    EXPECT_EQ(a->state != ANIM_STATE_RUNNING, f.done);
  }
  EXPECT_EQ(Calls('f').size(), 3u) << "one flash a frame";
}

// Flag 8 sizes ring value 1 by the target's distance from the reference position: the near and
// far sizes (10 and 40) seen at that distance, each at most a quarter of the larger render side.
TEST_F(ScreenEventTest, RingSizesByDistanceAreCappedAndNeverInfinite) {
  RenderSize(640, 480);
  qMthSetProjection(0, 0, 320, 240, 1.0f, 1.0f, 1.0f, 100.0f);  // horizontal scale 320
  const float d20 = qMthApproxSqrt(400.0f);
  const struct {
    bool reference;
    Vec3 at;
    float start, end;
  } cases[] = {
      {true, {0, 0, -20}, 10 / d20 * 320, 160},
      {true, {0, 0, -400}, 10 / qMthApproxSqrt(160000.0f) * 320, 40 / qMthApproxSqrt(160000.0f) * 320},
      {true, {0, 0, 0}, 160, 160},  // no distance: the cap
      {false, {}, 160, 160},        // no reference position: the cap
  };
  for (const auto& c : cases) {
    qEffFreeAnims();
    g_screen.clear();
    qEffAnim* a = LoadOne(R"({ ANIMATIONS { { NAME a ROOT box ACTIVATION on_load SEQUENCES { { EVENTS {
      { SCREEN_RING FLAGS 9 X { 100 200 50 } Y { 50 50 0 } SIZES { 10 40 } RING2 { 3 3 0 } RING3 { 7.9 7.9 0 }
        RING4 { 2 4 1 } DURATION 2.0 } } } } } } })");
    if (c.reference) qEffSetReferencePosition(&c.at);
    Frame(1.0f);
    const u8* ev = a->sequences[0].events;
    EXPECT_FLOAT_EQ(qEffEvF32(ev, 60), c.start) << c.at.z;
    EXPECT_FLOAT_EQ(qEffEvF32(ev, 64), c.end) << c.at.z;
    EXPECT_FLOAT_EQ(qEffEvF32(ev, 68), (c.end - c.start) / 2) << c.at.z;
    std::vector<ScreenCall> rings = Calls('r');
    ASSERT_EQ(rings.size(), 1u);
    const int32 want[7] = {150, 50, 0, int32(c.start + (c.end - c.start) / 2), 3, 7, 3};
    for (int32 i = 0; i < 7; ++i) EXPECT_EQ(rings[0].v[i], want[i]) << i;
    Frame(1.5f);
    rings = Calls('r');
    ASSERT_EQ(rings.size(), 2u);
    const int32 end[7] = {200, 50, 0, int32(c.end), 3, 7, 4};  // past the duration: end position and values
    for (int32 i = 0; i < 7; ++i) EXPECT_EQ(rings[1].v[i], end[i]) << i;
    EXPECT_EQ(a->state, ANIM_STATE_EXECUTED);
  }
}

// With no camera every point is out of view: nothing is drawn, and the ring still ends.
TEST_F(ScreenEventTest, RingAtANodeOutOfViewDrawsNothingAndEndsAtItsDuration) {
  qEffAnim* a = LoadOne(R"({ ANIMATIONS { { NAME a ROOT box ACTIVATION on_load NODES { box } SEQUENCES { { EVENTS {
    { SCREEN_RING FLAGS 2 NODE box RING1 { 10 10 0 } DURATION 1.0 } } } } } } })");
  Frame(0.5f);
  EXPECT_EQ(a->sequences[0].state, QEFF_SEQ_IN_PROGRESS);
  Frame(1.0f);
  EXPECT_EQ(a->state, ANIM_STATE_EXECUTED);
  EXPECT_TRUE(Calls('r').empty());
}

TEST_F(ScreenEventTest, MessageWithoutTheMessageLibraryShowsItsKeyForThreeSeconds) {
  LoadOne(R"({ MESSAGES { ANIM_GATE_OPEN ANIM_OTHER } ANIMATIONS { { NAME a ROOT box ACTIVATION on_load SEQUENCES {
    { EVENTS { { MESSAGE MESSAGE ANIM_OTHER } { MESSAGE MESSAGE -1 } } } } } } })");
  Frame();
  const std::vector<ScreenCall> lines = Calls('m');
  ASSERT_EQ(lines.size(), 1u) << "index -1 shows nothing";
  EXPECT_EQ(lines[0].text, "ANIM_OTHER");
  EXPECT_EQ(lines[0].v[0], 3000);
}

// The real overlay list of the menu toolkit: the flash and the rings of the next update.
TEST_F(ScreenEventTest, TintAndRingReachTheOverlayList) {
  qEffSetScreenOps(nullptr);
  ASSERT_EQ(qGuiOverlayInit(), 0);
  LoadOne(R"({ ANIMATIONS { { NAME a ROOT box ACTIVATION on_load SEQUENCES {
    { EVENTS { { SCREEN_TINT RED { 1 1 0 } AMOUNT { 0.5 0.5 0 } DURATION 1.0 } } }
    { EVENTS { { SCREEN_RING FLAGS 1 X { 30 30 0 } Y { 40 40 0 } RING1 { 50 50 0 } RING2 { 6 6 0 } RING3 { 12 12 0 }
                 RING4 { 3 3 0 } DURATION 1.0 } } } } } } })");
  Frame(0.5f);
  CGuiOverlayList* list = qGuiOverlayGetList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->flash.tintColour, qVidPackRGB(255, 0, 0));
  EXPECT_DOUBLE_EQ(list->flash.tintAmount, 0.5);
  EXPECT_EQ(list->ringIndex, 1);
  const CGuiRing& r = list->rings[0];
  EXPECT_EQ(r.outerRadius, 50);
  EXPECT_EQ(r.amplitude, 6);
  EXPECT_EQ(r.wavelength, 12);
  EXPECT_EQ(r.phase, 3);
  qGuiOverlayShutdown();
}

// The real message lines of the menu toolkit.
TEST_F(ScreenEventTest, MessageReachesTheGamesMessageLines) {
  qEffSetScreenOps(nullptr);
  CGuiMessageLinesTop top;
  qGuiSetMessageGroup(&top);
  LoadOne(R"({ MESSAGES { ANIM_GATE_OPEN } ANIMATIONS { { NAME a ROOT box ACTIVATION on_load SEQUENCES {
    { EVENTS { { MESSAGE MESSAGE ANIM_GATE_OPEN } } } } } } })");
  Frame();
  qGuiSetMessageGroup(nullptr);
  EXPECT_STREQ(top.lines[0].GetRenderedText(), "ANIM_GATE_OPEN");
  EXPECT_FLOAT_EQ(top.lines[0].lifetime, 3.0f);
}

}  // namespace
}  // namespace efftest
