# The templates of the common effects (effects.qrd), which every scene that shows them holds:
# a square of one unit each, outside the world (never drawn themselves); the effects copy them
# into the world where they go off, facing the camera.
TextureAdd blast0
TextureAdd smoke0
TextureAdd spark0
ModelNew fx_blast
MatlNew
MatlTexture blast0
ModelPolygonBegin
ModelPolygonVertex -0.5 -0.5 0
ModelPolygonUV 0 1
ModelPolygonVertex 0.5 -0.5 0
ModelPolygonUV 1 1
ModelPolygonVertex 0.5 0.5 0
ModelPolygonUV 1 0
ModelPolygonVertex -0.5 0.5 0
ModelPolygonUV 0 0
ModelPolygonEnd
Object3DSetShowBackFace 1
ModelNew fx_smoke
MatlNew
MatlTexture smoke0
ModelPolygonBegin
ModelPolygonVertex -0.5 -0.5 0
ModelPolygonUV 0 1
ModelPolygonVertex 0.5 -0.5 0
ModelPolygonUV 1 1
ModelPolygonVertex 0.5 0.5 0
ModelPolygonUV 1 0
ModelPolygonVertex -0.5 0.5 0
ModelPolygonUV 0 0
ModelPolygonEnd
Object3DSetShowBackFace 1
ModelNew fx_spark
MatlNew
MatlTexture spark0
ModelPolygonBegin
ModelPolygonVertex -0.5 -0.5 0
ModelPolygonUV 0 1
ModelPolygonVertex 0.5 -0.5 0
ModelPolygonUV 1 1
ModelPolygonVertex 0.5 0.5 0
ModelPolygonUV 1 0
ModelPolygonVertex -0.5 0.5 0
ModelPolygonUV 0 0
ModelPolygonEnd
Object3DSetShowBackFace 1
