// Two gables under one meadow, where a sheep has found the best grass.
Lawn(2)
union {
  GableHouse(.78, .48, 1.05, .4, Boards(Tar * 1.15), Grass)
  Door(.24, Red) Window(.56, .17) Panes(.39, .55, .11, .12, 2, 2, Trim)
  LeftWindows(1.05, 3, .14, 1)
  Put(.38, .7, 0)
}
union {
  GableHouse(.66, .4, .85, .32, Boards(Cream), Grass)
  ShutteredWindow(.33, .16, Red) Chimney(<.33, .6, .6>, .3)
  Put(1.22, .86, 0)
}
object { Sheep() rotate y * -70 translate <.77, .94, 1.1> }
object { Sheep() Put(1.3, .38, 160) }
SteppingStones(.62, .08, .62, .52)
StoneWall(.07, .07, .45, .07)
StoneWall(.82, .07, 1.92, .07)
StoneWall(.07, 1.92, .07, .12)
HayBale(<1.72, 0, .5>)
Flowers(<.2, 0, .2>, <.4, 0, .42>, Yellow)
Birch(<.22, 0, 1.78>, .9)
