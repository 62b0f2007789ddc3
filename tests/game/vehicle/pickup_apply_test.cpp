// What taking a pickup does to a vehicle: the table's effects, their refusals and the cheat codes'.
#include "game/pickup.h"
#include "game/vehicle_types.h"
#include "tests/game/vehicle/vehicle_fixture.h"

namespace vehtest {
namespace {

// One vehicle with a single usable weapon, the left slot of row 8, which is the slot the cases of
// type 13 fill. Its type's health and its own are both 100, so a health value doubles as a
// percentage in the cases.
class PickupApplyTest : public VehicleTest {
 protected:
  // The base SetUp comes first because it builds the scene that Vehicle() puts the vehicle into.
  void SetUp() override {
    VehicleTest::SetUp();
    common_.health = 100.0f;
    v_ = Vehicle({64, 0, -64});
    v_->state->health = 100.0f;
    // The ceiling for the ammunition cases: 48 plus 5 would be 53 and must stop at 50.
    missiles_.ammoLimit = 50.0f;
    WeaponSlot& rack = v_->state->weaponRows[8].left;
    rack.weapon = &missiles_;
    rack.row = 8;
    rack.flags = WEAPON_SLOT_AVAILABLE;
  }
  WeaponDef missiles_{};
  CVehicle* v_ = nullptr;
};

TEST_F(PickupApplyTest, EffectsAndRefusals) {
  struct Case {
    const char* what;
    int32 type, amount;
    // The lambdas capture nothing, so they convert to plain function pointers: before arranges the
    // state, after picks the one value to compare.
    void (*before)(CVehicleState*);
    int32 want;
    float (*after)(const CVehicleState*);
    float wantAfter;
  };
  // An amount of 0 means the type's own amount: nanite then repairs 50 to the full 100, while an
  // amount of 20 gives 70 of 100, a healthFraction of 0.7. A want of 0 marks a refusal, and the
  // value read afterwards shows that the state was left as it was.
  const Case cases[] = {
      {"nanite at full health stays", 34, 0, [](CVehicleState*) {}, 0,
       [](const CVehicleState* s) { return s->health; }, 100.0f},
      {"nanite repairs up to the type's health", 34, 0, [](CVehicleState* s) { s->health = 50.0f; }, 1,
       [](const CVehicleState* s) { return s->health; }, 100.0f},
      {"nanite repairs by its amount", 34, 20, [](CVehicleState* s) { s->health = 50.0f; }, 1,
       [](const CVehicleState* s) { return s->healthFraction; }, 0.7f},
      {"a third canister", 36, 0, [](CVehicleState* s) { s->canisters = 2; }, 1,
       [](const CVehicleState* s) { return float(s->canisters); }, 3.0f},
      {"a fourth canister is refused", 36, 0, [](CVehicleState* s) { s->canisters = 3; }, 0,
       [](const CVehicleState* s) { return float(s->canisters); }, 3.0f},
      {"no canister over the unlimited ones", 36, 0, [](CVehicleState* s) { s->canisters = 123456789; }, 0,
       [](const CVehicleState* s) { return float(s->canisters); }, 123456789.0f},
      {"ammunition up to its limit", 13, 5, [](CVehicleState* s) { s->weaponRows[8].left.ammo = 48.0f; }, 1,
       [](const CVehicleState* s) { return s->weaponRows[8].left.ammo; }, 50.0f},
      {"ammunition at its limit is refused", 13, 5, [](CVehicleState* s) { s->weaponRows[8].left.ammo = 50.0f; }, 0,
       [](const CVehicleState* s) { return s->weaponRows[8].left.ammo; }, 50.0f},
      {"the type's own amount", 13, 0, [](CVehicleState*) {}, 1,
       [](const CVehicleState* s) { return s->weaponRows[8].left.ammo; }, 3.0f},
      {"the sub ability", 39, 0, [](CVehicleState*) {}, 1,
       [](const CVehicleState* s) { return float(s->hasSub); }, 1.0f},
      {"full repair", 902, 0, [](CVehicleState* s) { s->health = 1.0f; }, 1,
       [](const CVehicleState* s) { return s->health; }, 100.0f},
      {"unlimited canisters", 903, 0, [](CVehicleState*) {}, 1,
       [](const CVehicleState* s) { return float(s->canisters); }, 123456789.0f},
      {"every weapon without limit", 901, 0, [](CVehicleState*) {}, 1,
       [](const CVehicleState* s) {
         // A slot that is still unavailable reads as 0 and fails the case. The expected 123456792
         // is 123456789 as a float, since floats of this size are 8 apart.
         return (s->weaponRows[9].right.flags & WEAPON_SLOT_AVAILABLE) != 0 ? s->weaponRows[9].right.ammo : 0.0f;
       },
       123456792.0f},
      {"an unknown type", 40, 0, [](CVehicleState*) {}, 0, [](const CVehicleState* s) { return s->health; }, 100.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CVehicleState* s = v_->state;
    // All cases share one vehicle, so the fields they touch are reset first. Slots that type 901
    // makes available stay so, which is harmless to the one case after it, as that reads only
    // health.
    s->health = 100.0f;
    s->healthFraction = 1.0f;
    s->canisters = 0;
    s->hasSub = 0;
    s->weaponRows[8].left.ammo = 0.0f;
    c.before(s);
    EXPECT_EQ(PickupApply(c.type, c.amount, v_), c.want);
    EXPECT_FLOAT_EQ(c.after(s), c.wantAfter);
  }
  // Reports pile up over the whole test, so the message of the last case can be looked for after
  // the loop.
  EXPECT_TRUE(Reported("Unhandled Pickup Type: 40"));
}

// Row 2 starts with its right side available, selected and primary. Taking the left side's weapon
// must move the ammunition, the selection and the primary slot over together.
TEST_F(PickupApplyTest, AWeaponTakesOverFromItsRowsOtherSide) {
  CVehicleState* s = v_->state;
  WeaponRow& mortars = s->weaponRows[2];
  mortars.right.row = mortars.left.row = 2;
  mortars.right.side = 1;
  mortars.right.flags = WEAPON_SLOT_AVAILABLE;
  mortars.right.ammo = 3.0f;
  mortars.selectedSide = 1;
  s->primarySlot = &mortars.right;
  int32 hemortar = -1;
  // The type is looked up by key, and the assertion stops the test before an unresolved id could
  // be applied.
  ASSERT_EQ(PickupTypeByKey("HEMORTAR_WEAPON", &hemortar), 1);
  ASSERT_EQ(PickupApply(hemortar, 0, v_), 1);
  EXPECT_NE(mortars.left.flags & WEAPON_SLOT_AVAILABLE, 0u);
  EXPECT_FLOAT_EQ(mortars.left.ammo, 3.0f);
  EXPECT_EQ(s->primarySlot, &mortars.left);
  EXPECT_EQ(mortars.selectedSide, 0);
}

TEST(PickupTypes, KeysMatchExactly) {
  int32 id = -1;
  EXPECT_EQ(PickupTypeByKey("PUP_SUB", &id), 1);
  EXPECT_EQ(id, 39);
  EXPECT_EQ(PickupTypeByKey("pup_sub", &id), 0);
  // The id still held 39 from the hit above, so 0 shows that a miss overwrites the output.
  EXPECT_EQ(id, 0);
  EXPECT_EQ(PickupFindType("NANO-CANISTER"), 36);
  // A type id is also its row's index, and ids outside the table on either side give null.
  for (int32 i = 0; i < PICKUP_TYPE_COUNT; ++i) EXPECT_EQ(PickupTypeRow(i)->typeId, i);
  EXPECT_EQ(PickupTypeRow(40), nullptr);
  EXPECT_EQ(PickupTypeRow(-1), nullptr);
}

}  // namespace
}  // namespace vehtest
