// qInterp keywords that set up the current node by its class: object3d transforms and
// opacity, cameras, windows and displays, worlds and their fog, lights, sequences and LODs.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "qClass/qclass.h"
#include "qInterp/qinterp_kw.h"

namespace {

// Turns lines of a scene script into calls on the scene graph, in most cases on the interpreter's
// current node. A handler takes its arguments from the interpreter one at a time, in line order,
// and passes them to a setter. The small templates serve the setters that need nothing more than
// that, and they drop the returned status. Handlers written out by hand add a null or class check,
// a message, or a read and write back of a pair of values. The keyword list at the end binds names
// to handlers, and the dispatcher picks from it through the exported table.
constexpr double kDegToRad = 0.01745329251994;
// P accepts any token that begins with the keyword, while E needs the whole token to be equal.
constexpr int32 P = QINT_MATCH_PREFIX;
constexpr int32 E = QINT_MATCH_EXACT;

// The product is formed in double, because the constant is one, and narrowed to float at the end.
// An argument of 90 gives about 1.5708.
float Deg(CQInterpreter& in) { return static_cast<float>(in.GetFloatArg() * kDegToRad); }

// Arguments are read into locals first: their order on the line is their order of reading.
template <vwNodeStatus (*Set)(vwNode*, float, float, float)>
void Three(CQInterpreter& in) {
  // C++ does not fix the order in which call arguments are evaluated, so three reads written
  // inside the Set call could hand x the value meant for z.
  const float a = in.GetFloatArg();
  const float b = in.GetFloatArg();
  const float c = in.GetFloatArg();
  Set(in.CurrentNode(), a, b, c);
}
template <vwNodeStatus (*Set)(vwNode*, float, float, float)>
void ThreeDeg(CQInterpreter& in) {
  // Each angle is converted as it is read, so Set receives radians.
  const float a = Deg(in);
  const float b = Deg(in);
  const float c = Deg(in);
  Set(in.CurrentNode(), a, b, c);
}
template <vwNodeStatus (*Set)(vwNode*, float, float)>
void Two(CQInterpreter& in) {
  const float a = in.GetFloatArg();
  const float b = in.GetFloatArg();
  Set(in.CurrentNode(), a, b);
}
template <vwNodeStatus (*Set)(vwNode*, int32, int32)>
void TwoInt(CQInterpreter& in) {
  const int32 a = in.GetIntArg();
  const int32 b = in.GetIntArg();
  Set(in.CurrentNode(), a, b);
}
template <vwNodeStatus (*Set)(vwNode*, float)>
void OneFloat(CQInterpreter& in) {
  Set(in.CurrentNode(), in.GetFloatArg());
}
template <vwNodeStatus (*Set)(vwNode*, int32)>
void OneInt(CQInterpreter& in) {
  Set(in.CurrentNode(), in.GetIntArg());
}
template <vwNodeStatus (*Set)(vwNode*, int32)>
void OneBool(CQInterpreter& in) {
  Set(in.CurrentNode(), in.GetBoolArg());
}
template <vwNodeStatus (*Set)(vwNode*)>
void None(CQInterpreter& in) {
  Set(in.CurrentNode());
}
// Links the current node to the node named on the line in one node list.
template <vwNodeStatus (*Set)(vwNode*, vwNode*), int32 kList>
void Link(CQInterpreter& in) {
  // A line without a name passes a null node to Set; no message is given here. The list matters: a
  // light is looked up among the lights only, a horizon among all nodes.
  const char* name = in.NextArg();
  Set(in.CurrentNode(), name != nullptr ? vwListFindNode(kList, name) : nullptr);
}

const char* Description(const vwNode* node) { return node != nullptr ? node->description : "NULL"; }

// ---- Object3d ----

void Object3DAddChild(CQInterpreter& in) {
  const char* name = in.NextArg();
  vwNode* child = name != nullptr ? vwListFindNode(vwLIST_ALL, name) : nullptr;
  // Both ends must exist before linking. The diagnostic names the parent and the child as the
  // script gave it, so either missing one can be told from the log.
  if (in.CurrentNode() == nullptr || child == nullptr) {
    qIntDiag("interp: Object3DAddChild (%s, %s) --> NULL NODE", Description(in.CurrentNode()),
             name != nullptr ? name : "");
    return;
  }
  vwObject3DAddChild(in.CurrentNode(), child);
}

void Object3DGetTranslate(CQInterpreter& in) {
  vwNode* cur = in.CurrentNode();
  if (cur == nullptr) return;
  float x = 0, y = 0, z = 0;
  // Nothing is printed when the position cannot be read, so zeros are not shown as if they were a
  // real position.
  if (vwObject3DGetTranslate(cur, &x, &y, &z) != vwSTATUS_OK) return;
  in.Print("%s --> ( %.2f %.2f %.2f )", cur->description, x, y, z);
}

void Object3DSetScroll(CQInterpreter& in) {
  // All three arguments are read before the node check so that the error message can repeat the
  // full command.
  const int32 on = in.GetBoolArg();
  const float u = in.GetFloatArg();
  const float v = in.GetFloatArg();
  if (in.CurrentNode() == nullptr) {
    in.ReportError("%s %s %.1f %.1f Failed: current_node is NULL", in.GetKeyword(), on ? "ON" : "OFF", u, v);
    return;
  }
  // Off has nothing to undo: scrolling, once set, runs for the mission.
  if (on) in.SetScroll(in.CurrentNode(), u, v, FALSE);
}

// Differs from Object3DSetScroll in who does the work each frame. With TRUE, SetScroll adds the
// node to the interpreter's list, which one shared scroll node walks; with FALSE, it puts the
// callback on the node itself and replaces the action callback there.
void Object3DSetScrollAlways(CQInterpreter& in) {
  const int32 on = in.GetBoolArg();
  const float u = in.GetFloatArg();
  const float v = in.GetFloatArg();
  if (!on) return;
  // SetScroll returns FALSE for a null node, a node without graphics, or when the shared scroll
  // node cannot be created.
  if (!in.SetScroll(in.CurrentNode(), u, v, TRUE)) {
    const vwNode* cur = in.CurrentNode();
    const Model3D* model = qIntKwLastModel();
    // The format takes 32-bit values, so on a 64-bit build only the low half of each pointer is
    // shown: 0x7f12345678 prints as 0x12345678.
    qIntDiag("Object3DSetScrollAlways on: FAILED  (node=0x%08x) (gfx=0x%08x)",
             static_cast<unsigned>(reinterpret_cast<uintptr_t>(cur)),
             static_cast<unsigned>(reinterpret_cast<uintptr_t>(model)));
  }
}

// ---- Cameras ----

void CameraGetTranslate(CQInterpreter& in) {
  vwNode* cur = in.CurrentNode();
  if (cur == nullptr) return;
  float x = 0, y = 0, z = 0;
  if (vwCameraGetTranslate(cur, &x, &y, &z) != vwSTATUS_OK) return;
  in.Print("%s --> ( %.2f %.2f %.2f )", cur->description, x, y, z);
}

void CameraSetFOV(CQInterpreter& in) {
  const float h = Deg(in);
  const float v = Deg(in);
  vwCameraSetFOV(in.CurrentNode(), h, v);
}

// Changes one clip distance and keeps the other, since the setter takes both. With clips of 1 and
// 5000, CameraSetNearClip 2 reads the pair, replaces n and writes back 2 and 5000.
template <bool kNear>
void CameraSetClip(CQInterpreter& in) {
  const float value = in.GetFloatArg();
  float n = 0, f = 0;
  // Without the current pair the other distance would be written back as 0, so a failed read ends
  // the command.
  if (vwCameraGetNearFarClip(in.CurrentNode(), &n, &f) != vwSTATUS_OK) return;
  (kNear ? n : f) = value;
  vwCameraSetNearFarClip(in.CurrentNode(), n, f);
}

// ---- Windows ----

void WindowBuffer(CQInterpreter& in) {
  // The check comes before any change and is given the number of arguments, the wanted class and
  // the node.
  if (!in.CheckArgs(1, vwCLASS_WINDOW, in.CurrentNode())) return;
  vwWindowSetBuffer(in.CurrentNode(), in.GetIntArg());
}

void WindowAddClearPolygonVertex(CQInterpreter& in) {
  if (!in.CheckArgs(3, vwCLASS_WINDOW, in.CurrentNode())) return;
  Vec3 p;
  p.x = in.GetFloatArg();
  p.y = in.GetFloatArg();
  p.z = in.GetFloatArg();
  vwWindowAddClearPolygonVertex(in.CurrentNode(), &p);
}

// ---- Worlds ----

void WorldSetFogState(CQInterpreter& in) {
  if (!in.CheckArgs(1, vwCLASS_WORLD, in.CurrentNode())) return;
  const char* s = in.NextArg();
  int32 state;
  // Only the first letters are compared, and case counts: "linear2" is taken as linear, but
  // "Linear" and "lin" are not.
  if (std::strncmp(s, "linear", 6) == 0) {
    state = 1;
  } else if (std::strncmp(s, "exponential", 11) == 0) {
    state = 2;
  } else if (std::strncmp(s, "off", 3) == 0) {
    state = 0;
  } else {
    // An unknown word leaves the fog state as it was.
    std::printf("Did not understand: %s\n", s);
    return;
  }
  vwWorldSetFogState(in.CurrentNode(), state);
}

void WorldSetFogRange(CQInterpreter& in) {
  if (!in.CheckArgs(2, vwCLASS_WORLD, in.CurrentNode())) return;
  Two<vwWorldSetFogRange>(in);
}

// Moves one end of the fog range and keeps the other. With a range of 100 to 900,
// WorldSetFogRangeFar 1500 writes back 100 and 1500.
template <bool kNear>
void WorldSetFogRangeEnd(CQInterpreter& in) {
  if (!in.CheckArgs(1, vwCLASS_WORLD, in.CurrentNode())) return;
  const float value = in.GetFloatArg();
  float n = 0, f = 0;
  if (vwWorldGetFogRange(in.CurrentNode(), &n, &f) != vwSTATUS_OK) return;
  (kNear ? n : f) = value;
  vwWorldSetFogRange(in.CurrentNode(), n, f);
}

void WorldGetFogRange(CQInterpreter& in) {
  if (!in.CheckArgs(0, vwCLASS_WORLD, in.CurrentNode())) return;
  float n = 0, f = 0;
  vwWorldGetFogRange(in.CurrentNode(), &n, &f);
  in.Print("Fog Range: [%s] [ %.2f, %.2f ]", in.CurrentNode()->description, n, f);
}

// ---- Lights ----

void LightSetSaturated(CQInterpreter& in) {
  const int32 on = in.GetBoolArg();
  // Checked here because the template handlers pass a null node on without a message.
  if (in.CurrentNode() == nullptr) {
    in.ReportError("%s Failed: no current node", in.GetKeyword());
    return;
  }
  vwLightSetSaturated(in.CurrentNode(), on);
}

// ---- Sequences and LODs ----

void SEQAddChild(CQInterpreter& in) {
  // The order on the line is child name, position, duration. A line without a name still reaches
  // vwSequenceAddChild, with a null child.
  const char* name = in.NextArg();
  const int32 position = in.GetIntArg();
  const float duration = in.GetFloatArg();
  vwSequenceAddChild(in.CurrentNode(), name != nullptr ? vwListFindNode(vwLIST_ALL, name) : nullptr, position,
                     duration);
}

// Each row holds a name, the kind of match, a length that only QINT_MATCH_FIRST reads (so 0 here),
// and the handler. The dispatcher keeps the longest match, so a keyword may begin with another:
// Object3DSetOpacityIsSet matches 23 characters and beats Object3DSetOpacity with 18, whatever
// their order. On equal lengths the earlier row wins. A prefix row also takes longer words that no
// other row matches better, so a new name should be checked against the existing ones.
const qIntKeyword kKeywords[] = {
    // Object3d
    {"Object3DAddChild", P, 0, Object3DAddChild},
    {"Object3DGetTranslate", E, 0, Object3DGetTranslate},
    {"Object3DTranslate", P, 0, Three<vwObject3DSetTranslate>},
    {"Object3DRotate", P, 0, ThreeDeg<vwObject3DSetRotate>},
    {"Object3DScale", P, 0, Three<vwObject3DSetScale>},
    {"Object3DSetActive", P, 0, OneBool<vwNodeSetActive>},
    {"Object3DSetActionPriority", P, 0, OneInt<vwNodeSetActionCallbackPriority>},
    {"Object3DSetOpacity", P, 0, OneFloat<vwObject3DSetOpacity>},
    {"Object3DSetOpacityIsSet", P, 0, OneInt<vwObject3DSetOpacityIsSet>},
    {"Object3DSetScroll", P, 0, Object3DSetScroll},
    {"Object3DSetScrollAlways", P, 0, Object3DSetScrollAlways},
    // Cameras
    {"CameraTranslate", P, 0, Three<vwCameraSetTranslate>},
    {"CameraRotate", P, 0, Three<vwCameraSetRotate>},
    {"CameraGetTranslate", E, 0, CameraGetTranslate},
    {"CameraSetActive", P, 0, OneBool<vwCameraSetActive>},
    {"CameraSetFOV", P, 0, CameraSetFOV},
    {"CameraSetNearFarClip", P, 0, Two<vwCameraSetNearFarClip>},
    {"CameraSetNearClip", E, 0, CameraSetClip<true>},
    {"CameraSetFarClip", E, 0, CameraSetClip<false>},
    {"CameraSetLODMultiplier", P, 0, OneFloat<vwCameraSetLODMultiplier>},
    {"CameraSetDynamicLOD", P, 0, [](CQInterpreter& in) { vwCameraSetDynamicLOD(1, in.GetFloatArg()); }},
    {"CameraSetObjectHSETest", P, 0, [](CQInterpreter& in) { vwCameraSetObjectHSETest(in.GetBoolArg()); }},
    {"CameraSetHorizon", P, 0, Link<vwCameraSetHorizon, vwLIST_ALL>},
    {"CameraSetHorizonXZ", P, 0, Link<vwCameraSetHorizonXZ, vwLIST_ALL>},
    {"CameraSetWorld", P, 0, Link<vwCameraSetWorld, vwLIST_WORLDS>},
    {"CameraSetWindow", P, 0, Link<vwCameraSetWindow, vwLIST_WINDOWS>},
    // Windows and displays
    {"WindowResolution", P, 0, TwoInt<vwWindowSetResolution>},
    {"WindowOrigin", P, 0, TwoInt<vwWindowSetOrigin>},
    {"WindowBuffer", E, 0, WindowBuffer},
    {"WindowSetClearPolygon", P, 0, OneBool<vwWindowSetClearPolygon>},
    {"WindowAddClearPolygonVertex", P, 0, WindowAddClearPolygonVertex},
    {"WindowCloseClearPolygon", P, 0, [](CQInterpreter& in) { vwWindowCloseClearPolygon(in.CurrentNode()); }},
    {"DisplayResolution", P, 0, TwoInt<vwDisplaySetResolution>},
    {"DisplayOrigin", P, 0, TwoInt<vwDisplaySetOrigin>},
    {"DisplaySetClearColor", P, 0, Three<vwDisplaySetClearColor>},
    // Worlds
    {"WorldOrigin", P, 0, Two<vwWorldSetOrigin>},
    {"WorldExtents", P, 0, Two<vwWorldSetExtents>},
    {"WorldPartition", P, 0, Two<vwWorldSetPartition>},
    {"WorldPartitionInclusionTolerance", P, 0, Two<vwWorldSetInclusionTolerance>},
    {"WorldPartitionMaxDECFeatureCount", P, 0, OneInt<vwWorldSetMaxDECFeatures>},
    {"WorldSetVirtualPartition", P, 0, OneBool<vwWorldSetVirtualPartition>},
    {"WorldAddLight", P, 0, Link<vwWorldAddLight, vwLIST_LIGHTS>},
    {"WorldSetFogState", P, 0, WorldSetFogState},
    {"WorldSetFogColor", P, 0, Three<vwWorldSetFogColor>},
    {"WorldSetFogDensity", P, 0, OneFloat<vwWorldSetFogDensity>},
    {"WorldSetFogAltitude", P, 0, Two<vwWorldSetFogAltitude>},
    {"WorldSetFogRange", E, 0, WorldSetFogRange},
    {"WorldSetFogRangeNear", E, 0, WorldSetFogRangeEnd<true>},
    {"WorldSetFogRangeFar", E, 0, WorldSetFogRangeEnd<false>},
    {"WorldGetFogRange", E, 0, WorldGetFogRange},
    // Lights
    {"LightSetActive", P, 0, OneBool<vwNodeSetActive>},
    {"LightSetAmbient", P, 0, OneFloat<vwLightSetAmbient>},
    {"LightSetDiffuse", P, 0, OneFloat<vwLightSetDiffuse>},
    {"LightSetColor", P, 0, Three<vwLightSetColor>},
    {"LightSetDirectional", P, 0, OneBool<vwLightSetDirectional>},
    {"LightSetDirectedSource", P, 0, None<vwLightSetDirectedSource>},
    {"LightSetPointSource", P, 0, None<vwLightSetPointSource>},
    {"LightSetSaturated", E, 0, LightSetSaturated},
    {"LightSetRanges", P, 0, Two<vwLightSetRanges>},
    {"LightSetTranslate", P, 0, Three<vwLightSetTranslate>},
    {"LightSetOrientation", P, 0, ThreeDeg<vwLightSetOrientation>},
    // Sequences and LODs
    {"SEQAddChild", P, 0, SEQAddChild},
    {"SEQSetActive", P, 0, OneInt<vwSequenceSetActive>},
    {"SEQSetLoop", P, 0, OneInt<vwSequenceSetLoop>},
    {"SEQSetPause", E, 0, OneInt<vwSequenceSetPause>},
    {"SEQSetRepeat", P, 0, OneInt<vwSequenceSetRepeat>},
    {"LODAddChild", P, 0, Link<vwLODAddChild, vwLIST_ALL>},
    {"LODSetRange", P, 0, Two<vwLODSetRange>},
};

}  // namespace

// The count is computed from the array, so a new row needs no other change.
const qIntKeywordTable qIntKwSceneTable = {
    kKeywords, static_cast<int32>(sizeof kKeywords / sizeof kKeywords[0]), nullptr};
