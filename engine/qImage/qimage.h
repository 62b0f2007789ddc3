// qImage: the engine's one image record and the reader of stored images.
//
// An image is a rectangle of 8-bit palette indexes or of 16-bit pixels, with an optional 8-bit
// alpha map and an optional 16-bit palette; the flag byte says which buffers the image owns.
// Textures, GUI and HUD pictures, movie frames and fonts all live in this record. Images are
// read from entries of the image and texture archives (the archive and the search by name are
// the texture directory's part of this module); other modules build them with the setters.
//
// Owns: every buffer whose ownership bit is set (bit 5 pixels, bit 6 alpha map, bit 7 palette
// unless bit 4 marks it shared). Buffers are heap blocks of std::malloc. When a video surface
// takes the pixels they become surface memory: the image still owns them, through its surface,
// and they go back with the surface's release (qImgDestroy), never through std::free.
// Limits: images read from files are 1..4096 pixels wide and high; palettes hold at most 256
// colours and are always allocated with 256 entries (plus the shade tables behind them).
// Threads: main thread; the briefing thread only draws images that already exist.
#pragma once

#include "platform/fs/fs.h"
#include "qtypes.h"

enum : u8 {
  QIMG_FLAG_16BIT = 0x01,           // two bytes per pixel, or 16-bit palette colours
  QIMG_FLAG_KEYED = 0x02,           // transparent where the alpha map is 0
  QIMG_FLAG_DEFAULT = 0x04,         // the built-in default image
  QIMG_FLAG_ALPHA_IN_FILE = 0x08,   // an alpha map follows the pixels in the stored image
  QIMG_FLAG_SHARED_PALETTE = 0x10,  // the palette belongs to an archive; never freed here
  QIMG_FLAG_OWNS_PIXELS = 0x20,
  QIMG_FLAG_OWNS_ALPHA = 0x40,
  QIMG_FLAG_OWNS_PALETTE = 0x80,
};

enum : u16 {
  QIMG_TEX_CLAMP_U = 0x1,  // else the texture wraps in u
  QIMG_TEX_CLAMP_V = 0x2,
};

enum : int32 {
  QIMG_MAX_SIZE = 4096,        // largest width or height accepted from a file
  QIMG_PALETTE_ENTRIES = 256,  // base colours of every palette buffer
  QIMG_HEADER_BYTES = 16,      // stored header before the pixels
};

// The image record, fields in their historical order.
struct qImgImage {
  int32 pixelCount;  // width x height
  int16 width;
  int16 height;
  u8 headerByte;  // low byte of the stored header's third word; carried, not interpreted
  u8 flags;       // QIMG_FLAG_*
  u8 log2Width;   // texture addressing, filled by qRndrPrepareTexture
  u8 log2Height;
  u16 texOptions;     // QIMG_TEX_*
  int16 paletteSize;  // palette entries in use; 0 for direct-colour images
  void* pixels;       // palette indexes (paletteSize > 0) or pixels of qImgBytesPerPixel bytes
  u8* alphaMap;       // one byte per pixel, or null
  u16* palette;       // 256 base colours then the shade tables; null without a palette
  float scale;        // 1.0 after texture preparation; mip frames hold base width / their width
  u32 word;
  int32 vShift;  // 12.20 texel addressing, filled by qRndrPrepareTexture
  int32 uMask;
  int32 vMask;
  void* surface;  // the video layer's surface for the image, or null
  int32 pitch;    // pixels per row
};

// The built-in 8 x 8 16-bit checker (flags 16-bit and default). Never freed.
extern qImgImage qImgDefaultImage;

// A zeroed record; the caller sets size, flags and buffers. Null when out of memory.
qImgImage* qImgNew();
// width, height, pitch = width, pixelCount = width x height. Returns 0.
int qImgSetSize(qImgImage* image, int width, int height);
// The flag byte. Returns 0.
int qImgSetFlags(qImgImage* image, int flags);
int qImgSetHeaderByte(qImgImage* image, int value);
// Stores both pointers; a map also sets the keyed flag. Ownership bits are the caller's to set.
int qImgSetBuffers(qImgImage* image, void* pixels, u8* alphaMap);
// 2 for 16-bit images, else 1.
int qImgBytesPerPixel(const qImgImage* image);
// Bytes of pixel data: pixelCount for palette images, else bytes per pixel x pixelCount.
int32 qImgDataSize(const qImgImage* image);

// Reads the 16-byte stored header into the record (size, flags, headerByte, paletteSize,
// texOptions). -1 for a null file or record, a short read, a width or height outside 1..4096 or
// more than 256 palette entries (each reported).
int qImgReadHeader(plat::File* file, qImgImage* image);
// Reads what follows the header into the record's pixel buffer (bytesPerPixel 0 = the image's
// own): pixels, then the alpha map (allocated, bit 6) and an own palette (256 entries, bit 7),
// then converts 5-6-5 colours for a 5-5-5 display and adds the shade tables. -1 when the data
// does not fit in what remains of the entry, on a short read or when the request is for fewer
// bytes per pixel than the image has; 0 without reading when it asks for more.
int qImgReadData(plat::File* file, qImgImage* image, int bytesPerPixel);
// A new image read from the file's position (header and data, pixels owned). Null for a null
// file and for any failure: a bad or short image is never returned in part.
qImgImage* qImgReadFromFile(plat::File* file);

// Frees the pixels (bit 5, unless a video surface holds them), the alpha map (bit 6) and the
// palette (bit 7 without bit 4); clears each flag and pointer it frees.
void qImgFreeBuffers(qImgImage* image);
// Releases the image's surface through the video layer, frees its buffers and the record. Null
// is ignored. Returns 0.
int qImgDestroy(qImgImage* image);
// qImgDestroy unless the image is the default image; always returns null. The usual way to
// free an image.
qImgImage* qImgRelease(qImgImage* image);
// Makes a 16-bit image size x size by nearest sampling (and its alpha map the same way); the
// new buffers are owned. 0 on success, -1 for a palette image, an image on a video surface, a
// size outside 1..4096 or no memory (the image is then unchanged).
int qImgResampleSquare(qImgImage* image, int size);

// Converts a 5-6-5 colour to 5-5-5 (red and green drop their lowest bit, blue stays).
inline u16 qImgConvert565To555(u16 value) {
  return static_cast<u16>(((value >> 1) & ~0x1Fu) | (value & 0x1Fu));
}

// ---- Palette shade tables (texture directory part of this module) ----

// Grows a palette buffer of 256 entries to hold the levels of every registered shade and
// computes them for all 256 base entries (the count colours and the black ones after them, which
// texels may still index); returns the (possibly moved) buffer.
u16* qImgAddShadeTables(u16* palette, int count);
