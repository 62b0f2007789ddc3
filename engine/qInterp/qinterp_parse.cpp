// qInterp dispatcher: the keyword table of the scene scripts and the matching of a line's
// first token against it.
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "qError/qerror.h"
#include "qInterp/qinterp.h"
#include "qInterp/qinterp_kw.h"

namespace {

// Every keyword group of the scripts. A new group adds its table here and nowhere else.
const qIntKeywordTable* const kTables[] = {
    &qIntKwScriptTable,
    &qIntKwNodeTable,
    &qIntKwSceneTable,
    &qIntKwModelTable,
    &qIntKwFileTable,
    &qIntKwTreeTable,
};
constexpr int32 kTableCount = static_cast<int32>(sizeof kTables / sizeof kTables[0]);

// Characters a match compared, or 0 when the keyword does not match token.
size_t MatchLength(const qIntKeyword& k, const char* token) {
  // Every kind of match compares the first character: most keywords end here, cheaply.
  if (token[0] != k.name[0]) return 0;
  const size_t n = std::strlen(k.name);
  switch (k.match) {
    case QINT_MATCH_EXACT:
      return std::strcmp(token, k.name) == 0 ? n + 1 : 0;
    case QINT_MATCH_FIRST: {
      const size_t m = k.length < 0 ? 0 : static_cast<size_t>(k.length);
      const size_t compared = m < n + 1 ? m : n + 1;
      return compared > 0 && std::strncmp(token, k.name, compared) == 0 ? compared : 0;
    }
    default:
      return n > 0 && std::strncmp(token, k.name, n) == 0 ? n : 0;
  }
}

}  // namespace

const qIntKeywordTable* const* qIntKeywordTables(int32* count) {
  if (count != nullptr) *count = kTableCount;
  return kTables;
}

const qIntKeyword* qIntMatchKeyword(const qIntKeywordTable* const* tables, int32 tableCount,
                                    const char* token) {
  if (tables == nullptr || token == nullptr) return nullptr;
  const qIntKeyword* best = nullptr;
  size_t bestLength = 0;
  auto consider = [&](const qIntKeyword* k) {
    const size_t length = MatchLength(*k, token);
    if (length > bestLength) {
      best = k;
      bestLength = length;
    }
  };
  if (tables == kTables && tableCount == kTableCount) {
    // Every line of every script comes here: the registered keywords (fixed for the program's
    // life) are indexed by their first character, the only ones that can match, in
    // registration order.
    static const auto* const byFirst = [] {
      auto* index = new std::vector<const qIntKeyword*>[256];
      for (const qIntKeywordTable* table : kTables) {
        for (int32 i = 0; i < table->count; ++i) {
          index[static_cast<unsigned char>(table->entries[i].name[0])].push_back(&table->entries[i]);
        }
      }
      return index;
    }();
    for (const qIntKeyword* k : byFirst[static_cast<unsigned char>(token[0])]) consider(k);
    return best;
  }
  for (int32 t = 0; t < tableCount; ++t) {
    const qIntKeywordTable* table = tables[t];
    if (table == nullptr) continue;
    for (int32 i = 0; i < table->count; ++i) consider(&table->entries[i]);
  }
  return best;
}

int32 CQInterpreter::RunKeyword(const char* keyword) {
  if (keyword == nullptr) return 1;
  int32 count = 0;
  const qIntKeywordTable* const* tables = qIntKeywordTables(&count);
  const qIntKeyword* k = qIntMatchKeyword(tables, count, keyword);
  if (k != nullptr) {
    k->run(*this);
  } else if (keyword[0] != 'I' && std::strncmp(keyword, "SEQ", 3) != 0) {
    // Lines starting with "I" and unknown SEQ words are accepted silently.
    CountNotUnderstood();
  }
  return 1;
}

void qIntDiag(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  qErrPrintf(QERR_WARNING, __FILE__, __LINE__, "%s", text);
}
