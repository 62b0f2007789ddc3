// The engine's module start-up and shutdown, in their one fixed order. The engine application's
// InitEngine and ShutdownEngine are these; a derived application calls them inside its own.
//
// Each start's result is printed to the standard output (the .out log once the frame window
// has redirected it) as "<name>: PASSED" or "FAILED". Main thread only.
#pragma once

#include "qtypes.h"

// Starts every engine module; a failing module is printed and the rest still start. TRUE.
BOOL qEngineStartModules(HWND mainWindow);
// Stops every engine module in the reverse-dependency order; results are ignored.
void qEngineStopModules();
