// qEffect: the compiled animation file's name and the animation debug frame, both set by the
// scene scripts before the mission's contents load.
#include <cstring>

#include "qEffect/qeffect.h"
#include "qError/qerror.h"
#include "qVideo/qvideo.h"

namespace {

char g_animFile[QEFF_ANIM_FILE_NAME_MAX + 1];
int32 g_debugFrame;

}  // namespace

void AnimSetQBDFile(const char* name) {
  if (name == nullptr) return;
  if (std::strlen(name) > static_cast<size_t>(QEFF_ANIM_FILE_NAME_MAX)) {
    qERR(QERR_WARNING, "Animation QBD filename too long: %s\n", name);
    return;
  }
  std::strcpy(g_animFile, name);
}

const char* qEffAnimFileName() { return g_animFile; }

void AnimSetDebugFrame() { g_debugFrame = qVidFrameCount + 1; }

int32 qEffAnimDebugFrame() { return g_debugFrame; }

void qEffAnimNamesReset() {
  g_animFile[0] = '\0';
  g_debugFrame = 0;
}
