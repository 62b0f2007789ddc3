// Detail rules: the machine-dependent defaults of the game's settings, read from "detail.qrd".
//
// The file holds, for each setting or flag that has rules, a top-level key with its name whose
// value is a list of rules tried in order; a rule is {condition value}, the condition either the
// string "DEFAULT" or {VARIABLE OPERATOR OPERAND}. The variables describe the machine (a
// DetailMachine record, taken from the system information or injected by tests); the first rule
// whose condition holds gives the value. Operands and values are ints, floats (truncated) or
// symbols of a fixed table (TRUE, HIGH, QVID_640x480x16, ...; case counts, unknown ones are 0).
// A rule of any other shape never matches.
// Owns nothing but the injected machine record. Main thread only.
#pragma once

#include "qtypes.h"

struct qRdrNode;

// What the rules compare against.
struct DetailMachine {
  int32 cpuClass;  // CPU_CLASS: the processor family, 0..7
  int32 cpuMHz;    // CPU_MHZ
  int32 videoKB;   // VIDEO_KB: video memory of the first graphics device
  int32 ramKB;     // RAM_KB
  int32 hwAccel;   // HW_ACCEL: 1 with a 3D accelerator
  int32 mmx;       // the MMX flag of the graphics flags (not a rule variable)
};

// The machine as the system information and the video layer describe it: the family without
// its not-Intel mark, clamped to 7; the first device's video memory; the 3D bit. An injected
// record replaces it.
DetailMachine DetailGetMachine();
// Injects a machine (copied); null goes back to the real one.
void DetailSetMachine(const DetailMachine* machine);

// A symbol's value; 0 for a string that is not in the table.
int32 DetailSymbolValue(const char* symbol);
// An operand or a value as an int: ints unchanged, floats truncated (non-finite ones 0, others
// held to the int32 range), symbols by their value; anything else 0.
int32 DetailNodeValue(const qRdrNode* node);
// Whether one rule's condition holds on the machine; a malformed condition is false.
bool DetailConditionHolds(const qRdrNode* condition, const DetailMachine& machine);
// The value of the first rule under the top-level key that holds, or fallback when the key is
// missing, holds no list, or no rule holds. A null tree gives fallback.
int32 DetailRuleValue(const qRdrNode* tree, const char* key, const DetailMachine& machine, int32 fallback);
