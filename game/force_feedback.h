// force_feedback: what the player feels through a force-feedback joystick (CQForceFeedback): a
// jolt when a weapon launches from a muzzle, a kick when the primary weapon fires, a push from
// the side of a wall the vehicle ran into or of a hit, and two continuous forces that follow the
// player vehicle's turning and pitching. Each is a constant force of the input module's
// joystick (qInJoyCreateEffect): direction in hundredths of a degree clockwise, 0 the side away
// from the player; gain 0..10000.
//
// One effect set exists at a time, made at every mission load by the player's controls
// (ForceFeedbackCreateSet): a new set stops and releases the one before. Every caller asks
// IsForceFeedbackOn first and plays nothing when it answers 0; with the Joystick setting off the
// set is still made and its continuous forces run at gain 0.
// A continuous force is sent only when its whole-number gain or direction changed, or after it
// was stopped (each send costs the device a call); the force felt is the same.
// Owns: the set and its effects, the smoothed pitch of the pitch force. Limits: an effect the
// device refuses stays null and everything asked of it does nothing. Main thread only.
#pragma once

#include "qInput/qinput.h"
#include "qMath/qmath_types.h"
#include "qtypes.h"

// What the forces read of the player's vehicle.
struct ForceFeedbackPlayer {
  Vec3 camDirection;  // from the camera to the vehicle
  float yawRate;
  float maxTurnRate;
  float pitch;  // the pitch angle, radians
  float simDt;  // the simulation step, seconds
};
// Fills *out and answers 1 while the player's vehicle exists, else 0.
using ForceFeedbackPlayerProbe = int32 (*)(ForceFeedbackPlayer* out);
// The probe the forces read the player through; null puts back the default, which reads the
// player's vehicle record (VehiclePlayer) and the tick's simDt. Without a player vehicle the
// directional and drive forces play nothing.
void ForceFeedbackSetPlayerProbe(ForceFeedbackPlayerProbe probe);

class CQForceFeedback {
 public:
  enum : int32 { JOLT, FIRE_KICK, COLLISION, HIT, STEER_FORCE, PITCH_FORCE, EFFECTS };

  // Creates the six effects in that order and starts the two continuous ones.
  CQForceFeedback();
  // Stops and releases every effect.
  ~CQForceFeedback();
  CQForceFeedback(const CQForceFeedback&) = delete;
  CQForceFeedback& operator=(const CQForceFeedback&) = delete;

  // Restarts the jolt. A weapon launched from a muzzle.
  void PlayJolt();
  // The primary weapon fired: gain strength (held to 0.25..1).
  void PlayFireKick(float strength);
  // The wall's normal, strength held to 0.2..1: pushes from the side the wall is on, seen from
  // the player's camera, in the horizontal plane.
  void PlayCollision(const Vec3& direction, float strength);
  // The unit vector from the hit point to the shooter, strength held to 0.25..1: pushes from
  // the shooter's side.
  void PlayHit(const Vec3& direction, float strength);
  // Once per dynamics step of the player's vehicle: the steering force sideways by the turn rate
  // (up to 75 %), the pitch force forward or back while the pitch changes faster than its
  // smoothed value follows.
  void UpdateDriveForces();
  // Stops every effect (the mission unloads, the window lost activation); the continuous forces
  // start again at their next update.
  void StopAll();

  qInEffect* Effect(int32 which) const { return which >= 0 && which < EFFECTS ? effects_[which].effect : nullptr; }

 private:
  struct Slot {
    qInEffect* effect = nullptr;
    int32 gain = 0, direction = 0;  // as last sent
    bool running = false;
  };
  // Gain and direction, then start.
  void Send(Slot& slot, int32 gain, int32 direction);
  // Stop, then send: a brief force played again.
  void Replay(Slot& slot, int32 gain, int32 direction);
  void Directional(Slot& slot, const Vec3& direction, float strength, float least, bool fromSource);
  // A continuous force at gain and direction, sent when either changed or it was stopped.
  void Drive(Slot& slot, int32 gain, int32 direction);

  Slot effects_[EFFECTS];
};

// 1 when the Joystick setting is on and the joystick plays force feedback, else 0.
int32 IsForceFeedbackOn();
// The mission's effect set; null before the first mission load.
CQForceFeedback* ForceFeedbackEffects();
// The player's controls at each mission load: the previous set is stopped and released, then a
// new one made. The new set.
CQForceFeedback* ForceFeedbackCreateSet();
// Every effect of the set stopped (mission unload, loss of activation); nothing without a set.
void ForceFeedbackStopAll();
// The set released and the smoothed pitch back at 0, as at start (at exit, before the input
// module stops).
void ForceFeedbackShutdown();

// The polar direction of a force whose angle is theta (radians): whole degrees in hundredths,
// within 0..35999.
int32 ForceFeedbackDirection(float theta);
