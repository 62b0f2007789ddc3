// vehicle_weapons_sensor: the player's target sensor (candidates near the player, one line of
// sight a frame in turn, the HUD markers and the primary's lock targets) and the "Mines" save
// handler with its 96-byte records.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "game/ai_update.h"
#include "game/hud.h"
#include "game/vehicle.h"
#include "game/vehicle_weapons.h"
#include "platform/bytes/bytes.h"
#include "qClass/qclass.h"
#include "qError/qerror.h"
#include "qModel/vmod_init.h"
#include "qUtil/qutil.h"
#include "qWeapon/qweapon.h"
#include "save/qsave.h"

namespace {

// Rebuilt on every update, so the pointers are only used within the update that collected them.
struct Candidate {
  TargetEntry* entry;
  CVehicle* vehicle;  // null for a turret
  Vec3 point;
};

// Shared by the whole sensor. `candidates` and `turretSeen` run in parallel, and only their first
// `count` entries are meaningful.
struct SensorState {
  int32 turn = 0;
  int32 count = 0;
  Candidate candidates[SENSOR_CANDIDATES];
  u8 turretSeen[SENSOR_CANDIDATES] = {};
  SensorSightTest sight = nullptr;
  SensorTurretProbe turret = nullptr;
  int32 registered = 0;
};
SensorState g;

// Without an installed test the camera's line of sight decides, so clearing the hook with null
// restores the default.
int32 Sight(vwNode* ignore, const Vec3* point) {
  return g.sight != nullptr ? g.sight(ignore, point, 1) : LineOfSightFromCamera(ignore, point, 1);
}

// Height is ignored and the distance is a diamond, not a circle: offsets of 400 and 300 sum to 700
// and fail, though the straight line is only 500.
bool Near(const Vec3& a, const Vec3& b) { return std::fabs(a.x - b.x) + std::fabs(a.z - b.z) < float(SENSOR_RANGE); }

// Refills the list from the target list. The caller must have checked the player's state, which is
// read here unguarded.
void Collect(const CVehicle* player) {
  g.count = 0;
  const Vec3& at = player->state->position;
  const float now = simNow;
  for (TargetEntry* e = TargetListHead(); e != nullptr; e = e->next) {
    if (e->kind == TARGET_VEHICLE) {
      CVehicle* v = static_cast<CVehicle*>(e->object);
      if (v == nullptr || v == player || v->state == nullptr) continue;
      CVehicleState* s = v->state;
      // Alerts expire before the filters below, so a vehicle that is dead, out of range or in
      // another zone still loses its alert.
      if (s->aiAlerted != 0 && now > s->aiAlertTime) s->aiAlerted = 0;
      if (s->driveState == DRIVE_PLAYER || s->driveState == DRIVE_DEAD) continue;
      if (vModZoneSetsMatch(&s->zones, vModGetZoneFilter()) == 0 || !Near(s->position, at)) continue;
      // Once the list is full, later entries are dropped, but the walk goes on so that their
      // alerts still expire.
      if (g.count < SENSOR_CANDIDATES) {
        g.candidates[g.count++] = Candidate{e, v, s->targetPoint};
      }
    } else if (e->kind == TARGET_TURRET && g.turret != nullptr) {
      Vec3 p{};
      if (g.turret(e->object, &p) == 0 || !Near(p, at)) continue;
      if (g.count < SENSOR_CANDIDATES) {
        g.turretSeen[g.count] = 0;
        g.candidates[g.count++] = Candidate{e, nullptr, p};
      }
    }
  }
}

bool Visible(int32 i) {
  const Candidate& c = g.candidates[i];
  // A vehicle's last sight result is stored on the vehicle itself, so it survives the rebuild of
  // the list and a change of index.
  return c.vehicle != nullptr ? (c.vehicle->state->nodeFlags & 1u) != 0 : g.turretSeen[i] != 0;
}

// Resets the lock count first, so an empty slot, spent ammo or a weapon without guidance leaves no
// stale locks.
void PickLocks(CVehicleState* s) {
  const WeaponSlot* slot = s->primarySlot;
  const WeaponDef* w = slot != nullptr ? slot->weapon : nullptr;
  s->lockCount = 0;
  if (w == nullptr) return;
  if ((w->flags & QWEP_FLAG_TETHER_GUIDED) != 0) {
    // Points at the player's live look point, so the target moves with it. Ammo is not checked in
    // this case.
    s->lockTargets[0] = VehicleLockTarget{&s->lookPoint, nullptr};
    s->lockCount = 1;
  } else if (slot->ammo > 0.0f && (w->flags & QWEP_FLAG_MULTI_TARGET) != 0) {
    // Picks land in a buffer sized for all the HUD markers, then at most VEHICLE_LOCK_TARGETS are
    // copied: ten picks would give a lock count of 8.
    VehicleLockTarget picked[HUD_MAX_MARKERS] = {};
    const int32 n = HudPickTarget(2, picked);
    for (int32 i = 0; i < n && i < VEHICLE_LOCK_TARGETS; ++i) s->lockTargets[s->lockCount++] = picked[i];
  } else if (slot->ammo > 0.0f && (w->flags & QWEP_FLAG_LOCK_ON) != 0) {
    s->lockCount = HudPickTarget(1, s->lockTargets) != 0 ? 1 : 0;
  }
}

}  // namespace

void TargetSensorSetSightTest(SensorSightTest test) { g.sight = test; }
void TargetSensorSetTurretProbe(SensorTurretProbe probe) { g.turret = probe; }
int32 TargetSensorCandidateCount() { return g.count; }

// Restarts the turn and empties the list. The installed sight test and turret probe stay.
void TargetSensorReset() {
  g.turn = 0;
  g.count = 0;
}

void UpdateTargetSensor() {
  CVehicle* player = VehiclePlayer();
  if (player == nullptr || player->state == nullptr) return;
  Collect(player);
  // The guard also keeps the modulo below from dividing by zero.
  if (g.count > 0) {
    // One sight line a frame: each test casts through the scene, too dear for every candidate.
    const int32 i = g.turn++ % g.count;
    // With three candidates, turn 7 tests index 1 and turn 8 index 2. The others are shown from
    // their stored result.
    Candidate& c = g.candidates[i];
    if (c.vehicle != nullptr) {
      CVehicleState* s = c.vehicle->state;
      // The sight line ends 3 units above the target point, while the marker is placed on the
      // point itself.
      const Vec3 eye{s->targetPoint.x, s->targetPoint.y + 3.0f, s->targetPoint.z};
      const int32 seen = Sight(s->modelNode, &eye);
      s->nodeFlags = seen != 0 ? 1u : 0u;
      if (seen != 0 && HudAddTargetMarker(c.entry, &s->targetPoint) != 0) {
        s->aiAlerted = 1;
        // Each successful turn renews the alert for 3 seconds. At 60 updates a second, a full list
        // of 99 comes round in 1.65 seconds, before the alert runs out.
        s->aiAlertTime = simNow + 3.0f;
      }
    } else {
      g.turretSeen[i] = Sight(nullptr, &c.point) != 0 ? 1 : 0;
    }
    for (int32 k = 0; k < g.count; ++k) {
      // The candidate tested this frame is skipped because its marker is handled separately.
      if (k != i && Visible(k)) HudAddTargetMarker(g.candidates[k].entry, &g.candidates[k].point);
    }
    if (Visible(i) && c.vehicle == nullptr) HudAddTargetMarker(c.entry, &c.point);
  }
  // Runs even with no candidates, so the locks of an earlier frame are cleared.
  PickLocks(player->state);
  HudUpdateTargetGauge(nullptr);
}

// ---- "Mines" ----

namespace {

// Byte offsets in the record: the dummy flag at 0, then name, position, scale and owner. The owner
// field ends at 60 + 36 = 96, the record size; moving any offset makes existing saves unreadable.
constexpr int32 kMineName = 4, kMinePosition = 36, kMineScale = 48, kMineOwner = 60;
constexpr int32 kMineNameSize = 32, kMineOwnerSize = 36;

// The player's row 4 and 5 weapons (their mines are what a save keeps).
int32 MineWeapons(WeaponDef* out[4]) {
  // Two rows of two sides give at most four weapons, which is what the callers' arrays hold. Empty
  // slots are skipped, and without a player the result is 0.
  int32 n = 0;
  CVehicle* player = VehiclePlayer();
  if (player == nullptr || player->state == nullptr) return 0;
  for (int32 r = 4; r <= 5; ++r) {
    for (const WeaponSlot* slot : {&player->state->weaponRows[r].left, &player->state->weaponRows[r].right}) {
      if (slot->weapon != nullptr) out[n++] = slot->weapon;
    }
  }
  return n;
}

// The first node in use with that description wins, so duplicates resolve by array order. Returns
// null when none matches.
vwNode* NodeByDescription(const char* text) {
  vwNode* nodes = vwNodeArrayGet();
  const int32 n = vwNodeArrayCapacity();
  for (int32 i = 0; nodes != nullptr && i < n; ++i) {
    if (vwNodeIsInUse(&nodes[i]) != 0 && std::strcmp(nodes[i].description, text) == 0) return &nodes[i];
  }
  return nullptr;
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vec3 LoadVec(const u8* p) { return Vec3{plat::LoadF32LE(p), plat::LoadF32LE(p + 4), plat::LoadF32LE(p + 8)}; }
void StoreVec(u8* p, const Vec3& v) {
  plat::StoreF32LE(p, v.x);
  plat::StoreF32LE(p + 4, v.y);
  plat::StoreF32LE(p + 8, v.z);
}

}  // namespace

void MineRecordEncode(u8* out, int32 dummy, const char* weapon, const Vec3& position, const Vec3& scale,
                      const char* owner) {
  // Zeroing first ends both strings, since the copies stop one byte short of their fields: 31
  // characters for the weapon, 35 for the owner.
  std::memset(out, 0, MINE_RECORD_SIZE);
  plat::StoreS32LE(out, dummy);
  if (weapon != nullptr) std::strncpy(reinterpret_cast<char*>(out + kMineName), weapon, kMineNameSize - 1);
  StoreVec(out + kMinePosition, position);
  StoreVec(out + kMineScale, scale);
  if (owner != nullptr) std::strncpy(reinterpret_cast<char*>(out + kMineOwner), owner, kMineOwnerSize - 1);
}

// Everything is checked before the mine is placed, so a refused record changes nothing in the
// world.
int32 MineRecordApply(const u8* data, int32 size) {
  if (data == nullptr || size != MINE_RECORD_SIZE) {
    qERR(QERR_WARNING, "saved game: a mine record of %d bytes (not %d) is not used", int(size), int(MINE_RECORD_SIZE));
    return 0;
  }
  // The stored names need not end inside their fields.
  char name[kMineNameSize + 1] = {};
  char owner[kMineOwnerSize + 1] = {};
  std::memcpy(name, data + kMineName, kMineNameSize);
  std::memcpy(owner, data + kMineOwner, kMineOwnerSize);
  const Vec3 position = LoadVec(data + kMinePosition);
  const Vec3 scale = LoadVec(data + kMineScale);
  WeaponDef* weapons[4] = {};
  const int32 n = MineWeapons(weapons);
  WeaponDef* w = nullptr;
  for (int32 i = 0; i < n; ++i) {
    // The weapon is found again by its block name among the player's current row 4 and 5 weapons.
    if (weapons[i]->blockName != nullptr && std::strcmp(weapons[i]->blockName, name) == 0) w = weapons[i];
  }
  if (w == nullptr || !Finite(position) || !Finite(scale)) {
    qERR(QERR_WARNING, "saved game: mine of \"%s\" is not a mine the player lays; skipped", name);
    return 0;
  }
  // An empty owner name, or one no node carries, places the mine with a null owner.
  Projectile* p = qWepPlaceMine(w, &position, owner[0] != '\0' ? NodeByDescription(owner) : nullptr);
  if (p == nullptr) return 0;
  // The scale can only be set now, as the node comes with the placed mine.
  if (p->node != nullptr) vwObject3DSetScale(p->node, scale.x, scale.y, scale.z);
  return 1;
}

// The dummy record goes first, even when there are no mines, because loading it clears the field.
// The first failed write ends the save with 0.
int SaveMines(CQSaveContext* context, void*) {
  u8 record[MINE_RECORD_SIZE];
  MineRecordEncode(record, 1, "", Vec3{0.0f, 0.0f, 0.0f}, Vec3{1.0f, 1.0f, 1.0f}, "Dummy");
  if (qSaveWriteChunk(context, "DummyMineData", record, MINE_RECORD_SIZE) != 1) return 0;
  WeaponDef* weapons[4] = {};
  const int32 n = MineWeapons(weapons);
  int32 index = 0;
  for (int32 i = 0; i < n; ++i) {
    for (Projectile* p = qWepFirstLive(weapons[i]); p != nullptr; p = qWepNextLive(p)) {
      Vec3 scale{1.0f, 1.0f, 1.0f};
      if (p->node != nullptr) vwObject3DGetScale(p->node, &scale.x, &scale.y, &scale.z);
      MineRecordEncode(record, 0, weapons[i]->blockName, p->position, scale,
                       p->owner != nullptr ? p->owner->description : "");
      char chunk[24];
      // Index 7 gives "MineData007". From 1000 on the number simply grows wider, which still fits
      // the buffer and the prefix test in LoadMines.
      std::snprintf(chunk, sizeof chunk, "MineData%03d", int(index++));
      if (qSaveWriteChunk(context, chunk, record, MINE_RECORD_SIZE) != 1) return 0;
    }
  }
  return 1;
}

// The dummy chunk must arrive before the mine chunks, or it would remove mines just restored.
// Unknown chunk names return 0.
int LoadMines(CQSaveContext*, const char* chunk, void* data, int size, void*) {
  if (chunk == nullptr) return 0;
  if (std::strcmp(chunk, "DummyMineData") == 0) {
    // The saved game's mines replace those lying now.
    WeaponDef* weapons[4] = {};
    const int32 n = MineWeapons(weapons);
    for (int32 i = 0; i < n; ++i) qWepRemoveAll(weapons[i]);
    return 1;
  }
  if (std::strncmp(chunk, "MineData", 8) != 0) return 0;
  // The result is ignored: one refused record does not make this handler report failure.
  MineRecordApply(static_cast<const u8*>(data), size);
  return 1;
}

void MinesRegisterSaveHandler() { qSaveRegisterHandler("Mines", SaveMines, LoadMines, MINES_SAVE_ORDER, nullptr); }
