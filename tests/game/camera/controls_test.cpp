// The player's controls read into the tank: one table of input situations over a fake command
// table and mouse record, then the fire intervals over time and the turn to the aim point.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/player_controls.h"
#include "game/vehicle_types.h"
#include "tests/game/camera/player_fixture.h"

namespace {

using ktest::PlayerOnMission1;

// Bits of a fake command's state. A press is the event of going down and a hold is the lasting
// state; the beam steps below depend on the difference, since an empty beam answers to kPressed
// but not to kHeld.
enum : u32 { kPressed = 1, kHeld = 2 };

// One row of the table: given changes the vehicle, the inputs or the settings after the common
// reset, then the controls are read once, and expect sees the resulting state.
struct ControlCase {
  const char* name;
  int32 options;  // GameCtlOptions bits: 1 throttle lever, 2 steering, 4 aim cursor
  std::function<void(CVehicle*, ktest::FakeInput&)> given;
  std::function<void(const CVehicleState&)> expect;
};

class Controls : public PlayerOnMission1 {};

TEST_F(Controls, ReadPlayerControlsTurnsTheInputsIntoTheVehicle) {
  const ControlCase cases[] = {
      {"controls off change nothing", 0,
       [](CVehicle* v, ktest::FakeInput& in) {
         // The loop enables the controls before given runs, so this row can switch them off and
         // the next row gets them back.
         VehicleSetControlsEnabled(0);
         v->state->throttle = 0.3f;
         in.commands = {{PCMD_FORWARD, kHeld}, {PCMD_LEFT, kHeld}, {PCMD_PRIMARY, kPressed}, {PCMD_FACE_AIM, kPressed}};
       },
       [](const CVehicleState& s) {
         EXPECT_FLOAT_EQ(s.throttle, 0.3f);
         EXPECT_EQ(s.steer, 0.0f);
         EXPECT_EQ(s.fireRequest, 0);
         EXPECT_EQ(s.faceRequest, 0);
       }},
      {"spring throttle", 0, [](CVehicle*, ktest::FakeInput& in) { in.commands = {{PCMD_BACK, kHeld}}; },
       [](const CVehicleState& s) {
         EXPECT_EQ(s.throttle, -1.0f);
         EXPECT_EQ(s.throttleApplied, -1.0f);
       }},
      {"spring throttle let go", 0, [](CVehicle* v, ktest::FakeInput&) { v->state->throttle = 1.0f; },
       [](const CVehicleState& s) { EXPECT_EQ(s.throttle, 0.0f); }},
      {"throttle lever moves by the frame time", 1,
       [](CVehicle* v, ktest::FakeInput& in) {
         // A held key moves the lever by one unit a second, so a single 1/60 s frame adds 1/60 to
         // 0.5. Without the lever option the same key state would set the full throttle at once.
         v->state->throttle = 0.5f;
         in.commands = {{PCMD_FORWARD, kHeld}};
       },
       [](const CVehicleState& s) { EXPECT_FLOAT_EQ(s.throttle, 0.5f + 1.0f / 60.0f); }},
      {"throttle lever stays and is held to 1", 1, [](CVehicle* v, ktest::FakeInput&) { v->state->throttle = 1.4f; },
       [](const CVehicleState& s) { EXPECT_EQ(s.throttle, 1.0f); }},
      {"key steering", 0, [](CVehicle*, ktest::FakeInput& in) { in.commands = {{PCMD_RIGHT, kPressed}}; },
       [](const CVehicleState& s) {
         EXPECT_EQ(s.steer, -1.0f);
         EXPECT_EQ(s.steerApplied, -1.0f);
       }},
      {"mouse beyond the zone steers", 0,
       [](CVehicle*, ktest::FakeInput& in) {
         // The expected steer fits a zone ending at 0.9 with the rest stretched to full range:
         // (0.95 - 0.9) / 0.1 = 0.5, negative because right is negative, as with the key. The next
         // row's -0.85 lies inside that zone.
         in.mouse.nx = 0.95f;
         in.mouse.ny = -0.2f;
       },
       [](const CVehicleState& s) {
         EXPECT_NEAR(s.steer, -0.5f, 1e-5f);
         EXPECT_FLOAT_EQ(s.aimInput[0], 0.95f);
         EXPECT_FLOAT_EQ(s.aimDelta[1], -0.2f);
       }},
      {"mouse inside the zone does not", 0, [](CVehicle*, ktest::FakeInput& in) { in.mouse.nx = -0.85f; },
       [](const CVehicleState& s) { EXPECT_EQ(s.steer, 0.0f); }},
      {"steering mode leaves the mouse to the camera", 2, [](CVehicle*, ktest::FakeInput& in) { in.mouse.nx = 1.0f; },
       [](const CVehicleState& s) { EXPECT_EQ(s.steer, 0.0f); }},
      {"cursor pinned at the edge steers by motion", 4,
       [](CVehicle* v, ktest::FakeInput& in) {
         // The previous aim and the new cursor position are both 1.0, so the cursor is stuck at
         // the edge while the mouse still reports 10 counts. That motion becomes steering at 0.03
         // a count, hence -0.3.
         v->state->aimInput[0] = 1.0f;
         in.mouse.nx = 1.0f;
         in.mouse.dx = 10;
       },
       [](const CVehicleState& s) { EXPECT_NEAR(s.steer, -0.3f, 1e-6f); }},
      {"cursor moving inside its area does not steer", 4,
       [](CVehicle*, ktest::FakeInput& in) {
         in.mouse.nx = 0.5f;
         in.mouse.dx = 10;
       },
       [](const CVehicleState& s) { EXPECT_EQ(s.steer, 0.0f); }},
      {"joystick steers, throttles and twists", 0,
       [](CVehicle*, ktest::FakeInput& in) {
         CfgSetJoystick(1);
         in.joystickPresent = true;
         // The scale is 0.001 a count: lX 500 gives 0.5 and lY -1000 gives -1. Steer and throttle
         // take the opposite sign of their axis, while twist keeps it, so lRz 250 stays 0.25.
         for (qInJoyAxis& a : in.axes.axis) a.scale = 2.0f / 2000.0f;
         in.joystick.lX = 500;
         in.joystick.lY = -1000;
         in.joystick.lZ = -1000;
         in.joystick.lRz = 250;
       },
       [](const CVehicleState& s) {
         EXPECT_FLOAT_EQ(s.steer, -0.5f);
         EXPECT_FLOAT_EQ(s.throttle, 1.0f);
         EXPECT_FLOAT_EQ(s.twist, 0.25f);
         // The aim height follows Y smoothly: one 1/60 s step of rate 3.2.
         EXPECT_GT(s.aimInput[1], 0.03f);
         // A smooth step from 0 towards 1 covers 1 - e^(-3.2/60), about 0.052, which the two
         // bounds enclose.
         EXPECT_LT(s.aimInput[1], 0.07f);
       }},
      {"no sub pitch below 10 units a second", 0,
       [](CVehicle* v, ktest::FakeInput& in) {
         v->currentMode->modal->modeId = VMODE_SUB;
         // Forward is negative z in the vehicle's own frame, so this is 9 units a second ahead,
         // just under the threshold; the next row uses 12.
         v->state->localVelocity.z = -9.0f;
         in.mouse.ny = 1.0f;
       },
       [](const CVehicleState& s) { EXPECT_EQ(s.pitchInput, 0.0f); }},
      {"sub pitch at speed", 0,
       [](CVehicle* v, ktest::FakeInput& in) {
         v->currentMode->modal->modeId = VMODE_SUB;
         v->state->localVelocity.z = -12.0f;
         in.mouse.ny = 0.95f;
       },
       [](const CVehicleState& s) { EXPECT_NEAR(s.pitchApplied, -0.5f, 1e-5f); }},
      {"look reset", 0,
       [](CVehicle* v, ktest::FakeInput& in) {
         v->state->lookYaw = 0.7f;
         in.commands = {{PCMD_LOOK_RESET, kPressed}};
       },
       [](const CVehicleState& s) { EXPECT_EQ(s.lookYaw, 0.0f); }},
  };
  // Rows must not depend on each other's leftovers. The state is restored as a whole, but the mode
  // id lives in the mode's own record outside it and needs a separate copy.
  const CVehicleState initial = *s_;
  const int32 modeId = player_->currentMode->modal->modeId;
  for (const ControlCase& c : cases) {
    SCOPED_TRACE(c.name);
    *s_ = initial;
    player_->currentMode->modal->modeId = modeId;
    Input() = ktest::FakeInput();
    VehicleSetControlsEnabled(1);
    CfgSetJoystick(0);
    // Bit 0x8 is set in every row, on top of the bits the row asks for.
    CfgSetGameCtlOptions(c.options | 0x8);
    c.given(player_, Input());
    player_->ReadPlayerControls();
    c.expect(*s_);
  }
  player_->currentMode->modal->modeId = modeId;
}

// Holding fire over two seconds of game time: one shot per interval; the hidden vehicle and the
// secondary weapon before the mode change's end never fire; a beam burns while it has ammunition.
TEST_F(Controls, FireRequestsKeepTheSlotsIntervals) {
  VehicleSetControlsEnabled(1);
  WeaponDef gun{};
  // The slots keep the address of this local weapon, so later changes to gun.flags reach both the
  // primary and the secondary slot.
  WeaponSlot& primary = s_->weaponRows[2].left;
  primary.weapon = &gun;
  primary.ammo = 50.0f;
  primary.fireInterval = 0.5f;
  // A time already past lets the very first frame fire.
  primary.nextFireTime = 0.0f;
  s_->primarySlot = &primary;
  Input().commands = {{PCMD_PRIMARY, kHeld}};
  int32 shots = 0;
  for (int32 frame = 0; frame < 120; ++frame) {
    VehicleSimSetStep(1.0f / 60.0f, 10.0f + frame / 60.0f);
    player_->ReadPlayerControls();
    shots += s_->fireRequest;
    s_->fireRequest = 0;  // the weapon update serves it
  }
  // Time runs from 10.0 to just under 12.0, so shots fall at 10.0, 10.5, 11.0 and 11.5; the one
  // due at 12.0 would need a 121st frame.
  EXPECT_EQ(shots, 4);

  // The row-1 left slot and the stealth vehicle's index 0 never fire.
  s_->primarySlot = &s_->weaponRows[1].left;
  s_->weaponRows[1].left = primary;
  // The copy carries the next shot time of 12.0, still ahead of the clock. Clearing it leaves the
  // row as the only reason to refuse; otherwise the interval alone would make this check pass.
  s_->weaponRows[1].left.nextFireTime = 0.0f;
  player_->ReadPlayerControls();
  EXPECT_EQ(s_->fireRequest, 0);
  s_->primarySlot = &primary;
  // Ready again for the same reason: only index 0 may hold the shot back here.
  primary.nextFireTime = 0.0f;
  s_->index = 0;
  player_->ReadPlayerControls();
  EXPECT_EQ(s_->fireRequest, 0);
  s_->index = 1;

  // A beam: on while held with ammunition; empty, only on the press itself.
  gun.flags = QWEP_FLAG_BEAM;
  player_->ReadPlayerControls();
  EXPECT_EQ(s_->fireRequest, 1);
  primary.ammo = 0.0f;
  player_->ReadPlayerControls();
  // Nothing clears the request between these reads, so the drop from 1 to 0 shows that the read
  // itself withdraws a beam's request.
  EXPECT_EQ(s_->fireRequest, 0);
  Input().commands = {{PCMD_PRIMARY, kPressed}};
  player_->ReadPlayerControls();
  EXPECT_EQ(s_->fireRequest, 1);
  Input().commands = {};
  player_->ReadPlayerControls();
  EXPECT_EQ(s_->fireRequest, 0);

  // The secondary weapon waits for the end of a mode change.
  WeaponSlot& secondary = s_->weaponRows[3].right;
  secondary.weapon = &gun;
  secondary.ammo = 5.0f;
  secondary.fireInterval = 1.0f;
  s_->secondarySlot = &secondary;
  // Two clocks are involved: the mode change ends by qFrameClock.gameTime, while the slot's next
  // shot is counted from simNow.
  s_->modeChangeTime = qFrameClock.gameTime + 0.5f;
  Input().commands = {{PCMD_SECONDARY, kHeld}};
  player_->ReadPlayerControls();
  EXPECT_EQ(s_->secondaryFireRequest, 0);
  // An end time equal to the current time already counts as over.
  s_->modeChangeTime = qFrameClock.gameTime;
  player_->ReadPlayerControls();
  EXPECT_EQ(s_->secondaryFireRequest, 1);
  EXPECT_FLOAT_EQ(secondary.nextFireTime, simNow + 1.0f);
  // A guided projectile in flight: the trigger steers it instead.
  s_->weaponState = 128;
  player_->ReadPlayerControls();
  EXPECT_EQ(s_->aimOverride, 1);
  Input().commands = {{PCMD_PRIMARY, kPressed}, {PCMD_MINE, kPressed}};
  // With the beam flag gone and the guided state still set, a primary press asks for the guided
  // view, and the mine key asks for detonation.
  gun.flags = 0;
  player_->ReadPlayerControls();
  EXPECT_EQ(s_->guidedViewRequest, 1);
  EXPECT_EQ(s_->mineDetonateRequest, 1);
}

TEST_F(Controls, TurningToTheAimPointHoldsTheCameraOffset) {
  VehicleSetControlsEnabled(1);
  // The aim point is 30 units along +x at the vehicle's own height, so the normalized direction is
  // (1, 0, 0).
  s_->aimPoint = Vec3{s_->position.x + 30.0f, s_->position.y, s_->position.z};
  Input().commands = {{PCMD_FACE_AIM, kPressed}};
  player_->ReadPlayerControls();
  EXPECT_EQ(s_->faceRequest, 1);
  EXPECT_NEAR(s_->lookDir.x, 1.0f, 1e-6f);
  EXPECT_EQ(s_->lookDir.y, 0.0f);
  EXPECT_EQ(s_->camMode, 4);
  EXPECT_EQ(s_->prevCamMode, 1);
  Vec3 camera{};
  vwCameraGetTranslate(CMission::State().camera, &camera.x, &camera.y, &camera.z);
  // The camera's world offset from the vehicle is stored at the moment of the request, together
  // with the chase distance negated, so mode 4 has a fixed offset to work from while the vehicle
  // turns.
  EXPECT_FLOAT_EQ(s_->camChase[0].x, camera.x - s_->position.x);
  EXPECT_FLOAT_EQ(s_->camChase[1].x, -s_->camBack[2]);
}

}  // namespace
