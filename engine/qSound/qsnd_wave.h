// CQWave: a WAV file image, held while a sound's buffer is made from it.
//
// The walk finds the first "fmt ", "data" and "cue " chunks of a RIFF WAVE image. It stays
// inside the image (chunks are clipped to it), takes a format of 16 bytes or more with channels,
// rates and block alignment above 0, and counts only the cue records the chunk holds. Images
// over 64 MiB are refused. One object is used by one thread.
#pragma once

#include <string>
#include <vector>

#include "qSound/qsound.h"

class CQArchive;

enum : u32 { QSND_MAX_WAVE_BYTES = 64u << 20 };

class CQWave {
 public:
  // Copies the path; reads the file at once when readNow is non-zero.
  explicit CQWave(const char* path, int readNow = 0);
  ~CQWave() { Unload(); }
  CQWave(const CQWave&) = delete;
  CQWave& operator=(const CQWave&) = delete;

  int ReadFile();  // 1 when read and walked (or already loaded)
  int ReadFromArchive(CQArchive* archive);  // the entry named by the path
  int ReadFromMemory(const void* bytes, size_t size);
  int Parse();  // 0 without an image; otherwise 1, with what was found
  void Unload();

  int loaded = 0;
  std::string path;
  std::vector<u8> image;
  bool hasFormat = false;
  qSndWaveFormat format{};
  const u8* data = nullptr;  // into image
  u32 dataLength = 0;
  bool hasCues = false;
  std::vector<u32> cuePositions;  // sample positions of the cue points
};

// Makes the sound's primary buffer (and its cue arrays) from the walked wave; 1 on success, 0
// on failure or for a group. Called with a loaded wave by the set loader.
int32 qSndCreateBuffers(qSndSound* sound, const CQWave* wave);
