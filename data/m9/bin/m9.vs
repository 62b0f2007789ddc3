# Arena 3 (mission 9) from its scripts (packed data off).
source ..\data\m9\scene.vs
