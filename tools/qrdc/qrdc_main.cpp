// qrdc: compiles the text form of a data tree into a .qrd file, or prints a .qrd file back in
// the text form, read with the engine's own reader.
//
//   qrdc INPUT.qrd.txt OUTPUT.qrd   compile; errors as file:line:column, nothing written
//   qrdc --check INPUT.qrd.txt      parse only
//   qrdc --dump FILE.qrd            print; a damaged file is refused with the reader's message
#include <cstdio>
#include <string>

#include "platform/fs/fs.h"
#include "qError/qerror.h"
#include "tools/qrdc/qrd_text.h"

namespace {

std::string g_lastReport;

void KeepReport(int32, const char*, int32, const std::string& text) {
  if (g_lastReport.empty()) g_lastReport = text;
}

int Usage() {
  std::fprintf(stderr,
               "usage: qrdc INPUT.qrd.txt OUTPUT.qrd | qrdc --check INPUT.qrd.txt | qrdc --dump FILE.qrd\n");
  return 2;
}

int Dump(const char* path) {
  std::string bytes;
  if (!plat::ReadWholeFile(path, &bytes)) {
    std::fprintf(stderr, "qrdc: cannot read %s\n", path);
    return 1;
  }
  qErrSetSink(KeepReport);
  HANDLE h = plat::FileOpenMemory(bytes.data(), bytes.size());
  qRdrNode* root = qRdrNewNodes(0, 1);
  const int n = qRdrRead(h, root);
  const int64_t left = plat::FileRemaining(h);
  plat::FileClose(h);
  qErrSetSink(nullptr);
  if (n == 0) {
    std::fprintf(stderr, "qrdc: %s: %s\n", path, g_lastReport.c_str());
    qRdrFree(root);
    return 1;
  }
  std::fputs(QrdToText(root).c_str(), stdout);
  qRdrFree(root);
  if (left > 0)
    std::fprintf(stderr, "qrdc: %s: %lld bytes after the top node ignored\n", path,
                 static_cast<long long>(left));
  return 0;
}

int Compile(const char* input, const char* output) {
  std::string text;
  if (!plat::ReadWholeFile(input, &text)) {
    std::fprintf(stderr, "qrdc: cannot read %s\n", input);
    return 1;
  }
  std::string error;
  qRdrNode* root = QrdParseText(text, input, &error);
  if (root == nullptr) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const std::string bytes = QrdEncode(root);
  qRdrFree(root);
  if (output == nullptr) return 0;
  if (!plat::WriteFileAtomic(output, bytes.data(), bytes.size())) {
    std::fprintf(stderr, "qrdc: cannot write %s\n", output);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--dump") return Dump(argv[2]);
  if (argc == 3 && std::string(argv[1]) == "--check") return Compile(argv[2], nullptr);
  if (argc == 3 && argv[1][0] != '-') return Compile(argv[1], argv[2]);
  return Usage();
}
