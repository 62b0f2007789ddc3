// The game messages' codec: every form round trips; the size and value rules at their
// boundaries (NaN included); the sender rules on a hub session; refusals counted and logged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/net_log.h"
#include "game/net_msg.h"
#include "platform/bytes/bytes.h"
#include "platform/net/net_hub.h"
#include "qError/qerror.h"
#include "qModel/vmod_matl.h"
#include "tests/support/net_forms.h"
#include "tests/support/net_peer.h"

namespace {

// Checks the game messages' byte format and the rules for who may send what. The codec tests
// encode ready-made forms, decode them and compare the bytes; the table of mutations then damages
// one valid message at a time and states whether the decoder must take it. The sender tests put
// the game in a session with a host and another player, and pass messages through NetMsgAccept and
// NetMsgSend. The weapon lookup, material table, log sink and refusal counts are shared state, so
// the fixtures set them up before each test and take down what they installed.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The fixture's weapon table: ids 3 and 5 (not 0).
int32 KnownWeapon(int32 id) { return id == 3 || id == 5 ? 1 : 0; }

// A record that the encoder refuses has size 0 and so gives an empty vector, which the tests read
// as the refusal.
std::vector<u8> Encode(const NetMsg& m) {
  u8 bytes[NETMSG_MAX_SIZE];
  const int32 size = NetMsgEncode(&m, bytes);
  return std::vector<u8>(bytes, bytes + size);
}

// Gives the decoder the two things it looks values up in: a weapon lookup that knows ids 3 and 5,
// and a material table. Both are global, so TearDown removes them again.
class NetMsgCodec : public testing::Test {
 protected:
  void SetUp() override {
    NetMsgSetWeaponLookup(KnownWeapon);
    ASSERT_EQ(vModAllocateMaterialTable(), 0);
    vModMaterial scratch{};
    vModMaterialSetDefaults(&scratch);
    // The index is known only at run time. The crater rows use it as the last valid one, with
    // material_ + 1 already past the table, so no further material may be added after this one.
    material_ = vModMaterialToIndex(vModFindOrAddMaterial(&scratch));
    ASSERT_GE(material_, 0);
  }
  void TearDown() override {
    vModFreeMaterialTable();
    NetMsgSetWeaponLookup(nullptr);
  }
  int32 material_ = -1;
};

TEST_F(NetMsgCodec, EveryFormRoundTripsAtItsSize) {
  // The sizes follow the order of NetMsgEveryForm, so a new form needs its size at the same
  // position. Forms with a list grow by entry: ten locks make 72 + 12 * 10 = 192 bytes, eight
  // score rows 12 + 8 * 8 = 76.
  const int32 sizes[] = {68, 192, 28, 16, 12, 76, 28, 12, 1024, 20, 16, 16, 32, 32, 52, 16, 16, 28, 88, 64, 80, 84, 20};
  const std::vector<NetMsg> forms = NetMsgEveryForm();
  ASSERT_EQ(forms.size(), std::size(sizes));
  for (size_t i = 0; i < forms.size(); ++i) {
    SCOPED_TRACE("form " + std::to_string(i) + " type " + std::to_string(forms[i].type));
    const std::vector<u8> bytes = Encode(forms[i]);
    ASSERT_EQ(static_cast<int32>(bytes.size()), sizes[i]);
    NetMsg back;
    const char* why = nullptr;
    ASSERT_EQ(NetMsgDecode(bytes.data(), static_cast<int32>(bytes.size()), &back, &why), 0) << why;
    EXPECT_EQ(back.type, forms[i].type);
    EXPECT_EQ(back.sender, 1001);
    // Encoding the decoded record again compares every value that travels, without a comparison
    // written for each type.
    EXPECT_EQ(Encode(back), bytes);
  }
  // The score word carries kills in bits 0-8 and laps in bits 9-15, read unsigned.
  NetMsg scores;
  // The first row starts at 12 with a four-byte id, so its score word is at 16. Both fields at
  // their maximum give 0xFFFF, which would turn negative if the word were read as signed.
  const std::vector<u8> bytes = Encode(NetMsgFormOf(NETMSG_SCORES, 1));
  EXPECT_EQ(plat::LoadU16LE(bytes.data() + 16), (127u << 9) | 511u);
  ASSERT_EQ(NetMsgDecode(bytes.data(), 76, &scores, nullptr), 0);
  EXPECT_EQ(scores.scores.entries[0].kills, 511);
  EXPECT_EQ(scores.scores.entries[0].laps, 127);
  // Records that break their layout are not encoded.
  NetMsg bad = NetMsgFormOf(NETMSG_STATE);
  // One more than the ten locks a state can carry.
  bad.state.lockCount = 11;
  EXPECT_TRUE(Encode(bad).empty());
  bad = NetMsgFormOf(NETMSG_PICKUP);
  bad.pickup.kind = 3;
  EXPECT_TRUE(Encode(bad).empty());
  // 20 is the highest type in use, so 21 is the first one past it.
  bad = NetMsgMake(21);
  EXPECT_TRUE(Encode(bad).empty());
}

// A change to a valid message's bytes, and whether the decoder takes the result.
struct Mutation {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  int16 type;
  int32 form;  // which form of the type (EveryForm order)
  // Takes the material index as an argument because the table of cases is built before any fixture
  // has added the material.
  std::function<void(std::vector<u8>&, int32 material)> change;
  bool accepted;
};

// Also rewrites the size in the header at offset 2. Otherwise a resized message would fail for a
// header that disagrees with its length, and the size rule of its type would go untested.
void SetSize(std::vector<u8>& b, size_t size) {
  b.resize(size, 0);
  plat::StoreS16LE(b.data() + 2, static_cast<int16>(size));
}
// The setters return a closure that holds its own copies of the offset and value, because it runs
// long after the table is built. They leave the length alone, so the offset must lie inside the
// chosen form.
auto S16(size_t at, int16 v) {
  return [=](std::vector<u8>& b, int32) { plat::StoreS16LE(b.data() + at, v); };
}
auto S32(size_t at, int32 v) {
  return [=](std::vector<u8>& b, int32) { plat::StoreS32LE(b.data() + at, v); };
}
auto U8(size_t at, u8 v) {
  return [=](std::vector<u8>& b, int32) { b[at] = v; };
}
auto F32(size_t at, float v) {
  return [=](std::vector<u8>& b, int32) { plat::StoreF32LE(b.data() + at, v); };
}
auto Size(size_t size) {
  return [=](std::vector<u8>& b, int32) { SetSize(b, size); };
}
// Lock entries: bit 18 set, count n, size 72 + 12 m.
auto Locks(int32 n, size_t m) {
  return [=](std::vector<u8>& b, int32) {
    // Byte 14 holds bits 16 to 23 of the word at 12, so 0x04 is bit 18.
    b[14] |= 0x04;
    SetSize(b, 72 + 12 * m);
    // Written after the resize, since offset 68 is the first byte past a state without locks. The
    // count and the room are separate arguments so that they can disagree: Locks(2, 1) claims two
    // entries in 84 bytes, which hold one.
    plat::StoreS32LE(b.data() + 68, n);
  };
}
// The text needs 12 bytes in front of it, so a length of 5 fits in 17 bytes and is refused in 16.
auto ChatLength(int16 length, size_t size) {
  return [=](std::vector<u8>& b, int32) {
    SetSize(b, size);
    plat::StoreS16LE(b.data() + 8, length);
  };
}

// The smallest float above 1000, to overstep the radius limit by as little as possible. It must
// stay above the table, which copies the value while it is being initialised.
const float kAbove1000 = std::nextafter(1000.0f, 2000.0f);

// Most limits are tried on both sides, such as slot 8 and slot 9, so that a rule moved by one
// fails a row. The not-a-number rows aim at single fields: 72 + 12 * 9 + 8 = 188 is the last float
// of the tenth lock. A kill limit of 512 is refused, one more than the nine kill bits of a score
// word can hold. Rows marked as accepted guard against a decoder that is too strict, for example
// about padding.
const Mutation kMutations[] = {
    // Header.
    {"header_size_differs", NETMSG_KILL, 0, S16(2, 20), false},
    {"type_5", NETMSG_KILL, 0, S16(0, 5), false},
    {"type_21", NETMSG_KILL, 0, S16(0, 21), false},
    // 6: vehicle state.
    {"state_72_without_locks", NETMSG_STATE, 0, Size(72), false},
    {"state_locks_0", NETMSG_STATE, 0, Locks(0, 0), false},
    {"state_locks_1", NETMSG_STATE, 0, Locks(1, 1), true},
    {"state_locks_10", NETMSG_STATE, 0, Locks(10, 10), true},
    {"state_locks_11", NETMSG_STATE, 0, Locks(11, 11), false},
    {"state_locks_2_in_1", NETMSG_STATE, 0, Locks(2, 1), false},
    {"state_locks_flag_on_68", NETMSG_STATE, 0, U8(14, 0x04), false},
    {"state_locks_flag_cleared", NETMSG_STATE, 1, U8(14, 0x00), false},
    {"state_mode_5", NETMSG_STATE, 0, U8(12, 5), true},
    {"state_mode_6", NETMSG_STATE, 0, U8(12, 6), false},
    {"state_slot_8", NETMSG_STATE, 0, U8(13, 8), true},
    {"state_slot_9", NETMSG_STATE, 0, U8(13, 9), false},
    {"state_code_0", NETMSG_STATE, 0, S16(8, 0), true},
    {"state_code_901", NETMSG_STATE, 0, S16(8, 901), true},
    {"state_code_902", NETMSG_STATE, 0, S16(10, 902), false},
    {"state_code_1000", NETMSG_STATE, 0, S16(8, 1000), false},
    {"state_code_102", NETMSG_STATE, 0, S16(8, 102), false},
    {"state_code_negative", NETMSG_STATE, 0, S16(10, -1), false},
    {"state_gun_nan", NETMSG_STATE, 0, F32(16, kNaN), false},
    {"state_aim_inf", NETMSG_STATE, 0, F32(36, -kInf), false},
    {"state_position_nan", NETMSG_STATE, 0, F32(44, kNaN), false},
    {"state_angles_nan", NETMSG_STATE, 0, F32(52, kNaN), false},
    {"state_health_inf", NETMSG_STATE, 0, F32(64, kInf), false},
    {"state_lock_nan", NETMSG_STATE, 1, F32(72 + 12 * 9 + 8, kNaN), false},
    // 7, 8, 10: weapons.
    {"fire_27", NETMSG_FIRE, 0, Size(27), false},
    {"fire_29", NETMSG_FIRE, 0, Size(29), false},
    {"fire_unknown_weapon", NETMSG_FIRE, 0, S16(8, 4), false},
    {"fire_weapon_0_unknown", NETMSG_FIRE, 0, S16(8, 0), false},
    {"fire_aim_nan", NETMSG_FIRE, 0, F32(24, kNaN), false},
    {"kill_15", NETMSG_KILL, 0, Size(15), false},
    {"kill_known_weapon", NETMSG_KILL, 0, S16(8, 5), true},
    {"kill_unknown_weapon", NETMSG_KILL, 0, S16(8, 4), false},
    {"kill_padding_ignored", NETMSG_KILL, 0, S16(10, 0x7A7A), true},
    {"hit_unknown_weapon", NETMSG_HIT, 0, S16(8, -3), false},
    {"hit_position_nan", NETMSG_HIT, 0, F32(12, kNaN), false},
    // 9: score table.
    {"scores_8_in_12", NETMSG_SCORES, 0, S32(8, 8), false},
    {"scores_9", NETMSG_SCORES, 1, [](std::vector<u8>& b, int32) { SetSize(b, 84); plat::StoreS32LE(b.data() + 8, 9); }, false},
    {"scores_negative", NETMSG_SCORES, 0, S32(8, -1), false},
    {"scores_2_in_20", NETMSG_SCORES, 0, [](std::vector<u8>& b, int32) { SetSize(b, 20); plat::StoreS32LE(b.data() + 8, 2); }, false},
    // 11: chat.
    {"chat_length_negative", NETMSG_CHAT, 0, ChatLength(-1, 12), false},
    {"chat_length_5_in_16", NETMSG_CHAT, 0, ChatLength(5, 16), false},
    {"chat_length_5_in_17", NETMSG_CHAT, 0, ChatLength(5, 17), true},
    {"chat_11", NETMSG_CHAT, 0, Size(11), false},
    // 12, 13, 14: clocks and laps.
    {"host_clock_16", NETMSG_HOST_CLOCK, 0, Size(16), false},
    {"host_clock_nan", NETMSG_HOST_CLOCK, 0, F32(8, kNaN), false},
    {"match_state_20", NETMSG_MATCH_STATE, 0, Size(20), false},
    {"match_state_inf", NETMSG_MATCH_STATE, 0, F32(8, kInf), false},
    {"laps_nan", NETMSG_LAPS, 0, F32(12, kNaN), false},
    {"laps_20", NETMSG_LAPS, 0, Size(20), false},
    // 15, 16: terrain features.
    {"crater_material_of_table", NETMSG_CRATER, 0, [](std::vector<u8>& b, int32 m) { plat::StoreS32LE(b.data() + 12, m); }, true},
    {"crater_material_past_table", NETMSG_CRATER, 0, [](std::vector<u8>& b, int32 m) { plat::StoreS32LE(b.data() + 12, m + 1); }, false},
    {"crater_material_minus_2", NETMSG_CRATER, 0, S32(12, -2), false},
    {"crater_radius_0", NETMSG_CRATER, 0, F32(28, 0.0f), false},
    {"crater_radius_negative", NETMSG_CRATER, 0, F32(28, -1.0f), false},
    {"crater_radius_tiny", NETMSG_CRATER, 0, F32(28, 1e-30f), true},
    {"crater_radius_above_1000", NETMSG_CRATER, 0, F32(28, kAbove1000), false},
    {"crater_radius_nan", NETMSG_CRATER, 0, F32(28, kNaN), false},
    {"crater_position_inf", NETMSG_CRATER, 0, F32(20, kInf), false},
    {"crater_31", NETMSG_CRATER, 0, Size(31), false},
    {"quicksand_radius_above_1000", NETMSG_QUICKSAND, 0, F32(28, kAbove1000), false},
    {"quicksand_position_nan", NETMSG_QUICKSAND, 0, F32(16, kNaN), false},
    {"quicksand_material_not_read", NETMSG_QUICKSAND, 0, S32(12, -7), true},
    // 17: pickups.
    {"pickup_created_16", NETMSG_PICKUP, 0, Size(16), false},
    {"pickup_removed_52", NETMSG_PICKUP, 1, Size(52), false},
    {"pickup_kind_3", NETMSG_PICKUP, 1, S16(8, 3), false},
    {"pickup_kind_0", NETMSG_PICKUP, 1, S16(8, 0), false},
    {"pickup_type_40", NETMSG_PICKUP, 0, S32(16, 40), false},
    {"pickup_type_negative", NETMSG_PICKUP, 0, S32(16, -1), false},
    {"pickup_type_0", NETMSG_PICKUP, 0, S32(16, 0), true},
    {"pickup_id_max", NETMSG_PICKUP, 2, S32(12, 0x7FFFFFFE), true},
    {"pickup_id_int_max", NETMSG_PICKUP, 2, S32(12, 0x7FFFFFFF), false},
    {"pickup_id_negative", NETMSG_PICKUP, 1, S32(12, -1), false},
    {"pickup_orientation_nan", NETMSG_PICKUP, 0, F32(40, kNaN), false},
    {"pickup_delay_inf", NETMSG_PICKUP, 0, F32(48, kInf), false},
    // 18: air drop.
    {"airdrop_type_40", NETMSG_AIRDROP, 0, S16(20, 40), false},
    {"airdrop_id_int_max", NETMSG_AIRDROP, 0, S32(24, 0x7FFFFFFF), false},
    {"airdrop_position_nan", NETMSG_AIRDROP, 0, F32(12, kNaN), false},
    // 19: activation records (form 0 is type 1, 88 bytes).
    {"activation_empty_name", NETMSG_ACTIVATION, 0, U8(16, 0), false},
    {"activation_name_of_32", NETMSG_ACTIVATION, 0, [](std::vector<u8>& b, int32) { std::memset(b.data() + 16, 'n', 32); }, true},
    {"activation_type_5", NETMSG_ACTIVATION, 0, S32(8, 5), false},
    {"activation_type_2_at_type_1_size", NETMSG_ACTIVATION, 0, S32(8, 2), false},
    {"activation_longer", NETMSG_ACTIVATION, 1, Size(72), false},
    {"activation_node_unknown", NETMSG_ACTIVATION, 0, S32(48, 99999), false},
    {"activation_value_nan", NETMSG_ACTIVATION, 0, F32(52, kNaN), false},
    // 20: game start.
    {"start_world_0", NETMSG_GAME_START, 0, S16(8, 0), false},
    {"start_world_1", NETMSG_GAME_START, 0, S16(8, 1), true},
    {"start_world_8", NETMSG_GAME_START, 0, S16(8, 8), false},
    {"start_kill_limit_0", NETMSG_GAME_START, 0, S16(10, 0), false},
    {"start_kill_limit_1", NETMSG_GAME_START, 0, S16(10, 1), true},
    {"start_kill_limit_512", NETMSG_GAME_START, 0, S16(10, 512), false},
    {"start_time_limit_0", NETMSG_GAME_START, 0, S32(12, 0), false},
    {"start_time_limit_negative", NETMSG_GAME_START, 0, S32(12, -60), false},
};

class NetMsgRules : public NetMsgCodec, public testing::WithParamInterface<Mutation> {};

// Encodes the valid form, applies the one change and decodes. Each row runs as its own test with a
// fresh material table, so no row can influence another.
TEST_P(NetMsgRules, DecoderJudgesTheChangedMessage) {
  const Mutation& c = GetParam();
  std::vector<u8> bytes = Encode(NetMsgFormOf(c.type, c.form));
  ASSERT_FALSE(bytes.empty());
  c.change(bytes, material_);
  NetMsg out;
  // Fills the record with a known pattern, so that a refused decode which still wrote to the type
  // would show: two bytes of 0x5A read as 0x5A5A.
  std::memset(&out, 0x5A, sizeof out);
  const char* why = nullptr;
  const int32 result = NetMsgDecode(bytes.data(), static_cast<int32>(bytes.size()), &out, &why);
  EXPECT_EQ(result == 0, c.accepted) << (why != nullptr ? why : "accepted");
  if (c.accepted) {
    // Only the size is compared, because some accepted rows change bytes that the decoder does not
    // read, and those need not come back.
    EXPECT_EQ(Encode(out).size(), bytes.size());
  } else {
    ASSERT_NE(why, nullptr);
    EXPECT_EQ(out.type, 0x5A5A) << "a refused decode left the record untouched";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, NetMsgRules, testing::ValuesIn(kMutations),
                         [](const testing::TestParamInfo<Mutation>& info) { return std::string(info.param.name); });

// ---- Sender rules and refusals on a session: the game joins a peer's session ----

std::vector<std::string> g_lines;
// Matches the log's sink signature; the first argument is the context given to NetLogSetSink, here
// null.
void KeepLine(void*, const char* line) { g_lines.emplace_back(line); }
void Quiet(int32, const char*, int32, const std::string&) {}

// Puts three players in one session: a scripted host, the game under test as a joiner, and another
// scripted joiner. A message can thus come from the host, from a listed player who is not the
// host, or from an id nobody has.
class NetMsgSenders : public NetMsgCodec {
 protected:
  void SetUp() override {
    NetMsgCodec::SetUp();
    g_lines.clear();
    qErrSetSink(Quiet);
    NetLogSetSink(KeepLine, nullptr);
    NetLogReset();
    // The log and refusal counts outlive a test, so they are cleared before the session starts;
    // the totals below are exact and would otherwise include earlier tests.
    NetMsgResetCounts();
    ASSERT_TRUE(host.Host("host", 4));
    local = NetGameJoin(hub, "local");
    ASSERT_NE(local, 0);
    ASSERT_TRUE(other.Join("other"));
    // Takes in what the joins left waiting before a test passes its first message.
    qNetReceive(-1);
  }
  void TearDown() override {
    NetGameStop();
    NetLogSetSink(nullptr, nullptr);
    qErrSetSink(nullptr);
    NetMsgCodec::TearDown();
  }
  // NetMsgAccept of the message as a handler of its type would call it, from that player.
  int32 Accept(NetMsg m, int32 from) {
    // The sender field and the delivering player are made to agree, and the type passed on is the
    // message's own, so what remains to judge is whether this player may send it. The result is 1
    // for accepted, 0 for ignored and -1 for refused.
    m.sender = from;
    const std::vector<u8> bytes = Encode(m);
    NetMsg out;
    return NetMsgAccept(from, bytes.data(), m.type, &out);
  }

  // Must be declared before the peers: their initialisers use it, and members are destroyed in
  // reverse order, so the hub also outlives them.
  plat::LoopbackHub hub;
  NetPeer host{hub};
  NetPeer other{hub};
  int32 local = 0;
};

TEST_F(NetMsgSenders, HostOnlyMessagesRelaysLapsAndListedPlayers) {
  for (int16 type : {NETMSG_SCORES, NETMSG_HOST_CLOCK, NETMSG_MATCH_STATE, NETMSG_AIRDROP}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(Accept(NetMsgFormOf(type), host.Id()), 1);
    EXPECT_EQ(Accept(NetMsgFormOf(type), other.Id()), -1);
  }
  // Relayed features only from the host; a player's own feature from anyone.
  for (int16 type : {NETMSG_CRATER, NETMSG_QUICKSAND}) {
    NetMsg m = NetMsgFormOf(type);
    // The flag is set through m.crater for quicksand as well, so both types run through the same
    // lines.
    m.crater.flags = NETMSG_CRATER_RELAYED;
    EXPECT_EQ(Accept(m, host.Id()), 1);
    EXPECT_EQ(Accept(m, other.Id()), -1);
    m.crater.flags = 0;
    EXPECT_EQ(Accept(m, other.Id()), 1);
  }
  // Laps are the host's business: a joiner ignores them without a refusal.
  EXPECT_EQ(Accept(NetMsgFormOf(NETMSG_LAPS), other.Id()), 0);
  // A game start from any listed player (not only the host); a kill names a listed killer.
  EXPECT_EQ(Accept(NetMsgFormOf(NETMSG_GAME_START), other.Id()), 1);
  // Nobody in the session has the id 4242. Sender field and delivering player agree on it, so the
  // refusal comes from the player list.
  EXPECT_EQ(Accept(NetMsgFormOf(NETMSG_GAME_START), 4242), -1);
  NetMsg kill = NetMsgFormOf(NETMSG_KILL);
  // A kill is sent by the player who died, so the sender and the killer it names normally differ;
  // both have to be listed.
  kill.kill.killer = local;
  EXPECT_EQ(Accept(kill, other.Id()), 1);
  kill.kill.killer = 4242;
  EXPECT_EQ(Accept(kill, other.Id()), -1);
  // Type 0 asks for the total. Refused were four host-only types, two relayed features, one game
  // start and one kill: 4 + 2 + 1 + 1 = 8.
  EXPECT_EQ(NetMsgRefusedCount(0), 8);
  EXPECT_EQ(NetMsgRefusedCount(NETMSG_SCORES), 1);
  EXPECT_EQ(NetMsgRefusedCount(NETMSG_KILL), 1);
  // Only accepted messages count as incoming: four from the host, four terrain features, one game
  // start and one kill make 10. The ignored laps appear in neither total.
  EXPECT_EQ(NetLogCountIn(0), 10);
}

TEST_F(NetMsgSenders, ARefusalIsCountedLoggedAndNothingIsHandedOut) {
  NetMsg m = NetMsgFormOf(NETMSG_STATE);
  m.sender = other.Id();
  std::vector<u8> bytes = Encode(m);
  NetMsg out;
  std::memset(&out, 0x33, sizeof out);
  // The first two calls use intact bytes, so only the type or the sender can be the cause; the
  // message is damaged after them.
  EXPECT_EQ(NetMsgAccept(other.Id(), bytes.data(), NETMSG_FIRE, &out), -1);  // not the handler's type
  EXPECT_EQ(NetMsgAccept(host.Id(), bytes.data(), NETMSG_STATE, &out), -1);  // sender field is another's
  plat::StoreF32LE(bytes.data() + 40, kNaN);
  EXPECT_EQ(NetMsgAccept(other.Id(), bytes.data(), NETMSG_STATE, &out), -1);
  EXPECT_EQ(out.type, 0x3333);
  // The first call asked for a fire message, yet it is counted here: a refusal goes under the type
  // the message carries, not the one its handler expected.
  EXPECT_EQ(NetMsgRefusedCount(NETMSG_STATE), 3);
  ASSERT_EQ(g_lines.size(), 3u);
  EXPECT_EQ(g_lines[2], "refused 6 from " + std::to_string(other.Id()) + ": a value is not a finite number");
  NetMsgResetCounts();
  EXPECT_EQ(NetMsgRefusedCount(0), 0);
}

TEST_F(NetMsgSenders, SendsGoOutGuaranteedButTheStateAndAreLogged) {
  NetMsg state = NetMsgFormOf(NETMSG_STATE, 1);
  NetMsg chat = NetMsgFormOf(NETMSG_CHAT, 1);
  EXPECT_EQ(NetMsgSend(&state), 192);
  EXPECT_EQ(NetMsgSend(&chat), 1024);
  // Drops the calls of the first two sends, so the search below sees only what the game start
  // caused.
  hub.ClearCalls();
  NetMsg start = NetMsgFormOf(NETMSG_GAME_START);
  EXPECT_EQ(NetMsgSend(&start), 20);
  EXPECT_NE(std::find(hub.Calls().begin(), hub.Calls().end(), "Send 0x601 20"), hub.Calls().end())
      << "a game start goes out guaranteed";
  const NetPeer::Inbox in = host.Drain();
  // All three arrive in the order they were sent, and the peer's own decoding refuses none of
  // them.
  ASSERT_EQ(in.messages.size(), 3u);
  EXPECT_TRUE(in.refused.empty());
  EXPECT_EQ(in.messages[0].sender, local);
  // The bytes include the sender, so after the send the caller's record holds the local player's
  // id as well.
  EXPECT_EQ(Encode(in.messages[0]), Encode(state));
  EXPECT_EQ(in.messages[1].chat.length, NETMSG_MAX_CHAT);
  EXPECT_EQ(NetLogCountOut(NETMSG_STATE), 1);
  EXPECT_EQ(NetLogCountOut(0), 3);
  // The first number is the message type and the second its size; for a game start both happen to
  // be 20.
  EXPECT_EQ(g_lines.back(), "out 20, 20 bytes");
}

}  // namespace
