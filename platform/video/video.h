// plat video: the display service under the engine's video layer.
//
// A display object (VidDisplay) owns 16-bit surfaces in heap memory whose pixel addresses stay
// fixed for their lifetime; it takes a window at a logical display size, reports its pixel
// format (5-6-5 or 5-5-5), fills, stretches and colour-key blits between surfaces, and shows the
// primary surface whenever its contents change. Two back ends: a memory display (headless; every
// shown frame is captured and can be written as PNG) and an SDL2 + OpenGL display (the frame is
// converted through a 64K-entry table, uploaded as a texture and letterboxed into the window).
// Graphics devices are listed by a device provider; tests install a scripted one. Faults can be
// injected: lost surfaces, failed restores, failed display creation and failed mode sets.
// Limits: surfaces up to 4096 x 4096. Threads: any; each display object serialises its own
// operations (the briefing thread presents while the main thread loads a mission).
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/types/types.h"

namespace plat {

// ---- Result codes --------------------------------------------------------------------------
// 0 is success. Failures are negative codes whose names (vidErrorName) follow the display and
// 3D device error names the engine reports; the set is ours, numbered in that list's order.
enum : int32_t {
  kVidOk = 0,
};
int32_t vidErrorCode(const char* name);  // the code of a listed name, 0 when not listed
const char* vidErrorName(int32_t code);  // the listed name, or nullptr for any other value
int32_t vidErrorCount();                 // how many names are listed

// The codes this layer itself returns.
extern const int32_t kVidErrGeneric;
extern const int32_t kVidErrInvalidParams;
extern const int32_t kVidErrOutOfMemory;
extern const int32_t kVidErrSurfaceLost;
extern const int32_t kVidErrSurfaceBusy;
extern const int32_t kVidErrNotLocked;
extern const int32_t kVidErrInvalidMode;
extern const int32_t kVidErrUnsupportedMode;
extern const int32_t kVidErrInvalidRect;
extern const int32_t kVidErrNotPageLocked;
extern const int32_t kVidErrNoDisplay;
extern const int32_t kVidErrCantCreateDC;

struct VidRect {
  int32_t left, top, right, bottom;
};

// ---- Graphics devices ----------------------------------------------------------------------
// Depth-buffer bit-depth flags of a 3D driver's description.
enum : uint32_t { kVidDepth8 = 0x800, kVidDepth16 = 0x400, kVidDepth24 = 0x200, kVidDepth32 = 0x100 };
// The one colour model a 3D driver must offer, and the flag that says the model is given.
enum : uint32_t { kVidColorModelRgb = 2, kVidDescHasColorModel = 0x1 };

// What a 3D driver says of its hardware (only the fields the video layer consults).
struct VidDeviceDesc {
  uint32_t flags = 0;           // 0: does not interface with hardware; kVidDescHasColorModel...
  uint32_t colorModel = 0;      // meaningful when flags has kVidDescHasColorModel
  uint32_t depthBitDepths = 0;  // kVidDepth* bits
  uint32_t textureCaps = 0;     // power-of-two and square-only bits of the 3D back end
  int32_t maxTextureWidth = 0;
  int32_t maxTextureHeight = 0;
};

struct VidDriverInfo {
  std::string name;
  std::string description;
  bool hasGuid = false;
  uint8_t guid[16] = {};
  VidDeviceDesc hardware;
};

struct VidDeviceInfo {
  bool hasGuid = false;  // false: the primary display device
  uint8_t guid[16] = {};
  std::string name;
  std::string description;
  bool capsFail = false;          // the capability query fails
  bool nonLocalHardware = false;  // hardware capabilities report non-local (AGP) video memory
  bool nonLocalEmulated = false;  // the emulation capabilities do
  bool videoQueryFails = false;
  uint32_t videoTotal = 0, videoFree = 0;
  bool textureQueryFails = false;
  uint32_t textureTotal = 0, textureFree = 0;
  bool d3dFails = false;  // no 3D interface on this device
  std::vector<VidDriverInfo> drivers;
};

class VidDeviceProvider {
 public:
  virtual ~VidDeviceProvider() = default;
  virtual std::vector<VidDeviceInfo> devices() = 0;
};

// The devices of this machine: the one display, with 3D drivers once a 3D back end offers them.
VidDeviceProvider& vidSystemDevices();
// Tests script the device list with this one.
class VidScriptedDevices final : public VidDeviceProvider {
 public:
  std::vector<VidDeviceInfo> list;
  std::vector<VidDeviceInfo> devices() override { return list; }
};
// The provider the video layer enumerates; nullptr restores the system's.
void vidSetDeviceProvider(VidDeviceProvider* provider);
VidDeviceProvider& vidDeviceProvider();

// ---- Windows -------------------------------------------------------------------------------
// What the display needs of the game window; the window service installs the real one.
class VidWindowHost {
 public:
  virtual ~VidWindowHost() = default;
  virtual bool clientRectOnScreen(HWND window, VidRect* out) = 0;  // false: no such window
  virtual bool isMinimised(HWND window) = 0;
  virtual void restore(HWND window) = 0;
  virtual void setFullScreenStyle(HWND window) = 0;  // borderless, no menu, focused
  virtual void showCursor(bool show) = 0;
  virtual void* sdlWindow(HWND window) = 0;  // SDL_Window*, or nullptr
};
// Without a window service every query answers "no window" and every request does nothing.
VidWindowHost& vidWindowHost();
void vidSetWindowHost(VidWindowHost* host);  // nullptr restores the default

// ---- Surfaces and display objects ----------------------------------------------------------
enum : uint32_t {
  kVidSystemMemory = 0x1,
  kVidVideoMemory = 0x2,
  kVidNonLocalMemory = 0x4,
  kVidPrimary = 0x8,
};

struct VidSurface;  // heap pixels, fixed address for the surface's lifetime

struct VidSurfaceDesc {
  int32_t width = 0, height = 0;
  int32_t pitch = 0;  // bytes
  uint16_t* pixels = nullptr;
};

struct VidPixelMasks {
  uint32_t red = 0xF800, green = 0x07E0, blue = 0x001F;
};
VidPixelMasks vidMasks565();
VidPixelMasks vidMasks555();

struct VidDisplayConfig {
  VidPixelMasks masks;     // the display's pixel format
  int32_t rowPadding = 0;  // extra bytes after every surface row (shows pitch faults);
                           // 0 takes the process-wide value of vidSetRowPadding
};

enum class VidBackEnd { kMemory, kSdlGl };

struct VidFaults {
  int32_t failModeSets = 0;  // the next n mode sets fail
  int32_t failRestores = 0;  // the next n restores fail (the surface stays lost)
  int32_t failLocks = 0;     // the next n locks fail with a plain error
  int32_t failPageLocks = 0;
};

// Another drawer of a surface (the 3D device of its render target): the display lets it bring
// the pixels up to date before the CPU reads them and tells it when the CPU wrote them.
class VidSurfaceSharer {
 public:
  virtual ~VidSurfaceSharer() = default;
  virtual void beforeCpuAccess() = 0;
  virtual void afterCpuWrite() = 0;
  virtual bool fill(const VidRect* rect, uint16_t colour) = 0;  // true: the sharer filled it
};

class VidDisplay {
 public:
  explicit VidDisplay(const VidDisplayConfig& config);
  virtual ~VidDisplay();
  VidDisplay(const VidDisplay&) = delete;
  VidDisplay& operator=(const VidDisplay&) = delete;

  // Exclusive use of the window at a logical size; bits must be 16.
  int32_t setDisplayMode(HWND window, int32_t width, int32_t height, int32_t bits);
  void releaseWindow();  // back to normal window use
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  VidPixelMasks masks() const { return config_.masks; }
  // Bytes of display memory of a kind (kVidVideoMemory or texture memory, same pool here).
  virtual int32_t availableMemory(uint32_t kind, uint32_t* total, uint32_t* free);

  VidSurface* createSurface(int32_t width, int32_t height, uint32_t placement);
  void releaseSurface(VidSurface* surface);  // nullptr ignored
  int32_t lock(VidSurface* surface, VidSurfaceDesc* out);
  int32_t unlock(VidSurface* surface);
  int32_t restore(VidSurface* surface);
  int32_t pageLock(VidSurface* surface);
  int32_t pageUnlock(VidSurface* surface);
  // Colour fill of a rectangle (nullptr = the whole surface).
  int32_t fill(VidSurface* surface, const VidRect* rect, uint16_t colour);
  // Stretching copy; with keyed, source pixels of value 0 are left out.
  int32_t blit(VidSurface* dest, const VidRect* destRect, VidSurface* source, const VidRect* sourceRect,
               bool keyed);
  VidSurfaceDesc describe(const VidSurface* surface) const;  // pixels valid without a lock
  bool isLost(const VidSurface* surface) const;
  bool isLocked(const VidSurface* surface) const;
  // True when every padding byte after the rows of the surface still holds its guard value.
  bool paddingIntact(const VidSurface* surface) const;
  // Shares a surface with another drawer (nullptr ends it); the sharer must outlive the sharing.
  void shareSurface(VidSurface* surface, VidSurfaceSharer* sharer);
  // The lock every operation holds; the 3D device on this display takes it too.
  std::recursive_mutex& mutex() const { return mutex_; }

  // The last frame as the display showed it, 0x00RRGGBB, rows top first; the SDL display keeps
  // one only while captureFrames is set (it reads the window back).
  virtual bool lastShownRgb(std::vector<uint32_t>* out, int32_t* width, int32_t* height) const = 0;
  bool captureFrames = false;

  // Fault injection.
  VidFaults faults;
  void loseSurfaces();  // every surface becomes lost, as on a task switch
  void loseSurface(VidSurface* surface);
  int32_t surfaceCount() const { return static_cast<int32_t>(surfaces_.size()); }

 protected:
  virtual int32_t onDisplayMode(HWND window, int32_t width, int32_t height) = 0;
  virtual void onReleaseWindow() {}
  // The primary surface changed: show it.
  virtual void show(const VidSurface* primary) = 0;

  VidDisplayConfig config_;

 private:
  void changed(VidSurface* surface);
  std::vector<std::unique_ptr<VidSurface>> surfaces_;
  int32_t width_ = 0, height_ = 0;
  // The briefing thread draws and presents while the main thread loads: every operation holds
  // this, and the SDL display releases its GL context after each frame for the other thread.
  mutable std::recursive_mutex mutex_;
};

// One captured frame of the memory display.
struct VidFrame {
  int32_t width = 0, height = 0;
  std::vector<uint16_t> pixels;  // width x height, tightly packed
};

class VidMemoryDisplay final : public VidDisplay {
 public:
  explicit VidMemoryDisplay(const VidDisplayConfig& config) : VidDisplay(config) {}
  int32_t framesShown() const { return framesShown_; }
  const VidFrame& lastFrame() const { return last_; }
  HWND window() const { return window_; }
  // Writes the last frame as an 8-bit RGB PNG; false on failure.
  bool writeLastFramePng(const std::string& path) const;
  bool lastShownRgb(std::vector<uint32_t>* out, int32_t* width, int32_t* height) const override;

 protected:
  int32_t onDisplayMode(HWND window, int32_t width, int32_t height) override;
  void show(const VidSurface* primary) override;

 private:
  HWND window_ = nullptr;
  int32_t framesShown_ = 0;
  VidFrame last_;
};

// Writes 16-bit pixels (masks give the format) as an 8-bit RGB PNG; false on failure.
bool vidWritePng(const std::string& path, const uint16_t* pixels, int32_t width, int32_t height,
                 int32_t pitchBytes, const VidPixelMasks& masks);

// The 64K-entry table that turns a display pixel into 0x00RRGGBB (channels widened by bit copy).
void vidBuildRgbTable(const VidPixelMasks& masks, uint32_t* table /* 65536 entries */);

// Back end choice for new display objects (default: the SDL2 + OpenGL display).
void vidSelectBackEnd(VidBackEnd backEnd);
VidBackEnd vidBackEnd();
void vidSetRowPadding(int32_t bytes);  // applies to display objects created afterwards
// The next n display creations fail.
void vidFailDisplayCreates(int32_t n);
// Display objects created afterwards report these masks whatever they were asked for (a display
// in a format the video layer does not know); nullptr ends it.
void vidOverrideMasks(const VidPixelMasks* masks);
// A display object for a device (guid nullptr: the primary display); nullptr on failure.
std::unique_ptr<VidDisplay> vidCreateDisplay(const uint8_t* guid, const VidDisplayConfig& config);
// The most recently created display object that still exists, or nullptr.
VidDisplay* vidCurrentDisplay();

}  // namespace plat
