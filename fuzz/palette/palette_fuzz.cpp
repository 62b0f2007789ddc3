// The 768-byte palette file (256 red, green, blue triples) from untrusted files, read by name as
// scripts name it, into an open display (the memory back end): a file of fewer than 768 bytes is
// refused whole and leaves the display's palette as it was; otherwise the first 768 bytes become
// the palette, brightened or darkened by the brightness setting (the first input byte).
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/support/kfuzz.h"
#include "platform/video/video.h"
#include "qVideo/qvideo.h"

namespace {

qVidPaletteEntry g_sent[256];
int g_calls = 0;

int32 Record(int32 first, int32 count, const qVidPaletteEntry* entries) {
  KFUZZ_CHECK(first == 0 && count == 256);
  std::memcpy(g_sent, entries, sizeof g_sent);
  ++g_calls;
  return 0;
}

bool Open() {
  kfuzz::QuietStdout();  // the device list is printed
  plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
  qVidInitState();
  if (qVidOpen(nullptr, 0, 1, QVID_640x480x16) != 0) return false;
  qVidState.displayOps.setPaletteEntries = Record;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool open = Open();
  if (!open) kfuzz::Fail("the memory display cannot be opened");
  if (data == nullptr || size == 0) return 0;
  qVidState.brightness = static_cast<u8>(data[0] % 9);
  const std::string path = kfuzz::WriteFile("game.pal", data + 1, size - 1);
  if (path.empty()) return 0;
  g_calls = 0;
  const int32 result = qVidLoadPalette(path.c_str());
  if (size - 1 < 768) {
    KFUZZ_CHECK(result == QVID_ERR_PALETTE_FILE && g_calls == 0);
    return 0;
  }
  KFUZZ_CHECK(result == 0 && g_calls == 1);
  const int32 shift = qVidState.brightness * 8 - 32;
  for (int32 i = 0; i < 256; ++i) {
    const uint8_t* rgb = data + 1 + 3 * i;
    for (int32 c = 0; c < 3; ++c) {
      const int32 want = rgb[c] + shift < 0 ? 0 : rgb[c] + shift > 255 ? 255 : rgb[c] + shift;
      const u8 got = c == 0 ? g_sent[i].red : c == 1 ? g_sent[i].green : g_sent[i].blue;
      KFUZZ_CHECK(got == want);
    }
  }
  return 0;
}
