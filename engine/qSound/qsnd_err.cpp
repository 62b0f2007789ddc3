// The error reports of the sound operations. The names of the failures are not reported yet:
// each report only tells success (1) from failure (0).
#include "qSound/qsound.h"

int32 qSndReportDsError(int32 result, const char* /*file*/, int32 /*line*/) { return result == 0 ? 1 : 0; }

int32 qSndReportA3dError(int32 result, const char* /*file*/, int32 /*line*/) { return result == 0 ? 1 : 0; }

int32 qSndReportMciError(int32 /*error*/, const char* /*file*/, int32 /*line*/) { return 0; }
