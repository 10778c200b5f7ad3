// A yellow post office with a letter on its roof and the van at the door.
Square(2, Paving)
union {
  HipHouse(1.3, .72, .95, .42, Clapboard(Yellow * .98), Slate)
  Door(.65, Navy)
  Portico(.65, .44, .44, .16, 2, Slate)
  Window(.22, .24)
  Window(1.08, .24)
  union { ShutteredWindow(.25, .24, Navy) ShutteredWindow(.7, .24, Navy) OnLeft(.95) }
  union {
    Drum(-x * .18, .014, .2, Iron)
    Drum(x * .18, .014, .2, Iron)
    box { <-.32, .14, -.025>, <.32, .55, .025> Glow(Trim) }
    #for (Side, -1, 1, 2)
      Rod(<Side * .315, .545, -.025>, <0, .3, -.025>, .011, Slate)
      Rod(<Side * .315, .145, -.025>, <Side * .08, .36, -.025>, .007, Steel)
    #end
    Ball(<0, .3, -.03>, <.06, .06, .02>, Red)
    rotate y * 22 translate <.65, 1.06, .475>
  }
  Put(.55, .88, 0)
}
union {
  Drum(0, .07, .25, Red)
  Ball(y * .25, <.08, .05, .08>, Red)
  Block(<-.04, .18, -.073>, <.04, .2, 0>, Iron)
  Drum(0, .08, .03, Iron)
  Put(.7, .42, 45)
}
object { Van(Yellow, Yellow) Put(1.58, .24, 0) }
Green(.07, .9, .45, 1.93)
Flag(<.25, 0, 1.75>, 1.1, Blue)
RoseBush(<.26, 0, 1.15>, .1, Red)
Crate(<.25, 0, .5>, .15) Crate(<.25, .15, .5>, .1) Crate(<.27, 0, .32>, .11)
