// input_script: the scripted input of `korvel --input FILE`, a testing aid that plays a person's
// keys, mouse and joystick into the real input layer at chosen frames, and waits for the
// program to reach a state.
//
// The file is text, one event a line: "FRAME EVENT ARGS". A '#' starts a comment (to the end of
// the line, outside a quoted text); blank lines are skipped. FRAME is a whole number, and the
// numbers never go down from one line to the next. A frame is one picture shown (see
// game/korvel_aids.h); the events of frame F are pushed as SDL events before the first event
// pump after frame F - 1, so frame F's poll sees them (frames 0 and 1: before the first pump).
//
//   F key down NAME          a key, NAME as SDL names scan codes ("Left Ctrl", "Escape", "X");
//   F key up NAME              the name is the rest of the line
//   F text "..."             one character a frame from F on: the press and release of its key
//                              of the US layout (Shift held around it where the character needs
//                              it); \" and \\ inside the quotes; a character without a key is a
//                              bad line
//   F mouse move X Y         the pointer ends at (X, Y) of the mouse area: the relative motion
//                              that lands there after the mouse's motion factor, over several
//                              frames when one cannot (the engine must be running)
//   F mouse down BUTTON      BUTTON left, right or middle
//   F mouse up BUTTON
//   F joy attach AXES BUTTONS  a virtual joystick (before the engine starts its input, so that
//                              the input layer finds it)
//   F joy axis I V           axis I (0-based) to V (-32768..32767)
//   F joy button I down|up   button I (0-based)
//   F close                  asks the main window to close
//   F menu ID                chooses the menu bar's item of command ID, as a click would (its
//                              popup's update pass first); a missing or grayed item is a failure
//   F dialog BUTTON          presses a button of the open dialog, by its label ("OK") or its id
//   F wait CONDITION ARGS SECONDS
//                            the script holds until the condition is true, at most SECONDS of
//                              real time; the frame numbers of the later lines then count from
//                              the frame the wait ended (a wait may end between frames, while a
//                              state shows nothing: lines of its own frame number go at once,
//                              later ones count from the end of the frame under way). Conditions: "net-players N" (the
//                              session has N players), "state NAME" (the top game state, as
//                              korvel_aids.h names it), "dialog ID" (that dialog is open; the
//                              menu bar's service answers it); later modules register more
//                              (InputScriptRegisterCondition), and more events likewise.
//
// A bad line, or a wait that times out, ends the program with "file:line: reason" on the
// standard error and status 2.
// Threads: the runner is called where frames end (the presenting thread) and from the main
// loop's idle passes, never at once (its caller serialises); parsing anywhere.
#pragma once

#include <string>
#include <vector>

#include "qtypes.h"

// One event of the script.
struct InputScriptEvent {
  enum Kind : int32 {
    kKey,          // a = scan code, b = down
    kMouseMove,    // a = x, b = y
    kMouseButton,  // a = button 1 left, 2 right, 3 middle; b = down
    kJoyAttach,    // a = axes, b = buttons
    kJoyAxis,      // a = axis, b = value
    kJoyButton,    // a = button, b = down
    kClose,
    kWait,         // name, args, seconds
    kCustom,       // name, args: an event a module registered
  };
  int32 frame = 0;  // as the file gives it (text characters: frame + index)
  int32 line = 0;
  Kind kind = kClose;
  int32 a = 0, b = 0;
  std::string name;
  std::vector<std::string> args;
  double seconds = 0.0;
};

// What the runner does to the world; the program's sink pushes SDL events (InputScriptSdlSink).
class InputScriptSink {
 public:
  virtual ~InputScriptSink() = default;
  virtual bool Key(uint32 scanCode, bool down) = 0;
  virtual bool MouseMotion(int32 dx, int32 dy) = 0;
  virtual bool MouseButton(int32 button, bool down) = 0;
  // The pointer as the mouse module holds it; false while there is no mouse.
  virtual bool Pointer(int32* x, int32* y) = 0;
  virtual bool JoyAttach(int32 axes, int32 buttons) = 0;
  virtual bool JoyAxis(int32 axis, int32 value) = 0;
  virtual bool JoyButton(int32 button, bool down) = 0;
  virtual void Close() = 0;
  virtual double NowSeconds() = 0;  // real time, for the bounds of waits
};

// A condition of "wait": true once it holds. An event of a module's own: true when done.
using InputScriptCondition = bool (*)(const std::vector<std::string>& args);
using InputScriptCustomEvent = bool (*)(const std::vector<std::string>& args, std::string* error);
// Registers a condition or an event by name with its count of arguments (a name registered
// again takes the new one). The built-in conditions are registered by the program's aids.
void InputScriptRegisterCondition(const char* name, int32 argCount, InputScriptCondition condition);
void InputScriptRegisterEvent(const char* name, int32 argCount, InputScriptCustomEvent event);

// The events of a script's text, in the order they go out; false with "file:line: reason" in
// *error for the first bad line.
bool InputScriptParse(const std::string& text, const std::string& fileName, std::vector<InputScriptEvent>* events,
                      std::string* error);

// Plays the parsed events through a sink as frames end.
class InputScriptRunner {
 public:
  InputScriptRunner(std::vector<InputScriptEvent> events, std::string fileName, InputScriptSink* sink);
  // Frame `frame` has ended (0: before the first pump): pushes what frame + 1 and earlier hold,
  // checks a wait, moves the pointer on. False with "file:line: reason" in *error when a wait
  // timed out, the pointer cannot reach its target or an event could not be pushed.
  bool FrameEnded(int32 frame, std::string* error);
  // Between frames (a state that shows nothing for a while): a pending wait is checked again,
  // with its time bound. When it holds, the lines of its own frame go out at once and the later
  // ones count from the end of the frame under way, as if the wait had ended there: an idle
  // pass that comes first moves no line to another frame. Nothing else happens here. False as
  // FrameEnded.
  bool Idle(std::string* error);
  bool Done() const;  // every event out and no move or wait pending

 private:
  bool Step(int32 frame, bool idle, std::string* error);
  bool MovePointer(std::string* error);
  bool Fail(const InputScriptEvent& e, const std::string& reason, std::string* error) const;

  std::vector<InputScriptEvent> events_;
  std::string fileName_;
  InputScriptSink* sink_;
  size_t next_ = 0;
  int32 lastFrame_ = 0;
  int32 offset_ = 0;  // frames the waits so far have added
  bool waiting_ = false;
  double waitStart_ = 0.0;
  const InputScriptEvent* move_ = nullptr;  // a pointer move still under way
  int32 moveLastX_ = 0, moveLastY_ = 0, moveStalls_ = 0;
};

// The program's sink: SDL events through the platform's input layer, the mouse module's pointer.
class InputScriptSdlSink final : public InputScriptSink {
 public:
  explicit InputScriptSdlSink(HWND window) : window_(window) {}
  bool Key(uint32 scanCode, bool down) override;
  bool MouseMotion(int32 dx, int32 dy) override;
  bool MouseButton(int32 button, bool down) override;
  bool Pointer(int32* x, int32* y) override;
  bool JoyAttach(int32 axes, int32 buttons) override;
  bool JoyAxis(int32 axis, int32 value) override;
  bool JoyButton(int32 button, bool down) override;
  void Close() override;
  double NowSeconds() override;
  HWND window_;
};

// The relative motion, before the mouse's factor, that moves the pointer by as much of delta as
// one step can: the exact step when there is one, else the largest below it.
int32 InputScriptMouseStep(int32 delta);
