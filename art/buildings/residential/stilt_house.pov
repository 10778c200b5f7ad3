// A summer house that keeps its feet out of the tide.
Strand(2)
Deck(.45, .55, 1.8, 1.8, .38)
union {
  HipHouse(.9, .55, .8, .4, Clapboard(Sky), Coral)
  Door(.24, Yellow) Window(.64, .2) Awning(.46, .84, .52, Blue)
  union { Porthole(.22, .3, .075) Porthole(.58, .3, .075) OnLeft(.8) }
  Flag(<.45, .92, .4>, .35, Blue)
  translate <.85, .38, .95>
}
Railing(<.48, .38, .58>, <.48, .38, 1.77>, Trim)
Railing(<.48, .38, .58>, <.92, .38, .58>, Trim)
Railing(<1.26, .38, .58>, <1.77, .38, .58>, Trim)
union { Steps(.94, 1.24, .35, 6, Pine) LifeRing(1.5, .44) translate z * .55 }
Parasol(<.65, .38, .8>, Red)
object { RowingBoat(Teal) Put(.24, 1.1, 90) }
Lounger(<1.6, 0, .3>, Red)
Reeds(<.3, 0, 1.7>)
Rock(<.42, 0, .32>, .08)
Rock(<.56, 0, .26>, .05)
