// ai_update: the AI vehicle controller and the line-of-sight tests.
#include "game/ai_update.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/ai_net.h"
#include "game/game_math.h"
#include "game/hud.h"
#include "game/mission.h"
#include "game/vehicle.h"
#include "game/vehicle_collision.h"
#include "game/vehicle_collision_int.h"
#include "game/vehicle_types.h"
#include "qClass/qclass.h"
#include "qError/qerror.h"
#include "qMath/cvector3.h"
#include "qMath/qmath.h"
#include "qModel/vmod_init.h"
#include "qUtil/qutil.h"
#include "qWeapon/qweapon.h"

namespace {

// Passed to qLocGetText in FireControl when a lock-on weapon is fired.
constexpr int32 kLockMessage = 2312;  // the player's HUD line when an AI missile locks on
constexpr float kLockMessageSeconds = 5.0f;
// Compared with the cosine between heading and player direction, so a shot needs the player within
// about 41 degrees of straight ahead. Strategies that leave facing at 1 always pass.
constexpr float kFireFacing = 0.75f;
constexpr int32 kRingLimit = 4096;  // a ring longer than any vehicle list is a broken ring

// Non-zero from AiStopAll until AiControllerReset. Meanwhile no attack can start, but AiUpdate
// still runs the other modes.
int32 g_suspended = 0;
// The pointers are only compared, never followed, so an entry may outlive its node.
std::vector<const AiNode*> g_reported;  // nodes whose missing link was reported

struct Bearing {
  Vec3 t;       // horizontal unit direction
  float length;  // horizontal distance
  // Cosine and sine of the angle to the target for a level unit heading. Facing +z with the target
  // toward +x gives dot 0 and cross 1, and a positive cross steers to that side.
  float dot, cross;
};

// The horizontal direction from `from` to `to` against the heading.
Bearing BearingTo(const Vec3& heading, const Vec3& from, const Vec3& to) {
  Bearing b;
  b.t = Vec3{to.x - from.x, 0.0f, to.z - from.z};
  b.length = CVector3::Normalize(&b.t);
  b.dot = heading.x * b.t.x + heading.z * b.t.z;
  b.cross = heading.z * b.t.x - heading.x * b.t.z;
  return b;
}

// Writes each input together with its applied copy, so the two agree after the call.
void SetDrive(CVehicleState* s, float throttle, float steer) {
  s->throttle = s->throttleApplied = throttle;
  s->steer = s->steerApplied = steer;
}

void StopControls(CVehicleState* s) {
  SetDrive(s, 0.0f, 0.0f);
  s->lift = s->liftApplied = 0.0f;
  s->pitchInput = s->pitchApplied = 0.0f;
}

// Toward t when it is not behind; otherwise a turn on the spot toward its side.
void StandardSteer(CVehicleState* s, const Bearing& b) {
  if (b.dot >= 0.0f) {
    // The sharper the turn, the less throttle: cross 0.3 gives 0.7, while cross 0.9 would give 0.1
    // and is raised to 0.25 so the vehicle keeps rolling.
    SetDrive(s, std::max(1.0f - std::fabs(b.cross), 0.25f), b.cross);
  } else {
    // A target exactly behind has cross 0 and counts as the positive side, so the vehicle still
    // turns.
    SetDrive(s, 0.0f, b.cross < 0.0f ? -1.0f : 1.0f);
  }
}

// Returns -1 without a current mode or its modal data, which spares the callers the null checks.
int32 ModeId(const CVehicle* v) {
  return v->currentMode != nullptr && v->currentMode->modal != nullptr ? v->currentMode->modal->modeId : -1;
}

CVehicleState* PlayerState() {
  CVehicle* player = VehiclePlayer();
  return player != nullptr ? player->state : nullptr;
}

// A missing player counts as dead, so a caller that has passed this test may use the player's
// state.
bool PlayerDead(const CVehicleState* p) { return p == nullptr || p->driveState == DRIVE_DEAD; }

// A node that lacks the link the vehicle needs: a data fault. The vehicle waits where it is
// (reported once per node) rather than follow a null link.
void HoldAtBrokenNode(CVehicleState* s, const AiNode* node) {
  // The controls are stopped on every call; only the report below is limited to one per node.
  StopControls(s);
  if (std::find(g_reported.begin(), g_reported.end(), node) != g_reported.end()) return;
  g_reported.push_back(node);
  const int32 net = s->aiNet != nullptr ? s->aiNet->number : 0;
  qERR(QERR_WARNING, "AI network %d: node %d has no link to follow; the vehicle waits there", int(net),
       node != nullptr ? int(node->index) : -2);
}

// Null covers no node, a link number outside 0..2 and an empty slot alike. Callers take it as a
// broken path, not as an arrival.
AiNode* LinkTarget(const CVehicleState* s) {
  if (s->aiNode == nullptr || s->aiLink < 0 || s->aiLink > 2) return nullptr;
  return s->aiNode->links[s->aiLink];
}

// Only asks for the turn. AI_MODE_TURNING lasts until faceRequest is 0 again.
void FaceToward(CVehicleState* s, const Vec3& point) {
  Vec3 d{point.x - s->position.x, 0.0f, point.z - s->position.z};
  CVector3::Normalize(&d);
  s->lookDir = d;
  s->faceRequest = 1;
}

// ---- Path following ----

void AdvanceNode(CVehicleState* s) {
  // Moves aiNode one step along aiLink and picks the link after that. Without a node or a link to
  // follow nothing changes.
  AiNode* old = s->aiNode;
  AiNode* next = LinkTarget(s);
  if (old == nullptr || next == nullptr) return;
  s->aiNode = next;
  // A negative index marks a breadcrumb. aiNode already points past it, so it can be freed here,
  // and old must not be read afterwards.
  if (old->index < 0) {
    AiNodeFree(old);
    if (next->index < 0) {
      // A breadcrumb leads on through slot 0 only.
      s->aiLink = 0;
    } else {
      // Back on a real node of the network there is no link the vehicle came by, so none is
      // avoided. In an AINET_HI network the vehicle then stops patrolling and holds.
      s->aiLink = AiChooseLink(next, -1);
      if (s->aiNet != nullptr && s->aiNet->type == AINET_HI) s->aiMode = AI_MODE_HOLD;
    }
    return;
  }
  // Finds the link leading back to the node just left, so that AiChooseLink avoids it. Coming from
  // node 4 to a node linked to 4 and 7 gives back 0, and link 1 is chosen.
  int32 back = -1;
  for (int32 k = 0; k < 3 && back < 0; ++k) {
    if (next->links[k] != nullptr && next->links[k]->index == old->index) back = k;
  }
  s->aiLink = AiChooseLink(next, back);
}

// A wall or another vehicle in the way: last frame's contacts, or a short probe along the
// velocity sorted as the collision sweep sorts its hits.
bool PathBlocked(CVehicle* v) {
  // Only real contacts raise aiStuckCount, which makes Attack fall back to AI_STRATEGY_SIT above
  // 6. A hit of the probe reports a block without counting.
  CVehicleState* s = v->state;
  if (s->vehiclesHandled != 0 || s->wallsHandled != 0) {
    s->aiStuckCount++;
    return true;
  }
  vwNode* world = VehicleWorld();
  if (world == nullptr || v->currentMode == nullptr || v->currentMode->modal == nullptr) return false;
  const CVehicleModalData* m = v->currentMode->modal;
  const Vec3 point1 = m->collisionPoints[1];
  Vec3 dir = s->velocity;
  const float speed = CVector3::Normalize(&dir);
  // Half the speed, with speeds under 1 taken as 1, less the z of collision point 1: speed 10 and
  // z -2 give 5 + 2 = 7.
  const float length = 0.5f * std::max(speed, 1.0f) - point1.z;
  const Vec3 from{s->position.x, s->position.y + point1.y, s->position.z};
  const Vec3 to{from.x + dir.x * length, from.y + dir.y * length, from.z + dir.z * length};
  // Contacts are begun afresh so that the counts tested below come from this probe alone. The
  // second call after the test keeps the probe's contacts from passing for real ones.
  vcoll::BeginContacts(v);
  vClsDIResult result;
  result.count = 0;
  {
    // The probe starts at the vehicle's own position, so its own surfaces must be out of the query
    // or it would hit itself.
    vcoll::FlagOff self(s->modelNode, vwNF_INTERSECT_SURFACE);
    vcoll::ZoneFilterScope filter(s->zones);
    vClsDILine(world, &result, from.x, from.y, from.z, to.x, to.y, to.z);
  }
  const int32 hits = std::min<int32>(result.count, vwDI_MAX_HITS);
  for (int32 h = 0; h < hits; ++h) vcoll::Classify(v, result.hits[h], from, to, 1);
  const bool blocked = s->wallContacts.count > 0 || s->vehicleContacts.count > 0;
  vcoll::BeginContacts(v);
  return blocked;
}

// Steers for the node at the end of aiLink. A second pass happens only when the target turned out
// to be passed, so the new one is steered for in the same frame. That pass starts with aiReverse 0
// and therefore cannot ask for a third.
void FollowPath(CVehicle* v) {
  CVehicleState* s = v->state;
  for (int32 run = 0; run < 2; ++run) {
    AiNode* target = LinkTarget(s);
    if (target == nullptr) {
      HoldAtBrokenNode(s, s->aiNode);
      return;
    }
    if (PathBlocked(v)) {
      // The advance must come before the mode is saved, since AdvanceNode may switch to
      // AI_MODE_HOLD and that is the mode to resume after the turn.
      AdvanceNode(s);
      s->aiSavedMode = s->aiMode;
      s->aiMode = AI_MODE_TURNING;
      if (AiNode* next = LinkTarget(s)) {
        FaceToward(s, next->position);
      } else {
        s->faceRequest = 1;
      }
      s->throttle = s->throttleApplied = s->steer = 0.0f;
      return;
    }
    const Bearing b = BearingTo(s->heading, s->position, target->position);
    if (b.dot >= 0.0f) {
      // aiReverse records that the current target has been ahead at least once. Only then does a
      // target behind mean it was passed; a new target that starts out behind is turned to
      // instead.
      s->aiReverse = 1;
      StandardSteer(s, b);
    } else if (s->aiReverse != 0) {
      // Ahead before and behind now: the target was passed.
      AdvanceNode(s);
      s->aiReverse = 0;
      continue;
    } else {
      StandardSteer(s, b);
    }
    if (ModeId(v) == VMODE_SUB) {
      const float alt = v->currentMode->modal->modeAlt;
      // The height gap sets a wanted pitch and the input is proportional to what is still lacking.
      // Level, with modeAlt 0 and a target 10 higher: 10 * 0.01745 * 5.7 is about 0.99.
      s->pitchInput = s->pitchApplied = ((target->position.y - s->position.y + alt) * 0.01745f - s->angles[0]) * 5.7f;
    }
    // Arrival is judged by horizontal distance alone, because BearingTo drops the height.
    // aiReverse is cleared since the new target has not been ahead yet.
    if (b.length < 10.0f) {
      AdvanceNode(s);
      s->aiReverse = 0;
    }
    return;
  }
}

// ---- Attacks ----

void DropBreadcrumb(CVehicleState* s, AiNode* link) {
  // Makes a breadcrumb at the vehicle's position the new aiNode, leading on to link. Attack passes
  // the current aiNode, so repeated drops build a chain with the newest first, and FollowPath
  // later walks it back to the network.
  if (s->aiNode == nullptr) return;
  if (link == nullptr) {
    HoldAtBrokenNode(s, s->aiNode);
    return;
  }
  // No breadcrumb within 20 units (400 squared) of the current node. aiStrategyTime stays as it
  // was, so Attack tries again on its next update.
  if (qMthDistanceSq(&s->position, &s->aiNode->position) < 400.0f) return;
  AiNode* crumb = AiBreadcrumbNew(&s->position, link);
  if (crumb == nullptr) return;
  s->aiNode = crumb;
  s->aiLink = 0;
  s->aiStrategyTime = simNow + 1.0f;
}

// Returns 1 only when this call started an attack. The cheap tests of time and range come before
// the line of sight, which has to query the world.
int32 CheckActivation(CVehicle* v) {
  CVehicleState* s = v->state;
  const CVehicleState* p = PlayerState();
  if (g_suspended != 0 || p == nullptr || !(simNow > s->aiNextCheck)) return 0;
  if (!(qMthDistanceSq(&p->targetPoint, &s->targetPoint) < s->aiAttackRangeSq)) return 0;
  const Vec3 eye{s->targetPoint.x, s->targetPoint.y + 1.5f, s->targetPoint.z};
  if (LineOfSightToPlayer(s->modelNode, &eye, 1) == 0) {
    s->nodeFlags = 0;
    return 0;
  }
  AiStartAttack(v);
  s->nodeFlags = 1;
  if (s->aiNet != nullptr && s->aiNet->attackBuddy != 0) AiAlertBuddies(v);
  // Contacts gathered on patrol must not count toward the limit that makes Attack sit still.
  s->aiStuckCount = 0;
  return 1;
}

// Turns on the spot: steering in proportion to cross while the player is ahead, full steering when
// the player is beside or behind.
void FacePlayer(CVehicleState* s, const CVehicleState* p) {
  const Bearing b = BearingTo(s->heading, s->position, p->position);
  const float steer = b.dot > 0.0f ? b.cross : (b.cross >= 0.0f ? 1.0f : -1.0f);
  SetDrive(s, 0.0f, steer);
}

// Aims at a point on the circle 15 degrees further round than the vehicle. As that point moves on
// with the vehicle, the chase becomes an orbit. With radius 50 and the vehicle on the player's +x
// side, the goal is about (48.3, 12.9) from the player.
void SteerCircle(CVehicleState* s, const CVehicleState* p, float radius) {
  Vec3 u{s->position.x - p->position.x, 0.0f, s->position.z - p->position.z};
  CVector3::Normalize(&u);
  const Vec3 turned{0.9659f * u.x - 0.2588f * u.z, 0.0f, 0.9659f * u.z + 0.2588f * u.x};
  const Vec3 goal{p->position.x + radius * turned.x, p->position.y, p->position.z + radius * turned.z};
  StandardSteer(s, BearingTo(s->heading, s->position, goal));
}

// The goal lies radius away from the player along aiAwayDir, shifted sideways by up to swing.
// Attack passes the network's pursuit[0] as radius and pursuit[1] as swing.
void SteerBack(CVehicleState* s, const CVehicleState* p, float dist, float radius, float swing) {
  const Vec3 a = s->aiAwayDir;
  // Rises from 0 at twice the radius to 1 at the radius: radius 40 and distance 60 give 0.5. A
  // zero radius would divide by zero and gives no shift.
  const float s01 = radius != 0.0f ? std::clamp((2.0f * radius - dist) / radius, 0.0f, 1.0f) : 0.0f;
  const bool reversing = s->localVelocity.z > 0.0f && dist < 2.0f * radius;
  const float k = reversing ? -s01 * swing : s01 * swing;
  const Vec3 goal{p->position.x + radius * a.x + k * a.z, p->position.y, p->position.z + radius * a.z - k * a.x};
  // When reversing, the bearing is taken from the tail, and the throttle is negated at the end to
  // match.
  const Vec3 heading = reversing ? Vec3{-s->heading.x, 0.0f, -s->heading.z} : s->heading;
  const Bearing b = BearingTo(heading, s->position, goal);
  float throttle, steer;
  // A goal just missed is reached by backing straight up rather than by turning round.
  if (b.dot < 0.0f && b.length < 10.0f) {
    throttle = -1.0f;
    steer = 0.0f;
  } else {
    throttle = std::max(1.0f - std::fabs(b.cross), 0.25f);
    steer = b.cross;
  }
  SetDrive(s, reversing ? -throttle : throttle, steer);
}

// A blocked circle or back-off turns to face the player first, then goes on.
void TurnToPlayer(CVehicle* v, const CVehicleState* p, int32 strategy) {
  CVehicleState* s = v->state;
  v->FacePoint(&p->position);
  SetDrive(s, 0.0f, 0.0f);
  s->aiSavedStrategy = strategy;
  s->aiStrategy = AI_STRATEGY_WAIT_TURN;
}

void FireControl(CVehicle* v, const CVehicleState* p, float dist, float facing) {
  CVehicleState* s = v->state;
  // Despite its name, aiLastAttack is the time from which firing is allowed. With a pause of 3 and
  // a dwell of 5, a window that ran out at 100 is followed by one from 103 to 108.
  if (simNow > s->aiAttackEnd) {
    s->aiLastAttack = simNow + s->aiNotPursuitDwell;
    s->aiAttackEnd = s->aiLastAttack + s->aiAttackDwell;
  }
  WeaponSlot* slot = s->primarySlot;
  if (slot == nullptr || slot->weapon == nullptr) {
    s->fireRequest = 0;
    return;
  }
  if (s->beamRunning != 0) {
    // While a beam runs, nextFireTime is the end of the beam. Afterwards, or when the aim, the
    // range or the player is lost, it becomes the end of the pause before the next shot.
    if (simNow <= slot->nextFireTime && facing >= kFireFacing && dist <= slot->aiMaxRange && !PlayerDead(p)) {
      s->aimPoint = p->targetPoint;
      return;
    }
    s->fireRequest = 0;
    slot->nextFireTime = simNow + slot->fireInterval;
    return;
  }
  // The trigger is the controller's each frame: held only on a frame that decides to shoot.
  s->fireRequest = 0;
  if (!(simNow > slot->nextFireTime) || !(simNow > s->aiLastAttack) || s->frozen != 0 || !(facing > kFireFacing))
    return;
  if (!(slot->aiMinRange < dist && dist < slot->aiMaxRange) || PlayerDead(p)) return;
  if (LineOfSightToPlayer(s->modelNode, &s->targetPoint, 1) == 0) return;
  s->fireRequest = 1;
  // Damage slows the fire, to half the rate at most: an interval of 2 becomes 2.5 at health 0.8
  // and 4 at health 0.3.
  slot->nextFireTime = simNow + slot->fireInterval / std::max(s->healthFraction, 0.5f);
  const uint32 flags = slot->weapon->flags;
  if ((flags & QWEP_FLAG_BEAM) != 0) {
    s->beamRunning = 1;
    if (slot->beam != nullptr) qWepBeamStart(slot->beam);
    // Replaces the health-scaled time, because for a beam this is how long it runs.
    slot->nextFireTime = simNow + slot->fireInterval;
  } else if ((flags & QWEP_FLAG_LOCK_ON) != 0) {
    CVehicleState* target = PlayerState();
    s->lockCount = 1;
    // The lock holds pointers into the player's state, so the target moves with the player.
    s->lockTargets[0] = VehicleLockTarget{&target->targetPoint, &target->velocity};
    HudPostMessage(qLocGetText(kLockMessage), kLockMessageSeconds);
  } else {
    s->lockCount = 0;
    s->lockTargets[0] = VehicleLockTarget{nullptr, nullptr};
    s->aimPoint = AiLeadTarget(v);
  }
}

// One update of an attack: leave a trail, steer by the strategy, fire, then test whether to give
// up.
void Attack(CVehicle* v, const CVehicleState* p) {
  CVehicleState* s = v->state;
  // Following the path needs aiNode to stay on the network, so that strategy leaves no
  // breadcrumbs.
  if (simNow >= s->aiStrategyTime && s->aiStrategy != AI_STRATEGY_FOL) DropBreadcrumb(s, s->aiNode);
  Vec3 d{p->position.x - s->position.x, p->position.y - s->position.y, p->position.z - s->position.z};
  const float dy = d.y;
  d.y = 0.0f;
  const float dist = CVector3::Normalize(&d);
  const float slope = dist != 0.0f ? dy / dist : 0.0f;
  const float dot = s->heading.x * d.x + s->heading.z * d.z;
  const float cross = s->heading.z * d.x - s->heading.x * d.z;
  if (s->aiStuckCount > 6) s->aiStrategy = AI_STRATEGY_SIT;
  const float nearDist = s->aiNet != nullptr ? s->aiNet->pursuit[0] : 0.0f;
  const float farDist = s->aiNet != nullptr ? s->aiNet->pursuit[1] : 0.0f;
  // Strategies that do not set facing may fire at any angle to the player.
  float facing = 1.0f;
  switch (s->aiStrategy) {
    case AI_STRATEGY_HEA:
      if (dot > 0.0f) {
        // Keeps the distance between the two pursuit values: with 20 and 60 it drives on at 80,
        // stands at 40 and backs off at 10.
        SetDrive(s, dist > farDist ? 1.0f : (dist < nearDist ? -1.0f : 0.0f), cross);
      } else {
        SetDrive(s, 0.0f, cross < 0.0f ? -1.0f : 1.0f);
      }
      facing = dot;
      break;
    case AI_STRATEGY_CIR:
      if (PathBlocked(v)) {
        TurnToPlayer(v, p, AI_STRATEGY_CIR);
      } else {
        SteerCircle(s, p, nearDist);
      }
      break;
    case AI_STRATEGY_BAC:
      if (PathBlocked(v)) {
        TurnToPlayer(v, p, AI_STRATEGY_BAC);
      } else {
        SteerBack(s, p, dist, nearDist, farDist);
      }
      break;
    case AI_STRATEGY_FOL:
      FollowPath(v);
      break;
    case AI_STRATEGY_ZIG:
      facing = dot;
      break;
    case AI_STRATEGY_SIT:
      FacePlayer(s, p);
      break;
    case AI_STRATEGY_WAIT_TURN:
      if (s->faceRequest == 0) s->aiStrategy = s->aiSavedStrategy;
      break;
    default:
      break;
  }
  if (ModeId(v) == VMODE_SUB) {
    s->pitchInput = s->pitchApplied = (0.8f * slope - s->angles[0]) * 5.7f;
    s->lift = s->liftApplied = (p->position.y - s->position.y) * 0.1f;
  }
  FireControl(v, p, dist, facing);
  // The range is measured from the pursuit point fixed at the start of the attack, not from the
  // player, so a vehicle cannot be lured away without end. The new aiNextCheck holds off the next
  // activation.
  if (PlayerDead(p) || qMthDistanceSq(&s->position, &s->aiPursuitPoint) > s->aiReturnRangeSq) {
    AiEndAttack(v);
    s->aiNextCheck = simNow + s->aiNotPursuitDwell;
  }
}

// ---- Defence ----

void GoToLookout(CVehicleState* s) {
  AiNode* lookout = s->aiNode->links[0];
  if (lookout == nullptr) {
    HoldAtBrokenNode(s, s->aiNode);
    return;
  }
  const Bearing b = BearingTo(s->heading, s->position, lookout->position);
  if (b.length < 5.0f) {
    // With the lookout as aiNode, Defend picks ReturnHome next if the lookout's first link is the
    // home node. aiNextHide keeps the vehicle there for 4 seconds first.
    s->aiNode = lookout;
    SetDrive(s, 0.0f, 0.0f);
    s->aiNextHide = simNow + 4.0f;
    return;
  }
  StandardSteer(s, b);
}

// Backs home, so the bearing is taken from the tail and the throttle is negative. Defend has
// checked that links[0] is the home node, hence no null test here.
void ReturnHome(CVehicleState* s) {
  AiNode* home = s->aiNode->links[0];
  const Vec3 back{-s->heading.x, 0.0f, -s->heading.z};
  const Bearing b = BearingTo(back, s->position, home->position);
  if (b.length < 5.0f) {
    s->aiNode = s->aiHomeNode;
    SetDrive(s, 0.0f, 0.0f);
    s->aiNextHide = simNow + 14.0f;
    return;
  }
  if (b.dot >= 0.0f) {
    SetDrive(s, -std::max(1.0f - std::fabs(b.cross), 0.25f), b.cross);
  } else {
    SetDrive(s, 0.0f, b.cross < 0.0f ? -1.0f : 1.0f);
  }
}

void Defend(CVehicle* v) {
  CVehicleState* s = v->state;
  s->aiAlerted = 1;
  if (!(simNow > s->aiNextHide) || s->aiNode == nullptr) return;
  if (s->aiNode == s->aiHomeNode) {
    GoToLookout(s);
  } else if (s->aiNode->index >= 0 && s->aiNode->links[0] != nullptr && s->aiNode->links[0] == s->aiHomeNode) {
    ReturnHome(s);
  } else {
    // Reached away from the home and lookout pair, for example on a breadcrumb after an attack.
    // The index test above keeps a breadcrumb linked to home out of ReturnHome, so FollowPath
    // walks it and AdvanceNode frees it.
    FollowPath(v);
  }
}

// The line query of the sight tests: from `eye` to the point (direction 1) or back.
int32 SightLine(vwNode* ignore, const Vec3& eye, const Vec3* point, int32 direction) {
  // Returns 1 only for a clear line; a missing world or point counts as no sight.
  vwNode* world = VehicleWorld();
  CVehicleState* p = PlayerState();
  if (world == nullptr || point == nullptr) return 0;
  if (p != nullptr) *vModGetZoneFilter() = p->zones;
  vClsDIResult result;
  result.count = 0;
  int32 clear;
  {
    vcoll::FlagOff self(ignore, vwNF_INTERSECT_SURFACE);
    // The line may end inside the player's model, which must not block it. When the player is
    // already the ignored node, it is not taken out a second time.
    vcoll::FlagOff player(p != nullptr && p->modelNode != ignore ? p->modelNode : nullptr, vwNF_INTERSECT_SURFACE);
    const int32 firstOnly = vClsDIGetFirstHitOnly();
    // One hit is enough to know the line is blocked. The previous setting is put back for the
    // other users of the query.
    vClsDISetFirstHitOnly(1);
    vClsDISetExcludeFlags(vwDI_EXCLUDE_GAME);
    const Vec3& a = direction == 1 ? eye : *point;
    const Vec3& b = direction == 1 ? *point : eye;
    clear = vClsDILine(world, &result, a.x, a.y, a.z, b.x, b.y, b.z);
    vClsDISetFirstHitOnly(firstOnly);
  }
  return clear == 1 ? 1 : 0;
}

}  // namespace

// ---- Interface ----

int32 AiChooseLink(const AiNode* node, int32 avoid) {
  // Counts links up to the first empty slot, so links must fill the slots from 0 without gaps.
  int32 n = 0;
  while (node != nullptr && n < 3 && node->links[n] != nullptr) n++;
  switch (n) {
    case 2:
      return avoid == 0 ? 1 : 0;
    case 3: {
      int32 c = GameRand() % 3;
      // A draw of the avoided link moves on to the next one. With avoid 1, draws 0, 1, 2 give 0,
      // 2, 2, so link 2 comes up twice as often.
      if (c == avoid) c = (c + 1) % 3;
      return c;
    }
    default:
      // A dead end returns its single link even if it is the avoided one, so the vehicle turns
      // back. With no links, LinkTarget finds slot 0 empty.
      return 0;
  }
}

Vec3 AiLeadTarget(const CVehicle* vehicle) {
  const CVehicleState* s = vehicle->state;
  const CVehicleState* p = PlayerState();
  if (p == nullptr) return s->aimPoint;
  const WeaponDef* weapon = s->primarySlot != nullptr ? s->primarySlot->weapon : nullptr;
  const float speed = weapon != nullptr ? weapon->velocity : 0.0f;
  if (!(speed > 0.0f)) return p->position;
  const Vec3 r{p->velocity.x - s->velocity.x, p->velocity.y - s->velocity.y, p->velocity.z - s->velocity.z};
  const Vec3 d{p->position.x - s->position.x, p->position.y - s->position.y, p->position.z - s->position.z};
  const Vec3 a{r.x / speed, r.y / speed, r.z / speed};
  const Vec3 b{d.x / speed, d.y / speed, d.z / speed};
  const float e = 1.0f - (a.x * a.x + a.y * a.y + a.z * a.z);
  // The relative speed is no lower than the shot's, so e can't be divided by; the aim falls back
  // to the player's position.
  if (e <= 0.0f) return p->position;
  const float ab = a.x * b.x + a.y * b.y + a.z * b.z;
  const float bb = b.x * b.x + b.y * b.y + b.z * b.z;
  const float t = (ab + FastSqrt(e * bb + ab * ab)) / e;
  Vec3 lead{p->targetPoint.x + r.x * t, p->targetPoint.y + r.y * t, p->targetPoint.z + r.z * t};
  lead.y += GameRandUnit() * 2.0f - 1.0f;
  return lead;
}

void AiUpdate(CVehicle* vehicle) {
  if (vehicle == nullptr || vehicle->state == nullptr) return;
  CVehicleState* s = vehicle->state;
  const CVehicleState* p = PlayerState();
  if (p == nullptr || p == s) return;
  // The default aim for every mode; FireControl replaces it with a lead for ordinary shots.
  s->aimPoint = p->targetPoint;
  int32 started = 0;
  switch (s->aiMode) {
    case AI_MODE_PATROL:
      FollowPath(vehicle);
      started = CheckActivation(vehicle);
      break;
    case AI_MODE_ATTACK:
      Attack(vehicle, p);
      // Attack drops its own breadcrumbs, so the step after the switch is not for it.
      return;
    case AI_MODE_HOLD:
      FacePlayer(s, p);
      started = CheckActivation(vehicle);
      break;
    case AI_MODE_FIXED:
      FacePlayer(s, p);
      CheckActivation(vehicle);
      return;
    case AI_MODE_DEFEND:
      Defend(vehicle);
      started = CheckActivation(vehicle);
      break;
    case AI_MODE_TURNING:
      s->steer = s->steerApplied = 0.0f;
      // The mode is restored before the activation check, so an attack starting now returns to
      // that mode and not to the finished turn.
      if (s->faceRequest == 0) s->aiMode = s->aiSavedMode;
      started = CheckActivation(vehicle);
      break;
    default:
      return;
  }
  // The node the vehicle was heading for is where its way back leads.
  if (started != 0) DropBreadcrumb(s, LinkTarget(s));
}

void AiStartAttack(CVehicle* vehicle) {
  if (g_suspended != 0 || vehicle == nullptr || vehicle->state == nullptr) return;
  CVehicleState* s = vehicle->state;
  // A second start while attacking (a hit, an alert) keeps the mode to go back to.
  if (s->aiMode != AI_MODE_ATTACK) s->aiPrevMode = s->aiMode;
  // Opens the firing window at once, without the pause that separates later windows.
  s->aiLastAttack = simNow;
  s->aiAttackEnd = simNow + s->aiAttackDwell;
  s->aiMode = AI_MODE_ATTACK;
  if (AiNode* target = LinkTarget(s)) {
    s->aiPursuitPoint = target->position;
  } else {
    if (s->aiNode != nullptr) HoldAtBrokenNode(s, s->aiNode);
    s->aiPursuitPoint = s->position;
  }
  if (s->aiStrategy == AI_STRATEGY_BAC) {
    if (const CVehicleState* p = PlayerState()) {
      Vec3 away{s->position.x - p->position.x, 0.0f, s->position.z - p->position.z};
      CVector3::Normalize(&away);
      // Fixed at the start of the attack, so SteerBack keeps backing off to the same side of the
      // player.
      s->aiAwayDir = away;
    }
  }
}

// Walks the ring until it is back at the caller; a vehicle that is its own buddy alerts nobody.
// AiStartAttack does not alert in turn, so the alarm does not spread further by itself.
void AiAlertBuddies(CVehicle* vehicle) {
  if (g_suspended != 0 || vehicle == nullptr) return;
  int32 steps = 0;
  for (CVehicle* w = vehicle->buddy; w != nullptr && w != vehicle && steps < kRingLimit; w = w->buddy, ++steps) {
    if (w->state == nullptr || w->state->aiMode == AI_MODE_ATTACK) continue;
    AiStartAttack(w);
    w->state->aiAlerted = 1;
    w->state->aiAlertTime = qFrameClock.gameTime + 10.0f;
  }
}

// Call it only on an attacking vehicle, as aiPrevMode is otherwise out of date. aiNode is left
// alone, so the breadcrumbs lead the way back.
void AiEndAttack(CVehicle* vehicle) {
  if (vehicle == nullptr || vehicle->state == nullptr) return;
  vehicle->state->aiMode = vehicle->state->aiPrevMode;
}

void AiStopAll() {
  for (CVehicle* v = VehicleListHead(); v != nullptr; v = v->next) {
    if (v->state != nullptr && v->state->driveState == DRIVE_AI && v->state->aiMode == AI_MODE_ATTACK) AiEndAttack(v);
  }
  g_suspended = 1;
}

int32 AiSuspended() { return g_suspended; }

void AiControllerReset() {
  g_suspended = 0;
  // Addresses of freed nodes can be reused by later networks, and an old entry would silence their
  // report.
  g_reported.clear();
}

// Looks from the player's target point, not from the camera; direction 1 runs from there to the
// point.
int32 LineOfSightToPlayer(vwNode* ignore, const Vec3* point, int32 direction) {
  const CVehicleState* p = PlayerState();
  if (p == nullptr) return 0;
  return SightLine(ignore, p->targetPoint, point, direction);
}

int32 LineOfSightFromCamera(vwNode* ignore, const Vec3* point, int32 direction) {
  vwNode* camera = CMission::Camera();
  Vec3 eye{0.0f, 0.0f, 0.0f};
  // Without a usable camera position nothing counts as seen.
  if (camera == nullptr || !vwNodeIsInUse(camera) || vwNodeGetWorldTranslate(camera, &eye) != vwSTATUS_OK) return 0;
  return SightLine(ignore, eye, point, direction);
}
