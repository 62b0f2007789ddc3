// WAV images of 8- or 16-bit PCM, for soundgen and the tests' fixtures: a RIFF WAVE with "fmt ",
// an optional "cue " chunk (one record per cue, positions in sample frames) and "data".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct WavFormat {
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
  std::vector<uint32_t> cues;  // sample frames
};

// Samples in -1..1, interleaved by channel; clamped.
std::string WavFromSamples(const WavFormat& format, const std::vector<float>& samples);
// A sine of the frequency for the frames, at amplitude 0..1, in every channel.
std::string WavSine(const WavFormat& format, float hz, uint32_t frames, float amplitude);
