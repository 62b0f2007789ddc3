// The dispatch table of the sequence events: one handler per type, 1..40 (29 is no event).
// A type without a handler is an invalid event: running it reports its animation corrupt.
#include "qEffect/qeff_events_int.h"

namespace {

using namespace qeff;

// The built-in handlers, by type.
constexpr qEffEventHandler kBuiltIn[QEFF_EVENT_TYPES + 1] = {
    nullptr,
    EvPlaySound,          // 1
    EvSoundNode,          // 2
    EvSpawnEffect,        // 3
    EvLight,              // 4
    EvFadeLight,          // 5
    EvNodeActive,         // 6
    EvPosition,           // 7
    EvScale,              // 8
    EvOrientation,        // 9
    EvBallistic,          // 10
    EvInterpolate,        // 11
    EvKeyframes,          // 12
    EvOpacity,            // 13
    EvFadeOpacity,        // 14
    EvAddChild,           // 15
    EvRemoveChild,        // 16
    EvCycleTexture,       // 17
    EvBeam,               // 18
    EvActivateBetween,    // 19
    EvCamera,             // 20
    EvInterpolateCamera,  // 21
    EvStartSequence,      // 22
    EvEndSequence,        // 23
    EvActivate,           // 24
    EvStopAnim,           // 25
    EvResetAnim,          // 26
    EvDisableAnim,        // 27
    EvFog,                // 28
    nullptr,              // 29: no such event
    EvLoop,               // 30
    EvIf,                 // 31
    EvSkipToEndIf,        // 32 SEQ_ELSE
    EvSkipToEndIf,        // 33 SEQ_ELSE_IF, reached by running through a true branch
    EvNop,                // 34 SEQ_END_IF
    EvCallback,           // 35
    EvScreenTint,         // 36
    EvScreenRing,         // 37
    EvMessage,            // 38
    EvNop,                // 39
    EvNop,                // 40
};

qEffEventHandler g_handlers[QEFF_EVENT_TYPES + 1] = {};
bool g_handlersSet = false;

void EnsureTable() {
  if (g_handlersSet) return;
  for (int32 t = 0; t <= QEFF_EVENT_TYPES; ++t) g_handlers[t] = kBuiltIn[t];
  g_handlersSet = true;
}

bool Settable(int32 type) { return type >= 1 && type <= QEFF_EVENT_TYPES && type != SEQ_INVALID; }

}  // namespace

qEffEventHandler qEffGetEventHandler(int32 type) {
  if (!Settable(type)) return nullptr;
  EnsureTable();
  return g_handlers[type];
}

qEffEventHandler qEffSetEventHandler(int32 type, qEffEventHandler handler) {
  if (!Settable(type)) return nullptr;
  EnsureTable();
  const qEffEventHandler previous = g_handlers[type];
  g_handlers[type] = handler;
  return previous;
}

void qEffResetEventHandlers() {
  g_handlersSet = false;
  EnsureTable();
}
