// net_settings: the option store of the running network game; the game start is not built yet.
#include "game/net_settings.h"

#include "game/net_msg.h"

namespace {

int32 g_mapsAllowed = 0;
int32 g_nameTags = 0;

}  // namespace

void NetSetGameOptions(int32 bits) {
  g_mapsAllowed = bits & 1;
  g_nameTags = (bits >> 1) & 1;
}

int32 NetMapsAllowed() { return g_mapsAllowed; }
int32 NetNameTagsOn() { return g_nameTags; }

int32 NetOnGameStart(int32 from, const u8* message) { return NetMsgDrop(from, message, NETMSG_GAME_START); }
