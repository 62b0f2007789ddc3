# Mission 1's vehicles (the models of data/scenes/vehicle_models.vs), three crates by the road
# that give way when rammed hard, the amphibious kit and the relay beacon of the objectives, and a
# lift by the lava field (their animations are in data/anims/m1.anim.txt).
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
# The amphibious kit on the lake's west shore: driving into it fits the kit, which lights the
# objective's node player_amphibious (m1.anim's amphib_kit_take).
ModelNew amphib_kit
MatlNew
MatlTexture metal_1
ModelPolygonBegin
ModelPolygonVertex 1 0 -1
ModelPolygonUV 0 0
ModelPolygonVertex 1 1.6 -1
ModelPolygonUV 1 0
ModelPolygonVertex 1 1.6 1
ModelPolygonUV 1 1
ModelPolygonVertex 1 0 1
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1 0 1
ModelPolygonUV 0 0
ModelPolygonVertex -1 1.6 1
ModelPolygonUV 1 0
ModelPolygonVertex -1 1.6 -1
ModelPolygonUV 1 1
ModelPolygonVertex -1 0 -1
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1 1.6 1
ModelPolygonUV 0 0
ModelPolygonVertex 1 1.6 1
ModelPolygonUV 1 0
ModelPolygonVertex 1 1.6 -1
ModelPolygonUV 1 1
ModelPolygonVertex -1 1.6 -1
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1 0 1
ModelPolygonUV 0 0
ModelPolygonVertex 1 0 1
ModelPolygonUV 1 0
ModelPolygonVertex 1 1.6 1
ModelPolygonUV 1 1
ModelPolygonVertex -1 1.6 1
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1 1.6 -1
ModelPolygonUV 0 0
ModelPolygonVertex 1 1.6 -1
ModelPolygonUV 1 0
ModelPolygonVertex 1 0 -1
ModelPolygonUV 1 1
ModelPolygonVertex -1 0 -1
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 160 0 -300
FindNode world1
AddChild amphib_kit
NewObject3D player_amphibious
Object3DSetActive 0
FindNode world1
AddChild player_amphibious
# The relay beacon in the north-east: a post whose lamp (beacon_on) lights when a vehicle
# drives into it (m1.anim's beacon_reach).
ModelNew beacon
MatlNew
MatlTexture metal_1
ModelPolygonBegin
ModelPolygonVertex 0.4 0 -0.4
ModelPolygonUV 0 0
ModelPolygonVertex 0.4 6 -0.4
ModelPolygonUV 1 0
ModelPolygonVertex 0.4 6 0.4
ModelPolygonUV 1 1
ModelPolygonVertex 0.4 0 0.4
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.4 0 0.4
ModelPolygonUV 0 0
ModelPolygonVertex -0.4 6 0.4
ModelPolygonUV 1 0
ModelPolygonVertex -0.4 6 -0.4
ModelPolygonUV 1 1
ModelPolygonVertex -0.4 0 -0.4
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.4 6 0.4
ModelPolygonUV 0 0
ModelPolygonVertex 0.4 6 0.4
ModelPolygonUV 1 0
ModelPolygonVertex 0.4 6 -0.4
ModelPolygonUV 1 1
ModelPolygonVertex -0.4 6 -0.4
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.4 0 0.4
ModelPolygonUV 0 0
ModelPolygonVertex 0.4 0 0.4
ModelPolygonUV 1 0
ModelPolygonVertex 0.4 6 0.4
ModelPolygonUV 1 1
ModelPolygonVertex -0.4 6 0.4
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.4 6 -0.4
ModelPolygonUV 0 0
ModelPolygonVertex 0.4 6 -0.4
ModelPolygonUV 1 0
ModelPolygonVertex 0.4 0 -0.4
ModelPolygonUV 1 1
ModelPolygonVertex -0.4 0 -0.4
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 460 0 -460
FindNode world1
AddChild beacon
ModelNew beacon_on
MatlNew
MatlTexture lava
ModelPolygonBegin
ModelPolygonVertex 0.7 6 -0.7
ModelPolygonUV 0 0
ModelPolygonVertex 0.7 7.4 -0.7
ModelPolygonUV 1 0
ModelPolygonVertex 0.7 7.4 0.7
ModelPolygonUV 1 1
ModelPolygonVertex 0.7 6 0.7
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.7 6 0.7
ModelPolygonUV 0 0
ModelPolygonVertex -0.7 7.4 0.7
ModelPolygonUV 1 0
ModelPolygonVertex -0.7 7.4 -0.7
ModelPolygonUV 1 1
ModelPolygonVertex -0.7 6 -0.7
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.7 7.4 0.7
ModelPolygonUV 0 0
ModelPolygonVertex 0.7 7.4 0.7
ModelPolygonUV 1 0
ModelPolygonVertex 0.7 7.4 -0.7
ModelPolygonUV 1 1
ModelPolygonVertex -0.7 7.4 -0.7
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.7 6 0.7
ModelPolygonUV 0 0
ModelPolygonVertex 0.7 6 0.7
ModelPolygonUV 1 0
ModelPolygonVertex 0.7 7.4 0.7
ModelPolygonUV 1 1
ModelPolygonVertex -0.7 7.4 0.7
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.7 7.4 -0.7
ModelPolygonUV 0 0
ModelPolygonVertex 0.7 7.4 -0.7
ModelPolygonUV 1 0
ModelPolygonVertex 0.7 6 -0.7
ModelPolygonUV 1 1
ModelPolygonVertex -0.7 6 -0.7
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 460 0 -460
Object3DSetActive 0
FindNode world1
AddChild beacon_on
# ---- the lift ----
# A 10 x 10 platform by the lava field, a quarter of a unit above the ground, that rises six units
# and comes down again for ever (lift_cycle in data/anims/m1.anim.txt). movers.qrd names it, so a
# vehicle standing on it with all four support points rides along.
ModelNew lift
MatlNew
MatlTexture metal_1
ModelPolygonBegin
ModelPolygonVertex 5 -0.75 -5
ModelPolygonUV 0 0
ModelPolygonVertex 5 0.25 -5
ModelPolygonUV 1 0
ModelPolygonVertex 5 0.25 5
ModelPolygonUV 1 1
ModelPolygonVertex 5 -0.75 5
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -5 -0.75 5
ModelPolygonUV 0 0
ModelPolygonVertex -5 0.25 5
ModelPolygonUV 1 0
ModelPolygonVertex -5 0.25 -5
ModelPolygonUV 1 1
ModelPolygonVertex -5 -0.75 -5
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -5 0.25 5
ModelPolygonUV 0 0
ModelPolygonVertex 5 0.25 5
ModelPolygonUV 1 0
ModelPolygonVertex 5 0.25 -5
ModelPolygonUV 1 1
ModelPolygonVertex -5 0.25 -5
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -5 -0.75 5
ModelPolygonUV 0 0
ModelPolygonVertex 5 -0.75 5
ModelPolygonUV 1 0
ModelPolygonVertex 5 0.25 5
ModelPolygonUV 1 1
ModelPolygonVertex -5 0.25 5
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -5 0.25 -5
ModelPolygonUV 0 0
ModelPolygonVertex 5 0.25 -5
ModelPolygonUV 1 0
ModelPolygonVertex 5 -0.75 -5
ModelPolygonUV 1 1
ModelPolygonVertex -5 -0.75 -5
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 152 0 -100
FindNode world1
AddChild lift
AnimSetQBDFile ..\data\scenes\m1.anim
