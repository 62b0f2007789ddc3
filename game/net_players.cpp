// net_players: the players of a network game and their spawn points (see net_players.h).
#include "game/net_players.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "game/ai_update.h"
#include "game/briefing.h"
#include "game/cfg.h"
#include "game/game_modules.h"
#include "game/turret.h"
#include "game/hud.h"
#include "game/KorvelApp.h"
#include "game/mission.h"
#include "game/net_log.h"
#include "game/net_match.h"
#include "game/net_settings.h"
#include "game/net_state.h"
#include "game/net_world.h"
#include "game/pickup.h"
#include "game/qrd_values.h"
#include "game/vehicle.h"
#include "game/vehicle_collision.h"
#include "game/vehicle_modes.h"
#include "game/vehicle_types.h"
#include "platform/clock/clock.h"
#include "platform/msgbox/msgbox.h"
#include "platform/process/process.h"
#include "qClass/cls_copy.h"
#include "qClass/cls_list.h"
#include "qClass/cls_object3d.h"
#include "qError/qerror.h"
#include "qModel/vmod_project.h"
#include "qNetwork/qnetwork.h"
#include "qReader/qreader.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"

namespace {

// Packed with red in the lowest byte, then green, then blue, the order TintVehicle unpacks. The
// index is the slot, so the order of the entries must not change.
constexpr u32 kSlotColours[NET_SLOT_COLOURS] = {
    0x000000,  // none yet: black
    0x0000FF,  // red
    0x00FF00,  // green
    0xFF0000,  // blue
    0xFF00FF,  // magenta
    0xFFFF00,  // cyan
    0x00FFFF,  // yellow
    0xFFFFFF,  // white
    0x0040FF,  // orange
};
// What NetNearestPlayer answers when no other player has a vehicle. It exceeds any distance on a
// map, so the first real one replaces it.
constexpr float kNoPlayerDistance = 1e23f;
constexpr float kDegreesToRadians = 0.0174532925199399995f;
constexpr float kMessageSeconds = 5.0f;
constexpr float kTintFactor = 0.2f;

// Singly linked in order of joining. NetMissionStart empties the list and appends the local player
// first, so the head is the local player. NetLocalSlot, NetNearestPlayer and NetOnPlayerLeft
// depend on that.
struct PlayerList {
  CNetPlayer* head = nullptr;
  CNetPlayer* tail = nullptr;
  int32 count = 0;
};
// Kept in file order, because NetChooseSpawnPoint gives a slot the point at its rank in the list.
struct SpawnList {
  NetSpawnPoint* head = nullptr;
  NetSpawnPoint* tail = nullptr;
  int32 count = 0;
};

// Null here selects CreateVehicle, and a null g_sees selects LineOfSightToPlayer.
NetVehicleFactory g_makeVehicle = nullptr;
NetSightTest g_sees = nullptr;

PlayerList g_players;
SpawnList g_spawns;
// 1 from mission start until NetStateHeard is called.
int32 g_awaitingState = 1;

struct Registration {
  int32 type;
  NetHandlerFn handler;
};

// In the order the game registers them; 20 and 3 stay between games.
const Registration kHandlers[] = {
    {NETMSG_STATE, NetOnVehicleState}, {NETMSG_FIRE, NetOnWeaponFire},     {NETMSG_HIT, NetOnWeaponHit},
    {QNET_MSG_SLOTS, NetOnSlotTable},  {NETMSG_KILL, NetOnKill},           {NETMSG_SCORES, NetOnScores},
    {NETMSG_CHAT, NetOnChat},          {NETMSG_LAPS, NetOnLaps},           {NETMSG_HOST_CLOCK, NetOnHostClock},
    {NETMSG_MATCH_STATE, NetOnMatchState}, {NETMSG_CRATER, NetOnCrater},   {NETMSG_QUICKSAND, NetOnQuickSand},
    {NETMSG_PICKUP, NetOnPickup},      {NETMSG_AIRDROP, NetOnAirdrop},     {NETMSG_ACTIVATION, NetOnActivation},
    {NETMSG_GAME_START, NetOnGameStart}, {QNET_MSG_PLAYER_DESTROYED, NetOnPlayerLeft},
};

bool KeptBetweenGames(int32 type) { return type == NETMSG_GAME_START || type == QNET_MSG_PLAYER_DESTROYED; }

// A null text becomes an empty string, since building a std::string from null is undefined. The
// result owns its characters, so c_str() may be passed on within the same statement.
std::string Text(int32 id) {
  const char* t = qLocGetText(id);
  return t != nullptr ? t : "";
}

bool Race() { return CMission::State().isRace != 0; }

// ---- Records ----

void Append(CNetPlayer* p) {
  p->next = nullptr;
  if (g_players.tail != nullptr) {
    g_players.tail->next = p;
  } else {
    g_players.head = p;
  }
  g_players.tail = p;
  ++g_players.count;
}

// Takes the record out without freeing it. Removing the last one moves the tail back to prev;
// removing the only one leaves head and tail null. A record that is not in the list changes
// nothing.
void Unlink(CNetPlayer* p) {
  CNetPlayer* prev = nullptr;
  for (CNetPlayer* q = g_players.head; q != nullptr; prev = q, q = q->next) {
    if (q != p) continue;
    (prev != nullptr ? prev->next : g_players.head) = q->next;
    if (g_players.tail == q) g_players.tail = prev;
    --g_players.count;
    return;
  }
}

// A live node of that exact name (entries the sweep has not taken yet are skipped).
vwNode* FindLiveNode(const char* name) {
  for (vwListEntry* e = vwListGetHead(vwLIST_ALL); e != nullptr; e = e->next) {
    if (!e->removed && e->node != nullptr && std::strcmp(e->node->description, name) == 0) return e->node;
  }
  return nullptr;
}

// The vehicle's colour: the model gets the slot's colour as a faint tint.
void TintVehicle(CVehicle* v, u32 colour) {
  // A record can be without a vehicle after NetPlayerForgetVehicle, so Recolour may pass null.
  if (v == nullptr || v->state == nullptr || v->state->modelNode == nullptr) return;
  // Each byte is scaled to 0..1: orange, 0x0040FF, gives red 255/255 = 1.0, green 64/255 = 0.25
  // and blue 0.
  const float rgb[3] = {static_cast<float>(colour & 0xFF) / 255.0f, static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
                        static_cast<float>((colour >> 16) & 0xFF) / 255.0f};
  vwObject3DSetTint(v->state->modelNode, rgb, kTintFactor);
  vwObject3DSetTintOn(v->state->modelNode, 1);
}

// A record takes the colour of the slot it holds: its name tag, scoreboard row and vehicle.
void Recolour(CNetPlayer* p) {
  p->colour = NetSlotColour(p->slot);
  p->nameTag.SetColours(p->colour, p->colour);
  p->nameTag.Invalidate();
  HudScoreboardUpdate(p);
  TintVehicle(p->vehicle, p->colour);
}

// Every record takes the slot the session layer knows for it, and that slot's colour.
void RecolourAll() {
  for (CNetPlayer* p = g_players.head; p != nullptr; p = p->next) {
    // The session layer's slot replaces whatever the record held, including the one a new player's
    // first state claimed.
    p->slot = qNetGetPlayerSlot(p->id);
    Recolour(p);
  }
}

// A remote player's vehicle is driven by its states: every ability, every launcher armed and
// never out of ammunition (the owner's machine counts its shots).
void SetupRemoteVehicle(CVehicle* v) {
  // The caller must have checked v and v->state; NetNewPlayer does so just before the call.
  CVehicleState* s = v->state;
  s->driveState = DRIVE_REMOTE;
  s->hasAmphib = s->hasHover = s->hasSub = 1;
  for (WeaponRow& row : s->weaponRows) {
    for (WeaponSlot* slot : {&row.left, &row.right}) {
      slot->flags |= WEAPON_SLOT_AVAILABLE;
      slot->ammo = 123456792.0f;
    }
  }
}

// A remote vehicle's lock targets point at the record's copies of the positions its last state
// named: they go with the record, or the vehicle would keep pointers into freed memory.
void ForgetLockCopies(CNetPlayer* p) {
  CVehicleState* s = p->vehicle != nullptr ? p->vehicle->state : nullptr;
  if (s == nullptr) return;
  // Comparing pointers into unrelated objects with < has an unspecified result; std::less
  // guarantees a total order, so the range test below holds for any target.
  const std::less<const Vec3*> before;
  const Vec3* first = p->lockPositions;
  const Vec3* end = p->lockPositions + NETMSG_MAX_LOCKS;
  bool copies = false;
  for (VehicleLockTarget& t : s->lockTargets) {
    // Only targets inside the record's own array, first up to but not including end, are cleared.
    // Targets that point elsewhere stay.
    if (t.position == nullptr || before(t.position, first) || !before(t.position, end)) continue;
    t = VehicleLockTarget{nullptr, nullptr};
    copies = true;
  }
  // A single cleared entry drops the whole count, so no code that goes by lockCount meets the null
  // entry.
  if (copies) s->lockCount = 0;
}

// The record must already be out of the list. The scoreboard row and the tag widget go before the
// delete because the tag is part of the record. The vehicle survives and loses only its link back,
// and only if that link still names this record.
void FreeRecord(CNetPlayer* p) {
  HudScoreboardRemove(p);
  p->nameTag.Show(false);
  HudRemoveWidget(&p->nameTag);
  if (p->vehicle != nullptr && p->vehicle->netPlayer == p) {
    ForgetLockCopies(p);
    p->vehicle->netPlayer = nullptr;
  }
  delete p;
}

void FreeSpawnPoints() {
  for (NetSpawnPoint* s = g_spawns.head; s != nullptr;) {
    // Read before the delete, since s cannot be followed afterwards.
    NetSpawnPoint* next = s->next;
    delete s;
    s = next;
  }
  g_spawns = SpawnList{};
}

// The most records the session holds.
int32 SessionMaximum() {
  NetSessionRequest r{};
  // Unreadable settings or a maximum outside 1..QNET_MAX_PLAYERS fall back to the largest session
  // rather than shutting everyone out.
  if (qNetGetSessionSettings(&r) != 1 || r.maxPlayers < 1 || r.maxPlayers > QNET_MAX_PLAYERS) return QNET_MAX_PLAYERS;
  return r.maxPlayers;
}

bool SessionLists(int32 id) {
  // The name is thrown away; only the success of the lookup counts, so the buffer can be tiny.
  char name[2];
  return qNetGetPlayerName(id, name, sizeof name) == 1;
}

// Without a slot from the host the game cannot place the player: it closes with a box.
[[noreturn]] void ExitWithoutSlot() {
  // Video, sound and network are shut down before the message box, which blocks until it is
  // answered. The function never returns, so NetMissionStart goes on only with a slot above 0.
  qVidFlipToGDI();
  BriefingEnd(0);
  qSndShutdown();
  qNetStop();
  qVidClose();
  const std::string caption = Text(NET_TEXT_CAPTION);
  const std::string text = Text(NET_TEXT_NO_SLOT);
  std::printf("%s: %s\n", caption.c_str(), text.c_str());
  std::fflush(stdout);
  plat::Sleep(1000);
  plat::MsgBeep(plat::kMbIconError);
  CQKorvelApp* app = KorvelApp();
  plat::MsgBoxShow(app != nullptr ? app->MainHwnd() : nullptr, text, caption, plat::kMbIconError);
  plat::ProcExit(NET_EXIT_NO_SLOT);
}

void TakeAiOutOfPlay() {
  for (CVehicle* v = VehicleListHead(); v != nullptr; v = v->next) {
    if (v->state == nullptr || v->state->driveState != DRIVE_AI) continue;
    v->state->driveState = DRIVE_DEAD;
    // The vehicle stays in the vehicle list; only its model leaves the scene. A node can have
    // several parents, so the first is detached until none is left.
    vwNode* node = v->state->modelNode;
    while (node != nullptr && node->parentCount > 0) vwNodeDeleteChild(node->parents[0], node);
  }
  TurretsStop();
}

}  // namespace

// ---- Handlers ----

void NetRegisterHandlers() {
  for (const Registration& r : kHandlers) {
    // Removing first makes the call repeatable: the two handlers NetUnregisterHandlers leaves in
    // place are not added on top of themselves at the next game.
    qNetRemoveHandler(r.type, r.handler);
    qNetAddHandler(r.type, r.handler);
  }
  NetInstallSendHooks();
}

void NetUnregisterHandlers() {
  for (const Registration& r : kHandlers) {
    if (!KeptBetweenGames(r.type)) qNetRemoveHandler(r.type, r.handler);
  }
  NetRemoveSendHooks();
}

// ---- Mission start ----

void NetMissionStart() {
  // The order matters. NetFreePlayers also frees the spawn points, so loading comes after it, and
  // the local record must be appended to the emptied list to become its head.
  TakeAiOutOfPlay();
  NetFreePlayers();
  NetLoadSpawnPoints("net.qrd");

  CNetPlayer* local = new CNetPlayer;
  local->vehicle = VehiclePlayer();
  local->id = qNetGetPlayerId();
  qNetGetPlayerName(local->id, local->name, NET_NAME_SIZE);
  local->slot = qNetGetPlayerSlot(local->id);
  Append(local);

  // Only a client waits for its slot. Each try receives what has arrived, looks again and sleeps a
  // second if there is still none. A host without a slot goes straight to the exit below.
  if (local->slot <= 0 && qNetIsHost() == 0) {
    for (int32 attempt = 0; attempt < NET_SLOT_WAIT_TRIES; ++attempt) {
      qNetReceive(-1);
      local->slot = qNetGetLocalSlot();
      if (local->slot > 0) break;
      plat::Sleep(1000);
    }
  }
  if (local->slot <= 0) ExitWithoutSlot();
  NetLogPlayerCreated(local->id, local->slot);

  // The host starts the countdown itself, at -1 per second from the time limit. A race has no
  // countdown here.
  if (qNetIsHost() != 0) {
    Recolour(local);
    if (!Race()) {
      HudTimerSetTimeAndRate(CMission::State().timeLimit, -1.0f);
      NetMatchClockStart();
    }
  }
  NetMatchClockClearEnd();
  HudScoreboardAdd(local);
  if (local->vehicle != nullptr) local->vehicle->netPlayer = local;
  // Needs the spawn points loaded and the local record in the list with its slot, since the first
  // placement goes by slot.
  NetRespawnVehicle(local->vehicle, 1);
  if (Race()) NetResetRaceClock();
  // Set before the local state goes out, so the wait is already on when others can answer.
  g_awaitingState = 1;
  NetStateSendNow();
}

// ---- Records ----

CNetPlayer* NetFindPlayer(int32 id) {
  for (CNetPlayer* p = g_players.head; p != nullptr; p = p->next) {
    if (p->id == id) return p;
  }
  return nullptr;
}

CNetPlayer* NetPlayerList() { return g_players.head; }
int32 NetPlayerCount() { return g_players.count; }
int32 NetLocalSlot() { return g_players.head != nullptr ? g_players.head->slot : 0; }

u32 NetSlotColour(int32 slot) { return slot >= 0 && slot < NET_SLOT_COLOURS ? kSlotColours[slot] : 0u; }

// A record that already points at another vehicle is left alone.
void NetPlayerForgetVehicle(CNetPlayer* player, const CVehicle* vehicle) {
  if (player != nullptr && player->vehicle == vehicle) player->vehicle = nullptr;
}

void NetFreePlayers() {
  while (CNetPlayer* p = g_players.head) {
    Unlink(p);
    FreeRecord(p);
  }
  FreeSpawnPoints();
}

// ---- Spawn points ----

const NetSpawnPoint* NetSpawnPoints() { return g_spawns.head; }
int32 NetSpawnPointCount() { return g_spawns.count; }

int32 NetLoadSpawnPoints(const char* file) {
  // The old points go even when the file cannot be opened, so a failed load leaves an empty list
  // and returns 0.
  FreeSpawnPoints();
  qRdrNode* root = qRdrOpen(file);
  if (root == nullptr) return 0;
  // The root's first element lists the points after its header.
  const qRdrNode* points = qRdrListCount(root) > 1 ? &root->value.list[1] : nullptr;
  const int32 count = qRdrListCount(points);
  // Element 0 is the list's header, so the points start at 1.
  for (int32 i = 1; i < count; ++i) {
    const qRdrNode* point = &points->value.list[i];
    // x, y, z and the heading in degrees. A point's list must have five elements: its header and
    // these four.
    float v[4] = {};
    if (point->type != QRDR_LIST || qRdrListCount(point) != 5 ||
        QrdReadStoredFloats(point, v, 4, file, "spawn point") != 4 || !std::isfinite(v[0]) ||
        !std::isfinite(v[1]) || !std::isfinite(v[2]) || !std::isfinite(v[3])) {
      // A point left out moves all later ones up one rank, and with them the slots that start
      // there.
      qERR(QERR_WARNING, "%s: spawn point %d is not four numbers; left out\n", file, i);
      continue;
    }
    NetSpawnPoint* s = new NetSpawnPoint{v[0], v[1], v[2], v[3], nullptr};
    (g_spawns.tail != nullptr ? g_spawns.tail->next : g_spawns.head) = s;
    g_spawns.tail = s;
    ++g_spawns.count;
  }
  // The values were copied into the list, so the tree is no longer needed.
  qRdrFree(root);
  return g_spawns.count;
}

// The first placement goes by slot: slot 3 takes two steps to the third point, and too few points
// give null. Later ones take the point whose nearest other player is farthest away: with nearest
// distances 40, 90 and 60 the second wins. In a race later calls give null, and NetRespawnVehicle
// then leaves the vehicle where it is.
const NetSpawnPoint* NetChooseSpawnPoint(int32 first) {
  if (first) {
    // Slot 0, none yet, counts as slot 1.
    const int32 slot = NetLocalSlot() > 1 ? NetLocalSlot() : 1;
    const NetSpawnPoint* s = g_spawns.head;
    for (int32 k = 1; s != nullptr && k < slot; ++k) s = s->next;
    return s;
  }
  if (Race()) return nullptr;
  const NetSpawnPoint* best = nullptr;
  float bestScore = 0.0f;
  for (const NetSpawnPoint* s = g_spawns.head; s != nullptr; s = s->next) {
    const Vec3 point{s->x, s->y, s->z};
    const float score = NetNearestPlayer(&point, nullptr);
    // Strictly greater, so ties keep the earlier point. With no other vehicles every score is
    // kNoPlayerDistance and the first point wins.
    if (best == nullptr || score > bestScore) {
      best = s;
      bestScore = score;
    }
  }
  return best;
}

void NetRespawnVehicle(CVehicle* vehicle, int32 first) {
  if (vehicle == nullptr || vehicle->state == nullptr) return;
  CVehicleState* s = vehicle->state;
  // Done before the move, while the vehicle still stands where it was lost.
  if (!first && !Race()) NetDropPrimaryWeapon(vehicle);
  if (const NetSpawnPoint* p = NetChooseSpawnPoint(first)) {
    const Vec3 position{p->x, p->y, p->z};
    // The file's heading is in degrees, the vehicle's in radians: 90 becomes about 1.571.
    VehicleSetPosition(vehicle, &position, p->heading * kDegreesToRadians);
  }
  // A missing mode or modal counts as not being on tracks, so the switch is made then too.
  if (!Race() && (vehicle->currentMode == nullptr || vehicle->currentMode->modal == nullptr ||
                  vehicle->currentMode->modal->modeId != VMODE_TRACK)) {
    VehicleToTrack(vehicle, 1);
  }
  vehicle->ResetCameraLook();
  vehicle->ClearControls();
  // Abilities gained during the last life are lost; amphibious drive returns only where the
  // mission starts with it.
  s->hasAmphib = MissionStartsWithAmphib(CMission::GetMissionNumber());
  s->hasHover = 0;
  s->hasSub = 0;
}

// Skips the list's head and any record sharing the local vehicle, so the player never measures the
// distance to itself. With nobody found, *out is null and the result is kNoPlayerDistance.
float NetNearestPlayer(const Vec3* point, CVehicle** out) {
  float nearest = kNoPlayerDistance;
  CVehicle* found = nullptr;
  const CVehicle* own = VehiclePlayer();
  for (CNetPlayer* p = g_players.head; p != nullptr; p = p->next) {
    CVehicle* v = p->vehicle;
    if (p == g_players.head || v == nullptr || v == own || v->state == nullptr) continue;
    const float dx = v->state->position.x - point->x, dy = v->state->position.y - point->y,
                dz = v->state->position.z - point->z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (d < nearest) {
      nearest = d;
      found = v;
    }
  }
  if (out != nullptr) *out = found;
  return nearest;
}

// ---- The vehicle-state handler's side ----

CNetPlayer* NetNewPlayer(int32 from, const NetStateMsg& state) {
  // Refusals come before anything is created, so a refused state leaves no record, node or vehicle
  // behind.
  if (from == 0 || from == qNetGetPlayerId()) {
    NetMsgRefuse(NETMSG_STATE, from, "a state in the local player's name");
    return nullptr;
  }
  char name[NET_NAME_SIZE] = {};
  if (qNetGetPlayerName(from, name, NET_NAME_SIZE) != 1) {
    // The sender may be newer than the session's player list, so the list is refreshed and asked
    // once more before refusing.
    qNetEnumPlayers();
    name[0] = '\0';
    if (!SessionLists(from)) {
      NetMsgRefuse(NETMSG_STATE, from, "sender not in the session");
      return nullptr;
    }
  }
  // The count includes the local player, so in a session of 8 the ninth record is refused.
  if (g_players.count >= SessionMaximum()) {
    NetMsgRefuse(NETMSG_STATE, from, "more players than the session holds");
    return nullptr;
  }
  vwNode* source = FindLiveNode("tank_99");
  vwNode* clone = source != nullptr ? vwNodeCopyWithGraphics(source, 1, 1) : nullptr;
  CVehicle* vehicle = nullptr;
  char instance[vwNODE_DESCRIPTION_SIZE];
  // The id makes the name unique to the player: id 12 gives net12. The cloned model and the new
  // vehicle share it.
  std::snprintf(instance, sizeof instance, "net%d", from);
  if (clone != nullptr) {
    clone->flags |= 0x400000u;
    vwNodeSetDescription(clone, instance);
    const Vec3 position = state.position;
    vehicle = (g_makeVehicle != nullptr ? g_makeVehicle : CreateVehicle)(&position, "tank",
                                                                          state.angles.y / kDegreesToRadians, instance);
    // Without a vehicle nothing would own the clone, so it is deleted here.
    if (vehicle == nullptr) vwNodeDeleteTree(clone);
  }
  // A vehicle is made only when the clone exists, so past this check clone is not null either.
  if (vehicle == nullptr || vehicle->state == nullptr) {
    HudPostMessage(Text(NET_TEXT_CLONE_FAILED).c_str(), kMessageSeconds);
    return nullptr;
  }
  SetupRemoteVehicle(vehicle);

  CNetPlayer* p = new CNetPlayer;
  p->id = from;
  // Provisional: RecolourAll below replaces it with the session layer's slot.
  p->slot = state.slot;
  p->node = clone;
  p->turretNode = vwNodeFindSubNode(clone, "turret");
  p->gunNode = vwNodeFindSubNode(clone, "gun");
  p->vehicle = vehicle;
  std::memcpy(p->name, name, sizeof p->name);
  Append(p);
  // The name is empty when the session listed the sender only after the refresh; then just the
  // joined line appears.
  if (p->name[0] != '\0') HudPostMessage(p->name, kMessageSeconds);
  HudPostMessage(Text(NET_TEXT_JOINED).c_str(), kMessageSeconds);
  p->nameTag.SetText(p->name);
  p->nameTag.align = QGUI_ALIGN_CENTRE;
  p->nameTag.SetColours(0, 0);
  // Hidden until NetUpdateNameTag finds the vehicle in sight and on screen.
  p->nameTag.Show(false);
  HudAddWidget(&p->nameTag);
  vehicle->netPlayer = p;

  if (clone->parentCount == 0 && CMission::World() != nullptr) vwNodeAddChild(CMission::World(), clone);
  vwNodeSetActive(clone, 1);
  HudScoreboardAdd(p);
  // Recolours all records, not just the new one, in case the join changed other slots.
  RecolourAll();
  NetLogPlayerCreated(p->id, p->slot);

  // Only the host brings the newcomer up to date, and only once the record is in the list, so code
  // that walks the players already meets it.
  if (qNetIsHost() != 0) {
    NetSendScores();
    NetResendWorld();
    PickupNetSync();
    NetSendMatchClockCatchUp();
  }
  return p;
}

void NetSetPlayerSlot(CNetPlayer* player, int32 slot) {
  // An unchanged slot costs nothing, so this can be called for every state received.
  if (player == nullptr || player->slot == slot) return;
  player->slot = slot;
  Recolour(player);
}

int32 NetAwaitingFirstState() { return g_awaitingState; }
void NetStateHeard() { g_awaitingState = 0; }

// ---- Handlers of this module ----

int32 NetOnSlotTable(int32, const u8*) {
  RecolourAll();
  return 1;
}

int32 NetOnPlayerLeft(int32 from, const u8*) {
  CNetPlayer* p = NetFindPlayer(from);
  // An unknown sender is ignored, as with the empty list between games, when this handler stays
  // registered. The head is the local player and is never removed here.
  if (p == nullptr || p == g_players.head) return 0;
  if (CVehicle* v = p->vehicle; v != nullptr && v->state != nullptr) {
    // The vehicle is put out of play while its record still exists; it is not deleted here.
    v->state->deathAnimRunning = 1;
    v->state->driveState = DRIVE_DEAD;
    v->DisarmWeapons();
    v->DetonateMines();
  }
  char line[256];
  // The name and slot are used here and in the log before FreeRecord deletes the record.
  if (qLocFormatText(line, sizeof line, NET_TEXT_LEFT, p->name) > 0) HudPostMessage(line, kMessageSeconds);
  NetLogPlayerLeft(p->id, p->slot);
  Unlink(p);
  FreeRecord(p);
  return 0;
}

// ---- Name tags ----

int32 CVehicle::NetUpdateNameTag() { return ::NetUpdateNameTag(this); }

// Returns 1 only when the tag is shown. Tags switched off or a missing record end the call before
// the tag is touched; the later failures hide it.
int32 NetUpdateNameTag(CVehicle* vehicle) {
  if (NetNameTagsOn() == 0 || vehicle == nullptr || vehicle->state == nullptr || vehicle->netPlayer == nullptr) {
    return 0;
  }
  CGuiText& tag = vehicle->netPlayer->nameTag;
  const Vec3 point{vehicle->state->position.x, vehicle->state->position.y + 3.0f, vehicle->state->position.z};
  if ((g_sees != nullptr ? g_sees : LineOfSightToPlayer)(vehicle->state->modelNode, &point, 1) == 0) {
    tag.Show(false);
    return 0;
  }
  Vec3 screen{};
  const int32 clipped = vModProjectPointClamped(&point, &screen);
  // The projected point is doubled on both axes when replication is on: (160, 100) becomes (320,
  // 200).
  if (CfgGetReplicate() != 0) {
    screen.x *= 2.0f;
    screen.y *= 2.0f;
  }
  const int32 x = static_cast<int32>(screen.x);
  const int32 top = static_cast<int32>(screen.y) - 10;
  // Keeps the tag clear of the top edge: with text 12 high, top must be at least 38, so the
  // projected y at least 48.
  if (clipped != 0 || top < tag.GetTextHeight() + 26) {
    tag.Show(false);
    return 0;
  }
  tag.SetPosition(x, top);
  tag.Show(true);
  return 1;
}

// Passing null brings back the default, here and in NetSetSightTest.
void NetSetVehicleFactory(NetVehicleFactory factory) { g_makeVehicle = factory; }
void NetSetSightTest(NetSightTest test) { g_sees = test; }
