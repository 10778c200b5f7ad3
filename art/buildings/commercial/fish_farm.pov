// Two floating pens, where the salmon leap for their feed.
Shallows(2)
#macro Pen(X, Z, Heading)
  union {
    cylinder { 0, y * .02, .4 Ripples(Blue * .95) }
    Hoop(y * .025, .41, .035, Yellow)
    Hoop(y * .15, .41, .01, Trim)
    Foam(0, <.48, 1, .48>)
    #for (Turn, 0, 345, 20) Drum(vrotate(x * .41, y * Turn), .007, .15, Trim) #end
    object { Fish(Coral) scale .42 rotate -z * 35 rotate y * Heading translate y * .2 }
    Hoop(y * .02, .1, .008, Trim)
    #for (Turn, 0, 300, 72)
      sphere { 0, 1 scale <.02, .008, .06> translate <.27, .022, 0> rotate y * Turn Paint(Coral) }
    #end
    Put(X, Z, 0)
  }
#end
Pen(.54, 1.4, 45) Pen(1.4, .54, 225)
Deck(1.05, 1.05, 1.9, 1.9, .16) Deck(.7, .7, 1.08, 1.08, .12)
union {
  GableHouse(.58, .48, .55, .28, Boards(Barn), Slate)
  Door(.29, Trim)
  LifeRing(.29, .56)
  union { Window(.275, .18) OnLeft(.55) }
  Flag(<.29, .75, .3>, .35, Blue)
  translate <1.28, .16, 1.3>
}
Barrel(<1.15, .16, 1.75>)
Person(<.85, .12, .85>, Orange)
object { RowingBoat(Red) Put(.42, .45, 45) }
