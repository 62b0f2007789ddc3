// The AVI stream: frames through the platform's reader and decoders, sound through a raw sound.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/movie/avi.h"
#include "qError/qerror.h"
#include "qFMV/qfmv.h"
#include "qSound/qsound.h"
#include "qVideo/qvideo.h"

namespace {

constexpr uint32_t kSoundLimit = 64u << 20;  // a whole sound beyond this is refused

plat::MovieOutput DisplayOutput() {
  plat::MovieOutput out;
  if (qVidGetBitsPerPixel() == 24) {
    out.bits = 24;
    return out;
  }
  u32 r = 0, g = 0, b = 0;
  qVidGetPixelMasks(&r, &g, &b);
  // A green mask of 0x03E0 covers bits 5 to 9, which makes a 5-5-5 display, so red starts at bit
  // 10 with 0x7C00. Other 16-bit layouts keep the defaults of MovieOutput.
  if (g == 0x03E0) {
    out.redMask = 0x7C00;
    out.greenMask = 0x03E0;
  }
  return out;
}

}  // namespace

CAviStream::CAviStream(const char* name, int32 stream) : fileName(name ? name : ""), streamAudio(stream) {
  // Cleared before the open can fail, because the destructor tests image.surface and image.pixels
  // even when no file was opened.
  std::memset(&image, 0, sizeof image);
  std::string why;
  file_ = plat::AviFile::Open(fileName, &why);
  if (!file_) {
    qERR(QERR_ERROR, "Cannot Open AVI File %s: %s", fileName.c_str(), why.c_str());
    return;
  }
  OpenAudio();
  OpenVideo();
}

void CAviStream::OpenAudio() {
  std::string why;
  audio_ = plat::AviAudioTrack::Open(file_.get(), &why);
  if (!audio_) {
    // No sound stream is not worth a word; one we cannot play is.
    if (!why.empty()) qERR(QERR_WARNING, "Cannot Read AVI Sound Format: %s; %s plays silent", why.c_str(), fileName.c_str());
    return;
  }
  const plat::AviWaveFormat& w = audio_->format();
  // Bytes per second are derived from the block size: 22050 samples of 4-byte blocks give 88200.
  const qSndWaveFormat format{1, w.channels, w.samplesPerSec, w.samplesPerSec * w.blockAlign, w.blockAlign, w.bitsPerSample};
  const u32 block = w.blockAlign;
  if (streamAudio) {
    bufferSize = audio_->suggestedBytes();
    if (bufferSize == 0) return;
    // The buffer holds two halves of bufferSize bytes. Only the first is read here; the second
    // starts silent and is the first one ReadFrame refills. Unsigned 8-bit sound is silent at
    // 0x80, wider samples at 0.
    audioBuffer_.assign(size_t(bufferSize) * 2, w.bitsPerSample == 8 ? 0x80 : 0);
    if (audio_->read(0, audioBuffer_.data(), bufferSize) < 0) {
      qERR(QERR_ERROR, "Cannot Read AVI Sound Stream %s", fileName.c_str());
      return;
    }
    sound = qSndNewRawSound(&format, audioBuffer_.data(), bufferSize * 2);
    samplesRead = bufferSize / block;
  } else {
    // An empty or oversized sound leaves audioReady at 0 and the movie plays silent. The limit
    // also keeps the narrowing to u32 below lossless.
    if (audio_->totalBytes() == 0 || audio_->totalBytes() > kSoundLimit) {
      qERR(QERR_WARNING, "AVI sound of %llu bytes left out of %s", static_cast<unsigned long long>(audio_->totalBytes()),
           fileName.c_str());
      return;
    }
    bufferSize = u32(audio_->totalBytes());
    audioBuffer_.assign(bufferSize, 0);
    // A short read counts as a failure here, unlike in the streamed case, where only a negative
    // result does.
    if (audio_->read(0, audioBuffer_.data(), bufferSize) != int64_t(bufferSize)) {
      qERR(QERR_ERROR, "Cannot Read AVI Sound Stream %s", fileName.c_str());
      return;
    }
    sound = qSndNewRawSound(&format, audioBuffer_.data(), bufferSize);
    // Loaded whole, the sound is the movie's: it plays once and does not start over at its end.
    if (sound) sound->flags &= ~QSND_LOOPED;
  }
  // Every earlier return leaves this 0, and ReadFrame then never touches the sound.
  audioReady = sound != nullptr;
}

void CAviStream::OpenVideo() {
  const plat::MovieOutput out = DisplayOutput();
  std::string why;
  video_ = plat::AviVideoTrack::Open(file_.get(), out, &why);
  if (!video_) {
    qERR(QERR_ERROR, "Cannot Read AVI Format %s: %s", fileName.c_str(), why.c_str());
    return;
  }
  const plat::AviStreamHeader& h = video_->header();
  outputBits = out.bits;
  frameCount = int32(std::min<u32>(video_->frameCount(), 0x7FFFFFFF));
  frameBytes = video_->bufferSize();
  rowBytes = video_->rowBytes();
  frameRate = int32(h.rate / h.scale);
  // Adding half the rate rounds to the nearest millisecond: 15 frames a second give (7 + 1000) /
  // 15 = 67. The sum is 64-bit so that scale x 1000 cannot overflow.
  frameTimeMs = int32((uint64_t(h.rate) / 2 + uint64_t(h.scale) * 1000) / h.rate);
  width = video_->width();
  height = video_->height();
  const int32 bpp = out.bits == 24 ? 3 : 2;
  const int32 pitch = rowBytes / bpp;  // a 24-bit row of 4-byte alignment may not divide: rows are rowBytes apart
  // Zeroed memory gives the image defined contents before the first frame is decoded.
  void* pixels = std::calloc(size_t(rowBytes) * size_t(height), 1);
  if (!pixels) {
    qERR(QERR_ERROR, "No memory for the frames of %s", fileName.c_str());
    video_.reset();
    return;
  }
  qImgSetSize(&image, width, height);
  image.pixels = pixels;
  image.pitch = out.bits == 24 ? width : pitch;
  qImgSetFlags(&image, (out.bits == 16 ? QIMG_FLAG_16BIT : 0) | QIMG_FLAG_OWNS_PIXELS);
  videoReady = 1;
}

// The body runs before the members are destroyed, so the sound is released while audioBuffer_
// still exists. The surface goes before the pixels because the test for freeing them reads
// image.surface again.
CAviStream::~CAviStream() {
  if (sound) qSndFreeRawSound(sound);
  sound = nullptr;
  if (image.surface && qVidOps.draw.releaseImageSurface) qVidOps.draw.releaseImageSurface(&image);
  if (image.pixels && !image.surface && (image.flags & QIMG_FLAG_OWNS_PIXELS)) std::free(image.pixels);
  image.pixels = nullptr;
}

int64_t CAviStream::decodes() const { return video_ ? video_->decodes() : 0; }

// Overwrites one half of the double buffer, starting at byte offset, with the sound that follows
// samplesRead. ReadFrame calls it for the half that is not playing.
void CAviStream::Refill(u32 offset) {
  void* first = nullptr;
  void* second = nullptr;
  u32 firstBytes = 0, secondBytes = 0;
  if (!qSndLockBuffer(sound, offset, bufferSize, &first, &firstBytes, &second, &secondBytes)) return;
  const u32 block = audio_->sampleSize();
  const u8 silence = audio_->format().bitsPerSample == 8 ? 0x80 : 0;
  bool failed = false;
  // The lock may hand the range back in two parts. They are filled in order, and samplesRead
  // advances between them, so the second continues where the first stopped.
  for (auto [p, n] : {std::pair<void*, u32>{first, firstBytes}, std::pair<void*, u32>{second, secondBytes}}) {
    if (!p || n == 0) continue;
    const int64_t got = audio_->read(uint64_t(samplesRead) * block, static_cast<u8*>(p), n);
    if (got < 0) {
      // A failed part is silenced and the loop goes on, so the buffer is still unlocked below and
      // the error is reported once.
      failed = true;
      std::memset(p, silence, n);
      continue;
    }
    // Past the sound's end the buffer plays silence until the movie ends.
    std::memset(static_cast<u8*>(p) + got, silence, n - u32(got));
    samplesRead += u32(got) / block;
  }
  if (failed) qERR(QERR_ERROR, "Cannot Read AVI Sound Stream %s", fileName.c_str());
  qSndUnlockBuffer(sound, first, firstBytes, second, secondBytes);
}

int32 CAviStream::ReadFrame(int32 n) {
  // With -1 the stream continues from the frame the previous call left in currentFrame.
  if (n != -1) currentFrame = n;
  int32 ok = 1;
  // A frame at or past the end (a slow frame that jumped over the last one) is the end.
  if (currentFrame < 0 || currentFrame >= frameCount) {
    currentFrame = 0;
    ok = 0;
  } else if (videoReady) {
    std::string why;
    bool decoded;
    {
      std::lock_guard<std::mutex> guard(lock_);
      const int32 bpp = outputBits == 24 ? 3 : 2;
      // A 24-bit row 6 pixels wide takes 18 bytes, padded to 20, which is no whole number of
      // pixels. The decoder therefore gets rowBytes there instead of a pitch in pixels.
      const int32 pitchBytes = outputBits == 24 ? rowBytes : image.pitch * bpp;
      decoded = video_->decode(u32(currentFrame), static_cast<u8*>(image.pixels), pitchBytes, &why);
    }
    if (!decoded) {
      qERR(QERR_ERROR, "Cannot Decompress AVI Video Stream %s: %s", fileName.c_str(), why.c_str());
      ok = 0;
    }
    // The position moves on even after a failed decode, so a later call with -1 tries the next
    // frame although this one returns 0.
    currentFrame = currentFrame + 1 >= frameCount ? 0 : currentFrame + 1;
  }
  if (audioReady) {
    if (firstFrame) {
      qSndPlay(sound, 1.0f);
      firstFrame = 0;
    } else if (streamAudio) {
      const u32 position = qSndGetPlayPosition(sound);
      // Each half is refilled once while the other plays. With bufferSize 8820, position 100
      // refills the half at 8820, and position 9000 then refills the one at 0. The flag stops
      // repeated refills, and calls must come often enough to catch each half.
      if (refillSecond && position > 0 && position < bufferSize) {
        Refill(bufferSize);
        refillSecond = 0;
      } else if (!refillSecond && position >= bufferSize) {
        Refill(0);
        refillSecond = 1;
      }
    }
  }
  return ok ? currentFrame : 0;
}
