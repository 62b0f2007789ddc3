// The 3D device over OpenGL 3.3 core (SDL2 context, libepoxy entry points). It draws into a
// framebuffer of its own (colour texture and a 16-bit depth buffer) on a hidden window of its
// own, so it works under either display back end; the render surface receives the frame by
// read-back when the CPU or the display needs it, and gives it back by upload after CPU writes.
// Vertices go out as they come: gl_Position from screen x, y and depth z with w = 1/rhw, so
// colours and texture coordinates interpolate perspective-correctly; depth is clamped rather
// than clipped (z above 1 happens for the nearest polygons). Flat shading copies the first
// vertex's colour and fog to the others; fog mixes towards the fog colour by the specular alpha.
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "platform/gl/gl_program.h"
#include "platform/video3d/video3d.h"

namespace plat {
namespace {

// Turns the shared device's hooks into OpenGL calls on a private context, which must be current
// whenever one of them runs; the base class's guard sees to that. init has to succeed before use,
// and it leaves the program, vertex array, vertex buffer and framebuffer bound for good, so later
// calls do not bind them all again. State changes go to GL at once or wait in states_ until draw
// picks them up. GL counts rows from the bottom and the surface from the top, so frame copies and
// scissor boxes flip y.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec4 position;  // screen x, y, depth z, rhw
layout(location = 1) in vec4 colour;
layout(location = 2) in vec4 specular;
layout(location = 3) in vec2 uv;
uniform vec2 size;
out vec4 vColour;
out vec4 vSpecular;
out vec2 vUv;
void main() {
  float w = 1.0 / max(position.w, 1e-6);
  vec2 ndc = vec2(position.x / size.x * 2.0 - 1.0, 1.0 - position.y / size.y * 2.0);
  gl_Position = vec4(ndc * w, (position.z * 2.0 - 1.0) * w, w);
  gl_PointSize = 1.0;
  vColour = colour;
  vSpecular = specular;
  vUv = uv;
}
)";

const char* const kFragmentShader = R"(#version 330 core
in vec4 vColour;
in vec4 vSpecular;
in vec2 vUv;
out vec4 result;
uniform sampler2D tex;
uniform int useTexture;
uniform int blend;       // 1 decal, 2 modulate, 4 modulate-alpha, 5 decal-mask
uniform int texAlpha;    // the texture has an alpha channel
uniform int keyed;       // 1-5-5-5: texels with a clear alpha bit are not drawn
uniform int fog;
uniform int specularOn;
uniform vec3 fogColour;
void main() {
  vec4 c = vColour;
  if (useTexture != 0) {
    vec4 t = texture(tex, vUv);
    if (keyed != 0 && t.a < 0.5) discard;
    if (blend == 2) c = vec4(t.rgb * c.rgb, texAlpha != 0 ? t.a : c.a);
    else if (blend == 4) c = t * c;
    else if (blend == 5) c = vec4(t.rgb, c.a);
    else c = t;
  }
  if (specularOn != 0) c.rgb = min(c.rgb + vSpecular.rgb, vec3(1.0));
  if (fog != 0) c.rgb = mix(fogColour, c.rgb, vSpecular.a);
  result = c;
}
)";

// The state's number is the index: 4 gives GL_LEQUAL. Zero, which is what an unset state holds,
// and numbers past the table both mean that the test passes.
GLenum compareOf(uint32_t f) {
  static const GLenum kFuncs[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                  GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
  return f < std::size(kFuncs) ? kFuncs[f] : GL_ALWAYS;
}

// Values without a case, including the 0 of a factor that was never set, become GL_ONE.
GLenum factorOf(uint32_t f) {
  switch (f) {
    case 1:
      return GL_ZERO;
    case 2:
      return GL_ONE;
    case 3:
      return GL_SRC_COLOR;
    case 4:
      return GL_ONE_MINUS_SRC_COLOR;
    case kVidFactorSrcAlpha:
      return GL_SRC_ALPHA;
    case kVidFactorInvSrcAlpha:
      return GL_ONE_MINUS_SRC_ALPHA;
    default:
      return GL_ONE;
  }
}

// Owns one GL texture name. Deleting it needs the context current, so a texture may only be
// destroyed under the device's guard. The wrap and filter fields mirror what GL holds for this
// texture and must start with the values onCreateTexture sets, or applyTexture would skip a change
// that is needed.
struct GlTexture final : Vid3DTexture {
  GLuint id = 0;
  GLint wrapS = GL_REPEAT, wrapT = GL_REPEAT;
  GLint filter = GL_LINEAR;
  ~GlTexture() override {
    if (id) glDeleteTextures(1, &id);
  }
};

class GlDevice final : public Vid3DDevice {
 public:
  GlDevice(VidDisplay* display, VidSurface* target) : Vid3DDevice(display, target) {
    // onClearDepth restores the mask from this entry, so a zero here would switch depth writes off
    // after the first clear.
    states_[static_cast<int32_t>(Vid3DState::kZWrite)] = 1;  // depth writes start on, as GL's mask does
  }
  ~GlDevice() override {
    // Textures must go while the context exists and while onAcquire still reaches this class; by
    // the time the base destructor runs, both are gone.
    if (context_) releaseAll();
    destroy();
  }

  bool init() {
    // Video is started once per process and the result is remembered, so a failure here also fails
    // later devices.
    static const bool videoUp = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!videoUp) return false;
    // The attributes apply to contexts created after them, so they have to be set before the
    // window and the context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    // The window only exists to carry the context. Its 16 by 16 size does not limit drawing, which
    // goes to the framebuffer object.
    window_ = SDL_CreateWindow("korvel 3d", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) return false;
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return false;
    SDL_GL_MakeCurrent(window_, context_);
    const bool ok = createObjects();
    // A context can be current on only one thread at a time, so it is let go here and the guard
    // can take it on whichever thread calls next.
    SDL_GL_MakeCurrent(window_, nullptr);
    return ok;
  }

 protected:
  void onAcquire() override {
    // Asking first avoids a needless switch, for example on calls inside a scene, where the
    // context has stayed current.
    if (context_ && SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
  }
  void onRelease() override {
    if (context_ && SDL_GL_GetCurrentContext() == context_) SDL_GL_MakeCurrent(window_, nullptr);
  }

  int32_t onViewport(int32_t, int32_t, int32_t, int32_t) override {
    // Vertices are in screen pixels of the render surface, which the framebuffer matches.
    return kVidOk;
  }

  int32_t onState(Vid3DState state, uint32_t value) override {
    // Stored before the switch because the blend cases read both factors back from states_, and
    // because draw looks up the deferred states there.
    states_[static_cast<int32_t>(state)] = value;
    switch (state) {
      case Vid3DState::kZEnable:
        value ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        break;
      case Vid3DState::kZFunc:
        glDepthFunc(compareOf(value));
        break;
      case Vid3DState::kZWrite:
        glDepthMask(value ? GL_TRUE : GL_FALSE);
        break;
      case Vid3DState::kAlphaBlend:
        value ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        break;
      case Vid3DState::kSrcBlend:
      case Vid3DState::kDestBlend:
        // GL takes both factors in one call, so a change to either sends the pair again.
        glBlendFunc(factorOf(states_[static_cast<int32_t>(Vid3DState::kSrcBlend)]),
                    factorOf(states_[static_cast<int32_t>(Vid3DState::kDestBlend)]));
        break;
      case Vid3DState::kFillMode:
        glPolygonMode(GL_FRONT_AND_BACK, value == kVidFillWireframe ? GL_LINE : GL_FILL);
        break;
      case Vid3DState::kDither:
        value ? glEnable(GL_DITHER) : glDisable(GL_DITHER);
        break;
      case Vid3DState::kFogEnable:
        // Uniform calls act on the program in use, which createObjects selected and nothing
        // replaces.
        glUniform1i(uFog_, value ? 1 : 0);
        break;
      case Vid3DState::kFogColor:
        // Splits 0x00RRGGBB into fractions: 0x00FF8000 gives 1.0, about 0.502 and 0.0.
        glUniform3f(uFogColour_, ((value >> 16) & 0xFF) / 255.0f, ((value >> 8) & 0xFF) / 255.0f,
                    (value & 0xFF) / 255.0f);
        break;
      case Vid3DState::kSpecularEnable:
        glUniform1i(uSpecular_, value ? 1 : 0);
        break;
      case Vid3DState::kTextureBlend:
        glUniform1i(uBlend_, static_cast<GLint>(value));
        break;
      default:
        break;  // handle, addressing and filters are applied at the draw
    }
    return kVidOk;
  }

  int32_t onLightState(Vid3DLightState, float) override {
    // The fog factor comes with every vertex; start and end only matter for per-pixel fog.
    return kVidOk;
  }

  int32_t onBeginScene() override { return kVidOk; }
  int32_t onEndScene() override {
    // Hands the queued commands to the driver without waiting for them to finish.
    glFlush();
    return kVidOk;
  }

  int32_t onDrawFan(const Vid3DVertex* vertices, int32_t count) override {
    return draw(GL_TRIANGLE_FAN, vertices, count);
  }
  int32_t onDrawPoints(const Vid3DVertex* vertices, int32_t count) override {
    return draw(GL_POINTS, vertices, count);
  }

  int32_t onClearDepth(const VidRect& r, float depth) override {
    scissor(r);
    // glClear obeys the depth mask, so with depth writes off it would do nothing. The mask is
    // forced on for the clear and then put back to the caller's setting.
    glDepthMask(GL_TRUE);
    glClearDepth(depth);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDepthMask(state(Vid3DState::kZWrite) ? GL_TRUE : GL_FALSE);
    glDisable(GL_SCISSOR_TEST);
    return kVidOk;
  }

  int32_t onFill(const VidRect& r, uint16_t colour) override {
    const uint32_t rgb = toRgb(colour);
    scissor(r);
    // The colour is widened by the same table as uploads, so a filled pixel reads back as the
    // value given. Depth is left alone.
    glClearColor(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    return kVidOk;
  }

  std::unique_ptr<Vid3DTexture> onCreateTexture(int32_t width, int32_t height, Vid3DFormat format) override {
    auto t = std::make_unique<GlTexture>();
    glGenTextures(1, &t->id);
    glBindTexture(GL_TEXTURE_2D, t->id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Display-format textures get no alpha channel, so sampling them gives an alpha of 1.
    const GLint internal = format == Vid3DFormat::kDisplay ? GL_RGB8 : GL_RGBA8;
    // Null data reserves storage only; the texels are undefined until onLoadTexture fills them.
    glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    boundTexture_ = 0;  // the binding changed under the draw state
    if (glGetError() != GL_NO_ERROR) return nullptr;
    return t;
  }

  int32_t onLoadTexture(Vid3DTexture* texture, const Vid3DSource& source) override {
    auto* t = static_cast<GlTexture*>(texture);
    // The default reads a pixel as alpha in the top bit, then five bits each of red, green and
    // blue. It also serves a display with 5-5-5 pixels, where the top bit is dropped because the
    // texture stores no alpha. A green mask of 0x07E0 means six green bits, hence the 5-6-5 case.
    GLenum format = GL_BGRA, type = GL_UNSIGNED_SHORT_1_5_5_5_REV;
    if (source.format == Vid3DFormat::k4444) {
      type = GL_UNSIGNED_SHORT_4_4_4_4_REV;
    } else if (source.format == Vid3DFormat::kDisplay && masks().green == 0x07E0) {
      format = GL_RGB;
      type = GL_UNSIGNED_SHORT_5_6_5;
    }
    glBindTexture(GL_TEXTURE_2D, t->id);
    boundTexture_ = 0;
    // Source rows are packed tightly at two bytes a pixel. A row 3 wide takes 6 bytes, and GL's
    // default alignment of 4 would step 8 and skew the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, source.width, source.height, format, type, source.pixels.data());
    return glGetError() == GL_NO_ERROR ? kVidOk : vidErrorCode("D3DERR_TEXTURE_LOAD_FAILED");
  }

  void onReadFrame(uint16_t* pixels, int32_t pitch) override {
    const int32_t w = width(), h = height();
    rgba_.resize(static_cast<size_t>(w) * h);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, rgba_.data());
    const bool six = masks().green == 0x07E0;
    for (int32_t y = 0; y < h; ++y) {
      // GL's first row is the bottom one, so with a height of 480 surface row 0 comes from row
      // 479.
      const uint32_t* in = &rgba_[static_cast<size_t>(h - 1 - y) * w];
      uint16_t* out =
          reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch);
      for (int32_t x = 0; x < w; ++x) {
        const uint32_t c = in[x];
        const uint32_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        // Keeps the top bits of each channel. For 0xFF8040 the 5-6-5 form is 31, 32 and 8, giving
        // 0xFC08; the 5-5-5 form is 31, 16 and 8, giving 0x7E08.
        out[x] = six ? static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3))
                     : static_cast<uint16_t>(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
      }
    }
  }

  void onWriteFrame(const uint16_t* pixels, int32_t pitch) override {
    const int32_t w = width(), h = height();
    rgba_.resize(static_cast<size_t>(w) * h);
    for (int32_t y = 0; y < h; ++y) {
      const uint16_t* in = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(pixels) +
                                                             static_cast<size_t>(y) * pitch);
      uint32_t* out = &rgba_[static_cast<size_t>(h - 1 - y) * w];
      // Alpha is set to full because the surface's pixels carry none, while the colour texture has
      // an alpha channel that blending can read.
      for (int32_t x = 0; x < w; ++x) out[x] = 0xFF000000u | toRgb(in[x]);
    }
    glBindTexture(GL_TEXTURE_2D, colour_);
    // The render target's own texture is now bound. Without this reset, applyTexture could take
    // the old texture for still bound, skip the bind and sample the frame being drawn.
    boundTexture_ = 0;
    // onLoadTexture leaves the alignment at 2, so each upload sets the value it needs.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, rgba_.data());
  }

 private:
  uint32_t state(Vid3DState s) const { return states_[static_cast<int32_t>(s)]; }

  // The display's own widening of a pixel to 0x00RRGGBB, so a frame read back after an upload
  // gives the same pixels.
  uint32_t toRgb(uint16_t p) {
    // Built on first use with one entry for each 16-bit value, from the display's masks at that
    // moment, and then kept for the device's lifetime.
    if (rgbTable_.empty()) {
      rgbTable_.resize(65536);
      vidBuildRgbTable(masks(), rgbTable_.data());
    }
    return rgbTable_[p];
  }

  void scissor(const VidRect& r) {
    glEnable(GL_SCISSOR_TEST);
    // The box is given from its lower edge: with a height of 480, a rect from top 10 to bottom 30
    // starts at y 450 and is 20 high. Callers turn the test off again, or later draws would be
    // clipped too.
    glScissor(r.left, height() - r.bottom, r.right - r.left, r.bottom - r.top);
  }

  // Runs once with the context current. Failing halfway is fine, since destroy skips names that
  // are still 0.
  bool createObjects() {
    program_ = GlBuildProgram(kVertexShader, kFragmentShader);
    if (!program_) return false;
    glUseProgram(program_);
    // The vertex shader divides by this size to turn pixels into clip space. At 640 by 480, x 320
    // maps to 0 and y 0 to +1, the top edge; depth 0 to 1 is stretched to -1 to +1.
    glUniform2f(glGetUniformLocation(program_, "size"), static_cast<float>(width()),
                static_cast<float>(height()));
    glUniform1i(glGetUniformLocation(program_, "tex"), 0);
    uUseTexture_ = glGetUniformLocation(program_, "useTexture");
    uBlend_ = glGetUniformLocation(program_, "blend");
    uTexAlpha_ = glGetUniformLocation(program_, "texAlpha");
    uKeyed_ = glGetUniformLocation(program_, "keyed");
    uFog_ = glGetUniformLocation(program_, "fog");
    uSpecular_ = glGetUniformLocation(program_, "specularOn");
    uFogColour_ = glGetUniformLocation(program_, "fogColour");

    glGenVertexArrays(1, &vao_);
    // A core profile draws only with a vertex array bound, and this one records the attribute
    // layout set up below.
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Room for the longest fan is reserved once and draw only overwrites the front of it, so
    // vertex counts must stay within kVid3DMaxFan.
    glBufferData(GL_ARRAY_BUFFER, sizeof(Vid3DVertex) * kVid3DMaxFan, nullptr, GL_STREAM_DRAW);
    const GLsizei stride = sizeof(Vid3DVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vid3DVertex, x)));
    glEnableVertexAttribArray(1);
    // GL_BGRA in place of a count reads the bytes as blue, green, red, alpha and hands them to the
    // shader as rgba. GL accepts it only with normalised values, so 255 arrives as 1.0.
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vid3DVertex, colour)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vid3DVertex, specular)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vid3DVertex, tu)));

    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width(), height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width(), height());
    glGenFramebuffers(1, &fbo_);
    // Stays bound from here on, so draws, clears and glReadPixels all work on this framebuffer and
    // not on the hidden window.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    glViewport(0, 0, width(), height());
    glDisable(GL_DITHER);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_CLAMP);
    glClearColor(0, 0, 0, 1);
    // The nearest polygons have the largest z, so 0 is the far end and a buffer cleared to it lets
    // nearer polygons pass a "greater" comparison.
    glClearDepth(0.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Unit 0 is the one the tex sampler was pointed at, so later glBindTexture calls reach the
    // shader directly.
    glActiveTexture(GL_TEXTURE0);
    return glGetError() == GL_NO_ERROR;
  }

  void destroy() {
    if (context_) {
      // The names belong to this context, so it must be current to delete them. Then it is
      // released and deleted before its window goes. Clearing the pointers makes a second call
      // harmless.
      SDL_GL_MakeCurrent(window_, context_);
      if (fbo_) glDeleteFramebuffers(1, &fbo_);
      if (depth_) glDeleteRenderbuffers(1, &depth_);
      if (colour_) glDeleteTextures(1, &colour_);
      if (vbo_) glDeleteBuffers(1, &vbo_);
      if (vao_) glDeleteVertexArrays(1, &vao_);
      if (program_) glDeleteProgram(program_);
      SDL_GL_MakeCurrent(window_, nullptr);
      SDL_GL_DeleteContext(context_);
      context_ = nullptr;
    }
    if (window_) {
      SDL_DestroyWindow(window_);
      window_ = nullptr;
    }
  }

  // Binds the selected texture with its addressing and filters, or turns texturing off.
  void applyTexture() {
    // Handle 0, or one whose texture was released, finds nothing and the draw uses vertex colours
    // alone. The return leaves the old binding alone, since the shader no longer reads it.
    GlTexture* t = static_cast<GlTexture*>(textureOf(state(Vid3DState::kTextureHandle)));
    glUniform1i(uUseTexture_, t ? 1 : 0);
    if (!t) return;
    if (boundTexture_ != t->id) {
      glBindTexture(GL_TEXTURE_2D, t->id);
      boundTexture_ = t->id;
    }
    const GLint s = state(Vid3DState::kAddressU) == kVidAddressClamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    const GLint u = state(Vid3DState::kAddressV) == kVidAddressClamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    const GLint f = state(Vid3DState::kTexMag) == kVidFilterLinear ? GL_LINEAR : GL_NEAREST;
    // GL keeps wrap and filter modes per texture, so they are compared with this texture's own
    // record and sent only when they differ.
    if (t->wrapS != s) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, t->wrapS = s);
    if (t->wrapT != u) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, t->wrapT = u);
    if (t->filter != f) {
      t->filter = f;
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    }
    // These follow the texture's format, so they are set again at each textured draw. Only 1-5-5-5
    // textures use their alpha bit as a key.
    glUniform1i(uTexAlpha_, t->format == Vid3DFormat::kDisplay ? 0 : 1);
    glUniform1i(uKeyed_, t->format == Vid3DFormat::k1555 ? 1 : 0);
  }

  int32_t draw(GLenum mode, const Vid3DVertex* vertices, int32_t count) {
    // Works on a copy because flat shading overwrites colours and the caller's array is const.
    // drawFan and drawPoints have already limited count to the array's size.
    Vid3DVertex v[kVid3DMaxFan];
    std::copy(vertices, vertices + count, v);
    if (state(Vid3DState::kShadeMode) == kVidShadeFlat) {
      for (int32_t i = 1; i < count; ++i) {
        v[i].colour = v[0].colour;
        v[i].specular = v[0].specular;
      }
    }
    applyTexture();
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(Vid3DVertex) * count, v);
    glDrawArrays(mode, 0, count);
    return kVidOk;
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  GLuint program_ = 0, vao_ = 0, vbo_ = 0, fbo_ = 0, colour_ = 0, depth_ = 0;
  // The texture applyTexture last bound. 0 means unknown and forces a bind, so code that binds
  // another texture must reset it.
  GLuint boundTexture_ = 0;
  GLint uUseTexture_ = -1, uBlend_ = -1, uTexAlpha_ = -1, uKeyed_ = -1, uFog_ = -1, uSpecular_ = -1,
        uFogColour_ = -1;
  uint32_t states_[static_cast<int32_t>(Vid3DState::kCount)] = {};
  // Scratch space for both frame directions, kept between calls so that its memory is reused.
  std::vector<uint32_t> rgba_;
  std::vector<uint32_t> rgbTable_;
};

}  // namespace

std::unique_ptr<Vid3DDevice> vid3DCreateGlDevice(VidDisplay* display, VidSurface* target) {
  // Held across the constructor, which already shares the surface, and init, so others using the
  // mutex do not meet a half-built device. If init fails, the device is destroyed while the lock
  // is still held, and its destructor locks again, which a recursive mutex allows.
  const std::lock_guard<std::recursive_mutex> lock(display->mutex());
  auto device = std::make_unique<GlDevice>(display, target);
  if (!device->init()) return nullptr;
  return device;
}

}  // namespace plat
