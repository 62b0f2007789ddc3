// qInterp tokens: the line reader and tokeniser shared by the interpreter and the cache tool,
// so that a cached script holds exactly the tokens its text would give.
#include <cstring>

#include "qInterp/qinterp.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDelimiter(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

int32 qIntTokenise(char* line, char* tokens[QINT_MAX_TOKENS]) {
  if (line == nullptr) return 0;
  char* comment = std::strchr(line, '#');
  if (comment != nullptr) *comment = '\0';
  char* p = line;
  while (IsSpace(*p)) ++p;
  int32 count = 0;
  while (*p != '\0' && count < QINT_MAX_TOKENS) {
    char* start = p;
    while (*p != '\0' && !IsDelimiter(*p)) ++p;
    tokens[count++] = start;
    if (*p == '\0') break;
    const char delimiter = *p;
    *p++ = '\0';
    if (delimiter == '\n') break;
    while (IsSpace(*p)) ++p;
  }
  return count;
}

bool qIntReadTextLine(std::FILE* stream, char buffer[QINT_LINE_SIZE]) {
  int32 n = 0;
  buffer[0] = '\0';
  if (stream == nullptr) return false;
  while (n < QINT_LINE_SIZE - 1) {
    const int c = std::fgetc(stream);
    if (c == EOF) {
      buffer[n] = '\0';
      return false;
    }
    if (c == '\0') break;
    if (c == '\r') {
      // Text mode reads "\r\n" as "\n"; a lone '\r' stays.
      const int next = std::fgetc(stream);
      if (next == '\n') {
        buffer[n++] = '\n';
        break;
      }
      if (next != EOF) std::ungetc(next, stream);
      buffer[n++] = '\r';
      continue;
    }
    buffer[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  buffer[n] = '\0';
  return true;
}
