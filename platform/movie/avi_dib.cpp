// The built-in decompressor (uncompressed DIB) and the AVI writer of the movie generator.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/bytes/bytes.h"
#include "platform/fs/fs.h"
#include "platform/movie/avi.h"

namespace plat {

namespace {

// Converts uncompressed bitmap frames into the display's rows and, in the other direction,
// assembles a complete AVI file in memory. MovieDibDecoder checks compression and depth before it
// creates a DibDecoder, which fixes the row stride and row direction once and then converts frames
// independently of each other. AviWriter queues video and sound chunks in the order they are added
// while keeping counts and largest sizes. finish() turns that queue and those totals into headers,
// movi data and an optional index, and write() saves its result.
class DibDecoder final : public VideoDecoder {
 public:
  // AviVideoTrack::Open passes sides that AviParseBitmapInfo has limited to 4096, so negating the
  // height and the stride product stay within int32_t.
  DibDecoder(const AviBitmapInfo& s, const MovieOutput& o)
      : width_(s.width), height_(s.height < 0 ? -s.height : s.height), bottomUp_(s.height > 0), bits_(s.bitCount), out_(o) {
    // Stored rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, which round
    // up to 3 words, or 12 bytes.
    stride_ = ((width_ * bits_ + 31) / 32) * 4;
    // A 16-bit output without this green mask is treated as 5-5-5; MovieLocateDecoder admits no
    // third layout.
    green6_ = o.bits == 16 && o.greenMask == 0x07E0;
  }
  bool keyFramesOnly() const override { return true; }
  bool decode(const uint8_t* data, uint32_t size, uint8_t* out, int32_t pitch, std::string* error) override {
    // This has to precede the row loop, which reads stride_ x height_ bytes with no further test.
    // A longer frame is accepted and its tail ignored.
    if (uint64_t(size) < uint64_t(stride_) * uint64_t(height_)) {
      char text[96];
      std::snprintf(text, sizeof text, "a frame of %u bytes is short of %d rows of %d", size, height_, stride_);
      *error = text;
      return false;
    }
    for (int32_t y = 0; y < height_; ++y) {
      // For a bottom-up source of 240 rows, output row 0 comes from stored row 239.
      const uint8_t* src = data + size_t(bottomUp_ ? height_ - 1 - y : y) * size_t(stride_);
      uint8_t* dst = out + size_t(y) * size_t(pitch);
      if (bits_ == 16) Row16(src, dst);
      else Row24or32(src, dst, bits_ / 8);
    }
    return true;
  }

 private:
  void Row16(const uint8_t* src, uint8_t* dst) const {
    // Source and target are both 5-5-5 here, so the pixels are copied unchanged, including the
    // unused top bit.
    if (out_.bits == 16 && !green6_) {
      std::memcpy(dst, src, size_t(width_) * 2);
      return;
    }
    for (int32_t x = 0; x < width_; ++x) {
      const uint32_t p = LoadU16LE(src + 2 * x);
      const uint32_t r = (p >> 10) & 31, g = (p >> 5) & 31, b = p & 31;
      if (out_.bits == 16) {
        // Green grows from 5 to 6 bits by repeating its top bit, so full stays full: 31 becomes 62
        // | 1 = 63.
        StoreU16LE(dst + 2 * x, uint16_t(r << 11 | (g << 1 | g >> 4) << 5 | b));
      } else {
        // Repeating the top three bits below the five spreads them over 0..255: 31 becomes 248 | 7
        // = 255, and 16 becomes 128 | 4 = 132.
        dst[3 * x] = uint8_t(b << 3 | b >> 2);
        dst[3 * x + 1] = uint8_t(g << 3 | g >> 2);
        dst[3 * x + 2] = uint8_t(r << 3 | r >> 2);
      }
    }
  }
  void Row24or32(const uint8_t* src, uint8_t* dst, int32_t step) const {
    for (int32_t x = 0; x < width_; ++x) {
      // With a step of 4 the fourth byte of each pixel is skipped.
      const uint8_t* p = src + step * x;
      const uint32_t b = p[0], g = p[1], r = p[2];
      if (out_.bits == 24) {
        dst[3 * x] = uint8_t(b);
        dst[3 * x + 1] = uint8_t(g);
        dst[3 * x + 2] = uint8_t(r);
      } else if (green6_) {
        // Low bits are dropped, not rounded: red 255, green 128, blue 8 give 31, 32 and 1, stored
        // as 0xFC01.
        StoreU16LE(dst + 2 * x, uint16_t((r >> 3) << 11 | (g >> 2) << 5 | b >> 3));
      } else {
        StoreU16LE(dst + 2 * x, uint16_t((r >> 3) << 10 | (g >> 3) << 5 | b >> 3));
      }
    }
  }
  int32_t width_, height_;
  bool bottomUp_;
  int32_t bits_;
  MovieOutput out_;
  int32_t stride_ = 0;
  bool green6_ = false;
};

// The digits are stream numbers, so finish() must write the video's strl list first and the
// sound's second.
constexpr uint32_t kDataIdVideo = MovieFourCC('0', '0', 'd', 'b');
constexpr uint32_t kDataIdCompressed = MovieFourCC('0', '0', 'd', 'c');
constexpr uint32_t kDataIdAudio = MovieFourCC('0', '1', 'w', 'b');

void Put4(std::vector<uint8_t>* out, const char* code) { AppendBytes(out, code, 4); }

// A chunk with its id, size and padding; the size is patched by the caller for lists.
void PutChunk(std::vector<uint8_t>* out, uint32_t id, const std::vector<uint8_t>& data) {
  AppendU32LE(out, id);
  AppendU32LE(out, uint32_t(data.size()));
  AppendBytes(out, data.data(), data.size());
  // The padding byte is not counted in the size field; a 5-byte chunk takes 8 + 5 + 1 = 14 bytes.
  if (data.size() & 1) out->push_back(0);
}

// Returns the position of the size field for EndList. It is an index because a pointer would
// dangle once the vector grows.
size_t BeginList(std::vector<uint8_t>* out, const char* id, const char* type) {
  Put4(out, id);
  const size_t at = out->size();
  AppendU32LE(out, 0);
  Put4(out, type);
  return at;
}
// The size covers the type code and everything appended since, so call this before adding anything
// that belongs outside the list.
void EndList(std::vector<uint8_t>* out, size_t at) { StoreU32LE(out->data() + at, uint32_t(out->size() - at - 4)); }

// Builds the 56-byte strh body. The order is the format: ParseStrl finds the fields by offset,
// with scale at 20 and rate at 24.
std::vector<uint8_t> StreamHeader(const char* type, uint32_t handler, uint32_t scale, uint32_t rate, uint32_t length,
                                  uint32_t buffer, uint32_t sampleSize, int32_t width, int32_t height) {
  std::vector<uint8_t> h;
  Put4(&h, type);
  AppendU32LE(&h, handler);
  AppendU32LE(&h, 0);  // flags
  AppendU32LE(&h, 0);  // priority, language
  AppendU32LE(&h, 0);  // initial frames
  AppendU32LE(&h, scale);
  AppendU32LE(&h, rate);
  AppendU32LE(&h, 0);  // start
  AppendU32LE(&h, length);
  AppendU32LE(&h, buffer);
  AppendU32LE(&h, 0xFFFFFFFFu);  // quality: default
  AppendU32LE(&h, sampleSize);
  // The last four values are the frame rectangle: left, top, right, bottom.
  AppendU16LE(&h, 0);
  AppendU16LE(&h, 0);
  AppendU16LE(&h, uint16_t(width));
  AppendU16LE(&h, uint16_t(height));
  return h;
}

}  // namespace

std::unique_ptr<VideoDecoder> MovieDibDecoder(const AviBitmapInfo& source, const MovieOutput& output, std::string* error) {
  // DibDecoder relies on this depth test. An 8-bit source whose stream handler is "DIB " gets here
  // through the registry and is refused.
  if (source.compression != 0 || (source.bitCount != 16 && source.bitCount != 24 && source.bitCount != 32)) {
    *error = "the DIB decoder takes plain RGB of 16, 24 or 32 bits";
    return nullptr;
  }
  return std::make_unique<DibDecoder>(source, output);
}

AviWriter::AviWriter(const AviWriteVideo& video, const AviWriteAudio* audio, bool withIndex)
    : video_(video), hasAudio_(audio != nullptr), withIndex_(withIndex) {
  if (audio) audio_ = *audio;
}

// rgb must hold width x height pixels, and the writer should be set up for DIB frames, because the
// data is stored as an uncompressed bitmap.
void AviWriter::addFrameRgb(const std::vector<uint32_t>& rgb) {
  const int32_t bpp = video_.bits == 24 ? 3 : 2;
  const int32_t stride = ((video_.width * bpp * 8 + 31) / 32) * 4;
  // Filling with zeros gives the row padding a defined value.
  std::vector<uint8_t> data(size_t(stride) * size_t(video_.height), 0);
  for (int32_t y = 0; y < video_.height; ++y) {
    // DIB rows are stored bottom-up.
    uint8_t* row = data.data() + size_t(video_.height - 1 - y) * size_t(stride);
    for (int32_t x = 0; x < video_.width; ++x) {
      const uint32_t p = rgb[size_t(y) * size_t(video_.width) + size_t(x)];
      const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (bpp == 3) {
        row[3 * x] = uint8_t(b);
        row[3 * x + 1] = uint8_t(g);
        row[3 * x + 2] = uint8_t(r);
      } else {
        StoreU16LE(row + 2 * x, uint16_t((r >> 3) << 10 | (g >> 3) << 5 | b >> 3));
      }
    }
  }
  addFrameData(data, true);
}

void AviWriter::addFrameData(const std::vector<uint8_t>& data, bool key) {
  chunks_.push_back(Chunk{video_.compression ? kDataIdCompressed : kDataIdVideo, data, key});
  // The largest size becomes the suggested buffer size in the header, so a reader that trusts it
  // can hold each frame.
  largestVideo_ = std::max(largestVideo_, uint32_t(data.size()));
  ++frames_;
}

void AviWriter::addAudio(const std::vector<uint8_t>& pcm) {
  // Without a sound stream in the headers, a "01wb" chunk would name a stream that does not exist.
  if (!hasAudio_ || pcm.empty()) return;
  chunks_.push_back(Chunk{kDataIdAudio, pcm, true});
  audioBytes_ += pcm.size();
  largestAudio_ = std::max(largestAudio_, uint32_t(pcm.size()));
}

// Works from the queued chunks without changing them, so it can be called again after more frames
// are added.
std::vector<uint8_t> AviWriter::finish() const {
  std::vector<uint8_t> out;
  const size_t riff = BeginList(&out, "RIFF", "AVI ");
  const size_t hdrl = BeginList(&out, "LIST", "hdrl");
  const uint16_t block = uint16_t(audio_.channels * (audio_.bits / 8));
  {
    std::vector<uint8_t> avih;
    // The product is taken in 64 bits, and a rate of 0 is divided as 1. Rate 15 with scale 1 gives
    // 66666 microseconds.
    AppendU32LE(&avih, uint32_t(uint64_t(1000000) * video_.scale / std::max<uint32_t>(video_.rate, 1)));
    AppendU32LE(&avih, 0);
    AppendU32LE(&avih, 0);
    AppendU32LE(&avih, withIndex_ ? 0x10u : 0u);  // has an index
    AppendU32LE(&avih, frames_);
    AppendU32LE(&avih, 0);
    AppendU32LE(&avih, hasAudio_ ? 2 : 1);
    AppendU32LE(&avih, std::max(largestVideo_, largestAudio_));
    AppendU32LE(&avih, uint32_t(video_.width));
    AppendU32LE(&avih, uint32_t(video_.height));
    for (int i = 0; i < 4; ++i) AppendU32LE(&avih, 0);
    PutChunk(&out, MovieFourCC('a', 'v', 'i', 'h'), avih);
  }
  {
    const size_t strl = BeginList(&out, "LIST", "strl");
    const uint32_t handler = video_.compression ? video_.compression : MovieFourCC('D', 'I', 'B', ' ');
    PutChunk(&out, MovieFourCC('s', 't', 'r', 'h'),
             StreamHeader("vids", handler, video_.scale, video_.rate, frames_, largestVideo_, 0, video_.width, video_.height));
    std::vector<uint8_t> bih;
    // Compressed frames are declared as 24-bit whatever video_.bits says.
    const uint16_t bits = video_.compression ? 24 : video_.bits;
    AppendU32LE(&bih, 40);
    AppendS32LE(&bih, video_.width);
    AppendS32LE(&bih, video_.height);
    AppendU16LE(&bih, 1);
    AppendU16LE(&bih, bits);
    AppendU32LE(&bih, video_.compression);
    AppendU32LE(&bih, uint32_t(((video_.width * bits + 31) / 32) * 4 * video_.height));
    for (int i = 0; i < 4; ++i) AppendU32LE(&bih, 0);
    PutChunk(&out, MovieFourCC('s', 't', 'r', 'f'), bih);
    EndList(&out, strl);
  }
  if (hasAudio_) {
    const size_t strl = BeginList(&out, "LIST", "strl");
    // Sound is counted in blocks: scale is the block size and rate the bytes per second, so 16-bit
    // mono at 22050 Hz gives 44100 / 2 = 22050 blocks a second.
    PutChunk(&out, MovieFourCC('s', 't', 'r', 'h'),
             StreamHeader("auds", 0, block, audio_.rate * block, uint32_t(audioBytes_ / block), largestAudio_, block, 0, 0));
    std::vector<uint8_t> wf;
    AppendU16LE(&wf, 1);
    AppendU16LE(&wf, audio_.channels);
    AppendU32LE(&wf, audio_.rate);
    AppendU32LE(&wf, audio_.rate * block);
    AppendU16LE(&wf, block);
    AppendU16LE(&wf, audio_.bits);
    PutChunk(&out, MovieFourCC('s', 't', 'r', 'f'), wf);
    EndList(&out, strl);
  }
  EndList(&out, hdrl);
  const size_t movi = BeginList(&out, "LIST", "movi");
  // Index offsets count from the "movi" code, which follows the 4-byte size field; the first chunk
  // therefore has offset 4.
  const size_t moviCode = movi + 4;
  std::vector<uint8_t> idx1;
  for (const Chunk& c : chunks_) {
    // The entry must be made before PutChunk, while the end of out is still where this chunk's
    // header will start.
    AppendU32LE(&idx1, c.id);
    AppendU32LE(&idx1, c.key ? kAviKeyFrame : 0u);
    AppendU32LE(&idx1, uint32_t(out.size() - moviCode));
    AppendU32LE(&idx1, uint32_t(c.data.size()));
    PutChunk(&out, c.id, c.data);
  }
  // movi is closed before idx1 is added because the index is its neighbour, not part of it.
  EndList(&out, movi);
  if (withIndex_) PutChunk(&out, MovieFourCC('i', 'd', 'x', '1'), idx1);
  EndList(&out, riff);
  return out;
}

bool AviWriter::write(const std::string& path, std::string* error) const {
  const std::vector<uint8_t> bytes = finish();
  if (!WriteFileAtomic(path, bytes.data(), bytes.size())) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace plat
