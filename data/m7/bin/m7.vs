# Arena 1 (mission 7) from its scripts (packed data off).
source ..\data\m7\scene.vs
