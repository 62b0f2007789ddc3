// The real patch downloader: its own LobbyLink to the server that offered the update.
//
// The manifest is checked against the publisher's key and the path rules before anything is
// written. Chunks go to a temporary file in the patches folder; it is renamed to
// <patches>/<directory>/<file> only when the size, the SHA-256 and the signed manifest agree,
// else it is removed. Nothing is run and the working folder is never changed.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include "platform/online/lobby_link.h"
#include "platform/online/lobby_sinks.h"
#include "platform/online/lobby_state.h"
#include "platform/online/online.h"
#include "platform/online/patch_manifest.h"
#include "platform/userdirs/userdirs.h"

namespace plat::online {

namespace {

using Clock = std::chrono::steady_clock;
// Counted from the last message of any kind, or from start when none has come, so it also bounds
// connecting and waiting for the server's answer.
constexpr auto kStallTime = std::chrono::seconds(90);

// A polled state machine: start checks the signed manifest and opens the link, pump moves through
// the phases and handles messages, and OnChunk and Finish fill the file and put it in place.
// Download failures go through Fail, which cleans up before it queues the error. Sinks are called
// only at the end of pump, so start and cancel do not call them.
class PatchDownloader final : public IPatchDownloader {
 public:
  explicit PatchDownloader(PatchDownloaderConfig config) : config_(std::move(config)) {
    if (config_.patchesDir.empty()) config_.patchesDir = UserDataDir() + "/Patches";
  }
  ~PatchDownloader() override { Abandon(); }

  uint32_t advise(IPatchEvents* sink) override { return sinks_.advise(sink); }
  bool unadvise(uint32_t cookie) override { return sinks_.unadvise(cookie); }

  HResult start(const UpdateInfo& update, const std::string& localPath, const std::string& fileName,
                const std::string& registryKey) override;
  // Events not yet delivered are dropped as well, so the next pump reports nothing about the
  // cancelled download.
  HResult cancel() override {
    Abandon();
    events_.clear();
    return kOk;
  }
  HResult pump() override;

 private:
  // start leads to kConnecting, the open link and the sent request to kWaiting, and UpdateBegin to
  // kReceiving. Finish or Abandon returns to kIdle, the only phase in which start is accepted.
  enum class Phase { kIdle, kConnecting, kWaiting, kReceiving };

  void Emit(std::function<void(IPatchEvents*)> e) { events_.push_back(std::move(e)); }
  // The error joins the queue behind status events already there, so sinks see them in order. The
  // phase is idle afterwards, which ends the message loop in pump.
  void Fail(const std::string& why) {
    Abandon();
    Diagnostic("update not installed: " + why);
    Emit([why](IPatchEvents* s) { s->onError(why); });
  }
  void Diagnostic(const std::string& text) {
    if (config_.diagnostic) {
      config_.diagnostic(text);
    } else {
      std::fprintf(stderr, "patch: %s\n", text.c_str());
    }
  }
  // Stops the download and removes what it wrote.
  void Abandon() {
    link_.close();
    if (out_.is_open()) out_.close();
    if (!tempPath_.empty()) {
      std::error_code ec;
      std::filesystem::remove(tempPath_, ec);
      tempPath_.clear();
    }
    phase_ = Phase::kIdle;
  }
  void OnChunk(const std::string& bytes);
  void Finish();

  PatchDownloaderConfig config_;
  SinkList<IPatchEvents> sinks_;
  std::vector<std::function<void(IPatchEvents*)>> events_;
  LobbyLink link_;
  Phase phase_ = Phase::kIdle;
  PatchManifest manifest_;
  // Set from just before the temporary file is opened until it is renamed or removed; empty means
  // Abandon has nothing to delete.
  std::string tempPath_;
  std::ofstream out_;
  Sha256 hash_;
  // Never exceeds manifest_.size, because OnChunk checks the remainder before adding.
  uint32_t received_ = 0;
  Clock::time_point started_{}, lastHeard_{};
};

// Only kBusy is returned as a failure; a refused manifest or an unreachable server still gives kOk
// and arrives as onError. The registry key is not used.
HResult PatchDownloader::start(const UpdateInfo& update, const std::string& localPath, const std::string& fileName,
                               const std::string&) {
  if (phase_ != Phase::kIdle) return kBusy;
  events_.clear();
  std::array<uint8_t, 32> key{};
  std::string why;
  PatchManifest m;
  // An empty why is the verdict that all checks passed. The ManifestVerify branch has no body
  // because that call has already written its reason.
  if (!FromHex(config_.patchKeyHex, key.data(), key.size())) {
    why = "no update key is set";
  } else if (!ManifestVerify(update.manifest, key, &m, &why)) {
  } else if (!PlainName(update.directory) || !PlainName(update.fileName) || !PlainName(fileName)) {
    why = "the update's folder or file name is not a plain name";
  } else if (fileName != m.fileName || update.fileName != m.fileName || update.directory != m.directory ||
             localPath != m.directory + "\\" + m.fileName) {
    // The offer's unsigned names must equal the signed ones. localPath is expected with a
    // backslash: directory "maps" and file "a.zip" give "maps\a.zip".
    why = "the update's names do not match its manifest";
  }
  if (!why.empty()) {
    Fail(why);
    return kOk;  // reported through onError at the next pump
  }
  manifest_ = m;
  Emit([](IPatchEvents* s) { s->onStatus(kPatchConnecting); });
  if (link_.start(update.source, PinCheck(ClientPinsPath(), update.source)) != ConnectStart::kStarted) {
    Fail("cannot reach " + update.source.substr(0, 64));
    return kOk;
  }
  phase_ = Phase::kConnecting;
  started_ = lastHeard_ = Clock::now();
  return kOk;
}

void PatchDownloader::OnChunk(const std::string& bytes) {
  if (phase_ != Phase::kReceiving) return Fail("data before the server found the update");
  // Comparing with the remainder avoids a sum that could overflow: with size 1000 and 900
  // received, 100 bytes pass and 101 are refused. It also keeps the cast to 32 bits below exact.
  if (bytes.size() > manifest_.size - received_) return Fail("the server sent more than the manifest's size");
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out_) return Fail("cannot write the update");
  // Hashing the bytes as they arrive lets Finish compare the digest without reading the file
  // again.
  hash_.update(bytes.data(), bytes.size());
  received_ += static_cast<uint32_t>(bytes.size());
  const double seconds = std::chrono::duration<double>(Clock::now() - started_).count();
  // Assumes the average rate since start, connecting included: 250 of 1000 bytes after 10 seconds
  // gives 10 * 750 / 250 = 30 seconds left. -1 means unknown.
  const int32_t left = received_ == 0 || seconds <= 0.0
                           ? -1
                           : static_cast<int32_t>(seconds * (manifest_.size - received_) / received_);
  Emit([r = received_, t = manifest_.size, left](IPatchEvents* s) { s->onProgress(r, t, 0, left); });
}

void PatchDownloader::Finish() {
  if (phase_ != Phase::kReceiving) return Fail("the update ended before it began");
  // The stream buffers, so a full disk may show only here. The state is taken before close and
  // tested after it.
  out_.flush();
  const bool written = static_cast<bool>(out_);
  out_.close();
  if (!written) return Fail("cannot write the update");
  // Too many bytes were already refused in OnChunk, so a difference here means too few.
  if (received_ != manifest_.size) return Fail("the update is shorter than its manifest says");
  const std::array<uint8_t, 32> digest = hash_.finish();
  if (!SecretEqual(std::string_view(reinterpret_cast<const char*>(digest.data()), 32),
                   std::string_view(reinterpret_cast<const char*>(manifest_.sha256.data()), 32))) {
    return Fail("the update's SHA-256 does not match its manifest");
  }
  const std::string dir = config_.patchesDir + "/" + manifest_.directory;
  const std::string target = dir + "/" + manifest_.fileName;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The temporary file lies under the patches folder, so this is normally a move within one file
  // system and replaces an older file of that name. The rename also fails if the folder could not
  // be created, so one test of ec covers both steps.
  std::filesystem::rename(tempPath_, target, ec);
  if (ec) return Fail("cannot put the update in place: " + ec.message());
  tempPath_.clear();
  link_.close();
  phase_ = Phase::kIdle;
  Emit([](IPatchEvents* s) { s->onFinished(); });
}

// Must be called repeatedly: the link, the timeout and the delivery of events all advance only
// here.
HResult PatchDownloader::pump() {
  if (phase_ != Phase::kIdle) {
    // The result is kept and judged after the message loop, so messages that arrived before the
    // connection ended, such as the final UpdateEnd, still count.
    const bool alive = link_.service();
    if (alive && phase_ == Phase::kConnecting && link_.open()) {
      phase_ = Phase::kWaiting;
      Emit([](IPatchEvents* s) { s->onStatus(kPatchFinding); });
      link_.send(wire::GetUpdate{manifest_.fileName, manifest_.product});
      link_.service();
    }
    wire::Message m;
    int rc = 0;
    // At most 256 messages are handled per call, and the rest wait for the next pump. The phase is
    // tested before link_.next because Finish and Fail close the link.
    for (int i = 0; i < 256 && phase_ != Phase::kIdle && (rc = link_.next(&m)) > 0; ++i) {
      lastHeard_ = Clock::now();
      if (auto* begin = std::get_if<wire::UpdateBegin>(&m)) {
        // A second UpdateBegin during a download is refused here too, since the phase is then
        // kReceiving.
        if (phase_ != Phase::kWaiting || begin->size != manifest_.size) {
          Fail("the server offers another size than the manifest's");
          break;
        }
        std::error_code ec;
        std::filesystem::create_directories(config_.patchesDir, ec);
        // The process id keeps two running programs apart. The leading dot cannot clash with a
        // manifest's directory, because PlainName refuses such names. The path is stored before
        // opening so that Fail can remove the file.
        tempPath_ = config_.patchesDir + "/.download-" + std::to_string(getpid()) + "-" + manifest_.fileName;
        out_.open(tempPath_, std::ios::binary | std::ios::trunc);
        if (!out_) {
          Fail("cannot write in " + config_.patchesDir);
          break;
        }
        // The members are reused from one download to the next, so the hash and the count must
        // start afresh.
        hash_ = Sha256();
        received_ = 0;
        phase_ = Phase::kReceiving;
        Emit([](IPatchEvents* s) { s->onStatus(kPatchDownloading); });
        Emit([t = manifest_.size](IPatchEvents* s) { s->onProgress(0, t, 0, -1); });
      } else if (auto* chunk = std::get_if<wire::UpdateChunk>(&m)) {
        OnChunk(chunk->bytes);
      } else if (std::holds_alternative<wire::UpdateEnd>(m)) {
        Finish();
      } else if (auto* error = std::get_if<wire::UpdateError>(&m)) {
        Fail("the server: " + error->text.substr(0, 200));
      } else if (auto* ping = std::get_if<wire::Ping>(&m)) {
        link_.send(wire::Pong{ping->seq});
      }
    }
    // After Finish or Fail the phase is idle, so a link closed on purpose is not reported as a
    // second error.
    if (phase_ != Phase::kIdle) {
      if (rc < 0 || !alive) {
        Fail(link_.keyRefused() ? "the server's key is not the one pinned for it" : "the connection ended");
      } else if (Clock::now() - lastHeard_ > kStallTime) {
        Fail("the server stopped sending");
      } else {
        link_.service();
      }
    }
  }
  std::vector<std::function<void(IPatchEvents*)>> events;
  // Sinks may call start or cancel while being told; the swap keeps those calls from changing the
  // list being walked. What they queue waits for the next pump.
  events.swap(events_);
  for (auto& e : events) sinks_.deliver(e);
  return kOk;
}

}  // namespace

std::unique_ptr<IPatchDownloader> CreatePatchDownloader(const PatchDownloaderConfig& config) {
  if (!CryptoInit()) return nullptr;
  return std::make_unique<PatchDownloader>(config);
}

}  // namespace plat::online
