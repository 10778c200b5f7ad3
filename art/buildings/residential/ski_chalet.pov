// All roof, with a glazed gable, a hot tub and skis at the door.
Lawn(2)
union {
  object { GableRoof(1.1, 1.2, 1.3, Boards(Pine), Teal) rotate -y * 90 translate <1.2, .12, 0> }
  box { 0, <1.2, .12, 1.1> Ashlar(Stone) }
  Door(.42, Red) Panes(.76, .13, .3, .32, 2, 1, Trim)
  Balcony(.27, .93, .58, .17, Trim)
  Panes(.6, .62, .34, .3, 3, 1, Trim)
  Porthole(.6, 1.08, .055)
  union { Dormer(.34, .5, .1, Boards(Pine), Teal) Dormer(.8, .5, .1, Boards(Pine), Teal) OnLeft(1.1) }
  Drum(<.72, 1, .8>, .04, .58, Steel) Taper(<.72, 1.58, .8>, .07, 0, .06, Iron)
  Put(.62, .72, 0)
}
box { <.16, 0, .2>, <1.85, .03, .72> Planks(Pine) }
cylinder { <.42, 0, .46>, <.42, .19, .46>, .2 Boards(Timber * 1.2) }
cylinder { <.42, 0, .46>, <.42, .193, .46>, .17 Ripples(Water) }
#for (I, 0, 3) Rod(<1.55 + I * .06, .03, .26>, <1.55 + I * .06, .4, .34>, .013, (I < 2 ? Red : Yellow)) #end
Rod(<1.48, .2, .32>, <1.8, .2, .32>, .01, Timber)
Drum(<1.48, 0, .32>, .012, .21, Timber)
Drum(<1.8, 0, .32>, .012, .21, Timber)
Paved(.9, 0, 1.2, .2, Cobble)
Fir(<.26, 0, 1.72>, 1)
Rock(<.22, 0, 1.05>, <.13, .12, .16>)
Bush(<.2, 0, 1.3>, .08, Leaf)
