// The keyboard: key states across polls and reads, modifier folding, callbacks, key presses
// read one at a time, characters, and codes past the end of the key table.

#include <vector>

#include "input_fixture.h"

namespace {

using namespace qintest;

class KeyboardTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    Start();
  }
};

TEST_F(KeyboardTest, StatesFollowPressesReleasesAndReads) {
  // Pressed and released between two polls: read once as 5, then up.
  Press(kA);
  Release(kA);
  qInPoll(0);
  EXPECT_EQ(qInKbdGetKeyState(kA), 5u);
  EXPECT_EQ(qInKbdGetKeyState(kA), 0u);

  // Held across polls: 1 until read, then 2 until released, then 6 read once.
  Press(kA);
  qInPoll(0);
  EXPECT_EQ(qInKbdGetKeyState(kA), 1u);
  EXPECT_EQ(qInKbdGetKeyState(kA), 2u);
  qInPoll(0);
  EXPECT_EQ(qInKbdGetKeyState(kA), 2u);
  Release(kA);
  qInPoll(0);
  EXPECT_EQ(qInKbdGetKeyState(kA), 6u);
  EXPECT_EQ(qInKbdGetKeyState(kA), 0u);
}

TEST_F(KeyboardTest, ModifiersFoldIntoTheCodeOfTheKeysPressedUnderThem) {
  // Ctrl+B is its own code; B alone stays up.
  Press(kLCtrl);
  Press(kB);
  qInPoll(0);
  EXPECT_EQ(qInKbdGetKeyState(QIN_KEY_CTRL | kB), 1u);
  EXPECT_EQ(qInKbdGetKeyState(kB), 0u);
  EXPECT_EQ(qInKbdGetKeyState(kLCtrl), 1u);  // the modifier key keeps a state of its own
  // Ctrl let go first: B's release goes to B alone, and Ctrl+B stays held.
  Release(kLCtrl);
  Release(kB);
  qInPoll(0);
  EXPECT_EQ(qInKbdGetKeyState(kB), 4u);
  EXPECT_EQ(qInKbdGetKeyState(QIN_KEY_CTRL | kB), 2u);

  // A held, Shift pressed, A let go: the release goes to Shift+A and A alone reads released.
  Press(kA);
  qInPoll(0);
  Press(kLShift);
  Release(kA);
  qInPoll(0);
  EXPECT_EQ(qInKbdGetKeyState(QIN_KEY_SHIFT | kA), 4u);
  EXPECT_EQ(qInKbdGetKeyState(kA), 4u);

  // Left and right share one bit: releasing either clears it.
  Press(kRShift);
  Release(kRShift);
  Press(kTwo);
  qInPoll(0);
  EXPECT_EQ(qInKbdGetKeyState(kTwo), 1u);
  EXPECT_EQ(qInKbdGetKeyState(QIN_KEY_SHIFT | kTwo), 0u);
}

std::vector<int32> g_fired;
void Record(int32 code) {
  g_fired.push_back(code);
  // The state is still set while the callback runs; the poll clears it afterwards.
  EXPECT_EQ(qInKbdGetKeyState(code) & 1u, 1u);
}
void Other(int32) { ADD_FAILURE() << "the second callback must not be stored"; }

TEST_F(KeyboardTest, AKeyCallbackFiresOncePerPressAndOnlyWithCallbacksOn) {
  g_fired.clear();
  ASSERT_EQ(qInKbdSetKeyCallback(kA, Record), 0);
  EXPECT_EQ(qInKbdSetKeyCallback(kA, Other), -1);
  ASSERT_EQ(qInKbdSetKeyCallback(QIN_KEY_CTRL | kA, Record), 0);

  Press(kA);
  qInPoll(1);
  EXPECT_EQ(g_fired, std::vector<int32>{kA});
  EXPECT_EQ(qInKbdGetKeyState(kA), 0u);  // consumed by the callback
  qInPoll(1);                            // still held: no second call
  EXPECT_EQ(g_fired.size(), 1u);

  // The second pass takes the code from the event's marks: Ctrl+A fires its own callback.
  Release(kA);
  Press(kLCtrl);
  Press(kA);
  qInPoll(1);
  EXPECT_EQ(g_fired, (std::vector<int32>{kA, QIN_KEY_CTRL | kA}));

  // Without callbacks the state is left for the reader.
  Release(kA);
  Press(kA);
  qInPoll(0);
  EXPECT_EQ(g_fired.size(), 2u);
  EXPECT_EQ(qInKbdGetKeyState(QIN_KEY_CTRL | kA), 1u);  // released, then pressed again

  qInKbdClearKeyCallback(kA);
  EXPECT_EQ(qInKbdSetKeyCallback(kA, Record), 0);
  qInKbdClearAllCallbacks();
  EXPECT_EQ(qInKbdSetKeyCallback(QIN_KEY_CTRL | kA, Record), 0);
}

std::vector<int32> g_chars;
void TypeChar(int32 c, void* user) {
  EXPECT_EQ(user, &g_chars);
  g_chars.push_back(c);
}

TEST_F(KeyboardTest, TheCharacterCallbackReceivesEveryPressInOrder) {
  g_chars.clear();
  qInKbdSetCharCallback(TypeChar, &g_chars);
  Press(kLShift);
  Press(kA);
  Release(kA);
  Release(kLShift);
  Press(kTwo);
  qInPoll(0);
  EXPECT_EQ(g_chars, (std::vector<int32>{0, 'A', '2'}));  // Shift's own press has no character
  qInKbdSetCharCallback(nullptr, nullptr);
  Press(kB);
  qInPoll(0);
  EXPECT_EQ(g_chars.size(), 3u);
}

TEST(KeyToChar, UsLayoutWithShiftedRowsAndLetters) {
  const struct {
    int32 code;
    int32 character;
  } cases[] = {
      {0x402, '!'}, {0x403, '@'}, {0x40D, '+'}, {0x41A, '{'}, {0x428, '"'}, {0x42B, '|'}, {0x435, '?'},
      {0x41E, 'A'}, {0x432, 'M'}, {0x602, '1'}, {0x61E, 'A'},  // Ctrl+Shift: no shifted row, still a capital
      {0x02, '1'},  {0x1E, 'a'},  {0x29, '~'},  {0x429, '~'},  {0x2B, '\\'}, {0x39, ' '},  {0x1C, 13},
      {0x9C, 13},   {0x0E, 8},    {0x52, '0'},  {0x4E, '+'},  {0x91, '@'},  {0xCB, 2},    {0xCD, 6},
      {0xD3, 127},  {0x00, 0},    {0x3B, 0},    {0x5F, 0},    {0x41C, 13},
  };
  for (const auto& c : cases) EXPECT_EQ(qInKbdKeyToChar(c.code), c.character) << std::hex << c.code;
}

TEST_F(KeyboardTest, KeyPressesAreReadOneEventAtATime) {
  Press(kLCtrl);
  Press(kB);
  Release(kB);
  Press(kA);
  EXPECT_EQ(qInKbdGetKeyPress(), 0);  // the modifier's own press
  EXPECT_EQ(qInKbdGetKeyPress(), QIN_KEY_CTRL | kB);
  EXPECT_EQ(qInKbdGetKeyPress(), 0);  // a release
  EXPECT_EQ(qInKbdGetKeyPress(), QIN_KEY_CTRL | kA);
  EXPECT_EQ(qInKbdGetKeyPress(), 0);  // nothing left
  // The reads kept the states as a poll would.
  EXPECT_EQ(qInKbdGetKeyState(QIN_KEY_CTRL | kB), 5u);
  EXPECT_EQ(qInKbdGetKeyState(QIN_KEY_CTRL | kA), 1u);
}

TEST_F(KeyboardTest, CodesPastTheKeyTableAreDroppedEverywhere) {
  // 0xDE with every modifier is 2014, one past the table.
  const int32 beyond = QIN_KEY_ALT | QIN_KEY_CTRL | QIN_KEY_SHIFT | 0xDE;
  ASSERT_EQ(beyond, QIN_KEY_CODES);
  EXPECT_EQ(qInKbdSetKeyCallback(beyond, Record), -1);
  EXPECT_EQ(qInKbdGetKeyState(beyond), 0u);
  EXPECT_EQ(qInKbdGetKeyState(0x7FF), 0u);
  g_fired.clear();
  ASSERT_EQ(qInKbdSetKeyCallback(0xDE, Record), 0);
  for (int32 scan : {kLAlt, kLCtrl, kLShift}) Press(scan);
  for (int32 scan : {0xDE, 0xFF}) {
    Press(scan);
    Release(scan);
  }
  qInPoll(1);
  EXPECT_EQ(qInKbdGetKeyState(0xDE), 0u);
  EXPECT_EQ(qInKbdGetKeyState(0xFF), 0u);
  EXPECT_TRUE(g_fired.empty());

  Press(0xFF);
  Press(kA);
  EXPECT_EQ(qInKbdGetKeyPress(), 0);  // dropped, and the next event still comes
  EXPECT_EQ(qInKbdGetKeyPress(), QIN_KEY_ALT | QIN_KEY_CTRL | QIN_KEY_SHIFT | kA);
}

TEST_F(KeyboardTest, FlushForgetsEventsStatesAndModifiers) {
  Press(kLCtrl);
  qInPoll(0);
  Press(kA);
  EXPECT_EQ(qInKbdFlush(), 1);
  qInPoll(0);
  EXPECT_EQ(qInKbdGetKeyState(QIN_KEY_CTRL | kA), 0u);
  EXPECT_EQ(qInKbdGetKeyState(kLCtrl), 0u);
  Press(kB);  // Ctrl is still down on the keyboard, but its bit is gone
  qInPoll(0);
  EXPECT_EQ(qInKbdGetKeyState(kB), 1u);
}

TEST_F(KeyboardTest, ASuspendedKeyboardKeepsItsEventsAndResumingFlushesThem) {
  qInKbdSuspend();
  Press(kA);
  Press(kB);
  qInPoll(0);
  EXPECT_EQ(qInKbdGetKeyState(kA), 0u);
  EXPECT_EQ(qInKbdGetKeyPress(), kA);  // the screen's own read
  qInKbdResume();
  EXPECT_EQ(qInKbdGetKeyPress(), 0);  // B went with the flush
  EXPECT_EQ(qInKbdGetKeyState(kA), 0u);
  Press(kB);
  qInPoll(0);
  EXPECT_EQ(qInKbdGetKeyState(kB), 1u);
  qInKbdResume();  // not suspended: no flush
  EXPECT_EQ(qInKbdGetKeyState(kB), 2u);
}

TEST_F(KeyboardTest, ALostKeyboardIsAcquiredAgainAndWhatCameMeanwhileIsGone) {
  Press(kA);
  script.Lose(0, plat::InDevice::kKeyboard);
  qInPoll(0);
  EXPECT_EQ(qInKbdGetKeyState(kA), 0u);
  Press(kB);
  qInPoll(0);
  EXPECT_EQ(qInKbdGetKeyState(kB), 1u);
}

TEST_F(InputTest, WithoutAKeyboardEveryReadIsEmptyAndTheRestWorks) {
  script.NoKeyboard();
  Start();
  EXPECT_EQ(qInKbdIsAvailable(), 0);
  EXPECT_TRUE(Reported("DirectInput Error [DIERR_DEVICENOTREG]"));
  Press(kA);
  qInPoll(1);
  EXPECT_EQ(qInKbdGetKeyPress(), 0);
  EXPECT_EQ(qInKbdGetKeyState(kA), 0u);
  EXPECT_EQ(qInKbdFlush(), 0);
  script.MouseMove(0, 10, 0);
  qInPoll(1);
  EXPECT_EQ(qInMouseGetState()->dx, 12);
}

}  // namespace
