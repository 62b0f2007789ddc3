// net_state: the vehicle-state messages (see net_state.h).
#include "game/net_state.h"

#include <algorithm>

#include "game/cfg.h"
#include "game/game_modules.h"
#include "game/net_match.h"
#include "game/net_msg.h"
#include "game/net_players.h"
#include "game/vehicle.h"
#include "game/vehicle_modes.h"
#include "game/vehicle_types.h"
#include "qNetwork/qnetwork.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"

namespace {

// Game time in seconds from which the next state may go out.
float g_nextSend = 0.0f;
int32 g_pendingPrimary = 0;
int32 g_pendingSecondary = 0;

// The mode id, or -1 without a mode. The sender raises -1 to 0; in NetApplyState it differs from a
// reported mode of 0 or more, so a vehicle without a mode gets one.
int32 ModeOf(const CVehicle* v) {
  return v->currentMode != nullptr && v->currentMode->modal != nullptr ? v->currentMode->modal->modeId : -1;
}

// The slot of a selection code (the decoder checked its row and launcher).
WeaponSlot* SlotOfCode(CVehicle* v, int32 code) {
  // The hundreds pick the row and a remainder of 0 the left slot: 200 is row 2 left, 201 row 2
  // right.
  WeaponRow& row = v->state->weaponRows[code / 100];
  return code % 100 == 0 ? &row.left : &row.right;
}

}  // namespace

int32 NetSendState(CVehicle* vehicle) {
  if (CfgGetNetwork() == 0 || vehicle == nullptr || vehicle->state == nullptr) return 0;
  if (qNetIsHost() == 0 && NetAwaitingFirstState() != 0) return 0;
  const CVehicleState* s = vehicle->state;
  // Collected on each frame before the clock test, so a short trigger pull between two sends still
  // goes out.
  g_pendingPrimary |= s->primaryFiring != 0 ? 1 : 0;
  g_pendingSecondary |= s->secondaryFiring != 0 ? 1 : 0;
  const float now = qFrameClock.gameTime;
  if (now < g_nextSend) return 1;
  // Counted from now, not from the missed due time, so a late frame causes no burst: a send at
  // 5.03 s makes the next one due at 5.13 s.
  g_nextSend = now + static_cast<float>(NET_STATE_INTERVAL_MS) / 1000.0f;

  NetMsg m;
  m.type = NETMSG_STATE;
  NetStateMsg& out = m.state;
  out.primaryCode = static_cast<int16>(s->primarySelectCode);
  out.secondaryCode = static_cast<int16>(s->secondarySelectCode);
  out.mode = std::max(ModeOf(vehicle), 0);
  out.slot = NetLocalSlot();
  out.primaryFired = g_pendingPrimary;
  out.secondaryFired = g_pendingSecondary;
  g_pendingPrimary = g_pendingSecondary = 0;
  out.gunDirection = s->gunDirection;
  out.aimPoint = s->aimPoint;
  out.position = s->position;
  out.angles = Vec3{s->angles[0], s->angles[1], s->angles[2]};
  out.health = s->health;
  out.lockCount = 0;
  // Bounded by the message and by the vehicle's own array; the first target without a position
  // ends the list.
  for (int32 i = 0; i < std::min<int32>(s->lockCount, NETMSG_MAX_LOCKS) && i < VEHICLE_LOCK_TARGETS; ++i) {
    if (s->lockTargets[i].position == nullptr) break;
    out.locks[out.lockCount++] = *s->lockTargets[i].position;
  }
  NetMsgSend(&m);
  NetMatchStepAfterSend();
  return 0;
}

int32 CVehicle::NetSendState() { return ::NetSendState(this); }

// Zero lies at or before the current game time, so the next NetSendState passes its clock test.
void NetStateSendNow() { g_nextSend = 0.0f; }

int32 NetOnVehicleState(int32 from, const u8* message) {
  if (message == nullptr) return -1;
  NetMsg m;
  if (NetMsgAccept(from, message, NETMSG_STATE, &m) != 1) return 0;
  NetStateHeard();
  CNetPlayer* player = NetFindPlayer(m.sender);
  // The list head is the local record. The null test matters when the list is empty: both sides
  // are then null, and the sender must count as unknown, not as local.
  if (player == NetPlayerList() && player != nullptr) {
    NetMsgRefuse(NETMSG_STATE, from, "a state in the local player's name");
    return 0;
  }
  if (player == nullptr) player = NetNewPlayer(from, m.state);
  if (player != nullptr) NetApplyState(player, m.state);
  return 0;
}

void NetApplyState(CNetPlayer* player, const NetStateMsg& m) {
  CVehicle* v = player->vehicle;
  if (v == nullptr || v->state == nullptr) return;
  CVehicleState* s = v->state;
  s->netUpdatePending = 1;
  if (m.slot != player->slot) NetSetPlayerSlot(player, m.slot);
  if (m.mode != ModeOf(v)) VehicleSetMode(v, m.mode, 0);
  // Only the net targets are written here; the vehicle's own position and angles stay as they are.
  s->netPosition = m.position;
  s->netAngles[0] = m.angles.x;
  s->netAngles[1] = m.angles.y;
  s->netAngles[2] = m.angles.z;
  // Several states in one presented frame keep every trigger event; a later frame starts anew.
  if (s->netStamp == qVidFrameCount) {
    s->primaryFiring |= m.primaryFired;
    s->secondaryFiring |= m.secondaryFired;
  } else {
    s->primaryFiring = m.primaryFired;
    s->secondaryFiring = m.secondaryFired;
    s->netStamp = qVidFrameCount;
  }
  s->aimPoint = m.aimPoint;
  // Selection runs only on a change, not again with each repeated state.
  if (m.primaryCode != s->primarySelectCode) {
    VehicleSelectPrimaryWeapon(v, s->primarySlot, SlotOfCode(v, m.primaryCode));
  }
  if (m.secondaryCode != s->secondarySelectCode) {
    VehicleSelectSecondaryWeapon(v, s->secondarySlot, SlotOfCode(v, m.secondaryCode));
  }
  s->health = m.health;
  // All targets are cleared first, so going from three locks to one leaves no old pointers behind.
  for (VehicleLockTarget& t : s->lockTargets) t = VehicleLockTarget{nullptr, nullptr};
  s->lockCount = std::min<int32>(m.lockCount, VEHICLE_LOCK_TARGETS);
  for (int32 i = 0; i < s->lockCount; ++i) {
    // The targets keep pointers, and the message is a local of the handler, so the positions are
    // copied into the record, which outlives it.
    player->lockPositions[i] = m.locks[i];
    s->lockTargets[i].position = &player->lockPositions[i];
  }
}
