// net_match: the match protocol is not built yet: nothing is sent, messages are taken through the
// codec and change nothing.
#include "game/net_match.h"

#include "game/net_msg.h"
#include "game/vehicle.h"

void CVehicle::NetSendLaps() {}
void NetSendChat(const char*) {}
void NetSendScores() {}
void NetMatchClockStart() {}
void NetMatchClockClearEnd() {}
void NetResetRaceClock() {}
void NetSendMatchClockCatchUp() {}
void NetMatchStepAfterSend() {}

int32 NetOnKill(int32 from, const u8* message) { return NetMsgDrop(from, message, NETMSG_KILL); }
int32 NetOnScores(int32 from, const u8* message) { return NetMsgDrop(from, message, NETMSG_SCORES); }
int32 NetOnChat(int32 from, const u8* message) { return NetMsgDrop(from, message, NETMSG_CHAT); }
int32 NetOnHostClock(int32 from, const u8* message) { return NetMsgDrop(from, message, NETMSG_HOST_CLOCK); }
int32 NetOnMatchState(int32 from, const u8* message) { return NetMsgDrop(from, message, NETMSG_MATCH_STATE); }
int32 NetOnLaps(int32 from, const u8* message) { return NetMsgDrop(from, message, NETMSG_LAPS); }
