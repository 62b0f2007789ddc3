// Write-texture stamping: hit marks painted into writable textures.
#include "qModel/vmod_stamp.h"

#include <cmath>

#include "qError/qerror.h"
#include "qImage/qimage.h"
#include "qImage/qimg_texture.h"
#include "qModel/vmod_matl.h"
#include "qRender/qrender.h"
#include "qVideo/qvideo.h"

namespace {

int32 g_on = 0;
int32 g_type = 0;
qImgTexture* g_slots[VMOD_WRITE_TEXTURE_SLOTS] = {};

// Coordinates a little past either edge still stamp there; anything further is wrapped by whole
// units into (0.01, 1.01] or [-0.01, 0.99), in one step so that huge values cannot spin.
float Wrap(float value) {
  double c = value;
  if (c > 1.01) c -= std::ceil(c - 1.01);
  if (c < -0.01) c += std::ceil(-0.01 - c);
  return static_cast<float>(c);
}

// Which stamp texels go where along one axis.
struct Run {
  int32 source;  // first stamp texel
  int32 dest;    // first destination texel
  int32 count;
};

// A stamp larger than the texture gives its middle part; otherwise it is shifted to lie wholly
// inside the texture, so a mark at an edge is never cut in half.
Run Place(int32 stampSize, int32 destSize, float coord) {
  if (stampSize > destSize) return Run{(stampSize - destSize) / 2, 0, destSize};
  int32 at = static_cast<int32>(static_cast<float>(destSize) * coord) - (stampSize >> 1);
  if (at < 0) {
    at = 0;
  } else if (at + stampSize > destSize) {
    at = destSize - stampSize;
  }
  return Run{0, at, stampSize};
}

bool DirectColour(const qImgImage* image) {
  return image != nullptr && image->paletteSize == 0 && (image->flags & QIMG_FLAG_16BIT) &&
         image->width > 0 && image->height > 0;
}

// Moves each channel field of d toward s by a / 256.
inline u16 Blend(u16 d, u16 s, int32 a, const u32 (&masks)[3]) {
  u32 out = 0;
  for (const u32 m : masks) {
    const int32 dc = static_cast<int32>(d & m), sc = static_cast<int32>(s & m);
    out |= static_cast<u32>(dc + (((sc - dc) * a) >> 8)) & m;
  }
  return static_cast<u16>(out);
}

void Paint(const qImgImage* stamp, u16* dest, int32 destPitch, const Run& x, const Run& y) {
  const u16* const src = static_cast<const u16*>(stamp->pixels);
  const int32 srcPitch = stamp->width;
  const u8* const alpha = stamp->alphaMap;
  if (alpha == nullptr) {
    for (int32 j = 0; j < y.count; j++) {
      const u16* s = src + static_cast<size_t>(y.source + j) * srcPitch + x.source;
      u16* d = dest + static_cast<size_t>(y.dest + j) * destPitch + x.dest;
      for (int32 i = 0; i < x.count; i++) {
        if (s[i] != 0) d[i] = s[i];
      }
    }
    return;
  }
  // Five green bits show faint alpha less finely, so more of it is left out.
  const bool is565 = qRndrDisplay.greenBits == 6;
  const int32 faint = is565 ? 3 : 7;
  const u32 masks[3] = {is565 ? 0xF800u : 0x7C00u, is565 ? 0x07E0u : 0x03E0u, 0x001Fu};
  for (int32 j = 0; j < y.count; j++) {
    const size_t row = static_cast<size_t>(y.source + j) * srcPitch + x.source;
    const u16* s = src + row;
    const u8* a = alpha + row;
    u16* d = dest + static_cast<size_t>(y.dest + j) * destPitch + x.dest;
    for (int32 i = 0; i < x.count; i++) {
      if (a[i] <= faint) continue;
      d[i] = a[i] >= 252 ? s[i] : Blend(d[i], s[i], a[i], masks);
    }
  }
}

}  // namespace

void WriteTextureSetType(int32 index) {
  if (index < 0 || index >= VMOD_WRITE_TEXTURE_SLOTS) {
    qERR(QERR_WARNING, "WriteTextureSetType: slot %d is not 0..%d; slot %d stays selected.", index,
         VMOD_WRITE_TEXTURE_SLOTS - 1, g_type);
    return;
  }
  g_type = index;
}

void WriteTextureSetMap(qImgTexture* entry) {
  g_slots[g_type] = entry;
  g_on = 1;
}

void vModSetWriteTextureOn(int32 flag) { g_on = flag; }

int32 vModWriteTextureIsOn() { return g_on; }

int32 vModIsWriteTexture(const qImgTexture* entry) {
  if (entry == nullptr) return 0;
  for (const qImgTexture* slot : g_slots) {
    if (slot == entry) return 1;
  }
  return 0;
}

qImgTexture* vModWriteTextureSlot(int32 index) {
  return index >= 0 && index < VMOD_WRITE_TEXTURE_SLOTS ? g_slots[index] : nullptr;
}

void vModStampWriteTexture(vClsDIHit* hit) {
  if (!g_on || hit == nullptr) return;
  const vModMaterial* const material = hit->material;
  if (material == nullptr) return;
  const u16 flags = material->flags;
  if (!(flags & VMOD_MATL_TEXTURED) || !(flags & VMOD_MATL_WRITABLE) || (flags & VMOD_MATL_CYCLING)) return;

  if (!hit->uvValid || !std::isfinite(hit->u) || !std::isfinite(hit->v)) return;
  hit->u = Wrap(hit->u);
  hit->v = Wrap(hit->v);

  const qImgTexture* const stampEntry = g_slots[g_type];
  qImgTexture* const destEntry = material->texture;
  if (stampEntry == nullptr || destEntry == nullptr) return;
  const qImgImage* const stamp = stampEntry->image;
  qImgImage* const dest = destEntry->image;
  if (!DirectColour(stamp) || !DirectColour(dest) || stamp->pixels == nullptr) return;
  // The built-in default image stands in for every missing texture; a mark on it would show on all.
  if (dest == &qImgDefaultImage || (dest->flags & QIMG_FLAG_DEFAULT)) return;

  const Run x = Place(stamp->width, dest->width, hit->u);
  const Run y = Place(stamp->height, dest->height, hit->v);

  qVidTexture* const device = destEntry->device;
  if (device == nullptr) {
    if (dest->pixels == nullptr) return;
    Paint(stamp, static_cast<u16*>(dest->pixels), dest->width, x, y);
    return;
  }

  // The device copy is written in place of the image; a copy of another size (a refused texture
  // is the 8 x 8 default one) would be written past its end.
  const qVidDrawOps& ops = qVidOps.draw;
  if (ops.lockTexture == nullptr || device->source == nullptr || device->source->width != dest->width ||
      device->source->height != dest->height) {
    return;
  }
  u16* pixels = nullptr;
  int32 pitch = 0;
  if (!ops.lockTexture(device, &pixels, &pitch)) return;
  const bool painted = pixels != nullptr && pitch / 2 >= dest->width;
  if (painted) Paint(stamp, pixels, pitch / 2, x, y);
  const int32 unlocked = ops.unlockTexture != nullptr ? ops.unlockTexture(device) : 0;
  if (painted && unlocked && ops.reloadTexture != nullptr) {
    const RECT changed{x.dest, y.dest, x.dest + x.count, y.dest + y.count};
    ops.reloadTexture(device, &changed, nullptr);
  }
}

void vModStampReset() {
  g_on = 0;
  g_type = 0;
  for (qImgTexture*& slot : g_slots) slot = nullptr;
}
