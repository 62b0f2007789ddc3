// Network players: handler registration, the mission's network start (the slot wait and its
// end), remote players made from their first state, recolouring, departures and spawn points.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/mission.h"
#include "game/net_players.h"
#include "game/net_settings.h"
#include "platform/bytes/bytes.h"
#include "qClass/cls_object3d.h"
#include "qMath/qmath.h"
#include "qModel/vmod_project.h"
#include "qReader/qreader.h"
#include "settings/qcfg.h"
#include "tests/game/net/net_game_fixture.h"
#include "tests/support/net_forms.h"

namespace nettest {
namespace {

// Only a whole-line match counts, wherever the line stands in the log. A line logged twice still
// passes, so this can't prove that something happened only once.
bool Logged(const std::string& line) {
  for (const std::string& l : g_lines) {
    if (l == line) return true;
  }
  return false;
}

// The peer's messages of every type 7..20 as the host would send them.
void SendEveryType(NetPeer& host) {
  for (int16 type = NETMSG_FIRE; type <= NETMSG_LAST_TYPE; ++type) host.Send(NetMsgFormOf(type));
}

TEST_F(NetGameTest, RegistrationListsEachHandlerOnceAndUnloadKeepsStartsAndDepartures) {
  NetPeer host(hub_);
  JoinPeerSession(host);
  // The repeats are the point: if a second registration added each handler again, the counts
  // checked below would be 2 where 1 is expected.
  for (int k = 0; k < 3; ++k) NetRegisterHandlers();
  SendEveryType(host);
  qNetReceive(-1);
  for (int16 type = NETMSG_FIRE; type <= NETMSG_LAST_TYPE; ++type) {
    // The fixture knows no weapon, so fire and hit are refused, once; a joiner ignores laps. A
    // message the codec takes may still be refused by its handler (no pickup type, a world the
    // install lacks): taken once and refused once.
    EXPECT_EQ(std::max(NetLogCountIn(type), NetMsgRefusedCount(type)), type == NETMSG_LAPS ? 0 : 1) << "type " << type;
  }
  // From here the same messages are sent again with the match's handlers gone. Both the log and
  // the refusal counts are cleared first, so what is counted next comes from the second round
  // alone.
  NetUnregisterHandlers();
  NetLogReset();
  NetMsgResetCounts();
  SendEveryType(host);
  qNetReceive(-1);
  EXPECT_EQ(NetLogCountIn(0), 1);
  EXPECT_EQ(NetLogCountIn(NETMSG_GAME_START), 1);
  // The game start handler outlived the unregistering, so registering again must not put a second
  // one beside it. A single start is therefore still expected to count once.
  NetRegisterHandlers();
  NetLogReset();
  host.Send(NetMsgFormOf(NETMSG_GAME_START));
  qNetReceive(-1);
  EXPECT_EQ(NetLogCountIn(NETMSG_GAME_START), 1);
}

TEST_F(NetGameTest, AJoinerTakesTheSlotThatArrivesInTheFirstDrainAndItsColour) {
  NetPeer host(hub_);
  JoinPeerSession(host);
  NetRegisterHandlers();
  // The table is sent but not received here, so the first receive inside NetMissionStart has to
  // pick it up. The clock still reading 0 below proves that no poll had to sleep.
  host.SendSlots({{host.Id(), 1}, {qNetGetPlayerId(), 3}});
  NetMissionStart();
  EXPECT_EQ(plat::ClockMilliseconds(), 0u) << "no wait once the slot is there";
  ASSERT_NE(NetPlayerList(), nullptr);
  EXPECT_EQ(NetPlayerList()->id, qNetGetPlayerId());
  EXPECT_EQ(NetLocalSlot(), 3);
  // Colours keep red in the low byte and blue in the third, so slot 3's 0xFF0000 is blue.
  EXPECT_EQ(NetPlayerList()->colour, 0xFF0000u);
  EXPECT_EQ(NetPlayerList()->vehicle, local_);
  EXPECT_EQ(local_->netPlayer, NetPlayerList());
  EXPECT_TRUE(Logged("player " + std::to_string(qNetGetPlayerId()) + " created, slot 3"));
  // Slot 3 is the third spawn point, heading 90 degrees.
  EXPECT_FLOAT_EQ(local_->state->position.x, 30.0f);
  EXPECT_FLOAT_EQ(local_->state->position.z, -40.0f);
  EXPECT_NEAR(local_->state->angles[1], 1.5707964f, 1e-6f);
  EXPECT_EQ(NetAwaitingFirstState(), 1);
}

TEST_F(NetGameTest, AJoinerWithoutASlotAfterSixtyPollsEndsTheProgram) {
  NetPeer host(hub_);
  JoinPeerSession(host);
  static int sleeps = 0;
  // The static lets the lambda do without a capture, but it keeps its value if the test runs again
  // in the same process, so it is set back to 0 each time.
  sleeps = 0;
  // A sleep of exactly one second adds 1 and one of another length adds 100. The expected total of
  // 61 can therefore only come from 61 one-second sleeps, as a single odd one would already
  // overshoot it.
  plat::SleepSetObserver([](uint32_t ms) { sleeps += ms == 1000 ? 1 : 100; });
  testing::internal::CaptureStdout();
  // The value stays -1 if nothing is thrown, so a mission start that simply returns fails the
  // check for code 2.
  int code = -1;
  try {
    NetMissionStart();
  } catch (const ExitCalled& e) {
    code = e.code;
  }
  // Reading the output also ends the capture, so it stands after the try block, before the checks.
  const std::string out = testing::internal::GetCapturedStdout();
  plat::SleepSetObserver(nullptr);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(sleeps, 61) << "60 polls a second apart, then a second before the box";
  const std::string caption = qLocGetText(NET_TEXT_CAPTION), text = qLocGetText(NET_TEXT_NO_SLOT);
  EXPECT_NE(out.find(caption + ": " + text + "\n"), std::string::npos) << out;
  EXPECT_EQ(g_beeps, (std::vector<uint32_t>{plat::kMbIconError}));
  EXPECT_EQ(g_boxes, (std::vector<std::string>{caption + ": " + text}));
  EXPECT_EQ(qNetReceive(-1), 0) << "the session layer is stopped";
}

TEST_F(NetGameTest, TheHostColoursItselfAndStartsAtTheFirstPoint) {
  // A host needs no table from anyone: it takes slot 1 itself, so the start below runs without a
  // peer or a slot message.
  ASSERT_NE(NetGameHost(hub_, "host", 4), 0);
  NetRegisterHandlers();
  NetMissionStart();
  EXPECT_EQ(NetLocalSlot(), 1);
  EXPECT_EQ(NetPlayerList()->colour, 0x0000FFu);
  // The tint is read from the node's own class data, which shows that the colour reached the model
  // and not just the player's record.
  const auto* o = static_cast<const vwObject3DData*>(local_->state->modelNode->classData);
  EXPECT_NE(o->flags & vwO3D_TINT_ON, 0u);
  EXPECT_FLOAT_EQ(o->tintColor[0], 1.0f);  // red: 0x0000FF
  EXPECT_FLOAT_EQ(o->tintColor[2], 0.0f);
  EXPECT_FLOAT_EQ(o->tintFactor, 0.2f);
  EXPECT_FLOAT_EQ(local_->state->position.x, 10.0f);
}

// A game joined to the host peer with its slot, a second peer in slot 3, both started.
class NetRemote : public NetGameTest {
 protected:
  void SetUp() override {
    NetGameTest::SetUp();
    // The order matters: the other peer must have joined before the table can name its id, and the
    // table must be on its way before NetMissionStart, which would otherwise wait for a slot.
    JoinPeerSession(host);
    NetRegisterHandlers();
    ASSERT_TRUE(other.Join("other"));
    host.SendSlots({{host.Id(), 1}, {qNetGetPlayerId(), 2}, {other.Id(), 3}});
    NetMissionStart();
    // The start itself writes log lines and may post messages. Both are cleared so that a test can
    // compare the whole list with what it caused itself.
    g_lines.clear();
    ClearPosted();
  }
  // The peer's state arrives.
  void Arrive(NetPeer& peer, const NetMsg& state) {
    // Sending only queues the state; the handler runs inside the receive, so the record can be
    // examined as soon as this returns.
    peer.Send(state);
    qNetReceive(-1);
  }
  // Both peers are built on the base fixture's hub, which is constructed before them and destroyed
  // after them.
  NetPeer host{hub_};
  NetPeer other{hub_};
  // Length of the HUD list before the remote player exists, compared again after the player has
  // left.
  int32 lists_ = 0;
};

TEST_F(NetRemote, ARemotePlayerIsMadeFromItsFirstState) {
  // Counted before the first state arrives, so that the check after the second state can show
  // exactly one vehicle was added.
  const int32 vehicles = VehicleListCount();
  Arrive(other, State(3, Vec3{20, 0, -30}));
  CNetPlayer* p = Record(other);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(NetPlayerCount(), 2);
  EXPECT_STREQ(p->name, "other");
  EXPECT_EQ(p->slot, 3);
  EXPECT_EQ(p->colour, 0xFF0000u);
  ASSERT_NE(p->node, nullptr);
  // The node is named after the player's id, not the player's name, so two players with the same
  // name still get different nodes.
  EXPECT_EQ(std::string(p->node->description), "net" + std::to_string(other.Id()));
  EXPECT_NE(p->node->flags & 0x400000u, 0u);
  EXPECT_NE(p->node->flags & vwNF_ACTIVE, 0u);
  ASSERT_EQ(p->node->parentCount, 1);
  EXPECT_EQ(p->node->parents[0], scene_.world);
  EXPECT_EQ(std::string(p->turretNode->description), "turret");
  EXPECT_EQ(std::string(p->gunNode->description), "gun");
  ASSERT_NE(p->vehicle, nullptr);
  EXPECT_EQ(p->vehicle->netPlayer, p);
  const CVehicleState& s = *p->vehicle->state;
  EXPECT_EQ(s.modelNode, p->node);
  EXPECT_EQ(s.driveState, DRIVE_REMOTE);
  EXPECT_TRUE(s.hasAmphib && s.hasHover && s.hasSub);
  for (const WeaponRow& row : s.weaponRows) {
    EXPECT_NE(row.left.flags & WEAPON_SLOT_AVAILABLE, 0u);
    // The exact comparison holds because floats of this size lie 8 apart and 123456792 is a
    // multiple of 8.
    EXPECT_EQ(row.right.ammo, 123456792.0f);
  }
  EXPECT_FLOAT_EQ(s.netPosition.z, -30.0f);  // the first state is applied to the new vehicle
  EXPECT_EQ(s.netUpdatePending, 1);
  EXPECT_TRUE(Logged("player " + std::to_string(other.Id()) + " created, slot 3"));
  EXPECT_EQ(Posted(), (std::vector<std::string>{"other", Text(NET_TEXT_JOINED)}));
  // The order of the rows is left open; only the two ids matter, the local player's and the new
  // one's.
  EXPECT_THAT(Rows(), testing::UnorderedElementsAre(u32(qNetGetPlayerId()), u32(other.Id())));
  EXPECT_EQ(p->nameTag.owner, &hud::g->list) << "the name tag is drawn with the HUD";
  EXPECT_FALSE(p->nameTag.IsShown());
  EXPECT_STREQ(p->nameTag.text, "other");
  EXPECT_EQ(p->nameTag.colourTop, 0xFF0000u);
  // A second state must find the existing record and update its vehicle. The position moves from
  // 20 to 21 while the vehicle count stays one above the start.
  Arrive(other, State(3, Vec3{21, 0, -30}));
  EXPECT_EQ(VehicleListCount(), vehicles + 1) << "one vehicle for the player";
  EXPECT_FLOAT_EQ(p->vehicle->state->netPosition.x, 21.0f);
}

TEST_F(NetRemote, OnlyPlayersTheSessionListsBecomeRecords) {
  // An id the session does not know, and the local player's own id.
  for (const int32 id : {4242, qNetGetPlayerId()}) {
    NetMsg m = State(3, Vec3{1, 0, -1});
    // The message is encoded by hand because a peer sends under its own id, while this one must
    // carry an id that no remote player holds. The same id goes into the message and into the
    // injection.
    m.sender = id;
    u8 bytes[NETMSG_MAX_SIZE];
    const int32 size = NetMsgEncode(&m, bytes);
    hub_.InjectRaw(hub_.LastMade(), id, std::vector<u8>(bytes, bytes + size));
    qNetReceive(-1);
  }
  EXPECT_EQ(NetPlayerCount(), 1);
  // One refusal for each of the two ids, and still only the local player's record.
  EXPECT_EQ(NetMsgRefusedCount(NETMSG_STATE), 2);
  EXPECT_FLOAT_EQ(local_->state->netPosition.x, 0.0f) << "nothing applied to the own vehicle";
  // A player the layer lost sight of is listed again, under no name.
  hub_.InjectSystem(hub_.LastMade(), plat::NetSysMsgDestroyPlayer{other.Id()});
  // The layer has now forgotten the player, though the peer itself is still on the hub and can go
  // on sending.
  qNetReceive(-1);
  Arrive(other, State(3, Vec3{1, 0, -1}));
  ASSERT_NE(Record(other), nullptr);
  EXPECT_STREQ(Record(other)->name, "");
  EXPECT_EQ(Posted(), (std::vector<std::string>{Text(NET_TEXT_JOINED)})) << "no name line for a nameless player";
}

TEST_F(NetRemote, AFailedCloneMakesNothingAndTheNextStateTriesAgain) {
  const int32 vehicles = VehicleListCount();
  const std::string clone = "net" + std::to_string(other.Id());
  // With the template under another name there is nothing to clone, so the first attempt fails at
  // once. The name is put back before the second attempt, which then gets as far as the vehicle.
  vwNodeSetDescription(template_, "tank_98");
  Arrive(other, State(3, Vec3{1, 0, -1}));
  vwNodeSetDescription(template_, "tank_99");
  FailMaking(true);  // the clone is made, its vehicle is not
  Arrive(other, State(3, Vec3{1, 0, -1}));
  EXPECT_EQ(Record(other), nullptr);
  EXPECT_EQ(VehicleListCount(), vehicles);
  // The two failed attempts post a single message between them, and neither announces a player who
  // joined.
  EXPECT_EQ(Posted(), (std::vector<std::string>{Text(NET_TEXT_CLONE_FAILED)}));
  // The lists are brought up to date before the search, so that it reflects the nodes as they are
  // now.
  vwListUpdateNodes();
  EXPECT_EQ(vwListFindNode(vwLIST_ALL, clone.c_str()), nullptr) << "the clone of a failed vehicle is deleted";
  FailMaking(false);
  // Neither failure left a record behind, so the same state is again a first state and makes the
  // player.
  Arrive(other, State(3, Vec3{1, 0, -1}));
  EXPECT_NE(Record(other), nullptr);
}

TEST_F(NetRemote, RecordsTakeTheSlotTablesAndTheStatesSlotAndColour) {
  Arrive(other, State(3, Vec3{1, 0, -1}));
  CNetPlayer* p = Record(other);
  ASSERT_NE(p, nullptr);
  // The slot can change by two routes: a table from the host, here to 4, and the slot carried in
  // the player's own state, below to 8. The colour must follow both.
  host.SendSlots({{host.Id(), 1}, {qNetGetPlayerId(), 2}, {other.Id(), 4}});
  qNetReceive(-1);
  EXPECT_EQ(p->slot, 4);
  EXPECT_EQ(p->colour, 0xFF00FFu);
  EXPECT_EQ(NetPlayerList()->colour, 0x00FF00u);
  Arrive(other, State(8, Vec3{1, 0, -1}));
  EXPECT_EQ(p->slot, 8);
  EXPECT_EQ(p->colour, 0x0040FFu);
  const auto* o = static_cast<const vwObject3DData*>(p->node->classData);
  // Slot 8's colour is 0x0040FF; its middle byte 0x40 is 64, so green is 64 / 255, about 0.25. The
  // model is tinted anew, not only the record.
  EXPECT_FLOAT_EQ(o->tintColor[1], 64.0f / 255.0f);
}

TEST_F(NetRemote, APlayerWhoLeavesIsTakenOutOfTheGame) {
  lists_ = hud::g->list.Count();
  Arrive(other, State(3, Vec3{1, 0, -1}));
  // The vehicle outlives the record, so its pointer is taken while the record can still be found.
  // Afterwards it belongs to no player and is left dying instead of being removed.
  CVehicle* v = Record(other)->vehicle;
  const int32 id = other.Id();
  other.Leave();
  qNetReceive(-1);
  EXPECT_EQ(NetFindPlayer(id), nullptr);
  EXPECT_EQ(NetPlayerCount(), 1);
  EXPECT_EQ(v->netPlayer, nullptr);
  EXPECT_EQ(v->state->driveState, DRIVE_DEAD);
  EXPECT_EQ(v->state->deathAnimRunning, 1);
  EXPECT_TRUE(Logged("player " + std::to_string(id) + " left, slot 3"));
  EXPECT_EQ(Posted().back(), "other has left the arena.");
  EXPECT_EQ(Rows(), (std::vector<u32>{u32(qNetGetPlayerId())}));
  EXPECT_EQ(hud::g->list.Count(), lists_) << "the name tag is off the HUD";
}

// ---- Name tags ----

struct TagCase {
  const char* name;
  // Turned into game option 2 when set and 0 when not.
  int32 tagsOn;
  int32 seen;
  Vec3 vehicle;  // the tag's point is 3 units above
  // Value for the Replicate setting; 1 doubles the tag's pixel position.
  int32 replicate;
  // Whether the update reports the tag as shown. It isn't always the tag's own state: with the
  // option off the update returns 0 but leaves a visible tag alone.
  bool shown;
};

// A global, because the sight test is a plain function that receives nothing from the test.
int32 g_seen = 1;
// Only direction 1 gets the case's answer; a query in another direction counts as not seen.
int32 Sees(vwNode*, const Vec3*, int32 direction) { return direction == 1 ? g_seen : 0; }

class NetTag : public NetRemote, public testing::WithParamInterface<TagCase> {
 protected:
  // camera1 at the origin looking along -z through window1 (640 x 480).
  void SetUp() override {
    NetRemote::SetUp();
    // Three unit axes followed by an origin of zero, so world and camera coordinates are the same
    // and a negative z lies ahead.
    const Matrix3x4 identity{{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}};
    auto* cam = static_cast<vwCameraData*>(scene_.camera->classData);
    vwCameraSetWindow(scene_.camera, scene_.window);
    vwCameraSetFOV(scene_.camera, 1.2f, 0.9f);
    vwCameraSetNearFarClip(scene_.camera, 1.0f, 1000.0f);
    cam->worldMatrix = identity;
    qMthSetCamera(&cam->worldMatrix);
    vModSetCamera(cam);
    NetSetSightTest(Sees);
  }
  void TearDown() override {
    // The projection holds the scene's camera, so it is reset before the base fixture takes the
    // scene down.
    vModProjectReset();
    // The setting is shared by the whole program; left at 1 it would double positions in later
    // tests.
    qCfgFind("Replicate")->value.i = 0;
    NetRemote::TearDown();
  }
};

TEST_P(NetTag, TheTagShowsAboveTheVehicleWhenSeenOnScreenAndOn) {
  const TagCase& c = GetParam();
  Arrive(other, State(3, Vec3{1, 0, -1}));
  CNetPlayer* p = Record(other);
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->nameTag.IsShown()) << "a new tag starts hidden";
  p->nameTag.Show(true);  // shown before: every refusal hides it again, but an option off
  NetSetGameOptions(c.tagsOn ? 2 : 0);
  g_seen = c.seen;
  qCfgFind("Replicate")->value.i = c.replicate;
  // Written straight into the state, so the case's position is used and not the one that came over
  // the network.
  p->vehicle->state->position = c.vehicle;
  EXPECT_EQ(p->vehicle->NetUpdateNameTag(), c.shown ? 1 : 0);
  EXPECT_EQ(p->nameTag.IsShown(), c.shown || !c.tagsOn);
  if (!c.shown) return;
  const Vec3 point{c.vehicle.x, c.vehicle.y + 3.0f, c.vehicle.z};
  Vec3 screen{};
  ASSERT_EQ(vModProjectPointClamped(&point, &screen), 0);
  const float scale = c.replicate ? 2.0f : 1.0f;
  EXPECT_EQ(p->nameTag.GetX(), int32(screen.x * scale));
  // The 10 pixels come off after scaling and are not doubled. In the pixel_doubled case the point
  // is at height -2 and depth 20, so y is about 289.7; doubled that is 579.4, cut to 579, and the
  // tag's top is 569.
  EXPECT_EQ(p->nameTag.GetY(), int32(screen.y * scale) - 10);
  EXPECT_EQ(p->nameTag.align, QGUI_ALIGN_CENTRE);
}

// Each hidden case changes one thing from "shown". For the top margin, height 7.75 at depth 20
// gives 240 - 240 * 0.3875 / tan(0.45), about 47.5; cut to 47 and less 10 this is 37, just under
// the limit of 38.
INSTANTIATE_TEST_SUITE_P(
    Cases, NetTag,
    testing::Values(TagCase{"shown", 1, 1, Vec3{0, -3, -20}, 0, true},
                    TagCase{"option_off", 0, 1, Vec3{0, -3, -20}, 0, false},
                    TagCase{"out_of_sight", 1, 0, Vec3{0, -3, -20}, 0, false},
                    TagCase{"behind_the_camera", 1, 1, Vec3{0, -3, 20}, 0, false},
                    TagCase{"off_the_side", 1, 1, Vec3{-100, -3, -20}, 0, false},
                    TagCase{"within_the_top_margin", 1, 1, Vec3{0, 4.75f, -20}, 0, false},  // top 37 < 12 + 26
                    TagCase{"below_the_top_margin", 1, 1, Vec3{0, 4.5f, -20}, 0, true},  // top 43
                    TagCase{"pixel_doubled", 1, 1, Vec3{-4, -5, -20}, 1, true}),
    [](const testing::TestParamInfo<TagCase>& info) { return std::string(info.param.name); });

// ---- Spawn points ----

struct SpawnCase {
  const char* name;
  // Text of the spawn file that the case loads.
  const char* points;
  int32 slot;       // the local player's
  // 1 for the entry at the start of the mission, which goes by slot; 0 for a later return, which
  // goes by the other vehicles.
  int32 first;
  int32 race;
  float others[2];  // x of the remote vehicles at z -40 (NAN: none)
  float expectX;    // the point chosen (NAN: none, the vehicle stays)
};

// Built on the plain fixture, because NetRemote starts the mission in its SetUp and these cases
// need their own spawn file and slot in place before that.
class NetSpawn : public NetGameTest, public testing::WithParamInterface<SpawnCase> {};

TEST_P(NetSpawn, TheVehicleEntersAtItsPoint) {
  const SpawnCase& c = GetParam();
  UseData(c.points);
  NetPeer host(hub_);
  JoinPeerSession(host);
  NetRegisterHandlers();
  // The host normally holds slot 1 and moves to 2 only when the case gives slot 1 to the local
  // player, so the table never lists a slot twice.
  host.SendSlots({{host.Id(), 1 + (c.slot == 1)}, {qNetGetPlayerId(), c.slot}});
  NetMissionStart();
  NetPeer others[2] = {NetPeer(hub_), NetPeer(hub_)};
  for (int i = 0; i < 2; ++i) {
    // NAN marks an absent player and equals nothing, not even itself, so it has to be tested with
    // isnan.
    if (std::isnan(c.others[i])) continue;
    ASSERT_TRUE(others[i].Join("other"));
    others[i].Send(State(3 + i, Vec3{c.others[i], 0, -40}));
  }
  qNetReceive(-1);
  // Set after the mission start, so the start runs as in any other case and only the respawn below
  // sees a race.
  CMission::State().isRace = c.race;
  // A place that is no spawn point, so a vehicle left where it was can be told from one that was
  // moved.
  local_->state->position = Vec3{-7, 0, -7};
  NetRespawnVehicle(local_, c.first);
  if (std::isnan(c.expectX)) {
    EXPECT_FLOAT_EQ(local_->state->position.x, -7.0f);
  } else {
    EXPECT_FLOAT_EQ(local_->state->position.x, c.expectX);
  }
  EXPECT_EQ(local_->state->hasAmphib, 0);  // mission 7 starts without
  CMission::State().isRace = 0;
}

// Later entries take the point whose nearest other vehicle is farthest. With others at x 12 and
// 30, the point at 80 is 50 away from the nearer one. With one at 45, the points at 10 and 80 are
// both 35 away and the earlier is kept. In a race a later entry moves nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, NetSpawn,
    testing::Values(SpawnCase{"first_at_the_slots_point", kEightPoints, 3, 1, 0, {NAN, NAN}, 30.0f},
                    SpawnCase{"first_slot_1", kThreePoints, 1, 1, 0, {NAN, NAN}, 10.0f},
                    SpawnCase{"first_beyond_the_list_stays", kThreePoints, 4, 1, 0, {NAN, NAN}, NAN},
                    SpawnCase{"first_in_a_race", kThreePoints, 2, 1, 1, {NAN, NAN}, 20.0f},
                    SpawnCase{"later_alone_takes_the_first", kThreePoints, 3, 0, 0, {NAN, NAN}, 10.0f},
                    SpawnCase{"later_farthest_from_others", kEightPoints, 2, 0, 0, {12.0f, 30.0f}, 80.0f},
                    SpawnCase{"later_equal_keeps_the_first", kEightPoints, 2, 0, 0, {45.0f, NAN}, 10.0f},
                    SpawnCase{"later_in_a_race_none", kThreePoints, 2, 0, 1, {NAN, NAN}, NAN}),
    [](const testing::TestParamInfo<SpawnCase>& info) { return std::string(info.param.name); });

TEST_F(NetGameTest, SpawnPointsAreFourNumbersEachAndAMissingFileGivesNone) {
  // Only the first and last groups have exactly four numbers. The groups of three and five and the
  // bare word are skipped without ending the list, so the 9.0 point follows the first directly.
  UseData("{ { { 1.0 2.0 3.0 4.0 } { 1.0 2.0 3.0 } { 5.0 6.0 7.0 8.0 9.0 } bad { 9.0 9.0 9.0 9.0 } } }");
  EXPECT_EQ(NetLoadSpawnPoints("net.qrd"), 2);
  ASSERT_NE(NetSpawnPoints(), nullptr);
  EXPECT_FLOAT_EQ(NetSpawnPoints()->heading, 4.0f);
  EXPECT_FLOAT_EQ(NetSpawnPoints()->next->x, 9.0f);
  UseData("");
  // A load that finds nothing also drops the two points of the load before, so no stale list
  // remains.
  EXPECT_EQ(NetLoadSpawnPoints("net.qrd"), 0);
  EXPECT_EQ(NetSpawnPoints(), nullptr);
}

// The arenas' own spawn files, as the build packs them into the missions' archives.
TEST(NetArenas, EightPointsEachAndTheKillArenasFirstTwoFaceEachOther) {
  for (const int32 mission : {7, 9}) {
    SCOPED_TRACE(mission);
    // The test has no fixture, so each pass sets up the reader itself and shuts it down at the
    // end; the second mission's file then can't come from the first one's archive.
    qRdrInit(nullptr);
    const auto archive = ktest::BuildDir() / "bin" / "qbd" / ("m" + std::to_string(mission)) / "qrdr.qbd";
    ASSERT_EQ(qRdrOpenArchive(archive.c_str(), 1), 1);
    EXPECT_EQ(NetLoadSpawnPoints("net.qrd"), 8);
    if (mission == 7) {
      const NetSpawnPoint* a = NetSpawnPoints();
      const NetSpawnPoint* b = a->next;
      // Forward is -z turned by the heading: (-sin h, 0, -cos h).
      const auto facing = [](const NetSpawnPoint* from, const NetSpawnPoint* to) {
        const float h = from->heading * 0.0174532925f;
        const float dx = to->x - from->x, dz = to->z - from->z, d = std::sqrt(dx * dx + dz * dz);
        // Dividing by the distance makes this the cosine of the angle between the heading and the
        // line to the other point: 1 is straight at it, 0 is side on.
        return (-std::sin(h) * dx - std::cos(h) * dz) / d;
      };
      // A cosine of 0.999 allows about 2.6 degrees off the straight line.
      EXPECT_GT(facing(a, b), 0.999f);
      EXPECT_GT(facing(b, a), 0.999f);
      // Height is not part of the facing sum, so it is compared separately.
      EXPECT_EQ(a->y, b->y);
    }
    NetFreePlayers();
    qRdrShutdown();
  }
}

}  // namespace
}  // namespace nettest
