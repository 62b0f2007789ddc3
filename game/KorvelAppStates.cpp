// KorvelApp: the intro, attract, menu launcher, mission movie and quit states.
#include <string>

#include "game/KorvelApp.h"
#include "game/cfg.h"
#include "game/korvel_aids.h"
#include "game/menu_states.h"
#include "game/mission.h"
#include "platform/clock/clock.h"
#include "qNetwork/qnetwork.h"
#include "qRender/qrender.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"

namespace {

constexpr char kMovies[] = "fmv.qrd";

void EffectsOnBackBuffer() {
  qRndrSetEffectSurface(qVidGetBackPixels(), qVidGetBackWidth(), qVidGetBackHeight(), qVidGetBackPitch());
}

// Loads the tag and starts it; with the tag missing the movie stays empty (its first tick ends it).
void StartMovie(CFmvScript* movie, const char* tag) {
  movie->window = qMainWindow;
  if (movie->Load(kMovies, tag) > 0) movie->Start(qFmvNow());
}

// One tick; true once the movie has ended. A tick that showed nothing gives the time back, so a
// waiting movie neither takes a whole core nor stops a manual clock.
bool MovieEnded(CFmvScript* movie) {
  const int32 before = KorvelAidsFrameCount();
  if (movie->Tick(qFmvNow()) == 0) return true;
  if (KorvelAidsFrameCount() == before) plat::Sleep(1);
  return false;
}

}  // namespace

// ---- Intro ----

BOOL CQIntroState::Enter() {
  const CfgRect* w = CfgGetWindow();
  const RECT rect = w != nullptr ? RECT{w->x, w->y, w->right, w->bottom} : RECT{};
  qRndrSetTarget(qVidGetBackPixels(), &rect, CfgGetDisplayDepth(), qVidGetBackPitch());
  qRndrSetVStride(CfgGetVStride());
  EffectsOnBackBuffer();
  qUtlSetDisplayActive(1);
  if (KorvelApp()->skipIntro == 0) StartMovie(&movie, KorvelAidsIntroTag());
  return TRUE;
}

BOOL CQIntroState::Update() {
  CQKorvelApp* app = KorvelApp();
  if (app->skipIntro != 0) {
    app->ChangeState(&app->missionMovie, 0);
  } else if (MovieEnded(&movie)) {
    app->ChangeState(&app->launcher, 0);
  }
  return FALSE;
}

void CQIntroState::Exit() { movie.End(1); }

int32 CQIntroState::OnMciNotify(WPARAM, LPARAM) { return 1; }

// ---- Attract ----

BOOL CQAttractState::Enter() {
  StartMovie(&movie, "ATTRACT");
  return TRUE;
}

BOOL CQAttractState::Update() {
  CQKorvelApp* app = KorvelApp();
  if (MovieEnded(&movie)) app->ChangeState(&app->launcher, 0);
  return FALSE;
}

void CQAttractState::Exit() { movie.End(1); }

// ---- Menu launcher ----

BOOL CQMenuLauncherState::Enter() {
  entered = 0;
  EffectsOnBackBuffer();
  return TRUE;
}

BOOL CQMenuLauncherState::Update() {
  PushMainMenuState(0);
  // With no menu to push there is nothing to draw: the loop waits a frame's time.
  if (KorvelApp()->requests.empty()) plat::Sleep(16);
  return FALSE;
}

// ---- Mission movie ----

BOOL CQMissionMovieState::Enter() {
  if (mission != 0) {
    CMission::SetMissionNumber(mission);
  } else {
    mission = CMission::GetMissionNumber();
  }
  SetMissionDataPaths(mission);
  // m1 .. m9: the letter and the one character after '0' by the mission's number.
  const char tag[3] = {'m', static_cast<char>('0' + mission), '\0'};
  if (skip == 0) StartMovie(&movie, tag);
  return TRUE;
}

BOOL CQMissionMovieState::Update() {
  CQKorvelApp* app = KorvelApp();
  if (skip != 0 || MovieEnded(&movie)) app->ChangeState(&app->play, 0);
  return FALSE;
}

void CQMissionMovieState::Exit() {
  mission = 0;
  if (skip == 0) movie.End(1);
}

// ---- Quit ----

BOOL CQQuitState::Enter() {
  qNetDestroyPlayer();
  KorvelApp()->ShutdownEngine();
  qSndCloseDevice();
  return TRUE;
}

BOOL CQQuitState::Update() { return TRUE; }
