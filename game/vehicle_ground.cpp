// vehicle_ground: the ground under a vehicle (the support-point and track probes and the
// ground choice of one point) and the placement operations.
#include <cmath>

#include "game/node_marks.h"
#include "game/player_camera.h"
#include "game/vehicle_collision.h"
#include "game/vehicle_collision_int.h"
#include "game/vehicle_types.h"
#include "qClass/qclass.h"
#include "qMath/qmath.h"
#include "qModel/vmod_init.h"

namespace {

// Finds the ground under a vehicle by one altitude query for a set of points, then chooses a
// height among the surfaces hit at each point. CVehicle::ProbeSupport and CVehicle::TrackProbe
// prepare the points and the step height, Probe runs the query and gathers the choices of
// ProbeGroundHeight, and the callers copy them into their own records. The zones hit under the
// first point are stored in the vehicle and filter its next probe, so a vehicle put elsewhere must
// have them reset, as VehicleSetPosition does. GroundHeightAt uses the same choice for a single
// free point.
constexpr float kProbeHeightLimit = 500.0f;

// Caps the reported count at vwDI_MAX_HITS and takes null or a negative count as 0; the loops over
// hits here rely on it for their bound.
int32 HitCount(const vClsDIResult* r) {
  if (!r || r->count <= 0) return 0;
  return r->count < vwDI_MAX_HITS ? r->count : vwDI_MAX_HITS;
}

// Both vehicles' models stay out of the probe (a vehicle is no ground for itself, nor for the
// player's); the track probe leaves them out afterwards too.
constexpr int32 kMaxProbePoints = VEHICLE_SUPPORT_POINTS;
// ProbeOut's arrays are sized for the support points but serve the track probe too, so the build
// must stop if that ever needs more.
static_assert(int32{TRACK_PROBE_POINTS} <= kMaxProbePoints);

// Only the first n entries of the three arrays are filled and the others stay uninitialised, so
// callers must copy no more than n.
struct ProbeOut {
  float ground[kMaxProbePoints];
  int32 chosen[kMaxProbePoints];
  int32 surface[kMaxProbePoints];
  float surfaceLevel = GROUND_NONE;
  float waterLevel = GROUND_NONE;
  int32 typeCounts[SURFACE_TYPES] = {};
  int32 moverCount = 0;
  vwNode* mover = nullptr;
};

void Probe(CVehicle* v, const Vec3* points, int32 n, float step, int32 waterNotGround, bool keepOut,
           vClsDIResult* results, ProbeOut* out) {
  CVehicleState* s = v->state;
  vwNode* self = s->modelNode;
  const CVehicle* player = VehiclePlayer();
  vwNode* playerModel = player && player->state ? player->state->modelNode : nullptr;
  // Without a world no query runs, and a count of 0 then makes each point's ground its own height.
  for (int32 i = 0; i < n; ++i) results[i].count = 0;
  if (vwNode* world = vcoll::World()) {
    if (self) vwNodeSetAltitudeSurface(self, 0);
    if (playerModel) vwNodeSetAltitudeSurface(playerModel, 0);
    {
      vcoll::ZoneFilterScope filter(s->zones);
      vClsDIAltitudePoints(world, points, n, kProbeHeightLimit, results);
    }
    // Writes 1 rather than a remembered value, so models that a track probe left out become ground
    // again after a support probe.
    if (!keepOut) {
      if (self) vwNodeSetAltitudeSurface(self, 1);
      if (playerModel) vwNodeSetAltitudeSurface(playerModel, 1);
    }
  }
  for (int32 i = 0; i < n; ++i) {
    const vClsDIResult& r = results[i];
    float level;
    out->ground[i] = ProbeGroundHeight(&r, points[i].y, step, waterNotGround, &out->chosen[i], &out->surface[i], &level);
    if (level > out->surfaceLevel) out->surfaceLevel = level;
    out->typeCounts[out->surface[i]]++;
    for (int32 h = 0; h < HitCount(&r); ++h) {
      // Looks at all hits and not just the chosen one, so the water level is known even where
      // water does not count as ground.
      if (SurfaceTypeOfHit(&r.hits[h]) == SURFACE_WATER && r.hits[h].point.y > out->waterLevel) {
        out->waterLevel = r.hits[h].point.y;
      }
    }
    // The chosen index is also 0 when no hit was within the step, so the count has to be checked
    // before it is used.
    const vClsDIHit* hit = HitCount(&r) > 0 ? &r.hits[out->chosen[i]] : nullptr;
    if (i == 0) {
      // With nothing under the first point the node loses its zone, but the last ground hit and
      // zones stay as they were.
      if (!hit) {
        if (self) vwNodeSetZoneID(self, vwNODE_NO_ZONE);
      } else {
        s->groundHit = *hit;
        // Only the height is taken from the surface; x and z are those of the probed point.
        s->groundHit.point.x = points[0].x;
        s->groundHit.point.z = points[0].z;
        s->zones = hit->zones;
        const vwNode* top = hit->node ? vwNodeGetTopNode(hit->node) : nullptr;
        const u8 zone = top && top->zoneID != vwNODE_NO_ZONE ? top->zoneID : hit->zones.ids[0];
        if (self) vwNodeSetZoneID(self, zone);
      }
    }
    if (hit && NodeGameWord(hit->node) != 0) {
      out->moverCount++;
      if (!out->mover) {
        vwNode* own = NodeUserNode(hit->node);
        out->mover = own ? own : hit->node;
      }
    }
  }
}

}  // namespace

// Takes the highest surface that lies at most step above y, and failing that the nearest one. With
// y 10, step 4 and surfaces at 2, 12 and 20, the one at 20 is too high and the ground is 12; with
// 20 alone it is 20.
float ProbeGroundHeight(const vClsDIResult* hits, float y, float step, int32 waterNotGround, int32* chosenOut,
                        int32* typeOut, float* levelOut) {
  int32 chosen = -1, nearest = -1, type = SURFACE_DEFAULT;
  float level = GROUND_NONE;
  bool surfaced = false;
  const int32 count = HitCount(hits);
  for (int32 i = 0; i < count; ++i) {
    const vClsDIHit& hit = hits->hits[i];
    const float h = hit.point.y;
    const int32 t = SurfaceTypeOfHit(&hit);
    // The engine's probe lists surfaces in model order, so of several the highest counts.
    if (t != SURFACE_DEFAULT && (!surfaced || h > level)) {
      level = h;
      type = t;
      surfaced = true;
    }
    // Skipped only after its level and type were noted above, so the water is still reported
    // though it is no ground.
    if (t == SURFACE_WATER && waterNotGround) continue;
    if (nearest < 0 || std::fabs(h - y) < std::fabs(hits->hits[nearest].point.y - y)) nearest = i;
    if (h - y <= step && (chosen < 0 || h > hits->hits[chosen].point.y)) chosen = i;
  }
  float ground;
  if (count == 0) {
    ground = y;
  } else if (chosen >= 0) {
    ground = hits->hits[chosen].point.y;
  } else if (nearest >= 0 && hits->hits[nearest].point.y > GROUND_NONE) {
    ground = hits->hits[nearest].point.y;
  } else {
    // Reached when there were hits but none usable, such as water alone while water is not ground.
    ground = GROUND_BOTTOMLESS;
  }
  if (chosenOut) *chosenOut = chosen >= 0 ? chosen : 0;
  // The type counts only while y is at most step above that surface: with y 10 and step 4, a
  // surface at 7 is reported and one at 5 is not.
  if (typeOut) *typeOut = y - level <= step ? type : SURFACE_DEFAULT;
  if (levelOut) *levelOut = level;
  return ground;
}

int32 CVehicle::ProbeSupport(int32 waterNotGround, SupportProbeResult* result) {
  if (!state || !currentMode || !currentMode->modal || !result) return 0;
  CVehicleState* s = state;
  const CVehicleModalData* modal = currentMode->modal;
  // The mode's own support count goes before the modal data's, and the result is held within the
  // array size.
  int32 n = currentMode->supportCount > 0 ? currentMode->supportCount : modal->platformCount;
  if (n > VEHICLE_SUPPORT_POINTS) n = VEHICLE_SUPPORT_POINTS;
  if (n < 0) n = 0;
  const bool sub = modal->modeId == VMODE_SUB;
  const float fall = s->velocity.y * simDt;
  for (int32 i = 0; i < n; ++i) {
    Vec3 p = vcoll::Transform(s->orientation, modal->platformPoints[i]);
    // Moves the point by this step's vertical travel, so the probe looks from where the vehicle is
    // about to be; the sub is probed where it is.
    if (!sub) p.y += fall;
    currentMode->supportWorld[i] = p;
  }
  // A fast fall widens the step, or a floor passed within one step would be refused as too high. A
  // fall of -6 gives 7, while a slow one keeps the minimum of 4.
  const float step = 1.0f - fall > 4.0f ? 1.0f - fall : 4.0f;
  vClsDIResult results[VEHICLE_SUPPORT_POINTS];
  ProbeOut out;
  Probe(this, currentMode->supportWorld, n, step, waterNotGround, false, results, &out);
  *result = SupportProbeResult{};
  for (int32 i = 0; i < n; ++i) result->ground[i] = out.ground[i];
  result->surfaceLevel = out.surfaceLevel;
  result->waterLevel = out.waterLevel;
  for (int32 t = 0; t < SURFACE_TYPES; ++t) result->typeCounts[t] = out.typeCounts[t];
  result->moverCount = out.moverCount;
  result->mover = out.mover;
  s->overWater = out.typeCounts[SURFACE_WATER] > 0 ? 1 : 0;
  s->overLava = out.typeCounts[SURFACE_LAVA] > 0 ? 1 : 0;
  return n;
}

void CVehicle::TrackProbe(TrackProbeRecord* probe) {
  if (!state || !probe) return;
  CVehicleState* s = state;
  // Any count other than the full set is treated as 4 and written back, so the caller reads the
  // number really probed.
  const int32 n = probe->count == TRACK_PROBE_POINTS ? TRACK_PROBE_POINTS : 4;
  probe->count = n;
  const float fall = -s->velocity.y * simDt;
  probe->stepHeight = fall > 4.0f ? fall : 4.0f;
  // A vehicle with the amphib ability may take water as its ground; for others the probe looks
  // past it.
  probe->waterNotGround = s->hasAmphib ? 0 : 1;
  ProbeOut out;
  Probe(this, probe->points, n, probe->stepHeight, probe->waterNotGround, true, probe->results, &out);
  for (int32 i = 0; i < n; ++i) {
    probe->chosen[i] = out.chosen[i];
    probe->ground[i] = out.ground[i];
    probe->surface[i] = out.surface[i];
  }
  if (n == TRACK_PROBE_POINTS) probe->ground[6] -= 0.2f;
  probe->waterLevel = out.waterLevel;
  probe->moverCount = out.moverCount;
  probe->mover = out.mover;
  for (int32 t = 0; t < SURFACE_TYPES; ++t) probe->typeCounts[t] = out.typeCounts[t];
  s->overWater = out.typeCounts[SURFACE_WATER];
  s->overLava = out.typeCounts[SURFACE_LAVA] > 0 ? 1 : 0;
}

void GroundHeightAt(Vec3* point) {
  vwNode* world = vcoll::World();
  if (!point || !world) return;
  vClsDIResult result;
  result.count = 0;
  vClsDIAltitudePoints(world, point, 1, kProbeHeightLimit, &result);
  // The height is replaced in place. With y 10 a surface at 11.5 is accepted, and one at 13 only
  // if none lies at 12 or below; no hit leaves y unchanged.
  point->y = ProbeGroundHeight(&result, point->y, 2.0f, 0, nullptr, nullptr, nullptr);
}

void VehicleSetPosition(CVehicle* vehicle, const Vec3* position, float yaw) {
  if (!vehicle || !vehicle->state || !position) return;
  CVehicleState* s = vehicle->state;
  s->position = *position;
  s->angles[1] = yaw;
  // The previous position is moved along, so the jump does not look like movement within one step.
  s->prevMatrix.m[9] = position->x;
  s->prevMatrix.m[10] = position->y;
  s->prevMatrix.m[11] = position->z;
  vModZoneSet* cameraZones = PlayerCameraZones();
  // The cleared set goes to the filter and to the vehicle, since zones from the old place could
  // hide the ground at the new one.
  vModZoneSetClear(cameraZones);
  *vModGetZoneFilter() = *cameraZones;
  s->zones = *cameraZones;
}

void VehicleSyncToModel(CVehicle* vehicle) {
  if (!vehicle || !vehicle->state || !vehicle->state->modelNode) return;
  vwNode* model = vehicle->state->modelNode;
  Vec3 p{0.0f, 0.0f, 0.0f}, angles{0.0f, 0.0f, 0.0f};
  // A failed read leaves the vehicle where it stands.
  if (vwObject3DGetTranslate(model, &p.x, &p.y, &p.z) != vwSTATUS_OK) return;
  vwObject3DGetRotate(model, &angles.x, &angles.y, &angles.z);
  VehicleSetPosition(vehicle, &p, angles.y);
}

int32 NearestRemainingHit(const vClsDIResult* results, int32 count, const Vec3* ref, Vec3* out) {
  if (!results || !ref || !out) return 0;
  const vClsDIHit* best = nullptr;
  float bestSq = 0.0f;
  for (int32 r = 0; r < count; ++r) {
    for (int32 h = 0; h < HitCount(&results[r]); ++h) {
      const vClsDIHit& hit = results[r].hits[h];
      // A hit with a null node counts as removed. Squared distances are enough for comparing, a
      // tie keeps the earlier hit, and out is untouched when none remains.
      if (!hit.node) continue;
      const float d = qMthDistanceSq(&hit.point, ref);
      if (!best || d < bestSq) {
        best = &hit;
        bestSq = d;
      }
    }
  }
  if (!best) return 0;
  *out = best->point;
  return 1;
}
