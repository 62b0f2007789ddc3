// A recording stand-in for the sound module's sound and voice entry points: a few named sounds
// exist, every play starts a fresh voice, and each call is logged in order.
#pragma once

#include <string>
#include <vector>

#include "qSound/qsound.h"

namespace snd {

struct Call {
  std::string op;  // "play", "play3d", "update3d", "stop", "reserve", "unreserve"
  qSndSound* sound;
  qSndVoice* voice;
  Vec3 position;
};

// Forgets the log and the voices; the sounds "engine" and "siren" exist.
void Reset();
const std::vector<Call>& Calls();
// The calls of one kind, in order.
std::vector<Call> CallsOf(const std::string& op);
qSndSound* Sound(const char* name);  // the stand-in's sound of that name, or null
bool Reserved(const qSndVoice* voice);

}  // namespace snd
