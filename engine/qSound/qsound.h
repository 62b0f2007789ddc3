// qSound: sound effects, 3D voices, sound groups and CD-audio music.
//
// Owns the sound device, the loaded sound sets and the CD device. Of it, only the CD-audio
// notification and stop exist so far; until the module starts, no CD device is open.
// Main thread only.
#pragma once

#include "qtypes.h"

// The CD-audio notification flag of a play that ran to its end.
enum : WPARAM { QSND_MCI_NOTIFY_SUCCESSFUL = 1 };

// A CD-audio notification (flags, device id): restarts a looping track that ended; nothing
// otherwise (and nothing while no CD device is open).
void qSndCdNotify(WPARAM flags, LPARAM deviceId);

// Stops CD playback; 1 when something was stopped, 0 when the CD is not open or not playing.
int32 qSndCdStop();
