// The heat and freeze state that thermal weapons leave on their targets, on the game clock.
#include <cmath>

#include "qClass/qclass.h"
#include "qUtil/qutil.h"
#include "qWeapon/qwep_internal.h"

namespace {

// Applying a weapon moves a target value kept between -1 (cold) and 1 (hot), and the per-tick
// update lets the current value chase it. Once the two meet, the state holds until a time taken
// from the weapon, then fades towards 0 and is cleared. Both calls report from the current value,
// so a new application shows only after later updates.
constexpr float kSettled = 0.001f;
constexpr float kDecayRate = 0.75f;  // per second, once the hold has passed

float Clamp1(float v) { return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v); }

// The bounds are uneven: 0.01 is already hot, while -0.3 is still neutral and only values below
// -0.5 are frozen.
int32 ResultOf(float current) {
  if (current > 0.0f) return QWEP_THERMAL_HOT;
  return current >= -0.5f ? QWEP_THERMAL_NEUTRAL : QWEP_THERMAL_FROZEN;
}

}  // namespace

int32 qWepThermalApply(WeaponDef* w, ThermalState* s, float amount) {
  if (s == nullptr) return QWEP_THERMAL_NEUTRAL;
  if (w == nullptr) return ResultOf(s->current);
  s->weapon = w;
  s->flags |= QWEP_THERMAL_ACTIVE | QWEP_THERMAL_CHANGING;
  s->target = Clamp1(qwep::Has(w, QWEP_FLAG_FREEZE) ? s->target - amount : s->target + amount);
  // Later applications reuse the light taken here; when none was given, the next application asks
  // again.
  if (s->light == nullptr) {
    s->light = qWepGlowTake(w->thermal);
    if (s->light != nullptr && s->node != nullptr) vwNodeAddChild(s->node, s->light);
  }
  return ResultOf(s->current);
}

int32 qWepThermalUpdate(ThermalState* s, float lightScale) {
  if (s == nullptr || (s->flags & QWEP_THERMAL_ACTIVE) == 0) return QWEP_THERMAL_NEUTRAL;
  const float dt = qFrameClock.frameTime;
  const float now = qFrameClock.gameTime;
  const WeaponDef* w = s->weapon;
  if ((s->flags & QWEP_THERMAL_CHANGING) != 0) {
    const float before = s->current;
    if (std::fabs(s->target - s->current) > kSettled) {
      // The share of the gap closed this tick is capped at 1 so a long frame cannot overshoot: dt
      // 0.1 at rate 2 moves 0 towards 1 by 0.2.
      const float k = dt * (w != nullptr ? w->beamRate : 1.0f);
      s->current = Clamp1(s->current + (s->target - s->current) * (k < 1.0f ? k : 1.0f));
    } else {
      s->current = s->target;
      s->flags &= ~QWEP_THERMAL_CHANGING;
    }
    // Each changing tick pushes the hold forward, so it counts from the tick that settles.
    if (w != nullptr) s->holdUntil = now + w->thermal[2];
    if (s->light != nullptr && w != nullptr) {
      const float size = std::fabs(lightScale * s->current);
      // Both ranges 0 would be taken for equal ranges; a light of no size keeps its last ones.
      if (size > 0.0f) vwLightSetRanges(s->light, size * w->thermal[0], size * w->thermal[1]);
      if ((before > 0.0f) != (s->current > 0.0f))
        vwLightSetColor(s->light, w->thermal[3], w->thermal[4], w->thermal[5]);
    }
  } else if (now > s->holdUntil) {
    s->current *= std::exp(-kDecayRate * dt);
    // The target follows the fading value, so a new application adds to what is left and not to
    // the old peak.
    s->target = s->current;
    if (std::fabs(s->current) < kSettled) {
      qWepThermalClear(s);
      return QWEP_THERMAL_NEUTRAL;
    }
  }
  return ResultOf(s->current);
}

void qWepThermalClear(ThermalState* s) {
  if (s == nullptr) return;
  qWepGlowRelease(s->light);
  // The node survives the reset, so the same state can be applied again and attach a new light to
  // it.
  vwNode* node = s->node;
  *s = ThermalState{};
  s->node = node;
}
