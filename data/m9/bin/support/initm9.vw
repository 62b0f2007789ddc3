# Arena 3's sizes, set before the mission's node array and model tables are made.
SetVexalNodeArraySize 1000
SetModel3DArraySize 500
