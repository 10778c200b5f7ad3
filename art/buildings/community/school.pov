// A red schoolhouse with a golden bell, a bus and hopscotch in the yard.
Lawn(3) Paved(.9, 0, 3, 1.6, Paving)
union {
  House(2.2, 1, 1, .48, Boards(Barn), Slate)
  Windows(2.2, 7, .2, 2)
  union { Windows(1, 3, .2, 2) Porthole(.5, 1.17, .07) OnLeft(1) }
  union {
    GableHouse(.75, 1.1, .8, .38, Boards(Cream), Slate)
    Gate(.375, .3, .46, Blue)
    Windows(.75, 2, .62, 1)
    Clock(.375, 1.14, .13)
    Put(.725, -.3, 0)
  }
  union {
    Block(<-.2, 0, -.2>, <.2, .3, .2>, Trim)
    Legs(.17, .17, .82, .022, Trim)
    Spire(y * .82, .4, .36, Tile)
    Bell(y * .68, .28)
    Drum(y * .6, .015, .2, Iron)
    translate <1.1, 1.32, .5>
  }
  Put(.6, 1.85, 0)
}
union {
  Wheels(-.27, .25, .13, .055)
  Cushion(<-.42, .05, -.125>, <.42, .31, .125>, Yellow)
  Cushion(<-.425, .17, -.1>, <-.3, .27, .1>, Glass)
  #for (X, -.33, .3, .135) box { <X, .18, -.128>, <X + .105, .26, .128> Glazing(Glass) } #end
  Block(<-.38, .125, -.128>, <.38, .14, .128>, Iron)
  Put(2.45, .27, 0)
}
#for (I, 0, 4)
  Block(<1.25 + .07 * mod(I, 2), 0, .25 + I * .15>, <1.39 + .07 * mod(I, 2), .012, .38 + I * .15>, Festive[I])
#end
union { Person(0, Red) scale .75 Put(1.6, .7, 0) }
union { Person(0, Leaf) scale .75 Put(1.9, 1, 0) }
union { Person(0, Blue) scale .75 Put(1.1, 1.2, 0) }
Flag(<2.8, 0, 1.2>, 1.2, Blue)
Tree(<.3, 0, 2.65>, .8, Leaf)
Fence(.06, .06, .85, .06, Trim)
Fence(.06, 2.94, .06, .06, Trim)
Vegetables(.25, .25, .75, .8) object { Bench(Blue) Put(.6, 1.25, 180) }
