// vehicle_weapons_aim: the gun turned toward the aim point (turret yaw, gun pitch, the ballistic
// lift of gravity weapons) and the muzzle points of the launches.
//
// Matrices are row-vector: a body point p lands at p.x row0 + p.y row1 + p.z row2 + row3, and
// the vehicle looks along -row2 (qMthMatrixFromEuler).
#include <cmath>

#include "game/game_math.h"
#include "game/vehicle.h"
#include "game/vehicle_types.h"
#include "game/vehicle_weapons.h"
#include "qClass/qclass.h"
#include "qMath/qmath.h"
#include "qWeapon/qweapon.h"

namespace {

Vec3 Rotate(const Matrix3x4& m, const Vec3& p) {
  return Vec3{p.x * m.m[0] + p.y * m.m[3] + p.z * m.m[6], p.x * m.m[1] + p.y * m.m[4] + p.z * m.m[7],
              p.x * m.m[2] + p.y * m.m[5] + p.z * m.m[8]};
}

Vec3 Transform(const Matrix3x4& m, const Vec3& p) {
  const Vec3 r = Rotate(m, p);
  return Vec3{r.x + m.m[9], r.y + m.m[10], r.z + m.m[11]};
}

// World direction into the body's frame (the transpose of the rotation).
Vec3 Unrotate(const Matrix3x4& m, const Vec3& w) {
  return Vec3{w.x * m.m[0] + w.y * m.m[1] + w.z * m.m[2], w.x * m.m[3] + w.y * m.m[4] + w.z * m.m[5],
              w.x * m.m[6] + w.y * m.m[7] + w.z * m.m[8]};
}

// The rotation parts multiplied: a then b (row vectors).
Matrix3x4 Compose(const Matrix3x4& a, const Matrix3x4& b) {
  Matrix3x4 out{};
  for (int32 r = 0; r < 3; ++r) {
    const Vec3 row = Rotate(b, Vec3{a.m[3 * r], a.m[3 * r + 1], a.m[3 * r + 2]});
    out.m[3 * r] = row.x;
    out.m[3 * r + 1] = row.y;
    out.m[3 * r + 2] = row.z;
  }
  return out;
}

// The vertical component set to y with the vector kept unit: the horizontal part rescaled, or
// split evenly when there is none.
void SetVertical(Vec3* v, float y) {
  y = y > 1.0f ? 1.0f : (y < -1.0f ? -1.0f : y);
  const float rest = 1.0f - y * y;
  const float h = std::sqrt(v->x * v->x + v->z * v->z);
  if (h > 0.0f) {
    const float k = std::sqrt(rest) / h;
    v->x *= k;
    v->z *= k;
  } else {
    v->x = v->z = std::sqrt(rest * 0.5f);
  }
  v->y = y;
}

float Yaw(const Vec3& d) { return std::atan2(-d.x, -d.z); }
float Pitch(const Vec3& d) { return std::asin(d.y > 1.0f ? 1.0f : (d.y < -1.0f ? -1.0f : d.y)); }

Matrix3x4 Body(const CVehicleState* s) {
  Matrix3x4 m{};
  qMthMatrixFromEuler(&m, s->angles[0], s->angles[1], s->angles[2]);
  m.m[9] = s->position.x;
  m.m[10] = s->position.y;
  m.m[11] = s->position.z;
  return m;
}

Vec3 NodeTranslation(vwNode* node) {
  Vec3 t{0.0f, 0.0f, 0.0f};
  if (node != nullptr) vwObject3DGetTranslate(node, &t.x, &t.y, &t.z);
  return t;
}

// The turret's origin in the body's frame: the translations from the turret up to the model.
Vec3 TurretOrigin(const CVehicleState* s) {
  Vec3 sum{0.0f, 0.0f, 0.0f};
  int32 guard = 0;
  for (vwNode* n = s->turretNode; n != nullptr && n != s->modelNode && guard < 16; ++guard) {
    const Vec3 t = NodeTranslation(n);
    sum = Vec3{sum.x + t.x, sum.y + t.y, sum.z + t.z};
    n = n->parentCount > 0 ? n->parents[0] : nullptr;
  }
  return sum;
}

// The gun's world matrix for the current gunDirection: the body with the turret's yaw and the
// gun's pitch; launchOrigin (the pivot) as translation.
Matrix3x4 GunMatrix(CVehicleState* s, const Matrix3x4& body) {
  Matrix3x4 yaw{}, aim{};
  qMthMatrixFromEuler(&yaw, 0.0f, Yaw(s->gunDirection), 0.0f);
  qMthMatrixFromEuler(&aim, Pitch(s->gunDirection), Yaw(s->gunDirection), 0.0f);
  const Vec3 turret = TurretOrigin(s);
  const Vec3 gun = Rotate(yaw, s->gunOffset);
  s->launchOrigin = Transform(body, Vec3{turret.x + gun.x, turret.y + gun.y, turret.z + gun.z});
  Matrix3x4 m = Compose(aim, body);
  m.m[9] = s->launchOrigin.x;
  m.m[10] = s->launchOrigin.y;
  m.m[11] = s->launchOrigin.z;
  return m;
}

}  // namespace

void CVehicle::AimGun() {
  CVehicleState* s = state;
  if (s == nullptr || s->gunNode == nullptr || s->turretNode == nullptr) return;
  const float dt = simDt;
  const Matrix3x4 body = Body(s);
  GunMatrix(s, body);
  Vec3 desired{0.0f, 0.0f, -1.0f};
  const float d = qMthVecDirection(&s->launchOrigin, &s->aimPoint, &desired);
  if (d <= 0.0f) desired = Rotate(body, s->gunDirection);
  s->aimDistance = d;

  // Gravity weapons lob: higher the farther, and past their range only mines still try.
  s->ballisticLift = -1.0f;
  const WeaponDef* w = s->primarySlot != nullptr ? s->primarySlot->weapon : nullptr;
  if (w != nullptr && w->gravity > 0.0f && s->weaponState == WEAPON_READY && d > 0.0f) {
    const float fd = FastSqrt(qMthDistanceSq(&s->launchOrigin, &s->aimPoint));
    const float dy = (s->aimPoint.y - s->launchOrigin.y) / fd;
    bool lob = true;
    if (fd < w->range && w->range > 0.0f) {
      s->ballisticLift = dy + 0.24f * fd / w->range;
    } else if ((w->flags & QWEP_FLAG_MINE) != 0) {
      s->ballisticLift = dy + 0.24f;
    } else {
      lob = false;
    }
    if (lob) SetVertical(&desired, s->ballisticLift);
  }

  // The chase and cockpit views: an aim point behind the camera or on top of the vehicle would
  // swing the gun about, so it keeps its last direction (the controls clear the override).
  if (this == VehicleCamera() && (s->camMode == 1 || s->camMode == 3)) {
    const Vec3 toAim{s->aimPoint.x - s->camPosition.x, s->aimPoint.y - s->camPosition.y,
                     s->aimPoint.z - s->camPosition.z};
    const float ahead = toAim.x * s->camViewDir.x + toAim.y * s->camViewDir.y + toAim.z * s->camViewDir.z;
    if (ahead < 0.0f || qMthDistanceSq(&s->aimPoint, &s->position) < 9.0f) {
      desired = s->aimDirection;
      s->aimOverride = 1;
    }
  }

  Vec3 local = Unrotate(body, desired);
  const CVehicleModalData* modal = currentMode != nullptr ? currentMode->modal : nullptr;
  if (modal != nullptr) {
    if (local.y < modal->gunPitchLow) SetVertical(&local, modal->gunPitchLow);
    if (local.y > modal->gunPitchHigh) SetVertical(&local, modal->gunPitchHigh);
  }
  const float f = FastExp(-8.0f * dt);
  Vec3 g{f * s->gunDirection.x + (1.0f - f) * local.x, f * s->gunDirection.y + (1.0f - f) * local.y,
         f * s->gunDirection.z + (1.0f - f) * local.z};
  const float len = std::sqrt(g.x * g.x + g.y * g.y + g.z * g.z);
  if (len > 0.0f) s->gunDirection = Vec3{g.x / len, g.y / len, g.z / len};

  vwObject3DSetRotate(s->turretNode, 0.0f, Yaw(s->gunDirection), 0.0f);
  vwObject3DSetRotate(s->gunNode, Pitch(s->gunDirection), 0.0f, 0.0f);
  s->aimDirection = Rotate(body, s->gunDirection);
  s->turretMatrix = GunMatrix(s, body);
}

int32 CVehicle::ComputeMuzzle(WeaponSlot* slot, int32* cycle, Vec3* out) {
  CVehicleState* s = state;
  if (s == nullptr || cycle == nullptr || out == nullptr) return 2;
  if (slot == s->secondarySlot && s->modeChanged != 0) {
    FindGunNodes(0);
    s->modeChanged = 0;
  }
  if (s->gunNode == nullptr || s->turretNode == nullptr) {
    *out = s->launchOrigin = Vec3{s->position.x, s->position.y + 1.0f, s->position.z};
    s->aimDirection = s->forward;
    return 2;
  }
  const Matrix3x4 gun = GunMatrix(s, Body(s));
  s->turretMatrix = gun;
  int32 kick = 2;
  Vec3 local = s->firePointCentre;
  if (*cycle == 1) {
    local = s->firePointRight;
    kick = 1;
    *cycle = 2;
  } else if (*cycle == 2) {
    local = s->firePointLeft;
    kick = 0;
    *cycle = 1;
  } else if (slot != nullptr && slot->loaded != nullptr) {
    *out = s->launchOrigin;
    return 2;
  }
  // The launcher's kick pushes its point back along the barrel.
  local.z += s->kickback[kick].value;
  *out = Transform(gun, local);
  return kick;
}
