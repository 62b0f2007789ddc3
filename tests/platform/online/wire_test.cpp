/*
 * Checks the encoding of lobby messages and what the decoders refuse. Samples() supplies filled
 * messages, which pass through Encode and the decoder of the side that receives them, and
 * SameMessage compares the result with the original. Malformed frames are made by altering good
 * ones or by appending little-endian fields by hand. The last test ties the list and name limits
 * to the largest allowed frame.
 */
#include "platform/online/lobby_wire.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/bytes/bytes.h"

namespace {

namespace on = plat::online;
namespace wire = plat::online::wire;

on::ChannelInfo SampleChannel() {
  on::ChannelInfo c;
  c.gameCode = 17;
  c.maxUsers = 4;
  c.userCount = 3;
  c.latency = 120;
  c.name = "Dunes";
  c.password = "pw";
  c.hasPassword = true;
  return c;
}

on::UserInfo SampleUser(const std::string& name) {
  on::UserInfo u;
  u.flags = on::kUserOwner;
  // In little-endian order the bytes are 7F 00 00 01, which is 127.0.0.1.
  u.address = 0x0100007F;
  u.port = 40123;
  u.name = name;
  return u;
}

// One message of every kind, each field away from its default.
std::vector<wire::Message> Samples() {
  // The two empty fields at the end are the nickname and password. They do not cross the wire, so
  // a filled value here would be missing from the decoded record.
  on::ServerInfo server{17, "korvel-lobby", "IRC", "127.0.0.1:1", {}, {}};
  on::UpdateInfo update{"Fixes", "127.0.0.1:1", "1.0.4", "p.pak", "Upd-1", 99, "manifest text"};
  // The UpdateChunk data is built with an explicit length of 3, because its first byte is zero and
  // a plain C string would come out empty.
  return {
      wire::Ping{7}, wire::Pong{8}, wire::ListServers{1700, 0x10003}, wire::Login{"ana", 1, "secret"},
      wire::ListChannels{17, 1}, wire::CreateChannel{SampleChannel()}, wire::JoinChannel{"Dunes", "pw"},
      wire::LeaveChannel{}, wire::Resync{}, wire::SendPublic{"hello"}, wire::SendPrivate{{"bo", "cy"}, "psst"},
      wire::LogOff{}, wire::SetGameOptions{"2  15  10411"}, wire::StartGame{{"ana", "bo"}, 40123},
      wire::Kick{"bo"}, wire::UserJoinedAck{"bo"}, wire::Page{"cy", "come"}, wire::SetGameCode{17},
      wire::Ban{"bo", 1}, wire::GetUpdate{"p.pak", 1700}, wire::ServerList{0, {server}},
      wire::Updates{0, {update}}, wire::ServerError{"no"}, wire::Connected{0, "motd", 1, std::string(32, 'k')},
      wire::ChannelList{0, {SampleChannel(), SampleChannel()}}, wire::ChannelCreated{0, SampleChannel()},
      wire::UserJoined{0, SampleChannel(), SampleUser("bo")}, wire::UserLeft{0, SampleChannel(), SampleUser("bo")},
      wire::PublicMessage{SampleUser("ana"), "hi"}, wire::PrivateMessage{SampleUser("ana"), "hi"},
      wire::UserList{0, SampleChannel(), {SampleUser("ana"), SampleUser("bo")}},
      wire::PageMessage{SampleUser("ana"), "page"}, wire::UserGone{0, SampleUser("bo")},
      wire::GameOptions{0, "opts"}, wire::GameOptionsAck{0, "opts"},
      wire::GameStart{0, {SampleUser("ana"), SampleUser("bo")}},
      wire::Kicked{on::kNotOwner, SampleChannel(), SampleUser("bo"), SampleUser("ana")},
      wire::ServerTime{0, 1700000000123LL}, wire::UserFlags{SampleUser("bo"), 1}, wire::UpdateBegin{1234},
      wire::UpdateChunk{std::string("\0\1\2", 3)}, wire::UpdateEnd{}, wire::UpdateError{"gone"},
  };
}

TEST(LobbyWire, EveryKindRoundTripsThroughItsSidesDecoder) {
  const std::vector<wire::Message> samples = Samples();
  std::set<wire::Kind> kinds;
  for (const wire::Message& m : samples) {
    kinds.insert(wire::KindOf(m));
    const std::vector<uint8_t> bytes = wire::Encode(m);
    const bool fromClient = wire::FromClient(wire::KindOf(m));
    const bool fromServer = wire::FromServer(wire::KindOf(m));
    // Each kind must belong to at least one side. The separate ifs below, with no else, let a kind
    // that both sides may send go through both decoders.
    EXPECT_TRUE(fromClient || fromServer);
    wire::Message back;
    std::string why;
    if (fromClient) {
      ASSERT_TRUE(wire::DecodeFromClient(bytes.data(), bytes.size(), &back, &why)) << why;
      EXPECT_TRUE(wire::SameMessage(m, back));
    }
    if (fromServer) {
      ASSERT_TRUE(wire::DecodeFromServer(bytes.data(), bytes.size(), &back, &why)) << why;
      EXPECT_TRUE(wire::SameMessage(m, back));
    }
    // A side never accepts what only the other side sends.
    if (!fromClient) {
      EXPECT_FALSE(wire::DecodeFromClient(bytes.data(), bytes.size(), &back, &why));
    }
    if (!fromServer) {
      EXPECT_FALSE(wire::DecodeFromServer(bytes.data(), bytes.size(), &back, &why));
    }
  }
  // The set holds distinct kinds, so a second sample of one kind cannot make up for a missing one.
  EXPECT_EQ(kinds.size(), std::variant_size_v<wire::Message>);  // a new kind needs a sample here
}

TEST(LobbyWire, ServerRecordsNeverCarryTheProgramsLoginFields) {
  on::ServerInfo s{17, "n", "IRC", "a:1", "ana", "secret"};
  const std::vector<uint8_t> bytes = wire::Encode(wire::ServerList{0, {s}});
  wire::Message back;
  ASSERT_TRUE(wire::DecodeFromServer(bytes.data(), bytes.size(), &back, nullptr));
  const auto& list = std::get<wire::ServerList>(back);
  EXPECT_TRUE(list.servers[0].nickname.empty());
  EXPECT_TRUE(list.servers[0].password.empty());
  // Empty decoded fields alone would not prove enough, since a decoder could discard values that
  // had been sent. Searching the raw bytes shows that the password never entered the frame.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find("secret"), std::string::npos);
}

TEST(LobbyWire, RefusesMalformedFramesWithoutTouchingTheOutput) {
  // The frame is a two-byte kind, a two-byte length and the text. The cut and trailing cases below
  // are this frame with one byte less and one byte more, so the decoder must consume a frame
  // exactly.
  std::vector<uint8_t> good = wire::Encode(wire::SendPublic{"hello"});
  std::vector<uint8_t> overLimit;
  plat::AppendU16LE(&overLimit, static_cast<uint16_t>(wire::Kind::kSendPublic));
  plat::AppendU16LE(&overLimit, static_cast<uint16_t>(wire::kMaxChatText + 1));
  // The text is as long as its length field says, so the frame is complete and only the limit is
  // broken.
  overLimit.resize(overLimit.size() + wire::kMaxChatText + 1, 'x');
  std::vector<uint8_t> longList;
  plat::AppendU16LE(&longList, static_cast<uint16_t>(wire::Kind::kSendPrivate));
  // The count is one above the limit and no entries follow it.
  plat::AppendU16LE(&longList, static_cast<uint16_t>(wire::kMaxUserList + 1));
  std::vector<uint8_t> badFlag = wire::Encode(wire::CreateChannel{SampleChannel()});
  // An encoded CreateChannel ends in a flag byte. The value 2 is neither false nor true, and the
  // decoder must refuse it instead of treating it as true.
  badFlag.back() = 2;
  // Read as little-endian this is kind 0x0199, which the decoder must not recognise.
  std::vector<uint8_t> unknown = {0x99, 0x01};
  std::vector<uint8_t> trailing = good;
  trailing.push_back(0);
  std::vector<uint8_t> cut(good.begin(), good.end() - 1);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  } cases[] = {{"empty", {}},           {"half a kind", {0x0B}},        {"cut string", cut},
               {"trailing byte", trailing}, {"string over limit", overLimit}, {"list over limit", longList},
               {"flag of 2", badFlag},  {"unknown kind", unknown}};
  for (const Case& c : cases) {
    // The output starts as a recognisable Ping, so a decoder that writes to it before finding the
    // fault is caught by the checks below.
    wire::Message out = wire::Ping{42};
    std::string why;
    // For the empty case data() may be null, so the decoder must accept a null pointer with size 0
    // and still give a reason.
    EXPECT_FALSE(wire::DecodeFromClient(c.bytes.data(), c.bytes.size(), &out, &why)) << c.name;
    EXPECT_FALSE(why.empty()) << c.name;
    // This check is fatal because std::get throws when the variant holds another type.
    ASSERT_TRUE(std::holds_alternative<wire::Ping>(out)) << c.name;
    EXPECT_EQ(std::get<wire::Ping>(out).seq, 42u) << c.name;
  }
}

TEST(LobbyWire, AFullChannelListFitsOneFrame) {
  wire::ChannelList list;
  on::ChannelInfo c = SampleChannel();
  // Every channel gets the longest allowed name, so the frame grows with both kMaxChannelName and
  // kMaxChannels. Raising either one can break the size check below.
  c.name = std::string(wire::kMaxChannelName, 'n');
  c.password.clear();
  list.channels.assign(wire::kMaxChannels, c);
  const std::vector<uint8_t> bytes = wire::Encode(list);
  EXPECT_LE(bytes.size(), wire::kMaxFrame);
  wire::Message back;
  ASSERT_TRUE(wire::DecodeFromServer(bytes.data(), bytes.size(), &back, nullptr));
  // A list of exactly kMaxChannels must decode in full, so the limit itself is still allowed.
  EXPECT_EQ(std::get<wire::ChannelList>(back).channels.size(), wire::kMaxChannels);
}

}  // namespace
