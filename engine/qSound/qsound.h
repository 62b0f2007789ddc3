// qSound: sound effects, 3D voices, sound groups and CD-audio music.
//
// Owns the sound device, the loaded sound sets and the CD device. Of it, only the CD-audio
// notification and stop exist so far; until the module starts, no CD device is open.
// Main thread only.
#pragma once

#include "qMath/qmath_types.h"
#include "qtypes.h"

// A sound definition (or sound group) and one playing voice; callers hold them by pointer only.
struct qSndSound;
struct qSndVoice;

// The CD-audio notification flag of a play that ran to its end.
enum : WPARAM { QSND_MCI_NOTIFY_SUCCESSFUL = 1 };

// A CD-audio notification (flags, device id): restarts a looping track that ended; nothing
// otherwise (and nothing while no CD device is open).
void qSndCdNotify(WPARAM flags, LPARAM deviceId);

// Stops CD playback; 1 when something was stopped, 0 when the CD is not open or not playing.
int32 qSndCdStop();

// ---- Sounds and voices -----------------------------------------------------------------------
// Until the sound device is started there are no sound sets: nothing is found and nothing plays.

// A loaded sound of that name from every sound set, else a sound group of that name; null when
// there is none, for a null name, or before the sound device is started.
qSndSound* qSndFind(const char* name);
// Starts the sound (or group) without position; null when it does not start.
qSndVoice* qSndPlay(qSndSound* sound, float volume);
// Starts the sound at a world position (velocity in world units per second, or null); null when
// it does not start.
qSndVoice* qSndPlay3D(qSndSound* sound, const Vec3* position, float volume, const Vec3* velocity);
// Moves a playing voice's 3D source; -1 when sound is not started or the voice is null.
int32 qSndVoiceUpdate3D(qSndVoice* voice, const Vec3* position, const Vec3* velocity, int32 flag);
// Stops one voice; -1 when sound is not started or the voice is null.
int32 qSndStopVoice(qSndVoice* voice);
// Marks the voice reserved so that it is not reused for another sound: 1 when it was reserved
// now, 0 for null or an already reserved voice.
int32 qSndVoiceReserve(qSndVoice* voice);
// Clears the reserved mark: 1 when it was reserved.
int32 qSndVoiceUnreserve(qSndVoice* voice);

// ---- Module start and the 3-D listener ----------------------------------------------------------
// The pre-start clears the module state, remembers the window and reads the settings "SoundLOD",
// "MuteSound" and "SoundVolume" (defaults 0, 0 and 1.0 when missing); no device is opened by it.

// 1 the first time, 0 when already started.
int32 qSndInit(HWND window);
// Stops the CD, forgets the sound state and the settings read; returns 1.
int32 qSndShutdown();
// Takes the listener from a camera-to-world matrix: position = translation, facing = negated
// third row, up = second row, velocity in world units per second (null: 0); marks it changed.
// 0; 1 for a null matrix (nothing changes).
int32 qSnd3DSetListener(const Matrix3x4* listener, const Vec3* velocity);
// The speed of sound in world units per second (343 until a sound definition sets it).
float qSndGetSpeedOfSound();

// What the module holds, for the engine's own checks.
struct qSndListener {
  Vec3 position, facing, up, velocity;
  int32 changed;
};
const qSndListener* qSndGetListener();
int32 qSndIsStarted();
HWND qSndGetWindow();
