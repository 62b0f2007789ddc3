// plat cdaudio: the recording fake of a CD device.
#include <string>

#include "platform/cdaudio/cdaudio.h"
#include "platform/events/events.h"

namespace plat {

// Logs the call before testing for failure, so a refused call still appears in the log. failNext
// is compared with the bare word, not the logged line: with failNext set to "seek", Seek(3) logs
// "seek 3" and fails. A match clears failNext, so it fails one call; other words leave it set.
bool CdFake::Fails(const std::string& word, const std::string& line) {
  log.push_back(line);
  if (failNext.empty() || failNext != word) return false;
  failNext.clear();
  return true;
}

// Posts at most one notification for a play: pending_ is set in Play and cleared here, so a Finish
// after Stop posts nothing.
void CdFake::Notify(WPARAM flags) {
  if (!pending_) return;
  pending_ = false;
  EvPost(window_, kMsgMciNotify, flags, LPARAM(id));
}

void CdFake::Finish() { Notify(kMciNotifySuccessful); }

uint32_t CdFake::Open(uint16_t* deviceId) {
  if (Fails("open", "open")) return kMciErrHardware;
  open_ = true;
  *deviceId = id;
  return kMciOk;
}

uint32_t CdFake::Close() {
  // Posted before the close is logged. Close does not go through Fails, so failNext cannot make it
  // fail.
  Notify(kMciNotifyAborted);
  open_ = false;
  log.push_back("close");
  return kMciOk;
}

uint32_t CdFake::MediaPresent(bool* present) {
  if (Fails("media", "media")) return kMciErrHardware;
  *present = media;
  return open_ ? kMciOk : kMciErrInvalidDevice;
}

uint32_t CdFake::TrackCount(uint32_t* count) {
  if (Fails("tracks", "tracks")) return kMciErrHardware;
  *count = tracks;
  return media ? kMciOk : kMciErrDeviceNotReady;
}

uint32_t CdFake::Seek(uint32_t track) {
  if (Fails("seek", "seek " + std::to_string(track))) return kMciErrHardware;
  if (!media || track < 1 || track > tracks) return kMciErrOutOfRange;
  return kMciOk;
}

uint32_t CdFake::Play(uint32_t from, uint32_t to, HWND window) {
  if (Fails("play", "play " + std::to_string(from) + "-" + (to == 0 ? std::string("end") : std::to_string(to)))) {
    return kMciErrHardware;
  }
  // Tracks count from 1, and a to of 0 plays to the end. With 5 tracks, from 2 accepts a to of 0
  // or 3..5, while 2 and 6 are out of range.
  if (!media || from < 1 || from > tracks || (to != 0 && (to <= from || to > tracks))) return kMciErrOutOfRange;
  // Must come before window_ is overwritten, since the notice belongs to the older play's window.
  // A rejected play has returned by now and leaves the older one pending.
  Notify(kMciNotifySuperseded);
  pending_ = true;
  window_ = window;
  return kMciOk;
}

uint32_t CdFake::Stop() {
  if (Fails("stop", "stop")) return kMciErrHardware;
  Notify(kMciNotifyAborted);
  return kMciOk;
}

uint32_t CdFake::AuxCount() { return aux == Aux::kNone ? 0 : 1; }

uint32_t CdFake::AuxGetCaps(uint32_t index, AuxCaps* caps) {
  // An injected failure is tested before the device is, so it wins even when there is no aux
  // device.
  if (Fails("auxcaps", "auxcaps " + std::to_string(index))) return kAuxErrUnsupported;
  if (aux == Aux::kNone || index != 0) return kAuxErrBadDevice;
  *caps = AuxCaps{kAuxTechCdAudio, kAuxSupportsVolume | (aux == Aux::kStereo ? kAuxSupportsLrVolume : 0u)};
  return kAuxOk;
}

uint32_t CdFake::AuxGetVolume(uint32_t index, uint32_t* value) {
  if (Fails("auxget", "auxget " + std::to_string(index))) return kAuxErrUnsupported;
  if (aux == Aux::kNone || index != 0) return kAuxErrBadDevice;
  // A mono device keeps one level, in the low word.
  *value = aux == Aux::kMono ? (volume & 0xFFFFu) : volume;
  return kAuxOk;
}

uint32_t CdFake::AuxSetVolume(uint32_t index, uint32_t value) {
  if (Fails("auxset", "auxset " + std::to_string(index) + " " + std::to_string(value))) return kAuxErrUnsupported;
  if (aux == Aux::kNone || index != 0) return kAuxErrBadDevice;
  volume = value;
  return kAuxOk;
}

}  // namespace plat
