# The vehicles' models: the tank the player drives and the scout, each a tree with the nodes the
# vehicle code finds by name (healthy, chassis, body, turret, gun and its firing points fpnt_c,
# fpnt_l, fpnt_r, doorleft, doorright, rtracks and ltracks with a cycling tread, shadow, dust_l,
# dust_r, target, collide00-11 and support00-03). The scripts name nodes
# by a prefix of their own while building, and give them the game's names once attached.
TextureAdd tread0
TextureAdd tread1
TextureAdd tread2
TextureAdd tread3

# ---- tank ----
NewObject3D t_root
NewObject3D t_healthy
NewObject3D t_chassis
ModelNew t_body
MatlNew
MatlFaceColor 0.36 0.42 0.3
ModelPolygonBegin
ModelPolygonVertex 1.3 0.35 -2.5
ModelPolygonVertex 1.3 1.3 -2.5
ModelPolygonVertex 1.3 1.3 2.5
ModelPolygonVertex 1.3 0.35 2.5
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.3 0.35 2.5
ModelPolygonVertex -1.3 1.3 2.5
ModelPolygonVertex -1.3 1.3 -2.5
ModelPolygonVertex -1.3 0.35 -2.5
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.3 1.3 2.5
ModelPolygonVertex 1.3 1.3 2.5
ModelPolygonVertex 1.3 1.3 -2.5
ModelPolygonVertex -1.3 1.3 -2.5
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.3 0.35 2.5
ModelPolygonVertex 1.3 0.35 2.5
ModelPolygonVertex 1.3 1.3 2.5
ModelPolygonVertex -1.3 1.3 2.5
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.3 1.3 -2.5
ModelPolygonVertex 1.3 1.3 -2.5
ModelPolygonVertex 1.3 0.35 -2.5
ModelPolygonVertex -1.3 0.35 -2.5
ModelPolygonEnd
ModelNew t_turret
MatlNew
MatlFaceColor 0.288 0.336 0.24
ModelPolygonBegin
ModelPolygonVertex 0.8 0 -0.9
ModelPolygonVertex 0.8 0.6 -0.9
ModelPolygonVertex 0.8 0.6 0.9
ModelPolygonVertex 0.8 0 0.9
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.8 0 0.9
ModelPolygonVertex -0.8 0.6 0.9
ModelPolygonVertex -0.8 0.6 -0.9
ModelPolygonVertex -0.8 0 -0.9
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.8 0.6 0.9
ModelPolygonVertex 0.8 0.6 0.9
ModelPolygonVertex 0.8 0.6 -0.9
ModelPolygonVertex -0.8 0.6 -0.9
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.8 0 0.9
ModelPolygonVertex 0.8 0 0.9
ModelPolygonVertex 0.8 0.6 0.9
ModelPolygonVertex -0.8 0.6 0.9
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.8 0.6 -0.9
ModelPolygonVertex 0.8 0.6 -0.9
ModelPolygonVertex 0.8 0 -0.9
ModelPolygonVertex -0.8 0 -0.9
ModelPolygonEnd
Object3DTranslate 0 1.3 0.2
ModelNew t_gun
MatlNew
MatlFaceColor 0.25 0.25 0.27
ModelPolygonBegin
ModelPolygonVertex 0.12 -0.12 -2.2
ModelPolygonVertex 0.12 0.12 -2.2
ModelPolygonVertex 0.12 0.12 0
ModelPolygonVertex 0.12 -0.12 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.12 -0.12 0
ModelPolygonVertex -0.12 0.12 0
ModelPolygonVertex -0.12 0.12 -2.2
ModelPolygonVertex -0.12 -0.12 -2.2
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.12 0.12 0
ModelPolygonVertex 0.12 0.12 0
ModelPolygonVertex 0.12 0.12 -2.2
ModelPolygonVertex -0.12 0.12 -2.2
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.12 -0.12 0
ModelPolygonVertex 0.12 -0.12 0
ModelPolygonVertex 0.12 0.12 0
ModelPolygonVertex -0.12 0.12 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.12 0.12 -2.2
ModelPolygonVertex 0.12 0.12 -2.2
ModelPolygonVertex 0.12 -0.12 -2.2
ModelPolygonVertex -0.12 -0.12 -2.2
ModelPolygonEnd
Object3DTranslate 0 0.3 -0.9
NewObject3D t_fpnt_c
Object3DTranslate 0 0 -2.2
NewObject3D t_fpnt_l
Object3DTranslate -0.35 0 -1.9
NewObject3D t_fpnt_r
Object3DTranslate 0.35 0 -1.9
ModelNew t_doorleft
MatlNew
MatlFaceColor 0.252 0.294 0.21
ModelPolygonBegin
ModelPolygonVertex 0 0 -0.25
ModelPolygonVertex 0 0.06 -0.25
ModelPolygonVertex 0 0.06 0.25
ModelPolygonVertex 0 0 0.25
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 0 0.25
ModelPolygonVertex -0.35 0.06 0.25
ModelPolygonVertex -0.35 0.06 -0.25
ModelPolygonVertex -0.35 0 -0.25
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 0.06 0.25
ModelPolygonVertex 0 0.06 0.25
ModelPolygonVertex 0 0.06 -0.25
ModelPolygonVertex -0.35 0.06 -0.25
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 0 0.25
ModelPolygonVertex 0 0 0.25
ModelPolygonVertex 0 0.06 0.25
ModelPolygonVertex -0.35 0.06 0.25
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 0.06 -0.25
ModelPolygonVertex 0 0.06 -0.25
ModelPolygonVertex 0 0 -0.25
ModelPolygonVertex -0.35 0 -0.25
ModelPolygonEnd
Object3DTranslate -0.05 1.3 1.375
ModelNew t_doorright
MatlNew
MatlFaceColor 0.252 0.294 0.21
ModelPolygonBegin
ModelPolygonVertex 0.35 0 -0.25
ModelPolygonVertex 0.35 0.06 -0.25
ModelPolygonVertex 0.35 0.06 0.25
ModelPolygonVertex 0.35 0 0.25
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0 0.25
ModelPolygonVertex 0 0.06 0.25
ModelPolygonVertex 0 0.06 -0.25
ModelPolygonVertex 0 0 -0.25
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.06 0.25
ModelPolygonVertex 0.35 0.06 0.25
ModelPolygonVertex 0.35 0.06 -0.25
ModelPolygonVertex 0 0.06 -0.25
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0 0.25
ModelPolygonVertex 0.35 0 0.25
ModelPolygonVertex 0.35 0.06 0.25
ModelPolygonVertex 0 0.06 0.25
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.06 -0.25
ModelPolygonVertex 0.35 0.06 -0.25
ModelPolygonVertex 0.35 0 -0.25
ModelPolygonVertex 0 0 -0.25
ModelPolygonEnd
Object3DTranslate 0.05 1.3 1.375
ModelNew t_ltracks
MatlNew
MatlTexture tread0
ModelPolygonBegin
ModelPolygonVertex -1.05 0 -2.65
ModelPolygonUV 0 0
ModelPolygonVertex -1.05 0.7 -2.65
ModelPolygonUV 1 0
ModelPolygonVertex -1.05 0.7 2.65
ModelPolygonUV 1 3
ModelPolygonVertex -1.05 0 2.65
ModelPolygonUV 0 3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.5 0 2.65
ModelPolygonUV 0 0
ModelPolygonVertex -1.5 0.7 2.65
ModelPolygonUV 1 0
ModelPolygonVertex -1.5 0.7 -2.65
ModelPolygonUV 1 3
ModelPolygonVertex -1.5 0 -2.65
ModelPolygonUV 0 3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.5 0.7 2.65
ModelPolygonUV 0 0
ModelPolygonVertex -1.05 0.7 2.65
ModelPolygonUV 1 0
ModelPolygonVertex -1.05 0.7 -2.65
ModelPolygonUV 1 3
ModelPolygonVertex -1.5 0.7 -2.65
ModelPolygonUV 0 3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.5 0 2.65
ModelPolygonUV 0 0
ModelPolygonVertex -1.05 0 2.65
ModelPolygonUV 1 0
ModelPolygonVertex -1.05 0.7 2.65
ModelPolygonUV 1 3
ModelPolygonVertex -1.5 0.7 2.65
ModelPolygonUV 0 3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.5 0.7 -2.65
ModelPolygonUV 0 0
ModelPolygonVertex -1.05 0.7 -2.65
ModelPolygonUV 1 0
ModelPolygonVertex -1.05 0 -2.65
ModelPolygonUV 1 3
ModelPolygonVertex -1.5 0 -2.65
ModelPolygonUV 0 3
ModelPolygonEnd
CycleTextureSetOn 4
CycleTextureSetMap tread0
CycleTextureSetMap tread1
CycleTextureSetMap tread2
CycleTextureSetMap tread3
CycleTextureSetSpeed 0
ModelNew t_rtracks
MatlNew
MatlTexture tread0
ModelPolygonBegin
ModelPolygonVertex 1.5 0 -2.65
ModelPolygonUV 0 0
ModelPolygonVertex 1.5 0.7 -2.65
ModelPolygonUV 1 0
ModelPolygonVertex 1.5 0.7 2.65
ModelPolygonUV 1 3
ModelPolygonVertex 1.5 0 2.65
ModelPolygonUV 0 3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 1.05 0 2.65
ModelPolygonUV 0 0
ModelPolygonVertex 1.05 0.7 2.65
ModelPolygonUV 1 0
ModelPolygonVertex 1.05 0.7 -2.65
ModelPolygonUV 1 3
ModelPolygonVertex 1.05 0 -2.65
ModelPolygonUV 0 3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 1.05 0.7 2.65
ModelPolygonUV 0 0
ModelPolygonVertex 1.5 0.7 2.65
ModelPolygonUV 1 0
ModelPolygonVertex 1.5 0.7 -2.65
ModelPolygonUV 1 3
ModelPolygonVertex 1.05 0.7 -2.65
ModelPolygonUV 0 3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 1.05 0 2.65
ModelPolygonUV 0 0
ModelPolygonVertex 1.5 0 2.65
ModelPolygonUV 1 0
ModelPolygonVertex 1.5 0.7 2.65
ModelPolygonUV 1 3
ModelPolygonVertex 1.05 0.7 2.65
ModelPolygonUV 0 3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 1.05 0.7 -2.65
ModelPolygonUV 0 0
ModelPolygonVertex 1.5 0.7 -2.65
ModelPolygonUV 1 0
ModelPolygonVertex 1.5 0 -2.65
ModelPolygonUV 1 3
ModelPolygonVertex 1.05 0 -2.65
ModelPolygonUV 0 3
ModelPolygonEnd
CycleTextureSetOn 4
CycleTextureSetMap tread0
CycleTextureSetMap tread1
CycleTextureSetMap tread2
CycleTextureSetMap tread3
CycleTextureSetSpeed 0
ModelNew t_shadow
MatlNew
MatlFaceColor 0.08 0.08 0.08
ModelPolygonBegin
ModelPolygonVertex -1.5 0.03 2.5
ModelPolygonVertex 1.5 0.03 2.5
ModelPolygonVertex 1.5 0.03 -2.5
ModelPolygonVertex -1.5 0.03 -2.5
ModelPolygonEnd
SetAltitudeSurface off
SetIntersectSurface off
ModelNew t_dust_l
MatlNew
MatlFaceColor 0.55 0.48 0.36
ModelPolygonBegin
ModelPolygonVertex 0.3 0 -0.3
ModelPolygonVertex 0.3 0.5 -0.3
ModelPolygonVertex 0.3 0.5 0.3
ModelPolygonVertex 0.3 0 0.3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.3
ModelPolygonVertex -0.3 0.5 0.3
ModelPolygonVertex -0.3 0.5 -0.3
ModelPolygonVertex -0.3 0 -0.3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.5 0.3
ModelPolygonVertex 0.3 0.5 0.3
ModelPolygonVertex 0.3 0.5 -0.3
ModelPolygonVertex -0.3 0.5 -0.3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.3
ModelPolygonVertex 0.3 0 0.3
ModelPolygonVertex 0.3 0.5 0.3
ModelPolygonVertex -0.3 0.5 0.3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.5 -0.3
ModelPolygonVertex 0.3 0.5 -0.3
ModelPolygonVertex 0.3 0 -0.3
ModelPolygonVertex -0.3 0 -0.3
ModelPolygonEnd
Object3DTranslate -1.3 0 2.9
SetAltitudeSurface off
SetIntersectSurface off
ModelNew t_dust_r
MatlNew
MatlFaceColor 0.55 0.48 0.36
ModelPolygonBegin
ModelPolygonVertex 0.3 0 -0.3
ModelPolygonVertex 0.3 0.5 -0.3
ModelPolygonVertex 0.3 0.5 0.3
ModelPolygonVertex 0.3 0 0.3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.3
ModelPolygonVertex -0.3 0.5 0.3
ModelPolygonVertex -0.3 0.5 -0.3
ModelPolygonVertex -0.3 0 -0.3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.5 0.3
ModelPolygonVertex 0.3 0.5 0.3
ModelPolygonVertex 0.3 0.5 -0.3
ModelPolygonVertex -0.3 0.5 -0.3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.3
ModelPolygonVertex 0.3 0 0.3
ModelPolygonVertex 0.3 0.5 0.3
ModelPolygonVertex -0.3 0.5 0.3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.5 -0.3
ModelPolygonVertex 0.3 0.5 -0.3
ModelPolygonVertex 0.3 0 -0.3
ModelPolygonVertex -0.3 0 -0.3
ModelPolygonEnd
Object3DTranslate 1.3 0 2.9
SetAltitudeSurface off
SetIntersectSurface off
NewObject3D t_target
Object3DTranslate 0 0.975 0
NewObject3D t_collide00
Object3DTranslate -1.5 0.65 -2.5
NewObject3D t_collide01
Object3DTranslate 0 0.65 -2.5
NewObject3D t_collide02
Object3DTranslate 1.5 0.65 -2.5
NewObject3D t_collide03
Object3DTranslate 1.5 0.65 -1.25
NewObject3D t_collide04
Object3DTranslate 1.5 0.65 0
NewObject3D t_collide05
Object3DTranslate 1.5 0.65 1.25
NewObject3D t_collide06
Object3DTranslate 1.5 0.65 2.5
NewObject3D t_collide07
Object3DTranslate 0 0.65 2.5
NewObject3D t_collide08
Object3DTranslate -1.5 0.65 2.5
NewObject3D t_collide09
Object3DTranslate -1.5 0.65 -1.25
NewObject3D t_collide10
Object3DTranslate -1.5 0.65 0
NewObject3D t_collide11
Object3DTranslate -1.5 0.65 1.25
NewObject3D t_support00
Object3DTranslate -1.5 0 -2.5
NewObject3D t_support01
Object3DTranslate 1.5 0 -2.5
NewObject3D t_support02
Object3DTranslate 1.5 0 2.5
NewObject3D t_support03
Object3DTranslate -1.5 0 2.5
# Launchers: one per weapon slot the tank carries, raised through the doors when its weapon
# becomes the primary (rows 0 and 2-9, on the body), and the twin rocket pods of row 1 right
# beside the gun with their scrolling belts.
ModelNew t_l00
MatlNew
MatlFaceColor 0.5 0.45 0.2
ModelPolygonBegin
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
Object3DTranslate -0.6 0.95 0.7
ModelNew t_l01
MatlNew
MatlFaceColor 0.45 0.3 0.2
ModelPolygonBegin
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
Object3DTranslate 0.6 0.95 0.7
ModelNew t_l20
MatlNew
MatlFaceColor 0.3 0.4 0.5
ModelPolygonBegin
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
Object3DTranslate -0.6 0.95 0.7
ModelNew t_l21
MatlNew
MatlFaceColor 0.5 0.3 0.5
ModelPolygonBegin
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
Object3DTranslate 0.6 0.95 0.7
ModelNew t_l30
MatlNew
MatlFaceColor 0.35 0.5 0.35
ModelPolygonBegin
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
Object3DTranslate -0.6 0.95 0.7
ModelNew t_l31
MatlNew
MatlFaceColor 0.5 0.45 0.2
ModelPolygonBegin
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
Object3DTranslate 0.6 0.95 0.7
ModelNew t_l40
MatlNew
MatlFaceColor 0.45 0.3 0.2
ModelPolygonBegin
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
Object3DTranslate -0.6 0.95 0.7
ModelNew t_l41
MatlNew
MatlFaceColor 0.3 0.4 0.5
ModelPolygonBegin
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
Object3DTranslate 0.6 0.95 0.7
ModelNew t_l50
MatlNew
MatlFaceColor 0.5 0.3 0.5
ModelPolygonBegin
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
Object3DTranslate -0.6 0.95 0.7
ModelNew t_l51
MatlNew
MatlFaceColor 0.35 0.5 0.35
ModelPolygonBegin
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
Object3DTranslate 0.6 0.95 0.7
ModelNew t_l60
MatlNew
MatlFaceColor 0.5 0.45 0.2
ModelPolygonBegin
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
Object3DTranslate -0.6 0.95 0.7
ModelNew t_l61
MatlNew
MatlFaceColor 0.45 0.3 0.2
ModelPolygonBegin
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
Object3DTranslate 0.6 0.95 0.7
ModelNew t_l70
MatlNew
MatlFaceColor 0.3 0.4 0.5
ModelPolygonBegin
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
Object3DTranslate -0.6 0.95 0.7
ModelNew t_l71
MatlNew
MatlFaceColor 0.5 0.3 0.5
ModelPolygonBegin
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
Object3DTranslate 0.6 0.95 0.7
ModelNew t_l80
MatlNew
MatlFaceColor 0.35 0.5 0.35
ModelPolygonBegin
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
Object3DTranslate -0.6 0.95 0.7
ModelNew t_l81
MatlNew
MatlFaceColor 0.5 0.45 0.2
ModelPolygonBegin
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
Object3DTranslate 0.6 0.95 0.7
ModelNew t_l90
MatlNew
MatlFaceColor 0.45 0.3 0.2
ModelPolygonBegin
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
Object3DTranslate -0.6 0.95 0.7
ModelNew t_l91
MatlNew
MatlFaceColor 0.3 0.4 0.5
ModelPolygonBegin
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.6
ModelPolygonVertex 0.3 0 0.6
ModelPolygonVertex 0.3 0.35 0.6
ModelPolygonVertex -0.3 0.35 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.35 -0.6
ModelPolygonVertex 0.3 0.35 -0.6
ModelPolygonVertex 0.3 0 -0.6
ModelPolygonVertex -0.3 0 -0.6
ModelPolygonEnd
Object3DTranslate 0.6 0.95 0.7
ModelNew t_podL
MatlNew
MatlFaceColor 0.3 0.32 0.28
ModelPolygonBegin
ModelPolygonVertex 0.15 -0.15 -1.2
ModelPolygonVertex 0.15 0.15 -1.2
ModelPolygonVertex 0.15 0.15 0.2
ModelPolygonVertex 0.15 -0.15 0.2
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.15 -0.15 0.2
ModelPolygonVertex -0.15 0.15 0.2
ModelPolygonVertex -0.15 0.15 -1.2
ModelPolygonVertex -0.15 -0.15 -1.2
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.15 0.15 0.2
ModelPolygonVertex 0.15 0.15 0.2
ModelPolygonVertex 0.15 0.15 -1.2
ModelPolygonVertex -0.15 0.15 -1.2
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.15 -0.15 0.2
ModelPolygonVertex 0.15 -0.15 0.2
ModelPolygonVertex 0.15 0.15 0.2
ModelPolygonVertex -0.15 0.15 0.2
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.15 0.15 -1.2
ModelPolygonVertex 0.15 0.15 -1.2
ModelPolygonVertex 0.15 -0.15 -1.2
ModelPolygonVertex -0.15 -0.15 -1.2
ModelPolygonEnd
Object3DTranslate -0.45 0 0
ModelNew t_podLs
MatlNew
MatlTexture tread0
ModelPolygonBegin
ModelPolygonVertex 0.16 0.15 -1.1
ModelPolygonUV 0 0
ModelPolygonVertex 0.16 0.18 -1.1
ModelPolygonUV 1 0
ModelPolygonVertex 0.16 0.18 0.1
ModelPolygonUV 1 1
ModelPolygonVertex 0.16 0.15 0.1
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.16 0.15 0.1
ModelPolygonUV 0 0
ModelPolygonVertex -0.16 0.18 0.1
ModelPolygonUV 1 0
ModelPolygonVertex -0.16 0.18 -1.1
ModelPolygonUV 1 1
ModelPolygonVertex -0.16 0.15 -1.1
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.16 0.18 0.1
ModelPolygonUV 0 0
ModelPolygonVertex 0.16 0.18 0.1
ModelPolygonUV 1 0
ModelPolygonVertex 0.16 0.18 -1.1
ModelPolygonUV 1 1
ModelPolygonVertex -0.16 0.18 -1.1
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.16 0.15 0.1
ModelPolygonUV 0 0
ModelPolygonVertex 0.16 0.15 0.1
ModelPolygonUV 1 0
ModelPolygonVertex 0.16 0.18 0.1
ModelPolygonUV 1 1
ModelPolygonVertex -0.16 0.18 0.1
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.16 0.18 -1.1
ModelPolygonUV 0 0
ModelPolygonVertex 0.16 0.18 -1.1
ModelPolygonUV 1 0
ModelPolygonVertex 0.16 0.15 -1.1
ModelPolygonUV 1 1
ModelPolygonVertex -0.16 0.15 -1.1
ModelPolygonUV 0 1
ModelPolygonEnd
ModelNew t_podR
MatlNew
MatlFaceColor 0.3 0.32 0.28
ModelPolygonBegin
ModelPolygonVertex 0.15 -0.15 -1.2
ModelPolygonVertex 0.15 0.15 -1.2
ModelPolygonVertex 0.15 0.15 0.2
ModelPolygonVertex 0.15 -0.15 0.2
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.15 -0.15 0.2
ModelPolygonVertex -0.15 0.15 0.2
ModelPolygonVertex -0.15 0.15 -1.2
ModelPolygonVertex -0.15 -0.15 -1.2
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.15 0.15 0.2
ModelPolygonVertex 0.15 0.15 0.2
ModelPolygonVertex 0.15 0.15 -1.2
ModelPolygonVertex -0.15 0.15 -1.2
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.15 -0.15 0.2
ModelPolygonVertex 0.15 -0.15 0.2
ModelPolygonVertex 0.15 0.15 0.2
ModelPolygonVertex -0.15 0.15 0.2
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.15 0.15 -1.2
ModelPolygonVertex 0.15 0.15 -1.2
ModelPolygonVertex 0.15 -0.15 -1.2
ModelPolygonVertex -0.15 -0.15 -1.2
ModelPolygonEnd
Object3DTranslate 0.45 0 0
ModelNew t_podRs
MatlNew
MatlTexture tread0
ModelPolygonBegin
ModelPolygonVertex 0.16 0.15 -1.1
ModelPolygonUV 0 0
ModelPolygonVertex 0.16 0.18 -1.1
ModelPolygonUV 1 0
ModelPolygonVertex 0.16 0.18 0.1
ModelPolygonUV 1 1
ModelPolygonVertex 0.16 0.15 0.1
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.16 0.15 0.1
ModelPolygonUV 0 0
ModelPolygonVertex -0.16 0.18 0.1
ModelPolygonUV 1 0
ModelPolygonVertex -0.16 0.18 -1.1
ModelPolygonUV 1 1
ModelPolygonVertex -0.16 0.15 -1.1
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.16 0.18 0.1
ModelPolygonUV 0 0
ModelPolygonVertex 0.16 0.18 0.1
ModelPolygonUV 1 0
ModelPolygonVertex 0.16 0.18 -1.1
ModelPolygonUV 1 1
ModelPolygonVertex -0.16 0.18 -1.1
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.16 0.15 0.1
ModelPolygonUV 0 0
ModelPolygonVertex 0.16 0.15 0.1
ModelPolygonUV 1 0
ModelPolygonVertex 0.16 0.18 0.1
ModelPolygonUV 1 1
ModelPolygonVertex -0.16 0.18 0.1
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.16 0.18 -1.1
ModelPolygonUV 0 0
ModelPolygonVertex 0.16 0.18 -1.1
ModelPolygonUV 1 0
ModelPolygonVertex 0.16 0.15 -1.1
ModelPolygonUV 1 1
ModelPolygonVertex -0.16 0.15 -1.1
ModelPolygonUV 0 1
ModelPolygonEnd
FindNode t_body
AddChild t_l00
FindNode t_body
AddChild t_l01
FindNode t_body
AddChild t_l20
FindNode t_body
AddChild t_l21
FindNode t_body
AddChild t_l30
FindNode t_body
AddChild t_l31
FindNode t_body
AddChild t_l40
FindNode t_body
AddChild t_l41
FindNode t_body
AddChild t_l50
FindNode t_body
AddChild t_l51
FindNode t_body
AddChild t_l60
FindNode t_body
AddChild t_l61
FindNode t_body
AddChild t_l70
FindNode t_body
AddChild t_l71
FindNode t_body
AddChild t_l80
FindNode t_body
AddChild t_l81
FindNode t_body
AddChild t_l90
FindNode t_body
AddChild t_l91
FindNode t_gun
AddChild t_podL
FindNode t_podL
AddChild t_podLs
FindNode t_gun
AddChild t_podR
FindNode t_podR
AddChild t_podRs
FindNode t_gun
AddChild t_fpnt_c
AddChild t_fpnt_l
AddChild t_fpnt_r
FindNode t_turret
AddChild t_gun
FindNode t_body
AddChild t_turret
AddChild t_doorleft
AddChild t_doorright
FindNode t_chassis
AddChild t_body
FindNode t_healthy
AddChild t_chassis
AddChild t_ltracks
AddChild t_rtracks
FindNode t_root
AddChild t_healthy
AddChild t_shadow
AddChild t_dust_l
AddChild t_dust_r
AddChild t_target
AddChild t_collide00
AddChild t_collide01
AddChild t_collide02
AddChild t_collide03
AddChild t_collide04
AddChild t_collide05
AddChild t_collide06
AddChild t_collide07
AddChild t_collide08
AddChild t_collide09
AddChild t_collide10
AddChild t_collide11
AddChild t_support00
AddChild t_support01
AddChild t_support02
AddChild t_support03
FindNode t_root
Object3DTranslate 256 0 -40
FindNode world1
AddChild t_root
FindNode t_healthy
NodeSetDescription healthy
FindNode t_chassis
NodeSetDescription chassis
FindNode t_body
NodeSetDescription body
FindNode t_turret
NodeSetDescription turret
FindNode t_gun
NodeSetDescription gun
FindNode t_fpnt_c
NodeSetDescription fpnt_c
FindNode t_fpnt_l
NodeSetDescription fpnt_l
FindNode t_fpnt_r
NodeSetDescription fpnt_r
FindNode t_doorleft
NodeSetDescription doorleft
FindNode t_doorright
NodeSetDescription doorright
FindNode t_ltracks
NodeSetDescription ltracks
FindNode t_rtracks
NodeSetDescription rtracks
FindNode t_shadow
NodeSetDescription shadow
FindNode t_dust_l
NodeSetDescription dust_l
FindNode t_dust_r
NodeSetDescription dust_r
FindNode t_target
NodeSetDescription target
FindNode t_collide00
NodeSetDescription collide00
FindNode t_collide01
NodeSetDescription collide01
FindNode t_collide02
NodeSetDescription collide02
FindNode t_collide03
NodeSetDescription collide03
FindNode t_collide04
NodeSetDescription collide04
FindNode t_collide05
NodeSetDescription collide05
FindNode t_collide06
NodeSetDescription collide06
FindNode t_collide07
NodeSetDescription collide07
FindNode t_collide08
NodeSetDescription collide08
FindNode t_collide09
NodeSetDescription collide09
FindNode t_collide10
NodeSetDescription collide10
FindNode t_collide11
NodeSetDescription collide11
FindNode t_support00
NodeSetDescription support00
FindNode t_support01
NodeSetDescription support01
FindNode t_support02
NodeSetDescription support02
FindNode t_support03
NodeSetDescription support03
FindNode t_l00
NodeSetDescription wep_0.0
FindNode t_l01
NodeSetDescription wep_0.1
FindNode t_l20
NodeSetDescription wep_2.0
FindNode t_l21
NodeSetDescription wep_2.1
FindNode t_l30
NodeSetDescription wep_3.0
FindNode t_l31
NodeSetDescription wep_3.1
FindNode t_l40
NodeSetDescription wep_4.0
FindNode t_l41
NodeSetDescription wep_4.1
FindNode t_l50
NodeSetDescription wep_5.0
FindNode t_l51
NodeSetDescription wep_5.1
FindNode t_l60
NodeSetDescription wep_6.0
FindNode t_l61
NodeSetDescription wep_6.1
FindNode t_l70
NodeSetDescription wep_7.0
FindNode t_l71
NodeSetDescription wep_7.1
FindNode t_l80
NodeSetDescription wep_8.0
FindNode t_l81
NodeSetDescription wep_8.1
FindNode t_l90
NodeSetDescription wep_9.0
FindNode t_l91
NodeSetDescription wep_9.1
FindNode t_podL
NodeSetDescription wep_1.1_L
FindNode t_podLs
NodeSetDescription wep_1.1_LSCROLL
FindNode t_podR
NodeSetDescription wep_1.1_R
FindNode t_podRs
NodeSetDescription wep_1.1_RSCROLL
FindNode t_root
NodeSetDescription tank

# ---- scout ----
NewObject3D s_root
NewObject3D s_healthy
NewObject3D s_chassis
ModelNew s_body
MatlNew
MatlFaceColor 0.52 0.46 0.3
ModelPolygonBegin
ModelPolygonVertex 0.9 0.35 -1.9
ModelPolygonVertex 0.9 1 -1.9
ModelPolygonVertex 0.9 1 1.9
ModelPolygonVertex 0.9 0.35 1.9
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.9 0.35 1.9
ModelPolygonVertex -0.9 1 1.9
ModelPolygonVertex -0.9 1 -1.9
ModelPolygonVertex -0.9 0.35 -1.9
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.9 1 1.9
ModelPolygonVertex 0.9 1 1.9
ModelPolygonVertex 0.9 1 -1.9
ModelPolygonVertex -0.9 1 -1.9
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.9 0.35 1.9
ModelPolygonVertex 0.9 0.35 1.9
ModelPolygonVertex 0.9 1 1.9
ModelPolygonVertex -0.9 1 1.9
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.9 1 -1.9
ModelPolygonVertex 0.9 1 -1.9
ModelPolygonVertex 0.9 0.35 -1.9
ModelPolygonVertex -0.9 0.35 -1.9
ModelPolygonEnd
ModelNew s_turret
MatlNew
MatlFaceColor 0.416 0.368 0.24
ModelPolygonBegin
ModelPolygonVertex 0.5 0 -0.6
ModelPolygonVertex 0.5 0.45 -0.6
ModelPolygonVertex 0.5 0.45 0.6
ModelPolygonVertex 0.5 0 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.5 0 0.6
ModelPolygonVertex -0.5 0.45 0.6
ModelPolygonVertex -0.5 0.45 -0.6
ModelPolygonVertex -0.5 0 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.5 0.45 0.6
ModelPolygonVertex 0.5 0.45 0.6
ModelPolygonVertex 0.5 0.45 -0.6
ModelPolygonVertex -0.5 0.45 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.5 0 0.6
ModelPolygonVertex 0.5 0 0.6
ModelPolygonVertex 0.5 0.45 0.6
ModelPolygonVertex -0.5 0.45 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.5 0.45 -0.6
ModelPolygonVertex 0.5 0.45 -0.6
ModelPolygonVertex 0.5 0 -0.6
ModelPolygonVertex -0.5 0 -0.6
ModelPolygonEnd
Object3DTranslate 0 1 0.2
ModelNew s_gun
MatlNew
MatlFaceColor 0.25 0.25 0.27
ModelPolygonBegin
ModelPolygonVertex 0.08 -0.08 -1.4
ModelPolygonVertex 0.08 0.08 -1.4
ModelPolygonVertex 0.08 0.08 0
ModelPolygonVertex 0.08 -0.08 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.08 -0.08 0
ModelPolygonVertex -0.08 0.08 0
ModelPolygonVertex -0.08 0.08 -1.4
ModelPolygonVertex -0.08 -0.08 -1.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.08 0.08 0
ModelPolygonVertex 0.08 0.08 0
ModelPolygonVertex 0.08 0.08 -1.4
ModelPolygonVertex -0.08 0.08 -1.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.08 -0.08 0
ModelPolygonVertex 0.08 -0.08 0
ModelPolygonVertex 0.08 0.08 0
ModelPolygonVertex -0.08 0.08 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.08 0.08 -1.4
ModelPolygonVertex 0.08 0.08 -1.4
ModelPolygonVertex 0.08 -0.08 -1.4
ModelPolygonVertex -0.08 -0.08 -1.4
ModelPolygonEnd
Object3DTranslate 0 0.225 -0.6
NewObject3D s_fpnt_c
Object3DTranslate 0 0 -1.4
NewObject3D s_fpnt_l
Object3DTranslate -0.35 0 -1.1
NewObject3D s_fpnt_r
Object3DTranslate 0.35 0 -1.1
ModelNew s_doorleft
MatlNew
MatlFaceColor 0.364 0.322 0.21
ModelPolygonBegin
ModelPolygonVertex 0 0 -0.25
ModelPolygonVertex 0 0.06 -0.25
ModelPolygonVertex 0 0.06 0.25
ModelPolygonVertex 0 0 0.25
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 0 0.25
ModelPolygonVertex -0.35 0.06 0.25
ModelPolygonVertex -0.35 0.06 -0.25
ModelPolygonVertex -0.35 0 -0.25
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 0.06 0.25
ModelPolygonVertex 0 0.06 0.25
ModelPolygonVertex 0 0.06 -0.25
ModelPolygonVertex -0.35 0.06 -0.25
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 0 0.25
ModelPolygonVertex 0 0 0.25
ModelPolygonVertex 0 0.06 0.25
ModelPolygonVertex -0.35 0.06 0.25
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 0.06 -0.25
ModelPolygonVertex 0 0.06 -0.25
ModelPolygonVertex 0 0 -0.25
ModelPolygonVertex -0.35 0 -0.25
ModelPolygonEnd
Object3DTranslate -0.05 1 1.045
ModelNew s_doorright
MatlNew
MatlFaceColor 0.364 0.322 0.21
ModelPolygonBegin
ModelPolygonVertex 0.35 0 -0.25
ModelPolygonVertex 0.35 0.06 -0.25
ModelPolygonVertex 0.35 0.06 0.25
ModelPolygonVertex 0.35 0 0.25
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0 0.25
ModelPolygonVertex 0 0.06 0.25
ModelPolygonVertex 0 0.06 -0.25
ModelPolygonVertex 0 0 -0.25
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.06 0.25
ModelPolygonVertex 0.35 0.06 0.25
ModelPolygonVertex 0.35 0.06 -0.25
ModelPolygonVertex 0 0.06 -0.25
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0 0.25
ModelPolygonVertex 0.35 0 0.25
ModelPolygonVertex 0.35 0.06 0.25
ModelPolygonVertex 0 0.06 0.25
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.06 -0.25
ModelPolygonVertex 0.35 0.06 -0.25
ModelPolygonVertex 0.35 0 -0.25
ModelPolygonVertex 0 0 -0.25
ModelPolygonEnd
Object3DTranslate 0.05 1 1.045
ModelNew s_ltracks
MatlNew
MatlTexture tread0
ModelPolygonBegin
ModelPolygonVertex -0.65 0 -2.05
ModelPolygonUV 0 0
ModelPolygonVertex -0.65 0.7 -2.05
ModelPolygonUV 1 0
ModelPolygonVertex -0.65 0.7 2.05
ModelPolygonUV 1 3
ModelPolygonVertex -0.65 0 2.05
ModelPolygonUV 0 3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.1 0 2.05
ModelPolygonUV 0 0
ModelPolygonVertex -1.1 0.7 2.05
ModelPolygonUV 1 0
ModelPolygonVertex -1.1 0.7 -2.05
ModelPolygonUV 1 3
ModelPolygonVertex -1.1 0 -2.05
ModelPolygonUV 0 3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.1 0.7 2.05
ModelPolygonUV 0 0
ModelPolygonVertex -0.65 0.7 2.05
ModelPolygonUV 1 0
ModelPolygonVertex -0.65 0.7 -2.05
ModelPolygonUV 1 3
ModelPolygonVertex -1.1 0.7 -2.05
ModelPolygonUV 0 3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.1 0 2.05
ModelPolygonUV 0 0
ModelPolygonVertex -0.65 0 2.05
ModelPolygonUV 1 0
ModelPolygonVertex -0.65 0.7 2.05
ModelPolygonUV 1 3
ModelPolygonVertex -1.1 0.7 2.05
ModelPolygonUV 0 3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.1 0.7 -2.05
ModelPolygonUV 0 0
ModelPolygonVertex -0.65 0.7 -2.05
ModelPolygonUV 1 0
ModelPolygonVertex -0.65 0 -2.05
ModelPolygonUV 1 3
ModelPolygonVertex -1.1 0 -2.05
ModelPolygonUV 0 3
ModelPolygonEnd
CycleTextureSetOn 4
CycleTextureSetMap tread0
CycleTextureSetMap tread1
CycleTextureSetMap tread2
CycleTextureSetMap tread3
CycleTextureSetSpeed 0
ModelNew s_rtracks
MatlNew
MatlTexture tread0
ModelPolygonBegin
ModelPolygonVertex 1.1 0 -2.05
ModelPolygonUV 0 0
ModelPolygonVertex 1.1 0.7 -2.05
ModelPolygonUV 1 0
ModelPolygonVertex 1.1 0.7 2.05
ModelPolygonUV 1 3
ModelPolygonVertex 1.1 0 2.05
ModelPolygonUV 0 3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0.65 0 2.05
ModelPolygonUV 0 0
ModelPolygonVertex 0.65 0.7 2.05
ModelPolygonUV 1 0
ModelPolygonVertex 0.65 0.7 -2.05
ModelPolygonUV 1 3
ModelPolygonVertex 0.65 0 -2.05
ModelPolygonUV 0 3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0.65 0.7 2.05
ModelPolygonUV 0 0
ModelPolygonVertex 1.1 0.7 2.05
ModelPolygonUV 1 0
ModelPolygonVertex 1.1 0.7 -2.05
ModelPolygonUV 1 3
ModelPolygonVertex 0.65 0.7 -2.05
ModelPolygonUV 0 3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0.65 0 2.05
ModelPolygonUV 0 0
ModelPolygonVertex 1.1 0 2.05
ModelPolygonUV 1 0
ModelPolygonVertex 1.1 0.7 2.05
ModelPolygonUV 1 3
ModelPolygonVertex 0.65 0.7 2.05
ModelPolygonUV 0 3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0.65 0.7 -2.05
ModelPolygonUV 0 0
ModelPolygonVertex 1.1 0.7 -2.05
ModelPolygonUV 1 0
ModelPolygonVertex 1.1 0 -2.05
ModelPolygonUV 1 3
ModelPolygonVertex 0.65 0 -2.05
ModelPolygonUV 0 3
ModelPolygonEnd
CycleTextureSetOn 4
CycleTextureSetMap tread0
CycleTextureSetMap tread1
CycleTextureSetMap tread2
CycleTextureSetMap tread3
CycleTextureSetSpeed 0
ModelNew s_shadow
MatlNew
MatlFaceColor 0.08 0.08 0.08
ModelPolygonBegin
ModelPolygonVertex -1.1 0.03 1.9
ModelPolygonVertex 1.1 0.03 1.9
ModelPolygonVertex 1.1 0.03 -1.9
ModelPolygonVertex -1.1 0.03 -1.9
ModelPolygonEnd
SetAltitudeSurface off
SetIntersectSurface off
ModelNew s_dust_l
MatlNew
MatlFaceColor 0.55 0.48 0.36
ModelPolygonBegin
ModelPolygonVertex 0.3 0 -0.3
ModelPolygonVertex 0.3 0.5 -0.3
ModelPolygonVertex 0.3 0.5 0.3
ModelPolygonVertex 0.3 0 0.3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.3
ModelPolygonVertex -0.3 0.5 0.3
ModelPolygonVertex -0.3 0.5 -0.3
ModelPolygonVertex -0.3 0 -0.3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.5 0.3
ModelPolygonVertex 0.3 0.5 0.3
ModelPolygonVertex 0.3 0.5 -0.3
ModelPolygonVertex -0.3 0.5 -0.3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.3
ModelPolygonVertex 0.3 0 0.3
ModelPolygonVertex 0.3 0.5 0.3
ModelPolygonVertex -0.3 0.5 0.3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.5 -0.3
ModelPolygonVertex 0.3 0.5 -0.3
ModelPolygonVertex 0.3 0 -0.3
ModelPolygonVertex -0.3 0 -0.3
ModelPolygonEnd
Object3DTranslate -0.9 0 2.3
SetAltitudeSurface off
SetIntersectSurface off
ModelNew s_dust_r
MatlNew
MatlFaceColor 0.55 0.48 0.36
ModelPolygonBegin
ModelPolygonVertex 0.3 0 -0.3
ModelPolygonVertex 0.3 0.5 -0.3
ModelPolygonVertex 0.3 0.5 0.3
ModelPolygonVertex 0.3 0 0.3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.3
ModelPolygonVertex -0.3 0.5 0.3
ModelPolygonVertex -0.3 0.5 -0.3
ModelPolygonVertex -0.3 0 -0.3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.5 0.3
ModelPolygonVertex 0.3 0.5 0.3
ModelPolygonVertex 0.3 0.5 -0.3
ModelPolygonVertex -0.3 0.5 -0.3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.3
ModelPolygonVertex 0.3 0 0.3
ModelPolygonVertex 0.3 0.5 0.3
ModelPolygonVertex -0.3 0.5 0.3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.5 -0.3
ModelPolygonVertex 0.3 0.5 -0.3
ModelPolygonVertex 0.3 0 -0.3
ModelPolygonVertex -0.3 0 -0.3
ModelPolygonEnd
Object3DTranslate 0.9 0 2.3
SetAltitudeSurface off
SetIntersectSurface off
NewObject3D s_target
Object3DTranslate 0 0.75 0
NewObject3D s_collide00
Object3DTranslate -1.1 0.5 -1.9
NewObject3D s_collide01
Object3DTranslate 0 0.5 -1.9
NewObject3D s_collide02
Object3DTranslate 1.1 0.5 -1.9
NewObject3D s_collide03
Object3DTranslate 1.1 0.5 -0.95
NewObject3D s_collide04
Object3DTranslate 1.1 0.5 0
NewObject3D s_collide05
Object3DTranslate 1.1 0.5 0.95
NewObject3D s_collide06
Object3DTranslate 1.1 0.5 1.9
NewObject3D s_collide07
Object3DTranslate 0 0.5 1.9
NewObject3D s_collide08
Object3DTranslate -1.1 0.5 1.9
NewObject3D s_collide09
Object3DTranslate -1.1 0.5 -0.95
NewObject3D s_collide10
Object3DTranslate -1.1 0.5 0
NewObject3D s_collide11
Object3DTranslate -1.1 0.5 0.95
NewObject3D s_support00
Object3DTranslate -1.1 0 -1.9
NewObject3D s_support01
Object3DTranslate 1.1 0 -1.9
NewObject3D s_support02
Object3DTranslate 1.1 0 1.9
NewObject3D s_support03
Object3DTranslate -1.1 0 1.9
FindNode s_gun
AddChild s_fpnt_c
AddChild s_fpnt_l
AddChild s_fpnt_r
FindNode s_turret
AddChild s_gun
FindNode s_body
AddChild s_turret
AddChild s_doorleft
AddChild s_doorright
FindNode s_chassis
AddChild s_body
FindNode s_healthy
AddChild s_chassis
AddChild s_ltracks
AddChild s_rtracks
FindNode s_root
AddChild s_healthy
AddChild s_shadow
AddChild s_dust_l
AddChild s_dust_r
AddChild s_target
AddChild s_collide00
AddChild s_collide01
AddChild s_collide02
AddChild s_collide03
AddChild s_collide04
AddChild s_collide05
AddChild s_collide06
AddChild s_collide07
AddChild s_collide08
AddChild s_collide09
AddChild s_collide10
AddChild s_collide11
AddChild s_support00
AddChild s_support01
AddChild s_support02
AddChild s_support03
FindNode s_root
Object3DTranslate 300 0 -80
FindNode world1
AddChild s_root
FindNode s_healthy
NodeSetDescription healthy
FindNode s_chassis
NodeSetDescription chassis
FindNode s_body
NodeSetDescription body
FindNode s_turret
NodeSetDescription turret
FindNode s_gun
NodeSetDescription gun
FindNode s_fpnt_c
NodeSetDescription fpnt_c
FindNode s_fpnt_l
NodeSetDescription fpnt_l
FindNode s_fpnt_r
NodeSetDescription fpnt_r
FindNode s_doorleft
NodeSetDescription doorleft
FindNode s_doorright
NodeSetDescription doorright
FindNode s_ltracks
NodeSetDescription ltracks
FindNode s_rtracks
NodeSetDescription rtracks
FindNode s_shadow
NodeSetDescription shadow
FindNode s_dust_l
NodeSetDescription dust_l
FindNode s_dust_r
NodeSetDescription dust_r
FindNode s_target
NodeSetDescription target
FindNode s_collide00
NodeSetDescription collide00
FindNode s_collide01
NodeSetDescription collide01
FindNode s_collide02
NodeSetDescription collide02
FindNode s_collide03
NodeSetDescription collide03
FindNode s_collide04
NodeSetDescription collide04
FindNode s_collide05
NodeSetDescription collide05
FindNode s_collide06
NodeSetDescription collide06
FindNode s_collide07
NodeSetDescription collide07
FindNode s_collide08
NodeSetDescription collide08
FindNode s_collide09
NodeSetDescription collide09
FindNode s_collide10
NodeSetDescription collide10
FindNode s_collide11
NodeSetDescription collide11
FindNode s_support00
NodeSetDescription support00
FindNode s_support01
NodeSetDescription support01
FindNode s_support02
NodeSetDescription support02
FindNode s_support03
NodeSetDescription support03
FindNode s_root
NodeSetDescription scout

# The two trees are the templates a mission's placed vehicles are copied from (by type name):
# they stay out of sight themselves.
FindNode tank
Object3DSetActive 0
FindNode scout
Object3DSetActive 0
