// The primitives of the hardware path: vertex building, colours, the choice between drawing at
// once and the overwrite or transparent list, the lists' flushes and limits, clear rectangles.
#include <gmock/gmock.h>

#include "tests/engine/qVideo/d3d/d3d_fixture.h"

using ::testing::ElementsAre;

namespace {

// Draws through qVidOps.prim and checks what reached the recording device. A test opens the
// device, takes a mark, draws or flushes, then compares the calls logged since that mark, or the
// last value of a device state. The filter here keeps only the polygon draws, in order, so vertex
// checks do not depend on how many state changes came before them. Polygons that are not drawn at
// once wait in the overwrite, transparent or clear-rectangle list; the tests read the list's count
// before the flush and look for the fans after it.
std::vector<plat::Vid3DCall> fans(const std::vector<plat::Vid3DCall>& calls) {
  std::vector<plat::Vid3DCall> out;
  for (const plat::Vid3DCall& c : calls) {
    if (c.what == "fan") out.push_back(c);
  }
  return out;
}

// The stored order is reversed: caller vertex 2, at (5, 6), becomes stored vertex 0, and caller
// vertex 0 becomes stored vertex 2. Later checks that index vertices[] have to be read with this
// in mind.
TEST_F(D3DTest, VerticesAreStoredLastFirstWithRhwFromZ) {
  ASSERT_EQ(open3D(), 0);
  const qVidScreenVertex v[3] = {{1, 2, 0.25f}, {3, 4, 0.5f}, {5, 6, 0.75f}};
  const qVidTexCoord uv[3] = {{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}};
  const size_t m = mark();
  qVidOps.prim.drawTexturedPoly(v, uv, 3, qVidState.defaultTexture, 0, 1.0f, 0);
  const std::vector<plat::Vid3DCall> f = fans(callsSince(m));
  ASSERT_EQ(f.size(), 1u);
  const plat::Vid3DVertex& first = f[0].vertices[0];
  EXPECT_EQ(first.x, 5);
  EXPECT_EQ(first.y, 6);
  EXPECT_EQ(first.z, 0.75f);
  EXPECT_EQ(first.rhw, 0.75f);
  EXPECT_EQ(first.tu, 0.5f);
  EXPECT_EQ(first.colour, 0xFFFFFFFFu);
  // The top byte of the specular colour is the fog factor, where 255 means no fog and 0 full fog,
  // so an unfogged vertex must not leave it at zero.
  EXPECT_EQ(first.specular, 0xFF000000u);
  EXPECT_EQ(f[0].vertices[2].x, 1);
  // Counts outside 3..64 are refused.
  qVidOps.prim.drawFlatPoly(v, 0xFFFF, 255, 2, 0, 0);
  // The array holds three vertices, so a count of 65 has to be refused before any vertex is read.
  // The two counts tried, 2 and 65, lie just outside the accepted range.
  qVidOps.prim.drawFlatPoly(v, 0xFFFF, 255, 65, 0, 0);
  EXPECT_EQ(reportCount("vertices refused"), 2);
}

TEST_F(D3DTest, OpaquePolygonsDrawAtOnceWithTheirStates) {
  ASSERT_EQ(open3D(), 0);
  Quad q(0, 0, 10, 10, 0.5f);
  const float b[4] = {0.5f, 0, 0, 0};
  size_t m = mark();
  qVidOps.prim.drawTexturedPolyLit(q.v, q.uv, b, nullptr, nullptr, 4, qVidState.defaultTexture, 0, 1.0f, 0);
  // The match is exact, so an extra or repeated state change fails it as well as a missing one.
  // The states must all precede the fan they apply to.
  EXPECT_THAT(since(m), ElementsAre("state TEXTUREHANDLE", "state SHADEMODE", "state TEXTUREMAPBLEND",
                                    "state TEXTUREADDRESSU", "state TEXTUREADDRESSV", "fan"));
  EXPECT_EQ(rec()->state(plat::Vid3DState::kShadeMode), plat::kVidShadeGouraud);
  EXPECT_EQ(rec()->state(plat::Vid3DState::kTextureBlend), plat::kVidBlendModulate);
  EXPECT_EQ(fans(callsSince(m))[0].vertices[0].colour, 0xFF7F7F7Fu);  // grey (1 - 0.5) x 255, truncated
  m = mark();
  const qVidScreenVertex p{3, 4, 0.5f};
  qVidOps.prim.drawPoint(&p, 0xF800, 1);
  const std::vector<plat::Vid3DCall> c = callsSince(m);
  ASSERT_EQ(c.back().what, "points");
  // Five-bit red 31 becomes 31 x 8 = 248 (0xF8); the low three bits stay zero, so full red in a
  // 16-bit colour does not reach 255. The point also has to clear the texture handle left by the
  // polygon before it.
  EXPECT_EQ(c.back().vertices[0].colour, 0xFFF80000u);
  EXPECT_EQ(rec()->state(plat::Vid3DState::kTextureHandle), 0u);
  EXPECT_EQ(rec()->state(plat::Vid3DState::kShadeMode), plat::kVidShadeFlat);
}

TEST_F(D3DTest, ATexturedPolygonWithoutTextureUsesTheDefault) {
  ASSERT_EQ(open3D(), 0);
  Quad q(0, 0, 10, 10, 0.5f);
  qVidOps.prim.drawTexturedPoly(q.v, q.uv, 4, nullptr, 0, 1.0f, 0);
  EXPECT_EQ(rec()->state(plat::Vid3DState::kTextureHandle), qVidState.defaultTexture->handle);
  // The last argument sends the polygon to the overwrite list, even at half opacity, and null
  // light arrays are accepted along with the null texture.
  qVidOps.prim.drawTexturedPolyVertexLit(q.v, q.uv, nullptr, nullptr, nullptr, 4, nullptr, 0, 0.5f, 1);
  ASSERT_EQ(qVidD3DOverwriteCount(), 1);
}

TEST_F(D3DTest, LitColoursScaleByTheLightChannelAndCarryFog) {
  ASSERT_EQ(open3D(), 0);
  const float light[3] = {1.0f, 0.2f, 0.0f};  // red is the largest channel
  qVidSetLightFogColor(light);
  const float material[3] = {200, 100, 50};
  const float b[3] = {0.5f, 0.9f, 0.9f};  // only B[0] counts for the polygon
  const float a[3] = {1.0f, 0.0f, 1.0f};  // caller vertex 1 has no coloured light
  // Fog amounts per caller vertex, from 0 for none to 1 for full; each ends up as (1 - amount) x
  // 255 in the specular top byte.
  const float c[3] = {0.25f, 0.0f, 1.0f};
  const qVidScreenVertex v[3] = {{0, 0, 0.5f}, {10, 0, 0.5f}, {10, 10, 0.5f}};
  const size_t m = mark();
  qVidOps.prim.drawLitPoly(v, 0, material, b, a, c, 255, 3, 0, 0);
  const std::vector<plat::Vid3DCall> f = fans(callsSince(m));
  ASSERT_EQ(f.size(), 1u);
  // Stored vertex 2 is caller vertex 0: (100 + 255, 50 + 51, 25) scaled by 255 / 355, truncated.
  EXPECT_EQ(f[0].vertices[2].colour, 0xFFFF4811u);
  EXPECT_EQ(f[0].vertices[2].specular, 191u << 24);  // (1 - 0.25) x 255 = 191.25
  EXPECT_EQ(f[0].vertices[1].colour, 0xFF643219u);   // material x 0.5, rounded
  EXPECT_EQ(f[0].vertices[0].specular, 0u);          // full fog
  // A channel that is not the light's largest cannot spill into its neighbour.
  const float green[3] = {0.0f, 1.0f, 0.9f};
  // The light's largest channel, green, sums to 0 + 255, so it needs no scaling down. Blue reaches
  // 357 (0x165), and without a clamp of its own its carry bit would be added to green in the
  // packed colour.
  qVidSetLightFogColor(green);
  const float bright[3] = {0, 0, 255};
  const size_t n = mark();
  qVidOps.prim.drawLitPoly(v, 0, bright, b, a, nullptr, 255, 3, 0, 0);
  EXPECT_EQ(fans(callsSince(n))[0].vertices[0].colour, 0xFF00FFFFu);  // (0, 255, 127 + 230) clamped
}

TEST_F(D3DTest, TransparentPolygonsDrawFarthestFirstAfterTheLastSubmitted) {
  ASSERT_EQ(open3D(), 0);
  // Depth grows towards the viewer, so 0.2 is the farthest. The two equal depths settle the order
  // of ties: the polygon submitted later is drawn first.
  const float depths[3] = {0.5f, 0.2f, 0.5f};
  for (int i = 0; i < 3; ++i) {
    Quad q(0, 0, 10, 10, depths[i]);
    // The colours 1, 2 and 3 serve as labels: each lands in the five-bit blue channel and comes
    // back as 8, 16 or 24, which tells the fans apart after sorting.
    qVidOps.prim.drawFlatPoly(q.v, static_cast<u16>(i + 1), 128, 4, 0, 0);
  }
  EXPECT_EQ(qVidD3DTransparentCount(), 3);
  const size_t m = mark();
  qVidOps.prim.flushTransparent();
  EXPECT_EQ(qVidD3DTransparentCount(), 0);
  const std::vector<plat::Vid3DCall> c = callsSince(m);
  const std::vector<plat::Vid3DCall> f = fans(c);
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0].vertices[0].colour & 0xFF, 2u << 3);  // 0.2
  EXPECT_EQ(f[1].vertices[0].colour & 0xFF, 3u << 3);  // the later 0.5
  EXPECT_EQ(f[2].vertices[0].colour & 0xFF, 1u << 3);  // the earlier 0.5
  EXPECT_EQ(f[0].vertices[0].colour >> 24, 128u);
  EXPECT_EQ(rec()->state(plat::Vid3DState::kAlphaBlend), 0u);
  EXPECT_EQ(rec()->state(plat::Vid3DState::kZWrite), 1u);
  // One set of states serves all three fans. Depth writes are off while blending, so a translucent
  // polygon does not hide what is drawn after it, and both states are put back at the end for the
  // opaque drawing that follows.
  EXPECT_THAT(since(m), ElementsAre("state SHADEMODE", "state ALPHABLENDENABLE", "state ZWRITEENABLE",
                                    "state TEXTUREHANDLE", "fan", "fan", "fan", "state ALPHABLENDENABLE",
                                    "state ZWRITEENABLE"));
  // An empty list sends nothing.
  const size_t n = mark();
  qVidOps.prim.flushTransparent();
  EXPECT_TRUE(since(n).empty());
}

TEST_F(D3DTest, AModulateAlphaTextureIsTranslucentEvenAtFullOpacity) {
  ASSERT_EQ(open3D(), 0);
  // The copied record shares the default texture's handle, so the blend mode is the only
  // difference that can move the polygon to the transparent list.
  qVidTexture glass = *qVidState.defaultTexture;
  glass.blend = QVID_BLEND_MODULATE_ALPHA;
  Quad q(0, 0, 10, 10, 0.5f);
  qVidOps.prim.drawTexturedPoly(q.v, q.uv, 4, &glass, 0, 1.0f, 0);
  EXPECT_EQ(qVidD3DTransparentCount(), 1);
  // A decal texture drawn at half opacity is blended with modulate-alpha.
  qVidOps.prim.drawTexturedPoly(q.v, q.uv, 4, qVidState.defaultTexture, 0, 0.5f, 0);
  EXPECT_EQ(qVidD3DTransparentCount(), 2);
  qVidOps.prim.flushTransparent();
  EXPECT_EQ(rec()->state(plat::Vid3DState::kTextureBlend), plat::kVidBlendModulateAlpha);
}

TEST_F(D3DTest, OverwritePolygonsDrawOverEverythingByKind) {
  ASSERT_EQ(open3D(), 0);
  Quad q(0, 0, 10, 10, 0.5f);
  qVidOps.prim.drawFlatPoly(q.v, 0x001F, 255, 4, 0, 1);                               // kind 1
  qVidOps.prim.drawFlatPoly(q.v, 0x001F, 100, 4, 0, 1);                               // kind 0
  qVidOps.prim.drawTexturedPoly(q.v, q.uv, 4, qVidState.defaultTexture, 0, 1.0f, 1);  // kind 4
  EXPECT_EQ(qVidD3DOverwriteCount(), 3);
  EXPECT_EQ(qVidD3DTransparentCount(), 0);
  const size_t m = mark();
  qVidOps.prim.flushOverwrite();
  EXPECT_EQ(qVidD3DOverwriteCount(), 0);
  const std::vector<plat::Vid3DCall> c = callsSince(m);
  ASSERT_GE(c.size(), 2u);
  EXPECT_EQ(c.front().what, "state ZFUNC");
  // With the comparison at always, no stored depth can reject these polygons; greater-or-equal has
  // to return afterwards or later drawing would ignore depth.
  EXPECT_EQ(c.front().value, plat::kVidCmpAlways);
  EXPECT_EQ(c.back().what, "state ZFUNC");
  EXPECT_EQ(c.back().value, plat::kVidCmpGreaterEqual);
  // Kind 0 is drawn blended without depth writes, and both are back on afterwards.
  std::vector<std::string> around;
  // Reduces the log to fans and the two switches with their values, leaving out texture and
  // shading states. The blended fan must sit between the off and on pairs, in the order the
  // polygons were submitted.
  for (const plat::Vid3DCall& call : c) {
    if (call.what == "fan" || call.what == "state ALPHABLENDENABLE" || call.what == "state ZWRITEENABLE") {
      around.push_back(call.what + (call.what == "fan" ? "" : call.value ? " on" : " off"));
    }
  }
  EXPECT_THAT(around, ElementsAre("fan", "state ALPHABLENDENABLE on", "state ZWRITEENABLE off", "fan",
                                  "state ALPHABLENDENABLE off", "state ZWRITEENABLE on", "fan"));
  EXPECT_EQ(rec()->state(plat::Vid3DState::kTextureHandle), qVidState.defaultTexture->handle);
}

TEST_F(D3DTest, FullListsDropThePolygonWithAReport) {
  ASSERT_EQ(open3D(), 0);
  Quad q(0, 0, 10, 10, 0.5f);
  // The loop runs one past the limit, so the last polygon meets a full list; the count stays at
  // the limit and the entries already there are kept.
  for (int i = 0; i <= QVID_MAX_OVERWRITE_POLYS; ++i) qVidOps.prim.drawFlatPoly(q.v, 1, 255, 4, 0, 1);
  EXPECT_EQ(qVidD3DOverwriteCount(), QVID_MAX_OVERWRITE_POLYS);
  EXPECT_TRUE(reported("Not enough QVID_MAX_OVERWRITE_POLYS: needs 384"));
  const u16 colours[4] = {1, 2, 3, 4};
  // The vertex-colour call shares the same full list but words its report "need" where the flat
  // one says "needs", so the report left by the loop cannot satisfy this check.
  qVidOps.prim.drawVertexColourPoly(q.v, colours, 255, 4, 0, 1);
  EXPECT_TRUE(reported("Not enough QVID_MAX_OVERWRITE_POLYS: need 384"));
  for (int i = 0; i <= QVID_MAX_TRANSPARENT_POLYS; ++i) qVidOps.prim.drawFlatPoly(q.v, 1, 10, 4, 0, 0);
  EXPECT_EQ(qVidD3DTransparentCount(), QVID_MAX_TRANSPARENT_POLYS);
  EXPECT_TRUE(reported("Not enough MAX_TRANSPARENT_POLYS: need 256"));
  EXPECT_EQ(reports().back().severity, QERR_ERROR);
}

TEST_F(D3DTest, ClearRectanglesCoverTheBackBufferAndStopAtSixteen) {
  ASSERT_EQ(open3D(), 0);
  // A null rectangle stands for the whole back buffer, which is why fan 0 spans 0 to 640 and 0 to
  // 480. The seventeenth rectangle is dropped. Unlike polygons, the corners keep their order: top
  // left, top right, bottom right, bottom left.
  for (int i = 0; i < 17; ++i) qVidAddClearRect(0xF800, i == 0 ? nullptr : qVidGetBackRect(), 0.5);
  EXPECT_EQ(qVidD3DClearRectCount(), QVID_MAX_CLEAR_RECTS);
  const size_t m = mark();
  qVidOps.prim.flushClearRects();
  EXPECT_EQ(qVidD3DClearRectCount(), 0);
  const std::vector<plat::Vid3DCall> c = callsSince(m);
  const std::vector<plat::Vid3DCall> f = fans(c);
  ASSERT_EQ(f.size(), 16u);
  const std::vector<plat::Vid3DVertex>& v = f[0].vertices;
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].x, 0);
  EXPECT_EQ(v[0].y, 0);
  EXPECT_EQ(v[1].x, 640);
  EXPECT_EQ(v[2].y, 480);
  EXPECT_EQ(v[3].x, 0);
  EXPECT_EQ(v[3].y, 480);
  EXPECT_FLOAT_EQ(v[0].z, 0.99f);
  EXPECT_FLOAT_EQ(v[0].rhw, 0.99f);
  EXPECT_EQ(v[0].colour, 0x7FF80000u);  // alpha 0.5 x 255 truncated
  EXPECT_EQ(v[0].specular, 0xFF000000u);
  EXPECT_EQ(c.back().what, "state ZWRITEENABLE");
  EXPECT_EQ(rec()->state(plat::Vid3DState::kZFunc), plat::kVidCmpGreaterEqual);
  EXPECT_EQ(rec()->state(plat::Vid3DState::kAlphaBlend), 0u);
  // Replaces the 0.99 used so far as the depth of clear rectangles. The emptied list takes new
  // rectangles again after its flush.
  qVidSetClearRectDepth(0.5f);
  qVidAddClearRect(0, nullptr, 1.0);
  const size_t n = mark();
  qVidOps.prim.flushClearRects();
  EXPECT_FLOAT_EQ(fans(callsSince(n))[0].vertices[2].z, 0.5f);
}

}  // namespace
