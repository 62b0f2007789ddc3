// player_camera: the player camera's placements, corrections, zones, weather and mode changes.
#include "game/player_camera.h"

#include <algorithm>
#include <cmath>

#include "game/cfg.h"
#include "game/game_math.h"
#include "game/mission.h"
#include "game/node_marks.h"
#include "game/player_controls.h"
#include "game/player_load.h"
#include "game/vehicle.h"
#include "game/vehicle_collision.h"
#include "game/vehicle_collision_int.h"
#include "game/vehicle_types.h"
#include "gui/gui_weather.h"
#include "qClass/qclass.h"
#include "qEffect/qeffect.h"
#include "qMath/qmath.h"
#include "qModel/vmod_init.h"
#include "qUtil/qutil.h"
#include "qVideo/qvideo.h"
#include "qWeapon/qweapon.h"

namespace {

// Camera state that lasts between frames and belongs to no single vehicle; the rest sits in
// CVehicleState. PlayerCameraMissionStart renews resetPending, guidedNode, horizon and cameraZones
// and leaves the other fields as they were.
struct CameraModule {
  // Set by PlayerCamRequestReset and used up by the next PlayerCameraUpdate that gets a vehicle
  // with state.
  int32 resetPending = 0;
  // Cleared in each update before the mode runs and set by a ground probe, so ProbeZones runs only
  // when the mode has not already found the ground itself.
  int32 groundProbed = 0;
  // The steering mode from before first person, given back when mode 1 follows mode 3.
  int32 savedSteering = 0;
  int32 savedClear = 0;  // the renderer's clear-screen flag before the overhead view
  // How closely camForward matched the heading in the horizontal plane after the last chase frame:
  // 1 along or against it, near 0 across it.
  float alignment = 1.0f;
  vModZoneSet cameraZones{0, {255, 255, 255}};
  vwNode* guidedNode = nullptr;  // the projectile node the camera rides in mode 7
  vwNode* horizon = nullptr;
};
CameraModule g;

// This and the skid rate are per second, used as FastExp(-rate * dt); a larger rate closes the gap
// sooner.
constexpr float kFollowRate = 3.0f;
constexpr float kSkidFollowRate = 2.0f;
constexpr float kWallStandOff = 1.0f;
constexpr float kSideClearance = 2.0f;
constexpr float kGroundClearance = 0.5f;
constexpr float kUnderWater = 2.2f;
constexpr float kRoofReach = 50.0f;

vwNode* CameraNode() { return CMission::State().camera; }

Vec3 Add(const Vec3& a, const Vec3& b) { return Vec3{a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 Scaled(const Vec3& a, float k) { return Vec3{a.x * k, a.y * k, a.z * k}; }

Vec3 Unit(const Vec3& from, const Vec3& to) {
  Vec3 out{0.0f, 0.0f, 0.0f};
  qMthVecDirection(&from, &to, &out);
  return out;
}

int32 ModeId(const CVehicle* v) {
  // A vehicle without a mode or modal gives -1, so the tests for sub and track simply fail.
  return v->currentMode != nullptr && v->currentMode->modal != nullptr ? v->currentMode->modal->modeId : -1;
}

Vec3 CameraTranslation() {
  Vec3 t{0.0f, 0.0f, 0.0f};
  if (vwNode* camera = CameraNode()) vwCameraGetTranslate(camera, &t.x, &t.y, &t.z);
  return t;
}

void PlaceNode(const Vec3& c, const Vec3& angles) {
  vwNode* camera = CameraNode();
  if (camera == nullptr) return;
  vwCameraSetTranslate(camera, c.x, c.y, c.z);
  vwCameraSetRotate(camera, angles.x, angles.y, angles.z);
}

// The camera passes through other vehicles, shootable projectiles and race checkpoints: their
// hits are taken out of the result.
bool PassedThrough(const vClsDIHit& hit) {
  const vwNode* node = hit.node;
  if (node == nullptr) return true;
  if (NodeHasFlags(node, NODE_FLAG_SHOOTABLE)) return true;
  if (NodeHasFlags(node, NODE_FLAG_VEHICLE) && node->environmentData != nullptr) {
    // A node flagged as a vehicle is passed only if its target entry is of the vehicle kind;
    // without environment data or with another kind it stays an obstacle.
    const TargetEntry* entry = NodeUserTarget(node);
    return entry->kind == TARGET_VEHICLE;
  }
  return CMission::State().isRace != 0 && CheckpointNumberOfNode(node) > 0;
}

void FilterHits(vClsDIResult* result) {
  int32 kept = 0;
  const int32 count = std::clamp(result->count, 0, int32{vwDI_MAX_HITS});
  for (int32 i = 0; i < count; ++i) {
    // The kept hits are packed forward in place and in order. kept never exceeds i, so no unread
    // hit is overwritten: of A, B, C with B passed, A and C remain and the count is 2.
    if (!PassedThrough(result->hits[i])) result->hits[kept++] = result->hits[i];
  }
  result->count = kept;
}

// Segment queries (point pairs) past the vehicle's own model and the checkpoint trees, filtered.
void Segments(const CVehicle* v, const Vec3* points, int32 count, vClsDIResult* results) {
  // count is in points, two for each segment, so 4 points fill 2 results. Zeroing them first makes
  // a null world read as no hits.
  for (int32 i = 0; i < count / 2; ++i) results[i].count = 0;
  vwNode* world = VehicleWorld();
  if (world == nullptr) return;
  // self must stay in scope until the query is done, or the camera would be stopped by the vehicle
  // it follows.
  vcoll::FlagOff self(v->state->modelNode, vwNF_INTERSECT_SURFACE);
  vClsDISetExcludeFlags(vwDI_EXCLUDE_GAME);
  vClsDILines(world, points, count, results);
  for (int32 i = 0; i < count / 2; ++i) FilterHits(&results[i]);
}

// The surfaces under (x, z), past the vehicle's own model: 1 with hits.
bool AltitudeProbe(const CVehicle* v, float x, float z, vClsDIResult* result) {
  result->count = 0;
  vwNode* world = VehicleWorld();
  if (world == nullptr) return false;
  vcoll::FlagOff self(v->state->modelNode, vwNF_ALTITUDE_SURFACE);
  // The probe is made from height 500 at (x, z). Unlike those of Segments, its hits do not go
  // through FilterHits.
  return vClsDIAltitude(world, result, x, 500.0f, z) == 0 && result->count > 0;
}

bool HoldsZone(const vModZoneSet& set, u8 id) {
  for (int32 i = 0; i < set.count && i < 3; ++i) {
    if (set.ids[i] == id) return true;
  }
  return false;
}

void UpdateZones(const CVehicle* v, const vClsDIResult* result, int32 chosen) {
  vModZoneSet* last = PlayerZoneFilterCopy();
  // With no hit or a chosen index out of range, the merge gets null and returns the last good set.
  // The result then goes to the module, the renderer's filter, the camera node and the effects,
  // which must agree.
  const bool hit = result != nullptr && result->count > 0 && chosen >= 0 && chosen < result->count;
  const vModZoneSet set = PlayerCamMergeZones(hit ? &result->hits[chosen].zones : nullptr, &v->state->zones, last);
  g.cameraZones = set;
  *vModGetZoneFilter() = set;
  if (vwNode* camera = CameraNode()) vwCameraSetZones(camera, &set);
  qEffSetCameraZones(&set);
}

// The ground and zones under the camera, without moving it.
void ProbeZones(CVehicle* v) {
  CVehicleState& s = *v->state;
  vClsDIResult result;
  // Used for modes that did not probe the ground while placing the camera. A miss leaves the zones
  // as they are.
  if (AltitudeProbe(v, s.camPosition.x, s.camPosition.z, &result)) {
    int32 chosen = 0, type = 0;
    float level = 0.0f;
    ProbeGroundHeight(&result, s.camPosition.y, 0.001f, 0, &chosen, &type, &level);
    UpdateZones(v, &result, chosen);
  }
  g.groundProbed = 1;
}

// The remaining hit of a result nearest to ref.
bool Nearest(const vClsDIResult* results, int32 count, const Vec3& ref, Vec3* out) {
  return NearestRemainingHit(results, count, &ref, out) != 0;
}

// An obstacle within 2 units to either side pushes the camera away from it; in a sub the
// surface above keeps it 2 units under.
void SideClearance(const CVehicle* v, Vec3* c, const Vec3& dir) {
  const bool sub = ModeId(v) == VMODE_SUB;
  // A horizontal vector at right angles to the view: dir (0, 0, 1) gives (-1, 0, 0).
  Vec3 n{-dir.z, 0.0f, dir.x};
  qMthVecNormalizeXZ(&n, &n);
  n.y = 0.0f;
  const Vec3 side = Scaled(n, kSideClearance);
  const Vec3 points[6] = {*c, Add(*c, side), *c, Add(*c, Scaled(side, -1.0f)), *c, Add(*c, Vec3{0.0f, 2.0f, 0.0f})};
  vClsDIResult results[3];
  // The upward segment is sent only for a sub. For other modes results[2] is not filled, so the
  // last test must check sub before reading it.
  Segments(v, points, sub ? 6 : 4, results);
  Vec3 h{};
  // Going back a full side vector from the hit leaves the camera 2 units from it: an obstacle 1.5
  // away moves it by 0.5. Only one side is corrected, and the first one wins when both are
  // blocked.
  if (Nearest(&results[0], 1, *c, &h)) {
    c->x = h.x - side.x;
    c->z = h.z - side.z;
  } else if (Nearest(&results[1], 1, *c, &h)) {
    c->x = h.x + side.x;
    c->z = h.z + side.z;
  }
  if (sub && Nearest(&results[2], 1, *c, &h)) c->y = h.y - 2.0f;
}

// The chase camera kept off walls, the sides, the water surface (a sub) and the ground.
void Collide(CVehicle* v, Vec3* c, const Vec3& p, Vec3* dir) {
  CVehicleState& s = *v->state;
  const bool sub = ModeId(v) == VMODE_SUB;
  // The wall and side queries run with a cleared zone filter. The saved one is put back before the
  // ground probe, because UpdateZones writes a new filter that a later restore would undo.
  vModZoneSet* filter = vModGetZoneFilter();
  const vModZoneSet saved = *filter;
  vModZoneSetClear(filter);

  // The line starts one unit behind the camera, so a wall just behind it counts as well.
  const Vec3 q = Add(*c, Scaled(*dir, -kWallStandOff));
  // The same line is tested both ways, so a surface that is hit from one side only is still found.
  const Vec3 pair[4] = {q, p, p, q};
  vClsDIResult results[2];
  Segments(v, pair, 4, results);
  Vec3 h{};
  // The hit nearest the eye point wins, and the camera goes one unit from it towards the eye: a
  // wall 6 units from the eye puts the camera 5 units from it.
  if (Nearest(results, 2, p, &h)) *c = Add(h, Scaled(*dir, kWallStandOff));
  SideClearance(v, c, *dir);
  if (sub && c->y >= s.camWaterHeight - kUnderWater) c->y = s.camWaterHeight - kUnderWater;
  *filter = saved;

  vClsDIResult ground;
  // Leaving here keeps groundProbed at 0, so PlayerCameraUpdate probes again through ProbeZones.
  if (!AltitudeProbe(v, c->x, c->z, &ground)) return;
  int32 chosen = 0, type = 0;
  float level = 0.0f;
  const float height = ProbeGroundHeight(&ground, c->y, 0.001f, sub ? 1 : 0, &chosen, &type, &level);
  UpdateZones(v, &ground, chosen);
  g.groundProbed = 1;
  // The camera stays at least 0.5 above the ground. Raising it changes the line to the eye, so the
  // direction is worked out again.
  if (height + kGroundClearance > c->y) {
    c->y = height + kGroundClearance;
    *dir = Unit(*c, p);
  }
}

void Chase(CVehicle* v, float dt) {
  CVehicleState& s = *v->state;
  const PlayerTuning& t = *PlayerTuningValues();
  const float Z = t.cameraZone, F = t.zoneFactor, R = t.maxCamYawRate;
  const bool cursor = CfgGetCursorMode() != 0;
  const qInMouseState& mouse = *PlayerControlsMouse();

  // A twist takes over the yaw completely; the aim input turns the view only without one and with
  // a steering mode other than 0.
  if (s.twist != 0.0f) {
    s.lookYaw += R * dt * s.twist;
  } else if (CfgGetSteeringMode() != 0) {
    if (cursor) {
      // In cursor mode the mouse turns the view only while it moves and the aim does not change.
      if (s.aimDelta[0] == 0.0f && mouse.dx != 0) s.lookYaw += static_cast<float>(mouse.dx) * t.mousePush[0];
    } else if (s.aimInput[0] > Z) {
      // Only the part beyond the dead zone counts, so turning starts from zero at its edge: with Z
      // 0.2, an input of 0.5 acts as 0.3.
      s.lookYaw += (s.aimInput[0] - Z) * F * R * dt;
    } else if (s.aimInput[0] < -Z) {
      s.lookYaw += (s.aimInput[0] + Z) * F * R * dt;
    }
  }
  // The aim can change the pitch only below 11 units of forward or backward speed.
  if (std::fabs(s.localVelocity.z) < 11.0f) {
    if (cursor) {
      if (s.aimDelta[1] == 0.0f && mouse.dy != 0) s.lookPitch -= static_cast<float>(mouse.dy) * t.mousePush[1];
    } else if (s.aimInput[1] > Z) {
      s.lookPitch -= 8.0f * F * dt * (s.aimInput[1] - Z);
    } else if (s.aimInput[1] < -Z) {
      s.lookPitch -= 8.0f * F * dt * (s.aimInput[1] + Z);
    }
  }

  const float speed = std::sqrt(s.velocity.x * s.velocity.x + s.velocity.z * s.velocity.z);
  const float swing = s.common != nullptr ? s.common->cameraUdSwing[0] : 0.0f;
  // The pitch range narrows with speed: at 10 it is about 0.41 of the swing. Without common data
  // the swing is 0, so the range closes.
  const float limit = swing * FastExp(-0.09f * speed);
  // lookPitch is subtracted from the camera's height below, so this bound keeps camBack[1] -
  // lookPitch at 0.5 or more.
  const float upper = std::min(s.camBack[1] - 0.5f, limit);
  if (s.lookPitch > upper) {
    s.lookPitch = upper;
  } else if (s.lookPitch < -limit) {
    s.lookPitch = -limit;
  }

  const float rate = s.skidding != 0 ? kSkidFollowRate : kFollowRate;
  // The share of the old direction that is kept. When aligned and not skidding the rate is about
  // 4, so a dt of 0.1 keeps 0.67; the poorer last frame's alignment, the faster the camera swings
  // round.
  const float follow = FastExp(-(rate + 1.0f / (g.alignment + 0.0001f)) * dt);
  // A mix of two directions is shorter than one unit, so it is normalised again.
  s.camForward = Unit(Vec3{0.0f, 0.0f, 0.0f}, Add(Scaled(s.camForward, follow), Scaled(s.heading, 1.0f - follow)));
  g.alignment = std::fabs(s.camForward.x * s.heading.x + s.camForward.z * s.heading.z);

  Vec3 d = s.camForward;
  // The yaw turns only the copy d. Turning camForward itself would add the yaw again on each
  // frame.
  if (s.lookYaw != 0.0f) {
    const float cs = std::cos(s.lookYaw), sn = std::sin(s.lookYaw);
    d.x = cs * s.camForward.x - sn * s.camForward.z;
    d.z = cs * s.camForward.z + sn * s.camForward.x;
  }

  // While skidding the target is the present distance, which freezes it. Otherwise the distance
  // stretches or shrinks with the local forward velocity.
  const float wanted = s.skidding != 0 ? s.camDistance : s.camBack[2] - t.cameraElastic * s.localVelocity.z;
  const float k = FastExp(-6.0f * dt);
  s.camDistance = k * s.camDistance + (1.0f - k) * wanted;

  // The offset lies camDistance behind d and camBack[0] to its side: d (0, 0, 1), side 0 and
  // distance 10 give x 0 and z -10.
  const float ox = -d.z * s.camBack[0] - d.x * s.camDistance;
  const float oz = d.x * s.camBack[0] - d.z * s.camDistance;
  const bool track = ModeId(v) == VMODE_TRACK;
  // The height follows the slope: 10 units behind along the heading with forward.y 0.2 gives -2,
  // so the camera sinks on a climb. In track mode it is not allowed below 0, and it settles
  // faster.
  float h = (ox * s.heading.x + oz * s.heading.z) * s.forward.y;
  if (track) h = std::max(h, 0.0f);
  const float k2 = FastExp((track ? -5.0f : -3.0f) * dt);
  s.camHeightSmoothed = k2 * s.camHeightSmoothed + (1.0f - k2) * h;

  Vec3 c = Add(s.position, Vec3{ox, s.camBack[1] + s.camHeightSmoothed - s.lookPitch, oz});
  Vec3 p = Add(s.position, Vec3{0.0f, s.eyeHeight, 0.0f});
  if (ModeId(v) == VMODE_SUB) {
    const Vec3 pair[4] = {s.position, p, p, s.position};
    vClsDIResult results[2];
    Segments(v, pair, 4, results);
    // Something between the sub's position and its eye point lowers that point by 0.2 before the
    // camera is aimed.
    if (results[0].count > 0 || results[1].count > 0) p.y -= 0.2f;
  }
  // Set before Collide, which uses the direction for its stand-off and side tests and may correct
  // it.
  s.camDirection = Unit(c, p);
  Collide(v, &c, p, &s.camDirection);
  Vec3 angles{};
  qMthAnglesBetween(&c, &p, &angles);
  PlaceNode(c, Vec3{angles.x, angles.y, 0.0f});
  s.camPosition = c;
  s.camLook = s.camDirection;
}

void Overhead(CVehicle* v) {
  CVehicleState& s = *v->state;
  // camDirection is not renewed here, which is why PlayerCameraUpdate takes the heading as view
  // direction in mode 2.
  s.camPosition = Add(s.position, s.camOverhead);
  // The pitch stops just short of a right angle (about 1.571), while camLook below points exactly
  // down.
  PlaceNode(s.camPosition, Vec3{-1.55f, 0.0f, 0.0f});
  s.camLook = Vec3{0.0f, -1.0f, 0.0f};
}

void FirstPerson(CVehicle* v, float dt) {
  CVehicleState& s = *v->state;
  const PlayerTuning& t = *PlayerTuningValues();
  const float Z = t.cameraZone, F = t.zoneFactor;
  if (CfgGetCursorMode() != 0) {
    const qInMouseState& mouse = *PlayerControlsMouse();
    if (s.aimDelta[1] == 0.0f && mouse.dy != 0) s.lookPitch -= static_cast<float>(mouse.dy) * t.mousePush[1];
  } else if (s.aimInput[1] > Z) {
    s.lookPitch -= F * t.fpCamElRate * dt * (s.aimInput[1] - Z);
  } else if (s.aimInput[1] < -Z) {
    s.lookPitch -= F * t.fpCamElRate * dt * (s.aimInput[1] + Z);
  }
  float lower = t.fpCamElLim[0], upper = t.fpCamElLim[1];
  const float speed = std::sqrt(s.velocity.x * s.velocity.x + s.velocity.z * s.velocity.z);
  // Above speed 10 the pitch limits shrink: at 55 the factor is FastExp(-0.693), about one half.
  if (speed - 10.0f > 0.0f) {
    const float shrink = FastExp(-0.0154f * (speed - 10.0f));
    lower *= shrink;
    upper *= shrink;
  }
  if (s.lookPitch > upper) {
    s.lookPitch = upper;
  } else if (s.lookPitch < lower) {
    s.lookPitch = lower;
  }
  const float* m = s.orientation.m;
  const float* e = s.camBackLimits;
  // Elements 3 to 5 are an offset along the vehicle's own axes, turned into the world by its
  // orientation, so the viewpoint tilts with the body.
  s.camPosition = Vec3{s.position.x + e[3] * m[0] + e[4] * m[3] + e[5] * m[6],
                       s.position.y + e[3] * m[1] + e[4] * m[4] + e[5] * m[7],
                       s.position.z + e[3] * m[2] + e[4] * m[5] + e[5] * m[8]};
  // Only 0.35 of the look pitch reaches the camera. The vehicle's roll is kept here, while the
  // chase view sets it to 0.
  PlaceNode(s.camPosition, Vec3{s.angles[0] + 0.35f * s.lookPitch, s.angles[1], s.angles[2]});
  s.camDirection = s.camForward = s.camLook = s.forward;
}

void Fixed(CVehicle* v) {
  CVehicleState& s = *v->state;
  // No collision test is made at this place. PlayerCamSetMode also calls Fixed when modes 7 and 2
  // end, so that the camera is put back at once.
  const Vec3 c = Add(s.position, s.camChase[0]);
  const Vec3 eye = Add(s.position, Vec3{0.0f, s.eyeHeight, 0.0f});
  Vec3 angles{};
  qMthAnglesBetween(&c, &eye, &angles);
  PlaceNode(c, Vec3{angles.x, angles.y, 0.0f});
  // The horizon node is moved along with the camera, so the distance between them stays the same.
  if (g.horizon != nullptr) vwObject3DSetTranslate(g.horizon, c.x, c.y, c.z);
  s.camDirection = Unit(c, s.lookPoint);
  s.camPosition = c;
  s.camLook = s.camDirection;
  // camForward has to be level, as a later chase frame blends it with the heading.
  Vec3 flat{s.camDirection.x, 0.0f, s.camDirection.z};
  qMthVecNormalizeXZ(&flat, &flat);
  flat.y = 0.0f;
  s.camForward = flat;
}

void Guided(CVehicle* v) {
  CVehicleState& s = *v->state;
  // In this mode the camera node hangs under the projectile and moves with it, so its world
  // position is read and not set.
  if (vwNode* camera = CameraNode()) vwNodeGetWorldTranslate(camera, &s.camPosition);
  s.camLook = s.aimDirection;
}

// Snow and rain only in the open: hidden under anything within 50 units above the camera, and
// always while the player drives a sub.
void UpdateWeather() {
  CGuiWeatherFX* weather = CMission::State().weather;
  if (weather == nullptr) return;
  CVehicle* player = VehiclePlayer();
  bool open = false;
  // Without a player, open stays false and the weather is hidden.
  if (player != nullptr && player->state != nullptr && ModeId(player) != VMODE_SUB) {
    const Vec3 from = CameraTranslation();
    const Vec3 points[2] = {from, Add(from, Vec3{0.0f, kRoofReach, 0.0f})};
    vClsDIResult result;
    // First-hit-only is a setting shared by all queries, so the old value is saved and put back
    // after this one; any single hit is enough here.
    const int32 firstOnly = vClsDIGetFirstHitOnly();
    vClsDISetFirstHitOnly(1);
    {
      vwNode* world = VehicleWorld();
      result.count = 0;
      if (world != nullptr) {
        vcoll::FlagOff self(player->state->modelNode, vwNF_INTERSECT_SURFACE);
        vClsDISetExcludeFlags(vwDI_EXCLUDE_GAME);
        vClsDILine(world, &result, points[0].x, points[0].y, points[0].z, points[1].x, points[1].y, points[1].z);
      }
    }
    vClsDISetFirstHitOnly(firstOnly);
    open = result.count == 0;
  }
  // Show is called only on a change, not on each frame.
  if (open != weather->IsShown()) weather->Show(open);
  if (weather->IsShown()) {
    weather->camera = CameraNode();
    weather->fullResolution = CfgGetReplicate() == 0 ? 1 : 0;
  }
}

// The projectile the primary slot has in flight, or null.
vwNode* GuidedProjectileNode(const CVehicleState& s) {
  const WeaponSlot* slot = s.primarySlot;
  if (slot == nullptr || slot->loaded == nullptr) return nullptr;
  return slot->loaded->node;
}

void SetProjectileOpacity(vwNode* node, float opacity, int32 on) {
  // The projectile may be gone by the time the camera leaves it, so the node is checked before it
  // is touched.
  if (node == nullptr || !vwNodeIsInUse(node)) return;
  vwObject3DSetOpacity(node, opacity);
  vwObject3DSetOpacityIsSet(node, on);
}

}  // namespace

// The zones of the hit come first, then those of the vehicle that are not yet held, up to three:
// hit {4} and vehicle {4, 7} give {4, 7}. last must not be null; it is returned when there is no
// usable hit and replaced only by a good result.
vModZoneSet PlayerCamMergeZones(const vModZoneSet* hitZones, const vModZoneSet* vehicleZones, vModZoneSet* last) {
  if (hitZones == nullptr || hitZones->count == 0) return *last;
  vModZoneSet set = *hitZones;
  set.count = std::min<u8>(set.count, 3);
  if (vehicleZones != nullptr) {
    for (int32 i = 0; i < vehicleZones->count && i < 3 && set.count < 3; ++i) {
      if (!HoldsZone(set, vehicleZones->ids[i])) set.ids[set.count++] = vehicleZones->ids[i];
    }
  }
  // One entry of vwNODE_NO_ZONE rejects the whole set, and last stays as it was.
  if (HoldsZone(set, vwNODE_NO_ZONE)) return *last;
  *last = set;
  return set;
}

void PlayerCameraUpdate(CVehicle* v) {
  if (v == nullptr || v->state == nullptr) return;
  CVehicleState& s = *v->state;
  const float dt = qFrameClock.frameTime;
  if (g.resetPending != 0) {
    const Vec3 t = CameraTranslation();
    // Distance and direction are taken from where the camera node stands now, so the chase eases
    // on from there without a jump.
    s.camDistance = qMthDistance(&t, &s.position);
    s.camForward = Unit(t, Add(s.position, Vec3{0.0f, s.eyeHeight, 0.0f}));
    g.resetPending = 0;
  }
  g.groundProbed = 0;
  switch (s.camMode) {
    case 1:
      Chase(v, dt);
      break;
    case 2:
      Overhead(v);
      break;
    case 3:
      FirstPerson(v, dt);
      break;
    case 4:
      Fixed(v);
      break;
    case 7:
      Guided(v);
      break;
    default:
      break;  // 0 and 8: the camera holds its last placement
  }
  // The weather comes after placement and probing because its roof test starts at the camera
  // node's new position.
  if (g.groundProbed == 0) ProbeZones(v);
  UpdateWeather();
  s.camViewDir = s.camMode == 2 ? s.heading : s.camDirection;
}

void PlayerCamSetMode(int32 m) {
  CVehicle* v = VehicleCamera();
  if (v == nullptr || v->state == nullptr) return;
  CVehicleState& s = *v->state;
  int32 cur = s.camMode;
  // Mode 7 cannot be entered straight from the overhead view.
  if (m == cur || (cur == 2 && m == 7)) return;
  // Riding a projectile needs one in flight: the camera node would hang under a null node.
  if (m == 7 && GuidedProjectileNode(s) == nullptr) return;
  if (cur == 7 && m != 8) {
    // Leaving the projectile runs mode 8 first, which frees the camera node and returns to the
    // earlier mode. The nested call cannot nest again, because its m is 8.
    PlayerCamSetMode(8);
    cur = s.camMode;
  }
  // A request for 0 is a toggle: 1 goes to 3, 3 to 1, and 2 ends through 8. From modes such as 4
  // it stays 0, and the camera holds still.
  if (m == 0) {
    if (cur == 1) {
      m = 3;
    } else if (cur == 3) {
      m = 1;
    } else if (cur == 2) {
      m = 8;
    }
  }
  vwNode* camera = CameraNode();
  switch (m) {
    case 1:
      s.camTransition = 0;
      // The distance starts at its standard value and does not ease in from an old one.
      s.camDistance = s.camBack[2];
      if (cur == 3) CfgSetSteeringMode(g.savedSteering);
      break;
    case 2:
      g.savedClear = qVidSetClearScreen(1);
      break;
    case 3:
      // The player's steering mode is saved before it is switched off, so the order of these two
      // calls matters.
      g.savedSteering = CfgGetSteeringMode();
      CfgSetSteeringMode(0);
      s.lookPitch = 0.0f;
      break;
    case 7:
      g.guidedNode = GuidedProjectileNode(s);
      if (camera != nullptr) {
        // These values become relative to the projectile once the camera is its child.
        vwCameraSetTranslate(camera, 0.0f, 1.0f, 1.0f);
        vwCameraSetRotate(camera, 0.0f, 0.0f, 0.0f);
        vwNodeAddChild(g.guidedNode, camera);
      }
      SetProjectileOpacity(g.guidedNode, 0.5f, 1);
      PlayerShowGreenTint(1);
      break;
    case 8:
      if (cur == 7) {
        // Mode 8 is replaced by the mode before, so camMode ends as that one and not as 8.
        m = s.prevCamMode;
        // The camera is detached only from a node still in use, as the projectile may already be
        // gone.
        if (g.guidedNode != nullptr && vwNodeIsInUse(g.guidedNode) && camera != nullptr) {
          vwNodeDeleteChild(g.guidedNode, camera);
        }
        // Must come before guidedNode is cleared, or the projectile would stay half transparent.
        SetProjectileOpacity(g.guidedNode, 1.0f, 0);
        g.guidedNode = nullptr;
        // The camera's translation was relative to the projectile, so it needs a world placement
        // again.
        Fixed(v);
        PlayerShowGreenTint(0);
        vModZoneSetClear(&g.cameraZones);
        *vModGetZoneFilter() = g.cameraZones;
      } else if (cur == 2) {
        m = s.prevCamMode;
        // A mission whose sky is the cleared background keeps its clear.
        qVidSetClearScreen(g.savedClear);
        Fixed(v);
      }
      break;
    default:
      break;
  }
  // Mode 8 returns to the mode stored here, so it is written only after the switch has read the
  // old value.
  s.prevCamMode = cur;
  s.camMode = m;
  // Only chase (1) and first person (0) are stored in the settings; the other modes leave the
  // stored choice alone.
  if (m == 1) CfgSetCameraMode(1);
  if (m == 3) CfgSetCameraMode(0);
}

void PlayerCamResetLook() {
  if (CVehicle* player = VehiclePlayer()) player->ResetCameraLook();
  // Each call also flips the steering mode between 0 and 1.
  CfgSetSteeringMode(CfgGetSteeringMode() != 0 ? 0 : 1);
}

void PlayerCamAttach() {
  CVehicle* player = VehiclePlayer();
  if (player == nullptr || player->state == nullptr) return;
  player->state->hasCamera = 1;
  VehicleSetCamera(player);
}

int32 PlayerCamRelease() {
  // In a network game the camera stays with its vehicle and the nonzero setting is returned; 0
  // means it was released or had no vehicle.
  if (const int32 network = CfgGetNetwork(); network != 0) return network;
  if (CVehicle* camera = VehicleCamera()) {
    if (camera->state != nullptr) camera->state->hasCamera = 0;
    VehicleSetCamera(nullptr);
  }
  return 0;
}

void PlayerCamRequestReset() { g.resetPending = 1; }

void PlayerCameraMissionStart() {
  g.resetPending = 0;
  g.guidedNode = nullptr;
  if (vwNode* camera = CameraNode()) {
    vwCameraSetTranslate(camera, 0.0f, 0.0f, 0.0f);
    vwCameraSetRotate(camera, 0.0f, 0.0f, 0.0f);
  }
  vwNode* world = CMission::State().world;
  // The search runs again for each mission, as the node belongs to that mission's world. World and
  // player must exist before this call, or the horizon stays null and the zones start empty.
  g.horizon = world != nullptr ? vwNodeFindDescendant(world, "horizon") : nullptr;
  CVehicle* player = VehiclePlayer();
  if (player != nullptr && player->state != nullptr) {
    g.cameraZones = player->state->zones;
  } else {
    vModZoneSetClear(&g.cameraZones);
  }
}

// This points into the module's own state, so the contents change with later updates; copy the set
// to keep it.
vModZoneSet* PlayerCameraZones() { return &g.cameraZones; }
