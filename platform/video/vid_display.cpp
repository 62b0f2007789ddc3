// Display objects and their heap surfaces, shared by both back ends. A surface's memory is one
// allocation made at creation, so its pixel address never moves; rows may carry padding bytes
// filled with a guard value so that code writing past width x 2 bytes per row is caught.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/video/video.h"

namespace plat {

// Keeps 16-bit surfaces in heap memory and runs the operations on them under the display's
// recursive mutex, answering with result codes. CPU drawing follows one path: refuse bad, lost or
// locked surfaces, let a sharer bring the pixels up to date, write, tell the sharer, then call
// changed(), which hands a primary surface to the back end's show(). The memory back end copies
// each shown frame so it can be read back or written as PNG. The process-wide settings at the end
// are read when vidCreateDisplay builds a display, so they must be set before that call.
struct VidSurface {
  int32_t width = 0, height = 0, pitch = 0;
  uint32_t placement = 0;
  std::unique_ptr<uint8_t[]> memory;
  bool lost = false;
  bool locked = false;
  int32_t pageLocks = 0;
  VidSurfaceSharer* sharer = nullptr;  // another drawer of these pixels
};

namespace {
constexpr int32_t kMaxSide = 4096;
VidDisplay* g_current = nullptr;  // the newest display object, for tests to reach
constexpr uint8_t kGuard = 0xA5;

// Pitch is in bytes, so the row offset is added to the byte pointer before the cast. The caller
// must pass y from 0 to height - 1.
uint16_t* rowOf(const VidSurface* s, int32_t y) {
  return reinterpret_cast<uint16_t*>(s->memory.get() + static_cast<size_t>(y) * s->pitch);
}

// Clips a rectangle (nullptr = whole) to the surface; false when nothing is left or it is bad.
bool resolve(const VidSurface* s, const VidRect* in, VidRect* out) {
  *out = in ? *in : VidRect{0, 0, s->width, s->height};
  // Nothing is trimmed: on a 640 x 480 surface a right edge of 641 is refused, as is an empty or
  // inverted rectangle. Later loops rely on this to stay inside the rows and to divide by sizes
  // above zero.
  return out->left >= 0 && out->top >= 0 && out->right <= s->width && out->bottom <= s->height &&
         out->left < out->right && out->top < out->bottom;
}
}  // namespace

VidPixelMasks vidMasks565() { return VidPixelMasks{0xF800, 0x07E0, 0x001F}; }
VidPixelMasks vidMasks555() { return VidPixelMasks{0x7C00, 0x03E0, 0x001F}; }

VidDisplay::VidDisplay(const VidDisplayConfig& config) : config_(config) {}
VidDisplay::~VidDisplay() {
  if (g_current == this) g_current = nullptr;
}

int32_t VidDisplay::setDisplayMode(HWND window, int32_t width, int32_t height, int32_t bits) {
  const std::lock_guard<std::recursive_mutex> guard(mutex_);
  // An injected failure is used up before the arguments are looked at, so even a call with a bad
  // mode counts against it.
  if (faults.failModeSets > 0) {
    --faults.failModeSets;
    return kVidErrInvalidMode;
  }
  if (bits != 16 || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    return kVidErrUnsupportedMode;
  }
  // The back end goes first; if it fails, width() and height() keep the previous mode's values.
  const int32_t result = onDisplayMode(window, width, height);
  if (result != kVidOk) return result;
  width_ = width;
  height_ = height;
  return kVidOk;
}

void VidDisplay::releaseWindow() {
  const std::lock_guard<std::recursive_mutex> guard(mutex_);
  onReleaseWindow();
}

int32_t VidDisplay::availableMemory(uint32_t, uint32_t* total, uint32_t* free) {
  const std::lock_guard<std::recursive_mutex> guard(mutex_);
  // One pool of 16 MiB shared by surfaces and textures, less what the surfaces take.
  uint64_t used = 0;
  // Pitch includes the padding: one 640 x 480 surface without padding takes 1280 x 480 = 614400
  // bytes, leaving 16162816 free.
  for (const auto& s : surfaces_) used += static_cast<uint64_t>(s->pitch) * s->height;
  const uint64_t pool = 16u * 1024u * 1024u;
  if (total) *total = static_cast<uint32_t>(pool);
  // Surfaces may add up to more than the pool; without the test the unsigned subtraction would
  // wrap to a huge value.
  if (free) *free = static_cast<uint32_t>(used >= pool ? 0 : pool - used);
  return kVidOk;
}

VidSurface* VidDisplay::createSurface(int32_t width, int32_t height, uint32_t placement) {
  const std::lock_guard<std::recursive_mutex> guard(mutex_);
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  auto s = std::make_unique<VidSurface>();
  s->width = width;
  s->height = height;
  // Odd padding is rounded up and negative padding counts as none: width 5 with padding 3 gives 10
  // + 4 = 14 bytes.
  s->pitch = width * 2 + (std::max(0, config_.rowPadding) + 1) / 2 * 2;  // rows stay 16-bit aligned
  s->placement = placement;
  const size_t bytes = static_cast<size_t>(s->pitch) * height;
  s->memory.reset(new (std::nothrow) uint8_t[bytes]);
  if (!s->memory) return nullptr;
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* row = s->memory.get() + static_cast<size_t>(y) * s->pitch;
    std::memset(row, 0, static_cast<size_t>(width) * 2);
    std::memset(row + width * 2, kGuard, static_cast<size_t>(s->pitch - width * 2));
  }
  // The vector holds pointers, so its growth never moves a VidSurface and the returned address
  // stays good until releaseSurface. The display keeps ownership.
  surfaces_.push_back(std::move(s));
  return surfaces_.back().get();
}

void VidDisplay::releaseSurface(VidSurface* surface) {
  const std::lock_guard<std::recursive_mutex> guard(mutex_);
  if (!surface) return;
  // Matching by address makes an unknown pointer harmless to the list. A match frees the pixels
  // too, so addresses handed out by lock or describe end here.
  std::erase_if(surfaces_, [surface](const std::unique_ptr<VidSurface>& s) { return s.get() == surface; });
}

int32_t VidDisplay::lock(VidSurface* surface, VidSurfaceDesc* out) {
  const std::lock_guard<std::recursive_mutex> guard(mutex_);
  if (!surface) return kVidErrInvalidParams;
  if (surface->lost) return kVidErrSurfaceLost;
  if (surface->locked) return kVidErrSurfaceBusy;
  if (faults.failLocks > 0) {
    --faults.failLocks;
    return kVidErrGeneric;
  }
  // This is a flag, not a count: a second lock gets the busy code. The mutex is released on
  // return, so the flag is what keeps fill and blit away until unlock.
  surface->locked = true;
  if (surface->sharer) surface->sharer->beforeCpuAccess();
  if (out) *out = describe(surface);
  return kVidOk;
}

int32_t VidDisplay::unlock(VidSurface* surface) {
  const std::lock_guard<std::recursive_mutex> guard(mutex_);
  if (!surface) return kVidErrInvalidParams;
  // A surface lost while locked leaves here with its flag still set; restore clears it.
  if (surface->lost) return kVidErrSurfaceLost;
  if (!surface->locked) return kVidErrNotLocked;
  surface->locked = false;
  if (surface->sharer) surface->sharer->afterCpuWrite();
  // Showing comes after the sharer has been told and the flag cleared, so a locked primary appears
  // on screen at unlock, not while it is being written.
  changed(surface);
  return kVidOk;
}

int32_t VidDisplay::restore(VidSurface* surface) {
  const std::lock_guard<std::recursive_mutex> guard(mutex_);
  if (!surface) return kVidErrInvalidParams;
  if (!surface->lost) return kVidOk;
  if (faults.failRestores > 0) {
    --faults.failRestores;
    return kVidErrGeneric;
  }
  // Losing a surface only sets a flag and frees nothing, so the pixel address and contents are the
  // same after a restore.
  surface->lost = false;
  surface->locked = false;  // a lost surface's lock does not survive
  return kVidOk;
}

int32_t VidDisplay::pageLock(VidSurface* surface) {
  const std::lock_guard<std::recursive_mutex> guard(mutex_);
  if (!surface) return kVidErrInvalidParams;
  if (faults.failPageLocks > 0) {
    --faults.failPageLocks;
    return vidErrorCode("DDERR_CANTPAGELOCK");
  }
  ++surface->pageLocks;
  return kVidOk;
}

int32_t VidDisplay::pageUnlock(VidSurface* surface) {
  const std::lock_guard<std::recursive_mutex> guard(mutex_);
  if (!surface) return kVidErrInvalidParams;
  // Page locks nest: two pageLock calls need two pageUnlock calls, and a third gets the error
  // instead of taking the count below zero.
  if (surface->pageLocks == 0) return kVidErrNotPageLocked;
  --surface->pageLocks;
  return kVidOk;
}

int32_t VidDisplay::fill(VidSurface* surface, const VidRect* rect, uint16_t colour) {
  const std::lock_guard<std::recursive_mutex> guard(mutex_);
  if (!surface) return kVidErrInvalidParams;
  if (surface->lost) return kVidErrSurfaceLost;
  if (surface->locked) return kVidErrSurfaceBusy;
  VidRect r;
  if (!resolve(surface, rect, &r)) return kVidErrInvalidRect;
  // The sharer is offered the checked rectangle first, never nullptr. If it answers false, the CPU
  // fills between the two notifications below.
  if (surface->sharer && surface->sharer->fill(&r, colour)) return kVidOk;
  if (surface->sharer) surface->sharer->beforeCpuAccess();
  for (int32_t y = r.top; y < r.bottom; ++y)
    std::fill(rowOf(surface, y) + r.left, rowOf(surface, y) + r.right, colour);
  if (surface->sharer) surface->sharer->afterCpuWrite();
  changed(surface);
  return kVidOk;
}

int32_t VidDisplay::blit(VidSurface* dest, const VidRect* destRect, VidSurface* source,
                         const VidRect* sourceRect, bool keyed) {
  const std::lock_guard<std::recursive_mutex> guard(mutex_);
  if (!dest || !source) return kVidErrInvalidParams;
  if (dest->lost || source->lost) return kVidErrSurfaceLost;
  if (dest->locked || source->locked) return kVidErrSurfaceBusy;
  VidRect d, s;
  if (!resolve(dest, destRect, &d) || !resolve(source, sourceRect, &s)) return kVidErrInvalidRect;
  const int32_t dw = d.right - d.left, dh = d.bottom - d.top;
  const int32_t sw = s.right - s.left, sh = s.bottom - s.top;
  if (source->sharer) source->sharer->beforeCpuAccess();
  // When both surfaces have the same sharer, the call above has already covered it.
  if (dest->sharer && dest->sharer != source->sharer) dest->sharer->beforeCpuAccess();
  const bool same = dest == source;
  std::vector<uint16_t> copy;  // a blit within one surface reads a copy of the source
  // Overlapping rectangles would otherwise read pixels this blit has already overwritten. The copy
  // is packed, so its rows are sw pixels apart rather than a pitch apart.
  if (same) {
    copy.resize(static_cast<size_t>(sw) * sh);
    for (int32_t y = 0; y < sh; ++y)
      std::memcpy(&copy[static_cast<size_t>(y) * sw], rowOf(source, s.top + y) + s.left, sw * 2);
  }
  for (int32_t y = 0; y < dh; ++y) {
    // Nearest-row scaling, rounded down: 2 source rows onto 4 read rows 0, 0, 1, 1, and 4 onto 2
    // read rows 0 and 2. The result stays below sh because y is below dh.
    const int32_t sy = static_cast<int32_t>(static_cast<int64_t>(y) * sh / dh);
    const uint16_t* in = same ? &copy[static_cast<size_t>(sy) * sw] : rowOf(source, s.top + sy) + s.left;
    uint16_t* out = rowOf(dest, d.top + y) + d.left;
    // Equal widths need no column scaling, so a whole row is copied at once even when the heights
    // differ. A keyed blit must still test each pixel.
    if (dw == sw && !keyed) {
      std::memcpy(out, in, static_cast<size_t>(dw) * 2);
      continue;
    }
    for (int32_t x = 0; x < dw; ++x) {
      const uint16_t p = in[static_cast<int64_t>(x) * sw / dw];
      if (!keyed || p != 0) out[x] = p;
    }
  }
  if (dest->sharer) dest->sharer->afterCpuWrite();
  changed(dest);
  return kVidOk;
}

VidSurfaceDesc VidDisplay::describe(const VidSurface* surface) const {
  const std::lock_guard<std::recursive_mutex> guard(mutex_);
  VidSurfaceDesc d;
  // A null surface gives an empty description: zero sizes and null pixels.
  if (!surface) return d;
  d.width = surface->width;
  d.height = surface->height;
  d.pitch = surface->pitch;
  d.pixels = reinterpret_cast<uint16_t*>(surface->memory.get());
  return d;
}

bool VidDisplay::isLost(const VidSurface* surface) const { return surface && surface->lost; }
bool VidDisplay::isLocked(const VidSurface* surface) const { return surface && surface->locked; }

bool VidDisplay::paddingIntact(const VidSurface* surface) const {
  const std::lock_guard<std::recursive_mutex> guard(mutex_);
  if (!surface) return false;
  for (int32_t y = 0; y < surface->height; ++y) {
    const uint8_t* row = surface->memory.get() + static_cast<size_t>(y) * surface->pitch;
    for (int32_t i = surface->width * 2; i < surface->pitch; ++i) {
      if (row[i] != kGuard) return false;
    }
  }
  return true;
}

void VidDisplay::shareSurface(VidSurface* surface, VidSurfaceSharer* sharer) {
  const std::lock_guard<std::recursive_mutex> guard(mutex_);
  if (surface) surface->sharer = sharer;
}

void VidDisplay::loseSurfaces() {
  const std::lock_guard<std::recursive_mutex> guard(mutex_);
  for (auto& s : surfaces_) s->lost = true;
}

void VidDisplay::loseSurface(VidSurface* surface) {
  const std::lock_guard<std::recursive_mutex> guard(mutex_);
  if (surface) surface->lost = true;
}

void VidDisplay::changed(VidSurface* surface) {
  // Callers already hold the mutex, so show() runs under it; a back end may call describe() from
  // there because the mutex is recursive.
  if (surface->placement & kVidPrimary) show(surface);
}

// ---- Memory back end -----------------------------------------------------------------------

int32_t VidMemoryDisplay::onDisplayMode(HWND window, int32_t, int32_t) {
  window_ = window;
  return kVidOk;
}

void VidMemoryDisplay::show(const VidSurface* primary) {
  ++framesShown_;
  last_.width = primary->width;
  last_.height = primary->height;
  last_.pixels.resize(static_cast<size_t>(primary->width) * primary->height);
  for (int32_t y = 0; y < primary->height; ++y) {
    // Rows are packed as they are copied, leaving the guard bytes behind: the frame's rows are
    // width x 2 bytes apart whatever the pitch.
    std::memcpy(&last_.pixels[static_cast<size_t>(y) * primary->width], rowOf(primary, y),
                static_cast<size_t>(primary->width) * 2);
  }
}

bool VidMemoryDisplay::lastShownRgb(std::vector<uint32_t>* out, int32_t* width, int32_t* height) const {
  if (last_.pixels.empty()) return false;
  std::vector<uint32_t> table(65536);
  // The table follows config_.masks, so a 5-5-5 display converts correctly too. Building it once
  // per call makes each pixel a single lookup.
  vidBuildRgbTable(config_.masks, table.data());
  out->resize(last_.pixels.size());
  std::transform(last_.pixels.begin(), last_.pixels.end(), out->begin(),
                 [&](uint16_t p) { return table[p]; });
  *width = last_.width;
  *height = last_.height;
  return true;
}

bool VidMemoryDisplay::writeLastFramePng(const std::string& path) const {
  if (last_.pixels.empty()) return false;
  return vidWritePng(path, last_.pixels.data(), last_.width, last_.height, last_.width * 2, config_.masks);
}

// ---- Back end choice -----------------------------------------------------------------------

std::unique_ptr<VidDisplay> vidCreateGlDisplay(const VidDisplayConfig& config);  // vid_gl.cpp

namespace {
VidBackEnd g_backEnd = VidBackEnd::kSdlGl;
int32_t g_rowPadding = 0;
int32_t g_failCreates = 0;
bool g_overrideMasks = false;
VidPixelMasks g_masks;
}  // namespace

void vidOverrideMasks(const VidPixelMasks* masks) {
  g_overrideMasks = masks != nullptr;
  // The masks are copied, so the caller's object need not outlive this call.
  if (masks) g_masks = *masks;
}

void vidSelectBackEnd(VidBackEnd backEnd) { g_backEnd = backEnd; }
VidBackEnd vidBackEnd() { return g_backEnd; }
void vidSetRowPadding(int32_t bytes) { g_rowPadding = std::max(0, bytes); }
void vidFailDisplayCreates(int32_t n) { g_failCreates = std::max(0, n); }
VidDisplay* vidCurrentDisplay() { return g_current; }

std::unique_ptr<VidDisplay> vidCreateDisplay(const uint8_t*, const VidDisplayConfig& config) {
  if (g_failCreates > 0) {
    --g_failCreates;
    return nullptr;
  }
  VidDisplayConfig c = config;
  // A display's own nonzero padding wins over the process-wide value.
  if (c.rowPadding == 0) c.rowPadding = g_rowPadding;
  if (g_overrideMasks) c.masks = g_masks;
  std::unique_ptr<VidDisplay> d;
  if (g_backEnd == VidBackEnd::kMemory) {
    d = std::make_unique<VidMemoryDisplay>(c);
  } else {
    d = vidCreateGlDisplay(c);
  }
  // The caller owns the display; this plain pointer is cleared by the destructor.
  if (d) g_current = d.get();
  return d;
}

}  // namespace plat
