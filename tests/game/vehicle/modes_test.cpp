// The mode changes: cooldowns, abilities, the forced rules, transitions and trails.
#include <filesystem>

#include "game/vehicle_modes.h"

#include "platform/fs/fs.h"
#include "qEffect/qeffect.h"
#include "qEffect/qeff_types.h"
#include "qImage/qimg_texture.h"
#include "qInterp/qinterp.h"
#include "qReader/qreader.h"
#include "tests/game/vehicle/vehicle_fixture.h"
#include "tests/support/support.h"
#include "tools/animc/animc.h"

namespace vehtest {
namespace {

// Each animation runs until stopped (a long wait), so a start shows as the running state.
constexpr const char* kAnims = R"({ ANIMATIONS {
  { NAME exhaust ROOT trail SEQUENCES { { EVENTS { { NOP AT 1000 } } } } }
  { NAME wake ROOT trail SEQUENCES { { EVENTS { { NOP AT 1000 } } } } }
  { NAME bubbles ROOT trail SEQUENCES { { EVENTS { { NOP AT 1000 } } } } }
  { NAME a2t ROOT trail SEQUENCES { { EVENTS { { NOP AT 1000 } } } } }
  { NAME t2h ROOT trail SEQUENCES { { EVENTS { { NOP AT 1000 } } } } } } })";

// Gives each test one vehicle with five modes, starting in track mode with its exhaust trail
// running, and a set of small animations. A test changes the mode through the VehicleTo functions,
// moves the clock with Later to get past a cooldown, and reads the mode and the running
// animations.
class ModesTest : public VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    // The order matters: the reader and the effects are started before anything is loaded, and the
    // search paths are set before the animation file is asked for by its bare name.
    qRdrInit(nullptr);
    ASSERT_EQ(qEffInit(), 0);
    qIntPathSetBase(dir_.str().c_str());
    qIntPathSetRoots(QINT_PATH_READ, dir_.str().c_str());
    qEffSetWorld(scene_.world);
    // The animations name "trail" as their root, so a node of that name is put in the world.
    Box("trail", {0, 0, 0}, {1, 1, 1});
    std::vector<uint8_t> bytes;
    std::string error;
    // The text is compiled to the binary form and written to the temporary folder, where the
    // loader then finds it.
    ASSERT_TRUE(AnimcCompile(kAnims, "m.anim.txt", {}, &bytes, &error)) << error;
    ASSERT_TRUE(plat::WriteFileAtomic(dir_.str() + "/m.anim", bytes.data(), bytes.size()));
    AnimSetQBDFile("m.anim");
    ASSERT_EQ(qEffLoadAnims(nullptr), 0);
    // The order fixes the indices used below: modals_[0] is track and modals_[1] amphib.
    const int32 ids[5] = {VMODE_TRACK, VMODE_AMPHIB, VMODE_HOVER, VMODE_SUB, VMODE_FLY};
    for (int32 i = 0; i < 5; ++i) modals_[i] = BoxModal(ids[i]);
    // Possible only after the load, since the animations are looked up by name.
    modals_[1].transitions[VTRANS_A2T][1] = qEffAnimFind("a2t");
    modals_[0].transitions[VTRANS_T2H][0] = qEffAnimFind("t2h");
    v_ = Vehicle({64, 0, -64}, 0.0f, &modals_[0]);
    // Starts at 1, because the vehicle was created with modals_[0] as its first mode.
    for (int32 i = 1; i < 5; ++i) v_->AddMode()->modal = &modals_[i];
    CVehicleState* s = v_->state;
    s->hasAmphib = s->hasHover = s->hasSub = 1;
    s->exhaustAnim = qEffAnimFind("exhaust");
    s->wakeAnim = qEffAnimFind("wake");
    s->bubbleAnim = qEffAnimFind("bubbles");
    s->exhaustRun = qEffAnimStart(s->exhaustAnim, s->modelNode);
    VehicleSetSoundOps(ktest::SilentVehicleSounds());
  }
  // Takes things down in roughly the reverse order, the base last, so the world and the vehicle
  // are still there while the modes and effects shut down.
  void TearDown() override {
    VehicleModesShutdown();
    qEffFreeAnims();
    qEffShutdown();
    qRdrShutdown();
    qIntPathReset();
    VehicleTest::TearDown();
  }
  int32 Mode() const { return v_->currentMode->modal->modeId; }
  // The clock moves on by dt seconds.
  static void Later(float dt) { VehicleSimSetStep(0.05f, simNow + dt); }
  static bool Running(const char* name) { return qEffAnimFind(name)->state == ANIM_STATE_RUNNING; }
  // Puts the vehicle in the mode at once, its cooldown over.
  void Put(int32 mode) {
    // Selects the mode directly, past the rules that the VehicleTo functions apply, so a test can
    // start in a mode it could not reach from track. A modeChangeTime of 0 lies in the past, so
    // the next change is not held back.
    v_->SelectMode(mode);
    v_->state->modeChangeTime = 0.0f;
  }

  ktest::TempDir dir_;
  // The vehicle's modes point into this array, so it has to last as long as the vehicle.
  CVehicleModalData modals_[5];
  CVehicle* v_ = nullptr;
};

// The first refusal comes at the very time of the change to hover. After 1.01 s each next change
// is allowed, up to the flight. That one still refuses at 4.9 s and allows at 5.1 s.
TEST_F(ModesTest, CooldownAfterAChangeAndLongerAfterFlying) {
  ASSERT_EQ(VehicleToHover(v_, 0), 1);
  EXPECT_EQ(VehicleToTrack(v_, 0), 0) << "within a second of the last change";
  Later(1.01f);
  ASSERT_EQ(VehicleToTrack(v_, 0), 1);
  Later(1.01f);
  ASSERT_EQ(VehicleToFly(v_), 1);
  Later(4.9f);
  EXPECT_EQ(VehicleToTrack(v_, 0), 0) << "a flight holds the next change for 5 s";
  Later(0.2f);
  EXPECT_EQ(VehicleToTrack(v_, 0), 1);
  EXPECT_EQ(Mode(), VMODE_TRACK);
}

TEST_F(ModesTest, APeersChangeWithinTheCooldownHappensWithItsTransitions) {
  Put(VMODE_AMPHIB);
  // A cooldown is left running for one more second, in which VehicleToTrack would refuse.
  // VehicleSetMode changes anyway and plays the transition as usual.
  v_->state->modeChangeTime = simNow + 1.0f;
  VehicleSetMode(v_, VMODE_TRACK, 0);
  EXPECT_EQ(Mode(), VMODE_TRACK);
  EXPECT_TRUE(Running("a2t"));
  EXPECT_FLOAT_EQ(v_->state->modeChangeTime, simNow + 1.0f);
}

// Which changes each starting state allows; every case starts with its cooldown over.
struct RuleCase {
  const char* name;
  int32 from;
  int32 overLava, reachedLand, hasSub;
  // A plain function pointer; a lambda without captures converts to it, so each row can fix its
  // own extra arguments.
  int32 (*change)(CVehicle*);
  int32 want;     // the change's result
  int32 wantMode; // the mode afterwards
};

class ModeRules : public ModesTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(ModeRules, AllowOrRefuse) {
  const RuleCase& c = GetParam();
  Put(c.from);
  // Written after Put, so the change meets exactly the values of the row.
  v_->state->overLava = c.overLava;
  v_->state->reachedLand = c.reachedLand;
  v_->state->hasSub = c.hasSub;
  const Vec3 before = v_->state->position;
  EXPECT_EQ(c.change(v_), c.want);
  EXPECT_EQ(Mode(), c.wantMode);
  // Only a real dive from the surface moves the vehicle: 4.1 down at once, then on downwards at 3.
  if (c.from == VMODE_AMPHIB && c.wantMode == VMODE_SUB) {
    EXPECT_FLOAT_EQ(v_->state->position.y, before.y - 4.1f) << "the dive drops it below the surface";
    EXPECT_FLOAT_EQ(v_->state->localVelocity.y, -3.0f);
  }
}

// A sub goes to track or hover only if the last argument forces it, and to amphib only if the
// second argument does not keep it submerged. Asking a sub to become a sub succeeds without a
// change. Diving needs the ability, amphib mode and water still ahead: from track it is refused,
// and once land is reached only driving on is left.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeRules,
    ::testing::Values(
        RuleCase{"HoverOverLavaStays", VMODE_HOVER, 1, 0, 1, [](CVehicle* v) { return VehicleToTrack(v, 0); }, 0,
                 VMODE_HOVER},
        RuleCase{"HoverOffLavaLands", VMODE_HOVER, 0, 0, 1, [](CVehicle* v) { return VehicleToTrack(v, 0); }, 1,
                 VMODE_TRACK},
        RuleCase{"SubToTrackOnlyForced", VMODE_SUB, 0, 0, 1, [](CVehicle* v) { return VehicleToTrack(v, 0); }, 0,
                 VMODE_SUB},
        RuleCase{"SubToTrackForced", VMODE_SUB, 0, 0, 1, [](CVehicle* v) { return VehicleToTrack(v, 1); }, 1,
                 VMODE_TRACK},
        RuleCase{"SubToHoverOnlyForced", VMODE_SUB, 0, 0, 1, [](CVehicle* v) { return VehicleToHover(v, 0); }, 0,
                 VMODE_SUB},
        RuleCase{"SubStaysSubmerged", VMODE_SUB, 0, 0, 1, [](CVehicle* v) { return VehicleToAmphib(v, 1, 0); }, 0,
                 VMODE_SUB},
        RuleCase{"SubSurfaces", VMODE_SUB, 0, 0, 1, [](CVehicle* v) { return VehicleToAmphib(v, 0, 0); }, 1,
                 VMODE_AMPHIB},
        RuleCase{"AlreadyASub", VMODE_SUB, 0, 0, 1, [](CVehicle* v) { return VehicleToSub(v, 0); }, 1, VMODE_SUB},
        RuleCase{"TrackCannotDive", VMODE_TRACK, 0, 0, 1, [](CVehicle* v) { return VehicleToSub(v, 0); }, 0,
                 VMODE_TRACK},
        RuleCase{"AmphibDives", VMODE_AMPHIB, 0, 0, 1, [](CVehicle* v) { return VehicleToSub(v, 0); }, 1, VMODE_SUB},
        RuleCase{"LandReachedCannotDive", VMODE_AMPHIB, 0, 1, 1, [](CVehicle* v) { return VehicleToSub(v, 0); }, 0,
                 VMODE_AMPHIB},
        RuleCase{"LandReachedDrivesOn", VMODE_AMPHIB, 0, 1, 1, [](CVehicle* v) { return VehicleToTrack(v, 0); }, 1,
                 VMODE_TRACK},
        RuleCase{"NoSubAbility", VMODE_AMPHIB, 0, 0, 0, [](CVehicle* v) { return VehicleToSub(v, 0); }, 0,
                 VMODE_AMPHIB}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST_F(ModesTest, TrailsFollowTheMode) {
  ASSERT_EQ(VehicleToHover(v_, 0), 1);
  EXPECT_NE(v_->state->exhaustRun, nullptr) << "hover keeps the trail it came with";
  EXPECT_TRUE(Running("t2h"));
  // Also ends the cooldown that the change to hover began; the dive would be refused otherwise.
  Put(VMODE_AMPHIB);
  ASSERT_EQ(VehicleToSub(v_, 0), 1);
  EXPECT_EQ(v_->state->exhaustRun, nullptr);
  EXPECT_TRUE(Running("bubbles"));
  // The dive began a new cooldown, and surfacing has to wait for its end.
  Later(1.01f);
  ASSERT_EQ(VehicleToAmphib(v_, 0, 0), 1);
  EXPECT_EQ(v_->state->bubbleRun, nullptr);
  EXPECT_NE(v_->state->wakeRun, nullptr);
  EXPECT_TRUE(Running("wake"));
  EXPECT_EQ(v_->state->modeChanged, 1);
}

// Row 2 holds the fire weapon in use. Row 3 holds a harmless one, but its slot lacks the available
// flag, so the search goes on to the right side of row 4. The row's selected side has to follow,
// to agree with the primary slot.
TEST_F(ModesTest, DivingWithAFireWeaponSelectsTheNextUsableOne) {
  WeaponDef fire{}, gun{};
  fire.flags = QWEP_FLAG_CATCHES_FIRE;
  CVehicleState* s = v_->state;
  WeaponSlot& flamer = s->weaponRows[2].left;
  WeaponSlot& cannon = s->weaponRows[4].right;
  // Each slot stores its own row and side, so they must match the place in weaponRows it is taken
  // from.
  auto fill = [](WeaponSlot& slot, WeaponDef* weapon, int32 row, int32 side, uint32 flags) {
    slot.weapon = weapon;
    slot.row = row;
    slot.side = side;
    slot.flags = flags;
  };
  fill(flamer, &fire, 2, 0, WEAPON_SLOT_AVAILABLE);
  fill(cannon, &gun, 4, 1, WEAPON_SLOT_AVAILABLE);
  fill(s->weaponRows[3].left, &gun, 3, 0, 0);  // not carried
  s->primarySlot = &flamer;
  Put(VMODE_AMPHIB);
  ASSERT_EQ(VehicleToSub(v_, 0), 1);
  EXPECT_EQ(s->primarySlot, &cannon);
  EXPECT_EQ(s->weaponRows[4].selectedSide, 1);
}

// The dive is refused for two reasons: there is no sub ability, and the vehicle is still in track
// mode. The kickback is cleared and modeChanged set all the same, so modeChanged does not prove
// that the mode is a new one.
TEST_F(ModesTest, ARefusedDiveStillClearsTheKickback) {
  CVehicleState* s = v_->state;
  s->hasSub = 0;
  for (VehicleKickback& k : s->kickback) k.value = 0.7f;
  EXPECT_EQ(VehicleToSub(v_, 0), 0);
  for (const VehicleKickback& k : s->kickback) EXPECT_EQ(k.value, 0.0f);
  EXPECT_EQ(s->modeChanged, 1);
}

}  // namespace
}  // namespace vehtest
