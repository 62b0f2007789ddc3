// The --input scripts from untrusted bytes: read as the program reads them, then played through
// a recording sink for at most 3,000 frames (the pointer moving by the mouse's factor inside a
// small area, the wait conditions answering by the frame, a clock of 0.1 s a frame). A refused
// script names "file:line: reason" with a line that exists; an accepted one keeps its frames in
// order and, once played, ends done or with a reason of the same form.
// Seeds: scripts of every event and condition, the menus through the mouse, the menu bar's
// items and dialogs (fuzz_inputscript --write-seeds).
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/kfuzz.h"
#include "game/input_script.h"
#include "platform/fs/fs.h"

namespace {

constexpr int32 kFrames = 3000;
constexpr int32 kArea = 640;

class Sink final : public InputScriptSink {
 public:
  bool Key(uint32 scan, bool) override { return scan != 0 && scan < 0x100; }
  bool MouseMotion(int32 dx, int32 dy) override {
    x = std::clamp(x + static_cast<int32>(dx * 1.3f), 0, kArea - 1);
    y = std::clamp(y + static_cast<int32>(dy * 1.3f), 0, kArea - 1);
    return true;
  }
  bool MouseButton(int32 b, bool) override { return b >= 1 && b <= 3; }
  bool Pointer(int32* px, int32* py) override {
    *px = x;
    *py = y;
    return true;
  }
  bool JoyAttach(int32, int32) override { return true; }
  bool JoyAxis(int32, int32) override { return true; }
  bool JoyButton(int32, bool) override { return true; }
  void Close() override {}
  double NowSeconds() override { return now; }
  int32 x = 0, y = 0;
  double now = 0.0;
};

int32 g_frame = 0;
bool EveryThird(const std::vector<std::string>&) { return g_frame % 3 == 0; }
bool Never(const std::vector<std::string>&) { return false; }
bool Event(const std::vector<std::string>& args, std::string* error) {
  if (args[0].empty()) *error = "empty";
  return !args[0].empty();
}

bool NamesAPlace(const std::string& error, int32 lines) {
  const std::string prefix = "s.input:";
  if (error.rfind(prefix, 0) != 0) return false;
  const size_t colon = error.find(':', prefix.size());
  if (colon == std::string::npos || error.compare(colon, 2, ": ") != 0) return false;
  const int32 line = std::stoi(error.substr(prefix.size(), colon - prefix.size()));
  return line >= 1 && line <= lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    InputScriptRegisterCondition("state", 1, EveryThird);
    InputScriptRegisterCondition("net-players", 1, Never);
    InputScriptRegisterCondition("dialog", 1, EveryThird);
    InputScriptRegisterEvent("menu", 1, Event);
    InputScriptRegisterEvent("dialog", 1, Event);
    return true;
  }();
  (void)registered;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int32 lines = static_cast<int32>(std::count(text.begin(), text.end(), '\n')) + 1;
  std::vector<InputScriptEvent> events;
  std::string error;
  if (!InputScriptParse(text, "s.input", &events, &error)) {
    KFUZZ_CHECK(events.empty() && NamesAPlace(error, lines));
    return 0;
  }
  for (size_t i = 1; i < events.size(); ++i) KFUZZ_CHECK(events[i - 1].frame <= events[i].frame);
  Sink sink;
  InputScriptRunner runner(std::move(events), "s.input", &sink);
  bool ok = true;
  for (g_frame = 0; g_frame < kFrames && ok && !runner.Done(); ++g_frame) {
    ok = runner.FrameEnded(g_frame, &error);
    sink.now += 0.1;
  }
  if (!ok) KFUZZ_CHECK(NamesAPlace(error, lines));
  return 0;
}

extern "C" int KFuzzWriteSeeds(const char* folder) {
  const struct {
    const char* name;
    const char* text;
  } seeds[] = {
      {"every-event",
       "# one of each\n0 joy attach 4 10\n1 key down Left Ctrl\n1 key up Left Ctrl\n2 text \"Hi \\\"x\\\\\"\n"
       "3 mouse move 100 50\n3 mouse down left\n4 mouse up left\n5 joy axis 2 -32768\n5 joy button 1 down\n"
       "6 joy button 1 up\n7 menu 40019\n8 close\n"},
      {"waits", "1 wait state play 30\n2 key down Tab\n3 key up Tab\n3 wait dialog 101 2.5\n4 text \"ok\"\n"
                "9 wait net-players 2 0.5\n"},
      {"bad", "2 key down Space\n1 key up Space\n"},
      {"far-pointer", "1 mouse move 5000 3\n2 close\n"},
      {"menus", "3 menu 104\n4 wait state mainmenu 60\n6 mouse move 320 154\n30 mouse down left\n31 mouse up left\n"
                "32 wait state newgame 30\n34 text \"Ada Quill\"\n40 key down Escape\n41 key up Escape\n"},
      {"dialogs", "2 menu 107\n3 wait dialog 103 5\n4 dialog OK\n5 menu 40019\n6 wait dialog 136 5\n7 dialog 2\n"
                  "8 dialog Cancel\n"},
  };
  for (const auto& s : seeds) {
    const std::string text = s.text;
    if (!plat::WriteFileAtomic(std::string(folder) + "/" + s.name, text.data(), text.size())) return 1;
  }
  return 0;
}
