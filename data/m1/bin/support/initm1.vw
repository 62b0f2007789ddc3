# Mission 1's sizes, set before the mission's node array and model tables are made.
SetVexalNodeArraySize 2000
SetModel3DArraySize 1000
SetMaterialArraySize 500
