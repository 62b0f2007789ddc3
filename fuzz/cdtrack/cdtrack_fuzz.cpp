// The virtual CD's track files: the streaming reader on untrusted bytes, read to the end in
// blocks of changing sizes (it must give whole frames, no more than asked, and no more than the
// file's samples make at 44100 Hz); then a file it took as tracks 1 and 3 of a virtual CD on a
// null mixer, played, mixed for a while, sought, played to the end of the disc and stopped.
// Input: a WAV file. Seeds: tracks of every format soundgen and the tests make
// (fuzz_cdtrack --write-seeds).
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/kfuzz.h"
#include "platform/audio/audio.h"
#include "platform/cdaudio/cdaudio.h"
#include "platform/clock/clock.h"
#include "platform/events/events.h"
#include "platform/fs/fs.h"
#include "tools/soundgen/wavwrite.h"

namespace {

// Whether the reader took the file.
bool ReadWhole(const uint8_t* data, size_t size) {
  plat::CdTrackReader reader;
  std::string error;
  if (!reader.Open(plat::FileOpenMemory(data, size), &error)) {
    KFUZZ_CHECK(!error.empty());
    return false;
  }
  const plat::SndFormat f = reader.format();
  KFUZZ_CHECK(reader.dataBytes() > 0 && reader.dataBytes() % f.blockAlign() == 0);
  const uint64_t inFrames = reader.dataBytes() / f.blockAlign();
  const uint64_t most = inFrames * plat::kCdRate / f.rate + 2;
  std::vector<uint8_t> block(4096 * 4 + 3);
  uint64_t frames = 0;
  for (uint32_t round = 0;; ++round) {
    const uint32_t ask = 1 + (round * 977u) % uint32_t(block.size());
    const uint32_t got = reader.Read(block.data(), ask);
    KFUZZ_CHECK(got % 4 == 0 && got <= ask);
    frames += got / 4;
    KFUZZ_CHECK(frames <= most);
    if (got < ask / 4 * 4) break;
  }
  KFUZZ_CHECK(reader.AtEnd() && reader.Read(block.data(), 64) == 0);
  return true;
}

void PlayOnADisc(const uint8_t* data, size_t size) {
  if (kfuzz::WriteFile("cd/track01.wav", data, size).empty()) return;
  kfuzz::WriteFile("cd/track03.wav", data, size);  // and again after a missing track
  static const std::unique_ptr<plat::SndDevice> mixer = plat::sndOpenDevice(plat::SndBackEnd::kNull, 8000);
  auto cd = plat::cdOpenVirtual(kfuzz::ScratchPath("cd"), mixer.get(), 4096);  // 23 ms: refilled as it is mixed
  uint16_t id = 0;
  KFUZZ_CHECK(cd->Open(&id) == plat::kMciOk);
  if (cd->Play(1, 2, nullptr) == plat::kMciOk) {
    plat::ClockAdvance(20);
    mixer->Pump();
  }
  cd->Seek(3);
  if (cd->Play(1, 0, nullptr) == plat::kMciOk) {
    for (int i = 0; i < 3; ++i) {
      plat::ClockAdvance(20);
      mixer->Pump();
    }
  }
  cd->AuxSetVolume(0, 0x80004000u);
  cd->Stop();
  cd->Close();
  for (plat::Message m; plat::EvTake(plat::kMsgMciNotify, &m);) KFUZZ_CHECK(m.lparam == LPARAM(id));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool clock = (plat::ClockUseManual(0), true);
  (void)clock;
  // The disc only for files a track may be: the others fail the same way at its seek.
  if (ReadWhole(data, size)) PlayOnADisc(data, size);
  return 0;
}

extern "C" int KFuzzWriteSeeds(const char* folder) {
  const struct {
    const char* name;
    WavFormat format;
    uint32_t frames;
  } seeds[] = {
      {"cd.wav", {2, 44100, 16, {}}, 600},
      {"mono8.wav", {1, 22050, 8, {}}, 700},
      {"mono16_48k.wav", {1, 48000, 16, {}}, 500},
      {"stereo8_11k.wav", {2, 11025, 8, {100}}, 300},  // with a cue chunk before the data
  };
  for (const auto& s : seeds) {
    const std::string wav = WavSine(s.format, 330, s.frames, 0.5f);
    if (!plat::WriteFileAtomic(std::string(folder) + "/" + s.name, wav.data(), wav.size())) return 1;
  }
  // A track whose data chunk claims more than the file holds.
  std::string cut = WavSine(WavFormat{2, 44100, 16, {}}, 220, 400, 0.5f);
  cut.resize(cut.size() - 801);
  return plat::WriteFileAtomic(std::string(folder) + "/cut.wav", cut.data(), cut.size()) ? 0 : 1;
}
