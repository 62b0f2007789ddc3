// vehicle_collision: the collision pass, its contact pool and responses, the stuck test and the
// push-back, the lap counter and the obstacle restore list.
#include "game/vehicle_collision.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "game/force_feedback.h"
#include "game/linked_list.h"
#include "game/mission.h"
#include "game/node_marks.h"
#include "game/pickup.h"
#include "game/vehicle_collision_int.h"
#include "game/vehicle_types.h"
#include "qClass/qclass.h"
#include "qMath/qmath.h"
#include "qModel/vmod_init.h"
#include "qModel/vmod_matl.h"
#include "qWeapon/qweapon.h"

namespace {

// Contact records are handed out from this one array and linked into a vehicle's lists, so those
// lists stay valid only until the pool is taken again. used is the next free index.
struct Pool {
  CollisionContact records[COLLISION_POOL_CONTACTS];
  int32 used = 0;
  const CVehicle* owner = nullptr;  // the vehicle whose lists point into the records
};

struct ObstacleRecord {
  vwNode* node;
  uint32 generation;  // of the node array when remembered
  uint32 flags;       // the altitude, intersect and box-test bits that were set
};

// Module state shared by all vehicles. While world is null, Query returns at once and no contacts
// are found.
struct Collision {
  vwNode* world = nullptr;
  int32 lastCheckpoint = 0;
  Pool pool;
  vClsDIResult results[COLLISION_QUERY_SEGMENTS];
  std::vector<ObstacleRecord> obstacles;
};
Collision g;

// The checkpoint count of a race mission (the flags hold 31), 0 for other missions.
int32 RaceCheckpoints() {
  const CMissionState& m = CMission::State();
  if (!m.isRace || m.checkpointCount < 1) return 0;
  return m.checkpointCount < VEHICLE_CHECKPOINT_FLAGS - 1 ? m.checkpointCount : VEHICLE_CHECKPOINT_FLAGS - 1;
}

constexpr uint32 kObstacleFlags = vwNF_ALTITUDE_SURFACE | vwNF_INTERSECT_SURFACE | vwNF_INTERSECT_BBOX;

// The literal 6 in ClearLists and NoContacts must match the number of entries here.
ContactList* Lists(CVehicleState* s, int32 i) {
  ContactList* all[] = {&s->vehicleContacts, &s->ceilingContacts,    &s->wallContacts,
                        &s->pickupContacts,  &s->checkpointContacts, &s->obstacleContacts};
  return all[i];
}

void ClearLists(CVehicleState* s) {
  for (int32 i = 0; i < 6; ++i) *Lists(s, i) = ContactList{};
}

void Append(ContactList* list, CollisionContact* c) { ListAppend(list, c); }

// Moves every contact after `after` (from the head when null) of one list to the end of another.
void MoveTail(ContactList* from, CollisionContact* after, int32 keep, ContactList* to) {
  // keep must be the number of contacts up to and including `after`, and 0 when `after` is null;
  // the count is taken from it, not recounted.
  CollisionContact* c = after ? after->next : from->head;
  if (after) {
    after->next = nullptr;
  } else {
    from->head = nullptr;
  }
  from->tail = after;
  from->count = keep;
  while (c) {
    // Read before Append, which relinks the record into the other list.
    CollisionContact* following = c->next;
    Append(to, c);
    c = following;
  }
}

float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Sub(const Vec3& a, const Vec3& b) { return Vec3{a.x - b.x, a.y - b.y, a.z - b.z}; }

}  // namespace

// ---- Shared with the ground probes ----

namespace vcoll {

vwNode* World() { return g.world; }

// Points are row vectors: elements 0 to 8 rotate and 9 to 11 translate.
Vec3 Transform(const Matrix3x4& m, const Vec3& p) {
  const float* e = m.m;
  return Vec3{p.x * e[0] + p.y * e[3] + p.z * e[6] + e[9], p.x * e[1] + p.y * e[4] + p.z * e[7] + e[10],
              p.x * e[2] + p.y * e[5] + p.z * e[8] + e[11]};
}

// The zone filter is one shared setting, so it is saved here and put back when the scope ends.
ZoneFilterScope::ZoneFilterScope(const vModZoneSet& zones) : saved_(*vModGetZoneFilter()) {
  *vModGetZoneFilter() = zones;
}
ZoneFilterScope::~ZoneFilterScope() { *vModGetZoneFilter() = saved_; }

// was_ keeps just the bits that were set, so a flag that was already off stays off after the
// destructor. A null node is ignored.
FlagOff::FlagOff(vwNode* node, uint32 flag) : node_(node), flag_(flag) {
  if (node_) {
    was_ = node_->flags & flag_;
    node_->flags &= ~flag_;
  }
}
FlagOff::~FlagOff() {
  if (node_) node_->flags |= was_;
}

}  // namespace vcoll

// ---- Module ----

void VehicleSetWorld(vwNode* world) { g.world = world; }
vwNode* VehicleWorld() { return g.world; }

int32 VehicleLastCheckpoint() { return g.lastCheckpoint; }

// For a vehicle that is going away: if it stayed the owner, the next TakePool would write to its
// state block. Its own lists are not touched.
void CollisionForget(const CVehicle* vehicle) {
  if (g.pool.owner == vehicle) {
    g.pool.owner = nullptr;
    g.pool.used = 0;
  }
}

// The remembered obstacle flags are dropped here, not restored; ObstacleFlagsRestore has to run
// before this if the nodes are to get them back.
void CollisionShutdown() {
  g.world = nullptr;
  g.lastCheckpoint = 0;
  g.pool.used = 0;
  g.pool.owner = nullptr;
  ObstacleFlagsClear();
}

// A null hit, a hit without material and a type outside 1..SURFACE_TYPES - 1 all give the default
// surface.
int32 SurfaceTypeOfHit(const vClsDIHit* hit) {
  if (!hit || !hit->material) return SURFACE_DEFAULT;
  const int32 type = hit->material->surfaceType;
  return type > 0 && type < SURFACE_TYPES ? type : SURFACE_DEFAULT;
}

// The number is read from the digits that start at index 10 of the user node's description: "07b"
// there gives 7. A short description, or no digit at that place, gives 0, which callers take as no
// checkpoint.
int32 CheckpointNumberOfNode(const vwNode* node) {
  if (!NodeIsCheckpoint(node)) return 0;
  const vwNode* checkpoint = NodeUserNode(node);
  if (!checkpoint) return 0;
  const char* name = checkpoint->description;
  const size_t length = strnlen(name, vwNODE_DESCRIPTION_SIZE);
  if (length <= 10) return 0;
  int32 number = 0;
  for (size_t i = 10; i < length && name[i] >= '0' && name[i] <= '9'; ++i) {
    number = number * 10 + (name[i] - '0');
    // Stopping here keeps the multiplication from overflowing on a long row of digits.
    if (number >= 1000000) return 1000000;
  }
  return number;
}

// ---- Contacts ----

namespace {

// The pool for a new pass or stuck test of v: whoever held contacts before loses them.
void TakePool(CVehicle* v) {
  // The previous owner's lists point into records that are about to be overwritten, so they are
  // emptied first.
  if (g.pool.owner && g.pool.owner != v) ClearLists(g.pool.owner->state);
  g.pool.owner = v;
  g.pool.used = 0;
  ClearLists(v->state);
}

// The vehicle remains the owner, but with empty lists and a pool that can be filled from the
// start.
void ReleasePool(CVehicle* v) {
  ClearLists(v->state);
  g.pool.used = 0;
}

// The hit is copied, so the contact survives the next query overwriting g.results. A full pool
// gives null, and Add then drops the hit.
CollisionContact* NewContact(const vClsDIHit& hit, const Vec3& from, const Vec3& to, int32 index) {
  if (g.pool.used >= COLLISION_POOL_CONTACTS) return nullptr;
  CollisionContact* c = &g.pool.records[g.pool.used++];
  *c = CollisionContact{hit, from, to, index, nullptr};
  return c;
}

void Add(ContactList* list, const vClsDIHit& hit, const Vec3& from, const Vec3& to, int32 index) {
  if (CollisionContact* c = NewContact(hit, from, to, index)) Append(list, c);
}

}  // namespace

// Sorts one hit of a swept segment into the vehicle's lists; the first rule that applies wins.
void vcoll::Classify(CVehicle* v, const vClsDIHit& hit, const Vec3& from, const Vec3& to, int32 index) {
  CVehicleState* s = v->state;
  const vwNode* node = hit.node;
  if (!node) return;
  // Outside a race, checkpoint nodes are not singled out and go through the rules below. A number
  // beyond the race's count still makes a contact here; LapCounter rejects it.
  if (RaceCheckpoints() > 0) {
    const int32 number = CheckpointNumberOfNode(node);
    if (number > 0) {
      g.lastCheckpoint = number;
      Add(&s->checkpointContacts, hit, from, to, index);
      return;
    }
  }
  if (node->flags & NODE_FLAG_SHOOTABLE) return;
  if (NodeUserPickup(node)) {
    Add(&s->pickupContacts, hit, from, to, index);
    return;
  }
  if (const TargetEntry* entry = NodeUserTarget(node)) {
    // The vehicle's own entry and turret entries end the classification without a contact.
    if (entry->kind == TARGET_VEHICLE && entry->object != v) Add(&s->vehicleContacts, hit, from, to, index);
    return;
  }
  const WeaponHitRecord* record = NodeHitRecord(node);
  if (record && record->trigger) {
    Add(&s->obstacleContacts, hit, from, to, index);
    return;
  }
  // The height of the normal separates the surfaces: below -0.9 is a ceiling, 0.71 and up (about
  // 45 degrees or flatter) is ground, and the rest are walls. A 60 degree slope has a normal
  // height of 0.5 and is a wall. Ground makes no contact, since the support probes deal with it,
  // but burning ground sets the vehicle alight.
  if (hit.normal.y < -0.9f) {
    Add(&s->ceilingContacts, hit, from, to, index);
  } else if (hit.normal.y >= 0.71f) {
    if (SurfaceTypeOfHit(&hit) == SURFACE_FIRE) {
      s->burning = 1;
      // Each new hit moves the end on, so the burning lasts until 4 seconds after the last touch.
      s->burnEndTime = simNow + 4.0f;
    }
  } else {
    Add(&s->wallContacts, hit, from, to, index);
  }
}

void vcoll::BeginContacts(CVehicle* v) { TakePool(v); }

namespace {

// One multi-segment query of up to 12 segments (from[i] -> to[i]) and the classification of
// its hits. The vehicle's own model stays out of the query.
void Query(CVehicle* v, const Vec3* from, const Vec3* to, const int32* index, int32 n) {
  if (!g.world || n <= 0) return;
  if (n > COLLISION_QUERY_SEGMENTS) n = COLLISION_QUERY_SEGMENTS;
  // Segment i occupies points 2i and 2i + 1, so the array must hold twice the segment limit.
  Vec3 points[vwDI_MAX_POINTS];
  for (int32 i = 0; i < n; ++i) {
    points[2 * i] = from[i];
    points[2 * i + 1] = to[i];
  }
  {
    // The model's flag and the zone filter are back in place before the hits are classified.
    vcoll::FlagOff self(v->state->modelNode, vwNF_INTERSECT_SURFACE);
    vcoll::ZoneFilterScope filter(v->state->zones);
    vClsDILines(g.world, points, 2 * n, g.results);
  }
  // Hits are added in segment order. This decides the list heads, which the vehicle and ceiling
  // responses and PushBack use.
  for (int32 i = 0; i < n; ++i) {
    const int32 hits = g.results[i].count < vwDI_MAX_HITS ? g.results[i].count : vwDI_MAX_HITS;
    for (int32 h = 0; h < hits; ++h) vcoll::Classify(v, g.results[i].hits[h], from[i], to[i], index[i]);
  }
}

bool NoContacts(CVehicleState* s) {
  for (int32 i = 0; i < 6; ++i) {
    if (Lists(s, i)->count) return false;
  }
  return true;
}

}  // namespace

// Selects the collision points that lead the motion, as a bit mask. Body z points backward, so
// negative z is forward travel. With no turn and a body velocity of (2, 0, -10), points 0, 1, 2 go
// in for forward, then 6, 7, 8 and 4 for right: mask 0x1D7. Point 4 is set on every path, and no
// point above 11 is ever selected.
uint32 vcoll::ActiveMask(const CVehicle* v) {
  const CVehicleState* s = v->state;
  const Vec3& body = s->localVelocity;
  uint32 mask = 0;
  auto on = [&](std::initializer_list<int32> points) {
    for (int32 p : points) mask |= 1u << p;
  };
  // For the player's vehicle the slightest turn counts. For others the turn must outweigh the
  // forward speed: a yaw rate of 1 counts at body speed 3 (3.3 > 3) but not at 4.
  const bool turning = v == VehiclePlayer() ? s->yawRate != 0.0f : std::fabs(s->yawRate * 3.3f) > std::fabs(body.z);
  if (turning) on({0, 1, 2, 3, 4, 5});
  if (Dot(body, body) > 1e-7f) {
    if (body.z >= 0.0f) {
      on({3, 5});
    } else {
      on({0, 1, 2});
    }
    // A rising sub also leads with its upper outline, whichever way it travels.
    if (v->currentMode->modal->modeId == VMODE_SUB && body.y > 0.001f) on({0, 1, 2, 3, 5});
  }
  if (body.x > 0.001f) {
    on({6, 7, 8, 4});
  } else if (body.x < -0.001f) {
    on({9, 10, 11, 4});
  } else {
    on({4});
  }
  return mask;
}

namespace {

void Sweep(CVehicle* v) {
  CVehicleState* s = v->state;
  const CVehicleModalData* modal = v->currentMode->modal;
  s->contactFree = 1;
  const uint32 mask = vcoll::ActiveMask(v);
  const int32 count = modal->collisionCount < VEHICLE_COLLISION_POINTS ? modal->collisionCount : VEHICLE_COLLISION_POINTS;
  // Points outside the mask are transformed too, because Retest reads the first six whatever the
  // mask says.
  for (int32 i = 0; i < count; ++i) {
    s->collisionEnd[i] = vcoll::Transform(s->orientation, modal->collisionPoints[i]);
    s->collisionStart[i] = vcoll::Transform(s->prevMatrix, modal->collisionPoints[i]);
  }
  // The query meets a polygon entered through its front, so each segment runs from the point
  // before the move (its height carried along by this frame's vertical motion) to after it.
  Vec3 from[COLLISION_QUERY_SEGMENTS] = {}, to[COLLISION_QUERY_SEGMENTS] = {};
  int32 index[COLLISION_QUERY_SEGMENTS] = {};
  int32 n = 0;
  const float rise = s->velocity.y * simDt;
  for (int32 i = 0; i < count && n < COLLISION_QUERY_SEGMENTS; ++i) {
    if (!(mask & (1u << i))) continue;
    const Vec3 start = s->collisionStart[i];
    Vec3 end = s->collisionEnd[i];
    const Vec3 d = Sub(end, start);
    const float lengthSq = Dot(d, d);
    // A move shorter than 0.1 is stretched to 0.2 in the same direction: 0.05 is scaled by 4. A
    // zero move has no direction to stretch and stays as it is.
    if (lengthSq < 0.01f && lengthSq > 0.0f) {
      const float scale = 0.2f / std::sqrt(lengthSq);
      end = Vec3{start.x + d.x * scale, start.y + d.y * scale, start.z + d.z * scale};
    }
    from[n] = Vec3{start.x, start.y + rise, start.z};
    to[n] = end;
    index[n++] = i;
  }
  Query(v, from, to, index, n);
  // A sub is swept a second time 3 units higher; the contacts join those of the first sweep.
  if (modal->modeId == VMODE_SUB) {
    for (int32 i = 0; i < n; ++i) {
      from[i].y += 3.0f;
      to[i].y += 3.0f;
    }
    Query(v, from, to, index, n);
  }
  // Ground hits leave no contact, so a vehicle that has just been set alight by the ground can
  // still be contact-free.
  s->contactFree = NoContacts(s) ? 1 : 0;
}

// Depth is the horizontal offset of the segment's end from the hit point along the normal,
// negative behind the wall. The smallest wins, so of -0.2 and -0.5 the second is taken; on a tie
// it is the later contact. An empty list gives null.
CollisionContact* NearestWall(const ContactList& walls) {
  CollisionContact* best = nullptr;
  float bestDepth = 0.0f;
  for (CollisionContact* c = walls.head; c; c = c->next) {
    const Vec3& b = c->to;
    const Vec3& p = c->hit.point;
    const Vec3& n = c->hit.normal;
    const float depth = (b.x - p.x) * n.x + (b.z - p.z) * n.z;
    if (!best || depth <= bestDepth) {
      best = c;
      bestDepth = depth;
    }
  }
  return best;
}

bool IsPlayer(const CVehicle* v) { return v == VehiclePlayer(); }

// The re-test after a wall push: did the pushed pose cross a wall or a vehicle?
bool Retest(CVehicle* v) {
  // The lists still hold the contacts of the pass, so the counts from before the query are kept
  // and only growth counts as a new obstruction.
  CVehicleState* s = v->state;
  const int32 walls = s->wallContacts.count, vehicles = s->vehicleContacts.count;
  CollisionContact* obstacleTail = s->obstacleContacts.tail;
  const int32 obstacles = s->obstacleContacts.count;
  const CVehicleModalData* modal = v->currentMode->modal;
  const int32 n = modal->collisionCount < 6 ? modal->collisionCount : 6;
  Vec3 from[6] = {}, to[6] = {};
  int32 index[6] = {};
  for (int32 i = 0; i < n; ++i) {
    // Runs from the end points of the sweep to the start points, which WallResponse has already
    // shifted by its push.
    from[i] = s->collisionEnd[i];
    to[i] = s->collisionStart[i];
    index[i] = i;
  }
  Query(v, from, to, index, n);
  // Obstacles met by this query count as walls here; those from before stay in their own list.
  MoveTail(&s->obstacleContacts, obstacleTail, obstacles, &s->wallContacts);
  const bool found = s->wallContacts.count > walls || s->vehicleContacts.count > vehicles;
  if (found) {
    v->PushBack();
    // Set after PushBack, which reads it: the first push restores the old pose, and later ones
    // change just the velocity until a re-test finds the way clear.
    s->pushedOut = 1;
  } else {
    s->pushedOut = 0;
  }
  return found;
}

}  // namespace

// ---- The pass ----

void CVehicle::CollisionPass() {
  if (!state || !currentMode || !currentMode->modal) return;
  CVehicleState* s = state;
  // Cleared before the early return below, so the flags never carry over from an earlier pass.
  s->pickupsHandled = s->vehiclesHandled = s->ceilingsHandled = s->wallsHandled = s->checkpointsHandled = 0;
  TakePool(this);
  Sweep(this);
  if (s->contactFree) return;
  if (s->checkpointContacts.count) {
    for (CollisionContact* c = s->checkpointContacts.head; c; c = c->next) LapCounter(CheckpointNumberOfNode(c->hit.node));
    s->checkpointsHandled = 1;
  }
  if (s->pickupContacts.count) {
    CollectPickups();
    s->pickupsHandled = 1;
  }
  if (s->vehicleContacts.count) {
    VehicleResponse(s->vehicleContacts.head);
    s->vehiclesHandled = 1;
  }
  if (s->ceilingContacts.count) {
    CeilingResponse(s->ceilingContacts.head);
    s->ceilingsHandled = 1;
  }
  // Must come before the walls: obstacles that hold are appended to the wall list and answered
  // there.
  if (s->obstacleContacts.count) ObstacleResponse();
  if (s->wallContacts.count) {
    WallResponse(NearestWall(s->wallContacts));
    s->wallsHandled = 1;
  }
  // Unlike StuckTest, the pass leaves no contacts behind for a later PushBack.
  ReleasePool(this);
}

void CVehicle::RebuildOrientation() {
  CVehicleState* s = state;
  qMthMatrixFromEuler(&s->orientation, s->angles[0], s->angles[1], s->angles[2]);
  // The translation is written after the rotation so that the matrix ends up with the current
  // position.
  s->orientation.m[9] = s->position.x;
  s->orientation.m[10] = s->position.y;
  s->orientation.m[11] = s->position.z;
}

void CVehicle::BodyFromVelocity() { qMthVecRotateY(&state->localVelocity, &state->velocity, -state->angles[1]); }

void CVehicle::WallResponse(CollisionContact* contact) {
  if (!state || !contact || !currentMode || !currentMode->modal) return;
  CVehicleState* s = state;
  const CVehicleModalData* modal = currentMode->modal;
  Vec3 n = contact->hit.normal;
  const Vec3 p = contact->hit.point, a = contact->from, b = contact->to;
  // Turns the normal toward the side the segment came from, so the push and bounce lead back
  // there.
  if (Dot(Sub(a, p), n) < 0.0f) n = Vec3{-n.x, -n.y, -n.z};
  // Kept before the normal is flattened; the airborne bounce below needs the wall's slope.
  const float h = n.y;
  // A purely vertical normal gives no horizontal direction to push along, so nothing happens for a
  // level ceiling passed on by CeilingResponse.
  if (n.x == 0.0f && n.z == 0.0f) return;
  const float speed = std::sqrt(Dot(s->localVelocity, s->localVelocity));
  // In the horizontal plane, the wall's normal as a unit direction.
  qMthVecNormalizeXZ(&n, &n);
  n.y = 0.0f;
  Vec3 d = Sub(b, p);
  qMthVecNormalizeXZ(&d, &d);
  d.y = 0.0f;
  Vec3 r;
  qMthVecReflect(&n, &d, &r);
  // Moves the vehicle so that the segment's end lands one unit from the hit point in the reflected
  // direction. With the hit at x = 0, the end at x = -0.3 and r = (1, 0, 0), the push is 1 + 0.3 =
  // 1.3 along x.
  Vec3 push{p.x + r.x - b.x, 0.0f, p.z + r.z - b.z};
  const float pushSq = push.x * push.x + push.z * push.z;
  if (pushSq > 0.0f && pushSq < 0.01f) {
    const float scale = 0.2f / std::sqrt(pushSq);
    push.x *= scale;
    push.z *= scale;
  }
  s->position.x += push.x;
  s->position.z += push.z;
  // Retest uses the start points as its targets, so they have to move with the vehicle.
  for (Vec3& start : s->collisionStart) {
    start.x += push.x;
    start.z += push.z;
  }
  const bool blocked = Retest(this);
  // Needed on both outcomes: position is now either the pushed one or the one PushBack restored.
  s->orientation.m[9] = s->position.x;
  s->orientation.m[11] = s->position.z;
  if (!blocked) {
    const float oldVy = s->velocity.y;
    Vec3 dir = r;
    qMthVecNormalizeXZ(&dir, &dir);
    dir.y = 0.0f;
    const Vec3 along{-n.z, 0.0f, n.x};
    // The speed is split along the reflected direction: the part off the wall is scaled by
    // collisionD[0], the part along it is kept. At speed 10, with shares 0.6 and 0.8 and a factor
    // of 0.5, they become 3 and 8.
    const float normalPart = Dot(dir, n) * speed * modal->collisionD[0];
    const float wallPart = Dot(dir, along) * speed;
    Vec3 v{n.x * normalPart + along.x * wallPart, oldVy, n.z * normalPart + along.z * wallPart};
    if (s->airborne) {
      // Falling onto an upward-leaning wall bounces at half the speed: -4 becomes 2. The node is
      // also made an altitude surface.
      if (h > 0.01f && oldVy < 0.0f) {
        v.y = -0.5f * oldVy;
        if (contact->hit.node) vwNodeSetAltitudeSurface(contact->hit.node, 1);
      }
      // An airborne vehicle left almost without speed is sent off at 10 units per second, so it
      // does not hang on the wall.
      if (Dot(v, v) < 1.0f) {
        v.x = n.x * 10.0f;
        v.z = n.z * 10.0f;
      }
    }
    s->velocity = v;
    BodyFromVelocity();
  }
  // The sign follows the side on which the reflection leaves. An exact head-on hit gives 0 and
  // turns the positive way. The turn is added even when the push was blocked.
  const float side = r.x * d.z - r.z * d.x >= 0.0f ? 1.0f : -1.0f;
  s->yawRate += side * speed * modal->collisionD[1];
  if (IsPlayer(this)) {
    const float maxSpeed = modal->rates[1];
    float impact = maxSpeed > 0.0f ? speed / maxSpeed : 1.0f;
    // Written as a negation so that a value that is not a number also ends as 1.
    if (!(impact < 1.0f)) impact = 1.0f;
    PlayModeSound(MODE_SND_COLLIDE, impact);
    if (IsForceFeedbackOn() && ForceFeedbackEffects()) ForceFeedbackEffects()->PlayCollision(n, impact);
  }
}

void CVehicle::CeilingResponse(CollisionContact* contact) {
  if (!state || !contact || !currentMode || !currentMode->modal) return;
  CVehicleState* s = state;
  const Vec3 previous{s->prevMatrix.m[9], s->prevMatrix.m[10], s->prevMatrix.m[11]};
  // Rising in the air: the vertical speed is reversed and the vehicle put 0.2 below its previous
  // height per contact, so 0.6 for three. Horizontal motion and angles are kept.
  if (s->airborne && s->velocity.y > 0.0f) {
    s->velocity.y = -s->velocity.y;
    s->localVelocity.y = s->velocity.y;
    s->position.y = previous.y - 0.2f * float(s->ceilingContacts.count);
    s->orientation.m[10] = s->position.y;
    return;
  }
  // Otherwise the whole previous pose comes back. The angles must be restored before the matrix
  // and the body velocity, which are both computed from them.
  s->position = previous;
  if (currentMode->modal->modeId == VMODE_SUB) s->position.y -= 1.0f;
  for (int32 i = 0; i < 3; ++i) s->angles[i] = s->prevAngles[i];
  s->pitchRate = s->yawRate = s->rollRate = 0.0f;
  if (s->velocity.y > 0.0f) s->velocity.y *= -0.8f;
  RebuildOrientation();
  BodyFromVelocity();
  if (s->driveState == DRIVE_PLAYER) PlayModeSound(MODE_SND_COLLIDE, 1.0f);
  WallResponse(contact);
}

void CVehicle::VehicleResponse(CollisionContact* contact) {
  if (!state || !contact || !currentMode || !currentMode->modal) return;
  CVehicle* other = VehicleOfNode(contact->hit.node);
  if (!other || other == this || !other->state) return;
  const CVehicleModalData* otherModal = other->currentMode ? other->currentMode->modal : nullptr;
  // The other vehicle takes on this one's velocity scaled by the mass ratio: mass 2 against an
  // inverse mass of 0.25 gives 0.5, so 10 units per second add 5. Without mode data the ratio is 0
  // and nothing is passed on.
  const float m = otherModal ? currentMode->modal->mass * otherModal->massInv : 0.0f;
  Vec3 impulse{state->velocity.x * m, state->velocity.y * m, state->velocity.z * m};
  // The other vehicle's velocity is changed in its own body axes, hence the turn by its yaw.
  qMthVecRotateY(&impulse, &impulse, -other->state->angles[1]);
  other->state->localVelocity.x += impulse.x;
  other->state->localVelocity.z += impulse.z;
  // For its own motion, this vehicle treats the other as a wall.
  WallResponse(contact);
  CVehicleState* o = other->state;
  const float damage = 1.1f * m;
  // Ramming hurts only AI vehicles, and only while more than a fifth of the type's health would
  // remain. With a type health of 100 and damage 1.1, a health of 22 is reduced and 21 is not.
  if (o->driveState == DRIVE_AI && o->common && o->health - damage > 0.2f * o->common->health) {
    WeaponHitRecord* record = NodeHitRecord(contact->hit.node);
    if (!record) record = NodeHitRecord(o->modelNode);
    if (record && record->damage) record->damage(record->user, nullptr, &contact->hit, damage);
  }
}

void CVehicle::ObstacleResponse() {
  CVehicleState* s = state;
  const float maxSpeed = currentMode->modal->rates[1];
  // Grows with the square of the speed: 5 at the maximum, 1.25 at half of it.
  const float strength =
      maxSpeed > 0.0f ? 5.0f * Dot(s->localVelocity, s->localVelocity) / (maxSpeed * maxSpeed) : 0.0f;
  // The list is detached first because Append relinks the records while they are being walked.
  CollisionContact* c = s->obstacleContacts.head;
  s->obstacleContacts = ContactList{};
  while (c) {
    CollisionContact* following = c->next;
    if (qWepCallHitAnim(&c->hit, &c->from, strength) > 0.0f) {
      Append(&s->wallContacts, c);
    } else if (c->hit.node) {
      // Must precede the two calls below, which switch off the flags to be remembered.
      ObstacleFlagsRemember(c->hit.node);
      vwNodeSetAltitudeSurface(c->hit.node, 0);
      vwNodeSetIntersectSurface(c->hit.node, 0);
    }
    c = following;
  }
  // Applied once, however many obstacles were met. A wall response that follows works with the
  // reduced speed.
  for (Vec3* v : {&s->velocity, &s->localVelocity}) {
    v->x *= 0.6667f;
    v->y *= 0.6667f;
    v->z *= 0.6667f;
  }
}

void CVehicle::CollectPickups() {
  CVehicleState* s = state;
  if (!IsPlayer(this) || s->driveState == DRIVE_DEAD || s->driveState == DRIVE_FALLING || !g.world) return;
  for (CollisionContact* c = s->pickupContacts.head; c; c = c->next) {
    vwNode* node = c->hit.node;
    Vec3 centre;
    if (!node || vwNodeGetWorldTranslate(node, &centre) != vwSTATUS_OK) continue;
    const Vec3& p = c->hit.point;
    vClsDIResult result;
    int32 clear;
    {
      // The vehicle's own model would stand between its contact point and the pickup.
      vcoll::FlagOff self(s->modelNode, vwNF_INTERSECT_SURFACE);
      vcoll::ZoneFilterScope filter(s->zones);
      const int32 firstOnly = vClsDIGetFirstHitOnly();
      vClsDISetFirstHitOnly(1);
      vClsDISetExcludeFlags(NODE_FLAG_PICKUP);
      // A sight line from contact to pickup, raised by 1 at both ends; the pickup is touched only
      // when the result is 1.
      clear = vClsDILine(g.world, &result, p.x, p.y + 1.0f, p.z, centre.x, centre.y + 1.0f, centre.z);
      vClsDISetFirstHitOnly(firstOnly);
    }
    if (clear == 1) PickupTouch(node, this);
  }
}

void CVehicle::LapCounter(int32 n) {
  CVehicleState* s = state;
  // Repeated contact with a checkpoint already passed is ignored.
  const int32 last = RaceCheckpoints();
  // Numbers beyond the race's count would index past the flags.
  if (!s || n < 1 || n > last || s->checkpointPassed[n]) return;
  s->checkpointPassed[n] = 1;
  if (n != last) return;
  // The last checkpoint closes the round either way: all flags are cleared, but the lap counts
  // only if none was missed. With three checkpoints, 2, 1, 3 is a lap; 1, 3 is not and starts
  // over.
  bool all = true;
  for (int32 i = 1; i <= last; ++i) all = all && s->checkpointPassed[i];
  for (int32 i = 1; i <= last; ++i) s->checkpointPassed[i] = 0;
  if (!all) return;
  s->lastLapTime = simNow - s->lapStartTime;
  s->lapStartTime = simNow;
  s->laps += 1;
  s->raceTime = simNow - s->raceStartTime;
  NetSendLaps();
}

// ---- Stuck test and push-back ----

int32 CVehicle::StuckTest(float lift) {
  // Points up to number 5 are read below, so a type with fewer than six is never stuck.
  if (!state || !currentMode || !currentMode->modal || currentMode->modal->collisionCount < 6) return 0;
  CVehicleState* s = state;
  const CVehicleModalData* modal = currentMode->modal;
  TakePool(this);
  for (int32 i : {0, 2, 3, 5}) {
    const Vec3 p = modal->collisionPoints[i];
    s->collisionStart[i] = vcoll::Transform(s->orientation, Vec3{p.x, p.y + lift, p.z});
  }
  const Vec3* c = s->collisionStart;
  // The edges 0-2, 2-3 and 3-5 are each run both ways, since a polygon is met only through its
  // front. The indices stored with these contacts number the segments, not the points.
  const Vec3 from[6] = {c[0], c[2], c[2], c[3], c[3], c[5]};
  const Vec3 to[6] = {c[2], c[0], c[3], c[2], c[5], c[3]};
  const int32 index[6] = {0, 1, 2, 3, 4, 5};
  Query(this, from, to, index, 6);
  // Obstacles block here like walls; nothing is knocked over by a test.
  MoveTail(&s->obstacleContacts, nullptr, 0, &s->wallContacts);
  return s->wallContacts.count || s->vehicleContacts.count ? 1 : 0;
}

void CVehicle::PushBack() {
  if (!state) return;
  CVehicleState* s = state;
  if (!s->pushedOut) {
    // Position and yaw go back; pitch and roll stay as they are.
    s->position = Vec3{s->prevMatrix.m[9], s->prevMatrix.m[10], s->prevMatrix.m[11]};
    s->angles[1] = s->prevAngles[1];
    RebuildOrientation();
  }
  const CollisionContact* c = s->wallContacts.head ? s->wallContacts.head : s->vehicleContacts.head;
  // Without a contact the pose may have been restored, but the velocity is left alone.
  if (!c) return;
  const Vec3& n = c->hit.normal;
  s->velocity.x = 20.0f * n.x;
  s->velocity.z = 20.0f * n.z;
  const float up = 20.0f * n.y;
  // The vertical push only strengthens: with up at 10, a speed of -5 becomes 10 while 15 is kept.
  if ((up > 0.0f && up > s->velocity.y) || (up < 0.0f && up < s->velocity.y)) s->velocity.y = up;
  BodyFromVelocity();
}

// ---- Obstacle restore list ----

void ObstacleFlagsRemember(vwNode* node) {
  if (!node) return;
  // Once remembered, a node keeps the flags it had then (later its flags are already off).
  for (const ObstacleRecord& r : g.obstacles) {
    if (r.node == node && r.generation == vwNodeArrayGeneration()) return;
  }
  g.obstacles.push_back(ObstacleRecord{node, vwNodeArrayGeneration(), node->flags & kObstacleFlags});
}

// Adds the remembered bits back and keeps the records, so a restore can be repeated until
// ObstacleFlagsClear.
void ObstacleFlagsRestore() {
  for (const ObstacleRecord& r : g.obstacles) {
    // A node deleted since (or an array freed) is left alone.
    if (r.generation != vwNodeArrayGeneration() || !vwNodeIsInUse(r.node)) continue;
    r.node->flags |= r.flags;
  }
}

void ObstacleFlagsClear() { g.obstacles.clear(); }
int32 ObstacleFlagsCount() { return static_cast<int32>(g.obstacles.size()); }
