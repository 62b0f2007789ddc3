// The small scene of the saved-animation and activation-record tests and fuzz targets, stored
// as a world file so that its nodes carry the file indexes that records and chunks name: a world
// "world" (file index 0) holding "stand", "door" (with a one-quad model, whose fade the chunks
// carry), "gate" and two nodes "post" (at x 20 and 40), and "anchor" in no world. Its animations
// (compiled by animc from kAnimWorldText): idle (starts when loaded), slide (moves the door,
// switches its lamp, a light it names only in an event and its hum on, and fades the lamp), beacon (rises at a post;
// run at both it has an extra instance), blast (free-standing), bang (a one-shot), quiet (logs
// nothing itself, sends its activations) and gate (never started). Needs the node array and the
// model buffers. Header only, so the fuzz targets can use it without the test support library.
#pragma once

#include "qClass/qclass.h"
#include "qModel/vmod_matl.h"
#include "qModel/vmod_model.h"

namespace ktest {

inline constexpr const char* kAnimWorldText = R"({ ANIMATIONS {
  { NAME idle ROOT stand ACTIVATION on_load SEQUENCES { { EVENTS { { NOP AT 1000 START anim } } } } }
  { NAME slide ROOT door RESTORE { door } NODES { door } LIGHTS { lamp } SOUND_NODES { hum }
    SEQUENCES {
      { NAME move EVENTS { { INTERPOLATE FLAGS 1 NODE door TRANSLATE_END { 10 0 0 } TRANSLATE_RATE { 5 0 0 }
        DURATION 2.0 } } }
      { NAME lights EVENTS {
        { LIGHT LIGHT lamp ON 1 FLAGS 0x19 POSITION { 1 2 3 } RANGE1 3.0 RANGE2 9.0 COLOR { 0.2 0.4 0.6 } }
        { LIGHT LIGHT spark ON 1 } { SOUND_NODE SOUND_NODE hum ON 1 }
        { FADE_LIGHT LIGHT lamp RANGE_RATES { 1 2 } COLOR_RATES { 0.1 0 0 } DURATION 5.0 } { NOP AT 1000 } } } } }
  { NAME beacon ROOT post RESTORE { post } NODES { post }
    SEQUENCES { { EVENTS { { NOP } { INTERPOLATE FLAGS 2 NODE post ROTATE_END { 0 2 0 } ROTATE_RATE { 0 0.5 0 }
      DURATION 4.0 } } } } }
  { NAME blast ROOT anchor NODES { anchor } SEQUENCES { { EVENTS { { NOP AT 0.3 } } } } }
  { NAME bang ROOT gate RESET_DELAY -99 SEQUENCES { { EVENTS { { NOP } } } } }
  { NAME quiet ROOT gate FLAGS { DECIDES_LOG DECIDES_SEND SEND } RESET_DELAY 0.5
    SEQUENCES { { EVENTS { { NOP AT 0.2 } } } } }
  { NAME gate ROOT gate } } })";

// The scene's nodes in a node array that holds none yet; the world, or null when a node cannot
// be made.
inline vwNode* BuildAnimWorld() {
  vwNode* world = vwWorldNew();
  if (world == nullptr) return nullptr;
  vwNodeSetDescription(world, "world");
  auto add = [world](const char* name, float x, bool inWorld) {
    vwNode* n = vwObject3DNew();
    if (n == nullptr) return n;
    vwNodeSetDescription(n, name);
    vwObject3DSetTranslate(n, x, 0.0f, 0.0f);
    if (inWorld) vwWorldAddChild(world, n);
    return n;
  };
  bool made = add("stand", 0, true) != nullptr;
  vwNode* door = add("door", 0, true);
  Model3D* m = door != nullptr ? vModNewModel() : nullptr;
  if (m != nullptr) {
    const Vec3 quad[4] = {{-1, 0, 0}, {1, 0, 0}, {1, 2, 0}, {-1, 2, 0}};
    vModAddPolygon(m, 4, quad, nullptr, vModIndexToMaterial(VMOD_MATERIAL_DEFAULT_INDEX), 1, 1,
                   vModZoneSet{0, {255, 255, 255}});
    vwNodeSetGraphicsData(door, m);
  }
  made = made && m != nullptr && add("gate", 0, true) != nullptr && add("post", 20, true) != nullptr &&
         add("post", 40, true) != nullptr && add("anchor", 0, false) != nullptr;
  return made ? world : nullptr;
}

}  // namespace ktest
