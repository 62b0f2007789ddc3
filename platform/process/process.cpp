// Process exit, stream redirection and thread priority over POSIX.
#include "platform/process/process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace plat {

namespace {

// Ends the process, moves the standard streams onto files and back, and raises a thread's
// priority. Both exit functions end in ProcExit, which consults g_exitHandler first. The stream
// functions share g_savedFd, where slot 0 is stderr and slot 1 stdout: the first redirection fills
// a slot, ProcWriteOriginalError writes to slot 0, and ProcRestoreStreams empties both.
std::atomic<ExitHandler> g_exitHandler{nullptr};

// The descriptors stderr and stdout had before their first redirection (-1: never redirected).
int g_savedFd[2] = {-1, -1};

int FdOf(StdStream stream) { return stream == StdStream::kError ? STDERR_FILENO : STDOUT_FILENO; }
std::FILE* FileOf(StdStream stream) { return stream == StdStream::kError ? stderr : stdout; }

}  // namespace

void ProcSetExitHandler(ExitHandler handler) { g_exitHandler.store(handler); }

void ProcExit(int code) {
  const ExitHandler handler = g_exitHandler.load();
  if (handler != nullptr) {
    handler(code);
  }
  // _Exit flushes nothing and skips atexit handlers, so buffered output would be lost without this
  // call.
  std::fflush(nullptr);
  std::_Exit(code);
}

void ProcCloseStreamsAndExit(int code) {
  // With a handler (tests) the process goes on, so its streams must stay usable.
  if (g_exitHandler.load() == nullptr) {
    std::fflush(nullptr);
    std::fclose(stdin);
    std::fclose(stdout);
    std::fclose(stderr);
  }
  ProcExit(code);
}

bool ProcRedirectStream(StdStream stream, const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    return false;
  }
  std::FILE* const file = FileOf(stream);
  // Text still buffered must reach the old target before dup2 changes where the descriptor points.
  std::fflush(file);
  const int target = FdOf(stream);
  int& saved = g_savedFd[stream == StdStream::kError ? 0 : 1];
  // A second redirection keeps the first copy, since target by then points at a log file. The
  // minimum of 3 keeps the copy off the standard descriptors.
  if (saved < 0) {
    saved = ::fcntl(target, F_DUPFD_CLOEXEC, 3);
  }
  const bool ok = ::dup2(fd, target) >= 0;
  ::close(fd);
  std::clearerr(file);
  return ok;
}

void ProcRestoreStreams() {
  const StdStream streams[2] = {StdStream::kError, StdStream::kOutput};
  for (int i = 0; i < 2; ++i) {
    if (g_savedFd[i] < 0) {
      continue;
    }
    std::fflush(FileOf(streams[i]));
    ::dup2(g_savedFd[i], FdOf(streams[i]));
    ::close(g_savedFd[i]);
    g_savedFd[i] = -1;
    std::clearerr(FileOf(streams[i]));
  }
}

void ProcWriteOriginalError(const std::string& text) {
  const int fd = g_savedFd[0];
  if (fd < 0) {
    return;
  }
  size_t done = 0;
  while (done < text.size()) {
    // Writes straight to the descriptor, past stderr's buffer, and goes on after a partial write.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      return;
    }
    done += static_cast<size_t>(n);
  }
}

void ProcRaiseThreadPriority() {
  // Once per thread: a loop started again (tests) must not keep climbing.
  thread_local bool raised = false;
  if (raised) {
    return;
  }
  // Set before the attempt, so a refused change is not tried again.
  raised = true;
  const pid_t tid = static_cast<pid_t>(::syscall(SYS_gettid));
  // On Linux a thread id here affects that thread alone. A lower nice value means higher priority:
  // 0 becomes -5.
  const int current = ::getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
  ::setpriority(PRIO_PROCESS, static_cast<id_t>(tid), current - 5);
}

}  // namespace plat
