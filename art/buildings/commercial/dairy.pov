// Cows, a silo and the island's largest cheese.
Lawn(3) Paved(1.5, 0, 2.95, 1.75, Cobble * 1.05)
union {
  House(1.7, .8, 1.05, .55, Clapboard(Cream), Tile) Band(1.7, .78, 1.05, Timber)
  Gate(1.15, .44, .56, Moss)
  ShutteredWindow(.25, .28, Moss)
  ShutteredWindow(.62, .28, Moss)
  Dormer(.45, .88, .08, Paint(Trim), Tile)
  Dormer(1.15, .88, .08, Paint(Trim), Tile)
  union { ShutteredWindow(.78, .28, Moss) OnLeft(1.05) }
  Put(1.1, 1.8, 0)
}
cylinder { <.58, 0, 2.45>, <.58, 1.5, 2.45>, .36 Boards(Sky) }
Dome(<.58, 1.52, 2.45>, .36, .3, Steel)
#for (Y, .3, 1.3, .33) Hoop(<.58, Y, 2.45>, .36, .014, Trim) #end
Ladder(<.4, 0, 2.1>, <.4, 1.5, 2.1>, <-.07, 0, .06>, Iron)
union {
  Drum(0, .42, .1, Timber)
  difference {
    superellipsoid { <1, .3> rotate x * 90 scale <.39, .16, .39> translate y * .26 Gloss(Red) }
    box { <0, 0, 0>, <-1, 1, -1> Glow(Yellow) }
    #for (I, 0, 2)
      sphere { <-.09 - I * .1, .2 + .11 * mod(I, 2), 0>, .04 Glow(Gold * .88) }
      sphere { <0, .31 - .11 * mod(I, 2), -.09 - I * .1>, .04 Glow(Gold * .88) }
    #end
  }
  Put(2.48, .52, 0)
}
object { Van(Sky, Trim) Put(1.75, .8, -90) }
#for (I, 0, 3)
  Drum(<2.35 + I * .13, 0, 1.35>, .048, .13, Steel)
  Taper(<2.35 + I * .13, .13, 1.35>, .048, .026, .04, Steel)
  Drum(<2.35 + I * .13, .17, 1.35>, .034, .02, Blue)
#end
Paddock(.07, .07, 1.42, .07)
Paddock(.07, .07, .07, 1.9)
Paddock(1.42, .07, 1.42, 1.6)
object { Cow() Put(.5, .5, -10) }
object { Cow() Put(1, .75, 250) }
object { Cow() Put(.45, 1.3, -80) }
HayBale(<1.05, 0, 1.45>)
