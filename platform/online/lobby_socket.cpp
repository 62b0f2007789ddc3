// TCP and epoll for the lobby (see lobby_socket.h).
#include "platform/online/lobby_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace plat::online {

namespace {

// Wraps the TCP and epoll system calls so that callers see small results instead of errno.
// TcpListen and TcpConnect resolve an address and walk the candidates until one works;
// TcpConnectDone later tells how a started connect ended. SocketRead and SocketWrite retry
// interrupted calls and return 0 when the socket would block, which is the cue to wait, by
// SocketWait for one socket or by Poller for many. Descriptors are handed to the caller, who
// closes them with SocketClose.
void MakeNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL, 0);
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// Turns off Nagle's delay, so small frames leave at once instead of waiting for earlier data to be
// acknowledged.
void NoDelay(int fd) {
  const int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// The caller owns the returned list and must release it with freeaddrinfo; null means failure.
addrinfo* Resolve(const std::string& address, bool passive, std::string* error) {
  std::string host;
  uint16_t port = 0;
  if (!SplitHostPort(address, &host, &port)) {
    if (error != nullptr) *error = "not a host:port address: " + address;
    return nullptr;
  }
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = passive ? AI_PASSIVE : 0;
  addrinfo* list = nullptr;
  const std::string service = std::to_string(port);
  // A null host, from an address like ":7000", means the wildcard address when passive and
  // loopback otherwise.
  const int rc = getaddrinfo(host.empty() ? nullptr : host.c_str(), service.c_str(), &hints, &list);
  if (rc != 0) {
    if (error != nullptr) *error = "cannot resolve " + address + ": " + gai_strerror(rc);
    return nullptr;
  }
  return list;
}

}  // namespace

// Splits at the last colon, or at the one after the closing bracket: "[::1]:7000" gives host "::1"
// and port 7000. An empty host and port 0 are accepted. *host may already be changed when the port
// turns out bad.
bool SplitHostPort(const std::string& address, std::string* host, uint16_t* port) {
  size_t colon;
  if (!address.empty() && address[0] == '[') {
    const size_t close = address.find(']');
    if (close == std::string::npos || close + 1 >= address.size() || address[close + 1] != ':') return false;
    *host = address.substr(1, close - 1);
    colon = close + 1;
  } else {
    colon = address.rfind(':');
    if (colon == std::string::npos) return false;
    *host = address.substr(0, colon);
    // In "::1:7000" the last colon leaves "::1" as host; whether 7000 is a port or part of the
    // address can't be told, so it is refused.
    if (host->find(':') != std::string::npos) return false;  // bare IPv6 needs brackets
  }
  const std::string digits = address.substr(colon + 1);
  // Five digits give at most 99999, so the sum can't overflow before the range test below.
  if (digits.empty() || digits.size() > 5) return false;
  unsigned long value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned long>(c - '0');
  }
  if (value > 65535) return false;
  *port = static_cast<uint16_t>(value);
  return true;
}

int TcpListen(const std::string& address, std::string* error) {
  addrinfo* list = Resolve(address, true, error);
  if (list == nullptr) return -1;
  int fd = -1;
  for (addrinfo* a = list; a != nullptr; a = a->ai_next) {
    fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    const int one = 1;
    // Lets a restarted server bind its port again while old connections still sit in TIME_WAIT.
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (bind(fd, a->ai_addr, a->ai_addrlen) == 0 && listen(fd, 512) == 0) break;
    // The message is built before close(), which could overwrite errno.
    if (error != nullptr) *error = "cannot listen on " + address + ": " + std::strerror(errno);
    close(fd);
    fd = -1;
  }
  freeaddrinfo(list);
  if (fd >= 0) MakeNonBlocking(fd);
  return fd;
}

// Useful after listening on port 0, where the kernel picks the port. 0 means failure or another
// address family.
uint16_t SocketLocalPort(int fd) {
  sockaddr_storage ss{};
  socklen_t len = sizeof ss;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&ss), &len) != 0) return 0;
  if (ss.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&ss)->sin_port);
  if (ss.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&ss)->sin6_port);
  return 0;
}

int TcpAccept(int listenFd, uint32_t* ipv4) {
  sockaddr_storage ss{};
  socklen_t len = sizeof ss;
  const int fd = accept4(listenFd, reinterpret_cast<sockaddr*>(&ss), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) return -1;
  NoDelay(fd);
  uint8_t octets[4] = {0, 0, 0, 0};
  if (ss.ss_family == AF_INET) {
    std::memcpy(octets, &reinterpret_cast<sockaddr_in*>(&ss)->sin_addr.s_addr, 4);
  } else if (ss.ss_family == AF_INET6) {
    const auto* a6 = &reinterpret_cast<sockaddr_in6*>(&ss)->sin6_addr;
    // A mapped address, ::ffff:a.b.c.d, keeps its IPv4 octets in the last four of its 16 bytes.
    if (IN6_IS_ADDR_V4MAPPED(a6)) std::memcpy(octets, a6->s6_addr + 12, 4);
  }
  *ipv4 = static_cast<uint32_t>(octets[0]) | (static_cast<uint32_t>(octets[1]) << 8) |
          (static_cast<uint32_t>(octets[2]) << 16) | (static_cast<uint32_t>(octets[3]) << 24);
  return fd;
}

ConnectStart TcpConnect(const std::string& address, int* fd, std::string* error) {
  addrinfo* list = Resolve(address, false, error);
  if (list == nullptr) return ConnectStart::kLookupFailed;
  ConnectStart result = ConnectStart::kFailed;
  for (addrinfo* a = list; a != nullptr; a = a->ai_next) {
    const int s = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (s < 0) continue;
    NoDelay(s);
    // EINPROGRESS is the normal answer of a non-blocking connect; the outcome is asked for later
    // with TcpConnectDone().
    if (connect(s, a->ai_addr, a->ai_addrlen) == 0 || errno == EINPROGRESS) {
      *fd = s;
      result = ConnectStart::kStarted;
      break;
    }
    if (error != nullptr) *error = "cannot connect to " + address + ": " + std::strerror(errno);
    close(s);
  }
  freeaddrinfo(list);
  return result;
}

// Polls without waiting. A failed connect also makes the socket ready, so SO_ERROR decides between
// 1 and -1.
int TcpConnectDone(int fd) {
  pollfd p{fd, POLLOUT, 0};
  const int rc = poll(&p, 1, 0);
  if (rc == 0) return 0;
  if (rc < 0) return errno == EINTR ? 0 : -1;
  int err = 0;
  socklen_t len = sizeof err;
  if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) return -1;
  return 1;
}

// End of stream becomes -1 because 0 already means nothing to read yet. size must be above 0,
// since a recv of zero bytes returns 0 too.
long SocketRead(int fd, void* buffer, size_t size) {
  for (;;) {
    const ssize_t n = recv(fd, buffer, size, 0);
    if (n > 0) return static_cast<long>(n);
    if (n == 0) return -1;
    if (errno == EINTR) continue;
    return (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
  }
}

long SocketWrite(int fd, const void* data, size_t size) {
  for (;;) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
    // would end the process. Fewer bytes than asked may be taken; the caller keeps the rest.
    const ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
    if (n >= 0) return static_cast<long>(n);
    if (errno == EINTR) continue;
    return (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
  }
}

void SocketClose(int fd) {
  if (fd >= 0) close(fd);
}

void SocketSetReceiveBuffer(int fd, int bytes) { setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes); }

// An error or hangup also ends the wait with true, and the next read or write then reports it. A
// negative ms waits without limit.
bool SocketWait(int fd, bool forWrite, int ms) {
  pollfd p{fd, static_cast<short>(forWrite ? POLLOUT : POLLIN), 0};
  return poll(&p, 1, ms) > 0;
}

std::string Ipv4Text(uint32_t ipv4) {
  return std::to_string(ipv4 & 0xFF) + "." + std::to_string((ipv4 >> 8) & 0xFF) + "." +
         std::to_string((ipv4 >> 16) & 0xFF) + "." + std::to_string(ipv4 >> 24);
}

Poller::Poller() {
  epoll_ = epoll_create1(EPOLL_CLOEXEC);
  wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (epoll_ >= 0 && wake_ >= 0) {
    epoll_event ev{};
    ev.events = EPOLLIN;
    // The wake-up shares the tag space with sockets, so kWakeTag must not be given to add().
    ev.data.u64 = kWakeTag;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &ev);
  }
}

// Registered sockets are not closed here; they stay with their owners.
Poller::~Poller() {
  if (wake_ >= 0) close(wake_);
  if (epoll_ >= 0) close(epoll_);
}

bool Poller::add(int fd, uint64_t tag, bool wantWrite) {
  epoll_event ev{};
  ev.events = EPOLLIN | EPOLLRDHUP | (wantWrite ? static_cast<uint32_t>(EPOLLOUT) : 0u);
  ev.data.u64 = tag;
  return epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &ev) == 0;
}

// Replaces both the event mask and the tag, so the tag has to be passed again even if just
// wantWrite changes.
bool Poller::modify(int fd, uint64_t tag, bool wantWrite) {
  epoll_event ev{};
  ev.events = EPOLLIN | EPOLLRDHUP | (wantWrite ? static_cast<uint32_t>(EPOLLOUT) : 0u);
  ev.data.u64 = tag;
  return epoll_ctl(epoll_, EPOLL_CTL_MOD, fd, &ev) == 0;
}

void Poller::remove(int fd) { epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr); }

// Returns at most 256 events per call; epoll is level-triggered here, so sockets left over are
// reported by the next wait.
int Poller::wait(std::vector<Event>* events, int ms) {
  epoll_event raw[256];
  const int n = epoll_wait(epoll_, raw, 256, ms);
  events->clear();
  for (int i = 0; i < n; ++i) {
    if (raw[i].data.u64 == kWakeTag) {
      uint64_t count = 0;
      // Reading resets the eventfd counter, so several wake() calls before this point merge into
      // one event. Left undrained, it would end each later wait at once.
      while (read(wake_, &count, sizeof count) > 0) {
      }
    }
    events->push_back({raw[i].data.u64, (raw[i].events & EPOLLIN) != 0, (raw[i].events & EPOLLOUT) != 0,
                       (raw[i].events & (EPOLLHUP | EPOLLERR | EPOLLRDHUP)) != 0});
  }
  // A signal looks like a timeout: 0 and an empty list.
  return n < 0 ? (errno == EINTR ? 0 : -1) : n;
}

void Poller::wake() {
  const uint64_t one = 1;
  // The result can be ignored when the counter is full, since a wake-up is then already pending.
  const ssize_t rc = write(wake_, &one, sizeof one);
  (void)rc;
}

}  // namespace plat::online
