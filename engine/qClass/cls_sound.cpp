// Sound nodes: a sound of the sound module placed in the scene. The node starts its sound at the
// first camera pass that finds it active, in 3D when it hangs below other nodes or has an
// offset, and keeps the voice (reserved, so the sound module does not reuse it) until it is
// stopped, renamed or deleted.

#include <cstdlib>
#include <cstring>

#include "qClass/cls_internal.h"
#include "qClass/cls_light.h"
#include "qClass/cls_light_int.h"
#include "qClass/cls_list.h"
#include "qSound/qsound.h"

namespace {

vwSoundData* Data(vwNode* sound, vwNodeStatus* st) {
  *st = vwNodeCheckClass(sound, vwCLASS_SOUND);
  return *st == vwSTATUS_OK ? static_cast<vwSoundData*>(sound->classData) : nullptr;
}

// Gives up the node's voice: stopped when `stop`, unreserved when the node reserved it.
void ReleaseVoice(vwSoundData* s, bool stop) {
  if (!s->voice) return;
  if (stop) qSndStopVoice(s->voice);
  if (s->flags & vwSND_RESERVED) qSndVoiceUnreserve(s->voice);
  s->flags &= ~vwSND_RESERVED;
  s->voice = nullptr;
}

}  // namespace

vwNode* vwSoundNew() {
  vwNode* node = vwNodeNew();
  if (!node) return nullptr;
  auto* s = static_cast<vwSoundData*>(std::calloc(1, sizeof(vwSoundData)));
  if (!s) {
    qERR(QERR_ERROR, "Out of memory creating a sound node.");
    vwNodeDestroy(node);
    return nullptr;
  }
  s->flags = vwSND_CHANGED;
  s->word = 1;
  s->ranges[0] = 32.0f;
  s->ranges[1] = 64.0f;
  s->ranges[2] = 4096.0f;
  s->ranges[3] = 1.0f / 32.0f;
  node->classType = vwCLASS_SOUND;
  node->classData = s;
  vwClsSetPlaceholderBox(node);
  vwNodeSetActive(node, 1);
  vwListAdd(vwLIST_SOUNDS, node);
  return node;
}

vwNodeStatus vwSoundDelete(vwNode* sound) {
  vwNodeStatus st;
  vwSoundData* s = Data(sound, &st);
  if (!s) return st;
  ReleaseVoice(s, true);
  if (s->worldCount > 0) {
    qERR(QERR_ERROR, "%s: Line %d: ERROR deleting sound; Sound attached to %d world nodes.\n", __FILE__,
         __LINE__, s->worldCount);
    return vwSTATUS_FAILED;
  }
  std::free(s->worlds);
  s->worlds = nullptr;
  return vwNodeDestroy(sound);
}

vwNodeStatus vwSoundSetName(vwNode* sound, const char* name) {
  vwNodeStatus st;
  vwSoundData* s = Data(sound, &st);
  if (!s) return st;
  if (!name) name = "";
  std::strncpy(s->name, name, sizeof s->name - 1);
  s->name[sizeof s->name - 1] = '\0';
  s->sound = qSndFind(s->name);
  // The old voice plays to its end; it is unreserved so that the sound module can reuse it then
  // (nothing else would ever give it back).
  ReleaseVoice(s, false);
  s->flags |= vwSND_CHANGED;
  return vwSTATUS_OK;
}

vwNodeStatus vwSoundSetTranslate(vwNode* sound, float x, float y, float z) {
  vwNodeStatus st;
  vwSoundData* s = Data(sound, &st);
  if (!s) return st;
  s->offset = Vec3{x, y, z};
  s->flags |= vwSND_CHANGED | vwSND_OFFSET_SET;
  vwNodeMarkTransformChanged(sound);  // nodes hung below the sound move with it
  return vwSTATUS_OK;
}

vwNodeStatus vwSoundGetTranslate(vwNode* sound, float* x, float* y, float* z) {
  vwNodeStatus st;
  vwSoundData* s = Data(sound, &st);
  if (!s) return st;
  if (x) *x = s->offset.x;
  if (y) *y = s->offset.y;
  if (z) *z = s->offset.z;
  return vwSTATUS_OK;
}

vwNodeStatus vwSoundSetActive(vwNode* sound, int32 on) {
  vwNodeStatus st;
  vwSoundData* s = Data(sound, &st);
  if (!s) return st;
  if (on == 0) ReleaseVoice(s, true);
  if (on == 1) sound->flags |= vwNF_ACTIVE;
  if (on == 0) sound->flags &= ~vwNF_ACTIVE;
  return vwSTATUS_OK;
}

vwNodeStatus vwSoundUpdate(vwNode* sound) {
  vwNodeStatus st;
  vwSoundData* s = Data(sound, &st);
  if (!s) return st;
  if (!(sound->flags & vwNF_ACTIVE)) return vwSTATUS_OK;
  // A node of its own plays in 3D only when it was given an offset; one below other nodes always.
  if (!s->voice && (sound->parentCount > 0 || (s->flags & vwSND_OFFSET_SET))) s->flags |= vwSND_POSITIONAL;
  qSndVoice* started = nullptr;
  if (s->flags & vwSND_POSITIONAL) {
    Matrix3x4 toRoot;
    qMthPush(&toRoot);
    qMthLoadIdentity();
    vwNodeBuildNodeToAncestorMatrix(sound, 1);
    const Matrix3x4* m = qMthGetTop();
    s->worldPosition = Vec3{m->m[9], m->m[10], m->m[11]};
    qMthPop();
    if (s->voice) {
      qSndVoiceUpdate3D(s->voice, &s->worldPosition, nullptr, 0);
    } else if (s->sound) {
      started = s->voice = qSndPlay3D(s->sound, &s->worldPosition, 1.0f, nullptr);
    }
  } else if (!s->voice && s->sound) {
    started = s->voice = qSndPlay(s->sound, 1.0f);
  }
  if (started && qSndVoiceReserve(started) == 1) s->flags |= vwSND_RESERVED;
  s->flags &= ~vwSND_CHANGED;
  return vwSTATUS_OK;
}
