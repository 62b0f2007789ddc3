// qSound: sound effects, 3D voices, fades, sound groups and CD-audio music.
//
// Owns the sound device (mode 0: our mixer, platform/audio; mode 1: the 3D sound API,
// platform/audio3d), the sound definitions read from "sounds.qrd", the sound sets with their
// qSndSound records and buffers, the voices, the listener, the fades and the cue play.
// Voices are handed out as opaque handles (slot and generation): a stale or foreign handle makes
// every operation a no-op with its failure result. qSndSound records are never freed while the
// program runs: a closed device or freed set leaves them unloaded and inert.
// Limits: five duplicate voices per sound (six plays at once); WAV files and bank members up to
// 64 MiB.
// Threads: any. One module lock guards the state (the briefing thread plays, stops, updates and
// unloads while the main thread loads); a set's WAV files are read outside it, and cue callbacks
// are called after it is released, so they may play and stop voices.
#pragma once

#include "qMath/qmath_types.h"
#include "qtypes.h"

struct qRdrNode;
struct qSndGroup;  // a sound group (below); starts with its kind so that it travels as a sound
struct qSndVoice;  // an opaque voice handle (never dereferenced)
struct qSndVoiceList;

// ---- Records ---------------------------------------------------------------------------------

enum : u32 {
  QSND_LOOPED = 0x1,
  QSND_PURGEABLE = 0x2,
  QSND_3D = 0x4,
  QSND_LOADED = 0x8,
  QSND_VOICE = 0x10,
  QSND_FREQUENCY = 0x20,
  QSND_HARDWARE = 0x40,
  QSND_STREAMING = 0x100,
};

enum : int32 {
  QSND_API_MIXER = 0,  // our mixer (the DirectSound-style buffers)
  QSND_API_3D = 1,     // the 3D sound API (OpenAL Soft)
  QSND_MAX_DUPLICATES = 5,
  QSND_SILENT = -10000,  // hundredths of a decibel
  QSND_NO_LAST_CUE = 999,
};

// A retired group keeps its record (callers may still hold it) but is neither found nor played.
enum : u32 { QSND_KIND_SOUND = 0, QSND_KIND_GROUP = 1, QSND_KIND_RETIRED_GROUP = 2 };

struct qSndSound;
// Called with the cue index and the sound as a cue point of a cue play falls due.
using qSndCueCallback = void (*)(int32 cue, qSndSound* sound);

// A HIGH, MED or LOW key of a definition: recorded only.
struct qSndQuality {
  char* file;  // a copy, or null
  int32 rate, bits, channels;
};

struct qSndSound {
  u32 kind;          // QSND_KIND_SOUND
  const char* file;  // WAV file or bank entry name (in the definitions; null once retired)
  const char* name;  // the key of qSndFind (likewise)
  u32 flags;         // QSND_*
  float volume;      // 0..1
  float minDistance, maxDistance;  // 50, 400
  float maxFrequency, minFrequency;  // 90000, 20000
  float baseFrequency;               // the WAV's rate (3D API only)
  float a3dDistanceScale;            // rolloff for the 3D API (A3DDIST)
  qSndCueCallback cueCallback;
  float cueStartTime;
  int32 cueCount;  // 0, or cue points + 1 (the last is the end of the data)
  float* cueTimes;
  float* cueDueTimes;
  u32* cueOffsets;  // bytes
  qSndVoice* primaryVoice;  // null while not loaded
  int32 duplicateCount;
  qSndVoice* duplicates[QSND_MAX_DUPLICATES];
  qSndQuality high, med, low;
};

struct qSndSet {
  char* name;
  int32 count;
  qSndSound* sounds;
  int32 loaded;
};

// The format of PCM data (the fields of a WAVEFORMATEX the module uses).
struct qSndWaveFormat {
  u16 formatTag;  // 1: PCM
  u16 channels;
  u32 samplesPerSec;
  u32 avgBytesPerSec;
  u16 blockAlign;
  u16 bitsPerSample;
};

// ---- Start, API mode, definitions ------------------------------------------------------------

// Pre-start: clears the module, remembers the window, takes the settings "SoundLOD",
// "MuteSound" and "SoundVolume" (module defaults 0, 0, 1.0 when missing; the settings must
// outlive the module's start). 1; 0 when already initialised.
int32 qSndInit(HWND window);
// 0 while the device is open (nothing changes); otherwise stores the mode; 1.
int32 qSndSetApi(int32 mode);
int32 qSndGetApi();
// Starts the device (mode 1 falls back to mode 0 when the 3D API cannot start) and reads the
// definition file from the open archives. 1; 0 when not initialised, already open, the device
// did not start, or the file was not found (the device then stays open).
int32 qSndOpen(HWND window, const char* definitionFile);
// Closes the CD, the groups, frees the sets and releases the device; 1, or 0 unless open.
int32 qSndCloseDevice();
// Closes everything, frees the definitions and the search path; the module is back at its
// initial state (a later qSndInit starts it again). 1.
int32 qSndShutdown();
int32 qSndIsStarted();  // initialised
int32 qSndIsOpen();
HWND qSndGetWindow();

// ---- Sets ------------------------------------------------------------------------------------

// Loads every sound of the set (banks soundsH/M/L.qbd by SoundLOD, then loose files along
// SOUND_PATH). 1, even when some sounds stay unloaded; 0 for an unknown or loaded set.
int32 qSndLoadSet(const char* setName);
// Releases the set's voices and buffers; 1, or 0 for an unknown or unloaded set.
int32 qSndUnloadSet(const char* setName);
// A loaded sound of that name (sets in order), else the group of that name; null when closed.
qSndSound* qSndFind(const char* name);
void qSndSetUseBanks(int32 flag);
// Writes SoundVolume; later plays use it. Returns the volume.
float qSndSetMasterVolume(float volume);
// Multiplies the master volume; returns the previous value.
float qSndScaleMasterVolume(float factor);
float qSndGetMasterVolume();
void qSndEnableVoices(int32 flag);  // 0: sounds flagged VOICE are refused
qSndSet* qSndGetSet(int32 index);   // null out of range
int32 qSndGetSetCount();
qSndSound* qSndSetGetSound(qSndSet* set, int32 index);

// ---- Voices and playback ---------------------------------------------------------------------

// Starts the sound (or group) without position at VOLUME x master x level; null when not open,
// not loaded, a VOICE sound while voices are off.
qSndVoice* qSndPlay(qSndSound* sound, float level);
// The same at a world position (velocity in world units per second, or null); a non-looping
// sound out of range does not start (null). A sound without the 3D flag plays at its level.
qSndVoice* qSndPlay3D(qSndSound* sound, const Vec3* position, float level, const Vec3* velocity);
// Plays from a cue point; cue callbacks fire through lastCue (QSND_NO_LAST_CUE: to the end).
qSndVoice* qSndPlayFromCue(qSndSound* sound, int32 cue, float level, int32 lastCue);
// Stops one voice (or ends a group instance): 0; -1 when not open or the handle is null or stale.
int32 qSndStopVoice(qSndVoice* voice);
// Stops every voice of the sound: 1; 0 for null, a group or an unloaded sound.
int32 qSndStop(qSndSound* sound);
// The voices playing now, for a pause; free with qSndVoiceListFree.
qSndVoiceList* qSndCapturePlaying();
int32 qSndVoiceListStop(qSndVoiceList* list);
// Restarts each voice, adjusted by the change of the master volume since the capture.
int32 qSndVoiceListResume(qSndVoiceList* list);
int32 qSndVoiceListFree(qSndVoiceList* list);
// Plays the voice again (from the start with rewind), its level raised by delta x 10000 mB
// (mode 0) or by a positive delta (mode 1). A resumed voice keeps its position otherwise.
void qSndVoiceResume(qSndSound* sound, qSndVoice* voice, int32 rewind, float levelDelta);
// Counts mutes up (on) or down (never below 0); writes MuteSound; silences or restores every
// playing voice. Returns whether sound was muted before; 0 when not initialised.
int32 qSndMute(int32 on);
int32 qSndIsMuted();
// Frequency 20000 + 70000 x clamp(x, 0, 1) (mode 0; the sound needs FREQUENCY), or that over
// the WAV's rate as pitch (mode 1). 1; 0 when refused; -1 for a group or a bad handle.
int32 qSndVoiceSetPitch(qSndVoice* voice, float x);
// Level = factor x master (VOLUME not applied), applied through the 3D update.
int32 qSndVoiceSetVolume(qSndVoice* voice, float factor);
void qSndSetCueCallback(qSndSound* sound, qSndCueCallback callback);
// 1 when the voice was reserved (or unreserved) now; 0 for null, stale or no change.
int32 qSndVoiceReserve(qSndVoice* voice);
int32 qSndVoiceUnreserve(qSndVoice* voice);
// Per frame: commits the 3D API's batch (unless noCommit), advances the fades by the frame
// clock's game delta and fires at most one due cue.
void qSndUpdate(int32 noCommit);
// A linear level as hundredths of a decibel: 0 at 1 or more, -10000 at 1/1024 or less,
// otherwise 1000 x log2(x) - 0.5, truncated.
int32 qSndVolumeToDb(float x);
// What a voice handle refers to now (null for a stale handle or a group instance).
qSndSound* qSndVoiceGetSound(qSndVoice* voice);
// 1 while the voice's buffer plays; 0 otherwise (also for a stale handle).
int32 qSndVoiceIsPlaying(qSndVoice* voice);

// ---- Buffers, raw sounds, 3D and fades -------------------------------------------------------

// Frees the cue arrays, the duplicates and the buffer of a sound; 1 (0 for a group).
int32 qSndReleaseSound(qSndSound* sound);
// A looping streaming sound outside every set for data the caller refills while it plays; null
// when the buffers cannot be made.
qSndSound* qSndNewRawSound(const qSndWaveFormat* format, const void* data, u32 length);
void qSndFreeRawSound(qSndSound* sound);
// The sound's buffer region (two pieces past the end); 1, or 0 when refused or for a group.
int32 qSndLockBuffer(qSndSound* sound, u32 offset, u32 bytes, void** first, u32* firstBytes, void** second,
                     u32* secondBytes);
int32 qSndUnlockBuffer(qSndSound* sound, void* first, u32 firstBytes, void* second, u32 secondBytes);
u32 qSndGetPlayPosition(qSndSound* sound);  // bytes; 0 for a group or a failure
// Takes the listener from a camera-to-world matrix (position = translation, facing = negated
// third row, up = second row) and its velocity; 1; -1 in mode 1 without a listener.
int32 qSnd3DSetListener(const Matrix3x4* listener, const Vec3* velocity);
// Applies the voice's level and 3D placement: 1; 0 beyond its range (mode 0) or a failed call;
// -1 for a group instance, a stale handle or a voice without a buffer.
int32 qSndVoiceUpdate3D(qSndVoice* voice, const Vec3* position, const Vec3* velocity, int32 doppler);
float qSndGetSpeedOfSound();  // 345 until SPEED_OF_SOUND is read
void qSndSetSpeedOfSound(float value);
// Fades the voice from its level towards target (hundredths of a decibel in mode 0, linear in
// mode 1) at 2500 per second, stopping it at the end when asked. 1; 0 for a bad handle.
int32 qSndFadeStart(qSndVoice* voice, float target, int32 stopAtEnd);
void qSndUpdateFades(float frameDelta);
void qSndStopFades();

// What the module holds of the listener, for the engine's own checks.
struct qSndListener {
  Vec3 position, facing, up, velocity;
  int32 changed;
};
const qSndListener* qSndGetListener();

// ---- Streams (qsnd_stream) -------------------------------------------------------------------
// 16-bit PCM supplied by its caller as it is mixed, at the master volume (mode 0 only: null in
// mode 1 or while closed). The pull runs on the mixer's thread under the mixer's lock and must
// not call the module. A stream closed with the device is gone; closing it later does nothing.

struct qSndStream;
using qSndStreamPull = u32 (*)(void* user, u8* out, u32 bytes);  // bytes written; fewer: silence
qSndStream* qSndOpenStream(u32 rate, u16 channels, qSndStreamPull pull, void* user);
void qSndCloseStream(qSndStream* stream);  // no pull runs after it; null and stale are ignored
// Mixes up to the clock on the null device; a caller that blocks while its stream plays (the
// MPEG player) calls it as it waits.
void qSndPumpStreams();

// ---- Sound groups (qsnd_grp) -----------------------------------------------------------------
// A group is a weighted choice among sounds or timed chains of sounds, with repeats and delays,
// defined under SOUND_GROUPS. qSndFind finds it by name when no loaded sound has that name, and
// qSndPlay / qSndPlay3D start an instance of it, which a scene node's callback advances once a
// frame by the frame clock's game delta. Instances travel as voice handles of their own kind; a
// handle of a retired instance is stale and every call with it does nothing.
// Limits: at most QSND_MAX_GROUP_INSTANCES instances at once (a group that plays itself cannot
// grow without end); instances start only while a scene node array exists, on the thread that
// read the groups (the scene graph's).

enum : int32 { QSND_MAX_GROUP_INSTANCES = 256 };

// One member of a group, or one later link of a member's chain.
struct qSndGroupEntry {
  int16 remaining;        // plays left; starts at playCount; 0 leaves the member out
  int16 playCount;        // PLAY_COUNT; -1 (unlimited) when not given or given as 0
  float delayPlay;        // DELAY_PLAY: seconds to wait before this entry plays
  float weight;           // WEIGHT: relative chance of the member being chosen
  const char* soundName;  // the sound or group to play (in the definitions); "NULL" is silence
  qSndSound* sound;       // what soundName found, kept once found (shared by all instances)
  qSndGroupEntry* next;   // the next link of the chain, or null
};

struct qSndGroup {
  u32 kind;            // QSND_KIND_GROUP; QSND_KIND_RETIRED_GROUP once the definitions are gone
  const char* name;    // in the definitions
  int32 dynamicWeights;  // DYNAMIC_WEIGHTS given
  int32 playSolo;        // PLAY_SOLO given: one instance at a time
  float dynamicWeight;   // the factor a chosen member's weight is multiplied by, 0..1
  int16 repeat;          // REPEAT: passes after the first; -1 for ever
  float delayRepeat;     // DELAY_REPEAT: seconds between passes
  float delayTermination;  // DELAY_TERMINATION: seconds the instance lingers after its last pass
  int32 memberCount;
  qSndGroupEntry* members;  // memberCount heads of chains
};

// Reads the groups of a SOUND_GROUPS list (newest first for the lookup); 1, 0 unless a list.
// Keys with a value of the wrong type keep their default and are reported.
int32 qSndReadGroups(qRdrNode* soundGroups);
qSndGroup* qSndFindGroup(const char* name);  // the newest group of that name, or null
// Starts an instance (qSndPlay: not positional; qSndPlay3D: positional, velocity may be null)
// and runs its start at once; null for a PLAY_SOLO group with an instance, without a node array,
// or past the instance limit.
qSndVoice* qSndStartGroup(qSndGroup* group, int32 positional, float level, const Vec3* position,
                          const Vec3* velocity);
// Ends the instance (it is retired in a later frame); 1 when it was live, 0 for a stale handle.
int32 qSndStopGroupInstance(qSndVoice* instance);
// Frees every group (their records stay, inert), every instance and the update node; 1.
int32 qSndShutdownGroups();

// ---- CD audio (qsnd_cd) ----------------------------------------------------------------------
// The music: tracks of the CD-audio device (platform/cdaudio: the virtual CD in data/cdaudio,
// streamed through the mixer), opened while the definitions are read and closed with the sound
// device. A play of mode 5 loops its track through the end-of-play notification, which the
// window's kMsgMciNotify brings to qSndCdNotify. Without a disc every call gives 0.

enum : int32 {
  QSND_CD_ONE_TRACK = 2,   // the track alone
  QSND_CD_LOOP_TRACK = 5,  // the track alone, again whenever it ends
  // Any other mode plays from the track to the end of the disc.
};
// Opens the device and reads CD_TRACKS ({name track} lists; null: none). 1 when open (also
// already), 0 when it cannot be opened or no disc is present.
int32 qSndCdOpen(qRdrNode* cdTracks);
int32 qSndCdClose();  // stops, closes and forgets the track list; 1
// Seeks to the track and plays it in the mode; 1, or 0 when closed or a command fails.
int32 qSndCdPlayTrack(int32 track, int32 mode);
// A notification from the window: a mode-5 play that ran to its end starts again.
void qSndCdNotify(WPARAM flags, LPARAM deviceId);
int32 qSndCdStop();  // 1 when stopped (the mode becomes 0); 0 when closed or the stop fails
// The auxiliary volume, 0..0xFFFF per side (a mono device: the mean, read back on both sides);
// 1, or 0 when closed or the device fails (the values last read or set stay).
int32 qSndCdGetVolume(u16* left, u16* right);
int32 qSndCdSetVolume(u16 left, u16 right);
int32 qSndCdGetTrackCount();    // while open, else 0
int32 qSndCdHasStereoVolume();  // while open, else 0

// ---- Error reports ---------------------------------------------------------------------------
// The mixer's and the 3D API's failures by name ("DSERR_INVALIDPARAM", "UNKNOWN" for codes
// without one) to the diagnostics sink: 1 for a result of 0 (success), else 0.
int32 qSndReportDsError(int32 result, const char* file, int32 line);
int32 qSndReportA3dError(int32 result, const char* file, int32 line);
// A CD-audio failure's text to stderr as "file(line): MCIError [text]"; 0.
int32 qSndReportMciError(int32 error, const char* file, int32 line);
