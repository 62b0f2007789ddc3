// Model lighting: the active light list, sphere reach and weights, per-vertex and flat lighting,
// the tint, the sun rule and the fog amounts, with real light nodes and the real rasterizer ramps.

#include <cmath>
#include <vector>

#include "qClass/cls_light.h"
#include "qMath/qmath.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_light.h"
#include "qModel/vmod_project.h"
#include "qRender/qrender.h"
#include "qVideo/qvideo.h"
#include "tests/engine/qClass/scene_fixture.h"
#include "tests/engine/qRender/raster_env.h"

namespace {

const Matrix3x4 kIdentity{{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}};

class LightTest : public scene::SceneTest {
 protected:
  void SetUp() override {
    scene::SceneTest::SetUp();
    env_.Start(true, 32, 32);
    vModInit();
    qMthSetCamera(&kIdentity);  // view (x, y, z) is world (x, -y, -z)
  }
  void TearDown() override {
    vModShutdown();
    env_.Stop();
    scene::SceneTest::TearDown();
  }
  // A point light at a view-space position; ambient and diffuse as given, ranges 32 and 64.
  vwNode* PointLight(Vec3 view, float ambient, float diffuse) {
    vwNode* node = vwLightNew();
    vwLightData* l = Data(node);
    vwLightSetAmbient(node, ambient);
    vwLightSetDiffuse(node, diffuse);
    l->viewPosition = view;
    nodes_.push_back(node);
    data_.push_back(l);
    return node;
  }
  static vwLightData* Data(vwNode* node) { return static_cast<vwLightData*>(node->classData); }
  void Apply() { vModSetLights(nodes_.data(), data_.data(), static_cast<int32>(nodes_.size())); }
  // A triangle in view space at the given points.
  static void Polygon(std::initializer_list<Vec3> points) {
    int32 i = 0;
    for (const Vec3& p : points) vModPolyView[i++] = p;
  }
  static void ClearShades() {
    for (int32 i = 0; i < VMOD_POLY_MAX; ++i) vModShadeA[i] = vModShadeB[i] = vModShadeC[i] = 0.0f;
  }

  rtest::RasterEnv env_;
  std::vector<vwNode*> nodes_;
  std::vector<vwLightData*> data_;
};

TEST_F(LightTest, SeventyLightsGiveTheFirstSixtyFourAndOneReport) {
  vwNode* off = PointLight({0, 0, 0}, 1, 0);
  off->flags &= ~vwNF_ACTIVE;
  for (int i = 0; i < 70; ++i) PointLight({0, 0, 0}, 1, 0);
  vwLightSetDirectedSource(nodes_[11]);  // entry 10
  vwLightSetDirectedSource(nodes_[41]);  // entry 40: the last sun taken
  vwLightSetDirectedSource(nodes_[68]);  // entry 67: beyond the list
  Apply();
  EXPECT_EQ(vModGetActiveLightCount(), 64);
  EXPECT_EQ(vModGetActiveLight(0)->node, nodes_[1]);
  EXPECT_EQ(vModGetActiveLight(63)->node, nodes_[64]);
  EXPECT_EQ(vModGetActiveLight(64), nullptr);
  EXPECT_EQ(vModGetSunIndex(), 40);
  EXPECT_EQ(vModGetLightsOn(), 1);
  int reports = 0;
  for (const std::string& r : scene::Reports()) reports += r == "Not enough MAX_LIGHTS: 64; requesting more.";
  EXPECT_EQ(reports, 1);

  vModSetLights(nullptr, nullptr, 0);
  EXPECT_EQ(vModGetActiveLightCount(), 0);
  EXPECT_EQ(vModGetLightsOn(), 0);
  EXPECT_EQ(vModGetSunIndex(), -1);
}

TEST_F(LightTest, RangeAttenuation) {
  vwLightData* l = Data(PointLight({0, 0, 0}, 1, 0));
  const struct { float d, factor; } cases[] = {{0, 1}, {32, 1}, {40, 0.75f}, {48, 0.5f}, {64, 0}, {100, 0}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(vModLightAttenuation(l, c.d), c.factor) << c.d;
}

TEST_F(LightTest, SphereReachFullnessAndWeights) {
  vwLightSetRanges(PointLight({0, 0, 0}, 0.25f, 0.5f), 64, 128);  // 0: sphere inside Range1
  PointLight({0, 0, -48}, 1, 0);                                  // 1: nearest point 48 away
  PointLight({0, 0, -112}, 1, 0);                                 // 2: out of reach
  Data(PointLight({0, 0, -1000}, 1, 0))->rangeLimited = 0;        // 3: everywhere, full strength
  Data(PointLight({0, 0, 0}, 1, 0))->affectsModels = 0;           // 4: ignored by models
  Apply();
  // Distances 16, 64 and 128 are exact under the approximate root.
  const Vec3 centre{0, 0, 16};
  EXPECT_EQ(vModCountSphereLights(&centre, 16.0f), 3);
  const vModActiveLight* e = vModGetActiveLight(0);
  EXPECT_EQ(e->reaches, 1);
  EXPECT_EQ(e->full, 1);
  EXPECT_FLOAT_EQ(vModShadeA[0], 0.75f);  // capped at diffuse + ambient
  EXPECT_EQ(vModGetActiveLight(1)->reaches, 1);
  EXPECT_EQ(vModGetActiveLight(1)->full, 0);
  EXPECT_FLOAT_EQ(vModShadeA[1], 0.5f);
  EXPECT_EQ(vModGetActiveLight(2)->reaches, 0);
  EXPECT_EQ(vModGetActiveLight(3)->full, 1);
  EXPECT_EQ(vModGetActiveLight(4)->reaches, 0);

  nodes_[1]->flags &= ~vwNF_ACTIVE;  // switched off after the world handed its lights over
  EXPECT_EQ(vModCountSphereLights(&centre, 16.0f), 2);
  EXPECT_TRUE(scene::Reported("Never get here?"));
}

TEST_F(LightTest, PartlySunlitModelDropsPointLightsOnlyWithPaletteShading) {
  vwNode* sun = PointLight({0, 0, 0}, 0.2f, 0.6f);
  vwLightSetDirectedSource(sun);
  PointLight({0, 0, 64}, 1, 0);
  Apply();
  const Vec3 centre{0, 0, 64};  // the sun's distance is the depth: not full within Range1
  ASSERT_EQ(GetPaletteShading(), 1);
  EXPECT_EQ(vModCountSphereLights(&centre, 16.0f), 1);
  EXPECT_EQ(vModGetActiveLight(1)->reaches, 0);
  SetPaletteShading(0);
  EXPECT_EQ(vModCountSphereLights(&centre, 16.0f), 2);
  EXPECT_FLOAT_EQ(vModShadeB[0], 0.5f);  // the sun's weight: attenuation at 48
}

TEST_F(LightTest, AmbientOnlyLightsEveryVertexWhateverItsNormal) {
  // A spot light, so that the normal matters to everything but the ambient part.
  vwNode* light = PointLight({0, 0, 10}, 1, 0);
  vwLightSetColor(light, 1, 0, 0);
  vwLightSetDirectional(light, 1);
  Data(light)->viewDirection = Vec3{0, 0, -1};
  Apply();
  const Vec3 centre{0, 0, 10};
  ASSERT_EQ(vModCountSphereLights(&centre, 2.0f), 1);
  Polygon({{0, 0, 10}, {1, 0, 10}, {0, 1, 10}});
  for (const Vec3& normal : {Vec3{0, 0, -1}, Vec3{0, 0, 1}, Vec3{3, 0, 0}}) {
    ClearShades();
    int32 mode = 0, varies = 1;
    EXPECT_EQ(vModLightVertices(&normal, 3, &mode, &varies, nullptr), 1);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(vModShadeA[i], 255.0f) << i;
    EXPECT_EQ(varies, 0);
  }
  // One light colours the polygon: it becomes the light ramp and the current one.
  EXPECT_EQ(qRndrLightFog.rgb[0], 1.0f);
  EXPECT_EQ(qRndrLightFog.rgb[1], 0.0f);
  EXPECT_EQ(qRndrCurrentFog.pixel, qRndrLightFog.pixel);
}

// A flat polygon takes the one counted light's ramp, or the blend colour once several count; the
// amount is the strongest vertex after the first, clamped to 1.
TEST_F(LightTest, FlatColourWithOneTwoAndThreeLights) {
  const Vec3 colours[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  u32 results[4] = {};
  for (int lights = 1; lights <= 3; ++lights) {
    SCOPED_TRACE(lights);
    for (vwNode* n : nodes_) vwLightDelete(n);
    nodes_.clear();
    data_.clear();
    for (int k = 0; k < lights; ++k) {
      vwNode* light = PointLight({0, 0, 10}, 0.5f, 0);
      vwLightSetColor(light, colours[k].x, colours[k].y, colours[k].z);
    }
    Apply();
    const Vec3 centre{0, 0, 10};
    ASSERT_EQ(vModCountSphereLights(&centre, 2.0f), lights);
    Polygon({{0, 0, 10}, {1, 0, 10}, {0, 1, 10}});
    const Vec3 normal{0, 0, -1};
    u32 colour = 0;
    ASSERT_EQ(vModLightFlatColor(&normal, 3, &colour, 0.0f), 1);
    results[lights] = colour;
    if (lights == 1) {
      EXPECT_EQ(qRndrLightFog.rgb[0], 1.0f);
      EXPECT_EQ(qRndrLightFog.rgb[1], 0.0f);
      EXPECT_EQ(qRndrCurrentFog.pixel, qRndrLightFog.pixel);
    } else {
      EXPECT_EQ(qRndrCurrentFog.pixel, qRndrBlendFog.pixel);
    }
  }
  // Black moved half way toward red by one light; two and three lights both reach the full amount.
  EXPECT_NE(results[1], 0u);
  EXPECT_EQ(results[1] & 0x07FFu, 0u);  // no green or blue in 565
  EXPECT_EQ(results[2], results[3]);
  EXPECT_NE(results[2], results[1]);

  // No light reaches and no tint: nothing changes.
  for (vwNode* n : nodes_) vwLightDelete(n);
  nodes_.clear();
  data_.clear();
  Apply();
  const Vec3 normal{0, 0, -1};
  u32 colour = 0x1234;
  EXPECT_EQ(vModLightFlatColor(&normal, 3, &colour, 0.0f), 0);
  EXPECT_EQ(colour, 0x1234u);
}

TEST_F(LightTest, PerVertexReachAndAttenuation) {
  PointLight({0, 0, 0}, 0.5f, 0);
  Apply();
  const Vec3 centre{0, 0, 64};
  ASSERT_EQ(vModCountSphereLights(&centre, 64.0f), 1);
  ASSERT_EQ(vModGetActiveLight(0)->full, 0);
  // Vertices 16 (inside Range1), 128 (beyond Range2) and 32 (at Range1) away.
  Polygon({{0, 0, 16}, {0, 0, 128}, {0, 32, 0}});
  ClearShades();
  int32 mode = 0, varies = 0;
  const Vec3 normal{0, 0, -1};
  EXPECT_EQ(vModLightVertices(&normal, 3, &mode, &varies, nullptr), 1);
  EXPECT_FLOAT_EQ(vModShadeA[0], 127.5f);
  EXPECT_FLOAT_EQ(vModShadeA[1], 0.0f);
  EXPECT_FLOAT_EQ(vModShadeA[2], 127.5f);
  EXPECT_EQ(varies, 1);
}

TEST_F(LightTest, TintAloneLightsEveryVertex) {
  const float green[3] = {0, 1, 0};
  vModSetTint(green, 0.5f);
  Apply();  // no lights at all
  Polygon({{0, 0, 10}, {1, 0, 10}, {0, 1, 10}, {1, 1, 10}});
  ClearShades();
  int32 mode = 0, varies = 0;
  const Vec3 normal{0, 0, -1};
  EXPECT_EQ(vModLightVertices(&normal, 4, &mode, &varies, nullptr), 1);
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(vModShadeA[i], 127.5f) << i;
  EXPECT_EQ(qRndrLightFog.rgb[1], 1.0f);
  EXPECT_EQ(qRndrCurrentFog.pixel, qRndrLightFog.pixel);
}

TEST_F(LightTest, SunDarkensWhatFacesAwayFromIt) {
  vwNode* sun = PointLight({0, 0, 0}, 0.2f, 0.6f);
  vwLightSetDirectedSource(sun);
  vwLightSetColor(sun, 0.1f, 0.2f, 0.4f);  // the scene's shadow tint
  Data(sun)->viewDirection = Vec3{0, 0, -1};  // toward the sun: behind the viewer
  Apply();
  // Faces turned away move toward the sun's own colour, in the palette shades and the ramps.
  const qImgShade& s = vModSunShadeRecord;
  EXPECT_EQ(std::vector<float>({s.fromR, s.fromG, s.fromB, s.toR, s.toG, s.toB}),
            std::vector<float>({0.1f, 0.2f, 0.4f, 0.1f, 0.2f, 0.4f}));
  EXPECT_EQ(std::vector<float>({vModFogShadeRecord.fromR, vModFogShadeRecord.fromG, vModFogShadeRecord.fromB}),
            std::vector<float>({0.1f, 0.2f, 0.4f}));
  const Vec3 centre{0, 0, 10};
  ASSERT_EQ(vModCountSphereLights(&centre, 1.0f), 1);
  ASSERT_EQ(vModGetActiveLight(0)->full, 1);
  Polygon({{0, 0, 10}, {1, 0, 10}, {0, 1, 10}});

  SetPaletteShading(0);  // sun amounts become plain light amounts
  const struct {
    Vec3 normal;
    float shade;
  } cases[] = {
      {{0, 0, -1}, (1.0f - 0.8f) * 255.0f},                                // faces the sun
      {{0, 0, 1}, (1.0f - (0.6f * VMOD_SUN_MIN_COSINE + 0.2f)) * 255.0f},  // faces away
  };
  for (const auto& c : cases) {
    ClearShades();
    int32 mode = 0, varies = 0;
    EXPECT_EQ(vModLightVertices(&c.normal, 3, &mode, &varies, nullptr), 1);
    EXPECT_NEAR(vModShadeA[0], c.shade, 1e-3) << c.normal.z;
    EXPECT_FLOAT_EQ(qRndrLightFog.rgb[2], 0.4f) << "the sun's colour is the ramp";
  }

  // With palette shading and a palette, an even sun amount becomes one palette shade level.
  SetPaletteShading(1);
  const u16 palette[256] = {};
  ClearShades();
  int32 mode = 0, varies = 1;
  const Vec3 facing{0, 0, -1};
  EXPECT_EQ(vModLightVertices(&facing, 3, &mode, &varies, palette), 0);
  ASSERT_GE(qRndrCurrentShade, 0);
  EXPECT_EQ(qRndrCurrentShade % 32, 6);  // trunc(0.2 x 255 / 8)
}

TEST_F(LightTest, FogAmounts) {
  vModSetFogNear(448);
  vModSetFogFar(576);
  vModSetFogAltitudeLow(200);
  vModSetFogAltitudeHigh(300);
  // Horizontal distances that are powers of two are exact under the approximate root.
  const struct {
    float distance, height;
    int32 fogged;
    float amount;
  } cases[] = {
      {512, 100, 1, 0.5f},  {512, 250, 1, 0.25f}, {512, 300, 0, 0.0f},
      {1024, 100, 1, 1.0f}, {256, 100, 0, -7.0f},  // closer than fog near: the amount is left as it was
  };
  for (const auto& c : cases) {
    Polygon({{0, -c.height, c.distance}});
    float amount = -7.0f;
    EXPECT_EQ(vModFogPolygonAmount(&amount), c.fogged) << c.distance << " " << c.height;
    EXPECT_FLOAT_EQ(amount, c.amount) << c.distance << " " << c.height;
  }

  const Vec3 nearSphere{0, -100, 256}, farSphere{0, -100, 1024};
  EXPECT_EQ(vModFogSphereAmount(&nearSphere, 128.0f), 0.0f);      // 256 + 128 <= 448
  EXPECT_FLOAT_EQ(vModFogSphereAmount(&farSphere, 64.0f), 1.0f);  // 1024 - 64 >= 576

  // Per vertex: fog amounts x 255, and whether they differ.
  Polygon({{0, -100, 512}, {0, -250, 512}, {0, -100, 256}});
  ClearShades();
  int32 varies = 0;
  EXPECT_EQ(vModFogVertices(3, &varies), 1);
  EXPECT_FLOAT_EQ(vModShadeA[0], 127.5f);
  EXPECT_FLOAT_EQ(vModShadeA[1], 63.75f);
  EXPECT_FLOAT_EQ(vModShadeA[2], 0.0f);
  EXPECT_EQ(varies, 1);
  Polygon({{0, -100, 256}, {0, -100, 128}, {0, -100, 64}});
  EXPECT_EQ(vModFogVertices(3, &varies), 0);
  EXPECT_EQ(varies, 0);
}

// With the 3D device the amounts stay 0..1: plain light in A, saturated light in C (and the light
// colour to the device), fog per vertex in C.
int g_deviceFogSends = 0;
int32 RecordDeviceFog() { return ++g_deviceFogSends, 0; }

TEST_F(LightTest, DeviceAmountsStayUnscaledInTheirOwnArrays) {
  qVidHardware = 1;
  const auto savedSlot = qVidState.displayOps.setFogColor;
  qVidState.displayOps.setFogColor = RecordDeviceFog;  // no device is open here
  PointLight({0, 0, 10}, 0.5f, 0);                     // lights are saturated when made
  vwNode* plain = PointLight({0, 0, 10}, 0.25f, 0);
  vwLightSetSaturated(plain, 0);
  vwLightSetColor(plain, 0, 1, 0);
  Apply();
  const Vec3 centre{0, 0, 10};
  ASSERT_EQ(vModCountSphereLights(&centre, 2.0f), 2);
  Polygon({{0, 0, 10}, {1, 0, 10}, {0, 1, 10}});
  ClearShades();
  int32 mode = 0, varies = 0;
  const Vec3 normal{0, 0, -1};
  const int32 result = vModLightVertices(&normal, 3, &mode, &varies, nullptr);
  EXPECT_EQ(result, 1 | 8);
  EXPECT_EQ(mode, 1 | 4 | 8);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(vModShadeA[i], 0.25f) << i;
    EXPECT_FLOAT_EQ(vModShadeC[i], 0.5f) << i;
  }
  EXPECT_EQ(qVidState.lightFogColor[0], 0.0f);  // the last light counted: the plain green one
  EXPECT_EQ(qVidState.lightFogColor[1], 255.0f);

  vModSetFogNear(448);
  vModSetFogFar(576);
  vModSetFogColor(1, 0, 0);
  Polygon({{0, -100, 512}, {0, -100, 1024}, {0, -100, 256}});
  mode = 0;
  EXPECT_EQ(vModFogVerticesHardware(3, &mode), 1);
  EXPECT_FLOAT_EQ(vModShadeC[0], 0.5f);
  EXPECT_FLOAT_EQ(vModShadeC[1], 1.0f);
  EXPECT_FLOAT_EQ(vModShadeC[2], 0.0f);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(qVidState.fogColor[0], 255.0f);
  EXPECT_EQ(qVidState.deviceFogColor[0], 255.0f);
  EXPECT_GE(g_deviceFogSends, 2);  // the saturated light's colour, then the fog colour
  qVidState.displayOps.setFogColor = savedSlot;
  qVidHardware = 0;
}

}  // namespace
