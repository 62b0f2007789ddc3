// korvel: the game. The application (game/KorvelApp.h) starts with the window and its splash;
// a key starts the engine (until the menu bar exists), --script plays a scene script as a
// mission and --mission N a numbered mission. The testing aids (game/korvel_aids.h) and the
// headless checks are chosen here.
//
//   korvel [--frames N] [--capture DIR] [--driver 0|1] [--mode 640|1024] [--step MS]
//          [--input FILE] [--script FILE | --mission N] [--movie TAG] [--sound-api 0|1]
//          [--sound-out FILE]
//                          the game; the options are the testing aids of game/korvel_aids.h
//                          (--script ../data/scenes/demo.vs is the engine's demo, played as a
//                          mission: game/demo_play.h)
//   korvel --movie TAG --capture DIR [--frames N] [--sound-out FILE]
//                          headless: the tag's frames at 1/30 s steps written to DIR as PNG (at
//                          most N of them), and with --sound-out its sound mixed to FILE
//   korvel --frames N --capture DIR --crater F [--mode 640|1024] [--driver 0|1]
//                          headless, without the application: the demo as its window played it
//                          before the game existed (animations, craters, their overlays), with
//                          a crater cut at the view centre in frame F (the golden crater picture)
//   korvel --run-script FILE
//                          headless: runs the scene script (which may write files, such as a
//                          world database) and ends; status 1 when a line of it failed
//   korvel --crater-test   headless: a crater cut into the demo scene, saved, undone, loaded
//                          and undone, and text drawn; status 1 when a step did not hold
//   korvel --anim-test     headless: the demo's effects and animations loaded and listed, a
//                          second and a half run, a blast set off; status 1 when a step did not hold
//   korvel --anim-save-test
//                          headless: the demo scene from its world database, its animations
//                          saved while they run, run on and loaded back as they were; status 1
//                          when a step did not hold
//   korvel --video-test    the display's colour bars in every mode and both pixel formats
// A bad option, or an --input script with a bad line, ends with status 2.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "game/KorvelApp.h"
#include "game/KorvelFrame.h"
#include "game/demo_anims.h"
#include "game/demo_capture.h"
#include "game/demo_features.h"
#include "game/demo_movie.h"
#include "game/demo_scene.h"
#include "game/demo_sound.h"
#include "game/korvel_aids.h"
#include "game/video_test_pattern.h"
#include "platform/afx/afx.h"
#include "platform/userdirs/userdirs.h"
#include "qInterp/qinterp.h"
#include "qVideo/qvideo.h"
#include "save/qsave.h"

namespace {

int Usage(std::FILE* out) {
  std::fprintf(out,
               "usage: korvel [--frames N] [--capture DIR] [--driver 0|1] [--mode 640|1024] [--step MS]\n"
               "              [--input FILE] [--script FILE | --mission N] [--movie TAG] [--sound-api 0|1]\n"
               "              [--sound-out FILE] [/campaigns]\n"
               "       korvel --movie TAG --capture DIR [--frames N] [--sound-out FILE]\n"
               "       korvel --frames N --capture DIR --crater F [--mode 640|1024] [--driver 0|1]\n"
               "       korvel --run-script FILE\n"
               "       korvel --crater-test\n"
               "       korvel --anim-test\n"
               "       korvel --anim-save-test\n"
               "       korvel --video-test\n");
  return out == stdout ? 0 : 2;
}

bool WholeNumber(const char* text, long low, long high, int32* out) {
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || n < low || n > high) return false;
  *out = static_cast<int32>(n);
  return true;
}

// The headless checks run without the application: the saved-game registry must exist before
// the engine modules start, so that each module's start registers its save handlers.
int Headless(int (*check)()) {
  plat::EnterProgramDir();
  qSaveInit();
  const int code = check();
  qSaveShutdown();
  return code;
}

// A scene script must be one the game's data folders hold, named from the bin folder.
bool ScriptReadable(const std::string& script) {
  std::string path;
  std::error_code ec;
  return qIntPathConfine(script.c_str(), QINT_PATH_READ, &path) != 0 && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

int main(int argc, char** argv) {
  KorvelAidOptions aids;
  const char* runScript = nullptr;
  int (*check)() = nullptr;
  int32 videoTest = 0;
  int32 crater = -1;
  std::vector<std::string> frameArgs;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--frames" && hasValue) {
      if (!WholeNumber(argv[++i], 1, 1000000000L, &aids.frames)) return Usage(stderr);
    } else if (arg == "--step" && hasValue) {
      if (!WholeNumber(argv[++i], 1, 10000, &aids.stepMs)) return Usage(stderr);
    } else if (arg == "--capture" && hasValue) {
      aids.captureDir = argv[++i];
    } else if (arg == "--input" && hasValue) {
      aids.inputFile = argv[++i];
    } else if (arg == "--mode" && hasValue) {
      const std::string m = argv[++i];
      if (m != "640" && m != "1024") return Usage(stderr);
      aids.mode = m == "640" ? QVID_640x480x16 : QVID_1024x768x16;
    } else if (arg == "--driver" && hasValue) {
      if (!WholeNumber(argv[++i], 0, 1, &aids.driver)) return Usage(stderr);
    } else if (arg == "--sound-api" && hasValue) {
      if (!WholeNumber(argv[++i], 0, 1, &aids.soundApi)) return Usage(stderr);
    } else if (arg == "--sound-out" && hasValue) {
      aids.soundOut = argv[++i];
    } else if (arg == "--movie" && hasValue) {
      aids.movieTag = argv[++i];
    } else if (arg == "--script" && hasValue) {
      aids.script = argv[++i];
    } else if (arg == "--mission" && hasValue) {
      if (!WholeNumber(argv[++i], 1, 99, &aids.mission)) return Usage(stderr);
    } else if (arg == "--crater" && hasValue) {
      if (!WholeNumber(argv[++i], 0, 1000000000L, &crater)) return Usage(stderr);
    } else if (arg == "--run-script" && hasValue) {
      runScript = argv[++i];
    } else if (arg == "--crater-test") {
      check = KorvelCraterTest;
    } else if (arg == "--anim-test") {
      check = KorvelAnimTest;
    } else if (arg == "--anim-save-test") {
      check = KorvelAnimSaveTest;
    } else if (arg == "--video-test") {
      videoTest = 1;
    } else if (arg == "--help") {
      return Usage(stdout);
    } else if (!arg.empty() && arg[0] == '/') {
      frameArgs.push_back(arg);  // the frame's own switches ("/campaigns")
    } else {
      return Usage(stderr);
    }
  }
  // The files of the aids are named from where korvel was started; scene scripts, as scripts
  // name each other, from the bin folder.
  for (std::string* path : {&aids.captureDir, &aids.inputFile, &aids.soundOut}) {
    if (!path->empty()) *path = std::filesystem::absolute(*path).string();
  }
  if (check != nullptr) return Headless(check);
  if (videoTest) return KorvelVideoTestPattern(aids.frames > 0 ? aids.frames : 30);
  if (runScript != nullptr) {
    if (!aids.captureDir.empty() || !aids.script.empty() || aids.mission != 0) return Usage(stderr);
    plat::EnterProgramDir();
    qSaveInit();
    const int code = KorvelRunScript(runScript, DemoBinDir(), DemoTextureDirFromProgramDir());
    qSaveShutdown();
    return code;
  }
  if (crater >= 0) {
    if (aids.captureDir.empty() || aids.frames <= 0) return Usage(stderr);
    plat::EnterProgramDir();
    DemoSoundConfigure(0, aids.soundOut);
    qSaveInit();
    const int code = KorvelDemoCapture(aids.frames, aids.captureDir, aids.mode != 0 ? aids.mode : QVID_640x480x16,
                                       DemoTextureDirFromProgramDir(), aids.script, aids.driver, crater);
    qSaveShutdown();
    return code;
  }
  // Our mixer's null device is the one that records its mix.
  if (!aids.soundOut.empty() && aids.soundApi == 1) return Usage(stderr);
  if (!aids.movieTag.empty() && !aids.captureDir.empty()) {
    plat::EnterProgramDir();
    DemoSoundConfigure(0, aids.soundOut);
    qSaveInit();
    const int code = KorvelMovieCapture(aids.movieTag, aids.frames > 0 ? aids.frames : 100000, aids.captureDir);
    qSaveShutdown();
    return code;
  }
  plat::EnterProgramDir();
  if (!aids.script.empty() && !ScriptReadable(aids.script)) {
    std::fprintf(stderr, "korvel: %s cannot be read\n", aids.script.c_str());
    return 2;
  }
  std::string error;
  if (!KorvelAidsConfigure(aids, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  CQKorvelFrame::SetCommandLine(frameArgs);
  CQKorvelApp app;
  return plat::afx::AppMain(app);
}
