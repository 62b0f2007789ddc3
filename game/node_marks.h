// node_marks: the marks the game keeps on scene nodes, and the one checked way to read them.
//
// The scene graph leaves some node flag bits, the game word (vwNode::appMask) and the user-data
// word (vwNode::environmentData) to the game. What the user data points to depends on the marks
// of the node itself, so it is read only through the accessors below, each of which checks the
// marks before it casts and answers null when they do not say what it asks for:
// - game word bit 0 (mover) or bit 1 (checkpoint): the user data is a node (the mover's or the
//   checkpoint's own node);
// - flag 20 (a vehicle's model tree): a TargetEntry of the lock-on target list;
// - flag 18 or 21 with game word 0 (and no flag 20): a CPickup;
// - flag 27 (a projectile that can be shot): its Projectile.
// The hit-record word (vwNode::hitRecord) is the weapons module's WeaponHitRecord, or the marker
// 1 on a shootable projectile's node, which is no record.
//
// Header only, no state. Main thread only (it reads the scene graph).
#pragma once

#include <cstdint>

#include "qClass/qclass.h"
#include "qtypes.h"

struct CPickup;
struct Projectile;
struct TargetEntry;
struct WeaponHitRecord;

// Game node flag bits (vwNode::flags).
enum : uint32 {
  NODE_FLAG_PICKUP = 1u << 18,        // a pickup that can be taken, or a checkpoint tree (0x40000)
  NODE_FLAG_VEHICLE = 1u << 20,       // a vehicle's model tree (0x100000)
  NODE_FLAG_MOVER = 1u << 21,         // mover and checkpoint trees (and pickup trees)
  NODE_FLAG_LOCAL_PLAYER = 1u << 22,  // the local player's model in a network game (line-of-sight proximity)
  NODE_FLAG_SHOOTABLE = 1u << 27,     // a projectile that can be shot
};
static_assert(uint32{NODE_FLAG_LOCAL_PLAYER} == uint32{vwNF_PROXIMITY_LOS}, "the engine reads bit 22");

// Game word bits (vwNode::appMask).
enum : uint32 {
  NODE_WORD_MOVER = 1u << 0,
  NODE_WORD_CHECKPOINT = 1u << 1,
};

// The hit-record word of a shootable projectile's node: a marker, not a record.
inline void* const NODE_HIT_MARKER = reinterpret_cast<void*>(uintptr_t{1});

inline bool NodeHasFlags(const vwNode* node, uint32 flags) {
  return node != nullptr && (node->flags & flags) == flags;
}
inline uint32 NodeGameWord(const vwNode* node) { return node != nullptr ? node->appMask : 0u; }
inline bool NodeIsMover(const vwNode* node) { return (NodeGameWord(node) & NODE_WORD_MOVER) != 0; }
inline bool NodeIsCheckpoint(const vwNode* node) { return (NodeGameWord(node) & NODE_WORD_CHECKPOINT) != 0; }

// The mover's or checkpoint's own node held by a mover or checkpoint tree node; null otherwise.
inline vwNode* NodeUserNode(const vwNode* node) {
  if ((NodeGameWord(node) & (NODE_WORD_MOVER | NODE_WORD_CHECKPOINT)) == 0) return nullptr;
  return static_cast<vwNode*>(node->environmentData);
}
// The lock-on target entry of a vehicle's model tree node; null otherwise.
inline TargetEntry* NodeUserTarget(const vwNode* node) {
  if (!NodeHasFlags(node, NODE_FLAG_VEHICLE)) return nullptr;
  return static_cast<TargetEntry*>(node->environmentData);
}
// The pickup of a pickup tree node (flag 18 or 21, game word 0, not a vehicle); null otherwise.
inline CPickup* NodeUserPickup(const vwNode* node) {
  if (node == nullptr || (node->flags & (NODE_FLAG_PICKUP | NODE_FLAG_MOVER)) == 0) return nullptr;
  if (node->appMask != 0 || (node->flags & NODE_FLAG_VEHICLE) != 0) return nullptr;
  return static_cast<CPickup*>(node->environmentData);
}
// The projectile of a shootable projectile's node; null otherwise.
inline Projectile* NodeUserProjectile(const vwNode* node) {
  if (!NodeHasFlags(node, NODE_FLAG_SHOOTABLE)) return nullptr;
  return static_cast<Projectile*>(node->environmentData);
}

// The node's weapon hit record; null when it has none or only the projectile marker.
inline WeaponHitRecord* NodeHitRecord(const vwNode* node) {
  if (node == nullptr || node->hitRecord == nullptr || node->hitRecord == NODE_HIT_MARKER) return nullptr;
  return static_cast<WeaponHitRecord*>(node->hitRecord);
}
inline bool NodeHasHitMarker(const vwNode* node) { return node != nullptr && node->hitRecord == NODE_HIT_MARKER; }
