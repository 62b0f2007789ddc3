// Model lighting. No lighting exists yet, so a world's light list changes nothing that is drawn.
#include "qModel/vmod_light.h"

void vModSetLights(vwNode** /*nodes*/, vwLightData** /*data*/, int32 /*count*/) {}
