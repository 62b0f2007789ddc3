// Sessions and messages. The layer is not started until a multiplayer game begins, so there is
// nothing to receive and no local player.
#include "qNetwork/qnetwork.h"

int32 qNetReceive(int32 /*maxMessages*/) { return 0; }

int32 qNetDestroyPlayer() { return 0; }
