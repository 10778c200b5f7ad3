// A barge with a cottage on it, moored to its own jetty.
Shallows(2)
Foam(<1, 0, 1.2>, <.86, 1, .43>)
union {
  Hull(1.9, .9, .2, .1, Navy)
  union {
    House(.85, .44, .52, .22, Clapboard(Trim), Red)
    Door(.2, Teal)
    Porthole(.48, .26, .06)
    Porthole(.7, .26, .06)
    union { Window(.26, .15) FlowerBox(.26, .15, Pink) OnLeft(.52) }
    Drum(<.6, .55, .26>, .035, .3, Iron) Smoke(<.6, .9, .26>)
    translate <-.35, .17, -.24>
  }
  Pot(<-.55, .18, -.1>, Yellow) Barrel(<.62, .17, -.05>)
  Drum(<-.75, .17, 0>, .013, .85, Pine) Bunting(<-.75, 1, 0>, <.1, .88, 0>)
  Put(1, 1.2, 0)
}
Deck(.25, .2, 1.75, .55, .13)
box { <.74, .14, .5>, <.96, .22, .85> Planks(Pine) }
Lamp(<.33, .13, .3>)
Crate(<1.55, .13, .38>, .14)
Pot(<1.3, .13, .3>, Red)
object { Bird(Trim) Put(.25, .78, -30) }
