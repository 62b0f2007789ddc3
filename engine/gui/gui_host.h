// What the menu toolkit asks of input and sound, gathered in one table: the pointer state the
// event pump reads each frame, the flush of pending input after a click, and the sound look-up,
// play and stop of button and screen sounds. The defaults are the input and sound modules'
// own calls; tests install a scripted pointer and a recording sound double.
// Threads: set it on the main thread before screens run.
#pragma once

#include "qInput/qinput.h"
#include "qtypes.h"

struct qSndSound;
struct qSndVoice;

// Button states of the pointer.
enum : int32 {
  QGUI_BUTTON_UP = 0,
  QGUI_BUTTON_PRESSED = 1,   // went down since the last poll
  QGUI_BUTTON_HELD = 2,
  QGUI_BUTTON_RELEASED = 4,  // went up since the last poll
};

// The pointer as the pump copies it once per frame: the input module's mouse record (x, y in
// pixels; left, right and middle QGUI_BUTTON_*).
using qGuiMouseState = qInMouseState;

struct qGuiHost {
  void (*readMouse)(qGuiMouseState* out);
  void (*flushInput)();
  qSndSound* (*findSound)(const char* name);                // null when there is none
  qSndVoice* (*playSound)(qSndSound* sound, float volume);  // null when it does not start
  int32 (*stopVoice)(qSndVoice* voice);
};

// Installs the table (copied; every entry must be set); null restores the defaults.
void qGuiSetHost(const qGuiHost* host);
const qGuiHost& qGuiGetHost();
