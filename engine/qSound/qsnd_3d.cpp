// 3D placement of voices: the listener, the mixer mode's own pan and distance attenuation, the
// 3D API's positions, the speed of sound, and the volume fades.
#include <algorithm>
#include <bit>
#include <cstdint>

#include "qSound/qsnd_internal.h"

using namespace qsnd;

namespace {

// Distance from its square, by halving the float's exponent (4 -> 2, 100 -> 10.25).
float ApproxSqrt(float s) { return std::bit_cast<float>((std::bit_cast<uint32_t>(s) >> 1) + 0x1FC00000u); }

// A float as an int within [lo, hi] (NaN gives nan): a range that starts at 0, or a voice far
// off, makes infinities that must not reach the conversion.
int32 Clamped(float v, int32 lo, int32 hi, int32 nan) {
  // NaN is tested first because it fails the other comparisons too and would reach the int32
  // conversion, which is undefined for it. The limits are returned as they are, so only a value
  // strictly between them is converted.
  return v != v ? nan : v <= float(lo) ? lo : v >= float(hi) ? hi : int32(v);
}

int32 Ds(int32 result) { return qSndReportDsError(result, __FILE__, __LINE__); }
int32 A3d(int32 result) { return qSndReportA3dError(result, __FILE__, __LINE__); }

// Works out pan and volume in software. Placement needs both a listener and a position, given now
// or stored earlier; otherwise the voice gets its plain level. Velocity is stored, but nothing
// here turns it into pitch.
int32 UpdateMixer(qSndVoice* handle, VoiceRec& v, const Vec3* position, const Vec3* velocity) {
  const qSndSound* s = v.owner;
  const bool is3D = s != nullptr && (s->flags & QSND_3D);
  const int32 base = Muted() ? QSND_SILENT : v.levelMb;
  if (g.listenerSet && (v.positioned || position != nullptr)) {
    if (s != nullptr && s->kind != QSND_KIND_SOUND) return -1;
    if (position != nullptr) {
      v.position = *position;
      v.positioned = 1;
    }
    if (velocity != nullptr) v.velocity = *velocity;
    // Elements 0 to 2 are the sideways axis and 9 to 11 the listener's position.
    const float* m = g.listenerMatrix.m;
    const float dx = v.position.x - m[9], dy = v.position.y - m[10], dz = v.position.z - m[11];
    const float sq = dx * dx + dy * dy + dz * dz;
    int32 pan = 0;
    // These defaults cover a voice exactly at the listener, where dividing by the distance would
    // be 0/0: it stays centred.
    float distance = s->minDistance;
    if (sq != 0.0f) {
      distance = ApproxSqrt(sq);
      // The dot product over the distance is the sideways share of the direction. With the axis
      // (1, 0, 0) and an offset of (10, 0, 0), the approximate distance is 10.25, so the pan is
      // 1600 * 10 / 10.25, cut to 1560 before the limits apply.
      pan = Clamped(1600.0f * (dx * m[0] + dy * m[1] + dz * m[2]) / distance, plat::kSndPanLeft, plat::kSndPanRight, 0);
    }
    // Out of range, only the volume is written and the pan keeps its last value. The result is 0
    // even when the device accepts the volume.
    if (distance > s->maxDistance) {
      Ds(g.device->SetVolume(v.buffer, QSND_SILENT));
      return 0;
    }
    int32 level = base;
    if (distance >= s->minDistance) {
      // Each further minDistance takes off 600: with a minimum of 10, a voice at 30 gets (3 - 1) *
      // -600 = -1200. Nearer than the minimum nothing is taken off.
      level += Clamped((distance / s->minDistance - 1.0f) * -600.0f, QSND_SILENT, 0, QSND_SILENT);
      // The base level and the attenuation can each be within range while their sum is below the
      // floor.
      if (level < QSND_SILENT) level = QSND_SILENT;
    }
    pan = std::clamp(pan, int32(plat::kSndPanLeft), int32(plat::kSndPanRight));
    if (!Ds(g.device->SetPan(v.buffer, pan))) return 0;
    return Ds(g.device->SetVolume(v.buffer, level));
  }
  (void)handle;
  // Centred at the plain level; a sound without pan control is only given its volume.
  if (is3D && !Ds(g.device->SetPan(v.buffer, 0))) return 0;
  return Ds(g.device->SetVolume(v.buffer, base));
}

// Leaves pan and attenuation to the device. The gain is sent again on each call, so a change of
// mute reaches the source here too. The first device call that fails ends the update with 0, but
// the values stored before it stay in the record.
int32 Update3DApi(VoiceRec& v, const Vec3* position, const Vec3* velocity, int32 doppler) {
  if (position != nullptr) {
    v.position = *position;
    v.positioned = 1;
    if (!A3d(g.device3d->SetPosition(v.source, position->x, position->y, position->z))) return 0;
  }
  if (velocity != nullptr) {
    v.velocity = *velocity;
    if (!A3d(g.device3d->SetVelocity(v.source, velocity->x, velocity->y, velocity->z))) return 0;
  }
  if (!A3d(g.device3d->SetGain(v.source, Muted() ? 0.0f : v.gain))) return 0;
  return A3d(g.device3d->SetDopplerScale(v.source, doppler ? 1.0f : 0.0f));
}

}  // namespace

namespace qsnd {

// Checks the voice, then passes it to the path for the current API mode. The result is -1 when the
// voice or device can't be used, otherwise what that path returns.
int32 Update3D(qSndVoice* voice, const Vec3* position, const Vec3* velocity, int32 doppler) {
  Guard lock(Lock());
  if (voice == nullptr || IsGroupHandle(voice)) return -1;
  VoiceRec* v = Voice(voice);
  if (v == nullptr) return -1;
  // A position for a sound without QSND_3D counts as handled: nothing is stored, not even a
  // velocity passed with it.
  if (position != nullptr && (v->owner == nullptr || !(v->owner->flags & QSND_3D))) return 1;
  if (!v->HasBuffer()) return -1;
  if (v->owner != nullptr && v->owner->kind != QSND_KIND_SOUND) return -1;
  if (g.apiMode == QSND_API_3D && g.device3d) return Update3DApi(*v, position, velocity, doppler);
  if (g.device) return UpdateMixer(voice, *v, position, velocity);
  return -1;
}

// Erases from g.fades, so it must not be called while a loop is walking that list. It takes no
// lock itself.
void DropFades(qSndVoice* voice) {
  auto& f = g.fades;
  f.erase(std::remove_if(f.begin(), f.end(), [voice](const Fade& x) { return x.voice == voice; }), f.end());
}

}  // namespace qsnd

// A null argument leaves that part of the listener unchanged. The values are stored before the
// device is looked at, so they are kept even when the call returns -1 for lack of a 3D device.
int32 qSnd3DSetListener(const Matrix3x4* listener, const Vec3* velocity) {
  Guard lock(Lock());
  if (listener != nullptr) {
    g.listenerMatrix = *listener;
    const float* m = listener->m;
    g.listener.position = {m[9], m[10], m[11]};
    // The third axis of the matrix points backwards, hence the negation; the device call below
    // does the same.
    g.listener.facing = {-m[6], -m[7], -m[8]};
    g.listener.up = {m[3], m[4], m[5]};
  }
  if (velocity != nullptr) {
    g.listenerVelocity = *velocity;
    g.listener.velocity = *velocity;
  }
  if (g.open && g.apiMode == QSND_API_3D) {
    if (g.device3d == nullptr) return -1;
    if (listener != nullptr) {
      const float* m = listener->m;
      g.device3d->SetListenerPosition(m[9], m[10], m[11]);
      g.device3d->SetListenerOrientation(-m[6], -m[7], -m[8], m[3], m[4], m[5]);
    }
    if (velocity != nullptr) g.device3d->SetListenerVelocity(velocity->x, velocity->y, velocity->z);
  }
  g.listener.changed = 1;
  g.listenerSet = 1;
  return 1;
}

// Hands out the live record, not a copy, so later listener updates show through the pointer.
const qSndListener* qSndGetListener() { return &g.listener; }

float qSndGetSpeedOfSound() {
  Guard lock(Lock());
  return g.speedOfSound;
}

void qSndSetSpeedOfSound(float value) {
  Guard lock(Lock());
  // Written as a negated test so that NaN is refused as well.
  if (!(value > 0.0f)) return;  // a reciprocal of 0 or less means nothing
  g.speedOfSound = value;
  g.invSpeedOfSound = 1.0f / value;
}

// The target is in the unit of the current mode: a gain from 0 to 1 for the 3D API, otherwise a
// level like levelMb. A running fade on the voice is replaced, and the new one starts from the
// level already reached.
int32 qSndFadeStart(qSndVoice* voice, float target, int32 stopAtEnd) {
  Guard lock(Lock());
  VoiceRec* v = Voice(voice);
  if (v == nullptr || !v->HasBuffer()) return 0;
  DropFades(voice);
  const float current = g.apiMode == QSND_API_3D ? v->gain : float(v->levelMb);
  g.fades.push_back(Fade{target, current, voice, stopAtEnd});
  return 1;
}

void qSndUpdateFades(float dt) {
  Guard lock(Lock());
  const bool linear = g.apiMode == QSND_API_3D;
  const float lo = linear ? 0.0f : float(QSND_SILENT), hi = linear ? 1.0f : 0.0f;
  // Finished voices are collected and dropped after the loop, since erasing inside it would
  // invalidate the iteration.
  std::vector<qSndVoice*> done;
  for (Fade& f : g.fades) {
    VoiceRec* v = Voice(f.voice);
    if (v == nullptr) {
      done.push_back(f.voice);
      continue;
    }
    const float before = f.current;
    // Moves at a fixed rate, so longer fades take longer. In mixer mode with dt 0.1 the step is
    // 250: from 0 towards -600 it goes -250, -500, then -750, which is pulled back to -600.
    f.current += dt * 2500.0f * (f.target - f.current >= 0.0f ? 1.0f : -1.0f);
    // A step past the target lands on it, so that fades to levels between the limits end too.
    if ((before <= f.target && f.current > f.target) || (before >= f.target && f.current < f.target)) {
      f.current = f.target;
    }
    f.current = std::clamp(f.current, lo, hi);
    if (linear) {
      v->gain = f.current;
    } else {
      // The record gets a whole number, while f.current keeps the fraction so that small steps
      // still add up.
      v->levelMb = int32(f.current);
    }
    BufApplyLevel(*v, Muted());
    // Exact comparison works for a target within the limits because the step above assigns the
    // target itself.
    if (f.current == f.target) {
      if (f.stopAtEnd) BufStop(*v);
      done.push_back(f.voice);
    }
  }
  for (qSndVoice* voice : done) DropFades(voice);
}

// Stops each fading voice whatever its stopAtEnd says, and leaves its level where the fade had got
// to.
void qSndStopFades() {
  Guard lock(Lock());
  for (const Fade& f : g.fades) {
    if (VoiceRec* v = Voice(f.voice)) BufStop(*v);
  }
  g.fades.clear();
}
