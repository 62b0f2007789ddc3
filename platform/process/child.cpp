// Child processes by posix_spawn (see child.h).
#include "platform/process/child.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

// Handed to posix_spawn, so children inherit this process's environment.
extern char** environ;

namespace plat {

// Returns the pid, or -1 if nothing was started. argv[0] must be a path, as PATH is not searched.
// The call blocks while the child leaves a full pipe unread.
int ChildStart(const std::vector<std::string>& argv, const ChildOptions& options) {
  if (argv.empty()) return -1;
  int in[2];
  // Close-on-exec keeps the child from inheriting the write end, which would stop it from ever
  // seeing the end of its input. The copy made on descriptor 0 stays open.
  if (pipe2(in, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  if (!options.stderrPath.empty()) {
    posix_spawn_file_actions_addopen(&actions, 2, options.stderrPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 2, 1);
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  if (rc == 0) {
    size_t done = 0;
    while (done < options.stdinText.size()) {
      const ssize_t n = write(in[1], options.stdinText.data() + done, options.stdinText.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
  }
  close(in[1]);
  return rc == 0 ? static_cast<int>(pid) : -1;
}

// Polls every 5 ms. -1 means timeout or error; a child killed by signal 9 gives 128 + 9 = 137.
int ChildWait(int pid, int waitMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (r < 0 && errno != EINTR) return -1;
    if (std::chrono::steady_clock::now() >= until) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// SIGTERM gives the child waitMs to exit by itself; after SIGKILL up to 5 seconds are allowed to
// collect it.
int ChildStop(int pid, int waitMs) {
  if (pid <= 0) return -1;
  kill(pid, SIGTERM);
  const int code = ChildWait(pid, waitMs);
  if (code != -1) return code;
  kill(pid, SIGKILL);
  return ChildWait(pid, 5000);
}

}  // namespace plat
