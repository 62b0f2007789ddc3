// CD-audio music. No CD device is opened until the sound module starts, so there is never a
// track to loop or to stop yet.
#include "qSound/qsound.h"

void qSndCdNotify(WPARAM /*flags*/, LPARAM /*deviceId*/) {}

int32 qSndCdStop() { return 0; }
