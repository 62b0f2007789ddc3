# The fire strip's marker, the root of the animation that watches the player drive onto the
# strip (data/anims/m1.anim.txt: fire_strip_watch).
NewObject3D fire_strip
Object3DTranslate 256 0 -100
FindNode world1
AddChild fire_strip
