# The demo scene: a hilly terrain under fog with a few blocks (one of them turning), a sun
# and an orange lamp, seen by one camera through a 640 x 480 window. Its world, camera, window
# and display are named as a mission's are, so it plays as one. The game runs it from its bin
# folder, resets the window and display to its screen and flies the camera round the middle
# of the world.
SetTextureDirectory ..\data\common\textures
# MatlTexture takes only a texture already in the directory: a material named before its
# texture is added is untextured, and its polygons keep no texture coordinates, so a cycling
# texture given later (the lamp's glow, the effects' templates) shows nothing.
TextureAdd terrain_1
TextureAdd metal_1
TextureAdd checker_1
TextureAdd lava
TextureAdd water0
TextureAdd blast0
TextureAdd smoke0
TextureAdd spark0
ClearScreenBuffer on

NewWorld world1
WorldOrigin 0 0
WorldExtents 256 -256
WorldPartition 32 -32
WorldSetFogState linear
WorldSetFogColor 0.62 0.68 0.78
WorldSetFogRange 70 230

source ..\data\scenes\demo_terrain.vs

# Blocks from (-sx, 0, -sz) to (sx, 2 sy, sz), standing half a unit into the ground; the
# spinner floats above the lamp.
ModelNew block1
MatlNew
MatlTexture metal_1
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
Object3DTranslate 96 5.4308753 -96
FindNode world1
AddChild block1
ModelNew block2
MatlNew
MatlTexture checker_1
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
Object3DTranslate 160 -6.0200453 -112
FindNode world1
AddChild block2
ModelNew block3
MatlNew
MatlTexture metal_1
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
Object3DTranslate 128 -1.1347947 -168
FindNode world1
AddChild block3
ModelNew block4
MatlNew
MatlTexture checker_1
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
Object3DTranslate 80 -5.1503353 -160
FindNode world1
AddChild block4
ModelNew block5
MatlNew
MatlTexture metal_1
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
Object3DTranslate 176 6.3026996 -176
FindNode world1
AddChild block5
ModelNew spinner
MatlNew
MatlTexture checker_1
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
Object3DTranslate 128 5.917428 -128
FindNode world1
AddChild spinner

source ..\data\scenes\effect_templates.vs
# The empty node that the crater animation copies to each crater it marks.
NewObject3D fx_anchor

# The animated props (data/anims/demo.anim.txt): a sliding door, a lamp post whose lamp pulses,
# and two boxes with a beam stretched between them, one riding on the spinner.
ModelNew door
MatlNew
MatlTexture metal_1
ModelPolygonBegin
ModelPolygonVertex -4 0 0.5
ModelPolygonUV 0 1
ModelPolygonVertex 4 0 0.5
ModelPolygonUV 1 1
ModelPolygonVertex 4 10 0.5
ModelPolygonUV 1 0
ModelPolygonVertex -4 10 0.5
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 4 0 -0.5
ModelPolygonUV 0 1
ModelPolygonVertex -4 0 -0.5
ModelPolygonUV 1 1
ModelPolygonVertex -4 10 -0.5
ModelPolygonUV 1 0
ModelPolygonVertex 4 10 -0.5
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 4 0 0.5
ModelPolygonUV 0 1
ModelPolygonVertex 4 0 -0.5
ModelPolygonUV 1 1
ModelPolygonVertex 4 10 -0.5
ModelPolygonUV 1 0
ModelPolygonVertex 4 10 0.5
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -4 0 -0.5
ModelPolygonUV 0 1
ModelPolygonVertex -4 0 0.5
ModelPolygonUV 1 1
ModelPolygonVertex -4 10 0.5
ModelPolygonUV 1 0
ModelPolygonVertex -4 10 -0.5
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -4 10 0.5
ModelPolygonUV 0 1
ModelPolygonVertex 4 10 0.5
ModelPolygonUV 1 1
ModelPolygonVertex 4 10 -0.5
ModelPolygonUV 1 0
ModelPolygonVertex -4 10 -0.5
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -4 0 -0.5
ModelPolygonUV 0 1
ModelPolygonVertex 4 0 -0.5
ModelPolygonUV 1 1
ModelPolygonVertex 4 0 0.5
ModelPolygonUV 1 0
ModelPolygonVertex -4 0 0.5
ModelPolygonUV 0 0
ModelPolygonEnd
Object3DTranslate 104 -1.56 -120
FindNode world1
AddChild door
ModelNew lamp_post
MatlNew
MatlTexture checker_1
ModelPolygonBegin
ModelPolygonVertex -0.5 0 0.5
ModelPolygonUV 0 1
ModelPolygonVertex 0.5 0 0.5
ModelPolygonUV 1 1
ModelPolygonVertex 0.5 12 0.5
ModelPolygonUV 1 0
ModelPolygonVertex -0.5 12 0.5
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0.5 0 -0.5
ModelPolygonUV 0 1
ModelPolygonVertex -0.5 0 -0.5
ModelPolygonUV 1 1
ModelPolygonVertex -0.5 12 -0.5
ModelPolygonUV 1 0
ModelPolygonVertex 0.5 12 -0.5
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0.5 0 0.5
ModelPolygonUV 0 1
ModelPolygonVertex 0.5 0 -0.5
ModelPolygonUV 1 1
ModelPolygonVertex 0.5 12 -0.5
ModelPolygonUV 1 0
ModelPolygonVertex 0.5 12 0.5
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.5 0 -0.5
ModelPolygonUV 0 1
ModelPolygonVertex -0.5 0 0.5
ModelPolygonUV 1 1
ModelPolygonVertex -0.5 12 0.5
ModelPolygonUV 1 0
ModelPolygonVertex -0.5 12 -0.5
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.5 12 0.5
ModelPolygonUV 0 1
ModelPolygonVertex 0.5 12 0.5
ModelPolygonUV 1 1
ModelPolygonVertex 0.5 12 -0.5
ModelPolygonUV 1 0
ModelPolygonVertex -0.5 12 -0.5
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.5 0 -0.5
ModelPolygonUV 0 1
ModelPolygonVertex 0.5 0 -0.5
ModelPolygonUV 1 1
ModelPolygonVertex 0.5 0 0.5
ModelPolygonUV 1 0
ModelPolygonVertex -0.5 0 0.5
ModelPolygonUV 0 0
ModelPolygonEnd
Object3DTranslate 150 2.78 -146
FindNode world1
AddChild lamp_post
# The lamp's glow, hung on the post while it shines: four frames of a cycling texture that the
# animation picks, and vertices lifted by its fade.
ModelNew lamp_glow
MatlNew
MatlTexture water0
ModelPolygonBegin
ModelPolygonVertex -1 0 1
ModelPolygonUV 0 1
ModelPolygonVertex 1 0 1
ModelPolygonUV 1 1
ModelPolygonVertex 1 2 1
ModelPolygonUV 1 0
ModelPolygonVertex -1 2 1
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 1 0 -1
ModelPolygonUV 0 1
ModelPolygonVertex -1 0 -1
ModelPolygonUV 1 1
ModelPolygonVertex -1 2 -1
ModelPolygonUV 1 0
ModelPolygonVertex 1 2 -1
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 1 0 1
ModelPolygonUV 0 1
ModelPolygonVertex 1 0 -1
ModelPolygonUV 1 1
ModelPolygonVertex 1 2 -1
ModelPolygonUV 1 0
ModelPolygonVertex 1 2 1
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1 0 -1
ModelPolygonUV 0 1
ModelPolygonVertex -1 0 1
ModelPolygonUV 1 1
ModelPolygonVertex -1 2 1
ModelPolygonUV 1 0
ModelPolygonVertex -1 2 -1
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1 2 1
ModelPolygonUV 0 1
ModelPolygonVertex 1 2 1
ModelPolygonUV 1 1
ModelPolygonVertex 1 2 -1
ModelPolygonUV 1 0
ModelPolygonVertex -1 2 -1
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1 0 -1
ModelPolygonUV 0 1
ModelPolygonVertex 1 0 -1
ModelPolygonUV 1 1
ModelPolygonVertex 1 0 1
ModelPolygonUV 1 0
ModelPolygonVertex -1 0 1
ModelPolygonUV 0 0
ModelPolygonEnd
CycleTextureSetOn 4
CycleTextureSetMap water0
CycleTextureSetMap water1
CycleTextureSetMap water2
CycleTextureSetMap water3
CycleTextureSetSpeed 0
Object3DSetMorphVertex 1.5
Object3DTranslate 0 12 0
ModelNew beam_a
MatlNew
MatlTexture metal_1
ModelPolygonBegin
ModelPolygonVertex -0.75 -0.75 0.75
ModelPolygonUV 0 1
ModelPolygonVertex 0.75 -0.75 0.75
ModelPolygonUV 1 1
ModelPolygonVertex 0.75 0.75 0.75
ModelPolygonUV 1 0
ModelPolygonVertex -0.75 0.75 0.75
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0.75 -0.75 -0.75
ModelPolygonUV 0 1
ModelPolygonVertex -0.75 -0.75 -0.75
ModelPolygonUV 1 1
ModelPolygonVertex -0.75 0.75 -0.75
ModelPolygonUV 1 0
ModelPolygonVertex 0.75 0.75 -0.75
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0.75 -0.75 0.75
ModelPolygonUV 0 1
ModelPolygonVertex 0.75 -0.75 -0.75
ModelPolygonUV 1 1
ModelPolygonVertex 0.75 0.75 -0.75
ModelPolygonUV 1 0
ModelPolygonVertex 0.75 0.75 0.75
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.75 -0.75 -0.75
ModelPolygonUV 0 1
ModelPolygonVertex -0.75 -0.75 0.75
ModelPolygonUV 1 1
ModelPolygonVertex -0.75 0.75 0.75
ModelPolygonUV 1 0
ModelPolygonVertex -0.75 0.75 -0.75
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.75 0.75 0.75
ModelPolygonUV 0 1
ModelPolygonVertex 0.75 0.75 0.75
ModelPolygonUV 1 1
ModelPolygonVertex 0.75 0.75 -0.75
ModelPolygonUV 1 0
ModelPolygonVertex -0.75 0.75 -0.75
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.75 -0.75 -0.75
ModelPolygonUV 0 1
ModelPolygonVertex 0.75 -0.75 -0.75
ModelPolygonUV 1 1
ModelPolygonVertex 0.75 -0.75 0.75
ModelPolygonUV 1 0
ModelPolygonVertex -0.75 -0.75 0.75
ModelPolygonUV 0 0
ModelPolygonEnd
Object3DTranslate 7 4 0
FindNode spinner
AddChild beam_a
ModelNew beam_b
MatlNew
MatlTexture metal_1
ModelPolygonBegin
ModelPolygonVertex -1 -1 1
ModelPolygonUV 0 1
ModelPolygonVertex 1 -1 1
ModelPolygonUV 1 1
ModelPolygonVertex 1 1 1
ModelPolygonUV 1 0
ModelPolygonVertex -1 1 1
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 1 -1 -1
ModelPolygonUV 0 1
ModelPolygonVertex -1 -1 -1
ModelPolygonUV 1 1
ModelPolygonVertex -1 1 -1
ModelPolygonUV 1 0
ModelPolygonVertex 1 1 -1
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 1 -1 1
ModelPolygonUV 0 1
ModelPolygonVertex 1 -1 -1
ModelPolygonUV 1 1
ModelPolygonVertex 1 1 -1
ModelPolygonUV 1 0
ModelPolygonVertex 1 1 1
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1 -1 -1
ModelPolygonUV 0 1
ModelPolygonVertex -1 -1 1
ModelPolygonUV 1 1
ModelPolygonVertex -1 1 1
ModelPolygonUV 1 0
ModelPolygonVertex -1 1 -1
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1 1 1
ModelPolygonUV 0 1
ModelPolygonVertex 1 1 1
ModelPolygonUV 1 1
ModelPolygonVertex 1 1 -1
ModelPolygonUV 1 0
ModelPolygonVertex -1 1 -1
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1 -1 -1
ModelPolygonUV 0 1
ModelPolygonVertex 1 -1 -1
ModelPolygonUV 1 1
ModelPolygonVertex 1 -1 1
ModelPolygonUV 1 0
ModelPolygonVertex -1 -1 1
ModelPolygonUV 0 0
ModelPolygonEnd
Object3DTranslate 128 16 -100
FindNode world1
AddChild beam_b
# One unit long along -z: the beam animation turns it and stretches it between its ends.
ModelNew beam
MatlNew
MatlTexture lava
ModelPolygonBegin
ModelPolygonVertex -0.3 -0.3 0
ModelPolygonUV 0 1
ModelPolygonVertex 0.3 -0.3 0
ModelPolygonUV 1 1
ModelPolygonVertex 0.3 0.3 0
ModelPolygonUV 1 0
ModelPolygonVertex -0.3 0.3 0
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0.3 -0.3 -1
ModelPolygonUV 0 1
ModelPolygonVertex -0.3 -0.3 -1
ModelPolygonUV 1 1
ModelPolygonVertex -0.3 0.3 -1
ModelPolygonUV 1 0
ModelPolygonVertex 0.3 0.3 -1
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0.3 -0.3 0
ModelPolygonUV 0 1
ModelPolygonVertex 0.3 -0.3 -1
ModelPolygonUV 1 1
ModelPolygonVertex 0.3 0.3 -1
ModelPolygonUV 1 0
ModelPolygonVertex 0.3 0.3 0
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 -0.3 -1
ModelPolygonUV 0 1
ModelPolygonVertex -0.3 -0.3 0
ModelPolygonUV 1 1
ModelPolygonVertex -0.3 0.3 0
ModelPolygonUV 1 0
ModelPolygonVertex -0.3 0.3 -1
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.3 0
ModelPolygonUV 0 1
ModelPolygonVertex 0.3 0.3 0
ModelPolygonUV 1 1
ModelPolygonVertex 0.3 0.3 -1
ModelPolygonUV 1 0
ModelPolygonVertex -0.3 0.3 -1
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 -0.3 -1
ModelPolygonUV 0 1
ModelPolygonVertex 0.3 -0.3 -1
ModelPolygonUV 1 1
ModelPolygonVertex 0.3 -0.3 0
ModelPolygonUV 1 0
ModelPolygonVertex -0.3 -0.3 0
ModelPolygonUV 0 0
ModelPolygonEnd
Object3DSetActive 0
FindNode world1
AddChild beam
# The debris a crater throws (outside the world until an animation puts a copy where a crater
# is cut): five small pieces below an empty root.
NewObject3D debris
ModelNew debris_1
MatlNew
MatlTexture checker_1
ModelPolygonBegin
ModelPolygonVertex -1.2 -1.2 1.2
ModelPolygonUV 0 1
ModelPolygonVertex 1.2 -1.2 1.2
ModelPolygonUV 1 1
ModelPolygonVertex 1.2 1.2 1.2
ModelPolygonUV 1 0
ModelPolygonVertex -1.2 1.2 1.2
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 1.2 -1.2 -1.2
ModelPolygonUV 0 1
ModelPolygonVertex -1.2 -1.2 -1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 1.2 -1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 1.2 -1.2
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 1.2 -1.2 1.2
ModelPolygonUV 0 1
ModelPolygonVertex 1.2 -1.2 -1.2
ModelPolygonUV 1 1
ModelPolygonVertex 1.2 1.2 -1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 1.2 1.2
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 -1.2 -1.2
ModelPolygonUV 0 1
ModelPolygonVertex -1.2 -1.2 1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 1.2 1.2
ModelPolygonUV 1 0
ModelPolygonVertex -1.2 1.2 -1.2
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 1.2 1.2
ModelPolygonUV 0 1
ModelPolygonVertex 1.2 1.2 1.2
ModelPolygonUV 1 1
ModelPolygonVertex 1.2 1.2 -1.2
ModelPolygonUV 1 0
ModelPolygonVertex -1.2 1.2 -1.2
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 -1.2 -1.2
ModelPolygonUV 0 1
ModelPolygonVertex 1.2 -1.2 -1.2
ModelPolygonUV 1 1
ModelPolygonVertex 1.2 -1.2 1.2
ModelPolygonUV 1 0
ModelPolygonVertex -1.2 -1.2 1.2
ModelPolygonUV 0 0
ModelPolygonEnd
FindNode debris
AddChild debris_1
ModelNew debris_2
MatlNew
MatlTexture metal_1
ModelPolygonBegin
ModelPolygonVertex -1 -1 1
ModelPolygonUV 0 1
ModelPolygonVertex 1 -1 1
ModelPolygonUV 1 1
ModelPolygonVertex 1 1 1
ModelPolygonUV 1 0
ModelPolygonVertex -1 1 1
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 1 -1 -1
ModelPolygonUV 0 1
ModelPolygonVertex -1 -1 -1
ModelPolygonUV 1 1
ModelPolygonVertex -1 1 -1
ModelPolygonUV 1 0
ModelPolygonVertex 1 1 -1
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 1 -1 1
ModelPolygonUV 0 1
ModelPolygonVertex 1 -1 -1
ModelPolygonUV 1 1
ModelPolygonVertex 1 1 -1
ModelPolygonUV 1 0
ModelPolygonVertex 1 1 1
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1 -1 -1
ModelPolygonUV 0 1
ModelPolygonVertex -1 -1 1
ModelPolygonUV 1 1
ModelPolygonVertex -1 1 1
ModelPolygonUV 1 0
ModelPolygonVertex -1 1 -1
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1 1 1
ModelPolygonUV 0 1
ModelPolygonVertex 1 1 1
ModelPolygonUV 1 1
ModelPolygonVertex 1 1 -1
ModelPolygonUV 1 0
ModelPolygonVertex -1 1 -1
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1 -1 -1
ModelPolygonUV 0 1
ModelPolygonVertex 1 -1 -1
ModelPolygonUV 1 1
ModelPolygonVertex 1 -1 1
ModelPolygonUV 1 0
ModelPolygonVertex -1 -1 1
ModelPolygonUV 0 0
ModelPolygonEnd
FindNode debris
AddChild debris_2
ModelNew debris_3
MatlNew
MatlTexture checker_1
ModelPolygonBegin
ModelPolygonVertex -1.4 -1.4 1.4
ModelPolygonUV 0 1
ModelPolygonVertex 1.4 -1.4 1.4
ModelPolygonUV 1 1
ModelPolygonVertex 1.4 1.4 1.4
ModelPolygonUV 1 0
ModelPolygonVertex -1.4 1.4 1.4
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 1.4 -1.4 -1.4
ModelPolygonUV 0 1
ModelPolygonVertex -1.4 -1.4 -1.4
ModelPolygonUV 1 1
ModelPolygonVertex -1.4 1.4 -1.4
ModelPolygonUV 1 0
ModelPolygonVertex 1.4 1.4 -1.4
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 1.4 -1.4 1.4
ModelPolygonUV 0 1
ModelPolygonVertex 1.4 -1.4 -1.4
ModelPolygonUV 1 1
ModelPolygonVertex 1.4 1.4 -1.4
ModelPolygonUV 1 0
ModelPolygonVertex 1.4 1.4 1.4
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.4 -1.4 -1.4
ModelPolygonUV 0 1
ModelPolygonVertex -1.4 -1.4 1.4
ModelPolygonUV 1 1
ModelPolygonVertex -1.4 1.4 1.4
ModelPolygonUV 1 0
ModelPolygonVertex -1.4 1.4 -1.4
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.4 1.4 1.4
ModelPolygonUV 0 1
ModelPolygonVertex 1.4 1.4 1.4
ModelPolygonUV 1 1
ModelPolygonVertex 1.4 1.4 -1.4
ModelPolygonUV 1 0
ModelPolygonVertex -1.4 1.4 -1.4
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.4 -1.4 -1.4
ModelPolygonUV 0 1
ModelPolygonVertex 1.4 -1.4 -1.4
ModelPolygonUV 1 1
ModelPolygonVertex 1.4 -1.4 1.4
ModelPolygonUV 1 0
ModelPolygonVertex -1.4 -1.4 1.4
ModelPolygonUV 0 0
ModelPolygonEnd
FindNode debris
AddChild debris_3
ModelNew debris_4
MatlNew
MatlTexture metal_1
ModelPolygonBegin
ModelPolygonVertex -0.9 -0.9 0.9
ModelPolygonUV 0 1
ModelPolygonVertex 0.9 -0.9 0.9
ModelPolygonUV 1 1
ModelPolygonVertex 0.9 0.9 0.9
ModelPolygonUV 1 0
ModelPolygonVertex -0.9 0.9 0.9
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0.9 -0.9 -0.9
ModelPolygonUV 0 1
ModelPolygonVertex -0.9 -0.9 -0.9
ModelPolygonUV 1 1
ModelPolygonVertex -0.9 0.9 -0.9
ModelPolygonUV 1 0
ModelPolygonVertex 0.9 0.9 -0.9
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0.9 -0.9 0.9
ModelPolygonUV 0 1
ModelPolygonVertex 0.9 -0.9 -0.9
ModelPolygonUV 1 1
ModelPolygonVertex 0.9 0.9 -0.9
ModelPolygonUV 1 0
ModelPolygonVertex 0.9 0.9 0.9
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.9 -0.9 -0.9
ModelPolygonUV 0 1
ModelPolygonVertex -0.9 -0.9 0.9
ModelPolygonUV 1 1
ModelPolygonVertex -0.9 0.9 0.9
ModelPolygonUV 1 0
ModelPolygonVertex -0.9 0.9 -0.9
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.9 0.9 0.9
ModelPolygonUV 0 1
ModelPolygonVertex 0.9 0.9 0.9
ModelPolygonUV 1 1
ModelPolygonVertex 0.9 0.9 -0.9
ModelPolygonUV 1 0
ModelPolygonVertex -0.9 0.9 -0.9
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.9 -0.9 -0.9
ModelPolygonUV 0 1
ModelPolygonVertex 0.9 -0.9 -0.9
ModelPolygonUV 1 1
ModelPolygonVertex 0.9 -0.9 0.9
ModelPolygonUV 1 0
ModelPolygonVertex -0.9 -0.9 0.9
ModelPolygonUV 0 0
ModelPolygonEnd
FindNode debris
AddChild debris_4
ModelNew debris_5
MatlNew
MatlTexture checker_1
ModelPolygonBegin
ModelPolygonVertex -1.1 -1.1 1.1
ModelPolygonUV 0 1
ModelPolygonVertex 1.1 -1.1 1.1
ModelPolygonUV 1 1
ModelPolygonVertex 1.1 1.1 1.1
ModelPolygonUV 1 0
ModelPolygonVertex -1.1 1.1 1.1
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 1.1 -1.1 -1.1
ModelPolygonUV 0 1
ModelPolygonVertex -1.1 -1.1 -1.1
ModelPolygonUV 1 1
ModelPolygonVertex -1.1 1.1 -1.1
ModelPolygonUV 1 0
ModelPolygonVertex 1.1 1.1 -1.1
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 1.1 -1.1 1.1
ModelPolygonUV 0 1
ModelPolygonVertex 1.1 -1.1 -1.1
ModelPolygonUV 1 1
ModelPolygonVertex 1.1 1.1 -1.1
ModelPolygonUV 1 0
ModelPolygonVertex 1.1 1.1 1.1
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.1 -1.1 -1.1
ModelPolygonUV 0 1
ModelPolygonVertex -1.1 -1.1 1.1
ModelPolygonUV 1 1
ModelPolygonVertex -1.1 1.1 1.1
ModelPolygonUV 1 0
ModelPolygonVertex -1.1 1.1 -1.1
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.1 1.1 1.1
ModelPolygonUV 0 1
ModelPolygonVertex 1.1 1.1 1.1
ModelPolygonUV 1 1
ModelPolygonVertex 1.1 1.1 -1.1
ModelPolygonUV 1 0
ModelPolygonVertex -1.1 1.1 -1.1
ModelPolygonUV 0 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.1 -1.1 -1.1
ModelPolygonUV 0 1
ModelPolygonVertex 1.1 -1.1 -1.1
ModelPolygonUV 1 1
ModelPolygonVertex 1.1 -1.1 1.1
ModelPolygonUV 1 0
ModelPolygonVertex -1.1 -1.1 1.1
ModelPolygonUV 0 0
ModelPolygonEnd
FindNode debris
AddChild debris_5

# The scene's animations, loaded after it is built.
AnimSetQBDFile ..\data\scenes\demo.anim

LightNew sun
LightSetDirectedSource
# A sun's colour is where the faces turned away from it go: a dusky blue shadow.
LightSetColor 0.06 0.07 0.14
# A sun fades with depth between its ranges on the software path (the device keeps it whole):
# ranges beyond the world keep the scene sunlit alike on both, and every model fully sunlit.
LightSetRanges 1000 2000
LightSetOrientation -51.5662 34.37747 0
LightSetAmbient 0.7
LightSetDiffuse 1
LightNew lamp
LightSetTranslate 128 14 -128
LightSetColor 1 0.55 0.25
LightSetRanges 10 40
FindNode world1
WorldAddLight sun
WorldAddLight lamp

NewDisplay display
DisplayResolution 640 480
NewWindow window1
WindowResolution 640 480
NewCamera camera1
CameraSetFOV 68.75494 54.324958
CameraSetNearFarClip 1 240
CameraSetLODMultiplier 1
CameraSetWorld world1
CameraSetWindow window1
CameraTranslate 128 16.925495 -40
CameraRotate -0.16 0 0
