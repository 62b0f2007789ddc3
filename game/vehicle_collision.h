// vehicle_collision: what a moving vehicle runs into and what lies under it.
//
// The collision pass (CVehicle::CollisionPass, vehicle_collision.cpp) sweeps the vehicle's
// collision points from their last pose to their new one with one multi-segment query, sorts
// every hit into the vehicle's six contact lists (walls, other vehicles, ceilings, pickups, race
// checkpoints, breakable obstacles) and resolves them in a fixed order. The ground probes
// (vehicle_ground.cpp) drop vertical probes under the support points and choose one ground
// height and surface type per point. Also here: the placement operations other code uses to put
// a vehicle somewhere, and the obstacle restore list.
//
// Owns: the contact pool (one pass's worth: 24 segments of 32 hits, reused by every pass, so a
// pass never allocates; a full pool skips the hits that do not fit), the query results, the
// world the vehicles drive in, the last checkpoint touched and the obstacle restore list. The
// race and its checkpoint count are the mission's (CMission).
// Only the vehicle whose pass or stuck test ran last holds contacts; the next one's pass takes
// them back. The global zone filter is the vehicle's only inside a query and put back after.
// Threads: main thread only.
#pragma once

#include "game/vehicle.h"
#include "qClass/cls_di.h"
#include "qtypes.h"

struct vwNode;

// Surface types of the materials (the built-in entries of the surface-type table). Types the
// scene scripts add act like SURFACE_DEFAULT here.
enum : int32 {
  SURFACE_DEFAULT = 0,
  SURFACE_WATER = 1,
  SURFACE_SEAFLOOR = 2,
  SURFACE_QUICKSAND = 3,
  SURFACE_LAVA = 4,
  SURFACE_FIRE = 5,
  SURFACE_TYPES = 6,
};

constexpr float GROUND_NONE = -300.0f;       // the surface level of a probe without surfaces
constexpr float GROUND_BOTTOMLESS = -250.0f;  // the ground of a probe whose nearest hit is that low

enum : int32 {
  COLLISION_QUERY_SEGMENTS = vwDI_MAX_POINTS / 2,  // segments of one multi-segment query
  COLLISION_POOL_SEGMENTS = 24,                    // a sub's pass queries twice
  COLLISION_POOL_CONTACTS = COLLISION_POOL_SEGMENTS * vwDI_MAX_HITS,
  TRACK_PROBE_POINTS = 7,
};

// One contact of a pass: the hit and the swept segment that met it (from is the collision
// point before the move, to the point after it, as the query ran).
struct CollisionContact {
  vClsDIHit hit;
  Vec3 from;
  Vec3 to;
  int32 pointIndex;  // the collision point, or the stuck test's edge, of the segment
  CollisionContact* next;
};

// What CVehicle::ProbeSupport found under the support points.
struct SupportProbeResult {
  float ground[VEHICLE_SUPPORT_POINTS];  // ground height per point
  float surfaceLevel;                    // the highest surface level of the points, -300 none
  float waterLevel;                      // the highest water surface found, -300 none
  int32 typeCounts[SURFACE_TYPES];       // points per surface type
  int32 moverCount;                      // points whose ground is a mover
  vwNode* mover;                         // the first of those movers
};

// The track mode's probe: the caller gives the points, CVehicle::TrackProbe the rest.
struct TrackProbeRecord {
  int32 count;                      // 4 or 7
  Vec3 points[TRACK_PROBE_POINTS];  // world positions
  int32 chosen[TRACK_PROBE_POINTS];  // index of the chosen hit of each point's results
  float ground[TRACK_PROBE_POINTS];  // ground height (point 6 lowered by 0.2)
  int32 surface[TRACK_PROBE_POINTS];  // surface type
  float waterLevel;                   // the highest water surface found, -300 when none
  float stepHeight;                   // 4.0, or this frame's fall when larger
  int32 waterNotGround;               // the vehicle cannot float
  int32 moverCount;
  vwNode* mover;
  int32 typeCounts[SURFACE_TYPES];
  vClsDIResult results[TRACK_PROBE_POINTS];
};

// The world the vehicles' queries run in (the mission's); null stops every query.
void VehicleSetWorld(vwNode* world);
vwNode* VehicleWorld();
// The number of the last checkpoint a collision point touched (0 before any).
int32 VehicleLastCheckpoint();

// The surface type of a hit's material, SURFACE_DEFAULT for types beyond the built-in ones.
int32 SurfaceTypeOfHit(const vClsDIHit* hit);
// The checkpoint number of a hit node: the node must be marked a checkpoint (game word bit 1)
// and hold the checkpoint's own node, whose name after its first 10 characters ("checkpoint")
// is the number; 0 for anything else, a negative or a missing number. Bounded to 1000000.
int32 CheckpointNumberOfNode(const vwNode* node);

// One point's ground out of its probe hits: the highest hit not more than step above y (water
// skipped when waterNotGround), else the nearest hit's height (-250 when that is not above
// -300); *chosen is the chosen hit's index (0 when none). *level is the highest surface of a
// non-default type (-300 when none) and *type its type, reported only when y is at most step
// above that level (else 0). An empty list gives y itself, 0, 0 and -300.
float ProbeGroundHeight(const vClsDIResult* hits, float y, float step, int32 waterNotGround, int32* chosen,
                        int32* type, float* level);
// The ground height at the point's x and z (probed from 500 down, step 2.0, water is ground)
// replaces its y; over empty space y stays.
void GroundHeightAt(Vec3* point);
// Puts the vehicle at the position with the yaw (also the previous frame's translation) and
// clears its zones, the camera's zones and the global zone filter.
void VehicleSetPosition(CVehicle* vehicle, const Vec3* position, float yaw);
// VehicleSetPosition with the translation and the y rotation of the vehicle's model node (after
// an animation moved it).
void VehicleSyncToModel(CVehicle* vehicle);
// Among the hits with a node of count results, the point nearest to ref (the first of equals):
// 1 with *out, or 0 when no hit has a node.
int32 NearestRemainingHit(const vClsDIResult* results, int32 count, const Vec3* ref, Vec3* out);

// The obstacle restore list: an obstacle that gives way is remembered with its altitude,
// intersect and box-test flags before they are switched off; Restore switches the remembered
// ones on again (after a saved game is loaded). A node is remembered once, with the flags it had
// the first time. Clear forgets them (the mission unload).
void ObstacleFlagsRemember(vwNode* node);
void ObstacleFlagsRestore();
void ObstacleFlagsClear();
int32 ObstacleFlagsCount();

// The vehicle is going: it holds no contacts any more (called by its destructor).
void CollisionForget(const CVehicle* vehicle);
// Back to the initial state: no world, no contacts, an empty restore list.
void CollisionShutdown();
