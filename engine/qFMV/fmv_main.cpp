// The MCI movie: an MPEG movie played by the platform's movie device in the game window, each
// picture drawn into the back buffer and presented.
#include <algorithm>
#include <cstring>

#include "platform/movie/mpeg.h"
#include "qError/qerror.h"
#include "qFMV/qfmv.h"
#include "qSound/qsound.h"
#include "qVideo/qvideo.h"

namespace {

// The movie device's view of the video layer.
class VideoHost final : public plat::MovieHost {
 public:
  void pixelMasks(uint32_t* red, uint32_t* green, uint32_t* blue) override {
    u32 r = 0, g = 0, b = 0;
    qVidGetPixelMasks(&r, &g, &b);
    if (g == 0) r = 0xF800, g = 0x07E0, b = 0x001F;  // video closed: the default format
    *red = r;
    *green = g;
    *blue = b;
  }
  plat::MovieRect windowRect() override {
    const int32 w = qVidGetBackWidth(), h = qVidGetBackHeight();
    return plat::MovieRect{0, 0, w > 0 ? w : 640, h > 0 ? h : 480};
  }
  // Clips the picture to the back buffer and copies it row by row; both pitches count bytes, while
  // x positions count 16-bit pixels, hence the factor of 2. A failed lock drops the picture, and
  // the movie goes on.
  void showPicture(const uint16_t* pixels, int32_t pitch, const plat::MovieRect& d) override {
    if (qVidLock() != 0) return;
    u16* back = qVidGetBackPixels();
    const int32 bw = qVidGetBackWidth(), bh = qVidGetBackHeight(), bp = qVidGetBackPitch();
    const int32 x0 = std::max(d.left, 0), y0 = std::max(d.top, 0);
    const int32 x1 = std::min(d.left + d.width, bw), y1 = std::min(d.top + d.height, bh);
    // The width is tested here because a negative x1 - x0 would turn into a huge size_t in the
    // copy; an empty height simply runs no rows.
    if (back && x1 > x0) {
      for (int32 y = y0; y < y1; ++y) {
        // The source offset is taken from the unclipped corner: with d.left = -10, x0 is 0 and the
        // row is read from pixel 10, byte 20.
        const u8* src = reinterpret_cast<const u8*>(pixels) + size_t(y - d.top) * size_t(pitch) + size_t(x0 - d.left) * 2;
        std::memcpy(reinterpret_cast<u8*>(back) + size_t(y) * size_t(bp) + size_t(x0) * 2, src, size_t(x1 - x0) * 2);
      }
    }
    qVidUnlock();
    qVidPresent(nullptr, nullptr, 0, 1);
  }
  bool openSound(uint32_t rate, Pull pull, void* user) override {
    stream_ = qSndOpenStream(rate, 2, pull, user);
    return stream_ != nullptr;
  }
  void closeSound() override {
    qSndCloseStream(stream_);
    stream_ = nullptr;
  }
  void idle() override {
    if (stream_) qSndPumpStreams();
  }

 private:
  qSndStream* stream_ = nullptr;
};

// Turns edges into a corner and a size: left 10, top 20, right 110, bottom 70 becomes 10, 20, 100,
// 50.
plat::MovieRect ToMovieRect(const RECT& r) { return plat::MovieRect{r.left, r.top, r.right - r.left, r.bottom - r.top}; }

void Report(u32 error, const char* what) {
  if (error != 0) qERR(QERR_ERROR, "MCI %s: %s", what, qFmvMciErrorText(error));
}

}  // namespace

const char* qFmvMciErrorText(u32 error) {
  return plat::mciErrorKnown(error) ? plat::mciErrorText(error) : "Unknown Error ID";
}

CMciMovie::CMciMovie(const char* name, HWND w) : window(w), fileName(name ? name : "") {}

// The device was opened with a raw pointer to the host, so it must go first.
CMciMovie::~CMciMovie() {
  device_.reset();
  host_.reset();
}

// Only stores the rectangle; Play hands it to the device, so call this before Play. Null keeps
// whatever was set earlier.
void CMciMovie::SetDestination(const RECT* rect) {
  if (!rect) return;
  destination = *rect;
  flags |= FMV_MCI_DESTINATION_SET;
}

void CMciMovie::SetSource(const RECT* rect) {
  if (!rect) return;
  source = *rect;
  flags |= FMV_MCI_SOURCE_SET;
}

// Opens a new device on each call but keeps the host from an earlier one. Any negative end becomes
// -1, and only a repeat of exactly 1 asks for repeating. The result is 0 even when a step fails,
// so deviceId is what tells whether the file opened.
int32 CMciMovie::Play(int32 from, int32 to, int32 repeat) {
  qVidFlipToGDI();
  if (!host_) host_ = std::make_unique<VideoHost>();
  device_ = plat::MovieOpenDevice(host_.get());
  // As with the media-control interface, every step is tried and its error only reported.
  const u32 opened = device_->open(fileName);
  Report(opened, "open");
  deviceId = opened == 0 ? 1 : 0;
  Report(device_->window(window), "window");
  if (flags & FMV_MCI_DESTINATION_SET) Report(device_->putDestination(ToMovieRect(destination)), "put destination");
  if (flags & FMV_MCI_SOURCE_SET) Report(device_->putSource(ToMovieRect(source)), "put source");
  Report(device_->setBreakKey(27, window), "break");
  Report(device_->play(from, to >= 0 ? to : -1, repeat == 1), "play");
  return 0;
}

// A second call finds no device and does nothing. The host stays for a later Play.
void CMciMovie::Stop() {
  if (!device_) return;
  Report(device_->stop(), "stop");
  Report(device_->close(), "close");
  device_.reset();
  deviceId = 0;
}
