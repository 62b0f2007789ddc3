// Sound groups. They are not built yet: no group is read from the definitions, so none is found
// or started, and no group instance is ever handed out.
#include "qSound/qsound.h"

int32 qSndReadGroups(qRdrNode* /*soundGroups*/) { return 0; }

qSndGroup* qSndFindGroup(const char* /*name*/) { return nullptr; }

qSndVoice* qSndStartGroup(qSndGroup* /*group*/, int32 /*positional*/, float /*level*/, const Vec3* /*position*/,
                          const Vec3* /*velocity*/) {
  return nullptr;
}

int32 qSndStopGroupInstance(qSndVoice* /*instance*/) { return 0; }

int32 qSndShutdownGroups() { return 1; }
