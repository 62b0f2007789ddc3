// vehicle_water: the three mode bodies that leave the ground plane: the sub (free in three
// dimensions between the sea floor and the surface), the hover (a spring above the plane of its
// support points) and the amphibious (riding the water surface with a wave motion).
#include <bit>
#include <cmath>

#include "game/player_load.h"
#include "game/vehicle.h"
#include "game/vehicle_collision.h"
#include "game/vehicle_modes.h"
#include "game/vehicle_motion.h"
#include "game/vehicle_types.h"
#include "qClass/qclass.h"
#include "qUtil/qutil.h"

namespace {

constexpr float kTwoPi = 6.28318530717959f;

float Clamp(float x, float limit) { return x > limit ? limit : (x < -limit ? -limit : x); }
float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// A vector of zero length comes back unchanged, which avoids a division by zero.
Vec3 Unit(const Vec3& v) {
  const float l = std::sqrt(Dot(v, v));
  return l > 0.0f ? Vec3{v.x / l, v.y / l, v.z / l} : v;
}
// Takes off one turn at most, so the caller must wrap after each small step. The range kept is -2
// pi to 2 pi: 6.5 becomes about 0.217, while 4 stays 4.
float WrapYaw(float yaw) {
  if (yaw > kTwoPi) return yaw - kTwoPi;
  if (yaw < -kTwoPi) return yaw + kTwoPi;
  return yaw;
}
bool IsPlayer(const CVehicle* v) { return v == VehiclePlayer(); }

// The wave entries are integers that hold the bits of floats, so they are reinterpreted; a
// conversion by value would give a wrong number.
float Wave(const CVehicleModalData* m, int32 i) { return std::bit_cast<float>(m->wave[i]); }

// The pitch (a) and roll (b) waves at this moment; their frequencies grow with the speed.
void WaveAngles(const CVehicle* v, float* a, float* b) {
  const CVehicleModalData* m = v->currentMode->modal;
  // The absolute speed gives the same frequency in reverse as ahead.
  const float speed = std::fabs(v->state->localVelocity.z);
  *a = std::sin((Wave(m, 1) * speed + Wave(m, 0)) * simNow) * Wave(m, 2);
  *b = std::sin((Wave(m, 4) * speed + Wave(m, 3)) * simNow) * Wave(m, 5);
}

// The rows forward x up, up, -forward; the translation the position.
void MatrixFromAxes(CVehicleState* s) {
  // With forward (0, 0, -1) and up (0, 1, 0) the side is (1, 0, 0) and the matrix is the identity,
  // so body z points backward.
  const Vec3 side = Cross(s->forward, s->up);
  const Vec3 rows[3] = {side, s->up, Vec3{-s->forward.x, -s->forward.y, -s->forward.z}};
  for (int32 r = 0; r < 3; ++r) {
    s->orientation.m[3 * r] = rows[r].x;
    s->orientation.m[3 * r + 1] = rows[r].y;
    s->orientation.m[3 * r + 2] = rows[r].z;
  }
  s->orientation.m[9] = s->position.x;
  s->orientation.m[10] = s->position.y;
  s->orientation.m[11] = s->position.z;
}

// Forward along the heading, in the plane that up is normal to.
void ForwardFromUp(CVehicleState* s) {
  // The next step divides by up.y; with up lying flat the old forward is kept.
  if (s->up.y == 0.0f) return;
  const Vec3& h = s->heading;
  // Solves forward . up = 0 for y while x and z keep the heading. Heading (0, 0, -1) with up (0,
  // 0.8, 0.6) gives y = 0.75, and after scaling (0, 0.6, -0.8).
  s->forward = Unit(Vec3{h.x, -(s->up.x * h.x + s->up.z * h.z) / s->up.y, h.z});
}

// Turns up back by the yaw, so that what remains is pitch and roll alone. The clamp keeps rounding
// from pushing asin out of its domain, which would give NaN.
void AnglesFromUp(CVehicleState* s) {
  const float c = std::cos(-s->angles[1]), sn = std::sin(-s->angles[1]);
  s->angles[0] = std::asin(Clamp(s->up.z * c - s->up.x * sn, 1.0f));
  s->angles[2] = std::asin(Clamp(-(s->up.z * sn + s->up.x * c), 1.0f));
}

// k is the share of the old vector: 1 keeps it, 0 takes the new one. The callers pass exp(rate x
// time), so the smoothing follows elapsed time and not the number of frames.
Vec3 Blend(const Vec3& from, const Vec3& to, float k) {
  return Unit(Vec3{k * from.x + (1.0f - k) * to.x, k * from.y + (1.0f - k) * to.y, k * from.z + (1.0f - k) * to.z});
}

// The player's vehicle backs out of what it is stuck in.
void Unstick(CVehicle* v, bool alsoRaised) {
  // The pass is run again here so the tests see the place the vehicle ended in after the follow
  // step. The raised test is reached just when the plain one finds nothing.
  v->CollisionPass();
  const bool stuck = v->StuckTest(0.0f) != 0 || (alsoRaised && v->StuckTest(1.25f) != 0);
  if (stuck) v->PushBack();
  v->state->pushedOut = stuck ? 1 : 0;
}

void Finish(CVehicle* v) {
  VehiclePlaceModel(v);
  VehicleEndFrame(v);
}

}  // namespace

// ---- Shared ----

Vec3 CVehicle::WaveUp(int32 withTurn) const {
  // Tilts the vertical by both waves, turned to the heading. Waves of 0 give (0, 1, 0), and a
  // level heading of unit length gives a unit vector.
  const CVehicleState* s = state;
  float a, b;
  WaveAngles(this, &a, &b);
  if (withTurn != 0) b += Wave(currentMode->modal, 6) * s->yawRate * s->localVelocity.z;
  const float hx = -s->heading.x, hz = -s->heading.z;
  return Vec3{std::sin(a) * hx * std::cos(b) - hz * std::sin(b), std::cos(b) * std::cos(a),
              std::sin(a) * hz * std::cos(b) + hx * std::sin(b)};
}

// ---- Sub ----

void CVehicle::SubDynamics() {
  // Order matters: inputs set the rates, the rates set the angles, and the rebuilt axes turn the
  // body velocity into a world one. The surface step comes after the collision pass because it
  // must not undo what a ceiling did.
  CVehicleState* s = state;
  CVehicleMode* mode = currentMode;
  const CVehicleModalData* m = mode->modal;
  HelicoptersQuiet();
  FaceStep();
  SteerStep();
  // With no input the nose levels itself: a step of 0.1 leaves about half of the pitch.
  if (s->pitchInput == 0.0f) {
    s->pitchRate = 0.0f;
    s->angles[0] *= std::exp(-7.0f * simDt);
  } else {
    // Input against the present rate starts again from zero, so the sub answers at once instead of
    // first braking the old turn.
    if (s->pitchApplied * s->pitchRate < 0.0f) s->pitchRate = 0.0f;
    s->pitchRate = Clamp(s->pitchRate + 0.5f * m->turns[0] * simDt * s->pitchApplied, m->turns[1]);
  }
  // 0.5 radians is about 29 degrees of pitch; the roll limit below, 0.35, is about 20.
  s->angles[0] = Clamp(s->angles[0] + simDt * s->pitchRate, 0.5f);
  s->angles[1] = WrapYaw(s->angles[1] + simDt * s->yawRate);
  s->angles[2] = Clamp(s->angles[2] + s->rollRate * simDt - Wave(m, 6) * s->yawRate * s->localVelocity.z, 0.35f);
  RebuildOrientation();
  RefreshAxes();
  s->maxSpeed = m->rates[1];
  SpeedStep();
  SubLift();
  s->velocity = VehicleWorldFromBody(s);
  s->position.x += s->velocity.x * simDt;
  s->position.y += s->velocity.y * simDt;
  s->position.z += s->velocity.z * simDt;
  // The position has moved since the first rebuild, so the orientation is refreshed before
  // collisions are tested.
  RebuildOrientation();
  CollisionPass();
  SubSurface();
  if (IsPlayer(this)) Unstick(this, true);
  Finish(this);
  // Body z is negative when going ahead, so the propellers speed up: z = -10 gives 11, standing
  // still gives 6.
  if (mode->props != nullptr) NodeSetCycleSpeed(mode->props, 6.0f - s->localVelocity.z * 0.5f);
}

void CVehicle::SubLift() {
  CVehicleState* s = state;
  float& y = s->localVelocity.y;
  if (s->lift != 0.0f) {
    // As with the pitch, opposite input drops the old vertical speed first.
    if (s->liftApplied * y < 0.0f) y = 0.0f;
    y = Clamp(y + currentMode->modal->rates[0] * simDt * s->liftApplied, 20.0f);
  } else if (s->throttleApplied == 0.0f) {
    // Settles gently just after the dive, then firmly.
    const float k = simNow < s->modeChangeTime ? 2.0f : 10.0f;
    // Runs just when neither lift nor throttle is applied; under throttle alone the vertical speed
    // is left as it is. A step of 0.05 keeps 0.905 of it at k = 2 and 0.607 at k = 10.
    y *= std::exp(-k * simDt);
  }
}

void CVehicle::SubSurface() {
  CVehicleState* s = state;
  const CVehicleModalData* m = currentMode->modal;
  CVehicleMode* mode = currentMode;
  SupportProbeResult p;
  const int32 n = ProbeSupport(1, &p);
  // Without water under the sub a level of 1000 stands in, so the surface limit and the change to
  // amphibious stay out of reach at ordinary heights.
  const float w = p.waterLevel > GROUND_NONE ? p.waterLevel : 1000.0f;
  s->camWaterHeight = w;
  s->maxTurnRate = m->turns[1];
  int32 j = -1;
  for (int32 i = 0; i < n; ++i) {
    // Picks the highest ground that is still under the water level; ground above it is not a floor
    // for the sub.
    if (p.ground[i] < w && (j < 0 || p.ground[i] > p.ground[j])) j = i;
  }
  // After a ceiling contact the height is left alone, since raising the sub here could press it
  // back into the ceiling.
  if (s->ceilingsHandled == 0) {
    if (s->position.y > w + m->modeAlt) {
      s->position.y = w + m->modeAlt;
    } else if (j >= 0) {
      // Stands support point j on its ground: ground 4 with a point at -1.5 needs a position of at
      // least 5.5.
      s->position.y = std::fmax(s->position.y, p.ground[j] - m->platformPoints[j].y);
    }
  }
  // This rate is applied by the next SubDynamics and draws the roll back to level: a roll of 0.2
  // gives nearly -0.2 per second.
  s->rollRate = -std::exp(-simDt) * s->angles[2];
  float a, b;
  WaveAngles(this, &a, &b);
  s->angles[0] += simDt * a;
  s->angles[2] += simDt * b;
  if (this == VehicleCamera() && s->camPosition.y < w) {
    PlayerShowBlueTint(1);
    VehicleSetHorizonFollow(0);
    NodeSetCycleSpeed(mode->caustic, 12.0f);
  }
  // Comes last because it may change the mode. With water at 20 the player surfaces above a height
  // of 17.8.
  if (IsPlayer(this) && s->position.y + 2.2f > w) VehicleToAmphib(this, 0, 0);
}

// ---- Hover ----

void CVehicle::HoverDynamics() {
  CVehicleState* s = state;
  const CVehicleModalData* m = currentMode->modal;
  FaceStep();
  SteerStep();
  s->angles[1] = WrapYaw(s->angles[1] + s->yawRate * simDt);
  RebuildOrientation();
  RefreshAxes();
  s->maxSpeed = m->rates[1];
  SpeedStep();
  s->velocity = VehicleWorldFromBody(s);
  s->position.x += s->velocity.x * simDt;
  s->position.y += s->velocity.y * simDt;
  s->position.z += s->velocity.z * simDt;
  RebuildOrientation();
  // An idle player vehicle skips the collision pass, but still follows the ground below.
  if (s->driveState != DRIVE_PLAYER_IDLE) {
    CollisionPass();
    if (s->skidding != 0 && (s->vehiclesHandled != 0 || s->ceilingsHandled != 0 || s->wallsHandled != 0)) StopSkid();
  }
  HoverFollow();
  if (IsPlayer(this)) Unstick(this, false);
  Finish(this);
}

void CVehicle::HoverFollow() {
  CVehicleState* s = state;
  const CVehicleModalData* m = currentMode->modal;
  const float maxSlope = PlayerTuningValues()->maxSlope;
  SupportProbeResult p;
  const int32 n = ProbeSupport(0, &p);
  s->maxTurnRate = m->turns[1];
  // Three points are needed for a plane; with fewer, the slope, attitude and height steps are all
  // skipped for this frame.
  if (n < 3) return;
  // The plane of the three highest ground points, in point order.
  int32 lowest = 0;
  for (int32 i = 1; i < n; ++i) {
    if (p.ground[i] < p.ground[lowest]) lowest = i;
  }
  Vec3 pts[3];
  for (int32 i = 0, k = 0; i < n && k < 3; ++i) {
    // With exactly three points none is dropped, even the lowest.
    if (n > 3 && i == lowest) continue;
    pts[k++] = Vec3{currentMode->supportWorld[i].x, p.ground[i], currentMode->supportWorld[i].z};
  }
  Vec3 normal = Unit(Cross(Vec3{pts[1].x - pts[0].x, pts[1].y - pts[0].y, pts[1].z - pts[0].z},
                           Vec3{pts[2].x - pts[0].x, pts[2].y - pts[0].y, pts[2].z - pts[0].z}));
  // The order of the points decides which way the cross product faces, so it is turned to point
  // up.
  if (normal.y < 0.0f) normal = Vec3{-normal.x, -normal.y, -normal.z};
  // A small normal.y is a steep slope, where the pull is twelve times stronger. Level ground adds
  // nothing; normal (0.6, 0.8, 0) with g = 10 and a step of 0.1 adds 0.6 to x and -0.2 to y.
  const float g = normal.y < maxSlope ? s->gravity * 12.0f : s->gravity;
  s->velocity.x += normal.x * simDt * g;
  s->velocity.y += (normal.y - 1.0f) * simDt * g;
  s->velocity.z += normal.z * simDt * g;
  // Carries the slope's pull into the body velocity, which the height spring below works on.
  VehicleBodyFromWorld(s);

  s->up = Blend(s->up, normal, std::exp(m->altControl[2] * qFrameClock.realDelta));
  ForwardFromUp(s);
  MatrixFromAxes(s);
  float clearance = 1000.0f;
  for (int32 i = 0; i < n; ++i) {
    const Vec3& q = m->platformPoints[i];
    const float* e = s->orientation.m;
    // The world height of a support point: its product with the matrix's y column plus the
    // translation. The matrix must hold the new up by now.
    const float y = q.x * e[1] + q.y * e[4] + q.z * e[7] + e[10];
    clearance = std::fmin(clearance, y - p.ground[i]);
  }
  const float h = clearance - m->modeAlt;
  if (s->shadowNode != nullptr) vwNodeSetActive(s->shadowNode, h <= 2.0f ? 1 : 0);
  float& bodyY = s->localVelocity.y;
  if (h > 2.0f && bodyY > 0.0f) bodyY = 0.0f;
  const float k = std::exp(m->altControl[0] * simDt);
  // Draws the vertical speed toward -altControl[1] x h. With k = 0.9, altControl[1] = 4, h = 0.5
  // and no speed it becomes -0.2, so a vehicle too high sinks.
  bodyY = k * bodyY - (1.0f - k) * m->altControl[1] * h;
  if (clearance < 0.0f) {
    // Lifts the lowest point to 0.5 above its ground: a clearance of -0.3 raises the vehicle by
    // 0.8.
    s->position.y -= clearance - 0.5f;
    if (normal.y > maxSlope) bodyY += 5.0f;
  }
  if (s->skidding != 0) s->velocity = VehicleWorldFromBody(s);
  // The angles are read back from the new up so that the next frame's rebuild starts from this
  // attitude; the wave motion is then added to them.
  AnglesFromUp(s);
  float a, b;
  WaveAngles(this, &a, &b);
  s->angles[0] = Clamp(s->angles[0] + simDt * a, 0.5236f);
  s->angles[2] += simDt * (Wave(m, 6) * s->yawRate * s->localVelocity.z + b);
}

// ---- Amphibious ----

void CVehicle::AmphibDynamics() {
  CVehicleState* s = state;
  CVehicleMode* mode = currentMode;
  const CVehicleModalData* m = mode->modal;
  FaceStep();
  SteerStep();
  VehicleTrackYaw(this);
  RebuildOrientation();
  RefreshAxes();
  s->maxSpeed = m->rates[1];
  SpeedStep();
  // Off a platform just x and z move here; AmphibFollow sets the height from the water.
  if (s->onPlatform == 0) {
    s->velocity = VehicleLevelWorldFromBody(s);
    s->position.x += s->velocity.x * simDt;
    s->position.z += s->velocity.z * simDt;
    s->prevVelocity = s->velocity;
  } else {
    VehicleRidePlatform(this, true);
  }
  RebuildOrientation();
  if (s->driveState != DRIVE_PLAYER_IDLE) CollisionPass();
  AmphibFollow();
  if (currentMode != mode) return;  // it reached land
  if (IsPlayer(this)) Unstick(this, false);
  Finish(this);
  if (mode->wake != nullptr) {
    // A top speed of 0 gives scale 0 instead of a division by zero; 15 of 30 gives half size.
    const float scale = s->maxSpeed > 0.0f ? std::fabs(s->localVelocity.z) / s->maxSpeed : 0.0f;
    for (vwNode* n : {mode->wake, mode->splashLeft, mode->splashRight}) {
      if (n != nullptr) vwObject3DSetScale(n, scale, scale, scale);
    }
  }
}

void CVehicle::AmphibFollow() {
  CVehicleState* s = state;
  const CVehicleModalData* m = currentMode->modal;
  SupportProbeResult p;
  const int32 n = ProbeSupport(0, &p);
  s->maxTurnRate = m->turns[1];
  // One support point off the water is enough to count as touching land.
  if (p.typeCounts[SURFACE_WATER] < n) {
    if (IsPlayer(this)) {
      s->reachedLand = 1;
      // A result other than 0 ends the step before the boat is set on the water; with 0 it goes on
      // riding as before.
      if (VehicleToTrack(this, 0) != 0) return;
    } else {
      // An AI boat beached: it stops and thinks again later.
      s->velocity.x = s->velocity.z = 0.0f;
      s->localVelocity.x = s->localVelocity.z = 0.0f;
      s->aiMode = 0;
      s->aiNextCheck = simNow + 8.0f;
    }
  } else {
    s->reachedLand = 0;
  }
  float top = p.waterLevel;
  for (int32 i = 0; i < n; ++i) top = std::fmax(top, p.ground[i]);
  const float y = top + m->modeAlt;
  // The vertical speed is derived from the jump in height, so it must be taken before the position
  // is overwritten: 0.1 up at an inverse step of 30 gives 3.
  s->localVelocity.y = s->velocity.y = (y - s->position.y) * simInvDt;
  s->position.y = y;
  s->up = Blend(s->up, WaveUp(1), std::exp(-3.0f * qFrameClock.realDelta));
  // ForwardFromUp does nothing at up.y = 0, so a small value keeps forward following the heading.
  if (s->up.y == 0.0f) s->up.y = 0.001f;
  ForwardFromUp(s);
  MatrixFromAxes(s);
  AnglesFromUp(s);
  s->angles[0] = Clamp(s->angles[0], 0.5236f);
}
