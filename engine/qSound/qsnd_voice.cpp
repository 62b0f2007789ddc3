// The voice entry points the scene graph's sound nodes call. The scene graph's tests link a
// recording stand-in for exactly these, so they stay together here and nothing else lives in
// this file.
#include "qSound/qsnd_internal.h"

qSndSound* qSndFind(const char* name) { return qsnd::Find(name); }

qSndVoice* qSndPlay(qSndSound* sound, float level) { return qsnd::Play(sound, nullptr, level, nullptr, false); }

qSndVoice* qSndPlay3D(qSndSound* sound, const Vec3* position, float level, const Vec3* velocity) {
  return qsnd::Play(sound, position, level, velocity, true);
}

int32 qSndVoiceUpdate3D(qSndVoice* voice, const Vec3* position, const Vec3* velocity, int32 doppler) {
  return qsnd::Update3D(voice, position, velocity, doppler);
}

int32 qSndStopVoice(qSndVoice* voice) { return qsnd::StopVoice(voice); }

int32 qSndVoiceReserve(qSndVoice* voice) { return qsnd::Reserve(voice, true); }

int32 qSndVoiceUnreserve(qSndVoice* voice) { return qsnd::Reserve(voice, false); }
