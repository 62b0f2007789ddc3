// scriptc_build: the compiled-script cache writer. Each script's lines are read and cut into
// tokens by the interpreter's own functions, so a cached script gives the interpreter exactly
// the tokens of its text.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace scriptc {

struct Script {
  std::string name;  // as the scripts and the program name it (the cache key, <= 119 chars)
  std::string file;  // where the tool reads it; its modification time is stored
};

// The line records of one script text, ending with the end mark. false and *error ("line N:
// ...") when a line cannot be stored in a record.
bool CompileStream(std::FILE* stream, std::string* records, std::string* error);
// The whole cache file.
bool BuildCache(const std::vector<Script>& scripts, std::string* bytes, std::string* error);
// BuildCache, written atomically to path.
bool WriteCache(const std::string& path, const std::vector<Script>& scripts, std::string* error);

}  // namespace scriptc
