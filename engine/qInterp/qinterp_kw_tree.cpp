// qInterp keywords that work on whole subtrees and on world database files.
#include <string>

#include "qClass/cls_copy.h"
#include "qClass/cls_file.h"
#include "qClass/qclass.h"
#include "qInterp/qinterp_int.h"
#include "qInterp/qinterp_kw.h"

namespace {

// Runs the script commands that search or delete subtrees, set a node's lighting, and read or
// write world files. The tree commands look a node up by name and either make it current or delete
// it, and they report a name that is not found. The file commands obtain a confined path first and
// open only that path, never the name as typed.
const char* Text(const char* s) { return s != nullptr ? s : ""; }
const char* Description(const vwNode* node) { return node != nullptr ? node->description : "NULL"; }

void FindSubNode(CQInterpreter& in) {
  const char* name = in.NextArg();
  vwNode* node = in.CurrentNode() != nullptr && name != nullptr ? vwNodeFindSubNode(in.CurrentNode(), name) : nullptr;
  // Set even when the search fails: the current node becomes null, so later lines do not go on
  // changing the node that was current before.
  in.SetCurrentNode(node);
  if (node == nullptr) in.ReportError("FindSubNode %s: FAILED", Text(name));
}

void DeleteChild(CQInterpreter& in) {
  const char* name = in.NextArg();
  vwNode* cur = in.CurrentNode();
  // The search starts at the current node, unlike DeleteTree, which looks through all nodes.
  vwNode* child = cur != nullptr && name != nullptr ? vwNodeFindSubNode(cur, name) : nullptr;
  if (cur == nullptr || child == nullptr) {
    qIntDiag("interp: DeleteChild (%s, %s) --> NULL NODE", Description(cur), Text(name));
    return;
  }
  vwNodeDeleteChild(cur, child);
}

void DeleteTree(CQInterpreter& in) {
  const char* name = in.NextArg();
  vwNode* node = name != nullptr ? vwListFindNode(vwLIST_ALL, name) : nullptr;
  if (node == nullptr) {
    qIntDiag("interp: DeleteTree (%s) --> NULL NODE", Text(name));
    return;
  }
  vwNodeDeleteTree(node);
  // Nothing of a deleted tree may stay current.
  if (!vwNodeIsInUse(in.CurrentNode())) in.SetCurrentNode(nullptr);
}

void ReadWorldFile(CQInterpreter& in) {
  // A missing name becomes an empty string, so neither Confined nor the error message gets a null
  // pointer.
  const char* name = Text(in.NextArg());
  std::string path;
  if (!qint::Confined(in, name, QINT_PATH_READ, &path)) return;  // inside the data folder
  // Any result other than 0 counts as failure, and the message shows the name from the script.
  if (vClsReadFile(path.c_str()) != 0) in.ReportError("%s %s FAILED", in.GetKeyword(), name);
}

void WriteWorldFile(CQInterpreter& in) {
  const char* name = Text(in.NextArg());
  std::string path;
  if (!qint::Confined(in, name, QINT_PATH_WRITE, &path)) return;  // data or output folders
  // The node lists are updated and swept before the file is written, so keep these calls ahead of
  // it.
  vwListUpdateNodes();
  vwListSweepAll();
  if (vClsWriteFile(path.c_str()) != 0) in.ReportError("%s %s FAILED", in.GetKeyword(), name);
}

constexpr int32 P = QINT_MATCH_PREFIX;

// No name here begins with another, so a token matches at most one of these rows.
const qIntKeyword kKeywords[] = {
    {"FindSubNode", P, 0, FindSubNode},
    {"DeleteChild", P, 0, DeleteChild},
    {"DeleteTree", P, 0, DeleteTree},
    {"NodeSetLighting", P, 0, [](CQInterpreter& in) { vwNodeSetLighting(in.CurrentNode(), in.GetBoolArg()); }},
    {"VexalReadQBDFile", P, 0, ReadWorldFile},
    {"VexalWriteQBDFile", P, 0, WriteWorldFile},
};

}  // namespace

const qIntKeywordTable qIntKwTreeTable = {
    kKeywords, static_cast<int32>(sizeof kKeywords / sizeof kKeywords[0]), nullptr};
