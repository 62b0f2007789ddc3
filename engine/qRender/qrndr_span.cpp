// Span buffer: until rows of spans are kept, every insertion and emission returns no pieces,
// so the rasterizers that go through slots spanInsert and spanEmit draw nothing.
#include "qRender/qrender.h"

int32 qRndrAllocSpanBuffer(int32 rows) {
  (void)rows;
  qRndrRoutines.spanInsert = qRndrSpanInsert;
  qRndrRoutines.spanEmit = qRndrSpanEmit;
  return 0;
}

int32 qRndrFreeSpanBuffer() { return 0; }

void qRndrSpanInsert(qRndrSpan** pieces, int32 row, int32* count) {
  (void)pieces;
  (void)row;
  if (count != nullptr) {
    *count = 0;
  }
}

void qRndrSpanEmit(qRndrSpan** pieces, int32 row, int32* count) {
  (void)pieces;
  (void)row;
  if (count != nullptr) {
    *count = 0;
  }
}
