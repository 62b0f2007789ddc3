// Model lighting: the lights of the world being drawn, turned into light and fog amounts for the
// model draw routines.
//
// Of it, only the hand-over of a world's light list exists so far; until the lighting itself is
// built, models are drawn unlit whatever the list holds. Main thread only.
#pragma once

#include "qtypes.h"

struct vwNode;
struct vwLightData;

// Takes the lights of the world about to be drawn (nodes and their data, count entries); the
// world's light application calls it before its models are drawn.
void vModSetLights(vwNode** nodes, vwLightData** data, int32 count);
