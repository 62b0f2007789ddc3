// qInterp: the scene-script interpreter.
//
// Reads scene scripts (.vs, .vw) line by line, cuts each line into tokens, substitutes %name%
// macros in arguments, carries out its own directives (ifdef/ifndef/endif, set, source, mkdir,
// Quit, who, var) and hands every other line to the host hooks around the keyword dispatcher.
// Scripts may come from the compiled-script cache instead of their text (format below; the
// tool scriptc writes it with this module's own tokeniser, nothing in the program does).
//
// Owns: per interpreter, its macros, host variables, source stack, cache stream and entries,
// the keyword work area and the current node; module-wide, the keyword table and the folders
// that script-supplied paths are confined to (qIntPath*).
// Fixed limits: a line holds at most 1023 characters and 16 tokens; `source` nests at most 32
// deep and runs at most 1024 times within one outermost script; a cache entry's path holds at
// most 119 characters.
// Threads: main thread only (it runs while a mission loads).
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "qtypes.h"

struct qList;
struct vwNode;
class CQInterpreter;

enum : int32 {
  QINT_MAX_TOKENS = 16,
  QINT_LINE_SIZE = 1024,  // line buffer; a line holds QINT_LINE_SIZE - 1 characters
  QINT_MAX_SOURCE_DEPTH = 32,
  QINT_MAX_SOURCE_RUNS = 1024,  // `source` lines carried out in one outermost script run
  QINT_WORK_AREA_SIZE = 472,
};

// ---- Compiled-script cache ----
// All integers int32 little-endian: magic, version, entry count N, N entries of 128 bytes
// {path[120] zero-terminated, modification time (seconds), offset of the first line record},
// then the line records: {length L, token count, L bytes of zero-terminated tokens}; L == 0
// ends a script. A record longer than QINT_CACHE_MAX_RECORD bytes or with more than 16 tokens
// makes the whole cache invalid.
enum : int32 {
  QINT_CACHE_MAGIC = 0x08971119,
  QINT_CACHE_VERSION = 7,
  QINT_CACHE_HEADER_SIZE = 12,
  QINT_CACHE_ENTRY_SIZE = 128,
  QINT_CACHE_PATH_SIZE = 120,
  QINT_CACHE_MAX_RECORD = QINT_LINE_SIZE - 1,
};

struct qIntCacheEntry {
  char path[QINT_CACHE_PATH_SIZE];  // as the scripts name it
  int32 modTime;                    // qIntFileTime of the script when the cache was made
  int32 offset;                     // first line record
};

// The modification time the cache stores for a script: seconds since 1970 (cut to 32 bits);
// -1 when the file does not exist. Windows-style paths are accepted.
int32 qIntFileTime(const char* path);

// ---- Tokens ----

// Cuts line in place into at most 16 tokens: the line ends at its first '#' or newline;
// leading white space is skipped; comma, blank, tab and newline end a token, and white space
// after a delimiter is skipped (so "a , b" gives a, an empty token, b). Returns the count.
int32 qIntTokenise(char* line, char* tokens[QINT_MAX_TOKENS]);
// Reads one text line (up to and including '\n', a "\r\n" read as "\n"; stopping early at a
// zero byte or at QINT_LINE_SIZE - 1 characters) into buffer, zero-terminated. false when the
// read hit the end of the file (what was read is still in buffer).
bool qIntReadTextLine(std::FILE* stream, char buffer[QINT_LINE_SIZE]);

// ---- Paths given by scripts ----
// Scripts are data that can be replaced from outside, so every path a script names for the
// interpreter or a keyword to open, create or delete must lie inside the game's folders. A path
// is refused when it is absolute (a leading separator or a drive "X:"), empty, or when, taken
// from the base folder (the working folder unless set) and with its ".." parts folded, it does
// not lie inside one of the roots of its kind. The check is on the path's spelling: scripts
// cannot make links, so none are followed.

enum qIntPathAccess : int32 {
  QINT_PATH_READ = 0,   // scripts and data files read: <install root>/data
  QINT_PATH_WRITE = 1,  // folders made, files deleted or written: the data folder and the
                        // user's data folder
};
// 1 and the usable (Unix, letter case resolved) path in *out; 0, with a diagnostic naming
// the path and the reason, when refused.
int32 qIntPathConfine(const char* path, int32 access, std::string* out);
// ';'-separated roots of one kind; null puts the default back.
void qIntPathSetRoots(int32 access, const char* roots);
// The folder relative paths start from; null: the working folder at each check.
void qIntPathSetBase(const char* dir);
// Default roots and base again.
void qIntPathReset();

// ---- Keyword table ----
// The dispatcher matches a line's first token against every registered keyword: kPrefix when
// the token begins with the name, kExact when it equals it, kFirst when their first `length`
// characters agree. When several match, the longest comparison wins (an exact match compares
// the terminating zero too, so it beats a prefix match of the same name); on a tie the first
// registered. Letter case counts.

enum qIntMatch : int32 { QINT_MATCH_PREFIX = 0, QINT_MATCH_EXACT = 1, QINT_MATCH_FIRST = 2 };

struct qIntKeyword {
  const char* name;
  int32 match;   // qIntMatch
  int32 length;  // characters compared by QINT_MATCH_FIRST; ignored otherwise
  void (*run)(CQInterpreter& in);
};

// One group of keywords. onRunEnd, when set, is called whenever an outermost script run ends
// (RunFile with no outer script), so a group can drop pointers it kept between lines.
struct qIntKeywordTable {
  const qIntKeyword* entries;
  int32 count;
  void (*onRunEnd)(CQInterpreter& in);
};

// The registered groups (qinterp_parse.cpp holds the list: the one place a group is added).
const qIntKeywordTable* const* qIntKeywordTables(int32* count);
// The winning keyword for token among tables, or null.
const qIntKeyword* qIntMatchKeyword(const qIntKeywordTable* const* tables, int32 tableCount,
                                    const char* token);
// Diagnostics of the keywords (severity QERR_WARNING, reported from the dispatcher's file).
void qIntDiag(const char* format, ...) __attribute__((format(printf, 1, 2)));

// ---- Interpreter ----

enum qIntVarType : int32 { QINT_VAR_INT = 0, QINT_VAR_FLOAT = 1, QINT_VAR_STRING = 2 };

struct qIntMacro {
  std::string name;
  std::string value;
};

struct qIntVariable {
  std::string name;
  int32 type;     // qIntVarType
  void* storage;  // int32*, float* or char** of the host
};

// Receives every message of Print and ReportError.
using qIntPrintCallback = void (*)(const char* format, va_list args);

class CQInterpreter {
 public:
  // Copies both strings (null counts as empty); empty tables, no current node.
  CQInterpreter(const char* cacheFileName, const char* cacheSearchPath);
  virtual ~CQInterpreter();
  CQInterpreter(const CQInterpreter&) = delete;
  CQInterpreter& operator=(const CQInterpreter&) = delete;

  // ---- Host hooks ----
  // Before the dispatcher: 0 when the host handled the line. Base: counts the line unhandled
  // once and returns 1.
  virtual int32 PreKeyword(const char* keyword);
  // After the dispatcher. Base: as PreKeyword.
  virtual int32 PostKeyword(const char* keyword);
  // After a line on which an error was reported. Base: 0.
  virtual int32 OnError(const char* keyword);

  // Frees macros, variables and the source stack, the cache directory list, forgets the
  // scroll node and list, resets the count of files read. The cache stays open.
  void Clear();

  // Runs a whole script, from the cache when it holds an up-to-date entry, else as text.
  // 1 when found and read, 0 when it cannot be opened (no message).
  int32 RunFile(const char* path);
  // Reads and processes lines until the end or Quit; 0 for a null stream.
  int32 RunStream(std::FILE* stream, int32 cached);
  // Tokenises and processes one line; 0 after Quit, else 1.
  int32 ProcessLine(const char* line);

  // ---- Argument readers (each takes the next token, macros substituted) ----
  const char* NextArg();                             // null when the line has no more
  int32 GetIntArg();                                 // atoi, 0 when missing
  float GetFloatArg();                               // atof, 0.0 when missing
  int32 GetBoolArg();                                // 1 for "on" or "true" in any letter case, else 0
  int32 ArgCount() const;                            // tokens after the keyword
  const char* GetKeyword() const;                    // token 0, or null
  int32 KeywordIs(const char* name, int32 n) const;  // first n characters equal (strncmp)
  int32 KeywordEquals(const char* name) const;
  const char* Token(int32 i) const;  // raw token i, or null
  int32 TokenCount() const { return tokenCount_; }

  // Keywords that need a node of one class (nodeClass 0: any node or none). Reports and
  // returns FALSE for a null node, a node of another class or fewer than minimum arguments.
  BOOL CheckArgs(int32 minimum, int32 nodeClass, const vwNode* node);

  void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void ReportError(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void CountNotUnderstood() { ++unhandled_; }

  // ---- Macros and host variables ----
  const char* FindMacro(const char* name) const;        // exact name; null when undefined
  int32 SetMacro(const char* name, const char* value);  // 0 when either is null
  int32 IsMacroTrue(const char* name) const;            // value exactly "TRUE"
  // Registers a host variable (a name registered again gets the new storage); 0 for a null
  // name or storage or an unknown type.
  int32 AddVariable(const char* name, int32 type, void* storage);
  const qIntVariable* FindVariable(const char* name) const;
  void PrintVariable(const qIntVariable* variable);

  // Every token unsubstituted, each followed by a blank, then "\n", on the standard output.
  void PrintTokens();
  // The node's description indented, then its children two further.
  void PrintNodeTree(const vwNode* node, int32 indent);

  // Texture scrolling of the node's model at u, v speed: every frame by the node's own action
  // callback, or (always) by the interpreter's "ScrollAlways" node, which scrolls every node
  // of its scroll list. FALSE for a null node, a node without a model, or a full node array.
  BOOL SetScroll(vwNode* node, float uSpeed, float vSpeed, BOOL always);
  vwNode* ScrollNode() const { return scrollNode_; }

  // The built-in dispatcher: matches token 0 against the keyword table and runs it. Always 1.
  int32 RunKeyword(const char* keyword);

  // ---- State ----
  void SetPrintCallback(qIntPrintCallback callback) { print_ = callback; }
  vwNode* CurrentNode() const { return currentNode_; }
  void SetCurrentNode(vwNode* node) { currentNode_ = node; }
  // The keywords' zeroed work area (the polygon being built).
  void* WorkArea() { return workArea_; }
  int32 FilesRead() const { return filesRead_; }
  int32 SkipDepth() const { return skipDepth_; }
  int32 Unhandled() const { return unhandled_; }
  int32 ErrorFlag() const { return errorFlag_; }
  int32 CachedMode() const { return cachedMode_; }
  int32 SourceDepth() const { return static_cast<int32>(sourceStack_.size()); }
  int32 Verbose() const { return verbose_; }
  void SetVerbose(int32 on) { verbose_ = on; }

 private:
  struct SourceRecord {
    std::FILE* stream;
    long position;
    int32 cached;
  };

  int32 RunFileAs(const char* name, const char* openPath);
  int32 ProcessTokens();
  int32 RunDirective();  // 1 when token 0 was a directive (or the line was skipped)
  int32 EvalCondition();
  const char* SubstituteMacros(const char* token);
  void PrintV(const char* format, va_list args);
  void DirectiveSource();
  void DirectiveMkdir();
  void DirectiveWho();
  void DirectiveVar();

  // Scrolling (qinterp_scroll.cpp).
  static void ScrollNodeTick(vwNode* node);
  static void ScrollAlwaysTick(vwNode* node);
  bool ScrollNodeAlive() const;
  void ReleaseScrollNode();

  // Cache (qinterp_cache.cpp).
  int32 OpenCache();
  std::FILE* OpenCachedScript(const char* path);
  void CloseCache();
  bool ReadCachedLine(std::FILE* stream);

  int32 tokenCount_ = 0;
  int32 nextArg_ = 1;
  int32 errorFlag_ = 0;
  int32 unhandled_ = 0;
  int32 quit_ = 0;
  std::string line_;     // the current line up to its comment (text) or the record's tokens
  std::string rawLine_;  // the current text line as read, for reports
  char* tokens_[QINT_MAX_TOKENS] = {};
  std::string substituted_;  // the last substitution's result
  std::vector<qIntMacro> macros_;
  std::vector<qIntVariable> variables_;
  qIntPrintCallback print_ = nullptr;
  std::string cacheSearchPath_;
  std::string cacheFileName_;
  qList* cacheDirs_ = nullptr;
  std::FILE* cacheStream_ = nullptr;
  int32 cacheMagic_ = 0;
  int32 cacheVersion_ = 0;
  std::vector<qIntCacheEntry> cacheEntries_;
  int32 cachedMode_ = 0;
  std::FILE* currentStream_ = nullptr;
  std::vector<SourceRecord> sourceStack_;
  alignas(16) unsigned char workArea_[QINT_WORK_AREA_SIZE] = {};
  vwNode* scrollNode_ = nullptr;
  std::vector<vwNode*> scrollList_;
  int32 filesRead_ = 0;
  int32 sourceRuns_ = 0;
  int32 skipDepth_ = 0;
  vwNode* currentNode_ = nullptr;
  int32 verbose_ = 0;
};
