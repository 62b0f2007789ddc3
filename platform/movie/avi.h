// plat movie, AVI: our RIFF "AVI " reader, the video decompressors chosen by FourCC and the
// writer our movie generator uses.
//
// The reader takes the main header (avih), each stream's header and format (strl: strh, strf)
// and the chunks of movi (##db, ##dc, ##wb; LIST rec groups too), from idx1 when the file has
// one that fits the file, else by a scan of movi. Every count, size and offset is checked against
// the file: a chunk that does not lie inside the file, a stream header with a rate or scale of 0
// or a video rate below one frame a second, sizes beyond the limits below, are refused with a
// message. Decoders turn one stored frame into top-down rows of the output format: 16 bits with
// the display's masks (5-6-5 or 5-5-5) or plain 24-bit (bytes blue, green, red). Uncompressed DIB
// of 16 (5-5-5), 24 or 32 bits is built in; compressed FourCCs (MJPG, cvid, CRAM/MSVC, mrle) go
// through libavcodec. Sound: PCM only.
// Limits: 16 streams, frames up to 4096 x 4096, 4 M chunks, a chunk up to 64 MiB.
// Threads: an AviFile and its tracks are used by one thread at a time (the engine's stream holds
// its own lock around them).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

constexpr uint32_t MovieFourCC(char a, char b, char c, char d) {
  return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}
std::string MovieFourCCText(uint32_t fourcc);  // four printable characters ('?' for others)
uint32_t MovieLowerFourCC(uint32_t fourcc);     // letters in lower case (writers differ in case)

enum : uint32_t {
  kAviMaxStreams = 16,
  kAviMaxSide = 4096,
  kAviMaxChunks = 4u << 20,
  kAviMaxChunkBytes = 64u << 20,
  kAviKeyFrame = 0x10,  // idx1 flag
};

struct AviMainHeader {
  uint32_t microSecPerFrame = 0, maxBytesPerSec = 0, flags = 0, totalFrames = 0, streams = 0;
  uint32_t suggestedBufferSize = 0, width = 0, height = 0;
};

struct AviStreamHeader {
  uint32_t type = 0, handler = 0, flags = 0;
  uint32_t scale = 0, rate = 0, start = 0, length = 0, suggestedBufferSize = 0, quality = 0, sampleSize = 0;
};

// The stream's BITMAPINFOHEADER fields (strf of a video stream).
struct AviBitmapInfo {
  uint32_t size = 0;
  int32_t width = 0, height = 0;  // height < 0: rows stored top-down
  uint16_t planes = 0, bitCount = 0;
  uint32_t compression = 0, sizeImage = 0;
  uint32_t clrUsed = 0;
  std::vector<uint8_t> extra;  // what follows the 40 bytes (palette, codec data)
};

// The stream's WAVEFORMAT fields (strf of an audio stream).
struct AviWaveFormat {
  uint16_t formatTag = 0, channels = 0;
  uint32_t samplesPerSec = 0, avgBytesPerSec = 0;
  uint16_t blockAlign = 0, bitsPerSample = 0;
};

struct AviChunk {
  int64_t offset = 0;  // of the data, in the file
  uint32_t size = 0;
  bool key = true;
};

struct AviStreamData {
  AviStreamHeader header;
  std::vector<uint8_t> format;  // strf as stored
  std::vector<AviChunk> chunks;
  uint64_t totalBytes = 0;  // of all chunks
};

struct AviFileData;  // the open file

class AviFile {
 public:
  ~AviFile();
  AviFile(const AviFile&) = delete;
  AviFile& operator=(const AviFile&) = delete;
  // Null with the reason in *error when the file is missing or refused. Paths are resolved
  // (platform/fs). The memory form reads the caller's bytes, which must outlive the file.
  static std::unique_ptr<AviFile> Open(const std::string& path, std::string* error);
  static std::unique_ptr<AviFile> OpenMemory(const void* data, size_t size, std::string* error);

  const AviMainHeader& mainHeader() const;
  int32_t streamCount() const;
  const AviStreamData* stream(int32_t index) const;  // null out of range
  int32_t findStream(uint32_t type) const;           // the first of that type ('vids', 'auds'), -1
  bool indexed() const;                              // the chunks came from idx1

  // Chunk `chunk` of a stream into out (capacity bytes); false when it does not fit or cannot be
  // read. *bytes: its size.
  bool readChunk(int32_t stream, uint32_t chunk, uint8_t* out, uint32_t capacity, uint32_t* bytes,
                 std::string* error);
  // Bytes [offset, offset + size) of a stream's data as if its chunks were one run; the bytes
  // read (short at the end), -1 when the file cannot be read.
  int64_t readBytes(int32_t stream, uint64_t offset, uint8_t* out, uint32_t size);

 private:
  explicit AviFile(std::unique_ptr<AviFileData> data);
  std::unique_ptr<AviFileData> d_;
};

bool AviParseBitmapInfo(const std::vector<uint8_t>& format, AviBitmapInfo* out, std::string* error);
bool AviParseWaveFormat(const std::vector<uint8_t>& format, AviWaveFormat* out, std::string* error);

// ---- Decoders ----

// What a decoder writes: 16 bits with these masks, or 24 (blue, green, red bytes).
struct MovieOutput {
  int32_t bits = 16;
  uint32_t redMask = 0xF800, greenMask = 0x07E0, blueMask = 0x001F;
  int32_t bytesPerPixel() const { return bits == 24 ? 3 : 2; }
};
bool MovieOutputValid(const MovieOutput& output);  // 24, or 16 with the 565 or 555 masks

class VideoDecoder {
 public:
  virtual ~VideoDecoder() = default;
  // True when every stored frame stands alone (no frame needs the one before it).
  virtual bool keyFramesOnly() const = 0;
  // One stored frame into width x height top-down rows of the output format, pitch bytes apart.
  virtual bool decode(const uint8_t* data, uint32_t size, uint8_t* out, int32_t pitch, std::string* error) = 0;
};

// The decompressor for a stream's format (its compression FourCC, else the stream handler),
// null with the reason when none takes it.
using VideoDecoderFactory =
    std::function<std::unique_ptr<VideoDecoder>(const AviBitmapInfo& source, const MovieOutput& output, std::string* error)>;
void MovieRegisterDecoder(uint32_t fourcc, VideoDecoderFactory factory);  // replaces one of that code
std::unique_ptr<VideoDecoder> MovieLocateDecoder(uint32_t handler, const AviBitmapInfo& source,
                                                 const MovieOutput& output, std::string* error);
// Built in: compression 0 (BI_RGB) of 16, 24 or 32 bits, under 0, "DIB " and "RGB ".
std::unique_ptr<VideoDecoder> MovieDibDecoder(const AviBitmapInfo& source, const MovieOutput& output,
                                              std::string* error);
// libavcodec for MJPG, cvid, CRAM/MSVC and mrle; null for other codes.
std::unique_ptr<VideoDecoder> MovieCodecDecoder(uint32_t fourcc, const AviBitmapInfo& source,
                                                const MovieOutput& output, std::string* error);

// ---- Tracks: the video and sound of one file as the engine's stream uses them ----

class AviVideoTrack {
 public:
  // Null with the reason: no video stream, a refused header or format, no decoder.
  static std::unique_ptr<AviVideoTrack> Open(AviFile* file, const MovieOutput& output, std::string* error);
  ~AviVideoTrack();
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  uint32_t frameCount() const { return frameCount_; }
  const AviStreamHeader& header() const { return header_; }
  const AviBitmapInfo& format() const { return format_; }
  // The compressed-frame buffer's size: the suggested size when the file has one, else the
  // source bytes of a frame; never beyond the largest chunk of the file.
  uint32_t bufferSize() const { return static_cast<uint32_t>(buffer_.size()); }
  int32_t rowBytes() const;  // of a decoded row, rounded up to 4 bytes
  bool keyFramesOnly() const { return decoder_->keyFramesOnly(); }
  // Decodes frame n into out (top-down rows, pitch bytes). A decoder with delta frames decodes
  // the frames in between first (from the last key frame when n lies behind); the frame last
  // decoded is not decoded again. False with the reason on failure.
  bool decode(uint32_t n, uint8_t* out, int32_t pitch, std::string* error);
  int64_t decodes() const { return decodes_; }  // stored frames decoded so far

 private:
  AviVideoTrack() = default;
  bool decodeOne(uint32_t n, uint8_t* out, int32_t pitch, std::string* error);
  AviFile* file_ = nullptr;
  int32_t stream_ = -1;
  AviStreamHeader header_;
  AviBitmapInfo format_;
  MovieOutput output_;
  std::unique_ptr<VideoDecoder> decoder_;
  std::vector<uint8_t> buffer_;
  int32_t width_ = 0, height_ = 0;
  uint32_t frameCount_ = 0;
  int64_t last_ = -1;  // last frame decoded
  int64_t decodes_ = 0;
};

class AviAudioTrack {
 public:
  // Null with the reason: no sound stream (*error empty), or one that is not usable PCM.
  static std::unique_ptr<AviAudioTrack> Open(AviFile* file, std::string* error);
  const AviStreamHeader& header() const { return header_; }
  const AviWaveFormat& format() const { return format_; }
  uint32_t sampleSize() const { return format_.blockAlign; }
  // length x sample size, capped by the bytes the file holds.
  uint64_t totalBytes() const { return total_; }
  // The suggested buffer size, capped by the file (the sound data's size; a block when 0).
  uint32_t suggestedBytes() const;
  // Sound bytes from offset (short at the end, zeros after it are the caller's); -1 on failure.
  int64_t read(uint64_t offset, uint8_t* out, uint32_t bytes);

 private:
  AviAudioTrack() = default;
  AviFile* file_ = nullptr;
  int32_t stream_ = -1;
  AviStreamHeader header_;
  AviWaveFormat format_;
  uint64_t total_ = 0;
};

// ---- Writing (the movie generator) ----

struct AviWriteVideo {
  int32_t width = 0, height = 0;
  uint32_t rate = 15, scale = 1;
  uint32_t compression = 0;  // 0: DIB of `bits`; else the FourCC of the frames given
  uint16_t bits = 16;        // 16 (5-5-5) or 24 for DIB
};
struct AviWriteAudio {
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
};

class AviWriter {
 public:
  // With sound when audio is given; idx1 written unless withIndex is false.
  AviWriter(const AviWriteVideo& video, const AviWriteAudio* audio, bool withIndex);
  // A DIB frame from top-down rows of 0x00RRGGBB (width x height), or a compressed frame as is.
  void addFrameRgb(const std::vector<uint32_t>& rgb);
  void addFrameData(const std::vector<uint8_t>& data, bool key);
  // Sound bytes stored after the next frame (interleaved as they come).
  void addAudio(const std::vector<uint8_t>& pcm);
  std::vector<uint8_t> finish() const;  // the whole file
  bool write(const std::string& path, std::string* error) const;

 private:
  struct Chunk {
    uint32_t id;
    std::vector<uint8_t> data;
    bool key;
  };
  AviWriteVideo video_;
  bool hasAudio_ = false;
  AviWriteAudio audio_;
  bool withIndex_ = true;
  std::vector<Chunk> chunks_;
  uint32_t frames_ = 0;
  uint64_t audioBytes_ = 0;
  uint32_t largestVideo_ = 0, largestAudio_ = 0;
};

// One MJPG frame from top-down rows of 0x00RRGGBB through libavcodec; empty with the reason
// when the encoder fails.
std::vector<uint8_t> MovieEncodeMjpeg(const std::vector<uint32_t>& rgb, int32_t width, int32_t height,
                                      std::string* error);

}  // namespace plat
