// vehicle_weapons: the slots from the type's weapon list, selection, the switching animation,
// the per-frame weapon update, firing and ammunition.
#include "game/vehicle_weapons.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "game/cfg.h"
#include "game/force_feedback.h"
#include "game/game_math.h"
#include "game/hud.h"
#include "game/mission.h"
#include "game/player_camera.h"
#include "game/vehicle.h"
#include "game/vehicle_types.h"
#include "qClass/qclass.h"
#include "qError/qerror.h"
#include "qInput/qinput.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_project.h"
#include "qUtil/qutil.h"
#include "qWeapon/qweapon.h"

namespace {

constexpr float kLauncherDrop = 0.4f;  // how far a launcher sinks into the body
constexpr float kKick = 1.5f;
constexpr float kFireKickScale = 0.015151516f;  // DAMAGE x this is the fire kick's strength
constexpr float kScrollRate = 2.0f;

// The id and text of the last message posted, kept for VehicleLastPostedText. Id 0 is the cleared
// state.
int32 g_lastText = 0;
char g_lastTextBody[256] = {};

// The sentinel is compared exactly, so code that changes ammo must test this first and leave the
// value alone.
bool Unlimited(float ammo) { return ammo == kSlotUnlimitedAmmo; }
bool Has(const WeaponDef* w, uint32 flag) { return w != nullptr && (w->flags & flag) != 0; }
bool Guided(uint32 state) { return state == WEAPON_GUIDED_VIEW || state == WEAPON_GUIDED; }

void SetActive(vwNode* node, int32 on) {
  if (node != nullptr) vwNodeSetActive(node, on);
}

void ShowSlot(const WeaponSlot* slot, int32 on) {
  if (slot == nullptr) return;
  SetActive(slot->launcher, on);
  SetActive(slot->launcherRight, on);
}

// The launcher drop below its rest height and its squash in y and z.
void PlaceLauncher(vwNode* node, const Vec3& rest, float drop, float squash) {
  if (node == nullptr) return;
  vwObject3DSetTranslate(node, rest.x, rest.y - drop, rest.z);
  vwObject3DSetScale(node, 1.0f, squash, squash);
  vwObject3DSetRotate(node, 0.0f, 0.0f, 0.0f);
}

// The doors open by shrinking: scale 1 is closed and 0.001 is open.
void SetDoors(CVehicleState* s, float scaleX) {
  for (vwNode* door : {s->doorLeftNode, s->doorRightNode}) {
    if (door != nullptr) vwObject3DSetScale(door, scaleX, 1.0f, 1.0f);
  }
}

// Stops the beam of the present primary slot, so it has to run before primarySlot is changed.
void StopBeam(CVehicleState* s) {
  if (s->beamRunning == 0) return;
  s->beamRunning = 0;
  if (s->primarySlot != nullptr && s->primarySlot->beam != nullptr) qWepBeamStop(s->primarySlot->beam);
}

// Hands the round on the launcher back to the weapons module and forgets it, so a second call does
// nothing.
void ReturnLoaded(WeaponSlot* slot) {
  if (slot->loaded == nullptr) return;
  qWepRemoveProjectile(slot->weapon, slot->loaded);
  slot->loaded = nullptr;
}

int32 ModeId(const CVehicle* v) {
  return v->currentMode != nullptr && v->currentMode->modal != nullptr ? v->currentMode->modal->modeId : -1;
}

// Gives an empty text instead of null, so the result can go straight to the message functions.
const char* Desc(const WeaponSlot* slot) {
  return slot != nullptr && slot->weapon != nullptr && slot->weapon->desc != nullptr ? slot->weapon->desc : "";
}

// The format must hold a single %s. A name too long for the buffer is cut by snprintf, and the
// search then uses the cut name.
vwNode* FindUnder(vwNode* root, const char* format, const char* name) {
  if (root == nullptr) return nullptr;
  char text[VTYPE_NAME_SIZE + 16];
  std::snprintf(text, sizeof text, format, name);
  return vwNodeFindDescendant(root, text);
}

// Looks below the launcher for a node with the launcher's own name plus SCROLL. Null means there
// is nothing to scroll; SecondaryStep tests for it before moving the texture.
Model3D* ScrollModel(vwNode* launcher) {
  if (launcher == nullptr) return nullptr;
  vwNode* node = FindUnder(launcher, "%sSCROLL", launcher->description);
  Model3D* model = nullptr;
  if (node == nullptr || vwNodeGetGraphicsData(node, &model) != 0 || model == nullptr) return nullptr;
  vModSetTextureScroll(model, 1, kScrollRate, 0.0f);
  return model;
}

// Row and side from "wep_<digit>.<0 or 1>"; other names name no slot.
bool SlotOfName(const char* name, int32* row, int32* side) {
  if (name == nullptr || std::strncmp(name, "wep_", 4) != 0) return false;
  // The tests run from left to right and stop at the first mismatch, so a short name is not read
  // past its end. "wep_3.1" is row 3, side 1; text after the side digit is not looked at.
  if (name[4] < '0' || name[4] > '9' || name[5] != '.' || (name[6] != '0' && name[6] != '1')) return false;
  *row = name[4] - '0';
  *side = name[6] - '0';
  return true;
}

bool CodeListed(const int32* codes, int32 code) {
  // A code is row x 16 + side and 0 ends the list. A null list holds no code, not even 0.
  for (int32 i = 0; codes != nullptr && codes[i] != 0; ++i) {
    if (codes[i] == code) return true;
  }
  // Code 0 (row 0 left) ends a list, so it is listed wherever a list exists.
  return codes != nullptr && code == 0;
}

bool Usable(const WeaponSlot* slot) {
  return slot->weapon != nullptr && (slot->flags & WEAPON_SLOT_AVAILABLE) != 0 && slot->ammo > 0.0f;
}

WeaponSlot* SlotAt(CVehicleState* s, int32 row, int32 side) {
  return side != 0 ? &s->weaponRows[row].right : &s->weaponRows[row].left;
}

// The index comes from ComputeMuzzle: 0 and 1 are the secondary's left and right launchers, 2 the
// primary's. Other values are ignored.
void Kick(CVehicleState* s, int32 which) {
  if (which >= 0 && which < 3) s->kickback[which].value = kKick;
}

void CountShot(const CVehicle* v) {
  if (v == VehiclePlayer()) CMission::State().stats[MISSION_STAT_SHOTS_FIRED]++;
}

// A shot straight from the muzzle: along aimDirection when the aim is overridden (or asked),
// else toward the aim point. 1 when the weapons module took it.
int32 PlainLaunch(CVehicle* v, WeaponSlot* slot, const Vec3* muzzle, bool alongAim) {
  CVehicleState* s = v->state;
  Vec3 dir = s->aimDirection;
  if (!alongAim && s->aimOverride == 0) {
    Vec3 to{};
    // With the aim point right at the muzzle there is no direction to take, so aimDirection stays
    // in use.
    if (qMthVecDirection(muzzle, &s->aimPoint, &to) > 0.0f) dir = to;
  }
  if (qWepFire(slot->weapon, s->modelNode, &s->zones, muzzle, &dir, &s->velocity, v, nullptr) == nullptr) return 0;
  if (v == VehiclePlayer()) {
    if (CQForceFeedback* ff = ForceFeedbackEffects()) ff->PlayJolt();
  }
  return 1;
}

// Fires the round that sits on the launcher. FireWeapon calls this before TakeShot, so the ammo
// seen here still includes this shot.
int32 LoadedLaunch(CVehicle* v, WeaponSlot* slot) {
  CVehicleState* s = v->state;
  WeaponDef* w = slot->weapon;
  Projectile* p = slot->loaded;
  if (s->driveState == DRIVE_REMOTE && Guided(s->weaponState)) {
    // A remote player fires again while its last guided one still flies.
    for (int32 row : {8, 9}) {
      if (WeaponDef* other = s->weaponRows[row].right.weapon) qWepDetonate(other, nullptr, s->modelNode);
    }
    // The flying round is given up and a new one taken for this shot. If none can be had, the slot
    // is left unloaded and nothing is fired.
    qWepRemoveProjectile(w, p);
    p = slot->loaded = qWepTakeProjectile(w, s->modelNode);
    if (p == nullptr) return 0;
  }
  Projectile* launched = qWepFire(w, s->modelNode, &s->zones, &s->primaryLaunch, &s->aimDirection, &s->velocity, v, p);
  if (launched == nullptr) {
    // The shot was refused: a round that no longer hangs under a parent goes back on the launcher,
    // so it stays visible and can be fired later.
    if (p->node != nullptr && p->node->parentCount == 0 && slot->launcher != nullptr) {
      vwNodeAddChild(slot->launcher, p->node);
    }
    return 0;
  }
  if (Has(w, QWEP_FLAG_TETHER_GUIDED)) {
    // The slot keeps pointing at the flying projectile, because GuidedStep watches it to learn
    // when the flight ends. For the player the request makes GuidedStep open the guided view in
    // the same frame.
    slot->loaded = launched;
    s->weaponState = WEAPON_GUIDED;
    if (v == VehiclePlayer()) s->guidedViewRequest = 1;
  } else {
    slot->loaded = nullptr;
    // This shot is not yet taken off. Ammo 2 leaves one round, so reloading starts; ammo 1 was the
    // last and leaves the state alone.
    if (slot->ammo > 1.0f) {
      s->weaponState = WEAPON_RELOAD_WAIT;
      s->switchTimer = 0.0f;
    }
  }
  // A reload lowers and raises the same launcher, so the old slot of the switch is this one.
  s->pendingWeapon = slot;
  return 1;
}

void TakeShot(WeaponSlot* slot) {
  if (Unlimited(slot->ammo)) return;
  // A beam can leave a fraction of a shot, so 0.4 ends at 0 and not below.
  slot->ammo -= 1.0f;
  if (slot->ammo < 0.0f) slot->ammo = 0.0f;
}

// The launch of a new RELOAD round onto the slot's launcher.
void LoadRound(CVehicleState* s, WeaponSlot* slot) {
  // Loads just a RELOAD weapon with ammo left and an empty launcher, so a round already there is
  // not lost.
  if (!Has(slot->weapon, QWEP_FLAG_RELOAD) || slot->ammo <= 0.0f || slot->loaded != nullptr) return;
  slot->loaded = qWepTakeProjectile(slot->weapon, s->modelNode);
  if (slot->loaded != nullptr && slot->loaded->node != nullptr && slot->launcher != nullptr) {
    vwNodeAddChild(slot->launcher, slot->loaded->node);
  }
}

// One frame of the switching animation, states 2 to 64.
void SwitchStep(CVehicle* v, float dt) {
  // pendingWeapon goes down and primarySlot comes up; in a reload both are the same slot. The
  // states run from reload wait through lowering, closing, exchanging, opening and raising to
  // ready. Each movement takes a quarter of a second, as its timer is multiplied by 4.
  CVehicleState* s = v->state;
  WeaponSlot* old = s->pendingWeapon;
  WeaponSlot* slot = s->primarySlot;
  switch (s->weaponState) {
    case WEAPON_RELOAD_WAIT:
      s->switchTimer += dt;
      if (s->switchTimer > 0.3f) {
        s->weaponState = WEAPON_LOWERING;
        s->switchTimer = 0.0f;
        v->PlayVehicleSound(VEHICLE_SND_WEAPON_UP, 1.0f);
      }
      break;
    case WEAPON_LOWERING: {
      s->switchTimer += dt;
      // Halfway, at 0.125 seconds, the launcher is 0.2 lower and squashed to 0.8.
      const float lift = 4.0f * s->switchTimer * kLauncherDrop;
      // Twin guns do not sink into the body, so for them the state merely lets the time pass. A
      // missing old slot counts as twin, which keeps the code below from using a null pointer.
      const bool twin = old == nullptr || (old->flags & WEAPON_SLOT_TWIN) != 0;
      if (lift > kLauncherDrop) {
        if (!twin) PlaceLauncher(old->launcher, old->restPosition, kLauncherDrop, 1.0f - kLauncherDrop);
        s->weaponState = WEAPON_CLOSING_DOORS;
        s->doorTimer = 0.0f;
      } else if (!twin) {
        PlaceLauncher(old->launcher, old->restPosition, lift, 1.0f - kLauncherDrop * 4.0f * s->switchTimer);
      }
      break;
    }
    case WEAPON_CLOSING_DOORS:
      s->doorTimer += dt;
      if (4.0f * s->doorTimer >= 1.0f) {
        SetDoors(s, 1.0f);
        s->weaponState = WEAPON_EXCHANGING;
      } else {
        // The scale grows as the doors close: 0.1 seconds gives 0.4.
        SetDoors(s, 4.0f * s->doorTimer);
      }
      break;
    case WEAPON_EXCHANGING:
      // The old slot is put away before the new one is loaded. In a reload they are the same, and
      // the other order would hand back the round just taken.
      if (old != nullptr && (old->flags & WEAPON_SLOT_TWIN) == 0) {
        ReturnLoaded(old);
        SetActive(old->launcher, 0);
        PlaceLauncher(old->launcher, old->restPosition, 0.0f, 1.0f);
      }
      if (slot != nullptr && (slot->flags & WEAPON_SLOT_TWIN) != 0) {
        v->PlayVehicleSound(VEHICLE_SND_WEAPON_SELECT, 1.0f);
        WeaponRow& row = s->weaponRows[slot->row];
        // Twin guns need no doors and no raising: the other side of the row is hidden, this side
        // is shown and the weapon is ready at once.
        ShowSlot(slot->side != 0 ? &row.left : &row.right, 0);
        ShowSlot(slot, 1);
        s->weaponState = WEAPON_READY;
      } else if (slot != nullptr) {
        LoadRound(s, slot);
        SetActive(slot->launcher, 1);
        // Starts sunk and squashed, exactly where lowering ends, so raising can run the same
        // movement backward.
        PlaceLauncher(slot->launcher, slot->restPosition, kLauncherDrop, 1.0f - kLauncherDrop);
        v->PlayVehicleSound(VEHICLE_SND_WEAPON_UP, 1.0f);
        s->weaponState = WEAPON_OPENING_DOORS;
        s->doorTimer = 0.0f;
      } else {
        s->weaponState = WEAPON_READY;
      }
      break;
    case WEAPON_OPENING_DOORS:
      s->doorTimer += dt;
      // The opening stops at 0.001, so the door scale does not reach 0. After 0.1 seconds it is
      // 0.6.
      if (1.0f - 4.0f * s->doorTimer <= 0.001f) {
        SetDoors(s, 0.001f);
        s->weaponState = WEAPON_RAISING;
        s->switchTimer = 0.0f;
      } else {
        SetDoors(s, 1.0f - 4.0f * s->doorTimer);
      }
      break;
    case WEAPON_RAISING: {
      s->switchTimer += dt;
      s->launcherLift = 4.0f * s->switchTimer * kLauncherDrop;
      if (s->launcherLift >= kLauncherDrop) {
        s->launcherLift = kLauncherDrop;
        if (slot != nullptr) PlaceLauncher(slot->launcher, slot->restPosition, 0.0f, 1.0f);
        s->weaponState = WEAPON_READY;
        s->pendingWeapon = nullptr;
      } else if (slot != nullptr) {
        // Mirrors the lowering: at 0.125 seconds the launcher is still 0.2 down with a squash of
        // 0.8.
        PlaceLauncher(slot->launcher, slot->restPosition, kLauncherDrop - s->launcherLift,
                      1.0f - kLauncherDrop + s->launcherLift);
      }
      break;
    }
    default:
      break;
  }
}

// The guided projectile: its end, and the view switch the fire command asks for.
void GuidedStep(CVehicle* v) {
  CVehicleState* s = v->state;
  // LoadedLaunch stores the fired slot in pendingWeapon; the primary slot is the fallback.
  WeaponSlot* slot = s->pendingWeapon != nullptr ? s->pendingWeapon : s->primarySlot;
  const bool player = v == VehiclePlayer();
  // No loaded projectile, or one without an owner, counts as the end of the flight.
  if (slot == nullptr || slot->loaded == nullptr || slot->loaded->owner == nullptr) {
    if (player) {
      HudShow();
      if (s->camMode == 7) PlayerCamSetMode(8);
    }
    if (slot != nullptr) ReturnLoaded(slot);
    // With ammo left the reload starts at lowering, without the short wait, and the next round is
    // loaded during the exchange. Without ammo the state is ready, and for the player AmmoStep
    // then looks for another weapon.
    s->weaponState = slot != nullptr && slot->ammo > 0.0f ? WEAPON_LOWERING : WEAPON_READY;
    s->switchTimer = 0.0f;
    return;
  }
  if (s->guidedViewRequest == 0) return;
  // One request makes one switch: from guided to guided view, or back again. For the player the
  // HUD and the camera follow.
  s->guidedViewRequest = 0;
  if (s->weaponState == WEAPON_GUIDED) {
    if (player) {
      HudHide();
      PlayerCamSetMode(7);
    }
    s->weaponState = WEAPON_GUIDED_VIEW;
  } else {
    if (player) {
      HudShow();
      PlayerCamSetMode(8);
    }
    s->weaponState = WEAPON_GUIDED;
  }
}

void MineStep(CVehicle* v) {
  CVehicleState* s = v->state;
  // The request is used up even when no mine goes off; in that case the inactive sound answers it.
  // A message is posted for each side of row 5 that set off at least one.
  if (s->mineDetonateRequest == 0) return;
  s->mineDetonateRequest = 0;
  int32 total = 0;
  for (int32 side = 0; side < 2; ++side) {
    WeaponDef* w = SlotAt(s, 5, side)->weapon;
    const int32 count = w != nullptr ? qWepDetonate(w, nullptr, s->modelNode) : 0;
    if (count != 0) VehiclePostText(side == 0 ? TEXT_MINES_LEFT_SET_OFF : TEXT_MINES_RIGHT_SET_OFF, nullptr, count, 5.0f);
    total += count;
  }
  if (total == 0) qWepPlayTriggerInactive();
}

// The player's ammunition: a beam drains it while on; a RELOAD weapon waits for its round; an
// empty primary gives way to the next. False ends this frame's update.
bool AmmoStep(CVehicle* v, float dt) {
  CVehicleState* s = v->state;
  WeaponSlot* slot = s->primarySlot;
  if (slot == nullptr || slot->weapon == nullptr) return true;
  WeaponDef* w = slot->weapon;
  // The drain follows time: at 0.5 seconds per shot a step of 0.05 costs 0.1 of a shot. The last
  // test keeps a rate of 0 out of the division.
  if (s->beamRunning != 0 && !Unlimited(slot->ammo) && w->secondsPerShot > 0.0f) {
    slot->ammo -= dt / w->secondsPerShot;
    if (slot->ammo < 0.0f) slot->ammo = 0.0f;
  }
  if (slot->ammo > 0.0f) {
    // A RELOAD weapon that has ammo but no round on its launcher starts the switch with itself as
    // the old slot.
    if (Has(w, QWEP_FLAG_RELOAD) && s->weaponState == WEAPON_READY && slot->loaded == nullptr) {
      s->weaponState = WEAPON_RELOAD_WAIT;
      s->pendingWeapon = slot;
      s->switchTimer = 0.0f;
    }
    return true;
  }
  // The last guided round is still flying, so the weapon stays selected until GuidedStep sets the
  // state back to ready. Returning false also skips the kickback and secondary steps.
  if (Has(w, QWEP_FLAG_RELOAD) && s->weaponState != WEAPON_READY) return false;
  slot->ammo = 0.0f;
  // The beam belongs to the present primary slot, so it is stopped before another weapon is
  // chosen.
  StopBeam(s);
  HudSetWeaponAmmo(slot->row, slot->side, 0.0f);
  v->SelectNextWeapon();
  return true;
}

void KickbackStep(CVehicleState* s, float dt) {
  // The fade follows time: a fresh kick of 1.5 is about 0.67 after a tenth of a second. Values
  // below 0.01 become 0, so the launcher comes fully to rest.
  const float f = FastExp(-8.09f * dt);
  for (int32 k = 0; k < 3; ++k) {
    VehicleKickback& kick = s->kickback[k];
    kick.value *= f;
    if (kick.value < 0.01f) kick.value = 0.0f;
    // The first two kicks, those of the secondary launchers, move their nodes here; the third just
    // fades. Body z points backward, so a positive value pushes the launcher back, and x is kept.
    if (k < 2 && kick.node != nullptr) {
      float x = 0.0f, y = 0.0f, z = 0.0f;
      vwObject3DGetTranslate(kick.node, &x, &y, &z);
      vwObject3DSetTranslate(kick.node, x, -(s->aimDirection.y * kick.value), kick.value);
    }
  }
}

void SecondaryStep(CVehicle* v) {
  CVehicleState* s = v->state;
  WeaponSlot* slot = s->secondarySlot;
  if (slot == nullptr) return;
  if (slot->scrollLeft != nullptr) vModScrollModelTextures(slot->scrollLeft);
  if (slot->scrollRight != nullptr) vModScrollModelTextures(slot->scrollRight);
  if (s->secondaryFireRequest == 0) return;
  // Cleared before the shot, so a request that cannot be met is dropped instead of being tried
  // again.
  s->secondaryFireRequest = 0;
  const int32 kick = v->ComputeMuzzle(slot, &s->secondarySide, &s->secondaryLaunch);
  if (slot->weapon != nullptr && slot->ammo > 0.0f && PlainLaunch(v, slot, &s->secondaryLaunch, false) != 0) {
    TakeShot(slot);
    // Under water the launcher does not kick, though the shot is still taken and counted.
    if ((slot->flags & WEAPON_SLOT_KICKBACK) != 0 && slot->launcher != nullptr && ModeId(v) != VMODE_SUB) Kick(s, kick);
    CountShot(v);
  }
  // Reached after a fire request, so an empty secondary gives way when the player tries to fire or
  // has just used its last shot.
  if (slot->ammo <= 0.0f) v->CycleSecondary();
}

}  // namespace

// ---- Messages ----

void VehiclePostText(int32 id, const char* insert, int32 number, float seconds) {
  char text[256] = {};
  // insert wins when both are given; number is used just when insert is null.
  if (insert != nullptr) {
    qLocFormatText(text, sizeof text, id, insert);
  } else {
    qLocFormatText(text, sizeof text, id, number);
  }
  g_lastText = id;
  // Both buffers are 256 bytes, so the whole text is copied with its end mark.
  std::memcpy(g_lastTextBody, text, sizeof text);
  HudPostMessage(text, seconds);
}

int32 VehicleLastPostedText(const char** text) {
  // Hands out the module's own buffer, so the text changes with the next post or clear.
  if (text != nullptr) *text = g_lastTextBody;
  return g_lastText;
}

void VehicleClearPostedText() {
  g_lastText = 0;
  g_lastTextBody[0] = '\0';
}

// ---- Module functions ----

const int32* ArenaWeaponCodes(int32 mission) {
  // Each code is row x 16 + side: 16 and 17 are both sides of row 1, 32 is row 2 left, 49 row 3
  // right, 97 row 6 right and 128 row 8 left. The closing 0 ends the list.
  static const int32 kLists[7][4] = {{16, 17, 32, 0}, {16, 17, 97, 0}, {16, 17, 49, 0}, {16, 17, 32, 0},
                                     {16, 17, 128, 0}, {16, 17, 32, 0}, {16, 17, 49, 0}};
  // Mission 7 takes the first list and 13 the last. Another number gives null, and CodeListed then
  // finds no weapon available.
  return mission >= 7 && mission <= 13 ? kLists[mission - 7] : nullptr;
}

int32 WeaponUsableInMode(const WeaponDef* weapon, int32 modeId) {
  if (weapon == nullptr) return 0;
  // A sub can use neither weapons that catch fire nor beams.
  if (modeId == VMODE_SUB && (weapon->flags & (QWEP_FLAG_CATCHES_FIRE | QWEP_FLAG_BEAM)) != 0) return 0;
  return 1;
}

WeaponSlot* VehicleFindWeaponSlot(CVehicle* vehicle, int32 weaponId) {
  if (vehicle == nullptr || vehicle->state == nullptr) return nullptr;
  CVehicleState* s = vehicle->state;
  // Rows 0 and 1 are not searched. An id that is not found gives row 1 left, so a result other
  // than null does not prove a match.
  for (int32 row = 2; row < VEHICLE_WEAPON_ROWS; ++row) {
    for (int32 side = 0; side < 2; ++side) {
      WeaponSlot* slot = SlotAt(s, row, side);
      if (slot->weapon != nullptr && slot->weapon->id == weaponId) return slot;
    }
  }
  return &s->weaponRows[1].left;
}

void VehicleSelectPrimaryWeapon(CVehicle* vehicle, WeaponSlot* previous, WeaponSlot* slot) {
  if (vehicle == nullptr || vehicle->state == nullptr || slot == nullptr) return;
  CVehicleState* s = vehicle->state;
  // Must come before primarySlot changes, because StopBeam stops the beam of the slot stored
  // there.
  StopBeam(s);
  s->primarySlot = slot;
  s->primaryRow = slot->row;
  // The row remembers its side, so coming back to it later brings up the same weapon.
  s->weaponRows[slot->row].selectedSide = slot->side;
  s->primarySide = slot->launchMode == 2 ? 2 : 0;
  s->switchTimer = s->doorTimer = 0.0f;
  // With a previous weapon the full switch runs from lowering. Without one, as in SetupWeapons, it
  // begins at the exchange, and the new slot stands in as the old one.
  if (previous != nullptr) {
    if (vehicle == VehiclePlayer()) vehicle->PlayVehicleSound(VEHICLE_SND_WEAPON_UP, 1.0f);
    s->weaponState = WEAPON_LOWERING;
    s->pendingWeapon = previous;
  } else {
    s->weaponState = WEAPON_EXCHANGING;
    s->pendingWeapon = slot;
  }
  s->kickback[2].node = slot->launcher;
  // The code joins row and side in one number: row 3 right is 301.
  s->primarySelectCode = slot->row * 100 + slot->side;
}

void VehicleSelectSecondaryWeapon(CVehicle* vehicle, WeaponSlot* previous, WeaponSlot* slot) {
  if (vehicle == nullptr || vehicle->state == nullptr || slot == nullptr) return;
  CVehicleState* s = vehicle->state;
  s->secondarySlot = slot;
  s->secondarySide = 2;
  // Secondary weapons change at once, without the doors or the lowering the primary goes through.
  if (previous != nullptr && previous != slot) ShowSlot(previous, 0);
  ShowSlot(slot, 1);
  s->kickback[0].node = slot->launcher;
  s->kickback[1].node = slot->launcherRight;
  s->secondarySelectCode = slot->row * 100 + slot->side;
}

void VehicleWeaponCommand(int32 command) {
  CVehicle* v = VehicleControlled();
  if (v == nullptr || v->state == nullptr || VehicleControlsEnabled() == 0) return;
  if (command == WEAPON_COMMAND_SECONDARY) {
    v->CycleSecondary();
  } else if (command >= WEAPON_COMMAND_FIRST_ROW && command <= WEAPON_COMMAND_LAST_ROW) {
    v->SelectWeaponRow(command);
  }
}

void VehicleWeaponCommandsBind() {
  for (int32 command = WEAPON_COMMAND_SECONDARY; command <= WEAPON_COMMAND_LAST_ROW; ++command) {
    qInCmdSetHandler(command, VehicleWeaponCommand);
  }
}

// Gives back loaded rounds and stops the beams but keeps the beam objects; FreeBeams is what frees
// those.
void VehicleWeaponsRelease(CVehicle* vehicle) {
  if (vehicle == nullptr || vehicle->state == nullptr) return;
  for (WeaponRow& row : vehicle->state->weaponRows) {
    for (WeaponSlot* slot : {&row.left, &row.right}) {
      ReturnLoaded(slot);
      if (slot->beam != nullptr) qWepBeamStop(slot->beam);
    }
  }
  vehicle->state->beamRunning = 0;
}

// ---- Members ----

void CVehicle::FindGunNodes(int32 setup) {
  CVehicleState* s = state;
  if (s == nullptr) return;
  s->gunNode = s->modelNode != nullptr ? vwNodeFindDescendant(s->modelNode, "gun") : nullptr;
  // Zeroed first, so a model without a gun, or a gun without one of the points, leaves zeros and
  // not the values of an earlier model.
  s->gunOffset = s->firePointCentre = s->firePointLeft = s->firePointRight = Vec3{0.0f, 0.0f, 0.0f};
  if (s->gunNode == nullptr) return;
  vwObject3DGetTranslate(s->gunNode, &s->gunOffset.x, &s->gunOffset.y, &s->gunOffset.z);
  const char* names[3] = {"fpnt_c", "fpnt_l", "fpnt_r"};
  Vec3* points[3] = {&s->firePointCentre, &s->firePointLeft, &s->firePointRight};
  for (int32 i = 0; i < 3; ++i) {
    vwNode* n = vwNodeFindDescendant(s->gunNode, names[i]);
    if (n == nullptr) continue;
    vwObject3DGetTranslate(n, &points[i]->x, &points[i]->y, &points[i]->z);
    // The firing points are markers: nothing of them is drawn.
    if (setup != 0 && n->graphics != nullptr) vwNodeSetGraphicsData(n, nullptr);
  }
}

void CVehicle::SetupWeapons() {
  // Reads gunNode, so FindGunNodes has to run before this; without a gun node the slots get no
  // launchers.
  CVehicleState* s = state;
  if (s == nullptr) return;
  // Comes before the slots are reset, as the reset below would lose the pointers to their beams.
  FreeBeams();
  const bool remote = s->driveState == DRIVE_REMOTE;
  for (int32 r = 0; r < VEHICLE_WEAPON_ROWS; ++r) {
    WeaponRow& row = s->weaponRows[r];
    row.selectedSide = 0;
    for (int32 side = 0; side < 2; ++side) {
      WeaponSlot* slot = SlotAt(s, r, side);
      *slot = WeaponSlot{};
      slot->row = r;
      slot->side = side;
      slot->ammo = remote ? kSlotUnlimitedAmmo : 0.0f;
    }
  }
  s->primarySlot = s->secondarySlot = s->pendingWeapon = nullptr;
  const char* name = s->modelNode != nullptr ? s->modelNode->description : "";
  // Beams get 8 segments for vehicle index 1 or a model with "net" in its name, and 1 otherwise.
  const int32 segments = s->index == 1 || std::strstr(name, "net") != nullptr ? 8 : 1;
  const bool network = CfgGetNetwork() != 0;
  const int32 mission = CMission::State().missionNumber;
  const int32* codes = network ? ArenaWeaponCodes(mission) : nullptr;
  WeaponSlot* listed[2] = {nullptr, nullptr};
  for (VehicleTypeWeapon* e = s->common != nullptr ? s->common->weapons.head : nullptr; e != nullptr; e = e->next) {
    int32 r = 0, side = 0;
    if (!SlotOfName(e->weaponName, &r, &side)) {
      qERR(QERR_WARNING, "%s: weapon entry \"%s\" names no slot (wep_<row>.<0 or 1>); skipped", name, e->weaponName);
      continue;
    }
    WeaponSlot* slot = SlotAt(s, r, side);
    slot->weapon = qWepFindByName(e->weaponName);
    // In a network game the arena's list decides. Otherwise a weapon with firstMission 4 is
    // available from mission 4 on, and one with 0 is not available at all.
    const bool available = network ? CodeListed(codes, r * 16 + side)
                                   : e->firstMission != 0 && e->firstMission <= mission;
    slot->flags = (e->twinFlag != 0 ? WEAPON_SLOT_TWIN : 0u) | (e->slotFlag != 0 ? WEAPON_SLOT_KICKBACK : 0u);
    // A weapon name the module does not know stays unavailable, whatever the mission says.
    if (available && slot->weapon != nullptr) slot->flags |= WEAPON_SLOT_AVAILABLE;
    // Remote players fire what their owner fires: their count is never the limit.
    if (!remote) slot->ammo = (slot->flags & WEAPON_SLOT_AVAILABLE) != 0 ? e->startAmmo : 0.0f;
    slot->nextFireTime = 0.0f;
    // The first three slot values hold the bits of floats and are reinterpreted; the fourth is
    // converted as an ordinary number.
    slot->fireInterval = std::bit_cast<float>(e->slotValueA);
    slot->aiMinRange = std::bit_cast<float>(e->slotValueB);
    slot->aiMaxRange = std::bit_cast<float>(e->slotValueC);
    slot->launchMode = static_cast<int32>(e->slotValueD);
    if (s->gunNode != nullptr && slot->weapon != nullptr) {
      if ((slot->flags & WEAPON_SLOT_TWIN) != 0) {
        // Twin launchers hang under the gun and turn with it. A single launcher is looked up under
        // the whole model, and its rest position is stored because the switching animation places
        // it relative to that.
        slot->launcher = FindUnder(s->gunNode, "%s_L", e->weaponName);
        slot->launcherRight = FindUnder(s->gunNode, "%s_R", e->weaponName);
        slot->scrollLeft = ScrollModel(slot->launcher);
        slot->scrollRight = ScrollModel(slot->launcherRight);
        SetActive(slot->launcher, 0);
        SetActive(slot->launcherRight, 0);
      } else {
        slot->launcher = FindUnder(s->modelNode, "%s", e->weaponName);
        if (slot->launcher != nullptr) {
          vwObject3DGetTranslate(slot->launcher, &slot->restPosition.x, &slot->restPosition.y,
                                 &slot->restPosition.z);
          SetActive(slot->launcher, 0);
        }
      }
    }
    if (Has(slot->weapon, QWEP_FLAG_BEAM)) {
      // The beam is given the addresses of the launch point and aim direction, so FireWeapon must
      // keep primaryLaunch up to date while the beam runs.
      slot->beam = qWepNewBeam(slot->weapon, s->modelNode, &s->zones, &s->primaryLaunch, &s->aimDirection, segments);
    }
    if ((slot->flags & WEAPON_SLOT_AVAILABLE) != 0) {
      // Remembers the first two available weapons in the order of the type's list; outside a
      // network game they become primary and secondary.
      if (listed[0] == nullptr) {
        listed[0] = slot;
      } else if (listed[1] == nullptr) {
        listed[1] = slot;
      }
    }
  }
  WeaponSlot* primary = listed[0];
  WeaponSlot* secondary = listed[1];
  if (network) {
    primary = nullptr;
    // In a network game the primary is the first available slot from row 2 upward, left before
    // right, with row 1 left as the fallback. The secondary is taken from row 1, right side first.
    for (int32 r = 2; r < VEHICLE_WEAPON_ROWS && primary == nullptr; ++r) {
      for (int32 side = 0; side < 2 && primary == nullptr; ++side) {
        if ((SlotAt(s, r, side)->flags & WEAPON_SLOT_AVAILABLE) != 0) primary = SlotAt(s, r, side);
      }
    }
    if (primary == nullptr) primary = &s->weaponRows[1].left;
    secondary = (s->weaponRows[1].right.flags & WEAPON_SLOT_AVAILABLE) != 0 ? &s->weaponRows[1].right
                                                                           : &s->weaponRows[1].left;
  }
  s->weaponState = WEAPON_READY;
  // A null previous slot makes the selection start at the exchange, so it replaces the ready state
  // set just above.
  if (primary != nullptr) VehicleSelectPrimaryWeapon(this, nullptr, primary);
  if (secondary != nullptr) VehicleSelectSecondaryWeapon(this, nullptr, secondary);
  if (primary != nullptr) {
    ShowSlot(primary, 1);
    s->primarySide = primary->launchMode == 2 ? 2 : 0;
    s->primarySelectCode = primary->row * 100 + primary->side;
  }
  if (secondary != nullptr) s->secondarySelectCode = secondary->row * 100 + secondary->side;
  s->guidedViewRequest = 0;
  qWepThermalClear(&s->thermal);
  s->thermal.node = s->modelNode;
  MinesRegisterSaveHandler();
}

void CVehicle::SelectWeaponRow(int32 command) {
  CVehicleState* s = state;
  // Command 16 selects row 2. While a switch is running or a projectile is being guided the
  // command is dropped.
  const int32 row = command - 14;
  if (s == nullptr || s->weaponState != WEAPON_READY || row < 0 || row >= VEHICLE_WEAPON_ROWS) return;
  WeaponRow& r = s->weaponRows[row];
  int32 side = r.selectedSide != 0 ? 1 : 0;
  // Choosing the row already in use asks for its other side; another row comes back with the side
  // it had last.
  if (s->primarySlot != nullptr && s->primarySlot->row == row) side = 1 - s->primarySlot->side;
  WeaponSlot* slot = SlotAt(s, row, side);
  if (Usable(slot)) {
    // Refused before anything changes, so the sub keeps the weapon it had.
    if (ModeId(this) == VMODE_SUB && Has(slot->weapon, QWEP_FLAG_CATCHES_FIRE)) {
      qWepPlayWeaponInactive();
      VehiclePostText(TEXT_WEAPON_KILLS_SUB, Desc(slot), 0, 5.0f);
      return;
    }
    HudPostMessage(Desc(slot), 5.0f);
    HudSelectWeapon(row, side, slot->ammo);
    VehicleSelectPrimaryWeapon(this, s->primarySlot, slot);
  } else if (slot->weapon != nullptr) {
    // Flips the remembered side so that the next press of this row tries the other weapon. The
    // present row needs no flip, since its side is worked out from primarySlot.
    if (s->primarySlot == nullptr || row != s->primarySlot->row) r.selectedSide = 1 - side;
    VehiclePostText((slot->flags & WEAPON_SLOT_AVAILABLE) == 0 ? TEXT_WEAPON_NOT_AVAILABLE : TEXT_WEAPON_NO_AMMO,
                    Desc(slot), 0, 5.0f);
  }
  // Shows the real primary: after a success that is already the new slot, and after a refusal the
  // HUD returns to the old one.
  if (s->primarySlot != nullptr) HudSelectWeapon(s->primarySlot->row, s->primarySlot->side, s->primarySlot->ammo);
}

void CVehicle::CycleSecondary() {
  CVehicleState* s = state;
  if (s == nullptr) return;
  WeaponRow& row = s->weaponRows[1];
  // Row 1 left is the default and is taken without a check; just the right side must be available
  // and have ammo.
  WeaponSlot* next = s->secondarySlot == &row.right ? &row.left : &row.right;
  if (next == &row.right) {
    if ((next->flags & WEAPON_SLOT_AVAILABLE) == 0) {
      if (next->weapon != nullptr) VehiclePostText(TEXT_WEAPON_NOT_AVAILABLE, Desc(next), 0, 5.0f);
      return;
    }
    if (next->ammo <= 0.0f) {
      VehiclePostText(TEXT_WEAPON_NO_AMMO, Desc(next), 0, 5.0f);
      return;
    }
  }
  PlayVehicleSound(VEHICLE_SND_WEAPON_SELECT, 1.0f);
  VehicleSelectSecondaryWeapon(this, s->secondarySlot, next);
  HudPostMessage(Desc(next), 5.0f);
  HudSelectWeapon(next->row, next->side, next->ammo);
}

void CVehicle::SelectNextWeapon() {
  CVehicleState* s = state;
  if (s == nullptr || s->primarySlot == nullptr) return;
  const int32 mode = ModeId(this);
  // Adds the mode test to Usable, so a sub is not offered a weapon that SelectWeaponRow would
  // refuse.
  auto ready = [&](const WeaponSlot* slot) { return Usable(slot) && WeaponUsableInMode(slot->weapon, mode) != 0; };
  const int32 row = s->primarySlot->row;
  if (ready(SlotAt(s, row, 1 - s->primarySlot->side))) {
    // Naming the same row is enough, because SelectWeaponRow then switches to the other side by
    // itself.
    SelectWeaponRow(14 + row);
    return;
  }
  auto tryRow = [&](int32 r) {
    for (int32 side = 0; side < 2; ++side) {
      if (ready(SlotAt(s, r, side))) {
        // SelectWeaponRow reads the side from here, so it has to be set before the call.
        s->weaponRows[r].selectedSide = side;
        SelectWeaponRow(14 + r);
        return true;
      }
    }
    return false;
  };
  // From row 5 the order is 4, 3, 2 and then 6 upward. Rows 0 and 1 are left out, and when nothing
  // is ready the empty weapon stays selected.
  for (int32 r = row - 1; r >= 2; --r) {
    if (tryRow(r)) return;
  }
  for (int32 r = row + 1; r < VEHICLE_WEAPON_ROWS; ++r) {
    if (tryRow(r)) return;
  }
}

void CVehicle::FireWeapon() {
  CVehicleState* s = state;
  if (s == nullptr) return;
  WeaponSlot* slot = s->primarySlot;
  if (slot == nullptr || slot->weapon == nullptr) {
    s->fireRequest = 0;
    return;
  }
  WeaponDef* w = slot->weapon;
  // Done before the return for a running beam, so the launch point the beam was given keeps
  // following the gun.
  const int32 kick = ComputeMuzzle(slot, &s->primarySide, &s->primaryLaunch);
  const bool beam = Has(w, QWEP_FLAG_BEAM);
  // Leaves before fireRequest is cleared. UpdateWeapons stops the beam in the first frame that
  // finds no request, and each frame of a running beam counts as a shot.
  if (beam && s->beamRunning != 0) {
    CountShot(this);
    return;
  }
  s->fireRequest = 0;
  const bool player = this == VehiclePlayer();
  if (slot->ammo <= 0.0f) {
    if (player) qWepPlayNoAmmo();
    return;
  }
  int32 launched = 0;
  if (slot->row == 1) {
    launched = PlainLaunch(this, slot, &s->primaryLaunch, false);
  } else if (beam) {
    // A beam under water discharges into its own hull.
    if (ModeId(this) == VMODE_SUB) {
      // No beam is started and no ammo is used; the damage is just marked as pending.
      s->selfDamagePending = 1;
      return;
    }
    if (slot->beam != nullptr) {
      qWepBeamStart(slot->beam);
      s->beamRunning = 1;
    }
    CountShot(this);
    return;
  } else if (slot->loaded != nullptr) {
    launched = LoadedLaunch(this, slot);
  } else {
    // A projectile that gravity pulls down leaves along the aim direction; others are turned
    // toward the aim point.
    launched = PlainLaunch(this, slot, &s->primaryLaunch, w->gravity > 0.0f);
    if (launched != 0 && player) {
      // A damage of 33 gives a kick strength of about 0.5, and 66 about 1.
      if (CQForceFeedback* ff = ForceFeedbackEffects()) ff->PlayFireKick(w->damage * kFireKickScale);
    }
  }
  // A refused launch costs no ammo, gives no kick and is not counted.
  if (launched == 0) return;
  if ((slot->flags & WEAPON_SLOT_KICKBACK) != 0 && slot->launcher != nullptr) Kick(s, kick);
  TakeShot(slot);
  CountShot(this);
}

void CVehicle::UpdateWeapons() {
  CVehicleState* s = state;
  if (s == nullptr) return;
  const float dt = simDt;
  // Relies on the switching states having neighbouring values. Nothing is fired while a switch
  // runs, and requests made meanwhile stay set.
  if (s->weaponState >= WEAPON_RELOAD_WAIT && s->weaponState <= WEAPON_RAISING) {
    SwitchStep(this, dt);
    return;
  }
  if (s->weaponState != WEAPON_READY && !Guided(s->weaponState)) return;
  qWepLockTarget targets[VEHICLE_LOCK_TARGETS];
  // The count is limited to the size of the local array before it is filled.
  int32 count = s->lockCount < 0 ? 0 : (s->lockCount > VEHICLE_LOCK_TARGETS ? VEHICLE_LOCK_TARGETS : s->lockCount);
  for (int32 i = 0; i < count; ++i) targets[i] = qWepLockTarget{s->lockTargets[i].position, s->lockTargets[i].velocity};
  qWepSetLockTargets(&count, targets);

  if (s->fireRequest != 0) {
    FireWeapon();
  } else {
    StopBeam(s);
  }
  // Runs after firing, so a guided round launched in this frame is handled at once.
  if (Guided(s->weaponState)) GuidedStep(this);
  MineStep(this);
  bool more = true;
  // Just the player's weapon gives way to the next one when it is empty.
  if (this == VehiclePlayer()) more = AmmoStep(this, dt);
  if (more) {
    if (s->gunNode != nullptr) KickbackStep(s, dt);
    SecondaryStep(this);
  }
  // The targets live on this function's stack, so the module has to let go of them before it
  // returns.
  qWepSetLockTargets(nullptr, nullptr);
}

void CVehicle::DisarmWeapons() {
  CVehicleState* s = state;
  if (s == nullptr) return;
  // The beam stops and the round goes back first; then the doors close and the switch state is
  // cleared, so no animation goes on with hidden launchers.
  StopBeam(s);
  if (s->primarySlot != nullptr) ReturnLoaded(s->primarySlot);
  SetDoors(s, 1.0f);
  s->doorTimer = 0.0f;
  qWepThermalClear(&s->thermal);
  s->weaponState = WEAPON_READY;
  s->pendingWeapon = nullptr;
  s->switchTimer = 0.0f;
  // Starts at row 2, so the row 1 launchers, which the secondary uses, stay as they are.
  for (int32 r = 2; r < VEHICLE_WEAPON_ROWS; ++r) {
    for (int32 side = 0; side < 2; ++side) {
      WeaponSlot* slot = SlotAt(s, r, side);
      SetActive(slot->launcher, 0);
      PlaceLauncher(slot->launcher, slot->restPosition, 0.0f, 1.0f);
    }
  }
}

void CVehicle::DetonateMines() {
  CVehicleState* s = state;
  if (s == nullptr) return;
  // Sets off both sides of rows 4 and 5 without a message, unlike MineStep, which handles row 5
  // and reports the count.
  for (int32 r = 4; r <= 5; ++r) {
    for (int32 side = 0; side < 2; ++side) {
      if (WeaponDef* w = SlotAt(s, r, side)->weapon) qWepDetonate(w, nullptr, s->modelNode);
    }
  }
}

void CVehicle::FreeBeams() {
  if (state == nullptr) return;
  for (WeaponRow& row : state->weaponRows) {
    for (WeaponSlot* slot : {&row.left, &row.right}) {
      qWepFreeBeam(slot->beam);
      // Cleared so that the slot does not keep a pointer to a freed beam.
      slot->beam = nullptr;
    }
  }
  state->beamRunning = 0;
}

void CVehicle::ResetKickback() {
  if (state == nullptr) return;
  // Just the values are cleared; the launchers move back when KickbackStep next places them.
  for (VehicleKickback& kick : state->kickback) kick.value = 0.0f;
}

void CVehicle::ResetDoors() {
  if (state == nullptr) return;
  // The timer goes back together with the scale, so the next door movement starts from closed
  // doors.
  state->doorTimer = 0.0f;
  for (vwNode* door : {state->doorLeftNode, state->doorRightNode}) {
    if (door != nullptr) vwObject3DSetScale(door, 1.0f, 1.0f, 1.0f);
  }
}
