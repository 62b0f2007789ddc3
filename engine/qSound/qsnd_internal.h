// qSound's module state and the helpers its files share (groups and CD audio too). Not part of
// the module's interface; tests include it to look at the devices.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio3d/audio3d.h"
#include "qSound/qsound.h"

struct qList;
struct qRdrNode;

namespace qsnd {

// One voice slot. A handle names a slot and the generation it was handed out in.
struct VoiceRec {
  u32 generation = 1;
  bool used = false;
  u32 reserved = 0;
  plat::SndBuffer* buffer = nullptr;  // mode 0
  u32 source = 0;                     // mode 1
  Vec3 position{}, velocity{};
  int32 levelMb = 0;  // mode 0
  float gain = 0;     // mode 1
  u32 positioned = 0;
  qSndSound* owner = nullptr;
  bool HasBuffer() const { return buffer != nullptr || source != 0; }
};

struct Fade {
  float target, current;
  qSndVoice* voice;
  int32 stopAtEnd;
};

struct State {
  int32 initialised = 0;
  int32 open = 0;
  HWND window = nullptr;
  int32 apiMode = 0;
  std::unique_ptr<plat::SndDevice> device;      // mode 0
  std::unique_ptr<plat::Snd3DDevice> device3d;  // mode 1
  qRdrNode* definitions = nullptr;
  qList* soundPath = nullptr;
  // Live setting values (or the module's defaults below when a setting does not exist).
  int32* soundLOD = nullptr;
  int32* muteSetting = nullptr;
  float* masterVolume = nullptr;
  int32 defaultLOD = 0, defaultMute = 0;
  float defaultVolume = 1.0f;
  int32 muteCount = 0;
  int32 voicesEnabled = 1;
  float speedOfSound = 345.0f, invSpeedOfSound = 1.0f / 345.0f;
  int32 useBanks = 1;
  std::vector<qSndSet*> sets;
  std::vector<qSndSet*> loadingSets;  // whose WAV files are being read outside the lock
  u32 setsGeneration = 0;             // counts the times the sets were freed
  // Cue play.
  qSndSound* cueSound = nullptr;
  qSndVoice* cueVoice = nullptr;
  u32 cueIndex = 0, lastCue = QSND_NO_LAST_CUE;
  // Listener.
  int32 listenerSet = 0;
  Matrix3x4 listenerMatrix{};
  Vec3 listenerVelocity{};
  qSndListener listener{};
  std::vector<Fade> fades;
  std::vector<VoiceRec> voices = std::vector<VoiceRec>(1);  // slot 0 is never used
  std::vector<u32> freeSlots;
  std::vector<qSndSound*> rawSounds;  // made by qSndNewRawSound, not yet freed
};

extern State g;
// The module lock (recursive: public calls may nest).
std::recursive_mutex& Lock();
using Guard = std::lock_guard<std::recursive_mutex>;

// ---- Voice handles: bit 0 tags a group instance, bits 1..31 the slot, 32..63 the generation.
static_assert(sizeof(uintptr_t) == 8, "voice handles carry a 32-bit generation");
inline qSndVoice* MakeHandle(u32 slot, u32 generation, bool group) {
  return reinterpret_cast<qSndVoice*>((uintptr_t(generation) << 32) | (uintptr_t(slot) << 1) | (group ? 1u : 0u));
}
inline bool IsGroupHandle(const qSndVoice* h) { return (reinterpret_cast<uintptr_t>(h) & 1u) != 0; }
inline u32 HandleSlot(const qSndVoice* h) { return u32((reinterpret_cast<uintptr_t>(h) >> 1) & 0x7FFFFFFFu); }
inline u32 HandleGeneration(const qSndVoice* h) { return u32(reinterpret_cast<uintptr_t>(h) >> 32); }

// The voice a handle names now; null for null, stale, group or foreign handles.
VoiceRec* Voice(qSndVoice* handle);
qSndVoice* NewVoice(qSndSound* owner);
void FreeVoice(qSndVoice* handle);  // releases its buffer too

// ---- Back-end operations on a voice's buffer (by mode); failures are reported by name.
int32 BufPlay(VoiceRec& v, bool loop);
int32 BufStop(VoiceRec& v);
bool BufIsPlaying(VoiceRec& v);
int32 BufApplyLevel(VoiceRec& v, bool muted);  // the voice's level, or silence
int32 BufSetPan(VoiceRec& v, int32 pan);
int32 BufSetStart(VoiceRec& v, u32 byteOffset);
void BufRelease(VoiceRec& v);
bool BufDuplicate(VoiceRec& from, VoiceRec& to);

bool Muted();
float MasterVolume();

// Buffers of a sound from a walked WAV (qsnd_create); 1 or 0.
class CQWaveView;
int32 CreateBuffers(qSndSound* sound, const qSndWaveFormat& format, const u8* data, u32 length, const u32* cuePositions,
                    int32 cueCount, const char* path);
// Every set's records unloaded and retired (qsnd_set).
void FreeSets();
// The sound records of a set, kept for the program's life once retired.
qSndSound* NewSoundRecords(int32 count);
void RetireSoundRecords(qSndSound* sounds, int32 count);
// The cue play of the sound (or of any sound when null) ends.
void EndCuePlay(qSndSound* sound);
// The voice's fades are dropped.
void DropFades(qSndVoice* voice);
// The level in the mode's unit for a linear factor.
void SetVoiceLevel(VoiceRec& v, float linear);

// The CD-audio state back to the pre-start's (closing the CD when open); qSndInit and
// qSndShutdown call it.
void CdReset();
// The names of CD_TRACKS read at the CD's open, as "name=track" (tests).
std::vector<std::string> CdTrackNames();
// The state of a group instance (0 start .. 4 finished), -1 for a stale handle (tests).
int32 GroupInstanceState(qSndVoice* instance);
// Free the records of retired groups and sets, which callers may still hold: only for a program
// that knows none does (fuzz targets, between inputs, so that a long campaign does not grow).
void FreeRetiredGroups();
void FreeRetiredSounds();

// A float, or an int as a float, of a definition; false for other types (and null).
bool NumberOf(const qRdrNode* n, float* out);

// qSndOpen, with the definitions given as a tree (owned by the module from then on) instead of
// read from the archives; the fuzz target's way in.
int32 Open(HWND window, const char* definitionFile, qRdrNode* tree);

// The bodies of the entry points that qsnd_voice.cpp keeps together (the scene graph's tests
// stand in for exactly those).
qSndSound* Find(const char* name);
qSndVoice* Play(qSndSound* sound, const Vec3* position, float level, const Vec3* velocity, bool positional);
int32 Update3D(qSndVoice* voice, const Vec3* position, const Vec3* velocity, int32 doppler);
int32 StopVoice(qSndVoice* voice);
int32 Reserve(qSndVoice* voice, bool reserve);

}  // namespace qsnd
