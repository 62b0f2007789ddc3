// plat audio3d: positional sound sources and a listener, the service under the engine's sound
// module in its 3D mode.
//
// A device (Snd3DDevice) owns sources, each with its wave data (PCM as platform/audio's
// SndFormat; a duplicate shares its source's data), a gain (linear), a pitch factor, a distance
// range with an inverse, clamped distance model and a rolloff factor, a position and velocity,
// and a render mode: 1 plays at the listener (head-relative at the origin), 0 in the world.
// A streaming source plays its data as two halves queued one after the other; a half is
// queued again with its current contents once it has played, so the caller refills the half
// the cursor has left. Wave positions are byte offsets.
// Back ends: OpenAL Soft (one AL source per source, one AL buffer per wave data, shared by
// duplicates) and a recorder that keeps every call as a line of text and answers from what it
// was told (tests). OpenAL's headless drivers: ALSOFT_DRIVERS=null or wave.
// Threads: any; each device serialises its calls.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/audio.h"

namespace plat {

enum : int32_t {
  k3dOk = 0,
  k3dErrInvalidSource = -1,
  k3dErrInvalidParam = -2,
  k3dErrNoData = -3,
  k3dErrOutOfMemory = -4,
  k3dErrDevice = -5,
};
const char* snd3dErrorName(int32_t code);  // null for 0 and codes not listed

enum : int32_t { k3dRenderWorld = 0, k3dRenderAtListener = 1 };

class Snd3DDevice {
 public:
  virtual ~Snd3DDevice() = default;
  // A new source without data; 0 when none can be made.
  virtual uint32_t NewSource() = 0;
  // A new source sharing src's wave data, range and render mode, stopped at the start; 0 when
  // none can be made.
  virtual uint32_t DuplicateSource(uint32_t src) = 0;
  virtual void FreeSource(uint32_t src) = 0;
  // Gives the source its wave data (copied).
  virtual int32_t SetWaveData(uint32_t src, const SndFormat& format, const void* data, uint32_t bytes,
                              bool streaming) = 0;
  virtual int32_t FreeWaveData(uint32_t src) = 0;
  // A staging copy of part of a streaming source's data, written back by the unlock.
  virtual int32_t Lock(uint32_t src, uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes,
                       void** second, uint32_t* secondBytes) = 0;
  virtual int32_t Unlock(uint32_t src, void* first, uint32_t firstBytes, void* second, uint32_t secondBytes) = 0;
  virtual int32_t Rewind(uint32_t src) = 0;
  virtual int32_t SetMinMaxDistance(uint32_t src, float minDistance, float maxDistance) = 0;
  virtual int32_t SetRolloff(uint32_t src, float factor) = 0;
  virtual int32_t SetRenderMode(uint32_t src, int32_t mode) = 0;
  virtual int32_t SetPosition(uint32_t src, float x, float y, float z) = 0;
  virtual int32_t SetVelocity(uint32_t src, float x, float y, float z) = 0;
  virtual int32_t SetGain(uint32_t src, float gain) = 0;
  virtual int32_t SetPitch(uint32_t src, float pitch) = 0;
  virtual int32_t SetDopplerScale(uint32_t src, float scale) = 0;
  virtual int32_t Play(uint32_t src, bool loop) = 0;
  virtual int32_t Stop(uint32_t src) = 0;
  virtual int32_t IsPlaying(uint32_t src, bool* playing) = 0;
  virtual int32_t GetWavePosition(uint32_t src, uint32_t* byteOffset) = 0;
  virtual int32_t SetWavePosition(uint32_t src, uint32_t byteOffset) = 0;
  virtual int32_t SetListenerPosition(float x, float y, float z) = 0;
  // Facing and up vectors.
  virtual int32_t SetListenerOrientation(float fx, float fy, float fz, float ux, float uy, float uz) = 0;
  virtual int32_t SetListenerVelocity(float x, float y, float z) = 0;
  // Commits the frame's changes and starts the next batch; streaming halves are re-queued here.
  virtual void Flush() = 0;
};

// Records every call as one line ("Play 1 loop"); sources count from 1. IsPlaying answers
// from Play and Stop (and SetPlaying).
class Snd3DRecorder final : public Snd3DDevice {
 public:
  Snd3DRecorder();
  ~Snd3DRecorder() override;
  std::vector<std::string> Calls();  // the lines so far, emptied
  void SetPlaying(uint32_t src, bool playing);
  void FailNext(int n) { failNext_ = n; }  // the next n calls that can fail, fail

  uint32_t NewSource() override;
  uint32_t DuplicateSource(uint32_t src) override;
  void FreeSource(uint32_t src) override;
  int32_t SetWaveData(uint32_t src, const SndFormat& format, const void* data, uint32_t bytes,
                      bool streaming) override;
  int32_t FreeWaveData(uint32_t src) override;
  int32_t Lock(uint32_t src, uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes, void** second,
               uint32_t* secondBytes) override;
  int32_t Unlock(uint32_t src, void* first, uint32_t firstBytes, void* second, uint32_t secondBytes) override;
  int32_t Rewind(uint32_t src) override;
  int32_t SetMinMaxDistance(uint32_t src, float minDistance, float maxDistance) override;
  int32_t SetRolloff(uint32_t src, float factor) override;
  int32_t SetRenderMode(uint32_t src, int32_t mode) override;
  int32_t SetPosition(uint32_t src, float x, float y, float z) override;
  int32_t SetVelocity(uint32_t src, float x, float y, float z) override;
  int32_t SetGain(uint32_t src, float gain) override;
  int32_t SetPitch(uint32_t src, float pitch) override;
  int32_t SetDopplerScale(uint32_t src, float scale) override;
  int32_t Play(uint32_t src, bool loop) override;
  int32_t Stop(uint32_t src) override;
  int32_t IsPlaying(uint32_t src, bool* playing) override;
  int32_t GetWavePosition(uint32_t src, uint32_t* byteOffset) override;
  int32_t SetWavePosition(uint32_t src, uint32_t byteOffset) override;
  int32_t SetListenerPosition(float x, float y, float z) override;
  int32_t SetListenerOrientation(float fx, float fy, float fz, float ux, float uy, float uz) override;
  int32_t SetListenerVelocity(float x, float y, float z) override;
  void Flush() override;

 private:
  struct Source {
    bool live = false, playing = false, hasData = false;
    uint32_t position = 0, bytes = 0;
    std::vector<uint8_t> staging;
  };
  Source* Find(uint32_t src);
  int32_t Log(uint32_t src, const std::string& line);  // k3dOk, or the failure of FailNext
  std::mutex mutex_;
  std::vector<Source> sources_{1};
  std::vector<std::string> calls_;
  int failNext_ = 0;
};

enum class Snd3DBackEnd { kOpenAL, kRecorder, kUnavailable };
// What snd3dOpen opens (OpenAL by default); process-wide, tests pick the recorder.
void snd3dSelectBackEnd(Snd3DBackEnd backEnd);
Snd3DBackEnd snd3dBackEnd();
// The selected back end's device; null (with the reason in *error) when none can be opened.
std::unique_ptr<Snd3DDevice> snd3dOpen(std::string* error);
// The recorder snd3dOpen made last, while it exists; null otherwise.
Snd3DRecorder* snd3dCurrentRecorder();

}  // namespace plat
