NewWorld world
WorldExtents 200 -200
WorldPartition 50 -50
WorldSetFogState linearX
WorldSetFogRangeFar 800
LightNew sun
LightSetOrientation 90 0 0
FindNode world
WorldAddLight sun
NewWindow view
WindowResolution 320 200
WindowAddClearPolygonVertex 0 0 0
WindowCloseClearPolygon
NewDisplay screen
DisplaySetClearColor 0.1 0.2 0.3
NewCamera eye
CameraSetWorld world
CameraSetWindow view
CameraSetFOV 90 60
CameraSetFarClip 700
CameraGetTranslate
NewSEQ s
SEQAddChild eye 9 1.5
NewLOD l
LODSetRange 10 100
FindNode world
AddChild eye
CountCameraNodX
PrintNodeCount w
