// Fixture builders for the game's mission tests: a mission's data archive from members in text
// form, laid out where the game opens it (qbd\m<N>\qrdr.qbd below the bin folder), and the
// common archive beside it. A test using them links qrd_text.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/qbd_fixtures.h"

namespace ktest {

// Writes an archive of the members at path (folders made): a member whose name ends in ".qrd"
// is a data tree in qrdc's text form and is compiled (a parse error fails the test), any other
// member is stored as given. False when the archive cannot be written.
bool WriteTextArchive(const std::filesystem::path& path, const ArchiveMembers& members);
// The mission's archive <bin>/qbd/m<mission>/qrdr.qbd, as WriteTextArchive; its path, or empty.
std::string WriteMissionArchive(const std::filesystem::path& bin, int mission, const ArchiveMembers& members);
// The common archive <bin>/qbd/qrdr.qbd, as WriteTextArchive; its path, or empty.
std::string WriteCommonArchive(const std::filesystem::path& bin, const ArchiveMembers& members);

}  // namespace ktest
