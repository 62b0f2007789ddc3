// The legacy report: shared buffer, report and init.
#include "qError/qerr_old.h"

#include <cstdarg>
#include <cstdio>

#include "qError/qerror.h"

char qErrText[QERR_TEXT_SIZE];

namespace {
// Kept by qErrInit; nothing reads them yet.
HWND g_owner = nullptr;
int32 g_levelMask = 0;
int32 g_reserved = 0;
}  // namespace

int32 qErrFormat(const char* format, ...) {
  if (format == nullptr) {
    qErrText[0] = '\0';
    return 0;
  }
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(qErrText, sizeof qErrText, format, args);
  va_end(args);
  return n;
}

void qErrReport(int32 level) {
  // The buffer is text, never a format: a '%' in a node name must not be read as one.
  qErrText[QERR_TEXT_SIZE - 1] = '\0';
  qErrPrintf(level, __FILE__, __LINE__, "%s", qErrText);
}

int32 qErrInit(HWND owner, int32 levelMask, const char* /*logName*/) {
  g_owner = owner;
  g_levelMask = levelMask;
  g_reserved = 0;
  (void)g_owner;
  (void)g_levelMask;
  (void)g_reserved;
  return 0;
}
