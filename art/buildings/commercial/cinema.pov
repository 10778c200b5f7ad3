// A picture palace with a lit marquee and a film camera on the roof.
Square(3, Paving)
union {
  FlatHouse(2, 1.2, 1.8, Plaster(Plum), Slate * 1.2) Band(2, 1.05, 1.8, Gold)
  #for (Step, 0, 2)
    Block(<.35 + Step * .2, 0, -.06 - Step * .03>, <1.65 - Step * .2, 1.4 + Step * .16, .14>, Cream * (1 - Step * .02))
  #end
  union {
    Door(.87, Barn)
    Door(1.13, Barn)
    object { Star(Gold) scale .42 translate <1, 1.38, -.03> }
    #for (X, .85, 1.2, .15) Panes(X, .82, .07, .28, 1, 2, Gold) #end
    translate -z * .12
  }
  union {
    Drum(0, .62, .2, Red)
    cylinder { y * .05, y * .15, .625 Glow(Trim) }
    Drum(y * .2, .56, .01, Gold)
    #for (Turn, 0, 180, 9)
      #for (Y, .02, .2, .16) sphere { vrotate(<.625, Y, 0>, y * Turn), .017 Glow(Yellow) } #end
    #end
    scale <1, 1, .7> translate <1, .54, -.08>
  }
  #macro Poster(X, C)
    Block(<X - .13, .16, -.02>, <X + .13, .6, 0>, Gold)
    box { <X - .11, .18, -.024>, <X + .11, .58, 0> Glow(C) }
    Ball(<X + .03, .47, -.024>, <.05, .05, .005>, Cream)
    cone { <0, .18, 0>, .1, <0, .4, 0>, 0 scale <1, 1, .05> translate <X, 0, -.026> Paint(Navy) }
  #end
  Poster(.19, Orange) Poster(1.81, Teal)
  union { #for (I, 0, 3) Poster(.3 + I * .4, Festive[mod(I * 2, 5)]) Porthole(.3 + I * .4, .83, .07) #end OnLeft(1.8) }
  union {
    Drum(0, .06, .25, Steel)
    Cushion(<-.28, .22, -.13>, <.28, .55, .13>, Iron * 1.3)
    cone { <-.26, .38, 0>, .07, <-.52, .38, 0>, .15 Gloss(Iron * 1.3) }
    cylinder { <-.5, .38, 0>, <-.525, .38, 0>, .12 Glow(Yellow) }
    #for (X, -.2, .25, .42)
      Rod(<X, .74, -.05>, <X, .74, .05>, .21, Steel)
      #for (Turn, 0, 300, 72)
        Rod(<X, .74, -.054> + vrotate(x * .12, z * Turn), <X, .74, 0> + vrotate(x * .12, z * Turn), .048, Iron)
      #end
    #end
    rotate y * 25 translate <.8, 1.22, 1.2>
  }
  #for (X, .3, 1.8, .35)
    object { Star(Yellow) scale .2 rotate x * 90 translate <X, 1.225, .4 + .15 * mod(X / .35, 2)> }
  #end
  Put(.75, 1, 0)
}
Block(<1.5, 0, .02>, <2, .012, .9>, Red)
#for (X, 1.44, 2.1, .62) Railing(<X, 0, .1>, <X, 0, .5>, Gold) #end
union {
  cone { 0, .12, y * .36, .17 Gores(Red, 7) }
  Foliage(y * .38, <.15, .09, .15>, 40, .035, Cream * 1.02)
  Put(2.65, .35, 0)
}
Person(<1.7, 0, .25>, Blue)
Person(<1.2, 0, .3>, Yellow)
Green(.1, .1, .8, .7)
RoseBush(<.45, 0, .4>, .15, Pink)
Tree(<.3, 0, 2.7>, .8, Leaf)
Lamp(<.25, 0, 1.2>)
