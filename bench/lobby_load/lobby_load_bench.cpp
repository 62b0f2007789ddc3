// Load on a real korvel-lobby over loopback: token logins, password logins with the shipped
// Argon2id limits and four hashing threads, and chat among 500 users in 100 channels (at
// saturation with the per-user line limit lifted, and the delivery latency with it on).
// Items per second are logins or delivered lines. Every loop is bounded in count and time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/lobby_user.h"

namespace {

namespace on = plat::online;
namespace wire = ktest::wire;
using Clock = std::chrono::steady_clock;
using Users = std::vector<std::unique_ptr<ktest::LobbyUser>>;

void UseBuildDir() { setenv("KORVEL_BUILD_DIR", KORVEL_BUILD_DIR_DEFAULT, 0); }

// Connects n users, sends every login before waiting for any; the number that got in.
// Connects n users side by side, sends every login before waiting for any; the number that got
// in. A password login's token goes to tokensOut when given.
int LogInAll(const ktest::LobbyServer& server, Users* users, int first, int n, const std::string& password,
             bool byToken = false, const std::vector<std::string>* tokens = nullptr,
             std::vector<std::string>* tokensOut = nullptr) {
  const size_t start = users->size();
  for (int i = 0; i < n; ++i) {
    users->push_back(std::make_unique<ktest::LobbyUser>(server.address()));
    if (users->back()->link().start(server.address(), [](const on::Key32&) { return true; }) !=
        on::ConnectStart::kStarted) {
      return 0;
    }
  }
  const Clock::time_point until = Clock::now() + std::chrono::seconds(10);
  for (size_t open = 0; open < static_cast<size_t>(n) && Clock::now() < until;) {
    open = 0;
    for (size_t i = start; i < users->size(); ++i) {
      on::LobbyLink& link = (*users)[i]->link();
      if (!link.service()) return 0;
      open += link.open() ? 1 : 0;
    }
  }
  for (int i = 0; i < n; ++i) {
    const std::string name = "u" + std::to_string(first + i);
    (*users)[start + i]->send(byToken ? wire::Login{name, 0, (*tokens)[first + i]} : wire::Login{name, 1, password});
  }
  int ok = 0;
  for (size_t i = start; i < users->size(); ++i) {
    const auto c = (*users)[i]->waitFor<wire::Connected>(30000);
    if (c && c->result == on::kOk) ++ok;
    if (c && tokensOut != nullptr) tokensOut->push_back(c->token);
  }
  return ok;
}

std::unique_ptr<ktest::LobbyServer> Start(const std::vector<std::string>& extra, bool fastHash) {
  UseBuildDir();
  auto server = std::make_unique<ktest::LobbyServer>();
  ktest::LobbyServer::Options options;
  options.fastHash = fastHash;
  options.extra = extra;
  options.extra.insert(options.extra.end(), {"--hash-threads", "4"});
  if (!server->start(options)) return nullptr;
  return server;
}

void BM_TokenLogins(benchmark::State& state) {
  constexpr int kBatch = 64;
  auto server = Start({}, true);
  if (!server) return state.SkipWithError("korvel-lobby did not start");
  std::vector<std::string> tokens;
  {
    Users setup;
    if (LogInAll(*server, &setup, 0, kBatch, "bench-password", false, nullptr, &tokens) != kBatch) {
      return state.SkipWithError("setup logins failed");
    }
  }
  int64_t logins = 0;
  for (auto _ : state) {
    Users batch;
    const int ok = LogInAll(*server, &batch, 0, kBatch, {}, true, &tokens);
    if (ok != kBatch) return state.SkipWithError("a token login failed");
    logins += ok;
  }
  state.SetItemsProcessed(logins);
}
BENCHMARK(BM_TokenLogins)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_PasswordLoginsInteractive(benchmark::State& state) {
  constexpr int kBatch = 16;
  auto server = Start({}, false);  // the shipped limits
  if (!server) return state.SkipWithError("korvel-lobby did not start");
  {
    Users setup;
    if (LogInAll(*server, &setup, 0, kBatch, "bench-password") != kBatch) return state.SkipWithError("registration failed");
  }
  int64_t logins = 0;
  for (auto _ : state) {
    Users batch;
    const int ok = LogInAll(*server, &batch, 0, kBatch, "bench-password");
    if (ok != kBatch) return state.SkipWithError("a password login failed");
    logins += ok;
  }
  state.SetItemsProcessed(logins);
}
BENCHMARK(BM_PasswordLoginsInteractive)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();

// 500 users in 100 chat channels of 5.
constexpr int kUsers = 500;
constexpr int kPerChannel = 5;

bool Crowd(const ktest::LobbyServer& server, Users* users) {
  for (int first = 0; first < kUsers; first += 100) {
    if (LogInAll(server, users, first, 100, "bench-password") != 100) return false;
  }
  for (int i = 0; i < kUsers; ++i) {
    ktest::LobbyUser& u = *(*users)[i];
    const std::string channel = "c" + std::to_string(i / kPerChannel);
    if (i % kPerChannel == 0) {
      on::ChannelInfo c;
      c.gameCode = on::kGameCodeChat;
      c.name = channel;
      c.maxUsers = 8;
      u.send(wire::CreateChannel{c});
      if (!u.waitFor<wire::ChannelCreated>()) return false;
    } else {
      u.send(wire::JoinChannel{channel, {}});
      const auto joined = u.waitFor<wire::UserJoined>();
      if (!joined || joined->result != on::kOk) return false;
    }
  }
  for (auto& u : *users) u->pump(1), u->clear();
  return true;
}

// One driver thread's share of the users: sends its lines on schedule and counts (and times)
// what its users receive, until every expected line is in or the time is up.
struct Share {
  std::vector<ktest::LobbyUser*> users;
  int64_t received = 0;
  std::vector<double> latenciesMs;
};

void Drive(Share* share, int linesPerUser, double linesPerSecondPerUser, int64_t expected, Clock::time_point deadline) {
  const Clock::time_point start = Clock::now();
  std::vector<int> sent(share->users.size(), 0);
  wire::Message m;
  while (Clock::now() < deadline && (share->received < expected || *std::min_element(sent.begin(), sent.end()) < linesPerUser)) {
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    for (size_t i = 0; i < share->users.size(); ++i) {
      on::LobbyLink& link = share->users[i]->link();
      // Paced sending spreads each user's lines evenly; unpaced sends a few per round.
      // Each user's lines keep their own phase, so the total rate is even rather than in bursts.
      const double phase = static_cast<double>(i) / static_cast<double>(share->users.size());
      const int due = linesPerSecondPerUser > 0
                          ? std::min(linesPerUser, static_cast<int>(elapsed * linesPerSecondPerUser + phase))
                          : std::min(linesPerUser, sent[i] + 4);
      for (; sent[i] < due; ++sent[i]) {
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
        link.send(wire::SendPublic{std::to_string(ns)});
      }
      link.service();
      while (link.next(&m) > 0) {
        if (auto* line = std::get_if<wire::PublicMessage>(&m)) {
          ++share->received;
          if (linesPerSecondPerUser > 0) {
            const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
            share->latenciesMs.push_back((now - std::stoll(line->text)) / 1e6);
          }
        } else if (auto* ping = std::get_if<wire::Ping>(&m)) {
          link.send(wire::Pong{ping->seq});
        }
      }
    }
  }
}

// Runs the crowd's traffic on four driver threads; delivered lines and their latencies.
int64_t RunTraffic(Users& users, int linesPerUser, double rate, std::vector<double>* latencies) {
  constexpr int kThreads = 4;
  std::vector<Share> shares(kThreads);
  for (int i = 0; i < kUsers; ++i) shares[(i / kPerChannel) % kThreads].users.push_back(users[i].get());
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(60);
  std::vector<std::thread> threads;
  for (Share& s : shares) {
    // Every line reaches the other members of the sender's channel, all driven by this thread.
    const int64_t expected = static_cast<int64_t>(s.users.size()) * linesPerUser * (kPerChannel - 1);
    threads.emplace_back(Drive, &s, linesPerUser, rate, expected, deadline);
  }
  int64_t received = 0;
  for (size_t i = 0; i < threads.size(); ++i) {
    threads[i].join();
    received += shares[i].received;
    if (latencies) latencies->insert(latencies->end(), shares[i].latenciesMs.begin(), shares[i].latenciesMs.end());
  }
  return received;
}

void BM_ChatSaturation(benchmark::State& state) {
  auto server = Start({"--no-chat-limit"}, true);
  Users users;
  if (!server || !Crowd(*server, &users)) return state.SkipWithError("the crowd could not gather");
  int64_t delivered = 0;
  for (auto _ : state) delivered += RunTraffic(users, 40, 0, nullptr);
  state.SetItemsProcessed(delivered);
}
BENCHMARK(BM_ChatSaturation)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_ChatLatencyAt1000LinesPerSecond(benchmark::State& state) {
  auto server = Start({}, true);  // the per-user limit on: 500 users at 2 lines a second each
  Users users;
  if (!server || !Crowd(*server, &users)) return state.SkipWithError("the crowd could not gather");
  std::vector<double> latencies;
  int64_t delivered = 0;
  for (auto _ : state) delivered += RunTraffic(users, 6, 2.0, &latencies);
  state.SetItemsProcessed(delivered);
  if (latencies.empty()) return state.SkipWithError("no line arrived");
  std::sort(latencies.begin(), latencies.end());
  state.counters["p50_ms"] = latencies[latencies.size() / 2];
  state.counters["p99_ms"] = latencies[latencies.size() * 99 / 100];
  state.counters["max_ms"] = latencies.back();
}
BENCHMARK(BM_ChatLatencyAt1000LinesPerSecond)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
