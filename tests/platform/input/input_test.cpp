// The devices' common part on the scripted back end: the keyboard queue's limit, reads of
// devices that are not open or not acquired, and the scaling of joystick axes.

#include <gtest/gtest.h>

#include "platform/input/script.h"

namespace {

// Opens the input layer before each test and closes it afterwards. If opening fails, gtest skips
// the test body but still runs TearDown. The script object stands in for the hardware: its calls
// inject the events that the tests then read back.
class PlatInputTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(plat::InOpen(), plat::kInOk); }
  void TearDown() override { plat::InClose(); }
  plat::InputScript script;
};

TEST_F(PlatInputTest, TheKeyQueueKeepsTheOldestEventsAndSaysWhenItDroppedSome) {
  ASSERT_EQ(plat::InKbdOpen(), plat::kInOk);
  // Pushes five events more than the queue holds. Scan codes run from 1 to 200 and then repeat, so
  // the code of an event tells its place in the sequence.
  for (uint32_t i = 0; i < plat::kInKeyQueue + 5; ++i) script.Key(0, 1 + i % 200, true);
  plat::InKeyEvent events[plat::kInKeyQueue + 5];
  int32_t count = 0;
  // kInFalse reports the dropped events along with valid data. It is given once: the next read
  // returns kInOk although it drains the same queue.
  EXPECT_EQ(plat::InKbdRead(events, 10, &count), plat::kInFalse);
  EXPECT_EQ(count, 10);
  EXPECT_EQ(events[0].scanCode, 1u);
  EXPECT_EQ(events[0].data, static_cast<uint32_t>(plat::kInKeyDown));
  EXPECT_EQ(events[9].sequence, events[0].sequence + 9);
  EXPECT_EQ(plat::InKbdRead(events, plat::kInKeyQueue + 5, &count), plat::kInOk);
  EXPECT_EQ(count, plat::kInKeyQueue - 10);
  // The last event kept has index kInKeyQueue - 1 and so scan code kInKeyQueue, which shows that
  // the five newest were the ones dropped.
  EXPECT_EQ(events[count - 1].scanCode, static_cast<uint32_t>(plat::kInKeyQueue));
  EXPECT_EQ(plat::InKbdRead(events, 4, &count), plat::kInOk);
  EXPECT_EQ(count, 0);
}

TEST_F(PlatInputTest, ReadsOfDevicesNotOpenOrNotAcquiredAreRefused) {
  plat::InKeyEvent e{};
  // Starts at 7 so that the check for 0 proves a refused read still writes the count.
  int32_t count = 7;
  plat::InMouseData m{};
  plat::InJoyState j{};
  EXPECT_EQ(plat::InKbdRead(&e, 1, &count), plat::kInErrNotInitialized);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(plat::InMouseRead(&m), plat::kInErrNotInitialized);
  EXPECT_EQ(plat::InJoyRead(&j), plat::kInErrNotInitialized);
  EXPECT_FALSE(plat::InJoyOpen(nullptr));  // none attached
  EXPECT_EQ(plat::InEffectCreate(plat::InEffectDesc{}), nullptr);

  ASSERT_EQ(plat::InMouseOpen(nullptr, 6), plat::kInOk);
  script.MouseMove(0, 5, 5);  // not acquired: not seen
  EXPECT_EQ(plat::InMouseRead(&m), plat::kInErrNotAcquired);
  EXPECT_EQ(plat::InMouseAcquire(), plat::kInOk);
  EXPECT_EQ(plat::InMouseAcquire(), plat::kInFalse);
  // Movement adds up between reads: 5 - 2 gives dx 3, 5 + 0 gives dy 5, and the wheel gives 120.
  // The earlier move, made before the mouse was acquired, must not be included.
  script.MouseMove(0, 5, 5).MouseMove(0, -2, 0, 120);
  ASSERT_EQ(plat::InMouseRead(&m), plat::kInOk);
  EXPECT_EQ(m.dx, 3);
  EXPECT_EQ(m.dy, 5);
  EXPECT_EQ(m.dz, 120);
  EXPECT_EQ(plat::InMouseUnacquire(), plat::kInOk);
  EXPECT_EQ(plat::InMouseUnacquire(), plat::kInFalse);
}

TEST_F(PlatInputTest, RangesAndDeadZonesAreCheckedPerAxis) {
  script.AttachJoystick(plat::InputScript::Joystick{.axes = 3});
  plat::InJoyCaps caps{};
  ASSERT_TRUE(plat::InJoyOpen(&caps));
  EXPECT_EQ(caps.axes, 3);
  int32_t min = 0, max = 0;
  ASSERT_EQ(plat::InJoyGetRange(plat::kInAxisZ, &min, &max), plat::kInOk);
  EXPECT_EQ(min, 0);
  EXPECT_EQ(max, 65535);  // until set
  // With three axes attached there is no Rz to set. The checks after it need a range whose ends
  // differ and a dead zone from 0 to 10000, both ends allowed.
  EXPECT_EQ(plat::InJoySetRange(plat::kInAxisRz, -1, 1), plat::kInErrObjectNotFound);
  EXPECT_EQ(plat::InJoySetRange(plat::kInAxisX, 5, 5), plat::kInErrInvalidParam);
  EXPECT_EQ(plat::InJoySetDeadZone(plat::kInAxisX, 10001), plat::kInErrInvalidParam);
  EXPECT_EQ(plat::InJoySetDeadZone(plat::kInAxisX, -1), plat::kInErrInvalidParam);
  EXPECT_EQ(plat::InJoySetDeadZone(plat::kInAxisX, 10000), plat::kInOk);
  plat::InJoyState s{};
  EXPECT_EQ(plat::InJoyRead(&s), plat::kInErrNotAcquired);
  ASSERT_EQ(plat::InJoyAcquire(), plat::kInOk);
  // Both axes are pushed to their end, but only X has a dead zone, so Y shows what the same input
  // gives without one.
  script.JoyAxis(0, plat::kInAxisX, 32767).JoyAxis(0, plat::kInAxisY, 32767);
  ASSERT_EQ(plat::InJoyRead(&s), plat::kInOk);
  EXPECT_EQ(s.lX, 32768);  // a dead zone over the whole half range: always the centre
  EXPECT_EQ(s.lY, 65535);
}

TEST(JoyScaleAxis, EndsCentreAndDeadZoneEdges) {
  // A dead zone of 5000 covers half the travel from the centre. Raw 16384 is its edge and gives 0,
  // and 24576 is halfway from there to the end, so (24576 - 16384) / (32767 - 16384) of 100 gives
  // 50. The last row spans the full int32_t range, whose width does not fit in an int32_t.
  const struct {
    int32_t raw, min, max, deadZone, value;
  } cases[] = {
      {-32768, -1000, 1000, 0, -1000}, {32767, -1000, 1000, 0, 1000},  {0, -1000, 1000, 0, 0},
      {-40000, -1000, 1000, 0, -1000}, {40000, -1000, 1000, 0, 1000},  // raw outside SDL's range
      {32767, 0, 65535, 0, 65535},     {-32768, 0, 65535, 0, 0},        {16384, -100, 100, 5000, 0},
      {32767, -100, 100, 5000, 100},   {24576, -100, 100, 5000, 50},    {32767, INT32_MIN, INT32_MAX, 0, INT32_MAX},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plat::InJoyScaleAxis(c.raw, c.min, c.max, c.deadZone), c.value) << c.raw << " " << c.deadZone;
  }
}

}  // namespace
