// WAV images written field by field.
#include "tools/soundgen/wavwrite.h"

#include <cmath>

#include "platform/bytes/bytes.h"

// Builds WAV images in memory, with the sample data converted first because the chunk sizes ahead
// of it depend on its length. WavSine fills a buffer with a test tone and passes it through
// WavFromSamples. Samples are interleaved by channel and nominally within -1..1.
std::string WavFromSamples(const WavFormat& format, const std::vector<float>& samples) {
  const uint32_t bytesPer = format.bits / 8u;
  const uint32_t block = format.channels * bytesPer;
  std::string data;
  data.reserve(samples.size() * bytesPer);
  for (const float x : samples) {
    // Mixed parts can add up beyond full scale; without the clamp the integer casts would wrap.
    const float c = x < -1.0f ? -1.0f : x > 1.0f ? 1.0f : x;
    if (format.bits == 8) {
      // 8-bit WAV is unsigned around 128: -1 gives 1, 0 gives 128 and 1 gives 255.
      plat::AppendU8(&data, uint8_t(std::lround(c * 127.0f) + 128));
    } else {
      plat::AppendS16LE(&data, int16_t(std::lround(c * 32767.0f)));
    }
  }
  std::string out;
  // A 4-byte count plus 24 bytes per cue, so two cues take 52.
  const uint32_t cueBytes = format.cues.empty() ? 0 : 4 + 24 * uint32_t(format.cues.size());
  plat::AppendBytes(&out, "RIFF", 4);
  // The RIFF size leaves out its own 8-byte header: 200 data bytes without cues give 236 in a
  // 244-byte file.
  plat::AppendU32LE(&out, uint32_t(4 + 8 + 16 + (cueBytes ? 8 + cueBytes : 0) + 8 + data.size() + (data.size() & 1)));
  plat::AppendBytes(&out, "WAVEfmt ", 8);
  plat::AppendU32LE(&out, 16);
  plat::AppendU16LE(&out, 1);
  plat::AppendU16LE(&out, format.channels);
  plat::AppendU32LE(&out, format.rate);
  plat::AppendU32LE(&out, format.rate * block);
  plat::AppendU16LE(&out, uint16_t(block));
  plat::AppendU16LE(&out, format.bits);
  if (cueBytes) {
    plat::AppendBytes(&out, "cue ", 4);
    plat::AppendU32LE(&out, cueBytes);
    plat::AppendU32LE(&out, uint32_t(format.cues.size()));
    for (size_t i = 0; i < format.cues.size(); ++i) {
      plat::AppendU32LE(&out, uint32_t(i + 1));  // name
      plat::AppendU32LE(&out, format.cues[i]);     // position
      plat::AppendBytes(&out, "data", 4);
      plat::AppendU32LE(&out, 0);
      plat::AppendU32LE(&out, 0);
      plat::AppendU32LE(&out, format.cues[i]);  // sample offset
    }
  }
  plat::AppendBytes(&out, "data", 4);
  plat::AppendU32LE(&out, uint32_t(data.size()));
  out += data;
  // Chunks are padded to an even length; the pad counts in the RIFF size but not in the data size.
  if (data.size() & 1) out.push_back('\0');
  return out;
}

std::string WavSine(const WavFormat& format, float hz, uint32_t frames, float amplitude) {
  std::vector<float> s(size_t(frames) * format.channels);
  for (uint32_t i = 0; i < frames; ++i) {
    const float v = amplitude * float(std::sin(2.0 * M_PI * hz * i / format.rate));
    for (uint16_t c = 0; c < format.channels; ++c) s[size_t(i) * format.channels + c] = v;
  }
  return WavFromSamples(format, s);
}
