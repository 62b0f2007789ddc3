// Palette shades: 32 levels of every palette colour blended towards a shade's colours, kept
// behind the 256 base colours of each palette buffer for the lit palette span filler.
#include <cstdlib>
#include <cstring>

#include "qError/qerror.h"
#include "qImage/qimg_tex_internal.h"
#include "qVideo/qvideo.h"

namespace {

// A shade's index fixes where its levels lie in each palette buffer, so registered shades must
// keep their slots. Only the first g_shadeCount slots are in use.
qImgShade g_shades[QIMG_MAX_SHADES];
int32 g_shadeCount = 0;

// Exact float comparison: values that differ in the last bit count as different shades.
bool SameShade(const qImgShade& a, const qImgShade& b) {
  return a.fromR == b.fromR && a.fromG == b.fromG && a.fromB == b.fromB && a.toR == b.toR && a.toG == b.toG &&
         a.toB == b.toB && a.fromWeight == b.fromWeight && a.toWeight == b.toWeight;
}

// Levels of shade s for the first count colours of buffer (which has room for them).
void ComputeShade(u16* buffer, int32 count, int32 s) {
  const qImgShade& sh = g_shades[s];
  const bool is555 = qimg::DisplayIs555();
  // Each shade has its own block behind the 256 base colours, with 256 entries per level. In shade
  // 0, level 3 of colour 5 is at 256 + 3 * 256 + 5 = 1029.
  u16* const levels = buffer + QIMG_PALETTE_ENTRIES + static_cast<size_t>(QIMG_SHADE_ENTRIES) * s;
  for (int32 i = 0; i < count; ++i) {
    const u16 c = buffer[i];
    const float b = static_cast<float>(c & 31) / 31.0f;
    const float g = is555 ? static_cast<float>((c >> 5) & 31) / 31.0f : static_cast<float>((c >> 5) & 63) / 63.0f;
    // The base colours must already be in the display's layout. In 5-6-5, 0xF800 gives red 31 / 31
    // = 1 and zero for the others.
    const float r = static_cast<float>(is555 ? (c >> 10) & 31 : (c >> 11) & 31) / 31.0f;
    for (int32 j = 0; j < QIMG_SHADE_LEVELS; ++j) {
      const float t = static_cast<float>(j) / 31.0f;
      // Level 0 applies only the "from" colour at fromWeight and level 31 only the "to" colour at
      // toWeight. With weights and colours within 0..1, each result stays within 0..255.
      const float away = (1.0f - t) * sh.fromWeight;
      const float toward = t * sh.toWeight;
      const float rgb[3] = {(r + (sh.fromR - r) * away + (sh.toR - r) * toward) * 255.0f,
                            (g + (sh.fromG - g) * away + (sh.toG - g) * toward) * 255.0f,
                            (b + (sh.fromB - b) * away + (sh.toB - b) * toward) * 255.0f};
      levels[QIMG_PALETTE_ENTRIES * j + i] = qVidPackVec3(rgb);
    }
  }
}

size_t BufferEntries(int32 shades) {
  return QIMG_PALETTE_ENTRIES + static_cast<size_t>(QIMG_SHADE_ENTRIES) * static_cast<size_t>(shades);
}

}  // namespace

namespace qimg {

bool DisplayIs555() {
  int32 red = 0, green = 0, blue = 0;
  qVidGetPixelBits(&red, &green, &blue);
  return green == 5;
}

// Palette buffers are not touched, but numbering starts again at 0, so indexes handed out earlier
// no longer hold.
void FreeShades() {
  std::memset(g_shades, 0, sizeof g_shades);
  g_shadeCount = 0;
}

u16* NewSharedPalette(const u16* stored565) {
  // Allocated at full size from the start, so later shades can be added without moving a buffer
  // that images point to.
  u16* const buffer = static_cast<u16*>(std::calloc(QIMG_SHARED_PALETTE_ENTRIES, sizeof(u16)));
  if (buffer == nullptr) return nullptr;
  const bool is555 = DisplayIs555();
  for (int32 i = 0; i < QIMG_PALETTE_ENTRIES; ++i) {
    buffer[i] = is555 ? qImgConvert565To555(stored565[i]) : stored565[i];
  }
  // Has to follow the conversion loop, since the levels are computed from the converted colours.
  for (int32 s = 0; s < g_shadeCount; ++s) ComputeShade(buffer, QIMG_PALETTE_ENTRIES, s);
  return buffer;
}

}  // namespace qimg

// The palette must be a heap block with all 256 base entries. Null for a valid palette means
// realloc failed, and the caller still owns the old block.
u16* qImgAddShadeTables(u16* palette, int /*count*/) {
  if (palette == nullptr || g_shadeCount == 0) return palette;
  u16* const grown = static_cast<u16*>(std::realloc(palette, BufferEntries(g_shadeCount) * sizeof(u16)));
  if (grown == nullptr) return nullptr;
  // Every base entry, not only the stored colours: texels are bytes and may index past them.
  for (int32 s = 0; s < g_shadeCount; ++s) ComputeShade(grown, QIMG_PALETTE_ENTRIES, s);
  return grown;
}

int32 qImgAddShade(const qImgShade* shade) {
  if (shade == nullptr) return -1;
  for (int32 s = 0; s < g_shadeCount; ++s) {
    // Registering an equal shade again returns the existing index, even when the table is full.
    if (SameShade(g_shades[s], *shade)) return s;
  }
  if (g_shadeCount >= QIMG_MAX_SHADES) {
    qERR(QERR_WARNING, "Shade table full (%d shades); shade not added\n", QIMG_MAX_SHADES);
    return -1;
  }
  // Grow every own palette of the directory first, so a failure leaves the registry as it was.
  const size_t entries = BufferEntries(g_shadeCount + 1);
  for (int32 i = 0; i < qimg::g_count; ++i) {
    qImgImage* const image = qimg::g_directory[i].image;
    if (image == nullptr || image->paletteSize == 0 || image->palette == nullptr ||
        (image->flags & QIMG_FLAG_SHARED_PALETTE) || !(image->flags & QIMG_FLAG_OWNS_PALETTE)) {
      continue;
    }
    u16* const grown = static_cast<u16*>(std::realloc(image->palette, entries * sizeof(u16)));
    if (grown == nullptr) {
      qERR(QERR_ERROR, "No memory for the shade tables of texture %s\n", qimg::g_directory[i].name);
      return -1;
    }
    // Stored at once, because realloc may have released the old block. If a later palette fails,
    // those already grown are merely larger than needed.
    image->palette = grown;
  }
  const int32 s = g_shadeCount++;
  g_shades[s] = *shade;
  for (int32 i = 0; i < qimg::g_count; ++i) {
    qImgImage* const image = qimg::g_directory[i].image;
    // The condition must match that of the growing loop: ComputeShade writes behind the old end of
    // the buffer, so only palettes grown there may be filled here.
    if (image != nullptr && image->paletteSize != 0 && image->palette != nullptr &&
        !(image->flags & QIMG_FLAG_SHARED_PALETTE) && (image->flags & QIMG_FLAG_OWNS_PALETTE)) {
      ComputeShade(image->palette, QIMG_PALETTE_ENTRIES, s);
    }
  }
  // Shared palettes were allocated with room for every shade: they never move.
  for (const auto* list : {&qimg::g_textureArchives, &qimg::g_imageArchives}) {
    for (qImgArchive* archive : *list) {
      for (u16* palette : archive->palettes) ComputeShade(palette, QIMG_PALETTE_ENTRIES, s);
    }
  }
  return s;
}

int32 qImgFindShadeForColor(float red, float green, float blue) {
  // Matches only a shade registered with exactly these values: black with weight 0 at one end, the
  // given colour with weight 1 at the other. Nothing is added when none is found.
  const qImgShade wanted = {0.0f, 0.0f, 0.0f, red, green, blue, 0.0f, 1.0f};
  for (int32 s = 0; s < g_shadeCount; ++s) {
    if (SameShade(g_shades[s], wanted)) return s;
  }
  return -1;
}

int32 qImgShadeCount() { return g_shadeCount; }
