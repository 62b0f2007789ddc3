// net_world: the world-event protocol is not built yet: no hook, nothing sent, messages are taken
// through the codec and change nothing.
#include "game/net_world.h"

#include "game/net_msg.h"

void NetInstallSendHooks() {}
void NetResendWorld() {}
void NetDropPrimaryWeapon(CVehicle*) {}

int32 NetOnWeaponFire(int32 from, const u8* message) { return NetMsgDrop(from, message, NETMSG_FIRE); }
int32 NetOnWeaponHit(int32 from, const u8* message) { return NetMsgDrop(from, message, NETMSG_HIT); }
int32 NetOnCrater(int32 from, const u8* message) { return NetMsgDrop(from, message, NETMSG_CRATER); }
int32 NetOnQuickSand(int32 from, const u8* message) { return NetMsgDrop(from, message, NETMSG_QUICKSAND); }
int32 NetOnPickup(int32 from, const u8* message) { return NetMsgDrop(from, message, NETMSG_PICKUP); }
int32 NetOnAirdrop(int32 from, const u8* message) { return NetMsgDrop(from, message, NETMSG_AIRDROP); }
int32 NetOnActivation(int32 from, const u8* message) { return NetMsgDrop(from, message, NETMSG_ACTIVATION); }
