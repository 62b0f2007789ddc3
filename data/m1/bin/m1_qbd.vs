# Mission 1's scene with packed data on: built from the same scripts (a world database read
# back would lose the world's fog).
source ..\data\m1\scene.vs
