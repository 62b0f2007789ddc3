// player_controls: the player's per-frame controls, the look reset and the turn to a point.
#include "game/player_controls.h"

#include <algorithm>
#include <cmath>

#include "game/cfg.h"
#include "game/game_math.h"
#include "game/hud.h"
#include "game/mission.h"
#include "game/net_match.h"
#include "game/player_camera.h"
#include "game/player_load.h"
#include "game/vehicle.h"
#include "game/vehicle_modes.h"
#include "game/vehicle_types.h"
#include "qClass/qclass.h"
#include "qMath/qmath.h"
#include "qUtil/qutil.h"
#include "qWeapon/qweapon.h"

namespace {

u32 EngineCommandState(int32 command) { return qInCmdGetState(command); }
int32 EngineReadMouse(qInMouseState* out) { return qInMouseReadState(out); }
const qInJoyState* EngineJoystick() { return qInJoyGetState(); }
const qInJoyAxes* EngineJoystickAxes() { return qInJoyGetAxes(); }

constexpr PlayerInputOps kEngineOps = {EngineCommandState, EngineReadMouse, EngineJoystick, EngineJoystickAxes};

PlayerInputOps g_ops = kEngineOps;
qInMouseState g_mouse{};

// A source without this function reads as idle (0), so Down and Pressed need no null check of
// their own.
u32 State(int32 command) { return g_ops.commandState != nullptr ? g_ops.commandState(command) : 0u; }
// A command released in the poll (4 alone) is not down. One pressed and released within the same
// poll reads 5, which is Down but not Pressed, because Pressed wants exactly 1.
bool Down(int32 command) { return (State(command) & 3u) != 0; }
bool Pressed(int32 command) { return State(command) == 1u; }

// A guided projectile of the player's is in flight.
bool GuidedFlying(const CVehicleState& s) { return (s.weaponState & (128u | 256u)) != 0; }

// Gives -1 without a bound mode, which matches none of the modes the callers compare with.
int32 ModeId(const CVehicle* v) {
  return v->currentMode != nullptr && v->currentMode->modal != nullptr ? v->currentMode->modal->modeId : -1;
}

// The joystick's axes in -1..1 (X, Y, Z, Rz) by the scales the set-up applied.
void JoystickAxes(const qInJoyState& j, float out[QIN_JOY_AXES]) {
  const qInJoyAxes* axes = g_ops.joystickAxes != nullptr ? g_ops.joystickAxes() : nullptr;
  const int32 raw[QIN_JOY_AXES] = {j.lX, j.lY, j.lZ, j.lRz};
  for (int32 i = 0; i < QIN_JOY_AXES; ++i) {
    out[i] = axes != nullptr ? static_cast<float>(raw[i]) * axes->axis[i].scale : 0.0f;
  }
}

void ReadAnalogue(CVehicleState& s, bool joystick) {
  // Cleared before either branch, so the camera gets no stale mouse motion while the joystick is
  // in use or the mouse is not read.
  g_mouse = qInMouseState{};
  if (joystick) {
    const qInJoyState* j = g_ops.joystick != nullptr ? g_ops.joystick() : nullptr;
    if (j == nullptr) return;
    float a[QIN_JOY_AXES];
    JoystickAxes(*j, a);
    // While the guided projectile is being ridden the stick aims it directly, unsmoothed, and the
    // return comes before the vehicle's own steer, throttle and twist are written.
    if (s.camMode == 7) {
      s.aimInput[0] = a[QIN_JOY_AXIS_X];
      s.aimInput[1] = -a[QIN_JOY_AXIS_Y];
      s.aimDelta[0] = s.aimDelta[1] = 0.0f;
      return;
    }
    // Exponential smoothing that depends on the time passed, not on the number of frames. With
    // simDt 0.1, k is about 0.73, so the vertical aim moves some 27 percent of the way to the
    // stick.
    const float k = FastExp(-3.2f * simDt);
    s.aimInput[0] = 0.0f;
    s.aimInput[1] = k * s.aimInput[1] + (1.0f - k) * -a[QIN_JOY_AXIS_Y];
    s.steer = -a[QIN_JOY_AXIS_X];
    s.throttle = -a[QIN_JOY_AXIS_Z];
    s.twist = a[QIN_JOY_AXIS_RZ];
    return;
  }
  if ((PlayerSetupFlags() & 2) == 0 || g_ops.readMouse == nullptr) return;
  g_ops.readMouse(&g_mouse);
  // The deltas need last frame's aimInput, so they are taken before it is overwritten below; the
  // other way round they would come out as 0.
  s.aimDelta[0] = g_mouse.nx - s.aimInput[0];
  s.aimDelta[1] = g_mouse.ny - s.aimInput[1];
  s.aimInput[0] = g_mouse.nx;
  s.aimInput[1] = g_mouse.ny;
}

// The part of an aim value beyond the dead zone, scaled to 0..1 (0 inside the zone).
float BeyondZone(float value, float zone, float factor) {
  // The sign is kept. With zone 0.9 and factor 10, 0.95 gives 0.5 and -0.95 gives -0.5; the result
  // grows from 0 at the zone's edge without a jump.
  if (value > zone) return (value - zone) * factor;
  if (value < -zone) return (value + zone) * factor;
  return 0.0f;
}

void ReadDriving(CVehicle* v, bool joystick) {
  CVehicleState& s = *v->state;
  // With the lever the throttle keys add or take away the frame time, so full throttle from rest
  // takes one second and stays when the key is let go. Otherwise the keys give full throttle at
  // once and letting go gives 0.
  const bool lever = CfgGetThrottleMode() != 0;
  const float frame = qFrameClock.frameTime;
  if (Down(PCMD_FORWARD)) {
    s.throttle = lever ? s.throttle + frame : 1.0f;
  } else if (Down(PCMD_BACK)) {
    s.throttle = lever ? s.throttle - frame : -1.0f;
  } else if (!lever && !joystick) {
    s.throttle = 0.0f;
  }

  if (Down(PCMD_LEFT)) {
    s.steer = 1.0f;
  } else if (Down(PCMD_RIGHT)) {
    s.steer = -1.0f;
  } else if (!joystick) {
    s.steer = 0.0f;
  }

  const PlayerTuning& t = *PlayerTuningValues();
  // The steering keys win: the mouse steers only when they left steer at 0 and the joystick is
  // off.
  if (CfgGetSteeringMode() == 0 && s.steer == 0.0f && !joystick) {
    if (CfgGetCursorMode() != 0) {
      // The pointer pinned at the edge of its area: only the mouse's own motion is left to steer.
      if (s.aimDelta[0] == 0.0f && g_mouse.dx != 0) s.steer = -static_cast<float>(g_mouse.dx) * 0.03f;
    } else {
      s.steer = -BeyondZone(s.aimInput[0], t.cameraZone, t.zoneFactor);
    }
  }

  s.lift = Down(PCMD_UP) ? 1.0f : Down(PCMD_DOWN) ? -1.0f : 0.0f;

  s.pitchInput = 0.0f;
  // Only a sub moving faster than 10 units along its own z axis is pitched by the aim; in every
  // other case the input stays at the 0 set above.
  if (ModeId(v) == VMODE_SUB && std::fabs(s.localVelocity.z) > 10.0f) {
    s.pitchInput = -BeyondZone(s.aimInput[1], t.cameraZone, t.zoneFactor);
  }

  // The lever can run past the ends, so the clamp must come before the copies to the applied
  // values below.
  s.lift = std::clamp(s.lift, -1.0f, 1.0f);
  s.throttle = std::clamp(s.throttle, -1.0f, 1.0f);
  s.steer = std::clamp(s.steer, -1.0f, 1.0f);
  s.pitchInput = std::clamp(s.pitchInput, -1.0f, 1.0f);
  s.throttleApplied = s.throttle;
  s.steerApplied = s.steer;
  s.liftApplied = s.lift;
  s.pitchApplied = s.pitchInput;
}

bool IsBeam(const WeaponSlot* slot) {
  return slot->weapon != nullptr && (slot->weapon->flags & QWEP_FLAG_BEAM) != 0;
}

void ReadFire(CVehicleState& s) {
  WeaponSlot* primary = s.primarySlot;
  const u32 primaryState = State(PCMD_PRIMARY);
  if ((primaryState & 3u) == 0) {
    s.fireRequest = 0;
  } else if (primary != nullptr && IsBeam(primary)) {
    // A beam has no fire interval here: it runs while the button is down and ammo is left. With no
    // ammo it is still requested on the poll of the press itself.
    s.fireRequest = primary->ammo > 0.0f || primaryState == 1u ? 1 : 0;
  } else if (GuidedFlying(s)) {
    if ((primaryState & 1u) != 0) s.guidedViewRequest = 1;
  } else if (primary != nullptr && simNow >= primary->nextFireTime && s.index != 0 &&
             primary != &s.weaponRows[1].left) {
    s.fireRequest = 1;
    // The next shot is timed from the request, so a held button asks once per interval: with 0.5
    // seconds and a shot at 10.0, the next comes at 10.5 or later.
    primary->nextFireTime = simNow + primary->fireInterval;
  }

  s.aimOverride = 0;
  WeaponSlot* secondary = s.secondarySlot;
  if (!Down(PCMD_SECONDARY)) {
    s.secondaryFireRequest = 0;
  } else if (GuidedFlying(s)) {
    s.aimOverride = 1;
  } else if (secondary != nullptr && simNow >= secondary->nextFireTime && s.index != 0 &&
             qFrameClock.gameTime >= s.modeChangeTime) {
    s.secondaryFireRequest = 1;
    secondary->nextFireTime = simNow + secondary->fireInterval;
  }

  s.mineDetonateRequest = Pressed(PCMD_MINE) ? 1 : 0;
  // In a network race the host's mine command also asks for the start.
  if (s.mineDetonateRequest != 0) NetRequestRaceStart();
}

void ReadModeKeys(CVehicle* v) {
  const CVehicleState& s = *v->state;
  const int32 mode = ModeId(v);
  // The tests below ask ModeId again instead of using the saved mode, because an earlier key in
  // the same frame may already have changed it.
  if (Down(PCMD_TO_TRACK) && mode == VMODE_HOVER && s.overLava == 0) VehicleToTrack(v, 0);
  if (Down(PCMD_TO_AMPHIB) && ModeId(v) == VMODE_HOVER && s.overWater != 0) VehicleToAmphib(v, 1, 0);
  if (Down(PCMD_TO_HOVER) && (ModeId(v) == VMODE_TRACK || ModeId(v) == VMODE_AMPHIB)) VehicleToHover(v, 0);
  if (Down(PCMD_TO_SUB) && ModeId(v) == VMODE_AMPHIB) VehicleToSub(v, 0);
}

// The vehicle turns to the aim point while the camera holds its offset from the vehicle.
void FaceAimPoint(CVehicle* v) {
  CVehicleState& s = *v->state;
  // A copy, because HudAimCursor is given aimPoint to fill each frame while the turn keeps heading
  // for the point chosen at the key press.
  s.lookPoint = s.aimPoint;
  v->FacePoint(&s.lookPoint);
  Vec3 camera{0.0f, 0.0f, 0.0f};
  if (vwNode* node = CMission::State().camera) vwCameraGetTranslate(node, &camera.x, &camera.y, &camera.z);
  s.camChase[0] = Vec3{camera.x - s.position.x, camera.y - s.position.y, camera.z - s.position.z};
  // Uses the lookDir that FacePoint has just set, so it must come after that call. The second
  // offset lies on the far side of the new direction when camBack[2] is positive and keeps the
  // height of the first.
  const float back = -s.camBack[2];
  s.camChase[1] = Vec3{back * s.lookDir.x, s.camChase[0].y, back * s.lookDir.z};
  PlayerCamSetMode(4);
}

}  // namespace

void PlayerControlsSetInputOps(const PlayerInputOps* ops) { g_ops = ops != nullptr ? *ops : kEngineOps; }

const qInMouseState* PlayerControlsMouse() { return &g_mouse; }

// The order matters: ReadAnalogue fills the aim, mouse record and stick values that ReadDriving
// builds on, and HudAimCursor turns the aim into the aimPoint that FaceAimPoint uses.
void CVehicle::ReadPlayerControls() {
  if (state == nullptr || VehicleControlsEnabled() == 0) return;
  CVehicleState& s = *state;
  const bool joystick = CfgGetJoystick() != 0;
  ReadAnalogue(s, joystick);
  ReadDriving(this, joystick);
  HudAimCursor(2, &s.aimPoint, s.aimInput[0], s.aimInput[1]);
  ReadFire(s);
  if (Pressed(PCMD_LOOK_RESET)) ResetCameraLook();
  ReadModeKeys(this);
  if (Pressed(PCMD_FACE_AIM)) FaceAimPoint(this);
}

void CVehicle::ResetCameraLook() {
  if (state == nullptr) return;
  state->lookYaw = 0.0f;
  state->lookPitch = 0.0f;
  qInMouseCenter();
}

void CVehicle::FacePoint(const Vec3* point) {
  if (state == nullptr || point == nullptr) return;
  CVehicleState& s = *state;
  // The height difference is dropped, so the vehicle turns only about the vertical axis, however
  // high the point lies.
  const Vec3 to{point->x - s.position.x, 0.0f, point->z - s.position.z};
  qMthVecNormalizeXZ(&to, &s.lookDir);
  s.lookDir.y = 0.0f;
  s.faceRequest = 1;
}
