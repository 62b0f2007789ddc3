// Streams of PCM that their caller supplies as they are mixed (a movie's sound), in mode 0 only:
// the 3D API has no mixer to pull them.
#include <algorithm>
#include <vector>

#include "qSound/qsnd_internal.h"
#include "qSound/qsound.h"

using namespace qsnd;

namespace {
// Open streams with the device they belong to: one closed with its device is gone already.
struct OpenStream {
  plat::SndStream* stream;
  plat::SndDevice* device;
};
std::vector<OpenStream> g_streams;
}  // namespace

qSndStream* qSndOpenStream(u32 rate, u16 channels, qSndStreamPull pull, void* user) {
  Guard lock(Lock());
  if (!g.open || !g.device || pull == nullptr) return nullptr;
  plat::SndStream* s = g.device->OpenStream(plat::SndFormat{channels, rate, 16}, pull, user);
  if (s == nullptr) return nullptr;
  g.device->SetStreamVolume(s, qSndVolumeToDb(qSndGetMasterVolume()));
  g_streams.push_back(OpenStream{s, g.device.get()});
  return reinterpret_cast<qSndStream*>(s);
}

void qSndCloseStream(qSndStream* stream) {
  Guard lock(Lock());
  auto* s = reinterpret_cast<plat::SndStream*>(stream);
  auto it = std::find_if(g_streams.begin(), g_streams.end(), [s](const OpenStream& o) { return o.stream == s; });
  if (it == g_streams.end()) return;
  if (g.device && g.device.get() == it->device) g.device->CloseStream(s);
  g_streams.erase(it);
}

void qSndPumpStreams() {
  Guard lock(Lock());
  if (g.device) g.device->Pump();
}
