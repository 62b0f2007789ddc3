// A camera at the origin looking along -z through a 256 x 256 window onto a 256 x 256 render
// target, with projection factors 1: a view-space point (x, y, 4) lands on the screen at
// (128 + 32 x, 128 + 32 y), exactly. Models are built in view coordinates (the world is the
// view with y and z negated) and drawn with an identity model matrix.
#pragma once

#include <vector>

#include "qClass/cls_camera.h"
#include "qClass/cls_light.h"
#include "qClass/cls_window.h"
#include "qMath/qmath.h"
#include "qModel/vmod_draw.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_light.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_project.h"
#include "qRender/qrender.h"
#include "tests/engine/qClass/scene_fixture.h"
#include "tests/engine/qRender/raster_env.h"

namespace dtest {

inline const Matrix3x4 kIdentity{{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}};

inline Vec3 ViewToWorld(Vec3 v) { return Vec3{v.x, -v.y, -v.z}; }
// The view-space point at depth z that projects onto screen (sx, sy).
inline Vec3 AtScreen(float sx, float sy, float z = 4.0f) {
  return Vec3{(sx - 128.0f) * z / 128.0f, (sy - 128.0f) * z / 128.0f, z};
}

inline vModMaterial FlatMaterial(u16 colour, int32 alpha) {
  vModMaterial m;
  vModMaterialSetDefaults(&m);
  m.flags = static_cast<u16>(alpha & VMOD_MATL_ALPHA_MASK);
  m.color16 = colour;
  return m;
}

// A model built in code; the arrays live here.
struct TestModel {
  std::vector<Vec3> verts;
  std::vector<std::vector<int32>> indexes;
  std::vector<std::vector<float>> uvs;
  std::vector<vModPolygon> polys;
  std::vector<vModLightPoint> lights;
  std::vector<std::vector<Vec3>> lightPositions;
  Model3D model{};

  // A polygon through view-space points (front-facing when its screen order runs clockwise on
  // a y-down screen, as (0, 0), (0, 1), (1, 0) does).
  void Poly(const std::vector<Vec3>& view, vModMaterial* material, bool twoSided = false,
            const std::vector<float>& uv = {}) {
    std::vector<int32> idx;
    for (const Vec3& v : view) {
      idx.push_back(static_cast<int32>(verts.size()));
      verts.push_back(ViewToWorld(v));
    }
    indexes.push_back(idx);
    uvs.push_back(uv);
    vModPolygon p{};
    p.word = static_cast<u32>(view.size()) | (twoSided ? VMOD_POLY_TWO_SIDED : 0u);
    p.material = material;
    polys.push_back(p);
  }
  vModLightPoint& Light(const std::vector<Vec3>& viewPositions) {
    std::vector<Vec3> world;
    for (const Vec3& v : viewPositions) world.push_back(ViewToWorld(v));
    lightPositions.push_back(world);
    lights.push_back(vModLightPoint{});
    lights.back().posCount = static_cast<int32>(viewPositions.size());
    return lights.back();
  }
  Model3D* Build(uint32 flags = VMOD_FLAG_LIT | VMOD_FLAG_FOGGED) {
    for (size_t i = 0; i < polys.size(); ++i) {
      polys[i].vertIdx = indexes[i].data();
      polys[i].uv = uvs[i].empty() ? nullptr : uvs[i].data();
    }
    for (size_t i = 0; i < lights.size(); ++i) {
      lights[i].positions = lightPositions[i].empty() ? nullptr : lightPositions[i].data();
    }
    model.flags = flags;
    model.polyCount = static_cast<int32>(polys.size());
    model.polys = polys.empty() ? nullptr : polys.data();
    model.vertCount = static_cast<int32>(verts.size());
    model.verts = verts.empty() ? nullptr : verts.data();
    model.lightPointCount = static_cast<int32>(lights.size());
    model.lightPoints = lights.empty() ? nullptr : lights.data();
    // A sphere around every vertex: centre at the mean, radius to the farthest.
    Vec3 c{0, 0, 0};
    for (const Vec3& v : verts) c = Vec3{c.x + v.x, c.y + v.y, c.z + v.z};
    const float n = verts.empty() ? 1.0f : static_cast<float>(verts.size());
    c = Vec3{c.x / n, c.y / n, c.z / n};
    float r = 0.0f;
    for (const Vec3& v : verts) r = std::max(r, qMthDistance(&c, &v));
    model.sphereCentre = c;
    model.sphereRadius = r;
    return &model;
  }
};

class DrawTest : public scene::SceneTest {
 protected:
  void SetUp() override {
    scene::SceneTest::SetUp();
    env_.Start(true, 256, 256);
    vModInit();
    camNode_ = vwCameraNew();
    window_ = vwWindowNew();
    vwWindowSetResolution(window_, 256, 256);
    cam_ = static_cast<vwCameraData*>(camNode_->classData);
    vwCameraSetWindow(camNode_, window_);
    vwCameraSetNearFarClip(camNode_, 1.0f, 4000.0f);
    cam_->worldMatrix = kIdentity;
    cam_->projection[0] = cam_->projection[1] = 1.0f;
    qMthSetCamera(&cam_->worldMatrix);
    vModSetCamera(cam_);
    NewFrame();
  }
  void TearDown() override {
    vModShutdown();
    env_.Stop();
    scene::SceneTest::TearDown();
  }
  void NewFrame(u16 fill = 0) {
    std::fill(env_.frame.begin(), env_.frame.end(), fill);
    qRndrResetSpanBuffer();
    qRndrClearDrawLists();
    qRndrClearPoints();
  }
  // Draws a model node with an identity model matrix, or the given one.
  void Draw(Model3D* model, u32 clipMask = 0, const Matrix3x4* modelToWorld = nullptr) {
    vwNode node{};
    node.graphics = model;
    Matrix3x4 m;
    qMthPush(&m);
    if (modelToWorld) {
      qMthLoadMatrix(modelToWorld);
    } else {
      qMthLoadIdentity();
    }
    EXPECT_EQ(vModDrawModelSoftware(&node, clipMask), 0);
    EXPECT_EQ(qMthStackDepth(), 1);
    qMthPop();
  }
  // Hands the lights to the model lighting as a world's light application does.
  void ApplyLights(std::vector<vwNode*> nodes) {
    std::vector<vwLightData*> data;
    for (vwNode* n : nodes) data.push_back(static_cast<vwLightData*>(n->classData));
    vModSetLights(nodes.data(), data.data(), static_cast<int32>(nodes.size()));
  }

  rtest::RasterEnv env_;
  vwNode* camNode_ = nullptr;
  vwNode* window_ = nullptr;
  vwCameraData* cam_ = nullptr;
};

}  // namespace dtest
