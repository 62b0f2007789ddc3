// moviegen: frame generators, tones and the movies made of them.
#include "tools/moviegen/moviegen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/bytes/bytes.h"
#include "platform/fs/fs.h"
#include "platform/movie/mpeg.h"
#include "platform/pngio/pngio.h"

namespace moviegen {

namespace {

// The low three bits of each channel are clear, as in the results of Rgb.
constexpr uint32_t kWhite = 0x00F8F8F8;
constexpr uint32_t kBarRgb = 0x003068F8;

// Keeps the top five bits of each channel's low byte. Larger values wrap: 256 gives 0.
uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return (r & 0xF8) << 16 | (g & 0xF8) << 8 | (b & 0xF8); }

// x1 and y1 are exclusive. The rectangle is clipped to the picture first, so callers may pass one
// that runs over a side, and one wholly outside draws nothing.
void FillRect(std::vector<uint32_t>* px, int32_t width, int32_t height, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
              uint32_t rgb) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width);
  y1 = std::min(y1, height);
  for (int32_t y = y0; y < y1; ++y) {
    for (int32_t x = x0; x < x1; ++x) (*px)[size_t(y) * size_t(width) + size_t(x)] = rgb;
  }
}

bool WritePng(const std::string& path, int32_t width, int32_t height, const std::vector<uint32_t>& px, std::string* error) {
  std::vector<uint8_t> rgba(px.size() * 4);
  for (size_t i = 0; i < px.size(); ++i) {
    rgba[4 * i] = uint8_t(px[i] >> 16);
    rgba[4 * i + 1] = uint8_t(px[i] >> 8);
    rgba[4 * i + 2] = uint8_t(px[i]);
    rgba[4 * i + 3] = 255;
  }
  if (!plat::PngWriteRgba(path, width, height, rgba)) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

// A still: a backdrop of bands, a frame and rings in the given colours.
std::vector<uint32_t> Still(int32_t width, int32_t height, uint32_t from, uint32_t to, uint32_t ring) {
  std::vector<uint32_t> px(size_t(width) * size_t(height));
  const double cx = width / 2.0, cy = height / 2.0, radius = std::min(width, height) / 2.0;
  for (int32_t y = 0; y < height; ++y) {
    // 0 in the top row and 1 in the bottom row; the max avoids dividing by zero for a single row.
    const double t = double(y) / std::max(height - 1, 1);
    auto mix = [&](int shift) {
      return uint32_t(((from >> shift) & 0xFF) * (1 - t) + ((to >> shift) & 0xFF) * t);
    };
    for (int32_t x = 0; x < width; ++x) {
      uint32_t c = Rgb(mix(16), mix(8), mix(0));
      // Distance from the centre in units of half the shorter side. At 640 by 480 that unit is 240
      // pixels, so the inner ring lies between 132 and about 149 pixels.
      const double d = std::hypot(x - cx, y - cy) / radius;
      if ((d > 0.55 && d < 0.62) || (d > 0.78 && d < 0.82)) c = ring;
      if (x < 4 || y < 4 || x >= width - 4 || y >= height - 4) c = ring;
      px[size_t(y) * size_t(width) + size_t(x)] = c;
    }
  }
  return px;
}

}  // namespace

// Side of the squares that show the frame number in Picture, chosen so that they fit in one row.
// Below two pixels per square the minimum wins, and the squares on the right are clipped.
int32_t BlockSize(int32_t width) { return std::clamp(width / kFrameBits, 2, 64); }

// The picture depends only on the size and the frame number. The squares along the top spell that
// number in binary, so a frame can be recognised from its pixels alone.
std::vector<uint32_t> Picture(int32_t width, int32_t height, int32_t frame) {
  std::vector<uint32_t> px(size_t(width) * size_t(height));
  for (int32_t y = 0; y < height; ++y) {
    const uint32_t g = uint32_t(y * 200 / std::max(height, 1));
    for (int32_t x = 0; x < width; ++x) {
      px[size_t(y) * size_t(width) + size_t(x)] = Rgb(uint32_t(frame * 40 + 16), g, uint32_t(x * 160 / std::max(width, 1) + 48));
    }
  }
  const int32_t b = BlockSize(width);
  // The bar moves a sixteenth of the width per frame and is back at the left after 16 frames. At a
  // width of 320, frame 3 puts it at 60. The product is taken in 64 bits so that it cannot
  // overflow.
  const int32_t barX = int32_t((int64_t(frame) * width / 16) % std::max(width, 1));
  // Starts below the row of squares, so it does not hide the frame number.
  FillRect(&px, width, height, barX, b, barX + std::max(width / 8, 1), height, kBarRgb);
  for (int32_t i = 0; i < kFrameBits; ++i) {
    // The highest bit is on the left and bit 0 on the right, so frame 1 has only the rightmost
    // square white.
    const bool set = (frame >> (kFrameBits - 1 - i)) & 1;
    FillRect(&px, width, height, i * b, 0, (i + 1) * b, b, set ? kWhite : 0);
  }
  // Drawn last, because the moving bar also passes through this corner.
  FillRect(&px, width, height, 0, height - b, b, height, kMarkerRgb);
  return px;
}

// Makes a sine tone as raw PCM, with the same sample repeated for each channel. Any depth other
// than 8 is written as 16-bit little endian.
std::vector<uint8_t> Tone(uint32_t rate, uint16_t channels, uint16_t bits, double seconds, double hz) {
  const size_t frames = size_t(seconds * rate);
  std::vector<uint8_t> out;
  out.reserve(frames * channels * (bits / 8));
  for (size_t i = 0; i < frames; ++i) {
    const double t = double(i) / rate;
    // A short rise and fall so the ends do not click.
    const double envelope = std::min({1.0, t / 0.02, (seconds - t) / 0.02});
    const double v = 0.4 * envelope * std::sin(2 * std::numbers::pi * hz * t);
    for (uint16_t c = 0; c < channels; ++c) {
      if (bits == 8) {
        // 8-bit samples are unsigned with silence at 128. A peak of 0.4 keeps them within 78..178.
        out.push_back(uint8_t(128 + int(v * 127)));
      } else {
        plat::AppendS16LE(&out, int16_t(v * 32767));
      }
    }
  }
  return out;
}

// Returns an empty vector when a frame cannot be encoded; callers take that as failure.
std::vector<uint8_t> MakeAvi(const AviLayout& layout, std::string* error) {
  plat::AviWriteVideo video;
  video.width = layout.width;
  video.height = layout.height;
  video.rate = layout.rate;
  video.scale = layout.scale;
  video.compression = layout.compression;
  video.bits = layout.bits;
  plat::AviWriter writer(video, layout.sound ? &layout.audio : nullptr, layout.index);
  // The frame rate is rate / scale, so 50 frames at 25 / 1 last 2 seconds. A rate of 0 gives no
  // duration instead of a division by zero.
  const double seconds = layout.rate ? double(layout.frames) * layout.scale / layout.rate : 0.0;
  const std::vector<uint8_t> tone =
      layout.sound ? Tone(layout.audio.rate, layout.audio.channels, layout.audio.bits, seconds, layout.toneHz) : std::vector<uint8_t>{};
  // Bytes for one sample of all channels. Sound is cut only at multiples of this, so channels and
  // sample halves stay together.
  const size_t block = size_t(layout.audio.channels) * (layout.audio.bits / 8);
  size_t toneAt = 0;
  for (int32_t f = 0; f < layout.frames; ++f) {
    const std::vector<uint32_t> picture = Picture(layout.width, layout.height, f);
    if (layout.compression == 0) {
      writer.addFrameRgb(picture);
    } else {
      const std::vector<uint8_t> jpeg = plat::MovieEncodeMjpeg(picture, layout.width, layout.height, error);
      if (jpeg.empty()) return {};
      writer.addFrameData(jpeg, true);
    }
    if (layout.sound) {
      // The sound of each frame's time goes after it.
      size_t until = size_t((double(f + 1) / layout.frames) * double(tone.size() / block)) * block;
      // The end is worked out from the whole tone and not added up per frame, so rounding does not
      // build up. 22050 blocks over 30 frames give 735 each, and the last frame takes whatever is
      // left.
      until = std::min(until, tone.size());
      writer.addAudio(std::vector<uint8_t>(tone.begin() + std::ptrdiff_t(toneAt), tone.begin() + std::ptrdiff_t(until)));
      toneAt = until;
    }
  }
  return writer.finish();
}

bool WriteAvi(const std::string& path, const AviLayout& layout, std::string* error) {
  const std::vector<uint8_t> bytes = MakeAvi(layout, error);
  if (bytes.empty()) return false;
  if (!plat::WriteFileAtomic(path, bytes.data(), bytes.size())) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

// The sound is mono and 16-bit. With an audioRate of 0 the tone is empty and each frame adds zero
// samples.
bool WriteMpeg(const std::string& path, int32_t width, int32_t height, int32_t fps, int32_t frames, int32_t audioRate,
               std::string* error) {
  auto writer = plat::MpegWriter::Create(path, width, height, fps, audioRate, 1, error);
  if (!writer) return false;
  const std::vector<uint8_t> tone = audioRate ? Tone(uint32_t(audioRate), 1, 16, double(frames) / fps, 523.0) : std::vector<uint8_t>{};
  const size_t total = tone.size() / 2;
  size_t at = 0;
  for (int32_t f = 0; f < frames; ++f) {
    if (!writer->addPicture(Picture(width, height, f), error)) return false;
    // The running share of the samples: 75 frames at 25 per second and 44100 Hz have 132300
    // samples, 1764 for each frame.
    const size_t until = total * size_t(f + 1) / size_t(frames);
    std::vector<int16_t> samples(until - at);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = plat::LoadS16LE(tone.data() + 2 * (at + i));
    if (!writer->addSound(samples.data(), samples.size(), error)) return false;
    at = until;
  }
  return writer->finish(error);
}

bool WriteDemoMovies(const std::string& dir, std::string* error) {
  if (!plat::MakeDirectories(dir)) {
    *error = "cannot create " + dir;
    return false;
  }
  AviLayout intro;
  intro.width = 640;
  intro.height = 480;
  intro.frames = 30;
  intro.audio = plat::AviWriteAudio{1, 22050, 16};
  intro.toneHz = 330.0;
  // Each layout starts as a copy of the one before, so a change to intro carries over to m1 and m2
  // unless they override it.
  AviLayout m1 = intro;
  m1.compression = plat::MovieFourCC('M', 'J', 'P', 'G');
  m1.toneHz = 392.0;
  AviLayout m2 = m1;
  m2.frames = 15;
  m2.sound = false;
  m2.index = false;
  // Stops at the first movie that fails, which keeps its message in *error; movies already written
  // stay.
  return WriteAvi(dir + "/intro.avi", intro, error) && WriteAvi(dir + "/m1.avi", m1, error) &&
         WriteAvi(dir + "/m2.avi", m2, error) && WriteMpeg(dir + "/missionover.mpg", 320, 240, 25, 75, 44100, error);
}

bool WriteStills(const std::string& dir, std::string* error) {
  if (!plat::MakeDirectories(dir)) {
    *error = "cannot create " + dir;
    return false;
  }
  if (!WritePng(dir + "/fmvtitle.png", 640, 480, Still(640, 480, 0x102040, 0x5080C0, 0xF8E070), error) ||
      !WritePng(dir + "/fmvlogo.png", 160, 96, Still(160, 96, 0x603010, 0xE0A040, 0xF8F8F8), error) ||
      !WritePng(dir + "/fmvend.png", 640, 480, Still(640, 480, 0x301020, 0xC05060, 0x70E0F8), error)) {
    return false;
  }
  // The image archive packs them from this manifest, as 16-bit pictures.
  const std::string manifest =
      "# The movie scripts' pictures, drawn by moviegen.\n"
      "fmvtitle fmvtitle.png 16\nfmvlogo fmvlogo.png 16\nfmvend fmvend.png 16\n";
  // Written after the three pictures, so a new manifest does not name one that failed to be
  // written.
  if (!plat::WriteFileAtomic(dir + "/manifest.txt", manifest.data(), manifest.size())) {
    *error = "cannot write " + dir + "/manifest.txt";
    return false;
  }
  return true;
}

}  // namespace moviegen
