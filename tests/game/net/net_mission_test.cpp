// A network game on the demo arenas of the build tree: the mission loads in a session on the hub
// (the game hosting in arena 1, joining in arena 3), its network start places the tank, the
// per-frame tick sends its states, and a scripted peer's vehicle is made by the mission's own
// vehicle set-up from "tank_99", follows the peer's states and shows its name tag in the player's
// sight; refused states change nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "game/cfg.h"
#include "game/detail_rules.h"
#include "game/hud.h"
#include "game/mission.h"
#include "game/net_msg.h"
#include "game/net_players.h"
#include "game/net_settings.h"
#include "game/vehicle.h"
#include "game/vehicle_sound.h"
#include "game/vehicle_types.h"
#include "game/vehicle_update.h"
#include "platform/bytes/bytes.h"
#include "platform/clock/clock.h"
#include "platform/net/net_hub.h"
#include "platform/registry/registry.h"
#include "qClass/cls_copy.h"
#include "qClass/cls_render.h"
#include "qClass/qclass.h"
#include "qError/qerror.h"
#include "qInput/qinput.h"
#include "qModel/vmod_project.h"
#include "qNetwork/qnetwork.h"
#include "qReader/qreader.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"
#include "settings/qcfg.h"
#include "tests/game/mission/mission_fixture.h"
#include "tests/support/net_peer.h"
#include "tests/support/support.h"
#include "tests/support/vehicle_scene.h"

namespace {

constexpr float kDegrees = 0.0174532925f;

class NetMission : public ktest::MissionEnvironment {
 protected:
  void SetUp() override {
    qErrSetSink([](int32, const char*, int32, const std::string&) {});
    plat::ClockUseManual(0);
    Start(ktest::BuildDir() / "bin", ktest::BuildDir() / "data");
    ASSERT_EQ(qRdrOpenArchive("qbd\\qrdr.qbd", 1), 1);  // detail.qrd for the settings
    plat::RegSetFolder((dir_.path() / "settings").string());
    static const DetailMachine kMachine{7, 3000, 0, 16 * 1024 * 1024, 0, 1};
    DetailSetMachine(&kMachine);
    qCfgInit("Testers", "Korvel", "1.0");
    qInCmdMapCreate(47);
    ASSERT_TRUE(CfgTable());
    CfgSetNetwork(1);
    ASSERT_EQ(HudCreate(CfgGetDisplay(), CfgGetWindow()), 1);
    VehicleSetSoundOps(ktest::SilentVehicleSounds());
    qFrameClock.gameTime = 0.0f;
  }
  void TearDown() override {
    NetSetGameOptions(0);
    vModProjectReset();
    CMission::Unload();
    NetFreePlayers();
    NetUnregisterHandlers();
    NetGameStop();
    HudDestroy();
    VehicleSetSoundOps(nullptr);
    CfgForget();
    qInCmdMapDestroy();
    qCfgShutdown();
    DetailSetMachine(nullptr);
    plat::RegSetFolder("");
    MissionEnvironment::TearDown();
    plat::ClockUseReal();
    qErrSetSink(nullptr);
  }

  // The mission's scene and contents, the network start among them.
  void Load(int32 mission) {
    CMission::SetMission(mission, 1);
    qRdrCloseArchives(0);
    SetMissionDataPaths(mission);
    ASSERT_EQ(CMission::LoadScene(), 1);
    ASSERT_EQ(CMission::LoadContents(), 1);
    ASSERT_EQ(CMission::State().hasPlayer, 1);
    player_ = VehiclePlayer();
    ASSERT_NE(player_, nullptr);
  }

  // One frame of play: the game clock moves on, the vehicles tick (the state send among them),
  // the frame is presented and what waits is taken.
  void Frame(float seconds = 1.0f / 60.0f) {
    qFrameClock.frameTime = seconds;
    qFrameClock.gameTime += seconds;
    VehicleUpdateTick(nullptr);
    ++qVidFrameCount;
    qNetReceive(-1);
  }
  void Frames(int32 n) {
    for (int32 i = 0; i < n; ++i) Frame();
  }

  static NetMsg State(int32 slot, Vec3 position, float yaw, int32 mode = VMODE_TRACK) {
    return NetPeer::StateMsg(mode, slot, position, yaw);
  }
  static int32 SlotOf(const NetPeer::Inbox& in, int32 id) {
    for (const auto& [player, slot] : in.slots) {
      if (player == id) return slot;
    }
    return 0;
  }
  static std::vector<u8> Snapshot(const CVehicle* v) {
    std::vector<u8> bytes(sizeof(CVehicleState));
    std::memcpy(bytes.data(), v->state, bytes.size());
    return bytes;
  }

  ktest::TempDir dir_;
  plat::LoopbackHub hub_;
  CVehicle* player_ = nullptr;
};

// The game hosts arena 1; a peer joins, takes slot 2 and green, drives and fires, and leaves.
TEST_F(NetMission, APeerVisitsTheArenaTheGameHosts) {
  ASSERT_NE(NetGameHost(hub_, "host", 4), 0);
  Load(7);
  // Slot 1: the first spawn point, facing +x, and red.
  CNetPlayer* local = NetPlayerList();
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->slot, 1);
  EXPECT_EQ(local->colour, 0x0000FFu);
  EXPECT_EQ(local->vehicle, player_);
  EXPECT_NEAR(player_->state->position.x, 60.0f, 1e-3f);
  EXPECT_NEAR(player_->state->position.z, -20.0f, 1e-3f);
  EXPECT_NEAR(player_->state->angles[1], -90.0f * kDegrees, 1e-4f);
  EXPECT_NE(player_->state->modelNode->flags & 0x400000u, 0u);
  EXPECT_EQ(NetSpawnPointCount(), 8);

  NetPeer peer(hub_);
  ASSERT_TRUE(peer.Join("visitor"));
  qNetReceive(-1);
  NetPeer::Inbox in = peer.Drain();
  ASSERT_EQ(SlotOf(in, peer.Id()), 2);

  // The host sends from its first frame, ten times a second of game time.
  Frames(30);
  in = peer.Drain();
  const std::vector<NetMsg> sent = in.OfType(NETMSG_STATE);
  ASSERT_GE(sent.size(), 4u);
  ASSERT_LE(sent.size(), 6u);
  EXPECT_EQ(sent[0].sender, qNetGetPlayerId());
  EXPECT_EQ(sent[0].state.slot, 1);
  EXPECT_NEAR(sent.back().state.position.x, player_->state->position.x, 0.5f);

  // The first state makes the visitor's vehicle through the mission's vehicle set-up.
  const int32 vehiclesBefore = VehicleListCount();
  NetMsg m = State(2, Vec3{132.0f, 0.0f, -20.0f}, 90.0f * kDegrees, VMODE_AMPHIB);
  m.state.primaryCode = 101;
  m.state.secondaryCode = 400;
  m.state.primaryFired = 1;
  m.state.lockCount = 1;
  m.state.locks[0] = player_->state->position;
  peer.Send(m);
  Frame();
  CNetPlayer* visitor = NetFindPlayer(peer.Id());
  ASSERT_NE(visitor, nullptr);
  EXPECT_EQ(VehicleListCount(), vehiclesBefore + 1);
  CVehicle* remote = visitor->vehicle;
  ASSERT_NE(remote, nullptr);
  const CVehicleState& s = *remote->state;
  const std::string name = "net" + std::to_string(peer.Id());
  EXPECT_STREQ(s.modelNode->description, name.c_str());
  EXPECT_EQ(s.modelNode, visitor->node);
  // Its turret and gun are the clone's own, not the template's.
  vwNode* tank99 = vwListFindNode(vwLIST_ALL, "tank_99");
  ASSERT_NE(tank99, nullptr);
  ASSERT_NE(visitor->turretNode, nullptr);
  ASSERT_NE(visitor->gunNode, nullptr);
  EXPECT_NE(visitor->turretNode, vwNodeFindSubNode(tank99, "turret"));
  EXPECT_EQ(vwNodeFindSubNode(s.modelNode, "gun"), visitor->gunNode);
  EXPECT_NE(s.modelNode->flags & 0x400000u, 0u);
  EXPECT_EQ(VehicleOfNode(s.modelNode), remote);
  ASSERT_NE(s.common, nullptr);
  EXPECT_STREQ(s.common->typeName, "tank");
  ASSERT_NE(remote->currentMode, nullptr) << "the tank's modes are bound to the clone";
  EXPECT_EQ(s.driveState, DRIVE_REMOTE);
  EXPECT_EQ(s.hasAmphib + s.hasHover + s.hasSub, 3);
  EXPECT_NE(s.weaponRows[9].right.flags & WEAPON_SLOT_AVAILABLE, 0u);
  EXPECT_FLOAT_EQ(s.weaponRows[9].right.ammo, 123456792.0f);
  EXPECT_NEAR(s.position.x, 132.0f, 1e-3f) << "made where its first state put it";
  EXPECT_EQ(visitor->colour, 0x00FF00u);
  EXPECT_EQ(s.netUpdatePending, 1);
  EXPECT_EQ(s.primaryFiring, 1);
  EXPECT_EQ(s.secondaryFiring, 0);
  ASSERT_EQ(s.lockCount, 1);
  EXPECT_FLOAT_EQ(s.lockTargets[0].position->x, player_->state->position.x);

  // It drives west, one state every six frames: the targets follow, the trigger event goes.
  for (int32 k = 1; k <= 5; ++k) {
    peer.Send(State(2, Vec3{132.0f - 4.0f * float(k), 0.0f, -20.0f}, 90.0f * kDegrees));
    Frames(6);
    EXPECT_FLOAT_EQ(s.netPosition.x, 132.0f - 4.0f * float(k));
  }
  EXPECT_FLOAT_EQ(s.netAngles[1], 90.0f * kDegrees);
  EXPECT_EQ(s.primaryFiring, 0);
  EXPECT_EQ(s.lockCount, 0);

  // Refused states change nothing: not-a-number, a slot past 8, a sender that is not the peer,
  // a count of lock entries the message does not hold.
  const std::vector<u8> before = Snapshot(remote);
  u8 good[NETMSG_MAX_SIZE];
  NetMsg next = State(2, Vec3{100.0f, 0.0f, -20.0f}, 0.0f);
  next.sender = peer.Id();
  const int32 size = NetMsgEncode(&next, good);
  std::vector<std::vector<u8>> bad(4, std::vector<u8>(good, good + size));
  plat::StoreF32LE(bad[0].data() + 40, std::numeric_limits<float>::quiet_NaN());
  bad[1][13] = 9;
  plat::StoreS32LE(bad[2].data() + 4, qNetGetPlayerId());
  bad[3][14] |= 0x04;  // bit 18: lock entries, none sent
  const int32 refusedBefore = NetMsgRefusedCount(NETMSG_STATE);
  for (const std::vector<u8>& b : bad) peer.SendRaw(b);
  Frame();
  // The session layer drops the one in another player's name before the game hears it.
  EXPECT_EQ(NetMsgRefusedCount(NETMSG_STATE), refusedBefore + 3);
  EXPECT_EQ(Snapshot(remote), before);
  EXPECT_EQ(NetPlayerCount(), 2);
  EXPECT_EQ(VehicleListCount(), vehiclesBefore + 1);

  // It leaves locked on: its vehicle goes out of play, its record with it, and with the record
  // the copies its lock targets pointed at.
  peer.Send(m);
  Frame();
  ASSERT_EQ(s.lockCount, 1);
  const int32 id = peer.Id();
  peer.Leave();
  Frame();
  EXPECT_EQ(NetFindPlayer(id), nullptr);
  EXPECT_EQ(NetPlayerCount(), 1);
  EXPECT_EQ(s.driveState, DRIVE_DEAD);
  EXPECT_EQ(s.deathAnimRunning, 1);
  EXPECT_EQ(s.lockCount, 0);
  EXPECT_EQ(s.lockTargets[0].position, nullptr);
  EXPECT_EQ(remote->netPlayer, nullptr);
}

// The name tag over a visitor's vehicle asks the AI's line of sight from the player: shown across
// the open ground ahead of the tank, hidden while the ground lies between them.
TEST_F(NetMission, ANameTagShowsOnlyInSightOfThePlayer) {
  ASSERT_NE(NetGameHost(hub_, "host", 4), 0);
  Load(7);
  NetSetGameOptions(2);
  NetPeer peer(hub_);
  ASSERT_TRUE(peer.Join("visitor"));
  qNetReceive(-1);
  peer.Send(State(2, Vec3{132.0f, 0.0f, -20.0f}, 90.0f * kDegrees));
  Frames(180);  // the chase camera swings round behind the tank
  CNetPlayer* visitor = NetFindPlayer(peer.Id());
  ASSERT_NE(visitor, nullptr);
  CVehicle* remote = visitor->vehicle;
  // The tags are placed in the frame's view, as the draw sets it up after the scene's update.
  ASSERT_EQ(vwCameraUpdate(CMission::Camera()), vwSTATUS_OK);
  vModSetCamera(static_cast<vwCameraData*>(CMission::Camera()->classData));
  EXPECT_EQ(remote->NetUpdateNameTag(), 1);
  EXPECT_TRUE(visitor->nameTag.IsShown());
  // Sunk below the ground, still in the view: the ground hides it.
  remote->state->position.y = -10.0f;
  const Vec3 tagPoint{132.0f, -7.0f, -20.0f};
  Vec3 screen{};
  EXPECT_EQ(vModProjectPointClamped(&tagPoint, &screen), VMOD_POINT_INSIDE);
  EXPECT_EQ(remote->NetUpdateNameTag(), 0);
  EXPECT_FALSE(visitor->nameTag.IsShown());
  remote->state->position.y = 0.0f;
  EXPECT_EQ(remote->NetUpdateNameTag(), 1);
}

// The game joins a race on arena 3 that a peer hosts: it waits silent for a state, sees the
// host's vehicle move through the host's states and starts sending; a third player cannot speak
// in the host's name.
TEST_F(NetMission, AJoinerSeesTheHostsVehicleMove) {
  NetPeer host(hub_);
  ASSERT_TRUE(host.Host("host", 4, 3));
  ASSERT_NE(NetGameJoin(hub_, "local"), 0);
  qNetReceive(-1);
  NetPeer third(hub_);
  ASSERT_TRUE(third.Join("third"));
  host.SendSlots({{host.Id(), 1}, {qNetGetPlayerId(), 2}, {third.Id(), 3}});
  Load(9);
  ASSERT_EQ(CMission::State().isRace, 1);
  EXPECT_EQ(NetLocalSlot(), 2);
  EXPECT_NEAR(player_->state->position.x, 104.0f, 1e-3f);
  EXPECT_NEAR(player_->state->position.z, -56.0f, 1e-3f);

  Frames(20);
  EXPECT_TRUE(host.Drain().OfType(NETMSG_STATE).empty()) << "a joiner waits for a state";
  EXPECT_EQ(NetPlayerCount(), 1);

  host.Send(State(1, Vec3{104.0f, 0.0f, -28.0f}, -90.0f * kDegrees));
  Frame();
  CNetPlayer* record = NetFindPlayer(host.Id());
  ASSERT_NE(record, nullptr);
  ASSERT_NE(record->vehicle, nullptr);
  EXPECT_EQ(record->colour, 0x0000FFu);
  const CVehicleState& s = *record->vehicle->state;
  EXPECT_EQ(s.driveState, DRIVE_REMOTE);
  for (int32 k = 1; k <= 4; ++k) {
    host.Send(State(1, Vec3{104.0f + 5.0f * float(k), 0.0f, -28.0f}, -90.0f * kDegrees));
    Frames(6);
    EXPECT_FLOAT_EQ(s.netPosition.x, 104.0f + 5.0f * float(k));
  }

  // The joiner now sends its own state, with its slot, to both peers.
  const NetPeer::Inbox atHost = host.Drain();
  ASSERT_FALSE(atHost.OfType(NETMSG_STATE).empty());
  EXPECT_EQ(atHost.OfType(NETMSG_STATE)[0].state.slot, 2);
  EXPECT_FALSE(third.Drain().OfType(NETMSG_STATE).empty());

  // The third player's state in the host's name is refused; the host's vehicle stays.
  const std::vector<u8> before = Snapshot(record->vehicle);
  NetMsg forged = State(1, Vec3{0.0f, 0.0f, 0.0f}, 0.0f);
  forged.sender = host.Id();
  u8 bytes[NETMSG_MAX_SIZE];
  const int32 size = NetMsgEncode(&forged, bytes);
  third.SendRaw(std::vector<u8>(bytes, bytes + size));
  Frame();
  EXPECT_EQ(Snapshot(record->vehicle), before);
  EXPECT_EQ(NetPlayerCount(), 2) << "no record for the third player from a forged state";
}

}  // namespace
