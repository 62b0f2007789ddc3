TextureAdd grass
ModelNew ground Facade
MatlNew
MatlTexture grass
MatlFaceColor 255 300 -1
ModelPolygonBegin
ModelPolygonVertex 0 0 0
ModelPolygonVertex 1 0 0
ModelPolygonVertex 2 0 0
ModelPolygonVertex 3 0 0
ModelPolygonVertex 4 0 0
ModelPolygonVertex 5 0 0
ModelPolygonVertex 6 0 0
ModelPolygonVertex 7 0 0
ModelPolygonVertex 8 0 0
ModelPolygonVertex 9 0 0
ModelPolygonVertex 10 0 0
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonEnd
CycleTextureSetOn 3
CycleTextureSetMap grass
CycleTextureSetSpeed 2
FreeNode ground
CycleTextureSetLooping on
Object3DSetMorphVertex 2
Object3DSetScrollAlways on 1 1
Object3DSetColor 7
SetBFETolerance
GetBFETolerance
AnimSetQBDFile aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa
AnimSetDebugFrame
