// plat process: ending the process, the standard streams and the main thread's priority.
//
// Everything that ends the process goes through ProcExit, so tests install an exit handler and
// observe the code instead of dying. The standard error and output can be redirected onto files
// (the log files); the original streams are kept so that they can be put back.
// ProcExit may be called from any thread; the stream functions from the main thread only.
#pragma once

#include <string>

namespace plat {

// Called by ProcExit instead of ending the process. It must not return (tests throw).
using ExitHandler = void (*)(int code);
// nullptr restores the real exit.
void ProcSetExitHandler(ExitHandler handler);

// Flushes every C stream and ends the process with code, without running destructors of static
// objects (a fatal error can arrive from deep inside the main loop). With a handler installed,
// the handler is called instead.
[[noreturn]] void ProcExit(int code);

// Flushes and closes every C stream, then ProcExit (code).
[[noreturn]] void ProcCloseStreamsAndExit(int code);

enum class StdStream { kError, kOutput };

// Points the stream at a newly created (truncated) file. False, and the stream unchanged, when the
// file cannot be created.
bool ProcRedirectStream(StdStream stream, const std::string& path);
// Puts both streams back where they were before their first redirection.
void ProcRestoreStreams();
// Writes text where standard error pointed before its first redirection (the terminal or the
// CI log while stderr goes to the log file); nothing when stderr was never redirected.
void ProcWriteOriginalError(const std::string& text);

// Raises the calling thread's scheduling priority when the system allows it; silently keeps it
// otherwise.
void ProcRaiseThreadPriority();

}  // namespace plat
