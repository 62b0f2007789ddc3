// SDL2 + OpenGL display. The display size is a logical size: the window keeps its own size and
// the frame is letterboxed into it. Every change of the primary surface is converted through a
// 64K-entry pixel table to 32-bit RGB, uploaded into one texture and drawn as a quad; the
// primary keeps the last frame, so a repaint needs nothing from the game. Without a game window
// (a test program) the display opens a window of its own. GL entry points come from libepoxy.
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "platform/gl/gl_program.h"
#include "platform/video/video.h"

namespace plat {
namespace {

class GlDisplay final : public VidDisplay {
 public:
  explicit GlDisplay(const VidDisplayConfig& config) : VidDisplay(config), table_(65536) {
    vidBuildRgbTable(config.masks, table_.data());
  }
  ~GlDisplay() override { onReleaseWindow(); }

  bool lastShownRgb(std::vector<uint32_t>* out, int32_t* width, int32_t* height) const override {
    if (readBack_.empty()) return false;
    *out = readBack_;
    *width = readW_;
    *height = readH_;
    return true;
  }

 protected:
  int32_t onDisplayMode(HWND window, int32_t width, int32_t height) override {
    SDL_Window* sdl = static_cast<SDL_Window*>(vidWindowHost().sdlWindow(window));
    if (!sdl && !ownWindow_) {
      // Started once and kept: stopping it unloads the GL driver, which some drivers do not
      // survive being loaded again within one process.
      static const bool videoUp = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
      if (!videoUp) return kVidErrNoDisplay;
      setAttributes();
      ownWindow_ = SDL_CreateWindow("korvel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
      if (!ownWindow_) return kVidErrNoDisplay;
    }
    if (!sdl) sdl = ownWindow_;
    if (sdl != sdl_) {
      destroyContext();
      sdl_ = sdl;
    }
    if (!context_ && !createContext()) return kVidErrNoDisplay;
    SDL_GL_MakeCurrent(sdl_, context_);
    glBindTexture(GL_TEXTURE_2D, quad_.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    SDL_GL_MakeCurrent(sdl_, nullptr);
    frameW_ = width;
    frameH_ = height;
    rgb_.assign(static_cast<size_t>(width) * height, 0);
    if (ownWindow_) SDL_ShowWindow(ownWindow_);
    return kVidOk;
  }

  void onReleaseWindow() override {
    destroyContext();
    sdl_ = nullptr;
    if (ownWindow_) {
      SDL_DestroyWindow(ownWindow_);
      ownWindow_ = nullptr;
    }
  }

  void show(const VidSurface* primary) override {
    if (!context_) return;
    const VidSurfaceDesc d = describe(primary);
    if (d.width != frameW_ || d.height != frameH_) return;
    for (int32_t y = 0; y < d.height; ++y) {
      const uint16_t* in = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(d.pixels) +
                                                             static_cast<size_t>(y) * d.pitch);
      uint32_t* out = &rgb_[static_cast<size_t>(y) * d.width];
      for (int32_t x = 0; x < d.width; ++x) out[x] = table_[in[x]];
    }
    SDL_GL_MakeCurrent(sdl_, context_);
    glBindTexture(GL_TEXTURE_2D, quad_.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, d.width, d.height, GL_BGRA, GL_UNSIGNED_BYTE, rgb_.data());
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(sdl_, &w, &h);
    // Letterbox: the largest rectangle of the frame's shape centred in the window.
    int vw = w, vh = h;
    if (static_cast<int64_t>(w) * frameH_ > static_cast<int64_t>(h) * frameW_) {
      vw = static_cast<int>(static_cast<int64_t>(h) * frameW_ / frameH_);
    } else {
      vh = static_cast<int>(static_cast<int64_t>(w) * frameH_ / frameW_);
    }
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glViewport((w - vw) / 2, (h - vh) / 2, vw, vh);
    GlTextureQuadDraw(quad_);
    if (captureFrames) readBackFrame((w - vw) / 2, (h - vh) / 2, vw, vh);
    SDL_GL_SwapWindow(sdl_);
    SDL_GL_MakeCurrent(sdl_, nullptr);  // free for whichever thread presents next
  }

 private:
  static void setAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  }

  bool createContext() {
    setAttributes();
    context_ = SDL_GL_CreateContext(sdl_);
    if (!context_) return false;
    SDL_GL_MakeCurrent(sdl_, context_);
    SDL_GL_SetSwapInterval(0);
    if (!GlTextureQuadCreate(&quad_)) {
      destroyContext();
      return false;
    }
    return true;
  }

  void destroyContext() {
    if (!context_) return;
    SDL_GL_MakeCurrent(sdl_, context_);
    GlTextureQuadDestroy(&quad_);
    SDL_GL_MakeCurrent(sdl_, nullptr);
    SDL_GL_DeleteContext(context_);
    context_ = nullptr;
  }

  // The drawn frame as the window shows it, rows top first, 0x00RRGGBB.
  void readBackFrame(int x, int y, int w, int h) {
    std::vector<uint32_t> raw(static_cast<size_t>(w) * h);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, w, h, GL_BGRA, GL_UNSIGNED_BYTE, raw.data());
    readBack_.resize(raw.size());
    for (int row = 0; row < h; ++row) {
      const uint32_t* in = &raw[static_cast<size_t>(h - 1 - row) * w];
      std::transform(in, in + w, &readBack_[static_cast<size_t>(row) * w],
                     [](uint32_t c) { return c & 0xFFFFFF; });
    }
    readW_ = w;
    readH_ = h;
  }

  std::vector<uint32_t> table_;
  std::vector<uint32_t> rgb_;
  std::vector<uint32_t> readBack_;
  SDL_Window* sdl_ = nullptr;
  SDL_Window* ownWindow_ = nullptr;
  SDL_GLContext context_ = nullptr;
  GlTextureQuad quad_;
  int32_t frameW_ = 0, frameH_ = 0;
  int32_t readW_ = 0, readH_ = 0;
};

}  // namespace

std::unique_ptr<VidDisplay> vidCreateGlDisplay(const VidDisplayConfig& config) {
  return std::make_unique<GlDisplay>(config);
}

}  // namespace plat
