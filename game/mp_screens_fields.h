// mp_screens_fields: the number field and the step buttons of the multiplayer new-game panel.
// A number field takes only digits (and the editing keys) and clamps what it holds to its range
// whenever it is read; a step button moves its field by one within that range.
// Main thread only, like the GUI toolkit.
#pragma once

#include "gui/gui_input.h"
#include "gui/gui_widget.h"
#include "qtypes.h"

class CQNumberField : public CGuiEditField {
 public:
  // At most `characters` digits, values minimum..maximum.
  CQNumberField(int32 characters, int32 minimum, int32 maximum);

  int32 OnChar(int32 ch) override;  // digits, Escape, Enter, Backspace, Delete, 2 and 6 only
  void OnEnter() override;          // commits (GetValue)
  // The text as a number (empty: the minimum), clamped to the range and written back.
  int32 GetValue();
  void SetValue(int32 value);  // clamped
  // A new range; the text is not touched until it is read.
  void SetRange(int32 lo, int32 hi);
  int32 minimum, maximum;
};

class CQStepButton : public CGuiButton {
 public:
  CQStepButton(CQNumberField* stepped, int32 by) : field(stepped), step(by) {}
  void OnClick() override;  // the field's value + step, clamped, and redrawn

  CQNumberField* field;
  int32 step;
};
