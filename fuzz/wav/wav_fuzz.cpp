// The WAV walk on arbitrary bytes, then buffers made from what it accepted on the null mixer:
// plays from the start and from a cue, a little mixing, and the release.
#include <cstdint>

#include "platform/audio/audio.h"
#include "platform/clock/clock.h"
#include "qSound/qsnd_wave.h"
#include "qSound/qsound.h"

namespace {

bool Start() {
  plat::ClockUseManual(0);
  plat::sndSelectBackEnd(plat::SndBackEnd::kNull);
  qSndInit(nullptr);
  qSndOpen(nullptr, "none.qrd");  // no definitions: the device stays open with no sets
  return qSndIsOpen() != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool open = Start();
  CQWave wave("fuzz.wav");
  wave.ReadFromMemory(data, size);
  if (!open || !wave.hasFormat) return 0;
  qSndSound sound{};
  sound.flags = QSND_3D | QSND_FREQUENCY | QSND_LOOPED;
  sound.volume = 1.0f;
  sound.minDistance = 50.0f;
  sound.maxDistance = 400.0f;
  sound.minFrequency = 20000.0f;
  sound.maxFrequency = 90000.0f;
  if (qSndCreateBuffers(&sound, &wave)) {
    sound.flags |= QSND_LOADED;
    qSndVoiceSetPitch(qSndPlay(&sound, 1.0f), 0.7f);
    plat::ClockAdvance(5);
    qSndPlayFromCue(&sound, sound.cueCount > 1 ? 1 : 0, 0.5f, 999);
    plat::ClockAdvance(5);
    qSndUpdate(0);
    qSndGetPlayPosition(&sound);
  }
  qSndReleaseSound(&sound);
  return 0;
}
