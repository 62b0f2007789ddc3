// qrdc's text form of data trees on arbitrary text: a tree it accepts must compile to a file
// the engine's reader reads back whole, and the text form of that gives the same file again.
// (qrdc reads its source whole; the parser takes the bytes from memory.)
#include <cstdint>
#include <string>

#include "fuzz/support/kfuzz.h"
#include "platform/fs/fs.h"
#include "qReader/qreader.h"
#include "tools/qrdc/qrd_text.h"

namespace {

// The engine's reading of a compiled tree: null unless it takes every byte.
qRdrNode* ReadBack(const std::string& bytes) {
  HANDLE h = plat::FileOpenMemory(bytes.data(), bytes.size());
  qRdrNode* root = qRdrNewNodes(0, 1);
  const bool whole = qRdrRead(h, root) > 0 && plat::FileRemaining(h) == 0;
  plat::FileClose(h);
  if (!whole) return qRdrFree(root);
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(data != nullptr ? reinterpret_cast<const char*>(data) : "", size);
  std::string error;
  qRdrNode* tree = QrdParseText(text, "fuzz.qrd.txt", &error);
  if (tree == nullptr) {
    KFUZZ_CHECK(error.rfind("fuzz.qrd.txt:", 0) == 0);  // every refusal says where
    return 0;
  }
  const std::string bytes = QrdEncode(tree);
  qRdrFree(tree);
  qRdrNode* read = ReadBack(bytes);
  KFUZZ_CHECK(read != nullptr);
  const std::string again = QrdToText(read);
  qRdrFree(read);
  qRdrNode* reparsed = QrdParseText(again, "again.qrd.txt", &error);
  KFUZZ_CHECK(reparsed != nullptr);
  KFUZZ_CHECK(QrdEncode(reparsed) == bytes);
  qRdrFree(reparsed);
  return 0;
}
