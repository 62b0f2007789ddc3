// cfg: the settings table, its defaults from the detail rules, and the typed accessors.
#include "game/cfg.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "game/bindings.h"
#include "game/detail_rules.h"
#include "game/hud.h"
#include "game/player_camera.h"
#include "platform/userdirs/userdirs.h"
#include "qClass/qclass.h"
#include "qEffect/qeffect.h"
#include "qInput/qinput.h"
#include "qReader/qreader.h"
#include "qSound/qsound.h"
#include "qVideo/qvideo.h"
#include "settings/qcfg.h"

namespace {

// Every setting, in declaration order (a pair's members next to each other).
enum Id : int32 {
  // The order matters: an id indexes kTable, g_v and g_defaults, and Pair reaches a _HW member as
  // the _SW id plus one. A new setting goes in at the same place here and in kTable. The screen
  // blocks and kReplicate stand before kVMode because applying the default mode fills them.
  kHWCardFlag,
  kEffectsLevelSW, kEffectsLevelHW,
  kGfxFlagsSW, kGfxFlagsHW,
  kObjectLODSW, kObjectLODHW,
  kTextureMemorySW, kTextureMemoryHW,
  kGameCtlOptions, kGameIntensity, kMuteSound, kSoundVolume, kSoundLOD, kSoundAPI, kPlayerName,
  kCDAudio, kFullScreen,
  kHUDFlagSW, kHUDFlagHW,
  kHUDTypeSW, kHUDTypeHW,
  kHWAPI, kJoystick, kHOLPasswordFlag,
  kJoystickNumAxes, kJoystickNumButtons, kNetwork, kNetworkModem, kNetListen,
  kCamera, kRender, kDisplay, kWindow, kReplicate, kVMode, kVStride,
  kCount
};

// The Camera block: the third word is the camera.
struct CfgCamera {
  int32 reserved[2];
  vwNode* camera;
};

enum Kind : int32 { kInt, kFloat, kBlob };

struct Declaration {
  const char* name;
  Kind kind;
  int32 size;  // blobs
  int32 scope;
  int32 fallback;  // the default when no rule gives one (ints)
  bool rule;       // "detail.qrd" may give the default under the setting's name
};

constexpr int32 kUser = QCFG_SCOPE_USER, kRun = QCFG_SCOPE_SESSION;

// Row n describes Id n. A ranged setting's fallback must lie inside its own range, because
// RuleDefault hands it on untested and Checked then uses it in place of refused values:
// HUDType_SW, for example, has 1 in a range of 1 to 2.
constexpr Declaration kTable[kCount] = {
    {"HWCardFlag", kInt, 0, kUser, 1, false},
    {"EffectsLevel_SW", kInt, 0, kUser, 1, true},
    {"EffectsLevel_HW", kInt, 0, kUser, 0, true},
    {"GfxFlags_SW", kInt, 0, kUser, 0, false},
    {"GfxFlags_HW", kInt, 0, kUser, 0, false},
    {"ObjectLOD_SW", kInt, 0, kUser, 0, true},
    {"ObjectLOD_HW", kInt, 0, kUser, 0, true},
    {"TextureMemory_SW", kInt, 0, kUser, 0, true},
    {"TextureMemory_HW", kInt, 0, kUser, 0, true},
    {"GameCtlOptions", kInt, 0, kUser, 8, false},
    {"GameIntensity", kInt, 0, kUser, 1, false},
    {"MuteSound", kInt, 0, kUser, 0, false},
    {"SoundVolume", kFloat, 0, kUser, 1, false},
    {"SoundLOD", kInt, 0, kUser, 0, true},
    {"SoundAPI", kInt, 0, kUser, 0, false},
    {"PlayerName", kBlob, CFG_PLAYER_NAME_SIZE, kUser, 0, false},
    {"CDAudio", kInt, 0, kUser, 1, false},
    {"FullScreen", kInt, 0, kUser, 1, false},
    {"HUDFlag_SW", kInt, 0, kUser, 1, true},
    {"HUDFlag_HW", kInt, 0, kUser, 1, true},
    {"HUDType_SW", kInt, 0, kUser, 1, true},
    {"HUDType_HW", kInt, 0, kUser, 1, true},
    {"HWAPI", kInt, 0, kUser, 1, false},
    {"Joystick", kInt, 0, kUser, 0, false},
    {"HOLPasswordFlag", kInt, 0, kUser, 1, false},
    {"JoystickNumAxes", kInt, 0, kRun, 0, false},
    {"JoystickNumButtons", kInt, 0, kRun, 0, false},
    {"Network", kInt, 0, kRun, 0, false},
    {"NetworkModem", kInt, 0, kRun, 0, false},
    {"NetListen", kInt, 0, kRun, 0, false},
    {"Camera", kBlob, sizeof(CfgCamera), kRun, 0, false},
    {"Render", kBlob, sizeof(CfgRect), kRun, 0, false},
    {"Display", kBlob, sizeof(CfgRect), kRun, 0, false},
    {"Window", kBlob, sizeof(CfgRect), kRun, 0, false},
    {"Replicate", kInt, 0, kRun, 0, false},
    {"VMode", kInt, 0, kUser, QVID_640x480x16, true},
    {"VStride", kInt, 0, kRun, 1, false},
};

// Both ends are inclusive, so kTextureMemorySW takes 4 and refuses 5. A setting without a row
// takes any value, apart from kVMode, which InRange tests on its own.
struct Range {
  int32 id;
  int32 low, high;
};
// Values outside these ranges (stored ones, or a caller's) take the setting's default.
constexpr Range kRanges[] = {
    {kEffectsLevelSW, 0, 2}, {kEffectsLevelHW, 0, 2}, {kObjectLODSW, 0, 2},   {kObjectLODHW, 0, 2},
    {kTextureMemorySW, 0, 4}, {kTextureMemoryHW, 0, 4}, {kGameIntensity, 0, 2}, {kSoundLOD, 0, 2},
    {kSoundAPI, 0, 1},        {kHUDTypeSW, 1, 2},        {kHUDTypeHW, 1, 2},     {kHWAPI, 0, 1},
};

// An entry stays null until DeclareAll has declared the setting; Int and Float test for that
// before they reach the value.
qCfgValue* g_v[kCount] = {};
int32 g_defaults[kCount] = {};
int32 g_selector = 0;  // 0: the _SW members, 1: the _HW members

constexpr int32 kCameraModeBit = 0x8;

int32* Int(int32 id) { return g_v[id] != nullptr ? &g_v[id]->value.i : nullptr; }
float* Float(int32 id) { return g_v[id] != nullptr ? &g_v[id]->value.f : nullptr; }
template <typename T>
T* Block(int32 id) {
  return static_cast<T*>(qCfgBlock(g_v[id]));
}

int32 GetInt(int32 id) {
  const int32* p = Int(id);
  return p != nullptr ? *p : 0;
}
void SetInt(int32 id, int32 value) {
  if (int32* p = Int(id)) *p = value;
}
// The member of a pair (sw, sw + 1) the selector chooses.
int32 Pair(int32 sw) { return sw + g_selector; }

bool InRange(int32 id, int32 value) {
  for (const Range& r : kRanges) {
    if (r.id == id) return value >= r.low && value <= r.high;
  }
  if (id == kVMode) return value >= QVID_320x200x16 && value <= QVID_1024x768x16;
  return true;
}

// A value the setting's range refuses becomes its default.
int32 Checked(int32 id, int32 value) { return InRange(id, value) ? value : g_defaults[id]; }

CfgRect* Rect(int32 id) { return Block<CfgRect>(id); }

// Must follow each change of x, y, width or height, or the edges go stale. For 640 by 480 at 0, 0
// it gives right 640, bottom 480, lastX 639 and lastY 479.
void RecomputeRect(CfgRect* r) {
  r->right = r->x + r->width;
  r->bottom = r->y + r->height;
  r->lastX = r->right - 1;
  r->lastY = r->bottom - 1;
}

// Indexed by the object detail level, so it needs one entry for each level the kObjectLOD ranges
// allow (0 to 2); level 0 gives 1.0 and level 2 gives 0.5.
const float kLodMultiplier[3] = {1.0f, 0.75f, 0.5f};

// ---- Declaration ----

void ApplyDefault(int32 id, int32 value);

// A rule's value outside the setting's range gives way to the table's.
int32 RuleDefault(const qRdrNode* rules, const DetailMachine& m, int32 id) {
  const Declaration& d = kTable[id];
  const int32 value = d.rule ? DetailRuleValue(rules, d.name, m, d.fallback) : d.fallback;
  return InRange(id, value) ? value : d.fallback;
}

// Builds the word from several rules with keys of their own, while the GfxFlags rows of kTable
// have rule false. If the lookups all give their fallbacks and the machine's mmx is set, software
// gets 0x1 + 0x2 + 0x4 + 0x8 = 0xF and hardware adds 0x10 for 0x1F.
int32 GfxDefault(const qRdrNode* rules, const DetailMachine& m, bool hardware) {
  auto on = [&](const char* key, int32 fallback) { return DetailRuleValue(rules, key, m, fallback) != 0; };
  int32 flags = 0;
  if (on("Lighting", 1)) flags |= 0x1;
  if (on("Transparency", 1)) flags |= 0x2;
  if (m.mmx != 0) flags |= 0x4;
  if (on("Perspective", 1)) flags |= 0x8;
  if (hardware ? on("GlobalLight_HW", 1) : on("GlobalLight_SW", 0)) flags |= 0x10;
  if (on("AllVideoBuffer", 0)) flags |= 0x10000;
  return flags;
}

bool IsPairMember(int32 id, int32* sw) {
  // Holds the _SW id of each pair. A pair left out would make ApplyDefault write both of its
  // values to whichever member the selector happens to be on.
  static constexpr int32 kPairs[] = {kEffectsLevelSW, kGfxFlagsSW, kObjectLODSW, kTextureMemorySW, kHUDFlagSW,
                                     kHUDTypeSW};
  for (int32 p : kPairs) {
    if (id == p || id == p + 1) {
      *sw = p;
      return true;
    }
  }
  return false;
}

// The value through the setter that owns it, with the pair selector on the member's side.
void ApplyDefault(int32 id, int32 value) {
  int32 sw = 0;
  // The paired setters write to the member g_selector picks, so it moves first: for kHUDTypeHW, id
  // - sw is 1 and CfgSetHUDType then writes the _HW member. The selector is not put back here;
  // CfgTable sets it from HWCardFlag near its end.
  if (IsPairMember(id, &sw)) g_selector = id - sw;
  switch (id) {
    case kHWCardFlag: CfgSetHWCardFlag(value); break;
    case kEffectsLevelSW: case kEffectsLevelHW: CfgSetEffectsLevel(value); break;
    case kGfxFlagsSW: case kGfxFlagsHW: CfgSetGfxFlags(value); break;
    case kObjectLODSW: case kObjectLODHW: CfgSetObjectLOD(value); break;
    case kTextureMemorySW: case kTextureMemoryHW: CfgSetTextureMemory(value); break;
    case kGameCtlOptions: CfgSetGameCtlOptions(value); break;
    case kGameIntensity: CfgSetGameIntensity(value); break;
    case kMuteSound: CfgSetMuteSound(value); break;
    case kSoundLOD: CfgSetSoundLOD(value); break;
    case kSoundAPI: CfgSetSoundAPI(value); break;
    case kCDAudio: CfgSetCDAudio(value); break;
    case kFullScreen: CfgSetFullScreen(value); break;
    case kHUDFlagSW: case kHUDFlagHW: CfgSetHUDFlag(value); break;
    case kHUDTypeSW: case kHUDTypeHW: CfgSetHUDType(value); break;
    case kHWAPI: CfgSetHWAPI(value); break;
    case kJoystick: CfgSetJoystick(value); break;
    case kHOLPasswordFlag: CfgSetHOLPasswordFlag(value); break;
    case kVMode: CfgSetVMode(value); break;
    case kVStride: CfgSetVStride(value); break;
    default: SetInt(id, value); break;  // the run-scope words
  }
}

void DeclareAll(const qRdrNode* rules) {
  const DetailMachine machine = DetailGetMachine();
  for (int32 id = 0; id < kCount; ++id) {
    const Declaration& d = kTable[id];
    const int32 type = d.kind == kInt ? QCFG_INT : d.kind == kFloat ? QCFG_FLOAT : QCFG_BLOCK;
    g_v[id] = qCfgDeclare(d.name, type, d.kind == kBlob ? d.size : 4, d.scope);
    // A setting the store did not declare keeps its null pointer and its default of 0, and the
    // loop goes on with the rest.
    if (g_v[id] == nullptr) continue;
    switch (id) {
      case kGfxFlagsSW:
      case kGfxFlagsHW:
        g_defaults[id] = GfxDefault(rules, machine, id == kGfxFlagsHW);
        break;
      case kSoundVolume:
        g_defaults[id] = 1;
        break;
      default:
        g_defaults[id] = RuleDefault(rules, machine, id);
        break;
    }
    if (id == kSoundVolume) {
      CfgSetSoundVolume(1.0f);
    } else if (id == kPlayerName) {
      CfgSetPlayerName(plat::UserLoginName().c_str());
    } else if (d.kind != kBlob) {
      // The remaining blobs get no value of their own here: Render, Display and Window are filled
      // when kVMode, a later id, reaches CfgSetVMode.
      ApplyDefault(id, g_defaults[id]);
    }
  }
}

// Stored values came as raw bytes: each goes through its setter again, so that a value outside
// its range takes its default and the name keeps its terminator.
void CheckStored() {
  for (int32 id = 0; id < kCount; ++id) {
    if (g_v[id] == nullptr || kTable[id].scope != kUser) continue;
    if (id == kSoundVolume) {
      CfgSetSoundVolume(g_v[id]->value.f);
    } else if (id == kPlayerName) {
      // Only the last byte is forced, so a shorter stored name is left as it is and one that fills
      // all 22 bytes loses its last.
      Block<char>(id)[CFG_PLAYER_NAME_SIZE - 1] = '\0';
    } else if (id == kVMode) {
      // CfgSetVMode stores 0 for a mode outside its range and leaves the blocks alone, so the mode
      // is replaced by its default before the call.
      CfgSetVMode(Checked(id, GetInt(id)));
    } else {
      ApplyDefault(id, GetInt(id));
    }
  }
}

}  // namespace

// ---- Rectangles ----

void CfgRectSetOrigin(CfgRect* rect, int32 x, int32 y) {
  if (rect == nullptr) return;
  rect->x = x;
  rect->y = y;
  RecomputeRect(rect);
}

void CfgRectSetSize(CfgRect* rect, int32 width, int32 height) {
  if (rect == nullptr) return;
  rect->width = width;
  rect->height = height;
  RecomputeRect(rect);
}

void CfgRectClamp(const CfgRect* rect, float point[2]) {
  if (rect == nullptr) return;
  // A rectangle of width 0 has lastX one below x, and std::clamp needs a low bound no greater than
  // the high one; the max then pins the point to x. With x 0 and width 0 the limits become 0 and 0
  // instead of 0 and -1.
  point[0] = std::clamp(point[0], float(rect->x), float(std::max(rect->x, rect->lastX)));
  point[1] = std::clamp(point[1], float(rect->y), float(std::max(rect->y, rect->lastY)));
}

// ---- The table ----

BOOL CfgTable() {
  CfgForget();
  qRdrNode* rules = qRdrOpen("detail.qrd");
  if (rules == nullptr) return FALSE;
  DeclareAll(rules);
  CfgSetVStride(1);
  DefineCommands();
  // Loading comes after the defaults, which would otherwise overwrite the player's values, and
  // before CheckStored, which repairs what was loaded.
  qCfgLoadAll();
  CheckStored();
  qInCmdMapRebuild();
  CfgSetNetwork(0);
  CfgSetNetworkModem(0);
  if (CfgCamera* c = Block<CfgCamera>(kCamera)) c->camera = nullptr;
  // CfgSetVMode fills these blocks but does not touch node, so the pointers are cleared apart;
  // they stay null until a scene node is bound.
  for (int32 id : {kRender, kDisplay, kWindow}) {
    if (CfgRect* r = Rect(id)) r->node = nullptr;
  }
  qRdrFree(rules);
  // Declaring and checking moved the selector through the pairs and left it wherever the last one
  // put it; from here it follows the loaded flag.
  g_selector = CfgGetHWCardFlag() != 0 ? 1 : 0;
  CfgSetSoundAPI(CfgGetSoundAPI());
  return TRUE;
}

int32 SaveGameSettings() {
  CmdSetFreeAll();
  CfgSetNetwork(0);
  CfgSetNetworkModem(0);
  return qCfgSaveAll();
}

void CfgForget() {
  std::fill(std::begin(g_v), std::end(g_v), nullptr);
  std::fill(std::begin(g_defaults), std::end(g_defaults), 0);
  g_selector = 0;
}

int32 CfgGetDefault(const char* name) {
  if (name == nullptr) return 0;
  // Full names are tried first and must match exactly, case included: "ObjectLOD_HW" gives that
  // member whatever the selector is. A bare pair name such as "ObjectLOD" goes on to the second
  // search and gives the selected member's default.
  for (int32 id = 0; id < kCount; ++id) {
    if (std::strcmp(kTable[id].name, name) == 0) return g_defaults[id];
  }
  static constexpr const char* kPairNames[] = {"EffectsLevel", "GfxFlags", "ObjectLOD", "TextureMemory", "HUDFlag",
                                               "HUDType"};
  static constexpr int32 kPairIds[] = {kEffectsLevelSW, kGfxFlagsSW, kObjectLODSW, kTextureMemorySW, kHUDFlagSW,
                                       kHUDTypeSW};
  for (size_t i = 0; i < std::size(kPairNames); ++i) {
    if (std::strcmp(kPairNames[i], name) == 0) return g_defaults[Pair(kPairIds[i])];
  }
  return 0;
}

// ---- Render path and paired settings ----

int32 CfgGetHWCardFlag() { return GetInt(kHWCardFlag); }
void CfgSetHWCardFlag(int32 on) {
  if (Int(kHWCardFlag) == nullptr) return;
  SetInt(kHWCardFlag, on);
  // Any value but 0 selects hardware. The switch changes which members the paired getters read;
  // this setter does not itself run the paired setters, so it passes nothing to the effects, HUD
  // or camera modules.
  g_selector = on != 0 ? 1 : 0;
}
int32 CfgGetPairSelector() { return g_selector; }

int32 CfgGetEffectsLevel() { return GetInt(Pair(kEffectsLevelSW)); }
void CfgSetEffectsLevel(int32 level) {
  const int32 id = Pair(kEffectsLevelSW);
  if (Int(id) == nullptr) return;
  level = Checked(id, level);
  SetInt(id, level);
  // The module counts the other way: level 2 gives a reduction of 0 and level 0 gives 2.
  qEffSetEffectsReduction(2 - level);
}

int32 CfgGetGfxFlags() { return GetInt(Pair(kGfxFlagsSW)); }
void CfgSetGfxFlags(int32 flags) {
  const int32 id = Pair(kGfxFlagsSW);
  if (Int(id) == nullptr) return;
  SetInt(id, flags);
  if (vwNodeArrayIsInitialized() == 0) return;
  if (vwNode* sun = vwListFindNode(vwLIST_ALL, "sunlight")) vwNodeSetActive(sun, (flags & 0x10) != 0 ? 1 : 0);
}

int32 CfgGetObjectLOD() { return GetInt(Pair(kObjectLODSW)); }
void CfgSetObjectLOD(int32 level) {
  const int32 id = Pair(kObjectLODSW);
  if (Int(id) == nullptr) return;
  level = Checked(id, level);
  SetInt(id, level);
  // Checked has to come first, as level indexes a three-entry table. With no camera bound the
  // level is only stored; CfgSetCameraNode applies it when one arrives.
  if (vwNode* camera = CfgGetCameraNode()) vwCameraSetLODMultiplier(camera, kLodMultiplier[level]);
}

int32 CfgGetTextureMemory() { return GetInt(Pair(kTextureMemorySW)); }
void CfgSetTextureMemory(int32 level) {
  const int32 id = Pair(kTextureMemorySW);
  if (Int(id) != nullptr) SetInt(id, Checked(id, level));
}

int32 CfgGetHUDFlag() { return GetInt(Pair(kHUDFlagSW)); }
void CfgSetHUDFlag(int32 on) { SetInt(Pair(kHUDFlagSW), on); }

int32 CfgGetHUDType() { return GetInt(Pair(kHUDTypeSW)); }
void CfgSetHUDType(int32 type) {
  const int32 id = Pair(kHUDTypeSW);
  if (Int(id) == nullptr) return;
  type = Checked(id, type);
  // While HudSetType runs, CfgGetHUDType still returns the old type, because the new one is stored
  // afterwards.
  HudSetType(type);
  SetInt(id, type);
}

// ---- Control options ----

int32 CfgGetGameCtlOptions() { return GetInt(kGameCtlOptions); }
// Stores the whole word and nothing more: unlike CfgSetCameraMode, a changed bit 0x8 does not
// reach the player camera from here.
void CfgSetGameCtlOptions(int32 options) { SetInt(kGameCtlOptions, options); }

namespace {
void SetOption(int32 bit, int32 on) {
  // Changes one bit and keeps the rest: from the default 0x8, setting 0x2 gives 0xA and clearing
  // it again gives 0x8.
  if (int32* p = Int(kGameCtlOptions)) *p = on != 0 ? (*p | bit) : (*p & ~bit);
}
int32 Option(int32 bit) { return (CfgGetGameCtlOptions() & bit) != 0 ? 1 : 0; }
}  // namespace

int32 CfgGetThrottleMode() { return Option(0x1); }
void CfgSetThrottleMode(int32 on) { SetOption(0x1, on); }
int32 CfgGetSteeringMode() { return Option(0x2); }
void CfgSetSteeringMode(int32 on) { SetOption(0x2, on); }
int32 CfgGetCursorMode() { return Option(0x4); }
void CfgSetCursorMode(int32 on) { SetOption(0x4, on); }
int32 CfgGetCameraMode() { return Option(kCameraModeBit) ? CFG_CAMERA_MODE_DEFAULT : CFG_CAMERA_MODE_OTHER; }
void CfgSetCameraMode(int32 mode) {
  if (Int(kGameCtlOptions) == nullptr) return;
  SetOption(kCameraModeBit, mode == CFG_CAMERA_MODE_DEFAULT);
  // The mode is read back rather than passed on, so the camera gets 1 or 3 only; a caller's 2
  // clears the bit and arrives as 3.
  PlayerCamSetMode(CfgGetCameraMode());
}

// ---- Difficulty and sound ----

int32 CfgGetGameIntensity() { return GetInt(kGameIntensity); }
void CfgSetGameIntensity(int32 level) {
  if (Int(kGameIntensity) != nullptr) SetInt(kGameIntensity, Checked(kGameIntensity, level));
}

int32 CfgGetMuteSound() { return GetInt(kMuteSound); }
void CfgSetMuteSound(int32 on) {
  if (Int(kMuteSound) == nullptr) return;
  // A started module counts its mutes and writes the setting itself.
  if (qSndIsStarted() != 0) {
    qSndMute(on != 0 ? 1 : 0);
  } else {
    SetInt(kMuteSound, on != 0 ? 1 : 0);
  }
}

float CfgGetSoundVolume() {
  const float* p = Float(kSoundVolume);
  return p != nullptr ? *p : 0.0f;
}
void CfgSetSoundVolume(float volume) {
  float* p = Float(kSoundVolume);
  if (p == nullptr) return;
  // The test is a negated in-range check because ordered comparisons with NaN are false; asking
  // for volume < 0 or volume > 1 would let NaN through. A volume of 1.5 becomes 1.0.
  if (!(volume >= 0.0f && volume <= 1.0f)) volume = 1.0f;  // NaN too
  *p = volume;
  if (qSndIsStarted() != 0) qSndSetMasterVolume(volume);
}

int32 CfgGetSoundLOD() { return GetInt(kSoundLOD); }
void CfgSetSoundLOD(int32 level) {
  if (Int(kSoundLOD) != nullptr) SetInt(kSoundLOD, Checked(kSoundLOD, level));
}

int32 CfgGetSoundAPI() { return GetInt(kSoundAPI); }
void CfgSetSoundAPI(int32 api) {
  if (Int(kSoundAPI) == nullptr) return;
  api = Checked(kSoundAPI, api);
  SetInt(kSoundAPI, api);
  qSndSetApi(api);
}

// ---- Player and options ----

const char* CfgGetPlayerName() {
  const char* name = Block<char>(kPlayerName);
  return name != nullptr ? name : "";
}
void CfgSetPlayerName(const char* name) {
  char* block = Block<char>(kPlayerName);
  if (block == nullptr) return;
  // Clearing all 22 bytes first removes the tail of a longer old name and leaves the last byte as
  // terminator, since strncpy writes at most 21. A null name ends up empty. The argument must not
  // point into the block, as it would be wiped before the copy.
  std::memset(block, 0, CFG_PLAYER_NAME_SIZE);
  if (name != nullptr) std::strncpy(block, name, CFG_PLAYER_NAME_SIZE - 1);
}

int32 CfgGetCDAudio() { return GetInt(kCDAudio); }
void CfgSetCDAudio(int32 on) { SetInt(kCDAudio, on); }
int32 CfgGetFullScreen() { return GetInt(kFullScreen); }
void CfgSetFullScreen(int32 on) { SetInt(kFullScreen, on); }
int32 CfgGetHWAPI() { return GetInt(kHWAPI); }
void CfgSetHWAPI(int32 type) {
  if (Int(kHWAPI) != nullptr) SetInt(kHWAPI, Checked(kHWAPI, type));
}
int32 CfgGetJoystick() { return GetInt(kJoystick); }
void CfgSetJoystick(int32 on) { SetInt(kJoystick, on); }
int32 CfgGetHOLPasswordFlag() { return GetInt(kHOLPasswordFlag); }
void CfgSetHOLPasswordFlag(int32 on) { SetInt(kHOLPasswordFlag, on); }

int32 CfgGetJoystickNumAxes() { return GetInt(kJoystickNumAxes); }
void CfgSetJoystickNumAxes(int32 n) { SetInt(kJoystickNumAxes, n); }
int32 CfgGetJoystickNumButtons() { return GetInt(kJoystickNumButtons); }
void CfgSetJoystickNumButtons(int32 n) { SetInt(kJoystickNumButtons, n); }
int32 CfgGetNetwork() { return GetInt(kNetwork); }
void CfgSetNetwork(int32 on) { SetInt(kNetwork, on); }
int32 CfgGetNetworkModem() { return GetInt(kNetworkModem); }
void CfgSetNetworkModem(int32 on) { SetInt(kNetworkModem, on); }
int32 CfgGetNetListen() { return GetInt(kNetListen); }
void CfgSetNetListen(int32 on) { SetInt(kNetListen, on); }

// ---- Scene nodes bound to the blocks ----

vwNode* CfgGetCameraNode() {
  const CfgCamera* c = Block<CfgCamera>(kCamera);
  return c != nullptr ? c->camera : nullptr;
}

void CfgSetCameraNode(vwNode* camera) {
  CfgCamera* c = Block<CfgCamera>(kCamera);
  if (c == nullptr) return;
  c->camera = camera;
  if (camera == nullptr) return;
  const CfgRect* render = CfgGetRender();
  float fx = 0.0f, fy = 0.0f;
  vwCameraGetFOV(camera, &fx, &fy);
  if (render != nullptr && render->height != 0) {
    // Scales the vertical angle by the shape of the Render block: 45 with 640 by 480 gives 45 *
    // 640 / 480 = 60. A height of 0 would divide by zero, so the camera then keeps its own angles.
    vwCameraSetFOV(camera, fy * float(render->width) / float(render->height), fy);
  }
  // Setting the same level again gives the new camera its LOD multiplier, which the setter could
  // not apply while no camera was bound.
  CfgSetObjectLOD(CfgGetObjectLOD());
}

void CfgSetRenderWindowNode(vwNode* window) {
  CfgRect* r = CfgGetRender();
  if (r == nullptr) return;
  r->node = window;
  if (window == nullptr) return;
  vwWindowSetResolution(window, r->width, r->height);
  vwWindowSetOrigin(window, r->x, r->y);
}

void CfgSetDisplayNode(vwNode* display) {
  CfgRect* r = CfgGetDisplay();
  if (r == nullptr) return;
  r->node = display;
  if (display == nullptr) return;
  vwDisplaySetResolution(display, r->width, r->height);
  vwDisplaySetOrigin(display, r->x, r->y);
}

// ---- Video mode blocks ----

CfgRect* CfgGetRender() { return Rect(kRender); }
CfgRect* CfgGetDisplay() { return Rect(kDisplay); }
CfgRect* CfgGetWindow() { return Rect(kWindow); }
int32 CfgGetDisplayWidth() { return CfgGetDisplay() != nullptr ? CfgGetDisplay()->width : 0; }
int32 CfgGetDisplayHeight() { return CfgGetDisplay() != nullptr ? CfgGetDisplay()->height : 0; }
int32 CfgGetDisplayDepth() { return CfgGetDisplay() != nullptr ? CfgGetDisplay()->depth : 0; }
int32 CfgGetWindowHeight() { return CfgGetWindow() != nullptr ? CfgGetWindow()->height : 0; }

int32 CfgGetReplicate() { return GetInt(kReplicate); }
int32 CfgGetVMode() { return GetInt(kVMode); }

void CfgSetVMode(int32 mode) {
  struct Mode {
    int32 renderW, renderH, screenW, screenH, replicate;
  };
  // Indexed by mode minus QVID_320x200x16, so the rows must follow the order of the QVID constants
  // without a gap. The first two render at half the screen's width and height and have replicate
  // set.
  static constexpr Mode kModes[] = {
      {320, 200, 640, 400, 1},   {320, 240, 640, 480, 1},  {640, 400, 640, 400, 0},
      {640, 480, 640, 480, 0},   {800, 600, 800, 600, 0},  {1024, 768, 1024, 768, 0},
  };
  if (Int(kVMode) == nullptr) return;
  if (mode < QVID_320x200x16 || mode > QVID_1024x768x16) {
    SetInt(kVMode, 0);
    return;
  }
  SetInt(kVMode, mode);
  const Mode& m = kModes[mode - QVID_320x200x16];
  auto fill = [](CfgRect* r, int32 w, int32 h) {
    if (r == nullptr) return;
    r->x = r->y = 0;
    r->width = w;
    r->height = h;
    r->depth = 16;
    RecomputeRect(r);
  };
  fill(CfgGetRender(), m.renderW, m.renderH);
  fill(CfgGetWindow(), m.screenW, m.screenH);
  fill(CfgGetDisplay(), m.screenW, m.screenH);
  SetInt(kReplicate, m.replicate);
}

int32 CfgGetVStride() { return GetInt(kVStride); }
void CfgSetVStride(int32 value) { SetInt(kVStride, value); }

void CfgScreenToRender(float point[2]) {
  if (CfgGetReplicate() == 0) return;
  const CfgRect* render = CfgGetRender();
  const CfgRect* display = CfgGetDisplay();
  if (render == nullptr || display == nullptr) return;
  point[0] *= 0.5f;
  // Display's own offset comes off before the halving and Render's goes on after it: with Display
  // y 40 and Render y 0, a y of 240 becomes (240 - 40) * 0.5 = 100.
  point[1] = (point[1] - float(display->y)) * 0.5f + float(render->y);
  // Halving the far edge can land one past the last pixel: 640, 480 becomes 320, 240, and the
  // clamp brings it to 319, 239 in a 320 by 240 block.
  CfgRectClamp(render, point);
}
