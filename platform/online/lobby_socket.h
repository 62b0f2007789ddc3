// plat online sockets: the TCP calls the lobby client, the downloader and korvel-lobby make,
// and an epoll loop with a wake-up for the server. Every socket here is non-blocking and
// close-on-exec. Addresses are "host:port", "[v6]:port" or ":port"; names resolve through
// getaddrinfo (the caller's thread blocks for it; numeric hosts do not wait).
// Threads: a socket belongs to one thread; Poller::wake may be called from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat::online {

bool SplitHostPort(const std::string& address, std::string* host, uint16_t* port);

// A listening socket on address; -1 with *error set.
int TcpListen(const std::string& address, std::string* error);
uint16_t SocketLocalPort(int fd);
// An accepted socket, or -1 when none is waiting. *ipv4 is the peer's IPv4 address with the
// first octet in the lowest byte (0 for IPv6 peers other than mapped IPv4).
int TcpAccept(int listenFd, uint32_t* ipv4);

enum class ConnectStart { kStarted, kLookupFailed, kFailed };
// Starts connecting; on kStarted *fd is the socket, which may still be connecting.
ConnectStart TcpConnect(const std::string& address, int* fd, std::string* error);
// 1 connected, 0 still connecting, -1 failed.
int TcpConnectDone(int fd);

// Bytes read (> 0), 0 when nothing is there, -1 when the peer closed or the socket failed.
long SocketRead(int fd, void* buffer, size_t size);
// Bytes written (>= 0; 0 when the socket is full), -1 on failure.
long SocketWrite(int fd, const void* data, size_t size);
void SocketClose(int fd);
// Shrinks the kernel's receive buffer (before connecting): tests of slow readers.
void SocketSetReceiveBuffer(int fd, int bytes);
// Waits up to ms for the socket to become readable (or writable); true when it did.
bool SocketWait(int fd, bool forWrite, int ms);

// "a.b.c.d" of an address in the order above.
std::string Ipv4Text(uint32_t ipv4);

// Readiness of many sockets (epoll), with a wake-up other threads can trigger.
class Poller {
 public:
  struct Event {
    uint64_t tag;
    bool readable;
    bool writable;
    bool hangup;
  };
  static constexpr uint64_t kWakeTag = ~0ull;

  Poller();
  ~Poller();
  Poller(const Poller&) = delete;
  Poller& operator=(const Poller&) = delete;
  bool ok() const { return epoll_ >= 0 && wake_ >= 0; }

  bool add(int fd, uint64_t tag, bool wantWrite);
  bool modify(int fd, uint64_t tag, bool wantWrite);
  void remove(int fd);
  // Waits up to ms; the wake-up arrives as an event with kWakeTag (already drained).
  int wait(std::vector<Event>* events, int ms);
  void wake();

 private:
  int epoll_ = -1;
  int wake_ = -1;
};

}  // namespace plat::online
