// The demo scene: nodes, models and materials made in code.
#include "game/demo_scene.h"

#include <cmath>
#include <cstdio>

#include "platform/userdirs/userdirs.h"
#include "qClass/qclass.h"
#include "qImage/qimg_texture.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"
#include "qRender/qrender.h"
#include "qVideo/qvideo.h"

namespace {

constexpr float kCell = 32.0f;
constexpr int kCells = 8;
constexpr float kSize = kCell * kCells;  // the world is kSize x kSize, z running negative
constexpr int kTileQuads = 4;            // quads per cell side
constexpr float kFog[3] = {0.62f, 0.68f, 0.78f};
constexpr vModZoneSet kNoZones = {0, {255, 255, 255}};

float Height(float x, float z) {
  return 7.0f * std::sin(x * 0.045f) * std::cos(z * 0.037f) + 3.0f * std::sin((x + z) * 0.11f);
}

vModMaterial* TexturedMaterial(const char* name) {
  vModMaterial scratch;
  vModMaterialSetDefaults(&scratch);
  scratch.texture = qImgAddTexture(name);
  scratch.flags |= VMOD_MATL_TEXTURED;
  return vModFindOrAddMaterial(&scratch);
}

// One cell of terrain, in the cell's own space from (0, 0) to (kCell, -kCell).
Model3D* TerrainTile(float x0, float z0, vModMaterial* material) {
  Model3D* model = vModNewModel();
  if (!model) return nullptr;
  const float step = kCell / kTileQuads;
  for (int i = 0; i < kTileQuads; ++i) {
    for (int j = 0; j < kTileQuads; ++j) {
      const float ax = i * step, bx = ax + step, az = -j * step, bz = az - step;
      const Vec3 a = {ax, Height(x0 + ax, z0 + az), az}, b = {bx, Height(x0 + bx, z0 + az), az};
      const Vec3 c = {bx, Height(x0 + bx, z0 + bz), bz}, d = {ax, Height(x0 + ax, z0 + bz), bz};
      // Two triangles per quad: the corners of a hill are rarely in one plane.
      const Vec3 t0[3] = {a, b, c}, t1[3] = {a, c, d};
      const float uv0[6] = {0, 0, 1, 0, 1, 1}, uv1[6] = {0, 0, 1, 1, 0, 1};
      vModAddPolygon(model, 3, t0, uv0, material, 0, 0, kNoZones);
      vModAddPolygon(model, 3, t1, uv1, material, 0, 0, kNoZones);
    }
  }
  return model;
}

// A block from (-sx, 0, -sz) to (sx, 2 sy, sz).
Model3D* Block(float sx, float sy, float sz, vModMaterial* material) {
  Model3D* model = vModNewModel();
  if (!model) return nullptr;
  const float h = 2.0f * sy;
  const Vec3 faces[6][4] = {
      {{-sx, 0, sz}, {sx, 0, sz}, {sx, h, sz}, {-sx, h, sz}},      // +z
      {{sx, 0, -sz}, {-sx, 0, -sz}, {-sx, h, -sz}, {sx, h, -sz}},  // -z
      {{sx, 0, sz}, {sx, 0, -sz}, {sx, h, -sz}, {sx, h, sz}},      // +x
      {{-sx, 0, -sz}, {-sx, 0, sz}, {-sx, h, sz}, {-sx, h, -sz}},  // -x
      {{-sx, h, sz}, {sx, h, sz}, {sx, h, -sz}, {-sx, h, -sz}},    // top
      {{-sx, 0, -sz}, {sx, 0, -sz}, {sx, 0, sz}, {-sx, 0, sz}},    // bottom
  };
  for (const auto& f : faces) {
    const float uv[8] = {0, 1, 1, 1, 1, 0, 0, 0};
    vModAddPolygon(model, 4, f, uv, material, 0, 0, kNoZones);
  }
  return model;
}

vwNode* Place(vwNode* world, Model3D* model, const char* name, float x, float z, float lift = 0.0f) {
  vwNode* node = vwObject3DNew();
  if (!node) return nullptr;
  vwNodeSetDescription(node, name);
  vwNodeSetGraphicsData(node, model);
  vwObject3DSetTranslate(node, x, Height(x, z) + lift, z);
  vwNodeAddChild(world, node);
  return node;
}

}  // namespace

std::string DemoTextureDirFromProgramDir() { return plat::ProgramDir() + "/../data/common/textures"; }

bool DemoSceneBuild(DemoScene* s, const std::string& textureDir) {
  *s = DemoScene{};
  s->width = qVidGetBackWidth();
  s->height = qVidGetBackHeight();
  if (s->width <= 0 || s->height <= 0) {
    std::fprintf(stderr, "demo: the video layer is not open\n");
    return false;
  }
  if (vwNodeArrayInit() != 0 || vModAllocateBuffers() != 0) {
    std::fprintf(stderr, "demo: no memory for the scene\n");
    return false;
  }
  // The renderer draws into the back buffer at its size; the window node records this target.
  qRndrSetTarget(qVidGetBackPixels(), qVidGetBackRect(), 16, qVidGetBackPitch());
  qRndrAllocSpanBuffer(s->height);
  qRndrSelectRoutines();

  qImgBeginTextures();
  qImgSetTextureDirectory(textureDir.c_str());
  // The ground uses a texture with a palette of its own: fogged shades of the shared-palette
  // terrain texture do not come out right yet.
  vModMaterial* ground = TexturedMaterial("lava");
  vModMaterial* metal = TexturedMaterial("metal_1");
  vModMaterial* checker = TexturedMaterial("checker_1");

  s->world = vwWorldNew();
  vwWorldSetOrigin(s->world, 0.0f, 0.0f);
  vwWorldSetExtents(s->world, kSize, -kSize);
  vwWorldSetPartition(s->world, kCell, -kCell);
  vwWorldSetFogState(s->world, 1);
  vwWorldSetFogColor(s->world, kFog[0], kFog[1], kFog[2]);
  vwWorldSetFogRange(s->world, 70.0f, 230.0f);

  for (int c = 0; c < kCells; ++c) {
    for (int r = 0; r < kCells; ++r) {
      const float x0 = c * kCell, z0 = -r * kCell;
      vwNode* tile = vwObject3DNew();
      vwNodeSetDescription(tile, "terrain");
      vwNodeSetGraphicsData(tile, TerrainTile(x0, z0, ground));
      vwObject3DSetTranslate(tile, x0, 0.0f, z0);
      vwNodeAddChild(s->world, tile);
    }
  }
  struct BlockSpec {
    float x, z, sx, sy, sz;
    bool metal;
  };
  const BlockSpec blocks[] = {{96, -96, 4, 4, 4, true},
                              {160, -112, 3, 9, 3, false},
                              {128, -168, 6, 2, 6, true},
                              {80, -160, 2, 6, 2, false},
                              {176, -176, 5, 5, 5, true}};
  for (const BlockSpec& b : blocks) {
    Place(s->world, Block(b.sx, b.sy, b.sz, b.metal ? metal : checker), "block", b.x, b.z, -0.5f);
  }
  s->spinner = Place(s->world, Block(5, 2, 1, checker), "spinner", 128, -128, 6.0f);

  vwNode* sun = vwLightNew();
  vwLightSetDirectedSource(sun);
  vwLightSetOrientation(sun, -0.9f, 0.6f, 0.0f);
  vwLightSetAmbient(sun, 0.7f);
  vwLightSetDiffuse(sun, 1.0f);
  vwWorldAddLight(s->world, sun);
  vwNode* lamp = vwLightNew();
  vwLightSetTranslate(lamp, 128.0f, 14.0f, -128.0f);
  vwLightSetColor(lamp, 1.0f, 0.55f, 0.25f);
  vwLightSetRanges(lamp, 10.0f, 40.0f);
  vwWorldAddLight(s->world, lamp);

  s->display = vwDisplayNew();
  vwDisplaySetResolution(s->display, s->width, s->height);
  s->window = vwWindowNew();
  vwWindowSetResolution(s->window, s->width, s->height);

  s->camera = vwCameraNew();
  const float aspect = static_cast<float>(s->height) / static_cast<float>(s->width);
  vwCameraSetFOV(s->camera, 1.2f, 2.0f * std::atan(std::tan(0.6f) * aspect));
  vwCameraSetNearFarClip(s->camera, 1.0f, 240.0f);
  vwCameraSetLODMultiplier(s->camera, 1.0f);
  vwCameraSetWorld(s->camera, s->world);
  vwCameraSetWindow(s->camera, s->window);

  // The world's first update hands its fog to the renderer, whose fog shade the texture load
  // pass builds into the palettes: the update comes first.
  DemoScenePlace(s, 0);
  qImgLoadTextures();
  qVidSetClearScreen(1);
  qVidSetClearColor(qVidPackRGB(static_cast<u8>(kFog[0] * 255), static_cast<u8>(kFog[1] * 255),
                                static_cast<u8>(kFog[2] * 255)));
  return true;
}

void DemoScenePlace(DemoScene* s, int frame) {
  const float t = static_cast<float>(frame) / 60.0f;
  const float angle = 0.35f * t;
  const float radius = 88.0f;
  const float cx = kSize * 0.5f, cz = -kSize * 0.5f;
  const float x = cx + radius * std::sin(angle), z = cz + radius * std::cos(angle);
  vwCameraSetTranslate(s->camera, x, Height(x, z) + 18.0f + 4.0f * std::sin(t * 0.7f), z);
  // Heading 0 looks along -z; look at the middle of the world, a little down.
  vwCameraSetRotate(s->camera, -0.16f, angle, 0.0f);
  vwObject3DSetRotate(s->spinner, 0.0f, 1.3f * t, 0.0f);
  vwListProcessActions();
}

bool DemoSceneDraw(DemoScene*) {
  if (qVidLock() != 0) return false;
  qVidClearBack(nullptr);
  vwCameraRenderAll();
  qVidUnlock();
  return true;
}

void DemoSceneFree(DemoScene* s) {
  vwNodeArrayFree();
  vModFreeBuffers();
  qImgFreeTextures();
  *s = DemoScene{};
}
