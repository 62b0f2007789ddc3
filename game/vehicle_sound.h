// vehicle_sound: the sound operations the vehicles play their channels through. They are the
// sound module's (qsound.h) unless a test installs its own to watch pitches and volumes.
// Main thread only.
#pragma once

#include "qMath/qmath_types.h"
#include "qtypes.h"

struct qSndSound;
struct qSndVoice;

struct VehicleSoundOps {
  qSndVoice* (*play)(qSndSound* sound, float level);
  qSndVoice* (*play3D)(qSndSound* sound, const Vec3* position, float level, const Vec3* velocity);
  int32 (*stop)(qSndVoice* voice);
  int32 (*isPlaying)(qSndVoice* voice);
  int32 (*setPitch)(qSndVoice* voice, float pitch);
  int32 (*setVolume)(qSndVoice* voice, float volume);
  int32 (*update3D)(qSndVoice* voice, const Vec3* position, const Vec3* velocity, int32 doppler);
};

// Installs the operations (copied); null puts the sound module's back.
void VehicleSetSoundOps(const VehicleSoundOps* ops);
const VehicleSoundOps* VehicleSoundOpsInUse();
