# Arena 1 (mission 7) with packed data on: the same scripts.
source ..\data\m7\scene.vs
