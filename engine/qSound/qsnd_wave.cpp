// CQWave: reading WAV images from files and banks, and walking their chunks.
#include "qSound/qsnd_wave.h"

#include <algorithm>
#include <cstring>

#include "platform/bytes/bytes.h"
#include "platform/fs/fs.h"
#include "qError/qerror.h"
#include "qUtil/qarchive.h"

// A null path becomes an empty one, which ReadFile refuses. With readNow set, the result of the
// read shows only in loaded.
CQWave::CQWave(const char* p, int readNow) : path(p ? p : "") {
  if (readNow) ReadFile();
}

// data points into image, so both are dropped together. format keeps its old values and means
// something only while hasFormat is true.
void CQWave::Unload() {
  loaded = 0;
  image.clear();
  image.shrink_to_fit();
  hasFormat = hasCues = false;
  data = nullptr;
  dataLength = 0;
  cuePositions.clear();
}

int CQWave::ReadFile() {
  if (loaded) return 1;
  if (path.empty()) return 0;
  const int64_t size = plat::FileSizeOf(plat::ResolvePath(plat::PathToUnix(path)));
  if (size < 0) return 0;
  if (size > int64_t(QSND_MAX_WAVE_BYTES)) {
    qERR(QERR_ERROR, "%s: %lld bytes is more than a sound may hold", path.c_str(), static_cast<long long>(size));
    return 0;
  }
  std::string bytes;
  if (!plat::ReadWholeFile(path, &bytes)) return 0;
  image.assign(bytes.begin(), bytes.end());
  loaded = Parse();
  return loaded;
}

// An object that is already loaded keeps its image. size goes in as the buffer's capacity and
// comes back as the member's size, and a mismatch drops the image.
int CQWave::ReadFromArchive(CQArchive* archive) {
  if (loaded) return 1;
  if (archive == nullptr) return 0;
  const CQArchiveEntry* entry = archive->FindEntry(path.c_str());
  if (entry == nullptr || entry->size == 0) return 0;
  if (entry->size > QSND_MAX_WAVE_BYTES) {
    qERR(QERR_ERROR, "%s: %u bytes is more than a sound may hold", path.c_str(), entry->size);
    return 0;
  }
  image.assign(entry->size, 0);
  unsigned size = entry->size;
  if (archive->ReadEntry(path.c_str(), image.data(), &size) != 0 || size != image.size()) {
    image.clear();
    return 0;
  }
  loaded = Parse();
  return loaded;
}

// Unlike the other readers, this replaces a loaded image. Since Unload runs before the copy, bytes
// must not point into this object's own image.
int CQWave::ReadFromMemory(const void* bytes, size_t size) {
  Unload();
  if (bytes == nullptr || size > QSND_MAX_WAVE_BYTES) return 0;
  image.assign(static_cast<const u8*>(bytes), static_cast<const u8*>(bytes) + size);
  loaded = Parse();
  return loaded;
}

// Returns 1 even when the image is not RIFF WAVE, so loaded only means that bytes are held; check
// hasFormat and data before using them.
int CQWave::Parse() {
  if (image.empty()) return 0;
  hasFormat = hasCues = false;
  data = nullptr;
  dataLength = 0;
  cuePositions.clear();
  const u8* p = image.data();
  const size_t size = image.size();
  if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) return 1;
  // The walk ends at the RIFF chunk's end or the image's, whichever comes first.
  const uint64_t riffEnd = uint64_t(plat::LoadU32LE(p + 4)) + 8;
  const size_t end = riffEnd < size ? size_t(riffEnd) : size;
  size_t pos = 12;
  while (pos + 8 <= end) {
    const u8* id = p + pos;
    const uint64_t declared = plat::LoadU32LE(p + pos + 4);
    const size_t body = pos + 8;
    // The loop condition keeps body at or below end, so the subtraction cannot wrap. With end 100
    // and body 44, a declared 500 is clipped to 56.
    const size_t length = size_t(std::min<uint64_t>(declared, end - body));
    if (std::memcmp(id, "fmt ", 4) == 0 && !hasFormat) {
      if (length < 16) break;  // too short to say what the samples are
      qSndWaveFormat f;
      f.formatTag = plat::LoadU16LE(p + body);
      f.channels = plat::LoadU16LE(p + body + 2);
      f.samplesPerSec = plat::LoadU32LE(p + body + 4);
      f.avgBytesPerSec = plat::LoadU32LE(p + body + 8);
      f.blockAlign = plat::LoadU16LE(p + body + 12);
      f.bitsPerSample = plat::LoadU16LE(p + body + 14);
      if (f.channels > 0 && f.samplesPerSec > 0 && f.avgBytesPerSec > 0 && f.blockAlign > 0) {
        format = f;
        hasFormat = true;
      }
    } else if (std::memcmp(id, "data", 4) == 0 && data == nullptr) {
      data = p + body;
      dataLength = u32(length);
    } else if (std::memcmp(id, "cue ", 4) == 0 && !hasCues && length >= 4) {
      const uint64_t count = plat::LoadU32LE(p + body);
      // A 4-byte count precedes 24-byte records: a length of 52 fits 2, whatever count claims.
      const uint64_t fits = (length - 4) / 24;
      for (uint64_t i = 0; i < std::min(count, fits); ++i) {
        cuePositions.push_back(plat::LoadU32LE(p + body + 4 + i * 24 + 4));
      }
      hasCues = true;
    }
    // Chunks start on even offsets: body 20 with 5 declared bytes leads to 26. The unclipped size
    // is used, so an overlong chunk ends the walk.
    const uint64_t next = uint64_t(body) + declared + (declared & 1);
    if (next > end) break;
    pos = size_t(next);
  }
  return 1;
}
