// WAV images written field by field.
#include "tools/soundgen/wavwrite.h"

#include <cmath>

#include "platform/bytes/bytes.h"

std::string WavFromSamples(const WavSpec& spec, const std::vector<float>& samples) {
  const uint32_t bytesPer = spec.bits / 8u;
  const uint32_t block = spec.channels * bytesPer;
  std::string data;
  data.reserve(samples.size() * bytesPer);
  for (const float x : samples) {
    const float c = x < -1.0f ? -1.0f : x > 1.0f ? 1.0f : x;
    if (spec.bits == 8) {
      plat::AppendU8(&data, uint8_t(std::lround(c * 127.0f) + 128));
    } else {
      plat::AppendS16LE(&data, int16_t(std::lround(c * 32767.0f)));
    }
  }
  std::string out;
  const uint32_t cueBytes = spec.cues.empty() ? 0 : 4 + 24 * uint32_t(spec.cues.size());
  plat::AppendBytes(&out, "RIFF", 4);
  plat::AppendU32LE(&out, uint32_t(4 + 8 + 16 + (cueBytes ? 8 + cueBytes : 0) + 8 + data.size() + (data.size() & 1)));
  plat::AppendBytes(&out, "WAVEfmt ", 8);
  plat::AppendU32LE(&out, 16);
  plat::AppendU16LE(&out, 1);
  plat::AppendU16LE(&out, spec.channels);
  plat::AppendU32LE(&out, spec.rate);
  plat::AppendU32LE(&out, spec.rate * block);
  plat::AppendU16LE(&out, uint16_t(block));
  plat::AppendU16LE(&out, spec.bits);
  if (cueBytes) {
    plat::AppendBytes(&out, "cue ", 4);
    plat::AppendU32LE(&out, cueBytes);
    plat::AppendU32LE(&out, uint32_t(spec.cues.size()));
    for (size_t i = 0; i < spec.cues.size(); ++i) {
      plat::AppendU32LE(&out, uint32_t(i + 1));  // name
      plat::AppendU32LE(&out, spec.cues[i]);     // position
      plat::AppendBytes(&out, "data", 4);
      plat::AppendU32LE(&out, 0);
      plat::AppendU32LE(&out, 0);
      plat::AppendU32LE(&out, spec.cues[i]);  // sample offset
    }
  }
  plat::AppendBytes(&out, "data", 4);
  plat::AppendU32LE(&out, uint32_t(data.size()));
  out += data;
  if (data.size() & 1) out.push_back('\0');
  return out;
}

std::string WavSine(const WavSpec& spec, float hz, uint32_t frames, float amplitude) {
  std::vector<float> s(size_t(frames) * spec.channels);
  for (uint32_t i = 0; i < frames; ++i) {
    const float v = amplitude * float(std::sin(2.0 * M_PI * hz * i / spec.rate));
    for (uint16_t c = 0; c < spec.channels; ++c) s[size_t(i) * spec.channels + c] = v;
  }
  return WavFromSamples(spec, s);
}
