// qUtil: engine utilities: the frame clock, the log files and display state, message texts
// by number, and file and path helpers.
#pragma once

#include <string>

#include "qtypes.h"

// ---- Log files and the display-active state ----

// ---- Frame clock ----

// ---- Message texts ----

// ---- Files and paths ----
