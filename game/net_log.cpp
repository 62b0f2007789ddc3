// net_log: the protocol event log (see net_log.h).
#include "game/net_log.h"

#include <cstdio>

namespace {

// Counts game messages by type in each direction and formats one text line per event for the sink
// that NetLogSetSink installs. The counters advance before the sink is looked at, so they run even
// when no line is made.
constexpr int32 kTypes = 21;  // message types 0..20; 0 counts all

NetLogSink g_sink = nullptr;
void* g_user = nullptr;
int32 g_in[kTypes] = {};
int32 g_out[kTypes] = {};

void Count(int32* counts, int32 type) {
  ++counts[0];
  // Slot 0 has already counted this message, so type 0 must not add again, and a type outside the
  // table reaches the total only.
  if (type > 0 && type < kTypes) ++counts[type];
}

int32 CountOf(const int32* counts, int32 type) { return type >= 0 && type < kTypes ? counts[type] : 0; }

template <typename... Args>
void Line(const char* format, Args... args) {
  if (g_sink == nullptr) return;
  char line[256];
  // snprintf cuts a longer line to 255 characters and still terminates it.
  std::snprintf(line, sizeof line, format, args...);
  g_sink(g_user, line);
}

}  // namespace

void NetLogSetSink(NetLogSink sink, void* user) {
  g_sink = sink;
  g_user = sink != nullptr ? user : nullptr;
}

void NetLogPlayerCreated(int32 id, int32 slot) { Line("player %d created, slot %d", id, slot); }

void NetLogPlayerLeft(int32 id, int32 slot) { Line("player %d left, slot %d", id, slot); }

void NetLogMessageIn(int32 type, int32 from, int32 size) {
  Count(g_in, type);
  Line("in %d from %d, %d bytes", type, from, size);
}

void NetLogMessageOut(int32 type, int32 size) {
  Count(g_out, type);
  Line("out %d, %d bytes", type, size);
}

void NetLogRefusal(int32 type, int32 from, const char* why) {
  Line("refused %d from %d: %s", type, from, why != nullptr ? why : "");
}

int32 NetLogCountIn(int32 type) { return CountOf(g_in, type); }
int32 NetLogCountOut(int32 type) { return CountOf(g_out, type); }

void NetLogReset() {
  for (int32 t = 0; t < kTypes; ++t) g_in[t] = g_out[t] = 0;
}
