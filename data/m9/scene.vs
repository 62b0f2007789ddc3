# Arena 3 (mission 9): the race arena for network games, a loop round a walled island with three
# checkpoint gates; race.qrd (in the mission's archive) gives their count. Its ground is
# ground.vs, written by terraingen from ground.txt.
TextureAdd terrain_1
TextureAdd metal_1
TextureAdd checker_1

NewWorld world1
WorldOrigin 0 0
WorldExtents 256 -256
WorldPartition 32 -32
WorldSetFogState linear
WorldSetFogColor 0.60 0.66 0.72
WorldSetFogRange 90 300

source ..\data\m9\ground.vs
source ..\data\scenes\effect_templates.vs
source ..\data\scenes\weapons.vs
source ..\data\scenes\vehicle_models.vs

LightNew sun
LightSetDirectedSource
LightSetColor 0.08 0.08 0.14
LightSetRanges 1000 2000
LightSetOrientation -55 40 0
LightSetAmbient 0.7
LightSetDiffuse 1
FindNode world1
WorldAddLight sun

# The sky: the fog's colour, filled in every frame.
ClearScreenBuffer on
NewDisplay display
DisplayResolution 640 480
DisplaySetClearColor 0.60 0.66 0.72
NewWindow window1
WindowResolution 640 480
NewCamera camera1
CameraSetFOV 68.75494 54.324958
CameraSetNearFarClip 1 360
CameraSetLODMultiplier 1
CameraSetWorld world1
CameraSetWindow window1
CameraTranslate 40 16 -12
CameraRotate -0.2 0 0

# The arena's animations: its hand-over when played alone, as arena.anim has it, and the race
# start's countdown lamp and gate (data/anims/m9.anim.txt).
AnimSetQBDFile ..\data\scenes\m9.anim
