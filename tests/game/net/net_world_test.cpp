// World events: craters ordered by the host (and built locally again once the hooks are gone),
// the veto's radius rules, the host's resend for a newcomer, the fire and hit hooks, pickups and
// air drops through the pickups' operations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/net_world.h"
#include "platform/fs/fs.h"
#include "qDEClient/qdeclient.h"
#include "qEffect/qeffect.h"
#include "qImage/qimg_texture.h"
#include "qInterp/qinterp.h"
#include "qReader/qreader.h"
#include "qWeapon/qweapon.h"
#include "save/qsave.h"
#include "tests/game/net/net_match_fixture.h"
#include "tests/support/dec_world.h"
#include "tests/support/qbd_fixtures.h"
#include "tools/animc/animc.h"

namespace nettest {
namespace {

// Flags 0 make the message a joiner's request, NETMSG_CRATER_RELAYED makes it the host's order to
// build. The tests below depend on that difference.
NetMsg Crater(float x, float z, int32 flags, float radius = 4.0f) {
  NetMsg m{};
  m.type = NETMSG_CRATER;
  m.crater = NetCraterMsg{flags, -1, Vec3{x, 0.0f, z}, radius};
  return m;
}

// The feature walk takes a plain function that is given only the parameters, so the results are
// collected in a global.
std::vector<float> g_xs;
void KeepX(const qDecCraterParams* b) { g_xs.push_back(b->x); }
// The x of every crater made, in order.
std::vector<float> CraterXs() {
  // Clearing first means the result describes the features as they are now. It is returned as a
  // copy, so a later call doesn't change it.
  g_xs.clear();
  qDecForEachFeature(KeepX, nullptr);
  return g_xs;
}

// Adds a flat world that can take craters to the match fixture. A test picks its side: JoinPeer
// makes the game under test a joiner of the peer's session, while NetGameHost followed by
// peer.Join makes it the host.
class NetWorld : public NetMatch {
 protected:
  void SetUp() override {
    NetMatch::SetUp();
    qImgInit(nullptr);
    qSaveInit();
    world_ = ktest::DecFlatWorld(nullptr);
    ASSERT_NE(world_, nullptr);
    // Quicksand is offered only with a QUICK_SAND section.
    const std::string features = (anims_.path() / "features.qbd").string();
    ASSERT_TRUE(ktest::WriteArchive(
        features, {{"declient.qrd", ktest::QrdFromText("{ CRATER { POINTS 7 DEPTH 2.0 RADIUS 10.0 } "
                                                       "QUICK_SAND { POINTS 7 DEPTH 2.0 RADIUS 10.0 } }")}}));
    ASSERT_EQ(qRdrOpenArchive(features.c_str(), 0), 1);
    // Comes last because it needs both the world built above and the settings in the archive that
    // was just opened.
    ASSERT_EQ(qDecInit(world_), 0);
  }
  // The weapon and effect shutdowns run after each test, though only some tests start those
  // modules, and one has already shut the weapons down itself. Pickup operations, weapon lookup
  // and send hooks are global, so they are cleared here to keep a fake from reaching the next
  // test.
  void TearDown() override {
    qWepShutdown();
    qEffShutdown();
    qIntPathReset();
    NetSetPickupOps(nullptr);
    NetMsgSetWeaponLookup(nullptr);
    NetRemoveSendHooks();
    qDecShutdown();
    qSaveShutdown();
    qImgShutdown();
    NetMatch::TearDown();
  }

  // The local player's crater at x.
  int32 OwnCrater(float x, float radius = 4.0f) {
    qDecCraterParams b;
    qDecGetCraterDefaults(&b);
    b.x = x;
    b.y = 0.0f;
    b.z = -25.0f;
    b.radius = radius;
    b.owner = local_->state->modelNode;
    return qDecInstanceCrater(&b);
  }

  vwNode* world_ = nullptr;
  ktest::TempDir anims_;
};

TEST_F(NetWorld, AJoinersCraterIsMadeOnlyAsTheHostsCopyInTheHostsOrder) {
  JoinPeer(false, 10);
  // The refusal and the message belong together: the hook turns the local crater into a request
  // and keeps the terrain unchanged until the host's copy arrives.
  EXPECT_EQ(OwnCrater(15.0f), -1);
  EXPECT_EQ(qDecHistoryCount(), 0) << "not made where it was asked for";
  const std::vector<NetMsg> sent = peer.Drain().OfType(NETMSG_CRATER);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].crater.flags, 0);
  EXPECT_FLOAT_EQ(sent[0].crater.position.x, 15.0f);
  EXPECT_FLOAT_EQ(sent[0].crater.radius, 4.0f);

  Arrive(Crater(65.0f, -25.0f, 0));  // not relayed: ignored
  EXPECT_EQ(qDecHistoryCount(), 0);
  // The host made another player's crater first, then the joiner's.
  peer.Send(Crater(35.0f, -75.0f, NETMSG_CRATER_RELAYED));
  peer.Send(Crater(15.0f, -25.0f, NETMSG_CRATER_RELAYED));
  qNetReceive(-1);
  // The joiner asked for 15 before it heard of 35, yet 35 comes first. The history follows the
  // order of the host's messages, which keeps the terrain the same on each machine.
  EXPECT_EQ(CraterXs(), (std::vector<float>{35.0f, 15.0f}));
  EXPECT_TRUE(peer.Drain().OfType(NETMSG_CRATER).empty()) << "a joiner relays nothing";

  // Another vehicle's crater is never made from the block: it arrives as a message.
  qDecCraterParams other;
  qDecGetCraterDefaults(&other);
  other.x = 85.0f;
  other.z = -85.0f;
  other.radius = 4.0f;
  // The node of the peer's vehicle as owner makes this a remote player's crater. It is refused
  // without a request, since otherwise the same crater would be asked for twice.
  other.owner = Record(peer)->node;
  EXPECT_EQ(qDecInstanceCrater(&other), -1);
  EXPECT_TRUE(peer.Drain().OfType(NETMSG_CRATER).empty());
}

TEST_F(NetWorld, TheHostMakesRelaysAndResendsCratersAndUnloadLetsThemBeBuiltLocally) {
  CMission::State().killLimit = 10;
  ASSERT_NE(NetGameHost(hub_, "host", 4), 0);
  NetRegisterHandlers();
  NetMissionStart();
  // On the host, too, the caller gets -1 although a crater now exists, because it was made through
  // the network path. A caller must not read -1 as "no crater".
  EXPECT_EQ(OwnCrater(15.0f), -1) << "the request itself is refused";
  EXPECT_EQ(CraterXs(), (std::vector<float>{15.0f})) << "and the host's copy made";

  // The peer joins after the crater at 15 was made, so only the resend below can bring it that
  // one.
  ASSERT_TRUE(peer.Join("peer"));
  const std::vector<NetMsg> relayed = Arrive(Crater(65.0f, -25.0f, 0)).OfType(NETMSG_CRATER);
  EXPECT_EQ(CraterXs(), (std::vector<float>{15.0f, 65.0f}));
  ASSERT_EQ(relayed.size(), 1u);
  EXPECT_EQ(relayed[0].crater.flags, NETMSG_CRATER_RELAYED);
  // The relayed copy bears the host's id and not that of the player who asked for the crater.
  EXPECT_EQ(relayed[0].sender, qNetGetPlayerId());
  // The newcomer's catch-up: every feature so far, relayed, in order.
  peer.SendState(VMODE_TRACK, 2, Vec3{20, 0, -40});
  qNetReceive(-1);
  const std::vector<NetMsg> resent = peer.Drain().OfType(NETMSG_CRATER);
  ASSERT_EQ(resent.size(), 2u);
  for (const NetMsg& m : resent) EXPECT_EQ(m.crater.flags, NETMSG_CRATER_RELAYED);
  EXPECT_FLOAT_EQ(resent[0].crater.position.x, 15.0f);
  EXPECT_FLOAT_EQ(resent[1].crater.position.x, 65.0f);
  EXPECT_FLOAT_EQ(resent[1].crater.radius, 4.0f);

  NetUnregisterHandlers();
  EXPECT_EQ(qDecCraterHook, nullptr);
  EXPECT_EQ(qDecQuickSandHook, nullptr);
  // With the hooks gone the same call returns 0 and builds at once. The count of 3 is made up of
  // 15, 65 and this one at 35.
  EXPECT_EQ(OwnCrater(35.0f), 0) << "a single-player crater is built again";
  EXPECT_EQ(qDecHistoryCount(), 3);
}

TEST_F(NetWorld, TheVetoRefusesRadiiItCannotBuild) {
  JoinPeer(false, 10);
  // Each case gives the radius passed in, the veto's answer and the radius left in the block. A
  // negative radius that is otherwise usable is made positive, so -4 is allowed and becomes 4.
  // Zero, values that aren't finite and -1001 are refused and left as they were.
  struct Case {
    float radius;
    int32 allowed;
    float after;
  } cases[] = {
      {-4.0f, 1, 4.0f},  {-kDecMaxRadius, 1, kDecMaxRadius}, {0.0f, 0, 0.0f}, {-0.0f, 0, -0.0f},
      {NAN, 0, NAN},     {-INFINITY, 0, -INFINITY},          {-1001.0f, 0, -1001.0f},
  };
  for (const Case& c : cases) {
    qDecCraterParams b{};
    b.radius = c.radius;
    EXPECT_EQ(NetCraterVeto(&b), c.allowed) << c.radius;
    qDecQuickSandParams q{};
    q.radius = c.radius;
    EXPECT_EQ(NetQuickSandVeto(&q), c.allowed) << c.radius;
    // NaN is unequal even to itself, so comparing it would fail although nothing changed.
    // Infinities are skipped along with it.
    if (std::isfinite(c.after)) {
      EXPECT_EQ(b.radius, c.after);
    }
  }
  // The blocks have no owner, and checking them sends nothing, whether they are allowed or
  // refused.
  EXPECT_TRUE(peer.Drain().messages.empty());
}

TEST_F(NetWorld, FireAndHitHooksSendForTheirOwnersOnly) {
  JoinPeer(false, 10);
  // The lookup knows the weapon ids 0, 1 and 5, which are the ones this test fires.
  NetMsgSetWeaponLookup([](int32 id) { return id == 0 || id == 1 || id == 5 ? 1 : 0; });
  WeaponDef weapon{};
  local_->state->aimPoint = Vec3{1, 2, 3};
  CVehicle* remote = Record(peer)->vehicle;
  void* user = nullptr;
  // For these two ids a remote vehicle may fire without any mark from a message, and no fire
  // message goes out.
  for (int32 id : {0, 1}) {
    weapon.id = id;
    user = remote;
    EXPECT_EQ(NetWeaponFireHook(&weapon, &user), 1) << "launched everywhere without a message";
  }
  weapon.id = 5;
  user = local_;
  // The user pointer is both input and output: on success the hook replaces the vehicle by a tag.
  // It has to be set again before each further call.
  EXPECT_EQ(NetWeaponFireHook(&weapon, &user), 1);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(user), uintptr_t{NET_FIRE_LOCAL_TAG});
  user = remote;
  EXPECT_EQ(NetWeaponFireHook(&weapon, &user), 0) << "a remote vehicle fires it only from a message";
  // The tag in netFireCode is what lets a remote vehicle fire this weapon. It is set back to 0
  // below so that it covers only the one shot.
  remote->state->netFireCode = NET_FIRE_REMOTE_TAG;
  EXPECT_EQ(NetWeaponFireHook(&weapon, &user), 1);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(user), uintptr_t{NET_FIRE_REMOTE_TAG});
  remote->state->netFireCode = 0;
  user = nullptr;
  EXPECT_EQ(NetWeaponFireHook(&weapon, &user), 0);
  NetPeer::Inbox in = peer.Drain();
  const std::vector<NetMsg> fires = in.OfType(NETMSG_FIRE);
  // Of the six calls above, only the local player's shot with weapon 5 is sent. A message for a
  // remote shot would echo what its owner already announced.
  ASSERT_EQ(fires.size(), 1u);
  EXPECT_EQ(fires[0].fire.weaponId, 5);
  EXPECT_FLOAT_EQ(fires[0].fire.aimPoint.z, 3.0f);

  const Vec3 at{4, 5, 6};
  NetWeaponHitHook(&weapon, &at, remote->state->modelNode);  // any vehicle's weapon
  NetWeaponHitHook(&weapon, nullptr, local_->state->modelNode);
  NetWeaponHitHook(&weapon, &at, world_);  // no vehicle's
  const std::vector<NetMsg> hits = peer.Drain().OfType(NETMSG_HIT);
  // Hits are sent for the peer's vehicle as well as the local one. The third call names the world
  // node, which belongs to no vehicle, and is dropped.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].hit.shooter, peer.Id());
  EXPECT_FLOAT_EQ(hits[0].hit.position.y, 5.0f);
  EXPECT_EQ(hits[1].hit.shooter, qNetGetPlayerId());
  // A missing position travels as zeros, the form in which a hit without a position arrives in the
  // mine test further down.
  EXPECT_FLOAT_EQ(hits[1].hit.position.x, 0.0f);
}

// A pickup list of the fake: ids, and what the handlers asked of it.
struct FakePickups {
  std::vector<int32> live;
  // The pickup whose take is still running, at most one at a time; -1 stands for none.
  int32 animating = -1;
  // A text log in call order, so one comparison covers which operations ran, with what values and
  // in what sequence.
  std::vector<std::string> calls;
};
// Global because the operations are plain function pointers and can't carry a pointer to a fake of
// their own.
FakePickups g_fake;
// Makes a pointer out of an id without any object behind it, so it must never be dereferenced. The
// added 1 keeps id 0 apart from null: id 7 becomes 8, and IdOf takes the 1 off again.
CPickup* Handle(int32 id) { return reinterpret_cast<CPickup*>(static_cast<uintptr_t>(id) + 1); }
int32 IdOf(const CPickup* p) { return static_cast<int32>(reinterpret_cast<uintptr_t>(p) - 1); }

// The entries are matched to the members of NetPickupOps by position alone, so their order has to
// follow that struct.
const NetPickupOps kFakeOps = {
    [](int32 id) -> CPickup* {
      for (int32 l : g_fake.live) {
        if (l == id) return Handle(id);
      }
      return nullptr;
    },
    [](const CPickup* p) { return IdOf(p) == g_fake.animating ? 1 : 0; },
    [](int32 row) { return row < 20 ? 1 : 0; },
    [](const PickupNetInfo& info) -> CPickup* {
      g_fake.calls.push_back("spawn " + std::to_string(info.id) + " type " + std::to_string(info.typeIndex));
      // A spawned id counts as live from here on, so a later message can find it. The delete and
      // taken operations only log and leave the list as it is.
      g_fake.live.push_back(info.id);
      return Handle(info.id);
    },
    [](int32 id) { g_fake.calls.push_back("next " + std::to_string(id)); },
    [](CPickup* p) { g_fake.calls.push_back("delete " + std::to_string(IdOf(p))); },
    [](CPickup* p) { g_fake.calls.push_back("taken " + std::to_string(IdOf(p))); },
    [](int32 row, const Vec3&) { g_fake.calls.push_back("drop type " + std::to_string(row)); },
    [](const CPickup* p, PickupNetInfo* out) {
      *out = PickupNetInfo{IdOf(p), 3, 25, {1, 2, 3}, {0, 1, 0}, 30.0f};
      return 1;
    },
    [](CVehicle*) { return Handle(90); },
};

NetMsg Pickup(int16 kind, int32 id, int32 type = 2) {
  NetMsg m{};
  m.type = NETMSG_PICKUP;
  m.pickup = NetPickupMsg{kind, id, type, 10, {1, 0, 1}, {0, 0, 0}, 15.0f};
  return m;
}

TEST_F(NetWorld, PickupMessagesChangeOnlyWhatTheyName) {
  JoinPeer(false, 10);
  // Pickups 7 and 8 exist, and the take of 8 is still running.
  g_fake = FakePickups{{7, 8}, 8, {}};
  NetSetPickupOps(&kFakeOps);
  // None of these five may reach an operation that changes something. The last one has type 20,
  // just past the rows below 20 that the fake accepts.
  for (const NetMsg& m : {Pickup(NETPICKUP_CREATED, 7), Pickup(NETPICKUP_REMOVED, 99), Pickup(NETPICKUP_TAKEN, 99),
                          Pickup(NETPICKUP_REMOVED, 8), Pickup(NETPICKUP_CREATED, 12, 20)}) {
    Arrive(m);
  }
  EXPECT_TRUE(g_fake.calls.empty()) << "an existing id, unknown ids, a running take, a type without a row";
  // Only the type without a row counts as refused. The other four are well-formed messages that
  // have nothing to act on, which can happen in ordinary play.
  EXPECT_EQ(NetMsgRefusedCount(NETMSG_PICKUP), 1);
  // The removal of 12 works only because the first message created it, so these three must stay in
  // this order.
  for (const NetMsg& m : {Pickup(NETPICKUP_CREATED, 12), Pickup(NETPICKUP_TAKEN, 7), Pickup(NETPICKUP_REMOVED, 12)}) {
    Arrive(m);
  }
  NetMsg drop{};
  drop.type = NETMSG_AIRDROP;
  drop.airdrop = NetAirdropMsg{{3, 40, -3}, 4, 30};
  Arrive(drop);
  // Row 25 is outside the fake's table, so this air drop is refused and neither of its operations
  // runs.
  drop.airdrop.typeIndex = 25;
  Arrive(drop);
  // A created pickup moves the next id one past its own, 12 to 13, while an air drop passes its id
  // 30 on unchanged. In both cases the id is dealt with separately from the object itself.
  EXPECT_EQ(g_fake.calls, (std::vector<std::string>{"spawn 12 type 2", "next 13", "taken 7", "delete 12", "next 30",
                                                    "drop type 4"}));
  EXPECT_EQ(NetMsgRefusedCount(NETMSG_AIRDROP), 1);

  // The fake drops pickup 90, and the message is filled from the fake's info, which is where the
  // amount 25 and the delay 30 come from.
  NetDropPrimaryWeapon(local_);
  NetSendPickupTaken(Handle(7));
  NetSendAirdrop(4, Vec3{1, 1, 1}, 31);
  const NetPeer::Inbox in = peer.Drain();
  const std::vector<NetMsg> sent = in.OfType(NETMSG_PICKUP);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].pickup.kind, NETPICKUP_CREATED);
  EXPECT_EQ(sent[0].pickup.id, 90);
  EXPECT_EQ(sent[0].pickup.amount, 25);
  EXPECT_FLOAT_EQ(sent[0].pickup.respawnDelay, 30.0f);
  EXPECT_EQ(sent[1].pickup.kind, NETPICKUP_TAKEN);
  EXPECT_EQ(sent[1].pickup.id, 7);
  ASSERT_EQ(in.OfType(NETMSG_AIRDROP).size(), 1u);
  EXPECT_EQ(in.OfType(NETMSG_AIRDROP)[0].airdrop.id, 31);
}

}  // namespace
}  // namespace nettest

namespace nettest {
namespace {

// The scoreboard's row of a player: {kills, laps} (laps -1 outside races); {-1, -1} without one.
std::pair<int32, int32> Row(int32 id) {
  for (const hud::HudScoreRow& r : hud::g->scoreWidget.board.rows) {
    if (r.playerId == static_cast<u32>(id)) return {r.kills, r.laps};
  }
  return {-1, -1};
}

// A whole match as the scripted host plays it: a kill game to its end, the next game (a race)
// to its end, then a single-player mission's crater.
TEST_F(NetWorld, AScriptedMatchPlaysAKillGameAndARaceToTheirEnds) {
  JoinPeer(false, 3);
  const int32 me = qNetGetPlayerId(), host = peer.Id();
  // This record belongs to the first game. It is looked up again after the match reset below
  // instead of being used on.
  CNetPlayer* hostRecord = Record(peer);
  int32 hostKills = 0;
  // The host kills the game's player three times; each death is reported, each table follows.
  for (int32 round = 0; round < 3; ++round) {
    // The game under test only reports its death. The scoreboard follows the host's table, so the
    // local side never counts the kill itself.
    NetSendKill(hostRecord->vehicle, 0);
    ASSERT_EQ(peer.Drain().OfType(NETMSG_KILL).size(), 1u);
    ++hostKills;
    Arrive(Scores({{host, hostKills, 0}, {me, 0, 0}}));
    EXPECT_EQ(Row(host).first, hostKills);
    EXPECT_EQ(Row(me).first, 0);
    // The three rounds set the clock to 300, 270 and 240, and the timer has to take each value as
    // it comes.
    Arrive(Clock(NETMSG_HOST_CLOCK, 300.0f - 30.0f * round, NETCLOCK_COUNTING_DOWN));
    EXPECT_FLOAT_EQ(HudTimerGetTime(), 300.0f - 30.0f * round);
  }
  Arrive(Clock(NETMSG_HOST_CLOCK, 240.0f, NETCLOCK_COUNTING_DOWN | NETCLOCK_GAME_OVER));
  // The whole list is compared, so the end of the game must ask for the next state exactly once.
  EXPECT_EQ(g_next, (std::vector<NetNextState>{NET_NEXT_BETWEEN_GAMES}));
  EXPECT_EQ(Posted().back(), Text(NET_TEXT_GAME_OVER));

  // The next game: a race of two laps in arena 3.
  NetMsg start{};
  start.type = NETMSG_GAME_START;
  start.start = NetGameStartMsg{3, 2, 10, 2};
  Arrive(start);
  EXPECT_EQ(g_next.back(), NET_NEXT_INTRO);
  EXPECT_EQ(CMission::GetMissionNumber(), 9);
  // What the mission load does again for the race.
  CMission::State().isRace = 1;
  NetMatchReset();
  NetRegisterHandlers();
  peer.SendSlots({{host, 1}, {me, 2}});
  NetMissionStart();
  peer.SendState(VMODE_TRACK, 1, Vec3{10, 0, -40});
  qNetReceive(-1);
  hostRecord = Record(peer);
  ASSERT_NE(hostRecord, nullptr);
  // No clock message has arrived for the race yet, so this is the timer's own starting value.
  EXPECT_FLOAT_EQ(HudTimerGetTime(), 36000.0f);
  Arrive(Clock(NETMSG_MATCH_STATE, 10.0f, NETCLOCK_COUNTING_DOWN | NETCLOCK_COUNTDOWN));
  Arrive(Clock(NETMSG_MATCH_STATE, 0.0f, NETCLOCK_GATE_OPEN));
  for (int16 lap = 1; lap <= 2; ++lap) {
    local_->state->laps = lap;
    local_->state->raceTime = 50.0f * lap;
    local_->NetSendLaps();
    const std::vector<NetMsg> laps = peer.Drain().OfType(NETMSG_LAPS);
    ASSERT_EQ(laps.size(), 1u);
    EXPECT_EQ(laps[0].laps.laps, lap);
    // The host's table is kept one lap behind the local player, so mixed-up rows would show: after
    // lap 2 it reads 1 for the host and 2 for the local player.
    Arrive(Scores({{host, 0, lap - 1}, {me, 0, lap}}));
    EXPECT_EQ(Row(me), std::make_pair(0, int32{lap}));
  }
  // Reaching the lap limit and the end of the game are separate flags. The first message has only
  // the limit, the second adds the end, and the timer stays at that last value of 101.
  Arrive(Clock(NETMSG_MATCH_STATE, 100.0f, NETCLOCK_GATE_OPEN | NETCLOCK_LAP_LIMIT));
  Arrive(Clock(NETMSG_MATCH_STATE, 101.0f, NETCLOCK_GATE_OPEN | NETCLOCK_LAP_LIMIT | NETCLOCK_GAME_OVER));
  EXPECT_EQ(g_next.back(), NET_NEXT_BETWEEN_GAMES);
  EXPECT_FLOAT_EQ(HudTimerGetTime(), 101.0f);
  EXPECT_EQ(NetMsgRefusedCount(0), 0);

  // The session ends; the next mission is a single-player one and cuts its own craters.
  NetUnregisterHandlers();
  NetFreePlayers();
  NetGameStop();
  // The craters' hooks are gone with the handlers, so the call builds at once. The match itself
  // cut no crater, which leaves this one alone in the history.
  EXPECT_EQ(OwnCrater(40.0f), 0);
  EXPECT_EQ(qDecHistoryCount(), 1);
}

}  // namespace
}  // namespace nettest

namespace nettest {
namespace {

// An animation that logs nothing and sends every activation, at the node "gate".
constexpr const char* kQuietAnims =
    "{ ANIMATIONS { { NAME quiet ROOT gate FLAGS { DECIDES_LOG DECIDES_SEND SEND } RESET_DELAY 0.5"
    "  SEQUENCES { { EVENTS { { NOP AT 0.2 } } } } } } }";

TEST_F(NetWorld, AReplayedActivationIsNotSentAgain) {
  JoinPeer(false, 10);
  ASSERT_EQ(qEffInit(), 0);
  vwNode* gate = vwObject3DNew();
  // The animation's ROOT names this node, so it is given its description and put in the world
  // before the animations are loaded.
  vwNodeSetDescription(gate, "gate");
  vwWorldAddChild(scene_.world, gate);
  qEffSetWorld(scene_.world);
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(AnimcCompile(kQuietAnims, "quiet.anim.txt", {}, &bytes, &error)) << error;
  const std::string dir = anims_.path().string();
  ASSERT_TRUE(plat::WriteFileAtomic(dir + "/t.anim", bytes.data(), bytes.size()));
  // Base and read root both point at the temporary directory, so the bare name "t.anim" is found
  // there.
  qIntPathSetBase(dir.c_str());
  qIntPathSetRoots(QINT_PATH_READ, dir.c_str());
  AnimSetQBDFile("t.anim");
  ASSERT_EQ(qEffLoadAnims(nullptr), 0);
  qEffAnim* quiet = qEffAnimFind("quiet");
  ASSERT_NE(quiet, nullptr);

  NetMsg m{};
  m.type = NETMSG_ACTIVATION;
  m.activation.type = 2;
  m.activation.id = 0x0C000000u;
  std::strcpy(m.activation.anim, "quiet");
  m.activation.node = m.activation.nodeA = m.activation.nodeB = -1;
  EXPECT_TRUE(Arrive(m).OfType(NETMSG_ACTIVATION).empty()) << "the replay sends nothing";
  // Without this check a replay that failed to start would pass as well, since it sends nothing
  // either.
  EXPECT_EQ(quiet->state, ANIM_STATE_RUNNING) << "and did start";

  // The replay left the animation running, so it is reset before the local start.
  qEffAnimReset(quiet, nullptr);
  ASSERT_NE(qEffAnimActivate(quiet, nullptr, 0.0f, 0.0f, 0.0f), nullptr);
  const std::vector<NetMsg> sent = peer.Drain().OfType(NETMSG_ACTIVATION);
  ASSERT_EQ(sent.size(), 1u) << "a start of its own is sent";
  EXPECT_STREQ(sent[0].activation.anim, "quiet");
  // The top byte of the id holds the owner code. The local start is marked as the network's, like
  // one meant for the other players.
  EXPECT_EQ(sent[0].activation.id >> 24, uint32{QEFF_OWNER_CODE_NETWORK});
}

}  // namespace
}  // namespace nettest

namespace nettest {
namespace {

TEST_F(NetWorld, AHitWithoutAPositionSetsOffTheShootersMinesAndIsNotSentBack) {
  JoinPeer(false, 10);
  ASSERT_EQ(qEffInit(), 0);
  ASSERT_EQ(qWepInit(), 0);
  const std::string archive = (anims_.path() / "weapons.qbd").string();
  ASSERT_TRUE(ktest::WriteArchive(
      archive, {{"weapons.qrd", ktest::QrdFromText("{ VERSION 2 BALLISTICS { shell { VELOCITY 100 } "
                                                   "mine { MINE 1 REMOTE_DETONATE 1 IMPACT_PROXIMITY 4 } } }")}}));
  // The settings archive from SetUp has served its purpose once qDecInit has run, so it can be
  // closed before the weapons' archive is opened.
  qRdrCloseArchives(1);
  ASSERT_EQ(qRdrOpenArchive(archive.c_str(), 1), 1);
  ASSERT_EQ(qWepLoad(world_, "weapons.qrd", 1, nullptr), 0);
  NetInstallSendHooks();  // the load set the weapons' hooks aside
  WeaponDef* mine = qWepFindByName("mine");
  ASSERT_NE(mine, nullptr);
  vwNode* shooter = Record(peer)->vehicle->state->modelNode;
  const Vec3 at{20, 0, -20};
  // The free count before placing is the yardstick: one less while the mine lies there, the same
  // again once it is gone.
  const int32 free = qWepPoolFree();
  ASSERT_NE(qWepPlaceMine(mine, &at, shooter), nullptr);

  NetMsg hit{};
  hit.type = NETMSG_HIT;
  // A hit by an unknown shooter leaves the mine alone. The zeros stand for "no position"; read as
  // a point they would be about 28 units from the mine, well outside its proximity of 4, so
  // nearness can't be what sets it off.
  hit.hit = NetHitMsg{static_cast<int16>(mine->id), Vec3{0, 0, 0}, 4242};  // nobody's
  Arrive(hit);
  EXPECT_EQ(qWepPoolFree(), free - 1);
  // Only the shooter changes between the two hits, so ownership alone decides that the mine goes
  // off.
  hit.hit.shooter = peer.Id();
  const NetPeer::Inbox in = Arrive(hit);
  EXPECT_EQ(qWepPoolFree(), free) << "the shooter's mine went off";
  EXPECT_TRUE(in.OfType(NETMSG_HIT).empty()) << "a replayed hit is not sent again";
  qWepShutdown();
}

}  // namespace
}  // namespace nettest

namespace nettest {
namespace {

TEST_F(NetWorld, QuickSandGoesThroughTheHostLikeCraters) {
  JoinPeer(false, 10);
  // Holds only because the archive opened in SetUp has a QUICK_SAND section.
  ASSERT_EQ(qDecQuickSandAvailable(), 1);
  qDecQuickSandParams own;
  qDecGetQuickSandDefaults(&own);
  own.x = 25.0f;
  own.y = 0.0f;
  own.z = -25.0f;
  own.radius = 6.0f;
  own.owner = local_->state->modelNode;
  EXPECT_EQ(qDecInstanceQuickSand(&own), -1);
  const std::vector<NetMsg> sent = peer.Drain().OfType(NETMSG_QUICKSAND);
  ASSERT_EQ(sent.size(), 1u);
  // Quicksand messages use the crater member of the message, so flags and radius have the same
  // meaning there.
  EXPECT_EQ(sent[0].crater.flags, 0);
  EXPECT_FLOAT_EQ(sent[0].crater.radius, 6.0f);
  // The joiner's own request serves as the host's answer. Unchanged it is ignored, and once it has
  // the relayed flag it is built, so the flag is the only difference.
  NetMsg pool = sent[0];
  Arrive(pool);  // not relayed
  EXPECT_EQ(qDecHistoryCount(), 0);
  pool.crater.flags = NETMSG_CRATER_RELAYED;
  Arrive(pool);
  EXPECT_EQ(qDecHistoryCount(), 1);
}

}  // namespace
}  // namespace nettest
