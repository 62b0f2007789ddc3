// Per-model operations on the materials of a model's polygons: colour, writable textures and the
// cycling texture (which is the one of the first polygon's material).

#include <cstdio>

#include "qError/qerror.h"
#include "qModel/qmodel.h"
#include "qModel/vmod_model_int.h"

namespace {

// The material whose cycle record stands for the model; null (reported) when there is none.
vModMaterial* CycleMaterial(Model3D* model) {
  // A null model returns here without a report; only a model lacking polygons or a first material
  // is reported, on every call that meets it.
  if (!model) return nullptr;
  if (model->polyCount <= 0 || !model->polys || !model->polys[0].material) {
    qERR(QERR_WARNING, "ERROR setting model cycle texture; the model has no polygons.");
    return nullptr;
  }
  return model->polys[0].material;
}

// A non-null result guarantees a first polygon with a material and at least one frame. The two
// callers below rely on that when they dereference polys[0].material, read frames[0] and divide by
// frameCount.
vModCycleTexture* CycleFrames(Model3D* model) {
  vModMaterial* m = CycleMaterial(model);
  if (!m || !m->cycle || !m->cycle->frames || m->cycle->frameCount < 1) return nullptr;
  return m->cycle;
}

}  // namespace

void Object3DSetColor(Model3D* model, int32 value) {
  if (!model) return;
  for (int32 i = 0; i < model->polyCount && model->polys; i++) {
    vModMaterial* m = model->polys[i].material;
    // Textured polygons keep their colour.
    if (!m || vModMatlTextured(m)) continue;
    m->r = float(value);
    m->g = 0.0f;
    m->b = 0.0f;
    // Only the high byte is replaced, by the low 8 bits of value, while r above takes the whole
    // number. With color16 0x1234 and value 0x1AB, color16 becomes 0xAB34 and r becomes 427.
    m->color16 = u16((m->color16 & 0x00FF) | ((value & 0xFF) << 8));
    m->factor1 = 1.0f;
  }
}

void vModSetMaterialsWritable(Model3D* model, int32 flag) {
  if (!model) return;
  for (int32 i = 0; i < model->polyCount && model->polys; i++) {
    if (vModMatlTextured(model->polys[i].material)) vModMaterialSetWritable(model->polys[i].material, flag);
  }
}

void vModFreeWritableTexturePixels(Model3D* model) {
  if (!model) return;
  for (int32 i = 0; i < model->polyCount && model->polys; i++) {
    if (vModMatlTextured(model->polys[i].material)) vModMaterialFreeWritablePixels(model->polys[i].material);
  }
}

int32 CycleTextureSetOn(Model3D* model, int32 frames) {
  // Null is reported here because CycleMaterial stays silent about it.
  if (!model) {
    std::fprintf(stderr, "%s(%d): ERROR setting model cycle texture. Model 3D pointer is NULL.\n", __FILE__,
                 __LINE__);
    return -1;
  }
  vModMaterial* m = CycleMaterial(model);
  if (!m) return -1;
  vModMaterialSetCycleFrames(m, frames);
  return 0;
}

int32 CycleTextureSetLooping(Model3D* model, int32 loop) {
  vModMaterial* m = CycleMaterial(model);
  // Without a usable material the result is 0, not the -1 that CycleTextureSetOn gives.
  return m ? SetCycleTextureLoop(m, loop) : 0;
}

int32 CycleTextureSetSpeed(Model3D* model, float speed) {
  vModMaterial* m = CycleMaterial(model);
  return m ? SetCycleTextureSpeed(m, speed) : 0;
}

int32 CycleTextureSetMap(Model3D* model, qImgTexture* texture) {
  vModMaterial* m = CycleMaterial(model);
  return m ? vModMaterialAddCycleFrame(m, texture) : 0;
}

void vModResetCycleTexture(Model3D* model) {
  if (vModCycleTexture* c = CycleFrames(model)) {
    // Position and shown texture change together, so cycling resumes from the frame on display.
    c->position = 0.0f;
    model->polys[0].material->texture = c->frames[0];
  }
}

void vModSetCycleTextureFrame(Model3D* model, int32 index) {
  if (vModCycleTexture* c = CycleFrames(model)) {
    if (index < 0) index = 0;
    // Too large an index wraps, but a negative one has already become 0: with 4 frames, 6 selects
    // frame 2 and -1 selects frame 0.
    if (index >= c->frameCount) index %= c->frameCount;
    model->polys[0].material->texture = c->frames[index];
    c->position = float(index);
  }
}
