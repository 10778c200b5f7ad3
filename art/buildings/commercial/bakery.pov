// A corner bakery under a giant pretzel, with its brick oven smoking.
Square(2, Paving)
union {
  GableHouse(1.15, .95, 1.15, .5, Plaster(Cream), Tile)
  Band(1.15, .6, 1.15, Timber)
  ShopWindow(.1, .7, Pine) Awning(.05, .76, .57, Red) Door(.95, Timber)
  union {
    sphere_sweep {
      cubic_spline 13,
      <-.2, -.3, 0>, .04, <-.14, -.2, -.04>, .04, <.02, 0, -.06>, .042, <.1, .17, 0>, .046, <.23, .16, 0>, .05, <.26, -.03, 0>, .056,
      <0, -.18, 0>, .068, <-.26, -.03, 0>, .056, <-.23, .16, 0>, .05, <-.1, .17, 0>, .046, <-.02, 0, -.01>, .042, <.14, -.2, -.04>, .04, <.2, -.3, 0>, .04
      tolerance .0001 Gloss(<214, 128, 52>)
    }
    #for (Turn, 0, 330, 30) Ball(vrotate(x * .26, z * Turn) * <1, .7, 1> - z * .055, .011, Trim) #end
    scale 1.15 translate <.575, .93, -.14>
  }
  union {
    ShopWindow(.5, 1.05, Pink)
    Awning(.45, 1.1, .57, Red)
    Windows(1.15, 3, .67, 1)
    Dormer(.7, 1.02, .08, Paint(Cream), Tile)
    OnLeft(1.15)
  }
  Put(.68, .7, 0)
}
union {
  box { <-.2, 0, -.19>, <.2, .22, .19> Bricks(Brick) }
  sphere { y * .2, .19 Bricks(Brick) }
  Chimney(<.1, .3, 0>, 1.1)
  Smoke(<.1, 1.54, 0>)
  union { object { Arch(0, .06, .15, .15, .01) Glow(Orange) } translate -z * .2 rotate y * 90 }
  Put(.48, 1.65, 0)
}
box { <.7, 0, .22>, <1.25, .13, .38> Boards(Pine) }
#for (X, .77, 1.2, .1) Ball(<X, .15, .3>, <.038, .036, .07>, Vary(<226, 156, 76>, .2)) #end
#for (Z, .75, 1.1, .15) Ball(<.5, .07, Z>, <.07, .09, .07>, Trim * .95) Ball(<.5, .17, Z>, .028, Trim * .9) #end
Pot(<1.87, 0, .52>, Red) object { Bench(Teal) Put(.25, .4, 0) }
