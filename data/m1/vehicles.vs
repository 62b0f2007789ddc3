# Mission 1's vehicles (the models of data/scenes/vehicle_models.vs) and three crates by the road
# that give way when rammed hard (their animations are in data/anims/m1.anim.txt).
source ..\data\scenes\vehicle_models.vs

# ---- crates ----
ModelNew crate01
MatlNew
MatlTexture metal_1
ModelPolygonBegin
ModelPolygonVertex 1.2 0 -1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 2.2 -1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 2.2 1.2
ModelPolygonUV 1 1
ModelPolygonVertex 1.2 0 1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 0 1.2
ModelPolygonUV 0 0
ModelPolygonVertex -1.2 2.2 1.2
ModelPolygonUV 1 0
ModelPolygonVertex -1.2 2.2 -1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 0 -1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 2.2 1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 2.2 1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 2.2 -1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 2.2 -1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 0 1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 0 1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 2.2 1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 2.2 1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 2.2 -1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 2.2 -1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 0 -1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 0 -1.2
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 232 0 -70
FindNode world1
AddChild crate01
ModelNew crate02
MatlNew
MatlTexture metal_1
ModelPolygonBegin
ModelPolygonVertex 1.2 0 -1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 2.2 -1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 2.2 1.2
ModelPolygonUV 1 1
ModelPolygonVertex 1.2 0 1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 0 1.2
ModelPolygonUV 0 0
ModelPolygonVertex -1.2 2.2 1.2
ModelPolygonUV 1 0
ModelPolygonVertex -1.2 2.2 -1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 0 -1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 2.2 1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 2.2 1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 2.2 -1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 2.2 -1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 0 1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 0 1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 2.2 1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 2.2 1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 2.2 -1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 2.2 -1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 0 -1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 0 -1.2
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 236 0 -74
FindNode world1
AddChild crate02
ModelNew crate03
MatlNew
MatlTexture metal_1
ModelPolygonBegin
ModelPolygonVertex 1.2 0 -1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 2.2 -1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 2.2 1.2
ModelPolygonUV 1 1
ModelPolygonVertex 1.2 0 1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 0 1.2
ModelPolygonUV 0 0
ModelPolygonVertex -1.2 2.2 1.2
ModelPolygonUV 1 0
ModelPolygonVertex -1.2 2.2 -1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 0 -1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 2.2 1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 2.2 1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 2.2 -1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 2.2 -1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 0 1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 0 1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 2.2 1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 2.2 1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 2.2 -1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 2.2 -1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 0 -1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 0 -1.2
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 228 0 -76
FindNode world1
AddChild crate03
AnimSetQBDFile ..\data\scenes\m1.anim
