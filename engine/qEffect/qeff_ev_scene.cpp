// Sequence events on the scene: sounds and sound nodes, effects, lights and their fades, node
// activity, opacity, the hierarchy, cycling textures, camera parameters and fog.
#include "qClass/qclass.h"
#include "qEffect/qeff_events_int.h"
#include "qModel/vmod_model.h"
#include "qSound/qsound.h"

using qeff::g_anim;

namespace {

// Runs the sequence events that change the scene graph. Each handler reads its parameters from the
// event's bytes at fixed offsets, finds its target and applies what the event asks for; a target
// that cannot be had ends the event quietly with QEFF_SEQ_DONE, not with the corrupt-data result.
// Most finish in one call, but EvFadeLight, EvFadeOpacity and EvInterpolateCamera return
// QEFF_SEQ_IN_PROGRESS until SpendDuration reports the end. Between frames these three keep their
// progress on the node itself, and EvFadeLight also keeps its running rates in the event buffer.
// Lights, sound nodes and fog work on the world held in g_anim.block.
constexpr Vec3 kZero{0.0f, 0.0f, 0.0f};

Vec3 Plus(const Vec3& a, const Vec3& b) { return Vec3{a.x + b.x, a.y + b.y, a.z + b.z}; }

// Not-a-number fails both comparisons and gives 0, so it cannot reach a light's colour.
float Clamp01(float v) { return v > 1.0f ? 1.0f : (v >= 0.0f ? v : 0.0f); }

// Switches an owned light or sound node on or off and files it in the module's world or takes
// it out: on 1 puts it in, any other value takes it out.
void SwitchOwned(qEffOwnedNode* e, int32 on, bool light) {
  vwNode* const world = g_anim.block.world;
  vwNodeSetActive(e->node, on);
  if (on == 1) {
    if (!e->inWorld && world != nullptr) {
      // inWorld is set only when the world accepted the node, so after a failure, or while there
      // is no world, a later event with on 1 tries again.
      const vwNodeStatus st = light ? vwWorldAddLight(world, e->node) : vwWorldAddSound(world, e->node);
      if (st == vwSTATUS_OK) e->inWorld = 1;
    }
  } else if (e->inWorld) {
    if (world != nullptr) {
      if (light) {
        vwWorldDeleteLight(world, e->node);
      } else {
        vwWorldDeleteSound(world, e->node);
      }
    }
    // Cleared even when the world is gone, so the node can be filed in the next one.
    e->inWorld = 0;
  }
}

// The camera parameters of events 20 and 21 in flag order: near, far, LOD multiplier, field of
// view across and down, zoom across and down.
enum : int32 { kCamParams = 7 };

// Fills all seven values, because the setters take pairs: an unflagged member must be written back
// as it was.
void GetCameraParams(vwNode* cam, float v[kCamParams]) {
  vwCameraGetNearFarClip(cam, &v[0], &v[1]);
  vwCameraGetLODMultiplier(cam, &v[2]);
  vwCameraGetFOV(cam, &v[3], &v[4]);
  vwCameraGetZoom(cam, &v[5], &v[6]);
}

// Sets the pairs of which any member is flagged; the other member of a pair keeps its value.
void SetCameraParams(vwNode* cam, const float v[kCamParams], u8 flags) {
  if (flags & 0x03) vwCameraSetNearFarClip(cam, v[0], v[1]);
  if (flags & 0x04) vwCameraSetLODMultiplier(cam, v[2]);
  if (flags & 0x18) vwCameraSetFOV(cam, v[3], v[4]);
  if (flags & 0x60) vwCameraSetZoom(cam, v[5], v[6]);
}

}  // namespace

namespace qeff {

int32 EvPlaySound(qEffAnim* anim, qEffSequence*, u8* ev) {
  qSndSound* sound = qEffAnimSoundAt(anim, qEffEvI16(ev, 12));
  if (sound == nullptr) return QEFF_SEQ_DONE;
  const int32 index = qEffEvI16(ev, 14);
  // An index below 1, or one that gives no node, plays the sound without a position.
  vwNode* node = index >= 1 ? qEffAnimNodeAt(anim, index) : nullptr;
  if (node != nullptr) {
    const Vec3 at = Plus(WorldPosition(node), qEffEvVec3(ev, 16));
    qSndPlay3D(sound, &at, 1.0f, nullptr);
  } else {
    qSndPlay(sound, 1.0f);
  }
  return QEFF_SEQ_DONE;
}

int32 EvSoundNode(qEffAnim* anim, qEffSequence*, u8* ev) {
  qEffOwnedNode* e = OwnedSoundNode(anim, ev, 12, 44);
  if (e == nullptr) return QEFF_SEQ_DONE;
  SwitchOwned(e, qEffEvI32(ev, 52), false);
  const u8 flags = qEffEvU8(ev, 48);
  const Vec3 v = qEffEvVec3(ev, 60);
  if (flags & 1) vwSoundSetTranslate(e->node, v.x, v.y, v.z);
  const int32 index = qEffEvI32(ev, 56);
  // Runs after the plain position of flag 1, so with both flags the node's position plus v wins;
  // if no node is found, the plain one stands.
  vwNode* node = (flags & 2) && index >= 1 ? qEffAnimNodeAt(anim, index) : nullptr;
  if (node != nullptr) {
    const Vec3 p = Plus(WorldPosition(node), v);
    vwSoundSetTranslate(e->node, p.x, p.y, p.z);
  }
  return QEFF_SEQ_DONE;
}

int32 EvSpawnEffect(qEffAnim* anim, qEffSequence*, u8* ev) {
  Vec3 at;
  // Only the reference point goes through the node. The event's offset is added afterwards along
  // the world axes, so the node's rotation does not turn it.
  ReferencePoint(anim, qEffEvI16(ev, 14), kZero, &at);
  at = Plus(at, qEffEvVec3(ev, 16));
  qEffSpawnEffect(qEffAnimEffectAt(anim, qEffEvI16(ev, 12)), &at);
  return QEFF_SEQ_DONE;
}

int32 EvLight(qEffAnim* anim, qEffSequence*, u8* ev) {
  qEffOwnedNode* e = OwnedLight(anim, ev, 12, 44);
  if (e == nullptr) return QEFF_SEQ_DONE;
  vwNode* light = e->node;
  // The settings below are applied even when this switches the light off.
  SwitchOwned(e, qEffEvI32(ev, 52), true);
  if (qEffEvI32(ev, 56) == 0) {
    vwLightSetDirectedSource(light);
  } else {
    vwLightSetPointSource(light);
  }
  const uint32 flags = qEffEvU32(ev, 48);
  const Vec3 position = qEffEvVec3(ev, 72);
  if (flags & 0x1) vwLightSetTranslate(light, position.x, position.y, position.z);
  // Here the position is a local point carried through the node, unlike the sound node's world
  // offset. Without a node, the position from flag 1 stays.
  if (flags & 0x2) {
    Vec3 p;
    if (ReferencePoint(anim, qEffEvI32(ev, 68), position, &p) != nullptr) vwLightSetTranslate(light, p.x, p.y, p.z);
  }
  if (flags & 0x4) {
    const Vec3 o = qEffEvVec3(ev, 84);
    vwLightSetOrientation(light, o.x, o.y, o.z);
  }
  if (flags & 0x8) vwLightSetRanges(light, qEffEvF32(ev, 96), qEffEvF32(ev, 100));
  if (flags & 0x10) {
    const Vec3 c = qEffEvVec3(ev, 104);
    vwLightSetColor(light, c.x, c.y, c.z);
  }
  if (flags & 0x20) vwLightSetAmbient(light, qEffEvF32(ev, 116));
  if (flags & 0x40) vwLightSetDiffuse(light, qEffEvF32(ev, 120));
  if (flags & 0x80) vwLightSetDirectional(light, qEffEvI32(ev, 60));
  if (flags & 0x100) vwLightSetSaturated(light, qEffEvI32(ev, 64));
  return QEFF_SEQ_DONE;
}

int32 EvFadeLight(qEffAnim* anim, qEffSequence* seq, u8* ev) {
  qEffOwnedNode* e = OwnedLight(anim, ev, 12, 44);
  if (e == nullptr) return QEFF_SEQ_DONE;
  vwNode* light = e->node;
  // The authored rates at 48, 52 and 72 are copied to working slots, which change every frame. The
  // originals stay intact, so the event can run again from the same start.
  if (FirstFrame(seq)) {
    qEffEvSetF32(ev, 64, qEffEvF32(ev, 48));
    qEffEvSetF32(ev, 68, qEffEvF32(ev, 52));
    qEffEvSetVec3(ev, 96, qEffEvVec3(ev, 72));
  }
  bool done = false;
  const float u = SpendDuration(seq, qEffEvF32(ev, 108), 0, &done);
  float r1 = 0.0f, r2 = 0.0f;
  vwLightGetRanges(light, &r1, &r2);
  float rate1 = qEffEvF32(ev, 64), rate2 = qEffEvF32(ev, 68);
  // The range moves by the old rate before the rate itself changes. With rate 2, change 4 and u
  // 0.5, the range grows by 1 and the next frame starts with rate 4.
  r1 += rate1 * u;
  r2 += rate2 * u;
  // Keeps the pair in order: an r1 of -0.5 becomes 1, and an r2 of 0.8 then becomes 2.
  if (r1 < 0.0f) r1 = 1.0f;
  if (r2 < r1) r2 = r1 + 1.0f;
  rate1 += qEffEvF32(ev, 56) * u;
  rate2 += qEffEvF32(ev, 60) * u;
  qEffEvSetF32(ev, 64, rate1);
  qEffEvSetF32(ev, 68, rate2);
  vwLightSetRanges(light, r1, r2);
  float c[3] = {};
  vwLightGetColor(light, &c[0], &c[1], &c[2]);
  Vec3 rate = qEffEvVec3(ev, 96);
  const Vec3 change = qEffEvVec3(ev, 84);
  // The clamped colour is what the next frame reads back, so overshoot is not stored up: a channel
  // held at 1 starts to fall as soon as its rate turns negative.
  c[0] = Clamp01(c[0] + rate.x * u);
  c[1] = Clamp01(c[1] + rate.y * u);
  c[2] = Clamp01(c[2] + rate.z * u);
  rate = Vec3{rate.x + change.x * u, rate.y + change.y * u, rate.z + change.z * u};
  qEffEvSetVec3(ev, 96, rate);
  vwLightSetColor(light, c[0], c[1], c[2]);
  return done ? QEFF_SEQ_DONE : QEFF_SEQ_IN_PROGRESS;
}

int32 EvNodeActive(qEffAnim* anim, qEffSequence*, u8* ev) {
  if (vwNode* node = qEffAnimNodeAt(anim, qEffEvI16(ev, 16))) vwNodeSetActive(node, qEffEvI32(ev, 12));
  return QEFF_SEQ_DONE;
}

int32 EvOpacity(qEffAnim* anim, qEffSequence*, u8* ev) {
  vwNode* node = qEffAnimNodeAt(anim, qEffEvI16(ev, 20));
  if (!IsObject3D(node)) return QEFF_SEQ_DONE;
  vwObject3DSetOpacityIsSet(node, qEffEvI16(ev, 12) == 1 ? 1 : 0);
  // The value is written only on request, so an event can switch opacity on or off and keep the
  // node's current value.
  if (qEffEvI16(ev, 14) == 1) vwObject3DSetOpacity(node, qEffEvF32(ev, 16));
  return QEFF_SEQ_DONE;
}

int32 EvFadeOpacity(qEffAnim* anim, qEffSequence* seq, u8* ev) {
  vwNode* node = qEffAnimNodeAt(anim, qEffEvI32(ev, 12));
  if (!IsObject3D(node)) return QEFF_SEQ_DONE;
  // 1 switches the opacity on, 0 off; other values leave it.
  auto switchTo = [node](int16 on) {
    if (on == 1 || on == 0) vwObject3DSetOpacityIsSet(node, on);
  };
  if (FirstFrame(seq)) {
    switchTo(qEffEvI16(ev, 16));
    vwObject3DSetOpacity(node, qEffEvF32(ev, 20));
  }
  bool done = false;
  const float u = SpendDuration(seq, qEffEvF32(ev, 32), 0, &done);
  float opacity = 0.0f;
  // The running value lives on the node, so if it cannot be read the fade ends here, without its
  // end switch or end value.
  if (vwObject3DGetOpacity(node, &opacity) != vwSTATUS_OK) return QEFF_SEQ_DONE;
  vwObject3DSetOpacity(node, opacity + u * qEffEvF32(ev, 28));
  if (!done) return QEFF_SEQ_IN_PROGRESS;
  switchTo(qEffEvI16(ev, 18));
  // Writes the exact end value, replacing whatever the summed steps reached.
  vwObject3DSetOpacity(node, qEffEvF32(ev, 24));
  return QEFF_SEQ_DONE;
}

int32 EvAddChild(qEffAnim* anim, qEffSequence*, u8* ev) {
  vwNode* parent = qEffAnimNodeAt(anim, qEffEvI16(ev, 12));
  vwNode* child = qEffAnimNodeAt(anim, qEffEvI16(ev, 14));
  if (parent == nullptr || child == nullptr) return QEFF_SEQ_DONE;
  // A child already under this parent is not added a second time.
  for (int32 i = 0; i < parent->childCount; ++i) {
    if (parent->children[i] == child) return QEFF_SEQ_DONE;
  }
  vwNodeAddChild(parent, child);
  return QEFF_SEQ_DONE;
}

int32 EvRemoveChild(qEffAnim* anim, qEffSequence*, u8* ev) {
  vwNode* parent = qEffAnimNodeAt(anim, qEffEvI16(ev, 12));
  vwNode* child = qEffAnimNodeAt(anim, qEffEvI16(ev, 14));
  if (parent != nullptr && child != nullptr) vwNodeDeleteChild(parent, child);
  return QEFF_SEQ_DONE;
}

int32 EvCycleTexture(qEffAnim* anim, qEffSequence*, u8* ev) {
  // Bit 0 gates the whole event; without it the texture is left alone.
  if ((qEffEvU8(ev, 12) & 1) == 0) return QEFF_SEQ_DONE;
  vwNode* node = qEffAnimNodeAt(anim, qEffEvI16(ev, 16));
  if (node == nullptr || node->graphics == nullptr) return QEFF_SEQ_DONE;
  vModResetCycleTexture(node->graphics);
  vModSetCycleTextureFrame(node->graphics, qEffEvI16(ev, 18));
  return QEFF_SEQ_DONE;
}

int32 EvCamera(qEffAnim* anim, qEffSequence*, u8* ev) {
  vwNode* cam = qEffAnimNodeAt(anim, qEffEvI32(ev, 16));
  if (!IsCamera(cam)) return QEFF_SEQ_DONE;
  const u8 flags = qEffEvU8(ev, 12);
  float v[kCamParams];
  GetCameraParams(cam, v);
  for (int32 i = 0; i < kCamParams; ++i) {
    // Parameter i sits at 20 + 4 * i. With flags 0x02 only far is replaced, from offset 24, and
    // near goes back with the value just read.
    if (flags & (1u << i)) v[i] = qEffEvF32(ev, 20 + 4 * i);
  }
  SetCameraParams(cam, v, flags);
  return QEFF_SEQ_DONE;
}

int32 EvInterpolateCamera(qEffAnim* anim, qEffSequence* seq, u8* ev) {
  vwNode* cam = qEffAnimNodeAt(anim, qEffEvI32(ev, 16));
  if (!IsCamera(cam)) return QEFF_SEQ_DONE;
  const u8 flags = qEffEvU8(ev, 12);
  // Parameter i's start, end and rate.
  auto triple = [ev](int32 i) { return qEffEvVec3(ev, 20 + 12 * i); };
  float v[kCamParams];
  GetCameraParams(cam, v);
  if (FirstFrame(seq)) {
    for (int32 i = 0; i < kCamParams; ++i) {
      if (flags & (1u << i)) v[i] = triple(i).x;
    }
  }
  bool done = false;
  const float u = SpendDuration(seq, qEffEvF32(ev, 104), 0, &done);
  for (int32 i = 0; i < kCamParams; ++i) {
    // Steps from the camera's current value, so changes made elsewhere during the event carry into
    // it. A start of 60 with rate -10 and u 0.1 gives 59; the last frame sets the end value
    // exactly.
    if (flags & (1u << i)) v[i] = done ? triple(i).y : v[i] + triple(i).z * u;
  }
  SetCameraParams(cam, v, flags);
  return done ? QEFF_SEQ_DONE : QEFF_SEQ_IN_PROGRESS;
}

int32 EvFog(qEffAnim*, qEffSequence*, u8* ev) {
  vwNode* world = g_anim.block.world;
  if (world == nullptr) return QEFF_SEQ_DONE;
  // Each flag guards one group of settings, and unflagged groups keep what the world already has.
  // Nothing is restored when the event ends.
  const u8 flags = qEffEvU8(ev, 44);
  if (flags & 1) vwWorldSetFogState(world, qEffEvI32(ev, 48));
  if (flags & 2) {
    const Vec3 c = qEffEvVec3(ev, 52);
    vwWorldSetFogColor(world, c.x, c.y, c.z);
  }
  if (flags & 4) vwWorldSetFogAltitude(world, qEffEvF32(ev, 64), qEffEvF32(ev, 68));
  if (flags & 8) vwWorldSetFogRange(world, qEffEvF32(ev, 72), qEffEvF32(ev, 76));
  return QEFF_SEQ_DONE;
}

}  // namespace qeff
