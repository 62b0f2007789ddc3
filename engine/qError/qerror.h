// qError: the engine's diagnostics report.
//
// Every module reports through qErrPrintf with a severity (QERR_* below), its source file, the
// line and a printf format. The report goes nowhere by default, so reporting never fails and
// never slows a frame; a sink can be installed to observe reports (tests, a debug log).
// Callable from any thread; the sink, when set, must be thread-safe.
#pragma once

#include <cstdarg>
#include <string>

#include "qtypes.h"

enum : int32 {
  QERR_INFO = 0x100,
  QERR_WARNING = 0x200,
  QERR_ERROR = 0x400,
  QERR_FATAL = 0x800,
};

// Reports one diagnostic. Never fails; does nothing unless a sink is installed.
void qErrPrintf(int32 severity, const char* file, int32 line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Receives every report, already formatted. Pass nullptr to remove the sink.
using qErrSink = void (*)(int32 severity, const char* file, int32 line, const std::string& text);
void qErrSetSink(qErrSink sink);

// Convenience for modules: qERR(QERR_WARNING, "bad value %d", v).
#define qERR(severity, ...) qErrPrintf((severity), __FILE__, __LINE__, __VA_ARGS__)
