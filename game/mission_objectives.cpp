// mission_objectives: the mission's objectives (objectives.qrd), their completion by the state of
// named scene nodes, and the review that announces the next objective: a sound, the HUD's
// objective panel and a spoken briefing whose cue points open (0) and close (1) the objective
// banner, or give the volume back (2). The same banner shows the mission statistics and the
// player's weapon information on command.
//
// Owns: the objective records (up to 10, with their pictures), the parsed file, the review's
// sounds and timers and the duck of the master volume while a voice plays. The duck happens at
// most once and is undone by the banner's hide, cues 1 and 2, the unload, the reset and the
// program's shut-down, so the user's volume setting never keeps a ducked value.
// Main thread only (the cue callback comes from the sound update on the main thread).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/ai_update.h"
#include "game/briefing.h"
#include "game/cfg.h"
#include "game/game_modules.h"
#include "game/turret.h"
#include "game/hud.h"
#include "game/map.h"
#include "game/mission.h"
#include "game/mission_internal.h"
#include "game/qrd_values.h"
#include "game/vehicle_events.h"
#include "qClass/qclass.h"
#include "qError/qerror.h"
#include "qImage/qimage.h"
#include "qImage/qimg_texture.h"
#include "qReader/qreader.h"
#include "qSound/qsound.h"
#include "qUtil/qutil.h"
#include "qWeapon/qweapon.h"

namespace {

constexpr u8 kCurrentColour[3] = {0, 0, 255};  // the map's order: red, blue, green
constexpr u8 kDoneColour[3] = {255, 0, 0};
constexpr float kDuckFactor = 0.6f;
constexpr float kFinalStatisticsSeconds = 60.0f;
constexpr int32 kFinalCompletions = 5;
constexpr int32 kAllDoneTitle = 3855;

struct Review {
  CObjective records[MISSION_MAX_OBJECTIVES];
  qRdrNode* tree = nullptr;
  float reviewDelay = 4.0f;
  float reviewStartDelay = 2.0f;
  qSndVoice* voice = nullptr;
  qSndSound* incomingSound = nullptr;
  qSndSound* reviewSound = nullptr;
  qSndSound* objectiveSound = nullptr;
  int32 ducked = 0;
  int32 coloured = -1;  // the objective whose map areas blink as the current one
  char bannerText[3 * 64 + 4] = {};
};
Review g;

bool Network() { return CfgGetNetwork() != 0; }
float Now() { return static_cast<float>(qFrameClock.realTime); }

// The value after a key among the list's own elements (nested lists are not searched, so a
// text or a node name that reads like a key cannot be taken for one).
const qRdrNode* Child(const qRdrNode* list, const char* key) {
  const int32 n = qRdrListCount(list);
  for (int32 i = 1; i + 1 < n; ++i) {
    const qRdrNode& e = list->value.list[i];
    if (e.type == QRDR_STRING && e.value.s != nullptr && std::strcmp(e.value.s, key) == 0) return &list->value.list[i + 1];
  }
  return nullptr;
}

bool HasWord(const qRdrNode* list, const char* word) {
  const int32 n = qRdrListCount(list);
  for (int32 i = 1; i < n; ++i) {
    const qRdrNode& e = list->value.list[i];
    if (e.type == QRDR_STRING && e.value.s != nullptr && std::strcmp(e.value.s, word) == 0) return true;
  }
  return false;
}

const char* StringAt(const qRdrNode* values, int32 i) {
  const qRdrNode* v = QrdValueAt(values, i);
  return v != nullptr && v->type == QRDR_STRING ? v->value.s : nullptr;
}

void CopyText(char (&out)[CObjective::TEXT_SIZE], const char* keyOrText) {
  std::snprintf(out, sizeof out, "%s", keyOrText != nullptr ? qLocGetTextByKey(keyOrText) : "");
}

int32 TopInt(const qRdrNode* tree, const char* key, int32 fallback) {
  int32 v = fallback;
  QrdStoredInt(Child(tree, key), &v);
  return v;
}

// The first name among all scene nodes (entries deleted this frame skipped), each further one
// among the descendants of the node found so far. Null when the first name is not found; the
// rest of a path that is not found ends at null too.
vwNode* ResolvePath(const qRdrNode* names) {
  const char* first = StringAt(names, 0);
  if (first == nullptr) return nullptr;
  vwNode* node = nullptr;
  for (vwListEntry* e = vwListGetHead(vwLIST_ALL); e != nullptr && node == nullptr; e = e->next) {
    if (e->removed == 0 && e->node != nullptr && std::strcmp(e->node->description, first) == 0) node = e->node;
  }
  for (int32 i = 1; node != nullptr && i < QrdValueCount(names); ++i) {
    const char* name = StringAt(names, i);
    node = name != nullptr ? vwNodeFindDescendant(node, name) : nullptr;
  }
  return node;
}

const char* PathHead(const qRdrNode* names) {
  const char* first = StringAt(names, 0);
  return first != nullptr ? first : "";
}

bool Active(const vwNode* node) { return (node->flags & vwNF_ACTIVE) != 0; }

void Duck() {
  if (g.ducked != 0) return;
  g.ducked = 1;
  CMission::State().savedMasterVolume = qSndGetMasterVolume();
  qSndScaleMasterVolume(kDuckFactor);
  qSndEnableVoices(0);
}

void ReleaseRecords() {
  BriefingForgetPictures();  // a briefing may still be showing them
  for (CObjective& r : g.records) {
    qImgRelease(r.image);
    r = CObjective();
  }
}

void CloseBanner() {
  CMission::State().bannerMode = MISSION_BANNER_NONE;
  HudCloseBanner();
}

void OnVoiceCue(int32 cue, qSndSound*) { CMission::ObjectiveCue(cue); }

}  // namespace

int32 CMission::LoadObjectives(const char* file) {
  CMissionState& s = State();
  CMissionObjectives& o = s.objectives;
  FreeObjectives();
  g.tree = qRdrOpen(file);
  if (g.tree == nullptr) {
    qERR(QERR_WARNING, "Failed to read %s", file != nullptr ? file : "");
    return 1;
  }
  char images[64];
  std::snprintf(images, sizeof images, "..\\data\\m%d\\images", int(s.missionNumber));
  qImgSetTextureDirectory(images);
  g.reviewDelay = o.readTime = 4.0f;
  g.reviewStartDelay = 2.0f;
  QrdConvertFloat(Child(g.tree, "READ_TIME"), &o.readTime);
  QrdConvertFloat(Child(g.tree, "REVIEW_DELAY"), &g.reviewDelay);
  if (Network()) return 0;
  s.finalMission = TopInt(g.tree, "FINAL_MISSION", 0);
  int32 n = 0;
  for (;; ++n) {
    char key[24];
    std::snprintf(key, sizeof key, "OBJECTIVE%d", int(n + 1));
    const qRdrNode* list = Child(g.tree, key);
    if (list == nullptr) break;
    if (n == MISSION_MAX_OBJECTIVES) {
      qERR(QERR_WARNING, "Mission objectives array overflow; MAX allowable = %d", int(MISSION_MAX_OBJECTIVES));
      break;
    }
    CObjective& r = g.records[n];
    const char* picture = StringAt(list, 0);
    r.image = picture != nullptr ? qImgLoad(picture) : nullptr;
    if (r.image == nullptr) {
      qERR(QERR_WARNING, "Cannot find objective %d's image file - %s", int(n + 1), picture != nullptr ? picture : "");
      ReleaseRecords();
      return 1;
    }
    std::snprintf(r.imageName, sizeof r.imageName, "%s", picture);
    CopyText(r.title, StringAt(list, 1));
    CopyText(r.text, StringAt(list, 2));
    CopyText(r.summary, StringAt(list, 3));
    r.autoplay = HasWord(list, "AUTOPLAY") ? 1 : 0;
    o.done[n] = 0;
  }
  o.lastCompleted = -1;
  o.current = 0;
  o.count = n;
  o.completedCount = 0;
  return 0;
}

int32 CMission::FindObjectiveNodes(const char*) {
  CMissionObjectives& o = State().objectives;
  if (g.tree == nullptr) return 0;
  g.reviewSound = qSndFind(StringAt(Child(g.tree, "REVIEW_SOUND"), 0));
  if (Network()) return 0;
  for (int32 i = 0; i < o.count; ++i) {
    char key[24];
    std::snprintf(key, sizeof key, "OBJECTIVE%d", int(i + 1));
    const qRdrNode* list = Child(g.tree, key);
    CObjective& r = g.records[i];
    r.activeNode = r.inactiveNode = nullptr;
    if (const qRdrNode* active = Child(list, "ACTIVE")) {
      r.activeNode = ResolvePath(active);
      if (r.activeNode == nullptr) qERR(QERR_WARNING, "Cannot find Objective %d's activation node: %s", int(i), PathHead(active));
    } else if (const qRdrNode* inactive = Child(list, "INACTIVE")) {
      r.inactiveNode = ResolvePath(inactive);
      if (r.inactiveNode == nullptr) qERR(QERR_WARNING, "Cannot find Objective %d's inactivation node: %s", int(i), PathHead(inactive));
    }
    const qRdrNode* read = Child(list, "READ_SOUND");
    r.readSound = qSndFind(StringAt(read, 0));
    if (r.readSound != nullptr) qSndSetCueCallback(r.readSound, OnVoiceCue);
    QrdConvertFloat(QrdValueAt(read, 1), &g.reviewStartDelay);
  }
  g.objectiveSound = qSndFind(StringAt(Child(g.tree, "OBJECTIVE_SOUND"), 0));
  g.incomingSound = qSndFind("snd_incoming");
  FindCurrentObjective();
  return 0;
}

int32 CMission::FreeObjectives() {
  CMissionObjectives& o = State().objectives;
  RestoreDuckedVolume();
  if (g.voice != nullptr) qSndStopVoice(g.voice);
  if (!Network()) {
    ReleaseRecords();
    std::fill(std::begin(o.done), std::end(o.done), 0);
    o.lastCompleted = -1;
    o.current = 0;
    o.count = 0;
    o.completedCount = 0;
    o.frozen = 0;
  }
  g.tree = qRdrFree(g.tree);
  g.voice = nullptr;
  g.incomingSound = g.reviewSound = g.objectiveSound = nullptr;
  g.coloured = -1;
  return 1;
}

int32 CMission::FindCurrentObjective() {
  CMissionObjectives& o = State().objectives;
  const int32 count = std::clamp(o.count, 0, int32(MISSION_MAX_OBJECTIVES));
  int32 i = 0;
  while (i < count && o.done[i] != 0) ++i;
  o.current = i;
  if (i < count && i != g.coloured) Map().SetObjectiveState(i, 1, kCurrentColour);
  g.coloured = i;
  return i;
}

int32 CMission::GetObjective(int32 index, const char** title, const char** text, qImgImage** picture) {
  const CObjective* r = Objective(index);
  if (title != nullptr) *title = r != nullptr ? r->title : nullptr;
  if (text != nullptr) *text = r != nullptr ? r->text : nullptr;
  if (picture != nullptr) *picture = r != nullptr ? r->image : nullptr;
  return r != nullptr ? 1 : 0;
}

const CObjective* CMission::Objective(int32 index) {
  const int32 count = std::clamp(State().objectives.count, 0, int32(MISSION_MAX_OBJECTIVES));
  return index >= 0 && index < count ? &g.records[index] : nullptr;
}

void CMission::RestoreDuckedVolume() {
  if (g.ducked == 0) return;
  g.ducked = 0;
  qSndSetMasterVolume(State().savedMasterVolume);
  qSndEnableVoices(1);
}

int32 CMission::ShowObjectiveBanner(int32 show) {
  CMissionState& s = State();
  CMissionObjectives& o = s.objectives;
  o.reviewState = MISSION_REVIEW_IDLE;
  if (show == 0) {
    CloseBanner();
    RestoreDuckedVolume();
    return 1;
  }
  s.bannerMode = MISSION_BANNER_OBJECTIVE;
  if (const CObjective* r = Objective(o.current)) {
    HudShowBanner(r->imageName, r->title, r->text, 0.0f);
  } else {
    // All done (or none at all): the last completed objective's picture, when there is one.
    const CObjective* last = Objective(o.lastCompleted);
    const char* title = qLocGetText(kAllDoneTitle);
    HudShowBanner(last != nullptr ? last->imageName : nullptr, title != nullptr ? title : "", "", 0.0f);
  }
  return 1;
}

void CMission::ReviewObjective() {
  CMissionState& s = State();
  CMissionObjectives& o = s.objectives;
  if (o.frozen != 0) return;
  const int32 state = o.reviewState;
  if (state == MISSION_REVIEW_START || state == MISSION_REVIEW_COMPLETED || state == MISSION_REVIEW_DUE) {
    HudShowObjectivePanel(0);
    // Mission 1 hints at the power-ups until its first objective is read out.
    if (s.missionNumber == 1 && o.current == 0) PowerupHintSound(0);
    const CObjective* r = Objective(o.current);
    qSndSound* voice = r != nullptr ? r->readSound : nullptr;
    if (o.current == o.lastCompleted + 1 && o.lastCompleted >= 0) {
      ShowStatistics(1);
      g.voice = qSndPlay(voice, 1.0f);
      o.reviewState = MISSION_REVIEW_STATISTICS;
      o.reviewTime = Now() + o.readTime;
    } else {
      g.voice = qSndPlayFromCue(voice, 0, 1.0f, 999);
      o.reviewState = MISSION_REVIEW_VOICE;
    }
    Duck();
    return;
  }
  if (s.bannerMode == MISSION_BANNER_OBJECTIVE) {
    if (g.voice != nullptr) qSndStopVoice(g.voice);
    g.voice = nullptr;
    qSndPlay(g.objectiveSound, 1.0f);
    ShowObjectiveBanner(0);
  } else {
    qSndPlay(g.objectiveSound, 1.0f);
    ShowObjectiveBanner(1);
  }
}

void CMission::ShowStatistics(int32 show) {
  CMissionState& s = State();
  const CMissionObjectives& o = s.objectives;
  if (show == 0) {
    CloseBanner();
    return;
  }
  s.bannerMode = MISSION_BANNER_STATISTICS;
  const int32 shots = s.stats[MISSION_STAT_SHOTS_FIRED];
  const int32 hits = qWepGetHitCount();
  const int32 percent = shots > 0 ? static_cast<int32>(std::clamp(100.0 * hits / shots, -2.0e9, 2.0e9)) : 100;
  const int32 enemies = s.stats[MISSION_STAT_ENEMIES_CREATED];
  const int32 seconds = std::isfinite(o.elapsed) && std::fabs(o.elapsed) < 2.0e9f ? static_cast<int32>(o.elapsed) : 0;
  char lines[3][64] = {};
  qLocFormatText(lines[0], 64, 278, o.completedCount, o.count, percent);
  qLocFormatText(lines[1], 64, 279, std::min(s.stats[MISSION_STAT_ENEMIES_DESTROYED], enemies), enemies,
                 s.stats[MISSION_STAT_PICKUPS_TAKEN], s.stats[MISSION_STAT_PICKUPS_PLACED]);
  qLocFormatText(lines[2], 64, 280, seconds / 60, seconds % 60);
  std::snprintf(g.bannerText, sizeof g.bannerText, "%s\n%s\n%s", lines[0], lines[1], lines[2]);
  const CObjective* last = Objective(o.lastCompleted);
  const CObjective* first = Objective(0);
  const char* picture = last != nullptr ? last->imageName : first != nullptr ? first->imageName : nullptr;
  const char* title = last != nullptr ? last->summary : first != nullptr ? first->title : "";
  HudShowBanner(picture, title, g.bannerText, 0.0f);
}

void CMission::ShowWeaponInfo(int32 show, int32 timed, const WeaponDef* weapon) {
  CMissionState& s = State();
  if (show == 0 || weapon == nullptr) {
    CloseBanner();
    return;
  }
  qWepInfoText(weapon, g.bannerText, sizeof g.bannerText);
  // The weapons keep no picture of their own; the banner shows the title and the text.
  HudShowBanner(nullptr, weapon->desc != nullptr ? weapon->desc : "", g.bannerText, 0.0f);
  if (timed != 0) {
    s.bannerMode = MISSION_BANNER_WEAPON_TIMED;
    s.objectives.reviewTime = Now() + s.objectives.readTime;
  } else {
    s.bannerMode = MISSION_BANNER_WEAPON;
  }
}

void CMission::PlayReviewSound() { qSndPlay(g.reviewSound, 1.0f); }

void CMission::UpdateObjectives() {
  CMissionState& s = State();
  CMissionObjectives& o = s.objectives;
  const float now = Now();
  const int32 count = std::clamp(o.count, 0, int32(MISSION_MAX_OBJECTIVES));
  for (int32 i = 0; i < count; ++i) {
    const CObjective& r = g.records[i];
    if (o.done[i] != 0) continue;
    const bool met = r.activeNode != nullptr ? Active(r.activeNode) : r.inactiveNode != nullptr && !Active(r.inactiveNode);
    if (!met) continue;
    // One completion a frame: the next one waits for the next frame.
    o.done[i] = 1;
    o.completedCount += 1;
    o.reviewState = MISSION_REVIEW_COMPLETED;
    o.lastCompleted = i;
    o.reviewTime = now + g.reviewDelay;
    Map().SetObjectiveState(i, 0, nullptr);
    Map().MarkObjectiveDone(i, kDoneColour);
    if (s.finalMission != 0 && o.completedCount == kFinalCompletions) {
      o.frozen = 1;
      // The attackers break off for good and the turrets stop.
      AiStopAll();
      TurretsStop();
      HudShowObjectivePanel(0);
      ShowStatistics(1);
      o.reviewState = MISSION_REVIEW_STATISTICS;
      o.reviewTime = now + kFinalStatisticsSeconds;
    }
    break;
  }
  switch (o.reviewState) {
    case MISSION_REVIEW_START:
    case MISSION_REVIEW_COMPLETED:
      if (now >= o.reviewTime) {
        qSndPlay(g.incomingSound, 1.0f);
        HudShowObjectivePanel(1);
        o.reviewState = MISSION_REVIEW_DUE;
      }
      break;
    case MISSION_REVIEW_STATISTICS:
      if (now >= o.reviewTime) {
        ShowStatistics(0);
        o.reviewState = MISSION_REVIEW_VOICE;
      }
      break;
    case MISSION_REVIEW_DUE:
      if (const CObjective* r = Objective(o.current); r != nullptr && r->autoplay != 0) ReviewObjective();
      break;
    default:
      break;
  }
}

void CMission::ObjectiveCue(int32 cue) {
  switch (cue) {
    case 0:
      ShowObjectiveBanner(1);
      break;
    case 1:
      ShowObjectiveBanner(0);
      break;
    case 2:
      RestoreDuckedVolume();
      break;
    default:
      break;
  }
}

const char* CMission::BannerText() { return g.bannerText; }

int32 CMission::GetCompletedCount() { return State().objectives.completedCount; }

void MissionBeginReview() {
  CMissionState& s = CMission::State();
  s.objectives.reviewState = MISSION_REVIEW_START;
  s.objectives.reviewTime = Now() + g.reviewStartDelay;
  s.bannerMode = MISSION_BANNER_NONE;
  g.voice = nullptr;
}
