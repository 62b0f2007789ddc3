/*
 * Implements the qSnd functions over a small static state: a table of two sounds, an array of
 * voices and a call log. The find function only looks in the table, while the others append to the
 * log. The snd functions let a test read that state back, and Reset has to run between tests
 * because the state is global.
 */
#include "sound_double.h"

#include <cstring>

namespace {

struct FakeSound {
  const char* name;
};
struct FakeVoice {
  bool reserved;
};

FakeSound g_sounds[] = {{"engine"}, {"siren"}};
FakeVoice g_voices[64];
int g_voiceCount = 0;
std::vector<snd::Call> g_calls;

qSndSound* AsSound(FakeSound* s) { return reinterpret_cast<qSndSound*>(s); }
FakeVoice* AsFake(qSndVoice* v) { return reinterpret_cast<FakeVoice*>(v); }

qSndVoice* NewVoice() {
  // Stopping does not give a voice back, so the 65th successful play after a Reset returns null.
  if (g_voiceCount == 64) return nullptr;
  // Reset only rewinds the count, so a reused slot may still be marked reserved until it is
  // cleared here.
  g_voices[g_voiceCount] = FakeVoice{};
  return reinterpret_cast<qSndVoice*>(&g_voices[g_voiceCount++]);
}

void Log(const char* op, qSndSound* sound, qSndVoice* voice, const Vec3* p) {
  // A null position is logged as (0, 0, 0), the same as a real play at the origin.
  g_calls.push_back({op, sound, voice, p ? *p : Vec3{0.0f, 0.0f, 0.0f}});
}

}  // namespace

namespace snd {

void Reset() {
  g_calls.clear();
  g_voiceCount = 0;
}
const std::vector<Call>& Calls() { return g_calls; }
std::vector<Call> CallsOf(const std::string& op) {
  std::vector<Call> out;
  for (const Call& c : g_calls) {
    if (c.op == op) out.push_back(c);
  }
  return out;
}
qSndSound* Sound(const char* name) {
  for (FakeSound& s : g_sounds) {
    if (name && std::strcmp(s.name, name) == 0) return AsSound(&s);
  }
  return nullptr;
}
// Reads through the pointer, so voice must not be null.
bool Reserved(const qSndVoice* voice) { return reinterpret_cast<const FakeVoice*>(voice)->reserved; }

}  // namespace snd

qSndSound* qSndFind(const char* name) { return snd::Sound(name); }

qSndVoice* qSndPlay(qSndSound* sound, float) {
  qSndVoice* v = sound ? NewVoice() : nullptr;
  Log("play", sound, v, nullptr);
  return v;
}

qSndVoice* qSndPlay3D(qSndSound* sound, const Vec3* position, float, const Vec3*) {
  qSndVoice* v = sound ? NewVoice() : nullptr;
  Log("play3d", sound, v, position);
  return v;
}

int32 qSndVoiceUpdate3D(qSndVoice* voice, const Vec3* position, const Vec3*, int32) {
  Log("update3d", nullptr, voice, position);
  return voice ? 0 : -1;
}

int32 qSndStopVoice(qSndVoice* voice) {
  Log("stop", nullptr, voice, nullptr);
  return voice ? 0 : -1;
}

int32 qSndVoiceReserve(qSndVoice* voice) {
  Log("reserve", nullptr, voice, nullptr);
  // Returns 1 only when the state changes; a second reserve of the same voice gives 0.
  if (!voice || AsFake(voice)->reserved) return 0;
  AsFake(voice)->reserved = true;
  return 1;
}

int32 qSndVoiceUnreserve(qSndVoice* voice) {
  Log("unreserve", nullptr, voice, nullptr);
  if (!voice || !AsFake(voice)->reserved) return 0;
  AsFake(voice)->reserved = false;
  return 1;
}
