// A dinghy under sail.
Shallows(1)
union {
  Foam(0, <.38, 1, .17>)
  Hull(.8, .3, .1, .35, Red)
  Drum(<-.08, .05, 0>, .011, .85, Pine)
  Rod(<-.08, .2, 0>, <.36, .2, -.06>, .009, Pine)
  triangle {
    <-.07, .22, 0>, <.35, .22, -.06>, <-.07, .86, 0>
    pigment { gradient y color_map { [.72 srgb Trim / 255] [.72 srgb Blue / 255] } scale .25 }
    finish { diffuse .5 emission .5 }
  }
  triangle { <-.38, .13, 0>, <-.1, .17, -.05>, <-.09, .78, 0> Glow(Yellow) }
  triangle { <-.08, .9, 0>, <-.08, .85, 0>, <.04, .875, 0> Glow(Red) }
  Put(.5, .5, 12)
}
