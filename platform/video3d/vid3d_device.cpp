// The 3D device's shared part: the guard around every operation, texture sources (the CPU copies
// are the same for every back end), handles, the render-surface hand-over between CPU and
// device, and the recording device.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/video3d/video3d.h"

namespace plat {

namespace {
// Checks each call's arguments and scene state, takes the guard, and only then passes the work to
// a back end through the on... hooks. Two flags carry the frame between CPU and device:
// surfaceNewer_ marks CPU writes that still have to go up, and frameNewer_ marks drawing that
// still has to come down. Sources and textures belong to the device, and callers get plain
// pointers that stay good until the matching release or releaseAll. Counters in faults make chosen
// calls fail on purpose, one failure per count. The recorder implements the same hooks by logging
// each call, and the functions at the end choose which back end gets built.
constexpr int32_t kMaxSide = 4096;
Vid3DDevice* g_current = nullptr;
Vid3DBackEnd g_backEnd = Vid3DBackEnd::kOpenGl;
int32_t g_failCreates = 0;

// Indexed by the enum's value, so the order must follow Vid3DState. The assertion below catches a
// wrong number of names but not two names swapped.
constexpr const char* kStateNames[] = {"TEXTUREHANDLE",   "SHADEMODE",
                                       "TEXTUREMAPBLEND", "TEXTUREADDRESSU",
                                       "TEXTUREADDRESSV", "ALPHABLENDENABLE",
                                       "ZWRITEENABLE",    "FOGENABLE",
                                       "FOGCOLOR",        "ZENABLE",
                                       "ZFUNC",           "CULLMODE",
                                       "SPECULARENABLE",  "TEXTUREPERSPECTIVE",
                                       "TEXTUREMAG",      "TEXTUREMIN",
                                       "SRCBLEND",        "DESTBLEND",
                                       "FILLMODE",        "DITHERENABLE"};
static_assert(std::size(kStateNames) == static_cast<size_t>(Vid3DState::kCount));
constexpr const char* kLightNames[] = {"FOGMODE", "FOGSTART", "FOGEND"};

// True when r covers the target completely, even if it reaches past the edges: {-5, 0, 700, 480}
// counts as whole for a 640 by 480 target.
bool wholeTarget(const VidRect& r, int32_t w, int32_t h) {
  return r.left <= 0 && r.top <= 0 && r.right >= w && r.bottom >= h;
}
}  // namespace

// A negative value turns into a huge size_t in the cast, so the single comparison rejects both
// ends of the range.
const char* vid3DStateName(Vid3DState state) {
  const auto i = static_cast<size_t>(state);
  return i < std::size(kStateNames) ? kStateNames[i] : "?";
}

const char* vid3DLightStateName(Vid3DLightState state) {
  const auto i = static_cast<size_t>(state);
  return i < std::size(kLightNames) ? kLightNames[i] : "?";
}

// Holds the display's mutex and keeps the back end's context current for the outermost call.
class Vid3DDevice::Guard {
 public:
  // The lock is taken in the initialiser list, before depth_ is touched, so the mutex protects the
  // count too. The mutex is recursive, which lets guarded methods call each other; only the step
  // from 0 to 1 acquires the context.
  explicit Guard(Vid3DDevice* device) : device_(device), lock_(device->display_->mutex()) {
    if (device_->depth_++ == 0) device_->onAcquire();
  }
  ~Guard() {
    // An open scene keeps the context current between calls, and the guard inside endScene lets it
    // go because inScene_ is already false by then. The lock is a member, so it is freed after
    // this body has run.
    if (--device_->depth_ == 0 && !device_->inScene_) device_->onRelease();
  }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  Vid3DDevice* device_;
  std::lock_guard<std::recursive_mutex> lock_;
};

// The size is read once here and kept, and later clamping and frame copies rely on it. The newest
// device becomes the current one.
Vid3DDevice::Vid3DDevice(VidDisplay* display, VidSurface* target) : display_(display), target_(target) {
  const VidSurfaceDesc d = display->describe(target);
  width_ = d.width;
  height_ = d.height;
  display->shareSurface(target, this);
  g_current = this;
}

Vid3DDevice::~Vid3DDevice() {
  display_->shareSurface(target_, nullptr);
  // Only the device that is still current clears the pointer, so destroying an older device leaves
  // a newer one in place.
  if (g_current == this) g_current = nullptr;
}

// The guard keeps the context current while the textures are destroyed, which a back end may need
// to free its own objects. The handle map goes first because it holds plain pointers into
// textures_.
void Vid3DDevice::releaseAll() {
  const Guard guard(this);
  byHandle_.clear();
  textures_.clear();
  sources_.clear();
}

// Unknown and already released handles give null rather than an error. It takes no guard of its
// own.
Vid3DTexture* Vid3DDevice::textureOf(uint32_t handle) const {
  const auto it = byHandle_.find(handle);
  return it == byHandle_.end() ? nullptr : it->second;
}

int32_t Vid3DDevice::setViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
  const Guard guard(this);
  if (width <= 0 || height <= 0) return kVidErrInvalidParams;
  return onViewport(x, y, width, height);
}

int32_t Vid3DDevice::setState(Vid3DState state, uint32_t value) {
  const Guard guard(this);
  // Back ends use the state as an array index, so a value outside the enum has to stop here. The
  // state's value itself is passed on unchecked.
  if (static_cast<int32_t>(state) < 0 || state >= Vid3DState::kCount) return kVidErrInvalidParams;
  return onState(state, value);
}

int32_t Vid3DDevice::setLightState(Vid3DLightState state, float value) {
  const Guard guard(this);
  if (static_cast<int32_t>(state) < 0 || state >= Vid3DLightState::kCount) return kVidErrInvalidParams;
  return onLightState(state, value);
}

int32_t Vid3DDevice::beginScene() {
  const Guard guard(this);
  if (inScene_) return vidErrorCode("D3DERR_SCENE_IN_SCENE");
  // Begin and end draw on the same counter: with failScenes at 1, a failing beginScene uses it up
  // and the next one gets through to the back end.
  if (faults.failScenes > 0) {
    --faults.failScenes;
    return vidErrorCode("D3DERR_SCENE_BEGIN_FAILED");
  }
  const int32_t r = onBeginScene();
  if (r == kVidOk) inScene_ = true;
  return r;
}

int32_t Vid3DDevice::endScene() {
  const Guard guard(this);
  if (!inScene_) return vidErrorCode("D3DERR_SCENE_NOT_IN_SCENE");
  // Cleared before anything can fail, so the scene counts as closed even when an error is
  // returned, and the guard then releases the context.
  inScene_ = false;
  if (faults.failScenes > 0) {
    --faults.failScenes;
    return vidErrorCode("D3DERR_SCENE_END_FAILED");
  }
  return onEndScene();
}

// Uploads pending CPU pixels so that new drawing lands on top of them. Callers hold the guard
// already, since the hook needs the context.
void Vid3DDevice::syncUp() {
  if (!surfaceNewer_) return;
  const VidSurfaceDesc d = display_->describe(target_);
  onWriteFrame(d.pixels, d.pitch);
  surfaceNewer_ = false;
}

int32_t Vid3DDevice::drawFan(const Vid3DVertex* vertices, int32_t count) {
  const Guard guard(this);
  // A fan needs three vertices for its first triangle. The upper limit matters to back ends that
  // copy the vertices into storage of fixed size.
  if (!vertices || count < 3 || count > kVid3DMaxFan) return kVidErrInvalidParams;
  if (faults.failDraws > 0) {
    --faults.failDraws;
    return vidErrorCode("D3DERR_EXECUTE_FAILED");
  }
  syncUp();
  // Set before the hook runs, so the frame is read back on the next CPU access even if the draw
  // reports an error.
  frameNewer_ = true;
  return onDrawFan(vertices, count);
}

int32_t Vid3DDevice::drawPoints(const Vid3DVertex* vertices, int32_t count) {
  const Guard guard(this);
  if (!vertices || count < 1 || count > kVid3DMaxFan) return kVidErrInvalidParams;
  if (faults.failDraws > 0) {
    --faults.failDraws;
    return vidErrorCode("D3DERR_EXECUTE_FAILED");
  }
  syncUp();
  frameNewer_ = true;
  return onDrawPoints(vertices, count);
}

int32_t Vid3DDevice::clearDepth(const VidRect* rect, float depth) {
  const Guard guard(this);
  // A null rect means the whole target. Otherwise it is clipped: {-10, -10, 50, 50} becomes {0, 0,
  // 50, 50}, and a rect with nothing left inside is an error. Colour is not touched, so neither
  // hand-over flag changes.
  VidRect r = rect ? *rect : VidRect{0, 0, width_, height_};
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, width_);
  r.bottom = std::min(r.bottom, height_);
  if (r.left >= r.right || r.top >= r.bottom) return kVidErrInvalidRect;
  return onClearDepth(r, depth);
}

void Vid3DDevice::beforeCpuAccess() {
  const Guard guard(this);
  // Without device drawing since the last read-back the surface is already up to date, so repeated
  // CPU accesses cost one copy.
  if (!frameNewer_) return;
  const VidSurfaceDesc d = display_->describe(target_);
  onReadFrame(d.pixels, d.pitch);
  frameNewer_ = false;
}

void Vid3DDevice::afterCpuWrite() {
  const Guard guard(this);
  // Only notes the change. The upload waits for the next draw or partial fill, so several CPU
  // writes in a row share one upload.
  surfaceNewer_ = true;
}

bool Vid3DDevice::fill(const VidRect* rect, uint16_t colour) {
  const Guard guard(this);
  const VidRect r = rect ? *rect : VidRect{0, 0, width_, height_};
  if (wholeTarget(r, width_, height_)) {
    surfaceNewer_ = false;  // all of it is overwritten
  } else {
    // A partial fill leaves the other pixels visible, so the CPU's newer ones must reach the
    // device first.
    syncUp();
  }
  if (onFill(r, colour) != kVidOk) return false;
  frameNewer_ = true;
  return true;
}

Vid3DSource* Vid3DDevice::createSource(int32_t width, int32_t height, Vid3DFormat format) {
  const Guard guard(this);
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  if (faults.failSources > 0) {
    --faults.failSources;
    return nullptr;
  }
  auto s = std::make_unique<Vid3DSource>();
  s->width = width;
  s->height = height;
  s->format = format;
  // Pixels start at zero. The cast comes before the multiplication so the product is computed in
  // size_t; the largest case is 4096 * 4096 = 16777216 pixels.
  s->pixels.assign(static_cast<size_t>(width) * height, 0);
  sources_.push_back(std::move(s));
  // The vector owns the source through a unique_ptr, so this address stays the same when the
  // vector grows.
  return sources_.back().get();
}

int32_t Vid3DDevice::lockSource(Vid3DSource* source, VidSurfaceDesc* out) {
  const Guard guard(this);
  if (!source || !out) return kVidErrInvalidParams;
  // The lock is a flag, not a mutex: a second lock before unlockSource gets a busy error instead
  // of waiting.
  if (source->locked) return kVidErrSurfaceBusy;
  source->locked = true;
  out->width = source->width;
  out->height = source->height;
  // Pitch is in bytes and pixels take two, so a source 256 wide has a pitch of 512.
  out->pitch = source->width * 2;
  out->pixels = source->pixels.data();
  return kVidOk;
}

int32_t Vid3DDevice::unlockSource(Vid3DSource* source) {
  const Guard guard(this);
  if (!source) return kVidErrInvalidParams;
  if (!source->locked) return kVidErrNotLocked;
  source->locked = false;
  return kVidOk;
}

void Vid3DDevice::releaseSource(Vid3DSource* source) {
  const Guard guard(this);
  std::erase_if(sources_, [source](const std::unique_ptr<Vid3DSource>& s) { return s.get() == source; });
}

Vid3DTexture* Vid3DDevice::createTexture(int32_t width, int32_t height, Vid3DFormat format) {
  const Guard guard(this);
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  if (faults.failTextures > 0) {
    --faults.failTextures;
    return nullptr;
  }
  std::unique_ptr<Vid3DTexture> t = onCreateTexture(width, height, format);
  // A back end that fails uses up no handle, because the number is taken only after this check.
  if (!t) return nullptr;
  t->width = width;
  t->height = height;
  t->format = format;
  t->handle = nextHandle_++;
  if (nextHandle_ == 0) nextHandle_ = 1;  // 0 means no texture
  byHandle_[t->handle] = t.get();
  textures_.push_back(std::move(t));
  return textures_.back().get();
}

int32_t Vid3DDevice::loadTexture(Vid3DTexture* texture, const Vid3DSource* source) {
  const Guard guard(this);
  // There is no scaling or conversion: size and format must match exactly before the back end sees
  // the pixels.
  if (!texture || !source || texture->width != source->width || texture->height != source->height ||
      texture->format != source->format) {
    return kVidErrInvalidParams;
  }
  if (faults.failLoads > 0) {
    --faults.failLoads;
    return vidErrorCode("D3DERR_TEXTURE_LOAD_FAILED");
  }
  return onLoadTexture(texture, *source);
}

void Vid3DDevice::releaseTexture(Vid3DTexture* texture) {
  const Guard guard(this);
  if (!texture) return;
  // The handle is read from the texture, so this must come before the erase below, which destroys
  // it. Later lookups of the handle give null.
  byHandle_.erase(texture->handle);
  std::erase_if(textures_, [texture](const std::unique_ptr<Vid3DTexture>& t) { return t.get() == texture; });
}

// ---- Recording device ------------------------------------------------------------------------

namespace {
struct RecordedTexture final : Vid3DTexture {
  std::vector<uint16_t> pixels;
};
}  // namespace

void Vid3DRecorder::record(Vid3DCall call) {
  // The callback runs before the call is stored, so while it runs the list ends with the previous
  // call.
  if (onCall) onCall(call);
  calls.push_back(std::move(call));
}

// Matches the start of the text: "state Z" finds ZWRITEENABLE, ZENABLE and ZFUNC, and an empty
// prefix returns everything.
std::vector<Vid3DCall> Vid3DRecorder::callsOf(const std::string& prefix) const {
  std::vector<Vid3DCall> out;
  for (const Vid3DCall& c : calls) {
    if (c.what.compare(0, prefix.size(), prefix) == 0) out.push_back(c);
  }
  return out;
}

const std::vector<uint16_t>* Vid3DRecorder::loadedPixels(uint32_t handle) const {
  // The cast holds because this device's textures all come from onCreateTexture below. The result
  // points into the live texture: it is empty before the first load, changes with later loads and
  // ends with the texture.
  const auto* t = static_cast<const RecordedTexture*>(textureOf(handle));
  return t ? &t->pixels : nullptr;
}

int32_t Vid3DRecorder::onViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
  Vid3DCall c{"viewport"};
  // Stored as edges rather than a size: x 10 with width 100 gives right 110.
  c.rect = VidRect{x, y, x + width, y + height};
  record(std::move(c));
  return kVidOk;
}

int32_t Vid3DRecorder::onState(Vid3DState state, uint32_t value) {
  states_[static_cast<int32_t>(state)] = value;
  Vid3DCall c{std::string("state ") + vid3DStateName(state)};
  c.value = value;
  record(std::move(c));
  return kVidOk;
}

int32_t Vid3DRecorder::onLightState(Vid3DLightState state, float value) {
  Vid3DCall c{std::string("light ") + vid3DLightStateName(state)};
  c.number = value;
  record(std::move(c));
  return kVidOk;
}

int32_t Vid3DRecorder::onBeginScene() {
  record(Vid3DCall{"begin"});
  return kVidOk;
}

int32_t Vid3DRecorder::onEndScene() {
  record(Vid3DCall{"end"});
  return kVidOk;
}

int32_t Vid3DRecorder::onDrawFan(const Vid3DVertex* vertices, int32_t count) {
  Vid3DCall c{"fan"};
  c.value = static_cast<uint32_t>(count);
  // The vertices are copied because the caller's array need not outlive the call. Nothing is
  // rasterised, so frame_ changes only through fills and uploads.
  c.vertices.assign(vertices, vertices + count);
  record(std::move(c));
  return kVidOk;
}

int32_t Vid3DRecorder::onDrawPoints(const Vid3DVertex* vertices, int32_t count) {
  Vid3DCall c{"points"};
  c.value = static_cast<uint32_t>(count);
  c.vertices.assign(vertices, vertices + count);
  record(std::move(c));
  return kVidOk;
}

int32_t Vid3DRecorder::onClearDepth(const VidRect& rect, float depth) {
  Vid3DCall c{"clearDepth"};
  c.rect = rect;
  c.number = depth;
  record(std::move(c));
  return kVidOk;
}

int32_t Vid3DRecorder::onFill(const VidRect& rect, uint16_t colour) {
  Vid3DCall c{"fill"};
  c.rect = rect;
  c.value = colour;
  record(std::move(c));
  // The frame gets its memory on first use; later calls find the size unchanged and keep the
  // contents.
  frame_.resize(static_cast<size_t>(width()) * height());
  for (int32_t y = rect.top; y < rect.bottom; ++y) {
    std::fill(&frame_[static_cast<size_t>(y) * width() + rect.left],
              &frame_[static_cast<size_t>(y) * width() + rect.right], colour);
  }
  return kVidOk;
}

std::unique_ptr<Vid3DTexture> Vid3DRecorder::onCreateTexture(int32_t width, int32_t height,
                                                             Vid3DFormat format) {
  Vid3DCall c{"createTexture"};
  c.rect = VidRect{0, 0, width, height};
  c.value = static_cast<uint32_t>(format);
  record(std::move(c));
  return std::make_unique<RecordedTexture>();
}

int32_t Vid3DRecorder::onLoadTexture(Vid3DTexture* texture, const Vid3DSource& source) {
  // The texture keeps the latest pixels for loadedPixels, while the copy in the call preserves
  // what this particular load carried.
  static_cast<RecordedTexture*>(texture)->pixels = source.pixels;
  Vid3DCall c{"load"};
  c.value = texture->handle;
  c.pixels = source.pixels;
  record(std::move(c));
  return kVidOk;
}

void Vid3DRecorder::onReadFrame(uint16_t* pixels, int32_t pitch) {
  record(Vid3DCall{"readFrame"});
  // With no fill or upload so far there is no frame, so the surface keeps its pixels, though the
  // call is still recorded.
  if (frame_.empty()) return;
  for (int32_t y = 0; y < height(); ++y) {
    // Rows are copied one at a time because the surface's pitch is in bytes and may exceed the
    // row, while frame_ is packed tightly.
    std::memcpy(reinterpret_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch,
                &frame_[static_cast<size_t>(y) * width()], static_cast<size_t>(width()) * 2);
  }
}

void Vid3DRecorder::onWriteFrame(const uint16_t* pixels, int32_t pitch) {
  record(Vid3DCall{"writeFrame"});
  frame_.resize(static_cast<size_t>(width()) * height());
  for (int32_t y = 0; y < height(); ++y) {
    std::memcpy(&frame_[static_cast<size_t>(y) * width()],
                reinterpret_cast<const uint8_t*>(pixels) + static_cast<size_t>(y) * pitch,
                static_cast<size_t>(width()) * 2);
  }
}

// ---- Creation --------------------------------------------------------------------------------

std::unique_ptr<Vid3DDevice> vid3DCreateGlDevice(VidDisplay* display, VidSurface* target);  // vid3d_gl.cpp

// Affects only devices created afterwards; existing ones keep their back end.
void vid3DSelectBackEnd(Vid3DBackEnd backEnd) { g_backEnd = backEnd; }
Vid3DBackEnd vid3DBackEnd() { return g_backEnd; }
Vid3DDevice* vid3DCurrentDevice() { return g_current; }
void vid3DFailDeviceCreates(int32_t n) { g_failCreates = std::max(0, n); }

// Null arguments are refused before the failure counter is looked at, so they do not use up a
// planned failure.
std::unique_ptr<Vid3DDevice> vid3DCreateDevice(VidDisplay* display, VidSurface* target) {
  if (!display || !target) return nullptr;
  if (g_failCreates > 0) {
    --g_failCreates;
    return nullptr;
  }
  if (g_backEnd == Vid3DBackEnd::kRecording) return std::make_unique<Vid3DRecorder>(display, target);
  return vid3DCreateGlDevice(display, target);
}

}  // namespace plat
