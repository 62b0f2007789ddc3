// net_world: weapon, terrain, pickup and animation events of a network game (see net_world.h).
#include "game/net_world.h"

#include <cmath>
#include <cstdint>

#include "game/game_modules.h"
#include "game/net_msg.h"
#include "game/net_players.h"
#include "game/vehicle.h"
#include "qDEClient/qdeclient.h"
#include "qEffect/qeffect.h"
#include "qModel/vmod_matl.h"
#include "qNetwork/qnetwork.h"
#include "qWeapon/qweapon.h"

namespace {

// The entries are positional and must follow the field order of NetPickupOps.
const NetPickupOps kPickupModule = {
    PickupFindById,  PickupTakeAnimRunning, PickupTypeRowExists, PickupSpawnFromNet, PickupSetNextId,
    PickupDelete,    PickupTakenElsewhere,  PickupAirdrop,       PickupDescribe,     PickupDropWeapon,
};
// Never null: NetSetPickupOps puts the module's own table back when given null, so callers use it
// unchecked.
const NetPickupOps* g_pickups = &kPickupModule;

// 0 while NetOnWeaponHit detonates a reported hit, which keeps NetWeaponHitHook from sending that
// hit out again.
int32 g_hitSending = 1;
// 1 while NetOnActivation replays a record, so NetActivationHook does not echo it.
int32 g_replayingActivation = 0;
// The lock targets of a replayed launch (the weapons module keeps the pointers until it fires).
int32 g_lockCount = 0;
qWepLockTarget g_locks[NETMSG_MAX_LOCKS];

bool Host() { return qNetIsHost() != 0; }

vwNode* LocalModel() {
  const CVehicle* v = VehiclePlayer();
  return v != nullptr && v->state != nullptr ? v->state->modelNode : nullptr;
}

CVehicle* VehicleOfModel(const vwNode* model) {
  // Without this test a null owner would match the first vehicle that has no model.
  if (model == nullptr) return nullptr;
  for (CVehicle* v = VehicleListHead(); v != nullptr; v = v->next) {
    if (v->state != nullptr && v->state->modelNode == model) return v;
  }
  return nullptr;
}

// The player id of a vehicle's owner: its record's, the local id for the player's own; 0 none.
int32 PlayerIdOf(const CVehicle* v) {
  // A vehicle with neither a record nor the local player in it, such as an AI vehicle, gives 0,
  // and its hits are not reported.
  if (v == nullptr) return 0;
  if (v->netPlayer != nullptr) return v->netPlayer->id;
  return v == VehiclePlayer() ? qNetGetPlayerId() : 0;
}

// A radius a block may carry: finite, not zero and within the terrain features' limit. A zero
// one would scale the crater's texture without bound.
bool RadiusUsable(float radius) {
  return std::isfinite(radius) && radius != 0.0f && std::fabs(radius) <= kDecMaxRadius;
}

// Craters and quicksand share the crater body; only the type tells them apart.
NetMsg FeatureMessage(int16 type, int32 flags, int32 material, float x, float y, float z, float radius) {
  NetMsg m{};
  m.type = type;
  m.crater = NetCraterMsg{flags, material, Vec3{x, y, z}, radius};
  return m;
}

void SendResentCrater(const qDecCraterParams* b) {
  // Marked as relayed because joiners ignore features without that flag. The radius goes out
  // positive, since MakeCrater negates it on arrival.
  NetMsg m = FeatureMessage(NETMSG_CRATER, NETMSG_CRATER_RELAYED, vModMaterialToIndex(b->surface), b->x, b->y,
                            b->z, std::fabs(b->radius));
  NetMsgSend(&m);
}

void SendResentQuickSand(const qDecQuickSandParams* b) {
  // Material 0 is a filler; MakeQuickSand does not read it.
  NetMsg m = FeatureMessage(NETMSG_QUICKSAND, NETMSG_CRATER_RELAYED, 0, b->x, b->y, b->z, std::fabs(b->radius));
  NetMsgSend(&m);
}

// The player's own feature goes to the host (on the host, straight to its own handler).
void SendOwnFeature(NetMsg* m, NetHandlerFn handler) {
  // The host hands the message to the handler directly, so its own features take the same
  // make-and-relay path as a joiner's. The sender id is filled in by hand because NetMsgSend is
  // bypassed.
  if (Host()) {
    m->sender = qNetGetPlayerId();
    NetMsgApply(m, handler);
  } else {
    NetMsgSend(m);
  }
}

// The host makes every feature and relays what it made; a joiner makes only relayed ones.
// make builds the feature from the message (the negated radius lets the veto pass it): 1 made.
int32 TakeFeature(int32 from, const u8* message, int16 type, int32 (*make)(const NetCraterMsg&)) {
  NetMsg m;
  if (NetMsgAccept(from, message, type, &m) != 1) return 0;
  if (Host()) {
    // Relayed only once made, so joiners never get a feature the host itself could not build.
    if (make(m.crater) == 1) {
      m.crater.flags |= NETMSG_CRATER_RELAYED;
      NetMsgSend(&m);
    }
  } else if (m.crater.flags & NETMSG_CRATER_RELAYED) {
    // A joiner skips unmarked requests from other joiners; otherwise it would make the feature
    // twice, once from the request and once from the host's relay.
    make(m.crater);
  }
  return 0;
}

int32 MakeCrater(const NetCraterMsg& c) {
  qDecCraterParams block{};
  // Defaults first, then the message's values over them. The radius is negated as the mark
  // NetCraterVeto looks for: 5 goes in as -5 and the veto turns it back to 5. A result of 0 from
  // the instance call counts as made.
  qDecGetCraterDefaults(&block);
  block.surface = vModIndexToMaterial(c.material);
  block.x = c.position.x;
  block.y = c.position.y;
  block.z = c.position.z;
  block.radius = -c.radius;
  block.owner = nullptr;
  return qDecInstanceCrater(&block) == 0 ? 1 : 0;
}

int32 MakeQuickSand(const NetCraterMsg& c) {
  qDecQuickSandParams block{};
  // Works as MakeCrater does, with NetQuickSandVeto restoring the radius.
  qDecGetQuickSandDefaults(&block);
  block.x = c.position.x;
  block.y = c.position.y;
  block.z = c.position.z;
  block.radius = -c.radius;
  block.owner = nullptr;
  return qDecInstanceQuickSand(&block) == 0 ? 1 : 0;
}

void SendPickup(int16 kind, const PickupNetInfo& info) {
  NetMsg m{};
  m.type = NETMSG_PICKUP;
  m.pickup.kind = kind;
  m.pickup.id = info.id;
  // Only a creation needs the full description; for the other kinds the id is enough and the
  // remaining fields stay zero.
  if (kind == NETPICKUP_CREATED) {
    m.pickup.typeIndex = info.typeIndex;
    m.pickup.amount = info.amount;
    m.pickup.position = info.position;
    m.pickup.orientation = info.orientation;
    m.pickup.respawnDelay = info.respawnDelay;
  }
  NetMsgSend(&m);
}

void SendPickupOf(int16 kind, const CPickup* pickup) {
  PickupNetInfo info{};
  // A null pickup, or one that cannot be described, sends nothing.
  if (pickup != nullptr && g_pickups->describe(pickup, &info) == 1) SendPickup(kind, info);
}

}  // namespace

// ---- Hooks ----

void NetInstallSendHooks() {
  qDecCraterHook = NetCraterVeto;
  qDecQuickSandHook = NetQuickSandVeto;
  qWepSetNetHooks(NetWeaponFireHook, NetWeaponHitHook);
  qEffSetBroadcastCallback(NetActivationHook, QEFF_OWNER_CODE_NETWORK);
  // Both echo guards return to their resting state with each installation.
  g_hitSending = 1;
  g_replayingActivation = 0;
}

void NetRemoveSendHooks() {
  qDecCraterHook = nullptr;
  qDecQuickSandHook = nullptr;
  qWepSetNetHooks(nullptr, nullptr);
  qEffSetBroadcastCallback(nullptr, 0);
}

int32 NetWeaponFireHook(WeaponDef* weapon, void** userValue) {
  if (weapon == nullptr || userValue == nullptr) return 0;
  // Weapon ids 0 and 1 return 1 with no message sent and the user value left alone.
  if (weapon->id == 0 || weapon->id == 1) return 1;
  // The user value comes in as the firing vehicle's pointer and leaves as an integer tag: the
  // local tag for the player's vehicle, the fire code for a remote one.
  auto* vehicle = static_cast<CVehicle*>(*userValue);
  if (vehicle == nullptr || vehicle->state == nullptr) return 0;
  if (vehicle == VehiclePlayer()) {
    NetMsg m{};
    m.type = NETMSG_FIRE;
    m.fire = NetFireMsg{static_cast<int16>(weapon->id), 0, vehicle->state->aimPoint};
    NetMsgSend(&m);
    // A tag, never a pointer: the launch's owner is told apart, not dereferenced.
    *userValue = reinterpret_cast<void*>(static_cast<uintptr_t>(NET_FIRE_LOCAL_TAG));
    return 1;
  }
  // The code is nonzero only while NetOnWeaponFire runs FireWeapon, so a remote vehicle's launch
  // without a fire message behind it gets 0.
  const uint32 code = vehicle->state->netFireCode;
  if ((code & NET_FIRE_REMOTE_TAG) == 0) return 0;
  *userValue = reinterpret_cast<void*>(static_cast<uintptr_t>(code));
  return 1;
}

void NetWeaponHitHook(WeaponDef* weapon, const Vec3* position, vwNode* owner) {
  if (g_hitSending == 0 || weapon == nullptr) return;
  // From the owner's model to its vehicle to the player id; with no id there is nobody to credit
  // and nothing is sent.
  const int32 shooter = PlayerIdOf(VehicleOfModel(owner));
  if (shooter == 0) return;
  NetMsg m{};
  m.type = NETMSG_HIT;
  // A missing position travels as the zero vector, which NetOnWeaponHit turns back into null.
  m.hit = NetHitMsg{static_cast<int16>(weapon->id), position != nullptr ? *position : Vec3{0, 0, 0}, shooter};
  NetMsgSend(&m);
}

int32 NetCraterVeto(qDecCraterParams* block) {
  // There are three outcomes. A negative radius comes from a message and is made positive and
  // passed. A feature of the local vehicle is sent off and refused here, to be made when it comes
  // back through the handler. One with another owner, or none, is refused without a message, since
  // its own machine reports it.
  if (block == nullptr || !RadiusUsable(block->radius)) return 0;
  if (block->radius < 0.0f) {  // from a message
    block->radius = -block->radius;
    return 1;
  }
  if (block->owner == nullptr || block->owner != LocalModel()) return 0;
  NetMsg m = FeatureMessage(NETMSG_CRATER, 0, vModMaterialToIndex(block->surface), block->x, block->y, block->z,
                            block->radius);
  // On the host this re-enters the hook through NetOnCrater and MakeCrater; the negative radius
  // makes the inner call pass, which ends the recursion.
  SendOwnFeature(&m, NetOnCrater);
  return 0;
}

int32 NetQuickSandVeto(qDecQuickSandParams* block) {
  // The same three outcomes as in NetCraterVeto, with no material to send.
  if (block == nullptr || !RadiusUsable(block->radius)) return 0;
  if (block->radius < 0.0f) {
    block->radius = -block->radius;
    return 1;
  }
  if (block->owner == nullptr || block->owner != LocalModel()) return 0;
  NetMsg m = FeatureMessage(NETMSG_QUICKSAND, 0, 0, block->x, block->y, block->z, block->radius);
  SendOwnFeature(&m, NetOnQuickSand);
  return 0;
}

void NetActivationHook(const qEffActivationRecord* record) {
  if (g_replayingActivation != 0 || record == nullptr) return;
  NetMsg m{};
  m.type = NETMSG_ACTIVATION;
  m.activation = *record;
  NetMsgSend(&m);
}

// ---- Host resends and senders ----

void NetResendWorld() {
  if (!Host()) return;
  qDecForEachFeature(SendResentCrater, SendResentQuickSand);
  const int32 count = qEffGetActivationRecordCount();
  // The hook doubles as the sender and skips null records.
  for (int32 i = 0; i < count; ++i) NetActivationHook(qEffGetActivationRecord(i));
}

void NetDropPrimaryWeapon(CVehicle* vehicle) {
  if (const CPickup* pickup = g_pickups->dropWeapon(vehicle)) NetSendPickupCreate(pickup);
}

void NetSendPickupCreate(const CPickup* pickup) { SendPickupOf(NETPICKUP_CREATED, pickup); }
void NetSendPickupRemoved(const CPickup* pickup) { SendPickupOf(NETPICKUP_REMOVED, pickup); }
void NetSendPickupTaken(const CPickup* pickup) { SendPickupOf(NETPICKUP_TAKEN, pickup); }

void NetSendAirdrop(int32 typeIndex, const Vec3& position, int32 id) {
  NetMsg m{};
  m.type = NETMSG_AIRDROP;
  m.airdrop = NetAirdropMsg{position, static_cast<int16>(typeIndex), id};
  NetMsgSend(&m);
}

// ---- Handlers ----

int32 NetOnWeaponFire(int32 from, const u8* message) {
  NetMsg m;
  if (NetMsgAccept(from, message, NETMSG_FIRE, &m) != 1) return 0;
  CNetPlayer* p = NetFindPlayer(m.sender);
  // Unknown senders and the local record are ignored; the local vehicle has already fired.
  if (p == nullptr || p == NetPlayerList()) return 0;
  CVehicle* v = p->vehicle;
  if (v == nullptr || v->state == nullptr) return 0;
  CVehicleState* s = v->state;
  // Must be set before FireWeapon, because NetWeaponFireHook reads it during the launch; it is
  // cleared afterwards so that later launches do not pass as reported ones.
  s->netFireCode = static_cast<uint32>(m.fire.target) | NET_FIRE_REMOTE_TAG;
  s->aimPoint = m.fire.aimPoint;
  WeaponSlot* saved = s->primarySlot;
  // The reported weapon may not be the selected one, so its slot is swapped in for this shot and
  // the saved selection put back after it.
  s->primarySlot = VehicleFindWeaponSlot(v, m.fire.weaponId);
  g_lockCount = 0;
  for (int32 i = 0; i < s->lockCount && i < NETMSG_MAX_LOCKS; ++i) {
    if (s->lockTargets[i].position == nullptr) break;
    g_locks[g_lockCount++] = qWepLockTarget{s->lockTargets[i].position, s->lockTargets[i].velocity};
  }
  qWepSetLockTargets(&g_lockCount, g_locks);
  v->FireWeapon();
  s->netFireCode = 0;
  s->primarySlot = saved;
  // The list is withdrawn so that later launches do not use this shot's targets.
  qWepSetLockTargets(nullptr, nullptr);
  return 0;
}

int32 NetOnWeaponHit(int32 from, const u8* message) {
  NetMsg m;
  if (NetMsgAccept(from, message, NETMSG_HIT, &m) != 1) return 0;
  WeaponDef* weapon = qWepFindById(m.hit.weaponId);
  const Vec3& p = m.hit.position;
  // Exactly zero in all three coordinates means the sender had no position.
  const bool none = p.x == 0.0f && p.y == 0.0f && p.z == 0.0f;
  const CNetPlayer* shooter = NetFindPlayer(m.hit.shooter);
  if (weapon == nullptr || shooter == nullptr || shooter->vehicle == nullptr || shooter->vehicle->state == nullptr) {
    return 0;
  }
  // The detonation can call the hit hook, so sending stays off until it returns.
  g_hitSending = 0;
  qWepDetonate(weapon, none ? nullptr : &p, shooter->vehicle->state->modelNode);
  g_hitSending = 1;
  return 0;
}

int32 NetOnCrater(int32 from, const u8* message) { return TakeFeature(from, message, NETMSG_CRATER, MakeCrater); }

int32 NetOnQuickSand(int32 from, const u8* message) {
  return TakeFeature(from, message, NETMSG_QUICKSAND, MakeQuickSand);
}

int32 NetOnPickup(int32 from, const u8* message) {
  NetMsg m;
  if (NetMsgAccept(from, message, NETMSG_PICKUP, &m) != 1) return 0;
  const NetPickupMsg& msg = m.pickup;
  CPickup* pickup = g_pickups->find(msg.id);
  if (msg.kind == NETPICKUP_CREATED) {
    // An id already present is a repeated creation, for instance from a resend, and is dropped.
    if (pickup != nullptr) return 0;
    if (g_pickups->typeRowExists(msg.typeIndex) == 0) {
      NetMsgRefuse(NETMSG_PICKUP, from, "no pickup type of that row");
      return 0;
    }
    const PickupNetInfo info{msg.id, msg.typeIndex, msg.amount, msg.position, msg.orientation, msg.respawnDelay};
    // Moves the id counter past the received pickup (id 12 makes the next 13), so a pickup created
    // here does not reuse its id. A failed spawn leaves the counter alone.
    if (g_pickups->spawn(info) != nullptr) g_pickups->setNextId(msg.id + 1);
    return 0;
  }
  // A removal or taking of an unknown pickup is ignored, as is one whose take animation is already
  // running here.
  if (pickup == nullptr || g_pickups->takeAnimRunning(pickup) != 0) return 0;
  if (msg.kind == NETPICKUP_REMOVED) {
    g_pickups->remove(pickup);
  } else {
    g_pickups->takenElsewhere(pickup);
  }
  return 0;
}

int32 NetOnAirdrop(int32 from, const u8* message) {
  NetMsg m;
  if (NetMsgAccept(from, message, NETMSG_AIRDROP, &m) != 1) return 0;
  if (g_pickups->typeRowExists(m.airdrop.typeIndex) == 0) {
    NetMsgRefuse(NETMSG_AIRDROP, from, "no pickup type of that row");
    return 0;
  }
  // The id is set before the drop, so the sender's number is in place when the airdrop runs.
  g_pickups->setNextId(m.airdrop.id);
  g_pickups->airdrop(m.airdrop.typeIndex, m.airdrop.position);
  return 0;
}

int32 NetOnActivation(int32 from, const u8* message) {
  NetMsg m;
  if (NetMsgAccept(from, message, NETMSG_ACTIVATION, &m) != 1) return 0;
  // A record already held here is skipped, so the host's resend does not play it twice.
  if (qEffFindActivationRecord(&m.activation) != 0) return 0;
  g_replayingActivation = 1;
  qEffProcessActivationRecord(&m.activation);
  g_replayingActivation = 0;
  return 0;
}

void NetSetPickupOps(const NetPickupOps* ops) { g_pickups = ops != nullptr ? ops : &kPickupModule; }
