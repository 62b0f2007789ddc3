// net_players: the players of a network game, local and remote, and where their vehicles enter
// the arena.
//
// At a network mission's start the game registers its message handlers, reads the spawn points
// ("net.qrd"), makes the local player's record, waits for its slot from the host (at most 60
// polls a second apart; without a slot the program ends with status 2) and places the local
// vehicle. A remote player becomes known with its first vehicle state: its vehicle is a clone
// of the node "tank_99" named "net<id>", its record gets a name tag over the vehicle and a
// scoreboard row, and the host brings it up to date. Records exist only for players the session
// layer lists, never for the local id a second time, and at most as many as the session holds.
// Slots choose colours (a table of 9, slot 0 black) and spawn points (the k-th point for slot k).
//
// Owns: the player records (local first, then in the order first heard from), the spawn points,
// the handler registration and its once-flag, the mark that no vehicle state has arrived yet.
// Limits: 8 players (QNET_MAX_PLAYERS); names of 63 characters.
// Threads: main thread only; the slot wait blocks it for up to 60 s.
#pragma once

#include "game/net_msg.h"
#include "gui/gui_text.h"
#include "qMath/qmath_types.h"
#include "qtypes.h"

struct CVehicle;
struct vwNode;

enum : int32 {
  NET_NAME_SIZE = 64,
  NET_SLOT_COLOURS = 9,   // slot 0 (none yet) .. 8
  NET_SLOT_WAIT_TRIES = 60,
  NET_EXIT_NO_SLOT = 2,   // the process status without a slot
};

// Message texts of this module.
enum : int32 {
  NET_TEXT_CAPTION = 18,          // the box's caption
  NET_TEXT_NO_SLOT = 26,          // no slot came from the host
  NET_TEXT_CLONE_FAILED = 2321,   // a remote vehicle could not be made
  NET_TEXT_JOINED = 2322,         // after the new player's name
  NET_TEXT_LEFT = 2323,           // %1: the leaving player's name
};

// One player of the running network game (a zeroed record).
struct CNetPlayer {
  int32 id = 0;        // the session's player id
  int32 slot = 0;      // 1..8 from the host's slot table; 0 before it is known
  u32 colour = 0;      // the slot's colour, 0x00BBGGRR
  int32 kills = 0;
  int32 laps = 0;
  float raceTime = 0.0f;
  vwNode* node = nullptr;        // a remote player's vehicle model (its clone)
  vwNode* turretNode = nullptr;  // the model's "turret"
  vwNode* gunNode = nullptr;     // the model's "gun"
  char name[NET_NAME_SIZE] = {};
  CGuiText nameTag;  // shown above a remote vehicle in the player's colour
  Vec3 lockPositions[NETMSG_MAX_LOCKS] = {};  // copies of the lock targets its last state named
  CVehicle* vehicle = nullptr;
  CNetPlayer* next = nullptr;
};

// One spawn point; the k-th (from 1) belongs to slot k.
struct NetSpawnPoint {
  float x, y, z;
  float heading;  // degrees
  NetSpawnPoint* next;
};

// ---- Handlers and the mission's network start ----

// Registers the game's handlers for types 6, 7, 10, 1, 8, 9, 11, 14, 12, 13, 15, 16, 17, 18, 19,
// 20 and 3, in that order, once until NetUnregisterHandlers (each pair removed before it is
// added, so no handler is ever listed twice); then installs the send hooks of the weapons, the
// terrain features and the animations. Called by the mission load in a network game.
void NetRegisterHandlers();
// Removes the handlers NetRegisterHandlers registered but those of types 20 and 3 (a game start
// and departures are heard between games too) and clears the send hooks.
void NetUnregisterHandlers();
// The network set-up after the mission has loaded: AI vehicles out of play and turrets stopped,
// the spawn points, the local record, the slot (a joiner waits for it), the host's colour and
// match clock, the scoreboard row, the first placement, the race clock. Without a slot the
// program ends (status 2, a box of texts 18 and 26).
void NetMissionStart();

// ---- Records ----

// The record with that id, or null.
CNetPlayer* NetFindPlayer(int32 id);
// The first record (the local player's), null when none; records link through next.
CNetPlayer* NetPlayerList();
int32 NetPlayerCount();
// The slot of the local record, 0 when there is none.
int32 NetLocalSlot();
// The colour of a slot (0x00BBGGRR); black outside 0..8.
u32 NetSlotColour(int32 slot);
// Clears the record's pointer to its vehicle when it is that vehicle (the vehicle is going).
void NetPlayerForgetVehicle(CNetPlayer* player, const CVehicle* vehicle);
// Takes every record's scoreboard row and name tag off the HUD, frees the records and the spawn
// points. Called at a game start and between games.
void NetFreePlayers();

// ---- Spawn points and respawn ----

// The spawn points of "net.qrd" read at the mission's start, in file order (null: none).
const NetSpawnPoint* NetSpawnPoints();
int32 NetSpawnPointCount();
// Reads the spawn points of the tree's first list (each a list of four floats x, y, z, heading
// in degrees); a missing tree leaves none. The count read.
int32 NetLoadSpawnPoints(const char* file);
// The point a vehicle enters at: first placement, the point of the local slot (slot 1 or less:
// the first; none when the list is shorter); later, none in races, else the point farthest from
// the other players (the first of equal distances). Null for none.
const NetSpawnPoint* NetChooseSpawnPoint(int32 first);
// Places a vehicle at its spawn point (see NetChooseSpawnPoint; a later placement first drops
// the primary weapon as a pickup), into track mode outside races, with its look reset and its
// controls cleared, its amphibious ability from the mission and no hover or sub.
void NetRespawnVehicle(CVehicle* vehicle, int32 first);
// The distance from the point to the nearest vehicle of another player (the local player's own
// excluded), 1e23 when there is none, and that vehicle (when out is given).
float NetNearestPlayer(const Vec3* point, CVehicle** out);

// ---- What the vehicle-state handler asks of the records (net_state) ----

// The new-player step for the first state of a sender without a record: the record, or null
// when none could be made (a sender the session does not list, the local id, a full game, a
// failed clone: text 2321, and the next state tries again). The host then brings everybody up
// to date. The caller applies the state to the new vehicle.
CNetPlayer* NetNewPlayer(int32 from, const NetStateMsg& state);
// A state with another slot than the record's: the record's slot, colour, name tag, scoreboard
// row and vehicle tint follow it.
void NetSetPlayerSlot(CNetPlayer* player, int32 slot);
// 1 until the first vehicle state of another player arrives (a joiner sends none before).
int32 NetAwaitingFirstState();
void NetStateHeard();

// ---- Handlers of this module ----

// Type 1 (after the session layer took the table): every record recoloured from its slot. 1.
int32 NetOnSlotTable(int32 from, const u8* message);
// Type 3: the leaving player's vehicle out of play, the line of text 2323, its row, tag and
// record gone. 0.
int32 NetOnPlayerLeft(int32 from, const u8* message);

// The point 3 units above a remote vehicle, shown as its name tag when the option is on, it is
// in sight of the player and projects below the screen's top margin (the text height plus 26
// pixels; coordinates doubled with Replicate). The tag's top is 10 pixels above the point. 1
// when shown. (CVehicle::NetUpdateNameTag.)
int32 NetUpdateNameTag(CVehicle* vehicle);

// ---- What the module calls of its neighbours, replaceable by tests ----

// Makes a remote player's vehicle (null, as in every mission: the player set-up's CreateVehicle);
// for test worlds that hold no vehicle types.
using NetVehicleFactory = CVehicle* (*)(const Vec3* position, const char* type, float heading, const char* instance);
void NetSetVehicleFactory(NetVehicleFactory factory);
// Whether the player sees a name tag's point (null: the AI's LineOfSightToPlayer).
using NetSightTest = int32 (*)(vwNode* ignore, const Vec3* point, int32 direction);
void NetSetSightTest(NetSightTest test);
