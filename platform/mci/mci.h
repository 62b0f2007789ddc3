// plat mci: the media-control error codes and their texts, shared by the services that stand in
// for the media-control devices (the virtual CD, the movie player).
//
// Codes are ours; callers only tell 0 from a failure and print the text. The notification flags
// keep their classic values because they travel in the wparam of kMsgMciNotify and callers
// compare them.
// No state: any thread.
#pragma once

#include <cstdint>

#include "platform/types/types.h"

namespace plat {

enum : uint32_t {
  kMciOk = 0,
  kMciErrInvalidDevice = 1,   // the device id names no open device
  kMciErrDeviceNotReady = 2,  // no medium, or the device is closed
  kMciErrOutOfRange = 3,      // a position or track outside the medium
  kMciErrUnreadable = 4,      // the medium's data cannot be read or is not of a playable kind
  kMciErrHardware = 5,        // the output behind the device failed
  kMciErrOutOfMemory = 6,
  kMciErrUnsupported = 7,     // the device does not do that
};

// Flags of a notification (the wparam of kMsgMciNotify).
enum : WPARAM {
  kMciNotifySuccessful = 1,  // the command ran to its end
  kMciNotifySuperseded = 2,  // another command that notifies took its place
  kMciNotifyAborted = 4,     // a command stopped it
  kMciNotifyFailure = 8,
};

// The text of an error code (never null; unknown codes have a text of their own).
const char* mciErrorText(uint32_t error);
// True for the codes listed above (the movie scripts say "Unknown Error ID" for any other).
bool mciErrorKnown(uint32_t error);

}  // namespace plat
