// Red doors, a hose tower and the ladder engine pulling out.
Square(3, Cobble)
Block(<1.05, 0, .03>, <2.85, .011, 1.6>, Asphalt * 1.15)
Block(<1.93, 0, .2>, <1.97, .013, 1.5>, Yellow)
union {
  HipHouse(1.85, 1.12, 1.25, .5, Bricks(Brick), Slate)
  Band(1.85, .72, 1.25, Trim)
  Windows(1.85, 5, .8, 1)
  #for (X, .36, 1.6, .565) Gate(X, .44, .62, Red) Panes(X, .34, .3, .08, 3, 1, Trim) #end
  Chimney(<1.2, 1.45, .62>, .35)
  union { Window(.95, .8) Window(.95, .25) OnLeft(1.25) }
  Put(1.02, 1.6, 0)
}
union {
  Walls(.62, 1.85, .62, Bricks(Brick))
  Door(.31, Red)
  #for (Y, .65, 1.4, .55) ArchWindow(.31, Y, .15, .32) union { ArchWindow(.31, Y, .15, .32) OnLeft(.62) } #end
  Block(<-.1, 1.83, -.1>, <.72, 1.88, .72>, Trim)
  Railing(<-.08, 1.88, -.08>, <.7, 1.88, -.08>, Red)
  Railing(<-.08, 1.88, -.08>, <-.08, 1.88, .7>, Red)
  union {
    Legs(.24, .24, .55, .025, Trim)
    Spire(y * .55, .56, .42, Red)
    Bell(y * .38, .22)
    Drum(y * .3, .012, .25, Iron)
    translate <.31, 1.88, .31>
  }
  Put(.38, 2.1, 0)
}
union {
  Lorry(Red)
  Cushion(<-.1, .08, -.125>, <.33, .26, .125>, Red)
  Block(<-.05, .13, -.128>, <.28, .21, .128>, Steel)
  sphere { <-.2, .3, 0>, .03 Glow(Blue) }
  Ladder(<.28, .28, -.05>, <-.35, .55, -.05>, z * .1, Trim)
  Drum(<.22, .25, 0>, .06, .05, Iron)
  scale 1.35 Put(1.5, .72, -90)
}
union { Drum(0, .04, .14, Red) Ball(y * .14, .044, Red) Rod(<-.06, .1, 0>, <.06, .1, 0>, .018, Gold) Put(2.75, .25, 0) }
Hoop(<2.45, .03, .45>, .1, .016, Cream)
Hoop(<2.45, .03, .45>, .06, .016, Cream)
Green(.08, .08, .92, 1.7)
Tree(<.36, 0, 1.35>, .75, Leaf)
Flowers(<.22, .01, .22>, <.78, .01, .45>, Orange)
Person(<2.5, 0, 1>, Yellow)
