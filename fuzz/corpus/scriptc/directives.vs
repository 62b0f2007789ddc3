set A TRUE
set B FALSE
ifdef A || B && C
  set HIT yes
endif
ifndef A
  Quit
endif
who
var speed = 3
