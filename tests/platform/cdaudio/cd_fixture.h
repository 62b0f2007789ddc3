// Track files for the CD-audio tests, built byte by byte so that every frame's value is known.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/bytes/bytes.h"
#include "platform/fs/fs.h"

namespace cdtest {

// The frame values of a 16-bit stereo track: frame i of track `seed` is {seed * 1000 + i % 997,
// -(seed * 1000) - i % 991}, distinct per track.
inline std::vector<int16_t> TrackFrames(int seed, uint32_t frames) {
  std::vector<int16_t> v;
  for (uint32_t i = 0; i < frames; ++i) {
    v.push_back(int16_t(seed * 1000 + int(i % 997)));
    v.push_back(int16_t(-seed * 1000 - int(i % 991)));
  }
  return v;
}

// A WAV image: a "fmt " chunk of fmtBytes (16 for plain PCM) and a "data" chunk with data.
inline std::string Wav(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data,
                       uint32_t fmtBytes = 16) {
  std::string b = "RIFF";
  plat::AppendU32LE(&b, uint32_t(4 + 8 + fmtBytes + 8 + data.size()));
  b += "WAVEfmt ";
  plat::AppendU32LE(&b, fmtBytes);
  std::string fmt;
  plat::AppendU16LE(&fmt, tag);
  plat::AppendU16LE(&fmt, channels);
  plat::AppendU32LE(&fmt, rate);
  plat::AppendU32LE(&fmt, rate * channels * bits / 8);
  plat::AppendU16LE(&fmt, uint16_t(channels * bits / 8));
  plat::AppendU16LE(&fmt, bits);
  fmt.resize(fmtBytes, '\0');
  b += fmt + "data";
  plat::AppendU32LE(&b, uint32_t(data.size()));
  return b + data;
}

inline std::string Samples16(const std::vector<int16_t>& v) {
  std::string s;
  for (const int16_t x : v) plat::AppendS16LE(&s, x);
  return s;
}

// A CD-format track (44100 Hz 16-bit stereo) of TrackFrames(seed, frames).
inline std::string CdTrack(int seed, uint32_t frames) { return Wav(1, 2, 44100, 16, Samples16(TrackFrames(seed, frames))); }

inline void WriteTrack(const std::string& dir, int n, const std::string& wav) {
  char name[32];
  std::snprintf(name, sizeof name, "/track%02d.wav", n);
  plat::WriteFileAtomic(dir + name, wav.data(), wav.size());
}

}  // namespace cdtest
