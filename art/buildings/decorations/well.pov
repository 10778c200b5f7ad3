// A stone well with a tiled hood and a bucket.
Lawn(1) Circus(.5, .5, .42, Cobble)
union {
  difference { cylinder { 0, y * .2, .22 Bricks(Stone * 1.1) } cylinder { y * .15, y, .16 Ripples(Blue) } }
  Hoop(y * .2, .19, .032, Paving)
  #for (X, -.2, .2, .4) Block(<X - .018, .2, -.02>, <X + .018, .6, .02>, Timber) #end
  Rod(<-.27, .43, 0>, <.22, .43, 0>, .012, Iron)
  Rod(<-.08, .43, 0>, <.08, .43, 0>, .032, Straw)
  Rod(<-.27, .43, 0>, <-.27, .35, 0>, .01, Iron)
  Rod(y * .43, y * .3, .005, Straw) Taper(y * .24, .032, .044, .07, Pine)
  object { GableRoof(.4, .26, .15, Boards(Pine), Tile) translate <-.2, .6, -.13> }
  Put(.5, .5, 0)
}
RoseBush(<.15, 0, .84>, .09, Blue) Pot(<.82, 0, .22>, Yellow)
