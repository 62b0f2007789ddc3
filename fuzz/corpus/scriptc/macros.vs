set A 5
set N%A% x%A%y
set R a%A%b%c
Echo %A% , x,,y # comment
echo	last