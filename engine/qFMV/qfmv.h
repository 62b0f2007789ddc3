// qFMV: movies. The AVI stream (CAviStream: frames decoded one at a time into an image in the
// display's pixel format, with the file's sound played whole or streamed through a double
// buffer), the MPEG movie (CMciMovie: a blocking play in the game window, broken off by Escape)
// and the movie scripts of "fmv.qrd" (CFmvScript: a chain of timed actions per tag, played frame
// by frame from a game state or in one blocking call).
// Owns: each object its own buffers, sound, image and player; no module state.
// Limits: frames up to 4096 x 4096 (platform/movie); sound names of the scripts are kept whole.
// Threads: main thread. A stream decodes under its own lock, so a movie action and a menu
// widget may share one.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "qImage/qimage.h"
#include "qtypes.h"

namespace plat {
class AviFile;
class AviVideoTrack;
class AviAudioTrack;
class MovieDevice;
class MovieHost;
}  // namespace plat

struct qSndSound;
struct qSndVoice;
struct qSndVoiceList;

// ---- AVI stream ------------------------------------------------------------------------------

class CAviStream {
 public:
  // Opens the file's sound (streamed through a double buffer when streamAudio is set, else
  // loaded whole), then its video. A part that cannot be opened is reported and left out.
  CAviStream(const char* fileName, int32 streamAudio);
  ~CAviStream();
  CAviStream(const CAviStream&) = delete;
  CAviStream& operator=(const CAviStream&) = delete;

  // Decodes frame n (-1: the current one) into image and returns the number of the frame after
  // it, 0 after the last frame (the stream wraps to 0), for n at or past the frame count, and on
  // a failed read or decompression. Keeps the sound going: the first call starts it.
  int32 ReadFrame(int32 n);

  qImgImage image;  // the current frame (pitch: the decoder's row in pixels)
  std::string fileName;
  int32 videoReady = 0;
  int32 frameCount = 0;
  u32 frameBytes = 0;  // the compressed-frame buffer
  int32 rowBytes = 0;  // of a decoded row
  int32 frameRate = 0;    // whole frames a second (rate / scale)
  int32 frameTimeMs = 0;  // (rate / 2 + scale x 1000) / rate
  int32 width = 0, height = 0;
  int32 currentFrame = 0;
  int32 outputBits = 16;  // 16 (the display's masks) or 24

  int32 audioReady = 0;
  u32 bufferSize = 0;  // a half of the streamed buffer, or the whole sound
  qSndSound* sound = nullptr;
  int32 firstFrame = 1;
  u32 samplesRead = 0;
  int32 streamAudio = 0;
  int32 refillSecond = 1;  // the half due next: 1 the second, 0 the first

  // Stored frames decoded so far (a skipped frame is never decoded; a shown one not again).
  int64_t decodes() const;

 private:
  void OpenAudio();
  void OpenVideo();
  void Refill(u32 offset);
  std::mutex lock_;
  std::unique_ptr<plat::AviFile> file_;
  std::unique_ptr<plat::AviVideoTrack> video_;
  std::unique_ptr<plat::AviAudioTrack> audio_;
  std::vector<u8> audioBuffer_;
};

// ---- MCI movie ---------------------------------------------------------------------------------

enum : u32 { FMV_MCI_SOURCE_SET = 0x20000, FMV_MCI_DESTINATION_SET = 0x40000 };

class CMciMovie {
 public:
  CMciMovie(const char* fileName, HWND window);
  ~CMciMovie();
  CMciMovie(const CMciMovie&) = delete;
  CMciMovie& operator=(const CMciMovie&) = delete;
  void SetDestination(const RECT* rect);
  void SetSource(const RECT* rect);
  // Opens the movie in the window and plays it from `from` to `to` milliseconds (to < 0: the
  // end), waiting until it ends or Escape breaks it; repeat 1 restarts it at its end. Errors are
  // reported by their text and never stop the caller; 0.
  int32 Play(int32 from, int32 to, int32 repeat);
  void Stop();  // stops and closes the device (errors reported)

  u32 flags = 0;
  u32 deviceId = 0;  // 1 while the device is open
  HWND window = nullptr;
  RECT source{}, destination{};
  std::string fileName;

 private:
  std::unique_ptr<plat::MovieHost> host_;
  std::unique_ptr<plat::MovieDevice> device_;
};

// The text of a media-control error ("Unknown Error ID" for a code without one).
const char* qFmvMciErrorText(u32 error);

// ---- Movie scripts ---------------------------------------------------------------------------

class CFmvAction {
 public:
  virtual ~CFmvAction() = default;
  virtual int32 Update(double elapsed);  // non-zero while running; 0
  virtual int32 Start(double elapsed);   // once before the first update
  virtual int32 Finish();                // once after the last update
  virtual int32 Run();                   // plays it alone, blocking
  CFmvAction* next = nullptr;
};

class CFmvSoundAction : public CFmvAction {
 public:
  explicit CFmvSoundAction(const char* soundName);
  int32 Start(double elapsed) override;
  int32 Update(double elapsed) override;
  qSndSound* sound = nullptr;
  qSndVoice* voice = nullptr;
  std::string name;
};

class CFmvWaitAction : public CFmvAction {
 public:
  explicit CFmvWaitAction(float seconds);
  int32 Start(double elapsed) override;
  int32 Update(double elapsed) override;
  int32 Finish() override;
  float seconds;
  float start = 0.0f;
};

class CFmvImageAction : public CFmvAction {
 public:
  // show: present after drawing; atPosition: blit at (x, y) instead of filling the target.
  CFmvImageAction(const char* imageName, int32 show, int32 atPosition, int32 x, int32 y);
  ~CFmvImageAction() override;
  int32 Start(double elapsed) override;
  int32 Update(double elapsed) override;
  int32 Finish() override;
  std::string name;
  qImgImage* image = nullptr;
  int32 show, atPosition;
  RECT destination{};  // x, y, width, height
};

class CFmvFadeAction : public CFmvAction {
 public:
  // direction -1 fades in (from the colour), +1 out (to it); colour is a display pixel.
  CFmvFadeAction(int32 direction, u16 colour, float duration, float maxTint);
  ~CFmvFadeAction() override;
  int32 Start(double elapsed) override;
  int32 Update(double elapsed) override;
  int32 Finish() override;
  int32 direction;
  u16 colour;
  float duration;
  float startTime = 0.0f;
  qImgImage* captured = nullptr;
  float maxTint;
};

class CFmvAviAction : public CFmvAction {
 public:
  CFmvAviAction(const char* moviePath, int32 streamAudio);
  ~CFmvAviAction() override;
  int32 Start(double elapsed) override;
  int32 Update(double elapsed) override;
  int32 Finish() override;
  std::string moviePath;
  int32 streamAudio;
  CAviStream* stream = nullptr;
  double startTime = -1.0;  // taken at the first update
  int32 lastFrame = -1;
  RECT destination{};
};

class CFmvMciAction : public CFmvAction {
 public:
  explicit CFmvMciAction(const char* moviePath);
  ~CFmvMciAction() override;
  int32 Start(double elapsed) override;
  int32 Update(double elapsed) override;
  int32 Finish() override;
  std::string moviePath;
  CMciMovie* movie = nullptr;
};

class CFmvBlurAction : public CFmvAction {
 public:
  // type 3 both directions, 1 horizontal, 2 vertical.
  CFmvBlurAction(int32 updates, int32 passes, int32 type = 3);
  int32 Start(double elapsed) override;
  int32 Update(double elapsed) override;
  int32 Finish() override;
  int32 Run() override;  // Start(0), Update(0) until done, Finish
  int32 updatesLeft, passes, type;
  RECT renderRect{}, backRect{};
};
class CFmvBlurHAction : public CFmvBlurAction {
 public:
  CFmvBlurHAction(int32 updates, int32 passes) : CFmvBlurAction(updates, passes, 1) {}
};
class CFmvBlurVAction : public CFmvBlurAction {
 public:
  CFmvBlurVAction(int32 updates, int32 passes) : CFmvBlurAction(updates, passes, 2) {}
};

class CFmvScript {
 public:
  // Loads the tag when both file and tag are given; window null: the game's main window.
  CFmvScript(const char* file = nullptr, const char* tag = nullptr, HWND window = nullptr);
  ~CFmvScript();
  CFmvScript(const CFmvScript&) = delete;
  CFmvScript& operator=(const CFmvScript&) = delete;
  // The number of items read (0 when the tag is missing or an item is not a list); -1 when the
  // file is missing.
  int32 Load(const char* file, const char* tag);
  int32 Start(double now);  // 0 with nothing to play
  int32 Tick(double now);   // 1 while playing
  int32 End(int32 free);    // 1 deletes the actions, 0 rewinds
  int32 Play(int32 skippable);  // blocking; 1

  std::string moviePath;
  HWND window = nullptr;
  double startTime = 0.0;
  int32 skippable = 1;
  CFmvAction* head = nullptr;
  CFmvAction* tail = nullptr;
  CFmvAction* current = nullptr;

 private:
  void Append(CFmvAction* action);
  void FreeActions();
};

// Seconds of the multimedia timer (its milliseconds x 0.001), the clock of every script.
double qFmvNow();
// The path of a movie of the scripts: FMV_PATH "\" name, else the same on the CD-ROM drives.
std::string qFmvMoviePath(const std::string& moviePath, const char* name);
