// qImage texture directory: the mission's 4096 texture entries found by name, the image and
// texture archives they are read from, mip chains, palette shades and the texture section of
// world files.
//
// Owns: the directory, the default texture entry, the registered shades, the shared palettes of
// the open archives and the archive records. Shared palettes are allocated once with room for
// every shade level (QIMG_MAX_SHADES), so their addresses never change while images point at
// them; a texture archive's palettes go when the textures are freed, the image archive's (which
// GUI pictures may still use) only with qImgShutdown.
// Limits: 4096 textures, names of at most 19 characters, QIMG_MAX_SHADES shades, archives of at
// most QIMG_ARCHIVE_MAX_ENTRIES entries and QIMG_ARCHIVE_MAX_PALETTES shared palettes.
// The archive format here is the image/texture archive, unrelated to the general archive
// (CQArchive) although both files end in .qbd.
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "qImage/qimage.h"
#include "qtypes.h"

struct qVidTexture;

enum : int32 {
  QIMG_MAX_TEXTURES = 4096,
  QIMG_TEXTURE_NAME_SIZE = 20,  // 19 characters and the terminator
  QIMG_MAX_SHADES = 16,
  QIMG_SHADE_LEVELS = 32,
  QIMG_SHADE_ENTRIES = QIMG_SHADE_LEVELS * QIMG_PALETTE_ENTRIES,  // 8192 per shade
  // Every shared palette buffer: base colours plus every possible shade.
  QIMG_SHARED_PALETTE_ENTRIES = QIMG_PALETTE_ENTRIES + QIMG_SHADE_ENTRIES * QIMG_MAX_SHADES,
  QIMG_TEXTURE_RECORD_BYTES = 36,  // one entry in the world file's texture section
  QIMG_ARCHIVE_HEADER_BYTES = 24,
  QIMG_ARCHIVE_ENTRY_BYTES = 40,
  QIMG_ARCHIVE_NAME_SIZE = 32,
  QIMG_ARCHIVE_PALETTE_BYTES = 512,
  QIMG_ARCHIVE_MAX_ENTRIES = 65536,
  QIMG_ARCHIVE_MAX_PALETTES = 256,
  QIMG_ARCHIVE_VERSION = 1,
};

// Entry states.
enum : int32 {
  QIMG_TEX_FREE = 0,
  QIMG_TEX_LOADED = 1,
  QIMG_TEX_REQUESTED = 2,
  QIMG_TEX_RELOAD = 3,
};

// TextureMemory_SW / TextureMemory_HW values.
enum : int32 {
  TEXMEM_MAX = 0,
  TEXMEM_8MB = 1,
  TEXMEM_6MB = 2,
  TEXMEM_4MB = 3,
  TEXMEM_2MB = 4,
};

// One directory entry.
struct qImgTexture {
  qImgImage* image;     // the loaded image, or null
  qVidTexture* device;  // the 3D device's texture, or null
  char name[QIMG_TEXTURE_NAME_SIZE];
  int32 state;        // QIMG_TEX_*
  qImgTexture* next;  // the next smaller frame of a mip chain, or null
};

// A palette shade: levels blend each colour from `from` (level 0) towards `to` (level 31).
struct qImgShade {
  float fromR, fromG, fromB;
  float toR, toG, toB;
  float fromWeight;
  float toWeight;
};

// ---- Module lifetime and the directory ----

// Clears the font table, loads fonts when a list file is given (qImgLoadFonts), and finds the
// texture-memory setting of the render path. 0.
int qImgInit(const char* fontList);
// qImgEndTextures, frees the fonts, then forgets the image archive and its palettes. 0.
int qImgShutdown();
// Empties the directory; with the 3D device makes the default texture's device texture. 1.
int qImgBeginTextures();
// qImgFreeTextures, then frees the texture search list. 1.
int qImgEndTextures();
// Frees every entry's image and device texture, the texture archives with their palettes and
// the shades; the image archive's file is closed but its table and palettes are kept.
void qImgFreeTextures();
// Adds directories to the texture search list. 0.
int qImgSetTextureDirectory(const char* directory);

// The entry named like the name's stored form (directory dropped, cut at its first '.'), or a
// new requested entry. A stored form of 20 characters or more, or a full directory, is reported
// and gives the default entry. Null for a null or empty name.
qImgTexture* qImgAddTexture(const char* name);
// The first used entry whose name equals the text (cut to 19 characters), or null.
qImgTexture* qImgFindTexture(const char* name);
qImgTexture* qImgGetDefaultTexture();
// Number of used directory entries.
int32 qImgTextureCount();
// The load pass: reads every requested or reloading entry from the chosen texture archive (the
// default image when none has it), links mip chains and prepares the images. 0.
int qImgLoadTextures();
// Along the chain while frames are loaded: image released, state reload.
void qImgUnloadTextureChain(qImgTexture* entry);
// The image n frames down the chain (stopping at its last frame); the default image for null.
qImgImage* qImgGetChainFrame(qImgTexture* entry, int32 n);
// Directory index of an entry (-1 for null or an entry outside the directory) and back (null for
// an index outside 0..count-1).
int32 qImgTextureIndex(const qImgTexture* entry);
qImgTexture* qImgTextureFromIndex(int32 index);

// The world file's texture section: 36 bytes per used entry. Write: the count written, 0 for an
// empty directory or a failed write (reported). Read: 0 for count 0; -1 (reported) for a count
// above 4096, a short read, or a next index outside -1..count-1 or forming a cycle; otherwise
// every entry read is requested and has no image.
int32 qImgWriteTextureDirectory(plat::File* file);
int32 qImgReadTextureDirectory(int32 count, plat::File* file);

// ---- Archives ----

// Loads a picture by name from the open texture archives (during a load pass), then the image
// archive. Null when no archive holds a readable image of that name.
qImgImage* qImgLoad(const char* name);
void qImgSetUseQbdTextures(int32 flag);
int32 qImgGetUseQbdTextures();
// The file names a load pass tries, in order, when no texture archive is listed yet: the one the
// video layer's texture memory (3D device) or the TextureMemory setting names, then the smaller
// sizes down to 1 MB, then texturemax.qbd and texture.qbd.
std::vector<std::string> qImgTextureArchiveCandidates();
// The file names of the listed texture archives, in list order.
std::vector<std::string> qImgTextureArchiveNames();

// One entry of an archive's table, as read.
struct qImgArchiveEntry {
  char name[QIMG_ARCHIVE_NAME_SIZE];  // always terminated
  u32 offset;
  int32 palette;  // -1 none, else 0..P-1
};
// An archive's table, as read and checked.
struct qImgArchiveTable {
  int32 paletteCount;
  std::vector<qImgArchiveEntry> entries;
  std::vector<u16> palettes;  // paletteCount x 256 colours, 5-6-5 as stored
};
// Reads and checks the header, the entry table and the shared palettes of an archive file:
// version 1, N and P within the limits and within the file, every image offset inside the file
// past the palettes, every palette index -1 or within 0..P-1. 0, or -1 (reported) when refused.
int qImgArchiveReadTable(plat::File* file, qImgArchiveTable* table);

// Writing archives (the texture packer and test fixtures).
// The stored form of an image: header, pixels, alpha map (when the image has one), own palette
// (palette images without the shared flag). Ownership bits are never stored.
std::vector<u8> qImgStoreImage(const qImgImage* image);
struct qImgArchiveMember {
  std::string name;        // at most 31 characters
  std::vector<u8> stored;  // qImgStoreImage
  int32 palette;           // -1 or a shared palette index
};
// A whole archive file. palettes holds 256 colours (5-6-5) per shared palette. Empty when a name
// is too long or a palette index is out of range.
std::vector<u8> qImgArchiveBuild(const std::vector<qImgArchiveMember>& members,
                                 const std::vector<u16>& palettes);

// ---- Shades ----

// Index of an identical registered shade, or the new index after the levels of every palette of
// the directory and every shared palette were computed. -1 (reported) when QIMG_MAX_SHADES are
// registered or a palette cannot grow.
int32 qImgAddShade(const qImgShade* shade);
// The shade {from black, to the colour, weights 0 and 1}, or -1.
int32 qImgFindShadeForColor(float red, float green, float blue);
int32 qImgShadeCount();
