// plat registry: the settings registry the engine's settings store reads and writes.
//
// Two roots, the current user's and the machine's, each kept as one text file in the user's
// settings folder (registry-user.txt, registry-machine.txt; the machine root is user-writable
// too). A root holds keys by path, kept exactly as given ("SOFTWARE\Company\Product\1.0"), and
// a key holds typed values (DWORD or binary) with their byte size. Value names are compared with
// letter case, so settings that differ only in case keep separate values.
// A key opened for writing is written back when it is closed, atomically (temporary file, fsync,
// rename), so a crash never leaves half a file. Malformed lines of a root file are skipped.
// Threads: one thread at a time (the settings store runs on the main thread).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

enum class RegRoot { kCurrentUser, kLocalMachine };

// Value types, with the numbers the registry uses for them.
enum : uint32_t {
  kRegBinary = 3,
  kRegDword = 4,
};

enum class RegResult {
  kOk,
  kNotFound,  // no such key or value
  kMoreData,  // the caller's buffer is smaller than the value (its size is returned)
  kFailed,    // the root file cannot be read or written
};

struct RegKey;

// The folder that holds the root files: the user's settings folder unless set (tests pass a
// temporary folder; an empty string goes back to the default).
void RegSetFolder(std::string_view folder);
std::string RegGetFolder();

// Opens an existing key for reading; null when the key is absent or the root cannot be read.
RegKey* RegOpenKey(RegRoot root, std::string_view path);
// Opens a key for writing, creating it (in memory until closed) when absent; null when the
// root file exists but cannot be read.
RegKey* RegCreateKey(RegRoot root, std::string_view path);
// Writes the root back when the key was opened for writing and changed, then frees the key.
// kFailed when that write fails (the old file stays as it was). Null is allowed.
RegResult RegCloseKey(RegKey* key);

// Reads a value: its type in *type and its byte size in *size (both optional, size required when
// data is given). With data null only type and size are returned. A buffer smaller than the value
// gives kMoreData, the real size in *size and no bytes.
RegResult RegQueryValue(const RegKey* key, std::string_view name, uint32_t* type, void* data, uint32_t* size);
// Sets a value (replacing one of the same name); kFailed for a key opened for reading only.
RegResult RegSetValue(RegKey* key, std::string_view name, uint32_t type, const void* data, uint32_t size);

}  // namespace plat
