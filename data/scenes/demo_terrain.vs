# The demo terrain: 8 x 8 cells of 32 units, each a model of its own in the cell's space,
# two triangles per quarter of the cell (the corners of a hill are rarely in one plane).
ModelNew terrain_0_0
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 0 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 7.562 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.83 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.83 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.946 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.946 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.83 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -1.205 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.946 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.205 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 1.108 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 7.562 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.832 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 8.706 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 7.562 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 8.706 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.83 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.83 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 8.706 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.618 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.83 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.618 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -1.205 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 0 0 0
FindNode world
AddChild terrain_0_0
ModelNew terrain_0_1
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 1.108 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.205 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 0.168 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.108 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.168 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.53 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.53 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.168 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.773 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.53 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.773 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.06 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.205 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.618 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.361 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.205 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.361 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 0.168 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.168 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.361 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -3.857 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.168 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.857 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.773 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 0 0 -32
FindNode world
AddChild terrain_0_1
ModelNew terrain_0_2
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -2.06 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.773 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -6.6 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.06 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -6.6 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.755 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.755 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -6.6 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -5.987 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.755 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -5.987 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.72 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.773 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.857 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.297 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.773 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.297 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -6.6 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -6.6 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.297 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -8.424 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -6.6 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -8.424 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -5.987 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 0 0 -64
FindNode world
AddChild terrain_0_2
ModelNew terrain_0_3
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 2.72 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -5.987 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 0.235 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.72 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.235 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.732 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.732 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.235 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 0.841 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.732 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.841 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.995 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -5.987 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -8.424 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -5.49 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -5.987 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.49 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 0.235 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.235 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.49 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.884 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.235 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.884 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 0.841 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 0 0 -96
FindNode world
AddChild terrain_0_3
ModelNew terrain_0_4
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -2.995 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.841 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.33 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.995 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.33 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.395 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.395 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.33 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 4.71 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.395 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 4.71 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.847 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.841 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.884 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 4.739 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.841 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.739 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.33 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.33 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.739 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 3.492 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.33 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.492 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 4.71 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 0 0 -128
FindNode world
AddChild terrain_0_4
ModelNew terrain_0_5
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 2.847 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 4.71 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 7.342 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.847 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 7.342 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.466 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.466 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 7.342 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.68 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.466 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.68 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.295 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 4.71 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.492 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 7.154 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 4.71 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 7.154 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 7.342 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 7.342 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 7.154 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 7.577 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 7.342 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 7.577 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.68 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 0 0 -160
FindNode world
AddChild terrain_0_5
ModelNew terrain_0_6
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -2.295 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.68 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -1.569 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.295 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.569 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.329 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.329 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.569 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 0.388 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.329 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.388 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 1.419 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.68 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 7.577 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.374 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.68 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.374 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -1.569 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.569 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.374 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -5.214 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.569 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.214 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 0.388 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 0 0 -192
FindNode world
AddChild terrain_0_6
ModelNew terrain_0_7
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 1.419 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.388 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.528 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.419 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.528 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.863 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.863 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.528 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -7.473 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.863 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -7.473 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.342 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.388 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.214 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -3.607 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.388 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.607 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.528 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.528 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.607 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -5.513 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.528 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.513 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -7.473 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 0 0 -224
FindNode world
AddChild terrain_0_7
ModelNew terrain_1_0
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 5.832 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.29 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.721 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 5.832 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.721 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 8.706 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 8.706 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.721 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 5.142 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 8.706 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.142 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.618 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.29 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.87 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.027 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.29 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.027 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.721 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.721 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.027 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.425 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.721 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.425 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 5.142 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 32 0 0
FindNode world
AddChild terrain_1_0
ModelNew terrain_1_1
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 2.618 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.142 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -1.186 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.618 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.186 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.361 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.361 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.186 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -7.11 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.361 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -7.11 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -3.857 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.142 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.425 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.578 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.142 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.578 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -1.186 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.186 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.578 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.295 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.186 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.295 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -7.11 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 32 0 -32
FindNode world
AddChild terrain_1_1
ModelNew terrain_1_2
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -3.857 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -7.11 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -4.616 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.857 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.616 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.297 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.297 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.616 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.807 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.297 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.807 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -8.424 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -7.11 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.295 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.727 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -7.11 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.727 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -4.616 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.616 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.727 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.552 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.616 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.552 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.807 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 32 0 -64
FindNode world
AddChild terrain_1_2
ModelNew terrain_1_3
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -8.424 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.807 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -5.192 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -8.424 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -5.192 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -5.49 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -5.49 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -5.192 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -1.617 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -5.49 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.617 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.884 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.807 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.552 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 1.555 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.807 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.555 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -5.192 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -5.192 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.555 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -2.017 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -5.192 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.017 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -1.617 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 32 0 -96
FindNode world
AddChild terrain_1_3
ModelNew terrain_1_4
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 2.884 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.617 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 6.081 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.884 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 6.081 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 4.739 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.739 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 6.081 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 6.172 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.739 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 6.172 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 3.492 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.617 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.017 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.709 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.617 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.709 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 6.081 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 6.081 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.709 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 4.412 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 6.081 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.412 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 6.172 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 32 0 -128
FindNode world
AddChild terrain_1_4
ModelNew terrain_1_5
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 3.492 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 6.172 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.673 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.492 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.673 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 7.154 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 7.154 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.673 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 4.362 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 7.154 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 4.362 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 7.577 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 6.172 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.412 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.495 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 6.172 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.495 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.673 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.673 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.495 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.761 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.673 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.761 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 4.362 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 32 0 -160
FindNode world
AddChild terrain_1_5
ModelNew terrain_1_6
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 7.577 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 4.362 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.762 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 7.577 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.762 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.374 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.374 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.762 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -3.913 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.374 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.913 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -5.214 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 4.362 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.761 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 0.68 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 4.362 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.68 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.762 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.762 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.68 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.085 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.762 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.085 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -3.913 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 32 0 -192
FindNode world
AddChild terrain_1_6
ModelNew terrain_1_7
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -5.214 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.913 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -7.272 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -5.214 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -7.272 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -3.607 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.607 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -7.272 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -3.484 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.607 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.484 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -5.513 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.913 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.085 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -3.014 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.913 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.014 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -7.272 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -7.272 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.014 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.104 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -7.272 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.104 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -3.484 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 32 0 -224
FindNode world
AddChild terrain_1_7
ModelNew terrain_2_0
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 3.87 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.343 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.511 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.87 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.511 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.027 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.027 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.511 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -3.698 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.027 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.698 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.425 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.343 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -9.188 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -3.613 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.343 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.613 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.511 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.511 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.613 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.38 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.511 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.38 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -3.698 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 64 0 0
FindNode world
AddChild terrain_2_0
ModelNew terrain_2_1
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -0.425 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.698 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.477 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.425 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.477 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.578 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.578 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.477 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 5.163 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.578 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.163 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.295 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.698 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.38 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.212 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.698 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.212 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.477 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.477 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.212 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 3.519 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.477 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.519 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 5.163 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 64 0 -32
FindNode world
AddChild terrain_2_1
ModelNew terrain_2_2
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -1.295 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.163 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.047 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.295 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.047 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.727 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.727 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.047 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.106 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.727 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.106 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.552 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.163 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.519 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 9.308 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.163 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 9.308 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.047 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.047 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 9.308 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 5.931 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.047 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.931 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.106 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 64 0 -64
FindNode world
AddChild terrain_2_2
ModelNew terrain_2_3
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -0.552 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.106 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.776 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.552 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.776 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 1.555 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.555 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.776 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.456 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.555 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.456 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.017 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.106 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.931 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 0.535 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.106 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.535 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.776 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.776 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.535 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 0.956 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.776 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.956 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.456 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 64 0 -96
FindNode world
AddChild terrain_2_3
ModelNew terrain_2_4
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -2.017 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.456 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -3.849 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.017 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.849 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.709 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.709 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.849 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -4.65 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.709 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.65 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 4.412 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.456 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.956 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.205 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.456 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.205 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -3.849 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.849 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.205 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -8.106 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.849 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -8.106 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -4.65 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 64 0 -128
FindNode world
AddChild terrain_2_4
ModelNew terrain_2_5
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 4.412 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.65 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.297 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.412 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.297 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.495 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.495 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.297 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -1.38 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.495 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.38 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.761 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.65 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -8.106 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -8.054 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.65 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -8.054 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.297 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.297 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -8.054 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.689 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.297 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.689 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -1.38 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 64 0 -160
FindNode world
AddChild terrain_2_5
ModelNew terrain_2_6
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -1.761 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.38 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -3.482 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.761 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.482 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.68 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.68 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.482 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.698 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.68 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.698 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.085 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.38 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.689 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.286 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.38 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.286 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -3.482 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.482 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.286 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.275 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.482 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.275 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.698 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 64 0 -192
FindNode world
AddChild terrain_2_6
ModelNew terrain_2_7
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 2.085 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.698 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 5.496 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.085 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.496 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -3.014 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.014 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.496 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.628 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.014 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.628 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.104 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.698 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.275 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 5.927 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.698 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.927 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 5.496 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.496 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.927 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 9.307 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.496 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 9.307 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.628 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 64 0 -224
FindNode world
AddChild terrain_2_7
ModelNew terrain_3_0
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -9.188 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -7.359 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -8.22 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -9.188 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -8.22 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -3.613 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.613 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -8.22 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.745 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.613 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.745 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.38 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -7.359 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.502 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -3.634 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -7.359 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.634 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -8.22 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -8.22 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.634 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.039 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -8.22 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.039 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.745 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 96 0 0
FindNode world
AddChild terrain_3_0
ModelNew terrain_3_1
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -0.38 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.745 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.41 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.38 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.41 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.212 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.212 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.41 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.212 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.212 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.212 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 3.519 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.745 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.039 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.467 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.745 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.467 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.41 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.41 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.467 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 4.562 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.41 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.562 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.212 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 96 0 -32
FindNode world
AddChild terrain_3_1
ModelNew terrain_3_2
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 3.519 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.212 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 5.41 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.519 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.41 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 9.308 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 9.308 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.41 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 9.024 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 9.308 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 9.024 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 5.931 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.212 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.562 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 0.91 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.212 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.91 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 5.41 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.41 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.91 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.099 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.41 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.099 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 9.024 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 96 0 -64
FindNode world
AddChild terrain_3_2
ModelNew terrain_3_3
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 5.931 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 9.024 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.568 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 5.931 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.568 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.535 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.535 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.568 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -3.103 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.535 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.103 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.956 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 9.024 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.099 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 4.829 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 9.024 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.829 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.568 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.568 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.829 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.083 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.568 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.083 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -3.103 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 96 0 -96
FindNode world
AddChild terrain_3_3
ModelNew terrain_3_4
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 0.956 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.103 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.719 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.956 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.719 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.205 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.205 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.719 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -3.666 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.205 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.666 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -8.106 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.103 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.083 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.966 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.103 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.966 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.719 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.719 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.966 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -2.161 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.719 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.161 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -3.666 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 96 0 -128
FindNode world
AddChild terrain_3_4
ModelNew terrain_3_5
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -8.106 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.666 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -8.515 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -8.106 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -8.515 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -8.054 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -8.054 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -8.515 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -6.272 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -8.054 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -6.272 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.689 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.666 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.161 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.877 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.666 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.877 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -8.515 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -8.515 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.877 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.444 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -8.515 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.444 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -6.272 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 96 0 -160
FindNode world
AddChild terrain_3_5
ModelNew terrain_3_6
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -1.689 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -6.272 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.677 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.689 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.677 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.286 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.286 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.677 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.519 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.286 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.519 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.275 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -6.272 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.444 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -2.305 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -6.272 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.305 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.677 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.677 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.305 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 4.191 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.677 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.191 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.519 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 96 0 -192
FindNode world
AddChild terrain_3_6
ModelNew terrain_3_7
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -0.275 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.519 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.673 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.275 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.673 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 5.927 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 5.927 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.673 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 7.015 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 5.927 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 7.015 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 9.307 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.519 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.191 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 3.723 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.519 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.723 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.673 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.673 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.723 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 0.498 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.673 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.498 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 7.015 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 96 0 -224
FindNode world
AddChild terrain_3_7
ModelNew terrain_4_0
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -0.502 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.974 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 4.131 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.502 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 4.131 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -3.634 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.634 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 4.131 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.215 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.634 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.215 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.039 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.974 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.709 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 4.215 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.974 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.215 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 4.131 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 4.131 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.215 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 5.091 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 4.131 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.091 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.215 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 128 0 0
FindNode world
AddChild terrain_4_0
ModelNew terrain_4_1
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -4.039 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.215 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.999 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.039 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.999 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.467 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.467 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.999 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 0.775 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.467 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.775 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 4.562 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.215 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.091 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.864 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.215 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.864 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.999 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.999 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.864 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -6.694 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.999 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -6.694 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 0.775 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 128 0 -32
FindNode world
AddChild terrain_4_1
ModelNew terrain_4_2
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 4.562 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.775 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 0.714 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.562 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.714 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.91 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.91 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.714 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -3.785 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.91 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.785 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.099 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.775 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -6.694 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -3.71 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.775 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.71 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 0.714 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.714 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.71 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -3.034 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.714 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.034 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -3.785 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 128 0 -64
FindNode world
AddChild terrain_4_2
ModelNew terrain_4_3
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 2.099 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.785 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -1.845 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.099 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.845 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 4.829 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.829 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.845 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.979 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.829 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.979 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.083 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.785 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.034 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -5.52 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.785 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.52 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -1.845 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.845 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.52 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.977 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.845 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.977 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.979 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 128 0 -96
FindNode world
AddChild terrain_4_3
ModelNew terrain_4_4
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -0.083 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.979 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 0.79 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.083 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.79 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.966 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.966 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.79 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -1.667 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.966 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.667 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.161 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.979 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.977 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 6.155 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.979 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 6.155 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 0.79 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.79 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 6.155 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 5.193 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.79 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.193 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -1.667 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 128 0 -128
FindNode world
AddChild terrain_4_4
ModelNew terrain_4_5
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -2.161 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.667 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.441 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.161 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.441 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.877 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.877 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.441 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.463 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.877 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.463 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.444 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.667 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.193 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.464 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.667 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.464 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.441 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.441 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.464 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 4.895 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.441 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.895 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.463 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 128 0 -160
FindNode world
AddChild terrain_4_5
ModelNew terrain_4_6
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -4.444 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.463 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -1.844 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.444 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.844 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.305 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.305 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.844 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.33 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.305 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.33 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 4.191 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.463 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.895 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 3.404 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.463 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.404 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -1.844 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.844 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.404 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.396 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.844 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.396 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.33 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 128 0 -192
FindNode world
AddChild terrain_4_6
ModelNew terrain_4_7
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 4.191 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.33 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.549 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.191 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.549 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 3.723 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.723 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.549 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.636 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.723 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.636 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.498 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.33 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.396 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -6.506 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.33 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -6.506 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.549 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.549 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -6.506 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -2.83 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.549 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.83 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.636 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 128 0 -224
FindNode world
AddChild terrain_4_7
ModelNew terrain_5_0
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 2.709 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 8.45 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.95 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.709 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.95 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 4.215 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.215 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.95 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.24 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.215 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.24 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 5.091 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 8.45 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 7.242 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 5.571 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 8.45 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.571 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.95 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.95 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.571 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.981 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.95 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.981 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.24 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 160 0 0
FindNode world
AddChild terrain_5_0
ModelNew terrain_5_1
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 5.091 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.24 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.572 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 5.091 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.572 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.864 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.864 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.572 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -5.729 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.864 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -5.729 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -6.694 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.24 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.981 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.403 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.24 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.403 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.572 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.572 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.403 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.544 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.572 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.544 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -5.729 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 160 0 -32
FindNode world
AddChild terrain_5_1
ModelNew terrain_5_2
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -6.694 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -5.729 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -9.59 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -6.694 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -9.59 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -3.71 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.71 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -9.59 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -4.65 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.71 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.65 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -3.034 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -5.729 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.544 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -5.597 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -5.729 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.597 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -9.59 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -9.59 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.597 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -7.256 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -9.59 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -7.256 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -4.65 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 160 0 -64
FindNode world
AddChild terrain_5_2
ModelNew terrain_5_3
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -3.034 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.65 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -1.7 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.034 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.7 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -5.52 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -5.52 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.7 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.365 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -5.52 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.365 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.977 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.65 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -7.256 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.908 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.65 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.908 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -1.7 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.7 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.908 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.177 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.7 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.177 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.365 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 160 0 -96
FindNode world
AddChild terrain_5_3
ModelNew terrain_5_4
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -0.977 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.365 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.925 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.977 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.925 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 6.155 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 6.155 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.925 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 9.476 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 6.155 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 9.476 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 5.193 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.365 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.177 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 0.327 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.365 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.327 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.925 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.925 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.327 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 3.516 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.925 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.516 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 9.476 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 160 0 -128
FindNode world
AddChild terrain_5_4
ModelNew terrain_5_5
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 5.193 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 9.476 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 6.803 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 5.193 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 6.803 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.464 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.464 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 6.803 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.815 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.464 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.815 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 4.895 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 9.476 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.516 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 7.764 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 9.476 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 7.764 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 6.803 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 6.803 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 7.764 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 3.372 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 6.803 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.372 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.815 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 160 0 -160
FindNode world
AddChild terrain_5_5
ModelNew terrain_5_6
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 4.895 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.815 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.207 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.895 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.207 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 3.404 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.404 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.207 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.408 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.404 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.408 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.396 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.815 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.372 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -2.168 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.815 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.168 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.207 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.207 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.168 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.972 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.207 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.972 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.408 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 160 0 -192
FindNode world
AddChild terrain_5_6
ModelNew terrain_5_7
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -4.396 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.408 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -8.033 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.396 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -8.033 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -6.506 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -6.506 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -8.033 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -8.732 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -6.506 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -8.732 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.83 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.408 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.972 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.701 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.408 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.701 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -8.033 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -8.033 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.701 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -7.001 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -8.033 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -7.001 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -8.732 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 160 0 -224
FindNode world
AddChild terrain_5_7
ModelNew terrain_6_0
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 7.242 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.876 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.671 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 7.242 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.671 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 5.571 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 5.571 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.671 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.637 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 5.571 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.637 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.981 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.876 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.684 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -5.869 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.876 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.869 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.671 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.671 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.869 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 0.686 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.671 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.686 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.637 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 192 0 0
FindNode world
AddChild terrain_6_0
ModelNew terrain_6_1
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -0.981 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.637 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.939 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.981 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.939 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.403 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.403 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.939 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.719 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.403 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.719 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.544 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.637 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.686 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.335 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.637 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.335 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.939 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.939 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.335 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 0.205 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.939 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.205 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.719 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 192 0 -32
FindNode world
AddChild terrain_6_1
ModelNew terrain_6_2
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -0.544 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.719 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.549 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.544 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.549 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -5.597 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -5.597 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.549 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -1.147 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -5.597 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.147 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -7.256 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.719 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.205 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 3.8 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.719 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.8 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.549 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.549 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.8 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 6.906 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.549 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 6.906 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -1.147 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 192 0 -64
FindNode world
AddChild terrain_6_2
ModelNew terrain_6_3
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -7.256 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.147 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.964 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -7.256 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.964 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.908 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.908 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.964 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.765 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.908 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.765 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.177 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.147 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 6.906 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 1.564 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.147 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.564 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.964 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.964 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.564 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -2.821 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.964 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.821 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.765 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 192 0 -96
FindNode world
AddChild terrain_6_3
ModelNew terrain_6_4
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 2.177 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.765 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.321 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.177 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.321 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.327 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.327 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.321 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.106 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.327 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.106 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 3.516 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.765 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.821 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.708 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.765 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.708 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.321 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.321 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.708 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.927 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.321 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.927 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.106 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 192 0 -128
FindNode world
AddChild terrain_6_4
ModelNew terrain_6_5
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 3.516 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.106 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.667 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.516 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.667 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 7.764 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 7.764 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.667 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.255 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 7.764 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.255 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 3.372 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.106 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.927 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -6.684 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.106 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -6.684 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.667 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.667 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -6.684 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.016 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.667 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.016 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.255 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 192 0 -160
FindNode world
AddChild terrain_6_5
ModelNew terrain_6_6
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 3.372 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.255 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 0.071 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.372 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.071 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.168 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.168 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.071 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -3.137 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.168 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.137 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.972 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.255 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.016 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.275 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.255 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.275 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 0.071 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.071 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.275 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 1.794 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.071 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.794 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -3.137 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 192 0 -192
FindNode world
AddChild terrain_6_6
ModelNew terrain_6_7
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -0.972 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.137 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 0.721 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.972 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.721 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.701 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.701 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.721 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.077 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.701 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.077 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -7.001 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.137 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.794 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 0.701 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.137 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.701 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 0.721 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.721 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.701 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 5.369 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.721 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.369 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.077 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 192 0 -224
FindNode world
AddChild terrain_6_7
ModelNew terrain_7_0
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -5.684 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.004 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -7.117 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -5.684 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -7.117 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -5.869 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -5.869 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -7.117 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -4.919 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -5.869 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.919 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.686 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.004 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.717 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -2.165 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.004 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.165 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -7.117 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -7.117 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.165 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -3.705 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -7.117 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.705 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -4.919 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 224 0 0
FindNode world
AddChild terrain_7_0
ModelNew terrain_7_1
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 0.686 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.919 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.694 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.686 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.694 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.335 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.335 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.694 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 6.378 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.335 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 6.378 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.205 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.919 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.705 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.094 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.919 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.094 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.694 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.694 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.094 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 6.63 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.694 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 6.63 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 6.378 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 224 0 -32
FindNode world
AddChild terrain_7_1
ModelNew terrain_7_2
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 0.205 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 6.378 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.907 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.205 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.907 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 3.8 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.8 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.907 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 5.901 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.8 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.901 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 6.906 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 6.378 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 6.63 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 7.425 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 6.378 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 7.425 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.907 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.907 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 7.425 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.71 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.907 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.71 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 5.901 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 224 0 -64
FindNode world
AddChild terrain_7_2
ModelNew terrain_7_3
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 6.906 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.901 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 6.691 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 6.906 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 6.691 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 1.564 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.564 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 6.691 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.894 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.564 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.894 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.821 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.901 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.71 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.867 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.901 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.867 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 6.691 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 6.691 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.867 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.852 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 6.691 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.852 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.894 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 224 0 -96
FindNode world
AddChild terrain_7_3
ModelNew terrain_7_4
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -2.821 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.894 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -6.685 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.821 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -6.685 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.708 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.708 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -6.685 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -4.664 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.708 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.664 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.927 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.894 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.852 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.231 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.894 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.231 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -6.685 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -6.685 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.231 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -8.384 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -6.685 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -8.384 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -4.664 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 224 0 -128
FindNode world
AddChild terrain_7_4
ModelNew terrain_7_5
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -1.927 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.664 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -4.628 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.927 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.628 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -6.684 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -6.684 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.628 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -7.21 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -6.684 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -7.21 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.016 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.664 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -8.384 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.147 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.664 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.147 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -4.628 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.628 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.147 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -2.07 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.628 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.07 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -7.21 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 224 0 -160
FindNode world
AddChild terrain_7_5
ModelNew terrain_7_6
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 -4.016 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -7.21 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.189 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.016 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.189 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.275 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.275 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.189 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 5.834 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.275 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.834 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 1.794 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -7.21 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.07 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -3.483 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -7.21 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.483 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.189 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.189 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.483 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 1.44 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.189 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.44 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 5.834 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 224 0 -192
FindNode world
AddChild terrain_7_6
ModelNew terrain_7_7
MatlNew
MatlTexture terrain
ModelPolygonBegin
ModelPolygonVertex 0 1.794 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.834 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 5.873 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.794 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.873 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.701 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.701 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.873 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.912 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.701 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.912 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 5.369 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.834 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.44 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 8.129 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.834 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 8.129 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 5.873 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.873 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 8.129 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 6.053 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.873 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 6.053 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.912 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 224 0 -224
FindNode world
AddChild terrain_7_7
