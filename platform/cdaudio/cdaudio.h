// plat cdaudio: the CD-audio device and its auxiliary volume, the service under the sound
// module's music.
//
// A CdDevice is a media-control device of the "cdaudio" type: open, media and track queries,
// seek, play of a range of tracks with a notification at its end, stop; and the auxiliary
// devices whose volume (low word left, high word right, 0..0xFFFF each) sets the music's level.
// A play notifies its window with kMsgMciNotify (flags, device id) when it runs to its end
// (kMciNotifySuccessful), when a stop ends it (kMciNotifyAborted) or when a new play replaces it
// (kMciNotifySuperseded); a seek stops the sound but leaves the notification to the play that
// follows.
// Back ends: the virtual CD, a folder holding track01.wav .. trackNN.wav (a disc is present while
// it holds one; the track count is the highest N; a missing track fails its seek and is skipped
// by a play that runs across it), streamed through a mixer device (platform/audio) at 44100 Hz
// 16-bit stereo with its one CD-audio auxiliary device, stereo, as the stream's own gain; and a
// fake for tests that records the commands.
// The virtual CD reads its tracks on the caller's thread (the first ring-full of a play) and on
// a reader thread of its own, so that a real mixer only copies from memory; a null mixer, which
// mixes on its caller's thread, refills there (deterministic tests and headless mixes). The end
// of a play is posted from the mixing thread (the message queue takes posts from any thread).
// Limits: 99 tracks; a track is PCM of 8 or 16 bits, mono or stereo, 8000..192000 Hz, resampled
// linearly to 44100 Hz.
// Threads: one caller at a time per device (the sound module holds its lock).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/fs/fs.h"
#include "platform/mci/mci.h"
#include "platform/types/types.h"

namespace plat {

constexpr uint32_t kCdRate = 44100;  // what a track becomes: 44100 Hz, 16-bit stereo
constexpr uint32_t kCdMaxTracks = 99;

// ---- The streaming reader of a track file ----

// Walks the RIFF header of a WAV file (the first "fmt " and "data" chunks, each checked against
// the file's size) and then reads the samples a block at a time, turned into kCdRate 16-bit
// stereo.
class CdTrackReader {
 public:
  CdTrackReader() = default;
  ~CdTrackReader();
  CdTrackReader(const CdTrackReader&) = delete;
  CdTrackReader& operator=(const CdTrackReader&) = delete;

  // Takes the file (closed by the reader, also on failure). False, with the reason in *error,
  // for anything but a playable PCM track with at least one frame.
  bool Open(File* file, std::string* error);
  // Up to bytes / 4 frames of the track at out (left, right, 16-bit little-endian); fewer only
  // at its end (a read error ends the track early).
  uint32_t Read(uint8_t* out, uint32_t bytes);
  bool AtEnd() const { return end_; }
  const SndFormat& format() const { return format_; }  // of the file
  uint32_t dataBytes() const { return dataBytes_; }     // the samples in the file, whole frames

 private:
  struct Frame {
    int32_t left = 0, right = 0;
  };
  bool NextInput(Frame* frame);

  File* file_ = nullptr;
  SndFormat format_;
  uint32_t dataBytes_ = 0, dataLeft_ = 0;
  std::vector<uint8_t> block_;
  size_t blockAt_ = 0;
  // Resampling: the output runs between prev_ and next_ at phase_ (32.32 input frames).
  Frame prev_, next_;
  uint64_t phase_ = 0, step_ = 0;
  bool primed_ = false, last_ = false, end_ = false;
};

// ---- Devices ----

// Auxiliary devices: technology and what they support.
enum : uint32_t { kAuxTechCdAudio = 1, kAuxTechOther = 2 };
enum : uint32_t { kAuxSupportsVolume = 0x1, kAuxSupportsLrVolume = 0x2 };
struct AuxCaps {
  uint32_t technology = 0;
  uint32_t support = 0;
};
// Results of the auxiliary calls.
enum : uint32_t { kAuxOk = 0, kAuxErrBadDevice = 2, kAuxErrUnsupported = 8 };

class CdDevice {
 public:
  virtual ~CdDevice() = default;
  // The media-control commands: kMciOk or an error of platform/mci.
  virtual uint32_t Open(uint16_t* deviceId) = 0;  // looks at the disc; already open: the same id
  virtual uint32_t Close() = 0;                    // stops (aborting a pending play) and closes
  virtual uint32_t MediaPresent(bool* present) = 0;
  virtual uint32_t TrackCount(uint32_t* count) = 0;
  virtual uint32_t Seek(uint32_t track) = 0;  // to the start of the track; stops the sound
  // Plays from the start of track `from` to the start of track `to`, or with `to` 0 to the end of
  // the disc, then notifies `window`.
  virtual uint32_t Play(uint32_t from, uint32_t to, HWND window) = 0;
  virtual uint32_t Stop() = 0;
  // The auxiliary devices, indexed from 0.
  virtual uint32_t AuxCount() = 0;
  virtual uint32_t AuxGetCaps(uint32_t index, AuxCaps* caps) = 0;
  virtual uint32_t AuxGetVolume(uint32_t index, uint32_t* volume) = 0;
  virtual uint32_t AuxSetVolume(uint32_t index, uint32_t volume) = 0;
};

// The virtual CD over a folder, streaming through mixer (which must outlive it) with a ring
// buffer of ringBytes (at least 4 KiB) ahead of the sound. The auxiliary volume is the process's,
// so it outlives the device like a system setting.
constexpr size_t kCdRingBytes = size_t(1) << 20;  // about six seconds
std::unique_ptr<CdDevice> cdOpenVirtual(const std::string& folder, SndDevice* mixer,
                                        size_t ringBytes = kCdRingBytes);
// The virtual CD's folder: <install root>/data/cdaudio until set.
void cdSetFolder(const std::string& folder);
std::string cdFolder();
// A device the sound module uses instead of a virtual CD (tests; not owned); null: none.
void cdUseDevice(CdDevice* device);
CdDevice* cdDeviceInUse();

// ---- The fake ----

// Records every command as a line ("open", "seek 3", "play 3-4", "play 10-end", "stop",
// "auxset 0 30000", ...), answers from its fields, and posts notifications as a disc would.
class CdFake final : public CdDevice {
 public:
  enum class Aux { kNone, kMono, kStereo };  // no auxiliary device, or one CD-audio device
  uint32_t tracks = 10;
  bool media = true;
  Aux aux = Aux::kStereo;
  uint32_t volume = 0xFFFFFFFF;
  uint16_t id = 7;
  std::string failNext;  // the command word ("open", "seek", "play", "stop", "aux...") that fails once
  std::vector<std::string> log;

  // The play reaches its end: kMciNotifySuccessful goes to its window.
  void Finish();
  bool playing() const { return pending_; }

  uint32_t Open(uint16_t* deviceId) override;
  uint32_t Close() override;
  uint32_t MediaPresent(bool* present) override;
  uint32_t TrackCount(uint32_t* count) override;
  uint32_t Seek(uint32_t track) override;
  uint32_t Play(uint32_t from, uint32_t to, HWND window) override;
  uint32_t Stop() override;
  uint32_t AuxCount() override;
  uint32_t AuxGetCaps(uint32_t index, AuxCaps* caps) override;
  uint32_t AuxGetVolume(uint32_t index, uint32_t* volume) override;
  uint32_t AuxSetVolume(uint32_t index, uint32_t volume) override;

 private:
  bool Fails(const std::string& word, const std::string& line);
  void Notify(WPARAM flags);
  bool open_ = false, pending_ = false;
  HWND window_ = nullptr;
};

}  // namespace plat
