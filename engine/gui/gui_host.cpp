// The toolkit's input and sound table and its defaults.
#include "gui/gui_host.h"

#include "qSound/qsound.h"

namespace {

void ReadMouse(qGuiMouseState* out) { *out = *qInMouseGetState(); }

constexpr qGuiHost kDefaults = {ReadMouse, qInFlush, qSndFind, qSndPlay, qSndStopVoice};
qGuiHost g_host = kDefaults;

}  // namespace

void qGuiSetHost(const qGuiHost* host) { g_host = host != nullptr ? *host : kDefaults; }

const qGuiHost& qGuiGetHost() { return g_host; }
