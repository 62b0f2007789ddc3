// Log files, the clean exit and the display-active flag.
#include <cstdio>
#include <string>

#include "platform/fs/fs.h"
#include "platform/process/process.h"
#include "platform/userdirs/userdirs.h"
#include "qUtil/qutil.h"

// Sends the standard error and output streams to log files, trying the user's state folder and
// then the temporary one, and holds the main window and the display-active flag for the other
// modules.
HWND qMainWindow = nullptr;

namespace {

int32 g_displayActive = 0;

constexpr const char* kFallbackName = "vexal";
constexpr const char* kLogHeader = "File started\n---\n";

bool OpenStreamOn(plat::StdStream stream, const std::string& path) {
  if (!plat::ProcRedirectStream(stream, path)) {
    return false;
  }
  // The header is written after the redirection so that it lands in the new file, and flushed so
  // that it is there before any other output.
  std::FILE* const file = stream == plat::StdStream::kError ? stderr : stdout;
  std::fputs(kLogHeader, file);
  std::fflush(file);
  return true;
}

void OpenLog(plat::StdStream stream, const char* name, const char* extension) {
  const std::string dir = plat::UserStateDir();
  if (plat::UserDirEnsure(dir) && OpenStreamOn(stream, dir + "/" + name + extension)) {
    return;
  }
  const std::string temp = plat::TempDirectory();
  if (!temp.empty()) {
    // No separator is added here, so the temporary folder's path must end in one.
    OpenStreamOn(stream, temp + kFallbackName + extension);
  }
}

}  // namespace

void qUtlOpenLogs(const char* name) {
  // Happens even for a null name, which only skips the redirection.
  qMainWindow = nullptr;
  if (name == nullptr) {
    return;
  }
  OpenLog(plat::StdStream::kError, name, ".err");
  OpenLog(plat::StdStream::kOutput, name, ".out");
}

void qUtlExit(int32 code) { plat::ProcCloseStreamsAndExit(code); }

void qUtlSetDisplayActive(int32 active) { g_displayActive = active; }

int32 qUtlIsDisplayActive() { return g_displayActive; }
