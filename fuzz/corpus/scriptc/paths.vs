mkdir ../data/m1
mkdir /tmp/x
source ..\data\m1\a.vs
source ../../etc/passwd
source ../data
Quit
set After 1
