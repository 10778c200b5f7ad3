// A ship on the stocks in her dock, under a yellow crane.
Square(4, Cobble)
union {
  House(2.2, 1.15, 1, .55, Boards(Barn), Slate)
  Windows(2.2, 6, .8, 1)
  BarnDoor(.6, .6, .6, Barn)
  BarnDoor(1.6, .6, .6, Barn)
  union { Gate(.5, .5, .8, Navy) Porthole(.5, 1.3, .1) OnLeft(1) }
  Chimney(<1.7, 1.5, .5>, .45) Smoke(<1.7, 2.08, .5>)
  Put(.3, 2.85, 0)
}
Pool(.15, .55, 3.85, 1.95)
box { <1.2, 0, .6>, <3.8, .05, 1.9> Planks(Pine * .9) }
union {
  Hull(3.3, 1.05, .62, .06, Navy)
  intersection { object { Lens(3.33, 1.07, .62 * 1.9) translate y * .62 } box { <-2, 0, -1>, <2, .24, 1> } Paint(Red) }
  #for (X, -.9, 1, .3) union { Porthole(0, .46, .04) translate <X, 0, -(sqrt(.98 - X * X / 4.25) - .6) * 1.31> } #end
  union {
    FlatHouse(1.15, .34, .56, Paint(Trim), Pine)
    #for (X, .15, 1.1, .21) Porthole(X, .19, .045) #end
    union {
      FlatHouse(.45, .3, .5, Paint(Trim), Teal)
      Panes(.225, .11, .34, .13, 3, 1, Trim)
      union { Panes(.25, .11, .38, .13, 3, 1, Trim) OnLeft(.5) }
      translate <.05, .36, .03>
    }
    Drum(<.82, .35, .28>, .14, .55, Red)
    Drum(<.82, .68, .28>, .143, .1, Trim)
    Drum(<.82, .86, .28>, .145, .06, Iron)
    translate <-.25, .57, -.28>
  }
  Drum(<-.9, .55, 0>, .02, 1, Pine)
  Bunting(<-1.62, .65, 0>, <-.9, 1.55, 0>)
  Bunting(<-.9, 1.55, 0>, <.5, 1.5, 0>)
  Crate(<-.6, .58, 0>, .18)
  #for (X, -.6, 1, .5) Rod(<X, 0, -.6>, <X, .36, -.42>, .022, Timber) #end
  translate <2.05, .06, 1.25>
}
union {
  Crane(2.45, 1.5, .55, Yellow)
  Block(<-1.52, 1.72, -.3>, <-1.38, 1.78, .3>, Red)
  Rod(<-1.45, 1.9, 0>, <-1.45, 1.78, .25>, .005, Iron)
  Rod(<-1.45, 1.9, 0>, <-1.45, 1.78, -.25>, .005, Iron)
  Put(3.5, 2.25, -8)
}
Crate(<2.85, 0, 3>, .3)
Crate(<3.2, 0, 3.1>, .26)
Crate(<2.9, .3, 3>, .2)
object { Anchor(Iron) scale 1.2 Put(.35, 2.35, 60) }
LogPile(<.8, 0, 2.1>, .5, .05, 5)
object { Lorry(Orange) Put(3.2, .27, 0) }
Crate(<3.3, .12, .27>, .2)
Barrel(<.5, 0, .25>)
Barrel(<.65, 0, .3>)
Crate(<.9, 0, .27>, .18)
Person(<1.8, 0, .3>, Orange)
Person(<2.3, 0, .35>, Yellow)
