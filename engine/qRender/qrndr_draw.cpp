// Transparent and overwrite draw lists: none are queued yet, so there is nothing to empty.
#include "qRender/qrender.h"

void qRndrClearDrawLists() {}
