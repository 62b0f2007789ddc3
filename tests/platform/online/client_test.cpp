// The real chat client and patch downloader against a real korvel-lobby on loopback.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/online/lobby_state.h"
#include "platform/online/online.h"
#include "platform/online/patch_manifest.h"
#include "platform/userdirs/userdirs.h"
#include "tests/support/fake_chat_client.h"
#include "tests/support/lobby_user.h"

namespace {

namespace on = plat::online;
using ktest::LobbyServer;

// Records events as short lines, and keeps the records that tests look into.
struct Recorder : on::IChatEvents {
  // Every event in order of arrival. Tests match whole lines and compare whole logs, so a changed
  // wording or an added line in a callback breaks them.
  std::vector<std::string> lines;
  std::vector<on::UpdateInfo> updates;
  std::vector<on::UserInfo> players;
  std::vector<on::ChannelInfo> channels;
  int32_t lastStatus = 0;
  bool connected = false;

  void Add(std::string s) { lines.push_back(std::move(s)); }
  // Looks through the whole log for an exact line, old entries included. Waiting for an event that
  // has already happened once returns at once, so each login gets a fresh Recorder.
  bool Has(const std::string& s) const { return std::find(lines.begin(), lines.end(), s) != lines.end(); }

  void onServerList(on::HResult r, const std::vector<on::ServerInfo>& list) override {
    Add("serverList " + std::to_string(r) + (list.empty() ? "" : " " + list[0].type));
  }
  void onUpdates(on::HResult r, const std::vector<on::UpdateInfo>& list) override {
    // Stored before the line is added, so the count in the line and the kept list agree when a
    // waiting test sees it.
    updates = list;
    Add("updates " + std::to_string(r) + " " + std::to_string(list.size()));
  }
  void onServerError(const std::string& t) override { Add("serverError " + t); }
  void onConnected(on::HResult r, const std::string&) override {
    connected = r == on::kOk;
    Add("connected " + std::to_string(r));
  }
  void onChannelList(on::HResult r, const std::vector<on::ChannelInfo>& list) override {
    channels = list;
    Add("channelList " + std::to_string(r) + " " + std::to_string(list.size()));
  }
  void onChannelCreated(on::HResult r, const on::ChannelInfo& c) override {
    Add("channelCreated " + std::to_string(r) + " " + c.name);
  }
  void onUserJoined(on::HResult r, const on::ChannelInfo& c, const on::UserInfo& u) override {
    Add("userJoined " + std::to_string(r) + " " + c.name + " " + u.name + ((u.flags & on::kUserLocal) ? " local" : ""));
  }
  void onUserLeft(on::HResult r, const on::ChannelInfo& c, const on::UserInfo& u) override {
    Add("userLeft " + std::to_string(r) + " " + c.name + " " + u.name);
  }
  void onPublicMessage(const on::UserInfo& u, const std::string& t) override { Add("public " + u.name + " " + t); }
  void onPrivateMessage(const on::UserInfo& u, const std::string& t) override { Add("private " + u.name + " " + t); }
  void onUserList(on::HResult r, const on::ChannelInfo& c, const std::vector<on::UserInfo>& users) override {
    Add("userList " + std::to_string(r) + " " + c.name + " " + std::to_string(users.size()));
  }
  void onGameOptions(on::HResult r, const std::string& t) override { Add("options " + std::to_string(r) + " " + t); }
  void onGameStart(on::HResult r, const std::vector<on::UserInfo>& users) override {
    players = users;
    Add("gameStart " + std::to_string(r) + " " + std::to_string(users.size()));
  }
  // The time itself is left out: it differs from run to run, and logs of different runs are
  // compared.
  void onServerTime(on::HResult r, int64_t) override { Add("serverTime " + std::to_string(r)); }
  void onStatus(int32_t code) override {
    lastStatus = code;
    Add(std::string("status ") + on::ChatStatusName(code));
  }
};

// Pumps every listed client before each check. A conversation between two clients needs both in
// the list, or one side's events stay undelivered. Unlike a sleep it returns as soon as the
// condition holds; false means the time ran out.
bool PumpUntil(const std::vector<on::IChatClient*>& clients, const std::function<bool()>& done, int ms = 5000) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    for (on::IChatClient* c : clients) c->pump();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

// Holds the lobby server and the diagnostics of every client made here. The server is not started
// in SetUp: each test does that, so that a derived fixture can first prepare the options it starts
// with.
class ClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(on::CryptoInit());
    // Each test starts without pinned servers or stored logins.
    std::filesystem::remove_all(plat::UserConfigDir());
    // Removing a folder that does not exist is no error, so the first test needs no special case.
    std::filesystem::remove_all(plat::UserDataDir());
  }
  // Makes a client for this fixture's server and subscribes the recorder. The client keeps calling
  // that recorder and the diagnostic hook, so callers declare the Recorder first and it is
  // destroyed last. An empty patch key means that no publisher is accepted.
  std::unique_ptr<on::IChatClient> Client(Recorder* events, const std::string& patchKey = {}) {
    on::ChatClientConfig config;
    config.server = server_.address();
    config.patchKeyHex = patchKey;
    config.diagnostic = [this](const std::string& text) { diagnostics_.push_back(text); };
    auto client = on::CreateChatClient(config);
    EXPECT_NE(client->advise(events), 0u);
    return client;
  }
  // Server list, then a login; true when connected.
  bool Login(on::IChatClient& client, Recorder& events, const std::string& nickname, const std::string& password,
             int32_t typed = 1) {
    if (client.requestServerList(on::ProductNumber(), on::kClientVersion, nickname, password, 60) != on::kOk) return false;
    // The log must show a successful list whose first server is of type IRC before connect is
    // called.
    if (!PumpUntil({&client}, [&] { return !events.lines.empty() && events.Has("serverList 0 IRC"); })) return false;
    on::ServerInfo server;
    server.nickname = nickname;
    server.password = password;
    if (client.connect(server, 30, typed) != on::kOk) return false;
    // A refused login ends in the disconnected status, so waiting for either outcome avoids
    // sitting out the full time. The answer comes from the flag that onConnected set.
    PumpUntil({&client}, [&] { return events.Has("status CHAT_S_CON_CONNECTED") || events.lastStatus == on::kDisconnected; });
    return events.connected;
  }
  LobbyServer server_;
  std::vector<std::string> diagnostics_;
};

TEST_F(ClientTest, TwoUsersLogInMeetChatAndStart) {
  ASSERT_TRUE(server_.start());
  // bo logged in once before and let the client remember: today it logs in by token.
  {
    Recorder events;
    auto earlier = Client(&events);
    // Stored before the login, in slot 2, with the remember flag; the token replaces the password
    // once the login succeeds.
    ASSERT_EQ(earlier->storeLogin(2, "bo", "bo-password", 1), on::kOk);
    ASSERT_TRUE(Login(*earlier, events, "bo", "bo-password"));
    earlier->logOff();
    // The block ends with this client destroyed, so the new client for bo can learn of the login
    // only from what was saved.
    ASSERT_TRUE(PumpUntil({earlier.get()}, [&] { return events.lastStatus == on::kDisconnected; }));
  }
  Recorder anaEvents, boEvents;
  auto ana = Client(&anaEvents);
  auto bo = Client(&boEvents);
  ASSERT_TRUE(Login(*ana, anaEvents, "ana", "ana-password"));  // registers
  std::string nickname, password;
  ASSERT_EQ(bo->getStoredLogin(2, &nickname, &password), on::kOk);
  EXPECT_EQ(nickname, "bo");
  EXPECT_FALSE(password.empty());
  // What comes back is not the password that was typed.
  EXPECT_NE(password, "bo-password");
  ASSERT_TRUE(Login(*bo, boEvents, nickname, password, 0));  // the stored token

  on::ChannelInfo dunes;
  dunes.name = "Dunes";
  dunes.maxUsers = 4;
  ASSERT_EQ(ana->createChannel(dunes), on::kOk);
  // The user list is the last event of creating a channel, so the lobby has the channel before bo
  // asks for the list.
  ASSERT_TRUE(PumpUntil({ana.get()}, [&] { return anaEvents.Has("userList 0 Dunes 1"); }));
  EXPECT_TRUE(anaEvents.Has("userJoined 0 Dunes ana local"));
  bo->requestChannels(on::kGameCodeKorvel, 1);
  ASSERT_TRUE(PumpUntil({bo.get()}, [&] { return boEvents.Has("channelList 0 1"); }));
  ASSERT_EQ(boEvents.channels[0].name, "Dunes");
  // Joins with the record bo received from the lobby, not with the one ana filled in.
  ASSERT_EQ(bo->joinChannel(boEvents.channels[0]), on::kOk);
  // The two sides learn of the join differently: ana gets one event for bo, without the local
  // mark, while bo gets the list of both members.
  ASSERT_TRUE(PumpUntil({ana.get(), bo.get()}, [&] {
    return anaEvents.Has("userJoined 0 Dunes bo") && boEvents.Has("userList 0 Dunes 2");
  }));

  ana->sendPublic("hello bo");
  bo->sendPrivate({on::UserInfo{0, 0, 0, "ana"}}, "hello ana");
  // The double spaces are part of the text and must arrive unchanged.
  ana->setGameOptions("2  15  10411");
  ASSERT_TRUE(PumpUntil({ana.get(), bo.get()}, [&] {
    return boEvents.Has("public ana hello bo") && anaEvents.Has("private bo hello ana") &&
           boEvents.Has("options 0 2  15  10411");
  }));

  // The players are given by name with their other fields zero, so the flags and address checked
  // below are not copied from this list. The port 40123 travels with the start.
  ana->startGame({on::UserInfo{0, 0, 0, "ana"}, on::UserInfo{0, 0, 0, "bo"}}, 40123);
  ASSERT_TRUE(PumpUntil({ana.get(), bo.get()}, [&] {
    return anaEvents.Has("gameStart 0 2") && boEvents.Has("gameStart 0 2");
  }));
  // Both clients must get the same list in the same order, with the channel's owner first.
  for (const Recorder* r : {&anaEvents, &boEvents}) {
    ASSERT_EQ(r->players.size(), 2u);
    EXPECT_EQ(r->players[0].name, "ana");
    EXPECT_EQ(r->players[0].flags & on::kUserOwner, on::kUserOwner);
    EXPECT_EQ(on::Ipv4Text(r->players[0].address), "127.0.0.1");
    EXPECT_EQ(r->players[0].port, 40123);
  }
  // The local mark depends on who receives the list: bo's own entry carries it in bo's copy.
  EXPECT_EQ(boEvents.players[1].flags & on::kUserLocal, on::kUserLocal);

  // Every end of a connection reports the disconnected status last.
  ana->logOff();
  bo->logOff();
  ASSERT_TRUE(PumpUntil({ana.get(), bo.get()}, [&] {
    return anaEvents.lastStatus == on::kDisconnected && boEvents.lastStatus == on::kDisconnected;
  }));
  EXPECT_EQ(anaEvents.lines.back(), "status CHAT_S_CON_DISCONNECTED");
  const size_t count = boEvents.lines.size();
  // The condition never holds, so this simply pumps for 100 milliseconds to show that nothing
  // follows the disconnect.
  PumpUntil({bo.get()}, [] { return false; }, 100);
  EXPECT_EQ(boEvents.lines.size(), count);
}

TEST_F(ClientTest, TheServerKeyIsPinnedAtFirstUseAndAChangeIsRefused) {
  ASSERT_TRUE(server_.start());
  Recorder first;
  auto client = Client(&first);
  ASSERT_TRUE(Login(*client, first, "ana", "pass-word"));
  // The pins file maps a server's address to the key seen at the first connection. The first login
  // must have written an entry for this server.
  std::map<std::string, on::Key32> pins;
  std::string text;
  ASSERT_TRUE(on::ReadTextFile(on::ClientPinsPath(), &text));
  ASSERT_TRUE(on::ParsePins(text, &pins, nullptr));
  ASSERT_EQ(pins.count(server_.address()), 1u);

  pins[server_.address()] = on::X25519Generate().pub;  // as if the server's key had changed
  // Written before the second client is created, so that client starts out with the wrong key for
  // this address.
  ASSERT_TRUE(on::WritePrivateFile(on::ClientPinsPath(), on::FormatPins(pins)));
  Recorder second;
  auto other = Client(&second);
  ASSERT_EQ(other->requestServerList(1700, on::kClientVersion, "ana", "", 60), on::kOk);
  ASSERT_TRUE(PumpUntil({other.get()}, [&] { return second.lastStatus == on::kDisconnected; }));
  // The full log, not just its end: the changed key is reported as the result of the server list,
  // followed by the error and the disconnect, and no update or login event appears in between.
  EXPECT_EQ(second.lines, (std::vector<std::string>{"status CHAT_S_CON_CONNECTING",
                                                    "serverList " + std::to_string(on::kServerKeyChanged),
                                                    "status CHAT_E_CON_ERROR", "status CHAT_S_CON_DISCONNECTED"}));
  EXPECT_FALSE(diagnostics_.empty());
}

// Scans the client's files for a token the server issued: any 32 bytes, raw or in hex, whose
// hash the server keeps.
bool HoldsAnIssuedToken(const std::string& text, const std::string& serverTokens) {
  // Tries every start position, because a token could sit anywhere in a file. Writing i + 32 on
  // the left avoids subtracting from an unsigned size, so a text shorter than 32 bytes skips the
  // loop.
  for (size_t i = 0; i + 32 <= text.size(); ++i) {
    if (serverTokens.find(on::TokenHash(text.substr(i, 32))) != std::string::npos) return true;
    std::string raw(32, '\0');
    // The hex form needs 64 characters. FromHex fails where they are not all hex digits, and the
    // scan moves on to the next position.
    if (i + 64 <= text.size() && on::FromHex(text.substr(i, 64), raw.data(), 32) &&
        serverTokens.find(on::TokenHash(raw)) != std::string::npos) {
      return true;
    }
  }
  return false;
}

TEST_F(ClientTest, RememberedLoginsKeepATokenOnlyAfterAGoodLogin) {
  ASSERT_TRUE(server_.start());
  {
    Recorder setup;
    auto c = Client(&setup);
    // Registers the account with the right password, so the next attempt fails because of its
    // password and not because the name is new.
    ASSERT_TRUE(Login(*c, setup, "cy", "right-password"));
  }
  Recorder failed;
  auto client = Client(&failed);
  // The store call itself succeeds; whether anything is kept is decided by the login that follows.
  ASSERT_EQ(client->storeLogin(1, "cy", "wrong-password", 1), on::kOk);
  EXPECT_FALSE(Login(*client, failed, "cy", "wrong-password"));
  EXPECT_EQ(failed.lines.back(), "status CHAT_S_CON_DISCONNECTED");
  std::string nickname, password;
  EXPECT_EQ(client->getStoredLogin(1, &nickname, &password), on::kFalse);  // a failed login stores nothing

  Recorder good;
  auto again = Client(&good);
  ASSERT_EQ(again->storeLogin(1, "cy", "right-password", 1), on::kOk);
  ASSERT_TRUE(Login(*again, good, "cy", "right-password"));
  ASSERT_EQ(again->getStoredLogin(1, &nickname, &password), on::kOk);
  EXPECT_EQ(nickname, "cy");
  EXPECT_FALSE(password.empty());

  // The client's files hold neither the password nor the token.
  ktest::LobbyUser probe(server_.address());
  ASSERT_EQ(probe.login("cy", "right-password"), on::kOk);
  std::string serverTokens;
  // The server keeps hashes of its tokens, which is what the scan compares against.
  ASSERT_TRUE(on::ReadTextFile(server_.stateDir() + "/tokens.txt", &serverTokens));
  // A control for the scan: the token is put in hex behind one other character, so it has to be
  // found at offset 1. Without this, a scan that never matches would pass the loop below.
  ASSERT_TRUE(HoldsAnIssuedToken("x" + on::ToHex(probe.token().data(), 32), serverTokens));  // the scan finds one
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(plat::UserConfigDir())) {
    std::string text;
    ASSERT_TRUE(on::ReadTextFile(entry.path().string(), &text));
    ++files;
    EXPECT_EQ(text.find("right-password"), std::string::npos) << entry.path();
    EXPECT_FALSE(HoldsAnIssuedToken(text, serverTokens)) << entry.path();
  }
  // Guards against an empty pass: with no files in the folder the loop would have checked nothing.
  EXPECT_GE(files, 3);  // pins, logins, the key that seals the token

  // Flag 0 keeps the token; an empty password forgets it and keeps the nickname.
  ASSERT_EQ(again->storeLogin(1, "cy", password, 0), on::kOk);
  ASSERT_EQ(again->getStoredLogin(1, &nickname, &password), on::kOk);
  EXPECT_FALSE(password.empty());
  ASSERT_EQ(again->storeLogin(1, "cy", "", 0), on::kOk);
  ASSERT_EQ(again->getStoredLogin(1, &nickname, &password), on::kOk);
  EXPECT_EQ(nickname, "cy");
  EXPECT_TRUE(password.empty());
}

TEST_F(ClientTest, TheFakeGivesTheSameEventsAsTheRealClient) {
  ASSERT_TRUE(server_.start());
  // Runs the same calls on either client. Each step waits for the last event of the call before
  // it, so answers to different calls cannot mix and the order of the log is fixed. A step that
  // times out ends the run early and leaves a shorter log.
  const auto scenario = [](on::IChatClient& client, Recorder& events) {
    const auto step = [&](const std::string& until) {
      return PumpUntil({&client}, [&] { return events.Has(until); });
    };
    client.requestServerList(1700, on::kClientVersion, "ana", "pw-of-ana", 60);
    if (!step("updates 0 0")) return;
    on::ServerInfo server;
    server.nickname = "ana";
    server.password = "pw-of-ana";
    client.connect(server, 30, 1);
    if (!step("serverTime 0")) return;
    client.requestChannels(on::kGameCodeKorvel, 1);
    if (!step("channelList 0 0")) return;
    on::ChannelInfo c;
    c.name = "Mesa";
    c.maxUsers = 2;
    client.createChannel(c);
    if (!step("userList 0 Mesa 1")) return;
    client.logOff();
    step("status CHAT_S_CON_DISCONNECTED");
  };
  Recorder real;
  auto client = Client(&real);
  scenario(*client, real);

  using Ev = ktest::FakeChatClient::Event;
  // The values the lobby gives for such a channel have to be written out here, as the fake does
  // not work them out.
  const on::ChannelInfo mesa{on::kGameCodeKorvel, 2, 2, 1, -1, "Mesa", {}, false};
  const on::UserInfo ana{on::kUserOwner | on::kUserLocal, 0, 0, "ana"};
  ktest::FakeChatClient fake;
  // Each onCall names a method and the events the fake sends for it, in order. The order has to
  // match the lobby's, because the logs are compared line by line.
  fake.onCall("requestServerList",
              {Ev([](on::IChatEvents& s) { s.onStatus(on::kConnecting); }),
               Ev([](on::IChatEvents& s) { s.onServerList(on::kOk, {on::ServerInfo{17, "korvel-lobby", "IRC", {}, {}, {}}}); }),
               Ev([](on::IChatEvents& s) { s.onUpdates(on::kOk, {}); })});
  fake.onCall("connect", {Ev([](on::IChatEvents& s) { s.onConnected(on::kOk, {}); }),
                          Ev([](on::IChatEvents& s) { s.onStatus(on::kConnected); }),
                          Ev([](on::IChatEvents& s) { s.onServerTime(on::kOk, 1); })});
  fake.onCall("requestChannels", {Ev([](on::IChatEvents& s) { s.onChannelList(on::kOk, {}); })});
  fake.onCall("createChannel", {Ev([mesa](on::IChatEvents& s) { s.onChannelCreated(on::kOk, mesa); }),
                                Ev([mesa, ana](on::IChatEvents& s) { s.onUserJoined(on::kOk, mesa, ana); }),
                                Ev([mesa, ana](on::IChatEvents& s) { s.onUserList(on::kOk, mesa, {ana}); })});
  fake.onCall("logOff", {Ev([](on::IChatEvents& s) { s.onStatus(on::kDisconnecting); }),
                         Ev([](on::IChatEvents& s) { s.onStatus(on::kDisconnected); })});
  Recorder scripted;
  fake.advise(&scripted);
  scenario(fake, scripted);
  // Equal logs mean that tests built on the fake see the same sequence the lobby produces for
  // these calls.
  EXPECT_EQ(scripted.lines, real.lines);
  // The third number is the client version: 65539 is 0x10003. The password is left out of the
  // record, and the connect entry shows only that one was typed.
  EXPECT_EQ(fake.calls().front(), "requestServerList(1700,65539,ana,60)");
  EXPECT_EQ(fake.calls()[1], "connect(ana,<typed>,30)");
}

// An updates folder with one signed patch, made by korvel-lobby's own commands.
class UpdateTest : public ClientTest {
 protected:
  void SetUp() override {
    // The base goes first: it prepares the crypto library, which the key functions below need, and
    // clears the user folders.
    ClientTest::SetUp();
    updates_ = tools_.str() + "/updates";
    std::filesystem::create_directories(updates_);
    patch_ = std::string(100000, '\0');
    // The multiple of 7 repeats every 256 bytes; adding i >> 9 shifts the pattern by one every
    // 512, so blocks differ. Byte 0 is 0 and byte 512 is 3584 + 1, which is 1 modulo 256. Swapped
    // or repeated blocks therefore show up in the comparison.
    for (size_t i = 0; i < patch_.size(); ++i) patch_[i] = static_cast<char>(i * 7 + (i >> 9));
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is signed.
    std::ofstream(updates_ + "/korvel-1.0.4.pak", std::ios::binary) << patch_;
    ASSERT_EQ(server_.runCommand({"keygen", "--key", tools_.str() + "/sign.key"}), 0);
    std::string text;
    ASSERT_TRUE(on::ReadTextFile(tools_.str() + "/sign.key", &text));
    // The key file yields the secret half and the public half is computed from it. The tests need
    // both: one to sign altered manifests, the other to give to clients.
    ASSERT_TRUE(on::ParseKeyFile(text, key_.sec.data(), key_.sec.size()));
    key_.pub = on::SignPublicOf(key_.sec);
    keyHex_ = on::ToHex(key_.pub.data(), 32);
    ASSERT_EQ(server_.runCommand({"sign-update", "--key", tools_.str() + "/sign.key", "--product", "1700", "--version",
                                  "0x10004", "--title", "Desert fixes", "--directory", "Update-1.0.4",
                                  updates_ + "/korvel-1.0.4.pak"}),
              0);
    LobbyServer::Options options;
    options.updatesDir = updates_;
    // Started last, when the patch and its signed manifest are already in the folder.
    ASSERT_TRUE(server_.start(options));
  }
  // The offers the client reports; its connection is then logged in (the lobby goes on).
  std::vector<on::UpdateInfo> Offers(const std::string& key) {
    Recorder events;
    auto client = Client(&events, key);
    client->requestServerList(1700, on::kClientVersion, "ana", "pw", 60);
    // The number of offers is not known beforehand, so the expected line is built from the list
    // just received. Until the event comes the list is empty and the line for zero offers is not
    // in the log, so the wait goes on.
    EXPECT_TRUE(PumpUntil({client.get()}, [&] { return events.Has("updates 0 " + std::to_string(events.updates.size())); }));
    on::ServerInfo server;
    server.nickname = "ana";
    server.password = "pass-word";
    // Logging in after the offers shows that dropping one does not end the connection.
    client->connect(server, 30, 1);
    EXPECT_TRUE(PumpUntil({client.get()}, [&] { return events.Has("status CHAT_S_CON_CONNECTED"); }));
    return events.updates;
  }
  // Runs one download to its end; "finished" or the error text.
  std::string Download(const on::UpdateInfo& u, const std::string& localPath, const std::string& key) {
    on::PatchDownloaderConfig config;
    config.patchKeyHex = key;
    config.diagnostic = [this](const std::string& t) { diagnostics_.push_back(t); };
    auto downloader = on::CreatePatchDownloader(config);
    struct Sink : on::IPatchEvents {
      std::string result;
      std::vector<int32_t> statuses;
      uint32_t lastRead = 0;
      void onFinished() override { result = "finished"; }
      void onError(const std::string& why) override { result = why; }
      void onStatus(int32_t s) override { statuses.push_back(s); }
      void onProgress(uint32_t read, uint32_t, uint32_t, int32_t) override { lastRead = read; }
    } sink;
    downloader->advise(&sink);
    // The start is accepted even for updates that must fail; the refusal comes later through
    // onError.
    EXPECT_EQ(downloader->start(u, localPath, u.fileName, "SOFTWARE\\Maker\\Korvel"), on::kOk);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // On a timeout the result stays empty, which callers can tell from both success and a reported
    // error.
    while (sink.result.empty() && std::chrono::steady_clock::now() < until) {
      downloader->pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // These checks apply to a finished download only: the three stages in order, and a last
    // progress value equal to the whole patch.
    if (sink.result == "finished") {
      EXPECT_EQ(sink.statuses, (std::vector<int32_t>{on::kPatchConnecting, on::kPatchFinding, on::kPatchDownloading}));
      EXPECT_EQ(sink.lastRead, patch_.size());
    }
    return sink.result;
  }
  // Every file below the patches folder.
  std::vector<std::string> PatchFiles() {
    std::vector<std::string> files;
    // With the error code the iterator is simply empty when the folder does not exist, as before
    // any install; without it the constructor would throw.
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(plat::UserDataDir() + "/Patches", ec)) {
      if (e.is_regular_file()) files.push_back(e.path().string());
    }
    return files;
  }
  // Alters the manifest and signs it again with the publisher's own key, so the signature holds
  // and only the altered value can cause the failure.
  on::UpdateInfo Resigned(on::UpdateInfo u, const std::function<void(on::PatchManifest&)>& change) {
    on::PatchManifest m;
    EXPECT_TRUE(on::ManifestParse(u.manifest, &m, nullptr));
    change(m);
    u.manifest = on::ManifestWrite(m, key_);
    // The offer follows the changed size, so the offer and its manifest agree and the mismatch
    // lies with the downloaded file.
    u.size = m.size;
    return u;
  }
  ktest::TempDir tools_;
  std::string updates_, patch_, keyHex_;
  on::SignKeyPair key_;
};

TEST_F(UpdateTest, ASignedPatchInstallsWhereItsManifestSays) {
  const std::vector<on::UpdateInfo> offers = Offers(keyHex_);
  ASSERT_EQ(offers.size(), 1u);
  const on::UpdateInfo& u = offers[0];
  EXPECT_EQ(u.version, "1.0.4");
  EXPECT_EQ(u.title, "Desert fixes");
  // The local path uses a backslash, while the patch is found below in a folder of that name under
  // Patches.
  ASSERT_EQ(Download(u, u.directory + "\\" + u.fileName, keyHex_), "finished");
  std::string installed;
  ASSERT_TRUE(on::ReadTextFile(plat::UserDataDir() + "/Patches/Update-1.0.4/korvel-1.0.4.pak", &installed));
  EXPECT_EQ(installed, patch_);
  EXPECT_EQ(PatchFiles().size(), 1u);  // no temporary file left
}

TEST_F(UpdateTest, OffersThatFailTheirCheckAreDroppedAndTheLobbyStaysConnected) {
  EXPECT_TRUE(Offers("").empty());                                             // no key set
  EXPECT_TRUE(Offers(on::ToHex(on::SignGenerate().pub.data(), 32)).empty());  // another publisher
  EXPECT_FALSE(diagnostics_.empty());
  // A manifest that names a path outside its folder is dropped even when properly signed.
  on::PatchManifest m;
  std::string text;
  ASSERT_TRUE(on::ReadTextFile(updates_ + "/korvel-1.0.4.pak.manifest", &text));
  ASSERT_TRUE(on::ManifestParse(text, &m, nullptr));
  m.directory = "../escape";
  // The server is not restarted, so this relies on it reading the manifest again for the next
  // client.
  ASSERT_TRUE(on::WritePrivateFile(updates_ + "/korvel-1.0.4.pak.manifest", on::ManifestWrite(m, key_)));
  EXPECT_TRUE(Offers(keyHex_).empty());
  EXPECT_TRUE(PatchFiles().empty());
}

TEST_F(UpdateTest, ADownloadThatDisagreesWithItsManifestWritesNothing) {
  const std::vector<on::UpdateInfo> offers = Offers(keyHex_);
  ASSERT_EQ(offers.size(), 1u);
  const on::UpdateInfo good = offers[0];
  const std::string path = good.directory + "\\" + good.fileName;
  on::UpdateInfo forged = good;
  // Turns the title into "Xesert fixes" without changing its length. The signature was made over
  // the old text and no longer fits.
  forged.manifest.replace(forged.manifest.find("title "), 7, "title X");
  on::UpdateInfo escaping = good;
  escaping.directory = "..";
  // Each case spoils one thing. The bad size claims 100001 bytes for a patch of 100000, the bad
  // hash has one bit flipped in its sixth byte, and the last three ask for a place other than the
  // manifest's folder.
  struct Case {
    const char* name;
    on::UpdateInfo update;
    std::string localPath, key;
  } cases[] = {
      {"bad signature", forged, path, keyHex_},
      {"no key", good, path, ""},
      {"bad size", Resigned(good, [](on::PatchManifest& x) { x.size += 1; }), path, keyHex_},
      {"bad hash", Resigned(good, [](on::PatchManifest& x) { x.sha256[5] ^= 1; }), path, keyHex_},
      {"directory ..", escaping, "..\\" + good.fileName, keyHex_},
      {"local path elsewhere", good, "Other\\" + good.fileName, keyHex_},
      {"absolute local path", good, "/tmp/" + good.fileName, keyHex_},
  };
  for (const Case& c : cases) {
    const std::string result = Download(c.update, c.localPath, c.key);
    EXPECT_NE(result, "finished") << c.name;
    // An empty result would mean a timeout, so the failure must have been reported.
    EXPECT_FALSE(result.empty()) << c.name;
    // Counts temporary files as well: a failed download leaves nothing behind.
    EXPECT_TRUE(PatchFiles().empty()) << c.name;
  }
}

TEST(OnlineProduct, TheProductNumberFollowsTheLanguage) {
  // LC_ALL outranks LC_MESSAGES, which outranks LANG, and an empty value passes to the next. So
  // fr_CA in LC_MESSAGES beats de in LANG and gives 1702. Only the language part counts, and
  // anything but German or French gives 1700.
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    uint32_t product;
  } cases[] = {{"", "", "de_DE.UTF-8", 1701}, {"fr_FR", "de_DE", "", 1702}, {"", "fr_CA", "de", 1702},
               {"", "", "en_GB", 1700},       {"", "", "", 1700}};
  for (const Case& c : cases) {
    // All three are set each time, even to empty, so neither the caller's environment nor the case
    // before can influence the result.
    setenv("LC_ALL", c.all, 1);
    setenv("LC_MESSAGES", c.messages, 1);
    setenv("LANG", c.lang, 1);
    EXPECT_EQ(on::ProductNumber(), c.product) << c.all << "/" << c.messages << "/" << c.lang;
  }
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  unsetenv("LANG");
}

}  // namespace
