// qUtil internals shared between its source files; not part of the module's interface.
#pragma once

// Return the frame clock and the numbered-name state to their first values (qUtlShutdown).
void qUtlClockRestore();
void qUtlNumberedNameRestore();
