// A country seat with two wings, a portico and a formal garden.
Lawn(4)
Paved(1.85, 0, 2.45, 2.5, Paving)
Circus(2.15, 1.15, .68, Paving)
SmallFountain(<2.15, 0, 1.15>)
union {
  HipHouse(2.5, 1.42, 1.15, .55, Plaster(Ochre), Slate)
  Band(2.5, .54, 1.15, Trim)
  Windows(2.5, 7, .65, 2)
  Gate(1.25, .28, .46, Timber)
  Portico(1.25, 1, 1.02, .36, 4, Slate)
  union { Steps(.75, 1.75, .05, 2, Cobble) translate -z * .3 }
  Chimney(<.6, 1.7, .58>, .4) Chimney(<1.9, 1.7, .58>, .4)
  Turret(<1.25, 1.75, .58>, .2, .55, 1, Paint(Trim))
  Dome(<1.25, 2.32, .58>, .23, .26, Copper)
  Put(.9, 2.6, 0)
}
#for (Wing, 0, 1)
  union {
    MansardHouse(.85, 1, 1.7, Plaster(Ochre), Slate) Band(.85, .54, 1.7, Trim)
    ArchWindows(.85, 2, .13, .17, .32)
    Windows(.85, 2, .65, 1)
    Dormer(.425, 1.03, -.01, Paint(Trim), Slate)
    union {
      ArchWindows(1.7, 5, .13, .17, .32)
      Windows(1.7, 5, .65, 1)
      Dormer(.45, 1.03, -.01, Paint(Trim), Slate)
      Dormer(1.25, 1.03, -.01, Paint(Trim), Slate)
      OnLeft(1.7)
    }
    Put(.5 + Wing * 2.45, 1.95, 0)
  }
  union {
    Hedge(0, 0, .8, 0)
    Hedge(0, 1.1, .8, 1.1)
    Hedge(0, 0, 0, 1.1)
    Hedge(.8, 0, .8, 1.1)
    Flowers(<.14, .04, .14>, <.68, .04, .98>, (Wing ? Red : Pink))
    Topiary(<.4, .05, .55>)
    Put(.5 + Wing * 2.5, .42, 0)
  }
  box { <1.7 + Wing * .76, 0, .04>, <1.84 + Wing * .76, .36, .18> Ashlar(Cobble) }
  Ball(<1.77 + Wing * .76, .41, .11>, .06, Trim)
#end
Railing(<.08, 0, .1>, <1.7, 0, .1>, Iron)
Railing(<2.6, 0, .1>, <3.92, 0, .1>, Iron)
Railing(<.08, 0, .1>, <.08, 0, 3.9>, Iron)
#for (Z, 2.1, 3.8, .5) Topiary(<.28, 0, Z>) #end
object { Car(Navy) Put(2.15, .35, -90) }
