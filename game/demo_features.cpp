// Craters, saved games and the text overlay of the demo scene.
#include "game/demo_features.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/engine_modules.h"
#include "game/demo_scene.h"
#include "platform/events/events.h"
#include "platform/userdirs/userdirs.h"
#include "platform/video/video.h"
#include "qClass/cls_di.h"
#include "qClass/qclass.h"
#include "qDEClient/qdeclient.h"
#include "qImage/qimg_fonts.h"
#include "qModel/qmodel.h"
#include "qReader/qreader.h"
#include "qVideo/qvid_text.h"
#include "qVideo/qvideo.h"
#include "save/qsave.h"

namespace {

// Queues the demo's keys and runs them as terrain actions: cut, undo, save and load. A key fills
// one pending slot, DemoFeaturesUpdate empties it and runs the action, the action leaves its
// result in the status text, and the overlay draws that text. Both ways of cutting find a ground
// point first and end in Cut, with IsGround deciding which hits count. PrepareTerrain must run
// before the feature client starts, because it brings the tiles into world coordinates and sets
// the flag IsGround looks for. The state sits in g_features, and the actions refuse to run until a
// start has succeeded. KorvelCraterTest drives the whole round without a player.
enum Action { kNone, kCut, kUndo, kSave, kLoad };

// Font numbers as the qImg and qVid calls take them. kFontSmall is also the one looked up to tell
// whether fonts are there at all.
enum : int32 { kFontSmall = 0, kFontLarge = 1, kFontMono = 2 };

// Letters are matched as capitals. F11 is reached by counting ten on from F1, which relies on the
// function keys having consecutive codes.
constexpr uint32_t kKeyCut = 'C', kKeyUndo = 'U', kKeySave = plat::kKeyF1 + 10;
// The view line ends this far from the eye: past the fog's far end, so whatever is seen is hit.
constexpr float kViewReach = 400.0f;
// Craters take this share of a cell at most, so that the keep-inside rule has room.
constexpr float kCraterCellShare = 0.3f;

// The world and camera belong to the scene and are only borrowed, so the scene must outlive the
// started state. While started the world is not null, but the camera may be, and cutting at the
// view checks for that.
struct Features {
  bool started = false;
  vwNode* world = nullptr;
  vwNode* camera = nullptr;
  Action pending = kNone;
  char status[96] = "";
};
Features g_features;

// Passing the text through "%s" keeps a percent sign in it literal. Text longer than 95 characters
// is cut to fit and still terminated.
void SetStatus(const char* text) { std::snprintf(g_features.status, sizeof g_features.status, "%s", text); }

bool IsFeatureNode(const vwNode* node) { return std::strcmp(node->description, "QDEC_FEATURE") == 0; }
// The null test has to come first, since both other tests read the node. A terrain tile passes by
// its modifiable flag, a cut feature by its description, so a second query also finds the ground
// inside a crater.
bool IsGround(const vwNode* node) {
  return node != nullptr && ((node->flags & vwNF_CAN_MODIFY) != 0 || IsFeatureNode(node));
}

// Every node the world holds directly: its own children and the nodes filed in its cells.
template <typename Fn>
void ForEachWorldNode(vwNode* world, Fn fn) {
  // The callback must not add or remove world nodes, as the walk reads the counts and arrays live.
  // Empty slots are skipped in both lists.
  for (int32 i = 0; i < world->childCount; ++i) {
    if (world->children[i] != nullptr) fn(world->children[i]);
  }
  const auto* w = static_cast<const vwWorldData*>(world->classData);
  // A world without a cell grid has only its direct children to visit; rows without cells are
  // passed over in the same way below.
  if (w->cells == nullptr) return;
  for (int32 r = 0; r < w->rows; ++r) {
    if (w->cells[r] == nullptr) continue;
    for (int32 c = 0; c < w->columns; ++c) {
      const vwAreaPartition& cell = w->cells[r][c];
      for (int32 i = 0; i < cell.nodeCount && cell.nodes != nullptr; ++i) {
        if (cell.nodes[i] != nullptr) fn(cell.nodes[i]);
      }
    }
  }
}

// The scene script places each terrain tile by its node's translation, but terrain features cut
// models that lie in world coordinates: the translation moves into the vertices. Tiles that are
// shared, rotated, scaled or animated are left as they are (and not cut).
void PrepareTerrain(vwNode* world) {
  // The tiles are gathered first so that the walk over the world is finished before any node is
  // changed.
  std::vector<vwNode*> tiles;
  ForEachWorldNode(world, [&tiles](vwNode* node) {
    // Only the first seven characters of the description count, so "terrain" and "terrain_2" both
    // match.
    if (node->classType == vwCLASS_OBJECT3D && node->graphics != nullptr &&
        std::strncmp(node->description, "terrain", 7) == 0) {
      tiles.push_back(node);
    }
  });
  for (vwNode* node : tiles) {
    Model3D* model = node->graphics;
    float rx = 0, ry = 0, rz = 0, sx = 1, sy = 1, sz = 1, tx = 0, ty = 0, tz = 0;
    vwObject3DGetRotate(node, &rx, &ry, &rz);
    vwObject3DGetScale(node, &sx, &sy, &sz);
    vwObject3DGetTranslate(node, &tx, &ty, &tz);
    // Each test rules out a tile whose look would change. A shared model would move for its other
    // users too, morphs and light points are not shifted by the loop below, and children would
    // lose the translation they inherit. Scale shows why the transform must be plain: at scale 2
    // and translation 10 a vertex at 1 appears at 12, but moved to 11 it would appear at 22.
    if (vModGetRefCount(model) != 1 || model->morphCount != 0 || model->lightPointCount != 0 || rx != 0 ||
        ry != 0 || rz != 0 || sx != 1 || sy != 1 || sz != 1 || node->childCount != 0) {
      continue;
    }
    // A vertex at x 5 in a tile placed at 100 becomes 105, and with the translation cleared
    // afterwards it stays where it was in the world.
    for (int32 v = 0; v < model->vertCount; ++v) {
      model->verts[v].x += tx;
      model->verts[v].y += ty;
      model->verts[v].z += tz;
    }
    // Without this the translation would count twice. It also lets a later start on the same scene
    // run this again, since it then adds zero.
    vwObject3DSetTranslate(node, 0.0f, 0.0f, 0.0f);
    vwNodeSetGraphicsData(node, model);  // bounds from the moved vertices
    // This flag is what makes the tile ground for IsGround, and so for the height query, the view
    // cut and the fingerprint.
    vwNodeSetCanModify(node, 1);
    vwNodeComputeBBox(node);
    vwNodeMarkTransformChanged(node);
  }
  vwListUpdateDirty();
}

// The cell-sized crater of the data's shape at the point on the ground.
bool Cut(float x, float groundY, float z) {
  qDecCraterParams block;
  qDecGetCraterDefaults(&block);
  const auto* w = static_cast<const vwWorldData*>(g_features.world->classData);
  // The Z size is negated to get a positive length, as the world's cells run towards negative z.
  // The smaller side then limits the crater in both directions.
  const float cell = std::min(w->cellSizeX, -w->cellSizeZ);
  // With 64-unit cells the limit is 19.2: a default radius of 25 shrinks to 19.2, while one of 10
  // stays as it is.
  block.radius = std::min(block.radius, kCraterCellShare * cell);
  block.x = x;
  block.y = groundY;
  block.z = z;
  // A nonzero result means the crater was refused; the status line says so and the history count
  // is not reported.
  if (qDecInstanceCrater(&block) != 0) {
    SetStatus("no crater here (too close to another, or the cell is full)");
    return false;
  }
  vwListUpdateDirty();
  char text[64];
  std::snprintf(text, sizeof text, "crater cut (%d feature%s)", int(qDecHistoryCount()),
                qDecHistoryCount() == 1 ? "" : "s");
  SetStatus(text);
  return true;
}

}  // namespace

std::string DemoFeaturesSavePath(const char* name) { return plat::UserDataDir() + "/SavedGames/" + name; }

bool DemoFeaturesStarted() { return g_features.started; }
const char* DemoFeaturesStatus() { return g_features.status; }

bool DemoFeaturesStart(DemoScene* scene) {
  if (g_features.started) DemoFeaturesStop();
  if (scene == nullptr || scene->world == nullptr) {
    std::fprintf(stderr, "features: the scene has no world\n");
    return false;
  }
  // The data trees of the terrain features and the font list live in the bin folder's archive.
  if (qRdrSeekArchive("declient.qrd") == INVALID_HANDLE_VALUE) {
    // Reached only when declient.qrd is not found in an open archive. A failure to open is
    // reported but does not stop the start.
    const std::string archive = plat::InstallRoot() + "/bin/qbd/qrdr.qbd";
    if (!qRdrOpenArchive(archive.c_str(), 1)) {
      std::fprintf(stderr, "features: %s cannot be opened; built-in crater shape\n", archive.c_str());
    }
  }
  // The program's registry, made before the modules start; a run without one gets one here.
  qSaveInit();
  // This has to precede qDecInit, because the client works on models in world coordinates.
  PrepareTerrain(scene->world);
  if (qDecInit(scene->world) != 0) {
    std::fprintf(stderr, "features: the terrain features cannot be started\n");
    return false;
  }
  if (qImgLoadFonts("fonts.qrd") != 0) std::fprintf(stderr, "features: no fonts; the overlay stays empty\n");
  // The state is filled in only once the client runs, so after a failed start the actions still
  // see started as false. Missing fonts do not count as a failure.
  g_features.started = true;
  g_features.world = scene->world;
  g_features.camera = scene->camera;
  g_features.pending = kNone;
  SetStatus("ready");
  return true;
}

void DemoFeaturesStop() {
  if (g_features.started) {
    qImgFreeFonts();
    qDecShutdown();
  }
  // Drops the borrowed scene pointers along with any queued action, so nothing here refers to the
  // scene once it is freed.
  g_features = Features{};
}

bool DemoFeaturesKey(uint32_t key) {
  Action action = kNone;
  if (key == kKeyCut) action = kCut;
  if (key == kKeyUndo) action = kUndo;
  if (key == kKeySave) action = kSave;
  if (key == plat::kKeyF12) action = kLoad;
  // A key that is not the demo's, or any key before the start, is left for the caller to handle.
  if (action == kNone || !g_features.started) return false;
  // There is one slot, not a queue: of two keys pressed before the next update, only the later one
  // runs.
  g_features.pending = action;
  return true;
}

void DemoFeaturesUpdate() {
  const Action action = g_features.pending;
  // Cleared before the action runs, so one key press gives one action whether it succeeds or
  // fails.
  g_features.pending = kNone;
  switch (action) {
    case kCut:
      DemoFeaturesCutAtView();
      break;
    case kUndo:
      DemoFeaturesUndo();
      break;
    case kSave:
      DemoFeaturesSave();
      break;
    case kLoad:
      DemoFeaturesLoad();
      break;
    case kNone:
      break;
  }
}

bool DemoFeaturesGroundHeight(float x, float z, float* height) {
  if (!g_features.started) return false;
  vClsDIResult result{};
  if (vClsDIAltitude(g_features.world, &result, x, 1.0e6f, z) != 0) return false;
  bool found = false;
  // The highest ground hit wins and other nodes are ignored: with terrain at 3, a feature at 5 and
  // a block at 9 the answer is 5. The caller's height is first read after it has been written, and
  // stays untouched when no ground is found.
  for (int32 i = 0; i < result.count; ++i) {
    if (!IsGround(result.hits[i].node)) continue;
    if (!found || result.hits[i].point.y > *height) *height = result.hits[i].point.y;
    found = true;
  }
  return found;
}

bool DemoFeaturesCutAt(float x, float z) {
  if (!g_features.started) return false;
  float y = 0.0f;
  if (!DemoFeaturesGroundHeight(x, z, &y)) {
    SetStatus("no ground there");
    return false;
  }
  return Cut(x, y, z);
}

bool DemoFeaturesCutAtView() {
  if (!g_features.started || g_features.camera == nullptr) return false;
  const auto* cam = static_cast<const vwCameraData*>(g_features.camera->classData);
  const Vec3 eye = cam->worldPosition, dir = cam->viewDirection;
  // The line is kViewReach units long as long as the view direction has length 1.
  const Vec3 end{eye.x + dir.x * kViewReach, eye.y + dir.y * kViewReach, eye.z + dir.z * kViewReach};
  vClsDIResult result{};
  int32 nearest = -1;
  float best = 0.0f;
  if (vClsDILine(g_features.world, &result, eye.x, eye.y, eye.z, end.x, end.y, end.z) == 0) {
    for (int32 i = 0; i < result.count; ++i) {
      // Hits on anything but ground are passed over, so an object in front does not block the cut;
      // the ground behind it is taken.
      if (!IsGround(result.hits[i].node)) continue;
      const Vec3& p = result.hits[i].point;
      const float d =
          (p.x - eye.x) * (p.x - eye.x) + (p.y - eye.y) * (p.y - eye.y) + (p.z - eye.z) * (p.z - eye.z);
      // Squared distances order the hits just as true ones would, without a root: ground 30 units
      // away gives 900 and wins over 2500 for ground at 50.
      if (nearest < 0 || d < best) {
        nearest = i;
        best = d;
      }
    }
  }
  if (nearest < 0) {
    SetStatus("no ground under the view centre");
    return false;
  }
  const Vec3& p = result.hits[nearest].point;
  return Cut(p.x, p.y, p.z);
}

bool DemoFeaturesSave(const char* name) {
  if (!g_features.started) return false;
  const std::string path = DemoFeaturesSavePath(name);
  // The folder is made before the write, and the write is not tried when that fails.
  if (!plat::UserDirEnsure(std::filesystem::path(path).parent_path().string()) || !qSaveWrite(path.c_str())) {
    SetStatus("save failed");
    return false;
  }
  SetStatus("saved");
  return true;
}

bool DemoFeaturesLoad(const char* name) {
  if (!g_features.started) return false;
  const std::string path = DemoFeaturesSavePath(name);
  std::error_code ec;
  // Tested ahead of the read so that a missing save gets its own message. The error_code form
  // reports a path that cannot be examined as false instead of throwing.
  if (!std::filesystem::is_regular_file(path, ec)) {
    SetStatus("no saved game yet (F11 saves)");
    return false;
  }
  if (!qSaveRead(path.c_str())) {
    SetStatus("load failed");
    return false;
  }
  vwListUpdateDirty();
  char text[64];
  std::snprintf(text, sizeof text, "loaded (%d feature%s)", int(qDecHistoryCount()),
                qDecHistoryCount() == 1 ? "" : "s");
  SetStatus(text);
  return true;
}

bool DemoFeaturesUndo() {
  if (!g_features.started) return false;
  // Undo works on the whole history at once; there is no step back by a single crater.
  if (qDecRemoveAllFeatures() != 0) {
    SetStatus("undo refused: the original ground is gone");
    return false;
  }
  vwListUpdateDirty();
  SetStatus("all features undone");
  return true;
}

void DemoFeaturesDrawOverlay() {
  // The lock is tried last, so neither of the earlier exits leaves the back buffer locked.
  if (!g_features.started || qImgGetFont(kFontSmall) == nullptr || qVidLock() != 0) return;
  DemoFeaturesDrawText();
  qVidUnlock();
}

void DemoFeaturesDrawText(int bottom) {
  if (!g_features.started || qImgGetFont(kFontSmall) == nullptr) return;
  const int32 height = bottom > 0 ? bottom : qVidGetBackHeight();
  int32 lineSmall = 0, lineMono = 0;
  // "Ag" has both a tall letter and a descender, so its extent stands for a full line of the font.
  qImgGetTextExtent("Ag", kFontSmall, nullptr, &lineSmall);
  qImgGetTextExtent("Ag", kFontMono, nullptr, &lineMono);
  qVidDrawText("KORVEL terrain features", 10, 8, kFontLarge);
  qVidDrawText("C: cut a crater   U: undo all   X: blast   F: storm   F11: save   F12: load   Tab: free camera", 10,
               height - 2 * lineSmall - lineMono - 12, kFontSmall);
  // Both bottom lines are placed upwards from the same edge. With a height of 480, a small line of
  // 12 and a mono line of 14, the keys start at row 430 and the status at row 456.
  qVidDrawText(g_features.status, 10, height - lineMono - 10, kFontMono);
}

uint64_t DemoFeaturesTerrainFingerprint() {
  uint64_t h = 1469598103934665603ull;
  // Takes a value byte by byte, lowest first, with an XOR and then a multiplication, so the result
  // depends on the order of the values as well as on the values.
  auto mix = [&h](uint32_t v) {
    for (int k = 0; k < 4; ++k) {
      h ^= (v >> (8 * k)) & 0xFFu;
      h *= 1099511628211ull;
    }
  };
  auto mixFloat = [&mix](float f) {
    uint32_t bits;
    // Hashes the exact bits, without rounding: 0.0 and -0.0 compare equal as floats but give
    // different fingerprints.
    std::memcpy(&bits, &f, sizeof bits);
    mix(bits);
  };
  if (g_features.world == nullptr) return 0;
  uint32_t ordinal = 0;
  ForEachWorldNode(g_features.world, [&](const vwNode* node) {
    if (!IsGround(node) || node->graphics == nullptr) return;
    const Model3D* m = node->graphics;
    // The ordinal counts only the ground nodes that have a model, so adding other objects to the
    // world leaves the fingerprint alone.
    mix(ordinal++);
    mix(uint32_t(m->vertCount));
    mix(uint32_t(m->polyCount));
    for (int32 v = 0; v < m->vertCount; ++v) {
      mixFloat(m->verts[v].x);
      mixFloat(m->verts[v].y);
      mixFloat(m->verts[v].z);
    }
    for (int32 p = 0; p < m->polyCount; ++p) {
      const vModPolygon& poly = m->polys[p];
      mix(poly.word);
      // The low byte of the polygon word is its vertex count, and just that many indices are mixed
      // in.
      for (uint32_t k = 0; k < (poly.word & 0xFFu); ++k) mix(uint32_t(poly.vertIdx[k]));
    }
  });
  return h;
}

namespace {

// Pixels of the back buffer's top-left corner, where the title goes.
std::vector<u16> TitleArea() {
  // Comes back empty when the buffer cannot be locked, which the caller has to tell apart from an
  // unchanged picture.
  std::vector<u16> pixels;
  if (qVidLock() != 0) return pixels;
  const u16* back = qVidGetBackPixels();
  // The pitch is in bytes and a pixel takes two, so a pitch of 1280 means 640 pixels from one row
  // to the next.
  const int32 pitch = qVidGetBackPitch() / 2;
  for (int32 y = 0; y < 40 && y < qVidGetBackHeight(); ++y) {
    for (int32 x = 0; x < 300 && x < qVidGetBackWidth(); ++x) pixels.push_back(back[y * pitch + x]);
  }
  qVidUnlock();
  return pixels;
}

// Hands the condition back so that steps can be chained with &&. After a failure the remaining
// steps are neither run nor printed.
bool Step(const char* what, bool held) {
  std::printf("crater test: %-44s %s\n", what, held ? "ok" : "FAILED");
  return held;
}

}  // namespace

int KorvelCraterTest() {
  static const char kTestSave[] = "crater-test";
  bool ok = DemoStartHeadless();
  DemoScene scene;
  ok = Step("video mode opened", ok) &&
       Step("demo scene built", DemoSceneBuild(&scene, DemoTextureDirFromProgramDir()));
  // Kept apart from ok, which later steps may clear, because the cleanup must free the scene
  // whenever it was built.
  const bool built = ok;
  ok = ok && Step("terrain features started", DemoFeaturesStart(&scene));
  // The middle of a cell near the centre of the world, clear of the blocks.
  const float x = 112.0f, z = -112.0f;
  float before = 0, cut = 0, undone = 0, loaded = 0;
  // Taken even when a step has failed; without a started world it is simply 0, and the comparisons
  // below are skipped.
  const uint64_t original = DemoFeaturesTerrainFingerprint();
  ok = ok && Step("ground found at the impact point", DemoFeaturesGroundHeight(x, z, &before));
  ok = ok && Step("crater cut", DemoFeaturesCutAt(x, z));
  const uint64_t withCrater = DemoFeaturesTerrainFingerprint();
  ok = ok && Step("terrain changed by the crater", withCrater != original && qDecHistoryCount() == 1);
  ok = ok && DemoFeaturesGroundHeight(x, z, &cut) &&
       Step("ground sunk at the crater's centre", cut < before - 1.0f);
  // The refusal must also leave the history at one entry, so a crater that was recorded but
  // reported as refused fails here.
  ok = ok &&
       Step("second crater on the same spot refused", !DemoFeaturesCutAt(x, z) && qDecHistoryCount() == 1);
  ok = ok && Step("game saved", DemoFeaturesSave(kTestSave));
  ok = ok && Step("undone", DemoFeaturesUndo());
  ok = ok && Step("terrain as it was after undo", DemoFeaturesTerrainFingerprint() == original);
  // Compared without a tolerance, because undo has to restore the very same vertices and the same
  // query then gives the same height.
  ok = ok && DemoFeaturesGroundHeight(x, z, &undone) && Step("ground height back", undone == before);
  ok = ok && Step("game loaded", DemoFeaturesLoad(kTestSave));
  ok = ok && Step("terrain as saved after load", DemoFeaturesTerrainFingerprint() == withCrater);
  ok = ok && DemoFeaturesGroundHeight(x, z, &loaded) && Step("crater back after load", loaded == cut);
  ok = ok && Step("undone after load", DemoFeaturesUndo() && DemoFeaturesTerrainFingerprint() == original);
  if (ok) {
    DemoScenePlace(&scene, 1);
    ok = Step("frame drawn", DemoSceneDraw(&scene));
    const std::vector<u16> plain = TitleArea();
    DemoFeaturesDrawOverlay();
    // Nothing is redrawn between the two copies, so each differing pixel comes from the overlay.
    const std::vector<u16> text = TitleArea();
    size_t changed = 0;
    for (size_t i = 0; i < plain.size() && i < text.size(); ++i) changed += plain[i] != text[i];
    ok = ok && Step("title text drawn over the frame", !plain.empty() && changed > 100);
    ok = ok && qVidPresent(nullptr, nullptr, 0, 1) == 0;
  }
  std::error_code ec;
  // The error code keeps this quiet when the test ended before a save was written.
  std::filesystem::remove(DemoFeaturesSavePath(kTestSave), ec);
  // The features go before the scene, since they still refer to its world.
  DemoFeaturesStop();
  if (built) DemoSceneFree(&scene);
  qVidClose();
  qEngineStopModules();
  std::printf("crater test: %s\n", ok ? "PASSED" : "FAILED");
  std::fflush(stdout);
  return ok ? 0 : 1;
}
