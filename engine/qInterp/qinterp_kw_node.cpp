// qInterp keywords that make nodes, find them, link them and set their shared flags, and the
// listing keywords.
#include <cstdio>
#include <cstring>

#include "qClass/qclass.h"
#include "qInterp/qinterp_kw.h"

namespace {

// Every creating keyword: the new node (or null when the array is full) becomes current and
// gets the line's name.
void Created(CQInterpreter& in, vwNode* node) {
  // Set before the null check, so a failed creation leaves no current node and the script's
  // following lines cannot alter the one selected earlier.
  in.SetCurrentNode(node);
  const char* name = in.NextArg();
  if (node != nullptr && name != nullptr) vwNodeSetDescription(node, name);
}

// A missing name gives null without a search, so callers treat it the same as a name that was not
// found.
vwNode* Named(int32 list, const char* name) {
  return name != nullptr ? vwListFindNode(list, name) : nullptr;
}

// Makes an absent argument printable, since passing null to a %s conversion is undefined.
const char* Text(const char* s) { return s != nullptr ? s : ""; }

void FindNode(CQInterpreter& in) {
  const char* name = in.NextArg();
  vwNode* node = Named(vwLIST_ALL, name);
  // A failed search also clears the current node, so later lines do not act on the previous
  // selection.
  in.SetCurrentNode(node);
  if (node == nullptr) in.ReportError("FindNode %s: FAILED", Text(name));
}

void AddChild(CQInterpreter& in) {
  const char* name = in.NextArg();
  const char* keyword = in.GetKeyword();
  vwNode* child = Named(vwLIST_ALL, name);
  // The missing parent is tested first, so when both nodes are absent only this message appears. A
  // line without a name ends in the branch below, with empty brackets.
  if (in.CurrentNode() == nullptr) {
    in.ReportError("%s %s FAILED because current node is NULL", keyword, Text(name));
  } else if (child == nullptr) {
    in.ReportError("%s %s FAILED because node [%s] wasn't found", keyword, Text(name), Text(name));
  } else {
    vwNodeAddChild(in.CurrentNode(), child);
  }
}

// Frees a node by name, with a delete call chosen by its class. Unlike FindNode, it passes over an
// unknown name without a report.
void FreeNode(CQInterpreter& in) {
  const char* name = in.NextArg();
  vwNode* node = Named(vwLIST_ALL, name);
  if (node == nullptr) return;
  // Starts as failed so that a class without a case below also reaches the error message after the
  // switch.
  vwNodeStatus status = vwSTATUS_FAILED;
  switch (node->classType) {
    case vwCLASS_CAMERA:
    case vwCLASS_WINDOW:
    case vwCLASS_OBJECT3D: {
      // The node array keeps a slot that still shows a model, off every list but never freed:
      // let the model go first (freed once no other node shows it).
      Model3D* model = node->graphics;
      // A node that still has a parent or child keeps its model here; only a fully unlinked one
      // gives it up.
      if (model != nullptr && node->parentCount == 0 && node->childCount == 0) {
        vwNodeSetGraphicsData(node, nullptr);
        // The count is read after the node lets go, so it covers only the remaining users. With
        // two unlinked nodes showing one model, freeing the first leaves the model alone and
        // freeing the second frees it.
        if (vModGetRefCount(model) == 0) vModFreeModel(model);
      }
      status = vwObject3DDelete(node);
      break;
    }
    case vwCLASS_WORLD:
      status = vwWorldDelete(node);
      break;
    default:
      std::printf("Unrecognized node class = %d\n", node->classType);
      break;
  }
  if (status != vwSTATUS_OK) std::printf("   Error freeing node %s\n", Text(name));
  // A freed current node must not be used by the following lines.
  if (!vwNodeIsInUse(in.CurrentNode())) in.SetCurrentNode(nullptr);
}

void PrintNodeCount(CQInterpreter& in) {
  // The prefix must not be null, because null tells the search below to continue.
  const char* prefix = Text(in.NextArg());
  int32 count = 0;
  // Starts the search; the null calls in the loop continue it and count matches until one returns
  // null. The position is kept outside this function, so no other prefix search may start in
  // between.
  vwListFindNodeByPrefix(prefix, vwLIST_ALL);
  while (vwListFindNodeByPrefix(nullptr, vwLIST_ALL) != nullptr) ++count;
  std::printf("Node count for %s = %d\n", prefix, count);
}

using F = void (*)(CQInterpreter&);
constexpr int32 P = QINT_MATCH_PREFIX;

// Flag setters of the current node that take one switch.
template <vwNodeStatus (*Set)(vwNode*, int32)>
void Switch(CQInterpreter& in) {
  // The setter is a template argument, so each instance is a plain function the keyword table can
  // point to. The current node is passed on even when null.
  Set(in.CurrentNode(), in.GetBoolArg());
}

const qIntKeyword kKeywords[] = {
    {"NewNode", P, 0, [](CQInterpreter& in) { Created(in, vwNodeNew()); }},
    {"NewObject3D", P, 0, [](CQInterpreter& in) { Created(in, vwObject3DNew()); }},
    {"NewCamera", P, 0, [](CQInterpreter& in) { Created(in, vwCameraNew()); }},
    {"NewWindow", P, 0, [](CQInterpreter& in) { Created(in, vwWindowNew()); }},
    {"NewDisplay", P, 0, [](CQInterpreter& in) { Created(in, vwDisplayNew()); }},
    {"NewWorld", P, 0, [](CQInterpreter& in) { Created(in, vwWorldNew()); }},
    {"LightNew", P, 0, [](CQInterpreter& in) { Created(in, vwLightNew()); }},
    {"NewLOD", P, 0, [](CQInterpreter& in) { Created(in, vwLODNew()); }},
    {"NewSEQ", P, 0, [](CQInterpreter& in) { Created(in, vwSequenceNew()); }},
    {"SEQNew", P, 0, [](CQInterpreter& in) { Created(in, vwSequenceNew()); }},
    {"FindNode", P, 0, FindNode},
    {"AddChild", P, 0, AddChild},
    {"FreeNode", P, 0, FreeNode},
    {"NodeSetActive", P, 0, Switch<vwNodeSetActive>},
    {"NodeSetDescription", P, 0,
     [](CQInterpreter& in) { vwNodeSetDescription(in.CurrentNode(), in.NextArg()); }},
    {"NodeSetCanModify", P, 0, Switch<vwNodeSetCanModify>},
    {"NodeSetOverwrite", P, 0, Switch<vwNodeSetOverwrite>},
    {"SetAltitudeSurface", P, 0, Switch<vwNodeSetAltitudeSurface>},
    {"SetIntersectSurface", P, 0, Switch<vwNodeSetIntersectSurface>},
    {"SetIntersectBBOX", P, 0, Switch<vwNodeSetIntersectBBOX>},
    {"SetLandmark", P, 0, Switch<vwNodeSetLandmark>},
    {"SetProximity", P, 0, Switch<vwNodeSetProximity>},
    {"SetVexalNodeArraySize", P, 0, [](CQInterpreter& in) { vwNodeArraySetSize(in.GetIntArg()); }},
    {"CountCameraNodes", QINT_MATCH_FIRST, 14,
     [](CQInterpreter&) { std::printf("# of nodes in camera list = %d\n", vwListCount(vwLIST_CAMERAS)); }},
    {"CountUsedNodes", P, 0,
     [](CQInterpreter&) { std::printf("# of nodes in used list = %d\n", vwListCount(vwLIST_ALL)); }},
    {"PrintNodeCount", P, 0, PrintNodeCount},
    {"PrintUsedNodes", P, 0, [](CQInterpreter&) { vwListPrint(vwLIST_ALL); }},
};

}  // namespace

// The entry count follows the array, so a new row needs no change here. The last field, where the
// model table has its run-end function, is null: this group keeps no node pointers of its own
// between lines.
const qIntKeywordTable qIntKwNodeTable = {kKeywords,
                                          static_cast<int32>(sizeof kKeywords / sizeof kKeywords[0]), nullptr};
