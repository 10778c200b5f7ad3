// A bright clinic under a beating heart, with its ambulance ready.
Square(2, Cobble * 1.1)
union {
  FlatHouse(1.15, 1, .9, Plaster(Trim), Mint * .9)
  Band(1.15, .55, .9, Teal)
  Windows(1.15, 3, .66, 1)
  Window(.2, .2)
  Door(.62, Teal)
  Window(.98, .2)
  Block(<.4, .46, -.25>, <.84, .5, 0>, Teal)
  #for (X, .43, .85, .38) Drum(<X, 0, -.22>, .013, .46, Trim) #end
  union {
    Drum(0, .02, .2, Steel)
    union {
      #for (Side, -1, 1, 2) sphere_sweep { linear_spline 2, <0, .16, 0>, .03, <Side * .12, .44, 0>, .15 } #end
      scale <1, 1, .5>
      Gloss(Red)
    }
    Block(<-.1, .36, -.08>, <.1, .42, 0>, Trim)
    Block(<-.03, .29, -.081>, <.03, .49, 0>, Trim)
    rotate y * 35 translate <.575, 1.02, .45>
  }
  union { Windows(.9, 2, .68, 1) OnLeft(.9) }
  Put(.72, .95, 0)
}
union {
  FlatHouse(.5, .54, .8, Boards(Mint), Grass)
  Panes(.25, .14, .32, .28, 2, 1, Trim)
  union { Panes(.4, .14, .6, .28, 3, 1, Trim) OnLeft(.8) }
  Bush(<.2, .55, .6>, .08, Leaf)
  RoseBush(<.22, .55, .25>, .07, Pink)
  Put(.22, 1.05, 0)
}
union { Van(Trim, Trim) sphere { <-.18, .3, 0>, .035 Glow(Blue) } Put(1.58, .28, 0) }
Green(.08, .08, .95, .75)
RoseBush(<.25, 0, .55>, .09, Yellow)
object { Bench(Teal) Put(.62, .45, -90) }
Flowers(<.2, .01, .17>, <.85, .01, .24>, Trim)
