// vehicle_update: the per-frame vehicle tick.
#include "game/vehicle_update.h"

#include "game/ai_net.h"
#include "game/ai_update.h"
#include "game/cfg.h"
#include "game/player_camera.h"
#include "game/vehicle.h"
#include "game/vehicle_events.h"
#include "qClass/qclass.h"
#include "qMath/qmath.h"
#include "qModel/vmod_init.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"
#include "qWeapon/qweapon.h"

namespace {

// Runs one frame for the whole vehicle list. Dead and held vehicles get just their upkeep, remote
// ones go to UpdateRemote, and the others pass through Drive, which takes controls or AI
// decisions, and then Simulate, which moves them and works their weapons. The time step is set
// before the pass; the network state and the debug readout follow it.
int32 g_aiCount = 0;
int32 g_aiRunCount = 0;

// Mode 1 of the sound module is the 3D API: every vehicle's engine is heard then.
bool Api3D() { return qSndGetApi() == 1; }

// The flag is cleared first, so calling this each frame on an idle vehicle costs nothing.
void StopBeam(CVehicleState* s) {
  if (s->beamRunning == 0) return;
  s->beamRunning = 0;
  if (s->primarySlot != nullptr && s->primarySlot->beam != nullptr) qWepBeamStop(s->primarySlot->beam);
}

void CameraStep(CVehicle* v) {
  if (v->state->hasCamera != 0) PlayerCameraUpdate(v);
}

bool InCameraZones(const CVehicleState* s) { return vModZoneSetsMatch(&s->zones, PlayerCameraZones()) != 0; }

// The controlled vehicle, AI vehicles that are awake and driven vehicles: true when the
// dynamics, weapon and status steps may follow.
bool Drive(CVehicle* v) {
  CVehicleState* s = v->state;
  if (v == VehicleControlled()) {
    v->ReadPlayerControls();
    return true;
  }
  if (s->driveState != DRIVE_AI) return true;
  g_aiCount++;
  if (InCameraZones(s)) {
    const CVehicle* player = VehiclePlayer();
    // Without a player the last distance stays in use.
    if (player != nullptr) s->aiPlayerDistSq = qMthDistanceSqXZ(&s->position, &player->state->position);
    // An alerted vehicle wakes at any distance, but aiDisabled overrules both conditions.
    if ((s->aiPlayerDistSq <= s->aiActivateRangeSq || s->aiAlerted != 0) && s->aiDisabled == 0) {
      s->aiActive = 1;
      g_aiRunCount++;
      AiUpdate(v);
      return true;
    }
  }
  // The tick skips its own camera and sound steps when this returns false, so they are done here.
  CameraStep(v);
  if (Api3D()) v->UpdateEngineSound(0);
  s->aiActive = 0;
  StopBeam(s);
  return false;
}

void Simulate(CVehicle* v) {
  CVehicleState* s = v->state;
  // Outside the camera's zones just the two player states are simulated.
  if (s->driveState != DRIVE_PLAYER_IDLE && s->driveState != DRIVE_PLAYER && !InCameraZones(s)) return;
  v->RunDynamics();
  // A falling vehicle neither aims nor fires, yet its status is still updated.
  if (s->driveState != DRIVE_FALLING) {
    if (VehicleControlsEnabled() != 0) v->AimGun();
    // Set before UpdateWeapons: a request counts only with a slot that has ammo left.
    s->primaryFiring = s->fireRequest != 0 && s->primarySlot != nullptr && s->primarySlot->ammo > 0.0f ? 1 : 0;
    s->secondaryFiring =
        s->secondaryFireRequest != 0 && s->secondarySlot != nullptr && s->secondarySlot->ammo > 0.0f ? 1 : 0;
    v->UpdateWeapons();
  }
  v->UpdateStatus();
}

}  // namespace

int32 VehicleAiCount() { return g_aiCount; }
int32 VehicleAiRunCount() { return g_aiRunCount; }

void VehicleUpdateTick(vwNode*) {
  VehicleSimSetStep(qFrameClock.frameTime, qFrameClock.gameTime);
  g_aiCount = g_aiRunCount = 0;
  const bool network = CfgGetNetwork() != 0;
  for (CVehicle* v = VehicleListHead(); v != nullptr; v = v->next) {
    CVehicleState* s = v->state;
    s->nodeFlags |= 2u;
    if (s->driveState == DRIVE_DEAD || s->driveState == DRIVE_HELD) {
      StopBeam(s);
      if (v == VehicleControlled()) v->ReadPlayerControls();
      CameraStep(v);
      // In a network game the wrecks of other vehicles are hidden, except the stealth vehicle.
      if (network && v != VehiclePlayer() && v != VehicleStealth() && s->modelNode != nullptr) {
        vwNodeSetActive(s->modelNode, 0);
      }
      continue;
    }
    if (s->driveState == DRIVE_REMOTE) {
      v->UpdateRemote();
      continue;
    }
    if (!Drive(v)) continue;
    Simulate(v);
    CameraStep(v);
    if (Api3D()) v->UpdateEngineSound(1);
  }
  CVehicle* player = VehiclePlayer();
  // Without the 3D API the player's engine alone is updated, once per frame.
  if (!Api3D() && player != nullptr && player->state->driveState != DRIVE_DEAD) player->UpdateEngineSound(1);
  if (network && player != nullptr) player->NetSendState();
  if (CVehicle* camera = VehicleCamera()) VehicleDebugReadout(camera);
}
