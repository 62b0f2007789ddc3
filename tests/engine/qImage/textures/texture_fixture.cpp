/*
 * Turns a colour or a palette index into stored image bytes, which the tests pass on as archive
 * members, and writes a built archive to disk. The image structs borrow the local vectors, so
 * storing has to happen before those go out of scope.
 */
#include "tests/engine/qImage/textures/texture_fixture.h"

#include <fstream>

namespace textest {

std::vector<u8> Solid16(int width, int height, u16 colour, const std::vector<u8>& alpha) {
  std::vector<u16> pixels(static_cast<size_t>(width * height), colour);
  std::vector<u8> map = alpha;
  qImgImage image{};
  qImgSetSize(&image, width, height);
  image.flags = QIMG_FLAG_16BIT | (map.empty() ? 0 : QIMG_FLAG_KEYED);
  image.pixels = pixels.data();
  // An empty vector's data() need not be null, so a missing map is passed as an explicit null, in
  // step with the keyed flag above.
  image.alphaMap = map.empty() ? nullptr : map.data();
  return qImgStoreImage(&image);
}

std::vector<u8> Indexed(int width, int height, u8 index, const std::vector<u16>& ownPalette, bool shared) {
  std::vector<u8> pixels(static_cast<size_t>(width * height), index);
  std::vector<u16> palette = ownPalette;
  qImgImage image{};
  qImgSetSize(&image, width, height);
  image.flags = QIMG_FLAG_16BIT | (shared ? QIMG_FLAG_SHARED_PALETTE : 0);
  // A shared image claims 256 colours but carries none; the archive member's palette index says
  // where they come from.
  image.paletteSize = static_cast<int16>(shared ? 256 : palette.size());
  image.pixels = pixels.data();
  image.palette = shared ? nullptr : palette.data();
  return qImgStoreImage(&image);
}

std::vector<u8> WriteArchive(const std::filesystem::path& path, const std::vector<qImgArchiveMember>& members,
                             const std::vector<u16>& palettes) {
  const std::vector<u8> bytes = qImgArchiveBuild(members, palettes);
  // The temporary stream closes at the end of this statement, so a test can open the file at once.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

}  // namespace textest
