// plat audio3d: the OpenAL Soft back end. One AL source per source; wave data is one AL buffer
// shared (by reference count) with duplicates, or for streaming two AL buffers over the halves
// of a CPU copy, re-queued from that copy as they finish playing.
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/audio3d/audio3d.h"

namespace plat {

namespace {

// Turns each call of the 3D sound interface into OpenAL calls on one context, made under one
// mutex, with sources looked up by integer key in a map. Static data goes once into an AL buffer
// attached to the source. Streamed data is copied to the CPU: Play queues both halves, Lock and
// Unlock edit the copy, and Flush refills each finished half from it, so a stream keeps sounding
// only while Flush is called often enough. snd3dOpenOpenAL must make the context current before a
// device is built, because the AL calls here rely on it.
struct Wave {
  ALuint buffer = 0;
  ALenum format = 0;
  uint32_t rate = 0;
  // Runs when the last source sharing the wave lets go. A streaming wave carries just format and
  // rate, so its buffer stays 0 and there is nothing to delete.
  ~Wave() {
    if (buffer != 0) alDeleteBuffers(1, &buffer);
  }
};

// A non-null wave means the source has data, static or streaming; Play tests exactly that.
struct Source {
  ALuint id = 0;
  std::shared_ptr<Wave> wave;
  // Streaming: the data, its two AL buffers and the halves taken off the queue so far.
  bool streaming = false;
  // Twice the size of one half, each half a whole number of sample blocks; empty unless streaming.
  std::vector<uint8_t> data;
  // AL copies of the first and second half of data, in that order; Flush uses the index to find
  // the bytes to refill from.
  ALuint halves[2] = {0, 0};
  // Its parity tells which half is at the front of the queue: even for the first, odd for the
  // second.
  uint64_t unqueued = 0;
  // What the caller asked for, not what AL reports: it stays true when the queue runs dry, so that
  // Flush knows to start the source again.
  bool streamPlaying = false;
  // Bytes handed out by Lock, both parts back to back; Unlock treats an empty one as "nothing
  // locked".
  std::vector<uint8_t> staging;
  uint32_t lockOffset = 0, lockFirst = 0, lockSecond = 0;
  // Zero until SetDopplerScale is called, so by default a source's velocity reaches OpenAL as
  // zero.
  float doppler = 0.0f;
};

// Takes any channel count but 1 as stereo and any depth but 8 as 16 bits, so the format has to
// pass sndFormatValid first, as it does in SetWaveData.
ALenum FormatOf(const SndFormat& f) {
  if (f.channels == 1) return f.bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
  return f.bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

class OpenALDevice final : public Snd3DDevice {
 public:
  OpenALDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
  // The order matters: sources and buffers are deleted while the context is still current, the
  // context is released before it is destroyed, and the device is closed last.
  ~OpenALDevice() override {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [src, s] : sources_) Drop(s);
    sources_.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  uint32_t NewSource() override {
    std::lock_guard<std::mutex> lock(mutex_);
    Source s;
    // OpenAL holds an error until it is read, so an old one is cleared here; otherwise it would be
    // taken for a failure of the next call.
    alGetError();
    alGenSources(1, &s.id);
    if (alGetError() != AL_NO_ERROR) return 0;
    const uint32_t key = next_++;
    sources_[key] = std::move(s);
    return key;
  }

  // The copy shares the wave and takes over the distance settings and the listener-relative flag;
  // position, velocity, gain, pitch and Doppler scale start at their defaults. Streaming sources
  // are refused, since their queue and CPU copy belong to one source. Returns 0 on failure.
  uint32_t DuplicateSource(uint32_t src) override {
    std::lock_guard<std::mutex> lock(mutex_);
    Source* s = Find(src);
    if (s == nullptr || s->wave == nullptr || s->streaming) return 0;
    Source d;
    alGetError();
    alGenSources(1, &d.id);
    if (alGetError() != AL_NO_ERROR) return 0;
    d.wave = s->wave;
    alSourcei(d.id, AL_BUFFER, ALint(d.wave->buffer));
    for (const ALenum p : {AL_REFERENCE_DISTANCE, AL_MAX_DISTANCE, AL_ROLLOFF_FACTOR}) {
      ALfloat v = 0;
      alGetSourcef(s->id, p, &v);
      alSourcef(d.id, p, v);
    }
    ALint relative = 0;
    alGetSourcei(s->id, AL_SOURCE_RELATIVE, &relative);
    alSourcei(d.id, AL_SOURCE_RELATIVE, relative);
    const uint32_t key = next_++;
    sources_[key] = std::move(d);
    return key;
  }

  void FreeSource(uint32_t src) override {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = sources_.find(src);
    if (it == sources_.end()) return;
    Drop(it->second);
    sources_.erase(it);
  }

  // Replaces whatever the source held: the old data is gone once the source is found, even if the
  // new data is then refused.
  int32_t SetWaveData(uint32_t src, const SndFormat& f, const void* data, uint32_t bytes, bool streaming) override {
    if (!sndFormatValid(f) || data == nullptr || bytes < f.blockAlign()) return k3dErrInvalidParam;
    std::lock_guard<std::mutex> lock(mutex_);
    Source* s = Find(src);
    if (s == nullptr) return k3dErrInvalidSource;
    ClearData(*s);
    // Drops a partial block at the end. With 4-byte blocks, 1006 bytes become 1004; when
    // streaming, half of that is 502, cut to 500, so 1000 bytes are kept.
    bytes -= bytes % f.blockAlign();
    auto wave = std::make_shared<Wave>();
    wave->format = FormatOf(f);
    wave->rate = f.rate;
    alGetError();
    if (streaming) {
      const uint32_t half = (bytes / 2) - (bytes / 2) % f.blockAlign();
      if (half == 0) return k3dErrInvalidParam;
      s->data.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + 2 * half);
      alGenBuffers(2, s->halves);
      alBufferData(s->halves[0], wave->format, s->data.data(), ALsizei(half), ALsizei(f.rate));
      alBufferData(s->halves[1], wave->format, s->data.data() + half, ALsizei(half), ALsizei(f.rate));
      s->streaming = true;
    } else {
      alGenBuffers(1, &wave->buffer);
      alBufferData(wave->buffer, wave->format, data, ALsizei(bytes), ALsizei(f.rate));
      alSourcei(s->id, AL_BUFFER, ALint(wave->buffer));
    }
    // Stored before the error check so that ClearData can release everything made above, whichever
    // branch ran.
    s->wave = std::move(wave);
    if (alGetError() != AL_NO_ERROR) {
      ClearData(*s);
      return k3dErrOutOfMemory;
    }
    return k3dOk;
  }

  int32_t FreeWaveData(uint32_t src) override {
    std::lock_guard<std::mutex> lock(mutex_);
    Source* s = Find(src);
    if (s == nullptr) return k3dErrInvalidSource;
    ClearData(*s);
    return k3dOk;
  }

  // Hands out a copy of a range of the streaming data, treated as a ring. The caller's writes
  // reach the data in Unlock, and are heard once Flush next refills that half. A new Lock replaces
  // the staging area of an earlier one.
  int32_t Lock(uint32_t src, uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes, void** second,
               uint32_t* secondBytes) override {
    std::lock_guard<std::mutex> lock(mutex_);
    Source* s = Find(src);
    if (s == nullptr) return k3dErrInvalidSource;
    const uint32_t size = uint32_t(s->data.size());
    if (!s->streaming || offset >= size || bytes == 0 || bytes > size || first == nullptr || firstBytes == nullptr) {
      return k3dErrInvalidParam;
    }
    // A range past the end wraps to the start: with size 1000, offset 900 and 300 bytes, n1 is 100
    // and n2 is 200. As bytes is at most size, the two parts cannot overlap.
    const uint32_t n1 = std::min(bytes, size - offset), n2 = bytes - n1;
    if (n2 > 0 && (second == nullptr || secondBytes == nullptr)) return k3dErrInvalidParam;
    s->staging.assign(s->data.begin() + offset, s->data.begin() + offset + n1);
    s->staging.insert(s->staging.end(), s->data.begin(), s->data.begin() + n2);
    s->lockOffset = offset;
    s->lockFirst = n1;
    s->lockSecond = n2;
    *first = s->staging.data();
    *firstBytes = n1;
    if (second) *second = n2 ? s->staging.data() + n1 : nullptr;
    if (secondBytes) *secondBytes = n2;
    return k3dOk;
  }

  // The first pointer must be the one Lock gave. The sizes say how much was written and are capped
  // at what was locked.
  int32_t Unlock(uint32_t src, void* first, uint32_t firstBytes, void*, uint32_t secondBytes) override {
    std::lock_guard<std::mutex> lock(mutex_);
    Source* s = Find(src);
    if (s == nullptr) return k3dErrInvalidSource;
    if (s->staging.empty() || first != s->staging.data()) return k3dErrInvalidParam;
    std::memcpy(s->data.data() + s->lockOffset, s->staging.data(), std::min(firstBytes, s->lockFirst));
    std::memcpy(s->data.data(), s->staging.data() + s->lockFirst, std::min(secondBytes, s->lockSecond));
    // Ends the lock, so a second Unlock with the same pointer is refused.
    s->staging.clear();
    return k3dOk;
  }

  // Has no effect on a streaming source, though it still returns k3dOk.
  int32_t Rewind(uint32_t src) override {
    std::lock_guard<std::mutex> lock(mutex_);
    Source* s = Find(src);
    if (s == nullptr) return k3dErrInvalidSource;
    if (!s->streaming) alSourceRewind(s->id);
    return k3dOk;
  }

  int32_t SetMinMaxDistance(uint32_t src, float a, float b) override {
    return Apply(src, [&](Source& s) {
      alSourcef(s.id, AL_REFERENCE_DISTANCE, a);
      alSourcef(s.id, AL_MAX_DISTANCE, b);
    });
  }
  int32_t SetRolloff(uint32_t src, float f) override {
    return Apply(src, [&](Source& s) { alSourcef(s.id, AL_ROLLOFF_FACTOR, f); });
  }
  int32_t SetRenderMode(uint32_t src, int32_t mode) override {
    return Apply(src, [&](Source& s) {
      alSourcei(s.id, AL_SOURCE_RELATIVE, mode == k3dRenderAtListener ? AL_TRUE : AL_FALSE);
      // Position zero relative to the listener puts the sound at the listener. The earlier
      // position is not kept, so going back to another mode needs a new SetPosition.
      if (mode == k3dRenderAtListener) alSource3f(s.id, AL_POSITION, 0, 0, 0);
    });
  }
  int32_t SetPosition(uint32_t src, float x, float y, float z) override {
    return Apply(src, [&](Source& s) { alSource3f(s.id, AL_POSITION, x, y, z); });
  }
  // OpenAL's Doppler factor is the listener's; a source's scale multiplies its velocity.
  int32_t SetVelocity(uint32_t src, float x, float y, float z) override {
    return Apply(src, [&](Source& s) { alSource3f(s.id, AL_VELOCITY, x * s.doppler, y * s.doppler, z * s.doppler); });
  }
  int32_t SetGain(uint32_t src, float g) override {
    return Apply(src, [&](Source& s) { alSourcef(s.id, AL_GAIN, std::max(0.0f, g)); });
  }
  int32_t SetPitch(uint32_t src, float p) override {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(p > 0.0f)) return k3dErrInvalidParam;
    return Apply(src, [&](Source& s) { alSourcef(s.id, AL_PITCH, p); });
  }
  // A nonzero scale takes effect at the next SetVelocity, since the unscaled velocity is not
  // stored; zero clears the velocity at once.
  int32_t SetDopplerScale(uint32_t src, float d) override {
    return Apply(src, [&](Source& s) {
      s.doppler = d;
      if (d == 0.0f) alSource3f(s.id, AL_VELOCITY, 0, 0, 0);
    });
  }

  int32_t Play(uint32_t src, bool loop) override {
    std::lock_guard<std::mutex> lock(mutex_);
    Source* s = Find(src);
    if (s == nullptr) return k3dErrInvalidSource;
    if (s->wave == nullptr) return k3dErrNoData;
    alGetError();
    if (s->streaming) {
      ALint queued = 0;
      alGetSourcei(s->id, AL_BUFFERS_QUEUED, &queued);
      // After Stop the halves are still queued and play goes on from there; queueing them again
      // would double them. The loop argument is not used for streams, because Flush re-queues the
      // halves endlessly.
      if (queued == 0) alSourceQueueBuffers(s->id, 2, s->halves);
      s->streamPlaying = true;
    } else {
      alSourcei(s->id, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    alSourcePlay(s->id);
    return alGetError() == AL_NO_ERROR ? k3dOk : k3dErrDevice;
  }

  // Pauses rather than stops, so the position is kept and Play resumes from it. Clearing
  // streamPlaying keeps Flush from restarting the source.
  int32_t Stop(uint32_t src) override {
    std::lock_guard<std::mutex> lock(mutex_);
    Source* s = Find(src);
    if (s == nullptr) return k3dErrInvalidSource;
    s->streamPlaying = false;
    alSourcePause(s->id);
    return k3dOk;
  }

  int32_t IsPlaying(uint32_t src, bool* playing) override {
    std::lock_guard<std::mutex> lock(mutex_);
    Source* s = Find(src);
    if (s == nullptr) return k3dErrInvalidSource;
    ALint state = 0;
    alGetSourcei(s->id, AL_SOURCE_STATE, &state);
    *playing = state == AL_PLAYING || s->streamPlaying;
    return k3dOk;
  }

  int32_t GetWavePosition(uint32_t src, uint32_t* byteOffset) override {
    std::lock_guard<std::mutex> lock(mutex_);
    Source* s = Find(src);
    if (s == nullptr) return k3dErrInvalidSource;
    ALint offset = 0;
    alGetSourcei(s->id, AL_BYTE_OFFSET, &offset);
    if (s->streaming && !s->data.empty()) {
      // For a queue, AL counts the offset from the front of the queue, so the start of the front
      // half is added and the sum wrapped. With 1000 bytes, unqueued 3 and offset 600: 500 + 600 =
      // 1100, which gives 100.
      const uint64_t half = s->data.size() / 2;
      *byteOffset = uint32_t(((s->unqueued % 2) * half + uint64_t(std::max(offset, 0))) % s->data.size());
    } else {
      *byteOffset = uint32_t(std::max(offset, 0));
    }
    return k3dOk;
  }

  int32_t SetWavePosition(uint32_t src, uint32_t byteOffset) override {
    return Apply(src, [&](Source& s) {
      if (!s.streaming) alSourcei(s.id, AL_BYTE_OFFSET, ALint(byteOffset));
    });
  }

  int32_t SetListenerPosition(float x, float y, float z) override {
    std::lock_guard<std::mutex> lock(mutex_);
    alListener3f(AL_POSITION, x, y, z);
    return k3dOk;
  }
  int32_t SetListenerOrientation(float fx, float fy, float fz, float ux, float uy, float uz) override {
    std::lock_guard<std::mutex> lock(mutex_);
    const ALfloat v[6] = {fx, fy, fz, ux, uy, uz};
    alListenerfv(AL_ORIENTATION, v);
    return k3dOk;
  }
  int32_t SetListenerVelocity(float x, float y, float z) override {
    std::lock_guard<std::mutex> lock(mutex_);
    alListener3f(AL_VELOCITY, x, y, z);
    return k3dOk;
  }

  // Refills finished halves in the order they played. A buffer must be off the queue before its
  // data can be replaced, and goes to the back of the queue afterwards.
  void Flush() override {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [key, s] : sources_) {
      if (!s.streaming) continue;
      ALint processed = 0;
      alGetSourcei(s.id, AL_BUFFERS_PROCESSED, &processed);
      const size_t half = s.data.size() / 2;
      while (processed-- > 0) {
        ALuint done = 0;
        alSourceUnqueueBuffers(s.id, 1, &done);
        const size_t which = done == s.halves[0] ? 0 : 1;
        alBufferData(done, s.wave->format, s.data.data() + which * half, ALsizei(half), ALsizei(s.wave->rate));
        alSourceQueueBuffers(s.id, 1, &done);
        ++s.unqueued;
      }
      ALint state = 0;
      alGetSourcei(s.id, AL_SOURCE_STATE, &state);
      if (s.streamPlaying && state != AL_PLAYING) alSourcePlay(s.id);  // ran dry between flushes
    }
    alcProcessContext(context_);
  }

 private:
  // Returns null for an unknown key. Takes no lock itself: the mutex is not recursive, and callers
  // already hold it.
  Source* Find(uint32_t src) {
    auto it = sources_.find(src);
    return it == sources_.end() ? nullptr : &it->second;
  }
  // Runs a setter on one source under the lock and reports any AL error it raised as
  // k3dErrInvalidParam. The function passed in must not call a public method, which would lock the
  // mutex again.
  template <typename F>
  int32_t Apply(uint32_t src, F f) {
    std::lock_guard<std::mutex> lock(mutex_);
    Source* s = Find(src);
    if (s == nullptr) return k3dErrInvalidSource;
    alGetError();
    f(*s);
    return alGetError() == AL_NO_ERROR ? k3dOk : k3dErrInvalidParam;
  }
  void ClearData(Source& s) {
    alSourceStop(s.id);
    // Buffers still attached or queued cannot be deleted, so the source is stopped and detached
    // before they go.
    alSourcei(s.id, AL_BUFFER, 0);
    if (s.halves[0] != 0) alDeleteBuffers(2, s.halves);
    s.halves[0] = s.halves[1] = 0;
    s.wave.reset();
    s.streaming = s.streamPlaying = false;
    s.data.clear();
    s.unqueued = 0;
  }
  void Drop(Source& s) {
    ClearData(s);
    alDeleteSources(1, &s.id);
  }

  std::mutex mutex_;
  ALCdevice* device_;
  ALCcontext* context_;
  std::map<uint32_t, Source> sources_;
  // Starts at 1 because 0 is the failure result of NewSource and DuplicateSource.
  uint32_t next_ = 1;
};

}  // namespace

// Opens the default device. Each failure path undoes the steps before it, and error may be null.
std::unique_ptr<Snd3DDevice> snd3dOpenOpenAL(std::string* error) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) {
    if (error) *error = "no OpenAL device";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    if (error) *error = "no OpenAL context";
    return nullptr;
  }
  // Gain falls with distance between the minimum and maximum set per source. With minimum 1,
  // maximum 100 and rolloff 1, distance 4 gives 1 / (1 + 3) = 0.25, and beyond 100 it stays at
  // 0.01.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  return std::make_unique<OpenALDevice>(device, context);
}

}  // namespace plat
