// pickup: the 40 pickup types and what taking one does to a vehicle. The live pickups, their
// placement, touch, removal and respawn are not built yet: nothing lies in the world to take.
#include "game/pickup.h"

#include <cstdio>
#include <cstring>

#include "game/game_modules.h"
#include "game/hud.h"
#include "game/player_load.h"
#include "game/vehicle.h"
#include "game/vehicle_types.h"
#include "qError/qerror.h"
#include "qUtil/qutil.h"
#include "qWeapon/qweapon.h"

namespace {

constexpr int32 kCanisterLimit = 3;
// Type 36 is refused at kCanisterLimit or above, so a canister taken later cannot raise this
// count.
constexpr int32 kUnlimitedCanisters = 123456789;
constexpr float kDefaultAmmoLimit = 50.0f;  // a slot without its weapon's limit
int32 g_nextNetId = 0;

// The row order matters: PickupTypeRow and PickupApply index by id while PickupFindType returns
// typeId, so a moved row must keep its typeId equal to its index. Ammunition row i and weapon row
// i + 17 share a weapon row and side, as 13 and 30 both name row 8 left. ApplyWeapon tells the two
// kinds apart by weaponName alone.
PickupType g_types[PICKUP_TYPE_COUNT] = {
    {nullptr, 515, 0, 30, "ERFPG_AMMO", 1, 1},
    {nullptr, 517, 1, 3, "HEMORTAR_AMMO", 2, 0},
    {nullptr, 519, 2, 3, "QMORTAR_AMMO", 2, 1},
    {nullptr, 526, 3, 10, "FREON_AMMO", 3, 0},
    {nullptr, 523, 4, 10, "NAPALM_AMMO", 3, 1},
    {nullptr, 545, 5, 5, "P_HEMINE_AMMO", 4, 0},
    {nullptr, 547, 6, 5, "P_QMINE_AMMO", 4, 1},
    {nullptr, 549, 7, 5, "R_HEMINE_AMMO", 5, 0},
    {nullptr, 551, 8, 5, "R_QMINE_AMMO", 5, 1},
    {nullptr, 553, 9, 10, "LOCKON_LASER_AMMO", 6, 0},
    {nullptr, 555, 10, 10, "LASER_SABRE_AMMO", 6, 1},
    {nullptr, 557, 11, 2, "SONIC_CANNON_AMMO", 7, 0},
    {nullptr, 559, 12, 10, "ARC_SABRE_AMMO", 7, 1},
    {nullptr, 521, 13, 3, "MISSILE_AMMO", 8, 0},
    {nullptr, 561, 14, 5, "GUIDED_MISSILE_AMMO", 8, 1},
    {nullptr, 565, 15, 1, "NUKE_AMMO", 9, 0},
    {nullptr, 563, 16, 1, "GUIDED_NUKE_AMMO", 9, 1},
    {"wep_1.1", 516, 17, 30, "ERFPG_WEAPON", 1, 1},
    {"wep_2.0", 518, 18, 3, "HEMORTAR_WEAPON", 2, 0},
    {"wep_2.1", 520, 19, 3, "QMORTAR_WEAPON", 2, 1},
    {"wep_3.0", 527, 20, 10, "FREON_WEAPON", 3, 0},
    {"wep_3.1", 524, 21, 10, "NAPALM_WEAPON", 3, 1},
    {"wep_4.0", 546, 22, 5, "P_HEMINE_WEAPON", 4, 0},
    {"wep_4.1", 548, 23, 5, "P_QMINE_WEAPON", 4, 1},
    {"wep_5.0", 550, 24, 5, "R_HEMINE_WEAPON", 5, 0},
    {"wep_5.1", 552, 25, 5, "R_QMINE_WEAPON", 5, 1},
    {"wep_6.0", 554, 26, 10, "LOCKON_LASER_WEAPON", 6, 0},
    {"wep_6.1", 556, 27, 10, "LASER_SABRE_WEAPON", 6, 1},
    {"wep_7.0", 558, 28, 10, "SONIC_CANNON_WEAPON", 7, 0},
    {"wep_7.1", 560, 29, 10, "ARC_SABRE_WEAPON", 7, 1},
    {"wep_8.0", 522, 30, 3, "MISSILE_WEAPON", 8, 0},
    {"wep_8.1", 562, 31, 5, "GUIDED_MISSILE_WEAPON", 8, 1},
    {"wep_9.0", 566, 32, 1, "NUKE_WEAPON", 9, 0},
    {"wep_9.1", 564, 33, 1, "GUIDED_NUKE_WEAPON", 9, 1},
    {nullptr, 528, 34, 60, "NANITE", 0, 0},
    {nullptr, 586, 35, 100, "NANITE100", 0, 0},
    {nullptr, 525, 36, 1, "NANO-CANISTER", 0, 0},
    {nullptr, 577, 37, 1, "PUP_AMPHIB", 0, 0},
    {nullptr, 578, 38, 1, "PUP_HOVER", 0, 0},
    {nullptr, 581, 39, 1, "PUP_SUB", 0, 0},
};

// Other vehicles go through the same state changes; this test keeps their HUD calls off the
// player's display.
bool IsPlayer(const CVehicle* v) { return v == VehiclePlayer(); }

// The HUD tells only the player what was taken (or refused).
void Post(const CVehicle* v, const char* text) {
  if (IsPlayer(v) && text != nullptr) HudPostMessage(text, 5.0f);
}
// The row's name, copied: the text lookup's buffer is reused by the next lookup.
struct RowName {
  char text[128];
  explicit RowName(const PickupType& t) {
    // A missing text falls back to the key. A name longer than 127 characters is cut by snprintf
    // but still terminated.
    const char* name = qLocGetText(t.messageId);
    std::snprintf(text, sizeof text, "%s", name != nullptr ? name : t.key);
  }
};

// Health added up to the type's full health (full: the revive form).
void Heal(CVehicle* v, float amount, bool full) {
  CVehicleState* s = v->state;
  // Without a positive common health 100 stands in, which also keeps the division below from
  // dividing by zero. With a most of 200, health 150 and amount 60, the sum 210 is cut to 200 and
  // the fraction becomes 1.
  const float most = s->common != nullptr && s->common->health > 0.0f ? s->common->health : 100.0f;
  s->health = full ? most : (s->health + amount < most ? s->health + amount : most);
  s->healthFraction = s->health / most;
  if (IsPlayer(v)) {
    PlayerSetHealthFraction(s->healthFraction);
    HudSetNaniteGauge(s->healthFraction);
  }
}

// Here x is the slot the type names and o the opposite side of the same row. Only ammunition for a
// slot at its limit is refused. A weapon is taken even when its slot is full, and so is ammunition
// for an unlimited slot, whose count stays as it is.
int32 ApplyWeapon(const PickupType& t, int32 amount, CVehicle* v) {
  CVehicleState* s = v->state;
  const bool player = IsPlayer(v);
  const int32 r = t.weaponRow, side = t.weaponSide;
  WeaponRow& row = s->weaponRows[r];
  WeaponSlot& x = side == 0 ? row.left : row.right;
  WeaponSlot& o = side == 0 ? row.right : row.left;
  const bool weaponRow = t.weaponName != nullptr;
  // The unlimited count is a marker matched by equality, so it is tested before any sum could
  // change it.
  const bool unlimited = x.ammo == kWepUnlimitedAmmo;
  const float limit = x.weapon != nullptr ? x.weapon->ammoLimit : kDefaultAmmoLimit;
  char text[256];
  if (!weaponRow && !unlimited && x.ammo >= limit) {
    // The temporary RowName lives to the end of the full expression, so its text is still valid
    // inside the call.
    if (qLocFormatText(text, sizeof text, 567, RowName(t).text) > 0) Post(v, text);
    return 0;
  }
  if (amount == 0) amount = t.amount;
  bool showAmmo = true;
  if (weaponRow && (x.flags & WEAPON_SLOT_AVAILABLE) == 0) {
    x.flags |= WEAPON_SLOT_AVAILABLE;
    // A weapon new to the vehicle leaves the row on its other side when that side is available and
    // has ammunition: only the image changes and the count is not shown. Otherwise this side
    // becomes the row's selected one.
    if ((o.flags & WEAPON_SLOT_AVAILABLE) != 0 && o.ammo > 0.0f) {
      if (player) HudSetWeaponSlotImage(r, side);
      showAmmo = false;
    } else {
      if (player) HudSetWeaponSlotState(r, side);
      row.selectedSide = side;
    }
  } else if (!weaponRow && x.ammo <= 0.0f) {
    if (player && &x == s->primarySlot) HudSetWeaponSlotState(r, side + 3);
    // The refilled side becomes the row's selection only if the other side is empty too.
    if (o.ammo <= 0.0f) row.selectedSide = side;
  }
  if (!unlimited) {
    // With 30 rounds, a pickup of 30 and a limit of 50, the sum 60 is cut to 50.
    const float sum = x.ammo + float(amount);
    x.ammo = sum < limit ? sum : limit;
    if (player && showAmmo) HudSetWeaponAmmo(r, side, x.ammo);
  }
  const RowName name(t);
  const int32 n = amount == 1 ? qLocFormatText(text, sizeof text, 575, name.text)
                              : qLocFormatText(text, sizeof text, 576, amount, name.text);
  if (n > 0) Post(v, text);
  // The new weapon takes over from its row's other side.
  if (weaponRow && r != 1 && s->primarySlot == &o) {
    s->primarySlot = &x;
    s->primaryRow = r;
    row.selectedSide = side;
    VehicleSelectPrimaryWeapon(v, &o, &x);
  }
  return 1;
}

// Every weapon with unlimited ammunition.
void ApplyArsenal(CVehicle* v) {
  CVehicleState* s = v->state;
  const bool player = IsPlayer(v);
  if (player) {
    // The rows of both chosen slots are cleared on the HUD first; the slots stay chosen and are
    // shown again after the loop.
    if (s->primarySlot != nullptr) HudClearWeaponSlot(s->primarySlot->row);
    if (s->secondarySlot != nullptr) HudClearWeaponSlot(s->secondarySlot->row);
  }
  // Row 0 is skipped because weapon rows start at 1; in the type table 0 only marks types without
  // a weapon.
  for (int32 r = 1; r < VEHICLE_WEAPON_ROWS; ++r) {
    WeaponRow& row = s->weaponRows[r];
    for (WeaponSlot* slot : {&row.left, &row.right}) {
      slot->flags |= WEAPON_SLOT_AVAILABLE;
      slot->ammo = kWepUnlimitedAmmo;
    }
    row.selectedSide = 0;
    if (player) {
      HudSetWeaponSlotImage(r, 1);
      HudSetWeaponAmmo(r, 0, kWepUnlimitedAmmo);
      HudSetWeaponAmmo(r, 1, kWepUnlimitedAmmo);
      HudSetWeaponSlotState(r, 0);
    }
  }
  if (player) {
    // This follows the loop so that slot->ammo already holds the unlimited count.
    for (WeaponSlot* slot : {s->primarySlot, s->secondarySlot}) {
      if (slot != nullptr) HudSelectWeapon(slot->row, slot->side, slot->ammo);
    }
  }
}

}  // namespace

const PickupType* PickupTypeRow(int32 id) { return id >= 0 && id < PICKUP_TYPE_COUNT ? &g_types[id] : nullptr; }

int32 PickupFindType(const char* key) {
  if (key == nullptr) return -1;
  for (const PickupType& t : g_types) {
    if (std::strcmp(t.key, key) == 0) return t.typeId;
  }
  return -1;
}

// Id 0 is a real type (ERFPG_AMMO), so a caller must recognise a miss by the return value and not
// by the id.
int32 PickupTypeByKey(const char* key, int32* id) {
  const int32 found = PickupFindType(key);
  if (id != nullptr) *id = found < 0 ? 0 : found;
  return found < 0 ? 0 : 1;
}

int32 PickupTouch(vwNode*, CVehicle*) { return 0; }

// No pickup was placed, none was made or went: nothing to tell.
void PickupNetSync() {}

// Types 0 to 33 go to ApplyWeapon, the others are handled in the switch. Each path that returns 0
// leaves the vehicle's state unchanged.
int32 PickupApply(int32 type, int32 amount, CVehicle* v) {
  if (v == nullptr || v->state == nullptr) return 0;
  CVehicleState* s = v->state;
  const bool player = IsPlayer(v);
  if (type >= 0 && type <= 33) return ApplyWeapon(g_types[type], amount, v);
  switch (type) {
    case 34:
    case 35: {
      // Posted before the health test, so a refused repair still shows its name.
      Post(v, qLocGetText(g_types[type].messageId));
      const float most = s->common != nullptr && s->common->health > 0.0f ? s->common->health : 100.0f;
      // Refusal starts above 99 percent: with a most of 200, health 199 gives 0.995 and is
      // refused, while 190 gives 0.95 and is repaired.
      if (s->health / most > 0.99f) return 0;
      // Type 35 asks for the full form, so its amount is ignored; type 34 adds 60 unless the
      // caller gives another amount.
      Heal(v, float(amount != 0 ? amount : g_types[type].amount), type == 35);
      return 1;
    }
    case 36:
      Post(v, qLocGetText(525));
      if (s->canisters >= kCanisterLimit) return 0;
      ++s->canisters;
      if (player) HudSetCanisterCount(s->canisters);
      return 1;
    case 37:
    case 38:
    case 39:
      Post(v, qLocGetText(g_types[type].messageId));
      (type == 37 ? s->hasAmphib : type == 38 ? s->hasHover : s->hasSub) = 1;
      // Types 37, 38 and 39 become the icon numbers 1, 2 and 3.
      if (player) HudSetModeIcon(type - 36, 1);
      return 1;
    case PICKUP_ALL_WEAPONS:
      Post(v, qLocGetText(579));
      ApplyArsenal(v);
      return 1;
    case PICKUP_FULL_REPAIR:
      Post(v, qLocGetText(525));
      // Unlike types 34 and 35, this effect is not refused near full health.
      Heal(v, 0.0f, true);
      return 1;
    case PICKUP_UNLIMITED_CANISTERS:
      Post(v, qLocGetText(583));
      s->canisters = kUnlimitedCanisters;
      // The HUD gets the normal limit of 3, not the huge stored count.
      if (player) HudSetCanisterCount(kCanisterLimit);
      return 1;
    default:
      // Negative types, 40 to 900 and those above 903 end here.
      qERR(QERR_WARNING, "Unhandled Pickup Type: %d", int(type));
      return 0;
  }
}

void PickupRespawnTick(vwNode*) {}

// Live pickups are not made yet: none is found, made or described.
CPickup* PickupFindById(int32) { return nullptr; }
int32 PickupTakeAnimRunning(const CPickup*) { return 0; }
int32 PickupTypeRowExists(int32 typeIndex) { return PickupTypeRow(typeIndex) != nullptr ? 1 : 0; }
CPickup* PickupSpawnFromNet(const PickupNetInfo&) { return nullptr; }
void PickupSetNextId(int32 id) { g_nextNetId = id; }
int32 PickupNextId() { return g_nextNetId; }
void PickupDelete(CPickup*) {}
void PickupTakenElsewhere(CPickup*) {}
void PickupAirdrop(int32, const Vec3&) {}
int32 PickupDescribe(const CPickup*, PickupNetInfo*) { return 0; }
CPickup* PickupDropWeapon(CVehicle*) { return nullptr; }
