// A scripted chat client for tests of the lobby dialogs: it records every call in order and
// delivers scripted events inside pump(), as the real client does (an event queued by a call
// made inside an event arrives at the next pump).
//
//   FakeChatClient fake;
//   fake.onCall("requestServerList", {ServerListEvent(...)});  // answered at the next pump
//   fake.queue([](IChatEvents& s) { s.onStatus(plat::online::kConnected); });
//
// Stored logins live in memory. Results of calls can be set per method name.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/online/lobby_sinks.h"
#include "platform/online/online.h"

namespace ktest {

class FakeChatClient final : public plat::online::IChatClient {
 public:
  using Event = std::function<void(plat::online::IChatEvents&)>;

  // Delivered to every sink at the next pump, in order.
  void queue(Event event) { pending_.push_back(std::move(event)); }
  // Each call of the named method queues these events (after the call's own recording).
  void onCall(const std::string& method, std::vector<Event> events) { reactions_[method] = std::move(events); }
  // What the named method returns (kOk unless set).
  void setResult(const std::string& method, plat::online::HResult result) { results_[method] = result; }
  // "name(arg,arg)" per call, in order. Passwords show as "<typed>" or "<stored>", never as text.
  const std::vector<std::string>& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }

  uint32_t advise(plat::online::IChatEvents* sink) override;
  bool unadvise(uint32_t cookie) override;
  plat::online::HResult pump() override;
  plat::online::HResult requestServerList(uint32_t product, uint32_t version, const std::string& nickname,
                                          const std::string& password, int32_t timeoutSeconds) override;
  plat::online::HResult connect(const plat::online::ServerInfo& server, int32_t timeoutSeconds,
                                int32_t passwordTyped) override;
  plat::online::HResult requestChannels(int32_t gameCode, int32_t includeFull) override;
  plat::online::HResult createChannel(const plat::online::ChannelInfo& channel) override;
  plat::online::HResult joinChannel(const plat::online::ChannelInfo& channel) override;
  plat::online::HResult leaveChannel() override;
  plat::online::HResult resync() override;
  plat::online::HResult sendPublic(const std::string& text) override;
  plat::online::HResult sendPrivate(const std::vector<plat::online::UserInfo>& to, const std::string& text) override;
  plat::online::HResult logOff() override;
  plat::online::HResult setGameOptions(const std::string& text) override;
  plat::online::HResult startGame(const std::vector<plat::online::UserInfo>& users, uint16_t sessionPort) override;
  plat::online::HResult kick(const plat::online::UserInfo& user) override;
  plat::online::HResult userJoinedAck(const plat::online::UserInfo& user) override;
  plat::online::HResult page(const std::string& nickname, const std::string& text) override;
  plat::online::HResult setGameCode(int32_t gameCode) override;
  plat::online::HResult ban(const std::string& nickname, int32_t banned) override;
  plat::online::HResult getStoredLogin(int32_t index, std::string* nickname, std::string* password) override;
  plat::online::HResult storeLogin(int32_t index, const std::string& nickname, const std::string& password,
                                   int32_t passwordTyped) override;
  plat::online::HResult getMotdKind(int32_t* value) override;

  // Stored logins as a test sets them up: index -> {nickname, password shown}.
  std::map<int32_t, std::pair<std::string, std::string>> storedLogins;
  int32_t motdKind = 0;

 private:
  plat::online::HResult Record(const std::string& method, const std::string& args);

  plat::online::SinkList<plat::online::IChatEvents> sinks_;
  std::vector<Event> pending_;
  std::map<std::string, std::vector<Event>> reactions_;
  std::map<std::string, plat::online::HResult> results_;
  std::vector<std::string> calls_;
};

}  // namespace ktest
