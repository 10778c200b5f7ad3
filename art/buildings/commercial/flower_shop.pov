// A little pink shop with a glasshouse, and a sunflower taller than both.
Lawn(2) Paved(.75, 0, 2, 1, Paving)
union {
  GableHouse(.8, .72, 1, .45, Clapboard(Pink), Moss)
  Door(.62, Moss)
  ShopWindow(.08, .43, Red)
  Awning(.04, .47, .56, Leaf)
  Porthole(.4, .84, .08)
  Put(1.1, .88, 0)
}
union {
  box { 0, <.85, .1, .75> Bricks(Brick) }
  prism {
    0, .84, 6, <0, .01>, <.45, .01>, <.74, .375>, <.45, .74>, <0, .74>, <0, .01> rotate z * 90 translate x * .85
    Glazing(<156, 220, 214>)
  }
  #for (X, .005, .86, .21)
    Rod(<X, 0, 0>, <X, .45, 0>, .013, Trim)
    Rod(<X, .45, 0>, <X, .745, .375>, .013, Trim)
    Rod(<X, .45, .75>, <X, .745, .375>, .013, Trim)
  #end
  #for (Z, .1875, .76, .1875) Rod(<0, 0, Z>, <0, .745 - abs(Z - .375) * .79, Z>, .012, Trim) #end
  Band(.85, .44, .75, Trim) Rod(<0, .75, .375>, <.85, .75, .375>, .02, Trim)
  #for (X, .11, .8, .21) RoseBush(<X, .1, 0>, .06, Red) #end
  Put(.25, 1.08, 0)
}
union {
  Drum(0, .022, 1.45, Leaf) Taper(0, .09, .13, .16, Tile)
  #for (I, 0, 3)
    sphere {
      x, 1 scale <.1, .045, .02> rotate <0, 0, 30> rotate y * (45 + 180 * I)
      translate y * (.4 + I * .2)
      Paint(Leaf)
    }
  #end
  union {
    Ball(-z * .03, <.11, .11, .045>, Timber)
    #for (Turn, 0, 340, 24) sphere { x * 2, 1 scale <.085, .04, .014> rotate z * Turn Glow(Yellow) } #end
    rotate x * 20 rotate y * 45 translate <-.02, 1.45, -.02>
  }
  Put(1.86, .3, 0)
}
Bed(.08, .1, .68, .34, Red)
Bed(.08, .4, .68, .64, Yellow)
Bed(.08, .7, .68, .94, Plum)
Pot(<.9, 0, .25>, Pink)
Pot(<.9, 0, .48>, Trim)
Pot(<1.12, 0, .55>, Orange)
Pot(<1.32, 0, .55>, Blue)
