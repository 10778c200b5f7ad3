// Three firs and the toadstools beneath them.
Lawn(1)
Fir(<.66, 0, .68>, 1.2)
Fir(<.24, 0, .7>, .75)
Fir(<.72, 0, .24>, .65)
Rock(<.36, 0, .34>, .08)
#for (I, 0, 2)
  union {
    Drum(0, .012, .05, Trim)
    Ball(y * .05, <.036, .022, .036>, Red)
    Ball(<-.014, .068, -.01>, .007, Trim)
    Put(.14 + I * .11, .3 - I * .08, 0)
  }
#end
