// Reading stored images: the 16-byte header, then pixels, alpha map and own palette.
//
// Everything comes from an archive entry and is checked against what the entry really holds
// before anything is allocated; a bad or short image is refused whole.
#include <bit>
#include <cstdlib>
#include <cstring>

#include "platform/bytes/bytes.h"
#include "qError/qerror.h"
#include "qImage/qimage.h"
#include "qVideo/qvideo.h"

namespace {

// Stored 16-bit values are little-endian; turn count of them into native order in place.
void FromLittleEndian16(void* data, size_t count) {
  if constexpr (std::endian::native != std::endian::little) {
    u8* const bytes = static_cast<u8*>(data);
    u16* const values = static_cast<u16*>(data);
    for (size_t i = 0; i < count; ++i) {
      // LoadU16LE takes the low byte first, so the bytes 00 F8 become 0xF800. Working in place is
      // possible because values[i] covers exactly the two bytes that were just loaded.
      values[i] = plat::LoadU16LE(bytes + 2 * i);
    }
  } else {
    (void)data;
    (void)count;
  }
}

// A size of zero succeeds without touching the file.
bool ReadAll(plat::File* file, void* buffer, size_t size) {
  return size == 0 || plat::FileReadExact(file, buffer, size);
}

// Five green bits mean a 5-5-5 display, while stored colours carry six. The answer decides whether
// qImgReadData converts them.
bool DisplayHasFiveGreenBits() {
  int32 red = 0;
  int32 green = 0;
  int32 blue = 0;
  qVidGetPixelBits(&red, &green, &blue);
  return green == 5;
}

bool ValidSize(int32 width, int32 height) {
  return width >= 1 && width <= QIMG_MAX_SIZE && height >= 1 && height <= QIMG_MAX_SIZE;
}

}  // namespace

int qImgReadHeader(plat::File* file, qImgImage* image) {
  if (file == nullptr || image == nullptr) {
    return -1;
  }
  u8 header[QIMG_HEADER_BYTES];
  if (!plat::FileReadExact(file, header, sizeof header)) {
    qERR(QERR_WARNING, "Image header is short\n");
    return -1;
  }
  // Fields are little-endian: flags at 0, width at 4, height at 6, a 32-bit value at 8 of which
  // only the low byte is kept, palette entries at 12 and texOptions at 14.
  const u32 flags = plat::LoadU32LE(header + 0);
  const int32 width = plat::LoadU16LE(header + 4);
  const int32 height = plat::LoadU16LE(header + 6);
  const u32 third = plat::LoadU32LE(header + 8);
  const int32 paletteEntries = plat::LoadU16LE(header + 12);
  const u16 texOptions = plat::LoadU16LE(header + 14);
  // Checked while both values are still 32 bits wide, because qImgSetSize narrows them to int16.
  // Zero is refused too, so an accepted header never describes an empty image.
  if (!ValidSize(width, height)) {
    qERR(QERR_WARNING, "Image size %d x %d is outside 1..%d\n", width, height, QIMG_MAX_SIZE);
    return -1;
  }
  if (paletteEntries > QIMG_PALETTE_ENTRIES) {
    qERR(QERR_WARNING, "Image palette of %d entries is larger than %d\n", paletteEntries,
         QIMG_PALETTE_ENTRIES);
    return -1;
  }
  qImgSetSize(image, width, height);
  // Ownership bits describe this record's buffers, never a file's: they start clear.
  qImgSetFlags(image,
               static_cast<int>(flags & 0xFF &
                                ~(QIMG_FLAG_OWNS_PIXELS | QIMG_FLAG_OWNS_ALPHA | QIMG_FLAG_OWNS_PALETTE)));
  qImgSetHeaderByte(image, static_cast<int>(third & 0xFF));
  image->paletteSize = static_cast<int16>(paletteEntries);
  image->texOptions = texOptions;
  return 0;
}

// Needs size, flags and paletteSize already set, and a pixels buffer of at least qImgDataSize
// bytes supplied by the caller. After a failure the buffers attached so far stay with the record,
// so the caller still has to destroy it.
int qImgReadData(plat::File* file, qImgImage* image, int bytesPerPixel) {
  if (file == nullptr || image == nullptr) {
    return -1;
  }
  const int own = qImgBytesPerPixel(image);
  // Zero asks for the image's own pixel size, which is how qImgReadFromFile calls this.
  if (bytesPerPixel == 0) {
    bytesPerPixel = own;
  }
  if (bytesPerPixel != own) {
    return own >= bytesPerPixel ? -1 : 0;
  }
  // The record may come from anywhere; never trust its sizes more than a header's.
  if (!ValidSize(image->width, image->height) || image->pixelCount != image->width * image->height ||
      image->paletteSize < 0 || image->paletteSize > QIMG_PALETTE_ENTRIES || image->pixels == nullptr) {
    qERR(QERR_WARNING, "Image record is not fit for reading\n");
    return -1;
  }
  // A nonzero paletteSize means one-byte texels even when the 16-bit flag is set; the flag then
  // describes the colours. With the shared flag no colours are read here, and the palette has to
  // be attached by the caller.
  const bool hasPalette = image->paletteSize > 0;
  const bool ownPalette = hasPalette && !(image->flags & QIMG_FLAG_SHARED_PALETTE);
  const bool hasAlpha = (image->flags & QIMG_FLAG_ALPHA_IN_FILE) != 0;
  const int64_t pixelBytes = qImgDataSize(image);
  const int64_t alphaBytes = hasAlpha ? image->pixelCount : 0;
  const int64_t paletteBytes = ownPalette ? static_cast<int64_t>(image->paletteSize) * own : 0;
  // Summed in 64 bits and compared before the first read. A 64 x 32 image with an alpha map and 16
  // own two-byte colours needs 2048 + 2048 + 32 = 4128 bytes.
  const int64_t needed = pixelBytes + alphaBytes + paletteBytes;
  const int64_t remaining = plat::FileRemaining(file);
  if (needed > remaining) {
    qERR(QERR_WARNING, "Image data of %lld bytes does not fit the entry's %lld bytes\n",
         static_cast<long long>(needed), static_cast<long long>(remaining));
    return -1;
  }

  if (!ReadAll(file, image->pixels, static_cast<size_t>(pixelBytes))) {
    qERR(QERR_WARNING, "Image pixels are short\n");
    return -1;
  }
  // Palette indexes are single bytes, so only direct 16-bit pixels have a byte order to fix.
  if (!hasPalette && own == 2) {
    FromLittleEndian16(image->pixels, static_cast<size_t>(image->pixelCount));
  }

  if (hasAlpha) {
    u8* const map = static_cast<u8*>(std::malloc(static_cast<size_t>(alphaBytes)));
    if (map == nullptr) {
      qERR(QERR_ERROR, "No memory for an image alpha map\n");
      return -1;
    }
    if (image->flags & QIMG_FLAG_OWNS_ALPHA) {
      std::free(image->alphaMap);
    }
    // Attached before it is filled, so that a short read leaves the map to qImgDestroy instead of
    // leaking it.
    image->alphaMap = map;
    image->flags |= QIMG_FLAG_OWNS_ALPHA;
    if (!ReadAll(file, map, static_cast<size_t>(alphaBytes))) {
      qERR(QERR_WARNING, "Image alpha map is short\n");
      return -1;
    }
  }

  if (ownPalette) {
    // Always 256 entries: palette indexes are bytes and may exceed the stored colour count.
    u16* const palette = static_cast<u16*>(std::calloc(QIMG_PALETTE_ENTRIES, sizeof(u16)));
    if (palette == nullptr) {
      qERR(QERR_ERROR, "No memory for an image palette\n");
      return -1;
    }
    if (image->flags & QIMG_FLAG_OWNS_PALETTE) {
      std::free(image->palette);
    }
    // Attached before the read for the same reason as the alpha map. Entries past paletteSize keep
    // the zero that calloc gave them.
    image->palette = palette;
    image->flags |= QIMG_FLAG_OWNS_PALETTE;
    if (!ReadAll(file, palette, static_cast<size_t>(paletteBytes))) {
      qERR(QERR_WARNING, "Image palette is short\n");
      return -1;
    }
    if (own == 2) {
      FromLittleEndian16(palette, static_cast<size_t>(image->paletteSize));
    }
  }

  // Stored colours are 5-6-5; a display with five green bits needs them as 5-5-5.
  if (own == 2 && !(image->flags & QIMG_FLAG_SHARED_PALETTE) && DisplayHasFiveGreenBits()) {
    // For a paletted image only the colours are converted, since its texels are indexes. This has
    // to come before the shade tables, which unpack the base colours in the display's layout.
    u16* const values = hasPalette ? image->palette : static_cast<u16*>(image->pixels);
    const int32 count = hasPalette ? image->paletteSize : image->pixelCount;
    if (values != nullptr) {
      for (int32 i = 0; i < count; ++i) {
        values[i] = qImgConvert565To555(values[i]);
      }
    }
  }

  if (ownPalette) {
    // The call may move the buffer, so the old pointer is replaced by the result. On null the old
    // block is still in image->palette with its ownership bit set, and destroying the record frees
    // it.
    u16* const extended = qImgAddShadeTables(image->palette, image->paletteSize);
    if (extended == nullptr) {
      qERR(QERR_ERROR, "No memory for the shade tables of an image palette\n");
      return -1;
    }
    image->palette = extended;
  }
  return 0;
}

qImgImage* qImgReadFromFile(plat::File* file) {
  if (file == nullptr) {
    return nullptr;
  }
  qImgImage* const image = qImgNew();
  if (image == nullptr) {
    qERR(QERR_ERROR, "No memory for an image record\n");
    return nullptr;
  }
  if (qImgReadHeader(file, image) != 0) {
    qImgDestroy(image);
    return nullptr;
  }
  // The size is known only once the header is in: one byte per texel with a palette, otherwise
  // qImgBytesPerPixel for each pixel.
  image->pixels = std::malloc(static_cast<size_t>(qImgDataSize(image)));
  if (image->pixels == nullptr) {
    qERR(QERR_ERROR, "No memory for image pixels\n");
    qImgDestroy(image);
    return nullptr;
  }
  // Set only once the buffer exists, so that each later failure can rely on qImgDestroy to free
  // it.
  image->flags |= QIMG_FLAG_OWNS_PIXELS;
  if (qImgReadData(file, image, 0) != 0) {
    qImgDestroy(image);
    return nullptr;
  }
  return image;
}
