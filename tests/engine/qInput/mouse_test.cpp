// The mouse: motion through the 1.3 factor, the pointer clamped to the area, normalised
// coordinates, button states across polls, placing the pointer, waiting for a button, lost
// acquisition and the grab of the exclusive level.

#include <utility>
#include <vector>

#include "input_fixture.h"

namespace {

using namespace qintest;

class MouseTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    Start();
  }
  const qInMouseState& M() const { return *qInMouseGetState(); }
};

TEST_F(MouseTest, MotionIsScaledByTheFactorAndTruncated) {
  const struct {
    int32 raw, moved;
  } cases[] = {{-1, -1}, {1, 1}, {2, 2}, {5, 6}, {10, 12}, {100, 129}, {-100, -129}, {0, 0}};
  for (const auto& c : cases) {
    qInMouseCenter();
    script.MouseMove(0, c.raw, c.raw);
    qInPoll(0);
    EXPECT_EQ(M().dx, c.moved) << c.raw;
    EXPECT_EQ(M().dy, c.moved) << c.raw;
    EXPECT_EQ(M().x, 320 + c.moved) << c.raw;
    EXPECT_EQ(M().y, 240 + c.moved) << c.raw;
    EXPECT_FLOAT_EQ(M().ndx, c.moved / 320.0f) << c.raw;
    EXPECT_FLOAT_EQ(M().nx, c.moved / 320.0f) << c.raw;
    EXPECT_FLOAT_EQ(M().ndy, c.moved / 240.0f) << c.raw;
  }
  qInPoll(0);  // no motion since: dx back to 0, the pointer stays
  EXPECT_EQ(M().dx, 0);
  EXPECT_EQ(M().x, 320);
}

TEST_F(MouseTest, ThePointerStaysInsideTheArea) {
  script.MouseMove(0, 1000, -1000);
  qInPoll(0);
  EXPECT_EQ(M().x, 639);
  EXPECT_EQ(M().y, 0);
  EXPECT_FLOAT_EQ(M().nx, 319.0f / 320.0f);
  EXPECT_FLOAT_EQ(M().ny, -1.0f);
  EXPECT_EQ(M().dx, 1299);  // the motion itself is not clamped
  // A burst far past any range saturates instead of wrapping.
  for (int i = 0; i < 3; ++i) script.MouseMove(0, 0x7FFFFFFF, 0);
  qInPoll(0);
  EXPECT_EQ(M().x, 639);
  EXPECT_GT(M().dx, 0);
}

TEST_F(MouseTest, ButtonStatesFollowThePolls) {
  struct Step {
    int button;  // 1 left, 2 right, 3 middle; 0: no change before the poll
    bool down;
    bool alsoUp;  // released again before the same poll
    int32 left, right, middle;
  };
  const Step steps[] = {
      {1, true, false, 1, 0, 0},  // pressed since the previous poll
      {0, false, false, 2, 0, 0},  // held
      {2, true, false, 2, 1, 0},
      {1, false, false, 4, 2, 0},  // released
      {0, false, false, 0, 2, 0},
      {3, true, true, 0, 2, 0},    // a click between two polls is never seen
      {2, false, false, 0, 4, 0},
  };
  for (const Step& s : steps) {
    if (s.button != 0) script.MouseButton(0, s.button, s.down);
    if (s.alsoUp) script.MouseButton(0, s.button, false);
    qInPoll(0);
    EXPECT_EQ(M().left, s.left) << &s - steps;
    EXPECT_EQ(M().right, s.right) << &s - steps;
    EXPECT_EQ(M().middle, s.middle) << &s - steps;
  }
}

TEST_F(MouseTest, PlacingThePointerMovesTheCursorAndTheNextPollClampsIt) {
  EXPECT_EQ(qInMouseSetPosition(1.5f, -2.0f), 0);  // no window to move a cursor in
  EXPECT_EQ(M().x, 640);
  EXPECT_EQ(M().y, 0);
  EXPECT_FLOAT_EQ(M().nx, 1.0f);
  EXPECT_FLOAT_EQ(M().ny, -1.0f);
  ASSERT_FALSE(script.warps().empty());
  EXPECT_EQ(script.warps().back(), std::make_pair(640, 0));
  qInPoll(0);
  EXPECT_EQ(M().x, 639);

  qInMouseSetPosition(-0.5f, 0.25f);
  EXPECT_EQ(M().x, 160);
  EXPECT_EQ(M().y, 300);
  qInMouseCenterX();
  EXPECT_EQ(M().x, 320);
  EXPECT_FLOAT_EQ(M().nx, -0.5f);  // only x moved
  qInMouseCenter();
  EXPECT_EQ(std::make_pair(M().x, M().y), std::make_pair(320, 240));
  EXPECT_EQ(M().nx, 0.0f);
  EXPECT_EQ(script.warps().back(), std::make_pair(320, 240));
}

TEST_F(MouseTest, WaitingForAButtonReportsItOnTheSecondPollThatFindsItDown) {
  script.MouseButton(0, 2, true);
  EXPECT_EQ(qInMouseWaitButton(), 0);
  EXPECT_EQ(qInMouseWaitButton(), 2);
  EXPECT_EQ(M().right, 0);  // flushed
  EXPECT_EQ(qInMouseWaitButton(), 2);
  script.MouseButton(0, 2, false);
  EXPECT_EQ(qInMouseWaitButton(), 0);
}

TEST_F(MouseTest, FlushForgetsThisPollsMotionAndButtons) {
  script.MouseMove(0, 10, 10).MouseButton(0, 1, true);
  qInPoll(0);
  qInMouseFlush();
  EXPECT_EQ(M().dx, 0);
  EXPECT_EQ(M().left, 0);
  EXPECT_EQ(M().ndx, 0.0f);
  EXPECT_EQ(M().x, 332);  // the pointer stays
  qInPoll(0);
  EXPECT_EQ(M().left, 2);  // still down: held
}

TEST_F(MouseTest, ALostMouseReportsItAndLeavesThePointerWhereItWas) {
  script.MouseMove(0, 10, 0);
  qInPoll(0);
  script.Lose(0, plat::InDevice::kMouse);
  script.MouseMove(0, 50, 0);  // while lost: gone
  qInPoll(0);
  qInMouseState copy{};
  EXPECT_EQ(qInMouseReadState(&copy), plat::kInErrInputLost);
  EXPECT_EQ(copy.x, 332);
  EXPECT_EQ(copy.dx, 0);
  script.MouseMove(0, 5, 0);
  qInPoll(0);
  EXPECT_EQ(qInMouseReadState(nullptr), 0);
  EXPECT_EQ(M().x, 338);
}

TEST_F(InputTest, OnlyTheExclusiveLevelGrabsThePointerAndOnlyWhileActive) {
  Start();
  EXPECT_TRUE(script.mouseGrabbed());  // level 5 at start
  qInDeactivate();
  EXPECT_FALSE(script.mouseGrabbed());
  qInActivate();
  EXPECT_TRUE(script.mouseGrabbed());
  qInShutdown();
  EXPECT_FALSE(script.mouseGrabbed());

  EXPECT_EQ(qInMouseSetCooperativeLevel(QIN_MOUSE_LEVEL_NONEXCLUSIVE), QIN_MOUSE_LEVEL_EXCLUSIVE);
  Start();
  EXPECT_FALSE(script.mouseGrabbed());
  script.MouseMove(0, 10, 0);  // the same relative motion without the grab
  qInPoll(0);
  EXPECT_EQ(qInMouseGetState()->dx, 12);
}

TEST_F(InputTest, TheAreaComesFromTheWindowWhenNoneWasSet) {
  ASSERT_EQ(qInInit(nullptr, nullptr), 0);  // no window: an empty area
  script.MouseMove(0, 10, 10);
  qInPoll(0);
  EXPECT_EQ(qInMouseGetState()->x, 0);
  EXPECT_EQ(qInMouseGetState()->nx, 0.0f);
  EXPECT_EQ(qInMouseGetState()->ndx, 0.0f);
}

}  // namespace
