# Arena 1 (mission 7): a walled kill arena for network games. Its ground is ground.vs, written by
# terraingen from ground.txt. No race: the mission has no race.qrd.
TextureAdd terrain_1
TextureAdd metal_1
TextureAdd checker_1

NewWorld world1
WorldOrigin 0 0
WorldExtents 192 -192
WorldPartition 32 -32
WorldSetFogState linear
WorldSetFogColor 0.55 0.52 0.50
WorldSetFogRange 80 260

source ..\data\m7\ground.vs
source ..\data\scenes\effect_templates.vs
source ..\data\scenes\weapons.vs
source ..\data\scenes\vehicle_models.vs

LightNew sun
LightSetDirectedSource
LightSetColor 0.10 0.08 0.08
LightSetRanges 1000 2000
LightSetOrientation -60 20 0
LightSetAmbient 0.7
LightSetDiffuse 1
FindNode world1
WorldAddLight sun

# The sky: the fog's colour, filled in every frame.
ClearScreenBuffer on
NewDisplay display
DisplayResolution 640 480
DisplaySetClearColor 0.55 0.52 0.50
NewWindow window1
WindowResolution 640 480
NewCamera camera1
CameraSetFOV 68.75494 54.324958
CameraSetNearFarClip 1 300
CameraSetLODMultiplier 1
CameraSetWorld world1
CameraSetWindow window1
CameraTranslate 96 20 -10
CameraRotate -0.25 0 0

# The arena's animations (its hand-over when played alone).
AnimSetQBDFile ..\data\scenes\arena.anim
