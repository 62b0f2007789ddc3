/*
 * Checks what the main frame window paints as its splash and which window messages it hands on to
 * the application, the current state and the video layer. Messages are either sent straight to the
 * window, so that their effect can be checked on the next line, or posted by the script for Run to
 * fetch. Painting and moves depend on the display-active flag, which is shared by the whole
 * process, so FrameTest clears it before and after each test.
 */
#include "app_fixture.h"
#include "platform/events/events.h"
#include "platform/window/window.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"

namespace apptest {
namespace {

// Each splash pixel tells its own position: row in the high bits, column in the low ones.
plat::Bitmap PositionBitmap() {
  plat::Bitmap b;
  b.width = 640;
  b.height = 480;
  b.pixels.resize(640 * 480);
  for (int32 y = 0; y < 480; ++y) {
    for (int32 x = 0; x < 640; ++x) {
      // x stays below 4096, so column and row never overlap, and the set top bit keeps every pixel
      // different from an unpainted 0. Column 10 of row 479 gives 0x9DF00A.
      b.pixels[y * 640 + x] = (static_cast<uint32_t>(y) << 12) | static_cast<uint32_t>(x) | 0x800000;
    }
  }
  return b;
}
// Must pack exactly as PositionBitmap does, since it gives the expected pixel for a bitmap
// position.
uint32_t At(int32 x, int32 y) {
  return (static_cast<uint32_t>(y) << 12) | static_cast<uint32_t>(x) | 0x800000;
}

class FrameTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    qUtlSetDisplayActive(0);
  }
  void TearDown() override {
    qUtlSetDisplayActive(0);
    AppTest::TearDown();
  }
  // The update makes the invalid part paint at once, so the canvas can be read straight
  // afterwards.
  void Paint(HWND w, const RECT& r) {
    plat::WinInvalidate(w, &r);
    plat::WinUpdate(w);
  }
};

TEST_F(FrameTest, SplashIsCopiedUpTo480RowsAndStretchedAbove) {
  TestFrame frame;
  ASSERT_TRUE(frame.Create());
  HWND w = frame.GetSafeHwnd();
  frame.splash = PositionBitmap();
  plat::WinShow(w);

  Paint(w, RECT{0, 0, 640, 480});
  EXPECT_EQ(plat::WinCanvasPixel(w, 10, 0), At(10, 0));
  EXPECT_EQ(plat::WinCanvasPixel(w, 10, 479), At(10, 479));
  Paint(w, RECT{100, 50, 200, 60});  // a part is copied from the same place
  EXPECT_EQ(plat::WinCanvasPixel(w, 150, 55), At(150, 55));

  plat::WinSetClientSize(w, 640, 481);
  Paint(w, RECT{0, 0, 640, 481});
  // 481 rows from the 480 of the bitmap: the last row is filled, and row 479 comes from 478.
  EXPECT_EQ(plat::WinCanvasPixel(w, 10, 480), At(10, 479));
  // Rounding down 479 * 480 / 481 = 478.004 gives row 478.
  EXPECT_EQ(plat::WinCanvasPixel(w, 10, 479), At(10, 478));
  EXPECT_EQ(plat::WinCanvasPixel(w, 10, 0), At(10, 0));
}

TEST_F(FrameTest, ActiveDisplayPaintsNothing) {
  TestFrame frame;
  ASSERT_TRUE(frame.Create());
  HWND w = frame.GetSafeHwnd();
  frame.splash = PositionBitmap();
  plat::WinShow(w);
  // Set before the paint is asked for; the canvas then keeps its 0, a value that no splash pixel
  // has.
  qUtlSetDisplayActive(1);
  Paint(w, RECT{0, 0, 640, 480});
  EXPECT_EQ(plat::WinCanvasPixel(w, 10, 10), 0u);
}

// Activation pauses or resumes the application with or without a current state.
struct ActivationCase {
  const char* name;
  bool withState;
  uint32_t state;
  // The opposite of runningAfter in each case, so a message without effect would show.
  int32 runningBefore;
  int32 runningAfter;
  Log expected;
};

void PrintTo(const ActivationCase& c, std::ostream* os) { *os << c.name; }

class Activation : public FrameTest, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(Activation, PausesOrResumes) {
  const ActivationCase& c = GetParam();
  TestApp app;
  app.withFrame = true;
  ASSERT_TRUE(app.InitInstance());
  LogState a("A", &log);
  if (c.withState) {
    app.states[0] = &a;
    app.stackIndex = 0;
  }
  // Set by hand just before the message, so the value checked below is the message's doing.
  app.running = c.runningBefore;
  plat::EvSend(app.MainHwnd(), plat::kMsgActivate, c.state, 0);
  EXPECT_EQ(app.running, c.runningAfter);
  EXPECT_EQ(log, c.expected);
}

// The state receives the activation value unchanged, so a click arrives as Activate(2), while
// running becomes 1 for both kinds of activation.
INSTANTIATE_TEST_SUITE_P(
    Cases, Activation,
    ::testing::Values(ActivationCase{"InactiveWithState", true, plat::kActiveNone, 1, 0, {"A.Activate(0)"}},
                      ActivationCase{"ActiveWithState", true, plat::kActive, 0, 1, {"A.Activate(1)"}},
                      ActivationCase{"ClickWithState", true, plat::kActiveClick, 0, 1, {"A.Activate(2)"}},
                      ActivationCase{"InactiveWithoutState", false, plat::kActiveNone, 1, 0, {}},
                      ActivationCase{"ClickWithoutState", false, plat::kActiveClick, 0, 1, {}}),
    [](const ::testing::TestParamInfo<ActivationCase>& info) { return info.param.name; });

TEST_F(FrameTest, ShowingTheFrameActivatesTheApplication) {
  TestApp app;
  app.withFrame = true;
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(app.GetMainFrame()->app, &app);
  // Neither StartEngine nor a state is involved, so only the activation can have set running by
  // the time the script quits.
  script.Idle(3).Quit(0);
  app.Run();
  EXPECT_EQ(app.running, 1);
}

TEST_F(FrameTest, MovesReachTheVideoLayerOnlyWhileTheDisplayIsActive) {
  TestFrame frame;
  ASSERT_TRUE(frame.Create());
  HWND w = frame.GetSafeHwnd();
  // qVidState is shared by the whole process; the pointer is taken out again at the end because
  // the window goes with this test's frame.
  qVidState.window = w;
  plat::WinSetPosition(w, 30, 40);
  plat::EvSend(w, plat::kMsgMove, 0, plat::MsgPack(30, 40));
  plat::EvSend(w, plat::kMsgSize, plat::kSizeRestored, plat::MsgPack(640, 480));
  EXPECT_EQ(qVidState.windowRect.left, 0);
  EXPECT_EQ(qVidState.windowRect.right, 0);

  qUtlSetDisplayActive(1);
  plat::EvSend(w, plat::kMsgMove, 0, plat::MsgPack(30, 40));
  EXPECT_EQ(qVidState.windowRect.left, 30);
  EXPECT_EQ(qVidState.windowRect.top, 40);
  // The position plus the client size: 30 + 640 = 670 and 40 + 480 = 520.
  EXPECT_EQ(qVidState.windowRect.right, 670);
  EXPECT_EQ(qVidState.windowRect.bottom, 520);
  qVidState.window = nullptr;
}

TEST_F(FrameTest, MciNotificationReachesTheCurrentState) {
  TestApp app;
  app.withFrame = true;
  ASSERT_TRUE(app.InitInstance());
  LogState a("A", &log);
  EXPECT_EQ(plat::EvSend(app.MainHwnd(), plat::kMsgMciNotify, 1, 77), 0);
  app.states[0] = &a;
  app.stackIndex = 0;
  EXPECT_EQ(plat::EvSend(app.MainHwnd(), plat::kMsgMciNotify, 1, 77), 5);
  EXPECT_EQ(log, Log{"A.OnMciNotify(1,77)"});
}

TEST_F(FrameTest, ClosingTheMainFrameEndsTheLoop) {
  TestApp app;
  app.withFrame = true;
  ASSERT_TRUE(app.InitInstance());
  HWND w = app.MainHwnd();
  // No Quit is scripted, so the close itself has to end the loop, and the application must forget
  // the window's handle.
  script.Idle(2).Post(w, plat::kMsgClose);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_FALSE(script.ranOut());
  EXPECT_FALSE(plat::WinIsWindow(w));
  EXPECT_EQ(app.MainHwnd(), nullptr);
}

// The application sees each message before its window does and may drop it.
TEST_F(FrameTest, PreTranslateMessageMayDropAMessage) {
  struct FilterApp : TestApp {
    int closesSeen = 0;
    BOOL PreTranslateMessage(const plat::Message& m) override {
      if (m.id != plat::kMsgClose) return FALSE;
      return ++closesSeen == 1 ? TRUE : FALSE;  // the first close is dropped
    }
  } app;
  app.withFrame = true;
  ASSERT_TRUE(app.InitInstance());
  HWND w = app.MainHwnd();
  // The first close is dropped, so the window and the loop must survive it and reach the second. A
  // count of 2 shows that they did.
  script.Idle(2).Post(w, plat::kMsgClose).Idle(2).Post(w, plat::kMsgClose);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_EQ(app.closesSeen, 2);
  EXPECT_FALSE(plat::WinIsWindow(w));
}

}  // namespace
}  // namespace apptest
