// Vehicle states: what a received state does to the remote vehicle (positions, angles, aim,
// health, trigger events by presented frame, lock targets), that a refused one does nothing,
// the send cadence with its pending trigger bits, a joiner's silence, and a whole visit of a
// scripted peer to a game the game under test hosts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "game/cfg.h"
#include "game/net_state.h"
#include "platform/bytes/bytes.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"
#include "tests/game/net/net_game_fixture.h"

namespace nettest {
namespace {

// The fixture puts the game under test in the joiner's seat: the scripted host holds slot 1, the
// local player slot 2, and states come in through the ordinary receive call. Tests that need the
// game to host use NetGameTest directly.
class NetStateTest : public NetGameTest {
 protected:
  // The order matters: the session has to be joined before the slot list can name the local
  // player's id, and the list is sent before the mission starts. The clock is zeroed so that the
  // cadence test can count its send times from 0.
  void SetUp() override {
    NetGameTest::SetUp();
    qFrameClock.gameTime = 0.0f;
    JoinPeerSession(host);
    NetRegisterHandlers();
    host.SendSlots({{host.Id(), 1}, {qNetGetPlayerId(), 2}});
    NetMissionStart();
  }
  // Sends and receives in one step, so the effects can be checked on the very next line. Tests
  // that need several messages handled by one receive call host.Send or host.SendRaw themselves.
  void Arrive(const NetMsg& state) {
    host.Send(state);
    qNetReceive(-1);
  }
  // Dereferences the host's record and its vehicle without a check, so it may be used only once
  // the record exists, as it does after a state was accepted.
  CVehicleState& Remote() { return *Record(host)->vehicle->state; }
  NetPeer host{hub_};
};

TEST_F(NetStateTest, AStateMovesTheTargetsAndSetsAimHealthAndLocks) {
  NetMsg m = State(1, Vec3{12, 1, -14});
  m.state.lockCount = 3;
  // The entries differ in x and z, so a repeated or swapped lock would be noticed: entry 2 is {2,
  // 2, -2}.
  for (int32 i = 0; i < 3; ++i) m.state.locks[i] = Vec3{float(i), 2, -float(i)};
  Arrive(m);
  ASSERT_NE(Record(host), nullptr);
  CVehicleState& s = Remote();
  // The received position and angles land in separate net fields with a pending mark. The expected
  // angles, aim and health are the values the State helper fills in.
  EXPECT_EQ(s.netUpdatePending, 1);
  EXPECT_FLOAT_EQ(s.netPosition.y, 1.0f);
  EXPECT_FLOAT_EQ(s.netAngles[0], 0.1f);
  EXPECT_FLOAT_EQ(s.netAngles[1], 1.5f);
  EXPECT_FLOAT_EQ(s.netAngles[2], -0.1f);
  EXPECT_FLOAT_EQ(s.aimPoint.z, -34.0f);
  EXPECT_FLOAT_EQ(s.health, 80.0f);
  ASSERT_EQ(s.lockCount, 3);
  for (int32 i = 0; i < 3; ++i) {
    // Lock targets are held as pointers, hence the assertion before the dereference. The message
    // carries only a point for each lock, so there is no velocity to point at.
    ASSERT_NE(s.lockTargets[i].position, nullptr);
    EXPECT_FLOAT_EQ(s.lockTargets[i].position->x, float(i));
    EXPECT_EQ(s.lockTargets[i].velocity, nullptr);
  }
  // The entry just behind the count has to be cleared too, not merely left out of the count.
  EXPECT_EQ(s.lockTargets[3].position, nullptr);
  // Without lock entries the vehicle has none, whatever it had.
  Arrive(State(1, Vec3{12, 1, -14}));
  EXPECT_EQ(s.lockCount, 0);
  EXPECT_EQ(s.lockTargets[0].position, nullptr);
  // More entries than the vehicle keeps: as many as it keeps.
  m.state.lockCount = NETMSG_MAX_LOCKS;
  Arrive(m);
  EXPECT_EQ(s.lockCount, VEHICLE_LOCK_TARGETS);
}

TEST_F(NetStateTest, TriggerEventsOfOneFrameAddUpAndTheNextFrameReplacesThem) {
  NetMsg primary = State(1, Vec3{1, 0, -1}), secondary = primary, none = primary;
  primary.state.primaryFired = 1;
  secondary.state.secondaryFired = 1;
  Arrive(primary);
  // This second message carries primaryFired 0, yet the primary trigger must stay set: within one
  // presented frame the events are merged, and netStamp remembers which frame they belong to.
  Arrive(secondary);
  CVehicleState& s = Remote();
  EXPECT_EQ(s.primaryFiring, 1);
  EXPECT_EQ(s.secondaryFiring, 1);
  EXPECT_EQ(s.netStamp, qVidFrameCount);
  // Nothing but the frame counter changes here, so the counter alone decides whether the next
  // state merges with the old events or replaces them.
  ++qVidFrameCount;
  Arrive(none);
  EXPECT_EQ(s.primaryFiring, 0);
  EXPECT_EQ(s.secondaryFiring, 0);
  EXPECT_EQ(s.netStamp, qVidFrameCount);
}

TEST_F(NetStateTest, ARefusedStateChangesNothing) {
  NetMsg m = State(1, Vec3{1, 0, -1});
  m.state.lockCount = 2;
  Arrive(m);
  // A byte copy of the whole vehicle state catches a change in any field, including those no
  // expectation names.
  std::vector<u8> before(sizeof(CVehicleState));
  std::memcpy(before.data(), &Remote(), before.size());
  const int32 vehicles = VehicleListCount();
  u8 good[NETMSG_MAX_SIZE];
  // These bytes go out through SendRaw, so the sender id must be in the message before it is
  // encoded.
  m.sender = host.Id();
  const int32 size = NetMsgEncode(&m, good);
  // Returns a fresh copy of the valid bytes with one little-endian float replaced, so each bad
  // message has a single fault and a refusal can be put down to it.
  const auto changed = [&](size_t at, float value) {
    std::vector<u8> b(good, good + size);
    plat::StoreF32LE(b.data() + at, value);
    return b;
  };
  std::vector<std::vector<u8>> bad = {changed(44, std::numeric_limits<float>::quiet_NaN()),
                                      changed(64, std::numeric_limits<float>::infinity()),
                                      changed(72, std::numeric_limits<float>::quiet_NaN())};
  bad.push_back(std::vector<u8>(good, good + size));
  bad.back()[12] = 6;  // mode 6
  bad.push_back(std::vector<u8>(good, good + size));
  bad.back()[13] = 9;  // slot 9
  bad.push_back(std::vector<u8>(good, good + size));
  plat::StoreS32LE(bad.back().data() + 68, 3);  // three entries announced, two sent
  for (const std::vector<u8>& b : bad) host.SendRaw(b);
  // A new frame makes the check stricter: a refused state that still reached the trigger handling
  // would write a new netStamp, which would go unseen under the old frame number.
  ++qVidFrameCount;
  qNetReceive(-1);
  // Three altered floats, a bad mode, a bad slot and a wrong lock count make six refusals, each
  // counted once.
  EXPECT_EQ(NetMsgRefusedCount(NETMSG_STATE), int32(bad.size()));
  EXPECT_EQ(std::memcmp(before.data(), &Remote(), before.size()), 0);
  EXPECT_EQ(VehicleListCount(), vehicles);
  EXPECT_EQ(Record(host)->slot, 1);
}

TEST_F(NetStateTest, AJoinerSendsNothingUntilAStateArrivesThenTenTimesASecond) {
  local_->state->position = Vec3{3, 4, 5};
  // A return of 0 doesn't mean that something was sent: the silent joiner gets it here, and so
  // does a game with the network switched off below. That's why the host's inbox is examined as
  // well.
  EXPECT_EQ(local_->NetSendState(), 0);
  EXPECT_TRUE(host.Drain().OfType(NETMSG_STATE).empty());
  Arrive(State(1, Vec3{1, 0, -1}));
  EXPECT_EQ(local_->NetSendState(), 0);
  NetPeer::Inbox in = host.Drain();
  ASSERT_EQ(in.OfType(NETMSG_STATE).size(), 1u);
  const NetStateMsg sent = in.OfType(NETMSG_STATE)[0].state;
  EXPECT_EQ(sent.slot, 2);
  EXPECT_EQ(sent.mode, VMODE_TRACK);
  EXPECT_FLOAT_EQ(sent.position.y, 4.0f);
  // A trigger pulled and let go between two sends still goes out with the next one.
  qFrameClock.gameTime = 0.05f;
  local_->state->primaryFiring = 1;
  // The early call returns 1 and sends nothing, but it must remember the trigger, which is back at
  // 0 by the send at 0.1. The state sent at 0.2 then carries 0, so the remembered bit is used up
  // by one send.
  EXPECT_EQ(local_->NetSendState(), 1);
  local_->state->primaryFiring = 0;
  qFrameClock.gameTime = 0.1f;
  EXPECT_EQ(local_->NetSendState(), 0);
  qFrameClock.gameTime = 0.2f;
  EXPECT_EQ(local_->NetSendState(), 0);
  in = host.Drain();
  ASSERT_EQ(in.OfType(NETMSG_STATE).size(), 2u);
  EXPECT_EQ(in.OfType(NETMSG_STATE)[0].state.primaryFired, 1);
  EXPECT_EQ(in.OfType(NETMSG_STATE)[1].state.primaryFired, 0);
  CfgSetNetwork(0);
  // At 1.0 the interval since the send at 0.2 is long over, so the silence comes from the network
  // setting and not from the cadence.
  qFrameClock.gameTime = 1.0f;
  EXPECT_EQ(local_->NetSendState(), 0);
  EXPECT_TRUE(host.Drain().OfType(NETMSG_STATE).empty());
}

// The whole visit: a peer joins the game the game under test hosts, gets its slot and colour,
// its clone's vehicle takes its states, refused messages change nothing, it leaves.
TEST_F(NetGameTest, AScriptedPeerJoinsPlaysAndLeavesAHostedGame) {
  // This test builds on the plain fixture because NetStateTest has already joined another session
  // in its SetUp.
  ASSERT_NE(NetGameHost(hub_, "host", 4), 0);
  NetRegisterHandlers();
  NetMissionStart();
  NetPeer peer(hub_);
  ASSERT_TRUE(peer.Join("visitor"));
  qNetReceive(-1);
  NetPeer::Inbox in = peer.Drain();
  int32 slot = 0;
  // The slot stays 0 if the peer isn't in the list, which the assertion below then reports.
  for (const auto& [id, s] : in.slots) slot = id == peer.Id() ? s : slot;
  ASSERT_EQ(slot, 2);
  // Unlike a joiner, the host doesn't wait for a state from someone else before its first send.
  EXPECT_EQ(local_->NetSendState(), 0) << "the host sends from its first frame";
  in = peer.Drain();
  ASSERT_EQ(in.OfType(NETMSG_STATE).size(), 1u);
  EXPECT_EQ(in.OfType(NETMSG_STATE)[0].state.slot, 1);

  NetMsg m = State(slot, Vec3{40, 2, -60}, VMODE_AMPHIB);
  m.state.primaryCode = 101;
  m.state.secondaryCode = 400;
  m.state.primaryFired = 1;
  m.state.lockCount = 1;
  m.state.locks[0] = Vec3{5, 0, -5};
  peer.Send(m);
  qNetReceive(-1);
  CNetPlayer* p = NetFindPlayer(peer.Id());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->colour, 0x00FF00u);
  const CVehicleState& s = *p->vehicle->state;
  EXPECT_FLOAT_EQ(s.netPosition.x, 40.0f);
  EXPECT_FLOAT_EQ(s.netAngles[1], 1.5f);
  EXPECT_EQ(s.primaryFiring, 1);
  ASSERT_EQ(s.lockCount, 1);
  EXPECT_FLOAT_EQ(s.lockTargets[0].position->z, -5.0f);

  std::vector<u8> before(sizeof(CVehicleState));
  std::memcpy(before.data(), &s, before.size());
  std::vector<u8> garbage(68, 0xFF);
  // The header is written over the first bytes with the right type, length and sender, so the
  // refusal has to come from the body, where four 0xFF bytes read as a float are a NaN. The next
  // message is nine bytes without a proper header.
  qNetWriteHeader(garbage.data(), NETMSG_STATE, 68, peer.Id());
  peer.SendRaw(garbage);
  peer.SendRaw({1, 2, 3, 4, 5, 6, 7, 8, 9});
  ++qVidFrameCount;
  qNetReceive(-1);
  EXPECT_EQ(std::memcmp(before.data(), &s, before.size()), 0);
  // Bad messages cost the sender nothing but the message: the peer remains a player.
  EXPECT_EQ(NetPlayerCount(), 2);

  // The id is kept in a variable because it is looked up again after the peer has left.
  const int32 id = peer.Id();
  peer.Leave();
  qNetReceive(-1);
  EXPECT_EQ(NetFindPlayer(id), nullptr);
  EXPECT_EQ(NetPlayerCount(), 1);
}

}  // namespace
}  // namespace nettest
