// qInterp internals shared by its source files.
#pragma once

#include <string>

#include "qInterp/qinterp.h"

namespace qint {

// Scripts are data that can be replaced from outside: a path a keyword opens, reads or writes
// must lie inside the game's folders of that access. True with the usable path in *path;
// otherwise the keyword's line is reported as failed.
inline bool Confined(CQInterpreter& in, const char* name, int32 access, std::string* path) {
  if (name != nullptr && qIntPathConfine(name, access, path)) return true;
  in.ReportError("%s %s FAILED: path outside the game's data folders", in.GetKeyword(), name != nullptr ? name : "");
  return false;
}

// ASCII letters compared without case.
inline bool EqualsIgnoringCase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    char x = *a, y = *b;
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return *a == *b;
}

}  // namespace qint
