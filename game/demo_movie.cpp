// The movie scripts before the demo, and their headless capture.
#include "game/demo_movie.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "game/demo_capture.h"
#include "game/demo_sound.h"
#include "platform/audio/audio.h"
#include "platform/clock/clock.h"
#include "platform/userdirs/userdirs.h"
#include "platform/video/video.h"
#include "qFMV/qfmv.h"
#include "qReader/qreader.h"
#include "qRender/qrender.h"
#include "qSound/qsound.h"
#include "qVideo/qvideo.h"

namespace {

// Plays one configured tag of fmv.qrd as a script, either in the running program or headless into
// numbered pictures. Beginning sets up the renderer and sound and loads the script, each frame
// ticks it, and EndMovie is the one place where it is taken down. The shared state is g_movie,
// where a script that is present means a movie is playing. Video must be open before a movie
// begins. The capture calls the same functions but sets a manual clock itself, in whole steps of
// 33 ms, so frame 30 is drawn at 990 ms.
constexpr uint32_t kCaptureStepMs = 1000 / 30;

// The tag outlives the movie, so the same one can be begun again. The sound flag records whether
// this movie opened sound and therefore has to close it.
struct DemoMovie {
  std::string tag;
  std::unique_ptr<CFmvScript> script;
  bool soundOpen = false;
} g_movie;

void EnsureCommonArchive() {
  if (qRdrSeekArchive("fmv.qrd") != INVALID_HANDLE_VALUE) return;
  const std::string archive = plat::InstallRoot() + "/bin/qbd/qrdr.qbd";
  qRdrOpenArchive(archive.c_str(), 1);
}

// May be called at any time, also twice or with nothing playing. The script is ended before it is
// freed, and sound stops after it.
void EndMovie() {
  if (g_movie.script) g_movie.script->End(1);
  g_movie.script.reset();
  if (g_movie.soundOpen) DemoSoundStop();
  g_movie.soundOpen = false;
}

}  // namespace

void DemoMovieConfigure(const std::string& tag) { g_movie.tag = tag; }

bool DemoMovieBegin() {
  EndMovie();
  if (g_movie.tag.empty()) return false;
  EnsureCommonArchive();
  // What the game does after every mode set: the renderer's target, routines and effect buffers.
  qRndrSetTarget(qVidGetBackPixels(), qVidGetBackRect(), 16, qVidGetBackPitch());
  qRndrSelectRoutines();
  qRndrReset();
  // A failure here is no reason to stop: the movie plays on silently, and the sound update is
  // skipped in each frame.
  g_movie.soundOpen = DemoSoundStart(nullptr);
  g_movie.script = std::make_unique<CFmvScript>();
  const int32 items = g_movie.script->Load("fmv.qrd", g_movie.tag.c_str());
  if (items <= 0 || !g_movie.script->Start(qFmvNow())) {
    std::fprintf(stderr, "movie: fmv.qrd has no actions for %s\n", g_movie.tag.c_str());
    // Sound is already open at this point, so a tag that cannot be played still goes through the
    // full teardown.
    EndMovie();
    return false;
  }
  std::printf("movie: %s, %d actions\n", g_movie.tag.c_str(), items);
  return true;
}

bool DemoMovieFrame() {
  if (!g_movie.script) return false;
  if (g_movie.script->Tick(qFmvNow())) {
    if (g_movie.soundOpen) qSndUpdate(0);
    return true;
  }
  EndMovie();
  return false;
}

bool DemoMoviePlaying() { return g_movie.script != nullptr; }

void DemoMovieEnd() { EndMovie(); }

int KorvelMovieCapture(const std::string& tag, int frames, const std::string& dir) {
  std::error_code ec;
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "movie: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  // Every picture of the run is due at a step of the manual clock, and sound mixes on the null
  // device as it advances, so a run gives the same frames on any machine.
  plat::ClockUseManual(0);
  plat::sndSelectBackEnd(plat::SndBackEnd::kNull);
  int failed = 0;
  {
    // The engine lives only within this block, so it is closed before the sound back end and the
    // clock are switched back.
    DemoHeadlessEngine engine(QVID_640x480x16, 0);
    if (!engine.open()) return 1;
    DemoMovieConfigure(tag);
    if (!DemoMovieBegin()) return 1;
    // Null when the display is not the memory one, which matters only if pictures are to be
    // written.
    auto* display = dynamic_cast<plat::VidMemoryDisplay*>(qVidState.dd);
    for (int frame = 0; frame < frames && !failed; ++frame) {
      plat::ClockSet(uint32_t(frame) * kCaptureStepMs);
      const bool playing = DemoMovieFrame();
      if (!dir.empty()) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%04d.png", frame);
        const std::string path = (std::filesystem::path(dir) / name).string();
        if (!display || !display->writeLastFramePng(path)) {
          std::fprintf(stderr, "movie: cannot write %s\n", path.c_str());
          failed = 1;
        }
      }
      // Checked after the write, so the frame in which the script ends is still saved.
      if (!playing) break;
    }
    // Needed when the frame limit or a failed write stops the loop mid-movie; the script must end
    // while the engine is still open.
    EndMovie();
  }
  plat::sndSelectBackEnd(plat::SndBackEnd::kSdl);
  plat::ClockUseReal();
  return failed;
}
