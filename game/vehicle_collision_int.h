// vehicle_collision_int: what the collision pass and the ground probes share inside the module.
// Main thread only.
#pragma once

#include "qMath/qmath_types.h"
#include "qModel/qmodel.h"
#include "qtypes.h"

struct CVehicle;
struct vClsDIHit;
struct vwNode;

namespace vcoll {

vwNode* World();
// p through m (row vectors: p.x r0 + p.y r1 + p.z r2 + t).
Vec3 Transform(const Matrix3x4& m, const Vec3& p);

// The global zone filter set to a vehicle's zones for one query, and put back after it.
class ZoneFilterScope {
 public:
  explicit ZoneFilterScope(const vModZoneSet& zones);
  ~ZoneFilterScope();
  ZoneFilterScope(const ZoneFilterScope&) = delete;
  ZoneFilterScope& operator=(const ZoneFilterScope&) = delete;

 private:
  vModZoneSet saved_;
};

// One node flag bit cleared for a query and put back as it was after it.
class FlagOff {
 public:
  FlagOff(vwNode* node, uint32 flag);
  ~FlagOff();
  FlagOff(const FlagOff&) = delete;
  FlagOff& operator=(const FlagOff&) = delete;

 private:
  vwNode* node_;
  uint32 flag_;
  uint32 was_ = 0;
};

// The collision points this frame's motion sweeps, bit i for point i.
uint32 ActiveMask(const CVehicle* v);
// The contact pool for a new round of v's contacts (its lists emptied), and the sorting of one
// hit of a segment from -> to into its lists; the pass and the stuck test are made of these.
void BeginContacts(CVehicle* v);
void Classify(CVehicle* v, const vClsDIHit& hit, const Vec3& from, const Vec3& to, int32 index);

}  // namespace vcoll
