// The AVI reader, the decoders and the tracks on moviegen's files: frames come out top-down in
// each output format with the frame number they were drawn with; damaged headers are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/bytes/bytes.h"
#include "platform/movie/avi.h"
#include "tools/moviegen/moviegen.h"

namespace {

using plat::MovieFourCC;

// Generates a file in memory. A failure is recorded with EXPECT because gtest's ASSERT macros
// cannot be used in a function that returns a value, so the caller carries on with an empty
// vector.
std::vector<uint8_t> Make(const moviegen::AviLayout& layout) {
  std::string error;
  std::vector<uint8_t> bytes = moviegen::MakeAvi(layout, &error);
  EXPECT_FALSE(bytes.empty()) << error;
  return bytes;
}

// The offset of the first data of a chunk with that code (after its id and size).
size_t ChunkData(const std::vector<uint8_t>& bytes, const char* code) {
  // Compares the code at every byte offset without walking the chunk structure, and takes the
  // first match. The bound keeps the id and size inside the buffer and is written as a sum so that
  // short input cannot wrap. A match returns at least 8, which leaves 0 free to mean not found.
  for (size_t i = 0; i + 8 <= bytes.size(); ++i) {
    if (std::memcmp(bytes.data() + i, code, 4) == 0) return i + 8;
  }
  return 0;
}

// Describes the pixel format wanted from a track. The masks set here are five bits each for red
// and green, at bits 10 to 14 and 5 to 9; for 565 the defaults of MovieOutput stay.
plat::MovieOutput Output(int bits, bool is565) {
  plat::MovieOutput o;
  o.bits = bits;
  if (!is565) {
    o.redMask = 0x7C00;
    o.greenMask = 0x03E0;
  }
  return o;
}

// A decoded pixel as 0x00RRGGBB, each channel cut to its top five bits: what every output
// format keeps of the generator's colours (multiples of 8).
uint32_t RgbOf(const std::vector<uint8_t>& px, int32_t pitch, int32_t x, int32_t y, const plat::MovieOutput& o) {
  const uint8_t* p = px.data() + size_t(y) * size_t(pitch) + size_t(x) * size_t(o.bytesPerPixel());
  // 24-bit pixels are stored blue, green, red. The mask keeps the top five bits of each, so they
  // compare equal to the 16-bit formats.
  if (o.bits == 24) return (uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]) & 0xF8F8F8;
  const uint32_t v = plat::LoadU16LE(p);
  // The green mask tells 565 from 555. Six-bit green loses its lowest bit to match the others:
  // 0xFFFF in 565 gives 31, 63 >> 1 = 31 and 31, and so 0xF8F8F8.
  const bool g6 = o.greenMask == 0x07E0;
  const uint32_t r = g6 ? v >> 11 : (v >> 10) & 31, b = v & 31;
  const uint32_t g = g6 ? ((v >> 5) & 63) >> 1 : (v >> 5) & 31;
  return r << 19 | g << 11 | b << 3;
}

struct Decoded {
  std::vector<uint8_t> pixels;
  int32_t pitch = 0;
};

// Decodes one frame into a fresh zeroed buffer with the track's own row size as pitch. The pitch
// is returned with the pixels because rows can end in padding.
Decoded DecodeFrame(plat::AviVideoTrack* track, uint32_t n) {
  Decoded d;
  d.pitch = track->rowBytes();
  d.pixels.assign(size_t(d.pitch) * size_t(track->height()), 0);
  std::string error;
  EXPECT_TRUE(track->decode(n, d.pixels.data(), d.pitch, &error)) << error;
  return d;
}

// One file to generate. Compression 0 is uncompressed RGB, and index says whether the file gets an
// idx1 chunk.
struct Case {
  const char* name;
  int32_t width, height;
  uint16_t bits;
  uint32_t compression;
  bool index;
};

TEST(AviFiles, FramesComeOutTopDownWithTheirNumbers) {
  const Case cases[] = {
      {"DIB 16 with idx1", 64, 48, 16, 0, true},
      {"DIB 24 with idx1", 64, 48, 24, 0, true},
      {"DIB 16 without idx1", 64, 48, 16, 0, false},
      {"odd width", 37, 21, 16, 0, true},
      {"odd width 24", 37, 21, 24, 0, true},
  };
  for (const Case& c : cases) {
    moviegen::AviLayout layout;
    layout.width = c.width;
    layout.height = c.height;
    layout.bits = c.bits;
    layout.compression = c.compression;
    layout.index = c.index;
    layout.frames = 12;
    const std::vector<uint8_t> bytes = Make(layout);
    std::string error;
    auto file = plat::AviFile::OpenMemory(bytes.data(), bytes.size(), &error);
    ASSERT_TRUE(file) << c.name << ": " << error;
    EXPECT_EQ(file->indexed(), c.index) << c.name;
    // Each file is read in all three output formats, so source and output depths are also mixed.
    // The flag in the 24-bit pair makes no difference to RgbOf, which tests the depth before the
    // masks.
    for (auto [bits, is565] : {std::pair{16, true}, std::pair{16, false}, std::pair{24, true}}) {
      const plat::MovieOutput out = Output(bits, is565);
      auto track = plat::AviVideoTrack::Open(file.get(), out, &error);
      ASSERT_TRUE(track) << c.name << ": " << error;
      EXPECT_EQ(track->frameCount(), 12u) << c.name;
      // Rows end on a four-byte boundary. For the odd width, 37 pixels take 74 bytes at 16 bits
      // and 111 at 24, and neither is a multiple of 4.
      EXPECT_EQ(track->rowBytes() % 4, 0) << c.name;
      for (uint32_t n : {0u, 7u, 11u}) {
        const Decoded d = DecodeFrame(track.get(), n);
        const std::vector<uint32_t> want = moviegen::Picture(c.width, c.height, int32_t(n));
        auto at = [&](int32_t x, int32_t y) { return RgbOf(d.pixels, d.pitch, x, y, out); };
        EXPECT_EQ(moviegen::ReadFrameNumber(at, c.width), int32_t(n)) << c.name << " bits " << bits;
        // Every pixel of every row (odd widths skew when a row's padding is missed).
        int32_t wrong = 0;
        for (int32_t y = 0; y < c.height; ++y) {
          // Adds each comparison as 0 or 1, so a bad frame gives one failure with a count and not
          // one for every pixel.
          for (int32_t x = 0; x < c.width; ++x) wrong += at(x, y) != want[size_t(y) * size_t(c.width) + size_t(x)];
        }
        EXPECT_EQ(wrong, 0) << c.name << " frame " << n << " bits " << bits << (is565 ? " 565" : " 555");
        // The generator puts its marker in the bottom left corner. DIB rows are normally stored
        // bottom-up, so a decoder that did not flip them would have it at the top.
        EXPECT_EQ(at(0, c.height - 1), moviegen::kMarkerRgb) << "upside down";
      }
    }
  }
}

TEST(AviFiles, MjpgDecodesThroughLibavcodecWithinATolerance) {
  moviegen::AviLayout layout;
  layout.width = 160;
  layout.height = 120;
  layout.compression = MovieFourCC('M', 'J', 'P', 'G');
  layout.frames = 6;
  const std::vector<uint8_t> bytes = Make(layout);
  std::string error;
  auto file = plat::AviFile::OpenMemory(bytes.data(), bytes.size(), &error);
  ASSERT_TRUE(file) << error;
  const plat::MovieOutput out = Output(16, true);
  auto track = plat::AviVideoTrack::Open(file.get(), out, &error);
  ASSERT_TRUE(track) << error;
  EXPECT_TRUE(track->keyFramesOnly());
  const Decoded d = DecodeFrame(track.get(), 5);
  auto at = [&](int32_t x, int32_t y) { return RgbOf(d.pixels, d.pitch, x, y, out); };
  // JPEG loses detail, but the frame number must still read back exactly; only the picture itself
  // is allowed a tolerance.
  EXPECT_EQ(moviegen::ReadFrameNumber(at, layout.width), 5);
  const std::vector<uint32_t> want = moviegen::Picture(layout.width, layout.height, 5);
  int64_t diff = 0;
  for (int32_t y = 0; y < layout.height; ++y) {
    for (int32_t x = 0; x < layout.width; ++x) {
      const uint32_t a = at(x, y), b = want[size_t(y) * size_t(layout.width) + size_t(x)];
      // The shift binds tighter than the mask, so this isolates one channel. The casts to int come
      // before the subtraction, which would wrap in unsigned arithmetic.
      for (int s : {0, 8, 16}) diff += std::abs(int(a >> s & 0xFF) - int(b >> s & 0xFF));
    }
  }
  // Divides by 160 x 120 x 3 = 57600 channel values, so the summed difference must stay under
  // 345600.
  EXPECT_LT(double(diff) / (layout.width * layout.height * 3), 6.0) << "mean difference per channel";
}

TEST(AviFiles, DamagedHeadersAreRefused) {
  moviegen::AviLayout layout;
  layout.frames = 4;
  const std::vector<uint8_t> good = Make(layout);
  // Offsets from here follow the AVI stream header: scale at 20, rate at 24, suggested buffer size
  // at 36.
  const size_t strh = ChunkData(good, "strh");
  ASSERT_NE(strh, 0u);
  // One 32-bit value to overwrite at an absolute offset in a copy of the good file. The flag tells
  // which step must fail: opening the file or opening its video track.
  struct Mutation {
    const char* name;
    size_t at;
    uint32_t value;
    bool fileRefused;  // else the video track is
  };
  // Adding 1 to the little-endian RIFF code changes its first byte from R to S. In the stream
  // format the bitmap width follows the four-byte header size, hence the 4.
  const Mutation mutations[] = {
      {"rate 0", strh + 24, 0, false},
      {"scale 0", strh + 20, 0, false},
      {"below one frame a second", strh + 24, 1, false},  // rate 1, scale 1 is fine: made 1 / 2 below
      {"not RIFF", 0, 0x46464952u + 1, true},
      {"width 0", ChunkData(good, "strf") + 4, 0, false},
  };
  for (const Mutation& m : mutations) {
    std::vector<uint8_t> bytes = good;
    plat::StoreU32LE(bytes.data() + m.at, m.value);
    // This case needs two fields: rate 1 over scale 2 is half a frame a second.
    if (std::string(m.name) == "below one frame a second") plat::StoreU32LE(bytes.data() + strh + 20, 2);
    std::string error;
    auto file = plat::AviFile::OpenMemory(bytes.data(), bytes.size(), &error);
    if (m.fileRefused) {
      EXPECT_FALSE(file) << m.name;
      EXPECT_FALSE(error.empty()) << m.name;
      continue;
    }
    ASSERT_TRUE(file) << m.name << ": " << error;
    EXPECT_FALSE(plat::AviVideoTrack::Open(file.get(), Output(16, true), &error)) << m.name;
    EXPECT_FALSE(error.empty()) << m.name;
  }
  // A file cut inside its movie keeps the frames it still holds whole.
  std::vector<uint8_t> cut(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2));
  std::string error;
  auto file = plat::AviFile::OpenMemory(cut.data(), cut.size(), &error);
  ASSERT_TRUE(file) << error;
  EXPECT_FALSE(file->indexed());
  auto track = plat::AviVideoTrack::Open(file.get(), Output(16, true), &error);
  ASSERT_TRUE(track) << error;
  EXPECT_LT(track->frameCount(), 4u);
  // An index pointing outside the file is not trusted: movi is scanned instead.
  std::vector<uint8_t> badIndex = good;
  const size_t idx1 = ChunkData(badIndex, "idx1");
  ASSERT_NE(idx1, 0u);
  // An idx1 entry holds the chunk id, flags, offset and size in that order, so this overwrites the
  // offset of the first entry.
  plat::StoreU32LE(badIndex.data() + idx1 + 8, 0x7FFFFFF0u);
  file = plat::AviFile::OpenMemory(badIndex.data(), badIndex.size(), &error);
  ASSERT_TRUE(file) << error;
  EXPECT_FALSE(file->indexed());
  EXPECT_EQ(plat::AviVideoTrack::Open(file.get(), Output(16, true), &error)->frameCount(), 4u);
  // A frame larger than its buffer is refused, not read past it.
  std::vector<uint8_t> big = good;
  plat::StoreU32LE(big.data() + strh + 36, 16);  // suggested buffer: 16 bytes
  file = plat::AviFile::OpenMemory(big.data(), big.size(), &error);
  ASSERT_TRUE(file);
  track = plat::AviVideoTrack::Open(file.get(), Output(16, true), &error);
  ASSERT_TRUE(track);
  std::vector<uint8_t> out(size_t(track->rowBytes()) * 48);
  EXPECT_FALSE(track->decode(0, out.data(), track->rowBytes(), &error));
  EXPECT_NE(error.find("larger than its buffer"), std::string::npos) << error;
}

// A decoder of delta frames that records which frames it was handed (each frame's first byte).
struct DeltaLog {
  std::vector<int> decoded;
};
// Global because the track creates the decoder itself through the registered function, which
// leaves the test no object to ask. The test clears it before each step.
DeltaLog g_delta;

// Reports that it is not limited to key frames, so the track has to feed it every frame since the
// last key frame. It writes no pixels; only the order of the calls matters.
class DeltaDecoder final : public plat::VideoDecoder {
 public:
  bool keyFramesOnly() const override { return false; }
  bool decode(const uint8_t* data, uint32_t size, uint8_t*, int32_t, std::string*) override {
    g_delta.decoded.push_back(size ? data[0] : -1);
    return true;
  }
};

TEST(AviFiles, DeltaFramesAreDecodedFromTheLastKeyFrameAndNeverTwice) {
  const uint32_t code = MovieFourCC('T', 'D', 'L', 'T');
  // Must run before the track is opened, since that is when a decoder for the code is needed.
  plat::MovieRegisterDecoder(code, [](const plat::AviBitmapInfo&, const plat::MovieOutput&, std::string*) {
    return std::unique_ptr<plat::VideoDecoder>(new DeltaDecoder);
  });
  plat::AviWriteVideo video;
  video.width = 8;
  video.height = 8;
  video.compression = code;
  plat::AviWriter writer(video, nullptr, true);
  // Each frame is four bytes holding its own number, which is what the decoder logs. Frames 0, 5
  // and 10 are key frames.
  for (int f = 0; f < 12; ++f) writer.addFrameData(std::vector<uint8_t>(4, uint8_t(f)), f % 5 == 0);
  const std::vector<uint8_t> bytes = writer.finish();
  std::string error;
  auto file = plat::AviFile::OpenMemory(bytes.data(), bytes.size(), &error);
  ASSERT_TRUE(file) << error;
  auto track = plat::AviVideoTrack::Open(file.get(), plat::MovieOutput{}, &error);
  ASSERT_TRUE(track) << error;
  std::vector<uint8_t> out(64 * 2);
  struct Step {
    uint32_t frame;
    std::vector<int> decoded;
  };
  // The order matters, as each step starts from where the last one left the track. Going back from
  // 9 to 3 restarts at key frame 0. Going on from 3 to 11 starts at key frame 10, because the
  // frames from 4 to 9 are not needed.
  const Step steps[] = {
      {7, {5, 6, 7}},  // from the key frame before it
      {7, {}},         // shown already
      {9, {8, 9}},     // on from the last one
      {3, {0, 1, 2, 3}},
      {11, {10, 11}},  // a key frame after the last one decoded
  };
  for (const Step& s : steps) {
    g_delta.decoded.clear();
    ASSERT_TRUE(track->decode(s.frame, out.data(), 16, &error)) << error;
    EXPECT_EQ(g_delta.decoded, s.decoded) << "frame " << s.frame;
  }
  // Twelve frames are numbered 0 to 11, so 12 is the first one out of range.
  EXPECT_FALSE(track->decode(12, out.data(), 16, &error));
}

TEST(AviFiles, SoundIsPcmOnlyAndCappedByTheFile) {
  moviegen::AviLayout layout;
  layout.frames = 15;
  // Two channels of 16 bits make a sample of 4 bytes, so one second at 22050 samples is 88200
  // bytes.
  layout.audio = plat::AviWriteAudio{2, 22050, 16};
  std::vector<uint8_t> bytes = Make(layout);
  std::string error;
  auto file = plat::AviFile::OpenMemory(bytes.data(), bytes.size(), &error);
  ASSERT_TRUE(file) << error;
  auto audio = plat::AviAudioTrack::Open(file.get(), &error);
  ASSERT_TRUE(audio) << error;
  EXPECT_EQ(audio->sampleSize(), 4u);
  EXPECT_EQ(audio->totalBytes(), 22050u * 4);  // one second
  std::vector<uint8_t> head(8);
  // Asks for 8 bytes with 4 left: the read returns what there is and does not fail.
  EXPECT_EQ(audio->read(audio->totalBytes() - 4, head.data(), 8), 4);  // short at the end
  // A stated length far beyond the data is capped by what the file holds.
  size_t strh = ChunkData(bytes, "strh");
  // The first strh belongs to the video stream. Searching again from its data, past its own id,
  // finds the sound stream's, and adding the start of that tail turns the result into an offset in
  // the whole file.
  strh = ChunkData(std::vector<uint8_t>(bytes.begin() + std::ptrdiff_t(strh), bytes.end()), "strh") + strh;
  // Offset 32 in the stream header is the length, counted in samples for this stream.
  plat::StoreU32LE(bytes.data() + strh + 32, 0x7FFFFFFF);
  file = plat::AviFile::OpenMemory(bytes.data(), bytes.size(), &error);
  audio = plat::AviAudioTrack::Open(file.get(), &error);
  ASSERT_TRUE(audio) << error;
  EXPECT_EQ(audio->totalBytes(), 22050u * 4);
  // Another format than PCM: no track, and a reason.
  const size_t wave = ChunkData(std::vector<uint8_t>(bytes.begin() + std::ptrdiff_t(strh), bytes.end()), "strf") + strh;
  plat::StoreU16LE(bytes.data() + wave, 0x55);
  file = plat::AviFile::OpenMemory(bytes.data(), bytes.size(), &error);
  EXPECT_FALSE(plat::AviAudioTrack::Open(file.get(), &error));
  EXPECT_NE(error.find("not PCM"), std::string::npos) << error;
  // No sound stream: no track and no reason.
  layout.sound = false;
  bytes = Make(layout);
  file = plat::AviFile::OpenMemory(bytes.data(), bytes.size(), &error);
  EXPECT_FALSE(plat::AviAudioTrack::Open(file.get(), &error));
  // The string still held the PCM message from the step before, so finding it empty shows that
  // these calls also clear an old reason.
  EXPECT_TRUE(error.empty());
}

}  // namespace
