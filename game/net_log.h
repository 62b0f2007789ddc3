// net_log: the protocol event log of a network game: one line per player created or gone (id and
// slot), per game message received or sent (type, player, size) and per refused message (type,
// sender, reason), handed to an injectable sink. Without a sink no line is made; the counts of
// messages in and out by type are kept either way.
// Owns: the sink and the counts. Main thread only.
#pragma once

#include "qtypes.h"

// Receives each line (no newline at its end); user is the value given with the sink.
using NetLogSink = void (*)(void* user, const char* line);
// Null: no lines.
void NetLogSetSink(NetLogSink sink, void* user);

void NetLogPlayerCreated(int32 id, int32 slot);
void NetLogPlayerLeft(int32 id, int32 slot);
void NetLogMessageIn(int32 type, int32 from, int32 size);
void NetLogMessageOut(int32 type, int32 size);
void NetLogRefusal(int32 type, int32 from, const char* why);

// Messages of a type (1..20; 0: all) received or sent since the last reset.
int32 NetLogCountIn(int32 type);
int32 NetLogCountOut(int32 type);
// Counts to 0; the sink stays.
void NetLogReset();
