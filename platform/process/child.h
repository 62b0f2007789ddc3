// plat child: starting another program of ours and stopping it by its process id (the tests' and
// benchmarks' korvel-lobby). No shell is involved: the arguments go to the program as given.
// Threads: any; one child is handled by one thread.
#pragma once

#include <string>
#include <vector>

namespace plat {

struct ChildOptions {
  std::string stdinText;   // written to the child's standard input, which is then closed
  std::string stderrPath;  // the child's standard error (and output) go there; empty: inherited
};

// The child's process id, or -1 when it could not be started.
int ChildStart(const std::vector<std::string>& argv, const ChildOptions& options);
// Sends SIGTERM, waits up to waitMs for the child to end (then SIGKILL). Its exit code, or
// 128 + the signal that ended it, or -1 when pid is not our child.
int ChildStop(int pid, int waitMs);
// Waits up to waitMs for the child to end by itself; its exit code, or -1 when it did not.
int ChildWait(int pid, int waitMs);

}  // namespace plat
