// vehicle: the records, the registry, the lock-on target list, the sound channels and the
// engine sound.
#include "game/vehicle.h"

#include <cmath>
#include <new>

#include "game/ai_net.h"
#include "game/linked_list.h"
#include "game/game_math.h"
#include "game/net_players.h"
#include "game/node_marks.h"
#include "game/vehicle_collision.h"
#include "game/vehicle_sound.h"
#include "game/vehicle_types.h"
#include "qClass/cls_node.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"

// Holds the vehicles in one list, with pointers that single out special ones, and gives each
// vehicle its state, modes and sounds. A CVehicle owns its state and modes; held voices sit in
// slots of the state or of a mode, and a null slot means none is held. UpdateEngineSound works on
// those slots from speed or throttle, and sound calls go through the replaceable table g_sound.
// Vehicles and lock-on entries belong to the registry's lists, and VehicleFreeAll deletes both
// before resetting the registry.
float simDt = 0.005f;
// Has to stay the inverse of simDt. The starting values are those VehicleSimSetStep gives for its
// smallest step: 1 / 0.005 = 200 and 0.005 * 0.01 = 0.00005.
float simInvDt = 200.0f;
float simCreepSpeed = 0.00005f;
float simNow = 0.0f;

namespace {

// The four single pointers do not own their vehicles; VehicleListRemove clears those that name the
// vehicle it takes out.
struct Registry {
  RecordList<CVehicle> vehicles;
  int32 counter = 0;
  CVehicle* player = nullptr;
  CVehicle* controlled = nullptr;
  CVehicle* camera = nullptr;
  CVehicle* stealth = nullptr;
  int32 controlsEnabled = 1;
  RecordList<TargetEntry> targets;
};
Registry g;

const VehicleSoundOps kSoundModule = {qSndPlay,          qSndPlay3D,         qSndStopVoice,    qSndVoiceIsPlaying,
                                      qSndVoiceSetPitch, qSndVoiceSetVolume, qSndVoiceUpdate3D};
VehicleSoundOps g_sound = kSoundModule;

float Clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }

bool Playing(qSndVoice* voice) { return voice != nullptr && g_sound.isPlaying(voice) == 1; }

qSndSound* ModeSound(const CVehicleMode* mode, int32 channel) {
  if (!mode || !mode->modal || channel < 0 || channel >= MODE_SND_COUNT) return nullptr;
  return mode->modal->sounds[channel];
}

}  // namespace

// The table is copied, so the caller need not keep it. Null brings back the qSnd functions.
void VehicleSetSoundOps(const VehicleSoundOps* ops) { g_sound = ops ? *ops : kSoundModule; }
const VehicleSoundOps* VehicleSoundOpsInUse() { return &g_sound; }

// ---- Records ----

CVehicle::CVehicle()
    : next(nullptr),
      state(new (std::nothrow) CVehicleState()),
      currentMode(nullptr),
      buddy(nullptr),
      modes{},
      engineLevel(0.0f),
      netPlayer(nullptr) {}

CVehicle::~CVehicle() {
  // A vehicle that died on its way back still holds its breadcrumbs.
  if (state) AiReleasePath(this);
  // Other modules let go of the vehicle while its state and modes still exist; only then is the
  // memory freed.
  if (netPlayer) NetPlayerForgetVehicle(netPlayer, this);
  CollisionForget(this);
  ListDeleteAll(&modes);
  delete state;
  state = nullptr;
  currentMode = nullptr;
}

CVehicleMode* CVehicle::AddMode() {
  auto* mode = new (std::nothrow) CVehicleMode();
  if (!mode) return nullptr;
  ListAppend(&modes, mode);
  // The first mode added becomes the current one, so a vehicle with modes has one selected without
  // a call to SelectMode.
  if (!currentMode) currentMode = mode;
  return mode;
}

int32 CVehicle::SelectMode(int32 modeId) {
  for (CVehicleMode* m = modes.head; m; m = m->next) {
    if (!m->modal || m->modal->modeId != modeId) continue;
    // The old voices must stop before the switch, because StopModeSound works on currentMode and
    // could not reach them afterwards. An unknown id returns 0 and leaves the sounds playing.
    StopModeSound(MODE_SND_IDLE);
    StopModeSound(MODE_SND_ENGINE);
    StopModeSound(MODE_SND_EXTERNAL);
    currentMode = m;
    return 1;
  }
  return 0;
}

// ---- Sound channels ----

qSndVoice* CVehicle::PlayVehicleSound(int32 channel, float volume) {
  if (!state || channel < 0 || channel >= VEHICLE_SND_COUNT) return nullptr;
  qSndSound* sound = state->common ? state->common->sounds[channel] : nullptr;
  qSndVoice* voice = nullptr;
  if (sound) {
    // The pinging sound plays without a position, the others at the vehicle's place.
    voice = channel == VEHICLE_SND_PINGING ? g_sound.play(sound, volume)
                                           : g_sound.play3D(sound, &state->position, volume, nullptr);
  }
  // The slot is overwritten even when a voice is held or no sound exists. Use StartVehicleSound,
  // or stop the channel first, so as not to lose a looping voice.
  state->vehicleVoices[channel] = voice;
  return voice;
}

qSndVoice* CVehicle::StartVehicleSound(int32 channel, float volume) {
  if (!state || channel < 0 || channel >= VEHICLE_SND_COUNT) return nullptr;
  // This tests the slot, not whether the voice still plays, so a sound that has run out must be
  // stopped before it can start again here.
  if (state->vehicleVoices[channel] || !state->common || !state->common->sounds[channel]) return nullptr;
  return PlayVehicleSound(channel, volume);
}

void CVehicle::StopVehicleSound(int32 channel) {
  if (!state || channel < 0 || channel >= VEHICLE_SND_COUNT || !state->vehicleVoices[channel]) return;
  g_sound.stop(state->vehicleVoices[channel]);
  state->vehicleVoices[channel] = nullptr;
}

qSndVoice* CVehicle::PlayModeSound(int32 channel, float volume) {
  if (!state || !currentMode || channel < 0 || channel >= MODE_SND_COUNT) return nullptr;
  qSndSound* sound = ModeSound(currentMode, channel);
  qSndVoice* voice = sound ? g_sound.play3D(sound, &state->position, volume, nullptr) : nullptr;
  // Overwrites the slot as PlayVehicleSound does, which is why UpdateEngineSound stops a channel
  // before playing it.
  currentMode->modeVoices[channel] = voice;
  return voice;
}

void CVehicle::StopModeSound(int32 channel) {
  if (!currentMode || channel < 0 || channel >= MODE_SND_COUNT || !currentMode->modeVoices[channel]) return;
  g_sound.stop(currentMode->modeVoices[channel]);
  currentMode->modeVoices[channel] = nullptr;
}

void CVehicle::UpdateEngineSound(int32 on) {
  if (!state || !currentMode) return;
  if (!on) {
    StopModeSound(MODE_SND_IDLE);
    StopModeSound(MODE_SND_ENGINE);
    StopModeSound(MODE_SND_EXTERNAL);
    StopVehicleSound(VEHICLE_SND_PINGING);
    return;
  }
  qSndVoice** voices = currentMode->modeVoices;
  if (!Playing(voices[MODE_SND_ENGINE])) {
    // A looping idle or external voice still held would be lost (and play on) if restarted over.
    for (int32 channel : {MODE_SND_ENGINE, MODE_SND_EXTERNAL, MODE_SND_IDLE}) {
      if (!ModeSound(currentMode, channel)) continue;
      StopModeSound(channel);
      // The voices start silent, and the next call sets their pitch and volume if the engine voice
      // is then playing.
      PlayModeSound(channel, 0.0f);
    }
    return;
  }
  const CVehicleModalData* modal = currentMode->modal;
  const float maxSpeed = modal ? modal->rates[1] : 0.0f;
  float level;
  // On the ground the level is the share of top speed: 15 of 30 gives 0.5. Skidding, airborne or
  // frozen, speed says little about the engine, so the level drifts toward the throttle instead; a
  // frame of 0.1 s keeps about 0.78 of the old level.
  if (!state->skidding && !state->airborne && !state->frozen) {
    level = maxSpeed > 0.0f ? std::fabs(state->localVelocity.z) / maxSpeed : 0.0f;
  } else {
    const float k = FastExp(-2.5f * qFrameClock.frameTime);
    level = k * engineLevel + (1.0f - k) * std::fabs(state->throttleApplied);
  }
  level = Clamp01(level);
  // NaN passes through both comparisons in Clamp01. Stored in engineLevel, it would spoil every
  // later blend.
  if (std::isnan(level)) level = 0.0f;
  engineLevel = level;
  const float pitchScale = modal ? modal->pitchScale : 0.0f;
  const float volumeScale = modal ? modal->volumeScale : 0.0f;
  const Vec3* at = &state->position;
  if (Playing(voices[MODE_SND_IDLE])) {
    g_sound.setPitch(voices[MODE_SND_IDLE], pitchScale * level);
    // The idle sound fades out as the external one fades in.
    g_sound.setVolume(voices[MODE_SND_IDLE], 1.0f - level);
    g_sound.update3D(voices[MODE_SND_IDLE], at, nullptr, 0);
  }
  g_sound.setPitch(voices[MODE_SND_ENGINE], pitchScale * level);
  // The engine starts from 0.7 and is capped at 1: a scale of 0.4 at level 0.5 gives 0.9.
  g_sound.setVolume(voices[MODE_SND_ENGINE], Clamp01(volumeScale * level + 0.7f));
  g_sound.update3D(voices[MODE_SND_ENGINE], at, nullptr, 0);
  if (Playing(voices[MODE_SND_EXTERNAL])) {
    g_sound.setVolume(voices[MODE_SND_EXTERNAL], level);
    g_sound.update3D(voices[MODE_SND_EXTERNAL], at, nullptr, 0);
  }
}

// ---- Simulation step ----

void VehicleSimSetStep(float frameTime, float gameClock) {
  // The step has a floor of 5 ms, which also keeps the division below from meeting zero. NaN needs
  // its own test because it fails the comparison. A frame of 0.02 s gives an inverse of 50.
  simDt = frameTime < 0.005f || std::isnan(frameTime) ? 0.005f : frameTime;
  simInvDt = 1.0f / simDt;
  simCreepSpeed = simDt * 0.01f;
  simNow = gameClock;
}

// ---- Registry ----

void VehicleListAppend(CVehicle* vehicle) {
  if (vehicle) ListAppend(&g.vehicles, vehicle);
}

int32 VehicleListRemove(CVehicle* vehicle) {
  // The vehicle is only unlinked, not deleted, so it belongs to the caller again.
  if (!vehicle || !ListUnlink(&g.vehicles, vehicle)) return 0;
  for (CVehicle** p : {&g.player, &g.controlled, &g.camera, &g.stealth}) {
    if (*p == vehicle) *p = nullptr;
  }
  return 1;
}

CVehicle* VehicleListHead() { return g.vehicles.head; }
int32 VehicleListCount() { return g.vehicles.count; }

int32 VehicleTakeIndex(CVehicle* vehicle) {
  if (!vehicle || !vehicle->state) return -1;
  vehicle->state->index = g.counter++;
  // Indices count up from 0, so the second vehicle to take one becomes the player. The count
  // starts over only in VehicleFreeAll.
  if (vehicle->state->index == 1) g.player = vehicle;
  return vehicle->state->index;
}

void VehicleFreeAll() {
  // The entries are found by the list, not through the model nodes, which may be gone already.
  ListDeleteAll(&g.vehicles);
  TargetListFree();
  // Both lists must be empty by now, since this assignment drops their heads. It also sets the
  // index counter back to 0 and turns the controls on.
  g = Registry{};
}

CVehicle* VehiclePlayer() { return g.player; }
void VehicleSetPlayer(CVehicle* vehicle) { g.player = vehicle; }
CVehicle* VehicleControlled() { return g.controlled; }
void VehicleSetControlled(CVehicle* vehicle) { g.controlled = vehicle; }
CVehicle* VehicleCamera() { return g.camera; }
void VehicleSetCamera(CVehicle* vehicle) { g.camera = vehicle; }
CVehicle* VehicleStealth() { return g.stealth; }
void VehicleSetStealth(CVehicle* vehicle) { g.stealth = vehicle; }
int32 VehicleControlsEnabled() { return g.controlsEnabled; }
void VehicleSetControlsEnabled(int32 on) { g.controlsEnabled = on ? 1 : 0; }

// ---- Lock-on target list ----

TargetEntry* TargetListAdd(int32 kind, void* object) {
  // The entry points to the object without owning it. The caller keeps the result for
  // TargetListRemove and must expect null when memory runs out.
  auto* entry = new (std::nothrow) TargetEntry{kind, object, nullptr};
  if (entry) ListAppend(&g.targets, entry);
  return entry;
}

int32 TargetListRemove(TargetEntry* entry) {
  // An entry that is not on the list is not deleted, and the result is 0.
  if (!entry || !ListUnlink(&g.targets, entry)) return 0;
  delete entry;
  return 1;
}

TargetEntry* TargetListHead() { return g.targets.head; }
int32 TargetListCount() { return g.targets.count; }

void TargetListFree() { ListDeleteAll(&g.targets); }

CVehicle* VehicleOfNode(const vwNode* node) {
  const TargetEntry* entry = NodeUserTarget(node);
  // Turrets are listed as targets too, so the kind must be checked before the cast.
  return entry && entry->kind == TARGET_VEHICLE ? static_cast<CVehicle*>(entry->object) : nullptr;
}

const char* GetGameVersion() { return "1.0"; }
