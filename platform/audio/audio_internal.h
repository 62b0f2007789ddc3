// plat audio: the device's state, shared by the mixer and the back ends. Not for other callers.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/audio.h"

namespace plat {

// Samples shared by a buffer and its duplicates.
struct SndData {
  SndFormat format;
  std::vector<uint8_t> bytes;
  uint32_t frames = 0;
};

struct SndBuffer {
  std::shared_ptr<SndData> data;
  uint32_t caps = 0;
  int32_t volume = 0, pan = 0;
  uint32_t frequency = 0;
  float gainLeft = 1.0f, gainRight = 1.0f;
  uint64_t position = 0;  // frames, 32.32 fixed point
  bool playing = false, looping = false;
  bool locked = false;
  uint32_t lockOffset = 0, lockFirst = 0, lockSecond = 0;
  std::vector<uint8_t> staging;  // the locked range handed to the caller
  void SetGains();
};

struct SndStream {
  SndFormat format;
  SndStreamPull pull = nullptr;
  void* user = nullptr;
  int32_t volume = 0;
  float gainLeft = 1.0f, gainRight = 1.0f;
  uint64_t phase = 0;           // fraction of the way from the first carried frame
  std::vector<uint8_t> carry;   // frames pulled but not passed yet
  std::vector<uint8_t> block;   // scratch of one mix
};

struct SndDevice::Impl {
  std::mutex mutex;
  uint32_t rate = 44100;
  SndBackEnd backEnd = SndBackEnd::kNull;
  std::vector<std::unique_ptr<SndBuffer>> buffers;
  std::vector<std::unique_ptr<SndStream>> streams;
  // Null back end: the clock reading mixing counts from, and the frames mixed since.
  uint64_t baseMicros = 0;
  uint64_t mixedFrames = 0;
  // SDL back end.
  uint32_t sdlDevice = 0;

  bool Owns(const SndBuffer* b) const;
  bool OwnsStream(const SndStream* s) const;
  void CatchUp();  // with mutex held
  void MixLocked(int16_t* out, uint32_t frames);
  void MixStream(SndStream* s, float* acc, uint32_t frames);
  bool StartSdl(SndDevice* device);  // audio_sdl.cpp
  void StopOutput();
};

}  // namespace plat
