// AVI files: the reader (idx1 or a scan of movi), the decoders of every FourCC the registry
// knows (DIB built in, compressed frames through libavcodec) into each output format, the sound
// track's reads, and the engine's stream on the null mixer: its sound set up whole or streamed
// and refilled as the clock moves on. Every decoded frame must stay inside its buffer (the
// sanitizers see to that) and a refused file must leave nothing half set up.
// Input: the file's bytes. Seeds: small moviegen files (fuzz_avi --write-seeds).
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/kfuzz.h"
#include "platform/audio/audio.h"
#include "platform/clock/clock.h"
#include "platform/fs/fs.h"
#include "platform/movie/avi.h"
#include "qFMV/qfmv.h"
#include "qReader/qreader.h"
#include "qSound/qsound.h"
#include "tools/moviegen/moviegen.h"

namespace {

constexpr uint32_t kMaxFrames = 12;

// True when the file was taken (the engine's stream is worth trying then).
bool Platform(const uint8_t* data, size_t size) {
  std::string error;
  auto file = plat::AviFile::OpenMemory(data, size, &error);
  if (!file) {
    KFUZZ_CHECK(!error.empty());
    return false;
  }
  for (int bits : {16, 24}) {
    plat::MovieOutput out;
    out.bits = bits;
    auto video = plat::AviVideoTrack::Open(file.get(), out, &error);
    if (!video) continue;
    KFUZZ_CHECK(video->width() > 0 && video->height() > 0 && video->bufferSize() <= size);
    std::vector<uint8_t> pixels(size_t(video->rowBytes()) * size_t(video->height()));
    const uint32_t frames = std::min(video->frameCount(), kMaxFrames);
    for (uint32_t n = 0; n < frames; ++n) video->decode(n, pixels.data(), video->rowBytes(), &error);
    if (frames > 2) video->decode(1, pixels.data(), video->rowBytes(), &error);  // back again
  }
  if (auto audio = plat::AviAudioTrack::Open(file.get(), &error)) {
    KFUZZ_CHECK(audio->suggestedBytes() <= audio->totalBytes());
    std::vector<uint8_t> block(4096);
    for (uint64_t at = 0; at < std::min<uint64_t>(audio->totalBytes(), 64 << 10); at += block.size()) {
      KFUZZ_CHECK(audio->read(at, block.data(), uint32_t(block.size())) >= 0);
    }
  }
  return true;
}

void Engine(const uint8_t* data, size_t size) {
  const std::string path = kfuzz::WriteFile("movie.avi", data, size);
  plat::ClockUseManual(0);
  plat::sndSelectBackEnd(plat::SndBackEnd::kNull);
  qRdrInit(nullptr);
  qSndInit(nullptr);
  qSndOpen(nullptr, "sounds.qrd");  // no definitions: the device stays open for raw sounds
  for (int32 streamed : {0, 1}) {
    CAviStream stream(path.c_str(), streamed);
    for (uint32_t i = 0; i < kMaxFrames; ++i) {
      plat::ClockAdvance(37);
      const int32 next = stream.ReadFrame(-1);
      KFUZZ_CHECK(next >= 0 && next <= stream.frameCount);
    }
  }
  qSndShutdown();
  qRdrShutdown();
  plat::ClockUseReal();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (Platform(data, size)) Engine(data, size);
  return 0;
}

extern "C" int KFuzzWriteSeeds(const char* folder) {
  struct Seed {
    const char* name;
    moviegen::AviLayout layout;
  };
  std::vector<Seed> seeds;
  moviegen::AviLayout dib;
  dib.width = 12;
  dib.height = 8;
  dib.frames = 3;
  dib.audio = plat::AviWriteAudio{1, 8000, 8};
  seeds.push_back({"dib16_sound", dib});
  dib.bits = 24;
  dib.index = false;
  dib.sound = false;
  dib.width = 7;
  seeds.push_back({"dib24_odd_noindex", dib});
  moviegen::AviLayout mjpg;
  mjpg.width = 16;
  mjpg.height = 16;
  mjpg.frames = 2;
  mjpg.sound = false;
  mjpg.compression = plat::MovieFourCC('M', 'J', 'P', 'G');
  seeds.push_back({"mjpg", mjpg});
  for (const Seed& s : seeds) {
    std::string error;
    if (!moviegen::WriteAvi(std::string(folder) + "/" + s.name + ".avi", s.layout, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
