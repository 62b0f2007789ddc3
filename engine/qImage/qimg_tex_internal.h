// Shared state of the texture directory's source files (qimg_texture, qimg_tarchive,
// qimg_texshade). Not part of the module's interface.
#pragma once

#include <string>
#include <vector>

#include "qImage/qimg_texture.h"

struct qList;
struct qCfgValue;

// One open (or closed but listed) image or texture archive.
struct qImgArchive {
  std::string fileName;  // as asked for
  std::string path;      // where it was found, for reopening
  plat::File* file;      // null while closed
  qImgArchiveTable table;
  std::vector<u16*> palettes;  // QIMG_SHARED_PALETTE_ENTRIES each, stable until freed
};

namespace qimg {

extern qImgTexture g_directory[QIMG_MAX_TEXTURES];
extern int32 g_count;
extern qImgTexture g_defaultTexture;
extern std::vector<qImgArchive*> g_textureArchives;
extern std::vector<qImgArchive*> g_imageArchives;

// A stable shared palette buffer from 256 stored 5-6-5 colours: converted for the display and
// given the levels of every registered shade. Null when out of memory.
u16* NewSharedPalette(const u16* stored565);
// Closes and frees archives with their palettes.
void FreeArchives(std::vector<qImgArchive*>* list);
void CloseArchiveFiles(const std::vector<qImgArchive*>& list);
// The texture-memory setting found by qImgInit, or null.
extern qCfgValue* g_textureMemory;
extern qList* g_texturePath;
// Opens (or reopens) the texture archive of the next load pass.
void OpenTextureArchive();
// Forgets every registered shade.
void FreeShades();
// True for a display with five green bits.
bool DisplayIs555();

}  // namespace qimg
