# Arena 3 (mission 9) with packed data on: the same scripts.
source ..\data\m9\scene.vs
