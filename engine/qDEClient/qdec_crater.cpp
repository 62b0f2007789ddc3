// Craters, and the build steps craters and quicksand share.
#include <cmath>
#include <cstdlib>

#include "qClass/qclass.h"
#include "qDEClient/qdec_int.h"
#include "qEffect/qeffect.h"
#include "qError/qerror.h"
#include "qModel/vmod_model.h"

// Cuts craters into the world's ground and holds the build steps quicksand shares.
// qDecInstanceCrater asks the hook, then qDecMakeCrater fills an instance and runs qDecBuild:
// check the shape, place the circle inside one grid cell, clip the ground, tessellate the feature
// and commit. Placement and tessellation change the instance's own parameters, and later steps
// rely on that. A failure before the commit frees the instance; afterwards g_dec holds it, with a
// history record and the ground's earlier models.
static_assert(int32(QDEC_MAX_POINTS) * 5 <= kGeoWeilerSideTableSize &&
              int32(QDEC_MAX_POINTS) <= int32(kGeoPatchOutlineMax));

namespace {

constexpr float kMaxCoordinate = 1.0e7f;

bool Textured(uint32 flags) { return (flags & QDEC_FLAG_TEXTURED_MASK) != 0; }

const qDecCraterTexture* TextureFor(const vModMaterial* surface) {
  if (g_dec.craterTextures.empty()) return nullptr;
  // Entry 0 is the fallback for a null or unlisted surface, so the search starts at 1.
  for (size_t i = 1; i < g_dec.craterTextures.size(); ++i) {
    if (surface != nullptr && g_dec.craterTextures[i].surface == surface) return &g_dec.craterTextures[i];
  }
  return &g_dec.craterTextures[0];
}

bool Tessellate(qDecInstance* inst) {
  qDecCraterParams& b = inst->crater;
  vwNode* node = nullptr;
  Model3D* model = qDecMakeNode(inst, &node);
  if (model == nullptr) return false;
  const float d = b.depth;
  // Lowers the stored y by one depth. With y 10 and depth 2 on flat ground, the rim is at 10,
  // qDecBuildBowl puts the inner ring at 7, and the centre is at 6.
  b.y -= d;
  const bool textured = inst->texture != nullptr;
  std::vector<Vec3> inner;
  const bool ok = qDecBuildBowl(model, inst->outline, Vec3{b.x, b.y - d, b.z}, b.y, d, b.radius, 1.0f,
                                textured ? inst->texture->crater : nullptr, textured, &inner);
  if (!ok) {
    // A bowl with a missing polygon would leave a hole in the ground.
    qDecDropNode(node);
    inst->nodes[0] = nullptr;
    return false;
  }
  vwNodeSetGraphicsData(node, model);
  return true;
}

}  // namespace

bool qDecCheckShape(int32* points, float radius, float depth, float x, float y, float z) {
  // The point count is corrected in place, while bad sizes and positions are refused. The finite
  // tests are needed because NaN would pass the range comparisons.
  if (*points < QDEC_MIN_POINTS) *points = QDEC_MIN_POINTS;
  if (*points > QDEC_MAX_POINTS) *points = QDEC_MAX_POINTS;
  if (!std::isfinite(radius) || radius <= 0.0f || radius > kDecMaxRadius) return false;
  if (!std::isfinite(depth) || depth < 0.0f || depth > kDecMaxDepth) return false;
  if (!std::isfinite(y) || std::fabs(y) > kMaxCoordinate) return false;
  return std::isfinite(x) && std::isfinite(z) && std::fabs(x) <= kMaxCoordinate &&
         std::fabs(z) <= kMaxCoordinate;
}

bool qDecPlace(qDecInstance* inst, int32 points, float r, float* x, float y, float* z) {
  vwWorldData* w = g_dec.worldData;
  if (w == nullptr || g_dec.world == nullptr) return false;
  int32 column = -1, row = -1;
  // The index is clamped, so a point outside the world gets a border cell and the shifts below
  // pull the circle into it.
  if (vwWorldGetCellIndex(g_dec.world, &column, *x, *z, &row) != 0) return false;
  vwAreaPartition* cell = vwWorldGetCell(g_dec.world, column, row);
  if (cell == nullptr) return false;
  if (int32(cell->decFeatureCount) >= w->maxDECFeatures) return false;
  // A circle wider than its cell cannot be kept inside it.
  if (2.0f * r + 2.0f > w->cellSizeX || 2.0f * r + 2.0f > -w->cellSizeZ) return false;
  // Shifts a circle that crosses the cell's edge to 1 unit inside it. In a cell from 0 to 100 with
  // radius 10, x 95 becomes 89 and x 5 becomes 11. The change goes through the pointer, so later
  // steps use the moved centre.
  const float dx = *x - cell->cellX;
  if (dx + r > w->cellSizeX) {
    *x -= dx + r - w->cellSizeX + 1.0f;
  } else if (dx - r < 0.0f) {
    *x += r - dx + 1.0f;
  }
  // dz runs from 0 down to the negative cellSizeZ: in a cell from 0 to -100 with radius 10, z -95
  // becomes -89 and z -5 becomes -11.
  const float dz = *z - cell->cellZ;
  if (dz - r < w->cellSizeZ) {
    *z += w->cellSizeZ - (dz - r) + 1.0f;
  } else if (dz + r > 0.0f) {
    *z -= dz + r + 1.0f;
  }
  inst->cell = cell;
  inst->outline.resize(size_t(points));
  double a = 0.0;
  const double step = 2.0 * M_PI / points;
  for (int32 i = 0; i < points; ++i, a += step) {
    inst->outline[size_t(i)] = Vec3{*x + r * float(std::sin(a)), y, *z + r * float(std::cos(a))};
  }
  // These bounds describe the circle before clipping; qDecClip replaces the outline but not them.
  inst->minX = inst->maxX = inst->outline[0].x;
  inst->minZ = inst->maxZ = inst->outline[0].z;
  for (const Vec3& v : inst->outline) {
    inst->minX = std::fmin(inst->minX, v.x);
    inst->maxX = std::fmax(inst->maxX, v.x);
    inst->minZ = std::fmin(inst->minZ, v.z);
    inst->maxZ = std::fmax(inst->maxZ, v.z);
  }
  if (cell->decFeatureCount > 0) {
    for (const qDecInstance* old : g_dec.instances) {
      if (old->cell != cell) continue;
      if (inst->minX < old->maxX + kDecSpacing && old->minX - kDecSpacing < inst->maxX &&
          inst->minZ < old->maxZ + kDecSpacing && old->minZ - kDecSpacing < inst->maxZ) {
        return false;
      }
    }
  }
  return true;
}

bool qDecClip(qDecInstance* inst) {
  // The instance owns the result from here on, so after a failed clip qDecFreeInstance releases
  // it.
  inst->clip = qGeoNewPatchClipResult();
  if (inst->clip == nullptr) return false;
  const int32 n = ClipPatch(int32(inst->outline.size()), inst->outline.data(), inst->cell, inst->clip);
  if (n <= 0 || inst->clip->outline == nullptr || inst->clip->outlineCount < 3 ||
      inst->clip->entryCount < 1) {
    return false;
  }
  // The clipped outline may have another number of points than was asked for, so later steps must
  // go by its size.
  inst->outline.assign(inst->clip->outline, inst->clip->outline + inst->clip->outlineCount);
  return true;
}

Model3D* qDecMakeNode(qDecInstance* inst, vwNode** outNode) {
  *outNode = nullptr;
  Model3D* model =
      qGeoMakeFeatureNode(&inst->clip->entries[inst->clip->entryCount - 1], g_dec.world, outNode);
  if (model == nullptr || *outNode == nullptr) {
    if (*outNode != nullptr) qDecDropNode(*outNode);
    *outNode = nullptr;
    return nullptr;
  }
  vwNodeSetDescription(*outNode, "QDEC_FEATURE");
  (*outNode)->environmentData = inst;
  // The first node takes slot 0 and the next slot 1; a third would replace the second.
  inst->nodes[inst->nodes[0] == nullptr ? 0 : 1] = *outNode;
  return model;
}

void qDecDropNode(vwNode* node) {
  if (node == nullptr) return;
  while (node->parentCount > 0) {
    // Without the break, a parent that refuses the deletion would keep this loop running forever.
    if (vwNodeDeleteChild(node->parents[node->parentCount - 1], node) != 0) break;
  }
  Model3D* model = node->graphics;
  vwNodeSetGraphicsData(node, nullptr);
  vModFreeModel(model);
  node->environmentData = nullptr;
  vwNodeDelete(node);
}

void qDecFreeInstance(qDecInstance* inst) {
  if (inst == nullptr) return;
  if (inst->clip != nullptr) {
    // Nodes in inst->nodes are not released here and must be dropped separately.
    std::free(inst->clip->outline);
    qGeoFreePatchClipResult(inst->clip);
  }
  delete inst;
}

void qDecCommit(qDecInstance* inst) {
  qDecHistoryRecord rec{};
  rec.type = inst->type;
  rec.crater = inst->crater;
  rec.qsand = inst->qsand;
  // Undoes the lowering in Tessellate: 8 plus depth 2 records 10 again, so building from the
  // record does not sink the crater further.
  if (inst->type == QDEC_TYPE_CRATER) rec.crater.y = inst->crater.y + inst->crater.depth;
  g_dec.history.push_back(rec);
  for (int32 e = 0; e < inst->clip->entryCount; ++e) {
    const qGeoPatchEntry& entry = inst->clip->entries[e];
    for (int32 k = 0; k < entry.pairCount; ++k) {
      vwNode* node = entry.pairs[k].node;
      bool known = false;
      // A ground node already listed keeps its first saved model, not one that a feature has since
      // cut.
      for (const qDecModified& m : g_dec.modified) known = known || m.node == node;
      if (known) continue;
      // Held so that removing all features can put the ground back as it was.
      vModAddRef(node->graphics);
      g_dec.modified.push_back(qDecModified{node, node->graphics});
    }
  }
  // Must follow the loop, which has to save the ground's models before the clip result is applied.
  qGeoApplyPatchClipResult(inst->clip);
  inst->removable = true;
  g_dec.instances.push_back(inst);
}

int32 qDecMakeCrater(qDecCraterParams* block, int32 startAnim) {
  if (block == nullptr) return -1;
  const float savedWeld = vModGetWeldTolerance();
  vModSetWeldTolerance(kDecWeldTolerance);
  qDecInstance* inst = new qDecInstance{};
  inst->type = QDEC_TYPE_CRATER;
  // Works on a copy, so the caller's block keeps its own point count and position.
  inst->crater = *block;
  qDecCraterParams& b = inst->crater;
  if (Textured(b.flags)) inst->texture = TextureFor(b.surface);
  const bool built = qDecBuild(inst, "crater", &b.points, b.radius, b.depth, &b.x, b.y, &b.z, Tessellate);
  vModSetWeldTolerance(savedWeld);
  // A failed qDecBuild has already freed inst, so b must not be read after this.
  if (!built) return -1;
  if (startAnim && inst->texture != nullptr && inst->texture->anim != nullptr) {
    qEffAnimActivateAt(inst->texture->anim, nullptr, b.x, b.y, b.z, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  }
  return 0;
}

int32 qDecInstanceCrater(qDecCraterParams* block) {
  if (block == nullptr) return -1;
  // A hook that returns 0 stops the crater; calling qDecMakeCrater directly bypasses it.
  if (qDecCraterHook != nullptr && qDecCraterHook(block) == 0) return -1;
  return qDecMakeCrater(block, 1);
}

// Takes over inst: it is freed on failure and held by g_dec on success, so callers must not free
// it.
bool qDecBuild(qDecInstance* inst, const char* what, int32* points, float radius, float depth, float* x,
               float y, float* z, qDecTessellator tessellate) {
  const char* failure = nullptr;
  if (!qDecCheckShape(points, radius, depth, *x, y, *z) || !qDecPlace(inst, *points, radius, x, y, z)) {
    failure = "Build Failed";
  } else if (!qDecClip(inst)) {
    failure = "Clip Failed";
  } else if (!tessellate(inst)) {
    failure = "Tesselation Failed";
  }
  if (failure != nullptr) {
    qERR(QERR_WARNING, "Failed to instance %s: %s", what, failure);
    qDecFreeInstance(inst);
    return false;
  }
  qDecCommit(inst);
  return true;
}

bool qDecBuildBowl(Model3D* model, const std::vector<Vec3>& outline, const Vec3& centre, float rimY, float depth,
                   float radius, float uvScale, vModMaterial* material, bool textured, std::vector<Vec3>* inner) {
  const int32 n = int32(outline.size());
  inner->assign(static_cast<size_t>(n), Vec3{});
  for (int32 i = 0; i < n; ++i) {
    const Vec3& o = outline[size_t(i)];
    (*inner)[size_t(i)] = Vec3{(o.x + centre.x) * 0.5f, (o.y + rimY) * 0.5f - depth, (o.z + centre.z) * 0.5f};
  }
  // Maps centre - radius to 0 and centre + radius to uvScale; the centre itself gets half of
  // uvScale.
  const float s = uvScale / (2.0f * radius);
  auto uv = [&](const Vec3& v, float* out) {
    out[0] = (v.x - centre.x + radius) * s;
    out[1] = (v.z - centre.z + radius) * s;
  };
  bool ok = true;
  for (int32 i = 1; i <= n && ok; ++i) {
    // The remainder joins the last point to the first and closes the ring.
    const int32 k = i % n;
    const Vec3 quad[4] = {outline[size_t(i - 1)], outline[size_t(k)], (*inner)[size_t(k)], (*inner)[size_t(i - 1)]};
    float t[8];
    for (int32 j = 0; j < 4; ++j) uv(quad[j], t + 2 * j);
    // A result of 1 ends both loops and leaves the model incomplete, so the caller must discard
    // it.
    ok = qGeoAddFeaturePolygon(model, 4, quad, material, textured ? t : nullptr) != 1;
  }
  for (int32 i = 1; i <= n && ok; ++i) {
    const int32 k = i % n;
    // Runs along the shared inner edge in the opposite direction to the quad, so both polygons
    // face the same way.
    const Vec3 tri[3] = {centre, (*inner)[size_t(i - 1)], (*inner)[size_t(k)]};
    float t[6];
    for (int32 j = 0; j < 3; ++j) uv(tri[j], t + 2 * j);
    ok = qGeoAddFeaturePolygon(model, 3, tri, material, textured ? t : nullptr) != 1;
  }
  return ok;
}
