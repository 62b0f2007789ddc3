// qUtil numbered names: a decimal counter written into the '*' positions of a name pattern.
#include "qUtil/qutil.h"
#include "qUtil/qutl_internal.h"

namespace {

constexpr int kMaxDigits = 5;

char* g_pattern = nullptr;  // the caller's pattern, changed in place
int g_digitCount = 0;
int g_position[kMaxDigits] = {};  // [0] is the rightmost '*', the least significant digit
int g_digit[kMaxDigits] = {};

}  // namespace

char* qUtlNumberedNameFirst(char* pattern) {
  qUtlNumberedNameRestore();
  if (pattern == nullptr) return nullptr;
  int length = 0;
  while (pattern[length] != '\0') ++length;
  int count = 0;
  for (int i = length - 1; i >= 0 && count < kMaxDigits; --i) {
    if (pattern[i] == '*') g_position[count++] = i;
  }
  if (count == 0) return nullptr;
  g_pattern = pattern;
  g_digitCount = count;
  for (int d = 0; d < count; ++d) pattern[g_position[d]] = '0';
  return pattern;
}

char* qUtlNumberedNameNext() {
  if (g_pattern == nullptr) return nullptr;
  int d = 0;
  while (d < g_digitCount && ++g_digit[d] > 9) g_digit[d++] = 0;
  if (d == g_digitCount) return nullptr;  // every digit wrapped: the numbers are used up
  for (int k = 0; k < g_digitCount; ++k) g_pattern[g_position[k]] = static_cast<char>('0' + g_digit[k]);
  return g_pattern;
}

void qUtlNumberedNameRestore() {
  g_pattern = nullptr;
  g_digitCount = 0;
  for (int d = 0; d < kMaxDigits; ++d) g_position[d] = g_digit[d] = 0;
}
