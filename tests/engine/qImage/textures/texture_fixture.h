// Builds image/texture archives in memory and on disk for the texture directory tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "qImage/qimg_texture.h"

namespace textest {

// A 16-bit image of one colour (and an alpha map when asked).
std::vector<u8> Solid16(int width, int height, u16 colour, const std::vector<u8>& alpha = {});
// An 8-bit palette image whose indexes are all index; an own palette of n colours, or none when
// shared.
std::vector<u8> Indexed(int width, int height, u8 index, const std::vector<u16>& ownPalette, bool shared);
// Writes the archive file and returns its bytes.
std::vector<u8> WriteArchive(const std::filesystem::path& path, const std::vector<qImgArchiveMember>& members,
                             const std::vector<u16>& palettes = {});

}  // namespace textest
