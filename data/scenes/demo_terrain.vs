# The demo terrain: 8 x 8 cells of 32 units, each a model of its own in the cell's space,
# 4 x 4 quads of two triangles each (the corners of a hill are rarely in one plane).
ModelNew terrain_0_0
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 0 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.7781363 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 2.358679 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.358679 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.3122168 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.3122168 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.358679 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 -0.2659316 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.3122168 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.2659316 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.9464629 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.9464629 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.2659316 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -1.3905542 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.9464629 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.3905542 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.4424682 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.4424682 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.3905542 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -0.5122657 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.4424682 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.5122657 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 1.1083229 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.7781363 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 7.5621557 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 6.727177 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.7781363 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 6.727177 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 2.358679 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.358679 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 6.727177 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.830223 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.358679 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.830223 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 -0.2659316 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.2659316 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.830223 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 0.60012317 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.2659316 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.60012317 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -1.3905542 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.3905542 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.60012317 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -1.2053158 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.3905542 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.2053158 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -0.5122657 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 7.5621557 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 7.616173 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 8.851679 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 7.5621557 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 8.851679 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 6.727177 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 6.727177 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 8.851679 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 7.4353194 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 6.727177 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 7.4353194 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.830223 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.830223 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 7.4353194 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 3.8953907 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.830223 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.8953907 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 0.60012317 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.60012317 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.8953907 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 0.01664877 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.60012317 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.01664877 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -1.2053158 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 7.616173 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.8318853 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 8.0808525 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 7.616173 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 8.0808525 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 8.851679 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 8.851679 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 8.0808525 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 8.70563 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 8.851679 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 8.70563 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 7.4353194 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 7.4353194 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 8.70563 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 6.6912446 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 7.4353194 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 6.6912446 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 3.8953907 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.8953907 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 6.6912446 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.6180086 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.8953907 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.6180086 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 0.01664877 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 0 0 0
FindNode world1
AddChild terrain_0_0
ModelNew terrain_0_1
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 1.1083229 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.5122657 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 1.3319118 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.1083229 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.3319118 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.8548064 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.8548064 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.3319118 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 2.3523345 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.8548064 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.3523345 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.5295637 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.5295637 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.3523345 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 1.3447348 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.5295637 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.3447348 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.36862245 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.36862245 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.3447348 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -1.3955091 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.36862245 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.3955091 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.0598273 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.5122657 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.2053158 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -1.023956 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.5122657 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.023956 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 1.3319118 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.3319118 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.023956 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 0.16779894 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.3319118 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.16779894 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 2.3523345 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.3523345 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.16779894 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 0.63705134 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.3523345 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.63705134 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 1.3447348 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.3447348 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.63705134 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.7725265 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.3447348 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.7725265 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -1.3955091 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.2053158 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.01664877 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -2.3866832 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.2053158 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.3866832 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -1.023956 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.023956 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.3866832 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -2.7004628 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.023956 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.7004628 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 0.16779894 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.16779894 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.7004628 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -1.8580282 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.16779894 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.8580282 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 0.63705134 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.63705134 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.8580282 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -1.5618935 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.63705134 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.5618935 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.7725265 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.01664877 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.6180086 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.6829369 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.01664877 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.6829369 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -2.3866832 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.3866832 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.6829369 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.3606453 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.3866832 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.3606453 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -2.7004628 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.7004628 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.3606453 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.77711 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.7004628 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.77711 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -1.8580282 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.8580282 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.77711 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -3.8567379 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.8580282 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.8567379 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -1.5618935 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 0 0 -32
FindNode world1
AddChild terrain_0_1
ModelNew terrain_0_2
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -2.0598273 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.3955091 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -4.2498207 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.0598273 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -4.2498207 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.9934647 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.9934647 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -4.2498207 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 -5.4188385 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.9934647 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -5.4188385 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.754751 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.754751 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -5.4188385 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -4.20455 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.754751 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -4.20455 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.7573817 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.7573817 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -4.20455 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -1.5037639 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.7573817 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.5037639 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.719883 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.3955091 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.7725265 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -3.7305925 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.3955091 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.7305925 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -4.2498207 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -4.2498207 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.7305925 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -6.5996256 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -4.2498207 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -6.5996256 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 -5.4188385 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -5.4188385 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -6.5996256 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -7.5789824 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -5.4188385 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -7.5789824 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -4.20455 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -4.20455 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -7.5789824 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -5.9871492 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -4.20455 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -5.9871492 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -1.5037639 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.7725265 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.5618935 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -2.9533284 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.7725265 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.9533284 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -3.7305925 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.7305925 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.9533284 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -5.7035704 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.7305925 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -5.7035704 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -6.5996256 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -6.5996256 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -5.7035704 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -8.193172 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -6.5996256 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -8.193172 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -7.5789824 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -7.5789824 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -8.193172 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -8.654494 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -7.5789824 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -8.654494 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -5.9871492 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.5618935 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.8567379 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -3.3088207 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.5618935 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.3088207 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -2.9533284 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.9533284 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.3088207 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.29653 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.9533284 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.29653 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -5.7035704 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -5.7035704 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.29653 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -6.5262156 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -5.7035704 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -6.5262156 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -8.193172 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -8.193172 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -6.5262156 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -8.42371 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -8.193172 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -8.42371 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -8.654494 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 0 0 -64
FindNode world1
AddChild terrain_0_2
ModelNew terrain_0_3
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 2.719883 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.5037639 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 0.8440609 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.719883 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.8440609 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.7085738 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.7085738 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.8440609 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 1.3812308 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.7085738 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.3812308 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.7316582 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.7316582 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.3812308 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 0.06824434 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.7316582 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.06824434 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.7762201 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.7762201 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.06824434 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -1.7180024 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.7762201 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.7180024 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.9950993 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.5037639 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -5.9871492 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.7537699 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.5037639 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.7537699 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 0.8440609 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.8440609 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.7537699 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 0.23537111 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.8440609 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.23537111 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 1.3812308 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.3812308 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.23537111 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.4668 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.3812308 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.4668 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 0.06824434 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.06824434 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.4668 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 0.8406296 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.06824434 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.8406296 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -1.7180024 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -5.9871492 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -8.654494 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -6.4510803 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -5.9871492 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -6.4510803 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.7537699 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.7537699 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -6.4510803 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -2.5657692 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.7537699 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.5657692 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 0.23537111 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.23537111 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.5657692 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 1.0589525 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.23537111 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.0589525 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.4668 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.4668 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.0589525 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 2.8543282 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.4668 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.8543282 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 0.8406296 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -8.654494 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -8.42371 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -8.272873 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -8.654494 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -8.272873 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -6.4510803 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -6.4510803 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -8.272873 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -5.490492 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -6.4510803 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.490492 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -2.5657692 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.5657692 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.490492 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.1097637 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.5657692 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.1097637 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 1.0589525 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.0589525 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.1097637 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.8837335 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.0589525 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.8837335 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 2.8543282 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 0 0 -96
FindNode world1
AddChild terrain_0_3
ModelNew terrain_0_4
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -2.9950993 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.7180024 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -2.2203138 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.9950993 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.2203138 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.040441 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.040441 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.2203138 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 -0.61647713 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.040441 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.61647713 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.39496073 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.39496073 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.61647713 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 2.3442492 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.39496073 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.3442492 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.5437388 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.5437388 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.3442492 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 4.8488064 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.5437388 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.8488064 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.846533 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.7180024 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.8406296 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.32598162 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.7180024 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.32598162 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -2.2203138 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.2203138 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.32598162 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.32973266 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.2203138 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.32973266 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 -0.61647713 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.61647713 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.32973266 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.6082249 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.61647713 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.6082249 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 2.3442492 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.3442492 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.6082249 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 4.709572 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.3442492 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 4.709572 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 4.8488064 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.8406296 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.8543282 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 2.67142 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.8406296 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.67142 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.32598162 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.32598162 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.67142 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 1.7888322 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.32598162 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.7888322 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.32973266 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.32973266 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.7888322 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 1.8851616 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.32973266 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.8851616 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.6082249 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.6082249 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.8851616 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 3.7305527 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.6082249 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.7305527 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 4.709572 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.8543282 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.8837335 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 4.8891687 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.8543282 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.8891687 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 2.67142 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.67142 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.8891687 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 4.739334 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.67142 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.739334 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 1.7888322 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.7888322 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.739334 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 3.709956 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.7888322 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.709956 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 1.8851616 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.8851616 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.709956 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 3.4923995 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.8851616 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.4923995 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 3.7305527 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 0 0 -128
FindNode world1
AddChild terrain_0_4
ModelNew terrain_0_5
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 2.846533 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.8488064 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 5.3068895 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.846533 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 5.3068895 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 1.0836054 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.0836054 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 5.3068895 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 3.4852533 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.0836054 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.4852533 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.4656959 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.4656959 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.4852533 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 0.66835237 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.4656959 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.66835237 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.9513416 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.9513416 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.66835237 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -1.2705085 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.9513416 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.2705085 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.2952092 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.8488064 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 4.709572 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 7.149018 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.8488064 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 7.149018 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 5.3068895 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 5.3068895 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 7.149018 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 7.341922 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 5.3068895 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 7.341922 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 3.4852533 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.4852533 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 7.341922 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 5.078103 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.4852533 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.078103 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 0.66835237 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.66835237 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.078103 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.6804767 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.66835237 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.6804767 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -1.2705085 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 4.709572 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.7305527 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 6.554737 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 4.709572 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 6.554737 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 7.149018 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 7.149018 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 6.554737 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 8.556532 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 7.149018 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 8.556532 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 7.341922 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 7.341922 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 8.556532 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 8.189361 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 7.341922 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 8.189361 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 5.078103 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.078103 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 8.189361 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 5.291758 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.078103 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 5.291758 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.6804767 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.7305527 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.4923995 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 4.8841095 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.7305527 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.8841095 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 6.554737 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 6.554737 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.8841095 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 7.154279 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 6.554737 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 7.154279 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 8.556532 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 8.556532 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 7.154279 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 8.5499115 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 8.556532 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 8.5499115 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 8.189361 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 8.189361 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 8.5499115 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 7.577154 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 8.189361 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 7.577154 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 5.291758 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 0 0 -160
FindNode world1
AddChild terrain_0_5
ModelNew terrain_0_6
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -2.2952092 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.2705085 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -1.2137868 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.2952092 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.2137868 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.026553929 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.026553929 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.2137868 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 0.4145052 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.026553929 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.4145052 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.3290434 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.3290434 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.4145052 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 1.9897804 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.3290434 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.9897804 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.941353 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.941353 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.9897804 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 1.9043844 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.941353 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.9043844 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 1.41913 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.2705085 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.6804767 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.9271424 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.2705085 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.9271424 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -1.2137868 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.2137868 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.9271424 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -1.5690444 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.2137868 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.5690444 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 0.4145052 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.4145052 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.5690444 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.6084763 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.4145052 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.6084763 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 1.9897804 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.9897804 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.6084763 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 0.388052 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.9897804 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.388052 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 1.9043844 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.6804767 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 5.291758 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 1.2417653 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.6804767 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.2417653 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.9271424 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.9271424 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.2417653 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -1.9800624 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.9271424 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.9800624 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -1.5690444 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.5690444 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.9800624 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -3.1445918 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.5690444 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -3.1445918 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.6084763 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.6084763 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -3.1445918 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -2.5696127 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.6084763 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.5696127 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 0.388052 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 5.291758 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 7.577154 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 4.127215 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 5.291758 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.127215 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 1.2417653 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.2417653 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.127215 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.37382627 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.2417653 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.37382627 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -1.9800624 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.9800624 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.37382627 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -3.9061804 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.9800624 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.9061804 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -3.1445918 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -3.1445918 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.9061804 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -5.213706 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -3.1445918 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.213706 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -2.5696127 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 0 0 -192
FindNode world1
AddChild terrain_0_6
ModelNew terrain_0_7
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 1.41913 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.9043844 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -0.22535014 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.41913 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.22535014 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.132956 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.132956 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.22535014 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 -3.2419152 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.132956 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.2419152 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.862855 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.862855 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.2419152 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -5.252859 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.862855 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -5.252859 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.5151873 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.5151873 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -5.252859 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -4.9783583 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.5151873 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -4.9783583 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.3422553 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.9043844 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.388052 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.13677406 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.9043844 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.13677406 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -0.22535014 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.22535014 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.13677406 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.5284061 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.22535014 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.5284061 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 -3.2419152 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.2419152 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.5284061 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -5.6065507 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.2419152 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -5.6065507 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -5.252859 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -5.252859 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -5.6065507 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -7.473402 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -5.252859 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -7.473402 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -4.9783583 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.388052 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.5696127 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -1.7880955 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.388052 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.7880955 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.13677406 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.13677406 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.7880955 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -2.338661 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.13677406 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.338661 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.5284061 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.5284061 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.338661 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -4.5645123 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.5284061 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.5645123 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -5.6065507 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -5.6065507 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.5645123 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -7.2997785 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -5.6065507 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -7.2997785 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -7.473402 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.5696127 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.213706 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.601753 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.5696127 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.601753 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -1.7880955 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.7880955 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.601753 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -3.6065173 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.7880955 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.6065173 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -2.338661 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.338661 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.6065173 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -3.7851956 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.338661 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.7851956 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -4.5645123 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.5645123 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.7851956 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -5.513342 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.5645123 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.513342 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -7.2997785 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 0 0 -224
FindNode world1
AddChild terrain_0_7
ModelNew terrain_1_0
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 5.8318853 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.9621272 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 5.4121485 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 5.8318853 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 5.4121485 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 8.0808525 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 8.0808525 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 5.4121485 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 7.099339 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 8.0808525 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 7.099339 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 8.70563 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 8.70563 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 7.099339 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 7.2477083 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 8.70563 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 7.2477083 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 6.6912446 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 6.6912446 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 7.2477083 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 4.8837233 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 6.6912446 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.8837233 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.6180086 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.9621272 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.2901204 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.7117848 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.9621272 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.7117848 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 5.4121485 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 5.4121485 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.7117848 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.7210038 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 5.4121485 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.7210038 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 7.099339 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 7.099339 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.7210038 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 5.1144843 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 7.099339 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.1144843 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 7.2477083 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 7.2477083 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.1144843 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 5.1417837 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 7.2477083 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.1417837 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 4.8837233 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.2901204 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.707692 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 1.3694756 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.2901204 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.3694756 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.7117848 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.7117848 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.3694756 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 0.52782655 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.7117848 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.52782655 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.7210038 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.7210038 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.52782655 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 1.4636884 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.7210038 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.4636884 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 5.1144843 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.1144843 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.4636884 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 2.9801493 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.1144843 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.9801493 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 5.1417837 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.707692 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.870162 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 1.3629824 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.707692 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.3629824 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 1.3694756 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.3694756 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.3629824 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.0273004 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.3694756 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.0273004 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 0.52782655 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.52782655 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.0273004 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.7125489 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.52782655 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.7125489 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 1.4636884 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.4636884 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.7125489 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.42542237 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.4636884 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.42542237 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 2.9801493 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 32 0 0
FindNode world1
AddChild terrain_1_0
ModelNew terrain_1_1
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 2.6180086 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.8837233 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 0.6181023 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.6180086 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.6181023 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.6829369 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.6829369 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.6181023 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 -3.70128 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.6829369 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.70128 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.3606453 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.3606453 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.70128 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -6.2218733 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.3606453 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -6.2218733 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.77711 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.77711 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -6.2218733 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -6.3193374 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.77711 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -6.3193374 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -3.8567379 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.8837233 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.1417837 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.839897 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.8837233 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.839897 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 0.6181023 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.6181023 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.839897 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -1.1858572 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.6181023 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.1858572 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 -3.70128 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.70128 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.1858572 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -5.1084676 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.70128 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -5.1084676 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -6.2218733 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -6.2218733 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -5.1084676 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -7.1098948 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -6.2218733 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -7.1098948 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -6.3193374 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.1417837 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.9801493 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 3.316069 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.1417837 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.316069 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.839897 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.839897 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.316069 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 1.4816 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.839897 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.4816 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -1.1858572 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.1858572 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.4816 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -1.9585938 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.1858572 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.9585938 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -5.1084676 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -5.1084676 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.9585938 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -5.2284327 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -5.1084676 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -5.2284327 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -7.1098948 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.9801493 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.42542237 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 1.6066141 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.9801493 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.6066141 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 3.316069 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.316069 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.6066141 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.577577 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.316069 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.577577 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 1.4816 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.4816 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.577577 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 1.4423844 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.4816 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.4423844 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -1.9585938 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.9585938 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.4423844 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.2951226 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.9585938 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.2951226 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -5.2284327 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 32 0 -32
FindNode world1
AddChild terrain_1_1
ModelNew terrain_1_2
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -3.8567379 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -6.3193374 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -4.9458237 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.8567379 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -4.9458237 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -3.3088207 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.3088207 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -4.9458237 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 -3.8500385 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.3088207 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.8500385 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.29653 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.29653 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.8500385 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -4.2428055 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.29653 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -4.2428055 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -6.5262156 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -6.5262156 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -4.2428055 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -5.8822217 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -6.5262156 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -5.8822217 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -8.42371 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -6.3193374 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -7.1098948 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -6.610953 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -6.3193374 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -6.610953 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -4.9458237 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -4.9458237 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -6.610953 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -4.61567 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -4.9458237 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.61567 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 -3.8500385 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.8500385 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.61567 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.9268322 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.8500385 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.9268322 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -4.2428055 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -4.2428055 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.9268322 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.806844 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -4.2428055 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.806844 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -5.8822217 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -7.1098948 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -5.2284327 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -6.566654 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -7.1098948 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -6.566654 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -6.610953 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -6.610953 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -6.566654 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -5.451757 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -6.610953 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -5.451757 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -4.61567 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.61567 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -5.451757 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -2.941343 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.61567 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.941343 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.9268322 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.9268322 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.941343 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -0.8830042 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.9268322 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.8830042 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.806844 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -5.2284327 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.2951226 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -3.9199824 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -5.2284327 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.9199824 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -6.566654 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -6.566654 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.9199824 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.7270308 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -6.566654 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.7270308 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -5.451757 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -5.451757 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.7270308 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -3.240968 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -5.451757 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.240968 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -2.941343 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.941343 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.240968 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.55167866 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.941343 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.55167866 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -0.8830042 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 32 0 -64
FindNode world1
AddChild terrain_1_2
ModelNew terrain_1_3
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -8.42371 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -5.8822217 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -7.24546 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -8.42371 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -7.24546 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -8.272873 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -8.272873 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -7.24546 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 -6.6628494 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -8.272873 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -6.6628494 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -5.490492 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -5.490492 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -6.6628494 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -3.5887313 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -5.490492 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.5887313 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.1097637 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.1097637 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.5887313 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 0.9183219 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.1097637 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.9183219 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.8837335 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -5.8822217 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.806844 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -4.058404 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -5.8822217 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.058404 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -7.24546 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -7.24546 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.058404 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -5.192418 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -7.24546 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -5.192418 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 -6.6628494 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -6.6628494 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -5.192418 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -4.559152 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -6.6628494 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.559152 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -3.5887313 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.5887313 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.559152 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -1.6173548 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.5887313 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.6173548 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 0.9183219 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.806844 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.8830042 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -0.5712836 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.806844 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.5712836 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -4.058404 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.058404 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.5712836 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -1.8255557 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.058404 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.8255557 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -5.192418 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -5.192418 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.8255557 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -3.1564906 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -5.192418 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -3.1564906 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -4.559152 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.559152 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -3.1564906 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -2.8972275 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.559152 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.8972275 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -1.6173548 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.8830042 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.55167866 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 1.4776871 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.8830042 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.4776871 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -0.5712836 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.5712836 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.4776871 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 1.5551057 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.5712836 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.5551057 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -1.8255557 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.8255557 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.5551057 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.11841741 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.8255557 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.11841741 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -3.1564906 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -3.1564906 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.11841741 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -2.0170875 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -3.1564906 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.0170875 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -2.8972275 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 32 0 -96
FindNode world1
AddChild terrain_1_3
ModelNew terrain_1_4
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 2.8837335 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.9183219 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 4.861746 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.8837335 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.861746 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 4.8891687 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.8891687 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.861746 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 6.6450634 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.8891687 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 6.6450634 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 4.739334 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.739334 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 6.6450634 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 6.120386 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.739334 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 6.120386 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 3.709956 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.709956 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 6.120386 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 4.5960445 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.709956 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.5960445 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 3.4923995 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.9183219 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.6173548 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.585911 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.9183219 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.585911 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 4.861746 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.861746 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.585911 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 6.0805035 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.861746 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 6.0805035 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 6.6450634 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 6.6450634 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 6.0805035 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 7.3089848 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 6.6450634 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 7.3089848 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 6.120386 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 6.120386 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 7.3089848 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 6.1717243 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 6.120386 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 6.1717243 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 4.5960445 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.6173548 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.8972275 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -0.47398376 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.6173548 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.47398376 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.585911 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.585911 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.47398376 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 3.1112802 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.585911 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.1112802 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 6.0805035 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 6.0805035 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.1112802 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 5.942175 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 6.0805035 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 5.942175 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 7.3089848 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 7.3089848 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 5.942175 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 6.5189905 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 7.3089848 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 6.5189905 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 6.1717243 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.8972275 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.0170875 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -2.4246624 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.8972275 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.4246624 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -0.47398376 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.47398376 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.4246624 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.7093595 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.47398376 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.7093595 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 3.1112802 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.1112802 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.7093595 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.188436 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.1112802 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.188436 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 5.942175 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 5.942175 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.188436 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 4.4121294 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 5.942175 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.4121294 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 6.5189905 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 32 0 -128
FindNode world1
AddChild terrain_1_4
ModelNew terrain_1_5
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 3.4923995 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.5960445 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 3.806455 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.4923995 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.806455 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 4.8841095 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.8841095 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.806455 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 4.5988154 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.8841095 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.5988154 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 7.154279 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 7.154279 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.5988154 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 6.2944493 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 7.154279 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 6.2944493 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 8.5499115 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 8.5499115 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 6.2944493 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 7.190333 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 8.5499115 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 7.190333 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 7.577154 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.5960445 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 6.1717243 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 4.0303345 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.5960445 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 4.0303345 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 3.806455 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.806455 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 4.0303345 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.6729 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.806455 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.6729 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 4.5988154 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.5988154 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.6729 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.9960113 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.5988154 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.9960113 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 6.2944493 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 6.2944493 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.9960113 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 4.3618045 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 6.2944493 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 4.3618045 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 7.190333 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 6.1717243 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 6.5189905 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 4.7987757 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 6.1717243 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.7987757 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 4.0303345 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 4.0303345 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.7987757 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 2.1938488 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 4.0303345 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.1938488 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.6729 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.6729 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.1938488 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 0.5326116 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.6729 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.5326116 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.9960113 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.9960113 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.5326116 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 0.7380779 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.9960113 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.7380779 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 4.3618045 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 6.5189905 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.4121294 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 4.5148244 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 6.5189905 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.5148244 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 4.7987757 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.7987757 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.5148244 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.4948082 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.7987757 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.4948082 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 2.1938488 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.1938488 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.4948082 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.20952606 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.1938488 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.20952606 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 0.5326116 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.5326116 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.20952606 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.7611295 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.5326116 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.7611295 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 0.7380779 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 32 0 -160
FindNode world1
AddChild terrain_1_5
ModelNew terrain_1_6
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 7.577154 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 7.190333 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 5.8360806 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 7.577154 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 5.8360806 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 4.127215 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.127215 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 5.8360806 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 2.1560807 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.127215 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.1560807 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.37382627 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.37382627 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.1560807 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -2.4035742 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.37382627 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.4035742 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -3.9061804 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.9061804 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.4035742 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -5.817999 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.9061804 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -5.817999 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -5.213706 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 7.190333 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 4.3618045 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 5.0959454 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 7.190333 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.0959454 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 5.8360806 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 5.8360806 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.0959454 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.762116 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 5.8360806 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.762116 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 2.1560807 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.1560807 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.762116 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 0.28292924 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.1560807 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.28292924 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -2.4035742 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.4035742 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.28292924 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -3.9129899 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.4035742 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.9129899 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -5.817999 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 4.3618045 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.7380779 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 2.1826172 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 4.3618045 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.1826172 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 5.0959454 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.0959454 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.1826172 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 3.1850457 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.0959454 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.1850457 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.762116 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.762116 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.1850457 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 2.2857108 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.762116 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.2857108 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 0.28292924 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.28292924 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.2857108 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -0.6305666 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.28292924 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.6305666 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -3.9129899 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.7380779 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.7611295 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.2465237 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.7380779 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.2465237 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 2.1826172 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.1826172 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.2465237 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 0.679772 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.1826172 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.679772 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 3.1850457 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.1850457 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.679772 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.2946718 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.1850457 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.2946718 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 2.2857108 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.2857108 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.2946718 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.0852509 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.2857108 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.0852509 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -0.6305666 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 32 0 -192
FindNode world1
AddChild terrain_1_6
ModelNew terrain_1_7
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -5.213706 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -5.817999 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -6.8413067 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -5.213706 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -6.8413067 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.601753 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.601753 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -6.8413067 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 -5.803577 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.601753 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -5.803577 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -3.6065173 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.6065173 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -5.803577 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -4.2780256 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.6065173 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -4.2780256 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -3.7851956 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.7851956 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -4.2780256 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -3.8679812 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.7851956 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.8679812 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -5.513342 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -5.817999 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.9129899 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -6.8323903 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -5.817999 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -6.8323903 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -6.8413067 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -6.8413067 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -6.8323903 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -7.2724495 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -6.8413067 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -7.2724495 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 -5.803577 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -5.803577 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -7.2724495 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -5.6139665 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -5.803577 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -5.6139665 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -4.2780256 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -4.2780256 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -5.6139665 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -3.4841528 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -4.2780256 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.4841528 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -3.8679812 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.9129899 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.6305666 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -4.184121 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.9129899 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.184121 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -6.8323903 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -6.8323903 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.184121 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -6.4375787 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -6.8323903 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -6.4375787 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -7.2724495 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -7.2724495 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -6.4375787 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -6.246031 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -7.2724495 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -6.246031 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -5.6139665 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -5.6139665 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -6.246031 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -4.045216 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -5.6139665 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.045216 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -3.4841528 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.6305666 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.0852509 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.12367606 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.6305666 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.12367606 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -4.184121 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.184121 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.12367606 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -3.0139709 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.184121 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.0139709 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -6.4375787 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -6.4375787 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.0139709 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.7059436 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -6.4375787 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.7059436 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -6.246031 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -6.246031 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.7059436 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.1035256 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -6.246031 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.1035256 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -4.045216 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 32 0 -224
FindNode world1
AddChild terrain_1_7
ModelNew terrain_2_0
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 3.870162 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.3057227 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 1.4019947 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.870162 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.4019947 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 1.3629824 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.3629824 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.4019947 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 -0.9393288 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.3629824 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.9393288 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.0273004 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.0273004 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.9393288 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -2.9635046 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.0273004 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.9635046 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.7125489 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.7125489 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.9635046 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -3.1142387 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.7125489 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.1142387 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.42542237 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.3057227 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.3428929 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 0.030534506 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.3057227 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.030534506 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 1.4019947 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.4019947 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.030534506 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.510679 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.4019947 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.510679 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 -0.9393288 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.9393288 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.510679 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.323127 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.9393288 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.323127 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -2.9635046 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.9635046 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.323127 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -3.6980672 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.9635046 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.6980672 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -3.1142387 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.3428929 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -5.86779 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -3.1334107 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.3428929 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -3.1334107 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 0.030534506 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.030534506 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -3.1334107 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -1.247287 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.030534506 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.247287 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.510679 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.510679 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.247287 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -1.1646612 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.510679 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.1646612 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.323127 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.323127 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.1646612 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -2.296388 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.323127 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.296388 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -3.6980672 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -5.86779 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -9.18787 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -6.9440823 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -5.86779 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -6.9440823 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -3.1334107 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -3.1334107 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -6.9440823 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -3.6125553 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -3.1334107 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.6125553 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -1.247287 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.247287 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.6125553 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.0876081 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.247287 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.0876081 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -1.1646612 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.1646612 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.0876081 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.3800485 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.1646612 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.3800485 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -2.296388 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 64 0 0
FindNode world1
AddChild terrain_2_0
ModelNew terrain_2_1
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -0.42542237 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.1142387 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -1.1706815 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.42542237 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.1706815 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 1.6066141 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.6066141 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.1706815 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 1.582607 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.6066141 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.582607 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.577577 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.577577 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.582607 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 3.27691 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.577577 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.27691 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 1.4423844 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.4423844 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.27691 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 2.8042307 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.4423844 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.8042307 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.2951226 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.1142387 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.6980672 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -3.1356747 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.1142387 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.1356747 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -1.1706815 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.1706815 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.1356747 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.47712654 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.1706815 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.47712654 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 1.582607 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.582607 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.47712654 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.9308288 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.582607 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.9308288 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 3.27691 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.27691 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.9308288 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 5.162533 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.27691 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.162533 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 2.8042307 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.6980672 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.296388 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -2.9929326 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.6980672 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.9929326 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -3.1356747 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.1356747 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.9929326 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -1.8134758 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.1356747 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.8134758 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.47712654 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.47712654 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.8134758 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 1.3471341 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.47712654 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.3471341 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.9308288 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.9308288 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.3471341 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 5.0984807 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.9308288 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 5.0984807 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 5.162533 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.296388 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.3800485 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.9550853 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.296388 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.9550853 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -2.9929326 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.9929326 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.9550853 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.2116039 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.9929326 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.2116039 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -1.8134758 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.8134758 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.2116039 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 0.2529421 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.8134758 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.2529421 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 1.3471341 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.3471341 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.2529421 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 3.5189083 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.3471341 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.5189083 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 5.0984807 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 64 0 -32
FindNode world1
AddChild terrain_2_1
ModelNew terrain_2_2
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -1.2951226 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.8042307 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 0.6107863 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.2951226 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.6107863 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -3.9199824 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.9199824 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.6107863 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 -1.6357832 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.9199824 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.6357832 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.7270308 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.7270308 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.6357832 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -2.263217 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.7270308 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.263217 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -3.240968 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.240968 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.263217 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -0.8118375 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.240968 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.8118375 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.55167866 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.8042307 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.162533 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 5.0632467 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.8042307 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.0632467 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 0.6107863 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.6107863 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.0632467 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.0467103 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.6107863 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.0467103 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 -1.6357832 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.6357832 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.0467103 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 0.76517653 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.6357832 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.76517653 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -2.263217 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.263217 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.76517653 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.10605264 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.263217 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.10605264 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -0.8118375 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.162533 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 5.0984807 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 7.485038 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.162533 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 7.485038 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 5.0632467 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.0632467 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 7.485038 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 7.338597 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.0632467 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 7.338597 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.0467103 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.0467103 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 7.338597 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 5.077 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.0467103 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 5.077 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 0.76517653 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.76517653 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 5.077 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 2.373815 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.76517653 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.373815 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.10605264 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 5.0984807 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.5189083 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 7.1867137 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 5.0984807 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 7.1867137 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 7.485038 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 7.485038 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 7.1867137 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 9.3081 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 7.485038 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 9.3081 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 7.338597 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 7.338597 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 9.3081 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 8.737921 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 7.338597 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 8.737921 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 5.077 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 5.077 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 8.737921 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 5.9308753 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 5.077 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.9308753 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 2.373815 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 64 0 -64
FindNode world1
AddChild terrain_2_2
ModelNew terrain_2_3
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -0.55167866 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.8118375 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 1.6314873 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.55167866 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.6314873 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 1.4776871 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.4776871 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.6314873 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 3.2250006 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.4776871 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.2250006 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 1.5551057 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.5551057 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.2250006 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 2.7145889 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.5551057 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.7145889 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.11841741 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.11841741 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.7145889 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 0.35238564 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.11841741 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.35238564 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.0170875 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.8118375 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.10605264 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 0.9139056 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.8118375 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.9139056 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 1.6314873 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.6314873 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.9139056 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.7757072 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.6314873 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.7757072 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 3.2250006 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.2250006 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.7757072 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.688175 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.2250006 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.688175 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 2.7145889 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.7145889 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.688175 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.4564316 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.7145889 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.4564316 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 0.35238564 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.10605264 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.373815 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 0.9410186 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.10605264 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.9410186 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 0.9139056 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.9139056 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.9410186 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 1.3083372 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.9139056 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.3083372 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.7757072 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.7757072 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.3083372 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 2.4831917 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.7757072 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.4831917 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.688175 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.688175 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.4831917 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 2.7341554 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.688175 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.7341554 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.4564316 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.373815 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.9308753 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.607973 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.373815 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.607973 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 0.9410186 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.9410186 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.607973 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 0.53509307 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.9410186 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.53509307 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 1.3083372 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.3083372 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.53509307 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 0.29763424 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.3083372 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.29763424 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 2.4831917 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.4831917 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.29763424 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 0.9556209 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.4831917 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.9556209 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 2.7341554 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 64 0 -96
FindNode world1
AddChild terrain_2_3
ModelNew terrain_2_4
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -2.0170875 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.35238564 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -2.275914 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.0170875 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.275914 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.4246624 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.4246624 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.275914 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 -3.3906064 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.4246624 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.3906064 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.7093595 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.7093595 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.3906064 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -2.2984052 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.7093595 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.2984052 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.188436 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.188436 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.2984052 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 0.11450124 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.188436 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.11450124 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 4.4121294 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.35238564 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.4564316 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.60464907 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.35238564 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.60464907 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -2.275914 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.275914 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.60464907 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -3.8485851 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.275914 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.8485851 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 -3.3906064 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.3906064 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.8485851 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -5.442126 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.3906064 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -5.442126 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -2.2984052 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.2984052 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -5.442126 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -4.6503353 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.2984052 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.6503353 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 0.11450124 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.4564316 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.7341554 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 0.92388666 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.4564316 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.92388666 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.60464907 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.60464907 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.92388666 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -2.5824215 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.60464907 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.5824215 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -3.8485851 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.8485851 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.5824215 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -6.099562 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.8485851 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -6.099562 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -5.442126 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -5.442126 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -6.099562 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -7.770521 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -5.442126 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -7.770521 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -4.6503353 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.7341554 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.9556209 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 0.82258177 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.7341554 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.82258177 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 0.92388666 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.92388666 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.82258177 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.2054245 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.92388666 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.2054245 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -2.5824215 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.5824215 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.2054245 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.744267 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.5824215 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.744267 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -6.099562 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -6.099562 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.744267 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -8.105907 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -6.099562 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -8.105907 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -7.770521 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 64 0 -128
FindNode world1
AddChild terrain_2_4
ModelNew terrain_2_5
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 4.4121294 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.11450124 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 2.0336928 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.4121294 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.0336928 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 4.5148244 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.5148244 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.0336928 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 2.0387573 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.5148244 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.0387573 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.4948082 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.4948082 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.0387573 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 0.13647485 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.4948082 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.13647485 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.20952606 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.20952606 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.13647485 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -2.2450023 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.20952606 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.2450023 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.7611295 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.11450124 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.6503353 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.3332736 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.11450124 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.3332736 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 2.0336928 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.0336928 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.3332736 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.29702353 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.0336928 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.29702353 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 2.0387573 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.0387573 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.29702353 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 0.027820826 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.0387573 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.027820826 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 0.13647485 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.13647485 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.027820826 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -1.3797741 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.13647485 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.3797741 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -2.2450023 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.6503353 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -7.770521 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -6.85363 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.6503353 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -6.85363 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.3332736 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.3332736 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -6.85363 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -4.2198286 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.3332736 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.2198286 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.29702353 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.29702353 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.2198286 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -1.7027507 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.29702353 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.7027507 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 0.027820826 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.027820826 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.7027507 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -0.77480984 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.027820826 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.77480984 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -1.3797741 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -7.770521 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -8.105907 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -9.44686 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -7.770521 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -9.44686 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -6.85363 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -6.85363 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -9.44686 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -8.054156 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -6.85363 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -8.054156 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -4.2198286 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.2198286 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -8.054156 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.840123 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.2198286 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.840123 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -1.7027507 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.7027507 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.840123 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.6888604 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.7027507 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.6888604 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -0.77480984 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 64 0 -160
FindNode world1
AddChild terrain_2_5
ModelNew terrain_2_6
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -1.7611295 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.2450023 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -3.2967067 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.7611295 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.2967067 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.2465237 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.2465237 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.2967067 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 -2.1486402 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.2465237 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.1486402 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.679772 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.679772 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.1486402 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 0.48958075 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.679772 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.48958075 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.2946718 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.2946718 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.48958075 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 2.8329482 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.2946718 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.8329482 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.0852509 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.2450023 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.3797741 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -3.1346831 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.2450023 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.1346831 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -3.2967067 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.2967067 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.1346831 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -3.4824367 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.2967067 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.4824367 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 -2.1486402 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.1486402 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.4824367 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -1.6142651 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.1486402 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.6142651 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 0.48958075 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.48958075 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.6142651 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.6975821 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.48958075 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.6975821 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 2.8329482 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.3797741 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.77480984 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -1.5094974 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.3797741 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.5094974 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -3.1346831 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.1346831 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.5094974 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -2.5802162 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.1346831 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.5802162 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -3.4824367 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.4824367 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.5802162 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -2.2920058 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.4824367 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.2920058 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -1.6142651 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.6142651 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.2920058 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 0.10858846 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.6142651 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.10858846 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.6975821 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.77480984 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.6888604 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.12794447 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.77480984 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.12794447 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -1.5094974 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.5094974 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.12794447 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.2859192 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.5094974 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.2859192 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -2.5802162 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.5802162 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.2859192 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.88634986 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.5802162 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.88634986 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -2.2920058 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.2920058 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.88634986 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.27518082 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.2920058 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.27518082 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 0.10858846 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 64 0 -192
FindNode world1
AddChild terrain_2_6
ModelNew terrain_2_7
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 2.0852509 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.8329482 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 3.3051765 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.0852509 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.3051765 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.12367606 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.12367606 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.3051765 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 1.6717914 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.12367606 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.6717914 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -3.0139709 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.0139709 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.6717914 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -0.7991267 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.0139709 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.7991267 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.7059436 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.7059436 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.7991267 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -2.2643664 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.7059436 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.2643664 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.1035256 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.8329482 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.6975821 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 4.6095047 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.8329482 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 4.6095047 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 3.3051765 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.3051765 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 4.6095047 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 5.4957695 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.3051765 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.4957695 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 1.6717914 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.6717914 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.4957695 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 4.085886 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.6717914 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 4.085886 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -0.7991267 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.7991267 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 4.085886 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.6284947 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.7991267 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.6284947 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -2.2643664 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.6975821 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.10858846 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 3.8030057 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.6975821 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.8030057 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 4.6095047 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 4.6095047 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.8030057 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 6.914377 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 4.6095047 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 6.914377 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 5.4957695 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.4957695 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 6.914377 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 7.799614 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.4957695 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 7.799614 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 4.085886 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 4.085886 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 7.799614 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 6.1883173 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 4.085886 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 6.1883173 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.6284947 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.10858846 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.27518082 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.2729502 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.10858846 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.2729502 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 3.8030057 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.8030057 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.2729502 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 5.926658 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.8030057 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.926658 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 6.914377 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 6.914377 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.926658 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 8.812605 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 6.914377 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 8.812605 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 7.799614 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 7.799614 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 8.812605 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 9.30731 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 7.799614 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 9.30731 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 6.1883173 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 64 0 -224
FindNode world1
AddChild terrain_2_7
ModelNew terrain_3_0
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -9.18787 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -9.704903 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -9.411947 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -9.18787 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -9.411947 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -6.9440823 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -6.9440823 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -9.411947 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 -6.563119 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -6.9440823 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -6.563119 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -3.6125553 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.6125553 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -6.563119 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -2.6596868 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.6125553 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.6596868 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.0876081 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.0876081 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.6596868 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 0.3542862 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.0876081 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.3542862 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.3800485 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -9.704903 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -7.359355 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -9.0480385 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -9.704903 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -9.0480385 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -9.411947 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -9.411947 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -9.0480385 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -8.21972 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -9.411947 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -8.21972 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 -6.563119 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -6.563119 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -8.21972 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -4.939225 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -6.563119 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.939225 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -2.6596868 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.6596868 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.939225 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.74537086 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.6596868 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.74537086 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 0.3542862 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -7.359355 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -3.6331313 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -5.9057617 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -7.359355 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -5.9057617 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -9.0480385 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -9.0480385 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -5.9057617 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -7.197396 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -9.0480385 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -7.197396 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -8.21972 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -8.21972 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -7.197396 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -6.1329937 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -8.21972 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -6.1329937 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -4.939225 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.939225 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -6.1329937 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -2.7979152 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.939225 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.7979152 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.74537086 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -3.6331313 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.50239253 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.569169 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -3.6331313 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.569169 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -5.9057617 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -5.9057617 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.569169 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -3.6339688 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -5.9057617 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.6339688 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -7.197396 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -7.197396 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.6339688 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.915368 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -7.197396 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.915368 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -6.1329937 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -6.1329937 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.915368 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.0392184 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -6.1329937 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.0392184 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -2.7979152 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 96 0 0
FindNode world1
AddChild terrain_3_0
ModelNew terrain_3_1
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -0.3800485 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.3542862 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 1.4254589 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.3800485 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.4254589 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.9550853 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.9550853 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.4254589 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 1.0569956 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.9550853 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.0569956 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.2116039 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.2116039 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.0569956 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 0.8320432 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.2116039 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.8320432 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.2529421 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.2529421 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.8320432 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 2.150403 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.2529421 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.150403 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 3.5189083 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.3542862 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.74537086 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.392521 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.3542862 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.392521 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 1.4254589 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.4254589 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.392521 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.4103303 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.4254589 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.4103303 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 1.0569956 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.0569956 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.4103303 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.8158634 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.0569956 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.8158634 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 0.8320432 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.8320432 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.8158634 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.2119243 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.8320432 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.2119243 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 2.150403 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.74537086 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.7979152 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 1.2642764 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.74537086 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.2642764 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.392521 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.392521 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.2642764 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 4.09571 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.392521 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.09571 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.4103303 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.4103303 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.09571 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 4.658921 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.4103303 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.658921 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.8158634 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.8158634 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.658921 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 3.501255 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.8158634 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.501255 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.2119243 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.7979152 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.0392184 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.0745049 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.7979152 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.0745049 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 1.2642764 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.2642764 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.0745049 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.467423 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.2642764 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.467423 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 4.09571 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.09571 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.467423 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 4.673945 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.09571 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.673945 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 4.658921 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.658921 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.673945 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 4.5619507 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.658921 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.5619507 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 3.501255 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 96 0 -32
FindNode world1
AddChild terrain_3_1
ModelNew terrain_3_2
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 3.5189083 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.150403 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 5.1051445 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.5189083 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 5.1051445 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 7.1867137 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 7.1867137 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 5.1051445 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 8.323759 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 7.1867137 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 8.323759 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 9.3081 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 9.3081 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 8.323759 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 9.897054 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 9.3081 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 9.897054 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 8.737921 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 8.737921 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 9.897054 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 8.727558 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 8.737921 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 8.727558 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 5.9308753 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.150403 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.2119243 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.0312777 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.150403 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.0312777 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 5.1051445 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 5.1051445 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.0312777 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 5.4103966 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 5.1051445 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.4103966 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 8.323759 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 8.323759 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.4103966 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 8.026836 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 8.323759 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 8.026836 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 9.897054 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 9.897054 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 8.026836 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 9.023785 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 9.897054 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 9.023785 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 8.727558 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.2119243 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.501255 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 2.274503 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.2119243 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.274503 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.0312777 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.0312777 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.274503 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 2.465601 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.0312777 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.465601 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 5.4103966 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.4103966 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.465601 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 4.265665 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.4103966 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.265665 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 8.026836 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 8.026836 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.265665 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 6.402618 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 8.026836 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 6.402618 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 9.023785 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.501255 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.5619507 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.737514 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.501255 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.737514 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 2.274503 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.274503 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.737514 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 0.9104202 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.274503 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.9104202 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 2.465601 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.465601 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.9104202 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 0.6198211 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.465601 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.6198211 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 4.265665 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.265665 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.6198211 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.0987315 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.265665 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.0987315 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 6.402618 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 96 0 -64
FindNode world1
AddChild terrain_3_2
ModelNew terrain_3_3
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 5.9308753 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 8.727558 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 5.3220987 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 5.9308753 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 5.3220987 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.607973 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.607973 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 5.3220987 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 1.4537323 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.607973 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.4537323 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.53509307 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.53509307 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.4537323 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -1.0642192 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.53509307 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.0642192 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.29763424 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.29763424 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.0642192 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -1.6076437 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.29763424 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.6076437 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.9556209 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 8.727558 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 9.023785 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 7.353897 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 8.727558 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 7.353897 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 5.3220987 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 5.3220987 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 7.353897 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.5675235 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 5.3220987 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.5675235 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 1.4537323 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.4537323 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.5675235 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.5291474 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.4537323 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.5291474 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -1.0642192 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.0642192 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.5291474 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -3.1029353 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.0642192 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.1029353 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -1.6076437 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 9.023785 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 6.402618 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 7.06135 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 9.023785 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 7.06135 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 7.353897 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 7.353897 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 7.06135 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 5.223935 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 7.353897 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 5.223935 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.5675235 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.5675235 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 5.223935 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 1.4552943 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.5675235 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.4552943 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.5291474 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.5291474 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.4552943 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -2.4399254 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.5291474 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.4399254 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -3.1029353 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 6.402618 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.0987315 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 4.103006 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 6.402618 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.103006 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 7.06135 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 7.06135 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.103006 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 4.8290753 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 7.06135 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.8290753 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 5.223935 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 5.223935 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.8290753 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 3.2531576 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 5.223935 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.2531576 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 1.4552943 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.4552943 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.2531576 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.082571894 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.4552943 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.082571894 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -2.4399254 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 96 0 -96
FindNode world1
AddChild terrain_3_3
ModelNew terrain_3_4
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 0.9556209 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.6076437 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -1.0899053 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.9556209 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.0899053 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.82258177 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.82258177 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.0899053 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 -1.1852765 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.82258177 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.1852765 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.2054245 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.2054245 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.1852765 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -3.000975 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.2054245 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.000975 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.744267 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.744267 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.000975 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -6.1713357 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.744267 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -6.1713357 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -8.105907 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.6076437 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.1029353 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -3.524873 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.6076437 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.524873 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -1.0899053 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.0899053 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.524873 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.7188904 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.0899053 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.7188904 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 -1.1852765 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.1852765 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.7188904 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.3843317 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.1852765 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.3843317 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -3.000975 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.000975 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.3843317 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -3.665808 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.000975 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.665808 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -6.1713357 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.1029353 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.4399254 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -4.6460667 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.1029353 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.6460667 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -3.524873 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.524873 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.6460667 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -4.566139 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.524873 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.566139 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.7188904 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.7188904 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.566139 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -3.1677234 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.7188904 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -3.1677234 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.3843317 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.3843317 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -3.1677234 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -2.201693 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.3843317 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.201693 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -3.665808 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.4399254 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.082571894 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -3.4111195 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.4399254 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.4111195 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -4.6460667 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.6460667 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.4111195 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.966116 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.6460667 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.966116 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -4.566139 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.566139 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.966116 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.207206 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.566139 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.207206 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -3.1677234 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -3.1677234 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.207206 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -2.1610274 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -3.1677234 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.1610274 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -2.201693 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 96 0 -128
FindNode world1
AddChild terrain_3_4
ModelNew terrain_3_5
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -8.105907 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -6.1713357 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -9.040372 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -8.105907 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -9.040372 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -9.44686 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -9.44686 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -9.040372 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 -9.807441 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -9.44686 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -9.807441 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -8.054156 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -8.054156 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -9.807441 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -7.809491 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -8.054156 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -7.809491 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.840123 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.840123 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -7.809491 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -4.0114927 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.840123 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -4.0114927 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.6888604 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -6.1713357 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.665808 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -6.2441216 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -6.1713357 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -6.2441216 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -9.040372 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -9.040372 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -6.2441216 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -8.514779 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -9.040372 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -8.514779 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 -9.807441 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -9.807441 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -8.514779 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -8.729184 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -9.807441 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -8.729184 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -7.809491 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -7.809491 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -8.729184 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -6.272356 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -7.809491 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -6.272356 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -4.0114927 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.665808 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.201693 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -2.8675835 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.665808 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.8675835 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -6.2441216 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -6.2441216 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.8675835 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -4.8997393 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -6.2441216 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.8997393 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -8.514779 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -8.514779 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.8997393 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -6.741171 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -8.514779 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -6.741171 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -8.729184 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -8.729184 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -6.741171 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -6.6806154 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -8.729184 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -6.6806154 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -6.272356 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.201693 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.1610274 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.6347947 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.201693 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.6347947 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -2.8675835 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.8675835 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.6347947 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.8767693 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.8675835 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.8767693 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -4.8997393 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.8997393 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.8767693 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -2.6581655 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.8997393 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.6581655 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -6.741171 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -6.741171 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.6581655 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.443806 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -6.741171 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.443806 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -6.6806154 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 96 0 -160
FindNode world1
AddChild terrain_3_5
ModelNew terrain_3_6
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -1.6888604 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -4.0114927 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -0.3483379 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.6888604 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.3483379 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.12794447 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.12794447 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.3483379 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 1.607875 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.12794447 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.607875 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.2859192 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.2859192 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.607875 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 1.6942179 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.2859192 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.6942179 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.88634986 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.88634986 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.6942179 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 1.1658766 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.88634986 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.1658766 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.27518082 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -4.0114927 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -6.272356 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.1491764 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -4.0114927 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.1491764 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -0.3483379 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.3483379 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.1491764 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.6771793 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.3483379 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.6771793 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 1.607875 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.607875 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.6771793 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.6204169 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.607875 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.6204169 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 1.6942179 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.6942179 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.6204169 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.5187376 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.6942179 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.5187376 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 1.1658766 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -6.272356 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -6.6806154 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -4.1270075 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -6.272356 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.1270075 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.1491764 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.1491764 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.1270075 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -0.09364557 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.1491764 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.09364557 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.6771793 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.6771793 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.09364557 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 3.4641051 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.6771793 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.4641051 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.6204169 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.6204169 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.4641051 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 4.9833145 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.6204169 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.9833145 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.5187376 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -6.6806154 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.443806 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.52728 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -6.6806154 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.52728 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -4.1270075 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.1270075 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.52728 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -2.3049946 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.1270075 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.3049946 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -0.09364557 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.09364557 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.3049946 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 1.238569 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.09364557 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.238569 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 3.4641051 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.4641051 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.238569 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 4.1906486 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.4641051 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.1906486 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 4.9833145 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 96 0 -192
FindNode world1
AddChild terrain_3_6
ModelNew terrain_3_7
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -0.27518082 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.1658766 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 1.670634 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.27518082 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.670634 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.2729502 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.2729502 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.670634 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 3.9431162 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.2729502 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.9431162 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 5.926658 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 5.926658 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.9431162 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 7.1759024 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 5.926658 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 7.1759024 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 8.812605 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 8.812605 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 7.1759024 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 9.532269 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 8.812605 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 9.532269 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 9.30731 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.1658766 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.5187376 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.6436784 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.1658766 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.6436784 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 1.670634 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.670634 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.6436784 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.673188 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.670634 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.673188 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 3.9431162 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.9431162 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.673188 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 4.3832164 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.9431162 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 4.3832164 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 7.1759024 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 7.1759024 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 4.3832164 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 7.015269 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 7.1759024 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 7.015269 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 9.532269 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.5187376 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.9833145 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 4.3390627 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.5187376 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.3390627 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.6436784 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.6436784 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.3390627 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 2.850087 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.6436784 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.850087 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.673188 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.673188 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.850087 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 2.247721 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.673188 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.247721 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 4.3832164 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 4.3832164 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.247721 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 3.3628802 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 4.3832164 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.3628802 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 7.015269 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.9833145 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.1906486 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 5.040992 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.9833145 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.040992 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 4.3390627 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.3390627 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.040992 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 3.7228615 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.3390627 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.7228615 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 2.850087 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.850087 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.7228615 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 1.6135986 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.850087 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.6135986 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 2.247721 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.247721 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.6135986 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 0.49849367 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.247721 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.49849367 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 3.3628802 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 96 0 -224
FindNode world1
AddChild terrain_3_7
ModelNew terrain_4_0
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -0.50239253 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.90320945 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 1.9073249 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.50239253 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.9073249 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.569169 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.569169 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.9073249 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 0.8325154 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.569169 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.8325154 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -3.6339688 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.6339688 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.8325154 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -1.4492114 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.6339688 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.4492114 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.915368 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.915368 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.4492114 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -3.1375642 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.915368 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.1375642 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.0392184 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.90320945 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.97386825 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.349741 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.90320945 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.349741 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 1.9073249 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.9073249 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.349741 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 4.1309896 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.9073249 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 4.1309896 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 0.8325154 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.8325154 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 4.1309896 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.639903 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.8325154 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.639903 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -1.4492114 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.4492114 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.639903 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.21530396 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.4492114 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.21530396 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -3.1375642 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.97386825 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.1556554 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 3.1435502 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.97386825 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.1435502 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.349741 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.349741 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.1435502 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 5.1102953 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.349741 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 5.1102953 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 4.1309896 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 4.1309896 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 5.1102953 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 5.329287 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 4.1309896 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 5.329287 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.639903 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.639903 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 5.329287 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 3.171718 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.639903 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.171718 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.21530396 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.1556554 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.7091434 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.7703261 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.1556554 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.7703261 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 3.1435502 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.1435502 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.7703261 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 4.2152853 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.1435502 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.2152853 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 5.1102953 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 5.1102953 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.2152853 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 5.5458775 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 5.1102953 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.5458775 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 5.329287 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 5.329287 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.5458775 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 5.09083 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 5.329287 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.09083 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 3.171718 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 128 0 0
FindNode world1
AddChild terrain_4_0
ModelNew terrain_4_1
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -4.0392184 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.1375642 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -2.8229976 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.0392184 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.8229976 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.0745049 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.0745049 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.8229976 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 -0.5256519 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.0745049 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.5256519 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.467423 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.467423 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.5256519 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 2.3011699 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.467423 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.3011699 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 4.673945 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.673945 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.3011699 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 3.807046 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.673945 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.807046 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 4.5619507 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.1375642 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.21530396 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.5844598 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.1375642 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.5844598 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -2.8229976 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.8229976 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.5844598 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.9988046 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.8229976 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.9988046 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 -0.5256519 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.5256519 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.9988046 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -1.4150788 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.5256519 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.4150788 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 2.3011699 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.3011699 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.4150788 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 0.7754837 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.3011699 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.7754837 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 3.807046 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.21530396 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.171718 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -0.3962282 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.21530396 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.3962282 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.5844598 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.5844598 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.3962282 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -3.4623866 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.5844598 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -3.4623866 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.9988046 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.9988046 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -3.4623866 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -4.4973736 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.9988046 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.4973736 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -1.4150788 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.4150788 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.4973736 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -3.403947 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.4150788 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -3.403947 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 0.7754837 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.171718 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.09083 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.279962 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.171718 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.279962 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -0.3962282 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.3962282 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.279962 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.8637195 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.3962282 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.8637195 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -3.4623866 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -3.4623866 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.8637195 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -5.3779736 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -3.4623866 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.3779736 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -4.4973736 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.4973736 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.3779736 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -6.6944423 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.4973736 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -6.6944423 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -3.403947 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 128 0 -32
FindNode world1
AddChild terrain_4_1
ModelNew terrain_4_2
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 4.5619507 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.807046 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 3.0698073 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.5619507 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.0698073 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.737514 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.737514 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.0698073 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 0.7499101 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.737514 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.7499101 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.9104202 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.9104202 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.7499101 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -1.3997666 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.9104202 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.3997666 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.6198211 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.6198211 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.3997666 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -1.8120124 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.6198211 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.8120124 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.0987315 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.807046 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.7754837 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.7778021 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.807046 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.7778021 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 3.0698073 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.0698073 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.7778021 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 0.7135055 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.0698073 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.7135055 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 0.7499101 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.7499101 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.7135055 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -1.7285029 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.7499101 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.7285029 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -1.3997666 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.3997666 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.7285029 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -3.7847228 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.3997666 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.7847228 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -1.8120124 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.7754837 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -3.403947 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -1.5306959 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.7754837 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.5306959 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.7778021 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.7778021 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.5306959 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -0.64510155 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.7778021 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.64510155 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 0.7135055 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.7135055 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.64510155 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -1.6153827 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.7135055 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.6153827 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -1.7285029 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.7285029 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.6153827 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -3.760813 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.7285029 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -3.760813 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -3.7847228 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -3.403947 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -6.6944423 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -5.6914005 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -3.403947 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.6914005 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -1.5306959 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.5306959 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.6914005 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -3.7095754 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.5306959 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.7095754 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -0.64510155 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.64510155 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.7095754 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -2.525892 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.64510155 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.525892 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -1.6153827 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.6153827 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.525892 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -3.0344963 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.6153827 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.0344963 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -3.760813 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 128 0 -64
FindNode world1
AddChild terrain_4_2
ModelNew terrain_4_3
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 2.0987315 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.8120124 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -0.24323225 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.0987315 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.24323225 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 4.103006 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.103006 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.24323225 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 2.0546114 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.103006 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.0546114 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 4.8290753 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.8290753 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.0546114 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 3.2524157 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.8290753 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.2524157 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 3.2531576 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.2531576 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.2524157 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 2.285368 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.2531576 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.285368 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.082571894 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.8120124 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.7847228 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -3.8960729 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.8120124 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.8960729 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -0.24323225 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.24323225 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.8960729 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -1.8451293 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.24323225 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.8451293 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 2.0546114 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.0546114 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.8451293 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.0742079 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.0546114 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.0742079 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 3.2524157 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.2524157 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.0742079 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.9787793 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.2524157 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.9787793 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 2.285368 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.7847228 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -3.760813 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -5.343688 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.7847228 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -5.343688 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -3.8960729 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.8960729 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -5.343688 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -4.846098 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.8960729 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.846098 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -1.8451293 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.8451293 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.846098 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -2.1035821 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.8451293 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.1035821 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.0742079 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.0742079 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.1035821 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 1.5298067 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.0742079 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.5298067 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.9787793 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -3.760813 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.0344963 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.5948186 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -3.760813 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.5948186 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -5.343688 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -5.343688 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.5948186 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -5.5200453 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -5.343688 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.5200453 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -4.846098 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.846098 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.5200453 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.349467 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.846098 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.349467 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -2.1035821 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.1035821 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.349467 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.9771595 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.1035821 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.9771595 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 1.5298067 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 128 0 -96
FindNode world1
AddChild terrain_4_3
ModelNew terrain_4_4
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -0.082571894 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.285368 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -0.35731515 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.082571894 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.35731515 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -3.4111195 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.4111195 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.35731515 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 -2.9689198 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.4111195 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.9689198 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.966116 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.966116 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.9689198 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -3.8454347 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.966116 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.8454347 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.207206 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.207206 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.8454347 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -2.505518 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.207206 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.505518 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.1610274 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.285368 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.9787793 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.7422993 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.285368 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.7422993 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -0.35731515 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.35731515 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.7422993 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 0.7904406 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.35731515 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.7904406 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 -2.9689198 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.9689198 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.7904406 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -1.230169 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.9689198 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.230169 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -3.8454347 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.8454347 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.230169 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -1.6669226 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.8454347 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.6669226 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -2.505518 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.9787793 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.5298067 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 4.108803 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.9787793 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.108803 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.7422993 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.7422993 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.108803 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 4.4484596 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.7422993 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.4484596 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 0.7904406 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.7904406 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.4484596 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 2.9243398 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.7904406 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.9243398 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -1.230169 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.230169 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.9243398 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 1.1458659 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.230169 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.1458659 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -1.6669226 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.5298067 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.9771595 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 3.188047 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.5298067 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.188047 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 4.108803 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.108803 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.188047 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 6.15463 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.108803 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 6.15463 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 4.4484596 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.4484596 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 6.15463 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 6.703932 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.4484596 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 6.703932 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 2.9243398 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.9243398 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 6.703932 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 5.1932797 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.9243398 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.1932797 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 1.1458659 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 128 0 -128
FindNode world1
AddChild terrain_4_4
ModelNew terrain_4_5
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -2.1610274 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.505518 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -0.026342988 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.1610274 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.026342988 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.6347947 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.6347947 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.026342988 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 1.7472157 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.6347947 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.7472157 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.8767693 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.8767693 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.7472157 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 1.5453844 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.8767693 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.5453844 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.6581655 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.6581655 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.5453844 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -0.40654328 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.6581655 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.40654328 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.443806 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.505518 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.6669226 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.07672739 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.505518 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.07672739 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -0.026342988 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.026342988 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.07672739 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.4414744 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.026342988 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.4414744 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 1.7472157 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.7472157 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.4414744 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 4.039414 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.7472157 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 4.039414 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 1.5453844 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.5453844 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 4.039414 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.4625921 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.5453844 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.4625921 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -0.40654328 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.6669226 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.1458659 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 0.7445853 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.6669226 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.7445853 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.07672739 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.07672739 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.7445853 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 2.1605046 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.07672739 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.1605046 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.4414744 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.4414744 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.1605046 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 4.3098407 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.4414744 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.3098407 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 4.039414 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 4.039414 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.3098407 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 5.3764067 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 4.039414 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 5.3764067 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.4625921 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.1458659 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.1932797 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 3.2309256 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.1458659 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.2309256 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 0.7445853 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.7445853 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.2309256 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.46441 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.7445853 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.46441 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 2.1605046 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.1605046 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.46441 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 3.3655076 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.1605046 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.3655076 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 4.3098407 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.3098407 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.3655076 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 4.895212 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.3098407 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.895212 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 5.3764067 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 128 0 -160
FindNode world1
AddChild terrain_4_5
ModelNew terrain_4_6
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -4.443806 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.40654328 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -2.558557 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.443806 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.558557 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.52728 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.52728 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.558557 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 -3.17238 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.52728 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.17238 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.3049946 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.3049946 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.17238 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -1.5982898 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.3049946 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.5982898 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 1.238569 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.238569 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.5982898 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 1.2356104 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.238569 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.2356104 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 4.1906486 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.40654328 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.4625921 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 0.9689187 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.40654328 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.9689187 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -2.558557 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.558557 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.9689187 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -1.844476 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.558557 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.844476 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 -3.17238 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.17238 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.844476 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -3.1817892 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.17238 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.1817892 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -1.5982898 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.5982898 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.1817892 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.330371 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.5982898 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.330371 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 1.2356104 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.4625921 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 5.3764067 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 4.1519227 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.4625921 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.1519227 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 0.9689187 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.9689187 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.1519227 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 0.9506303 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.9689187 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.9506303 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -1.844476 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.844476 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.9506303 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -2.5687926 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.844476 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.5687926 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -3.1817892 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.1817892 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.5687926 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -4.5491343 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.1817892 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.5491343 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.330371 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 5.3764067 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.895212 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 5.291233 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 5.3764067 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.291233 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 4.1519227 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.1519227 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.291233 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 3.4036117 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.1519227 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.4036117 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 0.9506303 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.9506303 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.4036117 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.39573136 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.9506303 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.39573136 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -2.5687926 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.5687926 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.39573136 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.396101 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.5687926 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.396101 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -4.5491343 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 128 0 -192
FindNode world1
AddChild terrain_4_6
ModelNew terrain_4_7
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 4.1906486 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.2356104 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 3.4782834 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.1906486 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.4782834 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 5.040992 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 5.040992 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.4782834 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 3.6811824 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 5.040992 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.6811824 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 3.7228615 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.7228615 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.6811824 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 1.8338792 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.7228615 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.8338792 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 1.6135986 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.6135986 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.8338792 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -0.6402563 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.6135986 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.6402563 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.49849367 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.2356104 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.330371 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.15546721 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.2356104 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.15546721 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 3.4782834 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.4782834 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.15546721 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.5492023 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.4782834 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.5492023 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 3.6811824 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.6811824 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.5492023 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.3818853 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.6811824 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.3818853 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 1.8338792 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.8338792 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.3818853 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.6356448 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.8338792 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.6356448 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -0.6402563 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.330371 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.5491343 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -4.221814 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.330371 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.221814 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.15546721 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.15546721 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.221814 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -2.4064972 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.15546721 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.4064972 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.5492023 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.5492023 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.4064972 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -0.8656225 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.5492023 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.8656225 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.3818853 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.3818853 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.8656225 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -0.9866965 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.3818853 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.9866965 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.6356448 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.5491343 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.396101 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -6.698451 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.5491343 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -6.698451 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -4.221814 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.221814 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -6.698451 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -6.506201 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.221814 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -6.506201 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -2.4064972 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.4064972 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -6.506201 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.6272593 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.4064972 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.6272593 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -0.8656225 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.8656225 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.6272593 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -2.8296003 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.8656225 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.8296003 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -0.9866965 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 128 0 -224
FindNode world1
AddChild terrain_4_7
ModelNew terrain_5_0
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 2.7091434 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 5.6160793 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 3.5617883 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.7091434 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.5617883 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.7703261 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.7703261 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.5617883 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 3.0158358 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.7703261 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.0158358 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 4.2152853 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.2152853 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.0158358 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 3.8323052 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.2152853 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.8323052 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 5.5458775 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 5.5458775 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.8323052 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 4.5677185 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 5.5458775 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.5677185 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 5.09083 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 5.6160793 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 8.450447 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 5.597385 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 5.6160793 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.597385 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 3.5617883 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.5617883 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.597385 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.9495966 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.5617883 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.9495966 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 3.0158358 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.0158358 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.9495966 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.8633933 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.0158358 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.8633933 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 3.8323052 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.8323052 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.8633933 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.2398503 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.8323052 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.2398503 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 4.5677185 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 8.450447 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 9.325668 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 7.562809 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 8.450447 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 7.562809 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 5.597385 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.597385 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 7.562809 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 4.2059784 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.597385 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.2059784 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.9495966 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.9495966 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.2059784 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 1.1754434 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.9495966 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.1754434 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.8633933 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.8633933 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.1754434 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -0.13919401 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.8633933 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.13919401 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.2398503 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 9.325668 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 7.241884 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 7.68289 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 9.325668 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 7.68289 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 7.562809 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 7.562809 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 7.68289 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 5.5705767 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 7.562809 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.5705767 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 4.2059784 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.2059784 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.5705767 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.0375729 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.2059784 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.0375729 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 1.1754434 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.1754434 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.0375729 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.9805318 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.1754434 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.9805318 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -0.13919401 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 160 0 0
FindNode world1
AddChild terrain_5_0
ModelNew terrain_5_1
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 5.09083 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.5677185 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 3.6025705 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 5.09083 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.6025705 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.279962 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.279962 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.6025705 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 0.41104817 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.279962 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.41104817 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.8637195 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.8637195 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.41104817 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -3.950733 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.8637195 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.950733 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -5.3779736 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -5.3779736 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.950733 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -7.5015626 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -5.3779736 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -7.5015626 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -6.6944423 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.5677185 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.2398503 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.6737595 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.5677185 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.6737595 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 3.6025705 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.6025705 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.6737595 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.5718405 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.6025705 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.5718405 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 0.41104817 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.41104817 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.5718405 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -1.5798237 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.41104817 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.5798237 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -3.950733 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.950733 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.5798237 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -5.7285843 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.950733 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -5.7285843 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -7.5015626 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.2398503 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.13919401 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 0.18300971 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.2398503 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.18300971 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.6737595 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.6737595 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.18300971 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 0.7415663 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.6737595 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.7415663 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.5718405 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.5718405 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.7415663 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -0.06764698 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.5718405 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.06764698 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -1.5798237 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.5798237 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.06764698 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -2.7840059 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.5798237 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.7840059 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -5.7285843 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.13919401 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.9805318 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -2.0952158 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.13919401 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.0952158 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 0.18300971 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.18300971 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.0952158 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.4029278 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.18300971 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.4029278 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 0.7415663 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.7415663 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.4029278 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.33634496 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.7415663 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.33634496 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -0.06764698 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.06764698 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.33634496 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.5437772 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.06764698 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.5437772 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -2.7840059 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 160 0 -32
FindNode world1
AddChild terrain_5_1
ModelNew terrain_5_2
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -6.6944423 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -7.5015626 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -8.6699 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -6.6944423 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -8.6699 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -5.6914005 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -5.6914005 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -8.6699 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 -7.3469057 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -5.6914005 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -7.3469057 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -3.7095754 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.7095754 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -7.3469057 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -4.9011354 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.7095754 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -4.9011354 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.525892 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.525892 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -4.9011354 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -3.1498668 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.525892 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.1498668 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -3.0344963 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -7.5015626 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -5.7285843 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -8.911758 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -7.5015626 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -8.911758 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -8.6699 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -8.6699 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -8.911758 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -9.589787 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -8.6699 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -9.589787 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 -7.3469057 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -7.3469057 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -9.589787 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -7.6964703 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -7.3469057 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -7.6964703 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -4.9011354 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -4.9011354 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -7.6964703 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -4.649975 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -4.9011354 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.649975 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -3.1498668 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -5.7285843 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.7840059 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -6.392723 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -5.7285843 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -6.392723 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -8.911758 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -8.911758 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -6.392723 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -8.97809 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -8.911758 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -8.97809 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -9.589787 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -9.589787 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -8.97809 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -9.052538 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -9.589787 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -9.052538 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -7.6964703 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -7.6964703 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -9.052538 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -6.602374 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -7.6964703 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -6.602374 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -4.649975 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.7840059 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.5437772 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -2.6169417 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.7840059 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.6169417 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -6.392723 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -6.392723 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.6169417 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -5.5969963 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -6.392723 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.5969963 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -8.97809 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -8.97809 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.5969963 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -7.6229105 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -8.97809 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -7.6229105 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -9.052538 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -9.052538 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -7.6229105 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -7.255778 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -9.052538 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -7.255778 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -6.602374 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 160 0 -64
FindNode world1
AddChild terrain_5_2
ModelNew terrain_5_3
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -3.0344963 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.1498668 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -3.0366144 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -3.0344963 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.0366144 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.5948186 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.5948186 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.0366144 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 -3.9748952 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.5948186 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.9748952 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -5.5200453 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -5.5200453 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.9748952 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -4.3320003 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -5.5200453 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -4.3320003 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.349467 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.349467 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -4.3320003 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -2.6966343 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.349467 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.6966343 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.9771595 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.1498668 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.649975 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.3198264 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.1498668 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.3198264 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -3.0366144 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.0366144 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.3198264 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -1.6998894 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.0366144 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.6998894 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 -3.9748952 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.9748952 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.6998894 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.2477512 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.9748952 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.2477512 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -4.3320003 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -4.3320003 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.2477512 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.3646615 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -4.3320003 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.3646615 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -2.6966343 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.649975 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -6.602374 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -3.0941913 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.649975 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -3.0941913 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.3198264 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.3198264 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -3.0941913 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -0.43767595 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.3198264 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.43767595 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -1.6998894 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.6998894 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.43767595 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 0.34492278 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.6998894 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.34492278 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.2477512 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.2477512 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.34492278 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -0.21813169 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.2477512 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.21813169 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.3646615 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -6.602374 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -7.255778 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.520311 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -6.602374 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.520311 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -3.0941913 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -3.0941913 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.520311 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.90792036 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -3.0941913 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.90792036 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -0.43767595 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.43767595 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.90792036 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 1.6626457 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.43767595 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.6626457 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 0.34492278 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.34492278 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.6626457 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.1766129 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.34492278 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.1766129 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -0.21813169 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 160 0 -96
FindNode world1
AddChild terrain_5_3
ModelNew terrain_5_4
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -0.9771595 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.6966343 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 0.9967003 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.9771595 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.9967003 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 3.188047 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.188047 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.9967003 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 5.3112516 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.188047 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 5.3112516 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 6.15463 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 6.15463 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 5.3112516 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 8.242507 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 6.15463 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 8.242507 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 6.703932 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 6.703932 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 8.242507 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 8.574881 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 6.703932 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 8.574881 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 5.1932797 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.6966343 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.3646615 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.6602161 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.6966343 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.6602161 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 0.9967003 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.9967003 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.6602161 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.9250743 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.9967003 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.9250743 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 5.3112516 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 5.3112516 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.9250743 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 6.9638543 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 5.3112516 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 6.9638543 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 8.242507 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 8.242507 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 6.9638543 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 9.475598 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 8.242507 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 9.475598 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 8.574881 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.3646615 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.21813169 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -0.526767 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.3646615 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.526767 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.6602161 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.6602161 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.526767 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 0.82609653 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.6602161 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.82609653 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.9250743 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.9250743 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.82609653 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 3.9305284 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.9250743 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.9305284 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 6.9638543 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 6.9638543 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.9305284 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 7.4009976 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 6.9638543 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 7.4009976 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 9.475598 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.21813169 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.1766129 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 1.1856097 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.21813169 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.1856097 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -0.526767 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.526767 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.1856097 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 0.326931 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.526767 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.326931 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 0.82609653 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.82609653 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.326931 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 1.0554981 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.82609653 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.0554981 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 3.9305284 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.9305284 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.0554981 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 3.51568 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.9305284 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.51568 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 7.4009976 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 160 0 -128
FindNode world1
AddChild terrain_5_4
ModelNew terrain_5_5
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 5.1932797 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 8.574881 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 6.6845694 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 5.1932797 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 6.6845694 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 3.2309256 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.2309256 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 6.6845694 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 4.2128468 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.2309256 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.2128468 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.46441 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.46441 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.2128468 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 2.8515565 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.46441 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.8515565 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 3.3655076 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.3655076 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.8515565 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 3.124206 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.3655076 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.124206 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 4.895212 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 8.574881 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 9.475598 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 9.28121 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 8.574881 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 9.28121 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 6.6845694 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 6.6845694 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 9.28121 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 6.8026996 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 6.6845694 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 6.8026996 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 4.2128468 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.2128468 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 6.8026996 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.7325034 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.2128468 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.7325034 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 2.8515565 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.8515565 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.7325034 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.8145196 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.8515565 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.8145196 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 3.124206 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 9.475598 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 7.4009976 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 9.306409 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 9.475598 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 9.306409 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 9.28121 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 9.28121 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 9.306409 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 8.520403 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 9.28121 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 8.520403 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 6.8026996 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 6.8026996 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 8.520403 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 5.516449 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 6.8026996 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 5.516449 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.7325034 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.7325034 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 5.516449 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 2.0326853 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.7325034 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.0326853 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.8145196 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 7.4009976 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.51568 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 6.3779826 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 7.4009976 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 6.3779826 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 9.306409 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 9.306409 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 6.3779826 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 7.764207 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 9.306409 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 7.764207 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 8.520403 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 8.520403 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 7.764207 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 6.593152 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 8.520403 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 6.593152 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 5.516449 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 5.516449 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 6.593152 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 3.3717785 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 5.516449 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.3717785 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 2.0326853 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 160 0 -160
FindNode world1
AddChild terrain_5_5
ModelNew terrain_5_6
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 4.895212 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.124206 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 4.046451 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 4.895212 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.046451 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 5.291233 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 5.291233 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.046451 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 3.9088356 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 5.291233 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.9088356 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 3.4036117 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.4036117 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.9088356 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 1.6078165 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.4036117 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.6078165 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.39573136 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.39573136 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.6078165 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -2.4487293 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.39573136 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.4487293 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.396101 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.124206 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.8145196 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.6206751 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.124206 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.6206751 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 4.046451 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.046451 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.6206751 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.2072 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.046451 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.2072 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 3.9088356 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.9088356 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.2072 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.8938396 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.9088356 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.8938396 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 1.6078165 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.6078165 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.8938396 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.4076643 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.6078165 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.4076643 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -2.4487293 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.8145196 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.0326853 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -0.15101933 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.8145196 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.15101933 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.6206751 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.6206751 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.15101933 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -0.43962598 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.6206751 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.43962598 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.2072 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.2072 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.43962598 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 0.23133856 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.2072 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.23133856 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.8938396 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.8938396 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.23133856 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 0.1742742 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.8938396 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.1742742 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.4076643 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.0326853 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.3717785 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.14286613 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.0326853 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.14286613 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -0.15101933 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.15101933 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.14286613 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -2.1682262 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.15101933 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.1682262 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -0.43962598 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.43962598 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.1682262 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -2.1230352 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.43962598 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.1230352 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 0.23133856 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.23133856 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.1230352 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.97185326 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.23133856 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.97185326 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 0.1742742 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 160 0 -192
FindNode world1
AddChild terrain_5_6
ModelNew terrain_5_7
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -4.396101 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.4487293 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -6.5277333 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.396101 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -6.5277333 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -6.698451 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -6.698451 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -6.5277333 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 -8.723319 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -6.698451 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -8.723319 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -6.506201 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -6.506201 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -8.723319 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -8.24818 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -6.506201 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -8.24818 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.6272593 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.6272593 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -8.24818 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -5.9348345 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.6272593 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -5.9348345 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.8296003 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.4487293 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.4076643 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -4.2893896 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.4487293 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.2893896 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -6.5277333 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -6.5277333 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.2893896 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -8.033483 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -6.5277333 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -8.033483 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 -8.723319 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -8.723319 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -8.033483 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -9.763185 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -8.723319 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -9.763185 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -8.24818 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -8.24818 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -9.763185 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -8.731715 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -8.24818 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -8.731715 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -5.9348345 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.4076643 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.1742742 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -1.7213666 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.4076643 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.7213666 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -4.2893896 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.2893896 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.7213666 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -5.0829725 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.2893896 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -5.0829725 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -8.033483 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -8.033483 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -5.0829725 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -8.237915 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -8.033483 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -8.237915 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -9.763185 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -9.763185 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -8.237915 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -9.360685 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -9.763185 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -9.360685 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -8.731715 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.1742742 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.97185326 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.4440472 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.1742742 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.4440472 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -1.7213666 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.7213666 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.4440472 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.7010424 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.7213666 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.7010424 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -5.0829725 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -5.0829725 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.7010424 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.425765 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -5.0829725 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.425765 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -8.237915 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -8.237915 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.425765 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -7.0009875 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -8.237915 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -7.0009875 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -9.360685 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 160 0 -224
FindNode world1
AddChild terrain_5_7
ModelNew terrain_6_0
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 7.241884 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.8582757 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 5.0545797 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 7.241884 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 5.0545797 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 7.68289 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 7.68289 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 5.0545797 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 5.345249 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 7.68289 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 5.345249 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 5.5705767 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 5.5705767 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 5.345249 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 3.285922 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 5.5705767 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.285922 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.0375729 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.0375729 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.285922 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 0.0046195984 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.0375729 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.0046195984 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.9805318 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.8582757 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.875919 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 0.4068645 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.8582757 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.4068645 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 5.0545797 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 5.0545797 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.4068645 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.6712236 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 5.0545797 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.6712236 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 5.345249 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 5.345249 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.6712236 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.2372472 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 5.345249 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.2372472 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 3.285922 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.285922 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.2372472 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.6366249 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.285922 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.6366249 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 0.0046195984 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.875919 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.9780207 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -4.277138 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.875919 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.277138 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 0.4068645 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.4068645 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.277138 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -1.7166345 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.4068645 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.7166345 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.6712236 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.6712236 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.7166345 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 1.0101433 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.6712236 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.0101433 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.2372472 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.2372472 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.0101433 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 2.183063 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.2372472 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.183063 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.6366249 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.9780207 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.6844764 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -7.021204 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.9780207 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -7.021204 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -4.277138 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.277138 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -7.021204 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -5.86854 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.277138 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.86854 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -1.7166345 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.7166345 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.86854 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -2.7178378 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.7166345 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.7178378 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 1.0101433 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.0101433 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.7178378 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 0.6862209 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.0101433 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.6862209 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 2.183063 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 192 0 0
FindNode world1
AddChild terrain_6_0
ModelNew terrain_6_1
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -0.9805318 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.0046195984 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -2.584961 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.9805318 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.584961 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.0952158 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.0952158 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.584961 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 -3.1315708 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.0952158 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.1315708 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.4029278 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.4029278 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.1315708 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -1.7810681 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.4029278 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.7810681 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.33634496 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.33634496 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.7810681 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -0.023380756 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.33634496 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.023380756 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.5437772 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.0046195984 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.6366249 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -1.0425199 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.0046195984 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.0425199 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -2.584961 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.584961 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.0425199 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.9388647 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.584961 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.9388647 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 -3.1315708 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.1315708 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.9388647 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.7614567 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.1315708 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.7614567 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -1.7810681 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.7810681 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.7614567 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.71912825 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.7810681 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.71912825 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -0.023380756 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.6366249 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.183063 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 1.2810279 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.6366249 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.2810279 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -1.0425199 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.0425199 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.2810279 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -0.66860056 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.0425199 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.66860056 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.9388647 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.9388647 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.66860056 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -1.8679518 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.9388647 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.8679518 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.7614567 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.7614567 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.8679518 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -1.0866963 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.7614567 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.0866963 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.71912825 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.183063 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.6862209 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.5645957 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.183063 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.5645957 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 1.2810279 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.2810279 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.5645957 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.334831 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.2810279 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.334831 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -0.66860056 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.66860056 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.334831 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 0.96581495 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.66860056 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.96581495 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -1.8679518 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.8679518 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.96581495 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 0.20491767 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.8679518 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.20491767 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -1.0866963 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 192 0 -32
FindNode world1
AddChild terrain_6_1
ModelNew terrain_6_2
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -0.5437772 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.023380756 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 0.43307066 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.5437772 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.43307066 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.6169417 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.6169417 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.43307066 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 -1.0611751 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.6169417 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.0611751 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -5.5969963 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -5.5969963 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.0611751 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -3.5976286 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -5.5969963 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.5976286 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -7.6229105 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -7.6229105 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.5976286 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -5.3538423 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -7.6229105 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -5.3538423 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -7.255778 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.023380756 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.71912825 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.6380194 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.023380756 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.6380194 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 0.43307066 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.43307066 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.6380194 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.5494256 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.43307066 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.5494256 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 -1.0611751 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.0611751 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.5494256 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.3260579 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.0611751 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.3260579 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -3.5976286 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.5976286 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.3260579 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -1.1471545 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.5976286 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.1471545 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -5.3538423 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.71912825 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.0866963 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 1.4138122 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.71912825 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.4138122 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.6380194 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.6380194 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.4138122 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 4.0436206 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.6380194 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.0436206 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.5494256 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.5494256 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.0436206 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 5.0184526 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.5494256 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 5.0184526 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.3260579 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.3260579 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 5.0184526 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 3.6437597 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.3260579 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.6437597 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -1.1471545 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.0866963 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.20491767 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 1.2443326 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.0866963 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.2443326 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 1.4138122 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.4138122 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.2443326 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 3.8002522 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.4138122 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.8002522 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 4.0436206 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.0436206 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.8002522 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 6.2779036 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.0436206 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 6.2779036 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 5.0184526 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 5.0184526 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 6.2779036 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 6.9062443 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 5.0184526 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 6.9062443 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 3.6437597 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 192 0 -64
FindNode world1
AddChild terrain_6_2
ModelNew terrain_6_3
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -7.255778 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -5.3538423 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -4.914369 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -7.255778 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -4.914369 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.520311 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.520311 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -4.914369 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 -2.3102133 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.520311 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.3102133 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.90792036 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.90792036 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.3102133 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 0.9786365 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.90792036 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.9786365 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 1.6626457 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.6626457 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.9786365 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 3.0615723 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.6626457 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.0615723 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.1766129 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -5.3538423 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.1471545 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -3.053265 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -5.3538423 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.053265 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -4.914369 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -4.914369 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.053265 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.9637885 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -4.914369 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.9637885 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 -2.3102133 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.3102133 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.9637885 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.8792871 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.3102133 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.8792871 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 0.9786365 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.9786365 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.8792871 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.7654487 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.9786365 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.7654487 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 3.0615723 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.1471545 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.6437597 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 0.81763244 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.1471545 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.81763244 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -3.053265 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.053265 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.81763244 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -1.6122864 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.053265 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.6122864 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.9637885 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.9637885 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.6122864 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -2.171952 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.9637885 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.171952 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.8792871 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.8792871 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.171952 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -0.80546516 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.8792871 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.80546516 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.7654487 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.6437597 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 6.9062443 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 5.0208635 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.6437597 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.0208635 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 0.81763244 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.81763244 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.0208635 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 1.5642712 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.81763244 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.5642712 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -1.6122864 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.6122864 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.5642712 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.5610547 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.6122864 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.5610547 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -2.171952 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.171952 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.5610547 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -2.820583 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.171952 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.820583 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -0.80546516 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 192 0 -96
FindNode world1
AddChild terrain_6_3
ModelNew terrain_6_4
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 2.1766129 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.0615723 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 2.9662333 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.1766129 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.9662333 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 1.1856097 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.1856097 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.9662333 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 1.2972442 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.1856097 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.2972442 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.326931 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.326931 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.2972442 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -0.24913049 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.326931 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.24913049 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 1.0554981 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.0554981 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.24913049 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -0.15815425 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.0554981 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.15815425 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 3.51568 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.0615723 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.7654487 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.1358352 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.0615723 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.1358352 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 2.9662333 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.9662333 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.1358352 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.3214874 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.9662333 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.3214874 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 1.2972442 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.2972442 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.3214874 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.010431439 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.2972442 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.010431439 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -0.24913049 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.24913049 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.010431439 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.1059966 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.24913049 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.1059966 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -0.15815425 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.7654487 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.80546516 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 1.1148353 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.7654487 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.1148353 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.1358352 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.1358352 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.1148353 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 1.8173755 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.1358352 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.8173755 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.3214874 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.3214874 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.8173755 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 0.44985867 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.3214874 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.44985867 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.010431439 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.010431439 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.44985867 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -2.2724385 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.010431439 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.2724385 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.1059966 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.80546516 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.820583 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -2.0975423 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.80546516 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.0975423 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 1.1148353 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.1148353 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.0975423 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.7083056 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.1148353 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.7083056 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 1.8173755 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.8173755 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.7083056 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.3782556 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.8173755 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.3782556 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 0.44985867 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.44985867 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.3782556 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.9272907 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.44985867 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.9272907 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -2.2724385 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 192 0 -128
FindNode world1
AddChild terrain_6_4
ModelNew terrain_6_5
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 3.51568 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.15815425 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 1.7699983 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.51568 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.7699983 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 6.3779826 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 6.3779826 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.7699983 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 4.252107 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 6.3779826 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.252107 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 7.764207 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 7.764207 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.252107 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 5.4430428 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 7.764207 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 5.4430428 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 6.593152 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 6.593152 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 5.4430428 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 4.2785892 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 6.593152 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.2785892 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 3.3717785 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.15815425 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.1059966 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.4027042 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.15815425 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.4027042 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 1.7699983 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.7699983 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.4027042 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.66700876 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.7699983 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.66700876 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 4.252107 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.252107 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.66700876 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 1.8346096 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.252107 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.8346096 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 5.4430428 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 5.4430428 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 1.8346096 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.255324 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 5.4430428 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.255324 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 4.2785892 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.1059966 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.2724385 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -4.561637 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.1059966 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.561637 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.4027042 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.4027042 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.561637 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -4.8383904 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.4027042 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.8383904 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.66700876 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.66700876 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.8383904 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -2.8708892 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.66700876 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.8708892 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 1.8346096 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.8346096 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.8708892 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 0.054224014 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 1.8346096 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.054224014 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.255324 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.2724385 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.9272907 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.624346 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.2724385 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.624346 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -4.561637 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.561637 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.624346 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -6.6837378 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.561637 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -6.6837378 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -4.8383904 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.8383904 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -6.6837378 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -6.5461087 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.8383904 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -6.5461087 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -2.8708892 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.8708892 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -6.5461087 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.015691 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.8708892 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.015691 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 0.054224014 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 192 0 -160
FindNode world1
AddChild terrain_6_5
ModelNew terrain_6_6
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 3.3717785 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.2785892 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 1.2651341 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.3717785 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.2651341 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.14286613 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.14286613 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.2651341 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 -1.8583604 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.14286613 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.8583604 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.1682262 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.1682262 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -1.8583604 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -3.3433597 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.1682262 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.3433597 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.1230352 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.1230352 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.3433597 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -2.6555967 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.1230352 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.6555967 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.97185326 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.2785892 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.255324 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.5109332 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.2785892 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.5109332 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 1.2651341 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.2651341 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.5109332 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 0.071287885 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.2651341 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.071287885 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 -1.8583604 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.8583604 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.071287885 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.374558 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -1.8583604 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.374558 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -3.3433597 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.3433597 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.374558 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -3.1370108 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.3433597 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.1370108 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -2.6555967 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.255324 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.054224014 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 2.0532877 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.255324 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.0532877 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.5109332 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.5109332 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 2.0532877 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 1.9917976 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.5109332 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.9917976 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 0.071287885 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.071287885 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.9917976 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 0.28020617 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.071287885 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.28020617 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.374558 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.374558 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.28020617 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -1.4557571 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.374558 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.4557571 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -3.1370108 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.054224014 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.015691 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.42808783 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.054224014 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.42808783 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 2.0532877 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.0532877 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.42808783 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.2754164 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 2.0532877 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.2754164 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 1.9917976 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.9917976 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.2754164 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.899046 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.9917976 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.899046 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 0.28020617 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.28020617 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.899046 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 1.7936639 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.28020617 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.7936639 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -1.4557571 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 192 0 -192
FindNode world1
AddChild terrain_6_6
ModelNew terrain_6_7
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -0.97185326 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.6555967 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -0.815521 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.97185326 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.815521 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.4440472 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.4440472 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.815521 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 0.38757777 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.4440472 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.38757777 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.7010424 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.7010424 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.38757777 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -0.26645398 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.7010424 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.26645398 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.425765 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.425765 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -0.26645398 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -2.512991 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.425765 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.512991 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -7.0009875 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.6555967 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.1370108 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -1.7446492 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.6555967 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.7446492 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -0.815521 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.815521 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -1.7446492 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 0.72079164 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.815521 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.72079164 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 0.38757777 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.38757777 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 0.72079164 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.4156318 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.38757777 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.4156318 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -0.26645398 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.26645398 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.4156318 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.0769444 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -0.26645398 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.0769444 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -2.512991 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.1370108 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.4557571 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -1.5882436 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.1370108 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.5882436 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -1.7446492 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.7446492 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -1.5882436 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 0.2993766 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -1.7446492 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.2993766 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 0.72079164 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.72079164 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 0.2993766 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 3.0822902 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 0.72079164 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.0822902 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.4156318 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.4156318 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.0822902 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 4.889204 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.4156318 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.889204 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.0769444 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.4557571 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.7936639 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 0.53227043 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.4557571 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.53227043 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -1.5882436 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.5882436 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.53227043 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 0.7014425 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -1.5882436 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.7014425 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 0.2993766 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.2993766 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 0.7014425 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.6915665 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 0.2993766 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.6915665 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 3.0822902 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.0822902 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.6915665 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 5.3689146 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.0822902 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.3689146 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 4.889204 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 192 0 -224
FindNode world1
AddChild terrain_6_7
ModelNew terrain_7_0
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -5.6844764 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -4.81423 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -7.107678 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -5.6844764 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -7.107678 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -7.021204 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -7.021204 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -7.107678 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 -7.876485 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -7.021204 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -7.876485 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -5.86854 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -5.86854 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -7.876485 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -6.0815086 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -5.86854 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -6.0815086 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.7178378 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.7178378 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -6.0815086 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -2.2699711 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.7178378 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.2699711 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.6862209 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -4.81423 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.0036993 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -5.434978 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -4.81423 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -5.434978 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -7.107678 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -7.107678 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -5.434978 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -7.117177 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -7.107678 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -7.117177 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 -7.876485 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -7.876485 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -7.117177 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -7.2739077 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -7.876485 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -7.2739077 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -6.0815086 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -6.0815086 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -7.2739077 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -4.9192677 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -6.0815086 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.9192677 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -2.2699711 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.0036993 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.3903995 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -3.742414 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.0036993 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -3.742414 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -5.434978 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -5.434978 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -3.742414 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -4.5974813 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -5.434978 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.5974813 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -7.117177 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -7.117177 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -4.5974813 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -5.7763124 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -7.117177 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -5.7763124 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -7.2739077 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -7.2739077 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -5.7763124 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -5.546302 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -7.2739077 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -5.546302 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -4.9192677 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.3903995 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -5.717025 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -3.28058 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.3903995 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.28058 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -3.742414 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -3.742414 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.28058 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -2.1652946 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -3.742414 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.1652946 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -4.5974813 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.5974813 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.1652946 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -2.6902368 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -4.5974813 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.6902368 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -5.7763124 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -5.7763124 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.6902368 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -3.7048316 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -5.7763124 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.7048316 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -5.546302 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 224 0 0
FindNode world1
AddChild terrain_7_0
ModelNew terrain_7_1
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 0.6862209 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.2699711 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 1.7559683 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.6862209 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.7559683 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.5645957 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.5645957 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 1.7559683 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 4.1631794 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.5645957 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.1631794 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.334831 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.334831 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.1631794 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 4.323209 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.334831 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.323209 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.96581495 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.96581495 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.323209 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 3.171042 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.96581495 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.171042 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.20491767 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.2699711 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.9192677 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.64915544 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.2699711 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.64915544 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 1.7559683 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.7559683 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.64915544 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.6943836 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 1.7559683 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.6943836 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 4.1631794 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.1631794 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.6943836 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 6.250594 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.1631794 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 6.250594 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 4.323209 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.323209 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 6.250594 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 6.3780637 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.323209 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 6.3780637 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 3.171042 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.9192677 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -5.546302 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -2.955184 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.9192677 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.955184 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.64915544 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.64915544 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.955184 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 1.380574 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.64915544 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.380574 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.6943836 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.6943836 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.380574 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 5.6132164 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.6943836 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 5.6132164 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 6.250594 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 6.250594 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 5.6132164 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 7.8916335 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 6.250594 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 7.8916335 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 6.3780637 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -5.546302 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.7048316 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -3.4907577 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -5.546302 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.4907577 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -2.955184 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.955184 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.4907577 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -1.0943646 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.955184 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.0943646 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 1.380574 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.380574 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -1.0943646 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.8848183 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.380574 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.8848183 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 5.6132164 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 5.6132164 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.8848183 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 6.6300488 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 5.6132164 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 6.6300488 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 7.8916335 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 224 0 -32
FindNode world1
AddChild terrain_7_1
ModelNew terrain_7_2
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 0.20491767 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.171042 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 2.4351866 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.20491767 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.4351866 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 1.2443326 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.2443326 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.4351866 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 3.3056598 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.2443326 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.3056598 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 3.8002522 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.8002522 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.3056598 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 5.513346 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 3.8002522 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 5.513346 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 6.2779036 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 6.2779036 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 5.513346 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 7.493763 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 6.2779036 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 7.493763 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 6.9062443 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.171042 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 6.3780637 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 5.0146093 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.171042 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.0146093 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 2.4351866 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.4351866 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.0146093 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.9071167 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.4351866 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.9071167 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 3.3056598 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.3056598 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.9071167 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 4.277926 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.3056598 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 4.277926 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 5.513346 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 5.513346 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 4.277926 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 5.9013834 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 5.513346 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.9013834 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 7.493763 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 6.3780637 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 7.8916335 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 7.598575 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 6.3780637 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 7.598575 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 5.0146093 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.0146093 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 7.598575 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 5.708435 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.0146093 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 5.708435 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.9071167 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.9071167 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 5.708435 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 4.0139093 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.9071167 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.0139093 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 4.277926 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 4.277926 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.0139093 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 3.7883964 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 4.277926 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.7883964 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 5.9013834 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 7.8916335 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 6.6300488 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 8.332613 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 7.8916335 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 8.332613 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 7.598575 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 7.598575 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 8.332613 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 7.425345 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 7.598575 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 7.425345 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 5.708435 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 5.708435 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 7.425345 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 4.936063 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 5.708435 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.936063 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 4.0139093 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.0139093 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 4.936063 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.709574 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.0139093 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.709574 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 3.7883964 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 224 0 -64
FindNode world1
AddChild terrain_7_2
ModelNew terrain_7_3
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 6.9062443 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 7.493763 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 7.5191164 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 6.9062443 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 7.5191164 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 5.0208635 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 5.0208635 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 7.5191164 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 4.977442 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 5.0208635 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.977442 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 1.5642712 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.5642712 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.977442 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 0.8683313 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.5642712 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.8683313 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.5610547 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.5610547 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.8683313 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -2.8489802 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.5610547 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.8489802 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.820583 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 7.493763 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.9013834 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 7.26382 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 7.493763 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 7.26382 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 7.5191164 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 7.5191164 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 7.26382 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 6.6911936 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 7.5191164 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 6.6911936 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 4.977442 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.977442 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 6.6911936 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.62355 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.977442 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.62355 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 0.8683313 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.8683313 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.62355 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -0.8937699 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.8683313 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.8937699 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -2.8489802 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.9013834 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 3.7883964 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 4.8581104 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.9013834 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.8581104 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 7.26382 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 7.26382 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.8581104 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 5.7575455 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 7.26382 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 5.7575455 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 6.6911936 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 6.6911936 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 5.7575455 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 4.85293 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 6.6911936 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.85293 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.62355 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.62355 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.85293 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 1.6131868 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 3.62355 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.6131868 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -0.8937699 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.7883964 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.709574 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.065548 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 3.7883964 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.065548 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 4.8581104 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.8581104 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.065548 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.8665984 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.8581104 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.8665984 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 5.7575455 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 5.7575455 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.8665984 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 3.6705875 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 5.7575455 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.6705875 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 4.85293 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.85293 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 3.6705875 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 2.8520465 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.85293 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.8520465 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 1.6131868 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 224 0 -96
FindNode world1
AddChild terrain_7_3
ModelNew terrain_7_4
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -2.820583 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.8489802 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -4.5884733 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.820583 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -4.5884733 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -2.0975423 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.0975423 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -4.5884733 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 -4.1916294 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -2.0975423 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -4.1916294 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.7083056 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.7083056 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -4.1916294 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -2.946449 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.7083056 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.946449 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.3782556 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.3782556 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.946449 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -2.5657861 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.3782556 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.5657861 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -1.9272907 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.8489802 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -0.8937699 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -4.866027 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.8489802 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.866027 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -4.5884733 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -4.5884733 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.866027 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -6.6850266 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -4.5884733 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -6.6850266 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 -4.1916294 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -4.1916294 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -6.6850266 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -6.185334 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -4.1916294 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -6.185334 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -2.946449 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.946449 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -6.185334 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -4.6638975 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.946449 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.6638975 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -2.5657861 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.8937699 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 1.6131868 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -2.9013753 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -0.8937699 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.9013753 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -4.866027 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.866027 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -2.9013753 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -6.6962566 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.866027 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -6.6962566 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -6.6850266 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -6.6850266 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -6.6962566 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -8.178691 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -6.6850266 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -8.178691 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -6.185334 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -6.185334 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -8.178691 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -7.212517 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -6.185334 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -7.212517 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -4.6638975 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.6131868 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 2.8520465 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -0.1275897 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 1.6131868 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.1275897 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -2.9013753 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.9013753 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -0.1275897 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.230635 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -2.9013753 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.230635 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -6.6962566 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -6.6962566 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.230635 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -7.498383 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -6.6962566 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -7.498383 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -8.178691 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -8.178691 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -7.498383 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -8.383916 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -8.178691 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -8.383916 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -7.212517 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 224 0 -128
FindNode world1
AddChild terrain_7_4
ModelNew terrain_7_5
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -1.9272907 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -2.5657861 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -3.8739414 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -1.9272907 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.8739414 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.624346 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.624346 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.8739414 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 -6.1608005 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.624346 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -6.1608005 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 -6.6837378 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -6.6837378 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -6.1608005 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 -7.676358 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -6.6837378 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 -7.676358 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 -6.5461087 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -6.5461087 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -7.676358 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 -6.9085584 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -6.5461087 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 -6.9085584 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 -4.015691 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.5657861 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.6638975 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -3.857598 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -2.5657861 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.857598 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -3.8739414 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.8739414 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -3.857598 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -4.6277566 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.8739414 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.6277566 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 -6.1608005 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -6.1608005 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -4.6277566 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 -6.3110533 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -6.1608005 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -6.3110533 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 -7.676358 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -7.676358 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -6.3110533 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 -7.20998 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -7.676358 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 -7.20998 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 -6.9085584 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.6638975 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -7.212517 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -5.135256 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.6638975 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -5.135256 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -3.857598 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.857598 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -5.135256 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -3.732134 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -3.857598 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -3.732134 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -4.6277566 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.6277566 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -3.732134 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -3.9163833 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -4.6277566 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -3.9163833 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 -6.3110533 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -6.3110533 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -3.9163833 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 -5.0756445 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -6.3110533 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -5.0756445 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 -7.20998 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -7.212517 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -8.383916 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -6.802991 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -7.212517 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -6.802991 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -5.135256 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -5.135256 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -6.802991 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -4.146599 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -5.135256 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.146599 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -3.732134 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -3.732134 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -4.146599 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -2.2503378 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -3.732134 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.2503378 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -3.9163833 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -3.9163833 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.2503378 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 -2.0703306 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -3.9163833 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.0703306 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 -5.0756445 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 224 0 -160
FindNode world1
AddChild terrain_7_5
ModelNew terrain_7_6
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 -4.015691 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -6.9085584 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 -3.716445 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -4.015691 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.716445 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 -0.42808783 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.42808783 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 -3.716445 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 0.506826 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 -0.42808783 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.506826 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.2754164 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.2754164 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 0.506826 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 3.7646809 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.2754164 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.7646809 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.899046 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.899046 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.7646809 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 4.8131275 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.899046 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.8131275 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 1.7936639 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -6.9085584 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -7.20998 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 -5.8661146 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -6.9085584 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 -5.8661146 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 -3.716445 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.716445 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -5.8661146 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 -2.1886048 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 -3.716445 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.1886048 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 0.506826 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.506826 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 -2.1886048 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 2.3871734 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 0.506826 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.3871734 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 3.7646809 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.7646809 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 2.3871734 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 5.8339868 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.7646809 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.8339868 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 4.8131275 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -7.20998 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -5.0756445 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 -5.55799 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -7.20998 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 -5.55799 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 -5.8661146 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -5.8661146 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -5.55799 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 -3.9412293 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -5.8661146 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 -3.9412293 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 -2.1886048 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.1886048 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -3.9412293 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 -0.15824747 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 -2.1886048 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.15824747 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 2.3871734 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.3871734 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 -0.15824747 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 4.346406 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 2.3871734 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.346406 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 5.8339868 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -5.0756445 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.0703306 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 -3.0259032 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -5.0756445 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.0259032 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 -5.55799 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -5.55799 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.0259032 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 -3.482841 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -5.55799 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.482841 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 -3.9412293 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -3.9412293 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -3.482841 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 -2.0211666 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -3.9412293 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.0211666 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 -0.15824747 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.15824747 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 -2.0211666 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 1.4397259 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 -0.15824747 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.4397259 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 4.346406 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 224 0 -192
FindNode world1
AddChild terrain_7_6
ModelNew terrain_7_7
MatlNew
MatlTexture terrain_1
ModelPolygonBegin
ModelPolygonVertex 0 1.7936639 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.8131275 0
ModelPolygonUV 1 0
ModelPolygonVertex 8 3.9660776 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 1.7936639 0
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.9660776 -8
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.53227043 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.53227043 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 3.9660776 -8
ModelPolygonUV 1 0
ModelPolygonVertex 8 2.7740688 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.53227043 -8
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.7740688 -16
ModelPolygonUV 1 1
ModelPolygonVertex 0 0.7014425 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.7014425 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.7740688 -16
ModelPolygonUV 1 0
ModelPolygonVertex 8 2.8176343 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 0.7014425 -16
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.8176343 -24
ModelPolygonUV 1 1
ModelPolygonVertex 0 2.6915665 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.6915665 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 2.8176343 -24
ModelPolygonUV 1 0
ModelPolygonVertex 8 4.498088 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 0 2.6915665 -24
ModelPolygonUV 0 0
ModelPolygonVertex 8 4.498088 -32
ModelPolygonUV 1 1
ModelPolygonVertex 0 5.3689146 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.8131275 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.8339868 0
ModelPolygonUV 1 0
ModelPolygonVertex 16 6.8914056 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 4.8131275 0
ModelPolygonUV 0 0
ModelPolygonVertex 16 6.8914056 -8
ModelPolygonUV 1 1
ModelPolygonVertex 8 3.9660776 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.9660776 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 6.8914056 -8
ModelPolygonUV 1 0
ModelPolygonVertex 16 5.8725686 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 3.9660776 -8
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.8725686 -16
ModelPolygonUV 1 1
ModelPolygonVertex 8 2.7740688 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.7740688 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 5.8725686 -16
ModelPolygonUV 1 0
ModelPolygonVertex 16 4.342945 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.7740688 -16
ModelPolygonUV 0 0
ModelPolygonVertex 16 4.342945 -24
ModelPolygonUV 1 1
ModelPolygonVertex 8 2.8176343 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.8176343 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 4.342945 -24
ModelPolygonUV 1 0
ModelPolygonVertex 16 3.9124367 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 8 2.8176343 -24
ModelPolygonUV 0 0
ModelPolygonVertex 16 3.9124367 -32
ModelPolygonUV 1 1
ModelPolygonVertex 8 4.498088 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.8339868 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.346406 0
ModelPolygonUV 1 0
ModelPolygonVertex 24 7.5516815 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.8339868 0
ModelPolygonUV 0 0
ModelPolygonVertex 24 7.5516815 -8
ModelPolygonUV 1 1
ModelPolygonVertex 16 6.8914056 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 6.8914056 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 7.5516815 -8
ModelPolygonUV 1 0
ModelPolygonVertex 24 8.218167 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 6.8914056 -8
ModelPolygonUV 0 0
ModelPolygonVertex 24 8.218167 -16
ModelPolygonUV 1 1
ModelPolygonVertex 16 5.8725686 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.8725686 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 8.218167 -16
ModelPolygonUV 1 0
ModelPolygonVertex 24 6.6929927 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 5.8725686 -16
ModelPolygonUV 0 0
ModelPolygonVertex 24 6.6929927 -24
ModelPolygonUV 1 1
ModelPolygonVertex 16 4.342945 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 4.342945 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 6.6929927 -24
ModelPolygonUV 1 0
ModelPolygonVertex 24 4.585672 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 16 4.342945 -24
ModelPolygonUV 0 0
ModelPolygonVertex 24 4.585672 -32
ModelPolygonUV 1 1
ModelPolygonVertex 16 3.9124367 -32
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.346406 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 1.4397259 0
ModelPolygonUV 1 0
ModelPolygonVertex 32 5.4832993 -8
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 4.346406 0
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.4832993 -8
ModelPolygonUV 1 1
ModelPolygonVertex 24 7.5516815 -8
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 7.5516815 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 5.4832993 -8
ModelPolygonUV 1 0
ModelPolygonVertex 32 8.128616 -16
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 7.5516815 -8
ModelPolygonUV 0 0
ModelPolygonVertex 32 8.128616 -16
ModelPolygonUV 1 1
ModelPolygonVertex 24 8.218167 -16
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 8.218167 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 8.128616 -16
ModelPolygonUV 1 0
ModelPolygonVertex 32 8.1849575 -24
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 8.218167 -16
ModelPolygonUV 0 0
ModelPolygonVertex 32 8.1849575 -24
ModelPolygonUV 1 1
ModelPolygonVertex 24 6.6929927 -24
ModelPolygonUV 0 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 6.6929927 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 8.1849575 -24
ModelPolygonUV 1 0
ModelPolygonVertex 32 6.052525 -32
ModelPolygonUV 1 1
ModelPolygonEnd
ModelPolygonBegin
ModelPolygonVertex 24 6.6929927 -24
ModelPolygonUV 0 0
ModelPolygonVertex 32 6.052525 -32
ModelPolygonUV 1 1
ModelPolygonVertex 24 4.585672 -32
ModelPolygonUV 0 1
ModelPolygonEnd
Object3DTranslate 224 0 -224
FindNode world1
AddChild terrain_7_7
