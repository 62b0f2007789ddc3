/*
 * Measures each report, formats it at full length whatever its size, and hands it to the one
 * installed sink, held in an atomic so that it can change while other threads report.
 */
#include "qError/qerror.h"

#include <atomic>
#include <cstdio>
#include <vector>

namespace {
std::atomic<qErrSink> g_sink{nullptr};
}  // namespace

void qErrSetSink(qErrSink sink) { g_sink.store(sink); }

void qErrPrintf(int32 severity, const char* file, int32 line, const char* format, ...) {
  const qErrSink sink = g_sink.load();
  if (sink == nullptr || format == nullptr) {
    return;
  }
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  // Measuring uses up its argument list, so it runs on the copy and leaves args for the real
  // print.
  const int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text;
  if (needed > 0) {
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    text.assign(buffer.data(), static_cast<size_t>(needed));
  }
  va_end(args);
  sink(severity, file != nullptr ? file : "", line, text);
}
