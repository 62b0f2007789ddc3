// Sound module start-up: the pre-start, the API mode, opening the device with the reading of
// the sound definitions, closing and shutdown.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qError/qerror.h"
#include "qReader/qreader.h"
#include "qSound/qsnd_internal.h"
#include "qUtil/qutil.h"
#include "settings/qcfg.h"

namespace qsnd {

// The one state record shared by the module's files. Public functions take Lock() before they
// touch it.
State g;

// Recursive because locked functions call one another: qSndShutdown calls qSndCloseDevice, which
// calls qSndCdStop, and each takes the lock again. As a function-local static it is built on first
// use.
std::recursive_mutex& Lock() {
  static std::recursive_mutex m;
  return m;
}

// Leaves *out untouched when it returns false, so callers can pass a field that already holds its
// default.
bool NumberOf(const qRdrNode* n, float* out) {
  if (n == nullptr) return false;
  if (n->type == QRDR_FLOAT) *out = n->value.f;
  else if (n->type == QRDR_INT) *out = float(n->value.i);
  else return false;
  return true;
}

}  // namespace qsnd

using namespace qsnd;

namespace {

constexpr float kDefaultMinDistance = 50.0f, kDefaultMaxDistance = 400.0f;

// Returns a pointer into the setting, not a copy, so a later change of the value is seen through
// it. A missing setting or one of another type gives the fallback. T has to match the type: int32
// for QCFG_INT, float otherwise.
template <typename T>
T* SettingValue(const char* name, int32 type, T* fallback) {
  qCfgValue* v = qCfgFind(name);
  if (v == nullptr || v->type != type) return fallback;
  return type == QCFG_INT ? reinterpret_cast<T*>(&v->value.i) : reinterpret_cast<T*>(&v->value.f);
}

bool IsString(const qRdrNode* n, const char* text = nullptr) {
  return n != nullptr && n->type == QRDR_STRING && n->value.s != nullptr &&
         (text == nullptr || std::strcmp(n->value.s, text) == 0);
}

// The element after the key, searched among the entry's elements from index 3 on.
qRdrNode* AfterKey(qRdrNode* entry, const char* key) {
  const int32 n = qRdrListCount(entry);
  // Indices 1 and 2 are the sound's name and file, which must not be taken for keys. The bound i +
  // 1 < n ensures that a key at the very end, with no value, is not matched.
  for (int32 i = 3; i + 1 < n; ++i) {
    if (IsString(&entry->value.list[i], key)) return &entry->value.list[i + 1];
  }
  return nullptr;
}

bool HasFlagKey(qRdrNode* entry, const char* key) {
  const int32 n = qRdrListCount(entry);
  for (int32 i = 3; i < n; ++i) {
    if (IsString(&entry->value.list[i], key)) return true;
  }
  return false;
}

// The file pointers have to start as null, because ReadQuality passes them to free before storing
// a new name.
void SetQualityDefaults(qSndSound* s) {
  s->high = {nullptr, 44100, 16, 2};
  s->med = {nullptr, 22050, 16, 1};
  s->low = {nullptr, 11025, 8, 1};
}

void ReadQuality(qRdrNode* entry, const char* key, qSndQuality* q) {
  qRdrNode* v = AfterKey(entry, key);
  if (v == nullptr) return;
  if (IsString(v)) {
    // A text value names a separate file for this quality level and sets the format fields to 0. A
    // list value keeps the file and replaces rate, bits and channels in that order; a missing or
    // non-integer element keeps its default, so MED with 11025 and 8 still has 1 channel.
    std::free(q->file);
    q->file = strdup(v->value.s);
    q->rate = q->bits = q->channels = 0;
  } else if (v->type == QRDR_LIST) {
    int32* fields[3] = {&q->rate, &q->bits, &q->channels};
    const int32 n = qRdrListCount(v);
    for (int32 i = 1; i < n && i <= 3; ++i) {
      if (v->value.list[i].type == QRDR_INT) *fields[i - 1] = v->value.list[i].value.i;
    }
  }
}

// The keyed form: order is free after the name and file, and an absent key leaves the default set
// by ReadSets.
void ReadEntrySyntax2(qRdrNode* entry, qSndSound* s) {
  static const struct {
    const char* key;
    u32 flag;
  } kFlags[] = {{"3D", QSND_3D},          {"LOOPED", QSND_LOOPED},       {"FREQUENCY", QSND_FREQUENCY},
                {"HARDWARE", QSND_HARDWARE}, {"PURGEABLE", QSND_PURGEABLE}, {"VOICE", QSND_VOICE}};
  for (const auto& f : kFlags) {
    if (HasFlagKey(entry, f.key)) s->flags |= f.flag;
  }
  float v = 0;
  if (NumberOf(AfterKey(entry, "VOLUME"), &v)) s->volume = v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
  if (NumberOf(AfterKey(entry, "A3DDIST"), &v)) s->a3dDistanceScale = v;
  // The count includes the list's header, so 3 means two values. A range makes the sound 3D even
  // without the "3D" key.
  if (qRdrNode* range = AfterKey(entry, "RANGE"); range != nullptr && qRdrListCount(range) >= 3) {
    NumberOf(&range->value.list[1], &s->minDistance);
    NumberOf(&range->value.list[2], &s->maxDistance);
    s->flags |= QSND_3D;
  }
  ReadQuality(entry, "HIGH", &s->high);
  ReadQuality(entry, "MED", &s->med);
  ReadQuality(entry, "LOW", &s->low);
}

// Positional: [3] volume when a float, then three "TRUE" texts for LOOPED, 3D and PURGEABLE,
// then the range when exactly two more numbers follow. Each element is counted before use.
void ReadEntrySyntax1(qRdrNode* entry, qSndSound* s) {
  const int32 n = qRdrListCount(entry);  // elements after the header: n - 1
  qRdrNode* e = entry->value.list;
  // Index of the first of the three texts, moved on by one when a volume stands before them.
  int32 t = 3;
  if (n > 3 && e[3].type == QRDR_FLOAT) {
    s->volume = e[3].value.f;
    t = 4;
  }
  const u32 flags[3] = {QSND_LOOPED, QSND_3D, QSND_PURGEABLE};
  for (int32 k = 0; k < 3; ++k) {
    // A text other than "TRUE" leaves its flag off but still holds its place.
    if (t + k < n && IsString(&e[t + k], "TRUE")) s->flags |= flags[k];
  }
  // With a volume, t is 4, the texts are at 4 to 6 and the range at 7 and 8, so n is 9 and 8 == 4
  // + 4. Any other length keeps the default distances.
  if (n - 1 == t + 4) {
    NumberOf(&e[t + 3], &s->minDistance);
    NumberOf(&e[t + 4], &s->maxDistance);
  }
  s->a3dDistanceScale = 0.0f;
}

void ReadSets(qRdrNode* sets, int32 syntax) {
  const int32 n = qRdrListCount(sets);
  int32 i = 1;
  while (i < n) {
    qRdrNode* name = &sets->value.list[i];
    qRdrNode* list = i + 1 < n ? &sets->value.list[i + 1] : nullptr;
    if (!IsString(name) || list == nullptr || list->type != QRDR_LIST) {
      qERR(QERR_WARNING, "SETS element %d is not a set name followed by its sound list; skipped", i);
      // Moves on by one element, not two, to find the next pair: in A, B, list, A is skipped and B
      // is still read with its list.
      ++i;
      continue;
    }
    i += 2;
    const int32 count = qRdrListCount(list) - 1;
    qSndSet* set = new qSndSet{strdup(name->value.s), 0, nullptr, 0};
    // Room for every entry, including those skipped below. The count is -1 for a list without even
    // a header, hence the lower bound.
    set->sounds = NewSoundRecords(count > 0 ? count : 0);
    for (int32 k = 0; k < count; ++k) {
      qRdrNode* entry = &list->value.list[k + 1];
      // Indexed by the sounds accepted so far, not by k, so skipped entries leave no gaps.
      qSndSound* s = &set->sounds[set->count];
      if (qRdrListCount(entry) < 3 || !IsString(&entry->value.list[1]) || !IsString(&entry->value.list[2])) {
        qERR(QERR_WARNING, "sound %d of set %s has no name or file; skipped", k, set->name);
        continue;
      }
      s->kind = QSND_KIND_SOUND;
      // Name and file point into the definitions tree, unlike the set's name, which is a copy. The
      // tree therefore has to outlive the sets.
      s->name = entry->value.list[1].value.s;
      s->file = entry->value.list[2].value.s;
      s->volume = 1.0f;
      s->minDistance = kDefaultMinDistance;
      s->maxDistance = kDefaultMaxDistance;
      s->minFrequency = 20000.0f;
      s->maxFrequency = 90000.0f;
      s->a3dDistanceScale = 1.0f;
      SetQualityDefaults(s);
      if (syntax == 2) ReadEntrySyntax2(entry, s);
      else ReadEntrySyntax1(entry, s);
      ++set->count;
    }
    g.sets.push_back(set);
  }
}

void ReadDefinitions() {
  qRdrNode* tree = g.definitions;
  int syntax = 1;
  // A missing SYNTAX means 1, but one that cannot be read as an integer gives 0, and then nothing
  // at all is read.
  if (qRdrFindKey(tree, "SYNTAX") != nullptr && !qRdrGetInt(tree, "SYNTAX", &syntax)) syntax = 0;
  if (syntax != 1 && syntax != 2) return;
  // The result is ignored, so a missing CD does not stop the sounds from loading. This needs the
  // mixer already open in mixer mode, since a virtual CD streams through it.
  qSndCdOpen(qRdrFindKey(tree, "CD_TRACKS"));
  if (const char* path = qRdrGetString(tree, "SOUND_PATH")) {
    if (g.soundPath == nullptr) g.soundPath = qUtlPathListNew(path);
    else qUtlPathListAdd(g.soundPath, path);
  }
  float speed = 0;
  if (qRdrGetFloat(tree, "SPEED_OF_SOUND", &speed)) qSndSetSpeedOfSound(speed);
  if (qRdrNode* sets = qRdrFindKey(tree, "SETS"); sets != nullptr && sets->type == QRDR_LIST) {
    ReadSets(sets, syntax);
  } else {
    qERR(QERR_WARNING, "the sound definitions have no SETS list");
  }
  // qSndReadGroups records the calling thread as the scene's, and groups start on that thread
  // alone, so the opening has to happen there.
  if (qRdrNode* groups = qRdrFindKey(tree, "SOUND_GROUPS")) qSndReadGroups(groups);
}

bool Start3D() {
  std::string error;
  g.device3d = plat::snd3dOpen(&error);
  if (g.device3d == nullptr) {
    std::printf("A3D: Not registered in the registration database.\n");
    std::fflush(stdout);
    return false;
  }
  return true;
}

bool StartMixer() {
  g.device = plat::sndOpenDevice();
  if (g.device == nullptr) {
    qSndReportDsError(plat::kSndErrNoDriver, __FILE__, __LINE__);
    return false;
  }
  return true;
}

}  // namespace

// Prepares the state without opening a device; Open refuses to run before it. A second call
// returns 0 until qSndShutdown.
int32 qSndInit(HWND window) {
  Guard lock(Lock());
  if (g.initialised) return 0;
  const int32 mode = g.apiMode;  // set before the start by the SoundAPI setting
  g.initialised = 1;
  g.open = 0;
  g.window = window;
  g.apiMode = mode;
  g.definitions = nullptr;
  g.soundPath = nullptr;
  g.cueSound = nullptr;
  g.cueVoice = nullptr;
  g.cueIndex = 0;
  g.lastCue = QSND_NO_LAST_CUE;
  CdReset();
  g.soundLOD = SettingValue<int32>("SoundLOD", QCFG_INT, &g.defaultLOD);
  g.muteSetting = SettingValue<int32>("MuteSound", QCFG_INT, &g.defaultMute);
  g.masterVolume = SettingValue<float>("SoundVolume", QCFG_FLOAT, &g.defaultVolume);
  // The counter takes the setting's value once, here; later changes of the setting reach
  // muteSetting but not this count.
  g.muteCount = *g.muteSetting;
  g.voicesEnabled = 1;
  return 1;
}

// Refused while a device is open, because existing voices belong to the API they were made with.
int32 qSndSetApi(int32 mode) {
  Guard lock(Lock());
  if (g.open) return 0;
  g.apiMode = mode;
  return 1;
}

int32 qSndGetApi() {
  Guard lock(Lock());
  return g.apiMode;
}

int32 qSndIsStarted() {
  Guard lock(Lock());
  return g.initialised;
}

int32 qSndIsOpen() {
  Guard lock(Lock());
  return g.open;
}

HWND qSndGetWindow() {
  Guard lock(Lock());
  return g.window;
}

int32 qSndOpen(HWND window, const char* definitionFile) { return qsnd::Open(window, definitionFile, nullptr); }

// Takes ownership of tree: it is freed on the early failures and otherwise kept in g.definitions.
int32 qsnd::Open(HWND window, const char* definitionFile, qRdrNode* tree) {
  Guard lock(Lock());
  if (g.open || !g.initialised) {
    qRdrFree(tree);
    return 0;
  }
  if (window != nullptr) g.window = window;
  // The fallback is written back to g.apiMode, so the next test starts the mixer and CreateBuffers
  // later takes the mixer branch.
  if (g.apiMode == QSND_API_3D && !Start3D()) g.apiMode = QSND_API_MIXER;
  if (g.apiMode == QSND_API_MIXER && !StartMixer()) {
    qRdrFree(tree);
    return 0;
  }
  g.open = 1;
  if (tree != nullptr) {
    qRdrFree(g.definitions);
    g.definitions = tree;
  }
  // qSndCloseDevice keeps the definitions, so a reopening without a tree reads the old ones again
  // and does not look at definitionFile.
  if (g.definitions == nullptr) g.definitions = definitionFile ? qRdrOpen(definitionFile) : nullptr;
  if (g.definitions == nullptr) {
    qERR(QERR_ERROR, "Failed to find menu sounds (%s)", definitionFile ? definitionFile : "(null)");
    // The device stays open here despite the 0, so raw sounds can still be created.
    return 0;
  }
  ReadDefinitions();
  return 1;
}

int32 qSndCloseDevice() {
  Guard lock(Lock());
  if (!g.initialised || !g.open) return 0;
  // The order matters: the virtual CD streams into the mixer, group members point to sounds in the
  // sets, and voices are released while their device exists. The devices therefore go last.
  qSndCdStop();
  qSndCdClose();
  qSndShutdownGroups();
  FreeSets();
  qSndStopFades();
  // Raw sounds stay with their callers, unloaded: their buffers go with the device.
  for (qSndSound* raw : g.rawSounds) qSndReleaseSound(raw);
  EndCuePlay(nullptr);
  g.device.reset();
  g.device3d.reset();
  g.open = 0;
  return 1;
}

int32 qSndShutdown() {
  Guard lock(Lock());
  qSndShutdownGroups();
  // Returns early when no device is open, which is why the steps around it are repeated here; on
  // emptied state they find nothing left to do.
  qSndCloseDevice();
  CdReset();
  FreeSets();
  qSndStopFades();
  // Freed after the groups and sets, whose names point into this tree.
  g.definitions = qRdrFree(g.definitions);
  g.soundPath = qUtlPathListFree(g.soundPath);
  // Back to the initial state, so that the engine can start the module again.
  // Slots keep their generations, so that handles from before the shutdown stay stale; the API
  // mode stays as the settings gave it.
  std::vector<VoiceRec> voices = std::move(g.voices);
  // Kept across the reset so that callers can still pass their raw sounds to qSndFreeRawSound.
  std::vector<qSndSound*> raw = std::move(g.rawSounds);
  const int32 mode = g.apiMode;
  g = State{};
  g.apiMode = mode;
  g.rawSounds = std::move(raw);
  g.voices.resize(voices.size());
  // Slot 0 is not put on the free list. With 4 slots the pushes are 3, 2, 1, and each generation
  // goes up by one so that an old handle no longer matches.
  for (size_t i = 1; i < voices.size(); ++i) {
    g.voices[i].generation = voices[i].generation + 1;
    g.freeSlots.push_back(u32(voices.size() - i));
  }
  return 1;
}
