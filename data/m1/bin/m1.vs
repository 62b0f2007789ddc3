# Mission 1's scene from its scripts (packed data off).
source ..\data\m1\scene.vs
