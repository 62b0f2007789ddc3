// plat online link: one client connection to a lobby server, a socket carrying a SecureSession,
// moved forward without blocking. Used by the chat client, the patch downloader and the tests'
// protocol-level users. One thread at a time per link.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/online/lobby_session.h"
#include "platform/online/lobby_socket.h"
#include "platform/online/lobby_wire.h"

namespace plat::online {

// The pin check of a client: the key pinned for address must match; an address seen for the
// first time gets the key pinned (written to pinsPath).
SecureSession::KeyCheck PinCheck(const std::string& pinsPath, const std::string& address);

class LobbyLink {
 public:
  LobbyLink() = default;
  ~LobbyLink() { close(); }
  LobbyLink(const LobbyLink&) = delete;
  LobbyLink& operator=(const LobbyLink&) = delete;

  // Starts connecting to address. kLookupFailed and kFailed leave the link closed.
  ConnectStart start(const std::string& address, SecureSession::KeyCheck check, int receiveBuffer = 0);
  // Moves bytes both ways without blocking. False once the connection has ended; error() says
  // why (the peer closed, a refused key, a bad frame).
  bool service();
  // The next decoded frame from the server: 1 one, 0 none yet, -1 the connection failed.
  int next(wire::Message* out);
  // Queues a frame (written by the next service()). False when not open.
  bool send(const wire::Message& message);
  // Queues raw bytes as they are (tests of bad input).
  void sendRaw(const std::string& bytes);
  void close();

  bool active() const { return fd_ >= 0; }
  bool connecting() const { return fd_ >= 0 && connecting_; }
  bool open() const { return fd_ >= 0 && session_.open(); }
  bool keyRefused() const { return session_.keyRefused(); }
  const std::string& error() const { return error_; }
  size_t pendingOutput() const { return raw_.size() + session_.output().size(); }
  int fd() const { return fd_; }

 private:
  void fail(const std::string& why);
  int fd_ = -1;
  bool connecting_ = false;
  SecureSession session_ = SecureSession::Server(KeyPair{});
  std::string raw_;
  std::string error_;
};

}  // namespace plat::online
