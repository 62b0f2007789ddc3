# The demo scene read from its world database (written by demo_world.vs when the data is built),
# as a mission loads its world: its nodes come from the file, so saved games can name them.
VexalReadQBDFile ..\data\scenes\demo.qbd
AnimSetQBDFile ..\data\scenes\demo.anim
