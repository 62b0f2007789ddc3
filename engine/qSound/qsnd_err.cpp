// The error reports of the sound operations: the mixer's and the 3D API's failures by name to
// the diagnostics sink, and the CD-audio device's by text to stderr.
#include <cstdio>

#include "platform/audio/audio.h"
#include "platform/audio3d/audio3d.h"
#include "platform/mci/mci.h"
#include "qError/qerror.h"
#include "qSound/qsound.h"

namespace {

int32 ReportByName(const char* api, const char* name, const char* file, int32 line) {
  char text[256];
  std::snprintf(text, sizeof text, "%s(%d): %s error %s", file, line, api, name != nullptr ? name : "UNKNOWN");
  qErrPrintf(QERR_ERROR, file, line, "%s", text);
  return 0;
}

}  // namespace

int32 qSndReportDsError(int32 result, const char* file, int32 line) {
  return result == 0 ? 1 : ReportByName("DirectSound", plat::sndErrorName(result), file, line);
}

int32 qSndReportA3dError(int32 result, const char* file, int32 line) {
  return result == 0 ? 1 : ReportByName("A3D", plat::snd3dErrorName(result), file, line);
}

int32 qSndReportMciError(int32 error, const char* file, int32 line) {
  std::fprintf(stderr, "%s(%d): MCIError [%.256s]\n", file, line, plat::mciErrorText(uint32_t(error)));
  return 0;
}
