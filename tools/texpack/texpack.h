// texpack: our own PNG pictures -> image/texture archives (version 1, 40-byte entries, shared
// palettes, mip frames name_1, name_2 ...), through the engine's own archive writer.
//
// A manifest names one archive member per line:   name  picture.png  format  [mips=K]
//   format 16     16-bit 5-6-5 pixels
//          16a    16-bit pixels with an alpha map (keyed where alpha is 0)
//          8      8-bit indexes with an own palette
//          8a     the same with an alpha map
//          8@g    8-bit indexes into the shared palette of group g (8a@g with an alpha map)
//   mips=K        K frames name_1 .. name_K, each half the size of the one before
// '#' starts a comment. Pictures are found beside the manifest.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qtypes.h"

namespace texpack {

struct Picture {
  int32 width = 0;
  int32 height = 0;
  std::vector<u8> rgba;  // 4 bytes per pixel
};

struct Item {
  std::string name;
  std::string png;  // path as found
  bool indexed = false;
  bool alpha = false;
  std::string group;  // shared palette group, empty for none
  int32 mips = 1;
};

// The manifest's items; false with "line N: ..." in *error.
bool ParseManifest(const std::string& text, const std::string& baseDir, std::vector<Item>* items,
                   std::string* error);
// Half size by 2 x 2 averaging (odd sizes keep their last row or column), at least 1 x 1.
Picture Half(const Picture& picture);
// Halved until neither side is above maxSize (0: unchanged).
Picture Fit(const Picture& picture, int32 maxSize);
u16 To565(u8 r, u8 g, u8 b);
// At most 256 5-6-5 colours for the pictures: their own colours when few enough, else a
// median cut weighted by use. Always 256 entries (unused ones 0) plus the count in *used.
std::vector<u16> BuildPalette(const std::vector<const Picture*>& pictures, int32* used);
// The archive for the items (pictures read from their files, fitted to maxSize); empty with the
// reason in *error on failure.
std::vector<u8> Pack(const std::vector<Item>& items, int32 maxSize, std::string* error);
// Same, with pictures given in memory (one per item, in order).
std::vector<u8> PackPictures(const std::vector<Item>& items, const std::vector<Picture>& pictures, int32 maxSize,
                             std::string* error);

}  // namespace texpack
