// A smock mill with its gallery, and sacks waiting at the door.
Lawn(2) Circus(1.15, 1.15, .72, Sand * .92) Paved(1, 0, 1.3, .5, Sand * .92)
union {
  cone { 0, .52, y * .52, .49 Ashlar(Cobble) }
  cone { y * .52, .46, y * 1.5, .29 Clapboard(Barn) }
  cylinder { y * .5, y * .53, .64 Planks(Pine) }
  #for (Turn, 0, 330, 30) Railing(vrotate(<.62, .53, 0>, y * Turn), vrotate(<.62, .53, 0>, y * (Turn + 30)), Trim) #end
  union { Gate(0, .22, .38, Moss) OnRound(0, .51, 0) }
  union { Window(0, .15) OnRound(0, .505, 80) }
  union { Window(0, .72) OnRound(0, .43, 85) }
  Dome(y * 1.52, .33, .34, Slate)
  union {
    Rod(0, z * .5, .04, Timber) Ball(0, .07, Gold)
    #for (Turn, 40, 310, 90)
      union {
        Rod(0, y * .92, .018, Timber)
        Block(<.01, .22, .012>, <.2, .9, .018>, Trim)
        #for (Y, .22, .91, .113) Rod(<0, Y, .005>, <.21, Y, .005>, .007, Pine) #end
        Rod(<.205, .22, .005>, <.205, .9, .005>, .008, Pine)
        rotate z * Turn
      }
    #end
    translate -z * .5 rotate x * 8 rotate y * 25 translate y * 1.5
  }
  Put(1.15, 1.15, 0)
}
#for (I, 0, 3)
  Ball(<1.48 + I * .11, .07, .4 + .09 * mod(I, 2)>, <.065, .09, .065>, Cream)
  Ball(<1.48 + I * .11, .17, .4 + .09 * mod(I, 2)>, .026, Straw)
#end
Bed(.1, .1, .85, .34, Red) HayBale(<.25, 0, 1.72>) Paddock(.06, .5, .06, 1.94)
