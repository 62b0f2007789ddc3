// plat pngio: PNG files as 8-bit RGBA pixels, for the tools that turn our own pictures into
// the engine's image formats. Built on libpng's simplified interface. Any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// The most pixels a PNG may hold (4096 x 4096): its header alone sizes the pixel buffer.
constexpr uint64_t kPngMaxPixels = 4096ull * 4096ull;

// Reads any PNG as RGBA, 4 bytes per pixel, rows top to bottom. False (error text in *error
// when given) for a missing or damaged file, one larger than 65535 pixels either way or one of
// more than kPngMaxPixels pixels.
bool PngReadRgba(const std::string& path, int32_t* width, int32_t* height, std::vector<uint8_t>* rgba,
                 std::string* error = nullptr);
// Writes width x height RGBA pixels as an RGBA PNG; false on failure.
bool PngWriteRgba(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& rgba);

}  // namespace plat
