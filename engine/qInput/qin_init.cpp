// Input start, devices and activation. The devices come with the module's start; before it
// there is nothing to resume, suspend or release.
#include "qInput/qinput.h"

int32 qInMouseRelease() { return 1; }

void qInActivate() {}

void qInDeactivate() {}
