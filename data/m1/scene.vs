# Mission 1: open ground under a hazy sky, 512 x 512 units, with every kind of surface the
# vehicles meet (water over a seafloor, lava, quicksand, fire), a ramp to a plateau, a wall, a
# tunnel and a shelter north of the start. The ground itself is ground.vs, written by terraingen
# from ground.txt.
TextureAdd terrain_1
TextureAdd metal_1
TextureAdd lava
TextureAdd water0

NewWorld world1
WorldOrigin 0 0
WorldExtents 512 -512
WorldPartition 32 -32
WorldSetFogState linear
WorldSetFogColor 0.66 0.70 0.76
WorldSetFogRange 120 420

source ..\data\m1\ground.vs
source ..\data\scenes\effect_templates.vs
source ..\data\scenes\weapons.vs

LightNew sun
LightSetDirectedSource
LightSetColor 0.08 0.08 0.16
LightSetRanges 1000 2000
LightSetOrientation -50 30 0
LightSetAmbient 0.7
LightSetDiffuse 1
FindNode world1
WorldAddLight sun

# The sky: the fog's colour, filled in every frame.
ClearScreenBuffer on
NewDisplay display
DisplayResolution 640 480
DisplaySetClearColor 0.66 0.70 0.76
NewWindow window1
WindowResolution 640 480
NewCamera camera1
CameraSetFOV 68.75494 54.324958
CameraSetNearFarClip 1 480
CameraSetLODMultiplier 1
CameraSetWorld world1
CameraSetWindow window1
# From the south edge, over the fire strip towards the lake.
CameraTranslate 256 24 -16
CameraRotate -0.18 0 0

# The horizon: the player camera carries it along (the far things of the sky hang under it).
NewObject3D horizon
FindNode world1
AddChild horizon

# The fire strip's marker.
source ..\data\m1\hazards.vs

# The vehicles and the crates by the road, and the turrets.
source ..\data\m1\vehicles.vs
source ..\data\m1\turrets.vs
