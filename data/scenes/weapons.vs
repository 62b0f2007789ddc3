# The weapons' scene nodes (weapons.qrd names them), sourced by every mission's scene script
# after its world: the flyout models, outside the world (each projectile or beam segment hangs
# one under its own node), the hit marks of the three write-texture slots, and the empty node
# that the weapons' animations (in the mission's animation file) are placed on.
TextureAdd pockmark
TextureAdd scorch
TextureAdd frostmark
WriteTextureSetType 0
WriteTextureSetMap pockmark
WriteTextureSetType 1
WriteTextureSetMap scorch
WriteTextureSetType 2
WriteTextureSetMap frostmark
WriteTextureSetType 0

# Rounds and shells: small blocks about their centre.
ModelNew wfx_tracer
MatlNew
MatlFaceColor 255 230 120
ModelPolygonBegin
ModelPolygonVertex -0.1 -0.1 0.6
ModelPolygonVertex 0.1 -0.1 0.6
ModelPolygonVertex 0.1 0.1 0.6
ModelPolygonVertex -0.1 0.1 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0.1 -0.1 -0.6
ModelPolygonVertex -0.1 -0.1 -0.6
ModelPolygonVertex -0.1 0.1 -0.6
ModelPolygonVertex 0.1 0.1 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0.1 -0.1 0.6
ModelPolygonVertex 0.1 -0.1 -0.6
ModelPolygonVertex 0.1 0.1 -0.6
ModelPolygonVertex 0.1 0.1 0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.1 -0.1 -0.6
ModelPolygonVertex -0.1 -0.1 0.6
ModelPolygonVertex -0.1 0.1 0.6
ModelPolygonVertex -0.1 0.1 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.1 0.1 0.6
ModelPolygonVertex 0.1 0.1 0.6
ModelPolygonVertex 0.1 0.1 -0.6
ModelPolygonVertex -0.1 0.1 -0.6
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.1 -0.1 -0.6
ModelPolygonVertex 0.1 -0.1 -0.6
ModelPolygonVertex 0.1 -0.1 0.6
ModelPolygonVertex -0.1 -0.1 0.6
ModelPolygonEnd
ModelNew wfx_shell
MatlNew
MatlFaceColor 90 90 84
ModelPolygonBegin
ModelPolygonVertex -0.35 -0.35 0.5
ModelPolygonVertex 0.35 -0.35 0.5
ModelPolygonVertex 0.35 0.35 0.5
ModelPolygonVertex -0.35 0.35 0.5
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0.35 -0.35 -0.5
ModelPolygonVertex -0.35 -0.35 -0.5
ModelPolygonVertex -0.35 0.35 -0.5
ModelPolygonVertex 0.35 0.35 -0.5
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0.35 -0.35 0.5
ModelPolygonVertex 0.35 -0.35 -0.5
ModelPolygonVertex 0.35 0.35 -0.5
ModelPolygonVertex 0.35 0.35 0.5
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 -0.35 -0.5
ModelPolygonVertex -0.35 -0.35 0.5
ModelPolygonVertex -0.35 0.35 0.5
ModelPolygonVertex -0.35 0.35 -0.5
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 0.35 0.5
ModelPolygonVertex 0.35 0.35 0.5
ModelPolygonVertex 0.35 0.35 -0.5
ModelPolygonVertex -0.35 0.35 -0.5
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.35 -0.35 -0.5
ModelPolygonVertex 0.35 -0.35 -0.5
ModelPolygonVertex 0.35 -0.35 0.5
ModelPolygonVertex -0.35 -0.35 0.5
ModelPolygonEnd
# Missiles point along -z, the way they fly.
ModelNew wfx_rocket
MatlNew
MatlFaceColor 200 200 210
ModelPolygonBegin
ModelPolygonVertex -0.2 -0.2 0.9
ModelPolygonVertex 0.2 -0.2 0.9
ModelPolygonVertex 0.2 0.2 0.9
ModelPolygonVertex -0.2 0.2 0.9
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0.2 -0.2 -0.9
ModelPolygonVertex -0.2 -0.2 -0.9
ModelPolygonVertex -0.2 0.2 -0.9
ModelPolygonVertex 0.2 0.2 -0.9
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0.2 -0.2 0.9
ModelPolygonVertex 0.2 -0.2 -0.9
ModelPolygonVertex 0.2 0.2 -0.9
ModelPolygonVertex 0.2 0.2 0.9
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.2 -0.2 -0.9
ModelPolygonVertex -0.2 -0.2 0.9
ModelPolygonVertex -0.2 0.2 0.9
ModelPolygonVertex -0.2 0.2 -0.9
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.2 0.2 0.9
ModelPolygonVertex 0.2 0.2 0.9
ModelPolygonVertex 0.2 0.2 -0.9
ModelPolygonVertex -0.2 0.2 -0.9
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.2 -0.2 -0.9
ModelPolygonVertex 0.2 -0.2 -0.9
ModelPolygonVertex 0.2 -0.2 0.9
ModelPolygonVertex -0.2 -0.2 0.9
ModelPolygonEnd
ModelNew wfx_shard
MatlNew
MatlFaceColor 170 220 255
ModelPolygonBegin
ModelPolygonVertex -0.2 -0.2 0.4
ModelPolygonVertex 0.2 -0.2 0.4
ModelPolygonVertex 0.2 0.2 0.4
ModelPolygonVertex -0.2 0.2 0.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0.2 -0.2 -0.4
ModelPolygonVertex -0.2 -0.2 -0.4
ModelPolygonVertex -0.2 0.2 -0.4
ModelPolygonVertex 0.2 0.2 -0.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0.2 -0.2 0.4
ModelPolygonVertex 0.2 -0.2 -0.4
ModelPolygonVertex 0.2 0.2 -0.4
ModelPolygonVertex 0.2 0.2 0.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.2 -0.2 -0.4
ModelPolygonVertex -0.2 -0.2 0.4
ModelPolygonVertex -0.2 0.2 0.4
ModelPolygonVertex -0.2 0.2 -0.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.2 0.2 0.4
ModelPolygonVertex 0.2 0.2 0.4
ModelPolygonVertex 0.2 0.2 -0.4
ModelPolygonVertex -0.2 0.2 -0.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.2 -0.2 -0.4
ModelPolygonVertex 0.2 -0.2 -0.4
ModelPolygonVertex 0.2 -0.2 0.4
ModelPolygonVertex -0.2 -0.2 0.4
ModelPolygonEnd
ModelNew wfx_blob
MatlNew
MatlFaceColor 255 120 20
ModelPolygonBegin
ModelPolygonVertex -0.4 -0.4 0.4
ModelPolygonVertex 0.4 -0.4 0.4
ModelPolygonVertex 0.4 0.4 0.4
ModelPolygonVertex -0.4 0.4 0.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0.4 -0.4 -0.4
ModelPolygonVertex -0.4 -0.4 -0.4
ModelPolygonVertex -0.4 0.4 -0.4
ModelPolygonVertex 0.4 0.4 -0.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0.4 -0.4 0.4
ModelPolygonVertex 0.4 -0.4 -0.4
ModelPolygonVertex 0.4 0.4 -0.4
ModelPolygonVertex 0.4 0.4 0.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.4 -0.4 -0.4
ModelPolygonVertex -0.4 -0.4 0.4
ModelPolygonVertex -0.4 0.4 0.4
ModelPolygonVertex -0.4 0.4 -0.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.4 0.4 0.4
ModelPolygonVertex 0.4 0.4 0.4
ModelPolygonVertex 0.4 0.4 -0.4
ModelPolygonVertex -0.4 0.4 -0.4
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.4 -0.4 -0.4
ModelPolygonVertex 0.4 -0.4 -0.4
ModelPolygonVertex 0.4 -0.4 0.4
ModelPolygonVertex -0.4 -0.4 0.4
ModelPolygonEnd
# A flat mine: it grows to five times this size while it settles.
ModelNew wfx_mine
MatlNew
MatlFaceColor 60 64 40
ModelPolygonBegin
ModelPolygonVertex -0.3 0 0.3
ModelPolygonVertex 0.3 0 0.3
ModelPolygonVertex 0.3 0.15 0.3
ModelPolygonVertex -0.3 0.15 0.3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0.3 0 -0.3
ModelPolygonVertex -0.3 0 -0.3
ModelPolygonVertex -0.3 0.15 -0.3
ModelPolygonVertex 0.3 0.15 -0.3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0.3 0 0.3
ModelPolygonVertex 0.3 0 -0.3
ModelPolygonVertex 0.3 0.15 -0.3
ModelPolygonVertex 0.3 0.15 0.3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 -0.3
ModelPolygonVertex -0.3 0 0.3
ModelPolygonVertex -0.3 0.15 0.3
ModelPolygonVertex -0.3 0.15 -0.3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0.15 0.3
ModelPolygonVertex 0.3 0.15 0.3
ModelPolygonVertex 0.3 0.15 -0.3
ModelPolygonVertex -0.3 0.15 -0.3
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.3 0 -0.3
ModelPolygonVertex 0.3 0 -0.3
ModelPolygonVertex 0.3 0 0.3
ModelPolygonVertex -0.3 0 0.3
ModelPolygonEnd
# Beams: one unit long from the origin along -z; each segment is stretched to its length.
ModelNew wfx_beam
MatlNew
MatlFaceColor 255 90 200
ModelPolygonBegin
ModelPolygonVertex -0.45 -0.45 0
ModelPolygonVertex 0.45 -0.45 0
ModelPolygonVertex 0.45 0.45 0
ModelPolygonVertex -0.45 0.45 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0.45 -0.45 -1
ModelPolygonVertex -0.45 -0.45 -1
ModelPolygonVertex -0.45 0.45 -1
ModelPolygonVertex 0.45 0.45 -1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0.45 -0.45 0
ModelPolygonVertex 0.45 -0.45 -1
ModelPolygonVertex 0.45 0.45 -1
ModelPolygonVertex 0.45 0.45 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.45 -0.45 -1
ModelPolygonVertex -0.45 -0.45 0
ModelPolygonVertex -0.45 0.45 0
ModelPolygonVertex -0.45 0.45 -1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.45 0.45 0
ModelPolygonVertex 0.45 0.45 0
ModelPolygonVertex 0.45 0.45 -1
ModelPolygonVertex -0.45 0.45 -1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.45 -0.45 -1
ModelPolygonVertex 0.45 -0.45 -1
ModelPolygonVertex 0.45 -0.45 0
ModelPolygonVertex -0.45 -0.45 0
ModelPolygonEnd
Object3DSetShowBackFace 1
ModelNew wfx_laser
MatlNew
MatlFaceColor 255 40 40
ModelPolygonBegin
ModelPolygonVertex -0.08 -0.08 0
ModelPolygonVertex 0.08 -0.08 0
ModelPolygonVertex 0.08 0.08 0
ModelPolygonVertex -0.08 0.08 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0.08 -0.08 -1
ModelPolygonVertex -0.08 -0.08 -1
ModelPolygonVertex -0.08 0.08 -1
ModelPolygonVertex 0.08 0.08 -1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0.08 -0.08 0
ModelPolygonVertex 0.08 -0.08 -1
ModelPolygonVertex 0.08 0.08 -1
ModelPolygonVertex 0.08 0.08 0
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.08 -0.08 -1
ModelPolygonVertex -0.08 -0.08 0
ModelPolygonVertex -0.08 0.08 0
ModelPolygonVertex -0.08 0.08 -1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.08 0.08 0
ModelPolygonVertex 0.08 0.08 0
ModelPolygonVertex 0.08 0.08 -1
ModelPolygonVertex -0.08 0.08 -1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex -0.08 -0.08 -1
ModelPolygonVertex 0.08 -0.08 -1
ModelPolygonVertex 0.08 -0.08 0
ModelPolygonVertex -0.08 -0.08 0
ModelPolygonEnd
Object3DSetShowBackFace 1

# Where a weapon's kill and damage animations play.
NewObject3D wfx_anchor
