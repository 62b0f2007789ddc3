// The sound hot paths: the mixer (32 resampled voices and the CD's stream into 10 ms blocks at
// 48 kHz), the per-frame
// update with 64 positional voices, and the load of a 20 MB set from a bank.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/clock/clock.h"
#include "platform/fs/fs.h"
#include "qReader/qreader.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"
#include "tests/support/qbd_fixtures.h"
#include "tests/support/support.h"
#include "tools/soundgen/wavwrite.h"

namespace {

// The CD's stream as the virtual CD feeds it: 44100 Hz 16-bit stereo copied out of memory.
struct CdLoop {
  // One second of sound, 176,400 bytes, at four bytes for a stereo frame. It must not be empty, or
  // Pull could make no progress.
  std::vector<uint8_t> pcm = std::vector<uint8_t>(44100 * 4);
  size_t at = 0;
  static uint32_t Pull(void* user, uint8_t* out, uint32_t bytes) {
    auto* loop = static_cast<CdLoop*>(user);
    for (uint32_t done = 0; done < bytes;) {
      // Copies up to the end of the loop, then wraps: from 176,000 a request for 1000 bytes takes
      // 400, then 600 from the start. The request is thus filled completely and the stream never
      // ends.
      const uint32_t n = uint32_t(std::min<size_t>(bytes - done, loop->pcm.size() - loop->at));
      std::memcpy(out + done, loop->pcm.data() + loop->at, n);
      loop->at = (loop->at + n) % loop->pcm.size();
      done += n;
    }
    return bytes;
  }
};

// 32 voices of 8- and 16-bit, mono and stereo sources at rates that all need resampling, and the
// CD's music.
void BM_Mix32Voices48k(benchmark::State& state) {
  auto device = plat::sndOpenDevice(plat::SndBackEnd::kNull, 48000);
  std::vector<plat::SndBuffer*> buffers;
  for (int i = 0; i < 32; ++i) {
    // Voice 0 is mono, 22050 Hz and 8-bit; voice 1 is stereo, 44100 Hz and 16-bit. The 8-bit
    // voices have even numbers, so they are all mono.
    const plat::SndFormat f{uint16_t(1 + i % 2), uint32_t(i % 3 == 0 ? 22050 : 44100), uint16_t(i % 4 == 0 ? 8 : 16)};
    plat::SndBuffer* b = nullptr;
    device->CreateBuffer(plat::kSndCtrlVolume | plat::kSndCtrlPan | plat::kSndCtrlFrequency, f, f.blockAlign() * 44100, &b);
    // The rates run from 22050 to 75100 and end in 50 or 100, so none equals the device's 48000
    // and no voice can skip resampling.
    device->SetFrequency(b, f.rate + 1000u * uint32_t(i));
    device->SetPan(b, (i - 16) * 300);
    device->SetVolume(b, -100 * i);
    device->Play(b, true);
    buffers.push_back(b);
  }
  CdLoop cd;
  for (size_t i = 0; i < cd.pcm.size(); ++i) cd.pcm[i] = uint8_t(i * 7);
  plat::SndStream* music = device->OpenStream(plat::SndFormat{2, 44100, 16}, &CdLoop::Pull, &cd);
  device->SetStreamGain(music, 0.8f, 0.6f);
  // 480 frames at 48 kHz last 10 ms, with two samples in each.
  std::vector<int16_t> block(480 * 2);
  for (auto _ : state) {
    device->Mix(block.data(), 480);
    benchmark::DoNotOptimize(block.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 480 * 32);  // voice frames
  state.counters["us_per_10ms_block"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                         benchmark::Counter::kIs1000);
}
BENCHMARK(BM_Mix32Voices48k);

class SoundModule {
 public:
  // The manual clock and the null back end are chosen before qSndInit, and the archives are
  // written before anything opens them. Only the definitions are opened here; the caller adds
  // Dir() to the path list before loading a set, so that the bank can be found.
  explicit SoundModule(const std::vector<std::pair<std::string, std::string>>& bank, const std::string& defs) {
    plat::ClockUseManual(0);
    plat::sndSelectBackEnd(plat::SndBackEnd::kNull);
    qRdrInit(nullptr);
    ktest::WriteArchive(dir_.str() + "/defs.qbd", {{"sounds.qrd", ktest::QrdFromText(defs)}});
    if (!bank.empty()) ktest::WriteArchive(dir_.str() + "/soundsH.qbd", bank);
    qRdrOpenArchive((dir_.str() + "/defs.qbd").c_str(), 0);
    qSndInit(nullptr);
    qSndOpen(nullptr, "sounds.qrd");
  }
  ~SoundModule() {
    // The temporary directory is a member and outlives this body, so the archives exist until the
    // reader has shut down. The real clock is restored for later benchmarks.
    qSndShutdown();
    qRdrShutdown();
    qUtlShutdown();
    plat::ClockUseReal();
  }
  std::string Dir() const { return dir_.str(); }

 private:
  ktest::TempDir dir_;
};

void BM_UpdateWith64PositionalVoices(benchmark::State& state) {
  ktest::TempDir wavs;
  WavFormat format;
  const std::string hum = WavSine(format, 110, 22050, 0.5f);
  std::string defs = "{ SYNTAX 2 SETS { S { ";
  std::vector<std::pair<std::string, std::string>> bank;
  for (int i = 0; i < 11; ++i) {
    // The sounds are looped, so the voices do not run out during a long run.
    defs += "{ s" + std::to_string(i) + " h" + std::to_string(i) + ".wav LOOPED RANGE { 10 500 } } ";
    bank.push_back({"h" + std::to_string(i) + ".wav", hum});
  }
  defs += "} } }";
  SoundModule module(bank, defs);
  plat::PathCacheClear();
  qUtlPathListAdd(nullptr, module.Dir().c_str());
  qSndLoadSet("S");
  Matrix3x4 listener{};
  // Ones on the diagonal of the first nine values make the rotation the identity; the rest stays
  // zero, leaving the listener at the origin.
  listener.m[0] = listener.m[4] = listener.m[8] = 1.0f;
  qSnd3DSetListener(&listener, nullptr);
  std::vector<qSndVoice*> voices;
  for (int i = 0; i < 64; ++i) {
    const Vec3 at{float(i), 0, float(-i)};
    // 64 voices share 11 sounds: s0 to s8 are played six times, s9 and s10 five times.
    voices.push_back(qSndPlay3D(qSndFind(("s" + std::to_string(i % 11)).c_str()), &at, 1.0f, nullptr));
  }
  float t = 0;
  for (auto _ : state) {
    // Moves the voices a little each frame, so that no update sees an unchanged position.
    t += 0.016f;
    for (int i = 0; i < 64; ++i) {
      const Vec3 at{float(i) + t, 1, -float(i)};
      qSndVoiceUpdate3D(voices[i], &at, nullptr, 0);
    }
    qSndUpdate(0);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 64);
}
BENCHMARK(BM_UpdateWith64PositionalVoices)->Unit(benchmark::kMicrosecond);

void BM_Load20MBSetFromABank(benchmark::State& state) {
  WavFormat format{2, 44100, 16, {}};
  std::string defs = "{ SYNTAX 2 SETS { BIG { ";
  std::vector<std::pair<std::string, std::string>> bank;
  for (int i = 0; i < 20; ++i) {  // 20 sounds of about 1 MB
    defs += "{ b" + std::to_string(i) + " b" + std::to_string(i) + ".wav } ";
    bank.push_back({"b" + std::to_string(i) + ".wav", WavSine(format, 200.0f + 10.0f * float(i), 262144, 0.5f)});
  }
  defs += "} } }";
  SoundModule module(bank, defs);
  qUtlPathListAdd(nullptr, module.Dir().c_str());
  for (auto _ : state) {
    qSndLoadSet("BIG");
    // Unloading is not timed, but it is needed: the next load must start with the set absent.
    state.PauseTiming();
    qSndUnloadSet("BIG");
    state.ResumeTiming();
  }
  // A sound has 262,144 frames of four bytes, exactly 1 MiB, and there are 20 of them.
  state.SetBytesProcessed(int64_t(state.iterations()) * 20 * 262144 * 4);
}
BENCHMARK(BM_Load20MBSetFromABank)->Unit(benchmark::kMillisecond);

}  // namespace
