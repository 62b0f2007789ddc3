// Sound module pre-start, shutdown and the 3-D listener. The sound device itself is opened by
// the module's device start, which does not exist yet; until then the pre-start state below is
// everything the module holds.
#include "qError/qerror.h"
#include "qSound/qsound.h"
#include "settings/qcfg.h"

namespace {

constexpr float kDefaultSpeedOfSound = 343.0f;

struct SoundState {
  int32 started = 0;
  HWND window = nullptr;
  int32 soundLOD = 0;
  int32 mute = 0;
  float volume = 1.0f;
  float speedOfSound = kDefaultSpeedOfSound;
  qSndListener listener{};
};

SoundState g_snd;

}  // namespace

int32 qSndInit(HWND window) {
  if (g_snd.started) return 0;
  g_snd = SoundState{};
  g_snd.started = 1;
  g_snd.window = window;
  if (const qCfgValue* v = qCfgFind("SoundLOD")) g_snd.soundLOD = v->value.i;
  if (const qCfgValue* v = qCfgFind("MuteSound")) g_snd.mute = v->value.i;
  if (const qCfgValue* v = qCfgFind("SoundVolume")) g_snd.volume = v->value.f;
  return 1;
}

int32 qSndShutdown() {
  qSndCdStop();
  g_snd = SoundState{};
  return 1;
}

int32 qSnd3DSetListener(const Matrix3x4* listener, const Vec3* velocity) {
  if (!listener) return 1;
  const float* m = listener->m;
  qSndListener& l = g_snd.listener;
  l.position = {m[9], m[10], m[11]};
  l.facing = {-m[6], -m[7], -m[8]};
  l.up = {m[3], m[4], m[5]};
  l.velocity = velocity ? *velocity : Vec3{0.0f, 0.0f, 0.0f};
  l.changed = 1;
  return 0;
}

float qSndGetSpeedOfSound() { return g_snd.speedOfSound; }
const qSndListener* qSndGetListener() { return &g_snd.listener; }
int32 qSndIsStarted() { return g_snd.started; }
HWND qSndGetWindow() { return g_snd.window; }
