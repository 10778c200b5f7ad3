// The wool comes from the pen next door and ends as the ball on the porch roof.
Lawn(2) Paved(1, 0, 1.95, .75, Paving)
union {
  House(1.25, .95, .75, .42, Boards(Plum * 1.12), Slate)
  Windows(1.25, 3, .63, 1)
  Window(.2, .2)
  union { Windows(.75, 2, .2, 2) OnLeft(.75) }
  Put(.62, 1.15, 0)
}
union {
  FlatHouse(.85, .56, .48, Boards(Cream), Pine)
  Door(.68, Plum)
  ShopWindow(.08, .5, Teal)
  Awning(.04, .54, .54, Plum)
  Put(1.05, .67, 0)
}
union {
  Ball(0, .25, Coral * .85)
  #for (Skein, 0, 2)
    #for (Offset, -.12, .13, .04)
      torus {
        sqrt(pow(.25 + Skein * .012, 2) - Offset * Offset), .019 translate y * Offset rotate <20 + Skein * 60, Skein * 35, 30>
        Paint(Vary(Coral, .1))
      }
    #end
  #end
  #for (Side, -1, 1, 2)
    Rod(<-.2 * Side, -.2, .2 * Side>, <.22 * Side, .45, -.22 * Side>, .014, Steel)
    Ball(<.22 * Side, .45, -.22 * Side>, .036, Gold)
  #end
  translate <1.55, .86, .82>
}
Paddock(.07, .07, .92, .07)
Paddock(.07, .07, .07, 1.93)
Paddock(.92, .07, .92, .6)
object { Sheep() Put(.35, .4, -20) }
object { Sheep() Put(.66, .55, 200) }
object { Sheep() scale .7 Put(.3, .85, 30) }
object { Sheep() Put(.33, 1.4, -70) }
