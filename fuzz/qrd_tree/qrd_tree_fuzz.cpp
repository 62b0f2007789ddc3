// The data-tree reader on arbitrary member bytes, then the lookups and the text form of
// whatever it accepted.
#include <cstdint>

#include "platform/fs/fs.h"
#include "qReader/qreader.h"
#include "tools/qrdc/qrd_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HANDLE h = plat::FileOpenMemory(data, size);
  if (h == nullptr) return 0;
  qRdrNode* root = qRdrNewNodes(0, 1);
  if (qRdrRead(h, root) > 0) {
    int i = 0;
    float f = 0;
    qRdrGetInt(root, "A", &i);
    qRdrGetFloat(root, "POINTS", &f);
    qRdrGetString(root, "CRATER");
    qRdrFindKeyFrom(root, "", 2);
    QrdToText(root);
  }
  qRdrFree(root);
  plat::FileClose(h);
  return 0;
}
