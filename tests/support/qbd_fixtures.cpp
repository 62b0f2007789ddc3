/*
 * Turns text and byte strings into the archives and data trees that tests feed to the engine. Text
 * is parsed to a tree and encoded to bytes, which can then be members of an archive written to
 * disk or read back whole.
 */
#include "tests/support/qbd_fixtures.h"

#include <gtest/gtest.h>

#include "platform/fs/fs.h"
#include "qUtil/qarchive.h"
#include "tests/support/support.h"
#include "tools/qrdc/qrd_text.h"

namespace ktest {

bool WriteArchive(const std::string& path, const ArchiveMembers& members) {
  CQArchive archive;
  if (!archive.Create(path.c_str())) return false;
  for (const auto& [name, bytes] : members) {
    if (!archive.AddFile(name.c_str(), bytes.data(), static_cast<int>(bytes.size()))) return false;
  }
  // Close can fail too, so its result decides whether the archive counts as written.
  return archive.Close() != 0;
}

std::string ArchiveBytes(const ArchiveMembers& members) {
  TempDir dir;
  const std::string path = dir.str() + "/a.qbd";
  std::string bytes;
  EXPECT_TRUE(WriteArchive(path, members) && plat::ReadWholeFile(path, &bytes));
  return bytes;
}

std::string QrdFromText(const std::string& text) {
  std::string error;
  qRdrNode* tree = QrdParseText(text, "fixture", &error);
  EXPECT_NE(tree, nullptr) << error;
  const std::string bytes = QrdEncode(tree);
  qRdrFree(tree);
  return bytes;
}

}  // namespace ktest
