// The 3D-device model draw routine: one model node transformed, lit and fogged per vertex,
// clipped, projected for the device and handed to the video layer's primitive slots, with its
// light points and the HUD mirror copy. Which list a polygon goes on (at once, overwrite,
// transparent) is the slots' business.
//
// Texture coordinates are clipped premultiplied by the projected depth, so that the clippers'
// linear interpolation in screen space stays perspective-correct, and divided back once per
// vertex for the submission.

#include <algorithm>

#include "qClass/cls_node.h"
#include "qImage/qimg_texture.h"
#include "qMath/cvector3.h"
#include "qMath/qmath.h"
#include "qModel/vmod_draw.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_light.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_project.h"
#include "qVideo/qvideo.h"

Vec3 vModViewNormals[VMOD_SCRATCH_VERTS];

namespace {

enum : int32 {
  kModeFog = 0x1,
  kModeLights = 0x2,
  kModeColoured = 0x4,
};

// The submission copy of the polygon: device screen vertices (depth biased by priority) and the
// texture coordinates divided back from their premultiplied form.
qVidScreenVertex g_screen[VMOD_POLY_MAX];
qVidTexCoord g_uv[VMOD_POLY_MAX];

// What the polygon is drawn with, fixed before its clipping.
struct HwPoly {
  bool textured;
  int32 mode;
  int32 varies;
  int32 priority;
  u16 colour;
  float rgb[3];
  int32 alpha;
  qVidTexture* texture;
};

bool Varies(const float* a, int32 count) {
  for (int32 i = 1; i < count; ++i) {
    if (a[i] != a[0]) return true;
  }
  return false;
}

// After a clipper that does not carry the shading arrays: the shading is uniform, so every vertex
// (the added ones included) takes vertex 0's values, saved before the clip.
void FillShading(const float s[3], int32 count) {
  for (int32 i = 0; i < count; ++i) {
    vModShadeA[i] = s[0];
    vModShadeB[i] = s[1];
    vModShadeC[i] = s[2];
  }
}

int32 ScreenClip(const vModClipRect* rect, const HwPoly& p, int32* count) {
  if (!p.textured) return p.mode ? vModClipScreenXYZShade(rect, count) : vModClipScreenXYZ(rect, count);
  if (p.mode == 0) return vModClipScreenXYZUV(rect, count);
  if (p.varies) return vModClipScreenXYZUVShade(rect, count);
  const float s[3] = {vModShadeA[0], vModShadeB[0], vModShadeC[0]};
  const int32 kept = vModClipScreenXYZUV(rect, count);
  FillShading(s, *count);
  return kept;
}

// The mirror window cuts a flat polygon, lit or not, without its shading: the copy is drawn flat.
int32 MirrorClip(const HwPoly& p, int32* count) {
  if (!p.textured) return vModClipScreenXYZ(&vModMirrorClip, count);
  if (p.varies) return vModClipScreenXYZUVShade(&vModMirrorClip, count);
  const float s[3] = {vModShadeA[0], vModShadeB[0], vModShadeC[0]};
  const int32 kept = vModClipScreenXYZUV(&vModMirrorClip, count);
  FillShading(s, *count);
  return kept;
}

void Submit(const HwPoly& p, int32 count) {
  const qVidPrimOps& ops = qVidOps.prim;
  const float* a = (p.mode & kModeColoured) ? vModShadeA : nullptr;
  const float* c = (p.mode & kModeFog) ? vModShadeC : nullptr;
  const int32 overwrite = vModGetOverwrite();
  if (!p.textured) {
    if (p.mode) {
      if (ops.drawLitPoly)
        ops.drawLitPoly(g_screen, p.colour, p.rgb, vModShadeB, a, c, p.alpha, count, p.priority, overwrite);
    } else if (ops.drawFlatPoly) {
      ops.drawFlatPoly(g_screen, p.colour, p.alpha, count, p.priority, overwrite);
    }
    return;
  }
  const float opacity = vModGetOpacity();
  if (p.mode == 0) {
    if (ops.drawTexturedPoly)
      ops.drawTexturedPoly(g_screen, g_uv, count, p.texture, p.priority, opacity, overwrite);
    return;
  }
  const auto slot = vModPolyHasNormals ? ops.drawTexturedPolyVertexLit : ops.drawTexturedPolyLit;
  if (slot) slot(g_screen, g_uv, vModShadeB, a, c, count, p.texture, p.priority, opacity, overwrite);
}

void SubmitMirror(const HwPoly& p, int32 count) {
  const qVidPrimOps& ops = qVidOps.prim;
  const int32 overwrite = vModGetOverwrite();
  if (!p.textured) {
    if (ops.drawFlatPoly) ops.drawFlatPoly(g_screen, p.colour, p.alpha, count, p.priority, overwrite);
    return;
  }
  const float opacity = vModGetOpacity();
  if (p.mode & kModeLights) {
    const float* a = (p.mode & kModeColoured) ? vModShadeA : nullptr;
    if (ops.drawTexturedPolyLit)
      ops.drawTexturedPolyLit(g_screen, g_uv, vModShadeB, a, nullptr, count, p.texture, p.priority, opacity,
                              overwrite);
  } else if (ops.drawTexturedPoly) {
    ops.drawTexturedPoly(g_screen, g_uv, count, p.texture, p.priority, opacity, overwrite);
  }
}

// The copy in the HUD inset, in front of the scene: the screen-clipped polygon cut to the mirror
// window and mapped into the inset.
void MirrorCopy(const HwPoly& p, int32 count) {
  if (!vModGetMapMirror() || !vModClipRectMayContain(&vModMirrorClip, count)) return;
  if (!MirrorClip(p, &count) || count < 3) return;
  const float* m = vModGetMapWorldMapping();
  const float front = vModViewClip.nearClip > 0.0f ? 1.0f / vModViewClip.nearClip : 0.0f;
  for (int32 i = 0; i < count; ++i) {
    const Vec3& s = vModPolyScreen[i];
    g_screen[i] = {s.x * m[0] + m[2], s.y * m[1] + m[3], s.z + front};
    if (p.textured) g_uv[i] = {vModPolyUV[i][0] / s.z, vModPolyUV[i][1] / s.z};
  }
  SubmitMirror(p, count);
}

// Near/far clip, projection, screen clip, priority bias and submission of the polygon in
// vModPolyView, then its mirror copy.
void ClipProjectSubmit(const HwPoly& p, int32 count, u32 clipMask) {
  if (clipMask & (VMOD_CLIP_NEAR | VMOD_CLIP_FAR)) {
    int32 kept;
    if (!p.textured) {
      kept = p.mode ? vModClipDepthShade(&vModViewClip, &count) : vModClipDepth(&vModViewClip, &count);
    } else if (p.mode && p.varies) {
      kept = vModClipDepthUVShade(&vModViewClip, &count);
    } else {
      const float s[3] = {vModShadeA[0], vModShadeB[0], vModShadeC[0]};
      kept = vModClipDepthUV(&vModViewClip, &count);
      if (p.mode) FillShading(s, count);
    }
    if (!kept || count < 3) return;
  }
  qMthProjectHW(vModPolyView, vModPolyScreen, count);
  if (p.textured) {
    for (int32 i = 0; i < count; ++i) {
      vModPolyUV[i][0] *= vModPolyScreen[i].z;
      vModPolyUV[i][1] *= vModPolyScreen[i].z;
    }
  }
  if (clipMask & VMOD_CLIP_EDGES) {
    if (!ScreenClip(&vModViewClip, p, &count) || count < 3) return;
  }
  const float bias = p.priority != 0 ? static_cast<float>(p.priority) * GetInverseZTolerance() + 1.0f : 1.0f;
  for (int32 i = 0; i < count; ++i) {
    const Vec3& s = vModPolyScreen[i];
    g_screen[i] = {s.x, s.y, s.z * bias};
    if (p.textured) g_uv[i] = {vModPolyUV[i][0] / s.z, vModPolyUV[i][1] / s.z};
  }
  Submit(p, count);
  MirrorCopy(p, count);
}

// Fog, then lights, per vertex: unlike the span renderer both may apply to one polygon.
void ShadePolygon(HwPoly* p, const Vec3& normal, int32 count, int32 fogged, int32 lit) {
  for (int32 i = 0; i < count; ++i) vModShadeA[i] = vModShadeB[i] = 0.0f;
  if (fogged && vModFogVerticesHardware(count, &p->varies)) p->mode = kModeFog;
  int32 varies = p->varies;
  if (lit && vModLightVertices(&normal, count, &p->mode, &varies, nullptr)) {
    p->mode |= kModeLights;
    p->varies |= varies;
  }
  // The lighting flags only some of the arrays it fills as varying; shading that differs over
  // the polygon must travel with its vertices through the clippers.
  if (p->mode && !p->varies) {
    p->varies = Varies(vModShadeA, count) || Varies(vModShadeB, count) ||
                ((p->mode & kModeFog) && Varies(vModShadeC, count));
  }
}

void DrawPolygon(const Model3D* model, const vModPolygon& poly, u32 clipMask, int32 fogged, int32 lit,
                 bool normals) {
  Vec3 n;
  int32 winding;
  const int32 count = vModGatherPolygon(model, poly, &n, &winding);
  if (count == 0) return;
  vModPolyHasNormals = 0;
  if (normals && (poly.word & VMOD_POLY_HAS_NORMALS) && poly.normalIdx) {
    for (int32 i = 0; i < count; ++i) {
      const int32 k = poly.normalIdx[i];
      if (k < 0 || k >= model->normalCount) return;  // a bad index from a file: not drawn
      vModPolyNormals[i] = vModViewNormals[k];
    }
    vModPolyHasNormals = 1;
  }
  vModMaterial* mat = poly.material ? poly.material : &vModDefaultMaterial;
  HwPoly p{};
  p.textured = (mat->flags & VMOD_MATL_TEXTURED) != 0;
  p.priority = poly.priority;
  if (p.textured) {
    if (mat->flags & VMOD_MATL_CYCLING) vModAdvanceCycleTexture(mat);
    if (poly.uv == nullptr) return;
    p.texture = mat->texture ? mat->texture->device : nullptr;
    ShadePolygon(&p, n, count, fogged, lit);
    if (!(p.mode & (kModeFog | kModeLights))) {
      for (int32 i = 0; i < count; ++i) vModShadeA[i] = vModShadeB[i] = 1.0f;
    }
    for (int32 i = 0; i < count; ++i) {
      vModPolyUV[i][0] = poly.uv[2 * i];
      vModPolyUV[i][1] = poly.uv[2 * i + 1];
    }
  } else {
    ShadePolygon(&p, n, count, fogged, lit);
    p.colour = mat->color16;
    p.rgb[0] = mat->r;
    p.rgb[1] = mat->g;
    p.rgb[2] = mat->b;
    const float a = static_cast<float>(mat->flags & VMOD_MATL_ALPHA_MASK) * vModGetOpacity();
    p.alpha = a > 0.0f ? static_cast<int32>(std::min(a, 255.0f)) : 0;
  }
  ClipProjectSubmit(p, count, clipMask);
}

// Point models: every vertex in front of the near depth and inside the view is one device point
// in the colour of the first polygon's material, at its projected depth.
void DrawPoints(const Model3D* model) {
  if (model->polyCount <= 0 || model->polys == nullptr || !vModTransformViewVerts(model)) return;
  if (qVidOps.prim.drawPoint == nullptr) return;
  const vModMaterial* mat = model->polys[0].material ? model->polys[0].material : &vModDefaultMaterial;
  for (int32 i = 0; i < model->vertCount; ++i) {
    if (!(vModViewVerts[i].z > vModViewClip.nearClip)) continue;
    Vec3 s;
    qMthProjectHW(&vModViewVerts[i], &s, 1);
    if (s.x < vModClamp.left || s.x > vModClamp.right || s.y < vModClamp.top || s.y > vModClamp.bottom)
      continue;
    const qVidScreenVertex point{s.x, s.y, s.z};
    qVidOps.prim.drawPoint(&point, mat->color16, 1);
  }
}

// View-space vertex normals of the model: rotated by the top matrix (its translation taken off
// again) and made unit length. 0 when the model has none or more than the array holds.
int32 TransformViewNormals(const Model3D* model) {
  const int32 count = model->normalCount;
  if (count <= 0 || count > VMOD_SCRATCH_VERTS || model->normals == nullptr) return 0;
  std::copy(model->normals, model->normals + count, vModViewNormals);
  qMthTransformPoints(vModViewNormals, count);
  Vec3 origin{0.0f, 0.0f, 0.0f};
  qMthTransformPoints(&origin, 1);
  for (int32 i = 0; i < count; ++i) {
    Vec3& v = vModViewNormals[i];
    v = Vec3{v.x - origin.x, v.y - origin.y, v.z - origin.z};
    CVector3::Normalize(&v);
  }
  return 1;
}

}  // namespace

int32 vModDrawModelHardware(vwNode* node, u32 clipMask) {
  if (node == nullptr || node->graphics == nullptr) return 0;
  Model3D* model = node->graphics;
  Matrix3x4 storage;
  qMthPush(&storage);
  vModLoadModelMatrix(model);
  if (model->drawType == VMOD_DRAW_POINTS) {
    DrawPoints(model);
    qMthPop();
    return 0;
  }
  int32 fogged = 0, lit = 0;
  const bool hasPolygons = model->polyCount > 0 && model->polys != nullptr;
  if (hasPolygons) vModPrepareModelShading(model, &fogged, &lit);
  const bool haveVerts = vModTransformViewVerts(model) != 0;
  const bool normals = GetVertexShading() != 0 && haveVerts && TransformViewNormals(model) != 0;
  vModDrawModelLightPoints(model);
  vModViewClip.flags = static_cast<int32>(clipMask);
  if (hasPolygons && haveVerts) {
    for (int32 i = 0; i < model->polyCount; ++i)
      DrawPolygon(model, model->polys[i], clipMask, fogged, lit, normals);
  }
  vModPolyHasNormals = 0;
  qMthPop();
  return 0;
}
