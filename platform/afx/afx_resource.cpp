// Resources: files of the installed data standing in for resources linked into the program.
#include <cctype>

#include "platform/afx/afx.h"
#include "platform/userdirs/userdirs.h"

namespace plat::afx {

std::string BitmapResourcePath(const std::string& name) {
  std::string file;
  for (const char c : name) {
    file += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return InstallRoot() + "/data/common/" + file + ".bmp";
}

bool LoadBitmapResource(const std::string& name, Bitmap* out) {
  Bitmap loaded;
  if (!BitmapLoadFile(BitmapResourcePath(name), &loaded)) {
    return false;
  }
  *out = std::move(loaded);
  return true;
}

}  // namespace plat::afx
