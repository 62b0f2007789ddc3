// The software model draw routine: one model node transformed, lit, fogged, clipped, projected
// and handed to the span renderer, with its light points and the HUD mirror copy.

#include <algorithm>
#include <cstddef>
#include <new>

#include "qClass/cls_camera.h"
#include "qClass/cls_light.h"
#include "qClass/cls_node.h"
#include "qImage/qimage.h"
#include "qImage/qimg_texture.h"
#include "qMath/qmath.h"
#include "qModel/vmod_draw.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_light.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_project.h"
#include "qRender/qrender.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"

// Each polygon runs through one chain: it is gathered from the model's view-space vertices, shaded
// flat or per vertex, clipped in depth, projected, tested for size, clipped to the screen edges
// and submitted, then cut again for the inset. The stages pass data through the shared working
// arrays and one static submission record, so a polygon must be finished before the next begins.
// The model matrix must be on the stack and the vertices transformed before any polygon is
// gathered. Renderer state such as depth bias and shade persists between calls and is therefore
// set again before use.
Vec3 vModViewVerts[VMOD_SCRATCH_VERTS];

// The light point's last 28 bytes are its fade and flare settings as stored (little-endian
// 32-bit fields), which the point queue reads in place until the frame's points are drawn.
static_assert(sizeof(qRndrPointFade) == sizeof(vModLightPoint::appearance));
static_assert(offsetof(vModLightPoint, appearance) % alignof(qRndrPointFade) == 0);

namespace {

// Compared with the doubled polygon area, so 4.0 drops polygons covering less than 2 square screen
// units.
constexpr float kDefaultThreshold = 4.0f;
float g_smallThreshold = kDefaultThreshold;

// What one polygon submission needs: the rasterizer's own records, filled from the working arrays.
struct Submission {
  // Only the screen vertices follow the clipped outline. The plane, view and map records hold
  // three reference vertices each, from which depth and texture mapping are derived over the whole
  // polygon.
  qRndrVertex screen[VMOD_POLY_MAX];
  qRndrDepthPlane plane;
  qRndrViewPoints view;
  qRndrTexMap map;
  int32 count;
};
Submission g_sub;

enum class Kind { kFlat, kTextured, kLit };

// Colour and alpha are read for kFlat only, texture for the two textured kinds, and noShade for
// kLit only.
struct PolyDraw {
  Kind kind;
  u32 colour;
  int32 alpha;
  qImgTexture* texture;
  int32 noShade;
};

// Returns a pointer into the light point itself, not a copy. The asserts above on size and
// alignment are what make this view of the bytes possible.
const qRndrPointFade* FadeOf(const vModLightPoint* lp) {
  return std::launder(reinterpret_cast<const qRndrPointFade*>(lp->appearance));
}

// Priority 0 gives exactly 1, leaving depth unchanged; priority 3 with a tolerance of 0.01 gives
// 1.03.
float Bias(int32 priority) { return static_cast<float>(priority) * GetInverseZTolerance() + 1.0f; }

// The bounds are inclusive, and a NaN coordinate fails the comparisons and counts as outside.
bool InsideClamp(const Vec3& s) {
  const vModClampRect& c = vModClamp;
  return s.x >= c.left && s.x <= c.right && s.y >= c.top && s.y <= c.bottom;
}

// Call it after the last clip: clipping changes both the count and the vertices, and Submit reads
// g_sub.count.
void CopyScreen(int32 count) {
  g_sub.count = count;
  for (int32 i = 0; i < count; ++i)
    g_sub.screen[i] = {vModPolyScreen[i].x, vModPolyScreen[i].y, vModPolyScreen[i].z};
}

void Submit(const PolyDraw& d, bool withView) {
  // The view points belong to the main view only. The mirror copy moves its screen points
  // elsewhere, so it passes null instead.
  const qRndrViewPoints* view = withView ? &g_sub.view : nullptr;
  switch (d.kind) {
    case Kind::kFlat:
      qRndrDrawFlatPoly(g_sub.screen, &g_sub.plane, d.colour, d.alpha, g_sub.count, vModGetOverwrite());
      break;
    case Kind::kTextured:
      qRndrDrawTexturedPoly(g_sub.screen, view, &g_sub.plane, &g_sub.map, g_sub.count, d.texture,
                            vModGetOpacity(), vModGetOverwrite());
      break;
    case Kind::kLit:
      qRndrDrawLitTexturedPoly(g_sub.screen, view, &g_sub.plane, &g_sub.map, vModShadeA, 0, g_sub.count,
                               d.texture, d.noShade, vModGetOverwrite());
      break;
  }
}

// The copy of a submitted polygon in the HUD inset, drawn in front of the scene.
void MirrorCopy(const PolyDraw& d, int32 count, bool intensity) {
  // Works on what the main screen clip left in vModPolyScreen, so the inset can only show parts
  // that were already in view.
  if (!vModGetMapMirror() || !vModClipRectMayContain(&vModMirrorClip, count)) return;
  // The flag tells whether shades travel with the vertices, not how the copy is drawn: a fogged
  // polygon is clipped with intensity here although its copy is plain textured.
  const int32 kept = intensity ? vModClipScreenXYIntensity(&vModMirrorClip, &count)
                               : vModClipScreenXY(&vModMirrorClip, &count);
  if (!kept) return;
  const float* m = vModGetMapWorldMapping();
  // The plane points take the same scale and shift as the outline, or depth would no longer match
  // the moved vertices. With m = {0.25, 0.25, 10, 20}, the point (100, 40) lands on (35, 30). The
  // change is made in place, so the main polygon must already be submitted.
  for (qRndrVertex& p : g_sub.plane.points) {
    p.x = p.x * m[0] + m[2];
    p.y = p.y * m[1] + m[3];
  }
  CopyScreen(count);
  for (int32 i = 0; i < count; ++i) {
    g_sub.screen[i].x = g_sub.screen[i].x * m[0] + m[2];
    g_sub.screen[i].y = g_sub.screen[i].y * m[1] + m[3];
  }
  // Only the offset changes; the scale keeps the priority bias of the main polygon.
  qRndrDepthBias.offset = vModViewClip.nearClip;
  Submit(d, false);
}

// Near/far clip, projection, area test, screen clip and submission of the polygon in
// vModPolyView. uv and intensity say which attributes travel with the vertices.
void ClipProjectSubmit(int32 count, int32 winding, int32 priority, u32 clipMask, bool uv, bool intensity,
                       const PolyDraw& main, const PolyDraw& mirror) {
  // Must precede projection, which divides by depth and has no valid result for vertices at or
  // behind the eye. The clip may add or remove vertices, hence the new count.
  if (clipMask & (VMOD_CLIP_NEAR | VMOD_CLIP_FAR)) {
    const int32 kept = !uv ? vModClipDepth(&vModViewClip, &count)
                           : (intensity ? vModClipDepthUVIntensity(&vModViewClip, &count)
                                        : vModClipDepthUV(&vModViewClip, &count));
    if (!kept || count < 3) return;
  }
  qRndrWinding = winding;
  qMthProject(vModPolyView, vModPolyScreen, count);
  float s = 0.0f;
  // Shoelace sum over the edges, j trailing i and starting at the last vertex; it yields twice the
  // area. The triangle (0,0), (4,0), (0,1) gives 4 and is kept at the default threshold, because
  // the test is strictly below.
  for (int32 i = 0, j = count - 1; i < count; j = i++) {
    s += vModPolyScreen[i].y * vModPolyScreen[j].x - vModPolyScreen[j].y * vModPolyScreen[i].x;
  }
  // The sign depends on the winding, and back faces of two-sided polygons get this far too.
  if (s < 0.0f) s = -s;
  if (s < g_smallThreshold) return;
  // Taken before the edge clip, while screen position, view position and texture coordinates at
  // one index still belong to the same vertex. For flat polygons the map points are leftovers,
  // which Submit does not pass on.
  for (int32 i = 0; i < 3; ++i) {
    g_sub.plane.points[i] = {vModPolyScreen[i].x, vModPolyScreen[i].y, vModPolyScreen[i].z};
    g_sub.view.points[i] = {vModPolyView[i].x, vModPolyView[i].y, vModPolyView[i].z};
    g_sub.map.points[i] = {vModPolyUV[i][0], vModPolyUV[i][1]};
  }
  if (clipMask & VMOD_CLIP_EDGES) {
    const int32 kept = intensity ? vModClipScreenXYIntensity(&vModViewClip, &count)
                                 : vModClipScreenXY(&vModViewClip, &count);
    if (!kept || count < 3) return;
  }
  // The mirror copy of an earlier polygon may have left its offset here.
  qRndrDepthBias.offset = 0.0f;
  qRndrDepthBias.scale = Bias(priority);
  CopyScreen(count);
  Submit(main, true);
  MirrorCopy(mirror, count, intensity);
}

void DrawFlat(const vModPolygon& poly, const vModMaterial* mat, int32 count, Vec3 n, int32 winding,
              u32 clipMask, int32 fogged, int32 lit) {
  u32 colour = mat->color16;
  int32 shade = 0;
  float f = 0.0f;
  if (fogged && vModFogPolygonAmount(&f)) shade = 1;
  // The fog amount goes into the lighting call, so when lights take effect the separate fog blend
  // below is skipped.
  if (lit && vModLightFlatColor(&n, count, &colour, f)) shade = 2;
  if (shade == 1) {
    float maxI;
    qRndrGetMaxIntensity(&maxI);
    qRndrUseFogColor();
    // The amount is scaled to a step from 0 to maxI - 1 and truncated: with maxI 32 and f 0.5,
    // 15.5 becomes 15.
    qRndrBlendToFog(&colour, static_cast<int32>((maxI - 1.0f) * f));
  }
  // The material's alpha sits in the masked bits of its flags and is scaled by the opacity: 128 at
  // 0.5 gives 64. Zero and negative results become 0.
  const float a = static_cast<float>(mat->flags & VMOD_MATL_ALPHA_MASK) * vModGetOpacity();
  const PolyDraw d{Kind::kFlat, colour, a > 0.0f ? static_cast<int32>(a) : 0, nullptr, 0};
  // The shading is already in the colour, so the inset copy uses the same record.
  ClipProjectSubmit(count, winding, poly.priority, clipMask, false, false, d, d);
}

void DrawTextured(const vModPolygon& poly, vModMaterial* mat, int32 count, Vec3 n, int32 winding,
                  u32 clipMask, int32 fogged, int32 lit) {
  // Comes before mat->texture is read, so that this polygon gets the texture the cycle has arrived
  // at.
  if (mat->flags & VMOD_MATL_CYCLING) vModAdvanceCycleTexture(mat);
  qImgTexture* texture = mat->texture;
  if (texture == nullptr || poly.uv == nullptr) return;
  const qImgImage* image = texture->image;
  const bool keyed = image != nullptr && (image->flags & QIMG_FLAG_KEYED);
  const int32 paletteShading = GetPaletteShading();
  // Keyed images are shaded only under palette shading; otherwise they keep mode 0 and are drawn
  // plain.
  const bool eligible = !keyed || paletteShading;
  int32 shadable = keyed ? 0 : 1;
  // Mode 0 draws without per-vertex shades, 1 with fog and 2 with lights. Fog is tried first, and
  // lights only when it does not apply, so the two never combine on one polygon.
  int32 mode = 0, varies = 0;
  if (eligible) {
    for (int32 i = 0; i < count; ++i) vModShadeA[i] = vModShadeB[i] = 0.0f;
    if (fogged && vModFogVertices(count, &varies)) {
      varies = varies && shadable;
      // Per-vertex fog is used without palette shading, when the fog varies, or when the image has
      // no palette. A keyed image has had varies forced to 0, so with a palette it takes the
      // single shade below.
      if (!paletteShading || varies || image == nullptr || image->palette == nullptr) {
        qRndrSetShadeRecord(&vModFogShadeRecord);
        mode = 1;
      } else {
        // Vertex 0 stands for the whole polygon. Mode stays 0, so the polygon goes down the plain
        // textured path with this shade preset.
        qRndrSetShade(&vModFogShadeRecord, vModShadeA[0]);
      }
    } else if (lit && vModLightVertices(&n, count, &mode, &shadable, image ? image->palette : nullptr)) {
      varies = varies | shadable;
      mode = 2;
    }
    if (mode == 1) qRndrUseFogColor();
  }
  // Copied because the depth clipper works on the array, while the model's own coordinates must
  // stay intact. They are stored in pairs: vertex 2 reads uv[4] and uv[5].
  for (int32 i = 0; i < count; ++i) {
    vModPolyUV[i][0] = poly.uv[2 * i];
    vModPolyUV[i][1] = poly.uv[2 * i + 1];
  }
  const PolyDraw textured{Kind::kTextured, 0, 0, texture, 0};
  if (mode == 0) {
    ClipProjectSubmit(count, winding, poly.priority, clipMask, true, false, textured, textured);
    return;
  }
  const PolyDraw litDraw{Kind::kLit, 0, 0, texture, varies};
  // Lit polygons keep their lighting in the inset, while fogged ones are drawn there as plain
  // texture.
  ClipProjectSubmit(count, winding, poly.priority, clipMask, true, true, litDraw,
                    mode == 2 ? litDraw : textured);
}

void DrawPolygon(const Model3D* model, const vModPolygon& poly, u32 clipMask, int32 fogged, int32 lit) {
  // Shade settings stay in the renderer until replaced, so the previous polygon's must be cleared
  // before this one chooses its own.
  qRndrSetShadeColor(nullptr, 0.0f);
  qRndrSetShade(nullptr, 0.0f);
  qRndrSetShadeRecord(nullptr);
  Vec3 n;
  int32 winding;
  const int32 count = vModGatherPolygon(model, poly, &n, &winding);
  if (count == 0) return;
  vModMaterial* mat = poly.material ? poly.material : &vModDefaultMaterial;
  if (mat->flags & VMOD_MATL_TEXTURED) {
    DrawTextured(poly, mat, count, n, winding, clipMask, fogged, lit);
  } else {
    DrawFlat(poly, mat, count, n, winding, clipMask, fogged, lit);
  }
}

// Point models: every vertex in front of the near depth and inside the view is one point in the
// colour of the first polygon's material. Without a polygon there is no colour: nothing is drawn.
void DrawPoints(const Model3D* model) {
  if (model->polyCount <= 0 || model->polys == nullptr || !vModTransformViewVerts(model)) return;
  const vModMaterial* mat = model->polys[0].material ? model->polys[0].material : &vModDefaultMaterial;
  // Points carry no priority, so any bias left by earlier drawing is neutralised.
  qRndrDepthBias.offset = 0.0f;
  qRndrDepthBias.scale = 1.0f;
  for (int32 i = 0; i < model->vertCount; ++i) {
    // Tested before projecting because of the division by depth; written negated so that a NaN
    // depth is skipped as well.
    if (!(vModViewVerts[i].z > vModViewClip.nearClip)) continue;
    Vec3 s;
    if (qVidHardware) {
      qMthProjectHW(&vModViewVerts[i], &s, 1);
    } else {
      qMthProject(&vModViewVerts[i], &s, 1);
    }
    if (InsideClamp(s)) qRndrAddPoint(&s, mat->color16, nullptr);
  }
}

}  // namespace

// Replaces the top matrix, so callers push first and pop when the model is done. Without a current
// camera a facade turning about Y uses angle 0.
void vModLoadModelMatrix(const Model3D* model) {
  if (model->drawType == VMOD_DRAW_FACADE) {
    if (model->flags & VMOD_FLAG_FACADE_ALL_AXES) {
      qMthBillboard();
    } else {
      const vwCameraData* camera = vModGetCurrentCamera();
      qMthBillboardY(camera ? camera->worldAngles.y : 0.0f);
    }
  } else {
    qMthLoadModelView();
  }
}

int32 vModGatherPolygon(const Model3D* model, const vModPolygon& poly, Vec3* normal, int32* winding) {
  const int32 count = vModPolyVertCount(&poly);
  if (count < 3 || count > VMOD_POLY_MAX || poly.vertIdx == nullptr) return 0;
  for (int32 i = 0; i < count; ++i) {
    const int32 index = poly.vertIdx[i];
    // vModTransformViewVerts refuses models larger than the array, so an index below vertCount
    // also stays inside vModViewVerts.
    if (index < 0 || index >= model->vertCount) return 0;
    vModPolyView[i] = vModViewVerts[index];
  }
  // Facing from the first three vertices: the eye is the view-space origin.
  const Vec3 &v0 = vModPolyView[0], &v1 = vModPolyView[1], &v2 = vModPolyView[2];
  // The cross product of the edges leaving v1 points towards the eye for a front face. For
  // (0,0,5), (0,1,5), (1,0,5) the normal is (0,0,-1) and d is -5: front. Reversing the order gives
  // +5.
  const Vec3 a{v2.x - v1.x, v2.y - v1.y, v2.z - v1.z};
  const Vec3 b{v0.x - v1.x, v0.y - v1.y, v0.z - v1.z};
  Vec3 n{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  const float d = n.x * v0.x + n.y * v0.y + n.z * v0.z;
  // The normal is not unit length, so d grows with the polygon's size as well as its angle.
  // Polygons within the tolerance are edge-on and dropped, even two-sided ones.
  const float tolerance = GetBFETolerance();
  if (d < -tolerance) {
    *winding = 1;
  } else if ((poly.word & VMOD_POLY_TWO_SIDED) && d > tolerance) {
    // Turned to face the eye, so that the shading that follows uses the side being seen.
    n = Vec3{-n.x, -n.y, -n.z};
    *winding = 0;
  } else {
    return 0;
  }
  *normal = n;
  return count;
}

void vModDrawReset() { g_smallThreshold = kDefaultThreshold; }
void SetSmallPolygonRejectArea(float area) { g_smallThreshold = 2.0f * area; }
float vModGetSmallPolygonThreshold() { return g_smallThreshold; }

void vModPrepareModelShading(const Model3D* model, int32* fogged, int32* lit) {
  // The sphere centre goes through the top matrix, so the model matrix must be loaded already; the
  // radius is used as stored.
  Vec3 centre = model->sphereCentre;
  qMthTransformPoints(&centre, 1);
  const float r = model->sphereRadius;
  *fogged =
      vModGetFogOn() && (model->flags & VMOD_FLAG_FOGGED) && vModFogSphereAmount(&centre, r) > VMOD_VISIBLE;
  int32 n = 0;
  *lit = 0;
  const float tint = vModGetTintAmount();
  if (vModGetGraphicsFlags() & 0x1) {
    // Reach marks of an earlier model must not light this one.
    if (vModGetLightsOn() && (model->flags & VMOD_FLAG_LIT)) {
      n = vModCountSphereLights(&centre, r);
    } else {
      vModClearSphereLights();
    }
    *lit = n > 0;
    // The tint counts as one more light: a single reaching light plus tint makes n 2 and triggers
    // the blend colour below.
    if (tint > VMOD_VISIBLE) {
      ++n;
      *lit = 1;
    }
  }
  // With fewer than two sources the blend colour is left as it was.
  if (n < 2) return;
  // The blend ramp: the reaching lights' colours weighted by how strongly each reaches.
  float sum[3] = {0.0f, 0.0f, 0.0f}, weights = 0.0f;
  const int32 palette = GetPaletteShading();
  for (int32 k = 0; k < vModGetActiveLightCount(); ++k) {
    const vModActiveLight* e = vModGetActiveLight(k);
    if (!e->reaches) continue;
    const bool sun = e->data->directedSource != 0;
    if (palette && sun) continue;
    // Here the shade arrays are indexed by light, not by vertex. This must run before polygon
    // shading overwrites them.
    const float w = sun ? vModShadeB[k] : vModShadeA[k];
    for (int32 c = 0; c < 3; ++c) sum[c] += e->data->color[c] * w;
    weights += w;
  }
  if (tint > VMOD_VISIBLE) {
    const float* t = vModGetTintColor();
    for (int32 c = 0; c < 3; ++c) sum[c] += t[c];
    weights += tint;
  }
  // Reached with nothing summed when, for example, palette shading has skipped the only suns; it
  // also guards the division.
  if (weights <= 0.0f) return;
  // Two lights with red 200 at weight 3 and red 100 at weight 1 average to 700 / 4 = 175.
  for (float& c : sum) c /= weights;
  qRndrSetBlendFogColor(sum);
}

int32 vModTransformViewVerts(const Model3D* model) {
  const int32 count = model->vertCount;
  if (count <= 0 || count > VMOD_SCRATCH_VERTS || model->verts == nullptr) return 0;
  // With 10 vertices and a morphCount of 6, the first 6 are blended and the other 4 copied
  // unchanged. The clamp keeps a larger morphCount from running past the vertices.
  const int32 morphs = model->morphCount < count ? model->morphCount : count;
  if ((model->flags & VMOD_FLAG_MORPH) && model->morphWeight != 0.0f && morphs > 0 && model->morphVerts) {
    qMthVecArrayAddScaled(vModViewVerts, model->verts, model->morphVerts, morphs, model->morphWeight);
    std::copy(model->verts + morphs, model->verts + count, vModViewVerts + morphs);
  } else {
    std::copy(model->verts, model->verts + count, vModViewVerts);
  }
  qMthTransformPoints(vModViewVerts, count);
  return 1;
}

void vModDrawLightPoint(const Vec3* position, u16 colour, const vModLightPoint* lightPoint) {
  Vec3 v = *position;
  qMthTransformPoints(&v, 1);
  if (!(v.z > vModViewClip.nearClip)) return;
  Vec3 s;
  if (qVidHardware) {
    qMthProjectHW(&v, &s, 1);
  } else {
    qMthProject(&v, &s, 1);
  }
  if (!InsideClamp(s)) return;
  if (qVidHardware) {
    // The device call takes no bias record, so the priority is scaled into the depth itself. The
    // software path relies on the caller having set qRndrDepthBias.
    s.z *= Bias(lightPoint->depthBias);
    const qVidScreenVertex point{s.x, s.y, s.z};
    if (qVidOps.prim.drawPoint) qVidOps.prim.drawPoint(&point, colour, 1);
  }
  qRndrAddPoint(&s, colour, FadeOf(lightPoint));
}

// The timers and colours live in the model and advance on each call, before any visibility test,
// so points out of view keep running and a model drawn twice in a frame advances twice. Modes
// other than 0 and 1 draw nothing.
void vModDrawModelLightPoints(Model3D* model) {
  if (model->lightPoints == nullptr) return;
  const float dt = qFrameClock.frameTime;
  for (int32 i = 0; i < model->lightPointCount; ++i) {
    vModLightPoint& lp = model->lightPoints[i];
    qRndrDepthBias.offset = 0.0f;
    qRndrDepthBias.scale = Bias(lp.depthBias);
    // A light point without positions has nothing to show (and no position 0 to read).
    if (lp.posCount <= 0 || lp.positions == nullptr) continue;
    if (lp.mode == 1) {
      // The stored index may lie beyond the positions, so it is wrapped before it is used.
      if (lp.index >= lp.posCount) lp.index = 0;
      lp.timer += dt;
      // The timer restarts from 0, dropping the excess, so there is at most one step per call:
      // with a period of 0.1 and frames of 0.04, it steps on every third frame.
      if (lp.timer > lp.period) {
        lp.index = static_cast<uint16>(lp.index + 1 >= lp.posCount ? 0 : lp.index + 1);
        lp.timer = 0.0f;
      }
      vModDrawLightPoint(&lp.positions[lp.index], lp.color16, &lp);
      // The previous position trails in the second colour. At index 0 there is no trail; it does
      // not wrap round to the last position.
      if (lp.index != 0) vModDrawLightPoint(&lp.positions[lp.index - 1], lp.color2, &lp);
    } else if (lp.mode == 0) {
      if (lp.blink == 1) {
        lp.timer += dt;
        if (lp.timer > lp.period) {
          lp.timer = 0.0f;
          // Blinking swaps the two stored colours, so color16 is the one to show at any moment.
          const uint16 c = lp.color16;
          lp.color16 = lp.color2;
          lp.color2 = c;
        }
      }
      vModDrawLightPoint(&lp.positions[0], lp.color16, &lp);
    }
  }
}

int32 vModDrawModelSoftware(vwNode* node, u32 clipMask) {
  if (node == nullptr || node->graphics == nullptr) return 0;
  Model3D* model = node->graphics;
  Matrix3x4 storage;
  // The pushed matrix uses this function's local storage, so each return from here on must pop
  // first.
  qMthPush(&storage);
  vModLoadModelMatrix(model);
  if (model->drawType == VMOD_DRAW_POINTS) {
    DrawPoints(model);
    qMthPop();
    return 0;
  }
  int32 fogged = 0, lit = 0;
  const bool hasPolygons = model->polyCount > 0 && model->polys != nullptr;
  // Comes before the polygon loop because its results hold for the whole model.
  if (hasPolygons) vModPrepareModelShading(model, &fogged, &lit);
  // A failure here stops only the polygons; light points have their own positions and are still
  // drawn.
  const bool haveVerts = vModTransformViewVerts(model) != 0;
  vModDrawModelLightPoints(model);
  vModViewClip.flags = static_cast<int32>(clipMask);
  if (hasPolygons && haveVerts) {
    for (int32 i = 0; i < model->polyCount; ++i) DrawPolygon(model, model->polys[i], clipMask, fogged, lit);
  }
  qMthPop();
  return 0;
}
