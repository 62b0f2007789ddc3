// The single-instance lock and the raise request between two copies of the program.
#include "platform/process/instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace plat {

namespace {

// Lets one copy of the program hold an exclusive flock and lets a later copy send it a fixed
// request over a UNIX socket. Claim comes first: it settles dir_ and takes lockFd_, without which
// Listen refuses to start. Listen binds the socket and starts a thread that waits on both the
// socket and a pipe; Release writes to that pipe, joins the thread and then closes the
// descriptors. AskFirstToRaise needs no lock and can reuse the folder that a failed Claim left in
// dir_.
constexpr char kRequest[] = "raise\n";
constexpr size_t kRequestSize = sizeof kRequest - 1;
constexpr int kReadTimeoutMs = 500;

// A folder of ours that nobody else may enter.
bool PrivateFolder(const std::string& dir, std::string* error) {
  ::mkdir(dir.c_str(), 0700);
  struct stat st {};
  // lstat does not follow a symbolic link, so a link in the folder's place is refused. This check
  // also catches a failed mkdir, whose result is ignored because the folder may already exist.
  if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    if (error) *error = dir + " is not a folder";
    return false;
  }
  // Mode 0700 & 077 is 0 and passes; 0755 & 077 is 055 and is refused.
  if (st.st_uid != ::getuid() || (st.st_mode & 077) != 0) {
    if (error) *error = dir + " is not a private folder of this user";
    return false;
  }
  return true;
}

// The socket's address. A folder whose path is too long for an address (deep test folders) is
// reached through an open descriptor of it instead; *dirFd is then that descriptor (-1 else),
// which the caller closes once the socket is bound or connected.
bool SocketAddress(const std::string& dir, sockaddr_un* addr, int* dirFd) {
  *dirFd = -1;
  std::string path = dir + "/korvel.sock";
  std::memset(addr, 0, sizeof *addr);
  addr->sun_family = AF_UNIX;
  // The terminating zero must fit too. With Linux's 108-byte sun_path, a dir of 95 characters
  // gives 95 + 12 = 107 and fits; 96 gives 108 and goes through the descriptor.
  if (path.size() >= sizeof addr->sun_path) {
    *dirFd = ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (*dirFd < 0) return false;
    path = "/proc/self/fd/" + std::to_string(*dirFd) + "/korvel.sock";
  }
  std::memcpy(addr->sun_path, path.c_str(), path.size() + 1);
  return true;
}

void CloseDir(int fd) {
  if (fd >= 0) ::close(fd);
}

// At most the request's bytes, within the time limit; true for exactly the request.
bool ReadRequest(int fd) {
  char buffer[kRequestSize];
  size_t got = 0;
  while (got < kRequestSize) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, kReadTimeoutMs) <= 0) return false;
    const ssize_t n = ::read(fd, buffer + got, kRequestSize - got);
    if (n <= 0) return false;
    got += static_cast<size_t>(n);
  }
  return std::memcmp(buffer, kRequest, kRequestSize) == 0;
}

}  // namespace

std::string RuntimeDir() {
  const char* run = std::getenv("XDG_RUNTIME_DIR");
  std::string dir;
  if (run != nullptr && run[0] == '/') {
    dir = run;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    ::chmod(dir.c_str(), 0700);
  } else {
    dir = (std::filesystem::temp_directory_path() / ("korvel-" + std::to_string(::getuid()))).string();
  }
  return PrivateFolder(dir, nullptr) ? dir : std::string();
}

SingleInstance::~SingleInstance() { Release(); }

bool SingleInstance::Claim(const std::string& dir, std::string* error) {
  Release();
  dir_ = dir.empty() ? RuntimeDir() : dir;
  if (dir_.empty() || !PrivateFolder(dir_, error)) {
    if (error != nullptr && error->empty()) *error = "no private folder for the program's lock";
    return false;
  }
  // Release leaves this file in place: if it were deleted, one copy could lock the deleted file
  // while another locks a new one.
  const int fd = ::open((dir_ + "/korvel.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    if (error) *error = std::string("cannot open the lock: ") + std::strerror(errno);
    return false;
  }
  // LOCK_NB makes a held lock fail at once; error stays untouched, which sets this case apart from
  // an unusable folder.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  lockFd_ = fd;
  return true;
}

bool SingleInstance::AskFirstToRaise(const std::string& dir) {
  sockaddr_un addr{};
  int dirFd = -1;
  const std::string d = dir.empty() ? (dir_.empty() ? RuntimeDir() : dir_) : dir;
  if (d.empty() || !SocketAddress(d, &addr, &dirFd)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  bool sent = false;
  if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
    sent = ::write(fd, kRequest, kRequestSize) == static_cast<ssize_t>(kRequestSize);
  }
  if (fd >= 0) ::close(fd);
  CloseDir(dirFd);
  return sent;
}

bool SingleInstance::Listen(std::function<void()> onRaise) {
  sockaddr_un addr{};
  int dirFd = -1;
  if (lockFd_ < 0 || listenFd_ >= 0 || !SocketAddress(dir_, &addr, &dirFd)) return false;
  // The lock is ours, so a socket file left there belongs to a copy that is gone.
  ::unlink(addr.sun_path);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  // The address may lead through /proc/self/fd, so the folder's descriptor stays open until bind
  // and chmod are done.
  if (bound) ::chmod(addr.sun_path, 0600);
  CloseDir(dirFd);
  // The pipe is made last, so a failure here leaves no pipe to undo and wakeFd_ still at -1.
  if (!bound || ::listen(fd, 4) != 0 || ::pipe2(wakeFd_, O_CLOEXEC) != 0) {
    if (fd >= 0) ::close(fd);
    return false;
  }
  listenFd_ = fd;
  listener_ = std::thread([fd, wake = wakeFd_[0], onRaise = std::move(onRaise)] {
    for (;;) {
      pollfd p[2] = {{fd, POLLIN, 0}, {wake, POLLIN, 0}};
      if (::poll(p, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      // The stop signal is looked at before any waiting connection, so Release is not held up by
      // new clients.
      if (p[1].revents != 0) return;
      const int client = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      const bool raise = ReadRequest(client);
      ::close(client);
      // The callback must not call Release, which would have this thread join itself.
      if (raise && onRaise) onRaise();
    }
  });
  return true;
}

void SingleInstance::Release() {
  if (listener_.joinable()) {
    const char stop = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFd_[1], &stop, 1);
    listener_.join();
  }
  for (int* fd : {&wakeFd_[0], &wakeFd_[1], &listenFd_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
  // The socket file goes while the lock is still held; after unlocking, the path could already
  // belong to the next first copy.
  if (lockFd_ >= 0) {
    ::unlink((dir_ + "/korvel.sock").c_str());
    ::flock(lockFd_, LOCK_UN);
    ::close(lockFd_);
    lockFd_ = -1;
  }
}

}  // namespace plat
