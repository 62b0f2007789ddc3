# Mission 1's turrets (ai.qrd describes them): two twin-barrelled guns west of the lava field,
# a beam emplacement south of the lake with its charge glow, a mine post by the ramp and a
# sentry in the east that stands idle until the relay beacon is lit. Each turret is a root with
# a "healthy" part (base, head, gun, barrel markers) and a "destroyed" wreck shown by its destroy
# animation (data/anims/m1.anim.txt).

# ---- turret_01 ----
ModelNew tu01_base
MatlNew
MatlTexture metal_1
ModelPolygonBegin
ModelPolygonVertex 1.2 0 -1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 1.4 -1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 1.4 1.2
ModelPolygonUV 1 1
ModelPolygonVertex 1.2 0 1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 0 1.2
ModelPolygonUV 0 0
ModelPolygonVertex -1.2 1.4 1.2
ModelPolygonUV 1 0
ModelPolygonVertex -1.2 1.4 -1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 0 -1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 1.4 1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 1.4 1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 1.4 -1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 1.4 -1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 0 1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 0 1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 1.4 1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 1.4 1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 1.4 -1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 1.4 -1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 0 -1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 0 -1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelNew tu01_head
MatlNew
MatlFaceColor 0.45 0.40 0.30
ModelPolygonBegin
ModelPolygonVertex 0.9 0 -0.9
ModelPolygonVertex 0.9 0.9 -0.9
ModelPolygonVertex 0.9 0.9 0.9
ModelPolygonVertex 0.9 0 0.9
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.9 0 0.9
ModelPolygonVertex -0.9 0.9 0.9
ModelPolygonVertex -0.9 0.9 -0.9
ModelPolygonVertex -0.9 0 -0.9
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.9 0.9 0.9
ModelPolygonVertex 0.9 0.9 0.9
ModelPolygonVertex 0.9 0.9 -0.9
ModelPolygonVertex -0.9 0.9 -0.9
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.9 0 0.9
ModelPolygonVertex 0.9 0 0.9
ModelPolygonVertex 0.9 0.9 0.9
ModelPolygonVertex -0.9 0.9 0.9
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.9 0.9 -0.9
ModelPolygonVertex 0.9 0.9 -0.9
ModelPolygonVertex 0.9 0 -0.9
ModelPolygonVertex -0.9 0 -0.9
ModelPolygonEnd
Object3DTranslate 0 1.4 0
ModelNew tu01_gun
MatlNew
MatlFaceColor 0.30 0.30 0.32
ModelPolygonBegin
ModelPolygonVertex 0.35 -0.25 -2.4
ModelPolygonVertex 0.35 0.25 -2.4
ModelPolygonVertex 0.35 0.25 0.4
ModelPolygonVertex 0.35 -0.25 0.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 -0.25 0.4
ModelPolygonVertex -0.35 0.25 0.4
ModelPolygonVertex -0.35 0.25 -2.4
ModelPolygonVertex -0.35 -0.25 -2.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 0.25 0.4
ModelPolygonVertex 0.35 0.25 0.4
ModelPolygonVertex 0.35 0.25 -2.4
ModelPolygonVertex -0.35 0.25 -2.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 -0.25 0.4
ModelPolygonVertex 0.35 -0.25 0.4
ModelPolygonVertex 0.35 0.25 0.4
ModelPolygonVertex -0.35 0.25 0.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 0.25 -2.4
ModelPolygonVertex 0.35 0.25 -2.4
ModelPolygonVertex 0.35 -0.25 -2.4
ModelPolygonVertex -0.35 -0.25 -2.4
ModelPolygonEnd
Object3DTranslate 0 0.45 0
NewObject3D tu01_bl
Object3DTranslate -0.2 0 -2.4
NewObject3D tu01_br
Object3DTranslate 0.2 0 -2.4
FindNode tu01_gun
AddChild tu01_bl
AddChild tu01_br
FindNode tu01_head
AddChild tu01_gun
FindNode tu01_base
AddChild tu01_head
ModelNew tu01_wreck
MatlNew
MatlFaceColor 0.12 0.11 0.10
ModelPolygonBegin
ModelPolygonVertex 1.4 0 -1.4
ModelPolygonVertex 1.4 0.5 -1.4
ModelPolygonVertex 1.4 0.5 1.4
ModelPolygonVertex 1.4 0 1.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.4 0 1.4
ModelPolygonVertex -1.4 0.5 1.4
ModelPolygonVertex -1.4 0.5 -1.4
ModelPolygonVertex -1.4 0 -1.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.4 0.5 1.4
ModelPolygonVertex 1.4 0.5 1.4
ModelPolygonVertex 1.4 0.5 -1.4
ModelPolygonVertex -1.4 0.5 -1.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.4 0 1.4
ModelPolygonVertex 1.4 0 1.4
ModelPolygonVertex 1.4 0.5 1.4
ModelPolygonVertex -1.4 0.5 1.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.4 0.5 -1.4
ModelPolygonVertex 1.4 0.5 -1.4
ModelPolygonVertex 1.4 0 -1.4
ModelPolygonVertex -1.4 0 -1.4
ModelPolygonEnd
Object3DSetActive 0
NewObject3D tu01
Object3DTranslate 96 0 -96
FindNode tu01
AddChild tu01_base
AddChild tu01_wreck
FindNode world1
AddChild tu01
FindNode tu01_base
NodeSetDescription healthy
FindNode tu01_wreck
NodeSetDescription destroyed
FindNode tu01_gun
NodeSetDescription pitch
FindNode tu01_head
NodeSetDescription yaw
FindNode tu01_bl
NodeSetDescription barrel_l
FindNode tu01_br
NodeSetDescription barrel_r
FindNode tu01
NodeSetDescription turret_01

# ---- turret_02 ----
ModelNew tu02_base
MatlNew
MatlTexture metal_1
ModelPolygonBegin
ModelPolygonVertex 1.2 0 -1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 1.4 -1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 1.4 1.2
ModelPolygonUV 1 1
ModelPolygonVertex 1.2 0 1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 0 1.2
ModelPolygonUV 0 0
ModelPolygonVertex -1.2 1.4 1.2
ModelPolygonUV 1 0
ModelPolygonVertex -1.2 1.4 -1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 0 -1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 1.4 1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 1.4 1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 1.4 -1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 1.4 -1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 0 1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 0 1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 1.4 1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 1.4 1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 1.4 -1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 1.4 -1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 0 -1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 0 -1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelNew tu02_head
MatlNew
MatlFaceColor 0.45 0.40 0.30
ModelPolygonBegin
ModelPolygonVertex 0.9 0 -0.9
ModelPolygonVertex 0.9 0.9 -0.9
ModelPolygonVertex 0.9 0.9 0.9
ModelPolygonVertex 0.9 0 0.9
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.9 0 0.9
ModelPolygonVertex -0.9 0.9 0.9
ModelPolygonVertex -0.9 0.9 -0.9
ModelPolygonVertex -0.9 0 -0.9
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.9 0.9 0.9
ModelPolygonVertex 0.9 0.9 0.9
ModelPolygonVertex 0.9 0.9 -0.9
ModelPolygonVertex -0.9 0.9 -0.9
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.9 0 0.9
ModelPolygonVertex 0.9 0 0.9
ModelPolygonVertex 0.9 0.9 0.9
ModelPolygonVertex -0.9 0.9 0.9
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.9 0.9 -0.9
ModelPolygonVertex 0.9 0.9 -0.9
ModelPolygonVertex 0.9 0 -0.9
ModelPolygonVertex -0.9 0 -0.9
ModelPolygonEnd
Object3DTranslate 0 1.4 0
ModelNew tu02_gun
MatlNew
MatlFaceColor 0.30 0.30 0.32
ModelPolygonBegin
ModelPolygonVertex 0.35 -0.25 -2.4
ModelPolygonVertex 0.35 0.25 -2.4
ModelPolygonVertex 0.35 0.25 0.4
ModelPolygonVertex 0.35 -0.25 0.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 -0.25 0.4
ModelPolygonVertex -0.35 0.25 0.4
ModelPolygonVertex -0.35 0.25 -2.4
ModelPolygonVertex -0.35 -0.25 -2.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 0.25 0.4
ModelPolygonVertex 0.35 0.25 0.4
ModelPolygonVertex 0.35 0.25 -2.4
ModelPolygonVertex -0.35 0.25 -2.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 -0.25 0.4
ModelPolygonVertex 0.35 -0.25 0.4
ModelPolygonVertex 0.35 0.25 0.4
ModelPolygonVertex -0.35 0.25 0.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 0.25 -2.4
ModelPolygonVertex 0.35 0.25 -2.4
ModelPolygonVertex 0.35 -0.25 -2.4
ModelPolygonVertex -0.35 -0.25 -2.4
ModelPolygonEnd
Object3DTranslate 0 0.45 0
NewObject3D tu02_bl
Object3DTranslate -0.2 0 -2.4
NewObject3D tu02_br
Object3DTranslate 0.2 0 -2.4
FindNode tu02_gun
AddChild tu02_bl
AddChild tu02_br
FindNode tu02_head
AddChild tu02_gun
FindNode tu02_base
AddChild tu02_head
ModelNew tu02_wreck
MatlNew
MatlFaceColor 0.12 0.11 0.10
ModelPolygonBegin
ModelPolygonVertex 1.4 0 -1.4
ModelPolygonVertex 1.4 0.5 -1.4
ModelPolygonVertex 1.4 0.5 1.4
ModelPolygonVertex 1.4 0 1.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.4 0 1.4
ModelPolygonVertex -1.4 0.5 1.4
ModelPolygonVertex -1.4 0.5 -1.4
ModelPolygonVertex -1.4 0 -1.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.4 0.5 1.4
ModelPolygonVertex 1.4 0.5 1.4
ModelPolygonVertex 1.4 0.5 -1.4
ModelPolygonVertex -1.4 0.5 -1.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.4 0 1.4
ModelPolygonVertex 1.4 0 1.4
ModelPolygonVertex 1.4 0.5 1.4
ModelPolygonVertex -1.4 0.5 1.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.4 0.5 -1.4
ModelPolygonVertex 1.4 0.5 -1.4
ModelPolygonVertex 1.4 0 -1.4
ModelPolygonVertex -1.4 0 -1.4
ModelPolygonEnd
Object3DSetActive 0
NewObject3D tu02
Object3DTranslate 150 0 -70
FindNode tu02
AddChild tu02_base
AddChild tu02_wreck
FindNode world1
AddChild tu02
FindNode tu02_base
NodeSetDescription healthy
FindNode tu02_wreck
NodeSetDescription destroyed
FindNode tu02_gun
NodeSetDescription pitch
FindNode tu02_head
NodeSetDescription yaw
FindNode tu02_bl
NodeSetDescription barrel_l
FindNode tu02_br
NodeSetDescription barrel_r
FindNode tu02
NodeSetDescription turret_02

# ---- beam_01 ----
ModelNew tub1_base
MatlNew
MatlTexture metal_1
ModelPolygonBegin
ModelPolygonVertex 1.2 0 -1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 1.4 -1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 1.4 1.2
ModelPolygonUV 1 1
ModelPolygonVertex 1.2 0 1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 0 1.2
ModelPolygonUV 0 0
ModelPolygonVertex -1.2 1.4 1.2
ModelPolygonUV 1 0
ModelPolygonVertex -1.2 1.4 -1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 0 -1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 1.4 1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 1.4 1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 1.4 -1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 1.4 -1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 0 1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 0 1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 1.4 1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 1.4 1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 1.4 -1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 1.4 -1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 0 -1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 0 -1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelNew tub1_gun
MatlNew
MatlFaceColor 0.30 0.30 0.32
ModelPolygonBegin
ModelPolygonVertex 0.35 -0.25 -2.4
ModelPolygonVertex 0.35 0.25 -2.4
ModelPolygonVertex 0.35 0.25 0.4
ModelPolygonVertex 0.35 -0.25 0.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 -0.25 0.4
ModelPolygonVertex -0.35 0.25 0.4
ModelPolygonVertex -0.35 0.25 -2.4
ModelPolygonVertex -0.35 -0.25 -2.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 0.25 0.4
ModelPolygonVertex 0.35 0.25 0.4
ModelPolygonVertex 0.35 0.25 -2.4
ModelPolygonVertex -0.35 0.25 -2.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 -0.25 0.4
ModelPolygonVertex 0.35 -0.25 0.4
ModelPolygonVertex 0.35 0.25 0.4
ModelPolygonVertex -0.35 0.25 0.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 0.25 -2.4
ModelPolygonVertex 0.35 0.25 -2.4
ModelPolygonVertex 0.35 -0.25 -2.4
ModelPolygonVertex -0.35 -0.25 -2.4
ModelPolygonEnd
Object3DTranslate 0 1.8 0
NewObject3D tub1_bl
Object3DTranslate 0 0 -2.4
FindNode tub1_gun
AddChild tub1_bl
FindNode tub1_base
AddChild tub1_gun
ModelNew tub1_wreck
MatlNew
MatlFaceColor 0.12 0.11 0.10
ModelPolygonBegin
ModelPolygonVertex 1.4 0 -1.4
ModelPolygonVertex 1.4 0.5 -1.4
ModelPolygonVertex 1.4 0.5 1.4
ModelPolygonVertex 1.4 0 1.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.4 0 1.4
ModelPolygonVertex -1.4 0.5 1.4
ModelPolygonVertex -1.4 0.5 -1.4
ModelPolygonVertex -1.4 0 -1.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.4 0.5 1.4
ModelPolygonVertex 1.4 0.5 1.4
ModelPolygonVertex 1.4 0.5 -1.4
ModelPolygonVertex -1.4 0.5 -1.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.4 0 1.4
ModelPolygonVertex 1.4 0 1.4
ModelPolygonVertex 1.4 0.5 1.4
ModelPolygonVertex -1.4 0.5 1.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.4 0.5 -1.4
ModelPolygonVertex 1.4 0.5 -1.4
ModelPolygonVertex 1.4 0 -1.4
ModelPolygonVertex -1.4 0 -1.4
ModelPolygonEnd
Object3DSetActive 0
ModelNew tub1_glow
MatlNew
MatlTexture lava
ModelPolygonBegin
ModelPolygonVertex 0.6 1.8 -0.6
ModelPolygonUV 0 0
ModelPolygonVertex 0.6 2.4 -0.6
ModelPolygonUV 1 0
ModelPolygonVertex 0.6 2.4 0.6
ModelPolygonUV 1 1
ModelPolygonVertex 0.6 1.8 0.6
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.6 1.8 0.6
ModelPolygonUV 0 0
ModelPolygonVertex -0.6 2.4 0.6
ModelPolygonUV 1 0
ModelPolygonVertex -0.6 2.4 -0.6
ModelPolygonUV 1 1
ModelPolygonVertex -0.6 1.8 -0.6
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.6 2.4 0.6
ModelPolygonUV 0 0
ModelPolygonVertex 0.6 2.4 0.6
ModelPolygonUV 1 0
ModelPolygonVertex 0.6 2.4 -0.6
ModelPolygonUV 1 1
ModelPolygonVertex -0.6 2.4 -0.6
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.6 1.8 0.6
ModelPolygonUV 0 0
ModelPolygonVertex 0.6 1.8 0.6
ModelPolygonUV 1 0
ModelPolygonVertex 0.6 2.4 0.6
ModelPolygonUV 1 1
ModelPolygonVertex -0.6 2.4 0.6
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.6 2.4 -0.6
ModelPolygonUV 0 0
ModelPolygonVertex 0.6 2.4 -0.6
ModelPolygonUV 1 0
ModelPolygonVertex 0.6 1.8 -0.6
ModelPolygonUV 1 1
ModelPolygonVertex -0.6 1.8 -0.6
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DSetActive 0
NewObject3D tub1
Object3DTranslate 300 0 -212
FindNode tub1
AddChild tub1_base
AddChild tub1_wreck
AddChild tub1_glow
FindNode world1
AddChild tub1
FindNode tub1_base
NodeSetDescription healthy
FindNode tub1_wreck
NodeSetDescription destroyed
FindNode tub1_gun
NodeSetDescription pitch
FindNode tub1_bl
NodeSetDescription barrel
FindNode tub1_glow
NodeSetDescription charge
FindNode tub1
NodeSetDescription beam_01

# ---- mine_01 ----
ModelNew tum1_base
MatlNew
MatlTexture metal_1
ModelPolygonBegin
ModelPolygonVertex 1.2 0 -1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 1.4 -1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 1.4 1.2
ModelPolygonUV 1 1
ModelPolygonVertex 1.2 0 1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 0 1.2
ModelPolygonUV 0 0
ModelPolygonVertex -1.2 1.4 1.2
ModelPolygonUV 1 0
ModelPolygonVertex -1.2 1.4 -1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 0 -1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 1.4 1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 1.4 1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 1.4 -1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 1.4 -1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 0 1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 0 1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 1.4 1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 1.4 1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 1.4 -1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 1.4 -1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 0 -1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 0 -1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelNew tum1_gun
MatlNew
MatlFaceColor 0.30 0.30 0.32
ModelPolygonBegin
ModelPolygonVertex 0.35 -0.25 -2.4
ModelPolygonVertex 0.35 0.25 -2.4
ModelPolygonVertex 0.35 0.25 0.4
ModelPolygonVertex 0.35 -0.25 0.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 -0.25 0.4
ModelPolygonVertex -0.35 0.25 0.4
ModelPolygonVertex -0.35 0.25 -2.4
ModelPolygonVertex -0.35 -0.25 -2.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 0.25 0.4
ModelPolygonVertex 0.35 0.25 0.4
ModelPolygonVertex 0.35 0.25 -2.4
ModelPolygonVertex -0.35 0.25 -2.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 -0.25 0.4
ModelPolygonVertex 0.35 -0.25 0.4
ModelPolygonVertex 0.35 0.25 0.4
ModelPolygonVertex -0.35 0.25 0.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 0.25 -2.4
ModelPolygonVertex 0.35 0.25 -2.4
ModelPolygonVertex 0.35 -0.25 -2.4
ModelPolygonVertex -0.35 -0.25 -2.4
ModelPolygonEnd
Object3DTranslate 0 1.8 0
NewObject3D tum1_bl
Object3DTranslate 0 0 -2.4
FindNode tum1_gun
AddChild tum1_bl
FindNode tum1_base
AddChild tum1_gun
ModelNew tum1_wreck
MatlNew
MatlFaceColor 0.12 0.11 0.10
ModelPolygonBegin
ModelPolygonVertex 1.4 0 -1.4
ModelPolygonVertex 1.4 0.5 -1.4
ModelPolygonVertex 1.4 0.5 1.4
ModelPolygonVertex 1.4 0 1.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.4 0 1.4
ModelPolygonVertex -1.4 0.5 1.4
ModelPolygonVertex -1.4 0.5 -1.4
ModelPolygonVertex -1.4 0 -1.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.4 0.5 1.4
ModelPolygonVertex 1.4 0.5 1.4
ModelPolygonVertex 1.4 0.5 -1.4
ModelPolygonVertex -1.4 0.5 -1.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.4 0 1.4
ModelPolygonVertex 1.4 0 1.4
ModelPolygonVertex 1.4 0.5 1.4
ModelPolygonVertex -1.4 0.5 1.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.4 0.5 -1.4
ModelPolygonVertex 1.4 0.5 -1.4
ModelPolygonVertex 1.4 0 -1.4
ModelPolygonVertex -1.4 0 -1.4
ModelPolygonEnd
Object3DSetActive 0
NewObject3D tum1
Object3DTranslate 84 0 -30
FindNode tum1
AddChild tum1_base
AddChild tum1_wreck
FindNode world1
AddChild tum1
FindNode tum1_base
NodeSetDescription healthy
FindNode tum1_wreck
NodeSetDescription destroyed
FindNode tum1_gun
NodeSetDescription pitch
FindNode tum1_bl
NodeSetDescription barrel
FindNode tum1
NodeSetDescription mine_01

# ---- sentry_01 ----
ModelNew tus1_base
MatlNew
MatlTexture metal_1
ModelPolygonBegin
ModelPolygonVertex 1.2 0 -1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 1.4 -1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 1.4 1.2
ModelPolygonUV 1 1
ModelPolygonVertex 1.2 0 1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 0 1.2
ModelPolygonUV 0 0
ModelPolygonVertex -1.2 1.4 1.2
ModelPolygonUV 1 0
ModelPolygonVertex -1.2 1.4 -1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 0 -1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 1.4 1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 1.4 1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 1.4 -1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 1.4 -1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 0 1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 0 1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 1.4 1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 1.4 1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.2 1.4 -1.2
ModelPolygonUV 0 0
ModelPolygonVertex 1.2 1.4 -1.2
ModelPolygonUV 1 0
ModelPolygonVertex 1.2 0 -1.2
ModelPolygonUV 1 1
ModelPolygonVertex -1.2 0 -1.2
ModelPolygonUV 0 1
ModelPolygonEnd
ModelNew tus1_head
MatlNew
MatlFaceColor 0.45 0.40 0.30
ModelPolygonBegin
ModelPolygonVertex 0.9 0 -0.9
ModelPolygonVertex 0.9 0.9 -0.9
ModelPolygonVertex 0.9 0.9 0.9
ModelPolygonVertex 0.9 0 0.9
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.9 0 0.9
ModelPolygonVertex -0.9 0.9 0.9
ModelPolygonVertex -0.9 0.9 -0.9
ModelPolygonVertex -0.9 0 -0.9
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.9 0.9 0.9
ModelPolygonVertex 0.9 0.9 0.9
ModelPolygonVertex 0.9 0.9 -0.9
ModelPolygonVertex -0.9 0.9 -0.9
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.9 0 0.9
ModelPolygonVertex 0.9 0 0.9
ModelPolygonVertex 0.9 0.9 0.9
ModelPolygonVertex -0.9 0.9 0.9
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.9 0.9 -0.9
ModelPolygonVertex 0.9 0.9 -0.9
ModelPolygonVertex 0.9 0 -0.9
ModelPolygonVertex -0.9 0 -0.9
ModelPolygonEnd
Object3DTranslate 0 1.4 0
ModelNew tus1_gun
MatlNew
MatlFaceColor 0.30 0.30 0.32
ModelPolygonBegin
ModelPolygonVertex 0.35 -0.25 -2.4
ModelPolygonVertex 0.35 0.25 -2.4
ModelPolygonVertex 0.35 0.25 0.4
ModelPolygonVertex 0.35 -0.25 0.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 -0.25 0.4
ModelPolygonVertex -0.35 0.25 0.4
ModelPolygonVertex -0.35 0.25 -2.4
ModelPolygonVertex -0.35 -0.25 -2.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 0.25 0.4
ModelPolygonVertex 0.35 0.25 0.4
ModelPolygonVertex 0.35 0.25 -2.4
ModelPolygonVertex -0.35 0.25 -2.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 -0.25 0.4
ModelPolygonVertex 0.35 -0.25 0.4
ModelPolygonVertex 0.35 0.25 0.4
ModelPolygonVertex -0.35 0.25 0.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 0.25 -2.4
ModelPolygonVertex 0.35 0.25 -2.4
ModelPolygonVertex 0.35 -0.25 -2.4
ModelPolygonVertex -0.35 -0.25 -2.4
ModelPolygonEnd
Object3DTranslate 0 0.45 0
NewObject3D tus1_bl
Object3DTranslate 0 0 -2.4
FindNode tus1_gun
AddChild tus1_bl
FindNode tus1_head
AddChild tus1_gun
FindNode tus1_base
AddChild tus1_head
ModelNew tus1_wreck
MatlNew
MatlFaceColor 0.12 0.11 0.10
ModelPolygonBegin
ModelPolygonVertex 1.4 0 -1.4
ModelPolygonVertex 1.4 0.5 -1.4
ModelPolygonVertex 1.4 0.5 1.4
ModelPolygonVertex 1.4 0 1.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.4 0 1.4
ModelPolygonVertex -1.4 0.5 1.4
ModelPolygonVertex -1.4 0.5 -1.4
ModelPolygonVertex -1.4 0 -1.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.4 0.5 1.4
ModelPolygonVertex 1.4 0.5 1.4
ModelPolygonVertex 1.4 0.5 -1.4
ModelPolygonVertex -1.4 0.5 -1.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.4 0 1.4
ModelPolygonVertex 1.4 0 1.4
ModelPolygonVertex 1.4 0.5 1.4
ModelPolygonVertex -1.4 0.5 1.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -1.4 0.5 -1.4
ModelPolygonVertex 1.4 0.5 -1.4
ModelPolygonVertex 1.4 0 -1.4
ModelPolygonVertex -1.4 0 -1.4
ModelPolygonEnd
Object3DSetActive 0
NewObject3D tus1
Object3DTranslate 430 0 -280
FindNode tus1
AddChild tus1_base
AddChild tus1_wreck
FindNode world1
AddChild tus1
FindNode tus1_base
NodeSetDescription healthy
FindNode tus1_wreck
NodeSetDescription destroyed
FindNode tus1_gun
NodeSetDescription pitch
FindNode tus1_head
NodeSetDescription yaw
FindNode tus1_bl
NodeSetDescription barrel
FindNode tus1
NodeSetDescription sentry_01
