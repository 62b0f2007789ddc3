// qInterp: running scripts, lines and directives; argument readers, macros and variables.
#include "qInterp/qinterp.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/fs/fs.h"
#include "qClass/cls_node.h"
#include "qError/qerror.h"
#include "qInterp/qinterp_int.h"
#include "qUtil/qutil.h"

using qint::EqualsIgnoringCase;

// Feeds script lines, as text or as cached token records, into ProcessTokens, which tries the
// directives first and then calls PreKeyword, the keyword dispatcher and PostKeyword. Handlers
// pull arguments through one shared cursor, nextArg_, and tokens_ points into line_, so token
// pointers last no longer than the line. A source directive re-enters this path in the middle of a
// line: DirectiveSource saves and restores the line state, RunFileAs the stream and its position.
// A null currentStream_ marks a run as outermost, which resets the source counter and triggers the
// onRunEnd callbacks.
CQInterpreter::CQInterpreter(const char* cacheFileName, const char* cacheSearchPath)
    : cacheSearchPath_(cacheSearchPath != nullptr ? cacheSearchPath : ""),
      cacheFileName_(cacheFileName != nullptr ? cacheFileName : "") {}

CQInterpreter::~CQInterpreter() {
  // Clear leaves the cache stream open so that an interpreter can be cleared and used again; only
  // destruction needs the separate close.
  Clear();
  CloseCache();
}

int32 CQInterpreter::PreKeyword(const char*) {
  CountNotUnderstood();
  return 1;
}

int32 CQInterpreter::PostKeyword(const char*) {
  CountNotUnderstood();
  return 1;
}

int32 CQInterpreter::OnError(const char*) { return 0; }

void CQInterpreter::Clear() {
  macros_.clear();
  variables_.clear();
  sourceStack_.clear();
  if (cacheDirs_ != nullptr) cacheDirs_ = qUtlPathListFree(cacheDirs_);
  ReleaseScrollNode();  // the scene graph owns the node itself

  filesRead_ = 0;
}

// ---- Running ----

int32 CQInterpreter::RunFile(const char* path) { return RunFileAs(path, path); }

// name is the script as scripts name it (the cache key); openPath is what to open as text.
int32 CQInterpreter::RunFileAs(const char* name, const char* openPath) {
  if (name == nullptr || openPath == nullptr) return 0;
  if (currentStream_ != nullptr) {
    // The position is saved because a nested cached script reads through the same cacheStream_ as
    // its parent and moves it. Without the seek back further down, the parent would go on reading
    // wherever the child stopped.
    sourceStack_.push_back({currentStream_, std::ftell(currentStream_), cachedMode_});
  } else {
    sourceRuns_ = 0;
  }
  std::FILE* stream = nullptr;
  int32 cached = 0;
  if (OpenCache()) {
    stream = OpenCachedScript(name);
    cached = stream != nullptr ? 1 : 0;
  }
  // A script without a usable cache entry falls back to its text, and only such text opens count
  // in filesRead_.
  if (stream == nullptr) {
    stream = plat::FOpen(openPath, "r");
    if (stream != nullptr) ++filesRead_;
  }
  const int32 found = stream != nullptr ? 1 : 0;
  if (stream != nullptr) {
    RunStream(stream, cached);
    // The cache stream is shared by later scripts and stays open; a text stream belongs to this
    // call.
    if (stream != cacheStream_) std::fclose(stream);
  }
  if (!sourceStack_.empty()) {
    const SourceRecord outer = sourceStack_.back();
    sourceStack_.pop_back();
    currentStream_ = outer.stream;
    cachedMode_ = outer.cached;
    if (currentStream_ != nullptr) std::fseek(currentStream_, outer.position, SEEK_SET);
  } else {
    currentStream_ = nullptr;
    cachedMode_ = 0;
    int32 tableCount = 0;
    const qIntKeywordTable* const* tables = qIntKeywordTables(&tableCount);
    for (int32 i = 0; i < tableCount; ++i) {
      if (tables[i]->onRunEnd != nullptr) tables[i]->onRunEnd(*this);
    }
  }
  return found;
}

int32 CQInterpreter::RunStream(std::FILE* stream, int32 cached) {
  if (stream == nullptr) return 0;
  // The stream is the caller's: it is not current any more once this returns.
  std::FILE* const outerStream = currentStream_;
  const int32 outerCached = cachedMode_;
  currentStream_ = stream;
  cachedMode_ = cached;
  char buffer[QINT_LINE_SIZE];
  bool more = true;
  int32 go = 1;
  do {
    if (cached) {
      more = ReadCachedLine(stream);
      go = ProcessTokens();
    } else {
      more = qIntReadTextLine(stream, buffer);
      // A file's closing line end is not another (empty) line: processing one would clear the
      // error flag that the last line left for the line that sourced the file.
      if (!more && buffer[0] == '\0') break;
      go = ProcessLine(buffer);
    }
  } while (more && go == 1);
  // RunFileAs takes a non-null currentStream_ for a running outer script and calls ftell on it, so
  // a stream left here after its owner closed it would be used again by the next run.
  currentStream_ = outerStream;
  cachedMode_ = outerCached;
  return 1;
}

int32 CQInterpreter::ProcessLine(const char* line) {
  rawLine_.assign(line != nullptr ? line : "");
  // Tokenising writes zero bytes into line_, so rawLine_ keeps the uncut text for the BadCommand
  // message.
  line_ = rawLine_;
  tokenCount_ = qIntTokenise(line_.data(), tokens_);
  return ProcessTokens();
}

// Steps shared by text lines and cache records, once the tokens are in place.
int32 CQInterpreter::ProcessTokens() {
  // These flags describe one line. They are reset here rather than at the end, so that a caller
  // can still read them after the line is done.
  quit_ = 0;
  errorFlag_ = 0;
  unhandled_ = 0;
  if (tokenCount_ > 0) {
    nextArg_ = 1;
    if (!RunDirective()) {
      const char* keyword = tokens_[0];
      // The cursor goes back to the first argument before each handler, so arguments read by one
      // hook are seen again by the next.
      nextArg_ = 1;
      if (PreKeyword(keyword) != 0) {
        nextArg_ = 1;
        RunKeyword(keyword);
        nextArg_ = 1;
        PostKeyword(keyword);
        // The base PreKeyword and PostKeyword each add one to unhandled_, so 3 takes one more
        // count from the dispatching between them. A host that overrides a hook and does not count
        // there keeps the total lower and silences the message.
        if (unhandled_ == 3) {
          std::string whole;
          if (cachedMode_) {
            // A record holds tokens only: show them as a line.
            for (int32 i = 0; i < tokenCount_; ++i) {
              if (i > 0) whole += ' ';
              whole += tokens_[i];
            }
          } else {
            whole = rawLine_;
          }
          Print("BadCommand (%s): %s", keyword, whole.c_str());
        }
      }
    }
    if (errorFlag_) OnError(tokens_[0]);
  }
  line_.clear();
  rawLine_.clear();
  // With the count at zero, GetKeyword, Token and NextArg return null between lines instead of
  // pointers into the cleared line_.
  tokenCount_ = 0;
  return quit_ ? 0 : 1;
}

// ---- Directives ----

int32 CQInterpreter::RunDirective() {
  const char* t = tokens_[0];
  // endif has to be tested before the skip check, or a skipped block could not end. The other
  // lines of a skipped block return 1, which hides them from the hooks and the dispatcher.
  if (std::strncmp(t, "endif", 5) == 0) {
    if (skipDepth_ != 0) --skipDepth_;
    return 1;
  }
  if (skipDepth_ != 0) return 1;
  if (std::strncmp(t, "ifdef", 5) == 0) {
    if (!EvalCondition()) ++skipDepth_;
  } else if (std::strncmp(t, "ifndef", 6) == 0) {
    if (EvalCondition()) ++skipDepth_;
  } else if (std::strncmp(t, "mkdir", 5) == 0) {
    DirectiveMkdir();
  } else if (std::strcmp(t, "Quit") == 0) {
    // Quit is compared whole, while the other directives match by prefix: a keyword such as
    // "setup" is taken as set here and never reaches the hooks.
    quit_ = 1;
  } else if (std::strncmp(t, "set", 3) == 0) {
    const char* n = NextArg();
    // The name is copied because NextArg may return a pointer into substituted_, which reading the
    // value can overwrite.
    const std::string name = n != nullptr ? n : "";
    const char* value = NextArg();
    SetMacro(n != nullptr ? name.c_str() : nullptr, value);
  } else if (std::strncmp(t, "source", 6) == 0) {
    DirectiveSource();
  } else if (std::strncmp(t, "who", 3) == 0) {
    DirectiveWho();
  } else if (std::strncmp(t, "var", 3) == 0) {
    DirectiveVar();
  } else {
    return 0;
  }
  return 1;
}

// Names joined left to right by "||" and "&&", without precedence; "ifdef" alone is false.
int32 CQInterpreter::EvalCondition() {
  const char* name = NextArg();
  if (name == nullptr) return 0;
  int32 value = IsMacroTrue(name);
  for (;;) {
    const char* op = NextArg();
    if (op == nullptr) break;
    const bool isOr = std::strncmp(op, "||", 2) == 0;
    const bool isAnd = std::strncmp(op, "&&", 2) == 0;
    if (!isOr && !isAnd) break;
    const int32 next = IsMacroTrue(NextArg());
    // With A true and B and C false, "A || B && C" gives (1 || 0) && 0 = 0, where C precedence
    // would give 1. An operator without a right-hand name reads as false, since
    // IsMacroTrue(nullptr) is 0.
    value = isOr ? (value || next) : (value && next);
  }
  return value;
}

void CQInterpreter::DirectiveSource() {
  const char* arg = NextArg();
  if (arg == nullptr) return;
  const std::string name = arg;
  // The outermost script runs with an empty stack and a script nested 32 deep sees 32 records, so
  // its own source line is refused.
  if (static_cast<int32>(sourceStack_.size()) >= QINT_MAX_SOURCE_DEPTH) {
    ReportError("%s %s FAILED: scripts nested more than %d deep", tokens_[0], name.c_str(),
                QINT_MAX_SOURCE_DEPTH);
    return;
  }
  // A script that sources itself twice would otherwise double its work at every level.
  if (currentStream_ == nullptr) sourceRuns_ = 0;
  if (++sourceRuns_ > QINT_MAX_SOURCE_RUNS) {
    ReportError("%s %s FAILED: more than %d scripts sourced in one run", tokens_[0], name.c_str(),
                QINT_MAX_SOURCE_RUNS);
    return;
  }
  std::string path;
  if (!qIntPathConfine(name.c_str(), QINT_PATH_READ, &path)) {
    ReportError("%s %s FAILED: path outside the game's data folders", tokens_[0], name.c_str());
    return;
  }
  // The sourced lines reuse the line state; this line still needs its own afterwards.
  const std::string line = line_, raw = rawLine_;
  // Tokens are kept as offsets because restoring line_ may put the text at another address. For
  // "source b.vs" the offsets are 0 and 7, and they are added to the new line_.data() afterwards.
  size_t offsets[QINT_MAX_TOKENS];
  const int32 count = tokenCount_;
  for (int32 i = 0; i < count; ++i) offsets[i] = static_cast<size_t>(tokens_[i] - line_.data());
  const int32 next = nextArg_, error = errorFlag_, unhandled = unhandled_;
  RunFileAs(name.c_str(), path.c_str());
  line_ = line;
  rawLine_ = raw;
  tokenCount_ = count;
  for (int32 i = 0; i < count; ++i) tokens_[i] = line_.data() + offsets[i];
  nextArg_ = next;
  // The sourced lines share the error flag: an error on the file's last line is this line's too,
  // so that OnError hears of it for the source line.
  errorFlag_ = error | errorFlag_;
  unhandled_ = unhandled;
  quit_ = 0;  // a Quit inside the sourced file ends only that file
}

void CQInterpreter::DirectiveMkdir() {
  const char* arg = NextArg();
  if (arg == nullptr) return;
  const std::string name = arg;
  std::string path;
  // A refused path is reported with EACCES, so it reads like a failure of the file system itself.
  if (!qIntPathConfine(name.c_str(), QINT_PATH_WRITE, &path)) {
    ReportError("%s %s FAILED (errno == %d)", tokens_[0], name.c_str(), EACCES);
    return;
  }
  std::error_code ec;
  // The error_code overload reports failure without throwing. It makes one level only, so the
  // parent must exist, and a folder that is already there is no error.
  std::filesystem::create_directory(path, ec);
  if (ec) ReportError("%s %s FAILED (errno == %d)", tokens_[0], name.c_str(), ec.value());
}

void CQInterpreter::DirectiveWho() {
  Print("%d Macros", static_cast<int32>(macros_.size()));
  for (const qIntMacro& m : macros_) Print("%12s: %s", m.name.c_str(), m.value.c_str());
  Print("%d Variables", static_cast<int32>(variables_.size()));
  for (const qIntVariable& v : variables_) PrintVariable(&v);
}

void CQInterpreter::DirectiveVar() {
  const char* name = NextArg();
  const qIntVariable* var = FindVariable(name);
  if (var == nullptr) {
    Print("Can't find variable ( %s )", name != nullptr ? name : "");
    return;
  }
  const char* how = NextArg();
  if (how == nullptr || (std::strncmp(how, "set", 3) != 0 && how[0] != '=')) {
    CountNotUnderstood();
    return;
  }
  // AddVariable admits just three types and no null storage, so the writes below need no check and
  // the default case means a string.
  switch (var->type) {
    case QINT_VAR_INT:
      *static_cast<int32*>(var->storage) = GetIntArg();
      break;
    case QINT_VAR_FLOAT:
      *static_cast<float*>(var->storage) = GetFloatArg();
      break;
    default:
      Print("Can't modify string variables (yet!)");
      break;
  }
  PrintVariable(var);
}

// ---- Arguments ----

const char* CQInterpreter::SubstituteMacros(const char* token) {
  // A token without a pair of percent signs is returned as it stands, so "50%" passes unchanged.
  // With DIR set to "maps", "%DIR%/a.vw" becomes "maps/a.vw" in substituted_.
  const char* open = std::strchr(token, '%');
  if (open == nullptr || std::strchr(open + 1, '%') == nullptr) return token;
  substituted_.clear();
  const char* p = token;
  for (;;) {
    open = std::strchr(p, '%');
    const char* close = open != nullptr ? std::strchr(open + 1, '%') : nullptr;
    if (close == nullptr) {
      substituted_.append(p);
      break;
    }
    substituted_.append(p, static_cast<size_t>(open - p));
    const std::string name(open + 1, static_cast<size_t>(close - open - 1));
    const char* value = FindMacro(name.c_str());
    // An undefined macro vanishes from the result. Inserted values are not scanned again, so a
    // macro that contains its own name cannot loop.
    if (value != nullptr) substituted_.append(value);
    p = close + 1;
  }
  return substituted_.c_str();
}

// The result may lie in substituted_, which the next substitution overwrites; a caller that needs
// two arguments at once must copy the first.
const char* CQInterpreter::NextArg() {
  if (nextArg_ < 1 || nextArg_ >= tokenCount_) return nullptr;
  return SubstituteMacros(tokens_[nextArg_++]);
}

int32 CQInterpreter::GetIntArg() {
  const char* s = NextArg();
  if (s == nullptr) return 0;
  // Text after the digits is ignored and a word without digits gives 0. strtol saturates by itself
  // and the limits below finish the job: 3000000000 becomes 2147483647.
  const long v = std::strtol(s, nullptr, 10);
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32>(v);
}

float CQInterpreter::GetFloatArg() {
  const char* s = NextArg();
  if (s == nullptr) return 0.0f;
  // The value is read as a double so that the range can be tested before narrowing; C++ leaves the
  // conversion of an out-of-range double to float undefined.
  const double v = std::strtod(s, nullptr);
  // Out of float range becomes infinity, as the conversion of the hardware gives.
  if (v > FLT_MAX) return INFINITY;
  if (v < -FLT_MAX) return -INFINITY;
  return static_cast<float>(v);
}

int32 CQInterpreter::GetBoolArg() {
  const char* s = NextArg();
  if (s == nullptr) return 0;
  return EqualsIgnoringCase(s, "on") || EqualsIgnoringCase(s, "true") ? 1 : 0;
}

int32 CQInterpreter::ArgCount() const { return tokenCount_ > 0 ? tokenCount_ - 1 : 0; }

const char* CQInterpreter::GetKeyword() const { return tokenCount_ > 0 ? tokens_[0] : nullptr; }

// An n of 0 matches whatever keyword is present, and a keyword shorter than n matches only if name
// ends at the same place.
int32 CQInterpreter::KeywordIs(const char* name, int32 n) const {
  const char* k = GetKeyword();
  if (k == nullptr || name == nullptr || n < 0) return 0;
  return std::strncmp(k, name, static_cast<size_t>(n)) == 0 ? 1 : 0;
}

int32 CQInterpreter::KeywordEquals(const char* name) const {
  const char* k = GetKeyword();
  return k != nullptr && name != nullptr && std::strcmp(k, name) == 0 ? 1 : 0;
}

const char* CQInterpreter::Token(int32 i) const { return i >= 0 && i < tokenCount_ ? tokens_[i] : nullptr; }

BOOL CQInterpreter::CheckArgs(int32 minimum, int32 nodeClass, const vwNode* node) {
  const char* keyword = GetKeyword() != nullptr ? GetKeyword() : "";
  // Every fault of the line is reported, the node's and then the argument count's.
  BOOL ok = TRUE;
  if (nodeClass != 0) {
    if (node == nullptr) {
      ReportError("Interp: keyword [%s] has NULL node to work with", keyword);
      ok = FALSE;
    } else if (node->classType != nodeClass) {
      ReportError("Interp: keyword [%s] has node [%s] of class=%d, expected=%d", keyword, node->description,
                  node->classType, nodeClass);
      ok = FALSE;
    }
  }
  // ArgCount does not depend on the cursor, so the check gives the same answer before and after
  // arguments have been read.
  if (ArgCount() < minimum) {
    ReportError("Interp: keyword [%s] requires (%d) args, found (%d) args", keyword, minimum, ArgCount());
    ok = FALSE;
  }
  return ok;
}

// ---- Messages ----

void CQInterpreter::PrintV(const char* format, va_list args) {
  // Without a callback the text is dropped, but ReportError has already set errorFlag_, so OnError
  // still hears of the line.
  if (print_ != nullptr) print_(format, args);
}

void CQInterpreter::Print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  PrintV(format, args);
  va_end(args);
}

void CQInterpreter::ReportError(const char* format, ...) {
  errorFlag_ = 1;
  va_list args;
  va_start(args, format);
  PrintV(format, args);
  va_end(args);
}

void CQInterpreter::PrintTokens() {
  // This writes straight to standard output and does not pass through the print callback.
  for (int32 i = 0; i < tokenCount_; ++i) std::printf("%s ", tokens_[i]);
  std::printf("\n");
}

void CQInterpreter::PrintNodeTree(const vwNode* node, int32 indent) {
  if (node == nullptr) return;
  // A graph without cycles can still be deep; stop where every other walk stops.
  if (indent > 2 * vwNODE_MAX_DEPTH) return;
  // The width is a minimum for a one-blank string, so an indent of 0 still prints one blank and an
  // indent of 4 prints four.
  Print("%*s%s", indent, " ", node->description);
  for (int32 i = 0; i < node->childCount; ++i) PrintNodeTree(node->children[i], indent + 2);
}

// ---- Macros and variables ----

const char* CQInterpreter::FindMacro(const char* name) const {
  if (name == nullptr) return nullptr;
  for (const qIntMacro& m : macros_) {
    // The pointer refers to the stored value and can dangle once SetMacro changes that macro or
    // grows the list.
    if (m.name == name) return m.value.c_str();
  }
  return nullptr;
}

int32 CQInterpreter::SetMacro(const char* name, const char* value) {
  // A set line without a value ends here, and the macro keeps its earlier value.
  if (name == nullptr || value == nullptr) return 0;
  for (qIntMacro& m : macros_) {
    if (m.name == name) {
      // Replacing in place keeps names unique, so the first match in FindMacro is the only one.
      m.value = value;
      return 1;
    }
  }
  macros_.push_back({name, value});
  return 1;
}

int32 CQInterpreter::IsMacroTrue(const char* name) const {
  const char* v = FindMacro(name);
  return v != nullptr && std::strcmp(v, "TRUE") == 0 ? 1 : 0;
}

int32 CQInterpreter::AddVariable(const char* name, int32 type, void* storage) {
  // The storage remains the host's and must outlive its registration, because var and who
  // dereference it later.
  if (name == nullptr || storage == nullptr || type < QINT_VAR_INT || type > QINT_VAR_STRING) return 0;
  for (qIntVariable& v : variables_) {
    if (v.name == name) {
      // Type and storage change together; an old type with new storage would make DirectiveVar
      // write through the wrong pointer type.
      v.type = type;
      v.storage = storage;
      return 1;
    }
  }
  variables_.push_back({name, type, storage});
  return 1;
}

const qIntVariable* CQInterpreter::FindVariable(const char* name) const {
  if (name == nullptr) return nullptr;
  for (const qIntVariable& v : variables_) {
    if (v.name == name) return &v;
  }
  return nullptr;
}

void CQInterpreter::PrintVariable(const qIntVariable* v) {
  if (v == nullptr) return;
  switch (v->type) {
    case QINT_VAR_INT:
      Print("%s = (int) %d", v->name.c_str(), *static_cast<const int32*>(v->storage));
      break;
    case QINT_VAR_FLOAT:
      Print("%s = (float) %f", v->name.c_str(), static_cast<double>(*static_cast<const float*>(v->storage)));
      break;
    default: {
      // For a string the storage holds the address of the host's char pointer, so the text printed
      // is whatever it points to now, and a null pointer prints as empty.
      const char* text = *static_cast<char* const*>(v->storage);
      Print("%s = (char*)\"%s\"", v->name.c_str(), text != nullptr ? text : "");
      break;
    }
  }
}
