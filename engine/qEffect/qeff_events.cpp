// The dispatch table of the sequence events: one handler per type, 1..40 (29 is no event).
// A type without a handler is an invalid event: running it reports its animation corrupt.
#include "qEffect/qeff_internal.h"

namespace {

// The built-in handlers, by type (none yet).
constexpr qEffEventHandler kBuiltIn[QEFF_EVENT_TYPES + 1] = {};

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
