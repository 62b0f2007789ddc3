// qInterp keyword groups: the tables that qinterp_parse.cpp lists. Each group lives in its own
// qinterp_kw_*.cpp file and reads its arguments with the interpreter's readers.
#pragma once

#include "qInterp/qinterp.h"

// Echo, echo, Verbose, PrintTree and the data reader's search path.
extern const qIntKeywordTable qIntKwScriptTable;
