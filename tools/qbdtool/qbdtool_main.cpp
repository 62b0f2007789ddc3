// qbdtool: the general archive (member data, directory of 148-byte entries, trailer).
//
//   qbdtool create ARCHIVE FILE...        members named by the files' names, in the given order
//                                         (NAME=FILE names a member explicitly)
//   qbdtool list ARCHIVE                  offset, size and name of every member, in order
//   qbdtool extract ARCHIVE DIR [NAME...] every member (or the named ones) into DIR
// A damaged archive is refused with the reader's message and status 1.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "qError/qerror.h"
#include "qUtil/qarchive.h"
#include "tools/qbdtool/qbdtool_extract.h"

namespace {

void PrintReport(int32, const char*, int32, const std::string& text) {
  std::fprintf(stderr, "qbdtool: %s\n", text.c_str());
}

int Usage() {
  std::fprintf(stderr,
               "usage: qbdtool create ARCHIVE FILE... | qbdtool list ARCHIVE | "
               "qbdtool extract ARCHIVE DIR [NAME...]\n");
  return 2;
}

int Create(const char* path, int count, char** inputs) {
  CQArchive archive;
  // Written beside the target and renamed at the end, so a failed run leaves no half archive.
  if (!archive.Create(path, 1)) {
    std::fprintf(stderr, "qbdtool: cannot create %s\n", path);
    return 1;
  }
  for (int i = 0; i < count; ++i) {
    std::string arg = inputs[i];
    std::string name;
    std::string file = arg;
    const size_t eq = arg.find('=');
    if (eq != std::string::npos) {
      name = arg.substr(0, eq);
      file = arg.substr(eq + 1);
    } else {
      const plat::PathParts parts = plat::SplitPath(file);
      name = parts.name + parts.ext;
    }
    if (name.empty() || name.size() > QAR_NAME_SIZE) {
      std::fprintf(stderr, "qbdtool: member name '%s' must be 1 to 64 characters\n", name.c_str());
      archive.Discard();
      return 1;
    }
    std::string data;
    if (!plat::ReadWholeFile(file, &data)) {
      std::fprintf(stderr, "qbdtool: cannot read %s\n", file.c_str());
      archive.Discard();
      return 1;
    }
    if (data.size() > 0x7FFFFFFF ||
        !archive.AddFile(name.c_str(), data.data(), static_cast<int>(data.size()))) {
      std::fprintf(stderr, "qbdtool: cannot write member %s to %s\n", name.c_str(), path);
      archive.Discard();
      return 1;
    }
  }
  if (!archive.Close()) {
    std::fprintf(stderr, "qbdtool: cannot finish %s\n", path);
    return 1;
  }
  return 0;
}

int List(const char* path) {
  CQArchive archive;
  if (!archive.OpenRead(path)) return 1;
  for (int i = 0; i < archive.Count(); ++i) {
    const CQArchiveEntry* e = archive.Entry(i);
    char name[QAR_NAME_SIZE + 1];
    qArcEntryName(e, name);
    std::printf("%10u %10u  %s\n", e->offset, e->size, name);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  qErrSetSink(PrintReport);
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  if (command == "create") return Create(argv[2], argc - 3, argv + 3);
  if (command == "list" && argc == 3) return List(argv[2]);
  if (command == "extract" && argc >= 4) {
    return QbdExtract(argv[2], argv[3], std::vector<std::string>(argv + 4, argv + argc));
  }
  return Usage();
}
