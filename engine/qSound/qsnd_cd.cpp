// CD-audio music over the CD-audio device of platform/cdaudio: open with the track list, plays
// by track and mode, the loop through the end-of-play notification, stop and the auxiliary
// volume. The device is the one a test installed, else a virtual CD streaming through the
// sound module's mixer (mode 0) or through a mixer of its own (mode 1, which has none).
#include <cstring>
#include <string>
#include <vector>

#include "platform/cdaudio/cdaudio.h"
#include "qError/qerror.h"
#include "qReader/qreader.h"
#include "qSound/qsnd_internal.h"

using namespace qsnd;

namespace {

struct CdTrackName {
  std::string name;
  int32 track;
};

struct CdState {
  int32 cdOpen = 0;
  u16 cdDevice = 0;
  int32 trackCount = 0;
  int32 currentTrack = 1;
  int32 playMode = QSND_CD_ONE_TRACK;
  u32 auxDevice = 0;
  int32 stereoVolume = 0;
  u16 savedLeft = 0, savedRight = 0;
  std::vector<CdTrackName> tracks;
  plat::CdDevice* device = nullptr;
  std::unique_ptr<plat::CdDevice> ownDevice;  // the virtual CD
  std::unique_ptr<plat::SndDevice> ownMixer;  // mode 1's stream output
};

CdState cd;

int32 Fail(uint32_t error, int32 line) {
  return qSndReportMciError(int32(error), __FILE__, line);
}

void ResetPlayState() { cd.currentTrack = 1; }

void ReadTrackNames(qRdrNode* list) {
  const int32 n = qRdrListCount(list);
  for (int32 i = 1; i < n; ++i) {
    const qRdrNode* e = &list->value.list[i];
    if (qRdrListCount(e) < 3 || e->value.list[1].type != QRDR_STRING || e->value.list[1].value.s == nullptr ||
        e->value.list[2].type != QRDR_INT) {
      qERR(QERR_WARNING, "CD_TRACKS element %d is not a {name track} list; skipped", i);
      continue;
    }
    cd.tracks.push_back({e->value.list[1].value.s, e->value.list[2].value.i});
  }
}

// The device to open: a test's, else a virtual CD over the data's folder.
plat::CdDevice* MakeDevice() {
  if (plat::CdDevice* installed = plat::cdDeviceInUse()) return installed;
  plat::SndDevice* mixer = g.device.get();
  if (mixer == nullptr) {
    cd.ownMixer = plat::sndOpenDevice();
    mixer = cd.ownMixer.get();
  }
  if (mixer == nullptr) return nullptr;
  cd.ownDevice = plat::cdOpenVirtual(plat::cdFolder(), mixer);
  return cd.ownDevice.get();
}

void ReleaseDevice() {
  cd.device = nullptr;
  cd.ownDevice.reset();  // before the mixer it streams into
  cd.ownMixer.reset();
}

}  // namespace

namespace qsnd {

void CdReset() {
  if (cd.cdOpen || cd.device != nullptr) qSndCdClose();
  cd = CdState{};
}

std::vector<std::string> CdTrackNames() {
  Guard lock(Lock());
  std::vector<std::string> names;
  for (const CdTrackName& t : cd.tracks) names.push_back(t.name + "=" + std::to_string(t.track));
  return names;
}

}  // namespace qsnd

int32 qSndCdOpen(qRdrNode* cdTracks) {
  Guard lock(Lock());
  if (cd.cdOpen) return 1;
  cd.device = MakeDevice();
  if (cd.device == nullptr) return Fail(plat::kMciErrHardware, __LINE__);
  uint16_t id = 0;
  if (const uint32_t e = cd.device->Open(&id); e != plat::kMciOk) {
    ReleaseDevice();
    return Fail(e, __LINE__);
  }
  cd.cdDevice = id;
  bool present = false;
  if (const uint32_t e = cd.device->MediaPresent(&present); e != plat::kMciOk) {
    qSndCdClose();
    return Fail(e, __LINE__);
  }
  if (!present) {
    qSndCdClose();
    return 0;
  }
  uint32_t count = 0;
  if (const uint32_t e = cd.device->TrackCount(&count); e != plat::kMciOk) {
    qSndCdClose();
    return Fail(e, __LINE__);
  }
  cd.trackCount = int32(count);
  // The first CD-audio auxiliary device with a volume; none: device 0 all the same.
  cd.auxDevice = 0;
  cd.stereoVolume = 0;
  for (uint32_t i = 0, n = cd.device->AuxCount(); i < n; ++i) {
    plat::AuxCaps caps;
    if (cd.device->AuxGetCaps(i, &caps) != plat::kAuxOk || caps.technology != plat::kAuxTechCdAudio) continue;
    if (caps.support & plat::kAuxSupportsVolume) {
      cd.auxDevice = i;
      cd.stereoVolume = (caps.support & plat::kAuxSupportsLrVolume) ? 1 : 0;
      break;
    }
  }
  if (uint32_t v = 0; cd.device->AuxGetVolume(cd.auxDevice, &v) == plat::kAuxOk) {
    cd.savedLeft = u16(v & 0xFFFFu);
    cd.savedRight = u16(v >> 16);
  }
  ResetPlayState();
  cd.cdOpen = 1;
  if (cdTracks != nullptr) ReadTrackNames(cdTracks);
  return 1;
}

int32 qSndCdClose() {
  Guard lock(Lock());
  if (cd.device != nullptr) {
    cd.device->Stop();
    cd.device->Close();
  }
  ReleaseDevice();
  cd.cdDevice = 0;
  cd.cdOpen = 0;
  cd.tracks.clear();
  return 1;
}

int32 qSndCdPlayTrack(int32 track, int32 mode) {
  Guard lock(Lock());
  if (!cd.cdOpen) return 0;
  if (track < 1) return Fail(plat::kMciErrOutOfRange, __LINE__);
  if (const uint32_t e = cd.device->Seek(uint32_t(track)); e != plat::kMciOk) return Fail(e, __LINE__);
  ResetPlayState();
  cd.currentTrack = track;
  const bool one = mode == QSND_CD_ONE_TRACK || mode == QSND_CD_LOOP_TRACK;
  const int32 end = one ? cd.currentTrack + 1 : cd.trackCount + 1;
  // Up to the start of the next track, or without an end: on to the end of the disc.
  const uint32_t to = end <= cd.trackCount ? uint32_t(end) : 0;
  if (const uint32_t e = cd.device->Play(uint32_t(cd.currentTrack), to, g.window); e != plat::kMciOk) {
    return Fail(e, __LINE__);
  }
  cd.playMode = mode;
  return 1;
}

void qSndCdNotify(WPARAM flags, LPARAM deviceId) {
  Guard lock(Lock());
  if (cd.cdOpen && cd.playMode == QSND_CD_LOOP_TRACK && deviceId == LPARAM(cd.cdDevice) &&
      flags == plat::kMciNotifySuccessful) {
    qSndCdPlayTrack(cd.currentTrack, QSND_CD_LOOP_TRACK);
  }
}

int32 qSndCdStop() {
  Guard lock(Lock());
  if (!cd.cdOpen) return 0;
  if (const uint32_t e = cd.device->Stop(); e != plat::kMciOk) return Fail(e, __LINE__);
  cd.playMode = 0;
  ResetPlayState();
  return 1;
}

int32 qSndCdGetVolume(u16* left, u16* right) {
  Guard lock(Lock());
  if (!cd.cdOpen) return 0;
  uint32_t v = 0;
  if (cd.device->AuxGetVolume(cd.auxDevice, &v) != plat::kAuxOk) return 0;
  cd.savedLeft = u16(v & 0xFFFFu);
  cd.savedRight = cd.stereoVolume ? u16(v >> 16) : cd.savedLeft;
  if (left != nullptr) *left = cd.savedLeft;
  if (right != nullptr) *right = cd.savedRight;
  return 1;
}

int32 qSndCdSetVolume(u16 left, u16 right) {
  Guard lock(Lock());
  if (!cd.cdOpen) return 0;
  const uint32_t v = cd.stereoVolume ? (uint32_t(right) << 16) | left : (uint32_t(left) + right) / 2;
  if (cd.device->AuxSetVolume(cd.auxDevice, v) != plat::kAuxOk) return 0;
  cd.savedLeft = left;
  cd.savedRight = right;
  return 1;
}

int32 qSndCdGetTrackCount() {
  Guard lock(Lock());
  return cd.cdOpen ? cd.trackCount : 0;
}

int32 qSndCdHasStereoVolume() {
  Guard lock(Lock());
  return cd.cdOpen ? cd.stereoVolume : 0;
}
