// The 3D-device model draw routine: which primitive slot each polygon reaches with which shading
// arrays, the depth bias of priorities, perspective-correct clipped texture coordinates, vertex
// normals, the HUD mirror copy, and one pass through the real back end over the recording device.

#include <cmath>
#include <string>
#include <vector>

#include "platform/video3d/video3d.h"
#include "tests/engine/qModel/draw/draw_fixture.h"
#include "tests/engine/qVideo/video_fixture.h"
#include "tests/support/rndr_textures.h"

namespace {

using dtest::AtScreen;
using dtest::FlatMaterial;
using dtest::TestModel;

constexpr u16 kBlue = 0x001F;

// One call of a primitive slot with copies of what it was handed.
struct Call {
  std::string slot;
  std::vector<qVidScreenVertex> v;
  std::vector<qVidTexCoord> uv;
  u16 colour = 0;
  int32 alpha = -1;
  std::vector<float> rgb, a, b, c;
  bool hasA = false, hasC = false;
  int32 count = 0, priority = 0, overwrite = 0;
  qVidTexture* texture = nullptr;
  float opacity = 0.0f;
};
std::vector<Call> g_calls;

std::vector<float> Copy(const float* p, int32 n) {
  return p ? std::vector<float>(p, p + n) : std::vector<float>{};
}
Call Base(const char* slot, const qVidScreenVertex* v, const qVidTexCoord* uv, int32 count) {
  Call c;
  c.slot = slot;
  c.count = count;
  c.v.assign(v, v + count);
  if (uv) c.uv.assign(uv, uv + count);
  return c;
}

void Flat(const qVidScreenVertex* v, u16 colour, int32 alpha, int32 count, int32 priority, int32 overwrite) {
  Call c = Base("flat", v, nullptr, count);
  c.colour = colour;
  c.alpha = alpha;
  c.priority = priority;
  c.overwrite = overwrite;
  g_calls.push_back(c);
}
void Lit(const qVidScreenVertex* v, u16 colour, const float* material, const float* b, const float* a,
         const float* cc, int32 alpha, int32 count, int32 priority, int32 overwrite) {
  Call c = Base("lit", v, nullptr, count);
  c.colour = colour;
  c.rgb = Copy(material, 3);
  c.b = Copy(b, count);
  c.a = Copy(a, count);
  c.c = Copy(cc, count);
  c.hasA = a != nullptr;
  c.hasC = cc != nullptr;
  c.alpha = alpha;
  c.priority = priority;
  c.overwrite = overwrite;
  g_calls.push_back(c);
}
void Textured(const qVidScreenVertex* v, const qVidTexCoord* uv, int32 count, qVidTexture* t, int32 priority,
              float opacity, int32 overwrite) {
  Call c = Base("textured", v, uv, count);
  c.texture = t;
  c.priority = priority;
  c.opacity = opacity;
  c.overwrite = overwrite;
  g_calls.push_back(c);
}
Call LitTex(const char* slot, const qVidScreenVertex* v, const qVidTexCoord* uv, const float* b,
            const float* a, const float* cc, int32 count, qVidTexture* t, int32 priority, float opacity,
            int32 overwrite) {
  Call c = Base(slot, v, uv, count);
  c.b = Copy(b, count);
  c.a = Copy(a, count);
  c.c = Copy(cc, count);
  c.hasA = a != nullptr;
  c.hasC = cc != nullptr;
  c.texture = t;
  c.priority = priority;
  c.opacity = opacity;
  c.overwrite = overwrite;
  return c;
}
void TexLit(const qVidScreenVertex* v, const qVidTexCoord* uv, const float* b, const float* a, const float* c,
            int32 count, qVidTexture* t, int32 priority, float opacity, int32 overwrite) {
  g_calls.push_back(LitTex("texturedLit", v, uv, b, a, c, count, t, priority, opacity, overwrite));
}
void TexVertexLit(const qVidScreenVertex* v, const qVidTexCoord* uv, const float* b, const float* a,
                  const float* c, int32 count, qVidTexture* t, int32 priority, float opacity,
                  int32 overwrite) {
  g_calls.push_back(LitTex("texturedVertexLit", v, uv, b, a, c, count, t, priority, opacity, overwrite));
}
void Point(const qVidScreenVertex* p, u16 colour, int32 flag) {
  Call c = Base("point", p, nullptr, 1);
  c.colour = colour;
  c.alpha = flag;
  g_calls.push_back(c);
}

// The draw fixture's camera with the 3D-device path on: device depths (1 / view z here) and the
// primitive slots recording what they are handed.
class DrawHwTest : public dtest::DrawTest {
 protected:
  void SetUp() override {
    DrawTest::SetUp();
    vModShutdown();
    qVidSetDriverType(1);  // the module's 3D-device defaults
    vModInit();
    vModSetCamera(cam_);
    saved_ = qVidOps.prim;
    qVidOps.prim = qVidPrimOps{};
    qVidOps.prim.drawFlatPoly = Flat;
    qVidOps.prim.drawLitPoly = Lit;
    qVidOps.prim.drawTexturedPoly = Textured;
    qVidOps.prim.drawTexturedPolyLit = TexLit;
    qVidOps.prim.drawTexturedPolyVertexLit = TexVertexLit;
    qVidOps.prim.drawPoint = Point;
    savedFogSlot_ = qVidState.displayOps.setFogColor;
    qVidState.displayOps.setFogColor = [] { return int32{0}; };  // no device is open here
    g_calls.clear();
    texture_ = ktest::MakeTexture16(8, 8, [](int, int) { return kBlue; });
    texture_->entry.device = &device_;
    textured_ = FlatMaterial(0, 255);
    textured_.flags |= VMOD_MATL_TEXTURED;
    textured_.texture = &texture_->entry;
  }
  void TearDown() override {
    qVidState.displayOps.setFogColor = savedFogSlot_;
    qVidOps.prim = saved_;
    qVidSetDriverType(0);
    DrawTest::TearDown();
  }
  void DrawHw(Model3D* model, u32 clipMask = 0) {
    vwNode node{};
    node.graphics = model;
    Matrix3x4 m;
    qMthPush(&m);
    qMthLoadIdentity();
    EXPECT_EQ(vModDrawModelHardware(&node, clipMask), 0);
    EXPECT_EQ(qMthStackDepth(), 1);
    qMthPop();
  }
  // A light at the eye reaching everything at full strength, and fog half-way at depth 512.
  vwNode* LightAndFog(bool saturated) {
    vwNode* light = vwLightNew();
    vwLightSetColor(light, 1, 0, 0);
    vwLightSetSaturated(light, saturated ? 1 : 0);
    auto* l = static_cast<vwLightData*>(light->classData);
    l->viewPosition = Vec3{0, 0, 0};
    l->rangeLimited = 0;
    ApplyLights({light});
    vModSetFogNear(448);
    vModSetFogFar(576);
    vModSetFogColor(0, 1, 0);
    return light;
  }

  qVidPrimOps saved_{};
  int32 (*savedFogSlot_)() = nullptr;
  qVidTexture device_{};
  std::unique_ptr<ktest::RndrTexture> texture_;
  vModMaterial textured_{};
};

const std::vector<float> kUV = {0, 0, 0, 1, 1, 0};
std::vector<Vec3> Front(float z = 4.0f) {
  return {AtScreen(120, 120, z), AtScreen(120, 136, z), AtScreen(136, 120, z)};
}

// Fog and lights per polygon: which slot, and which of the coloured-light and fog arrays travel.
TEST_F(DrawHwTest, ShadingModeChoosesTheSlotAndArrays) {
  LightAndFog(false);
  vModMaterial flat = FlatMaterial(kBlue, 255);
  flat.r = 10;
  flat.g = 20;
  flat.b = 30;
  const uint32 kLit = VMOD_FLAG_LIT, kFog = VMOD_FLAG_FOGGED;
  const struct {
    bool textured;
    uint32 flags;
    const char* slot;
    bool hasA, hasC;
  } cases[] = {
      {false, 0, "flat", false, false},
      {false, kLit, "lit", true, false},
      {false, kFog, "lit", false, true},
      {false, kLit | kFog, "lit", true, true},
      {true, 0, "textured", false, false},
      {true, kLit, "texturedLit", true, false},
      {true, kFog, "texturedLit", false, true},
      // Unlike the span renderer, fog and lights both apply to a textured polygon.
      {true, kLit | kFog, "texturedLit", true, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.textured << " flags " << k.flags);
    TestModel m;
    m.Poly(Front(512), k.textured ? &textured_ : &flat, false, k.textured ? kUV : std::vector<float>{});
    g_calls.clear();
    DrawHw(m.Build(k.flags));
    ASSERT_EQ(g_calls.size(), 1u);
    const Call& c = g_calls[0];
    EXPECT_EQ(c.slot, k.slot);
    EXPECT_EQ(c.count, 3);
    EXPECT_EQ(c.hasA, k.hasA);
    EXPECT_EQ(c.hasC, k.hasC);
    if (k.hasA && c.hasA) {
      EXPECT_GT(c.a[0], 0.5f);
    }
    if (k.hasC && c.hasC) {
      EXPECT_NEAR(c.c[1], 0.5f, 0.01f);  // half-way into the fog
    }
    if (k.textured) {
      EXPECT_EQ(c.texture, &device_);
      EXPECT_FLOAT_EQ(c.uv[1].v, 1.0f);
      EXPECT_EQ(c.opacity, 1.0f);
    } else {
      EXPECT_EQ(c.colour, kBlue);
      EXPECT_EQ(c.alpha, 255);
      if (c.slot == "lit") {
        EXPECT_EQ(c.rgb, (std::vector<float>{10, 20, 30}));
      }
    }
  }
}

// A saturated light goes to the fog array with its own mode bit; the polygon is drawn with the
// fog array and the lights although the model is not fogged.
TEST_F(DrawHwTest, SaturatedLightTravelsInTheFogArray) {
  LightAndFog(true);
  TestModel m;
  m.Poly(Front(), &textured_, false, kUV);
  DrawHw(m.Build(VMOD_FLAG_LIT));
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].slot, "texturedLit");
  EXPECT_TRUE(g_calls[0].hasC);
  EXPECT_GT(g_calls[0].c[0], 0.5f);
}

// Priority p scales the device depth by p x 0.02 + 1 (the 3D device's default tolerance); texture coordinates
// are divided back by the unbiased depth. Opacity and the overwrite flag are handed on; alpha is material x
// opacity.
TEST_F(DrawHwTest, PriorityBiasOpacityAndOverwrite) {
  vModMaterial flat = FlatMaterial(kBlue, 200);
  for (const auto& [priority, scale] : {std::pair{0, 1.0f}, std::pair{3, 1.06f}}) {
    SCOPED_TRACE(priority);
    TestModel m;
    m.Poly(Front(), &flat);
    m.Poly(Front(8), &textured_, false, kUV);
    m.polys[0].priority = m.polys[1].priority = priority;
    g_calls.clear();
    vModSetOpacity(0.5f);
    vModSetOverwrite(1);
    DrawHw(m.Build(0));
    vModSetOpacity(1.0f);
    vModSetOverwrite(0);
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_FLOAT_EQ(g_calls[0].v[0].z, 0.25f * scale);
    EXPECT_FLOAT_EQ(g_calls[1].v[0].z, 0.125f * scale);
    EXPECT_EQ(g_calls[0].alpha, 100);
    EXPECT_EQ(g_calls[0].priority, priority);
    EXPECT_EQ(g_calls[1].opacity, 0.5f);
    for (const Call& c : g_calls) EXPECT_EQ(c.overwrite, 1);
    EXPECT_FLOAT_EQ(g_calls[1].uv[2].u, 1.0f);
    EXPECT_FLOAT_EQ(g_calls[1].v[2].x, 136.0f);
  }
}

// A polygon cut at the left screen edge: the added vertices' texture coordinates follow the
// perspective (from coordinates clipped premultiplied by depth), and uniform shading is copied
// from vertex 0 onto them.
TEST_F(DrawHwTest, ClippedTextureCoordinatesArePerspectiveCorrect) {
  const float green[3] = {0, 1, 0};
  vModSetTint(green, 0.5f);  // uniform light, into the fog array with the 3D device
  TestModel m;
  // A at depth 2, B at 4, C at 8; u runs A -> C, v runs A -> B.
  m.Poly({AtScreen(-64, 100, 2), AtScreen(64, 200, 4), AtScreen(192, 100, 8)}, &textured_, false,
         {0, 0, 0, 1, 1, 0});
  DrawHw(m.Build(VMOD_FLAG_LIT), VMOD_CLIP_LEFT);
  ASSERT_EQ(g_calls.size(), 1u);
  const Call& c = g_calls[0];
  EXPECT_EQ(c.slot, "texturedLit");
  ASSERT_EQ(c.count, 4);
  int found = 0;
  for (int32 i = 0; i < c.count; ++i) {
    EXPECT_GE(c.v[i].x, -0.001f);
    EXPECT_FLOAT_EQ(c.c[i], 0.5f) << i;
    if (std::fabs(c.v[i].x) > 0.01f) continue;
    ++found;
    if (std::fabs(c.v[i].y - 100.0f) < 0.01f) {
      // A -> C a quarter of the way on screen: (0.25 x 1/8) / (0.75 x 1/2 + 0.25 x 1/8).
      EXPECT_NEAR(c.uv[i].u, 0.03125f / 0.40625f, 1e-5f);
      EXPECT_NEAR(c.uv[i].v, 0.0f, 1e-5f);
    } else {
      // A -> B half-way on screen: (0.5 x 1/4) / (0.5 x 1/2 + 0.5 x 1/4).
      EXPECT_NEAR(c.uv[i].v, 1.0f / 3.0f, 1e-5f);
    }
  }
  EXPECT_EQ(found, 2);
}

// With vertex shading on, polygons with normal indexes go through the vertex-lit slot; the other
// polygons of the same model do not. A bad normal index from a file draws nothing.
TEST_F(DrawHwTest, VertexNormalsOnlyForPolygonsWithNormalIndexes) {
  LightAndFog(false);
  SetVertexShading(1);
  TestModel m;
  m.Poly(Front(), &textured_, false, kUV);
  m.Poly(Front(), &textured_, false, kUV);
  m.Poly(Front(), &textured_, false, kUV);
  std::vector<Vec3> normals = {{0, 0, 3}, {0, 0, 3}, {0, 0, 3}};  // not unit length: normalised
  std::vector<int32> idx = {0, 1, 2}, bad = {0, 1, 3};
  Model3D* model = m.Build(VMOD_FLAG_LIT);
  model->normals = normals.data();
  model->normalCount = 3;
  m.polys[0].word |= VMOD_POLY_HAS_NORMALS;
  m.polys[0].normalIdx = idx.data();
  m.polys[2].word |= VMOD_POLY_HAS_NORMALS;
  m.polys[2].normalIdx = bad.data();
  DrawHw(model);
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[0].slot, "texturedVertexLit");
  EXPECT_EQ(g_calls[1].slot, "texturedLit");
  EXPECT_FLOAT_EQ(vModViewNormals[0].z, -1.0f);  // view z runs the other way
  EXPECT_FLOAT_EQ(vModViewNormals[0].x, 0.0f);

  // Vertex shading off: normal indexes are not read at all.
  SetVertexShading(0);
  g_calls.clear();
  DrawHw(model);
  ASSERT_EQ(g_calls.size(), 3u);
  for (const Call& c : g_calls) EXPECT_EQ(c.slot, "texturedLit");
  EXPECT_EQ(vModPolyHasNormals, 0);
}

// Textured polygons without a device texture are submitted with none (the device draws its
// default); without texture coordinates they are skipped. Point models become device points.
TEST_F(DrawHwTest, MissingTexturesAndPointModels) {
  texture_->entry.device = nullptr;
  vModMaterial noEntry = textured_;
  noEntry.texture = nullptr;
  TestModel m;
  m.Poly(Front(), &textured_, false, kUV);
  m.Poly(Front(), &noEntry, false, kUV);
  m.Poly(Front(), &textured_);  // no coordinates
  DrawHw(m.Build(0));
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[0].texture, nullptr);
  EXPECT_EQ(g_calls[1].texture, nullptr);

  vModMaterial flat = FlatMaterial(kBlue, 255);
  TestModel points;
  points.Poly({AtScreen(10, 20), AtScreen(30, 40, 8), Vec3{0, 0, 1}}, &flat);  // the last is too near
  Model3D* pm = points.Build(0);
  pm->drawType = VMOD_DRAW_POINTS;
  g_calls.clear();
  DrawHw(pm);
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[0].slot, "point");
  EXPECT_EQ(g_calls[0].colour, kBlue);
  EXPECT_EQ(g_calls[0].alpha, 1);  // the flag
  EXPECT_FLOAT_EQ(g_calls[1].v[0].x, 30.0f);
  EXPECT_FLOAT_EQ(g_calls[1].v[0].z, 0.125f);  // not biased
}

// The HUD mirror copy: mapped into the inset, brought in front by 1 / near depth, a lit flat
// polygon's copy drawn flat, a lit textured one's without the fog array.
TEST_F(DrawHwTest, MirrorCopyIsMappedAndDrawnFlatOrWithoutFog) {
  LightAndFog(false);
  vModSetMapScreenRect(0, 0, 64, 64);
  const float window[4] = {96, 96, 160, 160};
  vModSetMapWorldWindow(window, 0);
  vModSetMapMirror(1);
  vModMaterial flat = FlatMaterial(kBlue, 255);
  TestModel m;
  m.Poly(Front(512), &flat);
  m.Poly(Front(512), &textured_, false, kUV);
  m.polys[0].priority = m.polys[1].priority = 3;
  DrawHw(m.Build(VMOD_FLAG_LIT | VMOD_FLAG_FOGGED));
  ASSERT_EQ(g_calls.size(), 4u);
  EXPECT_EQ(g_calls[0].slot, "lit");
  EXPECT_EQ(g_calls[1].slot, "flat");
  EXPECT_EQ(g_calls[1].colour, kBlue);
  EXPECT_EQ(g_calls[2].slot, "texturedLit");
  EXPECT_TRUE(g_calls[2].hasC);
  EXPECT_EQ(g_calls[3].slot, "texturedLit");
  EXPECT_TRUE(g_calls[3].hasA);
  EXPECT_FALSE(g_calls[3].hasC);
  const float front = 1.0f / vModViewClip.nearClip;
  for (int k : {1, 3}) {
    EXPECT_FLOAT_EQ(g_calls[k].v[0].x, 120.0f - 96.0f);
    EXPECT_FLOAT_EQ(g_calls[k].v[1].y, 136.0f - 96.0f);
    EXPECT_FLOAT_EQ(g_calls[k].v[0].z, 1.0f / 512.0f + front);  // unbiased
    EXPECT_EQ(g_calls[k].priority, 3);
  }
  EXPECT_FLOAT_EQ(g_calls[3].uv[1].v, 1.0f);

  // Outside the mirror window: no copy. Mirror off: no copy.
  TestModel outside;
  outside.Poly({AtScreen(10, 10), AtScreen(10, 50), AtScreen(50, 10)}, &flat);
  g_calls.clear();
  DrawHw(outside.Build(0));
  EXPECT_EQ(g_calls.size(), 1u);
  vModSetMapMirror(0);
  g_calls.clear();
  DrawHw(m.Build(0));
  EXPECT_EQ(g_calls.size(), 2u);
}

}  // namespace

// Through the real back end over the recording device: opaque polygons are drawn at once,
// translucent ones (alpha or opacity) wait on the transparent list, the overwrite flag queues on
// the overwrite list; a lit colour whose green overflows is clamped without touching red.
TEST_F(DrawHwTest, RealBackEndListsAndClampedLitColours) {
  plat::vid3DSelectBackEnd(plat::Vid3DBackEnd::kRecording);
  plat::vidSelectBackEnd(plat::VidBackEnd::kMemory);
  plat::VidScriptedDevices devices;
  plat::VidDeviceInfo d;
  d.name = "card";
  d.videoTotal = d.videoFree = d.textureTotal = d.textureFree = 8000000;
  plat::VidDriverInfo driver;
  driver.name = "hal";
  driver.hardware.flags = plat::kVidDescHasColorModel;
  driver.hardware.colorModel = plat::kVidColorModelRgb;
  driver.hardware.depthBitDepths = plat::kVidDepth16;
  driver.hardware.maxTextureWidth = driver.hardware.maxTextureHeight = 256;
  d.drivers.push_back(driver);
  devices.list.push_back(d);
  FakeWindow window;
  plat::vidSetDeviceProvider(&devices);
  plat::vidSetWindowHost(&window);
  qVidInitState();
  qVidSelectDevice(0);
  ASSERT_EQ(qVidOpen(reinterpret_cast<HWND>(&window), 1, 1, QVID_640x480x16), 0);
  auto* rec = static_cast<plat::Vid3DRecorder*>(qVidState.d3d);
  ASSERT_NE(rec, nullptr);
  vModSetCamera(cam_);
  vwNode* light = LightAndFog(false);
  vwLightSetColor(light, 1.0f, 0.4f, 0.0f);
  ApplyLights({light});

  vModMaterial opaque = FlatMaterial(kBlue, 255), glass = FlatMaterial(kBlue, 128);
  vModMaterial green = FlatMaterial(0x07E0, 255);
  green.r = green.b = 0.0f;
  green.g = 250.0f;
  TestModel m;
  m.Poly(Front(), &opaque);
  m.Poly(Front(), &glass);
  m.Poly(Front(), &textured_, false, kUV);
  texture_->entry.device = nullptr;  // the device's default texture
  TestModel lit;
  lit.Poly(Front(), &green);

  ASSERT_EQ(qVidBeginScene(), 0);
  DrawHw(m.Build(0));
  EXPECT_EQ(rec->callsOf("fan").size(), 2u);  // the opaque polygon and the textured one
  EXPECT_EQ(qVidD3DTransparentCount(), 1);
  vModSetOpacity(0.5f);
  DrawHw(m.Build(0));
  EXPECT_EQ(qVidD3DTransparentCount(), 4);
  vModSetOpacity(1.0f);
  vModSetOverwrite(1);
  DrawHw(m.Build(0));
  vModSetOverwrite(0);
  EXPECT_EQ(qVidD3DOverwriteCount(), 3);

  const size_t mark = rec->calls.size();
  DrawHw(lit.Build(VMOD_FLAG_LIT));
  std::vector<plat::Vid3DCall> fans;
  for (size_t i = mark; i < rec->calls.size(); ++i) {
    if (rec->calls[i].what == "fan") fans.push_back(rec->calls[i]);
  }
  ASSERT_EQ(fans.size(), 1u);
  for (const plat::Vid3DVertex& v : fans[0].vertices) {
    EXPECT_EQ(v.colour >> 24, 0xFFu);
    EXPECT_EQ((v.colour >> 8) & 0xFF, 0xFFu) << std::hex << v.colour;   // green clamped
    EXPECT_GT((v.colour >> 16) & 0xFF, 0x80u) << std::hex << v.colour;  // red from the light alone
    EXPECT_EQ(v.colour & 0xFF, 0u);
  }
  qVidOps.prim.flushTransparent();
  qVidOps.prim.flushOverwrite();
  EXPECT_EQ(qVidD3DTransparentCount(), 0);
  EXPECT_EQ(qVidD3DOverwriteCount(), 0);
  qVidEndScene();

  qVidClose();
  qVidInitState();
  plat::vidSetWindowHost(nullptr);
  plat::vidSetDeviceProvider(nullptr);
  plat::vid3DSelectBackEnd(plat::Vid3DBackEnd::kOpenGl);
}
