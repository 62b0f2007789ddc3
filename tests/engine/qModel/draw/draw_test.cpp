// The software model draw routine with the real rasterizer: facing, alpha and opacity, the
// small-polygon threshold, light points, point models, the HUD mirror copy, lighting and fog of
// flat and textured polygons.

#include <cmath>

#include "tests/engine/qModel/draw/draw_fixture.h"
#include "tests/support/rndr_textures.h"

namespace {

using dtest::AtScreen;
using dtest::DrawTest;
using dtest::FlatMaterial;
using dtest::TestModel;

constexpr u16 kBlue = 0x001F;

// Screen triangles around (100..140, 100..140), one in each order, and one edge-on.
std::vector<Vec3> Front() { return {AtScreen(100, 100), AtScreen(100, 140), AtScreen(140, 100)}; }
std::vector<Vec3> Back() { return {AtScreen(100, 100), AtScreen(140, 100), AtScreen(100, 140)}; }
std::vector<Vec3> EdgeOn() { return {Vec3{0, 0, 4}, Vec3{0, 1, 4}, Vec3{0, 0, 8}}; }

TEST_F(DrawTest, FacingAndTwoSidedPolygons) {
  vModMaterial glass = FlatMaterial(kBlue, 128);  // queued, so each submission can be read back
  const struct {
    std::vector<Vec3> points;
    bool twoSided;
    int32 submitted;
    int32 winding;
  } cases[] = {
      {Front(), false, 1, 1}, {Front(), true, 1, 1},  {Back(), false, 0, 0},
      {Back(), true, 1, 0},   {EdgeOn(), true, 0, 0}, {EdgeOn(), false, 0, 0},
  };
  for (const auto& c : cases) {
    TestModel m;
    m.Poly(c.points, &glass, c.twoSided);
    NewFrame();
    Draw(m.Build());
    ASSERT_EQ(qRndrGetTransparentCount(), c.submitted) << c.twoSided;
    if (c.submitted) {
      EXPECT_EQ(qRndrGetTransparentPoly(0)->winding, c.winding);
    }
  }
}

TEST_F(DrawTest, FlatAlphaIsMaterialAlphaTimesOpacity) {
  const struct {
    int32 alphaByte;
    float opacity;
    int32 overwrite;
    int32 queuedAlpha;  // -1: drawn into the frame at once
  } cases[] = {
      {255, 1.0f, 0, -1}, {255, 0.5f, 0, 127}, {128, 1.0f, 0, 128}, {200, 0.0f, 0, 0}, {255, 1.0f, 1, 255}};
  for (const auto& c : cases) {
    vModMaterial mat = FlatMaterial(kBlue, c.alphaByte);
    TestModel m;
    m.Poly(Front(), &mat);
    vModSetOpacity(c.opacity);
    vModSetOverwrite(c.overwrite);
    NewFrame();
    Draw(m.Build(0));
    if (c.queuedAlpha < 0) {
      EXPECT_EQ(qRndrGetTransparentCount() + qRndrGetOverwriteCount(), 0);
      EXPECT_EQ(env_.At(110, 110), kBlue);
    } else if (c.overwrite) {
      ASSERT_EQ(qRndrGetOverwriteCount(), 1);
      EXPECT_EQ(qRndrGetOverwritePoly(0)->alpha, static_cast<float>(c.queuedAlpha));
    } else {
      ASSERT_EQ(qRndrGetTransparentCount(), 1) << c.alphaByte << " " << c.opacity;
      EXPECT_EQ(qRndrGetTransparentPoly(0)->alphaInt, c.queuedAlpha);
      EXPECT_EQ(env_.At(110, 110), 0);
    }
  }
}

TEST_F(DrawTest, SmallPolygonThreshold) {
  vModMaterial glass = FlatMaterial(kBlue, 128);
  auto submitted = [&](float w, float h) {
    TestModel m;
    m.Poly({AtScreen(100, 100), AtScreen(100, 100 + h), AtScreen(100 + w, 100)}, &glass);
    NewFrame();
    Draw(m.Build(0));
    return qRndrGetTransparentCount();
  };
  EXPECT_FLOAT_EQ(vModGetSmallPolygonThreshold(), 4.0f);
  EXPECT_EQ(submitted(1.9f, 2.0f), 0);  // area 1.9
  EXPECT_EQ(submitted(2.0f, 2.0f), 1);  // area 2: not below
  SetSmallPolygonRejectArea(0.5f);
  EXPECT_EQ(submitted(1.9f, 2.0f), 1);
  vModShutdown();
  EXPECT_FLOAT_EQ(vModGetSmallPolygonThreshold(), 4.0f);
}

// Three positions at depth 8 land on screen x 96, 128 and 160.
std::vector<Vec3> ThreePositions() { return {Vec3{-2, 0, 8}, Vec3{0, 0, 8}, Vec3{2, 0, 8}}; }

struct Seen {
  float x;
  u32 colour;
};
std::vector<Seen> Points() {
  std::vector<Seen> seen;
  for (int32 i = 0; i < qRndrGetPointCount(); ++i)
    seen.push_back({qRndrGetPoint(i)->x, qRndrGetPoint(i)->colour});
  return seen;
}

TEST_F(DrawTest, ChaseLightPointWalksItsPositions) {
  TestModel m;  // no polygons: the light points are drawn all the same
  vModLightPoint& chase = m.Light(ThreePositions());
  chase.mode = 1;
  chase.period = 0.1f;
  chase.color16 = 0x1111;
  chase.color2 = 0x2222;
  chase.depthBias = 10;
  m.Light({});  // no positions: skipped
  Model3D* model = m.Build();
  vModLightPoint& lp = model->lightPoints[0];

  const struct {
    float frameTime;
    int32 setIndex;  // -1 keeps it
    std::vector<float> xs;
  } frames[] = {
      {0.0f, -1, {96}},       {0.0f, 2, {160, 128}},  {0.15f, -1, {96}},
      {0.15f, -1, {128, 96}}, {0.05f, -1, {128, 96}},
  };
  for (const auto& f : frames) {
    qFrameClock.frameTime = f.frameTime;
    if (f.setIndex >= 0) lp.index = static_cast<uint16>(f.setIndex);
    NewFrame();
    Draw(model);
    const std::vector<Seen> seen = Points();
    ASSERT_EQ(seen.size(), f.xs.size()) << lp.index;
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_FLOAT_EQ(seen[i].x, f.xs[i]);
      EXPECT_EQ(seen[i].colour, i == 0 ? 0x1111u : 0x2222u);
    }
  }
  // The point carries the light point's fade settings and its depth bias.
  EXPECT_EQ(static_cast<const void*>(qRndrGetPoint(0)->source), static_cast<const void*>(lp.appearance));
  EXPECT_FLOAT_EQ(qRndrGetPoint(0)->z, 0.125f * (10 * GetInverseZTolerance() + 1.0f));
}

TEST_F(DrawTest, BlinkingLightPointSwapsColoursEachPeriod) {
  TestModel m;
  vModLightPoint& blink = m.Light(ThreePositions());
  blink.blink = 1;
  blink.period = 0.1f;
  blink.color16 = 0x1111;
  blink.color2 = 0x2222;
  Model3D* model = m.Build();
  qFrameClock.frameTime = 0.06f;
  for (u32 expected : {0x1111u, 0x2222u, 0x2222u, 0x1111u}) {
    NewFrame();
    Draw(model);
    ASSERT_EQ(qRndrGetPointCount(), 1);
    EXPECT_EQ(qRndrGetPoint(0)->colour, expected);
    EXPECT_FLOAT_EQ(qRndrGetPoint(0)->x, 96.0f);
  }
}

TEST_F(DrawTest, PointModelsDrawTheirVerticesInFrontOfTheNearDepth) {
  vModMaterial mat = FlatMaterial(0x7777, 255);
  TestModel m;
  m.Poly({Vec3{0, 0, 8}, Vec3{0, 0, 1}, Vec3{0, 0, -5}}, &mat);  // near depth is 2
  Model3D* model = m.Build();
  model->drawType = VMOD_DRAW_POINTS;
  Draw(model);
  ASSERT_EQ(qRndrGetPointCount(), 1);
  EXPECT_EQ(qRndrGetPoint(0)->colour, 0x7777u);
  EXPECT_EQ(qRndrGetPoint(0)->source, nullptr);

  // Without a polygon there is no colour to draw in.
  model->polyCount = 0;
  model->polys = nullptr;
  NewFrame();
  Draw(model);
  EXPECT_EQ(qRndrGetPointCount(), 0);
}

TEST_F(DrawTest, MirrorCopiesPolygonsInsideItsWindowIntoTheInset) {
  vModMaterial glass = FlatMaterial(kBlue, 128);
  vModSetMapScreenRect(0, 0, 64, 64);
  const float window[4] = {96, 96, 160, 160};
  vModSetMapWorldWindow(window, 0);
  vModSetMapMirror(1);

  TestModel inside;
  inside.Poly(Front(), &glass);
  inside.polys[0].priority = 3;
  Draw(inside.Build(0));
  ASSERT_EQ(qRndrGetTransparentCount(), 2);
  const qRndrTransparentPoly* main = qRndrGetTransparentPoly(0);
  const qRndrTransparentPoly* copy = qRndrGetTransparentPoly(1);
  EXPECT_EQ(main->biasOffset, 0.0f);
  EXPECT_EQ(copy->biasOffset, vModViewClip.nearClip);
  EXPECT_EQ(copy->hasViewPoints, 0);
  EXPECT_FLOAT_EQ(main->biasScale, 3 * GetInverseZTolerance() + 1.0f);
  EXPECT_EQ(copy->biasScale, main->biasScale);
  EXPECT_FLOAT_EQ(copy->vertices[0].x, main->vertices[0].x - 96.0f);
  EXPECT_FLOAT_EQ(copy->depthPlane.points[1].y, main->depthPlane.points[1].y - 96.0f);

  TestModel outside;
  outside.Poly({AtScreen(10, 10), AtScreen(10, 50), AtScreen(50, 10)}, &glass);
  NewFrame();
  Draw(outside.Build(0));
  EXPECT_EQ(qRndrGetTransparentCount(), 1);

  vModSetMapMirror(0);
  NewFrame();
  Draw(inside.Build(0));
  EXPECT_EQ(qRndrGetTransparentCount(), 1);
}

// A scene built in code: a world with a red light near one model and fog far away, handed over
// by the world's light application, then every model drawn into the span buffer.
TEST_F(DrawTest, SceneModelsAreDrawnLitAndFogged) {
  vwNode* world = vwWorldNew();
  vwNode* light = vwLightNew();
  vwLightSetColor(light, 1, 0, 0);
  vwLightSetTranslate(light, 0, 0, -4);  // world position of view (0, 0, 4)
  ASSERT_EQ(vwWorldAddLight(world, light), vwSTATUS_OK);
  vwWorldUpdateLights(world);
  vwWorldApplyLights(world);
  ASSERT_EQ(vModGetActiveLightCount(), 1);

  vModMaterial mat = FlatMaterial(kBlue, 255);
  TestModel near;
  near.Poly(Front(), &mat);
  TestModel unlit;
  unlit.Poly({AtScreen(10, 10), AtScreen(10, 50), AtScreen(50, 10)}, &mat);
  TestModel far;
  far.Poly({AtScreen(160, 160, 1024), AtScreen(160, 250, 1024), AtScreen(250, 160, 1024)}, &mat);
  vModSetFogNear(448);
  vModSetFogFar(576);
  vModSetFogColor(0, 1, 0);
  vModApplyFogColor();

  Draw(near.Build());
  Draw(unlit.Build(VMOD_FLAG_FOGGED));
  Draw(far.Build(VMOD_FLAG_FOGGED));
  const u16 lit = env_.At(110, 110), plain = env_.At(20, 20), fogged = env_.At(170, 170);
  EXPECT_GT(lit >> 11, 28) << std::hex << lit;  // nearly all red
  EXPECT_EQ(plain, kBlue);
  EXPECT_GT((fogged >> 5) & 63, 56) << std::hex << fogged;  // nearly all fog green
  EXPECT_LT(fogged & 31, 4);

  // A light without strength still reaches the model but leaves its colour as it was.
  NewFrame();
  vwLightSetAmbient(light, 0.0f);
  vwWorldApplyLights(world);
  Draw(near.Build());
  EXPECT_EQ(env_.At(110, 110), kBlue);
}

// Textured polygons: a keyed image is lit only with palette shading on, and is queued solid either
// way; an opaque one is lit through the lit rasterizer into the frame.
TEST_F(DrawTest, TexturedPolygonsTakeLightsByTheirImage) {
  vwNode* light = vwLightNew();
  vwLightSetColor(light, 1, 0, 0);
  static_cast<vwLightData*>(light->classData)->viewPosition = Vec3{0, 0, 4};
  ApplyLights({light});

  auto keyed = ktest::MakeTexture16(8, 8, [](int, int) { return kBlue; });
  ktest::AddAlphaMap(keyed.get(), [](int, int) { return 255; });
  qRndrPrepareTexture(&keyed->image);
  auto opaque = ktest::MakeTexture16(8, 8, [](int, int) { return kBlue; });
  qRndrPrepareTexture(&opaque->image);
  const std::vector<float> uv = {0, 0, 0, 1, 1, 0};

  vModMaterial keyedMat = FlatMaterial(0, 255);
  keyedMat.flags |= VMOD_MATL_TEXTURED;
  keyedMat.texture = &keyed->entry;
  for (int32 palette : {0, 1}) {
    SetPaletteShading(palette);
    TestModel m;
    m.Poly(Front(), &keyedMat, false, uv);
    NewFrame();
    Draw(m.Build());
    ASSERT_EQ(qRndrGetTransparentCount(), 1);
    EXPECT_EQ(qRndrGetTransparentPoly(0)->alphaF, 1.0f) << "palette shading " << palette;
    EXPECT_EQ(env_.At(110, 110), 0);
    qRndrFlushTransparent();
    EXPECT_EQ(env_.At(110, 110), kBlue) << "palette shading " << palette;
  }

  vModMaterial opaqueMat = keyedMat;
  opaqueMat.texture = &opaque->entry;
  TestModel m;
  m.Poly(Front(), &opaqueMat, false, uv);
  NewFrame();
  Draw(m.Build(0));
  EXPECT_EQ(env_.At(110, 110), kBlue);
  NewFrame();
  Draw(m.Build());
  EXPECT_GT(env_.At(110, 110) >> 11, 20) << std::hex << env_.At(110, 110);
}

// The tint alone lights a model that the lights do not: the lights that reached the model drawn
// before must not light this one as well.
TEST_F(DrawTest, LightsOfAnEarlierModelDoNotReachTheNext) {
  vwNode* light = vwLightNew();
  vwLightSetColor(light, 1, 0, 0);
  static_cast<vwLightData*>(light->classData)->viewPosition = Vec3{0, 0, 4};
  ApplyLights({light});
  vModMaterial mat = FlatMaterial(kBlue, 255);
  TestModel lit;
  lit.Poly({AtScreen(10, 10), AtScreen(10, 50), AtScreen(50, 10)}, &mat);
  TestModel tinted;
  tinted.Poly(Front(), &mat);
  Draw(lit.Build());
  ASSERT_GT(env_.At(20, 20) >> 11, 28);
  const float green[3] = {0, 1, 0};
  vModSetTint(green, 0.5f);
  Draw(tinted.Build(0));
  EXPECT_EQ(env_.At(110, 110), kBlue) << std::hex << env_.At(110, 110);
}

// A fogged textured polygon takes the fog ramp and no lights, even when a light reaches it.
TEST_F(DrawTest, FogWinsOverLightsOnTexturedPolygons) {
  vwNode* light = vwLightNew();
  vwLightSetColor(light, 1, 0, 0);
  auto* l = static_cast<vwLightData*>(light->classData);
  l->viewPosition = Vec3{0, 0, 1024};
  l->rangeLimited = 0;  // reaches everything at full strength
  ApplyLights({light});
  vModSetFogNear(448);
  vModSetFogFar(576);
  vModSetFogColor(0, 1, 0);
  vModApplyFogColor();
  auto texture = ktest::MakeTexture16(8, 8, [](int, int) { return kBlue; });
  qRndrPrepareTexture(&texture->image);
  vModMaterial mat = FlatMaterial(0, 255);
  mat.flags |= VMOD_MATL_TEXTURED;
  mat.texture = &texture->entry;
  TestModel far;
  far.Poly({AtScreen(160, 160, 1024), AtScreen(160, 250, 1024), AtScreen(250, 160, 1024)}, &mat, false,
           {0, 0, 0, 1, 1, 0});
  Draw(far.Build());
  const u16 p = env_.At(170, 170);
  EXPECT_GT((p >> 5) & 63, 56) << std::hex << p;
  EXPECT_LT(p >> 11, 4) << std::hex << p;
}

// A polygon that reaches behind the viewer is cut at the near depth when the node straddles it.
TEST_F(DrawTest, NearClippingKeepsTheVisiblePart) {
  vModMaterial mat = FlatMaterial(kBlue, 255);
  TestModel m;
  m.Poly({AtScreen(100, 100), AtScreen(100, 140), Vec3{4, -1, -4}}, &mat);
  Draw(m.Build(0), VMOD_CLIP_NEAR | VMOD_CLIP_EDGES);
  EXPECT_EQ(vModViewClip.flags, static_cast<int32>(VMOD_CLIP_NEAR | VMOD_CLIP_EDGES));
  EXPECT_EQ(env_.At(110, 120), kBlue);
}

// A facade turns about the vertical axis to the camera's heading: a quarter turn of its node
// that leaves a plain model edge-on does not hide the facade.
TEST_F(DrawTest, FacadesTurnToTheCamera) {
  vModMaterial mat = FlatMaterial(kBlue, 255);
  TestModel m;
  // Around the model origin, which the node's matrix puts 4 in front of the camera.
  m.Poly({Vec3{-1, -1, 0}, Vec3{-1, 1, 0}, Vec3{1, -1, 0}}, &mat);
  Model3D* model = m.Build(0);
  Matrix3x4 turned;
  qMthMatrixFromEuler(&turned, 0.0f, 1.5707964f, 0.0f);
  turned.m[11] = -4.0f;
  for (int32 type : {VMOD_DRAW_POLYGONS, VMOD_DRAW_FACADE}) {
    model->drawType = type;
    NewFrame();
    Draw(model, 0, &turned);
    EXPECT_EQ(env_.At(110, 110), type == VMOD_DRAW_FACADE ? kBlue : 0) << type;
  }
}

TEST_F(DrawTest, MorphingMovesTheVerticesByTheWeight) {
  vModMaterial mat = FlatMaterial(kBlue, 255);
  TestModel m;
  m.Poly(Front(), &mat);
  Model3D* model = m.Build(0);
  std::vector<Vec3> offsets(3, Vec3{2, 0, 0});  // 64 pixels at depth 4
  model->morphVerts = offsets.data();
  model->morphCount = 3;
  model->morphWeight = 0.5f;
  model->flags |= VMOD_FLAG_MORPH;
  Draw(model);
  EXPECT_EQ(env_.At(110, 110), 0);
  EXPECT_EQ(env_.At(142, 110), kBlue);
}

}  // namespace
