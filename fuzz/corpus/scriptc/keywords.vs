Verbose on
PrintTree
Ignore this line
SEQAddChild a 1 2.5
Foo 1 2
RdrAddPath ..\data
RdrSetPath .
CameraSetHorizonXZ sky
