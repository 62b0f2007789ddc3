// The demo scene's effects and animations.
#include "game/demo_anims.h"

#include <cstring>
#include <string>

#include "app/engine_modules.h"
#include "game/demo_scene.h"
#include "platform/userdirs/userdirs.h"
#include "platform/video/video.h"
#include "qClass/cls_di.h"
#include "qClass/qclass.h"
#include "qEffect/qeffect.h"
#include "qReader/qreader.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"

namespace {

constexpr uint32_t kKeyBlast = 'X';
constexpr float kFrameSeconds = 1.0f / 60.0f;
// The view line ends past the fog's far end; with nothing on it the blast goes off this far ahead.
constexpr float kViewReach = 400.0f;
constexpr float kOpenAhead = 45.0f;

struct Anims {
  bool started = false;
  bool blastPending = false;
  vwNode* world = nullptr;
  vwNode* camera = nullptr;
};
Anims g_anims;

const char* StateName(int32 state) {
  static const char* const kNames[] = {"resetting", "ready",   "running",         "executed",
                                       "disabled",  "corrupt", "disabled, running"};
  return state >= 0 && state <= ANIM_STATE_INVALID_RUNNING ? kNames[state] : "?";
}

// The event a corrupt animation's sequence is stuck on, when its type has no handler.
const char* StuckOn(const qEffAnim* a) {
  for (int32 i = 0; a->state == ANIM_STATE_CORRUPT && i < a->sequenceCount; ++i) {
    const qEffSequence& s = a->sequences[i];
    if (s.state > QEFF_SEQ_IN_PROGRESS || s.events == nullptr || s.current + QEFF_EVENT_HEAD_SIZE > s.eventsSize)
      continue;
    const int32 type = qEffEvType(s.events + s.current);
    const qEffEventType* t = qEffGetEventType(type);
    if (qEffGetEventHandler(type) == nullptr) return t != nullptr && t->name != nullptr ? t->name : "an unknown event";
  }
  return nullptr;
}

void ReportOne(std::FILE* out, const qEffAnim* a, const char* indent) {
  std::fprintf(out, "%s%-12s %-10s root %-12s elapsed %.2f s", indent, a->name, StateName(a->state),
               a->root != nullptr ? a->root->description : "(none)", double(a->elapsed));
  if (const char* event = StuckOn(a)) std::fprintf(out, "  (at %s, which has no handler yet)", event);
  std::fputc('\n', out);
}

bool Step(const char* what, bool held) {
  std::printf("anim test: %-52s %s\n", what, held ? "ok" : "FAILED");
  return held;
}

// The live blast instance (its node's action is the effect tick while it shows).
const qEffEffect* LiveBlast(vwNode** node) {
  for (vwListEntry* e = vwListGetHead(vwLIST_ALL); e != nullptr; e = e->next) {
    if (e->removed || e->node->environmentData == nullptr || e->node->action == nullptr) continue;
    if (std::strcmp(e->node->description, "fx_blast") != 0) continue;
    *node = e->node;
    return static_cast<const qEffEffect*>(e->node->environmentData);
  }
  return nullptr;
}

}  // namespace

bool DemoAnimsStart(DemoScene* scene) {
  if (g_anims.started) DemoAnimsStop();
  if (scene == nullptr || scene->world == nullptr) {
    DemoReportError("anims: the scene has no world\n");
    return false;
  }
  if (qRdrSeekArchive("effects.qrd") == INVALID_HANDLE_VALUE) {
    const std::string archive = plat::InstallRoot() + "/bin/qbd/qrdr.qbd";
    qRdrOpenArchive(archive.c_str(), 1);
  }
  if (qEffLoadEffects(scene->world, scene->camera, "effects.qrd") != 0) {
    DemoReportError("anims: the effects cannot be read\n");
    return false;
  }
  qEffSetWorld(scene->world);
  qEffLoadAnims("anim.qrd");
  g_anims = Anims{true, false, scene->world, scene->camera};
  return true;
}

void DemoAnimsStop() {
  if (g_anims.started) {
    qEffFreeAnims();
    qEffFreeEffects();
  }
  g_anims = Anims{};
}

bool DemoAnimsKey(uint32_t key) {
  if (key != kKeyBlast || !g_anims.started) return false;
  g_anims.blastPending = true;
  return true;
}

bool DemoAnimsBlastAtView() {
  if (!g_anims.started || g_anims.camera == nullptr) return false;
  const auto* cam = static_cast<const vwCameraData*>(g_anims.camera->classData);
  const Vec3 eye = cam->worldPosition, dir = cam->viewDirection;
  Vec3 at{eye.x + dir.x * kOpenAhead, eye.y + dir.y * kOpenAhead, eye.z + dir.z * kOpenAhead};
  const Vec3 end{eye.x + dir.x * kViewReach, eye.y + dir.y * kViewReach, eye.z + dir.z * kViewReach};
  vClsDIResult hits{};
  if (vClsDILineNearest(g_anims.world, &eye, &end, &hits) == 0) {
    at = hits.hits[hits.count].point;
    at.y += 2.0f;  // above the ground it hit
  }
  qEffSpawnEffect(qEffFindEffect("blast"), &at);
  return true;
}

void DemoAnimsFrame() {
  if (!g_anims.started) return;
  qFrameClock.frameTime = kFrameSeconds;
  qFrameClock.gameTime += kFrameSeconds;
  if (g_anims.camera != nullptr) {
    const Vec3 eye = static_cast<const vwCameraData*>(g_anims.camera->classData)->worldPosition;
    qEffSetReferencePosition(&eye);
  }
  if (g_anims.blastPending) {
    g_anims.blastPending = false;
    DemoAnimsBlastAtView();
  }
}

void DemoAnimsReport(std::FILE* out) {
  std::fprintf(out, "effects: %d (%d instances, %d in the pool); animation file %s: %d animations\n",
               int(qEffEffectCount()), int(qEffInstanceCount()), int(qEffPooledCount()), qEffAnimFileName(),
               int(qEffAnimCount() > 0 ? qEffAnimCount() - 1 : 0));
  for (int32 i = 1; i < qEffAnimCount(); ++i) {
    const qEffAnim* a = qEffAnimAt(i);
    ReportOne(out, a, "  ");
    for (const qEffAnim* inst = a->next; inst != nullptr; inst = inst->next) ReportOne(out, inst, "    + ");
  }
  std::fflush(out);
}

int KorvelAnimTest() {
  plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
  qVidInitState();
  qEngineStartModules(nullptr);
  bool ok = qVidOpen(nullptr, 0, 1, QVID_640x480x16) == 0;
  DemoScene scene;
  ok = Step("video mode opened", ok) && Step("demo scene built", DemoSceneBuild(&scene, DemoTextureDirFromProgramDir()));
  const bool built = ok;
  ok = ok && Step("effects and animations loaded", DemoAnimsStart(&scene) && qEffEffectCount() == 3 &&
                                                       qEffAnimCount() > 1);
  int32 onLoad = 0, runningAtLoad = 0;
  for (int32 i = 1; ok && i < qEffAnimCount(); ++i) {
    const qEffAnim* a = qEffAnimAt(i);
    if (a->activationMode != QEFF_ACTIVATE_ON_LOAD) continue;
    ++onLoad;
    runningAtLoad += a->state == ANIM_STATE_RUNNING;
  }
  ok = ok && Step("every animation that starts when loaded runs", onLoad > 0 && runningAtLoad == onLoad);
  if (ok) DemoAnimsReport(stdout);
  int frame = 0;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i, ++frame) {
      DemoAnimsFrame();
      DemoScenePlace(&scene, frame);
      ok = ok && DemoSceneDraw(&scene) && qVidPresent(nullptr, nullptr, 0, 1) == 0;
    }
  };
  if (ok) {
    frames(90);
    Step("a second and a half of frames drawn", ok);
    DemoAnimsReport(stdout);
  }
  vwNode* node = nullptr;
  const int32 pooled = qEffPooledCount();
  ok = ok && Step("blast set off at the view centre", DemoAnimsBlastAtView() && LiveBlast(&node) != nullptr);
  float start = 0, peak = 0, late = 0;
  if (ok) {
    start = LiveBlast(&node)->scale;
    frames(18);  // 0.3 s
    peak = LiveBlast(&node) != nullptr ? LiveBlast(&node)->scale : 0.0f;
    frames(36);  // 0.9 s
    late = LiveBlast(&node) != nullptr ? LiveBlast(&node)->scale : 0.0f;
  }
  ok = ok && Step("the blast grows", peak > start);
  ok = ok && Step("then shrinks", late > 0.0f && late < peak);
  if (ok) frames(8);
  ok = ok && Step("and goes back to its pool after a second", LiveBlast(&node) == nullptr && qEffPooledCount() > pooled);
  DemoAnimsStop();
  if (built) DemoSceneFree(&scene);
  qVidClose();
  qEngineStopModules();
  std::printf("anim test: %s\n", ok ? "PASSED" : "FAILED");
  std::fflush(stdout);
  return ok ? 0 : 1;
}
