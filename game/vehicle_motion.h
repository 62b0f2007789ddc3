// vehicle_motion: the steps of one frame's motion that the land modes (vehicle_dynamics.cpp) share
// with the water and hover modes (vehicle_water.cpp). Main thread only, inside the vehicle tick.
#pragma once

#include "game/vehicle.h"

// The body speeds turned into world axes, and back (from velocity into localVelocity).
Vec3 VehicleWorldFromBody(const CVehicleState* s);
// The body speeds turned by the heading alone, level whatever the pitch and roll (y stays y).
Vec3 VehicleLevelWorldFromBody(const CVehicleState* s);
void VehicleBodyFromWorld(CVehicleState* s);
// The model node and the target point follow the vehicle's pose.
void VehiclePlaceModel(CVehicle* v);
// The model node updated; the pose, heading and angles become last frame's.
void VehicleEndFrame(CVehicle* v);
// This frame's turn, on its own or relative to the platform it rides.
void VehicleTrackYaw(CVehicle* v);
// Carried by the platform; driven: the body speeds move its place on the platform.
void VehicleRidePlatform(CVehicle* v, bool driven);
