// The scripted chat client (see fake_chat_client.h).
#include "tests/support/fake_chat_client.h"


namespace ktest {

namespace on = plat::online;

namespace {

// Joins the user names with "|", so users a and b give "a|b" and an empty list gives an empty
// string.
std::string Names(const std::vector<on::UserInfo>& users) {
  std::string out;
  for (const on::UserInfo& u : users) out += (out.empty() ? "" : "|") + u.name;
  return out;
}

}  // namespace

// Shared path of the scripted calls: it logs the call as text, queues the events set for that
// method, then looks up the return value. A method with no entry in results_ returns kOk, and one
// with no reaction queues nothing.
on::HResult FakeChatClient::Record(const std::string& method, const std::string& args) {
  calls_.push_back(method + "(" + args + ")");
  const auto reaction = reactions_.find(method);
  if (reaction != reactions_.end()) {
    // The events are copied and the reaction stays in the map, so a second call of the same method
    // queues them again. They wait in pending_ and are not delivered from inside the call.
    for (const Event& e : reaction->second) pending_.push_back(e);
  }
  const auto result = results_.find(method);
  return result == results_.end() ? on::kOk : result->second;
}

uint32_t FakeChatClient::advise(on::IChatEvents* sink) { return sinks_.advise(sink); }
bool FakeChatClient::unadvise(uint32_t cookie) { return sinks_.unadvise(cookie); }

on::HResult FakeChatClient::pump() {
  std::vector<Event> events;
  // Emptying pending_ before delivery lets a sink call back into this client safely: new events go
  // into the fresh pending_, leaving the loop's vector untouched, and wait for the next pump.
  events.swap(pending_);
  for (const Event& e : events) sinks_.deliver([&e](on::IChatEvents* sink) { e(*sink); });
  return on::kOk;
}

on::HResult FakeChatClient::requestServerList(uint32_t product, uint32_t version, const std::string& nickname,
                                              const std::string&, int32_t timeoutSeconds) {
  // The password parameter is unnamed and left out of the text, so a call with product 1, version
  // 2, nickname nick and timeout 30 logs "requestServerList(1,2,nick,30)".
  return Record("requestServerList", std::to_string(product) + "," + std::to_string(version) + "," + nickname + "," +
                                         std::to_string(timeoutSeconds));
}

on::HResult FakeChatClient::connect(const on::ServerInfo& server, int32_t timeoutSeconds, int32_t passwordTyped) {
  return Record("connect", server.nickname + "," + (passwordTyped != 0 ? "<typed>" : "<stored>") + "," +
                               std::to_string(timeoutSeconds));
}

on::HResult FakeChatClient::requestChannels(int32_t gameCode, int32_t includeFull) {
  return Record("requestChannels", std::to_string(gameCode) + "," + std::to_string(includeFull));
}

on::HResult FakeChatClient::createChannel(const on::ChannelInfo& c) {
  // Only whether a channel password is set reaches the log, as "open" or "password".
  return Record("createChannel", c.name + "," + std::to_string(c.gameCode) + "," + std::to_string(c.maxUsers) + "," +
                                     (c.password.empty() ? "open" : "password"));
}

on::HResult FakeChatClient::joinChannel(const on::ChannelInfo& c) {
  return Record("joinChannel", c.name + "," + (c.password.empty() ? "open" : "password"));
}

on::HResult FakeChatClient::leaveChannel() { return Record("leaveChannel", ""); }
on::HResult FakeChatClient::resync() { return Record("resync", ""); }
on::HResult FakeChatClient::sendPublic(const std::string& text) { return Record("sendPublic", text); }

on::HResult FakeChatClient::sendPrivate(const std::vector<on::UserInfo>& to, const std::string& text) {
  return Record("sendPrivate", Names(to) + "," + text);
}

on::HResult FakeChatClient::logOff() { return Record("logOff", ""); }
on::HResult FakeChatClient::setGameOptions(const std::string& text) { return Record("setGameOptions", text); }

on::HResult FakeChatClient::startGame(const std::vector<on::UserInfo>& users, uint16_t sessionPort) {
  return Record("startGame", Names(users) + "," + std::to_string(sessionPort));
}

on::HResult FakeChatClient::kick(const on::UserInfo& user) { return Record("kick", user.name); }
on::HResult FakeChatClient::userJoinedAck(const on::UserInfo& user) { return Record("userJoinedAck", user.name); }

on::HResult FakeChatClient::page(const std::string& nickname, const std::string& text) {
  return Record("page", nickname + "," + text);
}

on::HResult FakeChatClient::setGameCode(int32_t gameCode) { return Record("setGameCode", std::to_string(gameCode)); }

on::HResult FakeChatClient::ban(const std::string& nickname, int32_t banned) {
  return Record("ban", nickname + "," + std::to_string(banned));
}

on::HResult FakeChatClient::getStoredLogin(int32_t index, std::string* nickname, std::string* password) {
  // Record's result is dropped here, so setResult has no effect on this method, while events set
  // by onCall are still queued.
  Record("getStoredLogin", std::to_string(index));
  // Both outputs are cleared before the lookup, so an index without an entry returns kFalse with
  // empty strings and no leftovers from the caller.
  nickname->clear();
  password->clear();
  const auto it = storedLogins.find(index);
  if (it == storedLogins.end()) return on::kFalse;
  *nickname = it->second.first;
  *password = it->second.second;
  return on::kOk;
}

on::HResult FakeChatClient::storeLogin(int32_t index, const std::string& nickname, const std::string& password,
                                       int32_t passwordTyped) {
  Record("storeLogin", std::to_string(index) + "," + nickname + "," +
                           (password.empty() ? "<none>" : passwordTyped != 0 ? "<typed>" : "<stored>"));
  // An empty nickname deletes the entry at index. Otherwise the entry is replaced, and a non-empty
  // password is kept as a fixed mask, which is what getStoredLogin then hands back.
  if (nickname.empty()) {
    storedLogins.erase(index);
  } else {
    storedLogins[index] = {nickname, password.empty() ? std::string() : std::string("********")};
  }
  return on::kOk;
}

on::HResult FakeChatClient::getMotdKind(int32_t* value) {
  *value = motdKind;
  // The value is written before this returns, so a result scripted with setResult still comes with
  // motdKind filled in.
  return Record("getMotdKind", "");
}

}  // namespace ktest
