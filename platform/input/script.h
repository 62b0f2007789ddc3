// plat input, scripted back end: deterministic devices for tests.
//
// Keys, mouse motion and buttons, joystick axes, buttons and hats, and lost devices are given
// with the number of the input poll they belong to (InPollBegin counts polls from 1); input for
// a poll that has already begun goes in at once. The fake joystick has the axes, buttons and
// hats it is given, may play force feedback and may refuse ranges (it keeps 0..65535); its
// effects and the mouse's grab and warps are recorded. Construction installs the script as the
// input back end; destruction closes the device layer and puts SDL back. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/input.h"

namespace plat {

class InputScript final : public InBackend {
 public:
  struct Joystick {
    int32_t axes = 4;
    int32_t buttons = 10;
    int32_t hats = 1;
    bool forceFeedback = false;
    bool refusesRange = false;
  };

  InputScript();
  ~InputScript() override;
  InputScript(const InputScript&) = delete;
  InputScript& operator=(const InputScript&) = delete;

  InputScript& FailOpen(int32_t result);  // the device layer does not open
  InputScript& NoKeyboard();
  InputScript& AttachJoystick(const Joystick& joystick);  // found by the next joystick open

  InputScript& Key(int poll, uint32_t scanCode, bool down);
  InputScript& MouseMove(int poll, int32_t dx, int32_t dy, int32_t dz = 0);
  InputScript& MouseButton(int poll, int32_t button, bool down);  // 1 left, 2 right, 3 middle, 4
  InputScript& JoyAxis(int poll, int32_t axis, int32_t raw);      // kInAxis*, -32768..32767
  InputScript& JoyButton(int poll, int32_t button, bool down);    // 1..128
  InputScript& JoyHat(int poll, int32_t hat, uint32_t pov);
  InputScript& Lose(int poll, InDevice device);

  int polls() const { return polls_; }
  bool mouseGrabbed() const { return grabbed_; }
  const std::vector<std::pair<int32_t, int32_t>>& warps() const { return warps_; }
  // One line per effect call: "create 1 dur=100000 gain=2500 dir=0 mag=10000", "start 1 x1",
  // "stop 1", "gain 1 5000", "dir 1 9000", "release 1".
  const std::vector<std::string>& effectLog() const { return effectLog_; }
  void Log(std::string line) { effectLog_.push_back(std::move(line)); }

  int32_t Open() override;
  void Close() override {}
  bool HasKeyboard() override { return keyboard_; }
  void PollBegin() override;
  void MouseGrab(HWND window, bool grab) override;
  bool MouseWarp(HWND window, int32_t x, int32_t y) override;
  bool JoyOpen(InJoyCaps* caps) override;
  void JoyClose() override {}
  bool JoyAcceptsRange(int32_t, int32_t, int32_t) override { return !joystick_.refusesRange; }
  int32_t JoyAcquire() override { return kInOk; }
  int32_t JoyRead(InJoyRaw* raw) override;
  InEffect* EffectCreate(const InEffectDesc& desc) override;

 private:
  struct Step {
    int poll;
    enum Kind { kKey, kMotion, kMouseButton, kAxis, kJoyButton, kHat, kLose } kind;
    int32_t a, b, c;
  };
  InputScript& Add(const Step& step);
  void Apply(const Step& step);

  std::vector<Step> steps_;
  int polls_ = 0;
  int32_t openResult_ = kInOk;
  bool keyboard_ = true;
  bool attached_ = false;
  Joystick joystick_;
  InJoyRaw raw_{};
  bool grabbed_ = false;
  std::vector<std::pair<int32_t, int32_t>> warps_;
  std::vector<std::string> effectLog_;
  int effects_ = 0;
};

}  // namespace plat
