// qInterp keywords that delete files. Scripts are data that can be replaced from outside, so
// the paths they name are confined to the game's data and output folders.
#include <string>

#include "platform/fs/fs.h"
#include "qInterp/qinterp_kw.h"

namespace {

void DeleteFile(CQInterpreter& in) {
  const char* name = in.NextArg();
  std::string path;
  if (!qIntPathConfine(name, QINT_PATH_WRITE, &path)) {
    in.ReportError("%s %s FAILED: path outside the game's data folders", in.GetKeyword(), name != nullptr ? name : "");
    return;
  }
  plat::RemoveFile(path);  // a file that is not there is no error
}

const qIntKeyword kKeywords[] = {
    {"DeleteFile", QINT_MATCH_PREFIX, 0, DeleteFile},
};

}  // namespace

const qIntKeywordTable qIntKwFileTable = {
    kKeywords, static_cast<int32>(sizeof kKeywords / sizeof kKeywords[0]), nullptr};
