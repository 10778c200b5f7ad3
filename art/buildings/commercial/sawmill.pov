// Logs go in on the left, past the great blade, and planks come out on the right.
Yard(3)
union {
  House(1.7, .95, 1, .5, Boards(Barn), Steel * .85)
  BarnDoor(.55, .6, .62, Timber)
  Window(1.15, .3)
  Window(1.48, .3)
  union { Window(.5, .95) OnLeft(1) }
  union {
    object { GableRoof(.9, .4, .18, Boards(Barn), Steel * .85) translate y * .22 }
    box { 0, <.9, .22, .4> Boards(Barn) }
    Panes(.45, .08, .7, .09, 5, 1, Trim)
    translate <.3, 1.33, .3>
  }
  Put(.75, 1.85, 0)
}
Drum(<2.7, 0, 2.4>, .09, 1.9, Iron)
box { <2.5, 0, 2.15>, <2.9, .5, 2.65> Bricks(Brick) }
Smoke(<2.7, 1.96, 2.4>)
Pool(.15, 1.65, .74, 2.92)
union {
  #for (Side, 0, 1) torus { .42, .025 rotate z * 90 translate x * Side * .2 Paint(Timber) } #end
  #for (Turn, 0, 330, 30)
    union { Rod(0, y * .42, .014, Pine) Block(<0, .3, -.01>, <.2, .46, .01>, Pine) rotate x * Turn }
  #end
  Rod(-x * .03, x * .35, .05, Iron)
  translate <.45, .42, 2.33>
}
union {
  box { <0, .14, -.17>, <1.9, .19, .17> Planks(Pine) }
  union { Legs(.85, .13, .15, .03, Timber) translate x * .95 }
  union {
    cylinder { -z * .012, z * .012, .36 Gloss(Steel * 1.1) }
    Rod(-z * .03, z * .03, .07, Red)
    torus { .22, .014 rotate x * 90 Paint(Steel * .8) }
    #for (Turn, 0, 345, 18)
      prism { -.01, .01, 4, <0, .33>, <0, .44>, <.11, .33>, <0, .33> rotate -x * 90 rotate z * Turn Gloss(Steel * 1.1) }
    #end
    translate <1.05, .42, 0>
  }
  Rod(<-.05, .3, 0>, <.7, .3, 0>, .11, Timber)
  Rod(<-.053, .3, 0>, <0, .3, 0>, .09, Straw)
  Block(<1.42, .19, -.11>, <2, .23, .11>, Straw)
  Taper(<1.1, -.01, -.26>, .16, .01, .12, Straw)
  Put(.75, 1.05, 0)
}
LogPile(<.28, 0, .14>, .55, .07, 5) Fir(<.28, 0, 1.35>, .7)
#for (Layer, 0, 4)
  #for (Z, .15, .45, .1)
    Block(<1.9 + Between(0, .05), Layer * .045, Z>, <2.75 + Between(0, .08), Layer * .045 + .035, Z + .085>, Vary(Straw, .14))
  #end
#end
Person(<1.5, 0, .5>, Red)
