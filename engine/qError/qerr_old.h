// qError, legacy report: a shared text buffer that a caller fills and then reports.
//
// Older modules (the scene graph, the models) print their message into qErrText and call
// qErrReport with a level; the text then goes to qErrPrintf like any other report. The buffer is
// shared by every caller and holds QERR_TEXT_SIZE characters; write it only with qErrFormat or
// another bounded print. qErrInit keeps its arguments for a caller that may want them later.
// Main thread only.
#pragma once

#include "qtypes.h"

enum : int32 { QERR_TEXT_SIZE = 1024 };

extern char qErrText[QERR_TEXT_SIZE];

// Prints into qErrText, cut to fit; returns the length the whole text would have had.
int32 qErrFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Reports qErrText with the level (severity) given.
void qErrReport(int32 level);

// Keeps the owner window and the level mask; the log name is not used. Returns 0.
int32 qErrInit(HWND owner, int32 levelMask, const char* logName);
