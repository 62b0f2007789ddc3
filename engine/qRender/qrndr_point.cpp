// Light points and lens flares: none are queued yet, so there is nothing to empty.
#include "qRender/qrender.h"

void qRndrClearPoints() {}
void qRndrClearFlares() {}
