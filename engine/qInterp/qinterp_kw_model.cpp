// qInterp keywords that build models polygon by polygon, set up materials and per-model
// settings, and pass settings to the model module, the texture directory, the renderer and the
// video layer.
//
// The polygon being built lives in the interpreter's work area (Builder below). The models that
// keywords remember between lines (the builder's model and the two "last model" pointers) are
// kept with the node they were taken from and used only while that node is still in use and
// still shows that model: a model is freed only once no node shows it, and a mission unload
// frees the nodes, so neither can leave a keyword with a freed model. The pointers are also
// dropped whenever an outermost script run ends and by qIntKwForgetModels.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "qClass/qclass.h"
#include "qEffect/qeffect.h"
#include "qImage/qimg_texture.h"
#include "qInterp/qinterp_int.h"
#include "qInterp/qinterp_kw.h"
#include "qModel/vmod_draw.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"
#include "qModel/vmod_stamp.h"
#include "qRender/qrender.h"
#include "qRender/qrndr_scene.h"
#include "qVideo/qvideo.h"

namespace {

constexpr int32 P = QINT_MATCH_PREFIX;
constexpr int32 E = QINT_MATCH_EXACT;

// A model together with the node it was taken from.
struct HeldModel {
  vwNode* node;
  Model3D* model;
};

Model3D* Alive(const HeldModel& held) {
  if (held.model == nullptr || !vwNodeIsInUse(held.node) || held.node->graphics != held.model) return nullptr;
  return held.model;
}

HeldModel g_lastModel;       // CycleTexture*, Object3DSetFacade, ...Points, ...MorphVertex, ...
HeldModel g_lastSetModel;    // Object3DSetColor, ...Priority, ...ShowBackFace
int32 g_perspectiveTexture;  // read and kept; the draw routines choose per model

// The polygon under construction. A polygon holds at most kMaxVertices corners and as many
// texture-coordinate pairs; a line beyond that drops the whole polygon.
constexpr int32 kMaxVertices = 10;
struct Builder {
  vModMaterial material;
  int32 vertexCount;
  Vec3 vertices[kMaxVertices];
  int32 uvCount;
  float uv[2 * kMaxVertices];
  int32 dropped;  // a vertex or pair too many since ModelPolygonBegin
  vModZoneSet zones;
  HeldModel model;
};
static_assert(sizeof(Builder) <= QINT_WORK_AREA_SIZE, "the polygon builder must fit the work area");
static_assert(alignof(Builder) <= 16, "the work area is 16-aligned");

// The work area is zeroed when the interpreter is made; a zeroed Builder is a valid empty one.
Builder& Build(CQInterpreter& in) { return *std::launder(reinterpret_cast<Builder*>(in.WorkArea())); }

// The current node's model, remembered in held; null (held cleared) when there is none.
Model3D* Fetch(CQInterpreter& in, HeldModel* held) {
  Model3D* model = nullptr;
  if (in.CurrentNode() != nullptr) vwNodeGetGraphicsData(in.CurrentNode(), &model);
  *held = HeldModel{model != nullptr ? in.CurrentNode() : nullptr, model};
  return model;
}

// ---- Models and polygons ----

void ModelNew(CQInterpreter& in) {
  vwNode* node = vwObject3DNew();
  in.SetCurrentNode(node);
  const char* name = in.NextArg();
  const char* kind = in.NextArg();
  Builder& b = Build(in);
  b.model = HeldModel{};
  if (node == nullptr) return;
  if (name != nullptr) vwNodeSetDescription(node, name);
  Model3D* model = vModNewModel();
  if (model == nullptr) return;
  vwNodeSetGraphicsData(node, model);
  b.model = HeldModel{node, model};
  vModSetDrawType(model, kind != nullptr && std::strncmp(kind, "Facade", 6) == 0 ? 1 : 0);
}

void ModelPolygonBegin(CQInterpreter& in) {
  Builder& b = Build(in);
  b.vertexCount = 0;
  b.uvCount = 0;
  b.dropped = 0;
  std::memset(b.uv, 0, sizeof b.uv);  // pairs a script leaves out read as 0
}

void ModelPolygonVertex(CQInterpreter& in) {
  Builder& b = Build(in);
  const float x = in.GetFloatArg();
  const float y = in.GetFloatArg();
  const float z = in.GetFloatArg();
  if (b.vertexCount >= kMaxVertices) {
    if (!b.dropped) in.ReportError("ModelPolygonVertex FAILED: a polygon holds at most %d vertices", kMaxVertices);
    b.dropped = 1;
    return;
  }
  b.vertices[b.vertexCount++] = Vec3{x, y, z};
}

void ModelPolygonUV(CQInterpreter& in) {
  Builder& b = Build(in);
  const float u = in.GetFloatArg();
  const float v = in.GetFloatArg();
  if (b.uvCount >= kMaxVertices) {
    if (!b.dropped) {
      in.ReportError("ModelPolygonUV FAILED: a polygon holds at most %d texture coordinates", kMaxVertices);
    }
    b.dropped = 1;
    return;
  }
  b.uv[2 * b.uvCount] = u;
  b.uv[2 * b.uvCount + 1] = v;
  ++b.uvCount;
}

void ModelPolygonEnd(CQInterpreter& in) {
  Builder& b = Build(in);
  // The counts stay until the next ModelPolygonBegin, as does a drop.
  const int32 count = b.vertexCount;
  if (b.dropped) {
    in.ReportError("ModelPolygonEnd: polygon dropped (more than %d vertices or texture coordinates)", kMaxVertices);
    return;
  }
  Model3D* model = Alive(b.model);
  if (model == nullptr) {
    b.model = HeldModel{};
    in.ReportError("ModelPolygonEnd FAILED: no model (ModelNew first)");
    return;
  }
  vModMaterial* material = vModFindOrAddMaterial(&b.material);
  vModZoneSetClear(&b.zones);
  vModAddPolygon(model, count, b.vertices, b.uvCount > 0 ? b.uv : nullptr, material, 0, 0, b.zones);
}

void MatlTexture(CQInterpreter& in) {
  vModMaterial& m = Build(in).material;
  const char* name = in.NextArg();
  m.texture = name != nullptr ? qImgFindTexture(name) : nullptr;
  if (m.texture != nullptr) {
    m.flags = static_cast<u16>(m.flags | VMOD_MATL_TEXTURED);
  } else {
    m.flags = static_cast<u16>(m.flags & ~VMOD_MATL_TEXTURED);
  }
}

void MatlFaceColor(CQInterpreter& in) {
  vModMaterial& m = Build(in).material;
  float rgb[3];
  for (float& c : rgb) c = in.GetFloatArg();
  m.r = rgb[0];
  m.g = rgb[1];
  m.b = rgb[2];
  m.color16 = qVidPackVec3(rgb);
}

// The surface type the game reads off a polygon (water, lava ...), by name of the surface-type
// table or by index; a name the table does not hold is reported and leaves the type as it was.
void MatlSurfaceType(CQInterpreter& in) {
  vModMaterial& m = Build(in).material;
  const char* name = in.NextArg();
  if (name == nullptr) return;
  char* end = nullptr;
  const long index = std::strtol(name, &end, 10);
  const int32 type = end != name && *end == '\0' ? (index >= 0 && index < vModSurfaceTypeTable.count ? int32(index) : -1)
                                                  : vModFindSurfaceType(name);
  if (type < 0) {
    in.ReportError("MatlSurfaceType %s FAILED: no such surface type", name);
    return;
  }
  m.surfaceType = type;
}

// ---- Per-model settings ----

template <void (*Set)(Model3D*, int32), bool kBool>
void SetModelInt(CQInterpreter& in) {
  const int32 value = kBool ? in.GetBoolArg() : in.GetIntArg();
  Set(Fetch(in, &g_lastSetModel), value);  // null models are ignored
}

template <int32 kDrawType>
void SetDrawType(CQInterpreter& in) {
  vModSetDrawType(Fetch(in, &g_lastModel), kDrawType);
}

void Object3DSetMorphVertex(CQInterpreter& in) {
  const float d = in.GetFloatArg();
  Model3D* model = Fetch(in, &g_lastModel);
  if (model == nullptr) return;
  vModSetMorphLift(model, nullptr, d, 0, 6);
  model->morphWeight = 1.0f;
}

void Object3DRegisterTexturesToWorld(CQInterpreter& in) {
  const int32 on = in.GetBoolArg();
  Model3D* model = Fetch(in, &g_lastModel);
  if (model == nullptr) return;
  if (on) {
    model->flags |= VMOD_FLAG_DYNAMIC;
  } else {
    model->flags &= ~VMOD_FLAG_DYNAMIC;
  }
}

void CycleTextureSetOn(CQInterpreter& in) {
  const int32 frames = in.GetIntArg();
  vwNode* cur = in.CurrentNode();
  if (cur == nullptr) {
    qIntDiag("No current node to enable cycle textures.");
    return;
  }
  Model3D* model = Fetch(in, &g_lastModel);
  if (model == nullptr) {
    qIntDiag("ERROR no GFX data for cycled texture (%s)", cur->description);
    return;
  }
  if (CycleTextureSetOn(model, frames) != 0) {
    qIntDiag("Node (%s) has no graphics data for cycled texture\n", cur->description);
  }
}

// The cycle keywords act on the model CycleTextureSetOn (or another fetching keyword) took.
Model3D* CycleModel(CQInterpreter& in) {
  Model3D* model = Alive(g_lastModel);
  if (model == nullptr) {
    g_lastModel = HeldModel{};
    qIntDiag("%s: no model (CycleTextureSetOn first)", in.GetKeyword());
  }
  return model;
}

void CycleTextureSetMap(CQInterpreter& in) {
  const char* name = in.NextArg();
  Model3D* model = CycleModel(in);
  if (model != nullptr) CycleTextureSetMap(model, name != nullptr ? qImgAddTexture(name) : nullptr);
}

void CycleTextureSetSpeed(CQInterpreter& in) {
  const float speed = in.GetFloatArg();
  Model3D* model = CycleModel(in);
  if (model != nullptr) CycleTextureSetSpeed(model, speed);
}

void CycleTextureSetLooping(CQInterpreter& in) {
  const int32 loop = in.GetBoolArg();
  Model3D* model = CycleModel(in);
  if (model != nullptr) CycleTextureSetLooping(model, loop);
}

// ---- Module settings ----

template <void (*Set)(float)>
void SetFloat(CQInterpreter& in) {
  Set(in.GetFloatArg());
}
template <void (*Set)(int32)>
void SetBool(CQInterpreter& in) {
  Set(in.GetBoolArg());
}

void TwoFloats(CQInterpreter& in, void (*set)(float, float)) {
  const float x = in.GetFloatArg();
  const float z = in.GetFloatArg();
  set(x, z);
}

void BFETolerance(CQInterpreter& in) {
  if (!in.CheckArgs(1, 0, nullptr)) return;
  SetBFETolerance(in.GetFloatArg());
}

void LensFlareTexture(CQInterpreter& in) {
  const int32 index = in.GetIntArg();
  const char* name = in.NextArg();
  qRndrSetLensFlareTexture(index, name != nullptr ? qImgAddTexture(name) : nullptr);
}

void SetPerspectiveAdaptiveCorrection(CQInterpreter& in) {
  const int32 min = in.GetIntArg();
  const int32 max = in.GetIntArg();
  const float factor = in.GetFloatArg();
  qRndrSetPerspectiveAdaptiveCorrection(min, max, factor);
}

void AddTexture(CQInterpreter& in) {
  const char* name = in.NextArg();
  if (name != nullptr) qImgAddTexture(name);
}

void RunEnd(CQInterpreter& in) {
  qIntKwForgetModels();
  Build(in).model = HeldModel{};
}

const qIntKeyword kKeywords[] = {
    // Models and materials
    {"ModelNew", P, 0, ModelNew},
    {"ModelPolygonBegin", P, 0, ModelPolygonBegin},
    {"ModelPolygonVertex", P, 0, ModelPolygonVertex},
    {"ModelPolygonUV", P, 0, ModelPolygonUV},
    {"ModelPolygonEnd", P, 0, ModelPolygonEnd},
    {"MatlNew", P, 0, [](CQInterpreter& in) { vModMaterialSetDefaults(&Build(in).material); }},
    {"MatlTexture", P, 0, MatlTexture},
    {"MatlFaceColor", P, 0, MatlFaceColor},
    {"MatlSurfaceType", P, 0, MatlSurfaceType},
    // Per-model settings of the current node's model
    {"Object3DSetColor", P, 0, SetModelInt<Object3DSetColor, false>},
    {"Object3DSetPriority", P, 0, SetModelInt<Object3DSetPriority, false>},
    {"Object3DSetShowBackFace", P, 0, SetModelInt<Object3DSetShowBackFace, true>},
    {"Object3DSetFacade", P, 0, SetDrawType<VMOD_DRAW_FACADE>},
    {"Object3DSetPoints", P, 0, SetDrawType<VMOD_DRAW_POINTS>},
    {"Object3DSetMorphVertex", P, 0, Object3DSetMorphVertex},
    {"Object3DRegisterTexturesToWorld", P, 0, Object3DRegisterTexturesToWorld},
    {"Object3DSetTextureWorldBaseCoordinates", P, 0,
     [](CQInterpreter& in) { TwoFloats(in, Object3DSetTextureWorldBaseCoordinates); }},
    {"Object3DSetTextureWorldTexturesPerMeter", QINT_MATCH_FIRST, 37,
     [](CQInterpreter& in) { TwoFloats(in, Object3DSetTextureWorldTexturesPerMeter); }},
    {"CycleTextureSetOn", P, 0, CycleTextureSetOn},
    {"CycleTextureSetMap", P, 0, CycleTextureSetMap},
    {"CycleTextureSetSpeed", P, 0, CycleTextureSetSpeed},
    {"CycleTextureSetLooping", P, 0, CycleTextureSetLooping},
    // Model module settings
    {"WriteTextureSetType", P, 0, [](CQInterpreter& in) { WriteTextureSetType(in.GetIntArg()); }},
    {"WriteTextureSetMap", P, 0,
     [](CQInterpreter& in) {
       const char* name = in.NextArg();
       WriteTextureSetMap(name != nullptr ? qImgAddTexture(name) : nullptr);
     }},
    {"SetModel3DArraySize", P, 0, [](CQInterpreter& in) { SetModel3DArraySize(in.GetIntArg()); }},
    {"SetMaterialArraySize", P, 0, [](CQInterpreter& in) { SetMaterialArraySize(in.GetIntArg()); }},
    {"LoadSoils", P, 0,
     [](CQInterpreter& in) {
       const char* name = in.NextArg();
       if (name != nullptr) LoadSoils(name);
     }},
    {"SetCoplanarTolerance", P, 0, SetFloat<SetCoplanarTolerance>},
    {"SetColinearTolerance", P, 0, SetFloat<SetColinearTolerance>},
    {"SetBFETolerance", P, 0, BFETolerance},
    {"GetBFETolerance", P, 0, [](CQInterpreter& in) { in.Print("BFE Tolerance: %.7f", GetBFETolerance()); }},
    {"SetInverseZTolerance", P, 0, SetFloat<SetInverseZTolerance>},
    {"SetSmallPolygonRejectArea", P, 0, SetFloat<SetSmallPolygonRejectArea>},
    {"SetPaletteShading", P, 0, SetBool<SetPaletteShading>},
    {"SetVertexShading", P, 0, SetBool<SetVertexShading>},
    // Textures, renderer and video
    {"TextureAdd", P, 0, AddTexture},
    {"AddEnhancerImage", P, 0, AddTexture},
    {"SetTextureDirectory", P, 0,
     [](CQInterpreter& in) {
       // The textures' archives are opened from the folder: it must lie in the data folders.
       const char* dir = in.NextArg();
       std::string path;
       if (dir != nullptr && qint::Confined(in, dir, QINT_PATH_READ, &path)) qImgSetTextureDirectory(path.c_str());
     }},
    {"LensFlareTexture", P, 0, LensFlareTexture},
    {"PerspectiveTexture", P, 0, [](CQInterpreter& in) { g_perspectiveTexture = in.GetBoolArg(); }},
    {"SetPerspectiveTextureDeltaX", P, 0,
     [](CQInterpreter& in) { qRndrSetPerspectiveTextureDeltaX(in.GetIntArg()); }},
    {"SetPerspectiveAdaptiveCorrection", P, 0, SetPerspectiveAdaptiveCorrection},
    {"SetPerspectiveInverseZTolerance", QINT_MATCH_FIRST, 20, SetFloat<qRndrSetPerspectiveInverseZTolerance>},
    {"SetPerspectiveTextureFarZ", P, 0, SetFloat<qRndrSetPerspectiveTextureFarZ>},
    {"ClearScreenBuffer", P, 0, [](CQInterpreter& in) { qVidSetClearScreen(in.GetBoolArg()); }},
    {"VideoSetDither", E, 0, SetBool<qVidSetDither>},
    {"VideoSetWireFrame", E, 0, SetBool<qVidSetWireFrame>},
    // Animation file of the mission
    {"AnimSetQBDFile", P, 0, [](CQInterpreter& in) { AnimSetQBDFile(in.NextArg()); }},
    {"AnimSetDebugFrame", P, 0, [](CQInterpreter&) { AnimSetDebugFrame(); }},
    {"SetPaletteName", P, 0,
     [](CQInterpreter& in) {
       const char* name = in.NextArg();
       std::string path;
       if (name != nullptr && qint::Confined(in, name, QINT_PATH_READ, &path)) qVidLoadPalette(path.c_str());
     }},
};

}  // namespace

const qIntKeywordTable qIntKwModelTable = {
    kKeywords, static_cast<int32>(sizeof kKeywords / sizeof kKeywords[0]), RunEnd};

void qIntKwForgetModels() {
  g_lastModel = HeldModel{};
  g_lastSetModel = HeldModel{};
}

Model3D* qIntKwLastModel() { return Alive(g_lastModel); }
