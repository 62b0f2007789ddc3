// Inside the platform layer: shared use of SDL's video part by windows and the event pump.
#pragma once

namespace plat {

// Starts SDL's video part on first use; every successful acquire is paired with a release.
bool SdlVideoAcquire();
void SdlVideoRelease();

}  // namespace plat
