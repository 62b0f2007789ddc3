// moviegen: frame generators and the movies made from them.
//
// Every picture carries its frame number in its top rows: eight square blocks across the
// picture's top, white for a set bit (most significant first), black for a clear one, each
// block an eighth of the width wide (2..64 pixels). Below them a backdrop whose colour steps with
// the frame, a bar that moves across and a fixed marker in the bottom-left corner (so a picture
// upside down is seen at once). Colours are multiples of 8 in every channel, so pictures survive
// 5-5-5 storage exactly. Sound is a sine tone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/movie/avi.h"

namespace moviegen {

constexpr uint32_t kMarkerRgb = 0x00F8A000;  // the bottom-left marker
constexpr int32_t kFrameBits = 8;

int32_t BlockSize(int32_t width);
// Top-down rows of 0x00RRGGBB.
std::vector<uint32_t> Picture(int32_t width, int32_t height, int32_t frame);
// The frame number read back from a picture (any source of 0x00RRGGBB), -1 when the blocks do
// not read as clearly black or white.
template <typename RgbAt>
int32_t ReadFrameNumber(RgbAt rgbAt, int32_t width) {
  const int32_t b = BlockSize(width);
  int32_t n = 0;
  for (int32_t i = 0; i < kFrameBits; ++i) {
    const uint32_t p = rgbAt(i * b + b / 2, b / 2);
    const int32_t luma = int32_t(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
    if (luma > 80 && luma < 176) return -1;
    n = n * 2 + (luma >= 176 ? 1 : 0);
  }
  return n;
}

// Interleaved PCM of a tone.
std::vector<uint8_t> Tone(uint32_t rate, uint16_t channels, uint16_t bits, double seconds, double hz);

struct AviLayout {
  int32_t width = 64, height = 48;
  uint32_t rate = 15, scale = 1;
  int32_t frames = 15;
  uint32_t compression = 0;  // 0 DIB, or MJPG
  uint16_t bits = 16;        // DIB bits
  bool sound = true;
  plat::AviWriteAudio audio;
  bool index = true;
  double toneHz = 440.0;
};
// The whole file; empty with the reason on failure.
std::vector<uint8_t> MakeAvi(const AviLayout& layout, std::string* error);
bool WriteAvi(const std::string& path, const AviLayout& layout, std::string* error);
// An MPEG-1 movie (mpeg1video, and mp2 when audioRate is not 0) of generated pictures.
bool WriteMpeg(const std::string& path, int32_t width, int32_t height, int32_t fps, int32_t frames, int32_t audioRate,
               std::string* error);

// The demo set: intro.avi, m1.avi, m2.avi and missover.mpg into dir.
bool WriteDemoMovies(const std::string& dir, std::string* error);
// The movie scripts' pictures as PNG into dir (fmvtitle, fmvlogo, fmvend) and their texpack
// manifest, manifest.txt.
bool WriteStills(const std::string& dir, std::string* error);

}  // namespace moviegen
