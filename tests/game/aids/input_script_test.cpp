// The --input script: the reader's lines and their refusals, and the runner that plays the
// events into a recording sink as frames end (keys of typed text, pointer moves through the
// mouse's motion factor, waits that shift the lines after them, and their time-outs, also
// between frames).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/input_script.h"
#include "qInput/qinput.h"

namespace {

constexpr uint32 kShift = 0x2A, kKeyA = 0x1E, kKeyX = 0x2D, kKeyQuote = 0x28, kKey1 = 0x02;

// Records what the runner pushes, frame by frame; the pointer moves as the mouse module moves it.
class Recorder final : public InputScriptSink {
 public:
  bool Key(uint32 scan, bool down) override { return Add((down ? "down " : "up ") + std::to_string(scan)); }
  bool MouseMotion(int32 dx, int32 dy) override {
    x += static_cast<int32>(dx * double(QIN_MOUSE_MOTION_FACTOR));
    y += static_cast<int32>(dy * double(QIN_MOUSE_MOTION_FACTOR));
    if (x > limit) x = limit;
    return Add("move " + std::to_string(dx) + " " + std::to_string(dy));
  }
  bool MouseButton(int32 b, bool down) override { return Add("button " + std::to_string(b) + (down ? " down" : " up")); }
  bool Pointer(int32* px, int32* py) override {
    *px = x;
    *py = y;
    return true;
  }
  bool JoyAttach(int32 a, int32 b) override { return Add("attach " + std::to_string(a) + " " + std::to_string(b)); }
  bool JoyAxis(int32 a, int32 v) override { return Add("axis " + std::to_string(a) + " " + std::to_string(v)); }
  bool JoyButton(int32 b, bool down) override { return Add("joy " + std::to_string(b) + (down ? " down" : " up")); }
  void Close() override { Add("close"); }
  double NowSeconds() override { return now; }

  bool Add(const std::string& what) {
    log.push_back(std::to_string(frame) + ": " + what);
    return true;
  }
  std::vector<std::string> log;
  int32 frame = 0, x = 0, y = 0, limit = 1 << 20;
  double now = 0.0;
};

bool g_ready = false;
bool Ready(const std::vector<std::string>& args) { return g_ready && args[0] == "play"; }

std::vector<InputScriptEvent> Parse(const std::string& text) {
  std::vector<InputScriptEvent> events;
  std::string error;
  EXPECT_TRUE(InputScriptParse(text, "t.input", &events, &error)) << error;
  return events;
}

// Runs frames 0..last (0: before the first pump), the recorder told which frame it is in.
std::string Play(const std::string& text, Recorder* r, int32 last, std::string* error = nullptr) {
  InputScriptRunner runner(Parse(text), "t.input", r);
  for (int32 f = 0; f <= last; ++f) {
    r->frame = f + 1;
    std::string why;
    if (!runner.FrameEnded(f, &why)) {
      if (error != nullptr) *error = why;
      break;
    }
  }
  std::string all;
  for (const std::string& line : r->log) all += line + "\n";
  return all;
}

struct BadLine {
  const char* text;
  const char* reason;
};

TEST(InputScript, BadLinesAreRefusedWithTheirPlace) {
  InputScriptRegisterCondition("state", 1, Ready);
  const BadLine cases[] = {
      {"key down Left Ctrl", "starts with its frame number"},
      {"-1 close", "starts with its frame number"},
      {"3", "no event after the frame number"},
      {"3 key sideways A", "down or up"},
      {"3 key down No Such Key", "no key is named 'No Such Key'"},
      {"3 text abc", "text \"...\""},
      {"3 text \"a\x01\"", "no key types the character"},
      {"3 text \"open", "no closing quote"},
      {"3 text \"a\\n\"", "may follow a backslash"},
      {"3 mouse move 10", "mouse move X Y"},
      {"3 mouse move -1 4", "mouse move X Y"},
      {"3 mouse down thumb", "left, right and middle"},
      {"3 joy axis 0 40000", "joy attach AXES BUTTONS"},
      {"3 joy attach 9 2", "joy attach AXES BUTTONS"},
      {"3 close now", "close takes nothing"},
      {"3 wait state 10", "takes 1 argument(s) and a time"},
      {"3 wait state", "wait CONDITION ARGS SECONDS"},
      {"3 wait state play 0", "a time in seconds"},
      {"3 wait weather rain 5", "no condition is named 'weather'"},
      {"3 jump", "no event is named 'jump'"},
      {"5 close\n4 close", "frame 4 comes after frame 5"},
  };
  for (const BadLine& c : cases) {
    std::vector<InputScriptEvent> events;
    std::string error;
    EXPECT_FALSE(InputScriptParse(std::string("# first\n\n") + c.text, "t.input", &events, &error)) << c.text;
    const std::string line = std::string(c.text).find('\n') != std::string::npos ? "4" : "3";
    EXPECT_EQ(error.rfind("t.input:" + line + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    EXPECT_TRUE(events.empty());
  }
}

TEST(InputScript, EventsGoOutBeforeTheirFramesPoll) {
  Recorder r;
  const std::string log = Play(
      "0 key down X   # frames 0 and 1 go before the first pump\n"
      "1 key up X\n"
      "3 mouse down right\n"
      "3 joy attach 4 10\n"
      "3 joy axis 2 -32768\n"
      "4 joy button 1 up\n"
      "6 key down Left Shift\n"
      "6 close\n",
      &r, 8);
  EXPECT_EQ(log,
            "1: down 45\n1: up 45\n3: button 2 down\n3: attach 4 10\n3: axis 2 -32768\n4: joy 1 up\n"
            "6: down 42\n6: close\n");
}

TEST(InputScript, TextTypesOneCharacterAFrameWithShiftWhereItNeedsIt) {
  Recorder r;
  const std::string log = Play("2 text \"aX\\\"1\"\n", &r, 8);
  const std::string a = std::to_string(kKeyA), x = std::to_string(kKeyX), q = std::to_string(kKeyQuote),
                    one = std::to_string(kKey1), shift = std::to_string(kShift);
  EXPECT_EQ(log, "2: down " + a + "\n2: up " + a + "\n3: down " + shift + "\n3: down " + x + "\n3: up " + x +
                     "\n3: up " + shift + "\n4: down " + shift + "\n4: down " + q + "\n4: up " + q + "\n4: up " +
                     shift + "\n5: down " + one + "\n5: up " + one + "\n");
}

TEST(InputScript, ThePointerLandsWhereTheScriptSays) {
  // One count moves 1, four counts move 5, ten move 12: a move of 4 or of 13 takes two frames.
  EXPECT_EQ(InputScriptMouseStep(10), 8);
  EXPECT_EQ(InputScriptMouseStep(4), 3);
  EXPECT_EQ(InputScriptMouseStep(-13), -10);
  EXPECT_EQ(InputScriptMouseStep(0), 0);
  Recorder r;
  r.x = 100;
  r.y = 50;
  const std::string log = Play("2 mouse move 104 63\n2 mouse down left\n", &r, 6);
  EXPECT_EQ(r.x, 104);
  EXPECT_EQ(r.y, 63);
  // What follows a move waits for it to land.
  EXPECT_EQ(log, "2: move 3 10\n3: move 1 1\n4: button 1 down\n");
}

TEST(InputScript, APointerThatCannotArriveEndsTheRun) {
  Recorder r;
  r.limit = 20;
  std::string error;
  Play("1 mouse move 40 0\n", &r, 20, &error);
  EXPECT_EQ(error, "t.input:1: the pointer cannot reach (40, 0)");
}

TEST(InputScript, AWaitShiftsTheLinesAfterIt) {
  InputScriptRegisterCondition("state", 1, Ready);
  Recorder r;
  g_ready = false;
  InputScriptRunner runner(Parse("2 wait state play 30\n2 key down X\n4 key up X\n"), "t.input", &r);
  std::string error;
  for (int32 f = 0; f <= 12; ++f) {
    r.frame = f + 1;
    g_ready = f + 1 >= 7;  // the state is reached in frame 7
    ASSERT_TRUE(runner.FrameEnded(f, &error)) << error;
  }
  EXPECT_TRUE(runner.Done());
  ASSERT_EQ(r.log.size(), 2u);
  EXPECT_EQ(r.log[0], "7: down 45");
  EXPECT_EQ(r.log[1], "9: up 45");
}

TEST(InputScript, AWaitThatNeverHoldsTimesOut) {
  InputScriptRegisterCondition("state", 1, Ready);
  g_ready = false;
  Recorder r;
  InputScriptRunner runner(Parse("1 close\n3 wait state play 2.5\n"), "t.input", &r);
  std::string error;
  int32 f = 0;
  for (; f < 100 && runner.FrameEnded(f, &error); ++f) r.now += 0.5;
  EXPECT_EQ(error, "t.input:2: wait state timed out after 2.500000 s");
  EXPECT_LT(f, 20);
}

// A state that shows nothing for a while (no frames end): its wait still ends, and times out.
TEST(InputScript, AWaitEndsAndTimesOutBetweenFrames) {
  InputScriptRegisterCondition("state", 1, Ready);
  g_ready = false;
  Recorder r;
  InputScriptRunner runner(Parse("2 wait state play 2\n2 key down X\n3 key up X\n"), "t.input", &r);
  std::string error;
  for (int32 f = 0; f <= 2; ++f) ASSERT_TRUE(runner.FrameEnded(f, &error)) << error;
  ASSERT_TRUE(runner.Idle(&error));
  EXPECT_TRUE(r.log.empty());
  g_ready = true;
  ASSERT_TRUE(runner.Idle(&error));
  ASSERT_EQ(r.log.size(), 1u);  // the line of the wait's own frame at once
  ASSERT_TRUE(runner.Idle(&error));
  ASSERT_TRUE(runner.FrameEnded(3, &error));
  EXPECT_EQ(r.log.size(), 1u);  // the next one a frame after the frame under way
  ASSERT_TRUE(runner.FrameEnded(4, &error));
  EXPECT_EQ(r.log.size(), 2u);

  g_ready = false;
  InputScriptRunner late(Parse("1 wait state play 2\n"), "t.input", &r);
  ASSERT_TRUE(late.FrameEnded(0, &error));
  r.now += 1.5;
  EXPECT_TRUE(late.Idle(&error));
  r.now += 1.0;
  EXPECT_FALSE(late.Idle(&error));
  EXPECT_EQ(error, "t.input:1: wait state timed out after 2.000000 s");
}

// A wait that an idle pass ends before the frame's end, or the frame's end itself: the lines
// after it keep their frames either way (two runs of one script show the same pictures).
TEST(InputScript, AnIdlePassBeforeTheFrameEndMovesNoLine) {
  InputScriptRegisterCondition("state", 1, Ready);
  std::vector<std::string> logs;
  for (const bool idleFirst : {false, true}) {
    g_ready = false;
    Recorder r;
    InputScriptRunner runner(Parse("1 wait state play 30\n3 key down X\n5 key up X\n"), "t.input", &r);
    std::string error;
    for (int32 f = 0; f <= 12; ++f) {
      r.frame = f + 1;
      g_ready = f >= 4;  // the state begins while frame 5 is under way
      if (idleFirst) {
        ASSERT_TRUE(runner.Idle(&error)) << error;
      }
      ASSERT_TRUE(runner.FrameEnded(f, &error)) << error;
    }
    EXPECT_TRUE(runner.Done());
    std::string all;
    for (const std::string& line : r.log) all += line + "\n";
    logs.push_back(all);
  }
  EXPECT_EQ(logs[0], "7: down 45\n9: up 45\n");
  EXPECT_EQ(logs[1], logs[0]);
}

bool g_pressed = false;
bool Press(const std::vector<std::string>& args, std::string* error) {
  if (args[0] != "OK") {
    *error = "no button " + args[0];
    return false;
  }
  g_pressed = true;
  return true;
}

TEST(InputScript, ModulesAddEventsOfTheirOwn) {
  InputScriptRegisterEvent("dialog-press", 1, Press);
  Recorder r;
  std::string error;
  Play("1 dialog-press OK\n", &r, 2, &error);
  EXPECT_TRUE(g_pressed);
  EXPECT_TRUE(error.empty()) << error;
  Play("1 dialog-press Maybe\n", &r, 2, &error);
  EXPECT_EQ(error, "t.input:1: no button Maybe");
  std::vector<InputScriptEvent> events;
  EXPECT_FALSE(InputScriptParse("1 dialog-press\n", "t.input", &events, &error));
  EXPECT_NE(error.find("takes 1 argument"), std::string::npos);
}

}  // namespace
