// qUtil files: the drive finder, existence and size, the length-prefixed string read, and the
// module's start and shutdown.
#include <cstdlib>
#include <string>

#include "platform/bytes/bytes.h"
#include "platform/drives/drives.h"
#include "platform/fs/fs.h"
#include "qError/qerror.h"
#include "qUtil/qutil.h"
#include "qUtil/qutl_internal.h"

// Answers questions about files, finds one on drives of a given kind and reads length-prefixed
// strings, through the platform's file layer. The start has nothing to set up; the shutdown frees
// the default directory list and puts back the clock and the numbered names.
int32 qUtlInit() { return 0; }

int32 qUtlShutdown() {
  qUtlPathListFreeDefault();
  qUtlClockRestore();
  qUtlNumberedNameRestore();
  return 0;
}

std::string qUtlFindOnDrives(int32 driveType, const char* relativePath) {
  if (relativePath == nullptr || (driveType != QUTL_DRIVE_FIXED && driveType != QUTL_DRIVE_CDROM)) return {};
  for (const plat::DriveRoot& drive : plat::DriveList()) {
    if (drive.type != driveType) continue;
    std::string candidate = drive.root + relativePath;
    if (plat::Exists(candidate)) return candidate;
  }
  return {};
}

int32 qUtlFileExists(const char* path) { return (path != nullptr && plat::Exists(path)) ? 1 : 0; }

int32 qUtlPathExists(const char* path) { return qUtlFileExists(path); }

int32 qUtlFileSize(FILE* stream) {
  if (stream == nullptr) return 0;
  // The size is the position at the end, so the old position is saved first and put back after. A
  // stream that cannot seek gives 0.
  const long here = std::ftell(stream);
  if (here < 0 || std::fseek(stream, 0, SEEK_END) != 0) return 0;
  const long size = std::ftell(stream);
  std::fseek(stream, here, SEEK_SET);
  return size < 0 ? 0 : static_cast<int32>(size);
}

int32 qUtlReadString(HANDLE file, char** out) {
  if (out == nullptr) return 0;
  *out = nullptr;
  uint8_t raw[4];
  const int64_t got = plat::FileRead(file, raw, sizeof raw);
  if (got < 4) return got > 0 ? static_cast<int32>(got) : 0;
  const int32 n = plat::LoadS32LE(raw);
  // A damaged length must not size the allocation: it is checked against what is really left.
  const int64_t left = plat::FileRemaining(file);
  // With 10 bytes left a length of 10 passes and 11 is refused; the file then stands just after
  // the length.
  if (n < 0 || n > left) {
    qERR(QERR_ERROR, "qUtlReadString: string length %d with %lld bytes left", n,
         static_cast<long long>(left));
    return 4;
  }
  // The extra zeroed byte terminates the text, even when the body below comes up short.
  char* text = static_cast<char*>(std::calloc(static_cast<size_t>(n) + 1, 1));
  if (text == nullptr) {
    qERR(QERR_ERROR, "qUtlReadString: out of memory for %d bytes", n);
    return 4;
  }
  *out = text;
  if (n == 0) return 4;
  const int64_t body = plat::FileRead(file, text, static_cast<size_t>(n));
  // A short body still leaves the block with the caller: length 20 with 6 bytes read returns 10.
  return 4 + static_cast<int32>(body > 0 ? body : 0);
}
