// The 3D-device model draw routine. Model drawing through the device is not built yet: a call
// draws nothing.
#include "qModel/vmod_init.h"

int32 vModDrawModelHardware(vwNode* node, u32 clipMask) {
  (void)node;
  (void)clipMask;
  return 0;
}
