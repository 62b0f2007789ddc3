// The stored palette and the palette file, and the settings the layer reads.
#include <cstdio>
#include <cstring>

#include "platform/fs/fs.h"
#include "qError/qerror.h"
#include "qVideo/qvid_internal.h"
#include "settings/qcfg.h"

int32 qVidSettingInt(const char* name, int32 fallback) {
  const qCfgValue* v = qCfgFind(name);
  return v ? v->value.i : fallback;
}

int32 qVidLoadPalette(const char* name) {
  if (name) {
    if (std::strlen(name) >= sizeof qVidState.paletteName) {
      qERR(QERR_ERROR, "Palette name too long");
      return QVID_ERR_PALETTE_FILE;
    }
    std::strcpy(qVidState.paletteName, name);
  }
  // Script names are Windows paths (backslashes, any letter case): the file layer resolves them.
  FILE* f = plat::FOpen(qVidState.paletteName, "rb");
  if (!f) {
    std::fprintf(stderr, "QVID: could not open palette %s\n", qVidState.paletteName);
    return QVID_ERR_PALETTE_FILE;
  }
  u8 bytes[768];
  const size_t got = std::fread(bytes, 1, sizeof bytes, f);
  std::fclose(f);
  if (got != sizeof bytes) {
    // A short file would leave part of the palette undefined: refuse it whole.
    std::fprintf(stderr, "QVID: short palette %s\n", qVidState.paletteName);
    return QVID_ERR_PALETTE_FILE;
  }
  qVidPaletteEntry entries[256];
  for (int32 i = 0; i < 256; ++i)
    entries[i] = qVidPaletteEntry{bytes[i * 3], bytes[i * 3 + 1], bytes[i * 3 + 2], 0};
  return qVidApplyPalette(entries);
}

int32 qVidApplyPalette(const qVidPaletteEntry* entries) {
  if (!qVidState.open) return QVID_ERR_NOT_OPEN;
  if (entries) std::memcpy(qVidState.palette, entries, sizeof qVidState.palette);
  const int32 shift = qVidState.brightness * 8 - 32;
  auto adjust = [shift](u8 c) -> u8 {
    const int32 v = c + shift;
    return static_cast<u8>(v < 0 ? 0 : v > 255 ? 255 : v);
  };
  qVidPaletteEntry copy[256];
  for (int32 i = 0; i < 256; ++i) {
    const qVidPaletteEntry& p = qVidState.palette[i];
    copy[i] = qVidPaletteEntry{adjust(p.red), adjust(p.green), adjust(p.blue), p.flags};
  }
  return qVidState.displayOps.setPaletteEntries(0, 256, copy);
}
