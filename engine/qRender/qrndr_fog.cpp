// Fog colour ramps. Until the ramps are packed for the display, setting a fog colour keeps the
// clamped colour only; the packed fields stay 0, so nothing blends toward it yet.
#include "qRender/qrender.h"

qRndrFogRamp qRndrWorldFog;
qRndrFogRamp qRndrBlendFog;
qRndrFogRamp qRndrLightFog;
qRndrFogRamp qRndrCurrentFog;

void qRndrSetFogColor(float* rgb) {
  for (int i = 0; i < 3; ++i) {
    rgb[i] = rgb[i] < 0.0f ? 0.0f : (rgb[i] > 1.0f ? 1.0f : rgb[i]);
    qRndrWorldFog.rgb[i] = rgb[i];
  }
}
