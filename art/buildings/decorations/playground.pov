// A tower with a slide, swings and a seesaw.
Lawn(2)
superellipsoid { <.35, .1> rotate x * 90 scale <.9, .008, .9> translate <1, .008, 1> Mottle(Sand * .95, Sand, .05) }
union {
  Legs(.18, .18, .8, .022, Pine)
  Block(<-.21, .36, -.21>, <.21, .4, .21>, Pine)
  Spire(y * .8, .4, .28, Red)
  Railing(<-.18, .4, .18>, <.18, .4, .18>, Blue)
  Railing(<.18, .4, -.18>, <.18, .4, .18>, Blue)
  Ladder(<-.36, 0, -.07>, <-.2, .42, -.07>, z * .14, Blue)
  union {
    box { <-.09, -.01, -.7>, <.09, .01, 0> Gloss(Yellow) }
    #for (X, -.09, .1, .18) Rod(<X, .02, -.7>, <X, .02, 0>, .018, Orange) #end
    rotate -x * 31 translate <0, .39, -.2>
  }
  Put(1.55, 1.25, 0)
}
union {
  #for (X, 0, .7, .7) #for (Z, -.17, .2, .34) Rod(<X, 0, Z>, <X, .58, 0>, .016, Teal) #end #end
  Rod(<-.03, .58, 0>, <.73, .58, 0>, .02, Red)
  #for (X, .2, .6, .3)
    Rod(<X - .06, .58, 0>, <X - .06, .13, -.05>, .005, Iron)
    Rod(<X + .06, .58, 0>, <X + .06, .13, -.05>, .005, Iron)
    Block(<X - .075, .12, -.09>, <X + .075, .135, -.01>, Yellow)
  #end
  Put(.28, 1.58, 0)
}
Taper(<.6, 0, .6>, .07, .02, .12, Blue)
union {
  Block(<-.34, 0, -.035>, <.34, .02, .035>, Red)
  Drum(x * .26, .01, .08, Yellow)
  Drum(-x * .26, .01, .08, Yellow)
  rotate z * 14 translate <.6, .11, .6>
}
union { Person(0, Plum) scale .75 Put(1.15, .6, 0) }
sphere { y * .06, .05 Gores(Blue, 3) Put(1.1, .35, 0) }
