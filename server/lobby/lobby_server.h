// korvel-lobby: the online lobby server. One process, a single-threaded poll loop that owns every
// client, channel, account and token, plus password-hashing threads that get copies of a
// password and a stored hash and hand verdicts back through a queue.
//
// State folder (mode 0700; files written atomically with mode 0600): server.key (the X25519
// static key, made at first start), accounts.txt, tokens.txt, motd.txt. The log (standard
// error) names users and addresses, never passwords or tokens.
// Limits: 1024 clients, 1024 channels, handshake 10 s, idle 90 s with pings every 30 s, a
// 256 KiB send queue per client (a slower reader is dropped), 5 failed logins a minute per
// address, 10 chat lines a second per user.
#pragma once

#include <csignal>
#include <cstdint>
#include <string>

#include "platform/online/lobby_crypto.h"

namespace lobby {

struct ServerOptions {
  std::string listen = "0.0.0.0:28142";
  std::string stateDir;     // empty: $XDG_DATA_HOME/korvel-lobby
  std::string portFile;     // written with the bound port once listening
  std::string updatesDir;   // updates offered to older clients; empty: none
  bool openRegistration = false;
  int hashThreads = 4;
  // Tests only: the hashing library's lowest limits instead of the interactive ones.
  plat::online::HashLimits hashLimits = plat::online::HashLimits::kInteractive;
  int chatLinesPerSecond = 10;  // 0 lifts the limit (load benchmarks only)
};

// The state folder the options name (the default resolved).
std::string StateDir(const ServerOptions& options);

// Runs until *stop becomes nonzero. 0 after a clean stop; 1 when the server cannot start.
int RunServer(const ServerOptions& options, const volatile std::sig_atomic_t* stop);

// adduser: creates or replaces an account. 0 on success, 1 with a message on standard error.
int AddUser(const ServerOptions& options, const std::string& name, const std::string& password);

}  // namespace lobby
