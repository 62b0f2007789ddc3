// plat movie, MPEG: the media-control movie device ("MPEGVideo") that plays an MPEG file in the
// game window and blocks until it ends, and the MPEG writer of our movie generator.
//
// A device takes the commands of a media-control movie in order: open a file, the window, the
// destination and source rectangles, the break key, play (from and to in milliseconds, repeat)
// waiting for the end, stop and close. Each returns kMciOk or a media-control error code of
// platform/mci (kMciErrDeviceNotReady before a file is open, kMciErrUnreadable for a file that
// is missing or holds no playable movie, kMciErrOutOfMemory), whose text mciErrorText gives. The real device plays over libavformat,
// libavcodec, libswscale and libswresample: each picture is scaled into the destination
// rectangle in the host's 16-bit format and handed to the host, which draws and presents it;
// sound is resampled to 16-bit stereo and handed to the host's stream; the device pumps the
// window's events itself while it plays and stops on the break key (Escape) or when the window
// closes. The scripted device records every command and returns scripted errors (tests).
// Limits: pictures up to 4096 x 4096; sound buffered at most 2 s ahead of the picture.
// Threads: the main thread (the host's sound pull runs on the mixer's thread).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/mci/mci.h"
#include "platform/types/types.h"

namespace plat {

struct MovieRect {
  int32_t left = 0, top = 0, width = 0, height = 0;
};

// What the player needs of the program.
class MovieHost {
 public:
  virtual ~MovieHost() = default;
  // The 16-bit masks of the pictures (the display's); 565 or 555.
  virtual void pixelMasks(uint32_t* red, uint32_t* green, uint32_t* blue) = 0;
  // The size of the window's picture when no destination is set.
  virtual MovieRect windowRect() = 0;
  // One picture of the destination's size (pitch bytes a row) at the destination; it is shown.
  virtual void showPicture(const uint16_t* pixels, int32_t pitch, const MovieRect& destination) = 0;
  // A stream of 16-bit stereo sound at rate: pull is called (on the mixer's thread) for bytes.
  // False when the program has no sound: the movie plays silent.
  using Pull = uint32_t (*)(void* user, uint8_t* out, uint32_t bytes);
  virtual bool openSound(uint32_t rate, Pull pull, void* user) = 0;
  virtual void closeSound() = 0;
  // Called while the player waits (the sound service may have work to do then).
  virtual void idle() {}
};

class MovieDevice {
 public:
  virtual ~MovieDevice() = default;
  virtual uint32_t open(const std::string& file) = 0;
  virtual uint32_t window(HWND window) = 0;
  virtual uint32_t putDestination(const MovieRect& rect) = 0;
  virtual uint32_t putSource(const MovieRect& rect) = 0;
  virtual uint32_t setBreakKey(uint32_t virtualKey, HWND window) = 0;
  // Plays from `fromMs` up to `toMs` (-1: the end) and returns when it ends or is broken off.
  virtual uint32_t play(int32_t fromMs, int32_t toMs, bool repeat) = 0;
  virtual uint32_t stop() = 0;
  virtual uint32_t close() = 0;
};

// The real device over FFmpeg, drawing through the host (which must outlive it).
std::unique_ptr<MovieDevice> MovieOpenMpegDevice(MovieHost* host);
// What the engine opens: the real device, unless a test installed a maker.
using MovieDeviceMaker = std::function<std::unique_ptr<MovieDevice>(MovieHost* host)>;
void MovieSetDeviceMaker(MovieDeviceMaker maker);  // empty: the real device again
std::unique_ptr<MovieDevice> MovieOpenDevice(MovieHost* host);

// Figures of the last play of a real device (tests, benchmarks).
struct MoviePlayStats {
  int32_t pictures = 0;       // shown
  int32_t dropped = 0;        // decoded but late, not shown
  int64_t soundFrames = 0;    // stereo frames handed to the stream
  bool broken = false;        // the break key ended it
  int32_t loops = 0;          // restarts of a repeat play
};
MoviePlayStats MovieLastPlayStats();
// A bound on the pictures one play shows (fuzzing); 0: none.
void MovieSetPictureLimit(int32_t pictures);
// A bound on the clock's milliseconds one play may take, as if broken off then; 0: none.
void MovieSetTimeLimit(uint32_t ms);

// The scripted device: every command is recorded ("open FILE", "window", "put destination L T W
// H", "put source ...", "break 27", "play FROM TO repeat|once", "stop", "close") and answered with
// the next scripted error of that command's name (0 when none is scripted).
class MovieScriptedDevice final : public MovieDevice {
 public:
  struct Shared {
    std::vector<std::string> log;
    std::vector<std::pair<std::string, uint32_t>> errors;  // command name, error
    std::function<void()> onPlay;                          // runs inside play (draw a picture)
  };
  explicit MovieScriptedDevice(std::shared_ptr<Shared> shared) : s_(std::move(shared)) {}
  uint32_t open(const std::string& file) override { return Say("open", "open " + file); }
  uint32_t window(HWND) override { return Say("window", "window"); }
  uint32_t putDestination(const MovieRect& r) override { return Say("put", "put destination " + Rect(r)); }
  uint32_t putSource(const MovieRect& r) override { return Say("put", "put source " + Rect(r)); }
  uint32_t setBreakKey(uint32_t key, HWND) override { return Say("break", "break " + std::to_string(key)); }
  uint32_t play(int32_t from, int32_t to, bool repeat) override {
    if (s_->onPlay) s_->onPlay();
    return Say("play", "play " + std::to_string(from) + " " + std::to_string(to) + (repeat ? " repeat" : " once"));
  }
  uint32_t stop() override { return Say("stop", "stop"); }
  uint32_t close() override { return Say("close", "close"); }

 private:
  static std::string Rect(const MovieRect& r) {
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.width) + " " +
           std::to_string(r.height);
  }
  uint32_t Say(const char* name, const std::string& line) {
    s_->log.push_back(line);
    for (auto it = s_->errors.begin(); it != s_->errors.end(); ++it) {
      if (it->first == name) {
        const uint32_t e = it->second;
        s_->errors.erase(it);
        return e;
      }
    }
    return 0;
  }
  std::shared_ptr<Shared> s_;
};

// ---- Writing (the movie generator) ----

class MpegWriter {
 public:
  // An MPEG-1 system stream: mpeg1video at fps (25 or 30) and, when audioRate is not 0, mp2.
  static std::unique_ptr<MpegWriter> Create(const std::string& path, int32_t width, int32_t height, int32_t fps,
                                            int32_t audioRate, int32_t channels, std::string* error);
  virtual ~MpegWriter() = default;
  // A picture from top-down rows of 0x00RRGGBB.
  virtual bool addPicture(const std::vector<uint32_t>& rgb, std::string* error) = 0;
  // Interleaved 16-bit samples.
  virtual bool addSound(const int16_t* samples, size_t frames, std::string* error) = 0;
  virtual bool finish(std::string* error) = 0;
};

}  // namespace plat
