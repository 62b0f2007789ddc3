// plat audio: buffers, streams and the mixer shared by every back end; the null back end and
// the capture.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/audio/audio_internal.h"
#include "platform/bytes/bytes.h"
#include "platform/clock/clock.h"
#include "platform/fs/fs.h"

namespace plat {

namespace {

// 64 MiB, the largest size CreateBuffer accepts; it keeps byte sizes and offsets well inside 32
// bits.
constexpr uint32_t kMaxBufferBytes = 64u << 20;
// Bounds the work of one catch-up after a long idle spell: at 44100 Hz, no more than 2,646,000
// frames are mixed in one call.
constexpr uint32_t kMaxCatchUpSeconds = 60;
// Sizes the stack arrays in CatchUp and MixLocked, so raising it costs stack in both at once.
constexpr uint32_t kChunkFrames = 1024;

// Guards the three capture variables below, which are shared by the whole process. CatchUp takes
// it while holding a device's mutex, so code holding this one must not go on to lock a device.
std::mutex g_captureMutex;
bool g_capturing = false;
std::vector<int16_t> g_capture;
uint32_t g_captureRate = 0;

// Read when a device is opened without naming a back end; changing it leaves open devices as they
// are.
SndBackEnd g_backEnd = SndBackEnd::kSdl;

// Converts hundredths of a decibel to a linear factor: 0 gives 1.0, -2000 gives 0.1. The bottom of
// the range is cut to exact silence instead of a very small gain.
float GainOf(int32_t mB) { return mB <= kSndVolumeMin ? 0.0f : std::pow(10.0f, float(mB) / 2000.0f); }

// One channel's sample as a float in the 16-bit range.
template <int Bits>
inline float SampleAt(const uint8_t* p) {
  if constexpr (Bits == 8) {
    // 8-bit samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512.
    return float((int(p[0]) - 128) * 256);
  } else {
    return float(LoadS16LE(p));
  }
}

// Mixes one buffer into acc (interleaved stereo floats) for up to frames frames; returns false
// when a one-shot buffer reached its end.
template <int Bits, int Channels>
bool MixBuffer(SndBuffer* b, float* acc, uint32_t frames, uint32_t outRate) {
  const uint8_t* const data = b->data->bytes.data();
  const uint64_t total = b->data->frames;
  constexpr uint32_t kFrameBytes = Channels * Bits / 8;
  // Source frames per output frame in 32.32 fixed point: 22050 Hz into a 44100 Hz device gives
  // 0x80000000, half a frame.
  const uint64_t step = (uint64_t(b->frequency) << 32) / outRate;
  const uint64_t end = total << 32;
  const float gl = b->gainLeft, gr = b->gainRight;
  uint64_t pos = b->position;
  for (uint32_t i = 0; i < frames; ++i) {
    const uint64_t idx = pos >> 32;
    const float frac = float(uint32_t(pos)) * (1.0f / 4294967296.0f);
    uint64_t next = idx + 1;
    // The last frame has no successor: a loop interpolates towards frame 0, while a one-shot
    // repeats the last frame so that nothing past the data is read.
    if (next >= total) next = b->looping ? 0 : idx;
    const uint8_t* p0 = data + idx * kFrameBytes;
    const uint8_t* p1 = data + next * kFrameBytes;
    float l0 = SampleAt<Bits>(p0), l1 = SampleAt<Bits>(p1);
    const float left = l0 + (l1 - l0) * frac;
    float right = left;
    if constexpr (Channels == 2) {
      const float r0 = SampleAt<Bits>(p0 + Bits / 8), r1 = SampleAt<Bits>(p1 + Bits / 8);
      right = r0 + (r1 - r0) * frac;
    }
    acc[2 * i] += left * gl;
    acc[2 * i + 1] += right * gr;
    pos += step;
    if (pos >= end) {
      if (!b->looping) {
        // Rewinding here makes the next Play of a finished one-shot start from the beginning; the
        // caller clears playing on the false result.
        b->position = 0;
        return false;
      }
      // A remainder, not one subtraction, because a step can be longer than a very short loop:
      // with 2 frames and a step of 5, position 5 must land on frame 1.
      pos %= end;
    }
  }
  b->position = pos;
  return true;
}

// Picks the template instance once per block, keeping format tests out of the sample loop. Two
// tests are enough because CreateBuffer only lets through formats that pass sndFormatValid.
bool MixAny(SndBuffer* b, float* acc, uint32_t frames, uint32_t outRate) {
  const SndFormat& f = b->data->format;
  if (f.bits == 8) {
    return f.channels == 2 ? MixBuffer<8, 2>(b, acc, frames, outRate) : MixBuffer<8, 1>(b, acc, frames, outRate);
  }
  return f.channels == 2 ? MixBuffer<16, 2>(b, acc, frames, outRate) : MixBuffer<16, 1>(b, acc, frames, outRate);
}

}  // namespace

// Codes outside the list give null, so check the result before printing it.
const char* sndErrorName(int32_t code) {
  switch (code) {
    case kSndErrGeneric: return "DSERR_GENERIC";
    case kSndErrInvalidParam: return "DSERR_INVALIDPARAM";
    case kSndErrOutOfMemory: return "DSERR_OUTOFMEMORY";
    case kSndErrControlUnavail: return "DSERR_CONTROLUNAVAIL";
    case kSndErrBadFormat: return "DSERR_BADFORMAT";
    case kSndErrNoDriver: return "DSERR_NODRIVER";
    case kSndErrInvalidCall: return "DSERR_INVALIDCALL";
    default: return nullptr;
  }
}

// The mixing code relies on this check: it handles only one or two channels of 8 or 16 bits, and
// it is applied before any buffer or stream is made.
bool sndFormatValid(const SndFormat& f) {
  return (f.channels == 1 || f.channels == 2) && (f.bits == 8 || f.bits == 16) &&
         f.rate >= uint32_t(kSndFrequencyMin) && f.rate <= uint32_t(kSndFrequencyMax);
}

// Pan only attenuates the side it moves away from: volume 0 with pan 2000 gives left 0.1 and right
// 1.0. The results are cached for the mixer, so this must run after each change of volume or pan.
void SndBuffer::SetGains() {
  const float g = GainOf(volume);
  gainLeft = pan > 0 ? g * GainOf(-pan) : g;
  gainRight = pan < 0 ? g * GainOf(pan) : g;
}

// ---- The device ---------------------------------------------------------------------------

SndDevice::SndDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

SndDevice::~SndDevice() {
  // Must come before the lock: closing the SDL device waits for its callback, and that callback
  // takes this same mutex in Mix, so holding it here would deadlock.
  impl_->StopOutput();
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->buffers.clear();
  impl_->streams.clear();
}

uint32_t SndDevice::rate() const { return impl_->rate; }
SndBackEnd SndDevice::backEnd() const { return impl_->backEnd; }

// Gives the null device its passage of time by mixing the frames the clock says are due. Calls
// that alter what is heard run it first, so sound up to now is mixed with the old settings and the
// change starts from here.
void SndDevice::Impl::CatchUp() {
  if (backEnd != SndBackEnd::kNull) return;
  const uint64_t now = ClockMicroseconds();
  if (now < baseMicros) {  // the clock was set back: start counting again from here
    baseMicros = now;
    mixedFrames = 0;
  }
  // Counted from the fixed base instead of from the previous call, so rounding does not build up
  // over many short calls. After 10,000 microseconds at 44100 Hz, 441 frames are due.
  const uint64_t due = (now - baseMicros) * rate / 1000000u;
  if (due <= mixedFrames) return;
  uint64_t todo = due - mixedFrames;
  if (todo > uint64_t(kMaxCatchUpSeconds) * rate) todo = uint64_t(kMaxCatchUpSeconds) * rate;
  mixedFrames = due;
  int16_t block[kChunkFrames * 2];
  std::unique_lock<std::mutex> cap(g_captureMutex);
  // Read once per catch-up, so a start or stop of the capture during the loop below takes effect
  // at the next catch-up.
  const bool capturing = g_capturing;
  if (capturing) g_captureRate = rate;
  cap.unlock();
  while (todo > 0) {
    const uint32_t n = uint32_t(std::min<uint64_t>(todo, kChunkFrames));
    MixLocked(block, n);
    if (capturing) {
      // Locked only for the append, after the chunk is mixed, so stream callbacks do not run with
      // the capture mutex held.
      std::lock_guard<std::mutex> c(g_captureMutex);
      g_capture.insert(g_capture.end(), block, block + 2 * n);
    }
    todo -= n;
  }
}

// Needs the device mutex held, and room in out for two samples per frame. Playing buffers and open
// streams are summed into one float block, which is then converted to 16 bits.
void SndDevice::Impl::MixLocked(int16_t* out, uint32_t frames) {
  while (frames > 0) {
    const uint32_t n = std::min(frames, kChunkFrames);
    float acc[kChunkFrames * 2];
    std::fill(acc, acc + 2 * n, 0.0f);
    for (auto& owned : buffers) {
      SndBuffer* b = owned.get();
      if (!b->playing) continue;
      if (!MixAny(b, acc, n, rate)) b->playing = false;
    }
    for (auto& owned : streams) MixStream(owned.get(), acc, n);
    for (uint32_t i = 0; i < 2 * n; ++i) {
      const float v = acc[i];
      // Clamping waits until everything is summed, so loud sources may overlap freely in between:
      // 30000 + 10000 comes out as 32767 instead of wrapping to a negative value.
      out[i] = int16_t(v >= 32767.0f ? 32767 : v <= -32768.0f ? -32768 : int(v));
    }
    out += 2 * n;
    frames -= n;
  }
}

// A stream is pulled as it is mixed, at its own rate, with linear resampling; the frames not
// passed yet (the one being interpolated from, and any after it) carry over to the next block.
void SndDevice::Impl::MixStream(SndStream* s, float* acc, uint32_t frames) {
  const uint32_t fb = s->format.blockAlign();
  const uint64_t step = (uint64_t(s->format.rate) << 32) / rate;
  // Relies on frames being at least 1, which the loop in MixLocked ensures; 0 would wrap around.
  const uint64_t last = (s->phase + step * (frames - 1)) >> 32;  // last index read, +1 for the pair
  const uint64_t end = (s->phase + step * frames) >> 32;  // where the next block starts
  // Covers both the last interpolated pair and the first frame of the next block. At half speed,
  // 1024 frames from phase 0 need 513; at a step of 2 the last pair ends at 2048 frames, but the
  // next block starts at index 2048, so 2049 are needed.
  const size_t needFrames = size_t(std::max(last + 2, end + 1));
  const size_t have = s->carry.size() / fb;
  s->block = s->carry;
  if (needFrames > have) {
    const size_t pullBytes = (needFrames - have) * fb;
    s->block.resize(s->carry.size() + pullBytes, s->format.bits == 8 ? 0x80 : 0);
    // The callback runs with the device mutex held, so it must not call device methods that take
    // that lock. It is asked for bytes, not frames, and returns how many it wrote.
    const uint32_t got = s->pull(s->user, s->block.data() + s->carry.size(), uint32_t(pullBytes));
    if (got < pullBytes) {
      // A short pull is topped up with silence, so an ended or starved stream goes quiet and stays
      // open until CloseStream.
      std::fill(s->block.begin() + std::ptrdiff_t(s->carry.size() + got), s->block.end(),
                s->format.bits == 8 ? 0x80 : 0);
    }
  }
  // Stream volume is converted once per block here, which is why SetStreamVolume only stores the
  // number.
  const float g = GainOf(s->volume);
  const float gl = g * s->gainLeft, gr = g * s->gainRight;
  const bool eight = s->format.bits == 8;
  const bool stereo = s->format.channels == 2;
  const uint8_t* data = s->block.data();
  auto sample = [eight, data](size_t byte) { return eight ? SampleAt<8>(data + byte) : SampleAt<16>(data + byte); };
  uint64_t pos = s->phase;
  for (uint32_t i = 0; i < frames; ++i) {
    const size_t idx = size_t(pos >> 32);
    const float frac = float(uint32_t(pos)) * (1.0f / 4294967296.0f);
    const size_t p0 = idx * fb, p1 = (idx + 1) * fb;
    const float l0 = sample(p0), l1 = sample(p1);
    const float left = l0 + (l1 - l0) * frac;
    float right = left;
    if (stereo) {
      const size_t half = fb / 2;
      const float r0 = sample(p0 + half), r1 = sample(p1 + half);
      right = r0 + (r1 - r0) * frac;
    }
    acc[2 * i] += left * gl;
    acc[2 * i + 1] += right * gr;
    pos += step;
  }
  const size_t keepFrom = size_t(pos >> 32) * fb;
  // Keeps the frames from the next block's starting point on; the phase then holds only the
  // fraction within the first of them.
  s->carry.assign(s->block.begin() + std::ptrdiff_t(keepFrom), s->block.end());
  s->phase = pos & 0xFFFFFFFFu;
}

int32_t SndDevice::CreateBuffer(uint32_t caps, const SndFormat& format, uint32_t bytes, SndBuffer** out) {
  if (out == nullptr) return kSndErrInvalidParam;
  *out = nullptr;
  if (!sndFormatValid(format)) return kSndErrBadFormat;
  // At least one whole frame is required; the mixer and GetPosition depend on a frame count above
  // zero.
  if (bytes < format.blockAlign() || bytes > kMaxBufferBytes) return kSndErrInvalidParam;
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->CatchUp();
  auto b = std::make_unique<SndBuffer>();
  b->data = std::make_shared<SndData>();
  b->data->format = format;
  b->data->bytes.assign(bytes, format.bits == 8 ? 0x80 : 0);
  // Rounds down: 10 bytes of 16-bit stereo make 2 frames, and the last 2 bytes can be locked but
  // are not played.
  b->data->frames = bytes / format.blockAlign();
  b->caps = caps;
  b->frequency = format.rate;
  b->SetGains();
  *out = b.get();
  // The device owns the buffer and the caller holds a plain pointer, valid until Release or the
  // device's destruction. Growth of the vector moves the owners, not the buffers.
  impl_->buffers.push_back(std::move(b));
  return kSndOk;
}

int32_t SndDevice::Duplicate(SndBuffer* source, SndBuffer** out) {
  if (out == nullptr) return kSndErrInvalidParam;
  *out = nullptr;
  std::lock_guard<std::mutex> lock(impl_->mutex);
  if (!impl_->Owns(source)) return kSndErrInvalidParam;
  impl_->CatchUp();
  auto b = std::make_unique<SndBuffer>();
  // Shares the samples, so data written through either buffer is heard in both. Position, play
  // state and lock are the duplicate's own, and it starts stopped at frame 0.
  b->data = source->data;
  b->caps = source->caps;
  b->volume = source->volume;
  b->pan = source->pan;
  b->frequency = source->frequency;
  b->SetGains();
  *out = b.get();
  impl_->buffers.push_back(std::move(b));
  return kSndOk;
}

void SndDevice::Release(SndBuffer* buffer) {
  if (buffer == nullptr) return;
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->CatchUp();
  auto& v = impl_->buffers;
  // An unknown pointer matches nothing and is ignored. The samples are freed only when the last
  // buffer sharing them goes.
  v.erase(std::remove_if(v.begin(), v.end(), [buffer](const auto& b) { return b.get() == buffer; }), v.end());
}

bool SndDevice::Impl::OwnsStream(const SndStream* s) const {
  return s != nullptr && std::any_of(streams.begin(), streams.end(), [s](const auto& o) { return o.get() == s; });
}

// Compares addresses only and does not dereference b, so it can run before the handle is known to
// be valid.
bool SndDevice::Impl::Owns(const SndBuffer* b) const {
  if (b == nullptr) return false;
  return std::any_of(buffers.begin(), buffers.end(), [b](const auto& o) { return o.get() == b; });
}

// Every buffer call: the device's lock, the catch-up of a null device, a check of the handle.
#define SND_BUFFER_CALL(buffer)                      \
  std::lock_guard<std::mutex> lock(impl_->mutex);    \
  if (!impl_->Owns(buffer)) return kSndErrInvalidParam; \
  impl_->CatchUp()

int32_t SndDevice::Play(SndBuffer* b, bool loop) {
  SND_BUFFER_CALL(b);
  // The position is left alone, so Play after Stop resumes where it was, and Play on a sounding
  // buffer only changes its looping.
  b->playing = true;
  b->looping = loop;
  return kSndOk;
}

int32_t SndDevice::Stop(SndBuffer* b) {
  SND_BUFFER_CALL(b);
  b->playing = false;
  return kSndOk;
}

int32_t SndDevice::GetStatus(SndBuffer* b, uint32_t* status) {
  if (status == nullptr) return kSndErrInvalidParam;
  // The catch-up in the macro matters here: on a null device it is what lets a one-shot reach its
  // end and be reported as stopped.
  SND_BUFFER_CALL(b);
  *status = b->playing ? (uint32_t(kSndPlaying) | (b->looping ? uint32_t(kSndLooping) : 0u)) : 0u;
  return kSndOk;
}

int32_t SndDevice::Restore(SndBuffer* b) {
  // Samples live in ordinary memory and cannot be lost, so checking the handle and catching up is
  // all there is to do.
  SND_BUFFER_CALL(b);
  return kSndOk;
}

int32_t SndDevice::SetVolume(SndBuffer* b, int32_t volume) {
  SND_BUFFER_CALL(b);
  // The control must have been asked for in caps at creation; this is tested before the range, so
  // a missing control is the error reported when both are wrong.
  if (!(b->caps & kSndCtrlVolume)) return kSndErrControlUnavail;
  if (volume < kSndVolumeMin || volume > kSndVolumeMax) return kSndErrInvalidParam;
  b->volume = volume;
  b->SetGains();
  return kSndOk;
}

int32_t SndDevice::GetVolume(SndBuffer* b, int32_t* volume) {
  if (volume == nullptr) return kSndErrInvalidParam;
  SND_BUFFER_CALL(b);
  if (!(b->caps & kSndCtrlVolume)) return kSndErrControlUnavail;
  *volume = b->volume;
  return kSndOk;
}

int32_t SndDevice::SetPan(SndBuffer* b, int32_t pan) {
  SND_BUFFER_CALL(b);
  if (!(b->caps & kSndCtrlPan)) return kSndErrControlUnavail;
  if (pan < kSndPanLeft || pan > kSndPanRight) return kSndErrInvalidParam;
  b->pan = pan;
  b->SetGains();
  return kSndOk;
}

int32_t SndDevice::GetPan(SndBuffer* b, int32_t* pan) {
  if (pan == nullptr) return kSndErrInvalidParam;
  SND_BUFFER_CALL(b);
  if (!(b->caps & kSndCtrlPan)) return kSndErrControlUnavail;
  *pan = b->pan;
  return kSndOk;
}

int32_t SndDevice::SetFrequency(SndBuffer* b, uint32_t hz) {
  SND_BUFFER_CALL(b);
  if (!(b->caps & kSndCtrlFrequency)) return kSndErrControlUnavail;
  // The special value is replaced before the range check, so GetFrequency later reports the real
  // rate and not the special value.
  if (hz == uint32_t(kSndFrequencyOriginal)) hz = b->data->format.rate;
  if (hz < uint32_t(kSndFrequencyMin) || hz > uint32_t(kSndFrequencyMax)) return kSndErrInvalidParam;
  b->frequency = hz;
  return kSndOk;
}

int32_t SndDevice::GetFrequency(SndBuffer* b, uint32_t* hz) {
  if (hz == nullptr) return kSndErrInvalidParam;
  SND_BUFFER_CALL(b);
  if (!(b->caps & kSndCtrlFrequency)) return kSndErrControlUnavail;
  *hz = b->frequency;
  return kSndOk;
}

int32_t SndDevice::SetPosition(SndBuffer* b, uint32_t byteOffset) {
  SND_BUFFER_CALL(b);
  // Rounds down to a whole frame: offset 10 in 16-bit stereo becomes frame 2, byte 8. Storing it
  // also clears the fractional part of the position.
  const uint32_t frame = byteOffset / b->data->format.blockAlign();
  if (frame >= b->data->frames) return kSndErrInvalidParam;
  b->position = uint64_t(frame) << 32;
  return kSndOk;
}

int32_t SndDevice::GetPosition(SndBuffer* b, uint32_t* play, uint32_t* write) {
  SND_BUFFER_CALL(b);
  const uint32_t fb = b->data->format.blockAlign();
  const uint32_t frame = uint32_t(b->position >> 32);
  if (play != nullptr) *play = frame * fb;
  // The write cursor is reported one frame ahead of the play cursor and wraps: in a 100-frame
  // buffer, frame 99 gives write offset 0.
  if (write != nullptr) *write = ((frame + 1) % b->data->frames) * fb;
  return kSndOk;
}

uint32_t SndDevice::BufferBytes(SndBuffer* b) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->Owns(b) ? uint32_t(b->data->bytes.size()) : 0;
}

// Hands out a copy of the range, which may wrap past the end, so the mixer goes on playing the old
// samples until Unlock. A buffer holds one lock at a time.
int32_t SndDevice::Lock(SndBuffer* b, uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes,
                        void** second, uint32_t* secondBytes) {
  if (first == nullptr || firstBytes == nullptr) return kSndErrInvalidParam;
  SND_BUFFER_CALL(b);
  const uint32_t size = uint32_t(b->data->bytes.size());
  if (b->locked || offset >= size || bytes == 0 || bytes > size) return kSndErrInvalidParam;
  // With 1000 bytes, offset 900 and a request for 300, the first part is 100 bytes at the end and
  // the second 200 bytes from the start.
  const uint32_t n1 = std::min(bytes, size - offset);
  const uint32_t n2 = bytes - n1;
  if (n2 > 0 && (second == nullptr || secondBytes == nullptr)) return kSndErrInvalidParam;
  const uint8_t* data = b->data->bytes.data();
  b->staging.assign(data + offset, data + offset + n1);
  // Both parts sit back to back in one vector. The pointers are taken only after this insert,
  // since it may reallocate.
  b->staging.insert(b->staging.end(), data, data + n2);
  b->locked = true;
  b->lockOffset = offset;
  b->lockFirst = n1;
  b->lockSecond = n2;
  *first = b->staging.data();
  *firstBytes = n1;
  if (second != nullptr) *second = n2 > 0 ? b->staging.data() + n1 : nullptr;
  if (secondBytes != nullptr) *secondBytes = n2;
  return kSndOk;
}

int32_t SndDevice::Unlock(SndBuffer* b, void* first, uint32_t firstBytes, void* second, uint32_t secondBytes) {
  SND_BUFFER_CALL(b);
  // The first pointer must be the one Lock returned; it ties the call to the current lock.
  if (!b->locked || first != b->staging.data()) return kSndErrInvalidParam;
  uint8_t* data = b->data->bytes.data();
  // The caller may report fewer bytes than it locked, and only those are written back; larger
  // counts are cut to the locked size.
  const uint32_t n1 = std::min(firstBytes, b->lockFirst);
  std::memcpy(data + b->lockOffset, b->staging.data(), n1);
  if (second != nullptr && b->lockSecond > 0) {
    std::memcpy(data, b->staging.data() + b->lockFirst, std::min(secondBytes, b->lockSecond));
  }
  b->locked = false;
  // The pointers given out by Lock must not be used after this.
  b->staging.clear();
  return kSndOk;
}

SndStream* SndDevice::OpenStream(const SndFormat& format, SndStreamPull pull, void* user) {
  if (!sndFormatValid(format) || pull == nullptr) return nullptr;
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->CatchUp();
  auto s = std::make_unique<SndStream>();
  s->format = format;
  s->pull = pull;
  s->user = user;
  // One frame of silence gives the first interpolation a starting point, so the stream's own first
  // frame is heard one source frame later.
  s->carry.assign(format.blockAlign(), format.bits == 8 ? 0x80 : 0);
  SndStream* const raw = s.get();
  impl_->streams.push_back(std::move(s));
  return raw;
}

void SndDevice::CloseStream(SndStream* stream) {
  if (stream == nullptr) return;
  std::lock_guard<std::mutex> lock(impl_->mutex);
  // On a null device this may call the stream's callback one last time. Once CloseStream returns,
  // the callback is not called again, so its user data can be freed.
  impl_->CatchUp();
  auto& v = impl_->streams;
  v.erase(std::remove_if(v.begin(), v.end(), [stream](const auto& s) { return s.get() == stream; }), v.end());
}

int32_t SndDevice::SetStreamVolume(SndStream* stream, int32_t volume) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  if (!impl_->OwnsStream(stream)) return kSndErrInvalidParam;
  if (volume < kSndVolumeMin || volume > kSndVolumeMax) return kSndErrInvalidParam;
  impl_->CatchUp();
  stream->volume = volume;
  return kSndOk;
}

int32_t SndDevice::SetStreamGain(SndStream* stream, float left, float right) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  if (!impl_->OwnsStream(stream)) return kSndErrInvalidParam;
  impl_->CatchUp();
  // Gains are clamped to 0..1 and not rejected, unlike an out-of-range volume.
  auto unit = [](float x) { return x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f; };  // NaN gives 0
  stream->gainLeft = unit(left);
  stream->gainRight = unit(right);
  return kSndOk;
}

// The entry for an output that asks for blocks, such as SDL's callback. It neither consults the
// clock nor feeds the capture.
void SndDevice::Mix(int16_t* out, uint32_t frames) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->MixLocked(out, frames);
}

// Lets a null device advance, and pull its streams, when no other call is being made; with another
// back end it does nothing.
void SndDevice::Pump() {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->CatchUp();
}

// ---- Opening ------------------------------------------------------------------------------

void sndSelectBackEnd(SndBackEnd backEnd) { g_backEnd = backEnd; }
SndBackEnd sndBackEnd() { return g_backEnd; }

std::unique_ptr<SndDevice> sndOpenDevice(uint32_t rate) { return sndOpenDevice(g_backEnd, rate); }

std::unique_ptr<SndDevice> sndOpenDevice(SndBackEnd backEnd, uint32_t rate) {
  // Zero asks for the default rate. The SDL back end may still settle on another one, so read
  // rate() after opening.
  if (rate == 0) rate = 44100;
  if (rate < 8000 || rate > 192000) return nullptr;
  auto impl = std::make_unique<SndDevice::Impl>();
  impl->rate = rate;
  impl->backEnd = backEnd;
  if (backEnd == SndBackEnd::kNull) {
    // Time counts from the opening, so a new null device has nothing to catch up on.
    impl->baseMicros = ClockMicroseconds();
  }
  std::unique_ptr<SndDevice> device(new SndDevice(std::move(impl)));
  // The device must exist before output starts, because SDL's callback receives its pointer and
  // may run at once. On failure the device is destroyed on return.
  if (backEnd == SndBackEnd::kSdl && !device->impl_->StartSdl(device.get())) return nullptr;
  return device;
}

// ---- Capture ------------------------------------------------------------------------------

void sndCaptureStart() {
  std::lock_guard<std::mutex> lock(g_captureMutex);
  // Drops whatever an earlier capture left untaken.
  g_capture.clear();
  g_capturing = true;
}

void sndCaptureStop() {
  std::lock_guard<std::mutex> lock(g_captureMutex);
  // The samples stay until sndCaptureTake or the next start.
  g_capturing = false;
}

std::vector<int16_t> sndCaptureTake() {
  std::lock_guard<std::mutex> lock(g_captureMutex);
  std::vector<int16_t> out;
  // Swapping empties the store without copying and does not end a running capture, so a long mix
  // can be taken in pieces.
  out.swap(g_capture);
  return out;
}

uint32_t sndCaptureRate() {
  std::lock_guard<std::mutex> lock(g_captureMutex);
  // Set by a null device's catch-up while capturing, so it is 0 until that has happened once.
  return g_captureRate;
}

bool sndWriteWav(const std::string& path, const std::vector<int16_t>& stereo, uint32_t rate, std::string* error) {
  const uint64_t dataBytes = uint64_t(stereo.size()) * 2;
  // The limit keeps the 32-bit size fields of the header from overflowing once 36 is added.
  if (dataBytes > 0x7FFFFFF0u || rate == 0) {
    if (error) *error = "the mix is too long for a WAV file";
    return false;
  }
  std::vector<uint8_t> out;
  out.reserve(44 + size_t(dataBytes));
  AppendBytes(&out, "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 of header less 8, plus the data.
  AppendU32LE(&out, uint32_t(36 + dataBytes));
  AppendBytes(&out, "WAVEfmt ", 8);
  AppendU32LE(&out, 16);
  AppendU16LE(&out, 1);  // PCM
  AppendU16LE(&out, 2);
  AppendU32LE(&out, rate);
  // Bytes per second, at two channels of two bytes: 44100 Hz gives 176400.
  AppendU32LE(&out, rate * 4);
  AppendU16LE(&out, 4);
  AppendU16LE(&out, 16);
  AppendBytes(&out, "data", 4);
  AppendU32LE(&out, uint32_t(dataBytes));
  for (const int16_t s : stereo) AppendS16LE(&out, s);
  if (!WriteFileAtomic(path, out.data(), out.size())) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace plat
