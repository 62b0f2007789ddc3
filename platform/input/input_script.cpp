// The scripted back end of the input devices.
#include <algorithm>

#include "platform/input/script.h"

namespace plat {

namespace {

// An effect that plays nothing and writes each call into the script's log. After Detach it has no
// script: calls answer kInErrNotInitialized and log nothing, not even the release.
class ScriptEffect final : public InEffect {
 public:
  ScriptEffect(InputScript* script, int id) : script_(script), id_(id) {}
  ~ScriptEffect() override { Log("release", ""); }
  int32_t Start(uint32_t iterations) override { return Log("start", "x" + std::to_string(iterations)); }
  int32_t Stop() override { return Log("stop", ""); }
  int32_t SetGain(int32_t gain) override { return Log("gain", std::to_string(gain)); }
  int32_t SetDirection(int32_t direction) override { return Log("dir", std::to_string(direction)); }
  void Detach() override { script_ = nullptr; }

 private:
  int32_t Log(const char* op, const std::string& value) {
    if (script_ == nullptr) return kInErrNotInitialized;
    // Start(3) on effect 1 logs "start 1 x3"; Stop, which has no value, logs "stop 1".
    script_->Log(std::string(op) + " " + std::to_string(id_) + (value.empty() ? "" : " " + value));
    return kInOk;
  }
  InputScript* script_;
  int id_;
};

}  // namespace

// Installs itself, which closes a device layer that is open, so make the script before InOpen.
InputScript::InputScript() {
  InUseBackend(this);
  for (uint32_t& p : raw_.pov) p = kInPovCentred;
}

InputScript::~InputScript() {
  // Left alone when another back end has been installed since. Otherwise an open layer closes
  // here, while the script still exists, and that detaches the effects pointing at it.
  if (&InCurrentBackend() == this) InUseBackend(nullptr);
}

InputScript& InputScript::FailOpen(int32_t result) {
  openResult_ = result;
  return *this;
}

InputScript& InputScript::NoKeyboard() {
  keyboard_ = false;
  return *this;
}

// The device layer takes the caps when the joystick opens, so attach before InJoyOpen.
InputScript& InputScript::AttachJoystick(const Joystick& joystick) {
  attached_ = true;
  joystick_ = joystick;
  return *this;
}

InputScript& InputScript::Key(int poll, uint32_t scanCode, bool down) {
  // A step carries three plain integers whose meaning depends on its kind; Apply casts them back.
  return Add({poll, Step::kKey, static_cast<int32_t>(scanCode), down, 0});
}
InputScript& InputScript::MouseMove(int poll, int32_t dx, int32_t dy, int32_t dz) {
  return Add({poll, Step::kMotion, dx, dy, dz});
}
InputScript& InputScript::MouseButton(int poll, int32_t button, bool down) {
  return Add({poll, Step::kMouseButton, button, down, 0});
}
InputScript& InputScript::JoyAxis(int poll, int32_t axis, int32_t raw) {
  return Add({poll, Step::kAxis, axis, raw, 0});
}
InputScript& InputScript::JoyButton(int poll, int32_t button, bool down) {
  return Add({poll, Step::kJoyButton, button, down, 0});
}
InputScript& InputScript::JoyHat(int poll, int32_t hat, uint32_t pov) {
  return Add({poll, Step::kHat, hat, static_cast<int32_t>(pov), 0});
}
InputScript& InputScript::Lose(int poll, InDevice device) {
  return Add({poll, Step::kLose, static_cast<int32_t>(device), 0, 0});
}

InputScript& InputScript::Add(const Step& step) {
  // A step for a poll already begun takes effect at once. With polls_ at 2, a step for poll 2 is
  // applied here and one for poll 3 waits for the next PollBegin.
  if (step.poll <= polls_) {
    Apply(step);
  } else {
    steps_.push_back(step);
  }
  return *this;
}

// Keys, mouse and losses go through the InFeed calls and are ignored unless that device is
// acquired. Joystick steps change raw_ instead, which keeps its values until a read, acquired or
// not.
void InputScript::Apply(const Step& s) {
  switch (s.kind) {
    case Step::kKey:
      InFeedKey(static_cast<uint32_t>(s.a), s.b != 0);
      break;
    case Step::kMotion:
      InFeedMouseMotion(s.a, s.b, s.c);
      break;
    case Step::kMouseButton:
      // Script buttons count from 1, the feed's from 0: button 1 becomes index 0, and button 0
      // becomes -1, which the feed ignores.
      InFeedMouseButton(s.a - 1, s.b != 0);
      break;
    case Step::kAxis:
      if (s.a >= 0 && s.a < kInAxisCount) raw_.axes[s.a] = std::clamp(s.b, -32768, 32767);
      break;
    case Step::kJoyButton:
      // Counted from 1 here too; numbers outside 1..kInJoyButtons are ignored.
      if (s.a >= 1 && s.a <= kInJoyButtons) raw_.buttons[s.a - 1] = s.b != 0 ? kInKeyDown : 0;
      break;
    case Step::kHat:
      if (s.a >= 0 && s.a < kInJoyHats) raw_.pov[s.a] = static_cast<uint32_t>(s.b);
      break;
    case Step::kLose:
      InFeedLost(static_cast<InDevice>(s.a));
      break;
  }
}

int32_t InputScript::Open() { return openResult_; }

void InputScript::PollBegin() {
  // Counted first, so that steps for the poll now starting are already due in the loop.
  ++polls_;
  // Steps in the order given; those for later polls stay.
  std::vector<Step> later;
  for (const Step& s : steps_) {
    if (s.poll <= polls_) {
      Apply(s);
    } else {
      later.push_back(s);
    }
  }
  steps_ = std::move(later);
}

void InputScript::MouseGrab(HWND, bool grab) { grabbed_ = grab; }

bool InputScript::MouseWarp(HWND window, int32_t x, int32_t y) {
  // Noted even without a window, when the call itself answers false.
  warps_.emplace_back(x, y);
  return window != nullptr;
}

bool InputScript::JoyOpen(InJoyCaps* caps) {
  if (!attached_) return false;
  *caps = InJoyCaps{joystick_.axes, joystick_.buttons, joystick_.hats, joystick_.forceFeedback};
  return true;
}

int32_t InputScript::JoyRead(InJoyRaw* raw) {
  *raw = raw_;
  // A fake with fewer axes, hats or buttons reports nothing on the others, whatever was set.
  for (int32_t a = std::max(joystick_.axes, 0); a < kInAxisCount; ++a) raw->axes[a] = 0;
  // Starts at the first hat the fake lacks: with one hat, slots 1 to 3 read as centred. The max
  // keeps a negative count from indexing before the array.
  for (int32_t h = std::max(joystick_.hats, 0); h < kInJoyHats; ++h) raw->pov[h] = kInPovCentred;
  for (int32_t b = std::max(joystick_.buttons, 0); b < kInJoyButtons; ++b) raw->buttons[b] = 0;
  return kInOk;
}

InEffect* InputScript::EffectCreate(const InEffectDesc& d) {
  // Numbers tell the effects apart in the log and are not used again after a release.
  const int id = ++effects_;
  // InEffectCreate has already clamped gain and magnitude, so the log shows the clamped values.
  Log("create " + std::to_string(id) +
      " dur=" + (d.durationUs == kInInfinite ? std::string("inf") : std::to_string(d.durationUs)) +
      " gain=" + std::to_string(d.gain) + " dir=" + std::to_string(d.direction) + " mag=" + std::to_string(d.magnitude));
  return new ScriptEffect(this, id);
}

}  // namespace plat
