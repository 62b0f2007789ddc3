// Test support for the online lobby: a real korvel-lobby process on loopback, and a user that
// speaks the protocol frame by frame (to check the server without the chat client, and to send
// what a well-behaved client never would).
// Every wait is bounded in time; the server binds port 0 and reports its port in a file.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/online/lobby_link.h"
#include "platform/online/lobby_wire.h"
#include "tests/support/support.h"

namespace ktest {

namespace wire = plat::online::wire;

// A korvel-lobby in a temporary state folder, stopped (by its pid) when this goes away.
class LobbyServer {
 public:
  struct Options {
    bool openRegistration = true;
    bool fastHash = true;  // the lowest hash limits: tests only
    std::string updatesDir;
    std::vector<std::string> extra;
  };
  LobbyServer() = default;
  ~LobbyServer() { stop(); }
  LobbyServer(const LobbyServer&) = delete;
  LobbyServer& operator=(const LobbyServer&) = delete;

  // Starts it and waits (up to 10 s) for its port. False when it did not come up.
  bool start(const Options& options);
  bool start() { return start(Options{}); }
  // SIGTERM and wait; returns its exit code.
  int stop();

  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
  uint16_t port() const { return port_; }
  std::string stateDir() const { return dir_.str() + "/state"; }
  std::string log() const;  // what it wrote to standard error
  const TempDir& dir() const { return dir_; }
  // Runs "korvel-lobby ARGS..." with the same state folder; its exit code.
  int runCommand(const std::vector<std::string>& args, const std::string& stdinText = {});
  static std::string Binary();

 private:
  TempDir dir_;
  int pid_ = -1;
  uint16_t port_ = 0;
  Options options_;
};

// One protocol-level user. Waits are bounded by the given milliseconds.
class LobbyUser {
 public:
  explicit LobbyUser(std::string address, std::string pinsPath = {});

  // Connects and finishes the handshake (up to ms). receiveBuffer > 0 shrinks the kernel's buffer.
  bool connect(int ms = 5000, int receiveBuffer = 0);
  bool send(const wire::Message& m);
  void sendRaw(const std::string& bytes) { link_.sendRaw(bytes); }
  // Moves bytes and collects frames for ms (or only until a frame came, with untilAny).
  void pump(int ms, bool untilAny = false);
  // The first collected frame of type T (waiting up to ms); the ones before it stay collected.
  template <typename T>
  std::optional<T> waitFor(int ms = 5000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      for (auto it = inbox_.begin(); it != inbox_.end(); ++it) {
        if (auto* m = std::get_if<T>(&*it)) {
          T found = std::move(*m);
          inbox_.erase(it);
          return found;
        }
      }
      if (std::chrono::steady_clock::now() >= until || !link_.active()) return std::nullopt;
      pump(10, true);
    }
  }
  // Every frame of type T collected within ms.
  template <typename T>
  std::vector<T> collect(int ms) {
    pump(ms);
    std::vector<T> out;
    for (auto it = inbox_.begin(); it != inbox_.end();) {
      if (auto* m = std::get_if<T>(&*it)) {
        out.push_back(std::move(*m));
        it = inbox_.erase(it);
      } else {
        ++it;
      }
    }
    return out;
  }
  void clear() { inbox_.clear(); }

  // Logs in; the Connected frame's result (kTimedOut when none came). A password login's token
  // is kept in token().
  int32_t login(const std::string& nickname, const std::string& password, int ms = 10000);
  int32_t loginToken(const std::string& nickname, const std::string& token, int ms = 10000);
  const std::string& token() const { return token_; }
  // True when the server closed the connection within ms.
  bool closedWithin(int ms);
  bool open() const { return link_.open(); }
  plat::online::LobbyLink& link() { return link_; }

 private:
  int32_t finishLogin(int ms);
  std::string address_;
  std::string pinsPath_;
  plat::online::LobbyLink link_;
  std::deque<wire::Message> inbox_;
  std::string token_;
};

}  // namespace ktest
