// plat audio: the SDL2 back end. SDL's audio thread calls the mixer for each block it plays.
#include <SDL.h>

#include <cstdio>

#include "platform/audio/audio_internal.h"

namespace plat {

namespace {

void SDLCALL Feed(void* user, Uint8* stream, int len) {
  auto* device = static_cast<SndDevice*>(user);
  device->Mix(reinterpret_cast<int16_t*>(stream), uint32_t(len) / 4u);
}

}  // namespace

bool SndDevice::Impl::StartSdl(SndDevice* device) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "audio: %s\n", SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = int(rate);
  want.format = AUDIO_S16LSB;
  want.channels = 2;
  want.samples = 512;
  want.callback = Feed;
  want.userdata = device;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id == 0) {
    std::fprintf(stderr, "audio: %s\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  {
    std::lock_guard<std::mutex> lock(mutex);
    rate = uint32_t(have.freq);
  }
  sdlDevice = id;
  SDL_PauseAudioDevice(id, 0);
  return true;
}

void SndDevice::Impl::StopOutput() {
  if (sdlDevice == 0) return;
  SDL_CloseAudioDevice(sdlDevice);  // waits for the callback to return
  sdlDevice = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace plat
