// Tall, of brick, with a stepped gable and a hoist for the loft.
Square(2, Cobble)
union {
  Walls(1.05, 1.4, 1.25, Bricks(Brick))
  object { GableRoof(1.07, 1.05, .62, Bricks(Brick), Copper) rotate -y * 90 translate <1.05, 1.4, .17> }
  SteppedGable(1.05, 1.4, .85, 5, Bricks(Brick)) Band(1.05, .54, 1.25, Trim)
  Gate(.525, .26, .44, Moss)
  Window(.19, .18)
  Window(.86, .18)
  Windows(1.05, 3, .65, 2)
  ArchWindow(.525, 1.52, .18, .28)
  Block(<.5, 1.92, -.32>, <.55, 1.97, 0>, Timber)
  Rod(<.525, 1.92, -.28>, <.525, 1.45, -.28>, .005, Iron)
  Crate(<.525, 1.3, -.28>, .15)
  union {
    Windows(1.25, 3, .2, 1)
    #for (X, .22, 1.1, .405) ShutteredWindow(X, .66, Moss) Window(X, 1.06) #end
    Dormer(.35, 1.5, .06, Paint(Cream), Copper)
    Dormer(.8, 1.5, .06, Paint(Cream), Copper)
    OnLeft(1.25)
  }
  Finial(<.525, 2.28, .05>) Chimney(<.525, 1.9, 1.05>, .28)
  Put(.7, .58, 0)
}
Crate(<1.72, 0, .25>, .18)
Crate(<1.72, .18, .25>, .13)
Barrel(<1.52, 0, .22>)
Barrel(<.55, 0, .5>)
Lamp(<.2, 0, .65>)
Green(.08, 1.3, .55, 1.92)
Birch(<.3, 0, 1.65>, 1)
object { Bench(Moss) Put(.52, .95, 0) }
