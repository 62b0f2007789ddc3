// qmapc: the tactical map's text source and its .qmap form (version 5, little-endian).
//
// Source, one statement a line, '#' starts a comment:
//   extents MINX MINY MINZ MAXX MAXY MAXZ     (once, first; the map's ground before its areas)
//   reserved N                                (optional, default 0)
//   area RED GREEN BLUE [objective N]         (a new outline; objective -1 when left out)
//   point X Y Z                               (a corner of the last area)
// Colours are 0..255 and stored in the file's order red, blue, green. The dump prints a .qmap
// back in this form and refuses a file whose records do not fit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// The .qmap of the source; false with "name:line: why" in error (out untouched).
bool QmapCompile(const std::string& text, const std::string& name, std::vector<uint8_t>* out, std::string* error);
// The source form of a .qmap; false with the reason in error.
bool QmapDump(const uint8_t* data, size_t size, std::string* out, std::string* error);

}  // namespace tools
