// plat cdaudio: the virtual CD, a folder of track files streamed through a mixer.
//
// A play is a Source: the paths of its tracks and the reader of the one being read. The play's
// first ring-full is read on the caller's thread before the sound starts (a short track is then
// wholly in memory); the rest is read by the device's reader thread whenever the ring buffer is
// less than half full. The mixer's pull copies out of the ring and, when the last track has been
// read and the ring runs dry, posts the end-of-play notification.
// A null mixer mixes on its caller's thread, as fast as a test or a headless run moves the clock:
// there the pull tops the ring up itself, so that what is mixed never depends on how a reader
// thread was scheduled.
// Locks: the mixer's lock, then the device's (the pull runs under the first and takes the
// second); so the device never calls the mixer while it holds its own lock.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/cdaudio/cdaudio.h"
#include "platform/events/events.h"
#include "platform/userdirs/userdirs.h"

namespace plat {

namespace {


std::atomic<uint32_t> g_auxVolume{0xFFFFFFFFu};
std::atomic<uint32_t> g_nextId{1};
std::mutex g_configMutex;
std::string g_folder;  // empty: the install's
CdDevice* g_testDevice = nullptr;

uint16_t NewDeviceId() {
  uint32_t id = g_nextId.fetch_add(1) & 0xFFFFu;
  if (id == 0) id = g_nextId.fetch_add(1) & 0xFFFFu;
  return uint16_t(id);
}

// "trackNN.wav" in any letter case: NN, else 0.
uint32_t TrackNumberOf(const std::string& name) {
  if (name.size() != 11) return 0;
  std::string lower = name;
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (lower.compare(0, 5, "track") != 0 || lower.compare(7, 4, ".wav") != 0) return 0;
  if (!std::isdigit(static_cast<unsigned char>(lower[5])) || !std::isdigit(static_cast<unsigned char>(lower[6]))) {
    return 0;
  }
  return uint32_t(lower[5] - '0') * 10u + uint32_t(lower[6] - '0');
}

bool OpenTrack(const std::string& path, CdTrackReader* reader) {
  std::string error;
  if (reader->Open(FileOpen(path, FileMode::kRead), &error)) return true;
  std::fprintf(stderr, "cdaudio: %s: %s\n", path.c_str(), error.c_str());
  return false;
}

// The tracks of one play, read in order; a track that cannot be read is skipped.
struct Source {
  std::vector<std::string> paths;
  size_t next = 0;
  std::unique_ptr<CdTrackReader> reader;

  // Up to bytes of the play at out; *done once the last track has given its last frame.
  uint32_t Fill(uint8_t* out, uint32_t bytes, bool* done) {
    uint32_t got = 0;
    while (got < bytes) {
      if (reader == nullptr) {
        if (next >= paths.size()) {
          *done = true;
          break;
        }
        reader = std::make_unique<CdTrackReader>();
        if (!OpenTrack(paths[next++], reader.get())) {
          reader.reset();
          continue;
        }
      }
      const uint32_t want = bytes - got;
      const uint32_t n = reader->Read(out + got, want);
      got += n;
      if (n < want) reader.reset();
    }
    return got;
  }
};

class VirtualCd final : public CdDevice {
 public:
  VirtualCd(std::string folder, SndDevice* mixer, size_t ringBytes)
      : folder_(std::move(folder)),
        mixer_(mixer),
        ringBytes_(std::max<size_t>(ringBytes / 16 * 16, 4096)),
        chunkBytes_(uint32_t(std::min<size_t>(ringBytes_ / 4, 64u << 10))),
        threaded_(mixer->backEnd() != SndBackEnd::kNull) {}
  ~VirtualCd() override { Close(); }

  uint32_t Open(uint16_t* deviceId) override {
    if (id_ == 0) {
      tracks_.clear();
      for (const std::string& name : ListDirectory(folder_)) {
        const uint32_t n = TrackNumberOf(name);
        if (n == 0) continue;
        if (tracks_.size() < n) tracks_.resize(n);
        if (tracks_[n - 1].empty()) tracks_[n - 1] = folder_ + "/" + name;
      }
      id_ = NewDeviceId();
    }
    if (deviceId != nullptr) *deviceId = id_;
    return kMciOk;
  }

  uint32_t Close() override {
    if (id_ == 0) return kMciOk;
    Stop();
    if (feeder_.joinable()) {
      {
        std::lock_guard<std::mutex> lock(m_);
        quit_ = true;
      }
      cv_.notify_all();
      feeder_.join();
      quit_ = false;
    }
    // After this the pull is never called again, so the ring may go.
    if (stream_ != nullptr) mixer_->CloseStream(stream_);
    stream_ = nullptr;
    tracks_.clear();
    id_ = 0;
    return kMciOk;
  }

  uint32_t MediaPresent(bool* present) override {
    if (id_ == 0) return kMciErrInvalidDevice;
    *present = !tracks_.empty();
    return kMciOk;
  }

  uint32_t TrackCount(uint32_t* count) override {
    if (uint32_t e = Ready(); e != kMciOk) return e;
    *count = uint32_t(tracks_.size());
    return kMciOk;
  }

  uint32_t Seek(uint32_t track) override {
    if (uint32_t e = Playable(track); e != kMciOk) return e;
    std::lock_guard<std::mutex> lock(m_);
    EndPlayLocked();
    return kMciOk;
  }

  uint32_t Play(uint32_t from, uint32_t to, HWND window) override {
    if (uint32_t e = Playable(from); e != kMciOk) return e;
    const uint32_t end = to == 0 ? uint32_t(tracks_.size()) + 1 : to;
    if (end <= from || end > tracks_.size() + 1) return kMciErrOutOfRange;
    auto source = std::make_shared<Source>();
    for (uint32_t t = from; t < end; ++t) {
      if (!tracks_[t - 1].empty()) source->paths.push_back(tracks_[t - 1]);
    }
    std::vector<uint8_t> first(ringBytes_);
    bool done = false;
    const uint32_t got = source->Fill(first.data(), uint32_t(first.size()), &done);
    if (got == 0) return kMciErrUnreadable;
    if (stream_ == nullptr) {
      stream_ = mixer_->OpenStream(SndFormat{2, kCdRate, 16}, &VirtualCd::Pull, this);
      if (stream_ == nullptr) return kMciErrHardware;
      ApplyVolume();
    }
    if (threaded_ && !feeder_.joinable()) feeder_ = std::thread([this] { FeedLoop(); });
    {
      std::lock_guard<std::mutex> lock(m_);
      if (pending_) PostLocked(kMciNotifySuperseded);
      ++serial_;
      source_ = std::move(source);
      ring_.assign(ringBytes_, 0);
      head_ = 0;
      fill_ = 0;
      PushLocked(first.data(), got);
      sourceDone_ = done;
      playing_ = true;
      pending_ = true;
      window_ = window;
    }
    cv_.notify_all();
    return kMciOk;
  }

  uint32_t Stop() override {
    if (id_ == 0) return kMciErrInvalidDevice;
    std::lock_guard<std::mutex> lock(m_);
    if (pending_) PostLocked(kMciNotifyAborted);
    pending_ = false;
    EndPlayLocked();
    return kMciOk;
  }

  uint32_t AuxCount() override { return 1; }
  uint32_t AuxGetCaps(uint32_t index, AuxCaps* caps) override {
    if (index != 0) return kAuxErrBadDevice;
    *caps = AuxCaps{kAuxTechCdAudio, kAuxSupportsVolume | kAuxSupportsLrVolume};
    return kAuxOk;
  }
  uint32_t AuxGetVolume(uint32_t index, uint32_t* volume) override {
    if (index != 0) return kAuxErrBadDevice;
    *volume = g_auxVolume.load();
    return kAuxOk;
  }
  uint32_t AuxSetVolume(uint32_t index, uint32_t volume) override {
    if (index != 0) return kAuxErrBadDevice;
    g_auxVolume.store(volume);
    ApplyVolume();
    return kAuxOk;
  }

 private:
  uint32_t Ready() const {
    if (id_ == 0) return kMciErrInvalidDevice;
    return tracks_.empty() ? kMciErrDeviceNotReady : kMciOk;
  }
  // A track that exists and can be read.
  uint32_t Playable(uint32_t track) const {
    if (uint32_t e = Ready(); e != kMciOk) return e;
    if (track < 1 || track > tracks_.size() || tracks_[track - 1].empty()) return kMciErrOutOfRange;
    CdTrackReader probe;
    return OpenTrack(tracks_[track - 1], &probe) ? kMciOk : kMciErrUnreadable;
  }
  void ApplyVolume() {
    if (stream_ == nullptr) return;
    const uint32_t v = g_auxVolume.load();
    mixer_->SetStreamGain(stream_, float(v & 0xFFFFu) / 65535.0f, float(v >> 16) / 65535.0f);
  }

  void PostLocked(WPARAM flags) {
    EvPost(window_, kMsgMciNotify, flags, LPARAM(id_));
    pending_ = false;
  }
  void EndPlayLocked() {
    ++serial_;
    source_.reset();
    playing_ = false;
    sourceDone_ = true;
    head_ = fill_ = 0;
  }
  void PushLocked(const uint8_t* data, uint32_t bytes) {
    size_t tail = (head_ + fill_) % ring_.size();
    const size_t first = std::min<size_t>(bytes, ring_.size() - tail);
    std::copy(data, data + first, ring_.begin() + std::ptrdiff_t(tail));
    std::copy(data + first, data + bytes, ring_.begin());
    fill_ += bytes;
  }

  static uint32_t Pull(void* user, uint8_t* out, uint32_t bytes) { return static_cast<VirtualCd*>(user)->OnPull(out, bytes); }
  uint32_t OnPull(uint8_t* out, uint32_t bytes) {
    std::lock_guard<std::mutex> lock(m_);
    if (!playing_) return 0;
    if (!threaded_ && !sourceDone_ && fill_ < ring_.size() / 2) TopUpLocked();
    const size_t n = std::min<size_t>(bytes, fill_);
    const size_t first = std::min(n, ring_.size() - head_);
    std::copy(ring_.begin() + std::ptrdiff_t(head_), ring_.begin() + std::ptrdiff_t(head_ + first), out);
    std::copy(ring_.begin(), ring_.begin() + std::ptrdiff_t(n - first), out + first);
    head_ = (head_ + n) % ring_.size();
    fill_ -= n;
    if (!sourceDone_ && fill_ < ring_.size() / 2) cv_.notify_all();
    if (sourceDone_ && fill_ == 0 && n < bytes) {
      playing_ = false;
      if (pending_) PostLocked(kMciNotifySuccessful);
    }
    return uint32_t(n);
  }

  // The null mixer's refill, on the mixing caller's thread.
  void TopUpLocked() {
    std::vector<uint8_t>& chunk = scratch_;
    chunk.resize(chunkBytes_);
    while (!sourceDone_ && fill_ + chunkBytes_ <= ring_.size()) {
      bool done = false;
      const uint32_t got = source_->Fill(chunk.data(), chunkBytes_, &done);
      PushLocked(chunk.data(), got);
      if (done) sourceDone_ = true;
    }
  }

  void FeedLoop() {
    std::vector<uint8_t> chunk(chunkBytes_);
    std::unique_lock<std::mutex> lock(m_);
    while (!quit_) {
      if (source_ == nullptr || sourceDone_ || fill_ + chunkBytes_ > ring_.size() ||
          fill_ >= ring_.size() / 2) {
        cv_.wait(lock);
        continue;
      }
      const std::shared_ptr<Source> source = source_;
      const uint64_t serial = serial_;
      lock.unlock();
      bool done = false;
      const uint32_t got = source->Fill(chunk.data(), chunkBytes_, &done);
      lock.lock();
      if (serial != serial_) continue;  // stopped or replaced meanwhile
      PushLocked(chunk.data(), got);
      if (done) sourceDone_ = true;
    }
  }

  const std::string folder_;
  SndDevice* const mixer_;
  const size_t ringBytes_;
  const uint32_t chunkBytes_;
  const bool threaded_;  // a reader thread refills (not on a null mixer)
  uint16_t id_ = 0;
  std::vector<std::string> tracks_;  // [n - 1]: the path of track n, empty when missing
  SndStream* stream_ = nullptr;
  std::thread feeder_;

  std::mutex m_;  // guards everything below
  std::condition_variable cv_;
  bool quit_ = false;
  std::shared_ptr<Source> source_;
  uint64_t serial_ = 0;  // counts plays and stops: a fill begun for an older play is dropped
  std::vector<uint8_t> ring_, scratch_;
  size_t head_ = 0, fill_ = 0;
  bool sourceDone_ = true, playing_ = false, pending_ = false;
  HWND window_ = nullptr;
};

}  // namespace

std::unique_ptr<CdDevice> cdOpenVirtual(const std::string& folder, SndDevice* mixer, size_t ringBytes) {
  if (mixer == nullptr) return nullptr;
  return std::make_unique<VirtualCd>(folder, mixer, ringBytes);
}

void cdSetFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(g_configMutex);
  g_folder = folder;
}

std::string cdFolder() {
  std::lock_guard<std::mutex> lock(g_configMutex);
  return g_folder.empty() ? InstallRoot() + "/data/cdaudio" : g_folder;
}

void cdUseDevice(CdDevice* device) {
  std::lock_guard<std::mutex> lock(g_configMutex);
  g_testDevice = device;
}

CdDevice* cdDeviceInUse() {
  std::lock_guard<std::mutex> lock(g_configMutex);
  return g_testDevice;
}

}  // namespace plat
