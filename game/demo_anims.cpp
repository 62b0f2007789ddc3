// The demo scene's effects and animations.
#include "game/demo_anims.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "app/engine_modules.h"
#include "game/demo_features.h"
#include "gui/gui_overlay.h"
#include "game/demo_scene.h"
#include "platform/userdirs/userdirs.h"
#include "platform/video/video.h"
#include "qClass/cls_di.h"
#include "qClass/cls_light.h"
#include "qClass/qclass.h"
#include "qModel/vmod_model.h"
#include "qEffect/qeffect.h"
#include "qImage/qimg_fonts.h"
#include "qReader/qreader.h"
#include "qRender/qrndr_scene.h"
#include "qUtil/qutil.h"
#include "qVideo/qvid_text.h"
#include "qVideo/qvideo.h"

namespace {

// Starts, steps, draws and tests the effects and animations of a demo scene. DemoAnimsStart loads
// them and fills g_anims, the state the rest works on. A frame then runs DemoAnimsFrame, which
// sets the clock and calls DemoAnimsUpdate, draws the scene, and ends with DemoAnimsDrawOverlay.
// Key presses just set flags that the next update carries out, and DemoAnimsStop frees what the
// start recorded as its own. The two test programs run frames at a fixed step and judge the result
// by node positions, lights and a text fingerprint of every animation.
constexpr uint32_t kKeyBlast = 'X', kKeyStorm = 'F';
// With this fixed step the frame counts in the tests are times: 60 frames make one second of game
// time.
constexpr float kFrameSeconds = 1.0f / 60.0f;
// Where the animations' message line goes, below the title of the features' overlay.
constexpr int32 kMessageX = 10, kMessageY = 44;
// The view line ends past the fog's far end; with nothing on it the blast goes off this far ahead.
constexpr float kViewReach = 400.0f;
constexpr float kOpenAhead = 45.0f;

struct Anims {
  bool started = false;
  bool blastPending = false;
  bool stormPending = false;
  bool overlay = false;  // the overlay list is ours to free
  bool texts = false;    // and the message catalogue
  // Both nodes are borrowed from the scene given to the start, so the animations must be stopped
  // before that scene is freed.
  vwNode* world = nullptr;
  vwNode* camera = nullptr;
  DemoAnimsCounts counts;
  std::string message;  // the last message line, shown until messageUntil (game time)
  float messageUntil = 0.0f;
};
Anims g_anims;

// The values of the demo's CALLBACK events: the door open (1) and shut (2), debris down (7).
void Called(qEffAnim*, void*, int32 value) {
  // Serves both door_slide and crater_debris, told apart by the value alone; other values are
  // ignored.
  DemoAnimsCounts& c = g_anims.counts;
  if (value == 1) ++c.doorOpened;
  if (value == 2) ++c.doorShut;
  if (value == 7) ++c.debrisDown;
}

void ShowMessage(const char* text, float seconds) {
  // A null text becomes an empty message, which DemoAnimsDrawMessage does not draw. A new message
  // replaces the one still showing.
  g_anims.message = text != nullptr ? text : "";
  // Texts from the message table end in a line break.
  while (!g_anims.message.empty() && (g_anims.message.back() == '\n' || g_anims.message.back() == '\r')) {
    g_anims.message.pop_back();
  }
  g_anims.messageUntil = qFrameClock.gameTime + seconds;
}

const char* StateName(int32 state) {
  // Indexed by the state number, so the order must follow the ANIM_STATE_ values up to
  // ANIM_STATE_INVALID_RUNNING.
  static const char* const kNames[] = {"resetting", "ready",   "running",         "executed",
                                       "disabled",  "corrupt", "disabled, running"};
  return state >= 0 && state <= ANIM_STATE_INVALID_RUNNING ? kNames[state] : "?";
}

// The event a corrupt animation's sequence is stuck on, when its type has no handler.
const char* StuckOn(const qEffAnim* a) {
  // The state test sits in the loop condition, so an animation that is not corrupt gives null at
  // once.
  for (int32 i = 0; a->state == ANIM_STATE_CORRUPT && i < a->sequenceCount; ++i) {
    const qEffSequence& s = a->sequences[i];
    // Passes over sequences that are past their progress state or have no room left for a whole
    // event head, so that the type is read from inside the event data.
    if (s.state > QEFF_SEQ_IN_PROGRESS || s.events == nullptr || s.current + QEFF_EVENT_HEAD_SIZE > s.eventsSize)
      continue;
    const int32 type = qEffEvType(s.events + s.current);
    const qEffEventType* t = qEffGetEventType(type);
    // An event whose type has a handler is not the cause, and the search goes on with the next
    // sequence.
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

// Returns its argument so that checks can be chained. "Step(...) && ok" still runs and prints the
// check after a failure, while "ok && Step(...)" skips it.
bool Step(const char* what, bool held) {
  std::printf("anim test: %-52s %s\n", what, held ? "ok" : "FAILED");
  return held;
}

// The live blast instance (its node's action is the effect tick while it shows).
const qEffEffect* LiveBlast(vwNode** node) {
  for (vwListEntry* e = vwListGetHead(vwLIST_ALL); e != nullptr; e = e->next) {
    // A node must have both its data and an action to count as live. When none qualifies, *node
    // keeps its old value.
    if (e->removed || e->node->environmentData == nullptr || e->node->action == nullptr) continue;
    if (std::strcmp(e->node->description, "fx_blast") != 0) continue;
    *node = e->node;
    return static_cast<const qEffEffect*>(e->node->environmentData);
  }
  return nullptr;
}

Vec3 WorldOf(vwNode* node, Vec3 local = Vec3{0, 0, 0}) {
  // Converts its own copy of the point in place; the default point gives the node's origin.
  vwNodeLocalToWorld(node, &local);
  return local;
}

float Distance(const Vec3& a, const Vec3& b) { return qMthDistance(&a, &b); }

// The running instance of an animation (the record itself or one of its extra instances).
qEffAnim* Running(const char* name) {
  for (qEffAnim* a = qEffAnimFind(name); a != nullptr; a = a->next) {
    if (a->state == ANIM_STATE_RUNNING) return a;
  }
  return nullptr;
}

using Frames = std::function<void(int)>;

// Six seconds of the door, the lamp and the beam.
bool WatchProps(const Frames& frames) {
  vwNode* door = vwListFindNode(vwLIST_ALL, "door");
  vwNode* beam = vwListFindNode(vwLIST_ALL, "beam");
  vwNode* from = vwListFindNode(vwLIST_ALL, "beam_a");
  vwNode* to = vwListFindNode(vwLIST_ALL, "beam_b");
  qEffAnim* lamp = qEffAnimFind("lamp_pulse");
  if (door == nullptr || beam == nullptr || from == nullptr || to == nullptr || lamp == nullptr) {
    return Step("the props and their animations are in the scene", false);
  }
  // Each minimum starts high and each maximum low, so the first sample sets both. A range that is
  // never sampled ends as -2e9 and fails its check.
  float doorMin = 1e9f, doorMax = -1e9f, rangeMin = 1e9f, rangeMax = -1e9f;
  int32 followed = 0;
  Vec3 firstFrom{};
  float spread = 0.0f;  // how far the beam's start moved while it was seen
  for (int f = 0; f < 360; ++f) {
    frames(1);
    doorMin = std::min(doorMin, WorldOf(door).x);
    doorMax = std::max(doorMax, WorldOf(door).x);
    if (lamp->lightCount > 1) {
      float r1 = 0, r2 = 0;
      vwLightGetRanges(lamp->lights[1].node, &r1, &r2);
      rangeMin = std::min(rangeMin, r2);
      rangeMax = std::max(rangeMax, r2);
    }
    // While the beam shows at full length it starts at one box and ends at the other.
    const Vec3 a = WorldOf(from), b = WorldOf(to), start = WorldOf(beam), tip = WorldOf(beam, Vec3{0, 0, -1});
    // The point (0, 0, -1) is the beam's far end before scaling. The tip's tolerance grows with
    // the span: with the boxes 40 apart it may miss by less than 4.
    if ((beam->flags & vwNF_ACTIVE) && Distance(start, a) < 0.05f && Distance(tip, b) < 0.1f * Distance(a, b)) {
      // The first matching frame fixes the place from which the movement of the beam's start is
      // measured.
      if (followed++ == 0) firstFrom = a;
      spread = std::max(spread, Distance(firstFrom, a));
    }
  }
  const DemoAnimsCounts& c = DemoAnimsGetCounts();
  // The counts run from the start of the animations, so calls made before this watch are included.
  bool ok = Step("the door slides open and shut", doorMax - doorMin > 6.5f && c.doorOpened > 0 && c.doorShut > 0);
  ok = Step("the lamp pulses", rangeMax - rangeMin > 8.0f) && ok;
  // Asks for more than 60 matching frames and a start that moved over 5 units, so a beam that
  // stands still does not pass.
  ok = Step("the beam follows its nodes", followed > 60 && spread > 5.0f) && ok;
  return ok;
}

// A crater in the middle of a cell near the centre: its debris flies out, lands and bounces.
bool WatchCrater(const Frames& frames) {
  const float x = 112.0f, z = -112.0f;
  if (!Step("crater cut", DemoFeaturesCutAt(x, z))) return false;
  // One frame lets the cut's debris animation start before it is looked for.
  frames(1);
  qEffAnim* debris = Running("crater_debris");
  if (!Step("its debris flies", debris != nullptr && debris->nodeCount > 2)) return false;
  // Index 2 is valid because the step above required more than two nodes.
  vwNode* piece = debris->nodeTable[2].node;  // debris_1
  const Vec3 start = WorldOf(piece);
  int32 turns = 0;  // from falling to rising: the launch counts none, each bounce one
  float previous = start.y, peak = start.y;
  bool falling = false;
  Vec3 rest = start;
  // Thrown, landed and hopped within two and a half seconds (when it calls back).
  for (int f = 0; f < 140; ++f) {
    frames(1);
    const float y = WorldOf(piece).y;
    // Heights 5, 4, 3, 3.5, 4 count one turn, at 3.5: the piece was falling and now rises, and the
    // next rise finds falling already cleared. The margin of 1e-4 keeps rounding noise from
    // counting as a bounce.
    if (falling && y > previous + 1e-4f) ++turns;
    falling = y < previous - 1e-4f;
    peak = std::max(peak, y);
    previous = y;
    rest = WorldOf(piece);
  }
  float ground = 0.0f;
  // Measured below the place where the piece ended, not at the crater's centre; a place without
  // ground fails the check.
  const bool found = DemoFeaturesGroundHeight(rest.x, rest.z, &ground);
  bool ok = Step("a piece rises, lands away from the centre and bounces",
                 peak > start.y + 3.0f && Distance(rest, start) > 3.0f && turns >= 1);
  ok = Step("and lies on the ground", found && std::fabs(rest.y - ground) < 1.5f) && ok;
  // The call is due two and a half seconds after the throw, about frame 150; the 140 frames above
  // and these 60 go past it.
  frames(60);
  ok = Step("the debris calls back once down", DemoAnimsGetCounts().debrisDown > 0) && ok;
  return ok;
}

// F's storm: the fog closes in and the view zooms, then both go back.
bool WatchStorm(const Frames& frames) {
  if (!Step("the storm starts", DemoAnimsStorm())) return false;
  vwNode* world = g_anims.world;
  // Points at the world's live data, so fogFar shows the current value after each frame.
  const auto* w = static_cast<const vwWorldData*>(world->classData);
  float zoomMax = 0.0f, fogFarMin = 1e9f;
  for (int f = 0; f < 330; ++f) {
    frames(1);
    float zx = 0, zy = 0;
    vwCameraGetZoom(g_anims.camera, &zx, &zy);
    // Extremes are gathered during the run and the final values read after it, so the checks see
    // both the change and the return.
    zoomMax = std::max(zoomMax, zx);
    fogFarMin = std::min(fogFarMin, w->fogFar);
  }
  float zx = 0, zy = 0;
  vwCameraGetZoom(g_anims.camera, &zx, &zy);
  const qEffAnim* hint = qEffAnimFind("hint");
  bool ok = Step("the fog closes in and the view zooms", fogFarMin < 100.0f && zoomMax > 1.5f);
  ok = Step("and both go back", w->fogFar > 200.0f && std::fabs(zx - 1.0f) < 1e-4f) && ok;
  // A disabled animation may still have a run in progress, so two states count as disabled.
  ok = Step("the hint is disabled, the smoke runs again",
            (hint->state == ANIM_STATE_INVALID || hint->state == ANIM_STATE_INVALID_RUNNING) &&
                qEffAnimFind("tower_smoke")->state == ANIM_STATE_RUNNING) &&
       ok;
  return ok;
}

}  // namespace

bool DemoAnimsStart(DemoScene* scene) {
  // Stopping comes before the checks below, so even a start that then fails leaves nothing of the
  // earlier one running.
  if (g_anims.started) DemoAnimsStop();
  if (scene == nullptr || scene->world == nullptr) {
    DemoReportError("anims: the scene has no world\n");
    return false;
  }
  // The archive is opened here only when no open one already holds the effects file.
  if (qRdrSeekArchive("effects.qrd") == INVALID_HANDLE_VALUE) {
    const std::string archive = plat::InstallRoot() + "/bin/qbd/qrdr.qbd";
    qRdrOpenArchive(archive.c_str(), 1);
  }
  if (qEffLoadEffects(scene->world, scene->camera, "effects.qrd") != 0) {
    DemoReportError("anims: the effects cannot be read\n");
    return false;
  }
  // The message texts the animations show, looked up by key when they load (until the game's
  // start-up loads the catalogue).
  const bool texts = qLocLookupID("KORVEL_TITLE") == 0 &&
                     qLocLoadLibrary((plat::InstallRoot() + "/data/common/messages.txt").c_str()) == 1;
  qEffSetWorld(scene->world);
  qEffLoadAnims("anim.qrd");
  g_anims = Anims{};
  // True only if this call loaded the catalogue. When the title text was already found, the load
  // was skipped and the stop must leave the catalogue to its owner.
  g_anims.texts = texts;
  g_anims.started = true;
  g_anims.world = scene->world;
  g_anims.camera = scene->camera;
  // The screen events draw on the overlay list over the view; message lines go to our overlay.
  g_anims.overlay = qGuiOverlayInit() == 0;
  const qEffScreenOps ops{qGuiOverlayFlash, qGuiOverlayAddRing, ShowMessage};
  qEffSetScreenOps(&ops);
  for (const char* name : {"door_slide", "crater_debris"}) qEffAnimSetCallback(qEffAnimFind(name), Called, nullptr);
  return true;
}

void DemoAnimsStop() {
  if (g_anims.started) {
    qEffFreeAnims();
    qEffFreeEffects();
    // Removed before the overlay is shut down, so that no screen event draws on a list that is
    // gone.
    qEffSetScreenOps(nullptr);
    if (g_anims.overlay) qGuiOverlayShutdown();
    if (g_anims.texts) qLocFreeLibrary();
  }
  // Clears started and the ownership flags, so a second stop frees nothing twice.
  g_anims = Anims{};
}

bool DemoAnimsKey(uint32_t key) {
  // False tells the caller that the key was not used here. An accepted key sets a flag, so two
  // presses before the next update give one blast.
  if ((key != kKeyBlast && key != kKeyStorm) || !g_anims.started) return false;
  (key == kKeyBlast ? g_anims.blastPending : g_anims.stormPending) = true;
  return true;
}

bool DemoAnimsStorm() {
  return g_anims.started && qEffAnimActivate(qEffAnimFind("storm"), nullptr, 0.0f, 0.0f, 0.0f) != nullptr;
}

const DemoAnimsCounts& DemoAnimsGetCounts() { return g_anims.counts; }

void DemoAnimsDrawOverlay() {
  // The order of the tests matters: without a start the lock is not taken. Once it is taken, every
  // path below reaches the unlock.
  if (!g_anims.started || qVidLock() != 0) return;
  if (qGuiOverlayGetList() != nullptr) {
    qGuiOverlaySetViewport(0, qVidGetBackRect());
    qGuiOverlayUpdate(kFrameSeconds);
    qRndrApplyScreenTint();
  }
  // Outside the test for the overlay list, so messages appear even without one, and drawn last so
  // that they lie on top.
  DemoAnimsDrawMessage();
  qVidUnlock();
}

void DemoAnimsDrawMessage() {
  // Takes no video lock itself; DemoAnimsDrawOverlay calls it between lock and unlock. Without
  // font 0 nothing is drawn.
  if (!g_anims.message.empty() && qFrameClock.gameTime < g_anims.messageUntil && qImgGetFont(0) != nullptr) {
    qVidDrawText(g_anims.message.c_str(), kMessageX, kMessageY, 0);
  }
}

bool DemoAnimsBlastAtView() {
  if (!g_anims.started || g_anims.camera == nullptr) return false;
  const auto* cam = static_cast<const vwCameraData*>(g_anims.camera->classData);
  const Vec3 eye = cam->worldPosition, dir = cam->viewDirection;
  // Used when the line hits nothing. From the origin looking along -z this is (0, 0, -45), while
  // the line tested ends at (0, 0, -400).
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
  // Sets the clock instead of measuring time, so a test run takes the same steps on a fast and a
  // slow machine.
  qFrameClock.frameTime = kFrameSeconds;
  qFrameClock.gameTime += kFrameSeconds;
  DemoAnimsUpdate();
}

void DemoAnimsRequestBlast() {
  if (g_anims.started) g_anims.blastPending = true;
}

void DemoAnimsUpdate() {
  if (!g_anims.started) return;
  // The eye position is passed on before the pending actions, so what they start already works
  // with this frame's view.
  if (g_anims.camera != nullptr) {
    const Vec3 eye = static_cast<const vwCameraData*>(g_anims.camera->classData)->worldPosition;
    qEffSetReferencePosition(&eye);
  }
  if (g_anims.stormPending) {
    // Cleared before the call, so a storm that fails to start is not tried again at every update.
    g_anims.stormPending = false;
    DemoAnimsStorm();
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
  // Record 0 is not treated as an animation, here and in the other loops; with 8 records the line
  // above prints 7.
  for (int32 i = 1; i < qEffAnimCount(); ++i) {
    const qEffAnim* a = qEffAnimAt(i);
    ReportOne(out, a, "  ");
    for (const qEffAnim* inst = a->next; inst != nullptr; inst = inst->next) ReportOne(out, inst, "    + ");
  }
  std::fflush(out);
}

int KorvelAnimTest() {
  bool ok = DemoStartHeadless();
  DemoScene scene;
  ok = Step("video mode opened", ok) && Step("demo scene built", DemoSceneBuild(&scene, DemoTextureDirFromProgramDir()));
  // Remembered apart from ok, which later steps may clear, so that the end frees the scene exactly
  // when it was built.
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
  // Requires at least one such animation, since 0 of 0 running would otherwise pass.
  ok = ok && Step("every animation that starts when loaded runs", onLoad > 0 && runningAtLoad == onLoad);
  if (ok) DemoAnimsReport(stdout);
  int frame = 0;
  // Steps the animations before the scene is placed and drawn. The frame number runs on across
  // calls. After a failure drawing and presenting stop, while the clock and the animations still
  // step.
  const Frames frames = [&](int n) {
    for (int i = 0; i < n; ++i, ++frame) {
      DemoAnimsFrame();
      DemoScenePlace(&scene, frame);
      DemoFeaturesUpdate();
      ok = ok && DemoSceneDraw(&scene);
      DemoAnimsDrawOverlay();
      ok = ok && qVidPresent(nullptr, nullptr, 0, 1) == 0;
    }
  };
  if (ok) {
    frames(90);
    Step("a second and a half of frames drawn", ok);
    DemoAnimsReport(stdout);
  }
  vwNode* node = nullptr;
  // Taken before the blast. The later check wants a higher count, so the blast has to add an
  // instance to the pool and not merely return one it had taken from there.
  const int32 pooled = qEffPooledCount();
  ok = ok && Step("blast set off at the view centre", DemoAnimsBlastAtView() && LiveBlast(&node) != nullptr);
  float start = 0, peak = 0, late = 0;
  if (ok) {
    start = LiveBlast(&node)->scale;
    frames(18);  // 0.3 s
    // Looked up again after each run of frames, as the blast may be gone; a scale of 0 then makes
    // the checks below fail.
    peak = LiveBlast(&node) != nullptr ? LiveBlast(&node)->scale : 0.0f;
    frames(36);  // 0.9 s
    late = LiveBlast(&node) != nullptr ? LiveBlast(&node)->scale : 0.0f;
  }
  ok = ok && Step("the blast grows", peak > start);
  ok = ok && Step("then shrinks", late > 0.0f && late < peak);
  // Makes 18 + 36 + 8 = 62 frames, just over the second after which the blast must be gone.
  if (ok) frames(8);
  ok = ok && Step("and goes back to its pool after a second", LiveBlast(&node) == nullptr && qEffPooledCount() > pooled);
  ok = ok && WatchProps(frames);
  // The features start before the crater check, which cuts the terrain through them.
  ok = ok && Step("terrain features started", DemoFeaturesStart(&scene)) && WatchCrater(frames) && WatchStorm(frames);
  if (ok) DemoAnimsReport(stdout);
  // Runs after a failure as well, in the reverse order of the set-up: the users of the scene go
  // first, then the scene, the video mode and the modules.
  DemoFeaturesStop();
  DemoAnimsStop();
  if (built) DemoSceneFree(&scene);
  qVidClose();
  qEngineStopModules();
  std::printf("anim test: %s\n", ok ? "PASSED" : "FAILED");
  std::fflush(stdout);
  return ok ? 0 : 1;
}

namespace {

// The attribute lets the compiler check the arguments, which begin at parameter 3, against the
// format in parameter 2.
void Append(std::string* out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Append(std::string* out, const char* format, ...) {
  // One call adds at most 255 characters; anything longer is cut off.
  char line[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  *out += line;
}

void AppendInstance(std::string* out, const qEffAnim* a) {
  Append(out, "%s at %s: %s", a->name, a->root != nullptr ? a->root->description : "-", StateName(a->state));
  if (a->state == ANIM_STATE_RUNNING || a->state == ANIM_STATE_INVALID_RUNNING) {
    // Nine significant digits are enough to tell any two floats apart, so equal text means equal
    // values.
    Append(out, " %.9g s", double(a->elapsed));
    for (int32 i = 0; i < a->sequenceCount; ++i) {
      const qEffSequence& q = a->sequences[i];
      Append(out, " [%d @%d %.9g %.9g]", int(q.state), int(q.current), double(q.time), double(q.sincePrev));
    }
  }
  *out += '\n';
  // Written for an animation in any state, since nodes keep the places it gave them after it has
  // run.
  for (int32 i = 0; i < a->restoreCount; ++i) {
    vwNode* n = a->restoreList[i].node;
    // The getters below apply to 3D objects, so other kinds of node are left out.
    if (n == nullptr || n->classType != vwCLASS_OBJECT3D) continue;
    float t[3], r[3], k[3];
    vwObject3DGetTranslate(n, &t[0], &t[1], &t[2]);
    vwObject3DGetRotate(n, &r[0], &r[1], &r[2]);
    vwObject3DGetScale(n, &k[0], &k[1], &k[2]);
    Append(out, "  node %s %s at (%.9g %.9g %.9g) turned (%.9g %.9g %.9g) scaled (%.9g %.9g %.9g)", n->description,
           (n->flags & vwNF_ACTIVE) ? "on" : "off", double(t[0]), double(t[1]), double(t[2]), double(r[0]),
           double(r[1]), double(r[2]), double(k[0]), double(k[1]), double(k[2]));
    if (const Model3D* m = n->graphics) {
      Append(out, " fade %s %.9g", (m->flags & VMOD_FLAG_MORPH) ? "on" : "off", double(m->morphWeight));
    }
    *out += '\n';
  }
  // Entry 0 is passed over, as in the sound list below.
  for (int32 i = 1; i < a->lightCount; ++i) {
    const qEffOwnedNode& e = a->lights[i];
    if (e.node == nullptr) continue;
    const auto* l = static_cast<const vwLightData*>(e.node->classData);
    // Out of the world a light shows nothing, on or off, whatever its look.
    if (!e.inWorld) {
      Append(out, "  light %s out\n", e.node->description);
      continue;
    }
    Append(out, "  light %s %s at (%.9g %.9g %.9g) ranges %.9g %.9g colour (%.9g %.9g %.9g)\n", e.node->description,
           (e.node->flags & vwNF_ACTIVE) ? "on" : "off", double(l->translate.x), double(l->translate.y),
           double(l->translate.z), double(l->range1), double(l->range2), double(l->color[0]), double(l->color[1]),
           double(l->color[2]));
  }
  for (int32 i = 1; i < a->soundNodeCount; ++i) {
    const qEffOwnedNode& e = a->soundNodes[i];
    if (e.node != nullptr) Append(out, "  sound %s %s\n", e.node->description, e.inWorld ? "in the world" : "out");
  }
}

// The first line of a that differs from b, for the report.
std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t start = 0;
  while (start < a.size() && start < b.size()) {
    const size_t end = a.find('\n', start);
    // Compares whole lines with their line breaks. For "x\ny\n" and "x\nz\n" the first line
    // matches, start moves to 2, and the result names y as saved and z as loaded.
    if (end == std::string::npos || a.compare(start, end - start + 1, b, start, end - start + 1) != 0) {
      return "saved: " + a.substr(start, a.find('\n', start) - start) + "  loaded: " +
             b.substr(start, b.find('\n', start) - start);
    }
    start = end + 1;
  }
  // Reached when one text runs out with all its lines equal to the start of the other.
  return "(lengths differ)";
}

}  // namespace

std::string DemoAnimsFingerprint() {
  std::string out;
  // The order is fixed, by record and then along its chain of instances, so two fingerprints can
  // be compared as plain strings.
  for (int32 i = 1; i < qEffAnimCount(); ++i) {
    for (const qEffAnim* a = qEffAnimAt(i); a != nullptr; a = a->next) AppendInstance(&out, a);
  }
  return out;
}

int KorvelAnimSaveTest() {
  static const char kSave[] = "anim-save-test";
  bool ok = DemoStartHeadless();
  DemoScene scene;
  ok = Step("video mode opened", ok) &&
       Step("demo scene read from its world database",
            DemoSceneBuildFromScript(&scene, kDemoDatabaseScript, DemoBinDir(), DemoTextureDirFromProgramDir()));
  const bool built = ok;
  ok = ok && Step("effects and animations loaded", DemoAnimsStart(&scene) && qEffAnimCount() > 1);
  ok = ok && Step("saved games ready", DemoFeaturesStart(&scene));
  int frame = 0;
  auto frames = [&](int n) {
    // Stops at the first failure, animations included, unlike the loop in KorvelAnimTest.
    for (int i = 0; i < n && ok; ++i, ++frame) {
      DemoAnimsFrame();
      DemoScenePlace(&scene, frame);
      ok = DemoSceneDraw(&scene) && qVidPresent(nullptr, nullptr, 0, 1) == 0;
    }
  };
  frames(90);
  int32 running = 0;
  for (int32 i = 1; ok && i < qEffAnimCount(); ++i) {
    const qEffAnim* a = qEffAnimAt(i);
    // Counts just the animations whose root has an index in the world file.
    running += a->state == ANIM_STATE_RUNNING && vClsNodeToFileIndex(a->root) >= 0;
  }
  ok = ok && Step("animations run at nodes of the world file", running > 0);
  // The door half-way along its slide (its interpolation in progress), the lamp's light on.
  const qEffAnim* door = qEffAnimFind("door_slide");
  const qEffAnim* lamp = qEffAnimFind("lamp_pulse");
  const auto doorAt = [door](float* x) {
    float y = 0, z = 0;
    // Entry 1 of the restore list is the door's node here. The count is tested first, and a failed
    // read makes the whole check fail.
    return door != nullptr && door->restoreCount > 1 &&
           vwObject3DGetTranslate(door->restoreList[1].node, x, &y, &z) == vwSTATUS_OK;
  };
  const auto lampLook = [lamp]() {
    std::string look;
    // A light outside the world gives an empty text, which the check below takes as not shining.
    if (lamp != nullptr && lamp->lightCount > 1 && lamp->lights[1].inWorld) {
      const auto* l = static_cast<const vwLightData*>(lamp->lights[1].node->classData);
      Append(&look, "%.9g %.9g %.9g %.9g %.9g", double(l->range1), double(l->range2), double(l->color[0]),
             double(l->color[1]), double(l->color[2]));
    }
    return look;
  };
  float doorSaved = 0, doorLater = 0, doorLoaded = 0;
  // Wants the door strictly inside its slide, between 104.5 and 110.5, because a door at rest
  // would not show that a running interpolation is restored. The door pointer is tested within
  // doorAt, which therefore has to come first.
  ok = ok && Step("the door slides", doorAt(&doorSaved) && door->sequenceCount > 0 &&
                                         door->sequences[0].state == QEFF_SEQ_IN_PROGRESS && doorSaved > 104.5f &&
                                         doorSaved < 110.5f);
  const std::string lampSaved = lampLook();
  ok = ok && Step("the lamp shines", !lampSaved.empty());
  // F11's save and F12's load, under a name of their own: the player's saved game stays.
  const std::string saved = DemoAnimsFingerprint();
  // No frame runs between the fingerprint and the save, so both describe the same moment.
  ok = ok && Step("game saved", DemoFeaturesSave(kSave));
  frames(45);
  // The state must have changed by now; otherwise the comparisons after the load would pass even
  // if loading did nothing.
  ok = ok && Step("the animations went on", DemoAnimsFingerprint() != saved && doorAt(&doorLater) &&
                                                doorLater != doorSaved && lampLook() != lampSaved);
  ok = ok && Step("game loaded", DemoFeaturesLoad(kSave));
  // Compared for exact equality on purpose: the load must bring back the very value, not one close
  // to it.
  ok = ok && Step("the door is back where it was, sliding", doorAt(&doorLoaded) && doorLoaded == doorSaved &&
                                                                door->sequences[0].state == QEFF_SEQ_IN_PROGRESS);
  ok = ok && Step("the lamp shines as it did", lampLook() == lampSaved);
  const std::string loaded = DemoAnimsFingerprint();
  ok = ok && Step("every animation, its nodes and lights as saved", loaded == saved);
  if (!loaded.empty() && loaded != saved) std::printf("anim test: %s\n", FirstDifference(saved, loaded).c_str());
  frames(30);
  // Shows that the loaded animations still advance and were not just put back in place.
  ok = ok && Step("and they run on", DemoAnimsFingerprint() != saved);
  std::error_code ec;
  // The form with an error code does not throw, so a test that failed before saving still gets
  // through its clean-up.
  std::filesystem::remove(DemoFeaturesSavePath(kSave), ec);
  DemoFeaturesStop();
  DemoAnimsStop();
  if (built) DemoSceneFree(&scene);
  qVidClose();
  qEngineStopModules();
  std::printf("anim save test: %s\n", ok ? "PASSED" : "FAILED");
  std::fflush(stdout);
  return ok ? 0 : 1;
}
