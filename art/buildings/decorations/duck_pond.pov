// Ducks, lilies and a red footbridge.
Lawn(2) Pond(1, .95, .82, .66)
#declare Last = <0, .03, -.78>;
#for (I, 1, 12)
  #declare Next = <0, .03 + .2 * sin(pi * I / 12), -.78 + I * .13>;
  union {
    box {
      <-.13, -.015, -.066>, <.13, .015, .066> rotate -x * 22 * cos(pi * (I - .5) / 12)
      translate (Last + Next) / 2
      Paint(Vary(Pine, .12))
    }
    #for (X, -.12, .13, .24)
      Rod(Last + <X, .14, 0>, Next + <X, .14, 0>, .013, Red)
      Drum(Next + x * X, .011, .14, Red)
      Drum(Last + x * X, .011, .14, Red)
    #end
    Put(1.35, .95, 0)
  }
  #declare Last = Next;
#end
object { Bird(Trim) scale 1.3 rotate y * -20 translate <.55, .01, .85> }
#for (I, 0, 2) object { Bird(Yellow) scale .7 translate <.72 + I * .11, .01, .8 - I * .07> } #end
#for (I, 0, 3)
  Drum(<.5 + I * .13, .014, 1.1 + .12 * mod(I, 2)>, .05, .004, Leaf)
  #if (mod(I, 2)) Ball(<.5 + I * .13, .03, 1.22>, .024, Pink) #end
#end
Reeds(<.3, 0, 1.3>)
Reeds(<.8, 0, 1.55>)
Reeds(<1.8, 0, .65>)
Tree(<.3, 0, 1.72>, .85, Leaf)
Flowers(<.12, 0, .12>, <.4, 0, .3>, Yellow)
