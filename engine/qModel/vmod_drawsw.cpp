// The software model draw routine. Model drawing for the span renderer is not built yet: a call
// draws nothing.
#include "qModel/vmod_init.h"

int32 vModDrawModelSoftware(vwNode* node, u32 clipMask) {
  (void)node;
  (void)clipMask;
  return 0;
}
