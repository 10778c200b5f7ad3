// A striped canopy over trays of fruit and greens.
Square(1, Paving)
union {
  box { 0, <.62, .17, .2> Boards(Pine) }
  box { <0, 0, .2>, <.18, .17, .5> Boards(Pine) }
  Tray(<.1, .17, .1>, Red)
  Tray(<.31, .17, .1>, Leaf)
  Tray(<.52, .17, .1>, Orange)
  Tray(<.09, .17, .36>, Yellow)
  union { Legs(.3, .24, .62, .013, Timber) translate <.31, 0, .25> }
  Person(<.36, 0, .32>, Blue)
  #for (Side, 0, 1)
    union { Awning(-.36, .36, 0, Red) scale <1, 1.3, 1.7> rotate y * 180 * Side translate <.31, .75, .25> }
  #end
  Put(.26, .34, 0)
}
Tray(<.42, 0, .17>, Plum)
Tray(<.62, 0, .17>, Yellow)
Barrel(<.86, 0, .17>)
Crate(<.13, 0, .78>, .13)
Ball(<.13, .045, .5>, <.06, .05, .06>, Orange)
