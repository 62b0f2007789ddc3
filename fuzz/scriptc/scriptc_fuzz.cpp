// scriptc's reader on arbitrary script text: the script is compiled into a script cache with
// the interpreter's own line reader and tokeniser, as the tool does, and then run twice in a
// private program folder, from its text and from the cache. A cached script must give the
// interpreter exactly the tokens of its text, line by line.
#include <cstdint>
#include <string>

#include "fuzz/support/kfuzz.h"
#include "fuzz/support/kfuzz_interp.h"
#include "platform/fs/fs.h"
#include "qInterp/qinterp.h"
#include "qReader/qreader.h"
#include "tools/scriptc/scriptc_build.h"

namespace {

// Every line that reaches the keywords, as its raw tokens; nothing is dispatched.
class Recorder : public CQInterpreter {
 public:
  using CQInterpreter::CQInterpreter;
  int32 PreKeyword(const char*) override {
    if (SourceDepth() == 0 && !CachedMode()) ++textLines;
    for (int32 i = 0; i < TokenCount(); ++i) {
      lines += Token(i);
      lines += '\0';
    }
    lines += '\n';
    return 0;
  }
  std::string lines;
  int32 textLines = 0;  // lines of the outermost script that were read as text
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (kfuzz::QuietStdout(), true);  // echo writes to the standard output
  (void)quiet;
  kfuzz::ResetProgramFolders();
  const std::string script = kfuzz::WriteFile("bin/s.vs", data, size);
  if (script.empty()) return 0;
  std::string cache, error;
  if (!scriptc::BuildCache({{"s.vs", script}}, &cache, &error)) {
    KFUZZ_CHECK(error.find("s.vs: line ") != std::string::npos);
    return 0;
  }
  if (kfuzz::WriteFile("bin/interp.qbd", cache).empty()) return 0;
  const kfuzz::InFolder program("bin");
  Recorder text("", "");
  Recorder cached("interp.qbd", ".");
  text.SetPrintCallback(kfuzz::Swallow);
  cached.SetPrintCallback(kfuzz::Swallow);
  KFUZZ_CHECK(text.RunFile("s.vs") == 1);
  KFUZZ_CHECK(cached.RunFile("s.vs") == 1);
  KFUZZ_CHECK(cached.textLines == 0);  // the cache was used, not the text
  KFUZZ_CHECK(text.lines == cached.lines);
  qRdrShutdown();
  return 0;
}
