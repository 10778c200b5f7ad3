// Peaks of ice-blue glass beside a pool, with a golden note before them.
Square(4, Trim * .92)
box { <.75, 0, 1.1>, <3.85, .2, 3.85> Ashlar(Cobble * 1.1) }
union { Steps(1.6, 3.2, .2, 6, Trim * .95) translate z * 1.1 }
// A glazed gable whose white roof rises to a prow above it.
#macro Peak(Width, Height, Depth, Tint)
  union {
    #local Apex = <Width / 2, Height, 0>;
    #local Prow = <Width / 2, Height * 1.15 + .05, -.28>;
    #local Tail = <Width / 2, Height * .5, Depth>;
    triangle { 0, x * Width, Apex Glazing(Tint) }
    #for (X, Width / 8, Width - .01, Width / 8) Drum(x * X, .013, Height * (1 - abs(2 * X / Width - 1)), Trim) #end
    #for (Y, .45, Height - .2, .4)
      Rod(<Y / Height * Width / 2, Y, 0>, <Width - Y / Height * Width / 2, Y, 0>, .011, Trim)
    #end
    #for (Side, -1, 1, 2)
      #local Foot = <Width / 2 + Side * (Width / 2 + .04), 0, -.03>;
      #local Heel = Foot + z * Depth;
      union { triangle { Foot, Prow, Tail } triangle { Foot, Tail, Heel } Bonded(Trim, Sky, .2, .16, .06, .08, .03) }
      Rod(Foot, Prow, .035, Trim) Rod(Heel, Tail, .025, Trim)
    #end
    Rod(Prow, Tail, .028, Gold) Ball(Prow, .05, Gold)
  }
#end
object { Peak(1.9, 2.9, 1.3, Blue * 1.1) translate <1.8, .2, 2.5> }
object { Peak(1.6, 1.9, 1.2, Glass) translate <1.75, .2, 1.85> }
union { Peak(1.2, 1.05, 1, Lamplight) Door(.48, Navy) Door(.72, Navy) translate <1.85, .2, 1.35> }
union { Peak(1.4, 1.6, 1.3, Copper) OnLeft(1.4) translate <1, .2, 2.35> }
union { Peak(.85, .85, 1, Glass) OnLeft(.85) translate <.95, .2, 1.4> }
Pool(.12, 1.2, .62, 3.85)
#for (Z, 1.55, 3.6, .5) Jets(<.37, .03, Z>, .12, .2, 0, 5) #end
union {
  Drum(0, .3, .08, Navy)
  union {
    #for (I, 0, 1)
      sphere { 0, 1 scale <.11, .08, .06> rotate z * 20 translate <-.2 + I * .3, .16 + I * .05, 0> }
      cylinder { <-.11 + I * .3, .17 + I * .05, 0>, <-.11 + I * .3, .62 + I * .05, 0>, .02 }
    #end
    box { <0, -.05, -.022>, <.34, .04, .022> rotate z * 9.5 translate <-.13, .6, 0> }
    cylinder { x * .1, <.1, .2, 0>, .015 }
    Gloss(Gold)
  }
  Put(.6, .55, 45)
}
Green(3.3, .12, 3.88, .95)
Birch(<3.6, 0, .55>, 1)
Person(<2.1, 0, .45>, Plum)
Person(<2.25, 0, .4>, Iron)
Person(<2.8, 0, .55>, Red)
Lamp(<1.45, 0, .6>)
Bed(1.2, .1, 1.9, .32, Blue)
