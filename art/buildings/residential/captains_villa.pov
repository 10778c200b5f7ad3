// A white villa with a veranda and a tower from which to watch the sea.
Lawn(3)
union {
  HipHouse(1.6, 1, 1.25, .55, Clapboard(Trim), Blue * .9)
  Windows(1.6, 4, .66, 1) Door(1, Navy) Window(.6, .2) Window(1.38, .2)
  LeftWindows(1.25, 3, .22, 2)
  Dormer(.9, 1.08, .08, Paint(Trim), Blue * .9)
  Chimney(<1.2, 1.3, .7>, .4)
  box { <.2, 0, -.36>, <1.6, .04, 0> Planks(Pine) }
  Balcony(.25, 1.58, .55, .33, Trim)
  #for (X, .36, 1.6, .4) Column(<X, 0, -.31>, .022, .53) #end
  Turret(<.02, 0, .02>, .33, 1.7, 3, Clapboard(Sky))
  ConeRoof(<.02, 1.7, .02>, .41, .6, Blue * .9)
  Put(1.1, 1.4, 0)
}
Paved(1.92, 0, 2.28, 1.05, Paving) Circus(.75, .62, .36, Paving)
Drum(<.75, 0, .62>, .15, .07, Stone)
object { Anchor(Iron) scale 1.15 rotate y * 45 translate <.75, .06, .62> }
Hedge(.1, .1, 1.8, .1) Hedge(2.4, .1, 2.9, .1) Hedge(.1, .1, .1, 2.9)
Bed(1.3, .35, 1.8, .65, Red)
Flag(<2.65, 0, .5>, 1, Navy)
RoseBush(<2.5, 0, .8>, .11, Pink)
Tree(<.48, 0, 2.55>, 1.15, Leaf) object { Bench(Trim) Put(.6, 1.75, 0) }
