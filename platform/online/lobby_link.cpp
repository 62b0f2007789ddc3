// A client connection to a lobby server (see lobby_link.h).
#include "platform/online/lobby_link.h"

#include <map>

#include "platform/online/lobby_state.h"
#include "platform/userdirs/userdirs.h"

namespace plat::online {

// Builds the check the session runs on the server's key. The first key seen for an address is
// written to the pins file and accepted; from then on just that key passes. The strings are
// captured by copy because the check outlives this call. A refusal reaches the chat client through
// keyRefused().
SecureSession::KeyCheck PinCheck(const std::string& pinsPath, const std::string& address) {
  return [pinsPath, address](const Key32& key) {
    std::map<std::string, Key32> pins;
    std::string text;
    if (ReadTextFile(pinsPath, &text)) ParsePins(text, &pins, nullptr);  // a bad file pins anew
    const auto it = pins.find(address);
    if (it != pins.end()) return SecretEqual(std::string_view(reinterpret_cast<const char*>(it->second.data()), 32),
                                             std::string_view(reinterpret_cast<const char*>(key.data()), 32));
    pins[address] = key;
    const size_t slash = pinsPath.rfind('/');
    if (slash != std::string::npos) UserDirEnsure(pinsPath.substr(0, slash));
    WritePrivateFile(pinsPath, FormatPins(pins));
    return true;
  };
}

ConnectStart LobbyLink::start(const std::string& address, SecureSession::KeyCheck check, int receiveBuffer) {
  // Lets one link object be started again: the old socket and queued raw bytes go first. error_ is
  // cleared here and not in close(), so the reason of a failure can still be read after closing.
  close();
  error_.clear();
  const ConnectStart rc = TcpConnect(address, &fd_, &error_);
  if (rc != ConnectStart::kStarted) {
    fd_ = -1;
    return rc;
  }
  if (receiveBuffer > 0) SocketSetReceiveBuffer(fd_, receiveBuffer);
  connecting_ = true;
  session_ = SecureSession::Client(std::move(check));
  return rc;
}

void LobbyLink::fail(const std::string& why) {
  // Keeps the first reason, since later failures tend to follow from it. The session is left
  // alone, so next() can still hand out frames that arrived before the socket closed.
  if (error_.empty()) error_ = why;
  SocketClose(fd_);
  fd_ = -1;
}

// Moves what it can without waiting. True means the link lives, even if it is still connecting or
// the socket is full; false means it is closed and error_ says why.
bool LobbyLink::service() {
  if (fd_ < 0) return false;
  if (connecting_) {
    const int done = TcpConnectDone(fd_);
    if (done < 0) return fail("the server refused the connection"), false;
    if (done == 0) return true;
    connecting_ = false;
  }
  // Reads first: the handshake's answer may queue output.
  uint8_t buffer[16384];
  // At most 64 reads of 16384 bytes, 1 MiB a call, so a fast sender cannot hold the caller here.
  for (int rounds = 0; rounds < 64; ++rounds) {
    const long n = SocketRead(fd_, buffer, sizeof buffer);
    if (n < 0) return fail("the server closed the connection"), false;
    if (n == 0) break;
    if (!session_.feed(buffer, static_cast<size_t>(n))) return fail(session_.error()), false;
  }
  // Raw bytes go before the session's output. A partial write removes just what was sent: of 1000
  // bytes with 600 taken, 400 stay for the next call.
  for (std::string* out : {&raw_, &session_.output()}) {
    while (!out->empty()) {
      const long n = SocketWrite(fd_, out->data(), out->size());
      if (n < 0) return fail("the connection failed while sending"), false;
      if (n == 0) return true;
      out->erase(0, static_cast<size_t>(n));
    }
  }
  return true;
}

// Returns 1 with a message, 0 when no whole frame is ready and -1 on failure. A frame that doesn't
// decode also closes the link.
int LobbyLink::next(wire::Message* out) {
  if (session_.failed()) {
    if (fd_ >= 0) fail(session_.error());
    return -1;
  }
  std::vector<uint8_t> plain;
  const int rc = session_.nextFrame(&plain);
  if (rc <= 0) {
    if (rc < 0) fail(session_.error());
    return rc;
  }
  std::string why;
  if (!wire::DecodeFromServer(plain.data(), plain.size(), out, &why)) {
    fail(why);
    return -1;
  }
  return 1;
}

// Queues the message in the session; the bytes leave at the next service(), so true doesn't mean
// sent.
bool LobbyLink::send(const wire::Message& message) { return fd_ >= 0 && session_.send(wire::Encode(message)); }

void LobbyLink::sendRaw(const std::string& bytes) { raw_ += bytes; }

void LobbyLink::close() {
  SocketClose(fd_);
  fd_ = -1;
  connecting_ = false;
  raw_.clear();
}

}  // namespace plat::online
