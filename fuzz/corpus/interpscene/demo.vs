# The demo scene: a hilly terrain under fog with a few blocks, a sun and a lamp, seen by one
# camera through a 640 x 480 window. The game runs it from its bin folder.
SetTextureDirectory ..\data\common\textures
TextureAdd terrain
TextureAdd metal
TextureAdd checker
ClearScreenBuffer on

NewWorld world
WorldOrigin 0 0
WorldExtents 256 -256
WorldPartition 32 -32
WorldSetFogState linear
WorldSetFogColor 0.62 0.68 0.78
WorldSetFogRange 70 230

LightNew sun
LightSetDirectedSource
LightSetOrientation -51.566 34.377 0
LightSetAmbient 0.35
LightSetDiffuse 0.8
LightNew lamp
LightSetTranslate 128 14 -128
LightSetColor 1 0.55 0.25
LightSetRanges 10 40
FindNode world
WorldAddLight sun
WorldAddLight lamp

source ..\data\scenes\demo_terrain.vs

ModelNew block1
MatlNew
MatlTexture metal
ModelPolygonBegin
ModelPolygonVertex -4 0 4
ModelPolygonUV 0 1
ModelPolygonVertex 4 0 4
ModelPolygonUV 1 1
ModelPolygonVertex 4 8 4
ModelPolygonUV 1 0
ModelPolygonVertex -4 8 4
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 4 0 -4
ModelPolygonUV 0 1
ModelPolygonVertex -4 0 -4
ModelPolygonUV 1 1
ModelPolygonVertex -4 8 -4
ModelPolygonUV 1 0
ModelPolygonVertex 4 8 -4
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 4 0 4
ModelPolygonUV 0 1
ModelPolygonVertex 4 0 -4
ModelPolygonUV 1 1
ModelPolygonVertex 4 8 -4
ModelPolygonUV 1 0
ModelPolygonVertex 4 8 4
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -4 0 -4
ModelPolygonUV 0 1
ModelPolygonVertex -4 0 4
ModelPolygonUV 1 1
ModelPolygonVertex -4 8 4
ModelPolygonUV 1 0
ModelPolygonVertex -4 8 -4
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -4 8 4
ModelPolygonUV 0 1
ModelPolygonVertex 4 8 4
ModelPolygonUV 1 1
ModelPolygonVertex 4 8 -4
ModelPolygonUV 1 0
ModelPolygonVertex -4 8 -4
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -4 0 -4
ModelPolygonUV 0 1
ModelPolygonVertex 4 0 -4
ModelPolygonUV 1 1
ModelPolygonVertex 4 0 4
ModelPolygonUV 1 0
ModelPolygonVertex -4 0 4
ModelPolygonUV 0 0
ModelPolygonEnd
Object3DTranslate 96 5.431 -96
FindNode world
AddChild block1
ModelNew block2
MatlNew
MatlTexture checker
ModelPolygonBegin
ModelPolygonVertex -3 0 3
ModelPolygonUV 0 1
ModelPolygonVertex 3 0 3
ModelPolygonUV 1 1
ModelPolygonVertex 3 18 3
ModelPolygonUV 1 0
ModelPolygonVertex -3 18 3
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 3 0 -3
ModelPolygonUV 0 1
ModelPolygonVertex -3 0 -3
ModelPolygonUV 1 1
ModelPolygonVertex -3 18 -3
ModelPolygonUV 1 0
ModelPolygonVertex 3 18 -3
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 3 0 3
ModelPolygonUV 0 1
ModelPolygonVertex 3 0 -3
ModelPolygonUV 1 1
ModelPolygonVertex 3 18 -3
ModelPolygonUV 1 0
ModelPolygonVertex 3 18 3
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -3 0 -3
ModelPolygonUV 0 1
ModelPolygonVertex -3 0 3
ModelPolygonUV 1 1
ModelPolygonVertex -3 18 3
ModelPolygonUV 1 0
ModelPolygonVertex -3 18 -3
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -3 18 3
ModelPolygonUV 0 1
ModelPolygonVertex 3 18 3
ModelPolygonUV 1 1
ModelPolygonVertex 3 18 -3
ModelPolygonUV 1 0
ModelPolygonVertex -3 18 -3
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -3 0 -3
ModelPolygonUV 0 1
ModelPolygonVertex 3 0 -3
ModelPolygonUV 1 1
ModelPolygonVertex 3 0 3
ModelPolygonUV 1 0
ModelPolygonVertex -3 0 3
ModelPolygonUV 0 0
ModelPolygonEnd
Object3DTranslate 160 -6.02 -112
FindNode world
AddChild block2
ModelNew block3
MatlNew
MatlTexture metal
ModelPolygonBegin
ModelPolygonVertex -6 0 6
ModelPolygonUV 0 1
ModelPolygonVertex 6 0 6
ModelPolygonUV 1 1
ModelPolygonVertex 6 4 6
ModelPolygonUV 1 0
ModelPolygonVertex -6 4 6
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 6 0 -6
ModelPolygonUV 0 1
ModelPolygonVertex -6 0 -6
ModelPolygonUV 1 1
ModelPolygonVertex -6 4 -6
ModelPolygonUV 1 0
ModelPolygonVertex 6 4 -6
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 6 0 6
ModelPolygonUV 0 1
ModelPolygonVertex 6 0 -6
ModelPolygonUV 1 1
ModelPolygonVertex 6 4 -6
ModelPolygonUV 1 0
ModelPolygonVertex 6 4 6
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -6 0 -6
ModelPolygonUV 0 1
ModelPolygonVertex -6 0 6
ModelPolygonUV 1 1
ModelPolygonVertex -6 4 6
ModelPolygonUV 1 0
ModelPolygonVertex -6 4 -6
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -6 4 6
ModelPolygonUV 0 1
ModelPolygonVertex 6 4 6
ModelPolygonUV 1 1
ModelPolygonVertex 6 4 -6
ModelPolygonUV 1 0
ModelPolygonVertex -6 4 -6
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -6 0 -6
ModelPolygonUV 0 1
ModelPolygonVertex 6 0 -6
ModelPolygonUV 1 1
ModelPolygonVertex 6 0 6
ModelPolygonUV 1 0
ModelPolygonVertex -6 0 6
ModelPolygonUV 0 0
ModelPolygonEnd
Object3DTranslate 128 -1.135 -168
FindNode world
AddChild block3
ModelNew block4
MatlNew
MatlTexture checker
ModelPolygonBegin
ModelPolygonVertex -2 0 2
ModelPolygonUV 0 1
ModelPolygonVertex 2 0 2
ModelPolygonUV 1 1
ModelPolygonVertex 2 12 2
ModelPolygonUV 1 0
ModelPolygonVertex -2 12 2
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 2 0 -2
ModelPolygonUV 0 1
ModelPolygonVertex -2 0 -2
ModelPolygonUV 1 1
ModelPolygonVertex -2 12 -2
ModelPolygonUV 1 0
ModelPolygonVertex 2 12 -2
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 2 0 2
ModelPolygonUV 0 1
ModelPolygonVertex 2 0 -2
ModelPolygonUV 1 1
ModelPolygonVertex 2 12 -2
ModelPolygonUV 1 0
ModelPolygonVertex 2 12 2
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -2 0 -2
ModelPolygonUV 0 1
ModelPolygonVertex -2 0 2
ModelPolygonUV 1 1
ModelPolygonVertex -2 12 2
ModelPolygonUV 1 0
ModelPolygonVertex -2 12 -2
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -2 12 2
ModelPolygonUV 0 1
ModelPolygonVertex 2 12 2
ModelPolygonUV 1 1
ModelPolygonVertex 2 12 -2
ModelPolygonUV 1 0
ModelPolygonVertex -2 12 -2
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -2 0 -2
ModelPolygonUV 0 1
ModelPolygonVertex 2 0 -2
ModelPolygonUV 1 1
ModelPolygonVertex 2 0 2
ModelPolygonUV 1 0
ModelPolygonVertex -2 0 2
ModelPolygonUV 0 0
ModelPolygonEnd
Object3DTranslate 80 -5.15 -160
FindNode world
AddChild block4
ModelNew block5
MatlNew
MatlTexture metal
ModelPolygonBegin
ModelPolygonVertex -5 0 5
ModelPolygonUV 0 1
ModelPolygonVertex 5 0 5
ModelPolygonUV 1 1
ModelPolygonVertex 5 10 5
ModelPolygonUV 1 0
ModelPolygonVertex -5 10 5
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 5 0 -5
ModelPolygonUV 0 1
ModelPolygonVertex -5 0 -5
ModelPolygonUV 1 1
ModelPolygonVertex -5 10 -5
ModelPolygonUV 1 0
ModelPolygonVertex 5 10 -5
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 5 0 5
ModelPolygonUV 0 1
ModelPolygonVertex 5 0 -5
ModelPolygonUV 1 1
ModelPolygonVertex 5 10 -5
ModelPolygonUV 1 0
ModelPolygonVertex 5 10 5
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -5 0 -5
ModelPolygonUV 0 1
ModelPolygonVertex -5 0 5
ModelPolygonUV 1 1
ModelPolygonVertex -5 10 5
ModelPolygonUV 1 0
ModelPolygonVertex -5 10 -5
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -5 10 5
ModelPolygonUV 0 1
ModelPolygonVertex 5 10 5
ModelPolygonUV 1 1
ModelPolygonVertex 5 10 -5
ModelPolygonUV 1 0
ModelPolygonVertex -5 10 -5
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -5 0 -5
ModelPolygonUV 0 1
ModelPolygonVertex 5 0 -5
ModelPolygonUV 1 1
ModelPolygonVertex 5 0 5
ModelPolygonUV 1 0
ModelPolygonVertex -5 0 5
ModelPolygonUV 0 0
ModelPolygonEnd
Object3DTranslate 176 6.303 -176
FindNode world
AddChild block5
ModelNew spinner
MatlNew
MatlTexture checker
ModelPolygonBegin
ModelPolygonVertex -5 0 1
ModelPolygonUV 0 1
ModelPolygonVertex 5 0 1
ModelPolygonUV 1 1
ModelPolygonVertex 5 4 1
ModelPolygonUV 1 0
ModelPolygonVertex -5 4 1
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 5 0 -1
ModelPolygonUV 0 1
ModelPolygonVertex -5 0 -1
ModelPolygonUV 1 1
ModelPolygonVertex -5 4 -1
ModelPolygonUV 1 0
ModelPolygonVertex 5 4 -1
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 5 0 1
ModelPolygonUV 0 1
ModelPolygonVertex 5 0 -1
ModelPolygonUV 1 1
ModelPolygonVertex 5 4 -1
ModelPolygonUV 1 0
ModelPolygonVertex 5 4 1
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -5 0 -1
ModelPolygonUV 0 1
ModelPolygonVertex -5 0 1
ModelPolygonUV 1 1
ModelPolygonVertex -5 4 1
ModelPolygonUV 1 0
ModelPolygonVertex -5 4 -1
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -5 4 1
ModelPolygonUV 0 1
ModelPolygonVertex 5 4 1
ModelPolygonUV 1 1
ModelPolygonVertex 5 4 -1
ModelPolygonUV 1 0
ModelPolygonVertex -5 4 -1
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -5 0 -1
ModelPolygonUV 0 1
ModelPolygonVertex 5 0 -1
ModelPolygonUV 1 1
ModelPolygonVertex 5 0 1
ModelPolygonUV 1 0
ModelPolygonVertex -5 0 1
ModelPolygonUV 0 0
ModelPolygonEnd
Object3DTranslate 128 5.917 -128
FindNode world
AddChild spinner

NewDisplay screen
DisplayResolution 640 480
NewWindow view
WindowResolution 640 480
NewCamera eye
CameraSetFOV 68.755 54.325
CameraSetNearFarClip 1 240
CameraSetLODMultiplier 1
CameraSetWorld world
CameraSetWindow view
CameraTranslate 128 16.925 -40
CameraRotate -0.16 0 0
