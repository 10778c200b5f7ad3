// A round booth that wears its wares as a hat.
Strand(1)
union {
  cylinder { 0, y * .03, .4 Planks(Pine) }
  cylinder { 0, y * .2, .24 Gores(Teal, 10) }
  Drum(y * .2, .28, .02, Trim)
  cylinder { y * .2, y * .46, .17 Glow(Cream) }
  #for (Turn, 10, 360, 72) Drum(vrotate(x * .235, y * Turn), .011, .46, Trim) #end
  union { cone { y * .47, .31, y * .58, .04 } cylinder { y * .44, y * .47, .31 } Gores(Pink * .96, 7) }
  cone { y * .5, .02, y * .86, .125 Bonded(Straw, Pine * .85, .05, .05, .2, .2, .03) }
  Ball(<-.055, .9, .045>, .1, Pink)
  Ball(<.05, .9, -.055>, .1, Mint)
  Ball(<0, 1.02, 0>, .095, Trim)
  Ball(<0, 1.13, 0>, .03, Red)
  #for (Turn, 80, 190, 50)
    Drum(vrotate(x * .34, y * Turn), .008, .11, Iron)
    Drum(vrotate(x * .34, y * Turn) + y * .11, .036, .018, Red)
  #end
  Put(.5, .5, 0)
}
