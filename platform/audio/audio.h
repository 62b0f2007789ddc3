// plat audio: sound buffers mixed into one 16-bit stereo output, the service under the engine's
// sound module in its mixer mode.
//
// A device (SndDevice) owns buffers of 8- or 16-bit PCM, mono or stereo, each with a volume in
// hundredths of a decibel (0 loudest, -10000 silent; gain 10^(mB/2000)), a pan (-10000 left ..
// 10000 right; the far side is attenuated by |pan| the same way), a playback rate and a play
// cursor. One-shot buffers stop at their end and rewind; looping cursors wrap; moving a playing
// cursor takes effect at once. A duplicate shares its source's samples and keeps its own cursor
// and controls, starting stopped. Controls not asked for at creation are refused
// (kSndErrControlUnavail). Buffers are never lost. Resampling is linear.
// A lock hands out a staging copy of the locked range (two regions when it runs past the end);
// the unlock copies it into the buffer under the mixer's lock, so a late refill never writes
// bytes the mixer is reading.
// Streams are sources whose samples a callback supplies as they are mixed (the virtual CD).
// Back ends: SDL2 audio (a callback thread mixes) and a null device that mixes as the program
// clock (platform/clock, the manual clock in tests) advances, catching up before every call and
// on Pump; what it mixes can be captured (tests, headless runs writing the mix to a file).
// Limits: rates 100..200000 Hz; at most 64 MiB per buffer; a catch-up mixes at most 60 s.
// Threads: any; every device call takes the device's mixer lock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// ---- Result codes: 0 success, negative failures named by sndErrorName ----
enum : int32_t {
  kSndOk = 0,
  kSndErrGeneric = -1,
  kSndErrInvalidParam = -2,
  kSndErrOutOfMemory = -3,
  kSndErrControlUnavail = -4,
  kSndErrBadFormat = -5,
  kSndErrNoDriver = -6,
  kSndErrInvalidCall = -7,
};
// "DSERR_INVALIDPARAM" and the like; null for 0 and for codes not listed.
const char* sndErrorName(int32_t code);

// Buffer capabilities (the values the sound module's buffer descriptions use).
enum : uint32_t {
  kSndStatic = 0x02,
  kSndLocSoftware = 0x08,
  kSndCtrlFrequency = 0x20,
  kSndCtrlPan = 0x40,
  kSndCtrlVolume = 0x80,
  kSndGetPosition2 = 0x10000,
};
// Buffer status bits.
enum : uint32_t { kSndPlaying = 0x1, kSndBufferLost = 0x2, kSndLooping = 0x4 };
enum : int32_t {
  kSndVolumeMin = -10000,
  kSndVolumeMax = 0,
  kSndPanLeft = -10000,
  kSndPanRight = 10000,
  kSndFrequencyMin = 100,
  kSndFrequencyMax = 200000,
  kSndFrequencyOriginal = 0,
};

// Linear PCM: 1 or 2 channels of 8-bit unsigned or 16-bit signed little-endian samples.
struct SndFormat {
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  uint32_t blockAlign() const { return uint32_t(channels) * (bits / 8u); }
};
bool sndFormatValid(const SndFormat& format);

struct SndBuffer;  // owned by its device
struct SndStream;

// Supplies up to `bytes` bytes of the stream's PCM at out; returns the bytes written (fewer
// ends nothing: the rest of the block is silence and the stream keeps asking). Called on the
// mixing thread with the mixer's lock held: it must not call back into the device.
using SndStreamPull = uint32_t (*)(void* user, uint8_t* out, uint32_t bytes);

enum class SndBackEnd { kSdl, kNull };

class SndDevice {
 public:
  ~SndDevice();
  SndDevice(const SndDevice&) = delete;
  SndDevice& operator=(const SndDevice&) = delete;

  uint32_t rate() const;  // output frames per second
  SndBackEnd backEnd() const;

  int32_t CreateBuffer(uint32_t caps, const SndFormat& format, uint32_t bytes, SndBuffer** out);
  int32_t Duplicate(SndBuffer* source, SndBuffer** out);
  void Release(SndBuffer* buffer);  // null ignored; the samples go with their last user

  int32_t Play(SndBuffer* buffer, bool loop);
  int32_t Stop(SndBuffer* buffer);  // keeps the cursor
  int32_t GetStatus(SndBuffer* buffer, uint32_t* status);
  int32_t Restore(SndBuffer* buffer);  // nothing is ever lost: kSndOk
  int32_t SetVolume(SndBuffer* buffer, int32_t volume);
  int32_t GetVolume(SndBuffer* buffer, int32_t* volume);
  int32_t SetPan(SndBuffer* buffer, int32_t pan);
  int32_t GetPan(SndBuffer* buffer, int32_t* pan);
  int32_t SetFrequency(SndBuffer* buffer, uint32_t hz);  // kSndFrequencyOriginal: the format's
  int32_t GetFrequency(SndBuffer* buffer, uint32_t* hz);
  int32_t SetPosition(SndBuffer* buffer, uint32_t byteOffset);
  // The play cursor in bytes; the write cursor is the block after it.
  int32_t GetPosition(SndBuffer* buffer, uint32_t* play, uint32_t* write);
  int32_t Lock(SndBuffer* buffer, uint32_t offset, uint32_t bytes, void** first, uint32_t* firstBytes,
               void** second, uint32_t* secondBytes);
  int32_t Unlock(SndBuffer* buffer, void* first, uint32_t firstBytes, void* second, uint32_t secondBytes);
  uint32_t BufferBytes(SndBuffer* buffer);

  // A stream source at volume 0, pan 0, playing at once; null for a bad format.
  SndStream* OpenStream(const SndFormat& format, SndStreamPull pull, void* user);
  void CloseStream(SndStream* stream);  // null ignored; the callback is not called afterwards
  int32_t SetStreamVolume(SndStream* stream, int32_t volume);
  // The stream's own gain per side, linear 0..1 (clamped), on top of its volume: 1 at the start.
  int32_t SetStreamGain(SndStream* stream, float left, float right);

  // Mixes frames of every playing buffer and stream into out (interleaved left, right).
  // The back ends call it; benchmarks too.
  void Mix(int16_t* out, uint32_t frames);
  // Null back end: mixes up to the clock now (every call does this first). SDL: nothing.
  void Pump();

  struct Impl;

 private:
  friend std::unique_ptr<SndDevice> sndOpenDevice(uint32_t rate);
  friend std::unique_ptr<SndDevice> sndOpenDevice(SndBackEnd backEnd, uint32_t rate);
  explicit SndDevice(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The back end sndOpenDevice opens (SDL by default); process-wide, tests pick kNull.
void sndSelectBackEnd(SndBackEnd backEnd);
SndBackEnd sndBackEnd();
// Opens a device of the selected (or the given) back end; null when no audio device can be
// opened (the reason on stderr). Rate 0: 44100.
std::unique_ptr<SndDevice> sndOpenDevice(uint32_t rate = 0);
std::unique_ptr<SndDevice> sndOpenDevice(SndBackEnd backEnd, uint32_t rate);

// ---- Capture of what null devices mix (process-wide, any device, across opens) ----
void sndCaptureStart();             // empties the capture and starts collecting
void sndCaptureStop();              // stops collecting, keeps what was collected
std::vector<int16_t> sndCaptureTake();  // what was collected (interleaved stereo); emptied
uint32_t sndCaptureRate();          // the rate of the last device that captured
// A RIFF WAVE file of 16-bit stereo samples; false (reason in *error) when it cannot be written.
bool sndWriteWav(const std::string& path, const std::vector<int16_t>& stereo, uint32_t rate, std::string* error);

}  // namespace plat
