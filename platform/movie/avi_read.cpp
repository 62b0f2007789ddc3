// The RIFF AVI reader, the decoder registry and the video and sound tracks.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/bytes/bytes.h"
#include "platform/fs/fs.h"
#include "platform/movie/avi.h"

namespace plat {

namespace {

// Opens a RIFF AVI from a file or from memory, finds its streams and their chunks, and serves them
// to video and sound tracks. Parse first walks the nested lists for headers and the positions of
// movi and idx1. It then fills the chunk tables from idx1, or from a scan of movi when the index
// is absent or does not fit, and finally builds the running offsets that readBytes searches. A
// locked registry maps lower-case FourCCs to decoder factories. Tracks keep a plain pointer to
// their AviFile, which must outlive them.
constexpr uint32_t kRiff = MovieFourCC('R', 'I', 'F', 'F');
constexpr uint32_t kAvi = MovieFourCC('A', 'V', 'I', ' ');
constexpr uint32_t kList = MovieFourCC('L', 'I', 'S', 'T');
constexpr uint32_t kHdrl = MovieFourCC('h', 'd', 'r', 'l');
constexpr uint32_t kAvih = MovieFourCC('a', 'v', 'i', 'h');
constexpr uint32_t kStrl = MovieFourCC('s', 't', 'r', 'l');
constexpr uint32_t kStrh = MovieFourCC('s', 't', 'r', 'h');
constexpr uint32_t kStrf = MovieFourCC('s', 't', 'r', 'f');
constexpr uint32_t kMovi = MovieFourCC('m', 'o', 'v', 'i');
constexpr uint32_t kRec = MovieFourCC('r', 'e', 'c', ' ');
constexpr uint32_t kIdx1 = MovieFourCC('i', 'd', 'x', '1');
constexpr uint32_t kVids = MovieFourCC('v', 'i', 'd', 's');
constexpr uint32_t kAuds = MovieFourCC('a', 'u', 'd', 's');
// A stream format's stated size decides an allocation, so it is limited before the vector is
// resized.
constexpr uint32_t kMaxFormatBytes = 64u << 10;
// Lists are read by recursion; this limits how deep a file can drive the stack.
constexpr int kMaxListDepth = 8;

// The format may use up to two unsigned values, and unused ones are ignored. Text beyond 159
// characters is cut.
std::string Say(const char* format, uint32_t a = 0, uint32_t b = 0) {
  char text[160];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// The stream a data chunk id names ("01wb": 1), -1 when it names none; its two-letter kind.
int32_t ChunkStream(uint32_t id, uint32_t* kind) {
  // The first character sits in the low byte, so the tens digit comes from there. *kind is left
  // unset when the id names no stream; callers test the result before they use it.
  const int d0 = int(id & 0xFF) - '0', d1 = int((id >> 8) & 0xFF) - '0';
  if (d0 < 0 || d0 > 9 || d1 < 0 || d1 > 9) return -1;
  *kind = id >> 16;
  return d0 * 10 + d1;
}

// The second letter is in the high byte, matching id >> 16. Chunks of other kinds, such as palette
// changes, do not enter the chunk tables.
bool IsDataKind(uint32_t kind) {
  return kind == ('d' | 'b' << 8) || kind == ('d' | 'c' << 8) || kind == ('w' | 'b' << 8);
}

}  // namespace

uint32_t MovieLowerFourCC(uint32_t code) {
  uint32_t out = 0;
  for (int i = 0; i < 4; ++i) {
    uint32_t c = (code >> (8 * i)) & 0xFF;
    // Only A to Z change; digits, spaces and zero bytes pass through, so code 0 remains 0.
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    out |= c << (8 * i);
  }
  return out;
}

std::string MovieFourCCText(uint32_t fourcc) {
  std::string s(4, '?');
  for (int i = 0; i < 4; ++i) {
    const char c = char((fourcc >> (8 * i)) & 0xFF);
    // Bytes from 0x80 up fail this test whether char is signed or not.
    if (c >= 0x20 && c < 0x7F) s[i] = c;
  }
  return s;
}

// Owns the open file, so a refused movie is closed when OpenWith drops this object. starts runs
// parallel to streams, and each inner list parallel to that stream's chunks. Parse fills
// everything, and the tables stay unchanged afterwards.
struct AviFileData {
  File* file = nullptr;
  int64_t size = 0;
  AviMainHeader main;
  std::vector<AviStreamData> streams;
  std::vector<std::vector<uint64_t>> starts;  // per stream: the run offset of each chunk
  bool indexed = false;
  // A start of -1 means not seen yet, which is how ParseList keeps the first movi and the first
  // idx1 and passes over later ones.
  int64_t moviStart = -1, moviEnd = -1;  // the 'movi' code's position, and its list's end
  int64_t idx1Start = -1;
  uint32_t idx1Size = 0;
  // Counts over all streams together, and must be reset whenever the chunk lists are cleared.
  uint32_t chunkCount = 0;

  ~AviFileData() { FileClose(file); }

  // Seeks on each call, so no caller depends on where an earlier read left the file.
  bool ReadAt(int64_t offset, void* out, size_t bytes) {
    return offset >= 0 && offset + int64_t(bytes) <= size && FileSeek(file, offset) && FileReadExact(file, out, bytes);
  }

  bool Header(int64_t pos, int64_t end, uint32_t* id, uint32_t* bytes) {
    uint8_t h[8];
    if (pos + 8 > end || !ReadAt(pos, h, 8)) return false;
    *id = LoadU32LE(h);
    *bytes = LoadU32LE(h + 4);
    return true;
  }

  // Both the index and the scan add chunks through here, so the same limits hold for either
  // source. A refused chunk is not stored, and the offset and size that are stored lie inside the
  // file.
  bool AddChunk(int32_t stream, int64_t dataOffset, uint32_t bytes, bool key, std::string* error) {
    if (dataOffset + int64_t(bytes) > size) {
      *error = Say("a chunk of %u bytes runs past the end of the file", bytes);
      return false;
    }
    if (bytes > kAviMaxChunkBytes) {
      *error = Say("a chunk of %u bytes is over the limit of %u", bytes, kAviMaxChunkBytes);
      return false;
    }
    if (++chunkCount > kAviMaxChunks) {
      *error = Say("more than %u chunks", kAviMaxChunks);
      return false;
    }
    streams[size_t(stream)].chunks.push_back(AviChunk{dataOffset, bytes, key});
    return true;
  }

  // Calls visit(id, bytes, data) for each chunk header in [pos, end) (data: where its bytes
  // start; they may run past end, which visit judges) until visit says otherwise.
  enum Visit { kNext, kStop, kFail };
  // kStop and an unreadable header both end the walk as a success, keeping what was found; kFail
  // alone, or too deep a nesting, makes it false.
  template <typename Visitor>
  bool Walk(int64_t pos, int64_t end, int depth, std::string* error, Visitor visit) {
    if (depth > kMaxListDepth) {
      *error = "lists nest too deep";
      return false;
    }
    while (pos + 8 <= end) {
      uint32_t id = 0, bytes = 0;
      if (!Header(pos, end, &id, &bytes)) break;
      const Visit v = visit(id, bytes, pos + 8);
      if (v == kFail) return false;
      if (v == kStop) break;
      // Chunks start on even offsets, so an odd size is followed by a padding byte: from 12, a
      // 5-byte chunk leads to 12 + 8 + 5 + 1 = 26. The step is at least 8 in 64-bit arithmetic, so
      // even a huge size moves forward and ends the loop.
      pos += 8 + int64_t(bytes) + (bytes & 1);
    }
    return true;
  }

  // The stream is built in a local and added once its list has been read whole. Its place in
  // streams is thus the order of the strl lists, which is the number that chunk ids refer to.
  bool ParseStrl(int64_t pos, int64_t end, std::string* error) {
    AviStreamData s;
    bool haveHeader = false;
    const bool walked = Walk(pos, end, 0, error, [&](uint32_t id, uint32_t bytes, int64_t data) {
      if (data + int64_t(bytes) > end) {
        *error = "a stream header runs past its list";
        return kFail;
      }
      if (id == kStrh) {
        // The 48 bytes reach through the sample size; the frame rectangle that usually follows is
        // not needed. Bytes 12 to 19 (priority, language, initial frames) are passed over.
        if (bytes < 48) {
          *error = Say("a stream header of %u bytes is short", bytes);
          return kFail;
        }
        uint8_t h[48];
        if (!ReadAt(data, h, sizeof h)) return kFail;
        AviStreamHeader& sh = s.header;
        sh.type = LoadU32LE(h);
        sh.handler = LoadU32LE(h + 4);
        sh.flags = LoadU32LE(h + 8);
        sh.scale = LoadU32LE(h + 20);
        sh.rate = LoadU32LE(h + 24);
        sh.start = LoadU32LE(h + 28);
        sh.length = LoadU32LE(h + 32);
        sh.suggestedBufferSize = LoadU32LE(h + 36);
        sh.quality = LoadU32LE(h + 40);
        sh.sampleSize = LoadU32LE(h + 44);
        haveHeader = true;
      } else if (id == kStrf) {
        if (bytes > kMaxFormatBytes) {
          *error = Say("a stream format of %u bytes is over the limit", bytes);
          return kFail;
        }
        // A missing or empty format is not refused here; the track that needs it fails in its
        // format parser, which wants 40 or 16 bytes.
        s.format.resize(bytes);
        if (bytes != 0 && !ReadAt(data, s.format.data(), bytes)) return kFail;
      }
      return kNext;
    });
    if (!walked) return false;
    if (!haveHeader) {
      *error = "a stream list without a stream header";
      return false;
    }
    // Checked before the push, so the limit of 16 streams is itself allowed.
    if (streams.size() >= kAviMaxStreams) {
      *error = Say("more than %u streams", kAviMaxStreams);
      return false;
    }
    streams.push_back(std::move(s));
    return true;
  }

  // Serves both the top level of the file and the inside of hdrl, through recursion. Lists of
  // other types are skipped whole. movi and idx1 are merely located here, because their chunks can
  // be assigned once the streams are known.
  bool ParseList(int64_t pos, int64_t end, int depth, std::string* error) {
    return Walk(pos, end, depth, error, [&](uint32_t id, uint32_t bytes, int64_t data) {
      int64_t dataEnd = data + int64_t(bytes);
      if (id == kList) {
        uint8_t t[4];
        // The type code counts as part of the list's size, so the contents begin at data + 4.
        if (bytes < 4 || !ReadAt(data, t, 4)) {
          *error = "a list without its type";
          return kFail;
        }
        const uint32_t type = LoadU32LE(t);
        // A movie cut short keeps what it holds; any other list must be whole.
        if (dataEnd > end) {
          if (type != kMovi) {
            *error = "a list runs past the end of the file";
            return kFail;
          }
          dataEnd = end;
        }
        if (type == kHdrl) {
          if (!ParseList(data + 4, dataEnd, depth + 1, error)) return kFail;
        } else if (type == kStrl) {
          if (!ParseStrl(data + 4, dataEnd, error)) return kFail;
        } else if (type == kMovi && moviStart < 0) {
          // Points at the type code and not at the first chunk, since index offsets are counted
          // from the code.
          moviStart = data;
          moviEnd = dataEnd;
        }
      } else if (dataEnd > end) {
        if (id == kAvih || id == kIdx1) {
          *error = "a header runs past the end of the file";
          return kFail;
        }
        // An unknown chunk that overruns the end, such as stray bytes after the last list, ends
        // the walk without refusing the movie.
        return kStop;
      } else if (id == kAvih) {
        // Forty bytes hold the ten leading fields. The ones at offsets 8 and 20 are not kept.
        if (bytes < 40) {
          *error = Say("a main header of %u bytes is short", bytes);
          return kFail;
        }
        uint8_t h[40];
        if (!ReadAt(data, h, sizeof h)) return kFail;
        main.microSecPerFrame = LoadU32LE(h);
        main.maxBytesPerSec = LoadU32LE(h + 4);
        main.flags = LoadU32LE(h + 12);
        main.totalFrames = LoadU32LE(h + 16);
        main.streams = LoadU32LE(h + 24);
        main.suggestedBufferSize = LoadU32LE(h + 28);
        main.width = LoadU32LE(h + 32);
        main.height = LoadU32LE(h + 36);
      } else if (id == kIdx1 && idx1Start < 0) {
        idx1Start = data;
        idx1Size = bytes;
      }
      return kNext;
    });
  }

  // Chunks from idx1; false (chunks cleared) when it does not fit the file.
  bool ReadIndex(std::string* error) {
    // An entry is 16 bytes: id, flags, offset, size. An incomplete last entry is dropped, so 40
    // bytes give 2 entries.
    const uint32_t count = idx1Size / 16;
    if (count == 0) return false;
    // ParseList has checked that idx1 lies inside the file, which bounds this allocation by the
    // file's size.
    std::vector<uint8_t> raw(size_t(count) * 16);
    if (!ReadAt(idx1Start, raw.data(), raw.size())) return false;
    // Offsets count from the 'movi' code; some writers give file offsets instead.
    int64_t base = moviStart;
    {
      uint32_t id = 0, bytes = 0;
      const uint32_t firstId = LoadU32LE(raw.data()), firstOffset = LoadU32LE(raw.data() + 8);
      // The first entry decides for the whole index, by looking for its id at either place. With
      // the movi code at 2040, a relative offset of 4 leads to the header at 2044, while an
      // absolute writer stores 2044 itself. If neither matches, the offsets stay relative.
      if (!(Header(moviStart + firstOffset, size, &id, &bytes) && id == firstId)) {
        if (Header(firstOffset, size, &id, &bytes) && id == firstId) base = 0;
      }
    }
    for (uint32_t i = 0; i < count; ++i) {
      const uint8_t* e = raw.data() + size_t(i) * 16;
      uint32_t kind = 0;
      const int32_t stream = ChunkStream(LoadU32LE(e), &kind);
      // Entries for rec lists, other chunk kinds or undeclared streams are passed over and do not
      // invalidate the index.
      if (stream < 0 || stream >= int32_t(streams.size()) || !IsDataKind(kind)) continue;
      // The entry's offset leads to the chunk header, so 8 more bytes lead to its data.
      const int64_t data = base + int64_t(LoadU32LE(e + 8)) + 8;
      std::string why;
      // One bad entry rejects the whole index. Chunks added before it are still in the tables;
      // Parse removes them before the scan.
      if (data < 0 || !AddChunk(stream, data, LoadU32LE(e + 12), (LoadU32LE(e + 4) & kAviKeyFrame) != 0, &why)) {
        *error = "idx1 does not fit the file (" + why + "); movi is scanned";
        return false;
      }
    }
    return true;
  }

  // Fills the tables by walking the data itself. Chunk headers carry no key flag, so each chunk
  // found here is recorded as a key frame.
  bool ScanMovi(int64_t pos, int64_t end, int depth, std::string* error) {
    return Walk(pos, end, depth, error, [&](uint32_t id, uint32_t bytes, int64_t data) {
      if (data + int64_t(bytes) > end) return kStop;  // a movie cut short ends at its last whole chunk
      if (id == kList) {
        uint8_t t[4];
        // A rec group merely bundles chunks, so its contents join the same tables; other lists
        // inside movi are skipped.
        if (bytes >= 4 && ReadAt(data, t, 4) && LoadU32LE(t) == kRec &&
            !ScanMovi(data + 4, data + int64_t(bytes), depth + 1, error)) {
          return kFail;
        }
        return kNext;
      }
      uint32_t kind = 0;
      const int32_t stream = ChunkStream(id, &kind);
      if (stream >= 0 && stream < int32_t(streams.size()) && IsDataKind(kind) && !AddChunk(stream, data, bytes, true, error)) {
        return kFail;
      }
      return kNext;
    });
  }

  // The order matters: the lists come first because chunks are matched against the known streams,
  // and the run offsets come last because they need the final chunk tables.
  bool Parse(std::string* error) {
    size = FileSize(file);
    uint8_t h[12];
    if (size < 12 || !ReadAt(0, h, 12) || LoadU32LE(h) != kRiff || LoadU32LE(h + 8) != kAvi) {
      *error = "not a RIFF AVI file";
      return false;
    }
    // The RIFF size counts from byte 8, and the smaller end wins. A stated size of 1000 gives an
    // end of 1008 in a 2000-byte file, but 900 in a file cut to 900 bytes.
    const int64_t end = std::min<int64_t>(size, 8 + int64_t(LoadU32LE(h + 4)));
    if (!ParseList(12, end, 0, error)) return false;
    if (streams.empty()) {
      *error = "no stream";
      return false;
    }
    if (moviStart < 0) {
      *error = "no movi list";
      return false;
    }
    std::string indexWhy;
    if (idx1Start >= 0 && ReadIndex(&indexWhy)) {
      indexed = true;
    } else {
      // A failed index may have left some chunks behind. Without clearing them and the count, the
      // scan would list them twice and reach the chunk limit too early.
      for (AviStreamData& s : streams) s.chunks.clear();
      chunkCount = 0;
      if (!ScanMovi(moviStart + 4, moviEnd, 0, error)) return false;
    }
    starts.resize(streams.size());
    for (size_t i = 0; i < streams.size(); ++i) {
      // Chunks of 100, 0 and 50 bytes get the starts 0, 100 and 100, with a total of 150.
      uint64_t run = 0;
      starts[i].reserve(streams[i].chunks.size());
      for (const AviChunk& c : streams[i].chunks) {
        starts[i].push_back(run);
        run += c.size;
      }
      streams[i].totalBytes = run;
    }
    return true;
  }
};

AviFile::AviFile(std::unique_ptr<AviFileData> data) : d_(std::move(data)) {}
// Defined here, where AviFileData is complete, because unique_ptr needs the full type to delete
// it.
AviFile::~AviFile() = default;

namespace {
// AviFile's constructor is private, so the callers pass a lambda written inside a member function,
// which may use it. The file is handed to data at once, so a failed Parse closes it too.
std::unique_ptr<AviFile> OpenWith(File* file, std::string* error, std::unique_ptr<AviFile> (*make)(std::unique_ptr<AviFileData>)) {
  auto data = std::make_unique<AviFileData>();
  data->file = file;
  if (!data->Parse(error)) return nullptr;
  return make(std::move(data));
}
}  // namespace

std::unique_ptr<AviFile> AviFile::Open(const std::string& path, std::string* error) {
  File* file = FileOpen(path, FileMode::kRead);
  if (file == nullptr) {
    *error = "cannot open " + path;
    return nullptr;
  }
  return OpenWith(file, error, [](std::unique_ptr<AviFileData> d) { return std::unique_ptr<AviFile>(new AviFile(std::move(d))); });
}

std::unique_ptr<AviFile> AviFile::OpenMemory(const void* data, size_t size, std::string* error) {
  File* file = FileOpenMemory(data, size);
  if (file == nullptr) {
    *error = "cannot read the movie's bytes";
    return nullptr;
  }
  return OpenWith(file, error, [](std::unique_ptr<AviFileData> d) { return std::unique_ptr<AviFile>(new AviFile(std::move(d))); });
}

const AviMainHeader& AviFile::mainHeader() const { return d_->main; }
int32_t AviFile::streamCount() const { return int32_t(d_->streams.size()); }
// The pointer stays valid as long as the AviFile, since the stream list does not change after
// opening.
const AviStreamData* AviFile::stream(int32_t index) const {
  return index >= 0 && index < streamCount() ? &d_->streams[size_t(index)] : nullptr;
}
int32_t AviFile::findStream(uint32_t type) const {
  for (int32_t i = 0; i < streamCount(); ++i) {
    if (d_->streams[size_t(i)].header.type == type) return i;
  }
  return -1;
}
bool AviFile::indexed() const { return d_->indexed; }

bool AviFile::readChunk(int32_t stream, uint32_t chunk, uint8_t* out, uint32_t capacity, uint32_t* bytes,
                        std::string* error) {
  const AviStreamData* s = this->stream(stream);
  if (s == nullptr || chunk >= s->chunks.size()) {
    *error = Say("no chunk %u in stream %u", chunk, uint32_t(stream));
    return false;
  }
  const AviChunk& c = s->chunks[chunk];
  // A chunk is delivered whole or not at all; *bytes is set on success alone.
  if (c.size > capacity) {
    *error = Say("frame of %u bytes is larger than its buffer of %u", c.size, capacity);
    return false;
  }
  // An empty chunk succeeds with 0 bytes and no read.
  if (c.size != 0 && !d_->ReadAt(c.offset, out, c.size)) {
    *error = Say("chunk %u cannot be read", chunk);
    return false;
  }
  *bytes = c.size;
  return true;
}

int64_t AviFile::readBytes(int32_t stream, uint64_t offset, uint8_t* out, uint32_t size) {
  const AviStreamData* s = this->stream(stream);
  if (s == nullptr) return -1;
  const std::vector<uint64_t>& starts = d_->starts[size_t(stream)];
  // Finds the first chunk that starts beyond offset; the one before it holds the offset. With
  // starts 0, 100 and 150, offset 120 gives chunk 1, at 20 bytes into it.
  auto it = std::upper_bound(starts.begin(), starts.end(), offset);
  // The first start is 0, so this happens just when the stream has no chunks.
  if (it == starts.begin()) return 0;
  size_t i = size_t(it - starts.begin()) - 1;
  uint32_t done = 0;
  while (done < size && i < s->chunks.size()) {
    const AviChunk& c = s->chunks[i];
    const uint64_t within = offset + done - starts[i];
    // Steps over empty chunks, and past the last chunk when offset lies beyond the data, which
    // then returns 0.
    if (within >= c.size) {
      ++i;
      continue;
    }
    const uint32_t take = uint32_t(std::min<uint64_t>(c.size - within, size - done));
    // A failure midway returns -1 even though part of out has been filled.
    if (!d_->ReadAt(c.offset + int64_t(within), out + done, take)) return -1;
    done += take;
    // The piece taken ends either the chunk or the request, so moving on is right in both cases.
    ++i;
  }
  return done;
}

bool AviParseBitmapInfo(const std::vector<uint8_t>& f, AviBitmapInfo* out, std::string* error) {
  if (f.size() < 40) {
    *error = Say("a video format of %u bytes is short", uint32_t(f.size()));
    return false;
  }
  const uint8_t* p = f.data();
  // Filled as a local so that a refused format leaves *out untouched.
  AviBitmapInfo b;
  b.size = LoadU32LE(p);
  b.width = LoadS32LE(p + 4);
  b.height = LoadS32LE(p + 8);
  b.planes = LoadU16LE(p + 12);
  b.bitCount = LoadU16LE(p + 14);
  b.compression = LoadU32LE(p + 16);
  b.sizeImage = LoadU32LE(p + 20);
  b.clrUsed = LoadU32LE(p + 32);
  b.extra.assign(f.begin() + 40, f.end());
  // Widened before the sign is changed, since the lowest int32_t has no positive counterpart.
  const int64_t h = b.height < 0 ? -int64_t(b.height) : b.height;
  if (b.width < 1 || b.width > int32_t(kAviMaxSide) || h < 1 || h > kAviMaxSide) {
    *error = Say("a frame of %u x %u is outside 1..4096", uint32_t(b.width), uint32_t(h));
    return false;
  }
  *out = std::move(b);
  return true;
}

// Copies the fields without judging them; AviAudioTrack::Open decides whether they describe usable
// PCM.
bool AviParseWaveFormat(const std::vector<uint8_t>& f, AviWaveFormat* out, std::string* error) {
  if (f.size() < 16) {
    *error = Say("a sound format of %u bytes is short", uint32_t(f.size()));
    return false;
  }
  const uint8_t* p = f.data();
  out->formatTag = LoadU16LE(p);
  out->channels = LoadU16LE(p + 2);
  out->samplesPerSec = LoadU32LE(p + 4);
  out->avgBytesPerSec = LoadU32LE(p + 8);
  out->blockAlign = LoadU16LE(p + 12);
  out->bitsPerSample = LoadU16LE(p + 14);
  return true;
}

bool MovieOutputValid(const MovieOutput& o) {
  if (o.bits == 24) return true;
  // Blue has the same mask in 5-6-5 and 5-5-5, so it is tested once for both.
  if (o.bits != 16 || o.blueMask != 0x001F) return false;
  return (o.redMask == 0xF800 && o.greenMask == 0x07E0) || (o.redMask == 0x7C00 && o.greenMask == 0x03E0);
}

// ---- The registry ----

namespace {
std::mutex g_registryLock;

// Built on first use with the standard decoders. Keys are lower case, so lookups must convert
// their code first, and both callers hold g_registryLock while they use the map.
std::map<uint32_t, VideoDecoderFactory>& Registry() {
  static std::map<uint32_t, VideoDecoderFactory> registry = [] {
    std::map<uint32_t, VideoDecoderFactory> r;
    for (uint32_t code : {0u, MovieFourCC('d', 'i', 'b', ' '), MovieFourCC('r', 'g', 'b', ' ')}) r[code] = MovieDibDecoder;
    for (uint32_t code : {MovieFourCC('m', 'j', 'p', 'g'), MovieFourCC('c', 'v', 'i', 'd'), MovieFourCC('c', 'r', 'a', 'm'),
                          MovieFourCC('m', 's', 'v', 'c'), MovieFourCC('m', 'r', 'l', 'e')}) {
      // Captures its code by value, so each entry tells MovieCodecDecoder which codec it stands
      // for.
      r[code] = [code](const AviBitmapInfo& s, const MovieOutput& o, std::string* e) { return MovieCodecDecoder(code, s, o, e); };
    }
    return r;
  }();
  return registry;
}

}  // namespace

void MovieRegisterDecoder(uint32_t fourcc, VideoDecoderFactory factory) {
  std::lock_guard<std::mutex> lock(g_registryLock);
  Registry()[MovieLowerFourCC(fourcc)] = std::move(factory);
}

std::unique_ptr<VideoDecoder> MovieLocateDecoder(uint32_t handler, const AviBitmapInfo& source, const MovieOutput& output,
                                                 std::string* error) {
  if (!MovieOutputValid(output)) {
    *error = "the display's pixel format has no decoder output";
    return nullptr;
  }
  // The format's compression names the codec (RLE8 and RLE4 are mrle's); the stream handler
  // is only looked at when the format says nothing. Letter case varies between writers.
  uint32_t code = source.compression;
  if (code == 1 || code == 2) code = MovieFourCC('m', 'r', 'l', 'e');
  // An 8-bit source with compression 0 is looked up by its handler, while a 24-bit one goes to the
  // DIB decoder whatever its handler says.
  if (code == 0 && source.bitCount != 16 && source.bitCount != 24 && source.bitCount != 32) code = handler;
  VideoDecoderFactory factory;
  {
    std::lock_guard<std::mutex> lock(g_registryLock);
    std::map<uint32_t, VideoDecoderFactory>& r = Registry();
    auto it = r.find(MovieLowerFourCC(code));
    // The factory is copied under the lock and called after it is released, so building a decoder
    // does not block other threads, and a factory may itself register decoders without a deadlock.
    if (it != r.end()) factory = it->second;
  }
  if (!factory) {
    *error = "no decompressor for " + MovieFourCCText(source.compression ? source.compression : handler);
    return nullptr;
  }
  return factory(source, output, error);
}

// ---- Tracks ----

std::unique_ptr<AviVideoTrack> AviVideoTrack::Open(AviFile* file, const MovieOutput& output, std::string* error) {
  std::unique_ptr<AviVideoTrack> t(new AviVideoTrack);
  t->stream_ = file->findStream(kVids);
  if (t->stream_ < 0) {
    *error = "no video stream";
    return nullptr;
  }
  const AviStreamData& s = *file->stream(t->stream_);
  t->file_ = file;
  t->header_ = s.header;
  if (s.header.rate == 0 || s.header.scale == 0) {
    *error = Say("a frame rate of %u / %u", s.header.rate, s.header.scale);
    return nullptr;
  }
  if (s.header.rate < s.header.scale) {
    *error = Say("a frame rate of %u / %u is below one frame a second", s.header.rate, s.header.scale);
    return nullptr;
  }
  if (!AviParseBitmapInfo(s.format, &t->format_, error)) return nullptr;
  t->output_ = output;
  t->decoder_ = MovieLocateDecoder(s.header.handler, t->format_, output, error);
  if (!t->decoder_) return nullptr;
  t->width_ = t->format_.width;
  t->height_ = t->format_.height < 0 ? -t->format_.height : t->format_.height;
  // A header that claims 100 frames over 80 stored chunks gives 80, so a frame number below the
  // count has a chunk behind it.
  t->frameCount_ = uint32_t(std::min<size_t>(s.header.length, s.chunks.size()));
  uint32_t largest = 0;
  for (const AviChunk& c : s.chunks) largest = std::max(largest, c.size);
  // Depths below 8 bits count as one byte a pixel. At 16 bits, 320 x 240 gives 153600 bytes.
  const uint64_t sourceBytes = uint64_t(std::max<uint16_t>(t->format_.bitCount, 8) / 8) * uint64_t(t->width_) * uint64_t(t->height_);
  uint64_t want = s.header.suggestedBufferSize != 0 ? s.header.suggestedBufferSize : sourceBytes;
  // A buffer is never larger than the largest frame the file holds.
  want = std::min<uint64_t>(want, largest);
  // readChunk refuses a frame that is larger than this buffer; the buffer is not enlarged later.
  t->buffer_.resize(size_t(want));
  return t;
}

AviVideoTrack::~AviVideoTrack() = default;

// Three 24-bit pixels take 9 bytes, which round up to 12.
int32_t AviVideoTrack::rowBytes() const { return (width_ * output_.bytesPerPixel() + 3) & ~3; }

bool AviVideoTrack::decodeOne(uint32_t n, uint8_t* out, int32_t pitch, std::string* error) {
  uint32_t bytes = 0;
  if (!file_->readChunk(stream_, n, buffer_.data(), uint32_t(buffer_.size()), &bytes, error)) return false;
  ++decodes_;
  // Cleared before decoding because a failed frame may leave the decoder and the picture half
  // changed; the next request then starts from a key frame. A failed read returns earlier and
  // keeps last_, as the decoder has not been touched.
  last_ = -1;
  if (!decoder_->decode(buffer_.data(), bytes, out, pitch, error)) return false;
  last_ = n;
  return true;
}

bool AviVideoTrack::decode(uint32_t n, uint8_t* out, int32_t pitch, std::string* error) {
  if (n >= frameCount_) {
    *error = Say("frame %u of %u", n, frameCount_);
    return false;
  }
  // Nothing is written in this case, so the caller must pass a buffer that still holds frame n.
  if (int64_t(n) == last_) return true;
  if (decoder_->keyFramesOnly()) return decodeOne(n, out, pitch, error);
  const std::vector<AviChunk>& chunks = file_->stream(stream_)->chunks;
  // Delta frames build on the one before: go on from the last one decoded, or from the key
  // frame at or before n, so that a skip leaves no trace of the frames passed over.
  uint32_t from = n;
  while (from > 0 && !chunks[from].key) --from;
  // With key frames 0 and 10 and n = 15: after frame 12, decoding goes on at 13; after frame 5, it
  // starts at 10, as the key frame makes 6 to 9 unnecessary. Going back from 12 to 8 starts at 0.
  if (last_ >= 0 && int64_t(n) > last_ && int64_t(from) <= last_) from = uint32_t(last_ + 1);
  for (uint32_t i = from; i <= n; ++i) {
    // The frames in between are decoded into the same buffer, so it ends up holding frame n.
    if (!decodeOne(i, out, pitch, error)) return false;
  }
  return true;
}

std::unique_ptr<AviAudioTrack> AviAudioTrack::Open(AviFile* file, std::string* error) {
  // An empty error with a null result tells the caller that the movie is simply silent.
  error->clear();
  std::unique_ptr<AviAudioTrack> t(new AviAudioTrack);
  t->stream_ = file->findStream(kAuds);
  if (t->stream_ < 0) return nullptr;
  const AviStreamData& s = *file->stream(t->stream_);
  t->file_ = file;
  t->header_ = s.header;
  if (!AviParseWaveFormat(s.format, &t->format_, error)) return nullptr;
  const AviWaveFormat& w = t->format_;
  if (w.formatTag != 1) {
    *error = Say("sound of format %u is not PCM", w.formatTag);
    return nullptr;
  }
  // Also guarantees a block size of at least 1, which the divisions below and in suggestedBytes
  // depend on.
  if ((w.channels != 1 && w.channels != 2) || (w.bitsPerSample != 8 && w.bitsPerSample != 16) ||
      w.blockAlign != w.channels * (w.bitsPerSample / 8) || w.samplesPerSec < 100 || w.samplesPerSec > 200000) {
    *error = Say("PCM of %u channels and %u bits is not playable", w.channels, w.bitsPerSample);
    return nullptr;
  }
  if (s.header.rate == 0 || s.header.scale == 0) {
    *error = Say("a sound rate of %u / %u", s.header.rate, s.header.scale);
    return nullptr;
  }
  // Length counts samples. The larger of the two sizes is used, so a header with sample size 0
  // falls back to the block: 1000 samples of 4-byte blocks give 4000 bytes.
  const uint64_t stated = uint64_t(s.header.length) * std::max<uint32_t>(s.header.sampleSize, w.blockAlign);
  t->total_ = std::min<uint64_t>(stated, s.totalBytes);
  // Cut to whole blocks, so the sound cannot end between the two channels or the two bytes of a
  // sample.
  t->total_ -= t->total_ % w.blockAlign;
  return t;
}

uint32_t AviAudioTrack::suggestedBytes() const {
  // Without a suggestion the buffer covers half a second: 44100 bytes a second give 22050.
  uint64_t want = header_.suggestedBufferSize != 0 ? header_.suggestedBufferSize : format_.avgBytesPerSec / 2;
  want = std::min<uint64_t>(want, total_);
  // Rounded down to whole blocks; a suggestion smaller than one block becomes 0.
  want -= want % format_.blockAlign;
  return uint32_t(want);
}

int64_t AviAudioTrack::read(uint64_t offset, uint8_t* out, uint32_t bytes) {
  if (offset >= total_) return 0;
  // Limits the request to total_, which can be less than the stream's chunks hold. The difference
  // is compared in 64 bits before narrowing.
  bytes = uint32_t(std::min<uint64_t>(bytes, total_ - offset));
  return file_->readBytes(stream_, offset, out, bytes);
}

}  // namespace plat
