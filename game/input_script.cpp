// input_script: the reader of `--input` scripts and the runner that plays them as frames end.
#include "game/input_script.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

#include "platform/events/events.h"
#include "platform/input/input.h"
#include "qInput/qinput.h"

namespace {

// One entry type serves both tables. Each register function fills only its own pointer and leaves
// the other null, and the runner tests the pointer before it calls.
struct Registered {
  int32 argCount = 0;
  InputScriptCondition condition = nullptr;
  InputScriptCustomEvent event = nullptr;
};

// One lock covers both tables. This static and the two below are built on first use, so a module
// may register during its own static initialisation, whatever the link order.
std::mutex& RegistryLock() {
  static std::mutex m;
  return m;
}
std::map<std::string, Registered>& Conditions() {
  static std::map<std::string, Registered> m;
  return m;
}
std::map<std::string, Registered>& Events() {
  static std::map<std::string, Registered> m;
  return m;
}

// Copies the entry out while the lock is held, so the callback runs after the lock is released and
// may itself register names without deadlock. *out is left alone when the name is missing.
bool Lookup(std::map<std::string, Registered>& table, const std::string& name, Registered* out) {
  const std::lock_guard<std::mutex> lock(RegistryLock());
  const auto it = table.find(name);
  if (it == table.end()) return false;
  *out = it->second;
  return true;
}

// Far enough below the int32 limit that a text, which adds one frame a character on a line of at
// most 4096 bytes, cannot overflow its frame number.
constexpr int32 kMaxFrame = 100000000;
constexpr int32 kMaxStalls = 3;
constexpr size_t kMaxLineBytes = 4096;

// The whole string must be the number: from_chars skips no blanks and takes no plus sign, and the
// end test refuses "12x". An empty or overflowing text fails through ec. *out is written only on
// success.
bool Number(const std::string& s, int32 low, int32 high, int32* out) {
  int32 v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < low || v > high) return false;
  *out = v;
  return true;
}

bool Seconds(const std::string& s, double* out) {
  double v = 0.0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Written as !(v > 0.0) so that a NaN, which from_chars can read, is refused along with zero and
  // negatives; infinity fails the upper bound.
  if (ec != std::errc() || end != s.data() + s.size() || !(v > 0.0) || v > 86400.0) return false;
  *out = v;
  return true;
}

// Words split on blanks and tabs; a quoted text stays one word (quotes and escapes taken off).
// "#" outside quotes ends the line. False for an unclosed quote or a bad escape.
bool Words(const std::string& line, std::vector<std::string>* words, std::vector<bool>* quoted, std::string* why) {
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    // A carriage return counts as a blank, so files with CRLF line ends read the same.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') break;
    std::string word;
    // A quote opens a text only where a word starts; inside a bare word it is an ordinary
    // character. The closing quote ends the word even with no blank after it.
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\') {
          if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
            *why = "only \\\" and \\\\ may follow a backslash";
            return false;
          }
          word += line[i++];
          continue;
        }
        word += d;
      }
      if (!closed) {
        *why = "the text has no closing quote";
        return false;
      }
      // Pushed even when empty, so "" still counts as a word. The two vectors grow together:
      // quoted[i] belongs to words[i].
      words->push_back(word);
      quoted->push_back(true);
      continue;
    }
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') word += line[i++];
    words->push_back(word);
    quoted->push_back(false);
  }
  return true;
}

// The rest of the line after the n-th word (the key names keep their blanks).
std::string RestAfter(const std::string& line, int32 wordsToSkip) {
  // Works on the raw line, because Words has already split the name and lost its blanks. For "12
  // key down Left Ctrl # hold", skipping three words gives "Left Ctrl".
  size_t i = 0;
  for (int32 w = 0; w < wordsToSkip; ++w) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
  }
  std::string rest = line.substr(std::min(i, line.size()));
  const size_t hash = rest.find('#');
  if (hash != std::string::npos) rest.resize(hash);
  const size_t first = rest.find_first_not_of(" \t");
  const size_t last = rest.find_last_not_of(" \t\r");
  return first == std::string::npos ? std::string() : rest.substr(first, last - first + 1);
}

// The key, and Shift, of each character of the US layout.
bool KeyOfCharacter(char c, uint32* scan, bool* shift) {
  // The keys without Shift are tried first, so a character that has a plain key never gets Shift
  // pressed around it. Among several keys the lowest scan code wins.
  for (int32 s = 1; s <= 0xDD; ++s) {
    if (qInKbdKeyToChar(s) == static_cast<unsigned char>(c)) {
      *scan = static_cast<uint32>(s);
      *shift = false;
      return true;
    }
  }
  for (int32 s = 1; s <= 0xDD; ++s) {
    if (qInKbdKeyToChar(QIN_KEY_SHIFT | s) == static_cast<unsigned char>(c)) {
      *scan = static_cast<uint32>(s);
      *shift = true;
      return true;
    }
  }
  return false;
}

constexpr uint32 kLeftShift = 0x2A;

// Appends the events of one line. A blank or comment line returns true and appends nothing. On
// false, *why holds the reason and *out may already hold part of a text's events; InputScriptParse
// then clears the whole list.
bool ParseLine(const std::string& line, int32 lineNumber, std::vector<InputScriptEvent>* out, std::string* why) {
  std::vector<std::string> w;
  std::vector<bool> quoted;
  if (!Words(line, &w, &quoted, why)) return false;
  if (w.empty()) return true;
  InputScriptEvent e;
  e.line = lineNumber;
  if (quoted[0] || !Number(w[0], 0, kMaxFrame, &e.frame)) {
    *why = "a line starts with its frame number";
    return false;
  }
  if (w.size() < 2) {
    *why = "no event after the frame number";
    return false;
  }
  const std::string& ev = w[1];
  const size_t n = w.size();
  // Leaves its own reason in *why on failure. The key and mouse branches put in their general
  // usage line only when *why is still empty, so the more exact message survives.
  auto downUp = [&](const std::string& s, int32* b) {
    if (s == "down" || s == "up") {
      *b = s == "down";
      return true;
    }
    *why = "down or up, not '" + s + "'";
    return false;
  };
  if (ev == "key") {
    if (n < 4 || !downUp(w[2], &e.b)) {
      if (why->empty()) *why = "key down NAME or key up NAME";
      return false;
    }
    const std::string name = RestAfter(line, 3);
    e.a = static_cast<int32>(plat::InSdlScanCodeFromName(name.c_str()));
    // A scan code of 0 means that the name is unknown.
    if (e.a == 0) {
      *why = "no key is named '" + name + "'";
      return false;
    }
    e.kind = InputScriptEvent::kKey;
    out->push_back(e);
    return true;
  }
  if (ev == "text") {
    if (n != 3 || !quoted[2]) {
      *why = "text \"...\"";
      return false;
    }
    int32 frame = e.frame;
    for (const char c : w[2]) {
      uint32 scan = 0;
      bool shift = false;
      if (!KeyOfCharacter(c, &scan, &shift)) {
        *why = std::string("no key types the character '") + c + "'";
        return false;
      }
      InputScriptEvent k = e;
      k.kind = InputScriptEvent::kKey;
      k.frame = frame++;
      auto push = [&](uint32 code, bool down) {
        k.a = static_cast<int32>(code);
        k.b = down;
        out->push_back(k);
      };
      if (shift) push(kLeftShift, true);
      push(scan, true);
      push(scan, false);
      if (shift) push(kLeftShift, false);
    }
    return true;
  }
  if (ev == "mouse") {
    // Tested before the button forms, since downUp would refuse the word "move".
    if (n >= 3 && w[2] == "move") {
      if (n != 5 || !Number(w[3], 0, 1 << 20, &e.a) || !Number(w[4], 0, 1 << 20, &e.b)) {
        *why = "mouse move X Y, with X and Y whole numbers from 0";
        return false;
      }
      e.kind = InputScriptEvent::kMouseMove;
      out->push_back(e);
      return true;
    }
    if (n == 4 && downUp(w[2], &e.b)) {
      static const char* const kButtons[] = {"left", "right", "middle"};
      for (int32 i = 0; i < 3; ++i) {
        // Buttons count from 1, so e.a still being 0 after the loop means that no name matched.
        if (w[3] == kButtons[i]) e.a = i + 1;
      }
      if (e.a == 0) {
        *why = "the mouse buttons are left, right and middle";
        return false;
      }
      e.kind = InputScriptEvent::kMouseButton;
      out->push_back(e);
      return true;
    }
    if (why->empty()) *why = "mouse move X Y, mouse down BUTTON or mouse up BUTTON";
    return false;
  }
  if (ev == "joy") {
    // Each form tests its keyword before it parses numbers, so a form that does not apply writes
    // nothing into e.
    if (n == 5 && w[2] == "attach" && Number(w[3], 0, 6, &e.a) && Number(w[4], 0, 32, &e.b)) {
      e.kind = InputScriptEvent::kJoyAttach;
    } else if (n == 5 && w[2] == "axis" && Number(w[3], 0, 5, &e.a) && Number(w[4], -32768, 32767, &e.b)) {
      e.kind = InputScriptEvent::kJoyAxis;
    } else if (n == 5 && w[2] == "button" && Number(w[3], 0, 31, &e.a) && downUp(w[4], &e.b)) {
      e.kind = InputScriptEvent::kJoyButton;
    } else {
      *why = "joy attach AXES BUTTONS, joy axis I V or joy button I down|up";
      return false;
    }
    out->push_back(e);
    return true;
  }
  if (ev == "close") {
    if (n != 2) {
      *why = "close takes nothing";
      return false;
    }
    e.kind = InputScriptEvent::kClose;
    out->push_back(e);
    return true;
  }
  Registered r;
  // The name is looked up while parsing, so a condition must be registered before the script is
  // parsed. The same holds for module events below.
  if (ev == "wait") {
    if (n < 4 || !Lookup(Conditions(), w[2], &r)) {
      *why = n < 4 ? "wait CONDITION ARGS SECONDS" : "no condition is named '" + w[2] + "'";
      return false;
    }
    // The four fixed words are the frame, "wait", the condition and the seconds. "50 wait
    // net-players 2 30" has five words, which fits a condition of one argument: args is {"2"} and
    // seconds is 30.
    if (static_cast<int32>(n) != 4 + r.argCount || !Seconds(w[n - 1], &e.seconds)) {
      *why = "wait " + w[2] + " takes " + std::to_string(r.argCount) + " argument(s) and a time in seconds";
      return false;
    }
    e.kind = InputScriptEvent::kWait;
    e.name = w[2];
    e.args.assign(w.begin() + 3, w.end() - 1);
    out->push_back(e);
    return true;
  }
  // Registered events come last, so one registered under a built-in word such as "key" is never
  // reached.
  if (Lookup(Events(), ev, &r)) {
    if (static_cast<int32>(n) != 2 + r.argCount) {
      *why = ev + " takes " + std::to_string(r.argCount) + " argument(s)";
      return false;
    }
    e.kind = InputScriptEvent::kCustom;
    e.name = ev;
    e.args.assign(w.begin() + 2, w.end());
    out->push_back(e);
    return true;
  }
  *why = "no event is named '" + ev + "'";
  return false;
}

}  // namespace

void InputScriptRegisterCondition(const char* name, int32 argCount, InputScriptCondition condition) {
  const std::lock_guard<std::mutex> lock(RegistryLock());
  Conditions()[name] = Registered{argCount, condition, nullptr};
}

void InputScriptRegisterEvent(const char* name, int32 argCount, InputScriptCustomEvent event) {
  const std::lock_guard<std::mutex> lock(RegistryLock());
  Events()[name] = Registered{argCount, nullptr, event};
}

bool InputScriptParse(const std::string& text, const std::string& fileName, std::vector<InputScriptEvent>* events,
                      std::string* error) {
  // Emptied here and again on failure, so the caller never sees events of an earlier parse or of a
  // script that is only half read.
  events->clear();
  int32 lineNumber = 0;
  int32 lastFrame = 0;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    // Steps over the newline. A last line without one is still read, and a newline at the very end
    // starts no further line.
    start = end + 1;
    ++lineNumber;
    std::string why;
    const size_t before = events->size();
    if (line.size() > kMaxLineBytes) {
      why = "the line is longer than 4096 bytes";
    } else if (line.find('\0') != std::string::npos) {
      // The key name is passed on through c_str(), where a zero byte would cut it short.
      why = "the line holds a zero byte";
    } else if (ParseLine(line, lineNumber, events, &why) && events->size() > before &&
               (*events)[before].frame < lastFrame) {
      why = "frame " + std::to_string((*events)[before].frame) + " comes after frame " + std::to_string(lastFrame);
    }
    if (!why.empty()) {
      *error = fileName + ":" + std::to_string(lineNumber) + ": " + why;
      events->clear();
      return false;
    }
    if (events->size() > before) lastFrame = events->back().frame;
  }
  // A text's characters run on over later frames: the events go out in frame order, each
  // line's own events kept in the order written.
  std::stable_sort(events->begin(), events->end(),
                   [](const InputScriptEvent& a, const InputScriptEvent& b) { return a.frame < b.frame; });
  return true;
}

// The sink is kept as a plain pointer and never deleted here, so it must outlive the runner.
InputScriptRunner::InputScriptRunner(std::vector<InputScriptEvent> events, std::string fileName, InputScriptSink* sink)
    : events_(std::move(events)), fileName_(std::move(fileName)), sink_(sink) {}

// A pointer move advances next_ as soon as it starts, so an exhausted list alone does not mean
// that the last move has arrived.
bool InputScriptRunner::Done() const { return next_ >= events_.size() && move_ == nullptr && !waiting_; }

bool InputScriptRunner::Fail(const InputScriptEvent& e, const std::string& reason, std::string* error) const {
  if (error != nullptr) *error = fileName_ + ":" + std::to_string(e.line) + ": " + reason;
  return false;
}

// Undoes the truncation in the motion factor by trying the raw steps around delta / factor. Were
// the factor 1.5, a delta of 4 would give raw 3 (4.5 cut to 4). A delta of 5 has no exact step, as
// raw 3 gives 4 and raw 4 gives 6, so 3 is returned and the next frame covers the last 1.
int32 InputScriptMouseStep(int32 delta) {
  const double factor = static_cast<double>(QIN_MOUSE_MOTION_FACTOR);
  auto moved = [factor](int32 raw) { return static_cast<int32>(std::trunc(raw * factor)); };
  const int32 guess = static_cast<int32>(std::trunc(delta / factor));
  int32 best = 0;
  for (int32 raw = guess - 2; raw <= guess + 2; ++raw) {
    const int32 m = moved(raw);
    if (m == delta) return raw;
    // Only steps that stop short of the target qualify, so the pointer never swings past it. When
    // none does, the result is 0 and the stall count in MovePointer ends the move.
    const bool sameSide = (delta > 0 && m > 0 && m < delta) || (delta < 0 && m < 0 && m > delta);
    if (sameSide && std::abs(m) > std::abs(moved(best))) best = raw;
  }
  return best;
}

// Runs once when a move starts and once at each frame end until it arrives. It measures from the
// pointer's real position each time, so a step that was shortened is made up later.
bool InputScriptRunner::MovePointer(std::string* error) {
  int32 x = 0, y = 0;
  if (!sink_->Pointer(&x, &y)) return Fail(*move_, "the mouse is not running", error);
  if (x == move_->a && y == move_->b) {
    move_ = nullptr;
    return true;
  }
  // A pushed motion may not show at the next look, so a pointer standing still is tolerated
  // kMaxStalls times in a row; the fourth fails the move. Any movement resets the count.
  if (x == moveLastX_ && y == moveLastY_ && ++moveStalls_ > kMaxStalls) {
    return Fail(*move_, "the pointer cannot reach (" + std::to_string(move_->a) + ", " + std::to_string(move_->b) + ")",
                error);
  }
  if (x != moveLastX_ || y != moveLastY_) moveStalls_ = 0;
  moveLastX_ = x;
  moveLastY_ = y;
  if (!sink_->MouseMotion(InputScriptMouseStep(move_->a - x), InputScriptMouseStep(move_->b - y))) {
    return Fail(*move_, "the pointer's motion could not be pushed", error);
  }
  return true;
}

// Steps with frame + 1, because what is pushed now is seen by the next frame's pump. The number is
// kept for Idle, which is given none.
bool InputScriptRunner::FrameEnded(int32 frame, std::string* error) {
  lastFrame_ = frame;
  return Step(frame + 1, false, error);
}

// Acts only during a wait. A pointer move never overlaps one, because Step handles no further line
// until the move is over, so idle passes leave moves alone.
bool InputScriptRunner::Idle(std::string* error) { return !waiting_ || Step(lastFrame_ + 1, true, error); }

bool InputScriptRunner::Step(int32 frame, bool idle, std::string* error) {
  int32 waitFrame = -1;  // lines of the frame of a wait that just ended go at once
  if (move_ != nullptr) {
    if (!MovePointer(error)) return false;
    if (move_ != nullptr) return true;  // the move goes on; what follows waits for it
  }
  while (next_ < events_.size()) {
    const InputScriptEvent& e = events_[next_];
    // Script frames become real ones by adding offset_. The waitFrame test matters after an idle
    // pass, where offset_ already counts from the next frame and would hold back the lines of the
    // wait's own frame.
    if (e.frame + offset_ > frame && e.frame != waitFrame) break;
    bool ok = true;
    switch (e.kind) {
      case InputScriptEvent::kKey:
        ok = sink_->Key(static_cast<uint32>(e.a), e.b != 0);
        break;
      case InputScriptEvent::kMouseButton:
        ok = sink_->MouseButton(e.a, e.b != 0);
        break;
      case InputScriptEvent::kJoyAttach:
        ok = sink_->JoyAttach(e.a, e.b);
        break;
      case InputScriptEvent::kJoyAxis:
        ok = sink_->JoyAxis(e.a, e.b);
        break;
      case InputScriptEvent::kJoyButton:
        ok = sink_->JoyButton(e.a, e.b != 0);
        break;
      case InputScriptEvent::kClose:
        sink_->Close();
        break;
      case InputScriptEvent::kMouseMove:
        // Advanced before the move starts, so that Step resumes with the following line once it
        // ends. move_ points into events_, which must therefore not change while the script plays.
        ++next_;
        move_ = &e;
        // Marks that no position has been read yet, so the first call is not taken for a
        // standstill.
        moveLastX_ = moveLastY_ = -1;
        moveStalls_ = 0;
        return MovePointer(error);
      case InputScriptEvent::kWait: {
        Registered r;
        if (!Lookup(Conditions(), e.name, &r) || r.condition == nullptr) return Fail(e, "no condition " + e.name, error);
        // The clock starts when the wait is first checked, not when the script is loaded, so the
        // frames before it do not use up its time.
        if (!waiting_) {
          waiting_ = true;
          waitStart_ = sink_->NowSeconds();
        }
        // Asked before the time bound, so a condition that holds at a late check still passes.
        if (!r.condition(e.args)) {
          if (sink_->NowSeconds() - waitStart_ > e.seconds) {
            waiting_ = false;
            return Fail(e, "wait " + e.name + " timed out after " + std::to_string(e.seconds) + " s", error);
          }
          // next_ stays on the wait, so the next frame end or idle pass checks it again.
          return true;
        }
        waiting_ = false;
        // Between frames the wait ends as it would at the end of the frame now under way, so
        // the later lines keep their frames whether or not an idle pass came first.
        offset_ = (idle ? frame + 1 : frame) - e.frame;
        waitFrame = e.frame;
        break;
      }
      case InputScriptEvent::kCustom: {
        Registered r;
        std::string why;
        // The event may explain its failure in why; otherwise a general message with its name is
        // used.
        if (!Lookup(Events(), e.name, &r) || r.event == nullptr || !r.event(e.args, &why)) {
          return Fail(e, why.empty() ? e.name + " failed" : why, error);
        }
        break;
      }
    }
    // Shared by the kinds that push through the sink. The moves, waits and custom events report
    // their own failures above.
    if (!ok) return Fail(e, "the event could not be pushed", error);
    ++next_;
  }
  return true;
}

// ---- The program's sink ----

bool InputScriptSdlSink::Key(uint32 scanCode, bool down) { return plat::InSdlPushKey(scanCode, down); }
bool InputScriptSdlSink::MouseMotion(int32 dx, int32 dy) { return plat::InSdlPushMouseMotion(dx, dy); }
bool InputScriptSdlSink::MouseButton(int32 button, bool down) { return plat::InSdlPushMouseButton(button, down); }

bool InputScriptSdlSink::Pointer(int32* x, int32* y) {
  // Checked before the state is read; false makes MovePointer fail the move with "the mouse is not
  // running".
  if (qInMouseIsAvailable() == 0) return false;
  const qInMouseState* m = qInMouseGetState();
  *x = m->x;
  *y = m->y;
  return true;
}

bool InputScriptSdlSink::JoyAttach(int32 axes, int32 buttons) { return plat::InSdlJoyAttach(axes, buttons, 0); }
bool InputScriptSdlSink::JoyAxis(int32 axis, int32 value) { return plat::InSdlJoySetAxis(axis, value); }
bool InputScriptSdlSink::JoyButton(int32 button, bool down) { return plat::InSdlJoySetButton(button, down); }
void InputScriptSdlSink::Close() { plat::EvPost(window_, plat::kMsgClose, 0, 0); }

double InputScriptSdlSink::NowSeconds() {
  // Real time even under the manual clock: a wait's bound is the machine's, not the game's.
  using Clock = std::chrono::steady_clock;
  // Only differences between two readings mean anything. The steady clock never runs backwards, so
  // setting the system time neither shortens nor stretches a wait.
  return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}
