// qInterp keywords that act on the interpreter itself or the data reader's search path.
#include "qInterp/qinterp_kw.h"
#include "qReader/qreader.h"

namespace {

void Echo(CQInterpreter& in) { in.PrintTokens(); }

// Read and kept; nothing else depends on it.
void Verbose(CQInterpreter& in) { in.SetVerbose(in.GetBoolArg()); }

void PrintTree(CQInterpreter& in) {
  if (in.CurrentNode() == nullptr) in.Print("No current node");
  in.PrintNodeTree(in.CurrentNode(), 2);
}

void RdrSetPath(CQInterpreter& in) { qRdrSetPath(in.NextArg()); }
void RdrAddPath(CQInterpreter& in) { qRdrAddPath(in.NextArg()); }

const qIntKeyword kKeywords[] = {
    {"Echo", QINT_MATCH_PREFIX, 0, Echo},
    {"echo", QINT_MATCH_PREFIX, 0, Echo},
    {"Verbose", QINT_MATCH_PREFIX, 0, Verbose},
    {"PrintTree", QINT_MATCH_EXACT, 0, PrintTree},
    {"RdrSetPath", QINT_MATCH_PREFIX, 0, RdrSetPath},
    {"RdrAddPath", QINT_MATCH_PREFIX, 0, RdrAddPath},
};

}  // namespace

const qIntKeywordTable qIntKwScriptTable = {
    kKeywords, static_cast<int32>(sizeof kKeywords / sizeof kKeywords[0]), nullptr};
