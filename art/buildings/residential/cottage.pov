// A red wooden cottage with a porch, an apple tree and washing on the line.
Lawn(2)
union {
  House(1.25, .58, .9, .44, Boards(Barn), Tile)
  Door(.625, Teal) Portico(.625, .4, .42, .2, 2, Tile)
  Window(.21, .2)
  Window(1.04, .2)
  FlowerBox(.21, .2, Yellow)
  FlowerBox(1.04, .2, Yellow)
  union { Windows(.9, 2, .2, 1) Porthole(.45, .72, .065) OnLeft(.9) }
  Chimney(<.95, .8, .45>, .32) Smoke(<.95, 1.26, .45>)
  Put(.55, .78, 0)
}
Paved(1.03, 0, 1.32, .7, Paving)
Fence(.06, .06, .98, .06, Trim)
Fence(1.37, .06, 1.94, .06, Trim)
Fence(.06, 1.94, .06, .06, Trim)
Bed(1.42, .2, 1.9, .44, Pink) Vegetables(.2, .2, .8, .5)
FruitTree(<.3, 0, 1.7>, .8, Red)
WashingLine(<.25, 0, .68>, <.25, 0, 1.25>)
