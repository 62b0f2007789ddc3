// The device list of this machine, the provider switch for tests, and the window host the
// display asks about the game window.
#include "platform/video/video.h"

namespace plat {
namespace {

// The one display of this machine, with the OpenGL 3D device (platform/video3d) as its driver.
class SystemDevices final : public VidDeviceProvider {
 public:
  std::vector<VidDeviceInfo> devices() override {
    VidDeviceInfo d;
    d.name = "display";
    d.description = "SDL2 OpenGL display";
    d.videoTotal = d.videoFree = 16u * 1024u * 1024u;
    d.textureTotal = d.textureFree = 16u * 1024u * 1024u;
    VidDriverInfo gl;
    gl.name = "OpenGL";
    gl.description = "OpenGL 3.3 3D device";
    gl.hardware.flags = kVidDescHasColorModel;
    gl.hardware.colorModel = kVidColorModelRgb;
    gl.hardware.depthBitDepths = kVidDepth16;
    gl.hardware.maxTextureWidth = gl.hardware.maxTextureHeight = 1024;
    d.drivers.push_back(gl);
    return {d};
  }
};

class NoWindow final : public VidWindowHost {
 public:
  bool clientRectOnScreen(HWND, VidRect* out) override {
    if (out) *out = VidRect{0, 0, 0, 0};
    return false;
  }
  bool isMinimised(HWND) override { return false; }
  void restore(HWND) override {}
  void setFullScreenStyle(HWND) override {}
  void showCursor(bool) override {}
  void* sdlWindow(HWND) override { return nullptr; }
};

VidDeviceProvider* g_provider = nullptr;
VidWindowHost* g_host = nullptr;

}  // namespace

VidDeviceProvider& vidSystemDevices() {
  static SystemDevices devices;
  return devices;
}

void vidSetDeviceProvider(VidDeviceProvider* provider) { g_provider = provider; }
VidDeviceProvider& vidDeviceProvider() { return g_provider ? *g_provider : vidSystemDevices(); }

VidWindowHost& vidWindowHost() {
  static NoWindow none;
  return g_host ? *g_host : none;
}
void vidSetWindowHost(VidWindowHost* host) { g_host = host; }

}  // namespace plat
