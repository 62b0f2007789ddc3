// Software drawing of a scene of 200 models of 50 quads each into a 640 x 480 span buffer, unlit
// and lit by 8 point lights, flat and textured: the per-polygon cost of the software draw routine
// (transform, facing, shading, projection, submission and rasterization). Items are polygons.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "qClass/cls_camera.h"
#include "qClass/cls_light.h"
#include "qClass/cls_window.h"
#include "qClass/qclass.h"
#include "qImage/qimage.h"
#include "qImage/qimg_texture.h"
#include "qMath/qmath.h"
#include "qModel/vmod_draw.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_light.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_project.h"
#include "qRender/qrender.h"
#include "qVideo/qvideo.h"
#include "settings/qcfg.h"

namespace {

// Draws a fixed scene of quad grids through the software path and reports the cost per polygon.
// Run drives it: Scene::Start sets up the modules, the camera, the texture, the meshes and the
// optional lights, DrawAll renders one frame, and Stop shuts the modules down. One untimed frame
// is checked for visible pixels before the timed loop starts. The modules keep global state, so
// each Run has to finish with Stop before another begins.
constexpr int kModels = 200;
constexpr int kColumns = 10, kRows = 5;  // 50 quads per model
constexpr int kPolys = kColumns * kRows;
constexpr int kWidth = 640, kHeight = 480;
const Matrix3x4 kIdentity{{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}};

// The polygons point into indexes and uvs, and the model points into polys and verts, so none of
// these vectors may grow once BuildMesh has linked them.
struct Mesh {
  std::vector<Vec3> verts;
  std::vector<int32> indexes;
  std::vector<float> uvs;
  std::vector<vModPolygon> polys;
  Model3D model{};
};

// Polygons hold the addresses of flat or textured, and texture holds that of image, so a Scene
// must stay where it is after Start.
struct Scene {
  std::vector<u16> frame;
  std::vector<u16> texels;
  qImgImage image{};
  qImgTexture texture{};
  vModMaterial flat{}, textured{};
  std::vector<std::unique_ptr<Mesh>> meshes;
  std::vector<vwNode*> lights;
  std::vector<vwLightData*> lightData;
  vwCameraData* camera = nullptr;

  // A grid of quads facing the camera: model i in column i % 20 and row i / 20 of the screen, at
  // depths 20 to 58 so that neighbours overlap in part.
  void BuildMesh(int i, vModMaterial* material, uint32 flags) {
    auto m = std::make_unique<Mesh>();
    const float z = 20.0f + static_cast<float>(i % 20) * 2.0f;
    // Scaling by z cancels the perspective, so columns stay evenly spaced at every depth. Model 25
    // is column 5, row 1: z = 30, cx = -4.5 * 1.5 = -6.75, cy = -3.5 * 1.5 = -5.25.
    const float cx = (static_cast<float>(i % 20) - 9.5f) * z / 20.0f;
    const float cy = (static_cast<float>(i / 20) - 4.5f) * z / 20.0f;
    const float size = z / 16.0f;
    for (int r = 0; r <= kRows; ++r) {
      for (int c = 0; c <= kColumns; ++c) {
        // World coordinates: view (x, y, z) is world (x, -y, -z) under the identity camera.
        const float x = cx + (static_cast<float>(c) / kColumns - 0.5f) * size * 2.0f;
        const float y = cy + (static_cast<float>(r) / kRows - 0.5f) * size;
        m->verts.push_back(Vec3{x, -y, -z});
      }
    }
    m->indexes.reserve(kPolys * 4);
    m->uvs.reserve(kPolys * 8);
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kColumns; ++c) {
        // A row holds 11 vertices, one more than its quads. For r = 1, c = 2, a is 13 and the quad
        // is 13, 24, 25, 14.
        const int32 a = r * (kColumns + 1) + c;
        // Screen order (0, 0), (0, 1), (1, 1), (1, 0) faces the camera.
        const int32 quad[4] = {a, a + kColumns + 1, a + kColumns + 2, a + 1};
        for (int32 q : quad) m->indexes.push_back(q);
        const float uv[8] = {0, 0, 0, 1, 1, 1, 1, 0};
        for (float t : uv) m->uvs.push_back(t);
      }
    }
    // Pointers are taken only now that both arrays are full, since a push_back that reallocates
    // would leave them dangling.
    for (int p = 0; p < kPolys; ++p) {
      vModPolygon poly{};
      poly.word = 4;
      poly.vertIdx = &m->indexes[static_cast<size_t>(p) * 4];
      poly.uv = &m->uvs[static_cast<size_t>(p) * 8];
      poly.material = material;
      m->polys.push_back(poly);
    }
    Model3D& model = m->model;
    model.flags = flags;
    model.polyCount = kPolys;
    model.polys = m->polys.data();
    model.vertCount = static_cast<int32>(m->verts.size());
    model.verts = m->verts.data();
    model.sphereCentre = Vec3{cx, -cy, -z};
    // The grid reaches size to each side and size / 2 up and down, so a corner lies about 1.118 *
    // size from the centre, just inside this radius.
    model.sphereRadius = size * 1.2f;
    // Only the pointer moves; the Mesh stays on the heap, so its internal pointers survive later
    // growth of meshes.
    meshes.push_back(std::move(m));
  }

  void Start(bool lit, bool withTexture) {
    qVidSetDriverType(0);
    qCfgInit("Bench", "Draw", "1");
    qVidSetDisplayFormat(5, 6, 5, 0xF800, 0x07E0, 0x001F);
    qRndrInit();
    frame.assign(static_cast<size_t>(kWidth) * kHeight, 0);
    const RECT rect = {0, 0, kWidth, kHeight};
    // The pitch is in bytes: 640 pixels of 2 bytes make 1280.
    qRndrSetTarget(frame.data(), &rect, 16, kWidth * 2);
    qRndrAllocSpanBuffer(kHeight);
    qRndrSelectRoutines();
    vwNodeArrayInit();
    vModInit();

    vwNode* camNode = vwCameraNew();
    vwNode* window = vwWindowNew();
    vwWindowSetResolution(window, kWidth, kHeight);
    vwCameraSetWindow(camNode, window);
    vwCameraSetNearFarClip(camNode, 1.0f, 4000.0f);
    camera = static_cast<vwCameraData*>(camNode->classData);
    // The camera data is filled by hand, and qMthSetCamera gets the same identity, so both modules
    // agree on the view.
    camera->worldMatrix = kIdentity;
    camera->projection[0] = 1.0f;
    camera->projection[1] = 4.0f / 3.0f;
    qMthSetCamera(&kIdentity);
    vModSetCamera(camera);

    texels.assign(64 * 64, 0);
    // A checkerboard of 8 x 8 texel squares: (8, 0) is light, (8, 8) dark. Both colours are
    // non-zero, which the pixel count in Run relies on.
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x)
        texels[static_cast<size_t>(y) * 64 + x] = static_cast<u16>(((x ^ y) & 8) ? 0xFFFF : 0x39E7);
    }
    image.width = image.height = 64;
    image.pixelCount = 64 * 64;
    image.flags = QIMG_FLAG_16BIT;
    image.pixels = texels.data();
    image.scale = 1.0f;
    // Called once size, flags and pixels are set, as it works from the filled image.
    qRndrPrepareTexture(&image);
    texture.image = &image;
    vModMaterialSetDefaults(&flat);
    flat.flags = 255;
    flat.color16 = 0x7BEF;
    vModMaterialSetDefaults(&textured);
    textured.flags = 255 | VMOD_MATL_TEXTURED;
    textured.texture = &texture;

    const uint32 flags = lit ? VMOD_FLAG_LIT : 0u;
    for (int i = 0; i < kModels; ++i) BuildMesh(i, withTexture ? &textured : &flat, flags);

    // 8 point lights spread over the scene, each reaching a few columns of models.
    for (int k = 0; lit && k < 8; ++k) {
      vwNode* light = vwLightNew();
      vwLightData* l = static_cast<vwLightData*>(light->classData);
      vwLightSetAmbient(light, 0.3f);
      vwLightSetDiffuse(light, 0.7f);
      // The three bits of k give each light its own colour: k = 5 is (1, 0.5, 1).
      vwLightSetColor(light, k & 1 ? 1.0f : 0.5f, k & 2 ? 1.0f : 0.5f, k & 4 ? 1.0f : 0.5f);
      // Written straight in view space, where depth is positive, unlike the negated world z of the
      // meshes. x runs from -17.5 to 17.5.
      l->viewPosition = Vec3{(static_cast<float>(k) - 3.5f) * 5.0f, 0.0f, 30.0f};
      lights.push_back(light);
      lightData.push_back(l);
    }
    // Without lighting both vectors are empty and the count passed is 0.
    vModSetLights(lights.data(), lightData.data(), static_cast<int32>(lights.size()));
  }

  // Goes roughly backwards through Start, with the configuration last. There is no destructor to
  // do this, so Run must call it.
  void Stop() {
    vModShutdown();
    vClsShutdown();
    qMthShutdown();
    qRndrShutdown();
    qCfgShutdown();
  }

  // Resets the span buffer for every frame but does not clear the pixels in frame. The vertices
  // are already in world coordinates, so an identity top is enough for all models.
  void DrawAll() {
    qRndrResetSpanBuffer();
    Matrix3x4 top;
    qMthPush(&top);
    qMthLoadIdentity();
    for (const auto& m : meshes) {
      // A zeroed node on the stack carries the model into the draw call and lasts for that call
      // only.
      vwNode node{};
      node.graphics = &m->model;
      vModDrawModelSoftware(&node, 0);
    }
    qMthPop();
  }
};

void Run(benchmark::State& state, bool lit, bool withTexture) {
  Scene scene;
  scene.Start(lit, withTexture);
  // How many lights reach a model on average, and a first frame that must show the scene.
  double reaching = 0.0;
  for (const auto& m : scene.meshes) {
    const Vec3 c = m->model.sphereCentre;
    // Negating y and z turns the world centre into view space, where the lights are placed: model
    // 0 goes from (-9.5, 4.5, -20) to (-9.5, -4.5, 20).
    const Vec3 view{c.x, -c.y, -c.z};
    reaching += vModCountSphereLights(&view, m->model.sphereRadius);
  }
  scene.DrawAll();
  int64_t drawn = 0;
  for (u16 p : scene.frame) drawn += p != 0;
  // The frame started as zeros, so non-zero pixels were drawn; fewer than 30,720 of them counts as
  // a failure. The timed loop then runs no iterations, but Stop is still reached.
  if (drawn < kWidth * kHeight / 10) state.SkipWithError("the scene was not drawn");
  for (auto _ : state) {
    scene.DrawAll();
    benchmark::ClobberMemory();
  }
  state.counters["lights_per_model"] = reaching / kModels;
  state.SetItemsProcessed(state.iterations() * kModels * kPolys);
  // The 10,000 polygons of a frame are multiplied by the iterations and divided by the time;
  // kInvert turns that rate into time per polygon.
  state.counters["ns_per_polygon"] =
      benchmark::Counter(static_cast<double>(kModels * kPolys),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  scene.Stop();
}

void BM_DrawFlatUnlit(benchmark::State& state) { Run(state, false, false); }
void BM_DrawFlatLit8(benchmark::State& state) { Run(state, true, false); }
void BM_DrawTexturedUnlit(benchmark::State& state) { Run(state, false, true); }
void BM_DrawTexturedLit8(benchmark::State& state) { Run(state, true, true); }
BENCHMARK(BM_DrawFlatUnlit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFlatLit8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawTexturedUnlit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawTexturedLit8)->Unit(benchmark::kMillisecond);

}  // namespace
