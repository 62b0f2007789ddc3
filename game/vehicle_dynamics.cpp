// vehicle_dynamics: one frame of a vehicle's motion. The dispatcher by the current mode's id, the
// steps every mode shares (facing, steering, speeds with grip and skids, axes), the basic and
// track land modes with the track's ground follow (probe points, contacts, plane fit, tilt,
// platforms, water, quicksand and lava) and the hit impulse.
#include <cmath>

#include "game/hud.h"
#include "game/node_marks.h"
#include "game/player_camera.h"
#include "game/player_load.h"
#include "game/vehicle.h"
#include "game/vehicle_collision.h"
#include "game/vehicle_damage.h"
#include "game/vehicle_modes.h"
#include "game/vehicle_motion.h"
#include "game/vehicle_types.h"
#include "qClass/qclass.h"
#include "qEffect/qeffect.h"
#include "qMath/qmath.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_model.h"
#include "qModel/vmod_project.h"
#include "qUtil/qutil.h"

namespace {

constexpr float kTwoPi = 6.28318530717959f;
// About 30 degrees below level, in radians; the airborne branch of TrackGroundFollow steers the
// pitch rate towards this angle.
constexpr float kNoseDown = -0.5236f;

// Zero counts as positive, so callers that compare two signs must test for zero themselves where
// it matters, as SkidStep does with the old side speed.
float Sign(float x) { return x < 0.0f ? -1.0f : 1.0f; }
float Clamp(float x, float limit) { return x > limit ? limit : (x < -limit ? -limit : x); }
float Damp(float rate) { return std::exp(-rate * simDt); }
float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Sub(const Vec3& a, const Vec3& b) { return Vec3{a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Add(const Vec3& a, const Vec3& b) { return Vec3{a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// A zero vector comes back unchanged instead of dividing by zero.
Vec3 Unit(const Vec3& v) {
  const float l = std::sqrt(Dot(v, v));
  return l > 0.0f ? Vec3{v.x / l, v.y / l, v.z / l} : v;
}
Vec3 Row(const Matrix3x4& m, int32 r) { return Vec3{m.m[3 * r], m.m[3 * r + 1], m.m[3 * r + 2]}; }
// Points are row vectors: rows 0 to 2 hold the axes and elements 9 to 11 the translation. IntoAxes
// is the inverse as long as the axes are unit length and at right angles.
Vec3 Transform(const Matrix3x4& m, const Vec3& p) {
  const float* e = m.m;
  return Vec3{p.x * e[0] + p.y * e[3] + p.z * e[6] + e[9], p.x * e[1] + p.y * e[4] + p.z * e[7] + e[10],
              p.x * e[2] + p.y * e[5] + p.z * e[8] + e[11]};
}
Vec3 Translation(const Matrix3x4& m) { return Vec3{m.m[9], m.m[10], m.m[11]}; }

// Takes off one turn at most, which is enough because the yaw is wrapped again after each step
// that adds to it.
float WrapYaw(float yaw) {
  if (yaw > kTwoPi) return yaw - kTwoPi;
  if (yaw < -kTwoPi) return yaw + kTwoPi;
  return yaw;
}

// The unit normal of the plane through three points, turned to point up.
Vec3 PlaneNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
  Vec3 n = Unit(Cross(Sub(b, a), Sub(c, a)));
  // The cross product's direction depends on the order of the points; flipping it here lets
  // callers pass contacts in whatever order they were found.
  if (n.y < 0.0f) n = Vec3{-n.x, -n.y, -n.z};
  return n;
}

// The height at (x, z) of the plane with normal up through p.
float PlaneHeightAt(const Vec3& up, const Vec3& p, float x, float z) {
  // A vertical plane has no single height at (x, z); the small divisor avoids a division by zero,
  // though the height then becomes very large.
  const float y = up.y != 0.0f ? up.y : 0.0001f;
  return (Dot(up, p) - x * up.x - z * up.z) / y;
}

// The probe pattern: three points lie on one line when their masks share a bit.
constexpr uint32 kLineMask[TRACK_PROBE_POINTS] = {0x89, 0x43, 0x86, 0x4C, 0x28, 0x22, 0xF0};
// For example points 0, 3 and 4 (4 is the midpoint of 0 and 3) give 0x89 & 0x4C & 0x28 = 0x08, one
// line; the corners 0, 1 and 2 give 0, so they span a plane.
bool OnOneLine(int32 a, int32 b, int32 c) { return (kLineMask[a] & kLineMask[b] & kLineMask[c]) != 0; }

// The world matrix of a node (its path to the root).
Matrix3x4 WorldMatrix(vwNode* node) {
  Matrix3x4 m;
  qMthPush(&m);
  qMthLoadIdentity();
  vwNodeBuildNodeToAncestorMatrix(node, 1);
  // Copied by value before the pop, because the top of the matrix stack no longer belongs to this
  // node afterwards.
  Matrix3x4 out = *qMthGetTop();
  qMthPop();
  return out;
}

// A point in a matrix's axes relative to its translation.
Vec3 IntoAxes(const Matrix3x4& m, const Vec3& p) {
  const Vec3 d = Sub(p, Translation(m));
  return Vec3{Dot(d, Row(m, 0)), Dot(d, Row(m, 1)), Dot(d, Row(m, 2))};
}

// The body speeds turned to world axes.
Vec3 WorldFromBody(const CVehicleState* s) {
  const Vec3 b = s->localVelocity;
  const Vec3 r0 = Row(s->orientation, 0), r1 = Row(s->orientation, 1), r2 = Row(s->orientation, 2);
  return Vec3{b.x * r0.x + b.y * r1.x + b.z * r2.x, b.x * r0.y + b.y * r1.y + b.z * r2.y,
              b.x * r0.z + b.y * r1.z + b.z * r2.z};
}

// The inverse of WorldFromBody. The orientation must already be rebuilt from the current angles,
// or the speeds land on last frame's axes.
void BodyFromWorld(CVehicleState* s) {
  s->localVelocity = Vec3{Dot(s->velocity, Row(s->orientation, 0)), Dot(s->velocity, Row(s->orientation, 1)),
                          Dot(s->velocity, Row(s->orientation, 2))};
}

bool IsPlayer(const CVehicle* v) { return v == VehiclePlayer(); }

void PostMessage(int32 id) {
  const char* text = qLocGetText(id);
  if (text != nullptr) HudPostMessage(text, 5.0f);
}

// The model node (and the target point) follow the vehicle's pose; the pose becomes last frame's.
void PlaceModel(CVehicle* v) {
  CVehicleState* s = v->state;
  if (s->modelNode != nullptr) {
    vwObject3DSetTranslate(s->modelNode, s->position.x, s->position.y, s->position.z);
    vwObject3DSetRotate(s->modelNode, s->angles[0], s->angles[1], s->angles[2]);
  }
  // The offset is added in world axes, so it does not turn with the vehicle.
  s->targetPoint = Add(s->position, s->targetOffset);
}

// Closes the frame, after the last change to the pose. The next frame measures against these
// copies: LateralForce takes the turn from prevHeading, and TrackGroundFollow takes the vertical
// speed from the height in prevMatrix.
void EndFrame(CVehicle* v) {
  CVehicleState* s = v->state;
  if (s->modelNode != nullptr) vwNodeUpdate(s->modelNode);
  v->RebuildOrientation();
  s->prevMatrix = s->orientation;
  s->prevHeading = s->heading;
  for (int32 i = 0; i < 3; ++i) s->prevAngles[i] = s->angles[i];
}

}  // namespace

// ---- Steps shared with the water modes (vehicle_motion.h) ----

Vec3 VehicleWorldFromBody(const CVehicleState* s) { return WorldFromBody(s); }
// Uses the level heading instead of the tilted axes, so driving speed never leaks into height.
// Forward is negative body z: with heading (0, 0, -1) and body z -10 the result is z -10, ten
// units along the heading.
Vec3 VehicleLevelWorldFromBody(const CVehicleState* s) {
  const Vec3 h = s->heading, b = s->localVelocity;
  return Vec3{-h.z * b.x - h.x * b.z, b.y, h.x * b.x - h.z * b.z};
}
void VehicleBodyFromWorld(CVehicleState* s) { BodyFromWorld(s); }
void VehiclePlaceModel(CVehicle* v) { PlaceModel(v); }
void VehicleEndFrame(CVehicle* v) { EndFrame(v); }

void VehicleTrackYaw(CVehicle* v) {
  CVehicleState* s = v->state;
  // Off a platform the world yaw is integrated directly and platformAngles just mirrors it. On
  // one, platformAngles[1] holds the yaw relative to the platform, so the platform's own turning
  // carries the vehicle round.
  if (s->onPlatform == 0) {
    s->angles[1] = WrapYaw(s->angles[1] + simDt * s->yawRate);
    for (int32 i = 0; i < 3; ++i) s->platformAngles[i] = s->angles[i];
  } else {
    s->platformAngles[1] = WrapYaw(s->platformAngles[1] + simDt * s->yawRate);
    if (s->platformNode != nullptr) s->platformMatrix = WorldMatrix(s->platformNode);
    // The platform's yaw is read from its z axis and the relative yaw added: a platform at 0.5 and
    // a relative yaw of 0.2 give 0.7.
    s->angles[1] = std::atan2(s->platformMatrix.m[6], s->platformMatrix.m[8]) + s->platformAngles[1];
  }
}

// Moves the vehicle by its place on the platform instead of by its world speed. The caller passes
// driven as false in the air, where the last prevVelocity keeps carrying it across.
void VehicleRidePlatform(CVehicle* v, bool driven) {
  CVehicleState* s = v->state;
  // The driven speeds move the vehicle's place on the platform, in the platform's axes: the
  // velocity it boarded with alone would carry it on (or hold it) for ever.
  if (driven) s->prevVelocity = WorldFromBody(s);
  const Vec3 across{Dot(s->prevVelocity, Row(s->platformMatrix, 0)), 0.0f,
                    Dot(s->prevVelocity, Row(s->platformMatrix, 2))};
  s->platformOffset.x += across.x * simDt;
  s->platformOffset.z += across.z * simDt;
  const Vec3 next = Transform(s->platformMatrix, s->platformOffset);
  // The velocity is derived from the whole step, platform motion included, so it must be taken
  // before the position is overwritten.
  s->velocity = Vec3{(next.x - s->position.x) * simInvDt, (next.y - s->position.y) * simInvDt,
                     (next.z - s->position.z) * simInvDt};
  s->position = next;
}

// ---- Dispatcher ----

void CVehicle::RunDynamics() {
  if (state == nullptr || state->driveState == DRIVE_DEAD) return;
  CVehicleState* s = state;
  // Freezing clears the inputs but does not skip the mode's step, so gravity, ground follow and
  // damping go on acting.
  if (s->frozen != 0) s->throttle = s->steer = s->lift = s->pitchInput = 0.0f;
  // Without a mode or its data the id is -1, which matches no case, and the vehicle stays where it
  // is.
  const int32 id = currentMode != nullptr && currentMode->modal != nullptr ? currentMode->modal->modeId : -1;
  switch (id) {
    case VMODE_BASIC:
      BasicDynamics();
      break;
    case VMODE_SUB:
      SubDynamics();
      break;
    case VMODE_TRACK:
      TrackDynamics();
      break;
    case VMODE_HOVER:
      HoverDynamics();
      break;
    case VMODE_AMPHIB:
      AmphibDynamics();
      break;
    default:
      break;
  }
  if (IsPlayer(this)) qEffSetReferencePosition(&s->position);
}

// ---- Shared steps ----

void CVehicle::RefreshAxes() {
  // Needs a rebuilt orientation. The matrix's third row points backwards, hence the negation, and
  // hence forward speed is negative localVelocity.z throughout. The heading is the forward axis
  // flattened to the ground.
  CVehicleState* s = state;
  const Vec3 third = Row(s->orientation, 2);
  s->forward = Vec3{-third.x, -third.y, -third.z};
  s->up = Row(s->orientation, 1);
  Vec3 h{s->forward.x, 0.0f, s->forward.z};
  qMthVecNormalizeXZ(&s->forward, &h);
  h.y = 0.0f;
  s->heading = h;
}

void CVehicle::StartSkid() {
  state->skidding = 1;
  PlayModeSound(MODE_SND_SKID, 1.0f);
}

void CVehicle::StopSkid() {
  state->skidding = 0;
  StopModeSound(MODE_SND_SKID);
}

// Turns the vehicle towards lookDir at its full turn rate by writing the steering itself, so it
// runs before SteerStep. The steer input must be set afresh before the next call, since a value
// left over from here would end the request at the first test.
void CVehicle::FaceStep() {
  CVehicleState* s = state;
  if (s->faceRequest == 0) return;
  const CVehicleModalData* m = currentMode->modal;
  // Steering by hand cancels the request and gives the camera its former mode back.
  if (s->steer != 0.0f) {
    s->faceRequest = 0;
    if (this == VehicleCamera()) PlayerCamSetMode(s->prevCamMode);
    return;
  }
  // True once the remaining angle is no more than one frame's turn: at 1.5 per second and a frame
  // of 0.02 that is 0.03 radians. Snapping to the exact yaw then keeps the vehicle from swinging
  // past the target and back.
  if (std::cos(simDt * m->turns[1]) <= Dot(s->lookDir, s->heading)) {
    s->lookYaw = 0.0f;
    Vec3 look{s->camLook.x, 0.0f, s->camLook.z};
    qMthVecNormalizeXZ(&s->camLook, &look);
    look.y = 0.0f;
    s->camForward = look;
    if (IsPlayer(this) && this == VehicleCamera()) PlayerCamSetMode(s->prevCamMode);
    // Both components are negated because yaw turns the backward z axis, while lookDir is where
    // the front should point.
    s->angles[1] = std::atan2(-s->lookDir.x, -s->lookDir.z);
    s->faceRequest = 0;
    s->steerApplied = 0.0f;
    s->yawRate = 0.0f;
    return;
  }
  // The sign of the level cross product picks the shorter way round; a target exactly behind gives
  // zero and turns the positive way.
  const float side = s->heading.z * s->lookDir.x - s->lookDir.z * s->heading.x >= 0.0f ? 1.0f : -1.0f;
  s->steer = s->steerApplied = side;
  s->yawRate = side * m->turns[1];
  if (this == VehicleCamera() && s->driveState != DRIVE_AI) {
    HudProjectToView(&s->lookPoint, s->aimInput);
    qMthVecLerp(&s->camForward, &s->lookDir, std::exp(-2.0f * qFrameClock.realDelta));
  }
}

void CVehicle::SteerStep() {
  CVehicleState* s = state;
  const CVehicleModalData* m = currentMode->modal;
  if (s->steer == 0.0f) {
    s->yawRate *= Damp(m->turnDamping);
    return;
  }
  // Steering against the present turn drops the old rate at once, so the vehicle answers without
  // first braking through it.
  if (s->steerApplied * s->yawRate < 0.0f) s->yawRate = 0.0f;
  // The rate builds up by turns[0] and stops at maxTurnRate, which SurfaceEffects lowers in
  // quicksand and lava.
  s->yawRate = Clamp(s->yawRate + m->turns[0] * simDt * s->steerApplied, s->maxTurnRate);
}

// Returns a sideways acceleration, which the callers multiply by simDt, and starts the skid when
// grip is exceeded. friction[0] is the grip that must be broken from rest, friction[1] the drag
// once the vehicle slides.
float CVehicle::LateralForce() {
  CVehicleState* s = state;
  // The turn is divided by the frame time below, so a frame of almost no length is skipped.
  if (simDt < 1e-7f) return 0.0f;
  const CVehicleModalData* m = currentMode->modal;
  // The cross product of two level unit vectors: the sine of the turn since the last frame.
  const float turn = s->heading.x * s->prevHeading.z - s->heading.z * s->prevHeading.x;
  // The side slope's pull plus the outward pull of the turn. On level ground at 20 forward, a turn
  // of 0.02 in a frame of 0.02 demands 20.
  const float demand = s->orientation.m[1] * -28.0f + (-s->localVelocity.z) * turn * simInvDt;
  const float x = s->localVelocity.x;
  if (x == 0.0f) {
    if (std::fabs(demand) > m->friction[0]) {
      StartSkid();
      // Only the part beyond the grip accelerates the vehicle: a demand of 20 against friction[0]
      // of 15 leaves 5.
      return demand - Sign(demand) * m->friction[0];
    }
    return 0.0f;
  }
  float r = demand - Sign(x) * m->friction[1];
  if (s->throttleApplied != 0.0f && Sign(s->steerApplied) == Sign(s->angles[1]) && Sign(r) != Sign(x)) r = 0.0f;
  if (s->skidding == 0 && std::fabs(demand) > m->friction[0]) StartSkid();
  return r;
}

void CVehicle::SkidStep() {
  CVehicleState* s = state;
  const CVehicleModalData* m = currentMode->modal;
  // Taking the body speeds afresh from the world velocity is what makes a skid: the hull turns
  // while the motion keeps its old direction. Without a skid, the body speeds turn with the hull.
  BodyFromWorld(s);
  s->localVelocity.z = Clamp(s->localVelocity.z - m->rates[0] * s->throttleApplied * simDt, s->maxSpeed);
  const float old = s->localVelocity.x;
  float x = old + LateralForce() * simDt;
  // Friction may stop a slide but not reverse it, so a change of sign ends the skid. A side speed
  // of 0.3 with -20 over 0.02 would reach -0.1 and becomes 0.
  if (old != 0.0f && Sign(x) != Sign(old)) {
    x = 0.0f;
    StopSkid();
  }
  s->localVelocity.x = Clamp(x, s->maxSpeed);
}

void CVehicle::SpeedStep() {
  CVehicleState* s = state;
  const CVehicleModalData* m = currentMode->modal;
  Vec3& body = s->localVelocity;
  // Exponential damping never quite reaches zero; cutting tiny speeds brings the vehicle to rest
  // and lets LateralForce use its standing branch.
  if (std::fabs(body.x) < simCreepSpeed) body.x = 0.0f;
  if (std::fabs(body.z) < simCreepSpeed) body.z = 0.0f;
  if (s->skidding != 0) {
    SkidStep();
    return;
  }
  const float longitudinal = Damp(m->rateDamping[1]);
  if (s->throttle == 0.0f) {
    body.z *= longitudinal;
  } else {
    // Forward throttle is positive and forward speed negative, so a positive product means the
    // driver is pulling against the motion; the damping is then added to the braking.
    if (s->throttleApplied * body.z > 0.0f) body.z *= longitudinal;
    // The limit scales with the throttle: half throttle with a maxSpeed of 30 holds the vehicle to
    // 15.
    body.z = Clamp(body.z - m->rates[0] * simDt * s->throttleApplied, std::fabs(s->throttleApplied) * s->maxSpeed);
  }
  // Only the player's vehicle can lose grip here; for the others side speed simply decays. A skid
  // started by this call is handled by SkidStep from the next frame on.
  const float a = IsPlayer(this) ? LateralForce() : 0.0f;
  if (a != 0.0f) {
    const float x = Clamp(body.x + a * simDt, s->maxSpeed);
    body.x = body.x != 0.0f && Sign(x) != Sign(body.x) ? 0.0f : x;
  } else if (body.x != 0.0f) {
    body.x *= Damp(m->rateDamping[0]);
  }
}

// Rebuilds forward, pitch and roll from the up vector and the present yaw, leaving the heading
// alone. The ground follow calls it after fitting a plane, so that angles and matrix agree with
// the new up.
void CVehicle::AxesFromUp() {
  CVehicleState* s = state;
  if (s->up.y == 0.0f) s->up.y = 0.001f;
  const Vec3& up = s->up;
  // Picks the height that puts forward at right angles to up. Heading (0, 0, -1) with up (0, 0.8,
  // 0.6) gives y 0.75, normalised to (0, 0.6, -0.8), whose dot with up is zero.
  s->forward = Unit(Vec3{s->heading.x, -(s->heading.x * up.x + s->heading.z * up.z) / up.y, s->heading.z});
  const float c = std::cos(-s->angles[1]), sn = std::sin(-s->angles[1]);
  // The clamps keep asin defined when rounding pushes a value slightly past 1.
  s->angles[0] = std::asin(Clamp(up.z * c - up.x * sn, 1.0f));
  s->angles[2] = std::asin(Clamp(-(up.z * sn + up.x * c), 1.0f));
  RebuildOrientation();
}

// Turns the world direction into the vehicle's yaw and pitch axes, then tilts the vehicle by it
// and changes its body speeds against it. Roll is not undone.
void CVehicle::HitImpulse(const Vec3* direction, float tilt, float push) {
  if (state == nullptr || direction == nullptr) return;
  CVehicleState* s = state;
  // The model's rotation is pitch, yaw, roll: undo it in the reverse order.
  Vec3 local;
  qMthVecRotateY(&local, direction, -s->angles[1]);
  qMthVecRotateX(&local, &local, -s->angles[0]);
  s->angles[0] -= local.z * tilt;
  s->angles[2] += local.x * tilt;
  s->localVelocity.x -= local.x * push;
  s->localVelocity.z -= local.z * push;
}

// ---- Basic mode ----

namespace {

// The ground under the support points: the highest of them, no tilt.
void BasicGround(CVehicle* v) {
  CVehicleState* s = v->state;
  s->maxTurnRate = v->currentMode->modal->turns[1];
  SupportProbeResult probe;
  const int32 n = v->ProbeSupport(0, &probe);
  // With no ground found the height is left as it was.
  if (n > 0) {
    float top = probe.ground[0];
    for (int32 i = 1; i < n; ++i) top = std::fmax(top, probe.ground[i]);
    s->position.y = v->currentMode->modal->modeAlt + top;
  }
  s->angles[0] = s->angles[2] = 0.0f;
}

}  // namespace

void CVehicle::BasicDynamics() {
  CVehicleState* s = state;
  const CVehicleModalData* m = currentMode->modal;
  const bool overhead = s->camMode == 2;
  float strafe = 0.0f;
  if (overhead) {
    // In this camera mode the yaw is fixed at zero and steering moves the vehicle sideways instead
    // of turning it.
    s->angles[1] = 0.0f;
    if (s->steer != 0.0f) {
      // Steering is subtracted from the side speed, so equal signs mean the vehicle still moves
      // against the new order; that speed is dropped for an instant reversal.
      if (Sign(s->localVelocity.x) == Sign(s->steerApplied) && s->localVelocity.x != 0.0f) s->localVelocity.x = 0.0f;
      s->localVelocity.x -= m->rates[0] * simDt * s->steerApplied;
    } else {
      s->localVelocity.x = 0.0f;
    }
    // Kept aside because SpeedStep would damp or change the side speed; it is put back afterwards.
    strafe = s->localVelocity.x;
  } else {
    if (s->faceRequest != 0) {
      // Basic mode meets a face request in one frame, without the gradual turn of FaceStep.
      s->angles[1] = std::atan2(-s->lookDir.x, -s->lookDir.z);
      s->steer = s->yawRate = 0.0f;
      s->faceRequest = 0;
    }
    SteerStep();
    s->angles[1] = WrapYaw(s->angles[1] + s->yawRate * simDt);
  }
  RebuildOrientation();
  RefreshAxes();
  s->maxSpeed = m->rates[1];
  SpeedStep();
  if (overhead) s->localVelocity.x = strafe;
  s->velocity = VehicleLevelWorldFromBody(s);
  s->position.x += s->velocity.x * simDt;
  s->position.z += s->velocity.z * simDt;
  RebuildOrientation();
  BasicGround(this);
  PlaceModel(this);
  EndFrame(this);
}

// ---- Track mode ----

namespace {

// The working data of one ground follow. contact is indexed by probe point; list holds the indices
// of the points that touch, so contacts are read as contact[list[i]].
struct GroundFollow {
  TrackProbeRecord probe;
  Vec3 contact[TRACK_PROBE_POINTS];  // x and z of the probe point, y its ground
  int32 list[TRACK_PROBE_POINTS];
  int32 count = 0;
};

// The landing response: the rates stop and the player hears the landing by its vertical speed.
void Land(CVehicle* v) {
  // Must run before the caller clears airborne, and before new rates are added, since it zeroes
  // them. The fall speed is still in velocity.y here: 4 plays at 0.4, and 10 or more at full
  // volume.
  CVehicleState* s = v->state;
  if (s->airborne == 0) return;
  s->pitchRate = s->rollRate = 0.0f;
  if (IsPlayer(v)) {
    float volume = std::fabs(s->velocity.y * 0.1f);
    volume = volume > 1.0f ? 1.0f : volume;
    v->PlayModeSound(MODE_SND_LAND, volume);
  }
}

void TiltImpulse(CVehicle* v, const Vec3& axis, float scale) {
  CVehicleState* s = v->state;
  // The impulse grows as gravity falls below nominal: half the gravity doubles it. Zero gravity
  // uses the plain scale and avoids the division.
  const float k = s->gravity != 0.0f ? PlayerTuningValues()->nomGravity / s->gravity * scale : scale;
  Vec3 turned;
  // Turns the world axis back by the yaw, so that x acts on pitch and z on roll.
  qMthVecRotateY(&turned, &axis, -s->angles[1]);
  Land(v);
  s->pitchRate = Clamp(s->pitchRate + k * turned.x, 1.2f);
  s->rollRate = Clamp(s->rollRate + k * turned.z, 1.2f);
  const float slide = simDt * s->gravity * 5.0f;
  s->velocity.x += slide * s->up.x;
  s->velocity.z += slide * s->up.z;
}

// Keeps the present tilt, sets the height so that the vehicle's plane passes through the contact,
// and tips the vehicle away from it. With yaw 0, a contact 2 ahead, r = (0, 0, -2), gives the axis
// (2, 0, 0), which raises the nose.
void OnePoint(CVehicle* v, const Vec3& a) {
  CVehicleState* s = v->state;
  s->position.y = PlaneHeightAt(s->up, a, s->position.x, s->position.z);
  const Vec3 r = Sub(a, s->position);
  TiltImpulse(v, Cross(r, s->up), 1.0f);
}

void TwoPoint(CVehicle* v, const Vec3& a, const Vec3& b) {
  CVehicleState* s = v->state;
  // The spot at b's place on the old plane through a. The line from a to it, crossed with up,
  // gives a third point that keeps the old tilt across the contact line while the new plane passes
  // through both contacts.
  const Vec3 g{b.x, PlaneHeightAt(s->up, a, b.x, b.z), b.z};
  Vec3 m = Sub(g, a);
  const Vec3 c = Add(a, Cross(s->up, m));
  s->up = PlaneNormal(a, b, c);
  s->position.y = PlaneHeightAt(s->up, a, s->position.x, s->position.z);
  m = Unit(m);
  const Vec3 r = Sub(a, s->position);
  // The signed distance from the vehicle's centre to the contact line is the lever: a line
  // straight under the centre causes no tipping.
  TiltImpulse(v, m, Dot(r, Cross(s->up, m)));
}

void ThreePoint(CVehicle* v, const Vec3& a, const Vec3& b, const Vec3& c) {
  CVehicleState* s = v->state;
  Land(v);
  s->up = PlaneNormal(a, b, c);
  s->position.y = PlaneHeightAt(s->up, a, s->position.x, s->position.z);
  s->pitchRate = s->rollRate = 0.0f;
}

// Four or more contacts: the three that the vehicle's up direction scores highest, unless they
// lie on one line.
void ReduceToThree(CVehicleState* s, GroundFollow* f) {
  // Needs at least four contacts, since best[3] is read when the first three are not on one line.
  int32 best[4];
  int32 kept = 0;
  bool used[TRACK_PROBE_POINTS] = {};
  for (; kept < 4 && kept < f->count; ++kept) {
    int32 pick = -1;
    for (int32 i = 0; i < f->count; ++i) {
      const int32 p = f->list[i];
      if (used[p]) continue;
      if (pick < 0 || Dot(s->up, f->contact[p]) > Dot(s->up, f->contact[pick])) pick = p;
    }
    used[pick] = true;
    best[kept] = pick;
  }
  // No line of the pattern holds four points, so replacing the third by the fourth leaves three
  // that span a plane.
  const int32 drop = OnOneLine(best[0], best[1], best[2]) ? best[2] : best[3];
  int32 n = 0;
  for (int32 i = 0; i < f->count; ++i) {
    const int32 p = f->list[i];
    bool keep = false;
    for (int32 k = 0; k < kept; ++k) keep = keep || best[k] == p;
    if (keep && p != drop) f->list[n++] = p;
  }
  f->count = n;
}

// The player's vehicle settles on the point that stands furthest above its support point.
void Settle(CVehicle* v, GroundFollow* f) {
  CVehicleState* s = v->state;
  if (f->count < 2) return;
  const int32 a = f->list[0], b = f->list[1];
  const int32 n = f->probe.count < 4 ? f->probe.count : 4;
  int32 pick = -1;
  float most = 0.0f;
  for (int32 i = 0; i < n; ++i) {
    // Two contacts stay as the hinge, so the third point must lie off their line for the plane to
    // be defined.
    if (i == a || i == b || OnOneLine(a, b, i)) continue;
    const Vec3 support = Transform(s->orientation, v->currentMode->modal->platformPoints[i]);
    // A positive value means the ground stands above this corner of the hull, which is sunk into
    // it.
    const float above = f->probe.ground[i] - support.y;
    if (pick < 0 || above > most) {
      pick = i;
      most = above;
    }
  }
  if (pick < 0 || most <= simDt) return;
  const Vec3 c{f->probe.points[pick].x, f->probe.ground[pick], f->probe.points[pick].z};
  s->up = PlaneNormal(f->contact[a], f->contact[b], c);
  s->position.y = PlaneHeightAt(s->up, f->contact[a], s->position.x, s->position.z);
  v->AxesFromUp();
}

// Platforms, water, quicksand and lava under the probe points; false when a mode change ended
// the ground follow.
bool SurfaceEffects(CVehicle* v, const TrackProbeRecord& p) {
  CVehicleState* s = v->state;
  const CVehicleModalData* m = v->currentMode->modal;
  const PlayerTuning* t = PlayerTuningValues();
  const bool player = IsPlayer(v);
  // Riding starts when at least four probe points rest on the mover and ends below four. On
  // leaving, the world yaw is taken from the platform one last time before the node is dropped.
  if (p.moverCount < 4 && s->onPlatform != 0) {
    if (s->platformNode != nullptr) s->platformMatrix = WorldMatrix(s->platformNode);
    s->angles[1] = std::atan2(s->platformMatrix.m[6], s->platformMatrix.m[8]) + s->platformAngles[1];
    for (int32 i = 0; i < 3; ++i) s->platformAngles[i] = s->angles[i];
    s->onPlatform = 0;
    s->platformNode = nullptr;
  } else if (p.moverCount >= 4 && s->onPlatform == 0 && p.mover != nullptr) {
    s->onPlatform = 1;
    s->platformNode = p.mover;
    s->platformMatrix = WorldMatrix(p.mover);
    // Stores the yaw relative to the platform so that boarding does not turn the vehicle: 0.7 on a
    // platform at 0.5 is kept as 0.2.
    s->platformAngles[1] = s->angles[1] - std::atan2(s->platformMatrix.m[6], s->platformMatrix.m[8]);
    s->platformOffset = IntoAxes(s->platformMatrix, s->position);
  }
  const int32 overWater = p.typeCounts[SURFACE_WATER];
  if (s->hasAmphib != 0 && overWater > 1) {
    if (VehicleToAmphib(v, 0, 0) != 0) {
      if (s->velocity.y < -10.0f && t->splashAnim != nullptr) {
        qEffAnimActivateAt(t->splashAnim, nullptr, s->position.x, p.waterLevel, s->position.z, 0.0f, s->angles[1],
                           0.0f, 0.0f, 0.0f, 0.0f);
        s->velocity.x = s->velocity.z = 0.0f;
      }
      return false;
    }
  }
  // Gravity starts from nominal on each call; water and then quicksand may replace it, and
  // quicksand wins when both apply.
  s->gravity = t->nomGravity;
  if (p.waterLevel > s->position.y + 1.0f && overWater >= 2) {
    s->gravity = t->watGravity;
    if (s->submerged == 0) {
      s->submerged = 1;
      if (player) {
        PostMessage(2313);
        LowHealthAlarm(1);
      }
    }
    // Scaled by the frame time: 8 per unit of time, or 0.16 in a frame of 0.02.
    VehicleApplyDamage(v, simDt * 8.0f, DAMAGE_SOURCE_WATER);
    if (player) PlayerShowBlueTint(p.waterLevel > s->camPosition.y ? 1 : 0);
  } else if (s->submerged != 0) {
    s->submerged = 0;
    if (player) {
      PlayerShowBlueTint(0);
      LowHealthAlarm(0);
    }
  }
  const bool quicksand = p.typeCounts[SURFACE_QUICKSAND] > 1;
  if (quicksand) {
    s->maxSpeed = m->rates[1] * m->quicksandSlowdown;
    s->maxTurnRate = m->turns[1] * m->quicksandSlowdown;
    s->gravity = t->qsdGravity;
  }
  const int32 lava = p.typeCounts[SURFACE_LAVA];
  if (lava < 2) {
    if (s->inLava != 0) {
      s->inLava = 0;
      if (player) LowHealthAlarm(0);
    }
    // Off the lava the limits come back, unless quicksand has just cut them.
    if (!quicksand) {
      s->maxSpeed = m->rates[1];
      s->maxTurnRate = m->turns[1];
    }
    return true;
  }
  // A vehicle that can hover leaves the lava by changing mode, before any lava damage is applied.
  if (s->hasHover != 0 && VehicleToHover(v, 0) != 0) return false;
  if (s->inLava == 0) {
    s->inLava = 1;
    if (player) {
      PostMessage(2320);
      LowHealthAlarm(1);
    }
  }
  s->maxSpeed = m->rates[1] * m->lavaSlowdown;
  s->maxTurnRate = m->turns[1] * m->lavaSlowdown;
  // Damage grows with the number of probe points over lava: two points cost 24 per unit of time,
  // four cost 48.
  VehicleApplyDamage(v, float(lava) * simDt * 12.0f, DAMAGE_SOURCE_LAVA);
  return true;
}

}  // namespace

void CVehicle::TrackGroundFollow(int32 points) {
  CVehicleState* s = state;
  const CVehicleModalData* m = currentMode->modal;
  const PlayerTuning* t = PlayerTuningValues();
  // The vehicle first tips and falls freely; the probes then find which points have reached the
  // ground, and the contact count decides how it is lifted and tilted back.
  s->angles[0] += s->pitchRate * simDt;
  s->angles[2] += s->rollRate * simDt;
  RebuildOrientation();
  RefreshAxes();
  s->velocity.y -= s->gravity * simDt;
  s->position.y += s->velocity.y * simDt;
  RebuildOrientation();

  GroundFollow f;
  TrackProbeRecord& p = f.probe;
  p.count = points == TRACK_PROBE_POINTS ? TRACK_PROBE_POINTS : 4;
  for (int32 i = 0; i < 4; ++i) p.points[i] = Transform(s->orientation, m->platformPoints[i]);
  if (p.count == TRACK_PROBE_POINTS) {
    // The extra points are the midpoints of two opposite sides and the centre, matching the lines
    // in kLineMask.
    p.points[4] = Vec3{(p.points[0].x + p.points[3].x) * 0.5f, (p.points[0].y + p.points[3].y) * 0.5f,
                       (p.points[0].z + p.points[3].z) * 0.5f};
    p.points[5] = Vec3{(p.points[1].x + p.points[2].x) * 0.5f, (p.points[1].y + p.points[2].y) * 0.5f,
                       (p.points[1].z + p.points[2].z) * 0.5f};
    p.points[6] = s->position;
  }
  TrackProbe(&p);
  // After a mode change the track's plane fit must not touch the pose any more.
  if (!SurfaceEffects(this, p)) return;

  const float tolerance = 5.0f * simDt;
  for (int32 i = 0; i < p.count; ++i) {
    float ground = p.ground[i];
    // Lowering the contact height lets the vehicle sink into soft surfaces before they bear it.
    if (p.surface[i] == SURFACE_QUICKSAND) ground -= t->qsandSink;
    if (p.surface[i] == SURFACE_LAVA) ground -= t->lavaSink;
    f.contact[i] = Vec3{p.points[i].x, ground, p.points[i].z};
    // Points slightly above the ground count as touching, 0.1 in a frame of 0.02, so small bumps
    // do not throw the vehicle into the air.
    if (ground >= p.points[i].y - tolerance) f.list[f.count++] = i;
  }

  const int32 contacts = f.count;
  if (f.count == 0) {
    s->airborne = 1;
    const float k = Damp(m->aDamping);
    // In the air the nose drifts down and the roll levels out. From level pitch the wanted rate is
    // -0.7 * 0.5236, about -0.37; the next test limits it to -0.7.
    float nose = -0.7f * (s->angles[0] - kNoseDown);
    if (nose < -0.7f) nose = -0.7f;
    s->pitchRate = (1.0f - k) * nose + k * s->pitchRate;
    s->rollRate = (1.0f - k) * (-0.7f * s->angles[2]) + k * s->rollRate;
  } else if (f.count == 1) {
    OnePoint(this, f.contact[f.list[0]]);
    s->airborne = 0;
  } else if (f.count == 2 || (f.count == 3 && OnOneLine(f.list[0], f.list[1], f.list[2]))) {
    TwoPoint(this, f.contact[f.list[0]], f.contact[f.list[1]]);
    s->airborne = 0;
  } else {
    if (f.count >= 4) ReduceToThree(s, &f);
    ThreePoint(this, f.contact[f.list[0]], f.contact[f.list[1]], f.contact[f.list[2]]);
    s->airborne = 0;
  }
  AxesFromUp();
  if (IsPlayer(this) && s->airborne == 0) Settle(this, &f);

  // The real change of height since EndFrame, divided by the frame time. With three or more
  // contacts it becomes the vertical speed outright; with fewer it is blended in, about 10 percent
  // in a frame of 0.02.
  const float v = (s->position.y - s->prevMatrix.m[10]) * simInvDt;
  if (contacts < 3) {
    const float k5 = Damp(5.0f);
    s->velocity.y = (1.0f - k5) * v + k5 * s->velocity.y;
  } else {
    s->velocity.y = v;
  }
  const float slide = simDt * s->gravity * 5.0f;
  for (int32 i = 0; i < f.count && i < 3; ++i) {
    const int32 point = f.list[i];
    if (p.results[point].count <= 0) continue;
    const Vec3& n = p.results[point].hits[p.chosen[point]].normal;
    // A normal with a small y is a steep face: the vehicle is pushed along its horizontal part and
    // downwards.
    if (n.y >= t->maxSlope) continue;
    s->velocity.x += n.x * slide;
    s->velocity.y += (n.y - 1.0f) * slide;
    s->velocity.z += n.z * slide;
  }
  // A sudden lift onto higher ground would otherwise launch the vehicle: a rise of 1.2 in 0.02
  // reads as 60 and is cleared.
  if (s->velocity.y > 55.0f) s->velocity.y = 0.0f;
  // On a platform the velocity includes the platform's own motion, so it must not be turned into
  // driving speed.
  if (s->onPlatform == 0) {
    BodyFromWorld(s);
    if (contacts >= 3) s->localVelocity.y = 0.0f;
  }
}

void CVehicle::TrackDynamics() {
  CVehicleState* s = state;
  CVehicleMode* mode = currentMode;
  const CVehicleModalData* m = mode->modal;
  FaceStep();
  // Last frame's contact state, held for the whole driving part because TrackGroundFollow changes
  // airborne later.
  const bool ground = s->airborne == 0;
  if (ground) {
    SteerStep();
  } else {
    s->yawRate *= Damp(1.0f);
    if (s->skidding != 0) StopSkid();
  }
  VehicleTrackYaw(this);
  RebuildOrientation();
  RefreshAxes();
  if (ground) SpeedStep();

  if (s->onPlatform == 0) {
    if (ground) {
      s->velocity = WorldFromBody(s);
    } else {
      // In the air there is no drive or grip, just light drag on the world velocity; the body
      // speeds are taken from it so that driving resumes with the true motion on landing.
      const float k = Damp(0.2f);
      s->velocity.x *= k;
      s->velocity.z *= k;
      BodyFromWorld(s);
    }
    s->position.x += s->velocity.x * simDt;
    s->position.z += s->velocity.z * simDt;
    s->prevVelocity = s->velocity;
  } else {
    VehicleRidePlatform(this, ground);
  }
  RebuildOrientation();
  if (s->driveState != DRIVE_PLAYER_IDLE) CollisionPass();

  if (m->modeId == VMODE_BASIC) {
    BasicGround(this);
    s->airborne = 0;
  } else if (m->modeId == VMODE_TRACK) {
    TrackGroundFollow(IsPlayer(this) ? TRACK_PROBE_POINTS : 4);
  }
  // The remaining steps work with the old mode's data and nodes, so they are skipped.
  if (currentMode != mode) return;  // the ground follow changed the mode

  if (IsPlayer(this)) {
    // The ground follow has moved and tilted the vehicle since the first pass, so the player's is
    // tested again and pushed out if it is stuck.
    CollisionPass();
    if (StuckTest(0.0f) != 0) {
      PushBack();
      s->pushedOut = 1;
    } else {
      s->pushedOut = 0;
    }
  }
  if (s->airborne != s->wasAirborne && s->shadowNode != nullptr) vwNodeSetActive(s->shadowNode, s->airborne ? 0 : 1);
  s->wasAirborne = s->airborne;
  if (s->onPlatform != 0 && s->platformNode != nullptr) {
    s->platformMatrix = WorldMatrix(s->platformNode);
    // Collisions and the ground follow have shifted the vehicle; without storing its place afresh,
    // the next ride step would pull it back to the old one.
    s->platformOffset = IntoAxes(s->platformMatrix, s->position);
  }
  PlaceModel(this);

  if (mode->chassis != nullptr && m->modeId == VMODE_TRACK) {
    const float k = Damp(m->chasSmooth);
    const float target = m->chasPitch[1] * s->localVelocity.z + m->chasPitch[0] * s->pitchRate;
    mode->chassisPitchSmoothed = (1.0f - k) * target + k * mode->chassisPitchSmoothed;
    mode->chassisRollOffset *= k;
    // Only the difference from the smoothed value shows, so the chassis rocks when speed or pitch
    // rate changes and settles at steady speed.
    mode->chassisPitch = Clamp(target - mode->chassisPitchSmoothed, m->chasPitch[2]);
    mode->chassisRoll =
        Clamp(-mode->chassisRollOffset + m->chasRoll[1] * s->yawRate * s->localVelocity.z, m->chasRoll[2]);
    vwObject3DSetRotate(mode->chassis, mode->chassisPitch, 0.0f, mode->chassisRoll);
    vwNodeUpdate(mode->chassis);
  }
  EndFrame(this);

  if (mode->rightTracks != nullptr && mode->leftTracks != nullptr) {
    // Yaw adds to one track and takes from the other; turning on the spot runs them in opposite
    // directions.
    const float left = -s->localVelocity.z + 2.25f * s->yawRate;
    const float right = -s->localVelocity.z - 2.25f * s->yawRate;
    for (int32 side = 0; side < 2; ++side) {
      Model3D* model = (side == 0 ? mode->leftTracks : mode->rightTracks)->graphics;
      const float value = side == 0 ? left : right;
      if (model == nullptr) continue;
      vModSetCycleTextureFrame(model, int32(value));
      vModSetTextureScroll(model, 1, 0.0f, value * 1.72f);
      vModScrollModelTextures(model);
    }
  }
  if (mode->dustLeft != nullptr && mode->dustRight != nullptr) {
    // Dust grows with the share of top speed, 15 of 30 giving 0.5, and vanishes in the air; the
    // maxSpeed test also avoids a division by zero.
    const float scale = s->airborne == 0 && s->maxSpeed > 0.0f ? std::fabs(s->localVelocity.z) / s->maxSpeed : 0.0f;
    vwObject3DSetScale(mode->dustLeft, scale, scale, scale);
    vwObject3DSetScale(mode->dustRight, scale, scale, scale);
  }
}
