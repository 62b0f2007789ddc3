// korvel-lobby at the protocol level: logins, channels, limits and what its files and log keep.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "platform/bytes/bytes.h"
#include "platform/online/lobby_crypto.h"
#include "platform/online/lobby_state.h"
#include "tests/support/lobby_user.h"

namespace {

namespace on = plat::online;
using ktest::LobbyServer;
using ktest::LobbyUser;
namespace wire = ktest::wire;

// Each test starts server_ itself, so it can choose its options first. Crypto is initialised
// before any client or server uses it.
class LobbyServerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(on::CryptoInit()); }
  // Registers the name on first use where registration is open. clear() drops the messages that
  // came with the login, so a later wait sees only what the test causes. The check is non-fatal
  // because a function that returns a value cannot use ASSERT.
  std::unique_ptr<LobbyUser> LoggedIn(const std::string& name, const std::string& password = "pass-word") {
    auto u = std::make_unique<LobbyUser>(server_.address());
    EXPECT_EQ(u->login(name, password), on::kOk) << name;
    u->clear();
    return u;
  }
  LobbyServer server_;
};

TEST_F(LobbyServerTest, PasswordLoginGivesATokenThatLogsInLater) {
  ASSERT_TRUE(server_.start());
  LobbyUser first(server_.address());
  ASSERT_EQ(first.login("ana", "pass-word"), on::kOk);  // registers
  ASSERT_EQ(first.token().size(), wire::kTokenSize);
  const auto time = first.waitFor<wire::ServerTime>();
  ASSERT_TRUE(time);
  // Only a rough lower bound in Unix seconds, enough to rule out zero or a time counted from the
  // server's start.
  EXPECT_GT(time->time, 1600000000);

  LobbyUser byToken(server_.address());
  ASSERT_EQ(byToken.loginToken("ana", first.token()), on::kOk);
  EXPECT_TRUE(byToken.token().empty());  // a token login keeps its token
  // The second login took over: the first connection is told and closed.
  EXPECT_TRUE(first.waitFor<wire::ServerError>());
  EXPECT_TRUE(first.closedWithin(3000));

  // The third case offers ana's valid token under another name, so a token must count only
  // together with its owner. The three bad logins stay below the five that
  // FailedLoginsFromOneAddressAreLimited allows, so the last case still reaches the nickname
  // check.
  struct Case {
    const char* name;
    std::string nickname, secret;
    bool byPassword;
    int32_t result;
  } cases[] = {
      {"wrong password", "ana", "wrong", true, on::kBadLogin},
      {"wrong token", "ana", std::string(32, 't'), false, on::kBadLogin},
      {"token of another name", "bo", first.token(), false, on::kBadLogin},
      {"bad nickname", "a b", "pass-word", true, on::kBadNickname},
  };
  for (const Case& c : cases) {
    LobbyUser u(server_.address());
    const int32_t r = c.byPassword ? u.login(c.nickname, c.secret) : u.loginToken(c.nickname, c.secret);
    EXPECT_EQ(r, c.result) << c.name;
    EXPECT_TRUE(u.token().empty()) << c.name;
    EXPECT_TRUE(u.closedWithin(3000)) << c.name;
  }
}

TEST_F(LobbyServerTest, UnknownNicknamesRegisterOnlyWithOpenRegistration) {
  LobbyServer::Options closed;
  closed.openRegistration = false;
  ASSERT_TRUE(server_.start(closed));
  LobbyUser stranger(server_.address());
  EXPECT_EQ(stranger.login("newbie", "pass-word"), on::kBadLogin);
  // The account is added while the server is down, so the login after the restart shows that it
  // was read from the stored files.
  ASSERT_EQ(server_.stop(), 0);
  // adduser takes the password on standard input.
  EXPECT_EQ(server_.runCommand({"adduser", "newbie"}, "pass-word\n"), 0);
  EXPECT_NE(server_.runCommand({"adduser", "bad name"}, "pass-word\n"), 0);
  ASSERT_TRUE(server_.start(closed));
  LobbyUser known(server_.address());
  EXPECT_EQ(known.login("newbie", "pass-word"), on::kOk);
}

TEST_F(LobbyServerTest, ShippedHashesUseTheInteractiveLimits) {
  LobbyServer::Options shipped;
  shipped.fastHash = false;
  ASSERT_TRUE(server_.start(shipped));
  LobbyUser u(server_.address());
  ASSERT_EQ(u.login("ana", "pass-word"), on::kOk);
  std::string accounts;
  ASSERT_TRUE(plat::online::ReadTextFile(server_.stateDir() + "/accounts.txt", &accounts));
  // m is in KiB, so each hash takes 64 MiB, with two passes and one lane. The parameters are
  // stored in the hash text itself, which is why the file can be searched for them.
  EXPECT_NE(accounts.find("$argon2id$v=19$m=65536,t=2,p=1$"), std::string::npos) << accounts;
}

TEST_F(LobbyServerTest, FailedLoginsFromOneAddressAreLimited) {
  ASSERT_TRUE(server_.start());
  { LoggedIn("ana"); }
  // The account exists already, so these are five wrong passwords and not registrations. The sixth
  // attempt has the right password and is refused all the same: the limit goes by the address, not
  // by whether the password fits.
  for (int i = 0; i < 5; ++i) {
    LobbyUser u(server_.address());
    EXPECT_EQ(u.login("ana", "wrong"), on::kBadLogin) << i;
  }
  LobbyUser right(server_.address());
  EXPECT_EQ(right.login("ana", "pass-word"), on::kTooManyAttempts);
  EXPECT_TRUE(server_.log().find("too many failed logins") != std::string::npos);
}

// Starts a server with three users logged in. Create always acts through ana_, so she owns the
// channels it makes, while bo_ and cy_ play members and outsiders.
class ChannelTest : public LobbyServerTest {
 protected:
  void SetUp() override {
    LobbyServerTest::SetUp();
    ASSERT_TRUE(server_.start());
    ana_ = LoggedIn("ana");
    bo_ = LoggedIn("bo");
    cy_ = LoggedIn("cy");
  }
  // Waits for the reply and the first user list before clearing, so neither is left to be mistaken
  // for a later event. A fatal assertion in here ends only this helper, and the calling test goes
  // on.
  void Create(const std::string& name, int32_t maxUsers, const std::string& password = {}) {
    on::ChannelInfo c;
    c.name = name;
    c.maxUsers = maxUsers;
    c.password = password;
    ana_->send(wire::CreateChannel{c});
    const auto created = ana_->waitFor<wire::ChannelCreated>();
    ASSERT_TRUE(created);
    ASSERT_EQ(created->result, on::kOk);
    ASSERT_TRUE(ana_->waitFor<wire::UserList>());
    ana_->clear();
  }
  // Returns the server's result, or kTimedOut if no reply came. Members get the same message type
  // when someone else joins, so u should have no such notice waiting. Other messages are kept: a
  // test can still read the user list that follows a join.
  int32_t Join(LobbyUser& u, const std::string& name, const std::string& password = {}) {
    u.send(wire::JoinChannel{name, password});
    const auto joined = u.waitFor<wire::UserJoined>();
    return joined ? joined->result : on::kTimedOut;
  }
  std::unique_ptr<LobbyUser> ana_, bo_, cy_;
};

TEST_F(ChannelTest, PasswordsAndSizesGuardTheDoor) {
  Create("Dunes", 2, "sesame");
  bo_->send(wire::ListChannels{on::kGameCodeKorvel, 1});
  const auto list = bo_->waitFor<wire::ChannelList>();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->channels.size(), 1u);
  EXPECT_TRUE(list->channels[0].hasPassword);
  EXPECT_TRUE(list->channels[0].password.empty());  // never the password itself
  // Only the owner is inside so far.
  EXPECT_EQ(list->channels[0].userCount, 1);

  // Neither refused join may take a seat: the channel holds two, and the right password must still
  // get bo in.
  EXPECT_EQ(Join(*bo_, "Dunes", "guess"), on::kBadChannelPassword);
  EXPECT_EQ(Join(*bo_, "Nowhere"), on::kNoSuchChannel);
  EXPECT_EQ(Join(*bo_, "Dunes", "sesame"), on::kOk);
  const auto seen = ana_->waitFor<wire::UserJoined>();
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->user.name, "bo");
  const auto users = bo_->waitFor<wire::UserList>();
  ASSERT_TRUE(users);
  ASSERT_EQ(users->users.size(), 2u);
  EXPECT_EQ(users->users[0].flags & on::kUserOwner, on::kUserOwner);
  // The password is right, but ana and bo fill both seats.
  EXPECT_EQ(Join(*cy_, "Dunes", "sesame"), on::kChannelFull);

  // Game channels hold 2 to 4, names are single words.
  for (const auto& [name, size] : std::vector<std::pair<std::string, int>>{{"Big", 5}, {"Tiny", 1}, {"two words", 2}}) {
    on::ChannelInfo c;
    c.name = name;
    c.maxUsers = size;
    cy_->send(wire::CreateChannel{c});
    const auto created = cy_->waitFor<wire::ChannelCreated>();
    ASSERT_TRUE(created) << name;
    EXPECT_EQ(created->result, on::kInvalidArg) << name;
  }
}

TEST_F(ChannelTest, TheOwnerRelaysOptionsKicksAndBans) {
  Create("Mesa", 4);
  ASSERT_EQ(Join(*bo_, "Mesa"), on::kOk);
  ASSERT_EQ(Join(*cy_, "Mesa"), on::kOk);
  // The text must arrive unchanged, double spaces included. The owner gets an acknowledgement and
  // the members get the options.
  ana_->send(wire::SetGameOptions{"2  15  10411"});
  const auto options = bo_->waitFor<wire::GameOptions>();
  ASSERT_TRUE(options);
  EXPECT_EQ(options->text, "2  15  10411");
  const auto ack = ana_->waitFor<wire::GameOptionsAck>();
  ASSERT_TRUE(ack);
  EXPECT_EQ(ack->result, on::kOk);
  bo_->send(wire::SetGameOptions{"0   1   1400"});
  const auto refused = bo_->waitFor<wire::GameOptionsAck>();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->result, on::kNotOwner);

  // A refused kick is answered with the same message type as a real one, so the result has to be
  // checked before the user fields mean anything.
  bo_->send(wire::Kick{"cy"});
  const auto notOwner = bo_->waitFor<wire::Kicked>();
  ASSERT_TRUE(notOwner);
  EXPECT_EQ(notOwner->result, on::kNotOwner);

  // The ban goes first, so there is no moment after the kick in which cy could join again.
  ana_->send(wire::Ban{"cy", 1});
  ana_->send(wire::Kick{"cy"});
  const auto kicked = cy_->waitFor<wire::Kicked>();
  ASSERT_TRUE(kicked);
  EXPECT_EQ(kicked->result, on::kOk);
  EXPECT_EQ(kicked->user.name, "cy");
  EXPECT_EQ(kicked->by.name, "ana");
  ASSERT_TRUE(bo_->waitFor<wire::Kicked>());
  EXPECT_EQ(Join(*cy_, "Mesa"), on::kBanned);
  // The kicked user hears nothing more of the channel.
  ana_->send(wire::SendPublic{"after the kick"});
  // Once bo has the line, the server has relayed it, so the silence checked for cy next is not
  // just a message still to be handled.
  ASSERT_TRUE(bo_->waitFor<wire::PublicMessage>());
  EXPECT_TRUE(cy_->collect<wire::PublicMessage>(200).empty());
}

TEST_F(ChannelTest, TheOwnerLeavingClosesTheChannel) {
  Create("Crag", 4);
  ASSERT_EQ(Join(*bo_, "Crag"), on::kOk);
  ana_->send(wire::LeaveChannel{});
  const auto left = bo_->waitFor<wire::UserLeft>();
  ASSERT_TRUE(left);
  EXPECT_EQ(left->user.name, "ana");
  // The owner flag on the leaving user tells members that the channel itself is closing. The
  // failed join and the empty list below confirm that it is gone.
  EXPECT_EQ(left->user.flags & on::kUserOwner, on::kUserOwner);
  EXPECT_EQ(Join(*cy_, "Crag"), on::kNoSuchChannel);
  cy_->send(wire::ListChannels{on::kGameCodeKorvel, 1});
  const auto list = cy_->waitFor<wire::ChannelList>();
  ASSERT_TRUE(list);
  EXPECT_TRUE(list->channels.empty());
  // A member that leaves the server instead is gone for the others.
  Create("Crag2", 4);
  ASSERT_EQ(Join(*cy_, "Crag2"), on::kOk);
  // Drops the notice of cy's join, so that what ana waits for next comes from the log-off.
  ana_->clear();
  cy_->send(wire::LogOff{});
  const auto gone = ana_->waitFor<wire::UserGone>();
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->user.name, "cy");
}

TEST_F(ChannelTest, StartGivesEveryMemberTheAddressesAndTheOwnersPort) {
  Create("Arena", 4);
  ASSERT_EQ(Join(*bo_, "Arena"), on::kOk);
  // bo is a member but not the owner, so even a start that names only himself is refused.
  bo_->send(wire::StartGame{{"bo"}, 1});
  const auto refused = bo_->waitFor<wire::GameStart>();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->result, on::kNotOwner);

  ana_->send(wire::StartGame{{"bo", "cy", "ana"}, 40123});  // cy is not a member: left out
  for (LobbyUser* u : {ana_.get(), bo_.get()}) {
    const auto start = u->waitFor<wire::GameStart>();
    ASSERT_TRUE(start);
    EXPECT_EQ(start->result, on::kOk);
    // The request names bo, cy and ana; the reply has ana and bo, with the owner first whatever
    // the order asked for.
    ASSERT_EQ(start->users.size(), 2u);
    EXPECT_EQ(start->users[0].name, "ana");
    EXPECT_EQ(start->users[0].flags & on::kUserOwner, on::kUserOwner);
    EXPECT_EQ(start->users[0].port, 40123);
    EXPECT_EQ(start->users[1].name, "bo");
    // Only the owner's entry carries the game port; other members have 0.
    EXPECT_EQ(start->users[1].port, 0);
    // The address is in network byte order, so as a little-endian number its first byte, 7F, is
    // the lowest.
    for (const on::UserInfo& p : start->users) EXPECT_EQ(p.address, 0x0100007Fu) << p.name;  // 127.0.0.1
  }
  // Being named in the request is not enough: an outsider is told nothing.
  EXPECT_TRUE(cy_->collect<wire::GameStart>(200).empty());
}

TEST_F(ChannelTest, ChatLinesBeyondTheLimitAreDropped) {
  Create("Talk", 4);
  ASSERT_EQ(Join(*bo_, "Talk"), on::kOk);
  // Sends 40 lines in one burst without waiting. At least 10 must get through, and the upper bound
  // of 16 leaves room for the allowance that refills while bo collects for 500 ms.
  for (int i = 0; i < 40; ++i) ana_->send(wire::SendPublic{"line " + std::to_string(i)});
  const auto lines = bo_->collect<wire::PublicMessage>(500);
  EXPECT_GE(lines.size(), 10u);
  EXPECT_LE(lines.size(), 16u);  // the limit plus what a half second refills
  EXPECT_TRUE(ana_->open());     // a flooder is held back, not dropped
}

TEST_F(LobbyServerTest, OversizeFramesAndSlowReadersAreDropped) {
  ASSERT_TRUE(server_.start());
  auto big = LoggedIn("ana");
  std::string frame(4, '\0');
  // The length prefix announces almost 2 GiB, but only 64 bytes follow. The server has to drop the
  // connection on the prefix alone and not wait for the rest.
  plat::StoreU32LE(reinterpret_cast<uint8_t*>(frame.data()), 0x7FFFFFFF);
  big->sendRaw(frame + std::string(64, 'x'));
  EXPECT_TRUE(big->closedWithin(3000));

  // A reader that never reads, asking for more than the kernel's buffers and its queue hold:
  // a list of ten long channel names per request.
  std::vector<std::unique_ptr<LobbyUser>> owners;
  for (int i = 0; i < 10; ++i) {
    // The owners stay connected for the whole test, because a channel closes when its owner leaves
    // it.
    owners.push_back(LoggedIn("own" + std::to_string(i)));
    on::ChannelInfo c;
    c.name = "channel-number-" + std::to_string(i);
    c.maxUsers = 4;
    owners.back()->send(wire::CreateChannel{c});
    ASSERT_TRUE(owners.back()->waitFor<wire::ChannelCreated>());
  }
  auto slow = std::make_unique<LobbyUser>(server_.address());
  ASSERT_TRUE(slow->connect(5000, 4096));
  ASSERT_EQ(slow->login("bo", "pass-word"), on::kOk);
  bool dropped = false;
  for (int i = 0; i < 40000 && !dropped; ++i) {
    // Each small request asks for a much larger answer, so unread replies pile up faster than the
    // requests themselves.
    slow->link().send(wire::ListChannels{on::kGameCodeKorvel, 1});
    if (!slow->link().service()) dropped = true;
    if (i % 1000 == 999) dropped = server_.log().find("too slow a reader") != std::string::npos;
  }
  // The server may still be working through the requests already sent, so the log is polled for up
  // to five more seconds before the test gives up.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!dropped && std::chrono::steady_clock::now() < until) {
    dropped = server_.log().find("too slow a reader") != std::string::npos;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(dropped);
  // The server goes on serving others.
  auto other = LoggedIn("cy");
  other->send(wire::ListChannels{on::kGameCodeKorvel, 1});
  EXPECT_TRUE(other->waitFor<wire::ChannelList>());
}

TEST_F(LobbyServerTest, StateAndLogHoldNoPasswordOrToken) {
  ASSERT_TRUE(server_.start());
  const std::string password = "Unmistakable-Pw-77";
  LobbyUser a(server_.address());
  ASSERT_EQ(a.login("ana", password), on::kOk);
  LobbyUser b(server_.address());
  // Logging in by token as well makes the server handle the token as received input, not only as
  // something it issued.
  ASSERT_EQ(b.loginToken("ana", a.token()), on::kOk);
  LobbyUser c(server_.address());
  // The wrong password contains the right one, so a log line quoting the failed attempt would also
  // be caught by the search.
  EXPECT_EQ(c.login("ana", password + "x"), on::kBadLogin);
  // Stopping first means the files are complete and no longer change while they are read.
  ASSERT_EQ(server_.stop(), 0);
  // The token is searched for both as raw bytes and as hex text, since a text file could hold it
  // either way.
  const std::vector<std::string> secrets = {password, a.token(), on::ToHex(a.token().data(), a.token().size())};
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(server_.dir().path())) {
    if (!entry.is_regular_file()) continue;
    std::string text;
    ASSERT_TRUE(plat::online::ReadTextFile(entry.path().string(), &text));
    ++files;
    for (const std::string& s : secrets) EXPECT_EQ(text.find(s), std::string::npos) << entry.path();
  }
  // Without this count the search would also pass on an empty folder.
  EXPECT_GE(files, 4);  // server.key, accounts, tokens, the log
  std::string accounts;
  ASSERT_TRUE(plat::online::ReadTextFile(server_.stateDir() + "/accounts.txt", &accounts));
  // The account must still be stored, with the password present only as an Argon2id hash.
  EXPECT_NE(accounts.find("$argon2id$"), std::string::npos);
}

}  // namespace
