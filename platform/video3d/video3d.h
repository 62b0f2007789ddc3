// plat video3d: the 3D device under the engine's video layer.
//
// A 3D device draws pre-transformed, pre-lit vertices (screen x and y, depth z, rhw, colour,
// specular whose alpha is the fog factor, texture coordinates) as triangle fans and points into
// the render surface of a display object, with a depth buffer of the same size (cleared to 0,
// tested greater-or-equal: nearer surfaces carry larger z). It keeps the render states it is
// sent and nothing else: the engine's video layer caches states above it. Textures are 16-bit
// (display 5-6-5 or 5-5-5, 4-4-4-4 or 1-5-5-5) and keep a lockable CPU copy (the source) until
// the caller releases it. The CPU may draw into the render surface between lock and unlock of
// the display: the device reads its frame back before and uploads it again after.
// Two back ends: OpenGL 3.3 core through SDL2 and libepoxy, and a recording device for tests
// that logs every call. Limits: fans of 3..64 vertices, textures up to 4096 x 4096.
// Threads: any; every operation holds the display object's mutex, and outside begin/end scene
// the GL context is never left current, so another thread can take the device over.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/video/video.h"

namespace plat {

struct Vid3DVertex {
  float x, y, z, rhw;
  uint32_t colour;    // 0xAARRGGBB
  uint32_t specular;  // alpha byte: fog factor, 255 = no fog
  float tu, tv;
};

enum : int32_t { kVid3DMaxFan = 64 };

// Triangle texture capability bits of a driver's description (VidDeviceDesc::textureCaps).
enum : uint32_t { kVidTexCapsPow2 = 0x2, kVidTexCapsSquareOnly = 0x20 };

enum class Vid3DState : int32_t {
  kTextureHandle,  // 0: no texture
  kShadeMode,
  kTextureBlend,
  kAddressU,
  kAddressV,
  kAlphaBlend,  // 0 or 1
  kZWrite,      // 0 or 1
  kFogEnable,   // 0 or 1
  kFogColor,    // 0x00RRGGBB
  kZEnable,
  kZFunc,
  kCullMode,
  kSpecularEnable,
  kPerspective,
  kTexMag,
  kTexMin,
  kSrcBlend,
  kDestBlend,
  kFillMode,
  kDither,
  kCount
};
enum class Vid3DLightState : int32_t { kFogMode, kFogStart, kFogEnd, kCount };

// State values.
enum : uint32_t {
  kVidShadeFlat = 1,
  kVidShadeGouraud = 2,
  kVidBlendDecal = 1,
  kVidBlendModulate = 2,
  kVidBlendModulateAlpha = 4,
  kVidBlendDecalMask = 5,
  kVidAddressWrap = 1,
  kVidAddressClamp = 3,
  kVidCmpGreaterEqual = 7,
  kVidCmpAlways = 8,
  kVidCullNone = 1,
  kVidFilterLinear = 2,
  kVidFactorSrcAlpha = 5,
  kVidFactorInvSrcAlpha = 6,
  kVidFillWireframe = 2,
  kVidFillSolid = 3,
  kVidFogLinear = 3,
};

const char* vid3DStateName(Vid3DState state);
const char* vid3DLightStateName(Vid3DLightState state);

enum class Vid3DFormat : int32_t {
  kDisplay,  // the display's own 5-6-5 or 5-5-5
  k4444,     // alpha 0xF000, red 0x0F00, green 0x00F0, blue 0x000F
  k1555,     // alpha 0x8000, red 0x7C00, green 0x03E0, blue 0x001F
};

// The lockable CPU copy of a texture.
struct Vid3DSource {
  int32_t width = 0, height = 0;
  Vid3DFormat format = Vid3DFormat::kDisplay;
  std::vector<uint16_t> pixels;  // rows of width pixels
  bool locked = false;
};

// A texture on the device; handle is what the texture-handle state selects.
struct Vid3DTexture {
  virtual ~Vid3DTexture() = default;
  int32_t width = 0, height = 0;
  Vid3DFormat format = Vid3DFormat::kDisplay;
  uint32_t handle = 0;
};

struct Vid3DFaults {
  int32_t failSources = 0;   // the next n source creations fail
  int32_t failTextures = 0;  // ... texture creations
  int32_t failLoads = 0;
  int32_t failDraws = 0;
  int32_t failScenes = 0;  // begin and end scene
};

class Vid3DDevice : public VidSurfaceSharer {
 public:
  ~Vid3DDevice() override;
  Vid3DDevice(const Vid3DDevice&) = delete;
  Vid3DDevice& operator=(const Vid3DDevice&) = delete;

  VidDisplay* display() const { return display_; }
  VidSurface* target() const { return target_; }
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }

  int32_t setViewport(int32_t x, int32_t y, int32_t width, int32_t height);
  int32_t setState(Vid3DState state, uint32_t value);
  int32_t setLightState(Vid3DLightState state, float value);
  int32_t beginScene();
  int32_t endScene();
  int32_t drawFan(const Vid3DVertex* vertices, int32_t count);  // count 3..64
  int32_t drawPoints(const Vid3DVertex* vertices, int32_t count);
  int32_t clearDepth(const VidRect* rect, float depth);  // nullptr: the whole target

  // Textures. A source or texture belongs to this device and goes away with it.
  Vid3DSource* createSource(int32_t width, int32_t height, Vid3DFormat format);  // nullptr: failed
  int32_t lockSource(Vid3DSource* source, VidSurfaceDesc* out);
  int32_t unlockSource(Vid3DSource* source);
  void releaseSource(Vid3DSource* source);
  Vid3DTexture* createTexture(int32_t width, int32_t height, Vid3DFormat format);
  int32_t loadTexture(Vid3DTexture* texture, const Vid3DSource* source);  // sizes and formats must match
  void releaseTexture(Vid3DTexture* texture);
  int32_t sourceCount() const { return static_cast<int32_t>(sources_.size()); }
  int32_t textureCount() const { return static_cast<int32_t>(textures_.size()); }

  // The display shares the render surface with the device (VidSurfaceSharer).
  void beforeCpuAccess() override;
  void afterCpuWrite() override;
  bool fill(const VidRect* rect, uint16_t colour) override;

  Vid3DFaults faults;

 protected:
  Vid3DDevice(VidDisplay* display, VidSurface* target);
  VidPixelMasks masks() const { return display_->masks(); }
  Vid3DTexture* textureOf(uint32_t handle) const;  // nullptr for 0 or an unknown handle
  // Frees every texture and source while the back end can still release its objects; the
  // derived destructor calls it first.
  void releaseAll();

  virtual int32_t onViewport(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
  virtual int32_t onState(Vid3DState state, uint32_t value) = 0;
  virtual int32_t onLightState(Vid3DLightState state, float value) = 0;
  virtual int32_t onBeginScene() = 0;
  virtual int32_t onEndScene() = 0;
  virtual int32_t onDrawFan(const Vid3DVertex* vertices, int32_t count) = 0;
  virtual int32_t onDrawPoints(const Vid3DVertex* vertices, int32_t count) = 0;
  virtual int32_t onClearDepth(const VidRect& rect, float depth) = 0;
  virtual int32_t onFill(const VidRect& rect, uint16_t colour) = 0;  // colour fill of the frame
  virtual std::unique_ptr<Vid3DTexture> onCreateTexture(int32_t width, int32_t height,
                                                        Vid3DFormat format) = 0;
  virtual int32_t onLoadTexture(Vid3DTexture* texture, const Vid3DSource& source) = 0;
  // Frame <-> render surface pixels (display format, surface pitch).
  virtual void onReadFrame(uint16_t* pixels, int32_t pitch) = 0;
  virtual void onWriteFrame(const uint16_t* pixels, int32_t pitch) = 0;
  // Around every operation: the GL device makes its context current, and lets it go again
  // when the operation was made outside a scene.
  virtual void onAcquire() {}
  virtual void onRelease() {}

  bool inScene_ = false;

 private:
  class Guard;
  void syncUp();  // the CPU wrote the surface: the frame takes it before the next 3D use
  VidDisplay* display_;
  VidSurface* target_;
  int32_t width_, height_;
  bool frameNewer_ = false;    // drawn on the device since the surface was last read back
  bool surfaceNewer_ = false;  // written by the CPU since the frame last took it
  std::vector<std::unique_ptr<Vid3DSource>> sources_;
  std::vector<std::unique_ptr<Vid3DTexture>> textures_;
  std::unordered_map<uint32_t, Vid3DTexture*> byHandle_;
  uint32_t nextHandle_ = 1;
  int32_t depth_ = 0;  // nested guards
};

// ---- The recording device ------------------------------------------------------------------
// Every call, in order, with its values; fans and points keep their vertices, loads the pixels
// the texture received.
struct Vid3DCall {
  Vid3DCall() = default;
  explicit Vid3DCall(std::string w) : what(std::move(w)) {}
  std::string what;  // "state ZFUNC", "light FOGEND", "fan", "points", "begin", "load", ...
  uint32_t value = 0;
  float number = 0;
  VidRect rect{};
  std::vector<Vid3DVertex> vertices;
  std::vector<uint16_t> pixels;
};

class Vid3DRecorder final : public Vid3DDevice {
 public:
  Vid3DRecorder(VidDisplay* display, VidSurface* target) : Vid3DDevice(display, target) {}
  std::vector<Vid3DCall> calls;
  std::function<void(const Vid3DCall&)> onCall;  // runs inside every recorded call
  // The calls whose text starts with prefix.
  std::vector<Vid3DCall> callsOf(const std::string& prefix) const;
  uint32_t state(Vid3DState s) const { return states_[static_cast<int32_t>(s)]; }
  const Vid3DTexture* texture(uint32_t handle) const { return textureOf(handle); }
  // Pixels last loaded into a texture.
  const std::vector<uint16_t>* loadedPixels(uint32_t handle) const;

 protected:
  int32_t onViewport(int32_t x, int32_t y, int32_t width, int32_t height) override;
  int32_t onState(Vid3DState state, uint32_t value) override;
  int32_t onLightState(Vid3DLightState state, float value) override;
  int32_t onBeginScene() override;
  int32_t onEndScene() override;
  int32_t onDrawFan(const Vid3DVertex* vertices, int32_t count) override;
  int32_t onDrawPoints(const Vid3DVertex* vertices, int32_t count) override;
  int32_t onClearDepth(const VidRect& rect, float depth) override;
  int32_t onFill(const VidRect& rect, uint16_t colour) override;
  std::unique_ptr<Vid3DTexture> onCreateTexture(int32_t width, int32_t height, Vid3DFormat format) override;
  int32_t onLoadTexture(Vid3DTexture* texture, const Vid3DSource& source) override;
  void onReadFrame(uint16_t* pixels, int32_t pitch) override;
  void onWriteFrame(const uint16_t* pixels, int32_t pitch) override;

 private:
  void record(Vid3DCall call);
  uint32_t states_[static_cast<int32_t>(Vid3DState::kCount)] = {};
  std::vector<uint16_t> frame_;  // what the device would show: fills only
};

// ---- Creation --------------------------------------------------------------------------------
enum class Vid3DBackEnd { kOpenGl, kRecording };
void vid3DSelectBackEnd(Vid3DBackEnd backEnd);  // default: OpenGL
Vid3DBackEnd vid3DBackEnd();
// A device drawing into target (a surface of display); nullptr on failure.
std::unique_ptr<Vid3DDevice> vid3DCreateDevice(VidDisplay* display, VidSurface* target);
// The device created last that still exists, or nullptr (tests reach the recorder through it).
Vid3DDevice* vid3DCurrentDevice();
// The next n device creations fail (whichever back end).
void vid3DFailDeviceCreates(int32_t n);

}  // namespace plat
