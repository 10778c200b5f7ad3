// A workshop built like a box of bricks, guarded by a bear.
Square(2, Paving)
union {
  HipHouse(1, .98, 1, .5, Clapboard(Yellow), Blue) Band(1, .6, 1, Red)
  ShopWindow(.08, .58, Blue)
  Awning(.04, .62, .56, Blue)
  Door(.8, Red)
  Porthole(.3, .79, .08)
  Porthole(.72, .79, .08)
  union { Porthole(.4, .79, .08) Porthole(.76, .79, .08) ShopWindow(.35, .9, Red) OnLeft(1) }
  Put(.85, .85, 0)
}
Turret(<.68, 0, 1.66>, .24, 1.25, 2, Clapboard(Red))
ConeRoof(<.68, 1.25, 1.66>, .3, .5, Red)
Flag(<.68, 1.75, 1.66>, .3, Blue)
union {
  #declare Fur = <196, 134, 80>;
  Ball(y * .2, <.17, .21, .15>, Fur)
  Ball(<0, .19, -.07>, <.11, .14, .1>, Cream)
  Ball(y * .5, <.15, .135, .135>, Fur)
  Ball(<0, .47, -.12>, <.06, .048, .05>, Cream) Ball(<0, .49, -.165>, .02, Iron)
  #for (Side, -1, 1, 2)
    Ball(<Side * .115, .62, 0>, <.055, .055, .03>, Fur)
    Ball(<Side * .055, .55, -.115>, .016, Iron)
    Ball(<Side * .18, .26, -.05>, <.055, .1, .06>, Fur)
    Ball(<Side * .12, .06, -.15>, <.065, .065, .12>, Fur)
    Ball(<Side * .12, .07, -.26>, <.042, .045, .015>, Cream)
    cone { <0, .37, -.13>, .01, <Side * .08, .37, -.13>, .036 Paint(Red) }
  #end
  Put(.36, .95, 65)
}
Cushion(<1.5, 0, .15>, <1.68, .18, .33>, Red)
Cushion(<1.7, 0, .18>, <1.88, .18, .36>, Leaf)
Cushion(<1.6, .18, .16>, <1.78, .36, .34>, Blue)
union {
  Wheels(-.08, .08, .06, .04)
  Rod(<-.14, .11, 0>, <.05, .11, 0>, .052, Red)
  Cushion(<.03, .05, -.06>, <.14, .22, .06>, Blue)
  Taper(<-.09, .15, 0>, .016, .032, .09, Gold)
  union { Wheels(-.05, .05, .06, .035) Cushion(<-.09, .05, -.06>, <.09, .13, .06>, Leaf) translate x * .27 }
  Put(.65, .26, 0)
}
