// Sound sets: loading from the banks chosen by SoundLOD or from loose files along SOUND_PATH,
// unloading, the set list, the retired sound records, the master volume and the voice switch.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "qError/qerror.h"
#include "qSound/qsnd_internal.h"
#include "qSound/qsnd_wave.h"
#include "qUtil/qarchive.h"
#include "qUtil/qutil.h"

using namespace qsnd;

namespace {

const char* const kBanks[3] = {"soundsH.qbd", "soundsM.qbd", "soundsL.qbd"};

// Records of freed sets: callers may still hold pointers to them, so they stay allocated (and
// reachable) until the process ends.
struct RetiredRecords {
  std::vector<qSndSound*> arrays;
  void FreeAll() {
    for (qSndSound* a : arrays) delete[] a;
    arrays.clear();
  }
  ~RetiredRecords() { FreeAll(); }
};
RetiredRecords& Retired() {
  static RetiredRecords r;
  return r;
}

qSndSet* FindSet(const char* name) {
  if (name == nullptr) return nullptr;
  for (qSndSet* s : g.sets) {
    if (std::strcmp(s->name, name) == 0) return s;
  }
  return nullptr;
}

bool Loading(const qSndSet* set) {
  for (const qSndSet* s : g.loadingSets) {
    if (s == set) return true;
  }
  return false;
}

void StopLoading(qSndSet* set) {
  auto& v = g.loadingSets;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] == set) {
      v.erase(v.begin() + std::ptrdiff_t(i));
      return;
    }
  }
}

struct Job {
  int32 index;
  std::string file;
  bool loaded = false;
};

// Makes the buffers of sound `job.index` of the set when the set still exists; false when the
// sets were freed meanwhile (the load is then abandoned).
bool Create(qSndSet* set, u32 generation, Job& job, CQWave& wave) {
  Guard lock(Lock());
  if (g.setsGeneration != generation) return false;
  qSndSound* s = &set->sounds[job.index];
  job.loaded = qSndCreateBuffers(s, &wave) != 0;
  if (job.loaded) s->flags |= QSND_LOADED;
  else s->flags &= ~u32(QSND_LOADED);
  return true;
}

// The first bank that opens, in the cyclic order H, M, L from the one of SoundLOD.
bool OpenBank(CQArchive* bank, int32 lod, qList* path) {
  lod = lod < 0 ? 0 : lod > 2 ? 2 : lod;
  for (int32 k = 0; k < 3; ++k) {
    const char* name = kBanks[(lod + k) % 3];
    std::string file = qUtlFileExists(name) ? std::string(name) : qUtlPathFind(path, name);
    if (!file.empty() && bank->OpenRead(file.c_str())) return true;
  }
  return false;
}

}  // namespace

namespace qsnd {

qSndSound* NewSoundRecords(int32 count) { return new qSndSound[count > 0 ? count : 1](); }

void RetireSoundRecords(qSndSound* sounds, int32 count) {
  for (int32 i = 0; i < count; ++i) {
    qSndSound* s = &sounds[i];
    qSndReleaseSound(s);
    for (qSndQuality* q : {&s->high, &s->med, &s->low}) {
      std::free(q->file);
      q->file = nullptr;
    }
    // Their texts go with the definitions: nothing finds or plays a retired record.
    s->name = s->file = nullptr;
    s->flags = 0;
    s->cueCallback = nullptr;
  }
  Retired().arrays.push_back(sounds);
}

void FreeRetiredSounds() {
  Guard lock(Lock());
  Retired().FreeAll();
}

void FreeSets() {
  for (qSndSet* set : g.sets) {
    RetireSoundRecords(set->sounds, set->count);
    std::free(set->name);
    delete set;
  }
  g.sets.clear();
  g.loadingSets.clear();
  ++g.setsGeneration;
}

}  // namespace qsnd

int32 qSndLoadSet(const char* setName) {
  qSndSet* set = nullptr;
  u32 generation = 0;
  int32 lod = 0, useBanks = 0;
  qList* path = nullptr;
  std::vector<Job> jobs;
  {
    Guard lock(Lock());
    set = FindSet(setName);
    if (set == nullptr || set->loaded || Loading(set)) return 0;
    generation = g.setsGeneration;
    lod = g.soundLOD ? *g.soundLOD : 0;
    useBanks = g.useBanks;
    path = g.soundPath;
    for (int32 i = 0; i < set->count; ++i) {
      const qSndSound* s = &set->sounds[i];
      if (s->file != nullptr && !(s->flags & QSND_LOADED)) jobs.push_back({i, s->file});
    }
    g.loadingSets.push_back(set);
  }
  // The files are read without the lock, so that the other thread plays on meanwhile.
  if (useBanks) {
    CQArchive bank;
    if (OpenBank(&bank, lod, path)) {
      for (Job& job : jobs) {
        CQWave wave(job.file.c_str());
        if (wave.ReadFromArchive(&bank) && !Create(set, generation, job, wave)) return 1;
      }
      bank.Close();
    }
  }
  for (Job& job : jobs) {
    if (job.loaded) continue;
    const std::string file = qUtlPathFind(path, job.file.c_str());
    if (file.empty()) continue;
    CQWave wave(file.c_str(), 1);
    if (wave.loaded && !Create(set, generation, job, wave)) return 1;
  }
  Guard lock(Lock());
  if (g.setsGeneration == generation) {
    StopLoading(set);
    set->loaded = 1;
  }
  return 1;
}

int32 qSndUnloadSet(const char* setName) {
  Guard lock(Lock());
  qSndSet* set = FindSet(setName);
  if (set == nullptr || !set->loaded) return 0;
  for (int32 i = 0; i < set->count; ++i) qSndReleaseSound(&set->sounds[i]);
  set->loaded = 0;
  return 1;
}

void qSndSetUseBanks(int32 flag) {
  Guard lock(Lock());
  g.useBanks = flag;
}

float qSndSetMasterVolume(float volume) {
  Guard lock(Lock());
  if (g.masterVolume) *g.masterVolume = volume;
  return volume;
}

float qSndScaleMasterVolume(float factor) {
  Guard lock(Lock());
  const float before = MasterVolume();
  if (g.masterVolume) *g.masterVolume = before * factor;
  return before;
}

float qSndGetMasterVolume() {
  Guard lock(Lock());
  return MasterVolume();
}

void qSndEnableVoices(int32 flag) {
  Guard lock(Lock());
  g.voicesEnabled = flag;
}

qSndSet* qSndGetSet(int32 index) {
  Guard lock(Lock());
  return index >= 0 && size_t(index) < g.sets.size() ? g.sets[size_t(index)] : nullptr;
}

int32 qSndGetSetCount() {
  Guard lock(Lock());
  return int32(g.sets.size());
}

qSndSound* qSndSetGetSound(qSndSet* set, int32 index) {
  Guard lock(Lock());
  return set != nullptr && index >= 0 && index < set->count ? &set->sounds[index] : nullptr;
}
