// player_save: the saved records of the vehicles ("VehicleList") and of the player ("Player"),
// and the player record a won mission carries into the next.
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "game/ai_net.h"
#include "game/game_modules.h"
#include "game/hud.h"
#include "game/mission.h"
#include "game/player_load.h"
#include "game/vehicle.h"
#include "game/vehicle_collision.h"
#include "game/vehicle_damage.h"
#include "game/vehicle_modes.h"
#include "game/vehicle_types.h"
#include "platform/bytes/bytes.h"
#include "qClass/cls_copy.h"
#include "qClass/qclass.h"
#include "qEffect/qeffect.h"
#include "qError/qerror.h"
#include "qModel/vmod_init.h"
#include "qUtil/qutil.h"
#include "qWeapon/qweapon.h"
#include "save/qsave.h"

namespace {

constexpr char kVehicleSizeText[] = "Vehicle save data structure has been modified. Cannot use this save set.";
constexpr char kPlayerSizeText[] = "Player save data structure has been modified. Cannot use this save set.";

// Field offsets of the two records.
enum : int32 {
  // Byte offsets are the save format, so moving one makes existing saves unreadable. Word 0 holds
  // the record size; three-float fields take 12 bytes, so angles fill 4..15 and the position
  // 16..27. The last word, at 124, ends the record at 128.
  kVAngles = 4,
  kVPosition = 16,
  kVNetId = 28,
  kVAiMode = 32,
  // Two words: the previous mode at 36 and the saved mode at 40.
  kVAiModes = 36,
  kVAttackRange = 44,
  kVReturnRange = 48,
  kVPursuit = 52,
  kVAway = 64,
  kVActivateRange = 76,
  // Three words at 80, 84 and 88: disabled, alerted, sensor slot.
  kVAiFlags = 80,
  kVAiState = 92,
  kVDriveState = 108,
  kVHealthFraction = 112,
  kVHealth = 116,
  kVCanisters = 120,
  kVModeId = 124,

  // Each selection is a pair of words, row then side, so the secondary pair lies 8 bytes after the
  // primary.
  kPPrimary = 4,
  kPSecondary = 12,
  // Ten rows of 20 bytes fill 20..219, right up to the health fraction. Within a row: selected
  // side, then an availability word and an ammo float for the left slot, then the same for the
  // right.
  kPRows = 20,
  kPRowSize = 20,
  kPHealthFraction = 220,
  kPScore = 224,
  kPAbilities = 228,
  kPModeId = 260,
  kPCameraTranslation = 264,
  kPCameraRotation = 276,
  kPZones = 288,
  // The older 292-byte record ends exactly here, so nothing from this offset on may be read before
  // the size is known to be 320.
  kPThermal = 292,
};

// Writes 12 bytes, little-endian, whatever the layout of Vec3 in memory; GetVec is the exact
// inverse.
void PutVec(u8* p, const Vec3& v) {
  plat::StoreF32LE(p, v.x);
  plat::StoreF32LE(p + 4, v.y);
  plat::StoreF32LE(p + 8, v.z);
}
Vec3 GetVec(const u8* p) { return Vec3{plat::LoadF32LE(p), plat::LoadF32LE(p + 4), plat::LoadF32LE(p + 8)}; }

// Gives 0 when the vehicle has no current mode or the mode has no modal, so the result can be
// stored without a check.
int32 ModeId(const CVehicle* v) {
  return v->currentMode != nullptr && v->currentMode->modal != nullptr ? v->currentMode->modal->modeId : 0;
}

// Maps a saved index to the state word, shared by saving and loading so both keep one order. The
// order is part of the record format, and the first three entries are the ones PlayerRecordApply
// carries over. The index must be 0..7; it is not checked here.
int32* Abilities(CVehicleState* s, int32 i) {
  int32* words[8] = {&s->hasAmphib, &s->hasHover, &s->hasSub,  &s->submerged,
                     &s->overWater, &s->inLava,   &s->overLava, &s->reachedLand};
  return words[i];
}

// Matches a chunk to a vehicle by the exact, case-sensitive name of its model node, the same
// string SaveVehicleList uses as chunk name. Vehicles without a node are passed over, and the
// first match in list order is returned.
CVehicle* VehicleNamed(const char* name) {
  for (CVehicle* v = VehicleListHead(); v != nullptr; v = v->next) {
    const vwNode* n = v->state->modelNode;
    if (n != nullptr && std::strcmp(n->description, name) == 0) return v;
  }
  return nullptr;
}

// Any side but 0 means right, and the row is used as an index unchecked, so record values must
// have passed WeaponsSound first.
WeaponSlot* SlotAt(CVehicleState* s, int32 row, int32 side) {
  WeaponRow& r = s->weaponRows[row];
  return side == 0 ? &r.left : &r.right;
}

// Runs of float fields {offset, count}: every float a record was written with is a number, so
// one that is not marks a damaged record (it would put a vehicle or the camera nowhere).
struct FloatRun {
  // The offset is in bytes from the start of the record, the count in floats: {4, 6} covers bytes
  // 4..27.
  int32 offset, count;
};
bool FloatsFinite(const u8* b, std::initializer_list<FloatRun> runs) {
  for (const FloatRun& r : runs) {
    for (int32 i = 0; i < r.count; ++i) {
      if (!std::isfinite(plat::LoadF32LE(b + r.offset + 4 * i))) return false;
    }
  }
  return true;
}

// The four runs rely on neighbouring fields: angles with position, attack with return range,
// pursuit point with away direction and activation range (3 + 3 + 1 floats), health fraction with
// health. Integer words between them are left out, since their bits need not form a finite float.
bool VehicleFloatsFinite(const u8* b) {
  return FloatsFinite(b, {{kVAngles, 6}, {kVAttackRange, 2}, {kVPursuit, 7}, {kVHealthFraction, 2}});
}

// The size must already be known to be one of the two record sizes. Only the full record has the
// heat fields tested.
bool PlayerFloatsFinite(const u8* b, int32 size) {
  for (int32 r = 0; r < VEHICLE_WEAPON_ROWS; ++r) {
    // The ammo floats sit at +8 and +16 of a row; for row 3, which starts at 80, that is 88 and
    // 96.
    const int32 row = kPRows + kPRowSize * r;
    if (!FloatsFinite(b, {{row + 8, 1}, {row + 16, 1}})) return false;
  }
  // Six floats from the camera translation take in the rotation that follows it.
  if (!FloatsFinite(b, {{kPHealthFraction, 1}, {kPCameraTranslation, 6}})) return false;
  return size != PLAYER_RECORD_SIZE || FloatsFinite(b, {{kPThermal + 8, 2}, {kPThermal + 20, 1}});
}

void BuildVehicle(const CVehicle* v, u8* b) {
  const CVehicleState* s = v->state;
  std::memset(b, 0, VEHICLE_RECORD_SIZE);
  plat::StoreS32LE(b, VEHICLE_RECORD_SIZE);
  for (int32 i = 0; i < 3; ++i) plat::StoreF32LE(b + kVAngles + 4 * i, s->angles[i]);
  PutVec(b + kVPosition, s->position);
  plat::StoreS32LE(b + kVNetId, s->aiNetId);
  plat::StoreS32LE(b + kVAiMode, s->aiMode);
  plat::StoreS32LE(b + kVAiModes, s->aiPrevMode);
  plat::StoreS32LE(b + kVAiModes + 4, s->aiSavedMode);
  plat::StoreF32LE(b + kVAttackRange, s->aiAttackRangeSq);
  plat::StoreF32LE(b + kVReturnRange, s->aiReturnRangeSq);
  PutVec(b + kVPursuit, s->aiPursuitPoint);
  PutVec(b + kVAway, s->aiAwayDir);
  plat::StoreF32LE(b + kVActivateRange, s->aiActivateRangeSq);
  const int32 flags[3] = {s->aiDisabled, s->aiAlerted, s->aiSensorSlot};
  for (int32 i = 0; i < 3; ++i) plat::StoreS32LE(b + kVAiFlags + 4 * i, flags[i]);
  const int32 ai[4] = {s->aiActive, s->aiReverse, s->aiStrategy, s->aiSavedStrategy};
  for (int32 i = 0; i < 4; ++i) plat::StoreS32LE(b + kVAiState + 4 * i, ai[i]);
  plat::StoreS32LE(b + kVDriveState, s->driveState);
  plat::StoreF32LE(b + kVHealthFraction, s->healthFraction);
  plat::StoreF32LE(b + kVHealth, s->health);
  plat::StoreS32LE(b + kVCanisters, s->canisters);
  // Only the player's vehicle stores its mode here, the others 0. LoadVehicleList does not read
  // this word; the player's mode is restored from the "Player" record.
  plat::StoreS32LE(b + kVModeId, v == VehiclePlayer() ? ModeId(v) : 0);
}

// The weapon part of the player's record: a side other than 0 or 1, or a row outside 0..9, is
// refused before anything is applied.
bool WeaponsSound(const u8* b) {
  // Pass 0 reads the primary pair at 4 and 8, pass 1 the secondary pair at 12 and 16.
  for (int32 k = 0; k < 2; ++k) {
    const int32 row = plat::LoadS32LE(b + kPPrimary + 8 * k);
    const int32 side = plat::LoadS32LE(b + kPPrimary + 8 * k + 4);
    if (row < 0 || row >= VEHICLE_WEAPON_ROWS || (side != 0 && side != 1)) return false;
  }
  for (int32 r = 0; r < VEHICLE_WEAPON_ROWS; ++r) {
    const int32 side = plat::LoadS32LE(b + kPRows + kPRowSize * r);
    if (side != 0 && side != 1) return false;
  }
  return true;
}

// Needs a record that WeaponsSound accepted, because rows and sides become indexes here. Slots are
// filled before the selection is made, so the ammo handed to the HUD at the end is the restored
// one.
void ApplyWeapons(CVehicleState* s, const u8* b) {
  for (int32 r = 0; r < VEHICLE_WEAPON_ROWS; ++r) {
    const u8* p = b + kPRows + kPRowSize * r;
    WeaponRow& row = s->weaponRows[r];
    row.selectedSide = plat::LoadS32LE(p);
    WeaponSlot* slots[2] = {&row.left, &row.right};
    for (int32 k = 0; k < 2; ++k) {
      const bool available = plat::LoadS32LE(p + 4 + 8 * k) != 0;
      // Only the availability bit comes from the record; the slot's other flags keep their present
      // values.
      slots[k]->flags = available ? slots[k]->flags | WEAPON_SLOT_AVAILABLE : slots[k]->flags & ~WEAPON_SLOT_AVAILABLE;
      slots[k]->ammo = plat::LoadF32LE(p + 8 + 8 * k);
    }
    // The HUD has one entry per row, so it gets the selected side only, and the entry is cleared
    // when that side is not available.
    WeaponSlot* shown = row.selectedSide == 0 ? &row.left : &row.right;
    HudSetWeaponAmmo(r, row.selectedSide, shown->ammo);
    if ((shown->flags & WEAPON_SLOT_AVAILABLE) != 0) {
      HudSetWeaponSlotState(r, row.selectedSide);
    } else {
      HudClearWeaponSlot(r);
    }
  }
  WeaponSlot* primary = SlotAt(s, plat::LoadS32LE(b + kPPrimary), plat::LoadS32LE(b + kPPrimary + 4));
  WeaponSlot* secondary = SlotAt(s, plat::LoadS32LE(b + kPSecondary), plat::LoadS32LE(b + kPSecondary + 4));
  if (primary != s->primarySlot) s->primarySlot = primary;
  if (secondary != s->secondarySlot) s->secondarySlot = secondary;
  HudSelectWeapon(primary->row, primary->side, primary->ammo);
  HudSelectWeapon(secondary->row, secondary->side, secondary->ammo);
}

// A null slot is written as row 0, side 0, which WeaponsSound accepts and which loads back as the
// left slot of row 0.
void PutSlot(u8* p, const WeaponSlot* slot) {
  plat::StoreS32LE(p, slot != nullptr ? slot->row : 0);
  plat::StoreS32LE(p + 4, slot != nullptr ? slot->side : 0);
}

}  // namespace

// ---- VehicleList ----

int SaveVehicleList(CQSaveContext* context, void*) {
  for (CVehicle* v = VehicleListHead(); v != nullptr; v = v->next) {
    // The node's name is the chunk name, so a vehicle without a node has nothing to be saved under
    // and is skipped without failing the save.
    if (v->state->modelNode == nullptr) continue;
    u8 b[VEHICLE_RECORD_SIZE];
    BuildVehicle(v, b);
    // The first chunk that cannot be written ends the save with 0.
    if (qSaveWriteChunk(context, v->state->modelNode->description, b, VEHICLE_RECORD_SIZE) != 1) return 0;
  }
  return 1;
}

int LoadVehicleList(CQSaveContext*, const char* chunk, void* data, int size, void*) {
  if (data == nullptr || size != VEHICLE_RECORD_SIZE) {
    qERR(QERR_WARNING, "%s", kVehicleSizeText);
    return 0;
  }
  const u8* b = static_cast<const u8*>(data);
  CVehicle* v = chunk != nullptr ? VehicleNamed(chunk) : nullptr;
  // A record whose vehicle is not in this mission is ignored and counts as success.
  if (v == nullptr) return 1;
  // All refusals come before the first write to the state, so a rejected record leaves the vehicle
  // as it was.
  if (!VehicleFloatsFinite(b)) {
    qERR(QERR_WARNING, "saved game: vehicle %s has a value that is no number; its record is not used", chunk);
    return 0;
  }
  const int32 drive = plat::LoadS32LE(b + kVDriveState);
  // Saved games are single-player: a remote vehicle has no player to follow.
  if (drive < DRIVE_PLAYER_IDLE || drive > DRIVE_HELD || drive == DRIVE_REMOTE) {
    qERR(QERR_WARNING, "saved game: vehicle %s has drive state %d; its record is not used", chunk, int(drive));
    return 0;
  }
  CVehicleState* s = v->state;
  const bool player = v == VehiclePlayer();
  // Taken before the record overwrites driveState; the revival step below needs the old value.
  const int32 wasState = s->driveState;
  // The record holds no velocities, so the vehicle starts at rest instead of keeping its motion
  // from before the load.
  s->velocity = s->localVelocity = s->prevVelocity = Vec3{0.0f, 0.0f, 0.0f};
  for (int32 i = 0; i < 3; ++i) s->angles[i] = plat::LoadF32LE(b + kVAngles + 4 * i);
  s->position = GetVec(b + kVPosition);
  s->aiNetId = plat::LoadS32LE(b + kVNetId);
  s->aiMode = plat::LoadS32LE(b + kVAiMode);
  s->aiPrevMode = plat::LoadS32LE(b + kVAiModes);
  s->aiSavedMode = plat::LoadS32LE(b + kVAiModes + 4);
  s->aiAttackRangeSq = plat::LoadF32LE(b + kVAttackRange);
  s->aiReturnRangeSq = plat::LoadF32LE(b + kVReturnRange);
  s->aiPursuitPoint = GetVec(b + kVPursuit);
  s->aiAwayDir = GetVec(b + kVAway);
  s->aiActivateRangeSq = plat::LoadF32LE(b + kVActivateRange);
  s->aiDisabled = plat::LoadS32LE(b + kVAiFlags);
  s->aiAlerted = plat::LoadS32LE(b + kVAiFlags + 4);
  s->aiSensorSlot = plat::LoadS32LE(b + kVAiFlags + 8);
  s->aiActive = plat::LoadS32LE(b + kVAiState);
  s->aiReverse = plat::LoadS32LE(b + kVAiState + 4);
  s->aiStrategy = plat::LoadS32LE(b + kVAiState + 8);
  s->aiSavedStrategy = plat::LoadS32LE(b + kVAiState + 12);
  s->driveState = drive;
  s->healthFraction = plat::LoadF32LE(b + kVHealthFraction);
  s->health = plat::LoadF32LE(b + kVHealth);
  s->canisters = plat::LoadS32LE(b + kVCanisters);
  // AI timers are not saved. They restart from the current game time, and the attack end is the
  // dwell from now: with a dwell of 2 at time 50 it becomes 52.
  const float now = qFrameClock.gameTime;
  s->aiNextCheck = s->aiHideTime = s->aiHideTime2 = s->aiNextHide = s->aiLastAttack = s->aiStrategyTime = now;
  s->aiAttackEnd = s->aiAttackDwell + now;
  // Angles and position must already be in the state, since this call and the orientation rebuild
  // work from them.
  VehicleSetPosition(v, &s->position, s->angles[1]);
  v->RebuildOrientation();
  if (!player) v->RunDynamics();
  AiReleasePath(v);
  // The path networks are the AI's: an AI vehicle whose network or home node is gone waits.
  if (s->driveState == DRIVE_AI && (s->aiNet == nullptr || s->aiHomeNode == nullptr)) s->driveState = DRIVE_DEAD;
  // The path position is not in the record, so the AI starts again from its home node with no link
  // taken.
  s->aiNode = s->aiHomeNode;
  s->aiLink = 0;
  vwNode* model = s->modelNode;
  // Handles a vehicle that is dead now but alive in the record: its "healthy" part goes back to
  // zero offset and rotation, and one death animation is reset, the sub-death one if it exists.
  // This tests the final drive state, so an AI vehicle just set to DRIVE_DEAD for lack of a
  // network is not revived.
  if (!player && wasState == DRIVE_DEAD && s->driveState != DRIVE_DEAD) {
    if (vwNode* healthy = vwNodeFindDescendant(model, "healthy")) {
      vwObject3DSetTranslate(healthy, 0.0f, 0.0f, 0.0f);
      vwObject3DSetRotate(healthy, 0.0f, 0.0f, 0.0f);
    }
    if (s->subDeathAnim != nullptr) {
      qEffAnimReset(s->subDeathAnim, model);
    } else if (s->deathAnim != nullptr) {
      qEffAnimReset(s->deathAnim, model);
    }
  }
  // Also follows the final drive state, so a vehicle without its path network is hidden.
  vwNodeSetActive(model, s->driveState != DRIVE_DEAD ? 1 : 0);
  vwNodeReloadWritableTextures(model);
  // Drops the zones held from before the load, both in the state and on the node.
  vModZoneSetClear(&s->zones);
  vwNodeSetZoneID(model, vwNODE_NO_ZONE);
  return 1;
}

// ---- Player ----

int32 PlayerRecordBuild(u8* b) {
  CVehicle* v = VehiclePlayer();
  if (v == nullptr || b == nullptr) return 0;
  CVehicleState* s = v->state;
  // The two pointer words of the heat state, at +16 and +24, are never stored below; this clear is
  // what makes them 0.
  std::memset(b, 0, PLAYER_RECORD_SIZE);
  plat::StoreS32LE(b, PLAYER_RECORD_SIZE);
  PutSlot(b + kPPrimary, s->primarySlot);
  PutSlot(b + kPSecondary, s->secondarySlot);
  for (int32 r = 0; r < VEHICLE_WEAPON_ROWS; ++r) {
    u8* p = b + kPRows + kPRowSize * r;
    const WeaponRow& row = s->weaponRows[r];
    plat::StoreS32LE(p, row.selectedSide);
    plat::StoreS32LE(p + 4, (row.left.flags & WEAPON_SLOT_AVAILABLE) != 0 ? 1 : 0);
    plat::StoreF32LE(p + 8, row.left.ammo);
    plat::StoreS32LE(p + 12, (row.right.flags & WEAPON_SLOT_AVAILABLE) != 0 ? 1 : 0);
    plat::StoreF32LE(p + 16, row.right.ammo);
  }
  // The fraction comes from the player-side value, not from the healthFraction in the vehicle
  // state, which the vehicle's own record saves.
  plat::StoreF32LE(b + kPHealthFraction, PlayerHealthFraction());
  plat::StoreS32LE(b + kPScore, PlayerScore());
  for (int32 i = 0; i < 8; ++i) plat::StoreS32LE(b + kPAbilities + 4 * i, *Abilities(s, i));
  plat::StoreS32LE(b + kPModeId, ModeId(v));
  // Without a camera the record gets zeros, which still pass the float check on loading.
  Vec3 t{0.0f, 0.0f, 0.0f}, r{0.0f, 0.0f, 0.0f};
  if (vwNode* camera = CMission::Camera()) {
    vwCameraGetTranslate(camera, &t.x, &t.y, &t.z);
    vwCameraGetRotate(camera, &r.x, &r.y, &r.z);
  }
  PutVec(b + kPCameraTranslation, t);
  PutVec(b + kPCameraRotation, r);
  const vModZoneSet* zones = PlayerZoneFilterCopy();
  // One count byte and three id bytes fill 288..291, the last four bytes the older record has.
  b[kPZones] = zones->count;
  for (int32 i = 0; i < 3; ++i) b[kPZones + 1 + i] = zones->ids[i];
  // The pointer words (the glow light, the node) are written 0; the weapon by its id.
  const ThermalState& th = s->thermal;
  u8* p = b + kPThermal;
  plat::StoreU32LE(p, th.flags);
  // With no weapon the id is -1.
  plat::StoreS32LE(p + 4, th.weapon != nullptr ? th.weapon->id : -1);
  plat::StoreF32LE(p + 8, th.current);
  plat::StoreF32LE(p + 12, th.target);
  // Stored as time left, because the game clock may differ at the load: a hold until 62.5 saved at
  // 60 is written as 2.5, and loaded at time 10 it runs until 12.5.
  plat::StoreF32LE(p + 20, th.holdUntil - qFrameClock.gameTime);
  return 1;
}

int SavePlayer(CQSaveContext* context, void*) {
  CVehicle* v = VehiclePlayer();
  // Having no player vehicle, or one without a node, is no failure: no chunk is written and the
  // save goes on.
  if (v == nullptr || v->state->modelNode == nullptr) return 1;
  u8 b[PLAYER_RECORD_SIZE];
  PlayerRecordBuild(b);
  return qSaveWriteChunk(context, v->state->modelNode->description, b, PLAYER_RECORD_SIZE) == 1 ? 1 : 0;
}

int LoadPlayer(CQSaveContext*, const char*, void* data, int size, void*) {
  const u8* b = static_cast<const u8*>(data);
  // The order matters: null and size are tested first because the two checks after them read deep
  // into the record.
  if (b == nullptr || (size != PLAYER_RECORD_SIZE && size != PLAYER_RECORD_OLD_SIZE) || !WeaponsSound(b) ||
      !PlayerFloatsFinite(b, size)) {
    qERR(QERR_WARNING, "%s", kPlayerSizeText);
    return 0;
  }
  CVehicle* v = VehiclePlayer();
  if (v == nullptr) return 1;
  CVehicleState* s = v->state;
  ApplyWeapons(s, b);
  // A type without positive health falls back to 1, which avoids a division by zero. With health
  // 50 of a type's 200 the gauge shows 0.25.
  const float typeHealth = s->common != nullptr && s->common->health > 0.0f ? s->common->health : 1.0f;
  // Health and canisters are not part of this record; they are read from the vehicle state, as
  // LoadVehicleList left it.
  HudSetNaniteGauge(s->health / typeHealth);
  HudSetCanisterCount(s->canisters);
  PlayerSetHealthFraction(plat::LoadF32LE(b + kPHealthFraction));
  PlayerSetScore(plat::LoadS32LE(b + kPScore));
  HudSetScore(PlayerScore());
  // All eight words are replaced, unlike in PlayerRecordApply, where abilities are only added.
  for (int32 i = 0; i < 8; ++i) *Abilities(s, i) = plat::LoadS32LE(b + kPAbilities + 4 * i);
  const int32 mode = plat::LoadS32LE(b + kPModeId);
  VehicleSetMode(v, mode, 1);
  // Until the mode changes exist, the record of that mode becomes current as it is.
  if (ModeId(v) != mode) v->SelectMode(mode);
  s->modeChangeTime = 0.0f;
  if (vwNode* camera = CMission::Camera()) {
    const Vec3 t = GetVec(b + kPCameraTranslation), r = GetVec(b + kPCameraRotation);
    vwCameraSetTranslate(camera, t.x, t.y, t.z);
    vwCameraSetRotate(camera, r.x, r.y, r.z);
  }
  // Runs for both record sizes, so heat or frost from before the load is gone even when the record
  // has none to restore.
  qWepThermalClear(&s->thermal);
  s->frozen = 0;
  if (size == PLAYER_RECORD_SIZE) {
    const u8* p = b + kPThermal;
    const uint32 flags = plat::LoadU32LE(p);
    WeaponDef* weapon = qWepFindById(plat::LoadS32LE(p + 4));
    // A weapon this mission does not know leaves the vehicle without heat or frost.
    if ((flags & QWEP_THERMAL_ACTIVE) != 0 && weapon != nullptr) {
      s->thermal.flags = flags;
      s->thermal.weapon = weapon;
      s->thermal.current = plat::LoadF32LE(p + 8);
      s->thermal.target = plat::LoadF32LE(p + 12);
      // The light and node pointers cannot come from a file: the light starts as null and the node
      // is this vehicle's own.
      s->thermal.light = nullptr;
      s->thermal.holdUntil = plat::LoadF32LE(p + 20) + qFrameClock.gameTime;
      s->thermal.node = s->modelNode;
      // A time step of 0 applies the restored state without advancing it.
      qWepThermalApply(weapon, &s->thermal, 0.0f);
    }
  }
  // Writes through the returned pointer into the player-side copy; the vehicle's own zone set is
  // not touched here.
  vModZoneSet* zones = PlayerZoneFilterCopy();
  zones->count = b[kPZones];
  for (int32 i = 0; i < 3; ++i) zones->ids[i] = b[kPZones + 1 + i];
  if (s->driveState == DRIVE_DEAD && s->deathAnim != nullptr) qEffAnimReset(s->deathAnim, s->modelNode);
  // The HUD is refreshed last, once weapons, mode and heat are all in place.
  v->RefreshHud();
  HudRedrawFrame();
  ObstacleFlagsRestore();
  return 1;
}

int32 PlayerRecordApply(const u8* b, int32 size) {
  CVehicle* v = VehiclePlayer();
  // Stricter than LoadPlayer: the size word inside the record must also equal the given size. A
  // record that says 320 but arrives with 292 bytes is refused.
  if (v == nullptr || b == nullptr || (size != PLAYER_RECORD_SIZE && size != PLAYER_RECORD_OLD_SIZE) ||
      plat::LoadS32LE(b) != size || !WeaponsSound(b) || !PlayerFloatsFinite(b, size)) {
    return 0;
  }
  CVehicleState* s = v->state;
  // Mode, camera, zones, heat and the remaining five ability words are left alone, because they
  // belong to the mission that was won.
  ApplyWeapons(s, b);
  PlayerSetHealthFraction(plat::LoadF32LE(b + kPHealthFraction));
  PlayerSetScore(plat::LoadS32LE(b + kPScore));
  // The new mission's abilities stay; the ones the player earned come along.
  for (int32 i = 0; i < 3; ++i) *Abilities(s, i) |= plat::LoadS32LE(b + kPAbilities + 4 * i) != 0 ? 1 : 0;
  return 1;
}

void RegisterVehicleSaveHandlers() {
  // The vehicle records have to be loaded before the player's: LoadPlayer uses the health,
  // canisters and drive state that LoadVehicleList sets. The two order values express this, 100
  // before 200.
  qSaveRegisterHandler("VehicleList", SaveVehicleList, LoadVehicleList, VEHICLE_SAVE_ORDER, nullptr);
  qSaveRegisterHandler("Player", SavePlayer, LoadPlayer, PLAYER_SAVE_ORDER, nullptr);
}
