// Four crooked gables shoulder to shoulder on a boardwalk.
Square(3, Cobble)
box { <.1, 0, .55>, <2.92, .025, 1.15> Planks(Pine) }
#declare Paints = array[4] { Barn, Ochre, Trim, Teal }
#declare Roofs = array[4] { Tile, Slate, Tile, Brick }
#for (I, 0, 3)
  union {
    #declare Eaves = 1.3 + .17 * mod(I * 3, 4) / 2 + .12 * mod(I, 2);
    GableHouse(.62, Eaves, 1.55, .46, Clapboard(Paints[I]), Roofs[I])
    Door(.18, Paints[mod(I + 3, 4)])
    Window(.45, .17)
    Windows(.62, 2, .6, 2)
    Porthole(.31, Eaves + .14, .055)
    #if (mod(I, 2)) Balcony(.06, .56, .54, .13, Trim) #else FlowerBox(.155, .6, Pink) FlowerBox(.465, .6, Pink) #end
    #if (I = 0) LeftWindows(1.55, 4, .16, 3) #end
    Chimney(<.31, Eaves + .3, .6 + .2 * I>, .28)
    Put(.38 + I * .63, 1.15 + .07 * mod(I, 2), 0)
  }
#end
Lamp(<.2, 0, .5>)
Lamp(<1.55, 0, .5>)
Lamp(<2.85, 0, .5>)
Bunting(<.2, .48, .5>, <1.55, .48, .5>)
Bunting(<1.55, .48, .5>, <2.85, .48, .5>)
object { RowingBoat(Blue) Put(2.2, .25, 0) }
Barrel(<1.7, 0, .22>)
Crate(<.2, 0, 1.4>, .16)
Barrel(<.2, 0, 1.62>)
object { Bench(Barn) Put(.9, .3, -90) }
Pot(<.55, 0, .3>, Red)
Pot(<1.25, 0, .3>, Yellow)
Tree(<.22, 0, 2.75>, .6, Leaf)
