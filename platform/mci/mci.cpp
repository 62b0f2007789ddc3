// plat mci: error texts.
#include "platform/mci/mci.h"

namespace plat {

// Maps each code to a string literal, so the returned pointer stays valid for the whole run and
// must not be freed.
const char* mciErrorText(uint32_t error) {
  switch (error) {
    case kMciOk: return "The command succeeded.";
    case kMciErrInvalidDevice: return "The device identifier does not name an open device.";
    case kMciErrDeviceNotReady: return "The device is not ready: no medium is present or the device is closed.";
    case kMciErrOutOfRange: return "The position or track lies outside the medium.";
    case kMciErrUnreadable: return "The medium's data cannot be read or cannot be played.";
    case kMciErrHardware: return "The output behind the device failed.";
    case kMciErrOutOfMemory: return "There is not enough memory for the command.";
    case kMciErrUnsupported: return "The device does not support the command.";
    default: return "Unknown media-control error.";
  }
}

// Relies on the codes running without gaps from 0 up to kMciErrUnsupported: 7 is known, 8 is not.
bool mciErrorKnown(uint32_t error) { return error <= kMciErrUnsupported; }

}  // namespace plat
