// Quicksand pools: a sunken bowl with the plain material under a surface of the cycling one.
#include <vector>

#include "qClass/qclass.h"
#include "qDEClient/qdec_int.h"
#include "qError/qerror.h"
#include "qModel/vmod_model.h"

namespace {

// Builds a quicksand pool as two feature nodes: a sunken bowl and, above it, a fan of triangles in
// the cycling material. A request passes the hook and the availability test, then
// qDecMakeQuickSand copies the block and gives this tessellator to qDecBuild. With impact height
// 100 and depth 4, the bowl's rim is at 96 and its centre at 92.
bool Tessellate(qDecInstance* inst) {
  qDecQuickSandParams& b = inst->qsand;
  vwNode* bowl = nullptr;
  Model3D* bowlModel = qDecMakeNode(inst, &bowl);
  if (bowlModel == nullptr) return false;
  const int32 n = int32(inst->outline.size());
  const float r = b.radius, d = b.depth, impact = b.y;
  const float y = b.y - d;
  const Vec3 c{b.x, y - d, b.z};
  const Vec3 top{b.x, impact, b.z};
  const bool textured = (b.flags & QDEC_FLAG_TEXTURED_MASK) != 0;
  const float s = 4.5f / (2.0f * r);
  auto uv = [&](const Vec3& v, float* out) {
    out[0] = (v.x - b.x + r) * s;
    out[1] = (v.z - b.z + r) * s;
  };
  std::vector<Vec3> inner;
  bool ok = qDecBuildBowl(bowlModel, inst->outline, c, y, d, r, 4.5f, b.plain, textured, &inner);
  vwNode* surface = nullptr;
  Model3D* surfaceModel = ok ? qDecMakeNode(inst, &surface) : nullptr;
  for (int32 i = 1; i <= n && surfaceModel != nullptr && ok; ++i) {
    const int32 k = i % n;
    const Vec3 tri[3] = {top, inst->outline[size_t(i - 1)], inst->outline[size_t(k)]};
    float t[6];
    // The corners lie on the outline but take the coordinates of the bowl's centre and inner ring.
    // At radius 20, s is 0.1125 and the centre maps to 2.25.
    uv(c, t);
    uv(inner[size_t(i - 1)], t + 2);
    uv(inner[size_t(k)], t + 4);
    ok = qGeoAddFeaturePolygon(surfaceModel, 3, tri, b.cycling, textured ? t : nullptr) != 1;
  }
  if (!ok || surfaceModel == nullptr) {
    qDecDropNode(surface);
    qDecDropNode(bowl);
    inst->nodes[0] = inst->nodes[1] = nullptr;
    return false;
  }
  vwNodeSetGraphicsData(bowl, bowlModel);
  vwNodeSetGraphicsData(surface, surfaceModel);
  return true;
}

}  // namespace

int32 qDecMakeQuickSand(qDecQuickSandParams* block) {
  if (block == nullptr) return -1;
  const float savedWeld = vModGetWeldTolerance();
  vModSetWeldTolerance(kDecWeldTolerance);
  qDecInstance* inst = new qDecInstance{};
  inst->type = QDEC_TYPE_QSAND;
  inst->qsand = *block;
  qDecQuickSandParams& b = inst->qsand;
  // Only cycling is tested, yet both are replaced, so a plain material given alone is overwritten.
  if ((b.flags & QDEC_FLAG_TEXTURED_MASK) != 0 && b.cycling == nullptr) {
    b.cycling = g_dec.qsCycling;
    b.plain = g_dec.qsPlain;
  }
  const bool built = qDecBuild(inst, "quick sand", &b.points, b.radius, b.depth, &b.x, b.y, &b.z, Tessellate);
  // The weld tolerance is shared state, so it is restored after success and failure alike. After a
  // failed build b refers to a freed instance.
  vModSetWeldTolerance(savedWeld);
  return built ? 0 : -1;
}

int32 qDecInstanceQuickSand(qDecQuickSandParams* block) {
  if (block == nullptr) return -1;
  if (qDecQuickSandHook != nullptr && qDecQuickSandHook(block) == 0) return -1;
  if (!g_dec.quickSandAvailable) return -1;
  return qDecMakeQuickSand(block);
}
