// plat msgbox: modal message boxes and the alert beep.
//
// A box goes to SDL's message box when a display is there, to the standard error stream when
// there is none (headless runs answer with the default button), and to an installed sink in
// tests, which records the box and gives the answer. Flag and answer values are the classic
// ones, since callers combine and compare them as numbers. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/types/types.h"

namespace plat {

// Buttons (low four bits), icon (next four), default button.
enum : uint32_t {
  kMbOk = 0x0,
  kMbOkCancel = 0x1,
  kMbYesNoCancel = 0x3,
  kMbYesNo = 0x4,
  kMbRetryCancel = 0x5,
  kMbIconError = 0x10,
  kMbIconQuestion = 0x20,
  kMbIconWarning = 0x30,
  kMbIconInformation = 0x40,
  kMbDefButton2 = 0x100,
  kMbDefButton3 = 0x200,
};

// Answers.
enum : int {
  kIdOk = 1,
  kIdCancel = 2,
  kIdRetry = 4,
  kIdYes = 6,
  kIdNo = 7,
};

// Shows a box and waits for the answer. owner may be null.
int MsgBoxShow(HWND owner, const std::string& text, const std::string& caption, uint32_t flags);

// The answer a box gives when nobody can be asked: its default button.
int MsgBoxDefaultAnswer(uint32_t flags);

// Receives every box instead of the screen and returns the answer. An empty sink restores the
// real boxes.
using MsgBoxSink =
    std::function<int(HWND owner, const std::string& text, const std::string& caption, uint32_t flags)>;
void MsgBoxSetSink(MsgBoxSink sink);

// The alert sound of a box of that icon (kMbIconError ...): the terminal's bell on the standard
// error stream when it is a terminal, else nothing; an installed sink gets it instead.
void MsgBeep(uint32_t type);
using MsgBeepSink = std::function<void(uint32_t type)>;
// An empty sink restores the bell.
void MsgBeepSetSink(MsgBeepSink sink);

}  // namespace plat
