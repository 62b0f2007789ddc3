// plat instance: one running copy of the program per user session.
//
// The first copy takes an exclusive lock on <run dir>/korvel.lock and listens on the UNIX
// socket <run dir>/korvel.sock. A later copy cannot take the lock: it connects to the socket,
// sends the one request there is ("raise"), and ends. The first copy reads at most that one
// fixed request from each connection (a few bytes, a short time), nothing else, and hands it to
// its callback on the listener's thread. The run dir is $XDG_RUNTIME_DIR, else a folder
// korvel-<uid> of the user's own under the temporary folder, mode 0700; a folder there that is
// not a directory of ours with mode 0700 is refused.
// Threads: the object belongs to the main thread; the callback runs on the listener thread.
#pragma once

#include <functional>
#include <string>
#include <thread>

namespace plat {

// The folder for the program's run-time files (made when missing); empty when none is usable.
std::string RuntimeDir();

class SingleInstance {
 public:
  SingleInstance() = default;
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Takes the lock in dir (RuntimeDir() when empty). False when another copy holds it, or when
  // no usable folder exists (then error says why and no copy can be told apart).
  bool Claim(const std::string& dir = "", std::string* error = nullptr);
  // The second copy: asks the first to come to the front; true when it took the request.
  bool AskFirstToRaise(const std::string& dir = "");
  // The first copy: listens until Release; each request calls onRaise (listener thread).
  bool Listen(std::function<void()> onRaise);
  // Stops listening, removes the socket and gives the lock up.
  void Release();
  bool claimed() const { return lockFd_ >= 0; }

 private:
  std::string dir_;
  int lockFd_ = -1;
  int listenFd_ = -1;
  int wakeFd_[2] = {-1, -1};
  std::thread listener_;
};

}  // namespace plat
