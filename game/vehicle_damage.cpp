// vehicle_damage: the damage callbacks, health and revival, the status step and the deaths.
#include "game/vehicle_damage.h"

#include <cmath>
#include <cstring>

#include "game/ai_net.h"
#include "game/ai_update.h"
#include "game/cfg.h"
#include "game/force_feedback.h"
#include "game/game_modules.h"
#include "game/hud.h"
#include "game/mission.h"
#include "game/net_match.h"
#include "game/net_players.h"
#include "game/player_camera.h"
#include "game/player_load.h"
#include "game/vehicle.h"
#include "game/vehicle_events.h"
#include "game/vehicle_sound.h"
#include "game/vehicle_status.h"
#include "game/vehicle_types.h"
#include "game/vehicle_weapons.h"
#include "qClass/qclass.h"
#include "qEffect/qeffect.h"
#include "qModel/vmod_model.h"
#include "qSound/qsound.h"
#include "qWeapon/qweapon.h"

namespace {

// Turns hits, burning and self damage into lost health, status effects, revival and death.
// VehicleInstallDamage ties one of three callbacks to the model node, and OwnDamage sends damage
// without a weapon through that same callback. The player and AI callbacks run SideEffects, then
// lower the health, then branch into a survivor's impulse or a death; the network callback leaves
// health alone, and RemoteDeathCheck starts that death from the health value. UpdateStatus
// advances burning, thermal state and a falling player's delayed death. The shared g keeps
// counters, sound voices and the control modes saved at the player's death until DamageReset.
struct DamageState {
  int32 destroyed = 0;
  int32 savedSteering = -1;  // -1: no death yet
  int32 savedCamera = -1;
  qSndVoice* alarm = nullptr;
  qSndVoice* warning = nullptr;
  float nextWarning = 0.0f;
  int32 drops = 0;
  int32 dropType = 0, dropAmount = 0;
};
DamageState g;

// A null weapon has no flags, so damage that comes through OwnDamage counts as neither thermal,
// beam nor frost.
bool Has(const WeaponDef* w, uint32 flag) { return w != nullptr && (w->flags & flag) != 0; }
bool Thermal(const WeaponDef* w) { return Has(w, QWEP_FLAG_HEAT | QWEP_FLAG_FREEZE | QWEP_FLAG_THERMAL); }
float MaxHealth(const CVehicleState* s) { return s->common != nullptr ? s->common->health : 0.0f; }
// Gives 0 without common data or with a maximum of 0, so a health fraction becomes 0 instead of a
// division by zero.
float HealthInv(const CVehicleState* s) {
  return s->common != nullptr && s->common->health > 0.0f ? 1.0f / s->common->health : 0.0f;
}
float MassInv(const CVehicle* v) {
  return v->currentMode != nullptr && v->currentMode->modal != nullptr ? v->currentMode->modal->massInv : 1.0f;
}

WeaponHitRecord* RecordOf(vwNode* node) {
  // The marker value is no record and must be ruled out before the cast.
  if (node == nullptr || node->hitRecord == nullptr || node->hitRecord == QWEP_HIT_MARKER) return nullptr;
  return static_cast<WeaponHitRecord*>(node->hitRecord);
}

// Through the vehicle's own callback, as a weapon's hit would be.
int32 OwnDamage(CVehicle* v, float damage) {
  WeaponHitRecord* record = RecordOf(v->state->modelNode);
  if (record == nullptr || record->damage == nullptr) return 0;
  // The null weapon and hit tell the callback that no new shot landed: SideEffects returns at
  // once, so a burn step cannot renew its own fire.
  return record->damage(record->user, nullptr, nullptr, damage);
}

// Clears the burning flag, which ChooseDeathAnim reads, so a death has to choose its animation
// before calling this.
void StopFire(CVehicleState* s) {
  if (s->burnAnim != nullptr) qEffAnimStop(s->burnAnim);
  s->burnAnim = nullptr;
  s->burning = 0;
}

// Fire, heat and freeze: true when the hit's thermal state came out neutral (no damage).
bool SideEffects(CVehicle* v, WeaponDef* weapon, float damage) {
  CVehicleState* s = v->state;
  if (weapon == nullptr) return false;
  if (Has(weapon, QWEP_FLAG_CATCHES_FIRE)) {
    s->burning = 1;
    // The shooter and weapon are kept because later burn steps arrive without a weapon;
    // AiVehicleDamage then takes the shooter from here.
    s->burnSource = qWepGetLastHitShooter();
    s->burnWeapon = weapon;
    s->burnDamage = damage;
    // Another igniting hit moves the end to 4 seconds from now; the times do not add up. The old
    // animation is stopped first, so a vehicle carries one fire at a time.
    s->burnEndTime = simNow + 4.0f;
    if (s->burnAnim != nullptr) qEffAnimStop(s->burnAnim);
    qEffAnim* anim = PlayerTuningValues()->burningAnim;
    s->burnAnim = anim != nullptr && s->modelNode != nullptr ? qEffAnimStart(anim, s->modelNode) : nullptr;
  }
  if (Has(weapon, QWEP_FLAG_HEAT | QWEP_FLAG_FREEZE)) {
    // The thermal dose is the damage as a share of full health: 50 against a maximum of 200
    // applies 0.25. A neutral result makes the player and AI callbacks skip the health loss.
    return qWepThermalApply(weapon, &s->thermal, damage * HealthInv(s)) == QWEP_THERMAL_NEUTRAL;
  }
  return false;
}

// From the hit point toward the shooter (the last hit's record); false without a direction.
bool FromShooter(Vec3* out) {
  const qWepLastHit* last = qWepGetLastHit();
  if (last == nullptr) return false;
  return qMthVecDirection(&last->point, &last->from, out) > 0.0f;
}

void DeathEnded(qEffAnim*, void* user, int32 value) {
  // Acts on the value 0 alone; any other value leaves the run recorded. The user pointer is the
  // raw vehicle, which must still exist when the callback comes.
  if (value != 0) return;
  CVehicle* v = static_cast<CVehicle*>(user);
  if (v != nullptr && v->state != nullptr) v->state->deathRun = nullptr;
}

void RespawnAfterDeath(qEffAnim*, void* user, int32 value) {
  if (value != 0) return;
  CVehicle* v = static_cast<CVehicle*>(user);
  if (v == nullptr || v->state == nullptr) return;
  // The finished run and its flag are cleared before the respawn, so NetRespawnVehicle sees a
  // vehicle without a running death.
  v->state->deathRun = nullptr;
  v->state->deathAnimRunning = 0;
  NetRespawnVehicle(v, 0);
}

// The tests are in order of precedence: a vehicle both frozen and burning shatters. The
// self-damage case also hands back a null node, so its animation starts without being tied to the
// model.
qEffAnim* ChooseDeathAnim(const CVehicleState* s, vwNode** node) {
  *node = s->modelNode;
  if (s->selfDamagePending != 0) {
    *node = nullptr;
    return s->shockAnim;
  }
  if (s->frozen != 0) return s->shatterAnim;
  if (s->burning != 0) return s->napalmAnim;
  if (s->submerged != 0) return s->subDeathAnim;
  return s->deathAnim;
}

void PlayerKilled(CVehicle* v, WeaponDef* weapon, vClsDIHit* hit) {
  CVehicleState* s = v->state;
  v->UpdateEngineSound(0);
  // Mode 7 is left before the camera mode is saved, so PlayerDeathCameraMode reports 8 and not 7
  // for such a death.
  if (s->camMode == 7) {
    PlayerCamSetMode(8);
    s->camMode = 8;
  }
  // Both modes must be read before they are overwritten with 1 below; PlayerDeathSteeringMode and
  // PlayerDeathCameraMode hand them out later.
  g.savedSteering = CfgGetSteeringMode();
  g.savedCamera = s->camMode;
  CfgSetSteeringMode(1);
  PlayerCamSetMode(1);
  s->camMode = 1;
  VehiclePostText(TEXT_PLAYER_DESTROYED, "", 0, 5.0f);
  s->health = 0.0f;
  PlayerSetHealthFraction(0.0f);
  HudSetNaniteGauge(0.0f);
  CMission::State().deathTime = simNow;
  v->DisarmWeapons();
  if (weapon != nullptr && hit != nullptr) qWepSetKill(1, &s->groundHit);
  if (s->airborne != 0) {
    // It falls on: the death comes with the landing.
    s->driveState = DRIVE_FALLING;
  } else {
    v->PlayerDeath();
  }
  if (CfgGetNetwork() != 0) {
    vwNode* shooter = weapon != nullptr ? qWepGetLastHitShooter() : nullptr;
    // No shooter, as in a death by burning, sends a kill without a killer. A shooter node that
    // belongs to no vehicle sends nothing. The weapon id can be read below because a shooter is
    // looked up only when there is a weapon.
    if (shooter == nullptr) {
      NetSendKill(nullptr, 0);
    } else if (CVehicle* killer = VehicleOfNode(shooter)) {
      NetSendKill(killer, weapon->id);
    }
  }
  StopHealthSounds();
}

void Drop(int32 type, int32 amount, const Vec3* at) {
  g.drops++;
  g.dropType = type;
  g.dropAmount = amount;
  PickupCreate(type, amount, at, nullptr, 0);
}

// The factor multiplies the ordinary drop but not the nanite one. A player with unlimited
// canisters gets no drops at all, and one with unlimited primary ammo gets no ordinary drop.
void Drops(CVehicle* v, int32 factor) {
  CVehicleState* s = v->state;
  const CVehicle* player = VehiclePlayer();
  if (player != nullptr && player->state->canisters == kUnlimitedCanisters) return;
  CVehicleCommonData* type = s->common;
  if (type == nullptr) return;
  if (type->naniteKills > 0) {
    // The count is kept in the common data, not in the vehicle state. With naniteKills 3, the
    // first two kills drop nothing, not even the ordinary pickup; the third resets the count and
    // drops nanite.
    if (++type->naniteKillCount < type->naniteKills) return;
    type->naniteKillCount = 0;
    const float alt = v->currentMode != nullptr && v->currentMode->modal != nullptr ? v->currentMode->modal->modeAlt : 0.0f;
    // Lowered by the current mode's altitude, while the ordinary drop uses the vehicle's own
    // position.
    const Vec3 at{s->position.x, s->position.y - alt, s->position.z};
    Drop(PICKUP_TYPE_NANITE, type->naniteAmount, &at);
    return;
  }
  const WeaponSlot* primary = player != nullptr ? player->state->primarySlot : nullptr;
  if (primary != nullptr && primary->ammo == kSlotUnlimitedAmmo) return;
  Drop(type->dropPickupType, type->dropAmount * factor, &s->position);
}

void ReloadWritableTextures(vwNode* node, int32 depth) {
  // The depth limit ends the recursion more than 32 levels below the starting node.
  if (node == nullptr || depth > 32) return;
  if (node->graphics != nullptr) vModFreeWritableTexturePixels(node->graphics);
  for (int32 i = 0; i < node->childCount; ++i) ReloadWritableTextures(node->children[i], depth + 1);
}

}  // namespace

// ---- Callbacks ----

int32 PlayerDamage(void* user, WeaponDef* weapon, vClsDIHit* hit, float damage) {
  CVehicle* v = static_cast<CVehicle*>(user);
  if (v == nullptr || v->state == nullptr) return 0;
  CVehicleState* s = v->state;
  // A dead or falling player takes no more hits, so PlayerKilled cannot run twice for one death.
  // Immunity also blocks burning and self damage, since they come through this callback too.
  if (s->invulnerable != 0 || s->driveState == DRIVE_DEAD || s->driveState == DRIVE_FALLING) return 0;
  const bool neutral = SideEffects(v, weapon, damage);
  if (!neutral && damage != 0.0f) {
    // Frozen armour gives way at once to anything but more frost.
    if (s->frozen != 0 && !Has(weapon, QWEP_FLAG_FREEZE)) damage = MaxHealth(s);
    v->SetHealth(1, -damage);
    // SetHealth has just updated the player's fraction, so zero here means this hit would kill. A
    // canister then restores full health, and the death branch below is not reached; unlimited
    // canisters are not counted down.
    if (PlayerHealthFraction() <= 0.0f && s->canisters > 0) {
      if (s->canisters != kUnlimitedCanisters) s->canisters--;
      HudSetCanisterCount(s->canisters);
      v->Heal(0, 0.0f);
    }
  }
  s->healthFraction = 1.0f;
  if (s->health > 0.0f) {
    if (weapon == nullptr) return s->burning;
    qWepSetKill(0, &s->groundHit);
    if (Thermal(weapon)) return s->burning;
    Vec3 dir{};
    if (!Has(weapon, QWEP_FLAG_BEAM) && FromShooter(&dir)) {
      // A lighter vehicle is pushed harder. Damage 20 with an inverse mass of 0.5 gives strength
      // 10, so the impulse values are 0.05 and 3.33, and the force feedback gets 20 * 0.05 = 1.0.
      const float strength = damage * MassInv(v);
      if (damage > 5.0f) v->HitImpulse(&dir, 0.005f * strength, 0.333f * strength);
      if (CQForceFeedback* ff = ForceFeedbackEffects()) ff->PlayHit(dir, damage * 0.05f);
    }
    return s->burning;
  }
  PlayerKilled(v, weapon, hit);
  return 0;
}

int32 AiVehicleDamage(void* user, WeaponDef* weapon, vClsDIHit* hit, float damage) {
  CVehicle* v = static_cast<CVehicle*>(user);
  if (v == nullptr || v->state == nullptr) return 0;
  CVehicleState* s = v->state;
  if (s->driveState == DRIVE_DEAD) return 0;
  vwNode* shooter = weapon != nullptr ? qWepGetLastHitShooter() : s->burnSource;
  // Its own shots and blasts never hurt it.
  if (shooter != nullptr && VehicleOfNode(shooter) == v) return 0;
  // Taken so that a death by burning is still tied to the weapon that lit the fire.
  WeaponDef* killWeapon = weapon != nullptr ? weapon : s->burnWeapon;
  const bool neutral = SideEffects(v, weapon, damage);
  int32 factor = 1;
  if (!neutral && damage != 0.0f) {
    if (s->frozen != 0 && !Has(weapon, QWEP_FLAG_FREEZE)) {
      // A frozen vehicle shatters whatever the damage was, and factor 2 doubles its ordinary drop:
      // an amount of 5 becomes 10.
      s->health = 0.0f;
      factor = 2;
    } else {
      v->SetHealth(1, -damage);
    }
  }
  s->healthFraction = s->health * HealthInv(s);
  if (s->health > 0.0f) {
    qWepSetHitHealth(s->healthFraction);
    // A survivor driven by the AI, unless in aiMode 1, turns to attack, may alert its buddies and
    // stays marked as alerted, with the alert time 5 seconds ahead.
    if (s->driveState == DRIVE_AI && s->aiMode != 1) {
      AiStartAttack(v);
      if (s->aiNet != nullptr && s->aiNet->attackBuddy != 0) AiAlertBuddies(v);
      s->aiAlerted = 1;
      s->aiAlertTime = simNow + 5.0f;
    }
    if (weapon != nullptr) {
      qWepSetKill(0, &s->groundHit);
      Vec3 dir{};
      if (damage > 5.0f && !Thermal(weapon) && !Has(weapon, QWEP_FLAG_BEAM) && FromShooter(&dir)) {
        // The same scaling as for the player with factors five times as large: strength 10 gives
        // 0.25 and 16.67.
        const float strength = damage * MassInv(v);
        v->HitImpulse(&dir, 0.025f * strength, 1.667f * strength);
      }
    }
    return s->burning;
  }
  // Set first, since the check at the top then turns away later hits; score, drops and counters
  // are credited once per death.
  s->driveState = DRIVE_DEAD;
  s->health = 0.0f;
  if (qSndGetApi() == 1) v->UpdateEngineSound(0);
  AiReleasePath(v);
  v->StartDeathAnim();
  v->DisarmWeapons();
  if (killWeapon != nullptr && hit != nullptr) qWepSetKill(1, &s->groundHit);
  ScoreCredit(MaxHealth(s));
  Drops(v, factor);
  g.destroyed++;
  CMission::State().stats[MISSION_STAT_ENEMIES_DESTROYED]++;
  return 0;
}

int32 NetVehicleDamage(void* user, WeaponDef* weapon, vClsDIHit*, float damage) {
  CVehicle* v = static_cast<CVehicle*>(user);
  if (v == nullptr || v->state == nullptr || v->state->driveState == DRIVE_DEAD) return 0;
  // The result is ignored because health is not changed here; the vehicle can catch fire or take
  // heat and frost, but its health has to come from elsewhere.
  SideEffects(v, weapon, damage);
  return v->state->burning;
}

void VehicleInstallDamage(CVehicle* vehicle, const char* instance) {
  if (vehicle == nullptr || vehicle->state == nullptr || vehicle->state->modelNode == nullptr || instance == nullptr) {
    return;
  }
  qWepDamageCallback callback = AiVehicleDamage;
  // The player needs the exact name; "net" may stand anywhere in the name, and everything else
  // gets the AI callback. The vehicle is registered as the callback's user pointer and comes back
  // as its first argument.
  if (std::strcmp(instance, "tank_00") == 0) {
    callback = PlayerDamage;
  } else if (std::strstr(instance, "net") != nullptr) {
    callback = NetVehicleDamage;
  }
  qWepSetHitCallback(vehicle, vehicle->state->modelNode, callback);
}

void VehicleApplyDamage(CVehicle* vehicle, float damage, int32) {
  if (vehicle == nullptr || vehicle->state == nullptr) return;
  OwnDamage(vehicle, damage);
}

// ---- Members ----

void CVehicle::SetHealth(int32 add, float amount) {
  CVehicleState* s = state;
  if (s == nullptr) return;
  float h = add != 0 ? s->health + amount : amount;
  const float top = MaxHealth(s);
  // Written as a negation so that a NaN also ends at 0. Health 30 with -50 added gives -20 and is
  // stored as 0; without common data the maximum is 0, and so is the result.
  if (!(h > 0.0f)) h = 0.0f;
  if (h > top) h = top;
  s->health = h;
  // The player's fraction and the gauge are refreshed here, and PlayerDamage reads that fraction
  // straight after its call.
  if (this == VehiclePlayer()) {
    const float fraction = h * HealthInv(s);
    PlayerSetHealthFraction(fraction);
    HudSetNaniteGauge(fraction);
  }
}

void CVehicle::Heal(int32 add, float amount) {
  CVehicleState* s = state;
  if (s == nullptr) return;
  if (add != 0) {
    // The text reports the share really gained, after the clamp: 96 of 128 plus 64 stops at 128,
    // and the message says 25.
    const float before = s->health * HealthInv(s);
    SetHealth(1, amount);
    const float after = s->health * HealthInv(s);
    VehiclePostText(TEXT_HEALED_BY, nullptr, int32((after - before) * 100.0f), 5.0f);
    return;
  }
  SetHealth(0, MaxHealth(s));
  VehiclePostText(TEXT_HEALED_FULLY, "", 0, 5.0f);
  VehiclePostText(TEXT_CANISTER_USED, "", 0, 5.0f);
  if (s->regenAnim != nullptr && s->modelNode != nullptr) qEffAnimStart(s->regenAnim, s->modelNode);
  ClearStatusEffects();
}

void CVehicle::ClearStatusEffects() {
  CVehicleState* s = state;
  if (s == nullptr) return;
  ReloadWritableTextures(s->modelNode, 0);
  s->frozen = s->selfDamagePending = s->modeChanged = 0;
  // The thermal record's node is saved around the clear, so the vehicle's record keeps its node.
  // Burning is not ended here.
  vwNode* node = s->thermal.node;
  qWepThermalClear(&s->thermal);
  s->thermal.node = node;
}

void CVehicle::StartDeathAnim() {
  CVehicleState* s = state;
  if (s == nullptr) return;
  vwNode* node = nullptr;
  // Chosen before StopFire below, which clears the burning flag that selects the napalm animation.
  qEffAnim* anim = ChooseDeathAnim(s, &node);
  s->deathRun = anim != nullptr ? qEffAnimStart(anim, node) : nullptr;
  if (s->deathRun != nullptr) qEffAnimSetCallback(s->deathRun, DeathEnded, this);
  StopFire(s);
  HudReleaseTarget(this);
}

void CVehicle::PlayerDeath() {
  CVehicleState* s = state;
  // UpdateStatus calls this for any vehicle at zero health, so everyone but the player is turned
  // away here.
  if (s == nullptr || this != VehiclePlayer()) return;
  s->driveState = DRIVE_DEAD;
  // An unfinished weapon switch is dropped, so none is left pending after the death.
  s->weaponState = WEAPON_READY;
  s->pendingWeapon = nullptr;
  s->switchTimer = 0.0f;
  vwNode* node = nullptr;
  qEffAnim* anim = ChooseDeathAnim(s, &node);
  s->deathRun = anim != nullptr ? qEffAnimStart(anim, node) : nullptr;
  if (s->bubbleRun != nullptr) qEffAnimStop(s->bubbleRun);
  s->bubbleRun = nullptr;
  // Without a running animation there is nothing to hang the callback on.
  if (s->deathRun == nullptr) return;
  if (CfgGetNetwork() != 0) {
    // The wreck holds its place until the animation hands over to the respawn.
    s->deathAnimRunning = 1;
    qEffAnimSetCallback(s->deathRun, RespawnAfterDeath, this);
  } else {
    qEffAnimSetCallback(s->deathRun, DeathEnded, this);
  }
}

// Returns 1 when the health is used up. Nothing here remembers an earlier 1, so a further call at
// zero health would start the death again.
int32 CVehicle::RemoteDeathCheck() {
  CVehicleState* s = state;
  if (s == nullptr) return 0;
  if (s->health > 0.0f) {
    qWepSetHitHealth(s->healthFraction);
    return 0;
  }
  vwNode* node = nullptr;
  qEffAnim* anim = ChooseDeathAnim(s, &node);
  s->deathRun = anim != nullptr ? qEffAnimStart(anim, node) : nullptr;
  if (s->deathRun != nullptr) qEffAnimSetCallback(s->deathRun, DeathEnded, this);
  StopFire(s);
  DisarmWeapons();
  qWepSetKill(1, &s->groundHit);
  HudReleaseTarget(this);
  return 1;
}

void CVehicle::UpdateStatus() {
  CVehicleState* s = state;
  if (s == nullptr) return;
  if (s->health <= 0.0f) {
    if (s->airborne == 0) PlayerDeath();
    return;
  }
  const float dt = simDt;
  if ((s->thermal.flags & QWEP_THERMAL_ACTIVE) != 0) {
    // The thermal update is scaled by the model's bounding radius, or by 1 when there is no node
    // or no positive radius.
    const float scale = s->modelNode != nullptr && s->modelNode->sphereRadius > 0.0f ? s->modelNode->sphereRadius : 1.0f;
    s->frozen = qWepThermalUpdate(&s->thermal, scale) == QWEP_THERMAL_FROZEN ? 1 : 0;
  }
  if (s->burning != 0) {
    if (simNow > s->burnEndTime) {
      StopFire(s);
    } else {
      // A fire floor lights the vehicle without a weapon: it burns as the tuning's hot weapon does.
      if (s->burnWeapon == nullptr) {
        if (WeaponDef* hot = PlayerTuningValues()->makeHot) {
          s->burnWeapon = hot;
          s->burnDamage = hot->damage;
        }
      }
      if (s->burnAnim == nullptr && s->modelNode != nullptr && PlayerTuningValues()->burningAnim != nullptr) {
        s->burnAnim = qEffAnimStart(PlayerTuningValues()->burningAnim, s->modelNode);
      }
      // The burn damage is per second: 10 with a step of 0.02 costs 0.2 each time, about 40 over a
      // full 4 seconds. Remote vehicles burn visibly but lose no health here.
      if (s->driveState != DRIVE_REMOTE) OwnDamage(this, s->burnDamage * dt);
    }
  }
  // The health is tested again because the burn step above may already have killed the vehicle.
  if (s->selfDamagePending != 0 && s->health > 0.0f) {
    OwnDamage(this, MaxHealth(s));
    // Cleared after the damage, because a death animation chosen inside that call reads the flag
    // to pick the shock animation.
    s->selfDamagePending = 0;
  }
  if (this == VehiclePlayer() && s->health > 0.0f && PlayerHealthFraction() < 0.25f) {
    LowHealthAlarm(0);
    const PlayerTuning* t = PlayerTuningValues();
    // The warning repeats no sooner than lowShieldInterval after the last one; a fraction of
    // exactly 0.25 does not trigger it.
    if (t->lowShieldSound != nullptr && simNow >= g.nextWarning) {
      g.warning = VehicleSoundOpsInUse()->play(t->lowShieldSound, 1.0f);
      g.nextWarning = simNow + t->lowShieldInterval;
    }
  }
}

// ---- Module values ----

void PlayerSetImmune(int32 on) {
  CVehicle* player = VehiclePlayer();
  if (player != nullptr && player->state != nullptr) player->state->invulnerable = on != 0 ? 1 : 0;
}

void LowHealthAlarm(int32 on) {
  const VehicleSoundOps* ops = VehicleSoundOpsInUse();
  if (on == 0) {
    if (g.alarm != nullptr) ops->stop(g.alarm);
    g.alarm = nullptr;
    return;
  }
  qSndSound* sound = PlayerTuningValues()->alarmSound;
  // A voice already held is not started a second time, so repeated calls with on set are harmless.
  if (g.alarm == nullptr && sound != nullptr) g.alarm = ops->play(sound, 1.0f);
}

void StopHealthSounds() {
  LowHealthAlarm(0);
  if (g.warning != nullptr) VehicleSoundOpsInUse()->stop(g.warning);
  g.warning = nullptr;
}

int32 DestroyedVehicleCount() { return g.destroyed; }
// Reports the type and amount of the latest drop and returns the number since the last reset;
// either pointer may be null.
int32 DamageDropCount(int32* lastType, int32* lastAmount) {
  if (lastType != nullptr) *lastType = g.dropType;
  if (lastAmount != nullptr) *lastAmount = g.dropAmount;
  return g.drops;
}

void DamageReset() {
  // The voices must be stopped before g is overwritten, or their handles would be lost while they
  // still play.
  StopHealthSounds();
  g = DamageState{};
}

// ---- vehicle_status ----

void VehicleClearStatusEffects(CVehicle* vehicle) {
  if (vehicle != nullptr) vehicle->ClearStatusEffects();
}
// Before any death since the last reset the saved value is -1, and the current setting is returned
// instead.
int32 PlayerDeathSteeringMode() { return g.savedSteering >= 0 ? g.savedSteering : CfgGetSteeringMode(); }
int32 PlayerDeathCameraMode() { return g.savedCamera >= 0 ? g.savedCamera : CfgGetCameraMode(); }
