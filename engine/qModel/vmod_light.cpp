// Model lighting: the active light list, sphere and per-vertex light amounts, and fog amounts.

#include "qModel/vmod_light.h"

#include <algorithm>
#include <cmath>

#include "qClass/cls_light.h"
#include "qError/qerror.h"
#include "qMath/qmath.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_project.h"
#include "qRender/qrender.h"
#include "qVideo/qvideo.h"

qImgShade vModFogShadeRecord{};
qImgShade vModSunShadeRecord{};
Vec3 vModPolyNormals[64];
int32 vModPolyHasNormals = 0;

namespace {

vModActiveLight g_lights[MAX_LIGHTS];
int32 g_count = 0;
int32 g_lightsOn = 0;
int32 g_sun = -1;
// How far the sun leaves a face lit by its ambient alone from full light (1 - ambient): the
// shade of fogged polygons, which take no lights. Kept by value, the light may go before the
// records are rebuilt.
float g_sunDarkness = 0.0f;
// The sun's colour, by value for the same reason. A sun's amount is how far a face is turned out
// of its light, and that amount moves the face toward this colour: a scene gives its sun a
// shadow tint (a white sun would wash such faces out).
float g_sunColour[3] = {0.0f, 0.0f, 0.0f};

// Per-call tables of vModLightVertices: one row per active light, one column per vertex.
u8 g_reach[MAX_LIGHTS][VMOD_POLY_MAX];
Vec3 g_toLight[MAX_LIGHTS][VMOD_POLY_MAX];
float g_distance[MAX_LIGHTS][VMOD_POLY_MAX];
float g_sum[VMOD_POLY_MAX];
// Nearest sphere distance of each light of the last vModCountSphereLights.
float g_sphereNear[MAX_LIGHTS];

float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
float MaxIntensity() {
  float m;
  qRndrGetMaxIntensity(&m);
  return m;
}
// The approximate root of a squared distance; 0 stays 0.
float ApproxDistance(float squared) { return squared == 0.0f ? 0.0f : qMthApproxSqrt(squared); }

bool Varies(const float* values, int32 count) {
  for (int32 i = 1; i < count; ++i) {
    if (std::fabs(values[i] - values[0]) > VMOD_VISIBLE) return true;
  }
  return false;
}

// The colour that light k's amounts move a pixel toward (a sun's amount is its darkness).
const float* RampColour(int32 k) { return g_lights[k].data->color; }

// The one light (or the tint) that colours a polygon becomes the light fog ramp.
void UseLightColour(const float* rgb) {
  float copy[3] = {rgb[0], rgb[1], rgb[2]};
  qRndrSetLightFogColor(copy);
  qRndrUseLightFogColor();
}

// Which vertices each light reaches; distances and unit directions for the point lights.
int32 ReachVertices(int32 count, int32 mode) {
  int32 any = 0;
  for (int32 k = 0; k < g_count; ++k) {
    const vModActiveLight& e = g_lights[k];
    if (!e.reaches) continue;
    const vwLightData* L = e.data;
    const bool sun = L->directedSource != 0;
    const bool skipSaturated = mode == 1 && L->saturated && !sun;
    for (int32 i = 0; i < count; ++i) {
      g_reach[k][i] = 0;
      if (skipSaturated) continue;
      const Vec3& p = vModPolyView[i];
      const Vec3 to{L->viewPosition.x - p.x, L->viewPosition.y - p.y, L->viewPosition.z - p.z};
      if (e.full) {
        g_reach[k][i] = 1;
        g_toLight[k][i] = to;  // not normalised: a full spot light uses the raw vector
        g_distance[k][i] = 0.0f;
      } else if (sun) {
        g_reach[k][i] = 1;
        g_distance[k][i] = p.z;
      } else {
        const float d2 = Dot(to, to);
        if (!(d2 < L->range2Squared)) continue;
        const float d = ApproxDistance(d2);
        g_reach[k][i] = 1;
        g_distance[k][i] = d;
        // Only a spot light looks at the direction to the vertex.
        if (L->directional) qMthVecDivide(&to, &g_toLight[k][i], d);
      }
      any = 1;
    }
  }
  return any;
}

// The value light k adds at vertex i (0 when the vertex is skipped); c is its polygon cosine.
bool VertexValue(int32 k, int32 i, float c, float* out) {
  const vModActiveLight& e = g_lights[k];
  const vwLightData* L = e.data;
  const bool sun = L->directedSource != 0;
  float ci = c;
  if (c != 0.0f) {
    if (sun && vModPolyHasNormals) {
      ci = std::max(Dot(vModPolyNormals[i], L->viewDirection), VMOD_SUN_MIN_COSINE);
    } else if (L->directional && !sun) {
      ci = Dot(g_toLight[k][i], L->viewDirection);
      if (ci < VMOD_VISIBLE) ci = 0.0f;
    }
  }
  if (!(ci > VMOD_VISIBLE || L->ambient > VMOD_AMBIENT_MIN)) return false;
  float I = L->diffuse * ci + L->ambient;
  I = std::max(std::min(I, 1.0f), L->ambient);
  float v = sun ? 1.0f - I : I;
  if (!e.full) {
    const float a = vModLightAttenuation(L, g_distance[k][i]);
    if (sun) {
      const float m = 1.0f - L->ambient;
      v = std::min(v + (m - v) * (1.0f - a), m);
    } else {
      v *= a;
    }
  }
  *out = v;
  return true;
}

// The polygon cosine of light k: 1 for a plain point light, else the face's, at least the sun's
// minimum for a sun; 0 (ambient only) at or below one step.
float PolygonCosine(const vwLightData* L, const Vec3& n) {
  const bool sun = L->directedSource != 0;
  if (!L->directional && !sun) return 1.0f;
  float c = Dot(n, L->viewDirection);
  if (sun) c = std::max(c, VMOD_SUN_MIN_COSINE);
  return c <= VMOD_VISIBLE ? 0.0f : c;
}

float TintAmount() { return vModGetTintAmount(); }

}  // namespace

void vModLightReset() {
  for (vModActiveLight& e : g_lights) e = vModActiveLight{};
  g_count = 0;
  g_lightsOn = 0;
  g_sun = -1;
  g_sunDarkness = 0.0f;
  for (float& c : g_sunColour) c = 0.0f;
  vModPolyHasNormals = 0;
  vModFogShadeRecord = qImgShade{};
  vModSunShadeRecord = qImgShade{};
}

void vModSetLights(vwNode** nodes, vwLightData** data, int32 count) {
  g_count = 0;
  g_sun = -1;
  for (int32 i = 0; nodes && data && i < count; ++i) {
    vwNode* node = nodes[i];
    if (!node || !data[i] || !(node->flags & vwNF_ACTIVE)) continue;
    if (g_count >= MAX_LIGHTS) {
      qERR(QERR_WARNING, "Not enough MAX_LIGHTS: %d; requesting more.", static_cast<int32>(MAX_LIGHTS));
      break;
    }
    g_lights[g_count] = vModActiveLight{data[i], node, 0, 0};
    if (data[i]->directedSource) g_sun = g_count;
    ++g_count;
  }
  g_lightsOn = g_count > 0;
  g_sunDarkness = 0.0f;
  for (float& c : g_sunColour) c = 0.0f;
  if (g_sun >= 0) {
    const vwLightData* s = g_lights[g_sun].data;
    g_sunDarkness = 1.0f - Clamp01(s->ambient);
    for (int32 i = 0; i < 3; ++i) g_sunColour[i] = s->color[i];
  }
  vModUpdateShadeRecords();
}

void vModUpdateShadeRecords() {
  if (qVidState.driverType != 0) return;
  const float* fog = vModGetFogColor();
  if (g_sun >= 0) {
    // Fogged polygons take no lights: their clear end is the texture under the sun's ambient
    // alone, as a face turned away from it shows it, whichever way the polygon faces.
    vModFogShadeRecord = qImgShade{g_sunColour[0], g_sunColour[1], g_sunColour[2], fog[0], fog[1], fog[2],
                                   g_sunDarkness, 1.0f};
  } else {
    vModFogShadeRecord = qImgShade{fog[0], fog[1], fog[2], fog[0], fog[1], fog[2], 0.0f, 1.0f};
  }
  // Level j moves toward the sun's colour by j / 31: the sun amount of a face is how far it is
  // turned out of the light (black without a sun).
  const float* c = g_sunColour;
  vModSunShadeRecord = qImgShade{c[0], c[1], c[2], c[0], c[1], c[2], 0.0f, 1.0f};
}

int32 vModGetActiveLightCount() { return g_count; }
const vModActiveLight* vModGetActiveLight(int32 k) { return k >= 0 && k < g_count ? &g_lights[k] : nullptr; }
int32 vModGetLightsOn() { return g_lightsOn; }
int32 vModGetSunIndex() { return g_sun; }

float vModLightAttenuation(const vwLightData* light, float d) {
  if (d >= light->range2) return 0.0f;
  if (d <= light->range1) return 1.0f;
  return (light->range2 - d) * light->inverseRangeSpan;
}

int32 vModCountSphereLights(const Vec3* centre, float radius) {
  int32 count = 0;
  bool partlySunlit = false;
  for (int32 k = 0; k < g_count; ++k) {
    vModActiveLight& e = g_lights[k];
    e.full = e.reaches = 0;
    g_sphereNear[k] = 0.0f;
    if (!(e.node->flags & vwNF_ACTIVE)) {
      qERR(QERR_WARNING, "Never get here?");
      continue;
    }
    const vwLightData* L = e.data;
    const bool sun = L->directedSource != 0;
    if ((qVidHardware && sun) || !L->rangeLimited) {
      e.full = e.reaches = 1;
      ++count;
      continue;
    }
    if (!L->affectsModels) continue;
    float distance;
    if (sun) {
      distance = centre->z;
    } else {
      const Vec3 d{L->viewPosition.x - centre->x, L->viewPosition.y - centre->y,
                   L->viewPosition.z - centre->z};
      distance = ApproxDistance(Dot(d, d));
    }
    const float nearD = distance - radius, farD = distance + radius;
    g_sphereNear[k] = nearD;
    if (nearD < L->range2 || sun) {
      e.reaches = 1;
      ++count;
      e.full = farD < L->range1;
      if (sun && !e.full) partlySunlit = true;
    }
  }
  const bool dropPoints = partlySunlit && GetPaletteShading();
  for (int32 k = 0; k < g_count; ++k) {
    vModActiveLight& e = g_lights[k];
    if (!e.reaches) continue;
    const vwLightData* L = e.data;
    const bool sun = L->directedSource != 0;
    if (dropPoints && !sun) {
      e.reaches = 0;
      --count;
      continue;
    }
    float w = e.full ? 1.0f : vModLightAttenuation(L, g_sphereNear[k]);
    w = Clamp01(std::min(w, L->diffuse + L->ambient));
    (sun ? vModShadeB : vModShadeA)[k] = w;
  }
  return count;
}

void vModClearSphereLights() {
  for (int32 k = 0; k < g_count; ++k) g_lights[k].full = g_lights[k].reaches = 0;
}

int32 vModLightVertices(const Vec3* normal, int32 count, int32* mode, int32* varies, const u16* palette) {
  const int32 allowPerVertex = *varies;
  *varies = 0;
  if (count <= 0 || count > VMOD_POLY_MAX) return 0;
  const bool hw = qVidHardware != 0;
  const float tint = TintAmount();
  const int32 anyReach = ReachVertices(count, *mode);
  if (!anyReach && tint <= VMOD_VISIBLE) return 0;

  Vec3 n = *normal;
  CVector3::Normalize(&n);
  for (int32 i = 0; i < count; ++i) {
    g_sum[i] = 0.0f;
    vModShadeB[i] = 0.0f;
    if (hw && !(*mode & 1)) vModShadeC[i] = 0.0f;
  }

  int32 lighting = 0, suns = 0;
  int32 lastLight = -1, lastSun = -1;
  bool intoC = false;
  for (int32 k = 0; k < g_count; ++k) {
    if (!g_lights[k].reaches) continue;
    const vwLightData* L = g_lights[k].data;
    const bool sun = L->directedSource != 0;
    const float c = PolygonCosine(L, n);
    float lightSum = 0.0f, sunSum = 0.0f;
    for (int32 i = 0; i < count; ++i) {
      float v;
      if (!g_reach[k][i] || !VertexValue(k, i, c, &v)) continue;
      if (sun) {
        vModShadeB[i] += v;
        sunSum += v;
      } else if (hw && L->saturated) {
        vModShadeC[i] += v;
        lightSum += v;
        intoC = true;
      } else {
        g_sum[i] += v;
        lightSum += v;
      }
    }
    if (lightSum > VMOD_VISIBLE) {
      ++lighting;
      lastLight = k;
    } else if (sunSum > VMOD_VISIBLE) {
      ++suns;
      lastSun = k;
    }
  }
  bool tintCounted = false;
  if (tint > VMOD_VISIBLE) {
    ++lighting;
    tintCounted = true;
    for (int32 i = 0; i < count; ++i) (hw ? vModShadeC : g_sum)[i] += tint;
    if (hw) intoC = true;
  }
  if (lighting == 0 && suns == 0) return 0;

  const float maxI = MaxIntensity();
  if (!hw) {
    if (suns > 0) {
      for (int32 i = 0; i < count; ++i) vModShadeB[i] = Clamp01(vModShadeB[i]);
      const bool sunVaries = Varies(vModShadeB, count);
      if (!GetPaletteShading() || palette == nullptr) {
        if (tint == 0.0f) {
          for (int32 i = 0; i < count; ++i) g_sum[i] += vModShadeB[i];
          ++lighting;
          qRndrSetShadeColor(nullptr, 0.0f);
          if (lastLight < 0) lastLight = lastSun;
        }
      } else if (sunVaries && allowPerVertex) {
        for (int32 i = 0; i < count; ++i) vModShadeA[i] = vModShadeB[i] * maxI;
        qRndrSetShadeRecord(&vModSunShadeRecord);
        *varies |= 1;
        return 1;
      } else {
        qRndrSetShade(&vModSunShadeRecord, vModShadeB[0] * maxI);
      }
    }
    if (lighting == 0) return 0;
    if (*varies == 0 && Varies(g_sum, count)) *varies = 1;
    int32 result = 0;
    for (int32 i = 0; i < count; ++i) {
      const float s = Clamp01(g_sum[i]);
      if (s > VMOD_VISIBLE) {
        vModShadeA[i] += maxI * s;
        result = 1;
      }
    }
    if (result) {
      if (((*mode & 1) && lighting > 0) || lighting > 1) {
        qRndrUseBlendFogColor();
      } else if (lastLight >= 0) {
        UseLightColour(RampColour(lastLight));
      } else if (tintCounted) {
        UseLightColour(vModGetTintColor());
      }
    }
    return result;
  }

  // The 3D device: plain amounts, sun amounts and saturated light each in their own array.
  int32 result = 0;
  for (int32 i = 0; i < count; ++i) {
    vModShadeB[i] = Clamp01(vModShadeB[i]);
    if (vModShadeB[i] > VMOD_VISIBLE) result |= 1;
  }
  if (result & 1) *varies |= 1;
  for (int32 i = 0; i < count; ++i) {
    const float s = Clamp01(g_sum[i]);
    if (s > VMOD_VISIBLE) {
      vModShadeA[i] += s;
      result |= 1;
    }
  }
  if (intoC) {
    for (int32 i = 0; i < count; ++i) vModShadeC[i] = Clamp01(vModShadeC[i]);
    if (*varies == 0 && Varies(vModShadeC, count)) *varies = 2;
    bool visible = false;
    for (int32 i = 0; i < count; ++i) visible = visible || vModShadeC[i] > VMOD_VISIBLE;
    if (visible) {
      const bool hadBit0 = (*mode & 1) != 0;
      result |= 8;
      *mode |= 1 | 8;
      const float* rgb = lastLight >= 0 ? g_lights[lastLight].data->color : vModGetTintColor();
      if (hadBit0) {
        qVidSetLightFogColor(rgb);
        qVidApplyBlendFogColor();
      } else {
        qVidSetFogColor(rgb);
        qVidApplyFogColor();
      }
    }
  }
  if (lastLight >= 0 && result != 0) {
    *mode |= 4;
    qVidSetLightFogColor(g_lights[lastLight].data->color);
  }
  return result;
}

int32 vModLightFlatColor(const Vec3* normal, int32 count, u32* colour, float fogAmount) {
  if (count <= 0 || count > VMOD_POLY_MAX) return 0;
  const float tint = TintAmount();
  const int32 anyReach = ReachVertices(count, 0);
  if (!anyReach && tint <= VMOD_VISIBLE) return 0;
  Vec3 n = *normal;
  CVector3::Normalize(&n);
  for (int32 i = 0; i < count; ++i) g_sum[i] = 0.0f;

  int32 counted = 0, last = -1;
  for (int32 k = 0; k < g_count; ++k) {
    if (!g_lights[k].reaches) continue;
    const float c = PolygonCosine(g_lights[k].data, n);
    float lightSum = 0.0f;
    for (int32 i = 0; i < count; ++i) {
      float v;
      if (!g_reach[k][i] || !VertexValue(k, i, c, &v)) continue;
      g_sum[i] += v;
      lightSum += v;
    }
    if (lightSum > VMOD_VISIBLE) {
      ++counted;
      last = k;
    }
  }
  // The strongest vertex but the first; the tint is not part of it.
  float a = 0.0f;
  for (int32 i = 1; i < count; ++i) a = std::max(a, g_sum[i]);
  const bool tintCounted = tint > VMOD_VISIBLE;
  if (tintCounted) ++counted;
  if (counted == 0) return 0;

  if (fogAmount > 0.0f) {
    a = std::max(a, fogAmount);
    qRndrUseBlendFogColor();
  } else if (counted > 1) {
    qRndrUseBlendFogColor();
  } else {
    UseLightColour(last >= 0 ? RampColour(last) : vModGetTintColor());
  }
  a = Clamp01(a);
  qRndrBlendToFog(colour, static_cast<int32>(a * (MaxIntensity() - 1.0f)));
  return 1;
}

float vModFogPointAmount(const Vec3* point) {
  const float d = ApproxDistance(point->x * point->x + point->z * point->z);
  const float fogNear = vModGetFogNear();
  if (d < fogNear) return -1.0f;
  float y;
  qMthViewToWorldHeight(point, &y, 1);
  const float factor = d >= vModGetFogFar() ? 1.0f : (d - fogNear) * vModGetFogDistanceScale();
  const float high = vModGetFogAltitudeHigh();
  if (y >= high) return 0.0f;
  if (y <= vModGetFogAltitudeLow()) return Clamp01(factor);
  return Clamp01(factor * (high - y) * vModGetFogAltitudeScale());
}

float vModFogSphereAmount(const Vec3* centre, float radius) {
  const float d = ApproxDistance(centre->x * centre->x + centre->z * centre->z);
  const float fogNear = vModGetFogNear();
  if (d + radius <= fogNear) return 0.0f;
  const float factor =
      d - radius >= vModGetFogFar() ? 1.0f : (d - radius - fogNear) * vModGetFogDistanceScale();
  float y;
  qMthViewToWorldHeight(centre, &y, 1);
  const float high = vModGetFogAltitudeHigh(), low = vModGetFogAltitudeLow();
  if (y - radius >= high) return 0.0f;
  if (y + radius <= low) return Clamp01(factor);
  return Clamp01(factor * (high - std::max(y - radius, low)) * vModGetFogAltitudeScale());
}

int32 vModFogPolygonAmount(float* amount) {
  const float a = vModFogPointAmount(&vModPolyView[0]);
  if (a < 0.0f) return 0;
  *amount = a;
  return a > VMOD_POLY_FOG_MIN;
}

int32 vModFogVertices(int32 count, int32* varies) {
  *varies = 0;
  if (count <= 0 || count > VMOD_POLY_MAX) return 0;
  float amounts[VMOD_POLY_MAX];
  bool anyCounts = false, visible = false;
  for (int32 i = 0; i < count; ++i) {
    const float a = vModFogPointAmount(&vModPolyView[i]);
    anyCounts = anyCounts || a >= 0.0f;
    amounts[i] = Clamp01(a);
    visible = visible || amounts[i] > VMOD_VISIBLE;
  }
  if (!anyCounts || !visible) return 0;
  const float maxI = MaxIntensity();
  for (int32 i = 0; i < count; ++i) {
    if (amounts[i] > VMOD_VISIBLE) vModShadeA[i] = maxI * amounts[i];
  }
  *varies = Varies(amounts, count) ? 1 : 0;
  return 1;
}

int32 vModFogVerticesHardware(int32 count, int32* mode) {
  if (count <= 0 || count > VMOD_POLY_MAX) return 0;
  bool anyCounts = false, visible = false;
  for (int32 i = 0; i < count; ++i) {
    const float a = vModFogPointAmount(&vModPolyView[i]);
    anyCounts = anyCounts || a >= 0.0f;
    vModShadeC[i] = Clamp01(a);
    visible = visible || vModShadeC[i] > VMOD_VISIBLE;
  }
  if (!anyCounts || !visible) {
    *mode &= ~2;
    return 0;
  }
  if (Varies(vModShadeC, count)) *mode |= 2;
  qVidSetFogColor(vModGetFogColor());
  qVidApplyFogColor();
  return 1;
}
