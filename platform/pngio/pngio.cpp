// PNG reading and writing through libpng's simplified interface.
#include "platform/pngio/pngio.h"

#include <png.h>

#include <cstring>

#include "platform/fs/fs.h"

namespace plat {

bool PngReadRgba(const std::string& path, int32_t* width, int32_t* height, std::vector<uint8_t>* rgba,
                 std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  const std::string resolved = ResolvePath(path);
  if (!png_image_begin_read_from_file(&image, resolved.c_str())) {
    if (error) *error = image.message;
    png_image_free(&image);
    return false;
  }
  // The pixels are allocated from the header's size: hold it to what a picture of ours can be.
  if (image.width < 1 || image.height < 1 || image.width > 65535 || image.height > 65535 ||
      static_cast<uint64_t>(image.width) * image.height > kPngMaxPixels) {
    if (error) *error = "image size out of range";
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  rgba->assign(PNG_IMAGE_SIZE(image), 0);
  if (!png_image_finish_read(&image, nullptr, rgba->data(), 0, nullptr)) {
    if (error) *error = image.message;
    png_image_free(&image);
    return false;
  }
  *width = static_cast<int32_t>(image.width);
  *height = static_cast<int32_t>(image.height);
  return true;
}

bool PngWriteRgba(const std::string& path, int32_t width, int32_t height, const std::vector<uint8_t>& rgba) {
  if (width < 1 || height < 1 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    return false;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // Our PNGs are captures, goldens and build inputs, written far more often than kept: the
  // default compression was most of a capture run's time.
  image.flags = PNG_IMAGE_FLAG_FAST;
  const std::string resolved = PathToUnix(path);
  const bool ok = png_image_write_to_file(&image, resolved.c_str(), 0, rgba.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

}  // namespace plat
