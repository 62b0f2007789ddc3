// Fixture builders for general archives and data trees, made with the same code as the tools
// (the engine's archive class and qrdc's text form). A test using them links qrd_text.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ktest {

using ArchiveMembers = std::vector<std::pair<std::string, std::string>>;  // name, bytes

// Writes an archive of the members, in order; false when it cannot be written.
bool WriteArchive(const std::string& path, const ArchiveMembers& members);
// The bytes of such an archive (written through a temporary file).
std::string ArchiveBytes(const ArchiveMembers& members);
// The .qrd bytes of a data tree in text form; fails the test (and returns "") on a parse error.
std::string QrdFromText(const std::string& text);

}  // namespace ktest
