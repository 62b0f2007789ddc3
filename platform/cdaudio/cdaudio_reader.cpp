// plat cdaudio: the streaming reader of track files.
#include <algorithm>
#include <cstring>

#include "platform/bytes/bytes.h"
#include "platform/cdaudio/cdaudio.h"

namespace plat {

namespace {

constexpr uint32_t kBlockFrames = 4096;
// 1.0 in the 32.32 fixed point of phase_ and step_, the position between two input frames and its
// advance per output frame.
constexpr uint64_t kOne = uint64_t(1) << 32;
constexpr uint32_t kMinRate = 8000, kMaxRate = 192000;

}  // namespace

CdTrackReader::~CdTrackReader() { FileClose(file_); }

// Takes ownership of file whether or not it succeeds, and closes the one held before. A failure
// leaves file_ null, so a later Read returns 0.
bool CdTrackReader::Open(File* file, std::string* error) {
  auto fail = [&](const char* why) {
    FileClose(file_);
    file_ = nullptr;
    if (error != nullptr) *error = why;
    return false;
  };
  FileClose(file_);
  file_ = file;
  if (file_ == nullptr) return fail("the track cannot be opened");
  const int64_t size = FileSize(file_);
  uint8_t header[12];
  if (size < 12 || !FileSeek(file_, 0) || !FileReadExact(file_, header, sizeof header) ||
      std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) {
    return fail("the track is not a RIFF WAVE file");
  }
  // The chunks, up to the end of the file (a RIFF size that claims more is not trusted).
  bool haveFormat = false;
  int64_t dataAt = -1, dataSize = 0;
  int64_t at = 12;
  // The format and data chunks may come in either order, and the walk stops once both are known.
  // The first of each kind counts.
  while (at + 8 <= size && (!haveFormat || dataAt < 0)) {
    uint8_t chunk[8];
    // An unreadable chunk header only ends the walk; the checks after the loop then report what
    // was not found.
    if (!FileSeek(file_, at) || !FileReadExact(file_, chunk, sizeof chunk)) break;
    const uint32_t length = LoadU32LE(chunk + 4);
    const int64_t body = at + 8;
    // A chunk that claims 1000 bytes with 600 left in the file is taken as 600.
    const int64_t inFile = std::min<int64_t>(length, size - body);
    if (!haveFormat && std::memcmp(chunk, "fmt ", 4) == 0) {
      uint8_t fmt[16];
      if (inFile < 16 || !FileReadExact(file_, fmt, sizeof fmt)) return fail("the track's format chunk is too short");
      const uint16_t tag = LoadU16LE(fmt), channels = LoadU16LE(fmt + 2), align = LoadU16LE(fmt + 12),
                     bits = LoadU16LE(fmt + 14);
      const uint32_t rate = LoadU32LE(fmt + 4);
      if (tag != 1) return fail("the track is not PCM");
      if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16) || align != channels * bits / 8) {
        return fail("the track's samples are not 8- or 16-bit mono or stereo");
      }
      if (rate < kMinRate || rate > kMaxRate) return fail("the track's rate is outside 8000..192000 Hz");
      format_ = SndFormat{channels, rate, bits};
      haveFormat = true;
    } else if (dataAt < 0 && std::memcmp(chunk, "data", 4) == 0) {
      dataAt = body;
      dataSize = inFile;
    }
    // Chunks start on even offsets, so an odd length has a pad byte: a body at 20 with length 5
    // puts the next chunk at 26. The claimed length is used in 64 bits, so an overstated one runs
    // past size and ends the loop.
    at = body + int64_t(length) + (length & 1u);
  }
  if (!haveFormat) return fail("the track has no format chunk");
  if (dataAt < 0) return fail("the track has no data chunk");
  // Cut down to whole frames, as NextInput takes a full frame at a time: 1003 bytes of 16-bit
  // stereo count as 1000.
  dataBytes_ = uint32_t(std::min<int64_t>(dataSize, INT32_MAX)) / format_.blockAlign() * format_.blockAlign();
  if (dataBytes_ == 0) return fail("the track has no samples");
  if (!FileSeek(file_, dataAt)) return fail("the track's samples cannot be reached");
  dataLeft_ = dataBytes_;
  block_.clear();
  blockAt_ = 0;
  // Input frames per output frame: a track at half of kCdRate gives 0x80000000, or 0.5, so each
  // input step yields two output frames.
  step_ = (uint64_t(format_.rate) << 32) / kCdRate;
  phase_ = 0;
  primed_ = last_ = end_ = false;
  return true;
}

bool CdTrackReader::NextInput(Frame* frame) {
  const uint32_t fb = format_.blockAlign();
  // Refills when less than a frame is left in the block. Bytes after the last whole frame of a
  // read are dropped, and once dataLeft_ is 0 the empty block makes this return false.
  if (blockAt_ + fb > block_.size()) {
    const uint32_t want = std::min(dataLeft_, kBlockFrames * fb);
    block_.resize(want);
    const int64_t got = want > 0 ? FileRead(file_, block_.data(), want) : 0;
    const uint32_t whole = got > 0 ? uint32_t(got) / fb * fb : 0;
    block_.resize(whole);
    blockAt_ = 0;
    // A short read ends the track where the file gave out.
    dataLeft_ = uint32_t(got) == want ? dataLeft_ - want : 0;
    if (whole == 0) return false;
  }
  const uint8_t* p = block_.data() + blockAt_;
  blockAt_ += fb;
  if (format_.bits == 8) {
    // 8-bit samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512. Mono is copied to both sides.
    frame->left = (int32_t(p[0]) - 128) * 256;
    frame->right = format_.channels == 2 ? (int32_t(p[1]) - 128) * 256 : frame->left;
  } else {
    frame->left = LoadS16LE(p);
    frame->right = format_.channels == 2 ? LoadS16LE(p + 2) : frame->left;
  }
  return true;
}

// Writes 16-bit stereo frames of 4 bytes, rounding bytes down to whole frames. For a multiple of
// 4, a shorter result means the track has ended; the caller that chains tracks relies on this to
// move on to the next one.
uint32_t CdTrackReader::Read(uint8_t* out, uint32_t bytes) {
  if (file_ == nullptr || end_) return 0;
  if (!primed_) {
    primed_ = true;
    if (!NextInput(&prev_)) {
      end_ = true;
      return 0;
    }
    // A track of one frame interpolates between two copies of it, and last_ ends it after that.
    if (!NextInput(&next_)) {
      next_ = prev_;
      last_ = true;
    }
  }
  const uint32_t frames = bytes / 4;
  uint32_t done = 0;
  while (done < frames) {
    // Each pass moves one input frame on, and continue tests again because a track faster than the
    // output may need several. When input runs out, the final frame is held for one more interval,
    // so three frames at the output rate give exactly three.
    if (phase_ >= kOne) {
      if (last_) {
        end_ = true;
        break;
      }
      prev_ = next_;
      phase_ -= kOne;
      if (!NextInput(&next_)) {
        next_ = prev_;
        last_ = true;
      }
      continue;
    }
    // Integer interpolation, so that a track at the output rate passes through unchanged.
    const int64_t t = int64_t(phase_ >> 16);
    const int32_t left = prev_.left + int32_t((int64_t(next_.left - prev_.left) * t) >> 16);
    const int32_t right = prev_.right + int32_t((int64_t(next_.right - prev_.right) * t) >> 16);
    StoreS16LE(out + 4 * done, int16_t(left));
    StoreS16LE(out + 4 * done + 2, int16_t(right));
    ++done;
    phase_ += step_;
  }
  return done * 4;
}

}  // namespace plat
