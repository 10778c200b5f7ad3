// A long yellow farmhouse with its barn, its tractor and a field of barley.
Lawn(3)
box { <1.15, 0, 0>, <1.6, .005, 1.8> Mottle(Sand * .88, Sand * .95, .05) }
box { <1.15, 0, 1.3>, <2.9, .006, 1.8> Mottle(Sand * .88, Sand * .95, .05) }
union {
  House(1.45, .95, .9, .46, Clapboard(Ochre), Tile)
  Windows(1.45, 4, .62, 1)
  Window(.22, .2)
  Window(1.23, .2)
  Door(.725, Moss)
  Portico(.725, .5, .42, .24, 2, Tile)
  union { Windows(.9, 2, .2, 2) Porthole(.45, 1.1, .06) OnLeft(.9) }
  Chimney(<.35, 1.2, .45>, .32) Chimney(<1.1, 1.2, .45>, .32)
  Put(.3, 1.85, 0)
}
union {
  GableHouse(.85, .65, 1.05, .48, Boards(Barn), Slate)
  BarnDoor(.425, .46, .48, Barn)
  Panes(.425, .72, .13, .14, 2, 2, Trim)
  Put(2.02, 1.75, 0)
}
Block(<1.75, 0, .14>, <2.88, .015, 1.12>, Soil * 1.2)
#for (X, 1.81, 2.85, .06)
  #for (Z, .22, 1.08, .135)
    Ball(<X, .08, Z + Between(-.015, .015)>, <.034, Between(.08, .11), .04>, Vary(Straw, .14))
  #end
#end
union {
  Rod(<.1, .095, -.13>, <.1, .095, .13>, .095, Iron)
  Rod(<.1, .095, -.134>, <.1, .095, .134>, .05, Yellow)
  Rod(<-.15, .055, -.11>, <-.15, .055, .11>, .055, Iron)
  Rod(<-.15, .055, -.114>, <-.15, .055, .114>, .028, Yellow)
  Cushion(<-.22, .07, -.07>, <.17, .2, .07>, Red)
  Cushion(<0, .17, -.075>, <.17, .33, .075>, Glass)
  Cushion(<-.02, .31, -.09>, <.19, .35, .09>, Trim)
  Drum(<-.12, .2, 0>, .012, .12, Iron)
  Put(1.38, .7, -90)
}
Paddock(.07, .07, 1.08, .07)
Paddock(.07, .07, .07, 1.6)
FruitTree(<.36, 0, 1.15>, .8, Red)
Vegetables(.25, .2, 1, .65)
object { Bird(Trim) Put(.85, 1, 200) }
object { Bird(Brick) Put(.95, 1.25, -40) }
HayBale(<2.75, 0, 1.45>)
