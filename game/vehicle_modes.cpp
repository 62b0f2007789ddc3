// vehicle_modes: the mode changes of a vehicle and the support helicopters' sound.
#include "game/vehicle_modes.h"

#include "game/hud.h"
#include "game/player_load.h"
#include "game/vehicle.h"
#include "game/vehicle_types.h"
#include "qClass/cls_copy.h"
#include "qClass/cls_light.h"
#include "qClass/cls_list.h"
#include "qClass/cls_node.h"
#include "qClass/cls_object3d.h"
#include "qEffect/qeffect.h"
#include "qModel/qmodel.h"
#include "qModel/vmod_matl.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"

namespace {

// Changes a vehicle between its track, amphibious, hover, submarine and flying modes, together
// with the sounds, trails and HUD notices that go with them. The VehicleTo functions check whether
// the change is allowed, undo what the old mode left on, select the new one and set the time
// before which the next change is refused. Transition animations belong to the mode being left, so
// they must start before SelectMode. Going under water silences the helicopters and remembers
// their nodes in the shared state g, which surfacing then uses to bring them back.
struct Helicopter {
  const char* name;
  vwNode* healthy;
  vwNode* sound;
};

// The initial values are also the reset state: VehicleModesShutdown assigns a fresh copy, which
// drops the node pointers but keeps the names to search for.
struct ModesState {
  Helicopter copters[2] = {{"copter01", nullptr, nullptr}, {"copter02", nullptr, nullptr}};
  int32 horizonFollow = 1;
};
ModesState g;

bool IsPlayer(const CVehicle* v) { return v == VehiclePlayer(); }

// A vehicle without a mode counts as basic, which the mode switches send to their default case, so
// nothing is undone for it.
int32 CurrentId(const CVehicle* v) {
  return v->currentMode != nullptr && v->currentMode->modal != nullptr ? v->currentMode->modal->modeId : VMODE_BASIC;
}

// Finds a mode's record whether or not it is the current one; null means the vehicle has none, so
// callers test it.
CVehicleMode* RecordOf(CVehicle* v, int32 id) {
  for (CVehicleMode* m = v->modes.head; m != nullptr; m = m->next) {
    if (m->modal != nullptr && m->modal->modeId == id) return m;
  }
  return nullptr;
}

// The mode left's transition pair, each animation present started on the model.
void PlayTransition(CVehicle* v, int32 pair) {
  const CVehicleModalData* m = v->currentMode != nullptr ? v->currentMode->modal : nullptr;
  if (m == nullptr || v->state->modelNode == nullptr) return;
  for (qEffAnim* a : m->transitions[pair]) {
    if (a != nullptr) qEffAnimActivate(a, v->state->modelNode, 0.0f, 0.0f, 0.0f);
  }
}

// Takes the pointer by reference and clears it, so stopping a trail twice does nothing the second
// time.
void StopTrail(qEffAnim*& run) {
  if (run == nullptr) return;
  qEffAnimStop(run);
  run = nullptr;
}

void StartTrail(CVehicle* v, qEffAnim* anim, qEffAnim*& run) {
  vwNode* model = v->state->modelNode;
  if (anim == nullptr || model == nullptr) return;
  // Reset first, so the trail starts from its beginning. When the animation or the model is
  // missing, the function has already returned and run keeps its value.
  qEffAnimReset(anim, model);
  run = qEffAnimStart(anim, model);
}

// The player is told of the mode entered and its icon becomes current.
void Announce(CVehicle* v, int32 text, int32 icon) {
  if (!IsPlayer(v)) return;
  if (const char* t = qLocGetText(text)) HudPostMessage(t, 5.0f);
  HudSetModeIcon(icon, 2);
}

// Out of the water: the under-water view and the sonar end.
void Surface(CVehicle* v) {
  PlayerShowBlueTint(0);
  g.horizonFollow = 1;
  v->StopVehicleSound(VEHICLE_SND_PINGING);
  HelicoptersAudible();
  // The record is looked up by id, because the caustic belongs to the submarine mode; speed 0
  // halts its material cycle.
  if (CVehicleMode* sub = RecordOf(v, VMODE_SUB)) NodeSetCycleSpeed(sub->caustic, 0.0f);
  v->state->modeChanged = 1;
}

// The shadow is switched on when the vehicle stays above water, while a dive passes false and
// leaves it as it is.
void LeaveTrack(CVehicle* v, bool shadow) {
  v->state->airborne = 0;
  if (shadow && v->state->shadowNode != nullptr) vwNodeSetActive(v->state->shadowNode, 1);
  if (CVehicleMode* track = RecordOf(v, VMODE_TRACK)) {
    // Puts the chassis back to zero rotation so that no tilt is carried into the next mode.
    if (track->chassis != nullptr) vwObject3DSetRotate(track->chassis, 0.0f, 0.0f, 0.0f);
  }
}

// The cooldown and the ability the target mode needs.
bool Allowed(const CVehicle* v, int32 target) {
  const CVehicleState* s = v->state;
  // The stored time is the earliest moment of the next change: after a change at 20.0 that sets
  // 21.0, a request at 20.5 is refused and one at 21.0 passes.
  if (simNow < s->modeChangeTime) return false;
  switch (target) {
    case VMODE_AMPHIB: return s->hasAmphib != 0;
    case VMODE_HOVER: return s->hasHover != 0;
    case VMODE_SUB: return s->hasSub != 0;
    default: return true;
  }
}

// Fire and beams do not work under water.
bool UsableInSub(const WeaponSlot* slot) {
  return slot != nullptr && slot->weapon != nullptr &&
         (slot->weapon->flags & (QWEP_FLAG_CATCHES_FIRE | QWEP_FLAG_BEAM)) == 0;
}

// The next slot after the primary, row by row (left then right), that the vehicle has and can
// use under water; the primary stays when there is none.
void SelectUsableWeapon(CVehicle* v) {
  CVehicleState* s = v->state;
  // Flattens the rows so that row r sits at 2r (left) and 2r + 1 (right), which lets the search
  // run as one ring.
  WeaponSlot* slots[VEHICLE_WEAPON_ROWS * 2];
  int32 at = 0;
  for (int32 r = 0; r < VEHICLE_WEAPON_ROWS; ++r) {
    slots[2 * r] = &s->weaponRows[r].left;
    slots[2 * r + 1] = &s->weaponRows[r].right;
    if (slots[2 * r] == s->primarySlot) at = 2 * r;
    if (slots[2 * r + 1] == s->primarySlot) at = 2 * r + 1;
  }
  // Starts one past the primary and wraps round, never returning to it. From row 1 right, index 3,
  // the first candidate is index 4, row 2 left, if there is such a row, else index 0.
  for (int32 i = 1; i < VEHICLE_WEAPON_ROWS * 2; ++i) {
    WeaponSlot* c = slots[(at + i) % (VEHICLE_WEAPON_ROWS * 2)];
    if ((c->flags & WEAPON_SLOT_AVAILABLE) == 0 || !UsableInSub(c)) continue;
    // Slot, row and selected side describe the same choice and must change together.
    s->primarySlot = c;
    s->primaryRow = c->row;
    s->weaponRows[c->row].selectedSide = c->side;
    return;
  }
}

void ResetKickback(CVehicle* v) {
  for (VehicleKickback& k : v->state->kickback) k.value = 0.0f;
}

}  // namespace

void NodeSetCycleSpeed(vwNode* node, float speed) {
  if (node == nullptr || node->graphics == nullptr) return;
  const Model3D* model = node->graphics;
  for (int32 i = 0; i < model->polyCount; ++i) {
    vModMaterial* m = model->polys[i].material;
    // The speed is kept in the material's cycle, so polygons that share a material change together
    // and setting it again does no harm.
    if (m != nullptr && m->cycle != nullptr) m->cycle->speed = speed;
  }
}

int32 VehicleHorizonFollow() { return g.horizonFollow; }
void VehicleSetHorizonFollow(int32 on) { g.horizonFollow = on != 0 ? 1 : 0; }

void VehicleModesShutdown() { g = ModesState{}; }

void VehicleSetMode(CVehicle* v, int32 mode, int32 quiet) {
  if (v == nullptr || v->state == nullptr) return;
  // Lifts the cooldown, since a time equal to now no longer refuses; the ability checks in Allowed
  // still apply. The quiet flag is passed on as forced, so it also permits changes that are
  // otherwise refused, such as submarine to track.
  v->state->modeChangeTime = simNow;
  switch (mode) {
    case VMODE_FLY: VehicleToFly(v); break;
    case VMODE_SUB: VehicleToSub(v, quiet); break;
    case VMODE_TRACK: VehicleToTrack(v, quiet); break;
    case VMODE_HOVER: VehicleToHover(v, quiet); break;
    case VMODE_AMPHIB: VehicleToAmphib(v, 0, quiet); break;
    default: break;
  }
}

int32 VehicleToTrack(CVehicle* v, int32 forced) {
  if (v == nullptr || v->state == nullptr || !Allowed(v, VMODE_TRACK)) return 0;
  CVehicleState* s = v->state;
  switch (CurrentId(v)) {
    case VMODE_SUB:
      // A submarine becomes a tracked vehicle only when forced; the ordinary way out of the water
      // is the amphibious mode.
      if (forced == 0) return 0;
      // Puts the launchers of row 1 back to zero translation before the submarine mode is left.
      for (WeaponSlot* slot : {&s->weaponRows[1].left, &s->weaponRows[1].right}) {
        for (vwNode* n : {slot->launcher, slot->launcherRight}) {
          if (n != nullptr) vwObject3DSetTranslate(n, 0.0f, 0.0f, 0.0f);
        }
      }
      Surface(v);
      break;
    case VMODE_HOVER:
      // Over lava the hovercraft cannot settle on its tracks, not even when forced.
      if (s->overLava != 0) return 0;
      if (forced == 0) PlayTransition(v, VTRANS_H2T);
      break;
    case VMODE_AMPHIB:
      if (forced == 0) PlayTransition(v, VTRANS_A2T);
      break;
    default: break;
  }
  v->SelectMode(VMODE_TRACK);
  s->modeChangeTime = simNow + 1.0f;
  if (s->shadowNode != nullptr) vwNodeSetActive(s->shadowNode, 1);
  Announce(v, 568, 0);
  StopTrail(s->wakeRun);
  StartTrail(v, s->exhaustAnim, s->exhaustRun);
  return 1;
}

int32 VehicleToAmphib(CVehicle* v, int32 staySubmerged, int32 noAnimations) {
  if (v == nullptr || v->state == nullptr || !Allowed(v, VMODE_AMPHIB)) return 0;
  CVehicleState* s = v->state;
  switch (CurrentId(v)) {
    case VMODE_SUB:
      // Lets a caller ask for the amphibious mode without bringing up a vehicle that is already
      // submerged.
      if (staySubmerged != 0) return 0;
      Surface(v);
      VehicleStopBubbles(v);
      if (noAnimations == 0) PlayTransition(v, VTRANS_S2A);
      break;
    case VMODE_TRACK:
      LeaveTrack(v, true);
      if (noAnimations == 0) PlayTransition(v, VTRANS_T2A);
      break;
    case VMODE_HOVER:
      if (noAnimations == 0) PlayTransition(v, VTRANS_H2A);
      break;
    default: break;
  }
  v->SelectMode(VMODE_AMPHIB);
  s->modeChangeTime = simNow + 1.0f;
  Announce(v, 569, 1);
  // Pitch and roll are levelled for the water; the yaw in angles[1] is kept.
  s->angles[0] = s->angles[2] = 0.0f;
  StopTrail(s->exhaustRun);
  StartTrail(v, s->wakeAnim, s->wakeRun);
  return 1;
}

int32 VehicleToHover(CVehicle* v, int32 forced) {
  if (v == nullptr || v->state == nullptr || !Allowed(v, VMODE_HOVER)) return 0;
  switch (CurrentId(v)) {
    case VMODE_SUB:
      // As with the tracks, only a forced change leads straight from submarine to hover.
      if (forced == 0) return 0;
      Surface(v);
      break;
    case VMODE_TRACK:
      LeaveTrack(v, true);
      if (forced == 0) PlayTransition(v, VTRANS_T2H);
      break;
    case VMODE_AMPHIB:
      if (forced == 0) PlayTransition(v, VTRANS_A2H);
      break;
    default: break;
  }
  v->SelectMode(VMODE_HOVER);
  v->state->modeChangeTime = simNow + 1.0f;
  Announce(v, 570, 2);
  return 1;
}

int32 VehicleToSub(CVehicle* v, int32 forced) {
  if (v == nullptr || v->state == nullptr) return 0;
  CVehicleState* s = v->state;
  // The flag and the kickback reset come before the permission check, so they take effect even
  // when the dive is refused.
  s->modeChanged = 1;
  ResetKickback(v);
  if (!Allowed(v, VMODE_SUB)) return 0;
  const int32 from = CurrentId(v);
  if (from == VMODE_SUB) {
    // Already submerged counts as success without further work. A forced call goes through the
    // whole setup again, so the pinging is stopped here before it is started anew.
    if (forced == 0) return 1;
    v->StopVehicleSound(VEHICLE_SND_PINGING);
  } else if (from == VMODE_TRACK || from == VMODE_AMPHIB) {
    if (from == VMODE_TRACK) {
      if (forced == 0) return 0;
      LeaveTrack(v, false);
    }
    // Having reached land blocks the dive unless it is forced.
    if (s->reachedLand != 0 && forced == 0) return 0;
    if (forced == 0) PlayTransition(v, VTRANS_A2S);
    // Pushes the vehicle under the surface with a downward speed: from a height of 10 it starts at
    // 5.9. Other starting modes get no push.
    s->position.y -= 4.1f;
    s->localVelocity.y = -3.0f;
  }
  v->SelectMode(VMODE_SUB);
  // A primary weapon that cannot work under water is exchanged; an empty slot is left alone.
  if (s->primarySlot != nullptr && s->primarySlot->weapon != nullptr && !UsableInSub(s->primarySlot)) {
    SelectUsableWeapon(v);
  }
  s->modeChangeTime = simNow + 1.0f;
  if (IsPlayer(v)) {
    Announce(v, 571, 3);
    v->StartVehicleSound(VEHICLE_SND_PINGING, 0.5f);
    HelicoptersQuiet();
  }
  StopTrail(s->exhaustRun);
  StopTrail(s->wakeRun);
  StartTrail(v, s->bubbleAnim, s->bubbleRun);
  return 1;
}

int32 VehicleToFly(CVehicle* v) {
  // Flying needs no ability, only the cooldown to be over, and it sets a longer one of 5 instead
  // of 1.
  if (v == nullptr || v->state == nullptr || simNow < v->state->modeChangeTime) return 0;
  if (CurrentId(v) == VMODE_SUB) v->state->modeChanged = 1;
  v->SelectMode(VMODE_FLY);
  v->state->modeChangeTime = simNow + 5.0f;
  return 1;
}

void VehicleStopBubbles(CVehicle* v) {
  if (v != nullptr && v->state != nullptr) StopTrail(v->state->bubbleRun);
}

void HelicoptersQuiet() {
  for (Helicopter& h : g.copters) {
    // Nodes found earlier are kept, so the search is repeated only for helicopters whose sound is
    // still unknown.
    if (h.sound != nullptr) continue;
    // A one-off lookup: the start, then the first match.
    vwListFindNodeByName(h.name, vwLIST_ALL);
    if (vwNode* node = vwListFindNodeByName(nullptr, vwLIST_ALL)) {
      h.healthy = vwNodeFindSubNode(node, "healthy");
      h.sound = vwNodeFindSubNode(node, "snd_chopper");
    }
  }
  for (const Helicopter& h : g.copters) {
    if (h.sound != nullptr) vwNodeSetActive(h.sound, 0);
  }
  if (qSndSound* sound = qSndFind("snd_chopper")) qSndStop(sound);
}

void HelicoptersAudible() {
  qSndSound* sound = qSndFind("snd_chopper");
  for (const Helicopter& h : g.copters) {
    // Skips a helicopter whose healthy node is inactive, and one that HelicoptersQuiet never
    // found, so only those still intact are heard again.
    if (h.healthy == nullptr || h.sound == nullptr || (h.healthy->flags & vwNF_ACTIVE) == 0) continue;
    vwNodeSetActive(h.sound, 1);
    const auto* data = static_cast<const vwSoundData*>(h.sound->classData);
    // The class type is tested before the voice is read, because classData holds sound data only
    // for a sound node.
    if (sound != nullptr && data != nullptr && h.sound->classType == vwCLASS_SOUND && data->voice != nullptr) {
      qSndVoiceResume(sound, data->voice, 0, 0.0f);
    }
  }
}
