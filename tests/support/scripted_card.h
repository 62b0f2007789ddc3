// A graphics card for the scripted device list of the memory display: one 3D driver with an RGB
// colour model, a 16-bit depth buffer and power-of-two textures up to 256 pixels. Tests open the
// 3D path over it with the recording device (plat::vid3DSelectBackEnd(kRecording)).
#pragma once

#include "platform/video/video.h"

namespace ktest {

inline plat::VidDeviceInfo ScriptedCard() {
  plat::VidDeviceInfo d;
  d.name = "card";
  d.description = "scripted card";
  d.videoTotal = d.videoFree = d.textureTotal = d.textureFree = 8000000;
  plat::VidDriverInfo driver;
  driver.name = "hal";
  driver.description = "scripted 3D driver";
  driver.hardware.flags = plat::kVidDescHasColorModel;
  driver.hardware.colorModel = plat::kVidColorModelRgb;
  driver.hardware.depthBitDepths = plat::kVidDepth16;
  driver.hardware.textureCaps = plat::kVidTexCapsPow2;
  driver.hardware.maxTextureWidth = driver.hardware.maxTextureHeight = 256;
  d.drivers.push_back(driver);
  return d;
}

}  // namespace ktest
