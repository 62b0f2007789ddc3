// net_state: the vehicle-state messages (type 6): every player's machine simulates its own
// vehicle and sends its state ten times a second of game time, unguaranteed; receivers store the
// reported position and angles as targets for the remote-vehicle update and apply the mode, the
// weapon selection, the trigger events, the health and the lock targets at once.
//
// A trigger held at any frame between two sends reaches the peers in the next one; states of one
// sender taken in one presented frame add their trigger events up. A joiner sends nothing until
// the first state of another player has arrived (the host starts it). The first state of an
// unknown sender makes that player (net_players).
// Owns: the send clock and the two pending trigger bits. Main thread only; nothing is allocated
// per message.
#pragma once

#include "qtypes.h"

struct CVehicle;
struct CNetPlayer;
struct NetStateMsg;

enum : int32 {
  NET_STATE_INTERVAL_MS = 100,  // game time between two sends
};

// The player's vehicle, every frame: 0 outside network games and on a joiner that has heard no
// state yet, 1 on frames without a send, else the send's result (0). After a send the match
// clock's step runs (net_match). (CVehicle::NetSendState.)
int32 NetSendState(CVehicle* vehicle);
// The next send is due at once (the mission's network start).
void NetStateSendNow();
// The handler of type 6: 0, -1 for no message.
int32 NetOnVehicleState(int32 from, const u8* message);
// Applies an accepted state to the record's vehicle (also for a player just made).
void NetApplyState(CNetPlayer* player, const NetStateMsg& state);
