// CD-audio music. The virtual CD does not exist yet, so no CD device ever opens: there is never
// a track to play, loop or stop.
#include "qSound/qsound.h"

int32 qSndCdOpen(qRdrNode* /*cdTracks*/) { return 0; }

int32 qSndCdClose() { return 1; }

void qSndCdNotify(WPARAM /*flags*/, LPARAM /*deviceId*/) {}

int32 qSndCdStop() { return 0; }
