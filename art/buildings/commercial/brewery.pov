// A brick brewhouse with copper kettles and a foaming tankard.
Square(3, Cobble)
union {
  Walls(1.15, 1.4, 1.4, Bricks(Ochre * .95))
  object { GableRoof(1.22, 1.15, .55, Bricks(Ochre * .95), Slate) rotate -y * 90 translate <1.15, 1.4, .17> }
  SteppedGable(1.15, 1.4, .75, 4, Bricks(Ochre * .95))
  Gate(.575, .44, .58, Moss)
  ArchWindows(1.15, 3, .8, .19, .42)
  Porthole(.575, 1.62, .11)
  Put(1.7, 1.45, 0)
}
union {
  House(1.35, .85, 1.05, .45, Bricks(Brick), Slate)
  union { ArchWindows(1.05, 3, .2, .18, .45) Porthole(.525, .98, .08) OnLeft(1.05) }
  Put(.35, 1.8, 0)
}
cone { <1.35, 0, 2.6>, .2, <1.35, 2.5, 2.6>, .11 Bricks(Brick) }
Drum(<1.35, 2.42, 2.6>, .14, .07, Trim)
Drum(<1.35, 2.5, 2.6>, .08, .003, Iron)
Smoke(<1.35, 2.58, 2.6>)
#for (X, .65, 1.3, .62)
  union {
    cylinder { 0, y * .36, .26 }
    sphere { 0, 1 scale <.26, .2, .26> translate y * .36 }
    cone { y * .5, .12, y * .68, .04 }
    cylinder { y * .6, y * .78, .04 }
    sphere { y * .78, .042 }
    cylinder { y * .78, <0, .78, .4>, .04 }
    torus { .26, .016 translate y * .35 }
    Gloss(<232, 138, 78>) Put(X, 1.42, 0)
  }
#end
union {
  Drum(0, .27, .1, Stone)
  cylinder { y * .1, y * .58, .19 Glazing(Gold) }
  Hoop(y * .13, .19, .025, Trim)
  torus { .12, .03 rotate x * 90 translate <.21, .35, 0> rotate y * 45 Gloss(Trim) }
  Foliage(y * .6, <.19, .09, .19>, 24, .065, Trim * 1.03)
  Ball(<-.14, .5, -.13>, <.04, .09, .04>, Trim)
  Put(2.62, .42, 0)
}
union { Lorry(Moss) #for (X, 0, .25, .12) Barrel(<X, .12, -.05>) Barrel(<X, .12, .06>) #end Put(1.85, .6, -90) }
#for (X, .4, 1.2, .7) CafeTable(<X, 0, .42>, Moss) #end
#for (Z, 2, 2.7, .15) Barrel(<.18, 0, Z>) #end
