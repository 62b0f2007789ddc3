// app, game states: the base of every screen and mode of the program, and the queued request
// that changes, pushes or pops one.
//
// The application (gameapp.h) keeps states on its stack and calls these operations; the base
// versions do nothing (Enter accepts, Update asks to go on, OnMciNotify answers 1). States are
// owned by whoever made them, normally the derived application, for the whole run.
// Main thread only.
#pragma once

#include "qtypes.h"

class CQGameState {
 public:
  virtual ~CQGameState() = default;

  // The frame window's activation changed: 0 inactive, 1 active, 2 active by a click.
  virtual void Activate(int32 /*state*/) {}
  // A change or push to this state was just queued.
  virtual void OnRequest() {}
  // The loop makes this state current; FALSE refuses it.
  virtual BOOL Enter() { return TRUE; }
  // Once per idle pass while this state is on top; non-zero ends the program.
  virtual BOOL Update() { return FALSE; }
  // A change or pop away from this state was just queued.
  virtual void OnLeaveRequest() {}
  // The loop takes this state off the stack (change or pop).
  virtual void Exit() {}
  // Another state was pushed over this one, and popped off again.
  virtual void Pause(int32 /*value*/) {}
  virtual void Resume(int32 /*value*/) {}
  // A CD-audio notification, after the sound module has seen it.
  virtual int32 OnMciNotify(WPARAM /*flags*/, LPARAM /*deviceId*/) { return 1; }

 protected:
  CQGameState() = default;
};

// Request kinds.
enum : int32 { QSTATE_POP = 1, QSTATE_PUSH = 2, QSTATE_CHANGE = 3 };

struct CQStateRequest {
  int32 reserved;      // always 0
  int32 kind;          // QSTATE_*
  CQGameState* state;  // the state to push or change to; null for a pop
  int32 value;         // handed to Pause (push) or Resume (pop)
};
