// Sounds and voices. No sound device is opened until the sound module starts, so no sound set
// is loaded: lookups find nothing and no voice ever exists to move, stop or reserve.
//
// The scene graph's tests link a recording stand-in for exactly this file's entry points, so
// keep them together here and add other entry points in other files.
#include "qSound/qsound.h"

qSndSound* qSndFind(const char* /*name*/) { return nullptr; }

qSndVoice* qSndPlay(qSndSound* /*sound*/, float /*volume*/) { return nullptr; }

qSndVoice* qSndPlay3D(qSndSound* /*sound*/, const Vec3* /*position*/, float /*volume*/,
                      const Vec3* /*velocity*/) {
  return nullptr;
}

int32 qSndVoiceUpdate3D(qSndVoice* /*voice*/, const Vec3* /*position*/, const Vec3* /*velocity*/,
                        int32 /*flag*/) {
  return -1;
}

int32 qSndStopVoice(qSndVoice* /*voice*/) { return -1; }

int32 qSndVoiceReserve(qSndVoice* /*voice*/) { return 0; }

int32 qSndVoiceUnreserve(qSndVoice* /*voice*/) { return 0; }
