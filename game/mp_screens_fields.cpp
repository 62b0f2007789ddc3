// mp_screens_fields: number fields and step buttons.
#include "game/mp_screens_fields.h"

#include <algorithm>
#include <string>

// Typed characters are filtered on entry, but the number is judged only when it is read: GetValue
// collects the digits, clamps them to the range and writes the result back into the text. A step
// button reads its field through the same call, adds its step and stores the sum through SetValue,
// so both routes stay in range.
CQNumberField::CQNumberField(int32 characters, int32 lo, int32 hi) : minimum(lo), maximum(hi) {
  SetMaxLength(std::clamp<int32>(characters, 1, 9) + 1);
}

int32 CQNumberField::OnChar(int32 ch) {
  const bool digit = ch >= '0' && ch <= '9';
  const bool editing = ch == 27 || ch == 13 || ch == 8 || ch == 127 || ch == 2 || ch == 6;
  if (digit || editing) buffer.HandleChar(ch);
  return 0;
}

void CQNumberField::OnEnter() { GetValue(); }

int32 CQNumberField::GetValue() {
  // At most nine digits fit the buffer, so the sum cannot overflow; anything else is skipped.
  long long value = 0;
  bool any = false;
  for (const char* p = GetText(); *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') continue;
    value = std::min<long long>(value * 10 + (*p - '0'), 1000000000LL);
    any = true;
  }
  // In a range of 1..16, "250" reads as 16 and empty text as 1.
  const int32 v = any ? static_cast<int32>(std::clamp<long long>(value, minimum, maximum)) : minimum;
  SetValue(v);
  return v;
}

void CQNumberField::SetValue(int32 value) { SetText(std::to_string(std::clamp(value, minimum, maximum)).c_str()); }

void CQNumberField::SetRange(int32 lo, int32 hi) {
  minimum = lo;
  // std::clamp needs a lower bound no higher than the upper, so SetRange(5, 3) becomes 5..5.
  maximum = std::max(lo, hi);
}

void CQStepButton::OnClick() {
  CGuiButton::OnClick();
  if (field == nullptr) return;
  field->SetValue(field->GetValue() + step);
  field->Invalidate();
}
