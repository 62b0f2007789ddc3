// The toolkit's input and sound table and its defaults.
#include "gui/gui_host.h"

#include "qSound/qsound.h"

namespace {

void RestingMouse(qGuiMouseState* out) { *out = qGuiMouseState{}; }
void NoFlush() {}

constexpr qGuiHost kDefaults = {RestingMouse, NoFlush, qSndFind, qSndPlay, qSndStopVoice};
qGuiHost g_host = kDefaults;

}  // namespace

void qGuiSetHost(const qGuiHost* host) { g_host = host != nullptr ? *host : kDefaults; }

const qGuiHost& qGuiGetHost() { return g_host; }
