/*
 * Packs test members into archives in the folder layout of a mission or of the common data,
 * compiling .qrd members from text on the way; both path writers go through WriteTextArchive and
 * return an empty string on failure.
 */
#include "tests/support/mission_fixture.h"

#include <system_error>

namespace ktest {

bool WriteTextArchive(const std::filesystem::path& path, const ArchiveMembers& members) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  ArchiveMembers compiled;
  for (const auto& [name, bytes] : members) {
    // The size test keeps size() - 4 from wrapping; for hud.qrd the comparison starts at 3.
    const bool tree = name.size() > 4 && name.compare(name.size() - 4, 4, ".qrd") == 0;
    compiled.emplace_back(name, tree ? QrdFromText(bytes) : bytes);
  }
  return WriteArchive(path.string(), compiled);
}

std::string WriteMissionArchive(const std::filesystem::path& bin, int mission, const ArchiveMembers& members) {
  const std::filesystem::path path = bin / "qbd" / ("m" + std::to_string(mission)) / "qrdr.qbd";
  return WriteTextArchive(path, members) ? path.string() : std::string();
}

std::string WriteCommonArchive(const std::filesystem::path& bin, const ArchiveMembers& members) {
  const std::filesystem::path path = bin / "qbd" / "qrdr.qbd";
  return WriteTextArchive(path, members) ? path.string() : std::string();
}

}  // namespace ktest
