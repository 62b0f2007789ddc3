// The demo's music and ambience.
#include "game/demo_music.h"

#include <cstdio>

#include "game/demo_scene.h"
#include "platform/events/events.h"
#include "qClass/qclass.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"

namespace {

constexpr int32 kMenuTrack = 2;
// West of the world's middle, inside the camera's circle (the hum is to the east).
constexpr float kAmbienceX = 84.0f, kAmbienceY = 12.0f, kAmbienceZ = -120.0f;

vwNode* g_ambience = nullptr;

}  // namespace

bool DemoMusicStart(DemoScene* scene) {
  qUtlTimerReset();
  const bool music = qSndCdPlayTrack(kMenuTrack, QSND_CD_LOOP_TRACK) == 1;
  if (music) {
    std::printf("music: CD track %d of %d, looping\n", kMenuTrack, qSndCdGetTrackCount());
  } else {
    std::printf("music: no CD tracks; the demo plays without music\n");
  }
  DemoMusicPlaceAmbience(scene);
  return music;
}

void DemoMusicPlaceAmbience(DemoScene* scene) {
  if (scene != nullptr && scene->world != nullptr && (g_ambience = vwSoundNew()) != nullptr) {
    vwSoundSetName(g_ambience, "ambience");  // the sound group of sounds.qrd
    vwSoundSetTranslate(g_ambience, kAmbienceX, kAmbienceY, kAmbienceZ);
    vwWorldAddSound(scene->world, g_ambience);
  }
}

void DemoMusicFrame() {
  qUtlTimerTick();
  if (qMainWindow != nullptr) return;
  for (plat::Message m; plat::EvTake(plat::kMsgMciNotify, &m);) qSndCdNotify(m.wparam, m.lparam);
}

void DemoMusicStop() {
  qSndCdStop();
  g_ambience = nullptr;  // freed with the scene
}

void DemoMusicForget() { g_ambience = nullptr; }

vwNode* DemoMusicAmbience() { return g_ambience; }
