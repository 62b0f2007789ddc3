// Movies: one 640 x 480 frame read, decoded and converted to the display's 5-6-5 (uncompressed
// DIB and MJPG, frames a second), and a 15-frames-a-second movie played by its script action on
// the real clock over the memory display, counting the frames it had to skip.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/movie/avi.h"
#include "platform/video/video.h"
#include "qFMV/qfmv.h"
#include "qRender/qrender.h"
#include "qVideo/qvideo.h"
#include "tools/moviegen/moviegen.h"

namespace {

std::vector<uint8_t> Movie(uint32_t compression, int32_t frames) {
  moviegen::AviLayout layout;
  layout.width = 640;
  layout.height = 480;
  layout.frames = frames;
  layout.compression = compression;
  layout.sound = false;
  std::string error;
  return moviegen::MakeAvi(layout, &error);
}

void DecodeFrame(benchmark::State& state, uint32_t compression) {
  const std::vector<uint8_t> bytes = Movie(compression, 8);
  std::string error;
  auto file = plat::AviFile::OpenMemory(bytes.data(), bytes.size(), &error);
  auto track = file ? plat::AviVideoTrack::Open(file.get(), plat::MovieOutput{}, &error) : nullptr;
  if (!track) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<uint8_t> out(size_t(track->rowBytes()) * 480);
  uint32_t n = 0;
  for (auto _ : state) {
    n = (n + 1) % track->frameCount();  // a new frame every time: nothing is kept
    if (!track->decode(n, out.data(), track->rowBytes(), &error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_DecodeDib640(benchmark::State& state) { DecodeFrame(state, 0); }
void BM_DecodeMjpg640(benchmark::State& state) { DecodeFrame(state, plat::MovieFourCC('M', 'J', 'P', 'G')); }

// The whole movie on the real clock, one update after another as a game state would run them.
void BM_PlayAviAt15(benchmark::State& state) {
  const std::string path = "/tmp/korvel_bench_fmv.avi";
  {
    moviegen::AviLayout layout;
    layout.width = 640;
    layout.height = 480;
    layout.frames = 30;
    layout.sound = false;
    std::string error;
    if (!moviegen::WriteAvi(path, layout, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
  qVidInitState();
  qRndrInit();
  if (qVidOpen(nullptr, 0, 1, QVID_640x480x16) != 0) {
    state.SkipWithError("no display");
    return;
  }
  qVidLock();
  qRndrSetTarget(qVidGetBackPixels(), qVidGetBackRect(), 16, qVidGetBackPitch());
  qVidUnlock();
  qRndrSelectRoutines();
  int64_t shown = 0, frames = 0;
  for (auto _ : state) {
    CFmvAviAction action(path.c_str(), 0);
    action.Start(0.0);
    const double t0 = qFmvNow();
    int32 last = -1;
    while (action.Update(qFmvNow() - t0)) {
      if (action.lastFrame != last) ++shown;
      last = action.lastFrame;
      plat::Sleep(1);
    }
    ++shown;  // the last frame, shown by the update that ended the movie
    frames += action.stream ? action.stream->frameCount : 30;
    action.Finish();
  }
  state.counters["dropped"] = benchmark::Counter(double(frames - shown) / double(state.iterations()));
  qVidClose();
  qRndrShutdown();
}

}  // namespace

BENCHMARK(BM_DecodeDib640);
BENCHMARK(BM_DecodeMjpg640);
BENCHMARK(BM_PlayAviAt15)->Iterations(1)->Unit(benchmark::kMillisecond);
