// The demo scene's sound.
#include "game/demo_sound.h"

#include <cstdio>

#include "game/demo_music.h"
#include "game/demo_scene.h"
#include "platform/audio/audio.h"
#include "platform/clock/clock.h"
#include "platform/userdirs/userdirs.h"
#include "qClass/qclass.h"
#include "qReader/qreader.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"

namespace {

// On the block east of the world's middle, inside the camera's circle.
constexpr float kHumX = 176.0f, kHumY = 14.0f, kHumZ = -176.0f;

// State kept from DemoSoundConfigure to DemoSoundStop. A non-empty mixFile is what marks a
// headless run, and open guards the frame update and the stop. The hum node belongs to the scene,
// so this pointer is only cleared, not freed.
struct DemoSound {
  int api = 0;
  std::string mixFile;
  bool open = false;
  vwNode* hum = nullptr;
} g_sound;

}  // namespace

void DemoSoundConfigure(int api, const std::string& mixFile) {
  g_sound.api = api == 1 ? 1 : 0;
  g_sound.mixFile = mixFile;
}

bool DemoSoundMixes() { return !g_sound.mixFile.empty(); }

vwNode* DemoSoundHum() { return g_sound.hum; }

bool DemoSoundStart(DemoScene* scene) {
  // A second start first closes the running session, which in a headless run also writes out its
  // mix.
  if (g_sound.open) DemoSoundStop();
  if (!g_sound.mixFile.empty()) {
    // Headless: frames take their time on the manual clock, and the null device mixes it.
    plat::ClockUseManual(0);
    // The null device and the capture are set up before qSndOpen, so the device is opened with
    // them in place.
    plat::sndSelectBackEnd(plat::SndBackEnd::kNull);
    plat::sndCaptureStart();
  }
  // The archive is opened only when no archive already open provides sounds.qrd.
  if (qRdrSeekArchive("sounds.qrd") == INVALID_HANDLE_VALUE) {
    const std::string archive = plat::InstallRoot() + "/bin/qbd/qrdr.qbd";
    qRdrOpenArchive(archive.c_str(), 1);
  }
  // SOUND_PATH names the folder from the bin folder; this finds it from anywhere.
  qUtlPathListAdd(nullptr, (plat::InstallRoot() + "/data/common/sounds").c_str());
  qSndSetApi(g_sound.api);
  if (!qSndOpen(qMainWindow, "sounds.qrd")) {
    std::fprintf(stderr, "sound: the sound device or sounds.qrd cannot be opened; the demo is silent\n");
    qSndCloseDevice();
    return false;
  }
  g_sound.open = true;
  std::printf("sound: %s\n", qSndGetApi() == 1 ? "3D API" : "mixer");
  qSndLoadSet("COMMON");
  DemoMusicStart(scene);
  DemoSoundPlace(scene);
  return true;
}

void DemoSoundPlace(DemoScene* scene) {
  if (scene == nullptr || scene->world == nullptr || scene->camera == nullptr) return;
  g_sound.hum = vwSoundNew();
  if (g_sound.hum != nullptr) {
    vwSoundSetName(g_sound.hum, "hum");
    vwSoundSetTranslate(g_sound.hum, kHumX, kHumY, kHumZ);
    vwWorldAddSound(scene->world, g_sound.hum);
  }
  // The camera becomes the listener even when no hum node could be made, since the ambience is
  // heard through it too.
  vwCameraSetListener(scene->camera, 1);
}

void DemoSoundForget() { g_sound.hum = nullptr; }

void DemoSoundFrame(int frame) {
  if (!g_sound.open) return;
  // Multiplying before dividing keeps rounding from piling up: frame 0 gives 16 ms, frame 2 gives
  // 50 and frame 59 exactly 1000. The 64-bit product cannot overflow for large frame numbers.
  if (!g_sound.mixFile.empty()) plat::ClockSet(uint32_t((int64_t(frame) + 1) * 1000 / 60));
  qSndUpdate(0);
  DemoMusicFrame();
}

bool DemoSoundStop() {
  if (!g_sound.open) return true;
  DemoMusicStop();
  qSndCloseDevice();
  g_sound.open = false;
  g_sound.hum = nullptr;  // freed with the scene
  if (g_sound.mixFile.empty()) return true;
  plat::sndCaptureStop();
  const std::vector<int16_t> mix = plat::sndCaptureTake();
  std::string error;
  const bool written = plat::sndWriteWav(g_sound.mixFile, mix, plat::sndCaptureRate(), &error);
  if (!written) std::fprintf(stderr, "sound: %s\n", error.c_str());
  // The normal device and the real clock come back even when the file could not be written.
  plat::sndSelectBackEnd(plat::SndBackEnd::kSdl);
  plat::ClockUseReal();
  return written;
}
