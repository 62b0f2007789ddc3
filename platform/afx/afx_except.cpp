// The exception kinds of the main loop's guard and the texts of its fatal box.
#include <new>

#include "platform/afx/afx.h"
#include "platform/msgbox/msgbox.h"
#include "platform/process/process.h"

namespace plat::afx {

namespace {

// Turns an exception that reached the main loop into a message box and a process exit. FatalExit
// asks FatalBoxFor for text and caption, and a file error gets its text from this table. The cause
// number is the index, so the order must follow FileCause: 13, for example, gives "The disk is
// full."
constexpr const char* kFileCauseTexts[] = {
    "",
    "",
    "The file could not be located",
    "All or part of the path is invalid",
    "The permitted number of open files was exceeded.",
    "The file could not be accessed.",
    "There was an attempt to use an invalid file handle.",
    "The current working directory cannot be removed.",
    "There are no more directory entries.",
    "There was an error trying to set the file pointer.",
    "There was a hardware error.",
    "SHARE.EXE was not loaded, or a shared region was locked.",
    "There was an attempt to lock a region that was already locked.",
    "The disk is full.",
    "The end of file was reached.",
};

}  // namespace

const char* FileCauseText(int32_t cause) {
  // Keeps the index inside the 15 entries: -1 and 15 both end here.
  if (cause < 0 || cause > kFileEndOfFile) {
    return "Unknown error";
  }
  return kFileCauseTexts[cause];
}

FatalBox FatalBoxFor(const std::exception& e) {
  // Both types are tested because MemoryException does not derive from std::bad_alloc.
  if (dynamic_cast<const MemoryException*>(&e) != nullptr ||
      dynamic_cast<const std::bad_alloc*>(&e) != nullptr) {
    return {"Fatal out-of-memory error, Freeing some disk space may help", "Memory Error"};
  }
  if (const auto* file = dynamic_cast<const FileException*>(&e)) {
    return {FileCauseText(file->cause()), "File Error"};
  }
  return {"Fatal error, please contact tech support", "General Error"};
}

void FatalExit(const std::exception& e) {
  const FatalBox box = FatalBoxFor(e);
  MsgBoxShow(nullptr, box.text, box.caption, kMbOk | kMbIconError);
  ProcExit(kFatalExitCode);
}

}  // namespace plat::afx
