// Inside the input module: what its parts ask of each other.
#pragma once

#include "qInput/qinput.h"

// The window input was started for (null before qInInit and after qInShutdown).
HWND qInGetWindow();
// Back to the state before the module's first start (qInShutdown).
void qInKbdResetModule();
void qInMouseResetModule();
// The handlers of the commands of buttons pressed in this poll (state 1), each looked up afresh,
// so that a handler may push or pop the command map.
void qInCmdDispatchJoyButtons();
void qInCmdDispatchMouseButtons();
int32 qInCmdMapExists();
