# Builds the demo scene and stores it as the demo world database, which the game then loads in
# one read. The build runs it headless from the bin folder.
source ..\data\scenes\demo.vs
VexalWriteQBDFile ..\data\scenes\demo.qbd
