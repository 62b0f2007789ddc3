// force_feedback: the effect set, its forces and the mission's one set.
#include "game/force_feedback.h"

#include <cmath>
#include <initializer_list>

#include "game/cfg.h"
#include "game/game_math.h"
#include "game/vehicle.h"

namespace {

// Plays forces on a joystick from six effect slots: four brief ones restarted per event and two
// endless ones adjusted as the player's vehicle turns and pitches. Strengths become clamped gains,
// angles become hundredths of a degree, and Send passes both to the device while recording them in
// the slot. Drive compares new values with that record to skip needless sends. Directional and
// drive forces read the player through g_probe. g_set owns the one set, so it must be created
// before anything can play, while g_smoothedPitch outlives it.
constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.28318531f;
constexpr double kDegreesPerRadian = 57.29577951308;
constexpr u32 kBriefUs = 100000;
constexpr int32 kFullMagnitude = 10000;
constexpr int32 kSteerRight = 27000, kSteerLeft = 9000;
constexpr int32 kPitchBack = 18000, kPitchForward = 0;
constexpr float kDriveLimit = 0.75f;

// The player's vehicle as the vehicle records hold it.
int32 PlayerVehicle(ForceFeedbackPlayer* out) {
  const CVehicle* v = VehiclePlayer();
  // Both pointers are checked, so a vehicle that has no state yet counts as no player at all.
  if (v == nullptr || v->state == nullptr) return 0;
  const CVehicleState& s = *v->state;
  *out = ForceFeedbackPlayer{s.camDirection, s.yawRate, s.maxTurnRate, s.angles[0], simDt};
  return 1;
}

ForceFeedbackPlayerProbe g_probe = PlayerVehicle;
CQForceFeedback* g_set = nullptr;
float g_smoothedPitch = 0.0f;  // program-wide: survives the sets, as the pitch it follows does

// Gain of a strength held to least..1 (NaN: least).
int32 BriefGain(float strength, float least) {
  // The negated comparison is also true for NaN, which must not reach the integer conversion
  // below. With least 0.25, a strength of 0.1 gives gain 2500.
  if (!(strength >= least)) strength = least;
  if (strength > 1.0f) strength = 1.0f;
  return static_cast<int32>(strength * 10000.0f);
}

// Gain of a drive force's share, 0..0.75 (NaN: 0).
int32 DriveGain(float share) {
  if (!(share > 0.0f)) share = 0.0f;
  if (share > kDriveLimit) share = kDriveLimit;
  return static_cast<int32>(share * 10000.0f);
}

}  // namespace

void ForceFeedbackSetPlayerProbe(ForceFeedbackPlayerProbe probe) { g_probe = probe != nullptr ? probe : PlayerVehicle; }

// Truncates to whole degrees after folding by 360, then lifts negatives into the positive circle:
// -pi/2 becomes -90, then 270, and returns 27000. A non-finite angle gives 0.
int32 ForceFeedbackDirection(float theta) {
  const double degrees = static_cast<double>(theta) * kDegreesPerRadian;
  if (!std::isfinite(degrees)) return 0;
  int32 whole = static_cast<int32>(std::trunc(std::fmod(degrees, 360.0)));
  if (whole < 0) whole += 360;
  return whole * 100;
}

CQForceFeedback::CQForceFeedback() {
  struct Made {
    float gain;
    u32 durationUs;
    int32 direction;
  };
  // Rows follow the order of the effect enum, since the row index is also the slot index. The
  // endless rows start at gain 0 and in the direction UpdateDriveForces picks for a zero force, so
  // a vehicle at rest causes no send.
  static constexpr Made kMade[EFFECTS] = {
      {0.25f, kBriefUs, 0},           {0.5f, kBriefUs, 0}, {0.5f, kBriefUs, 0}, {0.5f, kBriefUs, 0},
      {0.0f, QIN_EFFECT_INFINITE, kSteerRight}, {0.0f, QIN_EFFECT_INFINITE, kPitchBack},
  };
  for (int32 i = 0; i < EFFECTS; ++i) {
    const qInEffectDesc desc{kMade[i].durationUs, BriefGain(kMade[i].gain, 0.0f), kMade[i].direction, kFullMagnitude};
    effects_[i] = Slot{qInJoyCreateEffect(&desc), desc.gain, desc.direction, false};
  }
  for (Slot* s : {&effects_[STEER_FORCE], &effects_[PITCH_FORCE]}) {
    if (s->effect == nullptr) continue;
    qInEffectStart(s->effect, 1);
    s->running = true;
  }
}

CQForceFeedback::~CQForceFeedback() {
  for (Slot& s : effects_) {
    if (s.effect == nullptr) continue;
    qInEffectStop(s.effect);
    qInEffectRelease(s.effect);
  }
}

// Needs a non-null effect, which the callers check. The recorded values must match what the device
// was given, or Drive would skip a change it ought to send.
void CQForceFeedback::Send(Slot& slot, int32 gain, int32 direction) {
  qInEffectSetGainAndDirection(slot.effect, gain, direction);
  qInEffectStart(slot.effect, 1);
  slot.gain = gain;
  slot.direction = direction;
  slot.running = true;
}

void CQForceFeedback::Replay(Slot& slot, int32 gain, int32 direction) {
  qInEffectStop(slot.effect);
  Send(slot, gain, direction);
}

void CQForceFeedback::PlayJolt() {
  Slot& s = effects_[JOLT];
  if (s.effect == nullptr) return;
  qInEffectStop(s.effect);
  qInEffectStart(s.effect, 1);
  s.running = true;
}

// Changes only the gain, so the kick keeps the direction it was created with.
void CQForceFeedback::PlayFireKick(float strength) {
  Slot& s = effects_[FIRE_KICK];
  if (s.effect == nullptr) return;
  qInEffectStop(s.effect);
  s.gain = BriefGain(strength, 0.25f);
  qInEffectSetGain(s.effect, s.gain);
  qInEffectStart(s.effect, 1);
  s.running = true;
}

void CQForceFeedback::Directional(Slot& slot, const Vec3& d, float strength, float least, bool fromSource) {
  ForceFeedbackPlayer player{};
  if (slot.effect == nullptr || g_probe(&player) == 0) return;
  const Vec3& c = player.camDirection;
  // The bearing back towards the camera, in the horizontal plane; the y components play no part.
  const float camera = std::atan2(-c.x, -c.z);
  // A wall pushes from the side opposite its normal; a hit from the shooter's side.
  const float source = fromSource ? std::atan2(d.x, d.z) : std::atan2(-d.x, -d.z);
  // With the camera looking along +z, a shooter at +z gives theta 0 and direction 0, and one at -z
  // gives -pi and direction 18000.
  float theta = kPi - (source - camera);
  if (theta < -kTwoPi) {
    theta += kTwoPi;
  } else if (theta > kTwoPi) {
    theta -= kTwoPi;
  }
  Replay(slot, BriefGain(strength, least), ForceFeedbackDirection(theta));
}

void CQForceFeedback::PlayCollision(const Vec3& direction, float strength) {
  Directional(effects_[COLLISION], direction, strength, 0.2f, false);
}

void CQForceFeedback::PlayHit(const Vec3& direction, float strength) {
  Directional(effects_[HIT], direction, strength, 0.25f, true);
}

void CQForceFeedback::Drive(Slot& slot, int32 gain, int32 direction) {
  // The running test matters after StopAll: gain and direction may be unchanged, yet the effect
  // has to be started again.
  if (slot.running && gain == slot.gain && direction == slot.direction) return;
  Send(slot, gain, direction);
}

void CQForceFeedback::UpdateDriveForces() {
  ForceFeedbackPlayer p{};
  if (g_probe(&p) == 0) return;
  if (Slot& steer = effects_[STEER_FORCE]; steer.effect != nullptr) {
    // A type that cannot turn gives no force (a rate of 0 would divide by zero).
    float share = p.maxTurnRate > 0.0f ? p.yawRate / p.maxTurnRate : 0.0f;
    // The sign of the share selects the side and its size the gain: a yaw rate of -0.5 against a
    // maximum of 1 steers left at gain 5000.
    int32 direction = kSteerRight;
    if (share < 0.0f) {
      direction = kSteerLeft;
      share = -share;
    }
    Drive(steer, DriveGain(share), direction);
  }
  if (Slot& pitch = effects_[PITCH_FORCE]; pitch.effect != nullptr) {
    // The weight of the old value shrinks as the step grows, so the smoothing follows simulated
    // time rather than the number of updates. A step of 0 gives weight 1 and leaves the smoothed
    // pitch unchanged.
    const float w = FastExp(p.simDt * -3.0f);
    g_smoothedPitch = w * g_smoothedPitch + (1.0f - w) * p.pitch;
    // The force is the gap between the pitch and its smoothed value, so it fades once the pitch
    // holds steady. It reaches the 0.75 limit at a gap of 0.09375 radians.
    float lead = (p.pitch - g_smoothedPitch) * 8.0f;
    int32 direction = kPitchBack;
    if (lead < 0.0f) {
      direction = kPitchForward;
      lead = -lead;
    }
    Drive(pitch, DriveGain(lead), direction);
  }
}

void CQForceFeedback::StopAll() {
  for (Slot& s : effects_) {
    if (s.effect == nullptr) continue;
    qInEffectStop(s.effect);
    // Clearing the flag makes the next Drive send again, even at the old gain and direction.
    s.running = false;
  }
}

int32 IsForceFeedbackOn() { return CfgGetJoystick() != 0 && qInJoyHasForceFeedback() != 0 ? 1 : 0; }

CQForceFeedback* ForceFeedbackEffects() { return g_set; }

CQForceFeedback* ForceFeedbackCreateSet() {
  // The previous set's continuous forces would push on at their last gain for good.
  delete g_set;
  // Cleared before the new set is built, so g_set never points at the deleted one, even if
  // construction throws. Pointers handed out earlier are no longer valid.
  g_set = nullptr;
  g_set = new CQForceFeedback();
  return g_set;
}

void ForceFeedbackStopAll() {
  if (g_set != nullptr) g_set->StopAll();
}

void ForceFeedbackShutdown() {
  delete g_set;
  g_set = nullptr;
  // Only shutdown resets this; creating a new set keeps the smoothed value.
  g_smoothedPitch = 0.0f;
}
